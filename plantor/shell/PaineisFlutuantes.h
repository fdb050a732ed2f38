#pragma once
// The four floating tool panels (columns, auxiliary lines, slabs, doors and
// windows) carry four arrow images that move the panel at once to the top,
// bottom, left or right edge of the canvas. Which arrow moves which panel,
// and where to.
#include <cstdint>
#include <string_view>
#include <vector>

namespace plantor {

enum class Borda { Cima, Baixo, Esquerda, Direita };

struct SetaPainel {
  const char* imagem;  // the arrow image, e.g. "Image82"
  const char* painel;  // the panel it moves, e.g. "Panel14"
  Borda borda;
  int32_t leftEsquerda;    // left edge for the left arrow
  bool ocultaAoMover;      // hidden before the move and shown after it
  const char* painelAbaixo;  // panel placed right below after the move, or nullptr
};

const std::vector<SetaPainel>& tabelaSetas();
const SetaPainel* setaDe(std::string_view imagem);

struct Retangulo {
  int32_t left = 0, top = 0, width = 0, height = 0;
};

// The panel's new position: top 1 (up), H - h (down), the row's left value
// (left), W - w (right); the other coordinate is kept. W and H are the
// canvas size at the time of the click.
Retangulo movePainel(const SetaPainel& s, Retangulo painel, int32_t W, int32_t H);
// The panel kept right below a moved one: its left and its bottom.
Retangulo abaixoDe(const Retangulo& painel, Retangulo abaixo);

}  // namespace plantor
