// Construction and layout of the column program's main window, its start-up,
// the message routine and the one-shot timer of the take-down.
#include "colunex/shell/TZCalculaPilar.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "colunex/shell/Dimensoes.h"
#include "platform/forms.h"
#include "platform/timers.h"

namespace colunex {

using vz::platform::make;
namespace vc = vz::colunex;

// Gives a box the background of the window around it, so it reads as plain output. All three
// colour groups are set, otherwise the look would change when the window loses focus or the box is
// disabled.
void fundoDaJanela(QLineEdit* e) {
  QPalette p = e->palette();
  const QBrush janela = p.brush(QPalette::Active, QPalette::Window);
  for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    for (auto papel : {QPalette::Base, QPalette::Button, QPalette::Window}) p.setBrush(grupo, papel, janela);
  e->setPalette(p);
}

namespace {

// Makes every numeric or text box of the window: fixed width, right-aligned, and read-only with
// the window's background unless editavel. Callers that show names, such as the level boxes,
// change the alignment afterwards.
QLineEdit* caixa(const char* nome, QWidget* pai, bool editavel, int largura = 64) {
  auto* e = make<QLineEdit>(nome, pai);
  // A hidden box keeps its place, so the labels and units beside it stay put
  // while a point without a column is shown.
  QSizePolicy sp = e->sizePolicy();
  sp.setRetainSizeWhenHidden(true);
  e->setSizePolicy(sp);
  e->setFixedWidth(largura);
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  e->setReadOnly(!editavel);
  if (!editavel) fundoDaJanela(e);
  return e;
}

QPushButton* botao(const char* nome, QWidget* pai, const QString& texto) {
  auto* b = make<QPushButton>(nome, pai);
  b->setText(texto);
  return b;
}

QLabel* rotulo(QWidget* pai, const QString& texto) { return new QLabel(texto, pai); }

}  // namespace

// Only builds widgets. The engine is started and the first values are shown by FormCreate, which
// has to run after this.
TZCalculaPilar::TZCalculaPilar(QWidget* parent) : QWidget(parent) {
  setObjectName("ZCalculaPilar");
  setWindowTitle("Colunex - Cálculo e Detalhamento de Pilares");
  montaJanela();
}

TZCalculaPilar::~TZCalculaPilar() {
  s.ArquivoPilar.close();
  s.ArquivoPilarant.close();
}

// A close request can arrive in the middle of a run, because progresso handles pending messages
// while the calculation is still on the stack. Ignoring it keeps the window and its state alive
// until the run returns.
void TZCalculaPilar::closeEvent(QCloseEvent* e) {
  if (ocupado_) {
    status("Aguarde o fim do cálculo em andamento.");
    e->ignore();
    return;
  }
  e->accept();
}

// Lays out the window: commands on the left, and on the right a top line with the work name, the
// status text and the progress bar, above the column panel. The report memos are only registered
// here and built later.
void TZCalculaPilar::montaJanela() {
  auto* raiz = new QHBoxLayout(this);
  raiz->setContentsMargins(8, 8, 8, 8);
  raiz->setSpacing(8);
  raiz->addWidget(montaComandos());

  auto* direita = new QVBoxLayout;
  direita->setSpacing(6);
  auto* topo = new QHBoxLayout;
  LabelObra = make<QLabel>("LabelObra", this);
  QFont negrito = LabelObra->font();
  negrito.setBold(true);
  LabelObra->setFont(negrito);
  Edit1 = make<QLabel>("Edit1", this);
  Edit1->setMinimumWidth(260);
  ProgressBar1 = make<QProgressBar>("ProgressBar1", this);
  ProgressBar1->setFixedWidth(200);
  // Hidden until the first call of progresso, which shows it.
  ProgressBar1->setVisible(false);
  topo->addWidget(LabelObra);
  topo->addSpacing(12);
  topo->addWidget(Edit1, 1);
  topo->addWidget(ProgressBar1);
  direita->addLayout(topo);

  TabelaPilar = montaPilar();
  direita->addWidget(TabelaPilar, 1);
  // The report memos and "Fecha Relatório" follow in this column, built by
  // the first report (their fixed-pitch font asked fontconfig for its
  // fallbacks at every start, though the memos stay hidden until then).
  direita_ = direita;
  // The builder appends to direita_, so that pointer has to be set before anything can ask for the
  // memos.
  ordemTab_.define(memos, [this] { montaMemos(); });
  raiz->addLayout(direita, 1);
  resize(1280, 720);
}

// Builds the two report memos and their closing button at the bottom of the right-hand column. All
// three start hidden, so building them does not change what is on screen.
void TZCalculaPilar::montaMemos() {
  // Reports in a fixed-pitch font the suite installs (fonts-dejavu-core).
  QFont fixa("DejaVu Sans Mono");
  fixa.setStyleHint(QFont::Monospace);
  fixa.setFixedPitch(true);
  fixa.setPointSize(10);
  // Each pair joins the address of a member with its object name, so a single loop body creates a
  // memo and stores it in the right member.
  for (auto [memo, nome] : {std::pair{&Memo1, "Memo1"}, std::pair{&Memo2, "Memo2"}}) {
    auto* m = make<QPlainTextEdit>(nome, this);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setFont(fixa);
    m->setVisible(false);
    direita_->addWidget(m, 1);
    *memo = m;
  }
  auto* fecha = botao("Button24", this, "Fecha Relatório");
  fecha->setVisible(false);
  // habilitaComandos reaches only buttons that already exist. One built later takes the last state
  // from comandosHabilitados_, or it would be clickable during a run.
  fecha->setEnabled(comandosHabilitados_);
  direita_->addWidget(fecha, 0, Qt::AlignRight);
  Button24 = fecha;
  connect(fecha, &QPushButton::clicked, this, [this] { Button24Click(); });
}

// Builds the left-hand column: three groups of commands and options, a stretch, and the help and
// Ok buttons at the bottom. Every click is routed to a handler method of this class, except for
// simple options, which are written straight into the engine's options.
QWidget* TZCalculaPilar::montaComandos() {
  // As wide as its longest caption and no wider, so no caption is cut and
  // the column panel keeps the rest of the width.
  auto* w = new QWidget(this);
  w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);

