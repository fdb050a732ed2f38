// Node and bar bookkeeping of a model generation: node matching within 10 mm,
// inactive project nodes and their re-activation, node/column records, bars
// and their values, capacities.
#include "shared/model/geracao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "shared/tests/TempBase.h"
#include "shared/textio.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

struct Geracao : ::testing::Test {
  test::TempBase base;
  GeracaoModelo g;
  void SetUp() override {
    base.write("obras/ED1/leia.txt", "");
    g.pilares.resize(4);
    g.pilares[1] = {1, false};
    g.pilares[2] = {5, true};  // circular, starts on this floor
    g.pilares[3] = {2, false};
  }
  TPilarCalculo pilar(int32_t k) {
    RecordFile f;
    TPilarCalculo r;
    EXPECT_TRUE(f.open(caminhoPilares("ED1", 1), sizeof r, RecordFile::Mode::Read));
    EXPECT_TRUE(f.get(k, r));
    return r;
  }
  std::vector<TPontoControle> lista() { return *lerPontosObra(caminhoPontosObra("ED1")); }
  // The project list with the given positions, as an earlier floor left it.
  void listaDaObra(std::initializer_list<TPontoControle> pontos) {
    std::string bytes(8, '\0');
    for (const auto& p : pontos) bytes.append(reinterpret_cast<const char*>(&p), 8);
    base.write("obras/ED1/ED1Pt.999", bytes);
  }
};

TEST_F(Geracao, NosACincoOuOnzeMilimetros) {
  ASSERT_TRUE(g.iniciar("ED1", 1, 3));
  // Positions in the middle of a millimetre, so truncation is not at stake.
  auto a = g.incluirPontos(2.0005, 3.0005, 2, 0, 200.0f, 0.3f, 0.0);
  ASSERT_TRUE(a) << a.erro();
  EXPECT_EQ(*a, 1);
  struct Caso {
    double x, y;
    int32_t esperado;
  } casos[] = {
      {2.0095, 3.0005, 1},  // 9 mm in x
      {2.0005, 2.9915, 1},  // 9 mm in y
      {2.0109, 3.0005, 1},  // 10.9 mm truncates to 10
      {2.0115, 3.0005, 2},  // 11 mm in x: a new node
      {2.0005, 3.0115, 3},  // 11 mm in y
      {2.0105, 3.0005, 1},  // within reach of nodes 1 and 2: the first wins
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    auto r = g.incluirPontos(c.x, c.y, 2, 0, 200.0f, 0.0f, 0.0);
    ASSERT_TRUE(r) << r.erro();
    EXPECT_EQ(*r, c.esperado);
  }
  EXPECT_EQ(g.NumeroDePontos, 3);
  auto l = lista();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[2].x, 2011);
  EXPECT_EQ(l[3].y, 3011);
  EXPECT_EQ(g.Pontos[1].LarguraApoio, 0.3f);
}

TEST_F(Geracao, ListaDaObraEntraComoNosInativos) {
  listaDaObra({{1000, 1000}, {5000, 2000}, {5000, 2000}});
  auto K = g.iniciar("ED1", 1, 3);
  ASSERT_TRUE(K) << K.erro();
  EXPECT_EQ(*K, 3);
  EXPECT_EQ(g.NumeroDePontos, 3);
  EXPECT_EQ(g.Pontos[2].x, -5000);
  EXPECT_EQ(g.Pontos[2].y, 2000);
  EXPECT_EQ(g.Pontos[2].TipoNo, 2);
  EXPECT_EQ(g.Pontos[2].TipoSecao, 1);
  // Default node/column records: number at 40, type fixed 1, factors 1.0.
  TPilarCalculo r = pilar(2);
  EXPECT_EQ(r.PilarAtivo, 0);
  EXPECT_EQ(r.NumeroPilar, 2);
  EXPECT_EQ(r.TipoSecaoFixo, 1);
  for (float f : r.FatorViga) EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(fs::file_size(caminhoPilares("ED1", 1)), 436u * 4);

  // Two inactive nodes match: the later one is re-activated, keeping its
  // support width; the project list does not grow.
  g.Pontos[3].LarguraApoio = 7.5f;
  auto n = g.incluirPontos(5.004, 2.002, 2, 0, 200.0f, 0.9f, 0.0);
  ASSERT_TRUE(n);
  EXPECT_EQ(*n, 3);
  EXPECT_EQ(g.Pontos[3].x, 5000);
  EXPECT_EQ(g.Pontos[3].LarguraApoio, 7.5f);
  EXPECT_EQ(g.Pontos[3].Auxiliar, 200.0f);
  EXPECT_EQ(g.Pontos[2].x, -5000);
  EXPECT_EQ(lista().size(), 4u);

  // An inactive node earlier in the table and an active one later: the
  // active one is returned and nothing is written.
  const TPilarCalculo antes = pilar(3);
  auto m = g.incluirPontos(5.0, 2.0, 1, 1, 200.0f, 0.0f, 900.0);
  ASSERT_TRUE(m);
  EXPECT_EQ(*m, 3);
  const TPilarCalculo depois = pilar(3);
  EXPECT_EQ(std::memcmp(&antes, &depois, sizeof antes), 0);
  EXPECT_EQ(g.Pontos[2].x, -5000);
}

