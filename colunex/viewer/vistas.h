#pragma once
// Viewports of the column program's viewers (the floor plan in millimetres,
// the drawing in drawing units) with whole pixels on both sides of the
// transform, and the view tools as plain operations on them: zoom in and out,
// fit, zoom about a point, zoom window, pan by dragging. Also the plan's label
// rules and the column pick of a double click.
#include <cstdint>
#include <string>
#include <vector>

#include "colunex/viewer/pisodes.h"
#include "shared/model/registros.h"

namespace vz::colunex {

struct UniversoPixel {
  double R_max = 0, R_may = 0, Delta_Rx = 0, Delta_Ry = 0;
  double XUMIN = 0, YUMIN = 0, XUMAX = 0, YUMAX = 0, Delta_RUx = 0, Delta_RUy = 0;
  double Ux = 0, Uy = 0;
  int32_t xcliente = 0, ycliente = 0;
  double DeltaZoom = 4.0, DeltaZoomINOUT = 8.0, multiplicador = 1.0;

  void InitUniverso(int32_t w, int32_t h);
  // Taken only when x0 < x1 and y0 < y1 (and the canvas has a size).
  bool SetUniverso(double x0, double y0, double x1, double y1);
  int32_t Xuniv(double x) const;
  int32_t Yuniv(double y) const;
  int32_t Xtela(double px) const;
  int32_t Ytela(double py) const;
};

// Plan "+": an eighth off each side, edges cut to whole millimetres, held at
// the floor limits.
void ZoomMaisPlanta(UniversoPixel& u, int32_t Limitexdes, int32_t Limiteydes);
// Drawing "+": an eighth off each side, edges cut toward zero.
void ZoomMaisDesenho(UniversoPixel& u);
// "-": an eighth added on each side.
void ZoomMenos(UniversoPixel& u);
// "#": the full view when both limits are positive.
void Ajusta(UniversoPixel& u, int32_t Limitex, int32_t Limitey);
// Zoom about the pressed pixel: a window a quarter as wide and high.
void ZoomNoPonto(UniversoPixel& u, double px, double py);
// Zoom window from two presses, the lower-left corner first; false when the
// corners are in the wrong order (nothing changes).
bool ZoomJanela(UniversoPixel& u, double px1, double py1, double px2, double py2);

// Pan by dragging: armed by a press of the move tool, one step of a quarter
// of the window per armed press. Returns how many window moves were made
// (each followed by a redraw).
struct EstadoMove {
  bool movedinamico = false;
  double PosMousex = 0, PosMousey = 0;
};
int PassoMove(UniversoPixel& u, EstadoMove& m, double X, double Y);

// Label size of the plan for Ux millimetres per pixel.
double TamanhoRotuloPlanta(double Ux);
// Font size of a drawing's text for Ux1 units per pixel (element drawings use
// the factor 8 between 1 and 2, sheets and templates 2).
double TamanhoFonteDesenho(double Ux1, bool elemento);

struct ChavesRotulo {
  bool barras = false, bordos = false, vigas = false;
};
// Label of bar `i`: "B%d", " [L%d,%d]", "<->[L%d,%d]", " V%d[%d]" as the
// switches say.
std::string RotuloBarra(const TBarraCalculo& b, int32_t i, const ChavesRotulo& k);

// Column pick: the node with a column nearest to (x, y), closer than 32000
// mm, the first in table order among equal distances; 0 when none.
int32_t EscolhePilar(const std::vector<TPontoCalculo>& Pontos, int32_t x, int32_t y);

// "Acha Sapata do Ponto": steps from the active column towards the picked
// one through the ordered list of column numbers; returns the steps (+1
// next, -1 previous) or nothing when the picked number is not in the list.
std::vector<int> PassosAteOPilar(const std::vector<int32_t>& pilaresEmOrdem, int32_t atual, int32_t alvo);

}  // namespace vz::colunex
