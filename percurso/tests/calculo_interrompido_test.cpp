// A beam floor run killed at a step of its commit leaves the floor's beam
// and node/column records (and the run's other files) some of the new run,
// some of the previous one, one of them perhaps half rewritten, with the
// run's journal beside them.
// The column program's take-down reads the node/column records of every
// floor type next: it must read the previous run's records or the new run's,
// never a file the beam program would later put back, and leave the floor
// whole (no journal, no staging file).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

#include "colunex/shell/Descida.h"
#include "colunex/shell/EstadoColunex.h"
#include "colunex/shell/Inicio.h"
#include "shared/falhas.h"
#include "shared/messages.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/tests/Interrompe.h"
#include "shared/tests/Pasta.h"
#include "shared/tests/TempBase.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/CalculoViga.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

using Arquivos = test::Arquivos;

std::string le(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

using test::arquivos;
using test::diferentes;

struct SemPerguntas : colunex::Perguntador {
  int32_t pergunta(const std::string&, const std::string&) override { return colunex::kRespNao; }
};

class CalculoInterrompido : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(VZ_SOURCE_DIR) / "sample", base.dir(), fs::copy_options::recursive);
    pasta = obraDir("CUR01");
    antes = arquivos(pasta);
    descidaAntes = desce();
    ASSERT_FALSE(descidaAntes.empty());
    volta(antes);
    MessageLog msg;
    ASSERT_EQ(calcula(msg, [&](OperacaoArquivo, const fs::path& p) {
                passos.push_back(p);
                return false;
              }).erronocalculo,
              0)
        << (msg.msgs.empty() ? "" : msg.msgs[0].texto);
    depois = arquivos(pasta);
    ASSERT_NE(diferentes(antes, depois), "");
    descidaDepois = desce();
    ASSERT_FALSE(descidaDepois.empty());
    // The take-down reads what the run changed: it tells the two sets apart.
    ASSERT_NE(diferentes(descidaAntes, descidaDepois), "");
    volta(antes);
  }

  // The beam run of floor 1 with a stronger concrete, which changes every
  // beam's results and reactions. `recusa` is asked during the run only.
  travex::ResultadoPiso calcula(MessageLog& msg, const RecusaOperacao& recusa = {}) {
    auto st = std::make_unique<travex::EstadoTravex>();
    travex::iniciaTravex(*st, msg);
    if (!msg.msgs.empty()) return {};
    st->materiais.FckVigar = 300.0f;
    RecusaDeTeste r(recusa);
    return travex::CalculaTodas(*st, travex::janelaPadrao(*st), msg);
  }

  // The column program's take-down from scratch (no level copies of an
  // earlier one): the level copies it wrote, or nothing when it stopped.
  Arquivos desce(std::string* mensagens = nullptr) {
    for (const auto& e : fs::directory_iterator(pasta))
      if (e.path().filename().string().find("PI#") != std::string::npos) fs::remove(e.path());
    auto s = std::make_unique<colunex::EstadoColunex>();
    MessageLog log;
    s->eng.mensagens = &log;
    SemPerguntas perguntas;
    const bool ok = colunex::IniciaColunex(*s).configuracaoLida && colunex::DescidaDeCargas(*s, perguntas);
    for (const auto& m : log.msgs)
      if (mensagens) *mensagens += m.texto + "\n";
    Arquivos copias;
    if (!ok) return copias;
    for (const auto& [nome, c] : arquivos(pasta))
      if (nome.find("PI#") != std::string::npos) copias[nome] = c;
    return copias;
  }

  // The folder as `conjunto` (nothing else in it).
  void volta(const Arquivos& conjunto) { test::restaura(pasta, conjunto); }

  // The folder without the take-down's own files.
  Arquivos semDescida() {
    Arquivos a = arquivos(pasta);
    for (auto it = a.begin(); it != a.end();) it = it->first.find("PI#") != std::string::npos ? a.erase(it) : std::next(it);
    return a;
  }

  test::TempBase base;
  fs::path pasta;
  Arquivos antes, depois, descidaAntes, descidaDepois;
  std::vector<fs::path> passos;  // the file of each write, flush or rename of an uninterrupted run, in order
};

