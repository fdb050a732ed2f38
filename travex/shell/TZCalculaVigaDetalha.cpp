// Hand-off of the floor's beams, or of the active beam, to the outside beam
// detailer: the files are prepared by plain code, the detailer is started
// through the platform layer, and the window polls every 2 s for its
// completion signal while showing that it waits; the user may cancel, and
// every other command is refused meanwhile.
#include "platform/process.h"
#include "platform/timers.h"
#include "shared/paths.h"
#include "shared/textio.h"
#include "travex/engine/DetalhaViga.h"
#include "travex/shell/SinkJanela.h"
#include "travex/shell/TZCalculaViga.h"

namespace travex {

namespace tv = vz::travex;

namespace {

QString utf8(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Settles the command kind and the beam to return to, then leaves the hand-off to DetalhaClick.
// When iniciaDetalhaTodas declines, the view is still redrawn but nothing is handed over.
void TZCalculaViga::DetalhaTodasClick() {
  if (recusaDuranteEspera()) return;
  SinkTela sink(*this);
  // 1-4.
  Button19->setVisible(false);
  const bool segue = tv::iniciaDetalhaTodas(st, sink);
  mostraVigaAtual();
  if (!segue) return;
  // 5.
  vigaLembrada_ = 0;
  ComandoAtivo = tv::kDetalhaTodas;
  DetalhaClick();
}

void TZCalculaViga::DetalhaVativaClick() {
  if (recusaDuranteEspera()) return;
  SinkTela sink(*this);
  Button19->setVisible(false);
  if (!tv::iniciaDetalhaVigaAtiva(st, sink)) return;
  // Remembered only once the start has been accepted; terminaDetalhe passes it to
  // verificaPisoApos. With beam 7 active that call gets 7, while the all-beams command leaves 0.
  vigaLembrada_ = st.VigaAtiva;
  ComandoAtivo = tv::kDetalhaAtiva;
  DetalhaClick();
}

void TZCalculaViga::DetalhaClick() {
  if (recusaDuranteEspera()) return;
  SinkTela sink(*this);
  // The detailer must be there before anything is handed over.
  if (!vz::platform::findProgram(tv::kDetalhador)) {
    mostraMensagem(tv::kTituloCritica, "O detalhador " + std::string(tv::kDetalhador) + " não foi encontrado em " +
                                           vz::baseDir().string() + ": nenhuma viga foi entregue ao detalhamento.");
    return;
  }
  // 1-7.
  planoDetalhe_ = tv::preparaDetalhamento(st, ComandoAtivo, sink);
  // Nothing has been hidden or locked yet, so this exit only redraws the beam. A reload of the
  // floor agreed to in mostraMensagem waits in recarregaPedida_ and is carried out here.
  if (!planoDetalhe_.iniciar) {
    mostraVigaAtual();
    recarregaSePedido();
    return;
  }
  // 8.
  NumeroViga->setText("0");
  NomeA->clear();
  for (QWidget* w : {ExplorerButton2, ExplorerButton3, ExplorerButton4, ExplorerButton1}) w->setVisible(false);
  vz::platform::processPendingMessages();
  // 9.
  std::string err;
  // A failed start comes before the lock and the timer, so terminaDetalhe(false) has only the
  // hidden buttons and the beam's view to restore.
  if (!vz::platform::startProgram(tv::kDetalhador, {}, &err)) {
    mostraMensagem(tv::kTituloCritica, err + ": nenhuma viga foi marcada como detalhada.");
    terminaDetalhe(false);
    return;
  }
  // 10. The wait, shown and cancellable.
  esperaDetalhe_ = true;
  segundosEspera_ = 0;
  bloqueiaComandos(true);
  LabelEspera->setText(utf8(vz::cformat("Aguardando o detalhador %s (%zu viga(s))...", tv::kDetalhador,
                                        planoDetalhe_.entregues.size())));
  // The panel takes the smallest rectangle holding both widgets: a bar at (10,400) sized 200x20
  // and a button at (300,390) sized 80x30 give (10,390) sized 370x30.
  PainelEspera->setGeometry(ProgressBar1->geometry().united(Button3->geometry()));
  PainelEspera->setVisible(true);
  PainelEspera->raise();
  Edit1->setText("Detalhamento em andamento; os comandos ficam suspensos até o fim ou até \"Cancela\".");
  TimerDetalhe->start();
}

// Locks and releases must alternate: a second lock in a row would clear the list, find the
// commands already disabled and leave nothing to release.
void TZCalculaViga::bloqueiaComandos(bool bloqueia) {
  if (bloqueia) {
    bloqueados_.clear();
    for (QWidget* w : findChildren<QWidget*>()) {
      const bool comando = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w);
      // Widgets already disabled stay out of the list, so the release cannot enable a command that
      // was off before the wait. CancelaEspera stays enabled, or the wait could not be cancelled.
      if (!comando || w == CancelaEspera || !w->isEnabled()) continue;
      bloqueados_.emplace_back(w);
      w->setEnabled(false);
    }
    return;
  }
  // QPointer turns null if its widget is destroyed during the wait, hence the test.
  for (const QPointer<QWidget>& w : bloqueados_)
    if (w) w->setEnabled(true);
  bloqueados_.clear();
}

void TZCalculaViga::verificaConclusaoDetalhe() {
  if (!esperaDetalhe_) return;
  // Counts ticks, not clock time: an interval of 2000 ms adds 2, so the third tick shows 6 s.
  segundosEspera_ += TimerDetalhe->interval() / 1000;
  SinkTela sink(*this);
  switch (tv::sinalConclusao()) {
    case tv::SinalDetalhe::Aguardando:
      LabelEspera->setText(utf8(vz::cformat("Aguardando o detalhador %s (%zu viga(s)): %d s...",
                                            tv::kDetalhador, planoDetalhe_.entregues.size(), segundosEspera_)));
      return;
    case tv::SinalDetalhe::Ilegivel:
      // Stopped before the message, since a modal dialog keeps processing events and another tick
      // could enter here again.
      TimerDetalhe->stop();
      mostraMensagem(tv::kTituloCritica, "O sinal de conclusão " + tv::caminhoConclusaoDetalhe().string() +
                                             " não é um arquivo: nenhuma viga foi marcada como detalhada.");
      terminaDetalhe(false);
      return;
    case tv::SinalDetalhe::Pronto: {
      TimerDetalhe->stop();
      // 11.
      const tv::ConclusaoDetalhamento c = tv::concluiDetalhamento(st, planoDetalhe_, sink);
      statusViga->setChecked(c.ultimaDetalhada);
      terminaDetalhe(true);
      // Written after terminaDetalhe, whose floor check may put its own text in Edit1.
      Edit1->setText(utf8(vz::cformat("Detalhamento concluído: %d viga(s) detalhada(s), %d sem desenho.",
                                        c.detalhadas, c.semDesenho)));
      return;
    }
  }
}

// Ends the wait only: the detailer's process is not stopped, and concluiDetalhamento is not called
// for this plan.
void TZCalculaViga::CancelaEsperaClick() {
  if (!esperaDetalhe_) return;
  TimerDetalhe->stop();
  mostraMensagem(tv::kTituloCritica,
                 "Espera pelo detalhador cancelada: nenhuma viga foi marcada como detalhada. "
                 "Detalhe o piso de novo quando o detalhador estiver disponível.");
  terminaDetalhe(false);
}

// Common end for a failed start, an unreadable signal, a cancel and a completion; only the last
// goes on to the error report and the floor check.
void TZCalculaViga::terminaDetalhe(bool concluido) {
  // The waiting state is cleared and the commands released before the steps below, which run
  // commands themselves.
  esperaDetalhe_ = false;
  PainelEspera->setVisible(false);
  bloqueiaComandos(false);
  // 12.
  for (QWidget* w : {Button3, Button10, ExplorerButton1, ExplorerButton2, ExplorerButton3, ExplorerButton4})
    w->setVisible(true);
  if (!concluido) {
    mostraVigaAtual();
    return;
  }
  // 13. The detailer's error report.
  switch (tv::relatorioErro()) {
    case tv::SinalDetalhe::Pronto:
      Button19->setVisible(true);
      Button19Click();
      break;
    case tv::SinalDetalhe::Ilegivel:
      mostraMensagem(tv::kTituloCritica,
                     "O relatório de erros do detalhamento " + tv::caminhoErroDetalhe().string() + " não pôde ser lido.");
      break;
    // Here this value means that there is no error report, which is the ordinary case.
    case tv::SinalDetalhe::Aguardando:
      break;
  }
  // The floor check, and for the active beam the way back to it.
  const int32_t lembrada = vigaLembrada_;
  vigaLembrada_ = 0;
  verificaPisoApos(lembrada);
}

}  // namespace travex
