// The beam program's floor run ("Calcula Todas") over a generated floor of 199
// beams: ordering, span model and loads, analysis and design, reactions into
// the node/column records, status 2 and every record, choice file, report and
// the crack check written, as the window runs it. Also the floor check and a
// walk of "+" over every beam with its screen values.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <vector>

#include "shared/gravacao.h"
#include "shared/model/arquivos.h"
#include "shared/textio.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/GravacaoCalculo.h"
#include "travex/engine/VigaAtiva.h"
#include "travex/engine/tests/Fixture.h"

using namespace vz;
using namespace vz::travex;

namespace {

// Blocks of six columns (two rows of three, 4 m by 5 m, 2 m between blocks)
// with three one-span beams across. The first 15 blocks are taken three by
// three: along each row, one continuous beam of eight spans (4, 4, 2, 4, 4, 2,
// 4 and 4 m) over the three blocks; the other 29 blocks have two beams of two
// spans along their rows, and the last has no middle cross beam: 199 beams
// (10 of eight spans), 327 bars, 264 nodes.
struct PisoGerado {
  std::vector<TPontoCalculo> Pontos{1};
  std::vector<TBarraCalculo> Barras{1};
  std::vector<TVigaCalculo> Vigas{1};
  std::vector<TPilarCalculo> Pilares{1};

