// The plan editor window's slabs: the slab panel Panel14 with its commands
// (include, alter, remove, automatic capture, save), the mixed and lattice
// slab panel Panel20, the edge panel Panel19, the removal confirmation
// Panel21, the beam-check report Panel17 and the beam link panel Panel24, and
// the slab pick steps of the canvas dispatcher. The rules live in
// plantor/model (CapturaLaje, ComandosLaje, GrafoVigas, Vinculos).
#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qtcanvas.h"
#include "plantor/model/CapturaLaje.h"
#include "plantor/model/ComandosLaje.h"
#include "plantor/model/GrafoVigas.h"
#include "plantor/model/Vinculos.h"
#include "plantor/shell/ControlesPaineis.h"
#include "plantor/shell/TForm2014a.h"
#include "shared/encoding.h"
#include "shared/numbers.h"

namespace plantor {

using vz::platform::ImageButton;
using vz::platform::make;
using vz::plantor::Seguimento;

namespace {

// Both are minimum heights: mostraPainelLaje takes the larger of this value and the layout's own
// size hint, so a panel whose controls ask for 400 is 400 high in either mode.
constexpr int kAlturaInclusao = 337, kAlturaAlteracao = 260;

// Makes the bold heading of a panel. The text goes through fromUtf8 because several headings carry
// accented letters.
QLabel* titulo(const char* nome, QWidget* pai, const char* texto) {
  auto* l = make<QLabel>(nome, pai, QString::fromUtf8(texto));
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

// Makes a right-aligned box of fixed width. Pass soLeitura as true for boxes that only the code
// fills, such as the slab number or the link counters; the caller may change the alignment
// afterwards, as Panel24 does.
QLineEdit* valor(const char* nome, QWidget* pai, const char* texto, int largura, bool soLeitura = false) {
  auto* e = make<QLineEdit>(nome, pai, QString::fromUtf8(texto));
  e->setAlignment(Qt::AlignRight);
  e->setFixedWidth(largura);
  e->setReadOnly(soLeitura);
  return e;
}

// Makes a narrow step button. The text is passed on without fromUtf8, which is enough for the
// plain "+" and "-" used by its callers.
QPushButton* passo(const char* nome, QWidget* pai, const char* texto) {
  auto* b = make<QPushButton>(nome, pai, texto);
  b->setFixedWidth(26);
  return b;
}


// The slab panel's boxes as typed and its switches; the slab number box is
// read by "Salva" alone.
vz::plantor::CamposLaje camposDoPainel(const TForm2014a& f) {
  // Copies the raw text and leaves the parsing and checking to LeValoresLaje and SalvaLaje.
  // apelidolaje stays unset here; Button111Click adds it.
  vz::plantor::CamposLaje c;
  c.rebaixotxt = texto(f.rebaixotxt);
  c.alturalajetxt = texto(f.alturalajetxt);
  c.cargaadilajetxt = texto(f.cargaadilajetxt);
  c.hrevesttxt = texto(f.hrevesttxt);
  c.hcontrapisotxt = texto(f.hcontrapisotxt);
  // Edit44 comes before Edit43: the fourth measure is Edit44 and the fifth Edit43.
  // montaPaineisLajes and carregaLaje use the same order, and all three must agree or measures 4
  // and 5 would change places on saving.
  const QLineEdit* m[5] = {f.Edit40, f.Edit41, f.Edit42, f.Edit44, f.Edit43};
  for (int k = 0; k < 5; ++k) c.mista[k] = texto(m[k]);
  // The precast type is the fallback of the chain, so its button is not tested; it results when
  // none of the other three is checked.
  c.tipolaje = f.lajemacica->isChecked()    ? vz::plantor::kLajeMacica
               : f.lajemista->isChecked()   ? vz::plantor::kLajeMista
               : f.lajetrelica->isChecked() ? vz::plantor::kLajeTrelica
                                            : vz::plantor::kLajePre;
  c.CheckBox3 = f.CheckBox3->isChecked();
  c.CheckBox1 = f.CheckBox1->isChecked();
  return c;
}

// The pickers a new slab takes (include and capture): the use chosen on the
// panel and the project's defaults for finish, screed and mixed-slab material.
vz::plantor::PickersLaje pickersDeNovaLaje(const ShellState& st) {
  // The finish, screed and filling indexes paged on the panels are not copied here. They reach a
  // slab through Button111Click, which fills its own PickersLaje when an existing slab is saved.
  vz::plantor::PickersLaje pk;
  pk.NumeroUSOS = st.NumeroUSOS;
  pk.PadReveste = st.padroes.PadReveste;
  pk.PadRegularizacao = st.padroes.PadRegularizacao;
  pk.PadLajeMista = st.padroes.PadLajeMista;
  return pk;
}

// The support icons of the link panel: a fixed end (hatched wall) and a pin.
QPixmap iconeApoio(bool engaste) {
  QPixmap pm(44, 36);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), 2));
  if (engaste) {
    p.drawLine(QPointF(22, 4), QPointF(22, 32));
    // Five hatch strokes, starting at y = 6, 12, 18, 24 and 30 on the wall line and rising 5
    // pixels to its right.
    for (int y = 6; y <= 30; y += 6) p.drawLine(QPointF(22, y), QPointF(28, y - 5));
    p.drawLine(QPointF(4, 18), QPointF(22, 18));
  } else {
    // The apex at (22, 10) touches the beam line drawn at y = 10, and the ground line lies at y =
    // 32, 4 pixels under the triangle's base.
    const QPointF tri[] = {{22, 10}, {12, 28}, {32, 28}};
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawPolygon(tri, 3);
    p.drawLine(QPointF(8, 32), QPointF(36, 32));
    p.drawLine(QPointF(4, 10), QPointF(40, 10));
  }
  return pm;
}

// The arrows of the slab panels.
constexpr FormaSeta kSeta{22, 7, 6, 2};

}  // namespace

