#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "colunex/engine/pilares.h"
#include "colunex/shell/tests/ObraTeste.h"
#include "shared/tests/Interrompe.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;
using teste::Modelo;
using teste::ObraTeste;

namespace {

Modelo tresPisos() {
  Modelo m;
  m.repete = {1, 1, 1};
  m.peDireito = {2.8f, 2.8f, 1.5f};
  m.nomes = {"Cob", "Tipo", "Fun"};
  return m;
}

// Sets the loads of record k of floor type t: reactions (as many as given) and point load.
void cargas(ObraTeste& o, int32_t t, int32_t k, std::vector<float> reacoes, float ponto = 0) {
  auto v = o.tipo(t);
  auto& r = v[std::size_t(k)];
  r.QtdVigasNo = int32_t(reacoes.size());  // beams listed at the node
  for (int i = 0; i < 5; ++i) r.ReacaoViga[i] = i < int(reacoes.size()) ? reacoes[std::size_t(i)] : 0.0f;
  r.CargaNoPonto = ponto;
  o.gravaTipo(t, v);
}

}  // namespace

TEST(Inicio, LevelNamesAndTheOneLevelToFloorMapping) {
  Modelo m;  // repeats 1, 3, 1, 1: Cob, Tipo x3, Ter, Fun
  ObraTeste o(m);
  ASSERT_TRUE(o.inicia());
  EXPECT_EQ(o.s.eng.Numero_de_Pisos, 6);
  const char* nomes[] = {"Cob", "3º Tipo", "2º Tipo", "1º Tipo", "Ter", "Fun"};
  for (int n = 0; n < 6; ++n) EXPECT_EQ(NomePisosTemppi(o.s, n), nomes[n]) << n;

  Modelo r;  // repeats 1, 3, 2, 1
  r.repete = {1, 3, 2, 1};
  ObraTeste o2(r);
  ASSERT_TRUE(o2.inicia());
  EXPECT_EQ(o2.s.eng.Numero_de_Pisos, 7);
  const int32_t tipos[] = {1, 2, 2, 2, 3, 3, 4};
  for (int n = 0; n < 7; ++n) EXPECT_EQ(convertepi(o2.s.eng, n), tipos[n]) << n;
  const int32_t ultimo[] = {0, 0, 3, 5, 6};  // lowest level of each floor type
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(nivelDoPiso(o2.s.eng, t), ultimo[t]) << t;
  EXPECT_EQ(o2.s.ultimoNivelCalculado(), 5);
  EXPECT_EQ(NomePisosTemppi(o2.s, 4), "2º Ter");
  EXPECT_EQ(NomePisosTemppi(o2.s, 6), "Fun");
}

TEST(Inicio, ProjectCodeHeaderAndSettings) {
  {  // a project without a header falls back to CUR01 and rewrites ObraAtiva.par
    ObraTeste o(Modelo{}, 2);
    ASSERT_TRUE(gravarObraAtiva("NAOHA", 1, 5));
    o.obra = "CUR01";
    ASSERT_TRUE(teste::gravaObra(o.modelo, "CUR01"));
    ASSERT_TRUE(gravarObraAtiva("NAOHA", 1, 5));
    ASSERT_TRUE(o.inicia());
    EXPECT_EQ(o.s.eng.ObraEmUso, "CUR01");
    EXPECT_EQ(o.base.read("tabelas/ObraAtiva.par"), "CUR01\n1\n1\n");
  }
  {  // an 11-character code, the suite's limit, is kept whole
    ObraTeste o(Modelo{}, 2, false);
    o.obra = "ABCDEFGHIJK";
    ASSERT_TRUE(teste::gravaObra(o.modelo, o.obra));
    ASSERT_TRUE(o.inicia());
    EXPECT_EQ(o.s.eng.ObraEmUso, "ABCDEFGHIJK");
  }
  struct Caso {
    const char* arquivo;  // removed or replaced
    const char* conteudo;  // nullptr: removed
    const char* mensagem;
  } casos[] = {
      {"OB1.MPI", nullptr, "Arquivo de Materiais de Pilares não encontrado."},
      {"OB1.PPI", nullptr, "Arquivo de Parâmetros de Vigas não encontrado."},
      {"OB1.PPI", "2.5\n10\nxx\n", "OB1.PPI"},  // the reader names the file
      {"OB1.PPI", nullptr, nullptr},  // reduzcada 0, below
  };
  for (const auto& c : casos) {
    ObraTeste o(Modelo{}, c.mensagem ? 2 : 0);
    if (c.mensagem) {
      if (c.conteudo) o.base.write(std::string("obras/OB1/") + c.arquivo, c.conteudo);
      else std::filesystem::remove(o.base.dir() / "obras/OB1" / c.arquivo);
    }
    EXPECT_FALSE(o.inicia()) << c.arquivo;
    ASSERT_EQ(o.log.msgs.size(), 1u) << c.arquivo;
    if (c.mensagem) {
      EXPECT_NE(o.log.msgs[0].texto.find(c.mensagem), std::string::npos) << o.log.msgs[0].texto;
    } else {
      EXPECT_NE(o.log.msgs[0].texto.find("maior que ZERO"), std::string::npos);
    }
  }
}

