#include <gtest/gtest.h>

#include <QScreen>

#include "platform/dialogs.h"
#include "platform/process.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/ObraFixture.h"
#include "shared/ui/TForm3.h"

using namespace plantor;
using vz::platform::DialogScript;
using vz::platform::ProcessRequest;

using test::Gravador;

namespace {
// A window on a project in a throw-away base directory, with its message
// dialog connected and the dialog log empty.
struct JanelaTeste {
  enum class Obra { Fixture, Exemplo };
  vz::test::TempBase b;
  std::unique_ptr<TForm2014a> f;
  std::unique_ptr<TForm3> dlg;
  explicit JanelaTeste(Obra obra) {
    if (obra == Obra::Exemplo) test::copiaExemplo(b);
    else test::escreveObra(b);
    DialogScript::reset();
    f = std::make_unique<TForm2014a>(QStringList{"99"});
    dlg = std::make_unique<TForm3>(f.get());
    f->ligaDialogos(dlg.get(), nullptr);
  }
};
}  // namespace

TEST(Plantor, StartsOnTheActiveProject) {
  vz::test::TempBase b;
  test::escreveObra(b);
  TForm2014a f({"99", "cad"});
  EXPECT_EQ(f.st.tipochamada, 99);
  EXPECT_EQ(f.windowTitle().toStdString(), "Obra : CUR01  Piso = Cobertura (2)x   Pé Direito = 2,80 m");
  EXPECT_EQ(f.Edit39->text(), "CUR01");
  EXPECT_EQ(f.Edit29->text(), "Cobertura");
  EXPECT_EQ(f.Edit28->text(), "280");
  EXPECT_FLOAT_EQ(f.estado.PeDireitoCentimetros, 280.0f);
  EXPECT_EQ(f.Edit6->text(), "14,5");
  EXPECT_EQ(f.Edit7->text(), "40");
  EXPECT_EQ(f.Edit17->text(), "22");
  EXPECT_EQ(f.Edit21->text(), "50");
  EXPECT_EQ(f.Edit20->text(), "14");
  EXPECT_EQ(f.Edit37->text(), "1,20");
  EXPECT_EQ(f.Edit38->text(), "2,10");
  EXPECT_EQ(f.Edit26->text(), "Contrapiso 3 cm");  // PadReboco = 2
  EXPECT_EQ(f.Edit34->text(), "Reboco 1,5 cm");    // PadRegularizacao = 1
  EXPECT_EQ(f.Edit33->text(), "Cerâmica");
  EXPECT_EQ(f.Edit36->text(), "Sala");
  EXPECT_EQ(f.Edit24->text(), "Tijolo furado");
  EXPECT_EQ(f.Edit45->text(), "Bloco cerâmico");
  EXPECT_EQ(f.APLICAS.NR(), 2);
  EXPECT_TRUE(f.soapelido->isChecked());
  EXPECT_FALSE(f.sonumero->isChecked());
  // Window from resotela.par; world window 0..1.5 x 10000 by 0..10000.
  EXPECT_EQ(f.width(), 1000);
  EXPECT_EQ(f.height(), 700);
  EXPECT_DOUBLE_EQ(f.estado.Limitex, 15000);
  EXPECT_DOUBLE_EQ(f.estado.vista.XUMAX, 15000);
  EXPECT_DOUBLE_EQ(f.estado.vista.YUMAX, 10000);
  EXPECT_EQ(f.st.deltaxcliente, f.Image1->width());
  // The canvas's bitmap and its clean copy are made when first reached.
  const QSize bitmap = f.Image1->bitmap().size();
  EXPECT_EQ(f.CopiaImage1.size(), bitmap);
  EXPECT_TRUE(f.Panel12->isHidden());
  EXPECT_TRUE(f.Panel3->isHidden());
  EXPECT_FALSE(f.Panel13->isHidden());
  EXPECT_TRUE(f.Image100->isHidden());
}

TEST(Plantor, ProjectWithoutHeaderFallsBackToCur01) {
  vz::test::TempBase b;
  test::escreveObra(b);
  b.write("tabelas/ObraAtiva.par", "OUTRA\n3\n5\n");
  TForm2014a f({"99"});
  EXPECT_EQ(f.Edit39->text(), "CUR01");
  EXPECT_EQ(b.read("tabelas/ObraAtiva.par"), "CUR01\n1\n1\n");
}

