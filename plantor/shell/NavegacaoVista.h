#pragma once
// View navigation of the plan editor: zoom by a fixed fraction, zoom about a
// clicked point, zoom to a picked rectangle, fit the whole drawing, pan by
// arrows and by dragging, and the step values. Plain arithmetic on the world
// window; the main window only forwards its buttons and pointer events here
// and redraws when a call reports a change.
//
// Every operation goes through `SetUniverso`'s rules. On top of them a window
// whose corners are not finite numbers is refused, so a step divisor of 0
// (no calibration file, or a tiny window at calibration) never yields an
// infinite window: the previous window stays and the caller says so.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/canvas.h"
#include "shared/viewport.h"

namespace plantor {

// Active view command.
enum ComandoVista : int32_t { kSemComando = 0, kMove = 1, kZoomPonto = 2, kZoomJanela = 3 };

// Element commands a view command may interrupt, and their codes in
// `ultimocomando`.
enum UltimoComando : int32_t {
  kIncluirPilar = 101,
  kRetirarPilar = 102,
  kAlterarPilar = 103,
  kIncluirViga = 201,
  kAlterarViga = 202,
  kRetirarViga = 203,
};

// The element command flags, wherever the program keeps them.
struct FlagsElemento {
  int32_t& incluirpilar;
  int32_t& retirarpilar;
  int32_t& alterarpilar;
  int32_t& incluirviga;
  int32_t& retirarviga;
  int32_t& alterarviga;
};

// State of the view commands.
struct EstadoNavegacao {
  int32_t comando = kSemComando;
  int32_t ultimocomando = 0;  // cleared by the canvas dispatcher, not here
  int32_t sinal = 1;          // zoom about a point: +1 in, -1 out
  int32_t nosel = 0;          // zoom window corners picked so far
  double xsel = 0, ysel = 0;  // first corner, pixels
  double oldposx = 0, oldposy = 0;
  int32_t PosMousex = 0, PosMousey = 0;
  int32_t OldPosMousex = 0, OldPosMousey = 0;
  int32_t movedinamico = 0;
};

// Status line text when a step would give no usable window.
inline constexpr const char* kMsgJanelaMantida = " Janela mantida: passo de zoom inválido ou janela vazia.";

// Sets the world window unless a corner is not a finite number; then
// SetUniverso's own guards. True when the window was taken.
bool defineJanela(vz::Viewport& v, double x0, double y0, double x1, double y1);

// Records the interrupted element command in `ultimocomando` (later flags in
// the fixed order override earlier ones; none set leaves it as it was) and
// clears all six flags.
void interrompeComando(FlagsElemento f, int32_t& ultimocomando);

// Re-arms the interrupted command when a view command ends. Returns the new
// status line text, or nothing when the status line stays as it is.
std::optional<std::string> rearmaComando(int32_t ultimocomando, FlagsElemento f);

// Ends the view command: comando, the zoom window corners and the rubber band
// start over.
void terminaComandoVista(EstadoNavegacao& n);

// "+" (sinal +1) and "-" (sinal -1): the window shrinks or grows by
// extent/DeltaZoomINOUT on each side, the centre stays.
bool zoomFixo(vz::Viewport& v, double DeltaZoomINOUT, int sinal);

// Zoom about the pixel (X, Y): that point becomes the centre and the width is
// multiplied by 1 - 2/DeltaZoom (in) or 1 + 2/DeltaZoom (out).
bool zoomNoPonto(vz::Viewport& v, double DeltaZoom, int sinal, double X, double Y);

// Zoom window from two picked pixels (in either order): the rectangle becomes
// the window exactly, without keeping the aspect.
bool zoomJanela(vz::Viewport& v, int32_t xa, int32_t ya, int32_t xb, int32_t yb);

// Fit: the full extent of the drawing with the aspect `multiplicador`. Limitex
// and Limitey change only when the window is taken.
bool ajustaTudo(vz::Viewport& v, double MaximoDxfX, double MaximoDxfY, double multiplicador, double& Limitex,
                double& Limitey);

// Pan arrows.
enum class Seta { Cima, Baixo, Esquerda, Direita };
bool moveSeta(vz::Viewport& v, double DeltaZoom, Seta s);

// Shifts the window by whole steps (extent/DeltaZoom) along x and y.
bool deslocaPassos(vz::Viewport& v, double DeltaZoom, int passosX, int passosY);

// Drag-pan on a mouse-move while `movedinamico` is 1. Returns the number of
// shifts made (0, 1 or 2; the caller redraws when above 0).
int arrastaVista(vz::Viewport& v, double DeltaZoom, EstadoNavegacao& n, double X, double Y);

// Step buttons: a smaller step (DeltaZoom + 2, at most 50) and a larger one
// (DeltaZoom - 2, at least 4).
double passoMenor(double DeltaZoom);
double passoMaior(double DeltaZoom);
// " Passo = Vão/<DeltaZoom>" (UTF-8).
std::string textoPasso(double DeltaZoom);

// Canvas mouse-down for the zoom window and the zoom about a point. What the
// window must do afterwards.
struct ResultadoClique {
  bool janelaMudou = false;    // the world window changed: redraw
  bool janelaRecusada = false; // a step gave no usable window: say so
  bool terminaComando = false; // run the end of the view command (Image4)
  bool armaIncluirViga = false; // beam include interrupted by a zoom window: armed again
};
ResultadoClique cliqueVista(vz::Viewport& v, double DeltaZoom, EstadoNavegacao& n, double X, double Y);

// Overlay colour: coracende on a white background, corapaga on a black one.
vz::Argb corSobreposicao(int32_t corfundo, int32_t coracende, int32_t corapaga);
// Crosshair of the zoom about a point: to the top edge and to the right edge.
void desenhaMira(vz::Canvas& c, double X, double Y, vz::Argb cor);
// Rubber band of the zoom window, in whole pixels.
void desenhaElastico(vz::Canvas& c, double xsel, double ysel, double X, double Y, vz::Argb cor);

// Read-outs of the pointer, with a decimal comma: world x and y ("%0.4f") and pixel x and y
// ("%0.1f"), with a decimal point.
struct LeituraPonteiro {
  std::string x, y, px, py;
};
LeituraPonteiro leituraPonteiro(const vz::Viewport& v, double X, double Y);

}  // namespace plantor
