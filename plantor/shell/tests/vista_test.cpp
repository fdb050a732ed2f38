// View navigation, colour and calibration settings, hover hints, the help
// viewer's argument and the floating panels' arrows, without a window.
#include <gtest/gtest.h>

#include <clocale>
#include <set>

#include "platform/canvas.h"
#include "plantor/shell/Ajuda.h"
#include "plantor/shell/CoresCalibracao.h"
#include "plantor/shell/NavegacaoVista.h"
#include "plantor/shell/PaineisFlutuantes.h"
#include "shared/palette.h"
#include "shared/paths.h"
#include "shared/tests/TempBase.h"

using namespace plantor;

namespace {

// Builds a view of w by h pixels over the world rectangle. The pixel size goes in first, because
// the scale Ux that SetUniverso leaves depends on both: 16000 units over 1600 pixels give 10. With
// the default 1000 by 1000 pixels and a 0..1000 window, one pixel is one world unit, so the cases
// below can be worked out by hand.
vz::Viewport janela(double x0, double y0, double x1, double y1, int w = 1000, int h = 1000) {
  vz::Viewport v;
  v.InitUniverso(w, h);
  // A non-fatal check, because the fatal ASSERT macros can only be used in functions returning
  // void and this one returns the view.
  EXPECT_TRUE(v.SetUniverso(x0, y0, x1, y1));
  return v;
}

struct Janela {
  double x0, y0, x1, y1;
};

// Compares all four edges without stopping, so a failing case reports each wrong edge together
// with its label.
void esperaJanela(const vz::Viewport& v, Janela j, const std::string& caso) {
  EXPECT_DOUBLE_EQ(v.XUMIN, j.x0) << caso;
  EXPECT_DOUBLE_EQ(v.YUMIN, j.y0) << caso;
  EXPECT_DOUBLE_EQ(v.XUMAX, j.x1) << caso;
  EXPECT_DOUBLE_EQ(v.YUMAX, j.y1) << caso;
}

// Storage for the six element-command flags. ref() passes them on in declaration order, and the
// calls under test change the flags through it, so a Flags object has to outlive what ref()
// returns.
struct Flags {
  int32_t incluirpilar = 0, retirarpilar = 0, alterarpilar = 0, incluirviga = 0, retirarviga = 0, alterarviga = 0;
  FlagsElemento ref() { return {incluirpilar, retirarpilar, alterarpilar, incluirviga, retirarviga, alterarviga}; }
  // With flags of 0 or 1 this is the number of armed commands, so 0 proves that none is left over
  // and 1 that a single one is set.
  int32_t soma() const {
    return incluirpilar + retirarpilar + alterarpilar + incluirviga + retirarviga + alterarviga;
  }
};

}  // namespace

TEST(Navegacao, FixedZoomInAndOutAndItsGuards) {
  // The divisor takes an eighth of the current extent off each side: 16000/8 = 2000 and 10000/8 =
  // 1250. Zooming out adds an eighth of the already reduced window, 12000/8 = 1500 and 7500/8 =
  // 937.5, so the pair ends at 15000 wide and not at 16000.
  auto v = janela(0, 0, 16000, 10000, 1600, 1000);
  ASSERT_TRUE(zoomFixo(v, 8, +1));
  esperaJanela(v, {2000, 1250, 14000, 8750}, "+ por 8");
  ASSERT_TRUE(zoomFixo(v, 8, -1));
  esperaJanela(v, {500, 312.5, 15500, 9687.5}, "- depois de +: nao volta ao inicio");

  // Steps that would give an empty, reversed or infinite window leave it.
  struct Caso {
    double passo;
    int sinal;
    const char* nome;
  } casos[] = {{2, +1, "+ por 2: janela vazia"},
               {1, +1, "+ por 1: janela invertida"},
               {0, +1, "+ por 0: sem resotela.par"},
               {0, -1, "- por 0: janela infinita"}};
  for (const auto& c : casos) {
    // A fresh window for each case, so that one wrongly accepted step cannot disturb the next.
    // Divisor 2 removes half from each side and leaves width 0; divisor 1 removes the full width
    // from each side and would swap the edges.
    auto w = janela(0, 0, 16000, 10000, 1600, 1000);
    EXPECT_FALSE(zoomFixo(w, c.passo, c.sinal)) << c.nome;
    esperaJanela(w, {0, 0, 16000, 10000}, c.nome);
    // The units per pixel, 16000/1600, must survive the refusal too; a half-applied zoom could
    // keep the edges and still spoil the scale.
    EXPECT_DOUBLE_EQ(w.Ux, 10) << c.nome;
  }
}

