#include <gtest/gtest.h>

#include "colunex/engine/steel.h"

using namespace vz::colunex;

namespace {

// Concrete fck 250 (fcd 0.1786 tf/cm²), steel CA-50 class A, cover 2.5 cm.
EntradaFerroLong base(float bw, float h, float N, float lambda) {
  EntradaFerroLong e;
  e.TipoPrincPilar = 0;
  e.fcd = 0.1786f;
  e.fycd = 4.2f;
  e.fyd = 4.348f;
  e.bw = bw;
  e.h = h;
  e.Ac = bw * h;
  e.N = N;
  e.lambda = lambda;
  e.le = 2.8f;
  e.rel = 0.8f;  // the settings hold it in single precision
  e.dlinha = 2.5;
  return e;
}

OpcoesFerroLong centrado() {
  OpcoesFerroLong o;
  o.momentozero = true;
  o.TipoSecao = 1;
  return o;
}

OpcoesFerroLong excentrico(EscolhaExcentricidade esc) {
  OpcoesFerroLong o;
  o.momentozero = false;
  o.TipoSecao = 1;
  o.escolha = esc;
  return o;
}

}  // namespace

TEST(AreaFerrolong, LimitDepthOfClassAAndB) {
  EXPECT_NEAR(profundidadeLimite(4.348f, 0), 0.5027, 1e-4);  // eps_yd 2.070
  EXPECT_NEAR(profundidadeLimite(4.348f, 1), 0.3699, 1e-4);  // eps_lim 4.070
}

TEST(AreaFerrolong, CentredWorkedCase) {
  // alpha 1.3, Nd 140, Acn 1079.4 > 400: R = (182 - 0.85 x 0.1786 x 400) / 4.2 = 28.875.
  auto r = AreaFerrolong(base(20, 20, 100, 30), centrado());
  ASSERT_TRUE(r.calculavel);
  EXPECT_FLOAT_EQ(r.AreaFerro, 28.876f);
  EXPECT_FLOAT_EQ(r.TaxaFerro, 7.219f);
  EXPECT_EQ(r.AuxAreaFerro, 0.0f);
}

TEST(AreaFerrolong, CentredCases) {
  struct Caso {
    const char* nome;
    float bw, h, N, lambda, le, fcd;
    double rel;
    float Mx;
    float AreaFerro, TaxaFerro;
  };
  const Caso casos[] = {
      // Slender factor: bw 15 carries 1.4 x 1.20 = 1.68; lambda > 94 leaves only As0 = 0.15 Nd / fyd.
      {"bw15", 15, 40, 10, 100, 2.8f, 0.1786f, 0.8, 0, 0.580f, 0.097f},
      {"bw19", 19, 40, 10, 100, 2.8f, 0.1786f, 0.8, 0, 0.483f, 0.064f},
      {"lambda95", 20, 40, 100, 95, 4.0f, 0.1786f, 0.8, 0, 4.830f, 0.604f},
      // Acn = 178.8 <= Ac: R = 0.4 % of Acn (0.715), not of Ac (1.6).
      {"AcnWithinAc", 20, 20, 10, 30, 2.8f, 0.1f, 0.8, 0, 0.716f, 0.179f},
      // 35 < lambda <= 94: e* = ea + max(e2, e1min) = 1 + 4.456; m = 3 when rel is 0.8, else 4.
      {"rel08", 20, 40, 100, 50, 4.0f, 0.1786f, 0.8, 0, 31.700f, 3.963f},
      {"rel10", 20, 40, 100, 50, 4.0f, 0.1786f, 1.0, 0, 40.794f, 5.100f},
      // Moments taken as zero still enter e*: ex = 15 cm.
      {"momentozeroEx", 20, 40, 100, 50, 4.0f, 0.1786f, 0.8, 1500, 79.418f, 9.928f},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto e = base(c.bw, c.h, c.N, c.lambda);
    e.le = c.le;
    e.fcd = c.fcd;
    e.rel = c.rel == 0.8 ? double(0.8f) : c.rel;
    e.Mx = c.Mx;
    auto r = AreaFerrolong(e, centrado());
    ASSERT_TRUE(r.calculavel);
    EXPECT_FLOAT_EQ(r.AreaFerro, c.AreaFerro);
    EXPECT_FLOAT_EQ(r.TaxaFerro, c.TaxaFerro);
  }
}

TEST(AreaFerrolong, NoLoadGivesTheSmallestArea) {
  auto r = AreaFerrolong(base(20, 40, 0, 30), centrado());
  EXPECT_FLOAT_EQ(r.AreaFerro, 0.01f);
  EXPECT_LE(r.TaxaFerro, 0.0f);
  r = AreaFerrolong(base(20, 40, -5, 30), centrado());
  EXPECT_FLOAT_EQ(r.AreaFerro, 0.01f);
  EXPECT_LT(r.TaxaFerro, 0.0f);
}

