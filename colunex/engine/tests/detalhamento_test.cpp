#include <gtest/gtest.h>

#include <cstring>

#include "colunex/engine/detalhamento.h"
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
  std::vector<TPilarCalculo> nivel(int32_t n) {
    auto r = lerPilares(caminhoPilaresNivel("OB", n));
    EXPECT_TRUE(r) << r.erro();
    return r ? *r : std::vector<TPilarCalculo>{};
  }
  TPilarCalculo registro(int32_t n, int32_t k) { return nivel(n)[std::size_t(k)]; }
  void grava(int32_t n, int32_t k, const TPilarCalculo& p) {
    auto regs = nivel(n);
    regs[std::size_t(k)] = p;
    ASSERT_TRUE(gravarPilares(caminhoPilaresNivel("OB", n), regs, int32_t(regs.size()) - 1));
  }
  // Changes record k of level n through `f`.
  template <class F> void altera(int32_t n, int32_t k, F f) {
    TPilarCalculo p = registro(n, k);
    f(p);
    grava(n, k, p);
  }
};

teste::Predio predio(float bw, float h) {
  teste::Predio p;
  p.bw = bw;
  p.h = h;
  p.cargaPorNivel = 10;
  p.flambagem = 1.0f;
  return p;
}

}  // namespace

// The three bar-count limits at the spacings of the settings, for the worked
// cases, and the cover the detailing uses.
TEST(CalcDetPilar, LimitsAndCover) {
  struct Caso {
    int32_t tipo;
    float bw, h, bl, hl;
    bool marca30;
    float cobri;
    int32_t minimo, maximo, medio;
    float cobriAtivo;
  } casos[] = {
      // 20 x 20, cover 2.5, spacings 40 / 10: I(15) is 0 at every spacing.
      {1, 20, 20, 0, 0, false, 2.5f, 4, 4, 4, 2.5f},
      // 20 x 60: h - 2c = 55 gives 4 intermediates a side at 10, 1 at 20.
      {1, 20, 60, 0, 0, false, 2.5f, 4, 4 + 2 * 4, 4 + 2 * 1, 2.5f},
      // Circle of 20: trunc(62.83 / 40) = 1 raised to 4; 6 at 10; 3 at 20.
      {5, 20, 0, 0, 0, false, 2.5f, 4, 6, 3, 2.5f},
      // "bw,h=30 cobr=4cm": a side of exactly 30 takes cover 4; 30.5 keeps 3.
      {1, 30, 40, 0, 0, true, 3.0f, 4, 4 + 2 * 1 + 2 * 2, 4 + 2 * 0 + 2 * 0, 4.0f},
      {1, 30.5f, 40, 0, 0, true, 3.0f, 4, 4 + 2 * 1 + 2 * 2, 4, 3.0f},
      {1, 30, 40, 0, 0, false, 3.0f, 4, 4 + 2 * 1 + 2 * 2, 4, 3.0f},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "tipo " << c.tipo << " " << c.bw << " x " << c.h);
    Obra o(predio(c.bw, c.h));
    o.st.cfg.cobri_pp = c.cobri;
    o.st.opcoes.cobrimento30 = c.marca30;
    o.altera(1, 2, [&](TPilarCalculo& p) {
      p.TipoSecao = c.tipo;
      p.blinha = c.bl;
      p.hlinha = c.hl;
    });
    // The limits and the cover are set before the bars are chosen, whether or
    // not an arrangement fits them (the circle of 20 has none at 3 bars).
    DetalhaPilarNoNivel(o.st, 1, 2);
    EXPECT_EQ(o.st.Qtd_fi_minimo, c.minimo);
    EXPECT_EQ(o.st.Qtd_fi_maximo, c.maximo);
    EXPECT_EQ(o.st.Qtd_fi_medio, c.medio);
    EXPECT_FLOAT_EQ(o.st.cobri_ppativo, c.cobriAtivo);
  }
}

