// The sample road through the window, offscreen: import the sample plan,
// scale it from a picked segment, pick and confirm the base point, lay an
// auxiliary line, save and load the floor; and the keypad on its fields.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

#include "platform/dialogs.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/JanelaFixture.h"
#include "plantor/shell/tests/ObraFixture.h"
#include "shared/numbers.h"
#include "shared/textio.h"
#include "shared/ui/TForm3.h"

using namespace plantor;
using vz::platform::DialogScript;

namespace {

struct Janela : test::JanelaPlantor {
  Janela() : JanelaPlantor(test::Projeto::Exemplo) {}
  int32_t ponto(double x, double y) const {
    for (int32_t i = 1; i <= f->estado.NumeroDePontosDxf; ++i)
      if (std::fabs(f->estado.DXFponto[i].x - x) < 1e-9 && std::fabs(f->estado.DXFponto[i].y - y) < 1e-9) return i;
    return 0;
  }
};

}  // namespace

TEST(PlantorArquitetura, ImportScaleBasePointAuxiliaryLineSaveAndLoad) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;

  // Import: the scale layer's line of 5 units and its text "5,00" scale it by 1.
  DialogScript::queueFile(j.b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  f.Image2Click();
  ASSERT_EQ(e.LeuDxf, 1);
  EXPECT_EQ(e.desenhoescalonado, 1);
  EXPECT_EQ(f.Edit15->text(), "5,00");
  const double largura = e.MaximoDxfX;

  // Saving before the base point is refused.
  DialogScript::reset();
  EXPECT_FALSE(f.Image35Click());
  EXPECT_EQ(j.ultima(), " Ponto Base não informado");

  // The user scales again from a wall: its two ends, 2 x its length typed.
  const vz::plantor::TLinhaDxf parede = e.DXFlinha[1];
  const double comprimento = std::hypot(parede.x2 - parede.x1, parede.y2 - parede.y1);
  ASSERT_GT(comprimento, 0.5);
  f.Image17Click();
  EXPECT_EQ(f.escalona, 1);
  EXPECT_EQ(f.Edit1->text(), QString::fromUtf8("Selecione o primeiro Ponto do segmento, com comprimento conhecido."));
  j.clica(parede.x1, parede.y1);
  EXPECT_EQ(f.Edit1->text(), QString::fromUtf8("Selecione o segundo Ponto."));
  EXPECT_TRUE(f.Panel8->isHidden());
  j.clica(parede.x2, parede.y2);
  ASSERT_FALSE(f.Panel8->isHidden());
  EXPECT_FALSE(f.Panel11->isHidden());  // the keypad beside the length panel
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) f.grab().save(QString::fromUtf8(png) + "-escala.png");
  // A typed length that is not a number is refused, and nothing moves.
  DialogScript::reset();
  f.Edit15->setText("abc");
  f.Button17Click();
  EXPECT_EQ(f.escalona, 1);
  EXPECT_DOUBLE_EQ(e.MaximoDxfX, largura);
  EXPECT_FALSE(DialogScript::log().empty());
  // Through the keypad: "C", then the length with its comma.
  f.Button34Click();
  EXPECT_EQ(f.Edit15->text(), "");
  const std::string texto = vz::withComma(vz::cformat("%.3f", 2 * comprimento));
  for (char c : texto) {
    if (c == ',') {
      f.Button32Click();
    } else {
      f.teclado.campo = c;
      f.presionadigitoClick();
    }
  }
  EXPECT_EQ(f.Edit15->text().toStdString(), texto);
  f.Button17Click();
  EXPECT_EQ(f.escalona, 0);
  EXPECT_TRUE(f.Panel8->isHidden());
  EXPECT_EQ(f.Edit1->text(), QString::fromUtf8("A Arquitetura foi Escalonada com sucesso."));
  EXPECT_NEAR(e.MaximoDxfX, 2 * largura, 0.01);

  // Base point: picked at a wall end, confirmed at (0, 0).
  f.Image87Click();
  f.Button120Click();
  EXPECT_EQ(f.st.informaPontoBase, 1);
  EXPECT_TRUE(f.Panel22->isHidden());
  // The drawing's lower-left snap point (the scale line's first end).
  vz::plantor::TPontoDxf alvo = e.DXFponto[1];
  for (int32_t i = 1; i <= e.NumeroDePontosDxf; ++i)
    if (e.DXFponto[i].x + e.DXFponto[i].y < alvo.x + alvo.y) alvo = e.DXFponto[i];
  j.clica(alvo.x, alvo.y);
  EXPECT_FALSE(f.Panel22->isHidden());
  EXPECT_FALSE(f.Button122->isHidden());
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) f.grab().save(QString::fromUtf8(png) + "-base.png");
  EXPECT_EQ(f.Label95->text().toStdString(), vz::commaFormat("%.3lf", e.pontobasex));
  f.Edit62->setText("0,00");
  f.Edit61->setText("0,00");
  f.Button122Click();
  EXPECT_EQ(e.PontoBaseInformado, 1);
  EXPECT_EQ(f.st.informaPontoBase, 0);
  EXPECT_NE(j.ponto(0, 0), 0);

  // An auxiliary line typed on the panel, its fields through the keypad.
  f.Image42Click();
  ASSERT_FALSE(f.Panel9->isHidden());
  QFocusEvent foco(QEvent::FocusIn, Qt::OtherFocusReason);
  QApplication::sendEvent(f.Edit16, &foco);
  EXPECT_EQ(f.teclado.variaveleditada, 4);
  EXPECT_FALSE(f.Panel11->isHidden());
  EXPECT_EQ(f.Panel11->x(), f.Panel9->x() + f.Panel9->width());
  f.Edit16->clear();
  j.digita(f.Edit16, "1a,5,");  // letter and second comma filtered out
  EXPECT_EQ(f.Edit16->text(), "1,5");
  f.Edit18->setText("-0,5");
  f.AuxiHorizontal->setChecked(false);
  f.Button20Click();
  ASSERT_EQ(e.numerolinhasaux, 1);
  EXPECT_DOUBLE_EQ(e.DXFaux[1].x1, 1.5);
  EXPECT_EQ(f.aux.crialinhaauxiliar, 2);  // armed for the next line
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) {
    f.Image3Click();
    f.grab().save(QString::fromUtf8(png) + "-linha.png");
  }
  f.Button8Click();
  EXPECT_TRUE(f.Panel9->isHidden());
  EXPECT_EQ(f.aux.crialinhaauxiliar, 0);

  // Save, then load the floor back.
  DialogScript::reset();
  ASSERT_TRUE(f.Image35Click()) << j.ultima();
  EXPECT_FALSE(f.Image101->isHidden());
  const int32_t pontos = e.NumeroDePontosDxf;
  e.desenhoescalonado = 0;
  e.PontoBaseInformado = 0;
  e.numerolinhasaux = 0;
  ASSERT_TRUE(f.Image36Click()) << j.ultima();
  EXPECT_EQ(e.desenhoescalonado, 1);
  EXPECT_EQ(e.PontoBaseInformado, 1);
  EXPECT_EQ(e.numerolinhasaux, 1);
  EXPECT_EQ(e.NumeroDePontosDxf, pontos);

  // A view of the window with its panels, for the eye.
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) {
    f.Image87Click();
    f.Image42Click();
    f.grab().save(png);
  }
}

