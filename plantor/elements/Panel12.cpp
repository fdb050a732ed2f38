/*
 * Builds the beam panel and switches it between a full entry form, a short form for picking points
 * and a form for altering a beam. The choices live in the widgets themselves: the reference line
 * is whichever of three pictures is not hidden, and the section shape and snap target are the
 * checked radio buttons. Callers read them back through referencia, tiposecao, alvo and campos,
 * the last giving typed text for LeSecaoViga to check. Each mode sets what is hidden and then the
 * size; none of them shows the panel itself.
 */
#include "plantor/elements/Panel12.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vz::plantor {

namespace {

using vz::platform::make;

// A beam between two walls, the reference line drawn thick and red.
QPixmap figuraReferencia(int32_t r) {
  // The caption takes the top 14 rows and the beam the rest: faces at y 18 and 36, with the axis
  // at 27, halfway between.
  QPixmap pm(150, 44);
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const int y1 = 18, yc = 27, y2 = 36;
  auto linha = [&](int y, bool ref, bool tracejada) {
    QPen pen(ref ? QColor(0xC0, 0x10, 0x10) : QColor(0x30, 0x30, 0x30), ref ? 3 : 1.2);
    if (tracejada) pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.drawLine(8, y, 142, y);
  };
  linha(y1, r == kFace1, false);
  linha(yc, r == kCentro, true);
  linha(y2, r == kFace2, false);
  p.setPen(QColor(0x20, 0x20, 0x60));
  QFont fonte = p.font();
  fonte.setPixelSize(11);
  p.setFont(fonte);
  p.drawText(QRect(0, 0, 150, 14), Qt::AlignCenter,
             QString::fromUtf8(r == kFace1 ? "pontos na face 1" : r == kFace2 ? "pontos na face 2" : "pontos no eixo"));
  return pm;
}

// A small arrow pointing up (0), down (1), left (2) or right (3).
QPixmap figuraSeta(int lado) {
  QPixmap pm(22, 22);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x20, 0x30, 0x70), 1));
  p.setBrush(QColor(0x30, 0x50, 0xA0));
  // One row per direction, tip first and then the two base corners. Row 2 has its tip at (3, 11)
  // and its base at x 18, so it points left. lado indexes the table directly and must be 0 to 3.
  const QPointF pontas[4][3] = {{{11, 3}, {19, 18}, {3, 18}},
                                {{11, 19}, {19, 4}, {3, 4}},
                                {{3, 11}, {18, 3}, {18, 19}},
                                {{19, 11}, {4, 3}, {4, 19}}};
  p.drawPolygon(pontas[lado], 3);
  return pm;
}

// No validator is set here, so any text can be typed; the section fields are checked when
// LeSecaoViga reads them.
QLineEdit* campo(const char* nome, QWidget* pai, int largura = 48) {
  auto* e = make<QLineEdit>(nome, pai);
  e->setFixedWidth(largura);
  e->setAlignment(Qt::AlignRight);
  return e;
}

}  // namespace

