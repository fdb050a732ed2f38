#pragma once
// The files of one floor run, committed as one set. While a run works, the
// beam records and the node/column records are held in memory (each file read
// once) and every file the run makes (variable loads, choice file and report
// of each beam, the calculated-beams file) is kept in memory too; at its end
// all of them go to disk through one journal commit, so that a refused write
// or rename, or a process killed at any step, leaves the previous results or
// the new ones, never a mix. A commit interrupted by a kill is finished (or
// undone) before the floor is read again.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "shared/messages.h"
#include "shared/paths.h"
#include "travex/engine/EstadoTravex.h"

namespace vz::travex {

// The run's journal (%scalculo%d.gravacao in the project folder).
std::filesystem::path caminhoDiarioDoCalculo(std::string_view obra, int piso);

// Finishes a run's commit that a kill interrupted: true when there was none
// or the files are whole again; false with `erro` when they could not be.
bool concluiCalculoInterrompido(std::string_view obra, int piso, std::string* erro = nullptr);

// The floor's model as the beam program loaded it. The plan editor's model
// commit (or the load take-off) may write the floor's model files again while
// the beam program has the floor open: results of the old model written after
// that would replace the new model without a word. Every command that writes
// a floor's files first checks that they are still those it loaded.
inline constexpr const char* kTituloModeloRegravado = "Modelo de cálculo gerado de novo";
inline constexpr const char* kModeloRegravado =
    "O modelo de cálculo deste piso foi gerado de novo no editor de plantas depois de aberto aqui.";
inline constexpr const char* kRecarregueOPiso = "Recarregue o piso antes de calcular.";
inline constexpr const char* kNadaCalculado = "Nada foi calculado nem gravado.";
inline constexpr const char* kNadaGravado = "Nada foi gravado.";

// Takes the digest of the floor's node and bar files (called by the floor
// load while it holds the model lock, right after reading them).
void registraModeloLido(EstadoTravex& st);
// True when the floor's model files are those the load read: the node and bar
// files hold the same bytes, and the names of the beam and node/column files
// still lead to the files the program holds open (a model commit renames new
// files over them; the program's own writes go through the open files). True
// as well when no floor is loaded: there is nothing of it to write.
bool modeloInalterado(const EstadoTravex& st);
// modeloInalterado(); when not, the refusal is shown ("<kModeloRegravado>
// <naoFeito> <kRecarregueOPiso>", titled kTituloModeloRegravado) and
// st.modeloRegravado is set.
bool confereModeloLido(EstadoTravex& st, MessageSink& msg, std::string_view naoFeito = kNadaCalculado);

class CalculoEmConjunto {
 public:
  // Takes the floor's open beam and node/column files into memory. ok()
  // false (with the message shown) when the floor's model was written again
  // since it was loaded, or a file could not be read; nothing is then held
  // and the run must stop.
  // `naoFeito`: what the refusal says was not done.
  CalculoEmConjunto(EstadoTravex& st, MessageSink& msg, std::string_view naoFeito = kNadaCalculado);
  // Without confirma(), everything held is dropped: the files on disk stay
  // as they were and the open files read them again.
  ~CalculoEmConjunto();
  CalculoEmConjunto(const CalculoEmConjunto&) = delete;
  CalculoEmConjunto& operator=(const CalculoEmConjunto&) = delete;

  bool ok() const { return ok_; }
  // Whether a run's set is alive on this thread.
  static bool ativo();
  // Writes every file held, as one set, and reopens the floor's files. The
  // model lock is held from the check that the floor's model is still the
  // one loaded to the files reopened, so no model commit comes in between.
  // False with the message shown when the model was written again or the set
  // could not be written: the files on disk are then as they were, and the
  // run's results are dropped.
  bool confirma();

 private:
  // The project folder is listed once for the whole run and its commit.
  ListingScope umaListagem_;
  EstadoTravex& st_;
  MessageSink& msg_;
  std::string naoFeito_;
  bool ok_ = false;
  bool confirmado_ = false;
  std::map<std::filesystem::path, std::string> arquivos_;
  std::optional<std::string> lidoVigas_, lidoPilares_;  // the record files as read from the disk
  CalculoEmConjunto* anterior_;
  friend ResultadoSimples gravaArquivoDoCalculo(const std::filesystem::path&, std::string);
  friend std::optional<std::string> leArquivoDoCalculo(const std::filesystem::path&);
};

// Writes a file the run makes: held for the commit while a run is alive on
// this thread, otherwise written at once (through a temporary file renamed
// into place). False with the message naming the file when it could not be.
ResultadoSimples gravaArquivoDoCalculo(const std::filesystem::path& arquivo, std::string conteudo);
// The content of a file as the run sees it: the one it holds, else the disk's.
std::optional<std::string> leArquivoDoCalculo(const std::filesystem::path& arquivo);

}  // namespace vz::travex
