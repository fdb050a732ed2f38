// The active beam on the beam window: its geometry and section boxes, the
// results of the active span with the deflection against its limits, the
// table of every span and the loads of the active span; the display binds
// the view model (vistaViga), the span steps, the section edits and the save
// of the span's choices call the plain routines of travex/engine.
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "platform/forms.h"
#include "shared/numbers.h"
#include "travex/shell/Cabecalho.h"
#include "travex/shell/Destaque.h"
#include "travex/shell/Grupo.h"
#include "travex/shell/Rotulo.h"
#include "travex/shell/SinkJanela.h"
#include "travex/shell/TZCalculaViga.h"

namespace travex {

namespace tv = vz::travex;
using vz::platform::make;

namespace {

QString u8(const std::string& s) { return QString::fromStdString(s); }

// Makes its label's text selectable with the mouse when the mouse first
// comes over it. A selectable label keeps a text document of its own, which
// Qt builds at every change of its text; a value never pointed at needs none,
// and the text is painted the same either way.
class SelecionavelAoApontar : public QObject {
 public:
  // The label is both the watched object and the parent: the filter is destroyed with it if the
  // pointer never arrives, and eventFilter can cast parent() back to QLabel without storing a
  // pointer.
  explicit SelecionavelAoApontar(QLabel* l) : QObject(l) { l->installEventFilter(this); }

  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() == QEvent::Enter) {
      static_cast<QLabel*>(parent())->setTextInteractionFlags(Qt::TextSelectableByMouse);
      // The filter works once. It is taken off before its deletion is queued, so a second Enter
      // arriving in between does not run this branch again.
      alvo->removeEventFilter(this);
      // Deleting the object directly would destroy it while its own eventFilter is still running;
      // deleteLater waits for the event loop.
      deleteLater();
    }
    // False lets the label go on handling the event, the Enter included.
    return false;
  }
};

// A value the engineer reads: right-aligned in a sunken box, its text
// selectable with the mouse (to copy it).
QLabel* valor(const char* nome, QWidget* pai, int largura = 50) {
  auto* l = make<Rotulo>(nome, pai);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  l->setFrameShape(QFrame::StyledPanel);
  l->setFrameShadow(QFrame::Sunken);
  // A minimum, unlike the fixed width of caixa: a longer value widens the label instead of being
  // cut off.
  l->setMinimumWidth(largura);
  new SelecionavelAoApontar(l);
  return l;
}

// soLeitura blocks typing only. Code can still set the text, and textosSecao reads read-only boxes
// just like editable ones, so their contents still go to the engine with a section edit.
QLineEdit* caixa(const char* nome, QWidget* pai, int largura = 50, bool soLeitura = false) {
  auto* e = make<QLineEdit>(nome, pai);
  e->setFixedWidth(largura);
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  e->setReadOnly(soLeitura);
  return e;
}

QLabel* texto(QWidget* pai, const QString& t) { return new Rotulo(t, pai); }

// Bar count and bar name side by side: "3 ø 12,5".
QWidget* barras(QWidget* pai, QLabel*& qtd, QLabel*& nome, const char* nq, const char* nn) {
  // The two labels go back through the reference parameters, so the caller can keep them as panel
  // fields and fill them later; the returned widget exists to put the pair in one grid cell.
  auto* w = new QWidget(pai);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(3);
  qtd = valor(nq, w, 26);
  nome = valor(nn, w, 36);
  h->addWidget(qtd);
  h->addWidget(texto(w, "ø"));
  h->addWidget(nome);
  return w;
}

// Both branches are needed because the same label serves one span after another: without the
// reset, the red of a span over its limit would stay on the next one.
void marca(QLabel* l, bool problema) {
  if (problema) destacaProblema(l);
  else semDestaque(l);
}

QTableWidget* tabela(const char* nome, QWidget* pai, const QStringList& colunas, double escalaFonte = 1) {
  auto* t = make<QTableWidget>(nome, pai);
  // Its column header keeps its size hint (Cabecalho.h); clickable and
  // highlighting its selected columns, as the view's own.
  auto* cabecalho = new Cabecalho(Qt::Horizontal, t);
  cabecalho->setSectionsClickable(true);
  cabecalho->setHighlightSections(true);
  t->setHorizontalHeader(cabecalho);
  if (escalaFonte != 1) {
    // The scale applies to the table's present point size, so 10 points at 0.92 become 9.2. The
    // header gets the same font before the captions are set, so they are measured in the size they
    // are painted in.
    QFont f = t->font();
    f.setPointSizeF(f.pointSizeF() * escalaFonte);
    t->setFont(f);
    t->horizontalHeader()->setFont(f);
  }
  // Hidden while its columns come and take their captions: the view
  // measures a visible header at each change, the first time with the
  // columns' numbers for captions.
  cabecalho->hide();
  // The columns must exist before the captions: setHorizontalHeaderLabels labels existing columns
  // and adds none.
  t->setColumnCount(int(colunas.size()));
  t->setHorizontalHeaderLabels(colunas);
  cabecalho->show();
  t->verticalHeader()->setDefaultSectionSize(20);
  t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  // This stops text editing only. A cell with the user-checkable flag can still be ticked, which
  // the fourth column of the loads table relies on.
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->setAlternatingRowColors(true);
  return t;
}

// The item comes back without an owner; the table takes ownership when the caller passes it to
// setItem.
QTableWidgetItem* celula(const std::string& s, bool problema = false) {
  auto* it = new QTableWidgetItem(u8(s));
  it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (problema) {
    it->setForeground(QColor(0xb0, 0, 0));
    QFont f = it->font();
    f.setBold(true);
    it->setFont(f);
  }
  return it;
}

}  // namespace

