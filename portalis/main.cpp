// Process entry of the start menu.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "platform/idioma.h"
#include "portalis/TFinicio.h"
#include "shared/ui/TForm3.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vz::platform::iniciaAplicacao(app);
  try {
    TFinicio Finicio;
    // Declared after Finicio, so it is destroyed first, while the window it was given still
    // exists.
    TForm3 Form3(&Finicio);
    // Without this pointer, inicia closes the menu without showing why a program failed to start.
    Finicio.Form3 = &Form3;
    Finicio.show();
    app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Portalis", QString::fromUtf8(e.what()));
  }
  return 0;
}
