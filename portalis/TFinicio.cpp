#include "portalis/TFinicio.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QGuiApplication>

#include "platform/process.h"
#include "platform/timers.h"
#include "shared/encoding.h"
#include "shared/project.h"
#include "shared/ui/TForm3.h"

namespace {

// The four program buttons stand inside the window's right edge (the window
// is 515 wide: at x 320 a 209-wide button would be cut by 14 pixels), and
// the about zone sits at the top right, so the project code beside the
// office button has room for a long code.
constexpr int kBotoesX = 515 - 209 - 8;
constexpr int kSobreX = 515 - 57 - 12;
constexpr int kObraX = 168, kObraLargura = kSobreX - 8 - kObraX;
// The exit zone wholly inside the window's bottom edge (409 high).
constexpr int kSairX = 392, kSairY = 409 - 33 - 4;

QFont fonte(int px, bool bold) {
  QFont f;
  f.setPixelSize(px);
  f.setBold(bold);
  return f;
}

// The background: a dark blue panel with the suite's name and a simple
// drawing of a frame of columns and beams.
QPixmap fundo() {
  QPixmap pm(525, 449);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs down: every row is one colour. It is painted once on a
  // column one pixel wide, and each band of rows of one colour is filled
  // across with that colour: the same pixels as a gradient fill of the whole
  // picture, at a small part of its cost at start-up. (A tiled or scaled
  // draw of the column would be cut in slices for Qt's shared thread pool,
  // which starts a thread while the user waits for the menu.)
  QLinearGradient g(0, 0, 0, 449);
  g.setColorAt(0, QColor(0x1B, 0x2E, 0x4B));
  g.setColorAt(1, QColor(0x0C, 0x16, 0x26));
  QImage coluna(1, pm.height(), QImage::Format_RGB32);
  {
    QPainter pc(&coluna);
    pc.fillRect(coluna.rect(), g);
  }
  for (int y = 0; y < coluna.height();) {
    const QRgb cor = coluna.pixel(0, y);
    int fim = y + 1;
    while (fim < coluna.height() && coluna.pixel(0, fim) == cor) ++fim;
    p.fillRect(QRect(0, y, pm.width(), fim - y), QColor(cor));
    y = fim;
  }
  p.setPen(QPen(QColor(0x9A, 0xB4, 0xD6), 3));
  for (int i = 0; i < 3; ++i) p.drawLine(40 + i * 100, 370, 40 + i * 100, 170);  // columns
  for (int j = 0; j < 3; ++j) p.drawLine(30, 370 - j * 100, 250, 370 - j * 100);  // beams
  p.setPen(QColor(0xF0, 0xF0, 0xF0));
  p.setFont(fonte(30, true));
  p.drawText(QRect(20, 100, 290, 40), Qt::AlignLeft, "VodoZero V10");
  p.setFont(fonte(12, false));
  p.drawText(QRect(20, 140, 290, 20), Qt::AlignLeft, QString::fromUtf8("Estruturas de concreto armado"));
  // Where the transparent zones lie: the about picture and the exit (the
  // picture is drawn one pixel up and left of the window).
  p.setPen(QColor(0xC8, 0xD6, 0xE8));
  p.setFont(fonte(12, true));
  p.drawText(QRect(kSobreX + 1, 33, 57, 25), Qt::AlignCenter, "Sobre");
  p.drawText(QRect(kSairX + 1, kSairY + 1, 113, 33), Qt::AlignCenter, "Sair");
  return pm;
}

QPixmap botao(const QString& texto, int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(0x3F, 0x7F, 0xC0));
  g.setColorAt(1, QColor(0x23, 0x4F, 0x86));
  p.setBrush(g);
  p.setPen(QPen(QColor(0xD0, 0xE0, 0xF0), 1.5));
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 8, 8);
  p.setPen(Qt::white);
  p.setFont(fonte(15, true));
  p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, texto);
  return pm;
}