// Widgets that come and go together sit in the containers entrada, outros, alteracao and posicao.
// The size fields and command buttons are direct children of the panel, so a mode can pick them
// one by one. Only the reference pictures and the shape buttons are connected here.
Panel12::Panel12(QWidget* parent) : QFrame(parent) {
  setObjectName("Panel12");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(6, 6, 6, 6);
  v->setSpacing(4);

  entrada = new QWidget(this);
  auto* ve = new QVBoxLayout(entrada);
  ve->setContentsMargins(0, 0, 0, 0);
  ve->setSpacing(4);
  auto* refs = new QHBoxLayout;
  tviga1 = new vz::platform::ImageButton("tviga1", entrada);
  tviga2 = new vz::platform::ImageButton("tviga2", entrada);
  tviga3 = new vz::platform::ImageButton("tviga3", entrada);
  // r runs 1, 2, 3 along with the pictures, so tviga1 draws kFace1, tviga2 kFace2 and tviga3
  // kCentro; mostraReferencia and referencia rely on the same pairing.
  int32_t r = kFace1;
  for (auto* t : {tviga1, tviga2, tviga3}) {
    t->setPicture(figuraReferencia(r++));
    t->setToolTip(QString::fromUtf8("Linha de referência dos pontos: clique para trocar"));
    refs->addWidget(t);
    connect(t, &vz::platform::ImageButton::clicked, this, &Panel12::avancaReferencia);
  }
  refs->addStretch();
  ve->addLayout(refs);
  auto* secoes = new QHBoxLayout;
  secaoretangular = make<QRadioButton>("secaoretangular", entrada, "Retangular");
  secaote = make<QRadioButton>("secaote", entrada, "Te");
  secaoele = make<QRadioButton>("secaoele", entrada, "Ele");
  // Checked before the signal is connected, because secaoMudou touches labels and fields that are
  // created further down.
  secaoretangular->setChecked(true);
  for (auto* b : {secaoretangular, secaote, secaoele}) {
    secoes->addWidget(b);
    // A change of shape toggles two buttons, one off and one on; acting only on the one switched
    // on runs secaoMudou once.
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) secaoMudou();
    });
  }
  ve->addLayout(secoes);
  v->addWidget(entrada);

  // Section sizes: always shown.
  auto* g = new QGridLayout;
  g->setHorizontalSpacing(4);
  Label19 = make<QLabel>("Label19", this, "bw");
  Edit20 = campo("Edit20", this);
  Label22 = make<QLabel>("Label22", this, "cm");
  Label23 = make<QLabel>("Label23", this, "bw'");
  Edit22 = campo("Edit22", this);
  Label26 = make<QLabel>("Label26", this, "cm");
  Label20 = make<QLabel>("Label20", this, "h");
  Edit21 = campo("Edit21", this);
  Label21 = make<QLabel>("Label21", this, "cm");
  Label24 = make<QLabel>("Label24", this, "h'");
  Edit23 = campo("Edit23", this);
  Label25 = make<QLabel>("Label25", this, "cm");
  g->addWidget(Label19, 0, 0);
  g->addWidget(Edit20, 0, 1);
  g->addWidget(Label22, 0, 2);
  g->addWidget(Label23, 0, 3);
  g->addWidget(Edit22, 0, 4);
  g->addWidget(Label26, 0, 5);
  g->addWidget(Label20, 1, 0);
  g->addWidget(Edit21, 1, 1);
  g->addWidget(Label21, 1, 2);
  g->addWidget(Label24, 1, 3);
  g->addWidget(Edit23, 1, 4);
  g->addWidget(Label25, 1, 5);
  g->setColumnStretch(6, 1);
  v->addLayout(g);
  vigafalsa = make<QCheckBox>("vigafalsa", this, QString::fromUtf8("Fechamento de  Bordo Livre"));
  v->addWidget(vigafalsa);

  // Wall, coating, plaster, lowering, snap target: hidden while points are picked.
  outros = new QWidget(this);
  auto* go = new QGridLayout(outros);
  go->setContentsMargins(0, 0, 0, 0);
  go->setHorizontalSpacing(4);
  Edit24 = make<QLineEdit>("Edit24", outros);
  Edit24->setMinimumWidth(150);
  Edit24->setReadOnly(true);
  Button36 = make<QPushButton>("Button36", outros, "-");
  Button35 = make<QPushButton>("Button35", outros, "+");
  Edit26 = make<QLineEdit>("Edit26", outros);
  Edit26->setMinimumWidth(150);
  Edit26->setReadOnly(true);
  Button38 = make<QPushButton>("Button38", outros, "-");
  Button37 = make<QPushButton>("Button37", outros, "+");
  for (auto* b : {Button35, Button36, Button37, Button38, }) b->setFixedWidth(26);
  go->addWidget(make<QLabel>("Label27", outros, "Parede"), 0, 0);
  go->addWidget(Edit24, 0, 1, 1, 2);
  go->addWidget(Button36, 0, 3);
  go->addWidget(Button35, 0, 4);
  go->addWidget(make<QLabel>("Label28", outros, "Revest."), 1, 0);
  go->addWidget(Edit26, 1, 1, 1, 2);
  go->addWidget(Button38, 1, 3);
  go->addWidget(Button37, 1, 4);
  Edit28 = campo("Edit28", outros);
  go->addWidget(make<QLabel>("Label29", outros, "Altura parede"), 2, 0);
  go->addWidget(Edit28, 2, 1);
  go->addWidget(make<QLabel>("Label30", outros, "cm"), 2, 2);
  Edit27 = campo("Edit27", outros);
  Edit27->setReadOnly(true);
  Edit27->setText("3");
  Button40 = make<QPushButton>("Button40", outros, "-");
  Button39 = make<QPushButton>("Button39", outros, "+");
  Button40->setFixedWidth(26);
  Button39->setFixedWidth(26);
  go->addWidget(make<QLabel>("Label31", outros, "Reboco total"), 3, 0);
  go->addWidget(Edit27, 3, 1);
  go->addWidget(make<QLabel>("Label32", outros, "cm"), 3, 2);
  go->addWidget(Button40, 3, 3);
  go->addWidget(Button39, 3, 4);
  Edit25 = campo("Edit25", outros);
  Edit25->setText("0");
  go->addWidget(make<QLabel>("Label33", outros, "Rebaixo"), 4, 0);
  go->addWidget(Edit25, 4, 1);
  go->addWidget(make<QLabel>("Label34", outros, "cm"), 4, 2);
  vigaconcretoaparente =
      make<QCheckBox>("vigaconcretoaparente", outros, QString::fromUtf8("Não desloca da arquitetura"));
  go->addWidget(vigaconcretoaparente, 5, 0, 1, 5);
  auto* alvos = new QHBoxLayout;
  ptpilar = make<QRadioButton>("ptpilar", outros, "Pilar");
  ptparede = make<QRadioButton>("ptparede", outros, "Parede");
  ptarcos = make<QRadioButton>("ptarcos", outros, "Arco");
  // These three have outros as parent and the shape buttons have entrada, so Qt's automatic
  // exclusivity keeps them as two groups: choosing a target does not uncheck the shape.
  ptparede->setChecked(true);
  alvos->addWidget(make<QLabel>("Label35", outros, "Ponto em:"));
  for (auto* b : {ptpilar, ptparede, ptarcos}) alvos->addWidget(b);
  go->addLayout(alvos, 6, 0, 1, 5);
  v->addWidget(outros);

  // Alteration: the beam's number and index, its spans and the extra load.
  alteracao = new QWidget(this);
  auto* ga = new QGridLayout(alteracao);
  ga->setContentsMargins(0, 0, 0, 0);
  ga->setHorizontalSpacing(4);
  Label46 = make<QLabel>("Label46", alteracao, QString::fromUtf8("NÚMERO"));
  apelidoviga = campo("apelidoviga", alteracao);
  Label47 = make<QLabel>("Label47", alteracao, QString::fromUtf8("Registro"));
  Edit31 = campo("Edit31", alteracao);
  Edit31->setReadOnly(true);
  ga->addWidget(Label46, 0, 0);
  ga->addWidget(apelidoviga, 0, 1);
  ga->addWidget(Label47, 0, 2);
  ga->addWidget(Edit31, 0, 3);
  Label50 = make<QLabel>("Label50", alteracao, "Qtd Barras");
  Edit32 = campo("Edit32", alteracao);
  Edit32->setReadOnly(true);
  ga->addWidget(Label50, 1, 0);
  ga->addWidget(Edit32, 1, 1);
  ga->addWidget(make<QLabel>("Label51", alteracao, QString::fromUtf8("Vão")), 1, 2);
  Edit35 = campo("Edit35", alteracao);
  Edit35->setReadOnly(true);
  ga->addWidget(Edit35, 1, 3);
  Button75 = make<QPushButton>("Button75", alteracao, "-");
  Button74 = make<QPushButton>("Button74", alteracao, "+");
  Button75->setToolTip(QString::fromUtf8("Vão anterior"));
  Button74->setToolTip(QString::fromUtf8("Próximo vão"));
  Button75->setFixedWidth(26);
  Button74->setFixedWidth(26);
  ga->addWidget(Button75, 1, 4);
  ga->addWidget(Button74, 1, 5);
  ga->addWidget(make<QLabel>("Label82", alteracao, "Carga extra"), 2, 0);
  Edit52 = campo("Edit52", alteracao);
  // Takes up to five digits, so 0 to 99999 without sign or decimals; an empty field also fits the
  // pattern.
  Edit52->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), Edit52));
  Edit52->setText("0");
  Label83 = make<QLabel>("Label83", alteracao, "Kg/m");
  ga->addWidget(Edit52, 2, 1);
  ga->addWidget(Label83, 2, 2);
  Button93 = make<QPushButton>("Button93", alteracao, "Salva");
  Button108 = make<QPushButton>("Button108", alteracao, "H Parede H Viga P/Todos");
  ga->addWidget(Button93, 3, 0, 1, 2);
  ga->addWidget(Button108, 3, 2, 1, 4);
  ga->setColumnStretch(6, 1);
  v->insertWidget(0, alteracao);  // the beam and its span first

  auto* botoes = new QGridLayout;
  botoes->setSpacing(3);
  Button42 = make<QPushButton>("Button42", this, "Incluir");
  Button43 = make<QPushButton>("Button43", this, "Retirar");
  Button44 = make<QPushButton>("Button44", this, "Alterar");
  Button41 = make<QPushButton>("Button41", this, "Cria A Viga");
  Button53 = make<QPushButton>("Button53", this, "Desfaz Pt");
  paredeauxiliar = make<QPushButton>("paredeauxiliar", this, "Linha Auxiliar");
  Button52 = make<QPushButton>("Button52", this, QString::fromUtf8("Direção da Viga"));
  Button142 = make<QPushButton>("Button142", this, "Dxf");
  Button51 = make<QPushButton>("Button51", this, "Fim");
  Button143 = make<QPushButton>("Button143", this, "Desfaz. Vg");
  Button143->setToolTip(QString::fromUtf8("Desfaz a última viga criada"));
  botoes->addWidget(Button42, 0, 0);
  botoes->addWidget(Button43, 0, 1);
  botoes->addWidget(Button44, 0, 2);
  botoes->addWidget(Button41, 1, 0, 1, 2);
  botoes->addWidget(Button53, 1, 2);
  botoes->addWidget(paredeauxiliar, 2, 0, 1, 2);
  botoes->addWidget(Button52, 2, 2);
  botoes->addWidget(Button142, 3, 0);
  botoes->addWidget(Button143, 3, 1);
  botoes->addWidget(Button51, 3, 2);
  v->addLayout(botoes);

  // Placement arrows and the second "Fim".
  posicao = new QWidget(this);
  auto* hp = new QHBoxLayout(posicao);
  hp->setContentsMargins(0, 0, 0, 0);
  hp->setSpacing(3);
  hp->addWidget(make<QLabel>("Label85", posicao, QString::fromUtf8("Painel:")));
  // The index i ties together the name, the tooltip, the member and the direction given to
  // figuraSeta: i = 2 is Image69, at the left of the plan, with the arrow pointing left.
  const char* nomesSeta[4] = {"Image67", "Image68", "Image69", "Image70"};
  const char* dicasSeta[4] = {"Painel no alto da planta", "Painel embaixo da planta", "Painel à esquerda da planta",
                              "Painel à direita da planta"};
  vz::platform::ImageButton** setas[4] = {&Image67, &Image68, &Image69, &Image70};
  for (int i = 0; i < 4; ++i) {
    *setas[i] = new vz::platform::ImageButton(nomesSeta[i], posicao);
    (*setas[i])->setPicture(figuraSeta(i));
    (*setas[i])->setToolTip(QString::fromUtf8(dicasSeta[i]));
    hp->addWidget(*setas[i]);
  }
  hp->addStretch(1);
  Button50 = make<QPushButton>("Button50", posicao, "Fim");
  hp->addWidget(Button50);
  v->addWidget(posicao);

  // One layout for every opening: the controls a mode or a section shape
  // hides keep their room, so no control moves under the user's pointer.
  for (QWidget* w : {static_cast<QWidget*>(Label23), static_cast<QWidget*>(Label24), static_cast<QWidget*>(Label25),
                     static_cast<QWidget*>(Label26), static_cast<QWidget*>(Edit22), static_cast<QWidget*>(Edit23),
                     static_cast<QWidget*>(Button142), static_cast<QWidget*>(Button143),
                     static_cast<QWidget*>(Button50)}) {
    // sizePolicy returns a copy, so the changed policy has to be set back. Widgets outside this
    // list give up their room when hidden, which lets the compact mode shrink the panel.
    QSizePolicy sp = w->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
  }
  Button142->setVisible(false);
  Button143->setVisible(false);
  alteracao->setVisible(false);
  mostraReferencia(kFace1);
  // Called by hand because the rectangle was checked before the connection existed: it hides bw'
  // and h' and puts 0 in them.
  secaoMudou();
  setVisible(false);
}

