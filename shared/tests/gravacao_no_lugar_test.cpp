// A set of files rewritten in place under one journal: only the files that
// changed are written; a refusal at any step leaves the previous set, byte
// for byte; a kill at any step (a file half rewritten included) leaves a set
// that the next reader completes or undoes, never a mix; a damaged journal
// is refused, never applied.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "shared/falhas.h"
#include "shared/gravacao.h"
#include "shared/tests/Interrompe.h"
#include "shared/tests/Pasta.h"
#include "shared/tests/TempBase.h"

namespace vz {
namespace {

namespace fs = std::filesystem;
using Conjunto = test::Arquivos;
using test::arquivos;

const std::string kBinario("\0\n\r\n12\n", 7);

// Before: a record file, a report that will shrink, one that will grow, one
// that stays as it is. After: each changed, the last left alone, and a file
// that did not exist. Binary bytes and line ends inside the contents.
const Conjunto kAntes = {{"REG.1", std::string(64, '\x01') + kBinario},
                         {"rel1.txt", "linha longa do relatorio anterior\n"},
                         {"rel2.txt", "curto\n"},
                         {"igual.txt", "sem mudanca\n"}};
const Conjunto kNovos = {{"REG.1", std::string(64, '\x02') + kBinario},
                         {"rel1.txt", "novo\n"},
                         {"rel2.txt", "relatorio novo, mais longo que o anterior\n"},
                         {"igual.txt", "sem mudanca\n"},
                         {"novo.txt", kBinario}};

class GravacaoNoLugarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pasta = base.dir() / "obra";
    fs::create_directories(pasta);
    test::restaura(pasta, kAntes);
    depois = kAntes;
    for (const auto& [nome, c] : kNovos) depois[nome] = c;
  }
  fs::path diario() const { return pasta / "calculo1.gravacao"; }
  // The commit of kNovos; the record file's present content given by the
  // caller, the others read.
  bool grava(std::string* err = nullptr, std::size_t* escritos = nullptr) {
    GravacaoNoLugar g(diario());
    for (const auto& [nome, c] : kNovos) {
      if (nome == "REG.1") g.adiciona(pasta / nome, c, kAntes.at(nome));
      else g.adiciona(pasta / nome, c);
    }
    const bool ok = g.grava(err);
    if (escritos) *escritos = g.escritos();
    return ok;
  }

  test::TempBase base;
  fs::path pasta;
  Conjunto depois;
};

TEST_F(GravacaoNoLugarTest, OnlyTheChangedFilesAreWrittenAndNothingAtAllWhenNoneChanged) {
  // A file keeps its inode when written in place; one left alone keeps its
  // modification time too.
  const auto marca = [&](const char* nome) {
    struct stat st {};
    ::stat((pasta / nome).c_str(), &st);
    return std::make_pair(st.st_ino, fs::last_write_time(pasta / nome));
  };
  const auto registro = marca("REG.1"), igual = marca("igual.txt");
  std::size_t escritos = 0;
  ASSERT_TRUE(grava(nullptr, &escritos));
  EXPECT_EQ(arquivos(pasta), depois);
  EXPECT_EQ(escritos, 4u);
  EXPECT_EQ(marca("REG.1").first, registro.first);
  EXPECT_EQ(marca("igual.txt"), igual);
  // Again with the same contents: not a single write, flush or rename.
  std::size_t operacoes = 0;
  {
    RecusaDeTeste conta([&](OperacaoArquivo, const fs::path&) { return ++operacoes, false; });
    GravacaoNoLugar g(diario());
    for (const auto& [nome, c] : kNovos) g.adiciona(pasta / nome, c);
    ASSERT_TRUE(g.grava());
    EXPECT_EQ(g.escritos(), 0u);
  }
  EXPECT_EQ(operacoes, 0u);
  EXPECT_EQ(arquivos(pasta), depois);
}

