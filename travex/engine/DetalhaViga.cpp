/*
 * Hands the active floor's beams, or the active one alone, to an outside detailer through small
 * text files, and afterwards marks which beams got a drawing. A start command deletes the last
 * error report, writes the active beam back and writes the span-name file. preparaDetalhamento
 * then checks the range, writes the exchange files and returns a plan. While the detailer runs,
 * the two signal queries tell whether its files have appeared. concluiDetalhamento takes the same
 * plan and settles the status of each beam listed as computed.
 */
#include "travex/engine/DetalhaViga.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/textio.h"
#include "travex/engine/ArquivosViga.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/GravacaoCalculo.h"
#include "travex/engine/RelatoriosViga.h"

namespace vz::travex {

namespace fs = std::filesystem;

namespace {

// The error_code overload keeps a failed lookup from throwing; it counts as no file, as do an
// empty path and a directory.
bool existeArquivo(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

// Removes `p` when present; false when something stays in its place.
bool apaga(const fs::path& p) {
  if (p.empty()) return true;
  std::error_code ec;
  fs::remove(p, ec);
  // The outcome is judged by what is left, since remove also returns false when there was nothing
  // to delete. symlink_status does not follow links, so a dangling link still counts as something
  // in the way.
  return !fs::exists(fs::symlink_status(p, ec));
}

// An empty path, which the path functions return for a refused project code or floor, fails here
// with the same message as a failed write.
bool grava(const fs::path& p, const TextWriter& w, MessageSink& msg) {
  if (!p.empty() && w.commit(p)) return true;
  msg.mostra(kTituloCritica, "Não foi possível gravar o arquivo " + p.string() + ": o detalhamento não foi iniciado.");
  return false;
}

bool detalhaViga(int comando) { return comando == kDetalhaAtiva || comando == kDetalhaAtivaManual; }

}  // namespace

fs::path caminhoProjetoDetalhe() { return tabelasFile("vodozero.tmp"); }
fs::path caminhoListaDetalhe() { return tabelasFile("detalha.opt"); }
fs::path caminhoConclusaoDetalhe() { return tabelasFile("detalhando.opt"); }
fs::path caminhoErroDetalhe() { return tabelasFile("erodet.opt"); }

fs::path caminhoNomesVaos(std::string_view obra, int piso) {
  if (!isSafeProjectCode(obra) || piso < 1 || piso > kMaxPisos) return {};
  return obraFile(obra, cformat("%sreacoes.%d", std::string(obra).c_str(), piso));
}

// ---------------------------------------------------------------------------
std::string textoNomesVaos(EstadoTravex& st, MessageSink& msg) {
  TextWriter w;
  TVigaCalculo V;
  for (int32_t r = 1; r <= st.NumeroDeVigas; ++r) {
    if (!st.ArquivoViga.get(r, V) || !emUso(V)) continue;
    // The span loop below indexes by NumeroDeVaos, so a record with broken counts must be skipped
    // before it.
    if (auto ok = verificarRegistroViga(V, r); !ok) {
      msg.mostra(kTituloCritica, ok.erro());
      continue;
    }
    // Letters count existing spans, not table positions. Record 4, beam number 12, with
    // NumeroDeVaos 2 and lengths 0, 5, 4, 0 at positions 0 to 3 gives V4A, V12A, V4B, V12B.
    char letra = 'A';
    for (int32_t v = 0; v <= V.NumeroDeVaos + 1; ++v) {
      // Positions 0 and NumeroDeVaos + 1 are visited too, and count only with a positive length.
      // The negated test also skips a NaN.
      if (!(V.ComprimentoVao[v] > 0.0f)) continue;
      w.printf("V%d%c\n", r, letra);
      w.printf("V%d%c\n", V.NumeroViga, letra);
      ++letra;
    }
  }
  for (int i = 0; i < 4; ++i) w.printf("-1\n");
  return w.str();
}

bool gravaNomesVaos(EstadoTravex& st, MessageSink& msg) {
  const fs::path p = caminhoNomesVaos(st.ObraEmUso, st.PisoAtivo);
  TextWriter w;
  w.printf("%s", textoNomesVaos(st, msg).c_str());
  return grava(p, w, msg);
}

namespace {
bool apagaErroAnterior(MessageSink& msg) {
  if (apaga(caminhoErroDetalhe())) return true;
  msg.mostra(kTituloCritica, "O relatório de erros anterior " + caminhoErroDetalhe().string() +
                                 " não pôde ser apagado: o detalhamento não foi iniciado.");
  return false;
}
}  // namespace

bool iniciaDetalhaTodas(EstadoTravex& st, MessageSink& msg) {
  if (!apagaErroAnterior(msg)) return false;
  if (!salvaVigaAtiva(st, msg)) return false;
  // Cleared only after the write-back succeeded, so a failed save leaves the beam active.
  st.VigaAtiva = 0;
  if (!gravaNomesVaos(st, msg)) return false;
  if (st.primeiravalida == 0) {
    msg.mostra(kTituloCritica, "Este Piso não contem Vigas.");
    return false;
  }
  return true;
}

bool iniciaDetalhaVigaAtiva(EstadoTravex& st, MessageSink& msg) {
  if (!apagaErroAnterior(msg)) return false;
  if (st.VigaAtiva == 0 || st.Vigas.NumeroViga == kVigaSemDetalhe) return false;
  if (!salvaVigaAtiva(st, msg)) return false;
  return gravaNomesVaos(st, msg);
}

// ---------------------------------------------------------------------------
PlanoDetalhamento preparaDetalhamento(EstadoTravex& st, int comando, MessageSink& msg) {
  PlanoDetalhamento p;
  p.comando = comando;
  // An unknown command returns a plan with iniciar false and shows no message.
  if (comando != kDetalhaTodas && comando != kDetalhaTodasManual && !detalhaViga(comando)) return p;
  // The project and drawing folders are listed once for the choice files of
  // every beam and the drawing names of up to 900 records, most of them new
  // or gone.
  ListingScope umaListagem;
  // Beams of a model that is no longer the floor's are not handed over.
  if (!confereModeloLido(st, msg, "O detalhamento não foi iniciado.")) return p;
  // 1.
  if (!salvaVigaAtiva(st, msg)) return p;
  if (st.VigaAtiva == 0 && detalhaViga(comando)) return p;
  // 5. Range.
  p.iniciovv = detalhaViga(comando) ? st.VigaAtiva : 1;
  p.fimvv = detalhaViga(comando) ? st.VigaAtiva : st.NumeroDeVigas;

  // 6.1-6.2 first, over the whole range: a beam in use without its loads
  // stops the hand-off before anything is written or deleted.
  std::vector<TVigaCalculo> vigas(std::size_t(std::max(0, p.fimvv - p.iniciovv + 1)));
  // The records are kept in memory at offset i - iniciovv: active beam 7 gives the range 7 to 7
  // and offset 0. On a floor without beams the range is 1 to 0, the vector is empty and the loops
  // do not run.
  for (int32_t i = p.iniciovv; i <= p.fimvv; ++i) {
    TVigaCalculo& V = vigas[std::size_t(i - p.iniciovv)];
    if (!st.ArquivoViga.get(i, V)) {
      msg.mostra(kTituloCritica, cformat("Viga %d: o registro não pôde ser lido; o detalhamento não foi iniciado.", i));
      return p;
    }
    if (!emUso(V)) continue;
    if (V.Status == 0) {
      msg.mostra(kTituloCriticaCalculo, "Antes de calcular execute o levantamento de cargas.");
      return p;
    }
  }
  for (int32_t i = p.iniciovv; i <= p.fimvv; ++i) {
    const TVigaCalculo& V = vigas[std::size_t(i - p.iniciovv)];
    if (!emUso(V)) continue;
    // Status 1 only warns: the beam can still be handed over, but stays out of calculadas, so its
    // status is left alone.
    if (V.Status == 1) msg.mostra(kTituloCriticaCalculo, "Vigas deste piso não estão calculadas.");
    // Such a beam is not listed for the detailer, yet when computed it joins calculadas and has
    // its status reset and settled like the others.
    if (V.NumeroViga == kVigaSemDetalhe) {
      if (V.Status >= 2) p.calculadas.push_back(i);
      continue;
    }
    if (auto ok = verificarRegistroViga(V, i); !ok) {
      msg.mostra(kTituloCritica, ok.erro() + " A viga não foi entregue ao detalhamento.");
      continue;
    }
    p.entregues.push_back(i);
    if (V.Status >= 2) p.calculadas.push_back(i);
  }

  // 3, 4, 6.4, 7. The exchange files, each whole.
  for (int32_t i : p.entregues) {
    const TVigaCalculo& V = vigas[std::size_t(i - p.iniciovv)];
    const fs::path arq = caminhoEscolha(st.ObraEmUso, st.PisoAtivo, i);
    if (auto e = gravarArquivoEscolha(arq, V, {st.Esch, st.Escv}); !e) {
      msg.mostra(kTituloCritica, e.erro() + " O detalhamento não foi iniciado.");
      return p;
    }
  }
  TextWriter projeto;
  projeto.printf("%s\n", st.ObraEmUso.c_str());
  projeto.printf("%s\n", obraDir(st.ObraEmUso).string().c_str());
  projeto.printf("%d\n", st.PisoAtivo);
  if (!grava(caminhoProjetoDetalhe(), projeto, msg)) return p;
  TextWriter lista;
  lista.printf("%d\n", st.PisoAtivo);
  // The second line is 1 for automatic and 0 for manual detailing, and -1 ends the list. Floor 2,
  // command 302, records 1 and 3 give 2, 0, 1, 3, -1.
  lista.printf("%d\n", comando == kDetalhaTodas || comando == kDetalhaAtiva ? 1 : 0);
  for (int32_t i : p.entregues) lista.printf("%d\n", i);
  lista.printf("%d\n", -1);
  if (!grava(caminhoListaDetalhe(), lista, msg)) return p;

  // 9 (first half). A completion signal of an earlier run would end the wait
  // at once.
  if (!apaga(caminhoConclusaoDetalhe())) {
    msg.mostra(kTituloCritica, "O sinal de conclusão anterior " + caminhoConclusaoDetalhe().string() +
                                   " não pôde ser apagado: o detalhamento não foi iniciado.");
    return p;
  }
  // 2. Whole floor: the old drawings go, so that only what the detailer
  // draws now marks a beam detailed.
  if (!detalhaViga(comando)) {
    // The range runs past the floor's count to reach drawings of records that no longer exist: 40
    // beams clear 1 to 900, 1000 beams clear 1 to 1000.
    for (int32_t i = 1; i <= std::max(kDesenhosApagados, st.NumeroDeVigas); ++i) {
      apaga(caminhoDesenhoViga(st.ObraEmUso, st.PisoAtivo, i));
      apaga(caminhoDxfViga(st.ObraEmUso, st.PisoAtivo, i));
    }
  }
  // 6.3. Status 2 on the computed beams handed over.
  for (int32_t i : p.calculadas) {
    TVigaCalculo& V = vigas[std::size_t(i - p.iniciovv)];
    // A beam at status 3 drops back to 2, so an earlier run's mark does not outlast its deleted
    // drawing.
    V.Status = 2;
    if (auto e = gravarRegistro(st.ArquivoViga, i, V); !e) msg.mostra(kTituloCritica, cformat("Viga %d: ", i) + e.erro());
  }
  if (!st.ArquivoViga.flush()) msg.mostra(kTituloCritica, "Não foi possível gravar o arquivo " + caminhoVigas(st.ObraEmUso, st.PisoAtivo).string() + ".");
  // 8.
  st.VigaAtiva = 0;
  // Set only here, so every earlier return hands back a refused plan, even when its lists are
  // already filled.
  p.iniciar = true;
  return p;
}

SinalDetalhe sinalConclusao() {
  const fs::path p = caminhoConclusaoDetalhe();
  std::error_code ec;
  const auto s = fs::status(p, ec);
  // A lookup that yields no file type also reads as absent, so the poll goes on waiting.
  if (!fs::exists(s)) return SinalDetalhe::Aguardando;
  return fs::is_regular_file(s) ? SinalDetalhe::Pronto : SinalDetalhe::Ilegivel;
}

SinalDetalhe relatorioErro() {
  const fs::path p = caminhoErroDetalhe();
  std::error_code ec;
  const auto s = fs::status(p, ec);
  if (!fs::exists(s)) return SinalDetalhe::Aguardando;
  if (!fs::is_regular_file(s)) return SinalDetalhe::Ilegivel;
  // Opening the file is the real test of readability; its content is not read, so an empty report
  // is Pronto too.
  std::ifstream f(p, std::ios::binary);
  return f ? SinalDetalhe::Pronto : SinalDetalhe::Ilegivel;
}

ConclusaoDetalhamento concluiDetalhamento(EstadoTravex& st, const PlanoDetalhamento& plano, MessageSink& msg) {
  ConclusaoDetalhamento c;
  TVigaCalculo V;
  // One listing of the project folder for every beam's drawing, taken after
  // the detailer has ended.
  ListingScope umaListagem;
  for (int32_t i : plano.calculadas) {
    // A record that cannot be read or is no longer in use is skipped and enters neither count.
    if (!st.ArquivoViga.get(i, V) || !emUso(V)) continue;
    const bool desenho = existeArquivo(caminhoDesenhoViga(st.ObraEmUso, st.PisoAtivo, i));
    V.Status = desenho ? 3 : 2;
    (desenho ? c.detalhadas : c.semDesenho)++;
    // Overwritten on each pass, so the last record processed decides. Records 2, 5 and 9 with
    // drawings for 2 and 9 give detalhadas 2, semDesenho 1 and ultimaDetalhada true.
    c.ultimaDetalhada = desenho;
    if (auto e = gravarRegistro(st.ArquivoViga, i, V); !e) msg.mostra(kTituloCritica, cformat("Viga %d: ", i) + e.erro());
  }
  if (!st.ArquivoViga.flush()) msg.mostra(kTituloCritica, "Não foi possível gravar o arquivo " + caminhoVigas(st.ObraEmUso, st.PisoAtivo).string() + ".");
  return c;
}

}  // namespace vz::travex
