#include "plantor/shell/TForm2014a.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "platform/processwatch.h"
#include "platform/timers.h"
#include "plantor/architecture/CarregaPiso.h"
#include "plantor/architecture/DxfImport.h"
#include "plantor/elements/Panel12.h"
#include "plantor/elements/Panel4.h"
#include "plantor/architecture/PainelLayersWidget.h"
#include "plantor/architecture/SalvaPiso.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/model/GeraModelo.h"
#include "plantor/shell/PlanRenderer.h"
#include "platform/qtcanvas.h"
#include "shared/numbers.h"
#include "shared/palette.h"
#include "shared/paths.h"
#include "shared/textio.h"
#include "shared/ui/TForm3.h"

namespace plantor {

namespace {

constexpr int kLarguraBarra = 72;   // left toolbar
constexpr int kAlturaPainelPiso = 36;  // floor panel at the top
constexpr int kLarguraPadrao = 1024, kAlturaPadrao = 768;
constexpr int kLarguraPainelVista = 120;   // view panel, floating over the canvas
constexpr int kAlturaBarraInferior = 28;  // pointer read-outs and status line
constexpr int kAlturaPainelDxf = 265;     // DXF panel Panel22

// A toolbar tile's background: the rounded tile alone, in its colour.
QPixmap fundoDoIcone(QColor cor) {
  // 36 high, so that the whole toolbar fits a 768-high window.
  QPixmap pm(56, 36);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(cor);
  p.setPen(QPen(cor.darker(160), 1.5));
  p.drawRoundedRect(QRectF(2, 2, 52, 32), 6, 6);
  return pm;
}

// A toolbar picture of our own: a rounded tile with a short label, drawn over
// `fundo` (fundoDoIcone of its colour: tiles of one colour share it).
QPixmap icone(const QString& texto, const QPixmap& fundo) {
  QPixmap pm = fundo;
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::white);
  // The label fits the tile: a smaller letter for a long one ("Opç. DXF",
  // "Não salvo"), two lines when even that is too wide. The width found for
  // the size kept is not measured again.
  const QRect area(5, 3, 46, 30);
  QFont f;
  f.setBold(true);
  int px = 12;
  int largura = 0;
  for (; px > 9; --px) {
    f.setPixelSize(px);
    largura = QFontMetrics(f).horizontalAdvance(texto);
    if (largura <= area.width()) break;
  }
  if (px == 9) {
    f.setPixelSize(px);
    largura = QFontMetrics(f).horizontalAdvance(texto);
  }
  p.setFont(f);
  const bool cabe = largura <= area.width();
  p.drawText(area, Qt::AlignCenter | (cabe ? 0 : Qt::TextWordWrap), texto);
  return pm;
}

QPixmap icone(const QString& texto, QColor cor) { return icone(texto, fundoDoIcone(cor)); }

QFrame* painel(const char* nome, QWidget* pai) {
  auto* f = vz::platform::make<QFrame>(nome, pai);
  f->setFrameShape(QFrame::StyledPanel);
  f->setAutoFillBackground(true);
  return f;
}

QLineEdit* campo(const char* nome, QWidget* pai, QFormLayout* form, const QString& rotulo) {
  auto* e = vz::platform::make<QLineEdit>(nome, pai);
  e->setMaximumWidth(160);
  if (form) form->addRow(rotulo, e);
  return e;
}

int32_t primeiroParametro(const QStringList& args) {
  if (args.isEmpty()) return 0;
  bool ok = false;
  int v = args.front().trimmed().toInt(&ok);
  return ok ? v : 0;
}

}  // namespace

TForm2014a::TForm2014a(const QStringList& args, QWidget* parent) : QWidget(parent) {
  setObjectName("Form2014a");
  resize(kLarguraPadrao, kAlturaPadrao);
  montaControles();
  FormCreate(args);
}

TForm2014a::~TForm2014a() = default;

void TForm2014a::ligaDialogos(TForm3* form3, TSalvalancamento* salva) {
  Form3 = form3;
  Salvalancamento = salva;
  sink_ = form3 ? std::make_unique<Form3Sink>(*form3) : nullptr;
  estado.mensagens = sink_.get();
  if (Salvalancamento) Salvalancamento->FormCreate(st.ObraEmUso);
  salvaPiso = [this] { return Image35Click(); };
}

bool TForm2014a::comecaComando() {
  if (ocupado_) {
    Edit1->setText(QString::fromUtf8("Aguarde: um comando ainda está em andamento."));
    return false;
  }
  ocupado_ = true;
  return true;
}

void TForm2014a::Image3Click() {
  // The renderer lets pending messages run; a redraw asked for meanwhile is
  // done once the current one ends, never inside it.
  if (desenhando_) {
    redesenhar_ = true;
    return;
  }
  desenhando_ = true;
  do {
    redesenhar_ = false;
    desenhaPlanta();
    if (acompanharCanvas_) {
      acompanharCanvas_ = false;
      acompanhaCanvas();  // asks for the redraw at the new size
    }
  } while (redesenhar_);
  desenhando_ = false;
}

