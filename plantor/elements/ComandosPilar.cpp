/*
 * Turns commands on columns into changes of the floor's column table, with drawing coordinates in
 * metres and column sizes in centimetres. Column numbers are indices from 1, so beams can refer to
 * a column by its number and a removal empties the entry instead of shifting the later ones. A new
 * column, typed or captured, starts as a blank entry, gets its geometry, and is appended after a
 * check that the table has room. Removal, undo and move first search the beams' bars and refuse
 * when one ends on the column. Refusals send a message through the state and leave the column
 * entries as they were.
 */
#include "plantor/elements/ComandosPilar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "plantor/elements/GeometriaPilar.h"
#include "shared/numbers.h"

namespace vz::plantor {

namespace {

// The stored count is clamped to the table's last index, so loops from 1 to the result stay inside
// `DXFpilar` even when the count is negative or too large.
int32_t contaPilares(const PlantorState& st) { return std::clamp(st.NumeroDePilaresDxf, 0, kEntradasDXFpilar - 1); }

// A whole number of centimetres as typed: blanks around it, an optional
// sign. Nothing for any other text; an empty text is "0".
std::optional<int64_t> inteiroDigitado(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  // An empty field becomes 0 and is then refused by the callers' "<= 0" test, not as a text that
  // is no number. A lone sign is not empty here and gives nothing further down.
  if (t.empty()) return 0;
  bool negativo = false;
  if (t.front() == '-' || t.front() == '+') {
    negativo = t.front() == '-';
    t.remove_prefix(1);
  }
  // At most nine digits, so the sum below cannot overflow. Leading zeros count towards the nine.
  if (t.empty() || t.size() > 9) return std::nullopt;
  int64_t v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return negativo ? -v : v;
}

// Metres to the nearest millimetre, halves going up: 1.2345 becomes about 1.235.
double arredondaMm(double v) { return std::floor(v * 1000 + 0.5) / 1000; }
// Metres to centimetres with three decimals: 0.123456 m gives 12.346.
float arredondaMilesimoCm(double metros) { return float(std::floor(metros * 100 * 1000 + 0.5) / 1000); }

// A new column entry: every field zero, then what all new columns share.
TPilarPlanta pilarNovo() {
  TPilarPlanta p;
  p.continuo = 1;
  p.marca = 88;
  return p;
}

// The circle's outline points and calculation corners from its centre and
// its unrounded radius R (the diameter kept in `bw` may be rounded).
void contornoCirculo(TPilarPlanta& p, double R) {
  const double cx = p.xcanto[1], cy = p.ycanto[1];
  // R times the cosine of 45 degrees, the x and y offset of the diagonal points.
  const double q = R / 1.4142135623730951;
  // Index 0 is a filler, since the column's arrays count from 1. The points start at the lowest
  // one and go counterclockwise in steps of 45 degrees, with y growing upward.
  const double xs[9] = {0, cx, cx + q, cx + R, cx + q, cx, cx - q, cx - R, cx - q};
  const double ys[9] = {0, cy - R, cy - q, cy, cy + q, cy + R, cy + q, cy, cy - q};
  for (int i = 1; i <= 8; ++i) {
    p.xcontorno[i] = xs[i];
    p.ycontorno[i] = ys[i];
  }
  // The calculation corners are outline points 2, 4, 6 and 8, the square inscribed in the circle.
  const double xc[5] = {0, cx + q, cx + q, cx - q, cx - q};
  const double yc[5] = {0, cy - q, cy + q, cy + q, cy - q};
  for (int i = 1; i <= 4; ++i) {
    p.xcalculo[i] = xc[i];
    p.ycalculo[i] = yc[i];
  }
}

// Must be asked before `AcrescentaPilar`. Entry 0 holds no column, so the last usable number is
// kEntradasDXFpilar - 1 and the count may grow only up to it.
bool cabeMaisUm(const PlantorState& st) {
  if (st.NumeroDePilaresDxf + 1 < kEntradasDXFpilar) return true;
  st.AvisaTabelaCheia("Pilares", kEntradasDXFpilar - 1);
  return false;
}

// Four captured vertices (x[0..3], y[0..3]) brought in by the plaster r,
// as the architectural outline shows finished faces.
void tiraRebocoContorno(double x[4], double y[4], double r) {
  // Turn the outline so that its first side is vertical, unless it is
  // already axis-aligned.
  bool girado = false, horario = false;
  double c = 1, s = 0;
  // The side V4V1 decides: if it is exactly level or upright, the outline is taken as aligned and
  // keeps its coordinates unrounded.
  if (!(y[3] == y[0] || x[3] == x[0])) {
    const double dx = std::fabs(x[1] - x[0]), dy = std::fabs(y[1] - y[0]);
    if (dx != 0 || dy != 0) {
      const double a = std::atan(dx / dy);  // dy 0: a quarter turn
      c = std::cos(a);
      s = std::sin(a);
      // A first side that falls to the right is turned clockwise, one that rises to the right
      // counterclockwise. For a side from (0, 0) to (1, 1) the angle is 45 degrees and V2 lands on
      // (0, 1.414).
      horario = (x[1] - x[0]) * (y[1] - y[0]) < 0;
      for (int i = 0; i < 4; ++i) {
        const double xi = x[i], yi = y[i];
        // Rounding matters here: the inset below compares coordinates with ==, and the tiny
        // remainders of the rotation would make an upright side fail that test.
        x[i] = arredondaMm(horario ? xi * c + yi * s : xi * c - yi * s);
        y[i] = arredondaMm(horario ? -xi * s + yi * c : xi * s + yi * c);
      }
      girado = true;
    }
  }
  // Inset, one test after the other on what the previous one left. V4 lies
  // across from V1 and V3 across from V2.
  auto moveY = [&](int a, int b, double d) { y[a] += d, y[b] += d; };
  auto moveX = [&](int a, int b, double d) { x[a] += d, x[b] += d; };
  // Opposite sides each move inward by r, so both dimensions shrink by 2r: with r = 0.015 an
  // outline of 0.23 x 0.43 m becomes 0.20 x 0.40 m.
  if (y[0] == y[1]) {
    if (y[1] > y[2]) moveY(0, 1, -r), moveY(2, 3, +r);        // V1V2 on top
    else if (y[2] > y[1]) moveY(0, 1, +r), moveY(2, 3, -r);   // V1V2 at the bottom
    if (x[1] > x[0]) moveX(0, 3, +r), moveX(1, 2, -r);        // V1 on the left
    else if (x[0] > x[1]) moveX(0, 3, -r), moveX(1, 2, +r);   // V1 on the right
  }
  if (x[0] == x[1]) {
    if (x[2] > x[1]) moveX(0, 1, +r), moveX(2, 3, -r);        // V1V2 on the left
    else if (x[1] > x[2]) moveX(0, 1, -r), moveX(2, 3, +r);   // V1V2 on the right
    if (y[0] > y[1]) moveY(0, 3, -r), moveY(1, 2, +r);        // V1 at the top
    else if (y[1] > y[0]) moveY(0, 3, +r), moveY(1, 2, -r);   // V1 at the bottom
  }
  // The inverse rotation brings the inset outline back to its place, again rounded to the
  // millimetre.
  if (girado) {
    for (int i = 0; i < 4; ++i) {
      const double xi = x[i], yi = y[i];
      x[i] = arredondaMm(horario ? xi * c - yi * s : xi * c + yi * s);
      y[i] = arredondaMm(horario ? xi * s + yi * c : -xi * s + yi * c);
    }
  }
}

// A four-vertex outline as a rectangle started at its shorter side.
void retanguloCapturado(TPilarPlanta& p, double x[4], double y[4], bool aparente) {
  // The sides are measured after this call, so `bw` and `h` are the sizes without plaster. `x` and
  // `y` are changed in place.
  if (!aparente) tiraRebocoContorno(x, y, kReboco / 100);
  const double s12 = std::hypot(x[1] - x[0], y[1] - y[0]);
  const double s23 = std::hypot(x[2] - x[1], y[2] - y[1]);
  double px[4], py[4];
  // With V1V2 = 0.40 and V2V3 = 0.20 the start is 1, the order becomes V2, V3, V4, V1, and the
  // sizes are bw 20 and h 40. A square also starts at V2.
  const int inicio = s23 > s12 ? 0 : 1;
  for (int i = 0; i < 4; ++i) {
    px[i] = x[(inicio + i) % 4];
    py[i] = y[(inicio + i) % 4];
  }
  MontaRetanguloDeCantos(p, px, py);
  p.canto = 1;
  p.bw = arredondaMilesimoCm(std::min(s12, s23));
  p.h = arredondaMilesimoCm(s23 > s12 ? s23 : s12);
  p.bwlinha = p.hlinha = 0;
}

// The column layer's number is checked against the table before it is used as an index; an invalid
// one makes every layer fail. A hidden or locked layer fails too.
bool camadaDePilares(const PlantorState& st, int32_t layer) {
  const int32_t L = st.NumeroLayerPilar;
  if (L < 1 || L >= kEntradasNomeLayers || layer != L) return false;
  return st.NomeLayers[L].mostra == 1 && st.NomeLayers[L].trava == 0;
}

}  // namespace

// The tests run from form to range: whole number, above 0, at most 999. Just the fields of the
// chosen kind are read, so text left in the others cannot cause a refusal, and the sizes not read
// stay 0. A text such as "12.5" is refused because the point is not a digit.
std::optional<DimensoesPilar> LeDimensoesPilar(const PlantorState& st, TipoPilar tipo, std::string_view Edit6,
                                               std::string_view Edit7, std::string_view Edit17) {
  DimensoesPilar d;
  if (tipo == TipoPilar::Circular) {
    const auto D = inteiroDigitado(Edit17);
    if (!D) {
      st.Avisa(kTituloInclusaoPilar, " Diâmetro do Pilar deve ser um número inteiro de cm.");
      return std::nullopt;
    }
    if (*D <= 0) {
      st.Avisa(kTituloInclusaoPilar, kCriticaDiametro);
      return std::nullopt;
    }
    if (*D > kMaiorDimensaoPilar) {
      st.Avisa(kTituloInclusaoPilar, " Diâmetro do Pilar acima de 999 cm.");
      return std::nullopt;
    }
    d.D = int32_t(*D);
    return d;
  }
  const auto bw = inteiroDigitado(Edit6), h = inteiroDigitado(Edit7);
  // Both fields are parsed before either is judged, so a wrong text in one of them is reported
  // ahead of a zero in the other.
  if (!bw || !h) {
    st.Avisa(kTituloInclusaoPilar, " Bw e H do Pilar devem ser números inteiros de cm.");
    return std::nullopt;
  }
  if (*bw <= 0 || *h <= 0) {
    st.Avisa(kTituloInclusaoPilar, kCriticaBwH);
    return std::nullopt;
  }
  if (*bw > kMaiorDimensaoPilar || *h > kMaiorDimensaoPilar) {
    st.Avisa(kTituloInclusaoPilar, " Bw ou H do Pilar acima de 999 cm.");
    return std::nullopt;
  }
  d.bw = int32_t(*bw);
  d.h = int32_t(*h);
  return d;
}

int32_t IncluiPilar(PlantorState& st, const PedidoPilar& p, PontoPlanta A, std::optional<PontoPlanta> B) {
  const bool circulo = p.tipo == TipoPilar::Circular;
  // A rectangle has four anchors, its corners; a circle has five, its centre and four extreme
  // points. A value out of range takes the nearest valid anchor, which also keeps the table
  // lookups below in bounds.
  const int32_t k = std::clamp(p.tipopilar, 0, circulo ? 4 : 3);
  // The picked point is on the plastered face: move it inward by the plaster.
  if (!p.pilarconcretoaparente) {
    const double r = kReboco / 100;
    // Signs that point from the anchor into the column. Anchor 0 is the top left corner, so the
    // point goes right and down; the others follow clockwise.
    static constexpr double kRet[4][2] = {{+1, -1}, {-1, -1}, {-1, +1}, {+1, +1}};
    static constexpr double kCirc[5][2] = {{0, 0}, {-1, 0}, {0, +1}, {+1, 0}, {0, -1}};
    const double* v = circulo ? kCirc[k] : kRet[k];
    A.x += v[0] * r;
    A.y += v[1] * r;
    // B shifts with A, so the direction from A to B stays the same.
    if (B) {
      B->x += v[0] * r;
      B->y += v[1] * r;
    }
  }
  // Besides refusing a direction that needs no turn, this keeps the divisor of the angle below
  // from being 0.
  if (B && (B->x == A.x || B->y == A.y)) {
    st.Avisa(kTituloDirecaoPilar, kCriticaOrtogonal);
    return 0;
  }
  if (circulo ? p.dim.D <= 0 : (p.dim.bw <= 0 || p.dim.h <= 0)) {
    st.Avisa(kTituloInclusaoPilar, circulo ? kCriticaDiametro : kCriticaBwH);
    return 0;
  }
  if (!cabeMaisUm(st)) return 0;

  TPilarPlanta c = pilarNovo();
  c.canto = k;
  if (circulo) {
    const double R = p.dim.D / 200.0;
    // Steps from the picked point to the centre, in radii. With D = 40, anchor 1 and a picked x of
    // 5.000 on plaster, A.x is 4.985 and the centre lies at 4.785.
    static constexpr double kCentro[5][2] = {{0, 0}, {-1, 0}, {0, +1}, {+1, 0}, {0, -1}};
    MontaCirculo(c, A.x + kCentro[k][0] * R, A.y + kCentro[k][1] * R, float(p.dim.D));
  } else {
    // A standing column has `bw` across and `h` upward; otherwise the two swap. The stored `bw`
    // and `h` remain as typed in both cases.
    const bool emPe = p.tipo == TipoPilar::EmPe;
    const double Lx = (emPe ? p.dim.bw : p.dim.h) / 100.0;
    const double Ly = (emPe ? p.dim.h : p.dim.bw) / 100.0;
    double ux = 1, uy = 0;  // along the top side; d = (uy, -ux) down the left side
    if (B) {
      // Angle between A-B and the vertical. For B up and to the right at 45 degrees, u is (0.707,
      // -0.707) and d is (-0.707, -0.707), parallel to A-B. A point B mirrored through A gives the
      // same column.
      const double a = std::atan(std::fabs(B->x - A.x) / std::fabs(B->y - A.y));
      const double s = std::sin(a), co = std::cos(a);
      ux = co;
      uy = (B->x - A.x) * (B->y - A.y) > 0 ? -s : s;
    }
    const double dx = uy, dy = -ux;
    // Corner k + 1 is A.
    double x1 = A.x, y1 = A.y;
    // Steps back from the anchor to corner 1: along the top for the right-hand corners, up the
    // side for the bottom ones. Anchor 2 at (1, 1) with Lx 0.2 and Ly 0.4 puts corner 1 at (0.8,
    // 1.4).
    if (k == 1 || k == 2) x1 -= Lx * ux, y1 -= Lx * uy;
    if (k == 2 || k == 3) x1 -= Ly * dx, y1 -= Ly * dy;
    MontaRetangulo(c, x1, y1, ux, uy, Lx, Ly);
    c.bw = float(p.dim.bw);
    c.h = float(p.dim.h);
    // The calculation corners are kept in single precision.
    for (int i = 1; i <= 4; ++i) {
      c.xcalculo[i] = double(float(c.xcalculo[i]));
      c.ycalculo[i] = double(float(c.ycalculo[i]));
    }
  }
  return st.AcrescentaPilar(c);
}

int32_t PilarParaRetirar(const PlantorState& st, double xp, double yp) {
  int32_t escolhido = 0;
  double melhor = 0;
  for (int32_t i = 1, n = contaPilares(st); i <= n; ++i) {
    const TPilarPlanta& c = st.DXFpilar[i];
    // A width of 0 is how `RetiraPilar` leaves an emptied entry, so such entries are passed over
    // here.
    if (!(c.bw > 0)) continue;
    const double d = std::hypot(c.xcanto[1] - xp, c.ycanto[1] - yp);
    if (escolhido == 0 || d < melhor) escolhido = i, melhor = d;
  }
  return escolhido;
}

int32_t PilarParaAlterar(const PlantorState& st, double xp, double yp) {
  int32_t escolhido = 0;
  double melhor = 0;
  for (int32_t i = 1, n = contaPilares(st); i <= n; ++i) {
    const TPilarPlanta& c = st.DXFpilar[i];
    const double d = std::hypot(c.xcanto[1] - xp, c.ycanto[1] - yp);
    // While nothing is chosen the first entry is taken whatever its distance; afterwards the
    // strict comparison keeps the lower number on a tie.
    if (escolhido == 0 || d < melhor) escolhido = i, melhor = d;
  }
  return escolhido;
}

int32_t VigaApoiadaNoPilar(const PlantorState& st, int32_t n) {
  if (n < 1) return 0;
  const int32_t nv = std::clamp(st.NumeroDeVigas, 0, kEntradasVigas - 1);
  for (int32_t v = 1; v <= nv; ++v) {
    const TViga& viga = st.Vigas[v];
    const int32_t nb = std::clamp(viga.numerobarras, 0, kMaxBarrasPorViga);
    for (int32_t b = 1; b <= nb; ++b) {
      const int32_t barra = viga.barras[b];
      // A bar number outside the table is skipped before it is used as an index.
      if (barra < 1 || barra >= kEntradasBarrasDaViga) continue;
      const TBarraViga& bar = st.BarrasDaViga[barra];
      if (bar.pilarinicio == n || bar.pilarfim == n) return v;
    }
  }
  return 0;
}

// A number out of range is refused without a message. The beam test comes before the first change,
// so a refusal leaves the entry whole.
bool RetiraPilar(PlantorState& st, int32_t n) {
  if (n < 1 || n > contaPilares(st)) return false;
  if (VigaApoiadaNoPilar(st, n) > 0) {
    st.Avisa(kTituloRetiradaPilar, kCriticaPilarEmViga);
    return false;
  }
  TPilarPlanta& c = st.DXFpilar[n];
  // The entry stays in place so that no other column changes its number;
  // kind, sizes and shape go, the rest is kept.
  c.secao = c.apelido = c.numerocantos = 0;
  c.reservado = 0;
  std::fill(std::begin(c.xcanto), std::end(c.xcanto), 0.0);
  std::fill(std::begin(c.ycanto), std::end(c.ycanto), 0.0);
  std::fill(std::begin(c.xcontorno), std::end(c.xcontorno), 0.0);
  std::fill(std::begin(c.ycontorno), std::end(c.ycontorno), 0.0);
  // The zero width marks the entry as absent for `PilarParaRetirar`.
  c.bw = c.bwlinha = c.h = c.hlinha = 0;
  return true;
}

// Works on the last number in the table, even if that entry was already emptied by `RetiraPilar`.
bool DesfazPilar(PlantorState& st) {
  const int32_t n = contaPilares(st);
  if (n < 1) return false;
  if (VigaApoiadaNoPilar(st, n) > 0) {
    st.Avisa(kTituloRetiradaPilar, kCriticaPilarEmViga);
    return false;
  }
  // `RetiraPilar` tests beams but not loads, so the load has to be tested here, before anything is
  // cleared.
  if (st.DXFpilar[n].carga > 0) {
    st.Avisa(kTituloRetiradaPilar, kCriticaPilarComCarga);
    return false;
  }
  // Cannot refuse at this point: the number is in range and no beam was found. It runs before the
  // count drops, since it rejects numbers above the count.
  RetiraPilar(st, n);
  st.NumeroDePilaresDxf = n - 1;
  return true;
}

std::optional<float> LeDeltaMover(const PlantorState& st, std::string_view Edit19) {
  const auto v = vz::parseUserNumber(Edit19);
  if (!v || !std::isfinite(*v)) {
    st.Avisa(kTituloAlteraPilar, " Valor a movimentar não é um número.");
    return std::nullopt;
  }
  const float d = float(*v);
  // Tested after narrowing to single precision, so a tiny positive value that rounds to 0 is
  // refused too.
  if (!(d > 0)) {
    st.Avisa(kTituloAlteraPilar, kCriticaDeltaMover);
    return std::nullopt;
  }
  if (!(d <= 100000.0f)) {  // a kilometre: a typing slip
    st.Avisa(kTituloAlteraPilar, " Valor a movimentar acima de 100000 cm.");
    return std::nullopt;
  }
  return d;
}

// A number out of range or a step not above 0 returns false silently; a beam on the column brings
// a message.
bool MovePilar(PlantorState& st, int32_t n, SetaPilar seta, float DeltaMover) {
  if (n < 1 || n > contaPilares(st) || !(DeltaMover > 0)) return false;
  if (const int32_t v = VigaApoiadaNoPilar(st, n); v > 0) {
    char buf[200];
    std::snprintf(buf, sizeof buf, " A viga %d apoia-se no pilar %d: retire a viga antes de mover o pilar.", int(v),
                  int(n));
    st.Avisa(kTituloAlteraPilar, buf);
    return false;
  }
  // Centimetres to metres, divided in single precision and then widened.
  const double d = double(DeltaMover / 100.0f);
  TPilarPlanta& c = st.DXFpilar[n];
  const bool emY = seta == SetaPilar::Cima || seta == SetaPilar::Baixo;
  // Up and right add to the coordinate, down and left subtract.
  const double passo = seta == SetaPilar::Cima || seta == SetaPilar::Direita ? d : -d;
  double* canto = emY ? c.ycanto : c.xcanto;
  double* contorno = emY ? c.ycontorno : c.xcontorno;
  double* calculo = emY ? c.ycalculo : c.xcalculo;
  // Whole arrays are shifted, whatever number of points the shape uses, so the three sets of
  // points stay aligned with one another.
  for (int i = 1; i <= 12; ++i) canto[i] += passo;
  for (int i = 1; i <= 28; ++i) contorno[i] += passo;
  for (int i = 1; i <= 4; ++i) calculo[i] += passo;
  return true;
}

ResultadoCaptura CapturaPilares(PlantorState& st, bool aparente) {
  ResultadoCaptura r;
  // The count decides, not the presence of columns: entries emptied by `RetiraPilar` still count
  // and block the capture.
  if (st.NumeroDePilaresDxf > 0) {
    st.Avisa(kTituloCapturaPilar, kCriticaCapturaComPilares);
    r.recusada = true;
    return r;
  }
  // A negative count passes the test above and is brought to 0, so numbering starts at the
  // beginning of the table.
  st.NumeroDePilaresDxf = 0;
  const double rb = kReboco / 100;

  const int32_t np = std::clamp(st.NumeroDePolilinesDXF, 0, kEntradasDXFpoliline - 1);
  for (int32_t i = 1; i <= np; ++i) {
    const TPolilineDxf& pl = st.DXFpoliline[i];
    if (!camadaDePilares(st, pl.layer)) continue;
    const int32_t m = std::max(pl.numerolados, 0);
    // A column holds 12 corners; the vertices must lie in the pool.
    if (m > 12 || pl.primeirolado < 0 || pl.primeirolado + m > kEntradasDXFladospoliline) {
      ++r.ignorados;
      continue;
    }
    // Asked just for an outline that would become a column, so the message appears when one really
    // finds no room. Returning here leaves the circles uncaptured as well.
    if (!cabeMaisUm(st)) {
      r.tabelaCheia = true;
      return r;
    }
    TPilarPlanta c = pilarNovo();
    c.numerocantos = m;
    for (int32_t j = 0; j < m; ++j) {
      // Vertices are stored from 0 in the pool, corners from 1 in the column.
      c.xcanto[j + 1] = st.DXFladospoliline[pl.primeirolado + j].x;
      c.ycanto[j + 1] = st.DXFladospoliline[pl.primeirolado + j].y;
    }
    if (m == 4) {
      double x[4], y[4];
      for (int j = 0; j < 4; ++j) x[j] = c.xcanto[j + 1], y[j] = c.ycanto[j + 1];
      retanguloCapturado(c, x, y, aparente);
    } else if (m == 6 || m == 8 || m == 12) {
      c.secao = m == 6 ? kSecaoContorno6 : m == 8 ? kSecaoContorno8 : kSecaoContorno12;
    }
    const int32_t n = st.AcrescentaPilar(c);
    // `apelido` repeats the column's own number, which is known only once the entry has been
    // appended.
    st.DXFpilar[n].apelido = n;
    ++r.capturados;
  }

  const int32_t nc = std::clamp(st.NumeroDeCirculosDXF, 0, kEntradasDXFcirculo - 1);
  for (int32_t i = 1; i <= nc; ++i) {
    const TCirculoDxf& ci = st.DXFcirculo[i];
    if (!camadaDePilares(st, ci.layer)) continue;
    if (!cabeMaisUm(st)) {
      r.tabelaCheia = true;
      return r;
    }
    // A drawn radius of 0.215 m with plaster gives R = 0.20 and a `bw` of 40 cm.
    const double R = aparente ? ci.raio : ci.raio - rb;
    TPilarPlanta c = pilarNovo();
    c.secao = kSecaoCirculo;
    c.xcanto[1] = ci.xc;
    c.ycanto[1] = ci.yc;
    c.bw = arredondaMilesimoCm(2 * R);
    // Needs the centre already in corner 1, and takes R itself because `bw` is rounded.
    contornoCirculo(c, R);
    const int32_t n = st.AcrescentaPilar(c);
    st.DXFpilar[n].apelido = n;
    ++r.capturados;
  }
  return r;
}

}  // namespace vz::plantor
