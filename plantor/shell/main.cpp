// Process entry of the plan editor: the main window, then the message dialog,
// then the event loop.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "platform/idioma.h"
#include "plantor/architecture/TSalvalancamento.h"
#include "plantor/shell/TForm2014a.h"
#include "shared/ui/TForm3.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vz::platform::iniciaAplicacao(app);
  try {
    QStringList args = app.arguments();
    args.removeFirst();
    plantor::TForm2014a Form2014a(args);
    TForm3 Form3(&Form2014a);
    TSalvalancamento Salvalancamento(&Form2014a);
    Form2014a.ligaDialogos(&Form3, &Salvalancamento);
    Form2014a.show();
    return app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Plantor", QString::fromUtf8(e.what()));
  } catch (...) {
    QMessageBox::critical(nullptr, "Plantor", QString());
  }
  return 0;
}