void TForm2014a::desenhaPlanta() {
  vz::QtCanvas tela(Image1->bitmap());
  tela.setFaixas(vz::faixasDeRedesenho());  // the plan drawn by bands of rows, each in its own thread
  // The first plan in one piece: the threads lay out its texts after it, in
  // the background, and draw by bands from the next redraw on.
  tela.setFaixasSoProntas(true);
  vz::plantor::GanchosDesenho g;
  g.processaMensagens = [] { vz::platform::processPendingMessages(); };
  g.copiaImagem = [&] {
    tela.endScene();
    // Into the copy's own pixels while the sizes agree: a new copy at every
    // redraw would take (and fault in) 8 MB of fresh memory on a large screen.
    const QImage& b = Image1->bitmap();
    if (CopiaImage1.size() == b.size() && CopiaImage1.format() == b.format() &&
        CopiaImage1.bytesPerLine() == b.bytesPerLine() && !b.isNull())
      std::memcpy(CopiaImage1.bits(), b.constBits(), std::size_t(b.sizeInBytes()));
    else
      CopiaImage1 = b.copy();
  };
  // Drawn by bands, each band copies its own rows into the copy's own
  // pixels, while the sizes agree.
  g.copiaPorFaixas = [&]() -> std::function<void(int, int)> {
    const QImage& b = Image1->bitmap();
    if (!(CopiaImage1.size() == b.size() && CopiaImage1.format() == b.format() &&
          CopiaImage1.bytesPerLine() == b.bytesPerLine() && !b.isNull()))
      return {};
    uchar* destino = CopiaImage1.bits();  // its own pixels, made here before the bands
    const QImage* origem = &b;
    const qsizetype linha = b.bytesPerLine();
    return [destino, origem, linha](int y0, int y1) {
      if (y1 > y0)
        std::memcpy(destino + qsizetype(y0) * linha, origem->constBits() + qsizetype(y0) * linha,
                    std::size_t(y1 - y0) * std::size_t(linha));
    };
  };
  g.marcapontosviga = [&] { vz::plantor::marcapontosviga(estado, tela); };
  g.DesenhaViga = [&] { desenhaVigaEntrada(tela); };
  g.mostraCalibracao = [this] {
    construcaoCalibracao_.garante();  // its controls, before it shows
    Panel25->move(33, 10);
    Panel25->setVisible(true);
    Panel25->raise();
    if (Panel5.seFeito()) Panel5->setVisible(false);
    Edit64->setText(QString::fromStdString(vz::floatToText(estado.multiplicador)));
  };
  vz::plantor::Image3Click(estado, tela, g);
  tela.endScene();
  Image1->refresh();
}

vz::plantor::JanelaPiso TForm2014a::janelaPiso() {
  vz::plantor::JanelaPiso j;
  j.ObraEmUso = st.ObraEmUso;
  j.tipochamada = st.tipochamada;
  j.DeltaZoom = &st.resotela.DeltaZoom;
  j.DeltaZoomINOUT = &st.resotela.DeltaZoomINOUT;
  j.mensagens = sink_.get();
  j.larguraCanvas = Image1->width();
  j.alturaCanvas = Image1->height();
  j.processaMensagens = [] { vz::platform::processPendingMessages(); };
  j.mostraSalvo = [this] {
    marcaAlterado(false);
    if (desfazViga_) desfazViga_->esquece();  // the saved floor is what stays
  };
  j.novosBitmaps = [this] {
    st.deltaxcliente = Image1->width();
    st.deltaycliente = Image1->height();
    QImage bmp(std::max(1, st.deltaxcliente), std::max(1, st.deltaycliente), QImage::Format_ARGB32_Premultiplied);
    bmp.fill(Qt::white);
    Image1->setBitmap(bmp);
    CopiaImage1 = bmp;
  };
  j.redesenha = [this] { Image3Click(); };
  j.limpaComandos = [this] {
    desarmaArquitetura();
    nav.comando = kSemComando;
    st.eliminax = 0;
    st.informaPontoBase = 0;
  };
  return j;
}

void TForm2014a::Image8Click() {
  using vz::plantor::AberturaPainelPilar;
  // Whatever follows: the column undo shown, the beam line modes put away
  // with the door and window panel, straight beams from a reference point.
  painelPilar->Button146->setVisible(true);
  // (Beam-entry images not built yet are hidden already.)
  for (QWidget* w : {static_cast<QWidget*>(Image71.seFeito()), static_cast<QWidget*>(Image72.seFeito()),
                     static_cast<QWidget*>(Image73.seFeito()), static_cast<QWidget*>(Image74.seFeito()),
                     static_cast<QWidget*>(Image75.seFeito()), static_cast<QWidget*>(Panel18)})
    if (w) w->setVisible(false);
  estado.vigareta = 1;
  estado.ptreferencia = 1;
  // The column tool ends the auxiliary-line tool: its armed point pick
  // would take the first column click and bring its panel back over the
  // column panels.
  if (aux.crialinhaauxiliar != 0 || !Panel9->isHidden()) {
    aux.crialinhaauxiliar = 0;
    Panel9->setVisible(false);
    if (Panel11.seFeito()) Panel11->setVisible(false);
  }
  switch (vz::plantor::Image8Click(estado.LeuDxf, estado.desenhoescalonado, estado.PontoBaseInformado)) {
    case AberturaPainelPilar::SemDesenho:
      return;
    case AberturaPainelPilar::NaoEscalonado:
      mostraMensagem(" Crítica da entrada de dados ", vz::plantor::kCriticaNaoEscalonado);
      return;
    case AberturaPainelPilar::SemPontoBase:
      mostraMensagem(" Crítica da entrada de dados ", vz::plantor::kCriticaSemPontoBase);
      return;
    case AberturaPainelPilar::Abre:
      nav.comando = kSemComando;
      Panel3->setVisible(false);
      marcaCheckBoxponto(false);
      painelPilar->Abre();
      painelPilar->setVisible(true);
      painelPilar->raise();
      return;
  }
}

