// The plan editor's window on a 1366 x 768 screen, offscreen, on the sample
// project: no control of the floor bar, the status line or the beam panel is
// cut, at the window's first size and filling the screen; the canvas fills
// the window at every size and keeps the plan undistorted.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/tests/CadeiaDeFoco.h"
#include "plantor/elements/Panel12.h"
#include "plantor/model/tests/PisoLajes.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/JanelaFixture.h"

using namespace plantor;
using vz::platform::DialogScript;

namespace {

void grava(QWidget* w, const char* nome) {
  if (const char* png = std::getenv("VZ_GRAVA_TELA")) w->grab().save(QString::fromUtf8(png) + nome);
}

// The size a control needs to show what it holds: a line edit its whole
// text, a button, label, tick box or radio button its size hint.
QSize precisa(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w))
    return {e->text().isEmpty() ? 0 : vz::platform::larguraDoTexto(e, e->text()), e->minimumSizeHint().height()};
  // A push button: its caption with the style's margins and frame (its size
  // hint adds the style's 80-pixel minimum, which a "+" does not need).
  if (auto* b = qobject_cast<const QPushButton*>(w)) {
    // The style's margins, from a caption long enough to pass the minimum.
    QPushButton sonda(QString(20, QLatin1Char('W')));
    sonda.setFont(b->font());
    auto texto = [](const QPushButton& x) { return x.fontMetrics().size(Qt::TextShowMnemonic, x.text()).width(); };
    return {texto(*b) + sonda.sizeHint().width() - texto(sonda), b->fontMetrics().height()};
  }
  if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)) return w->sizeHint();
  return {0, 0};
}

// The shown controls under `raiz` that get less than they need, or that the
// window's edge cuts: "name given < needed" for each.
std::vector<std::string> cortados(const QWidget* raiz) {
  std::vector<std::string> r;
  const QWidget* janela = raiz->window();
  for (const QWidget* w : raiz->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(janela)) continue;
    const QSize p = precisa(w);
    const QRect naJanela(w->mapTo(janela, QPoint(0, 0)), w->size());
    const bool curto = w->width() < p.width() || w->height() < p.height();
    if (curto || !janela->rect().contains(naJanela)) {
      r.push_back(w->objectName().toStdString() + " [" + qobject_cast<const QWidget*>(w)->metaObject()->className() +
                  " '" + (qobject_cast<const QLineEdit*>(w) ? qobject_cast<const QLineEdit*>(w)->text().toStdString() : "") +
                  "'] " + std::to_string(w->width()) + "x" + std::to_string(w->height()) + " at " +
                  std::to_string(naJanela.x()) + "," + std::to_string(naJanela.y()) + " < " +
                  std::to_string(p.width()) + "x" + std::to_string(p.height()));
    }
  }
  return r;
}

std::string lista(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "\n";
  return s;
}

// The sample plan read, its base point given and a column placed, so the
// beam panel opens.
void preparaVigas(test::JanelaPlantor& j) {
  TForm2014a& f = *j.f;
  DialogScript::queueFile(j.b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  f.Image2Click();
  auto& e = f.estado;
  e.PontoBaseInformado = 1;
  vz::plantor::TPilarPlanta c;
  c.secao = 1;
  c.bw = 20;
  c.h = 20;
  for (int q = 1; q <= 4; ++q) {
    c.xcalculo[q] = 1 + (q == 2 || q == 3 ? 0.1 : -0.1);
    c.ycalculo[q] = 1 + (q >= 3 ? 0.1 : -0.1);
  }
  e.AcrescentaPilar(c);
}

// The prompts of beam entry, the longest ones the status line shows.
const char* const kPromptsLongos[] = {
    "Selecione dois pontos do mesmo lado da barra, Observe vinculação da Viga.",
    "Selecione dois pontos em pilares para dar a direção da Viga.",
    "A Arquitetura foi Escalonada com sucesso.",
};

}  // namespace

// At its first size (the sample's calibration, 1024 x 768) and filling the
// 1366 x 768 screen, the floor bar's fields and buttons and the bottom bar
// with the status line show whole; the canvas fills the window.
TEST(PlantorLayout, FloorBarAndStatusLineWholeAtFirstSizeAndOnTheWholeScreen) {
  for (QSize tamanho : {QSize(), test::kTela1366}) {
    SCOPED_TRACE(tamanho.isValid() ? "1366 x 768" : "first size");
    test::JanelaPlantor j(test::Projeto::Exemplo, tamanho);
    TForm2014a& f = *j.f;
    QApplication::processEvents();
    if (tamanho.isValid()) { EXPECT_EQ(f.size(), tamanho); }
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    EXPECT_TRUE(cortados(f.Panel13).empty()) << lista(cortados(f.Panel13));
    EXPECT_TRUE(cortados(f.Panel2).empty()) << lista(cortados(f.Panel2));
    EXPECT_EQ(f.Edit39->text(), "CUR01");
    EXPECT_EQ(f.Edit29->text(), "Cobertura");
    // The canvas: from the toolbar to the window's right edge, from the
    // floor bar to the bottom bar, its bitmap as large.
    EXPECT_EQ(f.Image1->geometry().right(), f.width() - 1);
    EXPECT_EQ(f.Image1->geometry().left(), f.Panel1->geometry().right() + 1);
    EXPECT_EQ(f.Image1->geometry().top(), f.Panel13->geometry().bottom() + 1);
    EXPECT_EQ(f.Image1->geometry().bottom() + 1, f.Panel2->geometry().top());
    EXPECT_EQ(f.Image1->bitmap().size(), f.Image1->size());
    // A long floor name and a long prompt: the floor field widens, the
    // status line shows the prompt's beginning and the whole in its hint.
    f.Edit29->setText("Pavimento Tipo 1234");
    QApplication::processEvents();
    EXPECT_TRUE(cortados(f.Panel13).empty()) << lista(cortados(f.Panel13));
    for (const char* p : kPromptsLongos) {
      f.Edit1->setText(QString::fromUtf8(p));
      EXPECT_EQ(f.Edit1->cursorPosition(), 0);
      EXPECT_EQ(f.Edit1->toolTip(), QString::fromUtf8(p));
      if (tamanho.isValid()) { EXPECT_TRUE(cortados(f.Panel2).empty()) << lista(cortados(f.Panel2)); }
    }
    grava(&f, tamanho.isValid() ? "-janela-1366.png" : "-janela-inicio.png");
  }
}