TEST_F(Geracao, EmMemoriaNadaMudaNoDiscoAteOChamadorGravar) {
  listaDaObra({{1000, 1000}, {5000, 2000}});
  base.write("obras/ED1/ED1PI.1", "antigo");
  base.write("obras/ED1/ED1PI#.0", "copia");
  const std::string listaAntes = base.read("obras/ED1/ED1Pt.999");
  auto K = g.iniciarEmMemoria("ED1", 1, 3);
  ASSERT_TRUE(K) << K.erro();
  EXPECT_EQ(*K, 2);
  EXPECT_EQ(g.Pontos[2].x, -5000);
  auto novo = g.incluirPontos(9.0, 9.0, 2, 0, 200.0f, 0.0f, 0.0);
  auto velho = g.incluirPontos(5.0, 2.0, 1, 1, 200.0f, 0.0f, 900.0);
  ASSERT_TRUE(novo && velho);
  EXPECT_EQ(*novo, 3);
  EXPECT_EQ(*velho, 2);
  // Nothing on disk has changed.
  EXPECT_EQ(base.read("obras/ED1/ED1PI.1"), "antigo");
  EXPECT_EQ(base.read("obras/ED1/ED1Pt.999"), listaAntes);
  EXPECT_TRUE(fs::exists(base.dir() / "obras/ED1/ED1PI#.0"));
  EXPECT_TRUE(g.copiasPendentes());
  // The contents the caller writes: record 0 and one record per node.
  const std::string pi = g.conteudoPilares();
  ASSERT_EQ(pi.size(), 436u * 4);
  EXPECT_EQ(pi.substr(0, 436), std::string(436, '\0'));
  EXPECT_EQ(g.pilarEmMemoria(2).CargaNoPonto, 900.0f);
  EXPECT_EQ(g.pilarEmMemoria(2).PilarAtivo, 1);
  EXPECT_EQ(g.pilarEmMemoria(1).NumeroPilar, 1);
  const std::string l = g.conteudoPontosObra();
  ASSERT_EQ(l.size(), 8u * 4);
  TPontoControle p3;
  std::memcpy(&p3, l.data() + 24, 8);
  EXPECT_EQ(p3.x, 9000);
  EXPECT_EQ(p3.y, 9000);
  g.apagarCopiasPendentes();
  EXPECT_FALSE(fs::exists(base.dir() / "obras/ED1/ED1PI#.0"));
  EXPECT_FALSE(g.copiasPendentes());
}

