/*
 * Checks the column outline builders and the column panel's click logic against hand-worked
 * values. A geometry test starts from a default TPilarPlanta, has a Monta function fill it, then
 * reads back corners, calculation corners and outline points from arrays that count from 1. The
 * panel test drives one PainelPilar through a run of clicks, so its later expectations depend on
 * the earlier ones.
 */
#include <gtest/gtest.h>

#include "plantor/elements/GeometriaPilar.h"
#include "plantor/elements/PainelPilar.h"

using namespace vz::plantor;

namespace {

struct Ponto {
  double x, y;
};

// Calculation corners must equal the corners exactly, with no tolerance, so this suits rectangles
// but not circles, which keep no corners. The expected array counts from 0, hence i - 1.
void esperaCantos(const TPilarPlanta& p, const Ponto (&cantos)[4]) {
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(p.xcanto[i], cantos[i - 1].x, 1e-12);
    EXPECT_NEAR(p.ycanto[i], cantos[i - 1].y, 1e-12);
    EXPECT_EQ(p.xcalculo[i], p.xcanto[i]);
    EXPECT_EQ(p.ycalculo[i], p.ycanto[i]);
  }
}

}  // namespace

TEST(GeometriaPilar, RectangleCornersInItsOwnFrame) {
  struct Case {
    const char* nome;
    // (ux, uy) is the unit direction of Lx, and Ly is laid off clockwise from it, along (uy, -ux).
    // At 30 degrees corner 3 is (0.3464 + 0.2 * 0.5, 0.2 - 0.2 * 0.866) = (0.4464, 0.0268).
    double x1, y1, ux, uy, Lx, Ly;
    Ponto cantos[4];
  } casos[] = {
      {"sem rotacao", 1, 2, 1, 0, 0.2, 0.5, {{1, 2}, {1.2, 2}, {1.2, 1.5}, {1, 1.5}}},
      {"a 90 graus", 0, 0, 0, 1, 0.3, 0.2, {{0, 0}, {0, 0.3}, {0.2, 0.3}, {0.2, 0}}},
      {"a 30 graus", 0, 0, 0.8660254037844387, 0.5, 0.4, 0.2,
       {{0, 0}, {0.34641016151377546, 0.2}, {0.44641016151377546, 0.026794919243112267}, {0.1, -0.17320508075688773}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TPilarPlanta p;
    p.xcontorno[20] = 9;  // left over from an earlier column: cleared
    MontaRetangulo(p, c.x1, c.y1, c.ux, c.uy, c.Lx, c.Ly);
    EXPECT_EQ(p.secao, 1);
    EXPECT_EQ(p.numerocantos, 4);
    esperaCantos(p, c.cantos);
    EXPECT_EQ(p.xcalculo[0], 0);
    EXPECT_EQ(p.xcontorno[20], 0);
  }
}

TEST(GeometriaPilar, RectangleOutlinePointsAreCornersAndMidpoints) {
  TPilarPlanta p;
  MontaRetangulo(p, 1, 2, 1, 0, 0.2, 0.5);
  // Corners take the odd indices and side midpoints the even ones: point 4 has y = (2 + 1.5) / 2 =
  // 1.75, and point 8 lies between corners 4 and 1.
  const Ponto esperado[9] = {{0, 0},      {1, 2},      {1.1, 2}, {1.2, 2},   {1.2, 1.75},
                             {1.2, 1.5}, {1.1, 1.5}, {1, 1.5}, {1, 1.75}};
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(p.xcontorno[i], esperado[i].x, 1e-12);
    EXPECT_NEAR(p.ycontorno[i], esperado[i].y, 1e-12);
  }
  // The outline is not closed by repeating its first point, so slot 9 stays zero.
  EXPECT_EQ(p.xcontorno[9], 0);
}

TEST(GeometriaPilar, CircleOutlineAndInscribedSquare) {
  TPilarPlanta p;
  // The diameter is in centimetres and the centre in metres: 40 gives a radius of 0.2.
  MontaCirculo(p, 5, 5, 40.0f);
  EXPECT_EQ(p.secao, 5);
  EXPECT_EQ(p.numerocantos, 0);
  EXPECT_EQ(p.bw, 40.0f);
  EXPECT_EQ(p.h, 0.0f);
  // A circle counts no corners, yet slot 1 still carries the centre.
  EXPECT_EQ(p.xcanto[1], 5);
  const double q = 0.2 / 1.4142135623730951;  // 0.141421...
  // Points run counter-clockwise from the bottom in steps of 45 degrees.
  const Ponto contorno[9] = {{0, 0},         {5, 4.8},         {5 + q, 5 - q}, {5.2, 5},      {5 + q, 5 + q},
                             {5, 5.2},       {5 - q, 5 + q}, {4.8, 5},      {5 - q, 5 - q}};
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(p.xcontorno[i], contorno[i].x, 1e-12);
    EXPECT_NEAR(p.ycontorno[i], contorno[i].y, 1e-12);
  }
  // The square's corners are the diagonal outline points 2, 4, 6 and 8.
  const Ponto calculo[5] = {{0, 0}, {5 + q, 5 - q}, {5 + q, 5 + q}, {5 - q, 5 + q}, {5 - q, 5 - q}};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_NEAR(p.xcalculo[i], calculo[i].x, 1e-12);
    EXPECT_NEAR(p.ycalculo[i], calculo[i].y, 1e-12);
  }
  EXPECT_NEAR(p.xcontorno[2], 5.141421356, 1e-9);
}