void TForm2014a::mostraPainelDxf() {
  // At x 35, level with Image87 in the toolbar, 265 high, or as high as
  // its controls need at the system's font; kept inside the window when the
  // toolbar image sits low on a short window.
  const int altura = std::max(kAlturaPainelDxf, Panel22->sizeHint().height());
  const int y = std::max(0, std::min(Image87->mapTo(this, QPoint(0, 0)).y(), height() - altura));
  Panel22->setGeometry(35, y, std::max(Panel22->width(), Panel22->sizeHint().width()), altura);
  Panel22->setVisible(true);
  Panel22->raise();
}

void TForm2014a::Button3Click() {
  retirarpilar = incluirpilar = alterarpilar = 0;
  nav.ultimocomando = 0;
  estado.manipulaviga = 0;
  marcaCheckBoxponto(false);
  if (Panel11.seFeito()) Panel11->setVisible(false);
  Panel4->setVisible(false);
}

void TForm2014a::Image87Click() {
  mostraPainelDxf();
  Button115->setVisible(true);
}

void TForm2014a::Button115Click() {
  Panel22->setVisible(false);
  st.informaPontoBase = 0;
}

void TForm2014a::Image2Click() {
  if (!comecaComando()) return;
  Comando fim(ocupado_);
  Edit1->setText("AGUARDE .............");
  vz::platform::processPendingMessages();
  mostraPainelDxf();

  vz::plantor::GanchosImportacao g;
  g.processaMensagens = [] { vz::platform::processPendingMessages(); };
  g.linhaDeStatus = [this](const std::string& t) { Edit1->setText(vz::fromCp1252(t)); };
  g.limpaComandos = [this] {
    desarmaArquitetura();
    nav.comando = kSemComando;
    st.eliminax = 0;
    st.informaPontoBase = 0;
    Panel13->setVisible(false);
  };
  // The canvas is taken at its size now, not at the size it had when the
  // window started or a floor was loaded: the bitmaps follow it.
  g.ajustaVista = [this] {
    retomaTamanhoCanvas();
    vz::plantor::AjustaVistaAoDesenho(estado);
  };
  g.redesenha = [this] { Image3Click(); };
  g.marcaAlterado = [this](bool alterado) { marcaAlterado(alterado); };
  ligaEscalaDaImportacao(g);
  const auto pasta = vz::dxfsDir(st.ObraEmUso);
  auto r = vz::plantor::ComandoImportaDxf(
      estado, painelDxf->opcoes(), [this, pasta] { return vz::plantor::EscolheArquivoDxf(this, pasta); }, g);
  painelDxf->mostraContagens(r, estado);
  Panel22->setVisible(false);
  // The floor panel the import hid comes back, whether the drawing was
  // taken, refused or the dialog cancelled.
  Panel13->setVisible(true);
}

void TForm2014a::retomaTamanhoCanvas() {
  estado.vista.xcliente = estado.vista.ycliente = 0;
  st.deltaxcliente = Image1->width();
  st.deltaycliente = Image1->height();
  estado.vista.InitUniverso(st.deltaxcliente, st.deltaycliente);
  fundoDoCanvas();
}

void TForm2014a::fundoDoCanvas() {
  CopiaImage1 = QImage();
  Image1->setFill(QSize(std::max(1, st.deltaxcliente), std::max(1, st.deltaycliente)),
                  QColor::fromRgba(estado.corfundo == 1 ? vz::TabCores[15] : vz::TabCores[0]));
}

bool TForm2014a::Image35Click() {
  if (!Salvalancamento || !comecaComando()) return false;
  Comando fim(ocupado_);
  return vz::plantor::Image35Click(estado, Salvalancamento->logica, janelaPiso());
}

bool TForm2014a::Image36Click() {
  if (!comecaComando()) return false;
  Comando fim(ocupado_);
  const bool ok = vz::plantor::Image36Click(estado, janelaPiso());
  poeTexto(Edit28, QString::number(int(estado.PeDireitoCentimetros)));
  return ok;
}

