#pragma once
// Geometry of the beam being entered, as plain code: the picked points of the
// beam (wall, column and arc points), the bar pre-filled between two picked
// points with the panel's section and wall data, the three lines of every
// straight segment (croquiviga), the arc piece of a segment that ends on a
// drawing arc, the temporary reference line laid along the beam and the
// sketch drawn over the plan. The window forwards clicks and panel values.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "plantor/PlantorState.h"

namespace vz::plantor {

// Plaster put on a wall face by a beam, cm.
inline constexpr double kRebocoViga = 1.5;
// Picked points of one beam (ptsvgX has 70 entries, used from 1).
inline constexpr int32_t kMaxPontosViga = 69;
// Columns kept by reference in one beam (Vponto has 13 entries).
inline constexpr int32_t kMaxPilaresViga = 12;
// Two picked points nearer than this (after the millimetre rounding) make no
// segment.
inline constexpr double kDistanciaMinimaPontos = 0.001;

inline constexpr const char* kTituloEntradaVigas = " Crítica da entrada de Vigas ";

// Kinds of a picked point (ptsvgTipo).
enum TipoPontoViga : int32_t { kPontoVigaParede = 1, kPontoVigaPilar = 2, kPontoVigaArco = 3 };

// Reference line of the picked points (tviga1, tviga2, tviga3).
enum ReferenciaViga : int32_t { kFace1 = 1, kFace2 = 2, kCentro = 3 };

// The section and wall data of the next bar, as read from the beam panel.
struct SecaoViga {
  float bwviga = 0, hviga = 0, bwlinhaviga = 0, hlinhaviga = 0;
  float alturaparede = 0, rebocototal = 0, rebaixo = 0;
  int32_t tipoparede = 0, tiporevestimento = 0;
};

// The panel fields as typed (decimal comma). An empty field counts as "0".
struct CamposSecaoViga {
  std::string Edit20, Edit21, Edit22, Edit23;  // bw, h, bw', h' (cm)
  std::string Edit25, Edit27, Edit28;          // lowering, total plaster, wall height (cm)
  int32_t tiposecao = 1;                        // 1 rectangular, 2 L, 3 T
  int32_t NumeroTIJOLOS = 0, NumeroAPLICAS = 0;
};

// Reads the section: bw and h above 0; bw' and h' not below 0 (above 0 for a
// T or L); plaster 0 to 7 cm; wall height not below 0; a lowering any number.
// A field that is not a number, or out of range, is a critique naming it, and
// nothing is returned.
std::optional<SecaoViga> LeSecaoViga(const PlantorState& st, const CamposSecaoViga& c);

// What the sketch reads of the beam panel.
struct OpcoesCroqui {
  int32_t referencia = kFace1;
  bool vigaconcretoaparente = false;  // "Não desloca da arquitetura"
};

// What a beam point pick decided.
enum class ResultadoPonto {
  Tomado,          // appended (and the bar pre-filled)
  NaoEncontrado,   // no point or column near the click: " Ponto não encontrado"
  Recusado,        // a critique or a status-line prompt; nothing appended
};

// Where the click is taken (radio group "ptvalido").
enum class AlvoPontoViga { Pilar, Parede, Arco };

struct PontoVigaPedido {
  AlvoPontoViga alvo = AlvoPontoViga::Parede;
  double xp = 0, yp = 0;
  SecaoViga secao;
};

struct RespostaPonto {
  ResultadoPonto r = ResultadoPonto::Recusado;
  double x = 0, y = 0;     // the point taken
  int32_t indiceDxf = 0;   // the snap point taken (Edit99), 0 for a column by reference
  std::string aviso;       // status-line prompt of a refused point
};

// The beam point of a left click (incluirviga 1, manipulaviga 1): the column
// point, wall point or arc point near (xp, yp) appended to the picked-point
// list, and from the second point on the bar between it and the previous one
// pre-filled. Refuses, with nothing appended: a full list (69 points, 12
// columns), a full bar table, a point on the previous one, a point that turns
// the beam back along its last segment.
RespostaPonto PontoViga(PlantorState& st, const PontoVigaPedido& p);

// The bar pre-fill for the point just appended (n = nuptauxvg >= 2).
void PreencheBarra(PlantorState& st, const SecaoViga& s);

// Clears the whole entry state of the beam being entered (the points, the
// columns, the arcs, the line store, the construction-line count).
void LimpaEntradaViga(PlantorState& st);

// "Desfaz Pt": the last point taken, once. False (with the critique) when
// nothing was taken since the last undo or reset.
bool DesfazPontoViga(PlantorState& st, AlvoPontoViga alvo);

// A drawn piece of the sketch: a line, or an arc by centre and radius.
struct TracoCroqui {
  bool arco = false;
  bool centro = false;  // the dashed centre line
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;     // line ends (m)
  double xc = 0, yc = 0, raio = 0;           // arc (m)
  double anguloInicial = 0, anguloFinal = 0;  // degrees
};

// croquiviga: the three lines of the straight segment from point `s` to `e`,
// stored in the line store and in the pending bar NumeroBarrasViga + e - 1.
// Returns the pieces to draw (none when nothing was computed).
std::vector<TracoCroqui> CroquiSegmento(PlantorState& st, const OpcoesCroqui& o, int32_t s, int32_t e);

// The arc piece of segment (k - 1, k), one of whose points is an arc point:
// the arc data of its pending bar, its line ends on the three concentric
// arcs, and the pieces to draw.
std::vector<TracoCroqui> CroquiArco(PlantorState& st, const OpcoesCroqui& o, int32_t k);

// AuxiLinhaViga: the temporary reference line along segment (s, e), when
// none exists and the line store holds both ends. Returns its number, 0 when
// none was laid.
int32_t AuxiLinhaViga(PlantorState& st, const OpcoesCroqui& o, int32_t s, int32_t e);

// The whole sketch's geometry (DesenhaViga's three passes): every segment's
// lines and arc data into the pending bars; `auxiliar` is called when the
// temporary reference line was laid (the window regenerates the snap points).
std::vector<TracoCroqui> CalculaCroqui(PlantorState& st, const OpcoesCroqui& o,
                                       const std::function<void()>& auxiliar = {});

// DesenhaViga: the sketch computed and drawn in one scene on `tela`.
void DesenhaVigaEntrada(PlantorState& st, const OpcoesCroqui& o, vz::Canvas& tela,
                        const std::function<void()>& auxiliar = {});

// Degrees to radians as the beam geometry has always turned them.
inline double Radianos(double graus) { return graus * 6.2832 / 360.0; }

}  // namespace vz::plantor
