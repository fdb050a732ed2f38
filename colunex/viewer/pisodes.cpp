/*
 * Fills the viewer's tables for one floor and one level from the project's files, gathering what
 * went wrong as lines of one message instead of stopping at the first bad table.
 * LeDadosDoPisoAtivo drives it: it empties the floor, takes the model read guard, then reads
 * display settings, nodes, bars, slabs, column records, openings and architecture lines. The order
 * matters for nodes, column records and the project's node list, since the last of these fills
 * both earlier tables up to the project's node count.
 */
#include "colunex/viewer/pisodes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace vz::colunex {

namespace fs = std::filesystem;

namespace {

// Puts each message on a line of its own; an empty one is dropped, so callers pass results on
// without testing them.
void junta(std::string& a, const std::string& b) {
  if (b.empty()) return;
  if (!a.empty()) a += "\n";
  a += b;
}

}  // namespace

// Negative numbers and nodes past the table get one shared zero record, so callers need no range
// check. Otherwise the reference points into PILARdes and dies when that vector is resized or
// replaced.
const TPilarCalculo& PisoViewer::pilarDoNo(int32_t n) const {
  static const TPilarCalculo zero{};
  if (n < 0 || std::size_t(n) >= PILARdes.size()) return zero;
  return PILARdes[std::size_t(n)];
}

bool LeExibicaoPlanta(const fs::path& arquivo, double multiplicador, ExibicaoPlanta& e, std::string& mensagem) {
  auto r = TextReader::open(arquivo);
  if (!r) return false;
  // The order of this list is the order of the numbers in the file; moving an entry shifts the
  // settings after it.
  int32_t* campos[] = {&e.corpilardes,       &e.corptdes,          &e.corlinauxdes,       &e.corfundodes,
                       &e.corbrdes,          &e.corpjdes,          &e.corljdes,           &e.corvgdes,
                       &e.mostralinauxdes,   &e.mostranomepontodes, &e.mostranomelajedes, &e.mostranomebordodes,
                       &e.mostranomevigades, &e.mostranomebarrades, &e.mostranomepjdes,   &e.cursorauxdes,
                       &e.mostradxfdes,      &e.mostrapilardes,    &e.mostravigades,      &e.Limitexdes,
                       &e.Limiteydes};
  int32_t lidos = 0;
  bool ok = true;
  for (int32_t* c : campos) {
    // Read through a local, so that a failed read leaves the field with its former value.
    int32_t v = 0;
    if (!r->readInt(v)) {
      ok = false;
      break;
    }
    *c = v;
    ++lidos;
  }
  // Colours are indices of the 16-colour palette: a value outside it is
  // held to the nearest colour, so "15 - colour" (the selected column) and
  // the palette lookups stay within 0..15.
  for (int32_t* c : {&e.corpilardes, &e.corptdes, &e.corlinauxdes, &e.corfundodes, &e.corbrdes, &e.corpjdes,
                     &e.corljdes, &e.corvgdes})
    *c = std::clamp(*c, 0, 15);
  // With all 21 numbers read, Limitexdes is derived and replaces the value just read: Limiteydes
  // 19000 and a multiplier of 1.5 give 28500. A product that is not finite or reaches 2.0e9 could
  // overflow the cast, so Limiteydes is then used unscaled.
  if (lidos >= 21) {
    const double lx = std::trunc(double(e.Limiteydes) * multiplicador);
    e.Limitexdes = std::isfinite(lx) && std::fabs(lx) < 2.0e9 ? int32_t(lx) : e.Limiteydes;
  }
  // Axes start at index 1, and a pair is stored only when both its numbers were read. After a
  // failure above, the axes keep their former values.
  for (int i = 1; ok && i <= kMaxEixos; ++i) {
    int32_t x = 0, y = 0;
    if (!r->readInt(x) || !r->readInt(y)) {
      ok = false;
      break;
    }
    e.xl[std::size_t(i)] = x;
    e.yl[std::size_t(i)] = y;
  }
  if (!ok)
    mensagem = "O arquivo de exibição " + arquivo.filename().string() +
               " está incompleto ou tem um valor inválido: o que foi lido é usado.";
  return true;
}

