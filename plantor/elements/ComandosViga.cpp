/*
 * Picks, removes, alters and splits beams in the tables of a PlantorState, undoes the last beam
 * entry and saves column data. Beams, bars, columns, slabs and openings refer to one another by
 * index, counted from 1, so a change to one beam also has to correct what other records hold about
 * it. A beam lists its bars in order, and its first and last bars carry copies of its start and
 * end junction lists. The span edits act on the selection in AchouAViga and VaoAtivo, which
 * PassoViga moves and a successful undo clears. The undo needs antesDaViga before a beam is
 * created and depoisDaViga after it. RetiraViga and IncluiPilarEmViga make their refusal checks
 * before their first write.
 */
#include "plantor/elements/ComandosViga.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "shared/geometry.h"
#include "shared/numbers.h"

namespace vz::plantor {

namespace {

constexpr int32_t kBarraRetirada = 9999;  // end column of a removed beam's bars

// Clamped so that a loop from 1 to the result, inclusive, stays inside the table whatever the
// stored count says; a negative count gives an empty loop. Entry 0 is not a beam.
int32_t vigasEmUso(const PlantorState& st) { return std::clamp(st.NumeroDeVigas, 0, kEntradasVigas - 1); }
int32_t lajesEmUso(const PlantorState& st) { return std::clamp(st.NumeroDeLajes, 0, kEntradasLAJES - 1); }
int32_t barrasDe(const TViga& v) { return std::clamp(v.numerobarras, 0, kMaxBarrasPorViga); }
// Index 0 means no bar, so it fails here as well as an index beyond the table. Bar indices taken
// from a beam's list pass this test before they are used.
bool barraValida(int32_t b) { return b >= 1 && b < kEntradasBarrasDaViga; }

void avisa(const PlantorState& st, const char* titulo, const char* fmt, int a, int b = 0) {
  char buf[200];
  std::snprintf(buf, sizeof buf, fmt, a, b);
  st.Avisa(titulo, buf);
}

// Takes every entry equal to `viga` out of a junction list (count `n`,
// entries 1..n), the later entries moving down with their points.
template <class R>
void tiraDaLista(int32_t& n, int32_t (&vigas)[6], double (&x)[6], double (&y)[6], int32_t viga, R&& aoTirar) {
  int32_t i = 1;
  // The clamped count is written back through the reference, so a bad count is corrected even when
  // nothing is removed.
  n = std::clamp(n, 0, kMaxVigasNaPonta);
  while (i <= n) {
    if (vigas[i] != viga) {
      ++i;
      continue;
    }
    // i stays put after a removal, because the entry moved into it has not been tested yet. With n
    // = 3, entries 5, 7, 5 and viga 5, the list becomes 7 with n = 1 and aoTirar runs twice.
    for (int32_t k = i; k < n; ++k) {
      vigas[k] = vigas[k + 1];
      x[k] = x[k + 1];
      y[k] = y[k + 1];
    }
    // The vacated last slot is zeroed, so no old beam number remains beyond the new count.
    vigas[n] = 0;
    x[n] = y[n] = 0;
    --n;
    aoTirar();
  }
}

void tiraDaLista(int32_t& n, int32_t (&vigas)[6], double (&x)[6], double (&y)[6], int32_t viga) {
  tiraDaLista(n, vigas, x, y, viga, [] {});
}

// The support points of a beam end take a bar's start or end points.
void extremosDoInicio(TViga& v, const TBarraViga& b) {
  // Slots 0 to 2 hold the left, centre and right points of the beam's start; extremosDoFim fills
  // slots 3 to 5 in the same order for its end.
  v.xextremo[0] = b.xesqinicio, v.yextremo[0] = b.yesqinicio;
  v.xextremo[1] = b.xcentroinicio, v.yextremo[1] = b.ycentroinicio;
  v.xextremo[2] = b.xdirinicio, v.yextremo[2] = b.ydirinicio;
}
void extremosDoFim(TViga& v, const TBarraViga& b) {
  v.xextremo[3] = b.xesqfim, v.yextremo[3] = b.yesqfim;
  v.xextremo[4] = b.xcentrofim, v.yextremo[4] = b.ycentrofim;
  v.xextremo[5] = b.xdirfim, v.yextremo[5] = b.ydirfim;
}

double inclinacao(const TBarraViga& b) {
  const double dx = b.xcentrofim - b.xcentroinicio;
  // A near-vertical bar gets a fixed value in place of a division by almost zero, so two vertical
  // bars compare as equal slopes in ProcuraViga. A bar from (0,0) to (200,100) gives 0.5; one from
  // (0,0) to (0,300) gives 999.
  if (std::fabs(dx) < 1e-5) return 999.0;
  return (b.ycentrofim - b.ycentroinicio) / dx;
}

std::optional<float> numero(std::string_view texto) {
  const auto v = vz::parseUserNumber(texto);
  // Rejects unreadable text, NaN, infinities and magnitudes above 1e7. Within that limit a whole
  // number converts to float exactly, which LeDadosVao relies on for the beam's number. Negative
  // values pass here; callers refuse them.
  if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e7) return std::nullopt;
  return float(*v);
}

}  // namespace

