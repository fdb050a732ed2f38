// A model commit killed between two of its renames leaves floor 1 of the
// sample with some files of the new generation and some of the old. Every
// program that reads the model files opens it next: each must see the new
// generation whole (the commit was confirmed) with no staging file left,
// never the old bars with the new beam records.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "colunex/engine/estado.h"
#include "colunex/engine/pilares.h"
#include "colunex/viewer/pisodes.h"
#include "shared/falhas.h"
#include "shared/messages.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/tests/Interrompe.h"
#include "shared/tests/Pasta.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"
#include "travex/engine/CarregaPiso.h"
#include "travex/engine/EstadoTravex.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

std::string le(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

using test::arquivos;

// The files of a new generation of floor 1's model, each unlike the old:
// the beam and column records of the sample's floor 3, the nodes moved 1 m
// along x, one more node in the project list and one more slab record.
std::vector<std::pair<fs::path, std::string>> geracao(int de) {
  std::vector<std::pair<fs::path, std::string>> g;
  auto nos = lerPontos(caminhoPontos("CUR01", de));
  EXPECT_TRUE(nos) << nos.erro();
  for (std::size_t k = 1; nos && k < nos->size(); ++k) (*nos)[k].x += (*nos)[k].x > 0 ? 1000 : -1000;
  auto pontos = conteudoPontos(*nos, int32_t(nos->size()) - 1);
  EXPECT_TRUE(pontos) << pontos.erro();
  g.emplace_back(caminhoPilares("CUR01", 1), le(caminhoPilares("CUR01", de)));
  g.emplace_back(caminhoPontosObra("CUR01"), le(caminhoPontosObra("CUR01")) + std::string(8, '\0'));
  g.emplace_back(caminhoPontos("CUR01", 1), *pontos);
  g.emplace_back(caminhoBarrasRascunho("CUR01"), le(caminhoBarrasRascunho("CUR01")) + "\n");
  g.emplace_back(caminhoBarras("CUR01", 1), le(caminhoBarras("CUR01", de)) + "\n");
  g.emplace_back(caminhoVigas("CUR01", 1), le(caminhoVigas("CUR01", de)));
  g.emplace_back(caminhoLajes("CUR01", 1), le(caminhoLajes("CUR01", de)) + std::string(628, '\0'));
  return g;
}

// What one program reads of floor 1, as bytes to compare (empty when the
// program refused the floor).
using Leitor = std::function<std::string(std::string& erro)>;

std::string bytes(const void* p, std::size_t n) { return std::string(static_cast<const char*>(p), n); }

// A short print of what was read, for the comparisons' messages.
std::size_t impressao(const std::string& lido) { return std::hash<std::string>{}(lido); }

std::string leTravex(std::string& erro) {
  auto st = std::make_unique<travex::EstadoTravex>();
  st->ObraEmUso = "CUR01";
  st->PisoAtivo = 1;
  MessageLog msg;
  const travex::ResultadoCarga r = travex::LePonViPi(*st, msg);
  for (const auto& m : msg.msgs) erro += m.texto;
  if (r != travex::ResultadoCarga::Carregado) return {};
  std::string v = bytes(st->Pontos.data(), sizeof(TPontoCalculo) * std::size_t(st->NumeroDePontos + 1)) +
                  bytes(st->Barras.data(), sizeof(TBarraCalculo) * std::size_t(st->NumeroDeBarras + 1));
  for (int32_t k = 1; k <= st->ArquivoViga.count(); ++k) {
    TVigaCalculo r;
    if (st->ArquivoViga.get(k, r)) v += bytes(&r, sizeof r);
  }
  st->ArquivoViga.close();
  return v;
}

std::string leColunex(std::string& erro) {
  auto st = std::make_unique<colunex::EstadoPilar>();
  MessageLog msg;
  st->mensagens = &msg;
  auto cab = lerCabecalhoObra(caminhoCabecalho("CUR01"));
  if (!cab) return erro = "cabeçalho", std::string();
  st->defineObra("CUR01", *cab);
  const bool ok = colunex::CarregaPiso(*st, 0);
  for (const auto& m : msg.msgs) erro += m.texto;
  if (!ok) return {};
  return bytes(st->Pontos.data(), sizeof(TPontoCalculo) * std::size_t(st->NumeroDePontos + 1)) +
         bytes(st->Barras.data(), sizeof(TBarraCalculo) * std::size_t(st->NumeroDeBarras + 1));
}

std::string leVisualizador(std::string& erro) {
  colunex::PisoViewer p;
  colunex::ExibicaoPlanta x;
  const colunex::ResultadoPiso r = colunex::LeDadosDoPisoAtivo({"CUR01", 1, 0, 1.0}, p, x);
  erro += r.mensagem;
  std::string v = bytes(p.Pontosdes.data(), sizeof(TPontoCalculo) * p.Pontosdes.size()) +
                  bytes(p.Barrasdes.data(), sizeof(TBarraCalculo) * p.Barrasdes.size());
  v += std::to_string(p.Lajesxydes.size());
  return v;
}

class ModeloInterrompido : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(VZ_SOURCE_DIR) / "sample", base.dir(), fs::copy_options::recursive);
    pasta = obraDir("CUR01");
    antes = arquivos(pasta);
    novos = geracao(3);
    ASSERT_TRUE(confirmarArquivosDoModelo("CUR01", 1, novos));
    depois = arquivos(pasta);
    ASSERT_NE(antes, depois);
    volta();
  }
  void volta() { test::restaura(pasta, antes); }
  // The commit run in a child process killed at its rename number `k`
  // (counting the renames of every write: the journal's, each staged
  // file's, then the commit's own).
  void confirmaEMorre(std::size_t k) {
    // Rename k (counted from 1) is step k - 1.
    const test::Fim fim = test::interrompeNoPasso(k - 1, [&](test::Corte& corte) {
      RecusaDeTeste falhas([&](OperacaoArquivo e, const fs::path&) {
        if (e == OperacaoArquivo::Renomeio) corte.passo();
        return 0;
      });
      auto ren = [&](const fs::path& de, const fs::path& para, std::error_code& ec) {
        corte.passo();
        fs::rename(de, para, ec);
      };
      (void)confirmarArquivosDoModelo("CUR01", 1, novos, ren);
    });
    ASSERT_EQ(fim, test::Fim::Cortada) << "rename " << k;
  }

  test::TempBase base;
  fs::path pasta;
  std::map<std::string, std::string> antes, depois;
  std::vector<std::pair<fs::path, std::string>> novos;
};

