/*
 * Checks the reading of the column materials and parameters files: raw values, values derived from
 * them, and refusal of input that is absent, cut short or malformed. Two helpers build complete
 * file texts in memory, and the tests damage chosen lines of them and write them into a temporary
 * folder. A refused read must return false, add one message to the log and leave the settings
 * object as it was. The last test passes settings from two good reads to the check for zero
 * values.
 */
#include <gtest/gtest.h>

#include "colunex/engine/settings.h"
#include "shared/tests/TempBase.h"

using namespace vz::colunex;

namespace {

std::string materiais(int aco, int classe, const std::string& eol = "\n") {
  std::string s = "250" + eol + "0" + eol + std::to_string(aco) + eol + std::to_string(classe) + eol + "60" + eol +
                  "0" + eol + "0" + eol + "0" + eol;
  for (int i = 0; i < 10; ++i) s += std::string(i >= 2 && i <= 5 ? "1" : "0") + eol + (i == 3 ? "1" : "0") + eol;
  return s;
}

std::string parametros(const std::string& rel = "1.500000") {
  const char* l[] = {"2.500000", "10", "40", "0.000000", "4.000000", nullptr, "4.000000", "5.000000",
                     "5.000000", "5.000000", "5.000000", "0.000000", "300.000000", "40.000000", "1.000000",
                     "1.200000", "1.400000", "1.300000", "1.100000", "1.266772", "15.000000", "60.000000",
                     "20.000000", "120.000000", "3"};
  std::string s;
  for (auto* v : l) s += (v ? std::string(v) : rel) + "\n";
  return s;
}

}  // namespace

TEST(ConfiguracaoPilar, MaterialsAndDerivedValues) {
  vz::test::TempBase base;
  // Both line endings must give the same settings; a fresh object on each pass keeps the first
  // from hiding a failure in the second.
  for (const char* eol : {"\n", "\r\n"}) {
    auto p = base.write("obras/X/X.MPI", materiais(50, 1, eol));
    ConfiguracaoPilar c;
    vz::MessageLog log;
    ASSERT_TRUE(lerMateriaisPilar(p, c, log));
    EXPECT_TRUE(log.msgs.empty());
    EXPECT_EQ(c.FckPilar, 250);
    EXPECT_EQ(c.AcoSecunPilar, 60);
    // FckPilar and FCKPilar differ only in case: the first is the file's 250, the second the
    // derived 250 / 1400 = 0.178571.
    EXPECT_NEAR(c.FCKPilar, 0.178571f, 1e-6);
    EXPECT_FLOAT_EQ(c.FYD, static_cast<float>(50 / 11.5));
    EXPECT_FLOAT_EQ(c.FYCD, 3.555f);
    EXPECT_EQ(c.BitolasPrincPilar[1], 0);
    EXPECT_EQ(c.BitolasPrincPilar[2], 1);
    EXPECT_EQ(c.BitolasSecunPilar[3], 1);
    EXPECT_EQ(c.BitolasSecunPilar[2], 0);
  }
}

TEST(ConfiguracaoPilar, SteelCompressionStrengthTable) {
  struct {
    int aco, classe;
    float fycd;
  } casos[] = {{25, 7, 2.174f}, {32, 0, 2.783f}, {40, 0, 3.478f}, {40, 1, 2.994f}, {40, 2, 0.0f},
               {50, 0, 4.2f},   {50, 1, 3.555f}, {50, 3, 0.0f},   {60, 1, 3.996f}, {45, 0, 0.0f}};
  // Pairs without a strength, such as 40/2, 50/3 and 45/0, give 0 rather than an error;
  // verificaConfiguracao is what turns that zero away later.
  for (auto c : casos) EXPECT_FLOAT_EQ(fycdDoAco(c.aco, c.classe), c.fycd) << c.aco << "/" << c.classe;
}

TEST(ConfiguracaoPilar, ParametersAndDerivedValues) {
  vz::test::TempBase base;
  auto p = base.write("obras/X/X.PPI", parametros());
  ConfiguracaoPilar c;
  vz::MessageLog log;
  ASSERT_TRUE(lerParametrosPilar(p, c, log));
  EXPECT_FLOAT_EQ(c.cobri_pp, 2.5f);
  EXPECT_EQ(c.esp_min_pp, 10);
  EXPECT_EQ(c.esp_max_pp, 40);
  EXPECT_FLOAT_EQ(c.rel_asy_asx, 0.8f);  // the file's 1.5 is replaced
  EXPECT_FLOAT_EQ(c.custo_forma, 1.0f);  // 40 / 40
  EXPECT_NEAR(c.custo_ferro, 1.0f, 1e-6);
  EXPECT_FLOAT_EQ(c.indice_te, 1.2f);
  EXPECT_FLOAT_EQ(c.indice_ele, 1.1f);
  EXPECT_FLOAT_EQ(c.h_max, 120.0f);
  EXPECT_EQ(c.reduzcada, 3);
}

