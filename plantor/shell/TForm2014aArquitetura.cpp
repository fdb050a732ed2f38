// The plan editor window's architecture commands: the scaling (Image17 and
// the length panel Panel8), the base point and the drawing adjustment of the
// DXF panel Panel22, and the auxiliary-line panel Panel9 (opened by Image42
// of the view panel), with their pick steps plugged into the canvas
// dispatcher. The work lives in Escalonamento, LinhasAuxiliares and
// PicksArquitetura.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/qtcanvas.h"
#include "platform/timers.h"
#include "plantor/elements/PicksArquitetura.h"
#include "plantor/shell/ControlesPaineis.h"
#include "plantor/shell/TForm2014a.h"
#include "shared/encoding.h"

namespace plantor {

using vz::platform::ImageButton;
using vz::platform::make;
using vz::plantor::PassoClique;
using vz::plantor::Seguimento;

namespace {

// Takes the accented Portuguese literals of this code, and the const char* prompts of the work
// routines, as UTF-8 whatever the locale.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The length panel of the scaling, sized for its texts.
constexpr int32_t kLarguraPainel8 = 250, kAlturaPainel8 = 118;

// Draws a tool's picture instead of loading one. The transparent fill comes first because a new
// QPixmap holds undefined pixels, which would show at the rounded corners. The text height is a
// third of the picture's, but at least 8 pixels: h = 30 gives 10 and h = 24 gives 8.
QPixmap icone(const QString& texto, QColor cor, int w, int h) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(cor);
  p.setPen(QPen(cor.darker(160), 1.5));
  p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 6, 6);
  p.setPen(Qt::white);
  QFont f;
  f.setPixelSize(std::max(8, h / 3));
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(2, 2, w - 4, h - 4), Qt::AlignCenter, texto);
  return pm;
}

// Null entries are skipped, so callers can pass seFeito() of a panel that may not have been built
// yet.
void mostra(std::initializer_list<QWidget*> ws, bool v) {
  for (QWidget* w : ws)
    if (w) w->setVisible(v);
}

}  // namespace

// Adds the block only when Panel22 has a vertical box layout; otherwise none of these controls is
// created and their handles stay as they were.
void TForm2014a::montaPainelDxfArquitetura() {
  // Adjustment and base point in the DXF panel, above its "Fim".
  if (auto* dxf = qobject_cast<QVBoxLayout*>(Panel22->layout())) {
    // Index of the layout's last item, so the block goes in just before it: with 5 items it is
    // inserted at 4. An empty layout would give -1, hence the floor at 0.
    const int antesDoFim = std::max(0, dxf->count() - 1);
    auto* caixa = new QWidget(Panel22);
    auto* g = new QGridLayout(caixa);
    g->setContentsMargins(0, 4, 0, 4);
    Button116 = make<QPushButton>("Button116", caixa, u8("Ajusta Desenho Acima e a Direita "));
    Button120 = make<QPushButton>("Button120", caixa, u8("Informe o Ponto Base deste Piso"));
    Label93 = make<QLabel>("Label93", caixa, u8("Ponto Base X ="));
    Label95 = make<QLabel>("Label95", caixa);
    // The numbering runs against the axes: Edit62 holds X and Edit61 holds Y. Button122Click
    // passes them in that order, so keep the pairing when moving them.
    Edit62 = make<QLineEdit>("Edit62", caixa, "0,00");
    Label92 = make<QLabel>("Label92", caixa, u8("m "));
    Label94 = make<QLabel>("Label94", caixa, u8("Ponto Base Y ="));
    Label96 = make<QLabel>("Label96", caixa);
    Edit61 = make<QLineEdit>("Edit61", caixa, "0,00");
    Label91 = make<QLabel>("Label91", caixa, u8("m"));
    Button122 = make<QPushButton>("Button122", caixa, u8("Confirma o Ponto Base"));
    for (QLineEdit* e : {Edit61.get(), Edit62.get()}) {
      e->setAlignment(Qt::AlignRight);
      e->setFixedWidth(80);
    }
    g->addWidget(Button116, 0, 0, 1, 4);
    g->addWidget(Button120, 1, 0, 1, 4);
    g->addWidget(Label93, 2, 0);
    g->addWidget(Label95, 2, 1);
    g->addWidget(Edit62, 2, 2);
    g->addWidget(Label92, 2, 3);
    g->addWidget(Label94, 3, 0);
    g->addWidget(Label96, 3, 1);
    g->addWidget(Edit61, 3, 2);
    g->addWidget(Label91, 3, 3);
    g->addWidget(Button122, 4, 0, 1, 4);
    dxf->insertWidget(antesDoFim, caixa);
    // The coordinate fields and the confirm button stay hidden until the PontoBase step has a
    // point to show. Hiding them before adjustSize keeps their rows out of the panel's size.
    mostra({Label91, Label92, Label93, Label94, Label95, Label96, Edit61, Edit62, Button122}, false);
    Panel22->adjustSize();
    connect(Button116, &QPushButton::clicked, this, &TForm2014a::Button116Click);
    connect(Button120, &QPushButton::clicked, this, &TForm2014a::Button120Click);
    connect(Button122, &QPushButton::clicked, this, &TForm2014a::Button122Click);
  }
}

