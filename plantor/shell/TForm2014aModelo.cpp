// The plan editor window's calculation model: the model button Image89, the
// wait for the slab module Placor on Panel23 (with "Cancela" and a time
// limit), the slab reaction pass when Placor ends, and "Reinicia a
// Consistência" on the floor panel. The logic is in GeraModelo; here are the
// controls, the process and what the window shows.
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/forms.h"
#include "platform/processwatch.h"
#include "platform/qtcanvas.h"
#include "platform/timers.h"
#include "plantor/architecture/SalvaPiso.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/model/GeraModelo.h"
#include "plantor/shell/TForm2014a.h"
#include "shared/textio.h"
#include "shared/ui/TForm3.h"

namespace plantor {

namespace mod = vz::plantor;

void TForm2014a::montaControlesModelo() {
  using vz::platform::ImageButton;
  using vz::platform::make;
  // The model generator (its tables are large) is made by the first
  // generation, not by the start.
  placor_ = std::make_unique<vz::platform::WatchedProgram>();

  // "Reinicia a Consistência" on the floor panel, before its stretch.
  auto* piso = static_cast<QHBoxLayout*>(Panel13->layout());
  Button148 = make<QPushButton>("Button148", Panel13, QString::fromUtf8("Reinicia a Consistência"));
  Button148->setToolTip(QString::fromUtf8("Apaga a numeração de pontos da obra: a próxima geração do modelo "
                                          "numera os pontos de novo"));
  piso->insertWidget(std::max(0, piso->count() - 1), Button148);
  connect(Button148, &QPushButton::clicked, this, &TForm2014a::Button148Click);

  // The wait panel over the canvas: built by the first wait (montaPainelEspera).
  ordemTab_.define(construcaoEspera_, [this] { montaPainelEspera(); });

  connect(Image89, &ImageButton::clicked, this, &TForm2014a::Image89Click);
}

void TForm2014a::montaPainelEspera() {
  using vz::platform::make;
  Panel23 = new QFrame(this);
  Panel23->setObjectName("Panel23");
  Panel23->setFrameShape(QFrame::Box);
  Panel23->setAutoFillBackground(true);
  auto* espera = new QVBoxLayout(Panel23);
  espera->setContentsMargins(16, 12, 16, 12);
  Label84 = make<QLabel>("Label84", Panel23, QString::fromUtf8(mod::kObtendoReacaoLajes));
  Label84->setAlignment(Qt::AlignCenter);
  espera->addWidget(Label84);
  auto* aviso = new QLabel(QString::fromUtf8("O módulo de lajes Placor está calculando este piso."), Panel23);
  aviso->setAlignment(Qt::AlignCenter);
  espera->addWidget(aviso);
  Button152 = make<QPushButton>("Button152", Panel23, "Cancela");
  espera->addWidget(Button152, 0, Qt::AlignHCenter);
  connect(Button152, &QPushButton::clicked, this, &TForm2014a::Button152Click);
  Panel23->adjustSize();
  Panel23->setVisible(false);
  ligaPainelNovo({Panel23});
}

namespace {

mod::JanelaModelo janelaModelo(TForm2014a& f) {
  mod::JanelaModelo j;
  const mod::JanelaPiso jp = f.janelaPiso();
  j.ObraEmUso = jp.ObraEmUso;
  j.mensagens = jp.mensagens;
  j.pisoAlterado = !f.Image100->isHidden();
  // The floor save itself: the model command already holds the window's
  // command slot, so the toolbar's save would refuse.
  j.salvaPiso = [&f] {
    return f.Salvalancamento && mod::Image35Click(f.estado, f.Salvalancamento->logica, f.janelaPiso());
  };
  j.pergunta = [&f](const std::string& titulo, const std::string& texto) {
    return f.Form3 && f.Form3->perguntaSimNao(titulo, texto) == 5;
  };
  j.status = [&f](const std::string& t) { f.Edit1->setText(QString::fromStdString(t)); };
  j.mostraAlterado = [&f] { f.marcaAlterado(true); };
  j.processaMensagens = [] { vz::platform::processPendingMessages(); };
  j.programaLajesExiste = [] { return vz::platform::findProgram(mod::kProgramaLajes).has_value(); };
  return j;
}

}  // namespace

// Panel23 over the canvas; the toolbar, the floor panel and the canvas take
// no command while the slab module runs.
void TForm2014a::esperaLajes(bool esperando) {
  Panel1->setEnabled(!esperando);
  Panel13->setEnabled(!esperando);
  Image1->setEnabled(!esperando);
  if (esperando) {
    Label84->setText(QString::fromUtf8(mod::kObtendoReacaoLajes));
    Panel23->adjustSize();
    const QRect r = Image1->geometry();
    Panel23->move(r.x() + std::max(0, (r.width() - Panel23->width()) / 2),
                  r.y() + std::max(0, (r.height() - Panel23->height()) / 2));
    Panel23->raise();
  }
  // (Not built yet, it is not shown.)
  if (esperando || Panel23.seFeito()) Panel23->setVisible(esperando);
}

void TForm2014a::Image89Click() {
  if (!comecaComando()) return;
  bool aguarda = false;
  struct Libera {
    bool& ocupado;
    bool& aguarda;
    ~Libera() {
      if (!aguarda) ocupado = false;
    }
  } libera{ocupado_, aguarda};

  if (!gerador) gerador = std::make_unique<mod::GeradorModelo>();
  const mod::FimGeracao fim = gerador->Image89Click(estado, janelaModelo(*this));
  if (fim != mod::FimGeracao::AguardaLajes) return;

  // The slab module; the reaction pass runs when it ends.
  std::string erro;
  const int espera = ++esperaLajes_;
  if (!placor_->start(mod::kProgramaLajes, gerador->argumentosPlacor(),
                      [this, espera](int, bool) {
                        if (espera == esperaLajes_) Timer1Timer();
                      },
                      &erro)) {
    gerador->abandona();
    mostraMensagem(mod::kTituloModelo, erro + "\nAs reações das lajes não foram lidas: gere o modelo de novo.");
    return;
  }
  // The wait is set up before any pending message runs: a slab module that
  // ends at once runs the pass from there, which then ends the wait.
  aguarda = true;
  esperaLajes(true);
  vz::platform::singleShot(limiteEsperaLajesMs, this, [this, espera] {
    if (espera != esperaLajes_ || !gerador->aguardandoLajes()) return;
    abandonaEsperaLajes(vz::cformat("O módulo de lajes %s não terminou em %d s: as reações das lajes não foram "
                                    "lidas. Gere o modelo de novo quando ele terminar.",
                                    mod::kProgramaLajes, limiteEsperaLajesMs / 1000));
  });
  vz::platform::processPendingMessages();
}

void TForm2014a::Timer1Timer() {
  ++esperaLajes_;
  esperaLajes(false);
  if (!gerador) gerador = std::make_unique<mod::GeradorModelo>();
  gerador->Timer1Timer(estado, janelaModelo(*this));
  ocupado_ = false;
  Image3Click();
}

void TForm2014a::abandonaEsperaLajes(const std::string& motivo) {
  if (!gerador || !gerador->aguardandoLajes()) return;
  ++esperaLajes_;
  placor_->forget();
  gerador->abandona();
  esperaLajes(false);
  ocupado_ = false;
  Edit1->setText(QString::fromUtf8("Reações das lajes não lidas."));
  if (!motivo.empty()) mostraMensagem(mod::kTituloModelo, motivo);
}

void TForm2014a::Button152Click() {
  abandonaEsperaLajes("Espera pelo módulo de lajes cancelada: as reações das lajes não foram lidas. O modelo "
                      "deste piso fica sem as cargas das lajes até ser gerado de novo.");
}

void TForm2014a::Button148Click() {
  if (!comecaComando()) return;
  Comando fim(ocupado_);
  mod::Button148Click(st.ObraEmUso, estado.Cabecalho);
}

}  // namespace plantor
