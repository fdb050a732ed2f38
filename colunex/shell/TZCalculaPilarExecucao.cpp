// The column program's runs: the load take-down, the design commands, the
// collar, the starters, the drawing batch and the hand-off "Ok".
#include <QCoreApplication>

#include "colunex/engine/desenho.h"
#include "colunex/engine/detalhamento.h"
#include "colunex/engine/pilares.h"
#include "colunex/shell/Descida.h"
#include "colunex/shell/Execucao.h"
#include "colunex/shell/Navegacao.h"
#include "colunex/shell/TZCalculaPilar.h"
#include "colunex/shell/Tformdesenhalanca.h"
#include "platform/process.h"
#include "platform/timers.h"
#include "shared/numbers.h"

namespace colunex {

namespace vc = vz::colunex;

namespace {

// Marks the window busy for the length of a command.
struct Ocupado {
  // Refers to the window's own ocupado_, so the flag must outlive the guard.
  bool& b;
  // The old value is not kept: the destructor writes false whatever the flag held before, so two
  // guards must not be nested on one flag.
  explicit Ocupado(bool& x) : b(x) { b = true; }
  // Runs on every way out of the block, an exception included, so a failed run cannot leave the
  // window refusing commands.
  ~Ocupado() { b = false; }
};

}  // namespace

// Puts the screen on a given level and column through the level navigation. ComandoAtivo is 0
// here, where the navigation buttons put a step constant before the same call. The screen is
// redrawn only when MaisMenosPiso succeeds; otherwise the previous one stays. The redraw ends in
// atualizaAlternativas, which reads ocupado_, so the runs call this after their guard is gone.
void TZCalculaPilar::voltaAoPilar(int32_t nivel, int32_t pilar) {
  s.eng.PISOREFERENCIA = nivel;
  s.eng.PILARREFERENCIA = pilar;
  s.ComandoAtivo = 0;
  if (vc::MaisMenosPiso(s)) MostraPilarClick();
}

// Passes false to podeExecutar because this run is the take-down that the other commands wait for.
void TZCalculaPilar::Button9Click() {
  if (!podeExecutar(false)) return;
  if (!inicio.configuracaoLida) {
    s.eng.critica("Arquivos de materiais e parâmetros não lidos: a descida de cargas não foi feita.");
    return;
  }
  bool ok;
  {
    // The guard has a block of its own so that ocupado_ is false again before the commands are
    // enabled and the screen is redrawn.
    Ocupado o(ocupado_);
    habilitaComandos(false);
    ok = vc::DescidaDeCargas(s, *this, [this](int32_t f, int32_t t) { progresso(f, t, "Descida de cargas ..."); });
  }
  ProgressBar1->setVisible(false);
  // After a failed take-down the commands stay disabled, and only Button9 is enabled again below,
  // so that the take-down can be repeated.
  habilitaComandos(ok);
  if (!ok) {
    status("Descida de cargas interrompida: nenhum piso foi alterado.");
    Button9->setEnabled(true);
    return;
  }
  status("Descida de cargas concluída.");
  voltaAoPilar(0, 1);
}

void TZCalculaPilar::ReprojetaPilarAtivoClick() {
  if (!podeExecutar()) return;
  // Copied before the run, because the run works on the same s.eng; the screen then returns to the
  // column the user was on, whatever the run leaves there.
  const int32_t nivel = s.eng.PISOREFERENCIA, pilar = s.eng.PILARREFERENCIA;
  {
    Ocupado o(ocupado_);
    habilitaComandos(false);
    vc::LimpaDesenhos(s);
    const int32_t r = vc::ProjetaPilarTodosPisos(s, detalhador());
    status(r == 0 ? QString("Pilar calculado em todos os pisos.") : QString("Cálculo do pilar interrompido."));
  }
  habilitaComandos(true);
  voltaAoPilar(nivel, pilar);
}

void TZCalculaPilar::CalculaTudoClick() {
  if (!podeExecutar()) return;
  // A shown number of 0 is refused before anything is touched, so the drawings are kept in that
  // case.
  if (vc::NumeroMostrado(s) == 0) {
    s.eng.critica("Posicione no Pilar (1) em qualquer dos Pisos");
    return;
  }
  const int32_t nivel = s.eng.PISOREFERENCIA, pilar = s.eng.PILARREFERENCIA;
  // Filled by CalculaTodos through the pointer; the counts are read only after the run, for the
  // closing status line.
  vc::RegistroExecucao reg;
  {
    Ocupado o(ocupado_);
    habilitaComandos(false);
    vc::LimpaDesenhos(s);
    vc::CalculaTodos(s, detalhador(), [this](int32_t f, int32_t t) {
      // With f = 3 and t = 40 the text reads "Calculando pilar 3 de 40 ...".
      progresso(f, t, QString("Calculando pilar %1 de %2 ...").arg(f).arg(t));
    }, &reg);
  }
  ProgressBar1->setVisible(false);
  habilitaComandos(true);
  status(QString("Cálculo concluído: %1 pilares calculados, %2 detalhamentos com crítica.")
             .arg(reg.pilaresCalculados)
             .arg(reg.falhas));
  voltaAoPilar(nivel, pilar);
}

// Searches again for the active column on the active level only. It leaves without a message when
// no column is referenced or the point has none on this level. Button22Click also comes through
// here after storing the edited values.
void TZCalculaPilar::reprojetonopisoClick() {
  if (!podeExecutar()) return;
  if (s.eng.PILARREFERENCIA == 0 || s.eng.PILAR.ExisteNoPiso == 0) return;
  const int32_t nivel = s.eng.PISOREFERENCIA, pilar = s.eng.PILARREFERENCIA;
  {
    Ocupado o(ocupado_);
    vc::LimpaDesenhos(s);
    vc::ReprojetaNoPiso(s, detalhador());
  }
  // Kept across voltaAoPilar, whose redraw has already filled the table by the time the value is
  // put back; that is why the table is filled a second time.
  const int32_t calculada = s.eng.PilarCalculada;
  voltaAoPilar(nivel, pilar);
  s.eng.PilarCalculada = calculada;  // the alternatives of this search stay available
  atualizaAlternativas();
}

// Gathers the section as typed, not as stored. Text that is not a number counts as 0 and gives no
// message, so a caller that needs a real width must test bw itself, as Image4Click does. The type
// is read as an integer and also falls to 0.
vc::SecaoTela TZCalculaPilar::secaoDaTela() const {
  auto num = [this](const char* n) {
    return float(vz::parseUserNumber(c(n)->text().toStdString()).value_or(0.0));
  };
  vc::SecaoTela x;
  x.tipo = c("TipoAtual")->text().toInt();
  x.bw = num("Vbw");
  x.h = num("Vh");
  x.blinha = num("Vbwlinha");
  x.hlinha = num("Vhlinha");
  x.flambagem = num("tflamba");
  return x;
}

void TZCalculaPilar::CalculaPilarAtivoClick() {
  if (!podeExecutar()) return;
  int32_t r;
  {
    // The screen's detailing keeps the drawings: only the runs and the collar
    // make them stale.
    Ocupado o(ocupado_);
    // secaoDaTela is read here, before any redraw can replace what the user typed.
    r = vc::CalculaPilarAtivo(s, detalhador(), secaoDaTela(), CheckBox4->isChecked());
  }
  // Only a result of 0 reloads the screen; with any other result the typed values remain in the
  // boxes for correction.
  if (r == 0) {
    const int32_t calculada = s.eng.PilarCalculada;
    voltaAoPilar(s.eng.PISOREFERENCIA, s.eng.PILARREFERENCIA);
    s.eng.PilarCalculada = calculada;
    atualizaAlternativas();
  }
}

void TZCalculaPilar::DetalhaPescocoClick() {
  if (!podeExecutar()) return;
  {
    Ocupado o(ocupado_);
    status("Detalhando o colarinho dos pilares ...");
    // Lets the status line be painted before the long routine takes the thread. The guard is
    // already set, so a command clicked meanwhile is refused.
    vz::platform::processPendingMessages();
    vc::LimpaDesenhos(s);
    // Both record files of the screen are closed before the routine works on the project. Zeroing
    // eprimeiro tells the column buttons to reload the position before they step.
    s.ArquivoPilar.close();
    s.ArquivoPilarant.close();
    s.eprimeiro = 0;
    vc::RotinaDetalhaPescoco(s.eng);
  }
  status("Fim do Detalhamento do Colarinho dos Pilares");
  s.PISOANTERIOR = 1;
  voltaAoPilar(0, 1);
}

void TZCalculaPilar::OtimizaEsperasClick() {
  if (!podeExecutar()) return;
  {
    Ocupado o(ocupado_);
    // The same closing as for the collar: the screen's files must not be held open while the
    // starters are cut, and voltaAoPilar goes through the navigation again afterwards.
    s.ArquivoPilar.close();
    s.ArquivoPilarant.close();
    s.eprimeiro = 0;
    vc::CortaEsperas(s.eng);
  }
  status("Esperas otimizadas.");
  voltaAoPilar(0, 1);
}

void TZCalculaPilar::MontaDesenhosClick() {
  if (!podeExecutar()) return;
  const int32_t nivel = s.eng.PISOREFERENCIA, pilar = s.eng.PILARREFERENCIA;
  {
    Ocupado o(ocupado_);
    status("Montando os desenhos dos pilares ...");
    vz::platform::processPendingMessages();
    s.ArquivoPilar.close();
    s.ArquivoPilarant.close();
    s.eprimeiro = 0;
    vc::OpcoesDesenhos op;
    // Called by the drawing batch when it needs an answer. Without a dialog the answer is
    // kCobrimentoNao, so the batch can go on.
    op.pergunta = [this](const std::string& titulo, const std::string& texto) {
      if (!Form3) return int32_t(vc::kCobrimentoNao);
      Form3->Button5->setVisible(true);
      Form3->Button2->setVisible(true);
      Form3->Button3->setVisible(true);
      Form3->Button4->setVisible(true);
      Form3->Button2->setText("Sim");
      Form3->Button3->setText("Não");
      Form3->Button4->setText("Não para todos");
      Form3->Button5->setText("Sim para Todos");
      Form3->setWindowTitle(QString::fromStdString(titulo));
      Form3->Label1->setText(QString::fromStdString(texto));
      // Cleared first so that an answer from an earlier question is not taken for this one; a
      // dialog closed with no button chosen leaves 0, which becomes kCobrimentoNao below.
      Form3->resposta = 0;
      Form3->ShowModal();
      return Form3->resposta ? int32_t(Form3->resposta) : int32_t(vc::kCobrimentoNao);
    };
    op.nomeNivel = [this](int32_t n) { return vc::NomePisosTemppi(s, n); };
    const vc::ResultadoDesenhos r = vc::GeraArquivoDesenho(s.eng, op);
    // The viewer's reader starts the new drawings from its default settings.
    if (formdesenhalanca) {
      vc::EstadoLeitor& l = formdesenhalanca->leitor;
      l.TextoReduzido = 2;
      l.ESCALAux = 10;
      l.plescalah = 1.0f;
    }
    // The results are copied only after a completed batch, since the second call is not made when
    // concluido is false.
    if (r.concluido && vc::CopiaResultados(s))
      status(r.status.empty() ? QString("Desenhos montados.") : QString::fromStdString(r.status));
    else
      status("Desenhos não montados.");
  }
  voltaAoPilar(nivel, pilar);
}

void TZCalculaPilar::Image3Click() {
  vc::EstadoPilar& e = s.eng;
  // Done before the tests, so the alternatives of the last search are dropped even when nothing is
  // copied.
  e.PilarCalculada = 0;
  // Both levels must carry load and the lower one must have a width; otherwise an empty section
  // would overwrite the active one.
  if (e.PILAR.CargaAcumulada == 0 || e.PILARant.CargaAcumulada == 0 || e.PILARant.bw == 0) return;
  e.PILAR.TipoSecao = e.PILARant.TipoSecao;
  e.PILAR.bw = e.PILARant.bw;
  e.PILAR.h = e.PILARant.h;
  e.PILAR.blinha = e.PILARant.blinha;
  e.PILAR.hlinha = e.PILARant.hlinha;
  // The screen changes only once the record has been written.
  if (vc::GravaPilarAtivo(s)) MostraPilarClick();
}

void TZCalculaPilar::Image4Click() {
  vc::EstadoPilar& e = s.eng;
  e.PilarCalculada = 0;
  // Sizes come from the boxes, so values typed but not yet stored go down too; the type comes from
  // the record instead.
  const vc::SecaoTela x = secaoDaTela();
  if (e.PILAR.CargaAcumulada == 0 || e.PILARant.CargaAcumulada == 0 || x.bw == 0) return;
  e.PILAR.bw = x.bw, e.PILAR.h = x.h, e.PILAR.blinha = x.blinha, e.PILAR.hlinha = x.hlinha;
  e.PILARant.bw = x.bw, e.PILARant.h = x.h, e.PILARant.blinha = x.blinha, e.PILARant.hlinha = x.hlinha;
  e.PILARant.TipoSecao = e.PILAR.TipoSecao;
  if (vc::GravaPilarAnterior(s)) MostraPilarClick();
}

// The option is the inverse of the box: checked gives momentozero = false.
void TZCalculaPilar::CheckBox1Click() { s.eng.opcoes.momentozero = !CheckBox1->isChecked(); }

void TZCalculaPilar::Button14Click() {
  // podeExecutar is not used here because leaving must also be possible before the take-down was
  // done; only a run in progress holds it back.
  if (ocupado_) {
    status("Aguarde o fim do cálculo em andamento.");
    return;
  }
  s.ArquivoPilar.close();
  s.ArquivoPilarant.close();
  s.eprimeiro = 0;
  // Without a take-down there are no results to hand on, and the window just closes. When a write
  // fails the window stays open.
  if (s.descidaFeita) {
    // Nothing is handed on unless every file was written.
    if (!vc::GravaCargasFundacao(s) || !vc::CopiaResultados(s)) return;
  }
  std::string err;
  if (!vz::platform::startProgram("Resolvix", {"124", "cad"}, &err)) s.eng.critica(err);
  // Set before close(), so it already holds when the close event arrives. A next program that does
  // not start is reported, but the window still closes.
  encerrado = true;
  close();
}

}  // namespace colunex
