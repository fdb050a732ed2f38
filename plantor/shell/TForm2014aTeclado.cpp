// The plan editor window's on-screen keypad Panel11 and the hooks of the
// numeric fields: a field taking the focus shows the keypad beside its
// panel and becomes the keypad's target; typed keys pass the field's filter.
// The rules live in Teclado.
#include <QApplication>
#include <QKeySequence>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>

#include "plantor/shell/TForm2014a.h"

namespace plantor {

using vz::platform::make;

namespace {

// Calls `f` for every event of the object it watches.
class Observador : public QObject {
 public:
  Observador(QObject* pai, std::function<bool(QObject*, QEvent*)> f) : QObject(pai), f_(std::move(f)) {}
  bool eventFilter(QObject* o, QEvent* e) override { return f_(o, e); }

 private:
  std::function<bool(QObject*, QEvent*)> f_;
};

int32_t teclaVirtual(int key) {
  switch (key) {
    case Qt::Key_Backspace: return kTeclaBackspace;
    case Qt::Key_Left: return kTeclaEsquerda;
    case Qt::Key_Right: return kTeclaDireita;
    case Qt::Key_Delete: return kTeclaDelete;
    default: return 0;
  }
}

// The panel a field sits on: its nearest ancestor that is a direct child of the window.
QWidget* painelDe(QWidget* campo, QWidget* janela) {
  QWidget* w = campo;
  while (w && w->parentWidget() && w->parentWidget() != janela) w = w->parentWidget();
  return w;
}

}  // namespace

void TForm2014a::montaControlesTeclado() {
  // The keypad itself: built the first time a field or a tool shows it
  // (montaTeclado); the fields' hooks are set now.
  ordemTab_.define(construcaoTeclado_, [this] { montaTeclado(); });
  ligaCamposTeclado();
}

void TForm2014a::montaTeclado() {
  Panel11 = make<QFrame>("Panel11", this);
  Panel11->setVisible(false);
  Panel11->setFrameShape(QFrame::NoFrame);
  Panel11->setAutoFillBackground(true);
  Panel11->setFixedSize(73, 113);
  Switch1 = make<QPushButton>("Switch1", Panel11, "On");
  Switch1->setCheckable(true);
  Switch1->setChecked(true);
  Switch1->setGeometry(0, 0, 49, 25);
  Button34 = make<QPushButton>("Button34", Panel11, "C");
  Button34->setGeometry(48, 1, 25, 22);
  SobDemanda<QPushButton>* digitos[] = {&Button33, &Button23, &Button24, &Button25, &Button26,
                             &Button27, &Button28, &Button29, &Button30, &Button31};
  const char* nomes[] = {"Button33", "Button23", "Button24", "Button25", "Button26",
                         "Button27", "Button28", "Button29", "Button30", "Button31"};
  for (int d = 0; d <= 9; ++d) {
    auto* b = make<QPushButton>(nomes[d], Panel11, QString::number(d));
    if (d == 0) b->setGeometry(0, 88, 49, 22);
    else b->setGeometry(((d - 1) % 3) * 24, 25 + ((d - 1) / 3) * 21, 25, 22);
    b->setFocusPolicy(Qt::NoFocus);  // the field keeps the focus
    *digitos[d] = b;
    const char c = char('0' + d);
    connect(b, &QPushButton::clicked, this, [this, c] {
      teclado.campo = c;
      presionadigitoClick();
    });
  }
  Button32 = make<QPushButton>("Button32", Panel11, ",");
  Button32->setGeometry(48, 88, 25, 22);
  for (QPushButton* b : {Switch1.get(), Button34.get(), Button32.get()}) b->setFocusPolicy(Qt::NoFocus);
  connect(Button32, &QPushButton::clicked, this, &TForm2014a::Button32Click);
  connect(Button34, &QPushButton::clicked, this, &TForm2014a::Button34Click);
  connect(Switch1, &QPushButton::clicked, this, &TForm2014a::Switch1Click);
}

void TForm2014a::mostraTecladoAoLado(QWidget* painel) {
  if (!painel || !Panel11) return;
  const QPoint p = painel->mapTo(this, QPoint(0, 0));
  Panel11->move(p.x() + painel->width(), p.y());
  Panel11->setVisible(true);
  Panel11->raise();
}

void TForm2014a::ligaCamposTeclado() {
  struct Ligacao {
    QLineEdit* campo;
    int32_t codigo;
    FiltroTecla filtro;
  };
  std::vector<Ligacao> ligacoes;
  // The window's fields by name, in one walk (a search by name for each of
  // the table's fields walked the whole window for each; each name is one
  // field's).
  QHash<QString, QLineEdit*> porNome;
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (!e->objectName().isEmpty() && !porNome.contains(e->objectName())) porNome.insert(e->objectName(), e);
  for (const CampoTeclado& c : CamposTeclado())
    if (QLineEdit* e = porNome.value(QString::fromLatin1(c.campo))) ligacoes.push_back({e, c.codigo, c.filtro});
  // Filtered fields without a keypad code.
  // (The scaling's and the DXF panel's, once they are built.)
  if (Edit15.seFeito()) ligacoes.push_back({Edit15, 0, FiltroTecla::Decimal});
  if (Edit61.seFeito()) ligacoes.push_back({Edit61, 0, FiltroTecla::DecimalComSinal});
  if (Edit62.seFeito()) ligacoes.push_back({Edit62, 0, FiltroTecla::DecimalComSinal});
  for (const Ligacao& l : ligacoes) {
    if (l.campo->property("vzTeclado").toBool()) continue;
    l.campo->setProperty("vzTeclado", true);
    QLineEdit* campo = l.campo;
    const int32_t codigo = l.codigo;
    const FiltroTecla filtro = l.filtro;
    campo->installEventFilter(new Observador(campo, [this, campo, codigo, filtro](QObject*, QEvent* e) {
      if (e->type() == QEvent::FocusIn && codigo > 0 && teclado.USATECLAAUX == 1) {
        QWidget* painel = painelDe(campo, this);
        mostraTecladoAoLado(painel);
        teclado.variaveleditada = codigo;
        if (painel == Panel9) Panel9->setVisible(true);
        return false;
      }
      if (e->type() != QEvent::KeyPress) return false;
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Escape)
        return false;  // focus moves and the command's cancel, not text
      // Select all, copy, cut, undo and redo act as in any field.
      for (auto atalho : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Undo,
                          QKeySequence::Redo})
        if (k->matches(atalho)) return false;
      const QString t = k->text();
      const char c = t.size() == 1 && t[0].unicode() < 128 ? char(t[0].unicode()) : 0;
      // A key typed over a selection replaces it: the limits count the text
      // that stays.
      QString fica = campo->text();
      if (campo->hasSelectedText()) fica.remove(campo->selectionStart(), campo->selectedText().size());
      if (TeclaAceita(filtro, fica.toStdString(), teclaVirtual(k->key()), c)) return false;
      // A character the field takes, refused only for the length: said, not
      // silently dropped.
      if (TeclaAceita(filtro, "", teclaVirtual(k->key()), c) && c != 0) {
        QApplication::beep();
        Edit1->setText(QString::fromUtf8("Este campo aceita no máximo %1 caracteres.").arg(limiteDoFiltro(filtro)));
      }
      return true;
    }));
  }
}

