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
#include "shared/SobDemanda.h"

class TSalvalancamento : public QDialog {
  Q_OBJECT
 public:
  explicit TSalvalancamento(QWidget* parent = nullptr);

  vz::plantor::Salvalancamento logica;

  // The controls, built when the dialog first shows or anything reaches one
  // (the program builds the dialog at its start, hidden); built, they show
  // the state the logic holds then.
  vz::ConstrucaoSobDemanda construcao;
  vz::SobDemanda<QLabel> Label1{construcao}, Label2{construcao};
  vz::SobDemanda<QLineEdit> Edit1{construcao}, Edit29{construcao}, Edit2{construcao};
  vz::SobDemanda<QProgressBar> AniIndicator1{construcao};  // runs (indeterminate) while the files are written
  vz::SobDemanda<QPushButton> Button2{construcao}, Button3{construcao};

  void setVisible(bool visivel) override;

  // Run when Button2 is clicked (the caller's save of floor PisoDestino).
  std::function<void()> aoButton2;

  // The project code in Edit1; the project header read again for the floor
  // names; PisoAtual := PisoDestino and that floor's name in Edit29.
  void FormCreate(const std::string& obra);
  void Button3Click() { logica.Button3Click(); }

  // Pending window messages, for the writer to run between groups of files.
  static void processaMensagens();

 private:
  void montaControles();
  void atualiza();
  void mostraEstado();  // the logic's state on the built controls
  bool mudou_ = false;  // the logic's state has changed since the start
};