TEST_F(Geracao, ListaDaObraComPosicaoForaDosLimitesERecusada) {
  // A node enters the floor inactive as its negated x: INT_MIN has no negation
  // (undefined behaviour before), so the list's positions are held to what the
  // generation writes, and a damaged list is named without touching the floor.
  struct Caso {
    int32_t x, y;
    bool aceita;
  } casos[] = {{INT32_MIN, 0, false}, {0, INT32_MIN, false}, {INT32_MAX, 5, false},
               {-2000000001, 5, false}, {2000000000, -2000000000, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.x);
    base.write("obras/ED1/ED1PI.1", std::string(436 * 2, '\0'));
    listaDaObra({{1000, 1000}, {c.x, c.y}});
    auto K = g.iniciar("ED1", 1, 3);
    EXPECT_EQ(bool(K), c.aceita);
    if (c.aceita) {
      EXPECT_EQ(g.Pontos[2].x, -c.x);
    } else {
      EXPECT_EQ(K.erro(), "A lista de pontos da obra está danificada: ponto 2 fora dos limites.");
      EXPECT_EQ(fs::file_size(caminhoPilares("ED1", 1)), 436u * 2);
    }
    // The in-memory generation refuses the same lists with the same words.
    auto M = g.iniciarEmMemoria("ED1", 1, 3);
    EXPECT_EQ(bool(M), c.aceita);
    if (c.aceita)
      EXPECT_EQ(g.Pontos[2].x, -c.x);
    else
      EXPECT_EQ(M.erro(), "A lista de pontos da obra está danificada: ponto 2 fora dos limites.");
  }
}

TEST_F(Geracao, ReativacaoNumPilarQueNasceNestePiso) {
  listaDaObra({{1000, 1000}});
  ASSERT_TRUE(g.iniciar("ED1", 1, 3));
  g.NumeroDeBarras = 6;
  auto k = g.incluirPontos(1.0, 1.0, 1, 2, 200.0f, 0.25f, 1500.0);
  ASSERT_TRUE(k);
  EXPECT_EQ(*k, 1);
  EXPECT_EQ(g.Pontos[1].TipoNo, 0);  // the column starts on this floor
  EXPECT_EQ(g.Pontos[1].NumeroPilar, 2);
  EXPECT_EQ(g.Pontos[1].TipoSecao, 5);
  TPilarCalculo r = pilar(1);
  EXPECT_EQ(r.PilarAtivo, 1);
  EXPECT_EQ(r.NumeroDoPonto, 1);
  EXPECT_EQ(r.BarraReferencia, 7);
  EXPECT_EQ(r.NumeroPilar, 2);
  EXPECT_EQ(r.CargaNoPonto, 1500.0f);
  EXPECT_EQ(r.TipoSecaoFixo, 5);
  EXPECT_EQ(r.TipoSecao, 5);
  EXPECT_EQ(r.bw, 0.0f);
}

TEST_F(Geracao, RegistroDoNoConformeOTipo) {
  ASSERT_TRUE(g.iniciar("ED1", 1, 3));
  struct Caso {
    const char* nome;
    int32_t tipo, pilar;
    int32_t pilarAtivo, tipoSecao, numeroNoPonto, tipoNoNoPonto;
  } casos[] = {
      {"no de viga sem pilar", 2, 0, 0, 1, 0, 2},
      {"no de viga num pilar", 1, 3, 1, 2, 3, 1},
      {"viga que chega em viga sobre pilar", 2, 1, 0, 1, 0, 2},
      {"pilar que nasce, tipo 2", 2, 2, 1, 1, 0, 0},
  };
  double x = 1.0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    x += 1.0;
    auto k = g.incluirPontos(x, 1.0, c.tipo, c.pilar, 200.0f, 0.0f, 0.0);
    ASSERT_TRUE(k) << k.erro();
    TPilarCalculo r = pilar(*k);
    EXPECT_EQ(r.PilarAtivo, c.pilarAtivo);
    EXPECT_EQ(r.TipoSecao, c.tipoSecao);
    EXPECT_EQ(r.NumeroPilar, c.pilar);
    EXPECT_EQ(g.Pontos[*k].NumeroPilar, c.numeroNoPonto);
    EXPECT_EQ(g.Pontos[*k].TipoNo, c.tipoNoNoPonto);
  }
  EXPECT_FALSE(g.incluirPontos(9.0, 9.0, 1, 4, 200.0f, 0.0f, 0.0));  // no column 4
}

TEST_F(Geracao, ListaDaObraGrandeDemaisNaoApagaOPiso) {
  base.write("obras/ED1/ED1PI.1", std::string(436 * 2, '\0'));
  base.write("obras/ED1/ED1Pt.999", std::string(8 * 1501, '\0'));
  EXPECT_FALSE(g.iniciar("ED1", 1, 3));
  EXPECT_EQ(fs::file_size(caminhoPilares("ED1", 1)), 436u * 2);
}

