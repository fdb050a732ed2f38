// The beam entry through the window, offscreen, on the sample plan: the beam
// panel's refusals, two wall points picked on the canvas, the beam made by
// the right button, the panel ready for the next beam.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>

#include "platform/dialogs.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/elements/Panel12.h"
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


// A wall line of the sample drawing long enough for a beam (the first line
// when none is).
vz::plantor::TLinhaDxf paredeLonga(const vz::plantor::PlantorState& e) {
  int32_t k = 1;
  for (int32_t i = 1; i <= e.NumeroDeLinhasDXF; ++i) {
    const auto& l = e.DXFlinha[i];
    if (std::hypot(l.x2 - l.x1, l.y2 - l.y1) > 2.0 && l.x1 > 1 && l.x2 > 1) {
      k = i;
      break;
    }
  }
  return e.DXFlinha[k];
}

// A 20 x 20 column centred on the wall line's start.
vz::plantor::TPilarPlanta pilarNoInicio(const vz::plantor::TLinhaDxf& parede) {
  vz::plantor::TPilarPlanta c;
  c.secao = 1;
  c.bw = 20;
  c.h = 20;
  for (int q = 1; q <= 4; ++q) {
    c.xcalculo[q] = parede.x1 + (q == 2 || q == 3 ? 0.05 : -0.05);
    c.ycalculo[q] = parede.y1 + (q >= 3 ? 0.05 : -0.05);
  }
  return c;
}

}  // namespace

TEST(PlantorVigas, EnterABeamByTwoClicksOnTheSamplePlan) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  DialogScript::queueFile(j.b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  f.Image2Click();
  ASSERT_EQ(e.LeuDxf, 1);
  ASSERT_EQ(e.desenhoescalonado, 1);

  // No base point, then no column: one critique each, the panel stays closed.
  e.PontoBaseInformado = 0;
  DialogScript::reset();
  f.Image61Click();
  EXPECT_EQ(j.ultima(), " Ponto Base não informado");
  EXPECT_TRUE(f.Panel12->isHidden());
  e.PontoBaseInformado = 1;
  f.Image61Click();
  EXPECT_EQ(j.ultima(), " Primeiro lance os Pilares");
  EXPECT_TRUE(f.Panel12->isHidden());

  // A wall line of the drawing, long enough for a beam, and a column at its start.
  const vz::plantor::TLinhaDxf parede = paredeLonga(e);
  ASSERT_EQ(e.AcrescentaPilar(pilarNoInicio(parede)), 1);

  f.Image61Click();
  ASSERT_FALSE(f.Panel12->isHidden());
  auto* p = f.painelViga.get();
  EXPECT_EQ(p->referencia(), vz::plantor::kFace1);
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) p->grab().save(QString::fromUtf8(png) + "-painel-viga.png");
  p->Edit20->setText("15");
  p->Edit21->setText("45");
  p->mostraReferencia(vz::plantor::kCentro);
  p->vigaconcretoaparente->setChecked(true);

  // A zero height is a critique at the first pick, nothing is taken.
  f.Button42Click();
  ASSERT_EQ(e.incluirviga, 1);
  EXPECT_TRUE(f.Panel12->isHidden());
  p->Edit21->setText("0");
  DialogScript::reset();
  j.clica(parede.x1, parede.y1);
  EXPECT_EQ(e.nuptauxvg, 0);
  EXPECT_NE(j.ultima().find(" h da Viga"), std::string::npos) << j.ultima();
  p->Edit21->setText("45");

  j.clica(parede.x1, parede.y1);
  ASSERT_EQ(e.nuptauxvg, 1) << j.ultima();
  EXPECT_FALSE(f.Panel12->isHidden());  // compact, beside the point
  EXPECT_TRUE(p->Button42->isHidden());
  j.clica(parede.x2, parede.y2);
  ASSERT_EQ(e.nuptauxvg, 2) << j.ultima();
  EXPECT_EQ(f.Edit1->text(), QString::fromUtf8("Informe o restante da viga "));
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) {
    p->grab().save(QString::fromUtf8(png) + "-painel-viga-compacto.png");
    f.grab().save(QString::fromUtf8(png) + "-viga-croqui.png");
  }

  // The right button makes the beam.
  j.clica(parede.x2, parede.y2, Qt::RightButton);
  ASSERT_EQ(e.NumeroDeVigas, 1) << j.ultima();
  const auto& V = e.Vigas[1];
  EXPECT_GE(V.numerobarras, 1);
  EXPECT_EQ(V.referencia, vz::plantor::kCentro);
  EXPECT_FLOAT_EQ(e.BarrasDaViga[V.barras[1]].bwviga, 15);
  EXPECT_FLOAT_EQ(e.BarrasDaViga[V.barras[1]].hviga, 45);
  EXPECT_EQ(V.pilarinicio, 1);  // rests on the column at its start
  EXPECT_EQ(e.nuptauxvg, 0);
  EXPECT_EQ(e.incluirviga, 1);  // armed for the next beam
  EXPECT_EQ(f.Edit1->text(), QString::fromUtf8("Informe a próxima viga "));
  EXPECT_FALSE(f.Image100->isHidden());
  EXPECT_EQ(p->referencia(), vz::plantor::kFace1);
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) f.grab().save(QString::fromUtf8(png) + "-viga-criada.png");

  // "Fim" closes the panel and every beam command.
  f.Button51Click();
  EXPECT_TRUE(f.Panel12->isHidden());
  EXPECT_EQ(e.incluirviga, 0);
  EXPECT_EQ(e.manipulaviga, 0);
}

