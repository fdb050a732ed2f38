/*
 * Checks the readers that run at start-up: the settings files, the material tables, the choice of
 * active project and the window caption. Each test that needs files writes them under a fresh
 * TempBase, and the path helpers then resolve inside it, so that object must exist before a path
 * is asked for and outlive the reads. The settings files are positional, one value per line, so an
 * expected number is tied to a line of what escreveObra writes. The remaining tests pass values
 * straight in and compare the result.
 */
#include <gtest/gtest.h>

#include "plantor/shell/ConfigInicial.h"
#include "plantor/shell/tests/ObraFixture.h"
#include "shared/paths.h"

using namespace plantor;

TEST(ConfigInicial, ReadsEverySettingsFile) {
  vz::test::TempBase b;
  test::escreveObra(b);
  auto c = lerCorPar(vz::tabelasFile("cor.par"));
  EXPECT_EQ(c.corfundo, 1);
  // Ninth line of cor.par; the label mode below is the eleventh, after the 1.00000 on the tenth.
  EXPECT_EQ(c.corparedemenor, 8);
  EXPECT_EQ(c.modorotulo, 2);
  auto t = lerResoTela(vz::tabelasFile("resotela.par"));
  EXPECT_EQ(t.altura, 700);
  EXPECT_EQ(t.largura, 1000);
  EXPECT_DOUBLE_EQ(t.multiplicador, 1.5);
  EXPECT_DOUBLE_EQ(t.DeltaZoomINOUT, 0.2);
  auto p = lerPPI(vz::obraFile("CUR01", "CUR01.PPI"));
  EXPECT_FLOAT_EQ(p.Pilarbw_min, 14.5f);
  EXPECT_FLOAT_EQ(p.Pilarh_min, 40.0f);
  auto v = lerPVI(vz::obraFile("CUR01", "CUR01.PVI"));
  EXPECT_FLOAT_EQ(v.hpavimento, 50.0f);
  EXPECT_FLOAT_EQ(v.bmin, 14.0f);
  auto a = lerPortaJanela(vz::obraFile("CUR01", "PortaJanela.par"));
  EXPECT_FLOAT_EQ(a.PadHjanela, 1.2f);
  EXPECT_FLOAT_EQ(a.PadHporta, 2.1f);
}

TEST(ConfigInicial, MissingAndGarbledFilesKeepDefaults) {
  vz::test::TempBase b;
  auto c = lerCorPar(vz::tabelasFile("cor.par"));
  EXPECT_EQ(c.corfundo, 0);
  // Not every default is zero: this one is 1 when the file is missing.
  EXPECT_DOUBLE_EQ(c.deltaylupa, 1.0);
  EXPECT_EQ(c.modorotulo, 0);
  b.write("tabelas/cor.par", "1\nxx\n3\n");  // a garbled line does not shift the rest
  c = lerCorPar(vz::tabelasFile("cor.par"));
  EXPECT_EQ(c.corfundo, 1);
  EXPECT_EQ(c.corlinaux, 0);
  EXPECT_EQ(c.cordxf, 3);
  auto t = lerResoTela(vz::tabelasFile("resotela.par"));
  // Zero is also what ladoDaJanela takes as "not given", so a missing file leaves the window's own
  // size.
  EXPECT_EQ(t.altura, 0);
  EXPECT_DOUBLE_EQ(t.multiplicador, 0);
  // Values 21 and 23 of 0 (or a file that stops before them) give 12 and 30.
  std::string ppi = "25.0\n1\n2\n";
  for (int v = 4; v <= 24; ++v) ppi += "0\n";
  b.write("obras/X/X.PPI", ppi);
  auto p = lerPPI(vz::obraFile("X", "X.PPI"));
  EXPECT_FLOAT_EQ(p.Pilarbw_min, 12.0f);
  EXPECT_FLOAT_EQ(p.Pilarh_min, 30.0f);
  b.write("obras/X/Y.PPI", "25.0\n1\n");
  p = lerPPI(vz::obraFile("X", "Y.PPI"));
  EXPECT_FLOAT_EQ(p.Pilarbw_min, 12.0f);
  auto v = lerPVI(vz::obraFile("X", "none.PVI"));
  EXPECT_FLOAT_EQ(v.hpavimento, 0.0f);
}

// resotela.par sizes against a 1366 x 768 screen.
TEST(ConfigInicial, WindowSidesFromTheSettingsAreBoundedByTheScreen) {
  // The lowest int32_t is written as a subtraction because 2147483648 does not fit an int literal.
  struct Caso {
    int32_t lido;
    int atual, tela, esperado;
  } casos[] = {
      {700, 900, 768, 700},             // fits: kept
      {768, 900, 768, 768},             // exactly the screen
      {2147483647, 900, 768, 768},      // a damaged value: the screen's side
      {0, 900, 768, 900},               // not given: the window keeps its side
      {-2147483647 - 1, 900, 768, 900}, // negative: the same
      {700, 900, 0, 900},               // no screen known
  };
  for (const auto& c : casos) EXPECT_EQ(ladoDaJanela(c.lido, c.atual, c.tela), c.esperado) << c.lido;
}

