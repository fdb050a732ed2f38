// Start-up of the beam program's window, the message routine and the floor
// load handler.

#include "platform/dialogs.h"
#include "platform/qtcanvas.h"
#include "shared/numbers.h"
#include "shared/textio.h"
#include "shared/ui/TForm3.h"
#include "travex/engine/GravacaoCalculo.h"
#include "travex/shell/TZCalculaViga.h"

namespace travex {

namespace tv = vz::travex;

namespace {

// Plain code's critiques go through the window's message routine.
class SinkJanela : public vz::MessageSink {
 public:
  explicit SinkJanela(TZCalculaViga& j) : j_(j) {}
  void mostra(const std::string& titulo, const std::string& texto) override { j_.mostraMensagem(titulo, texto); }

 private:
  TZCalculaViga& j_;
};

QString utf8(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void TZCalculaViga::legendasFixas() {
  setWindowTitle("VodoZero V10 - Cálculo de Vigas");
  VeSuspe->setText("Verifica Suspensão em Vigas.");
  RadioButton1->setText("Não Protegidas / Meio Agressivo.");
  RadioButton2->setText("Concreto Protendido");
  RadioButton3->setText("Concretro Armado");
  estremos->setText("Extremos Semi Engastados");
  VerificadaManualmente->setText("Não verifique esta viga.");
  CheckBox1->setText("H Mínimo");
  CheckBox2->setText("10% do Vão.");
  CheckBox3->setText("Flecha Máxima.");
  CheckBox4->setText("Sub-Armação.");
  CheckBox5->setText("Obedece Bw mínimo.");
  Usa10porcento->setText("h < 10 % do Vão");
  UsaMomento->setText("Momento Duplo > 30%");
  UsaCortante->setText("Cortante > Cort. máximo");
  UsaFlecha->setText("Flecha Máxima.");
  UsaSubArma->setText("Sub-Armação.");
  usafissura->setText("Fissuração.");
  usatorcao->setText("Verifica torção.");
  Label2->setText("% de Tolerância.");
  LabelHmm->setText("h (cm) múltiplo de:");
  LTELA->setText("Cálculo de Vigas.");
  GroupBox7->setTitle("Geometria");
  GroupBox9->setTitle("Fissuração");
  Button11->setText("Salva");
  Label6->setText("0 -> Inferior  1 -> Superior");
  statusViga->setText("Viga Detalhada.");
  Aplicar->setText("<- Aplicar");
  LabelAlturaP->setText("Altura Mínima (cm)");
  Labelbwmin->setText("Bw mínimo (cm)");
  for (QLabel* l : {LVao, LVao1, LVao3}) l->setText("Vão");
}

void TZCalculaViga::FormCreate() {
  // 1. Floor 1; the detailing error button appears only when there is one.
  st.PisoAtivo = 1;
  Button19->setVisible(false);
  legendasFixas();
  UsaSubArma->setChecked(false);

  // 2-15 in plain code; critiques come through the message routine in order.
  SinkJanela sink(*this);
  arranque = tv::iniciaTravex(st, sink);

  // 5, 7, 10. Project and floor; the window at the screen's top-left corner.
  Label20->setText(utf8(st.ObraEmUso));
  NomePisoAtivo->setText(vz::fromCp1252(st.nomePiso(st.PisoAtivo)));
  move(0, 0);

  // 9, 11. Boxes whose flag is 1 are ticked; the double-reinforcement box
  // always starts unticked.
  for (int i = 1; i <= 12; ++i)
    if (st.opcoes.marcado(i)) caixaOpcao(i)->setChecked(true);
  UsaSubArma->setChecked(false);

  // 12, 13.
  mostraConfiguracao();
  // 14, 15. With a beam to show, the beam's view (MostraerroClick, below)
  // writes the beam's record, its name and the status line itself: written
  // here too, each edit would lay its text out twice before the first paint.
  const bool vigaNaTela = st.VigaAtiva > 0;
  if (!vigaNaTela) mostraPisoCarregado();
  if (arranque.secoes.existe) RadioButton4->setChecked(true);
  habilitaComandos(!vigaNaTela);
  // The first beam of the floor on screen.
  if (vigaNaTela) MostraerroClick();
}

void TZCalculaViga::mostraConfiguracao() {
  // The diameters of the materials, on their tab once it is built.
  if (abaBitolas.feito()) mostraBitolasPermitidas();
  if (st.parametrosLidos) {
    const tv::ParametrosViga& p = st.parametros;
    if (p.engaste == 1) estremos->setChecked(true);
    Label10->setText(utf8(tv::textoBritaVibrador(p)));
    AltProp->setText(utf8(tv::textoInteiro(p.hpavimento)));
    BwProposto->setText(utf8(tv::textoInteiro(p.bmin)));
    QLineEdit* tol[] = {tole10por, tolemome, tolecort, toleflecha, tolesub, tolefissura};
    for (int i = 0; i < 6; ++i) tol[i]->setText(utf8(tv::textoInteiro(p.tt[std::size_t(i)])));
    Hmm->setText(utf8(tv::textoMultiplo(p.hmultiplo)));
    EscH->setText(utf8(vz::floatToText(st.Esch)));
    EscV->setText(utf8(vz::floatToText(st.Escv)));
  }
}

// The diameters the materials allow, captioned, on the diameter buttons; a
// diameter not allowed leaves its place empty.
void TZCalculaViga::mostraBitolasPermitidas() {
  if (st.materiaisLidos) {
    for (int k = 0; k < 10; ++k) {
      const auto principal = tv::bitolaPrincipal(st.materiais, k);
      for (auto* grupo : {&me, &md, &mv}) {
        QRadioButton* b = (*grupo)[std::size_t(k)];
        b->setVisible(principal.has_value());
        if (principal) b->setText(vz::fromCp1252(*principal));
      }
      const auto estribo = tv::bitolaEstribo(st.materiais, k);
      e[std::size_t(k)]->setVisible(estribo.has_value());
      if (estribo) e[std::size_t(k)]->setText(vz::fromCp1252(*estribo));
    }
  }
}

void TZCalculaViga::mostraPisoCarregado() {
  if (st.VigaAtiva > 0) {
    NumeroViga->setText(QString::number(st.primeiravalida));
    NomeA->setText(QString::number(st.Vigas.NumeroViga));
  } else {
    NumeroViga->clear();
    NomeA->clear();
  }
}

void TZCalculaViga::habilitaComandos(bool linhaDeEstado) {
  const bool piso = st.arranqueCompleto;
  const bool viga = piso && st.VigaAtiva > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{ExplorerButton1, ExplorerButton4}) w->setEnabled(piso);
  for (QWidget* w : std::initializer_list<QWidget*>{ExplorerButton2, ExplorerButton3, NumeroViga, Button11, Aplicar,
                                                    VerificadaManualmente, CheckBox7})
    w->setEnabled(viga);
  if (!linhaDeEstado) return;
  if (!piso) {
    Edit1->setText(utf8("Comandos de piso, viga e cálculo desativados: " + st.motivoParada +
                              ". Corrija e inicie o programa de novo."));
  } else if (st.VigaAtiva == 0) {
    Edit1->setText(utf8("Piso " + std::to_string(st.PisoAtivo) + " sem viga carregada: comandos de viga "
                              "desativados."));
  } else {
    Edit1->setText(utf8(vz::cformat("Piso %d carregado: %d registros de viga, %d pontos, %d barras.",
                                          st.PisoAtivo, st.NumeroDeVigas, st.NumeroDePontos, st.NumeroDeBarras)));
  }
}

void TZCalculaViga::ligaDialogos(TForm3* form3) {
  Form3 = form3;
  // A project the start-up could not open is never switched silently.
  if (Form3 && !arranque.avisoObra.empty()) {
    Form3Sink(*Form3).mostra(tv::kTituloCritica, tv::cortaTexto(arranque.avisoObra, tv::kMaxMensagem));
    arranque.avisoObra.clear();
  }
}

void TZCalculaViga::mostraMensagem(const std::string& titulo, const std::string& texto) {
  // The floor's model written again since it was loaded: the refusal asks
  // at once whether to load the floor again, which happens when the command
  // that found it has ended.
  if (titulo == tv::kTituloModeloRegravado && Form3) {
    std::string pergunta = texto;
    const std::string recarregue = tv::kRecarregueOPiso;
    if (pergunta.size() >= recarregue.size() &&
        pergunta.compare(pergunta.size() - recarregue.size(), recarregue.size(), recarregue) == 0)
      pergunta.erase(pergunta.size() - recarregue.size());
    while (!pergunta.empty() && pergunta.back() == ' ') pergunta.pop_back();
    pergunta += "\nRecarregar o piso agora?";
    st.EPrimeiro = 2;
    const int antes = Form3->resposta;
    Form3->resposta = 0;
    if (Form3->perguntaSimNao(tv::cortaTexto(titulo, tv::kMaxNomeJanela), tv::cortaTexto(pergunta, tv::kMaxMensagem)) ==
        5)
      recarregaPedida_ = true;
    Form3->resposta = antes;
    return;
  }
  st.MensagemDeErro = tv::cortaTexto(texto, tv::kMaxMensagem);
  st.NomeDaJanela = tv::cortaTexto(titulo, tv::kMaxNomeJanela);
  MostraMsgCompostaClick();
}

void TZCalculaViga::MostraMsgCompostaClick() {
  // The first message of a run, and any message before the dialog exists,
  // goes to the platform's plain message box.
  if (st.EPrimeiro == 1 || !Form3) {
    st.EPrimeiro = 2;
    vz::platform::plainMessage(this, utf8(st.MensagemDeErro));
    return;
  }
  Form3->Button5->setVisible(false);
  Form3->Button2->setVisible(true);
  Form3->Button3->setVisible(false);
  Form3->Button4->setVisible(false);
  Form3->Button2->setText("Ok");
  Form3->setWindowTitle(utf8(st.NomeDaJanela));
  Form3->Label1->setText(utf8(st.MensagemDeErro));
  const int resposta = Form3->resposta;
  Form3->ShowModal();
  Form3->resposta = resposta;
}

void TZCalculaViga::LePonViPiClick() {
  SinkJanela sink(*this);
  tv::LePonViPi(st, sink);
  mostraPisoCarregado();
  habilitaComandos();
}

}  // namespace travex