void TForm2014a::montaControles() {
  using vz::platform::ImageButton;
  using vz::platform::make;

  Panel1 = painel("Panel1", this);
  auto* barra = new QVBoxLayout(Panel1);
  barra->setContentsMargins(4, 4, 4, 4);
  barra->setSpacing(4);
  // Tiles of one colour ("DXF", "Opç. DXF") share their background.
  std::vector<std::pair<QRgb, QPixmap>> fundos;
  auto botao = [&](const char* nome, const QString& texto, QColor cor, const QString& dica, bool desenha = true) {
    auto* b = new ImageButton(nome, Panel1);
    if (desenha) {
      auto f = std::find_if(fundos.begin(), fundos.end(), [&](const auto& par) { return par.first == cor.rgba(); });
      if (f == fundos.end()) f = fundos.insert(fundos.end(), {cor.rgba(), fundoDoIcone(cor)});
      b->setPicture(icone(texto, f->second));
    }
    b->setToolTip(dica);
    barra->addWidget(b);
    return b;
  };
  Image36 = botao("Image36", "Abrir", QColor(0x30, 0x60, 0x30), "Carrega o Piso Ativo");
  Image2 = botao("Image2", "DXF", QColor(0x70, 0x70, 0x20), "Lê a arquitetura de um arquivo DXF");
  Image87 = botao("Image87", "Opç. DXF", QColor(0x70, 0x70, 0x20), "Seleciona quais elementos do DXF serão lidos");
  Image3 = botao("Image3", "Redes.", QColor(0x50, 0x50, 0x50), "Redesenha a planta");
  Image8 = botao("Image8", "Pilar", QColor(0x80, 0x20, 0x20), "Pilares");
  Image61 = botao("Image61", "Viga", QColor(0x20, 0x50, 0x90), "Vigas");
  Image78 = botao("Image78", "Porta", QColor(0x80, 0x60, 0x10), "Portas e Janelas");
  Image76 = botao("Image76", "Laje", QColor(0x20, 0x70, 0x30), "Lajes");
  Image88 = botao("Image88", "Vínc.", QColor(0x60, 0x20, 0x70), "Vínculos das Vigas");
  Image89 = botao("Image89", "Modelo", QColor(0x10, 0x60, 0x60), "Consistência e Modelo de Cálculo");
  Image35 = botao("Image35", "Salvar", QColor(0x30, 0x30, 0x90), "Salva o Piso Ativo");
  // The save markers, hidden until a floor is saved or changed, get their
  // pictures then (marcaAlterado): the start does not draw them.
  Image100 = botao("Image100", "Não salvo", QColor(0xC0, 0x20, 0x20), "Piso com alterações não salvas", false);
  Image101 = botao("Image101", "Salvo", QColor(0x20, 0x90, 0x20), "Piso salvo", false);
  barra->addStretch(1);
  Button147 = make<QPushButton>("Button147", Panel1, "Fim");
  barra->addWidget(Button147);
  connect(Button147, &QPushButton::clicked, this, &TForm2014a::Button147Click);
  connect(Image3, &ImageButton::clicked, this, &TForm2014a::Image3Click);
  connect(Image35, &ImageButton::clicked, this, [this] { Image35Click(); });
  connect(Image100, &ImageButton::clicked, this, [this] { Image35Click(); });
  connect(Image36, &ImageButton::clicked, this, [this] { Image36Click(); });
  connect(Image2, &ImageButton::clicked, this, &TForm2014a::Image2Click);
  connect(Image87, &ImageButton::clicked, this, &TForm2014a::Image87Click);

  // DXF panel: built on first use (montaPainelDxf).
  ordemTab_.define(construcaoDxf_, [this] { montaPainelDxf(); });

  ilampulheta = make<QLabel>("ilampulheta", this, QString::fromUtf8("Aguarde..."));

  Panel13 = painel("Panel13", this);
  auto* piso = new QHBoxLayout(Panel13);
  piso->setContentsMargins(6, 2, 6, 2);
  piso->addWidget(new QLabel(QString::fromUtf8("Código Obra:"), Panel13));
  // The project code (up to 11 characters) and the floor name (up to 19)
  // are shown whole: each field is as wide as its longest text, or as the
  // text it holds.
  Edit39 = make<QLineEdit>("Edit39", Panel13);
  Edit39->setReadOnly(true);
  vz::platform::larguraParaTexto(Edit39, 11);
  piso->addWidget(Edit39);
  piso->addWidget(new QLabel("Piso:", Panel13));
  Edit29 = make<QLineEdit>("Edit29", Panel13);
  Edit29->setReadOnly(true);
  vz::platform::larguraParaTexto(Edit29, 19);
  piso->addWidget(Edit29);
  piso->addStretch(1);
  // The status line is not inside the floor panel: the DXF import hides the
  // floor panel and still prompts in the status line. It takes the rest of
  // the bottom bar (montaControlesVista) and shows a long prompt from its
  // beginning, whole in its hint.
  Edit1 = make<QLineEdit>("Edit1", this);
  Edit1->setReadOnly(true);
  Edit1->setMinimumWidth(320);
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
    Edit1->setCursorPosition(0);
    Edit1->setToolTip(t.trimmed());
  });

  // View panel: its tools are made by montaControlesVista.
  Panel3 = painel("Panel3", this);

  Image1 = new vz::platform::BitmapView("Image1", this);

  // Tool panels whose fields the start-up fills; the tools that open them
  // show them.
  auto formulario = [&](QFrame* f) {
    auto* l = new QFormLayout(f);
    l->setContentsMargins(8, 8, 8, 8);
    return l;
  };
  // Column panel (kind, anchor and sizes of the next column) and beam panel
  // (section, wall and plaster of the next beam): built on first use.
  ordemTab_.define(construcaoPilar_, [this] { montaPainelPilar(); });
  ordemTab_.define(construcaoViga_, [this] { montaPainelViga(); });
  connect(Image8, &ImageButton::clicked, this, &TForm2014a::Image8Click);

  // Slab panels: their own window file.
  montaControlesLajes();

  Panel18 = painel("Panel18", this);
  auto* f18 = formulario(Panel18);
  Edit37 = campo("Edit37", Panel18, f18, "Altura das Janelas");
  Edit38 = campo("Edit38", Panel18, f18, "Altura das Portas");

  Panel25 = painel("Panel25", this);
  // (The doors panel, hidden until its tool opens it, takes its size when
  // its kind and buttons are built: montaPainelPortas.)
  Panel25->adjustSize();
  for (QFrame* f : {Panel18, Panel25}) f->move(kLarguraBarra + 8, kAlturaPainelPiso + 8);

  // View tools, colours, calibration, help and the floating panels' arrows.
  montaControlesVista();
  // Canvas dispatcher, architecture commands, keypad (its field hooks last).
  montaControlesDespacho();
  montaControlesArquitetura();
  montaControlesPilares();
  montaControlesPortas();
  montaControlesRetiradaViga();
  montaControlesVigas();
  montaControlesAlteracaoViga();
  montaControlesTeclado();
  // Floor selection, copy, deletions and another project.
  montaControlesPisos();
  montaControlesModelo();
  // Every panel's "Fim" ends its command: the prompt it left goes with it
  // (run after the button's own handler). The toolbar's "Fim" closes.
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b != Button147 && b->text() == "Fim") connect(b, &QPushButton::clicked, Edit1, &QLineEdit::clear);
  controlesMontados_ = true;
}

