#pragma once
// Doors and windows (openings) cut into beam bars, as plain operations on the
// floor's tables: the project's default opening heights in PortaJanela.par,
// the checks before the door and window panel opens, the automatic capture
// from the door and window layers, the two-line include and the removal pick.
// Critiques go to the state's message sink.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "plantor/PlantorState.h"

namespace vz::plantor {

inline constexpr float kPadHjanela = 1.20f;  // m, window height when the file gives none
inline constexpr float kPadHporta = 2.10f;   // m, door height

struct AlturasPortaJanela {
  float PadHjanela = kPadHjanela;
  float PadHporta = kPadHporta;
};

// PortaJanela.par of project `obra`: window height, then door height, "%f"
// each. A missing file, or one whose two values are not numbers above 0 and
// below 100 m, gives the defaults 1,20 and 2,10.
AlturasPortaJanela LePortaJanela(const std::filesystem::path& caminho);
std::filesystem::path CaminhoPortaJanela(const std::string& obra);

// "Salva" of the panel: Edit37 (windows) and Edit38 (doors), decimal comma,
// each above 0 and below 100 m; otherwise a critique and nothing written.
// Written whole through a temporary file renamed into place. False when
// refused or when the file could not be written (critique).
bool SalvaPortaJanela(const PlantorState& st, const std::filesystem::path& caminho, std::string_view Edit37,
                      std::string_view Edit38, AlturasPortaJanela* lidas = nullptr);

// Image78: whether the panel may open. Nothing (false, no message) without a
// drawing; then, each with its critique, the foundation floor, a drawing not
// scaled, no base point, no columns, no beams.
bool PodeAbrirPortasJanelas(const PlantorState& st);

// "Captura Porta/Janelas": pairs of lines of the door and window layers that
// cross both faces of a bar become openings of that bar, with the window
// height (the door height when the pair's second line is on the door layer).
// Refused when the floor already has openings. Stops with the table's message
// at its capacity, keeping what was captured. Returns the openings made.
int32_t CapturaPortasJanelas(PlantorState& st, float hJanela, float hPorta);

// The two-click include: the first click picks a drawing line, the second
// another; an opening is made on each bar both lines cross.
struct InclusaoJanela {
  int32_t primeira = 0;  // pontodxf2: the first line chosen
  // The two lines as the include uses them, on the door or window layer.
  TLinhaDxf linhas[2];
};

// The drawing line nearest to (xp, yp) by the distance to its infinite line;
// the first of equal distances; 0 when there is none.
int32_t LinhaParaJanela(const PlantorState& st, double xp, double yp);

// One click of the include at (xp, yp). The first click keeps its line and
// returns 0 (prompt "Informe o Fim da Janela"); a second makes the openings
// and returns how many (the first line is kept for further pairs). The two
// lines are also put in the spare entries after the drawing's lines when the
// line table has room for them.
int32_t ClicaInclusaoJanela(PlantorState& st, InclusaoJanela& inc, double xp, double yp, bool porta, float hJanela,
                            float hPorta);

// The removal pick: the present opening (beam above 0) whose jamb, one of its
// two sides along the bar faces, passes nearest to (xp, yp) as a segment,
// within 0.6 m; the first of equal distances; 0 for none.
int32_t JanelaParaRetirar(const PlantorState& st, double xp, double yp);

// The removal: the opening found at (xp, yp) is cleared (its place and
// marker stay) once `confirma` says yes. True when removed.
bool RetiraJanela(PlantorState& st, double xp, double yp, const std::function<bool(const std::string&)>& confirma);

}  // namespace vz::plantor
