#pragma once
// Refusals of file operations on demand, for tests that check what a program
// does when the disk refuses a write, a flush or a rename at a given step
// (or the process dies there). Every write, flush and rename of the shared
// file helpers (writeFileAtomic, RecordFile, the journal commit of a set)
// asks `operacaoRecusada` first; with no hook set it costs one test of a
// pointer.
#include <filesystem>
#include <functional>

namespace vz {

enum class OperacaoArquivo { Escrita, Descarga, Renomeio };

// Returns true to refuse the operation on `arquivo` (the file being written,
// flushed or renamed to its place).
using RecusaOperacao = std::function<bool(OperacaoArquivo op, const std::filesystem::path& arquivo)>;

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
  friend bool operacaoRecusada(OperacaoArquivo, const std::filesystem::path&);
};

bool operacaoRecusada(OperacaoArquivo op, const std::filesystem::path& arquivo);

}  // namespace vz
