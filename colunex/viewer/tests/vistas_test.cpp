#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "colunex/viewer/pisodes.h"
#include "colunex/viewer/vistas.h"
#include "shared/model/arquivos.h"
#include "shared/recordfile.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;

namespace {

namespace fs = std::filesystem;

UniversoPixel planoInicial() {
  UniversoPixel u;
  u.InitUniverso(452, 350);
  u.SetUniverso(0, 0, 19000, 19000);
  return u;
}

TEST(UniversoPixel, TransformEdgeCases) {
  UniversoPixel u = planoInicial();
  EXPECT_DOUBLE_EQ(u.Ux, 19000.0 / 452);
  EXPECT_DOUBLE_EQ(u.Uy, 19000.0 / 350);
  EXPECT_EQ(u.Yuniv(u.YUMIN), 350);
  EXPECT_EQ(u.Yuniv(u.YUMAX), 0);
  EXPECT_EQ(u.Xuniv(u.XUMIN), 0);
  EXPECT_EQ(u.Xtela(0), 0);
  EXPECT_EQ(u.Ytela(350), 0);
  EXPECT_EQ(u.Xtela(451.9), int32_t(451 * (19000.0 / 452)));  // the pixel is cut first
  // Windows that are empty or reversed are refused; any positive extent is taken.
  EXPECT_TRUE(u.SetUniverso(0, 0, 100, 100));
  EXPECT_FALSE(u.SetUniverso(0, 0, 0, 100));
  EXPECT_FALSE(u.SetUniverso(10, 0, 5, 100));
  EXPECT_EQ(u.XUMAX, 100);
  EXPECT_TRUE(u.SetUniverso(0, 0, 1e-9, 1e-9));
  // Far outside the canvas the pixel is held at the int range.
  EXPECT_EQ(u.Xuniv(1e6), 2147483647);
  UniversoPixel semTela;
  EXPECT_FALSE(semTela.SetUniverso(0, 0, 10, 10));
}

TEST(UniversoPixel, PlanZoomStepsAndLimits) {
  UniversoPixel u = planoInicial();
  ZoomMaisPlanta(u, 19000, 19000);
  EXPECT_EQ(u.XUMIN, 2375);
  EXPECT_EQ(u.YUMIN, 2375);
  EXPECT_EQ(u.XUMAX, 16625);
  EXPECT_EQ(u.YUMAX, 16625);
  ZoomMenos(u);
  EXPECT_DOUBLE_EQ(u.XUMIN, 593.75);
  EXPECT_DOUBLE_EQ(u.YUMAX, 18406.25);
  u.SetUniverso(0, 0, 30000, 30000);
  ZoomMaisPlanta(u, 19000, 19000);
  EXPECT_EQ(u.XUMIN, 18975);
  EXPECT_EQ(u.XUMAX, 19000);
  // Click zoom on a 19000 mm window gives 4750 mm about the click.
  u = planoInicial();
  ZoomNoPonto(u, 226, 175);
  EXPECT_DOUBLE_EQ(u.Delta_RUx, 4750);
  EXPECT_DOUBLE_EQ(u.Delta_RUy, 4750);
  // A zoom window picked upper-right first changes nothing.
  u = planoInicial();
  EXPECT_FALSE(ZoomJanela(u, 300, 50, 100, 300));
  EXPECT_EQ(u.XUMAX, 19000);
  EXPECT_TRUE(ZoomJanela(u, 100, 300, 300, 50));
  EXPECT_LT(u.XUMAX, 19000);
  // Fit with a limit of 0 leaves the window.
  Ajusta(u, 0, 19000);
  EXPECT_LT(u.XUMAX, 19000);
  Ajusta(u, 19000, 19000);
  EXPECT_EQ(u.XUMAX, 19000);
}

TEST(UniversoPixel, DrawingZoomAndPan) {
  UniversoPixel u;
  u.InitUniverso(400, 320);
  u.SetUniverso(0, 0, 1000, 800);
  ZoomMaisDesenho(u);
  EXPECT_EQ(u.XUMIN, 125);
  EXPECT_EQ(u.XUMAX, 875);
  EXPECT_EQ(u.YUMIN, 100);
  EXPECT_EQ(u.YUMAX, 700);
  u.SetUniverso(0, 0, 1000, 800);
  ZoomMenos(u);
  EXPECT_EQ(u.XUMIN, -125);
  EXPECT_EQ(u.YUMAX, 900);
  u.SetUniverso(0, 0, 1, 1);
  ZoomMaisDesenho(u);
  EXPECT_EQ(u.XUMAX, 1);  // both edges cut to 0: unchanged
  // Pan: 11 pixels right moves x left by a quarter; 20 right and 20 up moves
  // y down twice and x once; a further drag needs a new press.
  struct Caso {
    double dx, dy;
    double xmin, ymin;
    int passos;
  } casos[] = {{11, 0, -250, 0, 1}, {11, 7, -250, 200, 1}, {20, -20, -250, -400, 2}, {0, -20, 0, -200, 1},
               {5, 5, 0, 0, 0}};
  for (const auto& c : casos) {
    u.SetUniverso(0, 0, 1000, 800);
    EstadoMove m{true, 100, 100};
    EXPECT_EQ(PassoMove(u, m, 100 + c.dx, 100 + c.dy), c.passos) << c.dx << "," << c.dy;
    EXPECT_DOUBLE_EQ(u.XUMIN, c.xmin) << c.dx << "," << c.dy;
    EXPECT_DOUBLE_EQ(u.YUMIN, c.ymin) << c.dx << "," << c.dy;
    if (c.passos > 0) {
      EXPECT_EQ(PassoMove(u, m, 300, 300), 0) << "a step needs a new press";
    }
  }
}

TEST(RotulosPlanta, LabelSizesAndBarLabels) {
  EXPECT_DOUBLE_EQ(TamanhoRotuloPlanta(40), 8);
  EXPECT_NEAR(TamanhoRotuloPlanta(12), 16.67, 0.01);
  EXPECT_DOUBLE_EQ(TamanhoRotuloPlanta(5), 8);
  EXPECT_DOUBLE_EQ(TamanhoRotuloPlanta(1), 20);
  EXPECT_DOUBLE_EQ(TamanhoFonteDesenho(40, true), 7.5);
  EXPECT_DOUBLE_EQ(TamanhoFonteDesenho(20, true), 12);
  EXPECT_DOUBLE_EQ(TamanhoFonteDesenho(20, false), 3);
  EXPECT_DOUBLE_EQ(TamanhoFonteDesenho(10, true), 3);
  TBarraCalculo b{};
  b.Laje1 = 3;
  b.LadoLaje1 = 2;
  b.Laje2 = 4;
  b.LadoLaje2 = 1;
  b.IndiceViga = 5;
  b.NumeroViga = 2;
  EXPECT_EQ(RotuloBarra(b, 12, {true, true, true}), "B12 [L3,2]<->[L4,1] V5[2]");
  EXPECT_EQ(RotuloBarra(b, 12, {true, false, false}), "B12");
  b.Laje1 = 0;
  EXPECT_EQ(RotuloBarra(b, 12, {false, true, true}), "<->[L4,1] V5[2]");
}

TEST(EscolhaDePilar, NearestFirstInOrderAndBounded) {
  std::vector<TPontoCalculo> p(4);
  p[0] = {1000, 0, 0, 2};   // no column
  p[1] = {0, 1000, 7, 0};
  p[2] = {0, -1000, 9, 0};  // equally far: the first wins
  p[3] = {40000, 0, 3, 1};
  EXPECT_EQ(EscolhePilar(p, 0, 0), 2);
  EXPECT_EQ(EscolhePilar(p, 40100, 0), 4);
  EXPECT_EQ(EscolhePilar(p, 0, 40000), 0);  // nothing within 32000 mm
  EXPECT_EQ(EscolhePilar({}, 0, 0), 0);
  // Stepping to the picked column, and no stepping to one not in the list.
  EXPECT_EQ(PassosAteOPilar({1, 2, 5, 8}, 1, 5), (std::vector<int>{1, 1}));
  EXPECT_EQ(PassosAteOPilar({1, 2, 5, 8}, 8, 2), (std::vector<int>{-1, -1}));
  EXPECT_TRUE(PassosAteOPilar({1, 2, 5, 8}, 2, 2).empty());
  EXPECT_TRUE(PassosAteOPilar({1, 2, 5, 8}, 2, 4).empty());
}

// A floor of `n` nodes and a control list of `nCtrl` points.
struct ObraPiso {
  test::TempBase base;
  void pontos(int n) {
    std::string s = cformat("%d\n", n);
    for (int i = 1; i <= n; ++i) s += cformat("%d\n%d\n%d\n%d\n0\n1\n0.0\n0.0\n", 1000 * i, 500, i % 2 ? i : 0, i % 2 ? 0 : 2);
    base.write("obras/OB/OBPT.1", s);
  }
  void controle(int n) {
    std::string s(8, '\0');
    for (int i = 1; i <= n; ++i) {
      int32_t v[2] = {1000 * i, 700};
      s.append(reinterpret_cast<const char*>(v), 8);
    }
    base.write("obras/OB/OBPt.999", s);
  }
};

TEST(LeDadosDoPisoAtivo, ControlPointsAddedInMemoryOnly) {
  ObraPiso o;
  o.pontos(10);
  o.controle(12);
  const std::string antes = o.base.read("obras/OB/OBPt.999");
  PisoViewer p;
  ExibicaoPlanta x;
  auto r = LeDadosDoPisoAtivo({"OB", 1, 0, 1.0}, p, x);
  EXPECT_EQ(r.mensagem, "");
  ASSERT_EQ(p.Pontosdes.size(), 12u);
  EXPECT_EQ(p.Pontosdes[10].x, -11000);
  EXPECT_EQ(p.Pontosdes[10].y, 700);
  EXPECT_EQ(p.Pontosdes[11].TipoNo, 2);
  EXPECT_EQ(p.pilarDoNo(12).NumeroPilar, 12);
  EXPECT_EQ(p.pilarDoNo(11).TipoSecaoFixo, 1);
  EXPECT_EQ(p.pilarDoNo(11).FatorViga[4], 1.0f);
  EXPECT_EQ(p.NR_PILARdes, 12);
  // Viewing writes nothing and creates nothing.
  EXPECT_EQ(o.base.read("obras/OB/OBPt.999"), antes);
  EXPECT_FALSE(fs::exists(o.base.dir() / "obras/OB/OBPI#.0"));
  EXPECT_FALSE(fs::exists(o.base.dir() / "obras/OB/OBLA.1"));

  // 12 nodes and 10 control points: the floor as it is, the list untouched.
  ObraPiso q;
  q.pontos(12);
  q.controle(10);
  const std::string ctrl = q.base.read("obras/OB/OBPt.999");
  PisoViewer p2;
  LeDadosDoPisoAtivo({"OB", 1, 0, 1.0}, p2, x);
  EXPECT_EQ(p2.Pontosdes.size(), 12u);
  EXPECT_EQ(p2.Pontosdes[11].x, 12000);
  EXPECT_EQ(q.base.read("obras/OB/OBPt.999"), ctrl);
  EXPECT_EQ(p2.pilarDoNo(11).NumeroPilar, 0);  // beyond the (missing) file: all zero
}

TEST(LeDadosDoPisoAtivo, DisplayFileOpeningsArchitectureAndBadInput) {
  test::TempBase base;
  std::string pd;
  for (int i = 0; i < 8; ++i) pd += cformat("%d\n", i + 1);
  for (int i = 0; i < 11; ++i) pd += "1\n";
  pd += "30000\n25000\n";
  for (int i = 1; i <= 60; ++i) pd += cformat("%d\n%d\n", i == 1 ? 5000 : 0, i == 2 ? 3000 : 0);
  base.write("obras/OB/OB.pd", pd);
  base.write("obras/OB/OBPJ.1", "2\n0\n0\n0\n0\n100\n200\n300\n200\n0\n1\n0\n0\n5\n5\n5\n90\n");
  base.write("obras/OB/OBhig.1", "  10,5   20  30.25 40\nlixo\n1 2 3 4\n-1 0 0 0\n9 9 9 9\n");
  PisoViewer p;
  ExibicaoPlanta x;
  auto r = LeDadosDoPisoAtivo({"OB", 1, 0, 1.0}, p, x);
  EXPECT_EQ(x.corvgdes, 8);
  EXPECT_EQ(x.Limitexdes, 25000);
  EXPECT_EQ(x.Limiteydes, 25000);
  EXPECT_EQ(x.xl[1], 5000);
  EXPECT_EQ(x.yl[2], 3000);
  ASSERT_EQ(p.PortaJanelasdes.size(), 2u);
  EXPECT_EQ(p.PortaJanelasdes[1].tipo, 1);
  EXPECT_EQ(p.PortaJanelasdes[1].y2, 90);
  ASSERT_EQ(p.DXF.size(), 2u);
  EXPECT_FLOAT_EQ(p.DXF[0].x1, 10.5f);
  EXPECT_FLOAT_EQ(p.DXF[0].x2, 30.25f);
  EXPECT_NE(r.mensagem.find("1 linhas da arquitetura"), std::string::npos) << r.mensagem;
  // A display file cut short keeps what it gave; a garbled opening count is told.
  base.write("obras/OB/OB.pd", "0\n1\nxx\n");
  base.write("obras/OB/OBPJ.1", "3\n0\n0\n");
  base.write("obras/OB/OBhig.1", "-1 0 0 0\n5 5 5 5\n");
  ExibicaoPlanta y;
  auto r2 = LeDadosDoPisoAtivo({"OB", 1, 0, 1.0}, p, y);
  EXPECT_EQ(y.corptdes, 1);
  EXPECT_NE(r2.mensagem.find("exibição"), std::string::npos);
  EXPECT_NE(r2.mensagem.find("portas e janelas"), std::string::npos);
  EXPECT_TRUE(p.DXF.empty());
  // A project code that could leave the project folder is refused.
  auto r3 = LeDadosDoPisoAtivo({"../x", 1, 0, 1.0}, p, y);
  EXPECT_NE(r3.mensagem.find("inválido"), std::string::npos);
}

TEST(LeDadosDoPisoAtivo, ExtremeValuesAreHeldWhereTheyAreRead) {
  // Each row: a file of the floor with one value at the edge of its type.
  // The viewer negates a project point's x (a node the floor lacks) and takes
  // "15 - colour" for the selected column: neither may overflow.
  struct Caso {
    const char* arquivo;
    std::string conteudo;
    std::function<void(const ResultadoPiso&, const PisoViewer&, const ExibicaoPlanta&)> confere;
  };
  auto lista = [](int32_t x, int32_t y) {
    std::string s(8, '\0');
    for (int32_t v : {1000, 700, 2000, 700, x, y}) s.append(reinterpret_cast<const char*>(&v), 4);
    return s;
  };
  auto exibicao = [](int32_t corPilar, int32_t corPonto) {
    std::string pd = cformat("%d\n%d\n", int(corPilar), int(corPonto));
    for (int i = 0; i < 6; ++i) pd += "3\n";
    for (int i = 0; i < 11; ++i) pd += "1\n";
    return pd + "30000\n25000\n";
  };
  const Caso casos[] = {
      {"OBPt.999", lista(INT32_MIN, 700),
       [](const ResultadoPiso& r, const PisoViewer& p, const ExibicaoPlanta&) {
         EXPECT_NE(r.mensagem.find("ponto 3 fora dos limites"), std::string::npos) << r.mensagem;
         EXPECT_EQ(p.Pontosdes.size(), 2u);  // the floor's own nodes only
       }},
      {"OBPt.999", lista(5000, INT32_MIN),
       [](const ResultadoPiso& r, const PisoViewer& p, const ExibicaoPlanta&) {
         EXPECT_NE(r.mensagem.find("ponto 3 fora dos limites"), std::string::npos) << r.mensagem;
         EXPECT_EQ(p.Pontosdes.size(), 2u);
       }},
      {"OBPt.999", lista(2000000000, -2000000000),
       [](const ResultadoPiso& r, const PisoViewer& p, const ExibicaoPlanta&) {
         EXPECT_EQ(r.mensagem, "");
         ASSERT_EQ(p.Pontosdes.size(), 3u);
         EXPECT_EQ(p.Pontosdes[2].x, -2000000000);
       }},
      {"OB.pd", exibicao(INT32_MIN, INT32_MAX),
       [](const ResultadoPiso&, const PisoViewer&, const ExibicaoPlanta& x) {
         EXPECT_EQ(x.corpilardes, 0);
         EXPECT_EQ(x.corptdes, 15);
       }},
      {"OB.pd", exibicao(-1, 16),
       [](const ResultadoPiso&, const PisoViewer&, const ExibicaoPlanta& x) {
         EXPECT_EQ(x.corpilardes, 0);
         EXPECT_EQ(x.corptdes, 15);
       }},
      {"OB.pd", exibicao(12, 4),
       [](const ResultadoPiso&, const PisoViewer&, const ExibicaoPlanta& x) {
         EXPECT_EQ(x.corpilardes, 12);
         EXPECT_EQ(x.corptdes, 4);
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    ObraPiso o;
    o.pontos(2);
    o.base.write(std::string("obras/OB/") + c.arquivo, c.conteudo);
    PisoViewer p;
    ExibicaoPlanta x;
    const ResultadoPiso r = LeDadosDoPisoAtivo({"OB", 1, 0, 1.0}, p, x);
    c.confere(r, p, x);
  }
}

TEST(LeDadosDoPisoAtivo, ArchitectureTableBoundAndSaidOnce) {
  std::string t;
  for (int i = 0; i < kMaxLinhasArquitetura + 3; ++i) t += "1 2 3 4\n";
  int32_t exc = 0, ruins = 0;
  auto l = LeLinhasArquitetura(t, exc, ruins);
  EXPECT_EQ(int32_t(l.size()), kMaxLinhasArquitetura);
  EXPECT_EQ(exc, 3);
  EXPECT_EQ(ruins, 0);
}

}  // namespace