void TForm2014a::ligaPainelNovo(std::initializer_list<QWidget*> paineis) {
  ligaCamposTeclado();
  // A panel built while the start makes the window's controls has its "Fim"
  // connected by the start's last pass (the status line is not made yet).
  if (!controlesMontados_) return;
  for (QWidget* painel : paineis)
    for (QPushButton* b : painel->findChildren<QPushButton*>())
      if (b->text() == "Fim") connect(b, &QPushButton::clicked, Edit1, &QLineEdit::clear);
}

void TForm2014a::empilhaComoAntes(QWidget* painel, std::initializer_list<QWidget*> seguintes) {
  for (QWidget* w : seguintes)
    if (w) {
      painel->stackUnder(w);
      return;
    }
}

void TForm2014a::montaPainelDxf() {
  // Counts of the last import and the kinds not to read.
  QFrame* painelNovo = painel("Panel22", this);
  Panel22 = painelNovo;
  auto* dxf = new QVBoxLayout(Panel22);
  dxf->setContentsMargins(6, 6, 6, 6);
  // The title "Lendo extraindo e Convertendo Arquivo .DXF" is the counts
  // widget's own first row.
  painelDxf = new vz::plantor::PainelDxfWidget(Panel22);
  dxf->addWidget(painelDxf);
  Button115 = vz::platform::make<QPushButton>("Button115", Panel22, "Fim");
  dxf->addWidget(Button115);
  connect(Button115, &QPushButton::clicked, this, &TForm2014a::Button115Click);
  Panel22->adjustSize();
  Panel22->resize(Panel22->width(), std::max(kAlturaPainelDxf, Panel22->sizeHint().height()));
  // The adjustment and base point rows, above its "Fim".
  montaPainelDxfArquitetura();
  // Hidden until its tools show it, in its place among the window's panels
  // (the first built after the toolbar).
  painelNovo->setVisible(false);
  if (ilampulheta) painelNovo->stackUnder(ilampulheta);
  ligaPainelNovo({painelNovo});
}

void TForm2014a::montaPainelPilar() {
  auto* p = new vz::plantor::Panel4(this);
  // Hidden until its tool shows it, as the start-up left it.
  p->setVisible(false);
  painelPilar = p;
  Panel4 = p;
  Edit6 = p->Edit6;
  Edit7 = p->Edit7;
  Edit17 = p->Edit17;
  empilhaComoAntes(p, {Panel12.seFeito(), Panel14.seFeito(), Panel18});
  connect(p->Button3, &QPushButton::clicked, this, &TForm2014a::Button3Click);
  p->desmarcaCheckBoxponto = [this] { marcaCheckBoxponto(false); };
  connect(p->Button2, &QPushButton::clicked, this, &TForm2014a::Button2Click);
  connect(p->Button10, &QPushButton::clicked, this, &TForm2014a::Button10Click);
  connect(p->Button6, &QPushButton::clicked, this, &TForm2014a::Button6Click);
  connect(p->Button9, &QPushButton::clicked, this, &TForm2014a::Button9Click);
  connect(p->Button146, &QPushButton::clicked, this, &TForm2014a::Button146Click);
  poeSetas(p);
  ligaPainelNovo({p});
}

