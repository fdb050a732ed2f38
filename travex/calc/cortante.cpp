// Shear limits and stirrups of every span, torsion of eccentric loads and its steel
// on the thin-walled equivalent section, and the stirrup diameter and counts.
#include <cmath>

#include "shared/bartable.h"
#include "shared/checked.h"
#include "travex/calc/viga.h"

namespace vz::travex::calc {

using namespace detalhe;

void DimensionaCortanteTorcao(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r) {
  const int n = m.NumeroDeVaos;
  const float fck = p.FckVigar;
  const float fcd = fck / 1400.0f;
  const float fctm = Fctm(fck);
  const float fywd = static_cast<float>(p.AcoPrincViga) * 100.0f / 1.15f;
  const float rhoMin = 0.2f * fctm / (1.15f * fywd);
  const float tol = 1.0f + p.tolecort / 100.0f;
  const float cobr = std::fmax(2.0f, p.cobri_pv);

  // Strut limit and the shear of minimum stirrups.
  for (int v = 0; v <= n + 1; ++v) {
    const bool balanco = v == 0 || v == n + 1;
    const float bw = r.bwVao[v], h = r.hVao[v];
    if (balanco && bw <= 0.0f) continue;
    const float d = balanco ? h - DistanciaArmadura(h) : h - cobr;
    r.CortanteEstriboMinimo[v] = std::floor((rhoMin * fywd * bw * d + 0.1f * fctm * bw * d) / 1.56f) / 1000.0f;
    const float vrd2 = std::floor((1.0f - fck / 2500.0f) * 0.27f * (fck / 1.4f) * bw * d) / 1000.0f;
    r.CortanteMaximo[v] = vrd2;
    if (balanco || m.ComprimentoVao[v] > 0.2f) {
      if (1.4f * r.CortanteEsq[v] > tol * vrd2 || 1.4f * r.CortanteDir[v] > tol * vrd2) r.ProblemaCortante = 1;
    }
  }

  // Stirrup steel per metre.
  for (int v = 0; v <= n + 1; ++v) {
    float V = std::fmax(std::fabs(r.CortanteEsq[v]), std::fabs(r.CortanteDir[v]));
    if (p.ComandoAtivo == 1003 && p.temefeitovento == 1 && v >= 1 && v <= n)
      V += std::fmax(std::fabs(p.CortanteVentoE[v]), std::fabs(p.CortanteVentoD[v]));
    if (V == 0.0f) {
      r.AswVao[v][0] = 0.0f;
      continue;
    }
    const float bw = r.bwVao[v], d = r.hVao[v] - cobr;
    const float asw = std::fmax(rhoMin * bw * 100.0f,
                                100.0f * (1.4f * 1000.0f * V - 0.42f * fctm * bw * d / 1.4f) / (0.9f * d * fywd));
    r.AswVao[v][0] = std::floor(100.0f * asw) / 100.0f;
  }

  // Torsion moments of eccentric loads about the line of the span's supports.
  r.ConsideraTorcao = p.ConsideraTorcao ? 1 : 0;
  for (int v = 0; v <= n + 1; ++v) {
    if (r.bwVao[v] <= 0.0f || m.NumeroDeCargas[v] <= 0) continue;
    for (int j = 1; j <= m.NumeroDeCargas[v]; ++j) {
      r.TorcaoExcentrica[v][j] =
          r.ConsideraTorcao == 1 ? (r.CargaComPeso[v][j] * m.ComprimentoTrecho[v][j] * m.DistanciaMeioTrecho[v][j] +
                                    m.CargaConcentrada[v][j] * m.DistanciaNo[v][j]) /
                                       10.0f
                                 : 0.0f;
    }
  }

  // Torsion steel on the equivalent hollow section (with semi-fixed ends only).
  if (p.engaste == 1) {
    r.ProblemaTorcao = 0;
    const float fyd = static_cast<float>(p.AcoPrincViga) / 11.5f;
    for (int v = 0; v <= n + 1; ++v) {
      if (r.bwVao[v] <= 0.0f || m.NumeroDeCargas[v] <= 0) continue;
      float T = 0.0f;
      for (int j = 1; j <= m.NumeroDeCargas[v]; ++j) T += m.TorcaoNo[v][j] + r.TorcaoExcentrica[v][j];
      if (T <= 0.0f) continue;
      const float bw = r.bwVao[v], h = r.hVao[v];
      const float cl = bw >= 22.0f ? 6.0f : 5.7f;
      const float rho = p.AcoPrincViga < 40 ? 0.25f : 0.14f;
      float he, Ae, u;
      if (bw - cl > rho * 5.0f / 6.0f) {
        he = bw / 6.0f;
        Ae = (h - bw / 6.0f) * (5.0f * bw / 6.0f);
        u = 2.0f * h + 4.0f * bw / 3.0f;
      } else {
        he = (bw - cl) / 5.0f;
        Ae = (bw - cl) * (h - cl);
        u = 2.0f * ((bw - cl) + (h - cl));
      }
      // A section without a wall to carry the torsion is flagged like a crushed one.
      if (Ae <= 0.0f || he <= 0.0f || 0.5f * T / (Ae * he) > 0.27f * fcd) {
        r.ProblemaTorcao = 1;
        continue;
      }
      r.AcoVao[v][0] += 0.5f * u * T / (Ae * fyd);
      // Stirrup steel per metre of beam: T / (2 Ae fyd) is cm² per cm.
      r.AswVao[v][0] += 0.5f * 100.0f * T / (Ae * fyd);
    }
  }

  // Stirrup diameter for the largest Asw, and the stirrups per metre of each span.
  float ref = 0.0f;
  for (int v = 0; v <= n + 1; ++v) ref = std::fmax(ref, r.AswVao[v][0]);
  if (ref == 0.0f) ref = rhoMin * r.bwVao[1] * 100.0f;
  auto pernas = [&](float bw) { return bw > static_cast<float>(p.estr_duplos) ? 4.0f : 2.0f; };
  const float pernas1 = pernas(r.bwVao[1]);
  int escolhido = -1, ultimo = -1;
  for (int k = 0; k < kTabFerroLinha; ++k) {
    const float area = areatabferro[entradaTabFerro(2, k)];
    if (p.BitolasSecunViga[k] != 1 || area <= 0.0f) continue;
    ultimo = k;
    if (std::floor(area * 100.0f * pernas1 / ref) > 4.0f) {
      escolhido = k;
      break;
    }
  }
  if (escolhido < 0) escolhido = ultimo >= 0 ? ultimo : 0;
  const float area = areatabferro[entradaTabFerro(2, escolhido)];
  const int primeiro = m.ComprimentoVao[0] > 0.0f ? 0 : 1;
  const int ultimoVao = m.ComprimentoVao[n + 1] > 0.0f ? n + 1 : n;
  for (int v = primeiro; v <= ultimoVao; ++v) {
    r.BitolaEstriboVao[v] = escolhido;
    // A section or load beyond any real one (a record's value) gives a count
    // held by the checked count helper, never an undefined conversion.
    r.QtdEstribosVao[v] = contagemSatura(std::ceil(r.AswVao[v][0] / (area * pernas(r.bwVao[v]))));
  }
}

}  // namespace vz::travex::calc
