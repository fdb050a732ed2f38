// "Cria A Viga" on a floor at the tables' capacities: 198 beams of six bars
// (1188 bars) and 201 columns; the 199th beam, picked across four of them,
// searches every column and bar for its supports, junctions and crossings,
// is split four times and cuts the four beams it crosses (1197 bars after).
// The floor's tables are put back between runs, outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "plantor/elements/CriacaoViga.h"
#include "plantor/elements/GeometriaViga.h"

using namespace vz::plantor;

namespace {

void barra(TBarraViga& b, double x1, double y1, double x2, double y2, bool horizontal) {
  b = TBarraViga{};
  b.bwviga = 20;
  b.hviga = 50;
  const double dx = horizontal ? 0 : 0.1, dy = horizontal ? 0.1 : 0;
  b.xesqinicio = x1 - dx, b.yesqinicio = y1 + dy, b.xesqfim = x2 - dx, b.yesqfim = y2 + dy;
  b.xcentroinicio = x1, b.ycentroinicio = y1, b.xcentrofim = x2, b.ycentrofim = y2;
  b.xdirinicio = x1 + dx, b.ydirinicio = y1 - dy, b.xdirfim = x2 + dx, b.ydirfim = y2 - dy;
  b.tipoinicio = b.tipofim = 1;
}

std::unique_ptr<PlantorState> pisoCheio() {
  auto st = std::make_unique<PlantorState>();
  for (int32_t i = 1; i < kEntradasDXFpilar; ++i) {
    TPilarPlanta c;
    c.secao = 1;
    c.bw = 20;
    c.h = 20;
    const double x = 200 + (i % 20), y = 1 + i / 20;
    const double xs[5] = {0, x, x + 0.2, x + 0.2, x}, ys[5] = {0, y, y, y + 0.2, y + 0.2};
    for (int k = 1; k <= 4; ++k) c.xcalculo[k] = xs[k], c.ycalculo[k] = ys[k];
    st->AcrescentaPilar(c);
  }
  for (int32_t v = 1; v <= kEntradasVigas - 2; ++v) {
    const bool horizontal = v <= 99;
    TViga& V = st->Vigas[v];
    V.numerobarras = 6;
    V.numeroapelido = v;
    V.iniciolivre = V.fimlivre = 1;
    for (int32_t k = 1; k <= 6; ++k) {
      const int32_t nb = ++st->NumeroBarrasViga;
      V.barras[k] = nb;
      if (horizontal) barra(st->BarrasDaViga[nb], 0.5 + 10 * (k - 1), v, 0.5 + 10 * k, v, true);
      else barra(st->BarrasDaViga[nb], 100 + (v - 99), 0.5 + 10 * (k - 1), 100 + (v - 99), 0.5 + 10 * k, false);
    }
  }
  st->NumeroDeVigas = kEntradasVigas - 2;
  return st;
}

void entra(PlantorState& st) {
  LimpaEntradaViga(st);
  SecaoViga s;
  s.bwviga = 20;
  s.hviga = 50;
  for (auto [x, y] : {std::pair{5.05, 0.5}, std::pair{5.05, 4.5}}) {
    const int32_t n = ++st.nuptauxvg;
    st.ptsvgX[std::size_t(n)] = x;
    st.ptsvgY[std::size_t(n)] = y;
    st.ptsvgTipo[std::size_t(n)] = kPontoVigaParede;
    st.PilarPontoArco[std::size_t(n)] = 1;
    if (n >= 2) PreencheBarra(st, s);
  }
  CalculaCroqui(st, {kCentro, true});
}

void BM_CriaVigaNoPisoCheio(benchmark::State& state) {
  auto st = pisoCheio();
  const auto vigas = st->Vigas;
  const auto barras = st->BarrasDaViga;
  const int32_t nv = st->NumeroDeVigas, nb = st->NumeroBarrasViga;
  for (auto _ : state) {
    state.PauseTiming();
    st->Vigas = vigas;
    st->BarrasDaViga = barras;
    st->NumeroDeVigas = nv;
    st->NumeroBarrasViga = nb;
    entra(*st);
    state.ResumeTiming();
    const ResultadoCriaViga r = CriaViga(*st, {kCentro});
    if (r.viga != kEntradasVigas - 1 || r.cortadas.size() != 4) state.SkipWithError("beam not made as expected");
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_CriaVigaNoPisoCheio)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
