#include <gtest/gtest.h>

#include <fstream>
#include <string>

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

TEST(Paths, OneFolderListingPerOperation) {
  // Without a scope every name with no exact match lists the folder; within
  // one, the folder is listed once however many names are resolved, and the
  // answers are those of the plain resolver.
  test::TempBase base;
  base.write("obras/A/APT.1", "pt");
  base.write("obras/A/Abr.1", "br");
  const long antes = folderListings();
  for (int i = 0; i < 20; ++i) (void)obraFile("A", "ApI#." + std::to_string(i));
  EXPECT_EQ(folderListings() - antes, 20);

  const long inicio = folderListings();
  {
    ListingScope operacao;
    for (int i = 0; i < 200; ++i) {
      const auto p = obraFile("A", "APi#." + std::to_string(i));
      EXPECT_EQ(p, base.dir() / "obras/A" / ("APi#." + std::to_string(i)));
      std::ofstream(p) << i;  // created as spelled, as the copies are
    }
    ListingScope interna;  // nested: same listings
    // Names listed before the scope, created in it or missing, in any case.
    EXPECT_EQ(obraFile("A", "apt.1"), base.dir() / "obras/A/APT.1");
    EXPECT_EQ(obraFile("A", "ABR.1"), base.dir() / "obras/A/Abr.1");
    EXPECT_EQ(obraFile("A", "api#.150"), base.dir() / "obras/A/APi#.150");
    EXPECT_EQ(obraFile("A", "nada.par"), base.dir() / "obras/A/nada.par");
    // A file removed during the operation is not returned.
    std::filesystem::remove(base.dir() / "obras/A/Abr.1");
    EXPECT_EQ(obraFile("A", "abr.1"), base.dir() / "obras/A/abr.1");
  }
  EXPECT_EQ(folderListings() - inicio, 1);
  // After the scope the folder is listed again, finding what was created.
  EXPECT_EQ(obraFile("A", "API#.7"), base.dir() / "obras/A/APi#.7");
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