TEST(Navegacao, ZoomAboutAPointCentresTheClick) {
  struct Caso {
    // The new width is the old one times 1 - sinal * 2 / DeltaZoom. For 16 and +1 that is 1000 *
    // 0.875 = 875, for 16 and -1 it is 1125, and for 4 and +1 it is 500.
    double DeltaZoom;
    int sinal;
    bool muda;
    double largura;
  } casos[] = {{16, +1, true, 875}, {16, -1, true, 1125}, {4, +1, true, 500},
               {2, +1, false, 1000},  // factor 0: empty window
               {0, +1, false, 1000},  {0, -1, false, 1000}};
  for (const auto& c : casos) {
    auto v = janela(0, 0, 1000, 1000);
    // The click is given in pixels, and the return value tells whether the window changed.
    EXPECT_EQ(zoomNoPonto(v, c.DeltaZoom, c.sinal, 250, 250), c.muda) << c.DeltaZoom << " " << c.sinal;
    EXPECT_DOUBLE_EQ(v.Delta_RUx, c.largura) << c.DeltaZoom << " " << c.sinal;
    EXPECT_DOUBLE_EQ(v.Delta_RUy, c.largura) << c.DeltaZoom << " " << c.sinal;
    // The centre is checked only after an accepted zoom, since a refused one keeps the old centre
    // at 500, 500.
    if (c.muda) {
      EXPECT_DOUBLE_EQ((v.XUMIN + v.XUMAX) / 2, 250);
      EXPECT_DOUBLE_EQ((v.YUMIN + v.YUMAX) / 2, 750);  // pixel row 250 from the top
    }
  }
}

// Pixel rows count down from the top while world y counts up, so rows 50 and 450 of a 500-pixel
// view become y 450 and 50. The corners therefore have to be sorted after the conversion,
// whichever was picked first.
TEST(Navegacao, ZoomWindowIsThePickedRectangleInEitherOrder) {
  auto a = janela(0, 0, 1000, 500, 1000, 500);
  auto b = a;
  ASSERT_TRUE(zoomJanela(a, 100, 50, 300, 450));  // top-left, then bottom-right
  ASSERT_TRUE(zoomJanela(b, 300, 450, 100, 50));  // bottom-right, then top-left
  esperaJanela(a, {100, 50, 300, 450}, "janela");
  esperaJanela(b, {100, 50, 300, 450}, "janela invertida");
  // Both corners on one pixel column: no window, the previous one stays.
  auto c = janela(0, 0, 1000, 500, 1000, 500);
  // The 400 rows of height do not help: a width of zero is enough to refuse the rectangle.
  EXPECT_FALSE(zoomJanela(c, 100, 50, 100, 450));
  esperaJanela(c, {0, 0, 1000, 500}, "janela vazia");
}

