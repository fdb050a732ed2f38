/*
 * Exercises the column commands: reading typed sizes, placing, picking, moving, removing, undoing
 * and capturing from drawn polylines and circles. A test fills the state by hand or through the
 * commands, then reads back the column table DXFpilar, numbered from 1, and often the message log,
 * since a refusal is expected to leave the table as it was. Coordinates are in metres, while bw,
 * h, diameters and typed steps are in centimetres. Plaster counts as 1,5 cm a face: placing moves
 * a column 0,015 m off the picked point, capturing draws the outline in by as much.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

#include "plantor/elements/ComandosPilar.h"

using namespace vz::plantor;

namespace {

struct Fixture {
  std::unique_ptr<PlantorState> p = std::make_unique<PlantorState>();
  // Bound to *p, so p must stay declared above it: members are initialised in declaration order.
  PlantorState& st = *p;
  vz::MessageLog log;
  // The commands report through this pointer. Because the log belongs to the fixture, a test can
  // expect exactly one message, or none, without leftovers from another case.
  Fixture() { st.mensagens = &log; }
  // Gives an empty string when nothing was logged, since back() on an empty list is undefined. A
  // comparison with a critique then fails instead of crashing.
  std::string ultima() const { return log.msgs.empty() ? std::string() : log.msgs.back().texto; }
};

// A column layer 3, shown and unlocked.
void camadaPilares(PlantorState& st, int32_t mostra = 1, int32_t trava = 0) {
  st.qtdlayers = 3;
  st.NumeroLayerPilar = 3;
  st.NomeLayers[3].mostra = mostra;
  st.NomeLayers[3].trava = trava;
}

// The ASSERT needs a void function and, when it fails, leaves only this helper: the calling test
// is marked as failed but runs on.
void polilinha(PlantorState& st, std::initializer_list<std::pair<double, double>> v, int32_t layer = 3) {
  std::vector<TLadoPoliline> l;
  for (auto [x, y] : v) {
    TLadoPoliline p;
    p.x = x;
    p.y = y;
    l.push_back(p);
  }
  ASSERT_GT(st.AcrescentaPolilineDxf(layer, l.data(), int32_t(l.size())), 0);
}

// The radius is in metres and describes the circle as drawn, plaster included: 0,15 is captured as
// a 27 cm column when plaster is taken off and as 30 cm when it is not.
void circulo(PlantorState& st, double xc, double yc, double raio, int32_t layer = 3) {
  TCirculoDxf c;
  c.xc = xc;
  c.yc = yc;
  c.raio = raio;
  c.layer = layer;
  ASSERT_GT(st.AcrescentaCirculoDxf(c), 0);
}

// A beam of one bar resting on column `pilar` at its start.
void vigaNoPilar(PlantorState& st, int32_t pilar) {
  TBarraViga b;
  b.pilarinicio = pilar;
  const int32_t nb = st.AcrescentaBarraViga(b);
  // Sets the count instead of adding to it, so there is one beam, number 1, after a call. Writing
  // 0 here later is enough to release the column, as the undo test does, although the bar stays in
  // its table.
  st.NumeroDeVigas = 1;
  st.Vigas[1].numerobarras = 1;
  st.Vigas[1].barras[1] = nb;
}

struct Ponto {
  double x, y;
};

// Compares from corner 1 on and only as many corners as are listed. A circle is checked by passing
// a single point, because its centre is kept in corner 1.
void esperaCantos(const TPilarPlanta& c, std::initializer_list<Ponto> cantos, double tol = 1e-9) {
  int i = 1;
  for (const Ponto& p : cantos) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(c.xcanto[i], p.x, tol);
    EXPECT_NEAR(c.ycanto[i], p.y, tol);
    ++i;
  }
}

}  // namespace

// The three texts are bw, h and the diameter. Only the fields that belong to the chosen type
// count: a standing column is accepted with "x" as its diameter, a circle with bw and h empty.
// Blanks around a number are allowed, a decimal comma is not, and 999 cm is the largest size. The
// "3O" case ends in a letter O, so it must fail as text and not be read as 3.
TEST(ComandosPilar, SizesAreCheckedWhenArmedAndRefusedWithACritique) {
  struct Caso {
    TipoPilar tipo;
    const char *e6, *e7, *e17;
    bool aceita;
    const char* critica;
  } casos[] = {
      {TipoPilar::EmPe, "20", "50", "x", true, nullptr},  // the hidden diameter is not read
      {TipoPilar::Deitado, " 20 ", "50", "", true, nullptr},
      {TipoPilar::EmPe, "", "50", "", false, kCriticaBwH},  // empty counts as 0
      {TipoPilar::EmPe, "0", "50", "", false, kCriticaBwH},
      {TipoPilar::EmPe, "20", "-5", "", false, kCriticaBwH},
      {TipoPilar::EmPe, "20,5", "50", "", false, " Bw e H do Pilar devem ser números inteiros de cm."},
      {TipoPilar::EmPe, "abc", "50", "", false, " Bw e H do Pilar devem ser números inteiros de cm."},
      {TipoPilar::EmPe, "20", "1000", "", false, " Bw ou H do Pilar acima de 999 cm."},
      {TipoPilar::Circular, "", "", "30", true, nullptr},
      {TipoPilar::Circular, "20", "50", "0", false, kCriticaDiametro},
      {TipoPilar::Circular, "20", "50", "", false, kCriticaDiametro},
      {TipoPilar::Circular, "20", "50", "3O", false, " Diâmetro do Pilar deve ser um número inteiro de cm."},
      {TipoPilar::Circular, "20", "50", "12345", false, " Diâmetro do Pilar acima de 999 cm."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.e6) + "|" + c.e7 + "|" + c.e17);
    Fixture f;
    const auto d = LeDimensoesPilar(f.st, c.tipo, c.e6, c.e7, c.e17);
    EXPECT_EQ(d.has_value(), c.aceita);
    if (c.aceita) {
      EXPECT_TRUE(f.log.msgs.empty());
    } else {
      // Exactly one message: a text that breaks a rule must not also set off the critique of a
      // later check.
      ASSERT_EQ(f.log.msgs.size(), 1u);
      EXPECT_EQ(f.log.msgs[0].titulo, kTituloInclusaoPilar);
      EXPECT_EQ(f.log.msgs[0].texto, c.critica);
    }
  }
}

// The corners run clockwise from the upper left, and k tells which one goes on the picked point: 0
// is P1, 1 is P2, 2 is P3, 3 is P4. With k = 2 and a 20 x 50 column picked at (10; 10), P3 lies
// there and P1 at (9,8; 10,5). Plaster pushes the whole column 0,015 m away from the point on both
// axes and leaves its size alone.
TEST(ComandosPilar, PlacementTable) {
  const double r = 0.7071067811865476;
  struct Caso {
    const char* nome;
    TipoPilar tipo;
    int32_t k;
    bool aparente;
    // The second point gives the direction of the column's upper side, seen from the first. With B
    // at (11; 11) the 50 cm side runs the opposite way, down to the left, so P4 is (10 - 0,5 r; 10
    // - 0,5 r); without B it runs straight down.
    std::optional<PontoPlanta> B;
    std::vector<Ponto> cantos;  // standing/lying: P1..P4; circle: the centre
  } casos[] = {
      {"em pe, canto 0, aparente", TipoPilar::EmPe, 0, true, {}, {{10, 10}, {10.2, 10}, {10.2, 9.5}, {10, 9.5}}},
      {"em pe, canto 0, reboco", TipoPilar::EmPe, 0, false, {},
       {{10.015, 9.985}, {10.215, 9.985}, {10.215, 9.485}, {10.015, 9.485}}},
      {"deitado", TipoPilar::Deitado, 0, true, {}, {{10, 10}, {10.5, 10}, {10.5, 9.8}, {10, 9.8}}},
      {"canto 1, aparente", TipoPilar::EmPe, 1, true, {}, {{9.8, 10}, {10, 10}, {10, 9.5}, {9.8, 9.5}}},
      {"canto 2, aparente", TipoPilar::EmPe, 2, true, {}, {{9.8, 10.5}, {10, 10.5}, {10, 10}, {9.8, 10}}},
      {"canto 3, reboco", TipoPilar::EmPe, 3, false, {},
       {{10.015, 10.515}, {10.215, 10.515}, {10.215, 10.015}, {10.015, 10.015}}},
      {"45 graus", TipoPilar::EmPe, 0, true, PontoPlanta{11, 11},
       {{10, 10}, {10 + 0.2 * r, 10 - 0.2 * r}, {10 + 0.2 * r - 0.5 * r, 10 - 0.2 * r - 0.5 * r},
        {10 - 0.5 * r, 10 - 0.5 * r}}},
      {"45 graus acima a esquerda", TipoPilar::EmPe, 0, true, PontoPlanta{9, 11},
       {{10, 10}, {10 + 0.2 * r, 10 + 0.2 * r}, {10 + 0.2 * r + 0.5 * r, 10 + 0.2 * r - 0.5 * r},
        {10 + 0.5 * r, 10 - 0.5 * r}}},
      {"circulo leste aparente", TipoPilar::Circular, 1, true, {}, {{4.85, 5}}},
      {"circulo leste reboco", TipoPilar::Circular, 1, false, {}, {{4.835, 5}}},
      {"circulo centro reboco", TipoPilar::Circular, 0, false, {}, {{5, 5}}},
      {"circulo sul", TipoPilar::Circular, 2, true, {}, {{5, 5.15}}},
      {"circulo norte reboco", TipoPilar::Circular, 4, false, {}, {{5, 4.835}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Fixture f;
    PedidoPilar p;
    p.tipo = c.tipo;
    p.tipopilar = c.k;
    p.pilarconcretoaparente = c.aparente;
    p.dim = c.tipo == TipoPilar::Circular ? DimensoesPilar{0, 0, 30} : DimensoesPilar{20, 50, 0};
    // For a circle, k names the point of its edge that lies on the pick. East with a 30 cm
    // diameter puts the centre 0,15 m to the left, at 4,85, and plaster adds 0,015 m, giving
    // 4,835. With k = 0 the centre itself is picked, so plaster changes nothing.
    const PontoPlanta A = c.tipo == TipoPilar::Circular ? PontoPlanta{5, 5} : PontoPlanta{10, 10};
    ASSERT_EQ(IncluiPilar(f.st, p, A, c.B), 1);
    EXPECT_TRUE(f.log.msgs.empty());
    const TPilarPlanta& q = f.st.DXFpilar[1];
    EXPECT_EQ(f.st.NumeroDePilaresDxf, 1);
    EXPECT_EQ(q.continuo, 1);
    EXPECT_EQ(q.marca, 88);
    EXPECT_EQ(q.apelido, 0);
    EXPECT_EQ(q.canto, c.k);
    EXPECT_EQ(q.carga, 0);
    if (c.tipo == TipoPilar::Circular) {
      EXPECT_EQ(q.secao, kSecaoCirculo);
      EXPECT_EQ(q.bw, 30);
      EXPECT_EQ(q.h, 0);
      esperaCantos(q, {c.cantos[0]});
      EXPECT_NEAR(q.xcontorno[3], c.cantos[0].x + 0.15, 1e-12);  // east point
    } else {
      EXPECT_EQ(q.secao, kSecaoRetangulo);
      EXPECT_EQ(q.numerocantos, 4);
      EXPECT_EQ(q.bw, 20);
      EXPECT_EQ(q.h, 50);
      esperaCantos(q, {c.cantos[0], c.cantos[1], c.cantos[2], c.cantos[3]});
      // Contour points alternate between corners and side middles, so point 2 is the middle of
      // side P1-P2.
      EXPECT_NEAR(q.xcontorno[2], (q.xcanto[1] + q.xcanto[2]) / 2, 1e-12);
      // The calculation corners of a placed column pass through single precision. The test repeats
      // that rounding to compare exactly; 10,2 as a double would not match.
      for (int i = 1; i <= 4; ++i) EXPECT_EQ(q.xcalculo[i], double(float(q.xcanto[i])));
    }
  }
}

// One B shares the pick's y, the other its x. A direction along an axis is refused as such, even
// (10; 7), which would turn the column upside down.
TEST(ComandosPilar, DirectionInLineWithThePointIsRefusedAndAddsNothing) {
  for (PontoPlanta B : {PontoPlanta{12, 10}, PontoPlanta{10, 7}}) {
    Fixture f;
    PedidoPilar p;
    p.pilarconcretoaparente = true;
    p.dim = {20, 50, 0};
    EXPECT_EQ(IncluiPilar(f.st, p, {10, 10}, B), 0);
    EXPECT_EQ(f.st.NumeroDePilaresDxf, 0);
    ASSERT_EQ(f.log.msgs.size(), 1u);
    EXPECT_EQ(f.log.msgs[0].titulo, kTituloDirecaoPilar);
    EXPECT_EQ(f.log.msgs[0].texto, kCriticaOrtogonal);
  }
}

// Sizes are checked again on placing, because the request can change after they were read. The
// table takes 201 columns, and the next one must be refused without touching the last slot.
TEST(ComandosPilar, PlacementRefusesZeroSizesAndAFullTable) {
  Fixture f;
  PedidoPilar p;
  p.dim = {0, 50, 0};  // the width was cleared after arming
  EXPECT_EQ(IncluiPilar(f.st, p, {1, 1}, {}), 0);
  EXPECT_EQ(f.ultima(), kCriticaBwH);
  EXPECT_EQ(f.st.NumeroDePilaresDxf, 0);

  p.dim = {20, 50, 0};
  for (int i = 1; i <= 201; ++i) ASSERT_EQ(IncluiPilar(f.st, p, {double(i), 1}, {}), i);
  f.log.msgs.clear();
  // A full copy taken beforehand. The refused column goes to x = 500, so a write over slot 201
  // would show in the comparison.
  const TPilarPlanta ultimo = f.st.DXFpilar[201];
  EXPECT_EQ(IncluiPilar(f.st, p, {500, 1}, {}), 0);
  EXPECT_EQ(f.st.NumeroDePilaresDxf, 201);
  EXPECT_EQ(f.st.DXFpilar[201], ultimo);
  ASSERT_EQ(f.log.msgs.size(), 1u);
  EXPECT_NE(f.log.msgs[0].texto.find("Pilares"), std::string::npos);
}

// Removal empties a slot and does not close the gap, so column numbers held by beams keep pointing
// at the same columns. The count therefore stays at 3, and columns 2 and 3 keep their places.
TEST(ComandosPilar, RemovalKeepsNumbersAndRefusesColumnsUnderBeams) {
  Fixture f;
  // Picks on a floor without columns choose nothing.
  EXPECT_EQ(PilarParaRetirar(f.st, 0, 0), 0);
  EXPECT_EQ(PilarParaAlterar(f.st, 0, 0), 0);

  PedidoPilar p;
  p.pilarconcretoaparente = true;
  p.dim = {20, 50, 0};
  for (double x : {0.0, 5.0, 10.0}) IncluiPilar(f.st, p, {x, 0}, {});
  f.st.DXFpilar[1].carga = 300;
  // Far away still chooses the nearest.
  EXPECT_EQ(PilarParaRetirar(f.st, 100, 100), 3);
  EXPECT_EQ(PilarParaRetirar(f.st, 5.1, 0), 2);

  ASSERT_TRUE(RetiraPilar(f.st, 1));
  // A reference to the slot, read after the removal. The drawn geometry and sizes are zeroed,
  // while the load, the calculation corners and the continuity mark remain.
  const TPilarPlanta& r = f.st.DXFpilar[1];
  EXPECT_EQ(f.st.NumeroDePilaresDxf, 3);
  EXPECT_EQ(r.secao, 0);
  EXPECT_EQ(r.bw, 0);
  EXPECT_EQ(r.xcanto[2], 0);
  EXPECT_EQ(r.xcontorno[3], 0);
  EXPECT_EQ(r.carga, 300);         // kept
  EXPECT_EQ(r.xcalculo[2], double(0.2f));  // kept
  EXPECT_EQ(r.continuo, 1);        // kept
  EXPECT_EQ(f.st.DXFpilar[2].xcanto[1], 5);
  EXPECT_EQ(f.st.DXFpilar[3].xcanto[1], 10);
  // The empty slot is passed over by the removal pick, not by the alter pick.
  EXPECT_EQ(PilarParaRetirar(f.st, 0, 0), 2);
  // The emptied slot has its corners at (0; 0), so the alter pick still finds it there. That is
  // also why x = 2,5 is a tie: 2,5 m to slot 1 and 2,5 m to column 2 at x = 5.
  EXPECT_EQ(PilarParaAlterar(f.st, 0, 0), 1);
  EXPECT_EQ(PilarParaAlterar(f.st, 2.5, 0), 1);  // equal distances: the first wins

  vigaNoPilar(f.st, 3);
  EXPECT_EQ(VigaApoiadaNoPilar(f.st, 3), 1);
  EXPECT_FALSE(RetiraPilar(f.st, 3));
  EXPECT_EQ(f.log.msgs.back().titulo, kTituloRetiradaPilar);
  EXPECT_EQ(f.log.msgs.back().texto, kCriticaPilarEmViga);
  EXPECT_EQ(f.st.DXFpilar[3].bw, 20);
}

// Undo takes off only the last column, by lowering the count. A load or a beam on that column
// blocks it, each with its own critique, and on an empty table it just returns false.
TEST(ComandosPilar, UndoDropsTheLastColumnUnlessABeamOrALoadHoldsIt) {
  Fixture f;
  EXPECT_FALSE(DesfazPilar(f.st));
  PedidoPilar p;
  p.dim = {20, 50, 0};
  IncluiPilar(f.st, p, {0, 0}, {});
  IncluiPilar(f.st, p, {5, 0}, {});
  f.st.DXFpilar[2].carga = 10;
  // Only the load holds the column here. It is cleared before the beam is added, so each critique
  // is seen for its own cause.
  EXPECT_FALSE(DesfazPilar(f.st));
  EXPECT_EQ(f.ultima(), kCriticaPilarComCarga);
  f.st.DXFpilar[2].carga = 0;
  vigaNoPilar(f.st, 2);
  EXPECT_FALSE(DesfazPilar(f.st));
  EXPECT_EQ(f.ultima(), kCriticaPilarEmViga);
  EXPECT_EQ(f.st.NumeroDePilaresDxf, 2);
  f.st.NumeroDeVigas = 0;
  EXPECT_TRUE(DesfazPilar(f.st));
  EXPECT_EQ(f.st.NumeroDePilaresDxf, 1);
}

// The step is typed in centimetres with a decimal comma and turned into metres in single
// precision. The expected values repeat this: 10.0f / 100.0f is about 0,1000000015, which is off
// from 0,1 by more than the 1e-9 tolerance, and two clicks double the difference.
TEST(ComandosPilar, MoveByTypedSteps) {
  struct Caso {
    const char* texto;
    SetaPilar seta;
    int cliques;
    double dx, dy;
  } casos[] = {
      {"10", SetaPilar::Cima, 1, 0, double(10.0f / 100.0f)},
      {"10", SetaPilar::Cima, 2, 0, 2 * double(10.0f / 100.0f)},
      {"2,5", SetaPilar::Direita, 1, double(2.5f / 100.0f), 0},
      {"2,5", SetaPilar::Esquerda, 1, -double(2.5f / 100.0f), 0},
      {"7", SetaPilar::Baixo, 1, 0, -double(7.0f / 100.0f)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.texto) + " x" + std::to_string(c.cliques));
    Fixture f;
    PedidoPilar p;
    p.dim = {20, 50, 0};
    IncluiPilar(f.st, p, {10, 10}, {});
    const TPilarPlanta antes = f.st.DXFpilar[1];
    for (int i = 0; i < c.cliques; ++i) {
      // The text is read again before each click, as each press of an arrow would do.
      const auto d = LeDeltaMover(f.st, c.texto);
      ASSERT_TRUE(d);
      ASSERT_TRUE(MovePilar(f.st, 1, c.seta, *d));
    }
    const TPilarPlanta& q = f.st.DXFpilar[1];
    for (int i = 1; i <= 4; ++i) {
      EXPECT_NEAR(q.xcanto[i], antes.xcanto[i] + c.dx, 1e-9);
      EXPECT_NEAR(q.ycanto[i], antes.ycanto[i] + c.dy, 1e-9);
      EXPECT_NEAR(q.xcalculo[i], antes.xcalculo[i] + c.dx, 1e-9);
      EXPECT_NEAR(q.ycalculo[i], antes.ycalculo[i] + c.dy, 1e-9);
    }
    // The eight contour points have to move along with the drawn and calculation corners; a set
    // left behind would describe the column in another place.
    for (int i = 1; i <= 8; ++i) {
      EXPECT_NEAR(q.xcontorno[i], antes.xcontorno[i] + c.dx, 1e-9);
      EXPECT_NEAR(q.ycontorno[i], antes.ycontorno[i] + c.dy, 1e-9);
    }
    EXPECT_EQ(q.bw, antes.bw);
    EXPECT_EQ(q.h, antes.h);
  }
}

// Zero and negative steps get the step critique under the alteration title. Empty, unreadable or
// huge texts are refused too, but only the number of messages is fixed for them, not the wording.
// A column that carries a beam stays exactly as it was, and the message names the beam.
TEST(ComandosPilar, MoveRefusesBadStepsAndColumnsUnderBeams) {
  for (const char* t : {"0", "-5", "0,00"}) {
    Fixture f;
    EXPECT_FALSE(LeDeltaMover(f.st, t)) << t;
    EXPECT_EQ(f.ultima(), kCriticaDeltaMover);
    EXPECT_EQ(f.log.msgs.back().titulo, kTituloAlteraPilar);
  }
  for (const char* t : {"", "abc", "1e9"}) {
    Fixture f;
    EXPECT_FALSE(LeDeltaMover(f.st, t)) << t;
    EXPECT_EQ(f.log.msgs.size(), 1u) << t;
  }
  Fixture f;
  PedidoPilar p;
  p.dim = {20, 50, 0};
  IncluiPilar(f.st, p, {10, 10}, {});
  vigaNoPilar(f.st, 1);
  const TPilarPlanta antes = f.st.DXFpilar[1];
  EXPECT_FALSE(MovePilar(f.st, 1, SetaPilar::Cima, 10));
  EXPECT_EQ(f.st.DXFpilar[1], antes);
  EXPECT_NE(f.ultima().find("viga 1"), std::string::npos) << f.ultima();
}

// Polylines are captured before circles, each in drawing order, so the circle gets number 5 even
// though other entries stand between. Entries on other layers are passed over without being
// counted; ignorados counts only the 13-vertex outline on the column layer.
TEST(ComandosPilar, CaptureTable) {
  const double r30 = 3.14159265358979323846 / 6;
  // Turns a point 30 degrees about the origin, then moves it to (10; 5), clear of the other
  // outlines.
  auto girado = [&](double x, double y) {
    return std::pair<double, double>{10 + x * std::cos(r30) - y * std::sin(r30), 5 + x * std::sin(r30) + y * std::cos(r30)};
  };
  Fixture f;
  camadaPilares(f.st);
  polilinha(f.st, {{0, 0}, {0.2, 0}, {0.2, -0.5}, {0, -0.5}});                 // 1: plaster
  polilinha(f.st, {{2, 0}, {2, -0.5}, {2.2, -0.5}, {2.2, 0}});                 // 2: reversed order
  polilinha(f.st, {{0, 0}, {0.2, 0}, {0.2, -0.5}, {0, -0.5}}, 2);              // other layer: skipped
  std::vector<std::pair<double, double>> oito;
  for (int i = 0; i < 8; ++i) oito.push_back({5 + std::cos(i * 0.785), 5 + std::sin(i * 0.785)});
  {
    // Built by hand because the helper takes only a braced list, while these vertices come from a
    // loop.
    std::vector<TLadoPoliline> l;
    for (auto [x, y] : oito) l.push_back(TLadoPoliline{x, y});
    f.st.AcrescentaPolilineDxf(3, l.data(), 8);                                // 3: eight vertices
  }
  {
    std::vector<TLadoPoliline> l(13, TLadoPoliline{1, 1});
    f.st.AcrescentaPolilineDxf(3, l.data(), 13);                               // too many corners: skipped
  }
  polilinha(f.st, {girado(0, 0), girado(0.2, 0), girado(0.2, -0.5), girado(0, -0.5)});  // 4: turned 30 degrees
  circulo(f.st, 7, 7, 0.15);                                                    // 5: circle
  circulo(f.st, 8, 8, 0.15, 1);                                                 // other layer

  const ResultadoCaptura r = CapturaPilares(f.st, false);
  EXPECT_FALSE(r.recusada);
  EXPECT_EQ(r.capturados, 5);
  EXPECT_EQ(r.ignorados, 1);
  EXPECT_FALSE(r.tabelaCheia);
  ASSERT_EQ(f.st.NumeroDePilaresDxf, 5);
  EXPECT_TRUE(f.log.msgs.empty());
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(f.st.DXFpilar[i].apelido, i);
    EXPECT_EQ(f.st.DXFpilar[i].marca, 88);
    EXPECT_EQ(f.st.DXFpilar[i].continuo, 1);
  }

  const TPilarPlanta& a = f.st.DXFpilar[1];
  EXPECT_EQ(a.secao, kSecaoRetangulo);
  EXPECT_EQ(a.canto, 1);
  // Each face moves in by 0,015 m, so 0 to 0,20 becomes 0,015 to 0,185, and the sizes drop by 3
  // cm, from 20 x 50 to 17 x 47.
  esperaCantos(a, {{0.015, -0.015}, {0.185, -0.015}, {0.185, -0.485}, {0.015, -0.485}});
  EXPECT_FLOAT_EQ(a.bw, 17);
  EXPECT_FLOAT_EQ(a.h, 47);
  EXPECT_EQ(a.xcalculo[3], a.xcanto[3]);
  EXPECT_NEAR(a.xcontorno[2], 0.1, 1e-9);

  const TPilarPlanta& b = f.st.DXFpilar[2];
  // This outline was drawn starting down its long side. The captured corners begin at its second
  // vertex instead, so that side P1-P2 is the 17 cm one and bw and h match the first column.
  esperaCantos(b, {{2.015, -0.485}, {2.185, -0.485}, {2.185, -0.015}, {2.015, -0.015}});
  EXPECT_FLOAT_EQ(b.bw, 17);
  EXPECT_FLOAT_EQ(b.h, 47);

  const TPilarPlanta& c = f.st.DXFpilar[3];
  // An outline with eight vertices keeps them as drawn, with no plaster taken off, and has no bw.
  EXPECT_EQ(c.secao, kSecaoContorno8);
  EXPECT_EQ(c.numerocantos, 8);
  EXPECT_EQ(c.bw, 0);
  EXPECT_EQ(c.xcanto[1], oito[0].first);
  EXPECT_NE(PilarParaRetirar(f.st, c.xcanto[1], c.ycanto[1]), 3);  // passed over

  const TPilarPlanta& d = f.st.DXFpilar[4];
  EXPECT_EQ(d.secao, kSecaoRetangulo);
  EXPECT_NEAR(d.bw, 17, 0.1);  // corners rounded to 1 mm in both frames
  EXPECT_NEAR(d.h, 47, 0.1);
  // Faces parallel to the drawn ones: the short side runs at 30 degrees.
  EXPECT_NEAR(std::atan2(d.ycanto[2] - d.ycanto[1], d.xcanto[2] - d.xcanto[1]), r30, 0.01);

  const TPilarPlanta& e = f.st.DXFpilar[5];
  EXPECT_EQ(e.secao, kSecaoCirculo);
  EXPECT_EQ(e.canto, 0);
  // The 30 cm drawn diameter loses 1,5 cm on either side, leaving 27 cm. The east contour point is
  // then 0,135 m from the centre, at 7,135.
  EXPECT_FLOAT_EQ(e.bw, 27);
  EXPECT_NEAR(e.xcontorno[3], 7.135, 1e-12);
  EXPECT_NEAR(e.ycontorno[3], 7, 1e-12);

  // A second capture is refused while the table holds entries, even empty ones.
  for (int i = 1; i <= 5; ++i) RetiraPilar(f.st, i);
  EXPECT_TRUE(CapturaPilares(f.st, false).recusada);
  EXPECT_EQ(f.ultima(), kCriticaCapturaComPilares);
  EXPECT_EQ(f.log.msgs.back().titulo, kTituloCapturaPilar);
}

// Runs the same 20 x 50 rectangle through three angles, four starting vertices and both ways
// round. The 20 cm side must come out as bw each time, even at 60 degrees, where the 50 cm side is
// the one nearer the horizontal.
TEST(ComandosPilar, TurnedRectangleWhicheverStartAndWay) {
  const double pi = 3.14159265358979323846;
  for (double graus : {30.0, -30.0, 60.0}) {
    const double a = graus * pi / 180;
    auto g = [&](double x, double y) { return TLadoPoliline{3 + x * std::cos(a) - y * std::sin(a), 4 + x * std::sin(a) + y * std::cos(a)}; };
    const TLadoPoliline v[4] = {g(0, 0), g(0.2, 0), g(0.2, -0.5), g(0, -0.5)};
    for (int inicio = 0; inicio < 4; ++inicio)
      for (int sentido : {1, -1}) {
        SCOPED_TRACE(std::to_string(graus) + " " + std::to_string(inicio) + " " + std::to_string(sentido));
        Fixture f;
        camadaPilares(f.st);
        TLadoPoliline l[4];
        // The remainder of a negative number is negative in C++, hence the added 4: start 0 going
        // backwards with j = 1 gives -1, then 3, then vertex 3.
        for (int j = 0; j < 4; ++j) l[j] = v[((inicio + sentido * j) % 4 + 4) % 4];
        f.st.AcrescentaPolilineDxf(3, l, 4);
        CapturaPilares(f.st, false);
        const TPilarPlanta& p = f.st.DXFpilar[1];
        // Corners rounded to 1 mm in the turned frame and again in the
        // drawing's: each side within 1 mm of the plastered size.
        EXPECT_NEAR(p.bw, 17, 0.1);
        EXPECT_NEAR(p.h, 47, 0.1);
        // The corners stay within the drawn outline's centre region.
        double cx = 0, cy = 0;
        for (int i = 1; i <= 4; ++i) cx += p.xcanto[i] / 4, cy += p.ycanto[i] / 4;
        // Plaster comes off evenly on opposite faces, so the centre must remain that of the drawn
        // rectangle, (0,1; -0,25) before turning. A column drawn in to the wrong side would miss
        // it.
        const TLadoPoliline centro = g(0.1, -0.25);
        EXPECT_NEAR(cx, centro.x, 0.002);
        EXPECT_NEAR(cy, centro.y, 0.002);
      }
  }
}

TEST(ComandosPilar, CaptureWithExposedConcreteAndLockedOrHiddenLayer) {
  {
    Fixture f;
    camadaPilares(f.st);
    polilinha(f.st, {{0, 0}, {0.2, 0}, {0.2, -0.5}, {0, -0.5}});
    circulo(f.st, 7, 7, 0.15);
    CapturaPilares(f.st, true);
    esperaCantos(f.st.DXFpilar[1], {{0, 0}, {0.2, 0}, {0.2, -0.5}, {0, -0.5}});
    EXPECT_FLOAT_EQ(f.st.DXFpilar[1].bw, 20);
    EXPECT_FLOAT_EQ(f.st.DXFpilar[1].h, 50);
    EXPECT_FLOAT_EQ(f.st.DXFpilar[2].bw, 30);
  }
  // A hidden layer and a locked one are both left out, and silently: nothing captured is not a
  // refusal, so no message is expected.
  for (auto [mostra, trava] : {std::pair{0, 0}, std::pair{1, 1}}) {
    Fixture f;
    camadaPilares(f.st, mostra, trava);
    polilinha(f.st, {{0, 0}, {0.2, 0}, {0.2, -0.5}, {0, -0.5}});
    circulo(f.st, 7, 7, 0.15);
    const auto r = CapturaPilares(f.st, false);
    EXPECT_EQ(r.capturados, 0);
    EXPECT_EQ(f.st.NumeroDePilaresDxf, 0);
    EXPECT_TRUE(f.log.msgs.empty());
  }
  {
    Fixture f;  // no layer classified as the column layer
    // Drawn on layer 0, so that a column layer number left at 0 would match it if it were taken
    // for a real layer.
    polilinha(f.st, {{0, 0}, {0.2, 0}, {0.2, -0.5}, {0, -0.5}}, 0);
    EXPECT_EQ(CapturaPilares(f.st, false).capturados, 0);
  }
}

// The drawing holds 250 outlines for 201 places: the 150 rectangles go in first, then 51 circles,
// and 49 circles are left over. Those already taken stay, and a single message covers the rest.
TEST(ComandosPilar, CaptureStopsAtTheTableCapacityKeepingWhatItTook) {
  Fixture f;
  camadaPilares(f.st);
  for (int i = 0; i < 150; ++i) polilinha(f.st, {{i * 1.0, 0}, {i + 0.2, 0}, {i + 0.2, -0.5}, {i * 1.0, -0.5}});
  for (int i = 0; i < 100; ++i) circulo(f.st, i * 1.0, 10, 0.15);
  const auto r = CapturaPilares(f.st, false);
  EXPECT_TRUE(r.tabelaCheia);
  EXPECT_EQ(r.capturados, 201);
  EXPECT_EQ(f.st.NumeroDePilaresDxf, 201);
  EXPECT_EQ(f.st.DXFpilar[201].secao, kSecaoCirculo);
  EXPECT_EQ(f.st.DXFpilar[201].apelido, 201);
  EXPECT_EQ(f.st.DXFpilar[150].secao, kSecaoRetangulo);
  ASSERT_EQ(f.log.msgs.size(), 1u);
  EXPECT_NE(f.log.msgs[0].texto.find("201"), std::string::npos);
}
