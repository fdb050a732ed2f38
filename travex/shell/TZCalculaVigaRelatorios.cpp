// The floor's reports and checks and the small commands of the beam window:
// "Memória de Cálculo" and "Reação Das Vigas" in memos laid over the window,
// the suspension check, "Calcula Viga Ativa" and the horizontal actions.
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>

#include "platform/forms.h"
#include "platform/process.h"
#include "platform/timers.h"
#include "shared/numbers.h"
#include "shared/textio.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/ComandosViga.h"
#include "travex/engine/RelatoriosViga.h"
#include "travex/engine/SuspensaoViga.h"
#include "travex/shell/Grupo.h"
#include "travex/shell/SinkJanela.h"
#include "travex/shell/TZCalculaViga.h"

namespace travex {

namespace tv = vz::travex;
using vz::platform::make;

namespace {

QString utf8(const std::string& s) { return QString::fromStdString(s); }

QString juntaLinhas(const std::vector<std::string>& linhas) {
  QStringList l;
  for (const auto& s : linhas) l << utf8(s);
  return l.join('\n');
}

}  // namespace

void TZCalculaViga::montaComandosPiso(QVBoxLayout* coluna) {
  GroupBoxPiso = make<Grupo>("GroupBoxPiso", this, "Piso");
  {
    auto* g = new QGridLayout(GroupBoxPiso);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);
    RecalculaVativa = make<QPushButton>("RecalculaVativa", GroupBoxPiso, "Calcula Viga Ativa");
    DetalhaVativa = make<QPushButton>("DetalhaVativa", GroupBoxPiso, "Detalha Viga Ativa");
    DetalhaTodas = make<QPushButton>("DetalhaTodas", GroupBoxPiso, "Detalha Todas");
    VeSuspe = make<QPushButton>("VeSuspe", GroupBoxPiso, "Verifica Suspensão em Vigas.");
    Button5 = make<QPushButton>("Button5", GroupBoxPiso, "Reação Das Vigas");
    Button4 = make<QPushButton>("Button4", GroupBoxPiso, "Memória de Cálculo");
    Nuvigamemoria = make<QLineEdit>("Nuvigamemoria", GroupBoxPiso);
    Nuvigamemoria->setText("0");
    Nuvigamemoria->setFixedWidth(44);
    Nuvigamemoria->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Nuvigamemoria->setToolTip("Registro da viga no relatório (0 = todas)");
    g->addWidget(RecalculaVativa, 0, 0, 1, 2);
    g->addWidget(DetalhaVativa, 1, 0, 1, 2);
    g->addWidget(DetalhaTodas, 2, 0, 1, 2);
    g->addWidget(VeSuspe, 3, 0, 1, 2);
    g->addWidget(Button5, 4, 0, 1, 2);
    g->addWidget(Button4, 5, 0);
    g->addWidget(Nuvigamemoria, 5, 1);
    g->setColumnStretch(0, 1);
  }
  coluna->addWidget(GroupBoxPiso);

  GroupBoxVento = make<Grupo>("GroupBoxVento", this, "Ações horizontais");
  {
    auto* g = new QGridLayout(GroupBoxVento);
    g->setHorizontalSpacing(6);
    Button15 = make<QPushButton>("Button15", GroupBoxVento, "Ações Horizontais");
    CurrencyEdit1 = make<QLineEdit>("CurrencyEdit1", GroupBoxVento);
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit1->setFixedWidth(52);
    CurrencyEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CurrencyEdit1->setToolTip("Viga com esforços dos pórticos");
    ExplorerButton7 = make<QPushButton>("ExplorerButton7", GroupBoxVento, "+");
    ExplorerButton7->setFixedWidth(32);
    Button16 = make<QPushButton>("Button16", GroupBoxVento, "Calcula Com Esforço Horizontal");
    Button16->setVisible(false);
    g->addWidget(Button15, 0, 0);
    g->addWidget(CurrencyEdit1, 0, 1);
    g->addWidget(ExplorerButton7, 0, 2);
    g->addWidget(Button16, 1, 0, 1, 3);
    g->setColumnStretch(0, 1);
  }
  coluna->addWidget(GroupBoxVento);

  // The report memos are built when first used (montaMemos).
  ordemTab_.define(memos, [this] { montaMemos(); });

  // Waiting for the detailer: a panel laid over the foot of the command
  // column (progress bar, "Ajuda", "Ok"), which the wait does not use, so the
  // window keeps its size.
  PainelEspera = make<QFrame>("PainelEspera", this);
  PainelEspera->setFrameShape(QFrame::StyledPanel);
  PainelEspera->setAutoFillBackground(true);
  {
    auto* v = new QVBoxLayout(PainelEspera);
    v->setContentsMargins(8, 6, 8, 6);
    LabelEspera = make<QLabel>("LabelEspera", PainelEspera);
    // Wrapped, so a long wait text never widens the command column.
    LabelEspera->setWordWrap(true);
    LabelEspera->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    CancelaEspera = make<QPushButton>("CancelaEspera", PainelEspera, "Cancela");
    v->addWidget(LabelEspera, 1);
    v->addWidget(CancelaEspera);
  }
  PainelEspera->setVisible(false);
  TimerDetalhe = new QTimer(this);
  TimerDetalhe->setObjectName("TimerDetalhe");
  TimerDetalhe->setInterval(2000);
  connect(TimerDetalhe, &QTimer::timeout, this, [this] { verificaConclusaoDetalhe(); });