TEST(CalcDetPilar, RecordWrittenOnSuccessOnly) {
  Obra o(predio(20, 40));
  o.altera(1, 2, [](TPilarCalculo& p) { p.CargaNoPiso = 1234.0f; });
  ASSERT_EQ(DetalhaPilarNoNivel(o.st, 1, 2), 0);
  TPilarCalculo p = o.registro(1, 2);
  EXPECT_EQ(p.Detalhado, 1);
  EXPECT_GT(p.AreaFerro, 0.0f);
  EXPECT_GE(p.QtdFerros, 4);
  EXPECT_EQ(p.QtdEsperas, p.QtdFerros);
  EXPECT_EQ(p.CodigoFerro, 81);
  EXPECT_EQ(p.AuxFerro, 0);
  EXPECT_FLOAT_EQ(p.CargaDetalhada, 1234.0f);
  EXPECT_GT(p.Estribo1.Qtd, 0);
  EXPECT_EQ(p.Estribo2.Qtd, 0);  // one stirrup shape
  EXPECT_EQ(p.Estribo2.Bitola, 0);
  EXPECT_FLOAT_EQ(p.Estribo2.Area, 0.0f);

  // A T section has a flange stirrup: the second set copies the first.
  o.altera(1, 3, [](TPilarCalculo& q) {
    q.TipoSecao = 3;
    q.bw = 20, q.h = 20, q.blinha = 60, q.hlinha = 60;
  });
  ASSERT_EQ(DetalhaPilarNoNivel(o.st, 1, 3), 0) << o.log.msgs.back().texto;
  p = o.registro(1, 3);
  EXPECT_GT(p.Estribo2.Compr, 0.0f);
  EXPECT_EQ(p.Estribo2.Qtd, p.Estribo1.Qtd);
  EXPECT_EQ(p.Estribo2.Espac, p.Estribo1.Espac);
  EXPECT_EQ(p.Estribo2.Bitola, p.Estribo1.Bitola);
  EXPECT_FLOAT_EQ(p.Estribo2.Area, p.Estribo1.Area);
  EXPECT_GE(p.QtdFerros, 10);

  // Failures: a message naming the column, the record left as it was.
  struct Falha {
    const char* nome;
    void (*prepara)(Obra&);
    const char* trecho;
  } falhas[] = {
      {"no bar allowed", [](Obra& ob) { ob.st.cfg.BitolasPrincPilar.fill(0); }, "P4"},
      {"flange narrower than web",
       [](Obra& ob) {
         ob.altera(1, 4, [](TPilarCalculo& q) {
           q.TipoSecao = 3;
           q.blinha = 10, q.hlinha = 60;
         });
       },
       "P4"},
      {"reference bar out of the table",
       [](Obra& ob) { ob.altera(1, 4, [](TPilarCalculo& q) { q.BarraReferencia = 500; }); }, "P4"},
  };
  for (const Falha& f : falhas) {
    SCOPED_TRACE(f.nome);
    Obra ob(predio(20, 40));
    f.prepara(ob);
    const TPilarCalculo antes = ob.registro(1, 4);
    EXPECT_NE(DetalhaPilarNoNivel(ob.st, 1, 4), 0);
    ASSERT_FALSE(ob.log.msgs.empty());
    EXPECT_NE(ob.log.msgs.back().texto.find(f.trecho), std::string::npos) << ob.log.msgs.back().texto;
    const TPilarCalculo depois = ob.registro(1, 4);
    EXPECT_EQ(depois.Detalhado, 0);
    EXPECT_EQ(std::memcmp(&antes, &depois, sizeof antes), 0);
  }
}

