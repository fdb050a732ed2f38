/*
 * Builds rotation matrices and records drawing calls instead of painting them. Each drawing method
 * gets an Op from make, stamped with the kind, opacity and current state, adds its own numbers,
 * points or text, and appends it to ops, which therefore keeps call order. The queries of and
 * texts return filtered copies of that list.
 */
#include "platform/canvas.h"

#include <cmath>

namespace vz {

Matrix Matrix::rotation(double degrees, PointF p) {
  const double a = degrees * M_PI / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  Matrix m;
  m.m11 = c;
  m.m12 = s;
  m.m21 = -s;
  m.m22 = c;
  // The offset is p minus the rotated p, which keeps p in place. For 90 degrees about (10, 0), c =
  // 0 and s = 1 give dx = 10 and dy = -10, so (11, 0) goes to (10, 1): clockwise, as y points
  // down.
  m.dx = p.x - c * p.x + s * p.y;
  m.dy = p.y - s * p.x - c * p.y;
  return m;
}

RecordingCanvas::Op RecordingCanvas::make(Kind k, float opacity) const {
  Op op;
  op.kind = k;
  op.opacity = opacity;
  // Copies the whole state, so later pen, font or matrix changes do not alter calls already
  // recorded.
  op.st = st_;
  return op;
}

void RecordingCanvas::clear(Argb color) {
  Op op = make(Kind::Clear, 1.0f);
  // A double holds any 32-bit colour exactly, so a cast back to Argb loses nothing. Earlier
  // entries in ops stay.
  op.v = {double(color)};
  ops.push_back(std::move(op));
}

void RecordingCanvas::drawLine(PointF a, PointF b, float opacity) {
  Op op = make(Kind::Line, opacity);
  op.v = {a.x, a.y, b.x, b.y};
  ops.push_back(std::move(op));
}

void RecordingCanvas::drawRect(RectF r, float opacity) {
  Op op = make(Kind::Rect, opacity);
  // Stores the edges as given, not width and height, and does not reorder them.
  op.v = {r.left, r.top, r.right, r.bottom};
  ops.push_back(std::move(op));
}

void RecordingCanvas::fillRect(RectF r, float opacity) {
  Op op = make(Kind::FillRect, opacity);
  op.v = {r.left, r.top, r.right, r.bottom};
  ops.push_back(std::move(op));
}

void RecordingCanvas::drawEllipse(RectF r, float opacity) {
  Op op = make(Kind::Ellipse, opacity);
  op.v = {r.left, r.top, r.right, r.bottom};
  ops.push_back(std::move(op));
}

void RecordingCanvas::fillEllipse(RectF r, float opacity) {
  Op op = make(Kind::FillEllipse, opacity);
  op.v = {r.left, r.top, r.right, r.bottom};
  ops.push_back(std::move(op));
}

void RecordingCanvas::drawArc(PointF c, PointF r, double start, double sweep, float opacity) {
  Op op = make(Kind::Arc, opacity);
  // The centre and the two radii come first, so the angles are v[4] and v[5].
  op.v = {c.x, c.y, r.x, r.y, start, sweep};
  ops.push_back(std::move(op));
}

void RecordingCanvas::drawPolygon(const std::vector<PointF>& pts, float opacity) {
  Op op = make(Kind::Polygon, opacity);
  op.pts = pts;
  ops.push_back(std::move(op));
}

void RecordingCanvas::fillPolygon(const std::vector<PointF>& pts, float opacity) {
  Op op = make(Kind::FillPolygon, opacity);
  op.pts = pts;
  ops.push_back(std::move(op));
}

void RecordingCanvas::fillText(RectF box, const std::string& text, bool wordWrap, float opacity,
                               TextAlign horizontal, TextAlign vertical) {
  Op op = make(Kind::Text, opacity);
  op.v = {box.left, box.top, box.right, box.bottom};
  op.text = text;
  op.wordWrap = wordWrap;
  op.h = horizontal;
  op.vert = vertical;
  ops.push_back(std::move(op));
}

std::vector<RecordingCanvas::Op> RecordingCanvas::of(Kind k) const {
  std::vector<Op> out;
  for (const auto& op : ops)
    if (op.kind == k) out.push_back(op);
  return out;
}

// Compares the whole string byte for byte; a text that merely contains t is left out.
std::vector<RecordingCanvas::Op> RecordingCanvas::texts(const std::string& t) const {
  std::vector<Op> out;
  for (const auto& op : ops)
    if (op.kind == Kind::Text && op.text == t) out.push_back(op);
  return out;
}

}  // namespace vz