// The zoom window needs two clicks. The first stores a corner and leaves the command running; the
// second sets the window, ends the command and asks for an interrupted beam entry to be armed
// again.
TEST(Navegacao, MouseDownRunsTheZoomWindowAndTheZoomAboutAPoint) {
  auto v = janela(0, 0, 1000, 500, 1000, 500);
  EstadoNavegacao n;
  n.comando = kZoomJanela;
  // The code of the interrupted command is what makes the second click report armaIncluirViga;
  // with 0, as further down, the zoom ends and nothing is armed.
  n.ultimocomando = kIncluirViga;
  auto r = cliqueVista(v, 16, n, 300.7, 450.2);
  EXPECT_FALSE(r.janelaMudou || r.terminaComando);
  EXPECT_EQ(n.nosel, 1);
  // The stored corner keeps its fraction. Truncation comes with the second click, where 300.7,
  // 450.2 and 100.9, 50.4 become 300, 450 and 100, 50.
  EXPECT_DOUBLE_EQ(n.xsel, 300.7);
  r = cliqueVista(v, 16, n, 100.9, 50.4);
  EXPECT_TRUE(r.janelaMudou);
  EXPECT_TRUE(r.terminaComando);
  EXPECT_TRUE(r.armaIncluirViga);
  EXPECT_EQ(n.comando, kSemComando);
  EXPECT_EQ(n.nosel, 0);
  EXPECT_EQ(n.OldPosMousex, 300);  // truncated
  esperaJanela(v, {100, 50, 300, 450}, "clique");

  n.comando = kZoomPonto;
  n.sinal = -1;
  n.ultimocomando = 0;
  r = cliqueVista(v, 16, n, 100, 200);
  EXPECT_TRUE(r.janelaMudou && r.terminaComando);
  EXPECT_FALSE(r.armaIncluirViga);
  EXPECT_EQ(n.comando, kSemComando);
  // The zoom starts from the window left by the first half of the test, 200 units wide, and a step
  // of 16 outwards gives 200 * (1 + 2/16) = 225.
  EXPECT_DOUBLE_EQ(v.Delta_RUx, 200 * 1.125);

  // For a move, the click only arms the drag through movedinamico. The window changes later, in
  // arrastaVista, and the command stays active for further drags.
  n.comando = kMove;
  r = cliqueVista(v, 16, n, 5, 5);
  EXPECT_FALSE(r.janelaMudou || r.terminaComando);
  EXPECT_EQ(n.movedinamico, 1);
}

TEST(Navegacao, FitKeepsTheAspectAndRefusesNoDrawing) {
  struct Caso {
    // mx and my are the drawing's extent and mult the width to height ratio to keep. For 30 by 10
    // at 1.5 the width rules and the height is 30/1.5 = 20; for 10 by 30 the height rules and the
    // width is 30*1.5 = 45. Either way the whole drawing fits.
    double mx, my, mult;
    bool muda;
    double lx, ly;
  } casos[] = {
      {30, 10, 1.5, true, 30, 20},   // wider than the screen: height from the width
      {10, 30, 1.5, true, 45, 30},   // taller: width from the height
      {0, 0, 1.5, false, 77, 88},    // no drawing
      {30, 10, 0, false, 77, 88},    // no calibration
  };
  for (const auto& c : casos) {
    auto v = janela(0, 0, 1000, 1000);
    // Marker values that no accepted case produces, so a refused fit is seen to leave the caller's
    // limits alone as well as the window.
    double lx = 77, ly = 88;
    EXPECT_EQ(ajustaTudo(v, c.mx, c.my, c.mult, lx, ly), c.muda);
    EXPECT_DOUBLE_EQ(lx, c.lx);
    EXPECT_DOUBLE_EQ(ly, c.ly);
    if (c.muda) {
      esperaJanela(v, {0, 0, c.lx, c.ly}, "ajuste");
    } else {
      esperaJanela(v, {0, 0, 1000, 1000}, "ajuste recusado");
    }
  }
}

// An arrow names the way the plan moves, so the window goes the opposite way: up lowers it by
// 500/10 = 50 and right shifts it by -1000/10 = -100.
TEST(Navegacao, ArrowPansOneStepAndZeroStepKeepsTheWindow) {
  struct Caso {
    Seta s;
    Janela j;
  } casos[] = {{Seta::Cima, {0, -50, 1000, 450}},
               {Seta::Baixo, {0, 50, 1000, 550}},
               {Seta::Esquerda, {100, 0, 1100, 500}},
               {Seta::Direita, {-100, 0, 900, 500}}};
  for (const auto& c : casos) {
    auto v = janela(0, 0, 1000, 500, 1000, 500);
    EXPECT_TRUE(moveSeta(v, 10, c.s));
    esperaJanela(v, c.j, "seta");
    EXPECT_FALSE(moveSeta(v, 0, c.s));
    // The expected window is the panned one: the refused second step must neither move on nor undo
    // the first.
    esperaJanela(v, c.j, "seta com passo 0");
  }
}

