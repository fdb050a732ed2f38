/*
 * Holds the table that ties field codes to fields and handles two separate routes for input. Typed
 * keys are judged by TeclaAceita, which looks at the text as it stands before the key and changes
 * nothing. Keypad keys edit the target strings directly without passing that filter; only the
 * comma consults the table, using the code kept in EstadoTeclado. The caller supplies the targets,
 * and a null one is skipped.
 */
#include "plantor/shell/Teclado.h"

namespace plantor {

namespace {

using F = FiltroTecla;

// Codes 14 and 15 are skipped, so a code is not a position: code 16 sits at index 13. The comma
// flag is true exactly on the rows with a decimal filter. The size 29 is repeated in the return
// type of CamposTeclado.
constexpr std::array<CampoTeclado, 29> kCampos = {{
    {1, "Edit6", "Panel4", F::TresDigitos, false},
    {2, "Edit7", "Panel4", F::TresDigitos, false},
    {3, "Edit17", "Panel4", F::TresDigitos, false},
    {4, "Edit16", "Panel9", F::DecimalComSinal, true},
    {5, "Edit18", "Panel9", F::DecimalComSinal, true},
    {6, "Edit25", "Panel12", F::TresDigitos, false},
    {7, "Edit20", "Panel12", F::TresDigitos, false},
    {8, "Edit21", "Panel12", F::TresDigitos, false},
    {9, "Edit22", "Panel12", F::TresDigitos, false},
    {10, "Edit23", "Panel12", F::TresDigitos, false},
    {11, "rebaixotxt", "Panel14", F::TresDigitos, false},
    {12, "alturalajetxt", "Panel14", F::TresDigitos, false},
    {13, "cargaadilajetxt", "Panel14", F::TresDigitos, false},
    {16, "apelidolaje", "Panel14", F::TresDigitos, false},
    {17, "apelidopilar", "Panel10", F::TresDigitos, false},
    {18, "apelidoviga", "Panel12", F::TresDigitos, false},
    {19, "Edit19", "Panel10", F::Decimal, true},
    {20, "Edit28", "Panel12", F::TresDigitos, false},
    {21, "Edit37", "Panel18", F::Decimal, true},
    {22, "Edit38", "Panel18", F::Decimal, true},
    {23, "Edit40", "Panel20", F::TresDigitos, false},
    {24, "Edit41", "Panel20", F::TresDigitos, false},
    {25, "Edit44", "Panel20", F::TresDigitos, false},
    {26, "Edit42", "Panel20", F::TresDigitos, false},
    {27, "Edit43", "Panel20", F::TresDigitos, false},
    {28, "Edit67", "Panel10", F::CincoDigitos, false},
    {29, "Edit52", "Panel12", F::CincoDigitos, false},
    {30, "Edit68", "Panel9", F::DecimalComSinal, true},
    {31, "Edit69", "Panel9", F::DecimalComSinal, true},
}};

bool edicao(int32_t tecla) {
  return tecla == kTeclaBackspace || tecla == kTeclaEsquerda || tecla == kTeclaDireita || tecla == kTeclaDelete;
}
bool digito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const std::array<CampoTeclado, 29>& CamposTeclado() { return kCampos; }

const CampoTeclado* CampoDoCodigo(int32_t codigo) {
  for (const CampoTeclado& c : kCampos)
    if (c.codigo == codigo) return &c;
  return nullptr;
}

bool TeclaAceita(FiltroTecla f, std::string_view texto, int32_t tecla, char caractere) {
  const std::size_t n = texto.size();
  switch (f) {
    case F::Decimal:
    case F::DecimalComSinal: {
      const bool sinal = f == F::DecimalComSinal;
      if (caractere == ',' && texto.find(',') != std::string_view::npos) return false;
      // A minus only as the first character of an empty field.
      const bool menos = sinal && caractere == '-' && n == 0;
      if (!(caractere == ',' || digito(caractere) || edicao(tecla) || menos)) return false;
      // The limit counts the text before the key: "123,45" has 6 characters and takes no further
      // digit, while "-12,34" also has 6 but may grow to 7. A full field still lets the editing
      // keys through.
      const std::size_t maximo = sinal && !texto.empty() && texto.front() == '-' ? 7 : 6;
      if (n >= maximo) return edicao(tecla) && caractere != ',' && !digito(caractere);
      return true;
    }
    case F::TresDigitos:
    case F::CincoDigitos: {
      // Editing keys pass before the length is looked at, so a full field can still be corrected.
      // For TresDigitos "12" takes one more digit and "123" takes none.
      if (edicao(tecla) && !digito(caractere) && caractere != ',') return true;
      const std::size_t maximo = f == F::TresDigitos ? 3 : 5;
      return digito(caractere) && n + 1 <= maximo;
    }
  }
  return false;
}

void TeclaDigito(EstadoTeclado& t, char d, const AlvosTeclado& a) {
  t.campo = d;
  if (a.escalona && a.Edit15) a.Edit15->push_back(d);
  if (a.campo) a.campo->push_back(d);
}

void TeclaVirgula(const EstadoTeclado& t, const AlvosTeclado& a) {
  if (a.escalona && a.Edit15) {
    // Returning here also leaves the other target alone: with "1,5" in Edit15, a field holding
    // "20" stays "20".
    if (a.Edit15->find(',') != std::string::npos) return;
    a.Edit15->push_back(',');
  }
  const CampoTeclado* c = CampoDoCodigo(t.variaveleditada);
  if (!c || !c->virgula || !a.campo) return;
  if (a.campo->find(',') == std::string::npos) a.campo->push_back(',');
}

void TeclaLimpa(const AlvosTeclado& a) {
  if (a.escalona && a.Edit15) a.Edit15->clear();
  if (a.campo) a.campo->clear();
}

}  // namespace plantor
