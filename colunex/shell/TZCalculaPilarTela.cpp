// The active column screen of the column program: filling it from the two
// record buffers, its edit commands, and the level and column navigation.
#include <QMessageBox>
#include <algorithm>
#include <iterator>

#include "colunex/engine/desenho.h"
#include "colunex/shell/Navegacao.h"
#include "colunex/shell/TZCalculaPilar.h"
#include "colunex/shell/Tformdesenhalanca.h"
#include "colunex/shell/Tela.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/timers.h"
#include "shared/numbers.h"
#include "shared/paths.h"
#include "shared/model/arquivos.h"
#include "shared/recordfile.h"

namespace colunex {

namespace vc = vz::colunex;

namespace {

// Covers types 0 to 5, so 3 gives "Te"; a value outside, such as 6, gives "?" instead of reading
// past the table.
const char* nomeTipo(int32_t t) {
  static const char* n[6] = {"Qualquer", "Retangular", "Ele", "Te", "Duplo Te", "Circular"};
  return t >= 0 && t <= 5 ? n[t] : "?";
}

// Results of the active level hidden while the column is not detailed, and of
// the lower level while that one is not.
const char* kResultadosAtivo[] = {"Vlambda", "Vinercia", "Vvolume", "VArea", "AsPa", "Vperc", "Vfespera",
                                  "AsEstri", "DetalhaEstrpa", "Detalhaaspa", "tnumeponto"};
// These names are compared with the keys of campo, so renaming a box there without changing it
// here would leave it visible on an undetailed column.
const char* kResultadosAnterior[] = {"AsPaant", "Vpercant", "AsEstriant", "DetalhaEstrpaant", "Detalhaaspaant"};

}  // namespace

// Redraws everything from the state in s without moving the position. Whatever was typed and not
// stored is overwritten, so callers that want to put their own values in the boxes do it after
// this call.
void TZCalculaPilar::MostraPilarClick() {
  const vc::TelaPilar t = vc::MostraPilar(s);
  NomePisoAtivo->setText(QString::fromStdString(t.NomePisoAtivo));
  NumeroPilar->setText(QString::fromStdString(t.NumeroPilar));
  NumeroPonto->setText(QString::fromStdString(t.NumeroPonto));
  Pisoanterior->setText(QString::fromStdString(t.Pisoanterior));
  // The load panel's boxes too when it is built; else it takes them from
  // this screen when it is.
  for (auto& [nome, e] : campo) mostraCampo(nome, e, t);
  telaMostrada_ = t;
  // An empty point shows no type name, rather than the "Qualquer" that type 0 would give.
  TipoAtualNome->setText(t.presente ? nomeTipo(t.TipoAtual) : "");
  TipoAnteriorNome->setText(t.presente ? nomeTipo(t.TipoAnterior) : "");
  atualizaAlternativas();
}

void TZCalculaPilar::mostraCampo(const std::string& nome, QLineEdit* e, const vc::TelaPilar& t) {
  auto it = t.campos.find(nome);
  // A box the screen has no value for is emptied, so nothing of the previous column remains.
  e->setText(it == t.campos.end() ? QString() : QString::fromStdString(it->second));
  // Shown while the point holds a column; the results only while detailed.
  bool visivel = t.presente;
  // "Vlambda" on a column present but not detailed is hidden, while "Vbw", in neither list, stays.
  // On a point with no column the lists are not searched and every box is hidden.
  if (visivel && std::find(std::begin(kResultadosAtivo), std::end(kResultadosAtivo), nome) != std::end(kResultadosAtivo))
    visivel = t.resultadosAtivo;
  if (visivel &&
      std::find(std::begin(kResultadosAnterior), std::end(kResultadosAnterior), nome) != std::end(kResultadosAnterior))
    visivel = t.resultadosAnterior;
  e->setVisible(visivel);
}

// Lists the alternatives of the last search, cheapest handling left to the order the search gave.
void TZCalculaPilar::atualizaAlternativas() {
  const vc::EstadoPilar& e = s.eng;
  // The search result belongs to one column. If PilarCalculada is 0 or names another column, the
  // table is emptied and the two alternative buttons are disabled.
  const bool tem = e.PilarCalculada != 0 && e.PilarCalculada == e.PILARREFERENCIA;
  const vc::TResultadoBusca& R = e.PResult;
  const int32_t n = tem ? R.numAlternativas : 0;
  Alternativas->setRowCount(n);
  for (int32_t i = 1; i <= n; ++i) {
    // Two steps of indexing, both from 1: i is the position in the list and a the alternative
    // standing there. With ordem[1] = 4, the first row shows tipo[4], bw[4] and so on.
    const int32_t a = R.ordem[std::size_t(i)];
    // An index outside 1 to 5 is not used on the result arrays; its row stays in the table without
    // new items.
    if (a < 1 || a > 5) continue;
    // Costs from kCustoSemProjeto up mark an alternative that has no design, so the figure is
    // replaced by words.
    const std::string custo =
        R.custo[std::size_t(a)] >= vc::kCustoSemProjeto ? "sem projeto" : vz::commaFormat("%0.2f", R.custo[std::size_t(a)]);
    const std::string v[7] = {nomeTipo(R.tipo[std::size_t(a)]),
                              vz::floatToText(R.bw[std::size_t(a)]),
                              vz::floatToText(R.h[std::size_t(a)]),
                              vz::floatToText(R.blinha[std::size_t(a)]),
                              vz::floatToText(R.hlinha[std::size_t(a)]),
                              vz::commaFormat("%0.2f", R.areaFerro[std::size_t(a)]),
                              custo};
    for (int j = 0; j < 7; ++j) {
      // The table takes ownership of the item in setItem and deletes the one it replaces.
      auto* it = new QTableWidgetItem(QString::fromStdString(v[j]));
      it->setTextAlignment(j == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
      Alternativas->setItem(i - 1, j, it);
    }
  }
  // CustoAtivo counts from 1 and table rows from 0, so alternative 3 selects row 2.
  if (tem && e.CustoAtivo >= 1 && e.CustoAtivo <= n) Alternativas->selectRow(e.CustoAtivo - 1);
  // Also off while a run is going on, so this has to be called again after the guard is released
  // for the buttons to come back.
  Button6->setEnabled(tem && !ocupado_);
  Button7->setEnabled(tem && !ocupado_);
}

// Steps from the type on the screen and stores it as TipoSecaoFixo, leaving TipoSecao alone. The
// box changes only if the record was written; the next calculation takes its type from that box
// through secaoDaTela.
void TZCalculaPilar::Button11Click() {
  if (s.eng.PILAR.ExisteNoPiso == 0) return;
  const int32_t t = vc::TipoSeguinte(c("TipoAtual")->text().toInt(), 1);
  s.eng.PILAR.TipoSecaoFixo = t;
  if (vc::GravaPilarAtivo(s)) {
    c("TipoAtual")->setText(QString::number(t));
    TipoAtualNome->setText(nomeTipo(t));
  }
}

// The counterpart of Button11Click, with a step of -1.
void TZCalculaPilar::Button12Click() {
  if (s.eng.PILAR.ExisteNoPiso == 0) return;
  const int32_t t = vc::TipoSeguinte(c("TipoAtual")->text().toInt(), -1);
  s.eng.PILAR.TipoSecaoFixo = t;
  if (vc::GravaPilarAtivo(s)) {
    c("TipoAtual")->setText(QString::number(t));
    TipoAtualNome->setText(nomeTipo(t));
  }
}

void TZCalculaPilar::Button4Click() {
  if (s.eng.PILAR.Detalhado == 0) return;
  // The forced gauge is worked out from the one the column has now, so a detailed column is
  // required. It is set before the run that uses it; ExplorerButton5Click and MaisMenosCustoClick
  // put 0 back before their own runs.
  s.eng.BITOLADEFINIDA = vc::BitolaForcada(s.eng.PILAR.BitolaFerro, -1);
  CalculaPilarAtivoClick();
}

void TZCalculaPilar::Button5Click() {
  if (s.eng.PILAR.Detalhado == 0) return;
  s.eng.BITOLADEFINIDA = vc::BitolaForcada(s.eng.PILAR.BitolaFerro, 1);
  CalculaPilarAtivoClick();
}

void TZCalculaPilar::Button8Click() {
  vc::EstadoPilar& e = s.eng;
  if (e.PILAR.Detalhado == 0 || e.PILARant.Detalhado == 0) return;
  e.PILARant.QtdFerros = e.PILAR.QtdFerros;
  // The starters below take the bar count of the column above: with 8 bars above, the lower column
  // gets 8 bars and 8 starters. Only the lower record is written.
  e.PILARant.QtdEsperas = e.PILAR.QtdFerros;
  if (vc::GravaPilarAnterior(s)) MostraPilarClick();
}

// Moves through the alternatives of the last search and details the chosen one.
void TZCalculaPilar::MaisMenosCustoClick(int32_t passo) {
  vc::EstadoPilar& e = s.eng;
  s.alteratipo = 1;
  if (e.PilarCalculada == 0) return;
  e.CustoAtivo = vc::CustoSeguinte(e, passo);
  // If CustoSeguinte gives 2 and ordem[2] is 4, TipoAtivo becomes 4.
  e.TipoAtivo = e.PResult.ordem[std::size_t(e.CustoAtivo)];
  // The alternative's own type and sizes go to the screen and to the design.
  vz::TPilarCalculo alt = e.PILAR;
  vc::AplicaAlternativa(e, e.CustoAtivo, alt);
  e.BITOLADEFINIDA = 0;
  // Must come before the boxes are written, because it fills them from the stored record. The
  // calculation at the end then reads the alternative back from the boxes.
  MostraPilarClick();
  c("TipoAtual")->setText(QString::number(alt.TipoSecao));
  TipoAtualNome->setText(nomeTipo(alt.TipoSecao));
  c("Vbw")->setText(QString::fromStdString(vz::floatToText(alt.bw)));
  c("Vh")->setText(QString::fromStdString(vz::floatToText(alt.h)));
  c("Vbwlinha")->setText(QString::fromStdString(vz::floatToText(alt.blinha)));
  c("Vhlinha")->setText(QString::fromStdString(vz::floatToText(alt.hlinha)));
  CalculaPilarAtivoClick();
}

void TZCalculaPilar::Button20Click() {
  // Stops at 0: "0" gives max(0, -1) = 0. Only the box changes here; nothing is stored.
  const int v = std::max(0, c("Vfespera")->text().toInt() - 1);
  c("Vfespera")->setText(QString::number(v));
}

// "3" becomes "4", with no upper limit; text that is not an integer counts as 0 and becomes "1".
void TZCalculaPilar::Button21Click() { c("Vfespera")->setText(QString::number(c("Vfespera")->text().toInt() + 1)); }

void TZCalculaPilar::Button16Click() {
  if (s.atual_pilar == 0) return;
  // The active column's buffer is written out first, so that the loop over the file starts from
  // its current values.
  if (!vc::GravaPilarAtivo(s)) return;
  vz::RecordFile f;
  const auto p = vz::caminhoPilaresNivel(s.eng.ObraEmUso, s.eng.PISOREFERENCIA);
  // The screen's file is closed before a second handle opens the level's file for writing.
  s.ArquivoPilar.close();
  if (f.open(p, sizeof(vz::TPilarCalculo), vz::RecordFile::Mode::ReadWrite)) {
    // Records count from 1. The first failed read or write ends the loop, and the records already
    // written keep their zero.
    for (int32_t k = 1; k <= f.count(); ++k) {
      vz::TPilarCalculo r;
      if (!f.get(k, r)) break;
      r.QtdEsperas = 0;
      if (!f.put(k, r)) break;
    }
  }
  f.close();
  voltaAoPilar(s.eng.PISOREFERENCIA, s.eng.PILARREFERENCIA);
  // Written last, since the redraw in voltaAoPilar fills the box again.
  c("Vfespera")->setText("0");
}

void TZCalculaPilar::ExplorerButton5Click() {
  // A check run lets the program choose the gauge again, so one forced by Button4Click or
  // Button5Click is dropped.
  s.eng.BITOLADEFINIDA = 0;
  // Type 0 is "Qualquer", which gives no definite section to check.
  if (c("TipoAtual")->text().toInt() == 0) {
    s.eng.critica("Pilar com tipo de seção indefinida (0).");
    return;
  }
  CalculaPilarAtivoClick();
  // Read after the run: a column that exists but came out with practically no steel ratio gets the
  // warning about its width and buckling length.
  if (s.eng.PILAR.ExisteNoPiso && s.eng.PILAR.TaxaFerro <= 0.00001f)
    s.eng.avisoPlataforma(
        " bw insuficiente para a flambagem em função do pé direito do piso, aumente bw ou altere o comprimento de "
        "flambagem deste pilar, descontando a altura das vigas de travamento do pilar");
}

void TZCalculaPilar::Button1Click() {
  Panel4->setVisible(true);
  // seFeito gives the load panel only if it was already built; going through the arrow would build
  // it just to hide it.
  if (QWidget* p = Panel7.seFeito()) p->setVisible(false);
  Button1->setVisible(false);
  Button2->setVisible(true);
}

void TZCalculaPilar::Button2Click() {
  // The first use builds the load panel, which takes its values from the last screen shown.
  Panel7->setVisible(true);
  Panel4->setVisible(false);
  Button2->setVisible(false);
  Button1->setVisible(true);
}

void TZCalculaPilar::Button31Click() {
  if (NumeroPilar->text() == "0" || NumeroPilar->text().isEmpty()) {
    s.eng.critica("Posicione em Um pilar Válido, esta (0)");
    return;
  }
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as having no
  // drawings.
  if (!std::filesystem::exists(vc::caminhoIndiceDesenhos(s.eng.ObraEmUso), ec)) {
    s.eng.critica("Antes de Expandir Calcule e Monte os Desenhos de Pilares");
    return;
  }
  Espandido = 1;
  // visor and formdesenhalanca start as null, so the viewer has to be created before the lines
  // below use them.
  ilButton1Click();
  visor->show();
  visor->raise();
  formdesenhalanca->Button7Click();
  ilSelDesenhoClick();
  // The window just shown gets its pending events before the last viewer command is given.
  vz::platform::processPendingMessages();
  formdesenhalanca->ilButton35Click();
  ++ativoudesenho;
}

// Stores the edited limits, sizes, buckling length and storey height all together or not at all.
// The work is done on a copy whose fields the table points into, so p must stay in place until the
// loop ends.
void TZCalculaPilar::BotaoAlteraClick() {
  vz::TPilarCalculo p = s.eng.PILAR;
  struct {
    const char* nome;
    float* campo;
  } m[] = {{"bwmin", &p.bwMinimo},   {"Hmin", &p.hMinimo},   {"bwlinhamin", &p.blinhaMinimo},
           {"hlinhamin", &p.hlinhaMinimo}, {"bwmax", &p.bwMaximo}, {"Hmax", &p.hMaximo},
           {"bwlinhamax", &p.blinhaMaximo}, {"hlinhamax", &p.hlinhaMaximo}, {"Vbw", &p.bw},
           {"Vh", &p.h},             {"Vbwlinha", &p.blinha}, {"Vhlinha", &p.hlinha},
           {"tflamba", &p.Flambagem}, {"tPedireito", &p.PeDireitoPilar}};
  for (auto& x : m) {
    // c() builds the load panel if a box belongs to it, so the values can be read even when that
    // panel was never opened.
    auto v = vz::parseUserNumber(c(x.nome)->text().toStdString());
    if (!v) {
      // Nothing is stored when one of the values is not a number.
      s.eng.critica("Valor inválido em " + std::string(x.nome) + ": \"" + c(x.nome)->text().toStdString() + "\"");
      // If "bwmin" was good and "bwmax" is not, the new minimum is only in p and is lost with it.
      return;
    }
    *x.campo = float(*v);
  }
  s.eng.PILAR = p;
  // Points the record index at the active column before the write.
  s.eng.IndicePilar = s.eng.PILARREFERENCIA;
  vc::GravaPilarAtivo(s);
}

void TZCalculaPilar::ExplorerButton4Click() {
  if (!podeExecutar()) return;
  s.ComandoAtivo = vc::kNivelAcima;
  // A step that fails leaves the screen as it is; the viewer is called in both cases.
  if (vc::MaisMenosPiso(s)) MostraPilarClick();
  visorAposPiso();
}

void TZCalculaPilar::ExplorerButton1Click() {
  if (!podeExecutar()) return;
  s.ComandoAtivo = vc::kNivelAbaixo;
  if (vc::MaisMenosPiso(s)) MostraPilarClick();
  visorAposPiso();
}

void TZCalculaPilar::ExplorerButton2Click() {
  if (!podeExecutar()) return;
  // An eprimeiro of 0 means a run closed the record files, so the position is reloaded before
  // stepping. This has to precede the next line, because voltaAoPilar sets ComandoAtivo to 0.
  if (!s.eprimeiro) voltaAoPilar(s.eng.PISOREFERENCIA, s.eng.PILARREFERENCIA);
  s.ComandoAtivo = vc::kPilarAnterior;
  if (vc::PilarMaisMenos(s)) MostraPilarClick();
  visorAposPilar();
}

void TZCalculaPilar::ExplorerButton3Click() {
  if (!podeExecutar()) return;
  // The same reload as in ExplorerButton2Click, again before the command is set.
  if (!s.eprimeiro) voltaAoPilar(s.eng.PISOREFERENCIA, s.eng.PILARREFERENCIA);
  s.ComandoAtivo = vc::kPilarSeguinte;
  if (vc::PilarMaisMenos(s)) MostraPilarClick();
  visorAposPilar();
}

void TZCalculaPilar::Button3Click() {
  vc::ProximaBarra(s);
  // Only this box depends on the bar chosen, so the whole screen is not redrawn.
  c("tnumeponto")->setText(QString::number(s.eng.PILAR.BarraReferencia));
}

void TZCalculaPilar::Button15Click() {
  std::string err;
  // The help page is found from the program's base folder, so it does not depend on the current
  // directory.
  const std::string pagina = (vz::baseDir() / "ajuda" / "calculo" / "calculopilar.htm").string();
  if (!vz::platform::startProgram("Guiador", {pagina}, &err)) s.eng.critica(err);
}

}  // namespace colunex