void TZCalculaViga::montaVigaAtiva(QBoxLayout* meio, QBoxLayout* direita) {
  // Runs once while the window is being built. It takes over controls made elsewhere (Label10,
  // Label2, CheckBox7, GroupBox9, GroupBoxProblemas, Button11), so those must exist already; the
  // signals are connected at the end, after the starting states are set.
  PainelVigaAtiva& p = va;
  // Long captions of the left column wrap, so the middle keeps its width.
  Label10->setWordWrap(true);
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignCenter);
  QFont negrito = font();
  negrito.setBold(true);

  // ---- group "Geometria": span steps, supports, section ----------------------
  GroupBox7 = make<Grupo>("GroupBox7", this);
  {
    auto* g = new QGridLayout(GroupBox7);
    g->setContentsMargins(8, 4, 8, 4);
    g->setVerticalSpacing(4);
    auto* l0 = new QHBoxLayout;
    LVao = make<Rotulo>("LVao", GroupBox7);
    p.ExplorerButton5 = make<QPushButton>("ExplorerButton5", GroupBox7, "-");
    p.ExplorerButton6 = make<QPushButton>("ExplorerButton6", GroupBox7, "+");
    for (QPushButton* b : {p.ExplorerButton5, p.ExplorerButton6}) b->setFixedWidth(30);
    p.VaoTexto = make<Rotulo>("VaoTexto", GroupBox7);
    p.VaoTexto->setFont(negrito);
    p.VaoTexto->setAlignment(Qt::AlignCenter);
    p.VaoTexto->setMinimumWidth(64);
    p.AP1 = make<Rotulo>("AP1", GroupBox7);
    p.AP2 = make<Rotulo>("AP2", GroupBox7);
    for (QLabel* l : {p.AP1, p.AP2}) {
      l->setFont(negrito);
      l->setMinimumWidth(70);
      l->setAlignment(Qt::AlignCenter);
    }
    LVao1 = make<Rotulo>("LVao1", GroupBox7);
    p.Vao = valor("Vao", GroupBox7, 56);
    l0->addWidget(LVao);
    l0->addWidget(p.ExplorerButton5);
    l0->addWidget(p.VaoTexto);
    l0->addWidget(p.ExplorerButton6);
    l0->addSpacing(14);
    l0->addWidget(p.AP1);
    l0->addWidget(texto(GroupBox7, "—"));
    l0->addWidget(LVao1);
    l0->addWidget(p.Vao);
    l0->addWidget(texto(GroupBox7, "m  —"));
    l0->addWidget(p.AP2);
    l0->addSpacing(14);
    p.Problemas = make<Rotulo>("Problemas", GroupBox7);
    // Wrapping together with the stretch of 1 lets a long list of problems use the rest of the row
    // and then grow downwards, rather than widen the middle column.
    p.Problemas->setWordWrap(true);
    l0->addWidget(p.Problemas, 1);
    g->addLayout(l0, 0, 0);

    auto* l1 = new QHBoxLayout;
    p.bwvg = caixa("bwvg", GroupBox7);
    p.hvg = caixa("hvg", GroupBox7);
    p.bwlvg = caixa("bwlvg", GroupBox7);
    p.hlvg = caixa("hlvg", GroupBox7);
    p.desvioeixo = caixa("desvioeixo", GroupBox7);
    l1->addWidget(texto(GroupBox7, "Seção (cm):  bw"));
    l1->addWidget(p.bwvg);
    l1->addWidget(texto(GroupBox7, "h"));
    l1->addWidget(p.hvg);
    l1->addWidget(texto(GroupBox7, "bw'"));
    l1->addWidget(p.bwlvg);
    l1->addWidget(texto(GroupBox7, "h'"));
    l1->addWidget(p.hlvg);
    l1->addSpacing(14);
    l1->addWidget(texto(GroupBox7, "Desvio do eixo (cm)"));
    l1->addWidget(p.desvioeixo);
    l1->addStretch(1);
    g->addLayout(l1, 1, 0);

    auto* l2 = new QHBoxLayout;
    // The support widths and positions are shown here but not typed. They are filled by
    // MostreVigaClick and go back unchanged through textosSecao.
    p.BPE = caixa("BPE", GroupBox7, 44, true);
    p.PosPilarE = caixa("PosPilarE", GroupBox7, 54, true);
    p.BPD = caixa("BPD", GroupBox7, 44, true);
    p.PosPilarD = caixa("PosPilarD", GroupBox7, 54, true);
    l2->addWidget(texto(GroupBox7, "Apoio esq. (cm): largura"));
    l2->addWidget(p.BPE);
    l2->addWidget(texto(GroupBox7, "posição"));
    l2->addWidget(p.PosPilarE);
    l2->addSpacing(14);
    l2->addWidget(texto(GroupBox7, "Apoio dir.: largura"));
    l2->addWidget(p.BPD);
    l2->addWidget(texto(GroupBox7, "posição"));
    l2->addWidget(p.PosPilarD);
    l2->addStretch(1);
    g->addLayout(l2, 2, 0);

    auto* l3 = new QHBoxLayout;
    l3->addWidget(texto(GroupBox7, "Escala horizontal 1 /"));
    EscH = caixa("EscH", GroupBox7, 44);
    l3->addWidget(EscH);
    l3->addWidget(texto(GroupBox7, "vertical 1 /"));
    EscV = caixa("EscV", GroupBox7, 44);
    l3->addWidget(EscV);
    l3->addSpacing(14);
    l3->addWidget(texto(GroupBox7, "Alinhamento"));
    // Changed by the two arrow buttons rather than by typing, so those put in nothing but "1" or
    // "0". A click changes just this text; the engine gets it with the next section edit or save.
    p.alinhavg = caixa("alinhavg", GroupBox7, 28, true);
    l3->addWidget(p.alinhavg);
    p.SpeedButton1 = make<QToolButton>("SpeedButton1", GroupBox7);
    p.SpeedButton2 = make<QToolButton>("SpeedButton2", GroupBox7);
    p.SpeedButton1->setArrowType(Qt::UpArrow);
    p.SpeedButton2->setArrowType(Qt::DownArrow);
    p.SpeedButton1->setToolTip("Face superior (1)");
    p.SpeedButton2->setToolTip("Face inferior (0)");
    l3->addWidget(p.SpeedButton1);
    l3->addWidget(p.SpeedButton2);
    Label6 = make<Rotulo>("Label6", GroupBox7);
    l3->addWidget(Label6);
    l3->addStretch(1);
    g->addLayout(l3, 3, 0);

    // The three section edits in a row under the boxes they apply, so the
    // group is no wider than its longest row of boxes.
    auto* edicoes = new QHBoxLayout;
    edicoes->setSpacing(6);
    p.AlteraAvaos = make<QPushButton>("AlteraAvaos", GroupBox7, "Altera Vão Ativo");
    p.AlteraTvaos = make<QPushButton>("AlteraTvaos", GroupBox7, "Altera Todos Vãos");
    p.Alterabwh = make<QPushButton>("Alterabwh", GroupBox7, "Altera Bw, h de todas");
    for (QPushButton* b : {p.AlteraAvaos, p.AlteraTvaos, p.Alterabwh}) edicoes->addWidget(b);
    edicoes->addStretch(1);
    g->addLayout(edicoes, 4, 0);
    g->setColumnStretch(0, 1);
  }
  // Positions 0, 1 and 2 of the middle column go to geometry, results and tabs in that order;
  // whatever the layout held before moves below them.
  meio->insertWidget(0, GroupBox7);

  // ---- results of the active span, deflection -------------------------------
  auto* linhaResultados = new QHBoxLayout;
  auto* GroupBoxResultados = make<Grupo>("GroupBoxResultados", this, "Esforços e armaduras do vão ativo");
  {
    auto* g = new QGridLayout(GroupBoxResultados);
    g->setContentsMargins(8, 4, 8, 4);
    g->setVerticalSpacing(3);
    g->setHorizontalSpacing(6);
    // Headings wrap, so each column is as wide as its values.
    auto cab = [&](QLabel* l, int c) {
      l->setAlignment(Qt::AlignCenter);
      l->setWordWrap(true);
      l->setFont(negrito);
      g->addWidget(l, 0, c);
    };
    cab(texto(GroupBoxResultados, "Apoio esquerdo"), 1);
    LVao3 = make<Rotulo>("LVao3", GroupBoxResultados);
    cab(LVao3, 2);
    cab(texto(GroupBoxResultados, "Apoio direito"), 3);
    // The linha helper captures r by reference and advances it, so the order of the calls is the
    // order of the rows. Row 0 holds the headings: "Momento" lands on row 1, "As tração" on row 2
    // and "Cortante" on row 6.
    int r = 1;
    auto linha = [&](const QString& legenda, QWidget* a, QWidget* b, QWidget* c, const QString& un) {
      g->addWidget(texto(GroupBoxResultados, legenda), r, 0);
      // A null widget leaves its cell empty, as for "Cortante", which has values at the two
      // supports but none in the span.
      if (a) g->addWidget(a, r, 1);
      if (b) g->addWidget(b, r, 2);
      if (c) g->addWidget(c, r, 3);
      if (!un.isEmpty()) g->addWidget(texto(GroupBoxResultados, un), r, 4);
      ++r;
    };
    QWidget* w = GroupBoxResultados;
    p.MAe = valor("MAe", w);
    p.Mv = valor("Mv", w);
    p.MAd = valor("MAd", w);
    linha("Momento", p.MAe, p.Mv, p.MAd, "tf·cm");
    // In these names 1 is the left support, 2 the right support and 3 the span, so the columns
    // from left to right run 1, 3, 2. The bar fields further down follow the same numbering.
    p.As1T = valor("As1T", w);
    p.AS3T = valor("AS3T", w);
    p.As2T = valor("As2T", w);
    linha("As tração", p.As1T, p.AS3T, p.As2T, "cm²");
    p.As1C = valor("As1C", w);
    p.AS3C = valor("AS3C", w);
    p.As2C = valor("As2C", w);
    linha("As' compressão", p.As1C, p.AS3C, p.As2C, "cm²");
    QWidget* b1 = barras(w, p.QFIA1, p.FA1, "QFIA1", "FA1");
    QWidget* b3 = barras(w, p.QFIA3, p.FA3, "QFIA3", "FA3");
    QWidget* b2 = barras(w, p.QFIA2, p.FA2, "QFIA2", "FA2");
    linha("Barras", b1, b3, b2, "mm");
    p.fissuesq = make<Rotulo>("fissuesq", w);
    p.fissuvao = make<Rotulo>("fissuvao", w);
    p.fissudir = make<Rotulo>("fissudir", w);
    for (QLabel* l : {p.fissuesq, p.fissuvao, p.fissudir}) {
      l->setAlignment(Qt::AlignCenter);
      // The crack labels get the problem colour once, here. MostreVigaClick changes their text and
      // leaves the colour alone.
      destacaProblema(l);
    }
    linha("Fissuras", p.fissuesq, p.fissuvao, p.fissudir, "");
    p.CE = valor("CE", w);
    p.CD = valor("CD", w);
    linha("Cortante", p.CE, nullptr, p.CD, "tf");
    // These two start as children of the group box; adding them to the layout of the small
    // container below moves them under that container.
    p.Cortmin = valor("Cortmin", w, 44);
    p.Cortmax = valor("Cortmax", w, 44);
    {
      auto* c = new QWidget(w);
      auto* h = new QHBoxLayout(c);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(3);
      h->addWidget(p.Cortmin);
      h->addWidget(texto(c, "/"));
      h->addWidget(p.Cortmax);
      linha("V mín. / V máx.", nullptr, c, nullptr, "tf");
    }
    p.ASWE = valor("ASWE", w);
    p.ASWD = valor("ASWD", w);
    linha("Asw", p.ASWE, nullptr, p.ASWD, "cm²/m");
    {
      auto* c = new QWidget(w);
      auto* h = new QHBoxLayout(c);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(3);
      p.ESPACA1 = valor("ESPACA1", c, 26);
      p.FIED = valor("FIED", c, 36);
      h->addWidget(p.ESPACA1);
      h->addWidget(texto(c, "por m, ø"));
      h->addWidget(p.FIED);
      linha("Estribos", nullptr, c, nullptr, "mm");
    }
    // Column 5 holds nothing and absorbs the spare width, which keeps captions, values and units
    // close together.
    g->setColumnStretch(5, 1);
  }
  // The stretch factors share the row 3 to 2 between results and deflection, so about 600 and 400
  // pixels of a 1000 pixel row while the minimum widths allow it.
  linhaResultados->addWidget(GroupBoxResultados, 3);

  auto* GroupBoxFlecha = make<Grupo>("GroupBoxFlecha", this, "Flecha (cm)");
  {
    auto* g = new QGridLayout(GroupBoxFlecha);
    g->setContentsMargins(8, 4, 8, 4);
    g->setVerticalSpacing(4);
    QWidget* w = GroupBoxFlecha;
    p.FLECHAVIGA = valor("FLECHAVIGA", w, 48);
    p.Flemax = valor("Flemax", w, 48);
    p.flechaacidental = valor("flechaacidental", w, 48);
    p.flechavibra = valor("flechavibra", w, 48);
    g->addWidget(texto(w, "Total"), 0, 0);
    g->addWidget(p.FLECHAVIGA, 0, 1);
    g->addWidget(texto(w, "< Visual"), 0, 2);
    g->addWidget(p.Flemax, 0, 3);
    g->addWidget(texto(w, "Acidental"), 1, 0);
    g->addWidget(p.flechaacidental, 1, 1);
    g->addWidget(texto(w, "< Vibração"), 1, 2);
    g->addWidget(p.flechavibra, 1, 3);
    // The camber box on a row of its own and its value under it, so the
    // first column is no wider than its captions.
    CheckBox7->setParent(w);
    g->addWidget(CheckBox7, 2, 0, 1, 4);
    // Starts read-only because a camber is typed only while CheckBox7 is ticked; CheckBox7Click
    // and MostreVigaClick keep the two in step.
    p.valorcf = caixa("valorcf", w, 48, true);
    g->addWidget(p.valorcf, 3, 1);
    p.ValorContraf = make<Rotulo>("ValorContraf", w);
    destaca(p.ValorContraf, kCorProblema, false);
    g->addWidget(p.ValorContraf, 3, 2, 1, 2);
    p.ConsideraTorcao = make<QCheckBox>("ConsideraTorcao", w, "Considera esta torção");
    p.Liberatorcao = make<QCheckBox>("Liberatorcao", w, "Dimensiona a Torsão");
    // Both boxes are ticked before the toggled signal is connected further down, so no handler
    // runs for the starting state. MostreVigaClick passes the state of ConsideraTorcao to the
    // engine from the first display on.
    p.ConsideraTorcao->setChecked(true);
    p.Liberatorcao->setChecked(true);
    g->addWidget(p.ConsideraTorcao, 4, 0, 1, 4);
    g->addWidget(p.Liberatorcao, 5, 0, 1, 4);
    g->setRowStretch(6, 1);
  }
  linhaResultados->addWidget(GroupBoxFlecha, 2);
  meio->insertLayout(1, linhaResultados);

  // ---- every span of the beam, loads of the active span ---------------------
  p.abas = make<QTabWidget>("abasViga", this);
  p.TabelaVaos = tabela("TabelaVaos", p.abas,
                        {"Vão", "L\n(m)", "bw x h\n(cm)", "M esq.\n(tf·cm)", "M vão\n(tf·cm)", "M dir.\n(tf·cm)",
                         "As esq.\n(cm²)", "As vão\n(cm²)", "As dir.\n(cm²)", "Sup.\nesq.", "Inf.", "Sup.\ndir.",
                         "V esq./dir.\n(tf)", "Estribos", "Flecha\n(cm)"},
                        // Up to eleven spans and a dozen quantities on the middle column's width.
                        0.92);
  p.TabelaVaos->verticalHeader()->hide();
  p.abas->addTab(p.TabelaVaos, "Vãos da viga");
  // The loads and the chosen diameters are hidden at the start: each tab's
  // controls are built the first time it is shown or anything reaches them.
  auto* paginaCargas = new QWidget(p.abas);
  p.abas->addTab(paginaCargas, "Cargas do vão ativo");
  // Only the recipe is registered here; the empty page is already in place, so the tab and its
  // caption can be seen before the table exists.
  ordemTab_.define(abaCargas, [this, paginaCargas] { montaAbaCargas(paginaCargas); });
  // The chosen diameters (their names are also in the results above).
  GroupBoxBitolas = make<Grupo>("GroupBoxBitolas", p.abas, "Bitolas (mm)");
  p.abas->addTab(GroupBoxBitolas, "Bitolas escolhidas");
  ordemTab_.define(abaBitolas, [this] { montaAbaBitolas(); });
  // Connected after the three addTab calls, so the current-page change caused by adding the first
  // tab does not come through here. Pages are compared by pointer rather than by index, so
  // reordering the tabs needs no change; with no current page widget(i) is null and neither branch
  // matches.
  connect(p.abas, &QTabWidget::currentChanged, this, [this, paginaCargas](int i) {
    QWidget* pagina = va.abas->widget(i);
    if (pagina == paginaCargas) abaCargas.garante();
    else if (pagina == GroupBoxBitolas) abaBitolas.garante();
  });
  // The stretch of 1 hands the spare height of the column to the tabs, where the tables can use
  // it.
  meio->insertWidget(2, p.abas, 1);

  // Crack class under the commands.
  meio->removeWidget(GroupBox9);
  // removeWidget has only taken the group out of the layout, not deleted it. Its contents are
  // turned to run downwards to suit the narrow command column; a layout of another kind is left as
  // it is.
  if (auto* h = qobject_cast<QBoxLayout*>(GroupBox9->layout())) h->setDirection(QBoxLayout::TopToBottom);
  direita->insertWidget(1, GroupBox9);

  // ---- floor runs in the command column, floor check with the problems -------
  if (auto* comandos = findChild<QGroupBox*>("GroupBoxComandos")) {
    // The group was looked up by object name, so renaming it would leave both run buttons
    // uncreated. They go to the top of its layout, ahead of the commands already there.
    auto* v = qobject_cast<QVBoxLayout*>(comandos->layout());
    p.CalculaViga = make<QPushButton>("CalculaViga", comandos, "Calcula Todas");
    p.RecalculaViga = make<QPushButton>("RecalculaViga", comandos, "Recalcula Todas");
    if (v) {
      v->insertWidget(0, p.CalculaViga);
      v->insertWidget(1, p.RecalculaViga);
    }
  }
  // The button goes on the row after the last one in use, across three columns, so it stays at the
  // bottom however many rows the group already has.
  p.VerificaPiso = make<QPushButton>("VerificaPiso", GroupBoxProblemas, "Verifica O Piso");
  if (auto* g = qobject_cast<QGridLayout*>(GroupBoxProblemas->layout()))
    g->addWidget(p.VerificaPiso, g->rowCount(), 0, 1, 3);

  // ---- bindings --------------------------------------------------------------
  connect(p.ExplorerButton5, &QPushButton::clicked, this, [this] { ExplorerButton5Click(); });
  connect(p.ExplorerButton6, &QPushButton::clicked, this, [this] { ExplorerButton6Click(); });
  connect(p.AlteraAvaos, &QPushButton::clicked, this, [this] { AlteraAvaosClick(); });
  connect(p.AlteraTvaos, &QPushButton::clicked, this, [this] { AlteraTvaosClick(); });
  connect(p.Alterabwh, &QPushButton::clicked, this, [this] { AlterabwhClick(); });
  // Button11 and the Button14 of the loads tab, connected when that tab is built, run the same
  // save.
  connect(Button11, &QPushButton::clicked, this, [this] { Button11Click(); });
  // The signal must be clicked, not toggled: MostreVigaClick ticks this box from code, and toggled
  // would then call CheckBox7Click, which calls MostreVigaClick again.
  connect(CheckBox7, &QCheckBox::clicked, this, [this] { CheckBox7Click(); });
  // Here too clicked answers the user alone. Setting the box while a beam is displayed must not
  // store the mark as though someone had just chosen it.
  connect(VerificadaManualmente, &QCheckBox::clicked, this, [this] { VerificadaManualmenteClick(); });
  // The link runs one way and on toggled, so it also follows changes made from code:
  // ConsideraTorcao copies each change of Liberatorcao, but can still be changed by itself
  // afterwards.
  connect(p.Liberatorcao, &QCheckBox::toggled, this, [this](bool t) { va.ConsideraTorcao->setChecked(t); });
  connect(p.SpeedButton1, &QToolButton::clicked, this, [this] { va.alinhavg->setText("1"); });
  connect(p.SpeedButton2, &QToolButton::clicked, this, [this] { va.alinhavg->setText("0"); });
  // A span picked in the table of spans becomes the active span.
  connect(p.TabelaVaos, &QTableWidget::cellClicked, this, [this](int linha, int) {
    // The row is checked against the stored view, since that is what filled the table: with three
    // spans the rows 0 to 2 pass. MostreVigaClick selects its row from code, which emits no
    // cellClicked, so there is no loop.
    if (recusaSeOcupado() || linha < 0 || linha >= int(vista.vaos.size()) || st.VigaAtiva == 0) return;
    // The span number comes from the view's own record rather than from the row index, so the
    // table and the numbering need not start at the same value.
    st.VaoAtivo = vista.vaos[std::size_t(linha)].vao;
    MostreVigaClick();
  });
  ligaPiso();
}