TEST_F(Geracao, NovoNoApagaAsCopiasDosNiveis) {
  for (int i = 0; i <= 9; ++i) base.write(cformat("obras/ED1/ED1PI#.%d", i), "x");
  ASSERT_TRUE(g.iniciar("ED1", 1, 9));
  ASSERT_TRUE(g.incluirPontos(1.0, 1.0, 2, 0, 200.0f, 0.0f, 0.0));
  for (int i = 0; i <= 8; ++i) EXPECT_FALSE(fs::exists(base.dir() / cformat("obras/ED1/ED1PI#.%d", i)));
  EXPECT_TRUE(fs::exists(base.dir() / "obras/ED1/ED1PI#.9"));
}

TEST_F(Geracao, CapacidadeDeNosEBarras) {
  ASSERT_TRUE(g.iniciar("ED1", 1, 0));
  g.NumeroDePontos = kMaxPontosModelo;
  auto r = g.incluirPontos(50.0, 50.0, 2, 0, 200.0f, 0.0f, 0.0);
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.erro().empty());
  EXPECT_EQ(g.NumeroDePontos, kMaxPontosModelo);
  EXPECT_EQ(lista().size(), 1u);  // nothing appended to the project list

  g.NumeroDeBarras = kMaxBarrasModelo;
  DadosBarra d;
  d.PontoInicial = 1;
  d.PontoFinal = 2;
  EXPECT_FALSE(g.IncluirBarras(d));
  EXPECT_EQ(g.NumeroDeBarras, kMaxBarrasModelo);
  g.NumeroDeBarras = 0;
  d.PontoFinal = kMaxPontosModelo + 1;
  EXPECT_FALSE(g.IncluirBarras(d));
  EXPECT_EQ(g.NumeroDeBarras, 0);
}

