#include "travex/engine/CarregaPiso.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "shared/model/arquivos.h"
#include "shared/textio.h"
#include "shared/model/geracao.h"
#include "travex/engine/CalculoViga.h"
#include "travex/engine/GravacaoCalculo.h"

namespace vz::travex {

namespace {

// The first single-precision field of a node/column record that is not a
// finite number, by name; nothing when all are.
const char* campoNaoFinito(const TPilarCalculo& P) {
  const struct {
    const char* nome;
    float v;
  } campos[] = {{"a carga no piso", P.CargaNoPiso},   {"a carga detalhada", P.CargaDetalhada},
                {"o momento em x", P.MomentoBw},     {"o momento em y", P.MomentoH},
                {"a carga no ponto", P.CargaNoPonto}, {"a carga acumulada", P.CargaAcumulada},
                {"a seção", P.bw},                   {"a seção", P.h},
                {"a seção", P.blinha},               {"a seção", P.hlinha},
                {"o pé-direito", P.PeDireitoPilar},  {"o volume", P.Volume}};
  for (const auto& c : campos)
    if (!std::isfinite(c.v)) return c.nome;
  for (int32_t k = 0; k < kVigasPorNo; ++k) {
    if (!std::isfinite(P.ReacaoViga[k])) return "a reação de uma viga";
    if (!std::isfinite(P.FatorViga[k])) return "o fator de uma viga";
    if (!std::isfinite(P.MomentoViga[k])) return "o momento de uma viga";
  }
  return nullptr;
}

}  // namespace

namespace fs = std::filesystem;

namespace {

constexpr const char* kSemArquivos = "Arquivos deste piso não foram criados.";

bool igualSemCaixa(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

void critica(MessageSink& msg, const std::string& texto) { msg.mostra(kTituloCritica, texto); }

void zeraModelo(EstadoTravex& st) {
  st.VaoAtivo = 0;
  st.VigaAtiva = 0;
  st.NumeroDeVigas = 0;
  st.NR_PILAR = 0;
  st.NumeroDePontos = 0;
  st.NumeroDeBarras = 0;
  st.primeira = 0;
  st.primeiravalida = 0;
  std::fill(st.ApelidoDaViga.begin(), st.ApelidoDaViga.end(), 0);
  st.modeloLido = {};
  st.modeloRegravado = false;
}

}  // namespace

std::string cortaTexto(const std::string& texto, std::size_t maxCaracteres) {
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // A character starts at every byte that is not a UTF-8 continuation byte.
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
      if (caracteres == maxCaracteres) return texto.substr(0, i);
      ++caracteres;
    }
  }
  return texto;
}

