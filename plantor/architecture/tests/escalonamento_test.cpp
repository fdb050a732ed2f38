// Scaling, base point and drawing adjustment: the figures a user checks by
// hand, the refusals, and what moves with the drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plantor/architecture/DxfImport.h"
#include "plantor/architecture/Escalonamento.h"

using namespace vz::plantor;

namespace {

// Each test builds its own floor, so nothing carries over between cases. `log` is declared before
// `st`, so it is destroyed after the state that points at it. `escalona` and `informaPontoBase`
// stand in for the caller's armed flags, which the tool functions change by reference.
struct Piso {
  vz::MessageLog log;
  std::unique_ptr<PlantorState> st = std::make_unique<PlantorState>();
  PontosEscolhidos p;
  int32_t escalona = 0, informaPontoBase = 0;
  Piso() {
    st->mensagens = &log;
    st->vista.InitUniverso(800, 600);
    st->multiplicador = 800.0 / 600.0;
  }
  // Lines given, snap points rebuilt as the import leaves them.
  void linhas(std::initializer_list<TLinhaDxf> ls) {
    // Tables count from 1: the counter is raised before the write, so it is also the index of the
    // last entry and entry 0 stays unused.
    for (const TLinhaDxf& l : ls) st->DXFlinha[++st->NumeroDeLinhasDXF] = l;
    // The extents are fixed at 10 by 8 whatever lines are given; later checks such as 10 x 2.5 =
    // 25 and 10 - 1 = 9 depend on them.
    st->MaximoDxfX = 10;
    st->MaximoDxfY = 8;
    // A failed ASSERT leaves only this helper: `LeuDxf` then stays 0 and the test carries on with
    // an unread drawing.
    ASSERT_TRUE(ReconstroiNoPonto(*st, 0, 0));
    st->LeuDxf = 1;
  }
  // Compares coordinates exactly, so callers must pass the value as it stands after rounding. The
  // first match wins, and 0 can mean "none" because entries start at 1.
  int32_t ponto(double x, double y) const {
    for (int32_t i = 1; i <= st->NumeroDePontosDxf; ++i)
      if (st->DXFponto[i].x == x && st->DXFponto[i].y == y) return i;
    return 0;
  }
  std::string ultima() const { return log.msgs.empty() ? "" : log.msgs.back().texto; }
};

}  // namespace

TEST(Escalonamento, FiguresOfTheScaling) {
  Piso f;
  // A segment of 2 drawing units given as 5 metres: f = 2.5.
  f.linhas({{0, 0, 2, 0, 0, 1}, {1.2345, 5, 1, 2, 0, 1}});
  f.st->DXFcirculo[++f.st->NumeroDeCirculosDXF] = TCirculoDxf{1, 1, 0.3333, 1};
  f.st->DXFtexto[++f.st->NumeroDeTextosDXF] = TTextoDxf{-1.2345, 1, 3, 0, "sala", 1};
  f.escalona = 1;
  // Picks are indices into the snap point table, so they can be looked up only after `linhas` has
  // rebuilt it.
  f.p.pontodxf1 = f.ponto(0, 0);
  f.p.pontodxf2 = f.ponto(2, 0);
  ASSERT_EQ(EscalonaArquitetura(*f.st, "5,00", f.escalona, f.p), ResultadoEscala::Escalonado);
  EXPECT_TRUE(f.log.msgs.empty());
  // Success disarms the tool and drops both picks; the points have been sorted, so an old index
  // could name another point.
  EXPECT_EQ(f.escalona, 0);
  EXPECT_EQ(f.p.pontodxf1, 0);
  EXPECT_EQ(f.p.pontodxf2, 0);
  EXPECT_EQ(f.st->desenhoescalonado, 1);
  EXPECT_EQ(f.st->pontosOrdenados, 1);
  EXPECT_NE(f.ponto(3.086, 12.5), 0);            // 1.2345 x 2.5 = 3.08625 -> 3.086
  EXPECT_DOUBLE_EQ(f.st->DXFtexto[1].x, -3.086);  // negative values round the same way
  // 0.3333 x 2.5 = 0.83325, where rounding to the millimetre would have given 0.833.
  EXPECT_DOUBLE_EQ(f.st->DXFcirculo[1].raio, 0.3333 * 2.5);  // radii not rounded
  // The line (1.2345, 5)-(1, 2) now runs upwards and keeps its old place in `numero`;
  // the lines are in x1 order.
  EXPECT_EQ(f.st->DXFlinha[1], (TLinhaDxf{0, 0, 5, 0, 1, 1}));
  // Scaling gives (3.08625, 12.5)-(2.5, 5). The ends are swapped so that the lower one comes
  // first, which makes x1 2.5 and puts the line after the one starting at 0.
  EXPECT_EQ(f.st->DXFlinha[2], (TLinhaDxf{2.5, 5, 3.086, 12.5, 2, 1}));
  EXPECT_DOUBLE_EQ(f.st->MaximoDxfX, 25);
  // The snap points are in x order.
  for (int32_t i = 2; i <= f.st->NumeroDePontosDxf; ++i) EXPECT_LE(f.st->DXFponto[i - 1].x, f.st->DXFponto[i].x);
}

