// Automatic capture of slabs around room texts, on small floors of beams.
#include <gtest/gtest.h>

#include "plantor/architecture/ArquivosDeLancamento.h"
#include "plantor/architecture/SalvaPiso.h"
#include "plantor/architecture/tests/PisoExemplo.h"
#include "plantor/model/CapturaLaje.h"
#include "plantor/model/GrafoVigas.h"
#include "plantor/model/tests/PisoLajes.h"
#include "plantor/tests/VigaFixture.h"

using namespace vz::plantor;
using namespace vz::plantor::test;

namespace {

std::vector<int32_t> contorno(const TLaje& l) {
  return std::vector<int32_t>(l.idvertice + 1, l.idvertice + 1 + l.numerovertices);
}
std::vector<int32_t> cantos(const TLaje& l) { return std::vector<int32_t>(l.nocanto, l.nocanto + l.numerocantos); }

ResultadoCapturaLaje captura(PisoLajes& p, const ValoresLaje& v = {}) {
  EXPECT_TRUE(Button54Click(p.st));
  return capturaUsoLaje(p.st, v, 0, 0);
}

}  // namespace

TEST(CapturaLaje, RectangularRoomGivesItsContourCornersAndExtents) {
  SalaRetangular p;
  ValoresLaje v;
  v.PadReveste = 3;
  v.PadRegularizacao = 4;
  const ResultadoCapturaLaje r = captura(p, v);
  EXPECT_TRUE(p.log.msgs.empty()) << p.log.msgs[0].texto;
  ASSERT_EQ(r.criadas, 1);
  ASSERT_EQ(p.st.NumeroDeLajes, 1);
  const TLaje& l = p.st.LAJES[1];
  EXPECT_EQ(contorno(l), (std::vector<int32_t>{p.A, p.B, p.C, p.D, p.A}));
  EXPECT_EQ(cantos(l), (std::vector<int32_t>{p.A, p.B, p.C, p.D}));
  const double xs[] = {0, 6, 6, 0, 0}, ys[] = {0, 0, 4, 4, 0};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_DOUBLE_EQ(l.xvertice[i], xs[i - 1]) << i;
    EXPECT_DOUBLE_EQ(l.yvertice[i], ys[i - 1]) << i;
  }
  EXPECT_EQ(l.eixo, 0);
  EXPECT_FLOAT_EQ(l.lx, 6);
  EXPECT_FLOAT_EQ(l.ly, 4);
  EXPECT_DOUBLE_EQ(l.xref, 3);
  EXPECT_EQ(l.numeroapelido, 1);
  EXPECT_EQ(l.codigouso, 1);  // SALA
  EXPECT_EQ(l.codigorevestimento, 3);
  EXPECT_EQ(l.codigoregularizacao, 4);
  EXPECT_FLOAT_EQ(l.alturalaje, 12);
  EXPECT_EQ(l.contornoautomatico, 1);
  // Edge 1 runs along +x, edge 2 along +y, edge 3 along -x, edge 4 along -y.
  EXPECT_FLOAT_EQ(l.pesolado[0][1], 1);
  EXPECT_FLOAT_EQ(l.pesolado[1][2], 1);
  EXPECT_FLOAT_EQ(l.pesolado[2][3], 1);
  EXPECT_FLOAT_EQ(l.pesolado[3][4], 1);
  EXPECT_FLOAT_EQ(l.pesolado[1][1] + l.pesolado[2][1] + l.pesolado[3][1], 0);

  // With slabs present the automatic capture refuses and changes nothing.
  const TLaje antes = p.st.LAJES[1];
  const ResultadoCapturaLaje de_novo = capturaUsoLaje(p.st, v, 0, 0);
  EXPECT_TRUE(de_novo.recusada);
  EXPECT_EQ(p.log.msgs.back().texto, kMsgJaExisteLajes);
  EXPECT_EQ(p.st.NumeroDeLajes, 1);
  EXPECT_EQ(p.st.LAJES[1], antes);
}

