#include <gtest/gtest.h>

#include "colunex/shell/AcoesHorizontais.h"
#include "colunex/shell/Navegacao.h"
#include "colunex/shell/Relatorios.h"
#include "colunex/shell/Tela.h"
#include "colunex/shell/tests/ObraTeste.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;
using teste::Modelo;
using teste::ObraTeste;

namespace {

// Four designed levels (repeats 1, 3, 1, 1); node 3 carries no column, column 5
// stands on level 0 only.
struct Obra : ObraTeste {
  Obra() : ObraTeste(Modelo{}) {
    auto p = pontosModelo(modelo);
    p[3].NumeroPilar = 0;
    for (int t = 1; t <= 4; ++t) EXPECT_TRUE(gravarPontos(caminhoPontos(obra, t), p, modelo.nos()));
    for (int t = 2; t <= 3; ++t) {
      auto v = tipo(t);
      v[5].ReacaoViga[0] = v[5].ReacaoViga[1] = 0;
      gravaTipo(t, v);
    }
    perguntas.respostas = {kRespNaoTodos};
    EXPECT_TRUE(inicia());
    EXPECT_TRUE(desce());
    log.msgs.clear();
  }
  bool passoNivel(int32_t comando) {
    s.ComandoAtivo = comando;
    return MaisMenosPiso(s);
  }
  bool pilar(int32_t comando) {
    s.ComandoAtivo = comando;
    return PilarMaisMenos(s);
  }
};

}  // namespace

TEST(Navegacao, LevelStepsStayWithinTheDesignedLevels) {
  Obra o;
  ASSERT_TRUE(o.passoNivel(kNivelAcima));
  EXPECT_EQ(o.s.eng.PISOREFERENCIA, 0);
  EXPECT_EQ(o.s.PISOANTERIOR, 1);
  EXPECT_EQ(o.s.eng.PILARREFERENCIA, 1);
  EXPECT_EQ(o.s.eprimeiro, 1);
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(o.passoNivel(kNivelAbaixo));
  EXPECT_EQ(o.s.eng.PISOREFERENCIA, 4);  // Numero_de_Pisos - 2
  EXPECT_EQ(o.s.PISOANTERIOR, 5);
  EXPECT_EQ(MostraPilar(o.s).NomePisoAtivo, "Ter");
  EXPECT_EQ(MostraPilar(o.s).Pisoanterior, "Fun");
}

TEST(Navegacao, ColumnStepsSkipGapsAndStopAtTheEnds) {
  Obra o;
  ASSERT_TRUE(o.passoNivel(0));
  std::vector<int32_t> vistos;
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(o.pilar(kPilarSeguinte));
    vistos.push_back(o.s.eng.PILARREFERENCIA);
  }
  EXPECT_EQ(vistos, (std::vector<int32_t>{1, 2, 4, 5, 6, 6, 6}));
  vistos.clear();
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(o.pilar(kPilarAnterior));
    vistos.push_back(o.s.eng.PILARREFERENCIA);
  }
  EXPECT_EQ(vistos, (std::vector<int32_t>{5, 4, 2, 1, 1, 1}));

  // On level 1 column 5 is absent: the next step from 4 goes to 6.
  ASSERT_TRUE(o.passoNivel(kNivelAbaixo));
  o.s.atual_pilar = 4;
  ASSERT_TRUE(o.pilar(kPilarSeguinte));
  EXPECT_EQ(o.s.eng.PILARREFERENCIA, 6);
}

TEST(Navegacao, LowerLevelIsTheNearestThatHoldsTheColumn) {
  Obra o;
  ASSERT_TRUE(o.passoNivel(0));
  o.s.atual_pilar = 4;
  ASSERT_TRUE(o.pilar(kPilarSeguinte));  // column 5: on level 0 only
  EXPECT_EQ(o.s.eng.PILARREFERENCIA, 5);
  EXPECT_EQ(o.s.PISOANTERIOR, 5);        // searched down to the foundation
  EXPECT_EQ(o.s.eng.PILARant.ExisteNoPiso, 0);
  ASSERT_TRUE(o.pilar(kPilarSeguinte));  // column 6: the level below again
  EXPECT_EQ(o.s.PISOANTERIOR, 1);
  EXPECT_EQ(o.s.eng.PILARant.ExisteNoPiso, 1);
}

