#pragma once
// Beam creation ("Cria A Viga") as plain code: the picked points and their
// pre-filled bars become one beam; its bars join, arcs are divided into
// chords, its ends rest on columns (square or oblique) or on other beams
// (end to end or T-junction) or are free, its bars are split at the columns
// and beams they pass, and every beam it meets is cut where it is met
// (ajustavigacortada). Also the removal of short free ends and the export of
// a beam's outline to the drawing lines.
//
// Every capacity (bars of a beam, the bar table, the beam table, the beams
// listed at a bar end) is checked: a creation that would pass one is
// refused with a critique naming the table, and every table is left exactly
// as it was before the command.
#include <array>
#include <cstdint>

#include "plantor/PlantorState.h"
#include "plantor/elements/GeometriaViga.h"

namespace vz::plantor {

inline constexpr const char* kCriticaSemViga = " Não há viga informada.";
// The calculation model holds at most this many bars and interior spans a beam.
inline constexpr int32_t kMaxBarrasModelo = 49;
inline constexpr int32_t kMaxVaosModelo = 10;

// What "Cria A Viga" reads of the beam panel.
struct PedidoCriaViga {
  int32_t referencia = kFace1;  // the visible one of tviga1, tviga2, tviga3
  int32_t tiposecao = 1;        // 1 rectangular, 2 L, 3 T
  bool vigafalsa = false;       // "Fechamento de  Bordo Livre"
};

// A call of the beam cutter: beam V, bar position w, the new beam n and the
// corner points P1 to P6 (index 0 and 7 receive the cut points).
struct CorteViga {
  int32_t viga = 0, posicao = 0, nova = 0;
  std::array<double, 8> x{}, y{};
};

// The scratch state that the beam cutter keeps between calls.
struct EstadoCorte {
  int32_t vigaanterior = 0;
};

// ajustavigacortada: cuts beam c.viga's bar at position c.posicao where the
// new beam c.nova meets it (cases S, A1, A2, B1, B2). False when a list or a
// table would pass its capacity (the caller then restores the tables).
bool AjustaVigaCortada(PlantorState& st, EstadoCorte& e, CorteViga& c);

// The case of a cut, as chosen from the corner points.
enum class CasoCorte { Nenhum, S, A1, A2, B1, B2 };
CasoCorte CasoDoCorte(const PlantorState& st, const CorteViga& c);

struct ResultadoCriaViga {
  int32_t viga = 0;  // the beam made, 0 when refused
  std::vector<int32_t> cortadas;  // beams the cutter was fired for, in order
};

// "Cria A Viga" (Button41): builds the beam from the entry state. Refuses
// with " Não há viga informada." below two points, with a critique naming
// the table at a capacity, and with a critique when the beam would have more
// bars or spans than the calculation model holds; a refusal leaves every
// table as it was. On success the entry state is cleared for the next beam
// and the temporary construction lines are dropped.
ResultadoCriaViga CriaViga(PlantorState& st, const PedidoCriaViga& p);

// The interior spans of beam v as the calculation model counts them: the
// stretches between the supports (columns, beams) along it.
int32_t VaosDaViga(const PlantorState& st, int32_t v);

// "Ajusta balanco < 10 cm" (Button141): drops, from every beam of two or more
// bars, an end bar of at most 0,1 m that starts (or ends) at a junction and
// rests on nothing. True when any was dropped (the floor is then changed).
bool AjustaBalancos(PlantorState& st);

// "Dxf" (Button142): the two face lines of beam v appended to the drawing
// lines (layer 1), every line renumbered, oriented with its lower end first
// and the table sorted by its first x. False (with the table's message) when
// the line table has no room for two more lines.
bool ExportaContornoViga(PlantorState& st, int32_t v);

// The plaster steps beside "cm Reboco total Viga": -0,5 (Button40) stops at
// 0, +0,5 (Button39) at 7. The value in single precision.
float RebocoMenos(float valor);
float RebocoMais(float valor);

}  // namespace vz::plantor
