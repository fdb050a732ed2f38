#pragma once
// Geometry of a column record: corners, calculation corners and the eight
// outline points to which beam points snap. World metres, y up; sizes in cm.
#include <cstdint>

#include "plantor/elements/TPilarPlanta.h"

namespace vz::plantor {

// A rectangle given in its own frame: P1 its top-left corner, (ux, uy) the
// unit vector along its top side (P1 to P2), Lx the side along it and Ly the
// side down its left edge, along d = (uy, -ux). Sets `secao` 1, four corners
// P1..P4, the calculation corners (the same) and the outline points; the
// section sizes `bw` and `h` are the caller's.
void MontaRetangulo(TPilarPlanta& p, double x1, double y1, double ux, double uy, double Lx, double Ly);

// A rectangle from its four corners in perimeter order (a captured outline).
void MontaRetanguloDeCantos(TPilarPlanta& p, const double x[4], const double y[4]);

// A circle of diameter `bw` cm about (cx, cy): `secao` 5, no corners held but
// entry 1 (the centre), `h` 0, the outline points south, south-east, east ...
// south-west, and the calculation corners of the inscribed square.
void MontaCirculo(TPilarPlanta& p, double cx, double cy, float bw);

// An outline of 6, 8 or 12 vertices (`secao` 2, 3, 4) holding only its
// vertices. Returns false, changing nothing, for any other count.
bool MontaContorno(TPilarPlanta& p, int32_t n, const double* x, const double* y);

// Recomputes the calculation corners and the outline points of a rectangle
// from its corners 1..4, or of a circle from its centre and `bw`. Other
// sections have none and are left alone.
void RefazContorno(TPilarPlanta& p);

}  // namespace vz::plantor