TEST(Plantor, NothingToReadStillStarts) {
  vz::test::TempBase b;  // empty base directory
  TForm2014a f({});
  EXPECT_EQ(f.Edit39->text(), "CUR01");
  EXPECT_EQ(f.windowTitle().toStdString(), "Obra : CUR01  Piso =  (0)x   Pé Direito = 0,00 m");
  EXPECT_EQ(f.Edit28->text(), "0");
  EXPECT_EQ(f.Edit6->text(), "12");
  EXPECT_EQ(f.Edit7->text(), "30");
  EXPECT_FALSE(f.sonumero->isChecked() || f.soapelido->isChecked() || f.osdois->isChecked());
  // No calibration: the world window still has a usable scale.
  EXPECT_GT(f.estado.vista.Ux, 0);
  EXPECT_GT(f.estado.vista.Uy, 0);
}

TEST(Plantor, HeaderWithNullFloorName) {
  vz::test::TempBase b;
  test::escreveObra(b);
  b.write("obras/CUR01/CUR01.edi", test::cabecalho("(null)", "\r\n"));
  TForm2014a f({"99"});
  EXPECT_EQ(f.Edit29->text(), "");
  EXPECT_EQ(f.Edit28->text(), "280");
}

TEST(Plantor, CallModeDecidesToolsAndWhoStartsOnClose) {
  struct Case {
    const char* modo;
    bool ferramentasOcultas;
    const char* programa;
  } cases[] = {{"10", true, "Gestalon"}, {"99", false, "Portalis"}, {"7", false, "Portalis"}};
  for (const auto& c : cases) {
    vz::test::TempBase b;
    test::escreveObra(b);
    b.write("Gestalon.exe", "");
    b.write("Portalis", "");
    Gravador g;
    {
      TForm2014a f({c.modo, "cad"});
      for (QWidget* w : std::initializer_list<QWidget*>{f.Image8, f.Image61, f.Image78, f.Image76, f.Image88,
                                                        f.Image89, f.Image100, f.Image101})
        EXPECT_EQ(w->isHidden(), c.ferramentasOcultas || w == f.Image100 || w == f.Image101) << c.modo;
      f.close();
    }
    ASSERT_EQ(g.iniciados.size(), 1u) << c.modo;
    EXPECT_EQ(g.iniciados[0].program.filename().string().substr(0, 8), c.programa);
    EXPECT_EQ(g.iniciados[0].args, (std::vector<std::string>{"124", "cad"}));
  }
}

TEST(Plantor, CloseWithUnsavedFloorWarnsThenSavesBeforeClosingTables) {
  vz::test::TempBase b;
  test::escreveObra(b);
  b.write("Portalis", "");
  Gravador g;
  DialogScript::reset();
  TForm2014a f({"99"});
  TForm3 dlg(&f);
  f.Form3 = &dlg;
  std::vector<std::string> ordem;
  f.salvaPiso = [&] {
    ordem.push_back(f.APLICAS.aberta() ? "salva com tabelas abertas" : "salva tarde");
    return true;
  };
  f.marcaAlterado(true);
  DialogScript::queueAnswer(5);
  f.close();
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].caption, " Crítica da entrada de dados ");
  EXPECT_EQ(DialogScript::log()[0].text, "Piso Ativo não tinha sido  Salvo");
  EXPECT_EQ(DialogScript::log()[0].buttons, std::vector<std::string>{"Ok"});
  EXPECT_EQ(ordem, std::vector<std::string>{"salva com tabelas abertas"});
  EXPECT_FALSE(f.APLICAS.aberta());
  EXPECT_EQ(g.iniciados.size(), 1u);
}

// A save that fails or is refused on close keeps the window open with the
// floor in memory and says so; a later close that saves goes on as usual.
TEST(Plantor, CloseWhoseSaveFailsKeepsTheWindowOpenAndTheFloor) {
  vz::test::TempBase b;
  test::escreveObra(b);
  b.write("Portalis", "");
  Gravador g;
  DialogScript::reset();
  TForm2014a f({"99"});
  TForm3 dlg(&f);
  f.Form3 = &dlg;
  bool salva = false;
  f.salvaPiso = [&] { return salva; };
  f.show();
  f.marcaAlterado(true);
  DialogScript::queueAnswer(5);
  const bool tabelaAberta = f.APLICAS.aberta();
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.APLICAS.aberta(), tabelaAberta);  // the material tables stay as they were
  EXPECT_TRUE(g.iniciados.empty());
  ASSERT_EQ(DialogScript::log().size(), 2u);
  EXPECT_EQ(DialogScript::log()[1].text, "O piso ativo não foi salvo: o programa continua aberto com o piso na memória.");
  salva = true;
  EXPECT_TRUE(f.close());
  EXPECT_EQ(g.iniciados.size(), 1u);
}

