#pragma once
// The drawing surface the plan and drawing renderers paint on. Plain C++: the
// renderers are built and tested without a window. `QtCanvas` paints into a
// bitmap that a control shows; `RecordingCanvas` keeps every call so a test
// can read back coordinates, colours and texts.
//
// Coordinates are pixels with y down. Angles are degrees, clockwise on the
// screen, 0 at three o'clock. Colours are ARGB. Texts are the suite's 8-bit
// (Windows-1252) text.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace vz {

using Argb = uint32_t;

struct PointF {
  double x = 0, y = 0;
  bool operator==(const PointF&) const = default;
};

struct RectF {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool operator==(const RectF&) const = default;
};

enum class Dash { Solid, Dash, Dot, DashDot, DashDotDot };
enum class Cap { Flat, Round };
enum class TextAlign { Leading, Center, Trailing };

// Affine transform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
struct Matrix {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
  static Matrix identity() { return {}; }
  // Rotation by `degrees` (clockwise on screen) about `pivot`.
  static Matrix rotation(double degrees, PointF pivot);
  bool isIdentity() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1 && dx == 0 && dy == 0; }
  bool operator==(const Matrix&) const = default;
};

// Pen, brush and font in force for the next calls.
struct CanvasState {
  Argb strokeColor = 0xFF000000u;
  float strokeThickness = 1.0f;
  Dash dash = Dash::Solid;
  Cap cap = Cap::Flat;
  Argb fillColor = 0xFF000000u;
  float fontSize = 12.0f;
  bool fontBold = false;
  std::string fontFamily = "Sans Serif";
  Matrix matrix;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;

  CanvasState& state() { return st_; }
  const CanvasState& state() const { return st_; }
  void setStroke(Argb c, float thickness = 1.0f, Dash d = Dash::Solid) {
    st_.strokeColor = c;
    st_.strokeThickness = thickness;
    st_.dash = d;
  }
  void setFill(Argb c) { st_.fillColor = c; }
  void setFont(float size, bool bold = false) {
    st_.fontSize = size;
    st_.fontBold = bold;
  }
  void setMatrix(const Matrix& m) { st_.matrix = m; }
  void resetMatrix() { st_.matrix = Matrix::identity(); }

  virtual void beginScene() {}
  virtual void endScene() {}
  // The whole surface in one colour.
  virtual void clear(Argb color) = 0;
  virtual void drawLine(PointF a, PointF b, float opacity = 1.0f) = 0;
  virtual void drawRect(RectF r, float opacity = 1.0f) = 0;
  virtual void fillRect(RectF r, float opacity = 1.0f) = 0;
  virtual void drawEllipse(RectF r, float opacity = 1.0f) = 0;
  // The dot of a snap point at (x, y): the outline of the 2 x 2 box about
  // it, as drawEllipse draws that box; a canvas may take a shorter way to
  // the same pixels.
  virtual void drawDot(double x, double y, float opacity = 1.0f) { drawEllipse({x - 1, y - 1, x + 1, y + 1}, opacity); }
  virtual void fillEllipse(RectF r, float opacity = 1.0f) = 0;
  virtual void drawArc(PointF center, PointF radius, double startAngle, double sweepAngle,
                       float opacity = 1.0f) = 0;
  virtual void drawPolygon(const std::vector<PointF>& pts, float opacity = 1.0f) = 0;
  virtual void fillPolygon(const std::vector<PointF>& pts, float opacity = 1.0f) = 0;
  virtual void fillText(RectF box, const std::string& text, bool wordWrap, float opacity,
                        TextAlign horizontal, TextAlign vertical) = 0;

  // Drawing by horizontal bands, each band by its own thread: how many bands
  // `emFaixas` draws (below 2: the canvas draws in one piece and `emFaixas`
  // is not to be called).
  virtual int faixas() const { return 1; }
  // Ends the scene, then runs `desenha` once for each band, all at once, each
  // on a canvas that starts with this one's pen, brush and font and sets only
  // its band's pixels, exactly as this canvas would set them; returns when
  // every band is done, this canvas holding the state the first band ended
  // with. `desenha` must only read what the bands share.
  virtual void emFaixas(const std::function<void(Canvas&)>& desenha) { desenha(*this); }
  // The rows of pixels this canvas sets, [y0, y1): all but on a band's
  // canvas. A drawing whose pixels all lie outside them may be left out.
  virtual void linhasDaFaixa(double& y0, double& y1) const {
    y0 = -std::numeric_limits<double>::infinity();
    y1 = std::numeric_limits<double>::infinity();
  }

 protected:
  CanvasState st_;
};

// Keeps every drawing call with the pen, brush and font in force.
class RecordingCanvas : public Canvas {
 public:
  enum class Kind { Clear, Line, Rect, FillRect, Ellipse, FillEllipse, Arc, Polygon, FillPolygon, Text };
  struct Op {
    Kind kind;
    std::vector<double> v;  // the call's numbers in argument order
    std::vector<PointF> pts;
    std::string text;
    float opacity = 1.0f;
    bool wordWrap = false;
    TextAlign h = TextAlign::Leading, vert = TextAlign::Leading;
    CanvasState st;
  };

  RecordingCanvas(int w = 1000, int h = 800) : w_(w), h_(h) {}
  int width() const override { return w_; }
  int height() const override { return h_; }

  void clear(Argb color) override;
  void drawLine(PointF a, PointF b, float opacity = 1.0f) override;
  void drawRect(RectF r, float opacity = 1.0f) override;
  void fillRect(RectF r, float opacity = 1.0f) override;
  void drawEllipse(RectF r, float opacity = 1.0f) override;
  void fillEllipse(RectF r, float opacity = 1.0f) override;
  void drawArc(PointF center, PointF radius, double startAngle, double sweepAngle, float opacity = 1.0f) override;
  void drawPolygon(const std::vector<PointF>& pts, float opacity = 1.0f) override;
  void fillPolygon(const std::vector<PointF>& pts, float opacity = 1.0f) override;
  void fillText(RectF box, const std::string& text, bool wordWrap, float opacity, TextAlign horizontal,
                TextAlign vertical) override;

  std::vector<Op> ops;
  // The calls of one kind, in order.
  std::vector<Op> of(Kind k) const;
  // The text calls whose text is `t`.
  std::vector<Op> texts(const std::string& t) const;

 private:
  Op make(Kind k, float opacity) const;
  int w_, h_;
};

}  // namespace vz
