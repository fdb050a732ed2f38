// The column commands through the window, offscreen, on the sample plan:
// place a column on a snap point, move it with the alteration panel's
// arrows, remove it; the size fields' key filter and the refusals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

#include "platform/dialogs.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/elements/Panel4.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/JanelaFixture.h"
#include "plantor/shell/tests/ObraFixture.h"
#include "shared/ui/TForm3.h"

using namespace plantor;
using vz::platform::DialogScript;

namespace {

struct Janela : test::JanelaPlantor {
  Janela() : JanelaPlantor(test::Projeto::Exemplo) {}
};

}  // namespace

TEST(PlantorPilares, PlaceMoveAndRemoveAColumnOnTheSamplePlan) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  DialogScript::queueFile(j.b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  f.Image2Click();
  ASSERT_EQ(e.LeuDxf, 1);
  ASSERT_EQ(e.desenhoescalonado, 1);
  e.PontoBaseInformado = 1;  // the base point's own road is the architecture test's

  f.Image8Click();
  ASSERT_FALSE(f.Panel4->isHidden());
  auto* p4 = f.painelPilar.get();
  EXPECT_TRUE(p4->Button2->isEnabled());
  // The size fields take digits only, three at most.
  p4->Edit6->clear();
  j.digita(p4->Edit6, "2a,0");
  EXPECT_EQ(p4->Edit6->text(), "20");
  p4->Edit7->clear();
  j.digita(p4->Edit7, "5000");
  EXPECT_EQ(p4->Edit7->text(), "500");
  p4->Edit7->setText("50");
  p4->pilarconcretoaparente->setChecked(true);

  // A zero width is refused and nothing is armed.
  p4->Edit6->setText("0");
  DialogScript::reset();
  f.Button2Click();
  EXPECT_EQ(f.incluirpilar, 0);
  EXPECT_EQ(j.ultima(), " Bw ou H do Pilar <= 0.");
  p4->Edit6->setText("20");
  f.Button2Click();
  ASSERT_EQ(f.incluirpilar, 1);
  EXPECT_TRUE(f.Panel4->isHidden());

  // A wall end of the drawing as the placement point.
  const vz::plantor::TLinhaDxf parede = e.DXFlinha[1];
  j.clica(parede.x1, parede.y1);
  ASSERT_FALSE(f.Panel7->isHidden());
  ASSERT_GT(f.pontos.pontodxf1, 0);
  EXPECT_FALSE(f.Panel4->isHidden());  // reduced under the placement panel
  EXPECT_TRUE(p4->Button2->isHidden());
  const auto A = e.DXFponto[f.pontos.pontodxf1];
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) f.grab().save(QString::fromUtf8(png) + "-pilar-ponto.png");
  // The right button confirms while the placement panel shows.
  j.clica(parede.x1, parede.y1, Qt::RightButton);
  ASSERT_EQ(e.NumeroDePilaresDxf, 1) << j.ultima();
  const vz::plantor::TPilarPlanta novo = e.DXFpilar[1];
  EXPECT_EQ(novo.secao, 1);
  EXPECT_DOUBLE_EQ(novo.xcanto[1], A.x);
  EXPECT_DOUBLE_EQ(novo.ycanto[1], A.y);
  EXPECT_NEAR(novo.xcanto[3], A.x + 0.2, 1e-9);
  EXPECT_NEAR(novo.ycanto[3], A.y - 0.5, 1e-9);
  EXPECT_TRUE(f.Panel7->isHidden());
  EXPECT_EQ(f.incluirpilar, 1);  // armed for the next column
  EXPECT_FALSE(f.Image100->isHidden());  // the new column is not saved yet

  // Alter: the column's panel, then two steps of "2,5" cm to the right.
  f.Image8Click();
  f.Button6Click();
  EXPECT_EQ(f.alterarpilar, 1);
  j.clica(A.x + 0.3, A.y + 0.3);
  ASSERT_FALSE(f.Panel10->isHidden());
  EXPECT_EQ(f.Edit30->text(), "1");
  f.Edit19->setText("0");
  DialogScript::reset();
  f.setaPilarClick(vz::plantor::SetaPilar::Direita);
  EXPECT_EQ(j.ultima(), " Valor a movimentar deve ser maior que 0.");
  EXPECT_EQ(e.DXFpilar[1], novo);
  f.Edit19->setText("2,5");
  emit f.Image60->clicked();
  emit f.Image60->clicked();
  EXPECT_NEAR(e.DXFpilar[1].xcanto[1], A.x + 2 * double(2.5f / 100.0f), 1e-9);
  EXPECT_NEAR(e.DXFpilar[1].xcontorno[5], novo.xcontorno[5] + 2 * double(2.5f / 100.0f), 1e-9);
  EXPECT_DOUBLE_EQ(e.DXFpilar[1].ycanto[1], A.y);
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) f.grab().save(QString::fromUtf8(png) + "-pilar-move.png");
  f.Button22Click();
  EXPECT_TRUE(f.Panel10->isHidden());
  EXPECT_EQ(f.alterarpilar, 0);

  // Remove: the nearest column, confirmed with "Sim"; its number stays taken.
  f.Image8Click();
  f.Button10Click();
  EXPECT_FALSE(f.Panel4->isHidden());
  j.clica(A.x + 5, A.y + 5);
  ASSERT_FALSE(f.Panel6->isHidden());
  f.Button11->click();
  EXPECT_TRUE(f.Panel6->isHidden());
  EXPECT_EQ(e.NumeroDePilaresDxf, 1);
  EXPECT_EQ(e.DXFpilar[1].bw, 0);
  EXPECT_EQ(e.DXFpilar[1].secao, 0);
  // With no column left the removal pick finds nothing and changes nothing.
  DialogScript::reset();
  j.clica(A.x, A.y);
  EXPECT_TRUE(f.Panel6->isHidden());
  EXPECT_EQ(j.ultima(), vz::plantor::kCriticaSemPilares);

  // The capture refuses while the table holds an entry, even an empty one.
  DialogScript::reset();
  f.Button9Click();
  EXPECT_EQ(j.ultima(), vz::plantor::kCriticaCapturaComPilares);
  // Undo drops the last entry; then the capture runs (the sample has no column layer).
  f.Button146Click();
  EXPECT_EQ(e.NumeroDePilaresDxf, 0);
}