// Widening the window to the screen carries the canvas and the plan along:
// the bitmap is the canvas's size, the plan keeps its scale (undistorted)
// and its upper-left corner.
TEST(PlantorLayout, CanvasFollowsTheWindowAndKeepsThePlanUndistorted) {
  test::JanelaPlantor j(test::Projeto::Exemplo);
  TForm2014a& f = *j.f;
  QApplication::processEvents();
  preparaVigas(j);
  const auto v0 = f.estado.vista;
  const double m0 = f.estado.multiplicador;
  const QSize c0 = f.Image1->size();
  f.resize(test::kTela1366);
  QApplication::processEvents();
  const auto& v = f.estado.vista;
  ASSERT_GT(f.Image1->width(), c0.width());
  EXPECT_EQ(f.Image1->bitmap().size(), f.Image1->size());
  EXPECT_EQ(f.CopiaImage1.size(), f.Image1->size());
  EXPECT_EQ(v.R_max, f.Image1->width());
  EXPECT_NEAR(v.Ux, v0.Ux, 1e-9 * v0.Ux);
  EXPECT_NEAR(v.Uy, v0.Uy, 1e-9 * v0.Uy);
  EXPECT_NEAR(v.XUMIN, v0.XUMIN, 1e-9);
  EXPECT_NEAR(v.YUMAX, v0.YUMAX, 1e-9);
  // The aspect factor follows the canvas's shape, so a fit stays undistorted.
  EXPECT_NEAR(f.estado.multiplicador / m0,
              (double(f.Image1->width()) / f.Image1->height()) / (double(c0.width()) / c0.height()), 1e-12);
}

// The user drags the window's edge while a redraw lets pending messages
// run: the redraw ends on the bitmap it began on (its painter and its bands
// still on those pixels), then the canvas follows the window and the plan is
// drawn again at the new size, as a redraw begun at that size draws it. Down
// to a canvas of fewer rows than the redraw's bands.
TEST(PlantorLayout, AResizeDuringARedrawIsFollowedWhenTheRedrawEnds) {
  test::JanelaPlantor j(test::Projeto::Exemplo);
  TForm2014a& f = *j.f;
  QApplication::processEvents();
  preparaVigas(j);
  ASSERT_EQ(f.estado.LeuDxf, 1);
  f.Image3Click();
  for (const QSize tamanho : {test::kTela1366, QSize(900, 520), QSize(1100, 640), QSize(640, 120)}) {
    bool redimensionou = false;
    // Delivered by the redraw's own pass over pending messages.
    QTimer::singleShot(0, &f, [&] {
      f.resize(tamanho);
      redimensionou = true;
    });
    f.Image3Click();
    ASSERT_TRUE(redimensionou) << tamanho.width() << " x " << tamanho.height();
    const QImage& bmp = f.Image1->bitmap();
    EXPECT_EQ(bmp.size(), f.Image1->size());
    EXPECT_EQ(f.CopiaImage1, bmp);
    const QImage depois = bmp.copy();
    f.Image3Click();  // nothing pending: the same plan
    EXPECT_EQ(f.Image1->bitmap(), depois) << tamanho.width() << " x " << tamanho.height();
  }
}

namespace {

// A toolbar image clicked as the mouse does: only one the engineer can see
// and use takes the click.
void clicaImagem(QWidget* w) {
  EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString() << " cannot be clicked";
  QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &solta);
}

// Every part of the window built on first use, the last the start defines first.
std::vector<ConstrucaoSobDemanda*> construcoes(TForm2014a& w) {
  return {&w.construcaoAuxiliares_, &w.construcaoEscala_, &w.construcaoPortas_, &w.construcaoRetiradaViga_,
          &w.construcaoTeclado_, &w.construcaoEspera_, &w.construcaoCalibracao_, &w.construcaoVista_,
          &w.construcaoPilares_, &w.construcaoCopia_, &w.construcaoDica_, &w.construcaoCores_,
          &w.construcaoCamadas_, &w.construcaoLajes_, &w.construcaoViga_, &w.construcaoPilar_, &w.construcaoDxf_};
}

// Where a control of the beam panel stands in the window.
QPoint naJanela(const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)); }

}  // namespace

// The beam panel at 1366 x 768: every control whole in each of its modes;
// "Incluir" at one place every time the panel opens, whatever the last
// entry, alteration or section shape was; while points are picked the
// panel shows the active reference line, its placement arrows move it to
// each canvas edge, whole, and its second "Fim" closes it.
TEST(PlantorLayout, BeamPanelWholeStableAndPlacedByItsArrows) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  TForm2014a& f = *j.f;
  QApplication::processEvents();
  preparaVigas(j);
  auto* p = f.painelViga.get();
  auto& e = f.estado;

  f.Image61Click();
  QApplication::processEvents();
  ASSERT_FALSE(p->isHidden());
  EXPECT_TRUE(cortados(p).empty()) << lista(cortados(p));
  const QPoint incluir = naJanela(p->Button42);
  grava(&f, "-painel-viga.png");

  // A T section, then back: the panel keeps its layout.
  p->secaote->setChecked(true);
  QApplication::processEvents();
  EXPECT_EQ(naJanela(p->Button42), incluir);
  EXPECT_TRUE(cortados(p).empty()) << lista(cortados(p));
  p->secaoretangular->setChecked(true);

  // Two points picked: the compact panel shows the reference line.
  f.Button42Click();
  p->mostraReferencia(vz::plantor::kCentro);
  const double y = 3.0;
  e.ptparede = true;
  // Two snap points of the drawing, far enough apart.
  int32_t a = 0, b = 0;
  for (int32_t i = 1; i <= e.NumeroDePontosDxf && !b; ++i) {
    if (!a) a = i;
    else if (std::hypot(e.DXFponto[i].x - e.DXFponto[a].x, e.DXFponto[i].y - e.DXFponto[a].y) > 2) b = i;
  }
  ASSERT_GT(b, 0);
  (void)y;
  j.clica(e.DXFponto[a].x, e.DXFponto[a].y);
  ASSERT_EQ(e.nuptauxvg, 1) << j.ultima();
  QApplication::processEvents();
  ASSERT_FALSE(p->isHidden());
  EXPECT_FALSE(p->tviga3->isHidden());
  EXPECT_TRUE(p->tviga3->isVisibleTo(&f));
  EXPECT_TRUE(p->Button50->isVisibleTo(&f));
  EXPECT_TRUE(p->Image67->isVisibleTo(&f));
  EXPECT_TRUE(cortados(p).empty()) << lista(cortados(p));
  grava(&f, "-painel-viga-pontos.png");

  // The arrows: top, bottom, left, right, each keeping the panel whole on the canvas.
  const QRect canvas(naJanela(f.Image1), f.Image1->size());
  struct Seta {
    QWidget* imagem;
    int32_t posicao;
  } setas[] = {{p->Image67, 1}, {p->Image68, 2}, {p->Image69, 3}, {p->Image70, 4}};
  for (const auto& s : setas) {
    clicaImagem(s.imagem);
    QApplication::processEvents();
    EXPECT_EQ(f.PosicaoDadosViga, s.posicao);
    const QRect r(naJanela(p), p->size());
    EXPECT_TRUE(canvas.contains(r)) << s.posicao;
    if (s.posicao == 1) { EXPECT_EQ(r.top(), canvas.top() + 1); }
    if (s.posicao == 2) { EXPECT_EQ(r.bottom(), canvas.bottom()); }
    if (s.posicao == 3) { EXPECT_EQ(r.left(), canvas.left() + 65); }
    if (s.posicao == 4) { EXPECT_EQ(r.right(), canvas.right()); }
    EXPECT_FALSE(p->isHidden());
  }
  // The second "Fim" ends the entry as the first does.
  p->Button50->click();
  EXPECT_TRUE(p->isHidden());
  EXPECT_EQ(e.incluirviga, 0);
  EXPECT_EQ(e.nuptauxvg, 0);
  EXPECT_TRUE(f.Edit1->text().isEmpty());

  // Opened again, and after an alteration was armed: "Incluir" where it was.
  f.Image61Click();
  QApplication::processEvents();
  EXPECT_EQ(naJanela(p->Button42), incluir);
  EXPECT_EQ(p->referencia(), vz::plantor::kFace1);
  p->Button51->click();
  f.Image61Click();
  QApplication::processEvents();
  EXPECT_EQ(naJanela(p->Button42), incluir);
  EXPECT_TRUE(cortados(p).empty()) << lista(cortados(p));
}

