// The plan drawn into a real bitmap: the pixels the window shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "plantor/elements/GeometriaPilar.h"
#include "plantor/shell/PlanRenderer.h"
#include "plantor/tests/PlantaCheia.h"
#include "platform/qtcanvas.h"

using namespace vz::plantor;

namespace {

constexpr uint32_t kBranco = 0xFFFFFFFFu;

std::unique_ptr<PlantorState> planta() {
  auto st = std::make_unique<PlantorState>();
  st->LeuDxf = 1;
  st->vista.InitUniverso(200, 100);
  st->vista.SetUniverso(0, 0, 3.125, 1.5625);  // 1/64 m a pixel
  st->corfundo = 1;
  st->cordxf = 0;
  st->corpilar = 12;
  st->DefineModoRotulo(kRotuloNumero);
  return st;
}

}  // namespace

TEST(PlanRendererQt, LinesDotsAndArcsReachTheBitmap) {
  auto st = planta();
  st->AcrescentaLinhaDxf({0.5, 0.5, 1.5, 0.5, 0, 0});       // pixels 32..95 of row 68
  st->AcrescentaLinhaDxf({-1e7, 1e7, 1e7, -1e7, 0, 0});     // far beyond the bitmap
  st->AcrescentaArcoDxf({2.5, 0.75, 0.5, 0, 90, 0});        // quarter circle, radius 32 px
  st->AcrescentaPontoDxf({1.0, 1.25, 0, 1, 0, 0});          // dot at pixel (64, 20)
  st->CheckBoxponto = true;
  QImage img(200, 100, QImage::Format_ARGB32_Premultiplied);
  vz::QtCanvas tela(img);
  QImage copia;
  GanchosDesenho g;
  g.copiaImagem = [&] { copia = img.copy(); };
  Image3Click(*st, tela, g);

  EXPECT_EQ(img.pixel(5, 5), kBranco);
  EXPECT_EQ(img.pixel(32, 68), 0xFF000000u);
  EXPECT_EQ(img.pixel(94, 68), 0xFF000000u);
  EXPECT_EQ(img.pixel(96, 68), kBranco);
  // The dot: the four pixels around its centre, not the centre.
  EXPECT_EQ(img.pixel(64, 19), 0xFF000000u);
  EXPECT_EQ(img.pixel(63, 20), 0xFF000000u);
  EXPECT_EQ(img.pixel(65, 20), 0xFF000000u);
  EXPECT_EQ(img.pixel(64, 21), 0xFF000000u);
  EXPECT_EQ(img.pixel(64, 20), kBranco);
  // The arc runs counter-clockwise from east (192, 52) to north (160, 20).
  EXPECT_EQ(img.pixel(192, 52), 0xFF000000u);
  EXPECT_EQ(img.pixel(160, 20), 0xFF000000u);
  EXPECT_EQ(img.pixel(160, 84), kBranco);  // south is not on it
  EXPECT_EQ(copia, img);
}

TEST(PlanRendererQt, LabelsAndThickOutlinesArePainted) {
  auto st = planta();
  TPilarPlanta p;
  MontaRetangulo(p, 1.0, 1.0, 1, 0, 0.5, 0.25);
  p.bw = 50, p.h = 25, p.continuo = 1;
  st->AcrescentaPilar(p);
  QImage img(200, 100, QImage::Format_ARGB32_Premultiplied);
  vz::QtCanvas tela(img);
  for (int run = 0; run < 2; ++run) {  // the second run draws from the kept layout
    Image3Click(*st, tela);
    EXPECT_EQ(img.pixel(80, 36), 0xFF0000FFu);  // top side, 2 pixels thick
    int tinta = 0;
    for (int y = 0; y < 36; ++y)
      for (int x = 55; x < 120; ++x) tinta += img.pixel(x, y) == 0xFF0000FFu;
    EXPECT_GT(tinta, 10) << "label P1 above the column";
  }
}

TEST(PlanRendererQt, AuxiliaryLinesAreDashDotDot) {
  auto st = planta();
  st->AcrescentaLinhaAuxiliar({0, 1.0, 3.125, 1.0, 0});  // row 36, from pixel 0
  QImage img(200, 100, QImage::Format_ARGB32_Premultiplied);
  vz::QtCanvas tela(img);
  Image3Click(*st, tela);
  // 4 on, 2 off, 1 on, 2 off, 1 on, 2 off, again.
  const char* esperado = "####..#..#..####..#..#..";
  for (int x = 0; x < 24; ++x)
    EXPECT_EQ(img.pixel(x, 36) == 0xFF00FF00u, esperado[x] == '#') << x;
}