void TForm2014a::montaPainelViga() {
  auto* p = new vz::plantor::Panel12(this);
  p->setVisible(false);
  painelViga = p;
  Panel12 = p;
  Edit21 = p->Edit21;
  Edit20 = p->Edit20;
  Edit28 = p->Edit28;
  Edit24 = p->Edit24;
  Edit26 = p->Edit26;
  empilhaComoAntes(p, {Panel14.seFeito(), Panel18});
  p->adjustSize();
  p->move(kLarguraBarra + 8, kAlturaPainelPiso + 8);
  ligaPainelViga();
  ligaPainelAlteracaoViga();
  ligaPainelNovo({p});
}

void TForm2014a::FormCreate(const QStringList& args) {
  // 1. Call mode.
  st.tipochamada = primeiroParametro(args);

  // 2. In architecture mode the structural tools and the save markers stay hidden.
  if (st.tipochamada == 10)
    for (QWidget* w : {static_cast<QWidget*>(Image8), static_cast<QWidget*>(Image61), static_cast<QWidget*>(Image78),
                       static_cast<QWidget*>(Image76), static_cast<QWidget*>(Image88), static_cast<QWidget*>(Image89),
                       static_cast<QWidget*>(Image101), static_cast<QWidget*>(Image100)})
      w->setVisible(false);

  // Neither save marker shows until a floor is saved or changed (at most one
  // shows at a time, which the window's smallest size counts on).
  Image101->setVisible(false);
  Image100->setVisible(false);

  // 3. Colours and label mode.
  const CoresPlanta cores = lerCorPar(vz::tabelasFile("cor.par"));
  estado.corfundo = cores.corfundo;
  estado.corlinaux = cores.corlinaux;
  estado.cordxf = cores.cordxf;
  estado.corpilar = cores.corpilar;
  estado.corviga = cores.corviga;
  estado.corcentroviga = cores.corcentroviga;
  estado.corportajanela = cores.corportajanela;
  estado.corparede = cores.corparede;
  estado.corparedemenor = cores.corparedemenor;
  estado.deltaylupa = cores.deltaylupa;
  estado.DefineModoRotulo(cores.modorotulo);
  // (The label mode's buttons take it from the state when the layer panel is built.)

  // 4.
  st.eliminax = st.informaPontoBase = 0;
  estado.nuvinculos = 0;
  ilampulheta->setEnabled(false);
  ilampulheta->setVisible(false);

  // 5. Panels that tools open later.
  // (The column, beam and slab panels are built hidden, when first used.)
  for (QWidget* w : {static_cast<QWidget*>(Panel3), static_cast<QWidget*>(Panel18), static_cast<QWidget*>(Panel25)})
    w->setVisible(false);
  Panel13->setVisible(true);

  // 6.
  st.incluirlaje = st.alterarlaje = st.retirarlaje = 0;

  // 7. Screen calibration: window at (0, 0) with the calibrated size.
  st.resotela = lerResoTela(vz::tabelasFile("resotela.par"));
  // The sizes are bounded by the screen: a damaged file must not ask for a
  // window (and a canvas bitmap) larger than anything it could show.
  const QRect tela = screen() ? screen()->availableGeometry() : QRect();
  // Never smaller than what the toolbar, the floor panel and the bottom bar
  // need, so that no control is cut at the first size (the screen permitting).
  const QSize minimo = tamanhoMinimo();
  setMinimumSize(minimo.boundedTo(tela.isValid() ? tela.size() : minimo));
  const int altura = ladoDaJanela(std::max(st.resotela.altura, minimo.height()), height(), tela.height());
  const int largura = ladoDaJanela(std::max(st.resotela.largura, minimo.width()), width(), tela.width());
  move(0, 0);
  resize(largura, altura);

  // 8. View: the canvas size in whole pixels and the world window
  // 0..multiplicador x 10000 by 0..10000.
  layoutCanvas();
  estado.vista.xcliente = estado.vista.ycliente = 0;
  st.deltaxcliente = Image1->width();
  st.deltaycliente = Image1->height();
  estado.vista.InitUniverso(st.deltaxcliente, st.deltaycliente);
  estado.Limitey = 10000;
  double mult = st.resotela.multiplicador;
  // Without a calibration the window would stay unset (every conversion a
  // division by zero): take the canvas's own aspect instead.
  if (!(mult > 0) && st.deltaycliente > 0) mult = double(st.deltaxcliente) / st.deltaycliente;
  // The calibration was made on the canvas of the window size it stores; a
  // canvas of another shape (a window widened so nothing is cut) keeps the
  // calibrated pixel aspect.
  else if (st.resotela.altura > 0 && st.resotela.largura > 0 && st.deltaycliente > 0)
    mult *= aspectoDoCanvas(QSize(st.deltaxcliente, st.deltaycliente)) /
            aspectoDoCanvas(tamanhoDoCanvas(QSize(st.resotela.largura, st.resotela.altura)));
  estado.multiplicador = mult;
  estado.Limitex = mult * 10000;
  estado.vista.SetUniverso(0, 0, estado.Limitex, 10000);

  // 9. The canvas bitmap and its clean copy for the overlays.
  // Both are the background until the first drawing: they are made (one
  // image, shared until either is drawn on) when anything first reaches the
  // bitmap, and the canvas paints its background meanwhile.
  Image1->onBitmapMade = [this](QImage& b) { CopiaImage1 = b; };
  fundoDoCanvas();

  // 10-13. Active project and header, with the CUR01 fallback.
  ObraCarregada obra = carregaObraAtiva();
  st.ObraEmUso = obra.ObraEmUso;
  if (obra.temCabecalho) estado.Cabecalho = obra.cab;
  Edit39->setText(QString::fromStdString(st.ObraEmUso));

  // 14. Floor 1 and its storey height in whole centimetres (single precision).
  estado.PisoAtivo = 1;
  estado.PeDireitoCentimetros = float(vz::alturaCentimetros(estado.Cabecalho.PeDireito[1]));
  poeTexto(Edit28, QString::number(int(estado.PeDireitoCentimetros)));

  // 15. Caption and floor name.
  setWindowTitle(QString::fromStdString(tituloJanela(st.ObraEmUso, estado.Cabecalho, 1)));
  Edit29->setText(vz::fromCp1252(estado.Cabecalho.NomePisos[1]));

  // 16-21. Material defaults and the four material tables.
  st.padroes = lerPadroes(vz::obraFile(st.ObraEmUso, "PadUsoReboReves.par"));
  APLICAS.abre(vz::obraFile(st.ObraEmUso, "trel_aplica.dbN"));
  st.NumeroAPLICAS = st.padroes.PadReboco;
  poeTexto(Edit26, vz::fromCp1252(APLICAS.nome(st.NumeroAPLICAS)));
  st.NrRegulariza = st.padroes.PadRegularizacao;
  poeTexto(Edit34, vz::fromCp1252(APLICAS.nome(st.NrRegulariza)));

  st.aberturas = lerPortaJanela(vz::obraFile(st.ObraEmUso, "PortaJanela.par"));
  Edit37->setText(QString::fromStdString(vz::commaFormat("%.2f", st.aberturas.PadHjanela)));
  Edit38->setText(QString::fromStdString(vz::commaFormat("%.2f", st.aberturas.PadHporta)));

  REVESTES.abre(vz::obraFile(st.ObraEmUso, "trel_reveste.dbN"));
  st.NumeroREVESTES = st.padroes.PadReveste;
  poeTexto(Edit33, vz::fromCp1252(REVESTES.nome(st.NumeroREVESTES)));

  USOS.abre(vz::obraFile(st.ObraEmUso, "trel_usolaje.dbN"));
  st.NumeroUSOS = st.padroes.PadUso;
  poeTexto(Edit36, vz::fromCp1252(USOS.nome(st.NumeroUSOS)));

  TIJOLOS.abre(vz::obraFile(st.ObraEmUso, "Trel_Parede.dbN"));
  st.NumeroTIJOLOS = st.padroes.PadParede;
  poeTexto(Edit24, vz::fromCp1252(TIJOLOS.nome(st.NumeroTIJOLOS)));
  st.MaterialLajeMista = st.padroes.PadLajeMista;
  poeTexto(Edit45, vz::fromCp1252(TIJOLOS.nome(st.MaterialLajeMista)));

  // 22. Column defaults.
  st.pilar = lerPPI(vz::obraFile(st.ObraEmUso, st.ObraEmUso + ".PPI"));
  poeTexto(Edit6, QString::fromStdString(vz::floatToText(st.pilar.Pilarbw_min)));
  poeTexto(Edit7, QString::fromStdString(vz::floatToText(st.pilar.Pilarh_min)));
  poeTexto(Edit17, "22");

  // 23. Beam defaults.
  st.viga = lerPVI(vz::obraFile(st.ObraEmUso, st.ObraEmUso + ".PVI"));
  poeTexto(Edit21, QString::fromStdString(vz::floatToText(st.viga.hpavimento)));
  poeTexto(Edit20, QString::fromStdString(vz::floatToText(st.viga.bmin)));

  // 24. The view panel as tall as the canvas it stands over.
  Panel3->setFixedHeight(Image1->height());

  // View tools: pointer events, help mode off, hidden panels.
  iniciaVista();
  iniciado_ = true;
}

