/*
 * Finds the table row for a clicked arrow image and works out panel positions on plain rectangles:
 * the row from setaDe steers movePainel, and the moved rectangle is what abaixoDe needs to place a
 * second panel beneath it.
 */
#include "plantor/shell/PaineisFlutuantes.h"

namespace plantor {

const std::vector<SetaPainel>& tabelaSetas() {
  // Built on the first call and constant afterwards, so the row pointers setaDe hands out stay
  // valid until the program exits.
  static const std::vector<SetaPainel> t = {
      {"Image106", "Panel4", Borda::Cima, 1, true, nullptr},
      {"Image105", "Panel4", Borda::Baixo, 1, true, nullptr},
      {"Image108", "Panel4", Borda::Esquerda, 1, true, nullptr},
      {"Image107", "Panel4", Borda::Direita, 1, true, nullptr},
      {"Image103", "Panel9", Borda::Cima, 40, false, nullptr},
      {"Image94", "Panel9", Borda::Baixo, 40, false, nullptr},
      {"Image102", "Panel9", Borda::Esquerda, 40, false, nullptr},
      {"Image104", "Panel9", Borda::Direita, 40, false, nullptr},
      {"Image82", "Panel14", Borda::Cima, 65, false, "Panel19"},
      {"Image84", "Panel14", Borda::Baixo, 65, false, "Panel19"},
      {"Image81", "Panel14", Borda::Esquerda, 65, false, "Panel19"},
      {"Image83", "Panel14", Borda::Direita, 65, false, "Panel19"},
      {"Image109", "Panel18", Borda::Cima, 1, true, nullptr},
      {"Image111", "Panel18", Borda::Baixo, 1, true, nullptr},
      {"Image110", "Panel18", Borda::Esquerda, 1, true, nullptr},
      {"Image112", "Panel18", Borda::Direita, 1, true, nullptr},
  };
  return t;
}

const SetaPainel* setaDe(std::string_view imagem) {
  for (const auto& s : tabelaSetas())
    if (imagem == s.imagem) return &s;
  return nullptr;
}

Retangulo movePainel(const SetaPainel& s, Retangulo p, int32_t W, int32_t H) {
  switch (s.borda) {
    case Borda::Cima:
      p.top = 1;
      break;
    case Borda::Baixo:
      // H 600 and height 150 give top 450; a panel taller than the canvas gets a negative top.
      p.top = H - p.height;
      break;
    case Borda::Esquerda:
      p.left = s.leftEsquerda;
      break;
    case Borda::Direita:
      p.left = W - p.width;
      break;
  }
  return p;
}

Retangulo abaixoDe(const Retangulo& painel, Retangulo abaixo) {
  // Size is kept; top 1 and height 150 give 151.
  abaixo.left = painel.left;
  abaixo.top = painel.top + painel.height;
  return abaixo;
}

}  // namespace plantor
