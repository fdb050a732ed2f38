// Bending design of supports and spans (rectangular stress block, compression steel
// above the limit moment), steel of the semi-fixed outer ends and the choice of one
// bottom and one top bar diameter for the whole beam.
#include <cmath>
#include <cstdlib>

#include "shared/bartable.h"
#include "shared/checked.h"
#include "travex/calc/viga.h"

namespace vz::travex::calc {

float DistanciaArmadura(float h) {
  if (h <= 30.0f) return 2.0f;
  if (h <= 50.0f) return 3.0f;
  if (h <= 70.0f) return 4.0f;
  if (h <= 100.0f) return 5.0f;
  return 6.0f;
}

namespace detalhe {

namespace {
int LinhaPrincipal(const ParametrosViga& p) {
  return (p.UnitAcoViga >= 0 && p.UnitAcoViga <= 2) ? p.UnitAcoViga : 0;
}
float Centesimos(float a) { return std::floor(100.0f * a) / 100.0f; }
}  // namespace

float AreaBarra(const ParametrosViga& p, int k) {
  if (k < 0 || k >= kTabFerroLinha) return 0.0f;
  return areatabferro[entradaTabFerro(LinhaPrincipal(p), k)];
}

float DiametroBarraMm(const ParametrosViga& p, int k) {
  if (k < 0 || k >= kTabFerroLinha) k = 0;
  const int linha = LinhaPrincipal(p);
  if (linha != 1) {  // metric bars and wires are named by their diameter in mm
    const char* nome = tabferro[entradaTabFerro(linha, k)];
    char texto[8] = {};
    for (int i = 0; i < 7 && nome[i]; ++i) texto[i] = nome[i] == ',' ? '.' : nome[i];
    const float phi = std::strtof(texto, nullptr);
    if (phi > 0.0f) return phi;
  }
  return diametroDaBarra(AreaBarra(p, k)) * 10.0f;  // inch bars: from the area
}

float Fctm(float fck) { return 3.0f * std::exp(std::log(fck / 10.0f) / 1.5f); }

Constantes ConstantesFlexao(const ParametrosViga& p) {
  Constantes k{};
  k.fcd = p.FckVigar / 1400.0f;
  k.fyd = static_cast<float>(p.AcoPrincViga) / 11.5f;
  k.epsyd = k.fyd / 2.1f;
  k.frio = p.TipoPrincViga == 1;
  k.epslim = k.frio ? k.epsyd + 2.0f : k.epsyd;
  k.betalim = 2.8f / (k.epslim + 3.5f);
  k.K = 2.8f / ((2.0f - k.betalim) * k.betalim * k.fcd * 1.19f);
  return k;
}

Secao DimensionaSecao(float M, float b, float h, const Constantes& k, float& epsCache) {
  M = std::fabs(M);
  const float d = h - DistanciaArmadura(h);
  const float Mlim = b * d * d / (1.4f * k.K);
  Secao s;
  if (M <= Mlim) {
    const float D = d * d - 3.92f * M / (k.fcd * 0.85f * 1.4f * b);
    const float beta = D < 0.0f ? k.betalim : (d - std::sqrt(D)) / d;
    s.As = 1.4f * M / ((1.0f - beta / 2.0f) * k.fyd * d);
  } else {
    // Compression steel 3 cm from the compressed face; its strain is fixed by the
    // first section of the pass that needs it.
    if (epsCache < 0.0f) epsCache = 3.5f * (1.0f - 2.4f / (k.betalim * d));
    const float e = epsCache;
    float sigma;
    if (!k.frio) {
      sigma = e <= k.epslim ? 2.1f * e : k.fyd;
    } else if (e <= 0.7f * k.epsyd) {
      sigma = 2.1f * e;
    } else if (e <= k.epsyd) {
      sigma = (1.35f - e / (2.0f * k.epsyd)) * e * 2.1f;
    } else if (e <= k.epsyd + 2.0f) {
      sigma = (0.85f + 0.075f * (e - k.epsyd)) * k.fyd;
    } else {
      sigma = k.fyd;
    }
    s.Asl = (M - Mlim) * 1.61f / ((d - 3.0f) * sigma);
    s.As = 1.4f * Mlim / ((1.0f - k.betalim / 2.0f) * k.fyd * d) + s.Asl;
  }
  s.As = Centesimos(s.As);
  s.Asl = Centesimos(s.Asl);
  return s;
}

int EscolheBitola(float A, float bw1, const ParametrosViga& p) {
  // Only allowed diameters with a bar area count (the wire row ends in empty entries).
  int escolhido = -1, ultimo = -1;
  for (int k = 0; k < kTabFerroLinha; ++k) {
    const float area = AreaBarra(p, k);
    if (p.BitolasPrincViga[k] != 1 || area <= 0.0f) continue;
    ultimo = k;
    const float c = std::fmax(2.0f, std::ceil(A / area));
    if (std::floor(bw1 / (c - 1.0f)) > 3.0f) {
      escolhido = k;
      break;
    }
  }
  if (escolhido < 0) escolhido = ultimo >= 0 ? ultimo : 0;
  if (escolhido <= 3) return escolhido;
  // A thick bar: a thinner one is taken when its bars still leave more than 1 cm.
  int segundo = -1;
  ultimo = -1;
  for (int k = 0; k < kTabFerroLinha; ++k) {
    const float area = AreaBarra(p, k);
    if (p.BitolasPrincViga[k] != 1 || area <= 0.0f) continue;
    ultimo = k;
    const float c = std::ceil(A / area);
    const float esp = c > 1.0f ? std::floor(bw1 / (c - 1.0f)) : (c > 0.0f ? std::floor(bw1 / c) : bw1);
    if (esp > 1.0f) {
      segundo = k;
      break;
    }
  }
  return segundo >= 0 ? segundo : ultimo;
}

}  // namespace detalhe

using namespace detalhe;

namespace {
// Bars for an area: a count of 1 becomes 2, 0 stays 0.
int Quantidade(float As, float area) {
  if (area <= 0.0f) return 0;
  const int c = contagemSatura(std::ceil(As / area));
  return c == 1 ? 2 : c;
}
}  // namespace

void DimensionaFlexao(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r) {
  const int n = m.NumeroDeVaos;
  const Constantes k = ConstantesFlexao(p);
  float eps = -1.0f;
  const float ML = r.MomentoBalancoEsq, MR = r.MomentoBalancoDir;

  r.WengEsqAs = r.WengDirAs = 0.0f;
  if (ML == 0.0f) r.WengEsqAs = DimensionaSecao(r.WengEsq, r.bwVao[1], r.hVao[1], k, eps).As;
  if (MR == 0.0f) r.WengDirAs = DimensionaSecao(r.WengDir, r.bwVao[n], r.hVao[n], k, eps).As;

  r.ProblemaFlexao = r.ProblemaCortante = r.ProblemaAltura = 0;
  const float tol = 1.0f + p.tolemome / 100.0f;
  auto marca = [&](const Secao& s) {
    if (s.Asl > tol * s.As / 3.0f) r.ProblemaFlexao = 1;
    if (s.Asl > 0.0f) r.ProblemaArmaduraDupla = 1;
  };
  auto vento = [&](int s) {
    if (p.ComandoAtivo == 1003 && p.temefeitovento == 1 && s <= n)
      return std::fmax(std::fabs(p.MomentoVentoE[s]), std::fabs(p.MomentoVentoD[s]));
    return 0.0f;
  };

  for (int s = 1; s <= n || (s == n + 1 && MR != 0.0f); ++s) {
    // Support s: the lower of its two neighbouring sections.
    int vs = s;
    const bool esquerdaConta = s > 1 || ML != 0.0f;
    if (esquerdaConta && r.hVao[s - 1] < r.hVao[s]) vs = s - 1;
    const Secao a = DimensionaSecao(std::fabs(r.MomentoApoio[s]) + vento(s), r.bwVao[vs], r.hVao[vs], k, eps);
    r.AcoApoio[s][0] = a.As;
    r.AcoApoio[s][1] = a.Asl;
    marca(a);
    if (s > n) break;
    // Span s: the flange width when the flange alone carries the moment.
    const float cAnterior = DistanciaArmadura(r.hVao[vs]);
    const float bf = m.blinhaVao[s], hf = m.hlinhaVao[s];
    float b = r.bwVao[s];
    if (bf != 0.0f &&
        0.85f * k.fcd * bf * hf * (r.hVao[s] - cAnterior - hf / 2.0f) >= 1.4f * std::fabs(r.MomentoVao[s]))
      b = bf;
    const Secao v = DimensionaSecao(std::fabs(r.MomentoVao[s]) + vento(s), b, r.hVao[s], k, eps);
    r.AcoVao[s][0] = v.As;
    r.AcoVao[s][1] = v.Asl;
    marca(v);
  }

  // One bottom and one top diameter for the beam.
  float inferior = 0.0f, superior = 0.0f;
  for (int i = 0; i <= n + 1; ++i) {
    inferior = std::fmax(inferior, std::fmax(r.AcoVao[i][0], r.AcoApoio[i][1]));
    superior = std::fmax(superior, std::fmax(r.AcoApoio[i][0], r.AcoVao[i][1]));
  }
  const float bw1 = r.bwVao[1];
  if (inferior == 0.0f) inferior = bw1 * 0.15f * r.hVao[1] / 100.0f;
  const int kInf = EscolheBitola(inferior, bw1, p);
  for (int v = 0; v <= n + 1; ++v) {
    r.BitolaVao[v] = kInf;
    r.QtdBarrasVao[v] = Quantidade(r.AcoVao[v][0], AreaBarra(p, kInf));
  }
  int kSup = kInf;
  if (superior > 0.0f) {
    kSup = EscolheBitola(superior, bw1, p);
    for (int s = 1; s <= n + 1; ++s) {
      r.BitolaApoio[s] = kSup;
      r.QtdBarrasApoio[s] = Quantidade(r.AcoApoio[s][0], AreaBarra(p, kSup));
    }
  }

  // Semi-fixed outer ends without a cantilever carry their end moment's steel.
  if (p.engaste == 1) {
    if (r.bwVao[0] <= 0.0f) {
      r.AcoApoio[1][0] = r.WengEsqAs;
      r.AcoApoio[1][1] = 0.0f;
      r.MomentoApoio[1] = r.WengEsq;
      r.BitolaApoio[1] = kSup;
      r.QtdBarrasApoio[1] = Quantidade(r.WengEsqAs, AreaBarra(p, kSup));
    }
    if (r.bwVao[n + 1] <= 0.0f) {
      r.AcoApoio[n + 1][0] = r.WengDirAs;
      r.AcoApoio[n + 1][1] = 0.0f;
      r.MomentoApoio[n + 1] = r.WengDir;
      r.BitolaApoio[n + 1] = kSup;
      r.QtdBarrasApoio[n + 1] = Quantidade(r.WengDirAs, AreaBarra(p, kSup));
    }
  }

  // Height below a tenth of the span.
  const float t10 = 1.0f - p.tole10por / 100.0f;
  for (int v = 0; v <= n + 1; ++v)
    if (m.ComprimentoVao[v] > 0.0f && r.hVao[v] < t10 * std::floor(10.0f * m.ComprimentoVao[v])) r.ProblemaAltura = 1;
}

}  // namespace vz::travex::calc