void TForm2014a::montaAbreAuxiliares() {
  // The auxiliary lines' opener in the view panel, above its stretch.
  Image42 = new ImageButton("Image42", Panel3);
  Image42->setPicture(icone("Aux.", QColor(0x40, 0x40, 0x90), 40, 24));
  Image42->setToolTip(u8("Cria linhas Auxiliares"));
  // Inserting at count() - 1 leaves the stretch last; a plain addWidget would put the button below
  // it, at the bottom of the panel.
  if (auto* vista = qobject_cast<QVBoxLayout*>(Panel3->layout())) vista->insertWidget(vista->count() - 1, Image42);
  connect(Image42, &ImageButton::clicked, this, &TForm2014a::Image42Click);
}

// Builder registered with ordemTab_ in montaControlesArquitetura. It leaves the panel hidden;
// placing and showing it is the work of the Escala step, which relies on the fixed size set here.
void TForm2014a::montaPainelEscala() {
  // Hidden until the scaling's second point shows it, raised then over the
  // other panels.
  QFrame* painel = make<QFrame>("Panel8", this);
  Panel8 = painel;
  painel->setVisible(false);
  painel->setFrameShape(QFrame::StyledPanel);
  painel->setAutoFillBackground(true);
  auto* p8 = new QGridLayout(painel);
  p8->setContentsMargins(6, 6, 6, 6);
  p8->setSpacing(4);
  p8->addWidget(new QLabel(u8("Escalonamento da Arquitetura."), painel), 0, 0, 1, 3);
  p8->addWidget(new QLabel(u8("Tamanho "), painel), 1, 0);
  QLineEdit* comprimento = make<QLineEdit>("Edit15", painel);
  Edit15 = comprimento;
  comprimento->setAlignment(Qt::AlignRight);
  comprimento->setFixedWidth(70);
  p8->addWidget(comprimento, 1, 1);
  p8->addWidget(new QLabel(u8("metros"), painel), 1, 2);
  QPushButton* escalona = make<QPushButton>("Button17", painel, u8("Escalona A Arquitetura"));
  QPushButton* outro = make<QPushButton>("Button16", painel, u8("Escolhe outro segmento"));
  p8->addWidget(escalona, 2, 0, 1, 3);
  p8->addWidget(outro, 3, 0, 1, 3);
  // The same two constants feed the placement in the Escala step, so a change of size here carries
  // over to the check against the canvas edges.
  painel->setFixedSize(kLarguraPainel8, kAlturaPainel8);
  connect(escalona, &QPushButton::clicked, this, &TForm2014a::Button17Click);
  connect(outro, &QPushButton::clicked, this, &TForm2014a::Button16Click);

  Button17 = escalona;
  Button16 = outro;
  ligaPainelNovo({painel});
}

