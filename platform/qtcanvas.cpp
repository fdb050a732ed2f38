#include "platform/qtcanvas.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPolygonF>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <mutex>
#include <thread>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shared/checked.h"
#include "shared/encoding.h"

namespace vz {

QString fromCp1252(const std::string& s) { return QString::fromStdString(cp1252ToUtf8(s)); }
std::string toCp1252(const QString& s) { return utf8ToCp1252(s.toStdString()); }

namespace {
// floor() of a value well inside the int range, without a library call.
inline int floorInt(double v) {
  const int i = int(v);
  return double(i) > v ? i - 1 : i;
}

Qt::PenStyle penStyle(Dash d) {
  switch (d) {
    case Dash::Solid: return Qt::SolidLine;
    case Dash::Dash: return Qt::DashLine;
    case Dash::Dot: return Qt::DotLine;
    case Dash::DashDot: return Qt::DashDotLine;
    case Dash::DashDotDot: return Qt::DashDotDotLine;
  }
  return Qt::SolidLine;
}
QTransform toTransform(const Matrix& m) { return QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy); }
// A rectangle may come with its corners in any order (the plan's y runs up).
QRectF toRect(RectF r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized(); }

// The pixels the painter sets for the outline of an ellipse of whole-pixel
// size w x h drawn by an opaque pen `espessura` wide without antialiasing,
// as offsets from the box's top-left corner (a whole pixel): the same
// outline at another whole pixel sets the same pixels moved, so a floor's
// slab marks and round columns are painted once and copied after. Kept for
// the process, each size once; empty and unusable when the painter left a
// pixel partly covered.
struct Contorno {
  bool usable = false;
  std::vector<std::pair<int16_t, int16_t>> pixels;
};
constexpr int kMaxLadoContorno = 256;  // larger outlines go to the painter every time
struct TextCache;
TextCache& textCache();
void anotaTraco(QtCanvas::TextosDesenhados& r, const CanvasState& st, float o, double a, double b, double c, double d,
                bool elipse);
const Contorno& contornoElipse(TextCache& cache, int w, int h, float espessura);
}  // namespace

QPainter& QtCanvas::painter() {
  if (!p_) {
    p_ = std::make_unique<QPainter>(&img_);
    p_->setRenderHint(QPainter::Antialiasing, false);
    mode_ = Mode::None;
    appliedOpacity_ = -1;
    appliedMatrixValid_ = false;
    // The painter has made the bitmap's pixels its own; they stay put while it is active.
    const auto f = img_.format();
    const bool rgb32 = f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_ARGB32 ||
                       f == QImage::Format_RGB32;
    bits_ = rgb32 ? img_.bits() : nullptr;
    qtBlend_ = f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_RGB32;
    bpl_ = img_.bytesPerLine();
    w_ = img_.width();
    h_ = img_.height();
    ya_ = std::clamp(faixaY0_, 0, h_);
    yb_ = std::clamp(faixaY1_, ya_, h_);
    parcial_ = ya_ > 0 || yb_ < h_;
    // The painter sets only the band's rows; the device stays the whole
    // bitmap, so that what it draws is placed and clipped as on the whole.
    if (parcial_) p_->setClipRect(QRect(0, ya_, w_, yb_ - ya_));
  }
  return *p_;
}

void QtCanvas::beginScene() { painter(); }
void QtCanvas::endScene() {
  p_.reset();
  bits_ = nullptr;
}

void QtCanvas::applyTransformAndOpacity(QPainter& p, float opacity) {
  if (opacity != appliedOpacity_) {
    p.setOpacity(opacity);
    appliedOpacity_ = opacity;
  }
  if (!appliedMatrixValid_ || !(applied_.matrix == st_.matrix)) {
    p.setTransform(toTransform(st_.matrix));
    applied_.matrix = st_.matrix;
    appliedMatrixValid_ = true;
  }
}

QPainter& QtCanvas::pen(float opacity) {
  QPainter& p = painter();
  if (mode_ != Mode::Pen || applied_.strokeColor != st_.strokeColor || applied_.strokeThickness != st_.strokeThickness ||
      applied_.dash != st_.dash || applied_.cap != st_.cap) {
    QPen qp(toQColor(st_.strokeColor));
    qp.setWidthF(st_.strokeThickness);
    qp.setStyle(penStyle(st_.dash));
    qp.setCapStyle(st_.cap == Cap::Round ? Qt::RoundCap : Qt::FlatCap);
    p.setPen(qp);
    p.setBrush(Qt::NoBrush);
    applied_.strokeColor = st_.strokeColor;
    applied_.strokeThickness = st_.strokeThickness;
    applied_.dash = st_.dash;
    applied_.cap = st_.cap;
    mode_ = Mode::Pen;
  }
  applyTransformAndOpacity(p, opacity);
  return p;
}

QPainter& QtCanvas::brush(float opacity) {
  QPainter& p = painter();
  if (mode_ != Mode::Brush || applied_.fillColor != st_.fillColor) {
    p.setPen(Qt::NoPen);
    p.setBrush(toQColor(st_.fillColor));
    applied_.fillColor = st_.fillColor;
    mode_ = Mode::Brush;
  }
  applyTransformAndOpacity(p, opacity);
  return p;
}

// A thin, opaque stroke without a transform is plotted straight into the
// bitmap, as the painter would draw it without antialiasing. Outlines must be
// solid; lines may be dashed.

namespace {
// The painter's dash patterns for a one-pixel pen, as bits (1 = drawn) over a period.
struct DashBits {
  uint32_t mask;
  int period;
};
DashBits dashBits(Dash d) {
  switch (d) {
    case Dash::Solid: return {1u, 1};
    case Dash::Dash: return {0b001111u, 6};                // 4 on, 2 off
    case Dash::Dot: return {0b001u, 3};                    // 1 on, 2 off
    case Dash::DashDot: return {0b00101111u, 9};           // 4, 2, 1, 2
    case Dash::DashDotDot: return {0b001001001111u, 12};   // 4, 2, 1, 2, 1, 2
  }
  return {1u, 1};
}

// The part of a line stepped from a pixel in row `ay` whose pixels lie in
// rows [ya, yb): steps [i0, i1), with the error and the number of steps
// across at step i0, as the stepping from the start would have them. The
// line takes `maior` steps along its major axis (x when `xMaior`), and one
// across (its row, when x is major, by `sy`) each time the error, starting
// at maior / 2 and lowered by `menor` a step, goes below zero, when it is
// raised by `maior`; so after i steps k = ceil((i menor - maior/2) / maior)
// steps across are taken (none while that is not positive), and the first
// step with k steps across is floor(((k - 1) maior + maior/2) / menor) + 1.
struct Trecho {
  int i0, i1, err, k;
};
Trecho trechoNaFaixa(int n, int maior, int menor, bool xMaior, int ay, int sy, int ya, int yb) {
  const int64_t meio = maior / 2;
  auto primeiroCom = [&](int64_t k) -> int64_t {
    if (k <= 0) return 0;
    if (menor == 0) return n;
    return ((k - 1) * maior + meio) / menor + 1;
  };
  // The rows wanted, as steps along the row's own axis from row ay.
  const int64_t lo = sy > 0 ? int64_t(ya) - ay : int64_t(ay) - yb + 1;
  const int64_t hi = sy > 0 ? int64_t(yb) - ay : int64_t(ay) - ya + 1;
  int64_t i0 = xMaior ? primeiroCom(lo) : lo, i1 = xMaior ? primeiroCom(hi) : hi;
  i0 = std::clamp<int64_t>(i0, 0, n);
  i1 = std::clamp<int64_t>(i1, i0, n);
  const int64_t num = i0 * menor - meio;
  const int64_t k = num <= 0 ? 0 : (num + maior - 1) / maior;
  return {int(i0), int(i1), int(meio - i0 * menor + k * maior), int(k)};
}
}  // namespace

