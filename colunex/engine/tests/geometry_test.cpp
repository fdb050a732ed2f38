#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "colunex/engine/geometry.h"

using namespace vz::colunex;

namespace {

PoligonoSecao relativo(const PoligonoSecao& p, PontoMm no) {
  PoligonoSecao r;
  for (int i = 1; i <= 12; ++i) {
    r.x[i] = p.x[i] - no.x;
    r.y[i] = p.y[i] - no.y;
  }
  return r;
}

}  // namespace

TEST(PlaneToolkit, CrossingsAndDistances) {
  int32_t x = 7, y = 7;
  ASSERT_TRUE(intersecc(0, 0, 100, 100, 0, 100, 100, 0, x, y));
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 50);
  // Vertical first line: y comes from the second one.
  ASSERT_TRUE(intersecc(10, -5, 10, 5, 0, 0, 100, 30, x, y));
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 3);
  // Parallel lines leave the outputs untouched.
  x = y = 7;
  EXPECT_FALSE(intersecc(0, 0, 100, 0, 0, 10, 100, 10, x, y));
  EXPECT_EQ(x, 7);
  EXPECT_DOUBLE_EQ(Dist(0, 0, 100, 0, 30, -40), 40.0);
  EXPECT_EQ(Dist(5, 5, 5, 5, 30, 40), 0.0);
  int32_t d = 0;
  DistReta(0, 0, 3, 4, 10, 0, d);
  EXPECT_EQ(d, 8);
  EXPECT_FLOAT_EQ(DistRetaf(0, 0, 100, 0, 30, -40), 40.0f);
  EXPECT_FLOAT_EQ(DistRetaf(100, 0, 0, 0, 30, -40), -40.0f);
  float ox = 0, oy = 0;
  Paralela(0, 0, 0, 100, 2.0f, ox, oy);  // 2 cm = 20 mm to the left of an upward line
  EXPECT_FLOAT_EQ(ox, -20.0f);
  EXPECT_FLOAT_EQ(oy, 0.0f);
  double a = 0;
  int32_t xc = 0, yc = 0;
  CentroGravidade(-250, 100, -250, -100, 250, 100, 250, -100, a, xc, yc);
  EXPECT_DOUBLE_EQ(a, 100000.0);
  EXPECT_EQ(xc, 0);
  EXPECT_EQ(yc, 0);
  double Ia = 0, Ib = 0;
  CALCULAI0XI0Y(0, 0, -250, 100, -250, -100, 250, 100, 250, -100, Ia, Ib);
  EXPECT_DOUBLE_EQ(Ia, 200.0 * 200 * 200 * 500 / 12);
  EXPECT_DOUBLE_EQ(Ib, 500.0 * 500 * 500 * 200 / 12);
}

// Coordinates far apart, as a damaged file can hold: the differences are
// exact (a 32-bit subtraction overflowed there), and the results are the
// worked ones.
TEST(PlaneToolkit, FarApartCoordinatesGiveExactResults) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  // A vertical line at the least x crossed by the line through (1000, 0) and
  // (2000, 1): x = kMin, y = (kMin - 1000) / 1000 = -2 147 484,648, truncated.
  int32_t x = 7, y = 7;
  ASSERT_TRUE(intersecc(1000, 0, 2000, 1, kMin, 0, kMin, 10, x, y));
  EXPECT_EQ(x, kMin);
  EXPECT_EQ(y, -2147484);
  // The line from the least to the greatest x along y = 0: a point 5 above it.
  EXPECT_DOUBLE_EQ(Dist(kMin, 0, kMax, 0, 0, 5), 5.0);
  EXPECT_FLOAT_EQ(DistRetaf(kMax, 0, kMin, 0, 0, 5), 5.0f);
  float ox = 0, oy = 0;
  Paralela(0, kMin, 0, kMax, 2.0f, ox, oy);  // upward, 20 mm to the left
  EXPECT_FLOAT_EQ(ox, -20.0f);
  EXPECT_FLOAT_EQ(oy, 0.0f);
}

