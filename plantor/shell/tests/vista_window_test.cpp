// The view tools of the plan editor window, offscreen: buttons and pointer
// events drive the view arithmetic, overlays, colour and calibration panels,
// help mode and the floating panels' arrows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>

#include "platform/dialogs.h"
#include "platform/process.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/ObraFixture.h"
#include "shared/palette.h"
#include "shared/ui/TForm3.h"

using namespace plantor;
using vz::platform::DialogScript;
using vz::platform::ProcessRequest;

namespace {

using test::Gravador;

// A window on the fixture project with a known world window and steps, and a
// counter in place of the renderer.
struct Janela {
  // Members are destroyed in reverse order, so the dialog goes before the window it was built on,
  // and the temporary directory goes last, after both.
  vz::test::TempBase b;
  std::unique_ptr<TForm2014a> f;
  std::unique_ptr<TForm3> dlg;
  int redesenhos = 0;

  Janela() {
    // The project files must be on disk before the window is built, because it reads its settings
    // while being constructed.
    test::escreveObra(b);
    DialogScript::reset();
    f = std::make_unique<TForm2014a>(QStringList{"99"});
    dlg = std::make_unique<TForm3>(f.get());
    f->Form3 = dlg.get();
    // Replacing the renderer makes redraws countable. The lambda holds this, so a Janela must stay
    // where it was constructed.
    f->redesenha = [this] { ++redesenhos; };
    f->st.resotela.DeltaZoom = 10;
    f->st.resotela.DeltaZoomINOUT = 8;
    // 1000 by 500 pixels over 1000 by 500 units makes one pixel one unit. With the steps above, a
    // pan moves 100 or 50 units and a fixed zoom trims an eighth from each side.
    f->estado.vista.InitUniverso(1000, 500);
    f->estado.vista.SetUniverso(0, 0, 1000, 500);
  }
  vz::Viewport& v() { return f->estado.vista; }
};

void esperaJanela(const vz::Viewport& v, double x0, double y0, double x1, double y1) {
  EXPECT_DOUBLE_EQ(v.XUMIN, x0);
  EXPECT_DOUBLE_EQ(v.YUMIN, y0);
  EXPECT_DOUBLE_EQ(v.XUMAX, x1);
  EXPECT_DOUBLE_EQ(v.YUMAX, y1);
}

// Gives the text as UTF-8, so accented status lines compare directly with the literals.
std::string texto(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

TEST(JanelaVista, FixedZoomPanAndStepButtons) {
  Janela j;
  j.f->ilBt9->click();
  // 1000/8 = 125 and 500/8 = 62.5 come off each side.
  esperaJanela(j.v(), 125, 62.5, 875, 437.5);
  EXPECT_EQ(j.redesenhos, 1);
  EXPECT_EQ(texto(j.f->Edit1), "");
  j.f->Image65->clicked();  // right: the plan moves right
  // The pan step follows the window as it is now: a tenth of the 750 units left after the zoom is
  // 75, and the next arrow moves a tenth of 375, which is 37.5.
  esperaJanela(j.v(), 50, 62.5, 800, 437.5);
  j.f->Image63->clicked();  // up
  esperaJanela(j.v(), 50, 25, 800, 400);
  EXPECT_EQ(j.redesenhos, 3);

  // A zero zoom divisor (no calibration) keeps the window and says so.
  j.f->st.resotela.DeltaZoomINOUT = 0;
  j.f->ilBt10->click();
  esperaJanela(j.v(), 50, 25, 800, 400);
  EXPECT_EQ(texto(j.f->Edit1), kMsgJanelaMantida);

  // One press adds 2 to the divisor and stops at 50, so 49 reaches 50 and not 51, and another
  // press stays there. The other button stops at 4, taking 5 to 4 instead of 3.
  j.f->st.resotela.DeltaZoom = 49;
  j.f->Image5->clicked();
  EXPECT_DOUBLE_EQ(j.f->st.resotela.DeltaZoom, 50);
  j.f->Image5->clicked();
  EXPECT_DOUBLE_EQ(j.f->st.resotela.DeltaZoom, 50);
  EXPECT_EQ(texto(j.f->Edit1), " Passo = Vão/50");
  j.f->st.resotela.DeltaZoom = 5;
  j.f->Image6->clicked();
  EXPECT_DOUBLE_EQ(j.f->st.resotela.DeltaZoom, 4);
}

TEST(JanelaVista, ViewCommandInterruptsAndReArmsTheElementCommand) {
  Janela j;
  // An element command is pending when the move tool is pressed. The tool clears its flag and
  // keeps code 103, from which Image4 later restores both the flag and its prompt.
  j.f->alterarpilar = 1;
  j.f->ilBt45->click();
  EXPECT_EQ(j.f->nav.comando, kMove);
  EXPECT_TRUE(j.f->ilBt45->isChecked());
  EXPECT_EQ(j.f->alterarpilar, 0);
  EXPECT_EQ(j.f->nav.ultimocomando, 103);
  EXPECT_EQ(texto(j.f->Edit1), "Escolha uma posição do Desenho, e Mova o mouse.");
  j.f->Image4->clicked();
  EXPECT_EQ(j.f->nav.comando, kSemComando);
  EXPECT_EQ(j.f->alterarpilar, 1);
  EXPECT_EQ(texto(j.f->Edit1), " Selecione o Pilar a Alterar.");

  // Beam alteration is not re-armed.
  j.f->alterarpilar = 0;
  j.f->alterarviga = 1;
  j.f->Edit1->setText("antes");
  j.f->ilBt44->click();
  EXPECT_EQ(j.f->nav.comando, kZoomPonto);
  EXPECT_EQ(j.f->nav.ultimocomando, 202);
  j.f->Image4->clicked();
  EXPECT_EQ(j.f->alterarviga, 0);
  // The earlier 103 must not come back: code 202 replaced it, and that code arms nothing.
  EXPECT_EQ(j.f->alterarpilar, 0);

  // A toggle pressed twice turns its command off.
  j.f->ilBt47->click();
  EXPECT_EQ(j.f->nav.comando, kZoomJanela);
  EXPECT_TRUE(j.f->ilBt47->isChecked());
  j.f->ilBt47->click();
  EXPECT_EQ(j.f->nav.comando, kSemComando);
  EXPECT_FALSE(j.f->ilBt47->isChecked());
}

TEST(JanelaVista, ZoomWindowDuringBeamEntryArmsTheBeamAgain) {
  Janela j;
  // This flag is kept in the shared state and not on the form, unlike alterarpilar, so it is set
  // and read through estado.
  j.f->estado.incluirviga = 1;
  j.f->ilBt47->click();
  EXPECT_EQ(j.f->estado.incluirviga, 0);
  // The lower right corner is picked first. Rows 450 and 50 turn into y 50 and 450, and the sorted
  // rectangle becomes the window.
  j.f->Image1MouseDown(300, 450);
  j.f->Image1MouseDown(100, 50);
  esperaJanela(j.v(), 100, 50, 300, 450);
  EXPECT_EQ(j.f->estado.incluirviga, 1);
  EXPECT_EQ(j.f->nav.comando, kSemComando);
  EXPECT_FALSE(j.f->ilBt47->isChecked());
  // At least one redraw is required; the exact number is left open here.
  EXPECT_GE(j.redesenhos, 1);

  // Zoom out about a point: one click, then the command ends.
  j.f->Button5->click();
  EXPECT_TRUE(j.f->ilBt44->isChecked());
  EXPECT_EQ(texto(j.f->Edit1), "Selecione uma posição do Desenho, Onde quer o Zoom -.");
  // Changed after the tool was chosen, which shows that the step is read at the click. The 200
  // units left by the zoom window then grow by 2/16 to 225.
  j.f->st.resotela.DeltaZoom = 16;
  j.f->Image1MouseDown(500, 250);
  EXPECT_DOUBLE_EQ(j.v().Delta_RUx, 200 * 1.125);
  EXPECT_EQ(j.f->nav.comando, kSemComando);
}

TEST(JanelaVista, FitUsesTheDrawingExtent) {
  Janela j;
  j.f->estado.MaximoDxfX = 30;
  j.f->estado.MaximoDxfY = 10;
  j.f->estado.multiplicador = 1.5;
  // A move is started first so that the fit has a command to end; the toggle must come up again
  // with it.
  j.f->ilBt45->click();
  j.f->ilBt46->click();
  // At a ratio of 1.5 a height of 10 needs only 15 units of width, so the 30 of the drawing
  // decide, and the height becomes 30/1.5 = 20.
  esperaJanela(j.v(), 0, 0, 30, 20);
  EXPECT_DOUBLE_EQ(j.f->estado.Limitex, 30);
  EXPECT_DOUBLE_EQ(j.f->estado.Limitey, 20);
  EXPECT_EQ(j.f->nav.comando, kSemComando);
  EXPECT_FALSE(j.f->ilBt45->isChecked());
  // No drawing: the window stays and the status line says so.
  j.f->estado.MaximoDxfX = j.f->estado.MaximoDxfY = 0;
  j.f->ilBt46->click();
  esperaJanela(j.v(), 0, 0, 30, 20);
  EXPECT_EQ(texto(j.f->Edit1), kMsgJanelaMantida);
}

TEST(JanelaVista, OverlaysRestoreTheCleanCopyAndReadOutsFollowThePointer) {
  Janela j;
  QImage& bmp = j.f->Image1->bitmap();
  // The clean copy has the bitmap's size and one plain colour, so any pixel that is not red was
  // drawn by the overlay.
  j.f->CopiaImage1 = QImage(bmp.size(), QImage::Format_ARGB32_Premultiplied);
  j.f->CopiaImage1.fill(QColor(0xFF, 0, 0));
  // Background 1 selects the black overlay colour that the pixel checks expect.
  j.f->estado.corfundo = 1;
  j.f->ilBt44->click();
  j.f->Image1MouseMove(50, 60);
  const QImage& img = j.f->Image1->bitmap();
  EXPECT_EQ(img.pixel(10, 10), 0xFFFF0000u);  // restored plan
  EXPECT_EQ(img.pixel(50, 30), 0xFF000000u);  // crosshair up to the top edge
  EXPECT_EQ(img.pixel(200, 60), 0xFF000000u);  // and to the right edge
  // Left of the pointer the row stays untouched, because the horizontal arm runs to the right
  // only.
  EXPECT_EQ(img.pixel(20, 60), 0xFFFF0000u);
  j.f->Image1MouseMove(70, 80);
  // Each move first restores the clean copy and then draws, otherwise crosshairs would pile up
  // along the pointer's path.
  EXPECT_EQ(j.f->Image1->bitmap().pixel(50, 30), 0xFFFF0000u);  // the old crosshair is gone
  EXPECT_EQ(j.redesenhos, 0);  // no redraw for an overlay
  EXPECT_EQ(texto(j.f->Edit13), "70,0");
  EXPECT_EQ(texto(j.f->Edit14), "80,0");
  EXPECT_EQ(texto(j.f->ilEdit3), "70,0000");
  // World y counts from the bottom: 500 - 80 = 420.
  EXPECT_EQ(texto(j.f->ilEdit2), "420,0000");
}

TEST(JanelaVista, DragPansOnceAndViewPanelFollowsTheLeftEdge) {
  Janela j;
  j.f->ilBt45->click();
  j.f->Image1MouseDown(100, 100);
  // 8 pixels each way is too little for a step. The drag stays armed, so the next move, 11 pixels
  // from the same mouse-down, pans by 1000/10 = 100.
  j.f->Image1MouseMove(108, 92);
  esperaJanela(j.v(), 0, 0, 1000, 500);
  j.f->Image1MouseMove(111, 100);
  esperaJanela(j.v(), -100, 0, 900, 500);
  EXPECT_EQ(j.redesenhos, 1);
  // No new mouse-down has come since the step, so this longer travel neither pans nor redraws.
  j.f->Image1MouseMove(140, 100);
  EXPECT_EQ(j.redesenhos, 1);
  // A zero pan step keeps the window and says so.
  j.f->st.resotela.DeltaZoom = 0;
  j.f->Image1MouseDown(100, 100);
  j.f->Image1MouseMove(100, 120);
  esperaJanela(j.v(), -100, 0, 900, 500);
  EXPECT_EQ(texto(j.f->Edit1), kMsgJanelaMantida);

  EXPECT_TRUE(j.f->Panel3->isHidden());
  j.f->Image1MouseMove(20, 50);  // no drawing, no help mode
  EXPECT_TRUE(j.f->Panel3->isHidden());
  // The view panel needs a loaded drawing, or help mode, besides a pointer near the left edge.
  // Column 33 still shows it and column 34 hides it.
  j.f->estado.LeuDxf = 1;
  j.f->Image1MouseMove(33, 50);
  EXPECT_FALSE(j.f->Panel3->isHidden());
  j.f->Image1MouseMove(34, 50);
  EXPECT_TRUE(j.f->Panel3->isHidden());
}

TEST(JanelaVista, HelpModeDescribesInsteadOfActing) {
  Janela j;
  // Armed beforehand to show that a tool pressed in help mode still interrupts the element
  // command, although the tool itself does not start.
  j.f->incluirpilar = 1;
  j.f->Image34->clicked();
  EXPECT_EQ(j.f->modoajuda, 1);
  EXPECT_EQ(texto(j.f->Edit1), "Aciona e Libera o modo ajuda, com detalhes dos botões.");
  EXPECT_EQ(j.f->Image1->cursor().shape(), Qt::WhatsThisCursor);
  EXPECT_FALSE(j.f->Image73->isHidden());
  j.f->ilBt45->click();
  EXPECT_EQ(texto(j.f->Edit1), "Move o Desenho na tela.");
  EXPECT_EQ(j.f->nav.comando, kSemComando);
  // The click has already toggled the button, so it must be released again or it would look active
  // with no command behind it.
  EXPECT_FALSE(j.f->ilBt45->isChecked());
  EXPECT_EQ(j.f->incluirpilar, 0);  // interrupted all the same
  EXPECT_EQ(j.f->nav.ultimocomando, 101);
  // The background is remembered because in help mode its button may only describe itself.
  const int32_t fundo = j.f->estado.corfundo;
  j.f->ColorButton1->click();
  EXPECT_EQ(texto(j.f->Edit1), "Altera a côr do Fundo de branco para preto e vice-versa.");
  EXPECT_EQ(j.f->estado.corfundo, fundo);

  j.f->Image34->clicked();
  EXPECT_EQ(j.f->modoajuda, 0);
  EXPECT_EQ(j.f->Image1->cursor().shape(), Qt::ArrowCursor);
  // The cursor is checked on the panel as well as on the drawing, as help mode must be undone on
  // both.
  EXPECT_EQ(j.f->Panel1->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(j.f->AjudaDeCampo->isHidden());
  EXPECT_TRUE(j.f->Panel3->isHidden());
  for (QWidget* w : {j.f->Image71.get(), j.f->Image72.get(), j.f->Image73.get(), j.f->Image74.get(), j.f->Image75.get()})
    EXPECT_TRUE(w->isHidden());
  EXPECT_EQ(texto(j.f->Edit1), kAjudaFundo);  // the status line keeps its text
}

TEST(JanelaVista, HoverHintsInHelpModeOnly) {
  Janela j;
  // A control another tool adds later, at the place the hint table expects.
  auto* img98 = vz::platform::make<QLabel>("Image98", j.f->Panel1);
  img98->setGeometry(0, 382, 40, 40);
  QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));

  // sendEvent delivers at once, so the result can be checked without running an event loop.
  QApplication::sendEvent(img98, &entra);
  EXPECT_TRUE(j.f->AjudaDeCampo->isHidden());  // outside help mode: nothing

  j.f->Image34->clicked();
  QApplication::sendEvent(img98, &entra);
  EXPECT_FALSE(j.f->AjudaDeCampo->isHidden());
  // The label sits at 0, 382 and its table row has offset 55, so the hint opens at 55 and 10
  // pixels higher, at 372.
  EXPECT_EQ(j.f->AjudaDeCampo->pos(), QPoint(55, 372));
  EXPECT_EQ(texto(j.f->linha01), "Limpa o comando que estava Ativo");
  EXPECT_EQ(texto(j.f->linha02), "");

  j.f->dicaMouseMove(j.f->ilBt45);
  EXPECT_EQ(j.f->AjudaDeCampo->pos(), QPoint(j.f->ilBt45->x() + 70, j.f->ilBt45->y() - 10));
  EXPECT_EQ(texto(j.f->linha03), "para esquerda, direita, cima ou baixo.");

  j.f->fechahelp->click();
  // Closing the hint also leaves help mode, not just the hint box.
  EXPECT_EQ(j.f->modoajuda, 0);
  EXPECT_TRUE(j.f->AjudaDeCampo->isHidden());
}

TEST(JanelaVista, HelpImageShowsItsOwnHintOncePerRun) {
  Janela j;
  // The help image is the exception to the rule for hints: its own appears with help mode off,
  // since it explains how to turn it on. After being closed it does not return on the next pass.
  j.f->Image34MouseMove();
  EXPECT_FALSE(j.f->AjudaDeCampo->isHidden());
  EXPECT_EQ(texto(j.f->linha01), "Aciona o modo Ajuda. Leve o mouse");
  EXPECT_EQ(j.f->modoajuda, 0);
  j.f->fechahelp->click();
  j.f->Image34MouseMove();
  EXPECT_TRUE(j.f->AjudaDeCampo->isHidden());
}

TEST(JanelaVista, HelpViewerStartsWithThePageOrReportsItsAbsence) {
  {
    Janela j;
    j.b.write("GUIADOR.EXE", "");  // names are matched without regard to case
    // Records process starts, so the test can read the program and its arguments from iniciados.
    Gravador g;
    j.f->Button150->click();
    ASSERT_EQ(g.iniciados.size(), 1u);
    EXPECT_EQ(g.iniciados[0].program.filename().string(), "GUIADOR.EXE");
    // The window was built with call mode 99, and that mode chooses the page passed to the viewer.
    EXPECT_EQ(g.iniciados[0].args, argumentosAjuda(99));
    EXPECT_NE(g.iniciados[0].args[0].find("lancamento.htm"), std::string::npos);
    EXPECT_TRUE(DialogScript::log().empty());
  }
  {
    // The first block's window and directory are gone by now. The new fixture has an empty dialog
    // log and no viewer program, so the single entry comes from this click.
    Janela j;  // no Guiador in this base directory
    j.f->Button150->click();
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_NE(DialogScript::log()[0].text.find("Guiador"), std::string::npos);
  }
}

TEST(JanelaVista, ColourPanelStepsSwatchesAndWritesCorPar) {
  Janela j;
  // Starts at the last colour so that one press on "+" has to wrap to 0 and one on "-" has to come
  // back to 15.
  j.f->estado.cordxf = 15;
  j.f->Image18->clicked();
  EXPECT_FALSE(j.f->Panel5->isHidden());
  EXPECT_EQ(j.f->Panel5->x(), 34);
  j.f->Button90->click();
  EXPECT_TRUE(j.f->Panel5->isHidden());
  EXPECT_FALSE(j.f->Panel16->isHidden());
  // The colour panel opens where the layer panel stood, so the two look like pages of one panel.
  EXPECT_EQ(j.f->Panel16->pos(), j.f->Panel5->pos());
  vz::platform::named<QPushButton>(j.f->Panel16, "Button76")->click();
  EXPECT_EQ(j.f->estado.cordxf, 0);
  EXPECT_EQ(TForm2014a::corDoBotao(j.f->ColorButton2), vz::TabCores[0]);
  vz::platform::named<QPushButton>(j.f->Panel16, "Button77")->click();
  EXPECT_EQ(j.f->estado.cordxf, 15);
  j.f->estado.corfundo = 0;
  vz::platform::named<QPushButton>(j.f->Panel16, "Button79")->click();  // background "-"
  EXPECT_EQ(j.f->estado.corfundo, 1);
  EXPECT_EQ(TForm2014a::corDoBotao(j.f->ColorButton3), vz::TabCores[15]);
  EXPECT_EQ(j.redesenhos, 0);  // nothing redrawn before "Teste" or "Fim"

  // The three label buttons decide the last line of cor.par; osdois alone gives mode 3.
  j.f->sonumero->setChecked(false);
  j.f->soapelido->setChecked(false);
  j.f->osdois->setChecked(true);
  j.f->Button92->click();
  EXPECT_TRUE(j.f->Panel16->isHidden());
  EXPECT_EQ(j.redesenhos, 1);
  // Fixture colours 7 3 9 12 4 6 2 8 with the dxf colour back at 15.
  EXPECT_EQ(j.b.read("tabelas/cor.par"), "1\n7\n15\n9\n12\n4\n6\n2\n8\n1.000000\n3\n");

  // The layer panel's "OK" writes it too; no label button checked: ten lines.
  j.f->osdois->setAutoExclusive(false);
  j.f->osdois->setChecked(false);
  j.f->Image18->clicked();
  j.f->Button4->click();
  EXPECT_TRUE(j.f->Panel5->isHidden());
  EXPECT_EQ(j.b.read("tabelas/cor.par"), "1\n7\n15\n9\n12\n4\n6\n2\n8\n1.000000\n");
}

TEST(JanelaVista, BackgroundSwatchStartsWhite) {
  Janela j;
  j.b.write("tabelas/cor.par", "0\n7\n3\n9\n12\n4\n6\n2\n8\n1.0\n1\n");
  // A second window on the same directory, built after the file is rewritten, so it loads
  // background 0. It is declared after j and therefore destroyed before the directory is removed.
  TForm2014a f({"99"});
  f.redesenha = [] {};
  EXPECT_EQ(f.estado.corfundo, 0);
  // The swatch starts at colour 15 whatever was loaded. The first click turns it to colour 0,
  // which matches background 0, so the value changes only on the second click.
  EXPECT_EQ(TForm2014a::corDoBotao(f.ColorButton1), vz::TabCores[15]);
  f.ColorButton1->click();
  EXPECT_EQ(f.estado.corfundo, 0);
  EXPECT_EQ(TForm2014a::corDoBotao(f.ColorButton1), vz::TabCores[0]);
  f.ColorButton1->click();
  EXPECT_EQ(f.estado.corfundo, 1);
}

TEST(JanelaVista, LayerPanelShowsRowsForTheLayers) {
  Janela j;
  // isHidden is used because isVisible is also false when a parent is not on screen, as with this
  // window, which is never shown.
  auto visivel = [&](const char* nome) { return !vz::platform::named<QWidget>(j.f->Panel5, nome)->isHidden(); };
  j.f->estado.qtdlayers = 3;
  // Layers are numbered from 1, so with three layers the entries in use are 1 to 3 and these two
  // are the second and third.
  j.f->estado.NomeLayers[2].mostra = 0;
  j.f->estado.NomeLayers[3].trava = 1;
  j.f->Image18->clicked();
  EXPECT_TRUE(visivel("Edit8") && visivel("Edit10"));
  EXPECT_FALSE(visivel("Edit11"));
  EXPECT_TRUE(visivel("Image19"));   // row 1 shown
  EXPECT_FALSE(visivel("Image20"));
  EXPECT_TRUE(visivel("Image25"));   // row 2 hidden
  EXPECT_TRUE(visivel("Image50"));   // row 3 locked
  EXPECT_FALSE(visivel("Image45"));
  EXPECT_FALSE(visivel("Image29"));
  j.f->estado.qtdlayers = 7;
  // The rows are brought up to date when the panel opens, so a changed layer count needs this
  // click before it shows.
  j.f->Image18->clicked();
  EXPECT_TRUE(visivel("Edit12"));
  EXPECT_TRUE(visivel("Image29") && visivel("Image33"));
}

TEST(JanelaVista, CalibrationStepsAndSave) {
  Janela j;
  j.f->resize(1024, 768);
  j.f->estado.multiplicador = 1;
  j.f->Edit63->setText("0,001");
  j.f->Image95->clicked();
  EXPECT_EQ(texto(j.f->Edit64), "1,001");
  // The window was 1000 by 500 and becomes 10010 by 10000: the size comes from a fixed 10000 and
  // the factor, not from the window in view.
  esperaJanela(j.v(), 0, 0, 10010, 10000);
  EXPECT_DOUBLE_EQ(j.f->st.resotela.DeltaZoom, 16);
  EXPECT_DOUBLE_EQ(j.f->st.resotela.DeltaZoomINOUT, 8);
  EXPECT_EQ(j.redesenhos, 1);

  // Not a number: a critique, nothing changes.
  j.f->Edit63->setText("abc");
  j.f->Image96->clicked();
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].caption, " Crítica da entrada de dados ");
  EXPECT_DOUBLE_EQ(j.f->estado.multiplicador, 1.001);
  EXPECT_EQ(j.redesenhos, 1);

  // "-" keeps the steps; a non-positive factor leaves the window.
  j.f->st.resotela.DeltaZoom = 12;
  j.f->Edit63->setText("2");
  // 1.001 - 2 = -0.999 is stored as the factor although the window refuses it. Adding 1.998
  // afterwards brings it to 0.999, the value saved below.
  j.f->Image96->clicked();
  EXPECT_DOUBLE_EQ(j.f->st.resotela.DeltaZoom, 12);
  esperaJanela(j.v(), 0, 0, 10010, 10000);
  j.f->Edit63->setText("1,998");
  j.f->Image95->clicked();

  // Shown explicitly, so that finding it hidden after the save proves that the button closed it.
  j.f->Panel25->setVisible(true);
  j.f->Button125->click();
  EXPECT_TRUE(j.f->Panel25->isHidden());
  // Saving works the steps out again from the height, 768/64 = 12 and half of that, and puts the
  // same values into the running state.
  EXPECT_EQ(j.b.read("tabelas/resotela.par"), "768\n1024\n   0.99900\n  12.00000\n   6.00000\n");
  EXPECT_DOUBLE_EQ(j.f->st.resotela.DeltaZoom, 12);
  EXPECT_DOUBLE_EQ(j.f->st.resotela.DeltaZoomINOUT, 6);
}

