/*
 * Builds one modal dialog with a fixed layout and reuses it for notices and yes/no questions.
 * mostraOk and perguntaSimNao set captions and button visibility, then call ShowModal, which fits
 * the width to the text and runs the dialog. A click goes through its slot to answer, which keeps
 * the code in resposta and closes the dialog. Form3Sink shows notices through the same form
 * without disturbing that stored answer.
 */
#include "shared/ui/TForm3.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "platform/dialogs.h"

namespace {
QPushButton* button(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setGeometry(x, y, w, h);
  return b;
}

QPixmap aviso() {
  QPixmap pm(65, 65);
  // A new QPixmap has undefined contents, so it is cleared before the disc is drawn; the corners
  // then let the dialog show through.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0xF0, 0xB0, 0x20));
  p.setPen(QPen(QColor(0x60, 0x40, 0x00), 2));
  p.drawEllipse(6, 6, 52, 52);
  QFont f;
  f.setPixelSize(36);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(6, 6, 52, 52), Qt::AlignCenter, "!");
  return pm;
}

// The warning mark, drawn the first time it is painted: the programs build
// the dialog at their start, and drawing the mark's "!" loaded a large bold
// font while the user waited for the main window, for a dialog most starts
// never show.
class MarcaAviso : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* e) override {
    // setPixmap schedules another repaint; the null test keeps that from repeating, since the next
    // paint finds the mark already there.
    if (pixmap().isNull()) setPixmap(aviso());
    QLabel::paintEvent(e);
  }
};
}  // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
  setObjectName("Form3");
  setWindowTitle("Form3");
  setModal(true);
  setFixedSize(537, 155);
  move(125, 359);

  Image1 = new MarcaAviso(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(8, 0, 65, 65);

  QFont f("MS Sans Serif");
  f.setPixelSize(13);
  f.setBold(true);
  Label1 = new QLabel("Label1", this);
  Label1->setObjectName("Label1");
  Label1->setFont(f);
  Label1->move(16, 72);
  Label1->setWordWrap(false);
  Label2 = new QLabel("Label1", this);
  Label2->setObjectName("Label2");
  Label2->setFont(f);
  Label2->move(16, 90);
  Label2->hide();

  Button5 = button(this, "Button5", "bbbb", 88, 8, 97, 49);
  Button2 = button(this, "Button2", "Button2", 192, 8, 97, 49);
  Button3 = button(this, "Button3", "Button3", 296, 8, 97, 49);
  Button4 = button(this, "Button4", "Button4", 400, 8, 97, 49);
  Button1 = button(this, "Button1", "Button1", 264, 8, 75, 25);
  Button1->hide();
  // Tab skips hidden buttons, so a yes/no question goes from Button3 to Button2, against their
  // left-to-right order.
  setTabOrder(Button1, Button3);
  setTabOrder(Button3, Button2);
  setTabOrder(Button2, Button4);
  setTabOrder(Button4, Button5);

  connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm3::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm3::Button5Click);
}

void TForm3::answer(int code) {
  resposta = code;
  done(code);
}

// These codes also stand in the table ShowModal passes to runModal; change both together.
void TForm3::Button2Click() { answer(5); }
void TForm3::Button3Click() { answer(6); }
void TForm3::Button4Click() { answer(66); }
void TForm3::Button5Click() { answer(55); }

void TForm3::ShowModal() {
  Label1->adjustSize();
  // Label1 starts at x = 16, so 32 leaves the same margin on both sides: a 600-pixel label gives a
  // width of 632, while 505 still fits in 537. The width only grows, so a later short text keeps
  // it.
  if (Label1->width() + 32 > width()) setFixedWidth(Label1->width() + 32);
  // Under test the queued answer presses the button itself: a hidden or
  // disabled button fails the test, as it would stop a user.
  vz::platform::runModal(*this, {{55, Button5}, {5, Button2}, {6, Button3}, {66, Button4}},
                         Label1->text().toStdString());
}

void TForm3::mostraOk(const std::string& titulo, const std::string& texto) {
  Button5->setVisible(false);
  Button3->setVisible(false);
  Button4->setVisible(false);
  // Set on every call, because an earlier question may have left this button reading "Sim".
  Button2->setVisible(true);
  Button2->setText("Ok");
  setWindowTitle(QString::fromStdString(titulo));
  Label1->setText(QString::fromStdString(texto));
  ShowModal();
}

// Returns 5 for "Sim" and 6 for "Não", as stored by answer.
int TForm3::perguntaSimNao(const std::string& titulo, const std::string& texto) {
  Button5->setVisible(false);
  Button4->setVisible(false);
  Button2->setVisible(true);
  Button3->setVisible(true);
  Button2->setText("Sim");
  Button3->setText("Não");
  setWindowTitle(QString::fromStdString(titulo));
  Label1->setText(QString::fromStdString(texto));
  ShowModal();
  return resposta;
}

void Form3Sink::mostra(const std::string& titulo, const std::string& texto) {
  // Pressing Ok stores 5, the same code as "Sim"; a pending 6 would otherwise turn into a yes.
  const int antes = f_.resposta;
  f_.mostraOk(titulo, texto);
  f_.resposta = antes;
}