TEST(Plantor, SavedFloorClosesWithoutDialogAndMissingProgramIsReported) {
  vz::test::TempBase b;
  test::escreveObra(b);
  DialogScript::reset();
  TForm2014a f({"99"});
  TForm3 dlg(&f);
  f.Form3 = &dlg;
  bool salvou = false;
  f.salvaPiso = [&] { return salvou = true; };
  f.marcaAlterado(false);
  f.close();  // Portalis is not installed in this base directory
  EXPECT_FALSE(salvou);
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_NE(DialogScript::log()[0].text.find("Programa Portalis não encontrado"), std::string::npos);
}

TEST(Plantor, SampleProjectStartsAsTheUserSeesIt) {
  vz::test::TempBase b;
  test::copiaExemplo(b);
  TForm2014a f({"99", "cad"});
  EXPECT_EQ(f.windowTitle().toStdString(), "Obra : CUR01  Piso = Cobertura (1)x   Pé Direito = 2,80 m");
  EXPECT_EQ(f.Edit28->text(), "280");
  EXPECT_EQ(f.Edit6->text(), "19");
  EXPECT_EQ(f.Edit7->text(), "30");
  EXPECT_EQ(f.Edit21->text(), "50");
  EXPECT_EQ(f.Edit20->text(), "14");
  EXPECT_EQ(f.Edit26->text(), "Reboco 1,5 cm");
  EXPECT_EQ(f.Edit36->text(), "Dormitório");
  EXPECT_EQ(f.estado.Cabecalho.NomePisos[4], "Funda\xE7\xE3o");
  EXPECT_EQ(f.estado.Cabecalho.NumeroDePisos, 4);
}

TEST(Plantor, RedrawWithoutDrawingShowsCalibrationPanel) {
  vz::test::TempBase b;
  test::escreveObra(b);
  TForm2014a f({"99"});
  EXPECT_TRUE(f.Panel25->isHidden());
  f.Image3Click();
  EXPECT_FALSE(f.Panel25->isHidden());
  EXPECT_EQ(f.CopiaImage1.size(), f.Image1->bitmap().size());
}

TEST(Plantor, LoadOfAFloorWithoutFilesIsCriticisedAndChangesNothing) {
  JanelaTeste j(JanelaTeste::Obra::Fixture);
  TForm2014a& f = *j.f;
  f.estado.LeuDxf = 0;
  EXPECT_FALSE(f.Image36Click());
  EXPECT_EQ(f.estado.LeuDxf, 0);
  ASSERT_FALSE(DialogScript::log().empty());
  EXPECT_EQ(DialogScript::log()[0].caption, " Crítica  de dados ");
  // Without the save dialog nothing can be saved, and saying so is not a save.
  EXPECT_FALSE(f.Image35Click());
}

