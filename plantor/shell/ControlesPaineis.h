#pragma once
// Small pieces the plan editor window's subsystem files build their panels
// with: a floating panel, the text of a box, and the arrow tile that moves a
// panel to an edge of the canvas.
#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <string>

#include "platform/forms.h"

namespace plantor {

// A floating panel over the canvas, hidden until its command shows it.
inline QFrame* painelFlutuante(const char* nome, QWidget* pai) {
  auto* f = vz::platform::make<QFrame>(nome, pai);
  f->setFrameShape(QFrame::StyledPanel);
  f->setAutoFillBackground(true);
  f->setVisible(false);
  return f;
}

// The text of a box as typed; "" for a box the window does not have.
inline std::string texto(const QLineEdit* e) { return e ? e->text().toStdString() : std::string(); }

// The size of an arrow tile: its side, and the arrow's half length, half
// width at the head and half width of the shaft, in pixels.
struct FormaSeta {
  int lado, ponta, asa, haste;
};

// An arrow on a small square tile, pointing along (dx, dy).
inline QPixmap seta(int dx, int dy, const FormaSeta& s) {
  QPixmap pm(s.lado, s.lado);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0xE8, 0xE8, 0xE8));
  p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
  p.drawRoundedRect(QRectF(1, 1, s.lado - 2, s.lado - 2), 4, 4);
  p.translate(s.lado / 2, s.lado / 2);
  p.rotate(dx > 0 ? 90 : dx < 0 ? -90 : dy > 0 ? 180 : 0);
  p.setBrush(QColor(0x20, 0x40, 0x90));
  p.setPen(Qt::NoPen);
  const QPointF ponta[] = {{0, double(-s.ponta)}, {double(s.asa), 1},    {double(s.haste), 1},
                           {double(s.haste), double(s.ponta)}, {double(-s.haste), double(s.ponta)},
                           {double(-s.haste), 1},  {double(-s.asa), 1}};
  p.drawPolygon(ponta, 7);
  return pm;
}

}  // namespace plantor
