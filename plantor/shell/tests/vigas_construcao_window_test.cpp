// Beam entry through the window, offscreen, on a small floor filled into the
// window's tables (a 20 x 10 m drawing extent, two 20 x 20 columns, a few
// wall snap points): "Linha Auxiliar" through two drawing points and
// "Direção da Viga" through two column points, picked by clicks on the
// canvas, a beam entered along them, the toolbar's beam images, and a beam
// made across the end of another by clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "platform/dialogs.h"
#include "plantor/architecture/OrdemTroca.h"
#include "plantor/elements/GeometriaPilar.h"
#include "plantor/elements/Panel12.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/JanelaFixture.h"

using namespace plantor;
using vz::platform::DialogScript;

namespace {

struct Janela : test::JanelaPlantor {
  Janela() : JanelaPlantor(test::Projeto::Pequena, test::kTela1366) {
    QApplication::processEvents();
    auto& e = f->estado;
    e.LeuDxf = e.desenhoescalonado = e.PontoBaseInformado = 1;
    e.Limitex = 20;
    e.Limitey = 10;
    // Column A with a corner on the origin, column B with a corner on (8; 4).
    pilar(0, 0.2);
    pilar(8, 4.2);
    for (const auto& [x, y] : {std::pair{2.0, 2.0}, {3.0, 5.0}, {7.0, 7.0}, {10.0, 3.0}, {10.004, 8.0}, {2.0, 1.2},
                               {6.0, 2.9}})
      e.AcrescentaPontoDxf({x, y, 1, 0, 0, 1});
    vz::plantor::OrdenaPontosDxf(e);
    e.vista.SetUniverso(-1, -1, 21, 11);
    f->Image3Click();
  }
  // A 20 x 20 column whose upper-left corner is (x, y).
  void pilar(double x, double y) {
    vz::plantor::TPilarPlanta c;
    vz::plantor::MontaRetangulo(c, x, y, 1, 0, 0.2, 0.2);
    c.bw = 20;
    c.h = 20;
    for (int k = 1; k <= 4; ++k) c.xcalculo[k] = c.xcanto[k], c.ycalculo[k] = c.ycanto[k];
    f->estado.AcrescentaPilar(c);
  }
  // The beam panel open for entry on the centre line, points not shifted by
  // the plaster, so the beam runs through the points picked; 20 cm wide.
  void abrePainel() {
    f->Image61Click();
    ASSERT_FALSE(f->Panel12->isHidden()) << ultima();
    f->painelViga->Edit20->setText("20");
    f->painelViga->mostraReferencia(vz::plantor::kCentro);
    f->painelViga->vigaconcretoaparente->setChecked(true);
  }
  std::string status() const { return f->Edit1->text().toStdString(); }
};

// A click on one of the toolbar's images, as the mouse gives it.
void clicaImagem(QWidget* w) {
  QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &solta);
}

void linhaIgual(const vz::plantor::TLinhaAuxiliar& l, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(l.x1, x1, 1e-9);
  EXPECT_NEAR(l.y1, y1, 1e-9);
  EXPECT_NEAR(l.x2, x2, 1e-9);
  EXPECT_NEAR(l.y2, y2, 1e-9);
}

}  // namespace

