// The plan editor window's view tools: the view panel Panel3 and the pan
// arrows, the canvas's mouse-down and mouse-move, the colour panel and the
// background toggle, the layer panel's opening and closing, the screen
// calibration panel Panel25, help mode with its hover hints and the help
// viewer, and the arrows of the floating tool panels. The arithmetic lives
// in NavegacaoVista, CoresCalibracao, Ajuda and PaineisFlutuantes.
#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cstring>

#include "platform/process.h"
#include "platform/qtcanvas.h"
#include "plantor/shell/CoresCalibracao.h"
#include "plantor/shell/PaineisFlutuantes.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/architecture/PainelLayersWidget.h"
#include "shared/numbers.h"
#include "shared/palette.h"
#include "shared/paths.h"
#include "shared/ui/TForm3.h"

namespace plantor {

using vz::platform::ImageButton;
using vz::platform::make;
using vz::platform::named;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
QString u8(const std::string& s) { return QString::fromStdString(s); }

// Small pictures of our own for the view tools.
QPixmap figura(const QString& texto, QColor cor, int w = 40, int h = 24) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(cor);
  p.setPen(QPen(cor.darker(160), 1));
  p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 4, 4);
  p.setPen(Qt::white);
  QFont f;
  f.setPixelSize(std::max(7, h / 2));
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, texto);
  return pm;
}

// An arrow picture pointing up (0), down (1), left (2) or right (3).
QPixmap seta(int direcao, int lado) {
  QPixmap pm(lado, lado);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x30, 0x30, 0x80));
  const double a = lado, m = lado / 2.0;
  QPolygonF t;
  switch (direcao) {
    case 0: t << QPointF(m, 0) << QPointF(a, a) << QPointF(0, a); break;
    case 1: t << QPointF(0, 0) << QPointF(a, 0) << QPointF(m, a); break;
    case 2: t << QPointF(0, m) << QPointF(a, 0) << QPointF(a, a); break;
    default: t << QPointF(0, 0) << QPointF(a, m) << QPointF(0, a); break;
  }
  p.drawPolygon(t);
  return pm;
}

void pintaAmostra(QPushButton* b, uint32_t argb) {
  b->setProperty("cor", QVariant::fromValue<uint>(argb));
  b->setStyleSheet(QString("background-color: #%1; border: 1px solid #404040;")
                       .arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0')));
}

constexpr int kTopoPaineis = 44;  // below the floor panel

}  // namespace

void TForm2014a::marcaCheckBoxponto(bool marcado) {
  // The layer panel, when it is not built yet, takes the switch from the state.
  if (QCheckBox* c = CheckBoxponto.seFeito()) c->setChecked(marcado);
  estado.CheckBoxponto = marcado;
}

uint32_t TForm2014a::corDoBotao(const QWidget* b) { return b->property("cor").toUInt(); }

FlagsElemento TForm2014a::flagsElemento() {
  return {incluirpilar, retirarpilar, alterarpilar, estado.incluirviga, retirarviga, alterarviga};
}

void TForm2014a::redesenhaPlanta() {
  if (redesenha) redesenha();
}

// ---------------------------------------------------------------- controls

// An image button of the given name and picture under `pai`.
static ImageButton* imagem(const char* nome, QWidget* pai, const QPixmap& pm) {
  auto* b = new ImageButton(nome, pai);
  b->setPicture(pm);
  return b;
}