TEST_F(ModeloInterrompido, EachReaderSeesTheNewGenerationWholeAfterAKillAtTheFourteenthRename) {
  // Renames 1 to 9 write the journal, the seven staged files and the
  // confirmed journal; 10 to 16 put the files in place.
  struct Caso {
    const char* programa;
    Leitor le;
  } casos[] = {{"vigas", leTravex}, {"pilares", leColunex}, {"visualizador de pilares", leVisualizador}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.programa);
    std::string erro;
    // What the program reads of the new generation put in place whole.
    for (const auto& [caminho, conteudo] : novos) std::ofstream(caminho, std::ios::binary) << conteudo;
    const std::string esperado = c.le(erro);
    ASSERT_FALSE(esperado.empty()) << erro;
    volta();
    const std::string velho = c.le(erro);
    ASSERT_NE(impressao(velho), impressao(esperado));

    confirmaEMorre(14);
    ASSERT_TRUE(fs::exists(caminhoDiarioModelo("CUR01", 1)));
    ASSERT_TRUE(arquivos(pasta) != antes && arquivos(pasta) != depois);
    erro.clear();
    const std::string lido = c.le(erro);
    EXPECT_EQ(impressao(lido), impressao(esperado)) << erro;
    EXPECT_TRUE(arquivos(pasta) == depois);  // journal, staged and previous copies gone
    volta();
  }
}

