// Validation of a span model, one pass of analysis and design, and the whole
// calculation with its height options.
#include <cmath>
#include <cstdio>

#include "travex/calc/viga.h"

namespace vz::travex::calc {

namespace {

std::string Formata(const char* fmt, int a, int b = 0, double c = 0.0) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, a, b, c);
  return buf;
}

std::string NomeVao(int v, int n) {
  if (v == 0) return "balanço esquerdo";
  if (v == n + 1) return "balanço direito";
  return "vão " + std::to_string(v);
}

}  // namespace

std::string ValidaModelo(const ModeloViga& m, const ParametrosViga& p) {
  const int n = m.NumeroDeVaos;
  const int viga = m.NumeroViga;
  if (n < 1 || n > kMaxVaosInternos)
    return Formata("Viga %d: %d vãos entre apoios; a viga deve ter de 1 a 11.", viga, n);
  if (n == kMaxVaosInternos && m.bwVao[n + 1] > 0.0f)
    return Formata("Viga %d: um balanço direito após 11 vãos não cabe no registro da viga.", viga);
  if (!(p.FckVigar > 0.0f)) return Formata("Viga %d: resistência do concreto (fck) nula.", viga);
  if (p.AcoPrincViga <= 0) return Formata("Viga %d: categoria do aço principal nula.", viga);

  const detalhe::Constantes k = detalhe::ConstantesFlexao(p);
  // Below this effective depth the compression steel 3 cm from the top would be
  // stretched rather than compressed.
  const float dMinimo = std::fmax(3.0f, 2.4f / k.betalim);
  for (int v = 0; v <= n + 1; ++v) {
    const bool balanco = v == 0 || v == n + 1;
    if (balanco && !(m.bwVao[v] > 0.0f)) continue;
    const std::string onde = "Viga " + std::to_string(viga) + ", " + NomeVao(v, n) + ": ";
    const float L = m.ComprimentoVao[v], bw = m.bwVao[v], h = m.hVao[v];
    if (balanco ? L < 0.0f : !(L > 0.0f)) return onde + "comprimento nulo.";
    if (!(bw > 0.0f)) return onde + "largura bw nula.";
    if (!(h > 0.0f)) return onde + "altura h nula.";
    if (!(h - DistanciaArmadura(h) > dMinimo) || !(h - std::fmax(2.0f, p.cobri_pv) > 0.0f)) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "altura de %.0f cm insuficiente para a armadura.", h);
      return onde + buf;
    }
    if (m.blinhaVao[v] < 0.0f || m.hlinhaVao[v] < 0.0f) return onde + "mesa com dimensão negativa.";
    if (m.NumeroDeCargas[v] < 0 || m.NumeroDeCargas[v] > kCargas - 1)
      return onde + Formata("%d trechos de carga; o máximo é 10.", m.NumeroDeCargas[v]);
    for (int j = 1; j <= m.NumeroDeCargas[v]; ++j)
      if (m.ComprimentoTrecho[v][j] < 0.0f) return onde + Formata("trecho de carga %d com comprimento negativo.", j);
  }
  return {};
}

bool CalculaPasso(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r, MessageSink* msg) {
  const std::string erro = ValidaModelo(m, p);
  if (!erro.empty()) {
    r = ResultadoViga{};
    if (msg) msg->mostra(kTituloCritica, erro);
    return false;
  }
  AnalisaViga(m, p, r);
  DimensionaFlexao(m, p, r);
  DimensionaCortanteTorcao(m, p, r);
  VerificaFlecha(m, p, r);
  return true;
}

bool CalculaViga(ModeloViga& m, const ParametrosViga& p, const OpcoesAltura& o, ResultadoViga& r,
                 MessageSink* msg) {
  const int n = m.NumeroDeVaos;
  if ((o.dezPorCento || o.flechaMaxima || o.subArmacao) && !(o.Hmm > 0.0f)) {
    r = ResultadoViga{};
    if (msg) msg->mostra(kTituloCritica, Formata("Viga %d: o passo da altura (Hmm) deve ser maior que zero.", m.NumeroViga));
    return false;
  }
  if (n < 1 || n > kMaxVaosInternos) return CalculaPasso(m, p, r, msg);  // refused with its message

  float hPavimento = o.hPavimento;
  if (o.hMinimo) {
    hPavimento = o.hProposta;
    for (int v = 0; v <= n + 1; ++v) m.hVao[v] = o.hProposta;
  }
  if (o.dezPorCento) {
    // The largest tenth of a span, less the tolerance, in whole steps; at
    // least the floor's default height.
    float H = 0.0f;
    for (int v = 0; v <= n + 1; ++v) {
      const float cand = (1.0f - p.tole10por / 100.0f) * 0.1f * m.ComprimentoVao[v] * 100.0f;
      float Hl = std::fmax(H, cand);
      const float arred = std::floor(Hl / o.Hmm) * o.Hmm;
      Hl = arred < Hl ? arred + o.Hmm : arred;
      H = std::fmax(hPavimento, Hl);
    }
    for (int v = 0; v <= n + 1; ++v) m.hVao[v] = H;
    if (o.bwMinimo)
      for (int v = 0; v <= n + 1; ++v)
        if (m.bwVao[v] > 0.0f && m.bwVao[v] < o.bwProposto) m.bwVao[v] = o.bwProposto;
  }

  for (int passo = 1; passo <= 10; ++passo) {
    if (!CalculaPasso(m, p, r, msg)) return false;
    const bool sobe = (o.flechaMaxima && r.ProblemaFlecha) || (o.subArmacao && r.ProblemaArmaduraDupla);
    if (!sobe) break;
    for (int v = 0; v <= n + 1; ++v) m.hVao[v] += o.Hmm;
    // The height raised after the tenth pass is checked too, so that the stored
    // results are those of the stored sections; a beam that still fails keeps
    // its deflection or double-reinforcement flag.
    if (passo == 10 && !CalculaPasso(m, p, r, msg)) return false;
  }
  if (r.ProblemaTorcao && msg)
    msg->mostra(kTituloCritica, Formata("Viga %d , aumente a dimensão para combater a  torção", m.NumeroViga));
  return true;
}

}  // namespace vz::travex::calc