TEST(Descida, LoadsAccumulateDownToTheLowestDesignedLevel) {
  ObraTeste o(tresPisos());
  cargas(o, 1, 1, {6000, 4000});
  cargas(o, 2, 1, {6000, 4000}, 2000);
  cargas(o, 2, 2, {1000, 2000, 3000}, 500);  // three beams: three reactions and the point load
  ASSERT_TRUE(o.inicia());
  ASSERT_TRUE(o.desce());
  const auto n0 = o.nivel(0), n1 = o.nivel(1), n2 = o.nivel(2);
  EXPECT_FLOAT_EQ(n0[1].CargaAcumulada, 10.0f);
  EXPECT_FLOAT_EQ(n1[1].CargaAcumulada, 22.0f);
  EXPECT_FLOAT_EQ(n1[1].CargaNoPiso, 12000.0f);
  EXPECT_FLOAT_EQ(n1[2].CargaNoPiso, 6500.0f);
  EXPECT_EQ(n0[1].ExisteNoPiso, 1);
  EXPECT_EQ(n0[1].NumeroPilar, 1);
  EXPECT_EQ(n0[1].XNo, 1000);
  EXPECT_FLOAT_EQ(n2[1].CargaAcumulada, 0.0f);  // the foundation level is not walked
  EXPECT_EQ(n2[1].ExisteNoPiso, 0);
  EXPECT_TRUE(o.s.descidaFeita);
}

TEST(Descida, ALoadThatIsNotANumberABuildingCarriesStopsTheWalkNamingItsRecord) {
  // Each row: a reaction or a point load of record 1 of the Tipo floor (the
  // fixture lists beams 1 and 2 at the node); the
  // take-down never adds it, tells the record and writes no level.
  struct Caso {
    std::vector<float> reacoes;
    float ponto;
    const char* trecho;
  } casos[] = {
      {{6000, std::nanf("")}, 0, "reação da viga 2 não é um número finito"},
      {{6000, 4000}, std::numeric_limits<float>::infinity(), "carga no ponto não é um número finito"},
      {{1e38f, 4000}, 0, "reação da viga 1 = 1e+38 kgf fora dos limites"},
      {{-std::numeric_limits<float>::infinity()}, 0, "reação da viga 1 não é um número finito"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.trecho);
    ObraTeste o(tresPisos());
    cargas(o, 1, 1, {6000, 4000});
    cargas(o, 2, 1, c.reacoes, c.ponto);
    ASSERT_TRUE(o.inicia());
    o.log.msgs.clear();
    EXPECT_FALSE(o.desce());
    std::string todas;
    for (const auto& m : o.log.msgs) todas += m.texto + "\n";
    EXPECT_NE(todas.find(std::string("Registro 1 do arquivo ")), std::string::npos) << todas;
    EXPECT_NE(todas.find("(pilar 1, piso Tipo)"), std::string::npos) << todas;
    EXPECT_NE(todas.find(c.trecho), std::string::npos) << todas;
    EXPECT_FALSE(o.s.descidaFeita);
    for (int n : {0, 1})
      for (const auto& r : o.nivel(n)) EXPECT_TRUE(std::isfinite(r.CargaNoPiso) && std::isfinite(r.CargaAcumulada));
  }
  // At the bound a load is still carried.
  ObraTeste o(tresPisos());
  cargas(o, 1, 1, {6000, 4000});
  cargas(o, 2, 1, {kCargaMaximaNo, -kCargaMaximaNo}, 2000);
  ASSERT_TRUE(o.inicia());
  ASSERT_TRUE(o.desce());
  EXPECT_FLOAT_EQ(o.nivel(1)[1].CargaNoPiso, 2000.0f);
}

