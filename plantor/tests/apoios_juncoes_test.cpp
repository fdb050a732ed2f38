// Beam creation against numbers worked out by hand: the oblique start on a
// column, the bend at a column, a column covering picked points, face lines
// passing just beside a column, several beams through one point, the crossing
// dropped beside a column corner, the other beam that ends on the new one,
// the cutter's end case for every running direction, and the short free
// ends the cutter drops. Every beam here is 20 cm wide and entered on its
// centre line unless told, so its faces lie 0,10 m either side of the
// picked points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "plantor/tests/VigaFixture.h"

using namespace vz::plantor;
using namespace vz::plantor::teste;

namespace {

constexpr double kTol = 1e-6;

struct P {
  double x, y;
};

void pontoIgual(double x, double y, P esperado, const std::string& oque) {
  EXPECT_NEAR(x, esperado.x, kTol) << oque;
  EXPECT_NEAR(y, esperado.y, kTol) << oque;
}

P inicioEsq(const TBarraViga& b) { return {b.xesqinicio, b.yesqinicio}; }
P inicioCen(const TBarraViga& b) { return {b.xcentroinicio, b.ycentroinicio}; }
P inicioDir(const TBarraViga& b) { return {b.xdirinicio, b.ydirinicio}; }
P fimEsq(const TBarraViga& b) { return {b.xesqfim, b.yesqfim}; }
P fimCen(const TBarraViga& b) { return {b.xcentrofim, b.ycentrofim}; }
P fimDir(const TBarraViga& b) { return {b.xdirfim, b.ydirfim}; }
P extremo(const TViga& v, int i) { return {v.xextremo[i], v.yextremo[i]}; }

#define PONTO(real, esperado) pontoIgual((real).x, (real).y, esperado, #real)

// A beam picked on the middle of a 40 x 40 column's right face, leaving it
// at a slope of 1:4. Its centre line leaves the column through the opposite
// face, so the start is oblique: each face line is carried along the
// column's horizontal sides onto the near face (x = 0,40), and the outline
// onto the far face (x = 0). With tan t = 1/4, sin t = 0,2425356 and
// cos t = 0,9701425, the faces start 0,10 m off the centre start (0,40;
// 0,20): face 1 at (0,3757464; 0,2970143), face 2 at (0,4242536; 0,1029857).
TEST(InicioObliquo, FaceLinesAreCarriedAlongTheColumnSides) {
  Piso f;
  const int32_t c = Pilar(f.st, 0, 0, 0.4, 0.4);
  ASSERT_EQ(Viga(f.st, {{0.4, 0.2}, {4.4, 1.2}}), 1);
  const TViga& V = f.st.Vigas[1];
  const TBarraViga& B = Barra(f.st, 1, 1);
  EXPECT_EQ(V.pilarinicio, c);
  EXPECT_EQ(B.pilarinicio, c);
  EXPECT_EQ(V.iniciolivre, 0);
  const double y1 = 0.2 + 0.1 * 0.9701425001453319, y2 = 0.2 - 0.1 * 0.9701425001453319;
  PONTO(inicioEsq(B), (P{0.4, y1}));
  PONTO(inicioDir(B), (P{0.4, y2}));
  PONTO(inicioCen(B), (P{0.4, 0.2}));  // the centre start stays as picked
  PONTO(extremo(V, 0), (P{0.0, y1}));
  PONTO(extremo(V, 2), (P{0.0, y2}));
  PONTO(extremo(V, 1), (P{0.0, 0.2}));  // between the two face outline points
  // Face 1 meets the right and left faces (x = 0,4 and 0), face 2 the right
  // face and the bottom (y = 0 at x = 0,0123).
  EXPECT_EQ(V.cantoesqinicio, 2);
  EXPECT_EQ(V.cantodirinicio, 2);
  // The end is free and untouched.
  EXPECT_EQ(V.fimlivre, 1);
  PONTO(fimCen(B), (P{4.4, 1.2}));
}

// An L-shaped beam (1; 5) - (5; 5) - (5; 9) whose corner lies in a column
// x 4,80 - 5,04, y 4,80 - 5,20 that was not picked. The first bar's centre
// meets the column's left face (x = 4,80) 3,80 m from its start; its far
// face is taken at the right face's middle (5,04; 5,00), 4,04 m away, within
// 0,05 m of the bar's 4,00 m: a bend at the column. The first bar ends on
// the left face, the second starts where its own lines leave the column
// through the top (y = 5,20). Its face lines run from the first bar's face
// ends (5; 5,1) and (5; 4,9) to (4,9; 9) and (5,1; 9), so at y = 5,20 they
// lie at x = 5 - 0,1 x 0,1/3,9 = 4,9974359 and 5 + 0,1 x 0,3/4,1 = 5,0073171.
TEST(ApoioEmPilar, ABendAtAColumnEndsOneBarOnItsFaceAndStartsTheNextWhereItLeaves) {
  Piso f;
  const int32_t c = Pilar(f.st, 4.8, 4.8, 5.04, 5.2);
  ASSERT_EQ(Viga(f.st, {{1, 5}, {5, 5}, {5, 9}}), 1);
  const TViga& V = f.st.Vigas[1];
  ASSERT_EQ(V.numerobarras, 2);  // no bar added
  const TBarraViga &a = Barra(f.st, 1, 1), &b = Barra(f.st, 1, 2);
  EXPECT_EQ(a.tipofim, kPontaPilar);
  EXPECT_EQ(a.pilarfim, c);
  EXPECT_EQ(b.tipoinicio, kPontaPilar);
  EXPECT_EQ(b.pilarinicio, c);
  PONTO(fimCen(a), (P{4.8, 5.0}));
  PONTO(fimEsq(a), (P{4.8, 5.1}));
  PONTO(fimDir(a), (P{4.8, 4.9}));
  PONTO(inicioCen(b), (P{5.0, 5.2}));
  PONTO(inicioEsq(b), (P{5 - 0.1 * 0.1 / 3.9, 5.2}));
  PONTO(inicioDir(b), (P{5 + 0.1 * 0.3 / 4.1, 5.2}));
  PONTO(fimCen(b), (P{5.0, 9.0}));
  EXPECT_EQ(V.iniciolivre, 1);
  EXPECT_EQ(V.fimlivre, 1);
}

// A straight beam picked at (1; 5), (4,95; 5), (5,05; 5) and (9; 5) over a
// 40 x 40 column x 4,80 - 5,20: the column covers the two middle points. The
// first bar ends on the column's left face, the short bar between the two
// covered points leaves the beam (its record stays, owned by no beam), and
// the last bar starts on the right face.
TEST(ApoioEmPilar, AColumnCoveringPickedPointsTakesTheBarBetweenThemOut) {
  Piso f;
  const int32_t c = Pilar(f.st, 4.8, 4.8, 5.2, 5.2);
  ASSERT_EQ(Viga(f.st, {{1, 5}, {4.95, 5}, {5.05, 5}, {9, 5}}), 1);
  const TViga& V = f.st.Vigas[1];
  ASSERT_EQ(V.numerobarras, 2);
  EXPECT_EQ(V.barras[1], 1);
  EXPECT_EQ(V.barras[2], 3);
  EXPECT_EQ(f.st.NumeroBarrasViga, 3);  // the bar taken out stays in the table
  const TBarraViga &a = Barra(f.st, 1, 1), &b = Barra(f.st, 1, 2);
  EXPECT_EQ(a.pilarfim, c);
  EXPECT_EQ(b.pilarinicio, c);
  PONTO(fimEsq(a), (P{4.8, 5.1}));
  PONTO(fimCen(a), (P{4.8, 5.0}));
  PONTO(fimDir(a), (P{4.8, 4.9}));
  PONTO(inicioEsq(b), (P{5.2, 5.1}));
  PONTO(inicioCen(b), (P{5.2, 5.0}));
  PONTO(inicioDir(b), (P{5.2, 4.9}));
  PONTO(fimCen(b), (P{9.0, 5.0}));
  EXPECT_EQ(VaosDaViga(f.st, 1), 0);  // one support along, two free ends
}

// A column x 4,00 - 4,20, y 4,80 - 5,20 under a straight beam from x 1 to 9
// whose centre line crosses it, one face line passing beside it. The face
// lines are cut at the lines of the column's left and right faces whether
// they pass 5 cm beside its corner (a near miss), 9 cm beside it, or 20 cm
// (a beam 60 cm wide over a 40 cm column): each bar's face line ends at
// x = 4,00 and the next starts at x = 4,20, at the face's own y.
TEST(ApoioEmPilar, FaceLinesBesideTheColumnAreCutAtItsFaces) {
  struct Caso {
    const char* nome;
    double y;  // the centre line
    float bw;
  } casos[] = {
      {"face 1 passes 5 cm above the column (a near miss)", 5.15, 20},
      {"face 1 passes 9 cm above the column", 5.19, 20},
      {"a 60 cm beam over a 40 cm column: both faces beside it", 5.0, 60},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Piso f;
    const int32_t c = Pilar(f.st, 4.0, 4.8, 4.2, 5.2);
    ASSERT_EQ(Viga(f.st, {{1, k.y}, {9, k.y}}, k.bw), 1);
    const TViga& V = f.st.Vigas[1];
    ASSERT_EQ(V.numerobarras, 2);
    const TBarraViga &a = Barra(f.st, 1, 1), &b = Barra(f.st, 1, 2);
    EXPECT_EQ(a.pilarfim, c);
    EXPECT_EQ(b.pilarinicio, c);
    const double meia = k.bw / 200.0;
    PONTO(fimCen(a), (P{4.0, k.y}));
    PONTO(inicioCen(b), (P{4.2, k.y}));
    PONTO(fimEsq(a), (P{4.0, k.y + meia}));
    PONTO(inicioEsq(b), (P{4.2, k.y + meia}));
    PONTO(fimDir(a), (P{4.0, k.y - meia}));
    PONTO(inicioDir(b), (P{4.2, k.y - meia}));
    // Each bar keeps its own far ends.
    PONTO(inicioEsq(a), (P{1.0, k.y + meia}));
    PONTO(fimEsq(b), (P{9.0, k.y + meia}));
  }
}

// A horizontal beam from (1; 5) to (9; 5) meeting a beam that runs
// vertically along x = 5 from y 1 to 5 and a second one continuing it from
// there on to y = 9 (joined to it end to end). Both meet the new beam at (5; 5), within 0,6 m
// along it: one split, both listed on either side of it, both cut. The lower
// beam rests on the new beam's near face (y = 4,90) with its outline on the
// far face (y = 5,10); the upper one the other way round.
TEST(Juncoes, TwoBeamsThroughOnePointAreListedAndCutAtOneSplit) {
  Piso f;
  ASSERT_EQ(Viga(f.st, {{5, 1}, {5, 5}}), 1);
  ASSERT_EQ(Viga(f.st, {{5, 5}, {5, 9}}), 2);
  ASSERT_EQ(f.st.Vigas[2].vigasinicio[1], 1);
  Entra(f.st, {{1, 5}, {9, 5}});
  const ResultadoCriaViga r = CriaViga(f.st, {kCentro});
  ASSERT_EQ(r.viga, 3);
  EXPECT_EQ(r.cortadas, (std::vector<int32_t>{1, 2}));
  const TViga& N = f.st.Vigas[3];
  ASSERT_EQ(N.numerobarras, 2);
  const TBarraViga &s1 = Barra(f.st, 3, 1), &s2 = Barra(f.st, 3, 2);
  PONTO(fimCen(s1), (P{4.9, 5.0}));
  PONTO(inicioCen(s2), (P{5.1, 5.0}));
  ASSERT_EQ(s1.nvigasfim, 2);
  EXPECT_EQ(s1.vigasfim[1], 1);
  EXPECT_EQ(s1.vigasfim[2], 2);
  ASSERT_EQ(s2.nvigasinicio, 2);
  EXPECT_EQ(s2.vigasinicio[1], 1);
  EXPECT_EQ(s2.vigasinicio[2], 2);

  // The lower beam: its end on the near face, its outline on the far face.
  const TViga& A = f.st.Vigas[1];
  const TBarraViga& a = Barra(f.st, 1, 1);
  ASSERT_EQ(A.numerobarras, 1);
  PONTO(fimEsq(a), (P{4.9, 4.9}));
  PONTO(fimCen(a), (P{5.0, 4.9}));
  PONTO(fimDir(a), (P{5.1, 4.9}));
  PONTO(extremo(A, 3), (P{4.9, 5.1}));
  PONTO(extremo(A, 4), (P{5.0, 5.1}));
  PONTO(extremo(A, 5), (P{5.1, 5.1}));
  EXPECT_EQ(A.nvigasfim, 1);
  EXPECT_EQ(A.vigasfim[1], 3);
  ASSERT_EQ(a.nvigasfim, 2);  // the bar also keeps the beam joined to it
  EXPECT_EQ(a.vigasfim[1], 2);
  EXPECT_EQ(a.vigasfim[2], 3);
  // The upper beam: its start on the near face (y = 5,10), outline below.
  const TViga& B = f.st.Vigas[2];
  const TBarraViga& b = Barra(f.st, 2, 1);
  ASSERT_EQ(B.numerobarras, 1);
  PONTO(inicioEsq(b), (P{4.9, 5.1}));
  PONTO(inicioCen(b), (P{5.0, 5.1}));
  PONTO(inicioDir(b), (P{5.1, 5.1}));
  PONTO(extremo(B, 0), (P{4.9, 4.9}));
  PONTO(extremo(B, 1), (P{5.0, 4.9}));
  PONTO(extremo(B, 2), (P{5.1, 4.9}));
  ASSERT_EQ(B.nvigasinicio, 2);
  EXPECT_EQ(B.vigasinicio[1], 1);
  EXPECT_EQ(B.vigasinicio[2], 3);
}

// Two free beams crossing the new one, the second one 0,8 m along from the
// first: beyond 0,6 m it is a crossing of its own, so the new beam has three
// bars. Each crossed beam loses its free piece of 4 m below the new beam
// (up to 9 m, the cutter drops it) and starts on the new beam.
TEST(Juncoes, ABeamEightyCentimetresAlongIsACrossingOfItsOwn) {
  Piso f;
  ASSERT_EQ(Viga(f.st, {{5, 1}, {5, 9}}), 1);
  ASSERT_EQ(Viga(f.st, {{5.8, 1}, {5.8, 9}}), 2);
  Entra(f.st, {{1, 5}, {9, 5}});
  const ResultadoCriaViga r = CriaViga(f.st, {kCentro});
  ASSERT_EQ(r.viga, 3);
  EXPECT_EQ(r.cortadas, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(f.st.Vigas[3].numerobarras, 3);
  const TBarraViga &s1 = Barra(f.st, 3, 1), &s2 = Barra(f.st, 3, 2), &s3 = Barra(f.st, 3, 3);
  PONTO(fimCen(s1), (P{4.9, 5.0}));
  PONTO(inicioCen(s2), (P{5.1, 5.0}));
  PONTO(fimCen(s2), (P{5.7, 5.0}));
  PONTO(inicioCen(s3), (P{5.9, 5.0}));
  EXPECT_EQ(s1.nvigasfim, 1);
  EXPECT_EQ(s1.vigasfim[1], 1);
  EXPECT_EQ(s2.nvigasfim, 1);
  EXPECT_EQ(s2.vigasfim[1], 2);
  for (int32_t i : {1, 2}) {
    EXPECT_EQ(f.st.Vigas[i].numerobarras, 1) << i;
    EXPECT_EQ(f.st.Vigas[i].nvigasinicio, 1) << i;
    EXPECT_EQ(f.st.Vigas[i].vigasinicio[1], 3) << i;
    EXPECT_NEAR(Barra(f.st, i, 1).ycentroinicio, 5.0, kTol) << i;
  }
}

// A new beam from (1; 5,1) to (9; 5,1), its faces on y = 5,20 and 5,00,
// over a column x 4,00 - 4,20, y 4,80 - 5,20, and an older free beam 10 cm
// wide crossing it just before the column. Along x = 3,92 its crossing
// point (its left face x = 3,87 on the new beam's upper face) lies 0,13 m
// from the column's corner (4,00; 5,20): the crossing is dropped in favour
// of the column, the new beam rests on the column only and the older beam
// is not cut. Along x = 3,80 the point lies 0,25 m from the corner: the
// crossing is kept and, nearer, handled first.
TEST(Cruzamentos, ACrossingWithinFifteenCentimetresOfAColumnCornerGivesWayToTheColumn) {
  struct Caso {
    const char* nome;
    double x;  // the older beam's centre line
    int32_t barras;
    bool cortada;
  } casos[] = {
      {"crossing 0,13 m from the corner", 3.92, 2, false},
      {"crossing 0,25 m from the corner", 3.80, 3, true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Piso f;
    const int32_t c = Pilar(f.st, 4.0, 4.8, 4.2, 5.2);
    ASSERT_EQ(Viga(f.st, {{k.x, 1}, {k.x, 9}}, 10), 1);
    ASSERT_EQ(f.st.Vigas[1].numerobarras, 1);  // it passes beside the column
    Entra(f.st, {{1, 5.1}, {9, 5.1}});
    const ResultadoCriaViga r = CriaViga(f.st, {kCentro});
    ASSERT_EQ(r.viga, 2);
    const TViga& V = f.st.Vigas[2];
    ASSERT_EQ(V.numerobarras, k.barras);
    EXPECT_EQ(r.cortadas.empty(), !k.cortada);
    const TBarraViga& ultima = Barra(f.st, 2, k.barras);
    EXPECT_EQ(ultima.pilarinicio, c);
    PONTO(inicioCen(ultima), (P{4.2, 5.1}));
    const TBarraViga& antes = Barra(f.st, 2, k.barras - 1);
    EXPECT_EQ(antes.pilarfim, c);
    PONTO(fimCen(antes), (P{4.0, 5.1}));
    const TViga& O = f.st.Vigas[1];
    if (k.cortada) {
      const TBarraViga& a = Barra(f.st, 2, 1);
      PONTO(fimCen(a), (P{3.75, 5.1}));
      EXPECT_EQ(a.vigasfim[1], 1);
      PONTO(inicioCen(antes), (P{3.85, 5.1}));
      EXPECT_EQ(O.nvigasinicio, 1);  // its free 4 m below went
      EXPECT_EQ(O.vigasinicio[1], 2);
    } else {
      EXPECT_EQ(O.numerobarras, 1);
      EXPECT_EQ(O.iniciolivre, 1);
      EXPECT_EQ(O.fimlivre, 1);
      EXPECT_EQ(O.nvigasfim + O.nvigasinicio, 0);
    }
  }
}

// An older beam along x = 6 from y = 1 that stops short of the new beam's
// lower face (y = 5,00; the new beam runs along y = 5,10 from x 1 to 9). Its
// face lines end 4 cm short: within 0,06 m of that face it ends on the new
// beam, which is split there and lists it; the older beam's end moves onto
// the near face (y = 5,00) and its outline onto the far face (y = 5,20). 7
// cm short it does not: nothing is split or cut.
TEST(Juncoes, ABeamEndingWithinSixCentimetresOfTheNewBeamEndsOnIt) {
  struct Caso {
    double folga;
    bool junta;
  } casos[] = {{0.04, true}, {0.07, false}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.folga);
    Piso f;
    ASSERT_EQ(Viga(f.st, {{6, 1}, {6, 5.0 - k.folga}}), 1);
    Entra(f.st, {{1, 5.1}, {9, 5.1}});
    const ResultadoCriaViga r = CriaViga(f.st, {kCentro});
    ASSERT_EQ(r.viga, 2);
    const TViga& O = f.st.Vigas[1];
    const TBarraViga& o = Barra(f.st, 1, 1);
    ASSERT_EQ(O.numerobarras, 1);
    if (!k.junta) {
      EXPECT_TRUE(r.cortadas.empty());
      EXPECT_EQ(f.st.Vigas[2].numerobarras, 1);
      EXPECT_EQ(O.fimlivre, 1);
      PONTO(fimCen(o), (P{6.0, 5.0 - k.folga}));
      continue;
    }
    EXPECT_EQ(r.cortadas, std::vector<int32_t>{1});
    ASSERT_EQ(f.st.Vigas[2].numerobarras, 2);
    PONTO(fimCen(Barra(f.st, 2, 1)), (P{5.9, 5.1}));
    PONTO(inicioCen(Barra(f.st, 2, 2)), (P{6.1, 5.1}));
    EXPECT_EQ(Barra(f.st, 2, 1).vigasfim[1], 1);
    EXPECT_EQ(O.fimlivre, 0);
    EXPECT_EQ(O.nvigasfim, 1);
    EXPECT_EQ(O.vigasfim[1], 2);
    PONTO(fimEsq(o), (P{5.9, 5.0}));
    PONTO(fimCen(o), (P{6.0, 5.0}));
    PONTO(fimDir(o), (P{6.1, 5.0}));
    PONTO(extremo(O, 3), (P{5.9, 5.2}));
    PONTO(extremo(O, 4), (P{6.0, 5.2}));
    PONTO(extremo(O, 5), (P{6.1, 5.2}));
  }
}

// The same beam ending on the new one at x = 6, and before it, at x = 3, a
// beam crossing the new one from y 1 to 9 (earlier in the table). The beam
// that ends on the new one is met farther along: the crossing at x = 3 is
// split and cut first, then the one at x = 6. Neither is lost.
TEST(Juncoes, ABeamEndingOnTheNewOneDoesNotHideANearerCrossing) {
  Piso f;
  ASSERT_EQ(Viga(f.st, {{3, 1}, {3, 9}}), 1);
  ASSERT_EQ(Viga(f.st, {{6, 1}, {6, 4.96}}), 2);
  Entra(f.st, {{1, 5.1}, {9, 5.1}});
  const ResultadoCriaViga r = CriaViga(f.st, {kCentro});
  ASSERT_EQ(r.viga, 3);
  EXPECT_EQ(r.cortadas, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(f.st.Vigas[3].numerobarras, 3);
  PONTO(fimCen(Barra(f.st, 3, 1)), (P{2.9, 5.1}));
  PONTO(inicioCen(Barra(f.st, 3, 2)), (P{3.1, 5.1}));
  PONTO(fimCen(Barra(f.st, 3, 2)), (P{5.9, 5.1}));
  PONTO(inicioCen(Barra(f.st, 3, 3)), (P{6.1, 5.1}));
  EXPECT_EQ(f.st.Vigas[1].numerobarras, 1);
  EXPECT_EQ(f.st.Vigas[1].vigasinicio[1], 3);
  PONTO(inicioCen(Barra(f.st, 1, 1)), (P{3.0, 5.1}));
  EXPECT_EQ(f.st.Vigas[2].nvigasfim, 1);
  PONTO(fimCen(Barra(f.st, 2, 1)), (P{6.0, 5.0}));
}

// The cutter at the end of the crossed beam O (its last bar), O entered
// running backwards (towards smaller y or smaller x) and the new beam
// entered either way across it. Whatever the directions, O's bar ends on
// the new beam's face turned towards it, each of its face lines on its own
// side, and its outline lies on the new beam's far face.
TEST(AjustaVigaCortada, EndCaseOfABeamRunningBackwards) {
  struct Caso {
    const char* nome;
    P oIni, oFim;    // the crossed beam, ending on (5; 5)
    P nIni, nFim;    // the new beam
    P fim[3];        // O's bar end: face 1, centre, face 2
    P contorno[3];   // O's end outline: face 1, centre, face 2
  };
  // O running down x = 5 (faces x = 4,90 and 5,10): it stops on y = 5,10.
  const P vFim[3] = {{4.9, 5.1}, {5.0, 5.1}, {5.1, 5.1}}, vCont[3] = {{4.9, 4.9}, {5.0, 4.9}, {5.1, 4.9}};
  // O running left along y = 5 (faces y = 5,10 and 4,90): it stops on x = 5,10.
  const P hFim[3] = {{5.1, 5.1}, {5.1, 5.0}, {5.1, 4.9}}, hCont[3] = {{4.9, 5.1}, {4.9, 5.0}, {4.9, 4.9}};
  const Caso casos[] = {
      {"O down, new beam to the right", {5, 9}, {5, 5}, {1, 5}, {9, 5}, {vFim[0], vFim[1], vFim[2]},
       {vCont[0], vCont[1], vCont[2]}},
      {"O down, new beam to the left", {5, 9}, {5, 5}, {9, 5}, {1, 5}, {vFim[0], vFim[1], vFim[2]},
       {vCont[0], vCont[1], vCont[2]}},
      {"O to the left, new beam up", {9, 5}, {5, 5}, {5, 1}, {5, 9}, {hFim[0], hFim[1], hFim[2]},
       {hCont[0], hCont[1], hCont[2]}},
      {"O to the left, new beam down", {9, 5}, {5, 5}, {5, 9}, {5, 1}, {hFim[0], hFim[1], hFim[2]},
       {hCont[0], hCont[1], hCont[2]}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Piso f;
    ASSERT_EQ(Viga(f.st, {{k.oIni.x, k.oIni.y}, {k.oFim.x, k.oFim.y}}), 1);
    Entra(f.st, {{k.nIni.x, k.nIni.y}, {k.nFim.x, k.nFim.y}});
    const ResultadoCriaViga r = CriaViga(f.st, {kCentro});
    ASSERT_EQ(r.viga, 2);
    ASSERT_EQ(r.cortadas, std::vector<int32_t>{1});
    const TViga& O = f.st.Vigas[1];
    ASSERT_EQ(O.numerobarras, 1);
    const TBarraViga& o = Barra(f.st, 1, 1);
    PONTO(fimEsq(o), k.fim[0]);
    PONTO(fimCen(o), k.fim[1]);
    PONTO(fimDir(o), k.fim[2]);
    PONTO(extremo(O, 3), k.contorno[0]);
    PONTO(extremo(O, 4), k.contorno[1]);
    PONTO(extremo(O, 5), k.contorno[2]);
    EXPECT_EQ(O.fimlivre, 0);
    EXPECT_EQ(O.nvigasfim, 1);
    EXPECT_EQ(O.vigasfim[1], 2);
    EXPECT_EQ(o.tipofim, kPontaSimples);
    // The new beam is split where O ends on it, both pieces listing O.
    ASSERT_EQ(f.st.Vigas[2].numerobarras, 2);
    EXPECT_EQ(Barra(f.st, 2, 1).vigasfim[1], 1);
    EXPECT_EQ(Barra(f.st, 2, 2).vigasinicio[1], 1);
  }
}

// The cutter splitting a free beam: a free piece of up to 9,0 m between a
// free end and the new beam is dropped, a longer one stays. Beam 1 runs
// along y = 5 from x0 to x1, the new beam 7 crosses it at x = 39 (its faces
// x 38,9 and 39,1; the split point is 39,0).
TEST(AjustaVigaCortada, FreePiecesUpToNineMetresAreDroppedAtEitherEnd) {
  struct Caso {
    const char* nome;
    double x0, x1;
    bool caiInicio, caiFim;
  } casos[] = {
      {"start piece 9,00 m, end piece 21 m", 30.0, 60.0, true, false},
      {"start piece 9,01 m", 29.99, 60.0, false, false},
      {"start piece 10 m, end piece 9,00 m", 29.0, 48.0, false, true},
      {"end piece 9,01 m", 29.0, 48.01, false, false},
      // Only the start goes: the beam keeps a bar.
      {"both pieces 9,00 m", 30.0, 48.0, true, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Piso f;
    ASSERT_EQ(Viga(f.st, {{k.x0, 5}, {k.x1, 5}}), 1);
    CorteViga c;
    c.viga = 1;
    c.posicao = 1;
    c.nova = 7;
    c.x[1] = 38.9, c.y[1] = 4.9;
    c.x[5] = 39.1, c.y[5] = 4.9;
    c.x[2] = 38.9, c.y[2] = 5.1;
    c.x[6] = 39.1, c.y[6] = 5.1;
    ASSERT_EQ(CasoDoCorte(f.st, c), CasoCorte::S);
    EstadoCorte e;
    ASSERT_TRUE(AjustaVigaCortada(f.st, e, c));
    const TViga& V = f.st.Vigas[1];
    ASSERT_EQ(V.numerobarras, 2 - int(k.caiInicio) - int(k.caiFim));
    EXPECT_EQ(V.iniciolivre, k.caiInicio ? 0 : 1);
    EXPECT_EQ(V.fimlivre, k.caiFim ? 0 : 1);
    if (k.caiInicio) {
      EXPECT_EQ(V.nvigasinicio, 1);
      EXPECT_EQ(V.vigasinicio[1], 7);
      PONTO(extremo(V, 1), (P{39.0, 5.0}));
      PONTO(inicioCen(Barra(f.st, 1, 1)), (P{39.0, 5.0}));
    } else {
      PONTO(extremo(V, 1), (P{k.x0, 5.0}));
    }
    if (k.caiFim) {
      EXPECT_EQ(V.nvigasfim, 1);
      EXPECT_EQ(V.vigasfim[1], 7);
      PONTO(extremo(V, 4), (P{39.0, 5.0}));
      PONTO(fimCen(Barra(f.st, 1, V.numerobarras)), (P{39.0, 5.0}));
    } else {
      PONTO(extremo(V, 4), (P{k.x1, 5.0}));
    }
  }
}

}  // namespace

namespace {

// A beam entered straight on from the end of another, with the same width:
// the two are joined end to end at (5; 5), whichever end of the new beam
// meets whichever end of the old one, along x or along y. Nothing is cut;
// each lists the other at that end and the new beam's outline there is its
// own end.
TEST(Juncoes, ABeamContinuingInAStraightLineIsJoinedEndToEnd) {
  struct Caso {
    const char* nome;
    P oIni, oFim, nIni, nFim;
    bool noInicio;        // the new beam's start meets the old beam
    bool naPontaInicial;  // the old beam is met at its start
  } casos[] = {
      {"on from the old end, along x", {1, 5}, {5, 5}, {5, 5}, {9, 5}, true, false},
      {"on from the old end, along y", {5, 1}, {5, 5}, {5, 5}, {5, 9}, true, false},
      {"towards the old start, along x", {5, 5}, {9, 5}, {1, 5}, {5, 5}, false, true},
      {"towards the old end, along x", {1, 5}, {5, 5}, {9, 5}, {5, 5}, false, false},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    Piso f;
    ASSERT_EQ(Viga(f.st, {{k.oIni.x, k.oIni.y}, {k.oFim.x, k.oFim.y}}), 1);
    Entra(f.st, {{k.nIni.x, k.nIni.y}, {k.nFim.x, k.nFim.y}});
    const ResultadoCriaViga r = CriaViga(f.st, {kCentro});
    ASSERT_EQ(r.viga, 2);
    EXPECT_TRUE(r.cortadas.empty());
    const TViga& N = f.st.Vigas[2];
    const TBarraViga& n = Barra(f.st, 2, 1);
    EXPECT_EQ(k.noInicio ? N.iniciolivre : N.fimlivre, 0);
    EXPECT_EQ(k.noInicio ? N.nvigasinicio : N.nvigasfim, 1);
    EXPECT_EQ(k.noInicio ? N.vigasinicio[1] : N.vigasfim[1], 1);
    EXPECT_EQ(k.noInicio ? N.fimlivre : N.iniciolivre, 1);  // the far end stays free
    PONTO(extremo(N, k.noInicio ? 1 : 4), (P{5, 5}));
    PONTO(k.noInicio ? inicioCen(n) : fimCen(n), (P{5, 5}));
    const TViga& O = f.st.Vigas[1];
    const TBarraViga& o = Barra(f.st, 1, 1);
    ASSERT_EQ(O.numerobarras, 1);
    EXPECT_EQ(k.naPontaInicial ? o.nvigasinicio : o.nvigasfim, 1);
    EXPECT_EQ(k.naPontaInicial ? o.vigasinicio[1] : o.vigasfim[1], 2);
    PONTO(k.naPontaInicial ? inicioCen(o) : fimCen(o), (P{5, 5}));
  }
}

}  // namespace

namespace {

// The oblique start on a column turned so that its sides are neither
// horizontal nor vertical: a 40 x 40 square with corners (0; 0), (0,32;
// 0,24), (0,08; 0,56) and (-0,24; 0,32), its sides along (0,8; 0,6). A
// horizontal beam picked on the middle of its right face (0,20; 0,40): each
// face line's start is carried along the sides' direction, from (0,20; 0,50)
// and (0,20; 0,30), onto the near face 0,8 x + 0,6 y = 0,4 and the far face
// 0,8 x + 0,6 y = 0. Face 1: start (0,152; 0,464), outline (-0,168; 0,224).
// Face 2: start (0,248; 0,336), outline (-0,072; 0,096). All four lie on the
// column's faces.
TEST(InicioObliquo, OnATurnedColumnTheFaceLinesFollowItsSides) {
  Piso f;
  TPilarPlanta c;
  c.secao = kSecaoRetangulo;
  c.bw = 40;
  c.h = 40;
  const double xs[5] = {0, 0, 0.32, 0.08, -0.24}, ys[5] = {0, 0, 0.24, 0.56, 0.32};
  for (int k = 1; k <= 4; ++k) {
    c.xcalculo[k] = c.xcanto[k] = c.xcontorno[k] = xs[k];
    c.ycalculo[k] = c.ycanto[k] = c.ycontorno[k] = ys[k];
  }
  c.numerocantos = 4;
  const int32_t p = f.st.AcrescentaPilar(c);
  ASSERT_EQ(Viga(f.st, {{0.2, 0.4}, {4.2, 0.4}}), 1);
  const TViga& V = f.st.Vigas[1];
  const TBarraViga& B = Barra(f.st, 1, 1);
  EXPECT_EQ(V.pilarinicio, p);
  PONTO(inicioEsq(B), (P{0.152, 0.464}));
  PONTO(inicioDir(B), (P{0.248, 0.336}));
  PONTO(inicioCen(B), (P{0.2, 0.4}));
  PONTO(extremo(V, 0), (P{-0.168, 0.224}));
  PONTO(extremo(V, 2), (P{-0.072, 0.096}));
  PONTO(extremo(V, 1), (P{-0.12, 0.16}));
  EXPECT_EQ(V.cantoesqinicio, 2);
  EXPECT_EQ(V.cantodirinicio, 2);
}

}  // namespace