// A numeric field of the beam panel as any Qt field: Ctrl+A selects, typed
// digits replace the selection; past its three digits a key is refused with
// a word in the status line, not dropped unsaid.
TEST(PlantorCampos, NumericFieldSelectsAllReplacesAndRefusesVisibly) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  TForm2014a& f = *j.f;
  QLineEdit* h = f.painelViga->Edit21;  // beam h, three digits
  auto tecla = [&](int k, Qt::KeyboardModifiers m, const QString& t) {
    QKeyEvent e(QEvent::KeyPress, k, m, t);
    QApplication::sendEvent(h, &e);
  };
  h->setText("14");
  h->setCursorPosition(2);
  tecla(Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
  EXPECT_EQ(h->selectedText(), "14");
  j.digita(h, "20");
  EXPECT_EQ(h->text(), "20");
  f.Edit1->clear();
  j.digita(h, "55");
  EXPECT_EQ(h->text(), "205");
  EXPECT_NE(f.Edit1->text().indexOf(QString::fromUtf8("no máximo 3")), -1) << f.Edit1->text().toStdString();
  // A letter is refused as before, without the length's word.
  f.Edit1->clear();
  h->setText("1");
  j.digita(h, "x");
  EXPECT_EQ(h->text(), "1");
  EXPECT_TRUE(f.Edit1->text().isEmpty());
}

// The view panel has a handle in sight at the canvas's left edge while it is
// hidden; the handle shows it, and the panel leaves the read-outs in sight.
TEST(PlantorLayout, ViewPanelHasAVisibleHandle) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  TForm2014a& f = *j.f;
  QApplication::processEvents();
  ASSERT_TRUE(f.Panel3->isHidden());
  ASSERT_NE(f.AlcaVista, nullptr);
  EXPECT_TRUE(f.AlcaVista->isVisible());
  EXPECT_TRUE(QRect(f.Image1->geometry()).contains(f.AlcaVista->geometry()));
  grava(&f, "-alca.png");
  f.AlcaVista->click();
  EXPECT_FALSE(f.Panel3->isHidden());
  EXPECT_FALSE(f.AlcaVista->isVisible());
  EXPECT_FALSE(f.Panel3->geometry().intersects(f.Panel2->geometry()));
  grava(&f, "-vista.png");
  f.Panel3->setVisible(false);
  EXPECT_TRUE(f.AlcaVista->isVisible());
}

// The auxiliary-line tool left armed ("Seleciona Um Ponto") when the column
// tool opens: the first column click places the column's pick, not the
// auxiliary line's, and the auxiliary-line panel stays away from the column
// panels; its own "Fim" closes it even while a column is being placed.
TEST(PlantorPaineis, AuxiliaryLinePanelStaysAwayFromColumnPlacement) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  TForm2014a& f = *j.f;
  QApplication::processEvents();
  preparaVigas(j);
  auto& e = f.estado;
  f.Image42Click();
  f.Button18Click();
  ASSERT_EQ(f.aux.crialinhaauxiliar, 2);
  f.Image8Click();
  ASSERT_FALSE(f.Panel4->isHidden());
  f.Button2Click();
  ASSERT_EQ(f.incluirpilar, 1);
  j.clica(e.DXFponto[1].x, e.DXFponto[1].y);
  QApplication::processEvents();
  EXPECT_TRUE(f.Panel9->isHidden());
  EXPECT_EQ(f.aux.crialinhaauxiliar, 0);
  grava(&f, "-pilar-sem-auxiliar.png");
  // The panel shown during the placement: "Fim" closes it, the column
  // command goes on.
  f.Panel9->setVisible(true);
  f.Button8->click();
  EXPECT_TRUE(f.Panel9->isHidden());
  EXPECT_EQ(f.incluirpilar, 1);
}

