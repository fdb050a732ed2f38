// The floor set commits as one: a rename that fails, a kill between two
// renames or a kill while undoing leaves a floor that loads as it was before
// the save or as the save made it, never a mix of the two.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "plantor/architecture/ArquivosDeLancamento.h"
#include "plantor/architecture/tests/PisoExemplo.h"
#include "shared/falhas.h"
#include "shared/tests/Interrompe.h"
#include "shared/tests/Pasta.h"
#include "shared/textio.h"

using namespace vz::plantor;
using namespace vz::plantor::test;
namespace fs = std::filesystem;

namespace {

DestinoLancamento destinoDe(const PlantorState& st) {
  DestinoLancamento d;
  d.PisoAtual = st.PisoAtivo;
  d.salvaArquitetura = 1;
  d.tipochamada = 10;  // architecture into both folders: 27 files in the set
  d.NuBarrasVigaDestino = st.NumeroBarrasViga;
  d.numerojanelasDestino = st.numerojanelas;
  d.NumeroDeVigasDestino = st.NumeroDeVigas;
  d.nuvinculosDestino = st.nuvinculos;
  d.NumeroDeLajesDestino = st.NumeroDeLajes;
  return d;
}

// Every file under the project folder with its content.
using vz::test::arquivos;

class GravacaoDoConjunto : public ::testing::Test {
 protected:
  void SetUp() override {
    criaPastasDaObra(base);
    pasta = base.dir() / "obras" / kObra;
    antes = PisoCompleto();
    std::string erro;
    ASSERT_TRUE(GravaArquivosDeLancamento(*antes, kObra, destinoDe(*antes), {}, &erro)) << erro;
    // The link file did not exist before: undoing must remove the new one.
    fs::remove(CaminhoArquivoPiso(ArquivoPiso::Vinculos, kObra, 1));
    conjuntoAntes = arquivos(pasta);
    depois = PisoCompleto();
    depois->DXFlinha[1].x2 = 12.5;  // linha and header change
    depois->NomeLayers[1].mostra = 0;
    depois->DXFpilar[1].bw = 25;
    depois->BarrasDaViga[2].hviga = 60;
    depois->pontobasex += 1;
    depois->nuvinculos = 1;
    depois->vinculo[1].viga = 2;
    ASSERT_TRUE(GravaArquivosDeLancamento(*depois, kObra, destinoDe(*depois), {}, &erro)) << erro;
    conjuntoDepois = arquivos(pasta);
    ASSERT_NE(conjuntoAntes, conjuntoDepois);
    voltaAoAntes();
    ASSERT_EQ(arquivos(pasta), conjuntoAntes);
  }

  bool salvaDepois(const GravacaoDoPiso::Renomeia& ren, std::string* erro) {
    auto st = PisoCompleto();
    *st = *depois;
    return GravaArquivosDeLancamento(*st, kObra, destinoDe(*st), {}, erro, {}, ren);
  }
  // The floor as the next load sees it, and the files after that load.
  std::map<std::string, std::string> carrega() {
    PlantorState lido;
    ZoomDoPiso z;
    LeituraDoPiso r = LeArquivosDeLancamento(lido, z, kObra, 1, false);
    EXPECT_TRUE(r.ok) << r.texto;
    return arquivos(pasta);
  }


  // Runs the save in a child process that `quando` kills ('k') or fails
  // ('f') at a rename; returns once the child is dead.
  template <class F>
  void salvaEMorre(F quando) {
    const vz::test::Fim fim = vz::test::interrompe([&](vz::test::Corte& corte) {
      std::size_t n = 0;
      auto ren = [&](const fs::path& de, const fs::path& para, std::error_code& ec) {
        switch (quando(de, n++)) {
          case 'k': corte.agora();
          case 'f': ec = std::make_error_code(std::errc::io_error); return;
          default: break;
        }
        fs::rename(de, para, ec);
      };
      std::string erro;
      salvaDepois(ren, &erro);
    });
    ASSERT_EQ(fim, vz::test::Fim::Cortada);
  }
  void voltaAoAntes() { vz::test::restaura(pasta, conjuntoAntes); }