// Fills the Panel9 frame that already exists. The controls are kept in locals while the grid is
// put together, and the window's handles are set near the end, once all of them exist.
void TForm2014a::montaPainelAuxiliares() {
  // Its arrows first, under the controls as when they were made with the frame.
  poeSetas(Panel9);
  auto* g9 = new QGridLayout(Panel9);
  g9->setContentsMargins(6, 16, 6, 6);
  g9->setHorizontalSpacing(4);
  g9->setVerticalSpacing(3);
  g9->addWidget(make<QLabel>("Label9", Panel9, u8("Cria linhas Auxiliares")), 0, 0, 1, 4);
  auto* auxiHorizontal = make<QCheckBox>("AuxiHorizontal", Panel9, u8("Horizontal"));
  auto* auxiVertical = make<QCheckBox>("AuxiVertical", Panel9, u8("Vertical"));
  // Both directions start ticked. contextoAuxiliar copies the boxes into aux each time a command
  // needs them, so nothing else has to be set here.
  auxiHorizontal->setChecked(true);
  auxiVertical->setChecked(true);
  g9->addWidget(auxiHorizontal, 1, 0, 1, 2);
  g9->addWidget(auxiVertical, 1, 2, 1, 2);
  auto* label11 = make<QLabel>("Label11", Panel9, u8("X1 (m)"));
  auto* edit16 = make<QLineEdit>("Edit16", Panel9);
  auto* label12 = make<QLabel>("Label12", Panel9, u8("Y1 (m)"));
  auto* edit18 = make<QLineEdit>("Edit18", Panel9);
  auto* l102 = make<QLabel>("Label102", Panel9, u8("X2 (m)"));
  auto* edit68 = make<QLineEdit>("Edit68", Panel9);
  auto* l103 = make<QLabel>("Label103", Panel9, u8("Y2 (m)"));
  auto* edit69 = make<QLineEdit>("Edit69", Panel9);
  for (QLineEdit* e : {edit16, edit18, edit68, edit69}) {
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(64);
  }
  g9->addWidget(label11, 2, 0);
  g9->addWidget(edit16, 2, 1);
  g9->addWidget(label12, 2, 2);
  g9->addWidget(edit18, 2, 3);
  g9->addWidget(l102, 3, 0);
  g9->addWidget(edit68, 3, 1);
  g9->addWidget(l103, 3, 2);
  g9->addWidget(edit69, 3, 3);
  auto* button140 = make<QPushButton>("Button140", Panel9, u8("DXF"));
  auto* button18 = make<QPushButton>("Button18", Panel9, u8("Seleciona Um Ponto"));
  auto* button19 = make<QPushButton>("Button19", Panel9, u8("Seleciona segundo Ponto"));
  auto* button20 = make<QPushButton>("Button20", Panel9, u8("Gera A Linha"));
  auto* geraNoDxf = make<QCheckBox>("geralinhanodxf", Panel9, u8("Gera no DXF"));
  auto* button8 = make<QPushButton>("Button8", Panel9, u8("Fim"));
  auto* usaMouse = make<QCheckBox>("UsaMouse", Panel9, u8("Usa a Posição do Mouse"));
  auto* button21 = make<QPushButton>("Button21", Panel9, u8("Limpa linhas auxiliares"));
  g9->addWidget(button140, 4, 3);
  g9->addWidget(button18, 4, 0, 1, 3);
  g9->addWidget(button19, 4, 0, 1, 3);  // shown in Button18's place
  g9->addWidget(button20, 5, 0, 1, 2);
  g9->addWidget(geraNoDxf, 5, 2, 1, 2);
  g9->addWidget(usaMouse, 6, 0, 1, 4);
  g9->addWidget(button21, 7, 0, 1, 3);
  g9->addWidget(button8, 7, 3);
  // Button18 and Button19 sit in the same grid cell, so one has to be hidden whenever the other
  // shows. Button18 is the one for the first point.
  button19->setVisible(false);
  // This box is offered only once a second point is asked for; Button19Click shows it.
  geraNoDxf->setVisible(false);
  connect(button140, &QPushButton::clicked, this, &TForm2014a::Button140Click);
  connect(button18, &QPushButton::clicked, this, &TForm2014a::Button18Click);
  connect(button19, &QPushButton::clicked, this, &TForm2014a::Button19Click);
  connect(button20, &QPushButton::clicked, this, &TForm2014a::Button20Click);
  connect(button8, &QPushButton::clicked, this, &TForm2014a::Button8Click);
  connect(button21, &QPushButton::clicked, this, &TForm2014a::Button21Click);
  // Connected to clicked and not to toggled, so only the user's click runs UsaMouseClick. A
  // setChecked from code, as in Button19Click, does not drop the mouse points already taken.
  connect(usaMouse, &QCheckBox::clicked, this, &TForm2014a::UsaMouseClick);
  // Shares the handler of UsaMouse, so ticking this box also calls limpaMouse.
  connect(geraNoDxf, &QCheckBox::clicked, this, &TForm2014a::UsaMouseClick);

  // The window's handles on them.
  AuxiHorizontal = auxiHorizontal;
  AuxiVertical = auxiVertical;
  Label11 = label11;
  Edit16 = edit16;
  Label12 = label12;
  Edit18 = edit18;
  Edit68 = edit68;
  Edit69 = edit69;
  Button140 = button140;
  Button18 = button18;
  Button19 = button19;
  Button20 = button20;
  geralinhanodxf = geraNoDxf;
  Button8 = button8;
  UsaMouse = usaMouse;
  Button21 = button21;
  // (Shown with the panel if something showed it first.)
  mostraComOPainel(Panel9);
  ligaPainelNovo({Panel9});
}

