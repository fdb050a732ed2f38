// The beam being entered: panel values, point picks, the bar pre-fill and
// the three lines of each segment.
#include <gtest/gtest.h>

#include <cmath>

#include "plantor/architecture/OrdemTroca.h"
#include "plantor/tests/VigaFixture.h"

using namespace vz::plantor;
using namespace vz::plantor::teste;

namespace {

TEST(SecaoViga, PanelValuesWithDecimalCommaAndTheirCritiques) {
  Piso f;
  CamposSecaoViga c{"14,5", "40", "", "", "0", "3", "260", 1, 2, 3};
  auto s = LeSecaoViga(f.st, c);
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->bwviga, 14.5f);
  EXPECT_FLOAT_EQ(s->bwlinhaviga, 0.0f);  // an empty bw' is 0
  EXPECT_EQ(s->tipoparede, 2);
  EXPECT_EQ(s->tiporevestimento, 3);
  EXPECT_TRUE(f.log.msgs.empty());

  struct Caso {
    CamposSecaoViga c;
    const char* parte;
  } casos[] = {
      {{"0", "40", "0", "0", "0", "3", "260", 1}, "bw"},
      {{"-12", "40", "0", "0", "0", "3", "260", 1}, "bw"},
      {{"abc", "40", "0", "0", "0", "3", "260", 1}, "bw"},
      {{"12", "0", "0", "0", "0", "3", "260", 1}, " h "},
      {{"12", "40", "0", "10", "0", "3", "260", 3}, "bw'"},  // a T needs its flange
      {{"12", "40", "0", "0", "0", "7,5", "260", 1}, "Reboco"},
      {{"12", "40", "0", "0", "0", "-1", "260", 1}, "Reboco"},
      {{"12", "40", "0", "0", "x", "3", "260", 1}, "Rebaixo"},
  };
  for (const auto& k : casos) {
    f.log.msgs.clear();
    EXPECT_FALSE(LeSecaoViga(f.st, k.c)) << k.parte;
    ASSERT_EQ(f.log.msgs.size(), 1u) << k.parte;
    EXPECT_NE(f.ultima().find(k.parte), std::string::npos) << f.ultima();
  }
}

// Straight segments: the three lines, by reference line, plaster and direction.
TEST(CroquiViga, ThreeLinesOfOneSegment) {
  struct Caso {
    const char* nome;
    double x1, y1, x2, y2;
    int32_t referencia;
    bool aparente;
    // Expected start of face 1, centre and face 2.
    double e1x, e1y, cx, cy, e2x, e2y;
  } casos[] = {
      {"horizontal, face 1, plaster 1,5 cm", 1, 5, 6, 5, kFace1, false, 1, 4.985, 1, 4.885, 1, 4.785},
      {"horizontal, face 2", 1, 5, 6, 5, kFace2, false, 1, 5.215, 1, 5.115, 1, 5.015},
      {"horizontal, centre (no plaster)", 1, 5, 6, 5, kCentro, false, 1, 5.1, 1, 5, 1, 4.9},
      {"vertical, face 1 towards larger x", 3, 1, 3, 6, kFace1, false, 3.015, 1, 3.115, 1, 3.215, 1},
      {"vertical entered downwards", 3, 6, 3, 1, kFace1, false, 3.015, 6, 3.115, 6, 3.215, 6},
      {"not moved off the wall", 1, 5, 6, 5, kFace1, true, 1, 5, 1, 4.9, 1, 4.8},
  };
  for (const auto& k : casos) {
    Piso f;
    Entra(f.st, {{k.x1, k.y1}, {k.x2, k.y2}}, 20, {k.referencia, k.aparente});
    const TBarraViga& b = f.st.BarrasDaViga[1];
    EXPECT_NEAR(b.xesqinicio, k.e1x, 1e-9) << k.nome;
    EXPECT_NEAR(b.yesqinicio, k.e1y, 1e-9) << k.nome;
    EXPECT_NEAR(b.xcentroinicio, k.cx, 1e-9) << k.nome;
    EXPECT_NEAR(b.ycentroinicio, k.cy, 1e-9) << k.nome;
    EXPECT_NEAR(b.xdirinicio, k.e2x, 1e-9) << k.nome;
    EXPECT_NEAR(b.ydirinicio, k.e2y, 1e-9) << k.nome;
    // The lines stay parallel and bw apart.
    const double lx = b.xesqfim - b.xesqinicio, ly = b.yesqfim - b.yesqinicio;
    const double rx = b.xdirfim - b.xdirinicio, ry = b.ydirfim - b.ydirinicio;
    EXPECT_NEAR(lx * ry - ly * rx, 0, 1e-9) << k.nome;
    EXPECT_NEAR(std::hypot(b.xesqinicio - b.xdirinicio, b.yesqinicio - b.ydirinicio), 0.2, 1e-9) << k.nome;
  }
}