TEST(Descida, ChangedLoadIsAskedAboveTheThresholdOnly) {
  ObraTeste o(tresPisos());
  cargas(o, 1, 1, {6000, 4000});
  cargas(o, 2, 1, {6000, 4000}, 2000);
  ASSERT_TRUE(o.inicia());
  ASSERT_TRUE(o.desce());
  EXPECT_FALSE(o.perguntas.feitas.empty());  // every load changed from 0

  struct Caso {
    float guardada;
    bool pergunta;
  } casos[] = {{21.995f, false}, {22.0f, false}, {21.98f, true}, {22.02f, true}};
  for (const auto& c : casos) {
    auto v = o.nivel(1);
    v[1].CargaAcumulada = c.guardada;
    o.gravaNivel(1, v);
    o.perguntas.feitas.clear();
    ASSERT_TRUE(o.desce());
    ASSERT_EQ(o.perguntas.feitas.size(), c.pergunta ? 1u : 0u) << c.guardada;
    EXPECT_FLOAT_EQ(o.nivel(1)[1].CargaAcumulada, 22.0f);
  }
  auto v = o.nivel(1);
  v[1].CargaAcumulada = 21.98f;
  o.gravaNivel(1, v);
  o.perguntas.feitas.clear();
  ASSERT_TRUE(o.desce());
  ASSERT_EQ(o.perguntas.feitas.size(), 1u);
  EXPECT_EQ(o.perguntas.feitas[0], "P1(1) do Piso Tipo, alterou de 21,98 para 22,00, detalha ?");
}

TEST(Descida, AnswerForAllHoldsForTheWalk) {
  for (int32_t resposta : {kRespSimTodos, kRespNaoTodos, kRespSim}) {
    ObraTeste o(tresPisos());
    ASSERT_TRUE(o.inicia());
    ASSERT_TRUE(o.desce());
    for (int n : {0, 1}) {  // every column detailed, then every load doubled
      auto v = o.nivel(n);
      for (std::size_t k = 1; k < v.size(); ++k) v[k].Detalhado = 1, v[k].AreaFerro = 5, v[k].QtdFerros = 4;
      o.gravaNivel(n, v);
    }
    for (int t : {1, 2}) {
      auto v = o.tipo(t);
      for (std::size_t k = 1; k < v.size(); ++k) v[k].ReacaoViga[0] *= 2;
      o.gravaTipo(t, v);
    }
    o.perguntas.feitas.clear();
    o.perguntas.respostas = {resposta};
    ASSERT_TRUE(o.desce());
    const bool todos = resposta != kRespSim;
    EXPECT_EQ(o.perguntas.feitas.size(), todos ? 1u : 12u) << resposta;
    const auto v = o.nivel(1);
    const bool redetalha = resposta == kRespSimTodos;
    EXPECT_EQ(v[6].Detalhado, redetalha ? 0 : 1) << resposta;
    EXPECT_EQ(v[6].QtdFerros, redetalha ? 0 : 4) << resposta;
    if (redetalha) {
      EXPECT_FLOAT_EQ(v[6].CargaDetalhada, v[6].CargaNoPiso);
    }
    EXPECT_EQ(o.nivel(0)[1].Detalhado, resposta == kRespNaoTodos ? 1 : 0) << resposta;
  }
}