void Panel12::ajustaTamanho() {
  // The layout takes the controls just shown or hidden before the size is
  // read, so every opening of a mode gets the same size.
  for (QWidget* w : findChildren<QWidget*>()) if (w->layout()) w->layout()->activate();
  layout()->activate();
  resize(sizeHint());
}

int32_t Panel12::referencia() const {
  // The last visible one wins, as the pictures are tested in order.
  int32_t r = kFace1;
  // isHidden tests the picture's own flag, so the answer holds even while the panel or entrada is
  // hidden; isVisible would then be false for all three.
  if (!tviga1->isHidden()) r = kFace1;
  if (!tviga2->isHidden()) r = kFace2;
  if (!tviga3->isHidden()) r = kCentro;
  return r;
}

// Leaves exactly one picture unhidden for r from 1 to 3. Those flags are what referencia reads, so
// code that shows every child of entrada must read the choice first and restore it here.
void Panel12::mostraReferencia(int32_t r) {
  tviga1->setVisible(r == kFace1);
  tviga2->setVisible(r == kFace2);
  tviga3->setVisible(r == kCentro);
}

// Goes round the three references: 1 % 3 + 1 is 2, 2 % 3 + 1 is 3, and 3 % 3 + 1 is 1 again.
void Panel12::avancaReferencia() { mostraReferencia(referencia() % 3 + 1); }

