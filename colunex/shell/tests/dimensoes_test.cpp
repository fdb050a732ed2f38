/*
 * Drives saved column sections through a full cycle: level records are written to a text file,
 * parsed back, applied as minimum sizes by a new detailing run, then cleared. Malformed files must
 * be refused with a message and leave the level 0 records as they were. A separate table checks
 * which keystrokes a numeric field accepts. The file tests start from a building already taken
 * through inicia and desce, since they work on its level records.
 */
#include <gtest/gtest.h>

#include "colunex/shell/Dimensoes.h"
#include "colunex/shell/tests/ObraTeste.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;
using teste::Modelo;
using teste::ObraTeste;

namespace {

struct Obra : ObraTeste {
  explicit Obra(Modelo m = Modelo{}) : ObraTeste(std::move(m)) {
    perguntas.respostas = {kRespNaoTodos};
    EXPECT_TRUE(inicia());
    EXPECT_TRUE(desce());
    // Messages from the setup are dropped so that temMensagem can match only what the tested call
    // logs.
    log.msgs.clear();
  }
};

}  // namespace

TEST(Dimensoes, SaveReadBackAndClear) {
  Modelo m;
  m.repete = {1, 1, 1};  // two levels per column
  m.peDireito = {2.8f, 2.8f, 1.5f};
  m.nomes = {"Cob", "Tipo", "Fun"};
  Obra o(m);
  auto n0 = o.nivel(0);
  n0[1].bw = 12.6f, n0[1].h = 40, n0[1].BitolaFerro = 3;
  o.gravaNivel(0, n0);
  auto n1 = o.nivel(1);
  n1[2].ExisteNoPiso = 0;  // column 2 absent from level 1
  o.gravaNivel(1, n1);
  ASSERT_TRUE(SalvaDimensoes(o.s));
  EXPECT_TRUE(o.s.dimensoesSalvas);
  const std::string txt = o.base.read("obras/OB1/OB1bwhpi.dim");
  std::vector<std::string> linhas;
  // Each pass resumes one past the newline, so the newline closing the file adds no empty entry to
  // the count below.
  for (std::size_t i = 0, j; i < txt.size(); i = j + 1) {
    j = txt.find('\n', i);
    linhas.push_back(txt.substr(i, j - i));
  }
  // One header, six records of two levels each, and eight closing -1 lines: 21 in all. Levels vary
  // fastest, so record r at level n sits at index 1 + 2(r - 1) + n; record 2, level 1 gives 4.
  ASSERT_EQ(linhas.size(), 1u + 6u * 2u + 8u);
  EXPECT_EQ(linhas[0], "2");
  EXPECT_EQ(linhas[1], "13 40 0 0 3");    // 12.6 saved as 13
  EXPECT_EQ(linhas[4], "0  0  0   0   0");  // record 2, level 1
  for (int i = 13; i < 21; ++i) EXPECT_EQ(linhas[std::size_t(i)], "-1");

  auto a = LeDimensoes(o.s);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->niveis, 2);
  EXPECT_EQ(a->registros(), 6);
  EXPECT_EQ(a->linhas[0].bw, 13.0f);
  EXPECT_EQ(a->linhas[0].bitola, 3);

  DetalhaSemBarras det;
  ASSERT_TRUE(RedetalhaDimensoes(o.s, det));
  // The saved size returns as a lower bound, already rounded, so the detailed width may exceed 13
  // but not fall below it.
  EXPECT_EQ(o.nivel(0)[1].bwMinimo, 13.0f);
  EXPECT_GE(o.nivel(0)[1].bw, 13.0f);
  EXPECT_EQ(o.nivel(0)[1].hMinimo, 40.0f);
  EXPECT_EQ(o.nivel(1)[2].bwMinimo, 0.0f);  // absent: line read and dropped

  ASSERT_TRUE(LimpaDimensoes(o.s));
  EXPECT_FALSE(o.s.dimensoesSalvas);
  EXPECT_FALSE(std::filesystem::exists(caminhoDimensoes("OB1")));
  EXPECT_EQ(o.nivel(0)[1].bwMinimo, 0.0f);
  EXPECT_EQ(o.nivel(0)[1].hMinimo, 0.0f);
  EXPECT_FALSE(RedetalhaDimensoes(o.s, det));  // nothing saved: nothing done
}

TEST(Dimensoes, GarbledFileIsRefusedBeforeAnyRecordChanges) {
  // The model has four designed levels, so the header must be 4 and a column needs four rows
  // before the -1.
  struct Caso {
    const char* texto;
    const char* mensagem;
  } casos[] = {
      {"", "sem o número de pisos"},
      {"3\n20 40 0 0 3\n-1\n", "outro número de pisos"},
      {"4\n20 40 0 0 3\n20 xx 0 0 3\n20 40 0 0 3\n20 40 0 0 3\n-1\n", "linha inválida"},
      {"4\n20 40 0 0 3\n20 40 0 0 3\n-1\n", "incompleto"},
      {"4\n20 40 0 0 12\n20 40 0 0 3\n20 40 0 0 3\n20 40 0 0 3\n-1\n", "linha inválida"},
  };
  for (const auto& c : casos) {
    Modelo m;
    m.repete = {1, 2, 1, 1};  // five levels: four per column
    Obra o(m);
    o.base.write("obras/OB1/OB1bwhpi.dim", c.texto);
    // Raised by hand because the text was written directly, not through SalvaDimensoes.
    o.s.dimensoesSalvas = true;
    // The "xx" case opens with a valid level 0 row, so applying rows while still parsing would
    // show up as a changed file.
    const auto antes = readWholeFile(caminhoPilaresNivel("OB1", 0));
    DetalhaSemBarras det;
    EXPECT_FALSE(RedetalhaDimensoes(o.s, det)) << c.texto;
    EXPECT_TRUE(o.temMensagem(c.mensagem)) << c.texto;
    EXPECT_EQ(readWholeFile(caminhoPilaresNivel("OB1", 0)), antes);
  }
}

TEST(Dimensoes, KeyFilters) {
  struct Caso {
    FiltroTecla f;
    const char* texto;
    // Control keys come as a code with ch 0, characters as ch with code 0. Keeping them apart lets
    // Delete (46) pass while '.', also 46 as a character, is refused.
    int32_t codigo;
    char32_t ch;
    bool aceita;
  } casos[] = {
      {FiltroTecla::Inteiro3, "12", 0, U'3', true},
      {FiltroTecla::Inteiro3, "123", 0, U'4', false},  // a fourth digit
      {FiltroTecla::Inteiro3, "123", 8, 0, true},      // Backspace
      {FiltroTecla::Inteiro3, "123", 46, 0, true},     // Delete
      {FiltroTecla::Inteiro3, "12", 0, U',', false},
      {FiltroTecla::Inteiro3, "12", 0, U'a', false},
      {FiltroTecla::Inteiro4, "123", 0, U'4', true},
      {FiltroTecla::Inteiro4, "1234", 0, U'5', false},
      {FiltroTecla::Decimal7, "2", 0, U',', true},
      {FiltroTecla::Decimal7, "2,8", 0, U',', false},  // a second comma
      {FiltroTecla::Decimal7, "2,8", 0, U'5', true},
      {FiltroTecla::Decimal7, "1234,56", 0, U'7', false},
      {FiltroTecla::Decimal7, "1234,56", 37, 0, true},  // Left
      {FiltroTecla::Decimal7, "1", 0, U'.', false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(AceitaTecla(c.f, c.texto, c.codigo, c.ch), c.aceita) << c.texto << " " << int(c.ch);
}