// Looks at no more than 149 characters of a line. Blanks separate the numbers, since commas become
// points: "1,5 2 3 4" starts with 1.5, while "1,2,3,4" turns into 1.2, .3 and .4, three numbers,
// and counts as bad.
std::vector<TLinhaArquitetura> LeLinhasArquitetura(std::string_view texto, int32_t& excedentes, int32_t& ruins) {
  std::vector<TLinhaArquitetura> out;
  excedentes = 0;
  ruins = 0;
  std::size_t pos = 0;
  while (pos < texto.size()) {
    std::size_t fim = texto.find('\n', pos);
    if (fim == std::string_view::npos) fim = texto.size();
    std::string linha(texto.substr(pos, std::min<std::size_t>(fim - pos, 149)));
    pos = fim + 1;
    // The user's decimal separator may be a comma.
    for (char& c : linha)
      if (c == ',') c = '.';
    double v[4];
    const char* p = linha.c_str();
    int n = 0;
    for (; n < 4; ++n) {
      char* q = nullptr;
      v[n] = std::strtod(p, &q);
      if (q == p || !std::isfinite(v[n])) break;
      p = q;
    }
    // Tested before the count of four, so a lone "-1" ends the list; n >= 1 makes sure that v[0]
    // holds a finite number.
    if (n >= 1 && v[0] == -1.0) break;
    if (n < 4) {
      // Blank lines, a lone carriage return included, are skipped without being counted as bad.
      bool vazia = true;
      for (char c : linha) vazia = vazia && (c == ' ' || c == '\t' || c == '\r');
      if (!vazia) ++ruins;
      continue;
    }
    // Reading goes on past the capacity so that the caller can tell how many good lines were left
    // out.
    if (int32_t(out.size()) >= kMaxLinhasArquitetura) {
      ++excedentes;
      continue;
    }
    out.push_back({float(v[0]), float(v[1]), float(v[2]), float(v[3])});
  }
  return out;
}

