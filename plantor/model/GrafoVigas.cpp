/*
 * Rebuilds the junction and segment tables from the bars of each beam, answers lookups on them and
 * prints the segments as text. The rebuild walks a beam bar by bar, opens a stretch at its start
 * node, runs on to the next bar end where something is attached and closes the stretch there,
 * numbering junctions as beam pairs turn up. It works on private copies and writes to the state
 * only at the end. The lookups and the report read the committed tables, so they reflect the last
 * rebuild that fitted.
 */
#include "plantor/model/GrafoVigas.h"

#include <algorithm>
#include <cstdio>

#include "shared/encoding.h"

namespace vz::plantor {

namespace {

// Entry 0 of the tables is unused, so a table of 150 entries holds at most 149 items. The clamp
// also turns a negative count into 0.
int32_t conta(int32_t n, int32_t entradas) { return std::clamp(n, 0, entradas - 1); }

// The beams listed at one bar end (positions 1..5), leaving out empty slots.
std::vector<int32_t> listadas(int32_t n, const int32_t (&vigas)[6]) {
  std::vector<int32_t> r;
  // An empty slot is skipped and does not end the list, so beams in slots 1 and 3 are both
  // returned, in slot order.
  for (int32_t k = 1; k <= std::min(n, kMaxVigasNaPonta); ++k)
    if (vigas[k] > 0) r.push_back(vigas[k]);
  return r;
}

// The rebuild works on copies and is committed only when it fits.
struct Construcao {
  std::vector<TJuncao> juncoes;  // entry j - 1 is junction 300 + j
  std::vector<TPtExpande> trechos;
  bool cheia = false;