// Registers the builder of the six slab panels, connects the two toolbar images and plugs the
// remove, include and alter steps into passosClique. Image1MouseUp hands that table to the click
// dispatcher, so a step runs on a later canvas click, after one of the panel's buttons has armed
// its command.
void TForm2014a::montaControlesLajes() {
  // The slab panels are built the first time anything reaches them.
  ordemTab_.define(construcaoLajes_, [this] { montaPaineisLajes(); });
  // These two images open the slab panel and the beam link panel. They are connected here and not
  // in montaPaineisLajes because their click is what can first bring the panels into being.
  connect(Image76, &ImageButton::clicked, this, &TForm2014a::Image76Click);
  connect(Image88, &ImageButton::clicked, this, &TForm2014a::Image88Click);

  using vz::plantor::PassoClique;
  // Remove: the nearest slab, confirmed in Panel21 beside the click.
  passosClique[PassoClique::RetirarLaje] = [this](double x, double y) {
    // The result is stored even when it is 0, meaning no slab was found, so a slab picked earlier
    // cannot remain as the target of the confirmation. Nothing is removed here; Button112Click
    // does it after a "Sim".
    estado.AchouALaje = vz::plantor::LajeMaisProxima(estado, x, y);
    if (estado.AchouALaje == 0) return Seguimento::Termina;
    Image3Click();
    // The panel is placed from cliquePx and cliquePy, the canvas position that Image1MouseUp
    // stores just before it runs the dispatcher. The step's own x and y serve the slab search
    // only.
    const auto p = vz::plantor::PosicionaPainel(cliquePx, cliquePy, 20, 20, Panel21->width() + 20,
                                                Panel21->height() + 20, Panel21->width() + 20,
                                                Panel21->height() + 20, Image1->width(), Image1->height());
    Panel21->move(noCanvas(p.x, p.y));
    Panel21->setVisible(true);
    Panel21->raise();
    return Seguimento::Termina;
  };
  // Include: the ring of beams around the click.
  passosClique[PassoClique::IncluirLaje] = [this](double x, double y) {
    // The boxes are read at the click and not when "Incluir" is pressed. Panel14 is hidden by
    // then, but its widgets keep their text. An empty result means the values were not accepted,
    // and the step ends before any slab is created.
    const auto v = vz::plantor::LeValoresLaje(estado, camposDoPainel(*this), pickersDeNovaLaje(st));
    if (!v) return Seguimento::Termina;
    // Remembers how many drawing texts exist before the slab is added. capturaUsoLajeClick passes
    // this number on; Button73Click sets it to 0 first.
    NuTextoInicial = estado.NumeroDeTextosDXF;
    const auto r = vz::plantor::IncluiLajeNoPonto(estado, *v, x, y);
    if (r.criadas > 0) marcaAlterado(true);
    if (r.mostraPainel) {
      // The count is read after the insertion, so it is the number of the last slab in the table.
      // The alias comes from the result, since it can differ from the number.
      nulajetxt->setText(QString::number(estado.NumeroDeLajes));
      apelidolaje->setText(QString::number(r.apelido));
      mostraPainelLaje(kAlturaInclusao);
    }
    Image3Click();
    return Seguimento::Termina;
  };
  // Alter: the nearest slab loaded into the panel beside the click.
  passosClique[PassoClique::AlterarLaje] = [this](double x, double y) {
    // With no slab found the step leaves the panel and the earlier AchouALaje untouched, unlike
    // the removal step, which stores the 0.
    const int32_t k = vz::plantor::LajeMaisProxima(estado, x, y);
    if (k == 0) return Seguimento::Termina;
    // Button103Click writes the edge conditions to the slab in AchouALaje, so this must be set
    // before the user can reach the edge panel.
    estado.AchouALaje = k;
    carregaLaje(k);
    // The width and height are those that Button58Click gave the panel through mostraPainelLaje
    // before hiding it; without that call the placement would work with an unsized panel.
    const auto p = vz::plantor::PosicionaPainel(cliquePx, cliquePy, 30, -40, Panel14->width() + 30,
                                                Panel14->height(), Panel14->width() + 30, Panel14->height(),
                                                Image1->width(), Image1->height());
    // The vertical offset is -40, so a click near the top edge could lead to a negative position.
    // A result of -20 becomes 0, which keeps the panel's top on the canvas.
    Panel14->move(noCanvas(std::max(0, p.x), std::max(0, p.y)));
    Panel14->setVisible(true);
    Panel14->raise();
    Image3Click();
    return Seguimento::Termina;
  };
}