TEST(CroquiViga, ObliqueAndReversedSegmentsGiveTheSameLines) {
  Piso a, b;
  Entra(a.st, {{1, 1}, {4, 5}}, 20, {kFace1, false});
  Entra(b.st, {{4, 5}, {1, 1}}, 20, {kFace1, false});
  const TBarraViga &p = a.st.BarrasDaViga[1], &q = b.st.BarrasDaViga[1];
  // Rising segment: the lower side is (sin t, -cos t) with tan t = 4/3.
  EXPECT_NEAR(p.xesqinicio, 1 + 0.015 * 0.8, 1e-9);
  EXPECT_NEAR(p.yesqinicio, 1 - 0.015 * 0.6, 1e-9);
  EXPECT_NEAR(p.xdirinicio, 1 + 0.215 * 0.8, 1e-9);
  EXPECT_NEAR(p.ydirinicio, 1 - 0.215 * 0.6, 1e-9);
  EXPECT_NEAR(q.xesqfim, p.xesqinicio, 1e-9);
  EXPECT_NEAR(q.yesqfim, p.yesqinicio, 1e-9);
  EXPECT_NEAR(q.xdirinicio, p.xdirfim, 1e-9);
  EXPECT_NEAR(q.ydirinicio, p.ydirfim, 1e-9);
}

TEST(CroquiViga, FirstSegmentSquaredWithinThreeMillimetresAndRounded) {
  Piso f;
  f.st.vigareta = 1;
  Entra(f.st, {{2.0024, 1.00049}, {2.0, 6.0}}, 20, {kCentro, true});
  const TBarraViga& b = f.st.BarrasDaViga[1];
  EXPECT_DOUBLE_EQ(b.xcentroinicio, 2.0);  // took the second point's x
  EXPECT_DOUBLE_EQ(b.xcentrofim, 2.0);
  EXPECT_DOUBLE_EQ(b.ycentroinicio, 1.0);  // brought to the millimetre
  // 4 mm off is not squared.
  Piso g;
  g.st.vigareta = 1;
  Entra(g.st, {{2.004, 1}, {2.0, 6.0}}, 20, {kCentro, true});
  EXPECT_DOUBLE_EQ(g.st.BarrasDaViga[1].xcentroinicio, 2.004);
}

TEST(CroquiViga, ConsecutiveSegmentsShareTheirPointsAndTheGuideLineIsLaid) {
  Piso f;
  Entra(f.st, {{1, 1}, {6, 1}, {6, 5}}, 20, {kCentro, true});
  const TBarraViga &a = f.st.BarrasDaViga[1], &b = f.st.BarrasDaViga[2];
  EXPECT_DOUBLE_EQ(b.xesqinicio, a.xesqfim);
  EXPECT_DOUBLE_EQ(b.ydirinicio, a.ydirfim);
  EXPECT_EQ(f.st.temlinhaaux, 1);
  EXPECT_EQ(f.st.numerolinhasaux, 1);
  EXPECT_DOUBLE_EQ(f.st.DXFaux[1].y1, 1.0);  // horizontal, along the first segment's centre
  EXPECT_DOUBLE_EQ(f.st.DXFaux[1].x2, f.st.Limitex);
}