void TForm2014a::marcaAlterado(bool alterado) {
  if (st.tipochamada == 10) return;  // markers stay hidden in architecture mode
  if (!marcasDesenhadas_) {
    Image100->setPicture(icone(QString::fromUtf8("Não salvo"), QColor(0xC0, 0x20, 0x20)));
    Image101->setPicture(icone("Salvo", QColor(0x20, 0x90, 0x20)));
    marcasDesenhadas_ = true;
  }
  Image100->setVisible(alterado);
  Image101->setVisible(!alterado);
}

QSize TForm2014a::tamanhoDoCanvas(QSize janela) {
  return {std::max(1, janela.width() - kLarguraBarra), std::max(1, janela.height() - kAlturaPainelPiso - kAlturaBarraInferior)};
}

double TForm2014a::aspectoDoCanvas(QSize canvas) {
  return canvas.height() > 0 ? double(canvas.width()) / canvas.height() : 1.0;
}

QSize TForm2014a::tamanhoMinimo() const {
  const int largura = kLarguraBarra + std::max(Panel13->minimumSizeHint().width(),
                                               Panel2 ? Panel2->minimumSizeHint().width() : 0);
  return {largura, Panel1->minimumSizeHint().height()};
}

void TForm2014a::layoutCanvas() {
  const int w = width(), h = height();
  Panel1->setGeometry(0, 0, kLarguraBarra, h);
  // The floor panel takes the top row; the status line is in the bottom bar.
  Panel13->setGeometry(kLarguraBarra, 0, std::max(0, w - kLarguraBarra), kAlturaPainelPiso);
  const int inferior = Panel2 ? kAlturaBarraInferior : 0;
  if (Panel2) Panel2->setGeometry(kLarguraBarra, h - inferior, std::max(0, w - kLarguraBarra), inferior);
  // The view panel floats over the canvas's left edge, as tall as the
  // canvas (so the read-outs below stay readable); showing it never moves
  // the canvas under the pointer.
  const int alturaCanvas = std::max(1, h - kAlturaPainelPiso - inferior);
  Panel3->setFixedHeight(alturaCanvas);
  Panel3->setGeometry(kLarguraBarra, kAlturaPainelPiso, kLarguraPainelVista, alturaCanvas);
  Image1->setGeometry(kLarguraBarra, kAlturaPainelPiso, std::max(1, w - kLarguraBarra), alturaCanvas);
  if (AlcaVista) {
    const QSize a(16, AlcaVista->sizeHint().height());
    AlcaVista->setGeometry(kLarguraBarra, kAlturaPainelPiso + std::max(0, (alturaCanvas - a.height()) / 2), a.width(),
                           a.height());
    AlcaVista->raise();
  }
}