// Builds the six panels once, when one of them is first needed, then connects and hides them. The
// order matters: a widget has to be assigned to its member before a connect or a lambda below
// takes its pointer, and the final loop needs all six panels.
void TForm2014a::montaPaineisLajes() {
  // ---- Panel14: the slab panel.
  Panel14 = painelFlutuante("Panel14", this);
  auto* g = new QGridLayout(Panel14);
  g->setContentsMargins(8, 6, 8, 6);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(3);
  // The running grid row. The lambdas below capture it by reference and advance it with their last
  // widget, so rows appear in the order of the calls and a new row can be put in anywhere without
  // renumbering.
  int r = 0;
  g->addWidget(titulo("Label60", Panel14, "LAJES"), r++, 0, 1, 5);
  g->addWidget(make<QLabel>("Label61", Panel14, QString::fromUtf8("NÚMERO")), r, 0);
  // The slab number is its place in the table and therefore read-only. The alias beside it can be
  // typed and is what "Salva" reads.
  nulajetxt = valor("nulajetxt", Panel14, "1", 44, true);
  auto* numero = new QHBoxLayout;
  numero->addWidget(nulajetxt);
  numero->addWidget(make<QLabel>("Label62", Panel14, "/"));
  apelidolaje = valor("apelidolaje", Panel14, "1", 44);
  numero->addWidget(apelidolaje);
  numero->addStretch(1);
  g->addLayout(numero, r++, 1, 1, 4);
  auto linhaValor = [&](const char* rotulo, SobDemanda<QLineEdit>& campo, const char* nome, const char* inicial,
                        const char* unidade) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), Panel14), r, 0);
    // campo is a reference to the form's member, so this assignment is what makes the box
    // available to camposDoPainel and carregaLaje.
    campo = valor(nome, Panel14, inicial, 60);
    g->addWidget(campo, r, 1);
    g->addWidget(new QLabel(QString::fromUtf8(unidade), Panel14), r++, 2, 1, 3);
  };
  linhaValor("Rebaixo ", rebaixotxt, "rebaixotxt", "0", "cm");
  linhaValor("Altura", alturalajetxt, "alturalajetxt", "12", "cm");
  linhaValor("Carga Adicional", cargaadilajetxt, "cargaadilajetxt", "0", "Kg/m2");
  auto* tipos = new QHBoxLayout;
  lajepre = make<QRadioButton>("lajepre", Panel14, QString::fromUtf8("Pré"));
  lajemacica = make<QRadioButton>("lajemacica", Panel14, QString::fromUtf8("Maciça"));
  lajemista = make<QRadioButton>("lajemista", Panel14, "Mista");
  lajetrelica = make<QRadioButton>("lajetrelica", Panel14, QString::fromUtf8("Treliça"));
  for (QRadioButton* b : {lajepre.get(), lajemacica.get(), lajemista.get(), lajetrelica.get()}) tipos->addWidget(b);
  // Set before the click handlers are connected. Even later a setChecked would not run them,
  // because Qt emits clicked only for a user's click or a call to click().
  lajepre->setChecked(true);
  g->addLayout(tipos, r++, 0, 1, 5);
  auto linhaPicker = [&](const char* rotulo, QLineEdit* campo, SobDemanda<QPushButton>& mais, const char* nomeMais,
                         SobDemanda<QPushButton>& menos, const char* nomeMenos) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), Panel14), r, 0);
    // The name cannot be typed: it always follows an index in ShellState, changed by the "+" and
    // "-" buttons, and typed text would have no index behind it.
    campo->setReadOnly(true);
    campo->setMinimumWidth(130);
    g->addWidget(campo, r, 1, 1, 2);
    mais = passo(nomeMais, Panel14, "+");
    menos = passo(nomeMenos, Panel14, "-");
    g->addWidget(mais, r, 3);
    g->addWidget(menos, r++, 4);
  };
  auto linhaEspessura = [&](const char* rotulo, SobDemanda<QLineEdit>& campo, const char* nome, const char* inicial,
                            SobDemanda<QPushButton>& mais, const char* nomeMais, SobDemanda<QPushButton>& menos,
                            const char* nomeMenos) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), Panel14), r, 0);
    // Read-only as well, so the thickness moves only by the steps of Button68, Button71, Button69
    // and Button72.
    campo = valor(nome, Panel14, inicial, 60, true);
    g->addWidget(campo, r, 1);
    g->addWidget(new QLabel("cm", Panel14), r, 2);
    mais = passo(nomeMais, Panel14, "+");
    menos = passo(nomeMenos, Panel14, "-");
    g->addWidget(mais, r, 3);
    g->addWidget(menos, r++, 4);
  };
  // These three boxes are created ahead of their rows because linhaPicker takes the field as a
  // plain pointer. The buttons are taken by reference and are created inside it.
  Edit36 = make<QLineEdit>("Edit36", Panel14);
  Edit33 = make<QLineEdit>("Edit33", Panel14);
  Edit34 = make<QLineEdit>("Edit34", Panel14);
  linhaPicker("Uso", Edit36, Button60, "Button60", Button61, "Button61");
  linhaPicker("Revestimento", Edit33, Button62, "Button62", Button63, "Button63");
  // The starting text uses the decimal comma, the same form that the thickness steps write back
  // and carregaLaje shows.
  linhaEspessura("Esp. Revestimento", hrevesttxt, "hrevesttxt", "1,5", Button68, "Button68", Button71, "Button71");
  linhaPicker("Regularização", Edit34, Button66, "Button66", Button67, "Button67");
  linhaEspessura("Esp. Contrapiso", hcontrapisotxt, "hcontrapisotxt", "3,0", Button69, "Button69", Button72,
                 "Button72");
  CheckBox1 = make<QCheckBox>("CheckBox1", Panel14, QString::fromUtf8("Contorno Automático"));
  // Checked before the toggled signal is connected, so building the panel does not run
  // CheckBox1Change.
  CheckBox1->setChecked(true);
  g->addWidget(CheckBox1, r++, 0, 1, 5);
  g->addWidget(make<QLabel>("Label68", Panel14, QString::fromUtf8("*** Laje Equivalente ***")), r++, 0, 1, 5,
               Qt::AlignHCenter);
  auto* equi = new QHBoxLayout;
  equi->addWidget(new QLabel("bw", Panel14));
  // The equivalent width and height are results for display. carregaLaje fills them from lx and ly
  // of the slab, and camposDoPainel does not read them.
  bwequitxt = valor("bwequitxt", Panel14, "0,000", 70, true);
  equi->addWidget(bwequitxt);
  equi->addWidget(new QLabel("m   h", Panel14));
  hequitxt = valor("hequitxt", Panel14, "0,000", 70, true);
  equi->addWidget(hequitxt);
  equi->addWidget(new QLabel("m", Panel14));
  equi->addStretch(1);
  g->addLayout(equi, r++, 0, 1, 5);
  auto* botoes = new QGridLayout;
  botoes->setSpacing(3);
  Button57 = make<QPushButton>("Button57", Panel14, "Incluir");
  Button58 = make<QPushButton>("Button58", Panel14, "Alterar");
  Retirar = make<QPushButton>("Retirar", Panel14, "Retirar");
  Button111 = make<QPushButton>("Button111", Panel14, "Salva");
  Button73 = make<QPushButton>("Button73", Panel14, QString::fromUtf8("Captura Automática"));
  Button100 = make<QPushButton>("Button100", Panel14, "Retira Todas");
  Button56 = make<QPushButton>("Button56", Panel14, "Verifica Vigas");
  Button55 = make<QPushButton>("Button55", Panel14, "Fim");
  botoes->addWidget(Button57, 0, 0);
  botoes->addWidget(Button58, 0, 1);
  botoes->addWidget(Retirar, 0, 2);
  botoes->addWidget(Button73, 1, 0, 1, 2);
  botoes->addWidget(Button100, 1, 2);
  botoes->addWidget(Button56, 2, 0, 1, 2);
  botoes->addWidget(Button111, 2, 2);
  botoes->addWidget(Button55, 3, 0, 1, 3);
  g->addLayout(botoes, r++, 0, 1, 5);
  // "Salva" only makes sense for a slab being altered: Button58Click shows it, and Image76Click
  // and Button55Click hide it again.
  Button111->setVisible(false);

  // ---- Panel20: mixed and lattice slabs.
  Panel20 = painelFlutuante("Panel20", this);
  auto* g20 = new QGridLayout(Panel20);
  g20->setContentsMargins(8, 6, 8, 6);
  g20->setVerticalSpacing(3);
  Label70 = titulo("Label70", Panel20, " LAJES MISTAS");
  g20->addWidget(Label70, 0, 0, 1, 4);
  // The table fixes the order of the measures, with Edit44 as "Medida 4" and Edit43 as "Medida 5".
  // The title takes row 0, so measure k sits in row k + 1.
  SobDemanda<QLineEdit>* medidas[5] = {&Edit40, &Edit41, &Edit42, &Edit44, &Edit43};
  const char* nomes[5] = {"Edit40", "Edit41", "Edit42", "Edit44", "Edit43"};
  const char* iniciais[5] = {"30", "30", "9", "9", "9"};
  for (int k = 0; k < 5; ++k) {
    g20->addWidget(new QLabel(QString("Medida %1").arg(k + 1), Panel20), k + 1, 0);
    *medidas[k] = valor(nomes[k], Panel20, iniciais[k], 50);
    g20->addWidget(*medidas[k], k + 1, 1);
    g20->addWidget(new QLabel("cm", Panel20), k + 1, 2);
  }
  g20->addWidget(new QLabel("Enchimento", Panel20), 6, 0);
  Edit45 = make<QLineEdit>("Edit45", Panel20);
  Edit45->setReadOnly(true);
  Edit45->setMinimumWidth(120);
  g20->addWidget(Edit45, 6, 1, 1, 2);
  Button99 = passo("Button99", Panel20, "+");
  Button106 = passo("Button106", Panel20, "-");
  auto* tij = new QHBoxLayout;
  tij->addWidget(Button99);
  tij->addWidget(Button106);
  g20->addLayout(tij, 6, 3);
  // Panel20 serves two slab types. lajetrelicaClick shows this box and lajemistaClick hides it.
  CheckBox3 = make<QCheckBox>("CheckBox3", Panel20, QString::fromUtf8("Duas Direções"));
  g20->addWidget(CheckBox3, 7, 0, 1, 4);

  // ---- Panel19: edge conditions, one group of three per side.
  Panel19 = painelFlutuante("Panel19", this);
  auto* g19 = new QGridLayout(Panel19);
  g19->setContentsMargins(8, 6, 8, 6);
  g19->setVerticalSpacing(2);
  g19->addWidget(titulo("Label71", Panel19, "Bordos da Laje"), 0, 0, 1, 4);
  // Entry 0 is a filler, so that the side number 1 to 4 indexes this table, the grid row and the
  // apoio, engaste and livre arrays alike.
  const char* lados[5] = {"", "1 (inferior)", "2 (direito)", "3 (superior)", "4 (esquerdo)"};
  for (int n = 1; n <= 4; ++n) {
    // Radio buttons with the same parent exclude one another by default. Without a group for each
    // side, the twelve buttons of Panel19 would form one set and only a single side could hold a
    // choice.
    auto* grupo = new QButtonGroup(Panel19);
    g19->addWidget(new QLabel(QString::fromUtf8("Lado %1").arg(QString::fromUtf8(lados[n])), Panel19), n, 0);
    apoio[n] = make<QRadioButton>(QString("apoio%1").arg(n).toUtf8().constData(), Panel19, "Apoio");
    engaste[n] = make<QRadioButton>(QString("engaste%1").arg(n).toUtf8().constData(), Panel19, "Engaste");
    livre[n] = make<QRadioButton>(QString("livre%1").arg(n).toUtf8().constData(), Panel19, "Livre");
    int c = 1;
    for (QRadioButton* b : {apoio[n].get(), engaste[n].get(), livre[n].get()}) {
      grupo->addButton(b);
      g19->addWidget(b, n, c++);
    }
  }
  Button103 = make<QPushButton>("Button103", Panel19, "Salva");
  g19->addWidget(Button103, 5, 0, 1, 4);

  // ---- Panel21: removal confirmation.
  Panel21 = painelFlutuante("Panel21", this);
  auto* g21 = new QGridLayout(Panel21);
  g21->setContentsMargins(6, 6, 6, 6);
  g21->addWidget(make<QLabel>("Label72", Panel21, "Confirma retirada Laje"), 0, 0, 1, 3);
  Button112 = make<QPushButton>("Button112", Panel21, "Sim");
  Button113 = make<QPushButton>("Button113", Panel21, QString::fromUtf8("Não"));
  Button114 = make<QPushButton>("Button114", Panel21, "Fim");
  g21->addWidget(Button112, 1, 0);
  g21->addWidget(Button113, 1, 1);
  g21->addWidget(Button114, 1, 2);
  // The panel needs its real size now, because the removal step computes its position from width()
  // and height() before it is shown for the first time.
  Panel21->adjustSize();

  // ---- Panel17: the beam-check report.
  Panel17 = painelFlutuante("Panel17", this);
  auto* l17 = new QVBoxLayout(Panel17);
  l17->setContentsMargins(6, 6, 6, 6);
  l17->addWidget(titulo("Label73", Panel17, "Relatório de Verificação das Vigas"));
  Memo1 = make<QPlainTextEdit>("Memo1", Panel17);
  Memo1->setReadOnly(true);
  // Without wrapping, a report line stays on one row, and the fixed-pitch font keeps characters at
  // the same position in successive lines under each other.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  l17->addWidget(Memo1, 1);
  Button94 = make<QPushButton>("Button94", Panel17, "Fim");
  l17->addWidget(Button94);
  Panel17->resize(460, 420);

  // ---- Panel24: beam links.
  Panel24 = painelFlutuante("Panel24", this);
  auto* g24 = new QGridLayout(Panel24);
  g24->setContentsMargins(8, 6, 8, 6);
  g24->setVerticalSpacing(3);
  g24->addWidget(titulo("Label80", Panel24, "Vínculos entre as Vigas"), 0, 0, 1, 4);
  auto* setas = new QHBoxLayout;
  setas->setSpacing(1);
  Image91 = new ImageButton("Image91", Panel24);
  Image93 = new ImageButton("Image93", Panel24);
  Image90 = new ImageButton("Image90", Panel24);
  Image92 = new ImageButton("Image92", Panel24);
  // The first two arguments give the direction: (0, -1) is up, (0, 1) down, (-1, 0) left and (1,
  // 0) right. The click handlers below must match these pictures.
  Image91->setPicture(seta(0, -1, kSeta));
  Image93->setPicture(seta(0, 1, kSeta));
  Image90->setPicture(seta(-1, 0, kSeta));
  Image92->setPicture(seta(1, 0, kSeta));
  for (ImageButton* b : {Image90.get(), Image91.get(), Image93.get(), Image92.get()}) setas->addWidget(b);
  g24->addLayout(setas, 0, 4, 1, 2, Qt::AlignRight);
  auto* cont = new QHBoxLayout;
  Edit59 = valor("Edit59", Panel24, "0", 40, true);
  Edit60 = valor("Edit60", Panel24, "0", 40, true);
  cont->addWidget(Edit59);
  cont->addWidget(new QLabel("de", Panel24));
  cont->addWidget(Edit60);
  cont->addWidget(new QLabel(QString::fromUtf8("Vínculos"), Panel24));
  cont->addStretch(1);
  g24->addLayout(cont, 1, 0, 1, 6);
  g24->addWidget(new QLabel("Viga", Panel24), 2, 0);
  Edit53 = valor("Edit53", Panel24, "", 60, true);
  Edit53->setAlignment(Qt::AlignCenter);
  g24->addWidget(Edit53, 2, 1);
  Iengaste = make<QLabel>("Iengaste", Panel24);
  Iengaste->setPixmap(iconeApoio(true));
  Iapoio = make<QLabel>("Iapoio", Panel24);
  Iapoio->setPixmap(iconeApoio(false));
  // Both icons share one grid cell. mostraVinculo hides the two and then shows at most one, so
  // they do not overlap.
  g24->addWidget(Iengaste, 2, 2);
  g24->addWidget(Iapoio, 2, 2);
  g24->addWidget(new QLabel(QString::fromUtf8("Vigas Vínculadas"), Panel24), 3, 0, 1, 6);
  auto* outras = new QHBoxLayout;
  SobDemanda<QLineEdit>* caixas[5] = {&Edit54, &Edit55, &Edit56, &Edit57, &Edit58};
  const char* nomesCaixas[5] = {"Edit54", "Edit55", "Edit56", "Edit57", "Edit58"};
  for (int k = 0; k < 5; ++k) {
    *caixas[k] = valor(nomesCaixas[k], Panel24, "", 52, true);
    (*caixas[k])->setAlignment(Qt::AlignCenter);
    outras->addWidget(*caixas[k]);
  }
  outras->addStretch(1);
  g24->addLayout(outras, 4, 0, 1, 6);
  Button117 = make<QPushButton>("Button117", Panel24, "-");
  Button107 = make<QPushButton>("Button107", Panel24, "+");
  Button118 = make<QPushButton>("Button118", Panel24, QString::fromUtf8("Liberar o Vínculo"));
  Button119 = make<QPushButton>("Button119", Panel24, QString::fromUtf8("Vincular esta União"));
  g24->addWidget(Button117, 5, 0);
  g24->addWidget(Button107, 5, 1);
  // "Liberar" and "Vincular" also share a cell, since a link offers only the change opposite to
  // its present state; mostraVinculo chooses which one is seen.
  g24->addWidget(Button118, 5, 2, 1, 4);
  g24->addWidget(Button119, 5, 2, 1, 4);
  Button104 = make<QPushButton>("Button104", Panel24, QString::fromUtf8("Recria Tabela dos Vínculos"));
  Button105 = make<QPushButton>("Button105", Panel24, "Fim");
  g24->addWidget(Button104, 6, 0, 1, 6);
  g24->addWidget(Button105, 7, 0, 1, 6);
  Panel24->adjustSize();

  // ---- Wiring.
  connect(Button55, &QPushButton::clicked, this, &TForm2014a::Button55Click);
  connect(Button57, &QPushButton::clicked, this, &TForm2014a::Button57Click);
  connect(Button58, &QPushButton::clicked, this, &TForm2014a::Button58Click);
  connect(Retirar, &QPushButton::clicked, this, &TForm2014a::RetirarClick);
  connect(Button112, &QPushButton::clicked, this, &TForm2014a::Button112Click);
  connect(Button113, &QPushButton::clicked, this, &TForm2014a::Button113Click);
  connect(Button114, &QPushButton::clicked, this, &TForm2014a::Button114Click);
  connect(Button100, &QPushButton::clicked, this, &TForm2014a::Button100Click);
  connect(Button73, &QPushButton::clicked, this, &TForm2014a::Button73Click);
  connect(Button111, &QPushButton::clicked, this, &TForm2014a::Button111Click);
  connect(Button103, &QPushButton::clicked, this, &TForm2014a::Button103Click);
  // toggled also fires when code changes the box, not only on a user's click. carregaLaje relies
  // on this to show or hide the edge panel for the slab it loads.
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm2014a::CheckBox1Change);
  // The type buttons use clicked, which setChecked does not emit. Loading a slab into the panel
  // therefore selects its type without running these handlers. Precast and solid slabs share one
  // handler because neither has extra measures.
  connect(lajepre, &QRadioButton::clicked, this, &TForm2014a::lajepreClick);
  connect(lajemacica, &QRadioButton::clicked, this, &TForm2014a::lajepreClick);
  connect(lajemista, &QRadioButton::clicked, this, &TForm2014a::lajemistaClick);
  connect(lajetrelica, &QRadioButton::clicked, this, &TForm2014a::lajetrelicaClick);
  connect(Button56, &QPushButton::clicked, this, &TForm2014a::Button56Click);
  connect(Button94, &QPushButton::clicked, this, &TForm2014a::Button94Click);
  connect(Button107, &QPushButton::clicked, this, &TForm2014a::Button107Click);
  connect(Button117, &QPushButton::clicked, this, &TForm2014a::Button117Click);
  connect(Button118, &QPushButton::clicked, this, &TForm2014a::Button118Click);
  connect(Button119, &QPushButton::clicked, this, &TForm2014a::Button119Click);
  connect(Button104, &QPushButton::clicked, this, &TForm2014a::Button104Click);
  connect(Button105, &QPushButton::clicked, this, &TForm2014a::Button105Click);
  connect(Image91, &ImageButton::clicked, this, [this] { Panel24->move(Panel24->x(), Image1->y() + 1); });
  connect(Image93, &ImageButton::clicked, this, [this] {
    // Aligns the panel's bottom with the canvas's: with the canvas at y = 60 and 700 high and a
    // panel 300 high, y becomes 60 + 700 - 300 = 460. The horizontal position is kept.
    Panel24->move(Panel24->x(), Image1->y() + Image1->height() - Panel24->height());
  });
  // The 33 pixel margin is the one Image88Click uses when it first places the panel.
  connect(Image90, &ImageButton::clicked, this, [this] { Panel24->move(Image1->x() + 33, Panel24->y()); });
  connect(Image92, &ImageButton::clicked, this, [this] {
    Panel24->move(Image1->x() + Image1->width() - Panel24->width(), Panel24->y());
  });

  // Picker paging: the index within 1 and the table's last record, its
  // name read from the open table.
  auto pagina = [this](QPushButton* b, int sinal, int32_t ShellState::*indice, TabelaMaterial& tabela,
                       QLineEdit* campo) {
    // The lambda keeps a reference to the table and a pointer to the field, so both have to live
    // as long as the button. indice is a pointer to member, which lets one lambda serve the four
    // indexes.
    connect(b, &QPushButton::clicked, this, [this, sinal, indice, &tabela, campo] {
      st.*indice = vz::plantor::PaginaIndice(st.*indice, sinal, tabela.NR());
      // The table names are in code page 1252; without the conversion accented letters would come
      // out wrong.
      campo->setText(vz::fromCp1252(tabela.nome(st.*indice)));
    });
  };
  // This index is shared with new slabs: pickersDeNovaLaje reads the same st.NumeroUSOS, so the
  // use paged here also applies to the next inclusion or capture.
  pagina(Button60, +1, &ShellState::NumeroUSOS, USOS, Edit36);
  pagina(Button61, -1, &ShellState::NumeroUSOS, USOS, Edit36);
  pagina(Button62, +1, &ShellState::NumeroREVESTES, REVESTES, Edit33);
  pagina(Button63, -1, &ShellState::NumeroREVESTES, REVESTES, Edit33);
  pagina(Button66, +1, &ShellState::NrRegulariza, APLICAS, Edit34);
  pagina(Button67, -1, &ShellState::NrRegulariza, APLICAS, Edit34);
  pagina(Button99, +1, &ShellState::MaterialLajeMista, TIJOLOS, Edit45);
  pagina(Button106, -1, &ShellState::MaterialLajeMista, TIJOLOS, Edit45);
  // Thickness steps: +0,5 up to 7, -0,5 down to 0.
  auto espessura = [this](QPushButton* b, QLineEdit* campo, int sinal) {
    connect(b, &QPushButton::clicked, this, [campo, sinal] {
      // When no step is possible the result is empty and the box keeps its text. Otherwise one
      // decimal is written with a comma, so "1,5" and a "+" give "2,0".
      if (const auto v = vz::plantor::PassoEspessura(texto(campo), sinal))
        campo->setText(QString::fromStdString(vz::commaFormat("%.1f", *v)));
    });
  };
  espessura(Button68, hrevesttxt, +1);
  espessura(Button71, hrevesttxt, -1);
  espessura(Button69, hcontrapisotxt, +1);
  espessura(Button72, hcontrapisotxt, -1);

  // Hidden until their tools show them, in the place among the window's
  // panels they had when the start built them (under the doors and windows
  // panel), with the slab panel's arrows, the keypad hooks and "Fim".
  for (QWidget* w : {Panel14.get(), Panel20.get(), Panel19.get(), Panel21.get(), Panel17.get(), Panel24.get()}) {
    w->setVisible(false);
    // stackUnder puts a panel directly beneath Panel18, above those placed there earlier in the
    // loop. Panel14 thus ends lowest of the six and Panel24 highest, so the order of the list sets
    // the stacking.
    w->stackUnder(Panel18);
  }
  poeSetas(Panel14);
  ligaPainelNovo({Panel14, Panel20, Panel19, Panel21, Panel17, Panel24});
}

