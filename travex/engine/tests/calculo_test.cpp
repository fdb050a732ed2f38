// One beam's calculation bound to the record and the floor's files: span model
// from the bars, loads of nodes from the node/column records of this floor and
// the floors above, reactions and packed end moments, the result files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/CalculoViga.h"
#include "travex/engine/CarregaPiso.h"
#include "travex/engine/tests/Fixture.h"

namespace vz::travex {
namespace {

std::vector<std::string> linhas(const std::string& texto) {
  std::vector<std::string> v;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// A beam along nodes given by (x mm, y mm, kind); one bar between consecutive
// nodes, numbered 1.., with its length from the coordinates.
struct VigaTeste {
  EstadoTravex st;
  TVigaCalculo V;
  MessageLog msg;
  TabelaQQAdic Q{};
  std::vector<float> cargas = std::vector<float>(100, 0.0f);  // load of each node number

  explicit VigaTeste(const std::vector<std::array<int32_t, 3>>& nos, float q = 500.0f) {
    st.NumeroDePontos = int32_t(nos.size());
    for (std::size_t i = 0; i < nos.size(); ++i) {
      st.Pontos[i + 1].x = nos[i][0];
      st.Pontos[i + 1].y = nos[i][1];
      V.No[i] = int32_t(i + 1);
      V.TipoNo[i] = nos[i][2];
    }
    V.NumeroDeBarras = int32_t(nos.size()) - 1;
    st.NumeroDeBarras = V.NumeroDeBarras;
    for (int b = 0; b < V.NumeroDeBarras; ++b) {
      st.Barras[std::size_t(b + 1)].PontoInicial = b + 1;
      st.Barras[std::size_t(b + 1)].PontoFinal = b + 2;
      V.Barra[b] = b + 1;
      V.bwBarra[b] = 15.0f;
      V.hBarra[b] = 40.0f;
      const double dx = nos[std::size_t(b + 1)][0] - nos[std::size_t(b)][0];
      const double dy = nos[std::size_t(b + 1)][1] - nos[std::size_t(b)][1];
      V.ComprimentoBarra[b] = float(std::hypot(dx, dy) / 1000.0);
      V.CargaBarra[b] = q;
    }
  }
  bool monta(int comando = kCalculaTodas) {
    const FonteCargaNo f = [this](int32_t no) {
      CargaNoPonto c;
      c.carga = cargas[std::size_t(no)];
      c.TorcaoNoPonto = 0.1f * float(no);
      c.NumeroPilarNovo = no == 2 ? 12 : 0;
      return c;
    };
    return MontaModeloViga(st, 9, V, Q, f, comando, msg);
  }
};

TEST(ModeloViga, OneBarSeveralBarsAndPointLoads) {
  {
    VigaTeste t({{0, 0, 1}, {4000, 0, 1}});
    ASSERT_TRUE(t.monta());
    EXPECT_EQ(t.V.NumeroDeVaos, 1);
    EXPECT_EQ(t.V.NumeroDeCargas[1], 1);
    EXPECT_FLOAT_EQ(t.V.ComprimentoVao[1], 4.0f);
    EXPECT_FLOAT_EQ(t.V.CargaDistribuida[1][1], 500.0f);
    EXPECT_FLOAT_EQ(t.V.CargaConcentrada[1][1], 0.0f);
    EXPECT_FLOAT_EQ(t.V.bwVao[1], 15.0f);
    EXPECT_FLOAT_EQ(t.V.bwVao[0], 0.0f);
    EXPECT_FLOAT_EQ(t.V.bwVao[2], 0.0f);
    EXPECT_TRUE(t.msg.msgs.empty());
  }
  {  // a beam resting at node 2 in the middle of span 1
    VigaTeste t({{0, 0, 1}, {2000, 0, 2}, {4000, 0, 1}, {7000, 0, 1}});
    t.cargas[2] = 1500.0f;
    t.V.hBarra[1] = 50.0f;
    ASSERT_TRUE(t.monta());
    EXPECT_EQ(t.V.NumeroDeVaos, 2);
    EXPECT_EQ(t.V.NumeroDeCargas[1], 2);
    EXPECT_FLOAT_EQ(t.V.CargaConcentrada[1][1], 1500.0f);
    EXPECT_FLOAT_EQ(t.V.TorcaoNo[1][1], 0.2f);
    EXPECT_EQ(t.V.PilarNascendo[1][1], 12);
    EXPECT_FLOAT_EQ(t.V.CargaConcentrada[1][2], 0.0f);
    EXPECT_FLOAT_EQ(t.V.ComprimentoVao[1], 4.0f);
    EXPECT_FLOAT_EQ(t.V.hVao[1], 50.0f);  // the larger of the bars
    EXPECT_FLOAT_EQ(t.V.ComprimentoVao[2], 3.0f);
    EXPECT_EQ(t.V.NumeroDeCargas[2], 1);
  }
}

TEST(ModeloViga, LeftCantileverWithAndWithoutFreeEndLoad) {
  for (float P : {0.0f, 700.0f}) {
    VigaTeste t({{0, 0, 2}, {1000, 0, 1}, {5000, 0, 1}});
    t.cargas[1] = P;
    ASSERT_TRUE(t.monta());
    EXPECT_FLOAT_EQ(t.V.ComprimentoVao[0], 1.0f);
    EXPECT_FLOAT_EQ(t.V.bwVao[0], 15.0f);
    if (P > 0.0f) {
      ASSERT_EQ(t.V.NumeroDeCargas[0], 2);
      EXPECT_FLOAT_EQ(t.V.CargaConcentrada[0][1], 700.0f);
      EXPECT_FLOAT_EQ(t.V.ComprimentoTrecho[0][1], 0.0f);
      EXPECT_FLOAT_EQ(t.V.ComprimentoTrecho[0][2], 1.0f);
    } else {
      ASSERT_EQ(t.V.NumeroDeCargas[0], 1);
      EXPECT_FLOAT_EQ(t.V.ComprimentoTrecho[0][1], 1.0f);
      EXPECT_FLOAT_EQ(t.V.CargaConcentrada[0][1], 0.0f);
    }
  }
}

TEST(ModeloViga, OneSupportBecomesAStubWithTheRightCantilever) {
  VigaTeste t({{0, 0, 1}, {1500, 0, 2}});
  t.V.TorcaoLiberada = 1;
  t.cargas[2] = 300.0f;
  ASSERT_TRUE(t.monta());
  ASSERT_EQ(t.msg.msgs.size(), 1u);
  EXPECT_EQ(t.msg.msgs[0].texto, "Viga 9 com um só vão e engastada, Verifique se OK.");
  EXPECT_EQ(t.V.NumeroDeVaos, 1);
  EXPECT_EQ(t.V.TorcaoLiberada, 0);
  EXPECT_FLOAT_EQ(t.V.ComprimentoVao[1], 0.07f);
  EXPECT_FLOAT_EQ(t.V.CargaDistribuida[1][1], 800.0f);
  EXPECT_FLOAT_EQ(t.V.bwVao[1], 15.0f);
  EXPECT_FLOAT_EQ(t.V.ComprimentoVao[2], 1.5f);
  EXPECT_FLOAT_EQ(t.V.CargaConcentrada[2][1], 300.0f);
}

TEST(ModeloViga, ArcBeamDistancesAndSlabLoadSplit) {
  VigaTeste t({{0, 0, 1}, {2000, 500, 2}, {4000, 0, 1}}, 0.0f);
  t.V.CargaLaje1[0] = 1500.25f;
  ASSERT_TRUE(t.monta());
  EXPECT_FLOAT_EQ(t.V.DistanciaNo[1][1], 0.5f);
  EXPECT_FLOAT_EQ(t.V.DistanciaMeioTrecho[1][1], 0.25f);
  EXPECT_FLOAT_EQ(t.V.DistanciaNo[1][2], 0.0f);
  EXPECT_FLOAT_EQ(t.V.DistanciaMeioTrecho[1][2], 0.25f);
  EXPECT_FLOAT_EQ(t.V.CargaDistribuida[1][1], 1500.0f);
  EXPECT_FLOAT_EQ(t.Q[1][1], 375.0625f);
  EXPECT_FLOAT_EQ(t.Q[1][2], 0.0f);
}

TEST(ModeloViga, UserSectionsReplaceTheBuiltOnesOnRecalculation) {
  VigaTeste t({{0, 0, 1}, {4000, 0, 1}});
  t.V.hUsuario[1] = 60.0f;
  ASSERT_TRUE(t.monta(kRecalculaTodas));
  EXPECT_FLOAT_EQ(t.V.hVao[1], 60.0f);
  EXPECT_FLOAT_EQ(t.V.bwVao[1], 15.0f);  // user bw 0 keeps the bars' value
}

TEST(ModeloViga, BadBeamsAreRefusedAndKeepTheirRecord) {
  struct Caso {
    const char* nome;
    int apoios, meio;  // supports, then nodes without support after the first
    std::function<void(VigaTeste&)> estraga;
    const char* texto;
  };
  auto nos = [](int apoios, int meio) {
    std::vector<std::array<int32_t, 3>> v;
    for (int i = 0; i < apoios + meio; ++i) v.push_back({1000 * i, 0, (i == 0 || i >= meio + 1) ? 1 : 2});
    return v;
  };
  const Caso casos[] = {
      {"11 vãos", 12, 0, [](VigaTeste&) {}, "11 vãos entre apoios"},
      {"11 trechos", 2, 10, [](VigaTeste&) {}, "mais de 10 trechos de carga no vão 1"},
      {"barra nula", 3, 0, [](VigaTeste& t) { t.V.ComprimentoBarra[1] = 0.0f; }, "a barra 2 tem comprimento nulo"},
      {"nó fora", 3, 0, [](VigaTeste& t) { t.V.No[2] = 1500; }, "fora da tabela de pontos"},
      {"sem apoio", 3, 0, [](VigaTeste& t) { t.V.TipoNo[0] = t.V.TipoNo[1] = t.V.TipoNo[2] = 2; },
       "Viga 9 com um só apoio."},
  };
  for (const Caso& c : casos) {
    VigaTeste t(nos(c.apoios, c.meio));
    c.estraga(t);
    const TVigaCalculo antes = t.V;
    EXPECT_FALSE(t.monta()) << c.nome;
    EXPECT_EQ(std::memcmp(&antes, &t.V, sizeof antes), 0) << c.nome;
    ASSERT_EQ(t.msg.msgs.size(), 1u) << c.nome;
    EXPECT_NE(t.msg.msgs[0].texto.find("Viga 9"), std::string::npos) << c.nome;
    EXPECT_NE(t.msg.msgs[0].texto.find(c.texto), std::string::npos) << c.nome << ": " << t.msg.msgs[0].texto;
  }
}

// ---------------------------------------------------------------------------
TEST(CargaVariavel, FileOf143LinesReadBack) {
  vz::test::TempBase b;
  TabelaQQAdic q{};
  q[1][1] = 375.0625f;
  q[12][10] = 2.5f;
  const auto arq = caminhoCargaVariavel("TESTE", 1, 4);
  std::filesystem::create_directories(arq.parent_path());
  ASSERT_TRUE(gravarCargaVariavel(arq, q));
  EXPECT_EQ(arq.filename(), "TESTEadi1.4");
  std::ifstream in(arq, std::ios::binary);
  const auto l = linhas(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_EQ(l.size(), 143u);
  EXPECT_EQ(l[0], "0.000000");
  EXPECT_EQ(l[12], "375.062500");  // entry [1][1] on line 13
  EXPECT_EQ(l[142], "2.500000");
  TabelaQQAdic lido{};
  ASSERT_TRUE(lerCargaVariavel(arq, lido));
  EXPECT_EQ(lido, q);
  std::ofstream(arq) << "1.0\n2.0\n";
  EXPECT_FALSE(lerCargaVariavel(arq, lido));
  EXPECT_EQ(lido, TabelaQQAdic{});
  EXPECT_TRUE(lerCargaVariavel(caminhoCargaVariavel("TESTE", 1, 5), lido).arquivoAusente());
}

// ---------------------------------------------------------------------------
// Three floors of one building: floor 3 is active; column 7 starts at node 4
// on the beam and continues on floors 2 and 1.
struct Predio {
  vz::test::TempBase b;
  EstadoTravex st;
  MessageLog msg;
  static TPilarCalculo no(int tipo, float carga, std::vector<std::pair<int, float>> vigas) {
    TPilarCalculo p;
    p.TipoNoCalculado = tipo;
    p.CargaNoPonto = carga;
    p.VigaApoio = 999;
    p.QtdVigasNo = int32_t(vigas.size());
    for (std::size_t i = 0; i < vigas.size(); ++i) {
      p.Viga[i] = vigas[i].first;
      p.ReacaoViga[i] = vigas[i].second;
      p.FatorViga[i] = 1.0f;
    }
    return p;
  }
  void piso(int n, const std::vector<TPilarCalculo>& pil, const std::vector<int32_t>& colunas) {
    std::vector<TPilarCalculo> t(pil.size() + 1);
    std::copy(pil.begin(), pil.end(), t.begin() + 1);
    std::vector<TPontoCalculo> p(colunas.size() + 1);
    for (std::size_t i = 0; i < colunas.size(); ++i) p[i + 1] = {int32_t(1000 * (i + 1)), 0, colunas[i], 1, 0, 1};
    std::filesystem::create_directories(caminhoPilares("TESTE", n).parent_path());
    ASSERT_TRUE(gravarPilares(caminhoPilares("TESTE", n), t, int32_t(pil.size())));
    ASSERT_TRUE(gravarPontos(caminhoPontos("TESTE", n), p, int32_t(colunas.size())));
  }
  Predio() {
    st.ObraEmUso = "TESTE";
    st.PisoAtivo = 3;
    st.Cabecalho.NumeroDePisos = 4;
    st.Cabecalho.QtdRepete[1] = 2;
    st.Cabecalho.QtdRepete[2] = 1;
    const TPilarCalculo vazio = no(2, 0.0f, {});
    // Floor 1: column 7 at node 4 with a load of 35 kgf entered on its node.
    piso(1, {vazio, vazio, vazio, no(1, 35.0f, {{1, 100.0f}, {2, 200.0f}}), vazio}, {0, 0, 0, 7, 0});
    // Floor 2: column 7 at node 4 (continuing) and node 2 with the same
    // column but not continuing (adds 200 only).
    piso(2, {vazio, no(0, 0.0f, {{3, 999.0f}}), vazio, no(1, 0.0f, {{1, 300.0f}, {2, 500.0f}}), vazio},
         {0, 7, 0, 7, 0});
    piso(3,
         {no(2, 0.0f, {{9, 10.0f}}), no(2, 80.0f, {{9, 0.0f}, {5, 40.0f}}), no(3, 60.0f, {{9, 0.0f}, {5, 40.0f}}),
          no(0, 1000.0f, {{9, 123.0f}, {5, 400.0f}}), no(0, 50.0f, {{5, 25.0f}})},
         {0, 0, 0, 7, 0});
    auto P = lerPontos(caminhoPontos("TESTE", 3));
    for (std::size_t i = 0; i < P->size(); ++i) st.Pontos[i] = (*P)[i];
    st.NumeroDePontos = 5;
    EXPECT_TRUE(st.ArquivoPilar.open(caminhoPilares("TESTE", 3), sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite));
    st.NR_PILAR = st.ArquivoPilar.count();
  }
};

TEST(Cargap, ColumnStartingOnTheBeamCarriesTheFloorsAbove) {
  Predio p;
  const std::vector<TPontoCalculo> antes(p.st.Pontos.begin(), p.st.Pontos.begin() + 6);
  const CargaNoPonto c = cargap(p.st, 9, 4, p.msg);
  // 1000 + 400 (other beam) + floor 2: 200 + 200 (node 2, not continuing) + 800
  // x 1 + floor 1: 200 + (300 + the 35 entered on the node) x 2.
  EXPECT_FLOAT_EQ(c.carga, 1000.0f + 400.0f + 200.0f + 200.0f + 800.0f + 200.0f + 670.0f);
  EXPECT_EQ(c.NumeroPilarNovo, 7);
  EXPECT_EQ(c.NumeroPisoPilarNovo, 0);
  EXPECT_TRUE(p.msg.msgs.empty());
  // The active floor's node table is left as it was.
  EXPECT_EQ(std::memcmp(antes.data(), p.st.Pontos.data(), sizeof(TPontoCalculo) * 6), 0);
}

TEST(Cargap, AModelCommitCutShortAfterTheLoadIsFinishedBeforeTheFloorsAboveAreRead) {
  // After the floor was loaded, the plan editor's model commit of floor 2
  // was killed past its commit point: its new node/column records (node 4's
  // reactions 300 + 1000 instead of 300 + 500) are staged, the journal says
  // "confirmada", the file in place is still the old one. The floors above
  // are read as the load reads its own: the commit is finished first and
  // the new records are the ones carried.
  Predio p;
  auto novo = lerPilares(caminhoPilares("TESTE", 2));
  ASSERT_TRUE(novo);
  (*novo)[4].ReacaoViga[1] = 1000.0f;
  auto bytes = conteudoPilares(*novo, int32_t(novo->size()) - 1);
  ASSERT_TRUE(bytes);
  const std::filesystem::path destino = caminhoPilares("TESTE", 2), staged = destino.string() + ".novo77";
  ASSERT_TRUE(writeFileAtomic(staged, *bytes));
  const std::filesystem::path diario = caminhoDiarioModelo("TESTE", 2);
  ASSERT_TRUE(writeFileAtomic(diario, "gravacao do piso\nconfirmada\n1\n" + destino.filename().string() + "\n" +
                                          staged.filename().string() + "\n-\n"));
  const CargaNoPonto c = cargap(p.st, 9, 4, p.msg);
  EXPECT_TRUE(c.erro.empty()) << c.erro;
  // As above, floor 2's node 4 now 300 + 1000.
  EXPECT_FLOAT_EQ(c.carga, 1000.0f + 400.0f + 200.0f + 200.0f + 1300.0f + 200.0f + 670.0f);
  EXPECT_FALSE(std::filesystem::exists(diario));
  EXPECT_FALSE(std::filesystem::exists(staged));

  // A journal that cannot be finished: the beam is refused with the reason,
  // not calculated with a floor read half.
  ASSERT_TRUE(writeFileAtomic(diario, "gravacao do piso\nconfirmada\n1\n../../fora\nx\n-\n"));
  const CargaNoPonto r = cargap(p.st, 9, 4, p.msg);
  EXPECT_NE(r.erro.find("Viga 9: A última gravação do modelo de cálculo do piso 2 foi interrompida"), std::string::npos)
      << r.erro;
  EXPECT_NE(r.erro.find("danificado"), std::string::npos) << r.erro;
}

TEST(Cargap, NodeTypesShareFactorAndMissingFloor) {
  Predio p;
  // Type 0 without a column: nothing from the floors above.
  EXPECT_FLOAT_EQ(cargap(p.st, 9, 5, p.msg).carga, 75.0f);
  // Type 2: other beams' reactions and the torsion of the resting beam.
  TPilarCalculo r2;
  ASSERT_TRUE(p.st.ArquivoPilar.get(2, r2));
  r2.MomentoBw = 0.8f;
  r2.MomentoH = 1.2f;
  ASSERT_TRUE(p.st.ArquivoPilar.put(2, r2));
  CargaNoPonto c = cargap(p.st, 9, 2, p.msg);
  EXPECT_FLOAT_EQ(c.carga, 120.0f);
  EXPECT_FLOAT_EQ(c.TorcaoNoPonto, 1.2f);
  // Type 3: its own point load only.
  EXPECT_FLOAT_EQ(cargap(p.st, 9, 3, p.msg).carga, 60.0f);
  // Share factor 0.5 without a supporting beam halves the load; with one it does not count.
  r2.FatorViga[0] = 0.5f;
  ASSERT_TRUE(p.st.ArquivoPilar.put(2, r2));
  EXPECT_FLOAT_EQ(cargap(p.st, 9, 2, p.msg).carga, 60.0f);
  r2.VigaApoio = 5;
  ASSERT_TRUE(p.st.ArquivoPilar.put(2, r2));
  EXPECT_FLOAT_EQ(cargap(p.st, 9, 2, p.msg).carga, 120.0f);
  // A node outside the table.
  EXPECT_FALSE(cargap(p.st, 9, 6, p.msg).erro.empty());
  EXPECT_TRUE(p.msg.msgs.empty());
  // Floor 2's node/column file missing: told, floor 1 still counts.
  std::filesystem::remove(caminhoPilares("TESTE", 2));
  EXPECT_FLOAT_EQ(cargap(p.st, 9, 4, p.msg).carga, 1400.0f + 200.0f + 670.0f);
  ASSERT_EQ(p.msg.msgs.size(), 1u);
  EXPECT_EQ(p.msg.msgs[0].titulo, "Critica Calculo de Vigas");
  EXPECT_NE(p.msg.msgs[0].texto.find("Arquivo de Pilares"), std::string::npos);
}

// ---------------------------------------------------------------------------
TEST(Reacao, PackingOfSupportsAndEndMoments) {
  EXPECT_FLOAT_EQ(empacotarApoio(20.0, -7.5), -200.0075f);
  const auto a = desempacotarApoio(-200.0075f);
  EXPECT_DOUBLE_EQ(a.largura, 20.0);
  EXPECT_NEAR(a.posicao, -7.5, 0.01);
  EXPECT_FLOAT_EQ(empacotarMomento(10.0f, 30.0f), 1000.03f);
  const auto m = desempacotarMomento(1000.03f);
  EXPECT_FLOAT_EQ(m.M, 10.0f);
  EXPECT_NEAR(m.alfa, 30.0f, 0.05f);
  // Large moments lose the angle's decimals: 200 tf·cm keeps it to about 2 degrees.
  EXPECT_NEAR(desempacotarMomento(empacotarMomento(200.0f, 45.0f)).alfa, 45.0f, 2.0f);
}

struct NosReacao {
  vz::test::TempBase b;
  EstadoTravex st;
  MessageLog msg;
  TVigaCalculo V;
  NosReacao() {
    // Nodes 1..3; beam 9 of two 3 m spans on bars 1 (at 30 degrees) and 2.
    const int32_t xy[4][2] = {{0, 0}, {0, 0}, {866, 500}, {3866, 500}};
    st.NumeroDePontos = 3;
    for (int i = 1; i <= 3; ++i) st.Pontos[std::size_t(i)] = {xy[i][0], xy[i][1], i, 1, 0, 1};
    st.NumeroDeBarras = 2;
    st.Barras[1].PontoInicial = 1, st.Barras[1].PontoFinal = 2;
    st.Barras[2].PontoInicial = 2, st.Barras[2].PontoFinal = 3;
    std::vector<TPilarCalculo> t(4);
    for (int i = 1; i <= 3; ++i) {
      t[std::size_t(i)].TipoNoCalculado = 1;
      t[std::size_t(i)].QtdVigasNo = 2;
      t[std::size_t(i)].Viga[0] = 4;
      t[std::size_t(i)].Viga[1] = 9;
      t[std::size_t(i)].MomentoViga[0] = empacotarMomento(0.04f, 0.0f);
      t[std::size_t(i)].Detalhado = 1;
    }
    t[3].Viga[1] = 5;  // beam 9 not listed at node 3
    const auto arq = b.dir() / "pi.bin";
    EXPECT_TRUE(gravarPilares(arq, t, 3));
    EXPECT_TRUE(st.ArquivoPilar.open(arq, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite));
    st.NR_PILAR = 3;
    V.NumeroDeVaos = 2;
    V.NumeroDeBarras = 2;
    V.Barra[0] = 1, V.Barra[1] = 2;
    V.ComprimentoVao[1] = V.ComprimentoVao[2] = 3.0f;
    V.CortanteEsq[1] = 2.0f, V.CortanteDir[1] = 3.2f, V.CortanteEsq[2] = 2.8f, V.CortanteDir[2] = 1.9f;
  }
  TPilarCalculo registro(int n) {
    TPilarCalculo p;
    EXPECT_TRUE(st.ArquivoPilar.get(n, p));
    return p;
  }
};

TEST(Reacao, InnerSupportSumsBothSidesAndShortSpansDoNotCount) {
  NosReacao t;
  ASSERT_TRUE(GravaReacao(t.st, 2, 2, 9, t.V, {}, 0, t.msg));
  TPilarCalculo p = t.registro(2);
  EXPECT_FLOAT_EQ(p.ReacaoViga[1], 6000.0f);
  EXPECT_FLOAT_EQ(p.ReacaoViga[0], 0.0f);
  EXPECT_EQ(p.Detalhado, 0);
  EXPECT_FLOAT_EQ(p.MomentoBw, 0.0f);  // only cleaned without semi-fixed ends
  t.V.ComprimentoVao[1] = 0.05f;
  ASSERT_TRUE(GravaReacao(t.st, 2, 2, 9, t.V, {}, 0, t.msg));
  EXPECT_FLOAT_EQ(t.registro(2).ReacaoViga[1], 2800.0f);
  EXPECT_TRUE(t.msg.msgs.empty());
  // Not listed at its node: told, nothing stored.
  ASSERT_TRUE(GravaReacao(t.st, 3, 3, 9, t.V, {}, 0, t.msg));
  ASSERT_EQ(t.msg.msgs.size(), 1u);
  EXPECT_NE(t.msg.msgs[0].texto.find("Viga 9 não consta do ponto 3"), std::string::npos);
  EXPECT_NE(t.msg.msgs[0].texto.find("1900 kgf"), std::string::npos);
  for (float r : t.registro(3).ReacaoViga) EXPECT_FLOAT_EQ(r, 0.0f);
  // No record for the node.
  EXPECT_FALSE(GravaReacao(t.st, 1, 7, 9, t.V, {}, 0, t.msg));
}

TEST(Reacao, SemiFixedEndMomentWithTheBeamsDirection) {
  NosReacao t;
  ExtremosEngaste e;
  e.WengEsq = 10.0f, e.fvige = 10.0f, e.fpie = 10.0f;  // M = |10 / 1 x 1| = 10 tf·cm
  ASSERT_TRUE(GravaReacao(t.st, 1, 1, 9, t.V, e, 1, t.msg));
  const TPilarCalculo p = t.registro(1);
  EXPECT_FLOAT_EQ(p.ReacaoViga[1], 2000.0f);
  const auto m = desempacotarMomento(p.MomentoViga[1]);
  EXPECT_FLOAT_EQ(m.M, 10.0f);
  EXPECT_NEAR(m.alfa, 30.0f, 0.05f);
  EXPECT_NEAR(p.MomentoBw, 8.66f, 0.01f);
  EXPECT_NEAR(p.MomentoH, 5.0f, 0.01f);
  // An inner support leaves the moment entry as it was; a zero factor gives 0.
  ASSERT_TRUE(GravaReacao(t.st, 2, 2, 9, t.V, e, 1, t.msg));
  EXPECT_FLOAT_EQ(t.registro(2).MomentoViga[1], 0.0f);
  EXPECT_FLOAT_EQ(t.registro(2).MomentoBw, 0.0f);  // 0.04 tf·cm cleaned
  // At a beam-on-beam node a beam whose torsion is not designed passes no moment.
  TPilarCalculo p1 = t.registro(1);
  p1.TipoNoCalculado = 2;
  ASSERT_TRUE(t.st.ArquivoPilar.put(1, p1));
  t.V.TorcaoLiberada = 1;
  ASSERT_TRUE(GravaReacao(t.st, 1, 1, 9, t.V, e, 1, t.msg));
  EXPECT_FLOAT_EQ(t.registro(1).MomentoViga[1], 0.0f);
  EXPECT_FLOAT_EQ(t.registro(1).MomentoBw, 0.0f);
}

TEST(Reacao, CalculatedBeamsFileKeepsOtherBeamsAndRefusesBeyond999) {
  vz::test::TempBase b;
  const auto arq = b.dir() / "TESTE1.vdt";
  ASSERT_TRUE(marcarVigaCalculada(arq, 3));
  ASSERT_TRUE(marcarVigaCalculada(arq, 999));
  const std::string s = b.read("TESTE1.vdt");
  ASSERT_EQ(s.size(), 999u);
  EXPECT_EQ(s[2], 'C');
  EXPECT_EQ(s[998], 'C');
  EXPECT_EQ(std::count(s.begin(), s.end(), 'N'), 997);
  const auto r = marcarVigaCalculada(arq, 1000);
  EXPECT_FALSE(r);
  EXPECT_NE(r.erro().find("Viga 1000"), std::string::npos);
  EXPECT_EQ(b.read("TESTE1.vdt"), s);
}

// ---------------------------------------------------------------------------
// The sample floor: beam 1 of two 3 m spans over columns P1, P2, P3.
struct PisoCalculado {
  test::ObraViga o;
  EstadoTravex st;
  MessageLog msg;
  PisoCalculado() {
    iniciaTravex(st, msg);
    EXPECT_TRUE(msg.msgs.empty()) << msg.msgs[0].texto;
  }
};

TEST(CalculoViga, SampleBeamFilesReactionsAndRecord) {
  PisoCalculado p;
  // The user's support position and camber survive the calculation.
  TVigaCalculo v1;
  ASSERT_TRUE(p.st.ArquivoViga.get(1, v1));
  v1.Apoio[1] = empacotarApoio(12.0, -7.5);
  v1.Contraflecha[1] = 1.5f;
  ASSERT_TRUE(p.st.ArquivoViga.put(1, v1));

  CalculoVigaResultado saida;
  ASSERT_TRUE(CalculaVigaDoPiso(p.st, 1, kCalculaTodas, janelaPadrao(p.st), p.msg, &saida));
  EXPECT_TRUE(p.msg.msgs.empty()) << p.msg.msgs[0].texto;
  TVigaCalculo V;
  ASSERT_TRUE(p.st.ArquivoViga.get(1, V));
  EXPECT_EQ(V.Status, 2);
  EXPECT_EQ(V.NumeroDeVaos, 2);
  EXPECT_EQ(V.Calculada, 1);
  EXPECT_FLOAT_EQ(V.Apoio[1], -200.0075f);  // 20 cm column, position kept
  EXPECT_FLOAT_EQ(V.Apoio[2], 200.0f);
  EXPECT_FLOAT_EQ(V.Contraflecha[1], 1.5f);
  EXPECT_EQ(V.RotuloVao[0], 1);
  EXPECT_EQ(V.RotuloVao[1], 2);
  EXPECT_EQ(V.RotuloVao[2], 3);
  EXPECT_GT(V.MomentoVao[1], 0.0f);
  EXPECT_LT(V.MomentoApoio[2], 0.0f);

  // Reactions: column P2 takes both inner shears.
  TPilarCalculo p2;
  ASSERT_TRUE(p.st.ArquivoPilar.get(2, p2));
  ASSERT_EQ(p2.Viga[0], 1);
  EXPECT_FLOAT_EQ(p2.ReacaoViga[0], (V.CortanteDir[1] + V.CortanteEsq[2]) * 1000.0f);
  EXPECT_GT(p2.ReacaoViga[0], 0.0f);
  TPilarCalculo p1;
  ASSERT_TRUE(p.st.ArquivoPilar.get(1, p1));
  EXPECT_FLOAT_EQ(p1.ReacaoViga[0], V.CortanteEsq[1] * 1000.0f);
  EXPECT_GT(p1.MomentoBw, 0.0f);  // semi-fixed end along x
  EXPECT_FLOAT_EQ(p1.MomentoH, 0.0f);

  // Files: variable loads, choice file, report, calculated beams.
  const auto var = linhas(p.o.arquivo("TESTEadi1.1"));
  ASSERT_EQ(var.size(), 143u);
  EXPECT_EQ(var[12], "112.562500");  // 0,25 x 450,25
  const auto esc = linhas(p.o.arquivo("TESTE1f.1"));
  ASSERT_EQ(esc.size(), 26u);
  EXPECT_EQ(esc[2], "1");
  EXPECT_EQ(esc[4], "20.0");
  EXPECT_EQ(esc[5], "-7.5");
  EXPECT_EQ(esc[23], "1.50");
  const std::string rel = p.o.arquivo("TESTE1.1");
  const auto l = linhas(rel);
  // 1 + 4 spans + 2 rows + 3 steel + 2 zero points + 3 supports + 2 + 2 + 2 rows.
  ASSERT_EQ(l.size(), 21u);
  for (const auto& s : l) EXPECT_EQ(s.back(), '\r');
  EXPECT_EQ(std::count(rel.begin(), rel.end(), '\n'), std::count(rel.begin(), rel.end(), '\r'));
  EXPECT_EQ(l[0], "0   2    0    0.000000    0.000000    1\r");
  // q = 450 + 375 + self weight 175 = 1000 kgf/m on 3 + 3 m: -qL²/8 = -112,5 tf·cm stored as -113,
  // shears from the rounded moment 1,123 and 1,876 tf.
  EXPECT_EQ(l[1], "0   0   0    0   0.00    0   0.000000   0.000000   0.000000   0.000000   0.000000\r");
  EXPECT_EQ(l[3], "14   50   0    0   3.00    1   1.876000   1.123000   63.000000   1.870000   -113.000000\r");
  EXPECT_EQ(l[5], "0    1000   3.00\r");
  EXPECT_EQ(l[8], "0.780   0.000   0.430   0.000\r");
  EXPECT_EQ(l[12], "P1 \r");
  EXPECT_EQ(l[14], "P3 \r");
  const std::string vdt = p.o.arquivo("TESTE1.vdt");
  ASSERT_EQ(vdt.size(), 999u);
  EXPECT_EQ(vdt.substr(0, 3), "CNN");
}

TEST(CalculoViga, RecordBeyondTheTablesIsRefused) {
  PisoCalculado p;
  ASSERT_TRUE(p.st.ArquivoViga.get(1, p.st.Vigas));
  p.st.Vigas.NumeroDeVaos = 11;
  const CalculoVigaResultado r = CalculaVigas(p.st, 1, kCalculaVigaAtiva, janelaPadrao(p.st), p.msg);
  EXPECT_FALSE(r.calculada);
  ASSERT_EQ(p.msg.msgs.size(), 1u);
  EXPECT_NE(p.msg.msgs[0].texto.find("Viga 1 com 11 vãos"), std::string::npos);
  EXPECT_TRUE(p.o.arquivo("TESTE1.1").empty());
}

}  // namespace
}  // namespace vz::travex

namespace vz::travex {
namespace {

// "H Mínimo" takes the saved section of the beam when the floor has one; the
// active-beam command writes the reactions and the record itself.
TEST(CalculoViga, SavedSectionAndActiveBeamCommand) {
  PisoCalculado p;
  p.o.escreve("TESTEbwhvi1.dim", "1\n18.0\n60.0\n-1\n-1\n-1\n");
  ASSERT_TRUE(lerSecoesGravadas(caminhoSecoes("TESTE", 1), p.st.secoes).existe);
  JanelaCalculo j = janelaPadrao(p.st);
  j.altura.hMinimo = true;
  ASSERT_TRUE(CalculaVigaDoPiso(p.st, 1, kCalculaTodas, j, p.msg));
  TVigaCalculo V;
  ASSERT_TRUE(p.st.ArquivoViga.get(1, V));
  EXPECT_FLOAT_EQ(V.hVao[1], 60.0f);
  EXPECT_FLOAT_EQ(V.hVao[2], 60.0f);

  // 1003 on the record in the buffer: a heavier load, reactions and record written.
  p.st.Vigas = V;
  p.st.Vigas.CargaDistribuida[1][1] += 1000.0f;
  p.st.Vigas.CargaDistribuida[2][1] += 1000.0f;
  p.st.Vigas.Status = 1;
  p.st.VigaAtiva = 1;
  const CalculoVigaResultado r = CalculaVigas(p.st, 1, kCalculaVigaAtiva, j, p.msg);
  ASSERT_TRUE(r.calculada);
  EXPECT_TRUE(p.msg.msgs.empty()) << p.msg.msgs[0].texto;
  EXPECT_EQ(p.st.VigaAtiva, 0);
  ASSERT_TRUE(p.st.ArquivoViga.get(1, V));
  EXPECT_EQ(V.Status, 2);
  EXPECT_LT(V.MomentoApoio[2], -200.0f);
  TPilarCalculo p2;
  ASSERT_TRUE(p.st.ArquivoPilar.get(2, p2));
  EXPECT_FLOAT_EQ(p2.ReacaoViga[0], (V.CortanteDir[1] + V.CortanteEsq[2]) * 1000.0f);
}

}  // namespace
}  // namespace vz::travex

namespace vz::travex {
namespace {

// Three beams on one column each, a floor of their own: V1 a 1,5 m right
// cantilever from P1, V2 its mirror image (a 1,5 m left cantilever into P2),
// V3 a 1,0 m left and a 1,5 m right cantilever on P3. Sections 20 x 50 (self
// weight 250 kgf/m) under a wall of 1000 kgf/m: q = 1250 kgf/m.
struct PisoBalancos {
  test::ObraViga o{false};
  EstadoTravex st;
  MessageLog msg;
  PisoBalancos() {
    // Columns at nodes 1..3, free ends at nodes 4..7.
    const int32_t xy[8][2] = {{0, 0},       {1000, 1000}, {2500, 4000}, {2000, 7000},
                              {2500, 1000}, {1000, 4000}, {1000, 7000}, {3500, 7000}};
    std::vector<TPontoCalculo> pontos(8);
    for (int j = 1; j <= 7; ++j) {
      TPontoCalculo& n = pontos[std::size_t(j)];
      n.x = xy[j][0], n.y = xy[j][1];
      n.NumeroPilar = j <= 3 ? j : 0;
      n.TipoNo = j <= 3 ? 1 : 2;
      n.TipoSecao = 1;
      n.Auxiliar = 200.0f;
      n.LarguraApoio = j <= 3 ? 20.0f : 0.0f;
    }
    // Bars: (start, end, beam, length).
    struct B {
      int32_t i, f, viga;
      float L;
    };
    const B bs[] = {{1, 4, 1, 1.5f}, {5, 2, 2, 1.5f}, {6, 3, 3, 1.0f}, {3, 7, 3, 1.5f}};
    std::vector<TBarraCalculo> barras(5);
    std::vector<TVigaCalculo> vigas(4);
    for (int b = 1; b <= 4; ++b) {
      const B& s = bs[b - 1];
      TBarraCalculo& br = barras[std::size_t(b)];
      br.PontoInicial = s.i, br.PontoFinal = s.f;
      br.IndiceViga = br.NumeroViga = s.viga;
      br.Comprimento = s.L;
      TVigaCalculo& V = vigas[std::size_t(s.viga)];
      const int k = V.NumeroDeBarras++;
      V.Barra[k] = b;
      V.No[k] = s.i, V.No[k + 1] = s.f;
      V.TipoNo[k] = s.i <= 3 ? 1 : 2;
      V.TipoNo[k + 1] = s.f <= 3 ? 1 : 2;
      V.bwBarra[k] = 20.0f, V.hBarra[k] = 50.0f;
      V.ComprimentoBarra[k] = s.L;
      V.CargaBarra[k] = 1000.0f;
    }
    for (int v = 1; v <= 3; ++v) {
      vigas[std::size_t(v)].Status = 1;
      vigas[std::size_t(v)].NumeroViga = v;
      vigas[std::size_t(v)].TorcaoLiberada = 1;
    }
    std::vector<TPilarCalculo> pil(8);
    const int32_t vigaDoNo[8] = {0, 1, 2, 3, 1, 2, 3, 3};
    for (int j = 1; j <= 7; ++j) {
      TPilarCalculo& c = pil[std::size_t(j)];
      c.PilarAtivo = j <= 3;
      c.TipoNo = c.TipoNoCalculado = j <= 3 ? 1 : 2;
      c.NumeroDoPonto = j;
      c.NumeroPilar = j <= 3 ? j : 0;
      c.VigaApoio = 999;
      c.QtdVigasNo = 1;
      c.Viga[0] = vigaDoNo[j];
      c.FatorViga[0] = 1.0f;
    }
    EXPECT_TRUE(gravarPontos(caminhoPontos("TESTE", 1), pontos, 7));
    EXPECT_TRUE(gravarBarras(caminhoBarras("TESTE", 1), barras, 4));
    EXPECT_TRUE(gravarVigas(caminhoVigas("TESTE", 1), vigas, 3));
    EXPECT_TRUE(gravarPilares(caminhoPilares("TESTE", 1), pil, 7));
    iniciaTravex(st, msg);
    EXPECT_TRUE(msg.msgs.empty()) << msg.msgs[0].texto;
  }
  TPilarCalculo pilar(int32_t no) {
    TPilarCalculo p;
    EXPECT_TRUE(st.ArquivoPilar.get(no, p));
    return p;
  }
  TVigaCalculo viga(int32_t r) {
    TVigaCalculo V;
    EXPECT_TRUE(st.ArquivoViga.get(r, V));
    return V;
  }
};

// The column of a beam with one support takes every cantilever's load and
// their net moment (kgf·m / 10 = tf·cm), whichever side the cantilever is on.
// By hand, q = 1000 + 2500 x 0,20 x 0,50 = 1250 kgf/m:
//   1,5 m: V = 1250 x 1,5 = 1875 kgf, M = 1250 x 1,5²/2 = 1406,25 kgf·m = 140,62 tf·cm;
//   1,0 m: V = 1250 kgf, M = 625 kgf·m = 62,5 tf·cm;
//   both: R = 1875 + 1250 = 3125 kgf, M = |62,5 - 140,625| = 78,125 -> 78,12 tf·cm.
// The stub between the column and the cantilever carries the right
// cantilever's shear (none with a left cantilever only), not the couple of the
// cantilever's moment over its 7 cm.
TEST(Balanco, OneSupportBeamsPassTheirCantileversToTheColumn) {
  PisoBalancos p;
  const ResultadoPiso r = CalculaTodas(p.st, janelaPadrao(p.st), p.msg);
  EXPECT_EQ(r.calculadas, 3);
  const struct {
    int32_t viga, no;
    float reacao, momento, corteToco;
  } casos[] = {{1, 1, 1875.0f, 140.62f, 1.875f}, {2, 2, 1875.0f, 140.62f, 0.0f}, {3, 3, 3125.0f, 78.12f, 1.875f}};
  for (const auto& c : casos) {
    SCOPED_TRACE("viga " + std::to_string(c.viga));
    const TPilarCalculo P = p.pilar(c.no);
    EXPECT_FLOAT_EQ(P.ReacaoViga[0], c.reacao);
    const MomentoDesempacotado m = desempacotarMomento(P.MomentoViga[0]);
    EXPECT_NEAR(m.M, c.momento, 0.005f);
    EXPECT_NEAR(m.alfa, 0.0f, 0.001f);  // beams along x
    EXPECT_NEAR(P.MomentoBw, c.momento, 0.005f);
    EXPECT_FLOAT_EQ(P.MomentoH, 0.0f);
    const TVigaCalculo V = p.viga(c.viga);
    EXPECT_EQ(V.Status, 2);
    ASSERT_EQ(V.NumeroDeVaos, 1);
    EXPECT_FLOAT_EQ(V.ComprimentoVao[1], 0.07f);
    EXPECT_FLOAT_EQ(V.CortanteEsq[1], c.corteToco);
    EXPECT_FLOAT_EQ(V.CortanteDir[1], c.corteToco);
    EXPECT_EQ(V.ProblemaCortante, 0);
    // Stirrups of the stub no heavier than those of the cantilevers.
    const float aswBalanco = std::max(V.AswVao[0][0], V.AswVao[2][0]);
    EXPECT_LE(V.AswVao[1][0], aswBalanco);
  }
  // The right cantilever and its mirror image are designed alike.
  const TVigaCalculo V1 = p.viga(1), V2 = p.viga(2);
  EXPECT_FLOAT_EQ(V1.CortanteEsq[2], 1.875f);
  EXPECT_FLOAT_EQ(V2.CortanteDir[0], 1.875f);
  EXPECT_FLOAT_EQ(V1.MomentoBalancoDir, 1406.25f);
  EXPECT_FLOAT_EQ(V2.MomentoBalancoEsq, 1406.25f);
  EXPECT_FLOAT_EQ(V1.AswVao[2][0], V2.AswVao[0][0]);
  EXPECT_EQ(V1.BitolaEstriboVao[2], V2.BitolaEstriboVao[0]);
}

}  // namespace
}  // namespace vz::travex
