#include "travex/engine/CalculoPiso.h"

#include <algorithm>
#include <optional>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/textio.h"
#include "travex/engine/GravacaoCalculo.h"
#include "travex/engine/VigaAtiva.h"

namespace fs = std::filesystem;

namespace vz::travex {

namespace {

constexpr const char* kTituloMinusculo = "Critica do calculo de Vigas";
constexpr const char* kSemVigas = "Este Piso não contem Vigas.";
constexpr const char* kSemArquivos = "Arquivos deste piso não foram criados.";
constexpr const char* kSemArquivosCalcula = "Arquivos deste piso não foram criados..";
constexpr const char* kFundacao = "Neste Piso não devem ter Vigas ou Lajes.";
constexpr const char* kLevantamento = "Antes de calcular execute o levantamento de cargas.";

bool leViga(EstadoTravex& st, int32_t r, TVigaCalculo& V) {
  return r >= 1 && r <= st.NumeroDeVigas && st.ArquivoViga.isOpen() && st.ArquivoViga.get(r, V);
}

bool lePilar(EstadoTravex& st, int32_t i, TPilarCalculo& P) {
  return i >= 1 && st.ArquivoPilar.isOpen() && st.ArquivoPilar.get(i, P);
}

int32_t envolve(int32_t alvo, int32_t n) {
  if (n < 1) return 0;
  if (alvo <= 0) return n;
  if (alvo > n) return 1;
  return alvo;
}

// Records listed at node record `P` other than `r` that have no position yet.
std::vector<int32_t> esperaNoNo(const TPilarCalculo& P, int32_t r, const std::vector<int32_t>& Ordem) {
  std::vector<int32_t> falta;
  const int32_t k = std::clamp(P.QtdVigasNo, 0, int32_t(kVigasPorNo));
  for (int32_t i = 0; i < k; ++i) {
    const int32_t outra = P.Viga[i];
    // A beam outside this floor's file can never be placed: it imposes nothing
    // (its reaction, if any, is already in the node record).
    if (outra == r || outra < 1 || outra >= int32_t(Ordem.size())) continue;
    if (Ordem[std::size_t(outra)] == 0) falta.push_back(outra);
  }
  return falta;
}

// Beams that beam `V` (record r) still waits for at its kind-2 nodes.
std::vector<int32_t> esperaDaViga(EstadoTravex& st, int32_t r, const TVigaCalculo& V,
                                  const std::vector<int32_t>& Ordem) {
  std::vector<int32_t> falta;
  const int32_t nos = std::clamp(V.NumeroDeBarras, 0, int32_t(kNosViga) - 1);
  for (int32_t k = 0; k <= nos; ++k) {
    if (V.TipoNo[k] != 2) continue;
    TPilarCalculo P;
    // A node without record imposes nothing here; the beam's own model refuses it.
    if (!lePilar(st, V.No[k], P) || P.VigaApoio == kSemVigaApoio) continue;
    for (int32_t o : esperaNoNo(P, r, Ordem))
      if (std::find(falta.begin(), falta.end(), o) == falta.end()) falta.push_back(o);
  }
  return falta;
}

// Passes every message on and keeps the last one: the reason a run gives.
class UltimaMensagem : public MessageSink {
 public:
  explicit UltimaMensagem(MessageSink& destino) : destino_(destino) {}
  void mostra(const std::string& titulo, const std::string& texto) override {
    ultima = texto;
    destino_.mostra(titulo, texto);
  }
  std::string ultima;