  auto* calc = new QGroupBox("Cálculo", w);
  // Inside this method vc is the layout of the first group and hides the namespace alias vc used
  // elsewhere in the file.
  auto* vc = new QVBoxLayout(calc);
  Button9 = botao("Button9", calc, "Descida de Cargas");
  ReprojetaPilarAtivo = botao("ReprojetaPilarAtivo", calc, "Calcula Este Pilar Todos Pisos");
  CalculaTudo = botao("CalculaTudo", calc, "Calcula Todos Pilares ");
  DetalhaPescoco = botao("DetalhaPescoco", calc, "Detalha Colarinho");
  OtimizaEsperas = botao("OtimizaEsperas", calc, "Otimiza Esperas");
  MontaDesenhos = botao("MontaDesenhos", calc, "Monta Desenhos");
  Button13 = botao("Button13", calc, "Ações Horizontais");
  for (QPushButton* b : {Button9, ReprojetaPilarAtivo, CalculaTudo, DetalhaPescoco, OtimizaEsperas, MontaDesenhos, Button13})
    vc->addWidget(b);
  auto* vento = new QHBoxLayout;
  auto* ventoRotulo = rotulo(calc, "Primeiro pilar dos pórticos:");
  ventoRotulo->setObjectName("NuPiVentoRotulo");
  ventoRotulo->setVisible(false);
  vento->addWidget(ventoRotulo);
  // The box starts read-only and hidden together with its label. Being made by caixa, it still
  // takes up its 48 pixels while hidden.
  NuPiVento = caixa("NuPiVento", calc, false, 48);
  NuPiVento->setVisible(false);
  vento->addWidget(NuPiVento);
  vento->addStretch();
  vc->addLayout(vento);
  v->addWidget(calc);

  auto* opc = new QGroupBox("Opções", w);
  auto* vo = new QVBoxLayout(opc);
  CheckBox1 = make<QCheckBox>("CheckBox1", opc);
  CheckBox1->setText("Desconsidera os Momentos nos Pilares.");
  CheckBox2 = make<QCheckBox>("CheckBox2", opc);
  CheckBox2->setText("Seções Retangulares com duas camadas.");
  CheckBox4 = make<QCheckBox>("CheckBox4", opc);
  CheckBox4->setText("Ac >= 360 cm2");
  CheckBox5 = make<QCheckBox>("CheckBox5", opc);
  CheckBox5->setText("bw,h=30 cobr=4cm");
  for (QCheckBox* b : {CheckBox1, CheckBox2, CheckBox4, CheckBox5}) vo->addWidget(b);
  v->addWidget(opc);

  auto* rel = new QGroupBox("Relatórios e dimensões", w);
  auto* vr = new QVBoxLayout(rel);
  Button10 = botao("Button10", rel, "Verifica Cálculo dos Pilares");
  Button23 = botao("Button23", rel, "Quadro de Cargas");
  vr->addWidget(Button10);
  vr->addWidget(Button23);
  auto* salva = new QHBoxLayout;
  RadioButton1 = make<QRadioButton>("RadioButton1", rel);
  // Serves as an indicator, not a choice: it is disabled for the user, and FormCreate sets it from
  // dimensoesSalvas. habilitaComandos touches push buttons only, so it does not enable this by
  // accident.
  RadioButton1->setAutoExclusive(false);
  RadioButton1->setEnabled(false);
  Button18 = botao("Button18", rel, "Salva Bw/H");
  Button19 = botao("Button19", rel, "Limpa Bw/H");
  salva->addWidget(RadioButton1);
  salva->addWidget(Button18);
  salva->addWidget(Button19);
  vr->addLayout(salva);
  Button30 = botao("Button30", rel, "Redetalha c/ Bw/H");
  vr->addWidget(Button30);
  v->addWidget(rel);
  v->addStretch();

