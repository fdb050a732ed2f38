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
  Label1 = make<QLabel>("Label1", this, QString::fromUtf8("Código da Obra :"));
  Label1->setGeometry(8, 10, 110, 22);
  Edit1 = make<QLineEdit>("Edit1", this);
  Edit1->setGeometry(124, 10, 120, 22);
  Label2 = make<QLabel>("Label2", this, QString::fromUtf8("Nome   do  Piso :"));
  Label2->setGeometry(8, 40, 110, 22);
  Edit29 = make<QLineEdit>("Edit29", this);
  Edit29->setGeometry(124, 40, 180, 22);
  Edit29->setReadOnly(true);
  Edit2 = make<QLineEdit>("Edit2", this);
  Edit2->setGeometry(8, 76, 300, 22);
  Edit2->setReadOnly(true);
  AniIndicator1 = make<QProgressBar>("AniIndicator1", this);
  AniIndicator1->setGeometry(320, 72, 60, 28);
  AniIndicator1->setRange(0, 0);
  AniIndicator1->setTextVisible(false);
  AniIndicator1->setVisible(false);
  // Outside the visible client area: fired by the program, never by the user.
  Button2 = make<QPushButton>("Button2", this, QString::fromUtf8("Salva os Dados do Lançamento desta Obra"));
  Button2->setGeometry(8, 130, 300, 26);
  Button3 = make<QPushButton>("Button3", this, QString::fromUtf8("Fim"));
  Button3->setGeometry(410, 10, 60, 26);
  connect(Button2, &QPushButton::clicked, this, [this] {
    if (aoButton2) aoButton2();
  });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  logica.aoMudar = [this] { atualiza(); };
}

void TSalvalancamento::FormCreate(const std::string& obra) {
  vz::CabecalhoObra cab;
  if (auto lido = vz::lerCabecalhoObra(vz::caminhoCabecalho(obra), 9)) cab = *lido;
  logica.FormCreate(obra, cab);
}

void TSalvalancamento::processaMensagens() { QCoreApplication::processEvents(); }

void TSalvalancamento::atualiza() {
  Edit1->setText(QString::fromStdString(logica.Edit1));
  Edit29->setText(QString::fromStdString(logica.Edit29));
  Edit2->setText(QString::fromStdString(logica.Edit2));
  AniIndicator1->setVisible(logica.AniIndicator1);
  AniIndicator1->setEnabled(logica.AniIndicator1);
  if (logica.visivel && !isVisible()) show();
  if (!logica.visivel && isVisible()) hide();
}
