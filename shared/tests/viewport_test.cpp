/*
 * Checks the mapping between drawing coordinates and window pixels. InitUniverso gives the pixel
 * size and SetUniverso the visible rectangle, from which come the units per pixel, Ux and Uy, that
 * the conversions divide by. Y is flipped, so the bottom of the drawing falls on the largest pixel
 * row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "shared/viewport.h"

using namespace vz;

TEST(Viewport, ConversionsOnAOneToOneWindow) {
  Viewport v;
  v.InitUniverso(1332, 753);
  ASSERT_TRUE(v.SetUniverso(0, 0, 1332, 753));
  EXPECT_DOUBLE_EQ(v.Xtela(0), 0);
  EXPECT_DOUBLE_EQ(v.Ytela(0), 753);
  EXPECT_DOUBLE_EQ(v.Ytela(753), 0);
  EXPECT_EQ(v.Xuniv(1331.6), 1331);  // rounds down, not to nearest
  EXPECT_EQ(v.Yuniv(0), 753);
  EXPECT_EQ(v.Xuniv(-0.2), -1);
}

TEST(Viewport, RefusedWindowsKeepThePrevious) {
  struct Case {
    double x0, y0, x1, y1;
  } refused[] = {{10, 0, 5, 10}, {0, 0, 0.000005, 10}, {0, 10, 10, 5}, {0, 0, 10, 0.000005}};
  // Each case inverts one axis or makes it 0.000005 wide; the limits and the scale, 50 / 100 =
  // 0.5, must both survive the refusal.
  for (const auto& c : refused) {
    Viewport v;
    v.InitUniverso(100, 100);
    ASSERT_TRUE(v.SetUniverso(0, 0, 50, 50));
    EXPECT_FALSE(v.SetUniverso(c.x0, c.y0, c.x1, c.y1));
    EXPECT_EQ(v.XUMAX, 50);
    EXPECT_EQ(v.YUMAX, 50);
    EXPECT_DOUBLE_EQ(v.Ux, 0.5);
  }
}

TEST(Viewport, AxesScaleIndependently) {
  Viewport v;
  v.InitUniverso(1000, 1000);
  v.SetUniverso(0, 0, 2000, 1000);
  EXPECT_DOUBLE_EQ(v.Ux, 2);
  EXPECT_DOUBLE_EQ(v.Uy, 1);
  v.xcliente = 10;
  v.ycliente = -5;
  // The client offset is added after scaling: 100 / 2 + 10 = 60, and with the flip 1000 - 100 / 1
  // - 5 = 895.
  EXPECT_EQ(v.Xuniv(100), 60);
  EXPECT_EQ(v.Yuniv(100), 895);
}

// Far-off points hold at the pixel limit, well inside the int range, so that
// the offsets the renderers add (a label 5 pixels off its corner) cannot
// overflow.
TEST(Viewport, PixelsRoundDownAndHoldAtThePixelLimit) {
  Viewport v;
  v.InitUniverso(100, 100);
  ASSERT_TRUE(v.SetUniverso(0, 0, 100, 100));
  struct Case {
    double x;
    int32_t px;
  } casos[] = {{-0.5, -1},           {-1.0, -1},          {-1.25, -2},         {2.75, 2},
               {3.0, 3},             {1e12, kLimitePixel},   {-1e12, -kLimitePixel},  {1073741822.5, 1073741822},
               {-1073741822.5, -kLimitePixel}, {2147483646.5, kLimitePixel}, {-2147483647.5, -kLimitePixel},
               {std::numeric_limits<double>::infinity(), kLimitePixel},
               {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : casos) EXPECT_EQ(v.Xuniv(c.x), c.px) << c.x;
  // Rounding down comes after the flip: 100 - 99.5 = 0.5 gives 0 and -0.5 gives -1, where
  // truncation would put both in row 0.
  EXPECT_EQ(v.Yuniv(99.5), 0);
  EXPECT_EQ(v.Yuniv(100.5), -1);
}
