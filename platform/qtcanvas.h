#pragma once
// Canvas that paints into a QImage (the bitmap a control shows).
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"

namespace vz {

// An unrotated text is placed glyph by glyph from each font's glyphs and pair
// distances, kept for the process (the user-interface thread is the only one
// that paints), so a plan's labels cost little on a redraw, the first one
// included; other texts are laid out once and kept.
// Thin opaque lines, dots and outlines without a transform are written
// straight into the bitmap, and so are thick ellipse outlines at whole pixels,
// copied from what the painter drew once for their size; everything else
// goes through QPainter.
class QtCanvas : public Canvas {
 public:
  explicit QtCanvas(QImage& image) : img_(image) {}
  ~QtCanvas() override { endScene(); }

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
    if (unsigned(x) < unsigned(w_) && unsigned(y) < unsigned(h_))
      reinterpret_cast<uint32_t*>(bits_ + qsizetype(y) * bpl_)[x] = c;
  }
  void directLine(double x1, double y1, double x2, double y2, uint32_t c);
  // Outline of the ellipse of radii (rx, ry) about (cx, cy), from `start`
  // through `sweep` degrees clockwise; false when it is too large to plot.
  bool directEllipse(double cx, double cy, double rx, double ry, double start, double sweep, uint32_t c);

  QImage& img_;
  std::unique_ptr<QPainter> p_;
  uchar* bits_ = nullptr;  // the bitmap's pixels while the painter is active
  qsizetype bpl_ = 0;
  int w_ = 0, h_ = 0;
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

// What the process-wide text cache holds now (tests and benchmarks).
struct TextCacheUse {
  std::size_t texts = 0;      // texts laid out and kept
  std::size_t inkPixels = 0;  // glyphs' inked pixels kept
  std::size_t fonts = 0;
  std::size_t glyphTexts = 0;  // texts painted glyph by glyph without a layout
};
TextCacheUse textCacheUse();

// The suite's 8-bit text as a QString, and back.
QString fromCp1252(const std::string& s);
std::string toCp1252(const QString& s);
inline QColor toQColor(Argb c) { return QColor::fromRgba(c); }

}  // namespace vz
