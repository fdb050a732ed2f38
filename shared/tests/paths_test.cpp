#include <gtest/gtest.h>

#include "shared/paths.h"
#include "shared/tests/TempBase.h"

using namespace vz;

TEST(Paths, BaseDirComesFromEnvironment) {
  test::TempBase base;
  EXPECT_EQ(baseDir(), base.dir());
  ::unsetenv("VODOZERO_DIR");
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(baseDir(), std::filesystem::path(home) / "vodozero.v10");
}

TEST(Paths, ResolverMatchesEachComponentWithoutRegardToCase) {
  test::TempBase base;
  base.write("OBRAS/Cur01/CUR01.EDI", "x");
  EXPECT_EQ(obraFile("CUR01", "cur01.edi"), base.dir() / "OBRAS/Cur01/CUR01.EDI");
  // A file that does not exist keeps the spelling given, in the folders found.
  EXPECT_EQ(obraFile("cur01", "novo.par"), base.dir() / "OBRAS/Cur01/novo.par");
  EXPECT_EQ(tabelasFile("ObraAtiva.par"), base.dir() / "tabelas/ObraAtiva.par");
}

TEST(Paths, ExactSpellingWinsAndNumbersKeepFilesApart) {
  test::TempBase base;
  base.write("obras/A/APT.1", "pt");
  base.write("obras/A/APt.999", "control");
  base.write("obras/A/apt.1x", "other");
  EXPECT_EQ(obraFile("A", "APt.1"), base.dir() / "obras/A/APT.1");
  EXPECT_EQ(obraFile("A", "APT.999"), base.dir() / "obras/A/APt.999");
  EXPECT_EQ(obraFile("A", "APt.999"), base.dir() / "obras/A/APt.999");
}

TEST(Paths, ProjectCodeSafety) {
  struct Case {
    const char* code;
    bool safe;
  } cases[] = {
      {"CUR01", true},        {"OBRA-2024_A", true}, {"", false},       {"ABCDEFGHIJKL", false},
      {"../etc", false},      {"a/b", false},        {"a\\b", false},   {"..", false},
      {"C:", false},          {"a\tb", false},       {"x..y", false},   {"Casa Nova", true},
      {".", false},           {"A.B", true},
  };
  for (const auto& c : cases) EXPECT_EQ(isSafeProjectCode(c.code), c.safe) << c.code;
}
