#include "colunex/shell/Descida.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <system_error>

#include "colunex/engine/pilares.h"
#include "colunex/shell/Inicio.h"
#include "shared/model/arquivos.h"
#include "shared/numbers.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace fs = std::filesystem;

namespace {

using Nivel = std::vector<TPilarCalculo>;  // entry 0 = record 0

// Records of a file, or nothing when it is missing or refused.
std::optional<Nivel> leNivel(const fs::path& p) {
  auto r = lerPilares(p);
  if (!r) return std::nullopt;
  return std::move(*r);
}

// Normalised record of a new working copy: no buckling length yet, and a node
// that carries no column keeps no bar, node or column number.
void normaliza(TPilarCalculo& p) {
  p.Flambagem = 0;
  if (p.TipoNo != 0 && p.TipoNo != 1) p.BarraReferencia = p.NumeroDoPonto = p.NumeroPilar = 0;
}

class Descida {
 public:
  Descida(EstadoColunex& s, Perguntador& q, const Progresso& pr) : s_(s), e_(s.eng), q_(q), pr_(pr) {}

  bool executa() {
    reiniciaTela();
    const int32_t N = e_.Numero_de_Pisos;
    if (N < 2) {
      aviso("Obra sem pisos a calcular: o cabeçalho não tem repetições suficientes.");
      return false;
    }
    if (!preparaCopias()) return false;
    total_ = 2 * (N - 1);
    if (!desce()) return false;
    if (!sobe()) return false;
    return grava();
  }

 private:
  void reiniciaTela() {
    e_.PISOREFERENCIA = 0;
    e_.PILARREFERENCIA = 1;
    s_.PISOANTERIOR = 1;
    e_.PilarCalculada = 0;
    e_.TipoAtivo = 0;
    s_.AnguloPilar = 0;
    if (s_.eprimeiro) {
      s_.ArquivoPilar.close();
      s_.ArquivoPilarant.close();
    }
    s_.eprimeiro = 0;
    e_.primeira = 0;
    e_.Numero_de_Pisos = 0;
    for (int32_t t = 1; t <= e_.NumeroDePisos; ++t) e_.Numero_de_Pisos += e_.QtdRepete[t];
  }

  void aviso(std::string texto) { s_.mensagem(kTituloCalculo, std::move(texto)); }

  // Working copies of every level in memory: refreshed from the floor-type files
  // when the copy of level 0 exists, made from them otherwise.
  bool preparaCopias() {
    // The floor types' records are read whole: a model commit cut short is
    // finished (or undone) first, and none starts while they are read.
    LeituraDoModelo leitura(e_.ObraEmUso);
    if (!leitura.ok()) {
      aviso(leitura.erro());
      return false;
    }
    const int32_t N = e_.Numero_de_Pisos;
    niveis_.assign(std::size_t(N), std::nullopt);
    std::error_code ec;
    const bool existem = fs::exists(caminhoPilaresNivel(e_.ObraEmUso, 0), ec);
    std::map<int32_t, std::optional<Nivel>> tipos;
    auto tipo = [&](int32_t t) -> const std::optional<Nivel>& {
      auto it = tipos.find(t);
      if (it == tipos.end()) it = tipos.emplace(t, leNivel(caminhoPilares(e_.ObraEmUso, t))).first;
      return it->second;
    };
    for (int32_t n = 0; n < N; ++n) {
      const int32_t t = convertepi(e_, n);
      const auto& ft = tipo(t);
      auto& copia = niveis_[std::size_t(n)];
      if (existem) {
        copia = leNivel(caminhoPilaresNivel(e_.ObraEmUso, n));
        if (!ft) continue;  // nothing to refresh from: the copy stays as it is
        if (!copia || copia->size() != ft->size()) {
          copia = ft;
        } else {
          for (std::size_t k = 1; k < ft->size(); ++k) sincronizaRegistro((*ft)[k], (*copia)[k]);
        }
      } else if (ft) {
        copia = ft;
        if (n < N - 1)
          for (std::size_t k = 1; k < copia->size(); ++k) normaliza((*copia)[k]);
      }
      alterado_.push_back(n);
    }
    return true;
  }

