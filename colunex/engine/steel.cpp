#include "colunex/engine/steel.h"

#include <algorithm>
#include <cmath>

namespace vz::colunex {

double betaAproximado(double nu) {
  if (nu <= 0.5) return 1.0;
  if (nu <= 0.6) return 1.0 - 0.07 * (nu - 0.5) / 0.1;
  if (nu <= 0.7) return 0.93 - 0.05 * (nu - 0.6) / 0.1;
  if (nu <= 0.8) return 0.88;
  if (nu <= 0.9) return 0.88 + 0.02 * (nu - 0.8) / 0.1;
  if (nu <= 1.0) return 0.9 + 0.03 * (nu - 0.9) / 0.1;
  return 0.93;
}

double profundidadeLimite(float fyd, int32_t classe) {
  const double epsyd = double(fyd) / 2.1;
  return 2.8 / (3.5 + (classe == 1 ? epsyd + 2.0 : epsyd));
}

namespace {

struct Comum {
  double epsyd, epslim, k, KL, Nd, e1x, e1y, ex, ey, ea, e2, e1minh, e1minb;
};

// Total eccentricity of one direction: first order plus accidental, at least the
// minimum, plus the second-order part beyond the minimum.
double excentricidadeTotal(double e, double emin, const Comum& c) {
  double et = std::max(e + c.ea, c.ea + emin);
  if (c.e2 > emin) et += c.e2 - emin;
  return et;
}

// First-order eccentricity of directions 1 and 2.
void excentricidadesDasDirecoes(const EntradaFerroLong& in, const OpcoesFerroLong& o, const Comum& c, double& e1,
                                double& e2) {
  switch (o.escolha) {
    case EscolhaExcentricidade::BarraVertical: e1 = c.e1y; e2 = c.e1x; return;
    case EscolhaExcentricidade::BarraHorizontal: e1 = c.e1x; e2 = c.e1y; return;
    case EscolhaExcentricidade::PorMomento:
      e1 = e2 = (in.Mx > in.My) ? c.e1x : c.e1y;
      return;
  }
}

// Steel of one direction of the two-layer design (one layer's area; negative when
// the concrete alone carries it). False when the direction has no lever arm.
bool ferroDirecao(const EntradaFerroLong& in, const Comum& c, double e, double emin, double d, double b,
                  double& As) {
  const double dl = in.dlinha, fcd = in.fcd, fyd = in.fyd, fycd = in.fycd, Nd = c.Nd;
  const double z = d - dl;
  if (d <= 0 || z <= 0 || b <= 0) return false;
  const double et = excentricidadeTotal(e, emin, c);
  const double Md = et * Nd;
  const double Ms = Md + 0.5 * z * Nd;
  const double mu = (Md - 0.5 * z * Nd) / (fcd * b * d * d);
  if (mu < -0.68 * (0.4 - dl / d)) {
    // Fully compressed section.
    As = (Ms - 0.425 * fcd * b * (d + dl) * z) / (z * fycd);
    return true;
  }
  const double Mlim = b * d * d / (1.4 * c.KL);
  double Ab;
  if (Ms <= Mlim) {
    const double t = d * d - 3.92 * Ms / (0.85 * fcd * 1.4 * b);
    const double y = t >= 0 ? (d - std::sqrt(t)) / d : c.k;
    Ab = std::floor(100.0 * 1.4 * Ms / ((1.0 - 0.5 * y) * d * fyd)) / 100.0;
  } else {
    // Compression steel: its strain at the limit depth and its stress.
    const double eps = 3.5 * (1.0 - 0.8 * dl / (c.k * d));
    double sig;
    if (in.TipoPrincPilar == 0) {
      sig = eps <= c.epslim ? 2.1 * eps : fyd;
    } else if (eps <= 0.7 * c.epsyd) {
      sig = 2.1 * eps;
    } else if (eps <= c.epsyd) {
      sig = 2.1 * eps * (1.35 - eps / (2.0 * c.epsyd));
    } else if (eps <= c.epsyd + 2.0) {
      sig = (0.85 + 0.075 * (eps - c.epsyd)) * fyd;
    } else {
      sig = fyd;
    }
    if (sig <= 0) return false;
    Ab = std::floor(100.0 * (1.4 * Mlim / ((1.0 - 0.5 * c.k) * d * fyd) + 1.61 * (Ms - Mlim) / (sig * z))) / 100.0;
  }
  As = Ab - Nd / fyd;
  return true;
}

ResultadoFerroLong semCalculo() {
  ResultadoFerroLong r;
  r.calculavel = false;
  return r;
}

}  // namespace

ResultadoFerroLong AreaFerrolong(const EntradaFerroLong& in, const OpcoesFerroLong& o) {
  const double fcd = in.fcd, fyd = in.fyd, fycd = in.fycd, bw = in.bw, h = in.h, Ac = in.Ac;
  if (fcd <= 0 || fyd <= 0 || fycd <= 0 || bw <= 0 || Ac <= 0) return semCalculo();
  Comum c{};
  // Steel strain at yield (per mille) and limit depth.
  c.epsyd = fyd / 2.1;
  c.epslim = in.TipoPrincPilar == 1 ? c.epsyd + 2.0 : c.epsyd;
  c.k = profundidadeLimite(in.fyd, in.TipoPrincPilar);
  c.KL = 2.8 / ((2.0 - c.k) * c.k * 1.19 * fcd);
  // Design force: slender sections below 19 cm carry a larger factor.
  const double gama = bw >= 19 ? 1.4 : 1.4 * (1.95 - 0.05 * bw);
  c.Nd = gama * in.N;
  if (in.N > 0) {
    c.ex = in.Mx > 0 ? in.Mx / in.N : 0.0;
    c.ey = in.My > 0 ? in.My / in.N : 0.0;
    c.e1x = o.momentozero ? 0.0 : c.ex;
    c.e1y = o.momentozero ? 0.0 : c.ey;
  }
  c.e1minh = 1.5 + 0.03 * h;
  c.e1minb = 1.5 + 0.03 * bw;
  // Accidental eccentricity: le / 400 with le in cm (the record holds it in m).
  c.ea = 100.0 * in.le / 400.0;
  c.e2 = in.lambda <= 35 ? 0.0 : 100.0 * (double(in.le) * in.le / 10.0) * (fyd / 2100.0 + 0.0035) / (bw / 100.0);
  const double As0 = 0.15 * c.Nd / fyd;

  double R = 0;
  float aux = 0.0f;
  if (c.e1x == 0 && c.e1y == 0) {
    // Centred compression.
    if (in.lambda <= 94) {
      double alfa;
      if (in.lambda <= 35) {
        alfa = 1.0 + 6.0 / bw;
      } else {
        const double est = std::max({c.ex, c.ey, c.ea + std::max(c.e2, c.e1minh)});
        const double m = static_cast<float>(in.rel) == 0.8f ? 3.0 : 4.0;
        alfa = 1.0 + m * est / bw;
      }
      alfa = std::max(alfa, 1.1);
      const double Acn = alfa * c.Nd / (0.85 * fcd + 0.004 * fycd);
      if (Acn > Ac)
        R = std::max((alfa * c.Nd - 0.85 * fcd * Ac) / fycd, 0.004 * Ac);
      else
        R = 0.004 * Acn;
    }
  } else if (!o.duasCamadas || (o.TipoSecao != 0 && o.TipoSecao != 1)) {
    // Two steel layers per direction.
    double e1 = 0, e2 = 0;
    excentricidadesDasDirecoes(in, o, c, e1, e2);
    // A circle keeps its diameter in bw and 0 in h: it is as deep and as wide as
    // the diameter in both directions (a width of 0 would divide by zero).
    const double hs = (o.TipoSecao == 5 && h <= 0) ? bw : h;
    const double d1 = std::max(double(in.hlinha) - in.dlinha, hs - in.dlinha);
    const double d2 = std::max(double(in.blinha) - in.dlinha, bw - in.dlinha);
    double As1 = 0, As2 = 0;
    if (!ferroDirecao(in, c, e1, c.e1minh, d1, bw, As1)) return semCalculo();
    if (!ferroDirecao(in, c, e2, c.e1minb, d2, hs, As2)) return semCalculo();
    R = std::max(2.0 * std::max(As1, 0.0) + 2.0 * std::max(As2, 0.0), 0.004 * Ac);
  } else if (o.TipoSecao == 1) {
    // Approximate interaction formula for rectangular sections.
    if (h <= 0 || h <= 2 * in.dlinha || bw <= 2 * in.dlinha) return semCalculo();
    const double nu = c.Nd / (Ac * 0.85 * fcd / 1.4);
    const double beta = betaAproximado(nu);
    double e1 = 0, e2 = 0;
    excentricidadesDasDirecoes(in, o, c, e1, e2);
    const double et1 = excentricidadeTotal(e1, c.e1minh, c);
    const double et2 = excentricidadeTotal(e2, c.e1minb, c);
    const double mu1 = et1 * c.Nd / (bw * h * h * 0.85 * fcd / 1.4), delta1 = in.dlinha / h;
    const double mu2 = et2 * c.Nd / (h * bw * bw * 0.85 * fcd / 1.4), delta2 = in.dlinha / bw;
    auto rho = [&](double mu, double delta) {
      const double w = nu <= 1.0 ? (mu - 0.468 * nu * (1.0 - nu)) / (beta * (0.5 - delta))
                                 : mu / (beta * (0.5 - delta)) + nu - 1.0;
      return std::max(0.0, w / 100.0);
    };
    double r1 = rho(mu1, delta1), r2 = rho(mu2, delta2);
    if (!(c.e1x > 0 && c.e1y > 0)) {
      if (r1 > r2) r2 = 0;
      else r1 = 0;
    }
    const double As = (r1 + r2) * Ac;
    if (As >= 0.004 * Ac) {
      R = As;
      aux = static_cast<float>(std::floor(10000.0 * r1) + r2);
    } else {
      R = 0.004 * Ac;
    }
  }
  // (With the approximate option and an undefined section type no eccentric design is made.)

  const double As = std::max(As0, R);
  ResultadoFerroLong r;
  r.AreaFerro = As < 0.01 ? 0.01f : static_cast<float>(std::ceil(1000.0 * As) / 1000.0);
  r.TaxaFerro = static_cast<float>(std::ceil(1000.0 * (100.0 * As / Ac)) / 1000.0);
  r.AuxAreaFerro = aux;
  return r;
}

}  // namespace vz::colunex