void QtCanvas::directLine(double x1, double y1, double x2, double y2, uint32_t c) {
  // A line with an end at infinity or NaN has no pixels to plot.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  // Clip to the bitmap (one pixel around it) so that a line far off screen costs nothing.
  const double xmin = -1, ymin = -1, xmax = w_ + 1, ymax = h_ + 1;
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double pp[4] = {-dx, dx, -dy, dy};
  const double qq[4] = {x1 - xmin, xmax - x1, y1 - ymin, ymax - y1};
  for (int i = 0; i < 4; ++i) {
    if (pp[i] == 0) {
      if (qq[i] < 0) return;
      continue;
    }
    const double r = qq[i] / pp[i];
    if (pp[i] < 0) {
      if (r > t1) return;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return;
      t1 = std::min(t1, r);
    }
  }
  const bool endInside = t1 >= 1;
  const int ax = int(std::floor(x1 + t0 * dx)), ay = int(std::floor(y1 + t0 * dy));
  const int bx = int(std::floor(x1 + t1 * dx)), by = int(std::floor(y1 + t1 * dy));
  const int adx = std::abs(bx - ax), ady = std::abs(by - ay);
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  // With flat caps the last pixel of the line is not drawn.
  const int n = std::max(adx, ady) + (endInside ? 0 : 1);
  const DashBits dash = dashBits(st_.dash);
  // The pattern runs from the line's own start, also when that lies off the bitmap.
  const double skipped = std::max(std::fabs(std::floor(x1) - ax), std::fabs(std::floor(y1) - ay));
  int pos = int(std::fmod(skipped, double(dash.period)));
  // Only the steps whose pixels lie in this canvas's rows, taken up where
  // the stepping from the start would be.
  const bool xMaior = adx >= ady;
  const int maior = std::max(adx, ady), menor = std::min(adx, ady);
  Trecho tr{0, n, maior / 2, 0};
  if (std::max(ay, by) < ya_ || std::min(ay, by) >= yb_) return;
  if (std::min(ay, by) < ya_ || std::max(ay, by) >= yb_) {
    tr = trechoNaFaixa(n, maior, menor, xMaior, ay, sy, ya_, yb_);
    pos = int((int64_t(pos) + tr.i0) % dash.period);
  }
  int x = ax + sx * (xMaior ? tr.i0 : tr.k), y = ay + sy * (xMaior ? tr.k : tr.i0);
  // A solid line whose every pixel lies on the bitmap steps through memory directly.
  if (dash.period == 1 && n > 0 && std::min(ax, bx) >= 0 && std::max(ax, bx) < w_ && std::min(ay, by) >= 0 &&
      std::max(ay, by) < h_) {
    const qsizetype stride = bpl_ / 4;
    uint32_t* q = reinterpret_cast<uint32_t*>(bits_ + qsizetype(y) * bpl_) + x;
    const qsizetype passoMaior = xMaior ? sx : sy * stride, passoMenor = xMaior ? sy * stride : sx;
    int err = tr.err;
    for (int i = tr.i0; i < tr.i1; ++i) {
      *q = c;
      q += passoMaior;
      err -= menor;
      if (err < 0) {
        q += passoMenor;
        err += maior;
      }
    }
    return;
  }
  if (xMaior) {
    int err = tr.err;
    for (int i = tr.i0; i < tr.i1; ++i) {
      if ((dash.mask >> pos) & 1u) plot(x, y, c);
      if (++pos == dash.period) pos = 0;
      x += sx;
      err -= ady;
      if (err < 0) {
        y += sy;
        err += adx;
      }
    }
  } else {
    int err = tr.err;
    for (int i = tr.i0; i < tr.i1; ++i) {
      if ((dash.mask >> pos) & 1u) plot(x, y, c);
      if (++pos == dash.period) pos = 0;
      y += sy;
      err -= adx;
      if (err < 0) {
        x += sx;
        err += ady;
      }
    }
  }
}

bool QtCanvas::directEllipse(double cx, double cy, double rx, double ry, double start, double sweep, uint32_t c) {
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  const double r = std::max(rx, ry);
  if (!(r <= 4096) || !(std::fabs(cx) < 1e8) || !(std::fabs(cy) < 1e8) || !std::isfinite(start) ||
      !std::isfinite(sweep))
    return false;
  if (std::fabs(sweep) > 360) sweep = sweep > 0 ? 360 : -360;
  // A finite start angle may still be too large to turn into radians.
  start = std::fmod(start, 360.0);
  // Steps of at most a pixel along the outline; the angle turns by a fixed rotation.
  const double rad = sweep * M_PI / 180.0;
  const int n = std::max(4, int(std::ceil(std::fabs(rad) * r)));
  const double da = rad / n;
  const double cd = std::cos(da), sd = std::sin(da);
  double co = std::cos(start * M_PI / 180.0), si = std::sin(start * M_PI / 180.0);
  // Rows wholly above or below this canvas's, with two pixels to spare for
  // the rounding of the turning angle: nothing of it to set here.
  const double yTopo = std::floor(cy - ry + 0.5), yBase = std::floor(cy + ry + 0.5);
  if (parcial_ && (yBase + 2 < ya_ || yTopo - 2 >= yb_)) return true;
  int lx = INT32_MIN, ly = INT32_MIN;
  // The one stepping of the outline, for either way of setting a pixel: both
  // paths step alike, so they set the same pixels.
  auto percorre = [&](auto poe) {
    for (int i = 0; i <= n; ++i) {
      const int x = floorInt(cx + rx * co + 0.5), y = floorInt(cy + ry * si + 0.5);
      if (x != lx || y != ly) poe(x, y);
      lx = x;
      ly = y;
      const double nc = co * cd - si * sd;
      si = si * cd + co * sd;
      co = nc;
    }
  };
  // Wholly on the bitmap, with a pixel to spare for the rounding of the
  // turning angle: each pixel written without a check.
  if (leves_ && std::floor(cx - rx + 0.5) >= 1 && std::floor(cx + rx + 0.5) < w_ - 1 && yTopo >= ya_ + 1 &&
      yBase < yb_ - 1) {
    auto* base = reinterpret_cast<uint32_t*>(bits_);
    const qsizetype stride = bpl_ / 4;
    percorre([&](int x, int y) { base[qsizetype(y) * stride + x] = c; });
    return true;
  }
  percorre([&](int x, int y) { plot(x, y, c); });
  return true;
}

void QtCanvas::clear(Argb color) {
  QPainter& p = painter();
  p.resetTransform();
  p.setOpacity(1.0);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(img_.rect(), toQColor(color));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  appliedOpacity_ = 1.0f;
  appliedMatrixValid_ = false;
}

// Both ends within the box `directLine` clips to (one pixel around the
// bitmap), so that nothing is clipped, and every pixel the line sets on the
// bitmap: the pixels `directLine` would set, stepped through memory at once.
bool QtCanvas::lightLine(double x1, double y1, double x2, double y2, uint32_t c) {
  // Written so that a coordinate that is not a number fails the test.
  if (!(x1 >= -1 && x1 <= w_ + 1 && y1 >= -1 && y1 <= h_ + 1 && x2 >= -1 && x2 <= w_ + 1 && y2 >= -1 &&
        y2 <= h_ + 1))
    return false;
  // The ends as the clipping computes them: the far one is the start plus the whole difference.
  const int ax = floorInt(x1), ay = floorInt(y1), bx = floorInt(x1 + (x2 - x1)), by = floorInt(y1 + (y2 - y1));
  const int adx = std::abs(bx - ax), ady = std::abs(by - ay);
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  const bool xMaior = adx >= ady;
  const int maior = xMaior ? adx : ady, menor = xMaior ? ady : adx;
  // With flat caps the last pixel of the line is not drawn: along the major
  // axis the pixels run from the start to one short of the end; across it
  // they stay between the two ends.
  if (maior == 0) return true;
  auto dentro = [](int a, int b, int lim) { return std::min(a, b) >= 0 && std::max(a, b) < lim; };
  if (xMaior ? !(dentro(ax, bx - sx, w_) && dentro(ay, by, h_)) : !(dentro(ay, by - sy, h_) && dentro(ax, bx, w_)))
    return false;
  // Only the steps whose pixels lie in this canvas's rows, taken up where
  // the stepping from the start would be.
  const int yMin = std::min(ay, by), yMax = std::max(ay, by);
  if (yMax < ya_ || yMin >= yb_) return true;
  Trecho tr{0, maior, maior / 2, 0};
  if (yMin < ya_ || yMax >= yb_) tr = trechoNaFaixa(maior, maior, menor, xMaior, ay, sy, ya_, yb_);
  const int x = ax + sx * (xMaior ? tr.i0 : tr.k), y = ay + sy * (xMaior ? tr.k : tr.i0);
  const qsizetype stride = bpl_ / 4;
  uint32_t* q = reinterpret_cast<uint32_t*>(bits_ + qsizetype(y) * bpl_) + x;
  const qsizetype passoX = sx, passoY = sy * stride;
  const qsizetype passoMaior = xMaior ? passoX : passoY, passoMenor = xMaior ? passoY : passoX;
  int err = tr.err;
  const int passos = tr.i1 - tr.i0;
  const DashBits dash = dashBits(st_.dash);
  if (dash.period > 1) {
    // The pattern from the line's start, which is on the bitmap.
    int pos = tr.i0 % dash.period;
    for (int i = 0; i < passos; ++i) {
      if ((dash.mask >> pos) & 1u) *q = c;
      if (++pos == dash.period) pos = 0;
      err -= menor;
      const int abaixo = err >> 31;
      q += passoMaior + (passoMenor & qsizetype(abaixo));
      err += maior & abaixo;
    }
    return true;
  }
  if (menor == 0 && xMaior) {
    if (sx > 0) std::fill(q, q + passos, c);
    else std::fill(q - passos + 1, q + 1, c);
    return true;
  }
  for (int i = 0; i < passos; ++i) {
    *q = c;
    err -= menor;
    // Without a branch: the step across is taken when the error goes below zero.
    const int abaixo = err >> 31;
    q += passoMaior + (passoMenor & qsizetype(abaixo));
    err += maior & abaixo;
  }
  return true;
}

void QtCanvas::drawLine(PointF a, PointF b, float o) {
  if (leves_ && direct(o, true) && lightLine(a.x, a.y, b.x, b.y, st_.strokeColor)) return;
  if (painter(), direct(o, true)) return directLine(a.x, a.y, b.x, b.y, st_.strokeColor);
  if (parcial_) {
    const bool identidade = st_.matrix.isIdentity();
    if (identidade) {
      // Wholly above or below this canvas's rows, however wide the pen and its caps.
      const double m = double(st_.strokeThickness) + 2;
      if ((a.y + m < ya_ && b.y + m < ya_) || (a.y - m >= yb_ && b.y - m >= yb_)) return;
    }
    // The painter cuts a wide line at its clip before stepping it, and the
    // pixels of the cut line differ from those of the whole: a line that
    // leaves this canvas's rows is painted whole on the mask instead.
    if (!(identidade && a.x >= 0 && a.x < w_ && b.x >= 0 && b.x < w_ && a.y >= ya_ && a.y < yb_ && b.y >= ya_ &&
          b.y < yb_))
      return linhaPelaMascara(a, b, o);
  }
  if (registro_) anotaTraco(*registro_, st_, o, a.x, a.y, b.x, b.y, false);
  pen(o).drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
}
void QtCanvas::drawRect(RectF r, float o) { pen(o).drawRect(toRect(r)); }
void QtCanvas::fillRect(RectF r, float o) { brush(o).drawRect(toRect(r)); }

