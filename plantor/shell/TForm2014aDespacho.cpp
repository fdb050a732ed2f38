// The plan editor window's canvas tool dispatcher: the canvas mouse-up, the
// clearing of every command (LimpaComandos, Image98, Escape) and the pick
// marker. The click order and the searches live in DespachoCanvas; the
// command families plug their pick steps into `passosClique`.
#include <QPainter>
#include <QEvent>
#include <QGridLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/qtcanvas.h"
#include "plantor/shell/TForm2014a.h"

namespace plantor {

using vz::platform::ImageButton;

namespace {

// Calls `f` for every event of the object it watches.
class Observador : public QObject {
 public:
  Observador(QObject* pai, std::function<bool(QObject*, QEvent*)> f) : QObject(pai), f_(std::move(f)) {}
  bool eventFilter(QObject* o, QEvent* e) override { return f_(o, e); }

 private:
  std::function<bool(QObject*, QEvent*)> f_;
};

// A small tile with a cross: clear the command.
QPixmap iconeLimpa() {
  QPixmap pm(28, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor cor(0x70, 0x30, 0x30);
  p.setBrush(cor);
  p.setPen(QPen(cor.darker(160), 1));
  p.drawRoundedRect(QRectF(1, 1, 26, 22), 4, 4);
  p.setPen(QPen(Qt::white, 2.5));
  p.drawLine(QPointF(9, 7), QPointF(19, 17));
  p.drawLine(QPointF(9, 17), QPointF(19, 7));
  return pm;
}

}  // namespace

vz::plantor::FlagsCanvas TForm2014a::flagsCanvas() {
  return vz::plantor::FlagsCanvas{&incluirpilar,        &retirarpilar,        &alterarpilar,
                                  &estado.incluirviga,  &alterarviga,         &retirarviga,
                                  &estado.manipulaviga, &crialinhauxiliar,    &st.incluirlaje,
                                  &st.alterarlaje,      &st.retirarlaje,      &IncluirJanela,
                                  &RetirarJanela,       &escalona,            &aux.crialinhaauxiliar,
                                  &st.eliminax,         &st.informaPontoBase, &nav.comando,
                                  &nav.ultimocomando,   &salvaviga,           &estado.nuptauxvg};
}

void TForm2014a::montaControlesDespacho() {
  // Clear command on the left toolbar, above the stretch.
  Image98 = new ImageButton("Image98", Panel1);
  Image98->setPicture(iconeLimpa());
  Image98->setToolTip(QString::fromUtf8("Limpa o comando atual (Esc)"));
  // Beside the layer image in the toolbar's small grid.
  bool posto = false;
  if (auto* barra = qobject_cast<QVBoxLayout*>(Panel1->layout())) {
    for (int i = 0; i < barra->count() && !posto; ++i)
      if (auto* grade = qobject_cast<QGridLayout*>(barra->itemAt(i)->layout())) {
        int linha = 0, coluna = 0, rs = 0, cs = 0;
        const int k = grade->indexOf(Image18);
        if (k < 0) continue;
        grade->getItemPosition(k, &linha, &coluna, &rs, &cs);
        grade->addWidget(Image98, linha, coluna + 1);
        posto = true;
      }
    if (!posto) barra->insertWidget(barra->count() - 2, Image98);
  }
  connect(Image98, &ImageButton::clicked, this, &TForm2014a::Image98Click);
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(esc, &QShortcut::activated, this, &TForm2014a::cancelaComandoClick);
  Image1->onMouseUp = [this](double x, double y, Qt::MouseButton b) { Image1MouseUp(x, y, b); };
  // Seen before the canvas's own mouse-down runs the view command.
  Image1->installEventFilter(new Observador(Image1, [this](QObject*, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) cliqueDeVista = nav.comando != kSemComando;
    return false;
  }));
}

void TForm2014a::Image1MouseUp(double X, double Y, Qt::MouseButton botao) {
  using vz::plantor::BotaoMouse;
  const BotaoMouse b = botao == Qt::RightButton ? BotaoMouse::Direito
                       : botao == Qt::MiddleButton ? BotaoMouse::Meio
                                                   : BotaoMouse::Esquerdo;
  vz::plantor::AtalhosDireito a;
  // The column and beam panels plug in their buttons when they arrive; a
  // view command is ended whole, its element command armed again.
  a.cancelaVista = [this] {
    if (nav.comando == kSemComando) return;
    nav.comando = kSemComando;
    soltaBotoesVista();
    Image4Click();
  };
  a.criaViga = [this] { Button41Click(); };
  a.painelInclusaoVisivel = [this] { return Panel7.seFeito() && Panel7->isVisible(); };
  a.incluiPilar = [this] { Button13Click(); };
  a.painelRetiradaVisivel = [this] { return Panel6.seFeito() && Panel6->isVisible(); };
  a.retiraPilar = [this] { Button11Click(); };
  cliquePx = X;
  cliquePy = Y;
  vz::plantor::Image1MouseUp(flagsCanvas(), passosClique, a, b, X, Y, estado.vista);
  cliqueDeVista = false;
}

void TForm2014a::LimpaComandosClick() {
  vz::plantor::GanchosLimpeza g;
  g.escondePaineis = [this] {
    // (A panel not built yet is hidden already.)
    for (QWidget* w : {static_cast<QWidget*>(Panel9), static_cast<QWidget*>(Panel4.seFeito()),
                       static_cast<QWidget*>(Panel11.seFeito()), static_cast<QWidget*>(Panel12.seFeito()),
                       static_cast<QWidget*>(Panel14.seFeito())})
      if (w) w->setVisible(false);
    // The column panels whose picked column or point is cleared below.
    for (QWidget* w : {static_cast<QWidget*>(Panel7.seFeito()), static_cast<QWidget*>(Panel6.seFeito()),
                       static_cast<QWidget*>(Panel10.seFeito()),
                       static_cast<QWidget*>(Panel15.seFeito())})
      if (w) w->setVisible(false);
  };
  g.limpaSelecao = [this] {
    nav.xsel = nav.ysel = 0;
    nav.oldposx = nav.oldposy = 0;
    nav.nosel = 0;
  };
  vz::plantor::LimpaComandos(flagsCanvas(), estado, pontos, g);
  soltaBotoesVista();
}

void TForm2014a::Image98Click() {
  LimpaComandosClick();
  Edit1->setText("         ");
}

void TForm2014a::cancelaComandoClick() {
  Image98Click();
  desarmaArquitetura();
}

void TForm2014a::desarmaArquitetura() {
  LimpaComandosClick();
  escalona = 0;
  st.eliminax = 0;
  st.informaPontoBase = 0;
  pontos = vz::plantor::PontosEscolhidos{};
  if (QFrame* p = Panel8.seFeito()) p->setVisible(false);
  for (QWidget* w : {static_cast<QWidget*>(Label91), static_cast<QWidget*>(Label92), static_cast<QWidget*>(Label93),
                     static_cast<QWidget*>(Label94), static_cast<QWidget*>(Label95), static_cast<QWidget*>(Label96),
                     static_cast<QWidget*>(Edit61), static_cast<QWidget*>(Edit62), static_cast<QWidget*>(Button122)})
    if (w) w->setVisible(false);
}

void TForm2014a::marcaPonto(double x, double y, int32_t cor) {
  {
    vz::QtCanvas tela(Image1->bitmap());
    vz::plantor::MarcaPonto(tela, estado.vista, x, y, cor);
  }
  Image1->refresh();
}

}  // namespace plantor