// The slab panel at the height of its mode, or as high as its controls ask.
void TForm2014a::mostraPainelLaje(int altura) {
  // The size hint takes in only visible controls, so callers must show or hide the buttons of the
  // mode before calling this. With 260 asked for and a hint of 410 the panel becomes 410 high; its
  // width is at least 300.
  Panel14->adjustSize();
  Panel14->resize(std::max(Panel14->sizeHint().width(), 300), std::max(altura, Panel14->sizeHint().height()));
  // The panel's move arrows stay at its top right corner.
  const char* setas[4] = {"Image82", "Image84", "Image81", "Image83"};
  // In a panel 300 wide the arrows go to x = 248, 260, 272 and 284, in the order of the names.
  // They are looked up among the direct children only, and one that is not found is skipped.
  for (int d = 0; d < 4; ++d)
    if (auto* b = Panel14->findChild<QWidget*>(setas[d], Qt::FindDirectChildrenOnly))
      b->move(std::max(0, Panel14->width() - 52 + 12 * d), 2);
  Panel14->setVisible(true);
  Panel14->raise();
}

// Fills Panel14, the measures, the edge buttons and the picker indexes from slab k. It changes no
// slab; "Salva" later writes the same widgets back, so a field loaded wrongly here would be saved
// wrongly there. k must be a valid slab number, 1 or more.
void TForm2014a::carregaLaje(int32_t k) {
  using namespace vz::plantor;
  const TLaje& l = estado.LAJES[k];
  nulajetxt->setText(QString::number(k));
  apelidolaje->setText(QString::number(l.numeroapelido));
  rebaixotxt->setText(QString::fromStdString(vz::floatToText(l.rebaixo)));
  alturalajetxt->setText(QString::fromStdString(vz::floatToText(l.alturalaje)));
  cargaadilajetxt->setText(QString::fromStdString(vz::floatToText(l.cargaadicional)));
  // The stored type counts from 1, so entry 0 only fills the gap. The clamp keeps a type outside
  // the range from reading past the array: 0 selects the precast button and 7 the lattice one.
  QRadioButton* tipo[] = {lajepre, lajepre, lajemacica, lajemista, lajetrelica};
  tipo[std::clamp(l.tipolaje, 1, 4)]->setChecked(true);
  // The value 2 stands for two directions; any other value leaves the box unchecked.
  CheckBox3->setChecked(l.duasdirecoes == 2);
  hrevesttxt->setText(QString::fromStdString(vz::commaFormat("%.1f", l.hrevestimento)));
  hcontrapisotxt->setText(QString::fromStdString(vz::commaFormat("%.1f", l.hcontrapiso)));
  bwequitxt->setText(QString::fromStdString(vz::commaFormat("%.3f", l.lx)));
  hequitxt->setText(QString::fromStdString(vz::commaFormat("%.3f", l.ly)));
  // The pickers show the slab's own materials, so that "Salva" keeps them.
  st.NumeroUSOS = l.codigouso;
  st.NumeroREVESTES = l.codigorevestimento;
  st.NrRegulariza = l.codigoregularizacao;
  Edit36->setText(vz::fromCp1252(USOS.nome(st.NumeroUSOS)));
  Edit33->setText(vz::fromCp1252(REVESTES.nome(st.NumeroREVESTES)));
  Edit34->setText(vz::fromCp1252(APLICAS.nome(st.NrRegulariza)));
  // For other slab types the measure boxes and st.MaterialLajeMista keep what they held before.
  if (l.tipolaje == kLajeMista) {
    QLineEdit* m[5] = {Edit40, Edit41, Edit42, Edit44, Edit43};
    for (int i = 0; i < 5; ++i) m[i]->setText(QString::fromStdString(vz::floatToText(l.dimensaomista[i])));
    st.MaterialLajeMista = l.tijolomista;
    Edit45->setText(vz::fromCp1252(TIJOLOS.nome(st.MaterialLajeMista)));
  }
  int32_t bordos[4];
  BordosDoPainel(l, bordos);
  for (int n = 1; n <= 4; ++n) {
    // Code 1 is a fixed edge, 2 a free one and anything else a simple support. Button111Click and
    // Button103Click turn the buttons back into the same codes. For example, bordos[1] = 2 checks
    // livre[2], the right side.
    QRadioButton* b = bordos[n - 1] == 1 ? engaste[n] : bordos[n - 1] == 2 ? livre[n] : apoio[n];
    b->setChecked(true);
  }
  // Setting the box runs its change handler, which shows or hides the edges.
  const bool automatico = l.contornoautomatico == 1;
  // setChecked emits nothing when the value stays the same, so in that case the handler is called
  // by hand. If the value differs, the next line triggers it. Either way it runs once for the
  // loaded slab.
  if (CheckBox1->isChecked() == automatico) CheckBox1Change();
  CheckBox1->setChecked(automatico);
}