  connect(RecalculaVativa, &QPushButton::clicked, this, [this] { RecalculaVativaClick(); });
  connect(DetalhaVativa, &QPushButton::clicked, this, [this] { DetalhaVativaClick(); });
  connect(DetalhaTodas, &QPushButton::clicked, this, [this] { DetalhaTodasClick(); });
  connect(VeSuspe, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button15, &QPushButton::clicked, this, [this] { Button15Click(); });
  connect(ExplorerButton7, &QPushButton::clicked, this, [this] { ExplorerButton7Click(); });
  connect(Button16, &QPushButton::clicked, this, [this] { Button16Click(); });
  connect(Button19, &QPushButton::clicked, this, [this] { Button19Click(); });
  connect(CancelaEspera, &QPushButton::clicked, this, [this] { CancelaEsperaClick(); });
}

// A memo at 90 from the top over the left part of the window, with its
// "Fecha" button at its top right corner.
// Memos laid over the window, hidden until used; fixed pitch so the report's
// columns stand one under the other.
void TZCalculaViga::montaMemos() {
  const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  for (auto [memo, nome] : {std::pair{&Memo1, "Memo1"}, std::pair{&Memo2, "Memo2"}}) {
    auto* m = make<QPlainTextEdit>(nome, this);
    m->setReadOnly(true);
    m->setFont(fixa);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setVisible(false);
    *memo = m;
  }
  for (auto [fecha, nome] : {std::pair{&Button6, "Button6"}, std::pair{&Button7, "Button7"}}) {
    auto* b = make<QPushButton>(nome, this, "Fecha");
    b->setVisible(false);
    *fecha = b;
  }
  connect(Button6.seFeito(), &QPushButton::clicked, this, [this] { Button6Click(); });
  connect(Button7.seFeito(), &QPushButton::clicked, this, [this] { Button7Click(); });
}

void TZCalculaViga::colocaMemo(QPlainTextEdit* memo, QPushButton* fecha) {
  const int x = 8, y = 90;
  const int largura = std::max(480, int(width() * 0.68));
  const int altura = std::max(200, height() - y - 48);
  memo->setGeometry(x, y, largura, altura);
  fecha->adjustSize();
  fecha->move(x + largura - fecha->width() - 22, y + 4);
  memo->raise();
  fecha->raise();
}

bool TZCalculaViga::recusaDuranteEspera() {
  if (recusaSeOcupado()) return true;  // a floor run is working
  if (!esperaDetalhe_) return false;
  mostraMensagem(tv::kTituloCritica, "Aguarde o fim do detalhamento ou cancele a espera.");
  return true;
}

// The window after a command that dropped or changed the active beam.
void TZCalculaViga::mostraVigaAtual() {
  if (st.VigaAtiva > 0) {
    MostraerroClick();
  } else {
    NumeroViga->setText("0");
    NomeA->clear();
  }
  mostraBotaoVento();
}

// "Calcula Com Esforço Horizontal" only while the number shown beside
// "Ações Horizontais" is the active beam's.
void TZCalculaViga::mostraBotaoVento() {
  const int32_t n = st.VigaAtiva > 0 ? st.Vigas.NumeroViga : 0;
  Button16->setVisible(n >= 1 && n <= tv::kMaxVigaVento && st.numerodeporticosX > 0 && st.numerodeporticosY > 0 &&
                       st.NuVigaVento[std::size_t(n)] > 0 && st.NuVgDoVento == n);
}

// The floor check that ends the commands on the floor's beams (with the
// crack check when due), then the beam `lembrada` (or the next in use)
// brought back when the check left an earlier one.
void TZCalculaViga::verificaPisoApos(int32_t lembrada) {
  VerificaPisoClick();
  if (lembrada > 0 && st.VigaAtiva < lembrada && tv::carregaViga(st, lembrada, tv::kPassoProximo)) MostraerroClick();
  mostraBotaoVento();
}

// ---------------------------------------------------------------------------
void TZCalculaViga::RecalculaVativaClick() {
  if (recusaDuranteEspera()) return;
  tv::JanelaCalculo j;
  if (janelaDaTela(j)) calculaVigaAtiva(j);
}

