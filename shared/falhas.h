#pragma once
// Refusals of file operations on demand, for tests that check what a program
// does when the disk refuses a write, a flush or a rename at a given step
// (or the process dies there). Every write, flush and rename of the shared
// file helpers (writeFileAtomic, RecordFile, the journal commit of a set)
// asks `falhaDeTeste` first; with no hook set it costs one test of a
// pointer. This is the one such hook of the suite's file helpers.
#include <filesystem>
#include <functional>

namespace vz {

enum class OperacaoArquivo { Escrita, Descarga, Renomeio };

// Returns 0 to let the operation on `arquivo` (the file being written,
// flushed or renamed to its place) go on, or the errno value it fails with
// (ENOSPC for a full disk, EIO...). A hook that only says yes or no returns
// a bool: true refuses with errno 1.
using RecusaOperacao = std::function<int(OperacaoArquivo op, const std::filesystem::path& arquivo)>;

// While alive, `recusa` is asked before each operation on this thread.
class RecusaDeTeste {
 public:
  explicit RecusaDeTeste(RecusaOperacao recusa);
  ~RecusaDeTeste();
  RecusaDeTeste(const RecusaDeTeste&) = delete;
  RecusaDeTeste& operator=(const RecusaDeTeste&) = delete;

 private:
  RecusaOperacao recusa_;
  RecusaDeTeste* anterior_;
  friend int falhaDeTeste(OperacaoArquivo, const std::filesystem::path&);
};

// 0, or the errno value the hook alive on this thread fails the operation with.
int falhaDeTeste(OperacaoArquivo op, const std::filesystem::path& arquivo);
inline bool operacaoRecusada(OperacaoArquivo op, const std::filesystem::path& arquivo) {
  return falhaDeTeste(op, arquivo) != 0;
}

}  // namespace vz