ResultadoPiso LeDadosDoPisoAtivo(const EntradaPiso& e, PisoViewer& p, ExibicaoPlanta& x) {
  ResultadoPiso res;
  // Emptied before any check, so a refused project code or a failed guard leaves an empty floor
  // and not the previous one.
  p = PisoViewer{};
  if (!isSafeProjectCode(e.obra)) {
    res.mensagem = "Código de obra inválido: a planta não foi lida.";
    return res;
  }
  // The model files shown are of one generation: a model commit cut short
  // is finished (or undone) first, and none starts while they are read.
  LeituraDoModelo leitura(e.obra);
  if (!leitura.ok()) {
    res.mensagem = leitura.erro();
    return res;
  }
  std::string m;
  // A missing display file leaves x as it was and m empty, so nothing is reported for it.
  LeExibicaoPlanta(obraFile(e.obra, e.obra + ".pd"), e.multiplicador, x, m);
  junta(res.mensagem, m);

  // Nodes, bars and slab marks; a missing file is an empty table.
  if (auto r = lerPontos(caminhoPontos(e.obra, e.piso)); r.ok()) {
    // Leaving out record 0 puts node n at index n - 1. Bars are shifted the same way, but slabs
    // and column records keep their record 0.
    p.Pontosdes.assign(r->begin() + 1, r->end());
  } else if (!r.arquivoAusente()) {
    junta(res.mensagem, r.erro());
  }
  if (auto r = lerBarras(caminhoBarras(e.obra, e.piso)); r.ok()) {
    p.Barrasdes.assign(r->begin() + 1, r->end());
  } else if (!r.arquivoAusente()) {
    junta(res.mensagem, r.erro());
  }
  if (auto r = lerLajes(caminhoLajes(e.obra, e.piso)); r.ok()) {
    for (const auto& l : *r) {
      if (int32_t(p.Lajesxydes.size()) >= kMaxLajesDes) break;
      p.Lajesxydes.push_back({l.x, l.y, l.NumeroLaje});
    }
  } else if (!r.arquivoAusente()) {
    junta(res.mensagem, r.erro());
  }

  // The level's node/column records, read only.
  if (auto r = lerPilares(caminhoPilaresNivel(e.obra, e.nivel)); r.ok()) {
    p.PILARdes = std::move(*r);
    // Record 0 stays in the table but is not counted: 13 records give NR_PILARdes 12.
    p.NR_PILARdes = p.PILARdes.empty() ? 0 : int32_t(p.PILARdes.size()) - 1;
  } else if (!r.arquivoAusente()) {
    junta(res.mensagem, r.erro());
  }

  // Nodes of the project that this floor's node file lacks are shown as
  // inactive nodes with a record of their own, in memory only. A floor with
  // more nodes than the project list is shown as it is.
  if (auto r = lerPontosObra(caminhoPontosObra(e.obra)); r.ok()) {
    const int32_t nCtrl = int32_t(r->size()) - 1;
    const int32_t nPontos = int32_t(p.Pontosdes.size());
    // With 12 nodes in the project and 10 on the floor, nodes 11 and 12 are appended, and the
    // column table must first grow to 13 entries because index 12 is written.
    if (nCtrl > nPontos) {
      if (p.PILARdes.size() < std::size_t(nCtrl) + 1) p.PILARdes.resize(std::size_t(nCtrl) + 1);
      for (int32_t i = nPontos + 1; i <= nCtrl; ++i) {
        TPontoCalculo n{};
        n.x = -(*r)[std::size_t(i)].x;
        n.y = (*r)[std::size_t(i)].y;
        n.TipoNo = 2;
        p.Pontosdes.push_back(n);
        TPilarCalculo c{};
        c.NumeroPilar = i;
        c.TipoSecaoFixo = 1;
        for (float& f : c.FatorViga) f = 1.0f;
        // Replaces whatever the level's file held for this node number.
        p.PILARdes[std::size_t(i)] = c;
      }
      p.NR_PILARdes = std::max(p.NR_PILARdes, nCtrl);
    }
  } else if (!r.arquivoAusente()) {
    junta(res.mensagem, r.erro());
  }

  // Doors and windows.
  if (auto t = TextReader::open(obraFile(e.obra, cformat("%sPJ.%d", e.obra.c_str(), int(e.piso))))) {
    int32_t n = 0;
    bool ok = t->readInt(n);
    int32_t excedentes = 0;
    for (int32_t i = 0; ok && i < n; ++i) {
      TPortaJanelaPJ pj;
      int32_t* v[] = {&pj.v1, &pj.tipo, &pj.v3, &pj.v4, &pj.x1, &pj.y1, &pj.x2, &pj.y2};
      // After a failed read the short circuit skips the remaining fields, and the break drops the
      // half-read opening.
      for (int32_t* c : v) ok = ok && t->readInt(*c);
      if (!ok) break;
      if (int32_t(p.PortaJanelasdes.size()) < kMaxPortaJanelasDes)
        p.PortaJanelasdes.push_back(pj);
      else
        ++excedentes;
    }
    if (!ok) junta(res.mensagem, "O arquivo de portas e janelas do piso está incompleto: o que foi lido é mostrado.");
    if (excedentes > 0)
      junta(res.mensagem, cformat("Mais de %d portas e janelas no piso: %d não são mostradas.",
                                  int(kMaxPortaJanelasDes), int(excedentes)));
  }

  // Architecture lines.
  if (auto t = readWholeFile(obraFile(e.obra, cformat("%shig.%d", e.obra.c_str(), int(e.piso))))) {
    int32_t excedentes = 0, ruins = 0;
    p.DXF = LeLinhasArquitetura(*t, excedentes, ruins);
    if (excedentes > 0)
      junta(res.mensagem, cformat("Número de Linhas da Arquitetura > %d, elimine o superfluo (%d não são mostradas).",
                                  int(kMaxLinhasArquitetura), int(excedentes)));
    if (ruins > 0)
      junta(res.mensagem, cformat("%d linhas da arquitetura sem quatro números foram ignoradas.", int(ruins)));
  }
  return res;
}

}  // namespace vz::colunex
