// The x order of the snap points and lines: exactly the order the exchange
// pass leaves, ties included, in O(n log n).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "plantor/architecture/OrdemTroca.h"

using namespace vz::plantor;

TEST(OrdemTroca, TiesEndInTheExchangePassOrder) {
  struct Caso {
    std::vector<double> x;
    std::vector<int32_t> ordem;
  } casos[] = {
      {{}, {}},
      {{7}, {0}},
      {{2, 2, 1}, {2, 1, 0}},  // not stable: the first 2 moves behind the second
      {{1, 2, 2}, {0, 1, 2}},
      {{3, 3, 3, 1, 2}, {3, 4, 2, 0, 1}},
      {{5, 1, 5, 1, 5}, {1, 3, 2, 0, 4}},
      {{0, -0.0, -1, 0}, {2, 1, 0, 3}},  // -0 and 0 are equal keys
      {{4, 3, 2, 1}, {3, 2, 1, 0}},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(OrdemDaTrocaDireta(c.x), c.ordem);
    EXPECT_EQ(OrdemDaTroca(c.x), c.ordem);
  }
}

TEST(OrdemTroca, AgreesWithTheExchangePassOnRandomTablesWithManyTies) {
  std::mt19937 r(12345);
  for (int it = 0; it < 20000; ++it) {
    const int n = int(r() % 14);
    const int valores = 1 + int(r() % 5);
    std::vector<double> x(static_cast<std::size_t>(n));
    for (double& v : x) v = double(r() % unsigned(valores)) * 0.5;
    ASSERT_EQ(OrdemDaTroca(x), OrdemDaTrocaDireta(x)) << "case " << it;
  }
  for (int it = 0; it < 20; ++it) {
    std::vector<double> x(1500);
    const unsigned valores = 1 + r() % 40;
    for (double& v : x) v = double(r() % valores);
    ASSERT_EQ(OrdemDaTroca(x), OrdemDaTrocaDireta(x));
  }
}

TEST(OrdemTroca, TablesMoveWholeRecords) {
  auto st = std::make_unique<PlantorState>();
  st->NumeroDePontosDxf = 3;
  st->DXFponto[1] = TPontoDxf{2, 10, 0, 1, 0, 3};
  st->DXFponto[2] = TPontoDxf{2, 20, 5, 2, 0, 4};
  st->DXFponto[3] = TPontoDxf{1, 30, 6, 3, 7, 5};
  OrdenaPontosDxf(*st);
  EXPECT_EQ(st->pontosOrdenados, 1);
  EXPECT_EQ(st->DXFponto[1], (TPontoDxf{1, 30, 6, 3, 7, 5}));
  EXPECT_EQ(st->DXFponto[2], (TPontoDxf{2, 20, 5, 2, 0, 4}));
  EXPECT_EQ(st->DXFponto[3], (TPontoDxf{2, 10, 0, 1, 0, 3}));

  // Lines: numbered by their place before the order, ends upwards.
  st->NumeroDeLinhasDXF = 2;
  st->DXFlinha[1] = TLinhaDxf{0, 5, 1, 2, 0, 1};
  st->DXFlinha[2] = TLinhaDxf{0.5, 0, 0.5, 1, 0, 2};
  OrdenaLinhasDxf(*st);
  EXPECT_EQ(st->DXFlinha[1], (TLinhaDxf{0.5, 0, 0.5, 1, 2, 2}));
  EXPECT_EQ(st->DXFlinha[2], (TLinhaDxf{1, 2, 0, 5, 1, 1}));
}
