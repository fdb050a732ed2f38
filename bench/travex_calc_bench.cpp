// Beam analysis and design: one beam of 10 spans, and a floor of 199 generated beams
// (1 to 10 spans each), each through one full pass and the crack-width check.
#include <benchmark/benchmark.h>

#include <vector>

#include "travex/calc/tests/ModeloTeste.h"
#include "travex/calc/viga.h"

using namespace vz::travex::calc;

namespace {

void BM_VigaDezVaos(benchmark::State& state) {
  const ModeloViga m = teste::VigaGerada(17, 10);
  ParametrosViga p;
  p.engaste = 1;
  ResultadoViga r;
  for (auto _ : state) {
    CalculaPasso(m, p, r, nullptr);
    VerificaFissuracao(m, p, r);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_VigaDezVaos)->Unit(benchmark::kMicrosecond);

void BM_Piso199Vigas(benchmark::State& state) {
  std::vector<ModeloViga> vigas;
  for (uint32_t i = 1; i <= 199; ++i) vigas.push_back(teste::VigaGerada(i));
  ParametrosViga p;
  p.engaste = 1;
  ResultadoViga r;
  for (auto _ : state) {
    for (const ModeloViga& m : vigas) {
      CalculaPasso(m, p, r, nullptr);
      VerificaFissuracao(m, p, r);
      benchmark::DoNotOptimize(r);
    }
  }
  // Seconds per beam (printed with its SI prefix, "u" = microseconds).
  state.counters["s_por_viga"] =
      benchmark::Counter(199.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Piso199Vigas)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
