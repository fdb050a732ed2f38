#pragma once
// A group box that keeps its minimum size hint while what the hint is made
// of stays: its title, font, style, resolution, direction, title alignment,
// flat and checkable states and its contents' own minimum. QGroupBox
// measures its title at every ask, and the beam window's layouts ask its
// groups over twenty times before the first paint.
#include <QFont>
#include <QGroupBox>
#include <QSize>
#include <QString>
#include <QStyle>

namespace travex {

class Grupo : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

  QSize minimumSizeHint() const override {
    Chave c{title(),
            font(),
            style(),
            logicalDpiX(),
            logicalDpiY(),
            layoutDirection(),
            alignment(),
            isFlat(),
            isCheckable(),
            QWidget::minimumSizeHint()};
    if (valida_ && c == chave_) return dica_;
    dica_ = QGroupBox::minimumSizeHint();
    chave_ = std::move(c);
    valida_ = true;
    return dica_;
  }

 private:
  struct Chave {
    QString titulo;
    QFont fonte;
    const QStyle* estilo = nullptr;
    int dpiX = 0;
    int dpiY = 0;
    Qt::LayoutDirection direcao = Qt::LeftToRight;
    Qt::Alignment alinha;
    bool plano = false;
    bool marcavel = false;
    QSize conteudo;
    bool operator==(const Chave&) const = default;
  };
  mutable bool valida_ = false;
  mutable Chave chave_;
  mutable QSize dica_;
};

}  // namespace travex
