#include <gtest/gtest.h>

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "platform/dialogs.h"
#include "platform/process.h"
#include "portalis/TFinicio.h"
#include "shared/tests/TempBase.h"
#include "shared/ui/TForm3.h"

using vz::platform::DialogScript;
using vz::platform::ProcessRequest;

TEST(Portalis, ShowsTheActiveProject) {
  struct Case {
    const char* arquivo;  // nullptr: no ObraAtiva.par
    std::string mostrado;
  } cases[] = {
      {"CUR01\n1\n1\n", "Obra :CUR01"},
      {"OBRA7", "Obra :OBRA7"},  // last line without its line feed
      {"Pr\xE9" "dio\r\n1\n", "Obra :Prédio"},
      {nullptr, "Obra :"},
      {"", "Obra :"},
  };
  for (const auto& c : cases) {
    vz::test::TempBase b;
    if (c.arquivo) b.write("tabelas/ObraAtiva.par", c.arquivo);
    TFinicio f;
    EXPECT_EQ(f.Label3->text().toStdString(), c.mostrado);
    EXPECT_TRUE(f.Image9->isHidden());
  }
  vz::test::TempBase b;
  b.write("tabelas/ObraAtiva.par", std::string(200, 'A') + "\n");
  TFinicio f;
  EXPECT_EQ(f.Label3->text().size(), 6 + 149);
}

TEST(Portalis, AboutPictureShowsAndHides) {
  vz::test::TempBase b;
  TFinicio f;
  f.show();
  // Drawn at its first showing, at its place inside the window, again after
  // being closed.
  for (int vez = 0; vez < 2; ++vez) {
    f.Image3->clicked();
    EXPECT_FALSE(f.Image9->isHidden());
    EXPECT_EQ(f.Image9->pixmap().size(), QSize(257, 193));
    EXPECT_EQ(f.Image9->geometry(), QRect(32, 72, 257, 193));
    EXPECT_TRUE(f.rect().contains(f.Image9->geometry()));
    // The picture is painted over the background.
    const QImage janela = f.grab().toImage();
    EXPECT_EQ(janela.pixel(40, 80), f.Image9->pixmap().toImage().pixel(8, 8));
    if (std::getenv("VZ_GRAB")) janela.save("/tmp/portalis-sobre.png");
    f.Image9->clicked();
    EXPECT_TRUE(f.Image9->isHidden());
  }
}

TEST(Portalis, EachZoneStartsItsProgramAndCloses) {
  struct Case {
    void (TFinicio::*clique)();
    const char* arquivo;
    std::vector<std::string> args;
  } cases[] = {
      {&TFinicio::Image5Click, "Gestalon.exe", {"124", "cad"}},
      {&TFinicio::Image6Click, "Plantor", {"99", "cad"}},
      {&TFinicio::Image7Click, "Resolvix.exe", {"124", "cad"}},
      {&TFinicio::Image8Click, "Laminor.exe", {"124", "cad"}},
      {&TFinicio::Image4Click, "Ajustor.exe", {"10", "cad"}},
  };
  for (const auto& c : cases) {
    vz::test::TempBase b;
    b.write(c.arquivo, "");
    std::vector<ProcessRequest> iniciados;
    vz::platform::setProcessStarter([&](const ProcessRequest& r, std::string*) {
      iniciados.push_back(r);
      return true;
    });
    TFinicio f;
    f.esperaMs = 0;
    f.show();
    (f.*c.clique)();
    ASSERT_EQ(iniciados.size(), 1u) << c.arquivo;
    EXPECT_EQ(iniciados[0].program, b.dir() / c.arquivo);
    EXPECT_EQ(iniciados[0].args, c.args);
    EXPECT_FALSE(f.isVisible());
    vz::platform::setProcessStarter({});
  }
}

TEST(Portalis, MissingProgramIsToldAndTheMenuCloses) {
  vz::test::TempBase b;
  DialogScript::reset();
  TFinicio f;
  TForm3 dlg(&f);
  f.Form3 = &dlg;
  f.show();
  f.Image6Click();
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_NE(DialogScript::log()[0].text.find("Programa Plantor não encontrado"), std::string::npos);
  EXPECT_FALSE(f.isVisible());
}

TEST(Portalis, ButtonsAndProjectCodeFitTheWindow) {
  vz::test::TempBase b;
  // The widest letters in an 11-character code.
  b.write("tabelas/ObraAtiva.par", "WWWWWWWWWWW\n");
  TFinicio f;
  f.show();
  const QRect janela = f.rect();
  for (auto* w : {f.Image2, f.Image3, f.Image4, f.Image5, f.Image6, f.Image7, f.Image8, f.Image9})
    EXPECT_TRUE(janela.contains(w->geometry())) << w->objectName().toStdString();
  // The code is shown whole, clear of the about zone.
  const QRect obra(f.Label3->pos(), QSize(f.Label3->fontMetrics().horizontalAdvance(f.Label3->text()),
                                          f.Label3->fontMetrics().height()));
  EXPECT_LE(obra.right(), f.Label3->geometry().right());
  EXPECT_FALSE(obra.intersects(f.Image3->geometry()));
  EXPECT_FALSE(obra.intersects(f.Image4->geometry()));
  // Written in white over the dark background: its letters have white pixels.
  const QImage janelaImg = f.grab().toImage().convertToFormat(QImage::Format_RGB32);
  int brancos = 0;
  for (int y = obra.top(); y <= obra.bottom(); ++y)
    for (int x = obra.left(); x <= obra.right(); ++x) brancos += janelaImg.pixel(x, y) == qRgb(255, 255, 255);
  EXPECT_GT(brancos, 100);
  if (std::getenv("VZ_GRAB")) f.grab().save("/tmp/i12-portalis.png");
}

// The background's gradient has the pixels of the painter's gradient fill of
// the whole picture, row by row, where nothing is drawn over it.
TEST(Portalis, BackgroundGradientHasThePaintersPixels) {
  TFinicio f;
  const QImage fundo = f.Image1->pixmap().toImage();
  ASSERT_EQ(fundo.size(), QSize(525, 449));
  QPixmap ref(525, 449);
  {
    QPainter p(&ref);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 449);
    g.setColorAt(0, QColor(0x1B, 0x2E, 0x4B));
    g.setColorAt(1, QColor(0x0C, 0x16, 0x26));
    p.fillRect(ref.rect(), g);
  }
  const QImage r = ref.toImage();
  int diferentes = 0;
  for (int y = 0; y < 449; ++y)
    for (int x = 320; x < 390; ++x)  // right of the drawing and the name, left of the zones
      if (fundo.pixel(x, y) != r.pixel(x, y)) ++diferentes;
  EXPECT_EQ(diferentes, 0);
  // The colours change down the picture.
  EXPECT_NE(fundo.pixel(350, 0), fundo.pixel(350, 448));
}