int TForm2014a::limiteDoFiltro(FiltroTecla f) {
  switch (f) {
    case FiltroTecla::TresDigitos: return 3;
    case FiltroTecla::CincoDigitos: return 5;
    case FiltroTecla::DecimalComSinal: return 7;
    default: return 6;
  }
}

void TForm2014a::presionadigitoClick() {
  // The scaling's length only while the scaling runs (its panel is built then).
  std::string e15 = escalona == 1 ? Edit15->text().toStdString() : std::string();
  const CampoTeclado* c = CampoDoCodigo(teclado.variaveleditada);
  QLineEdit* alvo = c ? vz::platform::named<QLineEdit>(this, c->campo) : nullptr;
  std::string t = alvo ? alvo->text().toStdString() : std::string();
  TeclaDigito(teclado, teclado.campo, {escalona == 1, &e15, alvo ? &t : nullptr});
  if (escalona == 1) Edit15->setText(QString::fromStdString(e15));
  if (alvo) alvo->setText(QString::fromStdString(t));
}

void TForm2014a::Button32Click() {
  // The scaling's length only while the scaling runs (its panel is built then).
  std::string e15 = escalona == 1 ? Edit15->text().toStdString() : std::string();
  const CampoTeclado* c = CampoDoCodigo(teclado.variaveleditada);
  QLineEdit* alvo = c ? vz::platform::named<QLineEdit>(this, c->campo) : nullptr;
  std::string t = alvo ? alvo->text().toStdString() : std::string();
  TeclaVirgula(teclado, {escalona == 1, &e15, alvo ? &t : nullptr});
  if (escalona == 1) Edit15->setText(QString::fromStdString(e15));
  if (alvo) alvo->setText(QString::fromStdString(t));
}

void TForm2014a::Button34Click() {
  if (escalona == 1) Edit15->clear();
  const CampoTeclado* c = CampoDoCodigo(teclado.variaveleditada);
  if (QLineEdit* alvo = c ? vz::platform::named<QLineEdit>(this, c->campo) : nullptr) alvo->clear();
}

void TForm2014a::Switch1Click() {
  Switch1->setChecked(true);  // the switch only closes the keypad
  Panel11->setVisible(false);
  teclado.variaveleditada = 0;
}

}  // namespace plantor