void QtCanvas::drawEllipse(RectF r, float o) {
  // The dot of a snap point wholly on the bitmap, corners in order: its four
  // pixels written at once.
  if (leves_ && r.right - r.left == 2 && r.bottom - r.top == 2 && direct(o)) {
    const double l = r.left, t = r.top;
    if (l >= 0 && t >= ya_ && l < w_ - 2 && t < yb_ - 2 && l == double(int(l)) && t == double(int(t))) {
      const int x = int(l) + 1, y = int(t) + 1;
      const uint32_t c = st_.strokeColor;
      uint32_t* q = reinterpret_cast<uint32_t*>(bits_ + qsizetype(y) * bpl_) + x;
      const qsizetype stride = bpl_ / 4;
      q[-stride] = c;
      q[-1] = c;
      q[1] = c;
      q[stride] = c;
      return;
    }
  }
  drawEllipseGeneral(r, o);
}

void QtCanvas::drawDot(double x, double y, float o) {
  // At a whole pixel with its four pixels on the bitmap: the light path of
  // drawEllipse for its box, without building the box and testing its size.
  if (leves_ && x >= 1 && y >= ya_ + 1 && x < w_ - 1 && y < yb_ - 1 && x == double(int(x)) && y == double(int(y)) &&
      direct(o)) {
    const uint32_t c = st_.strokeColor;
    uint32_t* q = reinterpret_cast<uint32_t*>(bits_ + qsizetype(int(y)) * bpl_) + int(x);
    const qsizetype stride = bpl_ / 4;
    q[-stride] = c;
    q[-1] = c;
    q[1] = c;
    q[stride] = c;
    return;
  }
  // Wholly above or below this canvas's rows, whichever path would draw it.
  if (parcial_ && st_.matrix.isIdentity()) {
    const double m = 2 + double(st_.strokeThickness);
    if (y + m < ya_ || y - m >= yb_) return;
  }
  drawEllipse({x - 1, y - 1, x + 1, y + 1}, o);
}

void QtCanvas::drawEllipseGeneral(RectF r, float o) {
  if (painter(), direct(o)) {
    const double w = std::fabs(r.right - r.left), h = std::fabs(r.bottom - r.top);
    const double l = std::min(r.left, r.right), t = std::min(r.top, r.bottom);
    if (w == 2 && h == 2 && std::fabs(l) < 1e9 && std::fabs(t) < 1e9 && l == double(int(l)) && t == double(int(t))) {
      // The dot of a snap point: the four pixels around the centre.
      const int x = int(l) + 1, y = int(t) + 1;
      const uint32_t c = st_.strokeColor;
      plot(x, y - 1, c);
      plot(x - 1, y, c);
      plot(x + 1, y, c);
      plot(x, y + 1, c);
      return;
    }
    if (directEllipse(l + w / 2, t + h / 2, w / 2, h / 2, 0, 360, st_.strokeColor)) return;
  } else if (bits_ && o >= 1.0f && st_.dash == Dash::Solid && (st_.strokeColor >> 24) == 0xFFu &&
             st_.matrix.isIdentity() && st_.strokeThickness > 1.0f && st_.strokeThickness <= 16.0f) {
    // A thick outline at whole pixels, wholly on the bitmap: the pixels the
    // painter set for its size, copied.
    const double w = std::fabs(r.right - r.left), h = std::fabs(r.bottom - r.top);
    const double l = std::min(r.left, r.right), t = std::min(r.top, r.bottom);
    const double m = std::ceil(double(st_.strokeThickness)) + 2;
    if (l - m >= 0 && t - m >= 0 && l + w + m < w_ && t + h + m < h_ && w <= kMaxLadoContorno &&
        h <= kMaxLadoContorno && l == std::floor(l) && t == std::floor(t) && w == std::floor(w) &&
        h == std::floor(h)) {
      if (registro_) anotaTraco(*registro_, st_, o, r.left, r.top, r.right, r.bottom, true);
      if (t + h + m < ya_ || t - m >= yb_) return;  // wholly above or below this canvas's rows
      const Contorno& c = contornoElipse(textCache(), int(w), int(h), st_.strokeThickness);
      if (c.usable) {
        const uint32_t cor = st_.strokeColor;
        const int x0 = int(l), y0 = int(t);
        for (const auto& [dx, dy] : c.pixels) plot(x0 + dx, y0 + dy, cor);
        return;
      }
    }
  }
  pen(o).drawEllipse(toRect(r));
}
void QtCanvas::fillEllipse(RectF r, float o) { brush(o).drawEllipse(toRect(r)); }

void QtCanvas::drawArc(PointF c, PointF r, double start, double sweep, float o) {
  if (painter(), direct(o)) {
    if (directEllipse(c.x, c.y, r.x, r.y, start, sweep, st_.strokeColor)) return;
  }
  // Qt counts angles anticlockwise in 1/16 degree.
  // An arc whose angles are not numbers has nothing to draw.
  if (!std::isfinite(start) || !std::isfinite(sweep)) return;
  QRectF box(c.x - r.x, c.y - r.y, 2 * r.x, 2 * r.y);
  pen(o).drawArc(box, truncaSatura(-start * 16), truncaSatura(-sweep * 16));
}

void QtCanvas::drawPolygon(const std::vector<PointF>& pts, float o) {
  QPolygonF poly;
  for (auto& q : pts) poly << QPointF(q.x, q.y);
  pen(o).drawPolygon(poly);
}

void QtCanvas::fillPolygon(const std::vector<PointF>& pts, float o) {
  QPolygonF poly;
  for (auto& q : pts) poly << QPointF(q.x, q.y);
  brush(o).drawPolygon(poly);
}

namespace {

// Colour `c` (opaque) over pixel `d` with coverage `a`, rounded as the
// painter blends a glyph's coverage: exact at the ends, `d` itself for no
// coverage and `c` itself for full coverage (a byte times 255/255 is the
// byte).
[[gnu::always_inline]] inline uint32_t mistura(uint32_t c, uint32_t a, uint32_t d) {
  auto byteMul = [](uint32_t x, uint32_t k) {
    uint32_t t = (x & 0x00FF00FFu) * k;
    t = ((t + ((t >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
    uint32_t u = ((x >> 8) & 0x00FF00FFu) * k;
    u = (u + ((u >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
    return u | t;
  };
  const uint32_t s = byteMul(c, a);
  return s + byteMul(d, 255 - (s >> 24));
}
// `mistura` over a row of n pixels, each with its coverage. With SSE2, four
// pixels at a time, their channels as 16-bit lanes: each lane computes the
// same products and sums as `mistura` (none exceeds 16 bits, and no
// channel's sum exceeds a byte, so nothing crosses into a neighbour either
// way), so the pixels are the same.
inline void misturaLinha(uint32_t* d, const uint8_t* a, int n, uint32_t c) {
  int k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), meio = _mm_set1_epi16(0x80), b255 = _mm_set1_epi16(255);
  const __m128i c1 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(c)), zero);
  const __m128i c16 = _mm_unpacklo_epi64(c1, c1);  // the colour's channels, for two pixels
  // Each 16-bit lane x times the lane k, rounded back to a byte as `mistura` does.
  auto mul = [&](__m128i x, __m128i kk) {
    const __m128i t = _mm_mullo_epi16(x, kk);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), meio), 8);
  };
  auto dois = [&](__m128i dd, __m128i aa) {  // two pixels (as lanes) under coverages aa (per lane)
    const __m128i s = mul(c16, aa);
    const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_add_epi16(s, mul(dd, _mm_sub_epi16(b255, sa)));
  };
  for (; k + 4 <= n; k += 4) {
    uint32_t cob;
    std::memcpy(&cob, a + k, 4);
    const __m128i a8 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(cob)), zero);  // a0..a3 as lanes
    const __m128i a2 = _mm_unpacklo_epi16(a8, a8);                              // a0 a0 a1 a1 a2 a2 a3 a3
    const __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
    const __m128i lo = dois(_mm_unpacklo_epi8(d4, zero), _mm_unpacklo_epi32(a2, a2));
    const __m128i hi = dois(_mm_unpackhi_epi8(d4, zero), _mm_unpackhi_epi32(a2, a2));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; k < n; ++k) d[k] = mistura(c, a[k], d[k]);
}

}  // namespace

// Transparent but where a line is painted on it for a moment; its painter
// has no clip. Only the pages a line reaches are ever touched.
struct QtCanvas::Mascara {
  std::unique_ptr<uint32_t, decltype(&std::free)> pixels{nullptr, &std::free};
  QImage img;
  std::unique_ptr<QPainter> painter;
};