TEST(PlantorVigas, PlasterStepsStopAtZeroAndSeven) {
  Janela j;
  auto* p = j.f->painelViga.get();
  p->Edit27->setText("0,5");
  j.f->Button40Click();
  EXPECT_EQ(p->Edit27->text(), "0");
  j.f->Button40Click();
  EXPECT_EQ(p->Edit27->text(), "0");
  p->Edit27->setText("6,5");
  j.f->Button39Click();
  j.f->Button39Click();
  EXPECT_EQ(p->Edit27->text(), "7");
}

namespace {

// The sample drawing read, a wall line long enough for a beam and a column
// at its start: what a beam by two clicks needs.
vz::plantor::TLinhaDxf preparaParede(Janela& j) {
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  DialogScript::queueFile(j.b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  f.Image2Click();
  EXPECT_EQ(e.LeuDxf, 1);
  e.PontoBaseInformado = 1;
  const vz::plantor::TLinhaDxf parede = paredeLonga(e);
  EXPECT_EQ(e.AcrescentaPilar(pilarNoInicio(parede)), 1);
  return parede;
}

void entraViga(Janela& j, const vz::plantor::TLinhaDxf& parede) {
  TForm2014a& f = *j.f;
  f.painelViga->Edit20->setText("15");
  f.painelViga->Edit21->setText("45");
  f.Button42Click();
  j.clica(parede.x1, parede.y1);
  j.clica(parede.x2, parede.y2);
  j.clica(parede.x2, parede.y2, Qt::RightButton);
}

}  // namespace

TEST(PlantorVigas, UndoTheLastBeamKeepsTheWindowAndTheOtherWork) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  const auto parede = preparaParede(j);
  f.Image61Click();
  auto* p = f.painelViga.get();
  ASSERT_FALSE(f.Panel12->isHidden()) << j.ultima();
  EXPECT_TRUE(p->Button143->isHidden());  // nothing made yet

  // Nothing to undo yet: a critique, nothing changed.
  DialogScript::reset();
  f.Button143Click();
  EXPECT_EQ(j.ultima(), " Não há viga a desfazer.");

  const auto vigas0 = e.Vigas;
  const auto barras0 = e.BarrasDaViga;
  const auto juncoes0 = e.tabjuncao;
  const int32_t nbarras0 = e.NumeroBarrasViga, njuncoes0 = e.numerodajuncao;
  entraViga(j, parede);
  ASSERT_EQ(e.NumeroDeVigas, 1) << j.ultima();
  EXPECT_FALSE(p->Button143->isHidden());
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) p->grab().save(QString::fromUtf8(png) + "-painel-desfaz.png");

  // Other unsaved work after the beam: a column and an auxiliary line.
  vz::plantor::TPilarPlanta c;
  c.secao = 1;
  c.bw = 20;
  c.h = 20;
  for (int q = 1; q <= 4; ++q) {
    c.xcalculo[q] = parede.x2 + 3 + (q == 2 || q == 3 ? 0.05 : -0.05);
    c.ycalculo[q] = parede.y2 + 3 + (q >= 3 ? 0.05 : -0.05);
  }
  ASSERT_EQ(e.AcrescentaPilar(c), 2);
  const int32_t linhas = e.numerolinhasaux;
  ASSERT_GT(e.AcrescentaLinhaAuxiliar({0, 1, 5, 1}), 0);

  DialogScript::reset();
  p->Button143->click();
  EXPECT_TRUE(DialogScript::log().empty()) << j.ultima();
  EXPECT_TRUE(f.isVisible());  // the window stays open
  EXPECT_EQ(e.NumeroDeVigas, 0);
  EXPECT_EQ(e.NumeroBarrasViga, nbarras0);
  EXPECT_EQ(e.numerodajuncao, njuncoes0);
  EXPECT_TRUE(e.Vigas == vigas0);
  EXPECT_TRUE(e.BarrasDaViga == barras0);
  EXPECT_TRUE(e.tabjuncao == juncoes0);
  EXPECT_EQ(e.NumeroDePilaresDxf, 2);  // the column made after the beam stays
  EXPECT_EQ(e.numerolinhasaux, linhas + 1);
  EXPECT_TRUE(p->Button143->isHidden());
  EXPECT_FALSE(f.Image100->isHidden());  // still unsaved

  // Only once: a second undo is a critique.
  f.Button143Click();
  EXPECT_EQ(j.ultima(), " Não há viga a desfazer.");

  // A beam altered after it was made: the undo would lose the change, it is refused.
  entraViga(j, parede);
  ASSERT_EQ(e.NumeroDeVigas, 1) << j.ultima();
  e.BarrasDaViga[e.Vigas[1].barras[1]].hviga = 60;
  DialogScript::reset();
  f.Button143Click();
  EXPECT_NE(j.ultima().find("alteradas depois da última viga"), std::string::npos) << j.ultima();
  EXPECT_EQ(e.NumeroDeVigas, 1);
  EXPECT_FLOAT_EQ(e.BarrasDaViga[e.Vigas[1].barras[1]].hviga, 60);
}