// ---- Panel14 -------------------------------------------------------------------

void TForm2014a::Image76Click() {
  // Without a drawing that has been read there is nothing to place slabs on, and the click does
  // nothing.
  if (estado.LeuDxf == 0) return;
  // Brings back the buttons that Button58Click hid for the alter mode. This has to come before
  // mostraPainelLaje, which measures the panel by its visible controls.
  for (QWidget* w : {static_cast<QWidget*>(Button56), static_cast<QWidget*>(Button57),
                     static_cast<QWidget*>(Button58), static_cast<QWidget*>(Button73), static_cast<QWidget*>(Retirar)})
    w->setVisible(true);
  Button111->setVisible(false);
  if (!vz::plantor::PodeAbrirPainelLaje(estado, estado.Cabecalho.NumeroDePisos)) return;
  // Button141 is a hook that may be unset, hence the test before the call.
  if (Button141) Button141();
  LimpaComandosClick();
  if (Panel18) Panel18->setVisible(false);
  Button54Click();
  // "Retira Todas" is hidden by both the alter and the remove command and is shown again here,
  // when the panel is opened anew.
  Button100->setVisible(true);
  // The beam tool's wall and plaster pickers are the beam tool's own: the
  // slab panel leaves them as they are.
  mostraPainelLaje(kAlturaInclusao);
  // Aims for y = 350 but keeps the bottom inside the window: with a window 600 high and a panel
  // 400 high the limit is 200. The inner max keeps the upper bound from going below 0, which
  // std::clamp requires.
  Panel14->move(69, std::clamp(350, 0, std::max(0, height() - Panel14->height())));
}