namespace {
// Band 0's mask made by a kept thread, for the thread that draws band 0 to
// take (under the team's lock); null when there is none of that size.
std::unique_ptr<uint32_t, decltype(&std::free)> tomaMascaraPreparada(int w, int h);

// A text laid out whole (rotated, or shaped otherwise than glyph by glyph).
struct LaidOutText {
  QStaticText text;
};
// A font's glyphs for the 8-bit characters, and where Qt's own layout puts
// each glyph after its neighbour, so that a new unrotated text is placed
// without laying it out: every glyph where the layout would put it, painted
// by the same glyph painting. Distances are in 1/64 pixel, as Qt keeps them.
// A character or pair the font shapes otherwise (a ligature, a glyph from
// another font, a shift off the baseline) is marked and its texts are laid
// out as before.
struct GlyphFont {
  static constexpr int32_t kUnknown = INT32_MIN, kComplex = INT32_MIN + 1;
  bool baselineKnown = false;
  QRawFont raw;                          // the font's own glyphs, fallbacks excluded
  int32_t baseline = 0;                  // from the top of the line
  std::array<int32_t, 256> first{};      // x of a text's first glyph, per character
  std::array<uint32_t, 256> glyph{};     // glyph of each character
  std::array<int32_t, 256> state{};      // kUnknown, kComplex, or 0 (usable)
  std::array<std::unique_ptr<std::array<int32_t, 256>>, 256> pairs;  // [left][right]
  // Each character's glyph as painted alone at each 1/64 pixel step right of
  // a whole pixel (the painter picks its glyph image by that fraction): the
  // coverage (0 where nothing is inked) of each pixel of the box of its inked
  // pixels, row by row, the box given about the point (floor x, rounded y) of
  // the glyph's origin.
  struct Step {
    bool known = false, usable = false;
    int16_t x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<uint8_t> coverage;
  };
  std::array<std::unique_ptr<std::array<Step, 64>>, 256> steps;
  QGlyphRun run;                         // reused: its data point into the buffers below
  std::vector<quint32> glyphs;
  std::vector<QPointF> positions;
  std::vector<const Step*> inks;
  std::vector<int64_t> xs;    // each glyph's x in 1/64 pixel
  std::size_t inkPixels = 0;  // pixels kept in `steps`
  QString scratch;
  GlyphFont() {
    state.fill(kUnknown);
  }
};
struct FontEntry {
  std::string family;
  QFont font;
  std::unique_ptr<GlyphFont> glyphs;
};
// Laid-out texts by font size, weight, family and text, and the fonts with
// their glyphs. One for each thread that paints (Qt keeps fonts for each
// thread), never destroyed: it must not outlive the application's fonts at
// exit.
struct TextCache {
  std::unordered_map<std::string, LaidOutText> texts;
  // Bitmap and painter on which new glyphs are inked, kept active between
  // glyphs: a painter begun afresh for each glyph costs more than the glyph.
  QImage scratch;
  std::unique_ptr<QPainter> scratchPainter;
  std::unordered_map<int, FontEntry> fonts;
  std::string key;  // scratch for the lookup
  std::size_t glyphTexts = 0;  // texts placed glyph by glyph, without a layout
  std::size_t glyphInkPixels = 0;  // pixels kept by all fonts' glyphs
  std::unordered_map<uint64_t, Contorno> contornos;  // ellipse outlines by size and pen
  QtCanvas::Mascara mascara;
  std::size_t mascarasFeitas = 0;  // masks allocated for this thread's own
};
TextCache& textCache() {
  thread_local TextCache* cache = nullptr;
  if (!cache) {
    cache = new TextCache;
    // Every thread's cache stays reachable after its thread.
    static std::mutex guarda;
    static auto* todos = new std::vector<TextCache*>;
    const std::lock_guard<std::mutex> trava(guarda);
    todos->push_back(cache);
  }
  return *cache;
}

// What the process-wide text cache may hold: laid-out texts and fonts. Past a
// bound the cache starts over.
constexpr std::size_t kMaxTextosGuardados = 50000;
constexpr std::size_t kMaxFontesGuardadas = 512;
// Glyphs' pixels kept for all fonts (each glyph at up to 64 fractions);
// past the bound new glyphs are painted by the painter, one by one.
constexpr std::size_t kMaxPixelsGlifos = std::size_t(4) << 20;  // 4 MB
// Largest font whose glyphs are kept as inked pixels.
constexpr int kMaxFonteGlifosPx = 64;
// Largest font, in pixels, a canvas is asked for: a glyph 16384 pixels high
// is far beyond any screen, and the bound keeps the size a valid int.
constexpr int kMaxFontePx = 16384;

// The kept scratch bitmap's top-left w x h corner, cleared to transparent,
// with its painter (black pen, no antialiasing) clipped to that corner; the
// bitmap grows when the corner does not fit.
QPainter& scratchArea(TextCache& cache, int w, int h) {
  QImage& m = cache.scratch;
  if (m.width() < w || m.height() < h) {
    cache.scratchPainter.reset();
    m = QImage(std::max(w, std::max(m.width(), 256)), std::max(h, std::max(m.height(), 64)),
               QImage::Format_ARGB32_Premultiplied);
  }
  if (!cache.scratchPainter) {
    cache.scratchPainter = std::make_unique<QPainter>(&m);
    cache.scratchPainter->setRenderHint(QPainter::Antialiasing, false);
    cache.scratchPainter->setPen(Qt::black);
  }
  QPainter& mp = *cache.scratchPainter;
  const QRect area(0, 0, w, h);
  mp.setClipRect(area);
  mp.setCompositionMode(QPainter::CompositionMode_Source);
  mp.fillRect(area, Qt::transparent);
  mp.setCompositionMode(QPainter::CompositionMode_SourceOver);
  return mp;
}

// Qt's layout of `s` in `f` on one line from (0, 0), as a static text lays
// it out: the glyphs and their positions in 1/64 pixel. False when the text
// does not come out as one glyph per character of the one font `raw`, on
// one baseline.
bool layoutAsStaticText(const QString& s, const QFont& f, GlyphFont& g, std::array<uint32_t, 3>& glyphs,
                        std::array<int32_t, 3>& xs, std::array<int32_t, 3>& ys) {
  QTextLayout layout(s, f);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (!line.isValid()) {
    layout.endLayout();
    return false;
  }
  line.setLeadingIncluded(true);
  line.setLineWidth(1e5);
  line.setPosition(QPointF(0.0, 0.0));
  const bool oneLine = !layout.createLine().isValid();
  layout.endLayout();
  if (!oneLine) return false;
  const QList<QGlyphRun> runs = line.glyphRuns();
  qsizetype n = 0;
  for (const QGlyphRun& r : runs) {
    if (!(r.rawFont() == g.raw) || r.overline() || r.underline() || r.strikeOut()) return false;
    const QList<quint32> idx = r.glyphIndexes();
    const QList<QPointF> pos = r.positions();
    if (idx.size() != pos.size()) return false;
    for (qsizetype i = 0; i < idx.size(); ++i, ++n) {
      if (n >= s.size() || n >= 3 || idx[i] == 0) return false;
      glyphs[std::size_t(n)] = idx[i];
      const double x = pos[i].x() * 64, y = pos[i].y() * 64;
      if (!(std::fabs(x) < 1e7 && std::fabs(y) < 1e7) || x != std::round(x) || y != std::round(y)) return false;
      xs[std::size_t(n)] = int32_t(x);
      ys[std::size_t(n)] = int32_t(y);
    }
  }
  return n == s.size();
}

// Makes character `c` known: usable when it stands alone as one glyph of
// the font on the common baseline.
bool glyphOf(GlyphFont& g, const QFont& f, unsigned char c) {
  if (g.state[c] != GlyphFont::kUnknown) return g.state[c] == 0;
  g.state[c] = GlyphFont::kComplex;
  // Controls, the soft hyphen and the code points Windows-1252 leaves
  // undefined are laid out by rules of their own.
  if (c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || c == 0xAD)
    return false;
  const QString s = fromCp1252(std::string(1, char(c)));
  if (s.size() != 1) return false;
  std::array<uint32_t, 3> gl{};
  std::array<int32_t, 3> xs{}, ys{};
  if (!g.raw.isValid()) g.raw = QRawFont::fromFont(f);
  if (!layoutAsStaticText(s, f, g, gl, xs, ys)) return false;
  if (!g.baselineKnown) g.baseline = ys[0];
  g.baselineKnown = true;
  if (ys[0] != g.baseline) return false;
  g.glyph[c] = gl[0];
  g.first[c] = xs[0];
  g.state[c] = 0;
  return true;
}

// The distance from the glyph of `a` to the glyph of `b` right after it, or
// kComplex. A third character follows the pair so that a space is never the
// last (a line's trailing spaces are laid out apart).
int32_t pairDistance(GlyphFont& g, const QFont& f, unsigned char a, unsigned char b) {
  auto& row = g.pairs[a];
  if (!row) {
    row = std::make_unique<std::array<int32_t, 256>>();
    row->fill(GlyphFont::kUnknown);
  }
  int32_t& d = (*row)[b];
  if (d != GlyphFont::kUnknown) return d;
  d = GlyphFont::kComplex;
  const char trio[3] = {char(a), char(b), 'x'};
  const QString s = fromCp1252(std::string(trio, 3));
  std::array<uint32_t, 3> gl{};
  std::array<int32_t, 3> xs{}, ys{};
  if (s.size() != 3 || !layoutAsStaticText(s, f, g, gl, xs, ys)) return d;
  if (gl[0] != g.glyph[a] || gl[1] != g.glyph[b] || ys[0] != g.baseline || ys[1] != g.baseline ||
      xs[0] != g.first[a])
    return d;
  d = xs[1] - xs[0];
  return d;
}

// Whether any of the first n pixels of a row has coverage (alpha not zero).
inline bool temCobertura(const uint32_t* linha, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i alfa = _mm_set1_epi32(int(0xFF000000u));
  auto carrega = [&](int i) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(linha + i)); };
  for (; x + 16 <= n; x += 16) {
    const __m128i u = _mm_or_si128(_mm_or_si128(carrega(x), carrega(x + 4)), _mm_or_si128(carrega(x + 8), carrega(x + 12)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(u, alfa), _mm_setzero_si128())) != 0xFFFF) return true;
  }
  for (; x + 4 <= n; x += 4)
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(carrega(x), alfa), _mm_setzero_si128())) != 0xFFFF)
      return true;
