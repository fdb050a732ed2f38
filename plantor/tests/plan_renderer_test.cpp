/*
 * Runs Image3Click, and at the end marcapontosviga, against a recording canvas and compares the
 * stored drawing operations with expected pixels, colours and texts. A test takes a fresh state
 * from planta(), adds elements or changes settings, draws, then picks operations out by kind, by
 * text or by exact line coordinates. The fixed scale of 64 pixels a metre ties the cases together:
 * change it and nearly all the expected numbers move. Since the canvas keeps operations in call
 * order, index 0 and 1 of a matched pair stand for the first and second drawing pass. Tables in
 * the state count from 1, so an element's label number is its slot number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plantor/elements/GeometriaPilar.h"
#include "plantor/shell/PlanRenderer.h"

using namespace vz::plantor;
using Kind = vz::RecordingCanvas::Kind;
using Op = vz::RecordingCanvas::Op;

namespace {

// Opaque ARGB values that do not come from the palette. kVerde has a green byte of 0x80 and kLima
// one of 0xFF, so the two highlights cannot be mistaken for each other in a comparison.
constexpr uint32_t kLima = 0xFF00FF00u, kVermelho = 0xFFFF0000u, kVerde = 0xFF008000u;
// Takes int so that sums such as 15 - 13 can be passed directly. There is no range check: a
// negative index would turn into a huge size_t, so tests of clamping pass the clamped result here,
// not the raw setting.
uint32_t tab(int i) { return vz::TabCores[std::size_t(i)]; }

// A floor on a 1000 x 800 canvas at 1/64 m a pixel, so that pixels are exact:
// Xuniv(x) = floor(64 x), Yuniv(y) = floor(800 - 64 y). Labels at 13.44 px.
std::unique_ptr<PlantorState> planta() {
  auto st = std::make_unique<PlantorState>();
  // Selects the normal plan drawing; with 0 the run takes the calibration path that the first test
  // covers.
  st->LeuDxf = 1;
  st->vista.InitUniverso(1000, 800);
  // 1000 / 64 = 15.625 and 800 / 64 = 12.5, so both axes have the same scale. Coordinates in
  // multiples of 1/64 m then land on whole pixels without rounding.
  st->vista.SetUniverso(0, 0, 15.625, 12.5);
  st->corfundo = 1;
  // The element colours from here on are all different, so a colour check also tells which setting
  // was used. Tests that need a clash or an invalid index overwrite them.
  st->corlinaux = 11;
  st->cordxf = 7;
  st->corpilar = 12;
  st->corviga = 4;
  st->corcentroviga = 6;
  st->corportajanela = 13;
  st->corparede = 5;
  st->corparedemenor = 3;
  st->DefineModoRotulo(kRotuloNumero);
  // In metres; the run turns it into the 280 cm against which wall heights are compared. Index 1
  // is the storey the tests draw unless they change PisoAtivo.
  st->Cabecalho.PeDireito[1] = 2.8f;
  return st;
}

// Finds lines by exact coordinates and by direction: a side drawn from its other end does not
// match. Tests rely on this to tell a segment from its return stroke. The result keeps drawing
// order.
std::vector<Op> linhas(const vz::RecordingCanvas& c, double x1, double y1, double x2, double y2) {
  std::vector<Op> out;
  for (const auto& op : c.ops)
    if (op.kind == Kind::Line && op.v == std::vector<double>{x1, y1, x2, y2}) out.push_back(op);
  return out;
}

// Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. An empty
// list gives a default Op instead of reading ops[0]; with several matches the failure is recorded
// and the first one is returned.
Op unico(const std::vector<Op>& ops) {
  EXPECT_EQ(ops.size(), 1u);
  return ops.empty() ? Op{} : ops[0];
}

// A horizontal bar from x0 to x1 at y, 0.25 m wide (left face above).
TBarraViga barraHorizontal(double x0, double x1, double y) {
  TBarraViga b;
  b.bwviga = 25;
  // 0.125 m is half the 0.25 m width, or 8 pixels. For y = 3 the left face is at pixel 800 - 64 x
  // 3.125 = 600, the centre line at 608 and the right face at 616, the three values used
  // throughout the beam tests.
  b.xesqinicio = x0, b.yesqinicio = y + 0.125, b.xesqfim = x1, b.yesqfim = y + 0.125;
  b.xcentroinicio = x0, b.ycentroinicio = y, b.xcentrofim = x1, b.ycentrofim = y;
  b.xdirinicio = x0, b.ydirinicio = y - 0.125, b.xdirfim = x1, b.ydirfim = y - 0.125;
  return b;
}

// A beam over the given bars, free at both ends.
int32_t acrescentaViga(PlantorState& st, const std::vector<TBarraViga>& barras, int32_t apelido = 0) {
  TViga v;
  v.numeroapelido = apelido;
  // The pre-increment stores the first bar at index 1 and leaves numerobarras equal to the last
  // index used. What is stored is the number of the bar in the state's table, not the bar itself.
  for (const auto& b : barras) v.barras[++v.numerobarras] = st.AcrescentaBarraViga(b);
  // The list must not be empty, since front() and back() are undefined on an empty vector.
  const TBarraViga& a = barras.front();
  const TBarraViga& z = barras.back();
  // Entries 0 to 2 are the left, centre and right points of the start, 3 to 5 the same points of
  // the end. BeamEndMarks moves the start by changing entries 0 to 2, so this order must hold.
  const double xe[6] = {a.xesqinicio, a.xcentroinicio, a.xdirinicio, z.xesqfim, z.xcentrofim, z.xdirfim};
  const double ye[6] = {a.yesqinicio, a.ycentroinicio, a.ydirinicio, z.yesqfim, z.ycentrofim, z.ydirfim};
  for (int i = 0; i < 6; ++i) v.xextremo[i] = xe[i], v.yextremo[i] = ye[i];
  v.iniciolivre = v.fimlivre = 1;
  const int32_t i = st.VagaDeViga();
  st.Vigas[i] = v;
  // NumeroDeVigas is the highest slot in use rather than a count of beams, so taking a lower free
  // slot must not reduce it.
  st.NumeroDeVigas = std::max(st.NumeroDeVigas, i);
  return i;
}

}  // namespace

// ---- Frame of the run ----------------------------------------------------------

TEST(PlanRenderer, EmptyStateDrawsOnlyTheCalibrationPattern) {
  auto st = planta();
  st->LeuDxf = 0;
  st->multiplicador = 1.25;
  // Gives 12500 x 10000 units on 1000 x 800 pixels, 12.5 units a pixel on both axes. The pattern's
  // coordinates go up to 10000, so they fit in this view but not in the one set by planta().
  st->vista.SetUniverso(0, 0, st->multiplicador * 10000, 10000);
  // A valid drawing line that must stay invisible: if it were drawn, the operation count below
  // would be 10 instead of 9.
  st->DXFlinha[1] = {1, 1, 2, 2, 0, 1};
  st->NumeroDeLinhasDXF = 1;
  std::vector<std::string> chamados;
  GanchosDesenho g;
  g.mostraCalibracao = [&] { chamados.push_back("calibracao"); };
  g.copiaImagem = [&] { chamados.push_back("copia"); };
  g.marcapontosviga = [&] { chamados.push_back("marca"); };
  g.processaMensagens = [&] { chamados.push_back("mensagens"); };
  vz::RecordingCanvas c(1000, 800);
  Image3Click(*st, c, g);

  // Comparing the whole list also proves that the other three hooks were not called on this path.
  EXPECT_EQ(chamados, std::vector<std::string>{"calibracao"});
  ASSERT_EQ(c.ops.size(), 9u);
  EXPECT_EQ(c.ops[0].kind, Kind::Clear);
  EXPECT_EQ(c.ops[0].v[0], 0.0);  // transparent, no background fill
  const auto& v = st->vista;
  const double a = v.Xuniv(500), b = v.Yuniv(500);
  for (size_t k = 1; k < c.ops.size(); ++k) {
    EXPECT_EQ(c.ops[k].kind, Kind::Line);
    EXPECT_EQ(c.ops[k].st.strokeColor, kVermelho);
    EXPECT_EQ(c.ops[k].st.strokeThickness, 1.0f);
  }
  EXPECT_EQ(c.ops[1].v, (std::vector<double>{a, b, double(v.Xuniv(5000)), b}));
  EXPECT_EQ(c.ops[8].v, (std::vector<double>{double(v.Xuniv(10000)), double(v.Yuniv(10000)),
                                             double(v.Xuniv(10000)), b}));
}

// Checks the order of the hooks and of the background operations. The third case shows that a
// background setting other than 0 or 1 gives white, and that incluirviga = 2 does not call
// DesenhaViga while 1 does.
TEST(PlanRenderer, BackgroundAndHandOffsInOrder) {
  struct Case {
    int32_t corfundo;
    int32_t incluirviga;
    uint32_t fundo;
    std::vector<std::string> chamados;
  } casos[] = {
      {1, 0, 0xFFFFFFFFu, {"mensagens", "copia", "marca"}},
      {0, 1, 0xFF000000u, {"mensagens", "copia", "marca", "desenhaviga"}},
      {7, 2, 0xFFFFFFFFu, {"mensagens", "copia", "marca"}},
  };
  for (const auto& cs : casos) {
    auto st = planta();
    st->corfundo = cs.corfundo;
    st->incluirviga = cs.incluirviga;
    // Deliberately different from the 15 and 0 expected afterwards, so the check proves that the
    // run sets both fields whatever the background is.
    st->corapaga = 3;
    st->coracende = 4;
    std::vector<std::string> chamados;
    GanchosDesenho g;
    g.processaMensagens = [&] { chamados.push_back("mensagens"); };
    g.copiaImagem = [&] { chamados.push_back("copia"); };
    g.marcapontosviga = [&] { chamados.push_back("marca"); };
    g.DesenhaViga = [&] { chamados.push_back("desenhaviga"); };
    g.mostraCalibracao = [&] { chamados.push_back("calibracao"); };
    vz::RecordingCanvas c(1000, 800);
    Image3Click(*st, c, g);
    EXPECT_EQ(chamados, cs.chamados);
    // An empty plan yields exactly three operations. FreeSlotsAndBadBarNumbersDrawNothing uses the
    // same count to show that nothing was added.
    ASSERT_EQ(c.ops.size(), 3u);
    EXPECT_EQ(c.ops[0].kind, Kind::Clear);
    EXPECT_EQ(c.ops[0].v[0], 0.0);
    EXPECT_EQ(c.ops[2].kind, Kind::FillRect);
    EXPECT_EQ(c.ops[2].v, (std::vector<double>{0, 0, 1000, 800}));
    EXPECT_EQ(c.ops[2].st.fillColor, cs.fundo);
    EXPECT_EQ(st->corapaga, 15);
    EXPECT_EQ(st->coracende, 0);
    EXPECT_EQ(st->PeDireitoCentimetros, 280.0f);
  }
}

TEST(PlanRenderer, AuxiliaryLinesLimeExceptTheBeamReferenceLine) {
  auto st = planta();
  st->AcrescentaLinhaAuxiliar({1, 1, 2, 1, 0});
  st->AcrescentaLinhaAuxiliar({1, 2, 2, 2, 0});
  // Names the second line as the reference line. It takes corlinaux only while vigareta is 1; with
  // 0 it falls back to lime like the first.
  st->temlinhaaux = 2;
  struct Case {
    bool mostra;
    int32_t vigareta;
    size_t n;
    uint32_t cor2;
  } casos[] = {{true, 1, 2, tab(11)}, {true, 0, 2, kLima}, {false, 1, 0, 0}};
  for (const auto& cs : casos) {
    st->CheckBoxLaux = cs.mostra;
    st->vigareta = cs.vigareta;
    vz::RecordingCanvas c;
    Image3Click(*st, c);
    const auto l = c.of(Kind::Line);
    ASSERT_EQ(l.size(), cs.n);
    if (!cs.n) continue;
    EXPECT_EQ(l[0].st.strokeColor, kLima);
    EXPECT_EQ(l[0].st.dash, vz::Dash::DashDotDot);
    EXPECT_EQ(l[1].st.strokeColor, cs.cor2);
    EXPECT_EQ(l[1].v, (std::vector<double>{64, 672, 128, 672}));
  }
}

// ---- Drawing ---------------------------------------------------------------------

TEST(PlanRenderer, HiddenLayersTakeTheBackgroundColour) {
  struct Case {
    const char* nome;
    int32_t corfundo, mostra, corcadalayer, layer;
    uint32_t linha, texto;
  } casos[] = {
      {"visivel", 1, 1, 0, 3, tab(7), tab(7)},
      {"oculta no branco", 1, 0, 0, 3, tab(15), tab(15)},
      {"oculta no preto", 0, 0, 0, 3, tab(0), tab(0)},
      {"cor por layer", 1, 1, 1, 3, tab(3), tab(7)},
      {"cor por layer oculta", 0, 0, 1, 3, tab(0), tab(0)},
      {"layer fora da paleta", 1, 1, 1, 20, tab(7), tab(7)},
      {"layer fora da tabela", 1, 1, 1, 999, tab(7), tab(7)},
  };
  for (const auto& cs : casos) {
    SCOPED_TRACE(cs.nome);
    auto st = planta();
    st->corfundo = cs.corfundo;
    st->corcadalayer = cs.corcadalayer;
    for (int i = 0; i < 20; ++i) st->AcrescentaLayer(std::string("L").append(std::to_string(i)));
    // Keeps 999 from being used as an index into NomeLayers, because that case is about a layer
    // with no entry.
    if (cs.layer < 40) st->NomeLayers[cs.layer].mostra = cs.mostra;
    st->AcrescentaLinhaDxf({1, 1, 2, 2, 0, cs.layer});
    TTextoDxf t;
    t.x = 1, t.y = 1, t.altura = 1, t.layer = cs.layer;
    std::strcpy(t.texto, "SALA");
    st->AcrescentaTextoDxf(t);
    vz::RecordingCanvas c;
    Image3Click(*st, c);
    EXPECT_EQ(unico(linhas(c, 64, 736, 128, 672)).st.strokeColor, cs.linha);
    EXPECT_EQ(unico(c.texts("SALA")).st.fillColor, cs.texto);
  }
}

TEST(PlanRenderer, ArcFrom300To60RunsThroughZero) {
  auto st = planta();
  // The end angle is smaller than the start, so 360 is added: 60 becomes 420 and the sweep is 420
  // - 300 = 120.
  st->AcrescentaArcoDxf({2, 2, 1, 300, 60, 0});
  // The corrected angle is written back to the state, so a second run starts from 420. It must
  // leave that value alone; adding 360 again would give 780.
  for (int run = 0; run < 2; ++run) {
    vz::RecordingCanvas c;
    Image3Click(*st, c);
    const Op a = unico(c.of(Kind::Arc));
    // Centre, two radii, start and sweep. Screen y grows downwards, so angles change sign: the arc
    // starts at -420, the negated end, and sweeps +120 to -300, the negated start.
    EXPECT_EQ(a.v, (std::vector<double>{128, 672, 64, 64, -420, 120}));
    EXPECT_EQ(st->DXFarco[1].angulofinal, 420);
  }
  st->CheckBoxarco = false;
  vz::RecordingCanvas c;
  Image3Click(*st, c);
  EXPECT_TRUE(c.of(Kind::Arc).empty());
}

TEST(PlanRenderer, CirclesPolylinesAndTexts) {
  auto st = planta();
  st->AcrescentaCirculoDxf({2, 2, 0.5, 0});
  // In pixels the vertices are (64, 736), (128, 736), (128, 672) and (64, 672). The two-vertex
  // polyline below reuses the first two, so its outline goes along the bottom side and back.
  const TLadoPoliline quadrado[4] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};
  st->AcrescentaPolilineDxf(0, quadrado, 4);
  st->AcrescentaPolilineDxf(0, quadrado, 2);
  TTextoDxf t;
  // A negative angle draws the text level, as the identity matrix checked below shows; only the
  // text at 90 is expected to be turned.
  t.x = 1, t.y = 1, t.altura = 2, t.angulo = -45;
  std::strcpy(t.texto, "COZINHA");
  st->AcrescentaTextoDxf(t);
  t.angulo = 90;
  std::strcpy(t.texto, "VARANDA");
  st->AcrescentaTextoDxf(t);
  vz::RecordingCanvas c;
  Image3Click(*st, c);

  EXPECT_EQ(unico(c.of(Kind::Ellipse)).v, (std::vector<double>{96, 704, 160, 640}));
  EXPECT_EQ(linhas(c, 128, 672, 64, 672).size(), 1u);  // the closing side of the square
  EXPECT_EQ(linhas(c, 64, 736, 128, 736).size(), 2u);  // square, then the 2-vertex one
  EXPECT_EQ(linhas(c, 128, 736, 64, 736).size(), 1u);  // ... whose same side comes back
  const Op h = unico(c.texts("COZINHA"));
  EXPECT_EQ(h.st.fontSize, 20.0f);  // 10 x altura, whatever the zoom
  // Left, top, right and bottom: 64, 711, 1714 and 736. The bottom edge is the insertion point,
  // and the width comes from the font size, not from the seven letters.
  EXPECT_EQ(h.v, (std::vector<double>{64, 736 - 5 - 20, 64 + 80 * 20 + 50, 736}));
  EXPECT_TRUE(h.st.matrix.isIdentity());
  const Op r = unico(c.texts("VARANDA"));
  EXPECT_NEAR(r.st.matrix.m12, -1.0, 1e-4);  // a quarter turn, counter-clockwise on screen
  EXPECT_NEAR(r.st.matrix.m21, 1.0, 1e-4);
  // A matrix left rotated would turn everything drawn after the text, so the final canvas state is
  // checked as well.
  EXPECT_TRUE(c.state().matrix.isIdentity());  // restored after the text
}

// ---- Snap marks -------------------------------------------------------------------

TEST(PlanRenderer, SnapPointDotsSkipRepeatsAndFollowTheBeamMode) {
  auto st = planta();
  st->AcrescentaLayer("A");
  st->AcrescentaLayer("B");
  st->NomeLayers[2].mostra = 0;
  const TPontoDxf pts[] = {
      {0, 0, 0, 1, 0, 1},       // (0, 0) at the start: not drawn
      {1, 1, 0, 1, 0, 1},       // line end
      {1, 1, 0, 1, 0, 1},       // same as before: skipped
      {2, 1, 3, 1, 0, 1},       // arc centre
      {3, 1, 5, 1, 0, 2},       // text point on a hidden layer
      {4, 1, 11, 1, 2, 99},     // auxiliary crossing: always visible
      {1, 1, 10, 1, 1, 1},      // arc point, again at (1, 1) but not right after it
  };
  // Insertion order matters: a point is compared with the one just before it, which is why the
  // last (1, 1) is drawn again.
  for (const auto& p : pts) st->AcrescentaPontoDxf(p);
  struct Case {
    const char* nome;
    bool ponto, parede, arcos;
    int32_t manipulaviga;
    std::vector<uint32_t> cores;  // of the dots at (1,1), (2,1), (3,1), (4,1), (1,1)
  } casos[] = {
      {"sem pontos", false, true, false, 1, {}},
      {"fora da viga", true, true, false, 0, {tab(0), tab(0), tab(15), tab(0), tab(0)}},
      {"parede", true, true, false, 1, {tab(0), tab(15), tab(15), tab(0), tab(15)}},
      {"arcos", true, false, true, 1, {tab(0), tab(15), tab(15), tab(0), tab(0)}},
  };
  for (const auto& cs : casos) {
    SCOPED_TRACE(cs.nome);
    st->CheckBoxponto = cs.ponto;
    st->ptparede = cs.parede;
    st->ptarcos = cs.arcos;
    st->manipulaviga = cs.manipulaviga;
    vz::RecordingCanvas c;
    Image3Click(*st, c);
    const auto dots = c.of(Kind::Ellipse);
    ASSERT_EQ(dots.size(), cs.cores.size());
    for (size_t k = 0; k < dots.size(); ++k) EXPECT_EQ(dots[k].st.strokeColor, cs.cores[k]) << k;
    if (!dots.empty()) {
      // A dot reaches one pixel each way from its point, here (64, 736).
      EXPECT_EQ(dots[0].v, (std::vector<double>{63, 735, 65, 737}));
    }
  }
}

TEST(PlanRenderer, ColumnPointsWhileABeamIsEntered) {
  auto st = planta();
  TPilarPlanta p;
  MontaRetangulo(p, 1, 2, 1, 0, 0.25, 0.5);
  p.bw = 25, p.h = 50, p.continuo = 1;
  st->AcrescentaPilar(p);
  TPilarPlanta vazio;
  // Built from the rectangle's own outline but as a six-vertex section, which contributes no pick
  // points. If it did, there would be more than eight dots.
  MontaContorno(vazio, 6, p.xcontorno, p.ycontorno);
  st->AcrescentaPilar(vazio);
  // Must not appear: with ptpilar on and ptparede off, column points replace the drawing's points.
  st->AcrescentaPontoDxf({5, 5, 0, 1, 0, 0});
  st->CheckBoxponto = true;
  st->manipulaviga = 1;
  st->ptpilar = true;
  st->ptparede = false;
  st->nupisel = 2;
  st->Vpilar[1] = 1, st->Vponto[1] = 3;
  st->Vpilar[2] = 1, st->Vponto[2] = 5;  // the later pick of the column counts
  vz::RecordingCanvas c;
  Image3Click(*st, c);
  const auto dots = c.of(Kind::Ellipse);
  ASSERT_EQ(dots.size(), 8u);  // the rectangle's outline points only, no drawing point
  // Colour 12 is corpilar, while drawing points use 0 or 15, so this also shows where the dots
  // come from.
  for (const auto& d : dots) EXPECT_EQ(d.st.strokeColor, tab(12));
  // The cross at outline point 5, corner P3 = (1.25, 1.5) = pixel (80, 704).
  EXPECT_EQ(unico(linhas(c, 70, 694, 90, 714)).st.strokeColor, tab(12));
  EXPECT_EQ(linhas(c, 70, 714, 90, 694).size(), 1u);
}

// ---- Labels --------------------------------------------------------------------------

TEST(PlanRenderer, LabelModesAndLabelBox) {
  struct Case {
    int32_t modo;
    const char* viga;
    const char* pilar;
    const char* laje;
  } casos[] = {
      {kRotuloNumero, "V4", "P1", "L1"},
      {kRotuloApelido, "V12", "P7", "L9"},
      {kRotuloOsDois, "V4-12", "P1/7", "L1-9"},
  };
  for (const auto& cs : casos) {
    SCOPED_TRACE(cs.modo);
    auto st = planta();
    st->DefineModoRotulo(cs.modo);
    // Fillers that make the tested beam number 4, so its number cannot be confused with nickname
    // 12 or with the column's and slab's 1.
    for (int i = 1; i <= 3; ++i) acrescentaViga(*st, {barraHorizontal(1, 3, 3 + i)}, 0);
    acrescentaViga(*st, {barraHorizontal(1, 3, 8)}, 12);
    TPilarPlanta p;
    MontaRetangulo(p, 6, 2, 1, 0, 0.25, 0.5);
    p.bw = 25, p.h = 50, p.continuo = 1, p.apelido = 7;
    st->AcrescentaPilar(p);
    TLaje l;
    l.xref = 6, l.yref = 6, l.numeroapelido = 9, l.tipolaje = 1;
    st->AcrescentaLaje(l);
    vz::RecordingCanvas c;
    Image3Click(*st, c);
    // Beam 4: the midpoint of its left face (2, 8.125) at pixel (128, 280), 5 up.
    const Op v = unico(c.texts(cs.viga));
    // The text is 0.21 m high and a pixel is 1/64 m, which gives 13.44 pixels.
    const double s = 0.21 / 0.015625;
    EXPECT_EQ(v.st.fontSize, float(s));
    // Works out as 128, 256, 245, 275: the top is 275 - 5 - 13.44 = 256.56 and the right edge 128
    // + 107.52 + 10 = 245.52, both truncated. V4 and V4-12 expect the same box, so its width does
    // not depend on the text length.
    EXPECT_EQ(v.v, (std::vector<double>{128, std::trunc(275 - 5 - float(s)), std::trunc(128 + 8 * float(s) + 10), 275}));
    EXPECT_EQ(v.st.fillColor, tab(4));
    // Column 1: corner 1 (6, 2) at pixel (384, 672), 5 left and 5 up.
    const Op pc = unico(c.texts(cs.pilar));
    EXPECT_EQ(pc.v[0], 379);
    EXPECT_EQ(pc.v[3], 667);
    EXPECT_EQ(pc.st.fillColor, tab(12));
    // Once only because tipolaje 1 has a kind text of its own; with tipolaje 0 the kind row would
    // repeat the label.
    EXPECT_EQ(c.texts(cs.laje).size(), 1u);
  }
}

// The label text is carried over from one element to the next when no mode sets it. The result
// therefore depends on slabs being drawn before beams, and changing that order would change what
// the beam shows.
TEST(PlanRenderer, WithNoLabelModeTheLastTextIsRepeated) {
  auto st = planta();
  st->DefineModoRotulo(0);
  TLaje l;
  l.xref = 6, l.yref = 6, l.tipolaje = 0, l.alturalaje = 12;
  st->AcrescentaLaje(l);
  acrescentaViga(*st, {barraHorizontal(1, 3, 3)});
  vz::RecordingCanvas c;
  Image3Click(*st, c);
  // The slab's label and kind rows are empty; the beam repeats the slab's last row.
  EXPECT_EQ(c.texts("").size(), 2u);
  EXPECT_EQ(c.texts("+_(0)1__+").size(), 2u);
}

// ---- Beams ---------------------------------------------------------------------------

TEST(PlanRenderer, WallColourAgainstTheStoreyHeight) {
  struct Case {
    float alturaparede, cargaextra;
    // Expected colours of the centre line in the first and second pass. In the extra-load case the
    // wide band comes first, because drawn last it would cover the one-pixel line.
    uint32_t primeira, segunda;
    float espessura;
  } casos[] = {
      {240, 0, tab(3), tab(3), 1},   // 280 - 25 = 255 > 240: lower wall
      {255, 0, tab(5), tab(5), 1},   // not greater: wall
      {260, 0, tab(5), tab(5), 1},
      {0, 0, tab(6), tab(6), 1},     // no wall: centre-line colour
      {260, 30, tab(5), tab(3), 8},  // extra load: 8-pixel band, line in corparede - 2
  };
  for (const auto& cs : casos) {
    SCOPED_TRACE(cs.alturaparede);
    auto st = planta();
    TBarraViga b = barraHorizontal(1, 3, 3);
    b.alturaparede = cs.alturaparede;
    b.cargaextra = cs.cargaextra;
    acrescentaViga(*st, {b});
    vz::RecordingCanvas c;
    Image3Click(*st, c);
    const auto centro = linhas(c, 64, 608, 192, 608);
    ASSERT_EQ(centro.size(), 2u);
    EXPECT_EQ(centro[0].st.strokeColor, cs.primeira);
    EXPECT_EQ(centro[0].st.strokeThickness, cs.espessura);
    EXPECT_EQ(centro[1].st.strokeColor, cs.segunda);
    EXPECT_EQ(centro[1].st.strokeThickness, 1.0f);
  }
}

// Follows the priority of the highlights on a selected beam: red for the beam, lime for the bar in
// VaoAtivo, green for the bar in AchouABarra. When both name bar 2, green wins. Without a
// selection they have no effect, and AchouAViga1 alone turns all three bars lime. The centre line
// of bar 2 keeps its wall colour under lime and gives way only to green.
TEST(PlanRenderer, BeamColourChain) {
  // Beam 1 of three bars; faces of bar k from x = k to k + 1 at y 3.125 (pixel 600).
  struct Case {
    const char* nome;
    int32_t AchouAViga, AchouAViga1, VaoAtivo, AchouABarra;
    uint32_t face[3];  // second-pass face colour of bars 1..3
    uint32_t parede2;  // second-pass centre line of bar 2 (wall 260, extra load)
  } casos[] = {
      {"fora do destaque", 0, 0, 2, 3, {tab(4), tab(4), tab(4)}, tab(3)},
      {"selecionada", 1, 0, 2, 3, {kVermelho, kLima, kVerde}, tab(3)},
      {"vinculo", 0, 1, 0, 0, {kLima, kLima, kLima}, tab(3)},
      {"barra ativa", 1, 0, 2, 2, {kVermelho, kVerde, kVermelho}, kVerde},
  };
  for (const auto& cs : casos) {
    SCOPED_TRACE(cs.nome);
    auto st = planta();
    std::vector<TBarraViga> bs;
    for (int k = 1; k <= 3; ++k) bs.push_back(barraHorizontal(k, k + 1, 3));
    // bs counts from 0, so this is bar 2. A wall of 260 cm with extra load gives it the band and a
    // second-pass line in corparede - 2 = 3.
    bs[1].alturaparede = 260;
    bs[1].cargaextra = 10;
    acrescentaViga(*st, bs);
    st->AchouAViga = cs.AchouAViga;
    st->AchouAViga1 = cs.AchouAViga1;
    st->VaoAtivo = cs.VaoAtivo;
    st->AchouABarra = cs.AchouABarra;
    vz::RecordingCanvas c;
    Image3Click(*st, c);
    for (int k = 1; k <= 3; ++k) {
      const auto f = linhas(c, 64 * k, 600, 64 * (k + 1), 600);
      ASSERT_EQ(f.size(), 2u) << k;
      EXPECT_EQ(f[1].st.strokeColor, cs.face[k - 1]) << k;
    }
    const auto centro = linhas(c, 128, 608, 192, 608);
    ASSERT_EQ(centro.size(), 2u);
    EXPECT_EQ(centro[1].st.strokeColor, cs.parede2);
  }
}

TEST(PlanRenderer, BeamLabelsKeepTheirDistance) {
  auto st = planta();
  // Three bars whose label anchors lie 40 pixels apart (0.625 m), far from the origin.
  std::vector<TBarraViga> bs;
  // The anchors fall at mid-bar, pixels 148, 188 and 228. Bar 2 is too close to the label of bar 1
  // and loses its own; bar 3 is the last bar and keeps it.
  for (int k = 0; k < 3; ++k) bs.push_back(barraHorizontal(2 + 0.625 * k, 2.625 + 0.625 * k, 3));
  acrescentaViga(*st, bs);
  acrescentaViga(*st, {barraHorizontal(3.25, 3.875, 2)});  // next beam: right under the last label
  vz::RecordingCanvas c;
  Image3Click(*st, c);
  const auto v1 = c.texts("V1");
  ASSERT_EQ(v1.size(), 2u);
  EXPECT_EQ(v1[0].v[0], 148);  // bar 1
  EXPECT_EQ(v1[1].v[0], 228);  // bar 3, the last
  EXPECT_EQ(unico(c.texts("V2")).v[0], 228);  // a one-bar beam always gets its label
}

// The label moves left by 0.3, 0.4 or 0.5 m for numbers of one, two or three digits. For beam 7
// this gives 64 x 4.7 = 300.8, hence pixel 300. Unlike on a horizontal beam, the label is not
// raised by 5 pixels: it stands at the midpoint, 672.
TEST(PlanRenderer, VerticalBeamLabelOffsetByBeamNumber) {
  struct Case {
    int32_t viga;
    double x;
  } casos[] = {{7, 64 * (5 - 0.3)}, {12, 64 * (5 - 0.4)}, {150, 64 * (5 - 0.5)}};
  for (const auto& cs : casos) {
    auto st = planta();
    TBarraViga b;
    b.xesqinicio = b.xesqfim = 5;
    b.yesqinicio = 1, b.yesqfim = 3;
    TViga v;
    v.numerobarras = 1;
    v.barras[1] = st->AcrescentaBarraViga(b);
    // Stored straight in the wanted slot, leaving the lower ones untouched. The drawing loop has
    // to pass over those free slots to reach this beam.
    st->Vigas[cs.viga] = v;
    st->NumeroDeVigas = cs.viga;
    vz::RecordingCanvas c;
    Image3Click(*st, c);
    const Op t = unico(c.texts(std::string("V").append(std::to_string(cs.viga))));
    EXPECT_EQ(t.v[0], std::floor(cs.x)) << cs.viga;
    EXPECT_EQ(t.v[3], 672);
  }
}

TEST(PlanRenderer, BeamEndMarks) {
  auto st = planta();
  TBarraViga b = barraHorizontal(1, 3, 3);
  const int32_t i = acrescentaViga(*st, {b});
  TViga& v = st->Vigas[i];
  v.iniciolivre = v.fimlivre = 0;
  v.pilarinicio = 3;
  // Corner 0 on the left draws the side from column to beam, and corner 2 on the right leaves it
  // out; the two side checks below depend on this pair.
  v.cantoesqinicio = 0;
  v.cantodirinicio = 2;
  // The outline start is at pixel 48 while the bar begins at 64, so the zone between them is 16
  // pixels long.
  v.xextremo[0] = v.xextremo[1] = v.xextremo[2] = 0.75;  // start outline inside the column
  v.nvigasfim = 1;                                        // end on a beam, on the outline points
  vz::RecordingCanvas c;
  Image3Click(*st, c);
  // Column zone: SL(48,600) to RS(64,616), SR(48,616) to LS(64,600), closing SL-SR, left side SL-LS.
  EXPECT_EQ(linhas(c, 48, 600, 64, 616).size(), 1u);
  EXPECT_EQ(linhas(c, 48, 616, 64, 600).size(), 1u);
  EXPECT_EQ(linhas(c, 48, 600, 48, 616).size(), 1u);
  EXPECT_EQ(linhas(c, 48, 600, 64, 600).size(), 1u);
  EXPECT_TRUE(linhas(c, 48, 616, 64, 616).empty());
  // The end on a beam, vertical edge: an oval 0.06 m left and right of it.
  const Op o = unico(c.of(Kind::Ellipse));
  EXPECT_EQ(o.v, (std::vector<double>{std::floor(64 * 2.94), 600, std::floor(64 * 3.06), 616}));
}

// The oval at the start of bar 2 has the red of the selected beam, but the pen is then set to
// cordxf. The second-pass face of that bar therefore comes out in colour 7 instead of red, a side
// effect of drawing order that this test holds in place.
TEST(PlanRenderer, JunctionOvalLeavesFacesInTheDrawingColour) {
  auto st = planta();
  TBarraViga b1 = barraHorizontal(1, 2, 3), b2 = barraHorizontal(2, 3, 3);
  b2.nvigasinicio = 1;
  acrescentaViga(*st, {b1, b2});
  st->AchouAViga = 1;
  vz::RecordingCanvas c;
  Image3Click(*st, c);
  const Op o = unico(c.of(Kind::Ellipse));
  EXPECT_EQ(o.v, (std::vector<double>{std::floor(64 * 1.94), 600, std::floor(64 * 2.06), 616}));
  EXPECT_EQ(o.st.strokeColor, kVermelho);
  const auto f = linhas(c, 128, 600, 192, 600);
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[1].st.strokeColor, tab(7));
}

TEST(PlanRenderer, FreeSlotsAndBadBarNumbersDrawNothing) {
  auto st = planta();
  acrescentaViga(*st, {barraHorizontal(1, 3, 3)});
  // The bar stays in the state's table; with no beam listing it, it must not be drawn.
  st->Vigas[1].numerobarras = 0;
  TViga v;
  v.numerobarras = 2;
  v.barras[1] = 5000;
  v.barras[2] = -1;
  st->Vigas[2] = v;
  st->NumeroDeVigas = 2;
  vz::RecordingCanvas c;
  Image3Click(*st, c);
  EXPECT_EQ(c.ops.size(), 3u);  // the background only
}

// ---- Slabs, columns, openings ------------------------------------------------------------

TEST(PlanRenderer, SlabRowsForBothOrientations) {
  struct Case {
    int32_t eixo;
    const char* rows[3];
  } casos[] = {
      {0, {"+_(1)3__+", "(2)2     (2)4", "+_(1)1__+"}},
      {1, {"+_(2)2__+", "(1)1     (1)3", "+_(2)4__+"}},
  };
  for (const auto& cs : casos) {
    SCOPED_TRACE(cs.eixo);
    auto st = planta();
    TLaje l;
    l.xref = 4, l.yref = 4, l.eixo = cs.eixo, l.tipolaje = 2, l.alturalaje = 12;
    l.lx = 4.5f, l.ly = 3.2f, l.contornoautomatico = 1;
    const int32_t cb[4] = {1, 2, 1, 2};
    for (int k = 0; k < 4; ++k) l.condicaobordo[0][k] = cb[k];
    l.xvertice[1] = 2, l.yvertice[1] = 2;
    st->AcrescentaLaje(l);
    vz::RecordingCanvas c;
    Image3Click(*st, c);
    const auto t = c.of(Kind::Text);
    ASSERT_EQ(t.size(), 8u);
    // The literal is split after the hexadecimal escape because the letter a is itself a
    // hexadecimal digit and would be read as part of it. The size text gives ly before lx, with
    // decimal commas.
    const char* esperado[8] = {"L1", "Maci\xE7" "a", "h 12 cm", "(3,200 - 4,500 m)", "AUTO",
                               cs.rows[0], cs.rows[1], cs.rows[2]};
    // At 64 pixels a metre the labels are 0,21 x 64 = 13,44 pixels: a label
    // box reaches 13,44 + 5 pixels above its anchor, so rows are 19 pixels
    // apart (not 10).
    const int dy[8] = {-4 * 19, -3 * 19, -2 * 19, -19, 19, 2 * 19, 3 * 19, 4 * 19};
    // The anchor is (256, 544). Row 1 has its bottom at 487 and its top at 487 - 18.44 = 468.56,
    // truncated to 468, which just touches the bottom of row 0 at 468. A spacing of 18 would make
    // them overlap.
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(t[k].text, esperado[k]);
      EXPECT_EQ(t[k].v[0], 256 - 20);
      EXPECT_EQ(t[k].v[3], 544 + dy[k]);
      EXPECT_EQ(t[k].st.fillColor, tab(4));
      // No row's box reaches into the next one's.
      if (k > 0) { EXPECT_GE(t[k].v[1], t[k - 1].v[3]) << k; }
    }
    const Op anel = unico(c.of(Kind::Ellipse));
    EXPECT_EQ(anel.v, (std::vector<double>{std::floor(64 * 2.1), std::floor(800 - 64 * 2.2), std::floor(64 * 2.2),
                                           std::floor(800 - 64 * 2.1)}));
    EXPECT_EQ(anel.st.strokeThickness, 4.0f);
    EXPECT_EQ(anel.st.strokeColor, tab(7));
  }
}

TEST(PlanRenderer, SlabsSkippedAtTheOriginKindRepeatsLabelSelectedRingLime) {
  auto st = planta();
  TLaje l;
  st->AcrescentaLaje(l);  // (0, 0): removed
  // Only a reference point at exactly (0, 0) marks a removed slab; one millimetre is enough to be
  // drawn. The skipped slab keeps its slot, so this one is L2.
  l.yref = 0.001;
  l.tipolaje = 0;
  st->AcrescentaLaje(l);
  st->AchouALaje = 2;
  vz::RecordingCanvas c;
  Image3Click(*st, c);
  EXPECT_TRUE(c.texts("L1").empty());
  EXPECT_EQ(c.texts("L2").size(), 2u);  // label row, and again in the kind row
  EXPECT_EQ(unico(c.of(Kind::Ellipse)).st.strokeColor, kLima);
  EXPECT_EQ(c.texts("Manual").size(), 1u);
}

TEST(PlanRenderer, ColumnLabelLoadMarkAndOutline) {
  auto st = planta();
  st->cordxf = 15;  // 14 - cordxf falls outside the palette: clamped to black
  st->corpilar = 2;  // corpilar - 4 likewise
  TPilarPlanta p;
  MontaRetangulo(p, 2, 2, 1, 0, 0.25, 0.5);
  p.bw = 25, p.h = 50, p.continuo = 1, p.canto = 1, p.carga = 300;
  st->AcrescentaPilar(p);
  TPilarPlanta q;
  MontaCirculo(q, 4, 4, 40);
  q.continuo = 0;
  st->AcrescentaPilar(q);
  // A copy that keeps the load of 300, so that only the empty section can be the reason why its
  // label and load mark are missing.
  TPilarPlanta vazio = p;
  vazio.secao = 0;
  st->AcrescentaPilar(vazio);
  TPilarPlanta contorno;
  MontaContorno(contorno, 6, p.xcontorno, p.ycontorno);
  contorno.continuo = 1;
  st->AcrescentaPilar(contorno);
  vz::RecordingCanvas c;
  Image3Click(*st, c);

  // canto 1: label at corner 2 (2.25, 2) = pixel (144, 672), moved 5 left and up.
  const Op l1 = unico(c.texts("P1"));
  EXPECT_EQ(l1.v[0], 139);
  EXPECT_EQ(l1.v[3], 667);
  // Load mark: the pick marker at corner 1, pixel (128, 672).
  EXPECT_EQ(unico(linhas(c, 118, 662, 138, 682)).st.strokeColor, tab(0));
  // Outline 1-2, 2-3, 3-4, 1-4 at thickness 2.
  const Op lado = unico(linhas(c, 128, 672, 144, 672));
  EXPECT_EQ(lado.st.strokeColor, tab(2));
  EXPECT_EQ(lado.st.strokeThickness, 2.0f);
  EXPECT_EQ(linhas(c, 128, 672, 128, 704).size(), 1u);
  // The circle starts on this floor: corpilar - 4, radius 0.2 m about corner 1.
  const Op circ = unico(c.of(Kind::Ellipse));
  EXPECT_EQ(circ.v, (std::vector<double>{std::floor(64 * 3.8), std::floor(800 - 64 * 3.8), std::floor(64 * 4.2),
                                          std::floor(800 - 64 * 4.2)}));
  EXPECT_EQ(circ.st.strokeColor, tab(0));
  EXPECT_EQ(unico(c.texts("P2")).st.fillColor, tab(2));
  EXPECT_TRUE(c.texts("P3").empty());  // empty slot: no label, no load mark
  EXPECT_EQ(c.texts("P4").size(), 1u);  // an outline of 6 vertices: label only
  EXPECT_EQ(linhas(c, 118, 682, 138, 662).size(), 1u);
}

TEST(PlanRenderer, DoorsAndWindows) {
  auto st = planta();
  TPortaJanela j;
  j.xp1 = 1, j.yp1 = 3, j.xp2 = 1, j.yp2 = 2.75, j.xp3 = 2, j.yp3 = 3, j.xp4 = 2, j.yp4 = 2.75;
  j.viga = 1;
  st->AcrescentaJanela(j);
  TPortaJanela removida = j;
  // A door or window that belongs to no beam counts as removed and keeps its slot without being
  // drawn.
  removida.viga = 0;
  st->AcrescentaJanela(removida);
  st->AchouAJanela = 1;
  vz::RecordingCanvas c;
  Image3Click(*st, c);
  const Op t = unico(c.texts("PJ1"));
  EXPECT_EQ(t.v[0], 96 - 35);  // midpoint of P1P3, 35 left
  EXPECT_EQ(t.v[3], 608 - 5);
  EXPECT_EQ(t.st.fillColor, tab(13));
  EXPECT_TRUE(c.texts("PJ2").empty());
  // The selected opening is outlined in 15 minus its colour, 15 - 13 = 2, while its label keeps
  // colour 13. The side checked is P1 to P2, from y = 3 to 2.75.
  EXPECT_EQ(unico(linhas(c, 64, 608, 64, 624)).st.strokeColor, tab(15 - 13));
}

// ---- Bad values ----------------------------------------------------------------------------

TEST(PlanRenderer, SettingsOutsideTheirRangesAreClamped) {
  auto st = planta();
  st->cordxf = 40;
  st->corviga = -3;
  st->corparede = 1;  // corparede - 2 below the palette
  st->nupisel = 30;   // more picks than the lists hold
  // Only the counts are changed and no rows are added, so the run has to limit its loops to the
  // tables. These counts have no assertion of their own; reaching the checks below is the test.
  st->NumeroDeLinhasDXF = 20000;
  st->NumeroDePilaresDxf = 500;
  st->NumeroDeLajes = -2;
  st->numerolinhasaux = 1000;
  st->NumeroDePontosDxf = 200000;
  st->CheckBoxponto = true;
  TBarraViga b = barraHorizontal(1, 3, 3);
  b.alturaparede = 260;
  b.cargaextra = 5;
  acrescentaViga(*st, {b});
  st->PisoAtivo = 99;
  vz::RecordingCanvas c;
  Image3Click(*st, c);
  const auto centro = linhas(c, 64, 608, 192, 608);
  ASSERT_EQ(centro.size(), 2u);
  // corparede - 2 = -1 is raised to 0, and corviga = -3 on the face below likewise.
  EXPECT_EQ(centro[1].st.strokeColor, tab(0));
  EXPECT_EQ(linhas(c, 64, 600, 192, 600)[0].st.strokeColor, tab(0));
}

// Called directly instead of through the hook. The first call draws nothing, so the same canvas
// can be used again and the two operations belong to the second call. The mark reaches 10 pixels
// each way from (64, 736).
TEST(PlanRenderer, MarcaPontosVigaWithoutAndWithAPoint) {
  auto st = planta();
  vz::RecordingCanvas c;
  marcapontosviga(*st, c);
  EXPECT_TRUE(c.ops.empty());
  st->nuptauxvg = 1;
  st->ptsvgX[1] = 1;
  st->ptsvgY[1] = 1;
  marcapontosviga(*st, c);
  ASSERT_EQ(c.ops.size(), 2u);
  EXPECT_EQ(c.ops[0].v, (std::vector<double>{54, 726, 74, 746}));
  EXPECT_EQ(c.ops[0].st.strokeColor, tab(7));
}
