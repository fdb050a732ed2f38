#pragma once
// An operation that writes files, run in a child process that dies at a
// chosen step of it (a write, a flush, a rename...), for tests that check
// what a kill at that step leaves on disk. The test hook of the operation
// (a `RecusaDeTeste`, a batch's fault hook, a rename function) counts the
// steps and calls the `Corte` it is given; the parent then reads the files
// the dead child left.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vz::test {

// How the child ended.
enum class Fim {
  Cortada,    // killed at the step, as asked
  Concluida,  // the operation returned before that step came
  Falhou,     // anything else (a crash, a sanitizer's report, an exception): a test failure, already reported
};

inline std::ostream& operator<<(std::ostream& o, Fim f) {
  return o << (f == Fim::Cortada ? "cortada" : f == Fim::Concluida ? "concluída" : "falhou");
}

// Given to the operation in the child process.
class Corte {
 public:
  explicit Corte(std::size_t k) : k_(k) {}
  // One step of the operation: the k-th (counted from 0) kills the process
  // before it does anything, so exactly k steps went through.
  void passo() {
    if (n_++ == k_) agora();
  }
  // Kills the process on the spot, as `kill -9` or a power cut would: no
  // destructor runs, no buffer is flushed, no temporary file is removed.
  [[noreturn]] static void agora() {
    std::raise(SIGKILL);
    ::_exit(99);  // never reached: SIGKILL cannot be caught
  }

 private:
  std::size_t k_;
  std::size_t n_ = 0;
};

namespace detalhe {

inline constexpr int kExcecaoNoFilho = 98;

// The child's end read from its wait status; a failure explained.
inline Fim fimDoFilho(int estado) {
  if (WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL) return Fim::Cortada;
  if (WIFEXITED(estado) && WEXITSTATUS(estado) == 0) return Fim::Concluida;
  if (WIFSIGNALED(estado)) {
    ADD_FAILURE() << "o processo filho morreu pelo sinal " << WTERMSIG(estado) << " (" << ::strsignal(WTERMSIG(estado))
                  << "), não no passo pedido";
  } else if (WIFEXITED(estado) && WEXITSTATUS(estado) == kExcecaoNoFilho) {
    ADD_FAILURE() << "a operação lançou uma exceção no processo filho (veja a saída de erro)";
  } else if (WIFEXITED(estado)) {
    ADD_FAILURE() << "o processo filho saiu com o código " << WEXITSTATUS(estado)
                  << " (um relatório do sanitizador na saída de erro?)";
  } else {
    ADD_FAILURE() << "o processo filho terminou com o estado " << estado;
  }
  return Fim::Falhou;
}

}  // namespace detalhe

// Runs `operacao` in a child process, its `Corte` killing it at step `k`
// (see `Corte::passo`), and waits for it. Cortada: the child died at that
// step; Concluida: the operation returned first (fewer than k + 1 steps).
// Any other end is reported as a failure and gives Falhou, so a caller's
// ASSERT_EQ(fim, Fim::Cortada) stops there with its reason.
[[nodiscard]] inline Fim interrompeNoPasso(std::size_t k, const std::function<void(Corte&)>& operacao) {
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t filho = ::fork();
  if (filho < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return Fim::Falhou;
  }
  if (filho == 0) {
    try {
      Corte corte(k);
      operacao(corte);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "exceção no processo filho: %s\n", e.what());
      ::_exit(detalhe::kExcecaoNoFilho);
    } catch (...) {
      ::_exit(detalhe::kExcecaoNoFilho);
    }
    ::_exit(0);  // no exit handler of the test program runs in the child
  }
  int estado = 0;
  pid_t r;
  while ((r = ::waitpid(filho, &estado, 0)) < 0 && errno == EINTR) {
  }
  if (r != filho) {
    ADD_FAILURE() << "waitpid: " << std::strerror(errno);
    return Fim::Falhou;
  }
  return detalhe::fimDoFilho(estado);
}

// The same for a hook that picks its own moment and calls `Corte::agora`.
[[nodiscard]] inline Fim interrompe(const std::function<void(Corte&)>& operacao) {
  return interrompeNoPasso(std::numeric_limits<std::size_t>::max(), operacao);
}

}  // namespace vz::test
