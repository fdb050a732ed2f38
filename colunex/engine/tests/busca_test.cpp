#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <cstring>

#include "colunex/engine/busca.h"
#include "colunex/engine/geometry.h"
#include "colunex/engine/pilares.h"
#include "colunex/engine/tests/GeradorObra.h"
#include "shared/tests/TempBase.h"

using namespace vz;
using namespace vz::colunex;

namespace {

struct Obra {
  test::TempBase base;
  teste::Predio predio;
  MessageLog log;
  EstadoPilar st;

  explicit Obra(teste::Predio p) : predio(p) {
    EXPECT_TRUE(teste::gravaPredio(predio, "OB"));
    teste::preparaEstado(st, predio, "OB", &log);
  }
  // Reads record k of level n into PILAR, as the run commands leave it.
  TPilarCalculo registro(int32_t nivel, int32_t k) {
    auto r = lerPilares(caminhoPilaresNivel("OB", nivel));
    EXPECT_TRUE(r) << r.erro();
    return r ? (*r)[std::size_t(k)] : TPilarCalculo{};
  }
  void grava(int32_t nivel, int32_t k, const TPilarCalculo& p) {
    auto r = lerPilares(caminhoPilaresNivel("OB", nivel));
    ASSERT_TRUE(r);
    (*r)[std::size_t(k)] = p;
    ASSERT_TRUE(gravarPilares(caminhoPilaresNivel("OB", nivel), *r, int32_t(r->size()) - 1));
  }
  int32_t resolve(int32_t nivel, int32_t k) {
    st.PILARREFERENCIA = k;
    st.achouPilar = nivel;
    st.PILAR = registro(nivel, k);
    return ResolvePilar(st);
  }
};

teste::Predio predioFixo(float bw, float h, float carga) {
  teste::Predio p;
  p.bw = bw;
  p.h = h;
  p.cargaPorNivel = carga;
  p.flambagem = 1.0f;
  return p;
}

}  // namespace

TEST(GeraDesenhoPilar, RecordOfAColumn) {
  Obra o(predioFixo(20, 50, 10));
  ASSERT_TRUE(CarregaPiso(o.st, 1));
  // Node 3 is the last of its row: its bar 3 runs from node 3 to node 2, so the
  // builder turns it round to start at node 2 (the smaller x).
  o.st.PILAR = o.registro(1, 3);
  o.st.Pontos[3].NumeroPilar = 0;
  ASSERT_EQ(GeraDesenhoPilar(o.st), 0);
  EXPECT_EQ(o.st.Barras[3].PontoInicial, 2);
  EXPECT_EQ(o.st.Barras[3].PontoFinal, 3);
  EXPECT_EQ(o.st.Pontos[3].NumeroPilar, 3);
  EXPECT_EQ(o.st.PILAR.PilarAtivo, 1);
  // Bar along x: the 20 x 50 outline of the worked case.
  EXPECT_EQ(o.st.PILAR.Vertice[0].x, -250);
  EXPECT_EQ(o.st.PILAR.Vertice[0].y, 100);
  CalcAreaFlam(o.st);
  EXPECT_FLOAT_EQ(o.st.PILAR.Area, 1000.0f);
  EXPECT_NEAR(o.st.PILAR.Inercia, 33333.33f, 0.01f);
  EXPECT_EQ(EscolhaDoPilar(o.st), EscolhaExcentricidade::BarraHorizontal);
}