void TForm2014a::Button55Click() {
  Panel14->setVisible(false);
  // The three slab flags are dropped together, so a click on the canvas after "Fim" starts no slab
  // step.
  st.incluirlaje = st.alterarlaje = st.retirarlaje = 0;
  for (QWidget* w : {static_cast<QWidget*>(Button56), static_cast<QWidget*>(Button57),
                     static_cast<QWidget*>(Button58), static_cast<QWidget*>(Button73), static_cast<QWidget*>(Retirar)})
    w->setVisible(true);
  Button111->setVisible(false);
  Edit1->setText(" ");
  Panel19->setVisible(false);
  Panel20->setVisible(false);
  LimpaComandosClick();
}

void TForm2014a::Button57Click() {
  marcaAlterado(true);
  for (QWidget* w : {static_cast<QWidget*>(Button56), static_cast<QWidget*>(Button57),
                     static_cast<QWidget*>(Button58), static_cast<QWidget*>(Button73), static_cast<QWidget*>(Retirar)})
    w->setVisible(true);
  // The clearing must come before the flag is set, since it resets the flags listed in
  // flagsCanvas, incluirlaje among them. The other command buttons keep to the same order.
  LimpaComandosClick();
  st.incluirlaje = 1;
  Panel14->setVisible(false);
  Edit1->setText("Selecione o centro da laje a incluir");
}

