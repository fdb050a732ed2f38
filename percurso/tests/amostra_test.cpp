// The sample project holds the results of the road: the road run from the
// sample's own files (header, settings, tables, architecture DXF) writes
// every other file as the sample has it (the floors drawn in the plan
// editor's window, their model, the beams and columns calculated, the column
// drawings), so a new user who copies the sample opens each program on a
// real building. With VZ_REGENERA_AMOSTRA=<sample folder> the test
// writes the road's files into that folder instead of comparing:
//   VZ_REGENERA_AMOSTRA=$PWD/sample build/percurso/percurso_tests --gtest_filter='Amostra.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "colunex/engine/desenho.h"
#include "percurso/tests/ArquivosDoPercurso.h"
#include "percurso/tests/PercursoAmostra.h"
#include "percurso/tests/PlantaAmostra.h"
#include "platform/process.h"
#include "shared/textio.h"
#include "shared/tests/TempBase.h"

namespace fs = std::filesystem;

namespace vz::percurso {
namespace {

const std::string kObra = "CUR01";
constexpr int kPisos = 4;  // Cobertura, Tipo (× 2), Térreo, Fundação
// Files of the throw-away base that are not the sample's: the calculation
// driver's stand-in.
const std::set<std::string> kForaDaAmostra = {"Resolvix"};

// Every regular file under `raiz` by its relative path, with its bytes.
std::map<std::string, std::string> arvore(const fs::path& raiz) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    if (!e.is_regular_file()) continue;
    const std::string rel = fs::relative(e.path(), raiz).generic_string();
    if (kForaDaAmostra.count(rel)) continue;
    m[rel] = readWholeFile(e.path()).value_or("");
  }
  return m;
}

// The sample's own files (header, settings, tables, architecture) copied
// into a throw-away base and taken along the road: the floors drawn in the
// plan editor's window with their model, then the take-off, beams, columns.
struct Percorrida {
  vz::test::TempBase base;
  std::string erro;
  Percorrida() {
    fs::copy(fs::path(VZ_SOURCE_DIR) / "sample", base.dir(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    teste::apagaEscritosPeloPercurso(obraDir(kObra), kObra);
    fs::copy_file(VZ_PLACOR_SUBSTITUTO, base.dir() / "Placor");
    fs::permissions(base.dir() / "Placor", fs::perms::owner_all, fs::perm_options::add);
    vz::platform::DialogScript::reset();
    erro = teste::desenhaAmostraNoEditor(kObra);
    fs::remove(base.dir() / "Placor");
    if (!erro.empty()) return;
    base.write("Resolvix", "");
    vz::platform::setProcessStarter([](const vz::platform::ProcessRequest&, std::string*) { return true; });
    erro = teste::calculaPercurso(kObra, kPisos);
    vz::platform::setProcessStarter({});
    vz::platform::DialogScript::reset();
  }
};

TEST(Amostra, SampleHoldsTheRoadsResults) {
  Percorrida p;
  ASSERT_EQ(p.erro, "");
  const auto depois = arvore(p.base.dir());
  if (const char* destino = std::getenv("VZ_REGENERA_AMOSTRA")) {
    teste::apagaEscritosPeloPercurso(fs::path(destino) / "obras" / kObra, kObra);
    for (const auto& [rel, bytes] : depois) {
      fs::create_directories((fs::path(destino) / rel).parent_path());
      ASSERT_TRUE(writeFileAtomic(fs::path(destino) / rel, bytes)) << rel;
    }
    GTEST_SKIP() << "amostra regravada em " << destino;
  }
  const auto amostra = arvore(fs::path(VZ_SOURCE_DIR) / "sample");
  // When a program's results changed on purpose, the sample is rewritten with
  // VZ_REGENERA_AMOSTRA=<repository>/sample and the change reviewed in git.
  SCOPED_TRACE("VZ_REGENERA_AMOSTRA=" VZ_SOURCE_DIR "/sample rewrites the sample");
  for (const auto& [rel, bytes] : depois) {
    auto it = amostra.find(rel);
    if (it == amostra.end()) {
      ADD_FAILURE() << rel << " is written by the road and missing in the sample";
      continue;
    }
    EXPECT_TRUE(it->second == bytes) << rel << " differs from what the road writes";
  }
  for (const auto& [rel, bytes] : amostra)
    EXPECT_TRUE(depois.count(rel)) << rel << " is in the sample but the road removed it";
}

// A new user opens the column program on the sample: the take-down finds the
// loads the sample's columns were designed for, so it asks about no changed
// load, and every column of every level is designed and detailed.
// (It may ask, for the levels of the repeated floor type, whether the
// column's height should differ from the storey's: the floor type's records
// carry the height of one level only. Left to the column program; the answer
// by default keeps the storey's height.) P9 starts on a beam of the ground
// floor: it stands on every level above it.
TEST(Amostra, ColumnProgramOpensOnTheDesignedBuilding) {
  vz::test::TempBase base;
  fs::copy(fs::path(VZ_SOURCE_DIR) / "sample", base.dir(), fs::copy_options::recursive);
  base.write("Resolvix", "");
  vz::platform::setProcessStarter([](const vz::platform::ProcessRequest&, std::string*) { return true; });
  vz::platform::DialogScript::reset();
  {
    ::colunex::TZCalculaPilar w;
    TForm3 Form3{&w};
    w.Form3 = &Form3;
    w.esperaDescidaMs = -1;
    w.FormCreate();
    ASSERT_TRUE(w.inicio.configuracaoLida);
    w.Timer2Timer();
    ASSERT_TRUE(w.s.descidaFeita);
    for (const auto& d : vz::platform::DialogScript::log())
      EXPECT_EQ(d.text.find("alterou de"), std::string::npos) << d.text;
    const int32_t niveis = w.s.eng.Numero_de_Pisos;
    ASSERT_EQ(niveis, 5);  // roof, two typical floors, ground floor, foundation
    const auto& predio = teste::predioAmostra();
    const int32_t nPilares = int32_t(predio.pilares.size());
    for (int32_t n = 0; n + 1 < niveis; ++n) {
      auto nivel = lerPilares(caminhoPilaresNivel(kObra, n));
      ASSERT_TRUE(nivel) << nivel.erro();
      ASSERT_GE(nivel->size(), std::size_t(nPilares) + 1);
      for (int32_t j = 1; j <= nPilares; ++j) {
        const TPilarCalculo& P = (*nivel)[std::size_t(j)];
        SCOPED_TRACE("nível " + std::to_string(n) + ", P" + std::to_string(j));
        if (n + 2 == niveis && predio.pilares[std::size_t(j - 1)].nasceEmViga) {
          EXPECT_EQ(P.ExisteNoPiso, 0);
          continue;
        }
        EXPECT_EQ(P.ExisteNoPiso, 1);
        EXPECT_GT(P.CargaNoPiso, 0.0f);
        EXPECT_GT(P.AreaFerro, 0.0f);
        EXPECT_GE(P.QtdFerros, 4);
        // The sample's settings: bars of 10 mm at least, stirrups of 5 mm.
        EXPECT_GE(P.BitolaFerro, 2);    // 10,0 in the metric row
        EXPECT_EQ(P.Estribo1.Bitola, 3);  // 5,0 in the wire row
        EXPECT_EQ(P.Detalhado, 1);
      }
    }
    EXPECT_TRUE(readWholeFile(colunex::caminhoIndiceDesenhos(kObra)));
  }
  vz::platform::setProcessStarter({});
  vz::platform::DialogScript::reset();
}

}  // namespace
}  // namespace vz::percurso