TEST(ConfiguracaoPilar, MissingOrBadFiles) {
  vz::test::TempBase base;
  ConfiguracaoPilar c;
  c.FckPilar = 77;
  vz::MessageLog log;
  EXPECT_FALSE(lerMateriaisPilar(base.dir() / "nada.MPI", c, log));
  EXPECT_FALSE(lerParametrosPilar(base.dir() / "nada.PPI", c, log));
  ASSERT_EQ(log.msgs.size(), 2u);
  EXPECT_EQ(log.msgs[0].titulo, "Critica do Detalhamento Pilares");
  EXPECT_EQ(log.msgs[0].texto, "Arquivo de Materiais de Pilares não encontrado.");
  EXPECT_EQ(log.msgs[1].texto, "Arquivo de Parâmetros de Vigas não encontrado.");
  // Cut short or garbled: refused, settings unchanged.
  auto m = materiais(50, 0);
  EXPECT_FALSE(lerMateriaisPilar(base.write("a.MPI", m.substr(0, m.size() / 2)), c, log));
  EXPECT_FALSE(lerParametrosPilar(base.write("a.PPI", parametros("abc")), c, log));
  EXPECT_EQ(c.FckPilar, 77);
  // The log is shared by the whole test, so the two refusals above add to the two messages for the
  // absent files.
  EXPECT_EQ(log.msgs.size(), 4u);
}

TEST(ConfiguracaoPilar, IntegersMustReadWhole) {
  // A grade, a bar flag, a spacing or a level count that is not a whole number
  // is not cut to its leading digits: the file and the line are named.
  vz::test::TempBase base;
  auto m = materiais(50, 0);
  m.replace(m.find("\n50\n") + 1, 3, "50.5\n");  // line 3
  auto pp = parametros();
  pp.replace(pp.rfind("3\n"), 2, "3e1\n");  // line 25, reduzcada
  auto flag = materiais(50, 0);
  flag.replace(flag.size() - 2, 2, "1.0\n");  // line 28, the last stirrup flag
  struct Caso {
    const char* nome;
    bool parametros;
    std::string texto;
    const char* mensagem;
  } casos[] = {
      {"grade 50.5", false, m, "Arquivo X.MPI danificado: linha 3, \"50.5\" não é um número inteiro."},
      {"bar flag 1.0", false, flag, "Arquivo X.MPI danificado: linha 28, \"1.0\" não é um número inteiro."},
      {"level count 3e1", true, pp, "Arquivo X.PPI danificado: linha 25, \"3e1\" não é um número inteiro."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ConfiguracaoPilar cfg;
    cfg.FckPilar = 77;
    vz::MessageLog log;
    // The name on disk is fixed for each kind of file because the expected message quotes it,
    // without its folder.
    auto p = base.write(c.parametros ? "X.PPI" : "X.MPI", c.texto);
    EXPECT_FALSE(c.parametros ? lerParametrosPilar(p, cfg, log) : lerMateriaisPilar(p, cfg, log));
    ASSERT_EQ(log.msgs.size(), 1u);
    EXPECT_EQ(log.msgs[0].texto, c.mensagem);
    EXPECT_EQ(cfg.FckPilar, 77);
  }
}

TEST(ConfiguracaoPilar, ValuesTheDesignDividesBy) {
  vz::test::TempBase base;
  ConfiguracaoPilar c;
  vz::MessageLog log;
  ASSERT_TRUE(lerMateriaisPilar(base.write("a.MPI", materiais(50, 0)), c, log));
  ASSERT_TRUE(lerParametrosPilar(base.write("a.PPI", parametros()), c, log));
  EXPECT_TRUE(verificaConfiguracao(c, log));
  auto sem = c;
  sem.FYCD = 0;  // grade 40 with class 2
  EXPECT_FALSE(verificaConfiguracao(sem, log));
  // Starting again from the good settings leaves a single zero in each trial, so each refusal can
  // be traced to one value.
  sem = c;
  sem.hmultipla = 0;
  EXPECT_FALSE(verificaConfiguracao(sem, log));
  sem = c;
  sem.esp_min_pp = 0;
  EXPECT_FALSE(verificaConfiguracao(sem, log));
  // Three refusals, three messages: the accepted settings at the top must have logged nothing.
  EXPECT_EQ(log.msgs.size(), 3u);
}