#endif
  for (; x < n; ++x)
    if (linha[x] >> 24) return true;
  return false;
}

// The ink of glyph `c` at the fraction `fx`/64 right of a whole pixel: the
// glyph painted alone, black, by the painter on the scratch bitmap at that
// fraction. Not usable when the glyph reaches the scratch area's edge.
const GlyphFont::Step& glyphInk(TextCache& cache, GlyphFont& g, int px, unsigned char c, int fx) {
  auto& row = g.steps[c];
  if (!row) row = std::make_unique<std::array<GlyphFont::Step, 64>>();
  GlyphFont::Step& st = (*row)[std::size_t(fx)];
  if (st.known) return st;
  static const GlyphFont::Step semTinta;  // not kept: painted by the painter
  if (cache.glyphInkPixels >= kMaxPixelsGlifos) return semTinta;
  st.known = true;
  // The glyph's origin, with room for what a glyph may reach left, above and below.
  const int ox = px + 8, oy = 2 * px + 8, w = 4 * px + 16, h = 3 * px + 16;
  QImage& m = cache.scratch;
  QPainter& mp = scratchArea(cache, w, h);
  const quint32 glifo = g.glyph[c];
  const QPointF pos(double(ox * 64 + fx) / 64.0, double(oy));
  QGlyphRun r;
  r.setRawFont(g.raw);
  r.setRawData(&glifo, &pos, 1);
  mp.drawGlyphRun(QPointF(0, 0), r);
  // The box of the inked pixels (coverage not zero): each row looked at
  // whole only for whether it has any, then, when it has, left of the box
  // and right of it so far.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  const uchar* base = m.constBits();
  const qsizetype bpl = m.bytesPerLine();
  for (int y = 0; y < h; ++y) {
    const auto* linha = reinterpret_cast<const uint32_t*>(base + qsizetype(y) * bpl);
    if (!temCobertura(linha, w)) continue;
    if (y0 == h) y0 = y;
    y1 = y;
    for (int x = 0; x < x0; ++x)
      if (linha[x] >> 24) {
        x0 = x;
        break;
      }
    for (int x = w - 1; x > x1; --x)
      if (linha[x] >> 24) {
        x1 = x;
        break;
      }
  }
  st.coverage.clear();
  st.usable = !(x0 == 0 || y0 == 0 || x1 == w - 1 || y1 == h - 1);
  if (!st.usable || x1 < 0) {  // unusable, or nothing inked (a space)
    st.x0 = st.y0 = st.w = st.h = 0;
    return st;
  }
  st.x0 = int16_t(x0 - ox), st.y0 = int16_t(y0 - oy), st.w = int16_t(x1 - x0 + 1), st.h = int16_t(y1 - y0 + 1);
  st.coverage.resize(std::size_t(st.w) * std::size_t(st.h));
  uint8_t* cob = st.coverage.data();
  for (int y = y0; y <= y1; ++y) {
    const auto* linha = reinterpret_cast<const uint32_t*>(base + qsizetype(y) * bpl);
    for (int x = x0; x <= x1; ++x) *cob++ = uint8_t(linha[x] >> 24);
  }
  g.inkPixels += st.coverage.size();
  cache.glyphInkPixels += st.coverage.size();
  return st;
}

constexpr std::size_t kMaxContornos = 4096;
const Contorno& contornoElipse(TextCache& cache, int w, int h, float espessura) {
  auto* contornos = &cache.contornos;
  uint32_t bitsEspessura;
  std::memcpy(&bitsEspessura, &espessura, sizeof bitsEspessura);
  const uint64_t chave = uint64_t(uint32_t(w)) << 48 | uint64_t(uint32_t(h)) << 32 | bitsEspessura;
  auto it = contornos->find(chave);
  if (it != contornos->end()) return it->second;
  if (contornos->size() >= kMaxContornos) contornos->clear();
  Contorno& c = (*contornos)[chave];
  const int pad = int(std::ceil(espessura)) + 2;
  QPainter& mp = scratchArea(cache, w + 2 * pad + 1, h + 2 * pad + 1);
  QPen caneta(Qt::black);
  caneta.setWidthF(espessura);
  mp.setPen(caneta);
  mp.setBrush(Qt::NoBrush);
  mp.drawEllipse(QRectF(pad, pad, w, h));
  mp.setPen(Qt::black);
  const QImage& m = cache.scratch;
  bool parcial = false, naBorda = false;
  for (int y = 0; y < h + 2 * pad + 1; ++y) {
    const auto* linha = reinterpret_cast<const uint32_t*>(m.constScanLine(y));
    for (int x = 0; x < w + 2 * pad + 1; ++x)
      if (const uint32_t a = linha[x] >> 24) {
        parcial = parcial || a != 255;
        naBorda = naBorda || x == 0 || y == 0 || x == w + 2 * pad || y == h + 2 * pad;
        c.pixels.push_back({int16_t(x - pad), int16_t(y - pad)});
      }
  }
  c.usable = !parcial && !naBorda;
  if (!c.usable) c.pixels = {};
  return c;
}

}  // namespace