TEST(Escalonamento, RoundingAndRepeatedScaling) {
  EXPECT_DOUBLE_EQ(ArredondaMilimetro(3.08625), 3.086);
  // A tie goes upwards, not away from zero: -1.2345 becomes -1.234, while 0.0005 becomes 0.001.
  EXPECT_DOUBLE_EQ(ArredondaMilimetro(-1.2345), -1.234);
  EXPECT_DOUBLE_EQ(ArredondaMilimetro(0.0005), 0.001);
  Piso f;
  f.linhas({{0, 0, 4, 0, 0, 1}});
  // Called directly, so no length is parsed and no picks are needed: 4 x 0.5 = 2, then 2 x 3 = 6.
  AplicaEscala(*f.st, 0.5);
  AplicaEscala(*f.st, 3);
  EXPECT_NE(f.ponto(6, 0), 0);  // both factors applied
  f.st->DXFcirculo[1].raio = 0.3333;
  f.st->NumeroDeCirculosDXF = 1;
  AplicaEscala(*f.st, 3);
  // The circle was added after the first two scalings, so only the last factor counts. The result
  // 0.9999 would be 1 if radii were rounded.
  EXPECT_DOUBLE_EQ(f.st->DXFcirculo[1].raio, 0.3333 * 3);
}

TEST(Escalonamento, RefusalsLeaveTheDrawingAlone) {
  struct Caso {
    const char* comprimento;
    bool mesmoPonto;
    bool pilar;
    const char* critica;
    ResultadoEscala r;
  } casos[] = {
      {"0", false, false, kCriticaMedidaZero, ResultadoEscala::Recusado},
      {"0,000", false, false, kCriticaMedidaZero, ResultadoEscala::Recusado},
      {"-1,234", false, false, kCriticaMedidaZero, ResultadoEscala::Recusado},  // would mirror the drawing
      {"", false, false, kCriticaMedidaInvalida, ResultadoEscala::Recusado},
      {"abc", false, false, kCriticaMedidaInvalida, ResultadoEscala::Recusado},
      {"5,0,0", false, false, kCriticaMedidaInvalida, ResultadoEscala::Recusado},
      {"inf", false, false, kCriticaMedidaInvalida, ResultadoEscala::Recusado},
      {"1e9", false, false, kCriticaMedidaInvalida, ResultadoEscala::Recusado},
      {"123456789", false, false, kCriticaMedidaInvalida, ResultadoEscala::Recusado},
      {"5", true, false, kCriticaSegmentoNulo, ResultadoEscala::PontosDescartados},  // D = 0
      {"5", false, true, kCriticaJaHaPilares, ResultadoEscala::Recusado},
  };
  for (const auto& c : casos) {
    Piso f;
    // One line gives two snap points, 1 and 2, which the picks below use by number.
    f.linhas({{1, 1, 3, 1, 0, 1}});
    if (c.pilar) f.st->NumeroDePilaresDxf = 1;
    f.escalona = 1;
    f.p.pontodxf1 = 1;
    f.p.pontodxf2 = c.mesmoPonto ? 1 : 2;
    // A full copy taken before the call, so the whole tables can be compared, not just the entries
    // in use.
    const auto antes = std::make_unique<PlantorState>(*f.st);
    EXPECT_EQ(EscalonaArquitetura(*f.st, c.comprimento, f.escalona, f.p), c.r) << c.comprimento;
    EXPECT_EQ(f.ultima(), c.critica) << c.comprimento;
    EXPECT_TRUE(f.st->DXFponto == antes->DXFponto);
    EXPECT_TRUE(f.st->DXFlinha == antes->DXFlinha);
    EXPECT_EQ(f.st->desenhoescalonado, 0);
    EXPECT_EQ(f.escalona, 1);  // still armed
    // Picking the same point twice clears the picks, as no length can be measured from them. The
    // other refusals keep them, so only the length has to be typed again.
    EXPECT_EQ(f.p.pontodxf1, c.mesmoPonto ? 0 : 1);
  }
  // The tool itself refuses while elements stand on the drawing.
  struct Elemento {
    // Puts one kind of element on the floor. A null `critica` marks the case that must be
    // accepted.
    void (*poe)(PlantorState&);
    const char* critica;
  } elementos[] = {
      {[](PlantorState& s) { s.NumeroDePilaresDxf = 1; }, kCriticaJaHaPilares},
      {[](PlantorState& s) { s.NumeroDeVigas = 1, s.Vigas[1].numerobarras = 2; }, kCriticaJaHaVigas},
      {[](PlantorState& s) { s.NumeroDeLajes = 1, s.LAJES[1].xref = 2; }, kCriticaJaHaLajes},
      {[](PlantorState& s) { s.numerojanelas = 1, s.DXFjanela[1].viga = 1; }, kCriticaJaHaAberturas},
      {[](PlantorState& s) { s.NumeroDeVigas = 1; }, nullptr},  // a removed beam's empty entry
  };
  for (const auto& e : elementos) {
    Piso f;
    e.poe(*f.st);
    // 7 is a marker: a refusal must leave it untouched, while a successful start resets the pick
    // to 0.
    f.p.pontodxf1 = 7;
    EXPECT_EQ(IniciaEscala(*f.st, f.escalona, f.p), e.critica == nullptr);
    EXPECT_EQ(f.escalona, e.critica ? 0 : 1);
    EXPECT_EQ(f.p.pontodxf1, e.critica ? 7 : 0);
    if (e.critica) {
      EXPECT_EQ(f.ultima(), e.critica);
    }
  }
}

