#pragma once
// State of the column panel `Panel4`, without the widgets: the kind chosen in
// the radio group "ptpilar", the anchor position `tipopilar`, the picture each
// anchor row shows, and which size fields are visible. The widget mirrors it.
#include <cstdint>

namespace vz::plantor {

enum class TipoPilar { EmPe, Deitado, Circular };  // PilarEmPe, PilarDeitado, PilarCircular

// What the column tool (`Image8`) does when it is clicked.
enum class AberturaPainelPilar {
  SemDesenho,         // no drawing: stop silently
  NaoEscalonado,      // critique " Arquitetuna ainda não foi escalonada"
  SemPontoBase,       // critique " Ponto Base não informado"
  Abre,               // LimpaComandos, then show the panel at (69, 405), 231 x 185
};

inline constexpr const char* kCriticaNaoEscalonado = " Arquitetuna ainda não foi escalonada";
inline constexpr const char* kCriticaSemPontoBase = " Ponto Base não informado";

inline AberturaPainelPilar Image8Click(int32_t LeuDxf, int32_t desenhoescalonado, int32_t PontoBaseInformado) {
  if (LeuDxf == 0) return AberturaPainelPilar::SemDesenho;
  if (desenhoescalonado == 0) return AberturaPainelPilar::NaoEscalonado;
  if (PontoBaseInformado == 0) return AberturaPainelPilar::SemPontoBase;
  return AberturaPainelPilar::Abre;
}

struct PainelPilar {
  static constexpr int kEsquerda = 69, kTopo = 405, kLargura = 231, kAltura = 185;
  static constexpr int kPosicoesRetangulo = 4;  // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
  static constexpr int kPosicoesCirculo = 5;    // 0 centre, 1 east, 2 south, 3 west, 4 north

  TipoPilar tipo = TipoPilar::EmPe;
  int32_t tipopilar = 0;
  // The picture each anchor row shows: 0 is the row's first (Image9, Image13, Image37).
  int32_t imagemEmPe = 0, imagemDeitado = 0, imagemCircular = 0;
  bool pilarconcretoaparente = false;

  // The "bw"/"h" fields and their labels, or the diameter "Fi".
  bool mostraBwH() const { return tipo != TipoPilar::Circular; }
  bool mostraFi() const { return tipo == TipoPilar::Circular; }

  // The panel opened: the anchor back to 0; the row pictures stay.
  void Abre() { tipopilar = 0; }

  void PilarEmPeClick() { escolhe(TipoPilar::EmPe, imagemEmPe); }
  void PilarDeitadoClick() { escolhe(TipoPilar::Deitado, imagemDeitado); }
  void PilarCircularClick() { escolhe(TipoPilar::Circular, imagemCircular); }

  // A click on the picture a row shows. Acts only while the row's kind is
  // chosen: the next position and picture, back to the first after the last.
  // Returns true when `CheckBoxponto` must be unticked (the circle row
  // returning to its centre mark).
  bool ClicaLinha(TipoPilar linha) {
    if (linha != tipo) return false;
    int32_t& img = imagemDe(linha);
    const int32_t n = linha == TipoPilar::Circular ? kPosicoesCirculo : kPosicoesRetangulo;
    img = (img + 1) % n;
    tipopilar = img;
    return linha == TipoPilar::Circular && img == 0;
  }

  int32_t& imagemDe(TipoPilar linha) {
    return linha == TipoPilar::EmPe ? imagemEmPe : linha == TipoPilar::Deitado ? imagemDeitado : imagemCircular;
  }

 private:
  void escolhe(TipoPilar t, int32_t& img) {
    tipo = t;
    tipopilar = 0;
    img = 0;
  }
};

}  // namespace vz::plantor