TEST(CapturaLaje, TallRoomRoofUseAndMixedSlab) {
  PisoLajes p;
  const int32_t a = p.pilar(0, 0), b = p.pilar(4, 0), c = p.pilar(4, 6), d = p.pilar(0, 6);
  p.viga({{0, 0, a}, {4, 0, b}, {4, 6, c}, {0, 6, d}, {0, 0, a}});  // one beam round the room
  p.texto(2, 3, "COBERTURA");
  ValoresLaje v;
  v.tipolaje = kLajeMista;
  v.PadLajeMista = 7;
  v.duasdirecoes = true;
  ASSERT_EQ(captura(p, v).criadas, 1);
  const TLaje& l = p.st.LAJES[1];
  EXPECT_EQ(l.eixo, 1);
  EXPECT_FLOAT_EQ(l.lx, 6);
  EXPECT_FLOAT_EQ(l.ly, 4);
  EXPECT_EQ(l.codigouso, 24);
  EXPECT_EQ(l.codigorevestimento, 1);
  EXPECT_EQ(l.codigoregularizacao, 1);
  EXPECT_FLOAT_EQ(l.cargaadicional, 150);
  EXPECT_EQ(l.tijolomista, 7);
  EXPECT_EQ(l.duasdirecoes, 2);
  EXPECT_FLOAT_EQ(l.dimensaomista[2], 9);
  // A beam that turns at its columns: each corner sits on the column itself.
  EXPECT_EQ(contorno(l), (std::vector<int32_t>{a, b, c, d, a}));
  EXPECT_DOUBLE_EQ(l.xvertice[3], 4);
  EXPECT_DOUBLE_EQ(l.yvertice[3], 6);
}

TEST(CapturaLaje, TwoRoomsSharingABeam) {
  // A(0,0) B(5,0) C(10,0) / F(0,4) E(5,4) D(10,4); the middle beam B-E is shared.
  PisoLajes p;
  const int32_t A = p.pilar(0, 0), B = p.pilar(5, 0), C = p.pilar(10, 0);
  const int32_t D = p.pilar(10, 4), E = p.pilar(5, 4), F = p.pilar(0, 4);
  p.viga({{0, 0, A}, {5, 0, B}, {10, 0, C}});
  p.viga({{0, 4, F}, {5, 4, E}, {10, 4, D}});
  p.viga({{0, 0, A}, {0, 4, F}});
  p.viga({{5, 0, B}, {5, 4, E}});
  p.viga({{10, 0, C}, {10, 4, D}});
  p.texto(2, 2, "QUARTO");
  p.texto(7.5, 1.5, "Cozinha");
  p.texto(20, 20, "fora da camada", 5);
  ASSERT_EQ(captura(p).criadas, 2);
  EXPECT_TRUE(p.log.msgs.empty());
  const TLaje &q = p.st.LAJES[1], &k = p.st.LAJES[2];
  EXPECT_EQ(contorno(q), (std::vector<int32_t>{A, B, E, F, A}));
  EXPECT_EQ(contorno(k), (std::vector<int32_t>{B, C, D, E, B}));
  EXPECT_EQ(q.codigouso, 1);
  EXPECT_EQ(k.codigouso, 2);
  EXPECT_EQ(k.numeroapelido, 2);

  // The save's edge pass: the shared edge B-E fixes side 2 of the first
  // room and side 4 of the second (its -y edge), each 4 m against 0,6 x 4.
  CalculaBordosLajes(p.st);
  EXPECT_FLOAT_EQ(q.area, 20);
  EXPECT_EQ(q.condicaobordo[0][1], 1);
  EXPECT_EQ(q.condicaobordo[0][3], 0);
  EXPECT_EQ(k.condicaobordo[0][3], 1);
  EXPECT_EQ(k.condicaobordo[0][1], 0);
}

