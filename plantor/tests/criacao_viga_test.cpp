// Beam creation on tiny floors: supports on columns, junctions, crossings,
// the cutter's cases, arcs, short free ends, the capacity refusals and a
// floor saved and read back.
#include <gtest/gtest.h>

#include <cmath>

#include "plantor/architecture/ArquivosDeLancamento.h"
#include "plantor/architecture/tests/PisoExemplo.h"
#include "plantor/tests/VigaFixture.h"
#include "shared/tests/TempBase.h"

using namespace vz::plantor;
using namespace vz::plantor::teste;

namespace {

TEST(CriaViga, TwoWallPointsGiveOneFreeBar) {
  Piso f;
  const int32_t v = Viga(f.st, {{1, 1}, {6, 1}});
  ASSERT_EQ(v, 1);
  const TViga& V = f.st.Vigas[1];
  EXPECT_EQ(V.numerobarras, 1);
  EXPECT_EQ(V.iniciolivre, 1);
  EXPECT_EQ(V.fimlivre, 1);
  EXPECT_EQ(V.numeroapelido, 1);
  EXPECT_EQ(V.referencia, kCentro);
  const TBarraViga& b = Barra(f.st, 1, 1);
  EXPECT_DOUBLE_EQ(V.xextremo[0], b.xesqinicio);
  EXPECT_DOUBLE_EQ(V.yextremo[2], b.ydirinicio);
  EXPECT_DOUBLE_EQ(V.xextremo[4], b.xcentrofim);
  EXPECT_EQ(f.st.NumeroDeVigas, 1);
  EXPECT_EQ(f.st.NumeroBarrasViga, 1);
  EXPECT_EQ(f.st.nuptauxvg, 0);  // ready for the next beam
}

TEST(CriaViga, OnePointIsRefusedAndAFreedSlotIsReused) {
  Piso f;
  Entra(f.st, {{1, 1}});
  EXPECT_EQ(CriaViga(f.st, {}).viga, 0);
  EXPECT_EQ(f.ultima(), kCriticaSemViga);
  EXPECT_EQ(f.st.NumeroDeVigas, 0);

  Viga(f.st, {{1, 1}, {6, 1}});
  Viga(f.st, {{1, 3}, {6, 3}});
  f.st.Vigas[1].numerobarras = 0;  // removed
  EXPECT_EQ(Viga(f.st, {{1, 8}, {6, 8}}), 1);
  EXPECT_EQ(f.st.NumeroDeVigas, 2);
  EXPECT_EQ(Viga(f.st, {{1, 9}, {6, 9}}), 3);
  EXPECT_EQ(f.st.NumeroDeVigas, 3);
  // A point repeated leaves its segment without lines: refused, nothing made.
  Entra(f.st, {{6, 12}, {6, 12}});
  const auto antes = Bytes(f.st);
  EXPECT_EQ(CriaViga(f.st, {kCentro}).viga, 0);
  EXPECT_NE(f.ultima().find("não tem comprimento"), std::string::npos);
  EXPECT_EQ(Bytes(f.st), antes);
}

// Supports at the start and at the end on columns of 20 x 40 cm.
TEST(ApoioEmPilar, StartAndEndOnColumns) {
  struct Caso {
    const char* nome;
    float bw;
    bool segundoPilar;  // a later column also within reach of the start
    int32_t pilar;
    double xInicio;      // the first bar's left face start
    double xExtremo;     // the start outline, left face
    int32_t cantos;      // crossings of the left face with the column's edges
  } casos[] = {
      {"square start", 20, false, 1, 0.2, 0.0, 2},
      {"beam wider than the column", 60, false, 1, 0.2, 0.0, 0},
      {"the later column wins", 20, true, 3, 0.25, 0.05, 2},
  };
  for (const auto& k : casos) {
    Piso f;
    Pilar(f.st, 0, 0, 0.2, 0.4);
    Pilar(f.st, 5, 0, 5.2, 0.4);
    if (k.segundoPilar) Pilar(f.st, 0.05, 0.05, 0.25, 0.35);
    const int32_t v = Viga(f.st, {{0.1, 0.2}, {5.1, 0.2}}, k.bw);
    ASSERT_EQ(v, 1) << k.nome;
    const TViga& V = f.st.Vigas[1];
    const TBarraViga& b = Barra(f.st, 1, 1);
    EXPECT_EQ(V.pilarinicio, k.pilar) << k.nome;
    EXPECT_EQ(b.pilarinicio, k.pilar) << k.nome;
    EXPECT_EQ(V.iniciolivre, 0) << k.nome;
    EXPECT_NEAR(b.xesqinicio, k.xInicio, 1e-9) << k.nome;
    EXPECT_NEAR(V.xextremo[0], k.xExtremo, 1e-9) << k.nome;
    EXPECT_EQ(V.cantoesqinicio, k.cantos) << k.nome;
    // The end rests on the second column: near face 5.0, far face 5.2.
    EXPECT_EQ(V.pilarfim, 2) << k.nome;
    EXPECT_NEAR(b.xcentrofim, 5.0, 1e-9) << k.nome;
    EXPECT_NEAR(V.xextremo[4], 5.2, 1e-9) << k.nome;
    EXPECT_EQ(V.fimlivre, 0) << k.nome;
  }
}

TEST(ApoioEmPilar, AMiddleColumnSplitsTheBar) {
  Piso f;
  Pilar(f.st, 0, 0, 0.2, 0.4);
  Pilar(f.st, 5, 0, 5.2, 0.4);
  Pilar(f.st, 10, 0, 10.2, 0.4);
  ASSERT_EQ(Viga(f.st, {{0.1, 0.2}, {10.1, 0.2}}), 1);
  const TViga& V = f.st.Vigas[1];
  ASSERT_EQ(V.numerobarras, 2);
  const TBarraViga &a = Barra(f.st, 1, 1), &b = Barra(f.st, 1, 2);
  EXPECT_EQ(a.tipofim, kPontaPilar);
  EXPECT_EQ(a.pilarfim, 2);
  EXPECT_NEAR(a.xcentrofim, 5.0, 1e-9);
  EXPECT_EQ(b.tipoinicio, kPontaPilar);
  EXPECT_EQ(b.pilarinicio, 2);
  EXPECT_NEAR(b.xcentroinicio, 5.2, 1e-9);
  EXPECT_EQ(a.arestasesqfim, 2);
  EXPECT_EQ(V.pilarinicio, 1);
  EXPECT_EQ(V.pilarfim, 3);
  EXPECT_EQ(VaosDaViga(f.st, 1), 2);
}

TEST(ApoioEmPilar, FarFaceWithinFiveCentimetresOfAVertexAddsNoBar) {
  Piso f;
  Pilar(f.st, 0, 0, 0.2, 0.4);
  const int32_t c = Pilar(f.st, 4.92, 0, 5.12, 0.4);
  ASSERT_EQ(Viga(f.st, {{0.1, 0.2}, {5.1, 0.2}, {5.1, 5}}), 1);
  const TViga& V = f.st.Vigas[1];
  ASSERT_EQ(V.numerobarras, 2);
  const TBarraViga &a = Barra(f.st, 1, 1), &b = Barra(f.st, 1, 2);
  EXPECT_EQ(a.tipofim, kPontaPilar);
  EXPECT_EQ(a.pilarfim, c);
  EXPECT_NEAR(a.xcentrofim, 4.92, 1e-9);  // the near face
  EXPECT_EQ(b.tipoinicio, kPontaPilar);
  EXPECT_EQ(b.pilarinicio, c);
}

// An existing beam on two columns, y = 5, from x 0,2 to 10,0.
int32_t VigaApoiada(PlantorState& st, double y = 5) {
  Pilar(st, 0, y - 0.2, 0.2, y + 0.2);
  Pilar(st, 10, y - 0.2, 10.2, y + 0.2);
  return Viga(st, {{0.1, y}, {10.1, y}});
}

TEST(Juncoes, TJunctionCutsTheExistingBeam) {
  Piso f;
  ASSERT_EQ(VigaApoiada(f.st), 1);
  ResultadoCriaViga r;
  Entra(f.st, {{5, 1}, {5, 5}});
  r = CriaViga(f.st, {kCentro});
  ASSERT_EQ(r.viga, 2);
  const TViga& V = f.st.Vigas[2];
  const TBarraViga& L = Barra(f.st, 2, 1);
  EXPECT_EQ(V.fimlivre, 0);
  EXPECT_EQ(V.nvigasfim, 1);
  EXPECT_EQ(V.vigasfim[1], 1);
  EXPECT_NEAR(L.ycentrofim, 4.9, 1e-9);  // the face turned towards it
  EXPECT_NEAR(V.yextremo[4], 5.1, 1e-9);  // the outline on the opposite face
  EXPECT_EQ(V.iniciolivre, 1);
  ASSERT_EQ(r.cortadas, std::vector<int32_t>{1});
  // The existing beam is cut in two meeting on the new beam's centre line.
  ASSERT_EQ(f.st.Vigas[1].numerobarras, 2);
  const TBarraViga &o1 = Barra(f.st, 1, 1), &o2 = Barra(f.st, 1, 2);
  EXPECT_NEAR(o1.xcentrofim, 5.0, 1e-9);
  EXPECT_NEAR(o2.xcentroinicio, 5.0, 1e-9);
  EXPECT_EQ(o1.nvigasfim, 1);
  EXPECT_EQ(o1.vigasfim[1], 2);
  EXPECT_EQ(o2.nvigasinicio, 1);
  EXPECT_EQ(o2.vigasinicio[1], 2);
  EXPECT_EQ(o2.pilarfim, 2);  // the second piece keeps the end column
  EXPECT_EQ(o1.pilarfim, 0);
}

TEST(Juncoes, EndToEndWithinFiveMillimetresAtTheStartOnlyExactlyAtTheEnd) {
  // Start: a beam continuing out of the free end of an existing one.
  Piso f;
  Pilar(f.st, 0, 4.8, 0.2, 5.2);
  ASSERT_EQ(Viga(f.st, {{0.1, 5}, {5, 5}}), 1);
  Entra(f.st, {{5, 5}, {10, 5.004}});
  ResultadoCriaViga r = CriaViga(f.st, {kCentro});
  ASSERT_EQ(r.viga, 2);
  EXPECT_TRUE(r.cortadas.empty());
  EXPECT_EQ(f.st.Vigas[2].iniciolivre, 0);
  EXPECT_EQ(f.st.Vigas[2].vigasinicio[1], 1);
  EXPECT_EQ(f.st.Vigas[1].numerobarras, 1);
  EXPECT_EQ(Barra(f.st, 1, 1).nvigasfim, 1);
  EXPECT_EQ(Barra(f.st, 1, 1).vigasfim[1], 2);

  // End: the same faces (8e-5 m apart) are no end-to-end join there.
  Piso g;
  Pilar(g.st, 10, 4.8, 10.2, 5.2);
  ASSERT_EQ(Viga(g.st, {{5.2, 5}, {10.1, 5}}), 1);
  Entra(g.st, {{0.5, 5.004}, {5.2, 5}});
  r = CriaViga(g.st, {kCentro});
  ASSERT_EQ(r.viga, 2);
  EXPECT_EQ(r.cortadas, std::vector<int32_t>{1});
  EXPECT_EQ(Barra(g.st, 1, 1).nvigasinicio + Barra(g.st, 1, 1).nvigasfim, 1);
}

// A free beam along x = 5 from y 1 to 5 met square by a new beam along y = 5 + e
// that starts or ends on x = 5. The meeting point of the centre lines lies on
// the new beam's end; beyond the old beam's end (e > 0) the start still takes
// the junction, the end does not. (5 cm beyond, the new beam's face still
// crosses the old beam's side, so the crossing pass cuts it there and lists it
// on the last bar; the beam's own end stays free.)
TEST(Juncoes, BeyondTheOtherBarsEndOnlyTheStartJoins) {
  struct Caso {
    const char* nome;
    double e;
    bool inicioJunta, fimJunta;
  } casos[] = {
      {"on its centre segment, 5 cm short of its end", -0.05, true, true},
      {"5 cm beyond its end", 0.05, true, false},
      // Its line runs on, but the bar ends 2 m short of the new beam: no support.
      {"2 m beyond its end", 2.0, false, false},
  };
  for (const Caso& k : casos) {
    const double y = 5 + k.e;
    for (const bool noInicio : {true, false}) {
      SCOPED_TRACE(std::string(k.nome) + (noInicio ? ", at the start" : ", at the end"));
      Piso f;
      ASSERT_EQ(Viga(f.st, {{5, 1}, {5, 5}}), 1);
      const int32_t v = noInicio ? Viga(f.st, {{5, y}, {10, y}}) : Viga(f.st, {{10, y}, {5, y}});
      ASSERT_EQ(v, 2);
      const TViga& V = f.st.Vigas[2];
      const bool junta = noInicio ? k.inicioJunta : k.fimJunta;
      const int32_t livre = noInicio ? V.iniciolivre : V.fimlivre;
      const int32_t n = noInicio ? V.nvigasinicio : V.nvigasfim;
      const int32_t primeira = noInicio ? V.vigasinicio[1] : V.vigasfim[1];
      EXPECT_EQ(livre, junta ? 0 : 1);
      EXPECT_EQ(n, junta ? 1 : 0);
      EXPECT_EQ(primeira, junta ? 1 : 0);
      if (noInicio) { EXPECT_EQ(Barra(f.st, 2, 1).nvigasinicio, junta ? 1 : 0); }
      // The other end stays free.
      EXPECT_EQ(noInicio ? V.fimlivre : V.iniciolivre, 1);
    }
  }
}

// The same free beam along x = 5 from y 1 to 5, met square by a 20 cm beam
// whose centre line passes up to 15 cm beyond one of its ends: the meeting
// belongs to that end, which moves onto the new beam's near face and lists
// it. (Cutting the bar "in the middle" there would extend it past its end,
// leave a piece running backwards and drop the rest as a short free start:
// the old beam's 4 m would be lost.) The new beam either starts on x = 5
// (junction at its start) or ends there (the crossing pass cuts the old beam).
// A beam along x = 1 on three columns (y 0, 3 and 8; the middle one 20 cm
// or 40 cm deep along the beam) and a new beam resting on its second bar at
// y 5,5, started or ended there. The first bar's line runs on through the
// middle column to the new beam, but only the second bar is met: it is split
// at the new beam, and the first bar still ends at the middle column's face.
// (Met too, the first bar was listed first and cut instead: it ran on over
// the column to y 5,5, the beam graph lost the junction, and the rooms on
// either side of the new beam could not be captured as slabs.)
TEST(Juncoes, ABeamRestingOnALaterBarCutsThatBarOnly) {
  for (const double h : {0.2, 0.4}) {
    for (const bool noInicio : {true, false}) {
      SCOPED_TRACE(std::string(noInicio ? "started" : "ended") + " on it, middle column " +
                   std::to_string(int(h * 100)) + " cm");
      Piso f;
      Pilar(f.st, 0.9, -0.1, 1.1, 0.1);
      const int32_t meio = Pilar(f.st, 0.9, 3 - h / 2, 1.1, 3 + h / 2);
      Pilar(f.st, 0.9, 7.9, 1.1, 8.1);
      ASSERT_EQ(Viga(f.st, {{1, 0}, {1, 8}}), 1);
      ASSERT_EQ(f.st.Vigas[1].numerobarras, 2);
      const int32_t v = noInicio ? Viga(f.st, {{1, 5.5}, {6, 5.5}}) : Viga(f.st, {{6, 5.5}, {1, 5.5}});
      ASSERT_EQ(v, 2);
      const TViga& V = f.st.Vigas[2];
      EXPECT_EQ(noInicio ? V.nvigasinicio : V.nvigasfim, 1);
      EXPECT_EQ(noInicio ? V.vigasinicio[1] : V.vigasfim[1], 1);
      const TViga& O = f.st.Vigas[1];
      ASSERT_EQ(O.numerobarras, 3);
      const TBarraViga &a = Barra(f.st, 1, 1), &b = Barra(f.st, 1, 2), &c = Barra(f.st, 1, 3);
      EXPECT_NEAR(a.ycentrofim, 3 - h / 2, 1e-9);
      EXPECT_EQ(a.pilarfim, meio);
      EXPECT_EQ(a.nvigasfim, 0);
      EXPECT_NEAR(b.ycentroinicio, 3 + h / 2, 1e-9);
      EXPECT_EQ(b.pilarinicio, meio);
      EXPECT_NEAR(b.ycentrofim, 5.5, 1e-9);
      EXPECT_EQ(b.pilarfim, 0);
      EXPECT_EQ(b.nvigasfim, 1);
      EXPECT_EQ(b.vigasfim[1], 2);
      EXPECT_NEAR(c.ycentroinicio, 5.5, 1e-9);
      EXPECT_EQ(c.nvigasinicio, 1);
      EXPECT_EQ(c.vigasinicio[1], 2);
      EXPECT_NEAR(c.ycentrofim, 7.9, 1e-9);
    }
  }
}

TEST(Juncoes, AMeetingJustBeyondTheOtherBeamsEndJoinsThatEnd) {
  for (const bool noFimDaAntiga : {true, false}) {
    for (const double e : {0.05, 0.10, 0.12, 0.15}) {
      // The new beam's centre line and, beyond the old end, its near face.
      const double y = noFimDaAntiga ? 5 + e : 1 - e;
      const double face = y - 0.1;
      for (const bool noInicio : {true, false}) {
        SCOPED_TRACE(std::string(noFimDaAntiga ? "beyond the old end" : "before the old start") + ", e = " +
                     std::to_string(e) + (noInicio ? ", new beam starting there" : ", new beam ending there"));
        Piso f;
        ASSERT_EQ(Viga(f.st, {{5, 1}, {5, 5}}), 1);
        const int32_t v = noInicio ? Viga(f.st, {{5, y}, {10, y}}) : Viga(f.st, {{10, y}, {5, y}});
        ASSERT_EQ(v, 2);
        const TViga& O = f.st.Vigas[1];
        ASSERT_EQ(O.numerobarras, 1);
        const TBarraViga& b = Barra(f.st, 1, 1);
        // The whole bar stays, running forwards from its far end to a point
        // within the new beam's width (at the end: its near face).
        const double longe = noFimDaAntiga ? b.ycentroinicio : b.ycentrofim;
        const double perto = noFimDaAntiga ? b.ycentrofim : b.ycentroinicio;
        EXPECT_NEAR(longe, noFimDaAntiga ? 1.0 : 5.0, 1e-9);
        EXPECT_LE(std::fabs(perto - y), 0.1 + 1e-9);
        if (noFimDaAntiga) { EXPECT_NEAR(perto, face, 1e-9); }
        EXPECT_GT(b.ycentrofim, b.ycentroinicio);
        EXPECT_NEAR(b.xcentroinicio, 5, 1e-9);
        EXPECT_NEAR(b.xcentrofim, 5, 1e-9);
        // The new beam is listed at the near end only; the far end stays free.
        const int32_t nPerto = noFimDaAntiga ? O.nvigasfim : O.nvigasinicio;
        const int32_t vPerto = noFimDaAntiga ? O.vigasfim[1] : O.vigasinicio[1];
        const int32_t nBarraPerto = noFimDaAntiga ? b.nvigasfim : b.nvigasinicio;
        const int32_t vBarraPerto = noFimDaAntiga ? b.vigasfim[1] : b.vigasinicio[1];
        EXPECT_EQ(nPerto, 1);
        EXPECT_EQ(vPerto, 2);
        EXPECT_EQ(nBarraPerto, 1);
        EXPECT_EQ(vBarraPerto, 2);
        EXPECT_EQ(noFimDaAntiga ? O.fimlivre : O.iniciolivre, 0);
        EXPECT_EQ(noFimDaAntiga ? O.nvigasinicio : O.nvigasfim, 0);
        EXPECT_EQ(noFimDaAntiga ? b.nvigasinicio : b.nvigasfim, 0);
        EXPECT_EQ(noFimDaAntiga ? O.iniciolivre : O.fimlivre, 1);
      }
    }
  }
}

TEST(Cruzamentos, CrossingTwoParallelBeamsGivesThreeBars) {
  Piso f;
  for (double x : {3.0, 6.0}) {
    Pilar(f.st, x - 0.1, 0.8, x + 0.1, 1.2);
    Pilar(f.st, x - 0.1, 8.8, x + 0.1, 9.2);
    ASSERT_GT(Viga(f.st, {{x, 1}, {x, 9}}), 0);
  }
  Entra(f.st, {{1, 5}, {9, 5}});
  const ResultadoCriaViga r = CriaViga(f.st, {kCentro});
  ASSERT_EQ(r.viga, 3);
  ASSERT_EQ(f.st.Vigas[3].numerobarras, 3);
  EXPECT_EQ(r.cortadas, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(f.st.Vigas[1].numerobarras, 2);
  EXPECT_EQ(f.st.Vigas[2].numerobarras, 2);
  const TBarraViga &a = Barra(f.st, 3, 1), &b = Barra(f.st, 3, 2), &c = Barra(f.st, 3, 3);
  EXPECT_NEAR(a.xcentrofim, 2.9, 1e-9);
  EXPECT_NEAR(b.xcentroinicio, 3.1, 1e-9);
  EXPECT_NEAR(b.xcentrofim, 5.9, 1e-9);
  EXPECT_NEAR(c.xcentroinicio, 6.1, 1e-9);
  EXPECT_EQ(a.nvigasfim, 1);
  EXPECT_EQ(a.vigasfim[1], 1);
  EXPECT_EQ(c.vigasinicio[1], 2);
  EXPECT_EQ(VaosDaViga(f.st, 3), 1);  // two supports along, free ends
}

// The beam cutter's cases on a free beam of three bars along y = 5 (x 0,5 -
// 3 - 6 - 9) met from below by a beam 20 cm wide centred on x = c.
TEST(AjustaVigaCortada, CasesByWhereTheJunctionLies) {
  struct Caso {
    const char* nome;
    double c;
    int32_t w;
    CasoCorte caso;
    int32_t barras;  // bars of the cut beam after the cut
  } casos[] = {
      {"S", 4.5, 2, CasoCorte::S, 4},   {"A1", 3.0, 2, CasoCorte::A1, 3}, {"A2", 0.5, 1, CasoCorte::A2, 3},
      {"B1", 6.0, 2, CasoCorte::B1, 3}, {"B2", 9.0, 3, CasoCorte::B2, 3},
  };
  for (const auto& k : casos) {
    Piso f;
    ASSERT_EQ(Viga(f.st, {{0.5, 5}, {3, 5}, {6, 5}, {9, 5}}), 1) << k.nome;
    ASSERT_EQ(f.st.Vigas[1].numerobarras, 3);
    CorteViga c;
    c.viga = 1;
    c.posicao = k.w;
    c.nova = 7;
    c.x[1] = k.c - 0.1, c.y[1] = 4.9;
    c.x[5] = k.c + 0.1, c.y[5] = 4.9;
    c.x[2] = k.c - 0.1, c.y[2] = 5.1;
    c.x[6] = k.c + 0.1, c.y[6] = 5.1;
    EXPECT_EQ(CasoDoCorte(f.st, c), k.caso) << k.nome;
    EstadoCorte e;
    ASSERT_TRUE(AjustaVigaCortada(f.st, e, c)) << k.nome;
    const TViga& V = f.st.Vigas[1];
    EXPECT_EQ(V.numerobarras, k.barras) << k.nome;
    EXPECT_EQ(e.vigaanterior, 1);
    auto lista = [](int32_t n, const int32_t* l) { return n >= 1 && l[n] == 7; };
    const TBarraViga& O = Barra(f.st, 1, k.w);
    switch (k.caso) {
      case CasoCorte::S: {
        const TBarraViga& N = Barra(f.st, 1, k.w + 1);
        EXPECT_TRUE(lista(O.nvigasfim, O.vigasfim));
        EXPECT_TRUE(lista(N.nvigasinicio, N.vigasinicio));
        EXPECT_NEAR(O.xcentrofim, 4.5, 1e-9);
        EXPECT_NEAR(N.xcentroinicio, 4.5, 1e-9);
        EXPECT_EQ(N.tipoinicio, 1);
        break;
      }
      case CasoCorte::A1:
        EXPECT_TRUE(lista(O.nvigasinicio, O.vigasinicio));
        EXPECT_TRUE(lista(Barra(f.st, 1, 1).nvigasfim, Barra(f.st, 1, 1).vigasfim));
        EXPECT_NEAR(O.xcentroinicio, 3.0, 1e-9);
        break;
      case CasoCorte::A2:
        EXPECT_TRUE(lista(V.nvigasinicio, V.vigasinicio));
        EXPECT_EQ(V.iniciolivre, 0);
        EXPECT_NEAR(O.xesqinicio, 0.6, 1e-9);  // P6
        break;
      case CasoCorte::B1:
        EXPECT_TRUE(lista(O.nvigasfim, O.vigasfim));
        EXPECT_TRUE(lista(Barra(f.st, 1, 3).nvigasinicio, Barra(f.st, 1, 3).vigasinicio));
        EXPECT_NEAR(O.xcentrofim, 6.0, 1e-9);
        break;
      case CasoCorte::B2:
        EXPECT_TRUE(lista(V.nvigasfim, V.vigasfim));
        EXPECT_EQ(V.fimlivre, 0);
        // On the new beam's face turned towards the bar (x = 8,9), its
        // outline on the far face (x = 9,1).
        EXPECT_NEAR(O.xesqfim, 8.9, 1e-9);
        EXPECT_NEAR(O.yesqfim, 5.1, 1e-9);
        EXPECT_NEAR(V.xextremo[3], 9.1, 1e-9);
        break;
      default: break;
    }
    // A second call for the same beam changes nothing.
    const auto antes = Bytes(f.st);
    ASSERT_TRUE(AjustaVigaCortada(f.st, e, c));
    EXPECT_EQ(Bytes(f.st), antes) << k.nome;
  }
}

TEST(AjustaVigaCortada, AFreeStartUpToNineMetresIsDroppedALongerOneStays) {
  for (const auto& [inicio, fica] : {std::pair{0.5, false}, std::pair{-20.0, true}}) {
    Piso f;
    const double x0 = 30 + inicio;  // the junction lies at x = 39
    ASSERT_EQ(Viga(f.st, {{x0, 5}, {60, 5}}), 1);  // a free end of 21 m stays
    CorteViga c;
    c.viga = 1;
    c.posicao = 1;
    c.nova = 7;
    c.x[1] = 38.9, c.y[1] = 4.9;
    c.x[5] = 39.1, c.y[5] = 4.9;
    c.x[2] = 38.9, c.y[2] = 5.1;
    c.x[6] = 39.1, c.y[6] = 5.1;
    EstadoCorte e;
    ASSERT_TRUE(AjustaVigaCortada(f.st, e, c));
    EXPECT_EQ(f.st.Vigas[1].numerobarras, fica ? 2 : 1) << inicio;
    EXPECT_EQ(f.st.Vigas[1].iniciolivre, fica ? 1 : 0) << inicio;
  }
}

// A drawing arc from 0 to 90 degrees, centre (10, 10), radius 5.
int32_t Arco(PlantorState& st) {
  TArcoDxf a;
  a.xc = 10;
  a.yc = 10;
  a.raio = 5;
  a.anguloinicial = 0;
  a.angulofinal = 90;
  return st.AcrescentaArcoDxf(a);
}

TEST(DivisaoDeArcos, AnArcBarBecomesChords) {
  struct Caso {
    const char* nome;
    bool arcoNoFim;
    int32_t barras;
  } casos[] = {{"arc point at the end: a first piece and eight chords", true, 9},
               {"arc point at the start: eight chords", false, 8}};
  for (const auto& k : casos) {
    Piso f;
    const int32_t a = Arco(f.st);
    std::vector<PontoV> pts{{15, 10}, {10, 15, kPontoVigaArco, a, 9}};
    if (!k.arcoNoFim) pts = {{10, 15, kPontoVigaArco, a, 9}, {15, 10}};
    ASSERT_EQ(Viga(f.st, pts), 1) << k.nome;
    const TViga& V = f.st.Vigas[1];
    ASSERT_EQ(V.numerobarras, k.barras) << k.nome;
    for (int32_t p = 1; p <= V.numerobarras; ++p) {
      const TBarraViga& b = Barra(f.st, 1, p);
      EXPECT_EQ(b.tipoinicio, kPontaCordaArco) << k.nome << p;
      EXPECT_EQ(b.tipofim, kPontaCordaArco) << k.nome << p;
      EXPECT_NEAR(std::hypot(b.xcentroinicio - 10, b.ycentroinicio - 10), 5, 1e-6) << k.nome << p;
      if (p > 1) { EXPECT_DOUBLE_EQ(b.xesqinicio, Barra(f.st, 1, p - 1).xesqfim) << k.nome << p; }
    }
    if (k.arcoNoFim) {
      const TBarraViga& b = Barra(f.st, 1, 1);
      EXPECT_LT(std::hypot(b.xcentrofim - b.xcentroinicio, b.ycentrofim - b.ycentroinicio), 1e-3);
    }
  }
}

TEST(AjustaBalancos, AStubOfTenCentimetresIsDroppedElevenStays) {
  struct Caso {
    double comprimento;
    int32_t pilarfim;
    bool cai;
  } casos[] = {{0.08, 0, true}, {0.1, 0, true}, {0.11, 0, false}, {0.08, 3, false}};
  for (const auto& k : casos) {
    Piso f;
    ASSERT_EQ(Viga(f.st, {{1, 1}, {6, 1}, {6 + k.comprimento, 1}}), 1);
    TViga& V = f.st.Vigas[1];
    TBarraViga& L = f.st.BarrasDaViga[V.barras[2]];
    TBarraViga& P = f.st.BarrasDaViga[V.barras[1]];
    L.nvigasinicio = 1;  // starts at a junction
    L.vigasinicio[1] = 9;
    P.nvigasfim = 1;
    P.vigasfim[1] = 9;
    L.pilarfim = k.pilarfim;
    EXPECT_EQ(AjustaBalancos(f.st), k.cai) << k.comprimento;
    EXPECT_EQ(V.numerobarras, k.cai ? 1 : 2) << k.comprimento;
    if (k.cai) {
      EXPECT_EQ(V.nvigasfim, 1);
      EXPECT_EQ(V.vigasfim[1], 9);
      EXPECT_EQ(V.fimlivre, 0);
      EXPECT_DOUBLE_EQ(V.xextremo[4], P.xcentrofim);
    }
  }
  // A one-bar beam is never changed.
  Piso g;
  Viga(g.st, {{1, 1}, {1.05, 1}});
  EXPECT_FALSE(AjustaBalancos(g.st));
}

TEST(ExportaContorno, TwoFaceLinesAmongTheDrawingLinesInOrder) {
  Piso f;
  for (double x : {0.5, 20.0}) {
    TLinhaDxf l;
    l.x1 = x;
    l.y1 = 9;
    l.x2 = x;
    l.y2 = 1;
    f.st.AcrescentaLinhaDxf(l);
  }
  ASSERT_EQ(Viga(f.st, {{6, 8}, {1, 2}}), 1);
  ASSERT_TRUE(ExportaContornoViga(f.st, 1));
  ASSERT_EQ(f.st.NumeroDeLinhasDXF, 4);
  // Numbered by position before the sort, which moves each line whole.
  std::vector<int32_t> numeros;
  for (int32_t i = 1; i <= 4; ++i) numeros.push_back(f.st.DXFlinha[i].numero);
  EXPECT_EQ(numeros, (std::vector<int32_t>{1, 3, 4, 2}));
  for (int32_t i = 1; i <= 4; ++i) {
    EXPECT_LE(f.st.DXFlinha[i].y1, f.st.DXFlinha[i].y2);
    if (i > 1) { EXPECT_LE(f.st.DXFlinha[i - 1].x1, f.st.DXFlinha[i].x1); }
  }
  EXPECT_EQ(f.st.DXFlinha[2].layer, 1);
  EXPECT_EQ(f.st.DXFlinha[3].layer, 1);
  EXPECT_DOUBLE_EQ(f.st.DXFlinha[4].x1, 20.0);
}

TEST(Capacidades, RefusalsLeaveTheTablesByteIdentical) {
  // The bar table: a crossing beam needing two splits and two cuts.
  {
    Piso f;
    for (double x : {3.0, 6.0}) {
      Pilar(f.st, x - 0.1, 0.8, x + 0.1, 1.2);
      Pilar(f.st, x - 0.1, 8.8, x + 0.1, 9.2);
      Viga(f.st, {{x, 1}, {x, 9}});
    }
    f.st.NumeroBarrasViga = kEntradasBarrasDaViga - 5;
    Entra(f.st, {{1, 5}, {9, 5}});
    const auto antes = Bytes(f.st);
    EXPECT_EQ(CriaViga(f.st, {kCentro}).viga, 0);
    EXPECT_NE(f.ultima().find("Barras de Vigas"), std::string::npos) << f.ultima();
    EXPECT_EQ(Bytes(f.st), antes);
    EXPECT_EQ(f.st.nuptauxvg, 2);  // the points stay for another try
  }
  // Six beams met at one start: the bar end lists hold five.
  {
    Piso f;
    for (int32_t i = 0; i < 6; ++i) {
      const double a = (i * 30 + 5) * 3.14159265 / 180;
      Viga(f.st, {{20 + 3 * std::cos(a), 20 + 3 * std::sin(a)}, {20 - 3 * std::cos(a), 20 - 3 * std::sin(a)}});
    }
    Entra(f.st, {{20, 20}, {25, 20.3}});
    const auto antes = Bytes(f.st);
    EXPECT_EQ(CriaViga(f.st, {kCentro}).viga, 0);
    EXPECT_NE(f.ultima().find("Vigas na ponta"), std::string::npos) << f.ultima();
    EXPECT_EQ(Bytes(f.st), antes);
  }
  // The beam table at 199 beams.
  {
    Piso f;
    f.st.NumeroDeVigas = kEntradasVigas - 1;
    for (int32_t i = 1; i < kEntradasVigas; ++i) f.st.Vigas[i].numerobarras = 1;
    Entra(f.st, {{1, 1}, {6, 1}});
    const auto antes = Bytes(f.st);
    EXPECT_EQ(CriaViga(f.st, {kCentro}).viga, 0);
    EXPECT_NE(f.ultima().find("Vigas"), std::string::npos);
    EXPECT_EQ(Bytes(f.st), antes);
  }
}

TEST(Capacidades, MoreSpansThanTheCalculationModelHoldsIsRefused) {
  for (const auto& [pilares, aceita] : {std::pair{11, true}, std::pair{12, false}}) {
    Piso f;
    for (int32_t i = 0; i < pilares; ++i) Pilar(f.st, i, 0, i + 0.2, 0.4);
    Entra(f.st, {{0.1, 0.2}, {pilares - 1 + 0.1, 0.2}});
    const auto antes = Bytes(f.st);
    const int32_t v = CriaViga(f.st, {kCentro}).viga;
    EXPECT_EQ(v != 0, aceita) << pilares;
    if (aceita) {
      EXPECT_EQ(VaosDaViga(f.st, v), kMaxVaosModelo);
    } else {
      EXPECT_NE(f.ultima().find("vãos"), std::string::npos);
      EXPECT_EQ(Bytes(f.st), antes);
    }
  }
}

TEST(PisoComVigas, SavedAndReadBack) {
  vz::test::TempBase base;
  test::criaPastasDaObra(base);
  Piso f;
  VigaApoiada(f.st);
  Viga(f.st, {{5, 1}, {5, 5}});
  f.st.desenhoescalonado = 1;
  f.st.PontoBaseInformado = 1;
  DestinoLancamento d;
  d.PisoAtual = 1;
  d.NuBarrasVigaDestino = f.st.NumeroBarrasViga;
  d.NumeroDeVigasDestino = f.st.NumeroDeVigas;
  std::string erro;
  ZoomDoPiso z{1.0, 0.1};
  ASSERT_TRUE(GravaArquivosDeLancamento(f.st, test::kObra, d, z, &erro)) << erro;
  auto novo = std::make_unique<PlantorState>();
  ZoomDoPiso lido;
  const LeituraDoPiso r = LeArquivosDeLancamento(*novo, lido, test::kObra, 1, false);
  ASSERT_TRUE(r.ok) << r.texto;
  ASSERT_EQ(novo->NumeroDeVigas, 2);
  ASSERT_EQ(novo->NumeroBarrasViga, f.st.NumeroBarrasViga);
  for (int32_t v = 1; v <= 2; ++v) {
    const TViga &a = f.st.Vigas[v], &b = novo->Vigas[v];
    EXPECT_EQ(a.numerobarras, b.numerobarras);
    EXPECT_EQ(a.pilarinicio, b.pilarinicio);
    EXPECT_EQ(a.nvigasfim, b.nvigasfim);
    EXPECT_EQ(a.vigasfim[1], b.vigasfim[1]);
    for (int32_t i = 0; i < 6; ++i) EXPECT_NEAR(a.xextremo[i], b.xextremo[i], 1e-3);
    for (int32_t k = 1; k <= a.numerobarras; ++k) {
      const TBarraViga &p = Barra(f.st, v, k), &q = Barra(*novo, v, k);
      EXPECT_NEAR(p.xcentroinicio, q.xcentroinicio, 1e-3);
      EXPECT_NEAR(p.ycentrofim, q.ycentrofim, 1e-3);
      EXPECT_EQ(p.tipoinicio, q.tipoinicio);
      EXPECT_EQ(p.pilarfim, q.pilarfim);
      EXPECT_EQ(p.nvigasinicio, q.nvigasinicio);
      EXPECT_FLOAT_EQ(p.bwviga, q.bwviga);
    }
  }
}

}  // namespace