// The tab of the active span's loads, its values those of the beam last shown.
void TZCalculaViga::montaAbaCargas(QWidget* pagina) {
  PainelVigaAtiva& p = va;
  auto* v = new QVBoxLayout(pagina);
  v->setContentsMargins(2, 2, 2, 2);
  QTableWidget* t = tabela("TabelaCargas", pagina,
                           {"q\n(kgf/m)", "P\n(kgf)", "Pilar\nnasce", "Não detalha\nesperas", "Torção no nó\n(tf·cm)",
                            "Mt\n(tf·cm)", "Dist. meio\n(m)", "Dist. nó\n(m)", "Trecho\n(m)"});
  p.TabelaCargas = t;
  // The row count is fixed at the load capacity of a span, whatever number is in use; mostraCargas
  // and Button11Click both go through that many rows.
  t->setRowCount(vz::kCargasVao);
  t->setSelectionMode(QAbstractItemView::NoSelection);
  // The nine columns share the width equally, so this table needs no resizing to its contents
  // after each fill.
  for (int c = 0; c < t->columnCount(); ++c) t->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
  v->addWidget(t, 1);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  auto* salva = make<QPushButton>("Button14", pagina, "Salva Alterações");
  p.Button14 = salva;
  h->addWidget(salva);
  v->addLayout(h);
  connect(salva, &QPushButton::clicked, this, [this] { Button11Click(); });
  // MostreVigaClick skips a tab that is not built yet, so a tab opened after a beam was shown must
  // fill itself here. Before the first beam there is no view to read and the table stays empty.
  if (vistaMostrada_) mostraCargas();
}