  int32_t procura(int32_t a, int32_t b) const {
    for (std::size_t j = 0; j < juncoes.size(); ++j)
      if ((juncoes[j].viga1 == a && juncoes[j].viga2 == b) || (juncoes[j].viga1 == b && juncoes[j].viga2 == a))
        return kJuncaoBase + int32_t(j) + 1;
    return 0;
  }
  // The junction of (a, b), created when the pair has none yet. A fresh
  // lookup for every listed beam: no pair is ever left without its junction.
  int32_t juncao(const PlantorState& st, int32_t a, int32_t b) {
    if (const int32_t j = procura(a, b)) return j;
    // With 149 junctions stored, the next would need entry 150, past the table's end, so 449 is
    // the last number given. The flag makes the critique appear once per rebuild and stops the
    // walk.
    if (int32_t(juncoes.size()) + 1 >= kEntradasTabJuncao) {
      if (!cheia) st.AvisaTabelaCheia("Junções de Vigas (tabjuncao)", kEntradasTabJuncao - 1);
      cheia = true;
      return 0;
    }
    juncoes.push_back(TJuncao{a, b});
    return kJuncaoBase + int32_t(juncoes.size());
  }
  bool acrescenta(const PlantorState& st, const TPtExpande& p) {
    if (int32_t(trechos.size()) + 1 >= kEntradasPtExpande) {
      if (!cheia) st.AvisaTabelaCheia("Trechos de Vigas (ptexpande)", kEntradasPtExpande - 1);
      cheia = true;
      return false;
    }
    trechos.push_back(p);
    return true;
  }
};

}  // namespace

int32_t ProcuraJuncao(const PlantorState& st, int32_t a, int32_t b) {
  // With no junction the counter stands at 300, which gives n = 0 and skips the loop.
  const int32_t n = std::min(st.numerodajuncao - kJuncaoBase, kEntradasTabJuncao - 1);
  for (int32_t j = 1; j <= n; ++j) {
    const TJuncao& t = st.tabjuncao[j];
    if ((t.viga1 == a && t.viga2 == b) || (t.viga1 == b && t.viga2 == a)) return kJuncaoBase + j;
  }
  return 0;
}

bool VigasDaJuncao(const PlantorState& st, int32_t no, int32_t& viga1, int32_t& viga2) {
  viga1 = viga2 = 0;
  const int32_t j = no - kJuncaoBase;
  // Number 999 is rejected by name because it marks a free start. For a valid number such as 301,
  // the entry read is 1.
  if (no == kNoInicioLivre || j < 1 || j >= kEntradasTabJuncao || no > st.numerodajuncao) return false;
  viga1 = st.tabjuncao[j].viga1;
  viga2 = st.tabjuncao[j].viga2;
  return true;
}

bool Button54Click(PlantorState& st) {
  // 1.
  const int32_t nv = conta(st.NumeroDeVigas, kEntradasVigas);
  if (nv <= 0) return true;
  // 2.
  Construcao c;
  // 3.
  for (int32_t i = 1; i <= nv && !c.cheia; ++i) {
    const TViga& vg = st.Vigas[i];
    const int32_t nb = std::clamp(vg.numerobarras, 0, kMaxBarrasPorViga);
    auto barra = [&](int32_t j) -> const TBarraViga* {
      const int32_t b = vg.barras[j];
      return (b >= 1 && b < kEntradasBarrasDaViga) ? &st.BarrasDaViga[b] : nullptr;
    };
    int32_t j = 1;
    while (j <= nb && !c.cheia) {
      // 3.1-3.2: the start node(s).
      const std::size_t primeiro = c.trechos.size();
      const TBarraViga* b = barra(j);
      if (!b) {
        ++j;
        continue;
      }
      // A column takes precedence over beams listed at the same bar end. Without one, each listed
      // beam opens its own segment, with the end node left at 0 until the stretch is closed.
      const std::vector<int32_t> noInicio = listadas(b->nvigasinicio, b->vigasinicio);
      if (NoPilar(b->pilarinicio)) {
        c.acrescenta(st, {i, b->pilarinicio, 0});
      } else if (!noInicio.empty()) {
        for (int32_t k : noInicio) {
          const int32_t J = c.juncao(st, i, k);
          if (c.cheia || !c.acrescenta(st, {i, J, 0})) break;
        }
      } else {
        c.acrescenta(st, {i, kNoInicioLivre, 0});
      }
      if (c.cheia) break;
      // 3.3: along the beam while nothing is attached.
      while (j < nb) {
        const TBarraViga* cur = barra(j);
        // A bar whose index is out of range cannot stop the stretch, so the walk passes over it.
        // With four bars and a column at the end of the second, the first stretch covers bars 1
        // and 2 and the next starts at bar 3.
        if (cur && (NoPilar(cur->pilarfim) || !listadas(cur->nvigasfim, cur->vigasfim).empty())) break;
        ++j;
      }
      const TBarraViga* fim = barra(j);
      // 3.4: the end node(s).
      std::vector<TPtExpande> corrida(c.trechos.begin() + std::ptrdiff_t(primeiro), c.trechos.end());
      // The open segments are taken back off the list, since each may be stored again once,
      // several times or not at all, depending on the end found.
      c.trechos.resize(primeiro);
      const std::vector<int32_t> noFim = fim ? listadas(fim->nvigasfim, fim->vigasfim) : std::vector<int32_t>{};
      if (fim && NoPilar(fim->pilarfim)) {
        for (TPtExpande& s : corrida) {
          s.nofim = fim->pilarfim;
          c.acrescenta(st, s);
        }
      } else if (!noFim.empty()) {
        std::vector<TPtExpande> copias;
        for (const TPtExpande& s : corrida) {
          // Every start is paired with every end, the first end before the others. Starts 301 and
          // 302 with ends 303 and 304 give 301-303, 302-303, 301-304, 302-304.
          for (std::size_t m = 0; m < noFim.size() && !c.cheia; ++m) {
            const int32_t J = c.juncao(st, i, noFim[m]);
            if (c.cheia) break;
            TPtExpande t = s;
            t.nofim = J;
            if (m == 0) {
              // A beam listed twice yields the same junction, hence the same segment. Only a
              // repeat of the segment just stored is dropped.
              if (!c.trechos.empty() && c.trechos.back() == t) continue;
              c.acrescenta(st, t);
            } else {
              copias.push_back(t);
            }
          }
        }
        for (const TPtExpande& t : copias) {
          if (c.cheia) break;
          const TPtExpande* ultimo = c.trechos.size() > primeiro ? &c.trechos.back() : nullptr;
          if (ultimo && ultimo->noinicio == t.noinicio && ultimo->nofim == t.nofim) continue;
          c.acrescenta(st, t);
        }
      } else {
        // A free end: a stretch free at both ends touches nothing and is dropped.
        for (std::size_t k = 0; k < corrida.size(); ++k) {
          // A free start is always the sole segment of its stretch, so testing the last one is
          // enough.
          if (k + 1 == corrida.size() && corrida[k].noinicio == kNoInicioLivre) break;
          c.acrescenta(st, corrida[k]);
        }
      }
      // 3.5.
      ++j;
    }
  }
  if (c.cheia) return false;
  // Commit.
  st.numerodajuncao = kJuncaoBase + int32_t(c.juncoes.size());
  // The vector counts from 0 and the table from 1, so the first pair lands in entry 1, junction
  // 301. Entries past the new count keep their old contents.
  for (std::size_t j = 0; j < c.juncoes.size(); ++j) st.tabjuncao[std::ptrdiff_t(j) + 1] = c.juncoes[j];
  st.numerodadosptexpande = int32_t(c.trechos.size());
  for (std::size_t k = 0; k < c.trechos.size(); ++k) st.ptexpande[std::ptrdiff_t(k) + 1] = c.trechos[k];
  return true;
}

std::vector<std::string> RelatorioVerificaVigas(const PlantorState& st, const std::string& obra,
                                                const std::string& proprietario) {
  std::vector<std::string> r;
  char buf[160];
  r.push_back("VodoZero V10 - Cálculo Estrutural ");
  r.push_back("");
  r.push_back("Lançamento da Obra");
  r.push_back("");
  std::snprintf(buf, sizeof buf, "OBRA         : %s", obra.c_str());
  r.push_back(buf);
  r.push_back("");
  r.push_back("PROPRIETARIO : " + vz::cp1252ToUtf8(proprietario));
  r.push_back("");
  r.push_back("  Viga    do ponto     até o ponto       ");

  // Each node is appended to the line built so far, never printed over it.
  auto no = [&](std::string& linha, int32_t n, bool inicio) {
    // A free end adds no text, while a free start, 999, falls through to the question-mark form
    // below.
    if (n == 0) return;
    if (NoPilar(n)) {
      std::snprintf(buf, sizeof buf, inicio ? "    [P%4d]      " : "      P%4d   ", int(n));
    } else if (n >= kJuncaoBase && n != kNoInicioLivre && n - kJuncaoBase < kEntradasTabJuncao) {
      const TJuncao& j = st.tabjuncao[n - kJuncaoBase];
      std::snprintf(buf, sizeof buf, inicio ? "  [V%3d/%3d]   " : "     V%3d/%3d ", int(j.viga1), int(j.viga2));
    } else {
      std::snprintf(buf, sizeof buf, "%s", inicio ? "  [V ? / ? ]  " : "    [V ? / ? ] ");
    }
    linha += buf;
  };
  const int32_t n = conta(st.numerodadosptexpande, kEntradasPtExpande);
  for (int32_t i = 1; i <= n; ++i) {
    const TPtExpande& p = st.ptexpande[i];
    std::snprintf(buf, sizeof buf, "(V%4d) ", int(p.viga));
    // The text is copied out here because the node formatter reuses the same buffer.
    std::string linha = buf;
    no(linha, p.noinicio, true);
    no(linha, p.nofim, false);
    r.push_back(std::move(linha));
  }
  return r;
}

}  // namespace vz::plantor
