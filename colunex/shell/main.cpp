// Process entry of the column program.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "colunex/shell/TZCalculaPilar.h"
#include "platform/idioma.h"
#include "shared/ui/TForm3.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vz::platform::iniciaAplicacao(app);
  try {
    colunex::TZCalculaPilar ZCalculaPilar;
    TForm3 Form3(&ZCalculaPilar);
    // Form3 takes the address of ZCalculaPilar when built, so the link back can only be set once
    // both exist; it is in place before FormCreate runs.
    ZCalculaPilar.Form3 = &Form3;
    ZCalculaPilar.FormCreate();
    ZCalculaPilar.show();
    app.exec();
  } catch (const std::exception& e) {
    // The exception text is taken as UTF-8.
    QMessageBox::critical(nullptr, "Colunex", QString::fromUtf8(e.what()));
  }
  return 0;
}
