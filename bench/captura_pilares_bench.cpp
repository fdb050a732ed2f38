// "Captura Pilares" on a drawing at the tables' capacities: 599 polylines
// (150 turned rectangles on the column layer, the rest 10-vertex outlines on
// other layers or too many corners on the column layer) and 999 circles on
// the column layer, so that the capture fills the column table to its 201
// columns and stops there. Redraw excluded: the plain capture only.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "plantor/elements/ComandosPilar.h"

using namespace vz::plantor;

namespace {

std::unique_ptr<PlantorState> desenhoCheio() {
  auto st = std::make_unique<PlantorState>();
  st->AcrescentaLayer("0");
  st->AcrescentaLayer("PAREDE");
  st->NumeroLayerPilar = st->AcrescentaLayer("PILAR");
  const double a = 0.3;  // turned 17 degrees
  for (int32_t p = 1; p <= kMaxPolilinesImport; ++p) {
    const double x0 = (p % 40) * 1.5, y0 = (p / 40) * 1.5;
    if (p % 4 == 0) {
      TLadoPoliline v[4];
      const double cx[4] = {0, 0.2, 0.2, 0}, cy[4] = {0, 0, -0.5, -0.5};
      for (int k = 0; k < 4; ++k)
        v[k] = TLadoPoliline{x0 + cx[k] * std::cos(a) - cy[k] * std::sin(a), y0 + cx[k] * std::sin(a) + cy[k] * std::cos(a)};
      st->AcrescentaPolilineDxf(st->NumeroLayerPilar, v, 4);
    } else {
      TLadoPoliline v[10];
      for (int k = 0; k < 10; ++k) v[k] = TLadoPoliline{x0 + 0.1 * k, y0 + 0.05 * (k % 3)};
      st->AcrescentaPolilineDxf(p % 4 == 1 ? st->NumeroLayerPilar : 2, v, 10);  // column layer: too many corners
    }
  }
  for (int32_t i = 1; i < kLimiteCirculos; ++i)
    st->AcrescentaCirculoDxf(TCirculoDxf{(i % 40) * 1.5, 70 + (i / 40) * 1.5, 0.15, st->NumeroLayerPilar});
  return st;
}

void BM_CapturaPilares201(benchmark::State& s) {
  auto st = desenhoCheio();
  for (auto _ : s) {
    st->NumeroDePilaresDxf = 0;
    const ResultadoCaptura r = CapturaPilares(*st, false);
    benchmark::DoNotOptimize(r);
    if (r.capturados != kEntradasDXFpilar - 1 || !r.tabelaCheia) s.SkipWithError("capture did not fill the table");
  }
}
BENCHMARK(BM_CapturaPilares201)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