TEST(Descida, NegativeFloorLoadBecomes250Kgf) {
  ObraTeste o(tresPisos());
  cargas(o, 1, 2, {-5000, 1000});
  ASSERT_TRUE(o.inicia());
  ASSERT_TRUE(o.desce());
  ASSERT_TRUE(o.temMensagem("Ponto 2 [2], do piso Cob Negativo, ficou 250 Kg."));
  const auto n0 = o.nivel(0), n1 = o.nivel(1);
  EXPECT_FLOAT_EQ(n0[2].CargaNoPiso, 250.0f);
  EXPECT_FLOAT_EQ(n0[2].CargaAcumulada, 0.25f);
  EXPECT_FLOAT_EQ(n1[2].CargaAcumulada, 0.25f + 10.0f);
}

TEST(Descida, StoppedWalkWritesNothing) {
  struct Caso {
    const char* nome;
    std::function<void(ObraTeste&)> estraga;
    const char* mensagem;
  } casos[] = {
      {"sem pontos", [](ObraTeste& o) { std::filesystem::remove(caminhoPontos(o.obra, 2)); },
       "Não encontrou o arquivo de Pontos"},
      {"sem barras", [](ObraTeste& o) { std::filesystem::remove(caminhoBarras(o.obra, 1)); },
       "Não encontrou o arquivo de Barras"},
      {"sem pilares", [](ObraTeste& o) {
         std::filesystem::remove(caminhoPilares(o.obra, 2));
         std::filesystem::remove(caminhoPilaresNivel(o.obra, 1));
       },
       "Não encontrou o arquivo de PILAR"},
      {"tipo de nó", [](ObraTeste& o) {
         auto v = o.tipo(2);
         v[3].TipoNo = 2;  // the model changed since the last calculation
         o.gravaTipo(2, v);
       }, "Recalcule a laje e as vigas, houve alteração dos pontos"},
      {"pilar sem barra", [](ObraTeste& o) {
         auto b = barrasModelo(o.modelo);
         b[1].PontoInicial = 2;
         b[1].PontoFinal = 3;
         ASSERT_TRUE(gravarBarras(caminhoBarras(o.obra, 2), b, o.modelo.nos()));
       }, "Pilar 1 não incluído no piso Tipo"},
  };
  for (const auto& c : casos) {
    for (bool primeira : {true, false}) {
      ObraTeste o(tresPisos());
      ASSERT_TRUE(o.inicia());
      if (!primeira) {
        ASSERT_TRUE(o.desce());
      }
      c.estraga(o);
      std::vector<std::optional<std::string>> antes;
      for (int n = 0; n < 3; ++n) antes.push_back(readWholeFile(caminhoPilaresNivel(o.obra, n)));
      std::vector<std::optional<std::string>> tipos;
      for (int t = 1; t <= 3; ++t) tipos.push_back(readWholeFile(caminhoPilares(o.obra, t)));
      o.log.msgs.clear();
      EXPECT_FALSE(o.desce()) << c.nome;
      EXPECT_TRUE(o.temMensagem(c.mensagem)) << c.nome;
      for (int n = 0; n < 3; ++n) EXPECT_EQ(readWholeFile(caminhoPilaresNivel(o.obra, n)), antes[std::size_t(n)]) << c.nome;
      for (int t = 1; t <= 3; ++t) EXPECT_EQ(readWholeFile(caminhoPilares(o.obra, t)), tipos[std::size_t(t - 1)]) << c.nome;
    }
  }
}