// A room name nearer the far beam of the room below than its own beam above
// (the usual place of a name, off the room's middle): the ring is the room's
// own, between the nearest beam on each side of the name, not one that runs
// round the next room too.
TEST(CapturaLaje, NameNearerTheNextRoomsFarBeamStaysInItsRoom) {
  //  P4(0,8) ----------- P5(5,8) ----------- P6(10,8)
  //  |        Sala         |                     |
  //  |       (2; 3,9)     P9(5;4,5) ---------- P7(10;4,5)
  //  P8(0;2,7) --------- J(5;2,7)                |
  //  |                     |                     |
  //  P1(0,0) ----------- P2(5,0) ----------- P3(10,0)
  // Below the name: P8-J at 1,2 m, P1-P2 at 3,9 m; above it P4-P5 at 4,1 m.
  PisoLajes p;
  const int32_t P1 = p.pilar(0, 0), P2 = p.pilar(5, 0), P3 = p.pilar(10, 0), P4 = p.pilar(0, 8);
  const int32_t P5 = p.pilar(5, 8), P6 = p.pilar(10, 8), P7 = p.pilar(10, 4.5), P8 = p.pilar(0, 2.7);
  const int32_t P9 = p.pilar(5, 4.5);
  p.viga({{0, 0, P1}, {5, 0, P2}, {10, 0, P3}});
  p.viga({{0, 8, P4}, {5, 8, P5}, {10, 8, P6}});
  p.viga({{0, 0, P1}, {0, 2.7, P8}, {0, 8, P4}});
  p.viga({{10, 0, P3}, {10, 4.5, P7}, {10, 8, P6}});
  const int32_t v5 = p.viga({{5, 0, P2}, {5, 2.7}, {5, 4.5, P9}, {5, 8, P5}});
  const int32_t v6 = p.viga({{0, 2.7, P8}, {5, 2.7}});
  p.viga({{5, 4.5, P9}, {10, 4.5, P7}});
  p.junta(v5, 1, v6);
  p.junta(v6, 1, v5);
  p.texto(2, 3.9, "Sala");
  ASSERT_EQ(captura(p).criadas, 1) << (p.log.msgs.empty() ? "" : p.log.msgs[0].texto);
  const TLaje& l = p.st.LAJES[1];
  const std::vector<int32_t> c = contorno(l);
  for (int32_t no : {P8, P9, P5, P4}) EXPECT_NE(std::find(c.begin(), c.end(), no), c.end()) << no;
  for (int32_t no : {P6, P7}) EXPECT_EQ(std::find(c.begin(), c.end(), no), c.end()) << no;
  for (int32_t i = 1; i <= l.numerovertices; ++i) EXPECT_LE(l.xvertice[i], 5.0) << i;
}

// Rooms on either side of a beam that rests on two beams, the floor entered
// as the beam picks leave it (the beams' own junctions made by beam
// creation):
//  P5(0,8) ---------------- P6(4,8)
//  |          Sala             |
//  +(0;5,5) ---- V6 ---- (4;5,5)+      V6 rests on V4 and V5
//  |          Quarto           |
//  P3(0,3) ---------------- P4(4,3)
//  |          Cozinha          |
//  P1(0,0) ---------------- P2(4,0)
// V6 starts on the second bar of V4 (x = 0), whose first bar's line runs on
// through P3 to it; each room is captured between its own beams.
TEST(CapturaLaje, RoomsBesideABeamRestingOnTwoBeams) {
  PisoLajes p;
  p.st.Limitex = p.st.Limitey = 100;
  p.st.vigareta = 0;
  for (const double y : {0.0, 3.0, 8.0})
    for (const double x : {0.0, 4.0}) vz::plantor::teste::Pilar(p.st, x - 0.1, y - 0.1, x + 0.1, y + 0.1);
  using vz::plantor::teste::Viga;
  for (const double y : {0.0, 3.0, 8.0}) ASSERT_GT(Viga(p.st, {{0, y}, {4, y}}), 0) << y;
  for (const double x : {0.0, 4.0}) ASSERT_GT(Viga(p.st, {{x, 0}, {x, 8}}), 0) << x;
  ASSERT_EQ(Viga(p.st, {{0, 5.5}, {4, 5.5}}), 6);
  p.texto(1.5, 1.2, "Cozinha");
  p.texto(1.2, 4.3, "Quarto");
  p.texto(1.3, 6.9, "Sala");
  const ResultadoCapturaLaje r = captura(p);
  EXPECT_TRUE(p.log.msgs.empty()) << p.log.msgs[0].texto;
  ASSERT_EQ(r.criadas, 3);
  CalculaBordosLajes(p.st);
  const struct {
    const char* sala;
    double y0, y1;
    int32_t uso;
  } esperadas[] = {{"Cozinha", 0, 3, 2}, {"Quarto", 3, 5.5, 1}, {"Sala", 5.5, 8, 1}};
  for (int32_t s = 1; s <= 3; ++s) {
    const auto& e = esperadas[s - 1];
    SCOPED_TRACE(e.sala);
    const TLaje& l = p.st.LAJES[s];
    double x0 = 99, x1 = -99, y0 = 99, y1 = -99;
    for (int32_t i = 1; i <= l.numerovertices; ++i) {
      x0 = std::min(x0, l.xvertice[i]);
      x1 = std::max(x1, l.xvertice[i]);
      y0 = std::min(y0, l.yvertice[i]);
      y1 = std::max(y1, l.yvertice[i]);
    }
    EXPECT_NEAR(x0, 0, 0.01);
    EXPECT_NEAR(x1, 4, 0.01);
    EXPECT_NEAR(y0, e.y0, 0.01);
    EXPECT_NEAR(y1, e.y1, 0.01);
    EXPECT_EQ(l.numerocantos, 4);
    EXPECT_NEAR(l.area, 4 * (e.y1 - e.y0), 0.05);
    EXPECT_EQ(l.codigouso, e.uso);
  }
}

