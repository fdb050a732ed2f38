// Column program: the whole-building run of a generated 20-level building of 150
// columns (15 x 10): the load take-down from the floor-type files, then every
// column designed over every level with bars and stirrups.
#include <benchmark/benchmark.h>

#include "colunex/shell/Descida.h"
#include "colunex/shell/Execucao.h"
#include "colunex/shell/Navegacao.h"
#include "colunex/shell/Inicio.h"
#include "colunex/shell/tests/ModeloObra.h"
#include "shared/tests/TempBase.h"

using namespace vz;
using namespace vz::colunex;

namespace {

struct NaoPergunta : Perguntador {
  int32_t pergunta(const std::string&, const std::string&) override { return kRespNaoTodos; }
};

teste::Modelo predio() {
  teste::Modelo m;
  m.repete = {1, 18, 1, 1};  // 21 levels: 20 designed and the foundation
  m.peDireito = {2.8f, 2.8f, 3.0f, 1.5f};
  m.colunasX = 15;
  m.colunasY = 10;
  m.reacao1 = 3000;  // 5 tf a floor on an inner column: 100 tf at the base
  m.reacao2 = 2000;
  return m;
}

void apagaCopias(int32_t niveis) {
  for (int32_t n = 0; n < niveis; ++n) std::filesystem::remove(caminhoPilaresNivel("OB", n));
}

void BM_DescidaDeCargas(benchmark::State& state) {
  test::TempBase base;
  const auto m = predio();
  teste::gravaObra(m, "OB", 2);
  MessageLog log;
  EstadoColunex s;
  s.eng.mensagens = &log;
  if (!IniciaColunex(s).configuracaoLida) state.SkipWithError("configuração");
  NaoPergunta q;
  for (auto _ : state) {
    state.PauseTiming();
    apagaCopias(s.niveis());
    state.ResumeTiming();
    benchmark::DoNotOptimize(DescidaDeCargas(s, q));
  }
  if (!log.msgs.empty()) state.SkipWithError(log.msgs.front().texto.c_str());
}
BENCHMARK(BM_DescidaDeCargas)->Unit(benchmark::kMillisecond);

void BM_DescidaECalculoDoPredio(benchmark::State& state) {
  test::TempBase base;
  const auto m = predio();
  teste::gravaObra(m, "OB", 2);
  MessageLog log;
  EstadoColunex s;
  s.eng.mensagens = &log;
  if (!IniciaColunex(s).configuracaoLida) state.SkipWithError("configuração");
  NaoPergunta q;
  DetalhaComBarras det;
  for (auto _ : state) {
    state.PauseTiming();
    apagaCopias(s.niveis());
    state.ResumeTiming();
    if (!DescidaDeCargas(s, q)) state.SkipWithError("descida");
    // The run starts at the column the screen shows: column 1 of the top level.
    s.eng.PISOREFERENCIA = 0;
    s.eng.PILARREFERENCIA = 1;
    s.ComandoAtivo = 0;
    if (!MaisMenosPiso(s)) state.SkipWithError("navegação");
    RegistroExecucao reg;
    CalculaTodos(s, det, {}, &reg);
    if (reg.pilaresCalculados != 150) state.SkipWithError("pilares não calculados");
    state.counters["criticas"] = double(log.msgs.size());
    log.msgs.clear();
  }
}
BENCHMARK(BM_DescidaECalculoDoPredio)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