TEST(Descida, AKillOrARefusalWhileTheCopiesAreWrittenLeavesThePreviousOrTheNewOnes) {
  // Five levels written as one batch, on the first run (no copies yet) and on
  // a later one (copies of the previous loads). At each step of the batch the
  // disk refuses, or the process is killed: every copy is then its previous
  // contents or its new ones, the copy of level 0 is new only when all are,
  // and the next take-down ends with the copies an uninterrupted one writes.
  Modelo m;
  m.repete = {1, 3, 1};
  m.peDireito = {2.8f, 2.8f, 1.5f};
  m.nomes = {"Cob", "Tipo", "Fun"};
  constexpr int kNiveis = 5;
  // Each way the batch may flush its data: each file on its own, or the
  // whole file system at once.
  for (const auto modo : {FileBatch::Flush::EachFile, FileBatch::Flush::FileSystem})
  for (bool primeira : {true, false}) {
    const bool porArquivo = modo == FileBatch::Flush::EachFile;
    SCOPED_TRACE(porArquivo ? "cada arquivo" : "sistema de arquivos");
    FileBatch::setFlush(modo);
    ObraTeste o(m);
    cargas(o, 1, 1, {6000, 4000});
    ASSERT_TRUE(o.inicia());
    if (!primeira) {
      ASSERT_TRUE(o.desce());
      cargas(o, 1, 1, {5000, 4000}, 700);  // new roof loads: every designed level changes
    }
    auto copias = [&] {
      std::vector<std::optional<std::string>> v;
      for (int n = 0; n < kNiveis; ++n) v.push_back(readWholeFile(caminhoPilaresNivel(o.obra, n)));
      return v;
    };
    const auto antes = copias();
    auto restaura = [&] {
      BatchedWriteScope semEsperarODisco;
      for (int n = 0; n < kNiveis; ++n) {
        const auto p = caminhoPilaresNivel(o.obra, n);
        if (antes[std::size_t(n)]) ASSERT_TRUE(writeFileAtomic(p, *antes[std::size_t(n)]));
        else std::filesystem::remove(p);
      }
    };
    std::vector<std::pair<FileBatch::Step, std::size_t>> passos;
    FileBatch::setFault([&](FileBatch::Step s, std::size_t i) {
      passos.emplace_back(s, i);
      return true;
    });
    ASSERT_TRUE(o.desce());
    FileBatch::setFault({});
    const auto novo = copias();
    // Each level written and renamed (and flushed, or one flush for all); two folder syncs.
    ASSERT_EQ(passos.size(), std::size_t(porArquivo ? 3 * kNiveis + 2 : 2 * kNiveis + 3));
    for (int n = 0; n < kNiveis; ++n) {
      ASSERT_TRUE(novo[std::size_t(n)]) << n;
      const bool fundacao = n == kNiveis - 1;
      if (!primeira && !fundacao) {
        ASSERT_TRUE(novo[std::size_t(n)] != antes[std::size_t(n)]) << n;
      }
    }
    auto confere = [&](const std::string& onde) {
      const auto agora = copias();
      int novos = 0;
      for (int n = 0; n < kNiveis; ++n) {
        const auto& c = agora[std::size_t(n)];
        EXPECT_TRUE(c == novo[std::size_t(n)] || c == antes[std::size_t(n)]) << onde << ", nível " << n;
        novos += c == novo[std::size_t(n)];
      }
      if (agora[0] == novo[0]) {
        EXPECT_EQ(novos, kNiveis) << onde;
      }
      // The next take-down, as the user runs it again.
      o.log.msgs.clear();
      EXPECT_TRUE(o.desce()) << onde;
      EXPECT_TRUE(copias() == novo) << onde;
      for (auto& e : std::filesystem::directory_iterator(caminhoPilaresNivel(o.obra, 0).parent_path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << onde << ": " << e.path();
    };
    for (const auto& caso : passos) {
      const FileBatch::Step passo = caso.first;
      const std::size_t indice = caso.second;
      const std::string onde = std::string(primeira ? "primeira" : "seguinte") + ", passo " +
                               std::to_string(int(passo)) + "." + std::to_string(indice);
      auto alvo = [passo, indice](FileBatch::Step s, std::size_t i) { return s == passo && i == indice; };
      // Refused by the disk: the take-down says so.
      restaura();
      o.log.msgs.clear();
      FileBatch::setFault([&](FileBatch::Step s, std::size_t i) { return !alvo(s, i); });
      EXPECT_FALSE(o.desce()) << onde;
      FileBatch::setFault({});
      EXPECT_TRUE(o.temMensagem("Não foi possível gravar o arquivo")) << onde;
      confere(onde + ", recusa");
      // Killed at that step.
      restaura();
      const test::Fim fim = test::interrompe([&](test::Corte& corte) {
        FileBatch::setFault([&](FileBatch::Step s, std::size_t i) {
          if (alvo(s, i)) corte.agora();
          return true;
        });
        o.desce();
      });
      ASSERT_EQ(fim, test::Fim::Cortada) << onde;  // concluída: the step was never reached
      confere(onde + ", morte");
    }
  }
  FileBatch::setFlush(FileBatch::Flush::Automatic);
}

TEST(Descida, FloorTypeFilesAreNeverWritten) {
  ObraTeste o(tresPisos());
  auto v = o.tipo(1);
  v[1].Flambagem = 2.5f;
  v[1].PeDireitoPilar = 2.8f;
  o.gravaTipo(1, v);
  std::vector<std::optional<std::string>> antes;
  for (int t = 1; t <= 3; ++t) antes.push_back(readWholeFile(caminhoPilares(o.obra, t)));
  ASSERT_TRUE(o.inicia());
  ASSERT_TRUE(o.desce());
  // A new working copy starts without buckling length, which then takes the storey height.
  EXPECT_FLOAT_EQ(o.nivel(0)[1].Flambagem, 2.8f);
  ASSERT_TRUE(o.desce());  // the refresh takes the model's own buckling length
  EXPECT_FLOAT_EQ(o.nivel(0)[1].Flambagem, 2.5f);
  for (int t = 1; t <= 3; ++t) EXPECT_EQ(readWholeFile(caminhoPilares(o.obra, t)), antes[std::size_t(t - 1)]);
}

TEST(Descida, StoreyHeightCarriesOverUnloadedLevelsAndCapsBuckling) {
  Modelo m;
  m.repete = {1, 1, 1, 1};
  m.peDireito = {2.8f, 2.8f, 3.0f, 1.5f};
  m.nomes = {"Cob", "Tipo", "Ter", "Fun"};
  ObraTeste o(m);
  cargas(o, 2, 2, {0, 0});  // column 2 carries nothing on level 1
  auto v = o.tipo(1);
  v[3].PeDireitoPilar = 3.5f;  // a column of its own height
  v[3].Flambagem = 3.5f;
  v[4].PeDireitoPilar = 3.5f;
  v[4].Flambagem = 3.5f;
  o.gravaTipo(1, v);
  ASSERT_TRUE(o.inicia());
  // The loads are all new: "Não p/ Todos" for the way down; on the way up record 3
  // keeps its own height and record 4 takes the storey's.
  o.perguntas.respostas = {kRespNaoTodos, kRespSim, kRespNao};
  ASSERT_TRUE(o.desce());
  ASSERT_EQ(o.perguntas.feitas.size(), 3u);
  EXPECT_EQ(o.perguntas.feitas[1], "O pilar P3[3] do piso Cob tem Altura diferente do pé direito do piso ?");
  const auto n0 = o.nivel(0), n1 = o.nivel(1), n2 = o.nivel(2);
  EXPECT_FLOAT_EQ(n2[1].PeDireitoPilar, 1.5f);
  EXPECT_FLOAT_EQ(n1[1].PeDireitoPilar, 3.0f);
  EXPECT_FLOAT_EQ(n0[1].PeDireitoPilar, 2.8f);
  EXPECT_FLOAT_EQ(n0[1].Flambagem, 2.8f);
  EXPECT_EQ(n1[2].ExisteNoPiso, 0);
  EXPECT_FLOAT_EQ(n0[2].PeDireitoPilar, 2.8f + 3.0f);
  EXPECT_FLOAT_EQ(n0[3].PeDireitoPilar, 3.5f);
  // The new working copy has no buckling length: the column that keeps its own
  // height buckles over that height, not over 0 (a short column).
  EXPECT_FLOAT_EQ(n0[3].Flambagem, 3.5f);
  EXPECT_FLOAT_EQ(n0[4].PeDireitoPilar, 2.8f);
  EXPECT_FLOAT_EQ(n0[4].Flambagem, 2.8f);  // cut to the new height
}
