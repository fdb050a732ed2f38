#include "plantor/shell/PlanRenderer.h"

#include "shared/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "shared/checked.h"

namespace vz::plantor {

namespace {

constexpr uint32_t kLima = 0xFF00FF00u;      // palette 10
constexpr uint32_t kVermelho = 0xFFFF0000u;  // palette 9
constexpr uint32_t kVerde = 0xFF008000u;     // palette 2
constexpr uint32_t kPreto = 0xFF000000u;
constexpr uint32_t kBranco = 0xFFFFFFFFu;
constexpr uint32_t kTransparente = 0x00000000u;

// Palette entry of a colour setting; an index outside 0..15 (a damaged
// cor.par, or an entry computed below 0 such as `corparede` - 2) is clamped.
uint32_t cor(int32_t i) { return vz::corDaTabela(i); }

struct Pt {
  double x, y;
};

bool coincidem(Pt a, Pt b) { return std::fabs(a.x - b.x) < 1e-5 && std::fabs(a.y - b.y) < 1e-5; }

// One run of the renderer over one floor.
class Desenho {
 public:
  Desenho(PlantorState& st, vz::Canvas& tela) : st_(st), t_(tela), v_(st.vista) {
    t_.linhasDaFaixa(faixaY0_, faixaY1_);
  }

  void executa(const GanchosDesenho& g);

 private:
  // A band's run (`somenteLeitura_`): the plan drawn from a state it only
  // reads, as the one run over the whole canvas would draw it.
  Desenho(const Desenho& todo, vz::Canvas& faixa)
      : st_(todo.st_), t_(faixa), v_(todo.v_), somenteLeitura_(true), fundoBranco_(todo.fundoBranco_), s_(todo.s_) {
    t_.linhasDaFaixa(faixaY0_, faixaY1_);
  }
  // Everything over the background, in its order.
  void planta();
  // What drawing the plan writes into the state (the colours of the snap
  // points' run, the arcs' end angles), written at once.
  void escreveEstado();
  // An arc whose start angle exceeds its end has 360 added to the end, in the table.
  void normalizaArcos();

  int32_t X(double x) const { return v_.Xuniv(x); }
  int32_t Y(double y) const { return v_.Yuniv(y); }
  vz::PointF P(Pt p) const { return {double(X(p.x)), double(Y(p.y))}; }

  void stroke(uint32_t c) { t_.state().strokeColor = c; }
  void espessura(float e) { t_.state().strokeThickness = e; }
  void linha(Pt a, Pt b) { t_.drawLine(P(a), P(b)); }
  // Rows ya to yb (either order) wholly outside the canvas's band, with the
  // pen's width and two pixels to spare: what lies there sets nothing in it.
  bool foraDaFaixa(double ya, double yb) const {
    const double m = double(t_.state().strokeThickness) + 2;
    return std::max(ya, yb) + m < faixaY0_ || std::min(ya, yb) - m >= faixaY1_;
  }
  // The band's rows as world y, for the pen's width and two pixels to spare
  // as `foraDaFaixa` takes them: whatever lies wholly above `acima` or wholly
  // below `abaixo` sets no pixel of the band, found without converting each
  // point to pixels. Infinite on a canvas of every row, or when the view
  // leaves the arithmetic too little precision for such a bound.
  void faixaNoMundo(double& acima, double& abaixo) const {
    acima = HUGE_VAL;
    abaixo = -HUGE_VAL;
    const double m = double(t_.state().strokeThickness) + 2;
    const double uy = v_.Uy, base = v_.R_may + double(v_.ycliente);
    if (!(std::isfinite(faixaY0_) && std::isfinite(faixaY1_) && uy > 0 && std::isfinite(uy) && std::isfinite(base) &&
          std::isfinite(v_.YUMIN) && m < 1e6))
      return;
    // A world y maps to the row floor(base - (y - YUMIN) / uy), which falls
    // as y rises: rows three pixels beyond the margin (one for the floor,
    // the rest for rounding) as world y.
    const double a = v_.YUMIN + (base - (faixaY0_ - m - 3)) * uy;
    const double b = v_.YUMIN + (base - (faixaY1_ + m + 3)) * uy;
    // The rounding of these sums, and of the conversion, far below a pixel.
    if (!((std::fabs(v_.YUMIN) + std::fabs(a) + std::fabs(b) + std::fabs(base) * uy) * 1e-9 < uy)) return;
    acima = a;
    abaixo = b;
  }
  // A line of the drawing, left out when it lies wholly outside the band.
  void linhaDxf(Pt a, Pt b) {
    if ((a.y > acima_ && b.y > acima_) || (a.y < abaixo_ && b.y < abaixo_)) return;
    const int32_t ya = Y(a.y), yb = Y(b.y);
    if (!foraDaFaixa(ya, yb)) t_.drawLine({double(X(a.x)), double(ya)}, {double(X(b.x)), double(yb)});
  }
  void linhaPx(double x1, double y1, double x2, double y2) { t_.drawLine({x1, y1}, {x2, y2}); }
  void elipse(double l, double tp, double r, double b) { t_.drawEllipse({l, tp, r, b}); }
  // The pick marker: two 20-pixel diagonals through the pixel (X, Y).
  void cruz(double px, double py) {
    linhaPx(px - 10, py - 10, px + 10, py + 10);
    linhaPx(px - 10, py + 10, px + 10, py - 10);
  }
  // A label in the current fill colour, in the label box of the anchor (X, Y).
  void rotulo(double px, double py, const std::string& texto) {
    const double s = t_.state().fontSize;
    const vz::RectF caixa{std::trunc(px), std::trunc(py - 5 - s), std::trunc(px + 8 * s + 10), std::trunc(py)};
    t_.fillText(caixa, texto, false, 1.0f, vz::TextAlign::Leading, vz::TextAlign::Leading);
  }
  // The label text chosen by the label mode; with no mode checked the
  // previous text stays.
  void textoPorModo(char letra, const char* sepOsDois, int32_t numero, int32_t apelido) {
    char buf[48];
    if (st_.osdois) {
      std::snprintf(buf, sizeof buf, "%c%d%s%d", letra, int(numero), sepOsDois, int(apelido));
      texto_ = buf;
    }
    if (st_.sonumero) {
      std::snprintf(buf, sizeof buf, "%c%d", letra, int(numero));
      texto_ = buf;
    }
    if (st_.soapelido) {
      std::snprintf(buf, sizeof buf, "%c%d", letra, int(apelido));
      texto_ = buf;
    }
  }

