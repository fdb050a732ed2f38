#pragma once
// The plan editor's window for the window tests, offscreen: a project in a
// throw-away base directory, the window on floor 99 with its message dialog
// and its save dialog connected, shown; and the mouse and keys a user gives it.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSize>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "platform/dialogs.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/shell/TForm2014a.h"
#include "plantor/shell/tests/ObraFixture.h"
#include "shared/ui/TForm3.h"

namespace plantor::test {

// Which project the base directory holds when the window starts.
enum class Projeto {
  Exemplo,  // the repository's sample project (copiaExemplo)
  Pequena,  // the small project the start-up tests write (escreveObra)
};

struct JanelaPlantor {
  vz::test::TempBase b;
  std::unique_ptr<TForm2014a> f;
  std::unique_ptr<TForm3> dlg;
  std::unique_ptr<TSalvalancamento> salva;

  // `tamanho`, when it is valid, is the window's size before it is shown;
  // otherwise the window keeps the size it makes for itself. `antesDeMostrar`
  // runs on the window just before it is shown.
  explicit JanelaPlantor(Projeto projeto, QSize tamanho = QSize(),
                         const std::function<void(TForm2014a&)>& antesDeMostrar = {}) {
    if (projeto == Projeto::Exemplo)
      copiaExemplo(b);
    else
      escreveObra(b);
    vz::platform::DialogScript::reset();
    f = std::make_unique<TForm2014a>(QStringList{"99"});
    dlg = std::make_unique<TForm3>(f.get());
    salva = std::make_unique<TSalvalancamento>(f.get());
    f->ligaDialogos(dlg.get(), salva.get());
    if (tamanho.isValid()) f->resize(tamanho);
    if (antesDeMostrar) antesDeMostrar(*f);
    f->show();
  }

  // A click on the canvas at a pixel: press and release, as the mouse does.
  void clicaPixel(QPointF p, Qt::MouseButton b) {
    const QPointF g = f->Image1->mapToGlobal(p);
    QMouseEvent press(QEvent::MouseButtonPress, p, g, b, b, Qt::NoModifier);
    QApplication::sendEvent(f->Image1, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, g, b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->Image1, &release);
  }
  // A click at the pixel of a world point, the left button unless told.
  void clica(double x, double y, Qt::MouseButton b = Qt::LeftButton) {
    clicaPixel(QPointF(f->estado.vista.Xuniv(x), f->estado.vista.Yuniv(y)), b);
  }
  // Keys typed into a field.
  static void digita(QWidget* w, const QString& t) {
    for (QChar c : t) {
      QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &k);
    }
  }
  // The last message the dialogs showed, or "" when none was shown.
  std::string ultima() const {
    const auto& log = vz::platform::DialogScript::log();
    return log.empty() ? "" : log.back().text;
  }
};

// The screen size the windows are designed for.
inline const QSize kTela1366(1366, 768);

}  // namespace plantor::test