// Gives the codes CamposSecaoViga expects: 1 rectangular, 2 L, 3 T. They do not follow the order
// on screen, where Te stands before Ele.
int32_t Panel12::tiposecao() const {
  if (secaoretangular->isChecked()) return 1;
  if (secaoele->isChecked()) return 2;
  if (secaote->isChecked()) return 3;
  return 1;
}

// Runs on a change of shape and again from modoCompleto. A T or L gets the four starting sizes
// each time, replacing what was typed, even when going from one to the other; a rectangle keeps
// its bw and h.
void Panel12::secaoMudou() {
  const bool aba = !secaoretangular->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(Label23), static_cast<QWidget*>(Label24), static_cast<QWidget*>(Label25),
                     static_cast<QWidget*>(Label26), static_cast<QWidget*>(Edit22), static_cast<QWidget*>(Edit23)})
    w->setVisible(aba);
  if (aba) {
    Edit20->setText("12");
    Edit21->setText("30");
    Edit22->setText("50");
    Edit23->setText("10");
  } else {
    // campos reads hidden fields too, so without this a rectangle would carry the 50 and 10 of an
    // earlier T or L.
    Edit22->setText("0");
    Edit23->setText("0");
  }
}

// Copies the text as typed, whether or not a field is showing. The two numbers are not read from
// the widgets: the caller supplies them and they pass straight through.
CamposSecaoViga Panel12::campos(int32_t NumeroTIJOLOS, int32_t NumeroAPLICAS) const {
  CamposSecaoViga c;
  auto t = [](const QLineEdit* e) { return e->text().toStdString(); };
  c.Edit20 = t(Edit20);
  c.Edit21 = t(Edit21);
  c.Edit22 = t(Edit22);
  c.Edit23 = t(Edit23);
  c.Edit25 = t(Edit25);
  c.Edit27 = t(Edit27);
  c.Edit28 = t(Edit28);
  c.tiposecao = tiposecao();
  c.NumeroTIJOLOS = NumeroTIJOLOS;
  c.NumeroAPLICAS = NumeroAPLICAS;
  return c;
}

