#pragma once
// Frozen section sizes "%sbwhpi.dim": "Salva Bw/H" writes the sizes and bar
// position of every column on every level, "Limpa Bw/H" deletes the file and
// clears the minimum sizes, "Redetalha c/ Bw/H" reads it back into the minimum
// sizes and designs each column again. Also the key filters of the screen's
// edit boxes.
#include <cstdint>
#include <string>

#include "colunex/shell/EstadoColunex.h"
#include "colunex/shell/Execucao.h"

namespace vz::colunex {

std::filesystem::path caminhoDimensoes(const std::string& obra);

// Writes the file. False (message shown) when it cannot be written.
bool SalvaDimensoes(EstadoColunex& s);
// Deletes the file and clears bwMinimo .. hlinhaMinimo of every column.
bool LimpaDimensoes(EstadoColunex& s);

// One line of the file.
struct LinhaDimensao {
  float bw = 0, h = 0, blinha = 0, hlinha = 0;
  int32_t bitola = 0;
};
struct ArquivoDimensoes {
  int32_t niveis = 0;                  // levels per column (Numero_de_Pisos - 1)
  std::vector<LinhaDimensao> linhas;   // record 1 level 0, record 1 level 1, ...
  int32_t registros() const { return niveis > 0 ? int32_t(linhas.size()) / niveis : 0; }
};
// Reads and checks the whole file: nothing, with a message, when it is missing,
// garbled, or made for another number of levels.
std::optional<ArquivoDimensoes> LeDimensoes(EstadoColunex& s);

// Re-detail with the saved sizes as minimum sizes and the saved bar position.
// Checks the whole file before it changes any record. False when it did not run.
bool RedetalhaDimensoes(EstadoColunex& s, Detalhador& det);

// Key filters of the screen's edit boxes.
enum class FiltroTecla {
  Inteiro3,   // sizes and counts: digits, at most 3
  Inteiro4,   // node and bar numbers: digits, at most 4
  Decimal7,   // loads, lengths: digits and one decimal comma, at most 7
};
// Editing keys (Backspace 8, Left 37, Right 39, Delete 46) always pass.
inline constexpr int32_t kTeclasEdicao[4] = {8, 37, 39, 46};
// True when the key (code, character typed) may reach a box holding `texto`
// (`tamanho` characters).
bool AceitaTecla(FiltroTecla f, const std::string& texto, int32_t codigo, char32_t caractere);

}  // namespace vz::colunex