// ---- Picks ---------------------------------------------------------------------

int32_t ProcuraViga(const PlantorState& st, double xp, double yp) {
  int32_t achou = 0;
  double menor = std::numeric_limits<double>::infinity();
  for (int32_t v = 1; v <= vigasEmUso(st); ++v) {
    const TViga& viga = st.Vigas[v];
    const int32_t n = barrasDe(viga);
    if (n <= 0) continue;
    int32_t ref = viga.barras[1];
    for (int32_t k = 2; k <= n; ++k) {
      const int32_t a = viga.barras[k - 1], b = viga.barras[k];
      if (!barraValida(a) || !barraValida(b)) continue;
      // Stops at the first pair of neighbouring bars with equal slope. With slopes 0.5, 0, 0 the
      // reference is the third bar; if no neighbours agree, bar 1 stays the reference.
      if (std::fabs(inclinacao(st.BarrasDaViga[b]) - inclinacao(st.BarrasDaViga[a])) < 1e-5) {
        ref = b;
        break;
      }
    }
    if (!barraValida(ref)) continue;
    const TBarraViga& r = st.BarrasDaViga[ref];
    double d = 0;
    vz::DistReta(r.xcentroinicio, r.ycentroinicio, r.xcentrofim, r.ycentrofim, xp, yp, d);
    // The strict comparison keeps the lower-numbered beam on equal distances, and starting from
    // infinity lets the first finite distance win.
    if (d < menor) menor = d, achou = v;
  }
  return achou;
}

// ---- Removal ------------------------------------------------------------------

bool HaVigasParaManipular(const PlantorState& st) {
  for (int32_t v = 1; v <= vigasEmUso(st); ++v)
    if (barrasDe(st.Vigas[v]) > 0) return true;
  st.Avisa(kTituloCritica, kMsgSemVigas);
  return false;
}

// aPartirDe lets a caller resume after a slab already found, as IncluiPilarEmViga does with l + 1.
// An index outside the beam table is used by no slab.
int32_t LajeQueUsaViga(const PlantorState& st, int32_t viga, int32_t aPartirDe) {
  if (viga < 1 || viga >= kEntradasVigas) return 0;
  const TViga& v = st.Vigas[viga];
  auto pilarDaViga = [&](int32_t no) {
    for (int32_t k = 1; k <= barrasDe(v); ++k) {
      const int32_t b = v.barras[k];
      if (!barraValida(b)) continue;
      if (st.BarrasDaViga[b].pilarinicio == no || st.BarrasDaViga[b].pilarfim == no) return true;
    }
    return false;
  };
  for (int32_t l = std::max(1, aPartirDe); l <= lajesEmUso(st); ++l) {
    const TLaje& laje = st.LAJES[l];
    // A slab with both reference coordinates at zero counts as removed; IncluiPilarEmViga marks
    // slabs this way.
    if (laje.xref == 0 && laje.yref == 0) continue;
    const int32_t n = std::clamp(laje.numerovertices, 0, 19);
    for (int32_t i = 1; i <= n; ++i) {
      const int32_t no = laje.idvertice[i];
      if (no <= 0) continue;
      // Up to 300 the entry is a column number, looked up at the ends of the beam's bars. Above
      // that it names two beams: 4007 gives 4007 / 1000 = 4 and 4007 % 1000 = 7, so it matches
      // beams 4 and 7.
      if (no <= 300 ? pilarDaViga(no) : (no / 1000 == viga || no % 1000 == viga)) return l;
    }
  }
  return 0;
}