void TForm2014a::montaControlesArquitetura() {
  // Scaling tool on the left toolbar.
  Image17 = new ImageButton("Image17", Panel1);
  Image17->setPicture(icone("Escala", QColor(0x70, 0x50, 0x10), 56, 30));
  Image17->setToolTip(u8("Escalona a arquitetura por um segmento de comprimento conhecido"));
  // Placed above the last two items of the toolbar: with 10 items it goes in at index 8.
  if (auto* barra = qobject_cast<QVBoxLayout*>(Panel1->layout())) barra->insertWidget(barra->count() - 2, Image17);
  connect(Image17, &ImageButton::clicked, this, &TForm2014a::Image17Click);

  // Length panel of the scaling, hidden until the scaling's second point:
  // built then (montaPainelEscala).
  ordemTab_.define(construcaoEscala_, [this] { montaPainelEscala(); });

  // Auxiliary lines: the opener in the view panel (montaAbreAuxiliares, with
  // the view panel's tools).

  // The panel's frame (its arrows at the top right are the floating panels')
  // is made with the view panel; its controls, hidden with it until the tool
  // opens it, are built on first use (montaPainelAuxiliares).
  Panel9->setFixedSize(249, 241);
  ordemTab_.define(construcaoAuxiliares_, [this] { montaPainelAuxiliares(); });

  // The pick steps of these commands.
  passosClique[PassoClique::Escala] = [this](double xp, double yp) {
    // A click flagged as a view click gives no point. Leaving before the hourglass goes on
    // matters, since it is switched off only at the end of the step.
    if (cliqueDeVista) return Seguimento::Termina;
    ilampulheta->setEnabled(true);
    ilampulheta->setVisible(true);
    std::optional<vz::plantor::Marca> m;
    bool segundo = false;
    const Seguimento s = vz::plantor::PickEscala(estado, pontos, xp, yp, m, segundo);
    if (m) marcaPonto(m->x, m->y, estado.cordxf);
    if (segundo) {
      // Beside the click, moved back when the panel and the keypad would
      // leave the canvas.
      const int32_t largura = kLarguraPainel8 + 73, altura = kAlturaPainel8;
      const auto pos = vz::plantor::PosicionaPainel(cliquePx, cliquePy, 15, 15, largura, altura, largura + 15,
                                                    altura + 15, Image1->width(), Image1->height());
      // pos counts from the canvas corner while Panel8 is a child of the window, so the canvas
      // position is added.
      Panel8->move(Image1->geometry().topLeft() + QPoint(pos.x, pos.y));
      Panel8->setVisible(true);
      Panel8->raise();
      Edit15->setFocus();
      if (teclado.USATECLAAUX == 1) {
        Panel11->move(Panel8->x() + Panel8->width(), Panel8->y());
        Panel11->setVisible(true);
        Panel11->raise();
      }
    } else if (s == Seguimento::Continua) {
      Edit1->setText(u8("Selecione o segundo Ponto."));
    }
    ilampulheta->setEnabled(false);
    ilampulheta->setVisible(false);
    return s;
  };
  // Pick for an auxiliary line. Button18Click and Button19Click hide Panel9 to free the plan, and
  // this step brings it back when the routine asks for it.
  passosClique[PassoClique::PontoAuxiliar] = [this](double xp, double yp) {
    if (cliqueDeVista) return Seguimento::Termina;
    // Read from the box at each click, so the routine works with what the user sees and not with
    // an older copy.
    aux.UsaMouse = UsaMouse->isChecked();
    std::optional<vz::plantor::Marca> m;
    bool mostraPainel = false, escondeUsaMouse = false;
    const Seguimento s = vz::plantor::PickPontoAuxiliar(estado, aux, pontos, xp, yp, estado.manipulaviga, m,
                                                       mostraPainel, escondeUsaMouse);
    if (m) marcaPonto(m->x, m->y, estado.cordxf);
    // The box stays hidden until rearmaPainel or Image42Click shows it again.
    if (escondeUsaMouse) UsaMouse->setVisible(false);
    if (mostraPainel) {
      Panel9->setVisible(true);
      Panel9->raise();
    }
    return s;
  };
  // Returns Continua whether the adjustment was accepted or refused; AjustaDxfClick does the
  // disarming in both cases.
  passosClique[PassoClique::AjusteDesenho] = [this](double xp, double yp) {
    if (cliqueDeVista) return Seguimento::Termina;
    AjustaDxfClick(xp, yp);
    return Seguimento::Continua;
  };
  passosClique[PassoClique::PontoBase] = [this](double xp, double yp) {
    if (cliqueDeVista) return Seguimento::Termina;
    std::optional<vz::plantor::Marca> m;
    const Seguimento s = vz::plantor::PickPontoBase(estado, pontos, xp, yp, m);
    // No mark means no base point was taken, so the panel and its labels are left as they are.
    if (!m) return s;
    marcaPonto(m->x, m->y, estado.cordxf);
    Label95->setText(QString::fromStdString(vz::plantor::TextoCotaPontoBase(estado.pontobasex)));
    Label96->setText(QString::fromStdString(vz::plantor::TextoCotaPontoBase(estado.pontobasey)));
    mostra({Label92, Label93, Label91, Label94, Label95, Label96, Edit61, Edit62, Button122}, true);
    Panel22->setVisible(true);
    Panel22->raise();
    // Has to follow the change of visibility above: the rows just shown need a larger panel.
    ajustaPainel22();
    // The labels take their values from estado, so the point's index is no longer needed here.
    // Zero stands for no point, as Button20Click tests with Ptinter > 0.
    pontos.pontodxf1 = 0;
    return s;
  };
}

