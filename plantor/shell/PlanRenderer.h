#pragma once
// The plan renderer: repaints the whole active floor from the tables, from
// scratch, on a canvas. Plain code: the window hands it the canvas of `Image1`
// and the hooks below; tests hand it a recording canvas.
#include <functional>

#include "plantor/PlantorState.h"
#include "platform/canvas.h"

namespace vz::plantor {

// What the renderer asks of the window, each at its moment of the run. Any
// hook may be empty.
struct GanchosDesenho {
  // Let pending window messages be processed (once, after the background).
  std::function<void()> processaMensagens;
  // Copy the finished bitmap of `Image1` into `CopiaImage1`.
  std::function<void()> copiaImagem;
  // When the plan is drawn by bands, in place of `copiaImagem`: asked on the
  // calling thread before the bands, it returns what copies rows [y0, y1) of
  // the bitmap into the copy, which each band calls in its own thread for its
  // rows once they are drawn; an empty answer (the copy cannot be written
  // row by row) leaves the copy to `copiaImagem`, after the bands.
  std::function<std::function<void(int y0, int y1)>()> copiaPorFaixas;
  // The hidden buttons fired at the end of a run with a drawing present:
  // `marcapontosviga` always, `DesenhaViga` only while `incluirviga` is 1.
  std::function<void()> marcapontosviga;
  std::function<void()> DesenhaViga;
  // No drawing present: move the calibration panel `Panel25` to (33, 10) and
  // show it, hide the layer panel `Panel5` and put `multiplicador` in `Edit64`.
  std::function<void()> mostraCalibracao;
};

// `TForm2014a::Image3Click`: draws the plan of `st` on `tela` (the bitmap of
// `Image1`), or the calibration pattern when no drawing is present. Writes
// `PeDireitoCentimetros`, `corapaga`, `coracende` and the end angle of an arc
// whose start angle exceeds it.
void Image3Click(PlantorState& st, vz::Canvas& tela, const GanchosDesenho& ganchos = {});

// `marcapontosviga`: the pick marker at every point picked so far for the
// beam being entered, in its own scene; nothing when no point is picked.
void marcapontosviga(const PlantorState& st, vz::Canvas& tela);

// Font size of element labels: the pixels of 0.21 m, at most 15.
float TamanhoRotulo(const vz::Viewport& v);

}  // namespace vz::plantor
