// Doors and windows: the heights file, the panel's checks, the capture from
// the door and window layers, the two-line include and the removal pick.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "plantor/elements/PortasJanelas.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

using namespace vz::plantor;

namespace {

constexpr int32_t kJanela = 2, kPorta = 3;  // layers

struct Fixture {
  std::unique_ptr<PlantorState> p = std::make_unique<PlantorState>();
  PlantorState& st = *p;
  vz::MessageLog log;
  Fixture() {
    st.mensagens = &log;
    st.NumeroLayerJanela = kJanela;
    st.NumeroLayerPorta = kPorta;
  }
  std::string ultima() const { return log.msgs.empty() ? std::string() : log.msgs.back().texto; }
  // A horizontal beam of one bar along y = yc from x 0 to 10, faces at yc +- 0.1.
  int32_t vigaHorizontal(double yc) {
    TBarraViga b;
    b.xcentroinicio = 0, b.ycentroinicio = yc, b.xcentrofim = 10, b.ycentrofim = yc;
    b.xesqinicio = 0, b.yesqinicio = yc + 0.1, b.xesqfim = 10, b.yesqfim = yc + 0.1;
    b.xdirinicio = 0, b.ydirinicio = yc - 0.1, b.xdirfim = 10, b.ydirfim = yc - 0.1;
    const int32_t nb = st.AcrescentaBarraViga(b);
    const int32_t v = ++st.NumeroDeVigas;
    st.Vigas[v].numerobarras = 1;
    st.Vigas[v].barras[1] = nb;
    return v;
  }
  // A jamb line across y = yc at x.
  int32_t jamba(double x, double yc, int32_t layer) {
    TLinhaDxf l{x, yc - 0.5, x, yc + 0.5, 0, layer};
    return st.AcrescentaLinhaDxf(l);
  }
};

}  // namespace

TEST(PortasJanelas, HeightsFileRoundTripAndDefaults) {
  vz::test::TempBase b;
  const auto arq = b.dir() / "obras/CUR01/PortaJanela.par";
  std::filesystem::create_directories(arq.parent_path());
  Fixture f;
  AlturasPortaJanela lidas;
  ASSERT_TRUE(SalvaPortaJanela(f.st, arq, "1,5", "2,2", &lidas));
  EXPECT_EQ(vz::readWholeFile(arq).value_or(""), "1.500000\n2.200000\n");
  EXPECT_FLOAT_EQ(LePortaJanela(arq).PadHjanela, 1.5f);
  EXPECT_FLOAT_EQ(LePortaJanela(arq).PadHporta, 2.2f);
  EXPECT_FLOAT_EQ(lidas.PadHporta, 2.2f);
  EXPECT_EQ(CaminhoPortaJanela("CUR01").filename(), "PortaJanela.par");

  // Bad heights: a critique and the file as it was.
  for (auto [j, p] : {std::pair{"1.2.0", "2"}, {"0", "2,1"}, {"1,2", ""}, {"1,2", "-2"}, {"150", "2"}}) {
    EXPECT_FALSE(SalvaPortaJanela(f.st, arq, j, p)) << j << " " << p;
    EXPECT_EQ(vz::readWholeFile(arq).value_or(""), "1.500000\n2.200000\n");
  }

  // Missing or garbled: the defaults; CR LF read.
  struct Caso {
    std::optional<std::string> conteudo;
    float janela, porta;
  } casos[] = {{std::nullopt, 1.2f, 2.1f},
               {"", 1.2f, 2.1f},
               {"abc\n2.1\n", 1.2f, 2.1f},
               {"1.0\n", 1.2f, 2.1f},
               {"1.0\n-3\n", 1.2f, 2.1f},
               {"1.100000\r\n2.300000\r\n", 1.1f, 2.3f}};
  for (const auto& c : casos) {
    std::filesystem::remove(arq);
    if (c.conteudo) b.write("obras/CUR01/PortaJanela.par", *c.conteudo);
    const AlturasPortaJanela a = LePortaJanela(arq);
    EXPECT_FLOAT_EQ(a.PadHjanela, c.janela) << c.conteudo.value_or("(sem arquivo)");
    EXPECT_FLOAT_EQ(a.PadHporta, c.porta) << c.conteudo.value_or("(sem arquivo)");
  }
}