void TForm2014a::Button58Click() {
  marcaAlterado(true);
  // The check comes before LimpaComandosClick, so with no slabs the current command stays as it
  // was.
  if (estado.NumeroDeLajes == 0) {
    mostraMensagem(" Crítica da entrada de dados ", " Não há lajes informadas.");
    return;
  }
  LimpaComandosClick();
  st.alterarlaje = 1;
  Edit1->setText("Selecione a Laje a alterar");
  // While altering, only "Salva" and "Fim" of the command buttons remain, so another slab command
  // cannot be started from the panel halfway through.
  for (QWidget* w : {static_cast<QWidget*>(Button100), static_cast<QWidget*>(Button56),
                     static_cast<QWidget*>(Button57), static_cast<QWidget*>(Button58),
                     static_cast<QWidget*>(Button73), static_cast<QWidget*>(Retirar)})
    w->setVisible(false);
  Button111->setVisible(true);
  // Called for its sizing: the alter step later places the panel by the width and height set here.
  // The edit mode has fewer buttons, hence the smaller minimum.
  mostraPainelLaje(kAlturaAlteracao);
  Panel14->setVisible(false);  // shown again beside the slab the user picks
}

void TForm2014a::RetirarClick() {
  marcaAlterado(true);
  if (estado.NumeroDeLajes == 0) {
    mostraMensagem(" Crítica da Retirada de Lajes ", " Não há lajes informadas.");
    return;
  }
  LimpaComandosClick();
  // This flag is also what Button112Click tests before it removes anything, so it has to stay 1
  // until the confirmation is answered.
  st.retirarlaje = 1;
  Edit1->setText("Selecione a Laje a retirar");
  Button100->setVisible(false);
  Panel14->setVisible(false);
}

void TForm2014a::Button112Click() {
  // A confirmation left on screen after the command was cleared (Esc, another
  // tool) removes nothing.
  if (st.retirarlaje != 1) {
    Panel21->setVisible(false);
    estado.AchouALaje = 0;
    return;
  }
  // The plan was already marked as changed by RetirarClick when the command was armed, so no mark
  // is set here.
  vz::plantor::RetiraLaje(estado, estado.AchouALaje);
  Image3Click();
}

// "Não" forgets the picked slab but leaves st.retirarlaje at 1, so the user can go on to click
// another slab.
void TForm2014a::Button113Click() {
  estado.AchouALaje = 0;
  Image3Click();
  Panel21->setVisible(false);
  Edit1->setText("Selecione uma Laje para apagar");
}

// "Fim" drops the pick as "Não" does and also clears the command, so a further click removes
// nothing.
void TForm2014a::Button114Click() {
  estado.AchouALaje = 0;
  Image3Click();
  Panel21->setVisible(false);
  Edit1->setText("");
  LimpaComandosClick();
}

void TForm2014a::Button100Click() {
  // Only the count goes to 0; the records in LAJES are not touched. Code that walks the slabs must
  // therefore stop at NumeroDeLajes, as the bound in Button103Click does.
  estado.NumeroDeLajes = 0;
  marcaAlterado(true);
}

void TForm2014a::Button73Click() {
  // Also drops an armed inclusion, so capturaUsoLaje receives st.incluirlaje as cleared.
  LimpaComandosClick();
  marcaAlterado(true);
  Panel14->setVisible(false);
  // Starts the capture from 0 instead of from the text count left behind by an earlier inclusion.
  NuTextoInicial = 0;
  capturaUsoLajeClick();
}

void TForm2014a::capturaUsoLajeClick() {
  const auto v = vz::plantor::LeValoresLaje(estado, camposDoPainel(*this), pickersDeNovaLaje(st));
  // Values that are not accepted end the capture before any slab is created.
  if (!v) return;
  const auto r = vz::plantor::capturaUsoLaje(estado, *v, st.incluirlaje, NuTextoInicial);
  if (r.mostraPainel) {
    nulajetxt->setText(QString::number(estado.NumeroDeLajes));
    apelidolaje->setText(QString::number(r.apelido));
    mostraPainelLaje(kAlturaInclusao);
  }
  if (r.criadas > 0) Edit1->setText(QString::fromUtf8("%1 laje(s) capturada(s)").arg(r.criadas));
  Image3Click();
}

void TForm2014a::Button111Click() {
  // seFeito tells whether the panel exists without building it; reaching for the panel itself
  // would construct it merely to hide it.
  if (Panel11.seFeito()) Panel11->setVisible(false);
  vz::plantor::CamposLaje c = camposDoPainel(*this);
  c.apelidolaje = texto(apelidolaje);
  // Here all four picker indexes come from the panel. carregaLaje set them from the slab, so a
  // material the user did not page is saved back unchanged.
  vz::plantor::PickersLaje pk;
  pk.NumeroUSOS = st.NumeroUSOS;
  pk.NumeroREVESTES = st.NumeroREVESTES;
  pk.NrRegulariza = st.NrRegulariza;
  pk.MaterialLajeMista = st.MaterialLajeMista;
  // Sides 1 to 4 go to entries 0 to 3. A side with no button checked gives -1, which keeps
  // "nothing chosen" apart from the simple support's 0.
  int32_t bordos[4];
  for (int n = 1; n <= 4; ++n)
    bordos[n - 1] = apoio[n]->isChecked() ? 0 : engaste[n]->isChecked() ? 1 : livre[n]->isChecked() ? 2 : -1;
  // If the save is refused, the plan is not marked as changed.
  if (!vz::plantor::SalvaLaje(estado, c, pk, bordos)) return;
  marcaAlterado(true);
  Image3Click();
}

void TForm2014a::Button103Click() {
  const int32_t k = estado.AchouALaje;
  // AchouALaje can be 0 after a cancelled removal, and the count may have shrunk since the pick.
  // The upper bound also stays within the array: entry 0 is unused, so the last valid index is
  // kEntradasLAJES - 1.
  if (k < 1 || k > std::min(estado.NumeroDeLajes, vz::plantor::kEntradasLAJES - 1)) return;
  int32_t bordos[4];
  for (int n = 1; n <= 4; ++n)
    bordos[n - 1] = apoio[n]->isChecked() ? 0 : engaste[n]->isChecked() ? 1 : livre[n]->isChecked() ? 2 : -1;
  // Writes the edges alone; the slab's other values wait for the "Salva" of Panel14.
  vz::plantor::GravaBordos(estado.LAJES[k], bordos);
  marcaAlterado(true);
}

void TForm2014a::CheckBox1Change() {
  // Edges belong to an existing slab, so outside the alter command the box only keeps its state,
  // to be read by camposDoPainel.
  if (st.alterarlaje == 0) return;
  if (CheckBox1->isChecked()) {
    Panel19->setVisible(false);
  } else {
    Panel19->adjustSize();
    // Placed against the right side of Panel14 as it stands at this moment; the edge panel does
    // not follow later moves by itself.
    Panel19->move(Panel14->x() + Panel14->width(), Panel14->y());
    Panel19->setVisible(true);
    Panel19->raise();
  }
}