TEST(CapturaLaje, LShapedRoomThroughJunctions) {
  // F(0,6) E(3,6)
  //        D(3,3) C(6,3)
  // A(0,0)        B(6,0)
  // The inner corner D is no column: beams C-D and D-E meet there.
  PisoLajes p;
  const int32_t A = p.pilar(0, 0), B = p.pilar(6, 0), C = p.pilar(6, 3), E = p.pilar(3, 6), F = p.pilar(0, 6);
  const int32_t ab = p.viga({{0, 0, A}, {6, 0, B}});
  const int32_t bc = p.viga({{6, 0, B}, {6, 3, C}});
  const int32_t cd = p.viga({{6, 3, C}, {3, 3}});
  const int32_t de = p.viga({{3, 3}, {3, 6, E}});
  const int32_t ef = p.viga({{3, 6, E}, {0, 6, F}});
  const int32_t fa = p.viga({{0, 6, F}, {0, 0, A}});
  p.junta(cd, 1, de);
  p.junta(de, 0, cd);
  (void)ab, (void)bc, (void)ef, (void)fa;
  p.texto(1.5, 1.5, "Sala de Jantar");
  ASSERT_EQ(captura(p).criadas, 1) << (p.log.msgs.empty() ? "" : p.log.msgs[0].texto);
  const TLaje& l = p.st.LAJES[1];
  const int32_t D = cd * 1000 + de;
  EXPECT_EQ(contorno(l), (std::vector<int32_t>{A, B, C, D, E, F, A}));
  EXPECT_EQ(cantos(l), (std::vector<int32_t>{A, B, C, D, E, F}));
  EXPECT_DOUBLE_EQ(l.xvertice[4], 3);
  EXPECT_DOUBLE_EQ(l.yvertice[4], 3);
  CalculaBordosLajes(p.st);
  EXPECT_FLOAT_EQ(l.area, 27);
}

TEST(CapturaLaje, JunctionInTheMiddleOfAWallIsNoCorner) {
  // The right wall is two beams meeting at a junction at (6, 2).
  PisoLajes p;
  const int32_t A = p.pilar(0, 0), B = p.pilar(6, 0), C = p.pilar(6, 4), D = p.pilar(0, 4);
  p.viga({{0, 0, A}, {0, 4, D}});
  const int32_t baixo = p.viga({{6, 0, B}, {6, 2}});
  const int32_t cima = p.viga({{6, 2}, {6, 4, C}});
  p.viga({{0, 4, D}, {6, 4, C}});
  p.viga({{0, 0, A}, {6, 0, B}});
  p.junta(baixo, 1, cima);
  p.junta(cima, 0, baixo);
  p.texto(3, 2, "HALL");
  ASSERT_EQ(captura(p).criadas, 1) << (p.log.msgs.empty() ? "" : p.log.msgs[0].texto);
  const TLaje& l = p.st.LAJES[1];
  EXPECT_EQ(l.numerovertices, 6);
  EXPECT_EQ(cantos(l), (std::vector<int32_t>{A, B, C, D}));
  EXPECT_EQ(l.idvertice[3], baixo * 1000 + cima);
  EXPECT_DOUBLE_EQ(l.yvertice[3], 2);
  EXPECT_EQ(l.codigouso, 8);
}

