// Characteristic crack width at the bottom bars of each span under its span moment:
// cracked section, steel stress, the two estimates w1 and w2 and the smaller of them,
// against the limit of the crack class raised by the tolerance.
#include <cmath>

#include "shared/checked.h"
#include "travex/calc/viga.h"

namespace vz::travex::calc {

using namespace detalhe;

namespace {
constexpr int kCamadas = 64;  // layers of bottom bars taken into the section
}  // namespace

void VerificaFissuracao(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r) {
  const int n = m.NumeroDeVaos;
  const float ae = 15.0f, c0 = p.cobri_pv;
  const float fctm = Fctm(p.FckVigar);
  const float eta = p.AcoPrincViga == 25 ? 12.5f : 28.125f;  // smooth or ribbed bars
  const float wlim = (p.Vfissura / 10.0f) * (p.tolefissura / 100.0f + 1.0f);
  r.ProblemaFissura = 0;
  for (int v = 0; v <= n + 1; ++v) {
    r.FissuraVao[v] = 0;
    r.AberturaFissura[v] = 0.0f;
    const float L = m.ComprimentoVao[v], bw = r.bwVao[v], h = r.hVao[v];
    const float bf = m.blinhaVao[v], hf = m.hlinhaVao[v], M = r.MomentoVao[v];
    if (!(L > 0.08f) || !(bw > 0.0f) || !(std::fabs(M) > 0.0f)) continue;

    const int nb = r.QtdBarrasVao[v] > 2 ? r.QtdBarrasVao[v] : 2;
    const float phi = DiametroBarraMm(p, r.BitolaVao[v]);
    const float a1 = 0.00785f * phi * phi, As = static_cast<float>(nb) * a1, phic = phi / 10.0f;
    const float s0 = 1.2f * p.fiagregadoc;
    const float livre = bw - (2.0f * c0 + 1.2f + phic);
    int mc = s0 >= phic ? contagemSatura(std::floor(livre / (s0 + phic))) + 1
                        : contagemSatura(std::floor(livre / (2.0f * phic))) + 1;
    if (mc <= 0) mc = 2;
    const float sv = std::fmax(phic, 2.0f);
    const float d = h - c0;
    // Layers of mc bars from the bottom, the last one the remainder; at most
    // kCamadas layers, as the deflection's cracked section takes them (only a
    // count no beam has, from a record's values, reaches that).
    float S = 0.0f;
    int J = -1;
    for (int resto = nb; resto > 0 && J + 1 < kCamadas; resto -= mc) {
      ++J;
      const int nj = resto < mc ? resto : mc;
      S += static_cast<float>(nj) * a1 * (d - static_cast<float>(J) * sv);
    }
    auto somaAco = [&](float x) {
      float s = 0.0f;
      int j = 0;
      for (int resto = nb; resto > 0 && j < kCamadas; resto -= mc, ++j) {
        const int nj = resto < mc ? resto : mc;
        const float t = d - static_cast<float>(j) * sv - x;
        s += static_cast<float>(nj) * a1 * t * t;
      }
      return s;
    };
    const float Acr = (c0 + static_cast<float>(J) * (phic + sv) + 7.5f * phi / 10.0f) * bw;
    const float rhor = As / Acr;

    // Cracked section: rectangle of the web, or of the flange while the axis is in it;
    // a flanged span with the axis below the flange takes the T section about x'.
    const float kk = ae * As / bw;
    float x = kk * (std::sqrt(1.0f + 2.0f * (S / As) / kk) - 1.0f);
    float I;
    if (bf == 0.0f) {
      I = bw * x * x * x / 3.0f + ae * somaAco(x);
    } else if (x <= hf) {
      I = bf * x * x * x / 3.0f + ae * somaAco(x);
    } else {
      const float Aeq = As + (bf - bw) * hf / 15.0f;
      const float y = (S + (bf - bw) * hf / 15.0f * hf / 2.0f) / Aeq;
      const float a = 15.0f * Aeq / bw;
      x = a * (std::sqrt(1.0f + 2.0f * y / a) - 1.0f);
      const float t = x - hf;
      I = bf * x * x * x / 3.0f - ((bf - bw) / 3.0f) * t * t * t + ae * somaAco(x);
    }
    const float sigma = ae * (1000.0f * M) * (d - x) / I;  // kgf/cm²
    const float w0 = (sigma / 2100000.0f) * (phi / eta);
    const float w1 = w0 * 3.0f * sigma / fctm;
    const float w2 = w0 * (4.0f / rhor + 45.0f);
    const float w = std::fmin(w1, w2);
    r.AberturaFissura[v] = w;
    if (w > wlim) {
      r.FissuraVao[v] = 9;
      r.ProblemaFissura = 1;
    }
  }
}

}  // namespace vz::travex::calc