// The callbacks through which scaling, drawing adjustment and base point reach the window. They
// capture this, so the returned object must not outlive the form.
vz::plantor::GanchosEscala TForm2014a::ganchosEscala() {
  vz::plantor::GanchosEscala g;
  g.processaMensagens = [] { vz::platform::processPendingMessages(); };
  g.ajustaVista = [this] {
    // The origin and canvas size are reset before AjustaVistaAoDesenho, which fits the drawing to
    // the view set up here.
    estado.vista.xcliente = estado.vista.ycliente = 0;
    st.deltaxcliente = Image1->width();
    st.deltaycliente = Image1->height();
    estado.vista.InitUniverso(st.deltaxcliente, st.deltaycliente);
    if (Image1->bitmap().size() != Image1->size()) {
      // At least 1 by 1, because a QImage with a zero side is null and cannot be painted. The
      // white fill is needed as new image memory is uninitialised.
      QImage bmp(std::max(1, st.deltaxcliente), std::max(1, st.deltaycliente), QImage::Format_ARGB32_Premultiplied);
      bmp.fill(Qt::white);
      Image1->setBitmap(bmp);
      // Both images are replaced together so that the copy keeps the canvas size. QImage shares
      // its pixels until one side is written to, so this costs little.
      CopiaImage1 = bmp;
    }
    vz::plantor::AjustaVistaAoDesenho(estado);
  };
  g.campoComprimento = [this](const std::string& t) { Edit15->setText(vz::fromCp1252(t)); };
  return g;
}

