#pragma once
// Section geometry of a column: the dimension check, the 12-vertex section
// outline in plan oriented by the beam bar that frames into the column, and the
// section properties (area, volume, smaller principal inertia, slenderness).
// Plan coordinates are integer millimetres; dimensions are cm.
#include <array>
#include <cstdint>
#include <string>

namespace vz::colunex {

// Section types.
enum : int32_t { kSecaoIndefinida = 0, kSecaoRetangular = 1, kSecaoL = 2, kSecaoT = 3, kSecaoDuploT = 4,
                 kSecaoCircular = 5 };

struct PontoMm {
  int32_t x = 0, y = 0;
  friend bool operator==(const PontoMm&, const PontoMm&) = default;
};

// ---- Plane toolkit on integer mm coordinates ----------------------------------

// Crossing of the line through 1-2 with the line through 3-4, truncated to whole
// mm. False (outputs untouched) when the lines are parallel or the crossing lies
// beyond the integer range (a nearly parallel pair).
bool intersecc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
               int32_t& x, int32_t& y);
// Distance of (px, py) from the line through 1-2; 0 when 1 = 2.
double Dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py);
// The same, truncated to whole mm.
void DistReta(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py, int32_t& d);
// Signed distance (no absolute value), single precision; 0 when 1 = 2.
float DistRetaf(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py);
// Offset of a parallel at distance d cm: f = 10 d, ox = |dy f / l|, oy = |dx f / l|,
// ox negated when y2 > y1. (0, 0) for a zero-length line.
void Paralela(int32_t x1, int32_t y1, int32_t x2, int32_t y2, float d, float& ox, float& oy);
// Area (mm²) and centre of the rectangle P1..P4 (vertex order of the section tables).
void CentroGravidade(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                     double& area, int32_t& xc, int32_t& yc);
// Own second moments of the rectangle P1..P4: Ia about its side P2-P4, Ib about
// the perpendicular side (mm⁴). The centre does not change the result.
void CALCULAI0XI0Y(int32_t xc, int32_t yc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                   int32_t x4, int32_t y4, double& Ia, double& Ib);

// ---- Dimension check -----------------------------------------------------------

// Empty when the dimensions of a section of type `tipo` are acceptable, else the
// critique to show ("Bw deve menor que H" ...). Types other than 1 to 5 pass.
std::string VerificaSecaoTexto(int32_t tipo, float bw, float h, float blinha, float hlinha);

// ---- Section outline -----------------------------------------------------------

// Vertices V1..V12 (index 0 unused).
struct PoligonoSecao {
  std::array<int32_t, 13> x{}, y{};
};

struct SecaoDimensoes {
  int32_t tipo = 0;
  double bw = 0, h = 0, blinha = 0, hlinha = 0;
};

// Builds the outline of a section of types 1 to 4 at node `no`, oriented by the
// reference bar a -> b (a already the end with the smaller x, then smaller y).
// Vertices are absolute mm. False when two construction lines do not cross (a
// zero-length bar, coincident points).
bool ConstroiPoligono(const SecaoDimensoes& s, PontoMm no, PontoMm a, PontoMm b, PoligonoSecao& p);

// ---- Section properties --------------------------------------------------------

struct PropriedadesSecao {
  float Area = 0;     // cm²
  float Volume = 0;   // m³
  float Inercia = 0;  // smaller principal second moment, cm⁴
  float Lambda = 0;   // slenderness
};

// Slenderness given to a section without area or inertia: far above every limit,
// so that the search never accepts it.
inline constexpr float kLambdaSemSecao = 9999.0f;

// Properties of a polygon section whose vertices are relative to the point `origem`
// (the node plus the section offset), and of a circular section of diameter D.
// Area and inertia are the section's own: where it stands (`origem`) does not
// change them.
PropriedadesSecao PropriedadesPoligono(const PoligonoSecao& relativo, PontoMm origem, float peDireito,
                                       float flambagem);
PropriedadesSecao PropriedadesCirculo(float diametro, float peDireito, float flambagem);

}  // namespace vz::colunex