namespace {

// A click of the left button on a toolbar image, as the mouse gives it.
void clicaImagem(vz::platform::ImageButton* b) {
  const QPointF meio = QRectF(b->rect()).center();
  QMouseEvent press(QEvent::MouseButtonPress, meio, b->mapToGlobal(meio), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(b, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, meio, b->mapToGlobal(meio), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(b, &release);
}

}  // namespace

// The DXF, column, beam, layer and slab panels are not built by the start,
// which does not wait for them; opened by their toolbar images they show the sample
// project's defaults the start-up read (its column file: bw 19, h 30; its
// beam file: h 50, bw 14; Fi 22; its material defaults), each control whole
// at 1366 x 768, and their "Fim" clears the prompt as every panel's does.
TEST(PlantorPaineisSobDemanda, ToolPanelsBuiltWhenOpenedWithTheStartsValues) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  TForm2014a& f = *j.f;
  QApplication::processEvents();
  for (const char* nome : {"Panel4", "Panel12", "Edit6", "Edit21", "Panel14", "Panel20", "Panel19", "Panel24", "Edit36",
                           "Panel22", "Button116", "Edit61", "Panel5", "Edit8", "CheckBoxponto", "sonumero", "Panel16",
                           "ColorButton2", "AjudaDeCampo", "linha01"})
    EXPECT_EQ(vz::platform::named<QWidget>(&f, nome), nullptr) << nome << " built by the start";
  EXPECT_EQ(f.painelPilar.seFeito(), nullptr);
  EXPECT_EQ(f.painelViga.seFeito(), nullptr);
  EXPECT_EQ(f.Panel14.seFeito(), nullptr);

  // The DXF panel by its toolbar image, with its adjustment and base point
  // rows; its "Fim" hides it and clears the prompt.
  clicaImagem(f.Image87);
  QApplication::processEvents();
  QWidget* dxf = vz::platform::named<QWidget>(&f, "Panel22");
  ASSERT_NE(dxf, nullptr);
  ASSERT_FALSE(dxf->isHidden());
  EXPECT_FALSE(vz::platform::named<QWidget>(dxf, "Button116")->isHidden());
  EXPECT_TRUE(vz::platform::named<QWidget>(dxf, "Edit61")->isHidden());
  EXPECT_TRUE(cortados(dxf).empty()) << lista(cortados(dxf));
  grava(&f, "-painel-dxf-sob-demanda.png");
  f.Edit1->setText("DXF");
  vz::platform::named<QPushButton>(dxf, "Button115")->click();
  EXPECT_TRUE(dxf->isHidden());
  EXPECT_TRUE(f.Edit1->text().isEmpty());

  preparaVigas(j);
  ASSERT_EQ(f.estado.LeuDxf, 1);
  ASSERT_EQ(f.estado.desenhoescalonado, 1);
  clicaImagem(f.Image8);
  QApplication::processEvents();
  QWidget* pilar = vz::platform::named<QWidget>(&f, "Panel4");
  ASSERT_NE(pilar, nullptr);
  ASSERT_FALSE(pilar->isHidden());
  EXPECT_EQ(vz::platform::named<QLineEdit>(pilar, "Edit6")->text(), "19");
  EXPECT_EQ(vz::platform::named<QLineEdit>(pilar, "Edit7")->text(), "30");
  EXPECT_EQ(vz::platform::named<QLineEdit>(pilar, "Edit17")->text(), "22");
  EXPECT_TRUE(cortados(pilar).empty()) << lista(cortados(pilar));
  grava(&f, "-painel-pilar-sob-demanda.png");
  // Its arrows move it as before.
  for (const char* seta : {"Image105", "Image106", "Image107", "Image108"})
    EXPECT_NE(vz::platform::named<QWidget>(pilar, seta), nullptr) << seta;
  // Its "Fim" ends the command and clears the prompt.
  f.Edit1->setText("Pilares");
  vz::platform::named<QPushButton>(pilar, "Button3")->click();
  EXPECT_TRUE(pilar->isHidden());
  EXPECT_TRUE(f.Edit1->text().isEmpty());

  clicaImagem(f.Image61);
  QApplication::processEvents();
  QWidget* viga = vz::platform::named<QWidget>(&f, "Panel12");
  ASSERT_NE(viga, nullptr);
  ASSERT_FALSE(viga->isHidden());
  EXPECT_EQ(vz::platform::named<QLineEdit>(viga, "Edit21")->text(), "50");
  EXPECT_EQ(vz::platform::named<QLineEdit>(viga, "Edit20")->text(), "14");
  // The storey height of the active floor (2,80 m), the project's default
  // wall and plaster (each the first of its table).
  EXPECT_EQ(vz::platform::named<QLineEdit>(viga, "Edit28")->text(), "280");
  EXPECT_EQ(vz::platform::named<QLineEdit>(viga, "Edit24")->text(), QString::fromUtf8("Tijolo cerâmico furado"));
  EXPECT_EQ(vz::platform::named<QLineEdit>(viga, "Edit26")->text(), QString::fromUtf8("Reboco 1,5 cm"));
  EXPECT_TRUE(cortados(viga).empty()) << lista(cortados(viga));
  grava(&f, "-painel-viga-sob-demanda.png");

  // The layer panel by its toolbar image: the label mode the start read (the
  // sample's "1", by number) and the snap points switched on by the beam tool
  // while the panel did not exist.
  clicaImagem(f.Image18);
  QApplication::processEvents();
  QWidget* camadas = vz::platform::named<QWidget>(&f, "Panel5");
  ASSERT_NE(camadas, nullptr);
  ASSERT_FALSE(camadas->isHidden());
  EXPECT_TRUE(vz::platform::named<QRadioButton>(camadas, "sonumero")->isChecked());
  EXPECT_FALSE(vz::platform::named<QRadioButton>(camadas, "soapelido")->isChecked());
  EXPECT_FALSE(vz::platform::named<QRadioButton>(camadas, "osdois")->isChecked());
  EXPECT_TRUE(vz::platform::named<QCheckBox>(camadas, "CheckBoxponto")->isChecked());
  EXPECT_TRUE(cortados(camadas).empty()) << lista(cortados(camadas));
  grava(&f, "-painel-camadas-sob-demanda.png");
  // Its colour button opens the colour panel in its place, each swatch in
  // the colour the start read from the sample's cor.par: white background,
  // grey drawing and auxiliary lines, red columns, blue beams, navy beams
  // without a wall, green walls, teal smaller walls, olive doors.
  vz::platform::named<QPushButton>(camadas, "Button90")->click();
  QWidget* cores = vz::platform::named<QWidget>(&f, "Panel16");
  ASSERT_NE(cores, nullptr);
  ASSERT_FALSE(cores->isHidden());
  EXPECT_TRUE(camadas->isHidden());
  EXPECT_EQ(cores->pos(), camadas->pos());
  const std::pair<const char*, uint32_t> amostras[] = {
      {"ColorButton3", 0xFFFFFFFFu}, {"ColorButton2", 0xFF808080u}, {"ColorButton4", 0xFF808080u},
      {"ColorButton5", 0xFFFF0000u}, {"ColorButton6", 0xFF0000FFu}, {"ColorButton7", 0xFF000080u},
      {"ColorButton8", 0xFF008000u}, {"ColorButton10", 0xFF008080u}, {"ColorButton9", 0xFF808000u}};
  for (const auto& [nome, cor] : amostras) {
    auto* amostra = vz::platform::named<QPushButton>(cores, nome);
    ASSERT_NE(amostra, nullptr) << nome;
    EXPECT_EQ(TForm2014a::corDoBotao(amostra), cor) << nome;
    // The swatch shows its colour.
    EXPECT_EQ(amostra->grab().toImage().pixel(amostra->width() / 2, amostra->height() / 2), cor) << nome;
  }
  EXPECT_TRUE(cortados(cores).empty()) << lista(cortados(cores));
  grava(&f, "-painel-cores-sob-demanda.png");
  f.Edit1->setText("Cores");
  vz::platform::named<QPushButton>(cores, "Button92")->click();  // "Fim"
  EXPECT_TRUE(cores->isHidden());
  EXPECT_TRUE(f.Edit1->text().isEmpty());
  clicaImagem(f.Image18);
  ASSERT_FALSE(camadas->isHidden());
  vz::platform::named<QPushButton>(camadas, "Button4")->click();
  EXPECT_TRUE(camadas->isHidden());
  vz::platform::named<QPushButton>(viga, "Button51")->click();

  // The slab panel by its toolbar image: the project's default use (first of
  // its table), finish (first) and screed (second); "Mista" shows the mixed
  // slab panel with its default filler (second of the wall table).
  {
    // A beam between two columns, so the slab panel opens.
    vz::plantor::test::PisoLajes piso(f.estado);
    piso.viga({{0, 0, piso.pilar(0, 0)}, {5, 0, piso.pilar(5, 0)}});
  }
  clicaImagem(f.Image76);
  QApplication::processEvents();
  QWidget* laje = vz::platform::named<QWidget>(&f, "Panel14");
  ASSERT_NE(laje, nullptr);
  ASSERT_FALSE(laje->isHidden()) << j.ultima();
  EXPECT_EQ(vz::platform::named<QLineEdit>(laje, "Edit36")->text(), QString::fromUtf8("Dormitório"));
  EXPECT_EQ(vz::platform::named<QLineEdit>(laje, "Edit33")->text(), QString::fromUtf8("Cerâmica"));
  EXPECT_EQ(vz::platform::named<QLineEdit>(laje, "Edit34")->text(), "Contrapiso 3 cm");
  EXPECT_TRUE(cortados(laje).empty()) << lista(cortados(laje));
  vz::platform::named<QRadioButton>(laje, "lajemista")->click();
  QApplication::processEvents();
  QWidget* mista = vz::platform::named<QWidget>(&f, "Panel20");
  ASSERT_NE(mista, nullptr);
  ASSERT_FALSE(mista->isHidden());
  EXPECT_EQ(vz::platform::named<QLineEdit>(mista, "Edit45")->text(), "Bloco de concreto");
  EXPECT_TRUE(cortados(mista).empty()) << lista(cortados(mista));
  grava(&f, "-painel-laje-sob-demanda.png");

  // Help mode by its toolbar image; the mouse over a toolbar image shows
  // the hint panel beside it with that image's hint; its "X" ends help mode.
  clicaImagem(f.Image34);
  ASSERT_EQ(f.modoajuda, 1);
  QEnterEvent entra(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(f.Image3, &entra);
  QWidget* dica = vz::platform::named<QWidget>(&f, "AjudaDeCampo");
  ASSERT_NE(dica, nullptr);
  ASSERT_FALSE(dica->isHidden());
  EXPECT_EQ(dica->pos(), QPoint(f.Image3->x() + 70, f.Image3->y() - 10));
  EXPECT_EQ(vz::platform::named<QLineEdit>(dica, "linha01")->text(), "Redesenha a Tela.");
  EXPECT_EQ(vz::platform::named<QLineEdit>(dica, "linha02")->text(), "");
  grava(&f, "-painel-dica-sob-demanda.png");
  vz::platform::named<QPushButton>(dica, "fechahelp")->click();
  EXPECT_EQ(f.modoajuda, 0);
  EXPECT_TRUE(dica->isHidden());
}

// The floor copy panel, the column placement, removal and alteration
// panels, the view panel's tools and the calibration panel's controls are not
// built by the start either. Each, reached by its control, shows as in a
// window that built it before it was shown, pixel for pixel: the view panel
// by its handle at the canvas's edge, the copy panel by "Cópia" in the
// toolbar at the toolbar's edge on the active floor (its "+" steps the
// destination floor, its "Fim" hides it and clears the prompt), the
// calibration panel by a redraw without a drawing (with the calibrated aspect
// in its box). The column panels, reached later, are drawn as the ones built
// at the start.
TEST(PlantorPaineisSobDemanda, CopyAndColumnPanelsBuiltOnFirstUseAsWhenBuiltAtStart) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  test::JanelaPlantor antes(test::Projeto::Exemplo, test::kTela1366, [](TForm2014a& f) {
    f.construcaoCopia_.garante();
    f.construcaoPilares_.garante();
    f.construcaoVista_.garante();
    f.construcaoCalibracao_.garante();
    f.construcaoTeclado_.garante();
    f.construcaoRetiradaViga_.garante();
  });
  TForm2014a& f = *j.f;
  TForm2014a& e = *antes.f;
  QApplication::processEvents();
  for (const char* nome : {"Panel26", "Edit65", "arquitetura", "Panel7", "Panel6", "Panel10", "Edit19", "Image57",
                           "ilBt47", "ilBt9", "Image4", "Image71", "Image75", "Image42", "Button124", "Edit64",
                           "Image95", "Panel23", "Label84", "Button152", "Panel11", "Switch1", "Button33", "Panel15", "Label15", "Button64"})
    EXPECT_EQ(vz::platform::named<QWidget>(&f, nome), nullptr) << nome << " built by the start";
  // The same first frame.
  EXPECT_EQ(f.grab().toImage(), e.grab().toImage());

  // The view panel by its handle, then hidden again.
  for (TForm2014a* w : {&f, &e}) {
    w->AlcaVista->click();
    QApplication::processEvents();
  }
  ASSERT_FALSE(f.Panel3->isHidden());
  for (const char* nome : {"ilBt47", "Button5", "ilBt44", "ilBt45", "ilBt46", "ilBt10", "ilBt9", "Image4", "Image42"}) {
    auto* c = vz::platform::named<QWidget>(f.Panel3, nome);
    ASSERT_NE(c, nullptr) << nome;
    EXPECT_TRUE(c->isVisible()) << nome;
  }
  for (const char* nome : {"Image71", "Image72", "Image73", "Image74", "Image75"})
    EXPECT_TRUE(vz::platform::named<QWidget>(f.Panel3, nome)->isHidden()) << nome;
  EXPECT_TRUE(f.AlcaVista->isHidden());
  EXPECT_EQ(f.grab().toImage(), e.grab().toImage());
  grava(&f, "-painel-vista-sob-demanda.png");
  for (TForm2014a* w : {&f, &e}) {
    w->Panel3->setVisible(false);
    QApplication::processEvents();
  }

  for (TForm2014a* w : {&f, &e}) {
    w->estado.PontoBaseInformado = 1;  // the copy asks for the base point
    clicaImagem(w->Image97);
    QApplication::processEvents();
  }
  QWidget* copia = vz::platform::named<QWidget>(&f, "Panel26");
  ASSERT_NE(copia, nullptr);
  ASSERT_FALSE(copia->isHidden());
  EXPECT_EQ(copia->pos(), QPoint(72, 0));
  EXPECT_EQ(vz::platform::named<QLineEdit>(copia, "Edit65")->text(), "Cobertura");
  EXPECT_EQ(vz::platform::named<QLineEdit>(copia, "Edit66")->text(), "Cobertura");
  EXPECT_TRUE(vz::platform::named<QCheckBox>(copia, "arquitetura")->isChecked());
  EXPECT_TRUE(cortados(copia).empty()) << lista(cortados(copia));
  EXPECT_EQ(f.grab().toImage(), e.grab().toImage());
  grava(&f, "-painel-copia-sob-demanda.png");
  vz::platform::named<QPushButton>(copia, "Button129")->click();  // "+"
  EXPECT_EQ(vz::platform::named<QLineEdit>(copia, "Edit66")->text(), "Tipo");
  f.Edit1->setText(QString::fromUtf8("Cópia"));
  vz::platform::named<QPushButton>(copia, "Button134")->click();  // "Fim"
  EXPECT_TRUE(copia->isHidden());
  EXPECT_TRUE(f.Edit1->text().isEmpty());

  // The calibration panel by a redraw with no drawing.
  for (TForm2014a* w : {&f, &e}) {
    clicaImagem(w->Image3);
    QApplication::processEvents();
  }
  QWidget* calibracao = f.Panel25;
  ASSERT_FALSE(calibracao->isHidden());
  EXPECT_EQ(vz::platform::named<QLineEdit>(calibracao, "Edit64")->text(),
            vz::platform::named<QLineEdit>(e.Panel25, "Edit64")->text());
  EXPECT_FALSE(vz::platform::named<QLineEdit>(calibracao, "Edit64")->text().isEmpty());
  EXPECT_TRUE(vz::platform::named<QWidget>(calibracao, "Button125")->isVisible());
  EXPECT_TRUE(cortados(calibracao).empty()) << lista(cortados(calibracao));
  // (The panel alone: the canvas under it holds the test pattern.)
  EXPECT_EQ(calibracao->grab().toImage(), e.Panel25->grab().toImage());
  grava(&f, "-painel-calibracao-sob-demanda.png");
  for (TForm2014a* w : {&f, &e}) {
    w->Panel25->setVisible(false);
    QApplication::processEvents();
  }

  // The column panels and the beam removal's confirmation, hidden, grabbed
  // as they would show.
  for (const char* nome : {"Panel7", "Panel6", "Panel10", "Panel15"}) {
    QWidget* depois = f.findChild<QWidget*>(nome);
    if (!depois) {
      f.construcaoPilares_.garante();
      f.construcaoRetiradaViga_.garante();
      depois = f.findChild<QWidget*>(nome);
    }
    QWidget* inicio = e.findChild<QWidget*>(nome);
    ASSERT_NE(depois, nullptr) << nome;
    ASSERT_NE(inicio, nullptr) << nome;
    EXPECT_TRUE(depois->isHidden()) << nome;
    EXPECT_EQ(depois->size(), inicio->size()) << nome;
    EXPECT_EQ(depois->grab().toImage(), inicio->grab().toImage()) << nome;
  }

  // The keypad, reached by the auxiliary-line tool of the view panel, which
  // places it beside its own panel.
  for (TForm2014a* w : {&f, &e}) {
    w->AlcaVista->click();
    clicaImagem(w->Image42);
    QApplication::processEvents();
  }
  QWidget* teclado = vz::platform::named<QWidget>(&f, "Panel11");
  ASSERT_NE(teclado, nullptr);
  EXPECT_FALSE(f.Panel9->isHidden());
  EXPECT_EQ(teclado->pos(), e.Panel11->pos());
  EXPECT_EQ(teclado->grab().toImage(), e.Panel11->grab().toImage());
}

// The save markers, hidden at the start, get their toolbar tiles when one
// first shows: after the DXF import (by its toolbar image) "Salvo", after a
// change "Não salvo", each a whole tile as wide as "Salvar" above them, in its
// own colour with its white label, in the toolbar's column.
TEST(PlantorPaineisSobDemanda, SaveMarkersDrawnWhenFirstShown) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  TForm2014a& f = *j.f;
  QApplication::processEvents();
  ASSERT_TRUE(f.Image100->isHidden());
  ASSERT_TRUE(f.Image101->isHidden());
  DialogScript::queueFile(j.b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
  clicaImagem(f.Image2);
  QApplication::processEvents();
  ASSERT_EQ(f.estado.LeuDxf, 1);
  f.marcaAlterado(true);
  f.marcaAlterado(false);
  const struct {
    vz::platform::ImageButton* marca;
    QRgb cor;
    bool alterado;
  } casos[] = {{f.Image101, qRgb(0x20, 0x90, 0x20), false}, {f.Image100, qRgb(0xC0, 0x20, 0x20), true}};
  for (const auto& c : casos) {
    f.marcaAlterado(c.alterado);
    QApplication::processEvents();
    ASSERT_FALSE(c.marca->isHidden());
    const QImage tile = c.marca->pixmap().toImage();
    ASSERT_EQ(tile.size(), f.Image35->pixmap().size()) << c.marca->objectName().toStdString();
    EXPECT_EQ(c.marca->size(), f.Image35->size());
    EXPECT_EQ(c.marca->x(), f.Image35->x());
    EXPECT_EQ(tile.pixel(6, tile.height() / 2) & 0xFFFFFFu, c.cor & 0xFFFFFFu);
    int brancos = 0;
    for (int y = 0; y < tile.height(); ++y)
      for (int x = 0; x < tile.width(); ++x) brancos += (tile.pixel(x, y) & 0xFFFFFFu) == 0xFFFFFFu;
    EXPECT_GT(brancos, 20) << "the label";
    grava(&f, c.alterado ? "-marca-nao-salvo.png" : "-marca-salvo.png");
  }
}

namespace {

// A toolbar tile as drawn in one piece by one painter: the rounded tile in its
// colour, then its white bold label at 12, 11 or 10 pixels, the first that
// fits, else at 9 (on two lines when even that does not fit), each width
// measured afresh.
QImage ladrilhoDeReferencia(const QString& texto, QColor cor) {
  QPixmap pm(56, 36);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(cor);
  p.setPen(QPen(cor.darker(160), 1.5));
  p.drawRoundedRect(QRectF(2, 2, 52, 32), 6, 6);
  p.setPen(Qt::white);
  const QRect area(5, 3, 46, 30);
  QFont f;
  f.setBold(true);
  int px = 12;
  for (; px > 9; --px) {
    f.setPixelSize(px);
    if (QFontMetrics(f).horizontalAdvance(texto) <= area.width()) break;
  }
  f.setPixelSize(px);
  p.setFont(f);
  const bool cabe = QFontMetrics(f).horizontalAdvance(texto) <= area.width();
  p.drawText(area, Qt::AlignCenter | (cabe ? 0 : Qt::TextWordWrap), texto);
  p.end();
  return pm.toImage();
}

}  // namespace

// The toolbar's tiles, whose label size is found once and whose background is
// shared by the tiles of one colour ("DXF" and "Opç. DXF"), are the tiles
// drawn in one piece, pixel for pixel: the short labels at 12 pixels, "Modelo"
// smaller, "Opç. DXF" and "Não salvo" smallest, the save markers when they
// first show.
TEST(PlantorPaineisSobDemanda, ToolbarTilesAreTheTilesDrawnInOnePiece) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  TForm2014a& f = *j.f;
  QApplication::processEvents();
  f.marcaAlterado(true);
  f.marcaAlterado(false);
  const struct {
    vz::platform::ImageButton* b;
    const char* texto;
    QRgb cor;
  } casos[] = {
      {f.Image36, "Abrir", qRgb(0x30, 0x60, 0x30)},     {f.Image2, "DXF", qRgb(0x70, 0x70, 0x20)},
      {f.Image87, "Opç. DXF", qRgb(0x70, 0x70, 0x20)},  {f.Image3, "Redes.", qRgb(0x50, 0x50, 0x50)},
      {f.Image8, "Pilar", qRgb(0x80, 0x20, 0x20)},      {f.Image61, "Viga", qRgb(0x20, 0x50, 0x90)},
      {f.Image78, "Porta", qRgb(0x80, 0x60, 0x10)},     {f.Image76, "Laje", qRgb(0x20, 0x70, 0x30)},
      {f.Image88, "Vínc.", qRgb(0x60, 0x20, 0x70)},     {f.Image89, "Modelo", qRgb(0x10, 0x60, 0x60)},
      {f.Image35, "Salvar", qRgb(0x30, 0x30, 0x90)},    {f.Image100, "Não salvo", qRgb(0xC0, 0x20, 0x20)},
      {f.Image101, "Salvo", qRgb(0x20, 0x90, 0x20)},
  };
  for (const auto& c : casos)
    EXPECT_EQ(c.b->pixmap().toImage(), ladrilhoDeReferencia(QString::fromUtf8(c.texto), QColor(c.cor))) << c.texto;
}