// Lets the import scale through the same path as the panel's button. Button17Click reads the
// length from Edit15, so campoComprimento has to be called before escalona, or the text left in
// the field is used.
void TForm2014a::ligaEscalaDaImportacao(vz::plantor::GanchosImportacao& g) {
  g.campoComprimento = [this](const std::string& t) { Edit15->setText(vz::fromCp1252(t)); };
  g.escalona = [this](int32_t p1, int32_t p2) {
    pontos.pontodxf1 = p1;
    pontos.pontodxf2 = p2;
    Button17Click();
  };
}

// ---------------------------------------------------------------- scaling

void TForm2014a::Image17Click() {
  // Column commands, selection and current command are dropped before IniciaEscala is asked, so
  // they are cancelled even when it refuses to start.
  incluirpilar = retirarpilar = alterarpilar = 0;
  nav.xsel = nav.ysel = nav.oldposx = nav.oldposy = 0;
  nav.nosel = 0;
  nav.comando = kSemComando;
  Image1->setCursor(Qt::ArrowCursor);
  if (!vz::plantor::IniciaEscala(estado, escalona, pontos)) return;
  Edit1->setText(u8(vz::plantor::kPromptPrimeiroPontoEscala));
  marcaAlterado(true);
}

void TForm2014a::Button16Click() {
  // Back to waiting for the first point: both indexes are zeroed and the panel closes. The length
  // typed in Edit15 is kept.
  escalona = 1;
  Edit1->setText(u8(vz::plantor::kPromptPrimeiroPontoEscala));
  pontos.pontodxf1 = pontos.pontodxf2 = 0;
  mostra({Panel8.seFeito(), Panel11.seFeito()}, false);
}

void TForm2014a::Button17Click() {
  using vz::plantor::ResultadoEscala;
  ilampulheta->setEnabled(true);
  ilampulheta->setVisible(true);
  // Three outcomes: a finished scaling closes the panel and redraws, discarded points close it and
  // ask for the first point again, and any other result leaves it open with its text for another
  // try.
  const ResultadoEscala r =
      vz::plantor::EscalonaArquitetura(estado, texto(Edit15), escalona, pontos, ganchosEscala());
  if (r == ResultadoEscala::Escalonado) {
    Edit1->setText(u8(vz::plantor::kPromptEscalonada));
    mostra({Panel8.seFeito(), Panel11.seFeito()}, false);
    Image3Click();
  } else if (r == ResultadoEscala::PontosDescartados) {
    mostra({Panel8.seFeito(), Panel11.seFeito()}, false);
    Edit1->setText(u8(vz::plantor::kPromptPrimeiroPontoEscala));
  }
  ilampulheta->setEnabled(false);
  ilampulheta->setVisible(false);
}

// --------------------------------------------------- adjustment, base point

void TForm2014a::Button116Click() {
  // Without a DXF read the button does nothing. A text from CriticaElementos is shown and stops
  // the command before it is armed.
  if (estado.LeuDxf == 0) return;
  if (const char* c = vz::plantor::CriticaElementos(estado)) {
    mostraMensagem(vz::plantor::kTituloCritica, c);
    return;
  }
  st.eliminax = 1;
  Edit1->setText(u8(" Selecione o Ponto a Esquerda e Abaixo do Arquitetônico"));
}

void TForm2014a::AjustaDxfClick(double cotaxcorte, double cotaycorte) {
  const bool ok = vz::plantor::AjustaDxf(estado, cotaxcorte, cotaycorte, pontos, ganchosEscala());
  st.eliminax = 0;  // a refused adjustment is not left armed either
  if (!ok) return;
  // Reached only when the adjustment was made: the plan is redrawn, the panel closed and the
  // running commands cleared. The flags are zeroed after LimpaComandosClick so that they end at
  // zero whatever it does.
  Image3Click();
  Panel22->setVisible(false);
  LimpaComandosClick();
  st.eliminax = 0;
  st.informaPontoBase = 0;
  marcaAlterado(true);
}