// Collar: a level where the column stands undetailed, and the foundation, take
// the section and diameter of the level above; a level without the column is
// passed over with the upper level's values carried across it.
TEST(RotinaDetalhaPescoco, CarriesTheSectionDown) {
  Obra o(predio(20, 40));
  // Column 1 detailed on every level; column 2 as 25 x 50 on level 0 only, absent
  // on level 1; column 3 not detailed anywhere.
  for (int32_t n = 0; n <= 2; ++n) ASSERT_EQ(DetalhaPilarNoNivel(o.st, n, 1), 0);
  o.altera(0, 2, [](TPilarCalculo& p) { p.bw = 25, p.h = 50; });
  ASSERT_EQ(DetalhaPilarNoNivel(o.st, 0, 2), 0);
  o.altera(1, 2, [](TPilarCalculo& p) { p.ExisteNoPiso = 0; });
  o.altera(1, 1, [](TPilarCalculo& p) { p.bw = 30, p.h = 60; });  // level 1 of column 1 changed by hand
  const TPilarCalculo topo2 = o.registro(0, 2);
  const TPilarCalculo meio1 = o.registro(1, 1);
  const auto antes0 = o.nivel(0);

  RotinaDetalhaPescoco(o.st);

  // Level 0 untouched; column 1: level 1 kept, the foundation takes 30 x 60.
  const auto depois0 = o.nivel(0);
  EXPECT_EQ(std::memcmp(antes0.data(), depois0.data(), antes0.size() * sizeof(TPilarCalculo)), 0);
  const TPilarCalculo meio1Depois = o.registro(1, 1);
  EXPECT_EQ(std::memcmp(&meio1, &meio1Depois, sizeof meio1), 0);
  TPilarCalculo f1 = o.registro(2, 1);
  EXPECT_FLOAT_EQ(f1.bw, 30.0f);
  EXPECT_FLOAT_EQ(f1.h, 60.0f);
  EXPECT_EQ(f1.Detalhado, 1);
  EXPECT_GE(f1.QtdFerros, meio1.QtdFerros);
  // Column 2 carried across the gap onto the foundation.
  TPilarCalculo f2 = o.registro(2, 2);
  EXPECT_FLOAT_EQ(f2.bw, 25.0f);
  EXPECT_FLOAT_EQ(f2.h, 50.0f);
  EXPECT_EQ(f2.Detalhado, 1);
  EXPECT_EQ(f2.BitolaFerro, topo2.BitolaFerro);
  EXPECT_GE(f2.QtdFerros, topo2.QtdFerros);
  EXPECT_EQ(o.st.BITOLADEFINIDA, -topo2.BitolaFerro);
  // Column 3: nothing carried, nothing detailed.
  for (int32_t n = 0; n <= 2; ++n) EXPECT_EQ(o.registro(n, 3).Detalhado, 0) << n;
}

// The records do not depend on the walk's order; the forced-diameter code and
// the active column it leaves are those of the column-by-column walk: the last
// column that took a collar, at its lowest such level.
TEST(RotinaDetalhaPescoco, LeavesTheCodeAndColumnOfTheColumnByColumnWalk) {
  Obra o(predio(20, 40));
  // Column 1 detailed on levels 0 and 1 (its collar on the foundation, level
  // 2); column 2 detailed on level 0 only, undetailed on level 1 and absent
  // from the foundation (its collar on level 1). Level by level the last collar
  // is column 1's; column by column it is column 2's.
  for (int32_t n = 0; n <= 1; ++n) ASSERT_EQ(DetalhaPilarNoNivel(o.st, n, 1), 0);
  ASSERT_EQ(DetalhaPilarNoNivel(o.st, 0, 2), 0);
  o.altera(1, 1, [](TPilarCalculo& p) { p.BitolaFerro = 3; });
  o.altera(0, 2, [](TPilarCalculo& p) { p.BitolaFerro = 5; });
  o.altera(2, 2, [](TPilarCalculo& p) { p.ExisteNoPiso = 0; });
  RotinaDetalhaPescoco(o.st);
  EXPECT_EQ(o.st.PILARREFERENCIA, 2);
  EXPECT_EQ(o.st.BITOLADEFINIDA, -5);
  EXPECT_EQ(o.registro(1, 2).Detalhado, 1);
  EXPECT_EQ(o.registro(2, 1).Detalhado, 1);
}

TEST(RotinaDetalhaPescoco, RaisedCountKeepsStarters) {
  Obra o(predio(20, 40));
  ASSERT_EQ(DetalhaPilarNoNivel(o.st, 0, 1), 0);
  // Level 0 says 12 bars: the undetailed level 1 is raised to 12, its starters
  // stay at the count the detailing chose.
  o.altera(0, 1, [](TPilarCalculo& p) { p.QtdFerros = 12; });
  RotinaDetalhaPescoco(o.st);
  TPilarCalculo p = o.registro(1, 1);
  EXPECT_EQ(p.Detalhado, 1);
  EXPECT_EQ(p.QtdFerros, 12);
  EXPECT_LT(p.QtdEsperas, 12);
}

