/*
 * Builds a small project on disk, runs its load take-down, then overwrites chosen column records
 * so that both text reports meet their special cases. The resulting lines are joined and compared
 * byte for byte with stored golden text; a last test checks the reports with no level to list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "colunex/shell/Relatorios.h"
#include "colunex/shell/tests/ObraTeste.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;
using teste::Modelo;
using teste::ObraTeste;

namespace {

// The report against its golden file (VZ_ATUALIZA_OURO=1 rewrites the file).
void comparaOuro(const std::string& nome, const std::vector<std::string>& linhas) {
  std::string texto;
  for (const auto& l : linhas) texto += l + "\n";
  const std::filesystem::path p = std::filesystem::path(VZ_SOURCE_DIR) / "colunex/shell/tests/golden" / nome;
  if (const char* a = std::getenv("VZ_ATUALIZA_OURO"); a && std::string(a) == "1") {
    // The temporary stream closes at the end of this statement, so the read below sees the new
    // text and a rewriting run compares the report with itself.
    std::ofstream(p, std::ios::binary) << texto;
  }
  const auto ouro = readWholeFile(p);
  ASSERT_TRUE(ouro) << p;
  EXPECT_EQ(texto, *ouro);
}

// Repeats 1, 3, 1, 1; column 5 stands on level 0 only; column 1 detailed on
// level 0 with bars and two stirrup sets and a packed ratio pair; column 2 with
// both loads negative and a ratio above 5 % on level 1.
struct Obra : ObraTeste {
  Obra() : ObraTeste(Modelo{}) {
    for (int t = 2; t <= 3; ++t) {
      auto v = tipo(t);
      // Zeroed before the take-down, which works from these floor types.
      v[5].ReacaoViga[0] = v[5].ReacaoViga[1] = 0;
      gravaTipo(t, v);
    }
    perguntas.respostas = {kRespNaoTodos};
    EXPECT_TRUE(inicia());
    EXPECT_TRUE(desce());
    // Level records are edited only after the take-down has produced them.
    auto n0 = nivel(0);
    TPilarCalculo& a = n0[1];
    a.Detalhado = 1;
    a.TipoSecao = 1;
    a.bw = 20, a.h = 40;
    a.QtdFerros = 6, a.BitolaFerro = 3, a.ComprFerro = 340;
    a.Estribo1 = {3, 1.2f, 110, 15, 20, 0};
    a.Estribo2 = {3, 1.2f, 60, 15, 20, 0};
    a.AuxAreaFerro = 12345.5f;
    a.TaxaFerro = 5.0f;
    n0[3].TipoSecao = 3;
    n0[3].bw = 20, n0[3].h = 30, n0[3].blinha = 60, n0[3].hlinha = 50;
    gravaNivel(0, n0);
    auto n1 = nivel(1);
    n1[2].CargaNoPiso = -10;
    n1[2].CargaAcumulada = -1;
    n1[2].TaxaFerro = 5.01f;
    n1[2].TipoSecao = 5;
    gravaNivel(1, n1);
  }
};

}  // namespace

TEST(Relatorios, VerificationReport) {
  Obra o;
  comparaOuro("verificacao.txt", RelatorioVerificacao(o.s));
}

TEST(Relatorios, LoadTable) {
  Obra o;
  comparaOuro("quadro_de_cargas.txt", QuadroDeCargas(o.s));
}

TEST(Relatorios, NoLevelsGiveTheHeadAlone) {
  ObraTeste o(Modelo{});
  ASSERT_TRUE(o.inicia());
  // Levels run from 0 to Numero_de_Pisos - 2, here -1, so none remains.
  o.s.eng.Numero_de_Pisos = 1;
  EXPECT_EQ(RelatorioVerificacao(o.s).size(), 8u);
  EXPECT_EQ(QuadroDeCargas(o.s).size(), 6u);
  // Padding counts characters, not UTF-8 bytes: 8 letters take two spaces, though they already
  // fill 10 bytes.
  EXPECT_EQ(alinhaDireita("Fundação", 10), "  Fundação");
}