TEST(Escalonamento, BasePointGoesToTheTypedCoordinates) {
  struct Caso {
    double px, py;       // picked base point
    const char *tx, *ty; // typed coordinates
    double nx, ny;       // where the point lands
  } casos[] = {
      {2, 4, "0,00", "0,00", 0, 0},
      {2, 4, "10", "-3,5", 10, -3.5},      // negative coordinates are coordinates
      {0, 0, "0", "0", 0, 0},              // a base point at the origin is a base point
      {0, 0, "-2,25", "1,5", -2.25, 1.5},
  };
  for (const auto& c : casos) {
    Piso f;
    f.linhas({{0, 0, 2, 4, 0, 1}, {2, 4, 6, 4, 0, 1}});
    // Set by hand because arming the base point requires a scaled drawing.
    f.st->desenhoescalonado = 1;
    ASSERT_TRUE(ArmaPontoBase(*f.st, f.informaPontoBase, f.p));
    EXPECT_EQ(f.informaPontoBase, 1);
    f.st->pontobasex = c.px;
    f.st->pontobasey = c.py;
    // A separate flag records the pick, since (0, 0) is a valid base point and cannot mean
    // "nothing picked".
    f.p.pontoBaseEscolhido = true;
    ASSERT_TRUE(ConfirmaPontoBase(*f.st, c.tx, c.ty, f.informaPontoBase, f.p)) << f.ultima();
    EXPECT_EQ(f.st->PontoBaseInformado, 1);
    EXPECT_EQ(f.informaPontoBase, 0);
    EXPECT_NE(f.ponto(c.nx, c.ny), 0) << c.tx << " " << c.ty;
    // The whole drawing shifts by typed minus picked. For (2, 4) sent to (10, -3,5) that is +8 and
    // -7.5, so this x1 goes from 2 to 10.
    EXPECT_DOUBLE_EQ(f.st->DXFlinha[2].x1, 2 - c.px + c.nx);
    EXPECT_EQ(f.st->pontosOrdenados, 1);
  }
}