TEST(GeraDesenhoPilar, BucklingAreaOfARecordAtTheEdgesOfItsFields) {
  // The node and its offset come from the record: at the edges of 32 bits
  // their sum and the outline's differences must not overflow. The section
  // keeps its area and inertia wherever it stands.
  Obra o(predioFixo(20, 50, 10));
  ASSERT_TRUE(CarregaPiso(o.st, 1));
  o.st.PILAR = o.registro(1, 3);
  o.st.Pontos[3].NumeroPilar = 0;
  ASSERT_EQ(GeraDesenhoPilar(o.st), 0);
  const TPilarCalculo pilar = o.st.PILAR;
  struct Caso {
    int32_t xNo, deltaX, yNo, deltaY;
  } casos[] = {{INT32_MAX, INT32_MAX, 0, 0},
               {INT32_MIN, INT32_MIN, INT32_MIN, -1},
               {INT32_MIN, 0, INT32_MAX, 0},
               {2000000000, 1000000, -2000000000, -1000000},
               {3000, 0, 1000, 0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.xNo) + " + " + std::to_string(c.deltaX));
    o.st.PILAR = pilar;
    o.st.PILAR.XNo = c.xNo;
    o.st.PILAR.DeltaX = c.deltaX;
    o.st.PILAR.YNo = c.yNo;
    o.st.PILAR.DeltaY = c.deltaY;
    CalcAreaFlam(o.st);
    EXPECT_FLOAT_EQ(o.st.PILAR.Area, 1000.0f);
    EXPECT_NEAR(o.st.PILAR.Inercia, 33333.33f, 0.01f);
  }
  // An outline vertex at the edge is held too: a finite (absurd) section.
  o.st.PILAR = pilar;
  o.st.PILAR.Vertice[0].x = INT32_MIN;
  o.st.PILAR.Vertice[2].y = INT32_MAX;
  CalcAreaFlam(o.st);
  EXPECT_TRUE(std::isfinite(o.st.PILAR.Area));
  EXPECT_TRUE(std::isfinite(o.st.PILAR.Inercia));
}

