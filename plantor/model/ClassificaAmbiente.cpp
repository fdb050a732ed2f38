#include "plantor/model/ClassificaAmbiente.h"

#include <string>

namespace vz::plantor {

namespace {

// Keywords in the order they are tried, as capitals without accents, and the
// use each gives. The seventh reads "DORMIT" (dormitório).
struct Palavra {
  const char* letras;
  int32_t uso;
};
constexpr Palavra kPalavras[] = {
    {"QUARTO", 1}, {"SALA", 1},    {"COPA", 1},    {"DORMIT", 1},  {"COZINH", 2},  {"BANHEI", 2},  {"BWC", 2},
    {"DESPEN", 3}, {"AREA D", 3},  {"SERVIC", 3},  {"LAVAND", 4},  {"CORRED", 8},  {"HALL", 8},    {"GARAGE", 27},
    {"ESTACI", 27}, {"TERRAC", 29}, {"LOJA", 31},  {"RESTAU", 32}, {"BIBLIO", 18}, {"FORRO", 24},  {"COBERT", 24},
};

// One Windows-1252 byte as a capital without its accent.
char dobra(unsigned char c) {
  if (c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
  if (c < 0x80) return char(c);
  switch (c) {
    case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: case 0xC5:
    case 0xE0: case 0xE1: case 0xE2: case 0xE3: case 0xE4: case 0xE5: return 'A';
    case 0xC7: case 0xE7: return 'C';
    case 0xC8: case 0xC9: case 0xCA: case 0xCB:
    case 0xE8: case 0xE9: case 0xEA: case 0xEB: return 'E';
    case 0xCC: case 0xCD: case 0xCE: case 0xCF:
    case 0xEC: case 0xED: case 0xEE: case 0xEF: return 'I';
    case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6:
    case 0xF2: case 0xF3: case 0xF4: case 0xF5: case 0xF6: return 'O';
    case 0xD9: case 0xDA: case 0xDB: case 0xDC:
    case 0xF9: case 0xFA: case 0xFB: case 0xFC: return 'U';
    case 0xD1: case 0xF1: return 'N';
    default: return '?';
  }
}

}  // namespace

int32_t qualusolaje(std::string_view texto) {
  std::string t;
  t.reserve(texto.size());
  for (char c : texto) {
    if (c == '\0') break;
    const char d = dobra(static_cast<unsigned char>(c));
    // Runs of blanks count as one space, so "ÁREA  DE" reads as "AREA DE".
    if (d == ' ' && !t.empty() && t.back() == ' ') continue;
    t.push_back(d);
  }
  for (const Palavra& p : kPalavras)
    if (t.find(p.letras) != std::string::npos) return p.uso;
  return 0;
}

}  // namespace vz::plantor
