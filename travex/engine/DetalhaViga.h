#pragma once
// Hand-off of the active floor's beams, or of the active beam, to the outside
// beam detailer, as plain code around the wait (the window starts the
// detailer, polls for its completion signal and lets the user cancel):
//   - the span-name file %sreacoes.%d of the floor;
//   - preparaDetalhamento: every check first, then the exchange files
//     (vodozero.tmp, detalha.opt, the choice files), the old drawings
//     cleared and status 2 on the computed beams handed over;
//   - concluiDetalhamento: status 3 where the detailer left a drawing.
// The exchange files lie in the base directory's "tabelas"; the drawings
// in the project folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/messages.h"
#include "travex/engine/EstadoTravex.h"

namespace vz::travex {

inline constexpr int kDetalhaTodas = 301;        // whole floor, automatic detailing
inline constexpr int kDetalhaTodasManual = 302;  // whole floor, manual detailing
inline constexpr int kDetalhaAtiva = 601;        // active beam, automatic
inline constexpr int kDetalhaAtivaManual = 602;  // active beam, manual
// Beam number of a beam never handed to the detailer.
inline constexpr int32_t kVigaSemDetalhe = 99999;
// Drawing files cleared before a whole-floor hand-off: records 1..900, or all
// of the floor's when it has more.
inline constexpr int32_t kDesenhosApagados = 900;
// Name of the outside detailer in the base directory.
inline constexpr const char* kDetalhador = "Ferrulo";
inline constexpr const char* kTituloCriticaCalculo = "Critica Calculo de Vigas";

std::filesystem::path caminhoProjetoDetalhe();   // tabelas/vodozero.tmp
std::filesystem::path caminhoListaDetalhe();     // tabelas/detalha.opt
std::filesystem::path caminhoConclusaoDetalhe(); // tabelas/detalhando.opt
std::filesystem::path caminhoErroDetalhe();      // tabelas/erodet.opt
std::filesystem::path caminhoNomesVaos(std::string_view obra, int piso);  // %sreacoes.%d

// Text of the span-name file: two lines per existing span of every record in
// use (record and beam number with the span letter), four "-1" lines.
// Records that break their counts are left out and told.
std::string textoNomesVaos(EstadoTravex& st, MessageSink& msg);
// Writes it (whole). False with a critique when it cannot be written.
bool gravaNomesVaos(EstadoTravex& st, MessageSink& msg);

// The two commands before the hand-off routine. Both delete the error report
// of the previous run (false with a critique when it cannot be removed).
// "Detalha Todas": active beam written back and dropped, span-name file;
// false when the floor has no beams.
bool iniciaDetalhaTodas(EstadoTravex& st, MessageSink& msg);
// "Detalha Viga Ativa": false when no beam is active or the active beam is
// numbered 99999; the active beam stays in the buffer.
bool iniciaDetalhaVigaAtiva(EstadoTravex& st, MessageSink& msg);

struct PlanoDetalhamento {
  bool iniciar = false;               // false: refused, nothing changed
  int comando = 0;
  int32_t iniciovv = 0, fimvv = 0;    // range handed over
  std::vector<int32_t> entregues;     // records listed in detalha.opt
  std::vector<int32_t> calculadas;    // records in use that were computed: status 2 now, 3 or 2 after
};
// The hand-off routine up to the detailer's start (DetalhaClick, steps 1-9).
// Nothing is changed before every record of the range has been checked (a
// beam in use without its loads stops it) and every exchange file written.
// On success VigaAtiva is 0 and the completion signal of an earlier run is
// gone.
PlanoDetalhamento preparaDetalhamento(EstadoTravex& st, int comando, MessageSink& msg);

// What the poll finds.
enum class SinalDetalhe { Aguardando, Pronto, Ilegivel };
// The completion signal: absent, a file, or something else in its place.
SinalDetalhe sinalConclusao();
// The error report: absent, a readable file, or unreadable.
SinalDetalhe relatorioErro();

struct ConclusaoDetalhamento {
  int32_t detalhadas = 0, semDesenho = 0;
  bool ultimaDetalhada = false;  // the last record marked (the window's check box)
};
// After the completion signal: each computed record handed over gets status
// 3 when its drawing file exists, else 2.
ConclusaoDetalhamento concluiDetalhamento(EstadoTravex& st, const PlanoDetalhamento& plano, MessageSink& msg);

}  // namespace vz::travex