TEST(CalcAreaFlam, AreaAndInertiaAreTheSectionsOwnWhereverItStands) {
  // Each section's outline is built once around a node at the plan's origin
  // and kept, as a record keeps it, relative to its node; the record is then
  // set at positive, negative and mixed positions (node plus offset). Area
  // and smaller principal inertia about the section's own centroid, by hand:
  //  - rectangle bw 20 x h 50 (bar along x, or along a 3-4-5 bar, whose
  //    corners are whole millimetres): A = 20 x 50 = 1000 cm2,
  //    I = 50 x 20^3 / 12 = 33 333,33 cm4;
  //  - L of legs 80 (along the bar) and 60 (across), both 20 thick: an 80 x 20
  //    leg (1600 cm2, centre at 40; 10) and a 20 x 40 one (800 cm2, centre at
  //    10; 40) from the outer corner, A = 2400 cm2, centroid at (30; 20);
  //    Ix = 80 x 20^3/12 + 1600 x 10^2 + 20 x 40^3/12 + 800 x 20^2
  //       = 53 333,33 + 160 000 + 106 666,67 + 320 000 = 640 000,
  //    Iy = 20 x 80^3/12 + 1600 x 10^2 + 40 x 20^3/12 + 800 x 20^2
  //       = 853 333,33 + 160 000 + 26 666,67 + 320 000 = 1 360 000,
  //    Ixy = 1600 x 10 x (-10) + 800 x (-20) x 20 = -480 000 (its sign is
  //    the mirror's, squared below); I = (Ix + Iy)/2 - sqrt(((Iy - Ix)/2)^2
  //    + Ixy^2) = 1 000 000 - sqrt(360 000^2 + 480 000^2) = 1 000 000
  //    - 600 000 = 400 000 cm4;
  //  - T of web 20 across the bar, flange 60 x 15, depth 50 (bar along y):
  //    A = 60 x 15 + 20 x 35 = 1600 cm2; about the bar's axis, through both
  //    parts' centres, I = 15 x 60^3/12 + 35 x 20^3/12 = 270 000 + 23 333,33
  //    = 293 333,33 cm4 (the other axis gives 334 427).
  // Before, the outline was worked in plan positions: far from the origin
  // the products lost millimetres (120 842 for the rectangle's 33 333).
  struct Secao {
    const char* nome;
    SecaoDimensoes dimensoes;
    PontoMm fimDaBarra;  // the bar runs from the node (0; 0) to here
    float area, inercia;
  } secoes[] = {
      {"retangulo 20 x 50", {1, 20, 50, 0, 0}, {5000, 0}, 1000.0f, 33333.33f},
      {"retangulo 20 x 50 em barra 3-4-5", {1, 20, 50, 0, 0}, {3000, 4000}, 1000.0f, 33333.33f},
      {"L 80 x 60 x 20", {2, 20, 20, 60, 80}, {5000, 0}, 2400.0f, 400000.0f},
      {"T 60 x 15 com alma 20, altura 50", {3, 20, 15, 60, 50}, {0, 4000}, 1600.0f, 293333.33f},
  };
  struct Posicao {
    const char* nome;
    int32_t xNo, yNo, deltaX, deltaY;
  } posicoes[] = {
      {"positiva", 1000, 2000, 0, 0},
      {"negativa", -3000, -1000, 0, 0},
      {"mista, com excentricidade", -3000, 2000, 150, -75},
      {"longe, mista", 400000000, -400000000, 0, 0},
      {"longe, negativa", -400000000, -400000000, -1, -1},
      {"na borda dos campos", INT32_MIN, INT32_MIN, INT32_MIN, -1},
  };
  for (const Secao& s : secoes) {
    PoligonoSecao p;
    ASSERT_TRUE(ConstroiPoligono(s.dimensoes, {0, 0}, {0, 0}, s.fimDaBarra, p)) << s.nome;
    for (const Posicao& q : posicoes) {
      SCOPED_TRACE(std::string(s.nome) + ", posição " + q.nome);
      EstadoPilar st;
      TPilarCalculo& P = st.PILAR;
      P.TipoSecao = s.dimensoes.tipo;
      for (int i = 1; i <= 12; ++i) P.Vertice[i - 1] = {p.x[i], p.y[i]};
      P.XNo = q.xNo;
      P.YNo = q.yNo;
      P.DeltaX = q.deltaX;
      P.DeltaY = q.deltaY;
      P.PeDireitoPilar = 3.0f;
      P.Flambagem = 3.0f;
      CalcAreaFlam(st);
      EXPECT_FLOAT_EQ(P.Area, s.area);
      EXPECT_NEAR(P.Inercia, s.inercia, 0.05);  // a step of single precision at 300 000 is 0,03
      EXPECT_NEAR(P.Lambda, 300.0 / std::sqrt(double(s.inercia) / s.area), 1e-4);
      EXPECT_FLOAT_EQ(P.Volume, s.area * 3.0f / 10000.0f);
    }
  }
}