TEST_F(ModeloInterrompido, AKillAtAnyRenameLeavesOneGenerationAndNoStagingFile) {
  for (std::size_t k = 1; k <= 16; ++k) {
    SCOPED_TRACE("rename " + std::to_string(k));
    confirmaEMorre(k);
    std::string erro;
    EXPECT_FALSE(leVisualizador(erro).empty());
    EXPECT_TRUE(erro.empty()) << erro;
    // Killed before the journal turned "confirmada" (rename 9): the old
    // generation; after it, the new one. Nothing else in the folder.
    EXPECT_TRUE(arquivos(pasta) == (k <= 9 ? antes : depois));
    volta();
  }
}

TEST_F(ModeloInterrompido, AWriteAFlushOrARenameRefusedAtEachStepLeavesTheOldGenerationAndSaysSo) {
  // Steps counted in the order the commit takes them: each write of the
  // journal and of the staged files (data, flush, rename), then the renames
  // into place. Each is refused in turn with a full disk or an I/O error.
  for (OperacaoArquivo recusada : {OperacaoArquivo::Escrita, OperacaoArquivo::Descarga, OperacaoArquivo::Renomeio}) {
    for (std::size_t k = 1; k <= 9; ++k) {
      SCOPED_TRACE("escrita " + std::to_string(k) + ", etapa " + std::to_string(int(recusada)));
      std::size_t n = 0;
      RecusaDeTeste falhas([&](OperacaoArquivo e, const fs::path&) {
        return e == recusada && ++n == k ? ENOSPC : 0;
      });
      auto r = confirmarArquivosDoModelo("CUR01", 1, novos);
      ASSERT_FALSE(r);
      EXPECT_NE(r.erro().find("Não foi possível gravar o arquivo"), std::string::npos) << r.erro();
      EXPECT_TRUE(arquivos(pasta) == antes);
    }
  }
  for (std::size_t k = 1; k <= 7; ++k) {
    SCOPED_TRACE("renomeação " + std::to_string(k));
    std::size_t n = 0;
    auto ren = [&](const fs::path& de, const fs::path& para, std::error_code& ec) {
      if (de.filename().string().find(".novo") != std::string::npos && ++n == k) {
        ec = std::make_error_code(std::errc::io_error);
        return;
      }
      fs::rename(de, para, ec);
    };
    auto r = confirmarArquivosDoModelo("CUR01", 1, novos, ren);
    ASSERT_FALSE(r);
    EXPECT_NE(r.erro().find("Não foi possível gravar o arquivo"), std::string::npos) << r.erro();
    EXPECT_TRUE(arquivos(pasta) == antes);
  }
  // A rename refused and then the journal that says "undoing" refused too:
  // the journal still holds the commit, and the next reader finishes it.
  {
    std::size_t n = 0;
    bool recusou = false;
    RecusaDeTeste falhas([&](OperacaoArquivo e, const fs::path& destino) {
      return recusou && e == OperacaoArquivo::Escrita && destino.extension() == ".gravacao" ? EIO : 0;
    });
    auto ren = [&](const fs::path& de, const fs::path& para, std::error_code& ec) {
      if (++n == 4) {
        recusou = true;
        ec = std::make_error_code(std::errc::io_error);
        return;
      }
      fs::rename(de, para, ec);
    };
    ASSERT_FALSE(confirmarArquivosDoModelo("CUR01", 1, novos, ren));
  }
  std::string erro;
  EXPECT_FALSE(leVisualizador(erro).empty());
  EXPECT_TRUE(erro.empty()) << erro;
  EXPECT_TRUE(arquivos(pasta) == depois);
}

TEST_F(ModeloInterrompido, AJournalThatCannotBeFinishedRefusesTheFloorInEveryReader) {
  std::ofstream(caminhoDiarioModelo("CUR01", 1)) << "gravacao do piso\nconfirmada\n1\n../../fora\nx\n-\n";
  for (const Leitor& le : {Leitor(leTravex), Leitor(leColunex)}) {
    std::string erro;
    EXPECT_TRUE(le(erro).empty());
    EXPECT_NE(erro.find("gravação do modelo de cálculo do piso 1 foi interrompida"), std::string::npos) << erro;
    EXPECT_NE(erro.find("danificado"), std::string::npos) << erro;
  }
  std::string erro;
  leVisualizador(erro);
  EXPECT_NE(erro.find("danificado"), std::string::npos) << erro;
}

}  // namespace
}  // namespace vz
