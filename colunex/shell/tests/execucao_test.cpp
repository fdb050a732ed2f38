#include <gtest/gtest.h>

#include <sstream>

#include "colunex/shell/Execucao.h"
#include "colunex/shell/tests/ObraTeste.h"
#include "shared/paths.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;
using teste::Modelo;
using teste::ObraTeste;

namespace {

// Repeats 1, 4, 1, 1: levels 0 to 5 designed, level 6 the foundation.
Modelo seisNiveis() {
  Modelo m;
  m.repete = {1, 4, 1, 1};
  m.peDireito = {2.8f, 2.8f, 3.0f, 1.5f};
  m.nomes = {"Cob", "Tipo", "Ter", "Fun"};
  return m;
}

struct Obra : ObraTeste {
  explicit Obra(Modelo m = seisNiveis(), int32_t reduzcada = 2) : ObraTeste(std::move(m), reduzcada) {
    perguntas.respostas = {kRespNaoTodos};
    EXPECT_TRUE(inicia());
    EXPECT_TRUE(desce());
    log.msgs.clear();
  }
};

// Chooses bars as a table: with no forced diameter the lower level takes 8 bars of
// position 4 and every other level 10 of position 3; a forced position p gives
// 16 - 2p bars. Records every forced code it was asked for.
struct DetalhadorTabela : Detalhador {
  int32_t nivelInferior = 5;
  std::vector<std::pair<int32_t, int32_t>> pedidos;  // (level, BITOLADEFINIDA)
  int32_t detalha(EstadoPilar& st, RecordFile& f, int32_t tipo) override {
    TPilarCalculo& P = st.PILAR;
    pedidos.emplace_back(st.PISOREFERENCIA, st.BITOLADEFINIDA);
    P.TipoSecao = tipo;
    P.Area = P.bw * P.h;
    int32_t p = st.BITOLADEFINIDA == 0 ? (st.PISOREFERENCIA == nivelInferior ? 4 : 3) : -st.BITOLADEFINIDA;
    if (p == 99) p = 0;
    P.BitolaFerro = p;
    P.QtdFerros = 16 - 2 * p;
    P.Detalhado = 1;
    return f.put(st.PILARREFERENCIA, P) ? 0 : 99;
  }
  bool escolheBarras() const override { return true; }
};

}  // namespace

TEST(Execucao, NewSectionSearchEveryReduzcadaLevels) {
  Obra o;
  DetalhaSemBarras det;
  RegistroExecucao reg;
  o.s.eng.PILARREFERENCIA = 2;
  ASSERT_EQ(ProjetaPilarTodosPisos(o.s, det, &reg), 0) << (o.log.msgs.empty() ? "" : o.log.msgs[0].texto);
  EXPECT_EQ(reg.niveisBuscados, (std::vector<int32_t>{5, 3, 1}));
  EXPECT_EQ(reg.niveisDetalhados, (std::vector<int32_t>{5, 4, 3, 2, 1, 0}));
  // Levels that keep a section carry the section of their search, which is the
  // least-cost alternative of that search.
  const auto n5 = o.nivel(5), n4 = o.nivel(4), n0 = o.nivel(0);
  EXPECT_GT(n5[2].bw, 0.0f);
  EXPECT_EQ(n4[2].bw, n5[2].bw);
  EXPECT_EQ(n4[2].h, n5[2].h);
  EXPECT_EQ(n4[2].TipoSecao, n5[2].TipoSecao);
  EXPECT_GT(n5[2].AreaFerro, 0.0f);
  EXPECT_GT(n0[2].AreaFerro, 0.0f);
  EXPECT_EQ(n0[2].Detalhado, 0);  // no bar choice yet
  // The chosen alternative of the last search is the one on level 1.
  const auto n1 = o.nivel(1);
  TPilarCalculo alt{};
  AplicaAlternativa(o.s.eng, 1, alt);
  EXPECT_EQ(n1[2].TipoSecao, alt.TipoSecao);
  EXPECT_EQ(n1[2].bw, alt.bw);
}

TEST(Execucao, EqualSectionAboveRaisesTheDiameterUntilItNeedsNoMoreBars) {
  Obra o;
  DetalhadorTabela det;
  o.s.eng.PILARREFERENCIA = 2;
  ASSERT_EQ(ProjetaPilarTodosPisos(o.s, det, nullptr), 0);
  // Level 5: 8 bars of position 4; level 4 needs 10 of position 3 with the same
  // area: detailed again from position 4, which needs 8.
  ASSERT_GE(det.pedidos.size(), 3u);
  EXPECT_EQ(det.pedidos[0], (std::pair<int32_t, int32_t>{5, 0}));
  EXPECT_EQ(det.pedidos[1], (std::pair<int32_t, int32_t>{4, 0}));
  EXPECT_EQ(det.pedidos[2], (std::pair<int32_t, int32_t>{4, -4}));
  EXPECT_EQ(o.nivel(4)[2].QtdFerros, 8);
  EXPECT_EQ(o.nivel(4)[2].BitolaFerro, 4);
}