void TForm2014a::montaControlesVista() {
  // Left toolbar: pan arrows, help image, background swatch, layer panel, help.
  auto* barra = qobject_cast<QVBoxLayout*>(Panel1->layout());
  auto* grade = new QGridLayout;
  grade->setSpacing(2);
  Image63 = imagem("Image63", Panel1, seta(0, 20));
  Image62 = imagem("Image62", Panel1, seta(1, 20));
  Image64 = imagem("Image64", Panel1, seta(2, 20));
  Image65 = imagem("Image65", Panel1, seta(3, 20));
  Image34 = imagem("Image34", Panel1, figura("?", QColor(0x70, 0x30, 0x90), 28, 24));
  Image18 = imagem("Image18", Panel1, figura("Lay", QColor(0x40, 0x60, 0x40), 28, 24));
  ColorButton1 = make<QPushButton>("ColorButton1", Panel1);
  ColorButton1->setFixedSize(28, 24);
  pintaAmostra(ColorButton1, vz::TabCores[15]);  // starts white whatever cor.par holds
  Button150 = make<QPushButton>("Button150", Panel1, "Ajuda");
  grade->addWidget(Image63, 0, 0);
  grade->addWidget(Image62, 0, 1);
  grade->addWidget(Image64, 1, 0);
  grade->addWidget(Image65, 1, 1);
  grade->addWidget(Image34, 2, 0);
  grade->addWidget(ColorButton1, 2, 1);
  grade->addWidget(Image18, 3, 0);
  if (barra) {
    barra->insertLayout(std::max(0, barra->count() - 2), grade);
    barra->insertWidget(std::max(0, barra->count() - 2), Button150);
  }
  connect(Image63, &ImageButton::clicked, this, &TForm2014a::Image63Click);
  connect(Image62, &ImageButton::clicked, this, &TForm2014a::Image62Click);
  connect(Image64, &ImageButton::clicked, this, &TForm2014a::Image64Click);
  connect(Image65, &ImageButton::clicked, this, &TForm2014a::Image65Click);
  connect(Image34, &ImageButton::clicked, this, &TForm2014a::Image34Click);
  connect(Image18, &ImageButton::clicked, this, &TForm2014a::Image18Click);
  connect(ColorButton1, &QPushButton::clicked, this, &TForm2014a::ColorButton1Click);
  connect(Button150, &QPushButton::clicked, this, &TForm2014a::Button150Click);

  // View panel: its tools are built on first use (montaFerramentasVista),
  // before anything shows it.
  ordemTab_.define(construcaoVista_, [this] { montaFerramentasVista(); });
  Panel3->raise();
  // The view panel's handle: a tab at the canvas's left edge, in sight while
  // the panel is hidden. A click shows the panel (the pointer at the canvas's
  // left edge still does too).
  AlcaVista = make<QPushButton>("AlcaVista", this, u8("V\ni\ns\nt\na"));
  AlcaVista->setToolTip(u8("Ferramentas de Vista: zoom, move, ajuste"));
  AlcaVista->setFocusPolicy(Qt::NoFocus);
  connect(AlcaVista, &QPushButton::clicked, this, [this] { mostraPainelVista(true); });
  class Alca : public QObject {
   public:
    Alca(QObject* pai, QWidget* alca) : QObject(pai), alca_(alca) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Show) alca_->setVisible(false);
      if (e->type() == QEvent::Hide) {
        alca_->setVisible(true);
        alca_->raise();
      }
      return false;
    }
   private:
    QWidget* alca_;
  };
  Panel3->installEventFilter(new Alca(Panel3, AlcaVista));

  // Bottom bar with the pointer read-outs.
  Panel2 = make<QFrame>("Panel2", this);
  Panel2->setFrameShape(QFrame::StyledPanel);
  auto* inferior = new QHBoxLayout(Panel2);
  inferior->setContentsMargins(4, 1, 4, 1);
  auto leitura = [&](const char* nome, const char* rotulo) {
    inferior->addWidget(new QLabel(u8(rotulo), Panel2));
    auto* e = make<QLineEdit>(nome, Panel2);
    e->setReadOnly(true);
    e->setMaximumWidth(110);
    inferior->addWidget(e);
    return e;
  };
  ilEdit3 = leitura("ilEdit3", "X:");
  ilEdit2 = leitura("ilEdit2", "Y:");
  Edit13 = leitura("Edit13", "px:");
  Edit14 = leitura("Edit14", "py:");
  // The status line takes the rest of the bar: a long prompt reads whole.
  inferior->addSpacing(8);
  inferior->addWidget(Edit1, 1);

  // Layer panel "Seleção dos Layers": built on first use (montaPainelCamadas).
  ordemTab_.define(construcaoCamadas_, [this] { montaPainelCamadas(); });

  // Colour panel "Defina a Côr dos Elementos": built on first use
  // (montaPainelCores); the layer panel's "Cores" opens it.
  ordemTab_.define(construcaoCores_, [this] { montaPainelCores(); });

  // Calibration panel (the renderer shows it while no drawing is present):
  // its controls are built on first use (montaPainelCalibracao).
  ordemTab_.define(construcaoCalibracao_, [this] { montaPainelCalibracao(); });

  // Hint panel of help mode: built on first use (montaPainelDica).
  ordemTab_.define(construcaoDica_, [this] { montaPainelDica(); });

  // Floating panels and their arrows; the auxiliary-line and slab-edge
  // panels are filled by their own tools.
  Panel9 = named<QFrame>(this, "Panel9");
  if (!Panel9) {
    Panel9 = make<QFrame>("Panel9", this);
    Panel9->setFrameShape(QFrame::StyledPanel);
    Panel9->setAutoFillBackground(true);
    Panel9->resize(249, 241);
    Panel9->setVisible(false);
  }
  // (A panel built on first use gets its arrows then; the auxiliary-line
  // panel's come with its controls.)
  poeSetas(Panel18);

  // Hover hints: every control of the hint table, including those that other
  // tools add later, is watched through the application's event filter.
  qApp->installEventFilter(this);
}

