// The plan editor window's floor commands: the floor panel and the toolbar's
// floor steps, "Ler outra Obra", the floor copy panel with its deletions. The
// logic is in SelecaoPiso; here are the controls and what the window shows.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "plantor/architecture/SelecaoPiso.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/shell/TForm2014a.h"
#include "platform/qtcanvas.h"
#include "shared/paths.h"
#include "shared/ui/TForm3.h"

namespace plantor {

namespace sel = vz::plantor;

namespace {

// A half-width toolbar tile: the floor tools share one row of the toolbar so
// that every tool keeps its room in a 768-high window.
QPixmap meioIcone(const QString& texto, QColor cor) {
  // Two tiles of 31 pixels and the grid's spacing of 2 give a row 64 pixels wide. The pixmap
  // starts out transparent so that the corners outside the rounded rectangle show the toolbar
  // behind it.
  QPixmap pm(31, 34);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(cor);
  p.setPen(QPen(cor.darker(160), 1.5));
  p.drawRoundedRect(QRectF(1, 2, 29, 30), 5, 5);
  p.setPen(Qt::white);
  QFont f;
  f.setBold(true);
  const QRect area(2, 3, 27, 28);
  // Tries 10, 9 and 8 pixels and stops at the first size whose text fits the 27 pixel area. If
  // none fits, the font keeps the last size set, 8, because the loop ends at 7 before setting it.
  int px = 10;
  for (; px > 7; --px) {
    f.setPixelSize(px);
    if (QFontMetrics(f).horizontalAdvance(texto) <= area.width()) break;
  }
  p.setFont(f);
  p.drawText(area, Qt::AlignCenter, texto);
  return pm;
}

// Name of a floor for the edit fields, converted from the header's CP1252 bytes. NomePisos is
// indexed by the floor number itself, from 1 to kMaxPisos; a number outside that range gives an
// empty string instead of reading past the table.
QString nomeDoPiso(const vz::CabecalhoObra& cab, int32_t piso) {
  if (piso < 1 || piso > vz::kMaxPisos) return {};
  return vz::fromCp1252(cab.NomePisos[std::size_t(piso)]);
}

}  // namespace

// Adds to layouts that must already exist: the casts are unchecked, so Panel13 needs a QHBoxLayout
// and Panel1 a QVBoxLayout before this runs.
void TForm2014a::montaControlesPisos() {
  using vz::platform::ImageButton;
  using vz::platform::make;

  // Floor panel: "+", "-", "Ok", "Ler outra Obra", "Recupera A Arquitetura".
  auto* piso = static_cast<QHBoxLayout*>(Panel13->layout());
  // The stretch is the last item, so inserting at its index pushes it to the right. With 5 items
  // in the layout, the new buttons take indexes 4 to 8 and the stretch ends at 9.
  const int antesDoFim = piso->count() - 1;  // before the stretch
  Button48 = make<QPushButton>("Button48", Panel13, "+");
  Button49 = make<QPushButton>("Button49", Panel13, "-");
  Button47 = make<QPushButton>("Button47", Panel13, "Ok");
  Image80 = make<QPushButton>("Image80", Panel13, "Ler outra Obra -->");
  Button149 = make<QPushButton>("Button149", Panel13, "Recupera A Arquitetura");
  int pos = antesDoFim;
  for (QPushButton* b : {Button48, Button49, Button47}) {
    b->setFixedWidth(32);
    piso->insertWidget(pos++, b);
  }
  // Comes after the loop on purpose: it replaces the 32 set there for all three buttons.
  Button47->setFixedWidth(40);
  piso->insertWidget(pos++, Image80);
  piso->insertWidget(pos++, Button149);
  connect(Button48, &QPushButton::clicked, this, &TForm2014a::Button48Click);
  connect(Button49, &QPushButton::clicked, this, &TForm2014a::Button49Click);
  connect(Button47, &QPushButton::clicked, this, &TForm2014a::Button47Click);
  connect(Button149, &QPushButton::clicked, this, &TForm2014a::Button149Click);
  connect(Image80, &QPushButton::clicked, this, &TForm2014a::Image80Click);

  // Toolbar: floor panel and copy panel side by side, next and previous
  // floor below them, above "Fim".
  auto* barra = static_cast<QVBoxLayout*>(Panel1->layout());
  // The index must not go negative, because Qt would then append the row at the end, below the
  // stretch and "Fim".
  const int onde = std::max(0, barra->count() - 2);  // before the stretch and "Fim"
  Image66 = new ImageButton("Image66", Panel1);
  Image66->setPicture(meioIcone("Piso", QColor(0x30, 0x60, 0x30)));
  Image66->setToolTip(QString::fromUtf8("Seleciona o Piso"));
  Image97 = new ImageButton("Image97", Panel1);
  Image97->setPicture(meioIcone(QString::fromUtf8("Cópia"), QColor(0x30, 0x30, 0x90)));
  Image97->setToolTip(QString::fromUtf8("Copia o Piso Ativo para outro Piso e apaga elementos"));
  Button136 = make<QPushButton>("Button136", Panel1, "+");
  Button137 = make<QPushButton>("Button137", Panel1, "-");
  Button136->setToolTip(QString::fromUtf8("Próximo Piso"));
  Button137->setToolTip(QString::fromUtf8("Piso anterior"));
  // Created without a parent; insertLayout below hands it to the toolbar's layout, which then owns
  // it. The four controls are already children of Panel1.
  auto* pisos = new QGridLayout;
  pisos->setSpacing(2);
  pisos->addWidget(Image66, 0, 0);
  pisos->addWidget(Image97, 0, 1);
  pisos->addWidget(Button136, 1, 0);
  pisos->addWidget(Button137, 1, 1);
  barra->insertLayout(onde, pisos);
  connect(Image66, &ImageButton::clicked, this, &TForm2014a::Image66Click);
  connect(Image97, &ImageButton::clicked, this, &TForm2014a::Image97Click);
  connect(Button136, &QPushButton::clicked, this, &TForm2014a::Button136Click);
  connect(Button137, &QPushButton::clicked, this, &TForm2014a::Button137Click);

  // Copy panel: built on first use (montaPainelCopia).
  ordemTab_.define(construcaoCopia_, [this] { montaPainelCopia(); });
}

void TForm2014a::montaPainelCopia() {
  using vz::platform::make;
  // Hidden until "Cópia" shows it, raised then over the other panels.
  QFrame* painelNovo = make<QFrame>("Panel26", this);
  // Set before the lines below, which reach the frame through Panel26 and use it as the parent of
  // the layout and of each control.
  Panel26 = painelNovo;
  painelNovo->setVisible(false);
  Panel26->setFrameShape(QFrame::StyledPanel);
  Panel26->setAutoFillBackground(true);
  auto* g = new QGridLayout(Panel26);
  g->setContentsMargins(8, 8, 8, 8);
  g->addWidget(new QLabel("Piso Ativo ", Panel26), 0, 0);
  Edit65 = make<QLineEdit>("Edit65", Panel26);
  // Read-only, as is Edit66: the fields only show names, and the floor numbers change through
  // buttons that keep them in range.
  Edit65->setReadOnly(true);
  g->addWidget(Edit65, 0, 1, 1, 3);
  Button123 = make<QPushButton>("Button123", Panel26, "Deleta Pilares Do Piso Ativo");
  Button126 = make<QPushButton>("Button126", Panel26, "Deleta as Vigas Do Piso Ativo");
  Button127 = make<QPushButton>("Button127", Panel26, "Deleta Lajes Do Piso Ativo");
  Button133 = make<QPushButton>("Button133", Panel26, "Deleta Janelas Do Piso Ativo");
  g->addWidget(Button123, 1, 0, 1, 2);
  g->addWidget(Button126, 1, 2, 1, 2);
  g->addWidget(Button127, 2, 0, 1, 2);
  g->addWidget(Button133, 2, 2, 1, 2);
  g->addWidget(new QLabel(QString::fromUtf8("Copia Do Piso Ativo para Piso Destino"), Panel26), 3, 0, 1, 4);
  g->addWidget(new QLabel("Piso de Destino", Panel26), 4, 0);
  Edit66 = make<QLineEdit>("Edit66", Panel26);
  Edit66->setReadOnly(true);
  g->addWidget(Edit66, 4, 1);
  Button129 = make<QPushButton>("Button129", Panel26, "+");
  Button130 = make<QPushButton>("Button130", Panel26, "-");
  g->addWidget(Button129, 4, 2);
  g->addWidget(Button130, 4, 3);
  arquitetura = make<QCheckBox>("arquitetura", Panel26, QString::fromUtf8("Copia Também a Arquitetura"));
  arquitetura->setChecked(true);
  g->addWidget(arquitetura, 5, 0, 1, 4);
  Button128 = make<QPushButton>("Button128", Panel26, "Copia Pilares, Vigas, Lajes etc.");
  Button131 = make<QPushButton>("Button131", Panel26, "Copia Pilares e Vigas.");
  Button132 = make<QPushButton>("Button132", Panel26, "Copia Somente Pilares");
  Button134 = make<QPushButton>("Button134", Panel26, "Fim");
  g->addWidget(Button128, 6, 0, 1, 4);
  g->addWidget(Button131, 7, 0, 1, 2);
  g->addWidget(Button132, 7, 2, 1, 2);
  g->addWidget(Button134, 8, 3);
  // The explicit pair type gives the braced entries a common type, a button and a slot without
  // arguments; connect drops the bool that clicked carries. A new button of this panel needs an
  // entry here to do anything.
  for (auto [b, f] : std::initializer_list<std::pair<QPushButton*, void (TForm2014a::*)()>>{
           {Button123, &TForm2014a::Button123Click}, {Button126, &TForm2014a::Button126Click},
           {Button127, &TForm2014a::Button127Click}, {Button133, &TForm2014a::Button133Click},
           {Button129, &TForm2014a::Button129Click}, {Button130, &TForm2014a::Button130Click},
           {Button128, &TForm2014a::Button128Click}, {Button131, &TForm2014a::Button131Click},
           {Button132, &TForm2014a::Button132Click}, {Button134, &TForm2014a::Button134Click}})
    connect(b, &QPushButton::clicked, this, f);
  // Done once all controls are in the grid, because the size comes from their hints.
  Panel26->adjustSize();
  ligaPainelNovo({painelNovo});
}

// Caption, floor name, storey height of the active floor.
void TForm2014a::mostraPisoAtivo() {
  setWindowTitle(QString::fromStdString(tituloJanela(st.ObraEmUso, estado.Cabecalho, estado.PisoAtivo)));
  // Drops a choice made with the panel's "+" and "-" but not confirmed, so the next step counts
  // from the floor that is really active.
  PisoEscolhido = estado.PisoAtivo;
  Edit29->setText(nomeDoPiso(estado.Cabecalho, estado.PisoAtivo));
  Edit39->setText(QString::fromStdString(st.ObraEmUso));
  poeTexto(Edit28, QString::number(int(estado.PeDireitoCentimetros)));
  // The calibration panel the redraw opens over a floor without a drawing is
  // put away once a floor with one is shown.
  if (estado.LeuDxf && Panel25) Panel25->setVisible(false);
}

// Common path of the floor panel's two load buttons and the toolbar steps. It returns false
// without touching anything if there is no Salvalancamento or comecaComando refuses. The floor
// number is not checked here but handed on to TrocaPiso as it comes.
bool TForm2014a::trocaPiso(int32_t novo, bool sempreCarrega, int32_t arquiteturavelha) {
  if (!Salvalancamento || !comecaComando()) return false;
  // Lives until the function returns, so it spans the save question, the load and the display
  // update.
  Comando fim(ocupado_);
  sel::TrocaDePiso t;
  // A shown Image100 stands for unsaved changes. isHidden reads the widget's own flag, so the
  // answer does not depend on whether its parents are on screen.
  t.naoSalvo = !Image100->isHidden();
  t.perguntaSalvar = [this](const std::string& texto) {
    // Only the result 5 counts as yes; without Form3 the answer is no.
    return Form3 && Form3->perguntaSimNao(" Crítica da entrada de dados ", texto) == 5;
  };
  const int32_t antes = estado.PisoAtivo;
  const bool ok = sel::TrocaPiso(estado, Salvalancamento->logica, janelaPiso(), t, novo, sempreCarrega,
                                 arquiteturavelha);
  // Compares the floor numbers instead of using ok: loading the same floor again does not set the
  // flag, and a floor that did change sets it whatever TrocaPiso returned.
  if (estado.PisoAtivo != antes) AlterouPisoAtivo = 1;
  if (ok && desfazViga_) desfazViga_->esquece();  // another floor's tables: nothing to undo
  // Runs after a failed change too, so caption and name go back to the floor that is active.
  mostraPisoAtivo();
  return ok;
}

void TForm2014a::Image66Click() { Panel13->setVisible(true); }

// The floor panel's steps only choose: the active floor (and with it the
// tables a save writes) changes on "Ok" together with the load.
void TForm2014a::Button48Click() {
  // Stops at the last floor: with 3 floors, a step from 3 gives min(4, 3) = 3. Only the name and
  // caption follow the choice; the storey height field still shows the active floor.
  PisoEscolhido = std::min(PisoEscolhido + 1, sel::PisosDaObra(estado.Cabecalho));
  Edit29->setText(nomeDoPiso(estado.Cabecalho, PisoEscolhido));
  setWindowTitle(QString::fromStdString(tituloJanela(st.ObraEmUso, estado.Cabecalho, PisoEscolhido)));
}

void TForm2014a::Button49Click() {
  PisoEscolhido = std::max(PisoEscolhido - 1, 1);
  Edit29->setText(nomeDoPiso(estado.Cabecalho, PisoEscolhido));
  setWindowTitle(QString::fromStdString(tituloJanela(st.ObraEmUso, estado.Cabecalho, PisoEscolhido)));
}

void TForm2014a::Button47Click() {
  // The panel closes only after a successful load, so that the user can choose again otherwise.
  if (trocaPiso(PisoEscolhido, true, 0)) Panel13->setVisible(false);
}

void TForm2014a::Button149Click() {
  // Differs from "Ok" only in the last argument, which TrocaPiso receives as arquiteturavelha.
  if (trocaPiso(PisoEscolhido, true, 1)) Panel13->setVisible(false);
}

// The toolbar's floor steps leave a changed floor alone: the user saves it
// first (the floor panel's "Ok" offers the save instead).
void TForm2014a::Button136Click() {
  // Tested before trocaPiso so that its save question does not come up on this path.
  if (!Image100->isHidden()) return mostraMensagem(" Crítica da entrada de dados ", sel::kMsgSalveAntes);
  trocaPiso(estado.PisoAtivo + 1, false, 0);
}
void TForm2014a::Button137Click() {
  if (!Image100->isHidden()) return mostraMensagem(" Crítica da entrada de dados ", sel::kMsgSalveAntes);
  trocaPiso(estado.PisoAtivo - 1, false, 0);
}

void TForm2014a::Image80Click() {
  if (!Salvalancamento || !comecaComando()) return;
  Comando fim(ocupado_);
  const auto escolhido = vz::platform::openFileDialog(this, QString::fromUtf8("Ler outra Obra"),
                                                      QString::fromStdString(vz::baseDir().string()),
                                                      "Arquivos VodoZero(*.edi *.EDI)");
  sel::TrocaDePiso t;
  t.naoSalvo = !Image100->isHidden();
  t.perguntaSalvar = [this](const std::string& texto) {
    return Form3 && Form3->perguntaSimNao(" Crítica da entrada de dados ", texto) == 5;
  };
  std::string obra;
  // The name in obra is taken over only on success; otherwise ObraEmUso stays as it was. The
  // dialog's result goes in unchecked, so a cancelled choice is also left to LerOutraObra.
  if (sel::LerOutraObra(estado, Salvalancamento->logica, janelaPiso(), t, escolhido, &obra)) {
    // Must be set before mostraPisoAtivo, which builds the caption and fills Edit39 from it.
    st.ObraEmUso = obra;
    Salvalancamento->FormCreate(obra);
    // Set without comparing floor numbers, unlike in trocaPiso: floor 1 of another work is a
    // different floor even if floor 1 was active before.
    AlterouPisoAtivo = 1;
    if (desfazViga_) desfazViga_->esquece();
  }
  mostraPisoAtivo();
}

// ---- Copy panel ------------------------------------------------------------------

void TForm2014a::Image97Click() {
  if (!sel::PodeAbrirCopia(estado)) return;
  Edit65->setText(nomeDoPiso(estado.Cabecalho, estado.PisoAtivo));
  // Each opening starts again from the active floor, so a destination stepped to earlier is not
  // kept. The user picks another one with "+" and "-".
  PisoDestino = estado.PisoAtivo;
  Edit66->setText(nomeDoPiso(estado.Cabecalho, PisoDestino));
  Panel26->move(72, 0);
  Panel26->raise();
  Panel26->setVisible(true);
}

void TForm2014a::Button129Click() {
  PisoDestino = std::min(PisoDestino + 1, sel::PisosDaObra(estado.Cabecalho));
  Edit66->setText(nomeDoPiso(estado.Cabecalho, PisoDestino));
}

void TForm2014a::Button130Click() {
  PisoDestino = std::max(PisoDestino - 1, 1);
  Edit66->setText(nomeDoPiso(estado.Cabecalho, PisoDestino));
}

// Shared by the three copy buttons, which differ only in tipo. It must be the number of a
// TipoCopia value, since it is cast back unchecked. The panel stays open afterwards, so several
// floors can be filled in a row; "Fim" closes it.
void TForm2014a::copiaPiso(int tipo) {
  if (!Salvalancamento || !comecaComando()) return;
  Comando fim(ocupado_);
  sel::CopiaPiso(estado, Salvalancamento->logica, janelaPiso(), !Image100->isHidden(), sel::TipoCopia(tipo),
                 PisoDestino, arquitetura->isChecked());
}

void TForm2014a::Button128Click() { copiaPiso(int(sel::TipoCopia::Tudo)); }
void TForm2014a::Button131Click() { copiaPiso(int(sel::TipoCopia::PilaresEVigas)); }
void TForm2014a::Button132Click() { copiaPiso(int(sel::TipoCopia::SomentePilares)); }
void TForm2014a::Button134Click() { Panel26->setVisible(false); }

// Common end of the four deletions: the floor is marked as changed first, then Image3Click runs.
void TForm2014a::deletou() {
  marcaAlterado(true);
  Image3Click();
}

void TForm2014a::Button123Click() {
  // When DeletaPilares returns false the floor is not marked as changed. Panel22 is then hidden,
  // but only if seFeito says there is one to hide.
  if (sel::DeletaPilares(estado)) deletou();
  else if (Panel22.seFeito()) Panel22->setVisible(false);
}

void TForm2014a::Button126Click() {
  if (sel::DeletaVigas(estado)) deletou();
  else if (Panel22.seFeito()) Panel22->setVisible(false);
}

void TForm2014a::Button127Click() {
  // No result is tested here, so the floor counts as changed after each click, even if it had no
  // slabs.
  sel::DeletaLajes(estado);
  deletou();
}

void TForm2014a::Button133Click() {
  sel::DeletaJanelas(estado);
  deletou();
}

}  // namespace plantor