// The base point at the outer wall corner puts the wall line at x = 0: a
// beam along it, and one ending on it, are entered and created like any
// other (x = 0 is a coordinate, not "no point"); so are negative coordinates.
TEST(CroquiViga, BeamOnTheWallLineAtXZeroAndAtNegativeCoordinates) {
  struct Caso {
    const char* nome;
    std::vector<PontoV> pontos;
    int32_t referencia;
    // Expected start of face 1 and of face 2 of the first bar.
    double e1x, e1y, e2x, e2y;
  } casos[] = {
      // Face 1 of a vertical segment is towards larger x: the wall plaster
      // 1,5 cm, then bw 20 cm.
      {"vertical at x = 0, face 1", {{0, 0}, {0, 5}}, kFace1, 0.015, 0, 0.215, 0},
      {"horizontal from x = 0, centre", {{0, 3}, {4, 3}}, kCentro, 0, 3.1, 0, 2.9},
      {"ends on x = 0, face 2", {{4, 3}, {0, 3}}, kFace2, 4, 3.215, 4, 3.015},
      {"two segments through x = 0", {{-2, 1}, {0, 1}, {0, 4}}, kCentro, -2, 1.1, -2, 0.9},
  };
  for (const auto& k : casos) {
    Piso f;
    ASSERT_GE(Pilar(f.st, 3, -1, 3.2, -0.8), 1);
    Entra(f.st, k.pontos, 20, {k.referencia, false});
    // The temporary line runs along the first segment's reference line.
    EXPECT_EQ(f.st.temlinhaaux, 1) << k.nome;
    PedidoCriaViga p;
    p.referencia = k.referencia;
    const int32_t v = CriaViga(f.st, p).viga;
    ASSERT_GE(v, 1) << k.nome << ": " << f.ultima();
    const TBarraViga& b = Barra(f.st, v, 1);
    EXPECT_NEAR(b.xesqinicio, k.e1x, 1e-9) << k.nome;
    EXPECT_NEAR(b.yesqinicio, k.e1y, 1e-9) << k.nome;
    EXPECT_NEAR(b.xdirinicio, k.e2x, 1e-9) << k.nome;
    EXPECT_NEAR(b.ydirinicio, k.e2y, 1e-9) << k.nome;
    EXPECT_EQ(f.st.Vigas[v].numerobarras, int32_t(k.pontos.size()) - 1) << k.nome;
  }
}

// An arc of the drawing from 0 to 90 degrees, centre (10, 10), radius 5.
int32_t Arco(PlantorState& st) {
  TArcoDxf a;
  a.xc = 10;
  a.yc = 10;
  a.raio = 5;
  a.anguloinicial = 0;
  a.angulofinal = 90;
  return st.AcrescentaArcoDxf(a);
}

TEST(CroquiViga, ArcPieceFromTheDivisionToTheNearerArcEnd) {
  Piso f;
  const int32_t a = Arco(f.st);
  // Fifth division (45 degrees); the other point lies at the arc's end (90).
  const double r = 6.2832 / 360;
  Entra(f.st, {{10 + 5 * std::cos(45 * r), 10 + 5 * std::sin(45 * r), kPontoVigaArco, a, 5}, {10, 15}});
  const TBarraViga& b = f.st.BarrasDaViga[1];
  EXPECT_EQ(b.tipoinicio, 3);
  EXPECT_EQ(b.tipofim, 1);
  EXPECT_EQ(b.arcoinicio, a);
  EXPECT_DOUBLE_EQ(b.anguloinicio, 45);
  EXPECT_DOUBLE_EQ(b.angulofim, 90);
  EXPECT_EQ(f.st.direcaoarco[1], 1);
  // The line ends lie on three concentric arcs.
  EXPECT_NEAR(std::hypot(b.xcentroinicio - 10, b.ycentroinicio - 10), 5, 1e-9);
  EXPECT_NEAR(std::fabs(std::hypot(b.xesqfim - 10, b.yesqfim - 10) - 5), 0.1, 1e-9);
}

TEST(CroquiViga, TwoNeighbouringPointsOnOneArcMakeTheFirstAWallPoint) {
  Piso f;
  const int32_t a = Arco(f.st);
  Entra(f.st, {{15, 10}, {14, 13, kPontoVigaArco, a, 3}, {12, 14.5, kPontoVigaArco, a, 6}});
  EXPECT_EQ(f.st.ptsvgTipo[2], kPontoVigaParede);
  EXPECT_EQ(f.st.redesenhaviga, 1);
}

// Snap points of the drawing for the picks.
void Pontos(PlantorState& st, std::initializer_list<std::pair<double, double>> v, int32_t tipo = 0) {
  for (auto [x, y] : v) {
    TPontoDxf p;
    p.x = x;
    p.y = y;
    p.tipo = tipo;
    st.AcrescentaPontoDxf(p);
  }
  OrdenaPontosDxf(st);
}