// The tab of the chosen diameters: the diameters of the materials and the
// choices of the beam last shown.
void TZCalculaViga::montaAbaBitolas() {
  auto* g = new QGridLayout(GroupBoxBitolas);
  g->setHorizontalSpacing(4);
  // These three arrays are read in parallel by row and must keep the same order. Row 2, for
  // example, has the caption "Vão", buttons named mv1 to mv10 and the array mv.
  const char* linhas[] = {"Apoio esquerdo", "Apoio direito", "Vão", "Estribos"};
  const char* prefixos[] = {"me", "md", "mv", "e"};
  BotoesSobDemanda* grupos[] = {&me, &md, &mv, &e};
  for (int l = 0; l < 4; ++l) {
    g->addWidget(new QLabel(linhas[l], GroupBoxBitolas), l, 0);
    // Radio buttons with the same parent exclude one another by default. One group per row allows
    // a separate choice for each support, the span and the stirrups.
    auto* grupo = new QButtonGroup(GroupBoxBitolas);
    for (int k = 0; k < 10; ++k) {
      // Names count from 1 while ids and array places count from 0: the button me1 has id 0, and
      // that zero-based index is what the view's choices are compared with.
      const std::string nome = std::string(prefixos[l]) + std::to_string(k + 1);
      auto* b = make<QRadioButton>(nome.c_str(), GroupBoxBitolas);
      b->setMinimumWidth(48);
      // A diameter that is not allowed leaves its place empty, so each
      // column stays one diameter index.
      QSizePolicy sp = b->sizePolicy();
      sp.setRetainSizeWhenHidden(true);
      b->setSizePolicy(sp);
      grupo->addButton(b, k);
      grupos[l]->preenche()[std::size_t(k)] = b;
      g->addWidget(b, l, 1 + k);
    }
  }
  // Column 0 has the captions and 1 to 10 the buttons; the empty column 11 takes the slack so the
  // buttons stay together.
  g->setColumnStretch(11, 1);
  mostraBitolasPermitidas();
  if (vistaMostrada_) mostraBitolasEscolhidas();
}

