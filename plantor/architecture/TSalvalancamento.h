#pragma once
// The floor-save dialog "Salva o Lançamento da Obra". It only shows the state
// of its plain part (`logica`, Salvalancamento): the project code, the name of
// the floor being written, the status line and the busy animation. The save
// command and the floor copy set the state and run logica.Button2Click; the
// writer's button lies outside the visible client area, as the user never
// presses it.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <string>

#include "plantor/architecture/Salvalancamento.h"

class TSalvalancamento : public QDialog {
  Q_OBJECT
 public:
  explicit TSalvalancamento(QWidget* parent = nullptr);

  vz::plantor::Salvalancamento logica;

  QLabel *Label1, *Label2;
  QLineEdit *Edit1, *Edit29, *Edit2;
  QProgressBar* AniIndicator1;  // runs (indeterminate) while the files are written
  QPushButton *Button2, *Button3;

  // Run when Button2 is clicked (the caller's save of floor PisoDestino).
  std::function<void()> aoButton2;

  // The project code in Edit1; the project header read again for the floor
  // names; PisoAtual := PisoDestino and that floor's name in Edit29.
  void FormCreate(const std::string& obra);
  void Button3Click() { logica.Button3Click(); }

  // Pending window messages, for the writer to run between groups of files.
  static void processaMensagens();

 private:
  void atualiza();
};
