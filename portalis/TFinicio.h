#pragma once
// The suite's start menu: one picture with hot zones. It shows the active
// project and starts one of five programs, then closes.
#include <QLabel>
#include <QWidget>

#include "platform/forms.h"

class TForm3;

class TFinicio : public QWidget {
  Q_OBJECT
 public:
  explicit TFinicio(QWidget* parent = nullptr);

  QLabel* Image1;  // background
  vz::platform::ImageButton *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image9;
  QLabel* Label3;  // "Obra :%s"

  // Shows a program that could not be started; set by the process entry.
  TForm3* Form3 = nullptr;
  // Wait after starting a program (not for the sheet assembler), in ms.
  int esperaMs = 1000;

  void FormCreate();
  void Image2Click() { close(); }
  // Shows the about picture (drawn at its first showing).
  void Image3Click();
  void Image9Click() { Image9->setVisible(false); }
  void Image4Click() { inicia("Ajustor", "10", true); }
  void Image5Click() { inicia("Gestalon", "124", true); }
  void Image6Click() { inicia("Plantor", "99", true); }
  void Image7Click() { inicia("Resolvix", "124", true); }
  void Image8Click() { inicia("Laminor", "124", false); }

 private:
  void inicia(const char* programa, const char* chamada, bool espera);
};
