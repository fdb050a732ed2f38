// The plan editor window's beam removal: the confirmation panel Panel15
// ("Confirma retirada Viga") with its "Sim", "Não", "Fim" and beam steps, and
// the remove pick step it arms in the canvas dispatcher. The logic is in
// ComandosViga; the beam panel's "Retirar" arms the command through
// armaRetiradaViga.
#include <QGridLayout>
#include <QLabel>

#include "plantor/elements/ComandosViga.h"
#include "plantor/shell/TForm2014a.h"

namespace plantor {

namespace cv = vz::plantor;
using vz::plantor::PassoClique;
using vz::plantor::Seguimento;

void TForm2014a::montaControlesRetiradaViga() {
  // The confirmation panel: built by the first beam the removal finds
  // (montaPainelRetiradaViga).
  ordemTab_.define(construcaoRetiradaViga_, [this] { montaPainelRetiradaViga(); });
  passosClique[PassoClique::RetirarViga] = [this](double x, double y) { return pickRetirarViga(x, y); };
}

void TForm2014a::montaPainelRetiradaViga() {
  using vz::platform::make;
  Panel15 = make<QFrame>("Panel15", this);
  Panel15->setVisible(false);
  Panel15->setFrameShape(QFrame::StyledPanel);
  Panel15->setAutoFillBackground(true);
  auto* g = new QGridLayout(Panel15);
  g->setContentsMargins(8, 8, 8, 8);
  Label15 = make<QLabel>("Label15", Panel15, QString::fromUtf8("Confirma retirada Viga"));
  g->addWidget(Label15, 0, 0, 1, 3);
  Button64 = make<QPushButton>("Button64", Panel15, "Sim");
  Button65 = make<QPushButton>("Button65", Panel15, QString::fromUtf8("Não"));
  Button70 = make<QPushButton>("Button70", Panel15, "Fim");
  Button138 = make<QPushButton>("Button138", Panel15, "+");
  Button139 = make<QPushButton>("Button139", Panel15, "-");
  Button138->setToolTip(QString::fromUtf8("Próxima viga"));
  Button139->setToolTip(QString::fromUtf8("Viga anterior"));
  g->addWidget(Button64, 1, 0);
  g->addWidget(Button65, 1, 1);
  g->addWidget(Button70, 1, 2);
  g->addWidget(Button139, 2, 0);
  g->addWidget(Button138, 2, 1);
  Panel15->adjustSize();
  connect(Button64, &QPushButton::clicked, this, &TForm2014a::Button64Click);
  connect(Button65, &QPushButton::clicked, this, [this] {
    estado.AchouAViga = 0;
    Image3Click();
    Panel15->setVisible(false);
  });
  connect(Button70, &QPushButton::clicked, this, [this] {
    estado.AchouAViga = 0;
    retirarviga = 0;
    estado.manipulaviga = 0;
    Panel15->setVisible(false);
  });
  connect(Button138, &QPushButton::clicked, this, [this] { passoVigaRetirada(1); });
  connect(Button139, &QPushButton::clicked, this, [this] { passoVigaRetirada(-1); });
  ligaPainelNovo({Panel15});
}

// What the beam panel's "Retirar" does: with no beam, its critique.
bool TForm2014a::armaRetiradaViga() {
  if (!cv::HaVigasParaManipular(estado)) return false;
  estado.AchouAViga = 0;
  marcaAlterado(true);
  Edit1->setText("Selecione a Viga a Retirar");
  retirarviga = 1;
  estado.manipulaviga = 1;
  alterarviga = 0;
  estado.incluirviga = 0;
  if (Panel12) Panel12->setVisible(false);
  return true;
}

void TForm2014a::mostraVigaEscolhida() {
  Label15->setText(QString::fromUtf8("Confirma retirada Viga %1").arg(estado.AchouAViga));
}

Seguimento TForm2014a::pickRetirarViga(double xp, double yp) {
  const int32_t v = cv::ProcuraViga(estado, xp, yp);
  if (v == 0) return Seguimento::Termina;  // no beam: never the empty record 0
  estado.AchouAViga = v;
  Image3Click();
  mostraVigaEscolhida();
  Panel15->adjustSize();
  // Below the click, or above it when it would run past the canvas.
  QPoint p = noCanvas(int32_t(cliquePx), int32_t(cliquePy) + 20);
  const QRect tela = Image1->geometry();
  if (p.y() + Panel15->height() > tela.bottom()) p.setY(std::max(tela.top(), p.y() - 40 - Panel15->height()));
  if (p.x() + Panel15->width() > tela.right()) p.setX(std::max(tela.left(), tela.right() - Panel15->width()));
  Panel15->move(p);
  Panel15->setVisible(true);
  Panel15->raise();
  return Seguimento::Termina;
}

void TForm2014a::Button64Click() {
  if (cv::RetiraViga(estado, estado.AchouAViga)) marcaAlterado(true);
  Image3Click();
}

void TForm2014a::passoVigaRetirada(int passo) {
  if (cv::PassoViga(estado, passo) == cv::PassoDeViga::Nenhuma) return;
  mostraVigaEscolhida();
  Image3Click();
}

}  // namespace plantor