TEST(Plantor, DxfImportThroughTheWindow) {
  JanelaTeste j(JanelaTeste::Obra::Exemplo);
  auto& b = j.b;
  TForm2014a& f = *j.f;

  // Cancelled: told, and nothing changes.
  f.estado.nuvinculos = 3;
  DialogScript::queueFile(std::nullopt);
  f.Image2Click();
  EXPECT_EQ(f.estado.nuvinculos, 3);
  EXPECT_EQ(f.estado.LeuDxf, 0);
  ASSERT_FALSE(DialogScript::log().empty());
  EXPECT_EQ(DialogScript::log().back().text, " Leitura Arquivo DXF, Cancelada");

  // The sample plan: walls, the balcony's parapet, door, room names on the
  // slab layer and the scale line.
  DialogScript::reset();
  DialogScript::queueFile(b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  f.Image2Click();
  EXPECT_EQ(f.estado.LeuDxf, 1);
  EXPECT_EQ(f.estado.NumeroDeLinhasDXF, 23);
  EXPECT_EQ(f.estado.NumeroDeArcosDXF, 1);
  EXPECT_EQ(f.estado.NumeroDeTextosDXF, 6);
  EXPECT_GT(f.estado.NumeroLayerLaje, 0);
  EXPECT_GT(f.estado.NumeroLayerParede, 0);
  EXPECT_GT(f.estado.NumeroLayerEscala, 0);
  EXPECT_EQ(f.estado.nuvinculos, 0);
  // The import marks the floor as saved, as it always has.
  EXPECT_TRUE(f.Image100->isHidden());
  EXPECT_FALSE(f.Image101->isHidden());
  EXPECT_TRUE(f.Panel22->isHidden());
  EXPECT_TRUE(f.Panel25->isHidden());  // a drawing is present: no calibration pattern
  // The layer panel lists the file's layers.
  f.Image18Click();
  EXPECT_FALSE(f.Panel5->isHidden());
  auto* primeira = vz::platform::named<QLineEdit>(f.Panel5, "Edit8");
  ASSERT_NE(primeira, nullptr);
  EXPECT_FALSE(primeira->text().isEmpty());
}

TEST(Plantor, CommandsAreNotReenteredWhileOneRuns) {
  JanelaTeste j(JanelaTeste::Obra::Exemplo);
  auto& b = j.b;
  TForm2014a& f = *j.f;
  // A load asked for from inside the import (as a click processed while the
  // import lets pending messages run) is refused; the import completes.
  bool tentou = false, recusou = false;
  DialogScript::queueFile(b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  QObject::connect(f.Edit1, &QLineEdit::textChanged, &f, [&] {
    if (tentou) return;
    tentou = true;
    recusou = !f.Image36Click();
  });
  f.Image2Click();
  EXPECT_TRUE(tentou);
  EXPECT_TRUE(recusou);
  EXPECT_EQ(f.estado.LeuDxf, 1);
  // Once it ended, commands run again.
  DialogScript::reset();
  EXPECT_FALSE(f.Image36Click());  // refused by its own checks (no floor files), not by the guard
  ASSERT_FALSE(DialogScript::log().empty());
  EXPECT_EQ(DialogScript::log()[0].caption, " Crítica  de dados ");
}

TEST(Plantor, ColumnToolOpensItsPanelOnlyOnAScaledDrawingWithBasePoint) {
  struct Case {
    int32_t leu, escalonado, pontoBase;
    const char* critica;  // nullptr: no message
    bool abre;
  } cases[] = {
      {0, 0, 0, nullptr, false},
      {1, 0, 0, " Arquitetuna ainda não foi escalonada", false},
      {1, 1, 0, " Ponto Base não informado", false},
      {1, 1, 1, nullptr, true},
  };
  for (const auto& c : cases) {
    JanelaTeste j(JanelaTeste::Obra::Fixture);
    TForm2014a& f = *j.f;
    f.estado.LeuDxf = c.leu;
    f.estado.desenhoescalonado = c.escalonado;
    f.estado.PontoBaseInformado = c.pontoBase;
    f.Image8Click();
    EXPECT_EQ(!f.Panel4->isHidden(), c.abre);
    if (c.critica) {
      ASSERT_EQ(DialogScript::log().size(), 1u);
      EXPECT_EQ(DialogScript::log()[0].text, c.critica);
    } else {
      EXPECT_TRUE(DialogScript::log().empty());
    }
    EXPECT_EQ(f.Edit6->text(), "14,5");  // defaults from the project's column parameters
  }
}

// A damaged resotela.par asks for a window of 2147483647 pixels a side: the
// window and its canvas stay within the screen.
TEST(Plantor, SettingsWindowSizeIsBoundedByTheScreen) {
  JanelaTeste j(JanelaTeste::Obra::Fixture);
  j.b.write("tabelas/resotela.par", "2147483647\n2147483647\n1.5\n12\n6\n");
  j.f->Image3Click();
  ASSERT_NE(j.f->screen(), nullptr);
  const QRect tela = j.f->screen()->availableGeometry();
  EXPECT_LE(j.f->height(), tela.height());
  EXPECT_LE(j.f->width(), tela.width());
  EXPECT_LE(j.f->Image1->bitmap().width(), tela.width());
  EXPECT_LE(j.f->Image1->bitmap().height(), tela.height());
}

// After each redraw the clean copy the overlays restore from holds the plan
// just drawn, in pixels of its own kept from redraw to redraw (no new copy
// of the whole bitmap each time).
TEST(Plantor, EachRedrawLeavesTheCleanCopyOfThePlanInItsOwnPixels) {
  vz::test::TempBase b;
  test::escreveObra(b);
  TForm2014a f({"99"});
  f.estado.LeuDxf = 1;
  f.estado.vista.SetUniverso(0, 0, 10, 10);
  f.estado.AcrescentaLinhaDxf({1, 1, 9, 9, 0, 0}, vz::plantor::Origem::Importacao);
  f.Image3Click();
  const QImage& bmp = f.Image1->bitmap();
  EXPECT_EQ(f.CopiaImage1, bmp);
  const uchar* pixels = f.CopiaImage1.constBits();
  EXPECT_NE(pixels, bmp.constBits());
  f.estado.AcrescentaLinhaDxf({1, 9, 9, 1, 0, 0}, vz::plantor::Origem::Importacao);
  const QImage antes = f.CopiaImage1.copy();
  f.Image3Click();
  EXPECT_EQ(f.CopiaImage1, f.Image1->bitmap());
  EXPECT_NE(f.CopiaImage1, antes);  // the second line is in the copy
  EXPECT_EQ(f.CopiaImage1.constBits(), pixels);
}