// The canvas blends a label's glyphs from their kept pixels itself; the
// result is the painter's own text, the first time and from what was kept.
TEST(PlanRendererQt, KeptTextsMatchThePainter) {
  QImage a(160, 40, QImage::Format_ARGB32_Premultiplied), b(160, 40, QImage::Format_ARGB32_Premultiplied);
  a.fill(Qt::white);
  b.fill(Qt::white);
  {
    vz::QtCanvas tela(a);
    tela.beginScene();
    tela.setFill(0xFF000080u);
    tela.setFont(13.44f);
    for (int k = 0; k < 2; ++k)  // laid out, then drawn from what was kept
      tela.fillText({10, 10, 130, 30}, "L12-7 Maci\xE7" "a", false, 1.0f, vz::TextAlign::Leading,
                    vz::TextAlign::Leading);
    tela.endScene();
  }
  {
    QPainter p(&b);
    QFont f(QString::fromStdString(vz::CanvasState{}.fontFamily));
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(QColor::fromRgba(0xFF000080u));
    QStaticText t(QString::fromUtf8("L12-7 Maciça"));
    t.setTextFormat(Qt::PlainText);
    t.prepare(QTransform(), f);
    // The painter's own text twice, as the canvas drew it twice.
    p.drawStaticText(QPointF(10, 10), t);
    p.drawStaticText(QPointF(10, 10), t);
  }
  int tinta = 0, maior = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 160; ++x) {
      const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
      tinta += pb != 0xFFFFFFFFu;
      maior = std::max({maior, std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                        std::abs(qBlue(pa) - qBlue(pb))});
    }
  EXPECT_GT(tinta, 50);
  EXPECT_EQ(maior, 0);
}