TEST(CapturaLaje, BadRoomsGiveACritiqueAndNoSlab) {
  const struct {
    const char* caso;
    double x, y;
    bool semViga;  // the top beam is missing
  } casos[] = {
      {"text outside any ring", 30, 30, false},
      {"text beside the room", -3, 2, false},
      {"ring broken by a missing beam", 3, 2, true},
  };
  for (const auto& c : casos) {
    SalaRetangular p;
    p.st.NumeroDeTextosDXF = 0;
    if (c.semViga) p.st.Vigas[3].numerobarras = 0;
    p.texto(c.x, c.y, "SALA");
    const ResultadoCapturaLaje r = captura(p);
    EXPECT_EQ(r.criadas, 0) << c.caso;
    EXPECT_EQ(p.st.NumeroDeLajes, 0) << c.caso;
    ASSERT_FALSE(p.log.msgs.empty()) << c.caso;
    EXPECT_EQ(p.log.msgs.back().titulo, kTituloCaptura) << c.caso;
  }
}

TEST(CapturaLaje, UnreachableRingEndsWithTheCritique) {
  // Three sides of a room and a fourth beam that stops short: the chains
  // have nowhere to grow, and the bounded search gives up with the critique.
  PisoLajes p;
  const int32_t A = p.pilar(0, 0), B = p.pilar(6, 0), C = p.pilar(6, 4), D = p.pilar(0, 4);
  p.viga({{0, 0, A}, {0, 4, D}});
  p.viga({{6, 0, B}, {6, 4, C}});
  p.viga({{0, 0, A}, {6, 0, B}});
  p.viga({{0, 4, D}, {2, 4}});  // free end, no beam to C
  p.texto(3, 2, "SALA");
  ASSERT_TRUE(Button54Click(p.st));
  const ResultadoCapturaLaje r = capturaUsoLaje(p.st, {}, 0, 0);
  EXPECT_EQ(r.criadas, 0);
  EXPECT_EQ(p.st.NumeroDeLajes, 0);
  ASSERT_EQ(p.log.msgs.size(), 1u);
  EXPECT_EQ(p.log.msgs[0].titulo, kTituloCaptura);
  EXPECT_EQ(p.log.msgs[0].texto, "Laje (SALA) , não foi capturada no modo Automático.");
}

TEST(CapturaLaje, IncludeAtAClickAndTwiceInTheSameRing) {
  SalaRetangular p;
  p.st.NumeroDeTextosDXF = 0;
  ASSERT_TRUE(Button54Click(p.st));
  ValoresLaje v;
  v.NumeroUSOS = 5;
  const ResultadoCapturaLaje r = IncluiLajeNoPonto(p.st, v, 2.5, 1.5);
  EXPECT_EQ(r.criadas, 1);
  EXPECT_TRUE(r.mostraPainel);
  EXPECT_EQ(r.apelido, 1);
  EXPECT_EQ(p.st.NumeroDeTextosDXF, 0);  // the placeholder is gone
  ASSERT_EQ(p.st.NumeroDeLajes, 1);
  EXPECT_EQ(p.st.LAJES[1].codigouso, 5);  // the panel's use, not a guess from the placeholder
  EXPECT_DOUBLE_EQ(p.st.LAJES[1].xref, 2.5);

  const TLaje antes = p.st.LAJES[1];
  const ResultadoCapturaLaje r2 = IncluiLajeNoPonto(p.st, v, 4, 3);
  EXPECT_EQ(r2.criadas, 0);
  EXPECT_EQ(p.st.NumeroDeLajes, 1);
  EXPECT_EQ(p.st.LAJES[1], antes);
  EXPECT_EQ(p.st.NumeroDeTextosDXF, 0);
  EXPECT_EQ(p.log.msgs.back().texto, kMsgJaHexiste);
}

TEST(CapturaLaje, FullSlabTableIsRefusedWithACritique) {
  SalaRetangular p;
  ASSERT_TRUE(Button54Click(p.st));
  p.st.NumeroDeLajes = kEntradasLAJES - 1;
  p.st.LAJES[1].xref = 1;
  const ResultadoCapturaLaje r = IncluiLajeNoPonto(p.st, {}, 3, 2);
  EXPECT_EQ(r.criadas, 0);
  EXPECT_EQ(p.st.NumeroDeLajes, kEntradasLAJES - 1);
  EXPECT_NE(p.log.msgs.back().texto.find("LAJES"), std::string::npos);
}

