// Room names as they are written on drawings (Windows-1252 accents, any
// case) and the slab use each gives.
#include <gtest/gtest.h>

#include "plantor/model/ClassificaAmbiente.h"

using vz::plantor::qualusolaje;

TEST(ClassificaAmbiente, RoomNamesGiveTheirUse) {
  const struct {
    const char* texto;  // Windows-1252
    int32_t uso;
  } casos[] = {
      {"QUARTO 1", 1},
      {"Quarto", 1},
      {"Sala de Estar", 1},
      {"SALA de estar", 1},  // mixed case: no longer taken for a pantry
      {"sala", 1},
      {"DORMIT\xD3RIO 2", 1},
      {"Dormit\xF3rio", 1},
      {"COPA/COZINHA", 1},  // the first keyword of the table decides
      {"COZINHA", 2},
      {"Cozinha", 2},
      {"BANHEIRO SOCIAL", 2},
      {"BWC", 2},
      {"Despensa", 3},
      {"AREA DE SERVICO", 3},
      {"\xC1REA DE SERVI\xC7O", 3},
      {"\xE1rea  de servi\xE7o", 3},
      {"Servi\xE7o", 3},
      {"LAVANDERIA", 4},
      {"Corredor", 8},
      {"Hall", 8},
      {"HALL SOCIAL", 8},
      {"GARAGEM", 27},
      {"Estacionamento", 27},
      {"TERRA\xC7O", 29},
      {"Terra\xE7o", 29},
      {"LOJA 3", 31},
      {"Restaurante", 32},
      {"Biblioteca", 18},
      {"FORRO", 24},
      {"COBERTURA", 24},
      {"Cobertura", 24},
      {"SU\xCDTE", 0},
      {"Valor da Tabela", 0},  // the include's placeholder names no room
      {"123 - 4,5", 0},
      {"", 0},
  };
  for (const auto& c : casos) EXPECT_EQ(qualusolaje(c.texto), c.uso) << c.texto;
}
