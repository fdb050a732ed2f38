// The floor commands through the window, offscreen, on the sample project:
// the floor panel's steps only choose, "Ok" and the toolbar steps load; a
// changed floor is saved after a question, and each floor's tables are
// always written under its own number.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/dialogs.h"
#include "plantor/architecture/ArquivosDeLancamento.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/JanelaFixture.h"
#include "plantor/shell/tests/ObraFixture.h"
#include "shared/textio.h"
#include "shared/ui/TForm3.h"

using namespace plantor;
using vz::platform::DialogScript;
using vz::plantor::ArquivoPiso;
using vz::plantor::CaminhoArquivoPiso;

namespace {


struct Janela : test::JanelaPlantor {
  Janela() : JanelaPlantor(test::Projeto::Exemplo, test::kTela1366) {}
  // The lines file of floor `piso`, or nothing when the floor has none.
  std::optional<std::string> linhas(int piso) const {
    return vz::readWholeFile(CaminhoArquivoPiso(ArquivoPiso::Linhas, "CUR01", piso));
  }
  void importa(const std::filesystem::path& dxf) {
    DialogScript::queueFile(dxf);
    f->Image2Click();
    f->estado.PontoBaseInformado = 1;  // the base point's own road is the architecture test's
  }
  void grava(const char* nome) const {
    if (const char* png = std::getenv("VZ_GRAVA_TELA")) f->grab().save(QString::fromUtf8(png) + nome);
  }
};

}  // namespace

// At 1366 x 768 every tool of the left toolbar, the floor tools among them,
// has its own room: none overlaps another or runs past the bottom.
TEST(PlantorPisos, ToolbarFitsA768HighWindow) {
  Janela j;
  TForm2014a& f = *j.f;
  QApplication::processEvents();
  std::vector<QWidget*> ferramentas;
  for (QWidget* w : f.Panel1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisible()) ferramentas.push_back(w);
  ASSERT_GT(ferramentas.size(), 15u);
  for (std::size_t a = 0; a < ferramentas.size(); ++a) {
    const QRect ra = ferramentas[a]->geometry();
    EXPECT_LE(ra.bottom(), f.Panel1->height()) << ferramentas[a]->objectName().toStdString();
    EXPECT_GE(ra.height(), ferramentas[a]->minimumSizeHint().height()) << ferramentas[a]->objectName().toStdString();
    for (std::size_t b = a + 1; b < ferramentas.size(); ++b)
      EXPECT_FALSE(ra.intersects(ferramentas[b]->geometry()))
          << ferramentas[a]->objectName().toStdString() << " / " << ferramentas[b]->objectName().toStdString();
  }
  EXPECT_FALSE(f.Image66->isHidden());
  EXPECT_FALSE(f.Image97->isHidden());
  // The floor tools have pictures of their own, not the load's and the save's.
  EXPECT_NE(f.Image66->toolTip(), f.Image36->toolTip());
}

