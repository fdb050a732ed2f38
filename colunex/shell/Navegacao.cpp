/*
 * Keeps the screen's position in the building, as a level and a record number, in step with two
 * open files and two record buffers. MaisMenosPiso has to succeed first: it opens the files,
 * builds the index from column number to record and sets eprimeiro, without which the stepping
 * functions return false. Both kinds of step end in PilarAtual, which reloads the buffers and the
 * bar list that ProximaBarra cycles through. Changes stay in the buffers until one of the Grava
 * functions writes them.
 */
#include "colunex/shell/Navegacao.h"

#include <algorithm>
#include <cstring>

#include "colunex/engine/pilares.h"
#include "colunex/shell/Inicio.h"
#include "shared/model/arquivos.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace {

// Design fields of a record without steel: bars (bytes 332 to 352) and stirrups
// (384 to 428), cleared in the buffer only.
void limpaProjeto(TPilarCalculo& p) {
  // A nonzero steel area marks a designed record, which is left untouched. For the others the file
  // keeps its old values until the buffer is written back.
  if (p.AreaFerro != 0.0f) return;
  p.BitolaFerro = 0;
  p.ComprFerro = 0;
  p.AuxFerro = 0;
  p.QtdFerros = 0;
  p.CodigoFerro = 0;
  p.Estribo1 = TEstriboPilar{};
  p.Estribo2 = TEstriboPilar{};
}

// Closes the handle first so that the same one can move from level to level. On failure nr stays
// 0, which makes le refuse every record number.
bool abre(EstadoColunex& s, RecordFile& f, int32_t nivel, int32_t& nr) {
  f.close();
  nr = 0;
  const auto p = caminhoPilaresNivel(s.eng.ObraEmUso, nivel);
  if (p.empty() || !f.open(p, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite)) {
    s.eng.MensagemDeErro = "Arquivo não " + p.string() + " existe";
    s.eng.NomeDaJanela = kTituloCritica;
    s.eng.MostraMsgComposta();
    return false;
  }
  nr = f.count();
  return true;
}

// Record k of an open file into `p`, or the buffer marked absent.
bool le(RecordFile& f, int32_t nr, int32_t k, TPilarCalculo& p) {
  // Read into a temporary so that a failed read changes only the presence flag and the accumulated
  // load of the caller's buffer.
  TPilarCalculo r;
  if (k < 1 || k > nr || !f.get(k, r)) {
    p.ExisteNoPiso = 0;
    p.CargaAcumulada = 0;
    return false;
  }
  p = r;
  return true;
}

}  // namespace

bool MaisMenosPiso(EstadoColunex& s) {
  EstadoPilar& e = s.eng;
  s.ArquivoPilar.close();
  s.ArquivoPilarant.close();
  if (e.PILARREFERENCIA == 0) e.PILARREFERENCIA = 1;
  s.eprimeiro = 1;
  if (s.ComandoAtivo == kNivelAcima) --e.PISOREFERENCIA;
  else if (s.ComandoAtivo == kNivelAbaixo) ++e.PISOREFERENCIA;
  // The upper bound leaves one level below the active one, which is opened further down as
  // PISOANTERIOR.
  e.PISOREFERENCIA = std::max(0, std::min(e.PISOREFERENCIA, s.ultimoNivelCalculado()));
  e.IndicePilar = e.PILARREFERENCIA;
  e.NR_PILAR = s.NR_PILARant = 0;
  // Clearing eprimeiro blocks PilarAtual and PilarMaisMenos until a later level change succeeds.
  auto falha = [&] {
    e.primeira = 99;
    s.eprimeiro = 0;
    s.ArquivoPilar.close();
    s.ArquivoPilarant.close();
    return false;
  };
  if (!abre(s, s.ArquivoPilar, e.PISOREFERENCIA, e.NR_PILAR)) return falha();
  s.NNPILARNOPISO = 0;
  std::fill(s.ContPilar.begin(), s.ContPilar.end(), 0);
  for (int32_t i = 1; i <= e.NR_PILAR; ++i) {
    TPilarCalculo p;
    if (!s.ArquivoPilar.get(i, p)) break;
    // Maps column number to record number, with 0 for numbers not on this level. If two records
    // share a number the later one wins. NNPILARNOPISO ends as the highest number present and
    // bounds the forward scan.
    if (p.ExisteNoPiso == 1 && p.NumeroPilar >= 1 && p.NumeroPilar <= kMaxNumeroPilar) {
      s.ContPilar[std::size_t(p.NumeroPilar)] = i;
      s.NNPILARNOPISO = std::max(s.NNPILARNOPISO, p.NumeroPilar);
    }
  }
  s.PISOANTERIOR = e.PISOREFERENCIA + 1;
  if (le(s.ArquivoPilar, e.NR_PILAR, e.PILARREFERENCIA, e.PILAR)) limpaProjeto(e.PILAR);
  if (!abre(s, s.ArquivoPilarant, s.PISOANTERIOR, s.NR_PILARant)) return falha();
  le(s.ArquivoPilarant, s.NR_PILARant, e.PILARREFERENCIA, e.PILARant);
  e.esqueceTabelas();
  e.primeira = 0;
  if (!CarregaPiso(e, e.PISOREFERENCIA)) {
    e.primeira = 99;
    return false;
  }
  return PilarAtual(s);
}

