#include <gtest/gtest.h>

#include <sstream>

#include "colunex/engine/busca.h"
#include "colunex/shell/Execucao.h"
#include "colunex/shell/Navegacao.h"
#include "colunex/shell/tests/ObraTeste.h"
#include "shared/paths.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;
using teste::Modelo;
using teste::ObraTeste;

namespace {

// Repeats 1, 4, 1, 1: levels 0 to 5 (Numero_de_Pisos - 2 = 5 the foundation
// level, the collar under the ground floor), level 6 the foundation type.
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
  int32_t nivelInferior = 4;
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

// The column screen on level `nivel`, record `registro`, as the level and
// column steps leave it.
void posiciona(ObraTeste& o, int32_t nivel, int32_t registro) {
  o.s.eng.PISOREFERENCIA = nivel;
  o.s.eng.PILARREFERENCIA = registro;
  o.s.ComandoAtivo = 0;
  ASSERT_TRUE(MaisMenosPiso(o.s));
}

}  // namespace

TEST(Execucao, NewSectionSearchEveryReduzcadaLevels) {
  // The column stands on the foundation level 5 too: the walk starts on the
  // lowest level above it, 4, and leaves level 5 to the collar.
  Obra o;
  DetalhaSemBarras det;
  RegistroExecucao reg;
  o.s.eng.PILARREFERENCIA = 2;
  const auto antes5 = o.nivel(5);
  ASSERT_EQ(antes5[2].ExisteNoPiso, 1);
  ASSERT_EQ(ProjetaPilarTodosPisos(o.s, det, &reg), 0) << (o.log.msgs.empty() ? "" : o.log.msgs[0].texto);
  EXPECT_EQ(reg.niveisBuscados, (std::vector<int32_t>{4, 2, 0}));
  EXPECT_EQ(reg.niveisDetalhados, (std::vector<int32_t>{4, 3, 2, 1, 0}));
  // Levels that keep a section carry the section of their search, which is the
  // least-cost alternative of that search.
  const auto n5 = o.nivel(5), n4 = o.nivel(4), n3 = o.nivel(3), n0 = o.nivel(0);
  EXPECT_GT(n4[2].bw, 0.0f);
  EXPECT_EQ(n3[2].bw, n4[2].bw);
  EXPECT_EQ(n3[2].h, n4[2].h);
  EXPECT_EQ(n3[2].TipoSecao, n4[2].TipoSecao);
  EXPECT_GT(n4[2].AreaFerro, 0.0f);
  EXPECT_GT(n0[2].AreaFerro, 0.0f);
  EXPECT_EQ(n5[2].AreaFerro, 0.0f);  // the collar's level is not designed by the walk
  EXPECT_EQ(n5[2].bw, antes5[2].bw);
  EXPECT_EQ(n0[2].Detalhado, 0);  // no bar choice yet
  // The chosen alternative of the last search is the one on level 0.
  TPilarCalculo alt{};
  AplicaAlternativa(o.s.eng, 1, alt);
  EXPECT_EQ(n0[2].TipoSecao, alt.TipoSecao);
  EXPECT_EQ(n0[2].bw, alt.bw);
}

TEST(Execucao, ColumnOnTheFoundationLevelAloneIsRedesignedThere) {
  Obra o;
  for (int32_t n = 0; n <= 4; ++n) {
    auto v = o.nivel(n);
    v[3].ExisteNoPiso = 0;
    o.gravaNivel(n, v);
  }
  DetalhaSemBarras det;
  RegistroExecucao reg;
  o.s.eng.PILARREFERENCIA = 3;
  ASSERT_EQ(ProjetaPilarTodosPisos(o.s, det, &reg), 0) << (o.log.msgs.empty() ? "" : o.log.msgs[0].texto);
  EXPECT_EQ(reg.niveisBuscados, (std::vector<int32_t>{5}));
  EXPECT_EQ(reg.niveisDetalhados, (std::vector<int32_t>{5}));
  EXPECT_GT(o.nivel(5)[3].AreaFerro, 0.0f);
}

