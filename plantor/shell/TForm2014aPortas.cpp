// The plan editor window's doors and windows: the panel Panel18 opened from
// the toolbar's Image78, its include, remove, capture, save and "Fim", and
// the two pick steps they arm in the canvas dispatcher. The logic is in
// PortasJanelas; here are the controls, the prompts and the redraws.
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

#include "platform/qtcanvas.h"
#include "plantor/elements/PortasJanelas.h"
#include "plantor/shell/ControlesPaineis.h"
#include "plantor/shell/TForm2014a.h"
#include "shared/numbers.h"
#include "shared/palette.h"
#include "shared/ui/TForm3.h"

namespace plantor {

namespace pj = vz::plantor;
using vz::plantor::PassoClique;
using vz::plantor::Seguimento;

void TForm2014a::montaControlesPortas() {
  // The panel's heights are made with it (montaControles); its kind, buttons
  // and "Fim", hidden with it until Image78 opens it, on first use
  // (montaPainelPortas).
  ordemTab_.define(construcaoPortas_, [this] { montaPainelPortas(); });
  connect(Image78, &vz::platform::ImageButton::clicked, this, &TForm2014a::Image78Click);
  passosClique[PassoClique::IncluirJanela] = [this](double x, double y) { return pickIncluirJanela(x, y); };
  passosClique[PassoClique::RetirarJanela] = [this](double x, double y) { return pickRetirarJanela(x, y); };
}

void TForm2014a::montaPainelPortas() {
  using vz::platform::make;
  auto* form = qobject_cast<QFormLayout*>(Panel18->layout());
  if (!form) return;
  // First the size its heights give it, and its move arrows at its top right
  // by that size, as when they were all it held.
  Panel18->adjustSize();
  colocaSetas(Panel18);
  form->setContentsMargins(8, 16, 8, 8);  // clear of the panel's move arrows at its top
  auto* janela = make<QRadioButton>("incjanela", Panel18, "Janela");
  auto* porta = make<QRadioButton>("incporta", Panel18, "Porta");
  janela->setChecked(true);
  auto* tipo = new QHBoxLayout;
  tipo->addWidget(janela);
  tipo->addWidget(porta);
  tipo->addStretch(1);
  form->addRow(QString::fromUtf8("Incluir"), tipo);
  auto* incluir = make<QPushButton>("Button97", Panel18, "Incluir");
  auto* retirar = make<QPushButton>("Button98", Panel18, "Retirar");
  auto* captura = make<QPushButton>("caputraportajanelas", Panel18, "Captura Porta/Janelas");
  auto* salva = make<QPushButton>("Button102", Panel18, "Salva");
  auto* fim = make<QPushButton>("Button101", Panel18, "Fim");
  salva->setToolTip(QString::fromUtf8("Grava as alturas padrão de janelas e portas da obra"));
  auto* botoes = new QGridLayout;
  botoes->addWidget(incluir, 0, 0);
  botoes->addWidget(retirar, 0, 1);
  botoes->addWidget(captura, 1, 0, 1, 2);
  botoes->addWidget(salva, 2, 0);
  botoes->addWidget(fim, 2, 1);
  form->addRow(botoes);
  Panel18->adjustSize();
  connect(incluir, &QPushButton::clicked, this, &TForm2014a::Button97Click);
  connect(retirar, &QPushButton::clicked, this, &TForm2014a::Button98Click);
  connect(fim, &QPushButton::clicked, this, [this] { Panel18->setVisible(false); });
  connect(salva, &QPushButton::clicked, this, &TForm2014a::Button102Click);
  connect(captura, &QPushButton::clicked, this, &TForm2014a::caputraportajanelasClick);
  // The window's handles on them.
  incjanela = janela;
  incporta = porta;
  Button97 = incluir;
  Button98 = retirar;
  caputraportajanelas = captura;
  Button102 = salva;
  Button101 = fim;
  // (Shown with the panel if something showed it first.)
  mostraComOPainel(Panel18);
  ligaPainelNovo({Panel18});
}

void TForm2014a::Image78Click() {
  if (!pj::PodeAbrirPortasJanelas(estado)) return;
  LimpaComandosClick();
  construcaoPortas_.garante();  // its size is the controls'
  Panel18->adjustSize();
  // Beside the toolbar, 400 down or as low as the panel still fits.
  Panel18->move(std::max(69, Panel1->width()), std::max(0, std::min(400, height() - Panel18->height())));
  Panel18->setVisible(true);
  Panel18->raise();
}

void TForm2014a::Button97Click() {
  LimpaComandosClick();
  inclusaoJanela = {};
  IncluirJanela = 1;
  Edit1->setText("Selecione o inicio e o fim da porta/janela.");
  marcaAlterado(true);
}

void TForm2014a::Button98Click() {
  LimpaComandosClick();
  RetirarJanela = 1;
  marcaAlterado(true);
  Edit1->setText("Selecione a Janela a Retirar.");
}

void TForm2014a::Button102Click() {
  pj::AlturasPortaJanela a;
  if (!pj::SalvaPortaJanela(estado, pj::CaminhoPortaJanela(st.ObraEmUso), texto(Edit37), texto(Edit38), &a)) return;
  st.aberturas.PadHjanela = a.PadHjanela;
  st.aberturas.PadHporta = a.PadHporta;
}

// The panel's heights; a critique and nothing when one is not a height.
std::optional<std::pair<float, float>> TForm2014a::alturasAberturas() {
  const auto j = vz::parseUserNumber(texto(Edit37)), p = vz::parseUserNumber(texto(Edit38));
  if (!j || !p || !(*j > 0 && *j < 100) || !(*p > 0 && *p < 100)) {
    mostraMensagem(vz::plantor::kTituloCritica, " Altura das Janelas ou das Portas inválida (m, acima de 0).");
    return std::nullopt;
  }
  return std::pair{float(*j), float(*p)};
}

void TForm2014a::caputraportajanelasClick() {
  const auto h = alturasAberturas();
  if (!h) return;
  if (estado.numerojanelas >= 1) {
    pj::CapturaPortasJanelas(estado, h->first, h->second);  // its critique
    return;
  }
  marcaAlterado(true);
  const int32_t n = pj::CapturaPortasJanelas(estado, h->first, h->second);
  Edit1->setText(QString::fromUtf8("Portas e janelas capturadas: %1").arg(n));
  Image3Click();
}

void TForm2014a::desenhaAbertura(const vz::plantor::TPortaJanela& j) {
  {
    vz::QtCanvas tela(Image1->bitmap());
    const vz::Viewport& v = estado.vista;
    auto linha = [&](double x1, double y1, double x2, double y2) {
      tela.drawLine({double(v.Xuniv(x1)), double(v.Yuniv(y1))}, {double(v.Xuniv(x2)), double(v.Yuniv(y2))});
    };
    tela.beginScene();
    tela.setStroke(vz::corDaTabela(estado.corportajanela), 2);
    linha(j.xp1, j.yp1, j.xp2, j.yp2);
    linha(j.xp3, j.yp3, j.xp4, j.yp4);
    linha(j.xp1, j.yp1, j.xp3, j.yp3);
    linha(j.xp4, j.yp4, j.xp2, j.yp2);
    tela.endScene();
  }
  Image1->refresh();
}

Seguimento TForm2014a::pickIncluirJanela(double xp, double yp) {
  const auto h = alturasAberturas();
  if (!h) return Seguimento::Termina;
  const int32_t antes = estado.numerojanelas;
  const bool primeira = inclusaoJanela.primeira == 0;
  const int32_t feitas = pj::ClicaInclusaoJanela(estado, inclusaoJanela, xp, yp, incporta->isChecked(), h->first,
                                                 h->second);
  if (primeira) {
    if (inclusaoJanela.primeira) Edit1->setText("Informe o Fim da Janela");
    return Seguimento::Termina;
  }
  for (int32_t m = antes + 1; m <= estado.numerojanelas; ++m) desenhaAbertura(estado.DXFjanela[m]);
  if (feitas == 0)
    Edit1->setText(QString::fromUtf8("Nenhuma barra de viga cruzada pelas duas linhas: abertura não incluída."));
  else
    Edit1->setText(QString::fromUtf8("Abertura %1 incluída na viga %2. Outra linha faz nova abertura com a primeira.")
                       .arg(estado.numerojanelas)
                       .arg(estado.DXFjanela[estado.numerojanelas].viga));
  return Seguimento::Termina;
}

Seguimento TForm2014a::pickRetirarJanela(double xp, double yp) {
  const bool tirou = pj::RetiraJanela(estado, xp, yp, [this](const std::string& pergunta) {
    return Form3 && Form3->perguntaSimNao(" Crítica da entrada de dados ", pergunta) == 5;
  });
  if (tirou) Image3Click();
  else if (pj::JanelaParaRetirar(estado, xp, yp) == 0)
    Edit1->setText(QString::fromUtf8("Nenhuma porta ou janela junto ao ponto indicado."));
  return Seguimento::Termina;
}

}  // namespace plantor