TEST(PortasJanelas, PanelOpensOnlyOnAFloorReadyForOpenings) {
  Fixture f;
  f.st.Cabecalho.NumeroDePisos = 4;
  f.st.PisoAtivo = 1;
  EXPECT_FALSE(PodeAbrirPortasJanelas(f.st));  // no drawing: silently
  EXPECT_TRUE(f.log.msgs.empty());
  f.st.LeuDxf = 1;
  struct Passo {
    std::function<void(PlantorState&)> prepara;
    const char* critica;
  } passos[] = {
      {[](PlantorState& s) { s.PisoAtivo = 4; }, " No Piso Fundação não tem Portas ou Janelas"},
      {[](PlantorState& s) { s.PisoAtivo = 1; }, " Arquitetuna ainda não foi escalonada"},
      {[](PlantorState& s) { s.desenhoescalonado = 1; }, " Ponto Base não informado"},
      {[](PlantorState& s) { s.PontoBaseInformado = 1; }, " Primeiro lance os Pilares"},
      {[](PlantorState& s) { s.NumeroDePilaresDxf = 1; }, " Primeiro lance as Vigas"},
  };
  for (const auto& p : passos) {
    p.prepara(f.st);
    EXPECT_FALSE(PodeAbrirPortasJanelas(f.st));
    EXPECT_EQ(f.ultima(), p.critica);
  }
  f.vigaHorizontal(0);
  EXPECT_TRUE(PodeAbrirPortasJanelas(f.st));
}

TEST(PortasJanelas, CaptureMakesOneOpeningPerPairOfJambs) {
  Fixture f;
  f.vigaHorizontal(0);
  f.vigaHorizontal(5);
  f.jamba(1, 0, kJanela);
  f.jamba(2.2, 0, kJanela);
  f.jamba(3, 0, kJanela);  // a third waits for a partner on the same beam: none
  f.jamba(6, 5, kJanela);
  f.jamba(7, 5, kPorta);  // the second line on the door layer: door height
  f.jamba(8, 5, 1);       // another layer: ignored
  EXPECT_EQ(CapturaPortasJanelas(f.st, 1.2f, 2.1f), 2);
  ASSERT_EQ(f.st.numerojanelas, 2);
  const TPortaJanela& a = f.st.DXFjanela[1];
  EXPECT_EQ(a.viga, 1);
  EXPECT_EQ(a.barra, 1);
  EXPECT_EQ(a.marca, 999);
  EXPECT_FLOAT_EQ(a.alturaabertura, 1.2f);
  EXPECT_NEAR(a.xp1, 1, 1e-9);
  EXPECT_NEAR(a.yp1, 0.1, 1e-9);  // left face
  EXPECT_NEAR(a.yp2, -0.1, 1e-9);
  EXPECT_NEAR(a.xp3, 2.2, 1e-9);
  EXPECT_FLOAT_EQ(f.st.DXFjanela[2].alturaabertura, 2.1f);
  EXPECT_EQ(f.st.DXFjanela[2].viga, 2);

  // Again: refused, nothing changed.
  EXPECT_EQ(CapturaPortasJanelas(f.st, 1.2f, 2.1f), 0);
  EXPECT_EQ(f.ultima(), "Já há Janelas no Projeto, apague-os.");
  EXPECT_EQ(f.log.msgs.back().titulo, " Crítica da entrada de Janelas ");
  EXPECT_EQ(f.st.numerojanelas, 2);

  // At the table's capacity the capture stops with its message, keeping what
  // it made.
  Fixture g;
  g.vigaHorizontal(0);
  for (int i = 0; i < 420; ++i) g.jamba(0.01 + i * 0.02, 0, kJanela);
  EXPECT_EQ(CapturaPortasJanelas(g.st, 1.2f, 2.1f), kEntradasDXFjanela - 1);
  EXPECT_EQ(g.st.numerojanelas, kEntradasDXFjanela - 1);
  EXPECT_NE(g.ultima().find("Portas e Janelas"), std::string::npos) << g.ultima();
}