QPixmap sobre() {
  QPixmap pm(257, 193);
  QPainter p(&pm);
  p.fillRect(pm.rect(), QColor(0xF4, 0xF1, 0xE8));
  p.setPen(QPen(QColor(0x23, 0x4F, 0x86), 3));
  p.drawRect(pm.rect().adjusted(1, 1, -2, -2));
  p.setPen(QColor(0x20, 0x20, 0x20));
  p.setFont(fonte(18, true));
  p.drawText(QRect(0, 20, 257, 30), Qt::AlignCenter, "VodoZero V10");
  p.setFont(fonte(12, false));
  p.drawText(QRect(10, 60, 237, 110), Qt::AlignCenter | Qt::TextWordWrap,
             QString::fromUtf8("Projeto de estruturas de concreto armado\nconforme a NBR 6118.\n\n"
                               "Clique para fechar."));
  return pm;
}

}  // namespace

TFinicio::TFinicio(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
  setObjectName("Finicio");
  setFixedSize(515, 409);
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());

  using vz::platform::ImageButton;
  Image1 = vz::platform::make<QLabel>("Image1", this);
  Image1->setGeometry(-1, -1, 525, 449);
  Image1->setPixmap(fundo());

  auto zona = [this](const char* nome, int x, int y, int w, int h, const QString& texto) {
    auto* b = new ImageButton(nome, this);
    if (!texto.isEmpty()) b->setPicture(botao(texto, w, h));
    b->setGeometry(x, y, w, h);
    return b;
  };
  Image5 = zona("Image5", kBotoesX, 112, 209, 41, "Projetos");
  Image6 = zona("Image6", kBotoesX, 181, 209, 41, "Geometria");
  Image7 = zona("Image7", kBotoesX, 250, 209, 41, QString::fromUtf8("Cálculo"));
  Image8 = zona("Image8", kBotoesX, 320, 209, 41, "Desenhos");
  Image4 = zona("Image4", 7, 32, 154, 41, QString::fromUtf8("Escritório"));
  Image2 = zona("Image2", kSairX, kSairY, 113, 33, "");
  Image2->setToolTip("Sair");
  Image3 = zona("Image3", kSobreX, 32, 57, 25, "");
  Image3->setToolTip("Sobre");
  Label3 = vz::platform::make<QLabel>("Label3", this);
  Label3->setGeometry(kObraX, 36, kObraLargura, 24);
  // White text by the palette: the pixels of a "color: white" style sheet,
  // without the style sheet machinery set up for one label at start.
  QPalette branco = Label3->palette();
  branco.setColor(QPalette::WindowText, Qt::white);
  Label3->setPalette(branco);
  Label3->setFont(fonte(14, true));
  // The about picture is hidden until asked for: it is drawn at its first
  // showing, not while the user waits for the menu.
  Image9 = zona("Image9", 32, 72, 257, 193, "");

  connect(Image2, &ImageButton::clicked, this, &TFinicio::Image2Click);
  connect(Image3, &ImageButton::clicked, this, &TFinicio::Image3Click);
  connect(Image4, &ImageButton::clicked, this, &TFinicio::Image4Click);
  connect(Image5, &ImageButton::clicked, this, &TFinicio::Image5Click);
  connect(Image6, &ImageButton::clicked, this, &TFinicio::Image6Click);
  connect(Image7, &ImageButton::clicked, this, &TFinicio::Image7Click);
  connect(Image8, &ImageButton::clicked, this, &TFinicio::Image8Click);
  connect(Image9, &ImageButton::clicked, this, &TFinicio::Image9Click);
  FormCreate();
}

void TFinicio::FormCreate() {
  Image9->setVisible(false);
  // Line 1 of ObraAtiva.par, at most 149 characters; nothing after "Obra :"
  // when the file is missing or empty.
  const std::string obra = vz::lerObraAtiva(149).value_or("");
  Label3->setText(QString::fromStdString(vz::cp1252ToUtf8("Obra :" + obra)));
  // A code longer than the room is cut at the label's edge; the whole text
  // stays in the tooltip.
  Label3->setToolTip(Label3->text());
}

void TFinicio::inicia(const char* programa, const char* chamada, bool espera) {
  std::string erro;
  if (!vz::platform::startProgram(programa, {chamada, "cad"}, &erro)) {
    // The menu closes all the same, but the user learns why nothing opened.
    if (Form3) Form3->mostraOk(" Aviso ", erro);
  } else if (espera) {
    vz::platform::sleepMs(esperaMs);
  }
  close();
}

void TFinicio::Image3Click() {
  if (Image9->pixmap().isNull()) {
    Image9->setPicture(sobre());
    Image9->move(32, 72);
  }
  Image9->setVisible(true);
  Image9->raise();
}
