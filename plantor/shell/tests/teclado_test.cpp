// The keypad: field codes, the comma and clear rules, and the three key
// filters of the numeric fields.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "plantor/shell/Teclado.h"

using namespace plantor;

TEST(Teclado, FieldCodes) {
  std::set<int32_t> codigos;
  for (const CampoTeclado& c : CamposTeclado()) EXPECT_TRUE(codigos.insert(c.codigo).second) << c.codigo;
  EXPECT_EQ(codigos.size(), 29u);
  EXPECT_EQ(codigos.count(14), 0u);
  EXPECT_EQ(codigos.count(15), 0u);
  struct Caso {
    int32_t codigo;
    const char *campo, *painel;
    bool virgula;
  } casos[] = {{1, "Edit6", "Panel4", false},   {4, "Edit16", "Panel9", true},   {5, "Edit18", "Panel9", true},
               {7, "Edit20", "Panel12", false}, {19, "Edit19", "Panel10", true}, {21, "Edit37", "Panel18", true},
               {22, "Edit38", "Panel18", true}, {28, "Edit67", "Panel10", false}, {30, "Edit68", "Panel9", true},
               {31, "Edit69", "Panel9", true}};
  for (const auto& c : casos) {
    const CampoTeclado* k = CampoDoCodigo(c.codigo);
    ASSERT_NE(k, nullptr) << c.codigo;
    EXPECT_STREQ(k->campo, c.campo);
    EXPECT_STREQ(k->painel, c.painel);
    EXPECT_EQ(k->virgula, c.virgula);
  }
  EXPECT_EQ(CampoDoCodigo(14), nullptr);
  EXPECT_EQ(CampoDoCodigo(0), nullptr);
}

TEST(Teclado, KeyFilters) {
  using F = FiltroTecla;
  struct Caso {
    F filtro;
    const char* texto;
    int32_t tecla;
    char c;
    bool aceita;
  } casos[] = {
      // decimal: digits and one comma, six characters
      {F::Decimal, "", 0, '5', true},
      {F::Decimal, "12", 0, ',', true},
      {F::Decimal, "1,2", 0, ',', false},  // a second comma
      {F::Decimal, "12345", 0, '6', true},
      {F::Decimal, "123456", 0, '7', false},
      {F::Decimal, "123456", kTeclaBackspace, '\b', true},
      {F::Decimal, "123456", kTeclaEsquerda, 0, true},
      {F::Decimal, "123456", kTeclaDireita, 0, true},
      {F::Decimal, "123456", kTeclaDelete, 0, true},
      {F::Decimal, "1", 0, 'a', false},
      {F::Decimal, "", 0, '-', false},
      {F::Decimal, "1", 0, '.', false},
      {F::Decimal, "1", 13, '\r', false},  // Enter
      {F::Decimal, "1", 36, 0, false},     // Home
      // coordinates also take a leading minus
      {F::DecimalComSinal, "", 0, '-', true},
      {F::DecimalComSinal, "1", 0, '-', false},
      {F::DecimalComSinal, "-12345", 0, '6', true},
      {F::DecimalComSinal, "-123456", 0, '7', false},
      {F::DecimalComSinal, "123456", 0, '7', false},
      // three digits
      {F::TresDigitos, "12", 0, '3', true},
      {F::TresDigitos, "123", 0, '4', false},
      {F::TresDigitos, "12", 0, ',', false},
      {F::TresDigitos, "123", kTeclaBackspace, '\b', true},
      {F::TresDigitos, "123", kTeclaDelete, 0, true},
      {F::TresDigitos, "1", 0, '-', false},
      // five digits
      {F::CincoDigitos, "1234", 0, '5', true},
      {F::CincoDigitos, "12345", 0, '6', false},
      {F::CincoDigitos, "12", 0, ',', false},
      {F::CincoDigitos, "12345", kTeclaEsquerda, 0, true},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TeclaAceita(c.filtro, c.texto, c.tecla, c.c), c.aceita)
        << int(c.filtro) << " \"" << c.texto << "\" " << c.tecla << " " << int(c.c);
}

TEST(Teclado, KeypadAppendsWithoutLimitsAndKeepsOneComma) {
  EstadoTeclado t;
  std::string edit20 = "14", edit15, edit16 = "3";
  // Focused Edit20 (code 7): three digits make five, the keypad does not filter.
  t.variaveleditada = 7;
  for (char d : {'1', '2', '3'}) TeclaDigito(t, d, {false, &edit15, &edit20});
  EXPECT_EQ(edit20, "14123");
  EXPECT_EQ(t.campo, '3');
  TeclaVirgula(t, {false, &edit15, &edit20});  // no comma for code 7
  EXPECT_EQ(edit20, "14123");
  // Scaling armed with code 7 still set: the digit goes to both.
  TeclaDigito(t, '5', {true, &edit15, &edit20});
  EXPECT_EQ(edit15, "5");
  EXPECT_EQ(edit20, "141235");
  // Comma into a decimal field once only.
  t.variaveleditada = 4;
  TeclaVirgula(t, {false, &edit15, &edit16});
  TeclaVirgula(t, {false, &edit15, &edit16});
  EXPECT_EQ(edit16, "3,");
  // Scaling armed and Edit15 holding a comma: the comma goes nowhere.
  std::string e15 = "5,0", e18 = "2";
  t.variaveleditada = 5;
  TeclaVirgula(t, {true, &e15, &e18});
  EXPECT_EQ(e15, "5,0");
  EXPECT_EQ(e18, "2");
  // After the switch (code 0) only Edit15 is written.
  t.variaveleditada = 0;
  TeclaDigito(t, '7', {true, &e15, nullptr});
  EXPECT_EQ(e15, "5,07");
  // "C" empties both.
  TeclaLimpa({true, &e15, &e18});
  EXPECT_EQ(e15, "");
  EXPECT_EQ(e18, "");
}
