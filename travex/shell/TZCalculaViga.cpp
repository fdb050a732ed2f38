// Construction and layout of the beam program's main window.
#include "travex/shell/TZCalculaViga.h"

#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/forms.h"
#include "travex/shell/Grupo.h"
#include "travex/shell/Rotulo.h"

namespace travex {

using vz::platform::make;

namespace {

// Makes a right-aligned number box whose fixed width, 56 pixels unless the caller asks otherwise,
// stops the layouts from stretching it. It sets no validator, so the box itself accepts any text.
QLineEdit* caixaNumero(const char* nome, QWidget* pai, int largura = 56) {
  auto* e = make<QLineEdit>(nome, pai);
  e->setFixedWidth(largura);
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return e;
}

// Creates the label as a Rotulo but hands it back as a plain QLabel pointer. The size hints are
// virtual, so layouts still get the kept measurement. Without a text the label starts empty and
// QLabel measures it until a text is set.
QLabel* rotulo(const char* nome, QWidget* pai, const QString& texto = {}) {
  auto* l = make<Rotulo>(nome, pai);
  l->setText(texto);
  return l;
}

QLabel* unidade(QWidget* pai, const QString& texto) {
  auto* l = new Rotulo(texto, pai);
  l->setMinimumWidth(20);
  return l;
}

}  // namespace

// The window is usable only after both steps below have run. The control pointers of the header,
// section and command groups have no initial value, so nothing may touch them before montaJanela
// has assigned them.
TZCalculaViga::TZCalculaViga(QWidget* parent) : QWidget(parent) {
  setObjectName("ZCalculaViga");
  // No border icons: "Ok" is the program's own way out.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  montaJanela();
  // Has to follow montaJanela, because the start-up works on a window whose controls and option
  // table already exist.
  FormCreate();
}

// Closes the floor's files while the state is still alive: members are destroyed after this body,
// and st is only a reference into estadoPtr.
TZCalculaViga::~TZCalculaViga() { vz::travex::fecharArquivosPiso(st); }

// Accepts every close at once, without asking or storing anything here.
void TZCalculaViga::closeEvent(QCloseEvent* ev) { ev->accept(); }

// Stacks three parts from top to bottom: the header row, a body of three columns and the status
// line. Controls are children of the window or of a group box, which deletes them. Qt's default
// Tab order follows creation order, so moving a creation line also changes keyboard navigation.
void TZCalculaViga::montaJanela() {
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(8, 8, 8, 6);
  raiz->setSpacing(6);

  // ---- header ------------------------------------------------------------
  auto* topo = new QHBoxLayout;
  topo->setSpacing(8);
  LTELA = rotulo("LTELA", this);
  // font() gives a copy, so the changes count only once setFont hands it back. The title is scaled
  // from the current size: 10 points become 14.
  QFont fTitulo = LTELA->font();
  fTitulo.setPointSizeF(fTitulo.pointSizeF() * 1.4);
  fTitulo.setBold(true);
  LTELA->setFont(fTitulo);
  topo->addWidget(LTELA);
  topo->addSpacing(16);
  topo->addWidget(new Rotulo("Obra:", this));
  Label20 = rotulo("Label20", this);
  // Taken from an ordinary label, not from the enlarged title, so the bold values keep the normal
  // size. The same font serves the floor and beam names below.
  QFont fNegrito = Label20->font();
  fNegrito.setBold(true);
  Label20->setFont(fNegrito);
  // Reserves room so that the controls to the right stay in place while the text fits in these 90
  // pixels.
  Label20->setMinimumWidth(90);
  topo->addWidget(Label20);
  topo->addSpacing(12);
  topo->addWidget(new Rotulo("Piso:", this));
  ExplorerButton1 = make<QPushButton>("ExplorerButton1", this, "-");
  ExplorerButton4 = make<QPushButton>("ExplorerButton4", this, "+");
  NomePisoAtivo = rotulo("NomePisoAtivo", this);
  NomePisoAtivo->setFont(fNegrito);
  NomePisoAtivo->setMinimumWidth(150);
  NomePisoAtivo->setAlignment(Qt::AlignCenter);
  for (QPushButton* b : {ExplorerButton1, ExplorerButton4}) b->setFixedWidth(32);
  topo->addWidget(ExplorerButton1);
  topo->addWidget(NomePisoAtivo);
  topo->addWidget(ExplorerButton4);
  topo->addSpacing(12);
  topo->addWidget(new Rotulo("Registro:", this));
  ExplorerButton2 = make<QPushButton>("ExplorerButton2", this, "-");
  ExplorerButton3 = make<QPushButton>("ExplorerButton3", this, "+");
  for (QPushButton* b : {ExplorerButton2, ExplorerButton3}) b->setFixedWidth(32);
  NumeroViga = caixaNumero("NumeroViga", this, 56);
  NumeroViga->setToolTip("Registro da viga no arquivo do piso");
  NomeA = rotulo("NomeA", this);
  NomeA->setFont(fNegrito);
  NomeA->setMinimumWidth(60);
  topo->addWidget(ExplorerButton2);
  topo->addWidget(NumeroViga);
  topo->addWidget(ExplorerButton3);
  topo->addWidget(new Rotulo("Viga:", this));
  topo->addWidget(NomeA);
  topo->addSpacing(12);
  topo->addWidget(new Rotulo("Vigas com problemas:", this));
  Qtdprob = rotulo("Qtdprob", this);
  Qtdprob->setMinimumWidth(30);
  topo->addWidget(Qtdprob);
  topo->addStretch(1);
  raiz->addLayout(topo);

  auto* corpo = new QHBoxLayout;
  corpo->setSpacing(8);
  // The factor 1 gives the body the window's spare height; the header and status line get no
  // stretch.
  raiz->addLayout(corpo, 1);

  // ---- left column: section choice and problems ---------------------------
  auto* esquerda = new QVBoxLayout;
  corpo->addLayout(esquerda, 0);

  GroupBoxSecao = make<Grupo>("GroupBoxSecao", this, "Escolha da Seção");
  {
    auto* g = new QGridLayout(GroupBoxSecao);
    g->setHorizontalSpacing(6);
    CheckBox1 = make<QCheckBox>("CheckBox1", GroupBoxSecao);
    CheckBox2 = make<QCheckBox>("CheckBox2", GroupBoxSecao);
    CheckBox3 = make<QCheckBox>("CheckBox3", GroupBoxSecao);
    CheckBox4 = make<QCheckBox>("CheckBox4", GroupBoxSecao);
    CheckBox5 = make<QCheckBox>("CheckBox5", GroupBoxSecao);
    // Next free grid row. The five check boxes take rows 0 to 4, the label and box pairs 5 to 7,
    // RadioButton4 row 8, estremos row 9 and Label10 row 10.
    int r = 0;
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5}) g->addWidget(c, r++, 0, 1, 3);
    LabelAlturaP = rotulo("LabelAlturaP", GroupBoxSecao);
    Labelbwmin = rotulo("Labelbwmin", GroupBoxSecao);
    LabelHmm = rotulo("LabelHmm", GroupBoxSecao);
    AltProp = caixaNumero("AltProp", GroupBoxSecao);
    BwProposto = caixaNumero("BwProposto", GroupBoxSecao);
    Hmm = caixaNumero("Hmm", GroupBoxSecao);
    for (auto [l, e] : {std::pair{LabelAlturaP, AltProp}, std::pair{Labelbwmin, BwProposto}, std::pair{LabelHmm, Hmm}}) {
      g->addWidget(l, r, 0);
      g->addWidget(e, r, 1);
      ++r;
    }
    RadioButton4 = make<QRadioButton>("RadioButton4", GroupBoxSecao, "Usa seções gravadas do piso");
    // Radio buttons under one parent exclude each other by default, and the chosen one cannot be
    // cleared by a click. Switched off, this one acts as an independent on/off choice.
    RadioButton4->setAutoExclusive(false);
    g->addWidget(RadioButton4, r++, 0, 1, 3);
    estremos = make<QCheckBox>("estremos", GroupBoxSecao);
    g->addWidget(estremos, r++, 0, 1, 3);
    Label10 = rotulo("Label10", GroupBoxSecao);
    g->addWidget(Label10, r++, 0, 1, 3);
    // The empty third column takes the spare width, which keeps each number box next to its label.
    g->setColumnStretch(2, 1);
  }
  esquerda->addWidget(GroupBoxSecao);

  GroupBoxProblemas = make<Grupo>("GroupBoxProblemas", this, "Problemas considerados");
  {
    auto* g = new QGridLayout(GroupBoxProblemas);
    Label2 = rotulo("Label2", GroupBoxProblemas);
    g->addWidget(Label2, 0, 1, 1, 2, Qt::AlignRight);
    Usa10porcento = make<QCheckBox>("Usa10porcento", GroupBoxProblemas);
    UsaMomento = make<QCheckBox>("UsaMomento", GroupBoxProblemas);
    UsaCortante = make<QCheckBox>("UsaCortante", GroupBoxProblemas);
    UsaFlecha = make<QCheckBox>("UsaFlecha", GroupBoxProblemas);
    UsaSubArma = make<QCheckBox>("UsaSubArma", GroupBoxProblemas);
    usafissura = make<QCheckBox>("usafissura", GroupBoxProblemas);
    usatorcao = make<QCheckBox>("usatorcao", GroupBoxProblemas);
    tole10por = caixaNumero("tole10por", GroupBoxProblemas, 44);
    tolemome = caixaNumero("tolemome", GroupBoxProblemas, 44);
    tolecort = caixaNumero("tolecort", GroupBoxProblemas, 44);
    toleflecha = caixaNumero("toleflecha", GroupBoxProblemas, 44);
    tolesub = caixaNumero("tolesub", GroupBoxProblemas, 44);
    tolefissura = caixaNumero("tolefissura", GroupBoxProblemas, 44);
    // The two arrays run in parallel and must keep the same order and length. The null marks
    // torsion, which has no tolerance: at i = 6 only its check box is placed, in row 7. Row 0
    // belongs to Label2, hence i + 1.
    QCheckBox* caixas[] = {Usa10porcento, UsaMomento, UsaCortante, UsaFlecha, UsaSubArma, usafissura, usatorcao};
    QLineEdit* tolerancias[] = {tole10por, tolemome, tolecort, toleflecha, tolesub, tolefissura, nullptr};
    for (int i = 0; i < 7; ++i) {
      g->addWidget(caixas[i], i + 1, 0);
      if (tolerancias[i]) {
        g->addWidget(tolerancias[i], i + 1, 1);
        g->addWidget(unidade(GroupBoxProblemas, "%"), i + 1, 2);
      }
    }
    g->setColumnStretch(0, 1);
  }
  esquerda->addWidget(GroupBoxProblemas);
  esquerda->addStretch(1);

  // ---- middle column: the active beam ----------------------------------
  auto* meio = new QVBoxLayout;
  // Only the middle column has a stretch factor, so it takes the width gained when the window
  // grows.
  corpo->addLayout(meio, 1);

  // The active span's geometry, results, spans, loads and diameters come
  // first (montaVigaAtiva, below).

  GroupBox9 = make<Grupo>("GroupBox9", this);
  {
    auto* h = new QHBoxLayout(GroupBox9);
    RadioButton1 = make<QRadioButton>("RadioButton1", GroupBox9);
    RadioButton2 = make<QRadioButton>("RadioButton2", GroupBox9);
    RadioButton3 = make<QRadioButton>("RadioButton3", GroupBox9);
    // These three share GroupBox9 as parent, so Qt lets only one of them be checked at a time.
    for (QRadioButton* b : {RadioButton1, RadioButton2, RadioButton3}) h->addWidget(b);
    h->addStretch(1);
  }
  meio->addWidget(GroupBox9);

  // ---- right column: commands ------------------------------------------
  auto* direita = new QVBoxLayout;
  corpo->addLayout(direita, 0);
  auto* caixaComandos = make<Grupo>("GroupBoxComandos", this, "Viga ativa");
  {
    auto* v = new QVBoxLayout(caixaComandos);
    Button11 = make<QPushButton>("Button11", caixaComandos);
    Aplicar = make<QPushButton>("Aplicar", caixaComandos);
    VerificadaManualmente = make<QCheckBox>("VerificadaManualmente", caixaComandos);
    CheckBox7 = make<QCheckBox>("CheckBox7", caixaComandos, "Contra Flecha");
    statusViga = make<QCheckBox>("statusViga", caixaComandos);
    // Shows the record's status; the detailing sets it, never a click.
    statusViga->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Ignoring the mouse is not enough: with focus, the space bar could still toggle the box.
    // setChecked from the program keeps working.
    statusViga->setFocusPolicy(Qt::NoFocus);
    Button19 = make<QPushButton>("Button19", caixaComandos, "Ver Erro De Detalhamento");
    // "Salva" and "<- Aplicar" side by side, so the column stays short.
    auto* salva = new QHBoxLayout;
    salva->addWidget(Button11);
    salva->addWidget(Aplicar);
    v->addLayout(salva);
    for (QWidget* w : std::initializer_list<QWidget*>{VerificadaManualmente, CheckBox7, statusViga, Button19})
      v->addWidget(w);
  }
  direita->addWidget(caixaComandos);
  // Called at this point so that what it appends to the column falls between the beam commands and
  // the progress bar.
  montaComandosPiso(direita);
  ProgressBar1 = make<QProgressBar>("ProgressBar1", this);
  ProgressBar1->setRange(0, 100);
  // A new progress bar has no valid value yet; setting 0 makes it start at zero percent.
  ProgressBar1->setValue(0);
  direita->addWidget(ProgressBar1);
  direita->addStretch(1);
  Button10 = make<QPushButton>("Button10", this, "Ajuda");
  Button3 = make<QPushButton>("Button3", this, "Ok");
  Button3->setDefault(true);
  // "Ajuda" and "Ok" on one row at the foot of the column.
  auto* fim = new QHBoxLayout;
  for (QPushButton* b : {Button10, Button3}) {
    b->setMinimumHeight(28);
    fim->addWidget(b);
  }
  direita->addLayout(fim);

  // ---- status line ----------------------------------------------------------
  Edit1 = make<QLineEdit>("Edit1", this);
  Edit1->setReadOnly(true);
  Edit1->setFocusPolicy(Qt::NoFocus);
  raiz->addWidget(Edit1);

  // The position is the option number, so slot 0 stays null and the order must not change.
  // CheckBox1 to CheckBox5 are 1 to 5, and the problem boxes follow as 6 to 12; UsaFlecha, for
  // instance, is 9.
  caixasOpcoes_ = {nullptr,       CheckBox1,  CheckBox2,   CheckBox3,  CheckBox4,  CheckBox5, Usa10porcento,
                   UsaMomento,    UsaCortante, UsaFlecha,  UsaSubArma, usafissura, usatorcao};

  // Both columns already hold their items here, so a plain append to the middle one would land
  // below GroupBox9; what belongs above it must be inserted by position.
  montaVigaAtiva(meio, direita);

  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });

  // The whole window on a 1366 x 768 screen.
  resize(1360, 728);
}

// Reads the boxes through caixaOpcao, so montaJanela must have filled the table first. With only
// CheckBox1 and UsaFlecha ticked, calpar[1] and calpar[9] are 1 and the other entries from 2 to 12
// are 0. Entry 0 belongs to no box and is left as constructed.
vz::travex::OpcoesCalculo TZCalculaViga::opcoesDasCaixas() const {
  vz::travex::OpcoesCalculo o;
  for (int i = 1; i <= 12; ++i) o.calpar[std::size_t(i)] = caixaOpcao(i)->isChecked() ? 1 : 0;
  return o;
}

}  // namespace travex