// Travel is measured from the mouse-down point. At 8 pixels nothing happens, at 11 the window pans
// by a full step of a tenth of its size, however far the pointer went.
TEST(Navegacao, DragPansOneStepPerMouseDown) {
  struct Caso {
    double dx, dy;
    Janela j;
    // The number of steps reported, which is not always the number of axes moved: 20, 6 shifts
    // both axes and counts one, while 20, -20 counts two and shifts y twice, 2 * -50 = -100.
    int passos;
  } casos[] = {
      {8, 8, {0, 0, 1000, 500}, 0},      {-8, -8, {0, 0, 1000, 500}, 0},
      {11, 0, {-100, 0, 900, 500}, 1},   // the plan moves right with the pointer
      {-11, 0, {100, 0, 1100, 500}, 1},  {0, -11, {0, -50, 1000, 450}, 1},
      {0, 11, {0, 50, 1000, 550}, 1},
      {20, -20, {-100, -100, 900, 400}, 2},  // diagonal: y moves in both stages
      {20, 6, {-100, 50, 900, 550}, 1},      // small y travel goes with the x step
  };
  for (const auto& c : casos) {
    auto v = janela(0, 0, 1000, 500, 1000, 500);
    EstadoNavegacao n;
    n.comando = kMove;
    // The mouse-down sets the reference point and arms the drag; without it arrastaVista has
    // nothing to measure from.
    cliqueVista(v, 10, n, 400, 200);
    EXPECT_EQ(arrastaVista(v, 10, n, 400 + c.dx, 200 + c.dy), c.passos) << c.dx << "," << c.dy;
    esperaJanela(v, c.j, "arrasto");
    // Small travel leaves the drag armed, so a slow movement can still add up to a step; a
    // finished step disarms it.
    EXPECT_EQ(n.movedinamico, c.passos ? 0 : 1);
    // After its step, further moves without a new mouse-down pan nothing.
    if (c.passos) {
      EXPECT_EQ(arrastaVista(v, 10, n, 400 + 3 * c.dx, 200 + 3 * c.dy), 0);
    }
  }
}

// The step is a divisor of the window, so passoMenor adds 2 up to 50 and passoMaior subtracts 2
// down to 4. From 49, 51 is cut to 50; from 5, 3 is raised to 4; from an uncalibrated 0,
// passoMaior also lands on 4.
TEST(Navegacao, StepButtonsStayWithinBounds) {
  struct Caso {
    double de, menor, maior;
  } casos[] = {{50, 50, 48}, {49, 50, 47}, {16, 18, 14}, {5, 7, 4}, {4, 6, 4}, {0, 2, 4}};
  for (const auto& c : casos) {
    EXPECT_DOUBLE_EQ(passoMenor(c.de), c.menor) << c.de;
    EXPECT_DOUBLE_EQ(passoMaior(c.de), c.maior) << c.de;
  }
  // A whole divisor is shown without decimals, and a fractional one with a decimal comma.
  EXPECT_EQ(textoPasso(12), " Passo = Vão/12");
  EXPECT_EQ(textoPasso(12.5), " Passo = Vão/12,5");
}

TEST(Navegacao, InterruptedCommandIsRecordedAndReArmedByTheTable) {
  struct Caso {
    // Pointers to members let one loop set and inspect a different flag in each row.
    int32_t Flags::*flag;
    int32_t codigo;
    int32_t Flags::*rearmado;  // nullptr: nothing re-armed
    const char* texto;         // nullptr: status line unchanged
  } casos[] = {
      {&Flags::incluirpilar, 101, &Flags::incluirpilar, " Selecione o Ponto Para Incluir o Pilar"},
      {&Flags::retirarpilar, 102, &Flags::retirarpilar, " Selecione o Pilar a Retirar."},
      {&Flags::alterarpilar, 103, &Flags::alterarpilar, " Selecione o Pilar a Alterar."},
      {&Flags::incluirviga, 201, &Flags::incluirviga, nullptr},
      {&Flags::alterarviga, 202, nullptr, nullptr},
      {&Flags::retirarviga, 203, nullptr, nullptr},
  };
  for (const auto& c : casos) {
    Flags f;
    f.*c.flag = 1;
    int32_t ultimo = 0;
    // Interrupting does two things at once: it records the code of the armed command and clears
    // the flags. Rearming then works from the code alone.
    interrompeComando(f.ref(), ultimo);
    EXPECT_EQ(ultimo, c.codigo);
    EXPECT_EQ(f.soma(), 0) << c.codigo;
    auto texto = rearmaComando(ultimo, f.ref());
    // The optional separates an unchanged status line from a new text. Code 201 needs this: its
    // flag is armed again but no text is returned.
    EXPECT_EQ(texto.has_value(), c.texto != nullptr) << c.codigo;
    if (c.texto) {
      EXPECT_EQ(*texto, c.texto);
    }
    EXPECT_EQ(f.soma(), c.rearmado ? 1 : 0) << c.codigo;
    if (c.rearmado) {
      EXPECT_EQ(f.*c.rearmado, 1) << c.codigo;
    }
  }
  // The fixed order: a later flag overrides; no flag keeps the last code.
  Flags f;
  // Two flags at once: 101 is recorded first and then replaced by 202. The second call finds both
  // flags clear and keeps 202, so starting a second view tool does not lose the interrupted
  // command.
  f.incluirpilar = f.alterarviga = 1;
  int32_t ultimo = 0;
  interrompeComando(f.ref(), ultimo);
  EXPECT_EQ(ultimo, 202);
  interrompeComando(f.ref(), ultimo);
  EXPECT_EQ(ultimo, 202);
}

