// A bare Qt window built as the programs are: the yardstick of the start-up
// benchmark. The application, one empty window of the size given as
// "<width>x<height>" (a program's own size) shown, the event loop; it ends at
// its first paint as they do.
#include <QApplication>
#include <QWidget>
#include <cstdio>

#include "platform/primeirapintura.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  vz::platform::avisaPrimeiraPintura(app);
  int largura = 1024, altura = 768;
  if (argc > 1) std::sscanf(argv[1], "%dx%d", &largura, &altura);
  QWidget janela;
  janela.resize(largura, altura);
  janela.show();
  return app.exec();
}