void TZCalculaViga::calculaVigaAtiva(const tv::JanelaCalculo& janela) {
  // 1.
  ComandoAtivo = tv::kCalculaVigaAtiva;
  Button19->setVisible(false);
  // 2-5.
  SinkTela sink(*this);
  const tv::ResultadoVigaAtiva r = tv::RecalculaVigaAtiva(st, janela, sink);
  if (st.modeloRegravado) {
    // Nothing was written: the floor is loaded again when the engineer asked,
    // else the beam stays on screen as it was.
    if (recarregaPedida_) recarregaSePedido();
    else mostraVigaAtual();
    return;
  }
  if (r.registro == 0) return;
  vz::platform::processPendingMessages();
  // 7. The floor check, then back to the recalculated beam.
  verificaPisoApos(r.registro);
  if (r.calculada)
    Edit1->setText(utf8(vz::cformat("Viga %d recalculada; reações gravadas nos pilares.", r.registro)));
}

// ---------------------------------------------------------------------------
void TZCalculaViga::Button4Click() {
  if (recusaDuranteEspera()) return;
  const auto k = vz::parseUserNumber(Nuvigamemoria->text().toStdString());
  if (!k || *k != std::floor(*k) || *k < 0 || *k > 99999) {
    mostraMensagem(tv::kTituloCritica, "Registro \"" + Nuvigamemoria->text().toStdString() +
                                           "\" inválido: informe 0 para todas as vigas ou o registro de uma viga.");
    return;
  }
  Memo1->clear();
  Memo1->setVisible(false);
  Button6->setVisible(true);
  colocaMemo(Memo1, Button6);
  SinkTela sink(*this);
  Nuvigamemoria->setVisible(false);
  Memo1->setVisible(true);
  Memo1->setPlainText(juntaLinhas(tv::MemoriaViga(st, int32_t(*k), sink)));
  ProgressBar1->setVisible(false);
  Nuvigamemoria->setVisible(false);
  mostraVigaAtual();
}

void TZCalculaViga::Button6Click() {
  Memo1->setVisible(false);
  Button6->setVisible(false);
  Nuvigamemoria->setVisible(true);
  ProgressBar1->setVisible(true);
}

void TZCalculaViga::Button5Click() {
  if (recusaDuranteEspera()) return;
  Memo2->clear();
  colocaMemo(Memo2, Button7);
  Memo2->setVisible(true);
  Button7->setVisible(true);
  Nuvigamemoria->setVisible(false);
  Button2Click();
}

void TZCalculaViga::Button7Click() {
  Memo2->setVisible(false);
  Button7->setVisible(false);
  Nuvigamemoria->setVisible(true);
}

void TZCalculaViga::Button2Click() {
  SinkTela sink(*this);
  const tv::RelatorioReacoes r = tv::ReacoesPilares(st, sink);
  Memo2->setPlainText(juntaLinhas(r.memo));
  Memo2->setVisible(true);
  mostraVigaAtual();
  if (r.feito)
    Edit1->setText(utf8("Relatório gravado em " + tv::caminhoReacoesPilares(st.ObraEmUso, st.PisoAtivo).string()));
  recarregaSePedido();
}

void TZCalculaViga::Button1Click() {
  if (recusaDuranteEspera()) return;
  SinkTela sink(*this);
  const tv::ResultadoSuspensao r = tv::VerificaSuspensao(st, sink);
  mostraVigaAtual();
  if (!r.feito) return;
  if (r.avisos.empty()) {
    Edit1->setText("Nenhuma viga pede armadura de suspensão.");
    return;
  }
  Edit1->setText(utf8(vz::cformat("%zu aviso(s) de armadura de suspensão em ", r.avisos.size()) + r.arquivo.string()));
  std::string err;
  if (!vz::platform::openTextFile(r.arquivo, &err)) mostraMensagem(tv::kTituloCritica, err);
}

// ---------------------------------------------------------------------------
void TZCalculaViga::Button15Click() {
  if (recusaDuranteEspera()) return;
  SinkTela sink(*this);
  if (tv::lerAcoesHorizontais(st, sink)) {
    CurrencyEdit1->setVisible(true);
    ExplorerButton7->setVisible(true);
    CurrencyEdit1->setText(QString::number(st.NuVgDoVento));
    mostraBotaoVento();
    if (st.NuVgDoVento == 0) Edit1->setText("Nenhuma viga com esforços dos pórticos.");
  } else {
    Edit1->setText("Ações horizontais não lidas: arquivos de pórticos ausentes ou sem pórticos.");
  }
}

void TZCalculaViga::ExplorerButton7Click() {
  if (recusaDuranteEspera()) return;
  st.NuVgDoVento = tv::proximaVigaVento(st);
  CurrencyEdit1->setText(QString::number(st.NuVgDoVento));
  mostraBotaoVento();
}

void TZCalculaViga::Button16Click() {
  if (recusaDuranteEspera()) return;
  tv::JanelaCalculo j;
  if (!janelaDaTela(j)) return;
  SinkTela sink(*this);
  if (!tv::esforcosVento(st, j, sink)) return;
  calculaVigaAtiva(j);
}

void TZCalculaViga::Button19Click() {
  std::string err;
  if (!vz::platform::openTextFile(tv::caminhoErroDetalhe(), &err)) mostraMensagem(tv::kTituloCritica, err);
}

}  // namespace travex
