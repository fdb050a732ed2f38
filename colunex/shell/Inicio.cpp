/*
 * Picks the project to work on, then fills the engine state in dependency order: header, project
 * definition, configuration, checks. A step that fails returns at once, so the flags in the result
 * show how far start-up got. The two level functions translate between physical levels, numbered
 * from 0 at the top downwards, and floor types numbered from 1.
 */
#include "colunex/shell/Inicio.h"

#include <system_error>

#include "colunex/engine/pilares.h"
#include "shared/encoding.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace {

bool temCabecalho(const std::string& obra) {
  std::error_code ec;
  // The code is checked before a path is built from it, and the error_code overload turns a file
  // system error into false instead of an exception.
  return isSafeProjectCode(obra) && std::filesystem::is_regular_file(caminhoCabecalho(obra), ec);
}

}  // namespace

bool verificaReduzcada(const ConfiguracaoPilar& cfg, MessageSink& msg) {
  if (cfg.reduzcada >= 1) return true;
  msg.mostra(kTituloCritica,
             "Número de pisos que mantêm a seção (último valor do arquivo de parâmetros) deve ser maior que ZERO.");
  return false;
}

Inicio IniciaColunex(EstadoColunex& s) {
  Inicio r;
  std::string obra = lerObraAtiva(kMaxProjectCode).value_or("");
  if (!temCabecalho(obra)) {
    obra = kObraPadrao;
    r.reescreveuObraAtiva = gravarObraAtiva(obra, 1, 1);
  }
  s.eng.ObraEmUso = obra;
  // Tested again because the fallback project may lack a header too; the message then names the
  // fallback.
  auto cab = temCabecalho(obra) ? lerCabecalhoObra(caminhoCabecalho(obra), 49) : std::nullopt;
  if (!cab) {
    s.mensagem(kTituloCritica, "Cabeçalho da obra " + obra + " não encontrado: " + caminhoCabecalho(obra).string());
    return r;
  }
  s.cab = *cab;
  s.eng.defineObra(obra, s.cab);
  r.cabecalhoLido = true;
  s.eng.opcoes.momentozero = true;
  if (!LeConfiguracao(s.eng)) return r;
  static MessageLog descarte;
  MessageSink& msg = s.eng.mensagens ? *s.eng.mensagens : descarte;
  if (!verificaConfiguracao(s.eng.cfg, msg) || !verificaReduzcada(s.eng.cfg, msg)) {
    // The values were read but refused, so the engine's own flag is cleared to agree with the
    // result, whose configuracaoLida is still false.
    s.eng.configuracaoLida = false;
    return r;
  }
  std::error_code ec;
  s.dimensoesSalvas = std::filesystem::is_regular_file(obraFile(obra, obra + "bwhpi.dim"), ec);
  r.configuracaoLida = true;
  return r;
}

// Subtracts the repeats of each type passed. If type 2 repeats 3 times, level 1 gives 3 - 1 + 1 =
// 3 ("3º") and level 3 gives "1º"; level 4 belongs to type 3. Levels past the repeated types take
// the last type's name.
std::string NomePisosTemppi(const EstadoColunex& s, int32_t nivel) {
  const EstadoPilar& e = s.eng;
  auto nome = [&](int32_t t) { return cp1252ToUtf8(t >= 1 && t <= kMaxPisos ? s.cab.NomePisos[t] : ""); };
  if (nivel == 0) return nome(1);
  int32_t soma = 0;
  for (int32_t t = 2; t <= e.NumeroDePisos - 1; ++t) {
    for (int32_t r = 1; r <= e.QtdRepete[t]; ++r)
      if (soma + r == nivel) {
        if (e.QtdRepete[t] >= 2) return cformat("%d", e.QtdRepete[t] - r + 1) + "º " + nome(t);
        return nome(t);
      }
    soma += e.QtdRepete[t];
  }
  return nome(e.NumeroDePisos);
}

int32_t nivelDoPiso(const EstadoPilar& st, int32_t piso) {
  int32_t ultimo = -1;
  for (int32_t n = 0; n < st.Numero_de_Pisos; ++n)
    if (convertepi(st, n) == piso) ultimo = n;
  return ultimo;
}

}  // namespace vz::colunex