bool PilarAtual(EstadoColunex& s) {
  EstadoPilar& e = s.eng;
  if (!s.eprimeiro) return false;
  const int32_t k = e.PILARREFERENCIA;
  bool achou = le(s.ArquivoPilarant, s.NR_PILARant, k, e.PILARant) && e.PILARant.ExisteNoPiso != 0;
  // Goes down until a level holds the column. The test precedes the increment, so the last level
  // opened is ultimoNivelCalculado() + 1: with 4 as the last calculated level and a start at 3,
  // levels 4 and 5 are tried. PISOANTERIOR stays where the search ended, and GravaPilarAnterior
  // writes to that level.
  while (!achou && s.PISOANTERIOR <= s.ultimoNivelCalculado()) {
    ++s.PISOANTERIOR;
    if (!abre(s, s.ArquivoPilarant, s.PISOANTERIOR, s.NR_PILARant)) return false;
    achou = le(s.ArquivoPilarant, s.NR_PILARant, k, e.PILARant) && e.PILARant.ExisteNoPiso != 0;
  }
  e.IndicePilar = k;
  if (le(s.ArquivoPilar, e.NR_PILAR, k, e.PILAR)) limpaProjeto(e.PILAR);
  s.NUBARPI = 0;
  for (int32_t b = 1; b <= e.NumeroDeBarras; ++b) {
    const TBarraCalculo& B = e.Barras[std::size_t(b)];
    // A bar is listed once for each end at this node, and entries beyond kMaxBarrasNo are dropped.
    if (B.PontoInicial == k && s.NUBARPI < kMaxBarrasNo) s.BARPIL[std::size_t(++s.NUBARPI)] = b;
    if (B.PontoFinal == k && s.NUBARPI < kMaxBarrasNo) s.BARPIL[std::size_t(++s.NUBARPI)] = b;
  }
  TPilarCalculo& P = e.PILAR;
  auto naLista = [&](int32_t b) {
    for (int32_t j = 1; j <= s.NUBARPI; ++j)
      if (s.BARPIL[std::size_t(j)] == b) return true;
    return false;
  };
  // A stored reference to a bar that does not meet this node is discarded, so that the first
  // listed bar can replace it below.
  if (P.BarraReferencia != 0 && !naLista(P.BarraReferencia)) P.BarraReferencia = 0;
  if (P.TipoNo == 0 || P.TipoNo == 1) {
    if (P.BarraReferencia == 0 && s.NUBARPI > 0) P.BarraReferencia = s.BARPIL[1];
    if (P.NumeroDoPonto != k) P.NumeroDoPonto = k;
    s.IND1 = s.IND2 = 1;
    // Points IND1 at the reference bar so that ProximaBarra continues from it and not from the
    // start of the list.
    if (P.BarraReferencia != 0)
      for (int32_t j = 1; j <= s.NUBARPI; ++j)
        if (s.BARPIL[std::size_t(j)] == P.BarraReferencia) s.IND1 = j;
  }
  le(s.ArquivoPilarant, s.NR_PILARant, k, e.PILARant);
  return true;
}

