#pragma once
// Canvas that paints into a QImage (the bitmap a control shows).
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"

namespace vz {

// An unrotated text is placed glyph by glyph from each font's glyphs and pair
// distances, kept by each thread that paints for as long as it runs, so a
// plan's labels cost little on a redraw, the first one included; other texts
// are laid out once and kept.
// Thin opaque lines, dots and outlines without a transform are written
// straight into the bitmap, and so are thick ellipse outlines at whole pixels,
// copied from what the painter drew once for their size; everything else
// goes through QPainter.
//
// A canvas may draw by horizontal bands (`setFaixas`), each band by its own
// thread: every band's canvas steps each line, outline and glyph over the
// whole bitmap as the one-piece canvas does and sets only the pixels of its
// own rows, the painter clipped to them, so the bitmap ends with the same
// pixels. Each thread keeps its own texts and glyphs.
class QtCanvas : public Canvas {
 public:
  explicit QtCanvas(QImage& image);
  // A canvas that sets only rows [y0, y1) of `image`, each pixel as the
  // canvas of the whole bitmap sets it.
  QtCanvas(QImage& image, int y0, int y1);
  ~QtCanvas() override;

  int width() const override { return img_.width(); }
  int height() const override { return img_.height(); }

  void beginScene() override;
  void endScene() override;
  void clear(Argb color) override;
  void drawLine(PointF a, PointF b, float opacity = 1.0f) override;
  void drawRect(RectF r, float opacity = 1.0f) override;
  void fillRect(RectF r, float opacity = 1.0f) override;
  void drawEllipse(RectF r, float opacity = 1.0f) override;
  void drawDot(double x, double y, float opacity = 1.0f) override;
  void fillEllipse(RectF r, float opacity = 1.0f) override;
  void drawArc(PointF center, PointF radius, double startAngle, double sweepAngle, float opacity = 1.0f) override;
  void drawPolygon(const std::vector<PointF>& pts, float opacity = 1.0f) override;
  void fillPolygon(const std::vector<PointF>& pts, float opacity = 1.0f) override;
  void fillText(RectF box, const std::string& text, bool wordWrap, float opacity, TextAlign horizontal,
                TextAlign vertical) override;

  // Every text laid out whole and painted by the painter itself, neither
  // placed glyph by glyph nor blended from kept pixels: the drawing the
  // faster paths must match, pixel for pixel, in comparisons.
  void setTextsByPainter(bool on) { textosPeloPintor_ = on; }
  // Off: dots, thin lines and thin outlines that lie on the bitmap take the
  // general direct path (clipped, each pixel checked) instead of their
  // lighter one; the drawing the lighter paths must match, pixel for pixel,
  // in comparisons.
  void setLightPaths(bool on) { leves_ = on; }
  // Draw by `n` bands of rows (1 to 8; 1 draws in one piece), in threads
  // kept for the process.
  void setFaixas(int n);
  // On: by bands only when the kept threads have already laid out and inked
  // the texts of an earlier drawing. Until then `emFaixas` draws in one
  // piece, here, and hands a copy of the texts it drew (text, box, font,
  // colour; nothing of what the drawing was made from) and of its painter
  // lines and thick outlines to the threads, which lay the texts out and ink
  // their glyphs, keep the outlines and make the mask for lines in the
  // background for their bands, so
  // that a first drawing costs no more than in one piece and the next one
  // finds the threads ready. Off (the default): always by bands.
  void setFaixasSoProntas(bool on) { soProntas_ = on; }
  int faixas() const override { return nFaixas_; }
  void emFaixas(const std::function<void(Canvas&)>& desenha) override;
  void linhasDaFaixa(double& y0, double& y1) const override;

 private:
  QPainter& pen(float opacity);
  QPainter& brush(float opacity);
  QPainter& painter();
  void applyTransformAndOpacity(QPainter& p, float opacity);