  // The level's records, or the missing-file message.
  Nivel* nivel(int32_t n) {
    auto& c = niveis_[std::size_t(n)];
    if (c) return &*c;
    aviso("Não encontrou o arquivo de PILAR " + caminhoPilaresNivel(e_.ObraEmUso, n).string());
    e_.primeira = 99;
    return nullptr;
  }

  // The question dialog with its answer for all.
  int32_t pergunta(const std::string& texto) {
    if (s_.resposta != kRespSimTodos && s_.resposta != kRespNaoTodos) s_.resposta = q_.pergunta(kTituloCalculo, texto);
    return s_.resposta;
  }
  static bool sim(int32_t r) { return r == kRespSim || r == kRespSimTodos; }

  void passo() {
    ++feito_;
    if (pr_) pr_(feito_, total_);
  }

  bool desce() {
    const int32_t N = e_.Numero_de_Pisos;
    s_.resposta = 0;
    std::vector<float> reacoes;  // ReacoesParciais, by column number
    for (int32_t i = 0; i <= N - 2; ++i) {
      if (!CarregaPiso(e_, i)) return false;
      Nivel* R = nivel(i);
      if (!R) return false;
      const int32_t cont = int32_t(R->size()) - 1;
      const int32_t nPontos = e_.NumeroDePontos;
      auto ativo = [&](int32_t k) { return k >= 1 && k <= nPontos && e_.Pontos[std::size_t(k)].x > 0; };

      // Node types must be those of the last calculation.
      bool mudou = false;
      for (int32_t k = 1; k <= cont; ++k) {
        TPilarCalculo& r = (*R)[std::size_t(k)];
        if (r.TipoNoCalculado != r.TipoNo && ativo(k)) mudou = true;
        else r.TipoNoCalculado = r.TipoNo;
      }
      if (mudou) {
        e_.MensagemDeErro = "Recalcule a laje e as vigas, houve alteração dos pontos";
        e_.NomeDaJanela = kTituloCalculo;
        e_.MostraMsgErro();
        e_.primeira = 99;
        return false;
      }

      // Nodes of each column number on this level, in node order.
      std::vector<std::vector<int32_t>> nos(std::size_t(cont) + 1);
      for (int32_t k = 1; k <= std::min(nPontos, cont); ++k) {
        const int32_t c = e_.Pontos[std::size_t(k)].NumeroPilar;
        if (ativo(k) && c >= 1 && c <= cont) nos[std::size_t(c)].push_back(k);
      }
      if (reacoes.size() < std::size_t(cont) + 1) reacoes.resize(std::size_t(cont) + 1, 0.0f);
      const std::string nomeNivel = NomePisosTemppi(s_, i);

      for (int32_t c = 1; c <= cont; ++c) {
        float soma = 0;
        int32_t primeiro = 0;
        for (int32_t k : nos[std::size_t(c)]) {
          TPilarCalculo& r = (*R)[std::size_t(k)];
          if (!primeiro) primeiro = k;
          r.ExisteNoPiso = 0;
          if (r.AreaFerro == 0.0f) zerapilar(r);
          if (r.TipoNoCalculado == 1) {
            // A load that is not a number a building can carry stops the
            // take-down naming its record: never added, never handed down.
            if (auto m = CargaInvalidaNoRegistro(r); !m.empty()) {
              aviso(cformat("Registro %d do arquivo %s (pilar %d, piso %s): %s. A descida de cargas foi "
                            "interrompida; calcule de novo as vigas desse piso.",
                            int(k), caminhoPilaresNivel(e_.ObraEmUso, i).filename().string().c_str(), int(c),
                            nomeNivel.c_str(), m.c_str()));
              e_.primeira = 99;
              return false;
            }
            soma += SomaReacoesVigas(r);
            soma += r.CargaNoPonto;
          }
        }
        if (soma == 0.0f) continue;
        TPilarCalculo& r = (*R)[std::size_t(primeiro)];
        e_.IndicePilar = primeiro;
        if (r.AreaFerro == 0.0f) zerapilar(r);
        r.ExisteNoPiso = 1;
        r.CargaNoPiso = soma;
        if (soma < 0.0f) {
          r.CargaNoPiso = 250;
          e_.MensagemDeErro =
              cformat("Ponto %d [%d], do piso %s Negativo, ficou 250 Kg.", primeiro, c, nomeNivel.c_str());
          e_.NomeDaJanela = kTituloCalculo;
          e_.MostraMsgComposta();
        }
        if (r.CargaDetalhada == 0.0f) r.CargaDetalhada = r.CargaNoPiso;

        if (e_.NumeroDeBarras > 0) {
          s_.NUBARPI = 0;
          for (int32_t b = 1; b <= e_.NumeroDeBarras; ++b) {
            const TBarraCalculo& B = e_.Barras[std::size_t(b)];
            if (B.PontoInicial == primeiro && s_.NUBARPI < kMaxBarrasNo) s_.BARPIL[std::size_t(++s_.NUBARPI)] = b;
            if (B.PontoFinal == primeiro && s_.NUBARPI < kMaxBarrasNo) s_.BARPIL[std::size_t(++s_.NUBARPI)] = b;
          }
          if (s_.NUBARPI == 0) {
            e_.MensagemDeErro = cformat("Pilar %d não incluído no piso %s", primeiro, nomeNivel.c_str());
            e_.NomeDaJanela = kTituloCalculo;
            e_.MostraMsgComposta();
            return false;
          }
          auto naLista = [&](int32_t b) {
            for (int32_t j = 1; j <= s_.NUBARPI; ++j)
              if (s_.BARPIL[std::size_t(j)] == b) return j;
            return 0;
          };
          if (r.BarraReferencia != 0 && !naLista(r.BarraReferencia)) r.BarraReferencia = 0;
          if (r.TipoNo <= 1 && r.BarraReferencia == 0) r.BarraReferencia = s_.BARPIL[1];
          if (r.NumeroDoPonto != primeiro) r.NumeroDoPonto = primeiro;
          s_.IND1 = 1;
          if (r.TipoNo <= 1 && r.BarraReferencia != 0)
            for (int32_t j = 1; j <= s_.NUBARPI; ++j)
              if (s_.BARPIL[std::size_t(j)] == r.BarraReferencia) s_.IND1 = j;
        }

        float& total = reacoes[std::size_t(c)];
        total += r.CargaNoPiso;
        const float antes = std::ceil(1000.0f * r.CargaAcumulada) / 1000.0f;
        const float agora = std::ceil(total) / 1000.0f;
        if (std::fabs(antes - agora) > 0.01f) {
          // Loads in tf as the user reads them: two decimals, decimal comma.
          const std::string texto =
              cformat("P%d(%d) do Piso %s, alterou de %s para %s, detalha ?", primeiro, r.NumeroPilar,
                      nomeNivel.c_str(), commaFormat("%0.2f", double(antes)).c_str(),
                      commaFormat("%0.2f", double(total / 1000.0f)).c_str());
          if (sim(pergunta(texto))) {
            r.Detalhado = 0;
            r.CargaDetalhada = r.CargaNoPiso;
            zerapilar(r);
          }
        }
        r.CargaAcumulada = agora;
        r.NumeroPilar = c;
        r.XNo = e_.Pontos[std::size_t(primeiro)].x;
        r.YNo = e_.Pontos[std::size_t(primeiro)].y;
      }
      passo();
    }
    return true;
  }