// The scaling's length panel is not built by the start. The DXF import by its
// toolbar image writes the scale it read in its length field, building it
// hidden; the scaling tool's second point shows it beside the click with the
// keypad, as in a window that built it before it was shown: the same place,
// length and pixels, and the field's filter refuses a letter.
TEST(PlantorPaineisSobDemanda, ScalingPanelBuiltOnFirstUseAsWhenBuiltAtStart) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  test::JanelaPlantor antes(test::Projeto::Exemplo, test::kTela1366,
                            [](TForm2014a& f) { f.construcaoEscala_.garante(); });
  TForm2014a& f = *j.f;
  TForm2014a& e = *antes.f;
  QApplication::processEvents();
  for (const char* nome : {"Panel8", "Edit15", "Button17", "Button16"})
    EXPECT_EQ(vz::platform::named<QWidget>(&f, nome), nullptr) << nome << " built by the start";
  EXPECT_EQ(f.grab().toImage(), e.grab().toImage());

  for (test::JanelaPlantor* w : {&j, &antes}) {
    DialogScript::queueFile(w->b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
    clicaImagem(w->f->Image2);
    QApplication::processEvents();
  }
  QWidget* painel = vz::platform::named<QWidget>(&f, "Panel8");
  ASSERT_NE(painel, nullptr);
  EXPECT_TRUE(painel->isHidden());
  EXPECT_EQ(vz::platform::named<QLineEdit>(painel, "Edit15")->text(), "5,00");

  // Each window active in turn, as the user's: the field shows its focus.
  QImage paineis[2];
  for (int i = 0; i < 2; ++i) {
    test::JanelaPlantor* w = i == 0 ? &j : &antes;
    QApplication::setActiveWindow(w->f.get());
    const vz::plantor::TLinhaDxf parede = w->f->estado.DXFlinha[1];
    clicaImagem(w->f->Image17);
    w->clica(parede.x1, parede.y1);
    w->clica(parede.x2, parede.y2);
    QApplication::processEvents();
    paineis[i] = w->f->Panel8->grab().toImage();
  }
  ASSERT_FALSE(painel->isHidden());
  EXPECT_EQ(painel->pos(), e.Panel8->pos());
  EXPECT_EQ(f.Edit15->text(), e.Edit15->text());
  EXPECT_EQ(paineis[0], paineis[1]);
  EXPECT_FALSE(f.Panel11->isHidden());
  EXPECT_EQ(f.Panel11->pos(), e.Panel11->pos());
  grava(&f, "-painel-escala-sob-demanda.png");
  test::JanelaPlantor::digita(f.Edit15, "x");
  EXPECT_EQ(f.Edit15->text(), e.Edit15->text());
}

