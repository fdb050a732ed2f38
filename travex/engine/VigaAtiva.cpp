/*
 * Works on the active beam held in st.Vigas: counts its bars, formats it for the screen, moves
 * between its spans and takes edited text back into the record. completaViga runs on a beam
 * already loaded and leaves the bar counts that vistaViga then shows. The functions that take text
 * parse what they need before changing anything, then save. alteraTodasVigas and
 * verificaFissuraPiso instead go record by record through the floor's beam file, using a local
 * copy.
 */
#include "travex/engine/VigaAtiva.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>

#include "shared/bartable.h"
#include "shared/checked.h"
#include "shared/model/arquivos.h"
#include "shared/numbers.h"
#include "shared/textio.h"
#include "travex/engine/ArquivosViga.h"
#include "travex/engine/GravacaoCalculo.h"

namespace vz::travex {

namespace fs = std::filesystem;

namespace {

constexpr int kLinhaArame = 2;  // bar-table row of the stirrup wires

// Interior spans of a record, kept inside its tables (spans 0..n+1 and the
// twelve-entry shear and stirrup tables).
int32_t vaosInternos(const TVigaCalculo& V) { return std::clamp(V.NumeroDeVaos, 0, int32_t(kVaosViga) - 2); }

std::string f0(double v) { return commaFormat("%.0f", v); }
std::string f1(double v) { return commaFormat("%.1f", v); }
std::string f2(double v) { return commaFormat("%.2f", v); }

// Position of a support as the packed descriptor holds it: in single precision
// a width of 128 mm or more leaves about 0,015 cm of the position, and the
// choice file keeps one decimal, so the position is shown to the millimetre
// (-7,50, not the -7,51 the float's last digit would give).
std::string posicaoApoio(double p) { return f2(std::round(p * 10.0) / 10.0); }

// Gives a single space for an index outside 0..9 or an entry outside the table; barras relies on
// that exact value to show a dash. strnlen bounds the read of an entry that fills its field with
// no terminator.
std::string nomeBarra(int linha, int32_t k) {
  if (k < 0 || k > 9) return " ";
  const int e = entradaTabFerro(linha, k);
  if (e < 0 || e >= kTabFerroEntradas) return " ";
  return std::string(tabferro[e], strnlen(tabferro[e], sizeof tabferro[e]));
}

// The range and the open file are tested before the read, so callers can pass any number and just
// skip on false.
bool leRegistro(EstadoTravex& st, int32_t r, TVigaCalculo& V) {
  return r >= 1 && r <= st.NumeroDeVigas && st.ArquivoViga.isOpen() && st.ArquivoViga.get(r, V);
}

}  // namespace

// ---------------------------------------------------------------------------
void contaBarras(TVigaCalculo& V, const MateriaisViga& mat, int32_t estr_duplos) {
  const int32_t n = vaosInternos(V);
  const int linha = mat.linhaPrincipal();
  // Stirrups per metre, over the spans that exist (the twelve-entry Asw table
  // bounds the last one).
  const int32_t j0 = V.ComprimentoVao[0] == 0.0f ? 1 : 0;
  const int32_t j1 = std::min(V.ComprimentoVao[n + 1] == 0.0f ? n : n + 1, int32_t(kCortantesViga) - 1);
  for (int32_t j = j0; j <= j1; ++j) {
    // A web wider than estr_duplos gets four legs per stirrup instead of two; a width equal to the
    // limit stays at two.
    const float pernas = V.bwVao[j] > float(estr_duplos) ? 4.0f : 2.0f;
    const float a = areaBitola(kLinhaArame, V.BitolaEstriboVao[j]);
    // Steel areas come from the record: a count beyond any real one (or from
    // inf or NaN) is held by the checked count helper.
    int32_t c = a > 0.0f ? contagemSatura(std::ceil(double(V.AswVao[j][0]) / double(pernas * a))) : 1;
    // With a steel need of 4.2 and a wire area of 0.5, two legs give ceil(4.2 / 1.0) = 5 and four
    // legs give ceil(4.2 / 2.0) = 3. A wire with no area, or a need of 0, ends as one stirrup.
    V.QtdEstribosVao[j] = std::max(c, 1);
  }
  for (int32_t j = 0; j <= n + 1; ++j) {
    // Bottom bars: at least two. Top bars: one becomes two, none stays none.
    const float av = areaBitola(linha, V.BitolaVao[j]);
    // A need of 3.1 with bars of 0.8 gives 3.875, so 4 bars. A bar size with no area falls back to
    // the minimum of two.
    int32_t c = av > 0.0f ? contagemSatura(std::ceil(double(V.AcoVao[j][0] / av))) : 2;
    V.QtdBarrasVao[j] = c <= 2 ? 2 : c;
    const float aa = areaBitola(linha, V.BitolaApoio[j]);
    // Here a bar size with no area gives 0, not two: top steel may be absent. A need of 0.6 with
    // bars of 0.8 rounds up to 1 and is then raised to 2.
    c = aa > 0.0f ? contagemSatura(std::ceil(double(V.AcoApoio[j][0] / aa))) : 0;
    V.QtdBarrasApoio[j] = c == 1 ? 2 : std::max(c, 0);
  }
}

// Lays the beam's saved choices over the loaded record and recounts the bars last, so that the
// counts match the record as the choice file left it. Without an active beam only the old note is
// cleared.
void completaViga(EstadoTravex& st, MessageSink&) {
  st.notaEscolha.clear();
  if (st.VigaAtiva <= 0) return;
  // The scales are read into a copy and taken over only on success, so a rejected file leaves
  // those of the state as they were.
  EscalasDesenho esc{st.Esch, st.Escv};
  const fs::path arquivo = caminhoEscolha(st.ObraEmUso, st.PisoAtivo, st.VigaAtiva);
  const auto r = lerArquivoEscolha(arquivo, st.Vigas, esc);
  if (r) {
    st.Esch = esc.Esch;
    st.Escv = esc.Escv;
  } else if (!r.arquivoAusente()) {
    // A choice file that no longer fits the beam, most often one of a
    // calculation made before the floor's model was written again, is passed
    // over as if absent: the record keeps its own values, and the screen says
    // so quietly instead of stopping every beam with a message.
    st.notaEscolha = "Escolhas de um cálculo anterior (" + arquivo.filename().string() +
                     ") ignoradas: não correspondem à viga.";
  }
  contaBarras(st.Vigas, st.materiais, st.parametros.estr_duplos);
}

// ---------------------------------------------------------------------------
void preparaVista(EstadoTravex& st, bool consideraTorcao) {
  TVigaCalculo& V = st.Vigas;
  // A single span under 0.08 m is not worth showing. The view moves to the left overhang when that
  // one has a moment, else to index 2, which is the right overhang when there is one interior
  // span.
  if (st.VaoAtivo == 1 && V.NumeroDeVaos == 1 && V.ComprimentoVao[1] < 0.08f)
    st.VaoAtivo = V.MomentoBalancoEsq != 0.0f ? 0 : 2;
  V.ConsideraTorcao = consideraTorcao ? 1 : 0;
}

namespace {

// Label of the k-th support (1-based) of the beam: "P%d(%d)" with the node and
// its column, else "P%d-V%d" with the node and the beam that carries it.
std::string rotuloApoio(EstadoTravex& st, const TVigaCalculo& V, int32_t k) {
  // Only nodes of type 1 count as supports, and the short circuit keeps the counter still on the
  // others. With types 1, 0, 1 the second support is the third node.
  int32_t achados = 0;
  for (int32_t j = 0; j < kNosViga; ++j) {
    if (V.TipoNo[j] != 1 || ++achados != k) continue;
    const int32_t m = V.No[j];
    if (m >= 1 && m <= st.NumeroDePontos && m < int32_t(st.Pontos.size()) &&
        st.Pontos[std::size_t(m)].NumeroPilar > 0)
      return cformat("P%d(%d)", m, st.Pontos[std::size_t(m)].NumeroPilar);
    TPilarCalculo P;
    // Without the node/column file the carrying beam is unknown: the node alone.
    if (m >= 1 && st.ArquivoPilar.isOpen() && st.ArquivoPilar.get(m, P)) {
      // Side effect: asking for the label of a support carried by a beam also replaces the state's
      // current column record.
      st.PILAR = P;
      return cformat("P%d-V%d", m, P.VigaApoio);
    }
    return cformat("P%d", m);
  }
  return "-";
}

// Serves both ends of a span in spite of its name: the caller passes support v for the left end
// and v + 1 for the right. Support 0 is never asked for, since the left overhang has a free left
// end.
void fimEsquerdo(const TVigaCalculo& V, int32_t e, int linha, std::string& M, std::string& fis, std::string& AsT,
                 std::string& AsC, std::string& Q, std::string& F) {
  M = f0(V.MomentoApoio[e]);
  fis = V.FissuraApoio[e] != 0 ? kLegendaFissura : "   ";
  AsT = f2(V.AcoApoio[e][0]);
  AsC = f2(V.AcoApoio[e][1]);
  Q = f0(V.QtdBarrasApoio[e]);
  F = nomeBarra(linha, V.BitolaApoio[e]);
}

// Values for the free end of an overhang. The crack text is not among them, so it keeps the
// default of the view.
void fimLivre(std::string& M, std::string& AsT, std::string& AsC, std::string& Q, std::string& F) {
  M = "0";
  AsT = AsC = "0,00";
  Q = "0";
  F = " ";
}

std::string barras(int32_t q, const std::string& nome) {
  if (q <= 0 || nome == " ") return "-";
  return std::to_string(q) + " ø " + nome;
}

}  // namespace

// Turns the state into text and flags without changing the beam record. Support v is the left end
// of span v and support v + 1 its right end; this numbering decides every pair of indices below. A
// span number out of range is clamped for the view only, and st.VaoAtivo keeps its value.
VistaViga vistaViga(EstadoTravex& st, const ProblemasContados& c) {
  const TVigaCalculo& V = st.Vigas;
  VistaViga w;
  const int32_t n = vaosInternos(V);
  const int32_t v = std::clamp(st.VaoAtivo, 0, n + 1);
  const int linha = st.materiais.linhaPrincipal();
  w.VaoAtivo = v;
  w.NumeroDeVaos = n;
  w.statusViga = V.Status == 3;
  w.VerificadaManualmente = V.VerificadaManual == 1;
  if (n == 0)
    w.aviso = "Viga ainda não calculada: sem vãos. Use \"Calcula Todas\".";
  else if (V.Status < 2)
    w.aviso = "Viga ainda não calculada.";
  // The note left by completaViga goes after the status warning, with a space only when there is
  // one.
  if (!st.notaEscolha.empty()) w.aviso += (w.aviso.empty() ? "" : " ") + st.notaEscolha;

  w.alinhavg = std::to_string(V.CodigoAlinhamento);
  // This box takes the record number in the file; the beam's own number goes to NomeA.
  w.NumeroViga = std::to_string(st.VigaAtiva);
  w.NomeA = std::to_string(V.NumeroViga);
  w.NumeVao = std::to_string(v);
  w.EscH = f0(st.Esch);
  w.EscV = f0(st.Escv);
  w.AltProp = f0(st.parametros.hpavimento);
  const ApoioDesempacotado ae = desempacotarApoio(V.Apoio[v]), ad = desempacotarApoio(V.Apoio[v + 1]);
  w.BPE = f0(ae.largura);
  w.PosPilarE = posicaoApoio(ae.posicao);
  w.BPD = f0(ad.largura);
  w.PosPilarD = posicaoApoio(ad.posicao);
  const float L = V.ComprimentoVao[v];
  w.Vao = f2(L);
  w.bwvg = f0(V.bwVao[v]);
  w.hvg = f0(V.hVao[v]);
  w.hlvg = f0(V.hlinhaVao[v]);
  w.bwlvg = f0(V.blinhaVao[v]);
  w.desvioeixo = f1(V.desvioeixo);
  w.linhasDeCarga = std::clamp(V.NumeroDeCargas[v], 0, int32_t(kCargasVao));
  // The record counts load rows from 1 and the view from 0. All rows are filled, even those past
  // linhasDeCarga.
  for (int r = 1; r <= kCargasVao; ++r) {
    LinhaCargaVista& l = w.cargas[std::size_t(r - 1)];
    l.qq = f2(V.CargaDistribuida[v][r]);
    l.pp = f2(V.CargaConcentrada[v][r]);
    l.indpi = V.PilarNascendo[v][r] > 0;
    l.bb = V.SemArranque[v][r] > 0;
    l.ttm = f2(V.TorcaoNo[v][r]);
    l.MTT = f2(V.TorcaoExcentrica[v][r]);
    l.ht = f2(V.DistanciaMeioTrecho[v][r]);
    l.htc = f2(V.DistanciaNo[v][r]);
    l.ss = f2(V.ComprimentoTrecho[v][r]);
  }
  w.Cortmin = f2(V.CortanteEstriboMinimo[v]);
  w.Cortmax = f2(V.CortanteMaximo[v] / 1.4f);

  if (v > 0)
    fimEsquerdo(V, v, linha, w.MAe, w.fissuesq, w.As1T, w.As1C, w.QFIA1, w.FA1);
  else
    fimLivre(w.MAe, w.As1T, w.As1C, w.QFIA1, w.FA1);
  if (v <= n)
    fimEsquerdo(V, v + 1, linha, w.MAd, w.fissudir, w.As2T, w.As2C, w.QFIA2, w.FA2);
  else
    fimLivre(w.MAd, w.As2T, w.As2C, w.QFIA2, w.FA2);

  const bool interno = v >= 1 && v <= n;
  w.Mv = interno ? f2(V.MomentoVao[v]) : "0,00";
  w.FLECHAVIGA = f2(V.Flecha[v]);
  w.valorcf = f2(V.Contraflecha[v]);
  w.flechaacidental = f2(V.FlechaVariavel[v]);
  w.contraFlecha = V.Contraflecha[v] > 0.0f;
  w.fissuvao = V.FissuraVao[v] != 0 ? kLegendaFissura : "   ";
  // Limits: span over 250 and over 350, in cm from the span in m.
  const float visual = L / 2.5f, vibracao = L / 3.5f;
  // A span of 5,00 m gives 2,00 cm here and 1,43 cm for vibration.
  w.Flemax = f2(visual);
  w.flechavibra = f2(vibracao);
  w.ValorContraf = "<= " + f2(vibracao);
  // The absolute value makes deflections of either sign count; one equal to the limit passes.
  w.flechaExcede = std::fabs(V.Flecha[v]) > visual;
  w.vibracaoExcede = std::fabs(V.FlechaVariavel[v]) > vibracao;
  if (interno) {
    w.AS3T = f2(V.AcoVao[v][0]);
    w.AS3C = f2(V.AcoVao[v][1]);
    w.QFIA3 = f0(V.QtdBarrasVao[v]);
    w.FA3 = nomeBarra(linha, V.BitolaVao[v]);
  } else {
    w.AS3T = w.AS3C = "0,00";
    w.QFIA3 = "0";
    w.FA3 = " ";
  }

  // Problem list, in the display's order; a flag whose box is unticked adds nothing.
  const std::pair<int32_t, bool> flags[] = {
      {V.ProblemaFlexao, c.UsaMomento},         {V.ProblemaCortante, c.UsaCortante},
      {V.ProblemaAltura, c.Usa10porcento},      {V.ProblemaFlecha, c.UsaFlecha},
      {V.ProblemaTorcao, c.usatorcao},          {V.ProblemaArmaduraDupla, c.UsaSubArma},
      {V.ProblemaFissura, c.usafissura}};
  static const char* const textos[] = {"Super Armada AS` > 30 % AS.", " Cortante >  Cortante Máximo.",
                                       " H < 10% do vão.",             " Flecha > Máxima.",
                                       " Torção (área insuficiente).", " Armadura Dupla.",
                                       " Fissuração nociva."};
  // Looks at every flag, ticked or not. A beam whose only problems are unticked therefore shows an
  // empty text, while one with no problem keeps the default text of the view.
  bool algum = false;
  for (const auto& f : flags) algum = algum || f.first != 0;
  if (algum) {
    w.Edit1.clear();
    for (int i = 0; i < 7; ++i)
      if (flags[i].first != 0 && flags[i].second) {
        w.Edit1 += textos[i];
        // The leading space separates the messages when they are joined in Edit1; the list holds
        // them apart, so it is dropped.
        w.problemas.push_back(textos[i][0] == ' ' ? textos[i] + 1 : textos[i]);
      }
  }

  // The shear tables are shorter than the span tables, so a span past their end shows the last
  // entry. QtdEstribosVao and BitolaEstriboVao are still read by the true span.
  const int32_t vs = std::min(v, int32_t(kCortantesViga) - 1);
  w.CE = f2(V.CortanteEsq[vs]);
  w.CD = f2(V.CortanteDir[vs]);
  w.ASWE = w.ASWD = f2(V.AswVao[vs][0]);
  w.ESPACA1 = f0(V.QtdEstribosVao[v]);
  w.FIED = nomeBarra(kLinhaArame, V.BitolaEstriboVao[v]);

  // A beam with n interior spans has supports 1..n+1: with n = 3, span 2 lies between supports 2
  // and 3. An overhang has a single support, so only one of the two labels is filled.
  if (n == 0) {
    w.VaoTexto = "-";
    w.AP1 = w.AP2 = std::string("-");
  } else if (v == 0) {
    w.VaoTexto = "Bal ESQ";
    w.AP1 = rotuloApoio(st, V, 1);
  } else if (v == n + 1) {
    w.VaoTexto = "Bal DIR";
    w.AP2 = rotuloApoio(st, V, n + 1);
  } else {
    w.VaoTexto = cformat("->%d", v);
    w.AP1 = rotuloApoio(st, V, v);
    w.AP2 = rotuloApoio(st, V, v + 1);
  }
  w.bitolaMAe = V.BitolaApoio[v];
  w.bitolaE = V.BitolaEstriboVao[v];
  w.bitolaMAd = V.BitolaApoio[v + 1];
  w.bitolaMv = V.BitolaVao[v];

  // Summary of every span that exists.
  for (int32_t s = 0; s <= n + 1; ++s) {
    const bool balanco = s == 0 || s == n + 1;
    // An overhang gets a column only if it has a length; interior spans are listed whatever theirs
    // is.
    if (balanco && V.ComprimentoVao[s] <= 0.0f) continue;
    ColunaVao col;
    col.vao = s;
    col.titulo = s == 0 ? "Bal ESQ" : s == n + 1 ? "Bal DIR" : cformat("Vão %d", s);
    col.comprimento = f2(V.ComprimentoVao[s]);
    col.secao = f0(V.bwVao[s]) + " x " + f0(V.hVao[s]);
    col.MAe = s > 0 ? f0(V.MomentoApoio[s]) : "0";
    col.MAd = s <= n ? f0(V.MomentoApoio[s + 1]) : "0";
    col.Mv = balanco ? "0,00" : f2(V.MomentoVao[s]);
    col.AsE = s > 0 ? f2(V.AcoApoio[s][0]) : "0,00";
    col.AsD = s <= n ? f2(V.AcoApoio[s + 1][0]) : "0,00";
    col.AsV = balanco ? "0,00" : f2(V.AcoVao[s][0]);
    col.barrasE = s > 0 ? barras(V.QtdBarrasApoio[s], nomeBarra(linha, V.BitolaApoio[s])) : "-";
    col.barrasD = s <= n ? barras(V.QtdBarrasApoio[s + 1], nomeBarra(linha, V.BitolaApoio[s + 1])) : "-";
    col.barrasV = balanco ? "-" : barras(V.QtdBarrasVao[s], nomeBarra(linha, V.BitolaVao[s]));
    const int32_t ss = std::min(s, int32_t(kCortantesViga) - 1);
    col.CE = f2(V.CortanteEsq[ss]);
    col.CD = f2(V.CortanteDir[ss]);
    col.estribos = "ø " + nomeBarra(kLinhaArame, V.BitolaEstriboVao[s]) + " - " + std::to_string(V.QtdEstribosVao[s]) +
                   "/m";
    col.flecha = f2(V.Flecha[s]);
    col.flechaExcede = std::fabs(V.Flecha[s]) > V.ComprimentoVao[s] / 2.5f;
    // A cracked support marks the columns on both sides of it. The tests on s keep the free ends
    // of the overhangs from looking up a support.
    col.fissura = V.FissuraVao[s] != 0 || (s > 0 && V.FissuraApoio[s] != 0) || (s <= n && V.FissuraApoio[s + 1] != 0);
    w.vaos.push_back(std::move(col));
  }
  return w;
}

// ---------------------------------------------------------------------------
bool vaoAnterior(EstadoTravex& st) {
  if (st.VigaAtiva == 0) return false;
  const TVigaCalculo& V = st.Vigas;
  const int32_t n = vaosInternos(V);
  int32_t v = st.VaoAtivo - 1;
  // Stepping back from 0 tries the right overhang. If that has no moment the step falls to 0, and
  // from 0 to span 1 when the left overhang has none either. The right side must be tested first,
  // because its fallback relies on the test of the left that follows.
  if (v < 0) v = n + 1;
  if (v > n + 1) v = 0;
  if (v > n && V.MomentoBalancoDir == 0.0f) v = 0;
  if (v == 0 && V.MomentoBalancoEsq == 0.0f) v = 1;
  st.VaoAtivo = v;
  return true;
}

bool vaoProximo(EstadoTravex& st) {
  if (st.VigaAtiva == 0) return false;
  const TVigaCalculo& V = st.Vigas;
  const int32_t n = vaosInternos(V);
  const int32_t o = st.VaoAtivo;
  int32_t v = o + 1;
  // Keeps the step from the left overhang off the short span that preparaVista also avoids: it
  // goes straight to the right overhang.
  if (o == 0 && n == 1 && V.ComprimentoVao[1] < 0.08f) {
    v = 2;  // over a single span too short to show
    if (v > n + 1) v = 0;
  } else {
    if (v < 0) v = n + 1;
    if (v > n + 1) v = 0;
  }
  if (v == 0 && V.MomentoBalancoEsq == 0.0f) v = 1;
  // The left overhang is tested again inside, because this branch can set v to 0 after the test
  // above has passed. With three spans and no overhangs, a step from span 3 goes 4, 0, 1.
  if (v > n && V.MomentoBalancoDir == 0.0f) {
    v = 0;
    if (V.MomentoBalancoEsq == 0.0f) v = 1;
  }
  st.VaoAtivo = v;
  return true;
}

// ---------------------------------------------------------------------------
namespace {

// Numbers of the section and support boxes, all read before anything changes.
struct ValoresSecao {
  double BPE = 0, PosPilarE = 0, BPD = 0, PosPilarD = 0, EscH = 0, EscV = 0, desvioeixo = 0;
  int32_t alinhavg = 0;
  double bw = 0, h = 0, hf = 0, bf = 0;
};

// Reads boxes one after another and stops at the first bad one: later calls return at once, so the
// user sees a single message. The target of a failed read keeps its value. Callers can chain reads
// and test ok only at the end.
struct Leitor {
  MessageSink& msg;
  bool ok = true;
  void real(const std::string& texto, const char* caixa, double& x) {
    if (!ok) return;
    const auto v = parseUserNumber(texto);
    if (!v) {
      msg.mostra(kTituloCritica, cformat("Valor inválido em %s: \"%s\". Nada foi alterado.", caixa, texto.c_str()));
      ok = false;
      return;
    }
    x = *v;
  }
  void inteiro(const std::string& texto, const char* caixa, int32_t& x) {
    double d = 0;
    real(texto, caixa, d);
    if (!ok) return;
    // Turns down 12,5 as well as values too big for the cast below; a NaN fails the first test and
    // an infinity the second.
    if (d != std::floor(d) || std::fabs(d) > 1e9) {
      msg.mostra(kTituloCritica, cformat("Valor inválido em %s: \"%s\". Nada foi alterado.", caixa, texto.c_str()));
      ok = false;
      return;
    }
    x = int32_t(d);
  }
};

// The order of the reads decides which box is named when several are wrong.
bool leApoiosEscalas(const TextosSecao& t, ValoresSecao& v, Leitor& l) {
  l.real(t.BPE, "largura do apoio esquerdo", v.BPE);
  l.real(t.PosPilarE, "posição do apoio esquerdo", v.PosPilarE);
  l.real(t.BPD, "largura do apoio direito", v.BPD);
  l.real(t.PosPilarD, "posição do apoio direito", v.PosPilarD);
  l.real(t.EscH, "escala horizontal", v.EscH);
  l.real(t.EscV, "escala vertical", v.EscV);
  l.inteiro(t.alinhavg, "alinhamento", v.alinhavg);
  l.real(t.desvioeixo, "desvio do eixo", v.desvioeixo);
  return l.ok;
}

bool leSecao(const TextosSecao& t, ValoresSecao& v, Leitor& l) {
  l.real(t.bwvg, "bw", v.bw);
  l.real(t.hvg, "h", v.h);
  l.real(t.hlvg, "h'", v.hf);
  l.real(t.bwlvg, "bw'", v.bf);
  return l.ok;
}

// Changes memory only; the caller must save. The right support of a span is also the left support
// of the next one, so an edit here shows in both.
void aplicaApoiosEscalas(EstadoTravex& st, const ValoresSecao& v) {
  TVigaCalculo& V = st.Vigas;
  // One less than the last span index, because the entry after e is written too.
  const int32_t e = std::clamp(st.VaoAtivo, 0, int32_t(kVaosViga) - 2);
  V.Apoio[e] = empacotarApoio(v.BPE, v.PosPilarE);
  V.Apoio[e + 1] = empacotarApoio(v.BPD, v.PosPilarD);
  st.Esch = float(v.EscH);
  st.Escv = float(v.EscV);
  V.CodigoAlinhamento = v.alinhavg;
  V.desvioeixo = float(v.desvioeixo);
}

}  // namespace

// False before the values are applied means the record is untouched. If only the final save fails,
// st.Vigas already holds the new values.
bool alteraVaoAtivo(EstadoTravex& st, const TextosSecao& t, MessageSink& msg) {
  if (st.VigaAtiva == 0) return false;
  // Changes to a beam of a model that is no longer the floor's would be lost.
  if (!confereModeloLido(st, msg, kNadaGravado)) return false;
  ValoresSecao v;
  Leitor l{msg};
  if (!leApoiosEscalas(t, v, l) || !leSecao(t, v, l)) return false;
  aplicaApoiosEscalas(st, v);
  const int32_t s = std::clamp(st.VaoAtivo, 0, int32_t(kVaosViga) - 1);
  TVigaCalculo& V = st.Vigas;
  V.bwVao[s] = float(v.bw);
  V.hVao[s] = float(v.h);
  V.hlinhaVao[s] = float(v.hf);
  V.blinhaVao[s] = float(v.bf);
  return salvaVigaAtiva(st, msg);
}

bool alteraTodosVaos(EstadoTravex& st, const TextosSecao& t, MessageSink& msg) {
  if (st.VigaAtiva == 0) return false;
  // Changes to a beam of a model that is no longer the floor's would be lost.
  if (!confereModeloLido(st, msg, kNadaGravado)) return false;
  ValoresSecao v;
  Leitor l{msg};
  if (!leApoiosEscalas(t, v, l) || !leSecao(t, v, l)) return false;
  // The supports typed belong to the active span alone; only the section values below go to the
  // other spans.
  aplicaApoiosEscalas(st, v);
  TVigaCalculo& V = st.Vigas;
  const int32_t n = vaosInternos(V);
  // Only spans that exist (a section above 0) take the new values.
  for (int32_t s = 0; s <= n + 1; ++s)
    if (V.bwVao[s] > 0.0f) V.bwVao[s] = float(v.bw);
  for (int32_t s = 0; s <= n + 1; ++s)
    if (V.hVao[s] > 0.0f) V.hVao[s] = float(v.h);
  // hVao already holds the new height here. A height above 0 picks the same spans as before, but a
  // typed height of 0 makes this loop and the next leave their values alone.
  for (int32_t s = 0; s <= n + 1; ++s)
    if (V.hVao[s] > 0.0f) V.hlinhaVao[s] = float(v.hf);
  for (int32_t s = 0; s <= n + 1; ++s)
    if (V.hVao[s] > 0.0f) V.blinhaVao[s] = float(v.bf);
  return salvaVigaAtiva(st, msg);
}

// Gives one section to all beams in use on the floor. Supports, scales and alignment are not read,
// since they belong to a single beam.
bool alteraTodasVigas(EstadoTravex& st, const TextosSecao& t, MessageSink& msg) {
  if (st.primeiravalida == 0) {
    msg.mostra(kTituloCritica, "Este Piso não contem Vigas.");
    return false;
  }
  if (!confereModeloLido(st, msg, kNadaGravado)) return false;
  ValoresSecao v;
  Leitor l{msg};
  if (!leSecao(t, v, l)) return false;
  // Must come before the loop, which reads and rewrites the active beam from the file and would
  // otherwise start from its older values.
  if (!salvaVigaAtiva(st, msg)) return false;
  TVigaCalculo V;
  for (int32_t r = 1; r <= st.NumeroDeVigas; ++r) {
    if (!leRegistro(st, r, V) || !emUso(V)) continue;
    const int32_t n = vaosInternos(V);
    for (int32_t s = 0; s <= n + 1; ++s) {
      // The used and the user values are set together. Unlike alteraTodosVaos, there is no test
      // for an existing section, so overhang entries take the values too.
      V.bwVao[s] = V.bwUsuario[s] = float(v.bw);
      V.hVao[s] = V.hUsuario[s] = float(v.h);
      V.blinhaVao[s] = V.blinhaUsuario[s] = float(v.bf);
      V.hlinhaVao[s] = V.hlinhaUsuario[s] = float(v.hf);
    }
    // The first failed write ends the pass; beams with lower numbers have been rewritten by then.
    if (auto e = gravarRegistro(st.ArquivoViga, r, V); !e) {
      msg.mostra(kTituloCritica, cformat("Viga %d: ", r) + e.erro());
      return false;
    }
  }
  if (!st.ArquivoViga.flush()) {
    msg.mostra(kTituloCritica, "Não foi possível gravar o arquivo " + caminhoVigas(st.ObraEmUso, st.PisoAtivo).string() + ".");
    return false;
  }
  // The copy in st.Vigas now differs from the file, so it is dropped; saving it later would put
  // the old section back.
  st.VigaAtiva = 0;
  return true;
}

bool salvaEscolhas(EstadoTravex& st, const TextosSecao& t, const EscolhasVao& e, MessageSink& msg) {
  if (st.VigaAtiva == 0) return false;
  // The record and the choice file go to disk together, and only over the
  // model that was loaded.
  std::optional<CalculoEmConjunto> conjunto;
  // When a caller has already opened a joint write, this one takes part in it and leaves the
  // confirmation to that caller. Otherwise it opens its own, which must accept the loaded model
  // before anything is read.
  if (!CalculoEmConjunto::ativo()) {
    conjunto.emplace(st, msg, kNadaGravado);
    if (!conjunto->ok()) return false;
  }
  ValoresSecao v;
  Leitor l{msg};
  double camber = 0;
  // The section boxes are not read, so a wrong bw or h neither stops this save nor gets stored.
  if (!leApoiosEscalas(t, v, l)) return false;
  l.real(e.valorcf, "contra flecha", camber);
  if (!l.ok) return false;
  TVigaCalculo& V = st.Vigas;
  const int32_t s = std::clamp(st.VaoAtivo, 0, int32_t(kVaosViga) - 1);
  for (int r = 1; r <= kCargasVao; ++r) V.SemArranque[s][r] = e.bb[std::size_t(r - 1)] ? 1 : 0;
  V.ConsideraTorcao = e.consideraTorcao ? 1 : 0;
  // Stored the other way round: ticking the design for torsion writes 0, leaving it unticked
  // writes 1.
  V.TorcaoLiberada = e.dimensionaTorcao ? 0 : 1;
  aplicaApoiosEscalas(st, v);
  V.Contraflecha[s] = float(camber);
  if (!salvaVigaAtiva(st, msg)) return false;
  if (auto r = gravarArquivoEscolha(caminhoEscolha(st.ObraEmUso, st.PisoAtivo, st.VigaAtiva), V, {st.Esch, st.Escv});
      !r) {
    msg.mostra(kTituloCritica, r.erro());
    return false;
  }
  // Reached only when both writes went through; each earlier return leaves an own joint write
  // unconfirmed.
  return !conjunto || conjunto->confirma();
}

bool marcaVerificadaManual(EstadoTravex& st, bool marcada, MessageSink& msg) {
  if (st.VigaAtiva == 0) return false;
  // Changes to a beam of a model that is no longer the floor's would be lost.
  if (!confereModeloLido(st, msg, kNadaGravado)) return false;
  st.Vigas.VerificadaManual = marcada ? 1 : 0;
  return salvaVigaAtiva(st, msg);
}

// ---------------------------------------------------------------------------
int32_t verificaFissuraPiso(EstadoTravex& st, const JanelaCalculo& janela, MessageSink& msg) {
  st.AlterouFissura = 0;
  // The same parameters serve every beam, so they are built once, as for a run over all beams.
  const calc::ParametrosViga p = parametrosCalculo(st, janela, kCalculaTodas);
  // No added loads: the check works on the moments and bars already in each record, and nothing is
  // recalculated here.
  const TabelaQQAdic semCarga{};
  int32_t marcadas = 0;
  TVigaCalculo V;
  for (int32_t r = 1; r <= st.NumeroDeVigas; ++r) {
    if (!leRegistro(st, r, V) || !emUso(V)) continue;
    const int32_t n = vaosInternos(V);
    calc::ModeloViga m = modeloDoRegistro(V, r, semCarga);
    // Replaces the record's raw count with the clamped one, so the check covers the same spans
    // that are copied into res.
    m.NumeroDeVaos = n;
    calc::ResultadoViga res;
    // Only the section, span moment and bottom bars are handed over; the other fields of res keep
    // their defaults, which is why res must not be copied back whole.
    for (int32_t s = 0; s <= n + 1; ++s) {
      res.bwVao[s] = V.bwVao[s];
      res.hVao[s] = V.hVao[s];
      res.MomentoVao[s] = V.MomentoVao[s];
      res.QtdBarrasVao[s] = V.QtdBarrasVao[s];
      res.BitolaVao[s] = V.BitolaVao[s];
    }
    calc::VerificaFissuracao(m, p, res);
    TVigaCalculo& W = V;
    // Just the span flags and the beam's overall flag return to the record; FissuraApoio stays as
    // it was.
    for (int32_t s = 0; s <= n + 1; ++s) W.FissuraVao[s] = res.FissuraVao[s];
    W.ProblemaFissura = res.ProblemaFissura;
    if (W.ProblemaFissura != 0) ++marcadas;
    if (auto e = gravarRegistro(st.ArquivoViga, r, W); !e) {
      msg.mostra(kTituloCritica, cformat("Viga %d: ", r) + e.erro());
      // The count returned here covers the beams checked so far, including the one whose write
      // failed.
      return marcadas;
    }
  }
  if (!st.ArquivoViga.flush()) msg.mostra(kTituloCritica, "Não foi possível gravar o arquivo " + caminhoVigas(st.ObraEmUso, st.PisoAtivo).string() + ".");
  return marcadas;
}

}  // namespace vz::travex