// Controls made under a panel the user already sees are shown with it, as
// they would have been had they been built before it was shown.
void TForm2014a::mostraComOPainel(QWidget* painel) {
  if (!painel->isVisible()) return;
  for (QWidget* w : painel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
}

void TForm2014a::montaFerramentasVista() {
  auto* vista = new QVBoxLayout(Panel3);
  vista->setContentsMargins(4, 4, 4, 4);
  vista->setSpacing(3);
  auto botao = [&](const char* nome, const char* texto, bool alterna) {
    auto* b = make<QPushButton>(nome, Panel3, u8(texto));
    b->setCheckable(alterna);
    vista->addWidget(b);
    return b;
  };
  ilBt47 = botao("ilBt47", "Z Janela", true);
  Button5 = botao("Button5", "Zoom - ", false);
  ilBt44 = botao("ilBt44", " Zoom +", true);
  ilBt45 = botao("ilBt45", "Move", true);
  ilBt46 = botao("ilBt46", "#", false);
  ilBt10 = botao("ilBt10", "-", false);
  ilBt9 = botao("ilBt9", "+", false);
  auto* linha = new QGridLayout;
  Image4 = imagem("Image4", Panel3, figura("Fim", QColor(0x50, 0x50, 0x50)));
  Image5 = imagem("Image5", Panel3, figura("P-", QColor(0x30, 0x60, 0x90)));
  Image6 = imagem("Image6", Panel3, figura("P+", QColor(0x30, 0x60, 0x90)));
  Image7 = imagem("Image7", Panel3, figura("Cor", QColor(0x90, 0x50, 0x20)));
  linha->addWidget(Image4, 0, 0);
  linha->addWidget(Image7, 0, 1);
  linha->addWidget(Image5, 1, 0);
  linha->addWidget(Image6, 1, 1);
  vista->addLayout(linha);
  // Beam-entry mode images: the beam tools act on them; help mode shows them.
  auto* vigas = new QGridLayout;
  const char* nomesViga[] = {"Image71", "Image72", "Image73", "Image74", "Image75"};
  SobDemanda<ImageButton>* imagensViga[] = {&Image71, &Image72, &Image73, &Image74, &Image75};
  for (int i = 0; i < 5; ++i) {
    *imagensViga[i] = imagem(nomesViga[i], Panel3, figura(QString("V%1").arg(i + 1), QColor(0x20, 0x50, 0x90)));
    (*imagensViga[i])->setVisible(false);
    vigas->addWidget(*imagensViga[i], i / 2, i % 2);
  }
  vista->addLayout(vigas);
  vista->addStretch(1);
  connect(ilBt9, &QPushButton::clicked, this, &TForm2014a::ilBt9Click);
  connect(ilBt10, &QPushButton::clicked, this, &TForm2014a::ilBt10Click);
  connect(ilBt46, &QPushButton::clicked, this, &TForm2014a::ilBt46Click);
  connect(ilBt45, &QPushButton::clicked, this, &TForm2014a::ilBt45Click);
  connect(ilBt44, &QPushButton::clicked, this, &TForm2014a::ilBt44Click);
  connect(Button5, &QPushButton::clicked, this, &TForm2014a::Button5Click);
  connect(ilBt47, &QPushButton::clicked, this, &TForm2014a::ilBt47Click);
  connect(Image4, &ImageButton::clicked, this, &TForm2014a::Image4Click);
  connect(Image5, &ImageButton::clicked, this, &TForm2014a::Image5Click);
  connect(Image6, &ImageButton::clicked, this, &TForm2014a::Image6Click);
  connect(Image7, &ImageButton::clicked, this, &TForm2014a::Image7Click);
  // What the beam tools do with their images.
  ligaImagensViga();
  // The auxiliary-line tool's image, above the stretch.
  montaAbreAuxiliares();
  mostraComOPainel(Panel3);
  ligaPainelNovo({Panel3});
}

void TForm2014a::mostraPainelVista(bool mostra) {
  if (mostra) construcaoVista_.garante();
  if (mostra == Panel3->isHidden()) {
    Panel3->setVisible(mostra);
    if (mostra) Panel3->raise();
  }
}

void TForm2014a::montaPainelCalibracao() {
  auto* calib = new QGridLayout(Panel25);
  calib->setContentsMargins(8, 8, 8, 8);
  Button124 = make<QPushButton>("Button124", Panel25, u8("Desenha Padrão de Teste"));
  Label97 = make<QLabel>("Label97", Panel25, u8("Passo de Ajuste"));
  Edit63 = make<QLineEdit>("Edit63", Panel25, "0,001");
  Image95 = imagem("Image95", Panel25, figura("+", QColor(0x20, 0x70, 0x30), 28, 22));
  Edit64 = make<QLineEdit>("Edit64", Panel25, "1");
  Edit64->setReadOnly(true);
  Image96 = imagem("Image96", Panel25, figura("-", QColor(0x90, 0x30, 0x30), 28, 22));
  Button125 = make<QPushButton>("Button125", Panel25, "Ok");
  calib->addWidget(Button124, 0, 0, 1, 3);
  calib->addWidget(Label97, 1, 0);
  calib->addWidget(Edit63, 1, 1, 1, 2);
  calib->addWidget(Image95, 2, 0);
  calib->addWidget(Edit64, 2, 1);
  calib->addWidget(Image96, 2, 2);
  calib->addWidget(Button125, 3, 0, 1, 3);
  connect(Button124, &QPushButton::clicked, this, &TForm2014a::Button124Click);
  connect(Image95, &ImageButton::clicked, this, &TForm2014a::Image95Click);
  connect(Image96, &ImageButton::clicked, this, &TForm2014a::Image96Click);
  connect(Button125, &QPushButton::clicked, this, &TForm2014a::Button125Click);
  mostraComOPainel(Panel25);
  Panel25->adjustSize();
  ligaPainelNovo({Panel25});
}

void TForm2014a::montaPainelCores() {
  // Colour panel: one row a kind of element, its swatch (painted from the
  // plan state whenever the panel is shown) and "+"/"-"; "Teste" and "Fim".
  QFrame* painelNovo = make<QFrame>("Panel16", this);
  Panel16 = painelNovo;
  Panel16->setFrameShape(QFrame::StyledPanel);
  Panel16->setAutoFillBackground(true);
  auto* cores = new QGridLayout(Panel16);
  cores->setContentsMargins(8, 8, 8, 8);
  cores->addWidget(new QLabel(u8("Defina a Côr dos Elementos"), Panel16), 0, 0, 1, 4);
  struct Linha {
    const char* rotulo;
    const char* amostra;
    const char* mais;
    const char* menos;
    int32_t* valor;  // nullptr: the background row
  } linhas[] = {
      {"Dxf", "ColorButton2", "Button76", "Button77", &estado.cordxf},
      {"Fundo Tela", "ColorButton3", "Button78", "Button79", nullptr},
      {"Linha Auxiliar", "ColorButton4", "Button80", "Button81", &estado.corlinaux},
      {"Pilar", "ColorButton5", "Button82", "Button83", &estado.corpilar},
      {"Viga", "ColorButton6", "Button84", "Button85", &estado.corviga},
      {"viga sem parede", "ColorButton7", "Button86", "Button87", &estado.corcentroviga},
      {"Parede", "ColorButton8", "Button88", "Button89", &estado.corparede},
      {"Parede menor", "ColorButton10", "Button109", "Button110", &estado.corparedemenor},
      {"Porta/Janelas", "ColorButton9", "Button95", "Button96", &estado.corportajanela},
  };
  int r = 1;
  for (const Linha& l : linhas) {
    cores->addWidget(new QLabel(u8(l.rotulo), Panel16), r, 0);
    auto* amostra = make<QPushButton>(l.amostra, Panel16);
    amostra->setFixedSize(36, 20);
    auto* mais = make<QPushButton>(l.mais, Panel16, "+");
    auto* menos = make<QPushButton>(l.menos, Panel16, "-");
    mais->setFixedWidth(28);
    menos->setFixedWidth(28);
    cores->addWidget(amostra, r, 1);
    cores->addWidget(mais, r, 2);
    cores->addWidget(menos, r, 3);
    if (l.valor) {
      int32_t* v = l.valor;
      linhasCor_.push_back({v, amostra});
      connect(mais, &QPushButton::clicked, this, [v, amostra] {
        *v = proximaCor(*v);
        pintaAmostra(amostra, vz::corDaTabela(*v));
      });
      connect(menos, &QPushButton::clicked, this, [v, amostra] {
        *v = corAnterior(*v);
        pintaAmostra(amostra, vz::corDaTabela(*v));
      });
    } else {
      connect(mais, &QPushButton::clicked, this, [this, amostra] {
        estado.corfundo = fundoMais(estado.corfundo);
        pintaAmostra(amostra, estado.corfundo != 0 ? vz::TabCores[15] : vz::TabCores[0]);
      });
      connect(menos, &QPushButton::clicked, this, [this, amostra] {
        estado.corfundo = fundoMenos(estado.corfundo);
        pintaAmostra(amostra, estado.corfundo != 0 ? vz::TabCores[15] : vz::TabCores[0]);
      });
    }
    ++r;
  }
  ColorButton2 = named<QPushButton>(painelNovo, "ColorButton2");
  ColorButton3 = named<QPushButton>(painelNovo, "ColorButton3");
  ColorButton4 = named<QPushButton>(painelNovo, "ColorButton4");
  ColorButton5 = named<QPushButton>(painelNovo, "ColorButton5");
  ColorButton6 = named<QPushButton>(painelNovo, "ColorButton6");
  ColorButton7 = named<QPushButton>(painelNovo, "ColorButton7");
  ColorButton8 = named<QPushButton>(painelNovo, "ColorButton8");
  ColorButton9 = named<QPushButton>(painelNovo, "ColorButton9");
  ColorButton10 = named<QPushButton>(painelNovo, "ColorButton10");
  Button91 = make<QPushButton>("Button91", Panel16, "Teste");
  Button92 = make<QPushButton>("Button92", Panel16, "Fim");
  cores->addWidget(Button91, r, 0, 1, 2);
  cores->addWidget(Button92, r, 2, 1, 2);
  connect(Button91, &QPushButton::clicked, this, &TForm2014a::Button91Click);
  connect(Button92, &QPushButton::clicked, this, &TForm2014a::Button92Click);
  Panel16->adjustSize();
  // Hidden until the layer panel shows it, in its place among the window's
  // panels (under those built after it when it was built at the start).
  painelNovo->setVisible(false);
  empilhaComoAntes(painelNovo, {AjudaDeCampo.seFeito(), Panel9});
  ligaPainelNovo({painelNovo});

}

void TForm2014a::montaPainelDica() {
  // Hint panel: white rounded box, purple border, four red lines and "X".
  QFrame* painelNovo = make<QFrame>("AjudaDeCampo", this);
  AjudaDeCampo = painelNovo;
  AjudaDeCampo->setFixedSize(297, 129);
  auto* caixa = make<QFrame>("RoundRect1", AjudaDeCampo);
  caixa->setGeometry(0, 0, 297, 129);
  caixa->setStyleSheet("#RoundRect1 { background: white; border: 4px solid purple; border-radius: 12px; }");
  struct LinhaDica {
    const char* nome;
    int x, y, w;
    SobDemanda<QLineEdit>* campo;
  } posicoes[] = {{"linha01", 46, 18, 203, &linha01},
                  {"linha02", 24, 42, 241, &linha02},
                  {"linha03", 24, 65, 241, &linha03},
                  {"linha04", 46, 89, 203, &linha04}};
  for (const auto& p : posicoes) {
    auto* e = make<QLineEdit>(p.nome, AjudaDeCampo);
    e->setReadOnly(true);
    e->setFrame(false);
    e->setStyleSheet("color: red; background: transparent; font-size: 11px;");
    e->setGeometry(p.x, p.y, p.w, 22);
    *p.campo = e;
  }
  fechahelp = make<QPushButton>("fechahelp", AjudaDeCampo, "X");
  fechahelp->setGeometry(267, 3, 24, 22);
  connect(fechahelp, &QPushButton::clicked, this, &TForm2014a::fechahelpClick);
  // Hidden until help mode shows it, in its place among the window's panels.
  painelNovo->setVisible(false);
  empilhaComoAntes(painelNovo, {Panel9});
  ligaPainelNovo({painelNovo});
}

// An arrow's direction (up, down, left, right: 0 to 3) and its place at its
// panel's top right, by the panel's width.
static int direcaoDaSeta(Borda b) {
  return b == Borda::Cima ? 0 : b == Borda::Baixo ? 1 : b == Borda::Esquerda ? 2 : 3;
}
static QPoint lugarDaSeta(const QWidget* painel, int d) { return {std::max(0, painel->width() - 52 + 12 * d), 2}; }

void TForm2014a::colocaSetas(QWidget* painel) {
  for (const SetaPainel& s : tabelaSetas()) {
    if (painel->objectName() != QLatin1String(s.painel)) continue;
    if (auto* b = named<ImageButton>(painel, s.imagem)) b->move(lugarDaSeta(painel, direcaoDaSeta(s.borda)));
  }
}

void TForm2014a::poeSetas(QWidget* painel) {
  if (!painel) return;
  for (const SetaPainel& s : tabelaSetas()) {
    if (painel->objectName() != QLatin1String(s.painel)) continue;
    const int d = direcaoDaSeta(s.borda);
    auto* b = new ImageButton(s.imagem, painel);
    b->setPicture(seta(d, 10));
    b->move(lugarDaSeta(painel, d));
    b->raise();
    const char* nome = s.imagem;
    connect(b, &ImageButton::clicked, this, [this, nome] { setaPainelClick(nome); });
  }
}

void TForm2014a::montaPainelCamadas() {
  // Layer panel "Seleção dos Layers": the layer rows, the label mode, the
  // entity switches and the way to the colour panel.
  QFrame* painelNovo = make<QFrame>("Panel5", this);
  Panel5 = painelNovo;
  Panel5->setFrameShape(QFrame::StyledPanel);
  Panel5->setAutoFillBackground(true);
  auto* camadas = new QVBoxLayout(Panel5);
  camadas->setContentsMargins(6, 6, 6, 6);
  camadas->setSpacing(4);
  auto* titulo = new QLabel(u8("Seleção dos Layers"), Panel5);
  QFont negrito = titulo->font();
  negrito.setBold(true);
  titulo->setFont(negrito);
  camadas->addWidget(titulo);
  // The layer rows: five a page, with their bulbs, padlocks and arrows.
  painelLayers = new vz::plantor::PainelLayersWidget(estado, Panel5);
  camadas->addWidget(painelLayers);
  auto* opcoes = new QHBoxLayout;
  auto* nomele = make<QGroupBox>("nomele", Panel5, u8("Rótulos"));
  auto* grupo = new QVBoxLayout(nomele);
  grupo->setContentsMargins(6, 4, 6, 4);
  sonumero = make<QRadioButton>("sonumero", nomele, u8("Número"));
  soapelido = make<QRadioButton>("soapelido", nomele, "Apelido");
  osdois = make<QRadioButton>("osdois", nomele, "Os Dois");
  for (auto* r : {sonumero.get(), soapelido.get(), osdois.get()}) {
    grupo->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this] {
      estado.sonumero = sonumero->isChecked();
      estado.soapelido = soapelido->isChecked();
      estado.osdois = osdois->isChecked();
    });
  }
  grupo->addStretch(1);
  opcoes->addWidget(nomele);
  // What of the drawing is shown: each switch is read by the next redraw.
  auto* mostra = make<QGroupBox>("GroupBoxMostra", Panel5, u8("Mostra"));
  auto* chaves = new QGridLayout(mostra);
  chaves->setContentsMargins(6, 4, 6, 4);
  chaves->setHorizontalSpacing(8);
  chaves->setVerticalSpacing(2);
  struct Chave {
    const char* nome;
    const char* rotulo;
    bool vz::plantor::PlantorState::*campo;
    SobDemanda<QCheckBox>* controle;
  } tabelaChaves[] = {
      {"CheckBoxlinha", "Linhas", &vz::plantor::PlantorState::CheckBoxlinha, &CheckBoxlinha},
      {"CheckBoxpolyline", "Polilinhas", &vz::plantor::PlantorState::CheckBoxpolyline, &CheckBoxpolyline},
      {"CheckBoxcirculo", "Círculos", &vz::plantor::PlantorState::CheckBoxcirculo, &CheckBoxcirculo},
      {"CheckBoxarco", "Arcos", &vz::plantor::PlantorState::CheckBoxarco, &CheckBoxarco},
      {"CheckBoxtesto", "Textos", &vz::plantor::PlantorState::CheckBoxtesto, &CheckBoxtesto},
      {"CheckBoxLaux", "Linhas Auxiliares", &vz::plantor::PlantorState::CheckBoxLaux, &CheckBoxLaux},
      {"CheckBoxponto", "Pontos", &vz::plantor::PlantorState::CheckBoxponto, &CheckBoxponto},
  };
  int k = 0;
  for (const Chave& c : tabelaChaves) {
    auto* b = make<QCheckBox>(c.nome, mostra, u8(c.rotulo));
    b->setChecked(estado.*(c.campo));
    auto campo = c.campo;
    connect(b, &QCheckBox::toggled, this, [this, campo](bool v) { estado.*campo = v; });
    *c.controle = b;
    chaves->addWidget(b, k % 4, k / 4);
    ++k;
  }
  opcoes->addWidget(mostra, 1);
  camadas->addLayout(opcoes);
  Button90 = make<QPushButton>("Button90", Panel5, u8("Altera a Côr dos Elementos"));
  Button4 = make<QPushButton>("Button4", Panel5, "OK");
  camadas->addWidget(Button90);
  camadas->addWidget(Button4);
  connect(Button90, &QPushButton::clicked, this, &TForm2014a::Button90Click);
  connect(Button4, &QPushButton::clicked, this, &TForm2014a::Button4Click);
  Panel5->adjustSize();
  Panel5->move(34, kTopoPaineis);
  // The label mode as the start read it (kept in the plan state since).
  sonumero->setChecked(estado.sonumero);
  soapelido->setChecked(estado.soapelido);
  osdois->setChecked(estado.osdois);
  // Hidden until its tool shows it, in its place among the window's panels
  // (under the colour panel, built after it when both were built at the start).
  painelNovo->setVisible(false);
  empilhaComoAntes(painelNovo, {Panel16.seFeito(), AjudaDeCampo.seFeito(), Panel9});
  ligaPainelNovo({painelNovo});
}

