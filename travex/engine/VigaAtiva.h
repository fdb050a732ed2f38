#pragma once
// The active beam of the window, as plain code over EstadoTravex:
//   - completaViga: after a record is read, its choice file and its bar and
//     stirrup counts (what the loading routine does before showing it);
//   - vistaViga: every value the active-beam screen shows, as text, span by
//     span, with the problem list and the marks that must stand out;
//   - vaoAnterior / vaoProximo: the span steps;
//   - the section edits and the save of the span's choices, each reading the
//     typed texts first and changing nothing when one is not a number;
//   - verificaFissuraPiso: the crack check of every beam of the floor.
// The window only binds these.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shared/messages.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/CalculoViga.h"
#include "travex/engine/EstadoTravex.h"

namespace vz::travex {

// ---------------------------------------------------------------------------
// Loading: the record in st.Vigas (record st.VigaAtiva) takes the scales,
// calculated mark, alignment, supports and diameter indexes of its choice file
// (a beam never calculated has none: the record's own values stay), then its
// stirrups per metre and its bottom and top bar counts are worked out from its
// steel areas. A choice file that does not fit the record (garbled, or written
// for another span count by a calculation before the model was written again)
// changes nothing and leaves a quiet note in st.notaEscolha, which the screen
// shows with the beam; no message.
void completaViga(EstadoTravex& st, MessageSink& msg);
// The counts alone (steps 5-7 of the loading), on any record.
void contaBarras(TVigaCalculo& V, const MateriaisViga& mat, int32_t estr_duplos);

// ---------------------------------------------------------------------------
// The display. Before it: the single short span rule moves VaoAtivo, and the
// torsion flag of the record takes the "Considera esta torção" box.
void preparaVista(EstadoTravex& st, bool consideraTorcao);

// One load row of the active span (row r = 1..10).
struct LinhaCargaVista {
  std::string qq, pp, ttm, MTT, ht, htc, ss;  // kgf/m, kgf, tf·cm, tf·cm, m, m, m
  bool indpi = false;  // a column starts on the beam at the row's far end
  bool bb = false;     // starter bars of that load not detailed
};

// One span of the beam in the summary table (every span that exists).
struct ColunaVao {
  int32_t vao = 0;
  std::string titulo;       // "Bal ESQ", "Vão 1", ..., "Bal DIR"
  std::string comprimento;  // m
  std::string secao;        // "bw x h" cm
  std::string MAe, Mv, MAd; // tf·cm
  std::string AsE, AsV, AsD;  // cm²
  std::string barrasE, barrasV, barrasD;  // "3 ø 12,5"
  std::string CE, CD;       // tf
  std::string estribos;     // "ø 5,0 c/ 7 por m"
  std::string flecha;       // cm
  bool flechaExcede = false, fissura = false;
};

struct VistaViga {
  int32_t VaoAtivo = 1, NumeroDeVaos = 0;
  // Header and geometry.
  std::string alinhavg, NumeroViga, NomeA, NumeVao, EscH, EscV, AltProp;
  std::string BPE, PosPilarE, BPD, PosPilarD, Vao, bwvg, hvg, hlvg, bwlvg, desvioeixo;
  std::string VaoTexto;                 // "Bal ESQ", "->%d", "Bal DIR"
  std::optional<std::string> AP1, AP2;  // support labels; nothing = keep the previous text
  // Loads of the span.
  std::array<LinhaCargaVista, 10> cargas{};
  int32_t linhasDeCarga = 0;  // rows the span model built (the others are zero)
  std::string Cortmin, Cortmax;  // tf
  // Left end, right end, span.
  std::string MAe, fissuesq, As1T, As1C, QFIA1, FA1;
  std::string MAd, fissudir, As2T, As2C, QFIA2, FA2;
  std::string Mv, fissuvao, AS3T, AS3C, QFIA3, FA3;
  // Deflection (cm) against its two limits.
  std::string FLECHAVIGA, Flemax, flechaacidental, flechavibra, valorcf, ValorContraf;
  bool flechaExcede = false, vibracaoExcede = false;
  bool contraFlecha = false;  // the camber box is to be ticked (never unticked here)
  // Shear and stirrups.
  std::string CE, CD, ASWE, ASWD, ESPACA1, FIED;
  // Problem list (status line) and each counted problem's text.
  std::string Edit1 = " ";
  std::vector<std::string> problemas;
  bool statusViga = false, VerificadaManualmente = false;
  // Said instead of the problem list for a beam whose results are not there
  // yet (status below 2; no span at all before its first calculation).
  std::string aviso;
  // Chosen diameter indexes (a radio button is ticked only for 0..9).
  int32_t bitolaMAe = -1, bitolaMAd = -1, bitolaMv = -1, bitolaE = -1;
  // Every span of the beam, for the summary table.
  std::vector<ColunaVao> vaos;
};

// Caption of the crack box, shown beside a marked end or span.
inline constexpr const char* kLegendaFissura = "Fissuração.";

// What the screen shows of st.Vigas at st.VaoAtivo (reads the node/column file
// for the labels of supports without a column).
VistaViga vistaViga(EstadoTravex& st, const ProblemasContados& c);

// ---------------------------------------------------------------------------
// Span steps ("-" and "+"). false when no beam is active.
bool vaoAnterior(EstadoTravex& st);
bool vaoProximo(EstadoTravex& st);

// Texts of the section and support boxes as typed (decimal comma).
struct TextosSecao {
  std::string BPE, PosPilarE, BPD, PosPilarD, EscH, EscV, alinhavg, desvioeixo;
  std::string bwvg, hvg, hlvg, bwlvg;
};
// "Altera Vão Ativo" and "Altera Todos Vãos": every text is read first; one
// that is not a number is told naming its box and nothing changes. Then the
// record is written back. false when refused or no beam is active.
bool alteraVaoAtivo(EstadoTravex& st, const TextosSecao& t, MessageSink& msg);
bool alteraTodosVaos(EstadoTravex& st, const TextosSecao& t, MessageSink& msg);
// "Altera Bw, h de todas": every span of every beam in use takes the four
// values in both section sets; VigaAtiva becomes 0. The caller then runs
// "Recalcula Todas". false when refused (nothing changed).
bool alteraTodasVigas(EstadoTravex& st, const TextosSecao& t, MessageSink& msg);

// The save of the active span's choices ("Salva").
struct EscolhasVao {
  std::array<bool, 10> bb{};  // starter bars not detailed, rows 1..10
  bool consideraTorcao = true;
  bool dimensionaTorcao = true;  // "Dimensiona a Torsão"
  std::string valorcf;           // camber, cm
};
// Record and choice file written; false when refused (nothing changed).
bool salvaEscolhas(EstadoTravex& st, const TextosSecao& t, const EscolhasVao& e, MessageSink& msg);
// "Não verifique esta viga.": the mark written at once.
bool marcaVerificadaManual(EstadoTravex& st, bool marcada, MessageSink& msg);

// ---------------------------------------------------------------------------
// Crack check of every record in use (AlterouFissura becomes 0): crack marks of
// the spans and the beam's crack flag rewritten. Runs with no beam active.
// Returns the number of beams marked.
int32_t verificaFissuraPiso(EstadoTravex& st, const JanelaCalculo& janela, MessageSink& msg);

}  // namespace vz::travex
