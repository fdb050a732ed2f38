// A floor run's files go to disk as one set: a write, a flush or a rename
// refused at any step of the run leaves the floor's files exactly as they
// were (the refusal told, the run failed), and a process killed at any step
// of the commit leaves a set the next load completes or undoes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>

#include "shared/falhas.h"
#include "shared/model/arquivos.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/CalculoViga.h"
#include "travex/engine/CarregaPiso.h"
#include "travex/engine/ComandosViga.h"
#include "travex/engine/GravacaoCalculo.h"
#include "travex/engine/RelatoriosViga.h"
#include "travex/engine/tests/Fixture.h"
#include "shared/tests/Interrompe.h"
#include "shared/tests/Pasta.h"

namespace vz::travex {
namespace {

namespace fs = std::filesystem;

using vz::test::arquivos;
using vz::test::diferentes;

const char* nomeOp(OperacaoArquivo op) {
  return op == OperacaoArquivo::Escrita ? "escrita" : op == OperacaoArquivo::Descarga ? "descarga" : "renomeio";
}

class CalculoEmConjuntoNoDisco : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta = o.b.dir() / "obras" / "TESTE";
    {
      EstadoTravex st;
      MessageLog msg;
      iniciaTravex(st, msg);
      ASSERT_TRUE(msg.msgs.empty()) << msg.msgs[0].texto;
      ASSERT_EQ(CalculaTodas(st, janelaPadrao(st), msg).erronocalculo, 0);
    }
    antes = arquivos(pasta);
    MessageLog msg;
    ASSERT_EQ(calcula(msg).erronocalculo, 0) << (msg.msgs.empty() ? "" : msg.msgs[0].texto);
    depois = arquivos(pasta);
    ASSERT_NE(antes, depois);
    for (const auto& [nome, c] : depois) mudados += !antes.count(nome) || antes.at(nome) != c;
    voltaAoAntes();
  }

  // The second run: a stronger concrete changes every beam's results.
  // `recusa`, when given, is asked during the run only (not the start-up).
  ResultadoPiso calcula(MessageLog& msg, const RecusaOperacao& recusa = {}) {
    EstadoTravex st;
    iniciaTravex(st, msg);
    if (!msg.msgs.empty()) return {};
    st.materiais.FckVigar = 300.0f;
    RecusaDeTeste r(recusa);
    return CalculaTodas(st, janelaPadrao(st), msg);
  }

  void voltaAoAntes() { vz::test::restaura(pasta, antes); }

  test::ObraViga o;
  fs::path pasta;
  std::map<std::string, std::string> antes, depois;
  std::size_t mudados = 0;  // files the second run changes
};

TEST_F(CalculoEmConjuntoNoDisco, EachWriteFlushAndRenameRefusedInTurnLeavesThePreviousResults) {
  for (OperacaoArquivo op : {OperacaoArquivo::Escrita, OperacaoArquivo::Descarga, OperacaoArquivo::Renomeio}) {
    std::size_t recusadas = 0;
    for (std::size_t k = 0;; ++k) {
      SCOPED_TRACE(std::string(nomeOp(op)) + " " + std::to_string(k));
      std::size_t n = 0;
      bool recusou = false;
      MessageLog msg;
      const ResultadoPiso r = calcula(msg, [&](OperacaoArquivo o, const fs::path&) {
        if (o != op || n++ != k) return false;
        recusou = true;
        return true;
      });
      if (!recusou) {
        // Past the last operation of this kind: the run went through whole.
        EXPECT_EQ(r.erronocalculo, 0);
        EXPECT_EQ(diferentes(arquivos(pasta), depois), "");
        voltaAoAntes();
        break;
      }
      ++recusadas;
      EXPECT_EQ(r.erronocalculo, 1);
      EXPECT_EQ(r.calculadas, 0);
      bool contou = false;
      for (const auto& m : msg.msgs) contou = contou || m.texto.find("Não foi possível gravar") != std::string::npos;
      EXPECT_TRUE(contou);
      // Nothing changed and nothing left behind: no journal, no staged copy.
      EXPECT_EQ(diferentes(arquivos(pasta), antes), "");
      voltaAoAntes();
    }
    // Every file the run changed is written and cut to size in place (the
    // files it left as they were are not touched) after the journal, which
    // is written, flushed and renamed into place.
    EXPECT_EQ(recusadas, op == OperacaoArquivo::Renomeio ? 1u : mudados + 1) << nomeOp(op);
  }
}

