// Option flags, materials and parameters of the beam program, the values
// derived from them and what the window shows of them.
#include <gtest/gtest.h>

#include "travex/engine/ArquivosViga.h"
#include "travex/engine/ConfigViga.h"
#include "travex/engine/tests/Fixture.h"

namespace vz::travex {
namespace {

using test::ObraViga;

// A missing file is a normal first use: it is created and reported through criado, with no warning
// for the user.
TEST(OpcoesCalculo, MissingFileIsCreatedWithSixOffAndSixOn) {
  ObraViga o(false);
  LeituraOpcoes l = lerOpcoesCalculo(caminhoOpcoes("TESTE"));
  EXPECT_TRUE(l.criado);
  EXPECT_TRUE(l.aviso.empty());
  EXPECT_EQ(o.arquivo("CalcViga.txt"), "0\n0\n0\n0\n0\n0\n1\n1\n1\n1\n1\n1\n");
  // marcado counts the options from 1 to 12, so 7 is the first one on.
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(l.opcoes.marcado(i), i >= 7) << i;
}

// A line that is missing or cannot be read leaves its flag at the default, off for 1 to 6 and on
// for 7 to 12, and raises the warning. A readable number other than 1 is simply off: the last line
// of the first case is 2, which turns option 12 off without any warning.
TEST(OpcoesCalculo, OnlyOneTicksAndShortOrGarbledFilesKeepTheDefaults) {
  struct Case {
    std::string arquivo;
    // Option 1 is at index 0 here, hence the i - 1 in the check below.
    std::array<bool, 12> marcados;
    bool aviso;
  } cases[] = {
      // A 2 is not a tick; CR LF lines are read.
      {"1\r\n2\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n1\r\n1\r\n2\r\n",
       {true, false, false, false, false, false, true, false, true, true, true, false}, false},
      // Cut after three lines: the rest keep the defaults and the user is told.
      {"1\n1\n1\n", {true, true, true, false, false, false, true, true, true, true, true, true}, true},
      {"1\nx\n0\n", {true, false, false, false, false, false, true, true, true, true, true, true}, true},
      {"", {false, false, false, false, false, false, true, true, true, true, true, true}, true},
  };
  for (const auto& c : cases) {
    ObraViga o(false);
    o.escreve("CalcViga.txt", c.arquivo);
    LeituraOpcoes l = lerOpcoesCalculo(caminhoOpcoes("TESTE"));
    EXPECT_FALSE(l.criado);
    EXPECT_EQ(!l.aviso.empty(), c.aviso) << c.arquivo;
    if (c.aviso) {
      EXPECT_NE(l.aviso.find("CalcViga.txt"), std::string::npos);
    }
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(l.opcoes.marcado(i), c.marcados[std::size_t(i - 1)]) << c.arquivo << i;
    EXPECT_EQ(o.arquivo("CalcViga.txt"), c.arquivo);  // never rewritten on reading
  }
}

TEST(OpcoesCalculo, WrittenBackInOrder) {
  ObraViga o(false);
  OpcoesCalculo op;
  // Only entries 1 to 12 reach the file; entry 0 of calpar has no line.
  for (int i : {1, 5, 9, 10}) op.calpar[std::size_t(i)] = 1;
  ASSERT_TRUE(gravarOpcoesCalculo(caminhoOpcoes("TESTE"), op));
  EXPECT_EQ(o.arquivo("CalcViga.txt"), "1\n0\n0\n0\n1\n0\n0\n0\n1\n1\n0\n0\n");
}

TEST(MateriaisViga, ValuesAndDerivedStrengths) {
  ObraViga o(false);
  MateriaisViga m;
  ASSERT_TRUE(lerMateriaisViga(o.caminho("TESTE.MVI"), m));
  EXPECT_EQ(m.FckViga, 250);
  EXPECT_EQ(m.UnitAcoViga, 0);
  EXPECT_EQ(m.AcoPrincViga, 50);
  EXPECT_EQ(m.AcoSecunViga, 60);
  EXPECT_EQ(m.TipoSecunViga, 1);
  EXPECT_EQ(m.BitolasPrincViga[0], 0);
  EXPECT_EQ(m.BitolasPrincViga[5], 1);
  EXPECT_EQ(m.BitolasSecunViga[3], 1);
  EXPECT_EQ(m.BitolasSecunViga[4], 0);
  EXPECT_FLOAT_EQ(m.FckVigar, 250.0f);
  EXPECT_NEAR(m.FCKVIGA, 0.17857f, 1e-5f);         // 250 / 1,4 kgf/cm² in tf/cm²
  EXPECT_NEAR(m.fyd(), 4.3478f, 1e-4f);            // CA-50: 500 MPa / 1,15
  // In tf/cm² the modulus is 2100: 4.3478 / 2100 = 0.0020704, or 2.0704 per mil.
  EXPECT_NEAR(m.epsilonYd(), 2.0704f, 1e-4f);      // fyd / Es, per mil
  EXPECT_NEAR(m.epsilonLimite(), 2.0704f, 1e-4f);  // hot-rolled
  // fyd and the strains are worked out at each call, so changing the steel type takes effect
  // without reading the file again.
  m.TipoPrincViga = 1;
  EXPECT_NEAR(m.epsilonLimite(), 4.0704f, 1e-4f);  // cold-worked: 2 per mil more
}

TEST(MateriaisViga, RefusalsNameTheFileAndChangeNothing) {
  struct Case {
    const char* conteudo;  // nullptr: no file
    const char* trecho;
  } cases[] = {
      {nullptr, "não encontrado"},
      {"250\n0\n50\n", "linha 4"},
      {"250\n0\n50\n0\n60\n1\n0\n0\n1\n1\nabc\n", "linha 11"},
      {"0\n0\n50\n0\n60\n1\n0\n0\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n", "fck"},
      {"250\n3\n50\n0\n60\n1\n0\n0\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n", "unidade"},
  };
  for (const auto& c : cases) {
    ObraViga o(false);
    std::filesystem::remove(o.caminho("TESTE.MVI"));
    if (c.conteudo) o.escreve("TESTE.MVI", c.conteudo);
    MateriaisViga m;
    // A value that none of the files holds. If it is still there after the refusal, the reader did
    // not hand over a half-read set.
    m.FckViga = 77;
    auto r = lerMateriaisViga(o.caminho("TESTE.MVI"), m);
    ASSERT_FALSE(r);
    // Only a missing file sets arquivoAusente, which lets a caller tell it from a file with bad
    // contents.
    EXPECT_EQ(r.arquivoAusente(), c.conteudo == nullptr);
    EXPECT_NE(r.erro().find(o.caminho("TESTE.MVI").string()), std::string::npos) << r.erro();
    EXPECT_NE(r.erro().find(c.trecho), std::string::npos) << r.erro();
    EXPECT_EQ(m.FckViga, 77);
  }
  ObraViga o(false);
  std::filesystem::remove(o.caminho("TESTE.MVI"));
  MateriaisViga m;
  // The whole text is fixed here because the start-up shows this same sentence to the user.
  EXPECT_EQ(lerMateriaisViga(o.caminho("TESTE.MVI"), m).erro(),
            "Arquivo " + o.caminho("TESTE.MVI").string() + " não encontrado");
}

TEST(ParametrosViga, ValuesDerivedSettingsAndShownTexts) {
  ObraViga o(false);
  ParametrosViga p;
  ASSERT_TRUE(lerParametrosViga(o.caminho("TESTE.PVI"), p));
  EXPECT_FLOAT_EQ(p.cobri_pv, 2.5f);
  EXPECT_EQ(p.esc_h_pv, 50);
  EXPECT_EQ(p.esc_v_pv, 25);
  EXPECT_EQ(p.estribo_direto, 1);
  EXPECT_EQ(p.estr_duplos, 40);
  EXPECT_FLOAT_EQ(p.hpavimento, 50.0f);
  EXPECT_EQ(p.rebaixoeixo, 0);
  EXPECT_FLOAT_EQ(p.tt[0], 5.0f);
  EXPECT_FLOAT_EQ(p.tt[5], 10.0f);
  EXPECT_FLOAT_EQ(p.bmin, 14.0f);
  EXPECT_FLOAT_EQ(p.hmultiplo, 5.0f);
  EXPECT_EQ(p.engaste, 1);
  EXPECT_FLOAT_EQ(p.fiagregadoc, 1.9f);
  EXPECT_FLOAT_EQ(p.fivibradorc, 2.5f);
  // Esch, Escv and bwminimoviga are not in the file: they are set on reading from esc_h_pv,
  // esc_v_pv and bmin.
  EXPECT_FLOAT_EQ(p.Esch, 50.0f);
  EXPECT_FLOAT_EQ(p.Escv, 25.0f);
  EXPECT_FLOAT_EQ(p.bwminimoviga, 14.0f);
  EXPECT_EQ(textoBritaVibrador(p), "Brita 1 -- Diametro do vibrador 2,5 cm");
  // 2.0 still counts as Brita 1 and 2.5 is already Brita 2, so the change lies above 2.0.
  p.fiagregadoc = 2.0f;
  EXPECT_EQ(textoBritaVibrador(p), "Brita 1 -- Diametro do vibrador 2,5 cm");
  p.fiagregadoc = 2.5f;
  // The diameter is rounded to one decimal and shown with a comma: 4.96 becomes 5,0.
  p.fivibradorc = 4.96f;
  EXPECT_EQ(textoBritaVibrador(p), "Brita 2 -- Diametro do vibrador 5,0 cm");
  EXPECT_EQ(textoInteiro(14.4f), "14");
  EXPECT_EQ(textoInteiro(49.6f), "50");
  EXPECT_EQ(textoMultiplo(5.0f), "5");
  // A multiple shows its decimal only when it has one, so 5.0 is "5" but 2.5 keeps "2,5".
  EXPECT_EQ(textoMultiplo(2.5f), "2,5");
}

TEST(ParametrosViga, ShortGarbledOrUnusableFilesAreRefused) {
  std::string cheio = test::pviPadrao();
  auto semUltima = cheio.substr(0, cheio.rfind("2.500000\n"));
  auto passoZero = cheio;
  // 5.000000 occurs more than once in the file; the lines after it pick out hmultiplo. The 9
  // characters replaced are that number and its line break, so the rest of the match stays as it
  // was.
  passoZero.replace(passoZero.find("5.000000\n1\n1.9"), 9, "0.000000\n");
  struct Case {
    std::string conteudo;
    const char* trecho;
  } cases[] = {{semUltima, "linha 32"}, {"2.5\n50\nx\n", "linha 3"}, {passoZero, "múltiplo"}};
  for (const auto& c : cases) {
    ObraViga o(false);
    o.escreve("TESTE.PVI", c.conteudo);
    ParametrosViga p;
    auto r = lerParametrosViga(o.caminho("TESTE.PVI"), p);
    ASSERT_FALSE(r);
    EXPECT_NE(r.erro().find("TESTE.PVI"), std::string::npos) << r.erro();
    EXPECT_NE(r.erro().find(c.trecho), std::string::npos) << r.erro();
    // Still the initial 0, even for the zero multiple, whose file reads to the end: values are
    // handed over only after the checks pass.
    EXPECT_FLOAT_EQ(p.bmin, 0.0f);
  }
}

TEST(BitolasViga, CaptionsAndAreasComeFromOneRowAndSkipEntriesWithoutBars) {
  MateriaisViga m;
  m.BitolasPrincViga = {0, 1, 1, 1, 1, 1, 0, 0, 0, 0};
  m.BitolasSecunViga = {1, 0, 0, 0, 0, 0, 0, 1, 1, 1};
  std::vector<std::string> princ, estr;
  for (int k = 0; k < 10; ++k) {
    // No value means that the size is not offered, either because it is not ticked or because it
    // has no area; "-" makes that visible in the lists compared below.
    princ.push_back(bitolaPrincipal(m, k).value_or("-"));
    estr.push_back(bitolaEstribo(m, k).value_or("-"));
  }
  EXPECT_EQ(princ, (std::vector<std::string>{"-", "8,0", "10,0", "12,5", "16,0", "20,0", "-", "-", "-", "-"}));
  // The wire row's last two entries are no bars (area 0): never offered.
  EXPECT_EQ(estr, (std::vector<std::string>{"3,4", "-", "-", "-", "-", "-", "-", "10,0", "-", "-"}));
  // Unit 1 moves the main bars to the inch row, so the same position 0 now reads 1/4.
  m.UnitAcoViga = 1;
  m.BitolasPrincViga.fill(1);
  EXPECT_EQ(bitolaPrincipal(m, 0).value_or("-"), "1/4");
  EXPECT_EQ(bitolaPrincipal(m, 9).value_or("-"), "2");
  EXPECT_EQ(bitolaEstribo(m, 0).value_or("-"), "3,4");  // stirrups stay on the wire row
  EXPECT_EQ(m.linhaPrincipal(), 1);
  // The area in cm² of a 1/4 inch bar: 0.635 cm across gives 0.785398 x 0.635 x 0.635 = 0.3167.
  EXPECT_FLOAT_EQ(areaBitola(m.linhaPrincipal(), 0), 0.3167f);
  EXPECT_FLOAT_EQ(areaBitola(0, 8), 6.4108f);
  EXPECT_FLOAT_EQ(areaBitola(2, 8), 0.0f);
  // Position 10 and row 3 lie outside the table and give area 0, the same answer as an entry
  // without a bar, instead of reading past the end.
  EXPECT_FLOAT_EQ(areaBitola(2, 10), 0.0f);
  EXPECT_FLOAT_EQ(areaBitola(3, 0), 0.0f);
}

}  // namespace
}  // namespace vz::travex
