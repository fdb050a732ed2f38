#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <QDialog>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <QWidget>
#include <QPushButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QFrame>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyleOption>
#include <QTranslator>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QPainter>
#include <QStaticText>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <limits>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/canvas.h"
#include "platform/forms.h"
#include "platform/dialogs.h"
#include "platform/estilo.h"
#include "platform/tests/CadeiaDeFoco.h"
#include "platform/idioma.h"
#include "platform/process.h"
#include <algorithm>
#include <cmath>

#include "platform/qtcanvas.h"
#include "shared/tests/TempBase.h"

using namespace vz;
using namespace vz::platform;

TEST(RecordingCanvas, KeepsCallsWithPenInForce) {
  RecordingCanvas c(200, 100);
  c.setStroke(0xFFFF0000u, 2.0f, Dash::Dot);
  c.drawLine({1, 2}, {3, 4}, 0.5f);
  c.setFill(0xFF00FF00u);
  c.fillText({0, 0, 50, 10}, "P1", false, 1.0f, TextAlign::Center, TextAlign::Center);
  c.drawArc({10, 10}, {5, 5}, 300, 120);
  ASSERT_EQ(c.ops.size(), 3u);
  auto lines = c.of(RecordingCanvas::Kind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].v, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(lines[0].st.strokeColor, 0xFFFF0000u);
  EXPECT_EQ(lines[0].st.dash, Dash::Dot);
  EXPECT_FLOAT_EQ(lines[0].opacity, 0.5f);
  ASSERT_EQ(c.texts("P1").size(), 1u);
  EXPECT_EQ(c.texts("P1")[0].st.fillColor, 0xFF00FF00u);
  EXPECT_EQ(c.of(RecordingCanvas::Kind::Arc)[0].v[4], 300);
}

TEST(QtCanvas, PaintsIntoTheBitmap) {
  QImage img(20, 20, QImage::Format_ARGB32);
  {
    QtCanvas c(img);
    c.clear(0xFFFFFFFFu);
    c.setStroke(0xFF0000FFu);
    c.drawLine({0, 5.5}, {19, 5.5});
    c.setFill(0xFFFF0000u);
    c.fillRect({10, 10, 15, 15});
  }
  EXPECT_EQ(img.pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(img.pixel(10, 5), 0xFF0000FFu);
  EXPECT_EQ(img.pixel(12, 12), 0xFFFF0000u);
}

// An arc's start angle comes from a drawing file: a finite angle too large to
// turn into radians (1e308 degrees) is taken within its turn, drawn as the
// same angle within 360 degrees would be; one that is not a number draws
// nothing.
TEST(QtCanvas, ArcStartAnglesBeyondATurnAreTakenWithinIt) {
  struct Caso {
    double inicio, dentroDaVolta;
  } casos[] = {{1e308, std::fmod(1e308, 360.0)}, {-1e308, std::fmod(-1e308, 360.0)}, {720.0 + 45.0, 45.0}};
  auto desenha = [](double inicio) {
    QImage img(60, 60, QImage::Format_ARGB32);
    QtCanvas c(img);
    c.clear(0xFFFFFFFFu);
    c.setStroke(0xFF000000u);
    c.drawArc({30, 30}, {20, 20}, inicio, 90);
    return img;
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.inicio);
    const QImage a = desenha(k.inicio), b = desenha(k.dentroDaVolta);
    EXPECT_GT(std::count_if(a.constBits(), a.constBits() + a.sizeInBytes(), [](uchar v) { return v != 0xFF; }), 0);
    EXPECT_TRUE(a == b);
  }
  const QImage nada = desenha(std::nan(""));
  EXPECT_TRUE(nada == desenha(std::nan("")) && nada.pixel(50, 30) == 0xFFFFFFFFu);
}

namespace {
int pixelsDiferentes(const QImage& img, QRgb fundo) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != fundo;
  return n;
}
}  // namespace

// A text far taller than the canvas (a 400-unit label at ten pixels a unit)
// is painted, clipped to the canvas, and nothing of it stays in the cache; a
// text off the canvas is not even laid out; sizes no font has (1e30, NaN, a
// negative one) neither overflow nor reach the cache.
TEST(QtCanvas, TextsAreClippedFirstAndOnlyWhatTheCanvasShowsIsKept) {
  QImage img(300, 200, QImage::Format_ARGB32);
  QtCanvas c(img);
  c.clear(0xFFFFFFFFu);
  c.setFill(0xFF000000u);
  const TextCacheUse antes = textCacheUse();
  c.setFont(4000.0f);
  c.fillText({-400, -1500, 320000, 3500}, "HHHH", false, 1.0f, TextAlign::Leading, TextAlign::Leading);
  c.endScene();
  EXPECT_GT(pixelsDiferentes(img, 0xFFFFFFFFu), 0);  // what falls on the canvas is painted
  TextCacheUse depois = textCacheUse();
  EXPECT_EQ(depois.texts, antes.texts);
  EXPECT_EQ(depois.inkPixels, antes.inkPixels);
  // Off the canvas on every side: nothing laid out.
  c.setFont(12.0f);
  for (RectF r : {RectF{400, 10, 500, 30}, RectF{10, 300, 100, 320}, RectF{-5000, 10, -4000, 30},
                  RectF{10, -500, 100, -480}})
    c.fillText(r, "fora da tela", false, 1.0f, TextAlign::Leading, TextAlign::Leading);
  EXPECT_EQ(textCacheUse().texts, antes.texts);
  for (float tamanho : {1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(), 3e9f}) {
    c.setFont(tamanho);
    c.fillText({10, 10, 100, 30}, "T", false, 1.0f, TextAlign::Leading, TextAlign::Leading);
  }
  depois = textCacheUse();
  EXPECT_LE(depois.inkPixels, antes.inkPixels + std::size_t(300 * 200));
}

// An unrotated text, at a whole pixel (labels) or off it (a drawing's texts),
// is placed glyph by glyph without a layout of its own, and on a 32-bit
// bitmap its glyphs' kept pixels are blended straight in; it must ink exactly
// the pixels the painter inks for the laid-out static text, for the drawings'
// fonts, sizes, anchors and characters (accents, symbols, kerned and
// overlapping pairs, spaces), on white, coloured and translucent backgrounds,
// in both 32-bit formats (through the painter on others and for large fonts).
// Ligatures, tabs and the like go through the layout and must come out the
// same too.
TEST(QtCanvas, TextsPlacedGlyphByGlyphInkWhatTheLayoutInks) {
  const char* const textos[] = {
      "0123456789",
      "P12 20x40",
      "P8999 20x40#3",
      "[L3,2]<->[L4,1]",
      "B12 [L3,2]<->[L4,1] V5[2]",
      "N1 a\xe7\xe3o \xe9 \xc7\xc3\xc9 \xea\xf5\xfa",  // ação é ÇÃÉ êõú
      "\xd8 12,5 c/15 \xba\xaa\xb0\xb2\xb3\xb5",      // Ø, ordinals, degree, powers, micro
      "AV To Wa LT yy P. F, r. 7/",
      "  dois  espa\xe7os  ",
      "\x80 \x96 \x97 \x93x\x94",                        // euro, dashes, quotes
      "fi fl ffi office",
      "a\tb",
      "",
  };
  struct Fonte {
    const char* familia;
    bool negrito;
  };
  const Fonte fontes[] = {{"Arial", false}, {"Arial", true}, {"Sans Serif", false}, {"Courier New", false}};
  const int tamanhos[] = {3, 6, 8, 9, 10, 11, 13, 15, 20, 27, 70};
  const std::pair<double, double> cantos[] = {{10.3, 20.37}, {10.5, 21.5}, {11.015625, 20.8}, {12.99, 22.01},
                                              {-3.4, 19.66}, {100.0, 20.25}, {10.0, 20.0}, {37.0, 33.0}};
  const QRgb cores[] = {0xFF000000u, 0xFF1060C0u};
  const int W = 760, H = 80;
  // Backgrounds: white, coloured stripes, and translucent where the bitmap keeps alpha.
  auto pintaFundo = [&](QImage& im, int tipo) {
    for (int y = 0; y < H; ++y) {
      auto* linha = reinterpret_cast<QRgb*>(im.scanLine(y));
      for (int x = 0; x < W; ++x)
        linha[x] = tipo == 0   ? 0xFFFFFFFFu
                   : tipo == 1 ? (x % 7 < 3 ? 0xFF20A040u : 0xFFE0C010u + QRgb(y))
                   : im.format() == QImage::Format_RGB32 ? 0xFF808080u
                                                         : (x % 5 < 2 ? 0x80402010u : 0x00000000u);
    }
  };
  int casos = 0, porGlifos = 0;
  for (const Fonte& fo : fontes)
    for (int px : tamanhos)
      for (const char* t : textos)
        for (const auto& [x, y] : cantos) {
          const QRgb cor = cores[casos % 2];
          const QImage::Format formato = casos % 4 < 2    ? QImage::Format_ARGB32_Premultiplied
                                         : casos % 4 == 2 ? QImage::Format_RGB32
                                                          : QImage::Format_ARGB32;
          QImage ref(W, H, formato), img(W, H, formato);
          pintaFundo(ref, casos % 3);
          pintaFundo(img, casos % 3);
          ++casos;
          {
            QFont f(QString::fromLatin1(fo.familia));
            f.setPixelSize(px);
            f.setBold(fo.negrito);
            QPainter p(&ref);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setFont(f);
            p.setPen(QColor::fromRgba(cor));
            QStaticText st(fromCp1252(t));
            st.setTextFormat(Qt::PlainText);
            st.setPerformanceHint(QStaticText::AggressiveCaching);
            st.prepare(QTransform(), f);
            p.drawStaticText(QPointF(x, y), st);
          }
          const std::size_t antes = textCacheUse().glyphTexts;
          {
            QtCanvas c(img);
            c.state().fontFamily = fo.familia;
            c.setFont(float(px), fo.negrito);
            c.setFill(cor);
            c.fillText({x, y, x + 30.0 * px + 50, y + px}, t, false, 1.0f, TextAlign::Leading, TextAlign::Leading);
          }
          const bool glifos = textCacheUse().glyphTexts > antes;
          porGlifos += glifos;
          bool igual = true;
          for (int j = 0; j < H && igual; ++j) igual = std::memcmp(ref.constScanLine(j), img.constScanLine(j), W * 4) == 0;
          EXPECT_TRUE(igual) << casos << " " << fo.familia << (fo.negrito ? " negrito " : " ") << px << " px \"" << t << "\" em (" << x
                             << ", " << y << ")" << (glifos ? " por glifos" : " pelo leiaute");
          // The drawings' own texts (digits, letters, accents, brackets) never need the layout.
          if (t == textos[1] || t == textos[3] || t == textos[4] || t == textos[5]) {
            EXPECT_TRUE(glifos) << fo.familia << " " << px << " px \"" << t << "\"";
          }
        }
  EXPECT_GT(porGlifos, casos / 2);
}

