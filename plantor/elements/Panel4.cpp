/*
 * Builds the column-choice widget and keeps what it shows in step with `estado`. The constructor
 * lays out three rows, each a radio button beside a stack of anchor pictures drawn at run time,
 * then the size fields, the check box and the command buttons. A click on a radio button or on a
 * picture goes to `estado` first, and mostraLinha and mostraCampos then read the answer back. That
 * order matters, since both methods show whatever the state holds at the moment of the call.
 */
#include "plantor/elements/Panel4.h"

#include <QPainter>
#include <QPixmap>

namespace vz::plantor {

namespace {

using vz::platform::make;

// Picture size in pixels. The shapes in figura are placed by hand for 44 x 30, and the row step in
// the constructor is this height plus 2, so a change here moves both.
constexpr int kLarguraImagem = 44, kAlturaImagem = 30;

// A standing or lying rectangle, or a circle, with the anchor marked.
QPixmap figura(TipoPilar tipo, int posicao) {
  QPixmap pm(kLarguraImagem, kAlturaImagem);
  // A new QPixmap holds undefined pixels until it is filled.
  pm.fill(Qt::white);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1.5));
  QPointF marca;
  if (tipo == TipoPilar::Circular) {
    const QPointF c(kLarguraImagem / 2.0, kAlturaImagem / 2.0);
    const double r = 11;
    p.drawEllipse(c, r, r);
    // Centre, right, bottom, left, top, since y grows downwards in the painter. With the centre at
    // (22, 15) and radius 11, position 1 is (33, 15) and position 2 is (22, 26). `posicao` must
    // stay within 0 to 4 here and 0 to 3 for the rectangles; the constructor ensures it by passing
    // the index of the row's own array.
    const QPointF pos[5] = {c, c + QPointF(r, 0), c + QPointF(0, r), c - QPointF(r, 0), c - QPointF(0, r)};
    marca = pos[posicao];
  } else {
    // Both rectangles share the picture's centre (22, 15): 16 + 12/2 and 3 + 24/2 standing, 6 +
    // 32/2 and 9 + 12/2 lying.
    const QRectF ret = tipo == TipoPilar::EmPe ? QRectF(16, 3, 12, 24) : QRectF(6, 9, 32, 12);
    p.drawRect(ret);
    // The corners run clockwise from the top left, in the same order as the row's pictures.
    const QPointF pos[4] = {ret.topLeft(), ret.topRight(), ret.bottomRight(), ret.bottomLeft()};
    marca = pos[posicao];
  }
  // Without this the dot would keep the black outline used for the shape.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::red);
  p.drawEllipse(marca, 3.5, 3.5);
  return pm;
}

}  // namespace

Panel4::Panel4(QWidget* parent) : QFrame(parent) {
  setObjectName("Panel4");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setFixedSize(PainelPilar::kLargura, PainelPilar::kAltura);

  PilarEmPe = make<QRadioButton>("PilarEmPe", this, QString::fromUtf8("Em pé"));
  PilarDeitado = make<QRadioButton>("PilarDeitado", this, QString::fromUtf8("Deitado"));
  PilarCircular = make<QRadioButton>("PilarCircular", this, QString::fromUtf8("Circular"));
  PilarEmPe->setChecked(true);
  const char* nomesEmPe[4] = {"Image9", "Image10", "Image11", "Image12"};
  const char* nomesDeitado[4] = {"Image13", "Image14", "Image15", "Image16"};
  const char* nomesCircular[5] = {"Image37", "Image38", "Image39", "Image40", "Image41"};
  int y = 4;
  // Generic in `imagens` because the circle row has five pictures and the others four. `y` is
  // captured by reference and moves down 32 at each call, so the order of the calls is the order
  // of the rows on screen.
  auto linha = [&](QRadioButton* r, auto& imagens, const char* const* nomes, TipoPilar tipo) {
    r->setGeometry(4, y + 6, 80, 20);
    for (std::size_t k = 0; k < imagens.size(); ++k) {
      auto* im = new vz::platform::ImageButton(nomes[k], this);
      im->setPicture(figura(tipo, int(k)));
      // The pictures of a row lie on the same spot, so just one of them may be visible at a time;
      // the first is the one shown at the start.
      im->setGeometry(86, y, kLarguraImagem, kAlturaImagem);
      im->setVisible(k == 0);
      // Only the kind is passed on, not the index: the picture that can be clicked is the shown
      // one, and the state already knows which that is.
      connect(im, &vz::platform::ImageButton::clicked, this, [this, tipo] { ClicaImagem(tipo); });
      imagens[k] = im;
    }
    y += kAlturaImagem + 2;
  };
  // The rows start at y = 4, 36 and 68, which leaves y = 100 for the check box.
  linha(PilarEmPe, imagensEmPe, nomesEmPe, TipoPilar::EmPe);
  linha(PilarDeitado, imagensDeitado, nomesDeitado, TipoPilar::Deitado);
  linha(PilarCircular, imagensCircular, nomesCircular, TipoPilar::Circular);
  // `clicked` answers the user alone. The handlers call setChecked themselves, and with `toggled`
  // that call could come back into them.
  connect(PilarEmPe, &QRadioButton::clicked, this, &Panel4::PilarEmPeClick);
  connect(PilarDeitado, &QRadioButton::clicked, this, &Panel4::PilarDeitadoClick);
  connect(PilarCircular, &QRadioButton::clicked, this, &Panel4::PilarCircularClick);

  // Sizes, to the right of the pictures.
  Label1 = make<QLabel>("Label1", this, "bw");
  Edit6 = make<QLineEdit>("Edit6", this);
  Label14 = make<QLabel>("Label14", this, "cm");
  Label2 = make<QLabel>("Label2", this, "h");
  Edit7 = make<QLineEdit>("Edit7", this);
  Label15 = make<QLabel>("Label15", this, "cm");
  Label10 = make<QLabel>("Label10", this, "Fi");
  Edit17 = make<QLineEdit>("Edit17", this, "22");
  Label16 = make<QLabel>("Label16", this, "cm");
  const int xs = 136;
  Label1->setGeometry(xs, 8, 18, 20);
  Edit6->setGeometry(xs + 18, 8, 48, 22);
  Label14->setGeometry(xs + 68, 8, 22, 20);
  Label2->setGeometry(xs, 36, 18, 20);
  Edit7->setGeometry(xs + 18, 36, 48, 22);
  Label15->setGeometry(xs + 68, 36, 22, 20);
  Label10->setGeometry(xs, 72, 18, 20);
  Edit17->setGeometry(xs + 18, 72, 48, 22);
  Label16->setGeometry(xs + 68, 72, 22, 20);

  pilarconcretoaparente =
      make<QCheckBox>("pilarconcretoaparente", this, QString::fromUtf8("Pilar Concreto Aparente"));
  pilarconcretoaparente->setGeometry(4, y, 220, 20);  // as high as its box needs
  // `toggled` also fires when code changes the box, so the state follows both the user and the
  // program.
  connect(pilarconcretoaparente, &QCheckBox::toggled, this,
          [this](bool v) { estado.pilarconcretoaparente = v; });
  y += 20;

  Button2 = make<QPushButton>("Button2", this, "Incluir");
  Button10 = make<QPushButton>("Button10", this, "Retirar");
  Button6 = make<QPushButton>("Button6", this, "Alterar");
  Button9 = make<QPushButton>("Button9", this, "Captura Pilares");
  Button146 = make<QPushButton>("Button146", this, "Desfazer Pilar");
  Button1 = make<QPushButton>("Button1", this, "Te Ele Duplo Te");
  Button3 = make<QPushButton>("Button3", this, "Fim");
  Button2->setGeometry(4, y, 54, 22);
  Button10->setGeometry(60, y, 54, 22);
  Button6->setGeometry(116, y, 54, 22);
  Button3->setGeometry(172, y, 54, 22);
  Button9->setGeometry(4, y + 24, 110, 22);
  Button146->setGeometry(116, y + 24, 110, 22);
  Button1->setGeometry(4, y + 48, 222, 16);  // no action is bound to it

  // Has to come after the labels and edits exist, because it sets the visibility of all nine.
  mostraCampos();
}