TEST(Navegacao, ReferenceBarAndNodeNumberAreRepaired) {
  Obra o;
  auto v = o.nivel(0);
  v[1].BarraReferencia = 5;  // no longer ends at node 1
  v[1].NumeroDoPonto = 9;
  o.gravaNivel(0, v);
  ASSERT_TRUE(o.passoNivel(0));
  EXPECT_EQ(o.s.eng.PILAR.BarraReferencia, 1);
  EXPECT_EQ(o.s.eng.PILAR.NumeroDoPonto, 1);
  // Node 2: bar 1 ends there, bar 2 starts there, bar 3 ends there.
  o.s.atual_pilar = 1;
  ASSERT_TRUE(o.pilar(kPilarSeguinte));
  EXPECT_EQ(o.s.NUBARPI, 3);
  EXPECT_EQ(o.s.eng.PILAR.BarraReferencia, 2);
  std::vector<int32_t> vistas;
  for (int i = 0; i < 3; ++i) {
    ProximaBarra(o.s);
    vistas.push_back(o.s.eng.PILAR.BarraReferencia);
  }
  EXPECT_EQ(vistas, (std::vector<int32_t>{3, 1, 2}));
}

TEST(Navegacao, WritesAfterAReportReopenTheLevelFile) {
  Obra o;
  ASSERT_TRUE(o.passoNivel(0));
  RelatorioVerificacao(o.s);  // closes the screen's files
  EXPECT_EQ(o.s.eprimeiro, 0);
  o.s.eng.PILAR.TipoSecaoFixo = 3;
  ASSERT_TRUE(GravaPilarAtivo(o.s));
  EXPECT_EQ(o.nivel(0)[1].TipoSecaoFixo, 3);
  o.s.eng.PILARREFERENCIA = 99;  // no such record: refused with a message
  EXPECT_FALSE(GravaPilarAtivo(o.s));
  EXPECT_TRUE(o.temMensagem("Não foi possível gravar o pilar (registro 99)"));
}

TEST(Tela, FieldsOfPresentAbsentAndUndetailedColumns) {
  Obra o;
  ASSERT_TRUE(o.passoNivel(0));
  o.s.eng.PILARREFERENCIA = 3;  // node without a column
  ASSERT_TRUE(PilarAtual(o.s));
  auto t = MostraPilar(o.s);
  EXPECT_FALSE(t.presente);
  EXPECT_EQ(t.NumeroPilar, "0");
  EXPECT_EQ(t.NumeroPonto, "3");

  o.s.atual_pilar = 1;
  ASSERT_TRUE(o.pilar(kPilarSeguinte));
  t = MostraPilar(o.s);
  EXPECT_TRUE(t.presente);
  EXPECT_FALSE(t.resultadosAtivo);
  EXPECT_EQ(t.NumeroPilar, "2");
  EXPECT_EQ(t.campos["Vcarga"], "10,00");
  EXPECT_EQ(t.campos["Vcargaant"], "20,00");
  EXPECT_EQ(t.campos["tPedireito"], "2,80");
  EXPECT_EQ(t.campos["Vbw"], "20");
  EXPECT_EQ(t.NomePisoAtivo, "Cob");
  EXPECT_EQ(t.Pisoanterior, "3º Tipo");

  TPilarCalculo p{};
  p.QtdFerros = 4;
  p.BitolaFerro = 3;
  p.ComprFerro = 340;
  EXPECT_EQ(TextoBarras(p, 0), "4*12,5(340)");
  EXPECT_EQ(TextoBarras(p, 1), "4*1/2(340)");
  p.QtdFerros = 0;
  EXPECT_EQ(TextoBarras(p, 0), " ");
  TEstriboPilar e{3, 0, 110, 15, 20, 0};
  EXPECT_EQ(TextoEstribos(e), "20*5,0(110)c-15");
}

