/*
 * Checks that a project header is parsed, the active project is read and rewritten, and metres
 * become whole centimetres. The header tests write generated or short text under a temporary base
 * and parse it back. The active-project calls take no path, so their TempBase must exist first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "shared/project.h"
#include "shared/tests/TempBase.h"

using namespace vz;

namespace {
// Five opening lines, ending with the floor count, then four lines for each of 24 floors. Floor 2
// alone repeats 4 times, so a reader that slips a line fails on QtdRepete[2].
std::string header(const std::string& firstName, const std::string& eol = "\n") {
  std::string s = "Residencia Exemplo" + eol + "Fulano" + eol + "Rua A, 10" + eol + "senha" + eol + "3" + eol;
  const char* names[] = {"", "Cobertura", "Tipo", "Funda\xE7\xE3o"};
  for (int i = 1; i <= 24; ++i) {
    std::string n = i == 1 ? firstName : (i <= 3 ? names[i] : "(null)");
    s += n + eol + (i <= 3 ? "2.800000" : "0.000000") + eol + (i == 2 ? "4" : "1") + eol + "0" + eol;
  }
  return s;
}
}  // namespace

TEST(CabecalhoObra, ReadsAllTwentyFourFloors) {
  for (const char* eol : {"\n", "\r\n"}) {
    test::TempBase base;
    auto p = base.write("obras/X/X.edi", header("Cobertura", eol));
    auto h = lerCabecalhoObra(p);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->DescObra, "Residencia Exemplo");
    EXPECT_EQ(h->NumeroDePisos, 3);
    EXPECT_EQ(h->NomePisos[1], "Cobertura");
    EXPECT_EQ(h->NomePisos[3], "Funda\xE7\xE3o");
    EXPECT_EQ(h->NomePisos[4], "");  // "(null)"
    EXPECT_EQ(h->QtdRepete[2], 4);
    EXPECT_FLOAT_EQ(h->PeDireito[1], 2.8f);
    EXPECT_EQ(alturaCentimetros(h->PeDireito[1]), 280);
  }
}

TEST(CabecalhoObra, LongNamesAreCutAndReadingGoesOn) {
  test::TempBase base;
  auto p = base.write("obras/X/X.edi", header("Um nome de piso longo demais para o campo"));
  auto h = lerCabecalhoObra(p);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->NomePisos[1], "Um nome de piso lon");
  // The cut tail of the name must be consumed too, or it would be read as the next field.
  EXPECT_EQ(h->QtdRepete[2], 4);
}

TEST(CabecalhoObra, ShortAndMissingFiles) {
  test::TempBase base;
  EXPECT_FALSE(lerCabecalhoObra(base.dir() / "obras/none/none.edi"));
  auto p = base.write("obras/X/X.edi", "Desc\nDono\n");
  auto h = lerCabecalhoObra(p);
  ASSERT_TRUE(h);
  // A file that ends early still gives a header, its unread fields zero or empty.
  EXPECT_EQ(h->NumeroDePisos, 0);
  EXPECT_EQ(h->NomePisos[1], "");
}

TEST(ObraAtiva, FirstLineAndRewrite) {
  test::TempBase base;
  EXPECT_FALSE(lerObraAtiva(149));
  base.write("tabelas/ObraAtiva.par", "OBRA7");  // no line end
  EXPECT_EQ(lerObraAtiva(149), "OBRA7");
  ASSERT_TRUE(gravarObraAtiva("CUR01", 1, 1));
  EXPECT_EQ(base.read("tabelas/ObraAtiva.par"), "CUR01\n1\n1\n");
}

// 2.8f lies just under 2.8: multiplied by 100 in double it gives 279.999995, truncated to 279,
// while the single-precision product rounds to 280 before the cut.
TEST(AlturaCentimetros, SinglePrecisionProductTruncated) {
  struct Case {
    float m;
    int32_t cm;
  } cases[] = {{2.8f, 280}, {2.6f, 260}, {2.4f, 240}, {3.0f, 300}, {0.0f, 0}, {2.999f, 299},
               // A header can hold any real: held at the int range, NaN as 0.
               {1e30f, INT32_MAX}, {1e10f, INT32_MAX}, {-1e10f, INT32_MIN},
               {std::numeric_limits<float>::infinity(), INT32_MAX}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) EXPECT_EQ(alturaCentimetros(c.m), c.cm) << c.m;
}