 private:
  MessageSink& destino_;
};

}  // namespace

ProblemasContados problemasDasOpcoes(const OpcoesCalculo& o) {
  ProblemasContados c;
  c.Usa10porcento = o.marcado(6);
  c.UsaMomento = o.marcado(7);
  c.UsaCortante = o.marcado(8);
  c.UsaFlecha = o.marcado(9);
  c.UsaSubArma = o.marcado(10);
  c.usafissura = o.marcado(11);
  c.usatorcao = o.marcado(12);
  return c;
}

bool temProblema(const TVigaCalculo& V, const ProblemasContados& c) {
  return (c.UsaMomento && V.ProblemaFlexao != 0) || (c.UsaCortante && V.ProblemaCortante != 0) ||
         (c.Usa10porcento && V.ProblemaAltura != 0) || (c.UsaFlecha && V.ProblemaFlecha != 0) ||
         (c.UsaSubArma && V.ProblemaArmaduraDupla != 0) || (c.usafissura && V.ProblemaFissura != 0) ||
         (c.usatorcao && V.ProblemaTorcao != 0);
}

// ---------------------------------------------------------------------------
OrdemCalculo ordenaVigas(EstadoTravex& st, MessageSink& msg) {
  OrdemCalculo o;
  const int32_t N = std::max(st.NumeroDeVigas, 0);
  o.Ordem.assign(std::size_t(N) + 1, kOrdemVazia);
  TVigaCalculo& V = st.Vigas;

  // First pass: status, records in use, beams with no kind-2 node placed at once.
  std::vector<int32_t> usadas;
  for (int32_t r = 1; r <= N; ++r) {
    if (!leViga(st, r, V)) {
      msg.mostra(kTituloCritica, cformat("Viga %d: o registro não pôde ser lido.", r));
      o.lido = false;
      return o;
    }
    // Zero-byte gaps between the beams are not in use: only beams in use must
    // have their loads taken off.
    if (!emUso(V)) continue;
    if (V.Status == 0) {
      msg.mostra("Critica do Cálculo de Vigas.", kLevantamento);
      o.status0 = true;
      return o;
    }
    usadas.push_back(r);
    bool espera = false;
    const int32_t nos = std::clamp(V.NumeroDeBarras, 0, int32_t(kNosViga) - 1);
    for (int32_t k = 0; k <= nos; ++k) espera = espera || V.TipoNo[k] == 2;
    o.Ordem[std::size_t(r)] = espera ? 0 : 1;
    if (!espera) o.ultimaPosicao = 1;
  }

  // Ordering rounds: a sweep in record order gives the next position to each
  // waiting beam whose kind-2 nodes have every other listed beam placed. A
  // sweep that places nothing ends the rounds, so a cycle never loops.
  int32_t posicao = 2;
  for (bool colocou = true; colocou;) {
    colocou = false;
    for (int32_t r : usadas) {
      if (o.Ordem[std::size_t(r)] != 0) continue;
      if (!leViga(st, r, V)) continue;
      if (!esperaDaViga(st, r, V, o.Ordem).empty()) continue;
      o.Ordem[std::size_t(r)] = posicao;
      o.ultimaPosicao = posicao++;
      colocou = true;
    }
  }

  for (int32_t r : usadas) {
    if (o.Ordem[std::size_t(r)] != 0) continue;
    o.pendentes.push_back(r);
    msg.mostra(kTituloCritica, cformat("Viga V%d com problemas, falta reacao de outra viga.", r));
  }
  return o;
}

bool corrigeVigaApoio(EstadoTravex& st, MessageSink& msg) {
  for (int32_t i = 1; i <= st.NR_PILAR; ++i) {
    if (i > st.NumeroDePontos || i >= int32_t(st.Pontos.size()) || st.Pontos[std::size_t(i)].x <= 0) continue;
    TPilarCalculo P;
    if (!lePilar(st, i, P)) continue;
    const int32_t s = P.VigaApoio;
    if (s == kSemVigaApoio || s <= 0 || P.TipoNoCalculado != 2) continue;
    const int32_t k = std::clamp(P.QtdVigasNo, 0, int32_t(kVigasPorNo));
    if (std::find(P.Viga, P.Viga + k, s) != P.Viga + k) continue;
    if (k == 1) {
      P.VigaApoio = P.Viga[0];
      if (auto e = gravarRegistro(st.ArquivoPilar, i, P); !e) {
        msg.mostra("Critica da Viga Suporte", e.erro());
        return false;
      }
      continue;
    }
    msg.mostra("Critica da Viga Suporte", cformat("Viga Suporte (%d) do Ponto (%d) errada", s, i));
    return false;
  }
  if (!st.ArquivoPilar.flush()) {
    msg.mostra("Critica da Viga Suporte", "Não foi possível gravar o arquivo " + caminhoPilares(st.ObraEmUso, st.PisoAtivo).string() + ".");
    return false;
  }
  return true;
}

ResultadoPiso BotaoCalcula(EstadoTravex& st, int comando, const JanelaCalculo& janela, MessageSink& msg,
                           const ProgressoPiso& progresso) {
  ResultadoPiso res;
  if (st.NumeroDeVigas <= 0) {
    msg.mostra(kTituloCritica, kFundacao);
    res.erronocalculo = 1;
    return res;
  }
  // Every file of the run is committed with the others at its end (see
  // CalculoEmConjunto); a run started by Calcula Todas is already in one.
  std::optional<CalculoEmConjunto> conjunto;
  if (!CalculoEmConjunto::ativo()) {
    conjunto.emplace(st, msg);
    if (!conjunto->ok()) {
      res.erronocalculo = 1;
      return res;
    }
  }
  auto confirma = [&] {
    if (conjunto && !conjunto->confirma()) {
      res.erronocalculo = 1;
      res.calculadas = 0;
    }
  };
  if (!salvaVigaAtiva(st, msg)) {
    res.erronocalculo = 1;
    return res;
  }
  // The floor's folder is listed once.
  ListingScope umaListagem;
  // The floor's calculated-beams file starts all 'N' at every run; the marks
  // are kept in memory and written with the run's other files at the end.
  const fs::path vdt = caminhoVigasCalculadas(st.ObraEmUso, st.PisoAtivo);
  MarcasDoPiso marcas(vdt);
  st.VigaAtiva = 0;

  const OrdemCalculo o = ordenaVigas(st, msg);
  if (o.status0 || !o.lido || !o.pendentes.empty()) {
    res.erronocalculo = 1;
    // A refused run leaves every beam marked not calculated.
    if (!marcas.grava()) msg.mostra(kTituloCritica, "Não foi possível gravar o arquivo " + vdt.string() + ".");
    confirma();
    return res;
  }
  for (int32_t p = 1; p <= o.ultimaPosicao; ++p)
    for (int32_t r = 1; r < int32_t(o.Ordem.size()); ++r)
      if (o.Ordem[std::size_t(r)] == p) res.ordem.push_back(r);

  const int32_t total = int32_t(res.ordem.size());
  int32_t feitas = 0;
  for (int32_t r : res.ordem) {
    if (CalculaVigaDoPiso(st, r, comando, janela, msg))
      ++res.calculadas;
    else
      res.erronocalculo = 1;  // skipped with its message; the run goes on
    if (progresso) progresso(++feitas, total, r);
  }
  st.VigaAtiva = 0;
  if (!marcas.grava()) {
    msg.mostra(kTituloCritica, "Não foi possível gravar o arquivo " + vdt.string() + ".");
    res.erronocalculo = 1;
  }
  // The calculation cleared the crack marks of every beam it designed.
  verificaFissuraPiso(st, janela, msg);
  confirma();
  return res;
}

namespace {
bool guardasCalculo(const EstadoTravex& st, MessageSink& msg, const char* tituloDemais, ResultadoPiso& res,
                    const char* semArquivos = kSemArquivos) {
  if (st.primeiravalida == 0) {
    msg.mostra(kTituloCritica, kSemVigas);
  } else if (st.NumeroDePontos == 0) {
    msg.mostra(tituloDemais, semArquivos);
  } else if (st.pisoFundacao()) {
    msg.mostra(tituloDemais, kFundacao);
  } else {
    return true;
  }
  res.erronocalculo = 1;
  return false;
}
}  // namespace

ResultadoPiso CalculaTodas(EstadoTravex& st, const JanelaCalculo& janela, MessageSink& destino,
                           const ProgressoPiso& progresso) {
  UltimaMensagem msg(destino);
  ResultadoPiso res;
  // No nodes: this command's text ends in two periods.
  if (!guardasCalculo(st, msg, kTituloCritica, res, kSemArquivosCalcula)) {
    res.motivo = msg.ultima;
    return res;
  }
  // The supporting-beam repair is committed with the run's results.
  CalculoEmConjunto conjunto(st, msg);
  if (!conjunto.ok()) {
    res.erronocalculo = 1;
    res.motivo = msg.ultima;
    return res;
  }
  if (!corrigeVigaApoio(st, msg)) {
    // The nodes repaired before the refusal stay repaired.
    conjunto.confirma();
    res.erronocalculo = 1;
    res.motivo = msg.ultima;
    return res;
  }
  res = BotaoCalcula(st, kCalculaTodas, janela, msg, progresso);
  if (!conjunto.confirma()) {
    res.erronocalculo = 1;
    res.calculadas = 0;
  }
  res.progresso = 40;
  if (res.erronocalculo == 1) {
    res.motivo = msg.ultima;
    return res;
  }
  st.AlterouFissura = 1;
  res.progresso = 70;
  res.verificaPiso = true;
  return res;
}

ResultadoPiso RecalculaTodas(EstadoTravex& st, const JanelaCalculo& janela, MessageSink& destino,
                             const ProgressoPiso& progresso) {
  UltimaMensagem msg(destino);
  ResultadoPiso res;
  if (!guardasCalculo(st, msg, kTituloMinusculo, res)) {
    if (st.primeiravalida != 0 && st.NumeroDePontos != 0) res.progresso = 100;  // foundation
    res.motivo = msg.ultima;
    return res;
  }
  res = BotaoCalcula(st, kRecalculaTodas, janela, msg, progresso);
  res.progresso = 70;
  res.verificaPiso = true;  // also after a run error
  if (res.erronocalculo == 1) res.motivo = msg.ultima;
  return res;
}

// ---------------------------------------------------------------------------
bool pisoPermiteVigas(const EstadoTravex& st, MessageSink& msg) {
  ResultadoPiso r;
  return guardasCalculo(st, msg, kTituloMinusculo, r);
}

bool salvaVigaAtiva(EstadoTravex& st, MessageSink& msg) {
  if (st.VigaAtiva == 0) return true;
  if (auto e = gravarRegistro(st.ArquivoViga, st.VigaAtiva, st.Vigas); !e) {
    msg.mostra(kTituloCritica, cformat("Viga %d: ", st.VigaAtiva) + e.erro());
    return false;
  }
  return true;
}

int32_t contaProblemas(EstadoTravex& st, const ProblemasContados& c) {
  int32_t n = 0;
  TVigaCalculo V;
  for (int32_t r = 1; r <= st.NumeroDeVigas; ++r)
    if (leViga(st, r, V) && emUso(V) && temProblema(V, c)) ++n;
  return n;
}

int32_t vigaEmUso(EstadoTravex& st, int32_t alvo, int passo) {
  const int32_t N = st.NumeroDeVigas;
  const int32_t d = passo < 0 ? -1 : 1;
  int32_t r = envolve(alvo, N);
  TVigaCalculo V;
  for (int32_t i = 0; i < N; ++i, r = envolve(r + d, N))
    if (leViga(st, r, V) && emUso(V)) return r;
  return 0;
}

bool carregaViga(EstadoTravex& st, int32_t alvo, int comando) {
  // An empty record with no direction (command 0) is stepped over forwards
  // instead of being read again for ever.
  const int32_t r = vigaEmUso(st, alvo, comando == kPassoAnterior ? -1 : 1);
  if (r == 0 || !leViga(st, r, st.Vigas)) return false;
  st.VigaAtiva = r;
  st.VaoAtivo = 1;
  return true;
}

ResultadoPasso passoViga(EstadoTravex& st, int passo, int32_t numeroMostrado, const ProblemasContados& c,
                         MessageSink& msg) {
  ResultadoPasso res;
  const char* titulo = passo < 0 ? kTituloMinusculo : kTituloCritica;
  ResultadoPiso g;
  if (!guardasCalculo(st, msg, titulo, g)) return res;
  if (!salvaVigaAtiva(st, msg)) return res;
  if (st.primeira == 0) {
    st.primeira = 9999;
    res.Qtdprob = contaProblemas(st, c);
  }
  const int32_t alvo = st.VigaAtiva == numeroMostrado ? st.VigaAtiva + (passo < 0 ? -1 : 1) : numeroMostrado;
  res.feito = carregaViga(st, alvo, passo < 0 ? kPassoAnterior : kPassoProximo);
  return res;
}

ResultadoVerificacao VerificaPiso(EstadoTravex& st, const ProblemasContados& c, MessageSink& msg,
                                  const JanelaCalculo* janela) {
  ResultadoVerificacao res;
  ResultadoPiso g;
  if (!guardasCalculo(st, msg, kTituloMinusculo, g)) return res;
  if (!salvaVigaAtiva(st, msg)) return res;
  st.VigaAtiva = 0;
  // A changed crack class (or a new run) brings the crack flags up to date first.
  if (janela && st.AlterouFissura == 1) verificaFissuraPiso(st, *janela, msg);
  TVigaCalculo& V = st.Vigas;
  for (int32_t r = 1; r <= st.NumeroDeVigas; ++r) {
    if (!leViga(st, r, V) || !emUso(V)) continue;
    if (V.Status == 0) {
      msg.mostra(kTituloMinusculo, kLevantamento);
      return res;
    }
    if (V.VerificadaManual == 0 && temProblema(V, c)) {
      if (res.alvo == 0) res.alvo = r;
      ++res.Qtdprob;
    }
  }
  if (res.Qtdprob == 0) {
    res.status = "Vigas Sem problemas.";
    res.feito = carregaViga(st, 1, kPassoProximo);
  } else {
    res.feito = carregaViga(st, res.alvo, 0);
  }
  if (res.feito && res.Qtdprob == 0) res.alvo = st.VigaAtiva;
  return res;
}

}  // namespace vz::travex