// The floor at capacity, with its labels, room names and every kind of
// stroke, drawn by the canvas's own paths (texts placed glyph by glyph and
// blended straight into the bitmap) and again with every text laid out and
// painted by the painter: the same pixels, the first redraw and the next one.
TEST(PlanRendererQt, TheFloorAtCapacityHasThePaintersPixels) {
  auto st = plantaCheia();
  auto desenha = [&](bool peloPintor) {
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    vz::QtCanvas tela(img);
    tela.setTextsByPainter(peloPintor);
    Image3Click(*st, tela);
    tela.endScene();
    return img;
  };
  const QImage referencia = desenha(true);
  for (int vez = 0; vez < 2; ++vez) {
    const QImage img = desenha(false);
    int diferentes = 0, x0 = -1, y0 = -1;
    for (int y = 0; y < img.height(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(referencia.constScanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if (a[x] != b[x] && diferentes++ == 0) x0 = x, y0 = y;
    }
    EXPECT_EQ(diferentes, 0) << "redraw " << vez << ", first at (" << x0 << ", " << y0 << ")";
  }
}

// The same floor with the canvas's lighter paths for dots and thin lines
// turned off: the general paths' pixels, every one.
TEST(PlanRendererQt, TheFloorAtCapacityHasTheGeneralPathsPixels) {
  auto st = plantaCheia();
  auto desenha = [&](bool leves) {
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    vz::QtCanvas tela(img);
    tela.setLightPaths(leves);
    Image3Click(*st, tela);
    tela.endScene();
    return img;
  };
  const QImage referencia = desenha(false), img = desenha(true);
  int diferentes = 0, x0 = -1, y0 = -1;
  for (int y = 0; y < img.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(referencia.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (a[x] != b[x] && diferentes++ == 0) x0 = x, y0 = y;
  }
  EXPECT_EQ(diferentes, 0) << "first at (" << x0 << ", " << y0 << ")";
}

// The floor at capacity drawn by bands of rows, each in its own thread, as
// the window draws it: the pixels of the one-piece drawing for every number
// of bands (their edges crossing labels, circles, walls and dashed lines),
// the state written as the one-piece run writes it, and the window's hooks
// called once, on the calling thread, in their order, the copy taken of the
// finished plan.
TEST(PlanRendererQt, TheFloorAtCapacityDrawnByBandsHasTheOnePiecePixels) {
  struct Desenho {
    QImage img, copia;
    std::unique_ptr<PlantorState> st;
    std::vector<std::string> ganchos;
  };
  auto desenha = [&](int faixas) {
    Desenho d;
    d.st = plantaCheia();
    d.st->incluirviga = 1;
    d.st->corapaga = 3;
    d.st->coracende = 4;
    d.img = QImage(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    d.img.fill(Qt::white);
    vz::QtCanvas tela(d.img);
    tela.setFaixas(faixas);
    const auto eu = std::this_thread::get_id();
    GanchosDesenho g;
    auto gancho = [&d, eu](const char* nome) {
      EXPECT_EQ(std::this_thread::get_id(), eu) << nome;
      d.ganchos.push_back(nome);
    };
    g.processaMensagens = [&] { gancho("processaMensagens"); };
    g.copiaImagem = [&] {
      gancho("copiaImagem");
      tela.endScene();
      d.copia = d.img.copy();
    };
    g.marcapontosviga = [&] { gancho("marcapontosviga"); };
    g.DesenhaViga = [&] {
      gancho("DesenhaViga");
      tela.beginScene();
      tela.setStroke(0xFFFF0000u);
      tela.drawLine({0, 0}, {1919, 1079});  // drawn after the copy, on the whole bitmap
    };
    Image3Click(*d.st, tela, g);
    tela.endScene();
    return d;
  };
  auto iguais = [](const QImage& a, const QImage& b, int& x0, int& y0) {
    int diferentes = 0;
    for (int y = 0; y < a.height(); ++y) {
      const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      for (int x = 0; x < a.width(); ++x)
        if (pa[x] != pb[x] && diferentes++ == 0) x0 = x, y0 = y;
    }
    return diferentes;
  };
  const Desenho inteiro = desenha(1);
  ASSERT_EQ(inteiro.ganchos,
            (std::vector<std::string>{"processaMensagens", "copiaImagem", "marcapontosviga", "DesenhaViga"}));
  for (int faixas : {2, 3, 4, 5, 7, 8}) {
    for (int vez = 0; vez < 2; ++vez) {  // the threads' texts new, then kept
      const Desenho d = desenha(faixas);
      int x0 = -1, y0 = -1;
      EXPECT_EQ(iguais(d.img, inteiro.img, x0, y0), 0) << faixas << " bands, first at (" << x0 << ", " << y0 << ")";
      EXPECT_EQ(iguais(d.copia, inteiro.copia, x0, y0), 0) << faixas << " bands, the copy, first at (" << x0 << ", "
                                                            << y0 << ")";
      EXPECT_EQ(d.ganchos, inteiro.ganchos);
      EXPECT_EQ(d.st->corapaga, inteiro.st->corapaga);
      EXPECT_EQ(d.st->coracende, inteiro.st->coracende);
      EXPECT_EQ(d.st->PeDireitoCentimetros, inteiro.st->PeDireitoCentimetros);
      for (int i = 1; i < kEntradasDXFarco; ++i)
        ASSERT_EQ(d.st->DXFarco[i].angulofinal, inteiro.st->DXFarco[i].angulofinal) << "arc " << i;
    }
  }
}

// Drawn by bands, the clean copy of the plan is taken by the bands, each
// copying its own rows once, in its own thread, when the window can take it
// so; otherwise whole after the bands, as in one piece. Either way it holds
// the finished plan, without what is drawn over it after.
TEST(PlanRendererQt, TheCopyOfTheFloorIsTakenByTheBandsOrWhole) {
  struct Caso {
    int faixas;
    bool porLinhas;  // the window can take the copy row by row
  };
  QImage referencia;
  for (const Caso c : {Caso{1, true}, Caso{2, true}, Caso{5, true}, Caso{8, true}, Caso{4, false}}) {
    auto st = plantaCheia();
    st->incluirviga = 1;
    QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    QImage copia(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    copia.fill(0xFF123456u);
    vz::QtCanvas tela(img);
    tela.setFaixas(c.faixas);
    std::mutex m;
    std::vector<std::pair<int, int>> linhas;
    std::vector<std::thread::id> threads;
    int inteiras = 0;
    GanchosDesenho g;
    g.copiaImagem = [&] {
      ++inteiras;
      tela.endScene();
      std::memcpy(copia.bits(), img.constBits(), std::size_t(img.sizeInBytes()));
    };
    g.copiaPorFaixas = [&]() -> std::function<void(int, int)> {
      if (!c.porLinhas) return {};
      uchar* destino = copia.bits();
      return [&, destino](int y0, int y1) {
        const std::lock_guard<std::mutex> trava(m);
        linhas.push_back({y0, y1});
        threads.push_back(std::this_thread::get_id());
        const qsizetype bpl = img.bytesPerLine();
        std::memcpy(destino + y0 * bpl, img.constBits() + y0 * bpl, std::size_t(y1 - y0) * std::size_t(bpl));
      };
    };
    g.DesenhaViga = [&] {
      tela.beginScene();
      tela.setStroke(0xFFFF0000u);
      tela.drawLine({0, 0}, {1919, 1079});  // over the plan, after the copy
    };
    Image3Click(*st, tela, g);
    tela.endScene();
    EXPECT_NE(img.pixel(960, 540), copia.pixel(960, 540)) << c.faixas;
    if (referencia.isNull()) referencia = copia.copy();
    EXPECT_EQ(copia, referencia) << c.faixas << " bands";
    if (c.faixas > 1 && c.porLinhas) {
      EXPECT_EQ(inteiras, 0);
      std::sort(linhas.begin(), linhas.end());
      ASSERT_EQ(linhas.size(), std::size_t(c.faixas));
      int y = 0;
      for (const auto& [y0, y1] : linhas) {
        EXPECT_EQ(y0, y) << c.faixas;
        EXPECT_GT(y1, y0);
        y = y1;
      }
      EXPECT_EQ(y, 1080);
      std::sort(threads.begin(), threads.end());
      EXPECT_EQ(std::unique(threads.begin(), threads.end()), threads.end()) << "each band in its own thread";
    } else {
      EXPECT_EQ(inteiras, 1) << c.faixas;
      EXPECT_TRUE(linhas.empty());
    }
  }
}

// As the window redraws the floor: the first redraw in one piece while the
// kept threads have not laid out its texts, its copy taken whole here; the
// next, once the threads have prepared them, by bands, each copying its own
// rows in its own thread. Both with the one-piece image and copy.
TEST(PlanRendererQt, TheFirstRedrawInOnePieceThenByBandsHasTheOnePiecePixels) {
  auto st = plantaCheia();
  QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  QImage copia(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  std::mutex m;
  std::vector<std::thread::id> threads;
  auto desenha = [&](int faixas, bool soProntas) {
    threads.clear();
    img.fill(Qt::white);
    copia.fill(0xFF123456u);
    vz::QtCanvas tela(img);
    tela.setFaixas(faixas);
    tela.setFaixasSoProntas(soProntas);
    GanchosDesenho g;
    g.copiaImagem = [&] {
      tela.endScene();
      copia = img.copy();
    };
    g.copiaPorFaixas = [&]() -> std::function<void(int, int)> {
      return [&](int y0, int y1) {
        const std::lock_guard<std::mutex> trava(m);
        threads.push_back(std::this_thread::get_id());
        const qsizetype bpl = img.bytesPerLine();
        std::memcpy(copia.bits() + y0 * bpl, img.constBits() + y0 * bpl, std::size_t(y1 - y0) * std::size_t(bpl));
      };
    };
    Image3Click(*st, tela, g);
    tela.endScene();
  };
  desenha(1, false);
  const QImage inteiro = img.copy(), copiaInteiro = copia.copy();
  const bool jaProntas = vz::esperaFaixasProntas(4);  // in a process of its own, never
  desenha(4, true);
  EXPECT_EQ(img, inteiro);
  EXPECT_EQ(copia, copiaInteiro);
  if (!jaProntas) {
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()}) << "in one piece";
  }
  ASSERT_TRUE(vz::esperaFaixasProntas(4));
  desenha(4, true);
  EXPECT_EQ(img, inteiro);
  EXPECT_EQ(copia, copiaInteiro);
  std::sort(threads.begin(), threads.end());
  EXPECT_EQ(threads.size(), 4u);
  EXPECT_EQ(std::unique(threads.begin(), threads.end()), threads.end()) << "each band in its own thread";
}