// Start-up of the view tools, after the settings are read.
void TForm2014a::iniciaVista() {
  modoajuda = 0;
  mostrahelp = 1;
  nav = EstadoNavegacao{};
  redesenha = [this] { Image3Click(); };
  Image1->onMouseDown = [this](double x, double y, Qt::MouseButton) { Image1MouseDown(x, y); };
  Image1->onMouseMove = [this](double x, double y) { Image1MouseMove(x, y); };
  poeTexto(Edit64, u8(vz::floatToText(estado.multiplicador)));
  // (The layer, colour and hint panels are built hidden.)
  for (QWidget* w : {static_cast<QWidget*>(Panel16.seFeito()), static_cast<QWidget*>(AjudaDeCampo.seFeito()),
                     static_cast<QWidget*>(Panel9)})
    if (w) w->setVisible(false);
  // (The slab panels, the edge panel among them, are built hidden; so are
  // the beam-entry images of the view panel.)
}

// -------------------------------------------------------------- navigation

bool TForm2014a::inicioAlternancia(const char* descricaoAjuda) {
  interrompeComando(flagsElemento(), nav.ultimocomando);
  if (modoajuda == 1) {
    Edit1->setText(u8(descricaoAjuda));
    return false;
  }
  return true;
}

void TForm2014a::soltaBotoesVista() {
  // (Buttons not built yet are not held down.)
  for (QPushButton* b : {ilBt45.seFeito(), ilBt47.seFeito(), ilBt44.seFeito()})
    if (b) b->setChecked(false);
}