TEST(Navegacao, OverlaysAndReadOuts) {
  // The first argument is the background: 1 selects the second argument's palette entry, here
  // black, and 0 the third's, here white, so the overlay contrasts with the plan.
  EXPECT_EQ(corSobreposicao(1, 0, 15), 0xFF000000u);
  EXPECT_EQ(corSobreposicao(0, 0, 15), 0xFFFFFFFFu);

  vz::RecordingCanvas c(1332, 753);
  desenhaMira(c, 100.5, 200.25, 0xFF000000u);
  auto linhas = c.of(vz::RecordingCanvas::Kind::Line);
  ASSERT_EQ(linhas.size(), 2u);
  // The crosshair has two arms only, one from the pointer up to row 0 and one right to the canvas
  // width of 1332; fractions are kept here.
  EXPECT_EQ(linhas[0].v, (std::vector<double>{100.5, 200.25, 100.5, 0}));
  EXPECT_EQ(linhas[1].v, (std::vector<double>{100.5, 200.25, 1332, 200.25}));
  EXPECT_EQ(linhas[0].opacity, 1.0f);

  desenhaElastico(c, 300.9, 400.6, 120.2, 80.7, 0xFFFFFFFFu);
  auto r = c.of(vz::RecordingCanvas::Kind::Rect);
  ASSERT_EQ(r.size(), 1u);
  // Unlike the crosshair, the rubber band is truncated to whole pixels, and its corners are
  // sorted, so a drag up and to the left gives left and top first.
  EXPECT_EQ(r[0].v, (std::vector<double>{120, 80, 300, 400}));
  EXPECT_EQ(r[0].st.strokeColor, 0xFFFFFFFFu);

  auto v = janela(0, 0, 1332, 753, 1332, 753);
  auto l = leituraPonteiro(v, 10.5, 3);
  EXPECT_EQ(l.x, "10,5000");
  // One unit per pixel, with y flipped: 753 - 3 = 750. World values show four decimals and pixel
  // values one.
  EXPECT_EQ(l.y, "750,0000");
  EXPECT_EQ(l.px, "10,5");
  EXPECT_EQ(l.py, "3,0");
}

// Colour numbers run from 0 to 15 and wrap at both ends. The background has two values, so
// stepping it either way gives the other one.
TEST(Cores, PaletteStepsWrapAndBackgroundToggles) {
  EXPECT_EQ(proximaCor(15), 0);
  EXPECT_EQ(proximaCor(7), 8);
  EXPECT_EQ(corAnterior(0), 15);
  EXPECT_EQ(corAnterior(8), 7);
  EXPECT_EQ(fundoMenos(0), 1);
  EXPECT_EQ(fundoMenos(1), 0);
  EXPECT_EQ(fundoMais(1), 0);
  EXPECT_EQ(fundoMais(0), 1);
}

