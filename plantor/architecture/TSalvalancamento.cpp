/*
 * Mirrors the plain save logic in a Qt dialog: a change announced by `logica` calls atualiza,
 * which refreshes the controls and shows or hides the window to match `visivel`. The controls are
 * built on demand by montaControles, so state that arrives earlier is only flagged in mudou_ and
 * copied once they exist.
 */
#include "plantor/architecture/TSalvalancamento.h"

#include <QCoreApplication>

#include "platform/forms.h"
#include "shared/project.h"

using vz::platform::make;

TSalvalancamento::TSalvalancamento(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Salvalancamento");
  setWindowTitle(QString::fromUtf8("Salva o Lançamento da Obra"));
  setFixedSize(392, 110);
  setModal(false);
  construcao.define([this] { montaControles(); });
  logica.aoMudar = [this] { atualiza(); };
}

void TSalvalancamento::montaControles() {
  auto* codigo = make<QLabel>("Label1", this, QString::fromUtf8("Código da Obra :"));
  codigo->setGeometry(8, 10, 110, 22);
  auto* obra = make<QLineEdit>("Edit1", this);
  obra->setGeometry(124, 10, 120, 22);
  auto* piso = make<QLabel>("Label2", this, QString::fromUtf8("Nome   do  Piso :"));
  piso->setGeometry(8, 40, 110, 22);
  auto* nomePiso = make<QLineEdit>("Edit29", this);
  nomePiso->setGeometry(124, 40, 180, 22);
  nomePiso->setReadOnly(true);
  auto* estado = make<QLineEdit>("Edit2", this);
  estado->setGeometry(8, 76, 300, 22);
  estado->setReadOnly(true);
  auto* animacao = make<QProgressBar>("AniIndicator1", this);
  animacao->setGeometry(320, 72, 60, 28);
  // A range from 0 to 0 makes QProgressBar show an indeterminate busy bar instead of a percentage.
  animacao->setRange(0, 0);
  animacao->setTextVisible(false);
  animacao->setVisible(false);
  // Outside the visible client area: fired by the program, never by the user.
  auto* salva = make<QPushButton>("Button2", this, QString::fromUtf8("Salva os Dados do Lançamento desta Obra"));
  salva->setGeometry(8, 130, 300, 26);
  auto* fim = make<QPushButton>("Button3", this, QString::fromUtf8("Fim"));
  fim->setGeometry(410, 10, 60, 26);
  connect(salva, &QPushButton::clicked, this, [this] {
    if (aoButton2) aoButton2();
  });
  connect(fim, &QPushButton::clicked, this, [this] { Button3Click(); });
  Label1 = codigo;
  Label2 = piso;
  Edit1 = obra;
  Edit29 = nomePiso;
  Edit2 = estado;
  AniIndicator1 = animacao;
  Button2 = salva;
  Button3 = fim;
  // Picks up changes made before the controls existed; without this the first display would show
  // empty fields.
  if (mudou_) mostraEstado();
}

void TSalvalancamento::setVisible(bool visivel) {
  // Built before the base call so the window appears with its controls; a hide does not trigger
  // the build.
  if (visivel) construcao.garante();  // shown with the dialog
  QDialog::setVisible(visivel);
}

void TSalvalancamento::FormCreate(const std::string& obra) {
  vz::CabecalhoObra cab;
  // When the header can't be read, a default one is passed on, so the project code is still shown.
  if (auto lido = vz::lerCabecalhoObra(vz::caminhoCabecalho(obra), 9)) cab = *lido;
  logica.FormCreate(obra, cab);
}

void TSalvalancamento::processaMensagens() { QCoreApplication::processEvents(); }

void TSalvalancamento::mostraEstado() {
  Edit1->setText(QString::fromStdString(logica.Edit1));
  Edit29->setText(QString::fromStdString(logica.Edit29));
  Edit2->setText(QString::fromStdString(logica.Edit2));
  AniIndicator1->setVisible(logica.AniIndicator1);
  AniIndicator1->setEnabled(logica.AniIndicator1);
}

void TSalvalancamento::atualiza() {
  // Controls not built yet take the state when they are.
  mudou_ = true;
  if (construcao.feito()) mostraEstado();
  // On a first show with nothing built, the refresh above is skipped; show() goes through
  // setVisible, which builds the controls, and montaControles fills them because mudou_ is already
  // set. Testing isVisible keeps later refreshes from repeating the show or hide.
  if (logica.visivel && !isVisible()) show();
  if (!logica.visivel && isVisible()) hide();
}