  int32_t no(float x, float y) {
    TPontoCalculo p;
    p.x = int32_t(x);
    p.y = int32_t(y);
    p.NumeroPilar = int32_t(Pontos.size());
    p.TipoNo = 1;
    p.TipoSecao = 1;
    p.Auxiliar = 200.0f;
    p.LarguraApoio = 20.0f;
    Pontos.push_back(p);
    TPilarCalculo c;
    c.PilarAtivo = 1;
    c.TipoNo = 1;
    c.TipoNoCalculado = 1;
    c.NumeroDoPonto = p.NumeroPilar;
    c.NumeroPilar = p.NumeroPilar;
    c.TipoSecaoFixo = 1;
    c.TipoSecao = 1;
    c.bw = 20.0f;
    c.h = 20.0f;
    c.VigaApoio = 999;
    for (float& f : c.FatorViga) f = 1.0f;
    Pilares.push_back(c);
    return p.NumeroPilar;
  }
  // A beam along the nodes given (one bar between each pair).
  void viga(const std::vector<int32_t>& nos) {
    const int32_t r = int32_t(Vigas.size());
    TVigaCalculo V;
    V.Status = 1;
    V.NumeroViga = r;
    V.TorcaoLiberada = 1;
    V.ConsideraTorcao = 1;
    for (int k = 0; k < kNosViga; ++k) V.TipoNo[k] = 1;
    for (int b = 0; b < kBarrasViga; ++b) V.hBarra[b] = -1.0f;
    for (std::size_t k = 0; k + 1 < nos.size(); ++k) {
      const TPontoCalculo &a = Pontos[std::size_t(nos[k])], &b = Pontos[std::size_t(nos[k + 1])];
      const float comp = float(std::abs(b.x - a.x) + std::abs(b.y - a.y)) / 1000.0f;
      TBarraCalculo br;
      br.PontoInicial = nos[k];
      br.PontoFinal = nos[k + 1];
      br.TipoParede = 1;
      br.RevestimentoParede = 1;
      br.EspessuraParede = 15.0;
      br.AlturaParede = 250.0;
      br.EspessuraReboco = 1.5;
      br.AlturaParedeLiquida = 250.0;
      br.IndiceViga = r;
      br.NumeroViga = r;
      br.PosicaoNaViga = int32_t(k) + 1;
      br.Comprimento = comp;
      V.Barra[k] = int32_t(Barras.size());
      Barras.push_back(br);
      V.No[k] = nos[k];
      V.No[k + 1] = nos[k + 1];
      V.bwBarra[k] = 14.0f;
      V.hBarra[k] = 50.0f;
      V.ComprimentoBarra[k] = comp;
      V.CargaBarra[k] = 375.0f;
      V.CargaLaje1[k] = 450.25f;
      V.NumeroDeBarras = int32_t(k) + 1;
      for (int32_t n : {nos[k], nos[k + 1]}) {
        TPilarCalculo& c = Pilares[std::size_t(n)];
        if (c.BarraReferencia == 0) c.BarraReferencia = V.Barra[k];
        if (c.QtdVigasNo == 0 || c.Viga[c.QtdVigasNo - 1] != r) c.Viga[c.QtdVigasNo++] = r;
      }
    }
    Vigas.push_back(V);
  }
};

PisoGerado pisoGerado() {
  PisoGerado p;
  constexpr int kBlocosLongos = 15, kBlocos = 44;
  std::vector<int32_t> linhas[2];
  for (int b = 0; b < kBlocos; ++b) {
    int32_t n[2][3];
    for (int l = 0; l < 2; ++l)
      for (int c = 0; c < 3; ++c) n[l][c] = p.no(1000.0f + b * 10000.0f + c * 4000.0f, 1000.0f + l * 5000.0f);
    for (int l = 0; l < 2; ++l) {
      if (b < kBlocosLongos) {
        linhas[l].insert(linhas[l].end(), {n[l][0], n[l][1], n[l][2]});
        if (b % 3 == 2) p.viga(linhas[l]), linhas[l].clear();
      } else {
        p.viga({n[l][0], n[l][1], n[l][2]});
      }
    }
    for (int c = 0; c < 3; ++c)
      if (b < kBlocos - 1 || c != 1) p.viga({n[0][c], n[1][c]});
  }
  return p;
}

struct Fixture {
  vz::travex::test::ObraViga o{false};
  EstadoTravex st;
  MessageLog msg;
  bool ok = false;
  Fixture() {
    const PisoGerado p = pisoGerado();
    const int32_t np = int32_t(p.Pontos.size()) - 1, nb = int32_t(p.Barras.size()) - 1;
    const int32_t nv = int32_t(p.Vigas.size()) - 1;
    if (!gravarPontos(caminhoPontos("TESTE", 1), p.Pontos, np) || !gravarBarras(caminhoBarras("TESTE", 1), p.Barras, nb) ||
        !gravarVigas(caminhoVigas("TESTE", 1), p.Vigas, nv) || !gravarPilares(caminhoPilares("TESTE", 1), p.Pilares, np))
      return;
    iniciaTravex(st, msg);
    ok = msg.msgs.empty() && st.NumeroDeVigas == 199;
  }
};

void BM_CalculaTodas199Vigas(benchmark::State& state) {
  Fixture f;
  if (!f.ok) {
    state.SkipWithError(f.msg.msgs.empty() ? "piso gerado não carregou" : f.msg.msgs[0].texto.c_str());
    return;
  }
  const JanelaCalculo j = janelaPadrao(f.st);
  for (auto _ : state) {
    const ResultadoPiso r = CalculaTodas(f.st, j, f.msg);
    if (r.erronocalculo != 0 || r.calculadas != 199 || !f.msg.msgs.empty()) {
      state.SkipWithError(f.msg.msgs.empty() ? "run refused" : f.msg.msgs[0].texto.c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
  state.counters["vigas"] = 199;
}
BENCHMARK(BM_CalculaTodas199Vigas)->Unit(benchmark::kMillisecond);

// The same run with every result changed from one run to the next: the
// concrete alternates between two strengths, so each beam's record, report
// and variable loads and every reaction on the columns differ from what the
// previous run wrote, and the whole set is rewritten.
void BM_CalculaTodas199VigasTudoMuda(benchmark::State& state) {
  Fixture f;
  if (!f.ok) {
    state.SkipWithError(f.msg.msgs.empty() ? "piso gerado não carregou" : f.msg.msgs[0].texto.c_str());
    return;
  }
  const JanelaCalculo j = janelaPadrao(f.st);
  const float fck[2] = {f.st.materiais.FckVigar, f.st.materiais.FckVigar + 50.0f};
  int vez = 0;
  for (auto _ : state) {
    f.st.materiais.FckVigar = fck[++vez % 2];
    const ResultadoPiso r = CalculaTodas(f.st, j, f.msg);
    if (r.erronocalculo != 0 || r.calculadas != 199 || !f.msg.msgs.empty()) {
      state.SkipWithError(f.msg.msgs.empty() ? "run refused" : f.msg.msgs[0].texto.c_str());
      break;
    }
    benchmark::DoNotOptimize(r);
  }
  state.counters["vigas"] = 199;
}
BENCHMARK(BM_CalculaTodas199VigasTudoMuda)->Unit(benchmark::kMillisecond);

// The file work of a run alone: the set a run of the generated floor commits
// (the beam and node/column records, the calculated-beams file, and each
// beam's report, choice file and variable loads: 600 files) committed as the
// run commits it (Range 0: every file through its own staged copy renamed
// over it, as the beam run did before; 1: written in place under one
// journal), with the set alternating between two runs' results (Range 1 = 1:
// every file of the second run that differs is rewritten) or the same set
// again (0).
struct ConjuntoDoPiso {
  Fixture f;
  std::vector<std::pair<std::filesystem::path, std::string>> sets[2];
  bool ok = false;
  ConjuntoDoPiso() {
    if (!f.ok) return;
    const std::filesystem::path pasta = f.o.b.dir() / "obras" / "TESTE";
    auto conteudo = [&] {
      std::map<std::filesystem::path, std::string> m;
      for (const auto& e : std::filesystem::directory_iterator(pasta)) m[e.path()] = *readWholeFile(e.path());
      return m;
    };
    const auto antes = conteudo();
    const JanelaCalculo j = janelaPadrao(f.st);
    const float fck = f.st.materiais.FckVigar;
    for (int k = 0; k < 2; ++k) {
      f.st.materiais.FckVigar = fck + 50.0f * float(k);
      if (CalculaTodas(f.st, j, f.msg).erronocalculo != 0) return;
      for (const auto& [caminho, c] : conteudo())
        if (!antes.count(caminho) || caminho == caminhoVigas("TESTE", 1) || caminho == caminhoPilares("TESTE", 1))
          sets[k].emplace_back(caminho, c);
    }
    ok = sets[0].size() == sets[1].size() && sets[0].size() > 3 * 199;
  }
};

void BM_GravaConjunto(benchmark::State& state) {
  ConjuntoDoPiso c;
  if (!c.ok) {
    state.SkipWithError("piso gerado não calculou");
    return;
  }
  const bool noLugar = state.range(0) == 1, alterna = state.range(1) == 1;
  const std::filesystem::path diario = caminhoDiarioDoCalculo("TESTE", 1);
  int vez = 0;
  std::size_t mudados = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto& set = c.sets[alterna ? ++vez % 2 : 1];
    auto copia = set;
    state.ResumeTiming();
    bool ok;
    {
      BatchedWriteScope emLote;
      if (noLugar) {
        GravacaoNoLugar g(diario);
        for (auto& [caminho, conteudo] : copia) g.adiciona(caminho, std::move(conteudo));
        ok = g.grava();
        mudados = g.escritos();
      } else {
        GravacaoDoPiso g(diario);
        for (auto& [caminho, conteudo] : copia) g.adiciona(caminho, std::move(conteudo));
        ok = g.grava();
      }
    }
    if (!ok) {
      state.SkipWithError("conjunto não gravado");
      break;
    }
  }
  state.counters["arquivos"] = double(c.sets[0].size());
  if (noLugar) state.counters["escritos"] = double(mudados);
}
BENCHMARK(BM_GravaConjunto)->ArgNames({"no_lugar", "alterna"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The floor check (crack check included) and "+" over every beam with its
// loading routine and screen values.
void BM_VerificaEPercorre199Vigas(benchmark::State& state) {
  Fixture f;
  if (!f.ok || CalculaTodas(f.st, janelaPadrao(f.st), f.msg).erronocalculo != 0) {
    state.SkipWithError("piso gerado não calculou");
    return;
  }
  const JanelaCalculo j = janelaPadrao(f.st);
  const ProblemasContados c;
  for (auto _ : state) {
    f.st.AlterouFissura = 1;
    VerificaPiso(f.st, c, f.msg, &j);
    for (int i = 0; i < 199; ++i) {
      passoViga(f.st, +1, f.st.VigaAtiva, c, f.msg);
      completaViga(f.st, f.msg);
      benchmark::DoNotOptimize(vistaViga(f.st, c));
    }
  }
}
BENCHMARK(BM_VerificaEPercorre199Vigas)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