TEST(Execucao, EqualSectionAboveRaisesTheDiameterUntilItNeedsNoMoreBars) {
  Obra o;
  DetalhadorTabela det;
  o.s.eng.PILARREFERENCIA = 2;
  ASSERT_EQ(ProjetaPilarTodosPisos(o.s, det, nullptr), 0);
  // Level 4: 8 bars of position 4; level 3 needs 10 of position 3 with the same
  // area: detailed again from position 4, which needs 8.
  ASSERT_GE(det.pedidos.size(), 3u);
  EXPECT_EQ(det.pedidos[0], (std::pair<int32_t, int32_t>{4, 0}));
  EXPECT_EQ(det.pedidos[1], (std::pair<int32_t, int32_t>{3, 0}));
  EXPECT_EQ(det.pedidos[2], (std::pair<int32_t, int32_t>{3, -4}));
  EXPECT_EQ(o.nivel(3)[2].QtdFerros, 8);
  EXPECT_EQ(o.nivel(3)[2].BitolaFerro, 4);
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
    auto v = o.nivel(3);
    TPilarCalculo& r = v[2];
    r.TipoSecaoFixo = c.fixo;
    r.bwMinimo = c.bwMin, r.bwMaximo = c.bwMax, r.hMinimo = c.hMin, r.hMaximo = c.hMax;
    r.blinhaMinimo = c.blMin, r.blinhaMaximo = c.blMax, r.hlinhaMaximo = c.hlMax;
    o.gravaNivel(3, v);
    DetalhaSemBarras det;
    o.s.eng.PILARREFERENCIA = 2;
    ASSERT_EQ(ProjetaPilarTodosPisos(o.s, det), 0) << c.nome;
    const auto n3 = o.nivel(3), n4 = o.nivel(4);
    if (!c.erro) {
      EXPECT_FALSE(o.temMensagem("Erro nos dados")) << c.nome;
      EXPECT_EQ(n3[2].TipoSecao, 2) << c.nome;
      EXPECT_EQ(n3[2].bw, 20.0f);
      EXPECT_EQ(n3[2].h, 60.0f);
      EXPECT_EQ(n3[2].blinha, 40.0f);
      EXPECT_EQ(n3[2].hlinha, 80.0f);
    } else {
      EXPECT_TRUE(o.temMensagem("Erro nos dados da Seção [3], ponto 2 .")) << c.nome;
      EXPECT_EQ(n3[2].TipoSecao, n4[2].TipoSecao) << c.nome;
    }
  }
  // A largest size above the section caps it and does not replace it; a smallest
  // size raises it.
  Obra o;
  auto v = o.nivel(3);
  v[2].bwMaximo = 100;
  v[2].hMinimo = 45;
  o.gravaNivel(3, v);
  DetalhaSemBarras det;
  o.s.eng.PILARREFERENCIA = 2;
  ASSERT_EQ(ProjetaPilarTodosPisos(o.s, det), 0);
  const auto n3 = o.nivel(3), n4 = o.nivel(4);
  EXPECT_EQ(n3[2].bw, n4[2].bw);
  EXPECT_LT(n3[2].bw, 100.0f);
  EXPECT_EQ(n3[2].h, std::max(45.0f, n4[2].h));
}

TEST(Execucao, WholeBuildingRunDesignsEveryColumnAboveTheCollar) {
  Obra o;
  DetalhaSemBarras det;
  RegistroExecucao reg;
  int32_t ultimo = 0, total = 0;
  posiciona(o, 0, 1);
  ASSERT_TRUE(CalculaTodos(o.s, det, [&](int32_t f, int32_t t) { ultimo = f, total = t; }, &reg));
  EXPECT_EQ(reg.pilaresCalculados, 6);
  EXPECT_EQ(reg.pilares, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ultimo, 6);
  EXPECT_EQ(total, 6);
  for (int n = 0; n <= 5; ++n) {
    const auto v = o.nivel(n);
    for (int k = 1; k <= 6; ++k) {
      if (n < 5) EXPECT_GT(v[std::size_t(k)].AreaFerro, 0.0f) << n << " " << k;
      else EXPECT_EQ(v[std::size_t(k)].AreaFerro, 0.0f) << "the collar's level, " << k;
    }
  }
  EXPECT_TRUE(o.log.msgs.empty()) << o.log.msgs[0].texto;
}

TEST(Execucao, WholeBuildingRunStartsAtTheActiveColumnAndGoesForward) {
  Obra o;
  // Column 6 stands only from level 3 down: it is reached all the same.
  for (int32_t n = 0; n <= 2; ++n) {
    auto v = o.nivel(n);
    v[6].ExisteNoPiso = 0;
    o.gravaNivel(n, v);
  }
  DetalhaSemBarras det;
  RegistroExecucao reg;
  posiciona(o, 1, 3);
  ASSERT_EQ(NumeroMostrado(o.s), 3);
  ASSERT_TRUE(CalculaTodos(o.s, det, {}, &reg));
  EXPECT_EQ(reg.pilares, (std::vector<int32_t>{3, 4, 5, 6}));
  for (int n = 0; n <= 4; ++n) {
    const auto v = o.nivel(n);
    for (int k : {1, 2}) EXPECT_EQ(v[std::size_t(k)].AreaFerro, 0.0f) << "columns before the active one, " << n;
    EXPECT_GT(v[3].AreaFerro, 0.0f) << n;
  }
  EXPECT_GT(o.nivel(3)[6].AreaFerro, 0.0f);
  // The screen shows no column: refused, nothing designed.
  Obra o2;
  auto v = o2.nivel(0);
  v[2].ExisteNoPiso = 0;
  o2.gravaNivel(0, v);
  posiciona(o2, 0, 2);
  ASSERT_EQ(NumeroMostrado(o2.s), 0);
  RegistroExecucao reg2;
  EXPECT_FALSE(CalculaTodos(o2.s, det, {}, &reg2));
  EXPECT_TRUE(o2.temMensagem("Posicione no Pilar (1) em qualquer dos Pisos"));
  EXPECT_TRUE(reg2.pilares.empty());
  for (int n = 0; n <= 5; ++n) EXPECT_EQ(o2.nivel(n)[1].AreaFerro, 0.0f);
}