TEST(PlantorArquitetura, RightClickAndEscapeLeaveNoHalfDoneCommand) {
  Janela j;
  TForm2014a& f = *j.f;
  DialogScript::queueFile(j.b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  f.Image2Click();
  ASSERT_EQ(f.estado.LeuDxf, 1);
  // A view command interrupted the column include: the right button ends it
  // whole and the include is armed again.
  f.incluirpilar = 1;
  f.ilBt44Click();
  EXPECT_NE(f.nav.comando, 0);
  f.incluirpilar = 1;  // the include stays armed under the zoom, its panel hidden
  j.clicaPixel(QPointF(50, 50), Qt::RightButton);
  EXPECT_EQ(f.nav.comando, 0);
  EXPECT_EQ(f.incluirpilar, 1);
  // The click that ends a zoom window is no scaling point.
  f.Image98Click();
  f.Image17Click();
  f.ilBt47Click();
  j.clicaPixel(QPointF(100, 100), Qt::LeftButton);
  j.clicaPixel(QPointF(400, 300), Qt::LeftButton);
  EXPECT_EQ(f.nav.comando, 0);
  EXPECT_EQ(f.pontos.pontodxf1, 0);
  EXPECT_EQ(f.escalona, 1);
  // The scaling with one point picked: Escape disarms it and its point.
  j.clica(f.estado.DXFponto[1].x, f.estado.DXFponto[1].y);
  EXPECT_NE(f.pontos.pontodxf1, 0);
  f.cancelaComandoClick();  // what Escape runs
  EXPECT_EQ(f.escalona, 0);
  EXPECT_EQ(f.pontos.pontodxf1, 0);
  EXPECT_EQ(f.Edit1->text(), "         ");
  // A click with nothing armed does nothing.
  const auto antes = f.estado.NumeroDePontosDxf;
  j.clica(1, 1);
  EXPECT_EQ(f.estado.NumeroDePontosDxf, antes);
}

TEST(PlantorArquitetura, AdjustmentMovesThePickedPointToTheOriginUnlessElementsStand) {
  Janela j;
  TForm2014a& f = *j.f;
  DialogScript::queueFile(j.b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  f.Image2Click();
  ASSERT_EQ(f.estado.LeuDxf, 1);
  const double largura = f.estado.MaximoDxfX, altura = f.estado.MaximoDxfY;
  // With a column on the floor the drawing may not move under it.
  f.estado.NumeroDePilaresDxf = 1;
  DialogScript::reset();
  f.Image87Click();
  f.Button116Click();
  EXPECT_EQ(f.st.eliminax, 0);
  EXPECT_EQ(j.ultima(), " Já há Pilares Nesta Arquitetura.");
  f.estado.NumeroDePilaresDxf = 0;
  // The click's world point becomes the origin.
  f.Button116Click();
  EXPECT_EQ(f.st.eliminax, 1);
  const QPoint px(100, f.Image1->height() - 100);
  const double xp = f.estado.vista.Xtela(px.x()), yp = f.estado.vista.Ytela(px.y());
  j.clicaPixel(px, Qt::LeftButton);
  EXPECT_EQ(f.st.eliminax, 0);
  EXPECT_TRUE(f.Panel22->isHidden());
  EXPECT_NEAR(f.estado.MaximoDxfX, largura - xp, 1e-9);
  EXPECT_NEAR(f.estado.MaximoDxfY, altura - yp, 1e-9);
  EXPECT_EQ(f.estado.pontosOrdenados, 1);
  EXPECT_FALSE(f.Image100->isHidden());  // unsaved
}
