/*
 * Checks point-to-line distance and three intersection routines against small figures worked out
 * by hand. Results come back through reference arguments, so the table tests preload them with
 * values no row expects, which exposes an output left unwritten. In the intersection tests status
 * 0 means the point was accepted and 999 that it was refused or the lines are parallel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shared/geometry.h"

using namespace vz;

TEST(DistReta, DistanceFromTheInfiniteLine) {
  double d = 0;
  // Two equal points define no line, so the result is the fixed 9999 instead of a division by zero
  // length.
  DistReta(1, 1, 1, 1, 5, 5, d);
  EXPECT_DOUBLE_EQ(d, 9999.0);
  DistReta(0, 0, 10, 0, 5, -3, d);
  EXPECT_DOUBLE_EQ(d, 3.0);
  DistReta(0, 0, 10, 0, 50, 4, d);  // beyond the segment: still the line's distance
  EXPECT_DOUBLE_EQ(d, 4.0);
}

struct SegCase {
  const char* name;
  double x1, y1, x2, y2, x3, y3, x4, y4;
  int32_t status;
  double xi, yi, d1, d2;
};

TEST(InterseccaoReta1Reta2, StatusPointAndDistances) {
  // Status 1 puts the point outside the first segment, 2 outside the second, 3 outside both. d1
  // and d2 run from the point to the nearest end of each segment: in "outside first" the point
  // (12, 0) is 2 past (10, 0) and 1 from either end of the other. The vertical by horizontal row
  // expects 9999 for both, even though a point is found.
  const SegCase cases[] = {
      {"crossing", 0, 0, 10, 0, 5, -1, 5, 1, 0, 5, 0, 5, 1},
      {"outside first", 0, 0, 10, 0, 12, -1, 12, 1, 1, 12, 0, 2, 1},
      {"vertical by horizontal outside second", 0, 0, 0, 10, 1, 5, 3, 5, 2, 0, 5, 9999.0, 9999.0},
      {"parallel verticals", 0, 0, 0.00005, 10, 3, 0, 3, 10, 999, 0, 0, 9999.0, 9999.0},
      {"oblique crossing", 0, 0, 4, 4, 0, 4, 4, 0, 0, 2, 2, std::hypot(2, 2), std::hypot(2, 2)},
      {"within tolerance of an end", 0, 0, 10, 0, 10.000005, -1, 10.000005, 1, 0, 10.000005, 0, 0.000005, 1},
      {"outside both", 0, 0, 1, 1, 3, 0, 4, -1, 3, 1.5, 1.5, std::hypot(0.5, 0.5), std::hypot(1.5, 1.5)},
  };
  for (const auto& c : cases) {
    double xi = -7, yi = -7, d1 = -1, d2 = -1;
    int32_t st = -1;
    interseccaoRealReta1Reta2(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, xi, yi, d1, d2, st);
    EXPECT_EQ(st, c.status) << c.name;
    EXPECT_NEAR(xi, c.xi, 1e-9) << c.name;
    EXPECT_NEAR(yi, c.yi, 1e-9) << c.name;
    EXPECT_NEAR(d1, c.d1, 1e-9) << c.name;
    EXPECT_NEAR(d2, c.d2, 1e-9) << c.name;
  }
}

TEST(InterseccaoReal, AxisCasesAndParallels) {
  double xi = -1, yi = -1;
  int32_t st = -1;
  interseccaoReal(2, 0, 2, 5, 0, 3, 9, 3, xi, yi, st);  // vertical by horizontal
  EXPECT_EQ(st, 0);
  EXPECT_EQ(xi, 2);
  EXPECT_EQ(yi, 3);
  // xi and yi still hold (2, 3) from the call above, so the order of these calls matters.
  interseccaoReal(0, 0, 1, 1, 0, 1, 1, 2, xi, yi, st);  // parallel obliques: point kept
  EXPECT_EQ(st, 999);
  EXPECT_EQ(xi, 2);
  EXPECT_EQ(yi, 3);
  interseccaoReal(0, 0, 5, 0, 0, 1, 5, 1, xi, yi, st);  // parallel horizontals: point cleared
  EXPECT_EQ(st, 999);
  EXPECT_EQ(xi, 0);
  EXPECT_EQ(yi, 0);
}

TEST(InterseccaoRealReta2, ToleranceAroundTheSegment) {
  // Only the second segment bounds the point; the first acts as an endless line, so (5.1, 5.1) is
  // accepted far beyond (1, 1). With t = 0.1, x = 3.05 lies 0.05 past the end at 3 and gives 2,
  // while 3.5 gives 999.
  struct Case {
    const char* name;
    double x1, y1, x2, y2, x3, y3, x4, y4, t;
    int32_t status;
    bool written;
  } cases[] = {
      {"VH inside", 1, 0, 1, 5, 0, 2, 3, 2, 0.1, 0, true},
      {"VH within tolerance", 3.05, 0, 3.05, 5, 0, 2, 3, 2, 0.1, 2, true},
      {"VH beyond tolerance", 3.5, 0, 3.5, 5, 0, 2, 3, 2, 0.1, 999, false},
      {"HV within tolerance", 0, -0.05, 5, -0.05, 2, 0, 2, 3, 0.1, 2, true},
      // Oblique line meeting segment 2's line just past its end: both ends must
      // lie within 2t, so a long segment refuses and a short one accepts.
      {"oblique long segment", 0, 0, 1, 1, 5.1, 5.1, 5.1 + 1, 5.1 - 2, 0.1, 0, true},
      {"oblique just beyond long", 0, 0, 1, 1, 5.2, 4.8, 8, 2, 0.1, 999, true},
      {"oblique just beyond short", 0, 0, 1, 1, 5.05, 4.95, 5.15, 4.85, 0.1, 2, true},
  };
  for (const auto& c : cases) {
    double xi = -7, yi = -7;
    int32_t st = -1;
    interseccaoRealReta2(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4, xi, yi, c.t, st);
    EXPECT_EQ(st, c.status) << c.name;
    // A refused vertical by horizontal pair leaves the point untouched, but a refused oblique pair
    // still writes it, so callers must go by the status.
    EXPECT_EQ(xi != -7, c.written) << c.name;
  }
}