TEST(JanelaVista, FloatingPanelArrowsMoveToTheCanvasEdges) {
  Janela j;
  // The limits come from the drawing area's actual size, which need not match the 1000 by 500
  // pixels given to the view.
  const int W = j.f->Image1->width(), H = j.f->Image1->height();
  j.f->Panel9->resize(249, 241);
  j.f->Panel9->move(300, 100);
  j.f->setaPainelClick("Image104");
  EXPECT_EQ(j.f->Panel9->pos(), QPoint(W - 249, 100));
  j.f->setaPainelClick("Image94");
  // The second arrow starts from where the first left the panel, so the right-hand position is
  // kept while it moves down.
  EXPECT_EQ(j.f->Panel9->pos(), QPoint(W - 249, H - 241));

  j.f->Panel18->resize(200, 160);
  j.f->Panel18->move(120, 30);
  j.f->Panel18->setVisible(true);
  auto* baixo = vz::platform::named<vz::platform::ImageButton>(j.f->Panel18, "Image111");
  ASSERT_NE(baixo, nullptr);
  // Pressed through the button itself, which also tests its connection to the move; the calls
  // above go to the handler directly.
  baixo->clicked();
  EXPECT_EQ(j.f->Panel18->pos(), QPoint(120, H - 160));
  EXPECT_FALSE(j.f->Panel18->isHidden());
  EXPECT_TRUE(j.f->Panel4->isHidden());
  j.f->setaPainelClick("Image105");  // Panel4 stays hidden
  EXPECT_TRUE(j.f->Panel4->isHidden());

  // The slab panel's own arrows.
  auto seta = [&](const char* nome) { return vz::platform::named<vz::platform::ImageButton>(j.f->Panel14, nome); };
  ASSERT_NE(seta("Image82"), nullptr);
  seta("Image82")->clicked();
  EXPECT_EQ(j.f->Panel14->y(), 1);
  // Panel19 hangs below Panel14 and has to follow each move: its top is 1 plus the height of
  // Panel14, and its left edge is the same.
  EXPECT_EQ(j.f->Panel19->pos(), QPoint(j.f->Panel14->x(), 1 + j.f->Panel14->height()));
  seta("Image81")->clicked();
  EXPECT_EQ(j.f->Panel14->x(), 65);
  EXPECT_EQ(j.f->Panel19->x(), 65);
}

TEST(JanelaVista, ViewChangesRunThePlanRenderer) {
  vz::test::TempBase b;
  test::escreveObra(b);
  // redesenha is left as the window sets it up, so this is the real drawing path and not the
  // counter of the other tests.
  TForm2014a f({"99"});
  f.Image18->clicked();
  EXPECT_FALSE(f.Panel5->isHidden());
  EXPECT_TRUE(f.Panel25->isHidden());
  f.estado.multiplicador = 1.25;
  f.ilBt9->click();  // no drawing yet: the renderer shows the calibration panel
  EXPECT_FALSE(f.Panel25->isHidden());
  EXPECT_EQ(f.Panel25->pos(), QPoint(33, 10));
  // The layer panel opened above is closed when the calibration panel appears.
  EXPECT_TRUE(f.Panel5->isHidden());
  EXPECT_EQ(texto(f.Edit64), "1,25");
}
