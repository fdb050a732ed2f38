/*
 * Opens and closes a working session by filling the shared state in dependent steps. The project
 * code comes first because the later file paths are built from it, then options, materials and
 * parameters, and last the floor and its saved sections, which take their proposed sizes from the
 * parameters. A step that cannot go on records its reason in the state and returns early. Closing
 * gathers its errors instead, so one failure does not keep the later steps from running.
 */
#include "travex/engine/Arranque.h"

#include <cstdlib>
#include <system_error>

#include "shared/paths.h"
#include "shared/textio.h"

namespace vz::travex {

namespace fs = std::filesystem;

namespace {

bool temCabecalho(const std::string& obra) {
  std::error_code ec;
  // The code is checked before a path is built from it, and the error_code overload makes a file
  // system error count as no header instead of throwing.
  return isSafeProjectCode(obra) && fs::is_regular_file(caminhoCabecalho(obra), ec);
}

// A whole number as the window shows it ("%.0f") read back.
float inteiroMostrado(float v) { return float(std::strtod(cformat("%.0f", double(v)).c_str(), nullptr)); }

}  // namespace

ObraAtivaViga carregaObraAtivaViga() {
  ObraAtivaViga o;
  // The line is read as long as the file gives it and then checked, so a
  // long or unsafe code is refused rather than cut into another project's.
  const std::optional<std::string> lida = lerObraAtiva(149);
  o.ObraEmUso = lida.value_or("");
  if (!temCabecalho(o.ObraEmUso)) {
    if (!lida || lida->empty())
      o.aviso = "Nenhuma obra ativa em ObraAtiva.par";
    else if (!isSafeProjectCode(*lida))
      o.aviso = "Código de obra inválido em ObraAtiva.par (" + cortaTexto(*lida, 40) + ")";
    else
      o.aviso = "Cabeçalho da obra " + *lida + " não encontrado (" + caminhoCabecalho(*lida).string() + ")";
    // The reason is already in aviso, so the code can be replaced now. Failing to rewrite the
    // active project does not stop the session; it only changes the message.
    o.ObraEmUso = kObraPadrao;
    std::string err;
    const bool gravou = gravarObraAtiva(o.ObraEmUso, 1, 1, &err);
    o.aviso += std::string(": usando a obra ") + kObraPadrao + (gravou ? ", agora a obra ativa." : ".");
    if (!gravou) o.aviso += " Não foi possível gravar ObraAtiva.par.";
  }
  // Checked again because the code may now be the default project, whose own header can be missing
  // too.
  if (temCabecalho(o.ObraEmUso)) {
    if (auto cab = lerCabecalhoObra(caminhoCabecalho(o.ObraEmUso), 49)) {
      o.Cabecalho = std::move(*cab);
      o.temCabecalho = true;
    }
  }
  if (!o.temCabecalho) {
    if (!o.aviso.empty()) o.aviso += " ";
    o.aviso += "Cabeçalho da obra " + o.ObraEmUso + " não encontrado (" + caminhoCabecalho(o.ObraEmUso).string() + ").";
  }
  return o;
}

LeituraSecoes leSecoesDoPiso(EstadoTravex& st, float bwProposto, float altProposta) {
  // Filling comes first: the file lists only some records, and the others must not keep the values
  // of a floor read earlier. A proposed width of 12.4 is stored as 12.
  st.secoes.preenche(inteiroMostrado(bwProposto), inteiroMostrado(altProposta));
  return lerSecoesGravadas(caminhoSecoes(st.ObraEmUso, st.PisoAtivo), st.secoes);
}

Arranque iniciaTravex(EstadoTravex& st, MessageSink& msg) {
  Arranque a;
  st.PisoAtivo = 1;

  ObraAtivaViga obra = carregaObraAtivaViga();
  st.ObraEmUso = obra.ObraEmUso;
  st.Cabecalho = obra.Cabecalho;
  a.avisoObra = obra.aviso;
  st.PisoLido = st.PisoAtivo;

  st.Vfissura = 3.0f;
  st.AlterouFissura = 1;

  // Nothing is shown here; the explanation travels back in avisoObra for the caller.
  if (!obra.temCabecalho) {
    st.motivoParada = "obra " + st.ObraEmUso + " sem cabeçalho";
    return a;
  }

  // A bad floor count is only reported, and the start goes on.
  if (st.Cabecalho.NumeroDePisos < 1 || st.Cabecalho.NumeroDePisos > kMaxPisos)
    msg.mostra(kTituloCritica, cformat("Arquivo %s com número de pisos inválido (%d): o piso de fundação não é "
                                       "reconhecido.",
                                       caminhoCabecalho(st.ObraEmUso).string().c_str(), st.Cabecalho.NumeroDePisos));

  LeituraOpcoes op = lerOpcoesCalculo(caminhoOpcoes(st.ObraEmUso));
  st.opcoes = op.opcoes;
  a.opcoesCriadas = op.criado;
  if (!op.aviso.empty()) msg.mostra(kTituloCritica, op.aviso);

  st.VigaAtiva = 0;
  st.chamouDet = 0;

  const fs::path mvi = obraFile(st.ObraEmUso, st.ObraEmUso + ".MVI");
  if (auto r = lerMateriaisViga(mvi, st.materiais); !r) {
    msg.mostra(kTituloCritica, r.erro());
    st.motivoParada = "arquivo " + mvi.filename().string() + (r.arquivoAusente() ? " não encontrado" : " inválido");
    return a;
  }
  st.materiaisLidos = true;

  const fs::path pvi = obraFile(st.ObraEmUso, st.ObraEmUso + ".PVI");
  if (auto r = lerParametrosViga(pvi, st.parametros); !r) {
    msg.mostra(kTituloCritica, r.erro());
    st.motivoParada = "arquivo " + pvi.filename().string() + (r.arquivoAusente() ? " não encontrado" : " inválido");
    return a;
  }
  st.parametrosLidos = true;
  st.Esch = st.parametros.Esch;
  st.Escv = st.parametros.Escv;
  st.bwminimoviga = st.parametros.bwminimoviga;
  // Set before the floor is loaded, so the outcome of that load does not alter it; the outcome is
  // returned in carga.
  st.arranqueCompleto = true;

  a.carga = LePonViPi(st, msg);
  a.carregou = true;

  st.PisoLido = st.PisoAtivo;
  a.secoes = leSecoesDoPiso(st, st.parametros.bmin, st.parametros.hpavimento);
  if (!a.secoes.aviso.empty()) msg.mostra(kTituloCritica, a.secoes.aviso);
  return a;
}

ResultadoSimples finalizaTravex(EstadoTravex& st, const OpcoesCalculo& opcoes) {
  std::string erros;
  // The beam is stored while the floor's files are still open, so this must come before they are
  // closed.
  if (auto r = salvarVigaAtiva(st); !r) erros = r.erro();
  fecharArquivosPiso(st);
  // The session takes the new options even if writing them to disk then fails.
  st.opcoes = opcoes;
  const fs::path arq = caminhoOpcoes(st.ObraEmUso);
  if (arq.empty()) {
    if (!erros.empty()) erros += " ";
    erros += "Código de obra inválido: opções de cálculo não gravadas.";
  } else if (auto r = gravarOpcoesCalculo(arq, opcoes); !r) {
    if (!erros.empty()) erros += " ";
    erros += r.erro();
  }
  if (!erros.empty()) return falhou(erros);
  return sucesso();
}

}  // namespace vz::travex
