// Continuous-beam analysis on rigid supports with optional end cantilevers: three-
// moment equations solved by Cholesky, span maxima and zero-moment points by walking
// the load rows, semi-fixed outer ends, the fixed-support lower bound of the span
// moments and the wide-support rule.
#include <cmath>

#include "travex/calc/viga.h"

namespace vz::travex::calc {

namespace {

// Result of walking one span from its left support.
struct Caminhada {
  float Mmax = -9999.0f, xmax = -9999.0f;
  float zero[2] = {-1.0f, -1.0f};
};

// Walks the load rows of span v with moment M and shear V just right of the left
// support (kgf·m, kgf): largest moment and zero-moment points.
Caminhada Caminha(const ModeloViga& m, const ResultadoViga& r, int v, float M, float V) {
  Caminhada c;
  float x0 = 0.0f;
  for (int j = 1; j <= m.NumeroDeCargas[v]; ++j) {
    const float q = r.CargaComPeso[v][j];
    const float l = m.ComprimentoTrecho[v][j];
    const float P = m.CargaConcentrada[v][j];
    if (q != 0.0f) {
      const float s0 = V / q;
      if (s0 >= 0.0f && s0 <= l) {
        c.Mmax = M + V * s0 - q * s0 * s0 / 2.0f;
        c.xmax = x0 + s0;
      }
      const float D = V * V + 2.0f * q * M;
      if (D >= 0.0f) {
        const float raiz = std::sqrt(D);
        const float rr[2] = {(V + raiz) / q, (V - raiz) / q};
        for (float t : rr) {
          if (t >= 0.0f && t <= l) {
            if (c.zero[0] == -1.0f) c.zero[0] = x0 + t;
            else if (c.zero[1] == -1.0f) c.zero[1] = x0 + t;
          }
        }
      }
    }
    M = M + V * l - q * l * l / 2.0f;
    if (!(M < c.Mmax)) {
      c.Mmax = M;
      c.xmax = x0 + l;
    }
    V = V - q * l - P;
    x0 += l;
  }
  return c;
}

// Sums `termo` over the load rows of span v, negated (kgf·m, hogging negative).
// For each row: q its load with the beam's weight, l its length, a and al the
// distances of its middle from the left and the right support, P its point load
// and x where that load stands (the row's far end); L the span.
template <class Termo>
float SomaNasCargas(const ModeloViga& m, const ResultadoViga& r, int v, Termo termo) {
  const float L = m.ComprimentoVao[v];
  float s = 0.0f, x = 0.0f;
  for (int j = 1; j <= m.NumeroDeCargas[v]; ++j) {
    const float q = r.CargaComPeso[v][j], l = m.ComprimentoTrecho[v][j], P = m.CargaConcentrada[v][j];
    const float a = x + l / 2.0f, al = L - a;
    x += l;
    s += termo(q, l, a, al, P, x, L);
  }
  return -s;
}

// Fixed-end moments of span v (kgf·m, hogging negative): left and right.
float EngasteEsq(const ModeloViga& m, const ResultadoViga& r, int v) {
  return SomaNasCargas(m, r, v, [](float q, float l, float a, float al, float P, float x, float L) {
    return q * l * (a * al * al + l * l * (L - 3.0f * al) / 12.0f) / (L * L) + P * x * (L - x) * (L - x) / (L * L);
  });
}
float EngasteDir(const ModeloViga& m, const ResultadoViga& r, int v) {
  return SomaNasCargas(m, r, v, [](float q, float l, float a, float al, float P, float x, float L) {
    return q * l * (a * a * al + l * l * (L - 3.0f * a) / 12.0f) / (L * L) + P * x * x * (L - x) / (L * L);
  });
}
// Fixed at the right end, pinned at the left; and the mirror case.
float ApoiadoEngastadoDir(const ModeloViga& m, const ResultadoViga& r, int v) {
  return SomaNasCargas(m, r, v, [](float q, float l, float a, float al, float P, float x, float L) {
    return q * a * l * (4.0f * al * al + 8.0f * a * al - l * l) / (8.0f * L * L) +
           P * x * (L - x) * (L + x) / (2.0f * L * L);
  });
}
float EngastadoApoiadoEsq(const ModeloViga& m, const ResultadoViga& r, int v) {
  return SomaNasCargas(m, r, v, [](float q, float l, float a, float al, float P, float x, float L) {
    return q * al * l * (4.0f * a * a + 8.0f * a * al - l * l) / (8.0f * L * L) +
           P * x * (L - x) * (2.0f * L - x) / (2.0f * L * L);
  });
}

// Share of an end moment that a semi-fixed outer end keeps: column below and above
// the support against the beam span (stiffness ratio 2 r_c / (r_b + 2 r_c)).
void FatoresEngaste(float bw, float h, float L, float larguraMm, float peDireito, float& fviga, float& fpilar) {
  const float bc = std::fmin(30.0f, std::fmax(12.0f, bw)) / 100.0f;
  const float ac = std::fmax(12.0f, larguraMm / 10.0f) / 100.0f;
  const float lc = std::fmax(1.1f, peDireito * 0.5f);
  const float rc = 3.0f * (bc * ac * ac * ac / 12.0f) / lc;
  const float bwl = std::fmax(12.0f, bw) / 100.0f;
  const float hl = std::fmax(25.0f, h) / 100.0f;
  const float rb = 3.0f * (bwl * hl * hl * hl / 12.0f) / L;
  fviga = 2.0f * rc / (rb + 2.0f * rc);
  fpilar = rc / (rb + 2.0f * rc);
}

}  // namespace

void AnalisaViga(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r) {
  const int n = m.NumeroDeVaos;
  r = ResultadoViga{};
  for (int v = 0; v < kVaos; ++v) {
    r.bwVao[v] = m.bwVao[v];
    r.hVao[v] = m.hVao[v];
  }
  // Self weight of the pass's section on every row of every loaded span.
  for (int v = 0; v <= n + 1; ++v) {
    if (m.NumeroDeCargas[v] <= 0) continue;
    const float g = PesoProprio(m.bwVao[v], m.hVao[v], m.blinhaVao[v], m.hlinhaVao[v]);
    for (int j = 1; j <= m.NumeroDeCargas[v]; ++j) r.CargaComPeso[v][j] = m.CargaDistribuida[v][j] + g;
  }

  // Left cantilever, support at x = L0.
  float ML = 0.0f, MR = 0.0f;
  if (r.bwVao[0] > 0.0f) {
    const float L0 = m.ComprimentoVao[0];
    float x = 0.0f, soma = 0.0f;
    for (int j = 1; j <= m.NumeroDeCargas[0]; ++j) {
      const float q = r.CargaComPeso[0][j], l = m.ComprimentoTrecho[0][j], P = m.CargaConcentrada[0][j];
      x += l;
      ML += P * (L0 - x) + q * l * (L0 - x + l / 2.0f);
      soma += P + q * l;
    }
    r.CortanteDir[0] = std::floor(soma) / 1000.0f;
  }
  // Spans between supports: simple-beam reactions and the load terms.
  float RA[kVaos] = {}, RB[kVaos] = {}, A[kVaos] = {}, B[kVaos] = {}, I[kVaos] = {};
  for (int v = 1; v <= n; ++v) {
    const float L = m.ComprimentoVao[v];
    I[v] = m.bwVao[v] * m.hVao[v] * m.hVao[v] * m.hVao[v] / 12.0f;
    float x = 0.0f, total = 0.0f, mom = 0.0f;
    for (int j = 1; j <= m.NumeroDeCargas[v]; ++j) {
      const float q = r.CargaComPeso[v][j], l = m.ComprimentoTrecho[v][j], P = m.CargaConcentrada[v][j];
      const float x0 = x;
      x += l;
      const float a = x0 + l / 2.0f, b = L - x;
      total += P + q * l;
      mom += P * x + q * l * a;
      const float u0 = L - x0, u1 = L - x;
      A[v] += P * b * (L * L - b * b) / L +
              (q / (4.0f * L)) * ((2.0f * L * L - u0 * u0) * u0 * u0 - (2.0f * L * L - u1 * u1) * u1 * u1);
      B[v] += P * x * (L * L - x * x) / L +
              (q / (4.0f * L)) * ((2.0f * L * L - x * x) * x * x - (2.0f * L * L - x0 * x0) * x0 * x0);
    }
    RB[v] = mom / L;
    RA[v] = total - RB[v];
  }
  // Right cantilever, support at x = 0.
  if (r.bwVao[n + 1] > 0.0f) {
    float x = 0.0f, soma = 0.0f;
    for (int j = 1; j <= m.NumeroDeCargas[n + 1]; ++j) {
      const float q = r.CargaComPeso[n + 1][j], l = m.ComprimentoTrecho[n + 1][j], P = m.CargaConcentrada[n + 1][j];
      const float a = x + l / 2.0f;
      x += l;
      MR += P * x + q * l * a;
      soma += P + q * l;
    }
    r.CortanteEsq[n + 1] = std::floor(soma) / 1000.0f;
  }
  // A cantilever without moment is absent for everything that follows.
  if (r.bwVao[0] > 0.0f && ML == 0.0f) r.bwVao[0] = 0.0f;
  if (r.bwVao[n + 1] > 0.0f && MR == 0.0f) r.bwVao[n + 1] = 0.0f;
  r.MomentoBalancoEsq = ML;
  r.MomentoBalancoDir = MR;

  // Support moments (kgf·m): M_1 = -M_L, M_(n+1) = -M_R, interior ones from the
  // three-moment equations, a symmetric tridiagonal system.
  float M[kVaos + 1] = {};
  M[1] = -ML;
  M[n + 1] = -MR;
  if (n == 2) {
    const float b1 = -(B[1] / I[1] + A[2] / I[2]) + ML * m.ComprimentoVao[1] / I[1] + MR * m.ComprimentoVao[2] / I[2];
    const float k1 = 2.0f * (m.ComprimentoVao[1] / I[1] + m.ComprimentoVao[2] / I[2]);
    M[2] = b1 / k1;
  } else if (n >= 3) {
    // Unknowns M_2..M_n, row s for support s.
    float l[kVaos] = {}, e[kVaos] = {}, y[kVaos] = {};
    for (int s = 2; s <= n; ++s) {
      const float eL = m.ComprimentoVao[s - 1] / I[s - 1], eR = m.ComprimentoVao[s] / I[s];
      float b = -(B[s - 1] / I[s - 1] + A[s] / I[s]);
      if (s == 2) b += ML * eL;
      if (s == n) b += MR * eR;
      const float k = 2.0f * (eL + eR);
      if (s == 2) {
        l[s] = std::sqrt(k);
        y[s] = b / l[s];
      } else {
        l[s] = std::sqrt(k - e[s - 1] * e[s - 1]);
        y[s] = (b - e[s - 1] * y[s - 1]) / l[s];
      }
      e[s] = eR / l[s];  // off-diagonal towards the next unknown
    }
    M[n] = y[n] / l[n];
    for (int s = n - 1; s >= 2; --s) M[s] = (y[s] - e[s] * M[s + 1]) / l[s];
  }
  // Reduction of the interior support moments.
  const float fator = (100.0f - static_cast<float>(p.rebaixoeixo)) / 100.0f;
  for (int s = 2; s <= n; ++s) M[s] = M[s] * fator;

  // Span maxima and zero-moment points of the continuous beam.
  float Mmax[kVaos] = {}, xmax[kVaos] = {};
  for (int v = 1; v <= n; ++v) {
    const float L = m.ComprimentoVao[v];
    const float V = RA[v] + (M[v + 1] - M[v]) / L;
    Caminhada c = Caminha(m, r, v, M[v], V);
    // z1 the smaller, z2 the larger slot; an empty slot holds -1.
    float z1 = std::fmin(c.zero[0], c.zero[1]), z2 = std::fmax(c.zero[0], c.zero[1]);
    if (z1 == -1.0f && z2 != -1.0f && v == 1) z1 = 0.0f;
    if (c.xmax == -9999.0f) c.xmax = L / 2.0f;
    Mmax[v] = c.Mmax;
    xmax[v] = c.xmax;
    r.MomentoNulo[v][0] = z1;
    r.MomentoNulo[v][1] = z2;
  }

  // Semi-fixed outer ends.
  if (MR == 0.0f) {
    FatoresEngaste(m.bwVao[n], m.hVao[n], m.ComprimentoVao[n], m.LarguraApoio[n + 1], p.PeDireito, r.fvigd, r.fpid);
    r.WengDir = EngasteDir(m, r, n) * r.fvigd / 10.0f;
  }
  if (ML == 0.0f) {
    FatoresEngaste(m.bwVao[1], m.hVao[1], m.ComprimentoVao[1], m.LarguraApoio[1], p.PeDireito, r.fvige, r.fpie);
    r.WengEsq = EngasteEsq(m, r, 1) * r.fvige / 10.0f;
  }

  // Span moments are not taken smaller than with fixed interior supports.
  float Fl[kVaos] = {}, Fr[kVaos] = {};
  for (int v = 1; v <= n; ++v) {
    const float L = m.ComprimentoVao[v];
    float fl, fr;
    if ((v > 1 && v < n) || (v == n && MR != 0.0f) || (v == 1 && ML != 0.0f)) {
      fl = EngasteEsq(m, r, v);
      fr = EngasteDir(m, r, v);
    } else {
      fr = (v != n || MR != 0.0f) ? ApoiadoEngastadoDir(m, r, v) : 0.0f;
      fl = (v != 1 || ML != 0.0f) ? EngastadoApoiadoEsq(m, r, v) : 0.0f;
    }
    const float Va = RA[v] + (fr - fl) / L;
    Caminhada c = Caminha(m, r, v, fl, Va);
    if (c.xmax == -9999.0f) c.xmax = L / 2.0f;
    r.CortanteEngastado[v] = Va;
    if (Mmax[v] >= c.Mmax) {
      Fl[v] = M[v];
      Fr[v] = M[v + 1];
    } else {
      Mmax[v] = c.Mmax;
      xmax[v] = c.xmax;
      Fl[v] = fl;
      Fr[v] = fr;
    }
    r.MomentoEsqGoverno[v] = Fl[v];
    r.MomentoDirGoverno[v] = Fr[v];
  }

  // Wide supports (at least a quarter of the storey height) take the governing end
  // moments of their neighbours as a lower bound of their moment.
  const float largo = p.PeDireito * 100.0f * 0.25f;
  for (int s = 1; s <= n + 1; ++s) {
    const float larguraCm = std::floor(m.LarguraApoio[s]) / 10.0f;
    if (larguraCm < largo) continue;
    if (s == 1) {
      if (m.ComprimentoVao[0] > 0.0f && std::fabs(Fl[1]) > std::fabs(M[1])) M[1] = Fl[1];
    } else if (s == n + 1) {
      if (m.ComprimentoVao[n + 1] > 0.0f && std::fabs(Fr[n]) > std::fabs(M[n + 1])) M[n + 1] = Fr[n];
    } else {
      if (std::fabs(Fl[s]) > std::fabs(M[s])) M[s] = Fl[s];
      if (std::fabs(Fr[s - 1]) > std::fabs(M[s])) M[s] = Fr[s - 1];
    }
  }

  // To the stored units: tf·cm rounded down, positions to the centimetre, shears
  // from the rounded moments.
  for (int s = 1; s <= n + 1; ++s) r.MomentoApoio[s] = std::floor(M[s] / 10.0f);
  for (int v = 1; v <= n; ++v) {
    r.MomentoVao[v] = std::floor(Mmax[v] / 10.0f);
    r.Yfloat[v] = std::floor(100.0f * xmax[v]) / 100.0f;
    r.MomentoNulo[v][0] = std::floor(100.0f * r.MomentoNulo[v][0]) / 100.0f;
    r.MomentoNulo[v][1] = std::floor(100.0f * (r.MomentoNulo[v][1] + 0.006f)) / 100.0f;
    const float dV = (r.MomentoApoio[v] - r.MomentoApoio[v + 1]) * 10.0f / m.ComprimentoVao[v];
    r.CortanteEsq[v] = std::floor(RA[v] - dV) / 1000.0f;
    r.CortanteDir[v] = std::floor(RB[v] + dV) / 1000.0f;
  }
  // A beam on one column is modelled as a 7 cm stub from the column with the
  // cantilevers at its ends. The end moments over so short a stub make a
  // couple of tens of tonnes that no section carries: the stub, lying over the
  // column, carries only the load that crosses it, the right cantilever's.
  if (UmApoio(m)) r.CortanteEsq[1] = r.CortanteDir[1] = r.CortanteEsq[2];
}

bool UmApoio(const ModeloViga& m) { return m.NumeroDeVaos == 1 && m.ComprimentoVao[1] < 0.08f; }

float PesoProprio(float bw, float h, float bf, float hf) {
  return 2500.0f * ((hf / 100.0f) * (bf / 100.0f) + (h - hf) * (bw / 100.0f) / 100.0f);
}

}  // namespace vz::travex::calc