TEST(Execucao, ColumnKeepingItsOwnHeightIsDesignedAsSlender) {
  // Column 2 of the roof level stands 6,00 m (its own height, kept at the
  // take-down's question); its neighbours 2,80 m. Slenderness of a rectangle
  // of smaller side b: lambda = le * 100 * sqrt(12) / b. With le = 6,00 m a
  // 20 cm side gives 103,92 (above 94, refused) and 25 cm gives 83,14; the
  // 2,80 m neighbour keeps 20 cm with 48,50.
  ObraTeste o(seisNiveis(), 2);
  auto t1 = o.tipo(1);
  t1[2].PeDireitoPilar = 6.0f;
  o.gravaTipo(1, t1);
  ASSERT_TRUE(o.inicia());
  o.perguntas.respostas = {kRespNaoTodos, kRespSim};
  ASSERT_TRUE(o.desce());
  ASSERT_EQ(o.perguntas.feitas.size(), 2u);
  EXPECT_NE(o.perguntas.feitas[1].find("Altura diferente"), std::string::npos);
  const auto antes = o.nivel(0);
  EXPECT_FLOAT_EQ(antes[2].PeDireitoPilar, 6.0f);
  EXPECT_FLOAT_EQ(antes[2].Flambagem, 6.0f);
  DetalhaSemBarras det;
  o.s.eng.PILARREFERENCIA = 2;
  ASSERT_EQ(ProjetaPilarTodosPisos(o.s, det), 0) << (o.log.msgs.empty() ? "" : o.log.msgs[0].texto);
  // The last search was on level 0: its rectangular alternative.
  const TResultadoBusca& R = o.s.eng.PResult;
  ASSERT_EQ(R.nivel, 0);
  int32_t ret = 0;
  for (int32_t i = 1; i <= R.numAlternativas; ++i)
    if (R.tipo[std::size_t(i)] == 1) ret = i;
  ASSERT_GT(ret, 0);
  EXPECT_EQ(std::min(R.bw[std::size_t(ret)], R.h[std::size_t(ret)]), 25.0f);
  EXPECT_NEAR(R.lambda[std::size_t(ret)], 83.14f, 0.01f);
  const auto n0 = o.nivel(0);
  EXPECT_LE(n0[2].Lambda, 94.0f);
  EXPECT_GT(n0[2].Lambda, 0.0f);
  o.s.eng.PILARREFERENCIA = 3;
  ASSERT_EQ(ProjetaPilarTodosPisos(o.s, det), 0);
  for (int32_t i = 1; i <= R.numAlternativas; ++i)
    if (R.tipo[std::size_t(i)] == 1) {
      EXPECT_EQ(std::min(R.bw[std::size_t(i)], R.h[std::size_t(i)]), 20.0f);
      EXPECT_NEAR(R.lambda[std::size_t(i)], 48.50f, 0.01f);
    }
}