// "Linha Auxiliar" while a beam is entered: refused before its first point;
// the first click keeps a point, the second draws the line across the
// drawing. Through (3; 5) then (7; 7): y = 3,5 + 0,5 x, from (0; 3,5) to
// (20; 13,5). Through (10; 3) then (10,004; 8), 4 mm apart in x: vertical at
// the second point's x, from y 0 to 10. Their crossing (10,004; 8,502)
// becomes a snap point the beam can end on; making the beam takes the lines
// of the entry away.
TEST(PlantorVigasConstrucao, AuxiliaryLineThroughTwoDrawingPoints) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  j.abrePainel();
  auto* p = f.painelViga.get();
  DialogScript::reset();
  p->paredeauxiliar->click();
  EXPECT_EQ(j.ultima(), " Não há viga sendo informada.");
  EXPECT_EQ(f.crialinhauxiliar, 0);

  p->Button42->click();
  ASSERT_EQ(e.incluirviga, 1);
  j.clica(2, 2);
  ASSERT_EQ(e.nuptauxvg, 1) << j.ultima();
  const int32_t linhas = e.numerolinhasaux;

  p->paredeauxiliar->click();
  EXPECT_EQ(f.crialinhauxiliar, 1);
  EXPECT_EQ(j.status(), "Selecione dois pontos do mesmo lado da barra, Observe vinculação da Viga.");
  // A click far from every point: a critique, the mode stays armed.
  DialogScript::reset();
  j.clica(15, 1);
  EXPECT_EQ(j.ultima(), " Ponto não encontrado");
  EXPECT_EQ(f.crialinhauxiliar, 1);
  j.clica(3, 5);
  EXPECT_EQ(e.numerolinhasaux, linhas);  // one point: no line yet
  EXPECT_EQ(e.nuptauxvg, 1);             // and no beam point taken
  j.clica(7, 7);
  ASSERT_EQ(e.numerolinhasaux, linhas + 1);
  linhaIgual(e.DXFaux[linhas + 1], 0, 3.5, 20, 13.5);
  EXPECT_EQ(f.crialinhauxiliar, 0);
  EXPECT_EQ(j.status(), "Continue informando a viga.");
  EXPECT_EQ(e.nrlinhaparde, 1);

  p->paredeauxiliar->click();
  j.clica(10, 3);
  j.clica(10.004, 8);
  ASSERT_EQ(e.numerolinhasaux, linhas + 2);
  linhaIgual(e.DXFaux[linhas + 2], 10.004, 0, 10.004, 10);
  EXPECT_EQ(e.nrlinhaparde, 2);

  // The beam's second point on the two lines' crossing.
  j.clica(10.004, 8.502);
  ASSERT_EQ(e.nuptauxvg, 2) << j.ultima();
  EXPECT_NEAR(e.ptsvgX[2], 10.004, 1e-9);
  EXPECT_NEAR(e.ptsvgY[2], 8.502, 1e-9);
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) f.grab().save(QString::fromUtf8(png) + "-linha-auxiliar.png");
  j.clica(10.004, 8.502, Qt::RightButton);
  ASSERT_EQ(e.NumeroDeVigas, 1) << j.ultima();
  const auto& b = e.BarrasDaViga[e.Vigas[1].barras[1]];
  EXPECT_NEAR(b.xcentroinicio, 2, 1e-9);
  EXPECT_NEAR(b.ycentroinicio, 2, 1e-9);
  EXPECT_NEAR(b.xcentrofim, 10.004, 1e-9);
  EXPECT_NEAR(b.ycentrofim, 8.502, 1e-9);
  // The two construction lines and the line laid along the beam are gone.
  EXPECT_EQ(e.numerolinhasaux, linhas);
  EXPECT_EQ(e.temlinhaaux, 0);
}

// "Direção da Viga" before the first point: two column points give the line
// the next beam is entered along. Column A's corner on the origin, then
// column B's corner (8; 4): y = x / 2, from (0; 0) to (20; 10). The wall
// points (2; 1,2) and (6; 2,9) are then taken onto it, keeping their x: the
// beam runs from (2; 1) to (6; 3). Once a point is entered the direction is
// refused.
TEST(PlantorVigasConstrucao, DirectionLineThroughTwoColumnPoints) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  j.abrePainel();
  auto* p = f.painelViga.get();
  const int32_t linhas = e.numerolinhasaux;
  ASSERT_FALSE(p->Button52->isHidden());
  p->Button52->click();
  EXPECT_EQ(f.crialinhauxiliar, 2);
  EXPECT_EQ(j.status(), "Selecione dois pontos em pilares para dar a direção da Viga.");
  DialogScript::reset();
  j.clica(4, 8);  // no column near
  EXPECT_EQ(j.ultima(), " Ponto não encontrado");
  j.clica(0, 0);  // a corner on x = 0 is a point like any other
  EXPECT_EQ(e.numerolinhasaux, linhas);
  EXPECT_EQ(f.crialinhauxiliar, 2);
  j.clica(8, 4);
  ASSERT_EQ(e.numerolinhasaux, linhas + 1);
  linhaIgual(e.DXFaux[linhas + 1], 0, 0, 20, 10);
  EXPECT_EQ(e.temlinhaaux, linhas + 1);
  EXPECT_EQ(f.crialinhauxiliar, 0);
  EXPECT_EQ(e.nrlinhaparde, 0);  // made before the beam's first point

  p->Button42->click();
  ASSERT_EQ(e.incluirviga, 1);
  j.clica(2, 1.2);
  ASSERT_EQ(e.nuptauxvg, 1) << j.ultima();
  // With a point entered, "Direção da Viga" (here from the toolbar) is refused.
  DialogScript::reset();
  clicaImagem(f.Image75);
  EXPECT_EQ(j.ultima(), " Há uma Viga sendo incluida.");
  EXPECT_EQ(f.crialinhauxiliar, 0);
  j.clica(6, 2.9);
  ASSERT_EQ(e.nuptauxvg, 2) << j.ultima();
  j.clica(6, 2.9, Qt::RightButton);
  ASSERT_EQ(e.NumeroDeVigas, 1) << j.ultima();
  const auto& b = e.BarrasDaViga[e.Vigas[1].barras[1]];
  EXPECT_NEAR(b.xcentroinicio, 2, 1e-9);
  EXPECT_NEAR(b.ycentroinicio, 1, 1e-9);
  EXPECT_NEAR(b.xcentrofim, 6, 1e-9);
  EXPECT_NEAR(b.ycentrofim, 3, 1e-9);
  EXPECT_EQ(e.numerolinhasaux, linhas);  // the direction line goes with the entry
}