AlvoPontoViga Panel12::alvo() const {
  if (ptpilar->isChecked()) return AlvoPontoViga::Pilar;
  if (ptarcos->isChecked()) return AlvoPontoViga::Arco;
  return AlvoPontoViga::Parede;
}

// The inverse of alvo. Checking one button is enough, as Qt unchecks the other two.
void Panel12::escolheAlvo(AlvoPontoViga a) {
  (a == AlvoPontoViga::Pilar ? ptpilar : a == AlvoPontoViga::Arco ? ptarcos : ptparede)->setChecked(true);
}

// Shows everything and then hides what does not belong, which undoes whatever modoCompacto or
// modoAlteracao hid.
void Panel12::modoCompleto() {
  // Read before the loops below unhide all three pictures; after them referencia would return
  // kCentro, the last one tested, and the user's choice would be lost.
  const int32_t r = referencia();
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->setVisible(true);
  for (QWidget* w : entrada->findChildren<QWidget*>()) w->setVisible(true);
  // modoAlteracao hides the snap buttons and their caption one by one inside outros, so showing
  // the container alone would not bring them back.
  for (QWidget* w : outros->findChildren<QWidget*>()) w->setVisible(true);
  mostraReferencia(r);
  Button142->setVisible(false);
  Button143->setVisible(false);
  Button50->setVisible(false);  // "Fim" is in the command rows
  alteracao->setVisible(false);
  // Hides bw' and h' again for a rectangle, since the first loop showed them. For a T or L it also
  // resets the sizes to 12, 30, 50 and 10, so typed ones do not survive entering this mode.
  secaoMudou();
  ajustaTamanho();
}