TEST(Cores, CorParIsWrittenInItsFormatAndReadsBack) {
  // The temporary base directory has to exist before tabelasFile is called and stay alive until
  // the last read, since the path lies inside it.
  vz::test::TempBase b;
  CoresPlanta c;
  c.corfundo = 0;
  c.corlinaux = 7;
  c.cordxf = 3;
  c.corpilar = 9;
  c.corviga = 12;
  c.corcentroviga = 4;
  c.corportajanela = 6;
  c.corparede = 2;
  c.corparedemenor = 15;
  // 1.25 is exact both in binary and in six decimals, so equality after the round trip is a fair
  // demand.
  c.deltaylupa = 1.25;
  EXPECT_EQ(textoCorPar(c, 3), "0\n7\n3\n9\n12\n4\n6\n2\n15\n1.250000\n3\n");
  // No label button checked: ten lines.
  EXPECT_EQ(textoCorPar(c, 0), "0\n7\n3\n9\n12\n4\n6\n2\n15\n1.250000\n");

  const auto caminho = vz::tabelasFile("cor.par").string();
  // Mode 0 comes last on purpose: it writes ten lines over a file of eleven, and reading back 0
  // proves that no old label line is left behind.
  for (int32_t modo : {1, 2, 3, 0}) {
    ASSERT_TRUE(gravaCorPar(caminho, c, modo));
    auto lido = lerCorPar(caminho);
    EXPECT_EQ(lido.corfundo, 0);
    EXPECT_EQ(lido.corlinaux, 7);
    EXPECT_EQ(lido.cordxf, 3);
    EXPECT_EQ(lido.corpilar, 9);
    EXPECT_EQ(lido.corviga, 12);
    EXPECT_EQ(lido.corcentroviga, 4);
    EXPECT_EQ(lido.corportajanela, 6);
    EXPECT_EQ(lido.corparede, 2);
    EXPECT_EQ(lido.corparedemenor, 15);
    EXPECT_DOUBLE_EQ(lido.deltaylupa, 1.25);
    EXPECT_EQ(lido.modorotulo, modo);
  }
}

TEST(Calibracao, ResotelaBytesForA768By1024Window) {
  vz::test::TempBase b;
  const PassosVista p = passosDaAltura(768);
  // The zoom step is the height divided by 64, 768/64 = 12, and the in/out step is half of it.
  EXPECT_DOUBLE_EQ(p.DeltaZoom, 12);
  EXPECT_DOUBLE_EQ(p.DeltaZoomINOUT, 6);
  ResoTela r{768, 1024, 1.001, p.DeltaZoom, p.DeltaZoomINOUT};
  // The user's locale never turns the decimal point into a comma.
  const char* antes = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because later setlocale calls may overwrite the text behind the pointer.
  std::string salvo = antes ? antes : "C";
  // setlocale returns null for a locale that is not installed, so the loop stops at the first one
  // available; "C" always exists and ends it.
  for (const char* loc : {"pt_BR.UTF-8", "de_DE.UTF-8", "C"})
    if (std::setlocale(LC_NUMERIC, loc)) break;
  const auto caminho = vz::tabelasFile("resotela.par").string();
  const bool gravou = gravaResoTela(caminho, r);
  // The locale is put back before the fatal check below, or a failed write would leave the comma
  // locale active for the tests that follow.
  std::setlocale(LC_NUMERIC, salvo.c_str());
  ASSERT_TRUE(gravou);
  // The two sizes are plain integers; the three reals take ten columns with five decimals.
  EXPECT_EQ(b.read("tabelas/resotela.par"), "768\n1024\n   1.00100\n  12.00000\n   6.00000\n");
  auto lido = lerResoTela(caminho);
  EXPECT_EQ(lido.altura, 768);
  EXPECT_EQ(lido.largura, 1024);
  EXPECT_DOUBLE_EQ(lido.multiplicador, 1.001);
  EXPECT_DOUBLE_EQ(lido.DeltaZoom, 12);
  EXPECT_DOUBLE_EQ(lido.DeltaZoomINOUT, 6);
}

TEST(Calibracao, ValuesBeyondARealReadBackAsWritten) {
  // A step of "136e600" read as infinity and was written back as "inf", which
  // reads as nothing: such a value is not taken, and what is written from the
  // file reads back to the same text.
  vz::test::TempBase b;
  // The fourth value is too large for a double and the fifth too small; both must come back as 0
  // while the lines before them are still used.
  b.write("tabelas/resotela.par", "76\n1\n3\n136e600\n1e-400\n");
  const auto caminho = vz::tabelasFile("resotela.par").string();
  const ResoTela lido = lerResoTela(caminho);
  EXPECT_EQ(lido.altura, 76);
  EXPECT_DOUBLE_EQ(lido.multiplicador, 3);
  EXPECT_DOUBLE_EQ(lido.DeltaZoom, 0);
  EXPECT_DOUBLE_EQ(lido.DeltaZoomINOUT, 0);
  ASSERT_TRUE(gravaResoTela(caminho, lido));
  const std::string texto = b.read("tabelas/resotela.par");
  EXPECT_EQ(texto, "76\n1\n   3.00000\n   0.00000\n   0.00000\n");
  // A second load and save must change nothing, so the written form is stable.
  ASSERT_TRUE(gravaResoTela(caminho, lerResoTela(caminho)));
  EXPECT_EQ(b.read("tabelas/resotela.par"), texto);
}

