#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>

#include "colunex/engine/desenho.h"
#include "colunex/engine/pilares.h"
#include "colunex/engine/tests/GeradorObra.h"
#include "shared/tests/TempBase.h"

using namespace vz;
using namespace vz::colunex;

namespace {

namespace fs = std::filesystem;

// A detailed column as the detailing leaves it.
TPilarCalculo pilar(int32_t numero, int32_t tipo, float bw, float h, float bl, float hl, int32_t qtd,
                    int32_t esperas) {
  TPilarCalculo p{};
  p.NumeroPilar = numero;
  p.NumeroDoPonto = numero;
  p.ExisteNoPiso = 1;
  p.Detalhado = 1;
  p.TipoSecao = tipo;
  p.bw = bw, p.h = h, p.blinha = bl, p.hlinha = hl;
  p.AreaFerro = 3.2f;
  p.QtdFerros = qtd;
  p.QtdEsperas = esperas;
  p.BitolaFerro = 3;
  p.ComprFerro = 350;
  p.CodigoFerro = 81;
  p.PeDireitoPilar = 2.8f;
  p.Volume = 0.224f;
  p.Estribo1 = {3, 2.83f, 95, 20, 14, 0};
  if (tipo >= 2 && tipo <= 4) p.Estribo2 = {3, 2.83f, 135, 20, 14, 0};
  return p;
}

// Golden drawing files live beside this test; VZ_ATUALIZA_DESENHOS=1 rewrites them.
void confereGolden(const std::string& nome, const std::string& texto) {
  const fs::path arq = fs::path("tests/desenhos") / nome;
  if (std::getenv("VZ_ATUALIZA_DESENHOS")) {
    fs::create_directories(arq.parent_path());
    std::ofstream(arq, std::ios::binary) << texto;
  }
  std::ifstream in(arq, std::ios::binary);
  ASSERT_TRUE(in) << "golden file missing: " << arq;
  const std::string esperado((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(texto, esperado) << nome;
  // One title over the ties, however many groups of ties the section has.
  std::size_t titulos = 0;
  for (std::size_t p = texto.find("\nGanchos\n"); p != std::string::npos; p = texto.find("\nGanchos\n", p + 1)) ++titulos;
  EXPECT_LE(titulos, 1u) << nome;
}

std::vector<std::string> linhas(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Counts the records of each kind in a drawing file, walking its grammar.
struct Registros {
  int retas = 0, circulos = 0, textos = 0, barras = 0;
  std::vector<std::string> textosLidos;
  std::vector<std::vector<std::string>> barrasLidas;
  bool terminou = false;
};
Registros le(const std::string& s) {
  Registros r;
  auto l = linhas(s);
  std::size_t i = 0;
  auto pega = [&](std::size_t n) {
    std::vector<std::string> v(l.begin() + long(i), l.begin() + long(std::min(l.size(), i + n)));
    i += n;
    return v;
  };
  while (i < l.size()) {
    const std::string k = l[i++];
    if (k == "900") pega(1);
    else if (k == "0") ++r.retas, pega(5);
    else if (k == "5") ++r.circulos, pega(5);
    else if (k == "1") ++r.textos, r.textosLidos.push_back(pega(5)[4]);
    else if (k == "2") ++r.barras, r.barrasLidas.push_back(pega(16));
    else if (k == "999") pega(4);
    else if (k == "901") pega(27);
    else if (k == "-1") { r.terminou = i == l.size(); break; }
    else { ADD_FAILURE() << "unknown record kind " << k << " at line " << i; break; }
  }
  return r;
}

}  // namespace

// The rectangular sections of the worked cases, whole files against golden
// copies; the counts spell out what each must hold.
TEST(DesenhoPilar, RectangularGolden) {
  const ConfiguracaoPilar cfg = teste::configuracao();
  struct Caso {
    const char* nome;
    TPilarCalculo p;
    int circulos;  // the two main-bar marks + the bars drawn
  } casos[] = {
      {"ret_20x40_4.txt", pilar(1, 1, 20, 40, 0, 0, 4, 4), 1 + 4},
      // Two intermediate bars on each h side (43,75 units is not above ESP).
      {"ret_20x60_8.txt", pilar(2, 1, 20, 60, 0, 0, 8, 6), 2 + 8},
      // One intermediate bar on each of the four sides.
      {"ret_40x40_8.txt", pilar(3, 1, 40, 40, 0, 0, 8, 0), 1 + 8},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string t = TextoDesenhoPilar(c.p, 2.5f, cfg);
    EXPECT_EQ(t.find('\r'), std::string::npos);
    const Registros r = le(t);
    EXPECT_TRUE(r.terminou);
    EXPECT_EQ(r.circulos, c.circulos);
    confereGolden(c.nome, t);
  }
  // 20 x 60: the intermediate bars lie on the h sides, at x of the stirrup legs.
  const std::string t = TextoDesenhoPilar(casos[1].p, 2.5f, cfg);
  EXPECT_NE(t.find("5\n65\n215\n75\n225\n2\n5\n142\n215\n152\n225\n"), std::string::npos);
}

TEST(DesenhoPilar, RectangularBarsAndTies) {
  const ConfiguracaoPilar cfg = teste::configuracao();
  // 5 bars draw the four corners only, 7 bars six (an odd remainder is not drawn).
  EXPECT_EQ(le(TextoDesenhoPilar(pilar(1, 1, 20, 40, 0, 0, 5, 5), 2.5f, cfg)).circulos, 1 + 4);
  EXPECT_EQ(le(TextoDesenhoPilar(pilar(1, 1, 20, 40, 0, 0, 7, 7), 2.5f, cfg)).circulos, 1 + 6);
  // Esperas equal to the bar count: one main-bar object; none continuing: only the
  // object of the bars ending in the storey, with the storey length.
  auto r = le(TextoDesenhoPilar(pilar(1, 1, 20, 40, 0, 0, 4, 4), 2.5f, cfg));
  ASSERT_EQ(r.barras, 2);  // main bars + stirrups
  EXPECT_EQ(r.barrasLidas[0][10], "4");
  EXPECT_EQ(r.barrasLidas[0][13], "350");
  r = le(TextoDesenhoPilar(pilar(1, 1, 20, 40, 0, 0, 4, 0), 2.5f, cfg));
  ASSERT_EQ(r.barras, 2);
  EXPECT_EQ(r.barrasLidas[0][1], "720");
  EXPECT_EQ(r.barrasLidas[0][13], "280");
  // A tall column with bars on the h sides only. Stirrups of 10 mm (20 diameters
  // = 20 cm) and 12 bars a side 8,77 cm apart: every third bar gets a tie. Stirrups
  // of 5 mm (10 cm) and 10 bars a side 10,36 cm apart: every bar gets one.
  struct Alto {
    int32_t qtd, bitolaEstribo, ganchos;
  } altos[] = {{28, 7, 4}, {24, 3, 10}};
  for (const Alto& a : altos) {
    TPilarCalculo alto = pilar(4, 1, 20, 120, 0, 0, a.qtd, a.qtd);
    alto.Estribo1.Bitola = a.bitolaEstribo;
    r = le(TextoDesenhoPilar(alto, 2.5f, cfg));
    EXPECT_EQ(r.circulos, 1 + a.qtd);
    ASSERT_EQ(r.barras, 3);
    const auto& g = r.barrasLidas.back();
    EXPECT_EQ(g[15], "89");
    EXPECT_EQ(g[10], std::to_string(a.ganchos * alto.Estribo1.Qtd));
    EXPECT_EQ(g[13], "30");  // bw + 10
    EXPECT_EQ(std::count(r.textosLidos.begin(), r.textosLidos.end(), "Ganchos"), 1);
  }
  // No stirrups: no stirrup object.
  TPilarCalculo sem = pilar(5, 1, 20, 40, 0, 0, 4, 4);
  sem.Estribo1.Qtd = 0;
  EXPECT_EQ(le(TextoDesenhoPilar(sem, 2.5f, cfg)).barras, 1);
}

TEST(DesenhoPilar, BarFileUsesTheRowOfTheSteelUnit) {
  TPilarCalculo p = pilar(1, 1, 20, 40, 0, 0, 4, 4);
  p.BitolaFerro = 5;  // 20,0 mm metric, 3/4" inch
  EXPECT_EQ(TextoBarrasPilar(p, 2.5f, 0), "4\n5\n108\n0\n15\n35\n");
  EXPECT_EQ(TextoBarrasPilar(p, 2.5f, 1), "4\n5\n99\n0\n15\n35\n");
}

TEST(DesenhoPilar, RecordsThatCannotBeDrawn) {
  struct Caso {
    const char* nome;
    void (*altera)(TPilarCalculo&);
  } casos[] = {
      {"bar position", [](TPilarCalculo& p) { p.BitolaFerro = 12; }},
      {"stirrup position", [](TPilarCalculo& p) { p.Estribo1.Bitola = -1; }},
      {"negative count", [](TPilarCalculo& p) { p.QtdFerros = -4; }},
      {"starters above count", [](TPilarCalculo& p) { p.QtdEsperas = 9; }},
      {"huge count", [](TPilarCalculo& p) { p.QtdFerros = p.QtdEsperas = 2000000; }},
      {"section type", [](TPilarCalculo& p) { p.TipoSecao = 7; }},
      {"zero height", [](TPilarCalculo& p) { p.h = 0; }},
      {"flange narrower", [](TPilarCalculo& p) { p.TipoSecao = 3, p.blinha = 10, p.hlinha = 60; }},
      {"nan width", [](TPilarCalculo& p) { p.bw = std::nanf(""); }},
      {"huge height", [](TPilarCalculo& p) { p.h = 1e12f; }},
  };
  for (const Caso& c : casos) {
    TPilarCalculo p = pilar(7, 1, 20, 40, 0, 0, 4, 4);
    EXPECT_TRUE(CriticaDesenho(p).empty());
    c.altera(p);
    const std::string t = CriticaDesenho(p);
    EXPECT_NE(t.find("P7"), std::string::npos) << c.nome << ": " << t;
  }
}

namespace {

struct Obra {
  test::TempBase base;
  teste::Predio predio;
  MessageLog log;
  EstadoPilar st;
  std::deque<int32_t> respostas;
  std::vector<std::string> perguntas;
  OpcoesDesenhos opcoes;

  explicit Obra(int32_t niveis = 4) {
    predio.niveis = niveis;
    EXPECT_TRUE(teste::gravaPredio(predio, "OB"));
    teste::preparaEstado(st, predio, "OB", &log);
    opcoes.pergunta = [this](const std::string& titulo, const std::string& texto) {
      EXPECT_EQ(titulo, "Critica do Detalhamento Pilares");
      perguntas.push_back(texto);
      if (respostas.empty()) {
        ADD_FAILURE() << "unexpected question: " << texto;
        return int32_t(kCobrimentoNao);
      }
      const int32_t r = respostas.front();
      respostas.pop_front();
      return r;
    };
    opcoes.nomeNivel = [](int32_t n) { return cformat("Tipo %d", n + 1); };
  }
  void grava(int32_t nivel, int32_t k, const TPilarCalculo& p) {
    auto r = lerPilares(caminhoPilaresNivel("OB", nivel));
    ASSERT_TRUE(r);
    (*r)[std::size_t(k)] = p;
    ASSERT_TRUE(gravarPilares(caminhoPilaresNivel("OB", nivel), *r, int32_t(r->size()) - 1));
  }
  std::string le(const std::string& nome) { return base.read("obras/OB/" + nome); }
  bool existe(const std::string& nome) { return fs::exists(base.dir() / "obras/OB" / nome); }
  std::vector<std::string> temporarios() {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(base.dir() / "obras/OB"))
      if (e.path().filename().string().find(".vznovo") != std::string::npos) v.push_back(e.path().string());
    return v;
  }
};

}  // namespace

TEST(GeraArquivoDesenho, IndexAndFiles) {
  Obra o;
  o.grava(0, 1, pilar(1, 1, 20, 40, 0, 0, 4, 4));
  o.grava(2, 1, pilar(1, 1, 20, 60, 0, 0, 8, 4));
  o.grava(1, 3, pilar(3, 1, 40, 40, 0, 0, 8, 8));
  TPilarCalculo semAco = pilar(4, 1, 20, 40, 0, 0, 4, 4);
  semAco.AreaFerro = 0;
  o.grava(1, 4, semAco);
  TPilarCalculo ausente = pilar(5, 1, 20, 40, 0, 0, 4, 4);
  ausente.ExisteNoPiso = 0;
  o.grava(1, 5, ausente);
  TPilarCalculo naoDet = pilar(6, 1, 20, 40, 0, 0, 4, 4);
  naoDet.Detalhado = 0;
  o.grava(1, 6, naoDet);

  std::vector<int32_t> progresso;
  o.opcoes.progresso = [&](int32_t n, int32_t total) {
    EXPECT_EQ(total, 3);
    progresso.push_back(n);
  };
  const ResultadoDesenhos r = GeraArquivoDesenho(o.st, o.opcoes);
  EXPECT_TRUE(r.concluido);
  EXPECT_EQ(r.status, " Desenhos dos pilares montados com sucesso.");
  EXPECT_TRUE(o.log.msgs.empty());
  EXPECT_EQ(progresso, (std::vector<int32_t>{0, 1, 2}));
  confereGolden("indice_PI.hed", o.le("OBPI.hed"));
  EXPECT_EQ(o.le("OBPI.hed"), "1\n0\n1\n1\n3\n2\n1\n-1\n-1\n");
  EXPECT_EQ(o.le("OB0P.1"), TextoDesenhoPilar(pilar(1, 1, 20, 40, 0, 0, 4, 4), 2.5f, o.st.cfg));
  EXPECT_TRUE(o.existe("OB1P.3"));
  EXPECT_TRUE(o.existe("OB2P.1"));
  for (const char* n : {"OB1P.4", "OB1P.5", "OB1P.6", "OB0P.2"}) EXPECT_FALSE(o.existe(n)) << n;
  // The bar file of column 1 holds its lowest detailed level (8 bars).
  EXPECT_EQ(o.le("OBPN.1"), "8\n3\n68\n0\n15\n55\n");
  EXPECT_TRUE(o.temporarios().empty());
}

TEST(GeraArquivoDesenho, IndexReader) {
  test::TempBase base;
  struct Caso {
    const char* texto;
    std::vector<std::pair<int32_t, int32_t>> pares;
  } casos[] = {
      {"1\n0\n1\n2\n7\n-1\n-1\n", {{0, 1}, {2, 7}}},
      {"1\r\n0\r\n1\r\n3\r\n4", {{0, 1}, {3, 4}}},  // no end lines, CR LF
      {"1\n-5\n2\n1\n3\n-1\n", {{1, 3}}},           // a negative level is passed over
      {"1\n", {}},
  };
  for (const Caso& c : casos) {
    const fs::path p = base.write("obras/OB/OBPI.hed", c.texto);
    EXPECT_EQ(LeIndiceDesenhos(p), c.pares) << c.texto;
  }
  EXPECT_TRUE(LeIndiceDesenhos(base.dir() / "nada.hed").empty());
}

TEST(GeraArquivoDesenho, SingleLevelProject) {
  Obra o(1);
  o.st.Numero_de_Pisos = 1;
  const ResultadoDesenhos r = GeraArquivoDesenho(o.st, o.opcoes);
  EXPECT_TRUE(r.concluido);
  EXPECT_EQ(r.status, " Desenhos dos pilares montados com sucesso.");
  EXPECT_EQ(o.le("OBPI.hed"), "1\n-1\n-1\n");
  EXPECT_TRUE(r.desenhos.empty());
}

// The previous batch is cleared: what its index lists (with the DXF files) and
// every drawing of columns 1..1500 of the levels; a drawing above 1500 that no
// index lists stays.
TEST(GeraArquivoDesenho, OldDrawingsCleared) {
  Obra o;
  o.grava(0, 1, pilar(1, 1, 20, 40, 0, 0, 4, 4));
  o.base.write("obras/OB/OBPI.hed", "1\n0\n2000\n1\n2\n-1\n-1\n");
  o.base.write("obras/OB/OB0P.2000", "velho");
  o.base.write("obras/OB/ob1p.2", "velho");
  o.base.write("obras/OB/dxfs/OB1P_2.dxf", "velho");
  o.base.write("obras/OB/dxfs/OB1P_3.dxf", "de outro desenho");
  o.base.write("obras/OB/OB2P.7", "velho");
  o.base.write("obras/OB/OB2P.1600", "velho");
  o.base.write("obras/OB/OB0P.1", "velho");
  const ResultadoDesenhos r = GeraArquivoDesenho(o.st, o.opcoes);
  ASSERT_TRUE(r.concluido);
  for (const char* n : {"OB0P.2000", "ob1p.2", "dxfs/OB1P_2.dxf", "OB2P.7"}) EXPECT_FALSE(o.existe(n)) << n;
  EXPECT_TRUE(o.existe("dxfs/OB1P_3.dxf"));
  EXPECT_TRUE(o.existe("OB2P.1600"));
  EXPECT_NE(o.le("OB0P.1"), "velho");
  EXPECT_EQ(o.le("OBPI.hed"), "1\n0\n1\n-1\n-1\n");
}

// A failed write leaves the previous drawings and index as they were, and no
// temporary file behind.
TEST(GeraArquivoDesenho, FailedWriteKeepsOldDrawings) {
  for (const char* bloqueio : {"OBPI.hed.vznovo", "OB1P.3.vznovo"}) {
    SCOPED_TRACE(bloqueio);
    Obra o;
    o.grava(0, 1, pilar(1, 1, 20, 40, 0, 0, 4, 4));
    o.grava(1, 3, pilar(3, 1, 40, 40, 0, 0, 8, 8));
    ASSERT_TRUE(GeraArquivoDesenho(o.st, o.opcoes).concluido);
    const std::string indice = o.le("OBPI.hed"), d1 = o.le("OB0P.1"), d3 = o.le("OB1P.3");
    o.base.write("obras/OB/OB2P.9", "velho");
    // Column 1 is no longer detailed and column 3 changed; the new set cannot be written.
    TPilarCalculo n1 = pilar(1, 1, 20, 40, 0, 0, 4, 4);
    n1.Detalhado = 0;
    o.grava(0, 1, n1);
    o.grava(1, 3, pilar(3, 1, 40, 40, 0, 0, 12, 12));
    fs::create_directories(o.base.dir() / "obras/OB" / bloqueio / "x");
    const ResultadoDesenhos r = GeraArquivoDesenho(o.st, o.opcoes);
    EXPECT_FALSE(r.concluido);
    EXPECT_TRUE(r.status.empty());
    ASSERT_FALSE(o.log.msgs.empty());
    EXPECT_NE(o.log.msgs.back().texto.find("Não foi possível criar arquivo  "), std::string::npos);
    EXPECT_EQ(o.le("OBPI.hed"), indice);
    EXPECT_EQ(o.le("OB0P.1"), d1);
    EXPECT_EQ(o.le("OB1P.3"), d3);
    EXPECT_EQ(o.le("OB2P.9"), "velho");
    fs::remove_all(o.base.dir() / "obras/OB" / bloqueio);
    EXPECT_TRUE(o.temporarios().empty());
  }
}

TEST(GeraArquivoDesenho, MissingLevelKeepsOldDrawings) {
  Obra o;
  o.grava(0, 1, pilar(1, 1, 20, 40, 0, 0, 4, 4));
  ASSERT_TRUE(GeraArquivoDesenho(o.st, o.opcoes).concluido);
  const std::string d1 = o.le("OB0P.1");
  fs::remove(caminhoPilaresNivel("OB", 2));
  const ResultadoDesenhos r = GeraArquivoDesenho(o.st, o.opcoes);
  EXPECT_FALSE(r.concluido);
  ASSERT_FALSE(o.log.msgs.empty());
  EXPECT_EQ(o.log.msgs.back().titulo, "Crítica do Cálculo de Pilares.");
  EXPECT_NE(o.log.msgs.back().texto.find("Não encontrou o arquivo de PILAR"), std::string::npos);
  EXPECT_EQ(o.le("OB0P.1"), d1);
  EXPECT_TRUE(o.temporarios().empty());
}

TEST(GeraArquivoDesenho, DuplicateAndBadRecordsNamed) {
  Obra o;
  o.grava(1, 1, pilar(2, 1, 20, 40, 0, 0, 4, 4));
  o.grava(1, 2, pilar(2, 1, 20, 60, 0, 0, 8, 8));
  TPilarCalculo ruim = pilar(3, 1, 20, 40, 0, 0, 4, 4);
  ruim.BitolaFerro = 15;
  o.grava(1, 3, ruim);
  const ResultadoDesenhos r = GeraArquivoDesenho(o.st, o.opcoes);
  EXPECT_TRUE(r.concluido);
  ASSERT_EQ(o.log.msgs.size(), 2u);
  EXPECT_NE(o.log.msgs[0].texto.find("P2 repetido"), std::string::npos) << o.log.msgs[0].texto;
  EXPECT_NE(o.log.msgs[1].texto.find("P3"), std::string::npos) << o.log.msgs[1].texto;
  EXPECT_EQ(o.le("OBPI.hed"), "1\n1\n2\n-1\n-1\n");
  EXPECT_EQ(o.le("OB1P.2"), TextoDesenhoPilar(pilar(2, 1, 20, 40, 0, 0, 4, 4), 2.5f, o.st.cfg));
  EXPECT_FALSE(o.existe("OB1P.3"));
}

// The "4 cm cover?" question for 4-bar rectangles with a side of 30 cm.
TEST(GeraArquivoDesenho, CoverQuestion) {
  struct Caso {
    const char* nome;
    std::vector<int32_t> respostas;
    bool marca30;
    float cobri;
    std::vector<float> cobertos;  // cover of columns 1, 2, 3
    int perguntas;
  } casos[] = {
      {"Sim asks again", {kCobrimentoSim, kCobrimentoSim, kCobrimentoNao}, false, 3.0f, {4, 4, 3}, 3},
      {"Sim para Todos", {kCobrimentoNao, kCobrimentoSimTodos}, false, 3.0f, {3, 4, 4}, 2},
      {"Não para todos", {kCobrimentoSim, kCobrimentoNaoTodos}, false, 3.0f, {4, 3, 3}, 2},
      {"Não para todos first", {kCobrimentoNaoTodos}, false, 3.0f, {3, 3, 3}, 1},
      {"check box", {}, true, 3.0f, {4, 4, 4}, 0},
      {"cover already 4", {}, false, 4.0f, {4, 4, 4}, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Obra o;
    o.st.cfg.cobri_pp = c.cobri;
    o.st.opcoes.cobrimento30 = c.marca30;
    o.respostas.assign(c.respostas.begin(), c.respostas.end());
    o.grava(0, 1, pilar(1, 1, 30, 40, 0, 0, 4, 4));
    o.grava(0, 2, pilar(2, 1, 20, 30, 0, 0, 4, 4));
    o.grava(1, 3, pilar(3, 1, 30, 30, 0, 0, 4, 4));
    // Never asked: 6 bars, or no side of exactly 30.
    o.grava(1, 4, pilar(4, 1, 30, 40, 0, 0, 6, 6));
    o.grava(1, 5, pilar(5, 1, 25, 40, 0, 0, 4, 4));
    const ResultadoDesenhos r = GeraArquivoDesenho(o.st, o.opcoes);
    ASSERT_TRUE(r.concluido);
    ASSERT_EQ(r.desenhos.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(r.desenhos[std::size_t(i)].cobrimento, c.cobertos[std::size_t(i)]) << i;
    EXPECT_FLOAT_EQ(r.desenhos[3].cobrimento, c.cobri);
    EXPECT_FLOAT_EQ(r.desenhos[4].cobrimento, c.cobri);
    EXPECT_EQ(int(o.perguntas.size()), c.perguntas);
    EXPECT_TRUE(o.respostas.empty());
    // The stirrup detail of the drawing is dimensioned with the cover used.
    const std::string d1 = o.le("OB0P.1");
    const float c1 = c.cobertos[0];
    EXPECT_NE(d1.find(cformat("\n%.0f\n%.0f\n", 30 - 2 * c1, 40 - 2 * c1)), std::string::npos);
  }
  Obra o;
  o.st.cfg.cobri_pp = 3.0f;
  o.respostas = {kCobrimentoSim};
  o.grava(0, 1, pilar(1, 1, 30, 40, 0, 0, 4, 4));
  GeraArquivoDesenho(o.st, o.opcoes);
  ASSERT_EQ(o.perguntas.size(), 1u);
  EXPECT_EQ(o.perguntas[0], "Pilar P1 do Piso Tipo 1 .Gerar desenhos com o cobrimento 4 cm ?");
  // 30 x 11 (330 cm²) is asked, and keeps the project cover whatever the answer.
  Obra p;
  p.st.cfg.cobri_pp = 3.0f;
  p.respostas = {kCobrimentoSimTodos};
  p.grava(0, 1, pilar(1, 1, 11, 30, 0, 0, 4, 4));
  const ResultadoDesenhos r = GeraArquivoDesenho(p.st, p.opcoes);
  EXPECT_EQ(p.perguntas.size(), 1u);
  ASSERT_EQ(r.desenhos.size(), 1u);
  EXPECT_FLOAT_EQ(r.desenhos[0].cobrimento, 3.0f);
}

// ---- L, T, double-T and circular sections ---------------------------------------------

namespace {

// Circles (x1, y1, x2, y2) of a drawing, in file order.
std::vector<std::array<long, 4>> circulos(const std::string& s) {
  std::vector<std::array<long, 4>> v;
  auto l = linhas(s);
  for (std::size_t i = 0; i + 5 < l.size(); ++i) {
    // Record starts are found by walking the grammar as le() does.
    const std::string& k = l[i];
    if (k == "900") i += 1;
    else if (k == "0") i += 5;
    else if (k == "5") {
      v.push_back({std::stol(l[i + 1]), std::stol(l[i + 2]), std::stol(l[i + 3]), std::stol(l[i + 4])});
      i += 5;
    } else if (k == "1") i += 5;
    else if (k == "2") i += 16;
    else break;
  }
  return v;
}

}  // namespace

TEST(DesenhoPilar, SectionGoldens) {
  const ConfiguracaoPilar cfg = teste::configuracao();
  struct Caso {
    const char* nome;
    TPilarCalculo p;
  } casos[] = {
      {"te_20_20_60_60_11.txt", pilar(1, 3, 20, 20, 60, 60, 11, 11)},
      {"te_20_20_60_60_24.txt", pilar(1, 3, 20, 20, 60, 60, 24, 20)},
      {"ele_20_20_50_60_9.txt", pilar(2, 2, 20, 20, 50, 60, 9, 9)},
      {"ele_20_20_50_60_20.txt", pilar(2, 2, 20, 20, 50, 60, 20, 20)},
      {"duplote_20_20_60_60_13.txt", pilar(3, 4, 20, 20, 60, 60, 13, 13)},
      {"duplote_20_20_60_60_28.txt", pilar(3, 4, 20, 20, 60, 60, 28, 28)},
      {"circular_30_6.txt", pilar(4, 5, 30, 0, 0, 0, 6, 6)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string t = TextoDesenhoPilar(c.p, 2.5f, cfg);
    const Registros r = le(t);
    EXPECT_TRUE(r.terminou);
    confereGolden(c.nome, t);
  }
}

// Every bar is drawn once, never fewer than the corner bars of the shape.
TEST(DesenhoPilar, SectionBarCounts) {
  const ConfiguracaoPilar cfg = teste::configuracao();
  struct Forma {
    int32_t tipo;
    float bw, h, bl, hl;
    int32_t cantos;
  } formas[] = {{3, 20, 20, 60, 60, 10}, {2, 20, 20, 50, 60, 8}, {4, 20, 20, 60, 60, 12},
                {3, 25, 15, 80, 45, 10}, {2, 15, 20, 70, 45, 8}, {4, 15, 20, 80, 90, 12}};
  for (const Forma& f : formas)
    for (int32_t n : {4, 8, 9, 10, 11, 12, 13, 14, 17, 23, 40}) {
      SCOPED_TRACE(testing::Message() << "tipo " << f.tipo << " N " << n);
      const auto cs = circulos(TextoDesenhoPilar(pilar(1, f.tipo, f.bw, f.h, f.bl, f.hl, n, n), 2.5f, cfg));
      EXPECT_EQ(int32_t(cs.size()), 1 + std::max(n, f.cantos));
      // Bars lie inside the drawing of the section.
      for (const auto& k : cs) {
        EXPECT_GE(std::min(k[0], k[2]), 50);
        EXPECT_LE(std::max(k[0], k[2]), 900);
      }
    }
  for (int32_t n : {1, 6, 13}) {
    const auto cs = circulos(TextoDesenhoPilar(pilar(1, 5, 30, 0, 0, 0, n, n), 2.5f, cfg));
    EXPECT_EQ(int32_t(cs.size()), 1 + 3 + n) << n;  // mark, outline, stirrup, detail, bars
  }
}

TEST(DesenhoPilar, SectionEdgeCases) {
  const ConfiguracaoPilar cfg = teste::configuracao();
  // A circle of 6 bars: the first at 60°, the last at 360° (x = 225 + 145 - S, y = 275).
  auto cs = circulos(TextoDesenhoPilar(pilar(1, 5, 30, 0, 0, 0, 6, 6), 2.5f, cfg));
  ASSERT_EQ(cs.size(), 10u);
  EXPECT_EQ(cs.back(), (std::array<long, 4>{351, 285, 370, 265}));
  // S = 9,72: centre (225 + 135,28 cos 60°, 275 + 135,28 sin 60°) = (292,64, 392,15).
  EXPECT_EQ(cs[4], (std::array<long, 4>{283, 402, 302, 382}));

  // An L of 9 bars: the further bar goes to the vertical free side (left leg,
  // below the horizontal leg) only when h' - h is strictly larger than h.
  struct L9 {
    float h, hl;
    bool ladoLivre;
  } ls[] = {{20, 60, true}, {30, 60, false}, {35, 60, false}};
  for (const L9& l : ls) {
    const TPilarCalculo p = pilar(1, 2, 20, l.h, 50, l.hl, 9, 9);
    cs = circulos(TextoDesenhoPilar(p, 2.5f, cfg));
    ASSERT_EQ(cs.size(), 10u);
    const double s = 350.0 / l.hl, m = std::max(10.0, s * 2.5);
    const double yLeg = 100 + s * l.h - m;  // P5Ly: the inner side of the horizontal leg's stirrup
    const auto& b = cs.back();
    EXPECT_EQ(b[0], std::lround(50 + m)) << l.h;  // on the left leg
    EXPECT_EQ((b[1] + b[3]) / 2.0 > yLeg, l.ladoLivre) << l.h;
  }

  // A T of 11 bars: the first step goes to the largest spacing (the web sides,
  // 40 / 2 against 20 / 2, 20 / 2 and 20 / 2) and only its first bar is drawn,
  // on the left leg.
  cs = circulos(TextoDesenhoPilar(pilar(1, 3, 20, 20, 60, 60, 11, 11), 2.5f, cfg));
  ASSERT_EQ(cs.size(), 12u);
  EXPECT_EQ(cs.back()[0], std::lround(50 + 350.0 / 60 * 20 + 350.0 / 60 * 2.5));
  // Equal spacings: the web sides go before the flange thickness (h' - h = h).
  cs = circulos(TextoDesenhoPilar(pilar(1, 3, 20, 30, 60, 60, 11, 11), 2.5f, cfg));
  ASSERT_EQ(cs.size(), 12u);
  EXPECT_LT(cs.back()[1], std::lround(100 + 350.0 / 60 * 30));

  // A stirrup set of count 0 writes no bar object; no ties, no "Ganchos".
  TPilarCalculo t = pilar(1, 3, 20, 20, 60, 60, 10, 10);
  t.Estribo2.Qtd = 0;
  Registros r = le(TextoDesenhoPilar(t, 2.5f, cfg));
  EXPECT_EQ(r.barras, 2);
  EXPECT_EQ(std::count(r.textosLidos.begin(), r.textosLidos.end(), "Ganchos"), 0);
  // Many bars with thin stirrups (20 diameters = 6,8 cm): the web width's bars,
  // 7 cm apart, get ties with their "Ganchos" object (code 89).
  TPilarCalculo dt = pilar(1, 4, 20, 20, 60, 60, 40, 40);
  dt.Estribo1.Bitola = 0;
  r = le(TextoDesenhoPilar(dt, 2.5f, cfg));
  EXPECT_GT(std::count(r.textosLidos.begin(), r.textosLidos.end(), "Ganchos"), 0);
  EXPECT_EQ(r.barrasLidas.back()[15], "89");
  // The L writer draws nothing for a record of another type.
  ArquivoDesenho d;
  EstadoDesenho e;
  e.cobri_ppativo = 2.5f;
  ele(d, pilar(1, 3, 20, 20, 60, 60, 10, 10), e);
  EXPECT_TRUE(d.str().empty());
  // The form area of the trailer follows the perimeter of each shape.
  for (auto [tipo, perim] : {std::pair{2, 220.0}, std::pair{3, 240.0}, std::pair{4, 240.0}, std::pair{5, 94.248}}) {
    TPilarCalculo q = tipo == 5 ? pilar(1, 5, 30, 0, 0, 0, 6, 6) : pilar(1, tipo, 20, 20, tipo == 2 ? 50 : 60, 60, 12, 12);
    const std::string txt = TextoDesenhoPilar(q, 2.5f, cfg);
    EXPECT_NE(txt.find(cformat("\n%f\n", double(2.8f) * perim / 100.0)), std::string::npos) << tipo;
  }
}
