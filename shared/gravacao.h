#pragma once
// Several files committed as one set through a journal, so a full disk, a
// failed rename or a crash leaves them either as they were or as the set
// makes them, never mixed.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vz {

// The files of one save, committed together.
//
// 1. Every file is written whole under a temporary name in its own folder
//    ("<name>.novo<pid>"); the previous file gets a second name
//    ("<name>.anterior<pid>", a hard link or a copy).
// 2. The journal is written (atomically): from then on the save counts as
//    done, and a crash is finished at the next load by renaming what is left.
// 3. Each temporary file is renamed over its destination. A rename that fails
//    undoes the ones before it from the previous files (the journal says so
//    first, so a crash while undoing is undone at the next load too).
// 4. The previous files and then the journal are removed.
class GravacaoDoPiso {
 public:
  // `diario`: the journal's path; its folder must exist when `grava` runs.
  explicit GravacaoDoPiso(std::filesystem::path diario = {}) : diario_(std::move(diario)) {}
  void adiciona(std::filesystem::path destino, std::string conteudo);
  // False with `err` naming the file when the set could not be committed;
  // the previous files are then in place again.
  bool grava(std::string* err = nullptr);
  const std::vector<std::pair<std::filesystem::path, std::string>>& arquivos() const { return arquivos_; }

  // The rename step, replaceable so that tests can fail or interrupt it.
  using Renomeia = std::function<void(const std::filesystem::path& de, const std::filesystem::path& para,
                                      std::error_code& ec)>;
  Renomeia renomeia;

 private:
  std::filesystem::path diario_;
  std::vector<std::pair<std::filesystem::path, std::string>> arquivos_;
};

// Finishes a save that the journal `diario` records: forward when it was
// committed, backward when it was being undone. True when there was nothing
// to finish or the floor files are whole again (the journal is then gone);
// false with `err` when a file could not be renamed (the journal stays, and
// the floor must not be read until it is finished).
bool ConcluiGravacaoInterrompida(const std::filesystem::path& diario, std::string* err = nullptr,
                                 const GravacaoDoPiso::Renomeia& renomeia = {});

}  // namespace vz
