// The floor's reports and checks on a small fixture floor: the reaction
// report (file and memo, line by line), the calculation report memo, the
// suspension check with its file.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "shared/encoding.h"
#include "shared/model/arquivos.h"
#include "shared/numbers.h"
#include "shared/textio.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/CalculoViga.h"
#include "travex/engine/RelatoriosViga.h"
#include "travex/engine/CarregaPiso.h"
#include "travex/engine/GravacaoCalculo.h"
#include "travex/engine/SuspensaoViga.h"
#include "travex/engine/tests/Fixture.h"

namespace vz::travex {
namespace {

std::vector<std::string> linhas(const std::string& texto) {
  std::vector<std::string> v;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// The sample floor loaded as the start-up leaves it (floor 1 "Cobertura",
// beams 1..4 in use, nodes 1..5).
struct Piso {
  test::ObraViga o;
  EstadoTravex st;
  MessageLog msg;
  Piso() {
    iniciaTravex(st, msg);
    EXPECT_TRUE(msg.msgs.empty()) << msg.msgs[0].texto;
    msg.msgs.clear();
  }
  void no(int32_t i, const std::function<void(TPilarCalculo&)>& muda) {
    TPilarCalculo P;
    ASSERT_TRUE(st.ArquivoPilar.get(i, P));
    muda(P);
    ASSERT_TRUE(st.ArquivoPilar.put(i, P));
  }
  void viga(int32_t r, const std::function<void(TVigaCalculo&)>& muda) {
    TVigaCalculo V;
    ASSERT_TRUE(st.ArquivoViga.get(r, V));
    muda(V);
    ASSERT_TRUE(st.ArquivoViga.put(r, V));
  }
  // Node i inactive on this floor (x 0 in the point file).
  void desativa(int32_t i) {
    auto p = lerPontos(caminhoPontos("TESTE", 1));
    ASSERT_TRUE(p);
    (*p)[std::size_t(i)].x = 0;
    ASSERT_TRUE(gravarPontos(caminhoPontos("TESTE", 1), *p, int32_t(p->size()) - 1));
    // As if the floor had been loaded so: a point file written after the
    // load is a new model, which the reports refuse.
    registraModeloLido(st);
  }
};

TEST(ReacoesPilares, FileAndMemoLineByLine) {
  Piso p;
  // Node 1: a column with one beam; its end moment 10 tf·cm at 30 degrees.
  p.no(1, [](TPilarCalculo& P) {
    P.CargaNoPonto = 1234.4f;
    P.CargaNoPiso = 5678.6f;
    P.QtdVigasNo = 1;
    P.Viga[0] = 1;
    P.ReacaoViga[0] = 2500.5f;
    P.MomentoViga[0] = empacotarMomento(10.0f, 30.0f);
  });
  // Node 2 lists one beam and rests on a beam: in neither section.
  p.no(2, [](TPilarCalculo& P) {
    P.TipoNo = 2;
    P.VigaApoio = 1;
  });
  // Node 3: a column with three beams.
  p.no(3, [](TPilarCalculo& P) {
    P.QtdVigasNo = 3;
    P.Viga[0] = 1, P.Viga[1] = 4, P.Viga[2] = 2;
    P.ReacaoViga[0] = 100.0f, P.ReacaoViga[1] = 200.25f, P.ReacaoViga[2] = 300.0f;
    P.FatorViga[2] = 0.5f;
  });
  // Node 4 is not in use on this floor; node 5: beam 4 rests on beam 2.
  p.desativa(4);
  p.no(5, [](TPilarCalculo& P) {
    P.TipoNo = 2;
    P.VigaApoio = 2;
    P.CargaNoPonto = 50.0f;
    P.QtdVigasNo = 2;
    P.Viga[0] = 2, P.Viga[1] = 4;
    P.ReacaoViga[0] = 0.0f, P.ReacaoViga[1] = 812.75f;
    P.MomentoViga[1] = empacotarMomento(200.0f, 0.0f);
  });
  ASSERT_TRUE(carregaViga(p.st, 2, 0));
  const RelatorioReacoes r = ReacoesPilares(p.st, p.msg);
  for (const auto& m : p.msg.msgs) ADD_FAILURE() << m.texto;
  ASSERT_TRUE(r.feito);
  EXPECT_EQ(p.st.VigaAtiva, 0);
  EXPECT_EQ(r.nosPilar, 2);
  EXPECT_EQ(r.nosViga, 1);
  const std::vector<std::string> arquivo = {
      "Obra : TESTE  Piso : Cobertura",
      "",
      "ponto PILAR status    Carga  Nr     Viga    Reacao   (%)     Momento",
      "                   pto soma  VG                                  ",
      "",
      "  1 P(  1)  1   1234   5679  1 V(  1)  1 ,   2500.50  1.00     10.00030 ",
      "",
      "  3 P(  3)  1      0      0  3 V(  1)  1 ,    100.00  1.00      0.00000 ",
      "                                V(  4)  4 ,    200.25  1.00      0.00000 ",
      "                                V(  2)  2 ,    300.00  0.50      0.00000 ",
      "",
      "ponto     Viga       Carga  Nr  Viga    Reacao   (%)     Momento",
      "         Suporte   pto soma  VG                                  ",
      "",
      "  5    V  2        50      0  2 V  2 ,      0.00  1.00      0.00000 ",
      // The further line of a two-beam node: the moment with two decimals.
      "                                V  4 ,    812.75  1.00    200.00 ",
      "",
  };
  EXPECT_EQ(linhas(p.o.arquivo("ReacoesPilares1.txt")), arquivo);
  EXPECT_EQ(r.arquivo, p.o.arquivo("ReacoesPilares1.txt"));
  // The memo: blank lines of one or two blanks, decimal commas.
  ASSERT_EQ(r.memo.size(), 20u);
  EXPECT_EQ(r.memo[1], " ");
  EXPECT_EQ(r.memo[2], " ");
  EXPECT_EQ(r.memo[5], "  ");
  EXPECT_EQ(r.memo[6], "  1 P(  1)  1   1234   5679  1  V(  1)  1 ,   2500,50  1,00     10,00030 ");
  EXPECT_EQ(r.memo[7], " ");
  EXPECT_EQ(r.memo[11], "  ");  // after a node of three beams
  EXPECT_EQ(r.memo[15], "  5    V  2        50      0  2 V  2 ,      0,00  1,00      0,00000 ");
  EXPECT_EQ(r.memo[16], "                                V  4 ,    812,75  1,00    200,00000 ");
  EXPECT_EQ(r.memo[17], " ");
  // The units are on the screen only.
  EXPECT_EQ(r.memo[18], "Cargas e reações em kgf; (%) fator de repartição.");
  EXPECT_EQ(r.memo[19], "Momento em tf·cm; as três últimas casas, o ângulo em graus (10,00030 = 10 tf·cm a 30 graus).");

  // A second run recreates the file rather than adding to it.
  ASSERT_TRUE(ReacoesPilares(p.st, p.msg).feito);
  EXPECT_EQ(linhas(p.o.arquivo("ReacoesPilares1.txt")).size(), arquivo.size());
}

TEST(ReacoesPilares, AModelCommitCutShortAfterTheLoadIsFinishedBeforeTheNodesAreRead) {
  Piso p;
  auto listaNo1 = [](const RelatorioReacoes& r) {
    for (const auto& l : r.memo)
      if (l.rfind("  1 P(", 0) == 0) return true;
    return false;
  };
  RelatorioReacoes r = ReacoesPilares(p.st, p.msg);
  ASSERT_TRUE(r.feito);
  ASSERT_TRUE(listaNo1(r));
  // The plan editor's model commit, killed past its commit point after the
  // floor was loaded: the new point file (node 1 no longer in use on this
  // floor) is staged, the old one still in place. The report reads the nodes
  // as the load reads them: the commit finished first, node 1 not listed.
  auto pontos = lerPontos(caminhoPontos("TESTE", 1));
  ASSERT_TRUE(pontos);
  (*pontos)[1].x = 0;
  auto bytes = conteudoPontos(*pontos, int32_t(pontos->size()) - 1);
  ASSERT_TRUE(bytes);
  const std::filesystem::path destino = caminhoPontos("TESTE", 1), staged = destino.string() + ".novo77";
  ASSERT_TRUE(writeFileAtomic(staged, *bytes));
  const std::filesystem::path diario = caminhoDiarioModelo("TESTE", 1);
  ASSERT_TRUE(writeFileAtomic(diario, "gravacao do piso\nconfirmada\n1\n" + destino.filename().string() + "\n" +
                                          staged.filename().string() + "\n-\n"));
  // The commit is finished first; the nodes are then a model the floor was
  // not loaded with, so the report is refused until the floor is loaded again.
  const std::string relatorioAntes = p.o.arquivo("ReacoesPilares1.txt");
  r = ReacoesPilares(p.st, p.msg);
  EXPECT_FALSE(r.feito);
  EXPECT_FALSE(std::filesystem::exists(diario));
  EXPECT_EQ(p.o.arquivo("TESTEPT.1"), *bytes);
  ASSERT_EQ(p.msg.msgs.size(), 1u);
  EXPECT_EQ(p.msg.msgs[0].titulo, kTituloModeloRegravado);
  EXPECT_NE(p.msg.msgs[0].texto.find("O relatório de reações não foi gravado."), std::string::npos);
  EXPECT_EQ(p.o.arquivo("ReacoesPilares1.txt"), relatorioAntes);
  p.msg.msgs.clear();
  LePonViPi(p.st, p.msg);
  r = ReacoesPilares(p.st, p.msg);
  for (const auto& m : p.msg.msgs) ADD_FAILURE() << m.texto;
  ASSERT_TRUE(r.feito);
  EXPECT_FALSE(listaNo1(r));
  p.msg.msgs.clear();

  // A journal that cannot be finished: no report from a floor read half.
  ASSERT_TRUE(writeFileAtomic(diario, "gravacao do piso\nconfirmada\n1\n../../fora\nx\n-\n"));
  r = ReacoesPilares(p.st, p.msg);
  EXPECT_FALSE(r.feito);
  ASSERT_EQ(p.msg.msgs.size(), 1u);
  EXPECT_NE(p.msg.msgs[0].texto.find("A última gravação do modelo de cálculo do piso 1 foi interrompida"),
            std::string::npos)
      << p.msg.msgs[0].texto;
  EXPECT_NE(p.msg.msgs[0].texto.find("O relatório de reações não foi gravado."), std::string::npos);
}

TEST(ReacoesPilares, BadCountsAreToldAndAMissingPointFileWritesNothing) {
  Piso p;
  p.no(1, [](TPilarCalculo& P) { P.QtdVigasNo = 7; });
  // A listed record beyond the floor's beams shows beam number 0.
  p.no(3, [](TPilarCalculo& P) { P.Viga[0] = 77; });
  RelatorioReacoes r = ReacoesPilares(p.st, p.msg);
  ASSERT_TRUE(r.feito);
  const auto l = linhas(r.arquivo);
  EXPECT_EQ(l[5], "  1 ponto com 7 vigas: registro fora de 0 a 5, nao listado");
  bool achou = false;
  for (const auto& s : l) achou |= s.rfind("  3 P(  3)  1      0      0  2 V( 77)  0 ,", 0) == 0;
  EXPECT_TRUE(achou) << r.arquivo;

  std::filesystem::remove(caminhoPontos("TESTE", 1));
  std::filesystem::remove(caminhoReacoesPilares("TESTE", 1));
  r = ReacoesPilares(p.st, p.msg);
  EXPECT_FALSE(r.feito);
  ASSERT_EQ(p.msg.msgs.size(), 1u);
  EXPECT_NE(p.msg.msgs[0].texto.find("não foi gravado"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(caminhoReacoesPilares("TESTE", 1)));
}

// ---------------------------------------------------------------------------
TEST(MemoriaViga, BlocksByRecordWithGeometryLoadsAndMarks) {
  Piso p;
  ASSERT_EQ(CalculaTodas(p.st, janelaPadrao(p.st), p.msg).erronocalculo, 0);
  p.msg.msgs.clear();
  // Record 3 not in use; record 2 without its text report; record 1 drawn.
  ASSERT_TRUE(p.st.ArquivoViga.put(3, TVigaCalculo{}));
  std::filesystem::remove(caminhoRelatorioViga("TESTE", 1, 2));
  p.o.escreve("TESTE1D.1", "desenho");
  ASSERT_TRUE(carregaViga(p.st, 4, 0));

  const auto m = MemoriaViga(p.st, 0, p.msg);
  EXPECT_TRUE(p.msg.msgs.empty());
  EXPECT_EQ(p.st.VigaAtiva, 0);
  const std::vector<std::string> cabecalho = {"Vodozero  - Cálculo Estrutural ", "", "Relatório de Verificação de Vigas",
                                              "", "Obra = TESTE", "Piso = Cobertura", "", ""};
  ASSERT_GT(m.size(), cabecalho.size());
  EXPECT_EQ(std::vector<std::string>(m.begin(), m.begin() + 8), cabecalho);
  int blocos = 0, detalhadas = 0, naoDetalhadas = 0;
  for (const auto& l : m) {
    blocos += l.rfind("Viga V(", 0) == 0;
    detalhadas += l == "      ***>>> Viga Detalhada <<<***";
    naoDetalhadas += l == "      ***>>> Viga Não Detalhada <<<***";
  }
  EXPECT_EQ(blocos, 2);  // records 1 and 4; record 2 is not calculated, record 3 not in use
  EXPECT_EQ(detalhadas, 1);
  EXPECT_EQ(naoDetalhadas, 1);
  EXPECT_NE(std::find(m.begin(), m.end(), "       ****** Viga V2 não Calculada ******"), m.end());

  // Record 1 alone: two spans, no cantilever, 3 m each.
  const auto u = MemoriaViga(p.st, 1, p.msg);
  TVigaCalculo V;
  ASSERT_TRUE(p.st.ArquivoViga.get(1, V));
  ASSERT_EQ(V.NumeroDeVaos, 2);
  std::vector<std::string> esperadas = {
      "",
      "Viga V(1)1  2 Vãos Momento Esq. 0,00 Dir 0,00 kgf·m",  // no cantilever: no moment
      "            Geometria da viga   ",
      cformat("            bw=%.0f cm  h=%.0f cm  bf=0 cm  hf=0 cm   Vão 3,000 m  NuCargas %d  ", double(V.bwVao[1]),
              double(V.hVao[1]), V.NumeroDeCargas[1]),
      // By hand, q = 1000 kgf/m on 3 + 3 m: inner moment -qL²/8 = -112,5 tf·cm,
      // stored -113; span 1's ends 1500 -+ 1130/3 kgf; its largest moment
      // 1123,3²/2000 = 630,9 kgf·m, stored 63 tf·cm. Its semi-fixed outer end:
      // -qL²/12 = -750 kgf·m times the beam's share 2rc/(rb + 2rc) = 0,2153
      // (column 14 x 20 over 1,40 m: rc = 3 x 0,14 x 0,2³/12/1,4 = 2,0e-4;
      // beam 14 x 50 over 3 m: rb = 1,458e-3), /10: -16,14 tf·cm.
      "       RE=1,12 tf  RD=1,88 tf   MV=63,00 tf·cm   MA=-16,14 tf·cm",
  };
  ASSERT_GE(u.size(), 8 + esperadas.size());
  EXPECT_EQ(std::vector<std::string>(u.begin() + 8, u.begin() + 8 + long(esperadas.size())), esperadas);
  int geometria = 0, nulos = 0, cargas = 0;
  for (const auto& l : u) {
    geometria += l.rfind("            bw=", 0) == 0;
    nulos += l.rfind("          Mnulesq=", 0) == 0;
    cargas += l.rfind("              PP=", 0) == 0;
    EXPECT_EQ(l.find("RE=") != std::string::npos, l.find(" tf  RD=") != std::string::npos) << l;
  }
  EXPECT_EQ(geometria, 2);
  EXPECT_EQ(nulos, 2);
  EXPECT_EQ(cargas, V.NumeroDeCargas[1] + V.NumeroDeCargas[2]);
  EXPECT_EQ(u.back(), "");

  // A record beyond the floor reports the heading only.
  EXPECT_EQ(MemoriaViga(p.st, 9, p.msg).size(), 8u);
}

// ---------------------------------------------------------------------------
// Beam 4 rests on beam 2 at node 5.
struct PisoSuspensao : Piso {
  void secao(int32_t r, float bw, float h, float hBalanco = 0.0f) {
    viga(r, [&](TVigaCalculo& V) {
      V.NumeroDeVaos = 1;
      V.bwVao[1] = bw;
      V.hVao[1] = h;
      V.bwVao[2] = hBalanco > 0.0f ? bw : 0.0f;
      V.hVao[2] = hBalanco;
    });
  }
  void apoio(int32_t suporte, std::vector<int32_t> listadas) {
    no(5, [&](TPilarCalculo& P) {
      P.TipoNoCalculado = 2;
      P.VigaApoio = suporte;
      P.QtdVigasNo = int32_t(listadas.size());
      for (std::size_t k = 0; k < listadas.size(); ++k) P.Viga[k] = listadas[k];
    });
  }
};

TEST(Suspensao, WiderOrDeeperBeamsOnABeamAreWarned) {
  struct Caso {
    float bwApoio, hApoio, bwViga, hViga, hBalanco;
    bool aviso;
  };
  const Caso casos[] = {
      {15, 60, 20, 50, 0, true},   // wider
      {20, 50, 15, 60, 0, true},   // deeper
      {20, 50, 15, 40, 0, false},  // smaller both ways
      {20, 50, 15, 40, 70, false}, // only the cantilever is deeper
  };
  for (const Caso& c : casos) {
    PisoSuspensao p;
    p.secao(2, c.bwApoio, c.hApoio);
    p.secao(4, c.bwViga, c.hViga, c.hBalanco);
    p.apoio(2, {2, 4});
    const ResultadoSuspensao r = VerificaSuspensao(p.st, p.msg);
    EXPECT_TRUE(r.feito);
    const std::string texto = "Adicionar armadura  suspensão entre as vigas V2 e V4";
    if (c.aviso) {
      EXPECT_EQ(r.avisos, std::vector<std::string>{texto});
      ASSERT_EQ(p.msg.msgs.size(), 1u);
      EXPECT_EQ(p.msg.msgs[0].titulo, "Critica do Calculo de Vigas");
      EXPECT_EQ(p.o.arquivo("suspviga.1"), utf8ToCp1252(texto) + "\n");
    } else {
      EXPECT_TRUE(r.avisos.empty());
      EXPECT_TRUE(p.msg.msgs.empty());
      EXPECT_EQ(p.o.arquivo("suspviga.1"), "");
    }
  }
}

TEST(Suspensao, WrongSupportAndFloorGuards) {
  {
    PisoSuspensao p;
    p.secao(2, 15, 60);
    p.secao(4, 20, 50);
    p.apoio(3, {2, 4});  // supporting beam not listed at the node
    p.o.escreve("suspviga.1", "aviso antigo\n");
    const ResultadoSuspensao r = VerificaSuspensao(p.st, p.msg);
    EXPECT_TRUE(r.avisos.empty());
    ASSERT_EQ(p.msg.msgs.size(), 1u);
    EXPECT_EQ(p.msg.msgs[0].titulo, "Critica da Armadura de suspensão");
    EXPECT_EQ(p.msg.msgs[0].texto, "Viga Suporte (3) do Ponto (5) errada");
    EXPECT_EQ(p.o.arquivo("suspviga.1"), "");
  }
  struct Guarda {
    const char* texto;
    std::function<void(EstadoTravex&)> prepara;
  };
  const Guarda guardas[] = {
      {"Este Piso não contem Vigas.", [](EstadoTravex& s) { s.primeiravalida = 0; }},
      {"Arquivos deste piso não foram criados.", [](EstadoTravex& s) { s.NumeroDePontos = 0; }},
      {"Nesse Piso não devem ter Vigas e ou Lajes.", [](EstadoTravex& s) { s.PisoAtivo = 3; }},
  };
  for (const Guarda& g : guardas) {
    PisoSuspensao p;
    p.secao(2, 15, 60);
    p.secao(4, 20, 50);
    p.apoio(2, {2, 4});
    g.prepara(p.st);
    const ResultadoSuspensao r = VerificaSuspensao(p.st, p.msg);
    EXPECT_FALSE(r.feito);
    ASSERT_EQ(p.msg.msgs.size(), 1u) << g.texto;
    EXPECT_EQ(p.msg.msgs[0].texto, g.texto);
  }
}

}  // namespace
}  // namespace vz::travex