TEST_F(GravacaoNoLugarTest, AFileWithASecondNameIsReplacedAndTheOtherNameKeepsItsContent) {
  // A backup that links the project's files instead of copying them.
  fs::create_directories(base.dir() / "copia");
  fs::create_hard_link(pasta / "rel1.txt", base.dir() / "copia" / "rel1.txt");
  ASSERT_TRUE(grava());
  EXPECT_EQ(arquivos(pasta), depois);
  EXPECT_EQ(arquivos(base.dir() / "copia"), (Conjunto{{"rel1.txt", kAntes.at("rel1.txt")}}));
  // Undone the same way: a write refused after it leaves both as they were.
  test::restaura(pasta, kAntes);
  fs::remove(base.dir() / "copia" / "rel1.txt");
  fs::create_hard_link(pasta / "rel1.txt", base.dir() / "copia" / "rel1.txt");
  std::size_t escritas = 0;
  {
    RecusaDeTeste r([&](OperacaoArquivo o, const fs::path&) { return o == OperacaoArquivo::Escrita && ++escritas == 6; });
    EXPECT_FALSE(grava());
  }
  EXPECT_EQ(arquivos(pasta), kAntes);
  EXPECT_EQ(arquivos(base.dir() / "copia"), (Conjunto{{"rel1.txt", kAntes.at("rel1.txt")}}));
}

TEST_F(GravacaoNoLugarTest, EachWriteFlushAndRenameRefusedInTurnLeavesThePreviousSet) {
  for (OperacaoArquivo op : {OperacaoArquivo::Escrita, OperacaoArquivo::Descarga, OperacaoArquivo::Renomeio}) {
    std::size_t recusadas = 0;
    for (std::size_t k = 0;; ++k) {
      SCOPED_TRACE(std::to_string(int(op)) + " " + std::to_string(k));
      std::size_t n = 0;
      bool recusou = false;
      std::string erro;
      bool ok;
      {
        RecusaDeTeste r([&](OperacaoArquivo o, const fs::path&) {
          if (o != op || n++ != k) return false;
          return recusou = true;
        });
        ok = grava(&erro);
      }
      if (!recusou) {
        EXPECT_TRUE(ok);
        EXPECT_EQ(arquivos(pasta), depois);
        test::restaura(pasta, kAntes);
        break;
      }
      ++recusadas;
      EXPECT_FALSE(ok);
      EXPECT_NE(erro.find("Não foi possível gravar o arquivo"), std::string::npos) << erro;
      // Byte for byte as before (a file the commit made is gone again), and
      // neither the journal nor a temporary file of it left.
      EXPECT_EQ(arquivos(pasta), kAntes);
      test::restaura(pasta, kAntes);
    }
    // The journal (written, flushed, renamed), then the four changed files
    // (each written and cut to size).
    EXPECT_EQ(recusadas, op == OperacaoArquivo::Renomeio ? 1u : 5u);
  }
}

TEST_F(GravacaoNoLugarTest, AKillAtAnyStepIsCompletedOrUndoneByTheNextReader) {
  // Killed at each step in turn, in the commit or, when write `recusada` is
  // refused (0 the journal's, then REG.1, novo.txt, rel1.txt, rel2.txt),
  // while it is undone. A kill between a file's new bytes and
  // its cut to size leaves the new bytes followed by the old ones.
  for (std::size_t recusada : {std::size_t(-1), std::size_t(2), std::size_t(4)}) {
    bool viuAntes = false, viuDepois = false, viuRasgado = false;
    for (std::size_t k = 0;; ++k) {
      SCOPED_TRACE("escrita recusada " + std::to_string(int(recusada)) + ", morto no passo " + std::to_string(k));
      const test::Fim fim = test::interrompeNoPasso(k, [&](test::Corte& corte) {
        std::size_t escritas = 0;
        RecusaDeTeste r([&](OperacaoArquivo o, const fs::path&) {
          corte.passo();
          return o == OperacaoArquivo::Escrita && escritas++ == recusada;
        });
        grava();
      });
      if (fim == test::Fim::Concluida) {
        EXPECT_EQ(arquivos(pasta), recusada == std::size_t(-1) ? depois : kAntes);
        break;
      }
      ASSERT_EQ(fim, test::Fim::Cortada);
      const Conjunto morto = arquivos(pasta);
      for (const auto& [nome, c] : morto)
        if (kAntes.count(nome) && depois.count(nome) && c != kAntes.at(nome) && c != depois.at(nome)) viuRasgado = true;
      std::string erro;
      EXPECT_TRUE(ConcluiGravacaoInterrompida(diario(), &erro)) << erro;
      const Conjunto agora = arquivos(pasta);
      EXPECT_TRUE(agora == kAntes || agora == depois);
      // Past the commit point, the new set at every later kill; an undoing
      // brings the previous one back.
      if (viuDepois && recusada == std::size_t(-1)) { EXPECT_EQ(agora, depois); }
      viuAntes = viuAntes || agora == kAntes;
      viuDepois = viuDepois || agora == depois;
      test::restaura(pasta, kAntes);
      ASSERT_LT(k, 100u);
    }
    EXPECT_TRUE(viuAntes);
    EXPECT_TRUE(viuDepois);
    // The new file refused (2) undoes only files of the same size or none.
    if (recusada != 2) { EXPECT_TRUE(viuRasgado); }
  }
}