void TForm2014a::Button120Click() {
  // On refusal the panel stays open. Once armed it is hidden to free the plan, and the PontoBase
  // step shows it again with the coordinates.
  if (!vz::plantor::ArmaPontoBase(estado, st.informaPontoBase, pontos)) return;
  Edit1->setText(u8(vz::plantor::kPromptPontoBase));
  Panel22->setVisible(false);
}

// Sizes Panel22 after rows were shown or hidden. Qt only posts a layout request on such a change,
// so adjustSize alone could use the old size hints. The layouts are activated from Button122
// outwards, inner ones first, because each outer hint depends on them.
void TForm2014a::ajustaPainel22() {
  for (QWidget* w = Button122; w && w != Panel22; w = w->parentWidget())
    if (w->layout()) w->layout()->activate();
  if (Panel22->layout()) Panel22->layout()->activate();
  Panel22->adjustSize();
}

void TForm2014a::Button122Click() {
  // X comes from Edit62 and Y from Edit61. When the texts are refused nothing is closed, so the
  // user can correct them.
  if (!vz::plantor::ConfirmaPontoBase(estado, texto(Edit62), texto(Edit61), st.informaPontoBase, pontos,
                                      ganchosEscala()))
    return;
  Image3Click();
  Panel22->setVisible(false);
  LimpaComandosClick();
  st.eliminax = 0;
  st.informaPontoBase = 0;
  // Hidden and resized even though the panel is already closed, so that it opens compact next
  // time.
  mostra({Label91, Label92, Label93, Label94, Label95, Label96, Edit61, Edit62, Button122}, false);
  ajustaPainel22();
  marcaAlterado(true);
}

// ---------------------------------------------------------- auxiliary lines

vz::plantor::ContextoLinhasAuxiliares TForm2014a::contextoAuxiliar() {
  // Calling this has a side effect: aux takes the current state of the four boxes. Call it right
  // before the routine that uses aux, not earlier.
  aux.AuxiHorizontal = AuxiHorizontal->isChecked();
  aux.AuxiVertical = AuxiVertical->isChecked();
  aux.UsaMouse = UsaMouse->isChecked();
  aux.geralinhanodxf = geralinhanodxf->isChecked();
  vz::plantor::ContextoLinhasAuxiliares c;
  // Passed by address, so the routine can change it. It is not aux.crialinhaauxiliar, which the
  // buttons set; the names differ by a single letter.
  c.crialinhauxiliar = &crialinhauxiliar;
  c.incluirpilar = incluirpilar;
  c.incluirviga = estado.incluirviga;
  c.manipulaviga = estado.manipulaviga;
  // Status texts arrive here as UTF-8, unlike the CP1252 length texts in ganchosEscala.
  c.linhaDeStatus = [this](const std::string& t) { Edit1->setText(QString::fromStdString(t)); };
  c.limpaComandos = [this] { LimpaComandosClick(); };
  c.redesenha = [this] { Image3Click(); };
  c.processaMensagens = [] { vz::platform::processPendingMessages(); };
  // Returns the panel to the first-point state: Button18 back in the shared cell, coordinates
  // emptied.
  c.rearmaPainel = [this] {
    Button19->setVisible(false);
    Edit16->clear();
    Edit18->clear();
    mostra({Button18, Edit16, Edit18, Label11, Label12, UsaMouse}, true);
    Image3Click();  // the new line and its crossings on the plan
  };
  c.fechaPainel = [this] { mostra({Panel9, Panel11.seFeito()}, false); };
  return c;
}

void TForm2014a::Image42Click() {
  // Clears the running command first, since the lines below arm the new one.
  LimpaComandosClick();
  geralinhanodxf->setVisible(false);
  estado.temlinhaaux = 0;
  Image1->setCursor(Qt::ArrowCursor);
  // The state runs 1 with the panel open, 2 while a point is being picked and 0 once Button8Click
  // closes it during a column or beam command.
  aux.crialinhaauxiliar = 1;
  Edit1->setText(u8("Cria Linhas auxiliares."));
  // Keeps the panel 30 above the window's bottom, no lower than 494 and never above the top. With
  // the panel's 241, a height of 700 gives 429, 900 gives 494 and 250 gives 0.
  const int y = std::max(0, std::min(494, height() - Panel9->height() - 30));
  Panel9->move(40 + Panel1->width(), y);
  Panel9->setVisible(true);
  Panel9->raise();
  // The keypad is only placed here, not shown.
  Panel11->move(Panel9->x() + 201, Panel9->y());
  mostra({Button18, Edit16, Edit18, Label11, Label12, UsaMouse}, true);
  Button19->setVisible(false);
  pontos.limpaMouse();
}