// A second press of a view command's button ends the command; a first press
// arms it, with its button held down and its prompt in the status line.
void TForm2014a::alternaComandoVista(int32_t comando, QPushButton* botao, const char* aviso) {
  if (nav.comando == comando) {
    nav.comando = kSemComando;
    soltaBotoesVista();
    Image1->setCursor(Qt::PointingHandCursor);
    Edit1->clear();
  } else {
    nav.comando = comando;
    soltaBotoesVista();
    botao->setChecked(true);
    Edit1->setText(u8(aviso));
  }
}

void TForm2014a::ilBt45Click() {
  if (!inicioAlternancia(kAjudaMove)) {
    ilBt45->setChecked(nav.comando == kMove);
    return;
  }
  Image1->setCursor(Qt::SizeAllCursor);
  alternaComandoVista(kMove, ilBt45, "Escolha uma posição do Desenho, e Mova o mouse.");
}

void TForm2014a::ilBt44Click() {
  if (!inicioAlternancia(kAjudaZoomMais)) {
    ilBt44->setChecked(nav.comando == kZoomPonto);
    return;
  }
  Image1->setCursor(Qt::CrossCursor);
  nav.sinal = 1;
  alternaComandoVista(kZoomPonto, ilBt44, "Selecione uma posição do Desenho, Onde quer o Zoom +.");
}