TEST(AreaFerrolong, TwoLayerDesignInBothDirections) {
  struct Caso {
    const char* nome;
    int classe;
    float h, N, Mx, My;
    EscolhaExcentricidade esc;
    float AreaFerro, TaxaFerro;
  };
  using E = EscolhaExcentricidade;
  const Caso casos[] = {
      // ex = 10, ey = 4; both directions above the limit moment.
      {"barAlongX", 0, 40, 50, 500, 200, E::BarraHorizontal, 21.443f, 2.681f},
      {"barAlongY", 0, 40, 50, 500, 200, E::BarraVertical, 33.303f, 4.163f},
      {"classB", 1, 40, 50, 500, 200, E::BarraHorizontal, 22.863f, 2.858f},
      // Large ex: direction 1 above the limit moment, direction 2 below it.
      {"belowLimitInDir2", 0, 40, 20, 3000, 100, E::BarraHorizontal, 92.242f, 11.531f},
      {"belowLimitInDir2B", 1, 40, 20, 3000, 100, E::BarraHorizontal, 97.162f, 12.146f},
      // Small eccentricities and a large force: both directions fully compressed.
      {"fullyCompressed", 0, 40, 200, 10, 10, E::BarraHorizontal, 113.343f, 14.168f},
      // Fully compressed only in direction 2: direction 1 keeps its bending steel.
      {"fullyCompressedDir2", 0, 60, 150, 3000, 10, E::BarraHorizontal, 69.017f, 5.752f},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    auto e = base(20, c.h, c.N, 30);
    e.TipoPrincPilar = c.classe;
    e.Mx = c.Mx;
    e.My = c.My;
    auto r = AreaFerrolong(e, excentrico(c.esc));
    ASSERT_TRUE(r.calculavel);
    EXPECT_FLOAT_EQ(r.AreaFerro, c.AreaFerro);
    EXPECT_FLOAT_EQ(r.TaxaFerro, c.TaxaFerro);
    EXPECT_EQ(r.AuxAreaFerro, 0.0f);
  }
}

TEST(AreaFerrolong, ApproximateBetaBreakpoints) {
  struct {
    double nu, beta;
  } casos[] = {{0.0, 1.0},  {0.5, 1.0},   {0.55, 0.965}, {0.6, 0.93},   {0.65, 0.905}, {0.7, 0.88},
               {0.8, 0.88}, {0.85, 0.89}, {0.9, 0.90},   {0.95, 0.915}, {1.0, 0.93},   {1.5, 0.93}};
  for (auto c : casos) EXPECT_NEAR(betaAproximado(c.nu), c.beta, 1e-9) << c.nu;
}

TEST(AreaFerrolong, ApproximateFormula) {
  auto o = excentrico(EscolhaExcentricidade::BarraHorizontal);
  o.duasCamadas = true;
  // nu = 0.807 (beta 0.8814), both moments: both ratios count and are packed.
  auto e = base(20, 40, 50, 30);
  e.Mx = 500;
  e.My = 200;
  auto r = AreaFerrolong(e, o);
  EXPECT_FLOAT_EQ(r.AreaFerro, 5.791f);
  EXPECT_FLOAT_EQ(r.TaxaFerro, 0.724f);
  EXPECT_FLOAT_EQ(r.AuxAreaFerro, 37.0035313f);
  // One moment only: the smaller ratio is dropped and the minimum 0.4 % wins.
  e.My = 0;
  r = AreaFerrolong(e, o);
  EXPECT_FLOAT_EQ(r.AreaFerro, 3.2f);
  EXPECT_FLOAT_EQ(r.TaxaFerro, 0.4f);
  EXPECT_EQ(r.AuxAreaFerro, 0.0f);
  // nu above 1.
  e = base(20, 40, 120, 30);
  e.Mx = 2000;
  e.My = 600;
  r = AreaFerrolong(e, o);
  EXPECT_FLOAT_EQ(r.AreaFerro, 44.180f);
  EXPECT_FLOAT_EQ(r.TaxaFerro, 5.523f);
  EXPECT_FLOAT_EQ(r.AuxAreaFerro, 300.0252f);
  // The option with an undefined section type makes no eccentric design: As0 only.
  o.TipoSecao = 0;
  r = AreaFerrolong(e, o);
  EXPECT_FLOAT_EQ(r.AreaFerro, 5.796f);  // 0.15 x 168 / 4.348 = 5.7958
  // Other section types keep the two-layer design.
  o.TipoSecao = 3;
  EXPECT_GT(AreaFerrolong(e, o).AreaFerro, 44.0f);
}

TEST(AreaFerrolong, DegenerateSectionsAreNotDesigned) {
  // A depth no larger than the cover leaves no lever arm; zero strength or area.
  auto e = base(20, 40, 50, 30);
  e.Mx = 500;
  e.My = 200;
  e.bw = 2.5f;
  e.Ac = 100;
  EXPECT_FALSE(AreaFerrolong(e, excentrico(EscolhaExcentricidade::BarraHorizontal)).calculavel);
  e = base(20, 40, 50, 30);
  e.fyd = 0;
  EXPECT_FALSE(AreaFerrolong(e, centrado()).calculavel);
  e = base(20, 40, 50, 30);
  e.Ac = 0;
  EXPECT_FALSE(AreaFerrolong(e, centrado()).calculavel);
}
