#pragma once
// Slabs of the active floor. A slab whose reference point is (0, 0) has been
// removed and keeps its place until the table is compacted.
#include <cstdint>

namespace vz::plantor {

inline constexpr int32_t kEntradasLAJES = 200;  // slabs 1 to 199
inline constexpr int32_t kMaxVerticesLaje = 19;  // contour points 1..19, the last repeating the first

// Slab kinds (`tipolaje`).
enum TipoLaje : int32_t { kLajePre = 1, kLajeMacica = 2, kLajeMista = 3, kLajeTrelica = 4 };

struct TLaje {
  double xref = 0, yref = 0;  // reference point and label anchor, m
  float area = 0;             // m², set by the save's edge pass
  float reservado1 = 0, reservado2 = 0;
  int32_t eixo = 0;           // 1 when the contour extends at least as far in y as in x
  int32_t numeroapelido = 0;  // number shown to the user
  float rebaixo = 0;          // cm
  float alturalaje = 0;       // cm
  float cargaadicional = 0;   // kg/m²
  int32_t tipolaje = 0;       // TipoLaje
  int32_t duasdirecoes = 0;   // types 3 and 4: 1 one direction, 2 two; 0 otherwise
  int32_t codigouso = 0;
  int32_t codigorevestimento = 0;
  int32_t codigoregularizacao = 0;
  float hrevestimento = 0;  // cm
  float hcontrapiso = 0;    // cm
  float lx = 0, ly = 0;     // larger and smaller extent of the contour's bounding box, m
  float lxequivalente = 0, lyequivalente = 0;
  int32_t contornoautomatico = 0;  // 1: captured with "Contorno Automático"
  float dimensaomista[5] = {};     // cm, mixed-slab dimensions
  int32_t tijolomista = 0;         // brick record of the mixed-slab fill
  int32_t numerocantos = 0;        // corners found on the contour
  int32_t nocanto[14] = {};        // their nodes, in contour order
  // condicaobordo[0][k-1]: support of side k (0 "Apoio", 1 "Engaste", 2 "Livre");
  // the other rows are reserved.
  int32_t condicaobordo[4][4] = {};
  int32_t numerovertices = 0;  // contour points, the closing one included
  int32_t idvertice[20] = {};  // column number, or beam junction
  double xvertice[20] = {};
  double yvertice[20] = {};
  float valorvertice[20] = {};      // packed edge reaction of edge e
  float pesolado[4][20] = {};       // direction cosines of edge e: +x, +y, -x, -y
  float comprimentolado[4][20] = {};  // length of edge e shared with a neighbour, same split
  int32_t reservadofinal[6] = {};
  bool operator==(const TLaje&) const = default;
};

}  // namespace vz::plantor