  bool sobe() {
    const int32_t N = e_.Numero_de_Pisos;
    s_.resposta = 0;
    std::vector<float> ultimoPe;  // UltimoPe, by node number
    std::map<int32_t, std::vector<TPontoCalculo>> pontos;  // node tables by floor type
    for (int32_t j = N - 2; j >= 0; --j) {
      const int32_t t = convertepi(e_, j + 1);
      auto it = pontos.find(t);
      if (it == pontos.end()) {
        LeituraDoModelo leitura(e_.ObraEmUso);
        if (!leitura.ok()) {
          aviso(leitura.erro());
          return false;
        }
        auto r = lerPontos(caminhoPontos(e_.ObraEmUso, t));
        it = pontos.emplace(t, r ? std::move(*r) : std::vector<TPontoCalculo>(1)).first;
      }
      const auto& P = it->second;
      const float h = (t >= 1 && t <= kMaxPisos) ? e_.PeDireito[t] : 0.0f;
      if (ultimoPe.size() < P.size()) ultimoPe.resize(P.size(), 0.0f);
      for (std::size_t k = 1; k < P.size(); ++k)
        if (P[k].x > 0) ultimoPe[k] += h;

      Nivel* R = nivel(j);
      if (!R) return false;
      if (ultimoPe.size() < R->size()) ultimoPe.resize(R->size(), 0.0f);
      const std::string nomeNivel = NomePisosTemppi(s_, j);
      for (std::size_t k = 1; k < R->size(); ++k) {
        TPilarCalculo& r = (*R)[k];
        float& up = ultimoPe[k];
        if (r.AreaFerro == 0.0f) zerapilar(r);
        if (r.TipoNo == 0) up = 0;
        if (r.CargaNoPiso == 0.0f) {
          zerapilar(r);
        } else if (r.TipoNoCalculado != 1) {
          if (r.TipoNoCalculado == 0) up = 0;
        } else {
          bool doPiso = true;
          if (!(r.PeDireitoPilar == up || r.PeDireitoPilar <= 0.0f)) {
            const std::string texto =
                cformat("O pilar P%d[%d] do piso %s tem Altura diferente do pé direito do piso ?", int32_t(k),
                        r.NumeroPilar, nomeNivel.c_str());
            doPiso = !sim(pergunta(texto));
          }
          if (doPiso) r.PeDireitoPilar = up;
          // A column without a buckling length takes its height, the storey's
          // or its own when it keeps it: a length of 0 would design it as a
          // short column.
          if (r.Flambagem == 0.0f) r.Flambagem = r.PeDireitoPilar;
          up = 0;
        }
        if (r.Flambagem > r.PeDireitoPilar) r.Flambagem = r.PeDireitoPilar;
      }
      passo();
    }
    return true;
  }

