// Auxiliary lines: the builds, their refusals, the crossings they leave as
// snap points and the full tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plantor/architecture/DxfImport.h"
#include "plantor/architecture/LinhasAuxiliares.h"

using namespace vz::plantor;

namespace {

struct Painel {
  vz::MessageLog log;
  std::unique_ptr<PlantorState> st = std::make_unique<PlantorState>();
  PontosEscolhidos p;
  EstadoLinhasAuxiliares aux;
  int32_t crialinhauxiliar = 0;
  ContextoLinhasAuxiliares ctx;
  int rearmou = 0, limpou = 0;
  Painel() {
    st->mensagens = &log;
    ctx.crialinhauxiliar = &crialinhauxiliar;
    ctx.rearmaPainel = [this] { ++rearmou; };
    ctx.limpaComandos = [this] { ++limpou; };
    // A drawing 10 by 8: a wall line from (1, 2) to (9, 2) and a closed
    // square polyline (2, 4)-(4, 4)-(4, 6)-(2, 6).
    st->DXFlinha[++st->NumeroDeLinhasDXF] = TLinhaDxf{1, 2, 9, 2, 0, 3};
    const TLadoPoliline q[] = {{2, 4}, {4, 4}, {4, 6}, {2, 6}};
    st->AcrescentaPolilineDxf(5, q, 4);
    st->MaximoDxfX = 10;
    st->MaximoDxfY = 8;
    ReconstroiNoPonto(*st, 0, 0);
    st->LeuDxf = 1;
    aux.crialinhaauxiliar = 2;
  }
  int32_t ponto(double x, double y) const {
    for (int32_t i = 1; i <= st->NumeroDePontosDxf; ++i)
      if (st->DXFponto[i].x == x && st->DXFponto[i].y == y) return i;
    return 0;
  }
  int32_t contaTipo(int32_t tipo) const {
    int32_t n = 0;
    for (int32_t i = 1; i <= st->NumeroDePontosDxf; ++i) n += st->DXFponto[i].tipo == tipo;
    return n;
  }
  std::string ultima() const { return log.msgs.empty() ? "" : log.msgs.back().texto; }
};

}  // namespace

TEST(LinhasAuxiliares, TypedPointGivesVerticalThenHorizontalWithTheirCrossings) {
  Painel f;
  ASSERT_TRUE(GeraALinha(*f.st, f.aux, f.p, "3,5", "2", f.ctx)) << f.ultima();
  ASSERT_EQ(f.st->numerolinhasaux, 2);
  EXPECT_EQ(f.st->DXFaux[1], (TLinhaAuxiliar{3.5, 0, 3.5, 8, 0}));
  EXPECT_EQ(f.st->DXFaux[2], (TLinhaAuxiliar{0, 2, 10, 2, 0}));
  // The vertical line crosses the wall (kind 6) and two sides of the square
  // (kind 7, sides 0 and 2); the horizontal one lies on the wall and crosses
  // nothing else. No crossing of the two auxiliary lines (kind 11).
  const int32_t c = f.ponto(3.5, 2);
  ASSERT_NE(c, 0);
  EXPECT_EQ(f.st->DXFponto[c], (TPontoDxf{3.5, 2, kPontoAuxLinha, 1, 1, 3}));
  const int32_t s0 = f.ponto(3.5, 4), s2 = f.ponto(3.5, 6);
  ASSERT_NE(s0, 0);
  ASSERT_NE(s2, 0);
  EXPECT_EQ(f.st->DXFponto[s0], (TPontoDxf{3.5, 4, kPontoAuxPoliline, 1, 0, 5}));
  EXPECT_EQ(f.st->DXFponto[s2].indice2, 2);
  EXPECT_EQ(f.contaTipo(kPontoAuxAux), 0);
  // Ordered by "Fim", then the tool is armed again for the next line.
  EXPECT_EQ(f.st->pontosOrdenados, 1);
  EXPECT_EQ(f.aux.crialinhaauxiliar, 2);
  EXPECT_EQ(f.rearmou, 1);
}