void TForm2014a::Button5Click() {
  if (!inicioAlternancia(kAjudaZoomMenos)) return;
  Image1->setCursor(Qt::CrossCursor);
  nav.sinal = -1;
  // Both zooms about a point show as " Zoom +".
  alternaComandoVista(kZoomPonto, ilBt44, "Selecione uma posição do Desenho, Onde quer o Zoom -.");
}

void TForm2014a::ilBt47Click() {
  if (!inicioAlternancia(kAjudaZoomJanela)) {
    ilBt47->setChecked(nav.comando == kZoomJanela);
    return;
  }
  Image1->setCursor(Qt::BusyCursor);
  nav.xsel = nav.ysel = 0;
  nav.nosel = 0;
  nav.oldposx = nav.oldposy = 0;
  alternaComandoVista(kZoomJanela, ilBt47,
                      "Selecione Ponto inferior esquerdo e Ponto Superior direito da Janela de Zoom.");
}

void TForm2014a::ilBt9Click() {
  const bool mudou = zoomFixo(estado.vista, st.resotela.DeltaZoomINOUT, +1);
  Edit1->setText(mudou ? QString() : u8(kMsgJanelaMantida));
  redesenhaPlanta();
}

void TForm2014a::ilBt10Click() {
  const bool mudou = zoomFixo(estado.vista, st.resotela.DeltaZoomINOUT, -1);
  Edit1->setText(mudou ? QString() : u8(kMsgJanelaMantida));
  redesenhaPlanta();
}

void TForm2014a::ilBt46Click() {
  const bool mudou = ajustaTudo(estado.vista, estado.MaximoDxfX, estado.MaximoDxfY, estado.multiplicador,
                                estado.Limitex, estado.Limitey);
  redesenhaPlanta();
  nav.comando = kSemComando;
  soltaBotoesVista();
  Edit1->setText(mudou ? QString() : u8(kMsgJanelaMantida));
  Image4Click();
}

void TForm2014a::Image4Click() {
  terminaComandoVista(nav);
  Image1->setCursor(Qt::ArrowCursor);
  if (auto texto = rearmaComando(nav.ultimocomando, flagsElemento())) Edit1->setText(u8(*texto));
}

void TForm2014a::Image5Click() {
  st.resotela.DeltaZoom = passoMenor(st.resotela.DeltaZoom);
  Edit1->setText(u8(textoPasso(st.resotela.DeltaZoom)));
}

void TForm2014a::Image6Click() {
  st.resotela.DeltaZoom = passoMaior(st.resotela.DeltaZoom);
  Edit1->setText(u8(textoPasso(st.resotela.DeltaZoom)));
}

void TForm2014a::Image7Click() {
  estado.corcadalayer = estado.corcadalayer > 0 ? 0 : estado.corcadalayer + 1;
  redesenhaPlanta();
}

namespace {
void moveESinaliza(TForm2014a& f, Seta s) {
  if (moveSeta(f.estado.vista, f.st.resotela.DeltaZoom, s)) {
    if (f.redesenha) f.redesenha();
  } else {
    f.Edit1->setText(u8(kMsgJanelaMantida));
  }
}
}  // namespace

void TForm2014a::Image63Click() { moveESinaliza(*this, Seta::Cima); }
void TForm2014a::Image62Click() { moveESinaliza(*this, Seta::Baixo); }
void TForm2014a::Image64Click() { moveESinaliza(*this, Seta::Esquerda); }
void TForm2014a::Image65Click() { moveESinaliza(*this, Seta::Direita); }

void TForm2014a::Image1MouseDown(double X, double Y) {
  const int32_t antes = nav.comando;
  const ResultadoClique r = cliqueVista(estado.vista, st.resotela.DeltaZoom, nav, X, Y);
  if (r.armaIncluirViga) {
    Image1->setCursor(Qt::ArrowCursor);
    estado.incluirviga = 1;
  }
  if (r.terminaComando) {
    redesenhaPlanta();
    if (r.janelaRecusada) Edit1->setText(u8(kMsgJanelaMantida));
    Image4Click();
    if (antes == kZoomPonto || antes == kZoomJanela) soltaBotoesVista();
  }
}

