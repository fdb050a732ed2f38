#pragma once
// The floor's beam graph: the junction table `tabjuncao` (every pair of beams
// that meet, numbered from 301) and the segment table `ptexpande` (every
// stretch of a beam between two nodes: a column 1..299, a junction from 301,
// 999 a free start, 0 a free end), rebuilt from the beams and their bars; and
// the beam-check report that lists the segments for the engineer.
#include <cstdint>
#include <string>
#include <vector>

#include "plantor/PlantorState.h"

namespace vz::plantor {

inline constexpr int32_t kNoInicioLivre = 999;
inline constexpr int32_t kMaxPilarNo = 299;  // column nodes are 1..299

// Whether node `no` is a column, a junction.
constexpr bool NoPilar(int32_t no) { return no >= 1 && no <= kMaxPilarNo; }
constexpr bool NoJuncao(int32_t no) { return no > kJuncaoBase && no != kNoInicioLivre; }

// The junction number of beams a and b (either order), 0 when the pair has none.
int32_t ProcuraJuncao(const PlantorState& st, int32_t a, int32_t b);

// The two beams of junction `no`; false when `no` is no junction in the table.
bool VigasDaJuncao(const PlantorState& st, int32_t no, int32_t& viga1, int32_t& viga2);

// Button54 ("Capturalajes"): rebuilds both tables from the beams. A floor
// with no beam leaves them as they were. Every pair of beams met at a bar end
// gets its junction, whatever was found before it at that end. When the
// floor needs more junctions or segments than the tables hold, a critique
// names the table and both tables stay as they were; returns false then.
bool Button54Click(PlantorState& st);

// Button56 ("Verifica Vigas"): the lines of the beam-check report, UTF-8:
// nine header lines with the project code and owner, then one line per
// segment from its beam, start node and end node.
std::vector<std::string> RelatorioVerificaVigas(const PlantorState& st, const std::string& obra,
                                                const std::string& proprietario);

}  // namespace vz::plantor
