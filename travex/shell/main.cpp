// Process entry of the beam program: the main window, then the message
// dialog, then the event loop.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "platform/idioma.h"
#include "shared/ui/TForm3.h"
#include "travex/shell/TZCalculaViga.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vz::platform::iniciaAplicacao(app);
  try {
    travex::TZCalculaViga ZCalculaViga;
    TForm3 Form3(&ZCalculaViga);
    ZCalculaViga.show();
    ZCalculaViga.ligaDialogos(&Form3);
    app.exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Travex", QString::fromUtf8(e.what()));
  } catch (...) {
    QMessageBox::critical(nullptr, "Travex", QString());
  }
  return 0;
}