void TForm2014a::Image1MouseMove(double X, double Y) {
  const vz::Argb cor = corSobreposicao(estado.corfundo, estado.coracende, estado.corapaga);
  if (nav.comando == kZoomPonto || nav.nosel > 0) {
    // The overlays restore the clean plan instead of redrawing it.
    QImage& bmp = Image1->bitmap();
    if (!CopiaImage1.isNull()) bmp = CopiaImage1.copy();
    {
      vz::QtCanvas tela(bmp);
      tela.beginScene();
      if (nav.comando == kZoomPonto) desenhaMira(tela, X, Y, cor);
      if (nav.nosel > 0) {
        desenhaElastico(tela, nav.xsel, nav.ysel, X, Y, cor);
        nav.oldposx = X;
        nav.oldposy = Y;
      }
      tela.endScene();
    }
    Image1->refresh();
  }
  if (estado.LeuDxf == 1 || modoajuda == 1) {
    mostraPainelVista(X <= 33);
  }
  const LeituraPonteiro l = leituraPonteiro(estado.vista, X, Y);
  ilEdit3->setText(u8(l.x));
  ilEdit2->setText(u8(l.y));
  Edit13->setText(u8(l.px));
  Edit14->setText(u8(l.py));
  const bool arrastando = nav.movedinamico == 1;
  if (arrastaVista(estado.vista, st.resotela.DeltaZoom, nav, X, Y) > 0) {
    redesenhaPlanta();
  } else if (arrastando && nav.movedinamico == 0) {
    Edit1->setText(u8(kMsgJanelaMantida));  // a step was due but gave no usable window
  }
}

void TForm2014a::FormPaint() {
  // The view panel stands over the canvas only, as tall as it: the bottom
  // bar's read-outs stay in sight.
  if (Panel3->height() != Image1->height()) Panel3->setFixedHeight(Image1->height());
}

void TForm2014a::paintEvent(QPaintEvent* e) {
  FormPaint();
  QWidget::paintEvent(e);
  preparaImportacaoAposPintura();
}

// ------------------------------------------------------------------ colours

int32_t TForm2014a::modoRotulo() const {
  // The layer panel's buttons, or the state it is built from when it is not built yet.
  const bool numero = sonumero.seFeito() ? sonumero->isChecked() : estado.sonumero;
  const bool apelido = soapelido.seFeito() ? soapelido->isChecked() : estado.soapelido;
  const bool dois = osdois.seFeito() ? osdois->isChecked() : estado.osdois;
  if (numero) return vz::plantor::kRotuloNumero;
  if (apelido) return vz::plantor::kRotuloApelido;
  if (dois) return vz::plantor::kRotuloOsDois;
  return 0;
}

CoresPlanta TForm2014a::coresAtuais() const {
  CoresPlanta c;
  c.corfundo = estado.corfundo;
  c.corlinaux = estado.corlinaux;
  c.cordxf = estado.cordxf;
  c.corpilar = estado.corpilar;
  c.corviga = estado.corviga;
  c.corcentroviga = estado.corcentroviga;
  c.corportajanela = estado.corportajanela;
  c.corparede = estado.corparede;
  c.corparedemenor = estado.corparedemenor;
  c.deltaylupa = estado.deltaylupa;
  c.modorotulo = modoRotulo();
  return c;
}

void TForm2014a::gravaCores() {
  std::string erro;
  if (!gravaCorPar(vz::tabelasFile("cor.par").string(), coresAtuais(), modoRotulo(), &erro))
    mostraMensagem(" Aviso ", "As cores não foram gravadas em cor.par. " + erro);
}

void TForm2014a::mostraCores() {
  pintaAmostra(ColorButton3, estado.corfundo != 0 ? vz::TabCores[15] : vz::TabCores[0]);
  for (const LinhaCor& l : linhasCor_) pintaAmostra(l.amostra, vz::corDaTabela(*l.valor));
}

void TForm2014a::Button90Click() {
  Panel5->setVisible(false);
  Panel16->move(Panel5->pos());
  mostraCores();
  Panel16->setVisible(true);
  Panel16->raise();
}

void TForm2014a::Button91Click() { redesenhaPlanta(); }

void TForm2014a::Button92Click() {
  Panel16->setVisible(false);
  redesenhaPlanta();
  gravaCores();
}

void TForm2014a::ColorButton1Click() {
  if (modoajuda == 1) {
    Edit1->setText(u8(kAjudaFundo));
    return;
  }
  if (corDoBotao(ColorButton1) == vz::TabCores[0]) {
    pintaAmostra(ColorButton1, vz::TabCores[15]);
    estado.corfundo = 1;
  } else {
    pintaAmostra(ColorButton1, vz::TabCores[0]);
    estado.corfundo = 0;
  }
  redesenhaPlanta();
}

void TForm2014a::Image18Click() {
  Panel3->setVisible(false);
  Panel5->move(34, Panel5->y());
  Panel5->setVisible(true);
  Panel5->raise();
  painelLayers->Abre();
  // The rows just shown take their room: the panel grows to hold them, the
  // label mode and the switches below.
  Panel5->adjustSize();
}

void TForm2014a::Button4Click() {
  Panel5->setVisible(false);
  redesenhaPlanta();
  for (int n = 19; n <= 33; ++n)
    if (auto* w = named<QWidget>(Panel5, qPrintable(QString("Image%1").arg(n)))) w->setVisible(false);
  gravaCores();
}

// -------------------------------------------------------------- calibration

void TForm2014a::Button124Click() { redesenhaPlanta(); }