bool RetiraViga(PlantorState& st, int32_t B) {
  if (B < 1 || B > vigasEmUso(st) || barrasDe(st.Vigas[B]) <= 0) {
    st.Avisa(kTituloCritica, kMsgSemVigas);
    return false;
  }
  // Checked while the beam still has its bars, since the column part of the test searches them.
  if (LajeQueUsaViga(st, B)) {
    st.Avisa(kTituloRetiradaVigas, kMsgVigaDeLaje);
    return false;
  }
  TViga& rb = st.Vigas[B];
  for (int32_t k = 1; k <= barrasDe(rb); ++k)
    if (barraValida(rb.barras[k])) st.BarrasDaViga[rb.barras[k]].pilarfim = kBarraRetirada;
  // Must come after the bars are marked, as the marking loop uses this count. With no bars left,
  // the beam is also passed over by the loop below, which edits the other beams' junctions.
  rb.numerobarras = 0;

  for (int32_t vi = 1; vi <= vigasEmUso(st); ++vi) {
    TViga& V = st.Vigas[vi];
    const int32_t n = barrasDe(V);
    if (n <= 0) continue;
    bool barrasOk = true;
    for (int32_t k = 1; k <= n; ++k) barrasOk = barrasOk && barraValida(V.barras[k]);
    // A beam with any bar index out of range is skipped whole, before its first and last bars are
    // looked up.
    if (!barrasOk) continue;
    TBarraViga& primeira = st.BarrasDaViga[V.barras[1]];
    TBarraViga& ultima = st.BarrasDaViga[V.barras[n]];
    // Start: the beam's list and its first bar's list alike.
    const bool tinhaInicio = V.nvigasinicio > 0;
    tiraDaLista(V.nvigasinicio, V.vigasinicio, V.xjuncaoinicio, V.yjuncaoinicio, B);
    tiraDaLista(primeira.nvigasinicio, primeira.vigasinicio, primeira.xjuncaoinicio, primeira.yjuncaoinicio, B);
    // The beam's count is the one kept, so the bar's copy cannot differ from it afterwards.
    primeira.nvigasinicio = V.nvigasinicio;
    // Only an end that had junctions, has just lost the last one and rests on no column becomes
    // free. An end that was already free, is on a column or still meets another beam keeps its
    // support points.
    if (tinhaInicio && V.nvigasinicio == 0 && V.pilarinicio == 0) {
      extremosDoInicio(V, primeira);
      V.iniciolivre = 1;
    }
    const bool tinhaFim = V.nvigasfim > 0;
    tiraDaLista(V.nvigasfim, V.vigasfim, V.xjuncaofim, V.yjuncaofim, B);
    tiraDaLista(ultima.nvigasfim, ultima.vigasfim, ultima.xjuncaofim, ultima.yjuncaofim, B);
    ultima.nvigasfim = V.nvigasfim;
    if (tinhaFim && V.nvigasfim == 0 && V.pilarfim == 0) {
      extremosDoFim(V, ultima);
      V.fimlivre = 1;
    }
    // Inner nodes: bar k's end list and bar k+1's start list in step.
    for (int32_t k = 1; k < n; ++k) {
      TBarraViga& a = st.BarrasDaViga[V.barras[k]];
      TBarraViga& b = st.BarrasDaViga[V.barras[k + 1]];
      const bool tinha = a.nvigasfim > 0;
      tiraDaLista(a.nvigasfim, a.vigasfim, a.xjuncaofim, a.yjuncaofim, B);
      tiraDaLista(b.nvigasinicio, b.vigasinicio, b.xjuncaoinicio, b.yjuncaoinicio, B);
      if (tinha && a.nvigasfim == 0 && a.pilarfim == 0) {
        // With no beam or column left at the node, bar k's three end points take bar k + 1's start
        // points, so the two bars meet without a gap.
        a.xesqfim = b.xesqinicio, a.yesqfim = b.yesqinicio;
        a.xcentrofim = b.xcentroinicio, a.ycentrofim = b.ycentroinicio;
        a.xdirfim = b.xdirinicio, a.ydirfim = b.ydirinicio;
      }
    }
  }
  // Openings cut into the removed beam would point at an empty record.
  for (int32_t m = 1; m <= std::clamp(st.numerojanelas, 0, kEntradasDXFjanela - 1); ++m)
    if (st.DXFjanela[m].viga == B) {
      // The record is reset in place, keeping only its marca. The opening count does not change,
      // so the other openings keep their indices.
      const int32_t marca = st.DXFjanela[m].marca;
      st.DXFjanela[m] = TPortaJanela{};
      st.DXFjanela[m].marca = marca;
    }
  // Other records name beams by index, so an emptied record in the middle stays as a gap: removing
  // 3 of 5 leaves the count at 5, while removing 5 makes it 4. The count drops by one at most,
  // even if the record before is empty too.
  if (B == st.NumeroDeVigas) --st.NumeroDeVigas;
  return true;
}

// ---- Alteration ------------------------------------------------------------------