TEST(PlantorVigas, AlterASpanPickedOnThePlanAndSaveIt) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  const auto parede = preparaParede(j);
  f.Image61Click();
  auto* p = f.painelViga.get();
  ASSERT_FALSE(f.Panel12->isHidden()) << j.ultima();

  // No beam yet: "Alterar" is refused and nothing is armed.
  DialogScript::reset();
  p->Button44->click();
  EXPECT_EQ(j.ultima(), " Não há viga informada.");
  EXPECT_EQ(f.alterarviga, 0);

  entraViga(j, parede);
  ASSERT_EQ(e.NumeroDeVigas, 1) << j.ultima();
  f.Image61Click();
  p->Button44->click();
  ASSERT_EQ(f.alterarviga, 1);
  EXPECT_TRUE(f.Panel12->isHidden());
  EXPECT_EQ(f.Edit1->text(), QString::fromUtf8(" Selecione a Viga a alterar"));

  // A click on the beam shows its span 1.
  const double xm = (parede.x1 + parede.x2) / 2, ym = (parede.y1 + parede.y2) / 2;
  j.clica(xm, ym);
  ASSERT_EQ(e.AchouAViga, 1);
  ASSERT_FALSE(f.Panel12->isHidden());
  EXPECT_FALSE(p->alteracao->isHidden());
  EXPECT_TRUE(p->Button41->isHidden());
  EXPECT_TRUE(p->Button143->isHidden());
  EXPECT_EQ(p->Edit31->text(), "1");
  EXPECT_EQ(p->Edit35->text(), "1");
  EXPECT_EQ(p->Edit32->text(), QString::number(e.Vigas[1].numerobarras));
  EXPECT_EQ(p->Edit21->text(), "45");
  EXPECT_TRUE(f.Image1->geometry().contains(p->geometry())) << "panel inside the canvas";
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) {
    p->grab().save(QString::fromUtf8(png) + "-painel-alteracao.png");
    f.grab().save(QString::fromUtf8(png) + "-viga-alteracao.png");
  }

  const int32_t barra = e.Vigas[1].barras[1];
  // A height that does not read: a critique naming it, the span unchanged.
  p->Edit21->setText("4x");
  DialogScript::reset();
  p->Button93->click();
  EXPECT_NE(j.ultima().find("Altura da viga (h)"), std::string::npos) << j.ultima();
  EXPECT_FLOAT_EQ(e.BarrasDaViga[barra].hviga, 45);
  EXPECT_FALSE(f.Panel12->isHidden());

  // "-" on span 1 stores the panel and stays on span 1.
  p->Edit21->setText("50,5");
  p->apelidoviga->setText("7");
  p->Button75->click();
  EXPECT_EQ(e.VaoAtivo, 1);
  EXPECT_EQ(p->Edit35->text(), "1");
  EXPECT_FLOAT_EQ(e.BarrasDaViga[barra].hviga, 50.5f);
  EXPECT_EQ(p->Edit21->text(), "50,5");

  // "Salva": the section, the extra load and the number into the span and the beam.
  p->Edit21->setText("55");
  p->Edit52->setText("120");
  p->Edit28->setText("260");
  p->Button93->click();
  EXPECT_FLOAT_EQ(e.BarrasDaViga[barra].hviga, 55);
  EXPECT_FLOAT_EQ(e.BarrasDaViga[barra].cargaextra, 120);
  EXPECT_FLOAT_EQ(e.BarrasDaViga[barra].alturaparede, 260);
  EXPECT_EQ(e.Vigas[1].numeroapelido, 7);
  EXPECT_TRUE(f.Panel12->isHidden());
  EXPECT_EQ(e.AchouAViga, 0);
  EXPECT_EQ(f.Edit1->text(), QString::fromUtf8("Seleciona Viga para Alteração. "));
  EXPECT_EQ(f.alterarviga, 1);  // the next beam may be picked

  // "H Parede H Viga P/Todos" on every span of the beam.
  j.clica(xm, ym);
  ASSERT_EQ(e.AchouAViga, 1);
  p->Edit21->setText("40");
  p->Edit28->setText("280");
  p->Button108->click();
  for (int32_t k = 1; k <= e.Vigas[1].numerobarras; ++k) {
    EXPECT_FLOAT_EQ(e.BarrasDaViga[e.Vigas[1].barras[k]].hviga, 40);
    EXPECT_FLOAT_EQ(e.BarrasDaViga[e.Vigas[1].barras[k]].alturaparede, 280);
  }
}