// A turned text (a drawing's room names) is laid out for its turn, less its
// translation, when it is first met: it must ink what a static text laid
// out unturned inks when the painter draws it turned (the painter then lays
// it out again for the turn), for several turns, a turn with a scale, sizes,
// weights, colours and a translucent one, twice each (a later text with the
// same turn and another corner), and after the same text met at another
// turn. Drawn by a thread of its own, whose kept texts are its own.
TEST(QtCanvas, TurnedTextsLaidOutForTheirTurnInkWhatThePainterInks) {
  const int W = 220, H = 160;
  const char* const textos[] = {"SALA 12", "Maci\xE7" "a", "V101 (20x50)"};
  struct Caso {
    Matrix m;
    float px;
    bool negrito;
    Argb cor;
  };
  std::vector<Caso> casos;
  const Matrix escalada{1.2 * 0.8, 1.2 * 0.6, -1.2 * 0.6, 1.2 * 0.8, 7.25, -3};
  int k = 0;
  for (const Matrix& m : {Matrix::rotation(30, {110, 80}), Matrix::rotation(-45, {60, 90}), Matrix::rotation(90, {100, 70}),
                          Matrix::rotation(12.5, {30, 20}), escalada})
    for (float px : {9.0f, 13.44f, 20.0f}) {
      ++k;
      casos.push_back({m, px, k % 4 == 0, k % 5 == 0 ? 0x80C00000u : 0xFF000000u | uint32_t(k * 2654435761u) >> 8});
    }
  // Each case's text at two corners, the second moved by the same turn's translation.
  auto porCanvas = [&](const Caso& cs, const char* texto) {
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(0xFFFFFFFFu);
    QtCanvas c(img);
    c.setFill(cs.cor);
    c.setFont(cs.px, cs.negrito);
    for (double d : {0.0, 17.5}) {
      Matrix m = cs.m;
      m.dx += d;
      m.dy += d / 2;
      c.setMatrix(m);
      c.fillText({40, 60, 200, 90}, texto, false, 1.0f, TextAlign::Leading, TextAlign::Leading);
    }
    c.endScene();
    return img;
  };
  auto pelaPintura = [&](const Caso& cs, const char* texto) {
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(0xFFFFFFFFu);
    QFont f(QString::fromStdString(CanvasState().fontFamily));
    f.setPixelSize(int(cs.px + 0.5f));
    f.setBold(cs.negrito);
    QStaticText st(fromCp1252(texto));
    st.setTextFormat(Qt::PlainText);
    st.setPerformanceHint(QStaticText::AggressiveCaching);
    st.prepare(QTransform(), f);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(f);
    p.setPen(toQColor(cs.cor));
    for (double d : {0.0, 17.5}) {
      const Matrix& m = cs.m;
      p.setTransform(QTransform(m.m11, m.m12, m.m21, m.m22, m.dx + d, m.dy + d / 2));
      p.drawStaticText(QPointF(40, 60), st);
    }
    return img;
  };
  std::vector<QImage> porCanvasImgs;
  std::thread([&] {
    for (const Caso& cs : casos)
      for (const char* t : textos) porCanvasImgs.push_back(porCanvas(cs, t));
  }).join();
  std::size_t i = 0, diferentes = 0;
  for (const Caso& cs : casos)
    for (const char* t : textos) {
      const QImage ref = pelaPintura(cs, t);
      EXPECT_LT(pixelsDiferentes(ref, 0xFFFFFFFFu), W * H) << t;
      EXPECT_GT(pixelsDiferentes(ref, 0xFFFFFFFFu), 20) << t;  // the text is there
      if (porCanvasImgs[i++] != ref) ++diferentes, ADD_FAILURE() << t << " " << cs.px << " px, case " << i;
    }
  EXPECT_EQ(diferentes, 0u);
}

TEST(Matrix, RotationAboutAPoint) {
  Matrix m = Matrix::rotation(90, {10, 10});
  // (20, 10) turns a quarter clockwise on screen about (10, 10): to (10, 20).
  double x = m.m11 * 20 + m.m21 * 10 + m.dx, y = m.m12 * 20 + m.m22 * 10 + m.dy;
  EXPECT_NEAR(x, 10, 1e-9);
  EXPECT_NEAR(y, 20, 1e-9);
}

TEST(Process, ProgramsAreFoundWithoutRegardToCaseAndStartedWithArguments) {
  test::TempBase base;
  base.write("PORTALIS.EXE", "");
  base.write("plantor", "");
  std::vector<ProcessRequest> started;
  setProcessStarter([&](const ProcessRequest& r, std::string*) {
    started.push_back(r);
    return true;
  });
  std::string err;
  EXPECT_TRUE(startProgram("Portalis", {"124", "cad"}, &err)) << err;
  EXPECT_TRUE(startProgram("Plantor", {"99", "cad"}, &err)) << err;
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].program, base.dir() / "PORTALIS.EXE");
  EXPECT_EQ(started[0].args, (std::vector<std::string>{"124", "cad"}));
  EXPECT_EQ(started[1].program, base.dir() / "plantor");

  EXPECT_FALSE(startProgram("Gestalon", {"124", "cad"}, &err));
  EXPECT_NE(err.find("Programa Gestalon não encontrado"), std::string::npos) << err;
  EXPECT_FALSE(startProgram("../evil", {}, &err));
  EXPECT_EQ(started.size(), 2u);

  // Outside programs: a chosen path, or a bare name found on PATH, with the
  // file as one argument whatever blanks it holds.
  const auto visor = base.write("Meu Visor", "");
  EXPECT_TRUE(startExternalProgram(visor.string(), {"/a b/c; rm x.dxf"}, &err)) << err;
  ASSERT_EQ(started.size(), 3u);
  EXPECT_EQ(started[2].program, visor);
  EXPECT_EQ(started[2].args, (std::vector<std::string>{"/a b/c; rm x.dxf"}));
  EXPECT_TRUE(startExternalProgram("sh", {"x"}, &err)) << err;
  EXPECT_EQ(started.back().program.filename(), "sh");
  EXPECT_FALSE(startExternalProgram((base.dir() / "nao-existe").string(), {}, &err));
  EXPECT_NE(err.find("não encontrado"), std::string::npos) << err;
  EXPECT_FALSE(startExternalProgram("", {}, &err));
  EXPECT_FALSE(startExternalProgram("programa-que-nao-existe-vz", {}, &err));
  EXPECT_EQ(started.size(), 4u);
  setProcessStarter({});
}

TEST(Process, TextFilesOpenInTheConfiguredViewerOrTheDesktopOpener) {
  test::TempBase base;
  const auto texto = base.write("obras/X/suspviga.1", "aviso\n");
  const auto visor = base.write("bin/visor", "#!/bin/sh\n");
  std::filesystem::permissions(visor, std::filesystem::perms::owner_all);
  std::vector<ProcessRequest> started;
  setProcessStarter([&](const ProcessRequest& r, std::string*) {
    started.push_back(r);
    return true;
  });
  const char* antes = std::getenv("VODOZERO_TEXTO");
  const std::string antigo = antes ? antes : "";
  std::string err;
  ::setenv("VODOZERO_TEXTO", visor.c_str(), 1);
  EXPECT_TRUE(openTextFile(texto, &err)) << err;
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].program, visor);
  EXPECT_EQ(started[0].args, (std::vector<std::string>{texto.string()}));
  // A missing file or viewer: a message, nothing started.
  EXPECT_FALSE(openTextFile(base.dir() / "obras/X/nada.txt", &err));
  EXPECT_NE(err.find("nada.txt não encontrado"), std::string::npos) << err;
  ::setenv("VODOZERO_TEXTO", (base.dir() / "bin/ausente").c_str(), 1);
  EXPECT_FALSE(openTextFile(texto, &err));
  EXPECT_NE(err.find("Visualizador de texto"), std::string::npos) << err;
  EXPECT_EQ(started.size(), 1u);
  if (antes) ::setenv("VODOZERO_TEXTO", antigo.c_str(), 1);
  else ::unsetenv("VODOZERO_TEXTO");
  setProcessStarter({});
}

namespace {
// A dialog of two answer buttons whose clicks close it with their codes.
struct DoisBotoes {
  QDialog d;
  QPushButton* sim = new QPushButton("Sim", &d);
  QPushButton* nao = new QPushButton("Não", &d);
  DoisBotoes() {
    d.setWindowTitle("Pergunta");
    sim->setObjectName("Sim");
    nao->setObjectName("Nao");
    QObject::connect(sim, &QPushButton::clicked, &d, [this] { d.done(6); });
    QObject::connect(nao, &QPushButton::clicked, &d, [this] { d.done(5); });
  }
  std::vector<AnswerButton> botoes() { return {{6, sim}, {5, nao}}; }
};

// Collects the failed presses instead of failing the test that provokes them.
struct FalhasColhidas {
  std::vector<std::string> msgs;
  DialogScript::FailureHandler antes;
  FalhasColhidas() : antes(DialogScript::setFailureHandler([this](const std::string& m) { msgs.push_back(m); })) {}
  ~FalhasColhidas() { DialogScript::setFailureHandler(std::move(antes)); }
};
}  // namespace