void QtCanvas::linhaPelaMascara(PointF a, PointF b, float o) {
  TextCache* propria = mascara_ ? nullptr : &textCache();
  Mascara& mk = mascara_ ? *mascara_ : propria->mascara;
  if (mk.img.width() != w_ || mk.img.height() != h_) {
    mk.painter.reset();
    mk.img = QImage();
    mk.pixels.reset();
    // For band 0 (its rows start at the top), the one made in the
    // background, its pages touched; else zeroed pages: only those a
    // drawing reaches are ever touched.
    if (!mascara_ && ya_ == 0) mk.pixels = tomaMascaraPreparada(w_, h_);
    if (!mk.pixels) {
      mk.pixels.reset(static_cast<uint32_t*>(std::calloc(std::size_t(w_) * std::size_t(h_), 4)));
      if (!mk.pixels) throw std::bad_alloc();
      if (propria) ++propria->mascarasFeitas;
    }
    mk.img = QImage(reinterpret_cast<uchar*>(mk.pixels.get()), w_, h_, qsizetype(w_) * 4,
                    QImage::Format_ARGB32_Premultiplied);
  }
  if (!mk.painter) {
    mk.painter = std::make_unique<QPainter>(&mk.img);
    mk.painter->setRenderHint(QPainter::Antialiasing, false);
  }
  QPainter& mp = *mk.painter;
  // The line as the whole bitmap's painter draws it, in opaque white.
  QPen qp(Qt::white);
  qp.setWidthF(st_.strokeThickness);
  qp.setStyle(penStyle(st_.dash));
  qp.setCapStyle(st_.cap == Cap::Round ? Qt::RoundCap : Qt::FlatCap);
  mp.setPen(qp);
  mp.setBrush(Qt::NoBrush);
  mp.setTransform(toTransform(st_.matrix));
  mp.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QLineF linha(QPointF(a.x, a.y), QPointF(b.x, b.y));
  mp.drawLine(linha);
  // Its pixels in this canvas's rows: the box about the line when there is
  // no transform, else the whole band.
  int x0 = 0, x1 = w_ - 1, y0 = ya_, y1 = yb_ - 1;
  if (st_.matrix.isIdentity()) {
    const double m = double(st_.strokeThickness) + 3;
    const double l = std::min(a.x, b.x) - m, r = std::max(a.x, b.x) + m, t = std::min(a.y, b.y) - m,
                 bt = std::max(a.y, b.y) + m;
    if (l > x0) x0 = l < x1 ? int(l) : x1 + 1;
    if (r < x1) x1 = r > x0 ? int(r) : x0 - 1;
    if (t > y0) y0 = t < y1 ? int(t) : y1 + 1;
    if (bt < y1) y1 = bt > y0 ? int(bt) : y0 - 1;
  }
  const bool opaco = o >= 1.0f && (st_.strokeColor >> 24) == 0xFFu;
  const uint32_t cor = st_.strokeColor;
  QPainter* p = nullptr;
  if (!opaco) {
    // Each run of the line's pixels filled in its colour, blended as the
    // painter blends the line's own.
    p = &painter();
    p->setPen(Qt::NoPen);
    p->setBrush(Qt::NoBrush);
    p->resetTransform();
    p->setOpacity(o);
    mode_ = Mode::None;
    appliedOpacity_ = o;
    appliedMatrixValid_ = false;
  }
  for (int y = y0; y <= y1; ++y) {
    const uint32_t* mr = reinterpret_cast<const uint32_t*>(mk.img.constScanLine(y));
    uint32_t* d = reinterpret_cast<uint32_t*>(bits_ + qsizetype(y) * bpl_);
    for (int x = x0; x <= x1; ++x) {
      if (!mr[x]) continue;
      int fim = x;
      while (fim + 1 <= x1 && mr[fim + 1]) ++fim;
      if (opaco) std::fill(d + x, d + fim + 1, cor);
      else p->fillRect(QRect(x, y, fim - x + 1, 1), toQColor(cor));
      x = fim;
    }
  }
  // The mask cleared again where the line was painted.
  mp.setCompositionMode(QPainter::CompositionMode_Clear);
  mp.drawLine(linha);
  mp.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Compact, as the first redraw notes thousands of them: each text's corner
// and characters, and the font, colour, transform and opacity it was drawn
// with, kept once for a run of texts that share them.
struct QtCanvas::TextosDesenhados {
  struct Estado {
    CanvasState st;
    float opacidade = 1.0f;
  };
  struct Texto {
    double x = 0, y = 0;
    uint32_t inicio = 0;
    uint16_t tamanho = 0, estado = 0;
  };
  std::vector<Estado> estados;
  std::vector<Texto> textos;
  std::string caracteres;
  // The lines the painter drew and the thick outlines copied from a kept
  // outline: a band meets them on the thread's mask and in its outlines.
  struct Traco {
    double a = 0, b = 0, c = 0, d = 0;  // a line's ends, or an ellipse's box
    uint16_t estado = 0;
    bool elipse = false;
  };
  std::vector<Estado> estadosTracos;
  std::vector<Traco> tracos;
};

namespace {
void anota(QtCanvas::TextosDesenhados& r, const CanvasState& st, float o, RectF box, const std::string& t) {
  if (r.textos.size() >= kMaxTextosGuardados || t.size() > UINT16_MAX || r.caracteres.size() > UINT32_MAX - t.size())
    return;
  const auto mesmo = [&](const QtCanvas::TextosDesenhados::Estado& e) {
    return e.opacidade == o && e.st.fillColor == st.fillColor && e.st.fontSize == st.fontSize &&
           e.st.fontBold == st.fontBold && e.st.matrix == st.matrix && e.st.fontFamily == st.fontFamily;
  };
  if (r.estados.empty() || !mesmo(r.estados.back())) {
    if (r.estados.size() > UINT16_MAX) return;
    r.estados.push_back({st, o});
  }
  r.textos.push_back({box.left, box.top, uint32_t(r.caracteres.size()), uint16_t(t.size()), uint16_t(r.estados.size() - 1)});
  r.caracteres += t;
}
// Bounded as the texts are.
void anotaTraco(QtCanvas::TextosDesenhados& r, const CanvasState& st, float o, double a, double b, double c, double d,
                bool elipse) {
  if (r.tracos.size() >= kMaxTextosGuardados) return;
  const auto mesmo = [&](const QtCanvas::TextosDesenhados::Estado& e) {
    return e.opacidade == o && e.st.strokeColor == st.strokeColor && e.st.strokeThickness == st.strokeThickness &&
           e.st.dash == st.dash && e.st.cap == st.cap && e.st.matrix == st.matrix;
  };
  if (r.estadosTracos.empty() || !mesmo(r.estadosTracos.back())) {
    if (r.estadosTracos.size() > UINT16_MAX) return;
    r.estadosTracos.push_back({st, o});
  }
  r.tracos.push_back({a, b, c, d, uint16_t(r.estadosTracos.size() - 1), elipse});
}
}  // namespace

TextCacheUse textCacheUse() {
  const TextCache& c = textCache();
  return {c.texts.size(), c.glyphInkPixels, c.fonts.size(), c.glyphTexts, c.contornos.size(), c.mascarasFeitas};
}

void QtCanvas::fillText(RectF box, const std::string& text, bool wordWrap, float o, TextAlign h, TextAlign v) {
  QPainter& p = painter();
  const int px = truncaSatura(double(st_.fontSize) + 0.5, 1, 1, kMaxFontePx);
  const int fontKey = px * 2 + (st_.fontBold ? 1 : 0);
  TextCache& cache = textCache();
  auto fi = cache.fonts.find(fontKey);
  if (fi == cache.fonts.end() || fi->second.family != st_.fontFamily) {
    if (cache.fonts.size() >= kMaxFontesGuardadas) {
      cache.fonts.clear();
      cache.glyphInkPixels = 0;
    } else if (fi != cache.fonts.end() && fi->second.glyphs) {
      cache.glyphInkPixels -= std::min(cache.glyphInkPixels, fi->second.glyphs->inkPixels);
    }
    QFont f(QString::fromStdString(st_.fontFamily));
    f.setPixelSize(px);
    f.setBold(st_.fontBold);
    fi = cache.fonts.insert_or_assign(fontKey, FontEntry{st_.fontFamily, f, nullptr}).first;
  }
  const QFont& font = fi->second.font;
  auto setTextState = [&] {
    if (mode_ != Mode::Text || applied_.fillColor != st_.fillColor || applied_.fontSize != float(fontKey)) {
      p.setFont(font);
      p.setPen(toQColor(st_.fillColor));
      p.setBrush(Qt::NoBrush);
      applied_.fillColor = st_.fillColor;
      applied_.fontSize = float(fontKey);
      mode_ = Mode::Text;
    }
    applyTransformAndOpacity(p, o);
  };
  if (!wordWrap && h == TextAlign::Leading && v == TextAlign::Leading) {
    // Clipped first: a text laid out from the box's top-left corner lies
    // within a line of at most twice its pixel size, each character at most
    // twice as wide; one wholly off the canvas is neither laid out nor kept.
    constexpr double pad = 4;
    const double largura = 2.0 * px * double(text.size()) + 2 * pad, altura = 2.0 * px + 2 * pad;
    const Matrix& m = st_.matrix;
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const auto& [cx, cy] : {std::pair{box.left - pad, box.top - pad}, std::pair{box.left - pad + largura, box.top - pad},
                                 std::pair{box.left - pad, box.top - pad + altura},
                                 std::pair{box.left - pad + largura, box.top - pad + altura}}) {
      const double tx = m.m11 * cx + m.m21 * cy + m.dx, ty = m.m12 * cx + m.m22 * cy + m.dy;
      x0 = std::min(x0, tx), x1 = std::max(x1, tx), y0 = std::min(y0, ty), y1 = std::max(y1, ty);
    }
    if (!(x1 > 0 && y1 > 0 && x0 < w_ && y0 < h_)) return;  // off the canvas, or not a number
    if (registro_) anota(*registro_, st_, o, box, text);
    // Wholly above or below this canvas's rows, with a font size to spare:
    // nothing of it to set here, and nothing to lay out or keep.
    if (parcial_ && (y1 + px < ya_ || y0 - px >= yb_)) return;
    // A font taller than the canvas is painted straight (clipped by the
    // painter to what the canvas shows): neither its layout nor its pixels
    // are kept, whatever the text's height in the drawing.
    if (px > std::max(h_, 64)) {
      setTextState();
      p.drawText(QPointF(box.left, box.top + QFontMetricsF(font).ascent()), fromCp1252(text));
      return;
    }
    // Unrotated text (labels, a drawing's texts), at a whole pixel or off it:
    // each glyph placed where the layout would put it and painted as a static
    // text's glyphs are, neither laid out nor kept, so that a floor's first
    // redraw lays out no text of its own.
    if (st_.matrix.isIdentity() && !textosPeloPintor_ && std::fabs(box.left) < 1e6 && std::fabs(box.top) < 1e6) {
      auto& gp = fi->second.glyphs;
      if (!gp) gp = std::make_unique<GlyphFont>();
      GlyphFont& g = *gp;
      const std::size_t n = text.size();
      g.glyphs.resize(n);
      g.xs.resize(n);
      // Where a static text drawn at the box's corner starts: the corner in 1/64 pixel, truncated as Qt does.
      const int64_t x0 = int32_t(box.left * 64.0), y0 = int32_t(box.top * 64.0);
      bool simples = true;
      int64_t x = 0;
      for (std::size_t i = 0; i < n && simples; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!glyphOf(g, font, c)) {
          simples = false;
          break;
        }
        if (i == 0) {
          x = g.first[c];
        } else {
          const int32_t d = pairDistance(g, font, static_cast<unsigned char>(text[i - 1]), c);
          if (d == GlyphFont::kComplex) {
            simples = false;
            break;
          }
          x += d;
        }
        g.glyphs[i] = g.glyph[c];
        g.xs[i] = x0 + x;
      }
      if (simples && n > 0 && qtBlend_ && o >= 1.0f && (st_.fillColor >> 24) == 0xFFu && px <= kMaxFonteGlifosPx) {
        // Opaque text on a bitmap of 32-bit pixels: each glyph's pixels blended
        // straight in, in the glyphs' order, as the painter blends them.
        std::vector<const GlyphFont::Step*>& tintas = g.inks;
        tintas.resize(n);
        bool todas = true;
        for (std::size_t i = 0; i < n && todas; ++i) {
          tintas[i] = &glyphInk(cache, g, px, static_cast<unsigned char>(text[i]), int(g.xs[i] & 63));
          todas = tintas[i]->usable;
        }
        if (todas) {
          const uint32_t cor = st_.fillColor;
          // The glyph's origin row: its y in 1/64 pixel, rounded.
          const int by = int((y0 + g.baseline + 32) >> 6);
          // The text's pixels fetched, every row at once, before any is
          // blended: a label's rows lie far apart in the bitmap and would
          // otherwise be waited for one after the other.
          int xa = INT_MAX, xb = INT_MIN, ya = INT_MAX, yb = INT_MIN;
          for (std::size_t i = 0; i < n; ++i) {
            const GlyphFont::Step& t = *tintas[i];
            if (t.w == 0) continue;
            const int gx = int(g.xs[i] >> 6) + t.x0, gy = by + t.y0;
            xa = std::min(xa, gx), xb = std::max(xb, gx + t.w - 1);
            ya = std::min(ya, gy), yb = std::max(yb, gy + t.h - 1);
          }
          xa = std::max(xa, 0), xb = std::min(xb, w_ - 1), ya = std::max(ya, ya_), yb = std::min(yb, yb_ - 1);
          for (int y = ya; y <= yb; ++y) {
            const uintptr_t linha = reinterpret_cast<uintptr_t>(bits_ + qsizetype(y) * bpl_);
            for (uintptr_t a = (linha + 4 * uintptr_t(xa)) & ~uintptr_t(63); a <= linha + 4 * uintptr_t(xb); a += 64)
              __builtin_prefetch(reinterpret_cast<const void*>(a), 1);
          }
          for (std::size_t i = 0; i < n; ++i) {
            const GlyphFont::Step& t = *tintas[i];
            // The glyph's box on the bitmap, cut to it.
            const int gx = int(g.xs[i] >> 6) + t.x0, gy = by + t.y0;
            const int c0 = std::max(0, -gx), c1 = std::min(int(t.w), w_ - gx);
            const int r0 = std::max(0, ya_ - gy), r1 = std::min(int(t.h), yb_ - gy);
            for (int r = r0; r < r1; ++r) {
              uint32_t* d = reinterpret_cast<uint32_t*>(bits_ + qsizetype(gy + r) * bpl_) + gx;
              const uint8_t* a = t.coverage.data() + std::size_t(r) * std::size_t(t.w);
              // Without a branch: no coverage leaves the pixel as it is, and
              // full coverage gives the colour itself.
              misturaLinha(d + c0, a + c0, c1 - c0, cor);
            }
          }
          ++cache.glyphTexts;
          return;
        }
      }
      if (simples) {
        if (n > 0) {
          setTextState();
          g.positions.resize(n);
          for (std::size_t i = 0; i < n; ++i)
            g.positions[i] = QPointF(double(g.xs[i]) / 64.0, double(y0 + g.baseline) / 64.0);
          g.run.setRawFont(g.raw);
          g.run.setRawData(g.glyphs.data(), g.positions.data(), int(n));
          p.drawGlyphRun(QPointF(0, 0), g.run);
        }
        ++cache.glyphTexts;
        return;
      }
    }
    // Laid out from the box's top-left corner: kept laid out between runs.
    std::string& key = cache.key;
    key.clear();
    key.append(reinterpret_cast<const char*>(&fontKey), sizeof fontKey);
    key += st_.fontFamily;
    key += '\x1f';
    key += text;
    auto it = cache.texts.find(key);
    if (it == cache.texts.end()) {
      if (cache.texts.size() >= kMaxTextosGuardados) cache.texts.clear();
      LaidOutText t;
      t.text = QStaticText(fromCp1252(text));
      t.text.setTextFormat(Qt::PlainText);
      t.text.setPerformanceHint(QStaticText::AggressiveCaching);
      // Laid out for the transform it is drawn with, less its translation:
      // the painter lays a static text out again for any other (the turned
      // labels of a drawing, laid out once for nothing otherwise).
      const Matrix& m = st_.matrix;
      t.text.prepare(QTransform(m.m11, m.m12, m.m21, m.m22, 0, 0), font);
      it = cache.texts.emplace(key, std::move(t)).first;
    }
    setTextState();
    p.drawStaticText(QPointF(box.left, box.top), it->second.text);
    return;
  }
  setTextState();
  int flags = wordWrap ? Qt::TextWordWrap : 0;
  flags |= (h == TextAlign::Leading) ? Qt::AlignLeft : (h == TextAlign::Center ? Qt::AlignHCenter : Qt::AlignRight);
  flags |= (v == TextAlign::Leading) ? Qt::AlignTop : (v == TextAlign::Center ? Qt::AlignVCenter : Qt::AlignBottom);
  p.drawText(toRect(box), flags, fromCp1252(text));
}

}  // namespace vz

