// A bare Qt window built as the programs are: the yardstick of the start-up
// benchmark. The application, one empty window of the programs' size shown,
// the event loop; it ends at its first paint as they do.
#include <QApplication>
#include <QWidget>

#include "platform/primeirapintura.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vz::platform::avisaPrimeiraPintura(app);
  QWidget janela;
  janela.resize(1024, 700);
  janela.show();
  return app.exec();
}
