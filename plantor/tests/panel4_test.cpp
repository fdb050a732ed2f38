/*
 * Checks that the Qt panel shows the fields and anchor pictures matching the chosen column kind.
 * Clicks on the kind buttons swap the size fields, and ClicaImagem advances the anchor and its
 * picture together.
 */
#include <gtest/gtest.h>

#include "plantor/elements/Panel4.h"

using namespace vz::plantor;

TEST(Panel4, StartsStandingWithTheSizeFieldsAndOpensAtItsPlace) {
  QWidget janela;
  janela.resize(800, 700);
  Panel4 p(&janela);
  EXPECT_TRUE(p.PilarEmPe->isChecked());
  // The parent window is never shown, so isVisible would be false throughout; isHidden still tells
  // which widgets were hidden explicitly.
  EXPECT_FALSE(p.Edit6->isHidden());
  EXPECT_TRUE(p.Edit17->isHidden());
  EXPECT_EQ(p.Edit17->text(), "22");
  for (int k = 0; k < 2; ++k) {  // twice in a row: same place, full size, anchor 0
    p.Abre();
    EXPECT_EQ(p.pos(), QPoint(69, 405));
    EXPECT_EQ(p.size(), QSize(231, 185));
    EXPECT_EQ(p.tipopilar(), 0);
    EXPECT_FALSE(p.Button9->isHidden());
  }
}

TEST(Panel4, CircleRowCyclesAndUnticksThePointBoxOnItsReturn) {
  QWidget janela;
  Panel4 p(&janela);
  int desmarcou = 0;
  p.desmarcaCheckBoxponto = [&] { ++desmarcou; };
  p.ClicaImagem(TipoPilar::Circular);  // standing kind chosen: nothing
  EXPECT_EQ(p.tipopilar(), 0);
  EXPECT_FALSE(p.imagensCircular[0]->isHidden());

  p.PilarCircular->click();
  EXPECT_TRUE(p.Edit6->isHidden());
  EXPECT_FALSE(p.Edit17->isHidden());
  for (int k = 1; k <= 5; ++k) {
    p.ClicaImagem(TipoPilar::Circular);
    EXPECT_EQ(p.tipopilar(), k % 5);
    // Exactly one of the five pictures shows after a click; the fifth wraps to picture 0.
    for (int m = 0; m < 5; ++m) EXPECT_EQ(p.imagensCircular[std::size_t(m)]->isHidden(), m != k % 5);
  }
  EXPECT_EQ(desmarcou, 1);

  p.PilarDeitado->click();
  EXPECT_FALSE(p.Edit6->isHidden());
  EXPECT_FALSE(p.Label15->isHidden());
  EXPECT_TRUE(p.Edit17->isHidden());
  p.ClicaImagem(TipoPilar::Deitado);
  EXPECT_EQ(p.tipopilar(), 1);
  EXPECT_FALSE(p.imagensDeitado[1]->isHidden());
  EXPECT_TRUE(p.imagensDeitado[0]->isHidden());
  // The pictures share one position, so changing the anchor swaps the image in place.
  EXPECT_EQ(p.imagensDeitado[1]->pos(), p.imagensDeitado[0]->pos());
}