TEST_F(GravacaoNoLugarTest, AnUndoingThatCannotBeRecordedLeavesTheCommitForTheNextReaderToFinish) {
  // The second file's write is refused, then the journal's rewrite for the
  // undoing: the journal still holds the commit, and the next reader
  // completes it.
  std::size_t escritas = 0;
  std::string erro;
  {
    RecusaDeTeste r([&](OperacaoArquivo o, const fs::path& p) {
      if (o != OperacaoArquivo::Escrita) return false;
      const std::size_t e = escritas++;
      return e == 2 || (e > 2 && p == diario());
    });
    EXPECT_FALSE(grava(&erro));
  }
  EXPECT_NE(erro.find("Não foi possível gravar o arquivo"), std::string::npos);
  EXPECT_TRUE(fs::exists(diario()));
  ASSERT_TRUE(ConcluiGravacaoInterrompida(diario(), &erro)) << erro;
  EXPECT_EQ(arquivos(pasta), depois);
}

TEST_F(GravacaoNoLugarTest, ADamagedJournalIsRefusedAndNothingIsWritten) {
  const std::string ok = "gravacao no lugar\nconfirmada\n1\nrel1.txt\n5\nnovo\n\nfim\n";
  struct Caso {
    const char* nome;
    std::string diario;
  };
  const Caso casos[] = {
      {"cut before its end mark", ok.substr(0, ok.size() - 4)},
      {"cut inside a content", ok.substr(0, 45)},
      {"a size past the end", "gravacao no lugar\nconfirmada\n1\nrel1.txt\n500\nnovo\n\nfim\n"},
      {"a size that is no number", "gravacao no lugar\nconfirmada\n1\nrel1.txt\n5x\nnovo\n\nfim\n"},
      {"more files than it holds", "gravacao no lugar\nconfirmada\n2\nrel1.txt\n5\nnovo\n\nfim\n"},
      {"an unknown state", "gravacao no lugar\ntalvez\n1\nrel1.txt\n5\nnovo\n\nfim\n"},
      {"a name outside the folder", "gravacao no lugar\nconfirmada\n1\n../../x.txt\n5\nnovo\n\nfim\n"},
      {"an absolute name", "gravacao no lugar\nconfirmada\n1\n/tmp/x.txt\n5\nnovo\n\nfim\n"},
      {"bytes after the end mark", ok + "x"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    std::ofstream(diario(), std::ios::binary) << c.diario;
    Conjunto esperado = kAntes;
    esperado["calculo1.gravacao"] = c.diario;
    std::string erro;
    EXPECT_FALSE(ConcluiGravacaoInterrompida(diario(), &erro));
    EXPECT_NE(erro.find("danificado"), std::string::npos) << erro;
    EXPECT_EQ(arquivos(pasta), esperado);
    fs::remove(diario());
  }
  // The whole journal is applied.
  std::ofstream(diario(), std::ios::binary) << ok;
  ASSERT_TRUE(ConcluiGravacaoInterrompida(diario()));
  Conjunto esperado = kAntes;
  esperado["rel1.txt"] = "novo\n";
  EXPECT_EQ(arquivos(pasta), esperado);
}

}  // namespace
}  // namespace vz
