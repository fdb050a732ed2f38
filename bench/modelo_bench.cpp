// The model button on the largest floor its files can hold: 100 columns on
// a 4 m grid (the column slots hold columns 1 to 100), 199 beams with 891
// bars (180 beams of 4 bars between neighbouring columns, 19 cantilevers of
// 9 bars), so that with the column bars the bar file holds 991 of its 999
// bars, and 199 slabs over the grid's cells: nodes, bars, node/column
// records, the slab file and the commit of every file to disk. The slab
// module and the reaction pass are excluded. A floor at the plan tables'
// capacities (201 columns, 1199 bars) cannot be held by the model files and
// is refused before anything is written.
#include <benchmark/benchmark.h>

#include <memory>

#include "plantor/model/GeraModelo.h"
#include "plantor/model/tests/PisoExemplo.h"
#include "shared/tests/TempBase.h"

using namespace vz::plantor;

namespace {

std::unique_ptr<PlantorState> pisoGrande() {
  auto st = std::make_unique<PlantorState>();
  st->LeuDxf = st->desenhoescalonado = st->PontoBaseInformado = 1;
  st->PisoAtivo = 1;
  st->Cabecalho.NumeroDePisos = 3;
  auto coluna = [](int i, int j) { return 1 + i + 10 * j; };
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) teste::PoePilar(*st, 5 + 4.0 * i, 5 + 4.0 * j);
  int apelido = 0;
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 9; ++i) {
      const double x = 5 + 4.0 * i, y = 5 + 4.0 * j;
      teste::PoeViga(*st, {{x, y}, {x + 1, y}, {x + 2, y}, {x + 3, y}, {x + 4, y}},
                     {coluna(i, j), 0, 0, 0, coluna(i + 1, j)}, ++apelido);
      teste::PoeViga(*st, {{y, x}, {y, x + 1}, {y, x + 2}, {y, x + 3}, {y, x + 4}},
                     {coluna(j, i), 0, 0, 0, coluna(j, i + 1)}, ++apelido);
    }
  for (int c = 0; c < 19; ++c) {
    const double x = 5 + 4.0 * (c % 10), y = c < 10 ? 5.0 : 41.0, s = c < 10 ? -0.3 : 0.3;
    std::vector<std::pair<double, double>> pts;
    std::vector<int32_t> pil;
    for (int k = 0; k <= 9; ++k) pts.push_back({x, y + s * k}), pil.push_back(k == 0 ? coluna(c % 10, c < 10 ? 0 : 9) : 0);
    teste::PoeViga(*st, pts, pil, ++apelido);
  }
  for (int s = 0; s < 199; ++s) {
    const int i = s % 9, j = (s / 9) % 9;
    teste::PoeLaje(*st, {coluna(i, j), coluna(i + 1, j), coluna(i + 1, j + 1), coluna(i, j + 1)});
  }
  return st;
}

void BM_ModeloDoPisoMaior(benchmark::State& s) {
  vz::test::TempBase base;
  base.write("obras/ED1/projeto/leia.txt", "");
  auto st = pisoGrande();
  if (st->NumeroDeVigas != 199 || st->NumeroBarrasViga != 891 || st->NumeroDeLajes != 199)
    s.SkipWithError("floor not as described");
  GeradorModelo ger;
  JanelaModelo j;
  j.ObraEmUso = "ED1";
  j.pergunta = [](const std::string&, const std::string&) { return true; };
  vz::MessageLog log;
  j.mensagens = &log;
  for (auto _ : s) {
    const FimGeracao fim = ger.Image89Click(*st, j);
    if (fim != FimGeracao::AguardaLajes) {
      s.SkipWithError(log.msgs.empty() ? "refused" : log.msgs.back().texto.c_str());
      break;
    }
    ger.abandona();
  }
  s.counters["nos"] = double(ger.geracao().NumeroDePontos);
  s.counters["barras"] = double(ger.geracao().NumeroDeBarras);
}
BENCHMARK(BM_ModeloDoPisoMaior)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