  // Every level in memory written to its working file.
  // Every level's copy in one batch (one wait for the disk), level 0 last:
  // its copy is what tells the next take-down that the copies were made.
  bool grava() {
    RemoveSobrasDasCopias(e_);
    FileBatch lote;
    std::string erro;
    auto acrescenta = [&](int32_t n) {
      const auto& c = niveis_[std::size_t(n)];
      if (!c) return true;
      auto r = conteudoPilares(*c, int32_t(c->size()) - 1);
      if (!r) erro = r.erro();
      return r && lote.add(caminhoPilaresNivel(e_.ObraEmUso, n), *r, &erro);
    };
    bool ok = true;
    for (int32_t n : alterado_)
      if (n != 0 && !(ok = acrescenta(n))) break;
    if (ok && std::find(alterado_.begin(), alterado_.end(), 0) != alterado_.end()) ok = acrescenta(0);
    if (!ok || !lote.commit(&erro)) {
      aviso(erro);
      return false;
    }
    e_.esqueceTabelas();
    s_.descidaFeita = true;
    return true;
  }

  EstadoColunex& s_;
  EstadoPilar& e_;
  Perguntador& q_;
  const Progresso& pr_;
  std::vector<std::optional<Nivel>> niveis_;
  std::vector<int32_t> alterado_;
  int32_t feito_ = 0, total_ = 0;
};

}  // namespace

bool DescidaDeCargas(EstadoColunex& s, Perguntador& perguntas, const Progresso& progresso) {
  return Descida(s, perguntas, progresso).executa();
}

}  // namespace vz::colunex
