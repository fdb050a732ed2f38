// The sample project CUR01 carries what the beam program reads, with the
// results of the whole road (the road's own test checks that the sample is
// what the road writes now): every floor above the foundation calculated.
#include <gtest/gtest.h>

#include "shared/model/arquivos.h"
#include "shared/project.h"
#include "travex/engine/Arranque.h"
#include "shared/tests/TempBase.h"

namespace vz::travex {
namespace {

// Every beam of every floor type above the foundation at status 2 with its
// spans, and each of its supports listing it with a positive reaction in the
// floor's node/column records.
TEST(ObraExemplo, EveryFloorOfTheSampleIsCalculated) {
  vz::test::TempBase b;
  std::filesystem::copy(std::filesystem::path(VZ_SOURCE_DIR) / "sample", b.dir(),
                        std::filesystem::copy_options::recursive);
  auto cab = lerCabecalhoObra(caminhoCabecalho("CUR01"));
  ASSERT_TRUE(cab);
  ASSERT_EQ(cab->NumeroDePisos, 4);
  for (int piso = 1; piso < cab->NumeroDePisos; ++piso) {
    SCOPED_TRACE("piso " + std::to_string(piso));
    auto V = lerVigas(caminhoVigas("CUR01", piso));
    auto P = lerPilares(caminhoPilares("CUR01", piso));
    ASSERT_TRUE(V) << V.erro();
    ASSERT_TRUE(P) << P.erro();
    ASSERT_EQ(V->size(), 10u);  // V1..V9
    for (int32_t v = 1; v <= 9; ++v) {
      const TVigaCalculo& R = (*V)[std::size_t(v)];
      EXPECT_EQ(R.Status, 2) << "V" << v;
      EXPECT_GE(R.NumeroDeVaos, 1) << "V" << v;
      for (int k = 0; k <= R.NumeroDeBarras; ++k) {
        if (R.TipoNo[k] != 1) continue;
        ASSERT_LT(std::size_t(R.No[k]), P->size());
        const TPilarCalculo& N = (*P)[std::size_t(R.No[k])];
        bool achou = false;
        for (int i = 0; i < N.QtdVigasNo; ++i)
          if (N.Viga[i] == v) {
            achou = true;
            EXPECT_GT(N.ReacaoViga[i], 0.0f) << "V" << v;
          }
        EXPECT_TRUE(achou) << "V" << v << " no ponto " << R.No[k];
      }
    }
  }
  // The foundation carries no beams: its beam file holds record 0 only.
  auto F = lerVigas(caminhoVigas("CUR01", cab->NumeroDePisos));
  ASSERT_TRUE(F) << F.erro();
  EXPECT_EQ(F->size(), 1u);
}

TEST(ObraExemplo, BeamProgramStartsOnTheSampleWithoutCritique) {
  vz::test::TempBase b;
  std::filesystem::copy(std::filesystem::path(VZ_SOURCE_DIR) / "sample", b.dir(),
                        std::filesystem::copy_options::recursive);
  EstadoTravex st;
  MessageLog msg;
  Arranque a = iniciaTravex(st, msg);
  EXPECT_TRUE(msg.msgs.empty()) << msg.msgs[0].texto;
  EXPECT_TRUE(a.avisoObra.empty());
  EXPECT_EQ(st.ObraEmUso, "CUR01");
  EXPECT_EQ(a.carga, ResultadoCarga::Carregado);
  EXPECT_EQ(st.VigaAtiva, 1);
  EXPECT_EQ(st.NumeroDeVigas, 9);
  for (int v = 1; v <= 9; ++v) {
    TVigaCalculo r;
    ASSERT_TRUE(st.ArquivoViga.get(v, r));
    EXPECT_EQ(r.Status, 2);
  }
  EXPECT_EQ(st.materiais.FckViga, 250);
  EXPECT_FLOAT_EQ(st.parametros.fivibradorc, 2.5f);
}

}  // namespace
}  // namespace vz::travex
