// Reports, horizontal actions and frozen section sizes of the column program.
#include <QLabel>

#include "colunex/shell/AcoesHorizontais.h"
#include "colunex/shell/Dimensoes.h"
#include "colunex/shell/Relatorios.h"
#include "colunex/shell/TZCalculaPilar.h"
#include "platform/timers.h"

namespace colunex {

namespace vc = vz::colunex;

// Puts a report in place of the column table. Each line gets its own line end, so "a" and "b"
// become "a\nb\n", and an empty list shows an empty memo. Both memos are hidden first so that the
// two reports are never visible together.
void TZCalculaPilar::mostraRelatorio(QPlainTextEdit* memo, const std::vector<std::string>& linhas) {
  QString t;
  for (const auto& l : linhas) t += QString::fromStdString(l) + "\n";
  Memo1->setVisible(false);
  Memo2->setVisible(false);
  memo->setPlainText(t);
  TabelaPilar->setVisible(false);
  memo->setVisible(true);
  // Button24Click is the way back to the table, so the button appears with each report.
  Button24->setVisible(true);
}

void TZCalculaPilar::VerificaPiso1Click() {
  if (!podeExecutar()) return;
  mostraRelatorio(Memo1, vc::RelatorioVerificacao(s));
}

// The redraw of level 0, column 1 does not touch the memos or TabelaPilar, so the report stays in
// view over the new position.
void TZCalculaPilar::CargafundacaoClick() {
  if (!podeExecutar()) return;
  mostraRelatorio(Memo2, vc::QuadroDeCargas(s));
  s.PISOANTERIOR = 1;
  voltaAoPilar(0, 1);
}

void TZCalculaPilar::Button24Click() {
  Button24->setVisible(false);
  Memo1->setVisible(false);
  Memo2->setVisible(false);
  TabelaPilar->setVisible(true);
}

void TZCalculaPilar::Button13Click() {
  if (!podeExecutar()) return;
  const int32_t nivel = s.eng.PISOREFERENCIA, pilar = s.eng.PILARREFERENCIA;
  // When the actions are not applied, the wind box and the position stay as they were.
  if (!vc::AcoesHorizontais(s)) return;
  NuPiVento->setText(QString::number(s.NuPiDoVento));
  NuPiVento->setVisible(true);
  // The label is not a member, so it is looked up by object name; if none is found, only the box
  // is shown.
  if (auto* r = findChild<QLabel*>("NuPiVentoRotulo")) r->setVisible(true);
  status(QString("Ações horizontais aplicadas: %1 pórticos em X, %2 em Y.")
             .arg(s.numerodeporticosX)
             .arg(s.numerodeporticosY));
  voltaAoPilar(nivel, pilar);
}

void TZCalculaPilar::Button18Click() {
  if (!podeExecutar()) return;
  if (!vc::SalvaDimensoes(s)) return;
  // The radio button and Button30 show together that saved sizes exist; Button19Click reverses
  // both after clearing them.
  RadioButton1->setChecked(true);
  Button30->setVisible(true);
  if (Form3) Form3->mostraOk("Cálculo e Detalhamento Pilares", "Dimensões Salvas");
  voltaAoPilar(0, 1);
}

void TZCalculaPilar::Button19Click() {
  if (!podeExecutar()) return;
  vc::LimpaDimensoes(s);
  RadioButton1->setChecked(false);
  Button30->setVisible(false);
  if (Form3) Form3->mostraOk("Cálculo e Detalhamento Pilares", "Dimensões Inicializadas");
  voltaAoPilar(0, 1);
}

void TZCalculaPilar::Button30Click() {
  if (!podeExecutar()) return;
  // Tests the number on the screen, not the reference index.
  if (NumeroPilar->text() == "0") {
    s.eng.critica("Posicione em Um pilar Válido, esta (0)");
    return;
  }
  status("Redetalhando com as dimensões salvas ...");
  vz::platform::processPendingMessages();
  vc::LimpaDesenhos(s);
  const bool ok = vc::RedetalhaDimensoes(s, detalhador());
  status(ok ? QString("Pilares redetalhados com as dimensões salvas.") : QString("Redetalhamento não feito."));
  // Returns to level 0, column 1 whether or not the redetailing succeeded.
  voltaAoPilar(0, 1);
}

void TZCalculaPilar::Button22Click() {
  if (!podeExecutar()) return;
  // The drawings are discarded here as well as in reprojetonopisoClick, which can leave before
  // reaching its own call.
  vc::LimpaDesenhos(s);
  BotaoAlteraClick();
  reprojetonopisoClick();
}

void TZCalculaPilar::Button27Click() {
  if (!podeExecutar()) return;
  // CalculaPilarAtivoClick, reached through ExplorerButton5Click, keeps the drawings, so they have
  // to be discarded here. BotaoAlteraClick comes before the run so that the new limits are in the
  // record when the section is designed.
  vc::LimpaDesenhos(s);
  BotaoAlteraClick();
  ExplorerButton5Click();
}

}  // namespace colunex
