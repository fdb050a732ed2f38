#pragma once
// Ordering of the snap points and of the drawing lines by ascending x.
//
// The plan editor has always ordered these tables with an exchange pass:
// for i = 1 .. n-1, for j = i+1 .. n, swap entries i and j when x(i) > x(j).
// That pass is not stable, and the window search of the canvas walks the
// table in its stored order, so which of two points of equal x comes first
// decides which one a click takes. `OrdemDaTroca` gives exactly the order
// the exchange pass gives, in O(n log n) instead of its n²/2 comparisons
// (minutes on a full snap table).
#include <cstdint>
#include <vector>

#include "plantor/PlantorState.h"

namespace vz::plantor {

// The permutation the exchange pass applies to `chaves`: entry k of the
// result is the 0-based index, in `chaves`, of the key that ends at place k.
// Keys must be comparable (no NaN).
std::vector<int32_t> OrdemDaTroca(const std::vector<double>& chaves);

// The exchange pass itself, quadratic; kept for the tests and small tables.
std::vector<int32_t> OrdemDaTrocaDireta(const std::vector<double>& chaves);

// DXFponto[1 .. NumeroDePontosDxf] by ascending x, in the exchange pass's
// order; pontosOrdenados := 1.
void OrdenaPontosDxf(PlantorState& st);

// Every drawing line gets `numero` = its position, its ends ordered so that
// y1 <= y2, then the lines go in ascending x1 in the exchange pass's order
// (`numero` moves with its line).
void OrdenaLinhasDxf(PlantorState& st);

}  // namespace vz::plantor
