#pragma once
// Window tests' helpers for the keyboard: the window's Tab order as names,
// and a button pressed only when the engineer could press it.
#include <QAbstractButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <string>

namespace vz::test {

// Every focusable widget from the window on, in its keyboard (Tab) order, by
// object name (by class when it has none), each followed by a space.
inline std::string ordemTab(const QWidget& janela) {
  std::string nomes;
  for (const QWidget* w = janela.nextInFocusChain(); w && w != &janela; w = w->nextInFocusChain())
    if (w->focusPolicy() != Qt::NoFocus)
      nomes += (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString()) +
               ' ';
  return nomes;
}

// Presses `b` (its click(), which a program can send to a hidden button too),
// after checking that the engineer could see and use it: a hidden or
// disabled button fails the test.
inline void clicaBotao(QAbstractButton* b) {
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString() << " cannot be clicked";
  b->click();
}

}  // namespace vz::test
