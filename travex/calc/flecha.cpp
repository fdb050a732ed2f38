// Long-term deflection of spans and cantilevers with an equivalent inertia between
// the gross and the cracked section (Branson), the share of the variable load, and
// the deflection flag.
#include <cmath>

#include "shared/checked.h"
#include "travex/calc/viga.h"

namespace vz::travex::calc {

using namespace detalhe;

namespace {

// Tension bars in layers from the tension face and the cracked section they give.
struct Fissurada {
  float As = 0.0f;   // cm²
  float x = 0.0f;    // neutral axis depth, cm
  float III = 0.0f;  // cracked second moment, cm⁴
  bool xNaAlma = false;  // flanged section with the axis below the flange
};

Fissurada SecaoFissurada(float bw, float H, float bf, float hf, int nb, float phi, float folgaVibrador,
                         const ParametrosViga& p) {
  const float a1 = 0.00785f * phi * phi;
  const float phic = phi / 10.0f;
  const float livre = bw - folgaVibrador - (2.0f * p.cobri_pv + 1.2f + phic);
  int k = phic <= 1.2f * p.fiagregadoc
              ? contagemSatura(std::floor(livre / (1.2f * p.fiagregadoc + phic))) + 1
              : contagemSatura(std::floor(livre / (2.0f * phic))) + 1;
  if (k < 1) k = 2;
  const float sl = std::fmax(phic, 2.0f);
  // Layers: k bars each, the last the remainder.
  float di[64];
  int ni[64];
  int camadas = 0;
  for (int resto = nb; resto > 0 && camadas < 64; resto -= k) {
    ni[camadas] = resto < k ? resto : k;
    di[camadas] = H - p.cobri_pv - static_cast<float>(camadas) * sl;
    ++camadas;
  }
  Fissurada f;
  f.As = static_cast<float>(nb) * a1;
  float S = 0.0f;
  for (int i = 0; i < camadas; ++i) S += static_cast<float>(ni[i]) * a1 * di[i];
  const float d = S / f.As;
  auto somaAco = [&](float x) {
    float s = 0.0f;
    for (int i = 0; i < camadas; ++i) s += static_cast<float>(ni[i]) * a1 * (di[i] - x) * (di[i] - x);
    return s;
  };
  const float b = bf != 0.0f ? bf : bw;
  float a = 15.0f * f.As / b;
  f.x = a * (std::sqrt(1.0f + 2.0f * d / a) - 1.0f);
  f.III = b * f.x * f.x * f.x / 3.0f + 15.0f * somaAco(f.x);
  if (bf != 0.0f && f.x > hf) {
    const float Al = f.As + (bf - bw) * hf / 15.0f;
    const float dl = (0.5f * hf * (bf - bw) * hf / 15.0f + S) / Al;
    a = 15.0f * Al / bw;
    f.x = a * (std::sqrt(1.0f + 2.0f * dl / a) - 1.0f);
    const float t = f.x - hf;
    f.III = bf * f.x * f.x * f.x / 3.0f - ((bf - bw) / 3.0f) * t * t * t + 15.0f * somaAco(f.x);
    f.xNaAlma = true;
  }
  return f;
}

// Bending stiffness EI (tf·m²) of the equivalent inertia under the service moment
// Ma (tf·m). The cracking moment is alpha fctm Io / (H - x): fctm in kgf/cm² and
// Io in cm⁴ over cm give kgf·cm, so tf·m is a division by 100000.
float Rigidez(float Io, float H, const Fissurada& f, float alpha, float Ma, float fctm, float Ecs) {
  const float Ig = Io / 1.0e8f;
  float Ieq = Ig;
  if (H - f.x > 0.0f) {
    const float Mr = alpha * fctm * Io / (H - f.x) / 100000.0f;
    if (Mr <= Ma) {
      const float razao = (Mr / Ma) * (Mr / Ma) * (Mr / Ma);
      Ieq = razao * Io / 1.0e8f + (1.0f - razao) * f.III / 1.0e8f;
    }
  }
  return std::fmin(Ecs * Ieq, Ecs * Ig);
}

}  // namespace

void VerificaFlecha(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r) {
  const int n = m.NumeroDeVaos;
  const float fck = p.FckVigar;
  const float fctm = Fctm(fck);
  const float Ecs = 4760.0f * std::sqrt(fck / 10.0f) * 100.0f;
  const float tol = 1.0f + p.toleflecha / 100.0f;
  const bool temEsq = r.bwVao[0] > 0.0f, temDir = r.bwVao[n + 1] > 0.0f;

  for (int v = 1; v <= n; ++v) {
    r.Contraflecha[v] = 0.0f;
    const float L = m.ComprimentoVao[v];
    if (L <= 0.08f) continue;
    const float bw = r.bwVao[v], H = r.hVao[v], bf = m.blinhaVao[v], hf = m.hlinhaVao[v];
    float Io;
    if (bf != 0.0f) {
      const float y = (bw * 0.5f * H * H + (bf - bw) * hf * (H - 0.5f * hf)) / (bw * H + (bf - bw) * hf);
      const float t1 = H - hf / 2.0f - y, t2 = H / 2.0f - y;
      Io = hf * hf * hf * (bf - bw) / 12.0f + H * H * H * bw / 12.0f + (bf - bw) * hf * t1 * t1 + bw * H * t2 * t2;
    } else {
      Io = bw * H * H * H / 12.0f;
    }
    const int nb = r.QtdBarrasVao[v] > 2 ? r.QtdBarrasVao[v] : 2;
    const float phi = DiametroBarraMm(p, r.BitolaVao[v]);
    const Fissurada f = SecaoFissurada(bw, H, bf, hf, nb, phi, 0.0f, p);
    const float alpha = f.xNaAlma ? 1.404f : 1.755f;
    const float EI = Rigidez(Io, H, f, alpha, r.MomentoVao[v] / 100.0f, fctm, Ecs);

    float qm = 0.0f, qa = 0.0f;
    for (int j = 1; j <= m.NumeroDeCargas[v]; ++j) {
      const float q = r.CargaComPeso[v][j], qv = m.QQAdic[v][j], l = m.ComprimentoTrecho[v][j];
      qm += (q - qv) * l + 0.3f * qv * l;
      qa += qv * l;
    }
    qm /= L;
    qa /= L;

    // End conditions of the span: k of the uniform term and which point-load term
    // applies (FA: f(a), FLA: f(L - a), both with k = 2).
    enum { Simples, FA, FLA, Biengastado } caso;
    if (n == 1) {
      caso = temEsq && temDir ? Biengastado : temEsq ? FA : temDir ? FLA : Simples;
    } else if (v == 1) {
      caso = temEsq ? Biengastado : FA;
    } else if (v == n) {
      caso = temDir ? Biengastado : FLA;
    } else {
      caso = Biengastado;
    }
    const float kq = caso == Simples ? 5.0f : caso == Biengastado ? 1.0f : 2.0f;
    float flecha = kq * (qm / 1000.0f) * L * L * L * L / (384.0f * EI);
    auto fprop = [&](float P, float c) { return P * c * (L - c) * (L - c) * std::sqrt(c / (2.0f * L + c)) / (6.0f * EI); };
    float x = 0.0f;
    for (int j = 1; j <= m.NumeroDeCargas[v]; ++j) {
      x += m.ComprimentoTrecho[v][j];
      const float P = m.CargaConcentrada[v][j] / 1000.0f;
      if (!(P > 0.0f)) continue;
      const float a = x;
      switch (caso) {
        case Simples: {
          const float t = (L * L - a * a) / 3.0f;
          flecha += P * a * t * std::sqrt(t) / (3.0f * EI * L);
          break;
        }
        case FA: flecha += fprop(P, a); break;
        case FLA: flecha += fprop(P, L - a); break;
        case Biengastado:
          flecha += 2.0f * P * (L - a) * (L - a) * a * a * a / (3.0f * EI * (2.0f * a + L) * (2.0f * a + L));
          break;
      }
    }

    // Creep: compression steel (or the hanger bars) reduce the long-term factor.
    float Asl = r.AcoVao[v][1];
    if (Asl == 0.0f && p.estribo_direto == 1) Asl = bw > static_cast<float>(p.estr_duplos) ? 0.8f : 0.4f;
    const float rhol = Asl / ((H - p.cobri_pv) * bw);
    const float af = 1.46f / (1.0f + 50.0f * rhol);
    r.Flecha[v] = flecha * (1.0f + af) * 100.0f;
    r.FlechaVariavel[v] = qm != 0.0f ? (qa / qm) * flecha * (1.0f + af) * 100.0f : 0.0f;
    if (std::fabs(r.Flecha[v]) > tol * L / 2.5f) r.ProblemaFlecha = 1;
  }

  // Cantilevers: the top bars of their support are the tension steel.
  for (int lado = 0; lado < 2; ++lado) {
    const int v = lado == 0 ? 0 : n + 1;
    const int apoio = lado == 0 ? 1 : n + 1;
    if (r.bwVao[v] <= 0.0f) continue;
    r.Contraflecha[v] = 0.0f;
    const float L = m.ComprimentoVao[v];
    if (L <= 0.08f) continue;
    const float bw = r.bwVao[v], H = r.hVao[v];
    const float Io = bw * H * H * H / 12.0f;
    const int nb = r.QtdBarrasApoio[apoio] > 2 ? r.QtdBarrasApoio[apoio] : 2;
    const float phi = DiametroBarraMm(p, r.BitolaApoio[apoio]);
    const Fissurada f = SecaoFissurada(bw, H, 0.0f, 0.0f, nb, phi, p.fivibradorc + 1.0f, p);
    // A hogging moment never reaches the cracking moment: the gross inertia holds.
    const float EI = Rigidez(Io, H, f, 1.755f, r.MomentoApoio[apoio] / 100.0f, fctm, Ecs);
    float w = 0.0f, wa = 0.0f, pontual = 0.0f, x = 0.0f;
    for (int j = 1; j <= m.NumeroDeCargas[v]; ++j) {
      const float q = r.CargaComPeso[v][j], qv = m.QQAdic[v][j], l = m.ComprimentoTrecho[v][j];
      const float centro = x + l / 2.0f;
      x += l;
      const float e = lado == 0 ? L - centro : centro;
      const float c = lado == 0 ? L - x : x;
      w += ((q - qv) + 0.3f * qv) * l * e;
      wa += qv * l * e;
      pontual += (m.CargaConcentrada[v][j] / 1000.0f) * c * c * c / (3.0f * EI);
    }
    w = 2.0f * w / (L * L);
    wa = 2.0f * wa / (L * L);
    const float flecha = (w / 1000.0f) * L * L * L * L / (8.0f * EI) + pontual;
    const float rhol = r.AcoVao[v][0] / ((H - p.cobri_pv) * bw);
    const float af = 1.46f / (1.0f + 50.0f * rhol);
    r.Flecha[v] = flecha * (1.0f + af) * 100.0f;
    r.FlechaVariavel[v] = w != 0.0f ? (wa / w) * flecha * (1.0f + af) * 100.0f : 0.0f;
    if (std::fabs(r.Flecha[v]) > tol * L / 2.5f) r.ProblemaFlecha = 1;
  }
}

}  // namespace vz::travex::calc