std::optional<DadosVao> LeDadosVao(const PlantorState& st, const TextosVao& t) {
  struct Campo {
    std::string_view texto;
    const char* nome;
    float* destino;
  };
  DadosVao d;
  float apelido = 0;
  // Pairs each text with the name used in its critique and the place its value goes. The order is
  // the order of checking, so the first bad field is the one reported.
  const Campo campos[] = {{t.apelidoviga, "Número da viga", &apelido}, {t.Edit25, "Rebaixo", &d.rebaixo},
                          {t.Edit27, "Reboco total", &d.reboco},      {t.Edit28, "Altura da parede", &d.alturaParede},
                          {t.Edit21, "Altura da viga (h)", &d.h},      {t.Edit52, "Carga extra", &d.cargaExtra}};
  for (const Campo& c : campos) {
    const auto v = numero(c.texto);
    // Zero is accepted. Values go into the local d, so a failure halfway leaves the tables as they
    // were.
    if (!v || *v < 0) {
      st.Avisa(kTituloAlteracaoVigas, std::string(" ") + c.nome + ": valor inválido, nada foi alterado.");
      return std::nullopt;
    }
    *c.destino = *v;
  }
  // The number was read as a float like the other fields, so 12.5 reaches this point and is
  // refused here. A whole value within the limit of numero converts to int32_t without loss.
  if (apelido != std::floor(apelido)) {
    st.Avisa(kTituloAlteracaoVigas, " Número da viga: deve ser inteiro, nada foi alterado.");
    return std::nullopt;
  }
  d.apelido = int32_t(apelido);
  d.tipoParede = t.NumeroTIJOLOS;
  d.tipoRevestimento = t.NumeroAPLICAS;
  return d;
}

DadosVao DadosDoVao(const PlantorState& st, int32_t viga, int32_t vao) {
  DadosVao d;
  if (viga < 1 || viga >= kEntradasVigas) return d;
  const TViga& v = st.Vigas[viga];
  d.apelido = v.numeroapelido;
  // With a valid beam but a bad span, the result carries the beam's number and defaults for the
  // rest; a bad beam gives defaults throughout.
  if (vao < 1 || vao > barrasDe(v) || !barraValida(v.barras[vao])) return d;
  const TBarraViga& b = st.BarrasDaViga[v.barras[vao]];
  d.rebaixo = b.rebaixo;
  d.reboco = b.rebocototal;
  d.alturaParede = b.alturaparede;
  d.h = b.hviga;
  d.cargaExtra = b.cargaextra;
  d.tipoParede = b.tipoparede;
  d.tipoRevestimento = b.tiporevestimento;
  return d;
}

void GuardaVao(PlantorState& st, int32_t viga, int32_t vao, const DadosVao& d) {
  if (viga < 1 || viga >= kEntradasVigas) return;
  TViga& v = st.Vigas[viga];
  // The number belongs to the beam, not the span, so it is stored before the span is checked and
  // is kept even when the span is refused.
  v.numeroapelido = d.apelido;
  if (vao < 1 || vao > barrasDe(v) || !barraValida(v.barras[vao])) return;
  TBarraViga& b = st.BarrasDaViga[v.barras[vao]];
  b.rebaixo = d.rebaixo;
  b.rebocototal = d.reboco;
  b.alturaparede = d.alturaParede;
  b.hviga = d.h;
  b.cargaextra = d.cargaExtra;
  b.tipoparede = d.tipoParede;
  b.tiporevestimento = d.tipoRevestimento;
}

namespace {
// A removed beam has no bars and so does not count as selected. This also guarantees a bar count
// of at least 1, which the clamps of VaoAtivo to 1..n need.
bool vigaSelecionada(const PlantorState& st) {
  return st.AchouAViga >= 1 && st.AchouAViga <= vigasEmUso(st) && barrasDe(st.Vigas[st.AchouAViga]) > 0;
}
}  // namespace

std::optional<int32_t> MudaVao(PlantorState& st, const TextosVao& t, int32_t passo) {
  if (!vigaSelecionada(st)) return std::nullopt;
  const auto d = LeDadosVao(st, t);
  if (!d) return std::nullopt;
  const int32_t n = barrasDe(st.Vigas[st.AchouAViga]);
  // VaoAtivo may be 0, for instance after an undo, so it is brought into range before the panel is
  // stored and again after the step. On span 3 of 3 with passo 1, the panel is stored and the span
  // stays 3.
  st.VaoAtivo = std::clamp(st.VaoAtivo, 1, n);
  GuardaVao(st, st.AchouAViga, st.VaoAtivo, *d);
  st.VaoAtivo = std::clamp(st.VaoAtivo + passo, 1, n);
  return st.VaoAtivo;
}

bool SalvaVao(PlantorState& st, const TextosVao& t) {
  if (!vigaSelecionada(st)) return false;
  const auto d = LeDadosVao(st, t);
  if (!d) return false;
  st.VaoAtivo = std::clamp(st.VaoAtivo, 1, barrasDe(st.Vigas[st.AchouAViga]));
  GuardaVao(st, st.AchouAViga, st.VaoAtivo, *d);
  return true;
}