TEST_F(Geracao, ValoresDasBarras) {
  ASSERT_TRUE(g.iniciar("ED1", 1, 3));
  ASSERT_TRUE(g.incluirPontos(0.0, 0.0, 2, 0, 200.0f, 0.0f, 0.0));
  ASSERT_TRUE(g.incluirPontos(3.0, 4.0, 2, 0, 200.0f, 0.0f, 0.0));
  // A door 0.9 wide and 2.1 high on bar 2 of beam 7, a window elsewhere.
  g.aberturas = {{7, 2, 0.9, 2.1f}, {7, 3, 1.2, 1.0f}};

  struct Caso {
    const char* nome;
    float altura, alma;
    int32_t posicao;
    int32_t tipoParede;
    double espessura, reboco, liquida;
  } casos[] = {
      {"sem parede", 0.0f, 15.0f, 1, 0, 0.0, 0.0, 0.0},
      {"alma de 25 cm", 280.0f, 25.0f, 1, 3, 20.0, 2.5, 280.0},
      {"alma de 15 cm", 280.0f, 15.0f, 1, 3, 15.0, 2.5, 280.0},
      // 5,00 x 2,80 m of wall less a 0,90 x 2,10 m door: 14,00 - 1,89 =
      // 12,11 m², over 5,00 m a net height of 2,422 m.
      {"com porta", 280.0f, 15.0f, 2, 3, 15.0, 2.5, 242.2},
      // A 1,20 x 1,00 m window under a 20 cm wall: 5,00 x 0,20 = 1,00 m² of
      // wall, less than the window's 1,20 m²: no wall left, never a negative one.
      {"janela maior que a parede", 20.0f, 15.0f, 3, 3, 15.0, 2.5, 0.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DadosBarra d;
    d.PontoInicial = 1;
    d.PontoFinal = 2;
    d.TipoParede = 3;
    d.RevestimentoParede = 4;
    d.EspessuraReboco = 2.5f;
    d.IndiceViga = 7;
    d.NumeroViga = 12;
    d.Rebaixo = 10.9f;
    d.CargaAdicional = 150.0f;
    d.AlturaParede = c.altura;
    d.LarguraAlma = c.alma;
    d.PosicaoNaViga = c.posicao;
    ASSERT_TRUE(g.IncluirBarras(d));
    const TBarraCalculo& b = g.Barras[std::size_t(g.NumeroDeBarras)];
    EXPECT_EQ(b.TipoParede, c.tipoParede);
    EXPECT_EQ(b.RevestimentoParede, c.tipoParede ? 4 : 0);
    EXPECT_EQ(b.EspessuraParede, c.espessura);
    EXPECT_EQ(b.EspessuraReboco, c.reboco);
    EXPECT_NEAR(b.AlturaParedeLiquida, c.liquida, 1e-4);  // heights in single precision
    EXPECT_EQ(b.CargaAdicional, 150.0);  // kept without a wall too
    EXPECT_EQ(b.Rebaixo, 10);
    EXPECT_EQ(b.Comprimento, 5.0f);
    EXPECT_EQ(b.IndiceViga, 7);
    EXPECT_EQ(b.NumeroViga, 12);
  }

  // The bar file with its count line, the scratch file without it.
  ASSERT_TRUE(g.gravarArquivosBarras());
  auto lido = lerBarras(caminhoBarras("ED1", 1));
  ASSERT_TRUE(lido) << lido.erro();
  ASSERT_EQ(lido->size(), 6u);
  EXPECT_EQ(std::memcmp(&(*lido)[2], &g.Barras[2], sizeof(TBarraCalculo)), 0);
  // The file keeps six decimals of the net wall height.
  EXPECT_NEAR((*lido)[4].AlturaParedeLiquida, g.Barras[4].AlturaParedeLiquida, 5e-7);
  EXPECT_EQ("5\n" + base.read("obras/ED1/ED1Br.999"), base.read("obras/ED1/ED1BR.1"));
  EXPECT_EQ(PontoFinal(caminhoBarras("ED1", 1), 3), 2);

  ASSERT_TRUE(g.gravarArquivoPontos());
  auto pontos = lerPontos(caminhoPontos("ED1", 1));
  ASSERT_TRUE(pontos);
  EXPECT_EQ((*pontos)[2].x, 3000);
  EXPECT_EQ((*pontos)[2].Auxiliar, 200.0f);
}

TEST_F(Geracao, NovaGeracaoRecriaOsArquivosDoPiso) {
  ASSERT_TRUE(g.iniciar("ED1", 1, 3));
  ASSERT_TRUE(g.incluirPontos(1.0, 1.0, 2, 0, 200.0f, 0.0f, 0.0));
  ASSERT_TRUE(g.incluirPontos(2.0, 1.0, 2, 0, 200.0f, 0.0f, 0.0));
  ASSERT_TRUE(g.gravarArquivoPontos());
  g.fechar();
  // The next floor: the two project nodes come back inactive and the point
  // file of the floor is gone until written again.
  GeracaoModelo outra;
  auto K = outra.iniciar("ED1", 1, 3);
  ASSERT_TRUE(K);
  EXPECT_EQ(*K, 2);
  EXPECT_FALSE(fs::exists(caminhoPontos("ED1", 1)));
  EXPECT_EQ(fs::file_size(caminhoPilares("ED1", 1)), 436u * 3);
  EXPECT_EQ(outra.Pontos[2].x, -2000);
  // A position the project knows gets its number back.
  auto n = outra.incluirPontos(2.0, 1.0, 2, 0, 200.0f, 0.0f, 0.0);
  ASSERT_TRUE(n);
  EXPECT_EQ(*n, 2);
}

TEST_F(Geracao, ReaberturaNaoCriaOArquivoDePilares) {
  // No node/column file yet: the reaction pass is refused and nothing appears.
  auto r = g.reabrir("ED1", 1, 3);
  ASSERT_FALSE(r);
  EXPECT_NE(r.erro().find("ED1PI.1"), std::string::npos) << r.erro();
  EXPECT_FALSE(fs::exists(caminhoPilares("ED1", 1)));
  // After a generation the same file is reopened as it stands.
  ASSERT_TRUE(g.iniciar("ED1", 1, 3));
  ASSERT_TRUE(g.incluirPontos(1.0, 1.0, 2, 0, 200.0f, 0.0f, 0.0));
  g.fechar();
  GeracaoModelo passe;
  ASSERT_TRUE(passe.reabrir("ED1", 1, 3));
  passe.fechar();
  EXPECT_EQ(fs::file_size(caminhoPilares("ED1", 1)), 436u * 2);
}

}  // namespace
}  // namespace vz
