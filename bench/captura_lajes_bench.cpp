// Automatic slab capture of a whole floor at the slab table's capacity: 199
// rooms in a grid of beams with 201 columns and 30 beam junctions. Each run
// rebuilds the beam graph (as opening the slab panel does) and captures
// every room from an empty slab table.
#include <benchmark/benchmark.h>

#include "plantor/model/CapturaLaje.h"
#include "plantor/model/GrafoVigas.h"
#include "plantor/model/tests/PisoLajes.h"

namespace {

void BM_CapturaAutomatica199Lajes(benchmark::State& state) {
  vz::plantor::test::GradeDeSalas p;
  const vz::plantor::ValoresLaje v;
  for (auto _ : state) {
    p.st.NumeroDeLajes = 0;
    vz::plantor::Button54Click(p.st);
    const auto r = vz::plantor::capturaUsoLaje(p.st, v, 0, 0);
    if (r.criadas != vz::plantor::kEntradasLAJES - 1) {
      state.SkipWithError("the floor did not give 199 slabs");
      break;
    }
    benchmark::DoNotOptimize(p.st.LAJES[199]);
  }
}
BENCHMARK(BM_CapturaAutomatica199Lajes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