  // Direct writes into the bitmap, for what needs no painter.
  bool direct(float opacity, bool dashed = false) const {
    return bits_ && opacity >= 1.0f && st_.strokeThickness <= 1.0f && (dashed || st_.dash == Dash::Solid) &&
           (st_.strokeColor >> 24) == 0xFFu && st_.matrix.isIdentity();
  }
  // A solid thin line whose two ends lie on the bitmap; false when it does not.
  bool lightLine(double x1, double y1, double x2, double y2, uint32_t c);
  // Every ellipse outline but the dot of a snap point on the bitmap.
  [[gnu::noinline]] void drawEllipseGeneral(RectF r, float opacity);
  void plot(int x, int y, uint32_t c) {
    if (unsigned(x) < unsigned(w_) && unsigned(y - ya_) < unsigned(yb_ - ya_))
      reinterpret_cast<uint32_t*>(bits_ + qsizetype(y) * bpl_)[x] = c;
  }
  void directLine(double x1, double y1, double x2, double y2, uint32_t c);
  // A painter line that leaves this band's rows: painted whole, unclipped,
  // on the thread's mask, and its pixels in the band's rows set from there.
  void linhaPelaMascara(PointF a, PointF b, float opacity);
  // Outline of the ellipse of radii (rx, ry) about (cx, cy), from `start`
  // through `sweep` degrees clockwise; false when it is too large to plot.
  bool directEllipse(double cx, double cy, double rx, double ry, double start, double sweep, uint32_t c);

  QImage& img_;
  std::unique_ptr<QPainter> p_;
  uchar* bits_ = nullptr;  // the bitmap's pixels while the painter is active
  qsizetype bpl_ = 0;
  int w_ = 0, h_ = 0;
  // The rows this canvas sets: asked for, and [ya_, yb_) within the bitmap
  // while the painter is active.
  int faixaY0_ = 0, faixaY1_ = INT_MAX;
  int ya_ = 0, yb_ = 0;
  bool parcial_ = false;  // some rows of the bitmap are left to other canvases
  int nFaixas_ = 1;
  bool soProntas_ = false;
 public:
  // The texts a drawing laid out from their corners, and the lines and
  // thick outlines it drew with the painter or from kept outlines, for the
  // kept threads to prepare beforehand; and what the threads are handed.
  struct TextosDesenhados;
  struct Preparo;
  // Lays out and inks, on the calling thread, what band k of `p` would draw
  // of its texts, and makes its mask and outlines for the lines and
  // outlines it would draw; thread 1 also makes band 0's mask, handed to the
  // thread that draws band 0.
  static void prepara(const Preparo& p, int k, const std::atomic<bool>& parar);
  // A bitmap of the whole bitmap's size on which a painter line is painted
  // whole for a moment (see `linhaPelaMascara`), with its painter.
  struct Mascara;

 private:
  TextosDesenhados* registro_ = nullptr;  // texts drawn are noted here when set
  Mascara* mascara_ = nullptr;  // the mask, when not the calling thread's own
  struct Faixa;
  std::vector<std::unique_ptr<Faixa>> faixas_;
  bool qtBlend_ = false;  // pixels the painter blends text into as 32-bit premultiplied words
  bool textosPeloPintor_ = false;
  bool leves_ = true;

  // What the painter holds, so that an unchanged pen or brush is not set again.
  enum class Mode { None, Pen, Brush, Text };
  Mode mode_ = Mode::None;
  CanvasState applied_;
  float appliedOpacity_ = -1;
  bool appliedMatrixValid_ = false;

};

// The bands a full redraw of a large bitmap is drawn by on this machine.
int faixasDeRedesenho();

// Waits until the kept threads have finished laying out the texts handed
// to them (see `QtCanvas::setFaixasSoProntas`); true when they all are
// ready for `n` bands (tests and benchmarks).
bool esperaFaixasProntas(int n);

// What the calling thread's text cache holds now (tests and benchmarks).
struct TextCacheUse {
  std::size_t texts = 0;      // texts laid out and kept
  std::size_t inkPixels = 0;  // glyphs' inked pixels kept
  std::size_t fonts = 0;
  std::size_t glyphTexts = 0;  // texts painted glyph by glyph without a layout
  std::size_t outlines = 0;    // thick ellipse outlines kept
  std::size_t masks = 0;       // masks for painter lines allocated by this thread
};
TextCacheUse textCacheUse();

// The suite's 8-bit text as a QString, and back.
QString fromCp1252(const std::string& s);
std::string toCp1252(const QString& s);
inline QColor toQColor(Argb c) { return QColor::fromRgba(c); }

}  // namespace vz