// The auxiliary-line panel's controls and move arrows are not built by the
// start (its frame, hidden, is). The tool's image in the view panel opens it
// as in a window that built them before it was shown: the same place, pixels
// and keypad beside it; its fields keep their filter and the keypad hook, and
// its "Fim" hides it and clears the prompt.
TEST(PlantorPaineisSobDemanda, AuxiliaryLinePanelBuiltOnFirstUseAsWhenBuiltAtStart) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  test::JanelaPlantor antes(test::Projeto::Exemplo, test::kTela1366,
                            [](TForm2014a& f) { f.construcaoAuxiliares_.garante(); });
  TForm2014a& f = *j.f;
  TForm2014a& e = *antes.f;
  QApplication::processEvents();
  ASSERT_NE(vz::platform::named<QWidget>(&f, "Panel9"), nullptr);
  for (const char* nome :
       {"Label9", "AuxiHorizontal", "Edit16", "Edit69", "Button140", "Button8", "UsaMouse", "Image103"})
    EXPECT_EQ(vz::platform::named<QWidget>(&f, nome), nullptr) << nome << " built by the start";
  EXPECT_EQ(f.grab().toImage(), e.grab().toImage());

  QImage paineis[2];
  for (int i = 0; i < 2; ++i) {
    TForm2014a* w = i == 0 ? &f : &e;
    QApplication::setActiveWindow(w);
    w->AlcaVista->click();
    clicaImagem(w->Image42);
    QApplication::processEvents();
    paineis[i] = w->Panel9->grab().toImage();
  }
  ASSERT_FALSE(f.Panel9->isHidden());
  EXPECT_EQ(f.Panel9->pos(), e.Panel9->pos());
  EXPECT_EQ(paineis[0], paineis[1]);
  grava(&f, "-painel-auxiliares-sob-demanda.png");
  for (const char* nome : {"Button18", "Edit16", "Edit18", "UsaMouse", "Button8"})
    EXPECT_TRUE(vz::platform::named<QWidget>(f.Panel9, nome)->isVisible()) << nome;
  for (const char* nome : {"Button19", "geralinhanodxf"})
    EXPECT_TRUE(vz::platform::named<QWidget>(f.Panel9, nome)->isHidden()) << nome;

  // The first field: the keypad beside the panel on its focus, a letter refused.
  QApplication::setActiveWindow(&f);
  f.Panel11->setVisible(false);
  f.Edit18->setFocus();
  f.Edit16->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(f.Panel11->isHidden());
  test::JanelaPlantor::digita(f.Edit16, "x-1");
  EXPECT_EQ(f.Edit16->text(), "-1");
  f.Edit1->setText("Cria Linhas auxiliares.");
  f.Button8->click();
  EXPECT_TRUE(f.Panel9->isHidden());
  EXPECT_TRUE(f.Edit1->text().isEmpty());
}

