/*
 * Takes one beam of the loaded floor from its record to a stored calculation. Spans and load rows
 * are rebuilt from the bars, with the loads of the nodes between supports taken from the node
 * records; the analysis then runs on them, and its results go into the beam record, the beam's
 * text files and the reactions of the nodes it rests on. Those reactions are what later beams read
 * as load, so a beam has to be calculated after the beams that rest on it. The steps share the
 * buffer st.Vigas and the open record files in EstadoTravex.
 */
#include "travex/engine/CalculoViga.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>
#include <vector>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/textio.h"
#include "travex/engine/GravacaoCalculo.h"

namespace vz::travex {

namespace fs = std::filesystem;

namespace {

// Floors count from 1. The path builders refuse a number outside this range and the storey height
// falls back to 0, so the number can index the header tables directly.
bool pisoValido(int piso) { return piso >= 1 && piso <= kMaxPisos; }

// An owned, null-terminated copy: cformat needs a C string and a string_view need not end in a
// null. The temporary lives until the cformat call is over, so its c_str() stays valid.
std::string nomeObra(std::string_view obra) { return std::string(obra); }

// Title of the one-support warning, as the run spells it.
constexpr const char* kTituloCriticaMinusculo = "Critica do calculo de Vigas";

}  // namespace

// An empty path means refused, and the read and write functions below turn it into an error.
// Project ABC, floor 2, beam 7 gives ABCadi2.7.
fs::path caminhoCargaVariavel(std::string_view obra, int piso, int32_t registro) {
  if (!isSafeProjectCode(obra) || !pisoValido(piso) || registro < 1) return {};
  return obraFile(obra, cformat("%sadi%d.%d", nomeObra(obra).c_str(), piso, registro));
}

// Same pattern without the "adi" part: project ABC, floor 2, beam 7 gives ABC2.7.
fs::path caminhoRelatorioViga(std::string_view obra, int piso, int32_t registro) {
  if (!isSafeProjectCode(obra) || !pisoValido(piso) || registro < 1) return {};
  return obraFile(obra, cformat("%s%d.%d", nomeObra(obra).c_str(), piso, registro));
}

// One file for the whole floor, so no record number takes part: project ABC, floor 2 gives
// ABC2.vdt.
fs::path caminhoVigasCalculadas(std::string_view obra, int piso) {
  if (!isSafeProjectCode(obra) || !pisoValido(piso)) return {};
  return obraFile(obra, cformat("%s%d.vdt", nomeObra(obra).c_str(), piso));
}

// Writes the full table, unused rows included, one value per line and span after span.
// lerCargaVariavel relies on this fixed order and count, since the lines carry no span or row
// number.
ResultadoSimples gravarCargaVariavel(const fs::path& arquivo, const TabelaQQAdic& q) {
  if (arquivo.empty()) return falhou("Nome do arquivo de cargas variáveis inválido.");
  TextWriter w;
  for (const auto& vao : q)
    for (float x : vao) w.printf("%f\n", double(x));
  return gravaArquivoDoCalculo(arquivo, w.str());
}

// Tells a missing file (ausente) from a damaged one (falhou), because CalculaVigas passes over the
// first in silence and reports the second. In both cases q comes back all zero.
ResultadoSimples lerCargaVariavel(const fs::path& arquivo, TabelaQQAdic& q) {
  q = TabelaQQAdic{};
  auto dados = arquivo.empty() ? std::nullopt : leArquivoDoCalculo(arquivo);
  std::optional<TextReader> r;
  if (dados) r.emplace(std::move(*dados));
  if (!r) return ResultadoSimples::ausente("Arquivo " + arquivo.string() + " não encontrado");
  TabelaQQAdic lido{};
  for (int v = 0; v < calc::kVaos; ++v)
    for (int j = 0; j < calc::kCargas; ++j)
      if (!r->readFloat(lido[std::size_t(v)][std::size_t(j)]))
        return falhou(cformat("Arquivo %s incompleto ou com valor inválido na linha %d.", arquivo.string().c_str(),
                              v * calc::kCargas + j + 1));
  // Copied only once every value has been read, so a file that breaks off halfway never leaves a
  // half-filled table in q.
  q = lido;
  return sucesso();
}

// ---------------------------------------------------------------------------
ResultadoSimples verificaValoresViga(const TVigaCalculo& V, int32_t registro) {
  // The count is clamped only to keep the loop inside the arrays. A count out of range is not
  // reported here; MontaModeloViga and CalculaVigas refuse it themselves.
  const int nb = std::clamp(V.NumeroDeBarras, 0, int32_t(kBarrasViga));
  auto fora = [&](const char* campo, int i, float x, const char* limite) {
    return falhou(cformat("Viga %d: %s %d vale %g, fora do que um edifício comporta (%s).", registro, campo, i,
                          double(x), limite));
  };
  for (int b = 0; b < nb; ++b) {
    const float L = V.ComprimentoBarra[b];
    // The tests are written as "not within range" on purpose: a NaN fails every comparison and is
    // therefore refused too. A zero length passes here and is refused when the model is built.
    if (!(L >= 0.0f && L <= kComprimentoMaximoBarra)) return fora("comprimento da barra", b + 1, L, "0 a 1000 m");
    for (float x : {V.bwBarra[b], V.hBarra[b], V.blinhaBarra[b], V.hlinhaBarra[b]})
      if (!(std::fabs(x) <= kSecaoMaxima)) return fora("seção da barra", b + 1, x, "até 1000 cm");
    if (!(std::fabs(V.CargaBarra[b]) <= kCargaMaxima)) return fora("carga da barra", b + 1, V.CargaBarra[b], "até 10 000 tf/m");
    // Packed slab loads: whole part the load, fraction the variable share.
    for (float x : {V.CargaLaje1[b], V.CargaLaje2[b]})
      if (!(std::fabs(x) <= kCargaMaxima)) return fora("carga de laje da barra", b + 1, x, "até 10 000 tf/m");
  }
  // Runs over all span slots, cantilevers included, whatever the beam's span count: the user's
  // values stay in the record even for spans it does not have now. The message shows the slot
  // index as it is, while bars are shown from 1.
  for (int v = 0; v < kVaosViga; ++v) {
    for (float x : {V.bwUsuario[v], V.hUsuario[v], V.blinhaUsuario[v], V.hlinhaUsuario[v]})
      if (!(std::fabs(x) <= kSecaoMaxima)) return fora("seção do usuário do vão", v, x, "até 1000 cm");
    if (!(std::fabs(V.Contraflecha[v]) <= kSecaoMaxima)) return fora("contraflecha do vão", v, V.Contraflecha[v], "até 1000 cm");
    // Only finiteness is asked for, since this value packs a width, a position fraction and a sign
    // (see preparaApoios).
    if (!std::isfinite(V.Apoio[v])) return fora("apoio", v, V.Apoio[v], "um número");
  }
  if (!(std::fabs(V.desvioeixo) <= kSecaoMaxima)) return fora("desvio do eixo", 0, V.desvioeixo, "até 1000 cm");
  return sucesso();
}

// Values for a run that has no window input of its own. The proposed and the default height both
// start at hpavimento; CalculaVigas replaces the proposed one when the floor has a file of
// recorded sections. Fields not set here keep the defaults of JanelaCalculo.
JanelaCalculo janelaPadrao(const EstadoTravex& st) {
  JanelaCalculo j;
  j.altura.hMinimo = st.opcoes.marcado(1);
  j.altura.dezPorCento = st.opcoes.marcado(2);
  j.altura.flechaMaxima = st.opcoes.marcado(3);
  j.altura.subArmacao = st.opcoes.marcado(4);
  j.altura.bwMinimo = st.opcoes.marcado(5);
  j.altura.hProposta = st.parametros.hpavimento;
  j.altura.hPavimento = st.parametros.hpavimento;
  j.altura.bwProposto = st.parametros.bmin;
  j.altura.Hmm = st.parametros.hmultiplo;
  j.tolerancias = st.parametros.tt;
  j.Vfissura = st.Vfissura;
  return j;
}

// Gathers what the analysis needs from three places: materials and floor parameters from the
// state, tolerances, torsion and wind from the window. The analysis gets a copy, so nothing it
// does to these values reaches the state.
calc::ParametrosViga parametrosCalculo(const EstadoTravex& st, const JanelaCalculo& j, int comando) {
  calc::ParametrosViga p;
  const MateriaisViga& m = st.materiais;
  const ParametrosViga& par = st.parametros;
  p.FckVigar = m.FckVigar;
  p.AcoPrincViga = m.AcoPrincViga;
  p.TipoPrincViga = m.TipoPrincViga;
  p.UnitAcoViga = m.UnitAcoViga;
  for (int k = 0; k < 10; ++k) {
    p.BitolasPrincViga[k] = m.BitolasPrincViga[std::size_t(k)];
    p.BitolasSecunViga[k] = m.BitolasSecunViga[std::size_t(k)];
  }
  p.cobri_pv = par.cobri_pv;
  p.estr_duplos = par.estr_duplos;
  p.estribo_direto = par.estribo_direto;
  p.rebaixoeixo = par.rebaixoeixo;
  p.engaste = par.engaste;
  p.fiagregadoc = par.fiagregadoc;
  p.fivibradorc = par.fivibradorc;
  // The storey height table is indexed by the floor number itself, without subtracting 1.
  p.PeDireito = pisoValido(st.PisoAtivo) ? st.Cabecalho.PeDireito[std::size_t(st.PisoAtivo)] : 0.0f;
  p.ConsideraTorcao = j.ConsideraTorcao;
  p.tole10por = j.tolerancias[0];
  p.tolemome = j.tolerancias[1];
  p.tolecort = j.tolerancias[2];
  p.toleflecha = j.tolerancias[3];
  // The crack tolerance is entry 5 of the window's list; entry 4 is not handed on here.
  p.tolefissura = j.tolerancias[5];
  p.Vfissura = j.Vfissura;
  p.ComandoAtivo = comando;
  p.temefeitovento = j.temefeitovento;
  for (int v = 0; v < calc::kVaos; ++v) {
    p.CortanteVentoE[v] = j.CortanteVentoE[std::size_t(v)];
    p.CortanteVentoD[v] = j.CortanteVentoD[std::size_t(v)];
    p.MomentoVentoE[v] = j.MomentoVentoE[std::size_t(v)];
    p.MomentoVentoD[v] = j.MomentoVentoD[std::size_t(v)];
  }
  return p;
}

// ---------------------------------------------------------------------------
CargaNoPonto cargap(EstadoTravex& st, int32_t viga, int32_t no, MessageSink& msg) {
  // Either the load or the text in erro is meaningful. MontaModeloViga keeps the first erro it
  // receives and refuses the beam because of it, so a node that cannot be read never counts as a
  // node without load.
  CargaNoPonto c;
  // The node number indexes both the point table in memory and the node record file, and the two
  // can differ in length, so both limits are checked.
  if (no < 1 || no > st.NumeroDePontos || no > st.NR_PILAR) {
    c.erro = cformat("Viga %d: o ponto %d não tem registro de pilar neste piso.", viga, no);
    return c;
  }
  TPilarCalculo pil;
  if (!st.ArquivoPilar.get(no, pil)) {
    c.erro = cformat("Viga %d: o registro do ponto %d não pôde ser lido.", viga, no);
    return c;
  }
  const int32_t coluna = st.Pontos[std::size_t(no)].NumeroPilar;
  const int32_t k = std::clamp(pil.QtdVigasNo, 0, kVigasPorNo);

  // Without a supporting beam (999) the beams at the node share its load, and this one takes its
  // own FatorViga; with a supporting beam the factor stays 1. A node load of 10000 and a factor of
  // 0.4 give this beam 4000.
  float fator = 1.0f;
  if (pil.VigaApoio == 999)
    for (int i = 0; i < k; ++i)
      if (pil.Viga[i] == viga) fator = pil.FatorViga[i];

  // Sums the stored reactions at the node, leaving out the beam being calculated: its own entry
  // may hold a reaction from an earlier run, which would otherwise come back to it as load.
  auto outrasVigas = [&](const TPilarCalculo& p, int32_t excluida) {
    float s = 0.0f;
    for (int i = 0; i < std::clamp(p.QtdVigasNo, 0, kVigasPorNo); ++i)
      if (p.Viga[i] != excluida) s += p.ReacaoViga[i];
    return s;
  };

  float carga = 0.0f;
  switch (pil.TipoNoCalculado) {
    // The other beams' reactions come down on this one, and the larger of the node's two moments,
    // as gravaReacao left them, acts as torsion. The torsion is not multiplied by the share
    // factor.
    case 2:
      c.TorcaoNoPonto = std::max(pil.MomentoBw, pil.MomentoH);
      carga = pil.CargaNoPonto + outrasVigas(pil, viga);
      break;
    // Only the load entered on the node counts; reactions of other beams stored there are not
    // added.
    case 3:
      carga = pil.CargaNoPonto;
      break;
    // A column starts on the beam: besides what this floor brings, the load that the column
    // collects on the storeys above is added.
    case 0: {
      c.NumeroPilarNovo = coluna;
      carga = pil.CargaNoPonto + outrasVigas(pil, viga);
      // Only a real column is followed up the building: a column number of 0
      // would match every node without a column on the floors above.
      if (coluna <= 0) break;
      // The floors below are read as the floor load reads its own: a commit
      // cut short is finished first and none starts while they are read.
      LeituraDoModelo leitura(st.ObraEmUso);
      if (!leitura.ok()) {
        c.erro = cformat("Viga %d: ", viga) + leitura.erro();
        return c;
      }
      // Lower floor numbers are the storeys above, so the walk goes from PisoAtivo - 1 up to floor
      // 1. A floor whose files cannot be read is reported and left out, and the sum goes on with
      // the others.
      for (int piso = st.PisoAtivo - 1; piso >= 1; --piso) {
        const fs::path arqPil = caminhoPilares(st.ObraEmUso, piso);
        RecordFile f;
        if (arqPil.empty() || !f.open(arqPil, sizeof(TPilarCalculo), RecordFile::Mode::Read)) {
          msg.mostra("Critica Calculo de Vigas", cformat("Arquivo de Pilares %s não Encontrado", arqPil.string().c_str()));
          continue;
        }
        if (f.count() < no) continue;
        auto pontos = lerPontos(caminhoPontos(st.ObraEmUso, piso));
        if (!pontos) {
          msg.mostra("Critica Calculo de Vigas",
                     cformat("Viga %d: pontos do piso %d não lidos; a carga do pilar %d desse piso não foi somada.",
                             viga, piso, coluna));
          continue;
        }
        const std::vector<TPontoCalculo>& P = *pontos;
        const int32_t rep = st.Cabecalho.QtdRepete[std::size_t(piso)];
        for (int32_t p = 1; p < int32_t(P.size()); ++p) {
          if (P[std::size_t(p)].NumeroPilar != coluna) continue;
          carga += 200.0f;
          TPilarCalculo acima;
          if (p <= f.count() && f.get(p, acima) && acima.TipoNoCalculado == 1) {
            // What the column takes on that floor, as the column program adds
            // it up: the beams' reactions and the load entered on its node,
            // which would otherwise stop with the column and reach no beam.
            float s = acima.CargaNoPonto;
            for (int i = 0; i < std::clamp(acima.QtdVigasNo, 0, kVigasPorNo); ++i) s += acima.ReacaoViga[i];
            // A floor that is repeated loads the column once per repetition: 5000 on a floor with
            // a repeat count of 3 adds 15000.
            carga += s * float(rep);
          }
        }
      }
      break;
    }
    default:
      // A column continuing below cannot stand on the beam; its point load and
      // the other beams' reactions are still carried, so nothing is lost.
      carga = pil.CargaNoPonto + outrasVigas(pil, viga);
      break;
  }
  // The share is taken last, so it applies to the whole sum, upper storeys included.
  c.carga = carga * fator;
  return c;
}

// ---------------------------------------------------------------------------
namespace {

// The beam nodes at the two ends of a load row. They are noted while the rows are built and needed
// afterwards, when the row's distances from the span axis are measured.
struct Trecho {
  int noInicial = -1, noFinal = -1;  // node indexes in the beam; -1 = none
};

std::string critica(int32_t registro, const std::string& texto) { return cformat("Viga %d: ", registro) + texto; }

}  // namespace

// Walks the bars from left to right and closes a span at each node with TipoNo 1. Slot 0 is the
// left cantilever, 1 to n are the spans between supports, n + 1 is the right cantilever. Node
// types 1, 2, 1, 2 over three bars give n = 1: span 1 takes bars 1 and 2 as two rows, and slot 2
// takes bar 3. On false a message has been shown and V and QQAdic are unchanged.
bool MontaModeloViga(const EstadoTravex& st, int32_t registro, TVigaCalculo& V, TabelaQQAdic& QQAdic,
                     const FonteCargaNo& carga, int comando, MessageSink& msg) {
  auto recusa = [&](const std::string& texto) {
    msg.mostra(calc::kTituloCritica, critica(registro, texto));
    return false;
  };
  const int32_t nb = V.NumeroDeBarras;
  if (nb < 1 || nb > kMaxBarrasViga)
    return recusa(cformat("%d barras; a viga deve ter de 1 a %d.", nb, kMaxBarrasViga));
  // A beam of nb bars has nb + 1 nodes; bar index b runs from node b to node b + 1. The steps
  // below index st.Pontos by these numbers without further checks.
  for (int k = 0; k <= nb; ++k)
    if (V.No[k] < 1 || V.No[k] > st.NumeroDePontos)
      return recusa(cformat("o nó %d (ponto %d) está fora da tabela de pontos.", k, V.No[k]));
  for (int b = 0; b < nb; ++b) {
    if (!(V.ComprimentoBarra[b] > 0.0f)) return recusa(cformat("a barra %d tem comprimento nulo.", b + 1));
    if (V.Barra[b] < 1 || V.Barra[b] > st.NumeroDeBarras)
      return recusa(cformat("a barra %d (número %d) está fora da tabela de barras.", b + 1, V.Barra[b]));
  }
  int s = 0;
  for (int k = 0; k <= nb; ++k) s += V.TipoNo[k] == 1 ? 1 : 0;
  if (s == 0) {
    msg.mostra(calc::kTituloCritica, cformat("Viga %d com um só apoio.", registro));
    return false;
  }
  // s supports enclose s - 1 spans.
  if (s - 1 > kMaxVaosViga)
    return recusa(cformat("%d vãos entre apoios; o registro da viga comporta no máximo %d.", s - 1, kMaxVaosViga));

  TVigaCalculo W = V;  // built aside, so a refused beam keeps its record
  TabelaQQAdic Q{};
  Trecho trechos[kVaosViga][kCargasVao + 1];
  for (int v = 0; v < kVaosViga; ++v) {
    W.ComprimentoVao[v] = 0.0f;
    W.NumeroDeCargas[v] = 0;
    W.BitolaApoio[v] = 0;
    // Sections are rebuilt from the bars: a cantilever the beam no longer has
    // must not survive from an earlier calculation.
    W.bwVao[v] = W.hVao[v] = W.blinhaVao[v] = W.hlinhaVao[v] = 0.0f;
    for (int r = 0; r <= kCargasVao; ++r) {
      W.CargaConcentrada[v][r] = W.CargaDistribuida[v][r] = W.ComprimentoTrecho[v][r] = 0.0f;
      W.TorcaoNo[v][r] = W.DistanciaMeioTrecho[v][r] = W.DistanciaNo[v][r] = W.TorcaoExcentrica[v][r] = 0.0f;
      W.PilarNascendo[v][r] = W.SemArranque[v][r] = 0;
    }
  }
  // Node errors arise inside a lambda that cannot leave the function, so the first one is kept
  // here and acted on once all rows are built.
  std::string erro;
  // Fills the point load of row r in span v from beam node k. Only nodes with TipoNo 2 bring a
  // load; for the others the row keeps the zeros set above.
  auto cargaNo = [&](int k, int v, int r) {
    if (V.TipoNo[k] != 2) return;
    const CargaNoPonto c = carga(V.No[k]);
    if (!c.erro.empty() && erro.empty()) erro = c.erro;
    W.CargaConcentrada[v][r] = c.carga;
    W.TorcaoNo[v][r] = c.TorcaoNoPonto;
    W.PilarNascendo[v][r] = c.NumeroPilarNovo;
    W.SemArranque[v][r] = c.NumeroPisoPilarNovo;
  };
  // The low start value lets the first bar set each dimension even when it is 0. It also marks a
  // span that took no bar, which is set back to 0 after the walk.
  auto iniciaVao = [&](int v) {
    W.ComprimentoVao[v] = 0.0f;
    W.bwVao[v] = W.hVao[v] = W.blinhaVao[v] = W.hlinhaVao[v] = -9999.0f;
  };
  // Consumes bars from `b` into span v up to the first bar ending at a support;
  // returns the next bar, or -1 when the span would need an eleventh row.
  auto consome = [&](int v, int b) {
    for (; b < nb; ++b) {
      // Rows count from 1, and the counter is raised before the limit is tested. That is harmless
      // on refusal, because W is then thrown away.
      const int r = ++W.NumeroDeCargas[v];
      if (r > kCargasVao) return -1;
      const int k = b + 1;
      cargaNo(k, v, r);
      W.ComprimentoVao[v] += V.ComprimentoBarra[b];
      // Each dimension takes its largest value among the span's bars, independently, so the span's
      // section may combine values of different bars.
      W.bwVao[v] = std::max(W.bwVao[v], V.bwBarra[b]);
      W.hVao[v] = std::max(W.hVao[v], V.hBarra[b]);
      W.blinhaVao[v] = std::max(W.blinhaVao[v], V.blinhaBarra[b]);
      W.hlinhaVao[v] = std::max(W.hlinhaVao[v], V.hlinhaBarra[b]);
      W.ComprimentoTrecho[v][r] = V.ComprimentoBarra[b];
      // Example: E1 = 1200.25, E2 = 0 and a bar load of 300 give a distributed load of 1200 + 300
      // = 1500 and a variable part of 0.25 x 1200.25 = 300.06. The share multiplies the packed
      // value, fraction included.
      const float E1 = V.CargaLaje1[b], E2 = V.CargaLaje2[b];
      W.CargaDistribuida[v][r] = std::floor(E1) + V.CargaBarra[b] + std::floor(E2);
      Q[std::size_t(v)][std::size_t(r)] = (E1 - std::floor(E1)) * E1 + (E2 - std::floor(E2)) * E2;
      trechos[v][r] = {k - 1, k};
      if (V.TipoNo[k] == 1) return b + 1;
    }
    // The bars ran out before a support came up: the normal end of a right cantilever. The result
    // nb tells the caller that no bar is left.
    return b;
  };
  auto linhasDemais = [&](int v) {
    return recusa(cformat("mais de %d trechos de carga no %s.", kCargasVao,
                          v == 0 ? "balanço esquerdo" : ("vão " + std::to_string(v)).c_str()));
  };

  int b = 0;
  if (V.TipoNo[0] != 1) {  // left cantilever
    iniciaVao(0);
    cargaNo(0, 0, 1);
    // A row carries its point load at its end node, so a load on the free tip needs a row of its
    // own, with length 0, before the first bar's row. Without such a load the row is cleared again
    // and the first bar takes row 1.
    if (W.CargaConcentrada[0][1] > 0.0f) {
      W.NumeroDeCargas[0] = 1;
      trechos[0][1] = {-1, 0};
    } else {
      W.CargaConcentrada[0][1] = W.TorcaoNo[0][1] = 0.0f;
      W.PilarNascendo[0][1] = W.SemArranque[0][1] = 0;
    }
    b = consome(0, 0);
    if (b < 0) return linhasDemais(0);
  }
  int n = s - 1;
  // Bar b leaves node b, so the index of the next bar is also that of the support where the
  // cantilever ended. At least one support exists at this point, so the search below finds one.
  int suporte = b;  // node index of the first support
  while (suporte <= nb && V.TipoNo[suporte] != 1) ++suporte;
  // With one support there is no span to hold the cantilevers together, so a very short one is put
  // in as span 1. The bars after the support then form the right cantilever in slot 2.
  if (s == 1) {
    n = 1;
    W.TorcaoLiberada = 0;
    iniciaVao(1);
    // The stub's section: the bar leaving the support, else the next one, else
    // the bar arriving at it, dimension by dimension.
    auto secao = [&](const float* t) {
      for (int i : {suporte, suporte + 1, suporte - 1})
        if (i >= 0 && i < nb && t[i] != 0.0f) return t[i];
      return 0.0f;
    };
    W.bwVao[1] = secao(V.bwBarra);
    W.hVao[1] = secao(V.hBarra);
    W.blinhaVao[1] = secao(V.blinhaBarra);
    W.hlinhaVao[1] = secao(V.hlinhaBarra);
    W.NumeroDeCargas[1] = 1;
    // Must stay below the 0.08 m that presente and gravaReacao test for: that is how they
    // recognise the stub and leave it out of the reactions.
    W.ComprimentoTrecho[1][1] = 0.07f;
    W.CargaDistribuida[1][1] = 800.0f;
    W.ComprimentoVao[1] = 0.07f;
    b = suporte;
  } else {
    for (int v = 1; v <= n; ++v) {
      iniciaVao(v);
      b = consome(v, b);
      if (b < 0) return linhasDemais(v);
    }
  }
  // Bars are left over only when the last node is not a support.
  if (V.TipoNo[nb] != 1 && b < nb) {  // right cantilever
    iniciaVao(n + 1);
    b = consome(n + 1, b);
    if (b < 0) return recusa(cformat("mais de %d trechos de carga no balanço direito.", kCargasVao));
  }
  // The texts from cargap already begin with "Viga n: " and recusa puts the same words in front,
  // so the first copy is cut off.
  if (!erro.empty()) return recusa(erro.substr(erro.find(": ") + 2));
  // Spans that took no bar keep no section.
  for (int v = 0; v <= n + 1; ++v)
    if (W.bwVao[v] < 0.0f) W.bwVao[v] = W.hVao[v] = W.blinhaVao[v] = W.hlinhaVao[v] = 0.0f;
  W.NumeroDeVaos = n;

  // Distances of the row ends and middles from the line through the span's
  // two supports (whole mm, stored in m).
  std::vector<int> apoios;  // node indexes of the supports, in order
  for (int k = 0; k <= nb; ++k)
    if (V.TipoNo[k] == 1 && V.No[k] > 0) apoios.push_back(k);
  auto xy = [&](int k, double& x, double& y) {
    const TPontoCalculo& p = st.Pontos[std::size_t(V.No[k])];
    // The sign of x is dropped for distances here and for angles in anguloBarra; y is used with
    // its sign.
    x = std::abs(double(p.x));
    y = double(p.y);
  };
  for (int v = 0; v <= n + 1; ++v) {
    if (!(W.bwVao[v] > 0.0f) || W.NumeroDeCargas[v] < 1) continue;
    int s1 = v, s2 = v + 1;  // supports, 1-based
    // Span v lies between supports v and v + 1. A cantilever has only one support and borrows the
    // line of the span next to it: with n = 2, slot 0 uses supports 1 and 2, slot 3 uses supports
    // 2 and 3.
    if (v == 0) s1 = 1, s2 = 2;
    if (v == n + 1) s1 = n, s2 = n + 1;
    if (s1 < 1 || s2 > int(apoios.size())) continue;  // one support: no axis
    double x1, y1, x2, y2;
    xy(apoios[std::size_t(s1 - 1)], x1, y1);
    xy(apoios[std::size_t(s2 - 1)], x2, y2);
    // Line through the supports in the form a x + bb y + c = 0; the distance is |a x + bb y + c| /
    // norma. Supports at (0, 0) and (4000, 0) and a node at (2000, 350) give 4000 x 350 / 4000 =
    // 350 mm, stored as 0.35 m. Products of millimetre coordinates need double precision.
    const double a = y2 - y1, bb = x1 - x2, c = x2 * y1 - x1 * y2;
    const double norma = std::sqrt(a * a + bb * bb);
    // Two supports at the same place define no line: the distances stay 0 instead of dividing by
    // zero.
    if (norma == 0.0) continue;
    auto dist = [&](double x, double y) { return float(std::trunc(std::fabs(a * x + bb * y + c) / norma) / 1000.0); };
    for (int r = 1; r <= W.NumeroDeCargas[v]; ++r) {
      const Trecho t = trechos[v][r];
      if (t.noFinal < 0) continue;
      double xf, yf;
      xy(t.noFinal, xf, yf);
      W.DistanciaNo[v][r] = dist(xf, yf);
      // The row for a load on the free tip has no bar behind it and so no middle.
      if (t.noInicial < 0) continue;
      const TPontoCalculo& pi = st.Pontos[std::size_t(V.No[t.noInicial])];
      const TPontoCalculo& pf = st.Pontos[std::size_t(V.No[t.noFinal])];
      const int32_t xi = std::abs(pi.x), xF = std::abs(pf.x);
      const int32_t xm = xi + (xF - xi) / 2, ym = pi.y + (pf.y - pi.y) / 2;
      W.DistanciaMeioTrecho[v][r] = dist(double(xm), double(ym));
    }
  }

  // Only a recalculation lets the user's sections win. A value of 0 means nothing was entered, and
  // the section found from the bars stays.
  if (comando == kRecalculaTodas) {
    for (int v = 0; v <= n + 1; ++v) {
      if (V.bwUsuario[v] > 0.0f) W.bwVao[v] = V.bwUsuario[v];
      if (V.hUsuario[v] > 0.0f) W.hVao[v] = V.hUsuario[v];
      if (V.blinhaUsuario[v] > 0.0f) W.blinhaVao[v] = V.blinhaUsuario[v];
      if (V.hlinhaUsuario[v] > 0.0f) W.hlinhaVao[v] = V.hlinhaUsuario[v];
    }
    if (V.hUsuario[0] > 0.0f) W.bwVao[0] = V.bwUsuario[1];
  }

  if (s == 1)
    msg.mostra(kTituloCriticaMinusculo, cformat("Viga %d com um só vão e engastada, Verifique se OK.", registro));
  // From here the beam can no longer be refused, so record and variable loads are replaced
  // together.
  V = W;
  QQAdic = Q;
  return true;
}

// Plain copy into the analysis input, so it has to be made after supports and lengths have been
// prepared. The variable loads come separately because the record has no field for them.
calc::ModeloViga modeloDoRegistro(const TVigaCalculo& V, int32_t registro, const TabelaQQAdic& QQAdic) {
  calc::ModeloViga m;
  m.NumeroViga = registro;
  m.NumeroDeVaos = V.NumeroDeVaos;
  for (int v = 0; v < calc::kVaos; ++v) {
    m.ComprimentoVao[v] = V.ComprimentoVao[v];
    m.bwVao[v] = V.bwVao[v];
    m.hVao[v] = V.hVao[v];
    m.blinhaVao[v] = V.blinhaVao[v];
    m.hlinhaVao[v] = V.hlinhaVao[v];
    m.NumeroDeCargas[v] = V.NumeroDeCargas[v];
    for (int r = 0; r < calc::kCargas; ++r) {
      m.CargaConcentrada[v][r] = V.CargaConcentrada[v][r];
      m.CargaDistribuida[v][r] = V.CargaDistribuida[v][r];
      m.ComprimentoTrecho[v][r] = V.ComprimentoTrecho[v][r];
      m.TorcaoNo[v][r] = V.TorcaoNo[v][r];
      m.DistanciaMeioTrecho[v][r] = V.DistanciaMeioTrecho[v][r];
      m.DistanciaNo[v][r] = V.DistanciaNo[v][r];
      m.QQAdic[v][r] = QQAdic[std::size_t(v)][std::size_t(r)];
    }
    // Leaves only the width of the packed support value: -300.25 becomes 300.
    m.LarguraApoio[v] = std::floor(std::fabs(V.Apoio[v]));
  }
  return m;
}

// ---------------------------------------------------------------------------
float empacotarMomento(float M, float alfa) { return std::floor(M * 100.0f) + alfa / 1000.0f; }

MomentoDesempacotado desempacotarMomento(float valor) {
  const float f = std::floor(valor);
  return {f / 100.0f, (valor - f) * 1000.0f};
}

namespace {

// Direction of a bar, 0..90 degrees.
float anguloBarra(const EstadoTravex& st, int32_t barra) {
  if (barra < 1 || barra > st.NumeroDeBarras) return 0.0f;
  const TBarraCalculo& br = st.Barras[std::size_t(barra)];
  auto ponto = [&](int32_t p) -> const TPontoCalculo* {
    return p >= 1 && p <= st.NumeroDePontos ? &st.Pontos[std::size_t(p)] : nullptr;
  };
  const TPontoCalculo* a = ponto(br.PontoInicial);
  const TPontoCalculo* b = ponto(br.PontoFinal);
  if (!a || !b) return 0.0f;
  const float dx = float(std::abs(b->x) - std::abs(a->x)), dy = float(b->y - a->y);
  // Answered before the division, which a vertical bar would turn into a division by zero.
  if (dx == 0.0f) return 90.0f;
  if (dy == 0.0f) return 0.0f;
  return std::fabs(std::atan(dy / dx)) * 180.0f / 3.1416f;
}

// True for a span slot that really carries load to its supports. The 0.08 m limit leaves out empty
// slots and the 0.07 m stub of a beam on one column.
bool presente(const TVigaCalculo& V, int v) { return v >= 0 && v < kVaosViga && V.ComprimentoVao[v] > 0.08f; }

}  // namespace

namespace {
// Keeps a node without a record, which is not counted as a failure, apart from a record that could
// not be written, which makes the beam fail. GravaReacoesViga needs the difference; GravaReacao
// reduces it to written or not.
enum class Reacao { Gravada, SemRegistro, NaoGravada };
Reacao gravaReacao(EstadoTravex& st, int a, int32_t no, int32_t viga, const TVigaCalculo& V, const ExtremosEngaste& e,
                   int engaste, MessageSink& msg);
}  // namespace

bool GravaReacao(EstadoTravex& st, int a, int32_t no, int32_t viga, const TVigaCalculo& V, const ExtremosEngaste& e,
                 int engaste, MessageSink& msg) {
  return gravaReacao(st, a, no, viga, V, e, engaste, msg) == Reacao::Gravada;
}

namespace {
// Reads the record of node `no`, puts in this beam's reaction and end moment, derives the node's
// two moments from the entries of all its beams and writes the record back. Support a counts from
// 1 and stands between span slots a - 1 and a.
Reacao gravaReacao(EstadoTravex& st, int a, int32_t no, int32_t viga, const TVigaCalculo& V, const ExtremosEngaste& e,
                   int engaste, MessageSink& msg) {
  const int n = V.NumeroDeVaos;
  if (a < 1 || a > n + 1 || n + 1 >= kCortantesViga) return Reacao::SemRegistro;
  // A beam on one column (a stub shorter than 8 cm for its one span): the
  // column carries both cantilevers, whichever sides they stand on.
  const bool umApoio = n == 1 && V.ComprimentoVao[1] < 0.08f;
  // An inner support takes the right shear of the span before it and the left shear of the span
  // after it. Support 2 of a two-span beam gets CortanteDir[1] + CortanteEsq[2]. A slot that is
  // not present is left out of the sum.
  float R;
  if (umApoio)
    R = V.CortanteDir[0] + V.CortanteEsq[2];
  else if (presente(V, a - 1) && presente(V, a))
    R = V.CortanteDir[a - 1] + V.CortanteEsq[a];
  else if (presente(V, a))
    R = V.CortanteEsq[a];
  else
    R = V.CortanteDir[a - 1];

  TPilarCalculo P;
  if (no < 1 || no > st.NR_PILAR || !st.ArquivoPilar.get(no, P)) {
    msg.mostra(calc::kTituloCritica,
               cformat("Viga %d: o ponto %d do apoio %d não tem registro de pilar; a reação não foi gravada.", viga,
                       no, a));
    return Reacao::SemRegistro;
  }
  const int k = std::clamp(P.QtdVigasNo, 0, kVigasPorNo);
  int j = -1;
  for (int i = 0; i < k; ++i)
    if (P.Viga[i] == viga) {
      // From tf to kgf: a reaction of 12.5 is stored as 12500, the unit cargap adds up.
      P.ReacaoViga[i] = R * 1000.0f;
      j = i;
    }
  // The beam is missing from the node's list, so there is no entry to fill. The rest of the record
  // is still brought up to date and written, and the result counts as written.
  if (j < 0)
    msg.mostra(calc::kTituloCritica,
               cformat("Viga %d não consta do ponto %d (apoio %d): a reação de %.0f kgf não foi gravada.", viga, no, a,
                       double(R * 1000.0f)));

  // Moments pass to the node only with this option at 1. Otherwise the moment entries of all beams
  // at the node stay as stored.
  if (engaste == 1) {
    // On these node types a beam with released torsion takes no end moment, so an entry from an
    // earlier run is cleared.
    if ((P.TipoNoCalculado == 2 || P.TipoNoCalculado == 3) && V.TorcaoLiberada == 1) {
      if (j >= 0) P.MomentoViga[j] = 0.0f;
    } else if (j >= 0) {
      const int nbar = std::clamp(V.NumeroDeBarras, 1, kMaxBarrasViga);
      // The moment acts along the beam's end bar: the first bar for support 1, the last one for
      // any other support.
      const float alfa = anguloBarra(st, a == 1 ? V.Barra[0] : V.Barra[nbar - 1]);
      const float ME = V.MomentoBalancoEsq, MD = V.MomentoBalancoDir;
      // A semi-fixed end without its distribution factor has no moment to pass on.
      auto engastado = [](float W, float fv, float fp) {
        // Works out as W x fp / fv, the node's share of the end moment: W = 6, fv = 3 and fp = 2
        // give 4.
        return fv != 0.0f ? std::fabs(W / (fv / 10.0f) * fp / 10.0f) : 0.0f;
      };
      bool grava = false;
      float M = 0.0f;
      if (umApoio) {
        // The cantilevers' moments meet at the column and oppose each other:
        // it takes their difference (one cantilever: its whole moment).
        M = std::fabs(std::fabs(ME / 10.0f) - std::fabs(MD / 10.0f)), grava = true;
      } else {
        // Only the outer ends without a cantilever pass a moment; inner
        // supports and cantilevered ends keep the entry as it was.
        if (a == 1 && ME == 0.0f) M = engastado(e.WengEsq, e.fvige, e.fpie), grava = true;
        if (a == n + 1 && MD == 0.0f) M = engastado(e.WengDir, e.fvigd, e.fpid), grava = true;
      }
      // Without a new moment the stored entry is left alone, not set to zero.
      if (grava) P.MomentoViga[j] = empacotarMomento(M, alfa);
    }
    // Splits each beam's moment along two axes and keeps the largest per axis; they are not added.
    // A moment of 10 at 0 degrees and one of 6 at 90 degrees give MomentoBw = 10 and MomentoH = 6.
    float mx = 0.0f, my = 0.0f;
    for (int i = 0; i < k; ++i) {
      const MomentoDesempacotado d = desempacotarMomento(P.MomentoViga[i]);
      const float ang = d.alfa * 3.1416f / 180.0f;
      float c = std::cos(ang), s = std::sin(ang);
      // With pi taken as 3.1416 the cosine of 90 degrees comes out slightly negative. Such
      // remainders are set to 0 so that they add no false moment on the other axis.
      if (c <= 0.0009f) c = 0.0f;
      if (s <= 0.0009f) s = 0.0f;
      mx = std::max(mx, d.M * c);
      my = std::max(my, d.M * s);
    }
    P.MomentoBw = mx;
    P.MomentoH = my;
  }
  if (P.MomentoBw < 0.05f) P.MomentoBw = 0.0f;
  if (P.MomentoH < 0.05f) P.MomentoH = 0.0f;
  P.Detalhado = 0;
  // A failed flush counts like a failed write, because the reaction would not be certain to be in
  // the file.
  if (!st.ArquivoPilar.put(no, P) || !st.ArquivoPilar.flush()) {
    msg.mostra(calc::kTituloCritica, cformat("Viga %d: o registro do ponto %d não pôde ser gravado.", viga, no));
    return Reacao::NaoGravada;
  }
  return Reacao::Gravada;
}
}  // namespace

// Numbers the supports along the beam and stores the reaction at each one; a failure at one
// support does not stop the others. It also changes V through the span labels, so the beam record
// has to be saved after this call.
bool GravaReacoesViga(EstadoTravex& st, int32_t viga, TVigaCalculo& V, const ExtremosEngaste& e, int engaste,
                      MessageSink& msg) {
  const int nb = std::clamp(V.NumeroDeBarras, 0, kMaxBarrasViga);
  int a = 0;
  bool gravadas = true;
  for (int k = 0; k <= nb; ++k) {
    if (V.TipoNo[k] == 1) {
      ++a;
      if (gravaReacao(st, a, V.No[k], viga, V, e, engaste, msg) == Reacao::NaoGravada) gravadas = false;
    }
  }
  // Each node gets the number of the span it lies in, and a support gets the number of the span
  // that starts there. Node types 1, 2, 1, 2, 1 give 1, 1, 2, 2, 3. Node 0 is never counted, so
  // the labels start at 1. textoRelatorioViga turns them into letters.
  int apoios = 0;
  for (int k = 0; k <= nb; ++k) {
    if (k >= 1 && V.TipoNo[k] == 1) ++apoios;
    V.RotuloVao[k] = 1 + apoios;
  }
  return gravadas;
}

// ---------------------------------------------------------------------------
std::string textoRelatorioViga(EstadoTravex& st, TVigaCalculo& V, const calc::ResultadoViga& r) {
  // The counts in the record are clamped here and in the loops below so that the text never reads
  // outside the arrays.
  const int n = std::clamp(V.NumeroDeVaos, 1, kMaxVaosViga);
  const char CR = '\r';
  TextWriter w;
  w.printf("0   %d    0    %f    %f    %d%c\n", n, double(V.MomentoBalancoEsq), double(V.MomentoBalancoDir),
           V.NumeroViga, CR);
  for (int v = 0; v <= n + 1; ++v) {
    const bool balanco = v == 0 || v == n + 1;
    // One line per span slot. The cantilevers get 0 in place of a Yfloat value, and slot 0 gets 0
    // as its support moment, which keeps the number of columns the same in every line.
    w.printf("%.0f   %.0f   %.0f    %.0f   %.2f    %d   %f   %f   %f   %f   %f%c\n", double(V.bwVao[v]),
             double(V.hVao[v]), double(V.blinhaVao[v]), double(V.hlinhaVao[v]), double(V.ComprimentoVao[v]),
             V.NumeroDeCargas[v], double(V.CortanteEsq[v]), double(V.CortanteDir[v]), double(V.MomentoVao[v]),
             balanco ? 0.0 : double(r.Yfloat[v]), v == 0 ? 0.0 : double(V.MomentoApoio[v]), CR);
  }
  for (int v = 0; v <= n + 1; ++v)
    for (int j = 1; j <= std::clamp(V.NumeroDeCargas[v], 0, kCargasVao); ++j)
      w.printf("%.0f    %.0f   %.2f%c\n", double(V.CargaConcentrada[v][j]), double(r.CargaComPeso[v][j]),
               double(V.ComprimentoTrecho[v][j]), CR);
  // Inner supports and spans show at least 0.01 of steel. The minimum is written into V itself, so
  // the record saved afterwards holds the same value as the report. The two end supports may stay
  // at 0.
  for (int s = 1; s <= n + 1; ++s) {
    if (s > 1 && s < n + 1 && V.AcoApoio[s][0] < 0.01f) V.AcoApoio[s][0] = 0.01f;
    if (s <= n && V.AcoVao[s][0] < 0.01f) V.AcoVao[s][0] = 0.01f;
    w.printf("%.3f   %.3f   %.3f   %.3f%c\n", double(V.AcoApoio[s][0]), double(V.AcoApoio[s][1]),
             double(V.AcoVao[s][0]), double(V.AcoVao[s][1]), CR);
  }
  for (int v = 1; v <= n; ++v)
    w.printf("%.3f   %.3f%c\n", double(V.MomentoNulo[v][0]), double(V.MomentoNulo[v][1]), CR);
  const int nb = std::clamp(V.NumeroDeBarras, 0, kMaxBarrasViga);
  int linhas = 0;
  // One line per support, at most n + 1. A point with TipoNo 1 prints its column, such as P12; any
  // other prints the supporting beam with the letter of the span it rests on: beam 7, label 2,
  // gives V7B.
  for (int k = 0; k <= nb && linhas < n + 1; ++k) {
    if (V.TipoNo[k] != 1) continue;
    ++linhas;
    const int32_t no = V.No[k];
    const bool valido = no >= 1 && no <= st.NumeroDePontos;
    if (valido && st.Pontos[std::size_t(no)].TipoNo == 1) {
      w.printf("P%d %c\n", st.Pontos[std::size_t(no)].NumeroPilar, CR);
      continue;
    }
    int32_t b = 0;
    int rotulo = 0;
    TPilarCalculo P;
    if (no >= 1 && no <= st.NR_PILAR && st.ArquivoPilar.get(no, P)) {
      b = P.VigaApoio;
      // The supporting beam is read into a buffer of its own and through the second file handle,
      // so the beam being reported in V is not overwritten.
      auto aux = std::make_unique<TVigaCalculo>();
      if (b >= 1 && st.ArquivoVigaAUX.isOpen() && st.ArquivoVigaAUX.get(b, *aux)) {
        const int nbb = std::clamp(aux->NumeroDeBarras, 0, kMaxBarrasViga);
        for (int kk = 0; kk <= nbb; ++kk)
          if (aux->No[kk] == no) rotulo = aux->RotuloVao[kk];
      }
    }
    w.printf("V%d%c %c\n", b, char('A' + rotulo - 1), CR);
  }
  for (int v = 1; v <= n; ++v)
    w.printf("%.4f    %.4f%c\n", double(r.MomentoEsqGoverno[v]), double(r.MomentoDirGoverno[v]), CR);
  for (int v = 1; v <= n; ++v) w.printf("%.4f%c\n", double(r.CortanteEngastado[v]), CR);
  for (int v = 0; v <= n + 1; ++v)
    for (int j = 1; j <= std::clamp(V.NumeroDeCargas[v], 0, kCargasVao); ++j)
      w.printf("%d    %d   %c\n", V.PilarNascendo[v][j], V.SemArranque[v][j], CR);
  return w.str();
}

namespace {
// The innermost set of marks open on this thread, or null when each mark goes straight to its
// file.
thread_local MarcasDoPiso* marcasAtivas = nullptr;
}  // namespace

// Collects a run's marks in memory, starting with 'N' for all 999 beams, so marks already in the
// file are not taken over. The previous set is remembered, which lets objects nest.
MarcasDoPiso::MarcasDoPiso(fs::path arquivo)
    : arquivo_(std::move(arquivo)), marcas_(999, 'N'), anterior_(marcasAtivas) {
  marcasAtivas = this;
}

// Only puts the previous set back. It writes nothing: marks not saved through grava() are lost
// with the object.
MarcasDoPiso::~MarcasDoPiso() { marcasAtivas = anterior_; }

bool MarcasDoPiso::grava() { return !arquivo_.empty() && gravaArquivoDoCalculo(arquivo_, marcas_); }

// The file holds one character per beam, at position registro - 1: calculating beam 3 sets the
// third character to 'C'.
ResultadoSimples marcarVigaCalculada(const fs::path& arquivo, int32_t registro) {
  constexpr int32_t kTamanho = 999;
  if (arquivo.empty()) return falhou("Nome do arquivo de vigas calculadas inválido.");
  if (registro < 1 || registro > kTamanho)
    return falhou(cformat("Viga %d: o arquivo %s marca só as vigas 1 a %d; a viga não foi marcada como calculada.",
                          registro, arquivo.filename().string().c_str(), kTamanho));
  // While a set for this same file is open, the mark goes to memory and the file is not touched.
  // Marks for another file still go directly to disk.
  if (marcasAtivas && marcasAtivas->arquivo_ == arquivo) {
    marcasAtivas->marcas_[std::size_t(registro - 1)] = 'C';
    return sucesso();
  }
  // A missing or short file is filled up with 'N', and anything past 999 characters is dropped, so
  // the file written has its full length.
  std::string dados(std::size_t(kTamanho), 'N');
  if (auto lido = leArquivoDoCalculo(arquivo))
    std::copy_n(lido->begin(), std::min(lido->size(), dados.size()), dados.begin());
  dados[std::size_t(registro - 1)] = 'C';
  return gravaArquivoDoCalculo(arquivo, std::move(dados));
}

// ---------------------------------------------------------------------------
namespace {

// Support widths in whole mm, at least 120, from the nodes' support widths,
// keeping the position (and its sign) each support already carries.
void preparaApoios(const EstadoTravex& st, TVigaCalculo& V) {
  const int n = V.NumeroDeVaos;
  // Changes only the whole part: an old value of -250.04 with a new width of 300 becomes -300.04.
  auto empacota = [](float antigo, float larguraMm) {
    const float a = std::fabs(antigo);
    const float posicao = a - std::floor(a);  // position / 1000
    const float x = larguraMm + posicao;
    return antigo < 0.0f ? -x : x;
  };
  float largura[kVaosViga];
  // Slot 0 and supports without a usable node keep the smallest width.
  for (float& l : largura) l = 120.0f;
  const int nb = std::clamp(V.NumeroDeBarras, 0, kMaxBarrasViga);
  int e = 0;
  for (int k = 0; k <= nb; ++k) {
    if (V.TipoNo[k] != 1 || V.No[k] <= 0) continue;
    if (++e > n + 1) break;
    float mm = 120.0f;
    if (V.No[k] <= st.NumeroDePontos) {
      // The node's support width is in centimetres (the model writer gives a
      // column slot 20.0): floor(10 x width) whole millimetres, at least 120.
      const double cm = double(st.Pontos[std::size_t(V.No[k])].LarguraApoio);
      // A width of 20 cm becomes 200 mm; 10 cm would be 100 mm and is raised to 120.
      mm = float(std::max(120.0, std::floor(cm * 10.0)));
    }
    largura[e] = mm;
  }
  for (int i = 0; i <= n + 1 && i < kVaosViga; ++i) V.Apoio[i] = empacota(V.Apoio[i], largura[i]);
  // Clears the slot after the last one in use, where a value from a time when the beam had more
  // spans could remain.
  if (n + 2 < kVaosViga) V.Apoio[n + 2] = 0.0f;
}

// Up to the next millimetre; a length within a micrometre of a millimetre is
// taken as that millimetre, so that float noise does not add one.
float arredondaMm(float L) {
  // 5.0001 m becomes 5.001, while 5.0000005 m stays at 5.000.
  const float r = float(std::ceil(double(L) * 1000.0 - 1e-3) / 1000.0);
  // For a length of 0 the ceiling of a tiny negative number is -0.0; this turns it into a plain 0.
  return r == 0.0f ? 0.0f : r;
}

void arredondaComprimentos(TVigaCalculo& V) {
  const int n = V.NumeroDeVaos;
  for (int v = 0; v <= n + 1; ++v) {
    V.ComprimentoVao[v] = arredondaMm(V.ComprimentoVao[v]);
    const int m = std::clamp(V.NumeroDeCargas[v], 0, kCargasVao);
    float soma = 0.0f;
    for (int j = 1; j <= m; ++j) {
      V.ComprimentoTrecho[v][j] = arredondaMm(V.ComprimentoTrecho[v][j]);
      if (j < m) soma += V.ComprimentoTrecho[v][j];
    }
    if (m >= 1) V.ComprimentoTrecho[v][m] = V.ComprimentoVao[v] - soma;
  }
}

// bwVao and hVao come from the result because the height options can change them; the other two
// section values come from the model.
void copiaResultado(const calc::ModeloViga& m, const calc::ResultadoViga& r, TVigaCalculo& V) {
  for (int v = 0; v < kVaosViga; ++v) {
    V.bwVao[v] = r.bwVao[v];
    V.hVao[v] = r.hVao[v];
    V.blinhaVao[v] = m.blinhaVao[v];
    V.hlinhaVao[v] = m.hlinhaVao[v];
    for (int j = 0; j <= kCargasVao; ++j) V.TorcaoExcentrica[v][j] = r.TorcaoExcentrica[v][j];
    V.MomentoApoio[v] = r.MomentoApoio[v];
    V.MomentoVao[v] = r.MomentoVao[v];
    for (int i = 0; i < 3; ++i) V.AcoApoio[v][i] = r.AcoApoio[v][i], V.AcoVao[v][i] = r.AcoVao[v][i];
    V.QtdBarrasApoio[v] = r.QtdBarrasApoio[v];
    V.BitolaApoio[v] = r.BitolaApoio[v];
    V.QtdBarrasVao[v] = r.QtdBarrasVao[v];
    V.BitolaVao[v] = r.BitolaVao[v];
    V.CortanteMaximo[v] = r.CortanteMaximo[v];
    V.CortanteEstriboMinimo[v] = r.CortanteEstriboMinimo[v];
    V.QtdEstribosVao[v] = r.QtdEstribosVao[v];
    V.BitolaEstriboVao[v] = r.BitolaEstriboVao[v];
    V.Flecha[v] = r.Flecha[v];
    V.FlechaVariavel[v] = r.FlechaVariavel[v];
    // The camber is the user's: kept as typed.
    V.FissuraApoio[v] = r.FissuraApoio[v];
    V.FissuraVao[v] = r.FissuraVao[v];
  }
  // The shear arrays have their own length, kCortantesViga, hence a loop of their own.
  for (int v = 0; v < kCortantesViga; ++v) {
    V.CortanteEsq[v] = r.CortanteEsq[v];
    V.CortanteDir[v] = r.CortanteDir[v];
    for (int i = 0; i < 3; ++i) V.MomentoNulo[v][i] = r.MomentoNulo[v][i], V.AswVao[v][i] = r.AswVao[v][i];
  }
  V.ConsideraTorcao = r.ConsideraTorcao;
  V.MomentoBalancoEsq = r.MomentoBalancoEsq;
  V.MomentoBalancoDir = r.MomentoBalancoDir;
  V.ProblemaFlexao = r.ProblemaFlexao;
  V.ProblemaCortante = r.ProblemaCortante;
  V.ProblemaAltura = r.ProblemaAltura;
  V.ProblemaFlecha = r.ProblemaFlecha;
  V.ProblemaArmaduraDupla = r.ProblemaArmaduraDupla;
  V.ProblemaFissura = r.ProblemaFissura;
  V.ProblemaTorcao = r.ProblemaTorcao;
}

}  // namespace

namespace {
// The innermost result hook on this thread; while it is null, results pass through unchanged.
thread_local ResultadoDeTeste* alteraResultadoAtivo = nullptr;
}  // namespace

// For as long as the object lives, CalculaVigas lets `altera` change each result before it is
// checked and stored. Objects nest, and the destructor brings the previous one back.
ResultadoDeTeste::ResultadoDeTeste(std::function<void(int32_t, calc::ResultadoViga&)> altera)
    : altera_(std::move(altera)), anterior_(alteraResultadoAtivo) {
  alteraResultadoAtivo = this;
}
ResultadoDeTeste::~ResultadoDeTeste() { alteraResultadoAtivo = anterior_; }
ResultadoDeTeste* ResultadoDeTeste::ativo() { return alteraResultadoAtivo; }

namespace {

// Every value of `a` finite.
template <class T, std::size_t N>
bool finitos(const T (&a)[N]) {
  // For a table of several dimensions T is itself an array, and the function calls itself on each
  // row until it reaches plain numbers.
  if constexpr (std::is_array_v<T>) {
    for (const auto& x : a)
      if (!finitos(x)) return false;
    return true;
  } else {
    for (T x : a)
      if (!std::isfinite(x)) return false;
    return true;
  }
}

// The result values written into the record, the report and the node/column
// records, all finite.
bool resultadosFinitos(const calc::ResultadoViga& r) {
  return finitos(r.bwVao) && finitos(r.hVao) && finitos(r.CargaComPeso) && finitos(r.TorcaoExcentrica) &&
         std::isfinite(r.MomentoBalancoEsq) && std::isfinite(r.MomentoBalancoDir) && finitos(r.CortanteEsq) &&
         finitos(r.CortanteDir) && finitos(r.MomentoApoio) && finitos(r.MomentoVao) && finitos(r.MomentoNulo) &&
         finitos(r.Yfloat) && finitos(r.MomentoEsqGoverno) && finitos(r.MomentoDirGoverno) &&
         finitos(r.CortanteEngastado) && std::isfinite(r.WengEsq) && std::isfinite(r.WengDir) &&
         std::isfinite(r.fvige) && std::isfinite(r.fpie) && std::isfinite(r.fvigd) && std::isfinite(r.fpid) &&
         finitos(r.AcoApoio) && finitos(r.AcoVao) && finitos(r.CortanteMaximo) && finitos(r.CortanteEstriboMinimo) &&
         finitos(r.AswVao) && finitos(r.Flecha) && finitos(r.FlechaVariavel);
}

}  // namespace

// Works on st.Vigas, which must already hold its spans and load rows. With kCalculaVigaAtiva it
// also stores reactions, status and record; for a floor run it leaves these to CalculaVigaDoPiso.
// calculada tells whether the analysis succeeded, gravada turns false when something could not be
// written.
CalculoVigaResultado CalculaVigas(EstadoTravex& st, int32_t NUMEVIGA, int comando, const JanelaCalculo& janela,
                                  MessageSink& msg) {
  CalculoVigaResultado saida;
  TVigaCalculo& V = st.Vigas;
  const int n = V.NumeroDeVaos;
  if (auto e = verificaValoresViga(V, NUMEVIGA); !e) {
    msg.mostra(calc::kTituloCritica, e.erro() + " A viga não foi calculada.");
    return saida;
  }
  // Has to come before the loops below, which index slot n + 1.
  if (!vaosCabemNoRegistro(n) || V.NumeroDeBarras < 1 || V.NumeroDeBarras > kMaxBarrasViga) {
    msg.mostra(calc::kTituloCritica, cformat("Viga %d com %d vãos e %d barras: o registro comporta de 1 a %d vãos e "
                                             "até %d barras; a viga não foi calculada.",
                                             NUMEVIGA, n, V.NumeroDeBarras, kMaxVaosViga, kMaxBarrasViga));
    return saida;
  }
  for (int v = 0; v <= n + 1; ++v)
    if (V.NumeroDeCargas[v] < 0 || V.NumeroDeCargas[v] > kCargasVao) {
      msg.mostra(calc::kTituloCritica, cformat("Viga %d: %d trechos de carga em um vão; o máximo é %d.", NUMEVIGA,
                                               V.NumeroDeCargas[v], kCargasVao));
      return saida;
    }

  // 1. Preparation.
  calc::OpcoesAltura altura = janela.altura;
  if (fs::exists(caminhoSecoes(st.ObraEmUso, st.PisoAtivo)) && NUMEVIGA >= 1 &&
      NUMEVIGA < kSecoesGravadas) {
    // Sections recorded for this beam take the place of the window's proposals. The range test
    // above keeps the record number inside the two tables.
    altura.bwProposto = st.secoes.bwgravado[std::size_t(NUMEVIGA)];
    altura.hProposta = st.secoes.hgravado[std::size_t(NUMEVIGA)];
  }
  // The manual mark falls along with the problem flags: it belonged to the earlier results.
  V.ProblemaFlexao = V.ProblemaCortante = V.ProblemaAltura = V.ProblemaFlecha = 0;
  V.ProblemaArmaduraDupla = V.ProblemaFissura = V.VerificadaManual = V.ProblemaTorcao = 0;
  TabelaQQAdic QQAdic{};
  // A missing file simply means no variable loads. A damaged one is reported, and the beam is
  // still calculated with zeros.
  if (auto r = lerCargaVariavel(caminhoCargaVariavel(st.ObraEmUso, st.PisoAtivo, NUMEVIGA), QQAdic);
      !r && !r.arquivoAusente())
    msg.mostra(calc::kTituloCritica, r.erro() + " As cargas variáveis da viga foram tomadas como nulas.");
  V.Calculada = 1;
  if (V.CodigoAlinhamento > 1) V.CodigoAlinhamento = 0;
  // A right slot without a section is no cantilever, so a length left over from before is removed.
  if (V.bwVao[n + 1] == 0.0f) V.ComprimentoVao[n + 1] = 0.0f;
  // Both steps change V before the model is copied from it, so the record keeps the same widths
  // and lengths that were analysed.
  preparaApoios(st, V);
  arredondaComprimentos(V);
  if (comando != kCalculaTodas && comando != kCalculaVigaAtiva && comando != kRecalculaTodas) return saida;
  // Recalculation analyses and designs the user's sections as they stand: the
  // height options, which would replace them, are off; the results, reactions
  // and status 2 are then those of the sections in the record.
  if (comando == kRecalculaTodas) altura.hMinimo = altura.dezPorCento = altura.flechaMaxima = altura.subArmacao =
      altura.bwMinimo = false;
  // "H Mínimo" makes the proposed height the floor's default height, for this
  // beam and the ones calculated after it; the span-tenth option never goes
  // below the default height.
  if (altura.hMinimo) st.parametros.hpavimento = altura.hProposta;
  altura.hPavimento = st.parametros.hpavimento;

  // 2-3. Height options and passes.
  calc::ModeloViga m = modeloDoRegistro(V, NUMEVIGA, QQAdic);
  const calc::ParametrosViga p = parametrosCalculo(st, janela, comando);
  if (!calc::CalculaViga(m, p, altura, saida.resultado, &msg)) return saida;
  if (const ResultadoDeTeste* t = ResultadoDeTeste::ativo()) t->aplica(NUMEVIGA, saida.resultado);
  const calc::ResultadoViga& r = saida.resultado;
  // A value that is not a number (from a record value at the edge of what the
  // checks let through) is never stored as calculated nor handed on.
  if (!resultadosFinitos(r)) {
    // Tested before anything is copied into V, so the results in the buffer are not replaced by
    // unusable ones.
    msg.mostra(calc::kTituloCritica, cformat("Viga %d: o cálculo deu valores que não são números (verifique vãos, "
                                             "seções e cargas da viga); a viga não foi calculada.",
                                             NUMEVIGA));
    return saida;
  }
  copiaResultado(m, r, V);
  saida.extremos = {r.WengEsq, r.WengDir, r.fvige, r.fpie, r.fvigd, r.fpid};

  // 4. Finish.
  if (comando == kCalculaVigaAtiva && janela.temefeitovento == 1)
    for (int v = 1; v <= n; ++v) {
      // Wind shears are added as magnitudes, after the analysis but before the report and the
      // reactions, so both include them.
      V.CortanteEsq[v] += std::fabs(janela.CortanteVentoE[std::size_t(v)]);
      V.CortanteDir[v] += std::fabs(janela.CortanteVentoD[std::size_t(v)]);
    }
  // Each file not written is told, and the beam's calculation counts as failed.
  auto confere = [&](const ResultadoSimples& e) {
    if (e) return;
    msg.mostra(calc::kTituloCritica, e.erro());
    saida.gravada = false;
  };
  confere(gravarArquivoEscolha(caminhoEscolha(st.ObraEmUso, st.PisoAtivo, NUMEVIGA), V, {st.Esch, st.Escv}));
  confere(gravaArquivoDoCalculo(caminhoRelatorioViga(st.ObraEmUso, st.PisoAtivo, NUMEVIGA),
                                textoRelatorioViga(st, V, r)));
  confere(marcarVigaCalculada(caminhoVigasCalculadas(st.ObraEmUso, st.PisoAtivo), NUMEVIGA));

  if (comando == kCalculaVigaAtiva) {
    // Reactions go first because this call also sets the span labels, which have to be in V when
    // the record is written below.
    if (!GravaReacoesViga(st, NUMEVIGA, V, saida.extremos, st.parametros.engaste, msg)) saida.gravada = false;
    V.Status = 2;
    if (st.VigaAtiva >= 1 && !gravarRegistro(st.ArquivoViga, st.VigaAtiva, V)) {
      msg.mostra(calc::kTituloCritica, cformat("Viga %d: o registro não pôde ser gravado.", st.VigaAtiva));
      saida.gravada = false;
    }
    // The record has been saved, so the buffer is released from it: no beam is active until
    // another one is loaded.
    st.VigaAtiva = 0;
  }
  saida.calculada = true;
  return saida;
}

// One beam of a floor run, start to finish. A false result means either that the beam was refused
// or that it was calculated but something could not be written; `saida` is filled only in the
// second case and on success.
bool CalculaVigaDoPiso(EstadoTravex& st, int32_t registro, int comando, const JanelaCalculo& janela,
                       MessageSink& msg, CalculoVigaResultado* saida) {
  if (!st.ArquivoViga.isOpen() || !st.ArquivoViga.get(registro, st.Vigas) || registro < 1) {
    msg.mostra(calc::kTituloCritica, cformat("Viga %d: o registro não pôde ser lido.", registro));
    return false;
  }
  // Checked before the model is built, because the spans and loads are summed from these values.
  if (auto e = verificaValoresViga(st.Vigas, registro); !e) {
    msg.mostra(calc::kTituloCritica, e.erro() + " A viga não foi calculada.");
    return false;
  }
  TabelaQQAdic QQAdic{};
  // Node loads are fetched while the model is being built, so the reactions of the beams resting
  // on this one must already be stored.
  const FonteCargaNo carga = [&](int32_t no) { return cargap(st, registro, no, msg); };
  if (!MontaModeloViga(st, registro, st.Vigas, QQAdic, carga, comando, msg)) return false;
  bool gravada = true;
  // Must happen before CalculaVigas, which takes the variable loads from this file and not from
  // the table built here. A failed write is reported, the calculation goes on, and the function
  // returns false at the end.
  if (auto e = gravarCargaVariavel(caminhoCargaVariavel(st.ObraEmUso, st.PisoAtivo, registro), QQAdic); !e) {
    msg.mostra(calc::kTituloCritica, e.erro());
    gravada = false;
  }
  CalculoVigaResultado c = CalculaVigas(st, registro, comando, janela, msg);
  if (!c.calculada) return false;
  if (!GravaReacoesViga(st, registro, st.Vigas, c.extremos, st.parametros.engaste, msg)) gravada = false;
  // Status 2 and the record come last, once reactions and span labels are set, so the stored beam
  // already carries its labels.
  st.Vigas.Status = 2;
  if (auto e = gravarRegistro(st.ArquivoViga, registro, st.Vigas); !e) {
    msg.mostra(calc::kTituloCritica, cformat("Viga %d: ", registro) + e.erro());
    gravada = false;
  }
  const bool ok = gravada && c.gravada;
  if (saida) *saida = std::move(c);
  return ok;
}

}  // namespace vz::travex