ResultadoCarga LePonViPi(EstadoTravex& st, MessageSink& msg) {
  // 1. Reset.
  zeraModelo(st);

  // 2. The standard project is a template: no structure is entered in it.
  // Whatever the case of its code: project folders are found without regard
  // to case, so "pad00" is the standard project's own folder.
  if (igualSemCaixa(st.ObraEmUso, "PAD00")) {
    critica(msg, "Não é permitido lançar Estrutura na Obra Padrão");
    return ResultadoCarga::ObraPadrao;
  }

  // A model commit or a floor run's commit cut short is finished (or undone)
  // first, and none starts while the floor is read: the files read are all
  // of one generation, never half old, half new.
  LeituraDoModelo leitura(st.ObraEmUso);
  if (!leitura.ok()) {
    critica(msg, leitura.erro());
    return ResultadoCarga::SemArquivos;
  }

  const int piso = st.PisoAtivo;
  const fs::path arqPontos = caminhoPontos(st.ObraEmUso, piso);
  const fs::path arqBarras = caminhoBarras(st.ObraEmUso, piso);
  const fs::path arqVigas = caminhoVigas(st.ObraEmUso, piso);
  const fs::path arqPilares = caminhoPilares(st.ObraEmUso, piso);
  if (arqPontos.empty()) {
    critica(msg, kSemArquivos);
    return ResultadoCarga::SemArquivos;
  }

  // 4. Nodes.
  {
    auto r = lerPontos(arqPontos);
    if (!r) {
      critica(msg, r.arquivoAusente() ? std::string(kSemArquivos) : r.erro());
      return r.arquivoAusente() ? ResultadoCarga::SemArquivos : ResultadoCarga::AcimaDaCapacidade;
    }
    // Positions are whole millimetres within +-2e9 (a node is inactive when
    // its x is negative): a value beyond that (INT_MIN, say) cannot be
    // negated, halved or differenced in 32 bits, so the floor is refused here.
    for (std::size_t i = 1; i < r->size(); ++i) {
      const TPontoCalculo& p = (*r)[i];
      if (p.x < -kLimiteCoordenadaMm || p.x > kLimiteCoordenadaMm || p.y < -kLimiteCoordenadaMm ||
          p.y > kLimiteCoordenadaMm) {
        critica(msg, cformat("Arquivo %s: o ponto %d está em (%d, %d) mm, fora do que um edifício comporta (até "
                             "%d mm).",
                             arqPontos.filename().string().c_str(), int(i), p.x, p.y, kLimiteCoordenadaMm));
        return ResultadoCarga::AcimaDaCapacidade;
      }
    }
    st.NumeroDePontos = int32_t(r->size()) - 1;
    std::copy(r->begin(), r->end(), st.Pontos.begin());
  }

  // 5. Bars (may be missing): the beam number of every beam index they name.
  std::vector<char> nomeada(kApelidos, 0);
  {
    auto r = lerBarras(arqBarras);
    if (r) {
      st.NumeroDeBarras = int32_t(r->size()) - 1;
      std::copy(r->begin(), r->end(), st.Barras.begin());
      int32_t ruim = 0;
      for (int32_t b = 1; b <= st.NumeroDeBarras; ++b) {
        const TBarraCalculo& barra = st.Barras[std::size_t(b)];
        const bool nosOk = barra.PontoInicial >= 1 && barra.PontoInicial <= st.NumeroDePontos &&
                           barra.PontoFinal >= 1 && barra.PontoFinal <= st.NumeroDePontos;
        // Beam index 0: a column's bar (the column's node to its orientation
        // node), which belongs to no beam and names none.
        const bool indiceOk = barra.IndiceViga >= 0 && barra.IndiceViga < kApelidos;
        if (!nosOk || !indiceOk) {
          if (ruim == 0) ruim = b;
          if (!indiceOk) continue;
        }
        if (barra.IndiceViga == 0) continue;
        st.ApelidoDaViga[std::size_t(barra.IndiceViga)] = barra.NumeroViga;
        nomeada[std::size_t(barra.IndiceViga)] = 1;
      }
      if (ruim != 0)
        critica(msg, cformat("Arquivo %s: a barra %d cita ponto ou viga fora das tabelas (%d pontos, vigas até "
                             "%d).",
                             arqBarras.filename().string().c_str(), ruim, st.NumeroDePontos, kApelidos - 1));
    } else if (!r.arquivoAusente()) {
      critica(msg, r.erro() + " O piso segue sem barras.");
    }
  }
  // What was read, under the same lock: a later command tells by it whether
  // the model was written again since.
  registraModeloLido(st);

  // 6. Beam records: refresh each beam number from the bars.
  if (!st.ArquivoViga.open(arqVigas, sizeof(TVigaCalculo), RecordFile::Mode::ReadWrite)) {
    critica(msg, kSemArquivos);
    return ResultadoCarga::SemArquivos;
  }
  const int32_t nVigas = st.ArquivoViga.count();
  if (nVigas > kMaxVigasModelo) {
    st.ArquivoViga.close();
    critica(msg, cformat("Arquivo %s com %d vigas: o limite é %d.", arqVigas.filename().string().c_str(), nVigas,
                         kMaxVigasModelo));
    return ResultadoCarga::AcimaDaCapacidade;
  }
  st.NumeroDeVigas = nVigas;
  std::string registroRuim;
  for (int32_t v = 1; v <= st.NumeroDeVigas; ++v) {
    if (!st.ArquivoViga.get(v, st.Vigas)) break;
    if (!registroVigaEmUso(st.Vigas)) continue;
    if (st.primeiravalida == 0) st.primeiravalida = v;
    if (nomeada[std::size_t(v)]) {
      st.Vigas.NumeroViga = st.ApelidoDaViga[std::size_t(v)];
      if (!st.ArquivoViga.put(v, st.Vigas)) {
        st.ArquivoViga.close();
        critica(msg, "Não foi possível gravar o arquivo " + arqVigas.string() + ".");
        return ResultadoCarga::SemArquivos;
      }
    }
    if (registroRuim.empty()) {
      if (auto ok = verificarRegistroViga(st.Vigas, v); !ok) {
        registroRuim = ok.erro();
      } else if (auto valores = verificaValoresViga(st.Vigas, v); !valores) {
        registroRuim = valores.erro();
      }
    }
  }
  if (!st.ArquivoViga.flush()) {
    st.ArquivoViga.close();
    critica(msg, "Não foi possível gravar o arquivo " + arqVigas.string() + ".");
    return ResultadoCarga::SemArquivos;
  }
  if (!registroRuim.empty())
    critica(msg, "Arquivo " + arqVigas.filename().string() + ": " + registroRuim);

  // 7. Second handle for the design engine.
  if (!st.ArquivoVigaAUX.open(arqVigas, sizeof(TVigaCalculo), RecordFile::Mode::ReadWrite)) {
    critica(msg, kSemArquivos);
    return ResultadoCarga::SemArquivos;
  }

  // 8. Node/column records: the node types of an active node must agree.
  if (!st.ArquivoPilar.open(arqPilares, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) {
    critica(msg, kSemArquivos);
    return ResultadoCarga::SemArquivos;
  }
  st.NR_PILAR = st.ArquivoPilar.count();
  bool alterado = false;
  for (int32_t i = 1; i <= st.NR_PILAR; ++i) {
    if (!st.ArquivoPilar.get(i, st.PILAR)) break;
    // A load, factor, moment or size that is not a number is a damaged
    // record: the reactions report and the take-down would hand it on.
    if (const char* campo = campoNaoFinito(st.PILAR)) {
      // No floor loaded: nothing of it is calculated or reported.
      fecharArquivosPiso(st);
      st.NumeroDePontos = st.NumeroDeBarras = st.NumeroDeVigas = st.NR_PILAR = 0;
      st.VigaAtiva = st.primeiravalida = 0;
      critica(msg, cformat("Arquivo %s danificado: no registro %d, %s não é um número. Gere o modelo de cálculo "
                           "deste piso de novo no editor de plantas.",
                           arqPilares.filename().string().c_str(), i, campo));
      return ResultadoCarga::SemArquivos;
    }
    if (st.PILAR.TipoNo != st.PILAR.TipoNoCalculado && i <= st.NumeroDePontos && st.Pontos[std::size_t(i)].x > 0)
      alterado = true;
  }

  // 9-10.
  if (st.pisoFundacao()) {
    critica(msg, "Neste Piso não devem ter Vigas ou Lajes.");
    return ResultadoCarga::Fundacao;
  }
  if (alterado) {
    critica(msg, "Recalcule a laje, houve alteração dos pontos.");
    return ResultadoCarga::PontosAlterados;
  }

  // 11. The first beam in use becomes the active beam.
  if (st.primeiravalida > 0 && st.ArquivoViga.get(st.primeiravalida, st.Vigas)) st.VigaAtiva = st.primeiravalida;

  // 12.
  st.EPrimeiro = 2;
  return ResultadoCarga::Carregado;
}

ResultadoSimples salvarVigaAtiva(EstadoTravex& st) {
  if (st.VigaAtiva == 0 || !st.ArquivoViga.isOpen()) return sucesso();
  if (!st.ArquivoViga.put(st.VigaAtiva, st.Vigas) || !st.ArquivoViga.flush())
    return falhou(cformat("Erro de gravação da viga do registro %d.", st.VigaAtiva));
  return sucesso();
}

void fecharArquivosPiso(EstadoTravex& st) {
  st.ArquivoViga.close();
  st.ArquivoVigaAUX.close();
  st.ArquivoPilar.close();
}

}  // namespace vz::travex