// The doors and windows panel's kind and buttons are not built by the start
// (its frame, arrows and heights are). Its toolbar image opens it as in a
// window that built them before it was shown: the same place, size, heights
// and pixels; its "Fim" hides it and clears the prompt.
TEST(PlantorPaineisSobDemanda, DoorsPanelBuiltOnFirstUseAsWhenBuiltAtStart) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  test::JanelaPlantor antes(test::Projeto::Exemplo, test::kTela1366,
                            [](TForm2014a& f) { f.construcaoPortas_.garante(); });
  TForm2014a& f = *j.f;
  TForm2014a& e = *antes.f;
  QApplication::processEvents();
  for (const char* nome : {"Panel18", "Edit37", "Edit38", "Image109"})
    EXPECT_NE(vz::platform::named<QWidget>(&f, nome), nullptr) << nome;
  for (const char* nome : {"incjanela", "incporta", "Button97", "caputraportajanelas", "Button101"})
    EXPECT_EQ(vz::platform::named<QWidget>(&f, nome), nullptr) << nome << " built by the start";
  EXPECT_EQ(f.grab().toImage(), e.grab().toImage());

  QImage paineis[2];
  for (int i = 0; i < 2; ++i) {
    test::JanelaPlantor* w = i == 0 ? &j : &antes;
    QApplication::setActiveWindow(w->f.get());
    DialogScript::queueFile(w->b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
    clicaImagem(w->f->Image2);
    auto& s = w->f->estado;
    s.PontoBaseInformado = 1;
    s.NumeroDePilaresDxf = 1;
    s.NumeroDeVigas = 1;
    clicaImagem(w->f->Image78);
    QApplication::processEvents();
    paineis[i] = w->f->Panel18->grab().toImage();
  }
  ASSERT_FALSE(f.Panel18->isHidden()) << j.ultima();
  EXPECT_EQ(f.Panel18->geometry(), e.Panel18->geometry());
  EXPECT_EQ(f.Edit37->text(), "1,20");
  EXPECT_EQ(f.Edit38->text(), "2,10");
  EXPECT_TRUE(f.incjanela->isChecked());
  EXPECT_EQ(paineis[0], paineis[1]);
  EXPECT_TRUE(cortados(f.Panel18).empty()) << lista(cortados(f.Panel18));
  grava(&f, "-painel-portas-sob-demanda.png");
  f.Edit1->setText("Selecione a Janela a Retirar.");
  f.Button101->click();
  EXPECT_TRUE(f.Panel18->isHidden());
  EXPECT_TRUE(f.Edit1->text().isEmpty());
}

