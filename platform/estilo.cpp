#include "platform/estilo.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace vz::platform {

EstiloEmFaixas::EstiloEmFaixas(QStyle* base) : QProxyStyle(base) {}

namespace {

// `desenha` once per band of rows of `r` (and a margin around it, where a
// pen may reach), each clipped to its band.
template <class F>
void emFaixas(QPainter* p, const QRect& r, int linhas, F desenha) {
  constexpr int kMargem = 4;
  const int x0 = r.left() - kMargem, largura = r.width() + 2 * kMargem;
  for (int y = r.top() - kMargem; y <= r.bottom() + kMargem; y += linhas) {
    p->save();
    p->setClipRect(QRect(x0, y, largura, linhas), Qt::IntersectClip);
    desenha();
    p->restore();
  }
}

}  // namespace

// Only the frame is drawn in bands. The whole group box (its title, its check
// box) is drawn once: the platform style draws the box's frame through this
// proxy, so the frame comes here in bands by itself (a box drawn whole in
// bands drew its title and its frame again in every band, and the frame's
// bands inside each of them).
void EstiloEmFaixas::drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const {
  if (pe != PE_FrameGroupBox || !opt || !p || opt->rect.height() <= kLinhasPorFaixa)
    QProxyStyle::drawPrimitive(pe, opt, p, w);
  else
    emFaixas(p, opt->rect, kLinhasPorFaixa, [&] { QProxyStyle::drawPrimitive(pe, opt, p, w); });
}

void usaEstiloEmFaixas(QApplication& app) {
  if (dynamic_cast<EstiloEmFaixas*>(QApplication::style())) return;
  // The proxy takes the current style over; the application owns the proxy.
  QApplication::setStyle(new EstiloEmFaixas(QApplication::style()));
  (void)app;
}

}  // namespace vz::platform