// ---------------------------------------------------------------------------
void TZCalculaViga::MostraerroClick() {
  // Opens the active beam: the engine completes its data, the display goes to the first span, and
  // the window is then refreshed from the result. With no active beam it does nothing.
  if (st.VigaAtiva == 0) return;
  SinkTela sink(*this);
  tv::completaViga(st, sink);
  // Set before the display, because the view is made for the span held in st; the span active
  // until now does not carry over.
  st.VaoAtivo = 1;
  MostreVigaClick();
  mostraBotaoVento();
}

void TZCalculaViga::MostreVigaClick() {
  // The common refresh of the window. It reads the state into vista and copies that into the
  // controls, so whatever changes st has to call it for the change to be seen. It does not refuse
  // when a run is under way; the handlers that lead here make that check where they need it.
  if (st.VigaAtiva == 0) return;
  // The state is prepared with the torsion choice on screen before the view is taken from it; in
  // the other order the display would lag one refresh behind the box.
  tv::preparaVista(st, va.ConsideraTorcao->isChecked());
  vista = tv::vistaViga(st, problemasDaTela());
  // From here on, a tab built later knows that vista holds a beam it can show.
  vistaMostrada_ = true;
  const tv::VistaViga& w = vista;
  PainelVigaAtiva& p = va;

  NumeroViga->setText(u8(w.NumeroViga));
  NomeA->setText(u8(w.NomeA));
  p.alinhavg->setText(u8(w.alinhavg));
  EscH->setText(u8(w.EscH));
  EscV->setText(u8(w.EscV));
  AltProp->setText(u8(w.AltProp));
  p.BPE->setText(u8(w.BPE));
  p.PosPilarE->setText(u8(w.PosPilarE));
  p.BPD->setText(u8(w.BPD));
  p.PosPilarD->setText(u8(w.PosPilarD));
  p.Vao->setText(u8(w.Vao));
  p.bwvg->setText(u8(w.bwvg));
  p.hvg->setText(u8(w.hvg));
  p.hlvg->setText(u8(w.hlvg));
  p.bwlvg->setText(u8(w.bwlvg));
  p.desvioeixo->setText(u8(w.desvioeixo));
  p.VaoTexto->setText(u8(w.VaoTexto));
  // The support captions are optional in the view. When one is absent, its label keeps the text it
  // had.
  if (w.AP1) p.AP1->setText(u8(*w.AP1));
  if (w.AP2) p.AP2->setText(u8(*w.AP2));

  p.MAe->setText(u8(w.MAe));
  p.As1T->setText(u8(w.As1T));
  p.As1C->setText(u8(w.As1C));
  p.QFIA1->setText(u8(w.QFIA1));
  p.FA1->setText(u8(w.FA1));
  p.fissuesq->setText(u8(w.fissuesq));
  p.MAd->setText(u8(w.MAd));
  p.As2T->setText(u8(w.As2T));
  p.As2C->setText(u8(w.As2C));
  p.QFIA2->setText(u8(w.QFIA2));
  p.FA2->setText(u8(w.FA2));
  p.fissudir->setText(u8(w.fissudir));
  p.Mv->setText(u8(w.Mv));
  p.AS3T->setText(u8(w.AS3T));
  p.AS3C->setText(u8(w.AS3C));
  p.QFIA3->setText(u8(w.QFIA3));
  p.FA3->setText(u8(w.FA3));
  p.fissuvao->setText(u8(w.fissuvao));
  p.CE->setText(u8(w.CE));
  p.CD->setText(u8(w.CD));
  p.Cortmin->setText(u8(w.Cortmin));
  p.Cortmax->setText(u8(w.Cortmax));
  p.ASWE->setText(u8(w.ASWE));
  p.ASWD->setText(u8(w.ASWD));
  p.ESPACA1->setText(u8(w.ESPACA1));
  p.FIED->setText(u8(w.FIED));

  p.FLECHAVIGA->setText(u8(w.FLECHAVIGA));
  p.Flemax->setText(u8(w.Flemax));
  p.flechaacidental->setText(u8(w.flechaacidental));
  p.flechavibra->setText(u8(w.flechavibra));
  p.valorcf->setText(u8(w.valorcf));
  p.ValorContraf->setText(u8(w.ValorContraf));
  // The comparison with the limits has been made in the view; here its two flags only choose the
  // colour, total against visual and live load against vibration.
  marca(p.FLECHAVIGA, w.flechaExcede);
  marca(p.flechaacidental, w.vibracaoExcede);
  // A camber in the view ticks the box, while its absence leaves the box as it was. The read-only
  // state on the next line is taken from the box after this, so a beam that brings a camber also
  // opens its value for typing.
  if (w.contraFlecha) CheckBox7->setChecked(true);
  p.valorcf->setReadOnly(!CheckBox7->isChecked());

  statusViga->setChecked(w.statusViga);
  VerificadaManualmente->setChecked(w.VerificadaManualmente);

  // Problems: the status line as the program has it, and a red summary.
  Edit1->setText(u8(w.Edit1));
  // The status line turns red by whether the list of problems is empty, not by its own text.
  if (w.problemas.empty()) semDestaque(Edit1);
  else destacaProblema(Edit1);
  std::string lista;
  // The separator goes in front of each entry but the first: two problems A and B become "A  ·
  // B", and a single one stands alone.
  for (const std::string& s : w.problemas) lista += (lista.empty() ? "" : "  ·  ") + s;
  // A warning takes the place of the summary even when there are problems; those still colour the
  // status line above.
  if (!w.aviso.empty()) {
    p.Problemas->setText(u8(w.aviso));
    destaca(p.Problemas, kCorAviso, true);
  } else {
    p.Problemas->setText(w.problemas.empty() ? QString("Sem problemas.") : u8("Problemas: " + lista));
    if (w.problemas.empty()) destaca(p.Problemas, kCorSemProblemas, false);
    else destacaProblema(p.Problemas);
  }

  // The chosen diameters and the loads, on their tabs once they are built.
  if (abaBitolas.feito()) mostraBitolasEscolhidas();
  // Testing feito() keeps a hidden tab unbuilt: filling it here regardless would reach its
  // controls on the first beam and lose the gain of building on demand.
  if (abaCargas.feito()) mostraCargas();

  // Every span of the beam, the active one selected.
  QTableWidget* tv_ = p.TabelaVaos;
  // Shrinking the count drops the rows left over from a longer beam; in the rows that stay,
  // setItem deletes the old item and puts in the new one.
  tv_->setRowCount(int(w.vaos.size()));
  for (int i = 0; i < int(w.vaos.size()); ++i) {
    const tv::ColunaVao& c = w.vaos[std::size_t(i)];
    // Kept in a named variable because the array below stores pointers to strings; a pointer to a
    // temporary would dangle by the time the cells are made.
    const std::string cortantes = c.CE + " / " + c.CD;
    // The fifteen entries follow the order of the captions given to tabela, and the loop below
    // counts on that number. The flag paints a cell as a problem: a crack marks the span's bars,
    // an excess marks the deflection.
    const std::pair<const std::string*, bool> cel[] = {
        {&c.titulo, false},  {&c.comprimento, false}, {&c.secao, false},   {&c.MAe, false}, {&c.Mv, false},
        {&c.MAd, false},     {&c.AsE, false},         {&c.AsV, false},     {&c.AsD, false}, {&c.barrasE, false},
        {&c.barrasV, c.fissura}, {&c.barrasD, false}, {&cortantes, false}, {&c.estribos, false},
        {&c.flecha, c.flechaExcede}};
    for (int k = 0; k < 15; ++k) tv_->setItem(i, k, celula(*cel[k].first, cel[k].second));
    tv_->item(i, 0)->setTextAlignment(Qt::AlignCenter);
    // The active span is found by its number, not by its row, and this selection replaces the
    // previous one since the table allows a single row.
    if (c.vao == w.VaoAtivo) tv_->selectRow(i);
  }
  // Done after the last cell is in, since the widths are measured from the contents.
  tv_->resizeColumnsToContents();

  // The four buttons are made visible at the end of each display. The casts give the list one
  // element type, which the loop needs to deduce it.
  for (QWidget* b : {static_cast<QWidget*>(ExplorerButton2), static_cast<QWidget*>(ExplorerButton3),
                     static_cast<QWidget*>(ExplorerButton1), static_cast<QWidget*>(ExplorerButton4)})
    b->setVisible(true);
}