TEST(Escalonamento, BasePointRefusals) {
  Piso f;
  f.linhas({{0, 0, 2, 4, 0, 1}});
  // Not scaled.
  EXPECT_FALSE(ArmaPontoBase(*f.st, f.informaPontoBase, f.p));
  EXPECT_EQ(f.ultima(), kCriticaArquiteturaNaoEscalonada);
  f.st->desenhoescalonado = 1;
  ASSERT_TRUE(ArmaPontoBase(*f.st, f.informaPontoBase, f.p));
  // Nothing picked yet.
  EXPECT_FALSE(ConfirmaPontoBase(*f.st, "0", "0", f.informaPontoBase, f.p));
  EXPECT_EQ(f.ultima(), kCriticaSemPontoBaseEscolhido);
  f.p.pontoBaseEscolhido = true;
  f.st->pontobasex = 2, f.st->pontobasey = 4;
  // Empty, not a number, two commas, too large for a double, and finite but out of range. X is a
  // valid "0", so the refusal comes from the second coordinate.
  for (const char* t : {"", "x", "1,2,3", "1e400", "500000"}) {
    EXPECT_FALSE(ConfirmaPontoBase(*f.st, "0", t, f.informaPontoBase, f.p));
    EXPECT_EQ(f.ultima(), kCriticaCotaInvalida);
  }
  // Elements stay put, so the drawing may not move under them.
  f.st->NumeroDePilaresDxf = 1;
  // The tool was armed before the column appeared, so confirming has to check for elements again.
  EXPECT_FALSE(ConfirmaPontoBase(*f.st, "0", "0", f.informaPontoBase, f.p));
  EXPECT_EQ(f.ultima(), kCriticaJaHaPilares);
  EXPECT_EQ(f.st->PontoBaseInformado, 0);
  EXPECT_EQ(f.informaPontoBase, 1);
  EXPECT_NE(f.ponto(2, 4), 0);
  // Without a drawing the button does nothing.
  Piso vazio;
  // `linhas` was not called here, so `LeuDxf` is still 0 and the refusal is silent.
  EXPECT_FALSE(ArmaPontoBase(*vazio.st, vazio.informaPontoBase, vazio.p));
  EXPECT_TRUE(vazio.log.msgs.empty());
}

TEST(Escalonamento, AdjustmentMovesAuxiliaryLinesAndKeepsTheirCrossings) {
  Piso f;
  f.linhas({{1, 1, 5, 1, 0, 1}});
  f.st->numerolinhasaux = 1;
  f.st->DXFaux[1] = TLinhaAuxiliar{3, 0, 3, 8, 0};
  f.st->DXFponto[++f.st->NumeroDePontosDxf] = TPontoDxf{3, 1, kPontoAuxLinha, 1, 1, 1};
  // A column and beam point with no such element on the floor; the adjustment must drop it.
  f.st->DXFponto[++f.st->NumeroDePontosDxf] = TPontoDxf{4, 4, kPontoPilarViga, 1, 1, kLayerPontoPilar};
  // The given point becomes the origin: everything moves by (-1, -1), taking the crossing from (3,
  // 1) to (2, 0).
  ASSERT_TRUE(AjustaDxf(*f.st, 1, 1, f.p));
  EXPECT_EQ(f.st->NumeroDePontosDxf, 3);  // two line ends and the crossing
  const int32_t c = f.ponto(2, 0);
  ASSERT_NE(c, 0);
  EXPECT_EQ(f.st->DXFponto[c].tipo, kPontoAuxLinha);
  EXPECT_EQ(f.st->DXFaux[1], (TLinhaAuxiliar{2, -1, 2, 7, 0}));
  EXPECT_NE(f.ponto(0, 0), 0);
  EXPECT_DOUBLE_EQ(f.st->MaximoDxfX, 9);
  EXPECT_EQ(f.st->LeuDxf, 1);
  // Refused while elements exist: nothing moves.
  f.st->numerojanelas = 1;
  f.st->DXFjanela[1].viga = 2;
  EXPECT_FALSE(AjustaDxf(*f.st, 1, 1, f.p));
  EXPECT_EQ(f.ultima(), kCriticaJaHaAberturas);
  // A second shift would have moved this line end to (-1, -1).
  EXPECT_NE(f.ponto(0, 0), 0);
}

TEST(Escalonamento, AdjustmentRescalesFromTheScaleLayer) {
  Piso f;
  // The line on layer 2 is the scale segment, 2 units long; the one on layer 1 is the drawing to
  // be scaled.
  f.linhas({{0, 0, 2, 0, 0, 2}, {0, 3, 4, 3, 0, 1}});
  f.st->NumeroLayerEscala = 2;
  f.st->DXFtexto[++f.st->NumeroDeTextosDXF] = TTextoDxf{0, 0, 1, 0, "5,00", 2};
  std::string campo;
  GanchosEscala g;
  // Catches the length text that the adjustment hands back for the input field.
  g.campoComprimento = [&](const std::string& s) { campo = s; };
  // With a zero shift only the scale acts: the text "5,00" over the segment of 2 gives 2.5, with
  // no picks made.
  ASSERT_TRUE(AjustaDxf(*f.st, 0, 0, f.p, g));
  EXPECT_EQ(campo, "5,00");
  EXPECT_EQ(f.st->desenhoescalonado, 1);
  EXPECT_NE(f.ponto(10, 7.5), 0);  // (4, 3) x 2.5
}
