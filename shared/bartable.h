#pragma once
// Bar table shared by the beam and the column programs: 30 bar names and their
// cross-section areas (cm²) in three rows of ten — metric bars (positions 0-9),
// inch bars (10-19) and small wires used for stirrups (20-29). The last two of the
// 32 entries are empty. A stored bar diameter is a position 0-9 inside one row.

namespace vz {

inline constexpr int kTabFerroEntradas = 32;
inline constexpr int kTabFerroLinha = 10;

// Names of up to four characters plus the terminator, as they appear on drawings.
extern const char tabferro[kTabFerroEntradas][5];
// Area of one bar, cm².
extern const float areatabferro[kTabFerroEntradas];

// Entry of position `posicao` (0-9) in row `linha` (0-2); -1 when either is out of range.
int entradaTabFerro(int linha, int posicao);

// Bar diameter in cm derived from its area: sqrt(area * 1.2732365). The constant is the
// one both design programs use (not the exact 4/pi), so lap lengths match hand checks.
float diametroDaBarra(float area);

}  // namespace vz