void Panel4::Abre() {
  estado.Abre();
  move(PainelPilar::kEsquerda, PainelPilar::kTopo);
  setFixedSize(PainelPilar::kLargura, PainelPilar::kAltura);
  for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button10),
                     static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button6),
                     static_cast<QWidget*>(Button9), static_cast<QWidget*>(Button3)})
    w->setVisible(true);
  setVisible(true);
  raise();
}

// Shows the picture whose index the state gives for this row and hides its siblings. The other two
// rows keep their pictures. An index outside the row would leave the row with nothing shown.
void Panel4::mostraLinha(TipoPilar linha) {
  const int32_t atual = estado.imagemDe(linha);
  auto mostra = [atual](auto& imagens) {
    for (std::size_t k = 0; k < imagens.size(); ++k) imagens[k]->setVisible(int32_t(k) == atual);
  };
  if (linha == TipoPilar::EmPe) mostra(imagensEmPe);
  if (linha == TipoPilar::Deitado) mostra(imagensDeitado);
  if (linha == TipoPilar::Circular) mostra(imagensCircular);
}

void Panel4::mostraCampos() {
  const bool bwh = estado.mostraBwH();
  // The casts give the list a single element type, as it mixes edits and labels.
  for (QWidget* w : {static_cast<QWidget*>(Edit6), static_cast<QWidget*>(Edit7), static_cast<QWidget*>(Label1),
                     static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label14), static_cast<QWidget*>(Label15)})
    w->setVisible(bwh);
  for (QWidget* w : {static_cast<QWidget*>(Label10), static_cast<QWidget*>(Edit17), static_cast<QWidget*>(Label16)})
    w->setVisible(!bwh);
}

void Panel4::PilarEmPeClick() {
  estado.PilarEmPeClick();
  // Does nothing after a real click. When the method is called from code it selects the button,
  // and Qt unticks the other two because they share this parent.
  PilarEmPe->setChecked(true);
  mostraLinha(TipoPilar::EmPe);
  mostraCampos();
}

void Panel4::PilarDeitadoClick() {
  estado.PilarDeitadoClick();
  PilarDeitado->setChecked(true);
  mostraLinha(TipoPilar::Deitado);
  mostraCampos();
}

void Panel4::PilarCircularClick() {
  estado.PilarCircularClick();
  PilarCircular->setChecked(true);
  mostraLinha(TipoPilar::Circular);
  mostraCampos();
}

void Panel4::ClicaImagem(TipoPilar linha) {
  const bool desmarca = estado.ClicaLinha(linha);
  mostraLinha(linha);
  // The callback is optional, and calling an empty std::function would throw.
  if (desmarca && desmarcaCheckBoxponto) desmarcaCheckBoxponto();
}

}  // namespace vz::plantor