TEST(VerificaSecao, Critiques) {
  struct Caso {
    int32_t tipo;
    float bw, h, bl, hl;
    const char* texto;
  } casos[] = {
      {1, 20, 50, 0, 0, ""},
      {1, 0, 50, 0, 0, "Bw e H devem ser Maiores que ZERO"},
      {1, 20, -1, 0, 0, "Bw e H devem ser Maiores que ZERO"},
      {1, 30, 20, 0, 0, "Bw deve menor que H"},
      {1, 20, 50, 10, 0, "H' e Bw' devem iguais a ZERO"},
      {5, 30, 0, 0, 0, ""},
      {5, 0, 0, 0, 0, "Diâmetro menor ou igual a ZERO"},
      {5, 30, 30, 0, 0, "H e H' e Bw' devem iguais a ZERO"},
      {3, 20, 15, 60, 50, ""},
      {2, 20, 20, 0, 80, "Bw, H, Bw' e H' devem ser Maiores que ZERO"},
      {4, 60, 15, 60, 50, "Bw' deve maior que Bw"},
      {3, 20, 50, 60, 50, "H' deve maior que H"},
      {0, -5, -5, -5, -5, ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(VerificaSecaoTexto(c.tipo, c.bw, c.h, c.bl, c.hl), c.texto) << c.tipo << " " << c.bw;
}

TEST(ConstroiPoligono, RectangleOnBarAlongX) {
  // 20 x 50 at a node whose reference bar runs from the node along +x.
  const PontoMm no{1000, 2000};
  PoligonoSecao p;
  ASSERT_TRUE(ConstroiPoligono({1, 20, 50, 0, 0}, no, no, {6000, 2000}, p));
  auto r = relativo(p, no);
  const int32_t esperado[13][2] = {{0, 0},     {-250, 100}, {-250, -100}, {250, 100},  {250, -100},
                                   {-250, -100}, {250, -100}, {250, 100},   {250, -100}, {-250, 100},
                                   {250, 100},  {-250, 100}, {-250, -100}};
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(r.x[i], esperado[i][0]) << "V" << i;
    EXPECT_EQ(r.y[i], esperado[i][1]) << "V" << i;
  }
  auto pr = PropriedadesPoligono(r, no, 2.8f, 2.8f);
  EXPECT_FLOAT_EQ(pr.Area, 1000.0f);
  EXPECT_NEAR(pr.Inercia, 20.0 * 20 * 20 * 50 / 12, 0.01);  // 33333.33
  EXPECT_FLOAT_EQ(pr.Volume, 0.28f);
  EXPECT_NEAR(pr.Lambda, 48.50, 0.005);
}

TEST(ConstroiPoligono, RectangleOnInclinedBar) {
  // The same 20 x 50 on a 3-4-5 bar: its corners are whole mm, so area and
  // inertia come out as on a bar along x.
  const PontoMm no{0, 0};
  PoligonoSecao p;
  ASSERT_TRUE(ConstroiPoligono({1, 20, 50, 0, 0}, no, no, {3000, 4000}, p));
  auto r = relativo(p, no);
  // V1: 250 along the bar (0.6, 0.8) and 100 across it (-0.8, 0.6).
  EXPECT_EQ(r.x[1], 150 - 80);
  EXPECT_EQ(r.y[1], 200 + 60);
  auto pr = PropriedadesPoligono(r, no, 2.8f, 2.8f);
  EXPECT_FLOAT_EQ(pr.Area, 1000.0f);
  EXPECT_NEAR(pr.Inercia, 33333.33, 0.5);
}

TEST(ConstroiPoligono, TOnVerticalBar) {
  // Web 20 across the bar, flange 60 x 15, overall depth 50 along a bar running up (+y).
  // Hand value: flange 60 x 15 and web 20 x 35 side by side along y; about the axis
  // along y (the bar): 15 x 60³/12 + 35 x 20³/12 = 270000 + 23333.3 = 293333.3 cm⁴;
  // about x: 334427 cm⁴ with the centroid 10.94 cm from the flange centre.
  const PontoMm no{5000, 5000};
  PoligonoSecao p;
  ASSERT_TRUE(ConstroiPoligono({3, 20, 15, 60, 50}, no, no, {5000, 9000}, p));
  auto r = relativo(p, no);
  // The web lies on the far end's side: it reaches y = 75 + 350 mm, the flange -75.
  int32_t maxY = 0, minY = 0, maxX = 0;
  for (int i = 1; i <= 12; ++i) maxY = std::max(maxY, r.y[i]), minY = std::min(minY, r.y[i]), maxX = std::max(maxX, r.x[i]);
  EXPECT_EQ(maxY, 425);
  EXPECT_EQ(minY, -75);
  EXPECT_EQ(maxX, 300);
  auto pr = PropriedadesPoligono(r, no, 3.0f, 3.0f);
  EXPECT_FLOAT_EQ(pr.Area, 1600.0f);
  EXPECT_NEAR(pr.Inercia, 293333.33, 1.0);
  EXPECT_NEAR(pr.Lambda, 300.0 / std::sqrt(293333.33 / 1600.0), 0.01);
}

TEST(ConstroiPoligono, TOnBarAlongXMatchesVertical) {
  const PontoMm no{0, 0};
  PoligonoSecao p;
  ASSERT_TRUE(ConstroiPoligono({3, 20, 15, 60, 50}, no, no, {4000, 0}, p));
  EXPECT_NEAR(PropriedadesPoligono(relativo(p, no), no, 3.0f, 3.0f).Inercia, 293333.33, 1.0);
}

TEST(ConstroiPoligono, LArmsSides) {
  // L of legs 80 along the bar and 60 across, both 20 thick; bar towards +x, so R
  // (the far end turned a quarter) lies up: the across arm goes to +y.
  const PontoMm no{0, 0};
  PoligonoSecao p;
  ASSERT_TRUE(ConstroiPoligono({2, 20, 20, 60, 80}, no, no, {5000, 0}, p));
  // Along arm to x = 700 (L = 2 x 80 - 20 = 140 cm), across arm to y = 500.
  EXPECT_EQ(p.x[7], 700);
  EXPECT_EQ(p.x[11], p.x[1]);
  int32_t maxY = 0, minY = 0;
  for (int i = 1; i <= 12; ++i) maxY = std::max(maxY, p.y[i]), minY = std::min(minY, p.y[i]);
  EXPECT_EQ(maxY, 500);
  EXPECT_EQ(minY, -100);
  auto pr = PropriedadesPoligono(p, no, 3.0f, 3.0f);
  EXPECT_FLOAT_EQ(pr.Area, 2400.0f);
  // Bar running from the node to the left: both arms swap sides.
  ASSERT_TRUE(ConstroiPoligono({2, 20, 20, 60, 80}, no, {-5000, 0}, no, p));
  EXPECT_EQ(std::min({p.x[7], p.x[8], p.x[11], p.x[12]}), -700);
}

TEST(ConstroiPoligono, DoubleTKeepsAllArms) {
  const PontoMm no{0, 0};
  PoligonoSecao p;
  ASSERT_TRUE(ConstroiPoligono({4, 20, 20, 60, 80}, no, no, {5000, 0}, p));
  // Cross of two legs: 80 x 20 along, 60 x 20 across, sharing the 20 x 20 core.
  EXPECT_FLOAT_EQ(PropriedadesPoligono(p, no, 3.0f, 3.0f).Area, 80 * 20 + 40 * 20);
}

TEST(ConstroiPoligono, ZeroLengthBarFails) {
  PoligonoSecao p;
  EXPECT_FALSE(ConstroiPoligono({1, 20, 50, 0, 0}, {0, 0}, {0, 0}, {0, 0}, p));
}

TEST(Propriedades, CircleAndEmptySection) {
  auto c = PropriedadesCirculo(30, 2.8f, 2.8f);
  EXPECT_FLOAT_EQ(c.Area, 706.86f);
  EXPECT_FLOAT_EQ(c.Inercia, 39760.875f);
  EXPECT_FLOAT_EQ(c.Volume, std::ceil(706.86f * 2.8f) / 10000.0f);
  // No area: a slenderness no search accepts, never a division by zero.
  auto z = PropriedadesCirculo(0, 2.8f, 2.8f);
  EXPECT_EQ(z.Area, 0.0f);
  EXPECT_EQ(z.Lambda, kLambdaSemSecao);
  EXPECT_EQ(PropriedadesPoligono(PoligonoSecao{}, {0, 0}, 2.8f, 2.8f).Lambda, kLambdaSemSecao);
}

TEST(ConstroiPoligono, LOnInclinedBarKeepsItsSidesAndInertia) {
  // Far end up and to the right of the node: R lies up and to the left, on the
  // bar's left normal (-0.8, 0.6); the arm along the bar lies towards the far end.
  const PontoMm no{0, 0};
  PoligonoSecao p;
  ASSERT_TRUE(ConstroiPoligono({2, 20, 20, 60, 80}, no, no, {3000, 4000}, p));
  double maxN = -1e9, minN = 1e9, maxT = -1e9, minT = 1e9;
  for (int i = 1; i <= 12; ++i) {
    const double n = -0.8 * p.x[i] + 0.6 * p.y[i], t = 0.6 * p.x[i] + 0.8 * p.y[i];
    maxN = std::max(maxN, n), minN = std::min(minN, n), maxT = std::max(maxT, t), minT = std::min(minT, t);
  }
  EXPECT_NEAR(maxN, 500, 2);   // across arm to K/2 = 60 - 10 cm on R's side
  EXPECT_NEAR(minN, -100, 2);
  EXPECT_NEAR(maxT, 700, 2);   // along arm to L/2 = 80 - 10 cm towards the far end
  EXPECT_NEAR(minT, -100, 2);
  // The unsymmetric L has a product of inertia; its smaller principal inertia does
  // not depend on the direction of the bar.
  PoligonoSecao q;
  ASSERT_TRUE(ConstroiPoligono({2, 20, 20, 60, 80}, no, no, {5000, 0}, q));
  const float iX = PropriedadesPoligono(q, no, 3.0f, 3.0f).Inercia;
  const float iInclinada = PropriedadesPoligono(p, no, 3.0f, 3.0f).Inercia;
  EXPECT_NEAR(iInclinada / iX, 1.0, 0.003);
  // Hand value: legs 80 x 20 (x -10..70) and 20 x 40 (y 10..50); centroid (20, 10) cm;
  // Ix 640000, Iy 1360000, Ixy -480000: smaller principal 1000000 - 600000 = 400000 cm⁴.
  EXPECT_NEAR(iX, 400000.0f, 1.0f);
}
