#pragma once
// A set of files committed together through a journal, so that a full disk,
// a failed rename or a killed process leaves the set either as it was before
// or as the commit made it, never mixed: the plan editor's floor save and
// its model commit write this way, and every program that reads such a set
// finishes (or undoes) a commit that was cut short before reading.
//
// 1. The journal is written in state "preparando", naming every file the
//    commit will stage, before any of them exists: a kill from here to step 3
//    is undone by the next reader, staged files removed.
// 2. Every file is written whole under a temporary name in its own folder
//    ("<name>.novo<pid>"); the previous file gets a second name
//    ("<name>.anterior<pid>", a hard link or a copy).
// 3. The journal turns "confirmada": from then on the commit counts as done,
//    and a kill is finished by the next reader renaming what is left.
// 4. Each staged file is renamed over its destination. A rename that fails
//    undoes the ones before it from the previous files (the journal turns
//    "desfazendo" first, so a kill while undoing is undone too).
// 5. The previous files and then the journal are removed.
//
// While a commit runs, or a reader finishes one, the journal's folder is
// locked against the other programs of the suite (an advisory lock on the
// folder, released by the system when a process dies), so a reader never
// sees a commit half-way and never finishes one that is still running.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace vz {

class GravacaoDoPiso {
 public:
  // `diario`: the journal's path; its folder must exist when `grava` runs.
  // Without a journal the files are still staged and renamed together, but
  // a kill is not finished later.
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

// A set of files rewritten where they stand, for an operation that rewrites
// hundreds of small derived files each time (a floor's beam run): replacing
// each by a new file costs the file system a new file and the old one freed
// per name, where writing over the same file costs a copy into memory.
//
// 1. Each file's present content is compared with the new one (read from the
//    disk unless the caller gives it); a file that did not change is left
//    alone, and when none changed nothing is written at all.
// 2. The journal is written whole (a temporary file renamed into place) in
//    state "confirmada", holding the new content of every file that changed:
//    from then on the commit counts as done, and the next reader finishes a
//    kill from the journal by writing every file again.
// 3. Each file is written over in place (never emptied first: the new bytes
//    over the old ones, then cut to the new size). A file that has a second
//    name (a hard link) or cannot be written in a folder that can is
//    replaced by a new file instead, renamed over it whole.
// 4. The journal is removed.
// A write refused at step 3 turns the journal to "desfazendo", holding the
// previous content of the files written so far (a file that did not exist is
// removed), and puts them back; a kill while undoing is undone by the next
// reader. The folder is locked as for GravacaoDoPiso.
class GravacaoNoLugar {
 public:
  explicit GravacaoNoLugar(std::filesystem::path diario) : diario_(std::move(diario)) {}
  // The file's present content is read when the commit runs.
  void adiciona(std::filesystem::path destino, std::string conteudo);
  // `atual`: the file's present content, which the caller holds (a file it
  // read whole and kept), so it is not read again.
  void adiciona(std::filesystem::path destino, std::string conteudo, std::string atual);
  // False with `err` naming the file when the set could not be committed;
  // the previous files are then in place again (or, when even the undoing
  // could not be recorded, the journal stays and the next reader finishes it).
  bool grava(std::string* err = nullptr);
  // How many files the last grava() found changed and wrote.
  std::size_t escritos() const { return escritos_; }

 private:
  struct Item {
    std::filesystem::path destino;
    std::string conteudo;
    std::optional<std::string> atual;  // nothing: not known yet
    bool existia = true;
  };
  std::filesystem::path diario_;
  std::vector<Item> itens_;
  std::size_t escritos_ = 0;
};

// Finishes a commit that the journal `diario` records (either kind above):
// forward when it was confirmed, backward when it was being prepared or
// undone; staging files it left (the staged and previous copies and the
// temporary files of the writes) are removed. True when there was nothing to
// finish or the files are whole again (the journal is then gone); false with
// `err` when a file could not be renamed or written (the journal stays, and
// the set must not be read until it is finished), when the journal is
// damaged, or when another program keeps the folder locked beyond the wait.
bool ConcluiGravacaoInterrompida(const std::filesystem::path& diario, std::string* err = nullptr,
                                 const GravacaoDoPiso::Renomeia& renomeia = {});

// Holds the lock of a journal's folder while alive. Locks taken by one
// process nest (a reader holding it may finish a commit); another process
// waits up to `espera`. Where the file system has no such locks the lock is
// taken as held.
class TravaDeGravacao {
 public:
  explicit TravaDeGravacao(const std::filesystem::path& pasta,
                           std::chrono::milliseconds espera = std::chrono::milliseconds(5000));
  ~TravaDeGravacao();
  TravaDeGravacao(const TravaDeGravacao&) = delete;
  TravaDeGravacao& operator=(const TravaDeGravacao&) = delete;
  bool ok() const { return ok_; }
  // The refusal when the lock could not be had, naming the folder.
  std::string erro() const;

 private:
  std::filesystem::path pasta_;
  bool ok_ = false;
};

}  // namespace vz
