// Scaling a floor whose drawing tables are at their capacities: every
// coordinate scaled and rounded, the full snap table and the line table put
// in x order, the view fitted. The exchange pass this replaces took minutes.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "plantor/architecture/DxfImport.h"
#include "plantor/architecture/Escalonamento.h"
#include "plantor/architecture/OrdemTroca.h"

using namespace vz::plantor;

namespace {

// Coordinates on a 1 cm grid over a 60 by 40 drawing: many equal x.
std::unique_ptr<PlantorState> pisoCheio() {
  auto st = std::make_unique<PlantorState>();
  std::mt19937 r(7);
  auto c = [&r](int max) { return double(r() % unsigned(max * 100)) / 100.0; };
  for (int32_t i = 1; i < kLimiteImportLinhas; ++i) st->DXFlinha[i] = TLinhaDxf{c(60), c(40), c(60), c(40), 0, 1};
  st->NumeroDeLinhasDXF = kLimiteImportLinhas - 1;
  for (int32_t i = 1; i < kLimiteCirculos; ++i) st->DXFcirculo[i] = TCirculoDxf{c(60), c(40), 0.3, 1};
  st->NumeroDeCirculosDXF = kLimiteCirculos - 1;
  for (int32_t i = 1; i < kLimiteArcos; ++i) st->DXFarco[i] = TArcoDxf{c(60), c(40), 0.9, 0, 90, 1};
  st->NumeroDeArcosDXF = kLimiteArcos - 1;
  TLadoPoliline v[10];
  for (int32_t p = 1; p <= 599 && st->TotalLadosPolyline + 10 <= kMaxLadosPoliline; ++p) {
    for (auto& q : v) q = TLadoPoliline{c(60), c(40)};
    st->AcrescentaPolilineDxf(1, v, 10);
  }
  for (int32_t i = 1; i < kLimiteImportTextos; ++i) st->DXFtexto[i] = TTextoDxf{c(60), c(40), 1, 0, "x", 1};
  st->NumeroDeTextosDXF = kLimiteImportTextos - 1;
  for (int32_t i = 1; i < kEntradasDXFaux; ++i) st->DXFaux[i] = TLinhaAuxiliar{c(60), 0, c(60), 40, 0};
  st->numerolinhasaux = kEntradasDXFaux - 1;
  st->MaximoDxfX = 60;
  st->MaximoDxfY = 40;
  ReconstroiNoPonto(*st, 0, 0);
  // The rest of the snap table: crossings of the auxiliary lines.
  while (st->NumeroDePontosDxf < kLimitePontos - 1)
    st->DXFponto[++st->NumeroDePontosDxf] = TPontoDxf{c(60), c(40), kPontoAuxLinha, 1, 1, 1};
  st->vista.InitUniverso(1280, 700);
  st->multiplicador = 1280.0 / 700.0;
  st->LeuDxf = 1;
  return st;
}

// Back to the model: only the tables the scaling changes are copied.
void restaura(PlantorState& st, const PlantorState& m) {
  st.DXFponto = m.DXFponto;
  st.NumeroDePontosDxf = m.NumeroDePontosDxf;
  st.DXFlinha = m.DXFlinha;
  st.DXFcirculo = m.DXFcirculo;
  st.DXFarco = m.DXFarco;
  st.DXFladospoliline = m.DXFladospoliline;
  st.DXFtexto = m.DXFtexto;
  st.DXFaux = m.DXFaux;
  st.MinimoDxfX = m.MinimoDxfX, st.MinimoDxfY = m.MinimoDxfY;
  st.MaximoDxfX = m.MaximoDxfX, st.MaximoDxfY = m.MaximoDxfY;
  st.vista = m.vista;
}

void BM_EscalaPisoCheio(benchmark::State& state) {
  const auto modelo = pisoCheio();
  auto st = std::make_unique<PlantorState>(*modelo);
  for (auto _ : state) {
    state.PauseTiming();
    restaura(*st, *modelo);
    state.ResumeTiming();
    AplicaEscala(*st, 2.5);
    benchmark::DoNotOptimize(st->DXFponto[1].x);
  }
  state.counters["pontos"] = double(modelo->NumeroDePontosDxf);
}
BENCHMARK(BM_EscalaPisoCheio)->Unit(benchmark::kMillisecond);

void BM_OrdenaPontosCheio(benchmark::State& state) {
  const auto modelo = pisoCheio();
  auto st = std::make_unique<PlantorState>(*modelo);
  for (auto _ : state) {
    state.PauseTiming();
    st->DXFponto = modelo->DXFponto;
    state.ResumeTiming();
    OrdenaPontosDxf(*st);
    benchmark::DoNotOptimize(st->DXFponto[1].x);
  }
}
BENCHMARK(BM_OrdenaPontosCheio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
