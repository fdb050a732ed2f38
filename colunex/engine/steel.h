#pragma once
// Longitudinal steel of a column section on one level, for compression with
// biaxial bending. Forces tf, moments tf·cm, lengths cm (buckling length m),
// stresses tf/cm², areas cm².
#include <cstdint>

namespace vz::colunex {

// Which first-order eccentricity each design direction takes (direction 1 has its
// depth along h, direction 2 along bw).
enum class EscolhaExcentricidade {
  BarraVertical,    // reference bar along y: direction 1 e1y, direction 2 e1x
  BarraHorizontal,  // reference bar along x: direction 1 e1x, direction 2 e1y
  PorMomento,       // neither: both take e1x when Mx > My, else e1y
};

struct EntradaFerroLong {
  int32_t TipoPrincPilar = 0;  // c: 0 = class A steel, 1 = class B
  float fcd = 0;               // FCKPilar
  float lambda = 0;
  float bw = 0, h = 0;
  float N = 0;                 // accumulated load, tf
  float Mx = 0, My = 0;        // MomentoBw, MomentoH, tf·cm
  float hlinha = 0, blinha = 0;
  float fycd = 0;
  float Ac = 0;                // section area, cm²
  float le = 0;                // buckling length, m
  float fyd = 0;
  double rel = 0.8;            // rel_asy_asx
  double dlinha = 0;           // cover to the bar axis, cm
};

struct OpcoesFerroLong {
  bool momentozero = true;       // first-order moments taken as zero
  bool duasCamadas = false;      // "Seções Retangulares com duas camadas." (approximate formula)
  int32_t TipoSecao = 0;
  EscolhaExcentricidade escolha = EscolhaExcentricidade::PorMomento;
};

struct ResultadoFerroLong {
  float TaxaFerro = 0;     // %
  float AreaFerro = 0;     // cm², rounded up to 0.001, at least 0.01
  float AuxAreaFerro = 0;  // both ratios packed by the approximate formula, else 0
  // False when the section cannot carry a two-layer design at all (its lever arm,
  // width or compression-steel stress is not positive, or a strength is zero):
  // the outputs are then 0 and the trial must not be accepted.
  bool calculavel = true;
};

ResultadoFerroLong AreaFerrolong(const EntradaFerroLong& e, const OpcoesFerroLong& o);

// Interaction factor beta of the approximate formula.
double betaAproximado(double nu);

// Depth ratio of the stress block at the limit depth: 2.8 / (3.5 + eps_lim), with
// eps_lim = fyd / 2.1 per mille for class A steel and 2 per mille more for class B.
double profundidadeLimite(float fyd, int32_t classe);

}  // namespace vz::colunex
