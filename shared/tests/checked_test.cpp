/*
 * Checks conversions and arithmetic at the edges of int32_t, where a plain cast or operator would
 * be undefined. The saturating functions must stop at the nearest limit, while the exact
 * conversion must return nothing. The pixel limit is tighter, leaving room for later sums.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shared/checked.h"

using namespace vz;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

// Reals a file can hold, converted as a cast would where it is defined and
// held at the limits where it is not.
TEST(Checked, RealsToIntegersSaturateAndNaNTakesTheFallback) {
  // Truncation and floor part only on negative fractions: -2.5 gives -2 and -3.
  struct Caso {
    double v;
    int32_t trunca, piso;
  } casos[] = {
      {2.8f * 100.0f, 280, 280}, {-2.5, -2, -3},       {0.0, 0, 0},
      {1e10, kInt32Max, kInt32Max}, {1e30, kInt32Max, kInt32Max}, {-1e30, kInt32Min, kInt32Min},
      {kInf, kInt32Max, kInt32Max}, {-kInf, kInt32Min, kInt32Min}, {2147483647.9, kInt32Max, kInt32Max},
      {-2147483648.5, kInt32Min, kInt32Min}, {kNaN, -7, -7},
  };
  // The fallback -7 is no limit and not 0, so the NaN row proves that the argument itself comes
  // back.
  for (const auto& c : casos) {
    EXPECT_EQ(truncaSatura(c.v, -7), c.trunca) << c.v;
    EXPECT_EQ(pisoSatura(c.v, -7), c.piso) << c.v;
  }
  EXPECT_EQ(truncaSatura(500.0, 0, 0, 100), 100);
  EXPECT_EQ(truncaSatura(-5.0, 0, 0, 100), 0);
}

TEST(Checked, ExactConversionRefusesWhatDoesNotFit) {
  // The fraction is dropped before the range counts: 2147483647.9 becomes 2147483647 and fits,
  // while 2147483648.0 does not.
  EXPECT_EQ(truncaExato(2147483647.9), kInt32Max);
  EXPECT_EQ(truncaExato(-2147483648.9), kInt32Min);
  EXPECT_FALSE(truncaExato(2147483648.0));
  EXPECT_FALSE(truncaExato(-2147483649.0));
  EXPECT_FALSE(truncaExato(kInf));
  EXPECT_FALSE(truncaExato(kNaN));
}

TEST(Checked, IntegerStepsNegationsAndProductsSaturate) {
  EXPECT_EQ(somaSatura(kInt32Max, 1), kInt32Max);
  EXPECT_EQ(subtraiSatura(kInt32Min, 1), kInt32Min);
  EXPECT_EQ(negaSatura(kInt32Min), kInt32Max);
  EXPECT_EQ(negaSatura(5), -5);
  EXPECT_EQ(multiplicaSatura(10, 300000000), kInt32Max);
  EXPECT_EQ(multiplicaSatura(10, -300000000), kInt32Min);
  EXPECT_EQ(multiplicaSatura(10, 400), 4000);
  // The sum would be 2200000000, above 2147483647.
  EXPECT_EQ(somaSatura(200000000, 2000000000), kInt32Max);
}

TEST(Checked, PixelsStayFarInsideTheIntRange) {
  EXPECT_EQ(pixelSatura(1e12), kLimitePixel);
  EXPECT_EQ(pixelSatura(-1e12), -kLimitePixel);
  // Pixels round down, not towards zero.
  EXPECT_EQ(pixelSatura(-0.5), -1);
  // A pixel and an offset, or two pixels summed or subtracted, never overflow.
  EXPECT_LE(int64_t(kLimitePixel) * 2, int64_t(kInt32Max));
  EXPECT_GE(int64_t(-kLimitePixel) * 2, int64_t(kInt32Min));
  EXPECT_LE(int64_t(kLimitePixel) + 1000000, int64_t(kInt32Max));
}
