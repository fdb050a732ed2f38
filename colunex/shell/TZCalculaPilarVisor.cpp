// The column program's viewers seen from its main window: the drawing engine
// created on first use, the expansion and contraction, the column drawings of
// the active level, the column picked on the plan, and the viewer following
// the level and column steps.
#include <algorithm>

#include "colunex/engine/pilares.h"
#include "colunex/shell/Inicio.h"
#include "colunex/shell/TZCalculaPilar.h"
#include "colunex/shell/Tformdesenhalanca.h"
#include "colunex/viewer/vistas.h"
#include "platform/timers.h"
#include "shared/textio.h"

namespace colunex {

namespace vc = vz::colunex;

void TZCalculaPilar::ilButton1Click() {
  if (chamou != 0) return;
  visor = new PainelVisor(this);
  visor->aoFechar = [this] { Espandido = 0; };
  LigacaoVisor l;
  l.NuPontoSel = [this] {
    const int32_t n = NumeroPonto->text().toInt();
    return n > 0 ? n : 9999;
  };
  l.NuPilarSel = [this] { return NumeroPilar->text().toInt(); };
  l.nivelAtivo = [this] { return s.eng.PISOREFERENCIA; };
  l.NuPiAtivo = [this] { return vc::convertepi(s.eng, s.eng.PISOREFERENCIA); };
  l.NomePisosTemp = [this](int32_t nivel) { return vc::NomePisosTemppi(s, nivel); };
  l.achaPilar = [this](int32_t alvo) { ilachasapataClick(alvo); };
  formdesenhalanca = new Tformdesenhalanca(*visor, std::move(l), this);
  chamou = 1;
  formdesenhalanca->FormCreate();
}

void TZCalculaPilar::ilSelDesenhoClick() {
  if (!formdesenhalanca) return;
  Tformdesenhalanca& f = *formdesenhalanca;
  f.NumeroPisoPilar = s.eng.PISOREFERENCIA;
  vz::platform::processPendingMessages();
  f.ilImage4Click();
  // The active column's drawing is the selected item when it is listed.
  const std::string arq = vc::ArquivoDesenhoPilar(f.proj.ObraEmUsodes, f.NumeroPisoPilar, NumeroPilar->text().toInt());
  for (std::size_t i = 0; i < f.itens.size(); ++i)
    if (f.itens[i].arquivo == arq) visor->ilListaNome->setCurrentRow(int(i));
}

void TZCalculaPilar::ilachasapataClick(int32_t alvo) {
  std::vector<int32_t> ordem;
  for (std::size_t n = 1; n < s.ContPilar.size(); ++n)
    if (s.ContPilar[n] != 0) ordem.push_back(int32_t(n));
  const int32_t atual = NumeroPilar->text().toInt();
  if (alvo == atual) return;
  // The target must be a column of the level; the steps are bounded.
  if (vc::PassosAteOPilar(ordem, atual, alvo).empty() &&
      std::find(ordem.begin(), ordem.end(), alvo) == ordem.end()) {
    s.eng.critica(vz::cformat("O pilar P%d não está no piso corrente.", int(alvo)));
    return;
  }
  // The viewer follows once, at the end, not at every step.
  const int32_t esp = Espandido;
  Espandido = 0;
  const std::size_t limite = 2 * ordem.size() + 2;
  for (std::size_t k = 0; k < limite; ++k) {
    const int32_t n = NumeroPilar->text().toInt();
    if (n == alvo) break;
    if (n < alvo) ExplorerButton3Click();
    else ExplorerButton2Click();
    vz::platform::processPendingMessages();
  }
  Espandido = esp;
  visorAposPilar();
}

void TZCalculaPilar::Button32Click() {
  Espandido = 0;
  if (visor) visor->hide();
}

void TZCalculaPilar::visorAposPiso() {
  if (Espandido != 1 || !formdesenhalanca) return;
  formdesenhalanca->Button7Click();
  ilSelDesenhoClick();
  vz::platform::processPendingMessages();
  // A DXF is written only on the user's own "Mostra Desenho".
  if (visor->ilRadioButton1->isChecked()) formdesenhalanca->ilButton35Click();
}

void TZCalculaPilar::visorAposPilar() {
  if (Espandido != 1 || !formdesenhalanca || NumeroPilar->text() == "0") return;
  // The floor is read again: a run may have changed the level's records.
  formdesenhalanca->Button7Click();
  ilSelDesenhoClick();
  if (visor->ilRadioButton1->isChecked()) formdesenhalanca->ilButton35Click();
}

}  // namespace colunex