TEST(PontoViga, PicksAppendPointsAndPrefillTheBar) {
  Piso f;
  Pontos(f.st, {{1, 1}, {6, 1}, {6, 6}});
  f.st.NumeroBarrasViga = 4;  // bars of earlier beams
  PontoVigaPedido p;
  p.secao.bwviga = 15;
  p.secao.hviga = 40;
  p.secao.alturaparede = 260;
  p.secao.tipoparede = 7;
  p.xp = 1.1;
  p.yp = 0.9;
  EXPECT_EQ(PontoViga(f.st, p).r, ResultadoPonto::Tomado);
  EXPECT_EQ(f.st.nuptauxvg, 1);
  EXPECT_EQ(f.st.BarrasDaViga[5].bwviga, 0);  // the first point makes no bar
  p.xp = 6.1;
  p.yp = 1.2;
  EXPECT_EQ(PontoViga(f.st, p).r, ResultadoPonto::Tomado);
  const TBarraViga& b = f.st.BarrasDaViga[5];
  EXPECT_FLOAT_EQ(b.bwviga, 15);
  EXPECT_EQ(b.tipoinicio, 1);
  EXPECT_EQ(b.tipofim, 1);
  EXPECT_EQ(b.tipoparede, 7);
  EXPECT_EQ(f.st.NumeroBarrasViga, 4);  // counted only when the beam is made

  // Nothing near: not found, nothing appended.
  p.xp = 30;
  p.yp = 30;
  EXPECT_EQ(PontoViga(f.st, p).r, ResultadoPonto::NaoEncontrado);
  // The same point again, and a point back along the last segment: refused.
  p.xp = 6;
  p.yp = 1;
  auto r = PontoViga(f.st, p);
  EXPECT_EQ(r.r, ResultadoPonto::Recusado);
  EXPECT_FALSE(r.aviso.empty());
  p.xp = 1;
  p.yp = 1;
  r = PontoViga(f.st, p);
  EXPECT_EQ(r.r, ResultadoPonto::Recusado);
  EXPECT_NE(r.aviso.find("sobre si mesma"), std::string::npos);
  EXPECT_EQ(f.st.nuptauxvg, 2);
}

TEST(PontoViga, ColumnPointAsSnapPointOrByReference) {
  Piso f;
  const int32_t c = Pilar(f.st, 1, 1, 1.2, 1.4);
  PontoVigaPedido p;
  p.alvo = AlvoPontoViga::Pilar;
  p.secao.bwviga = 20;
  p.xp = 1.05;
  p.yp = 1.05;
  f.st.ptreferencia = 1;
  EXPECT_EQ(PontoViga(f.st, p).r, ResultadoPonto::Tomado);
  EXPECT_EQ(f.st.ptsvgTipo[1], kPontoVigaParede);
  EXPECT_EQ(f.st.PilarPontoArco[1], 2);
  ASSERT_EQ(f.st.NumeroDePontosDxf, 1);
  EXPECT_EQ(f.st.DXFponto[1].layer, 999);
  EXPECT_EQ(f.st.DXFponto[1].tipo, 1);

  LimpaEntradaViga(f.st);
  f.st.ptreferencia = 0;
  EXPECT_EQ(PontoViga(f.st, p).r, ResultadoPonto::Tomado);
  EXPECT_EQ(f.st.ptsvgTipo[1], kPontoVigaPilar);
  EXPECT_EQ(f.st.nupisel, 1);
  EXPECT_EQ(f.st.Vpilar[1], c);
  EXPECT_EQ(f.st.Vponto[1], 1);
}

TEST(PontoViga, FullListsRefuseThePoint) {
  Piso f;
  Pontos(f.st, {{1, 1}});
  PontoVigaPedido p;
  p.xp = 1;
  p.yp = 1;
  f.st.nuptauxvg = kMaxPontosViga;
  EXPECT_EQ(PontoViga(f.st, p).r, ResultadoPonto::Recusado);
  EXPECT_NE(f.ultima().find("Pontos da Viga"), std::string::npos);
  EXPECT_EQ(f.st.nuptauxvg, kMaxPontosViga);

  f.st.nuptauxvg = 3;
  f.st.NumeroBarrasViga = kEntradasBarrasDaViga - 3;  // bar 1197 + 3 would pass 1199
  EXPECT_EQ(PontoViga(f.st, p).r, ResultadoPonto::Recusado);
  EXPECT_NE(f.ultima().find("Barras de Vigas"), std::string::npos);
  EXPECT_EQ(f.st.nuptauxvg, 3);
}

TEST(PontoViga, UndoRemovesOnePointOnce) {
  Piso f;
  Entra(f.st, {{1, 1}, {6, 1}});
  EXPECT_TRUE(DesfazPontoViga(f.st, AlvoPontoViga::Parede));
  EXPECT_EQ(f.st.nuptauxvg, 1);
  EXPECT_FALSE(DesfazPontoViga(f.st, AlvoPontoViga::Parede));
  EXPECT_EQ(f.st.nuptauxvg, 1);
  EXPECT_NE(f.ultima().find("Undo Vg"), std::string::npos);
}

}  // namespace