bool PilarMaisMenos(EstadoColunex& s) {
  EstadoPilar& e = s.eng;
  e.PilarCalculada = 0;
  if (e.NR_PILAR == 0 || s.eprimeiro == 0) return false;
  const auto& C = s.ContPilar;
  if (s.ComandoAtivo == kPilarAnterior) {
    // Numbers can have gaps, so the scan skips zero entries. With columns 1, 4 and 7 on the level,
    // stepping back from 7 tries 6 and 5 before stopping at 4.
    int32_t c = std::min(s.atual_pilar - 1, kMaxNumeroPilar);
    while (c >= 1 && C[std::size_t(c)] == 0) --c;
    if (c >= 1) {
      s.atual_pilar = c;
      e.PILARREFERENCIA = C[std::size_t(c)];
    } else {
      s.atual_pilar = 1;
      e.PILARREFERENCIA = C[1];
    }
  } else if (s.ComandoAtivo == kPilarSeguinte) {
    int32_t c = std::max(s.atual_pilar + 1, 1);
    while (c <= s.NNPILARNOPISO && C[std::size_t(c)] == 0) ++c;
    if (c <= s.NNPILARNOPISO) {
      s.atual_pilar = c;
      e.PILARREFERENCIA = C[std::size_t(c)];
    } else {
      // Past the highest number the position stays on the last column; it does not wrap.
      s.atual_pilar = s.NNPILARNOPISO;
      e.PILARREFERENCIA = C[std::size_t(s.NNPILARNOPISO)];
    }
  }
  // An index entry of 0, as on a level with no columns, becomes record 1 here, and larger values
  // are held to the file's record count.
  e.PILARREFERENCIA = std::max(1, std::min(e.PILARREFERENCIA, e.NR_PILAR));
  // The search for the previous column may have gone several levels down. The new column has to be
  // sought from the level directly below, or a nearer record would be missed.
  if (s.PISOANTERIOR != e.PISOREFERENCIA + 1) {
    s.PISOANTERIOR = e.PISOREFERENCIA + 1;
    if (!abre(s, s.ArquivoPilarant, s.PISOANTERIOR, s.NR_PILARant)) {
      e.primeira = 99;
      return false;
    }
  }
  return PilarAtual(s);
}

void ProximaBarra(EstadoColunex& s) {
  if (s.NUBARPI <= 0) return;
  // Wraps round: with 3 bars listed, position 3 is followed by 1.
  if (++s.IND1 > s.NUBARPI) s.IND1 = 1;
  s.eng.PILAR.BarraReferencia = s.BARPIL[std::size_t(s.IND1)];
}

namespace {

// Writes through the screen's handle when it is open, otherwise through a temporary one on the
// level's path. The record number must already exist in the file, so a write cannot extend it. A
// failed write on the open handle goes straight to the message without trying the second route.
bool grava(EstadoColunex& s, RecordFile& aberto, int32_t nivel, const TPilarCalculo& p) {
  EstadoPilar& e = s.eng;
  const int32_t k = e.PILARREFERENCIA;
  if (s.eprimeiro && aberto.isOpen()) {
    if (k >= 1 && k <= aberto.count() && aberto.put(k, p) && aberto.flush()) return true;
  } else {
    RecordFile f;
    if (f.open(caminhoPilaresNivel(e.ObraEmUso, nivel), sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite) &&
        k >= 1 && k <= f.count() && f.put(k, p))
      return true;
  }
  e.critica(cformat("Não foi possível gravar o pilar (registro %d) no arquivo do nível %d: ", k, nivel) +
            caminhoPilaresNivel(e.ObraEmUso, nivel).string());
  return false;
}

}  // namespace

bool GravaPilarAtivo(EstadoColunex& s) { return grava(s, s.ArquivoPilar, s.eng.PISOREFERENCIA, s.eng.PILAR); }
bool GravaPilarAnterior(EstadoColunex& s) { return grava(s, s.ArquivoPilarant, s.PISOANTERIOR, s.eng.PILARant); }

}  // namespace vz::colunex