// Chosen diameters of the beam last shown: the button of each index, none for
// an index out of range.
void TZCalculaViga::mostraBitolasEscolhidas() {
  const tv::VistaViga& w = vista;
  const std::pair<BotoesSobDemanda*, int32_t> grupos[] = {
      {&me, w.bitolaMAe}, {&md, w.bitolaMAd}, {&mv, w.bitolaMv}, {&e, w.bitolaE}};
  for (auto [grupo, k] : grupos) {
    QButtonGroup* bg = (*grupo)[0]->group();
    // An exclusive group will not let its checked button be unchecked by itself. Lifting the rule
    // lets an index outside 0 to 9, such as -1, clear the whole row; otherwise the choice of the
    // previous beam would remain.
    if (bg) bg->setExclusive(false);
    for (int i = 0; i < 10; ++i) (*grupo)[std::size_t(i)]->setChecked(i == k);
    // The rule comes back before the user can click, so each row again holds one choice at most.
    if (bg) bg->setExclusive(true);
  }
}

// Loads of the active span of the beam last shown.
void TZCalculaViga::mostraCargas() {
  const tv::VistaViga& w = vista;
  QTableWidget* tc = va.TabelaCargas;
  for (int r = 0; r < vz::kCargasVao; ++r) {
    const tv::LinhaCargaVista& l = w.cargas[std::size_t(r)];
    const bool usada = r < w.linhasDeCarga;
    // The positions match the captions of the loads table. The two null entries mark the columns
    // that are not plain text: column 2 shows "sim" or nothing, column 3 is a tick box.
    const std::string* textos[] = {&l.qq, &l.pp, nullptr, nullptr, &l.ttm, &l.MTT, &l.ht, &l.htc, &l.ss};
    for (int c = 0; c < 9; ++c) {
      QTableWidgetItem* it = nullptr;
      if (textos[c]) {
        it = celula(*textos[c]);
      } else if (c == 2) {
        it = new QTableWidgetItem(l.indpi ? "sim" : "");
        it->setTextAlignment(Qt::AlignCenter);
      } else {
        it = new QTableWidgetItem;
        // Leaving out the editable and selectable flags makes the cell a tick box and nothing
        // more. Button11Click reads the state back from this same column 3, so moving the column
        // means changing both places.
        it->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        it->setCheckState(l.bb ? Qt::Checked : Qt::Unchecked);
      }
      // Rows past the loads in use are still written, but in grey. With two loads, rows 0 and 1
      // keep the normal colour and the others fade.
      if (!usada) it->setForeground(QColor(0x90, 0x90, 0x90));
      tc->setItem(r, c, it);
    }
  }
  // The row captions count from 1, while the loads and the table rows count from 0.
  tc->setVerticalHeaderLabels([] {
    QStringList l;
    for (int r = 1; r <= vz::kCargasVao; ++r) l << QString::number(r);
    return l;
  }());
}