bool HParaTodosOsVaos(PlantorState& st, std::string_view Edit21, std::string_view Edit28) {
  if (!vigaSelecionada(st)) return false;
  // Both texts are read before any bar is written, so one bad field leaves all the bars as they
  // were.
  const auto h = numero(Edit21), parede = numero(Edit28);
  if (!h || !parede || *h < 0 || *parede < 0) {
    st.Avisa(kTituloAlteracaoVigas, " Altura da viga ou da parede: valor inválido, nada foi alterado.");
    return false;
  }
  const TViga& v = st.Vigas[st.AchouAViga];
  for (int32_t k = 1; k <= barrasDe(v); ++k) {
    if (!barraValida(v.barras[k])) continue;
    st.BarrasDaViga[v.barras[k]].hviga = *h;
    st.BarrasDaViga[v.barras[k]].alturaparede = *parede;
  }
  return true;
}

PassoDeViga PassoViga(PlantorState& st, int32_t passo) {
  const int32_t n = vigasEmUso(st);
  if (n <= 0) return PassoDeViga::Nenhuma;
  // Stepping past either end stays on the first or last record. The selection moves even when the
  // result is SemBarras or BordoLivre; only Mostra resets VaoAtivo.
  st.AchouAViga = std::clamp(st.AchouAViga + passo, 1, n);
  const TViga& v = st.Vigas[st.AchouAViga];
  if (barrasDe(v) <= 0) return PassoDeViga::SemBarras;
  if (v.bordolivre >= 99) {
    st.Avisa(kTituloAlteracaoVigas, kMsgBordoLivre);
    return PassoDeViga::BordoLivre;
  }
  st.VaoAtivo = 1;
  return PassoDeViga::Mostra;
}

// ---- Undo of the last beam entry ------------------------------------------------------

struct DesfazViga::Tabelas {
  TabelaFixa<TViga, kEntradasVigas> Vigas;
  TabelaFixa<TBarraViga, kEntradasBarrasDaViga> BarrasDaViga;
  TabelaFixa<TJuncao, kEntradasTabJuncao> tabjuncao;
  TabelaFixa<TPtExpande, kEntradasPtExpande> ptexpande;
  TabelaFixa<TVinculo, kEntradasVinculo> vinculo;
  int32_t NumeroDeVigas = 0, numeroDeVigasAntigo = 0, NumeroBarrasViga = 0, numerodajuncao = 0,
          numerodadosptexpande = 0, nuvinculos = 0, NumeroDeLajes = 0, numerojanelas = 0;

  void de(const PlantorState& st) {
    Vigas = st.Vigas;
    BarrasDaViga = st.BarrasDaViga;
    tabjuncao = st.tabjuncao;
    ptexpande = st.ptexpande;
    vinculo = st.vinculo;
    NumeroDeVigas = st.NumeroDeVigas;
    numeroDeVigasAntigo = st.numeroDeVigasAntigo;
    NumeroBarrasViga = st.NumeroBarrasViga;
    numerodajuncao = st.numerodajuncao;
    numerodadosptexpande = st.numerodadosptexpande;
    nuvinculos = st.nuvinculos;
    NumeroDeLajes = st.NumeroDeLajes;
    numerojanelas = st.numerojanelas;
  }
  // NumeroDeLajes and numerojanelas are not written back: they are kept only so that igual can
  // notice a change in them.
  void para(PlantorState& st) const {
    st.Vigas = Vigas;
    st.BarrasDaViga = BarrasDaViga;
    st.tabjuncao = tabjuncao;
    st.ptexpande = ptexpande;
    st.vinculo = vinculo;
    st.NumeroDeVigas = NumeroDeVigas;
    st.numeroDeVigasAntigo = numeroDeVigasAntigo;
    st.NumeroBarrasViga = NumeroBarrasViga;
    st.numerodajuncao = numerodajuncao;
    st.numerodadosptexpande = numerodadosptexpande;
    st.nuvinculos = nuvinculos;
  }
  bool igual(const PlantorState& st) const {
    // The counts come first, so most differences are found without comparing the whole tables.
    return NumeroDeVigas == st.NumeroDeVigas && NumeroBarrasViga == st.NumeroBarrasViga &&
           numerodajuncao == st.numerodajuncao && numerodadosptexpande == st.numerodadosptexpande &&
           nuvinculos == st.nuvinculos && NumeroDeLajes == st.NumeroDeLajes && numerojanelas == st.numerojanelas &&
           Vigas == st.Vigas && BarrasDaViga == st.BarrasDaViga && tabjuncao == st.tabjuncao &&
           ptexpande == st.ptexpande && vinculo == st.vinculo;
  }
};