  auto* fim = new QHBoxLayout;
  Button15 = botao("Button15", w, "Ajuda");
  Button14 = botao("Button14", w, "Ok");
  Button14->setDefault(true);
  fim->addWidget(Button15);
  fim->addStretch();
  fim->addWidget(Button14);
  v->addLayout(fim);

  // The connections use clicked, which Qt emits for user action and not for setChecked. Code can
  // therefore set a check box without running its handler.
  connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
  connect(ReprojetaPilarAtivo, &QPushButton::clicked, this, [this] { ReprojetaPilarAtivoClick(); });
  connect(CalculaTudo, &QPushButton::clicked, this, [this] { CalculaTudoClick(); });
  connect(DetalhaPescoco, &QPushButton::clicked, this, [this] { DetalhaPescocoClick(); });
  connect(OtimizaEsperas, &QPushButton::clicked, this, [this] { OtimizaEsperasClick(); });
  connect(MontaDesenhos, &QPushButton::clicked, this, [this] { MontaDesenhosClick(); });
  connect(Button13, &QPushButton::clicked, this, [this] { Button13Click(); });
  connect(Button10, &QPushButton::clicked, this, [this] { VerificaPiso1Click(); });
  connect(Button23, &QPushButton::clicked, this, [this] { CargafundacaoClick(); });
  connect(Button18, &QPushButton::clicked, this, [this] { Button18Click(); });
  connect(Button19, &QPushButton::clicked, this, [this] { Button19Click(); });
  connect(Button30, &QPushButton::clicked, this, [this] { Button30Click(); });
  connect(Button14, &QPushButton::clicked, this, [this] { Button14Click(); });
  connect(Button15, &QPushButton::clicked, this, [this] { Button15Click(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  // The option is stored before the handler shared with CheckBox1 runs, so whatever that handler
  // does already sees the new value.
  connect(CheckBox2, &QCheckBox::clicked, this, [this] {
    s.eng.opcoes.duasCamadas = CheckBox2->isChecked();
    CheckBox1Click();
  });
  connect(CheckBox4, &QCheckBox::clicked, this, [this] { s.eng.opcoes.areaMinima360 = CheckBox4->isChecked(); });
  connect(CheckBox5, &QCheckBox::clicked, this, [this] { s.eng.opcoes.cobrimento30 = CheckBox5->isChecked(); });
  return w;
}

// Builds the column panel from top to bottom: navigation, the two levels side by side, the panel
// buttons, then the limits panel beside the cost table. Boxes are entered in campo under their
// object names, which is how other code finds them. The key filter is installed at the end, once
// all the boxes made here exist.
QWidget* TZCalculaPilar::montaPilar() {
  auto* w = new QWidget(this);
  TabelaPilar = w;  // the load panel's parent, whenever it is built
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);

  // Navigation: level and column.
  auto* nav = new QGridLayout;
  // The numbers do not follow the places on screen: buttons 4 and 1 stand around the level name, 2
  // and 3 around the point number.
  ExplorerButton4 = botao("ExplorerButton4", w, "<<");
  ExplorerButton1 = botao("ExplorerButton1", w, ">>");
  ExplorerButton2 = botao("ExplorerButton2", w, "<<");
  ExplorerButton3 = botao("ExplorerButton3", w, ">>");
  for (QPushButton* b : {ExplorerButton4, ExplorerButton1, ExplorerButton2, ExplorerButton3}) b->setFixedWidth(40);
  NomePisoAtivo = caixa("NomePisoAtivo", w, false, 150);
  NomePisoAtivo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  NumeroPilar = caixa("NumeroPilar", w, false, 56);
  NumeroPonto = caixa("NumeroPonto", w, false, 56);
  nav->addWidget(rotulo(w, "Piso Corrente"), 0, 0);
  nav->addWidget(ExplorerButton4, 0, 1);
  nav->addWidget(NomePisoAtivo, 0, 2);
  nav->addWidget(ExplorerButton1, 0, 3);
  nav->addWidget(rotulo(w, "Pilar P"), 0, 5);
  nav->addWidget(NumeroPilar, 0, 6);
  nav->addWidget(rotulo(w, "Ponto"), 0, 7);
  nav->addWidget(ExplorerButton2, 0, 8);
  nav->addWidget(NumeroPonto, 0, 9);
  nav->addWidget(ExplorerButton3, 0, 10);
  // Column 4 holds nothing and only separates the level from the column. Column 11 is empty too
  // and takes the spare width, so the controls stay together on the left.
  nav->setColumnMinimumWidth(4, 24);
  nav->setColumnStretch(11, 1);
  v->addLayout(nav);

  // The two levels side by side.
  auto* grupo = new QGroupBox("Pilar Ativo", w);
  auto* g = new QGridLayout(grupo);
  g->setContentsMargins(8, 4, 8, 4);  // tight, so the window fits a 768-line screen
  g->setHorizontalSpacing(8);
  g->setVerticalSpacing(1);
  g->addWidget(rotulo(grupo, "<b>Pilar Ativo no Piso Corrente</b>"), 0, 1, 1, 3);
  Pisoanterior = caixa("Pisoanterior", grupo, false, 130);
  Pisoanterior->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The previous level's heading also takes the narrow arrow column.
  auto* ant = new QHBoxLayout;
  ant->addWidget(rotulo(grupo, "<b>Pilar Ativo no Piso Anterior</b>"));
  ant->addWidget(Pisoanterior);
  ant->addStretch();
  g->addLayout(ant, 0, 4, 1, 4);
  // One row of the comparison grid. The names serve both as object names and as keys in campo, so
  // their exact spelling and case matter: the current level has "Vhlinha" but the previous one
  // "VHlinhaant".
  struct Linha {
    const char* texto;
    const char* ativo;
    const char* anterior;  // nullptr: none
    const char* unidade;
    // Applies to the current level's box only. The box of the previous level is read-only in every
    // row.
    bool editavel;
    int largura;
  } linhas[] = {
      {"Carga N", "Vcarga", "Vcargaant", "tf", false, 80},
      {"Momento Mx", "Vmomebw", "Vmomebwant", "tf·cm", false, 80},
      {"Momento My", "Vmomeh", "Vmomehant", "tf·cm", false, 80},
      {"bw", "Vbw", "Vbwant", "cm", true, 64},
      {"h", "Vh", "Vhant", "cm", true, 64},
      {"bw'", "Vbwlinha", "Vbwlinhaant", "cm", true, 64},
      {"h'", "Vhlinha", "VHlinhaant", "cm", true, 64},
      {"As", "AsPa", "AsPaant", "cm²", false, 80},
      {"Taxa", "Vperc", "Vpercant", "%", false, 80},
      {"Longitudinal", "Detalhaaspa", "Detalhaaspaant", "", false, 150},
      {"Estribos", "DetalhaEstrpa", "DetalhaEstrpaant", "", false, 150},
      {"As estribos", "AsEstri", "AsEstriant", "cm²/m", false, 80},
      {"Esperas", "Vfespera", nullptr, "barras", false, 48},
      {"Esbeltez λ", "Vlambda", nullptr, "", false, 80},
      {"Inércia", "Vinercia", nullptr, "cm⁴", false, 100},
      {"Volume", "Vvolume", nullptr, "m³", false, 80},
      {"Área", "VArea", nullptr, "m²", false, 80},
      {"Nó", "VNumePonto", nullptr, "", false, 56},
  };
  // Rows 0 and 1 hold the headings and the section type, so entry k of linhas lands in grid row 2
  // + k. The buttons placed beside their rows further down depend on this.
  int r = 2;
  // Section type row with its buttons.
  g->addWidget(rotulo(grupo, "Tipo de seção"), 1, 0);
  auto* tipo = new QHBoxLayout;
  campo["TipoAtual"] = caixa("TipoAtual", grupo, false, 28);
  TipoAtualNome = make<QLabel>("TipoAtualNome", grupo);
  TipoAtualNome->setMinimumWidth(80);
  Button12 = botao("Button12", grupo, "-");
  Button11 = botao("Button11", grupo, "+");
  for (QPushButton* b : {Button12, Button11}) b->setFixedWidth(28);
  tipo->addWidget(campo["TipoAtual"]);
  tipo->addWidget(TipoAtualNome);
  tipo->addWidget(Button12);
  tipo->addWidget(Button11);
  tipo->addStretch();
  // Spans columns 1 to 3, the whole width of the current level, so the type name and its two
  // buttons do not widen the narrow box column.
  g->addLayout(tipo, 1, 1, 1, 3);
  campo["TipoAnterior"] = caixa("TipoAnterior", grupo, false, 28);
  TipoAnteriorNome = make<QLabel>("TipoAnteriorNome", grupo);
  auto* tipoAnt = new QHBoxLayout;
  tipoAnt->addWidget(campo["TipoAnterior"]);
  tipoAnt->addWidget(TipoAnteriorNome);
  tipoAnt->addStretch();
  g->addLayout(tipoAnt, 1, 5, 1, 3);
  // Columns 0 to 2 take the caption, box and unit of the current level, and columns 5 and 6 the
  // box and unit of the previous one. Rows without a previous value leave those two empty.
  for (const Linha& l : linhas) {
    g->addWidget(rotulo(grupo, l.texto), r, 0);
    campo[l.ativo] = caixa(l.ativo, grupo, l.editavel, l.largura);
    g->addWidget(campo[l.ativo], r, 1);
    g->addWidget(rotulo(grupo, l.unidade), r, 2);
    if (l.anterior) {
      campo[l.anterior] = caixa(l.anterior, grupo, false, l.largura);
      g->addWidget(campo[l.anterior], r, 5);
      g->addWidget(rotulo(grupo, l.unidade), r, 6);
    }
    ++r;
  }
  // Starter count buttons and the bar-diameter commands beside their rows.
  Button20 = botao("Button20", grupo, "-");
  Button21 = botao("Button21", grupo, "+");
  Button16 = botao("Button16", grupo, "= 0, Todos");
  auto* esp = new QHBoxLayout;
  // The comma joins both calls into the loop body, so each button is sized and also added to the
  // row.
  for (QPushButton* b : {Button20, Button21}) b->setFixedWidth(28), esp->addWidget(b);
  esp->addWidget(Button16);
  esp->addStretch();
  // "Esperas" is entry 12 of linhas, so its buttons go in row 14. Adding or moving an entry above
  // it means changing this number as well.
  g->addLayout(esp, 2 + 12, 3);
  Button4 = botao("Button4", grupo, "< Ø");
  Button5 = botao("Button5", grupo, "> Ø");
  Button8 = botao("Button8", grupo, "Ø Inf = Sup");
  // The diameter steps as wide as their captions.
  for (QPushButton* b : {Button4, Button5}) b->setFixedWidth(40);
  auto* fi = new QHBoxLayout;
  fi->addWidget(Button4);
  fi->addWidget(Button5);
  fi->addWidget(Button8);
  fi->addStretch();
  // The same rule for "Longitudinal", entry 9, which stands in row 11.
  g->addLayout(fi, 2 + 9, 3);
  // The arrows that copy a section between the two levels.
  Image3 = botao("Image3", grupo, "←");
  Image4 = botao("Image4", grupo, "→");
  Image3->setToolTip("Seção do piso anterior para o piso corrente");
  Image4->setToolTip("Seção da tela para o piso anterior");
  for (QPushButton* b : {Image3, Image4}) b->setFixedWidth(40);
  auto* setas = new QVBoxLayout;
  setas->addWidget(Image3);
  setas->addWidget(Image4);
  // Column 4 lies between the two levels. The pair covers rows 4 and 5, so neither of those rows
  // has to grow to hold both arrows.
  g->addLayout(setas, 4, 4, 2, 1);
  // Column 3 holds the small buttons and has a minimum width, which keeps the previous level from
  // moving up against them. Column 8 is empty and takes the spare width.
  g->setColumnMinimumWidth(3, 150);
  g->setColumnStretch(8, 1);
  v->addWidget(grupo);

  // Cost alternatives of the last section search.
  auto* alt = new QGroupBox("Alternativas de custo", w);
  auto* va = new QHBoxLayout(alt);
  va->setContentsMargins(8, 4, 8, 4);
  Button6 = botao("Button6", alt, "< $");
  Button7 = botao("Button7", alt, "> $");
  Alternativas = make<QTableWidget>("Alternativas", alt);
  Alternativas->setColumnCount(7);
  Alternativas->setHorizontalHeaderLabels({"Tipo", "bw", "h", "bw'", "h'", "As", "Custo"});
  Alternativas->setToolTip("Dimensões em cm, armadura em cm², alternativas da mais barata à mais cara");
  Alternativas->verticalHeader()->setVisible(false);
  Alternativas->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Alternativas->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Header and three alternatives at least; taller when the window has room.
  Alternativas->setMinimumHeight(84);
  // The limit stops the table from taking height from the grid above; further alternatives are
  // reached by scrolling.
  Alternativas->setMaximumHeight(112);
  Alternativas->verticalHeader()->setDefaultSectionSize(20);
  Alternativas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  Button6->setFixedWidth(44);
  Button7->setFixedWidth(44);
  auto* bc = new QVBoxLayout;
  bc->addWidget(Button6);
  bc->addWidget(Button7);
  bc->addStretch();
  va->addLayout(bc);
  va->addWidget(Alternativas, 1);

  // Design panel and load panel, one at a time.
  auto* paineis = new QHBoxLayout;
  Button1 = botao("Button1", w, "Altera/Calcula Pilar Ativo");
  Button2 = botao("Button2", w, "Altera/ Mostra Carregamento Pilar Ativo");
  // Panel4 is on screen at the start and the load panel is not, so only the button for the loading
  // is offered at first.
  Button1->setVisible(false);
  Button31 = botao("Button31", w, "Expande >>>");
  paineis->addWidget(Button1);
  paineis->addWidget(Button2);
  paineis->addStretch();
  paineis->addWidget(Button31);
  v->addLayout(paineis);

  Panel4 = make<QGroupBox>("Panel4", w);
  // The cast is needed because the title belongs to QGroupBox, while the member is declared with a
  // more general type. It holds because the line above creates exactly that class.
  static_cast<QGroupBox*>(Panel4)->setTitle("Dimensões mínimas e máximas (cm)");
  auto* p4 = new QGridLayout(Panel4);
  p4->setContentsMargins(8, 4, 8, 4);
  p4->setVerticalSpacing(3);
  // The first index chooses minimum or maximum and the second the dimension, in the order of cab.
  // Both tables have to keep the same order, or a limit would appear under the wrong heading.
  const char* nomes[2][4] = {{"bwmin", "Hmin", "bwlinhamin", "hlinhamin"}, {"bwmax", "Hmax", "bwlinhamax", "hlinhamax"}};
  const char* cab[4] = {"bw", "h", "bw'", "h'"};
  for (int j = 0; j < 4; ++j) p4->addWidget(rotulo(Panel4, cab[j]), 0, j + 1, Qt::AlignHCenter);
  for (int i = 0; i < 2; ++i) {
    p4->addWidget(rotulo(Panel4, i == 0 ? "Mínimas" : "Máximas"), i + 1, 0);
    for (int j = 0; j < 4; ++j) {
      // These boxes also go into campo, so the loop at the end of this method gives them the key
      // filter.
      campo[nomes[i][j]] = caixa(nomes[i][j], Panel4, true, 56);
      p4->addWidget(campo[nomes[i][j]], i + 1, j + 1);
    }
  }
  BotaoAltera = botao("BotaoAltera", Panel4, "Altera Dimensões Máximas e Mínimas");
  Button29 = botao("Button29", Panel4, "Redetalha com  Máximas e Mínimas");
  Button27 = botao("Button27", Panel4, "Altera e Calcula Pilar Ativo");
  ExplorerButton5 = botao("ExplorerButton5", Panel4, "Calcula");
  p4->addWidget(BotaoAltera, 0, 5);
  p4->addWidget(Button29, 1, 5);
  p4->addWidget(Button27, 2, 5);
  p4->addWidget(ExplorerButton5, 2, 6);
  p4->setColumnStretch(7, 1);
  auto* baixo = new QHBoxLayout;
  auto* paineisV = new QVBoxLayout;
  paineisV->addWidget(Panel4);
  baixo->addLayout(paineisV);
  baixo->addWidget(alt, 1);
  v->addLayout(baixo);

  // The load panel (Panel7) is built the first time anything reaches it.
  paineisV_ = paineisV;
  ordemTab_.define(painelCarga, [this] { montaPainelCarga(); });
  v->addStretch();

  connect(ExplorerButton4, &QPushButton::clicked, this, [this] { ExplorerButton4Click(); });
  connect(ExplorerButton1, &QPushButton::clicked, this, [this] { ExplorerButton1Click(); });
  connect(ExplorerButton2, &QPushButton::clicked, this, [this] { ExplorerButton2Click(); });
  connect(ExplorerButton3, &QPushButton::clicked, this, [this] { ExplorerButton3Click(); });
  connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
  connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
  // The cost table runs from cheapest to dearest, so -1 asks for a cheaper alternative and 1 for a
  // dearer one.
  connect(Button6, &QPushButton::clicked, this, [this] { MaisMenosCustoClick(-1); });
  connect(Button7, &QPushButton::clicked, this, [this] { MaisMenosCustoClick(1); });
  connect(Button20, &QPushButton::clicked, this, [this] { Button20Click(); });
  connect(Button21, &QPushButton::clicked, this, [this] { Button21Click(); });
  connect(Button16, &QPushButton::clicked, this, [this] { Button16Click(); });
  connect(Image3, &QPushButton::clicked, this, [this] { Image3Click(); });
  connect(Image4, &QPushButton::clicked, this, [this] { Image4Click(); });
  connect(ExplorerButton5, &QPushButton::clicked, this, [this] { ExplorerButton5Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button31, &QPushButton::clicked, this, [this] { Button31Click(); });
  connect(BotaoAltera, &QPushButton::clicked, this, [this] { BotaoAlteraClick(); });
  connect(Button29, &QPushButton::clicked, this, [this] { reprojetonopisoClick(); });
  connect(Button27, &QPushButton::clicked, this, [this] { Button27Click(); });

  // Key filters of the edit boxes.
  for (auto& [nome, e] : campo) e->installEventFilter(this);
  // These three are members that are not kept in campo, so the loop above misses them.
  for (QLineEdit* e : {NumeroPilar, NumeroPonto, NuPiVento}) e->installEventFilter(this);
  return w;
}

// Builds the load panel on first use, hidden, and brings it level with the rest of the window: its
// buttons take the current enabled state, its boxes take the values last shown, and its boxes get
// the key filter.
void TZCalculaPilar::montaPainelCarga() {
  auto* painel = make<QGroupBox>("Panel7", TabelaPilar);
  painel->setTitle("Carregamento do pilar ativo");
  auto* p7 = new QGridLayout(painel);
  struct Carga {
    const char* texto;
    const char* nome;
    const char* unidade;
    bool editavel;
  } cargas[] = {{"Carga N", "tcargapilar", "tf", false},      {"Momento Mx", "tmomentobw", "tf·cm", false},
                {"Momento My", "tmomentoh", "tf·cm", false},  {"Flambagem", "tflamba", "m", true},
                {"Pé direito", "tPedireito", "m", true},      {"Número da Barra", "tnumeponto", "", false}};
  int i = 0;
  for (const Carga& c : cargas) {
    // Fills three rows and then starts a new block of three columns for caption, box and unit.
    // Entry 4, "Pé direito", gives row 1 and columns 3, 4 and 5.
    p7->addWidget(rotulo(painel, c.texto), i % 3, (i / 3) * 3);
    campo[c.nome] = caixa(c.nome, painel, c.editavel, 72);
    p7->addWidget(campo[c.nome], i % 3, (i / 3) * 3 + 1);
    p7->addWidget(rotulo(painel, c.unidade), i % 3, (i / 3) * 3 + 2);
    ++i;
  }
  auto* proxima = botao("Button3", painel, "+");
  proxima->setFixedWidth(28);
  // Entry 5, "Número da Barra", ends at row 2, column 5, so this button stands directly beside it.
  p7->addWidget(proxima, 2, 6);
  auto* cortante = make<QCheckBox>("CheckBox3", painel);
  cortante->setText("Verifica cortante = 2M/ l");
  auto* altera = botao("Button22", painel, "Altera Flambagem e ou Pé Direito");
  p7->addWidget(cortante, 0, 7);
  p7->addWidget(altera, 1, 7);
  p7->setColumnStretch(8, 1);
  painel->setVisible(false);
  paineisV_->addWidget(painel);
  Panel7 = painel;
  Button3 = proxima;
  CheckBox3 = cortante;
  Button22 = altera;
  connect(proxima, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(altera, &QPushButton::clicked, this, [this] { Button22Click(); });
  connect(cortante, &QCheckBox::clicked, this, [this, cortante] { s.eng.opcoes.verificaCortante = cortante->isChecked(); });
  // The panel may be built while a run has the commands switched off, so the buttons take the
  // stored state and not Qt's enabled default.
  for (QPushButton* b : {proxima, altera}) b->setEnabled(comandosHabilitados_);
  // Its boxes as the last screen shown has them, with the key filter of the
  // other boxes (its place in the tab order: OrdemTab).
  for (const Carga& c : cargas) {
    // at() requires the entry made in the loop above, whereas operator[] would quietly add a null
    // pointer for a mistyped name.
    QLineEdit* e = campo.at(c.nome);
    // Before any screen has been shown there is nothing to copy, and the boxes stay blank.
    if (telaMostrada_) mostraCampo(c.nome, e, *telaMostrada_);
    e->installEventFilter(this);
  }
}

// Decides for each key press whether an edit box may receive it. Returning true swallows the key
// and returning false lets the box handle it as usual. The rule is chosen by the box's object name
// and the decision itself is left to AceitaTecla.
bool TZCalculaPilar::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
  auto* edit = qobject_cast<QLineEdit*>(o);
  if (!edit) return false;
  const auto* k = static_cast<QKeyEvent*>(e);
  const std::string nome = edit->objectName().toStdString();
  // The decimal rule is the default, so a new box accepts decimals unless its name is listed
  // below. "tflamba" and "tPedireito" get it this way.
  vc::FiltroTecla f = vc::FiltroTecla::Decimal7;
  static const char* inteiros3[] = {"Vbw", "Vh", "Vbwlinha", "Vhlinha", "bwmin", "Hmin", "bwlinhamin", "hlinhamin",
                                    "bwmax", "Hmax", "bwlinhamax", "hlinhamax", "NuPiVento", "Vbwant", "Vhant",
                                    "Vbwlinhaant", "VHlinhaant", "NumeroPonto", "NumeroPilar", "Vfespera"};
  for (const char* n : inteiros3)
    if (nome == n) f = vc::FiltroTecla::Inteiro3;
  if (nome == "VNumePonto" || nome == "tnumeponto") f = vc::FiltroTecla::Inteiro4;
  // Editing keys go to the filter as a code and typed characters as ch, kept apart because the
  // numbers overlap: 46 means Delete here but is also the code of the full stop.
  int32_t codigo = 0;
  switch (k->key()) {
    case Qt::Key_Backspace: codigo = 8; break;
    case Qt::Key_Left: codigo = 37; break;
    case Qt::Key_Right: codigo = 39; break;
    case Qt::Key_Delete: codigo = 46; break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Home:
    // Keys that move the focus, confirm, or jump within the text bypass the filter, so no rule can
    // trap the user in a box.
    case Qt::Key_End: return false;
    default: break;
  }
  const QString t = k->text();
  // The conversion to UCS-4 yields a whole character, where a plain QChar could be half of a
  // surrogate pair. A key without text gives 0.
  const char32_t ch = t.isEmpty() ? 0 : char32_t(t.toUcs4().value(0));
  if (codigo == 0 && ch == 0) return false;  // modifiers and the like
  // The filter receives the text as it stands before this key, because the box has not handled it
  // yet.
  return !vc::AceitaTecla(f, edit->text().toStdString(), codigo, ch);
}

// Start-up after construction: connects the engine's messages to the dialog, starts the engine,
// shows the first values, and arms the automatic take-down if the configuration was read.
void TZCalculaPilar::FormCreate() {
  if (Form3) {
    // Done before IniciaColunex, so that messages raised while starting already reach the dialog.
    // The engine holds only a raw pointer; sink_ owns the object and has to outlive its use.
    sink_ = std::make_unique<Form3Sink>(*Form3);
    s.eng.mensagens = sink_.get();
  }
  inicio = vc::IniciaColunex(s);
  LabelObra->setText(QString::fromStdString("Obra : " + s.eng.ObraEmUso));
  NomePisoAtivo->setText(QString::fromStdString(vc::NomePisosTemppi(s, 0)));
  CheckBox1->setChecked(false);
  s.eng.opcoes.momentozero = true;
  RadioButton1->setChecked(s.dimensoesSalvas);
  Button30->setVisible(s.dimensoesSalvas);
  // The calculation commands start switched off. Ok and the help stay available, so the window can
  // be left even when the configuration was not read.
  habilitaComandos(false);
  Button14->setEnabled(true);
  Button15->setEnabled(true);
  if (!inicio.configuracaoLida) {
    status("Cálculo não iniciado: verifique os arquivos de materiais e parâmetros.");
    // Returning here leaves the take-down unarmed, so no calculation starts without materials and
    // parameters.
    return;
  }
  status("Descida de cargas em 1 s ...");
  // The second counts from the window's first paint: on a slow start the
  // take-down would otherwise run before the user has seen the window.
  descidaAposPintura_ = esperaDescidaMs >= 0;
}

// Starts the take-down delay at the first paint. The event is always passed on, since painting and
// everything else still depend on the base class.
bool TZCalculaPilar::event(QEvent* e) {
  if (e->type() == QEvent::Paint && descidaAposPintura_) {
    // Cleared before the timer is set, because a window is painted many times and each further
    // paint would otherwise start another timer.
    descidaAposPintura_ = false;
    vz::platform::singleShot(esperaDescidaMs, this, [this] { Timer2Timer(); });
  }
  return QWidget::event(e);
}

void TZCalculaPilar::Timer2Timer() {
  // The delay leaves time for a take-down to begin or finish by another route, and it must not be
  // run twice or nested inside a run.
  if (s.descidaFeita || ocupado_) return;
  Button9Click();
}

void TZCalculaPilar::MostraMsgErroClick() { s.eng.MostraMsgErro(); }

// Asks a question with four answers in the dialog also used for the engine's messages, and waits
// until it closes. The visibility, captions and title are therefore set on each call instead of
// relying on the last use.
int32_t TZCalculaPilar::pergunta(const std::string& titulo, const std::string& texto) {
  // With no dialog nobody can answer, so the question counts as answered "no" and the caller can
  // go on.
  if (!Form3) return vc::kRespNao;
  Form3->Button5->setVisible(true);
  Form3->Button2->setVisible(true);
  Form3->Button3->setVisible(true);
  Form3->Button4->setVisible(true);
  Form3->Button5->setText("Não p/ Todos");
  Form3->Button2->setText("Não");
  Form3->Button3->setText("Sim");
  Form3->Button4->setText("Sim p/ Todos");
  Form3->setWindowTitle(QString::fromStdString(titulo));
  Form3->Label1->setText(QString::fromStdString(texto));
  // Reset so that the answer to an earlier question cannot be returned for this one. If nothing
  // sets it while the dialog is open, the caller gets 0.
  Form3->resposta = 0;
  Form3->ShowModal();
  return Form3->resposta;
}

// Switches all push buttons of the window together, including hidden ones and those inside nested
// panels. Check boxes and edit boxes are not affected.
void TZCalculaPilar::habilitaComandos(bool sim) {
  // Only this window's own commands: the message dialog and the viewer are
  // windows of their own (children of this one), and a run's questions must
  // stay answerable while the commands wait.
  comandosHabilitados_ = sim;  // for the parts not built yet
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->window() == this) b->setEnabled(sim);
  // The loop has just set these two like the rest, so they are corrected afterwards. Ok follows
  // ocupado_, which means a caller has to update that flag before calling this method.
  Button14->setEnabled(!ocupado_);
  Button15->setEnabled(true);
}

// Common check before a command runs. Being busy is tested first and only changes the status line,
// while a missing take-down is reported through the engine's messages. Commands that do not build
// on the take-down pass false.
bool TZCalculaPilar::podeExecutar(bool precisaDescida) {
  if (ocupado_) {
    status("Aguarde o fim do cálculo em andamento.");
    return false;
  }
  if (precisaDescida && !s.descidaFeita) {
    s.eng.critica("A descida de cargas não foi concluída: nenhum cálculo foi feito.");
    return false;
  }
  return true;
}

// Shows how far a run has come and lets the window repaint. Handling pending messages also lets
// clicks and close requests in during the run, which is why podeExecutar, closeEvent and
// Timer2Timer all test ocupado_.
void TZCalculaPilar::progresso(int32_t feito, int32_t total, const QString& texto) {
  ProgressBar1->setVisible(true);
  // A range from 0 to 0 would turn the Qt bar into an endless busy indicator, so a total of zero
  // is raised to 1.
  ProgressBar1->setRange(0, std::max(total, 1));
  ProgressBar1->setValue(feito);
  Edit1->setText(texto);
  vz::platform::processPendingMessages();
}

// Edit1 is a label in the top line, also written by progresso, so the latest text replaces
// whatever was there.
void TZCalculaPilar::status(const QString& texto) { Edit1->setText(texto); }

// Returns a reference to a member of this window, so it must not be kept longer than the window
// lives.
vz::colunex::Detalhador& TZCalculaPilar::detalhador() { return detalhaComBarras_; }

}  // namespace colunex
