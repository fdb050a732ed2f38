// The plan editor window's column commands: the buttons of the column panel
// Panel4 (include, remove, alter, capture, undo), the pick steps they plug
// into the canvas dispatcher, the placement panel Panel7, the removal
// confirmation Panel6 and the alteration panel Panel10 with its move
// arrows. The rules live in ComandosPilar.
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/qtcanvas.h"
#include "plantor/elements/ComandosViga.h"
#include "plantor/elements/Panel4.h"
#include "plantor/shell/ControlesPaineis.h"
#include "plantor/shell/TForm2014a.h"
#include "shared/numbers.h"
#include "shared/palette.h"

namespace plantor {

using vz::platform::ImageButton;
using vz::platform::make;
using vz::plantor::Seguimento;

namespace {

// The arrows of the column panel.
constexpr FormaSeta kSeta{26, 9, 8, 3};

}  // namespace

// Sets up only what must exist before any column panel is opened. The panels and their connections
// wait for montaPaineisPilares, but the pick steps have to be in the table already, because a
// canvas click can come as soon as a column mode is armed.
void TForm2014a::montaControlesPilares() {
  // The placement, removal and alteration panels: built on first use
  // (montaPaineisPilares).
  ordemTab_.define(construcaoPilares_, [this] { montaPaineisPilares(); });

  using vz::plantor::PassoClique;
  // The steps take floor coordinates, the same as DXFponto and DXFpilar. The pixels of that click
  // are read apart, from cliquePx and cliquePy, when a panel has to be placed. A step answers
  // Continua while a choice stands and Termina when nothing was found.
  passosClique[PassoClique::IncluirPilar] = [this](double x, double y) { return pickIncluirPilar(x, y); };
  passosClique[PassoClique::RetirarPilar] = [this](double x, double y) { return pickRetirarPilar(x, y); };
  passosClique[PassoClique::AlterarPilar] = [this](double x, double y) { return pickAlterarPilar(x, y); };
}

// Builds the three panels in one go, so the handlers below can use the widgets of any of them once
// one has been needed. ligaPainelNovo comes last, when the children and connections are complete.
void TForm2014a::montaPaineisPilares() {
  // Placement: confirm, ask for a direction, or cancel.
  Panel7 = painelFlutuante("Panel7", this);
  auto* l7 = new QVBoxLayout(Panel7);
  l7->setContentsMargins(4, 4, 4, 4);
  l7->setSpacing(3);
  Button13 = make<QPushButton>("Button13", Panel7, QString::fromUtf8("Inclui Pilar neste Ponto"));
  Button15 = make<QPushButton>("Button15", Panel7, QString::fromUtf8("Informa direção do Pilar"));
  Button14 = make<QPushButton>("Button14", Panel7, QString::fromUtf8("Cancela Inclusao do Pilar"));
  for (QPushButton* b : {Button13.get(), Button15.get(), Button14.get()}) l7->addWidget(b);
  Panel7->setFixedSize(vz::plantor::PainelPilar::kLargura, 100);  // as wide as the column panel below it

  // Removal confirmation.
  Panel6 = painelFlutuante("Panel6", this);
  auto* l6 = new QGridLayout(Panel6);
  l6->setContentsMargins(6, 6, 6, 6);
  Label4 = make<QLabel>("Label4", Panel6, QString::fromUtf8("Confirma retirada Pilar "));
  Button11 = make<QPushButton>("Button11", Panel6, "Sim");
  Button12 = make<QPushButton>("Button12", Panel6, QString::fromUtf8("Não"));
  l6->addWidget(Label4, 0, 0, 1, 2);
  l6->addWidget(Button11, 1, 0);
  l6->addWidget(Button12, 1, 1);
  Panel6->setFixedSize(180, 66);

  // Alteration: number, nickname, load, first floor, move by a step.
  Panel10 = painelFlutuante("Panel10", this);
  auto* l10 = new QGridLayout(Panel10);
  l10->setContentsMargins(6, 6, 6, 6);
  l10->setHorizontalSpacing(4);
  l10->setVerticalSpacing(3);
  auto* titulo = make<QLabel>("Label47", Panel10, QString::fromUtf8("Alteração de Pilares"));
  QFont ft = titulo->font();
  ft.setBold(true);
  titulo->setFont(ft);
  l10->addWidget(titulo, 0, 0, 1, 4);
  l10->addWidget(make<QLabel>("Label46", Panel10, QString::fromUtf8("NÚMERO")), 1, 0);
  Edit30 = make<QLineEdit>("Edit30", Panel10);
  // Read only because it shows the column's index in DXFpilar, which the handlers take from
  // pontos.pontodxf1 and not from this field. The nickname beside it is the part the user may
  // change.
  Edit30->setReadOnly(true);
  Edit30->setFixedWidth(40);
  l10->addWidget(Edit30, 1, 1);
  l10->addWidget(make<QLabel>("Label49", Panel10, "/"), 1, 2, Qt::AlignRight);
  apelidopilar = make<QLineEdit>("apelidopilar", Panel10);
  apelidopilar->setFixedWidth(40);
  l10->addWidget(apelidopilar, 1, 3);
  l10->addWidget(make<QLabel>("Label105", Panel10, QString::fromUtf8("Carga no Ponto Kg:")), 2, 0, 1, 2);
  Edit67 = make<QLineEdit>("Edit67", Panel10);
  Edit67->setAlignment(Qt::AlignRight);
  l10->addWidget(Edit67, 2, 2, 1, 2);
  PilarNovo = make<QCheckBox>("PilarNovo", Panel10, QString::fromUtf8("Pilar Nasce Neste Piso"));
  l10->addWidget(PilarNovo, 3, 0, 1, 4);
  Button59 = make<QPushButton>("Button59", Panel10, "Salva Pilar");
  Button145 = make<QPushButton>("Button145", Panel10, "Captura A Viga");
  l10->addWidget(Button59, 4, 0, 1, 2);
  l10->addWidget(Button145, 4, 2, 1, 2);
  l10->addWidget(make<QLabel>("Label48", Panel10, QString::fromUtf8("Delta Mov.")), 5, 0);
  Edit19 = make<QLineEdit>("Edit19", Panel10, "0,00");
  Edit19->setAlignment(Qt::AlignRight);
  l10->addWidget(Edit19, 5, 1, 1, 2);
  l10->addWidget(make<QLabel>("Label18", Panel10, "cm"), 5, 3);
  Button7 = make<QPushButton>("Button7", Panel10, "Mover");
  l10->addWidget(Button7, 6, 0, 1, 2);
  auto* setas = new QGridLayout;
  setas->setSpacing(1);
  Image57 = new ImageButton("Image57", Panel10);
  Image58 = new ImageButton("Image58", Panel10);
  Image59 = new ImageButton("Image59", Panel10);
  Image60 = new ImageButton("Image60", Panel10);
  // The two numbers are the arrow's direction in screen terms, y growing downward: (0, -1) points
  // up. They must agree with the grid cell below and with the SetaPilar value connected further
  // down.
  Image57->setPicture(seta(0, -1, kSeta));
  Image58->setPicture(seta(0, 1, kSeta));
  Image59->setPicture(seta(-1, 0, kSeta));
  Image60->setPicture(seta(1, 0, kSeta));
  setas->addWidget(Image57, 0, 1);
  setas->addWidget(Image59, 1, 0);
  setas->addWidget(Image60, 1, 2);
  setas->addWidget(Image58, 2, 1);
  // Three rows by two columns, beside Mover and Fim, so the arrows form a cross without stretching
  // the button rows.
  l10->addLayout(setas, 6, 2, 3, 2);
  Button22 = make<QPushButton>("Button22", Panel10, "Fim");
  l10->addWidget(Button22, 7, 0, 1, 2);
  // 225 by 209 is the least size; larger fonts may make it grow. pickAlterarPilar passes the same
  // two numbers to PosicionaPainel, so change them together.
  Panel10->setFixedSize(Panel10->sizeHint().expandedTo(QSize(225, 209)));

  using vz::plantor::SetaPilar;
  connect(Button13, &QPushButton::clicked, this, &TForm2014a::Button13Click);
  connect(Button15, &QPushButton::clicked, this, &TForm2014a::Button15Click);
  connect(Button14, &QPushButton::clicked, this, &TForm2014a::Button14Click);
  connect(Button11, &QPushButton::clicked, this, &TForm2014a::Button11Click);
  connect(Button12, &QPushButton::clicked, this, &TForm2014a::Button12Click);
  connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
  // The four arrows share one handler and differ only in the direction given here.
  connect(Image57, &ImageButton::clicked, this, [this] { setaPilarClick(SetaPilar::Cima); });
  connect(Image58, &ImageButton::clicked, this, [this] { setaPilarClick(SetaPilar::Baixo); });
  connect(Image59, &ImageButton::clicked, this, [this] { setaPilarClick(SetaPilar::Esquerda); });
  connect(Image60, &ImageButton::clicked, this, [this] { setaPilarClick(SetaPilar::Direita); });
  connect(Button22, &QPushButton::clicked, this, &TForm2014a::Button22Click);
  connect(Button59, &QPushButton::clicked, this, &TForm2014a::Button59Click);
  connect(Button145, &QPushButton::clicked, this, &TForm2014a::Button145Click);
  // The column panel's own buttons: montaPainelPilar, when it is built.

  ligaPainelNovo({Panel7, Panel6, Panel10});
}

// Turns canvas pixels into window coordinates. The floating panels are children of the window, so
// without Image1's own offset they would open away from the click.
QPoint TForm2014a::noCanvas(int32_t x, int32_t y) const { return Image1->pos() + QPoint(x, y); }

// Gathers the type and finish chosen on the column panel. The sizes are not filled in: the caller
// reads them with LeDimensoesPilar and sets p.dim before including the column.
vz::plantor::PedidoPilar TForm2014a::pedidoPilar() const {
  vz::plantor::PedidoPilar p;
  p.tipo = painelPilar->estado.tipo;
  p.tipopilar = painelPilar->estado.tipopilar;
  p.pilarconcretoaparente = painelPilar->pilarconcretoaparente->isChecked();
  return p;
}

// Draws the outline of one column straight into the canvas bitmap, which spares a redraw of the
// whole plan. With sobreCopia the bitmap first goes back to CopiaImage1, which wipes the outline
// at the previous place; without it the column is added to what is already drawn.
void TForm2014a::desenhaPilar(const vz::plantor::TPilarPlanta& c, bool sobreCopia) {
  // The bitmap reached first: a pending background is made, with its copy.
  QImage& bitmap = Image1->bitmap();
  // The copy is used only when its size equals the bitmap's; one taken at another canvas size
  // would replace the picture with one that does not fit. In that case the column is drawn over
  // the present picture.
  if (sobreCopia && !CopiaImage1.isNull() && CopiaImage1.size() == bitmap.size()) bitmap = CopiaImage1.copy();
  {
    // The inner block ends the painting before refresh is asked for below.
    vz::QtCanvas tela(Image1->bitmap());
    const vz::Viewport& v = estado.vista;
    tela.beginScene();
    tela.setStroke(vz::corDaTabela(estado.corpilar), 2);
    if (c.secao == vz::plantor::kSecaoRetangulo) {
      for (int i = 1; i <= 4; ++i) {
        // Corners count from 1, so the next one wraps with i % 4 + 1: 1 to 2, 2 to 3, 3 to 4, and
        // 4 back to 1, which closes the outline.
        const int j = i % 4 + 1;
        tela.drawLine({double(v.Xuniv(c.xcanto[i])), double(v.Yuniv(c.ycanto[i]))},
                      {double(v.Xuniv(c.xcanto[j])), double(v.Yuniv(c.ycanto[j]))});
      }
    } else if (c.secao == vz::plantor::kSecaoCirculo) {
      // For a circle, xcanto[1] and ycanto[1] hold the centre and bw the diameter. Dividing by 200
      // halves it and brings it to drawing units: bw = 40 gives a radius of 0.20.
      const double R = double(c.bw) / 200.0;
      const double x1 = v.Xuniv(c.xcanto[1] - R), y1 = v.Yuniv(c.ycanto[1] - R);
      const double x2 = v.Xuniv(c.xcanto[1] + R), y2 = v.Yuniv(c.ycanto[1] + R);
      // The view may turn an axis round, so the smaller floor coordinate need not give the smaller
      // pixel. Min and max put the rectangle in left, top, right, bottom order either way.
      tela.drawEllipse({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    }
    tela.endScene();
  }
  Image1->refresh();
}

// ---- Panel4 buttons ----------------------------------------------------------

void TForm2014a::Button2Click() {
  AlterouPilar = 1;
  painelPilar->Button146->setVisible(true);
  marcaAlterado(true);
  nav.ultimocomando = 0;
  // An empty size counts as zero and is shown as such, so LeDimensoesPilar gets a number to judge
  // instead of an empty text.
  if (Edit6->text().trimmed().isEmpty()) Edit6->setText("0");
  if (Edit7->text().trimmed().isEmpty()) Edit7->setText("0");
  // seFeito asks whether the panel has been built. One that was never built is not on the screen,
  // and hiding it must not be the reason to build it.
  if (Panel11.seFeito()) Panel11->setVisible(false);
  marcaCheckBoxponto(true);
  const auto d = vz::plantor::LeDimensoesPilar(estado, painelPilar->estado.tipo, texto(Edit6), texto(Edit7),
                                               texto(Edit17));
  // Refused sizes stop here, before the modes and chosen points are touched, so no inclusion is
  // armed.
  if (!d) return;
  dimensoesArmadas = *d;
  // At most one of the three column modes is 1 at a time.
  incluirpilar = 1;
  retirarpilar = alterarpilar = 0;
  // A point left from an earlier command would make the first click in pickIncluirPilar draw a
  // construction line from it, or be taken by Button13Click as the column's place.
  pontos.Ptinter = pontos.pontodxf1 = pontos.pontodxf2 = 0;
  nav.comando = kSemComando;
  Image1->unsetCursor();
  Edit1->setText("Selecione o ponto para incluir o pilar");
  Panel4->setVisible(false);
}

// Arms the removal. From here pontodxf1 holds a column index, not a point index as in the
// inclusion, which is why it is cleared when the mode changes.
void TForm2014a::Button10Click() {
  incluirpilar = 0;
  retirarpilar = 1;
  alterarpilar = 0;
  pontos.pontodxf1 = pontos.pontodxf2 = 0;
  nav.comando = kSemComando;
  Image1->unsetCursor();
  Edit1->setText("Selecione o pilar a ser retirado");
  AlterouPilar = 1;
  marcaAlterado(true);
}

// Arms the alteration. The column panel is hidden to leave the plan free for the pick;
// pickAlterarPilar then opens Panel10 for the column found.
void TForm2014a::Button6Click() {
  marcaCheckBoxponto(false);
  incluirpilar = retirarpilar = 0;
  alterarpilar = 1;
  pontos.pontodxf1 = pontos.pontodxf2 = 0;
  nav.comando = kSemComando;
  Image1->unsetCursor();
  Edit1->setText(QString::fromUtf8("Selecione o pilar a ser alterado."));
  AlterouPilar = 1;
  marcaAlterado(true);
  Panel4->setVisible(false);
}

void TForm2014a::Button9Click() {
  const bool aparente = painelPilar->pilarconcretoaparente->isChecked();
  const auto r = vz::plantor::CapturaPilares(estado, aparente);
  // A refused capture leaves before the floor is marked as changed and before the current mode is
  // dropped.
  if (r.recusada) return;
  AlterouPilar = 1;
  marcaAlterado(true);
  if (Panel11.seFeito()) Panel11->setVisible(false);
  retirarpilar = incluirpilar = 0;
  // Each captured column drawn on its own; the plan is not redrawn.
  for (int32_t i = 1; i <= estado.NumeroDePilaresDxf; ++i) desenhaPilar(estado.DXFpilar[i], false);
  // The message counts only what this capture took, while the drawing loop above goes over all
  // columns of the floor.
  QString s = QString::fromUtf8("%1 pilares capturados.").arg(r.capturados);
  if (r.ignorados > 0)
    s += QString::fromUtf8(" %1 contorno(s) com mais de 12 vértices não capturado(s).").arg(r.ignorados);
  Edit1->setText(s);
}

void TForm2014a::Button146Click() {
  // False means that nothing was undone, so the floor is neither marked nor redrawn. After a real
  // undo a full redraw is needed, since a column can't be wiped from the bitmap by itself.
  if (!vz::plantor::DesfazPilar(estado)) return;
  marcaAlterado(true);
  Image3Click();
}

// ---- Pick steps ---------------------------------------------------------------

Seguimento TForm2014a::pickIncluirPilar(double xp, double yp) {
  const int32_t n = estado.NumeroDePontosDxf;
  // A click while a point is chosen: a construction line through that
  // point, vertical or horizontal toward the click.
  if (pontos.pontodxf1 > 0 && pontos.pontodxf1 <= n) {
    const auto& q = estado.DXFponto[pontos.pontodxf1];
    double x1 = xp, y1 = yp;
    // The larger distance decides the direction. With the chosen point at (2, 3) and a click at
    // (2.4, 7), dy = 4 exceeds dx = 0.4, so x1 becomes 2 and the line runs from (2, 7) to (2, 3),
    // vertical. Equal distances give a horizontal line.
    if (std::fabs(q.y - yp) > std::fabs(q.x - xp)) x1 = q.x;
    else y1 = q.y;
    // A click exactly on the chosen point would give a line of no length, so none is made.
    if (x1 != q.x || y1 != q.y) {
      vz::plantor::PontosEscolhidos linha;
      // Both ends are given as mouse coordinates, the projected click first and the chosen point
      // second.
      linha.tem1Mouse = linha.tem2Mouse = true;
      linha.XXX1Mouse = x1;
      linha.YYY1Mouse = y1;
      linha.XXX2Mouse = q.x;
      linha.YYY2Mouse = q.y;
      vz::plantor::ContextoLinhasAuxiliares c;
      c.crialinhauxiliar = &crialinhauxiliar;
      c.incluirpilar = 1;
      c.redesenha = [this] { Image3Click(); };
      vz::plantor::GeraLinhasAuxiliares(estado, aux, linha, c);
    }
  }
  int32_t achado = 0;
  if (!vz::plantor::ProcuraPontoDxf(estado, xp, yp, vz::plantor::kTodosOsTipos, achado)) {
    mostraMensagem(vz::plantor::kTituloCritica, vz::plantor::kCriticaPontoNaoEncontrado);
    return Seguimento::Termina;
  }
  // The last point found replaces the earlier choice, so the user can go on clicking until the
  // right point is marked and only then confirm on Panel7.
  pontos.pontodxf1 = achado;
  marcaPonto(estado.DXFponto[achado].x, estado.DXFponto[achado].y, estado.cordxf);
  Button15->setVisible(false);
  // Ptinter is 0 while the column's own place is being chosen: the direction may still be asked
  // for and the panel is put near the click. Once Ptinter is set, this click gives the direction,
  // so Button15 stays hidden and the panel comes back where it was.
  if (pontos.Ptinter == 0) {
    Button15->setVisible(true);
    const auto p = vz::plantor::PosicionaPainel(cliquePx, cliquePy, 45, 15, 158, 113, 205, 130, Image1->width(),
                                                Image1->height());
    Panel7->move(noCanvas(p.x, p.y));
  }
  Panel7->setVisible(true);
  Panel7->raise();
  // The column panel, reduced, under the placement panel.
  for (QWidget* w : {static_cast<QWidget*>(painelPilar->Button1), static_cast<QWidget*>(painelPilar->Button10),
                     static_cast<QWidget*>(painelPilar->Button2), static_cast<QWidget*>(painelPilar->Button6),
                     static_cast<QWidget*>(painelPilar->Button9), static_cast<QWidget*>(painelPilar->Button3)})
    w->setVisible(false);
  // Its own width, so the size fields keep the room they were laid out in.
  Panel4->setFixedSize(vz::plantor::PainelPilar::kLargura, 105);
  // Both panels have the width kLargura, so they line up as one block and move together with
  // Panel7.
  Panel4->move(Panel7->x(), Panel7->y() + Panel7->height());
  Panel4->setVisible(true);
  Panel4->raise();
  return Seguimento::Continua;
}

Seguimento TForm2014a::pickRetirarPilar(double xp, double yp) {
  const int32_t n = vz::plantor::PilarParaRetirar(estado, xp, yp);
  if (n == 0) {
    mostraMensagem(vz::plantor::kTituloRetiradaPilar, vz::plantor::kCriticaSemPilares);
    return Seguimento::Termina;
  }
  // Kept for Button11Click, which removes this column once the user confirms. Nothing in the floor
  // changes at the pick.
  pontos.pontodxf1 = n;
  marcaPonto(estado.DXFpilar[n].xcanto[1], estado.DXFpilar[n].ycanto[1], estado.cordxf);
  Label4->setText(QString::fromUtf8("Confirma retirada Pilar "));
  Panel6->move(noCanvas(int32_t(cliquePx) + 15, int32_t(cliquePy) + 15));
  Panel6->setVisible(true);
  Panel6->raise();
  return Seguimento::Continua;
}

Seguimento TForm2014a::pickAlterarPilar(double xp, double yp) {
  const int32_t n = vz::plantor::PilarParaAlterar(estado, xp, yp);
  if (n == 0) {
    mostraMensagem(vz::plantor::kTituloAlteraPilar, vz::plantor::kCriticaSemPilares);
    return Seguimento::Termina;
  }
  pontos.pontodxf1 = n;
  const auto& c = estado.DXFpilar[n];
  // Another colour index than the other picks use, so the column being altered stands out from a
  // marked point.
  marcaPonto(c.xcanto[1], c.ycanto[1], 14 - estado.cordxf);
  Edit67->setText(QString::fromStdString(vz::floatToText(c.carga)));
  Edit30->setText(QString::number(n));
  apelidopilar->setText(QString::number(c.apelido));
  const auto p = vz::plantor::PosicionaPainel(cliquePx, cliquePy, 50, 50, 225, 209, 275, 259, Image1->width(),
                                              Image1->height());
  Panel10->move(noCanvas(p.x, p.y));
  Panel10->setVisible(true);
  Panel10->raise();
  PilarNovo->setChecked(false);
  // The box is the reverse of the stored field: continuo = 0 means the column starts on this
  // floor. It is cleared first so that the previous column's tick does not remain.
  if (c.continuo == 0) PilarNovo->setChecked(true);
  return Seguimento::Continua;
}

// ---- Placement panel Panel7 ----------------------------------------------------

void TForm2014a::Button13Click() {
  const int32_t n = estado.NumeroDePontosDxf;
  // Valid point indexes run from 1 to NumeroDePontosDxf; 0 means that no point is chosen.
  if (pontos.pontodxf1 < 1 || pontos.pontodxf1 > n) return;
  // The floor as it stands, without the new column, is saved first.
  Image35Click();
  painelPilar->Button146->setVisible(true);
  QApplication::processEvents();
  // The save and the pending events may have run other handlers that changed the choice or the
  // list of points, so the index is tested again against the current count.
  if (pontos.pontodxf1 < 1 || pontos.pontodxf1 > estado.NumeroDePontosDxf) return;
  vz::plantor::PontoPlanta A, B;
  std::optional<vz::plantor::PontoPlanta> direcao;
  // With a direction, the first point picked is the column's place and the second only shows where
  // it heads: Ptinter = 4 and pontodxf1 = 9 put the column at point 4, turned toward point 9.
  // Without one, pontodxf1 itself is the place and direcao stays empty.
  if (pontos.Ptinter >= 1 && pontos.Ptinter <= estado.NumeroDePontosDxf) {
    A = {estado.DXFponto[pontos.Ptinter].x, estado.DXFponto[pontos.Ptinter].y};
    B = {estado.DXFponto[pontos.pontodxf1].x, estado.DXFponto[pontos.pontodxf1].y};
    direcao = B;
  } else {
    A = {estado.DXFponto[pontos.pontodxf1].x, estado.DXFponto[pontos.pontodxf1].y};
  }
  // The sizes are read again: the fields may have changed since arming.
  auto p = pedidoPilar();
  const auto d = vz::plantor::LeDimensoesPilar(estado, p.tipo, texto(Edit6), texto(Edit7), texto(Edit17));
  if (!d) return;
  p.dim = *d;
  const int32_t novo = vz::plantor::IncluiPilar(estado, p, A, direcao);
  // Zero means the column was not included. The panels and the chosen points stay, so the user can
  // correct the sizes and confirm again.
  if (novo == 0) return;
  PilarAincluir = novo;
  desenhaPilar(estado.DXFpilar[novo], false);
  // The save ran before the column: the floor has changed again.
  marcaAlterado(true);
  Panel7->setVisible(false);
  Panel4->setVisible(false);
  // Both points are forgotten, so the next click starts a new column. The include mode itself
  // stays armed, which lets several columns be placed in a row.
  pontos.pontodxf1 = 0;
  pontos.Ptinter = 0;
  // A new column may stand on a beam, which then has to be split at it. Button144Click takes the
  // column from NumeroDePilarIncluido, so that must be set first.
  if (estado.NumeroDeVigas > 0) {
    NumeroDePilarIncluido = novo;
    Button144Click();
  }
}

void TForm2014a::Button15Click() {
  // The point chosen so far becomes the column's place, and pontodxf1 is freed for the direction.
  // The mode does not change: the next click comes back to pickIncluirPilar, which sees Ptinter
  // set.
  pontos.Ptinter = pontos.pontodxf1;
  pontos.pontodxf1 = 0;
  Panel7->setVisible(false);
  Panel4->setVisible(false);
}

void TForm2014a::Button14Click() {
  // Drops the place and the direction, but not the mode: another click on the plan starts a new
  // placement.
  pontos.pontodxf1 = 0;
  pontos.Ptinter = 0;
  Panel7->setVisible(false);
  Panel4->setVisible(false);
}

// ---- Removal panel Panel6 ------------------------------------------------------

void TForm2014a::Button11Click() {
  const int32_t n = pontos.pontodxf1;
  if (n < 1 || n > estado.NumeroDePilaresDxf) return;
  // Outside the removal mode a "Sim" deletes nothing; it only warns when a beam rests on the
  // column.
  if (retirarpilar != 1) {
    if (vz::plantor::VigaApoiadaNoPilar(estado, n) > 0)
      mostraMensagem(vz::plantor::kTituloRetiradaPilar, vz::plantor::kCriticaPilarEmViga);
    return;
  }
  // Read before the removal, since afterwards index n can no longer be relied on to mean this
  // column.
  const double x = estado.DXFpilar[n].xcanto[1], y = estado.DXFpilar[n].ycanto[1];
  if (!vz::plantor::RetiraPilar(estado, n)) return;
  Panel6->setVisible(false);
  marcaAlterado(true);
  // A mark where the column stood; the plan is not redrawn.
  {
    vz::QtCanvas tela(Image1->bitmap());
    const double px = estado.vista.Xuniv(x), py = estado.vista.Yuniv(y);
    tela.beginScene();
    tela.setStroke(vz::corDaTabela(estado.corpilar), 4);
    // The arms are 10 pixels long, measured after the view's conversion, so the mark has the same
    // size at any zoom.
    tela.drawLine({px - 10, py + 10}, {px + 10, py - 10});
    tela.drawLine({px - 10, py - 10}, {px + 10, py + 10});
    tela.drawLine({px - 10, py}, {px + 10, py});
    tela.drawLine({px, py - 10}, {px, py + 10});
    tela.endScene();
  }
  Image1->refresh();
}

void TForm2014a::Button12Click() { Panel6->setVisible(false); }

// ---- Alteration panel Panel10 --------------------------------------------------

bool TForm2014a::Button7Click() {
  // Cleared before reading, so a refused text leaves a step of zero and not the previous one. The
  // result tells setaPilarClick whether it may move the column.
  DeltaMover = 0;
  const auto d = vz::plantor::LeDeltaMover(estado, texto(Edit19));
  if (!d) return false;
  DeltaMover = *d;
  for (QWidget* w : {Image57.get(), Image58.get(), Image59.get(), Image60.get()}) w->setVisible(true);
  return true;
}

void TForm2014a::setaPilarClick(vz::plantor::SetaPilar seta) {
  // The step is read again at each arrow click, so a value just typed in Edit19 counts even if
  // Mover was not pressed.
  if (!Button7Click()) return;
  const int32_t n = pontos.pontodxf1;
  if (!vz::plantor::MovePilar(estado, n, seta, DeltaMover)) return;
  marcaAlterado(true);
  // The column at its new place over the plan as last fully drawn.
  desenhaPilar(estado.DXFpilar[n], true);
}

// Ends the alteration: the full redraw removes the pick mark and the outlines drawn by the arrows,
// and clearing pontodxf1 leaves the panel's handlers without a column to act on.
void TForm2014a::Button22Click() {
  Panel10->setVisible(false);
  if (Panel11.seFeito()) Panel11->setVisible(false);
  Image3Click();
  pontos.pontodxf1 = 0;
  pontos.Ptinter = 0;
  alterarpilar = 0;
}

void TForm2014a::Button59Click() {
  const int32_t n = pontos.pontodxf1;
  if (n < 1 || n > estado.NumeroDePilaresDxf) return;
  const int32_t piso = estado.PisoAtivo;
  // The repeat count belongs to the active floor. A floor index outside the table gives 0 instead
  // of reading past its end.
  const int32_t repete = piso >= 0 && piso < int32_t(estado.Cabecalho.QtdRepete.size())
                             ? estado.Cabecalho.QtdRepete[std::size_t(piso)]
                             : 0;
  // An empty nickname is saved as "0", so SalvaPilar gets a number in text form.
  const std::string apelido = apelidopilar->text().trimmed().isEmpty() ? "0" : texto(apelidopilar);
  vz::plantor::SalvaPilar(estado, n, apelido, PilarNovo->isChecked(), texto(Edit67), repete);
  marcaAlterado(true);
}

void TForm2014a::Button145Click() {
  // The same split that follows an inclusion, here asked for a column that already exists: the one
  // picked for alteration.
  NumeroDePilarIncluido = pontos.pontodxf1;
  Button144Click();
}

// "incluiPilarEmViga": the beam through column NumeroDePilarIncluido is split
// at its faces and the slabs it bounded are removed.
void TForm2014a::Button144Click() {
  // Without beams there is nothing to split, but the plan is still redrawn and the floor marked as
  // changed, as both callers expect the window to be brought up to date here.
  if (estado.NumeroDeVigas > 0) vz::plantor::IncluiPilarEmViga(estado, NumeroDePilarIncluido);
  Image3Click();
  marcaAlterado(true);
}

}  // namespace plantor