TEST(Dialogs, QueuedAnswersPressTheButtonAndNeverWait) {
  DialogScript::reset();
  DoisBotoes p;
  int cliques = 0;
  QObject::connect(p.sim, &QPushButton::clicked, [&] { ++cliques; });
  DialogScript::queueAnswer(6);
  EXPECT_EQ(runModal(p.d, p.botoes(), "Continua?"), 6);
  EXPECT_EQ(cliques, 1);  // the button's own click handler ran
  EXPECT_EQ(runModal(p.d, p.botoes()), -1);  // none queued: closed as by its close box
  EXPECT_EQ(cliques, 1);
  ASSERT_EQ(DialogScript::log().size(), 2u);
  EXPECT_EQ(DialogScript::log()[0].caption, "Pergunta");
  EXPECT_EQ(DialogScript::log()[0].text, "Continua?");
  EXPECT_EQ(DialogScript::log()[0].buttons, (std::vector<std::string>{"Sim", "Não"}));
  EXPECT_TRUE(DialogScript::failures().empty());

  DialogScript::queueFile(std::filesystem::path("/tmp/a.DXF"));
  DialogScript::queueFile(std::nullopt);
  EXPECT_EQ(openFileDialog(nullptr, "Abrir", "", "*.dxf"), std::filesystem::path("/tmp/a.DXF"));
  EXPECT_EQ(openFileDialog(nullptr, "Abrir", "", "*.dxf"), std::nullopt);
  DialogScript::reset();
}

TEST(Dialogs, PlainMessageBoxIsAnsweredByItsOkButton) {
  DialogScript::reset();
  DialogScript::queueAnswer(1);
  plainMessage(nullptr, "Aviso ao usuário");
  ASSERT_EQ(DialogScript::log().size(), 1u);
  EXPECT_EQ(DialogScript::log()[0].text, "Aviso ao usuário");
  ASSERT_EQ(DialogScript::log()[0].buttons.size(), 1u);
  EXPECT_TRUE(DialogScript::failures().empty());
  DialogScript::reset();
}

TEST(Dialogs, AnAnswerTheUserCouldNotGiveFailsTheTest) {
  // A button disabled by itself, by a disabled parent inside the dialog,
  // hidden, or missing: nothing is pressed, the dialog closes as by its close
  // box and the failure names the button.
  struct Caso {
    const char* nome;
    std::function<void(DoisBotoes&)> prepara;
    int resposta;
    const char* falha;
  } casos[] = {
      {"disabled", [](DoisBotoes& p) { p.sim->setEnabled(false); }, 6, "button \"Sim\" (Sim) is disabled"},
      {"parent disabled",
       [](DoisBotoes& p) {
         auto* painel = new QWidget(&p.d);
         p.sim->setParent(painel);
         painel->setEnabled(false);
       },
       6, "button \"Sim\" (Sim) is disabled"},
      {"hidden", [](DoisBotoes& p) { p.nao->setVisible(false); }, 5, "button \"Não\" (Nao) is hidden"},
      {"missing", [](DoisBotoes&) {}, 66, "no button answers 66"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DialogScript::reset();
    DoisBotoes p;
    c.prepara(p);
    int cliques = 0;
    QObject::connect(p.sim, &QPushButton::clicked, [&] { ++cliques; });
    QObject::connect(p.nao, &QPushButton::clicked, [&] { ++cliques; });
    FalhasColhidas f;
    DialogScript::queueAnswer(c.resposta);
    EXPECT_EQ(runModal(p.d, p.botoes()), -1);
    EXPECT_EQ(cliques, 0);
    ASSERT_EQ(f.msgs.size(), 1u);
    EXPECT_NE(f.msgs[0].find(c.falha), std::string::npos) << f.msgs[0];
    EXPECT_NE(f.msgs[0].find("Pergunta"), std::string::npos) << f.msgs[0];
    EXPECT_EQ(DialogScript::failures(), f.msgs);
  }
  DialogScript::reset();
}

TEST(Idioma, QtOwnTextsInBrazilianPortuguese) {
  // Without the translations Qt's dialogs speak English: the install script
  // puts Qt's Brazilian Portuguese catalogue where Qt looks for it.
  auto& app = *QCoreApplication::instance();
  const QString antes = QCoreApplication::translate("QFileDialog", "File &name:");
  EXPECT_EQ(antes, "File &name:");
  ASSERT_TRUE(vz::platform::instalaTraducoesQt(app));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QString::fromUtf8("&Nome do arquivo:"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
  // A folder without them: false, and nothing more is installed.
  vz::test::TempBase vazio;
  EXPECT_FALSE(vz::platform::instalaTraducoesQt(app, QString::fromStdString(vazio.dir().string())));
  for (auto* t : app.findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "File &name:");
}

// Until the first window is painted, Qt's shared pool keeps one thread (its
// large blends would start a thread per core while the user waits); once the
// first paint is over the pool has its own size again.
TEST(Idioma, OneThreadInTheSharedPoolUntilTheFirstPaint) {
  auto& app = *QCoreApplication::instance();
  QThreadPool* pool = QThreadPool::globalInstance();
  const int antes = pool->maxThreadCount();
  ASSERT_GT(antes, 0);
  vz::platform::umFioAtePrimeiraPintura(app);
  EXPECT_EQ(pool->maxThreadCount(), 1);
  QWidget janela;
  janela.resize(200, 150);
  janela.show();
  QElapsedTimer t;
  t.start();
  while (pool->maxThreadCount() != antes && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(pool->maxThreadCount(), antes);
}

namespace {

// Threads of Qt's shared pool in this process (they are named so).
int fiosDoPool() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream f(e.path() / "comm");
    std::string nome;
    std::getline(f, nome);
    if (nome == "Thread (pooled)") ++n;
  }
  return n;
}

// The window drawn under the application style `estilo` (owned by the
// application from then on), and whether painting it started a thread of
// the shared pool.
QImage desenhaSob(QStyle* estilo, QWidget& janela, bool& comecouFio) {
  QApplication::setStyle(estilo);
  // The pool emptied first: a thread of it after the grab was started by it.
  QThreadPool::globalInstance()->waitForDone();
  QElapsedTimer t;
  t.start();
  while (fiosDoPool() > 0 && t.elapsed() < 5000) QThread::msleep(5);
  EXPECT_EQ(fiosDoPool(), 0);
  QImage img = janela.grab().toImage();
  comecouFio = fiosDoPool() > 0;
  return img;
}

// The platform style, counting the group box frames it is asked to draw
// taller than EstiloEmFaixas draws at once, on a device of one pixel to the
// point.
class ContaMoldurasAltas : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
    if (pe == PE_FrameGroupBox && opt && p && p->device() && p->device()->devicePixelRatio() == 1 &&
        opt->rect.height() > vz::platform::EstiloEmFaixas::kLinhasPorFaixa)
      ++altas;
    QProxyStyle::drawPrimitive(pe, opt, p, w);
  }
  mutable int altas = 0;
};

}  // namespace

// Tall group box frames drawn in bands have exactly the pixels of the frames
// drawn whole, and stay on the main thread: with and without a title,
// checkable, flat, one inside another, short and tall, side by side.
TEST(Estilo, FramesInBandsHaveThePixelsOfWholeFramesAndStartNoThread) {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int maximo = pool->maxThreadCount();
  pool->setMaxThreadCount(std::max(maximo, 2));
  QWidget janela;
  auto* h = new QHBoxLayout(&janela);
  const int alturas[] = {12, 31, 32, 33, 63, 64, 65, 90, 97, 230, 640};
  int i = 0;
  for (int altura : alturas) {
    auto* g = new QGroupBox(i % 2 ? QString() : QString::fromUtf8("Seção %1").arg(altura), &janela);
    g->setCheckable(i % 3 == 2);
    g->setFlat(i == 5);
    g->setFixedSize(70 + 7 * i, altura);
    h->addWidget(g, 0, i % 2 ? Qt::AlignTop : Qt::AlignBottom);
    ++i;
  }
  // One inside another, as in the programs' windows.
  auto* fora = new QGroupBox("Fora", &janela);
  auto* v = new QVBoxLayout(fora);
  auto* dentro = new QGroupBox("Dentro", fora);
  new QLabel(QString::fromUtf8("Armadura (cm²)"), dentro);
  dentro->setMinimumHeight(420);
  v->addWidget(dentro);
  h->addWidget(fora);
  janela.resize(1200, 700);
  janela.show();

  bool fioInteira = false, fioFaixas = false;
  const QImage inteira = desenhaSob(QStyleFactory::create("Fusion"), janela, fioInteira);
  const QImage faixas = desenhaSob(new vz::platform::EstiloEmFaixas(QStyleFactory::create("Fusion")), janela, fioFaixas);
  ASSERT_EQ(inteira.size(), faixas.size());
  int diferentes = 0;
  for (int y = 0; y < inteira.height(); ++y)
    for (int x = 0; x < inteira.width(); ++x)
      if (inteira.pixel(x, y) != faixas.pixel(x, y)) ++diferentes;
  EXPECT_EQ(diferentes, 0);
  if (std::getenv("VZ_GRAB")) faixas.save("/tmp/estilo-faixas.png");
  // Drawn whole, the tall frames start the pool's thread; in bands, none.
  EXPECT_TRUE(fioInteira);
  EXPECT_FALSE(fioFaixas);

  QApplication::setStyle(QStyleFactory::create("Fusion"));
  pool->setMaxThreadCount(maximo);
}