TEST(GeraDesenhoPilar, BadReferences) {
  Obra o(predioFixo(20, 50, 10));
  ASSERT_TRUE(CarregaPiso(o.st, 1));
  struct Caso {
    const char* nome;
    int32_t no, barra;
    const char* texto;
  } casos[] = {
      {"noNode", 0, 1, "Pilar 1 não incluido  "},
      {"nodeBeyondTable", 7, 1, "Pilar 1: nó 7 fora da tabela de pontos do piso."},
      {"noBar", 1, 0, "Pilar 1: barra de referência 0 fora da tabela de barras do piso."},
      {"barBeyondTable", 1, 99, "Pilar 1: barra de referência 99 fora da tabela de barras do piso."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    o.log.msgs.clear();
    o.st.PILAR = o.registro(1, 1);
    o.st.PILAR.NumeroDoPonto = c.no;
    o.st.PILAR.BarraReferencia = c.barra;
    EXPECT_EQ(GeraDesenhoPilar(o.st), 99);
    EXPECT_EQ(o.st.erro, 99);
    EXPECT_EQ(o.st.PILAR.PilarAtivo, 0);
    ASSERT_EQ(o.log.msgs.size(), 1u);
    EXPECT_EQ(o.log.msgs[0].texto, c.texto);
  }
  // A bar whose node lies beyond the table, and a bar of zero length.
  o.st.Barras[2].PontoFinal = 4000;
  o.st.PILAR = o.registro(1, 2);
  EXPECT_EQ(GeraDesenhoPilar(o.st), 99);
  o.st.Barras[2].PontoFinal = 2;
  o.log.msgs.clear();
  EXPECT_EQ(GeraDesenhoPilar(o.st), 99);
  ASSERT_EQ(o.log.msgs.size(), 1u);
  EXPECT_EQ(o.log.msgs[0].texto, "Retas sem ponto em comum.");
}

TEST(ProcuraPrimeiroPilar, LevelsFound) {
  teste::Predio p = predioFixo(20, 20, 10);
  p.niveis = 6;  // levels 0..5; the design runs over 0..4, 4 being the foundation level
  Obra o(p);
  auto some = [&](int32_t nivel, int32_t k) {
    auto r = o.registro(nivel, k);
    r.ExisteNoPiso = 0;
    o.grava(nivel, k, r);
  };
  // Column 1 everywhere: its lowest level above the foundation level.
  o.st.PILARREFERENCIA = 1;
  ProcuraPrimeiroPilar(o.st);
  EXPECT_EQ(o.st.achouPilar, 3);
  EXPECT_EQ(o.st.achouPilarUm, 4);
  // Column 2 only on the foundation level.
  for (int n = 0; n <= 3; ++n) some(n, 2);
  o.st.PILARREFERENCIA = 2;
  ProcuraPrimeiroPilar(o.st);
  EXPECT_EQ(o.st.achouPilar, 4);
  EXPECT_EQ(o.st.achouPilarUm, 4);
  // Column 3 nowhere; record 40 beyond every file.
  for (int n = 0; n <= 4; ++n) some(n, 3);
  o.st.PILARREFERENCIA = 3;
  ProcuraPrimeiroPilar(o.st);
  EXPECT_EQ(o.st.achouPilar, -1);
  EXPECT_EQ(o.st.achouPilarUm, -1);
  o.st.PILARREFERENCIA = 40;
  ProcuraPrimeiroPilar(o.st);
  EXPECT_EQ(o.st.achouPilar, -1);
}

TEST(ResolvePilar, BwSequenceRoundsUpToTheMultiple) {
  // Square sections only (largest h/bw 1), centred load. 17 x 17 and 25 x 25 take
  // more than 4 % of steel at 150 tf, 30 x 30 does not: the walk 17, 25, 30 stops
  // at 30 (without the rounding it would run 17, 22, 27, 32).
  struct Caso {
    float carga, bw;
  } casos[] = {{150, 30}, {110, 25}, {10, 17}};
  for (auto c : casos) {
    SCOPED_TRACE(c.carga);
    teste::Predio p = predioFixo(17, 17, 0);
    Obra o(p);
    o.st.cfg.relmaxh_bw = 1.0f;
    auto r = o.registro(1, 1);
    r.TipoSecaoFixo = 1;
    r.CargaAcumulada = c.carga;
    o.grava(1, 1, r);
    ASSERT_EQ(o.resolve(1, 1), 0) << (o.log.msgs.empty() ? "" : o.log.msgs[0].texto);
    EXPECT_EQ(o.st.PResult.numAlternativas, 1);
    EXPECT_EQ(o.st.PResult.tipo[1], 1);
    EXPECT_FLOAT_EQ(o.st.PResult.bw[1], c.bw);
    EXPECT_FLOAT_EQ(o.st.PResult.h[1], c.bw);
    EXPECT_LE(o.st.PResult.taxa[1], 4.0f);
  }
}

TEST(ResolvePilar, MinimumAreaOf360) {
  for (bool marcado : {false, true}) {
    Obra o(predioFixo(15, 20, 1));
    o.st.opcoes.areaMinima360 = marcado;
    auto r = o.registro(1, 1);
    r.TipoSecaoFixo = 1;
    o.grava(1, 1, r);
    ASSERT_EQ(o.resolve(1, 1), 0);
    EXPECT_FLOAT_EQ(o.st.PResult.bw[1], 15.0f);
    EXPECT_FLOAT_EQ(o.st.PResult.h[1], marcado ? 25.0f : 20.0f);  // 360 / 15 = 24 -> 25
  }
}

TEST(ResolvePilar, FiveAlternativesByCost) {
  Obra o(predioFixo(20, 20, 40));
  ASSERT_EQ(o.resolve(1, 4), 0);
  const auto& R = o.st.PResult;
  EXPECT_EQ(R.nivel, 1);
  EXPECT_EQ(R.numAlternativas, 5);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(R.tipo[i], i);
  // Each cost as the settings give it.
  const auto& c = o.st.cfg;
  const float ind[] = {0, c.indice_ret, c.indice_ele, c.indice_te, c.indice_duplote, c.indice_circular};
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(R.forma[i], MedidaForma(i, R.bw[i], R.h[i], R.blinha[i], R.hlinha[i], 2.8f));
    EXPECT_FLOAT_EQ(R.custo[i], float(double(R.volume[i]) * c.custo_conc + double(R.forma[i]) * c.custo_forma * ind[i] +
                                      double(R.areaFerro[i]) * 2.8 * 100.0 * c.custo_ferro));
    EXPECT_LE(R.lambda[i], 94.0f);
    EXPECT_LE(R.taxa[i], 4.0f);
  }
  // The order table runs by ascending cost; the active alternative is the cheapest.
  for (int i = 1; i < 5; ++i) EXPECT_LE(R.custo[R.ordem[i]], R.custo[R.ordem[i + 1]]);
  EXPECT_EQ(o.st.TipoAtivo, R.ordem[1]);
  EXPECT_EQ(o.st.CustoAtivo, 1);
  EXPECT_EQ(o.st.PilarCalculada, 4);
  // 80 tf centred: 20 x 20 needs (1.3 x 112 - 0.85 x 0.1786 x 400) / 4.2 = 20.21 cm² (5.05 %),
  // so the rectangle grows to 20 x 25: (145.6 - 75.9) / 4.2 = 16.595 cm² (3.32 %).
  EXPECT_FLOAT_EQ(R.bw[1], 20.0f);
  EXPECT_FLOAT_EQ(R.h[1], 25.0f);
  EXPECT_FLOAT_EQ(R.areaFerro[1], 16.595f);
  EXPECT_FLOAT_EQ(R.forma[1], 90 * 280.0f);
  // The circle of 25 needs less concrete, steel and formwork than any other shape.
  EXPECT_FLOAT_EQ(R.bw[5], 25.0f);
  EXPECT_EQ(R.ordem[1], 5);
  EXPECT_EQ(R.ordem[2], 1);
  // The record on disk holds the last trial: the circle.
  auto r = o.registro(1, 4);
  EXPECT_EQ(r.TipoSecao, 5);
  EXPECT_FLOAT_EQ(r.bw, R.bw[5]);
  EXPECT_EQ(r.TipoSecaoFixo, 1);  // the node's column kind
}