// Defined here because the header only declares Tabelas, and destroying a unique_ptr needs the
// complete type.
DesfazViga::DesfazViga() = default;
DesfazViga::~DesfazViga() = default;

void DesfazViga::antesDaViga(const PlantorState& st) {
  if (!antes_) antes_ = std::make_unique<Tabelas>();
  antes_->de(st);
  // Dropping the later copy makes the undo unavailable until depoisDaViga runs, so an entry that
  // is abandoned halfway cannot be undone. The earlier copy is overwritten, which leaves one level
  // of undo.
  depois_.reset();
}

void DesfazViga::depoisDaViga(const PlantorState& st) {
  // Without a copy from before the entry there is nothing to return to, so the call is ignored.
  if (!antes_) return;
  if (!depois_) depois_ = std::make_unique<Tabelas>();
  depois_->de(st);
}

bool DesfazViga::disponivel() const { return antes_ && depois_; }

void DesfazViga::esquece() {
  antes_.reset();
  depois_.reset();
}

bool DesfazViga::desfaz(PlantorState& st) {
  if (!disponivel()) {
    st.Avisa(kTituloCritica, " Não há viga a desfazer.");
    return false;
  }
  // Another change to the beams, slabs or openings since the entry would be
  // lost with it: the undo is refused instead.
  if (!depois_->igual(st)) {
    st.Avisa(kTituloCritica,
             " As vigas, lajes ou aberturas foram alteradas depois da última viga: retire a viga com \"Retirar\".");
    return false;
  }
  antes_->para(st);
  // The selected beam may not exist in the restored tables, so the selection is cleared. Both
  // copies are then dropped, and a second undo is refused.
  st.AchouAViga = 0;
  st.VaoAtivo = 0;
  esquece();
  return true;
}

// ---- Columns placed on beams ---------------------------------------------------

namespace {

struct Ponto {
  double x = 0, y = 0;
};

// Corners 1..4 of a column's outline: the section corners of a rectangle,
// the calculation corners of any other section.
bool cantosDoPilar(const TPilarPlanta& p, Ponto (&c)[5]) {
  // Written as a negation so that a NaN width is refused along with zero and negative ones. Slot 0
  // of c is unused.
  if (!(p.bw > 0)) return false;
  const bool retangulo = p.secao == kSecaoRetangulo && p.numerocantos >= 4;
  for (int i = 1; i <= 4; ++i)
    c[i] = retangulo ? Ponto{p.xcanto[i], p.ycanto[i]} : Ponto{p.xcalculo[i], p.ycalculo[i]};
  return true;
}

// n counts all the edges crossed and may pass 2, while the arrays hold just the first two; use
// them only up to the smaller of n and 2.
struct Cruzamentos {
  int32_t n = 0;        // edges crossed by the bar's centre line
  int32_t aresta[2]{};  // the first two, in edge order
  double dist[2]{};     // their distances from the bar's centre start
};

Cruzamentos cruza(const TBarraViga& b, const Ponto (&c)[5]) {
  Cruzamentos r;
  for (int e = 1; e <= 4; ++e) {
    // Edge e runs from corner e to corner e + 1, and edge 4 closes the outline back to corner 1.
    const Ponto a = c[e], z = c[e == 4 ? 1 : e + 1];
    double xi = 0, yi = 0, d1 = 0, d2 = 0;
    int32_t erro = 999;
    vz::interseccaoRealReta1Reta2(b.xcentroinicio, b.ycentroinicio, b.xcentrofim, b.ycentrofim, a.x, a.y, z.x, z.y, xi,
                                  yi, d1, d2, erro);
    if (erro != 0) continue;
    if (r.n < 2) {
      r.aresta[r.n] = e;
      r.dist[r.n] = std::hypot(xi - b.xcentroinicio, yi - b.ycentroinicio);
    }
    ++r.n;
  }
  return r;
}

// The three lines of bar `b` where they meet edge `e`: centre by the segment
// test, the faces by the edge's line (tolerance 0.15). False when one of them
// is not found.
bool pontosNaAresta(const TBarraViga& b, const Ponto (&c)[5], int32_t e, Ponto (&p)[3]) {
  // The points come out as left, centre, right in p[0], p[1], p[2], the order in which the caller
  // copies them into the bar ends. Codes 0 and 2 are both accepted here, whereas cruza counts only
  // 0.
  const Ponto a = c[e], z = c[e == 4 ? 1 : e + 1];
  double d1 = 0, d2 = 0;
  int32_t erro = 999;
  vz::interseccaoRealReta1Reta2(b.xcentroinicio, b.ycentroinicio, b.xcentrofim, b.ycentrofim, a.x, a.y, z.x, z.y,
                                p[1].x, p[1].y, d1, d2, erro);
  if (erro != 0 && erro != 2) return false;
  vz::interseccaoRealReta2(a.x, a.y, z.x, z.y, b.xesqinicio, b.yesqinicio, b.xesqfim, b.yesqfim, p[0].x, p[0].y, 0.15,
                           erro);
  if (erro != 0 && erro != 2) return false;
  vz::interseccaoRealReta2(a.x, a.y, z.x, z.y, b.xdirinicio, b.ydirinicio, b.xdirfim, b.ydirfim, p[2].x, p[2].y, 0.15,
                           erro);
  if (erro != 0 && erro != 2) return false;
  // Guards the bar ends against NaN or infinite coordinates, which would otherwise be stored in
  // the bar table.
  for (const Ponto& q : p)
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
  return true;
}

}  // namespace

