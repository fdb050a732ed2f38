// The floor's runs and the moves through floors and beams on the beam window:
// "Calcula Todas", "Recalcula Todas", "Verifica O Piso", floor "-"/"+",
// beam "-"/"+" and the crack class. A run shows its progress beam by beam
// and keeps the window painting; while it works every command that would
// re-enter it is refused.
#include <QCoreApplication>
#include <algorithm>

#include "shared/numbers.h"
#include "platform/qtcanvas.h"
#include "shared/textio.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/GravacaoCalculo.h"
#include "travex/shell/Destaque.h"
#include "travex/shell/SinkJanela.h"
#include "travex/shell/TZCalculaViga.h"

namespace travex {

namespace tv = vz::travex;

namespace {
QString u8(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

void TZCalculaViga::ligaPiso() {
  connect(va.CalculaViga, &QPushButton::clicked, this, [this] { CalculaVigaClick(); });
  connect(va.RecalculaViga, &QPushButton::clicked, this, [this] { RecalculaVigaClick(); });
  connect(va.VerificaPiso, &QPushButton::clicked, this, [this] { VerificaPisoClick(); });
  connect(ExplorerButton1, &QPushButton::clicked, this, [this] { ExplorerButton1Click(); });
  connect(ExplorerButton4, &QPushButton::clicked, this, [this] { ExplorerButton4Click(); });
  connect(ExplorerButton2, &QPushButton::clicked, this, [this] { ExplorerButton2Click(); });
  connect(ExplorerButton3, &QPushButton::clicked, this, [this] { ExplorerButton3Click(); });
  // Typing a record number and Enter shows that beam.
  connect(NumeroViga, &QLineEdit::returnPressed, this, [this] { ExplorerButton3Click(); });
  // Crack class: the next floor check reruns the crack check.
  const std::pair<QRadioButton*, float> classes[] = {{RadioButton1, 1.0f}, {RadioButton2, 2.0f}, {RadioButton3, 3.0f}};
  for (auto [b, v] : classes)
    connect(b, &QRadioButton::clicked, this, [this, v = v] {
      st.Vfissura = v;
      st.AlterouFissura = 1;
    });
  RadioButton1->setVisible(false);
  RadioButton3->setChecked(true);
}

bool TZCalculaViga::recusaSeOcupado() {
  if (!ocupado_) return false;
  Edit1->setText("Aguarde: o cálculo do piso está em andamento.");
  return true;
}

void TZCalculaViga::defineOcupado(bool sim) {
  ocupado_ = sim;
  static const char* const comandos[] = {
      "CalculaViga",     "RecalculaViga",   "VerificaPiso", "ExplorerButton1", "ExplorerButton2", "ExplorerButton3",
      "ExplorerButton4", "ExplorerButton5", "ExplorerButton6", "AlteraAvaos",   "AlteraTvaos",     "Alterabwh",
      "Button11",        "Button14",        "Button3",      "NumeroViga"};
  if (sim) {
    for (const char* nome : comandos)
      if (auto* w = findChild<QWidget*>(nome); w && !w->isEnabled()) w->setProperty("desligadoAntes", true);
  }
  for (const char* nome : comandos)
    if (auto* w = findChild<QWidget*>(nome))
      w->setEnabled(sim ? false : !w->property("desligadoAntes").toBool());
  if (!sim)
    for (const char* nome : comandos)
      if (auto* w = findChild<QWidget*>(nome)) w->setProperty("desligadoAntes", QVariant());
}

tv::ProblemasContados TZCalculaViga::problemasDaTela() const {
  tv::ProblemasContados c;
  c.UsaMomento = UsaMomento->isChecked();
  c.UsaCortante = UsaCortante->isChecked();
  c.Usa10porcento = Usa10porcento->isChecked();
  c.UsaFlecha = UsaFlecha->isChecked();
  c.UsaSubArma = UsaSubArma->isChecked();
  c.usafissura = usafissura->isChecked();
  c.usatorcao = usatorcao->isChecked();
  return c;
}

bool TZCalculaViga::janelaDaTela(tv::JanelaCalculo& j) {
  j = tv::janelaPadrao(st);
  j.altura.hMinimo = CheckBox1->isChecked();
  j.altura.dezPorCento = CheckBox2->isChecked();
  j.altura.flechaMaxima = CheckBox3->isChecked();
  j.altura.subArmacao = CheckBox4->isChecked();
  j.altura.bwMinimo = CheckBox5->isChecked();
  const std::pair<QLineEdit*, float*> caixas[] = {
      {AltProp, &j.altura.hProposta}, {BwProposto, &j.altura.bwProposto}, {Hmm, &j.altura.Hmm},
      {tole10por, &j.tolerancias[0]}, {tolemome, &j.tolerancias[1]},      {tolecort, &j.tolerancias[2]},
      {toleflecha, &j.tolerancias[3]}, {tolesub, &j.tolerancias[4]},      {tolefissura, &j.tolerancias[5]}};
  for (auto [caixa, destino] : caixas) {
    const auto v = vz::parseUserNumber(caixa->text().toStdString());
    // A height step of 0 would never end the height choice.
    if (!v || (caixa == Hmm && *v <= 0.0)) {
      mostraMensagem(tv::kTituloCritica,
                     "Valor inválido: \"" + caixa->text().toStdString() + "\". O cálculo não foi feito.");
      caixa->setFocus();
      return false;
    }
    *destino = float(*v);
  }
  j.ConsideraTorcao = va.ConsideraTorcao->isChecked() ? 1 : 0;
  j.Vfissura = st.Vfissura;
  return true;
}

void TZCalculaViga::mostraQtdprob(int32_t n, bool tambemZero) {
  if (n > 0 || (n == 0 && tambemZero)) Qtdprob->setText(QString::number(n));
}

// ---------------------------------------------------------------------------
namespace {
// The beam the window shows again after a run (beam "+" with no active beam).
void mostraVigaDaTela(TZCalculaViga& f, vz::MessageSink& msg) {
  const auto r = tv::passoViga(f.st, +1, f.NumeroViga->text().toInt(), f.problemasDaTela(), msg);
  f.mostraQtdprob(r.Qtdprob, true);
  if (r.feito) f.MostraerroClick();
}

// What the status line says after a run that stopped or left beams out: that
// it stopped, how far it went and why. A problem count taken over beams that
// were not calculated would read as a clean floor, so none is shown then.
std::string textoParada(const tv::ResultadoPiso& r) {
  const std::string porque = r.motivo.empty() ? std::string() : ": " + r.motivo;
  if (r.calculadas == 0) return "Cálculo do piso interrompido, nenhuma viga calculada" + porque;
  const auto faltam = std::max<std::size_t>(r.ordem.size(), std::size_t(r.calculadas)) - std::size_t(r.calculadas);
  return vz::cformat("Cálculo do piso com falhas: %d viga(s) calculada(s), %zu não calculada(s)", r.calculadas,
                     faltam) +
         porque;
}
}  // namespace

// The two floor runs differ only in the engine routine they call.
void TZCalculaViga::executaPiso(bool recalcula) {
  if (recusaSeOcupado()) return;
  ProgressBar1->setValue(0);
  ProgressBar1->setVisible(true);
  Button19->setVisible(false);
  tv::JanelaCalculo j;
  if (!janelaDaTela(j)) return;
  SinkTela sink(*this);
  defineOcupado(true);
  const auto progresso = [this](int32_t feitas, int32_t total, int32_t registro) {
    ProgressBar1->setValue(total > 0 ? int(feitas * 100 / total) : 0);
    Edit1->setText(u8(vz::cformat("Calculando viga %d <-", registro)));
    QCoreApplication::processEvents();
  };
  const tv::ResultadoPiso r = recalcula ? tv::RecalculaTodas(st, j, sink, progresso)
                                        : tv::CalculaTodas(st, j, sink, progresso);
  if (st.modeloRegravado) {
    // Nothing was calculated nor written: the floor is not checked nor shown
    // from a model that is no longer its own.
    defineOcupado(false);
    Qtdprob->clear();
    Edit1->setText(u8(std::string("Nada calculado: ") + tv::kModeloRegravado + " " + tv::kRecarregueOPiso));
    destacaProblema(Edit1);
    recarregaSePedido();
    return;
  }
  if (!r.ordem.empty()) mostraVigaDaTela(*this, sink);
  ProgressBar1->setValue(r.progresso);
  defineOcupado(false);
  if (r.verificaPiso) {
    VerificaPisoClick();
    ProgressBar1->setValue(100);
  } else if (st.VigaAtiva == 0) {
    mostraVigaDaTela(*this, sink);
  }
  if (r.erronocalculo == 1) {
    if (r.calculadas == 0) Qtdprob->clear();
    Edit1->setText(u8(textoParada(r)));
    destacaProblema(Edit1);
  }
  recarregaSePedido();
}

void TZCalculaViga::CalculaVigaClick() { executaPiso(false); }

void TZCalculaViga::RecalculaVigaClick() { executaPiso(true); }

void TZCalculaViga::VerificaPisoClick() {
  if (recusaSeOcupado()) return;
  tv::JanelaCalculo j;
  if (!janelaDaTela(j)) return;
  SinkTela sink(*this);
  const tv::ResultadoVerificacao r = tv::VerificaPiso(st, problemasDaTela(), sink, &j);
  if (!r.feito) {
    // Refused or stopped: no beam is active; the window shows none.
    if (st.VigaAtiva == 0) NomeA->clear();
    return;
  }
  Qtdprob->setText(QString::number(r.Qtdprob));
  MostraerroClick();
  if (r.Qtdprob == 0 && vista.problemas.empty()) Edit1->setText(u8(r.status));
}

// ---------------------------------------------------------------------------
void TZCalculaViga::ExplorerButton2Click() {
  if (recusaSeOcupado()) return;
  SinkTela sink(*this);
  const auto r = tv::passoViga(st, -1, NumeroViga->text().toInt(), problemasDaTela(), sink);
  mostraQtdprob(r.Qtdprob, false);
  if (r.feito) MostraerroClick();
}

void TZCalculaViga::ExplorerButton3Click() {
  if (recusaSeOcupado()) return;
  CheckBox7->setChecked(false);
  SinkTela sink(*this);
  const auto r = tv::passoViga(st, +1, NumeroViga->text().toInt(), problemasDaTela(), sink);
  mostraQtdprob(r.Qtdprob, true);
  if (r.feito) MostraerroClick();
}

namespace {
void trocaPiso(TZCalculaViga& f, int passo) {
  tv::EstadoTravex& st = f.st;
  f.RadioButton4->setChecked(false);
  f.ProgressBar1->setValue(0);
  st.primeira = 0;
  SinkTela sink(f);
  tv::salvaVigaAtiva(st, sink);
  const int32_t ultimo = std::max(st.Cabecalho.NumeroDePisos, int32_t(1));
  st.PisoAtivo = std::clamp(st.PisoAtivo + passo, int32_t(1), ultimo);
  st.PisoLido = st.PisoAtivo;
  const auto bw = vz::parseUserNumber(f.BwProposto->text().toStdString());
  const auto h = vz::parseUserNumber(f.AltProp->text().toStdString());
  const auto secoes = tv::leSecoesDoPiso(st, float(bw.value_or(st.parametros.bmin)),
                                         float(h.value_or(st.parametros.hpavimento)));
  if (!secoes.aviso.empty()) f.mostraMensagem(tv::kTituloCritica, secoes.aviso);
  f.NomePisoAtivo->setText(vz::fromCp1252(st.nomePiso(st.PisoAtivo)));
  tv::fecharArquivosPiso(st);
  f.LePonViPiClick();
  f.Qtdprob->clear();
  if (st.primeiravalida == 0) {
    f.mostraMensagem(tv::kTituloCritica, "Este Piso não contem Vigas.");
    return;
  }
  f.MostraerroClick();
}
}  // namespace

void TZCalculaViga::recarregaPiso() {
  if (recusaSeOcupado()) return;
  trocaPiso(*this, 0);
}

void TZCalculaViga::recarregaSePedido() {
  if (!recarregaPedida_) return;
  recarregaPedida_ = false;
  recarregaPiso();
}

void TZCalculaViga::ExplorerButton1Click() {
  if (recusaSeOcupado()) return;
  trocaPiso(*this, -1);
}

void TZCalculaViga::ExplorerButton4Click() {
  if (recusaSeOcupado()) return;
  trocaPiso(*this, +1);
}

}  // namespace travex
