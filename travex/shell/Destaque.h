#pragma once
// The colour (and weight) that marks a value or a message on the beam
// window: red and bold for a problem, blue and bold for a notice, green for a
// beam without problems. Set on the widget's palette (every colour group and
// the roles its text is drawn with) and font, as a style sheet of the same
// colour and weight draws it: a style sheet made Qt polish the widget through
// a style of rules, built while the engineer waited for the window.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace travex {

inline const QColor kCorProblema{0xb0, 0x00, 0x00};
inline const QColor kCorAviso{0x20, 0x40, 0x80};
inline const QColor kCorSemProblemas{0x20, 0x60, 0x20};

// `w`'s text in `cor`, bold when `negrito`.
inline void destaca(QWidget* w, const QColor& cor, bool negrito) {
  QPalette p;
  for (QPalette::ColorRole papel : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(papel, cor);
  QColor meia = cor;
  meia.setAlpha((cor.alpha() + 1) / 2);
  p.setColor(QPalette::PlaceholderText, meia);
  w->setPalette(p);
  QFont f;
  if (negrito) f.setBold(true);
  w->setFont(f);
}

// A problem: red and bold.
inline void destacaProblema(QWidget* w) { destaca(w, kCorProblema, true); }

// `w`'s text as its parent's again.
inline void semDestaque(QWidget* w) {
  w->setPalette(QPalette());
  w->setFont(QFont());
}

}  // namespace travex