  uint32_t corVisivel() const { return fundoBranco_ ? cor(st_.coracende) : cor(st_.corapaga); }
  uint32_t corOculta() const { return fundoBranco_ ? cor(st_.corapaga) : cor(st_.coracende); }

  void calibracao(const GanchosDesenho& g);
  void linhasAuxiliares();
  void lajes();
  void vigas();
  void marcasPontos();
  void desenhoDxf();
  void textoDxf(const TTextoDxf& tx);
  void pilares();
  void janelas();

  // Beams.
  bool grupoDestaque(int32_t i) const {
    return i == st_.AchouAViga || i == st_.AchouAViga1 || i == st_.AchouAViga2 || i == st_.AchouAViga3 ||
           i == st_.AchouAViga4 || i == st_.AchouAViga5;
  }
  void cadeiaBarra(int32_t i, int32_t k);
  void cadeiaFace(int32_t i, int32_t k);
  void cadeiaParedeDestaque(int32_t i, int32_t k, const TBarraViga& b);
  void linhaCentro(int32_t i, int32_t k, const TBarraViga& b, bool primeira);
  void marcasInicio(int32_t i, const TViga& vg, const TBarraViga& b);
  void marcasFim(const TViga& vg, const TBarraViga& b);
  void marcasJuncao(const TBarraViga& ant, const TBarraViga& b);
  int32_t pontoEscolhido(int32_t j) const;