TEST(Calibracao, StepsFromTheWindowHeight) {
  struct Caso {
    // Both divisions drop the fraction: 1080/64 = 16.875 gives 16, and 100 gives 1 and then 0.
    // Below 64 both steps are 0, a value the zoom and pan functions refuse.
    int32_t h;
    double dz, dzio;
  } casos[] = {{768, 12, 6}, {1080, 16, 8}, {1024, 16, 8}, {100, 1, 0}, {50, 0, 0},
               // Heights at the int limits (the product overflowed before).
               {INT32_MAX, 33554431, 16777215}, {765500006, 11960937, 5980468}, {INT32_MIN, -33554432, -16777216}};
  for (const auto& c : casos) {
    auto p = passosDaAltura(c.h);
    EXPECT_DOUBLE_EQ(p.DeltaZoom, c.dz) << c.h;
    EXPECT_DOUBLE_EQ(p.DeltaZoomINOUT, c.dzio) << c.h;
  }
}

TEST(Calibracao, StepTextAndAspectWindow) {
  EXPECT_DOUBLE_EQ(*passoCalibracao("0,001"), 0.001);
  EXPECT_DOUBLE_EQ(*passoCalibracao(" 0,05 "), 0.05);
  EXPECT_FALSE(passoCalibracao("abc").has_value());
  EXPECT_FALSE(passoCalibracao("").has_value());
  // A second comma rejects the whole text instead of accepting the leading "0,0".
  EXPECT_FALSE(passoCalibracao("0,0,1").has_value());

  auto v = janela(0, 0, 10000, 10000);
  double lx = 0, ly = 0;
  // The factor stretches only the width, 10000 * 1.001 = 10010, while the height stays at 10000.
  EXPECT_TRUE(aplicaMultiplicador(v, 1.0 + 0.001, lx, ly));
  EXPECT_DOUBLE_EQ(lx, 10010);
  EXPECT_DOUBLE_EQ(ly, 10000);
  esperaJanela(v, {0, 0, 10010, 10000}, "multiplicador 1,001");
  // Zero or negative: the window stays, Limitex follows the value.
  EXPECT_FALSE(aplicaMultiplicador(v, 0, lx, ly));
  // lx is written even on refusal, unlike in ajustaTudo, so a caller cannot take a changed limit
  // as a sign that the window moved.
  EXPECT_DOUBLE_EQ(lx, 0);
  esperaJanela(v, {0, 0, 10010, 10000}, "multiplicador 0");
}

TEST(Ajuda, HintTableRowsAndPlacement) {
  const auto& t = tabelaDicas();
  EXPECT_EQ(t.size(), 53u);  // 52 controls and the help image's own hint
  std::set<std::string> nomes;
  for (const auto& d : t) {
    // insert reports false for a name already present. Names must be unique because dicaDe finds a
    // row by its control name alone.
    EXPECT_TRUE(nomes.insert(d.controle).second) << d.controle;
    EXPECT_TRUE(d.deslocamento == 55 || d.deslocamento == 70 || d.deslocamento == 90) << d.controle;
  }
  const DicaCampo* d98 = dicaDe("Image98");
  ASSERT_NE(d98, nullptr);
  // The hint goes to the right of its control by the row's own offset, 0 + 55, and 10 pixels above
  // its top, 382 - 10 = 372.
  auto p = posicaoDica(0, 382, *d98);
  EXPECT_EQ(p.left, 55);
  EXPECT_EQ(p.top, 372);
  EXPECT_STREQ(d98->linhas[0], "Limpa o comando que estava Ativo");
  EXPECT_STREQ(d98->linhas[1], "");

  const DicaCampo* mv = dicaDe("ilBt45");
  ASSERT_NE(mv, nullptr);
  EXPECT_EQ(mv->deslocamento, 70);
  EXPECT_STREQ(mv->linhas[2], "para esquerda, direita, cima ou baixo.");
  const DicaCampo* laje = dicaDe("Image76");
  ASSERT_NE(laje, nullptr);
  // An empty line may sit between filled ones, so a reader of the table cannot stop at the first
  // blank.
  EXPECT_STREQ(laje->linhas[2], "");
  EXPECT_STREQ(laje->linhas[3], "Verifica Consistência das vigas.");
  EXPECT_EQ(dicaDe("Image25")->deslocamento, 90);
  EXPECT_STREQ(dicaDe("tviga1")->linhas[2], "senho");
  // Controls without a row give null, which callers have to test before using the result.
  EXPECT_EQ(dicaDe("Image1"), nullptr);
  EXPECT_EQ(dicaDe("Panel3"), nullptr);
}