void TForm2014a::lajepreClick() {
  Panel20->setVisible(false);
  if (Panel11.seFeito()) Panel11->setVisible(false);
}

void TForm2014a::lajemistaClick() {
  if (!lajemista->isChecked()) return;
  Label70->setText(" LAJES MISTAS");
  // Hidden before adjustSize, so that the panel shrinks to the rows really shown.
  CheckBox3->setVisible(false);
  Panel20->adjustSize();
  // Sits to the right of Panel14, a little above its middle: with Panel14 at y = 100 and 337 high,
  // y is 100 + 168 - 10 = 258.
  Panel20->move(Panel14->x() + Panel14->width(), Panel14->y() + Panel14->height() / 2 - 10);
  Panel20->setVisible(true);
  Panel20->raise();
}

void TForm2014a::lajetrelicaClick() {
  if (!lajetrelica->isChecked()) return;
  Label70->setText(" LAJES TRELICADA");
  // The lattice slab uses the same five measures plus this box, which must be visible before
  // adjustSize for its row to be counted.
  CheckBox3->setVisible(true);
  Panel20->adjustSize();
  Panel20->move(Panel14->x() + Panel14->width(), Panel14->y() + Panel14->height() / 2 - 10);
  Panel20->setVisible(true);
  Panel20->raise();
}

// ---- Hidden buttons and the report ------------------------------------------------

void TForm2014a::CompactaLajeClick() {
  // CompactaLaje returns whether it changed the table, and only then is the plan marked.
  if (estado.CompactaLaje()) marcaAlterado(true);
}

// The qualified name calls the model function of the same name; without the namespace the method
// would not reach it.
void TForm2014a::Button54Click() { vz::plantor::Button54Click(estado); }

void TForm2014a::Button56Click() {
  Panel17->move(Panel14->x() + Panel14->width(), Panel14->y());
  // The lines below are appended, so without this a second check would add its report to the
  // first.
  Memo1->clear();
  for (const std::string& linha :
       vz::plantor::RelatorioVerificaVigas(estado, st.ObraEmUso, estado.Cabecalho.Proprietario))
    Memo1->appendPlainText(QString::fromStdString(linha));
  // Button94Click hides the memo as well as its panel, so showing the panel alone would leave the
  // report invisible.
  Memo1->setVisible(true);
  Panel17->setVisible(true);
  Panel17->raise();
}

void TForm2014a::Button94Click() {
  Memo1->setVisible(false);
  Panel17->setVisible(false);
}

// ---- Panel24: beam links ----------------------------------------------------------

void TForm2014a::Image88Click() {
  // Each refusal returns before the plan is marked as changed or the table is touched.
  if (estado.PontoBaseInformado == 0) {
    mostraMensagem(" Crítica da entrada de dados ", " Ponto Base não informado");
    return;
  }
  // The floor whose number equals the floor count is the foundation, which has no links to edit:
  // with 4 floors, that is floor 4.
  if (estado.PisoAtivo == estado.Cabecalho.NumeroDePisos) {
    mostraMensagem(" Crítica da entrada de dados ", " No Piso Fundação não tem Vinculos a Restringir ou Liberar");
    return;
  }
  marcaAlterado(true);
  estado.AlterouVinculos = 0;
  // The table is built only when empty, so opening the panel again keeps the links already
  // released. Button104Click is the way to build it anew.
  if (estado.nuvinculos == 0) vz::plantor::CriaTabelaVinculos(estado);
  Panel24->adjustSize();
  // A panel already on screen stays where the user moved it.
  if (!Panel24->isVisible()) Panel24->move(Image1->x() + 33, Image1->y() + 1);
  Panel24->setVisible(true);
  Panel24->raise();
  // Links count from 1. The index is set before mostraVinculo, which displays whatever link it
  // points to.
  nuvinculoativo = 1;
  mostraVinculo();
}

// Shows link nuvinculoativo with its counter, main beam and up to five linked beams. The handlers
// that step, release or bind call it afterwards, so the panel is always rebuilt from the model
// rather than patched.
void TForm2014a::mostraVinculo() {
  const vz::plantor::VistaVinculo v = vz::plantor::MostraVinculo(estado, nuvinculoativo);
  Edit59->setText(QString::number(v.atual));
  Edit60->setText(QString::number(v.total));
  Edit53->setText(QString::fromStdString(v.viga));
  Iengaste->setVisible(false);
  Iapoio->setVisible(false);
  Button118->setVisible(false);
  Button119->setVisible(false);
  // An empty beam name means there is no link to show; both icons and both buttons then stay
  // hidden, so nothing can be released or bound.
  const bool existe = !v.viga.empty();
  if (existe) {
    Button119->setVisible(v.liberado);
    Iapoio->setVisible(v.liberado);
    Button118->setVisible(!v.liberado);
    Iengaste->setVisible(!v.liberado);
  }
  QPalette pal = Edit53->palette();
  // The values are in alpha, red, green, blue order: a released link shows its beam in opaque
  // blue, a bound one in opaque red.
  pal.setColor(QPalette::Text, v.liberado ? QColor::fromRgba(0xFF0000FFu) : QColor::fromRgba(0xFFFF0000u));
  Edit53->setPalette(pal);
  QLineEdit* outras[5] = {Edit54, Edit55, Edit56, Edit57, Edit58};
  for (int k = 0; k < 5; ++k) {
    // Boxes without a beam are hidden, so a link of two further beams shows two boxes.
    outras[k]->setVisible(!v.outras[k].empty());
    outras[k]->setText(QString::fromStdString(v.outras[k]));
  }
  Image3Click();
}

void TForm2014a::Button107Click() {
  nuvinculoativo = vz::plantor::ProximoVinculo(estado, nuvinculoativo);
  mostraVinculo();
}

void TForm2014a::Button117Click() {
  nuvinculoativo = vz::plantor::VinculoAnterior(estado, nuvinculoativo);
  mostraVinculo();
}

void TForm2014a::Button118Click() {
  // The last argument is the new state: true releases the link, false in Button119Click binds it.
  // The refresh then swaps the button and the icon.
  vz::plantor::LiberaVinculo(estado, nuvinculoativo, true);
  mostraVinculo();
}

void TForm2014a::Button119Click() {
  vz::plantor::LiberaVinculo(estado, nuvinculoativo, false);
  mostraVinculo();
}

// Rebuilds the table whatever nuvinculos holds, while Image88Click does so only when it is 0.
void TForm2014a::Button104Click() { vz::plantor::CriaTabelaVinculos(estado); }

void TForm2014a::Button105Click() {
  Panel24->setVisible(false);
  // The beams picked out for the link on display are all dropped before Image3Click runs, so it no
  // longer finds them set.
  estado.AchouAViga = estado.AchouAViga1 = estado.AchouAViga2 = estado.AchouAViga3 = estado.AchouAViga4 =
      estado.AchouAViga5 = 0;
  Image3Click();
}

}  // namespace plantor
