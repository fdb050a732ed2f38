#include "platform/forms.h"

#include <QPaintEvent>
#include <QRegion>

#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <clocale>

namespace vz::platform {

ImageButton::ImageButton(const QString& name, QWidget* parent) : QLabel(parent) {
  setObjectName(name);
  setCursor(Qt::PointingHandCursor);
}

void ImageButton::setPicture(const QPixmap& pm) {
  setPixmap(pm);
  resize(pm.size());
}

void ImageButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
  QLabel::mouseReleaseEvent(e);
}

BitmapView::BitmapView(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BitmapView::setBitmap(const QImage& img) {
  pendente_ = false;
  bitmap_ = img;
  update();
}

void BitmapView::setFill(QSize tamanho, QColor cor) {
  tamanho = tamanho.expandedTo(QSize(1, 1));
  bitmap_ = QImage();
  pendente_ = true;
  tamanhoPendente_ = tamanho;
  corPendente_ = cor;
  // A colour that is not opaque would blend with what lies under the view:
  // only a bitmap of it paints the same pixels.
  if (cor.alpha() != 255) fazBitmap();
  update();
}

void BitmapView::fazBitmap() {
  pendente_ = false;
  bitmap_ = QImage(tamanhoPendente_, QImage::Format_ARGB32_Premultiplied);
  bitmap_.fill(corPendente_);
  if (onBitmapMade) onBitmapMade(bitmap_);
}

void BitmapView::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // The view paints every pixel itself (it is opaque to Qt): what the bitmap
  // does not cover, or lets through where it is transparent (the plan editor's
  // calibration squares lie on a cleared, transparent canvas), shows the
  // window's background, as under a transparent image, never what the screen
  // or a grab's buffer held there before.
  const bool cobreOpaco = pendente_ || bitmap_.isNull() || !bitmap_.hasAlphaChannel();
  const QRect coberto = pendente_ ? QRect(QPoint(0, 0), tamanhoPendente_) : bitmap_.isNull() ? rect() : bitmap_.rect();
  const QRegion fundo = cobreOpaco ? QRegion(e->rect()).subtracted(coberto) : QRegion(e->rect());
  for (const QRect& r : fundo) p.fillRect(r, palette().window());
  if (pendente_) p.fillRect(QRect(QPoint(0, 0), tamanhoPendente_), corPendente_);
  else if (bitmap_.isNull()) p.fillRect(rect(), Qt::white);
  else p.drawImage(0, 0, bitmap_);
}

void BitmapView::mousePressEvent(QMouseEvent* e) {
  if (onMouseDown) onMouseDown(e->position().x(), e->position().y(), e->button());
}
void BitmapView::mouseReleaseEvent(QMouseEvent* e) {
  if (onMouseUp) onMouseUp(e->position().x(), e->position().y(), e->button());
}
void BitmapView::mouseMoveEvent(QMouseEvent* e) {
  if (onMouseMove) onMouseMove(e->position().x(), e->position().y());
}
void BitmapView::wheelEvent(QWheelEvent* e) {
  if (onWheel) onWheel(e->angleDelta().y(), e->position().x(), e->position().y());
}

void BitmapView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (onDoubleClick) onDoubleClick(e->position().x(), e->position().y());
  else QWidget::mouseDoubleClickEvent(e);
}

int larguraDoTexto(const QLineEdit* e, const QString& texto) {
  QStyleOptionFrame op;
  op.initFrom(e);
  op.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &op, e) : 0;
  const QMargins m = e->textMargins();
  // The line edit's own inner margin (2 px a side) and a pixel for the cursor.
  const int interior = e->fontMetrics().horizontalAdvance(texto) + m.left() + m.right() + 4 + 1;
  return e->style()->sizeFromContents(QStyle::CT_LineEdit, &op, QSize(interior, e->fontMetrics().height()), e).width();
}

void larguraParaTexto(QLineEdit* e, int caracteres) {
  const int base = larguraDoTexto(e, QString(caracteres, QLatin1Char('x')));
  auto ajusta = [e, base](const QString& t) { e->setMinimumWidth(std::max(base, larguraDoTexto(e, t))); };
  ajusta(e->text());
  QObject::connect(e, &QLineEdit::textChanged, e, ajusta);
}

void fixNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

void OrdemTab::define(vz::ConstrucaoSobDemanda& construcao, std::function<void()> f) {
  QWidget* ancora = janela_->previousInFocusChain();
  while (ancora != janela_ && ancora->focusPolicy() == Qt::NoFocus) ancora = ancora->previousInFocusChain();
  const std::size_t k = lugares_.size();
  lugares_.push_back({ancora == janela_ ? nullptr : ancora, nullptr});
  construcao.define([this, k, f = std::move(f)] { monta(k, f); });
  if (imediata) construcao.garante();
}

void OrdemTab::monta(std::size_t k, const std::function<void()>& f) {
  // What the builder makes joins the chain at its end, after `fim`.
  QWidget* fim = janela_->previousInFocusChain();
  f();
  std::vector<QWidget*> novos;
  for (QWidget* w = fim->nextInFocusChain(); w && w != janela_; w = w->nextInFocusChain())
    if (w->focusPolicy() != Qt::NoFocus && w->window() == janela_) novos.push_back(w);
  QWidget* antes = lugares_[k].ancora;
  if (!antes || novos.empty()) return;  // nothing focusable before it: it stays last
  // After the parts defined before it at the same place, when built.
  for (std::size_t j = k; j-- > 0 && lugares_[j].ancora == lugares_[k].ancora;)
    if (lugares_[j].ultimo) {
      antes = lugares_[j].ultimo;
      break;
    }
  for (QWidget* w : novos) {
    // A compound widget's focusable children move with it.
    const bool dentro = std::any_of(novos.begin(), novos.end(), [w](QWidget* o) {
      return o != w && o->focusProxy() && o->isAncestorOf(w) && o->isAncestorOf(o->focusProxy());
    });
    if (dentro) continue;
    QWidget::setTabOrder(antes, w);
    antes = w;
  }
  lugares_[k].ultimo = antes;
}

}  // namespace vz::platform