TEST(CapturaLaje, EdgePassOnCapturedSlabsAfterSaveAndReload) {
  // Two rooms sharing the beam B-E; the right room's outer wall C-D only
  // closes a free edge (free-edge flag 99).
  vz::test::TempBase base;
  criaPastasDaObra(base);
  PisoLajes p;
  p.st.Cabecalho.NumeroDePisos = 3;
  const int32_t A = p.pilar(0, 0), B = p.pilar(5, 0), C = p.pilar(10, 0);
  const int32_t D = p.pilar(10, 4), E = p.pilar(5, 4), F = p.pilar(0, 4);
  p.viga({{0, 0, A}, {5, 0, B}, {10, 0, C}});
  p.viga({{0, 4, F}, {5, 4, E}, {10, 4, D}});
  p.viga({{0, 0, A}, {0, 4, F}});
  p.viga({{5, 0, B}, {5, 4, E}});
  const int32_t livre = p.viga({{10, 0, C}, {10, 4, D}});
  p.st.Vigas[livre].bordolivre = 99;
  p.texto(2, 2, "QUARTO");
  p.texto(7, 2, "VARANDA");
  ASSERT_EQ(captura(p).criadas, 2);

  DestinoLancamento d;
  d.PisoAtual = 1;
  d.NuBarrasVigaDestino = p.st.NumeroBarrasViga;
  d.NumeroDeVigasDestino = p.st.NumeroDeVigas;
  d.NumeroDeLajesDestino = p.st.NumeroDeLajes;
  std::string erro;
  ASSERT_TRUE(GravaArquivosDeLancamento(p.st, kObra, d, {}, &erro)) << erro;
  PlantorState lido;
  ZoomDoPiso z;
  const LeituraDoPiso l = LeArquivosDeLancamento(lido, z, kObra, 1, false);
  ASSERT_TRUE(l.ok) << l.texto;
  ASSERT_EQ(lido.NumeroDeLajes, 2);
  EXPECT_EQ(lido.numerodadosptexpande, p.st.numerodadosptexpande);
  CalculaBordosLajes(lido);
  const TLaje &q = lido.LAJES[1], &v = lido.LAJES[2];
  EXPECT_FLOAT_EQ(v.area, 20);
  EXPECT_EQ(q.condicaobordo[0][1], 1);  // shared with the balcony
  EXPECT_EQ(v.condicaobordo[0][3], 1);  // shared with the room
  EXPECT_EQ(v.condicaobordo[0][1], 2);  // the free edge
  EXPECT_EQ(q.condicaobordo[0][3], 0);
}

TEST(CapturaLaje, EveryRoomOfAFloorAtCapacity) {
  GradeDeSalas p;
  ASSERT_EQ(p.st.NumeroDePilaresDxf, kEntradasDXFpilar - 1);
  const ResultadoCapturaLaje r = captura(p);
  EXPECT_TRUE(p.log.msgs.empty()) << p.log.msgs[0].texto;
  ASSERT_EQ(r.criadas, kEntradasLAJES - 1);
  for (int32_t s = 1; s <= p.st.NumeroDeLajes; ++s) {
    const TLaje& l = p.st.LAJES[s];
    ASSERT_EQ(l.numerovertices, 5) << s;
    ASSERT_EQ(l.numerocantos, 4) << s;
    const double x0 = 4.0 * ((s - 1) % GradeDeSalas::kNx), y0 = 3.0 * ((s - 1) / GradeDeSalas::kNx);
    EXPECT_DOUBLE_EQ(l.xvertice[1], x0) << s;
    EXPECT_DOUBLE_EQ(l.yvertice[1], y0) << s;
    EXPECT_DOUBLE_EQ(l.xvertice[3], x0 + 4) << s;
    EXPECT_DOUBLE_EQ(l.yvertice[3], y0 + 3) << s;
  }
  // One room more than the table holds: the 200th is refused with a critique.
  const ResultadoCapturaLaje cheia = IncluiLajeNoPonto(p.st, {}, 78.1, 28.4);
  EXPECT_EQ(cheia.criadas, 0);
  EXPECT_EQ(p.st.NumeroDeLajes, kEntradasLAJES - 1);
  EXPECT_NE(p.log.msgs.back().texto.find("LAJES"), std::string::npos);
}