TEST(TabelaMaterial, CountsWholeRecordsAndNamesOnlyValidNumbers) {
  vz::test::TempBase b;
  auto p = b.write("m.dbN", test::tabelaMaterial(104, {"Um", "Dois", "Tres", "Quatro"}));
  TabelaMaterial t(104);
  ASSERT_TRUE(t.abre(p));
  // Record 0 is counted in the file size but not in NR, so five records give four materials,
  // numbered from 1.
  EXPECT_EQ(t.NR(), 4);  // 104 x 5 bytes
  EXPECT_EQ(t.nome(2), "Dois");
  EXPECT_EQ(t.nome(0), "");
  EXPECT_EQ(t.nome(5), "");
  EXPECT_EQ(t.nome(-3), "");
  // A table that is not a whole number of records, or empty, or unterminated.
  std::string torto = test::tabelaMaterial(104, {"A"}) + "resto";
  // 208 + 5 + 104 = 317 bytes: three whole records and 5 bytes over, so NR is 2. Record 2 starts
  // at "resto" and takes 99 of the Zs, leaving no NUL in it.
  torto += std::string(104, 'Z');
  p = b.write("t.dbN", torto);
  ASSERT_TRUE(t.abre(p));
  EXPECT_EQ(t.NR(), 2);
  EXPECT_EQ(t.nome(2).size(), 104u);  // no NUL: the name stops at the record's end
  p = b.write("e.dbN", "");
  ASSERT_TRUE(t.abre(p));
  EXPECT_EQ(t.NR(), 0);
  EXPECT_FALSE(t.abre(b.dir() / "none.dbN"));
  // A failed open leaves no names to look up.
  EXPECT_EQ(t.nome(1), "");
}

TEST(ObraAtiva, FallbackToCur01) {
  struct Case {
    const char* obraAtiva;  // nullptr: no file
    bool cur01Header;
    const char* esperado;
    bool reescreve;
  } cases[] = {
      {"CUR01\n1\n1\n", true, "CUR01", false},
      {"SEMCAB\n1\n1\n", true, "CUR01", true},
      {"../../etc\n1\n1\n", true, "CUR01", true},
      {nullptr, true, "CUR01", true},
      {"", true, "CUR01", true},
      {"SEMCAB\n", false, "CUR01", true},
  };
  for (const auto& c : cases) {
    // A new base for each case, so a rewritten ObraAtiva.par cannot leak into the next one.
    vz::test::TempBase b;
    if (c.cur01Header) b.write("obras/CUR01/CUR01.edi", test::cabecalho());
    if (c.obraAtiva) b.write("tabelas/ObraAtiva.par", c.obraAtiva);
    auto o = carregaObraAtiva();
    EXPECT_EQ(o.ObraEmUso, c.esperado);
    EXPECT_EQ(o.reescreveuObraAtiva, c.reescreve);
    // Each case ends on CUR01, so a header is found exactly when the case wrote that project's.
    EXPECT_EQ(o.temCabecalho, c.cur01Header);
    if (c.reescreve) { EXPECT_EQ(b.read("tabelas/ObraAtiva.par"), "CUR01\n1\n1\n"); }
  }
}

TEST(ObraAtiva, LongCodeIsCutToElevenCharacters) {
  vz::test::TempBase b;
  b.write("tabelas/ObraAtiva.par", "OBRA12345678XYZ\n1\n1\n");
  // The header exists only under the first eleven characters, so finding it shows the cut comes
  // before the path is built.
  b.write("obras/OBRA1234567/OBRA1234567.edi", test::cabecalho());
  auto o = carregaObraAtiva();
  EXPECT_EQ(o.ObraEmUso, "OBRA1234567");
  EXPECT_TRUE(o.temCabecalho);
}

TEST(TituloJanela, CaptionWithDecimalComma) {
  vz::CabecalhoObra cab;
  cab.NomePisos[1] = "Cobertura";
  cab.QtdRepete[1] = 2;
  cab.PeDireito[1] = 2.8f;
  EXPECT_EQ(tituloJanela("CUR01", cab, 1), "Obra : CUR01  Piso = Cobertura (2)x   Pé Direito = 2,80 m");
  // An empty header still gives a full caption, with zeros and nothing between the two spaces
  // where the name goes.
  EXPECT_EQ(tituloJanela("CUR01", vz::CabecalhoObra{}, 1), "Obra : CUR01  Piso =  (0)x   Pé Direito = 0,00 m");
}