TEST(PortasJanelas, IncludeWithTwoLinesAndRemoveWithTheNearestJamb) {
  Fixture f;
  f.vigaHorizontal(0);
  const int32_t l1 = f.jamba(1, 0, 1);
  f.jamba(2.2, 0, 1);
  const int32_t linhas = f.st.NumeroDeLinhasDXF;
  InclusaoJanela inc;
  EXPECT_EQ(ClicaInclusaoJanela(f.st, inc, 1.05, 0.3, false, 1.2f, 2.1f), 0);
  EXPECT_EQ(inc.primeira, l1);
  EXPECT_EQ(f.st.DXFlinha[linhas + 1].layer, kJanela);  // the spare entry shows it
  EXPECT_EQ(f.st.NumeroDeLinhasDXF, linhas);
  EXPECT_EQ(ClicaInclusaoJanela(f.st, inc, 2.15, 0.3, false, 1.2f, 2.1f), 1);
  ASSERT_EQ(f.st.numerojanelas, 1);
  EXPECT_NEAR(f.st.DXFjanela[1].xp1, 1, 1e-9);
  EXPECT_NEAR(f.st.DXFjanela[1].xp3, 2.2, 1e-9);
  EXPECT_FLOAT_EQ(f.st.DXFjanela[1].alturaabertura, 1.2f);

  // A full line table: the spare entries are not written past its end.
  Fixture g;
  g.vigaHorizontal(0);
  for (int i = 1; i < kEntradasDXFlinha - 2; ++i) g.jamba(20 + i, 0, 1);
  g.jamba(1, 0, 1);
  g.jamba(2.2, 0, 1);
  ASSERT_EQ(g.st.NumeroDeLinhasDXF, kEntradasDXFlinha - 1);
  InclusaoJanela cheia;
  ClicaInclusaoJanela(g.st, cheia, 1.0, 0.3, true, 1.2f, 2.1f);
  EXPECT_EQ(ClicaInclusaoJanela(g.st, cheia, 2.2, 0.3, true, 1.2f, 2.1f), 1);
  EXPECT_FLOAT_EQ(g.st.DXFjanela[1].alturaabertura, 2.1f);
  EXPECT_EQ(g.st.NumeroDeLinhasDXF, kEntradasDXFlinha - 1);

  // Removal: the jamb as a segment, within 0.6 m, the nearest opening; asked
  // first. A click beside the opening, level with its side's line, picks
  // nothing.
  f.jamba(5, 0, 1);
  f.jamba(6, 0, 1);
  InclusaoJanela outra;
  ClicaInclusaoJanela(f.st, outra, 5, 0.3, false, 1.2f, 2.1f);
  ASSERT_EQ(ClicaInclusaoJanela(f.st, outra, 6, 0.3, false, 1.2f, 2.1f), 1);
  ASSERT_EQ(f.st.numerojanelas, 2);
  EXPECT_EQ(JanelaParaRetirar(f.st, 8.5, 0.3), 0);
  EXPECT_EQ(JanelaParaRetirar(f.st, 1.5, 0.3), 1);
  EXPECT_EQ(JanelaParaRetirar(f.st, 5.4, -0.2), 2);
  std::string pergunta;
  EXPECT_FALSE(RetiraJanela(f.st, 5.4, -0.2, [&](const std::string& p) {
    pergunta = p;
    return false;
  }));
  EXPECT_EQ(pergunta, " Retira a abertura 2 da viga 1 (altura 1,20 m)?");
  EXPECT_EQ(f.st.DXFjanela[2].viga, 1);
  EXPECT_TRUE(RetiraJanela(f.st, 5.4, -0.2, [](const std::string&) { return true; }));
  EXPECT_EQ(f.st.DXFjanela[2].viga, 0);
  EXPECT_EQ(f.st.DXFjanela[2].marca, 999);
  EXPECT_EQ(f.st.numerojanelas, 2);
  EXPECT_EQ(JanelaParaRetirar(f.st, 5.4, -0.2), 0);  // a cleared opening is not found again
  EXPECT_EQ(f.st.DXFjanela[1].viga, 1);
}
