/*
 * Zooms, pans and fits the plan view and keeps the state of the mouse commands that do so. Each
 * operation computes a new window from the current one and hands it to defineJanela, whose result
 * says whether the viewport took it. cliqueVista runs the zoom commands or arms a drag, which
 * arrastaVista then carries out as the mouse moves. Steps are divisors of the visible span, so a
 * larger DeltaZoom means a smaller movement. The remaining functions interrupt and re-arm element
 * commands and draw or describe the pointer.
 */
#include "plantor/shell/NavegacaoVista.h"

#include <algorithm>
#include <cmath>

#include "shared/numbers.h"
#include "shared/palette.h"
#include "shared/textio.h"

namespace plantor {

bool defineJanela(vz::Viewport& v, double x0, double y0, double x1, double y1) {
  // Stops NaN and infinity, which a division by a tiny step or factor can produce, before they
  // reach the viewport.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
  return v.SetUniverso(x0, y0, x1, y1);
}

// The tests are independent, so if several flags were 1 the last one would win. With no flag set,
// ultimocomando keeps its earlier value, and a second interruption does not forget the command.
void interrompeComando(FlagsElemento f, int32_t& ultimocomando) {
  if (f.incluirpilar == 1) ultimocomando = kIncluirPilar;
  if (f.retirarpilar == 1) ultimocomando = kRetirarPilar;
  if (f.alterarpilar == 1) ultimocomando = kAlterarPilar;
  if (f.incluirviga == 1) ultimocomando = kIncluirViga;
  if (f.retirarviga == 1) ultimocomando = kRetirarViga;
  if (f.alterarviga == 1) ultimocomando = kAlterarViga;
  f.incluirpilar = f.retirarpilar = f.alterarpilar = 0;
  f.incluirviga = f.retirarviga = f.alterarviga = 0;
}

std::optional<std::string> rearmaComando(int32_t ultimocomando, FlagsElemento f) {
  switch (ultimocomando) {
    case kIncluirPilar:
      f.incluirpilar = 1;
      return std::string(" Selecione o Ponto Para Incluir o Pilar");
    case kRetirarPilar:
      f.retirarpilar = 1;
      return std::string(" Selecione o Pilar a Retirar.");
    case kAlterarPilar:
      f.alterarpilar = 1;
      return std::string(" Selecione o Pilar a Alterar.");
    case kIncluirViga:
      f.incluirviga = 1;
      // The flag is set although no text is returned, so an empty result does not mean that
      // nothing was re-armed.
      return std::nullopt;
    default:  // beam alter and remove are not re-armed
      return std::nullopt;
  }
}

// Leaves movedinamico, ultimocomando and the stored mouse positions alone.
void terminaComandoVista(EstadoNavegacao& n) {
  n.comando = kSemComando;
  n.xsel = n.ysel = 0;
  n.nosel = 0;
  n.oldposx = n.oldposy = 0;
}

bool zoomFixo(vz::Viewport& v, double DeltaZoomINOUT, int sinal) {
  if (DeltaZoomINOUT == 0) return false;
  // Each edge moves by one step: with a step of 8, zooming in keeps 6/8 of the width and zooming
  // out gives 10/8. One after the other gives 60/64, not quite the starting width.
  const double d = v.Delta_RUx / DeltaZoomINOUT, e = v.Delta_RUy / DeltaZoomINOUT;
  if (sinal > 0) return defineJanela(v, v.XUMIN + d, v.YUMIN + e, v.XUMAX - d, v.YUMAX - e);
  return defineJanela(v, v.XUMIN - d, v.YUMIN - e, v.XUMAX + d, v.YUMAX + e);
}

bool zoomNoPonto(vz::Viewport& v, double DeltaZoom, int sinal, double X, double Y) {
  if (DeltaZoom == 0) return false;
  // For a span of 100 and a step of 10, the half width is 10 x 4 = 40 when zooming in and 10 x 6 =
  // 60 when zooming out, so the new span is 80 or 120 around the clicked point.
  const double f = sinal > 0 ? DeltaZoom / 2 - 1 : DeltaZoom / 2 + 1;
  const double cx = v.Xtela(X), cy = v.Ytela(Y);
  const double hw = (v.Delta_RUx / DeltaZoom) * f, hh = (v.Delta_RUy / DeltaZoom) * f;
  return defineJanela(v, cx - hw, cy - hh, cx + hw, cy + hh);
}

bool zoomJanela(vz::Viewport& v, int32_t xa, int32_t ya, int32_t xb, int32_t yb) {
  const int32_t c1 = std::min(xa, xb), c2 = std::max(xa, xb);
  const int32_t r1 = std::min(ya, yb), r2 = std::max(ya, yb);
  // Pixel rows grow downwards and plan heights upwards, so the larger row gives the lower edge.
  // Sorting first lets the corners be clicked in any order.
  return defineJanela(v, v.Xtela(c1), v.Ytela(r2), v.Xtela(c2), v.Ytela(r1));
}

bool ajustaTudo(vz::Viewport& v, double MaximoDxfX, double MaximoDxfY, double multiplicador, double& Limitex,
                double& Limitey) {
  if (multiplicador == 0) return false;
  const double q = MaximoDxfX / multiplicador;
  double lx, ly;
  // The window keeps width = multiplicador x height and still holds the whole drawing. With a
  // factor of 1.5, a 300 x 100 drawing gives q = 200 and a 300 x 200 window; a 300 x 400 drawing
  // gives 600 x 400.
  if (MaximoDxfY > q) {
    ly = MaximoDxfY;
    lx = multiplicador * MaximoDxfY;
  } else {
    ly = q;
    lx = MaximoDxfX;
  }
  if (!defineJanela(v, 0, 0, lx, ly)) return false;
  // The limits change only after the window was accepted, so a refusal leaves the caller's values
  // as they were.
  Limitex = lx;
  Limitey = ly;
  return true;
}

// Positive steps move the window right and up, so the drawing appears to move left and down.
bool deslocaPassos(vz::Viewport& v, double DeltaZoom, int passosX, int passosY) {
  if (DeltaZoom == 0) return false;
  const double sx = passosX * (v.Delta_RUx / DeltaZoom), sy = passosY * (v.Delta_RUy / DeltaZoom);
  return defineJanela(v, v.XUMIN + sx, v.YUMIN + sy, v.XUMAX + sx, v.YUMAX + sy);
}

bool moveSeta(vz::Viewport& v, double DeltaZoom, Seta s) {
  switch (s) {
    case Seta::Cima:  // the plan moves up on the screen
      return deslocaPassos(v, DeltaZoom, 0, -1);
    case Seta::Baixo:
      return deslocaPassos(v, DeltaZoom, 0, +1);
    case Seta::Esquerda:
      return deslocaPassos(v, DeltaZoom, +1, 0);
    case Seta::Direita:
      return deslocaPassos(v, DeltaZoom, -1, 0);
  }
  return false;
}

// Distances are in pixels from the click that armed the drag. Passing 10 pixels disarms it, so one
// click gives one burst of movement. The result counts the accepted moves: dx 20 with dy 7 makes
// one diagonal move, while dx 20 with dy 20 makes a vertical one and then a diagonal one.
int arrastaVista(vz::Viewport& v, double DeltaZoom, EstadoNavegacao& n, double X, double Y) {
  if (n.movedinamico != 1) return 0;
  int feitos = 0;
  double dy = Y - n.PosMousey;
  if (dy < -10) {
    n.movedinamico = 0;
    feitos += deslocaPassos(v, DeltaZoom, 0, -1);
  } else if (dy > 10) {
    n.movedinamico = 0;
    feitos += deslocaPassos(v, DeltaZoom, 0, +1);
  }
  const double dx = X - n.PosMousex;
  dy = Y - n.PosMousey;
  const int py = dy < -5 ? -1 : dy > 5 ? +1 : 0;
  if (dx > 10) {
    n.movedinamico = 0;
    feitos += deslocaPassos(v, DeltaZoom, -1, py);
  } else if (dx < -10) {
    n.movedinamico = 0;
    feitos += deslocaPassos(v, DeltaZoom, +1, py);
  }
  return feitos;
}

// The step is a divisor: 12 becomes 14 here, a finer movement, and 10 in passoMaior. The limits
// are 50 and 4.
double passoMenor(double DeltaZoom) { return std::min(50.0, DeltaZoom + 2); }
double passoMaior(double DeltaZoom) { return std::max(4.0, DeltaZoom - 2); }
std::string textoPasso(double DeltaZoom) { return " Passo = Vão/" + vz::floatToText(DeltaZoom); }

ResultadoClique cliqueVista(vz::Viewport& v, double DeltaZoom, EstadoNavegacao& n, double X, double Y) {
  ResultadoClique r;
  // The previous click must be saved before it is overwritten, because the window zoom takes its
  // two corners from these pairs.
  n.OldPosMousex = n.PosMousex;
  n.OldPosMousey = n.PosMousey;
  n.PosMousex = int32_t(X);
  n.PosMousey = int32_t(Y);
  if (n.comando == kZoomJanela) {
    n.xsel = X;
    n.ysel = Y;
    n.nosel += 1;
    if (n.nosel >= 2) {
      n.nosel = 0;
      n.oldposx = n.oldposy = 0;
      r.janelaMudou = zoomJanela(v, n.PosMousex, n.PosMousey, n.OldPosMousex, n.OldPosMousey);
      r.janelaRecusada = !r.janelaMudou;
      // Must be read before the command is closed for the caller: a beam being placed when the
      // zoom began is to be armed again. This happens even if the window was refused.
      if (n.ultimocomando == kIncluirViga) {
        terminaComandoVista(n);
        r.armaIncluirViga = true;
      }
      terminaComandoVista(n);
      r.terminaComando = true;
    }
  }
  if (n.comando == kZoomPonto) {
    r.janelaMudou = zoomNoPonto(v, DeltaZoom, n.sinal, X, Y);
    r.janelaRecusada = !r.janelaMudou;
    terminaComandoVista(n);
    r.terminaComando = true;
  }
  // The position stored above is the origin from which arrastaVista measures.
  if (n.comando == kMove) n.movedinamico = 1;
  return r;
}

vz::Argb corSobreposicao(int32_t corfundo, int32_t coracende, int32_t corapaga) {
  return vz::corDaTabela(corfundo != 0 ? coracende : corapaga);
}

void desenhaMira(vz::Canvas& c, double X, double Y, vz::Argb cor) {
  c.setStroke(cor, 1.0f);
  // One line runs up to the top edge and the other to the right edge, not across the whole canvas.
  c.drawLine({X, Y}, {X, 0});
  c.drawLine({X, Y}, {double(c.width()), Y});
}

void desenhaElastico(vz::Canvas& c, double xsel, double ysel, double X, double Y, vz::Argb cor) {
  c.setStroke(cor, 1.0f);
  // Dropping the fractions matches the whole pixels that cliqueVista stores for the zoom corners.
  const double x0 = std::trunc(xsel), y0 = std::trunc(ysel), x1 = std::trunc(X), y1 = std::trunc(Y);
  c.drawRect({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
}

// Plan coordinates come first, then the raw pixel position.
LeituraPonteiro leituraPonteiro(const vz::Viewport& v, double X, double Y) {
  // Numbers shown to the user take a decimal comma.
  return {vz::commaFormat("%0.4f", v.Xtela(X)), vz::commaFormat("%0.4f", v.Ytela(Y)), vz::commaFormat("%0.1f", X),
          vz::commaFormat("%0.1f", Y)};
}

}  // namespace plantor
