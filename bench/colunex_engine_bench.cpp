// Column design engine: the section search of one column, and the search of
// every column on every level of a generated 20-level building of 150 columns.
#include <benchmark/benchmark.h>

#include <vector>

#include "colunex/engine/busca.h"
#include "colunex/engine/pilares.h"
#include "colunex/engine/tests/GeradorObra.h"
#include "shared/tests/TempBase.h"

using namespace vz;
using namespace vz::colunex;

namespace {

// One column from a small start section: all five section types are walked up.
void BM_BuscaSecaoDeUmPilar(benchmark::State& state) {
  test::TempBase base;
  teste::Predio p;
  p.bw = 15;
  p.h = 15;
  p.cargaPorNivel = 75;  // 150 tf on level 1
  teste::gravaPredio(p, "OB");
  MessageLog log;
  EstadoPilar st;
  teste::preparaEstado(st, p, "OB", &log);
  const TPilarCalculo inicio = (*lerPilares(caminhoPilaresNivel("OB", 1)))[1];
  for (auto _ : state) {
    st.PILARREFERENCIA = 1;
    st.achouPilar = 1;
    st.PILAR = inicio;
    benchmark::DoNotOptimize(ResolvePilar(st));
  }
  if (!log.msgs.empty()) state.SkipWithError(log.msgs.front().texto.c_str());
}
BENCHMARK(BM_BuscaSecaoDeUmPilar)->Unit(benchmark::kMicrosecond);

// Every column (150) on every designed level (19 of 20): the search with its five
// alternatives. Each run reads each level's records once and each floor's point
// and bar files once, not once per column.
void BM_ProjetaPredio(benchmark::State& state) {
  test::TempBase base;
  teste::Predio p;
  p.colunasX = 15;
  p.colunasY = 10;
  p.niveis = 20;
  p.cargaPorNivel = 8;
  teste::gravaPredio(p, "OB");
  MessageLog log;
  EstadoPilar st;
  teste::preparaEstado(st, p, "OB", &log);
  const int32_t colunas = teste::numeroDeNos(p);
  int64_t pilares = 0;
  for (auto _ : state) {
    st.esqueceTabelas();
    for (int32_t nivel = 0; nivel <= st.Numero_de_Pisos - 2; ++nivel) {
      auto regs = lerPilares(caminhoPilaresNivel("OB", nivel));
      for (int32_t k = 1; k <= colunas; ++k) {
        st.PILARREFERENCIA = k;
        st.achouPilar = nivel;
        st.PILAR = (*regs)[std::size_t(k)];
        benchmark::DoNotOptimize(ResolvePilar(st));
        ++pilares;
      }
    }
  }
  state.counters["pilares"] = benchmark::Counter(double(pilares), benchmark::Counter::kIsRate);
  if (!log.msgs.empty()) state.SkipWithError(log.msgs.front().texto.c_str());
}
BENCHMARK(BM_ProjetaPredio)->Unit(benchmark::kMillisecond);

}  // namespace