DivisaoNoPilar IncluiPilarEmViga(PlantorState& st, int32_t pilar) {
  DivisaoNoPilar r;
  Ponto c[5];
  if (pilar < 1 || pilar >= kEntradasDXFpilar || !cantosDoPilar(st.DXFpilar[pilar], c)) return r;
  // The first beam whose centre line crosses the column.
  int32_t F = 0, k = 0;
  // The search ends at the first beam with a bar crossing two edges or, failing that, at the first
  // beam touched on one edge. Beams after it are not examined.
  for (int32_t v = 1; v <= vigasEmUso(st) && !F; ++v) {
    const TViga& viga = st.Vigas[v];
    bool tocou = false;
    for (int32_t i = 1; i <= barrasDe(viga); ++i) {
      if (!barraValida(viga.barras[i])) continue;
      const Cruzamentos x = cruza(st.BarrasDaViga[viga.barras[i]], c);
      if (x.n >= 2) {
        F = v, k = i;
        break;
      }
      if (x.n == 1) tocou = true;
    }
    // Decided only after all the beam's bars were tried, since a later bar of the same beam may
    // still cross the column fully.
    if (!F && tocou) {
      // The column stands on a bar end (a node of the beam): there is no far
      // face to continue from.
      avisa(st, kTituloCritica,
            " O pilar está na ponta de uma barra da viga %d: a viga não foi dividida; ajuste a viga ao pilar.", v);
      break;
    }
  }
  if (!F) return r;
  TViga& viga = st.Vigas[F];
  const int32_t o = viga.barras[k];
  TBarraViga& O = st.BarrasDaViga[o];
  const Cruzamentos x = cruza(O, c);
  // Near edge: the crossing nearer the bar's centre start (the second found on a tie).
  const bool primeiraPerto = x.dist[0] < x.dist[1];
  // With distances 340 and 300 the second crossing is the near edge: the old bar will end there
  // and the new one start at the edge 340 away.
  const int32_t perto = primeiraPerto ? x.aresta[0] : x.aresta[1];
  const int32_t longe = primeiraPerto ? x.aresta[1] : x.aresta[0];
  Ponto pp[3], pl[3];
  // Both sets of points are worked out while O is still whole; its end points define the lines
  // being cut.
  if (!pontosNaAresta(O, c, perto, pp) || !pontosNaAresta(O, c, longe, pl)) {
    avisa(st, kTituloCritica, " A viga %d não cruza o pilar de face a face: a viga não foi dividida.", F);
    return r;
  }
  if (barrasDe(viga) + 1 > kMaxBarrasPorViga) {
    avisa(st, kTituloCritica, " A viga %d já tem %d barras: a viga não foi dividida no pilar.", F, kMaxBarrasPorViga);
    return r;
  }
  if (!st.CabemBarrasViga(1)) return r;

  // Copied before O's end is cleared, so the new bar inherits the old far end with its column and
  // junctions, along with the section, wall and load data. O keeps the original start.
  TBarraViga N = O;
  O.nvigasfim = 0;
  std::fill(std::begin(O.vigasfim), std::end(O.vigasfim), 0);
  std::fill(std::begin(O.xjuncaofim), std::end(O.xjuncaofim), 0.0);
  std::fill(std::begin(O.yjuncaofim), std::end(O.yjuncaofim), 0.0);
  O.tipofim = kPontaPilar;
  O.pilarfim = pilar;
  O.arestasdirfim = O.arestasesqfim = 2;
  O.xesqfim = pp[0].x, O.yesqfim = pp[0].y;
  O.xcentrofim = pp[1].x, O.ycentrofim = pp[1].y;
  O.xdirfim = pp[2].x, O.ydirfim = pp[2].y;
  N.tipoinicio = kPontaPilar;
  N.pilarinicio = pilar;
  N.nvigasinicio = 0;
  std::fill(std::begin(N.vigasinicio), std::end(N.vigasinicio), 0);
  std::fill(std::begin(N.xjuncaoinicio), std::end(N.xjuncaoinicio), 0.0);
  std::fill(std::begin(N.yjuncaoinicio), std::end(N.yjuncaoinicio), 0.0);
  N.arestasdirinicio = N.arestasesqinicio = 2;
  N.xesqinicio = pl[0].x, N.yesqinicio = pl[0].y;
  N.xcentroinicio = pl[1].x, N.ycentroinicio = pl[1].y;
  N.xdirinicio = pl[2].x, N.ydirinicio = pl[2].y;
  const int32_t nb = st.AcrescentaBarraViga(N);
  const int32_t n = barrasDe(viga);
  // Moves from the last bar down so that none is overwritten before it is copied. With bars 10,
  // 11, 12 and k = 1, the list becomes 10, nb, 11, 12.
  for (int32_t i = n; i > k; --i) viga.barras[i + 1] = viga.barras[i];
  viga.barras[k + 1] = nb;
  viga.numerobarras = n + 1;
  // Openings keep their bar: those on later bars move up one place; one on
  // the split bar goes with the half that holds its first jamb.
  const Ponto meio{(pp[1].x + pl[1].x) / 2, (pp[1].y + pl[1].y) / 2};
  const TBarraViga& Or = st.BarrasDaViga[o];
  for (int32_t m = 1; m <= std::clamp(st.numerojanelas, 0, kEntradasDXFjanela - 1); ++m) {
    TPortaJanela& j = st.DXFjanela[m];
    if (j.viga != F) continue;
    // Positions after k moved up by one in the bar list, so the opening's number follows. On the
    // split bar, the first jamb is compared with the middle of the column: with edges at 300 and
    // 340 from the start, a jamb at 350 goes to bar k + 1 and one at 100 stays on k.
    if (j.barra > k) ++j.barra;
    else if (j.barra == k &&
             std::hypot(j.xp1 - Or.xcentroinicio, j.yp1 - Or.ycentroinicio) >
                 std::hypot(meio.x - Or.xcentroinicio, meio.y - Or.ycentroinicio))
      ++j.barra;
  }
  r.viga = F;

  // Slabs bounded by the split beam no longer match it.
  for (int32_t l = LajeQueUsaViga(st, F); l; l = LajeQueUsaViga(st, F, l + 1)) {
    avisa(st, kTituloRetiradaVigas, "Laje %d , que englobava o pilar incluido foi Retirada", l);
    st.LAJES[l].xref = 0;
    st.LAJES[l].yref = 0;
    ++r.lajesRetiradas;
  }
  // Compacting waits until the loop is over, because the loop walks the slabs by index.
  if (r.lajesRetiradas) st.CompactaLaje();
  return r;
}