TEST(GeometriaPilar, OutlinesOfSixEightTwelveVertices) {
  double x[12], y[12];
  for (int i = 0; i < 12; ++i) {
    // Distinct values with opposite signs expose a shifted index or swapped axes.
    x[i] = i;
    y[i] = -i;
  }
  struct Case {
    int n;
    int secao;
  } casos[] = {{6, 2}, {8, 3}, {12, 4}};
  for (const auto& c : casos) {
    TPilarPlanta p;
    ASSERT_TRUE(MontaContorno(p, c.n, x, y));
    EXPECT_EQ(p.secao, c.secao);
    EXPECT_EQ(p.numerocantos, c.n);
    // Input vertex n - 1 lands in slot n, so for six vertices slot 6 holds 5.
    EXPECT_EQ(p.xcanto[c.n], c.n - 1);
    EXPECT_EQ(p.ycanto[1], 0);
    EXPECT_EQ(p.xcalculo[1], 0);  // no calculation corners, no outline points
    EXPECT_EQ(p.xcontorno[2], 0);
    EXPECT_EQ(p.bw, 0.0f);
  }
  TPilarPlanta p;
  // An unsupported vertex count is refused with the column left untouched.
  EXPECT_FALSE(MontaContorno(p, 5, x, y));
  EXPECT_EQ(p, TPilarPlanta{});
}

TEST(GeometriaPilar, RefazContornoAfterMovingCorners) {
  TPilarPlanta p;
  MontaRetangulo(p, 0, 0, 1, 0, 0.2, 0.4);
  for (int i = 1; i <= 4; ++i) p.xcanto[i] += 1;
  // Calculation corners and outline are stored copies, stale once a corner moves. Point 4 is
  // rebuilt as the middle of corners 2 and 3: y = (0 - 0.4) / 2 = -0.2.
  RefazContorno(p);
  EXPECT_NEAR(p.xcalculo[2], 1.2, 1e-12);
  EXPECT_NEAR(p.xcontorno[4], 1.2, 1e-12);
  EXPECT_NEAR(p.ycontorno[4], -0.2, 1e-12);
}

TEST(PainelPilar, AnchorRowsCycleOnlyForTheChosenKind) {
  PainelPilar pn;
  // The circle row does nothing while the standing kind is chosen.
  EXPECT_FALSE(pn.ClicaLinha(TipoPilar::Circular));
  EXPECT_EQ(pn.tipopilar, 0);
  EXPECT_EQ(pn.imagemCircular, 0);

  pn.PilarCircularClick();
  EXPECT_TRUE(pn.mostraFi());
  EXPECT_FALSE(pn.mostraBwH());
  const int esperado[] = {1, 2, 3, 4, 0};
  for (int k = 0; k < 5; ++k) {
    const bool desmarca = pn.ClicaLinha(TipoPilar::Circular);
    EXPECT_EQ(pn.tipopilar, esperado[k]);
    EXPECT_EQ(pn.imagemCircular, esperado[k]);
    EXPECT_EQ(desmarca, k == 4);  // back at the centre mark: CheckBoxponto unticked
  }

  pn.PilarDeitadoClick();
  EXPECT_TRUE(pn.mostraBwH());
  EXPECT_FALSE(pn.mostraFi());
  // This row has four positions, and its return to 0 does not ask for the untick.
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(pn.ClicaLinha(TipoPilar::Deitado));
  EXPECT_EQ(pn.tipopilar, 0);

  // Opening the panel resets the anchor but not the picture a row shows.
  pn.ClicaLinha(TipoPilar::Deitado);
  pn.ClicaLinha(TipoPilar::Deitado);
  pn.Abre();
  EXPECT_EQ(pn.tipopilar, 0);
  EXPECT_EQ(pn.imagemDeitado, 2);
  // The click steps on from the picture, not from the reset anchor: 2 + 1 = 3.
  pn.ClicaLinha(TipoPilar::Deitado);
  EXPECT_EQ(pn.tipopilar, 3);
}

TEST(PainelPilar, OpeningChecks) {
  EXPECT_EQ(Image8Click(0, 0, 0), AberturaPainelPilar::SemDesenho);
  EXPECT_EQ(Image8Click(1, 0, 1), AberturaPainelPilar::NaoEscalonado);
  EXPECT_EQ(Image8Click(1, 1, 0), AberturaPainelPilar::SemPontoBase);
  EXPECT_EQ(Image8Click(1, 1, 1), AberturaPainelPilar::Abre);
}
