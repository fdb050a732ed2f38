#pragma once
// The one modal message window of the suite: a caption, a message and up to
// four answer buttons whose captions the caller sets. Pressing Button2,
// Button3, Button4 or Button5 stores 5, 6, 66 or 55 in `resposta` and closes;
// closing by the close box stores nothing.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "shared/messages.h"

class TForm3 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* parent = nullptr);

  // Code of the last button pressed; never reset by the dialog itself.
  int resposta = 0;

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;

  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();

  // Shows the window modally with the captions and visibility the caller set.
  // Under test, the answer queued by the test presses its button at once; a
  // hidden or disabled button fails the test.
  void ShowModal();

  // A critique or notice: only Button2, captioned "Ok". Texts are UTF-8.
  void mostraOk(const std::string& titulo, const std::string& texto);
  // A yes/no question: Button2 "Sim" (5) and Button3 "Não" (6); returns resposta.
  int perguntaSimNao(const std::string& titulo, const std::string& texto);

 private:
  void answer(int code);
};

// Routes plain code's messages to the dialog, with the single "Ok" button;
// `resposta` is left as it was before the message.
class Form3Sink : public vz::MessageSink {
 public:
  explicit Form3Sink(TForm3& f) : f_(f) {}
  void mostra(const std::string& titulo, const std::string& texto) override;

 private:
  TForm3& f_;
};
