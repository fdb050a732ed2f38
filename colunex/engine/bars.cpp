/*
 * Turns a column's required steel area into main bars and stirrups, and counts the bars a section
 * takes at a given spacing. EscolheBitola settles the stirrup diameter, walks the main diameters
 * upward until the bar count fits, then derives stirrup spacing, length and area from the diameter
 * it found. LimitesDeBarras counts at the largest, the minimum and twice the minimum spacing, the
 * three limits EscolheBitola receives as qtdMinima, qtdMaxima and qtdMedia.
 */
#include "colunex/engine/bars.h"

#include <algorithm>
#include <cmath>

#include "shared/bartable.h"
#include "shared/checked.h"

namespace vz::colunex {

namespace {

// Up to the next length divisible by 5 cm.
float multiploDe5(double v) { return static_cast<float>(std::ceil(v / 5.0) * 5.0); }

// Only erro and mensagem change; fields filled before the refusal stay in the result, so erro must
// be read first.
ResultadoBitola falha(ResultadoBitola r, const char* texto) {
  r.erro = 99;
  r.mensagem = texto;
  return r;
}

}  // namespace

ResultadoBitola EscolheBitola(const EntradaBitola& e, const ConfigBitola& c) {
  ResultadoBitola r;
  if (e.As == 0.0f) return r;  // nothing to choose; the caller keeps what it had
  r.erro = 0;
  if (e.L <= 0.0f || e.Area <= 0.0f || e.bw <= 0.0f)
    return falha(r, "Pilar sem seção ou pé direito definido: barras não escolhidas.");

  // The stirrup is the first allowed diameter of the wire row.
  int32_t jt = -1;
  for (int j = 0; j < kTabFerroLinha; ++j)
    if (c.BitolasSecunPilar[j] == 1 && areatabferro[entradaTabFerro(2, j)] > 0.0f) {
      jt = j;
      break;
    }
  if (jt < 0) return falha(r, "Nenhuma bitola de estribo válida na lista de Bitolas para Pilares");

  // Main bars: from the start position up, the first allowed diameter whose
  // count is within the limit.
  const int linha = c.UnitAcoPilar == 0 ? 0 : 1;
  const bool forcada = e.bitolaDefinida < 0;
  const int inicio = !forcada ? 0 : (e.bitolaDefinida == -99 ? 0 : negaSatura(e.bitolaDefinida));
  // A forced start may use every bar that fits at the minimum spacing. The automatic choice stops
  // at the count for twice that spacing, so it moves on to a later diameter sooner.
  const int32_t limite = forcada ? e.qtdMaxima : e.qtdMedia;
  const float esp = std::min(static_cast<float>(c.esp_max_pp), 2.0f * e.bw);
  r.espemaxppnbr = esp;
  bool cabeNoMinimo = false;
  int escolhida = -1;
  int32_t N = 0;
  float fi = 0.0f;
  for (int p = inicio; p < kTabFerroLinha && escolhida < 0; ++p) {
    if (c.BitolasPrincPilar[p] != 1) continue;
    const float a = areatabferro[entradaTabFerro(linha, p)];
    if (a <= 0.0f) continue;
    const int32_t n = contagemSatura(std::ceil(e.As / a));
    // Bars go in pairs: a need of 5 gives 4 here and 6 after the next line.
    N = 2 * (n / 2);
    if (n > N) N += 2;
    if (e.tipo == 1) {
      N = std::max(N, 4);
      const int32_t m = N / 2;
      // At least 4 bars means m >= 2, so the divisor is never zero. With h = 100, bw = 20, esp =
      // 40 and N = 4, the gap of 100 is too wide and N becomes 2 * (3 + 1) = 8.
      if (esp > 0.0f && e.h / static_cast<float>(m - 1) > esp) {
        N = 2 * (contagemSatura(std::ceil(e.h / esp)) + 1);
        if (e.bw > esp) N += 2 * contagemSatura(std::floor(e.bw / esp));
      }
    }
    N = std::max(N, e.qtdMinima);
    fi = diametroDaBarra(a);
    // Tells the two refusals apart: some diameter fitted at the minimum spacing but not within the
    // limit, or none fitted at all.
    if (N <= e.qtdMaxima) cabeNoMinimo = true;
    if (N <= limite) escolhida = p;
  }
  if (escolhida < 0)
    return falha(r, cabeNoMinimo ? "Diminuir o espacamento minimo ou Aumentar lista de Bitolas"
                                 : "Aumentar a lista de Bitolas para Pilares ou alterar espacamento minimo ");

  r.BitolaFerro = escolhida;
  r.QtdFerros = N;
  // L = 3 m with fi = 1.25 cm gives 300 + 67.5, rounded up to 368 cm.
  r.ComprFerro = static_cast<float>(std::ceil(100.0 * e.L + 54.0 * fi));
  r.CodigoFerro = 81;

  // Shear demand of V = 2M/L.
  r.FYD = static_cast<float>(c.AcoPrincPilar / 11.5);
  const double M = std::max(e.MomentoBw, e.MomentoH);
  const double Lcm = 100.0 * e.L;
  const double rhow =
      (1.15 * 2000.0 * M / (Lcm * e.Area) - 1.5 * std::sqrt(140.0 * c.FCKPilar)) / (1000.0 * r.FYD);
  const double exigida = rhow < 0 ? 0.0 : 100.0 * rhow;
  r.armaduraCortante = static_cast<float>(exigida);

  // Stirrups.
  const float at = areatabferro[entradaTabFerro(2, jt)];
  const double fit = diametroDaBarra(at);
  r.BitolaEstribo = jt;
  // The smallest of three bounds, in whole centimetres: bw = 25, fi = 1.3 and AcoSecunPilar = 50
  // give 20, then 15.6, then 15.
  double s = std::min(double(e.bw), 20.0);
  s = std::min(s, (c.AcoSecunPilar <= 39 ? 21.0 : 12.0) * fi);
  s = std::floor(s);
  if (s < 1.0) return falha(r, "Pilar sem seção ou pé direito definido: barras não escolhidas.");
  const double ganchos = 2.0 * (5.0 * fit + 3.1416 * 1.5 * fit);
  const double cb = e.cobrimento;
  switch (e.tipo) {
    case 1:
      // For 20 x 40 with cover 2.5 and fit = 0.5: 30 + 70 + 9.71 = 109.71, cut at 110 cm.
      r.ComprEstribo = multiploDe5(2 * (e.bw - 2 * cb) + 2 * (e.h - 2 * cb) + ganchos);
      break;
    case 2:
    case 3:
    case 4:
      r.ComprEstribo = multiploDe5(2 * (e.bw - 2 * cb) + 2 * (e.hlinha - 2 * cb) + ganchos);
      r.ComprEstribo2 = multiploDe5(2 * (e.blinha - 2 * cb) + 2 * (e.h - 2 * cb) + ganchos);
      break;
    case 5:
      r.ComprEstribo = multiploDe5(3.1416 * (e.bw - 2 * cb) + ganchos);
      break;
    default: break;
  }
  r.QtdEstribos = contagemSatura(Lcm / s);
  r.EspacEstribo = contagemSatura(s);
  r.AreaEstribo = static_cast<float>(std::ceil(100.0 * (at * 100.0 / s)) / 100.0);
  if (exigida > r.AreaEstribo) {
    if (c.verificaCortante) {
      r.AreaEstribo = static_cast<float>(exigida);
      // With at = 0.2 and a demand of 2.5 cm²/m, the spacing becomes 20 / 2.5 = 8 cm.
      r.EspacEstribo = contagemSatura(std::floor(100.0 * at) / exigida);
    } else {
      r.aviso = "armadura do cortante V=2M/L maior que estribo pilar";
    }
  }
  return r;
}

bool LimitesDeBarras(int32_t tipo, float bw, float h, float blinha, float hlinha, double c, float espMax,
                     int32_t espMin, LimitesBarras& lim) {
  if (espMax <= 0.0f || espMin <= 0) return false;
  auto conta = [&](double s) -> int32_t {
    // Bars between two corners, none when the side is short: a clear 35 cm at s = 10 gives
    // floor(2.5) = 2.
    auto I = [s](double x) { return std::max(0, contagemSatura(std::floor(x / s - 1.0))); };
    switch (tipo) {
      case 1: return 4 + 2 * I(bw - 2 * c) + 2 * I(h - 2 * c);
      case 2: return 8 + 3 * I(bw - 2 * c) + 3 * I(h - 2 * c) + 2 * I(blinha - bw - 2 * c) + 2 * I(hlinha - h - 2 * c);
      case 3:
        return 10 + 3 * I(bw - 2 * c) + 4 * I(0.5 * (blinha - bw) - 2 * c) + 4 * I(h - 2 * c) +
               2 * I(hlinha - h - 2 * c);
      case 4:
        return 12 + 4 * I(bw - 2 * c) + 4 * I(0.5 * (blinha - bw) - 2 * c) + 4 * I(h - 2 * c) +
               4 * I(0.5 * (hlinha - h) - 2 * c);
      default: return contagemSatura(3.1416 * bw / s);
    }
  };
  if (tipo < 1 || tipo > 5) return false;
  lim.minimo = conta(espMax);
  lim.maximo = conta(espMin);
  lim.medio = conta(2.0 * espMin);
  // Only the lower limit of a circular section is raised to four; the other two stay as counted.
  if (tipo == 5 && lim.minimo <= 3) lim.minimo = 4;
  return true;
}

}  // namespace vz::colunex