// The toolbar's beam images toggle their settings, each showing the one in
// force: a point or a column as reference, a straight or a bending beam.
TEST(PlantorVigasConstrucao, ToolbarImagesToggleTheirSettings) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  j.abrePainel();
  ASSERT_FALSE(f.Image71->isHidden());
  ASSERT_FALSE(f.Image72->isHidden());
  EXPECT_EQ(e.ptreferencia, 1);
  EXPECT_EQ(e.vigareta, 1);
  clicaImagem(f.Image71);
  EXPECT_EQ(e.ptreferencia, 0);
  EXPECT_TRUE(f.Image71->isHidden());
  EXPECT_FALSE(f.Image74->isHidden());
  clicaImagem(f.Image72);
  EXPECT_EQ(e.vigareta, 0);
  EXPECT_FALSE(f.Image73->isHidden());
  // Back to a point as reference: the straight beam comes back with it.
  clicaImagem(f.Image74);
  EXPECT_EQ(e.ptreferencia, 1);
  EXPECT_EQ(e.vigareta, 1);
  EXPECT_FALSE(f.Image71->isHidden());
  EXPECT_FALSE(f.Image72->isHidden());
  EXPECT_TRUE(f.Image73->isHidden());
  clicaImagem(f.Image72);
  clicaImagem(f.Image73);
  EXPECT_EQ(e.vigareta, 1);
}

// Two beams entered by clicks: the first down x = 5 from (5; 9) to (5; 5),
// free; the second across it from (9; 5) to (1; 5). The first ends on the
// second's face turned towards it (y = 5,10), its outline on the far face
// (y = 4,90); the second is split on either side of it.
TEST(PlantorVigasConstrucao, ABeamMadeAcrossTheEndOfAnotherByClicks) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  for (const auto& [x, y] : {std::pair{5.0, 9.0}, {5.0, 5.0}, {1.0, 5.0}, {9.0, 5.0}})
    e.AcrescentaPontoDxf({x, y, 1, 0, 0, 1});
  vz::plantor::OrdenaPontosDxf(e);
  j.abrePainel();
  auto* p = f.painelViga.get();
  p->Button42->click();
  j.clica(5, 9);
  j.clica(5, 5);
  j.clica(5, 5, Qt::RightButton);
  ASSERT_EQ(e.NumeroDeVigas, 1) << j.ultima();
  p->mostraReferencia(vz::plantor::kCentro);  // the next beam on its centre line too
  j.clica(9, 5);
  j.clica(1, 5);
  j.clica(1, 5, Qt::RightButton);
  ASSERT_EQ(e.NumeroDeVigas, 2) << j.ultima();
  const auto& O = e.Vigas[1];
  const auto& o = e.BarrasDaViga[O.barras[1]];
  EXPECT_NEAR(o.xesqfim, 4.9, 1e-9);
  EXPECT_NEAR(o.yesqfim, 5.1, 1e-9);
  EXPECT_NEAR(o.xcentrofim, 5.0, 1e-9);
  EXPECT_NEAR(o.ycentrofim, 5.1, 1e-9);
  EXPECT_NEAR(o.xdirfim, 5.1, 1e-9);
  EXPECT_NEAR(o.ydirfim, 5.1, 1e-9);
  EXPECT_NEAR(O.xextremo[3], 4.9, 1e-9);
  EXPECT_NEAR(O.yextremo[3], 4.9, 1e-9);
  EXPECT_NEAR(O.yextremo[4], 4.9, 1e-9);
  EXPECT_NEAR(O.xextremo[5], 5.1, 1e-9);
  EXPECT_EQ(O.fimlivre, 0);
  EXPECT_EQ(O.vigasfim[1], 2);
  ASSERT_EQ(e.Vigas[2].numerobarras, 2);
  EXPECT_NEAR(e.BarrasDaViga[e.Vigas[2].barras[1]].xcentrofim, 5.1, 1e-9);
  EXPECT_NEAR(e.BarrasDaViga[e.Vigas[2].barras[2]].xcentroinicio, 4.9, 1e-9);
}
