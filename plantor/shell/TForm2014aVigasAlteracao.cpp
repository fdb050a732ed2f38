// The plan editor window's beam alteration and undo: the beam panel's
// "Alterar" with its pick step, the span steps "+"/"-", "Salva", "H Parede H
// Viga P/Todos", and "Desfaz. Vg", which puts back the beam tables as they
// were before the last beam made, the window staying open. The rules are in
// ComandosViga.
#include "plantor/elements/ComandosViga.h"
#include "plantor/elements/Panel12.h"
#include "plantor/shell/TForm2014a.h"
#include "platform/qtcanvas.h"
#include "platform/timers.h"
#include "shared/encoding.h"
#include "shared/numbers.h"

namespace plantor {

namespace cv = vz::plantor;
using vz::plantor::PassoClique;
using vz::plantor::Seguimento;

void TForm2014a::montaControlesAlteracaoViga() {
  desfazViga_ = std::make_unique<cv::DesfazViga>();
  passosClique[PassoClique::AlterarViga] = [this](double x, double y) { return pickAlterarViga(x, y); };
}

void TForm2014a::ligaPainelAlteracaoViga() {
  vz::plantor::Panel12* p = painelViga.seFeito();
  connect(p->Button44, &QPushButton::clicked, this, &TForm2014a::Button44Click);
  connect(p->Button74, &QPushButton::clicked, this, [this] { passoVao(+1); });
  connect(p->Button75, &QPushButton::clicked, this, [this] { passoVao(-1); });
  connect(p->Button93, &QPushButton::clicked, this, &TForm2014a::Button93Click);
  connect(p->Button108, &QPushButton::clicked, this, &TForm2014a::Button108Click);
  connect(p->Button143, &QPushButton::clicked, this, &TForm2014a::Button143Click);
}

cv::TextosVao TForm2014a::textosVao() const {
  const vz::plantor::Panel12* p = painelViga;
  cv::TextosVao t;
  t.apelidoviga = p->apelidoviga->text().toStdString();
  t.Edit25 = p->Edit25->text().toStdString();
  t.Edit27 = p->Edit27->text().toStdString();
  t.Edit28 = p->Edit28->text().toStdString();
  t.Edit21 = p->Edit21->text().toStdString();
  t.Edit52 = p->Edit52->text().toStdString();
  t.NumeroTIJOLOS = st.NumeroTIJOLOS;
  t.NumeroAPLICAS = st.NumeroAPLICAS;
  return t;
}

void TForm2014a::mostraVao() {
  vz::plantor::Panel12* p = painelViga;
  const int32_t v = estado.AchouAViga;
  const cv::DadosVao d = cv::DadosDoVao(estado, v, estado.VaoAtivo);
  auto texto = [](float x) { return QString::fromStdString(vz::floatToText(x)); };
  p->Edit31->setText(QString::number(v));
  p->apelidoviga->setText(QString::number(d.apelido));
  p->Edit32->setText(QString::number(estado.Vigas[v].numerobarras));
  p->Edit35->setText(QString::number(estado.VaoAtivo));
  p->Edit25->setText(texto(d.rebaixo));
  p->Edit27->setText(texto(d.reboco));
  p->Edit28->setText(texto(d.alturaParede));
  p->Edit21->setText(texto(d.h));
  p->Edit52->setText(QString::number(int32_t(d.cargaExtra)));
  // The span's wall and coating become the current ones.
  if (d.tipoParede >= 1) st.NumeroTIJOLOS = d.tipoParede;
  if (d.tipoRevestimento >= 1) st.NumeroAPLICAS = d.tipoRevestimento;
  p->Edit24->setText(vz::fromCp1252(TIJOLOS.nome(st.NumeroTIJOLOS)));
  p->Edit26->setText(vz::fromCp1252(APLICAS.nome(st.NumeroAPLICAS)));
}

// "Alterar": the pick of the beam to alter; with no beam, its critique.
void TForm2014a::Button44Click() {
  vz::plantor::Panel12* p = painelViga;
  p->Edit52->setText("0");
  if (!cv::HaVigasParaManipular(estado)) return;
  if (Panel15.seFeito()) Panel15->setVisible(false);
  marcaAlterado(true);
  estado.AchouAViga = 0;
  estado.VaoAtivo = 0;
  alterarviga = 1;
  estado.manipulaviga = 1;
  retirarviga = 0;
  estado.incluirviga = 0;
  Panel12->setVisible(false);
  Edit1->setText(QString::fromUtf8(" Selecione a Viga a alterar"));
}

Seguimento TForm2014a::pickAlterarViga(double xp, double yp) {
  const int32_t v = cv::ProcuraViga(estado, xp, yp);
  if (v == 0) return Seguimento::Termina;  // no beam: never the empty record 0
  if (estado.Vigas[v].bordolivre >= 99) {
    estado.Avisa(" Crítica da Alteração de Vigas ", " Viga de Fechamento de Bordo Livre,  somente Incluir e Retirar");
    return Seguimento::Termina;
  }
  estado.AchouAViga = v;
  estado.VaoAtivo = 1;
  vz::plantor::Panel12* p = painelViga;
  p->modoAlteracao();
  mostraVao();
  p->adjustSize();
  // Below the click, or above it when it would run past the canvas.
  QPoint q = noCanvas(int32_t(cliquePx), int32_t(cliquePy) + 20);
  const QRect tela = Image1->geometry();
  if (q.y() + p->height() > tela.bottom()) q.setY(std::max(tela.top(), q.y() - 40 - p->height()));
  if (q.x() + p->width() > tela.right()) q.setX(std::max(tela.left(), tela.right() - p->width()));
  p->move(q);
  p->setVisible(true);
  p->raise();
  Edit1->setText(QString::fromUtf8("Altere os dados do vão e salve."));
  Image3Click();
  return Seguimento::Termina;
}

void TForm2014a::passoVao(int passo) {
  if (!cv::MudaVao(estado, textosVao(), passo)) return;
  marcaAlterado(true);
  mostraVao();
  Image3Click();
}

void TForm2014a::Button93Click() {
  if (!cv::SalvaVao(estado, textosVao())) return;
  marcaAlterado(true);
  vz::platform::processPendingMessages();
  Panel12->setVisible(false);
  Edit1->setText(QString::fromUtf8("Seleciona Viga para Alteração. "));
  estado.AchouAViga = 0;
  Image3Click();
}

void TForm2014a::Button108Click() {
  if (!cv::HParaTodosOsVaos(estado, painelViga->Edit21->text().toStdString(),
                            painelViga->Edit28->text().toStdString()))
    return;
  marcaAlterado(true);
  Image3Click();
}

// "Desfaz. Vg": the beam tables as they were before the last beam; every
// other unsaved change stays and the window stays open.
void TForm2014a::Button143Click() {
  if (!desfazViga_->desfaz(estado)) return;
  marcaAlterado(true);
  painelViga->Button143->setVisible(false);
  Edit1->setText(QString::fromUtf8("Última viga desfeita. Informe a próxima viga "));
  Image3Click();
}

}  // namespace plantor
