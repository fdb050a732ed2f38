// Section writers of the L, T, double-T and circular columns.
#include <algorithm>
#include <cmath>

#include "colunex/engine/desenho.h"
#include "shared/bartable.h"

namespace vz::colunex {

void te(ArquivoDesenho&, const TPilarCalculo&, EstadoDesenho&) {}
void ele(ArquivoDesenho&, const TPilarCalculo&, EstadoDesenho&) {}
void duplote(ArquivoDesenho&, const TPilarCalculo&, EstadoDesenho&) {}
void circular(ArquivoDesenho&, const TPilarCalculo&, EstadoDesenho&) {}

}  // namespace vz::colunex