TEST_F(CalculoEmConjuntoNoDisco, AKillAtAnyStepOfTheCommitIsFinishedOrUndoneByTheNextLoad) {
  // The run is killed at each write, flush and rename of its files in turn
  // (the journal's, then each file written in place, a kill at the cut to
  // size leaving the new bytes followed by the old ones); after the next load
  // the floor's files are the previous set up to the commit point and the
  // new set after it, never a mix, and neither the journal nor a temporary
  // file is left.
  bool viuAntes = false, viuDepois = false;
  std::size_t passos = 0;
  for (std::size_t k = 0;; ++k) {
    SCOPED_TRACE("morto no passo " + std::to_string(k));
    const vz::test::Fim fim = vz::test::interrompeNoPasso(k, [&](vz::test::Corte& corte) {
      MessageLog msg;
      calcula(msg, [&](OperacaoArquivo, const fs::path&) {
        corte.passo();
        return false;
      });
    });
    if (fim == vz::test::Fim::Concluida) {
      // Past the last step: the run went through whole.
      EXPECT_EQ(diferentes(arquivos(pasta), depois), "");
      voltaAoAntes();
      break;
    }
    ASSERT_EQ(fim, vz::test::Fim::Cortada);
    ++passos;
    EstadoTravex st;
    MessageLog msg;
    iniciaTravex(st, msg);
    EXPECT_TRUE(msg.msgs.empty()) << msg.msgs[0].texto;
    const auto agora = arquivos(pasta);
    const std::string comoAntes = diferentes(agora, antes), comoDepois = diferentes(agora, depois);
    EXPECT_TRUE(comoAntes.empty() || comoDepois.empty()) << "antes: " << comoAntes << " depois: " << comoDepois;
    // Once the commit point is passed, every later kill gives the new set.
    if (viuDepois) { EXPECT_EQ(comoDepois, ""); }
    viuAntes = viuAntes || comoAntes.empty();
    viuDepois = viuDepois || comoDepois.empty();
    for (const auto& [nome, c] : arquivos(pasta)) fs::remove(pasta / nome);
    voltaAoAntes();
    ASSERT_LT(k, 1000u);
  }
  EXPECT_TRUE(viuAntes);
  EXPECT_TRUE(viuDepois);
  // The journal's three steps, then each changed file's write and cut.
  EXPECT_EQ(passos, 3 + 2 * mudados);
  EXPECT_TRUE(viuAntes);
  EXPECT_TRUE(viuDepois);
}

}  // namespace
}  // namespace vz::travex