TEST(ResolvePilar, EqualCostsKeepTypeOrder) {
  Obra o(predioFixo(20, 20, 40));
  auto& c = o.st.cfg;
  c.custo_conc = c.custo_forma = c.custo_ferro = 0;
  ASSERT_EQ(o.resolve(1, 2), 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(o.st.PResult.ordem[i], i);
}

TEST(ResolvePilar, LoopsStopWhenValuesStopChanging) {
  // No step and an impossible load: no trial is ever acceptable, yet every loop ends.
  Obra o(predioFixo(20, 20, 2000));
  o.st.cfg.deltabwbw = 0;
  o.st.cfg.deltahhh = 0;
  ASSERT_EQ(o.resolve(1, 1), 0);
  EXPECT_EQ(o.st.PResult.numAlternativas, 5);
  EXPECT_GT(o.st.PResult.taxa[1], 4.0f);
  // Types 2-4 without largest dimensions: bw is held at 3 bw0 while the loop compares
  // it with 5 bw0.
  Obra g(predioFixo(20, 20, 5000));
  ASSERT_EQ(g.resolve(1, 1), 0);
  EXPECT_FLOAT_EQ(g.st.PResult.bw[3], 60.0f);
}

// A level record as a damaged file may hold it: a largest flange of 1.6e32 cm
// and a width of 1e-45 cm under a load no section carries. Each search loop
// stops at its own step count instead of walking for millions of trials.
TEST(ResolvePilar, SearchLoopsAreCappedByTheirStepCount) {
  Obra o(predioFixo(20, 20, 5000));
  auto r = o.registro(1, 1);
  r.hlinhaMaximo = 1.6e32f;
  r.blinhaMaximo = 1.6e32f;
  r.bw = 1e-45f;
  r.CargaAcumulada = 5000;
  o.grava(1, 1, r);
  o.resolve(1, 1);
  for (int32_t i = 1; i <= o.st.PResult.numAlternativas; ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(o.st.PResult.hlinha[i], 20.0f + 201 * o.st.cfg.deltahhh + 100);
    EXPECT_LT(o.st.PResult.h[i], 20.0f + 201 * o.st.cfg.deltahhh + 100);
  }
}

TEST(ResolvePilar, BadInputWritesNothing) {
  struct Caso {
    const char* nome;
    int32_t no;
    float bw;
    bool semPontos;
    const char* inicio;
  } casos[] = {
      {"nodeBeyondTable", 9, 20, false, "Pilar 1: nó 9 fora da tabela de pontos do piso."},
      {"zeroDimension", 1, 0, false, "Pilar 1 com dimensões nulas ou negativas"},
      {"missingPoints", 1, 20, true, "Não encontrou o arquivo de Pontos "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Obra o(predioFixo(20, 20, 40));
    auto r = o.registro(1, 1);
    r.NumeroDoPonto = c.no;
    r.bw = c.bw;
    o.grava(1, 1, r);
    if (c.semPontos) std::filesystem::remove(caminhoPontos("OB", 2));
    o.st.PResult.numAlternativas = 77;
    EXPECT_EQ(o.resolve(1, 1), 99);
    ASSERT_FALSE(o.log.msgs.empty());
    EXPECT_EQ(o.log.msgs[0].texto.rfind(c.inicio, 0), 0u) << o.log.msgs[0].texto;
    EXPECT_EQ(o.st.PResult.numAlternativas, 77);
    const TPilarCalculo depois = o.registro(1, 1);
    EXPECT_EQ(std::memcmp(&r, &depois, sizeof r), 0);
  }
  // Settings that would divide by zero.
  Obra o(predioFixo(20, 20, 40));
  o.st.cfg.hmultipla = 0;
  EXPECT_EQ(o.resolve(1, 1), 99);
  EXPECT_FALSE(o.log.msgs.empty());
}

TEST(ResolvePilar, RejectedSectionsSortAfterAcceptedOnes) {
  // Storey and buckling length 7,5 m, bw at most 30: the circle D30 has
  // lambda 100 > 94 and only the minimum steel, so it is the cheapest figure
  // (18183 against 24698 for the acceptable 30 x 30 rectangle), yet it must not
  // become the active alternative. When every alternative is rejected they
  // keep plain cost order.
  struct Caso {
    const char* nome;
    float taxaMaxima;
    int32_t tipoAtivo;
    int32_t rejeitadas;
  } casos[] = {
      {"rejected cheap circle, accepted dearer rectangle", 4.0f, 1, 1},
      {"all rejected", 0.05f, 5, 5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    teste::Predio p = predioFixo(20, 20, 20);  // 40 tf on level 1
    p.peDireito = 7.5f;
    p.flambagem = 7.5f;
    Obra o(p);
    o.st.cfg.per_max_pp = c.taxaMaxima;
    auto r = o.registro(1, 1);
    r.bwMaximo = 30;
    o.grava(1, 1, r);
    ASSERT_EQ(o.resolve(1, 1), 0) << (o.log.msgs.empty() ? "" : o.log.msgs[0].texto);
    const auto& R = o.st.PResult;
    ASSERT_EQ(R.numAlternativas, 5);
    // The circle's figures of the probe.
    EXPECT_FLOAT_EQ(R.bw[5], 30.0f);
    EXPECT_FLOAT_EQ(R.lambda[5], 100.0f);
    EXPECT_FALSE(R.aceitavel[5]);
    EXPECT_NEAR(R.areaFerro[5], 1.93f, 0.005f);
    EXPECT_NEAR(R.custo[5], 18183.0f, 1.0f);
    EXPECT_LT(R.custo[5], R.custo[1]);
    int32_t rejeitadas = 0;
    for (int i = 1; i <= 5; ++i) rejeitadas += R.aceitavel[i] ? 0 : 1;
    EXPECT_EQ(rejeitadas, c.rejeitadas);
    // Acceptable first, each group by ascending cost.
    for (int i = 1; i < 5; ++i) {
      const int32_t a = R.ordem[i], b = R.ordem[i + 1];
      if (R.aceitavel[a] == R.aceitavel[b]) {
        EXPECT_LE(R.custo[a], R.custo[b]) << i;
      } else {
        EXPECT_TRUE(R.aceitavel[a]) << i;
      }
    }
    EXPECT_EQ(o.st.TipoAtivo, c.tipoAtivo);
    EXPECT_EQ(R.ordem[1], c.tipoAtivo);
  }
  // The probe's rectangle.
  teste::Predio p = predioFixo(20, 20, 20);
  p.peDireito = 7.5f;
  p.flambagem = 7.5f;
  Obra o(p);
  auto r = o.registro(1, 1);
  r.bwMaximo = 30;
  o.grava(1, 1, r);
  ASSERT_EQ(o.resolve(1, 1), 0);
  EXPECT_FLOAT_EQ(o.st.PResult.bw[1], 30.0f);
  EXPECT_FLOAT_EQ(o.st.PResult.h[1], 30.0f);
  EXPECT_NEAR(o.st.PResult.lambda[1], 86.6f, 0.01f);
  EXPECT_NEAR(o.st.PResult.areaFerro[1], 2.97f, 0.005f);
  EXPECT_NEAR(o.st.PResult.custo[1], 24698.0f, 1.0f);
  EXPECT_EQ(o.st.PResult.ordem[5], 5);
}

TEST(ResolvePilar, BadSettingsAreToldOncePerRun) {
  Obra o(predioFixo(20, 20, 40));
  o.st.cfg.hmultipla = 0;
  for (int32_t k = 1; k <= 4; ++k) EXPECT_EQ(o.resolve(1, k), 99);
  ASSERT_EQ(o.log.msgs.size(), 1u);
  EXPECT_EQ(o.log.msgs[0].texto, "Múltiplos de Bw e H devem ser maiores que ZERO.");
  // The next run checks again: one more message; mended settings design again.
  o.st.iniciaExecucao();
  EXPECT_EQ(o.resolve(1, 1), 99);
  EXPECT_EQ(o.log.msgs.size(), 2u);
  o.st.cfg.hmultipla = 5;
  o.st.iniciaExecucao();
  EXPECT_EQ(o.resolve(1, 1), 0);
  EXPECT_EQ(o.log.msgs.size(), 2u);
}

TEST(ResolvePilar, EachSearchStartsFromTheFloorFiles) {
  // The outline builder turns a bar round and numbers its node in the tables;
  // the next column's search gets the files' contents again, without parsing.
  Obra o(predioFixo(20, 20, 40));
  ASSERT_EQ(o.resolve(1, 3), 0);  // node 3's bar runs 3 -> 2: turned round in the tables
  EXPECT_EQ(o.st.Barras[3].PontoInicial, 2);
  const int64_t lidos = o.st.arquivosDePisoLidos;
  o.st.Pontos[2].x = 999999;  // as if a routine had moved it
  ASSERT_EQ(o.resolve(1, 2), 0);
  EXPECT_EQ(o.st.arquivosDePisoLidos, lidos);
  EXPECT_EQ(o.st.Pontos[2].x, 6000);
  EXPECT_EQ(o.st.Barras[3].PontoInicial, 3);
  // Same result as a fresh state.
  Obra f(predioFixo(20, 20, 40));
  ASSERT_EQ(f.resolve(1, 2), 0);
  for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(o.st.PResult.custo[i], f.st.PResult.custo[i]) << i;
}

TEST(EscolheBitolaPilar, MessagesAndFydGoThroughTheState) {
  EstadoPilar st;
  MessageLog dialogo, caixa;
  st.mensagens = &dialogo;
  st.caixa = &caixa;
  st.cfg = teste::configuracao();
  st.PILAR.NumeroPilar = 7;
  EntradaBitola e;
  e.As = 4.0f;
  e.L = 2.8f;
  e.tipo = 1;
  e.qtdMaxima = 10;
  e.qtdMinima = 4;
  e.qtdMedia = 6;
  e.bw = 20;
  e.h = 40;
  e.cobrimento = 2.5;
  e.Area = 800;
  e.MomentoBw = 20000;  // V = 2M/L demands 4.55 cm²/m against 1.31 of the plain stirrups
  struct Caso {
    const char* nome;
    bool verificaCortante;
    bool semBitola;
    size_t avisos, criticas;
  } casos[] = {
      {"shear warning in the plain box, once", false, false, 1, 0},
      {"shear checked: stirrups raised, no warning", true, false, 0, 0},
      {"no bar fits: the message routine", false, true, 0, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    dialogo.msgs.clear();
    caixa.msgs.clear();
    st.opcoes.verificaCortante = c.verificaCortante;
    st.cfg.BitolasPrincPilar = teste::configuracao().BitolasPrincPilar;
    if (c.semBitola) st.cfg.BitolasPrincPilar.fill(0);
    st.cfg.FYD = 1.0f;  // a stale value: replaced only when bars were chosen
    const ResultadoBitola r = EscolheBitolaPilar(st, e);
    ASSERT_EQ(caixa.msgs.size(), c.avisos);
    ASSERT_EQ(dialogo.msgs.size(), c.criticas);
    if (c.avisos) { EXPECT_EQ(caixa.msgs[0].texto, "armadura do cortante V=2M/L maior que estribo pilar"); }
    if (c.semBitola) {
      EXPECT_EQ(r.erro, 99);
      EXPECT_EQ(dialogo.msgs[0].titulo, "Critica do Detalhamento Pilares");
      EXPECT_EQ(dialogo.msgs[0].texto,
                "Pilar P7: Aumentar a lista de Bitolas para Pilares ou alterar espacamento minimo ");
      EXPECT_EQ(st.MensagemDeErro, dialogo.msgs[0].texto);
      EXPECT_FLOAT_EQ(st.cfg.FYD, 1.0f);
    } else {
      EXPECT_EQ(r.erro, 0);
      EXPECT_EQ(st.cfg.FYD, static_cast<float>(50 / 11.5));
      EXPECT_FLOAT_EQ(st.espemaxppnbr, 40.0f);
    }
  }
  // Nothing to choose (As = 0): nothing shown, nothing stored.
  dialogo.msgs.clear();
  caixa.msgs.clear();
  st.cfg.FYD = 1.0f;
  e.As = 0;
  EXPECT_EQ(EscolheBitolaPilar(st, e).erro, -1);
  EXPECT_TRUE(dialogo.msgs.empty() && caixa.msgs.empty());
  EXPECT_FLOAT_EQ(st.cfg.FYD, 1.0f);
}