namespace vz {

namespace {

constexpr int kMaxFaixas = 8;
// One-piece drawings without any text after which the threads count as
// ready all the same (a drawing of lines only has nothing to prepare).
constexpr int kDesenhosSemTextos = 4;

// Threads kept for the process that draw the bands of a redraw: band 0 on
// the calling thread, band k on the k-th thread, always the same one, so
// that each band's texts and glyphs stay kept in its thread. Between runs a
// thread may prepare, in the background, the texts handed to it; it is
// ready once it has.
class Equipe {
 public:
  static Equipe& daProcesso() {
    static Equipe* e = [] {
      auto* nova = new Equipe;  // never destroyed: its threads wait until the process ends
      // No preparing once the application's fonts are going away.
      qAddPostRoutine(&Equipe::aoSair);
      return nova;
    }();
    return *e;
  }
  // Threads 1..n-1 have prepared texts (or had none to prepare).
  bool prontas(int n) {
    const std::lock_guard<std::mutex> lk(m_);
    return prontasAqui(n);
  }
  bool preparando() {
    const std::lock_guard<std::mutex> lk(m_);
    return preparando_ > 0;
  }
  // Hands `p` to every thread 1..n-1 not ready and not preparing yet, to be
  // prepared in the background; a drawing without texts is handed only
  // after kDesenhosSemTextos of them.
  void entrega(int n, std::shared_ptr<const QtCanvas::Preparo> p, bool semTextos) {
    const std::lock_guard<std::mutex> lk(m_);
    if (parar_) return;
    if (semTextos && ++semTextos_ < kDesenhosSemTextos) return;
    semTextos_ = 0;
    // Only the first thread started here, each started thread starting the
    // next: a thread costs the caller a third of a millisecond or more to
    // start, and this runs at the end of a first redraw.
    queridos_ = std::max(queridos_, n - 1);
    if (trabalhadores_ < queridos_ && !cadeia_) {
      cadeia_ = true;
      iniciaAte(trabalhadores_ + 1);
    }
    for (int k = 1; k < n; ++k) {
      if (pronta_[std::size_t(k)] || preparo_[std::size_t(k)] || preparandoJa_[std::size_t(k)]) continue;
      preparo_[std::size_t(k)] = p;
      ++preparando_;
    }
    cv_.notify_all();
  }
  // Band 0's mask, made by a kept thread: kept here until the thread that
  // draws band 0 takes it.
  void guardaMascara(std::unique_ptr<uint32_t, decltype(&std::free)> px, int w, int h) {
    const std::lock_guard<std::mutex> lk(m_);
    if (parar_) return;
    mascara0_ = std::move(px);
    mascara0W_ = w;
    mascara0H_ = h;
  }
  std::unique_ptr<uint32_t, decltype(&std::free)> tomaMascara(int w, int h) {
    const std::lock_guard<std::mutex> lk(m_);
    if (!mascara0_ || mascara0W_ != w || mascara0H_ != h) return {nullptr, &std::free};
    return std::move(mascara0_);
  }
  bool espera(int n) {
    std::unique_lock<std::mutex> lk(m_);
    fim_.wait(lk, [&] { return preparando_ == 0; });
    return prontasAqui(n);
  }
  // Runs tarefa(0) here and tarefa(k) for k in 1..n-1 on the kept threads
  // at once; returns when all are done (the first failure thrown again here).
  void executa(int n, const std::function<void(int)>& tarefa) {
    const std::lock_guard<std::mutex> umPorVez(uso_);
    {
      std::unique_lock<std::mutex> lk(m_);
      iniciaAte(n - 1);
      tarefa_ = &tarefa;
      n_ = n;
      pendentes_ = n - 1;
      erro_ = nullptr;
      ++geracao_;
    }
    cv_.notify_all();
    std::exception_ptr aqui;
    try {
      tarefa(0);
    } catch (...) {
      aqui = std::current_exception();
    }
    std::unique_lock<std::mutex> lk(m_);
    fim_.wait(lk, [&] { return pendentes_ == 0; });
    tarefa_ = nullptr;
    if (aqui) std::rethrow_exception(aqui);
    if (erro_) std::rethrow_exception(erro_);
  }

 private:
  static void aoSair() {
    Equipe& e = daProcesso();
    std::unique_lock<std::mutex> lk(e.m_);
    e.parar_ = true;
    e.pararJa_.store(true, std::memory_order_relaxed);
    for (auto& p : e.preparo_) {
      if (!p) continue;
      p.reset();
      --e.preparando_;
    }
    e.fim_.wait(lk, [&] { return e.preparando_ == 0; });
  }
  bool prontasAqui(int n) const {
    for (int k = 1; k < n; ++k)
      if (!pronta_[std::size_t(k)]) return false;
    return true;
  }
  void iniciaAte(int m) {  // with m_ held
    while (trabalhadores_ < m) {
      const int k = ++trabalhadores_;
      std::thread([this, k] { trabalha(k); }).detach();
    }
  }
  void trabalha(int k) {
    uint64_t visto = 0;
    std::unique_lock<std::mutex> lk(m_);
    if (trabalhadores_ == k && k < queridos_)
      iniciaAte(k + 1);
    else
      cadeia_ = false;
    for (;;) {
      auto& preparo = preparo_[std::size_t(k)];
      cv_.wait(lk, [&] { return geracao_ != visto || preparo; });
      if (geracao_ == visto) {  // no band to draw: the texts handed over prepared
        const std::shared_ptr<const QtCanvas::Preparo> p = std::move(preparo);
        preparo.reset();
        preparandoJa_[std::size_t(k)] = true;
        lk.unlock();
        try {
          QtCanvas::prepara(*p, k, pararJa_);
        } catch (...) {
          // Not prepared: the thread meets the texts when it draws them.
        }
        lk.lock();
        preparandoJa_[std::size_t(k)] = false;
        pronta_[std::size_t(k)] = true;
        if (--preparando_ == 0) fim_.notify_all();
        continue;
      }
      visto = geracao_;
      if (k >= n_) continue;
      const std::function<void(int)>* tarefa = tarefa_;
      lk.unlock();
      std::exception_ptr e;
      try {
        (*tarefa)(k);
      } catch (...) {
        e = std::current_exception();
      }
      lk.lock();
      if (e && !erro_) erro_ = e;
      if (--pendentes_ == 0) fim_.notify_all();
    }
  }

