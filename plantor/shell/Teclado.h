#pragma once
// The on-screen numeric keypad of the plan editor (Panel11), the field
// codes that tell it which field it writes to, and the key filters of the
// numeric fields. Plain text operations: the window applies them to its
// fields.
//
// The keypad appends digits and a comma without validating; the command
// that reads a field checks its number and refuses what is not one.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace plantor {

enum class FiltroTecla {
  Decimal,          // digits and one comma, at most 6 characters
  DecimalComSinal,  // the same, plus a leading minus (coordinates), at most 7
  TresDigitos,      // digits, at most 3
  CincoDigitos,     // digits, at most 5
};

// One field the keypad can write to.
struct CampoTeclado {
  int32_t codigo;      // variaveleditada
  const char* campo;   // the field's name
  const char* painel;  // the panel that holds it
  FiltroTecla filtro;
  bool virgula;  // the keypad's comma writes a comma into it
};

// Every hooked field, codes 1 to 31 (14 and 15 have no hook).
const std::array<CampoTeclado, 29>& CamposTeclado();
// The field of a code; nullptr for a code without a field.
const CampoTeclado* CampoDoCodigo(int32_t codigo);

// Virtual-key codes of the four editing keys that always pass.
inline constexpr int32_t kTeclaBackspace = 8, kTeclaEsquerda = 37, kTeclaDireita = 39, kTeclaDelete = 46;

// Whether a typed key reaches a field holding `texto`: `tecla` the
// virtual-key code (0 for none), `caractere` the character it types (0 for
// none).
bool TeclaAceita(FiltroTecla f, std::string_view texto, int32_t tecla, char caractere);

// The keypad's state.
struct EstadoTeclado {
  int32_t USATECLAAUX = 1;     // 1: numeric fields show the keypad on focus
  int32_t variaveleditada = 0;  // code of the field it writes to, 0 none
  char campo = 0;               // last digit pressed
};

// Where a key goes: the scaling's length field while the scaling is armed,
// and the field of variaveleditada (nullptr when the code has no field).
struct AlvosTeclado {
  bool escalona = false;
  std::string* Edit15 = nullptr;
  std::string* campo = nullptr;
};

// A digit key "0" to "9" (presionadigito): appended to both targets.
void TeclaDigito(EstadoTeclado& t, char digito, const AlvosTeclado& a);
// The comma key: appended to the length field unless it holds one (then
// the key does nothing at all), and to the field when its code takes a
// comma and it holds none.
void TeclaVirgula(const EstadoTeclado& t, const AlvosTeclado& a);
// "C": both targets emptied.
void TeclaLimpa(const AlvosTeclado& a);

}  // namespace plantor