TEST(CortaEsperas, CutToTheLevelAbove) {
  Obra o(predio(20, 40));
  auto detalhado = [](int32_t qtd) {
    return [qtd](TPilarCalculo& p) {
      p.Detalhado = 1;
      p.QtdFerros = qtd;
      p.QtdEsperas = qtd;
    };
  };
  // Column 1: 8, 6, 10 bars. Column 2: 8, absent, 10 (carried across the gap).
  // Column 3: 8, not detailed, 10 (nothing carried).
  o.altera(0, 1, detalhado(8));
  o.altera(1, 1, detalhado(6));
  o.altera(2, 1, detalhado(10));
  o.altera(0, 2, detalhado(8));
  o.altera(1, 2, [](TPilarCalculo& p) { p.ExisteNoPiso = 0; });
  o.altera(2, 2, detalhado(10));
  o.altera(0, 3, detalhado(8));
  o.altera(2, 3, detalhado(10));
  CortaEsperas(o.st);
  EXPECT_EQ(o.registro(0, 1).QtdEsperas, 8);
  EXPECT_EQ(o.registro(1, 1).QtdEsperas, 6);
  EXPECT_EQ(o.registro(2, 1).QtdEsperas, 6);
  EXPECT_EQ(o.registro(2, 2).QtdEsperas, 8);
  EXPECT_EQ(o.registro(2, 3).QtdEsperas, 10);
}

// Every record of the level files is walked, whatever the node count of the
// floor read last and above 999.
TEST(CortaEsperas, EveryColumnOfTheFiles) {
  Obra o(predio(20, 40));
  const int32_t n = 1100;
  for (int32_t nivel = 0; nivel <= 2; ++nivel) {
    std::vector<TPilarCalculo> regs(n + 1);
    for (int32_t k = 1; k <= n; ++k) {
      regs[std::size_t(k)].ExisteNoPiso = 1;
      regs[std::size_t(k)].Detalhado = 1;
      regs[std::size_t(k)].QtdFerros = regs[std::size_t(k)].QtdEsperas = nivel == 0 ? 4 : 8;
    }
    ASSERT_TRUE(gravarPilares(caminhoPilaresNivel("OB", nivel), regs, n));
  }
  o.st.NumeroDePontos = 0;
  CortaEsperas(o.st);
  EXPECT_EQ(o.registro(1, 1).QtdEsperas, 4);
  EXPECT_EQ(o.registro(1, 1050).QtdEsperas, 4);
  EXPECT_EQ(o.registro(2, 1100).QtdEsperas, 8);  // 8 does not exceed the 8 above
}

TEST(CortaEsperas, MissingLevelChangesNothing) {
  Obra o(predio(20, 40));
  o.altera(0, 1, [](TPilarCalculo& p) { p.Detalhado = 1, p.QtdFerros = 4; });
  o.altera(1, 1, [](TPilarCalculo& p) { p.Detalhado = 1, p.QtdFerros = p.QtdEsperas = 8; });
  std::filesystem::remove(caminhoPilaresNivel("OB", 2));
  CortaEsperas(o.st);
  ASSERT_FALSE(o.log.msgs.empty());
  EXPECT_NE(o.log.msgs.back().texto.find("Não encontrou o arquivo de PILAR"), std::string::npos);
  EXPECT_EQ(o.registro(1, 1).QtdEsperas, 8);
  RotinaDetalhaPescoco(o.st);
  EXPECT_EQ(o.registro(1, 1).QtdEsperas, 8);
}

// The collar walks every record of the level files, above record 999 too.
TEST(RotinaDetalhaPescoco, RecordsAbove999) {
  Obra o(predio(20, 40));
  // Record 1040 of every level stands on node 5 as column P1040.
  for (int32_t n = 0; n <= 3; ++n) {
    auto regs = o.nivel(n);
    TPilarCalculo r = regs[5];
    r.NumeroPilar = 1040;
    regs.resize(1041);
    regs[1040] = r;
    ASSERT_TRUE(gravarPilares(caminhoPilaresNivel("OB", n), regs, 1040));
  }
  ASSERT_EQ(DetalhaPilarNoNivel(o.st, 0, 1040), 0);
  RotinaDetalhaPescoco(o.st);
  EXPECT_EQ(o.registro(1, 1040).Detalhado, 1);
  EXPECT_EQ(o.registro(2, 1040).Detalhado, 1);
  EXPECT_EQ(o.registro(1, 5).Detalhado, 0);
  EXPECT_EQ(o.st.PILARREFERENCIA, 1040);
}