void TForm2014a::passoCalibracaoClick(int sinal) {
  const auto passo = passoCalibracao(Edit63->text().toStdString());
  if (!passo) {
    mostraMensagem(kCriticaEntrada, kMsgPassoInvalido);
    return;
  }
  if (sinal > 0) {
    move(0, 0);
    st.resotela.DeltaZoom = 16;
    st.resotela.DeltaZoomINOUT = 8;
  }
  estado.multiplicador += sinal > 0 ? *passo : -*passo;
  Edit64->setText(u8(vz::floatToText(estado.multiplicador)));
  aplicaMultiplicador(estado.vista, estado.multiplicador, estado.Limitex, estado.Limitey);
  redesenhaPlanta();
}

void TForm2014a::Image95Click() { passoCalibracaoClick(+1); }
void TForm2014a::Image96Click() { passoCalibracaoClick(-1); }

void TForm2014a::Button125Click() {
  const int32_t h = height(), w = width();
  const PassosVista p = passosDaAltura(h);
  st.resotela.altura = h;
  st.resotela.largura = w;
  st.resotela.multiplicador = estado.multiplicador;
  st.resotela.DeltaZoom = p.DeltaZoom;
  st.resotela.DeltaZoomINOUT = p.DeltaZoomINOUT;
  std::string erro;
  if (!gravaResoTela(vz::tabelasFile("resotela.par").string(), st.resotela, &erro))
    mostraMensagem(" Aviso ", "A calibração não foi gravada em resotela.par. " + erro);
  Panel25->setVisible(false);
}

// --------------------------------------------------------------------- help

void TForm2014a::Image34Click() {
  modoajuda = modoajuda > 0 ? 0 : modoajuda + 1;
  if (modoajuda == 1) {
    Image1->setCursor(Qt::WhatsThisCursor);
    Panel1->setCursor(Qt::WhatsThisCursor);
    for (auto* i : {Image71.get(), Image72.get(), Image73.get(), Image74.get(), Image75.get()}) i->setVisible(true);
    Edit1->setText(u8(kTextoModoAjuda));
  } else {
    if (AjudaDeCampo.seFeito()) AjudaDeCampo->setVisible(false);
    Image1->setCursor(Qt::ArrowCursor);
    Panel1->setCursor(Qt::ArrowCursor);
    for (auto* i : {Image71.seFeito(), Image72.seFeito(), Image73.seFeito(), Image74.seFeito(), Image75.seFeito()})
      if (i) i->setVisible(false);
    Panel3->setVisible(false);
  }
}

void TForm2014a::fechahelpClick() {
  modoajuda = 0;
  Panel1->setCursor(Qt::ArrowCursor);
  Image1->setCursor(Qt::ArrowCursor);
  if (AjudaDeCampo.seFeito()) AjudaDeCampo->setVisible(false);
  for (auto* i : {Image71.seFeito(), Image72.seFeito(), Image73.seFeito(), Image74.seFeito(), Image75.seFeito()})
    if (i) i->setVisible(false);
  Panel3->setVisible(false);
}

void TForm2014a::mostraDica(QWidget* controle, const DicaCampo& d) {
  // The control's position inside its own panel, taken as a window position.
  const PosicaoDica p = posicaoDica(controle->x(), controle->y(), d);
  AjudaDeCampo->move(p.left, p.top);
  QLineEdit* campos[] = {linha01, linha02, linha03, linha04};
  for (int i = 0; i < 4; ++i) {
    campos[i]->setText(u8(d.linhas[i]));
    campos[i]->setCursorPosition(0);  // show a line from its start
  }
  AjudaDeCampo->setVisible(true);
  AjudaDeCampo->raise();
}

void TForm2014a::dicaMouseMove(QWidget* controle) {
  if (modoajuda != 1 || !controle) return;
  const std::string nome = controle->objectName().toStdString();
  if (nome == "Image34") return;
  if (const DicaCampo* d = dicaDe(nome)) mostraDica(controle, *d);
}

void TForm2014a::Image34MouseMove() {
  if (modoajuda != 0 || mostrahelp != 1) return;
  mostrahelp = 0;
  if (const DicaCampo* d = dicaDe("Image34")) mostraDica(Image34, *d);
}

bool TForm2014a::eventFilter(QObject* o, QEvent* e) {
  if ((e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) && o->isWidgetType()) {
    auto* w = static_cast<QWidget*>(o);
    if (w->window() == this && !w->objectName().isEmpty()) {
      if (w == Image34) Image34MouseMove();
      else if (modoajuda == 1 && dicaDe(w->objectName().toStdString())) dicaMouseMove(w);
    }
  }
  return QWidget::eventFilter(o, e);
}

void TForm2014a::Button150Click() {
  std::string erro;
  if (!vz::platform::startProgram(kProgramaAjuda, argumentosAjuda(st.tipochamada), &erro))
    mostraMensagem(" Ajuda ", erro.empty() ? "O visualizador de ajuda Guiador não pôde ser iniciado." : erro);
}

// --------------------------------------------------------- floating panels

void TForm2014a::setaPainelClick(const char* imagem) {
  const SetaPainel* s = setaDe(imagem);
  if (!s) return;
  QWidget* painel = named<QWidget>(this, s->painel);
  if (!painel) return;
  const bool visivel = !painel->isHidden();
  if (s->ocultaAoMover) painel->setVisible(false);
  const Retangulo r = movePainel(*s, {painel->x(), painel->y(), painel->width(), painel->height()},
                                 Image1->width(), Image1->height());
  painel->move(r.left, r.top);
  if (s->ocultaAoMover) painel->setVisible(visivel);
  if (s->painelAbaixo) {
    if (QWidget* abaixo = named<QWidget>(this, s->painelAbaixo)) {
      const Retangulo b = abaixoDe(r, {abaixo->x(), abaixo->y(), abaixo->width(), abaixo->height()});
      abaixo->move(b.left, b.top);
    }
  }
}

}  // namespace plantor