// ---------------------------------------------------------------------------
void TZCalculaViga::ExplorerButton5Click() {
  if (recusaSeOcupado()) return;
  // Events still waiting are handled before the step, so the active span is read after their
  // effects.
  QCoreApplication::processEvents();
  // The engine moves the active span and reports whether it did; when there was no step, the
  // display is left untouched.
  if (tv::vaoAnterior(st)) MostreVigaClick();
}

void TZCalculaViga::ExplorerButton6Click() {
  if (recusaSeOcupado()) return;
  QCoreApplication::processEvents();
  if (tv::vaoProximo(st)) MostreVigaClick();
}

// Collects the boxes as typed, with no conversion or check here. The scales, supports and
// alignment travel along with the section, so an edit sends the whole set and not just the box
// that was changed.
tv::TextosSecao TZCalculaViga::textosSecao() const {
  tv::TextosSecao t;
  auto s = [](const QLineEdit* e) { return e->text().toStdString(); };
  t.BPE = s(va.BPE);
  t.PosPilarE = s(va.PosPilarE);
  t.BPD = s(va.BPD);
  t.PosPilarD = s(va.PosPilarD);
  t.EscH = s(EscH);
  t.EscV = s(EscV);
  t.alinhavg = s(va.alinhavg);
  t.desvioeixo = s(va.desvioeixo);
  t.bwvg = s(va.bwvg);
  t.hvg = s(va.hvg);
  t.hlvg = s(va.hlvg);
  t.bwlvg = s(va.bwlvg);
  return t;
}