TEST(Execucao, FixedSectionLimitsAndLargestSizes) {
  struct Caso {
    const char* nome;
    float bwMin, bwMax, hMin, hMax, blMin, blMax, hlMax;
    int32_t fixo;
    bool erro;
  } casos[] = {
      {"tipo 2 fixo", 20, 20, 60, 60, 40, 40, 80, 2, false},
      {"limites diferentes", 20, 25, 60, 60, 40, 40, 80, 2, true},
  };
  for (const auto& c : casos) {
    Obra o;
    auto v = o.nivel(4);
    TPilarCalculo& r = v[2];
    r.TipoSecaoFixo = c.fixo;
    r.bwMinimo = c.bwMin, r.bwMaximo = c.bwMax, r.hMinimo = c.hMin, r.hMaximo = c.hMax;
    r.blinhaMinimo = c.blMin, r.blinhaMaximo = c.blMax, r.hlinhaMaximo = c.hlMax;
    o.gravaNivel(4, v);
    DetalhaSemBarras det;
    o.s.eng.PILARREFERENCIA = 2;
    ASSERT_EQ(ProjetaPilarTodosPisos(o.s, det), 0) << c.nome;
    const auto n4 = o.nivel(4), n5 = o.nivel(5);
    if (!c.erro) {
      EXPECT_FALSE(o.temMensagem("Erro nos dados")) << c.nome;
      EXPECT_EQ(n4[2].TipoSecao, 2) << c.nome;
      EXPECT_EQ(n4[2].bw, 20.0f);
      EXPECT_EQ(n4[2].h, 60.0f);
      EXPECT_EQ(n4[2].blinha, 40.0f);
      EXPECT_EQ(n4[2].hlinha, 80.0f);
    } else {
      EXPECT_TRUE(o.temMensagem("Erro nos dados da Seção [4], ponto 2 .")) << c.nome;
      EXPECT_EQ(n4[2].TipoSecao, n5[2].TipoSecao) << c.nome;
    }
  }
  // A largest size above the section caps it and does not replace it; a smallest
  // size raises it.
  Obra o;
  auto v = o.nivel(4);
  v[2].bwMaximo = 100;
  v[2].hMinimo = 45;
  o.gravaNivel(4, v);
  DetalhaSemBarras det;
  o.s.eng.PILARREFERENCIA = 2;
  ASSERT_EQ(ProjetaPilarTodosPisos(o.s, det), 0);
  const auto n4 = o.nivel(4), n5 = o.nivel(5);
  EXPECT_EQ(n4[2].bw, n5[2].bw);
  EXPECT_LT(n4[2].bw, 100.0f);
  EXPECT_EQ(n4[2].h, std::max(45.0f, n5[2].h));
}

TEST(Execucao, WholeBuildingRunDesignsEveryColumnOnEveryLevel) {
  Obra o;
  DetalhaSemBarras det;
  RegistroExecucao reg;
  int32_t ultimo = 0, total = 0;
  ASSERT_TRUE(CalculaTodos(o.s, det, [&](int32_t f, int32_t t) { ultimo = f, total = t; }, &reg));
  EXPECT_EQ(reg.pilaresCalculados, 6);
  EXPECT_EQ(ultimo, 6);
  EXPECT_EQ(total, 6);
  for (int n = 0; n <= 5; ++n) {
    const auto v = o.nivel(n);
    for (int k = 1; k <= 6; ++k) EXPECT_GT(v[std::size_t(k)].AreaFerro, 0.0f) << n << " " << k;
  }
  EXPECT_TRUE(o.log.msgs.empty()) << o.log.msgs[0].texto;
}

TEST(Execucao, ColumnOnNoLevelIsRefused) {
  Obra o;
  DetalhaSemBarras det;
  o.s.eng.PILARREFERENCIA = 40;  // beyond every file
  EXPECT_NE(ProjetaPilarTodosPisos(o.s, det), 0);
  EXPECT_TRUE(o.temMensagem("Pilar que esta sendo calculado, sem seção definida."));
}

TEST(Execucao, RedesignOnOneLevelDetailsTheChosenAlternative) {
  Obra o;
  DetalhaSemBarras det;
  o.s.eng.PILARREFERENCIA = 3;
  o.s.eng.PISOREFERENCIA = 2;
  ASSERT_EQ(ReprojetaNoPiso(o.s, det), 0);
  TPilarCalculo alt{};
  AplicaAlternativa(o.s.eng, 1, alt);
  const auto n2 = o.nivel(2);
  EXPECT_EQ(n2[3].TipoSecao, alt.TipoSecao);
  EXPECT_EQ(n2[3].bw, alt.bw);
  EXPECT_EQ(n2[3].h, alt.h);
  EXPECT_EQ(o.s.eng.PilarCalculada, 3);
}

TEST(Execucao, LoadSummarySumsTheLevelsAndCopyBackReachesTheFloorTypes) {
  Modelo m;
  m.repete = {1, 2, 1, 1};  // five levels, four designed
  Obra o(m);
  ASSERT_TRUE(GravaCargasFundacao(o.s));
  const std::string txt = o.base.read("obras/OB1/OB1FV.EG");
  std::istringstream in(txt);
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  ASSERT_EQ(v.size(), 9u);
  EXPECT_EQ(v[0], 5);
  double soma = 0;
  for (int n = 0; n < 4; ++n) {
    // 4 inner columns of 10000 kgf and 2 corners of 7500 on every level
    EXPECT_DOUBLE_EQ(v[std::size_t(1 + 2 * n)], 55000.0);
    soma += v[std::size_t(1 + 2 * n)];
    EXPECT_DOUBLE_EQ(v[std::size_t(2 + 2 * n)], soma);
  }
  DetalhaSemBarras det;
  ASSERT_TRUE(CalculaTodos(o.s, det));
  CopiaResultados(o.s);
  for (int t = 1; t <= 3; ++t) {
    const auto tipo = o.tipo(t);
    const auto nivel = o.nivel(nivelDoPiso(o.s.eng, t));
    EXPECT_EQ(tipo[2].bw, nivel[2].bw) << t;
    EXPECT_GT(tipo[2].bw, 0.0f) << t;
  }
}
