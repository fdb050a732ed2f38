// The slab panel, the beam-check report and the link panel through the
// window, offscreen, on a floor of two rooms filled into the window's tables:
// capture, alter, remove and include slabs, the refusals, links released and
// linked. The panels are grabbed to PNG files in the temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <filesystem>

#include "platform/dialogs.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/model/tests/PisoLajes.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/JanelaFixture.h"
#include "plantor/shell/tests/ObraFixture.h"
#include "shared/ui/TForm3.h"

using namespace plantor;
using vz::platform::DialogScript;

namespace {

struct Janela : test::JanelaPlantor {
  Janela() : JanelaPlantor(test::Projeto::Pequena, test::kTela1366) { QApplication::processEvents(); }
  // Two rooms of 5 x 4 m sharing the middle beam, which ends on the top
  // beam at a junction; "QUARTO" and "COZINHA" on the slab layer.
  int32_t topo = 0, meio = 0;
  void montaPiso() {
    using vz::plantor::test::PisoLajes;
    PisoLajes p(f->estado);
    const int32_t A = p.pilar(0, 0), B = p.pilar(5, 0), C = p.pilar(10, 0), D = p.pilar(10, 4), F = p.pilar(0, 4);
    p.viga({{0, 0, A}, {5, 0, B}, {10, 0, C}});
    topo = p.viga({{0, 4, F}, {5, 4}, {10, 4, D}});
    p.viga({{0, 0, A}, {0, 4, F}});
    meio = p.viga({{5, 0, B}, {5, 4}});
    p.viga({{10, 0, C}, {10, 4, D}});
    p.junta(topo, 1, meio);
    p.junta(meio, 1, topo);
    p.texto(2.5, 2, "QUARTO");
    p.texto(7.5, 2, "COZINHA");
    f->estado.vista.SetUniverso(-2, -3, 14, 7);
    f->Image3Click();
  }
  void grava(QWidget* w, const char* nome) {
    QApplication::processEvents();
    const auto arquivo = std::filesystem::temp_directory_path() / nome;
    EXPECT_TRUE(w->grab().save(QString::fromStdString(arquivo.string())));
  }
};

}  // namespace

TEST(PlantorLajes, PanelRefusesBeforeColumnsAndBeams) {
  Janela j;
  TForm2014a& f = *j.f;
  f.estado.LeuDxf = f.estado.desenhoescalonado = f.estado.PontoBaseInformado = 1;
  f.Image76Click();
  EXPECT_EQ(j.ultima(), " Primeiro lance os Pilares");
  EXPECT_FALSE(f.Panel14->isVisible());
  f.estado.NumeroDePilaresDxf = 1;
  f.Image76Click();
  EXPECT_EQ(j.ultima(), " Primeiro lance as Vigas");
  f.Button58Click();
  EXPECT_EQ(j.ultima(), " Não há lajes informadas.");
  f.RetirarClick();
  EXPECT_EQ(DialogScript::log().back().caption, " Crítica da Retirada de Lajes ");
}