TEST(Ajuda, HelpViewerGetsThePageOfTheCallMode) {
  vz::test::TempBase b;
  // These two lookups run before any help page exists, so the default spelling comes back. Once
  // the file is written below, the spelling on disk is returned, folders included.
  EXPECT_EQ(argumentosAjuda(10), (std::vector<std::string>{(b.dir() / "ajuda/estrutura/Arquitetura.htm").string()}));
  EXPECT_EQ(argumentosAjuda(99), (std::vector<std::string>{(b.dir() / "ajuda/estrutura/lancamento.htm").string()}));
  // Names are matched without regard to case.
  b.write("Ajuda/Estrutura/LANCAMENTO.HTM", "<html></html>");
  EXPECT_EQ(argumentosAjuda(0), (std::vector<std::string>{(b.dir() / "Ajuda/Estrutura/LANCAMENTO.HTM").string()}));
}

TEST(PaineisFlutuantes, ArrowsMovePanelsToTheCanvasEdges) {
  // Right and down stop where the panel still fits: 900 - 249 = 651 and 650 - 241 = 409. Left
  // stops depend on the panel, 40 for Panel9, 65 for Panel14 and 1 for the other two.
  const int W = 900, H = 650;
  struct Caso {
    const char* seta;
    Retangulo antes, depois;
  } casos[] = {
      {"Image104", {40, 100, 249, 241}, {W - 249, 100, 249, 241}},  // Panel9 right
      {"Image94", {40, 100, 249, 241}, {40, H - 241, 249, 241}},    // Panel9 down
      {"Image102", {300, 100, 249, 241}, {40, 100, 249, 241}},      // Panel9 left
      {"Image103", {300, 100, 249, 241}, {300, 1, 249, 241}},       // Panel9 up
      {"Image111", {120, 30, 200, 160}, {120, H - 160, 200, 160}},  // Panel18 down
      {"Image110", {120, 30, 200, 160}, {1, 30, 200, 160}},         // Panel18 left
      {"Image108", {120, 30, 200, 160}, {1, 30, 200, 160}},         // Panel4 left
      {"Image81", {120, 30, 200, 160}, {65, 30, 200, 160}},         // Panel14 left
  };
  for (const auto& c : casos) {
    const SetaPainel* s = setaDe(c.seta);
    ASSERT_NE(s, nullptr) << c.seta;
    Retangulo r = movePainel(*s, c.antes, W, H);
    EXPECT_EQ(r.left, c.depois.left) << c.seta;
    // Both coordinates are compared in each case, which also shows that an arrow leaves the other
    // axis alone.
    EXPECT_EQ(r.top, c.depois.top) << c.seta;
  }
  const SetaPainel* s = setaDe("Image84");
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->painel, "Panel14");
  ASSERT_NE(s->painelAbaixo, nullptr);
  Retangulo p14 = movePainel(*s, {65, 40, 180, 200}, W, H);
  // The lower panel takes its left edge and top from the panel above; its own 0, 0 is discarded,
  // so the two stay joined after a move.
  Retangulo p19 = abaixoDe(p14, {0, 0, 180, 90});
  EXPECT_EQ(p19.left, p14.left);
  EXPECT_EQ(p19.top, p14.top + p14.height);
  EXPECT_TRUE(setaDe("Image106")->ocultaAoMover);
  EXPECT_FALSE(setaDe("Image103")->ocultaAoMover);
  EXPECT_EQ(tabelaSetas().size(), 16u);
}