namespace vz::travex {
namespace {

// No word of a text file is "nan" or "inf" (as printf writes such values).
bool semNaoNumeros(const std::string& t) {
  std::istringstream in(t);
  for (std::string w; in >> w;) {
    if (!w.empty() && (w[0] == '-' || w[0] == '+')) w.erase(0, 1);
    for (char& c : w) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (w == "nan" || w == "inf") return false;
  }
  return true;
}

// Values a file can hold but no building can, each as a table row: the value,
// the file and where. A node position is refused with the floor (it cannot
// be negated or halved in 32 bits); a beam value refuses that beam, named,
// and no file the run writes holds a value that is not a number.
TEST(ValoresDoArquivo, ValuesNoBuildingHoldsAreRefusedWhereTheyAreRead) {
  struct Caso {
    const char* nome;
    std::function<void(test::ObraViga&)> estraga;
    bool pisoRecusado;
    const char* critica;
  };
  auto pontoX = [](const char* x) {
    return [x](test::ObraViga& o) {
      std::string t = o.arquivo("TESTEPT.1");
      const std::size_t a = t.find('\n') + 1, b = t.find('\n', a);
      o.escreve("TESTEPT.1", t.substr(0, a) + x + t.substr(b));
    };
  };
  auto viga1 = [](auto muda) {
    return [muda](test::ObraViga& o) {
      auto v = lerVigas(o.caminho("TESTEVG.1"));
      ASSERT_TRUE(v);
      muda((*v)[1]);
      ASSERT_TRUE(gravarVigas(o.caminho("TESTEVG.1"), *v, int32_t(v->size()) - 1));
    };
  };
  auto pilar1 = [](auto muda) {
    return [muda](test::ObraViga& o) {
      auto p = lerPilares(o.caminho("TESTEPI.1"));
      ASSERT_TRUE(p);
      ASSERT_GT(p->size(), 1u);
      muda((*p)[1]);
      ASSERT_TRUE(gravarPilares(o.caminho("TESTEPI.1"), *p, int32_t(p->size()) - 1));
    };
  };
  const Caso casos[] = {
      {"node x INT_MIN in the point file, line 2", pontoX("-2147483648"), true, "TESTEPT.1 danificado: valor inválido na linha 2"},
      {"node x INT_MAX in the point file, line 2", pontoX("2147483647"), true, "TESTEPT.1 danificado: valor inválido na linha 2"},
      {"bar length 4,9e25 m in beam record 1", viga1([](TVigaCalculo& V) { V.ComprimentoBarra[0] = 4.9e25f; }), false,
       "Viga 1: comprimento da barra 1 vale 4.9e+25"},
      {"bar height NaN in beam record 1", viga1([](TVigaCalculo& V) { V.hBarra[0] = std::nanf(""); }), false,
       "Viga 1: seção da barra 1 vale nan"},
      {"bar load infinite in beam record 1", viga1([](TVigaCalculo& V) { V.CargaBarra[0] = INFINITY; }), false,
       "Viga 1: carga da barra 1 vale inf"},
      {"user height 1e38 cm in beam record 1", viga1([](TVigaCalculo& V) { V.hUsuario[1] = 1e38f; }), false,
       "Viga 1: seção do usuário do vão 1 vale 1e+38"},
      // A finite slab load the record once let through: its moments overflow
      // single precision and the results were not numbers.
      {"slab load 1e38 kgf/m in beam record 1", viga1([](TVigaCalculo& V) { V.CargaLaje1[0] = 1e38f; }), false,
       "Viga 1: carga de laje da barra 1 vale 1e+38"},
      // Node/column records the reactions report and the take-down hand on.
      {"beam share factor NaN in node record 1", pilar1([](TPilarCalculo& P) { P.FatorViga[0] = std::nanf(""); }),
       true, "TESTEPI.1 danificado: no registro 1, o fator de uma viga não é um número"},
      {"beam reaction infinite in node record 1", pilar1([](TPilarCalculo& P) { P.ReacaoViga[2] = -INFINITY; }),
       true, "TESTEPI.1 danificado: no registro 1, a reação de uma viga não é um número"},
      {"floor load NaN in node record 1", pilar1([](TPilarCalculo& P) { P.CargaNoPiso = std::nanf(""); }), true,
       "TESTEPI.1 danificado: no registro 1, a carga no piso não é um número"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    test::ObraViga o;
    c.estraga(o);
    EstadoTravex st;
    MessageLog msg;
    iniciaTravex(st, msg);
    auto disse = [&](const char* texto) {
      for (const auto& m : msg.msgs)
        if (m.texto.find(texto) != std::string::npos) return true;
      return false;
    };
    EXPECT_TRUE(disse(c.critica));
    if (c.pisoRecusado) {
      // No floor loaded: nothing to calculate.
      EXPECT_EQ(st.NumeroDePontos, 0);
      EXPECT_EQ(st.NumeroDeVigas, 0);
      EXPECT_EQ(CalculaTodas(st, janelaPadrao(st), msg).calculadas, 0);
      continue;
    }
    msg.msgs.clear();
    const ResultadoPiso r = CalculaTodas(st, janelaPadrao(st), msg);
    EXPECT_EQ(r.erronocalculo, 1);
    EXPECT_EQ(r.calculadas, 3);
    EXPECT_TRUE(disse(c.critica));
    EXPECT_TRUE(disse("A viga não foi calculada."));
    EXPECT_FALSE(fs::exists(o.caminho("TESTE1.1")));  // no report of the refused beam
    for (const auto& [nome, conteudo] : arquivos(o.caminho("")))
      if (nome.find("VG.") == std::string::npos && nome.find("PI.") == std::string::npos) {
        EXPECT_TRUE(semNaoNumeros(conteudo)) << nome;
      }
    auto pilares = lerPilares(o.caminho("TESTEPI.1"));
    ASSERT_TRUE(pilares);
    for (const TPilarCalculo& P : *pilares)
      for (float R : P.ReacaoViga) EXPECT_TRUE(std::isfinite(R));
  }
}

}  // namespace
}  // namespace vz::travex

namespace vz::travex {
namespace {

// Results that are not numbers, whatever brought them: no record within the
// checks above gives them (the last that did, a slab load of 1e38, is now
// refused where it is read), so each row puts one into beam 1's results
// through the test seam. The beam is refused with its critique and nothing
// of it is written: no report, no mark, no reaction, its record as it was;
// the other beams are calculated and no file the run writes holds nan/inf.
TEST(ValoresDoArquivo, ABeamWhoseResultsAreNotAllNumbersIsRefusedAndNothingOfItIsWritten) {
  struct Caso {
    const char* nome;
    std::function<void(calc::ResultadoViga&)> estraga;
  } casos[] = {
      {"span moment NaN", [](calc::ResultadoViga& r) { r.MomentoVao[1] = std::nanf(""); }},
      {"left shear +inf", [](calc::ResultadoViga& r) { r.CortanteEsq[1] = INFINITY; }},
      {"support steel NaN", [](calc::ResultadoViga& r) { r.AcoApoio[1][0] = std::nanf(""); }},
      {"deflection -inf", [](calc::ResultadoViga& r) { r.Flecha[1] = -INFINITY; }},
      {"left end fixing moment NaN (carried to the column)", [](calc::ResultadoViga& r) { r.WengEsq = std::nanf(""); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    test::ObraViga o;
    EstadoTravex st;
    MessageLog msg;
    iniciaTravex(st, msg);
    ASSERT_TRUE(msg.msgs.empty()) << msg.msgs[0].texto;
    auto vigasAntes = lerVigas(o.caminho("TESTEVG.1"));
    ASSERT_TRUE(vigasAntes);
    auto pilaresAntes = lerPilares(o.caminho("TESTEPI.1"));
    ASSERT_TRUE(pilaresAntes);
    ResultadoDeTeste estraga([&](int32_t registro, calc::ResultadoViga& r) {
      if (registro == 1) c.estraga(r);
    });
    const ResultadoPiso r = CalculaTodas(st, janelaPadrao(st), msg);
    EXPECT_EQ(r.erronocalculo, 1);
    EXPECT_EQ(r.calculadas, 3);
    bool disse = false;
    for (const auto& m : msg.msgs)
      disse = disse || m.texto.find("Viga 1: o cálculo deu valores que não são números") != std::string::npos;
    EXPECT_TRUE(disse);
    EXPECT_FALSE(fs::exists(o.caminho("TESTE1.1")));  // no report of the refused beam
    for (const auto& [nome, conteudo] : arquivos(o.caminho("")))
      if (nome.find("VG.") == std::string::npos && nome.find("PI.") == std::string::npos) {
        EXPECT_TRUE(semNaoNumeros(conteudo)) << nome;
      }
    auto vigas = lerVigas(o.caminho("TESTEVG.1"));
    ASSERT_TRUE(vigas);
    EXPECT_EQ(std::memcmp(&(*vigas)[1], &(*vigasAntes)[1], sizeof(TVigaCalculo)), 0);
    for (std::size_t v = 2; v < vigas->size(); ++v)
      if (registroVigaEmUso((*vigas)[v])) {
        EXPECT_EQ((*vigas)[v].Status, 2) << "viga " << v;
      }
    // Beam 1's reactions and end moments at its nodes are as before the run.
    auto pilares = lerPilares(o.caminho("TESTEPI.1"));
    ASSERT_TRUE(pilares);
    ASSERT_EQ(pilares->size(), pilaresAntes->size());
    for (std::size_t k = 1; k < pilares->size(); ++k) {
      const TPilarCalculo &P = (*pilares)[k], &A = (*pilaresAntes)[k];
      for (int i = 0; i < kVigasPorNo; ++i) {
        EXPECT_TRUE(std::isfinite(P.ReacaoViga[i]) && std::isfinite(P.MomentoViga[i])) << "ponto " << k;
        if (P.Viga[i] == 1) {
          EXPECT_EQ(P.ReacaoViga[i], A.ReacaoViga[i]) << "ponto " << k;
          EXPECT_EQ(P.MomentoViga[i], A.MomentoViga[i]) << "ponto " << k;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vz::travex

namespace vz::travex {
namespace {

// Floor 1's model written again by the commit the plan editor's "Modelo" uses,
// while the beam program has the floor open: `quais` of its four files, each
// with one value changed (or, with `mesmoConteudo`, as they stand).
enum class ArquivoModelo { Pontos, Barras, Pilares, Vigas };

void regravaModelo(std::initializer_list<ArquivoModelo> quais, bool mesmoConteudo = false) {
  std::vector<std::pair<fs::path, std::string>> novos;
  for (ArquivoModelo a : quais) {
    switch (a) {
      case ArquivoModelo::Pontos: {
        auto p = lerPontos(caminhoPontos("TESTE", 1));
        ASSERT_TRUE(p) << p.erro();
        if (!mesmoConteudo) (*p)[5].x += 100;
        novos.emplace_back(caminhoPontos("TESTE", 1), *conteudoPontos(*p, int32_t(p->size()) - 1));
        break;
      }
      case ArquivoModelo::Barras: {
        auto b = lerBarras(caminhoBarras("TESTE", 1));
        ASSERT_TRUE(b) << b.erro();
        if (!mesmoConteudo) (*b)[1].EspessuraParede = 25.0;
        novos.emplace_back(caminhoBarras("TESTE", 1), *conteudoBarras(*b, int32_t(b->size()) - 1, true));
        break;
      }
      case ArquivoModelo::Pilares: {
        auto p = lerPilares(caminhoPilares("TESTE", 1));
        ASSERT_TRUE(p) << p.erro();
        if (!mesmoConteudo) (*p)[1].CargaNoPonto += 1000.0f;
        novos.emplace_back(caminhoPilares("TESTE", 1), *conteudoPilares(*p, int32_t(p->size()) - 1));
        break;
      }
      case ArquivoModelo::Vigas: {
        auto v = lerVigas(caminhoVigas("TESTE", 1));
        ASSERT_TRUE(v) << v.erro();
        if (!mesmoConteudo) (*v)[2].CargaBarra[0] += 500.0f;
        novos.emplace_back(caminhoVigas("TESTE", 1), *conteudoVigas(*v, int32_t(v->size()) - 1));
        break;
      }
    }
  }
  auto r = confirmarArquivosDoModelo("TESTE", 1, std::move(novos));
  ASSERT_TRUE(r) << r.erro();
}

bool falouDoModelo(const MessageLog& msg) {
  for (const auto& m : msg.msgs)
    if (m.titulo == kTituloModeloRegravado && m.texto.rfind(kModeloRegravado, 0) == 0) return true;
  return false;
}

std::string mensagens(const MessageLog& msg) {
  std::string s;
  for (const auto& m : msg.msgs) s += m.titulo + ": " + m.texto + "\n";
  return s;
}

// A floor run, a single beam's calculation and the reaction report, each on a
// floor whose model files were written again after it was opened: nothing is
// calculated nor written (the new model's files stay byte for byte), the
// engineer is told, and after the floor is loaded again the run goes through.
// The node and bar files are compared by content, so written again as they
// stood they are no change; the beam and node/column files by the file the
// name leads to, which a commit always replaces.
TEST(ModeloRegravado, NothingIsCalculatedNorWrittenOverANewModel) {
  using A = ArquivoModelo;
  struct Comando {
    const char* nome;
    std::function<bool(EstadoTravex&, MessageLog&)> executa;  // true: went through
    bool precisaCalculado;  // works on a calculated floor
  };
  const Comando comandos[] = {
      {"Calcula Todas",
       [](EstadoTravex& st, MessageLog& m) { return CalculaTodas(st, janelaPadrao(st), m).erronocalculo == 0; }, false},
      {"Recalcula Todas",
       [](EstadoTravex& st, MessageLog& m) { return RecalculaTodas(st, janelaPadrao(st), m).erronocalculo == 0; }, true},
      {"a single beam's calculation",
       [](EstadoTravex& st, MessageLog& m) {
         if (!carregaViga(st, 2, 0)) return false;
         return RecalculaVigaAtiva(st, janelaPadrao(st), m).calculada;
       },
       true},
      {"Reação Das Vigas", [](EstadoTravex& st, MessageLog& m) { return ReacoesPilares(st, m).feito; }, false},
  };
  struct Regravacao {
    std::initializer_list<A> quais;
    bool mesmoConteudo;
    bool mudou;
  };
  const Regravacao regravacoes[] = {
      {{A::Pontos}, false, true},  {{A::Barras}, false, true},         {{A::Pilares}, false, true},
      {{A::Vigas}, false, true},   {{A::Pontos, A::Barras, A::Pilares, A::Vigas}, false, true},
      {{A::Vigas}, true, true},    {{A::Pontos, A::Barras}, true, false},
  };
  for (const Comando& c : comandos) {
    for (std::size_t k = 0; k < std::size(regravacoes); ++k) {
      const Regravacao& g = regravacoes[k];
      SCOPED_TRACE(std::string(c.nome) + ", regravação " + std::to_string(k));
      test::ObraViga o;
      const fs::path pasta = o.b.dir() / "obras" / "TESTE";
      EstadoTravex st;
      MessageLog msg;
      iniciaTravex(st, msg);
      ASSERT_TRUE(msg.msgs.empty()) << mensagens(msg);
      // Recalcula Todas and the single beam need a calculated floor.
      if (c.precisaCalculado) {
        ASSERT_EQ(CalculaTodas(st, janelaPadrao(st), msg).erronocalculo, 0);
      }
      msg.msgs.clear();
      regravaModelo(g.quais, g.mesmoConteudo);
      const auto novo = arquivos(pasta);

      EXPECT_EQ(!g.mudou, c.executa(st, msg)) << mensagens(msg);
      EXPECT_EQ(g.mudou, falouDoModelo(msg)) << mensagens(msg);
      EXPECT_EQ(g.mudou, st.modeloRegravado);
      if (!g.mudou) continue;
      EXPECT_EQ(msg.msgs.size(), 1u) << mensagens(msg);
      EXPECT_EQ(diferentes(arquivos(pasta), novo), "");

      // Loaded again, the new model is calculated.
      msg.msgs.clear();
      LePonViPi(st, msg);
      EXPECT_FALSE(st.modeloRegravado);
      if (c.precisaCalculado) {
        ASSERT_EQ(CalculaTodas(st, janelaPadrao(st), msg).erronocalculo, 0);
      }
      EXPECT_TRUE(c.executa(st, msg)) << mensagens(msg);
      EXPECT_FALSE(falouDoModelo(msg)) << mensagens(msg);
      EXPECT_FALSE(st.modeloRegravado);
    }
  }
}

// The model written again while a run works: the run's commit checks the
// model again, under the lock a model commit takes, and writes nothing.
TEST(ModeloRegravado, AModelWrittenDuringTheRunStopsItsCommit) {
  test::ObraViga o;
  const fs::path pasta = o.b.dir() / "obras" / "TESTE";
  EstadoTravex st;
  MessageLog msg;
  iniciaTravex(st, msg);
  ASSERT_TRUE(msg.msgs.empty()) << mensagens(msg);
  std::map<std::string, std::string> novo;
  int vigas = 0;
  const ResultadoPiso r = CalculaTodas(st, janelaPadrao(st), msg, [&](int32_t, int32_t, int32_t) {
    if (++vigas != 1) return;
    regravaModelo({ArquivoModelo::Pilares, ArquivoModelo::Vigas});
    novo = arquivos(pasta);
  });
  EXPECT_GT(vigas, 1);
  EXPECT_EQ(r.erronocalculo, 1);
  EXPECT_EQ(r.calculadas, 0);
  EXPECT_TRUE(falouDoModelo(msg)) << mensagens(msg);
  EXPECT_EQ(r.motivo.rfind(kModeloRegravado, 0), 0u) << r.motivo;
  EXPECT_EQ(diferentes(arquivos(pasta), novo), "");
}

}  // namespace
}  // namespace vz::travex
