#pragma once
// Records of the architectural drawing of the active floor: lines, circles,
// arcs, polylines with their vertex pool, texts, snap points, layers and the
// auxiliary construction lines. Coordinates are drawing units right after the
// import and metres once the drawing is scaled; angles are degrees,
// counter-clockwise from +x. These tables reach disk only as text, so their
// in-memory layout is free.
#include <cstdint>

namespace vz::plantor {

// Entries of each table, entry 0 included, and the most records it keeps.
inline constexpr int32_t kEntradasDXFlinha = 15002;
inline constexpr int32_t kLimiteImportLinhas = 15000;  // the import stops when its count reaches this
inline constexpr int32_t kEntradasDXFcirculo = 1002;
inline constexpr int32_t kLimiteCirculos = 1000;
inline constexpr int32_t kEntradasDXFarco = 1502;
inline constexpr int32_t kLimiteArcos = 1500;
inline constexpr int32_t kEntradasDXFpoliline = 1002;
inline constexpr int32_t kMaxPolilinesImport = 599;  // the import skips further polylines
inline constexpr int32_t kEntradasDXFladospoliline = 6012;
inline constexpr int32_t kMaxLadosPoliline = 6011;
inline constexpr int32_t kEntradasDXFtexto = 502;
inline constexpr int32_t kLimiteImportTextos = 500;
inline constexpr int32_t kEntradasDXFponto = 100002;
inline constexpr int32_t kLimitePontos = 100000;
inline constexpr int32_t kEntradasNomeLayers = 40;
inline constexpr int32_t kEntradasDXFaux = 200;

// One straight line of the drawing.
struct TLinhaDxf {
  double x1 = 0, y1 = 0;
  double x2 = 0, y2 = 0;
  int32_t numero = 0;  // position given by an editor that adds lines, before it re-sorts
  int32_t layer = 0;
  bool operator==(const TLinhaDxf&) const = default;
};

struct TCirculoDxf {
  double xc = 0, yc = 0;
  double raio = 0;
  int32_t layer = 0;
  bool operator==(const TCirculoDxf&) const = default;
};

// Runs counter-clockwise from `anguloinicial` to `angulofinal`.
struct TArcoDxf {
  double xc = 0, yc = 0;
  double raio = 0;
  double anguloinicial = 0;
  double angulofinal = 0;
  int32_t layer = 0;
  bool operator==(const TArcoDxf&) const = default;
};

// Vertices `primeirolado` .. `primeirolado` + `numerolados` - 1 of
// DXFladospoliline; always treated as closed.
struct TPolilineDxf {
  int32_t numerolados = 0;
  int32_t primeirolado = 0;
  double reservado = 0;
  int32_t layer = 0;
  bool operator==(const TPolilineDxf&) const = default;
};

struct TLadoPoliline {
  double x = 0, y = 0;
  bool operator==(const TLadoPoliline&) const = default;
};

struct TTextoDxf {
  double x = 0, y = 0;
  int32_t altura = 0;   // whole drawing units, at least 1 after the import
  double angulo = 0;    // degrees
  char texto[80] = {};  // Windows-1252, zero-terminated, up to 79 characters
  int32_t layer = 0;
  bool operator==(const TTextoDxf&) const = default;
};

// Snap-point kinds (`tipo`).
enum TipoPontoDxf : int32_t {
  kPontoFimLinha = 0,
  kPontoPilarViga = 1,
  kPontoCentroCirculo = 2,
  kPontoCentroArco = 3,
  kPontoVerticePoliline = 4,
  kPontoTexto = 5,
  kPontoAuxLinha = 6,
  kPontoAuxPoliline = 7,
  kPontoArco = 10,
  kPontoAuxAux = 11,
};
// `layer` markers of snap points that belong to no drawing layer.
inline constexpr int32_t kLayerPontoAuxiliar = 99;
inline constexpr int32_t kLayerPontoPilar = 999;

struct TPontoDxf {
  double x = 0, y = 0;
  int32_t tipo = 0;
  int32_t indice1 = 0;
  int32_t indice2 = 0;
  int32_t layer = 0;
  bool operator==(const TPontoDxf&) const = default;
};

struct TLayerDxf {
  char nome[60] = {};  // as read from the DXF, up to 59 characters, case kept
  int32_t mostra = 1;  // 0: drawn in the background colour
  int32_t trava = 0;   // 1: the column capture ignores the layer
  bool operator==(const TLayerDxf&) const = default;
};

struct TLinhaAuxiliar {
  double x1 = 0, y1 = 0;
  double x2 = 0, y2 = 0;
  int32_t reservado = 0;
  bool operator==(const TLinhaAuxiliar&) const = default;
};

}  // namespace vz::plantor