void TZCalculaViga::AlteraAvaosClick() {
  if (recusaSeOcupado()) return;
  SinkTela sink(*this);
  // On success only the status line changes; the boxes already show the values just sent. When the
  // engine returns false, this line is not written.
  if (tv::alteraVaoAtivo(st, textosSecao(), sink)) Edit1->setText("Seção do vão ativo gravada.");
  // Called whether or not the edit succeeded, as in the other handlers that pass a sink to the
  // engine.
  recarregaSePedido();
}

void TZCalculaViga::AlteraTvaosClick() {
  if (recusaSeOcupado()) return;
  SinkTela sink(*this);
  if (tv::alteraTodosVaos(st, textosSecao(), sink)) Edit1->setText("Seção de todos os vãos da viga gravada.");
  recarregaSePedido();
}

void TZCalculaViga::AlterabwhClick() {
  if (recusaSeOcupado()) return;
  SinkTela sink(*this);
  // This edit concerns more than the beam on screen, so its success starts the recalculation that
  // the "Recalcula Todas" button stands for, rather than a plain refresh.
  if (tv::alteraTodasVigas(st, textosSecao(), sink)) RecalculaVigaClick();
  recarregaSePedido();
}

void TZCalculaViga::Button11Click() {
  // Saves the choices of the active span from either save button. The section texts go along with
  // them, so edits typed in the geometry boxes are sent too.
  if (recusaSeOcupado() || st.VigaAtiva == 0) return;
  QCoreApplication::processEvents();
  tv::EscolhasVao e;
  for (int r = 0; r < vz::kCargasVao; ++r) {
    const QTableWidgetItem* it = va.TabelaCargas->item(r, 3);
    // A row without an item counts as not ticked, so a table that has not been filled gives false
    // rather than a null access.
    e.bb[std::size_t(r)] = it && it->checkState() == Qt::Checked;
  }
  e.consideraTorcao = va.ConsideraTorcao->isChecked();
  e.dimensionaTorcao = va.Liberatorcao->isChecked();
  e.valorcf = va.valorcf->text().toStdString();
  SinkTela sink(*this);
  // After a successful save the window is redrawn from the stored state. After a failed one no
  // redraw happens here, so what the user typed is not overwritten by it.
  if (tv::salvaEscolhas(st, textosSecao(), e, sink)) MostreVigaClick();
  recarregaSePedido();
}

void TZCalculaViga::CheckBox7Click() {
  // The value opens for typing first and is closed again if the click removed the tick, so both
  // directions of the click end with the right read-only state.
  va.valorcf->setReadOnly(false);
  if (!CheckBox7->isChecked()) {
    va.valorcf->setText("0");
    va.valorcf->setReadOnly(true);
  }
  // During a run the click affects only these two controls; redrawing would prepare the shared
  // state while the run is using it.
  if (!emExecucao()) MostreVigaClick();
}

void TZCalculaViga::VerificadaManualmenteClick() {
  if (recusaSeOcupado()) return;
  SinkTela sink(*this);
  // By the time clicked is emitted the box has its new state, so isChecked() is what the user has
  // just chosen.
  tv::marcaVerificadaManual(st, VerificadaManualmente->isChecked(), sink);
  recarregaSePedido();
}

}  // namespace travex