TEST(Execucao, LevelWithoutBucklingLengthIsRefusedNotDesignedShort) {
  struct Caso {
    const char* nome;
    int32_t nivel;  // 2: a new search there; 3: a level that keeps the section
    bool paraACaminhada;
  } casos[] = {{"search level", 2, true}, {"kept section", 3, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Obra o;
    auto v = o.nivel(c.nivel);
    v[2].Flambagem = 0;
    o.gravaNivel(c.nivel, v);
    DetalhaSemBarras det;
    RegistroExecucao reg;
    o.s.eng.PILARREFERENCIA = 2;
    const int32_t r = ProjetaPilarTodosPisos(o.s, det, &reg);
    EXPECT_EQ(r != 0, c.paraACaminhada);
    EXPECT_TRUE(o.temMensagem(cformat("Pilar P2 (nível %d): Comprimento de flambagem deve ser maior que ZERO.", c.nivel)));
    EXPECT_EQ(o.nivel(c.nivel)[2].AreaFerro, 0.0f);
    EXPECT_EQ(o.nivel(c.nivel)[2].Lambda, 0.0f);
    EXPECT_GT(o.nivel(4)[2].AreaFerro, 0.0f);  // the levels below stay designed
  }
}

TEST(Execucao, CleanUpDeletesTheListedDrawingsAndTheDxfFilesTheExportMade) {
  Obra o;
  o.base.write("obras/OB1/OB1PI.hed", "1\n0\n1\n3\n12\n-1\n-1\n");
  const char* apagados[] = {"obras/OB1/OB10P.1", "obras/OB1/OB13P.12", "obras/OB1/dxfs/OB10P_1.dxf",
                            "obras/OB1/dxfs/OB13P_12.dxf", "obras/OB1/OB1PI.hed"};
  // Not listed by the index, or not made by the export: kept.
  const char* mantidos[] = {"obras/OB1/OB12P.1", "obras/OB1/dxfs/OB12P_1.dxf", "obras/OB1/dxfs/planta.dxf",
                            "obras/OB1/Desenhos/Pilar_0_1.dxf"};
  for (const char* a : apagados)
    if (std::string(a).find(".hed") == std::string::npos) o.base.write(a, "x");
  for (const char* a : mantidos) o.base.write(a, "x");
  LimpaDesenhos(o.s);
  for (const char* a : apagados) EXPECT_FALSE(std::filesystem::exists(o.base.dir() / a)) << a;
  for (const char* a : mantidos) EXPECT_TRUE(std::filesystem::exists(o.base.dir() / a)) << a;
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

// Cob, Tipo x 2, Ter, Fun: levels 0 to 3 carry loads. P2 stands on beam 1 of
// the ground floor (its node there carries no column below). Worked by hand:
// every level above gives 4 inner nodes x 10000 + 2 corners x 7500 = 55000 kgf,
// P2 brings 3 x 10000 = 30000 kgf down to the beam, and the beam program hands
// that beam 30000 + 200 for each of the 2 floor types above = 30400 kgf, half
// to P1 and half to P3 (15200 each). Ground floor: P1 7500 + 15200 = 22700,
// P3 10000 + 15200 = 25200, P4 and P5 10000, P6 7500: 75400 kgf, of which
// 30000 came down P2 and 45400 is the floor's own. The foundation receives
// P1 3 x 7500 + 22700 = 45200, P3 30000 + 25200 = 55200, P4 and P5 40000,
// P6 30000: 210400 kgf = 3 x 55000 + 45400.
TEST(Execucao, LoadSummaryCountsAColumnStandingOnABeamOnce) {
  Modelo m;
  m.repete = {1, 2, 1, 1};
  ObraTeste o(m);
  auto pontos = *lerPontos(caminhoPontos(o.obra, 3));
  pontos[2].TipoNo = 0;
  ASSERT_TRUE(gravarPontos(caminhoPontos(o.obra, 3), pontos, m.nos()));
  auto ter = o.tipo(3);
  ter[2].TipoNo = ter[2].TipoNoCalculado = 0;
  ter[2].VigaApoio = 1;
  ter[2].ReacaoViga[0] = ter[2].ReacaoViga[1] = 0;
  ter[1].ReacaoViga[0] += 15200;
  ter[3].ReacaoViga[0] += 15200;
  o.gravaTipo(3, ter);
  o.perguntas.respostas = {kRespNaoTodos};
  ASSERT_TRUE(o.inicia());
  ASSERT_TRUE(o.desce());
  ASSERT_EQ(o.nivel(3)[2].ExisteNoPiso, 0);
  double naFundacao = 0;
  for (const auto& P : o.nivel(3))
    if (P.ExisteNoPiso) naFundacao += double(P.CargaAcumulada) * 1000.0;
  EXPECT_NEAR(naFundacao, 210400.0, 0.1);

  ASSERT_TRUE(GravaCargasFundacao(o.s));
  std::istringstream in(o.base.read("obras/OB1/OB1FV.EG"));
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  const std::vector<double> esperado = {5, 55000, 55000, 55000, 110000, 55000, 165000, 45400, 210400};
  ASSERT_EQ(v.size(), esperado.size());
  for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i], esperado[i], 0.01) << "linha " << i + 1;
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
  posiciona(o, 0, 1);
  ASSERT_TRUE(CalculaTodos(o.s, det));
  CopiaResultados(o.s);
  for (int t = 1; t <= 3; ++t) {
    const auto tipo = o.tipo(t);
    const auto nivel = o.nivel(nivelDoPiso(o.s.eng, t));
    EXPECT_EQ(tipo[2].bw, nivel[2].bw) << t;
    EXPECT_GT(tipo[2].bw, 0.0f) << t;
  }
}