void TForm2014a::Button18Click() {
  LimpaComandosClick();
  aux.crialinhaauxiliar = 2;
  Edit1->setText(u8(" Selecione o Ponto para traçar a Linha Auxiliar"));
  mostra({Panel9, Panel11.seFeito(), Button18, Edit16, Edit18, Label11, Label12}, false);
  // Panel9 is hidden by now, so this takes effect when the pick step shows the panel again, with
  // the second-point button in place.
  Button19->setVisible(true);
}

void TForm2014a::Button19Click() {
  aux.crialinhaauxiliar = 2;
  mostra({Panel9, Panel11.seFeito(), Button19, Button18}, false);
  // Keeps the first point's index in Ptinter before the next pick. A value above zero there is
  // what Button20Click takes as a line through two points.
  pontos.Ptinter = pontos.pontodxf1;
  Edit1->setText(u8(" Informe o segundo Ponto da Linha Auxiliar."));
  geralinhanodxf->setVisible(true);
  // Starts unticked for each second point. setChecked does not emit clicked, so the mouse points
  // survive.
  geralinhanodxf->setChecked(false);
}

void TForm2014a::Button20Click() {
  // Read before GeraALinha, which is handed pontos and may change it; afterwards the test could no
  // longer tell a two-point line.
  const bool doisPontos = pontos.Ptinter > 0 || pontos.tem2Mouse;
  auto c = contextoAuxiliar();
  // When no line is made, the panel, the plan and its changed mark stay untouched.
  if (!vz::plantor::GeraALinha(estado, aux, pontos, texto(Edit16), texto(Edit18), c)) return;
  if (doisPontos) {
    Button18->setVisible(true);
    geralinhanodxf->setVisible(false);
  }
  marcaAlterado(true);
  Image3Click();
}

void TForm2014a::Button8Click() {
  auto c = contextoAuxiliar();
  vz::plantor::FimLinhasAuxiliares(estado, aux, c);
  // While a column or a beam is being placed the routine leaves that command
  // armed; the panel's own "Fim" still closes the panel and its point pick.
  if (incluirpilar == 1 || estado.incluirviga == 1) {
    aux.crialinhaauxiliar = 0;
    Panel9->setVisible(false);
    if (Panel11.seFeito()) Panel11->setVisible(false);
  }
}

void TForm2014a::Button21Click() {
  // The plan is marked as changed and redrawn even if there were no lines to clear.
  vz::plantor::LimpaLinhasAuxiliares(estado);
  marcaAlterado(true);
  Image3Click();
}

void TForm2014a::UsaMouseClick() {
  // A change of either box drops the points taken from the mouse, so a line does not mix points
  // picked under different settings.
  pontos.limpaMouse();
  aux.UsaMouse = UsaMouse->isChecked();
  aux.geralinhanodxf = geralinhanodxf->isChecked();
}

void TForm2014a::Button140Click() {
  // Makes a line from the four typed values, in the order X1, Y1, X2, Y2, with no pick involved.
  // If they are refused the fields keep their text.
  if (!vz::plantor::LinhaDigitadaAoDesenho(estado, texto(Edit16), texto(Edit18), texto(Edit68), texto(Edit69)))
    return;
  // Set to zero and not emptied as in rearmaPainel, so all four fields still hold a number for the
  // next line.
  for (QLineEdit* e : {Edit16.get(), Edit18.get(), Edit68.get(), Edit69.get()}) e->setText("0");
  Edit1->setText(u8(vz::plantor::kPromptLinhaGerada));
  marcaAlterado(true);
  Image3Click();
}

}  // namespace plantor