  PlantorState& st_;
  vz::Canvas& t_;
  const vz::Viewport& v_;
  bool somenteLeitura_ = false;
  bool fundoBranco_ = true;
  float s_ = 0;
  double faixaY0_ = 0, faixaY1_ = 0;  // the canvas's rows
  double acima_ = HUGE_VAL, abaixo_ = -HUGE_VAL;  // faixaNoMundo for the drawing's lines and points
  std::string texto_;  // the text buffer the labels share within a run
};

void Desenho::calibracao(const GanchosDesenho& g) {
  if (g.mostraCalibracao) g.mostraCalibracao();
  t_.beginScene();
  t_.clear(kTransparente);
  t_.setFill(kBranco);
  t_.setStroke(kVermelho, 1.0f, vz::Dash::Solid);
  t_.state().cap = vz::Cap::Flat;
  for (double s : {5000.0, 10000.0}) {
    linha({500, 500}, {s, 500});
    linha({500, 500}, {500, s});
    linha({s, s}, {500, s});
    linha({s, s}, {s, 500});
  }
  t_.endScene();
}

void Desenho::executa(const GanchosDesenho& g) {
  if (st_.LeuDxf == 0) {
    calibracao(g);
    return;
  }
  const int32_t piso = std::clamp(st_.PisoAtivo, 0, vz::kMaxPisos);
  st_.PeDireitoCentimetros = float(vz::alturaCentimetros(st_.Cabecalho.PeDireito[std::size_t(piso)]));
  fundoBranco_ = st_.corfundo != 0;
  s_ = TamanhoRotulo(v_);

  const vz::RectF tudo{0, 0, double(t_.width()), double(t_.height())};
  auto fundo = [&](vz::Canvas& c) {
    c.beginScene();
    c.clear(kTransparente);
    c.setFill(fundoBranco_ ? kBranco : kPreto);
    c.drawRect(tudo);
    c.fillRect(tudo);
  };
  const bool porFaixas = t_.faixas() > 1;
  // The background too by bands: each band fills its own rows.
  if (porFaixas) t_.emFaixas(fundo);
  else fundo(t_);
  if (g.processaMensagens) g.processaMensagens();

  bool copiada = false;
  if (porFaixas) {
    // By bands, each in its own thread: the state is written here first,
    // once, and each band only reads it; each band copies its own rows
    // when the window can take them so.
    escreveEstado();
    std::function<void(int, int)> copia;
    if (g.copiaPorFaixas) copia = g.copiaPorFaixas();
    copiada = bool(copia);
    t_.emFaixas([this, &copia](vz::Canvas& faixa) {
      Desenho(*this, faixa).planta();
      if (copia) {
        double y0 = 0, y1 = 0;
        faixa.linhasDaFaixa(y0, y1);
        const double h = faixa.height();
        copia(int(std::clamp(y0, 0.0, h)), int(std::clamp(y1, 0.0, h)));
      }
    });
  } else {
    planta();
  }

  if (!copiada && g.copiaImagem) g.copiaImagem();
  st_.corapaga = 15;
  st_.coracende = 0;
  if (g.marcapontosviga) g.marcapontosviga();
  if (st_.incluirviga == 1 && g.DesenhaViga) g.DesenhaViga();
}

void Desenho::planta() {
  t_.setStroke(cor(st_.cordxf), 1.0f, vz::Dash::Solid);
  t_.state().cap = vz::Cap::Flat;
  linhasAuxiliares();
  lajes();
  vigas();
  marcasPontos();
  desenhoDxf();
  pilares();
  janelas();
  espessura(1.0f);
  t_.endScene();
}

void Desenho::escreveEstado() {
  // As `marcasPontos` leaves them when it draws the snap points.
  if (st_.CheckBoxponto && !(st_.manipulaviga == 1 && st_.ptpilar)) {
    st_.corapaga = 15;
    st_.coracende = 0;
  }
  normalizaArcos();
}

void Desenho::normalizaArcos() {
  if (!st_.CheckBoxarco || st_.NumeroDeArcosDXF <= 0) return;
  const int32_t n = std::min(st_.NumeroDeArcosDXF, kEntradasDXFarco - 1);
  for (int32_t i = 1; i <= n; ++i) {
    TArcoDxf& a = st_.DXFarco[i];
    if (a.anguloinicial > a.angulofinal) a.angulofinal += 360;  // kept in the table
  }
}

void Desenho::linhasAuxiliares() {
  if (!st_.CheckBoxLaux || st_.numerolinhasaux <= 0) return;
  t_.state().dash = vz::Dash::DashDotDot;
  const int32_t n = std::min(st_.numerolinhasaux, kEntradasDXFaux - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const TLinhaAuxiliar& l = st_.DXFaux[i];
    stroke(i == st_.temlinhaaux && st_.vigareta == 1 ? cor(st_.corlinaux) : kLima);
    linha({l.x1, l.y1}, {l.x2, l.y2});
  }
  t_.state().dash = vz::Dash::Solid;
  stroke(cor(st_.cordxf));
}

// ---- Slabs -----------------------------------------------------------------

void Desenho::lajes() {
  const int32_t n = std::min(st_.NumeroDeLajes, kEntradasLAJES - 1);
  char buf[64];
  for (int32_t i = 1; i <= n; ++i) {
    const TLaje& l = st_.LAJES[i];
    if (l.xref == 0 && l.yref == 0) continue;
    t_.setFill(cor(st_.corviga));
    stroke(i == st_.AchouALaje ? kLima : cor(st_.cordxf));
    t_.state().fontSize = s_;
    const double xr = X(l.xref) - 20, yr = Y(l.yref);
    // The label's rows 10 pixels apart, or as far as a label box is high
    // (its font size, rounded up, and 5 pixels) when the font is larger, so rows never
    // overlap.
    const double d = std::max(10.0, std::ceil(double(s_)) + 5);

    textoPorModo('L', "-", i, l.numeroapelido);
    rotulo(xr, yr - 4 * d, texto_);
    switch (l.tipolaje) {
      case kLajePre: texto_ = "Pr\xE9 Moldada"; break;
      case kLajeMacica: texto_ = "Maci\xE7" "a"; break;
      case kLajeMista: texto_ = "Mista"; break;
      case kLajeTrelica: texto_ = "Treli\xE7" "ada"; break;
      default: break;  // the row above is drawn again
    }
    rotulo(xr, yr - 3 * d, texto_);
    std::snprintf(buf, sizeof buf, "h %.0f cm", double(l.alturalaje));
    rotulo(xr, yr - 2 * d, texto_ = buf);
    std::snprintf(buf, sizeof buf, "(%s - %s m)", vz::commaFormat("%5.3f", double(std::min(l.lx, l.ly))).c_str(),
                  vz::commaFormat("%5.3f", double(std::max(l.lx, l.ly))).c_str());
    rotulo(xr, yr - d, texto_ = buf);
    rotulo(xr, yr + d, texto_ = l.contornoautomatico == 1 ? "AUTO" : "Manual");
    const int32_t* c = l.condicaobordo[0];  // sides 1..4 at entries 0..3
    if (l.eixo == 0) {
      std::snprintf(buf, sizeof buf, "+_(%d)3__+", int(c[2]));
      rotulo(xr, yr + 2 * d, texto_ = buf);
      std::snprintf(buf, sizeof buf, "(%d)2     (%d)4", int(c[1]), int(c[3]));
      rotulo(xr, yr + 3 * d, texto_ = buf);
      std::snprintf(buf, sizeof buf, "+_(%d)1__+", int(c[0]));
      rotulo(xr, yr + 4 * d, texto_ = buf);
    } else {
      std::snprintf(buf, sizeof buf, "+_(%d)2__+", int(c[1]));
      rotulo(xr, yr + 2 * d, texto_ = buf);
      std::snprintf(buf, sizeof buf, "(%d)1     (%d)3", int(c[0]), int(c[2]));
      rotulo(xr, yr + 3 * d, texto_ = buf);
      std::snprintf(buf, sizeof buf, "+_(%d)4__+", int(c[3]));
      rotulo(xr, yr + 4 * d, texto_ = buf);
    }
    espessura(4.0f);
    const double x0 = l.xvertice[1], y0 = l.yvertice[1];
    elipse(X(x0 + 0.1), Y(y0 + 0.2), X(x0 + 0.2), Y(y0 + 0.1));
    espessura(1.0f);
  }
}

// ---- Beams -----------------------------------------------------------------

void Desenho::cadeiaBarra(int32_t i, int32_t k) {
  if (!grupoDestaque(i)) return;
  stroke(kLima);
  if (i == st_.AchouAViga) stroke(kVermelho);
  if (k == st_.VaoAtivo) stroke(kLima);
}

void Desenho::cadeiaFace(int32_t i, int32_t k) {
  stroke(cor(st_.corviga));
  if (!grupoDestaque(i)) return;
  stroke(kLima);
  if (i == st_.AchouAViga) stroke(kVermelho);
  if (k == st_.VaoAtivo) stroke(kLima);
  if (k == st_.AchouABarra) stroke(kVerde);
}

void Desenho::cadeiaParedeDestaque(int32_t i, int32_t k, const TBarraViga& b) {
  if (!grupoDestaque(i)) return;
  stroke(kLima);
  if (i == st_.AchouAViga) stroke(kVermelho);
  if (k == st_.VaoAtivo) stroke(cor(st_.corparede));
  if (b.cargaextra > 0) stroke(cor(vz::subtraiSatura(st_.corparede, 2)));
  if (k == st_.AchouABarra) stroke(kVerde);
}

void Desenho::linhaCentro(int32_t i, int32_t k, const TBarraViga& b, bool primeira) {
  stroke(cor(st_.corcentroviga));
  if (b.alturaparede > 0) {
    if (primeira || !(b.cargaextra > 0)) {
      // The wall stops more than 25 cm below the storey height: the lower-wall colour.
      stroke(st_.PeDireitoCentimetros - 25.0f > b.alturaparede ? cor(st_.corparedemenor) : cor(st_.corparede));
      cadeiaParedeDestaque(i, k, b);
      if (primeira && b.cargaextra > 0) espessura(8.0f);
    } else {
      stroke(cor(vz::subtraiSatura(st_.corparede, 2)));
      cadeiaParedeDestaque(i, k, b);
    }
  }
  linha({b.xcentroinicio, b.ycentroinicio}, {b.xcentrofim, b.ycentrofim});
}

void Desenho::marcasInicio(int32_t i, const TViga& vg, const TBarraViga& b) {
  const Pt SL{vg.xextremo[0], vg.yextremo[0]}, SC{vg.xextremo[1], vg.yextremo[1]},
      SR{vg.xextremo[2], vg.yextremo[2]};
  const Pt LS{b.xesqinicio, b.yesqinicio}, CS{b.xcentroinicio, b.ycentroinicio}, RS{b.xdirinicio, b.ydirinicio};
  if (vg.pilarinicio > 0) {
    linha(SL, RS);
    linha(SR, LS);
    linha(SL, SR);
    if (vg.cantoesqinicio == 0) linha(SL, LS);
    if (vg.cantodirinicio == 0) linha(SR, RS);
  }
  if (vg.nvigasinicio > 0) {
    if (coincidem(SL, LS) && coincidem(SC, CS) && coincidem(SR, RS)) {
      if (std::fabs(SL.y - SR.y) < 1e-5) {
        cadeiaFace(i, 1);
        elipse(X(SL.x), Y(SL.y + 0.06), X(RS.x), Y(RS.y - 0.06));
      } else {
        elipse(X(SL.x - 0.06), Y(SL.y), X(RS.x + 0.06), Y(RS.y));
        stroke(cor(st_.cordxf));
      }
    } else {
      linha(SL, RS);
      linha(SR, LS);
    }
  }
  if (vg.iniciolivre > 0) {
    linha(SL, SR);
    linha(LS, RS);
  }
}

void Desenho::marcasFim(const TViga& vg, const TBarraViga& b) {
  const Pt EL{vg.xextremo[3], vg.yextremo[3]}, EC{vg.xextremo[4], vg.yextremo[4]},
      ER{vg.xextremo[5], vg.yextremo[5]};
  const Pt LE{b.xesqfim, b.yesqfim}, CE{b.xcentrofim, b.ycentrofim}, RE{b.xdirfim, b.ydirfim};
  if (vg.pilarfim > 0) {
    linha(LE, ER);
    linha(RE, EL);
    linha(EL, ER);
    if (vg.cantoesqfim == 0) linha(LE, EL);
    if (vg.cantodirfim == 0) linha(RE, ER);
  }
  if (vg.nvigasfim > 0) {
    if (coincidem(LE, EL) && coincidem(CE, EC) && coincidem(RE, ER)) {
      if (std::fabs(LE.y - RE.y) < 1e-5)
        elipse(X(LE.x), Y(LE.y - 0.06), X(ER.x), Y(ER.y + 0.06));
      else
        elipse(X(LE.x - 0.06), Y(LE.y), X(ER.x + 0.06), Y(ER.y));
      stroke(cor(st_.cordxf));
    } else {
      linha(LE, ER);
      linha(RE, EL);
    }
  }
  if (vg.fimlivre > 0) {
    linha(LE, RE);
    linha(EL, ER);
  }
}

void Desenho::marcasJuncao(const TBarraViga& a, const TBarraViga& b) {
  const Pt LEa{a.xesqfim, a.yesqfim}, CEa{a.xcentrofim, a.ycentrofim}, REa{a.xdirfim, a.ydirfim};
  const Pt LS{b.xesqinicio, b.yesqinicio}, CS{b.xcentroinicio, b.ycentroinicio}, RS{b.xdirinicio, b.ydirinicio};
  if (b.pilarinicio > 0) {
    linha(LEa, RS);
    linha(REa, LS);
    if (b.arestasesqinicio == 0) linha(LEa, LS);
    if (b.arestasdirinicio == 0) linha(REa, RS);
  }
  if (b.nvigasinicio > 0) {
    if (coincidem(LEa, LS) && coincidem(CEa, CS) && coincidem(REa, RS)) {
      if (std::fabs(LEa.y - REa.y) < 1e-5)
        elipse(X(LEa.x), Y(LEa.y - 0.06), X(RS.x), Y(RS.y + 0.06));
      else
        elipse(X(LEa.x - 0.06), Y(LEa.y), X(RS.x + 0.06), Y(RS.y));
      stroke(cor(st_.cordxf));
    } else if (b.nvigasinicio == 1 && b.pilarinicio == 0) {
      linha(LEa, RS);
      linha(LS, REa);
    }
  }
}

void Desenho::vigas() {
  espessura(1.0f);
  stroke(cor(st_.corviga));
  double px = 0, py = 0;  // last label anchor, carried from beam to beam
  if (st_.NumeroDeVigas <= 0) return;
  const int32_t n = std::min(std::max(st_.NumeroDeVigas, st_.numeroDeVigasAntigo), kEntradasVigas - 1);
  for (int32_t i = 1; i <= n; ++i) {
    const TViga& vg = st_.Vigas[i];
    if (vg.numerobarras <= 0) continue;
    const int32_t nb = std::min(vg.numerobarras, kMaxBarrasPorViga);
    stroke(cor(st_.corviga));
    if (grupoDestaque(i)) stroke(kLima);
    if (i == st_.AchouAViga) stroke(kVermelho);
    const TBarraViga* anterior = nullptr;
    for (int32_t k = 1; k <= nb; ++k) {
      const int32_t nbarra = vg.barras[k];
      // A bar number outside the table is passed over, never read.
      if (nbarra < 1 || nbarra >= kEntradasBarrasDaViga) {
        anterior = nullptr;
        continue;
      }
      const TBarraViga& b = st_.BarrasDaViga[nbarra];
      cadeiaBarra(i, k);
      if (k == 1) marcasInicio(i, vg, b);
      if (k == nb) marcasFim(vg, b);
      t_.setFill(cor(st_.corviga));
      cadeiaFace(i, k);
      t_.state().fontSize = s_;

      double X0, Y0;
      if (std::fabs(b.yesqinicio - b.yesqfim) < 0.002) {
        X0 = X((b.xesqfim - b.xesqinicio) * 0.5 + b.xesqinicio);
        Y0 = Y(b.yesqinicio) - 5;
      } else if (std::fabs(b.xesqinicio - b.xesqfim) < 0.002) {
        Y0 = Y((b.yesqfim - b.yesqinicio) * 0.5 + b.yesqinicio);
        const double d = i < 10 ? 0.3 : i < 100 ? 0.4 : 0.5;
        X0 = i < 1000 ? X(b.xesqinicio - d) : X(b.xesqinicio) - 5;
      } else {
        X0 = X(b.xesqinicio) - 5;
        Y0 = Y(b.yesqinicio) - 5;
      }
      textoPorModo('V', "-", i, vg.numeroapelido);
      if (std::hypot(X0 - px, Y0 - py) > 50 || k == nb) {
        rotulo(X0, Y0, texto_);
        px = X0;
        py = Y0;
      }

      linha({b.xesqinicio, b.yesqinicio}, {b.xesqfim, b.yesqfim});
      linha({b.xdirinicio, b.ydirinicio}, {b.xdirfim, b.ydirfim});
      linhaCentro(i, k, b, true);
      espessura(1.0f);
      cadeiaFace(i, k);
      if (k >= 2 && anterior) marcasJuncao(*anterior, b);
      linha({b.xesqinicio, b.yesqinicio}, {b.xesqfim, b.yesqfim});
      linha({b.xdirinicio, b.ydirinicio}, {b.xdirfim, b.ydirfim});
      linhaCentro(i, k, b, false);
      anterior = &b;
    }
  }
}

// ---- Snap marks ------------------------------------------------------------

int32_t Desenho::pontoEscolhido(int32_t j) const {
  const int32_t n = std::min<int32_t>(st_.nupisel, int32_t(st_.Vponto.size()) - 1);
  for (int32_t m = n; m >= 1; --m)
    if (st_.Vpilar[std::size_t(m)] == j) {
      const int32_t p = st_.Vponto[std::size_t(m)];
      return p >= 1 && p <= 8 ? p : 0;
    }
  return 0;
}

void Desenho::marcasPontos() {
  if (!st_.CheckBoxponto) return;
  const int32_t npil = std::min(st_.NumeroDePilaresDxf, kEntradasDXFpilar - 1);
  if (st_.manipulaviga == 1 && st_.ptpilar) {
    if (npil <= 0) return;
    stroke(cor(st_.corpilar));
    for (int32_t j = 1; j <= npil; ++j) {
      const TPilarPlanta& p = st_.DXFpilar[j];
      if (p.secao != kSecaoRetangulo && p.secao != kSecaoCirculo) continue;
      for (int32_t q = 1; q <= 8; ++q) {
        const double x = X(p.xcontorno[q]), y = Y(p.ycontorno[q]);
        t_.drawDot(x, y);
      }
      if (const int32_t q = pontoEscolhido(j)) cruz(X(p.xcontorno[q]), Y(p.ycontorno[q]));
    }
    stroke(cor(st_.cordxf));
    return;
  }
  if (st_.nupisel > 0 && npil > 0) {
    stroke(cor(st_.corpilar));
    for (int32_t j = 1; j <= npil; ++j) {
      const TPilarPlanta& p = st_.DXFpilar[j];
      if (p.secao != kSecaoRetangulo && p.secao != kSecaoCirculo) continue;
      if (const int32_t q = pontoEscolhido(j)) cruz(X(p.xcontorno[q]), Y(p.ycontorno[q]));
    }
    stroke(cor(st_.cordxf));
  }
  if (!somenteLeitura_) {
    st_.corapaga = 15;
    st_.coracende = 0;
  }
  const uint32_t visivel = corVisivel(), oculta = corOculta();
  bool layerOculta[kEntradasNomeLayers];
  for (int32_t k = 0; k < kEntradasNomeLayers; ++k) layerOculta[k] = !st_.LayerVisivel(k);
  const bool viga = st_.manipulaviga == 1;
  const int32_t n = std::min(st_.NumeroDePontosDxf, kEntradasDXFponto - 1);
  faixaNoMundo(acima_, abaixo_);
  double ux = 0, uy = 0;  // last point drawn
  for (int32_t i = 1; i <= n; ++i) {
    const TPontoDxf& p = st_.DXFponto[i];
    uint32_t c = visivel;
    if (p.layer >= 0 && p.layer < kEntradasNomeLayers && layerOculta[p.layer]) c = oculta;
    if (viga) {
      const int32_t t = p.tipo;
      if (st_.ptparede && !(t == 0 || t == 1 || t == 2 || t == 4 || t == 6 || t == 7 || t == 9 || t == 11))
        c = oculta;
      if (st_.ptarcos && !(t == 0 || t == 2 || t == 10 || t == 11)) c = oculta;
    }
    if (p.x == ux && p.y == uy) continue;
    stroke(c);
    ux = p.x;
    uy = p.y;
    if (p.y > acima_ || p.y < abaixo_) continue;  // wholly outside the band
    const double y = Y(p.y);
    if (!foraDaFaixa(y, y)) t_.drawDot(X(p.x), y);
  }
}

// ---- Drawing -----------------------------------------------------------------

void Desenho::desenhoDxf() {
  // An entity takes the drawing colour, or its layer's palette entry when
  // colour by layer is on (a layer beyond the palette keeps the drawing
  // colour), and the background colour on a hidden layer.
  const uint32_t cdxf = cor(st_.cordxf), oculta = corOculta();
  const bool porLayer = st_.corcadalayer == 1;
  auto corEntidade = [&](int32_t layer) {
    if (!st_.LayerVisivel(layer)) return oculta;
    return porLayer && layer >= 0 && layer <= 15 ? cor(layer) : cdxf;
  };
  t_.setStroke(t_.state().strokeColor, 1.0f, vz::Dash::Solid);
  faixaNoMundo(acima_, abaixo_);

  if (st_.CheckBoxlinha && st_.NumeroDeLinhasDXF > 0) {
    const int32_t n = std::min(st_.NumeroDeLinhasDXF, kEntradasDXFlinha - 1);
    for (int32_t i = 1; i <= n; ++i) {
      const TLinhaDxf& l = st_.DXFlinha[i];
      stroke(corEntidade(l.layer));
      linhaDxf({l.x1, l.y1}, {l.x2, l.y2});
    }
  }
  if (st_.CheckBoxcirculo && st_.NumeroDeCirculosDXF > 0) {
    const int32_t n = std::min(st_.NumeroDeCirculosDXF, kEntradasDXFcirculo - 1);
    for (int32_t i = 1; i <= n; ++i) {
      const TCirculoDxf& c = st_.DXFcirculo[i];
      stroke(corEntidade(c.layer));
      const int32_t ya = Y(float(c.yc - c.raio)), yb = Y(float(c.yc + c.raio));
      if (!foraDaFaixa(ya, yb)) elipse(X(float(c.xc - c.raio)), ya, X(float(c.xc + c.raio)), yb);
    }
  }
  if (!somenteLeitura_) normalizaArcos();
  if (st_.CheckBoxarco && st_.NumeroDeArcosDXF > 0) {
    const int32_t n = std::min(st_.NumeroDeArcosDXF, kEntradasDXFarco - 1);
    for (int32_t i = 1; i <= n; ++i) {
      const TArcoDxf& a = st_.DXFarco[i];
      stroke(corEntidade(a.layer));
      const double yc = Y(a.yc), ry = double(float(a.raio / v_.Uy));
      // A radius that is not a number is left to the canvas.
      if (std::fabs(ry) < 1e9 && foraDaFaixa(yc - std::fabs(ry), yc + std::fabs(ry))) continue;
      t_.drawArc({double(X(a.xc)), yc}, {double(float(a.raio / v_.Ux)), ry}, -a.angulofinal,
                 a.angulofinal - a.anguloinicial);
    }
  }
  if (st_.CheckBoxpolyline && st_.NumeroDePolilinesDXF > 0) {
    const int32_t n = std::min(st_.NumeroDePolilinesDXF, kEntradasDXFpoliline - 1);
    for (int32_t i = 1; i <= n; ++i) {
      const TPolilineDxf& pl = st_.DXFpoliline[i];
      const int32_t nl = pl.numerolados, v = pl.primeirolado;
      // A vertex range outside the pool (a damaged file) is not drawn.
      if (nl <= 0 || v < 0 || v + nl - 1 > kMaxLadosPoliline) continue;
      stroke(corEntidade(pl.layer));
      for (int32_t s = 0; s < nl; ++s) {
        const TLadoPoliline& a = st_.DXFladospoliline[v + s];
        const TLadoPoliline& b = st_.DXFladospoliline[v + (s + 1) % nl];
        linhaDxf({a.x, a.y}, {b.x, b.y});
      }
    }
  }
  if (st_.CheckBoxtesto) {
    const int32_t n = std::min(st_.NumeroDeTextosDXF, kEntradasDXFtexto - 1);
    for (int32_t i = 1; i <= n; ++i) textoDxf(st_.DXFtexto[i]);
  }
}

void Desenho::textoDxf(const TTextoDxf& tx) {
  t_.setFill(st_.LayerVisivel(tx.layer) ? cor(st_.cordxf) : corOculta());
  // Ten pixels a drawing unit of height; a height no drawing holds is held
  // at the int range rather than overflowing.
  const int32_t F = vz::multiplicaSatura(10, tx.altura);
  t_.state().fontSize = float(F);
  const double px = X(tx.x), py = Y(tx.y);
  const double y0 = std::trunc(py - 5 - F);
  const vz::RectF caixa{std::trunc(px), y0, std::trunc(px + 80.0 * F + 50), std::trunc(py)};
  const std::string texto(tx.texto, strnlen(tx.texto, sizeof tx.texto));
  const float g = float(tx.angulo);
  if (!(g > 0)) {
    t_.fillText(caixa, texto, false, 1.0f, vz::TextAlign::Leading, vz::TextAlign::Leading);
    return;
  }
  // Rotated about the canvas origin, then moved back so the box keeps its
  // anchor; pi taken as 3.1416 as the drawings were always laid out.
  const vz::Matrix salva = t_.state().matrix;
  const float a = -(g / 180.0f) * 3.1416f;
  const float t = -a;
  const float X0 = float(caixa.left), Y0 = float(y0);
  const float r = std::sqrt(X0 * X0 + Y0 * Y0);
  const float c = 2.0f * r * std::sin(-a / 2.0f);
  const float mu = r > 0 ? std::asin(std::clamp(Y0 / r, -1.0f, 1.0f)) : 0.0f;
  const float beta = 1.5708f + a / 2.0f;
  const float gama = 3.1416f - (mu + beta);
  const float hy = std::sin(gama) * c;
  const float hx = std::sqrt(std::max(0.0f, c * c - hy * hy));
  const float Fm = float(F) + 5.0f;
  float fx = std::sin(t) * Fm;
  float fy = Fm - std::sin(1.5708f - t) * Fm;
  if (g == 90.0f) fx = fy = Fm;
  vz::Matrix m;
  m.m11 = std::cos(a);
  m.m12 = std::sin(a);
  m.m21 = -std::sin(a);
  m.m22 = std::cos(a);
  m.dx = -(hx + fx);
  m.dy = fy + hy;
  t_.setMatrix(m);
  t_.fillText(caixa, texto, false, 1.0f, vz::TextAlign::Leading, vz::TextAlign::Leading);
  t_.setMatrix(salva);
}

// ---- Columns and openings ----------------------------------------------------

void Desenho::pilares() {
  const int32_t n = std::min(st_.NumeroDePilaresDxf, kEntradasDXFpilar - 1);
  for (int32_t j = 1; j <= n; ++j) {
    const TPilarPlanta& p = st_.DXFpilar[j];
    if (p.secao == kSecaoVazia) continue;
    if (p.carga > 0) {
      stroke(cor(14 - st_.cordxf));
      cruz(X(p.xcanto[1]), Y(p.ycanto[1]));
    }
    t_.setFill(cor(st_.corpilar));
    t_.state().fontSize = s_;
    const int c = p.canto == 1 ? 2 : 1;
    textoPorModo('P', "/", j, p.apelido);
    rotulo(X(p.xcanto[c]) - 5, Y(p.ycanto[c]) - 5, texto_);
    stroke(p.continuo == 0 ? cor(vz::subtraiSatura(st_.corpilar, 4)) : cor(st_.corpilar));
    espessura(2.0f);
    if (p.secao == kSecaoRetangulo) {
      const Pt c1{p.xcanto[1], p.ycanto[1]}, c2{p.xcanto[2], p.ycanto[2]}, c3{p.xcanto[3], p.ycanto[3]},
          c4{p.xcanto[4], p.ycanto[4]};
      linha(c1, c2);
      linha(c2, c3);
      linha(c3, c4);
      linha(c1, c4);
    } else if (p.secao == kSecaoCirculo) {
      const float r = p.bw / 200.0f;
      const double cx = p.xcanto[1], cy = p.ycanto[1];
      elipse(X(cx - r), Y(cy - r), X(cx + r), Y(cy + r));
    }
  }
}

void Desenho::janelas() {
  const int32_t n = std::min(st_.numerojanelas, kEntradasDXFjanela - 1);
  char buf[24];
  for (int32_t j = 1; j <= n; ++j) {
    const TPortaJanela& o = st_.DXFjanela[j];
    if (o.viga <= 0) continue;
    stroke(j == st_.AchouAJanela ? cor(15 - st_.corportajanela) : cor(st_.corportajanela));
    espessura(2.0f);
    const Pt P1{o.xp1, o.yp1}, P2{o.xp2, o.yp2}, P3{o.xp3, o.yp3}, P4{o.xp4, o.yp4};
    linha(P1, P2);
    linha(P3, P4);
    linha(P1, P3);
    linha(P4, P2);
    t_.setFill(cor(st_.corportajanela));
    t_.state().fontSize = s_;
    double X0, Y0;
    if (std::fabs(P3.y - P1.y) < 0.002) {
      X0 = X((P3.x - P1.x) * 0.5 + P1.x) - 35;
      Y0 = Y(P1.y) - 5;
    } else if (std::fabs(P1.x - P3.x) < 0.002) {
      Y0 = Y((P3.y - P1.y) * 0.5 + P1.y) - 10;
      const double d = j < 10 ? 0.3 : j < 100 ? 0.4 : 0.5;
      X0 = j < 1000 ? X(P1.x - d) : X(P1.x) - 5;
    } else {
      X0 = X(P1.x) - 5;
      Y0 = Y(P1.y) - 5;
    }
    std::snprintf(buf, sizeof buf, "PJ%d", int(j));
    rotulo(X0, Y0, texto_ = buf);
  }
}

}  // namespace

float TamanhoRotulo(const vz::Viewport& v) {
  if (!(v.Ux > 0)) return 15.0f;
  return std::min(float(0.21 / v.Ux), 15.0f);
}

void Image3Click(PlantorState& st, vz::Canvas& tela, const GanchosDesenho& ganchos) {
  Desenho(st, tela).executa(ganchos);
}

void marcapontosviga(const PlantorState& st, vz::Canvas& tela) {
  if (st.nuptauxvg <= 0) return;
  const int32_t n = std::min<int32_t>(st.nuptauxvg, int32_t(st.ptsvgX.size()) - 1);
  tela.beginScene();
  tela.state().strokeColor = cor(st.cordxf);
  for (int32_t m = 1; m <= n; ++m) {
    const double x = st.vista.Xuniv(st.ptsvgX[std::size_t(m)]), y = st.vista.Yuniv(st.ptsvgY[std::size_t(m)]);
    tela.drawLine({x - 10, y - 10}, {x + 10, y + 10});
    tela.drawLine({x - 10, y + 10}, {x + 10, y - 10});
  }
  tela.endScene();
}

}  // namespace vz::plantor