TEST_F(CalculoInterrompido, TheTakeDownAfterAKillAtAnyStepReadsThePreviousRunOrTheNewOneWhole) {
  const Arquivos depoisSemDescida = [&] {
    Arquivos a = depois;
    for (auto it = a.begin(); it != a.end();) it = it->first.find("PI#") != std::string::npos ? a.erase(it) : std::next(it);
    return a;
  }();
  const Arquivos antesSemDescida = [&] {
    Arquivos a = antes;
    for (auto it = a.begin(); it != a.end();) it = it->first.find("PI#") != std::string::npos ? a.erase(it) : std::next(it);
    return a;
  }();
  // The steps where the state changes: the journal's (written, flushed,
  // renamed into place: the commit point) and the files written after it, the
  // first ones, one in the middle, the last two (a write or a cut to size:
  // a kill at the cut leaves the new bytes followed by the old ones). A kill
  // at every one of a hundred steps takes a minute and a half on a busy disk
  // and finds nothing these do not.
  const fs::path diario = caminhoDiarioCalculoVigas("CUR01", 1);
  std::set<std::size_t> mortes{0, 1, passos.size() / 2, passos.size() - 2, passos.size() - 1};
  for (std::size_t i = 0; i < passos.size(); ++i)
    if (passos[i] == diario)
      for (std::size_t j = i > 0 ? i - 1 : 0; j <= i + 3 && j < passos.size(); ++j) mortes.insert(j);
  ASSERT_GE(mortes.size(), 9u) << passos.size() << " passos";
  bool viuAntes = false, viuDepois = false, viuDiario = false;
  for (std::size_t k : mortes) {
    SCOPED_TRACE("morto no passo " + std::to_string(k) + " de " + std::to_string(passos.size()) + ": " +
                 passos[k].filename().string());
    const test::Fim fim = test::interrompeNoPasso(k, [&](test::Corte& corte) {
      MessageLog msg;
      calcula(msg, [&](OperacaoArquivo, const fs::path&) {
        corte.passo();
        return false;
      });
    });
    ASSERT_EQ(fim, test::Fim::Cortada);
    viuDiario = viuDiario || fs::exists(caminhoDiarioCalculoVigas("CUR01", 1));

    std::string mensagens;
    const Arquivos lidas = desce(&mensagens);
    ASSERT_FALSE(lidas.empty()) << mensagens;
    // The floor is whole: the previous run's files or the new run's, no
    // journal, no staged or previous copy left.
    const Arquivos agora = semDescida();
    const std::string comoAntes = diferentes(agora, antesSemDescida), comoDepois = diferentes(agora, depoisSemDescida);
    ASSERT_TRUE(comoAntes.empty() || comoDepois.empty()) << "antes: " << comoAntes << "\ndepois: " << comoDepois;
    // And the take-down read that same run's records.
    EXPECT_EQ(diferentes(lidas, comoAntes.empty() ? descidaAntes : descidaDepois), "");
    // Once the commit point is passed, every later kill gives the new run.
    if (viuDepois) {
      EXPECT_EQ(comoDepois, "");
    }
    viuAntes = viuAntes || comoAntes.empty();
    viuDepois = viuDepois || comoDepois.empty();
    volta(antes);
  }
  EXPECT_TRUE(viuDiario);
  EXPECT_TRUE(viuAntes);
  EXPECT_TRUE(viuDepois);
}

TEST_F(CalculoInterrompido, AJournalThatCannotBeFinishedStopsTheTakeDownAndNamesTheBeamRun) {
  // A journal damaged on disk: the take-down must not guess which run the
  // records belong to.
  std::ofstream(caminhoDiarioCalculoVigas("CUR01", 1)) << "gravacao do piso\nconfirmada\n1\n../../fora\nx\n-\n";
  std::string mensagens;
  EXPECT_TRUE(desce(&mensagens).empty());
  EXPECT_NE(mensagens.find("A última gravação do cálculo das vigas do piso 1 foi interrompida e não pôde ser "
                           "concluída"),
            std::string::npos)
      << mensagens;
  EXPECT_NE(mensagens.find("danificado"), std::string::npos) << mensagens;
  // A new model of that floor replaces what the journal held: it no longer
  // stops the readers.
  std::vector<std::pair<fs::path, std::string>> modelo;
  for (const auto& c : {caminhoPontos("CUR01", 1), caminhoBarras("CUR01", 1), caminhoVigas("CUR01", 1),
                        caminhoPilares("CUR01", 1)})
    modelo.emplace_back(c, le(c));
  ASSERT_TRUE(confirmarArquivosDoModelo("CUR01", 1, modelo));
  EXPECT_FALSE(fs::exists(caminhoDiarioCalculoVigas("CUR01", 1)));
  mensagens.clear();
  EXPECT_FALSE(desce(&mensagens).empty()) << mensagens;
}

}  // namespace
}  // namespace vz
