// The beam graph rebuilt from beams and bars, and the report that lists it.
#include <gtest/gtest.h>

#include "plantor/model/GrafoVigas.h"
#include "plantor/model/tests/PisoLajes.h"

using namespace vz::plantor;
using namespace vz::plantor::test;

namespace {

std::vector<TPtExpande> trechos(const PlantorState& st) {
  std::vector<TPtExpande> r;
  for (int32_t i = 1; i <= st.numerodadosptexpande; ++i) r.push_back(st.ptexpande[i]);
  return r;
}

}  // namespace

TEST(GrafoVigas, TwoBeamsCrossingBetweenColumns) {
  PisoLajes p;
  const int32_t a = p.pilar(0, 2), b = p.pilar(6, 2), c = p.pilar(3, 0), d = p.pilar(3, 4);
  const int32_t v1 = p.viga({{0, 2, a}, {3, 2}, {6, 2, b}});
  const int32_t v2 = p.viga({{3, 0, c}, {3, 2}, {3, 4, d}});
  p.junta(v1, 1, v2);
  p.junta(v2, 1, v1);
  ASSERT_TRUE(Button54Click(p.st));
  EXPECT_EQ(p.st.numerodajuncao, 301);
  EXPECT_EQ(p.st.tabjuncao[1], (TJuncao{v1, v2}));
  const std::vector<TPtExpande> esperado = {{v1, a, 301}, {v1, 301, b}, {v2, c, 301}, {v2, 301, d}};
  EXPECT_EQ(trechos(p.st), esperado);
}

TEST(GrafoVigas, FreeEndsMergedBarsAndNoBeams) {
  PisoLajes p;
  const int32_t a = p.pilar(0, 0), b = p.pilar(9, 0);
  // Free start, three bars with nothing between them, end at a column.
  const int32_t v1 = p.viga({{-2, 0}, {0, 1}, {4, 1}, {9, 1, b}});
  // A cantilever free at both ends touching nothing.
  p.viga({{20, 20}, {22, 20}});
  // Column to a free end.
  const int32_t v3 = p.viga({{0, 0, a}, {0, -3}});
  ASSERT_TRUE(Button54Click(p.st));
  const std::vector<TPtExpande> esperado = {{v1, kNoInicioLivre, b}, {v3, a, 0}};
  EXPECT_EQ(trechos(p.st), esperado);
  EXPECT_EQ(p.st.numerodajuncao, 300);

  // A floor without beams leaves the tables as they were.
  PisoLajes vazio;
  vazio.st.numerodadosptexpande = 1;
  vazio.st.ptexpande[1] = {4, 5, 6};
  ASSERT_TRUE(Button54Click(vazio.st));
  EXPECT_EQ(vazio.st.numerodadosptexpande, 1);
  EXPECT_EQ(vazio.st.ptexpande[1], (TPtExpande{4, 5, 6}));
}

TEST(GrafoVigas, EveryPairAtOneEndGetsItsJunction) {
  // Beam 3 ends where beams 1 and 2 meet: its end lists both. Beams 1 and 2
  // already share junction 301, found first; the pair (3, 2) must still get
  // a junction of its own instead of reusing 301.
  PisoLajes p;
  const int32_t a = p.pilar(0, 0), b = p.pilar(8, 0), c = p.pilar(4, 6);
  const int32_t v1 = p.viga({{0, 0, a}, {4, 0}});
  const int32_t v2 = p.viga({{4, 0}, {8, 0, b}});
  const int32_t v3 = p.viga({{4, 6, c}, {4, 0}});
  p.junta(v1, 1, v2);
  p.junta(v1, 1, v3);
  p.junta(v2, 0, v1);
  p.junta(v2, 0, v3);
  p.junta(v3, 1, v1);
  p.junta(v3, 1, v2);
  ASSERT_TRUE(Button54Click(p.st));
  EXPECT_EQ(p.st.numerodajuncao, 303);
  EXPECT_EQ(ProcuraJuncao(p.st, v1, v2), 301);
  EXPECT_EQ(ProcuraJuncao(p.st, v1, v3), 302);
  EXPECT_EQ(ProcuraJuncao(p.st, v2, v3), 303);
  // Beam 3 ends on two junctions: two segments with one start.
  const std::vector<TPtExpande> esperado = {{v1, a, 301}, {v1, a, 302}, {v2, 301, b}, {v2, 303, b},
                                            {v3, c, 302}, {v3, c, 303}};
  EXPECT_EQ(trechos(p.st), esperado);
}

TEST(GrafoVigas, FullTablesAreRefusedWhole) {
  // 150 crossing pairs need junctions 301 to 450: one past the table.
  PisoLajes p;
  p.st.numerodadosptexpande = 1;
  p.st.ptexpande[1] = {7, 8, 9};
  const int32_t base = p.viga({{0, 0}, {1, 0}});
  for (int k = 0; k < 150; ++k) {
    const int32_t v = p.viga({{double(k), 1}, {double(k), 2}});
    p.junta(v, 0, base);
  }
  EXPECT_FALSE(Button54Click(p.st));
  ASSERT_EQ(p.log.msgs.size(), 1u);
  EXPECT_NE(p.log.msgs[0].texto.find("tabjuncao"), std::string::npos);
  EXPECT_EQ(p.st.numerodadosptexpande, 1);
  EXPECT_EQ(p.st.ptexpande[1], (TPtExpande{7, 8, 9}));
  EXPECT_EQ(p.st.numerodajuncao, 300);
}

TEST(GrafoVigas, ReportLines) {
  PisoLajes p;
  p.st.numerodajuncao = 305;
  p.st.tabjuncao[5] = {7, 12};
  p.st.numerodadosptexpande = 3;
  p.st.ptexpande[1] = {7, 3, 305};
  p.st.ptexpande[2] = {2, kNoInicioLivre, 15};
  p.st.ptexpande[3] = {4, 305, 0};
  const std::vector<std::string> r = RelatorioVerificaVigas(p.st, "CUR01", "Jo\xE3o");
  ASSERT_EQ(r.size(), 12u);
  EXPECT_EQ(r[0], "VodoZero V10 - Cálculo Estrutural ");
  EXPECT_EQ(r[4], "OBRA         : CUR01");
  EXPECT_EQ(r[6], "PROPRIETARIO : João");
  EXPECT_EQ(r[8], "  Viga    do ponto     até o ponto       ");
  EXPECT_EQ(r[9], "(V   7)     [P   3]           V  7/ 12 ");
  EXPECT_EQ(r[10], "(V   2)   [V ? / ? ]        P  15   ");
  EXPECT_EQ(r[11], "(V   4)   [V  7/ 12]   ");

  PisoLajes vazio;
  EXPECT_EQ(RelatorioVerificaVigas(vazio.st, "X", "").size(), 9u);
}
