#pragma once
// The floor's runs and the moves through floors and beams, as plain code over
// the loaded floor in EstadoTravex:
//   - CalculaTodas / RecalculaTodas: refusals, supporting-beam repair, the
//     order in which the beams are calculated (a beam after every beam that
//     rests on it), each beam's calculation with its reactions and status 2;
//   - VerificaPiso: the count of the floor's problem beams and the first one;
//   - the beam steps "+" / "-" with their wrap-around over records not in use.
// The window binds these: it shows the messages, the progress and the beam.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shared/messages.h"
#include "travex/engine/CalculoViga.h"
#include "travex/engine/EstadoTravex.h"

namespace vz::travex {

inline constexpr int kPassoAnterior = 501;
inline constexpr int kPassoProximo = 502;

// `Ordem` entry of a record that is not calculated (not in use).
inline constexpr int32_t kOrdemVazia = 9999;
// Supporting beam of a node that has none.
inline constexpr int32_t kSemVigaApoio = 999;

// A record is in use when its first bar number is not 0.
inline bool emUso(const TVigaCalculo& V) { return V.Barra[0] != 0; }

// The check boxes that make each problem flag count.
struct ProblemasContados {
  bool UsaMomento = true, UsaCortante = true, Usa10porcento = true, UsaFlecha = true, UsaSubArma = true,
       usafissura = true, usatorcao = true;
};
ProblemasContados problemasDasOpcoes(const OpcoesCalculo& o);
// At least one flag set while its box is ticked (the manual mark not looked at).
bool temProblema(const TVigaCalculo& V, const ProblemasContados& c);

// ---------------------------------------------------------------------------
// Order of calculation. Ordem[r] for r = 1..NumeroDeVigas: kOrdemVazia for a
// record not in use, 0 for a beam still waiting, p >= 1 its position.
struct OrdemCalculo {
  std::vector<int32_t> Ordem;
  int32_t ultimaPosicao = 0;
  std::vector<int32_t> pendentes;  // beams left waiting (cycle or missing reaction)
  bool status0 = false;            // a record in use has status 0: nothing ordered
  bool lido = true;                // false when a record could not be read
};
// First pass and ordering rounds over the open beam and node/column files.
// Messages: status 0, every beam left waiting. Never loops: each sweep must place a beam for another to follow.
OrdemCalculo ordenaVigas(EstadoTravex& st, MessageSink& msg);

// Supporting-beam repair of the node records (step before Calcula Todas).
// false, with "Viga Suporte (%d) do Ponto (%d) errada", when a node's
// supporting beam is not listed there and the node lists 0 or several beams.
bool corrigeVigaApoio(EstadoTravex& st, MessageSink& msg);

// Progress of a run: called after each beam (done, total, record). The window
// updates its bar and status line and processes pending events.
using ProgressoPiso = std::function<void(int32_t feitas, int32_t total, int32_t registro)>;

struct ResultadoPiso {
  int erronocalculo = 0;       // 1 when refused or a beam was skipped
  int32_t calculadas = 0;      // beams calculated and written
  int progresso = 0;           // value the progress bar is left at
  bool verificaPiso = false;   // the caller runs the floor check next
  std::vector<int32_t> ordem;  // records in the order they were calculated
  // Why the run stopped or skipped a beam: the last message it showed (empty
  // when it ran clean). The window says it with the count of beams done, so
  // that a stopped run never reads as a finished one.
  std::string motivo;
};

// The run itself (BotaoCalcula) with command 1001 or 1002.
ResultadoPiso BotaoCalcula(EstadoTravex& st, int comando, const JanelaCalculo& janela, MessageSink& msg,
                           const ProgressoPiso& progresso = {});
// "Calcula Todas" and "Recalcula Todas" with their refusals.
ResultadoPiso CalculaTodas(EstadoTravex& st, const JanelaCalculo& janela, MessageSink& msg,
                           const ProgressoPiso& progresso = {});
ResultadoPiso RecalculaTodas(EstadoTravex& st, const JanelaCalculo& janela, MessageSink& msg,
                             const ProgressoPiso& progresso = {});

// ---------------------------------------------------------------------------
// Navigation.
// The floor's guards of the beam commands (no beams, no nodes, foundation):
// false with the message shown.
bool pisoPermiteVigas(const EstadoTravex& st, MessageSink& msg);
// Writes the buffer back to record VigaAtiva when one is active.
bool salvaVigaAtiva(EstadoTravex& st, MessageSink& msg);
// Number of records in use with a counted problem (manually verified beams
// count too, as the beam buttons count them).
int32_t contaProblemas(EstadoTravex& st, const ProblemasContados& c);
// First record in use from `alvo` in direction `passo` (+1 / -1), wrapping at
// 0 and past NumeroDeVigas; 0 when no record is in use. Visits every record at
// most once.
int32_t vigaEmUso(EstadoTravex& st, int32_t alvo, int passo);
// Loading routine: record `alvo` (wrapped) or, when empty, the next record in
// use in the direction of `comando` (501 backwards, otherwise forwards, also
// with command 0). Reads it into Vigas and sets VigaAtiva, VaoAtivo = 1.
// false when the floor has no record in use.
bool carregaViga(EstadoTravex& st, int32_t alvo, int comando);

struct ResultadoPasso {
  bool feito = false;
  int32_t Qtdprob = -1;  // counted on the floor's first step, else -1
};
// Beam "+" (passo +1) and "-" (passo -1). `numeroMostrado` is the record
// number the window shows.
ResultadoPasso passoViga(EstadoTravex& st, int passo, int32_t numeroMostrado, const ProblemasContados& c,
                         MessageSink& msg);

// Floor check: the count of problem beams (manual mark excluded) and the first
// one loaded; with none "Vigas Sem problemas." and the first beam in use.
// With the window's values in `janela` and AlterouFissura 1, the floor's crack
// check runs before the scan.
struct ResultadoVerificacao {
  bool feito = false;
  int32_t Qtdprob = 0;
  int32_t alvo = 0;
  std::string status;  // status line text when there is no problem beam
};
ResultadoVerificacao VerificaPiso(EstadoTravex& st, const ProblemasContados& c, MessageSink& msg,
                                  const JanelaCalculo* janela = nullptr);

}  // namespace vz::travex