// A tall frame is drawn from the same frame drawn short (its top rows, its
// bottom rows and one stretched row between): exactly the whole frame's
// pixels, for heights around the short frame's and the bands' sizes, many
// widths, with and without a title, checkable, flat, with opaque widgets
// inside, in the default font and a large one (a taller title), and, where
// the device has two pixels to the point, by the bands' way instead; no
// thread started.
TEST(Estilo, TallFramesFromAShortOneHaveThePixelsOfWholeFrames) {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int maximo = pool->maxThreadCount();
  pool->setMaxThreadCount(std::max(maximo, 2));
  const int alturas[] = {63, 64, 65, 66, 79, 80, 81, 95, 96, 97, 98, 127, 128, 129, 161, 200, 333, 555};
  for (int pontos : {0, 22}) {
    QWidget janela;
    if (pontos > 0) {
      QFont f = janela.font();
      f.setPointSize(pontos);
      janela.setFont(f);
    }
    auto* g = new QGridLayout(&janela);
    int i = 0;
    for (int altura : alturas) {
      auto* caixa = new QGroupBox(i % 2 ? QString() : QString::fromUtf8("Seção %1").arg(altura), &janela);
      caixa->setCheckable(i % 3 == 1);
      caixa->setFlat(i % 5 == 4);
      caixa->setFixedSize(40 + 23 * i, altura);
      g->addWidget(caixa, i / 6, i % 6, Qt::AlignTop | Qt::AlignLeft);
      ++i;
    }
    // Opaque widgets inside a tall box: the clip leaves them out, and each
    // row of the frame is three runs of pixels, not one.
    auto* comFilhos = new QGroupBox(QString::fromUtf8("Com quadros"), &janela);
    comFilhos->setFixedSize(420, 300);
    auto* hf = new QHBoxLayout(comFilhos);
    for (int k = 0; k < 2; ++k) {
      auto* quadro = new QWidget(comFilhos);
      quadro->setAutoFillBackground(true);
      quadro->setMinimumHeight(250);
      hf->addWidget(quadro);
    }
    g->addWidget(comFilhos, 3, 0, 1, 3, Qt::AlignTop | Qt::AlignLeft);
    janela.resize(1500, 1300);
    janela.show();
    bool fioInteira = false, fioFaixas = false;
    const QImage inteira = desenhaSob(QStyleFactory::create("Fusion"), janela, fioInteira);
    QImage duplaInteira(janela.size() * 2, QImage::Format_ARGB32_Premultiplied);
    duplaInteira.setDevicePixelRatio(2);
    duplaInteira.fill(Qt::white);
    janela.render(&duplaInteira);
    auto* conta = new ContaMoldurasAltas(QStyleFactory::create("Fusion"));
    bool fioConta = false;
    desenhaSob(conta, janela, fioConta);
    const int altas = conta->altas;
    auto* estilo = new vz::platform::EstiloEmFaixas(QStyleFactory::create("Fusion"));
    const QImage faixas = desenhaSob(estilo, janela, fioFaixas);
    // Tall frames laid out from a short one: every one under the default
    // font. Under a large one a titled box's frame begins below its title,
    // lower than a short frame's rows reach, and is drawn whole in bands
    // (the same pixels, compared below).
    EXPECT_GT(altas, 0) << pontos;
    if (pontos == 0)
      EXPECT_EQ(estilo->moldurasCurtas(), altas);
    else
      EXPECT_GT(estilo->moldurasCurtas(), 0);
    QImage duplaFaixas(janela.size() * 2, QImage::Format_ARGB32_Premultiplied);
    duplaFaixas.setDevicePixelRatio(2);
    duplaFaixas.fill(Qt::white);
    janela.render(&duplaFaixas);
    EXPECT_TRUE(inteira == faixas) << pontos;
    EXPECT_TRUE(duplaInteira == duplaFaixas) << pontos;
    EXPECT_FALSE(fioFaixas) << pontos;
  }
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  pool->setMaxThreadCount(maximo);
}

namespace {

// One small element as the forms draw it: the element, its option and a name
// for the failure message. Options are held shared: QStyleOption's destructor
// is not virtual, and a shared pointer deletes the option as the type it was
// made.
struct Elemento {
  const char* nome;
  QStyle::PrimitiveElement pe;
  std::function<std::shared_ptr<QStyleOption>(const QRect&, const QPalette&)> opcao;
};

std::shared_ptr<QStyleOption> quadroDeTexto(const QRect& r, const QPalette& pal, QStyle::State estado, int linha) {
  auto o = std::make_shared<QStyleOptionFrame>();
  o->rect = r;
  o->palette = pal;
  o->state = estado;
  o->lineWidth = linha;
  return o;
}

std::shared_ptr<QStyleOption> botao(const QRect& r, const QPalette& pal, QStyle::State estado,
                                    QStyleOptionButton::ButtonFeatures recursos = {}) {
  auto o = std::make_shared<QStyleOptionButton>();
  o->rect = r;
  o->palette = pal;
  o->state = estado;
  o->features = recursos;
  o->text = QStringLiteral("Calcula");
  return o;
}

// A background that differs from pixel to pixel (antialiased edges blend
// onto it), or one plain colour.
QImage fundo(QSize tamanho, QImage::Format formato, int tipo) {
  QImage img(tamanho, formato);
  if (tipo == 0) {
    img.fill(QColor(239, 239, 239));
  } else if (tipo == 1) {
    img.fill(QColor(40, 90, 160));
  } else {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        img.setPixel(x, y, qRgb((x * 7 + y * 3) & 255, (x * y) & 255, (y * 5) & 255));
  }
  return img;
}

}  // namespace