// Works the opposite way to modoCompleto: hides the direct children, then shows the few needed
// while picking. The shape buttons go out of sight, but the checked one still decides tiposecao.
void Panel12::modoCompacto() {
  const int32_t r = referencia();
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->setVisible(false);
  // The reference line stays in sight while points are picked: the line a
  // point lies on is the one its picture shows.
  entrada->setVisible(true);
  for (QWidget* w : {static_cast<QWidget*>(secaoretangular), static_cast<QWidget*>(secaote),
                     static_cast<QWidget*>(secaoele)})
    w->setVisible(false);
  mostraReferencia(r);
  // Button50 lies inside posicao and modoCompleto hides it separately, so both must be shown.
  // Without it there would be no "Fim", as Button51 stays hidden here.
  for (QWidget* w : {static_cast<QWidget*>(Label19), static_cast<QWidget*>(Label20), static_cast<QWidget*>(Label21),
                     static_cast<QWidget*>(Label22), static_cast<QWidget*>(Edit20), static_cast<QWidget*>(Edit21),
                     static_cast<QWidget*>(vigafalsa), static_cast<QWidget*>(Button41),
                     static_cast<QWidget*>(Button53), static_cast<QWidget*>(paredeauxiliar),
                     static_cast<QWidget*>(posicao), static_cast<QWidget*>(Button50)})
    w->setVisible(true);
  const bool aba = !secaoretangular->isChecked();
  // Repeats only the visibility part of secaoMudou; calling it would overwrite the sizes typed for
  // a T or L with the starting ones.
  for (QWidget* w : {static_cast<QWidget*>(Label23), static_cast<QWidget*>(Label24), static_cast<QWidget*>(Label25),
                     static_cast<QWidget*>(Label26), static_cast<QWidget*>(Edit22), static_cast<QWidget*>(Edit23)})
    w->setVisible(aba);
  ajustaTamanho();
}

// The width, shape and reference line go out of sight but keep their values, and campos still
// returns the hidden sizes. The controls hidden inside outros stay so until modoCompleto runs.
void Panel12::modoAlteracao() {
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->setVisible(false);
  for (QWidget* w : {static_cast<QWidget*>(alteracao), static_cast<QWidget*>(outros),
                     static_cast<QWidget*>(Label20), static_cast<QWidget*>(Edit21), static_cast<QWidget*>(Label21),
                     static_cast<QWidget*>(Button142), static_cast<QWidget*>(Button51)})
    w->setVisible(true);
  // The span's section keeps its width and shape: only h is altered here.
  for (QWidget* w : {static_cast<QWidget*>(vigaconcretoaparente), static_cast<QWidget*>(ptpilar),
                     static_cast<QWidget*>(ptparede), static_cast<QWidget*>(ptarcos)})
    w->setVisible(false);
  // This label was created without keeping a pointer to it, so it is looked up by its object name.
  if (auto* l = outros->findChild<QLabel*>("Label35")) l->setVisible(false);
  ajustaTamanho();
}

}  // namespace vz::plantor