TEST(PlantorPisos, SteppingFloorsOnTheSampleNeverWritesAFloorUnderAnotherNumber) {
  Janela j;
  TForm2014a& f = *j.f;
  auto& e = f.estado;
  ASSERT_EQ(e.PisoAtivo, 1);
  EXPECT_EQ(f.Edit29->text(), "Cobertura");

  // Floor 1: the sample plan, saved.
  j.importa(j.b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  ASSERT_EQ(e.LeuDxf, 1);
  const int32_t linhasTerreo = e.NumeroDeLinhasDXF;
  ASSERT_GT(linhasTerreo, 1);

  // The floor panel's "+" chooses floor 2 but a save still writes floor 1.
  f.Image66Click();
  f.Button48Click();
  EXPECT_EQ(f.PisoEscolhido, 2);
  EXPECT_EQ(e.PisoAtivo, 1);
  EXPECT_EQ(f.Edit29->text(), "Tipo");
  DialogScript::reset();
  ASSERT_TRUE(f.Image35Click()) << j.ultima();
  ASSERT_TRUE(j.linhas(1).has_value());
  EXPECT_FALSE(j.linhas(2).has_value());
  const std::string piso1 = *j.linhas(1);
  j.grava("-pisos-painel.png");

  // Toolbar "+": floor 1 is saved, so no question; floor 2 has no files and
  // shows an empty plan.
  DialogScript::reset();
  f.Button136Click();
  EXPECT_TRUE(DialogScript::log().empty()) << j.ultima();
  EXPECT_EQ(e.PisoAtivo, 2);
  EXPECT_EQ(e.NumeroDeLinhasDXF, 0);
  EXPECT_EQ(e.LeuDxf, 0);
  EXPECT_EQ(f.Edit29->text(), "Tipo");
  EXPECT_EQ(f.windowTitle().toStdString(), "Obra : CUR01  Piso = Tipo (2)x   Pé Direito = 2,80 m");
  EXPECT_EQ(f.Salvalancamento->logica.PisoDestino, 2);

  // Floor 2 gets a plan of its own, then a change (an import counts as
  // saved); "-" refuses: floor 2 stays with its tables, nothing written.
  j.importa(std::filesystem::path(VZ_DXF_FIXTURES) / "linha_19.dxf");
  ASSERT_EQ(e.NumeroDeLinhasDXF, 1);
  f.Button133Click();  // "Deleta Janelas Do Piso Ativo"
  ASSERT_FALSE(f.Image100->isHidden());
  DialogScript::reset();
  f.Button137Click();
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(j.ultima(), "Salve os Dados Antes de Mudar de Piso");
  EXPECT_EQ(DialogScript::log()[0].buttons, (std::vector<std::string>{"Ok"}));
  EXPECT_EQ(e.PisoAtivo, 2);
  EXPECT_EQ(e.NumeroDeLinhasDXF, 1);
  EXPECT_FALSE(f.Image100->isHidden());
  EXPECT_FALSE(j.linhas(2).has_value());
  EXPECT_EQ(f.Salvalancamento->logica.PisoDestino, 2);

  // Saved once it is scaled, floor 2 is written under 2; "-" then brings
  // floor 1 back from its own files, untouched.
  e.desenhoescalonado = 1;  // the scaling's own road is the architecture test's
  DialogScript::reset();
  ASSERT_TRUE(f.Image35Click()) << j.ultima();
  ASSERT_TRUE(j.linhas(2).has_value());
  DialogScript::reset();
  f.Button137Click();
  EXPECT_TRUE(DialogScript::log().empty()) << j.ultima();
  EXPECT_EQ(e.PisoAtivo, 1) << j.ultima();
  EXPECT_EQ(e.NumeroDeLinhasDXF, linhasTerreo);
  EXPECT_EQ(f.Edit29->text(), "Cobertura");
  EXPECT_EQ(*j.linhas(1), piso1);
  EXPECT_FALSE(f.Image101->isHidden());  // the floor just loaded is saved
  EXPECT_TRUE(f.Panel25->isHidden());    // the empty floor's calibration panel put away
  j.grava("-pisos-1.png");

  // Floor panel: "+" then "Ok" loads floor 2 as it was saved.
  f.Image66Click();
  f.Button48Click();
  f.Button47Click();
  EXPECT_EQ(e.PisoAtivo, 2);
  EXPECT_EQ(e.NumeroDeLinhasDXF, 1);
  EXPECT_TRUE(f.Panel13->isHidden());
  EXPECT_EQ(f.Salvalancamento->logica.PisoDestino, 2);

  // Beyond the last floor and below the first the steps stay put.
  f.Button136Click();
  f.Button136Click();
  f.Button136Click();
  EXPECT_EQ(e.PisoAtivo, 4);
  f.Button136Click();
  EXPECT_EQ(e.PisoAtivo, 4);
  for (int i = 0; i < 5; ++i) f.Button137Click();
  EXPECT_EQ(e.PisoAtivo, 1);
  EXPECT_EQ(e.NumeroDeLinhasDXF, linhasTerreo);
  // Nothing was ever written for floors 3 and 4, which were never changed.
  EXPECT_FALSE(j.linhas(3).has_value());
  EXPECT_FALSE(j.linhas(4).has_value());
  EXPECT_EQ(*j.linhas(1), piso1);

  // The copy panel opened on the active floor.
  f.Image97Click();
  EXPECT_FALSE(f.Panel26->isHidden());
  EXPECT_EQ(f.Edit65->text(), "Cobertura");
  j.grava("-pisos-copia.png");
}
