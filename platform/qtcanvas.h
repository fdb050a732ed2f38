#pragma once
// Canvas that paints into a QImage (the bitmap a control shows).
#include <QImage>
#include <QPainter>
#include <memory>

#include "platform/canvas.h"

namespace vz {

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
  void fillEllipse(RectF r, float opacity = 1.0f) override;
  void drawArc(PointF center, PointF radius, double startAngle, double sweepAngle, float opacity = 1.0f) override;
  void drawPolygon(const std::vector<PointF>& pts, float opacity = 1.0f) override;
  void fillPolygon(const std::vector<PointF>& pts, float opacity = 1.0f) override;
  void fillText(RectF box, const std::string& text, bool wordWrap, float opacity, TextAlign horizontal,
                TextAlign vertical) override;

 private:
  QPainter& pen(float opacity);
  QPainter& brush(float opacity);
  QPainter& painter();

  QImage& img_;
  std::unique_ptr<QPainter> p_;
};

// The suite's 8-bit text as a QString, and back.
QString fromCp1252(const std::string& s);
std::string toCp1252(const QString& s);
inline QColor toQColor(Argb c) { return QColor::fromRgba(c); }

}  // namespace vz