// Line edit panels and frames, label frames, check box indicators and
// button bevels drawn through the programs' style have byte for byte the pixels the
// platform style gives them, drawn once or again (copied from the first),
// over plain and varied backgrounds, in each state, with other colours, at
// many places, moved by whole pixels or not, clipped or not, half
// transparent, on both 32-bit formats; and the ones taken never touch a
// pixel outside their rectangle (what is copied is the rectangle).
TEST(Estilo, RememberedElementsHaveThePlatformStylesPixelsAndStayInTheirRectangle) {
  using S = QStyle;
  const S::State on = S::State_Enabled | S::State_Active;
  const std::vector<Elemento> elementos = {
      {"painel", S::PE_PanelLineEdit, [&](auto r, auto pal) { return quadroDeTexto(r, pal, on, 1); }},
      {"painel somente leitura", S::PE_PanelLineEdit,
       [&](auto r, auto pal) { return quadroDeTexto(r, pal, on | S::State_ReadOnly, 1); }},
      {"painel com foco", S::PE_PanelLineEdit,
       [&](auto r, auto pal) { return quadroDeTexto(r, pal, on | S::State_HasFocus, 1); }},
      {"painel sem moldura", S::PE_PanelLineEdit, [&](auto r, auto pal) { return quadroDeTexto(r, pal, on, 0); }},
      {"painel desabilitado", S::PE_PanelLineEdit,
       [&](auto r, auto pal) { return quadroDeTexto(r, pal, S::State_Active, 1); }},
      {"moldura", S::PE_FrameLineEdit, [&](auto r, auto pal) { return quadroDeTexto(r, pal, on, 1); }},
      {"quadro", S::PE_Frame,
       [&](auto r, auto pal) {
         auto o = quadroDeTexto(r, pal, on | S::State_Sunken, 1);
         static_cast<QStyleOptionFrame*>(o.get())->frameShape = QFrame::StyledPanel;
         return o;
       }},
      {"quadro elevado", S::PE_Frame,
       [&](auto r, auto pal) {
         auto o = quadroDeTexto(r, pal, on | S::State_Raised, 2);
         static_cast<QStyleOptionFrame*>(o.get())->frameShape = QFrame::StyledPanel;
         return o;
       }},
      {"caixa", S::PE_IndicatorCheckBox, [&](auto r, auto pal) { return botao(r, pal, on | S::State_Off); }},
      {"caixa marcada", S::PE_IndicatorCheckBox, [&](auto r, auto pal) { return botao(r, pal, on | S::State_On); }},
      {"caixa parcial", S::PE_IndicatorCheckBox,
       [&](auto r, auto pal) { return botao(r, pal, on | S::State_NoChange); }},
      {"caixa pressionada", S::PE_IndicatorCheckBox,
       [&](auto r, auto pal) { return botao(r, pal, on | S::State_Sunken | S::State_On); }},
      {"caixa com foco", S::PE_IndicatorCheckBox,
       [&](auto r, auto pal) { return botao(r, pal, on | S::State_HasFocus | S::State_KeyboardFocusChange); }},
      {"botao", S::PE_PanelButtonCommand, [&](auto r, auto pal) { return botao(r, pal, on | S::State_Raised); }},
      {"botao padrao", S::PE_PanelButtonCommand,
       [&](auto r, auto pal) { return botao(r, pal, on, QStyleOptionButton::DefaultButton); }},
      {"botao plano", S::PE_PanelButtonCommand,
       [&](auto r, auto pal) { return botao(r, pal, on, QStyleOptionButton::Flat); }},
      {"botao pressionado", S::PE_PanelButtonCommand,
       [&](auto r, auto pal) { return botao(r, pal, on | S::State_Sunken); }},
      {"botao sob o ponteiro", S::PE_PanelButtonCommand,
       [&](auto r, auto pal) { return botao(r, pal, on | S::State_MouseOver); }},
      {"botao desabilitado", S::PE_PanelButtonCommand, [&](auto r, auto pal) { return botao(r, pal, S::State_Active); }},
  };
  // The forms' sizes, the smallest and largest boxes taken, and sizes
  // drawn as they come (a check mark reaches out of them).
  const QSize tamanhos[] = {{80, 22}, {13, 13}, {14, 14}, {16, 16}, {8, 8}, {32, 32}, {150, 28}, {3, 3}, {7, 13}};
  QPalette outra = QApplication::palette();
  outra.setColor(QPalette::Base, QColor(230, 230, 210));
  outra.setColor(QPalette::Button, QColor(200, 220, 240));
  outra.setColor(QPalette::Text, QColor(120, 0, 0));
  const QPalette paletas[] = {QApplication::palette(), outra};
  // How the painter stands: moved by whole pixels (copied), by a fraction
  // or scaled, clipped around the element or across it, half transparent,
  // with a brush and pen of its own (an element may draw with them).
  enum Pintor { kLivre, kMovido, kFracao, kEscala, kClipFora, kClipCorta, kMeio, kPincel };

  std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
  vz::platform::EstiloEmFaixas estilo(QStyleFactory::create("Fusion"));
  const QSize area(360, 116);
  for (QImage::Format formato : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
    for (int tipoFundo : {0, 1, 2}) {
      const QImage limpa = fundo(area, formato, tipoFundo);
      for (const Elemento& e : elementos)
        for (const QSize& tamanho : tamanhos)
          for (const QPalette& paleta : paletas)
            for (Pintor pintor : {kLivre, kMovido, kFracao, kEscala, kClipFora, kClipCorta, kMeio, kPincel}) {
              // The other format over the varied background, the other
              // colours under a plain or moved painter only.
              if ((formato != QImage::Format_RGB32 && tipoFundo != 2) || (&paleta != &paletas[0] && pintor > kMovido))
                continue;
              QImage direto = limpa, lembrado = limpa;
              // Three times each, at places over the same pixels (plain
              // background) or over others (the varied one), as widgets
              // are painted (the painter moved to each) and, the last,
              // with the rectangle placed elsewhere.
              const QPoint lugares[] = {{5, 7}, {203, 61}, {37, 83}};
              for (const QPoint& lugar : lugares)
                for (QImage* img : {&direto, &lembrado}) {
                  QPainter p(img);
                  QPoint em(1, 2);
                  if (lugar == lugares[2]) em = lugar;
                  else p.translate(lugar - em);
                  if (pintor == kMovido) p.translate(11, -3), em += QPoint(-11, 3);
                  if (pintor == kFracao) p.translate(0.5, 0.25);
                  if (pintor == kEscala) p.scale(1.5, 1.5);
                  const QRect r(em, tamanho);
                  if (pintor == kClipFora) p.setClipRect(r.adjusted(-2, -2, 2, 2));
                  if (pintor == kClipCorta) p.setClipRect(r.adjusted(2, 1, -3, 0));
                  if (pintor == kMeio) p.setOpacity(0.5);
                  if (pintor == kPincel) p.setBrush(QColor(200, 30, 30, 120)), p.setPen(QPen(Qt::blue, 3));
                  const auto o = e.opcao(r, paleta);
                  (img == &direto ? static_cast<const QStyle*>(fusion.get()) : &estilo)->drawPrimitive(e.pe, o.get(), &p);
                }
              ASSERT_TRUE(direto == lembrado) << e.nome << " " << tamanho.width() << "x" << tamanho.height() << " fundo "
                                              << tipoFundo << " formato " << formato << " pintor " << pintor;
              // Nothing drawn outside the rectangles taken (checked once
              // for each element and size).
              const bool tomado = tamanho.width() >= 8 && tamanho.height() >= 8 &&
                                  (e.pe != S::PE_IndicatorCheckBox || tamanho.width() == tamanho.height());
              if (pintor != kLivre || !tomado || tipoFundo != 0 || &paleta != &paletas[0] || formato != QImage::Format_RGB32)
                continue;
              QImage fora = direto;
              {
                QPainter p(&fora);
                p.setCompositionMode(QPainter::CompositionMode_Source);
                for (const QPoint& lugar : lugares) p.drawImage(lugar, limpa, QRect(lugar, tamanho));
              }
              EXPECT_TRUE(fora == limpa) << e.nome << " " << tamanho.width() << "x" << tamanho.height();
            }
    }
  // Every look one after another, twice, over the same pixels: each is
  // copied from its own first drawing, never from another look's.
  for (const QSize& tamanho : {QSize(14, 14), QSize(80, 22)}) {
    const QImage limpa = fundo(QSize(100 * 2 + 10, 30 * int(elementos.size()) + 10), QImage::Format_RGB32, 0);
    QImage direto = limpa, lembrado = limpa;
    for (int vez = 0; vez < 2; ++vez)
      for (std::size_t i = 0; i < elementos.size(); ++i)
        for (QImage* img : {&direto, &lembrado}) {
          QPainter p(img);
          p.translate(5 + 100 * vez, 5 + 30 * int(i));
          const auto o = elementos[i].opcao(QRect(QPoint(1, 2), tamanho), paletas[0]);
          (img == &direto ? static_cast<const QStyle*>(fusion.get()) : &estilo)->drawPrimitive(elementos[i].pe, o.get(), &p);
        }
    EXPECT_TRUE(direto == lembrado) << tamanho.width();
  }
  // Boxes of every width, one after another, over a plain background and
  // over one that changes from row to row: each the platform style's
  // pixels, the wider or narrower ones laid out from the first (its sides
  // and its middle column); over one that changes from column to column
  // too, drawn as they come.
  {
    const long antes = estilo.copiasLembradas();
    for (const Elemento& e : elementos) {
      if (e.pe == S::PE_IndicatorCheckBox) continue;
      for (int tipoFundo : {0, 3, 2}) {
        const int larguras = 110 - 13;
        QImage limpa(QSize(200, 26 * larguras), QImage::Format_RGB32);
        if (tipoFundo == 3)
          for (int y = 0; y < limpa.height(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(limpa.scanLine(y)), limpa.width(), qRgb((y % 26) * 9, (y % 26) * 5, 200));
        else
          limpa = fundo(limpa.size(), QImage::Format_RGB32, tipoFundo);
        QImage direto = limpa, lembrado = limpa;
        for (int i = 0; i < larguras; ++i)
          for (QImage* img : {&direto, &lembrado}) {
            QPainter p(img);
            p.translate(5 + i % 7, 2 + 26 * i);
            // Widest first over the row-changing background.
            const int largura = tipoFundo == 3 ? 109 - i : 13 + i;
            const auto o = e.opcao(QRect(QPoint(1, 2), QSize(largura, 22)), paletas[0]);
            (img == &direto ? static_cast<const QStyle*>(fusion.get()) : &estilo)->drawPrimitive(e.pe, o.get(), &p);
          }
        ASSERT_TRUE(direto == lembrado) << e.nome << " fundo " << tipoFundo;
      }
    }
    EXPECT_GT(estilo.copiasLembradas() - antes, 14 * 2 * 90);
  }
  // The copies were made: plain backgrounds repeat each element's pixels.
  EXPECT_GT(estilo.copiasLembradas(), 500) << estilo.copiasLembradas();

  // Over another platform style, nothing is copied.
  if (std::unique_ptr<QStyle> windows(QStyleFactory::create("Windows")); windows) {
    vz::platform::EstiloEmFaixas sobre(QStyleFactory::create("Windows"));
    QImage direto = fundo(QSize(120, 40), QImage::Format_RGB32, 0), lembrado = direto;
    for (int vez = 0; vez < 2; ++vez)
      for (QImage* img : {&direto, &lembrado}) {
        QPainter p(img);
        p.translate(5 + 30 * vez, 5);
        const auto o = elementos[0].opcao(QRect(QPoint(1, 2), QSize(24, 22)), paletas[0]);
        (img == &direto ? static_cast<const QStyle*>(windows.get()) : &sobre)->drawPrimitive(elementos[0].pe, o.get(), &p);
      }
    EXPECT_TRUE(direto == lembrado);
    EXPECT_EQ(sobre.copiasLembradas(), 0);
  }
}

// A window of forms (value boxes, read-only and editable, framed labels,
// check boxes, options, buttons) painted on the screen by the programs'
// style has the platform style's pixels, most boxes copied from the first
// of their look.
TEST(Estilo, AWindowOfFormsPaintsThePlatformStylesPixelsWithItsBoxesCopied) {
  QWidget janela;
  auto* g = new QGridLayout(&janela);
  for (int i = 0; i < 12; ++i) {
    auto* valor = new QLineEdit(QString::number(i * 1.5), &janela);
    valor->setReadOnly(i % 3 == 0);
    valor->setFixedWidth(i % 2 ? 80 : 56);
    g->addWidget(valor, i, 0);
    auto* caixa = new QCheckBox(QString::fromUtf8("Opção %1").arg(i), &janela);
    caixa->setChecked(i % 4 == 1);
    g->addWidget(caixa, i, 1);
    g->addWidget(new QRadioButton(QString::number(i), &janela), i, 2);
    auto* rotulo = new QLabel(QString::number(i * 2.5), &janela);
    rotulo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    rotulo->setFixedWidth(i % 2 ? 60 : 44);
    g->addWidget(rotulo, i, 4);
    auto* b = new QPushButton(QStringLiteral("Calcula"), &janela);
    b->setEnabled(i % 5 != 2);
    g->addWidget(b, i, 3);
  }
  janela.resize(420, 500);
  janela.show();
  const auto pinta = [&](QStyle* estilo, long* copias) {
    QApplication::setStyle(estilo);
    janela.repaint();
    QCoreApplication::processEvents();
    if (copias) *copias = static_cast<vz::platform::EstiloEmFaixas*>(estilo)->copiasLembradas();
    return QGuiApplication::primaryScreen()->grabWindow(janela.winId()).toImage();
  };
  const QImage direto = pinta(QStyleFactory::create("Fusion"), nullptr);
  long copias = 0;
  const QImage lembrado = pinta(new vz::platform::EstiloEmFaixas(QStyleFactory::create("Fusion")), &copias);
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  ASSERT_FALSE(direto.isNull());
  EXPECT_TRUE(direto == lembrado);
  EXPECT_GT(copias, 20);
}

// The group box frame picture read as a PNG lies where QPixmap's loading by
// name finds it (the same pixmap comes back), with the pixels Qt's own
// loading of the file gives.
TEST(Estilo, GroupBoxPictureReadAsPngIsWhatLoadingByNameFinds) {
  QPixmapCache::clear();
  const QImage porNome = QImage(vz::platform::molduraDoGrupoFusion()).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ASSERT_FALSE(porNome.isNull());
  QPixmapCache::clear();
  const QPixmap pousada = vz::platform::pousaMolduraDoGrupo();
  ASSERT_FALSE(pousada.isNull());
  const QPixmap achada(vz::platform::molduraDoGrupoFusion());
  EXPECT_EQ(achada.cacheKey(), pousada.cacheKey());
  EXPECT_EQ(pousada.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), porNome);
  QPixmapCache::clear();
}

// A thick ellipse outline at whole pixels is copied from the pixels the
// painter set once for its size: it must set exactly the painter's pixels,
// for the slab marks' and round columns' pens and others, sizes from a point
// to a large ring, anywhere on the bitmap and across its edges (where the
// painter draws it), after another of the same size and over other colours.
TEST(QtCanvas, ThickEllipsesCopiedSetThePaintersPixels) {
  const int W = 120, H = 90;
  const float espessuras[] = {1.5f, 2.0f, 3.0f, 4.0f, 5.0f, 8.0f};
  const std::pair<int, int> tamanhos[] = {{0, 0}, {1, 1}, {2, 2}, {3, 5}, {5, 5}, {6, 4}, {10, 10}, {11, 7},
                                          {20, 20}, {33, 18}, {60, 61}};
  const std::pair<int, int> cantos[] = {{20, 15}, {21, 16}, {50, 40}, {0, 0}, {-3, 10}, {100, 70}, {9, 9}};
  int casos = 0;
  for (float e : espessuras)
    for (const auto& [w, h] : tamanhos)
      for (const auto& [x, y] : cantos)
        for (bool invertido : {false, true}) {
          QImage ref(W, H, QImage::Format_ARGB32_Premultiplied), img(W, H, QImage::Format_ARGB32_Premultiplied);
          ref.fill(0xFF204060u);
          img.fill(0xFF204060u);
          const QRgb cor = casos++ % 2 ? 0xFF000000u : 0xFFFF8000u;
          {
            QPainter p(&ref);
            p.setRenderHint(QPainter::Antialiasing, false);
            QPen caneta(QColor::fromRgba(cor));
            caneta.setWidthF(e);
            caneta.setCapStyle(Qt::FlatCap);
            p.setPen(caneta);
            p.drawEllipse(QRectF(x, y, w, h));
            p.drawEllipse(QRectF(x + 7, y + 3, w, h));
          }
          {
            QtCanvas c(img);
            c.setStroke(cor, e);
            const RectF r1{double(x), double(y), double(x + w), double(y + h)};
            const RectF r2{double(x + 7), double(y + 3), double(x + 7 + w), double(y + 3 + h)};
            c.drawEllipse(invertido ? RectF{r1.right, r1.bottom, r1.left, r1.top} : r1);
            c.drawEllipse(r2);
          }
          EXPECT_EQ(img, ref) << "espessura " << e << ", " << w << " x " << h << " em (" << x << ", " << y << ")";
        }
}

// Dots, thin lines (solid and dashed) and thin outlines that lie on the
// bitmap take a lighter path than the general one (clipped, each pixel
// checked); they must set exactly the general path's pixels: lines of every
// slope and direction and every dash, whole and fractional ends, on the
// edges, one pixel beyond them and across them, points, reversed corners,
// dots (as boxes and by their centre) at and beyond each edge, circles and
// arcs inside, touching and crossing each edge.
TEST(QtCanvas, LightDotsAndLinesSetTheGeneralPathsPixels) {
  const int W = 64, H = 48;
  struct Linha {
    double x1, y1, x2, y2;
  };
  std::vector<Linha> linhas = {{0, 0, 63, 47},     {63, 47, 0, 0},      {0, 47, 63, 0},     {10, 10, 10, 10},
                               {5, 20, 60, 20},    {60, 20, 5, 20},     {30, 0, 30, 47},    {30, 47, 30, 0},
                               {0.5, 0.5, 62.9, 3.2}, {63.99, 47.99, 0, 0}, {-1, 5, 20, 5}, {10, 10, 64, 30},
                               {10, 10, 70, 60},   {-5, -5, 80, 70},    {12.7, 40.2, 13.1, 2.9}, {20, 30, 21, 45},
                               {std::nan(""), 3, 9, 9}, {3, 3, HUGE_VAL, 9}, {1e9, 1e9, -1e9, -1e9}};
  uint32_t s = 7;
  auto sorteio = [&](double max) {
    s = s * 1664525u + 1013904223u;
    return max * double(s >> 8) / double(1u << 24);
  };
  for (int i = 0; i < 400; ++i) {
    const bool inteiro = i % 2 == 0;
    Linha l{sorteio(W + 8) - 4, sorteio(H + 8) - 4, sorteio(W + 8) - 4, sorteio(H + 8) - 4};
    if (inteiro) l = {std::floor(l.x1), std::floor(l.y1), std::floor(l.x2), std::floor(l.y2)};
    linhas.push_back(l);
  }
  auto desenha = [&](bool leves, auto&& chamadas) {
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(0xFF204060u);
    QtCanvas c(img);
    c.setLightPaths(leves);
    c.beginScene();
    chamadas(c);
    c.endScene();
    return img;
  };
  for (const Linha& l : std::vector<Linha>{{-1, 5, 64, 9},     {64, 9, -1, 5},   {0, 0, 64, 48},  {64, 48, 0, 0},
                                           {-1, -1, 65, 49},   {65, 49, -1, -1}, {-0.5, 3, 63, 3}, {10, -1, 12, 48},
                                           {10, 48, 12, -1},   {63.5, 0, 0, 47.5}, {64, 0, 0, 48}, {0, 48, 64, 0},
                                           {5, 47, 60, 48},    {5, 48, 60, 47},  {65, 10, 30, 10}, {30, 10, 65, 10}})
    linhas.push_back(l);
  for (const Linha& l : linhas)
    for (Dash d : {Dash::Solid, Dash::Dash, Dash::Dot, Dash::DashDot, Dash::DashDotDot}) {
      auto linha = [&](QtCanvas& c) {
        c.setStroke(0xFFFF8000u, 1.0f, d);
        c.drawLine({l.x1, l.y1}, {l.x2, l.y2});
      };
      EXPECT_EQ(desenha(true, linha), desenha(false, linha))
          << l.x1 << ", " << l.y1 << " - " << l.x2 << ", " << l.y2 << " dash " << int(d);
    }
  struct Elipse {
    double l, t, r, b;
  };
  std::vector<Elipse> elipses = {{10, 10, 30, 30}, {0, 0, 63, 47}, {1, 1, 62, 46}, {2, 2, 61, 45}, {-3, 5, 20, 30},
                                 {50, 30, 70, 50}, {20.5, 10.25, 41.7, 33.1}, {30, 20, 10, 5}, {5, 5, 5, 9}};
  for (int i = 0; i < 60; ++i) {
    const double l = std::floor(sorteio(W)) - 2, t = std::floor(sorteio(H)) - 2;
    elipses.push_back({l, t, l + std::floor(sorteio(30)), t + std::floor(sorteio(30))});
  }
  for (const Elipse& e : elipses) {
    auto elipse = [&](QtCanvas& c) {
      c.setStroke(0xFF000000u);
      c.drawEllipse({e.l, e.t, e.r, e.b});
      c.setStroke(0xFFFF0000u);
      c.drawArc({(e.l + e.r) / 2, (e.t + e.b) / 2}, {(e.r - e.l) / 2, (e.b - e.t) / 2}, 30, 200);
      c.drawArc({(e.l + e.r) / 2 + 1, (e.t + e.b) / 2}, {(e.r - e.l) / 2, (e.b - e.t) / 2 + 1}, -100, -300);
    };
    EXPECT_EQ(desenha(true, elipse), desenha(false, elipse)) << e.l << ", " << e.t << " - " << e.r << ", " << e.b;
  }
  for (int y = -3; y <= H + 1; ++y)
    for (int x = -3; x <= W + 1; x += (y < 2 || y > H - 4) ? 1 : 7) {
      auto pontos = [&](QtCanvas& c) {
        c.setStroke(0xFF000000u);
        c.drawEllipse({double(x), double(y), double(x + 2), double(y + 2)});
        c.setStroke(0xFFFF0000u);
        c.drawEllipse({double(x + 2), double(y + 2), double(x), double(y)});  // corners reversed
        c.drawEllipse({x + 0.5, double(y), x + 2.5, double(y + 2)});         // off the whole pixel
        c.setStroke(0xFF0000FFu);
        c.drawDot(x + 1.5, y + 3);
        c.setStroke(0xFF00FF00u);
        c.drawDot(x + 1, y + 1);  // over the first, and last: each of its pixels shows
      };
      EXPECT_EQ(desenha(true, pontos), desenha(false, pontos)) << x << ", " << y;
    }
}

// A canvas drawing by bands of rows, each band in its own thread, sets the
// pixels the one-piece canvas sets, whatever rows the band edges cross: lines
// of every slope and dash, on and off the bitmap, thick lines and outlines,
// circles and arcs, dots, labels, rotated and wrapped texts, translucent fills.
TEST(QtCanvas, BandsSetThePixelsOfTheWholeCanvas) {
  const int W = 200, H = 120;
  struct Linha {
    double x1, y1, x2, y2;
  };
  uint32_t s = 11;
  auto sorteio = [&](double max) {
    s = s * 1664525u + 1013904223u;
    return max * double(s >> 8) / double(1u << 24);
  };
  std::vector<Linha> linhas = {{0, 0, 199, 119},   {199, 119, 0, 0},    {0, 119, 199, 0},   {-1, -1, 201, 121},
                               {100, -1, 100, 121}, {100, 121, 101, -1}, {-1, 60, 201, 61},  {-5e3, -7e3, 9e3, 8e3},
                               {1e9, 1e9, -1e9, -1e9}, {std::nan(""), 3, 9, 9}, {3, 3, HUGE_VAL, 9}, {10.5, 14.9, 190.2, 105.1},
                               {20, 59.5, 180, 60.5}, {5, 39, 195, 41},  {40, 0.5, 41, 119.5}, {7, 30, 7, 30}};
  for (int i = 0; i < 300; ++i) {
    Linha l{sorteio(W + 20) - 10, sorteio(H + 20) - 10, sorteio(W + 20) - 10, sorteio(H + 20) - 10};
    if (i % 2 == 0) l = {std::floor(l.x1), std::floor(l.y1), std::floor(l.x2), std::floor(l.y2)};
    linhas.push_back(l);
  }
  struct Elipse {
    double l, t, r, b;
  };
  std::vector<Elipse> elipses = {{10, 10, 190, 110}, {0, 0, 199, 119}, {50, 20, 90, 100}, {-30, 40, 40, 80},
                                 {120.5, 15.25, 160.7, 70.1}, {60, 58, 64, 62}, {150, 35, 170, 45}};
  for (int i = 0; i < 40; ++i) {
    const double l = std::floor(sorteio(W)) - 5, t = std::floor(sorteio(H)) - 5;
    elipses.push_back({l, t, l + std::floor(sorteio(60)), t + std::floor(sorteio(60))});
  }
  std::vector<PointF> pontos;
  for (int y = -2; y <= H + 1; ++y)
    for (int x = -2; x <= W + 1; x += 13) pontos.push_back({double(x) + (y % 3 == 0 ? 0.5 : 0.0), double(y)});
  // The whole scene; read-only, so that the bands may run it at once.
  auto cena = [&](Canvas& c) {
    c.beginScene();
    c.clear(0xFF204060u);
    c.setFill(0xFFFFFFFFu);
    c.fillRect({0, 0, double(W), double(H)});
    const Dash tracos[] = {Dash::Solid, Dash::Dash, Dash::Dot, Dash::DashDot, Dash::DashDotDot};
    for (std::size_t i = 0; i < linhas.size(); ++i) {
      const Linha& l = linhas[i];
      const uint32_t cor = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
      c.setStroke(cor, 1.0f, tracos[i % 5]);
      c.drawLine({l.x1, l.y1}, {l.x2, l.y2});
      if (i % 7 == 0) {
        c.setStroke(cor, float(2 + i % 9), i % 14 == 0 ? Dash::Dash : Dash::Solid);
        c.state().cap = i % 3 == 0 ? Cap::Round : Cap::Flat;
        c.drawLine({l.x1, l.y1}, {l.x2, l.y2});
        c.state().cap = Cap::Flat;
      }
      if (i % 11 == 0) {
        c.setStroke(cor & 0x80FFFFFFu);  // translucent: the painter's own path
        c.drawLine({l.x1, l.y1 + 2}, {l.x2, l.y2 + 2});
        c.setStroke(cor);
        c.drawLine({l.x1, l.y1 + 4}, {l.x2, l.y2 + 4}, 0.5f);
      }
    }
    for (std::size_t i = 0; i < elipses.size(); ++i) {
      const Elipse& e = elipses[i];
      c.setStroke(0xFF000000u | uint32_t(i * 40503u));
      c.drawEllipse({e.l, e.t, e.r, e.b});
      c.drawArc({(e.l + e.r) / 2, (e.t + e.b) / 2}, {(e.r - e.l) / 2 + 3, (e.b - e.t) / 2}, 30, 200);
      c.setStroke(0xFF800000u, float(2 + i % 5));
      c.drawEllipse({e.l + 3, e.t + 3, e.r + 3, e.b + 3});
      c.setFill(0x80008000u | uint32_t(i));
      if (i % 4 == 0) c.fillEllipse({e.l, e.t, e.l + 12, e.t + 9});
    }
    c.setStroke(0xFF0000FFu);
    for (const PointF& p : pontos) c.drawDot(p.x, p.y);
    c.setStroke(0xFFFF00FFu, 3.0f);
    for (std::size_t i = 0; i < pontos.size(); i += 17) c.drawDot(pontos[i].x, pontos[i].y);
    c.setStroke(0xFF000000u);
    c.drawPolygon({{5, 5}, {190, 30}, {100, 115}, {3, 80}});
    c.setFill(0x60FF0000u);
    c.fillPolygon({{150, 2}, {198, 118}, {120, 90}});
    c.fillRect({30, 25, 170, 95}, 0.3f);
    // Labels of several sizes, some across every band edge, one off the bitmap.
    const char* textos[] = {"L12-7", "Maci\xE7" "a", "(3,500 - 4,200 m)", "+_(1)3__+", "PJ198", "V101-3"};
    for (int k = 0; k < 60; ++k) {
      c.setFill(k % 5 == 0 ? 0xFF000000u : 0xFF000080u | uint32_t(k << 16));
      c.setFont(float(6 + k % 11) + (k % 2 ? 0.44f : 0.0f), k % 7 == 0);
      const double x = double((k * 37) % (W + 20)) - 15, y = double(k * 2) - 6 + (k % 4 == 1 ? 0.5 : 0.0);
      c.fillText({x, y, x + 120, y + 20}, textos[k % 6], false, 1.0f, TextAlign::Leading, TextAlign::Leading);
    }
    c.setFill(0xFF004000u);
    c.setFont(14);
    c.setMatrix(Matrix::rotation(30, {100, 60}));
    c.fillText({60, 50, 160, 70}, "Sala 12", false, 1.0f, TextAlign::Leading, TextAlign::Leading);
    c.setStroke(0xFF000000u);
    c.drawLine({20, 20}, {180, 100});
    c.drawEllipse({80, 40, 120, 80});
    c.resetMatrix();
    c.fillText({20, 30, 120, 110}, "Texto com quebra de linha em v\xE1rias linhas", true, 1.0f, TextAlign::Center,
               TextAlign::Center);
    c.fillText({120, 55, 199, 66}, "meio", false, 0.6f, TextAlign::Leading, TextAlign::Leading);
    c.endScene();
  };
  auto desenha = [&](int faixas) {
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(0xFF808080u);
    QtCanvas c(img);
    c.setFaixas(faixas);
    EXPECT_EQ(c.faixas(), faixas);
    c.emFaixas(cena);
    return img;
  };
  const QImage inteiro = desenha(1);
  for (int faixas = 2; faixas <= 8; ++faixas) {
    const QImage img = desenha(faixas);
    int diferentes = 0, x0 = -1, y0 = -1;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (img.pixel(x, y) != inteiro.pixel(x, y) && diferentes++ == 0) x0 = x, y0 = y;
    EXPECT_EQ(diferentes, 0) << faixas << " bands, first at (" << x0 << ", " << y0 << ")";
  }
  // The state the first band ended with stays with the canvas.
  QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
  QtCanvas c(img);
  c.setFaixas(3);
  c.setFont(9);
  c.emFaixas([](Canvas& f) {
    EXPECT_EQ(f.state().fontSize, 9.0f);
    f.setStroke(0xFF123456u, 2.0f, Dash::Dot);
  });
  EXPECT_EQ(c.state().strokeColor, 0xFF123456u);
  EXPECT_EQ(c.state().dash, Dash::Dot);
}

// A canvas that draws by bands only once the kept threads are ready: its
// first drawing in one piece, here, the texts it drew then laid out and
// inked by each thread for its band in the background, and the painter's
// lines and thick outlines drawn there too; the next drawing by bands, each
// thread finding every text of its band already laid out and inked, every
// thick outline kept and its mask for lines that leave its rows made (band
// 0's made by another thread and taken here). Both with the one-piece
// pixels; more bands than threads ready draw in one piece again until the
// new threads are ready, then by bands.
TEST(QtCanvas, BandsWaitUntilTheThreadsHavePreparedTheFirstDrawingsTexts) {
  const int W = 240, H = 160;
  const char* textos[] = {"L12-7", "Maci\xE7" "a", "(3,500 - 4,200 m)", "PJ198", "V101-3", "P7"};
  auto cena = [&](Canvas& c) {
    c.beginScene();
    c.clear(0xFFFFFFFFu);
    for (int k = 0; k < 80; ++k) {
      c.setFill(k % 3 == 0 ? 0xFF000000u : 0xFF0000A0u);
      c.setFont(float(7 + k % 9) + (k % 2 ? 0.44f : 0.0f), k % 5 == 0);
      const double x = double((k * 53) % (W + 20)) - 15 + (k % 3) * 0.3, y = double(k * 2) - 6;
      c.fillText({x, y, x + 120, y + 20}, textos[k % 6], false, 1.0f, TextAlign::Leading, TextAlign::Leading);
    }
    c.setFill(0xFF004000u);
    c.setFont(13);
    c.setMatrix(Matrix::rotation(30, {120, 80}));
    c.fillText({80, 70, 180, 90}, "Sala 12", false, 1.0f, TextAlign::Leading, TextAlign::Leading);
    c.resetMatrix();
    c.fillText({20, 30, 140, 120}, "Texto com quebra de linha", true, 1.0f, TextAlign::Center, TextAlign::Center);
    c.setStroke(0xFF000000u);
    c.drawLine({0, 0}, {239, 159});
    // Wide lines across every band's edges (through each band's mask),
    // dashed, round-capped, translucent, and one turned.
    for (int k = 0; k < 6; ++k) {
      c.setStroke(k % 2 ? 0xFF600000u : 0x90006000u, float(2 + k % 4), k == 3 ? Dash::Dash : Dash::Solid);
      c.state().cap = k == 4 ? Cap::Round : Cap::Flat;
      c.drawLine({double(5 + 37 * k), -3}, {double(230 - 31 * k), 163.5}, k == 5 ? 0.6f : 1.0f);
    }
    c.state().cap = Cap::Flat;
    c.setStroke(0xFF202080u, 3.0f);
    c.setMatrix(Matrix::rotation(20, {120, 80}));
    c.drawLine({40, 10}, {200, 150});
    c.resetMatrix();
    // Thick outlines at whole pixels, of sizes each band meets only in its rows.
    for (int k = 0; k < 16; ++k) {
      c.setStroke(0xFF000000u | uint32_t(k * 40503u), float(2 + k % 3));
      const double l = double(8 + (k * 29) % 200), t = double(4 + k * 9), d = double(6 + k * 2);
      c.drawEllipse({l, t, l + d, t + d - k % 3});
    }
    c.endScene();
  };
  struct Faixa {
    std::thread::id thread;
    TextCacheUse antes, depois;
  };
  std::mutex m;
  std::vector<Faixa> faixas;
  auto desenha = [&](int n, bool soProntas) {
    faixas.clear();
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(0xFF808080u);
    QtCanvas c(img);
    c.setFaixas(n);
    c.setFaixasSoProntas(soProntas);
    c.emFaixas([&](Canvas& f) {
      const TextCacheUse antes = textCacheUse();
      cena(f);
      const std::lock_guard<std::mutex> trava(m);
      faixas.push_back({std::this_thread::get_id(), antes, textCacheUse()});
    });
    return img;
  };
  const QImage inteiro = desenha(1, false);
  const auto eu = std::this_thread::get_id();
  for (int n : {4, 6}) {
    const bool jaProntas = esperaFaixasProntas(n);  // in a process of its own, never
    EXPECT_EQ(desenha(n, true), inteiro) << n << " bands, the first drawing";
    if (!jaProntas) {
      ASSERT_EQ(faixas.size(), 1u) << n;
      EXPECT_EQ(faixas[0].thread, eu);
    }
    ASSERT_TRUE(esperaFaixasProntas(n)) << n;
    EXPECT_EQ(desenha(n, true), inteiro) << n << " bands, the threads ready";
    ASSERT_EQ(faixas.size(), std::size_t(n));
    std::set<std::thread::id> threads;
    for (const Faixa& f : faixas) {
      threads.insert(f.thread);
      if (n != 4) continue;  // threads prepared for other bands meet some texts anew
      // Nothing laid out, inked, opened or made while drawing.
      EXPECT_EQ(f.depois.texts, f.antes.texts) << n;
      EXPECT_EQ(f.depois.inkPixels, f.antes.inkPixels) << n;
      EXPECT_EQ(f.depois.fonts, f.antes.fonts) << n;
      EXPECT_EQ(f.depois.outlines, f.antes.outlines) << n;
      EXPECT_EQ(f.depois.masks, f.antes.masks) << n;
    }
    EXPECT_EQ(threads.size(), std::size_t(n));
  }
}

// A bitmap of fewer rows than bands (a window shrunk to a sliver), or of
// none, and any band count asked for: the canvas draws by at most one band a
// row, within 1 to 8 bands, and sets the one-piece pixels; a one-core
// machine draws in one piece.
TEST(QtCanvas, BandsOfABitmapOfFewRowsSetTheWholeCanvasPixels) {
  const int pedidas[] = {-3, 0, 1, 2, 3, 8, 100};
  for (int n : pedidas) {
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    QtCanvas c(img);
    c.setFaixas(n);
    EXPECT_EQ(c.faixas(), std::clamp(n, 1, 8)) << n;
  }
  EXPECT_GE(faixasDeRedesenho(), 1);
  EXPECT_LE(faixasDeRedesenho(), 8);
  auto cena = [](Canvas& c) {
    c.beginScene();
    c.clear(0xFFFFFFFFu);
    c.setStroke(0xFF000000u);
    c.drawLine({-5, -1}, {40, 3});
    c.drawLine({3, 9}, {20, -4});
    c.setStroke(0xFF0000FFu, 3.0f);
    c.drawLine({0, 0}, {30, 2});
    c.drawEllipse({2, -3, 14, 5});
    c.setStroke(0xFF00FF00u);
    c.drawDot(10, 1);
    c.setFill(0xFF800000u);
    c.setFont(9);
    c.fillText({1, -4, 40, 6}, "V12", false, 1.0f, TextAlign::Leading, TextAlign::Leading);
    c.endScene();
  };
  for (int h : {1, 2, 3, 7}) {
    auto desenha = [&](int faixas) {
      QImage img(32, h, QImage::Format_ARGB32_Premultiplied);
      img.fill(0xFF808080u);
      QtCanvas c(img);
      c.setFaixas(faixas);
      c.emFaixas(cena);
      return img;
    };
    const QImage inteiro = desenha(1);
    for (int faixas : {2, 5, 8}) EXPECT_EQ(desenha(faixas), inteiro) << h << " rows, " << faixas << " bands";
  }
  // No rows at all: nothing to draw, and nothing fails.
  QImage vazia(32, 0, QImage::Format_ARGB32_Premultiplied);
  QtCanvas c(vazia);
  c.setFaixas(8);
  int chamadas = 0;
  c.emFaixas([&](Canvas&) { ++chamadas; });
  EXPECT_EQ(chamadas, 1);
}

// The canvas view paints every pixel itself: where its bitmap is transparent
// (a cleared canvas with a few lines on it) or does not reach (a bitmap or a
// pending fill smaller than the view), the window's background shows, never
// what the device held before the paint. Painted over a device filled with a
// colour the view never uses, so a pixel left unpainted shows it.
TEST(BitmapView, WhatTheBitmapLeavesShowsTheWindowBackground) {
  const QColor sujo(0, 200, 0);
  struct Caso {
    const char* nome;
    std::function<void(vz::platform::BitmapView&)> prepara;
    QPoint dentro;  // a pixel of the bitmap's own colour
    QColor cor;
  };
  const std::vector<Caso> casos = {
      {"transparent bitmap with a red pixel",
       [](vz::platform::BitmapView& v) {
         QImage img(200, 100, QImage::Format_ARGB32_Premultiplied);
         img.fill(Qt::transparent);
         img.setPixel(5, 5, qRgb(255, 0, 0));
         v.setBitmap(img);
       },
       {5, 5}, QColor(255, 0, 0)},
      {"opaque bitmap smaller than the view",
       [](vz::platform::BitmapView& v) {
         QImage img(120, 60, QImage::Format_ARGB32_Premultiplied);
         img.fill(Qt::black);
         v.setBitmap(img);
       },
       {10, 10}, QColor(Qt::black)},
      {"pending fill smaller than the view",
       [](vz::platform::BitmapView& v) { v.setFill(QSize(120, 60), Qt::white); },
       {10, 10}, QColor(Qt::white)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    vz::platform::BitmapView v(QStringLiteral("Image1"), nullptr);
    v.resize(200, 100);
    c.prepara(v);
    QImage dispositivo(v.size(), QImage::Format_RGB32);
    dispositivo.fill(sujo);
    v.render(&dispositivo, QPoint(), QRegion(), QWidget::RenderFlags());
    const QColor fundo = v.palette().window().color();
    EXPECT_EQ(QColor(dispositivo.pixel(c.dentro)), c.cor);
    EXPECT_EQ(QColor(dispositivo.pixel(190, 90)), fundo);
    for (int y = 0; y < dispositivo.height(); ++y)
      for (int x = 0; x < dispositivo.width(); ++x)
        ASSERT_NE(QColor(dispositivo.pixel(x, y)), sujo) << x << "," << y;
  }
}

namespace {

// A window with parts built on first use between its own controls: "a", the
// parts P (a field, a spin box, a button) and Q (a field) defined at the same
// place, a label, "b", the part R (a field) and S (a label only), "c".
struct JanelaComPartes {
  QWidget janela;
  vz::platform::OrdemTab ordem{&janela};
  vz::ConstrucaoSobDemanda p, q, r, s;
  JanelaComPartes() {
    using vz::platform::make;
    make<QLineEdit>("a", &janela);
    ordem.define(p, [this] {
      auto* painel = make<QFrame>("P", &janela);
      make<QLineEdit>("p1", painel);
      make<QSpinBox>("p2", painel);
      make<QPushButton>("p3", painel);
    });
    ordem.define(q, [this] { make<QLineEdit>("q1", &janela); });
    make<QLabel>("rotulo", &janela);
    make<QPushButton>("b", &janela);
    ordem.define(r, [this] { make<QLineEdit>("r1", &janela); });
    ordem.define(s, [this] { make<QLabel>("s1", &janela); });
    make<QLineEdit>("c", &janela);
  }
  std::string ordemTab() const { return vz::test::ordemTab(janela); }
};

}  // namespace

// Parts built on first use, in any order, take the place in the keyboard
// order they take when each is built where it is defined; a compound widget
// keeps its inner field with it.
TEST(OrdemTab, PartsBuiltLaterTakeThePlaceTheyTakeBuiltWhereDefined) {
  vz::platform::OrdemTab::imediata = true;
  JanelaComPartes inicio;
  vz::platform::OrdemTab::imediata = false;
  const std::string esperada = inicio.ordemTab();
  EXPECT_EQ(esperada, "a p1 p2 qt_spinbox_lineedit p3 q1 b r1 c ");
  const char* ordens[] = {"pqrs", "srqp", "qpsr", "rpq", "qrp"};
  for (const char* ordem : ordens) {
    JanelaComPartes j;
    EXPECT_EQ(j.ordemTab(), "a b c ");
    for (const char* c = ordem; *c; ++c) (*c == 'p' ? j.p : *c == 'q' ? j.q : *c == 'r' ? j.r : j.s).garante();
    for (vz::ConstrucaoSobDemanda* c : {&j.p, &j.q, &j.r, &j.s}) c->garante();
    EXPECT_EQ(j.ordemTab(), esperada) << ordem;
  }
}