TEST(LinhasAuxiliares, ZeroAndNegativeCoordinatesAreCoordinates) {
  Painel f;
  f.aux.AuxiHorizontal = false;
  ASSERT_TRUE(GeraALinha(*f.st, f.aux, f.p, "0", "-1", f.ctx)) << f.ultima();
  EXPECT_EQ(f.st->DXFaux[1], (TLinhaAuxiliar{0, 0, 0, 8, 0}));
  // A picked snap point at x = 0 is taken too.
  Painel g;
  g.p.pontodxf1 = g.ponto(1, 2);
  g.st->DXFponto[g.p.pontodxf1].x = 0;
  g.aux.AuxiHorizontal = false;
  ASSERT_TRUE(GeraALinha(*g.st, g.aux, g.p, "", "", g.ctx)) << g.ultima();
  EXPECT_EQ(g.st->DXFaux[1].x1, 0);
  // Mouse points at or below zero.
  Painel h;
  h.aux.UsaMouse = true;
  h.p.tem1Mouse = h.p.tem2Mouse = true;
  h.p.XXX1Mouse = -1, h.p.YYY1Mouse = 0, h.p.XXX2Mouse = 1, h.p.YYY2Mouse = 8;
  ASSERT_TRUE(GeraALinha(*h.st, h.aux, h.p, "", "", h.ctx)) << h.ultima();
  EXPECT_EQ(h.st->DXFaux[1], (TLinhaAuxiliar{-1, 0, 1, 8, 0}));
  EXPECT_FALSE(h.p.tem1Mouse);  // the points are used up
}

TEST(LinhasAuxiliares, Refusals) {
  struct Caso {
    int32_t ptinter, pontodxf1;  // as (x, y) pairs looked up below, or raw
    bool usaMouse, geraNoDxf;
    const char *x1, *y1;
    const char* critica;
  };
  Painel f;
  const int32_t a = f.ponto(1, 2), b = f.ponto(9, 2), c = f.ponto(2, 4), d = f.ponto(2, 6);
  const Caso casos[] = {
      {a, a, false, false, "", "", kCriticaPontosIguais},
      {c, d, false, false, "", "", kCriticaMesmaOrdenadaX},
      {a, b, false, false, "", "", kCriticaMesmaOrdenadaY},
      {0, 0, false, false, "3", "", kCriticaCoordenadaInvalida},   // empty Y1
      {0, 0, false, false, "", "2", kCriticaCoordenadaInvalida},   // empty X1
      {0, 0, false, false, "3", "abc", kCriticaCoordenadaInvalida},
      {0, 0, false, false, "3", ",", kCriticaCoordenadaInvalida},
      {0, 0, false, false, "1e999", "1", kCriticaCoordenadaInvalida},
      {0, 0, false, false, "9999999", "1", kCriticaCoordenadaInvalida},
  };
  for (const Caso& k : casos) {
    Painel g;
    g.p.Ptinter = k.ptinter;
    g.p.pontodxf1 = k.pontodxf1;
    g.aux.UsaMouse = k.usaMouse;
    g.aux.geralinhanodxf = k.geraNoDxf;
    const int32_t antes = g.st->NumeroDePontosDxf;
    EXPECT_FALSE(GeraALinha(*g.st, g.aux, g.p, k.x1, k.y1, g.ctx));
    EXPECT_EQ(g.ultima(), k.critica);
    EXPECT_EQ(g.log.msgs.back().titulo, kTituloCriticaAuxiliar);
    EXPECT_EQ(g.st->numerolinhasaux, 0);
    EXPECT_EQ(g.st->NumeroDePontosDxf, antes);
    EXPECT_EQ(g.p.Ptinter, k.ptinter);  // the picks stay
  }
}

TEST(LinhasAuxiliares, TwoPointLinesAreCutAtTheDrawingHeight) {
  Painel f;
  f.p.Ptinter = f.ponto(2, 4);
  f.p.pontodxf1 = f.ponto(4, 6);
  ASSERT_TRUE(GeraALinha(*f.st, f.aux, f.p, "", "", f.ctx)) << f.ultima();
  EXPECT_EQ(f.st->DXFaux[1], (TLinhaAuxiliar{-2, 0, 6, 8, 0}));
  EXPECT_EQ(f.p.Ptinter, 0);
  // Snap points of equal y picked before "Usa a Posição do Mouse" was ticked
  // skip the checks: a horizontal line across the drawing, not a division by zero.
  Painel g;
  g.p.Ptinter = g.ponto(1, 2);
  g.p.pontodxf1 = g.ponto(9, 2);
  g.aux.UsaMouse = true;
  ASSERT_TRUE(GeraALinha(*g.st, g.aux, g.p, "", "", g.ctx)) << g.ultima();
  EXPECT_EQ(g.st->DXFaux[1], (TLinhaAuxiliar{0, 2, 10, 2, 0}));
  // "Gera no DXF": the pair of equal y becomes a drawing line, picks kept.
  Painel h;
  h.p.Ptinter = h.ponto(2, 4);
  h.p.pontodxf1 = h.ponto(4, 4);
  h.aux.geralinhanodxf = true;
  ASSERT_TRUE(GeraALinha(*h.st, h.aux, h.p, "", "", h.ctx));
  EXPECT_EQ(h.st->NumeroDeLinhasDXF, 2);
  EXPECT_EQ(h.st->numerolinhasaux, 0);
  EXPECT_NE(h.p.Ptinter, 0);
}