// Every field of the keypad's table, once the panel it is on is built (by
// the start or on first use), has its hook: a letter typed into it is
// refused, whatever its filter.
TEST(PlantorPaineisSobDemanda, EveryKeypadFieldIsHookedOnceItsPanelIsBuilt) {
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  TForm2014a& f = *j.f;
  QApplication::processEvents();
  for (ConstrucaoSobDemanda* c : construcoes(f)) c->garante();
  for (const CampoTeclado& c : CamposTeclado()) {
    auto* campo = vz::platform::named<QLineEdit>(&f, c.campo);
    ASSERT_NE(campo, nullptr) << c.campo;
    campo->setText("1");
    test::JanelaPlantor::digita(campo, "x");
    EXPECT_EQ(campo->text(), "1") << c.campo;
  }
}

// The panels built on first use take, in the keyboard order, the place the
// start gave them when it built every panel: Tab from a panel's last field
// (and Shift+Tab from its first) reaches the same control. One window builds
// them where the start did; the other opens the view panel, the floor copy,
// the calibration, the auxiliary lines with their keypad, the DXF panel, the
// doors, the beams and the columns by their own controls, and builds the
// rest last to first.
TEST(PlantorPaineisSobDemanda, PanelsBuiltOnFirstUseKeepTheStartsTabOrder) {
  vz::platform::OrdemTab::imediata = true;
  test::JanelaPlantor antes(test::Projeto::Exemplo, test::kTela1366);
  vz::platform::OrdemTab::imediata = false;
  test::JanelaPlantor j(test::Projeto::Exemplo, test::kTela1366);
  TForm2014a& f = *j.f;
  TForm2014a& e = *antes.f;
  QApplication::processEvents();
  // Every part built on first use takes its place by the window's keyboard
  // order helper: the reference window built each where the start defines it.
  for (ConstrucaoSobDemanda* c : construcoes(e)) EXPECT_TRUE(c->feito());
  for (ConstrucaoSobDemanda* c : construcoes(f)) EXPECT_FALSE(c->feito());
  ASSERT_EQ(vz::platform::named<QWidget>(&f, "Panel26"), nullptr);
  ASSERT_NE(vz::platform::named<QWidget>(&e, "Panel26"), nullptr);

  for (test::JanelaPlantor* w : {&j, &antes}) {
    TForm2014a& t = *w->f;
    QApplication::setActiveWindow(&t);
    vz::test::clicaBotao(t.AlcaVista);
    QApplication::processEvents();
    t.Panel3->setVisible(false);
    t.estado.PontoBaseInformado = 1;
    clicaImagem(t.Image97);  // the floor copy
    vz::test::clicaBotao(vz::platform::named<QPushButton>(&t, "Button134"));
    clicaImagem(t.Image3);  // the calibration, by a redraw with no drawing
    QApplication::processEvents();
    t.Panel25->setVisible(false);
    vz::test::clicaBotao(t.AlcaVista);
    clicaImagem(t.Image42);  // the auxiliary lines and the keypad
    QApplication::processEvents();
    DialogScript::queueFile(w->b.dir() / "obras/CUR01/dxfs/CUR01-terreo.dxf");
    clicaImagem(t.Image2);
    t.estado.PontoBaseInformado = 1;
    t.estado.NumeroDePilaresDxf = 1;
    t.estado.NumeroDeVigas = 1;
    clicaImagem(t.Image78);  // the doors
    QApplication::processEvents();
    t.Panel18->setVisible(false);
    clicaImagem(t.Image61);  // the beams, then the columns
    QApplication::processEvents();
    clicaImagem(t.Image8);
    QApplication::processEvents();
  }
  ASSERT_NE(vz::platform::named<QWidget>(&f, "Panel26"), nullptr);
  ASSERT_NE(vz::platform::named<QWidget>(&f, "Panel11"), nullptr);
  ASSERT_NE(f.incjanela.seFeito(), nullptr);
  for (ConstrucaoSobDemanda* c : {&f.construcaoDxf_, &f.construcaoViga_, &f.construcaoPilar_}) ASSERT_TRUE(c->feito());
  for (TForm2014a* w : {&f, &e})
    for (ConstrucaoSobDemanda* c : construcoes(*w)) c->garante();
  const std::string esperada = vz::test::ordemTab(e);
  EXPECT_GT(std::count(esperada.begin(), esperada.end(), ' '), 100);
  EXPECT_EQ(vz::test::ordemTab(f), esperada);
}
