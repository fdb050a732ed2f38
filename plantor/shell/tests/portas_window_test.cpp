// Doors and windows through the window, offscreen, on the sample plan with a
// beam along its bottom wall (filled into the tables): the panel's checks,
// the two-line include, the removal asked first, the capture refused while
// openings exist and the heights saved to PortaJanela.par.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>

#include "platform/dialogs.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/JanelaFixture.h"
#include "plantor/shell/tests/ObraFixture.h"
#include "shared/paths.h"
#include "shared/textio.h"
#include "shared/ui/TForm3.h"

using namespace plantor;
using vz::platform::DialogScript;

namespace {

struct Janela : test::JanelaPlantor {
  Janela() : JanelaPlantor(test::Projeto::Exemplo, test::kTela1366) {}
};

// A beam of one bar along the bottom wall (the sample's first line), 20 cm
// wide, and two jamb lines across it at x 2 and 3.2.
double yParede = 0;
void vigaEJambas(vz::plantor::PlantorState& e) {
  yParede = e.DXFlinha[1].y1;
  vz::plantor::TBarraViga b;
  b.xcentroinicio = 0, b.ycentroinicio = yParede + 0.1, b.xcentrofim = 10, b.ycentrofim = yParede + 0.1;
  b.xesqinicio = 0, b.yesqinicio = yParede + 0.2, b.xesqfim = 10, b.yesqfim = yParede + 0.2;
  b.xdirinicio = 0, b.ydirinicio = yParede, b.xdirfim = 10, b.ydirfim = yParede;
  b.hviga = 50, b.bwviga = 20;
  const int32_t nb = e.AcrescentaBarraViga(b);
  e.NumeroDeVigas = 1;
  e.Vigas[1].numerobarras = 1;
  e.Vigas[1].barras[1] = nb;
  vz::plantor::TPilarPlanta p;
  p.secao = vz::plantor::kSecaoRetangulo;
  p.numerocantos = 4;
  p.bw = 20, p.h = 20;
  e.AcrescentaPilar(p);
  const int32_t parede = e.DXFlinha[1].layer;
  e.AcrescentaLinhaDxf({2, yParede - 0.3, 2, yParede + 0.5, 0, parede});
  e.AcrescentaLinhaDxf({3.2, yParede - 0.3, 3.2, yParede + 0.5, 0, parede});
}

}  // namespace

TEST(PlantorPortas, IncludeRemoveAndSaveHeightsOnTheSamplePlan) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  DialogScript::queueFile(j.b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  f.Image2Click();
  ASSERT_EQ(e.desenhoescalonado, 1);

  // Refused without a base point, then without beams.
  DialogScript::reset();
  f.Image78Click();
  EXPECT_EQ(j.ultima(), " Ponto Base não informado");
  EXPECT_TRUE(f.Panel18->isHidden());
  e.PontoBaseInformado = 1;
  vigaEJambas(e);
  f.Image78Click();
  ASSERT_FALSE(f.Panel18->isHidden()) << j.ultima();
  EXPECT_EQ(f.Edit37->text(), "1,20");
  EXPECT_EQ(f.Edit38->text(), "2,10");
  EXPECT_LE(f.Panel18->geometry().bottom(), f.height());
  EXPECT_GE(f.Panel18->height(), f.Panel18->minimumSizeHint().height());

  // Include a door: two clicks, one on each jamb line.
  f.incporta->setChecked(true);
  f.Button97Click();
  EXPECT_FALSE(f.Image100->isHidden());
  j.clica(2.02, yParede + 0.4);
  EXPECT_EQ(f.Edit1->text(), "Informe o Fim da Janela");
  j.clica(3.18, yParede + 0.4);
  ASSERT_EQ(e.numerojanelas, 1);
  EXPECT_FLOAT_EQ(e.DXFjanela[1].alturaabertura, 2.1f);
  EXPECT_EQ(e.DXFjanela[1].viga, 1);
  EXPECT_TRUE(f.Edit1->text().startsWith(QString::fromUtf8("Abertura 1 incluída na viga 1.")));
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) f.grab().save(QString::fromUtf8(png) + "-portas.png");

  // Capture refused while openings exist.
  DialogScript::reset();
  f.caputraportajanelasClick();
  EXPECT_EQ(j.ultima(), "Já há Janelas no Projeto, apague-os.");
  EXPECT_EQ(e.numerojanelas, 1);

  // Remove: asked first; "Não" keeps it, "Sim" removes it.
  f.Button98Click();
  DialogScript::reset();
  DialogScript::queueAnswer(6);
  j.clica(2.5, yParede + 0.25);
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(j.ultima(), " Retira a abertura 1 da viga 1 (altura 2,10 m)?");
  EXPECT_EQ(e.DXFjanela[1].viga, 1);
  DialogScript::queueAnswer(5);
  j.clica(2.5, yParede + 0.25);
  EXPECT_EQ(e.DXFjanela[1].viga, 0);

  // Heights saved to the project's file; a bad one is refused.
  f.Edit37->setText("1,5");
  f.Edit38->setText("2,2");
  f.Button102Click();
  EXPECT_EQ(vz::readWholeFile(vz::obraFile("CUR01", "PortaJanela.par")).value_or(""), "1.500000\n2.200000\n");
  EXPECT_FLOAT_EQ(f.st.aberturas.PadHporta, 2.2f);
  f.Edit38->setText("abc");
  DialogScript::reset();
  f.Button102Click();
  EXPECT_NE(j.ultima().find("Altura das Portas"), std::string::npos) << j.ultima();
  EXPECT_EQ(vz::readWholeFile(vz::obraFile("CUR01", "PortaJanela.par")).value_or(""), "1.500000\n2.200000\n");
  f.Button101->click();
  EXPECT_TRUE(f.Panel18->isHidden());
}

// Beam removal through the window: armed without beams it is refused; a
// click picks the nearest beam and "Confirma retirada Viga" removes it.
TEST(PlantorVigas, RemovalPanelOnTheSamplePlan) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  DialogScript::queueFile(j.b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  f.Image2Click();
  DialogScript::reset();
  EXPECT_FALSE(f.armaRetiradaViga());
  EXPECT_EQ(j.ultima(), " Não há viga informada.");
  EXPECT_EQ(f.retirarviga, 0);

  vigaEJambas(e);
  ASSERT_TRUE(f.armaRetiradaViga());
  EXPECT_EQ(f.Edit1->text(), "Selecione a Viga a Retirar");
  j.clica(5, yParede + 0.3);
  ASSERT_FALSE(f.Panel15->isHidden());
  EXPECT_EQ(e.AchouAViga, 1);
  EXPECT_EQ(f.Label15->text(), "Confirma retirada Viga 1");
  EXPECT_TRUE(f.Image1->geometry().contains(f.Panel15->geometry()));
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) f.grab().save(QString::fromUtf8(png) + "-retira-viga.png");
  f.Button64->click();
  EXPECT_EQ(e.Vigas[1].numerobarras, 0);
  EXPECT_EQ(e.NumeroDeVigas, 0);
  EXPECT_FALSE(f.Image100->isHidden());
  f.Button70->click();
  EXPECT_TRUE(f.Panel15->isHidden());
  EXPECT_EQ(f.retirarviga, 0);
}