void TForm2014a::acompanhaCanvas() {
  const int w = Image1->width(), h = Image1->height();
  const int w0 = st.deltaxcliente, h0 = st.deltaycliente;
  if (w == w0 && h == h0) return;
  // The plan keeps its scale and its upper-left corner: the canvas shows
  // more or less of it, undistorted.
  auto& v = estado.vista;
  const double ux = v.Ux, uy = v.Uy, x0 = v.XUMIN, y1 = v.YUMAX;
  if (w0 > 0 && h0 > 0 && estado.multiplicador > 0)
    estado.multiplicador *= aspectoDoCanvas(QSize(w, h)) / aspectoDoCanvas(QSize(w0, h0));
  retomaTamanhoCanvas();
  if (ux > 0 && uy > 0) v.SetUniverso(x0, y1 - h * uy, x0 + w * ux, y1);
  // Without a drawing the renderer would open the calibration panel: the
  // empty canvas stays as it is until the user asks for a redraw.
  if (estado.LeuDxf == 1) Image3Click();
}

void TForm2014a::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  layoutCanvas();
  // The canvas fills the window at every size, not only at the first. A
  // redraw under way keeps drawing on the bitmap it began on (its painter
  // and its bands hold those pixels): the new bitmap is made when it ends.
  if (iniciado_) {
    if (desenhando_) acompanharCanvas_ = true;
    else acompanhaCanvas();
  }
}

void TForm2014a::mostraMensagem(const std::string& titulo, const std::string& texto) {
  if (Form3) Form3->mostraOk(titulo, texto);
}

bool TForm2014a::FormClose() {
  if (fechou_) return true;
  // A wait for the slab module ends here: its reactions are not read.
  abandonaEsperaLajes({});
  // 1. An unsaved floor is saved; the user is told, not asked.
  if (!Image100->isHidden()) {
    if (Form3) {
      Form3->Button5->setVisible(false);
      Form3->Button3->setVisible(false);
      Form3->Button4->setVisible(false);
      Form3->Button2->setVisible(true);
      Form3->Button2->setText("Ok");
      Form3->setWindowTitle(QString::fromUtf8(" Crítica da entrada de dados "));
      Form3->Label1->setText(QString::fromUtf8("Piso Ativo não tinha sido  Salvo"));
      Form3->ShowModal();
    }
    // A floor whose save failed or was refused stays in memory with the
    // window open: closing would lose it.
    if (salvaPiso && !salvaPiso()) {
      mostraMensagem(" Crítica da entrada de dados ",
                     "O piso ativo não foi salvo: o programa continua aberto com o piso na memória.");
      return false;
    }
  }
  fechou_ = true;
  // 2. The material tables.
  APLICAS.fecha();
  REVESTES.fecha();
  USOS.fecha();
  TIJOLOS.fecha();
  // 3. Back to the program that started the plan editor.
  const char* programa = (st.tipochamada == 10) ? "Gestalon" : "Portalis";
  std::string erro;
  if (!vz::platform::startProgram(programa, {"124", "cad"}, &erro)) mostraMensagem(" Aviso ", erro);
  return true;
}

// Once the window is first painted, the DXF import's memory is prepared on a
// thread of its own: the first import finds it ready, and the start, which
// it would slow (megabytes of new pages), does not wait for it.
void TForm2014a::preparaImportacaoAposPintura() {
  static std::once_flag pedida;  // one area for the process, prepared once
  std::call_once(pedida, [this] {
    vz::platform::singleShot(0, this, [] { vz::plantor::AreaImportacao::doProcesso().preparaEmSegundoPlano(); });
  });
}

void TForm2014a::closeEvent(QCloseEvent* e) {
  if (FormClose()) e->accept();
  else e->ignore();
}

}  // namespace plantor
