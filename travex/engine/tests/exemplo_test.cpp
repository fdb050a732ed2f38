// The sample project CUR01 carries what the beam program reads, and its
// floor-1 model is the generator's output.
#include <gtest/gtest.h>

#include <fstream>

#include "shared/model/arquivos.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/tests/PisoExemplo.h"
#include "shared/tests/TempBase.h"

namespace vz::travex {
namespace {

std::string le(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ObraExemplo, FloorModelIsTheGeneratorsOutput) {
  vz::test::TempBase b;
  ASSERT_EQ(test::gravaPisoExemplo("CUR01", 1), "");
  const auto amostra = std::filesystem::path(VZ_SOURCE_DIR) / "sample/obras/CUR01";
  for (const char* nome : {"CUR01PT.1", "CUR01BR.1", "CUR01VG.1", "CUR01PI.1"})
    EXPECT_EQ(le(b.dir() / "obras/CUR01" / nome), le(amostra / nome))
        << nome << ": run travex_gera_exemplo sample to rewrite the sample";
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
  EXPECT_EQ(st.NumeroDeVigas, 4);
  for (int v = 1; v <= 4; ++v) {
    TVigaCalculo r;
    ASSERT_TRUE(st.ArquivoViga.get(v, r));
    EXPECT_EQ(r.Status, 1);
  }
  EXPECT_EQ(st.materiais.FckViga, 250);
  EXPECT_FLOAT_EQ(st.parametros.fivibradorc, 2.5f);
}

}  // namespace
}  // namespace vz::travex
