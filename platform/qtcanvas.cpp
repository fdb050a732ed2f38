#include "platform/qtcanvas.h"

#include <QPolygonF>

#include "shared/encoding.h"

namespace vz {

QString fromCp1252(const std::string& s) { return QString::fromStdString(cp1252ToUtf8(s)); }
std::string toCp1252(const QString& s) { return utf8ToCp1252(s.toStdString()); }

namespace {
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
}  // namespace

QPainter& QtCanvas::painter() {
  if (!p_) {
    p_ = std::make_unique<QPainter>(&img_);
    p_->setRenderHint(QPainter::Antialiasing, false);
  }
  return *p_;
}

void QtCanvas::beginScene() { painter(); }
void QtCanvas::endScene() { p_.reset(); }

QPainter& QtCanvas::pen(float opacity) {
  QPainter& p = painter();
  QPen qp(toQColor(st_.strokeColor));
  qp.setWidthF(st_.strokeThickness);
  qp.setStyle(penStyle(st_.dash));
  qp.setCapStyle(st_.cap == Cap::Round ? Qt::RoundCap : Qt::FlatCap);
  p.setPen(qp);
  p.setBrush(Qt::NoBrush);
  p.setOpacity(opacity);
  p.setTransform(toTransform(st_.matrix));
  return p;
}

QPainter& QtCanvas::brush(float opacity) {
  QPainter& p = painter();
  p.setPen(Qt::NoPen);
  p.setBrush(toQColor(st_.fillColor));
  p.setOpacity(opacity);
  p.setTransform(toTransform(st_.matrix));
  return p;
}

void QtCanvas::clear(Argb color) {
  QPainter& p = painter();
  p.resetTransform();
  p.setOpacity(1.0);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(img_.rect(), toQColor(color));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void QtCanvas::drawLine(PointF a, PointF b, float o) { pen(o).drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y)); }
void QtCanvas::drawRect(RectF r, float o) { pen(o).drawRect(toRect(r)); }
void QtCanvas::fillRect(RectF r, float o) { brush(o).drawRect(toRect(r)); }
void QtCanvas::drawEllipse(RectF r, float o) { pen(o).drawEllipse(toRect(r)); }
void QtCanvas::fillEllipse(RectF r, float o) { brush(o).drawEllipse(toRect(r)); }

void QtCanvas::drawArc(PointF c, PointF r, double start, double sweep, float o) {
  // Qt counts angles anticlockwise in 1/16 degree.
  QRectF box(c.x - r.x, c.y - r.y, 2 * r.x, 2 * r.y);
  pen(o).drawArc(box, int(-start * 16), int(-sweep * 16));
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

void QtCanvas::fillText(RectF box, const std::string& text, bool wordWrap, float o, TextAlign h, TextAlign v) {
  QPainter& p = painter();
  QFont f(QString::fromStdString(st_.fontFamily));
  f.setPixelSize(std::max(1, int(st_.fontSize + 0.5f)));
  f.setBold(st_.fontBold);
  p.setFont(f);
  p.setPen(toQColor(st_.fillColor));
  p.setBrush(Qt::NoBrush);
  p.setOpacity(o);
  p.setTransform(toTransform(st_.matrix));
  int flags = wordWrap ? Qt::TextWordWrap : 0;
  flags |= (h == TextAlign::Leading) ? Qt::AlignLeft : (h == TextAlign::Center ? Qt::AlignHCenter : Qt::AlignRight);
  flags |= (v == TextAlign::Leading) ? Qt::AlignTop : (v == TextAlign::Center ? Qt::AlignVCenter : Qt::AlignBottom);
  p.drawText(toRect(box), flags, fromCp1252(text));
}

}  // namespace vz