TEST(Tela, TypeDiameterAndCostSteps) {
  EXPECT_EQ(TipoSeguinte(5, 1), 5);
  EXPECT_EQ(TipoSeguinte(0, -1), 0);
  EXPECT_EQ(TipoSeguinte(2, 1), 3);
  EXPECT_EQ(BitolaForcada(1, -1), -99);
  EXPECT_EQ(BitolaForcada(0, -1), -99);
  EXPECT_EQ(BitolaForcada(4, -1), -3);
  EXPECT_EQ(BitolaForcada(9, 1), -9);
  EXPECT_EQ(BitolaForcada(3, 1), -4);
  // A record's diameter position at the int limits: stepped without overflow.
  EXPECT_EQ(BitolaForcada(INT32_MIN, -1), -99);
  EXPECT_EQ(BitolaForcada(INT32_MAX, 1), -9);
  EstadoPilar e;
  e.PResult.numAlternativas = 5;
  e.CustoAtivo = 5;
  EXPECT_EQ(CustoSeguinte(e, 1), 5);
  e.CustoAtivo = 1;
  EXPECT_EQ(CustoSeguinte(e, -1), 1);
  EXPECT_EQ(CustoSeguinte(e, 1), 2);
}

TEST(AcoesHorizontais, FrameMomentsRaiseTheDesignMoments) {
  Obra o;  // six levels, the foundation level 5
  auto v = o.nivel(3);
  v[2].MomentoBw = 2.5f;
  v[2].MomentoH = 9.0f;
  o.gravaNivel(3, v);
  o.base.write("obras/OB1/estab1.hor", "2\n");
  o.base.write("obras/OB1/estab2.hor", "1\n");
  // Frame X1: record 2 on level 6 - 3 = 3 with -3.2, then again with 1.0 (kept
  // 3.2), a record without a column, and the closing record.
  o.base.write("obras/OB1/PorPilares1.1txt",
               "0\n3\n2\n1.0d\n2.0d\n-3.2d\n0\n0\n0\n"
               "0\n3\n2\n0\n0\n1.0\n0\n0\n0\n"
               "0\n2\n0\n"
               "0\n0\n0\n");
  // Frame X2 names a record and a level the files do not hold.
  o.base.write("obras/OB1/PorPilares1.2txt", "0\n3\n40\n0\n0\n7\n0\n0\n0\n0\n9\n1\n0\n0\n7\n0\n0\n0\n0\n0\n0\n");
  // Frame Y1: a smaller moment than the stored one.
  o.base.write("obras/OB1/PorPilares2.1txt", "0\n3\n2\n0\n0\n-4.0\n0\n0\n0\n0\n0\n0\n");
  const auto antes = readWholeFile(caminhoPilaresNivel(o.obra, 3));
  ASSERT_TRUE(AcoesHorizontais(o.s));
  const auto n3 = o.nivel(3);
  EXPECT_FLOAT_EQ(n3[2].MomentoBw, 3.2f);
  EXPECT_FLOAT_EQ(n3[2].MomentoH, 9.0f);
  EXPECT_TRUE(o.temMensagem("registro 40"));
  EXPECT_TRUE(o.temMensagem("piso 9 fora da obra"));
  EXPECT_EQ(o.s.NuPiDoVento, 1);
  EXPECT_EQ(o.s.numerodeporticosX, 2);
  // Only record 2 changed.
  auto a = lerPilares(caminhoPilaresNivel(o.obra, 3));
  ASSERT_TRUE(a);
  for (std::size_t k = 1; k < a->size(); ++k)
    if (k != 2) {
      EXPECT_EQ((*a)[k].MomentoBw, v[k].MomentoBw) << k;
    }
  ASSERT_TRUE(AcoesHorizontais(o.s));  // a second run changes nothing more
  EXPECT_FLOAT_EQ(o.nivel(3)[2].MomentoBw, 3.2f);
  (void)antes;
}
