// The child process of the kill-at-a-step tests: cut exactly at the step
// asked, told apart from an operation that finished first, and any other end
// (a crash, an exception, a sanitizer's exit code) a failure that says why.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

#include "shared/tests/Interrompe.h"
#include "shared/tests/TempBase.h"

namespace vz::test {
namespace {

// Five steps, each appending its number to `arquivo` once let through.
void cincoPassos(Corte& corte, const std::filesystem::path& arquivo) {
  for (int i = 0; i < 5; ++i) {
    corte.passo();
    std::ofstream(arquivo, std::ios::app) << i;
  }
}

TEST(Interrompe, TheChildDiesAtStepKWithExactlyKStepsDone) {
  struct Caso {
    std::size_t k;
    Fim fim;
    const char* feito;
  } casos[] = {{0, Fim::Cortada, ""}, {2, Fim::Cortada, "01"}, {4, Fim::Cortada, "0123"},
               {5, Fim::Concluida, "01234"}, {50, Fim::Concluida, "01234"}};
  for (const Caso& c : casos) {
    TempBase base;
    const auto arquivo = base.dir() / "passos";
    std::ofstream(arquivo) << "";
    EXPECT_EQ(interrompeNoPasso(c.k, [&](Corte& corte) { cincoPassos(corte, arquivo); }), c.fim) << c.k;
    EXPECT_EQ(base.read("passos"), c.feito) << c.k;
  }
  // A hook that picks its own moment.
  TempBase base;
  const auto arquivo = base.dir() / "passos";
  EXPECT_EQ(interrompe([&](Corte& corte) {
              for (int i = 0; i < 5; ++i) {
                if (i == 3) corte.agora();
                std::ofstream(arquivo, std::ios::app) << i;
              }
            }),
            Fim::Cortada);
  EXPECT_EQ(base.read("passos"), "012");
}

TEST(Interrompe, AnyOtherEndIsAFailureThatSaysWhy) {
  struct Caso {
    const char* nome;
    std::function<void(Corte&)> operacao;
    const char* mensagem;
  } casos[] = {
      {"abort", [](Corte&) { std::abort(); }, "morreu pelo sinal 6"},
      {"exception", [](Corte&) { throw std::runtime_error("disco"); }, "lançou uma exceção"},
      {"exit code (a sanitizer's report)", [](Corte&) { std::_Exit(1); }, "saiu com o código 1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Fim fim = Fim::Cortada;
    EXPECT_NONFATAL_FAILURE(fim = interrompeNoPasso(0, c.operacao), c.mensagem);
    EXPECT_EQ(fim, Fim::Falhou);
  }
}

}  // namespace
}  // namespace vz::test