  vz::test::TempBase base;
  fs::path pasta;
  std::unique_ptr<PlantorState> antes, depois;
  std::map<std::string, std::string> conjuntoAntes, conjuntoDepois;
};

// Renames of staged files (not of previous files put back).
bool ehNovo(const fs::path& de) { return de.filename().string().find(".novo") != std::string::npos; }

TEST_F(GravacaoDoConjunto, FailingEachRenameInTurnLeavesTheFloorAsBefore) {
  const std::size_t total = conjuntoDepois.size();
  ASSERT_EQ(total, 27u);
  for (std::size_t k = 0; k < total; ++k) {
    std::size_t n = 0;
    auto ren = [&](const fs::path& de, const fs::path& para, std::error_code& ec) {
      if (ehNovo(de) && n++ == k) {
        ec = std::make_error_code(std::errc::io_error);
        return;
      }
      fs::rename(de, para, ec);
    };
    std::string erro;
    EXPECT_FALSE(salvaDepois(ren, &erro)) << k;
    EXPECT_NE(erro.find("Não foi possível gravar o arquivo"), std::string::npos) << erro;
    // Nothing left over: no journal, no staged or previous copies.
    EXPECT_EQ(arquivos(pasta), conjuntoAntes) << "rename " << k;
  }
  std::string erro;
  EXPECT_TRUE(salvaDepois({}, &erro)) << erro;
  EXPECT_EQ(arquivos(pasta), conjuntoDepois);
}

}  // namespace

TEST_F(GravacaoDoConjunto, AKillBetweenTwoRenamesIsFinishedByTheNextLoad) {
  for (std::size_t k : {std::size_t(0), std::size_t(1), std::size_t(13), std::size_t(26)}) {
    salvaEMorre([k](const fs::path& de, std::size_t n) { return ehNovo(de) && n == k ? 'k' : ' '; });
    EXPECT_TRUE(fs::exists(CaminhoDiarioDoPiso(kObra, 1))) << k;
    EXPECT_EQ(carrega(), conjuntoDepois) << "morto no rename " << k;
    voltaAoAntes();
  }
}

TEST_F(GravacaoDoConjunto, AKillWhileStagingLeavesNoStagingFileAfterTheNextLoad) {
  // Writes 1 to 28 are the journal that lists the staging files, the 27
  // staged files and the confirmed journal: a kill at any of them leaves the
  // floor as before, and the next load removes every staged copy, previous
  // copy and temporary file the kill left.
  for (std::size_t k : {std::size_t(1), std::size_t(2), std::size_t(15), std::size_t(28)}) {
    for (vz::OperacaoArquivo etapa : {vz::OperacaoArquivo::Escrita, vz::OperacaoArquivo::Renomeio}) {
      // The k-th of its kind (counted from 1) is step k - 1.
      const vz::test::Fim fim = vz::test::interrompeNoPasso(k - 1, [&](vz::test::Corte& corte) {
        vz::RecusaDeTeste falhas([&](vz::OperacaoArquivo e, const fs::path&) {
          if (e == etapa) corte.passo();
          return 0;
        });
        std::string erro;
        salvaDepois({}, &erro);
      });
      ASSERT_EQ(fim, vz::test::Fim::Cortada) << k;
      if (k > 1 || etapa == vz::OperacaoArquivo::Renomeio) {
        EXPECT_NE(arquivos(pasta), conjuntoAntes) << "escrita " << k << ": the kill left its files";
      }
      EXPECT_EQ(carrega(), conjuntoAntes) << "escrita " << k;
      voltaAoAntes();
    }
  }
}

TEST_F(GravacaoDoConjunto, AKillWhileUndoingAFailedRenameIsUndoneByTheNextLoad) {
  // Rename 10 fails; the second file put back kills the process.
  std::size_t devolvidos = 0;
  salvaEMorre([&](const fs::path& de, std::size_t n) {
    if (ehNovo(de)) return n == 10 ? 'f' : ' ';
    return ++devolvidos == 2 ? 'k' : ' ';
  });
  EXPECT_EQ(carrega(), conjuntoAntes);
}

TEST_F(GravacaoDoConjunto, ADamagedJournalStopsTheLoadWithItsMessage) {
  std::ofstream(CaminhoDiarioDoPiso(kObra, 1)) << "gravacao do piso\nconfirmada\n1\n../../../fora\nx\n-\n";
  PlantorState lido;
  ZoomDoPiso z;
  LeituraDoPiso r = LeArquivosDeLancamento(lido, z, kObra, 1, false);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.texto.find("foi interrompida e não pôde ser concluída"), std::string::npos) << r.texto;
  EXPECT_NE(r.texto.find("danificado"), std::string::npos) << r.texto;
  std::string erro;
  EXPECT_FALSE(salvaDepois({}, &erro));
  EXPECT_EQ(arquivos(pasta).size(), conjuntoAntes.size() + 1);  // the files stay as they were
}