  std::mutex uso_;  // one run at a time
  std::mutex m_;
  std::condition_variable cv_, fim_;
  int trabalhadores_ = 0;
  const std::function<void(int)>* tarefa_ = nullptr;
  int n_ = 0, pendentes_ = 0;
  uint64_t geracao_ = 0;
  std::exception_ptr erro_;
  // Texts handed to each thread to prepare, whether it is preparing them
  // now, and whether it is ready; by thread.
  std::array<std::shared_ptr<const QtCanvas::Preparo>, kMaxFaixas> preparo_;
  std::array<bool, kMaxFaixas> preparandoJa_{}, pronta_{};
  int preparando_ = 0;  // handed and not yet prepared
  int semTextos_ = 0;
  int queridos_ = 0;     // threads to be started one by the other
  bool cadeia_ = false;  // a thread so started has yet to start the next
  bool parar_ = false;
  std::atomic<bool> pararJa_{false};
  std::unique_ptr<uint32_t, decltype(&std::free)> mascara0_{nullptr, &std::free};
  int mascara0W_ = 0, mascara0H_ = 0;
};

std::unique_ptr<uint32_t, decltype(&std::free)> tomaMascaraPreparada(int w, int h) {
  return Equipe::daProcesso().tomaMascara(w, h);
}

}  // namespace

struct QtCanvas::Preparo {
  TextosDesenhados textos;
  int w = 0, h = 0, n = 0;
  QImage::Format formato = QImage::Format_ARGB32_Premultiplied;
  bool textosPeloPintor = false, leves = true;
  bool mascara0 = false;  // band 0's thread has no mask of this size yet
};

void QtCanvas::prepara(const Preparo& p, int k, const std::atomic<bool>& parar) {
  if ((p.textos.textos.empty() && p.textos.tracos.empty()) || p.n < 2 || k < 1 || k >= p.n) return;
  const int y0 = int(int64_t(p.h) * k / p.n), y1 = int(int64_t(p.h) * (k + 1) / p.n);
  // A bitmap of the drawing's size of which only the band's rows are set,
  // so that each text is left out, placed and clipped as in the band.
  QImage img(p.w, p.h, p.formato);
  if (img.isNull()) return;
  for (int y = y0; y < y1; ++y) std::memset(img.scanLine(y), 0, std::size_t(img.bytesPerLine()));
  if (k == 1 && p.mascara0 && !p.textos.tracos.empty()) {
    // Band 0's mask, its lines drawn as band 0 draws them (on this
    // bitmap's rows of band 0, cleared first): the pages they reach
    // touched here and not in band 0's first run. Left all transparent
    // again, as each line is cleared after it is used.
    const int z1 = int(int64_t(p.h) / p.n);
    for (int y = 0; y < z1; ++y) std::memset(img.scanLine(y), 0, std::size_t(img.bytesPerLine()));
    Mascara mk;
    {
      QtCanvas t0(img, 0, z1);
      t0.mascara_ = &mk;
      t0.leves_ = p.leves;
      for (const TextosDesenhados::Traco& x : p.textos.tracos) {
        if (parar.load(std::memory_order_relaxed)) break;
        if (x.elipse) continue;  // band 0's thread drew the outlines already
        const TextosDesenhados::Estado& e = p.textos.estadosTracos[x.estado];
        t0.st_ = e.st;
        t0.drawLine({x.a, x.b}, {x.c, x.d}, e.opacidade);
      }
      t0.endScene();
    }
    mk.painter.reset();
    mk.img = QImage();
    if (mk.pixels && !parar.load(std::memory_order_relaxed))
      Equipe::daProcesso().guardaMascara(std::move(mk.pixels), p.w, p.h);
  }
  QtCanvas t(img, y0, y1);
  t.textosPeloPintor_ = p.textosPeloPintor;
  t.leves_ = p.leves;
  std::string texto;
  for (const TextosDesenhados::Texto& x : p.textos.textos) {
    if (parar.load(std::memory_order_relaxed)) break;
    const TextosDesenhados::Estado& e = p.textos.estados[x.estado];
    t.st_ = e.st;
    texto.assign(p.textos.caracteres, x.inicio, x.tamanho);
    t.fillText({x.x, x.y, x.x, x.y}, texto, false, e.opacidade, TextAlign::Leading, TextAlign::Leading);
  }
  // The painter's lines and the thick outlines, drawn as the band draws
  // them: the thread's mask made and the pages its lines reach touched,
  // the outlines' pixels kept.
  for (const TextosDesenhados::Traco& x : p.textos.tracos) {
    if (parar.load(std::memory_order_relaxed)) break;
    const TextosDesenhados::Estado& e = p.textos.estadosTracos[x.estado];
    t.st_ = e.st;
    if (x.elipse) t.drawEllipse({x.a, x.b, x.c, x.d}, e.opacidade);
    else t.drawLine({x.a, x.b}, {x.c, x.d}, e.opacidade);
  }
  t.endScene();
}

bool esperaFaixasProntas(int n) { return Equipe::daProcesso().espera(std::clamp(n, 1, kMaxFaixas)); }

struct QtCanvas::Faixa {
  QImage img;  // the whole bitmap's pixels, not a copy of them
  std::unique_ptr<QtCanvas> tela;
};

QtCanvas::QtCanvas(QImage& image) : img_(image) {}
QtCanvas::QtCanvas(QImage& image, int y0, int y1) : img_(image), faixaY0_(y0), faixaY1_(y1) {}

void QtCanvas::linhasDaFaixa(double& y0, double& y1) const {
  const int h = img_.height(), a = std::clamp(faixaY0_, 0, h), b = std::clamp(faixaY1_, a, h);
  if (a > 0 || b < h) {
    y0 = a;
    y1 = b;
  } else {
    Canvas::linhasDaFaixa(y0, y1);
  }
}
QtCanvas::~QtCanvas() { endScene(); }

void QtCanvas::setFaixas(int n) { nFaixas_ = std::clamp(n, 1, kMaxFaixas); }

// A band for each hardware thread, up to the most bands a canvas keeps: the
// engineer waits on the redraw with the machine otherwise idle, and on 8
// threads 8 bands redraw a full floor in about three quarters of the time of
// 4 (6,4 against 8,8 ms, for a third more processor time in all).
int faixasDeRedesenho() {
  const int nucleos = int(std::thread::hardware_concurrency());
  return std::clamp(nucleos, 1, kMaxFaixas);
}

void QtCanvas::emFaixas(const std::function<void(Canvas&)>& desenha) {
  endScene();
  const auto f = img_.format();
  const bool rgb32 = f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_ARGB32 || f == QImage::Format_RGB32;
  const int n = std::min(nFaixas_, img_.height());
  if (n < 2 || !rgb32) {
    desenha(*this);
    return;
  }
  if (soProntas_) {
    Equipe& equipe = Equipe::daProcesso();
    if (!equipe.prontas(n)) {
      // In one piece; the texts drawn handed to the threads, unless they
      // are preparing some already.
      if (equipe.preparando()) {
        desenha(*this);
        return;
      }
      auto preparo = std::make_shared<Preparo>();
      // Room for a floor's texts at once: grown step by step, the notes
      // would touch twice the fresh memory, each new page a fault.
      preparo->textos.textos.reserve(4096);
      preparo->textos.caracteres.reserve(32768);
      preparo->textos.tracos.reserve(4096);
      registro_ = &preparo->textos;
      try {
        desenha(*this);
      } catch (...) {
        registro_ = nullptr;
        throw;
      }
      registro_ = nullptr;
      preparo->w = img_.width();
      preparo->h = img_.height();
      preparo->n = n;
      preparo->formato = f;
      preparo->textosPeloPintor = textosPeloPintor_;
      preparo->leves = leves_;
      const Mascara& mk = textCache().mascara;
      preparo->mascara0 = mk.img.width() != preparo->w || mk.img.height() != preparo->h;
      const bool semTextos = preparo->textos.textos.empty() && preparo->textos.tracos.empty();
      equipe.entrega(n, std::move(preparo), semTextos);
      return;
    }
  }
  // The pixels made this bitmap's own here, before any band takes them.
  uchar* bits = img_.bits();
  const int w = img_.width(), h = img_.height();
  const qsizetype bpl = img_.bytesPerLine();
  faixas_.resize(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    auto& fx = faixas_[std::size_t(i)];
    const int y0 = int(int64_t(h) * i / n), y1 = int(int64_t(h) * (i + 1) / n);
    if (!fx || fx->img.constBits() != bits || fx->img.width() != w || fx->img.height() != h ||
        fx->img.bytesPerLine() != bpl || fx->img.format() != f || fx->tela->faixaY0_ != y0 || fx->tela->faixaY1_ != y1) {
      fx = std::make_unique<Faixa>();
      fx->img = QImage(bits, w, h, bpl, f);
      fx->tela = std::make_unique<QtCanvas>(fx->img, y0, y1);
    }
    QtCanvas& t = *fx->tela;
    t.st_ = st_;
    t.textosPeloPintor_ = textosPeloPintor_;
    t.leves_ = leves_;
  }
  Equipe::daProcesso().executa(n, [&](int i) {
    QtCanvas& t = *faixas_[std::size_t(i)]->tela;
    desenha(t);
    t.endScene();  // in the thread that painted
  });
  st_ = faixas_[0]->tela->st_;
}

}  // namespace vz