TEST(PlantorLajes, CaptureAlterRemoveAndIncludeSlabs) {
  Janela j;
  TForm2014a& f = *j.f;
  j.montaPiso();
  // The beam tool's pickers stay as they were when the slab panel opens.
  f.st.NumeroTIJOLOS = 2;
  f.st.NumeroAPLICAS = 1;
  f.Image76Click();
  ASSERT_TRUE(f.Panel14->isVisible());
  EXPECT_EQ(f.st.NumeroTIJOLOS, 2);
  EXPECT_EQ(f.st.NumeroAPLICAS, 1);
  EXPECT_GT(f.estado.numerodadosptexpande, 0);

  f.Button56Click();
  ASSERT_TRUE(f.Panel17->isVisible());
  EXPECT_EQ(f.Memo1->document()->blockCount(), 9 + f.estado.numerodadosptexpande);
  j.grava(f.Panel17, "vz_relatorio_vigas.png");
  f.Button94Click();
  EXPECT_FALSE(f.Panel17->isVisible());

  f.Image76Click();
  f.Button73Click();
  ASSERT_EQ(f.estado.NumeroDeLajes, 2) << j.ultima();
  EXPECT_EQ(f.estado.LAJES[1].codigouso, 1);
  EXPECT_EQ(f.estado.LAJES[2].codigouso, 2);
  EXPECT_EQ(f.estado.LAJES[1].idvertice[3], j.topo * 1000 + j.meio);
  EXPECT_TRUE(f.Image100->isVisible());

  // Alter the first slab: thickness, then a thickness that is no number.
  f.Image76Click();
  f.Button58Click();
  j.clica(2, 2.5);
  ASSERT_TRUE(f.Panel14->isVisible());
  EXPECT_EQ(f.estado.AchouALaje, 1);
  EXPECT_EQ(f.alturalajetxt->text(), "12");
  EXPECT_EQ(f.bwequitxt->text(), "5,000");
  EXPECT_TRUE(f.Button111->isVisible());
  EXPECT_FALSE(f.Button57->isVisible());
  f.lajemista->click();
  EXPECT_TRUE(f.Panel20->isVisible());
  j.grava(&f, "vz_plantor_lajes.png");
  j.grava(f.Panel14, "vz_painel_lajes.png");
  f.lajemacica->click();
  EXPECT_FALSE(f.Panel20->isVisible());
  f.alturalajetxt->setText("15");
  f.Button111Click();
  EXPECT_FLOAT_EQ(f.estado.LAJES[1].alturalaje, 15);
  EXPECT_EQ(f.estado.LAJES[1].tipolaje, vz::plantor::kLajeMacica);
  const vz::plantor::TLaje antes = f.estado.LAJES[1];
  f.alturalajetxt->setText("quinze");
  const std::size_t n = DialogScript::log().size();
  f.Button111Click();
  EXPECT_EQ(DialogScript::log().size(), n + 1);
  EXPECT_EQ(f.estado.LAJES[1], antes);
  f.alturalajetxt->setText("15");
  // Hand edges: the edge panel opens when the automatic contour is cleared.
  f.CheckBox1->setChecked(false);
  EXPECT_TRUE(f.Panel19->isVisible());
  j.grava(f.Panel19, "vz_bordos_laje.png");
  f.engaste[2]->setChecked(true);
  f.Button111Click();
  EXPECT_EQ(f.estado.LAJES[1].contornoautomatico, 0);
  EXPECT_EQ(f.estado.LAJES[1].condicaobordo[0][1], 1);
  f.Button55Click();
  EXPECT_FALSE(f.Panel14->isVisible());
  EXPECT_EQ(f.st.alterarlaje, 0);

  // Remove the second slab, then include it again by a click inside.
  f.Image76Click();
  f.RetirarClick();
  j.clica(7, 1);
  ASSERT_TRUE(f.Panel21->isVisible());
  EXPECT_EQ(f.estado.AchouALaje, 2);
  f.Button112Click();
  EXPECT_EQ(f.estado.NumeroDeLajes, 1);
  // A confirmation left over after Esc removes nothing.
  j.clica(2, 1);
  ASSERT_TRUE(f.Panel21->isVisible());
  f.cancelaComandoClick();
  f.Button112Click();
  EXPECT_EQ(f.estado.NumeroDeLajes, 1);
  EXPECT_TRUE(f.estado.LAJES[1].xref > 0);
  EXPECT_FALSE(f.Panel21->isVisible());
  f.Button114Click();
  EXPECT_FALSE(f.Panel21->isVisible());
  const int32_t textos = f.estado.NumeroDeTextosDXF;
  f.Image76Click();
  f.Button57Click();
  EXPECT_EQ(f.Edit1->text(), "Selecione o centro da laje a incluir");
  j.clica(8, 3);
  EXPECT_EQ(f.estado.NumeroDeLajes, 2) << j.ultima();
  EXPECT_EQ(f.estado.NumeroDeTextosDXF, textos);
  EXPECT_TRUE(f.Panel14->isVisible());
  EXPECT_EQ(f.nulajetxt->text(), "2");
  // A second click in the same room is refused.
  j.clica(6, 1);
  EXPECT_EQ(j.ultima(), " Já hexiste uma laje neste local.");
  EXPECT_EQ(f.estado.NumeroDeLajes, 2);
}

TEST(PlantorLajes, LinksReleasedAndLinked) {
  Janela j;
  TForm2014a& f = *j.f;
  j.montaPiso();
  f.Image88Click();
  ASSERT_TRUE(f.Panel24->isVisible());
  EXPECT_EQ(f.Edit60->text(), "2");
  EXPECT_EQ(f.Edit59->text(), "1");
  EXPECT_EQ(f.Edit53->text(), QString("V%1").arg(j.topo));
  EXPECT_EQ(f.Edit54->text(), QString("V%1").arg(j.meio));
  EXPECT_FALSE(f.Edit55->isVisible());
  EXPECT_TRUE(f.Button118->isVisible());
  EXPECT_TRUE(f.Iengaste->isVisible());
  EXPECT_EQ(f.estado.AchouAViga1, j.meio);
  f.Button118Click();
  EXPECT_TRUE(f.Button119->isVisible());
  EXPECT_FALSE(f.Button118->isVisible());
  EXPECT_TRUE(f.Iapoio->isVisible());
  EXPECT_EQ(f.Edit53->palette().color(QPalette::Text).rgba(), 0xFF0000FFu);
  EXPECT_EQ(f.estado.AlterouVinculos, 1);
  j.grava(f.Panel24, "vz_vinculos.png");
  f.Button107Click();
  f.Button107Click();
  EXPECT_EQ(f.Edit59->text(), "2");
  f.Button117Click();
  EXPECT_EQ(f.Edit59->text(), "1");
  f.Button119Click();
  EXPECT_EQ(f.estado.vinculo[1].liberado, 0);
  f.Button105Click();
  EXPECT_FALSE(f.Panel24->isVisible());
  EXPECT_EQ(f.estado.AchouAViga, 0);
}