bool SalvaPilar(PlantorState& st, int32_t pilar, std::string_view apelidopilar, bool PilarNovo,
                std::string_view Edit67, int32_t qtdRepete) {
  if (pilar < 1 || pilar >= kEntradasDXFpilar) return false;
  const auto apelido = vz::parseUserNumber(apelidopilar);
  // Accepts whole numbers from 0 to 99999. Both texts are checked before the column is touched, so
  // an unreadable one changes nothing.
  if (!apelido || !std::isfinite(*apelido) || *apelido < 0 || *apelido > 99999 || *apelido != std::floor(*apelido)) {
    st.Avisa(kTituloCritica, " Número do pilar inválido: nada foi alterado.");
    return false;
  }
  const auto carga = vz::parseUserNumber(Edit67);
  if (!carga || !std::isfinite(*carga) || *carga < 0) {
    st.Avisa(kTituloCritica, " Carga no ponto inválida: nada foi alterado.");
    return false;
  }
  TPilarPlanta& p = st.DXFpilar[pilar];
  p.apelido = int32_t(*apelido);
  bool ok = true;
  if (PilarNovo) {
    // This refusal does not stop the save: the number is already stored, the column keeps its
    // continuo value and the load is still handled below. A false result therefore may come with
    // some fields saved.
    if (qtdRepete >= 2) {
      st.Avisa(kTituloCritica, " Piso com repetição não pode conter Pilar Novo");
      ok = false;
    } else {
      p.continuo = 0;
    }
  } else {
    p.continuo = 1;
  }
  // A refused load keeps the value the column had.
  if (*carga > kMaiorCargaPilar) {
    // Exactly 500 is accepted; only a larger load is refused.
    st.Avisa(kTituloCritica, " Carga Adicional Inválida");
    ok = false;
  } else {
    p.carga = *carga;
  }
  return ok;
}

}  // namespace vz::plantor
