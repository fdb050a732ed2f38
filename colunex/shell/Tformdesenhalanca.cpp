// The column program's viewer window and its drawing engine: layout of the
// controls, and the handlers of the plan, the drawing lists and output, the
// drawing view tools and the DXF settings.
#include "colunex/shell/Tformdesenhalanca.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "colunex/shell/TZCalculaPilar.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "platform/qtcanvas.h"
#include "platform/timers.h"
#include "shared/encoding.h"
#include "shared/palette.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace colunex {

using vz::platform::make;
namespace vc = vz::colunex;

namespace {

// Pixel size shared by the plan and the drawing. FormCreate also takes the proportion of the full
// views from it, 452 / 350 or about 1.29, so a change here alters the world limits as well as the
// layout.
constexpr int kLarguraImagem = 452;
constexpr int kAlturaImagem = 350;

QPushButton* botao(const char* nome, QWidget* pai, const QString& texto, int largura = 0) {
  auto* b = make<QPushButton>(nome, pai);
  b->setText(texto);
  if (largura > 0) b->setFixedWidth(largura);
  return b;
}

QLineEdit* leitura(const char* nome, QWidget* pai, int largura) {
  auto* e = make<QLineEdit>(nome, pai);
  e->setReadOnly(true);
  e->setFixedWidth(largura);
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  fundoDaJanela(e);
  return e;
}

// A colour swatch: a flat button painted in a palette colour.
QPushButton* amostra(const std::string& nome, QWidget* pai) {
  auto* b = make<QPushButton>(nome.c_str(), pai);
  b->setFixedSize(40, 20);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// The tooltip carries the palette index, so two steps that look alike on the swatch can still be
// told apart. Each handler that changes or reloads a colour has to call this itself, since the
// button holds no link to the index.
void pintaAmostra(QPushButton* b, int32_t indice) {
  const QColor c = vz::toQColor(vz::corDaTabela(indice));
  b->setStyleSheet(QString("QPushButton { background: %1; border: 1px solid #404040; }").arg(c.name()));
  b->setToolTip(QString("Cor %1").arg(indice));
}

// Captions of the plan's display switches and colours.
const char* kChaves[11] = {"",
                           "Mostra Linhas Auxiliares",
                           "Mostra Nome do Pontos",
                           "Mostra Nome Lajes",
                           "Mostra Nome Bordos",
                           "Mostra Nome Vigas",
                           "Mostra Nome Barras",
                           "Mostra Nome Portas/Janelas",
                           "Mostra Arquitetura",
                           "Mostra Pilares",
                           "Mostra Vigas"};
// The order is that of indiceDaCor, since the same number picks the caption, the two step buttons
// and the colour. Entry 0 is a filler that lets the loops run from 1 to 8.
const char* kCores[9] = {"",
                         "Cor dos Pilares",
                         "Cor dos Pontos",
                         "Cor das Linhas Auxiliares",
                         "Cor do Fundo",
                         "Cor das Barras",
                         "Cor das Portas/Janelas",
                         "Cor das Lajes",
                         "Cor das Vigas"};
// Names of the "+" and "-" buttons of each plan colour.
const char* kCorMais[9] = {"", "ilButton13", "ilButton14", "ilButton15", "ilButton16",
                           "ilButton17", "ilButton18", "ilButton19", "ilButton20"};
// The numbers in these names do not run in order, and nothing depends on them: a button acts on a
// colour through its position in the array. Moving a name moves the object name to another
// colour's button.
const char* kCorMenos[9] = {"", "ilButton27", "ilButton28", "ilButton26", "ilButton21",
                            "ilButton25", "ilButton24", "ilButton23", "ilButton22"};
// DXF settings rows: swatch, "+", "-".
const char* kDxfLinhas[7] = {"Texto Ferro", "Texto Selo", "Texto Tabelas", "Linha Contorno",
                             "Linha Ferro", "Linha Margens", "Linha Quadro"};
// Rows 0 to 2 are texts and rows 3 to 6 are lines. The captions, both button arrays, ilNumberBox
// and corDxfTrabalho_ share this order, and the settings handlers reach line i as 3 + i.
const char* kDxfCor[7] = {"ilColorButton9",  "ilColorButton10", "ilColorButton11", "ilColorButton19",
                          "ilColorButton17", "ilColorButton16", "ilColorButton15"};
const char* kDxfMais[7] = {"ilButton40", "ilButton39", "ilButton38", "ilButton58",
                           "ilButton50", "ilButton51", "ilButton52"};
const char* kDxfMenos[7] = {"ilButton41", "ilButton42", "ilButton43", "ilButton59",
                            "ilButton53", "ilButton54", "ilButton55"};

// Returns a pointer into e, so a write through it changes the display settings at once. Outside
// 1..8 the result is null; the loops that dereference it directly stay within that range, while
// CorPlanta tests it.
int32_t* indiceDaCor(vc::ExibicaoPlanta& e, int32_t i) {
  int32_t* c[9] = {nullptr,     &e.corpilardes, &e.corptdes, &e.corlinauxdes, &e.corfundodes,
                   &e.corbrdes, &e.corpjdes,    &e.corljdes, &e.corvgdes};
  return i >= 1 && i <= 8 ? c[i] : nullptr;
}

// Same order as the captions in kChaves and the check boxes, which lets the copies between boxes
// and settings be plain loops over 1..10. A new switch needs an entry at the same position in all
// of them.
int32_t* chave(vc::ExibicaoPlanta& e, int32_t i) {
  int32_t* c[11] = {nullptr,
                    &e.mostralinauxdes,
                    &e.mostranomepontodes,
                    &e.mostranomelajedes,
                    &e.mostranomebordodes,
                    &e.mostranomevigades,
                    &e.mostranomebarrades,
                    &e.mostranomepjdes,
                    &e.mostradxfdes,
                    &e.mostrapilardes,
                    &e.mostravigades};
  return i >= 1 && i <= 10 ? c[i] : nullptr;
}

// A press on one of the two views (the plan or the drawing), with that
// view's own state: the press before it is kept, then by the view's tool
// (3 zoom window, 2 zoom on the point, 1 move) the second press closes the
// window, the point is zoomed on, or the drag is armed. True when the view
// must be drawn again.
bool pressaoNaVista(vc::UniversoPixel& u, vc::EstadoMove& mv, int32_t comando, int32_t& nosel, double& OldPosMousex,
                    double& OldPosMousey, double X, double Y) {
  // The earlier position must be saved before it is overwritten, because the zoom window needs
  // both corners. With presses at (100, 300) and then (200, 150), the second call passes 100, 300,
  // 200, 150 to ZoomJanela.
  OldPosMousex = mv.PosMousex;
  OldPosMousey = mv.PosMousey;
  mv.PosMousex = X;
  mv.PosMousey = Y;
  switch (comando) {
    case 3:
      // The first press brings the count to 1 and draws nothing; the second brings it to 2, resets
      // it for the next window and asks for a redraw.
      if (++nosel >= 2) {
        nosel = 0;
        vc::ZoomJanela(u, OldPosMousex, OldPosMousey, X, Y);
        return true;
      }
      return false;
    case 2: vc::ZoomNoPonto(u, X, Y); return true;
    // Nothing moves yet: the press sets the flag and the starting position, and the view's mouse
    // move handler then calls PassoMove with them.
    case 1: mv.movedinamico = true; return false;
    default: return false;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The window.

PainelVisor::PainelVisor(QWidget* parent) : QWidget(parent, Qt::Window) {
  // With the window flag the panel is a separate window, yet it still belongs to its parent and is
  // destroyed with it. The constructor just creates the controls; they do nothing until a
  // Tformdesenhalanca is built on this panel and connects them.
  setObjectName("PainelVisor");
  setWindowTitle("Colunex - Planta do Piso e Desenhos");
  auto* raiz = new QVBoxLayout(this);
  raiz->setContentsMargins(8, 8, 8, 8);
  raiz->setSpacing(6);
  auto* topo = new QHBoxLayout;
  topo->addWidget(montaPlanta());
  topo->addWidget(montaDesenho());
  topo->addStretch();
  raiz->addLayout(topo);

  // A stacked widget shows the first page added, so the drawing list must go in before the DXF
  // settings. The settings handlers later switch between the two pages by widget, not by index.
  pilhaPaineis = make<QStackedWidget>("pilhaPaineis", this);
  pilhaPaineis->addWidget(montaLista());
  pilhaPaineis->addWidget(montaConfigDxf());
  raiz->addWidget(pilhaPaineis);

  auto* st = new QHBoxLayout;
  st->addWidget(new QLabel("Status ", this));
  ilEdit8 = make<QLineEdit>("ilEdit8", this);
  ilEdit8->setReadOnly(true);
  st->addWidget(ilEdit8, 1);
  ilampulheta = make<QProgressBar>("ilampulheta", this);
  // An empty range turns the bar into a busy indicator with no percentage. It stays hidden except
  // while ilButton35Click is working.
  ilampulheta->setRange(0, 0);
  ilampulheta->setFixedWidth(120);
  ilampulheta->setTextVisible(false);
  ilampulheta->setVisible(false);
  st->addWidget(ilampulheta);
  raiz->addLayout(st);
  raiz->addStretch();
}

void PainelVisor::closeEvent(QCloseEvent* e) {
  // The callback is optional and runs before the window goes away; the main window uses it to
  // leave its expanded state, after which level and column steps no longer drive the viewer.
  // Accepting the event hides the window without deleting it here, so the engine's reference to
  // the controls stays valid.
  if (aoFechar) aoFechar();
  e->accept();
}

QWidget* PainelVisor::montaPlanta() {
  auto* g = new QGroupBox("Planta do Piso", this);
  auto* h = new QHBoxLayout(g);
  auto* ferr = new QVBoxLayout;
  ilBt9 = botao("ilBt9", g, "+", 96);
  ilBt10 = botao("ilBt10", g, "-", 96);
  ilBt46 = botao("ilBt46", g, "#", 96);
  ilBt45 = botao("ilBt45", g, "Move", 96);
  ilBt44 = botao("ilBt44", g, "Zoom ", 96);
  ilBt47 = botao("ilBt47", g, "Z Janela", 96);
  ilBt11 = botao("ilBt11", g, "Quem Mostrar ?", 96);
  ilBt9->setToolTip("Aproxima");
  ilBt10->setToolTip("Afasta");
  ilBt46->setToolTip("Planta inteira");
  // A checkable button toggles itself on a click, before its handler runs. The handler therefore
  // goes through ferramenta, which sets the state of all three tool buttons again so that they
  // agree with the active command.
  for (QPushButton* b : {ilBt45, ilBt44, ilBt47}) b->setCheckable(true);
  for (QPushButton* b : {ilBt9, ilBt10, ilBt46, ilBt45, ilBt44, ilBt47, ilBt11}) ferr->addWidget(b);
  ferr->addStretch();
  h->addLayout(ferr);

  auto* direita = new QVBoxLayout;
  pilhaPlanta = make<QStackedWidget>("pilhaPlanta", g);
  // Added before the options page, so the plan is what the stack shows first. ilBt11Click and
  // ilBt12Click switch between the two pages.
  Imagelancamento = new vz::platform::BitmapView("Imagelancamento", pilhaPlanta);
  Imagelancamento->setFixedSize(kLarguraImagem, kAlturaImagem);
  Imagelancamento->setCursor(Qt::PointingHandCursor);
  Imagelancamento->setToolTip("Duplo clique sobre um pilar: torna-o o pilar ativo");
  pilhaPlanta->addWidget(Imagelancamento);
  pilhaPlanta->addWidget(montaOpcoes());
  // The stack has the same fixed size as the image, so opening the options neither moves the rest
  // of the window nor changes the plan's scale.
  pilhaPlanta->setFixedSize(kLarguraImagem, kAlturaImagem);
  direita->addWidget(pilhaPlanta);
  auto* leit = new QHBoxLayout;
  leit->addWidget(new QLabel("X", g));
  // These two fields show the pointer position for both views, and the double click on the plan
  // reads its point back from them. Changing their text format would therefore also change how a
  // column is picked.
  ilEdit3 = leitura("ilEdit3", g, 72);
  leit->addWidget(ilEdit3);
  leit->addWidget(new QLabel("mm    Y", g));
  ilEdit2 = leitura("ilEdit2", g, 72);
  leit->addWidget(ilEdit2);
  leit->addWidget(new QLabel("mm", g));
  leit->addSpacing(12);
  PisoPlanta = make<QLabel>("PisoPlanta", g);
  leit->addWidget(PisoPlanta, 1);
  direita->addLayout(leit);
  h->addLayout(direita);
  return g;
}

QWidget* PainelVisor::montaOpcoes() {
  ilPa1 = make<QWidget>("ilPa1", this);
  auto* v = new QVBoxLayout(ilPa1);
  v->setContentsMargins(6, 4, 6, 4);
  v->setSpacing(2);
  auto* t = new QLabel("<b>O que mostrar na planta</b>", ilPa1);
  v->addWidget(t);
  auto* ch = new QGridLayout;
  ch->setVerticalSpacing(0);
  for (int i = 1; i <= 10; ++i) {
    ilCheckBox[std::size_t(i)] = make<QCheckBox>(("ilCheckBox" + std::to_string(i)).c_str(), ilPa1);
    ilCheckBox[std::size_t(i)]->setText(QString::fromUtf8(kChaves[i]));
    // Fills five rows downwards and then starts a second column: box 5 goes to row 4, column 0,
    // and box 7 to row 1, column 1.
    ch->addWidget(ilCheckBox[std::size_t(i)], (i - 1) % 5, (i - 1) / 5);
  }
  // FormCreate copies the boxes into the display settings before the first floor is read, so this
  // tick is what turns the columns on until the load sets the switches.
  ilCheckBox[9]->setChecked(true);
  v->addLayout(ch);
  auto* tc = new QHBoxLayout;
  tc->addWidget(new QLabel("<b>Cores</b>", ilPa1));
  tc->addStretch();
  ilBt12 = botao("ilBt12", ilPa1, "Fecha", 96);
  tc->addWidget(ilBt12);
  v->addLayout(tc);
  auto* cg = new QGridLayout;
  cg->setVerticalSpacing(1);
  for (int i = 1; i <= 8; ++i) {
    cg->addWidget(new QLabel(QString::fromUtf8(kCores[i]), ilPa1), i - 1, 0);
    // The minus button, swatch and plus button are stored under the colour's own number, the one
    // the engine later passes to CorPlanta.
    corMenos[std::size_t(i)] = botao(kCorMenos[i], ilPa1, "-", 24);
    ilColorButton[std::size_t(i)] = amostra("ilColorButton" + std::to_string(i), ilPa1);
    corMais[std::size_t(i)] = botao(kCorMais[i], ilPa1, "+", 24);
    cg->addWidget(corMenos[std::size_t(i)], i - 1, 1);
    cg->addWidget(ilColorButton[std::size_t(i)], i - 1, 2);
    cg->addWidget(corMais[std::size_t(i)], i - 1, 3);
  }
  cg->setColumnStretch(4, 1);
  v->addLayout(cg);
  v->addStretch();
  return ilPa1;
}

QWidget* PainelVisor::montaDesenho() {
  auto* g = new QGroupBox("Desenho", this);
  auto* h = new QHBoxLayout(g);
  auto* ferr = new QVBoxLayout;
  ilButton56 = botao("ilButton56", g, "+", 96);
  ilButton57 = botao("ilButton57", g, "-", 96);
  ilButton61 = botao("ilButton61", g, "#", 96);
  ilButton62 = botao("ilButton62", g, "Move ", 96);
  ilButton63 = botao("ilButton63", g, "Zoom ", 96);
  ilButton64 = botao("ilButton64", g, "Z Janela", 96);
  ilButton48 = botao("ilButton48", g, "Novo Desenho", 96);
  ilButton56->setToolTip("Aproxima");
  ilButton57->setToolTip("Afasta");
  ilButton61->setToolTip("Desenho inteiro");
  ilButton48->setToolTip("Limpa a área do desenho");
  // Same arrangement as on the plan: ferramenta settles which of the three is down. The other
  // buttons of this column act once and keep no state.
  for (QPushButton* b : {ilButton62, ilButton63, ilButton64}) b->setCheckable(true);
  for (QPushButton* b : {ilButton56, ilButton57, ilButton61, ilButton62, ilButton63, ilButton64, ilButton48})
    ferr->addWidget(b);
  ferr->addStretch();
  h->addLayout(ferr);
  ilImagemDesenho = new vz::platform::BitmapView("ilImagemDesenho", g);
  ilImagemDesenho->setFixedSize(kLarguraImagem, kAlturaImagem);
  h->addWidget(ilImagemDesenho, 0, Qt::AlignTop);
  return g;
}

QWidget* PainelVisor::montaLista() {
  ilPanel2 = make<QGroupBox>("ilPanel2", this);
  static_cast<QGroupBox*>(ilPanel2)->setTitle("Desenhos");
  auto* h = new QHBoxLayout(ilPanel2);

  auto* a = new QGridLayout;
  // Radio buttons with the same parent exclude one another by default. This group and the one for
  // the output choice keep the two pairs in this panel independent; without them, choosing the
  // output would clear the list mode.
  auto* modo = new QButtonGroup(ilPanel2);
  ilSel01 = make<QRadioButton>("ilSel01", ilPanel2);
  ilSel01->setText("Elementos Isolados");
  ilSel01->setChecked(true);
  ilSel02 = make<QRadioButton>("ilSel02", ilPanel2);
  ilSel02->setText("Pranchas Montadas");
  modo->addButton(ilSel01);
  modo->addButton(ilSel02);
  a->addWidget(ilSel01, 0, 0, 1, 2);
  a->addWidget(ilSel02, 0, 2, 1, 2);
  ilImage1 = botao("ilImage1", ilPanel2, "Lajes");
  ilImage2 = botao("ilImage2", ilPanel2, "Vigas");
  ilImage3 = botao("ilImage3", ilPanel2, "Fundações");
  ilImage4 = botao("ilImage4", ilPanel2, "Pilares");
  ilImage1->setToolTip("Lista os desenhos de lajes do piso");
  ilImage2->setToolTip("Lista os desenhos de vigas do piso");
  ilImage3->setToolTip("Lista os desenhos de fundações");
  ilImage4->setToolTip("Lista os desenhos de pilares do nível");
  a->addWidget(ilImage1, 1, 0);
  a->addWidget(ilImage2, 1, 1);
  a->addWidget(ilImage3, 1, 2);
  a->addWidget(ilImage4, 1, 3);
  a->addWidget(new QLabel("Piso Pilares", ilPanel2), 2, 0);
  auto* np = new QHBoxLayout;
  // These two step the column level, and the plan follows when that level lies on another floor.
  // The button on the row below steps the plan's floor and leaves the column level alone.
  ilButton33 = botao("ilButton33", ilPanel2, "<<", 36);
  ilEdit6 = make<QLineEdit>("ilEdit6", ilPanel2);
  ilEdit6->setReadOnly(true);
  ilEdit6->setMinimumWidth(120);
  ilButton34 = botao("ilButton34", ilPanel2, ">>", 36);
  np->addWidget(ilButton33);
  np->addWidget(ilEdit6, 1);
  np->addWidget(ilButton34);
  a->addLayout(np, 2, 1, 1, 3);
  a->addWidget(new QLabel("Piso Ativo", ilPanel2), 3, 0);
  auto* pa = new QHBoxLayout;
  ilButton32 = botao("ilButton32", ilPanel2, "<<", 36);
  ilButton32->setToolTip("Piso anterior na planta");
  PisoAtivoVisor = make<QLineEdit>("PisoAtivoVisor", ilPanel2);
  PisoAtivoVisor->setReadOnly(true);
  pa->addWidget(ilButton32);
  pa->addWidget(PisoAtivoVisor, 1);
  a->addLayout(pa, 3, 1, 1, 3);
  a->setRowStretch(4, 1);
  h->addLayout(a);

  ilListaNome = make<QListWidget>("ilListaNome", ilPanel2);
  ilListaNome->setMinimumWidth(360);
  ilListaNome->setFixedHeight(150);
  h->addWidget(ilListaNome, 1);

  auto* c = new QVBoxLayout;
  ilButton35 = botao("ilButton35", ilPanel2, "Mostra Desenho");
  QFont f = ilButton35->font();
  f.setBold(true);
  ilButton35->setFont(f);
  c->addWidget(ilButton35);
  auto* saida = new QButtonGroup(ilPanel2);
  ilRadioButton1 = make<QRadioButton>("ilRadioButton1", ilPanel2);
  ilRadioButton1->setText("Saída no Vídeo");
  // Screen output is the starting choice, and it matters beyond this panel: the main window
  // redraws the drawing after a level or column step just when this button is checked.
  ilRadioButton1->setChecked(true);
  ilRadioButton2 = make<QRadioButton>("ilRadioButton2", ilPanel2);
  ilRadioButton2->setText("Saída DXF arquivo");
  saida->addButton(ilRadioButton1);
  saida->addButton(ilRadioButton2);
  c->addWidget(ilRadioButton1);
  c->addWidget(ilRadioButton2);
  ilCheckBox11 = make<QCheckBox>("ilCheckBox11", ilPanel2);
  ilCheckBox11->setText("Saída Dxf compatível R14 ");
  c->addWidget(ilCheckBox11);
  auto* vis = new QHBoxLayout;
  ilImage5 = botao("ilImage5", ilPanel2, "Visualizador DXF...");
  ilImage5->setToolTip("Escolhe o programa que abre os arquivos DXF (nesta execução)");
  visorDxf = make<QLabel>("visorDxf", ilPanel2);
  vis->addWidget(ilImage5);
  vis->addWidget(visorDxf, 1);
  c->addLayout(vis);
  ilButton36 = botao("ilButton36", ilPanel2, "Configura Fontes e Linhas Dxf");
  c->addWidget(ilButton36);
  c->addStretch();
  h->addLayout(c);
  return ilPanel2;
}

QWidget* PainelVisor::montaConfigDxf() {
  ilPanel3 = make<QGroupBox>("ilPanel3", this);
  static_cast<QGroupBox*>(ilPanel3)->setTitle("Fontes e Linhas do DXF");
  auto* h = new QHBoxLayout(ilPanel3);
  auto* t = new QGridLayout;
  t->addWidget(new QLabel("<b>Textos</b>", ilPanel3), 0, 0);
  t->addWidget(new QLabel("Fonte", ilPanel3), 0, 1);
  t->addWidget(new QLabel("Tamanho", ilPanel3), 0, 2);
  t->addWidget(new QLabel("Cor", ilPanel3), 0, 3, 1, 3, Qt::AlignHCenter);
  const char* nomesTexto[3] = {"Ferro", "Selo", "Tabelas"};
  // All seven rows are created first and placed afterwards, because the texts and the lines go
  // into two separate grids: indices 0 to 2 into the first and 3 to 6 into the second.
  for (int i = 0; i < 7; ++i) {
    corDxfMenos[std::size_t(i)] = botao(kDxfMenos[i], ilPanel3, "-", 24);
    corDxf[std::size_t(i)] = amostra(kDxfCor[i], ilPanel3);
    corDxfMais[std::size_t(i)] = botao(kDxfMais[i], ilPanel3, "+", 24);
    corDxf[std::size_t(i)]->setAccessibleName(kDxfLinhas[i]);
    ilNumberBox[std::size_t(i)] = make<QSpinBox>(("ilNumberBox" + std::to_string(i + 1)).c_str(), ilPanel3);
    ilNumberBox[std::size_t(i)]->setRange(0, 999);
    ilNumberBox[std::size_t(i)]->setFixedWidth(64);
  }
  for (int i = 0; i < 3; ++i) {
    t->addWidget(new QLabel(nomesTexto[i], ilPanel3), i + 1, 0);
    // Gives the names ilEdit11 to ilEdit13 for the three text rows.
    ilEditFonte[std::size_t(i)] = make<QLineEdit>(("ilEdit" + std::to_string(11 + i)).c_str(), ilPanel3);
    // This limit counts characters as they are typed. ilButton37Click applies the limit again to
    // the converted bytes, which are what gets stored.
    ilEditFonte[std::size_t(i)]->setMaxLength(int(vc::kMaxNomeFonte));
    ilEditFonte[std::size_t(i)]->setMinimumWidth(140);
    t->addWidget(ilEditFonte[std::size_t(i)], i + 1, 1);
    t->addWidget(ilNumberBox[std::size_t(i)], i + 1, 2);
    t->addWidget(corDxfMenos[std::size_t(i)], i + 1, 3);
    t->addWidget(corDxf[std::size_t(i)], i + 1, 4);
    t->addWidget(corDxfMais[std::size_t(i)], i + 1, 5);
  }
  t->setRowStretch(4, 1);
  h->addLayout(t);
  h->addSpacing(24);
  auto* l = new QGridLayout;
  l->addWidget(new QLabel("<b>Linhas</b>", ilPanel3), 0, 0);
  l->addWidget(new QLabel("Espessura", ilPanel3), 0, 1);
  l->addWidget(new QLabel("Cor", ilPanel3), 0, 2, 1, 3, Qt::AlignHCenter);
  const char* nomesLinha[4] = {"Contorno", "Ferro", "Margens", "Quadro"};
  for (int i = 0; i < 4; ++i) {
    l->addWidget(new QLabel(nomesLinha[i], ilPanel3), i + 1, 0);
    l->addWidget(ilNumberBox[std::size_t(3 + i)], i + 1, 1);
    l->addWidget(corDxfMenos[std::size_t(3 + i)], i + 1, 2);
    l->addWidget(corDxf[std::size_t(3 + i)], i + 1, 3);
    l->addWidget(corDxfMais[std::size_t(3 + i)], i + 1, 4);
  }
  l->setRowStretch(5, 1);
  h->addLayout(l);
  h->addStretch();
  auto* b = new QVBoxLayout;
  ilButton37 = botao("ilButton37", ilPanel3, "Ok", 96);
  ilButton60 = botao("ilButton60", ilPanel3, "Cancela", 96);
  b->addWidget(ilButton37);
  b->addWidget(ilButton60);
  b->addStretch();
  h->addLayout(b);
  return ilPanel3;
}

// ---------------------------------------------------------------------------
// The engine.

Tformdesenhalanca::Tformdesenhalanca(PainelVisor& v, LigacaoVisor l, QObject* parent)
    : QObject(parent), v_(v), l_(std::move(l)) {
  setObjectName("formdesenhalanca");
  // Using this object as the context makes Qt drop the connections when the engine is destroyed.
  // The mouse callbacks of the two views are plain functions that hold the same pointer, so they
  // count on the engine living as long as the views receive events.
  auto liga = [this](QPushButton* b, auto fn) { connect(b, &QPushButton::clicked, this, fn); };
  liga(v_.ilBt9, [this] { ilBt9Click(); });
  liga(v_.ilBt10, [this] { ilBt10Click(); });
  liga(v_.ilBt46, [this] { ilBt46Click(); });
  liga(v_.ilBt45, [this] { ilBt45Click(); });
  liga(v_.ilBt44, [this] { ilBt44Click(); });
  liga(v_.ilBt47, [this] { ilBt47Click(); });
  liga(v_.ilBt11, [this] { ilBt11Click(); });
  liga(v_.ilBt12, [this] { ilBt12Click(); });
  for (int i = 1; i <= 8; ++i) {
    // The index is captured by value; a reference would be left pointing at a loop variable that
    // no longer exists when the button is clicked.
    liga(v_.corMais[std::size_t(i)], [this, i] { CorPlanta(i, 1); });
    liga(v_.corMenos[std::size_t(i)], [this, i] { CorPlanta(i, -1); });
  }
  v_.Imagelancamento->onMouseMove = [this](double x, double y) { ImagelancamentoMouseMove(x, y); };
  // The mouse button is ignored, so a press of any of them counts as a point for the active tool.
  v_.Imagelancamento->onMouseDown = [this](double x, double y, Qt::MouseButton) { ImagelancamentoMouseDown(x, y); };
  v_.Imagelancamento->onDoubleClick = [this](double, double) { ImagelancamentoDblClick(); };
  liga(v_.ilButton32, [this] { Button30Click(); });
  liga(v_.ilImage1, [this] { ilImage1Click(); });
  liga(v_.ilImage2, [this] { ilImage2Click(); });
  liga(v_.ilImage3, [this] { ilImage3Click(); });
  liga(v_.ilImage4, [this] { ilImage4Click(); });
  liga(v_.ilButton33, [this] { ilButton33Click(); });
  liga(v_.ilButton34, [this] { ilButton34Click(); });
  liga(v_.ilButton35, [this] { ilButton35Click(); });
  liga(v_.ilImage5, [this] { ilImage5Click(); });
  // A double click on a row is a second way into the same output, and disabling the button does
  // not stop it. The ocupado flag in ilButton35Click covers both ways.
  connect(v_.ilListaNome, &QListWidget::itemDoubleClicked, this, [this] { ilButton35Click(); });
  liga(v_.ilButton56, [this] { ilButton56Click(); });
  liga(v_.ilButton57, [this] { ilButton57Click(); });
  liga(v_.ilButton61, [this] { ilButton61Click(); });
  liga(v_.ilButton62, [this] { ilButton62Click(); });
  liga(v_.ilButton63, [this] { ilButton63Click(); });
  liga(v_.ilButton64, [this] { ilButton64Click(); });
  liga(v_.ilButton48, [this] { ilButton48Click(); });
  v_.ilImagemDesenho->onMouseMove = [this](double x, double y) { ilImagemDesenhoMouseMove(x, y); };
  v_.ilImagemDesenho->onMouseDown = [this](double x, double y, Qt::MouseButton) { ilImagemDesenhoMouseDown(x, y); };
  liga(v_.ilButton36, [this] { ilButton36Click(); });
  liga(v_.ilButton37, [this] { ilButton37Click(); });
  liga(v_.ilButton60, [this] { ilButton60Click(); });
  for (int i = 0; i < 7; ++i) {
    liga(v_.corDxfMais[std::size_t(i)], [this, i] { CorDxf(i, 1); });
    liga(v_.corDxfMenos[std::size_t(i)], [this, i] { CorDxf(i, -1); });
  }
}

void Tformdesenhalanca::status(const std::string& t) { v_.ilEdit8->setText(QString::fromStdString(t)); }

// Brings the viewer to its first picture and must run once after construction, before the other
// handlers are used. The order matters: the images exist before the scales are set, the defaults
// are in place before the project's own settings are read, and the project is loaded before
// Button7Click asks for a floor.
void Tformdesenhalanca::FormCreate() {
  NumeroPontoSel = l_.NuPontoSel();
  verdxf.clear();
  v_.visorDxf->setText("(abridor da área de trabalho)");
  v_.ilListaNome->clear();
  itens.clear();
  // Viewports: the plan and the drawing, 452 x 350 pixels.
  QImage img(kLarguraImagem, kAlturaImagem, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  // Both views start from the same white image. The drawing handlers paint into these bitmaps in
  // place and return early, or skip the painting, while a bitmap is null.
  v_.Imagelancamento->setBitmap(img);
  v_.ilImagemDesenho->setBitmap(img);
  for (vc::UniversoPixel* x : {&u, &u1}) {
    x->DeltaZoom = 4.0;
    x->DeltaZoomINOUT = 8.0;
    // The full views take the images' proportions, so plans and drawings
    // are not stretched.
    x->multiplicador = double(kLarguraImagem) / kAlturaImagem;
    x->xcliente = x->ycliente = 0;
    x->InitUniverso(kLarguraImagem, kAlturaImagem);
  }
  exib.Limiteydes = 19000;
  // The width follows the image's proportion: 19000 x 452 / 350 gives 24537 after truncation. The
  // world window is then 24537 by 19000 until a load changes the limits. The same is done for the
  // drawing below.
  exib.Limitexdes = int32_t(u.multiplicador * 19000.0);
  if (exib.Limitexdes > 0) u.SetUniverso(0, 0, exib.Limitexdes, 19000);
  modelo.Limiteydes1 = 19000;
  modelo.Limitexdes1 = int32_t(u1.multiplicador * 19000.0);
  if (modelo.Limitexdes1 > 0) u1.SetUniverso(0, 0, modelo.Limitexdes1, 19000);
  // DXF settings: missing file, empty names and zeros.
  cfg = vc::ConfigDxf{};
  vc::LeConfigDxf(vc::caminhoConfigDxf(), cfg);
  // Display settings until the project's display file gives its own: a
  // white background and colours that stand out on it.
  exib.corpilardes = 6;
  exib.corptdes = 7;
  exib.corlinauxdes = 7;
  exib.corfundodes = 15;
  exib.corbrdes = 0;
  exib.corpjdes = 5;
  exib.corljdes = 2;
  exib.corvgdes = 4;
  // The viewer's own copy of the project.
  const std::string m = vc::LeProjetoVisor(proj, l_.NuPiAtivo());
  // The level is kept within the project just read, which may hold fewer levels than the main
  // window's state: level 8 of a project with 6 levels becomes 5. The inner max keeps the upper
  // bound at 0 for a project with no levels.
  NumeroPisoPilar = std::clamp(l_.nivelAtivo(), 0, std::max(0, proj.Numero_de_Pisos - 1));
  // The boxes go into the settings before the floor is read. Button7Click then copies the other
  // way, from the settings to the boxes.
  chavesDasCaixas();
  if (!m.empty()) status(m);
  // Pending events are handled here so that a load message can be painted before Button7Click puts
  // its own text in the same field.
  vz::platform::processPendingMessages();
  Button7Click();
  // The first view shows the whole floor when the project gives its limits.
  if (exib.Limitexdes > 0 && exib.Limiteydes > 0) {
    // The limits are tested again because the floor load may have changed them. The plan was
    // already drawn once by Button7Click, so the new fit needs a second drawing.
    vc::Ajusta(u, exib.Limitexdes, exib.Limiteydes);
    ilBt7Click();
  }
}

void Tformdesenhalanca::chavesDasCaixas() {
  // Copies boxes to settings, and ilBt7Click does this before each drawing. Code that changes a
  // switch in exib directly must therefore update its box as well, or the next drawing puts the
  // old value back.
  for (int i = 1; i <= 10; ++i) *chave(exib, i) = v_.ilCheckBox[std::size_t(i)]->isChecked() ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Floor plan.

void Tformdesenhalanca::Button7Click() {
  // Loads and draws the main window's floor. A number below 1 keeps the floor already shown, and a
  // larger one is held to the project's count: floor 5 of 3 becomes 3. With a count of 0 the inner
  // max still gives floor 1.
  const int32_t f = l_.NuPiAtivo();
  if (f >= 1) proj.PisoAtivodes = std::min(f, std::max(1, proj.NumeroDePisosdes));
  // The level comes from the main window and not from NumeroPisoPilar, which the viewer's own
  // level buttons may have moved elsewhere.
  vc::EntradaPiso e{proj.ObraEmUsodes, proj.PisoAtivodes, l_.nivelAtivo(), u.multiplicador};
  const vc::ResultadoPiso r = vc::LeDadosDoPisoAtivo(e, piso, exib);
  // The project's display file decides what a load shows; the boxes then
  // change it.
  for (int i = 1; i <= 10; ++i) v_.ilCheckBox[std::size_t(i)]->setChecked(*chave(exib, i) > 0);
  v_.PisoAtivoVisor->setText(QString::fromStdString(
      vz::cp1252ToUtf8(proj.NomePisosdes[std::size_t(std::clamp(proj.PisoAtivodes, 0, 24))])));
  status(r.mensagem);
  vz::platform::processPendingMessages();
  // Must come after the boxes have been set from the settings, since this call reads the boxes
  // back before it draws.
  ilBt7Click();
}

void Tformdesenhalanca::Button30Click() {
  // The step back shows the floor above in the plan (the records of its
  // first level); the main window's next floor change reloads its own floor.
  proj.PisoAtivodes = std::max(1, proj.PisoAtivodes - 1);
  // The main window's active level belongs to another floor here, so the level is derived from the
  // floor being shown.
  vc::EntradaPiso e{proj.ObraEmUsodes, proj.PisoAtivodes, vc::NivelDoPiso(proj, proj.PisoAtivodes), u.multiplicador};
  const vc::ResultadoPiso r = vc::LeDadosDoPisoAtivo(e, piso, exib);
  v_.PisoAtivoVisor->setText(QString::fromStdString(vz::cp1252ToUtf8(proj.NomePisosdes[std::size_t(proj.PisoAtivodes)])));
  status(r.mensagem);
  // The boxes were not updated from the load, and this call copies them over the settings. The
  // user's present choice of what to show thus stays in force across the step, unlike in
  // Button7Click.
  ilBt7Click();
}

void Tformdesenhalanca::ilBt7Click() {
  // Redraws the plan from what is already in memory, without reading the floor again. The boxes
  // and the selected point are taken afresh each time, so a change in the options or in the main
  // window appears on the next drawing.
  chavesDasCaixas();
  NumeroPontoSel = l_.NuPontoSel();
  QImage& img = v_.Imagelancamento->bitmap();
  if (img.isNull()) return;
  u.InitUniverso(img.width(), img.height());
  // The window keeps its world extents; the scales follow the image size.
  u.SetUniverso(u.XUMIN, u.YUMIN, u.XUMAX, u.YUMAX);
  {
    // The canvas lives in its own block so that it is finished with the bitmap before the view is
    // refreshed from it.
    vz::QtCanvas c(img);
    // The last value is true when the floor shown is the project's topmost, that is, when its
    // number equals the floor count.
    vc::VistaPlanta vp{&piso, &exib, NumeroPontoSel, proj.PisoAtivodes == proj.NumeroDePisosdes};
    vc::DesenhaPlanta(c, u, vp);
  }
  v_.PisoPlanta->setText(QString::fromStdString(
      "Piso " + vz::cp1252ToUtf8(proj.NomePisosdes[std::size_t(std::clamp(proj.PisoAtivodes, 0, 24))])));
  v_.Imagelancamento->refresh();
}

void Tformdesenhalanca::ilBt9Click() {
  // Zooming in is given the floor's limits, while zooming out works from the current window alone.
  // Clearing the status removes a tool's instruction, but the tool itself stays active.
  vc::ZoomMaisPlanta(u, exib.Limitexdes, exib.Limiteydes);
  status("");
  ilBt7Click();
}

void Tformdesenhalanca::ilBt10Click() {
  vc::ZoomMenos(u);
  status("");
  ilBt7Click();
}

void Tformdesenhalanca::ilBt46Click() {
  // Besides fitting the whole floor, this button drops the active tool, with its cursor and
  // pressed state, which the two zoom buttons do not.
  vc::Ajusta(u, exib.Limitexdes, exib.Limiteydes);
  ilBt7Click();
  comando = 0;
  v_.Imagelancamento->setCursor(Qt::PointingHandCursor);
  // Setting the state from code does not emit the clicked signal, so the tool handlers are not
  // called again from here.
  for (QPushButton* b : {v_.ilBt47, v_.ilBt45, v_.ilBt44}) b->setChecked(false);
  status("");
}

void Tformdesenhalanca::ferramenta(int32_t& cmd, int32_t valor, QPushButton* b, const QString& aviso,
                                   Qt::CursorShape cursor, vz::platform::BitmapView* img,
                                   Qt::CursorShape semFerramenta) {
  // Switches a view's tool on or off for either view. The image tells which three buttons belong
  // together, and cmd is that view's own command, so the plan and the drawing can have different
  // tools active at the same time.
  const bool planta = img == v_.Imagelancamento;
  QPushButton* tres[3] = {planta ? v_.ilBt45 : v_.ilButton62, planta ? v_.ilBt44 : v_.ilButton63,
                          planta ? v_.ilBt47 : v_.ilButton64};
  img->setCursor(cursor);
  // Choosing the active tool again turns it off: with Zoom active, command 2 asked for a second
  // time gives 0, all three buttons up and the view's resting cursor, which replaces the one set
  // just above.
  if (cmd == valor) {
    cmd = 0;
    for (QPushButton* x : tres) x->setChecked(false);
    img->setCursor(semFerramenta);
    status("");
    return;
  }
  cmd = valor;
  // Leaves just the chosen button down, including when another tool was active before.
  for (QPushButton* x : tres) x->setChecked(x == b);
  v_.ilEdit8->setText(aviso);
}

void Tformdesenhalanca::ilBt45Click() {
  ferramenta(comando, 1, v_.ilBt45, "Escolha uma posição da Obra, e Mova o mouse.", Qt::SizeAllCursor,
             v_.Imagelancamento, Qt::PointingHandCursor);
}

void Tformdesenhalanca::ilBt44Click() {
  ferramenta(comando, 2, v_.ilBt44, "Selecione uma posição da Obra, Onde quer o Zoom.", Qt::CrossCursor,
             v_.Imagelancamento, Qt::PointingHandCursor);
}

void Tformdesenhalanca::ilBt47Click() {
  ferramenta(comando, 3, v_.ilBt47,
             "Selecione Ponto inferior esquerdo e Ponto Superior direito da Janela de Zoom.", Qt::CrossCursor,
             v_.Imagelancamento, Qt::PointingHandCursor);
  // The count restarts when the tool is switched on. Without this, a first corner left over from
  // an abandoned window would make the next press close a window with it.
  if (comando == 3) nosel = 0;
}

void Tformdesenhalanca::mostraCores() {
  for (int i = 1; i <= 8; ++i) pintaAmostra(v_.ilColorButton[std::size_t(i)], *indiceDaCor(exib, i));
}

void Tformdesenhalanca::ilBt11Click() {
  // The page is filled from the settings before it is shown, because swatches and boxes are not
  // kept up to date while it is hidden.
  mostraCores();
  for (int i = 1; i <= 10; ++i) v_.ilCheckBox[std::size_t(i)]->setChecked(*chave(exib, i) > 0);
  v_.pilhaPlanta->setCurrentWidget(v_.ilPa1);
}

void Tformdesenhalanca::ilBt12Click() {
  v_.pilhaPlanta->setCurrentWidget(v_.Imagelancamento);
  chavesDasCaixas();
  vz::platform::processPendingMessages();
  // The colours changed on the options page reach the plan here; CorPlanta itself repaints just
  // the swatch. Closing the page is the single way back offered on it, so changes there are not
  // cancelled.
  ilBt7Click();
}

void Tformdesenhalanca::CorPlanta(int32_t indice, int passo) {
  int32_t* c = indiceDaCor(exib, indice);
  // The pointer is null for a number outside 1..8, and the array of swatches below is indexed with
  // the same number. Steps stop at the ends of the palette without wrapping: minus at 0 stays 0
  // and plus at 15 stays 15.
  if (!c) return;
  *c = std::clamp(*c + passo, 0, 15);
  pintaAmostra(v_.ilColorButton[std::size_t(indice)], *c);
}

void Tformdesenhalanca::ImagelancamentoMouseMove(double X, double Y) {
  v_.ilEdit3->setText(QString::number(u.Xtela(X)));
  v_.ilEdit2->setText(QString::number(u.Ytela(Y)));
  // While a drag is armed, the position is handed to PassoMove, and the plan is drawn again when
  // the result is positive. Redrawing regardless would repaint the whole plan at each mouse event.
  if (mv.movedinamico && vc::PassoMove(u, mv, X, Y) > 0) ilBt7Click();
}

void Tformdesenhalanca::ImagelancamentoMouseDown(double X, double Y) {
  if (pressaoNaVista(u, mv, comando, nosel, OldPosMousex, OldPosMousey, X, Y)) ilBt7Click();
}

void Tformdesenhalanca::ImagelancamentoDblClick() {
  // The main window reports 9999 when its point number is zero or negative, so this leaves the
  // double click without effect while no point is current there.
  if (l_.NuPontoSel() > 9998) return;
  // The point is the one last written by the mouse move, in whole millimetres, and not the
  // position delivered with the double click.
  const int32_t x = v_.ilEdit3->text().toInt(), y = v_.ilEdit2->text().toInt();
  const int32_t n = vc::EscolhePilar(piso.Pontosdes, x, y);
  // Nothing within reach: nothing is picked and nothing changes.
  if (n == 0) {
    status("Nenhum pilar perto do ponto escolhido.");
    return;
  }
  // The position is counted from 1, with 0 kept for no match, hence the subtraction: 3 refers to
  // element 2. The main window then steps to that column and, if it is in its expanded state,
  // calls back into this engine to reload and redraw.
  l_.achaPilar(piso.Pontosdes[std::size_t(n) - 1].NumeroPilar);
}

// ---------------------------------------------------------------------------
// Drawing lists and output.

void Tformdesenhalanca::lista(vc::TipoDesenho t) {
  // Rows and itens must stay in step, because both this class and the main window use the row
  // number as an index into itens. That is why the rows are rebuilt from the vector and not sorted
  // or filtered separately.
  v_.ilListaNome->clear();
  // The mode is stored with the list. Switching the radio button afterwards does not change how
  // the items already listed are read; it takes effect with the next listing.
  Edesenho = v_.ilSel02->isChecked() ? 0 : 1;
  itens = vc::ListaDesenhos(t, Edesenho == 1, proj, NumeroPisoPilar);
  for (const auto& i : itens) v_.ilListaNome->addItem(QString::fromStdString(i.titulo));
  // Preselecting the first row lets the show button work straight after a listing. The main window
  // may then move the selection to its active column.
  if (!itens.empty()) v_.ilListaNome->setCurrentRow(0);
  status(itens.empty() ? "Nenhum desenho deste tipo na obra." : "");
}

void Tformdesenhalanca::ilImage4Click() {
  // Levels and floors are numbered apart, and the level's name comes from the main window through
  // the link, not from the viewer's own project copy.
  v_.ilEdit6->setText(QString::fromStdString(l_.NomePisosTemp(NumeroPisoPilar)));
  lista(vc::TipoDesenho::Pilares);
}

void Tformdesenhalanca::ilButton34Click() {
  // Steps the column level within the project's levels. This updates the plan and the level's
  // name; the drawing list is rebuilt for the new level when ilImage4Click runs.
  NumeroPisoPilar = vc::PassoNivel(NumeroPisoPilar, 1, proj.Numero_de_Pisos);
  const int32_t f = vc::PisoDoNivel(proj, NumeroPisoPilar);
  // Several levels can lie on one floor, and then the plan already shows the right records.
  // Reading and drawing are left out in that case, and the name below is updated either way.
  if (f != proj.PisoAtivodes) {
    proj.PisoAtivodes = f;
    vc::EntradaPiso e{proj.ObraEmUsodes, f, NumeroPisoPilar, u.multiplicador};
    status(vc::LeDadosDoPisoAtivo(e, piso, exib).mensagem);
    ilBt7Click();
  }
  v_.ilEdit6->setText(QString::fromStdString(l_.NomePisosTemp(NumeroPisoPilar)));
}

void Tformdesenhalanca::ilButton33Click() {
  // The mirror of the step up, with the same condition for reloading the plan.
  NumeroPisoPilar = vc::PassoNivel(NumeroPisoPilar, -1, proj.Numero_de_Pisos);
  const int32_t f = vc::PisoDoNivel(proj, NumeroPisoPilar);
  if (f != proj.PisoAtivodes) {
    proj.PisoAtivodes = f;
    vc::EntradaPiso e{proj.ObraEmUsodes, f, NumeroPisoPilar, u.multiplicador};
    status(vc::LeDadosDoPisoAtivo(e, piso, exib).mensagem);
    ilBt7Click();
  }
  v_.ilEdit6->setText(QString::fromStdString(l_.NomePisosTemp(NumeroPisoPilar)));
}

void Tformdesenhalanca::ilButton35Click() {
  // Pending events are processed further down while the work is unfinished, so a double click on
  // the list could start a second output over the same model. A call that arrives meanwhile is
  // dropped, not queued.
  if (ocupado) return;
  v_.ilImagemDesenho->setVisible(true);
  const int linha = v_.ilListaNome->currentRow();
  // The row is -1 when nothing is selected. The check comes before the busy state is set, so this
  // return has nothing to undo.
  if (linha < 0 || std::size_t(linha) >= itens.size()) {
    status("Primeiro selecione um Desenho para Mostrar");
    return;
  }
  ocupado = true;
  v_.ilButton35->setEnabled(false);
  v_.ilampulheta->setVisible(true);
  // The output is fixed at this moment. The choice is not read again later, so changing the radio
  // button during the work does not switch paths halfway.
  GeraDxf = v_.ilRadioButton2->isChecked() ? 1 : 0;
  // The drawing shown is the selected item of the list, read as the list's
  // mode says.
  const vc::ItemDesenho item = itens[std::size_t(linha)];
  const std::string texto = item.titulo;
  status(texto);
  // Must be set before the load, which receives the model, and it follows the mode stored by
  // lista.
  modelo.elemento = Edesenho == 1;
  // For the screen, the old drawing is wiped before the load, so a failed read leaves an empty
  // area and not the previous drawing. For a DXF the picture on screen is left as it was.
  if (GeraDxf == 0) {
    QImage& img = v_.ilImagemDesenho->bitmap();
    u1.InitUniverso(img.width(), img.height());
    {
      vz::QtCanvas c(img);
      // Background index 0 gives black and any other index white, whatever its palette colour.
      c.clear(exib.corfundodes == 0 ? 0xFF000000u : 0xFFFFFFFFu);
    }
    v_.ilImagemDesenho->refresh();
  }
  // Lets the busy bar and the title appear before the load holds the thread. Handlers run here may
  // rebuild itens, which is why item was taken as a copy and not as a reference.
  vz::platform::processPendingMessages();
  const vc::ResultadoMostra r =
      vc::CarregaDesenho(proj.ObraEmUsodes, item.arquivo, Edesenho == 1, proj.dados, leitor, modelo, u1, cfg);
  // Button49Click depends on this flag: after a failed read it clears the area instead of drawing
  // whatever the model then holds.
  desenhoCarregado = r.lido;
  if (!r.lido) {
    status(r.mensagem.empty() ? "Desenho não encontrado." : r.mensagem);
  } else if (GeraDxf == 1) {
    const vc::VersaoDxf ver = v_.ilCheckBox11->isChecked() ? vc::VersaoDxf::R14 : vc::VersaoDxf::V2013;
    vc::TabelasDxf t = vc::TabelasDaInstalacao(ver);
    // The project's template is for assembled sheets. An isolated element gets an empty name,
    // which skips the whole template setup below.
    const std::string nomeModelo = Edesenho == 1 ? std::string() : vc::ModeloDaObra(proj.ObraEmUsodes);
    if (!nomeModelo.empty()) {
      t.modelo = vz::resolve(vz::baseDir(), {"modelos", nomeModelo + ".dxf"});
      t.tbmodelo = vz::obraFile(proj.ObraEmUsodes, "tbmodelo.txt");
      // The two key files lie beside the drawing and take its name with a suffix: for "folha1"
      // they are "folha1selo" and "folha1ferro".
      const std::string c = vz::obraFile(proj.ObraEmUsodes, item.arquivo).string();
      t.chavesSelo = c + "selo";
      t.chavesFerro = c + "ferro";
    }
    // The assembly reads the template entities again into the edit tables.
    modelo.EditRetas.clear();
    modelo.EditTextos.clear();
    const std::filesystem::path saida = vc::caminhoDxfDoDesenho(proj.ObraEmUsodes, item.arquivo);
    const vc::ResultadoDxf d = vc::GravaDxf(modelo, cfg, ver, t, saida);
    if (!d.ok) {
      status(d.mensagem);
    } else {
      // Recorded once the file has been written, so a failed write leaves the previous path in
      // place.
      ultimoDxf = saida.string();
      std::string err;
      // An empty verdxf means that the user has chosen no program in this run, and the desktop's
      // own opener is used.
      const std::string programa = verdxf.empty() ? std::string(vz::platform::kAbridorDaArea) : verdxf;
      // A drawing read in part makes a partial file: the reader's message, as
      // on the screen, and no success.
      std::string msg = r.mensagem.empty()
                            ? texto + " Criado com sucesso na pasta Dxfs"
                            : texto + ": " + r.mensagem + " O arquivo DXF na pasta Dxfs está incompleto.";
      // The file already exists at this point, so a program that does not start is no failure of
      // the output: the reason and the file name are added to the message instead of replacing it.
      if (!vz::platform::startExternalProgram(programa, {saida.string()}, &err))
        msg += " (" + err + " Abra o arquivo " + saida.filename().string() + " no seu programa de CAD.)";
      // A successful write can still carry a message, which goes last so that the result is read
      // first.
      if (!d.mensagem.empty()) msg += " " + d.mensagem;
      status(msg);
    }
  } else {
    Button49Click();
    // The title set earlier stays in the status when the read had nothing to report. With a
    // message, what was read is drawn and the message is shown beside the title.
    if (!r.mensagem.empty()) status(texto + ": " + r.mensagem);
  }
  // Every branch after the busy state was set has to reach these lines. A return added in between
  // would leave the bar running, the button disabled and later calls refused.
  v_.ilampulheta->setVisible(false);
  v_.ilButton35->setEnabled(true);
  GeraDxf = 0;
  ocupado = false;
}

void Tformdesenhalanca::ilImage5Click() {
  auto f = vz::platform::openFileDialog(v_.ilPanel2, "Programa que abre os arquivos DXF", "/usr/bin",
                                        "Programas (*)");
  std::error_code ec;
  // Cancelling, or choosing something that is not a regular file, keeps the earlier choice. The
  // error code form of the test reports a problem as false instead of throwing.
  if (f && std::filesystem::is_regular_file(*f, ec)) {
    verdxf = f->string();
    v_.visorDxf->setText(QString::fromStdString(f->filename().string()));
  }
}

// ---------------------------------------------------------------------------
// Drawing view tools.

void Tformdesenhalanca::Button49Click() {
  // Redraws the drawing from the model in memory, as ilBt7Click does for the plan, and the view
  // tools end here. It never reads the drawing's file, so zooming costs a repaint and not a load.
  QImage& img = v_.ilImagemDesenho->bitmap();
  if (img.isNull()) return;
  {
    vz::QtCanvas c(img);
    if (desenhoCarregado) {
      vc::DesenhaModeloNaTela(c, u1, modelo, cfg, exib.corfundodes);
    } else {
      // With nothing loaded the view tools still work on the scales, but the result is a blank
      // area.
      c.clear(exib.corfundodes == 0 ? 0xFF000000u : 0xFFFFFFFFu);
    }
  }
  v_.ilImagemDesenho->refresh();
}

void Tformdesenhalanca::ilButton56Click() {
  vc::ZoomMaisDesenho(u1);
  Button49Click();
}

void Tformdesenhalanca::ilButton57Click() {
  vc::ZoomMenos(u1);
  Button49Click();
}

void Tformdesenhalanca::ilButton61Click() {
  // The limits are those held by the model: the starting ones from FormCreate until a load
  // provides others. As on the plan, the active tool is dropped too.
  vc::Ajusta(u1, modelo.Limitexdes1, modelo.Limiteydes1);
  Button49Click();
  comando1 = 0;
  v_.ilImagemDesenho->setCursor(Qt::ArrowCursor);
  for (QPushButton* b : {v_.ilButton62, v_.ilButton63, v_.ilButton64}) b->setChecked(false);
}

void Tformdesenhalanca::ilButton62Click() {
  ferramenta(comando1, 1, v_.ilButton62, "Escolha uma posição do Desenho, e Mova o mouse.", Qt::SizeAllCursor,
             v_.ilImagemDesenho, Qt::ArrowCursor);
}

void Tformdesenhalanca::ilButton63Click() {
  ferramenta(comando1, 2, v_.ilButton63, "Selecione uma posição do Desenho, Onde quer o Zoom.", Qt::CrossCursor,
             v_.ilImagemDesenho, Qt::ArrowCursor);
}

void Tformdesenhalanca::ilButton64Click() {
  ferramenta(comando1, 3, v_.ilButton64,
             "Selecione o Ponto inferior esquerdo e o Ponto Superior direito da Janela de Zoom.", Qt::CrossCursor,
             v_.ilImagemDesenho, Qt::ArrowCursor);
  // A window left with one corner must not be completed by the first press of a new one. The
  // drawing counts its presses apart from the plan.
  if (comando1 == 3) nosel1 = 0;
}

void Tformdesenhalanca::ilButton48Click() {
  // The drawing area is cleared; the loaded drawing stays in memory and the
  // next view tool shows it again.
  QImage& img = v_.ilImagemDesenho->bitmap();
  // Just the pixels are cleared; desenhoCarregado keeps its value, which is what allows the
  // drawing to come back.
  if (!img.isNull()) {
    vz::QtCanvas c(img);
    c.clear(exib.corfundodes == 0 ? 0xFF000000u : 0xFFFFFFFFu);
  }
  v_.ilImagemDesenho->refresh();
  vz::platform::processPendingMessages();
}

void Tformdesenhalanca::ilImagemDesenhoMouseDown(double X, double Y) {
  // Passes the drawing's own scales, drag state and command, so a half-finished zoom window on the
  // plan is not disturbed by presses here.
  if (pressaoNaVista(u1, mv1, comando1, nosel1, OldPosMousex1, OldPosMousey1, X, Y)) Button49Click();
}

void Tformdesenhalanca::ilImagemDesenhoMouseMove(double X, double Y) {
  // Writes to the same two fields as the plan, but through the drawing's scales, so their meaning
  // depends on the view the pointer was last over.
  v_.ilEdit3->setText(QString::number(u1.Xtela(X)));
  v_.ilEdit2->setText(QString::number(u1.Ytela(Y)));
  if (mv1.movedinamico && vc::PassoMove(u1, mv1, X, Y) > 0) Button49Click();
}

// ---------------------------------------------------------------------------
// DXF settings panel.

void Tformdesenhalanca::ilButton36Click() {
  // Colours are edited on this copy, three texts followed by four lines, because the step buttons
  // have no field that could hold the value. The settings in use stay untouched until Ok, and
  // opening the panel again discards what was left in the copy.
  corDxfTrabalho_ = {cfg.tabcortexto[0], cfg.tabcortexto[1], cfg.tabcortexto[2], cfg.cortraco[0],
                     cfg.cortraco[1],    cfg.cortraco[2],    cfg.cortraco[3]};
  for (int i = 0; i < 3; ++i) {
    v_.ilEditFonte[std::size_t(i)]->setText(QString::fromStdString(vz::cp1252ToUtf8(cfg.tabfonte[std::size_t(i)])));
    v_.ilNumberBox[std::size_t(i)]->setValue(cfg.tabtamanho[std::size_t(i)]);
  }
  for (int i = 0; i < 4; ++i) v_.ilNumberBox[std::size_t(3 + i)]->setValue(cfg.pittraco[std::size_t(i)]);
  for (int i = 0; i < 7; ++i) pintaAmostra(v_.corDxf[std::size_t(i)], corDxfTrabalho_[std::size_t(i)]);
  v_.pilhaPaineis->setCurrentWidget(v_.ilPanel3);
}

void Tformdesenhalanca::CorDxf(int32_t linha, int passo) {
  // The row indexes both the working colours and the swatches, seven of each. The new colour is
  // seen on the swatch alone until Ok stores it.
  if (linha < 0 || linha > 6) return;
  int32_t& c = corDxfTrabalho_[std::size_t(linha)];
  c = std::clamp(c + passo, 0, 15);
  pintaAmostra(v_.corDxf[std::size_t(linha)], c);
}

void Tformdesenhalanca::ilButton37Click() {
  // Starting from the current settings keeps any value that this panel does not edit.
  vc::ConfigDxf n = cfg;
  for (int i = 0; i < 3; ++i) {
    std::string f = vz::utf8ToCp1252(v_.ilEditFonte[std::size_t(i)]->text().toStdString());
    // The cut is made after the conversion because the limit applies to the stored bytes. Code
    // page 1252 uses one byte per character, so cutting cannot split one.
    if (f.size() > vc::kMaxNomeFonte) f.resize(vc::kMaxNomeFonte);
    n.tabfonte[std::size_t(i)] = f;
    n.tabtamanho[std::size_t(i)] = v_.ilNumberBox[std::size_t(i)]->value();
    n.tabcortexto[std::size_t(i)] = corDxfTrabalho_[std::size_t(i)];
  }
  for (int i = 0; i < 4; ++i) {
    n.pittraco[std::size_t(i)] = v_.ilNumberBox[std::size_t(3 + i)]->value();
    n.cortraco[std::size_t(i)] = corDxfTrabalho_[std::size_t(3 + i)];
  }
  std::string err;
  if (!vc::GravaConfigDxf(vc::caminhoConfigDxf(), n, &err)) {
    // Nothing changes when the settings cannot be stored.
    status("As configurações DXF não foram gravadas: " + err);
    // The panel stays open with the user's entries, so saving can be tried again or cancelled.
    return;
  }
  // The settings in memory change after the file has been written, which keeps the two equal.
  // Nothing is redrawn here; the next redraw of the drawing or the next DXF uses the new values.
  cfg = n;
  status("Configurações DXF gravadas.");
  v_.pilhaPaineis->setCurrentWidget(v_.ilPanel2);
}

// Nothing has to be restored on cancel: the edits are in the controls and the working colours, and
// ilButton36Click fills all of them again from cfg.
void Tformdesenhalanca::ilButton60Click() { v_.pilhaPaineis->setCurrentWidget(v_.ilPanel2); }

}  // namespace colunex