TEST(LinhasAuxiliares, BeamLinesCrossEachOther) {
  Painel f;
  f.st->numerolinhasaux = 1;
  f.st->DXFaux[1] = TLinhaAuxiliar{0, 0, 10, 8, 0};
  f.crialinhauxiliar = 1;
  f.ctx.manipulaviga = 1;
  f.aux.linhaatual = 1;
  f.st->DXFaux[++f.st->numerolinhasaux] = TLinhaAuxiliar{0, 8, 10, 0, 0};
  ASSERT_TRUE(GeraPontosIntersecao(*f.st, f.aux, f.p, f.ctx));
  const int32_t c = f.ponto(5, 4);
  ASSERT_NE(c, 0);
  EXPECT_EQ(f.st->DXFponto[c], (TPontoDxf{5, 4, kPontoAuxAux, 1, 2, kLayerPontoAuxiliar}));
  EXPECT_EQ(f.contaTipo(kPontoAuxLinha), 0);  // the beam lines make only these crossings
  EXPECT_EQ(f.crialinhauxiliar, 0);
}

TEST(LinhasAuxiliares, FullTablesStopTheCommandAndStayWhole) {
  Painel f;
  f.st->numerolinhasaux = kEntradasDXFaux - 2;  // room for one line, the build needs two
  EXPECT_FALSE(GeraALinha(*f.st, f.aux, f.p, "3", "3", f.ctx));
  EXPECT_EQ(f.st->numerolinhasaux, kEntradasDXFaux - 2);
  EXPECT_NE(f.ultima().find("Linhas Auxiliares"), std::string::npos);

  Painel g;
  const int32_t n = kLimitePontos - 2;  // room for one point, the line makes three crossings
  for (int32_t i = g.st->NumeroDePontosDxf + 1; i <= n; ++i) g.st->DXFponto[i] = TPontoDxf{20, 20, 0, 1, 0, 1};
  g.st->NumeroDePontosDxf = n;
  g.aux.AuxiHorizontal = false;
  EXPECT_FALSE(GeraALinha(*g.st, g.aux, g.p, "3,5", "1", g.ctx));
  EXPECT_EQ(g.ultima(), kMsgPontosDxf);
  EXPECT_EQ(g.st->NumeroDePontosDxf, n);
  EXPECT_EQ(g.st->numerolinhasaux, 0);  // the new line taken back

  Painel h;
  h.st->NumeroDeLinhasDXF = kEntradasDXFlinha - 1;  // full
  EXPECT_FALSE(LinhaDigitadaAoDesenho(*h.st, "1", "1", "2", "2"));
  EXPECT_EQ(h.st->NumeroDeLinhasDXF, kEntradasDXFlinha - 1);
}

TEST(LinhasAuxiliares, TypedDrawingLineAndClearing) {
  Painel f;
  EXPECT_FALSE(LinhaDigitadaAoDesenho(*f.st, "0", "0", "0", "0"));  // nothing happens
  EXPECT_TRUE(f.log.msgs.empty());
  EXPECT_FALSE(LinhaDigitadaAoDesenho(*f.st, "1", "", "2", "2"));
  EXPECT_EQ(f.ultima(), kCriticaCoordenadaInvalida);
  EXPECT_FALSE(LinhaDigitadaAoDesenho(*f.st, "1", "1", "1", "1"));
  EXPECT_EQ(f.ultima(), kCriticaPontosIguais);
  ASSERT_TRUE(LinhaDigitadaAoDesenho(*f.st, "0,5", "7", "0,5", "3"));
  ASSERT_EQ(f.st->NumeroDeLinhasDXF, 2);
  EXPECT_EQ(f.st->DXFlinha[1], (TLinhaDxf{0.5, 3, 0.5, 7, 2, 1}));  // upwards, first in x1, layer 1
  EXPECT_EQ(f.st->DXFlinha[2].numero, 1);

  f.aux.AuxiVertical = false;
  ASSERT_TRUE(GeraALinha(*f.st, f.aux, f.p, "1", "4", f.ctx));
  const int32_t pontos = f.st->NumeroDePontosDxf;
  LimpaLinhasAuxiliares(*f.st);
  EXPECT_EQ(f.st->numerolinhasaux, 0);
  EXPECT_EQ(f.st->NumeroDePontosDxf, pontos);  // their crossings stay snap points
}
