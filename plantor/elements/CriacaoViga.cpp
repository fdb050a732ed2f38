/*
 * Turns a sketched chain of bars, already stored just past the counted part of the bar table, into
 * a beam and cuts the older beams it meets. CriaViga checks the sketch, copies the tables, runs
 * Criacao and then either accepts the result or puts the copy back. Criacao closes the joints,
 * splits arcs into chords and settles the start and the end before it looks for supports in
 * between, because that last search skips the columns and beams already used at the ends. At a
 * junction it leaves the corner points in px_ and py_, and corta uses them to split the older beam
 * or to move one of its bar ends. A full table travels up as a TabelaCheia exception, so the deep
 * helpers need no error returns.
 */
#include "plantor/elements/CriacaoViga.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "plantor/architecture/OrdemTroca.h"
#include "shared/geometry.h"

namespace vz::plantor {

namespace {

struct Ponto {
  double x = 0, y = 0;
};

double dist(Ponto a, Ponto b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The lines of a bar: 0 face line 1 (left), 1 centre line, 2 face line 2 (right).
enum Linha : int32_t { kEsq = 0, kCen = 1, kDir = 2 };

Ponto inicio(const TBarraViga& b, int32_t l) {
  switch (l) {
    case kEsq: return {b.xesqinicio, b.yesqinicio};
    case kCen: return {b.xcentroinicio, b.ycentroinicio};
    default: return {b.xdirinicio, b.ydirinicio};
  }
}
Ponto fim(const TBarraViga& b, int32_t l) {
  switch (l) {
    case kEsq: return {b.xesqfim, b.yesqfim};
    case kCen: return {b.xcentrofim, b.ycentrofim};
    default: return {b.xdirfim, b.ydirfim};
  }
}
void defineInicio(TBarraViga& b, int32_t l, Ponto p) {
  switch (l) {
    case kEsq: b.xesqinicio = p.x, b.yesqinicio = p.y; break;
    case kCen: b.xcentroinicio = p.x, b.ycentroinicio = p.y; break;
    default: b.xdirinicio = p.x, b.ydirinicio = p.y; break;
  }
}
void defineFim(TBarraViga& b, int32_t l, Ponto p) {
  switch (l) {
    case kEsq: b.xesqfim = p.x, b.yesqfim = p.y; break;
    case kCen: b.xcentrofim = p.x, b.ycentrofim = p.y; break;
    default: b.xdirfim = p.x, b.ydirfim = p.y; break;
  }
}
// In these four copy helpers the destination comes first: d is written and o is read, for the
// left, centre and right lines alike.
void copiaFimParaFim(TBarraViga& d, const TBarraViga& o) {
  for (int32_t l = 0; l < 3; ++l) defineFim(d, l, fim(o, l));
}
void copiaInicioParaFim(TBarraViga& d, const TBarraViga& o) {
  for (int32_t l = 0; l < 3; ++l) defineFim(d, l, inicio(o, l));
}
void copiaFimParaInicio(TBarraViga& d, const TBarraViga& o) {
  for (int32_t l = 0; l < 3; ++l) defineInicio(d, l, fim(o, l));
}
void copiaInicioParaInicio(TBarraViga& d, const TBarraViga& o) {
  for (int32_t l = 0; l < 3; ++l) defineInicio(d, l, inicio(o, l));
}

// The outline has six points: 0, 1 and 2 are left, centre and right at the beam's start, and 3, 4
// and 5 the same at its end. Callers therefore pass l or 3 + l.
void extremo(TViga& v, int32_t i, Ponto p) {
  v.xextremo[i] = p.x;
  v.yextremo[i] = p.y;
}

// Midpoint per coordinate, except that coordinates closer than 1e-5 keep a's.
Ponto medio(Ponto a, Ponto b) {
  Ponto m;
  // With a.x = 2 and b.x = 2.000004 the result is exactly 2, so a vertical or horizontal line
  // keeps one shared coordinate instead of picking up a tiny slant.
  m.x = std::fabs(a.x - b.x) < 0.00001 ? a.x : (a.x + b.x) / 2;
  m.y = std::fabs(a.y - b.y) < 0.00001 ? a.y : (a.y + b.y) / 2;
  return m;
}
Ponto medioSimples(Ponto a, Ponto b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Results of the intersection helpers.
struct Inter {
  Ponto p;
  // Starts at 999, which fails the tests of the form status <= 2 made by the callers. vigasNaPonta
  // reads 999 as parallel lines.
  int32_t status = 999;
  // Filled by segmentos alone. After retas or retaSegmento they still hold 9999, so a test such as
  // d2 < 0.08 has meaning just for results of segmentos.
  double d1 = 9999, d2 = 9999;
};
Inter retas(Ponto a1, Ponto a2, Ponto b1, Ponto b2) {
  Inter r;
  vz::interseccaoReal(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, r.p.x, r.p.y, r.status);
  return r;
}
// t is a tolerance handed on to the library. The callers here pass the bar's width in metres,
// bwviga / 100.
Inter retaSegmento(Ponto a1, Ponto a2, Ponto b1, Ponto b2, double t) {
  Inter r;
  vz::interseccaoRealReta2(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, r.p.x, r.p.y, t, r.status);
  return r;
}
Inter segmentos(Ponto a1, Ponto a2, Ponto b1, Ponto b2) {
  Inter r;
  vz::interseccaoRealReta1Reta2(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, r.p.x, r.p.y, r.d1, r.d2, r.status);
  return r;
}

// |dy/dx|, 9999 for a line whose dx is under 1e-5.
double inclinacao(Ponto a, Ponto b) {
  // The sign is dropped, so dx = 2 with dy = 1 or dy = -1 gives 0.5 both times. Two vertical lines
  // compare equal because both give 9999.
  const double dx = b.x - a.x;
  if (std::fabs(dx) < 1e-5) return 9999;
  return std::fabs((b.y - a.y) / dx);
}

Ponto canto(const TPilarPlanta& c, int32_t k) { return {c.xcalculo[k], c.ycalculo[k]}; }
// Corners and edges are numbered 1 to 4, edge k running from corner k to seguinte(k). The wrap
// gives seguinte(4) = 4 % 4 + 1 = 1.
int32_t seguinte(int32_t k) { return k % 4 + 1; }
// Adds 2 rather than subtracting, so the operand of % stays positive: anterior(1) = 3 % 4 + 1 = 4
// and anterior(3) = 5 % 4 + 1 = 2.
int32_t anterior(int32_t k) { return (k + 2) % 4 + 1; }

// A capacity that a run would pass.
struct TabelaCheia {
  // Points at a string literal in each throw of this code, so the text is still valid when the
  // exception is caught.
  const char* tabela;
  int32_t maximo;
};

// Entries start at index 1. Room is checked before the write, so a full list is left as it was.
// With n = 2 the beam goes to lista[3] and n becomes 3; a beam already in the list is added again.
void acrescentaVigaNaLista(int32_t& n, int32_t (&lista)[6], int32_t viga) {
  if (n + 1 > kMaxVigasNaPonta || n < 0) throw TabelaCheia{"Vigas na ponta de uma barra", kMaxVigasNaPonta};
  lista[++n] = viga;
}

// Hands out the next index of the bar table by raising the count. The entry is not cleared, so
// each caller assigns a whole bar to it before setting single fields.
int32_t novaBarra(PlantorState& st) {
  if (st.NumeroBarrasViga + 1 >= kEntradasBarrasDaViga)
    throw TabelaCheia{"Barras de Vigas", kEntradasBarrasDaViga - 1};
  return ++st.NumeroBarrasViga;
}

// Opens a place in v's bar list right after position `pos` for `barra`.
void insereNaLista(TViga& v, int32_t pos, int32_t barra) {
  if (v.numerobarras + 1 > kMaxBarrasPorViga) throw TabelaCheia{"Barras da Viga", kMaxBarrasPorViga};
  // Runs from the top down so that no entry is overwritten before it has moved. With bars 7, 8,
  // pos 1 and barra 9, the 8 goes to place 3 and the list becomes 7, 9, 8.
  for (int32_t k = v.numerobarras; k > pos; --k) v.barras[k + 1] = v.barras[k];
  v.barras[pos + 1] = barra;
  v.numerobarras += 1;
}

void tiraDaLista(TViga& v, int32_t pos, int32_t quantas) {
  if (quantas <= 0) return;
  // Closes the hole from the left, then the freed tail is zeroed: taking one entry at position 1
  // from 7, 9, 8 leaves 9, 8, 0. The bars keep their entries in the bar table; just the list
  // forgets them.
  for (int32_t k = pos; k + quantas <= v.numerobarras; ++k) v.barras[k] = v.barras[k + quantas];
  for (int32_t k = v.numerobarras - quantas + 1; k <= v.numerobarras; ++k) v.barras[k] = 0;
  v.numerobarras -= quantas;
}

// Makes one end of bar b the start of the whole beam, as needed once the bar before it has been
// dropped. deFim says which end of b is read; all five places are copied, so nothing of the old
// list stays behind.
void copiaListaInicio(TViga& v, const TBarraViga& b, bool deFim) {
  v.nvigasinicio = deFim ? b.nvigasfim : b.nvigasinicio;
  for (int32_t k = 1; k <= 5; ++k) {
    v.vigasinicio[k] = deFim ? b.vigasfim[k] : b.vigasinicio[k];
    v.xjuncaoinicio[k] = deFim ? b.xjuncaofim[k] : b.xjuncaoinicio[k];
    v.yjuncaoinicio[k] = deFim ? b.yjuncaofim[k] : b.yjuncaoinicio[k];
  }
}
void copiaListaFim(TViga& v, const TBarraViga& b, bool deFim) {
  v.nvigasfim = deFim ? b.nvigasfim : b.nvigasinicio;
  for (int32_t k = 1; k <= 5; ++k) {
    v.vigasfim[k] = deFim ? b.vigasfim[k] : b.vigasinicio[k];
    v.xjuncaofim[k] = deFim ? b.xjuncaofim[k] : b.xjuncaoinicio[k];
    v.yjuncaofim[k] = deFim ? b.yjuncaofim[k] : b.yjuncaoinicio[k];
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The beam cutter.

CasoCorte CasoDoCorte(const PlantorState& st, const CorteViga& c) {
  // Indices are checked step by step before they are used, and a bad one gives Nenhum, on which
  // corta returns without changing the state.
  if (c.viga < 1 || c.viga >= kEntradasVigas) return CasoCorte::Nenhum;
  const TViga& V = st.Vigas[c.viga];
  if (c.posicao < 1 || c.posicao > V.numerobarras) return CasoCorte::Nenhum;
  const int32_t ob = V.barras[c.posicao];
  if (ob < 1 || ob >= kEntradasBarrasDaViga) return CasoCorte::Nenhum;
  const TBarraViga& O = st.BarrasDaViga[ob];
  const Ponto P1{c.x[1], c.y[1]}, P2{c.x[2], c.y[2]}, P6{c.x[6], c.y[6]};
  // The reach of the junction: the distance between corners P2 and P6 plus 5 cm. Corners 0.20
  // apart give 0.25, and an end of the old bar closer than that is taken as the place of the
  // meeting.
  const double G = dist(P2, P6) + 0.05;
  const double dE = dist(fim(O, kEsq), P1), dS = dist(inicio(O, kEsq), P6);
  if (dE > G && dS > G) {
    // A split needs the meeting inside the bar. A new beam that meets the
    // bar's line beyond one of its ends (its side still touching the bar)
    // joins that end: splitting there would leave a piece running backwards
    // and could drop the whole bar as a short free start.
    const Ponto ci = inicio(O, kCen), cf = fim(O, kCen);
    const Ponto m = {(c.x[1] + c.x[2] + c.x[5] + c.x[6]) / 4, (c.y[1] + c.y[2] + c.y[5] + c.y[6]) / 4};
    const double dx = cf.x - ci.x, dy = cf.y - ci.y, l2 = dx * dx + dy * dy;
    // Position of the junction's centre along the old bar, 0 at its start and 1 at its end. For a
    // bar from (0, 0) to (4, 0) and a centre at (5, 0) it is 20 / 16 = 1.25, so the beam joins the
    // end. A bar without length gets 0.5 and avoids the division by zero.
    const double t = l2 > 0 ? ((m.x - ci.x) * dx + (m.y - ci.y) * dy) / l2 : 0.5;
    if (t > 0 && t < 1) return CasoCorte::S;
    // The number in the case tells the joint apart: 2 is an outer end of the whole beam, 1 a joint
    // with a neighbouring bar. So A1 guarantees a bar before this one and B1 a bar after it.
    if (t <= 0) return c.posicao == 1 ? CasoCorte::A2 : CasoCorte::A1;
    return c.posicao == V.numerobarras ? CasoCorte::B2 : CasoCorte::B1;
  }
  // Reached when at least one end lies within reach. A bar so short that both do is treated as met
  // at its end, since the start cases ask for dE > G.
  if (dE > G) return c.posicao == 1 ? CasoCorte::A2 : CasoCorte::A1;
  return c.posicao == V.numerobarras ? CasoCorte::B2 : CasoCorte::B1;
}

namespace {

// Where the four corners of a junction lie on the crossed bar O: which of
// O's face lines each corner is on, and how far along O. The corners P1, P5
// lie on one face of O and P2, P6 on the other; which is face 1 depends on
// the directions the two beams were entered in, so it is read from the
// geometry, never assumed.
struct CantosNaBarra {
  // While this is false the other fields mean nothing, and corta falls back to fixed roles for the
  // numbered corners.
  bool valido = false;
  bool p1NaEsq = false;   // P1 and P5 on O's face line 1 (P2 and P6 on face line 2)
  Ponto antes[3], depois[3];  // per line of O: the corner met first and second along O
};

double distRetaInfinita(Ponto a, Ponto b, Ponto q) {
  const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
  // A line without length counts as very far, so it loses the comparison in naEsq. The negated
  // test also catches a length that is not a number.
  if (!(l > 0)) return 1e300;
  // Cross product over length gives the perpendicular distance: for the line (0, 0) to (4, 0) and
  // the point (1, 3) it is 12 / 4 = 3.
  return std::fabs((q.x - a.x) * dy - (q.y - a.y) * dx) / l;
}

// Sorts the corners in two steps, first by the nearer face line of O and then by their order along
// O. The result stays invalid when O has no length or the pairs do not fall on opposite faces.
CantosNaBarra cantosNaBarra(const TBarraViga& O, const CorteViga& c) {
  CantosNaBarra r;
  auto P = [&](int32_t i) { return Ponto{c.x[std::size_t(i)], c.y[std::size_t(i)]}; };
  auto naEsq = [&](Ponto q) {
    return distRetaInfinita(inicio(O, kEsq), fim(O, kEsq), q) < distRetaInfinita(inicio(O, kDir), fim(O, kDir), q);
  };
  const Ponto ci = inicio(O, kCen), cf = fim(O, kCen);
  const double dx = cf.x - ci.x, dy = cf.y - ci.y;
  if (!(std::hypot(dx, dy) > 0)) return r;
  // An unscaled dot product: larger means further along O. It serves for ordering alone, so it is
  // not divided by the length.
  auto ao = [&](Ponto q) { return (q.x - ci.x) * dx + (q.y - ci.y) * dy; };
  const bool e1 = naEsq(P(1)), e5 = naEsq(P(5)), e2 = naEsq(P(2)), e6 = naEsq(P(6));
  // Both corners of a pair on one face, the pairs on different faces.
  if (e1 != e5 || e2 != e6 || e1 == e2) return r;
  r.p1NaEsq = e1;
  const Ponto esqA = e1 ? P(1) : P(2), esqB = e1 ? P(5) : P(6);
  const Ponto dirA = e1 ? P(2) : P(1), dirB = e1 ? P(6) : P(5);
  // The order is settled for each face on its own, so both faces stay right when the new beam
  // crosses O at a slant.
  const bool esqOrdem = ao(esqA) <= ao(esqB), dirOrdem = ao(dirA) <= ao(dirB);
  r.antes[kEsq] = esqOrdem ? esqA : esqB;
  r.depois[kEsq] = esqOrdem ? esqB : esqA;
  r.antes[kDir] = dirOrdem ? dirA : dirB;
  r.depois[kDir] = dirOrdem ? dirB : dirA;
  r.antes[kCen] = medio(r.antes[kEsq], r.antes[kDir]);
  r.depois[kCen] = medio(r.depois[kEsq], r.depois[kDir]);
  r.valido = true;
  return r;
}

void corta(PlantorState& st, EstadoCorte& e, CorteViga& c) {
  // With one EstadoCorte, a beam that was the last one cut is not cut again. This matters when two
  // of its bars share a joint and it is passed twice in a row. The mark is set after the Nenhum
  // test, so a call that cut nothing does not block the next.
  if (c.viga == e.vigaanterior) return;
  const CasoCorte caso = CasoDoCorte(st, c);
  if (caso == CasoCorte::Nenhum) return;
  e.vigaanterior = c.viga;
  TViga& V = st.Vigas[c.viga];
  const int32_t w = c.posicao, n = c.nova;
  const int32_t ob = V.barras[w];
  // Must be read before the switch: it measures against O's present ends, which the cases below
  // move.
  const CantosNaBarra cantos = cantosNaBarra(st.BarrasDaViga[ob], c);
  auto P = [&](int32_t i) { return Ponto{c.x[std::size_t(i)], c.y[std::size_t(i)]}; };
  auto poe = [&](int32_t i, Ponto p) {
    c.x[std::size_t(i)] = p.x;
    c.y[std::size_t(i)] = p.y;
  };
  switch (caso) {
    case CasoCorte::S: {
      const int32_t nb = novaBarra(st);
      insereNaLista(V, w, nb);
      TBarraViga& O = st.BarrasDaViga[ob];
      TBarraViga& N = st.BarrasDaViga[nb];
      // N becomes the second part of the bar. It takes O's section, loads, wall data and old end
      // support, while O stays in place as the first part.
      N = TBarraViga{};
      N.bwviga = O.bwviga;
      N.hviga = O.hviga;
      N.bwlinhaviga = O.bwlinhaviga;
      N.hlinhaviga = O.hlinhaviga;
      copiaInicioParaInicio(N, O);
      copiaFimParaFim(N, O);
      N.cargaextra = O.cargaextra;
      N.reacaolaje1 = O.reacaolaje1;
      N.reacaolaje2 = O.reacaolaje2;
      N.tipofim = O.tipofim;
      N.nvigasfim = O.nvigasfim;
      for (int32_t k = 1; k <= 5; ++k) N.vigasfim[k] = O.vigasfim[k];
      N.pilarfim = O.pilarfim;
      N.arestasdirfim = O.arestasdirfim;
      N.arestasesqfim = O.arestasesqfim;
      N.arcoinicio = O.arcoinicio;
      N.arcofim = O.arcofim;
      N.anguloinicio = O.anguloinicio;
      N.angulofim = O.angulofim;
      N.alturaparede = O.alturaparede;
      N.tipoparede = O.tipoparede;
      N.tiporevestimento = O.tiporevestimento;
      N.rebocototal = O.rebocototal;
      N.rebaixo = O.rebaixo;
      // Has to follow the copies into N. From here O's old end support belongs to N, and the ends
      // that face each other both name the new beam n as their support.
      O.pilarfim = 0;
      O.arestasdirfim = O.arestasesqfim = 0;
      N.tipoinicio = 1;
      N.pilarinicio = 0;
      N.nvigasinicio = 1;
      N.vigasinicio[1] = n;
      O.tipofim = 1;
      O.nvigasfim = 1;
      O.vigasfim[1] = n;
      for (int32_t k = 2; k <= 5; ++k) O.vigasfim[k] = 0;
      // The two parts meet in the middle of the junction, not at its faces: with P2.x = 3.0 and
      // P6.x = 3.2, O ends and N starts at 3.1. Points 0 and 7 are also written into c, from where
      // cortador hands them back.
      const Ponto P0 = medioSimples(P(2), P(6)), P7 = medioSimples(P(1), P(5));
      poe(0, P0);
      poe(7, P7);
      // Each face line of O takes the midpoint of the two corners on it.
      const bool p0NaEsq = cantos.valido ? !cantos.p1NaEsq : P(2).x <= P(1).x;
      // If the corners could not be sorted by face, P0 goes to the left line when P2.x <= P1.x.
      // Both parts get the same two points, so no gap opens between them.
      const Ponto f1 = p0NaEsq ? P0 : P7, f2 = p0NaEsq ? P7 : P0;
      defineInicio(N, kEsq, f1);
      defineInicio(N, kDir, f2);
      defineFim(O, kEsq, f1);
      defineFim(O, kDir, f2);
      defineInicio(N, kCen, medio(f1, f2));
      defineFim(O, kCen, medio(f1, f2));
      // A free start of the cut beam ending here is dropped.
      if (w == 1 && dist(inicio(O, kEsq), fim(O, kEsq)) <= 9.0 && V.iniciolivre == 1) {
        // O was a free start piece of at most 9.0, so the beam now begins at the junction. Its
        // start list and outline are taken from O's end before O leaves the list.
        V.pilarinicio = 0;
        copiaListaInicio(V, O, true);
        V.iniciolivre = 0;
        for (int32_t l = 0; l < 3; ++l) extremo(V, l, fim(O, l));
        tiraDaLista(V, 1, 1);
      }
      // And so is a free end starting here.
      if (w == V.numerobarras - 1 && V.barras[V.numerobarras] == nb &&
          dist(inicio(N, kEsq), fim(N, kEsq)) <= 9.0 && V.fimlivre == 1) {
        // The test on nb keeps this from acting after a start piece was dropped. Bars 3, 9, 4 with
        // nb = 9 and w = 1 become 9, 4; w is again the count less one, but the last bar is 4, so
        // nothing more is removed.
        V.pilarfim = 0;
        copiaListaFim(V, N, false);
        V.fimlivre = 0;
        V.barras[V.numerobarras] = 0;
        V.numerobarras = w;
        for (int32_t l = 0; l < 3; ++l) extremo(V, 3 + l, inicio(N, l));
      }
      break;
    }
    case CasoCorte::A1: {
      // The joint before O already exists, so no bar is added: both bars move to the middle of the
      // junction and both lists gain the new beam. A1 is chosen for w > 1 alone, so w - 1 is a
      // real position.
      TBarraViga& R = st.BarrasDaViga[V.barras[w - 1]];
      TBarraViga& O = st.BarrasDaViga[ob];
      const Ponto P0 = medioSimples(P(2), P(6)), P7 = medioSimples(P(1), P(5));
      poe(0, P0);
      poe(7, P7);
      const bool p0NaEsq = !cantos.valido || !cantos.p1NaEsq;
      const Ponto f1 = p0NaEsq ? P0 : P7, f2 = p0NaEsq ? P7 : P0;
      acrescentaVigaNaLista(R.nvigasfim, R.vigasfim, n);
      acrescentaVigaNaLista(O.nvigasinicio, O.vigasinicio, n);
      defineFim(R, kEsq, f1);
      defineFim(R, kDir, f2);
      defineInicio(O, kEsq, f1);
      defineInicio(O, kDir, f2);
      O.tipoinicio = 1;
      defineFim(R, kCen, medio(f1, f2));
      defineInicio(O, kCen, medio(f1, f2));
      break;
    }
    case CasoCorte::A2: {
      TBarraViga& O = st.BarrasDaViga[ob];
      // This end is the start of the whole beam, so the support is entered twice, in the beam's
      // own list and in that of its first bar.
      acrescentaVigaNaLista(V.nvigasinicio, V.vigasinicio, n);
      acrescentaVigaNaLista(O.nvigasinicio, O.vigasinicio, n);
      V.iniciolivre = 0;
      O.tipoinicio = 1;
      if (cantos.valido) {
        // O starts on the new beam's face turned towards O (the corners met
        // second along O); the outline lies on the far face.
        for (int32_t l = 0; l < 3; ++l) {
          extremo(V, l, cantos.antes[l]);
          defineInicio(O, l, cantos.depois[l]);
        }
        break;
      }
      // Without sorted corners the numbering itself decides: P2 and P6 are taken as the left face,
      // P1 and P5 as the right one, with P2 and P1 on the outline.
      extremo(V, 0, P(2));
      extremo(V, 2, P(1));
      extremo(V, 1, medio(P(2), P(1)));
      defineInicio(O, kEsq, P(6));
      defineInicio(O, kDir, P(5));
      defineInicio(O, kCen, medio(P(6), P(5)));
      break;
    }
    case CasoCorte::B1: {
      // Mirror of A1 on the joint after O. B1 is chosen just when O is not the last bar, so w + 1
      // exists.
      TBarraViga& F = st.BarrasDaViga[V.barras[w + 1]];
      TBarraViga& O = st.BarrasDaViga[ob];
      const Ponto P0 = medioSimples(P(2), P(6)), P7 = medioSimples(P(1), P(5));
      poe(0, P0);
      poe(7, P7);
      const bool p0NaEsq = !cantos.valido || !cantos.p1NaEsq;
      const Ponto f1 = p0NaEsq ? P0 : P7, f2 = p0NaEsq ? P7 : P0;
      acrescentaVigaNaLista(F.nvigasinicio, F.vigasinicio, n);
      acrescentaVigaNaLista(O.nvigasfim, O.vigasfim, n);
      defineInicio(F, kEsq, f1);
      defineInicio(F, kDir, f2);
      defineFim(O, kEsq, f1);
      defineFim(O, kDir, f2);
      O.tipofim = 1;
      defineInicio(F, kCen, medio(f1, f2));
      defineFim(O, kCen, medio(f1, f2));
      break;
    }
    case CasoCorte::B2: {
      TBarraViga& O = st.BarrasDaViga[ob];
      const Ponto ci = inicio(O, kCen), cf = fim(O, kCen);
      // True for a bar that runs downwards, or leftwards when its ends differ in y by less than
      // 0.00002. The fallback below needs it, because the direction decides which corners lie
      // nearer to O.
      const bool atras = std::fabs(cf.y - ci.y) >= 0.00002 ? cf.y <= ci.y : cf.x <= ci.x;
      acrescentaVigaNaLista(V.nvigasfim, V.vigasfim, n);
      acrescentaVigaNaLista(O.nvigasfim, O.vigasfim, n);
      V.fimlivre = 0;
      O.tipofim = 1;
      if (cantos.valido) {
        // O ends on the new beam's face turned towards O (the corners met
        // first along O); the outline lies on the far face.
        (void)atras;
        for (int32_t l = 0; l < 3; ++l) {
          extremo(V, 3 + l, cantos.depois[l]);
          defineFim(O, l, cantos.antes[l]);
        }
      } else if (atras) {
        extremo(V, 3, P(5));
        extremo(V, 5, P(6));
        extremo(V, 4, medio(P(6), P(5)));
        // The corner P1 whole: a point of the new beam's face through P1 and P2.
        defineFim(O, kDir, P(2));
        defineFim(O, kEsq, P(1));
        defineFim(O, kCen, medio(P(2), P(1)));
      } else {
        // For a bar heading right the left face is the upper one, so the left point takes the
        // greater y of its pair and the right point the lesser.
        extremo(V, 3, {P(1).x, std::max(P(1).y, P(2).y)});
        extremo(V, 5, {P(2).x, std::min(P(1).y, P(2).y)});
        extremo(V, 4, medio(P(1), P(2)));
        defineFim(O, kEsq, {P(5).x, std::max(P(5).y, P(6).y)});
        defineFim(O, kDir, {P(6).x, std::min(P(5).y, P(6).y)});
        defineFim(O, kCen, medio(P(5), P(6)));
      }
      break;
    }
    case CasoCorte::Nenhum: break;
  }
}

}  // namespace

// Entry to the cutter from outside a creation. True also covers the case where there was nothing
// to cut; false means that a table was full, and the user has then been told through st.
bool AjustaVigaCortada(PlantorState& st, EstadoCorte& e, CorteViga& c) {
  try {
    corta(st, e, c);
    return true;
  } catch (const TabelaCheia& t) {
    st.AvisaTabelaCheia(t.tabela, t.maximo);
    return false;
  }
}

// ---------------------------------------------------------------------------
// Beam creation.

namespace {

// One run for one beam. It keeps references to the state and the request, so both must outlive it,
// and its lists are not emptied between runs, so a new object is made for each creation.
class Criacao {
 public:
  Criacao(PlantorState& st, const PedidoCriaViga& p) : st_(st), p_(p) {}
  ResultadoCriaViga executa();

 private:
  PlantorState& st_;
  const PedidoCriaViga& p_;
  int32_t V_ = 0;
  // Highest beam slot to search for older beams. It also keeps the beam count that executa writes
  // back, since NumeroDeVigas holds the new beam's slot during the run.
  int32_t antigo_ = 0;
  // Shared by the whole run, so the test for the last beam cut also works between the start, the
  // end and the middle supports.
  EstadoCorte corte_;
  // Corners of the current junction or column: line l of the new beam uses 1 + 2 * l for the face
  // met first along its direction and 2 + 2 * l for the second. Left is 1 and 2, centre 3 and 4,
  // right 5 and 6; 0 and 7 come back from the cutter.
  std::array<double, 8> px_{}, py_{};
  // Every beam handed to the cutter, noted before the cut is tried. A beam may appear twice or
  // turn out uncut; CriaViga uses the list to check bar counts.
  std::vector<int32_t> cortadas_;
  // Columns and beams already dealt with. They are filled from the two ends first and grow as the
  // bars are walked, so the same support is not handled again further on.
  std::vector<int32_t> exclPilares_, exclVigas_;

  TViga& viga() { return st_.Vigas[V_]; }
  TBarraViga& barra(int32_t n) { return st_.BarrasDaViga[n]; }
  // Goes from a position in the new beam's list to the bar itself. A reference taken here follows
  // the bar, not the position, when the list is later shifted.
  TBarraViga& naPosicao(int32_t p) { return barra(viga().barras[p]); }
  void pt(int32_t i, Ponto p) {
    px_[std::size_t(i)] = p.x;
    py_[std::size_t(i)] = p.y;
  }
  Ponto pt(int32_t i) const { return {px_[std::size_t(i)], py_[std::size_t(i)]}; }

  bool vigaComBarras(int32_t i) const { return i >= 1 && i < kEntradasVigas && st_.Vigas[i].numerobarras > 0; }
  int32_t numeroDePilares() const { return std::clamp(st_.NumeroDePilaresDxf, 0, kEntradasDXFpilar - 1); }

  void cortador(int32_t viga, int32_t posicao) {
    CorteViga c;
    c.viga = viga;
    c.posicao = posicao;
    c.nova = V_;
    c.x = px_;
    c.y = py_;
    cortadas_.push_back(viga);
    corta(st_, corte_, c);
    // Points 0 and 7 are the ones corta writes. Points 1 to 6 stay as they were, ready for the
    // next beam at the same junction.
    px_[0] = c.x[0];
    py_[0] = c.y[0];
    px_[7] = c.x[7];
    py_[7] = c.y[7];
  }

  void juntaBarras();
  void divideArcos();
  int32_t pilarNaPonta(const TBarraViga& B, bool noInicio) const;
  void fechaInicioNoPilar(TBarraViga& B, int32_t c);
  void fechaFimNoPilar(TBarraViga& L, int32_t c);
  // The beams met at one end of the new beam's bar whose centre line runs
  // from `ci` to `cf`: every bar of an older beam with bars whose centre line
  // this one crosses with a status of at most `statusMaximo`, within 0.1 of
  // the end `ponta` and of its own line. A meeting beyond the other bar's
  // centre line (status 2) counts only within `alemDaPonta` of that line's
  // nearer end: the bar's line runs on past its end, through the columns and
  // the next bars of its beam, and a bar that merely points at the new
  // beam's end from metres away is no support. Each meeting adds the beam to
  // the end's list `n`, `lista`; `posicoes` holds the bar positions from
  // index 1, `viga` and `pos` the first meeting (0 when there is none).
  struct VigasNaPonta {
    std::vector<int32_t> posicoes{0};
    int32_t viga = 0, pos = 0;
  };
  // A bar whose centre line runs parallel to this one (a beam continued in a
  // straight line) is met when one of its ends has the three points `pb` of
  // this end within `tol` (its start only when it is its beam's first bar).
  VigasNaPonta vigasNaPonta(Ponto ci, Ponto cf, Ponto ponta, int32_t statusMaximo, double alemDaPonta,
                            const Ponto (&pb)[3], double tol, int32_t& n, int32_t (&lista)[6]);
  void apoioInicio();
  void apoioFim();
  void apoiosIntermediarios();
  bool cortaNoPilar(int32_t p, int32_t c);
};

ResultadoCriaViga Criacao::executa() {
  ResultadoCriaViga r;
  // 4. The slot.
  antigo_ = st_.NumeroDeVigas;
  int32_t vaga = 0;
  for (int32_t i = 1; i <= st_.NumeroDeVigas && i < kEntradasVigas && !vaga; ++i)
    if (st_.Vigas[i].numerobarras <= 0) vaga = i;
  if (!vaga) vaga = st_.NumeroDeVigas + 1;
  if (vaga < 1 || vaga >= kEntradasVigas) throw TabelaCheia{"Vigas", kEntradasVigas - 1};
  // With five slots in use and slot 3 empty, the beam takes slot 3, antigo_ stays 5 and the count,
  // set to 3 for the run, goes back to 5 at its end. With no gap the beam takes slot 6 and both
  // become 6.
  if (vaga > st_.NumeroDeVigas) antigo_ = st_.NumeroDeVigas = vaga;
  V_ = vaga;
  st_.NumeroDeVigas = V_;

  // 5. The header.
  const int32_t nb = st_.nuptauxvg - 1;
  // One bar per stretch between picked points, so four points give three bars. Both capacities are
  // tested before the slot is cleared or the bar count is raised.
  if (nb > kMaxBarrasPorViga) throw TabelaCheia{"Barras da Viga", kMaxBarrasPorViga};
  if (st_.NumeroBarrasViga + nb >= kEntradasBarrasDaViga)
    throw TabelaCheia{"Barras de Vigas", kEntradasBarrasDaViga - 1};
  TViga& v = viga();
  v = TViga{};
  v.bordolivre = p_.vigafalsa ? 99 : 0;
  v.numeroapelido = V_;
  v.referencia = p_.referencia;
  v.tiposecao = p_.tiposecao;
  v.numerobarras = nb;
  // The sketch already put its bars just past the counted ones, so they are claimed by number and
  // not copied: with 40 bars in use and three new ones the list gets 41, 42 and 43. The count must
  // be raised after this loop.
  for (int32_t k = 1; k <= nb; ++k) v.barras[k] = st_.NumeroBarrasViga + k;
  st_.NumeroBarrasViga += nb;

  // 6. The first bar's supports and loads start empty.
  {
    TBarraViga& b = naPosicao(1);
    b.pilarinicio = b.nvigasinicio = b.pilarfim = b.nvigasfim = 0;
    for (int32_t k = 1; k <= 5; ++k) b.vigasinicio[k] = b.vigasfim[k] = 0;
    b.cargaextra = b.reacaolaje1 = b.reacaolaje2 = 0;
  }
  // Joints are closed while arcs are still single bars, and arcs are split before any support is
  // sought, because those searches intersect straight lines.
  juntaBarras();
  divideArcos();
  apoioInicio();
  apoioFim();
  apoiosIntermediarios();

  // 13.5.
  if (naPosicao(1).pilarinicio == 0) naPosicao(1).pilarinicio = viga().pilarinicio;
  // 13.6.
  st_.NumeroDeVigas = antigo_;
  st_.numeroDeVigasAntigo = antigo_;
  r.viga = V_;
  r.cortadas = cortadas_;
  return r;
}

void Criacao::juntaBarras() {
  TViga& v = viga();
  for (int32_t k = 1; k <= v.numerobarras - 1; ++k) {
    TBarraViga& b = naPosicao(k);
    TBarraViga& n = naPosicao(k + 1);
    if (!(std::fabs(b.xesqfim - n.xesqinicio) >= 1e-5)) continue;
    // An arc keeps its own points: the bar before it is ended at the arc's start, and the bar
    // after it starts at the arc's end. If b does not start as an arc, b gives way and ends where
    // the next bar starts.
    if (b.tipofim == kPontaArco && k >= 2) copiaInicioParaFim(naPosicao(k - 1), b);
    if (b.tipoinicio == kPontaArco) copiaFimParaInicio(n, b);
    else {
      for (int32_t l = 0; l < 3; ++l) defineFim(b, l, inicio(n, l));
    }
  }
}

void Criacao::divideArcos() {
  // The bound is read again on each pass, as splitting lengthens the list. The chords made here
  // carry kPontaCordaArco, so the loop passes over them.
  for (int32_t p = 1; p <= viga().numerobarras; ++p) {
    TBarraViga& B = naPosicao(p);
    if (B.tipoinicio != kPontaArco && B.tipofim != kPontaArco) continue;
    Ponto C;
    double raio = 0, dL = 0, dC = 0, dR = 0, refx = 0;
    bool valido = true;
    // Collects the centre and radii from the arc at one end of the bar. An arc number out of range
    // clears valido, and the bar is then left whole. If both ends are arcs, the values of the end
    // replace those of the start.
    auto toma = [&](int32_t arco, bool noFim) {
      if (arco < 1 || arco > st_.NumeroDeArcosDXF || arco >= kEntradasDXFarco) {
        valido = false;
        return;
      }
      const TArcoDxf& a = st_.DXFarco[arco];
      C = {a.xc, a.yc};
      raio = a.raio;
      const TBarraViga& b = B;
      // The radius of each line is measured from the bar's own points, not taken from raio, so the
      // three sets of chords keep the beam's offsets from the arc.
      dL = dist(C, noFim ? fim(b, kEsq) : inicio(b, kEsq));
      dC = dist(C, noFim ? fim(b, kCen) : inicio(b, kCen));
      dR = dist(C, noFim ? fim(b, kDir) : inicio(b, kDir));
      refx = noFim ? b.xesqfim : b.xesqinicio;
    };
    if (B.tipoinicio == kPontaArco) {
      toma(B.arcoinicio, false);
      B.tipoinicio = kPontaCordaArco;
    }
    if (B.tipofim == kPontaArco) {
      toma(B.arcofim, true);
      B.tipofim = kPontaCordaArco;
    }
    if (!valido) continue;
    // Angles are in degrees, and the step is an eighth of the sweep: from 0 to 90 it is 11.25.
    double ini = B.anguloinicio, fin = B.angulofim, delta = (fin - ini) * 0.125;
    // The arc's two angles need not follow the direction of the bar. If the point at the first
    // angle lies closer to the bar's end than to its start, the sweep is walked the other way.
    const Ponto P0{C.x + raio * std::cos(Radianos(ini)), C.y + raio * std::sin(Radianos(ini))};
    if (dist(P0, inicio(B, kEsq)) > dist(P0, fim(B, kEsq))) {
      ini = B.angulofim;
      fin = B.anguloinicio;
      delta = (B.anguloinicio - B.angulofim) * 0.125;
    }
    (void)fin;
    int32_t primeira = 2;
    double a = ini;
    for (int32_t j = 1; j <= 8; ++j, a += delta) {
      const Ponto r{std::cos(Radianos(a)), std::sin(Radianos(a))};
      const Ponto L{C.x + dL * r.x, C.y + dL * r.y}, M{C.x + dC * r.x, C.y + dC * r.y},
          R{C.x + dR * r.x, C.y + dR * r.y};
      // A cut at the very start would make a chord without length, so it is left out when the
      // first point falls on the reference x. Then seven cuts give eight chords; otherwise eight
      // cuts give nine.
      if (j == 1) primeira = std::fabs(L.x - refx) > 0.0005 ? 1 : 2;
      if (j < primeira) continue;
      // Each cut works on the piece left by the one before: the first on position p, the next on p
      // + 1, and so on.
      const int32_t q = p + (j - primeira);
      const int32_t nb = novaBarra(st_);
      insereNaLista(viga(), q, nb);
      TBarraViga& S = naPosicao(q);
      TBarraViga& N = barra(nb);
      // The rear part inherits the whole bar, so after the last cut the last chord still has the
      // original end point and end support. Just the data at the new joint is cleared on both
      // sides.
      N = S;
      N.pilarinicio = N.nvigasinicio = 0;
      N.arestasdirinicio = N.arestasesqinicio = 0;
      for (int32_t k = 1; k <= 5; ++k) N.vigasinicio[k] = 0;
      S.pilarfim = S.nvigasfim = 0;
      defineFim(S, kEsq, L);
      defineFim(S, kCen, M);
      defineFim(S, kDir, R);
      defineInicio(N, kEsq, L);
      defineInicio(N, kCen, M);
      defineInicio(N, kDir, R);
      S.tipoinicio = S.tipofim = N.tipoinicio = N.tipofim = kPontaCordaArco;
    }
  }
}

// Looks for a column that the centre line, or its extension within the tolerance t, meets near the
// chosen end of the bar. Returns its number, or 0 for none.
int32_t Criacao::pilarNaPonta(const TBarraViga& B, bool noInicio) const {
  const double t = double(B.bwviga) / 100;
  const Ponto a = inicio(B, kCen), b = fim(B, kCen), ref = noInicio ? a : b;
  int32_t achado = 0;
  for (int32_t i = 1, n = numeroDePilares(); i <= n; ++i) {
    const TPilarPlanta& c = st_.DXFpilar[i];
    if (!(c.bw > 0)) continue;
    for (int32_t k = 1; k <= 4; ++k) {
      const Inter r = retaSegmento(a, b, canto(c, k), canto(c, seguinte(k)), t);
      // The limit is half the beam's width in metres: bwviga 20 gives 0.10. A later match replaces
      // an earlier one, so the column with the highest number is returned.
      if (r.status <= 2 && dist(r.p, ref) <= double(B.bwviga) / 200) achado = i;
    }
  }
  return achado;
}

// Moves the bar's start to the column face turned towards the beam and sets the outline on the
// opposite face. How the face lines get there depends on quadrado: by their own crossings, or
// carried along the column's sides when the beam meets it at a slant.
void Criacao::fechaInicioNoPilar(TBarraViga& B, int32_t ci) {
  const TPilarPlanta& c = st_.DXFpilar[ci];
  const double t = double(B.bwviga) / 100;
  TViga& v = viga();
  struct Achado {
    Ponto p;
    double d;
  };
  // Centre line.
  std::vector<Achado> cen;
  int32_t primeira = 0, ultima = 0, proxima = 0;
  double menor = 9999;
  {
    const Ponto a = inicio(B, kCen), b = fim(B, kCen);
    for (int32_t k = 1; k <= 4; ++k) {
      const Inter r = retaSegmento(a, b, canto(c, k), canto(c, seguinte(k)), t);
      if (r.status > 2) continue;
      // Measured to the far end of the bar, so the smallest distance belongs to the column face
      // turned towards the beam.
      const double d = dist(r.p, b);
      cen.push_back({r.p, d});
      if (!primeira) primeira = k;
      ultima = k;
      if (d < menor) {
        menor = d;
        proxima = k;
      }
    }
  }
  bool quadrado = false;
  if (!cen.empty() && B.tipoinicio != kPontaCordaArco) {
    // Neighbouring edges mean that the line cuts across a corner of the column. Edges 4 and 1 are
    // neighbours too, though their numbers differ by 3.
    const bool vizinhas = std::abs(primeira - ultima) == 1 || (std::min(primeira, ultima) == 1 && std::max(primeira, ultima) == 4);
    // Edge k2 follows the nearest edge and so is a side of the column. The beam is square to the
    // column when its centre line has the slope of that side: a horizontal beam at an upright
    // column gives 0 for both.
    const int32_t k2 = seguinte(proxima);
    const double sCen = inclinacao(cen.front().p, cen.back().p);
    const double sAresta = inclinacao(canto(c, k2), canto(c, seguinte(k2)));
    quadrado = !vizinhas && std::fabs(sCen - sAresta) < 1e-5;
  }
  if (quadrado) {
    std::stable_sort(cen.begin(), cen.end(), [](const Achado& a, const Achado& b) { return a.d < b.d; });
    // After the sort the front is the crossing nearest to the beam's far end, where the bar
    // starts, and the back is the one on the opposite face, where the outline goes.
    defineInicio(B, kCen, cen.front().p);
    extremo(v, 1, cen.back().p);
  }
  // Face lines.
  for (int32_t l : {kEsq, kDir}) {
    const Ponto a = inicio(B, l), b = fim(B, l);
    std::vector<Achado> pts;
    int32_t cruza = 0;
    for (int32_t k = 1; k <= 4; ++k) {
      const Inter r = retaSegmento(a, b, canto(c, k), canto(c, seguinte(k)), t);
      if (r.status > 2) continue;
      pts.push_back({r.p, dist(r.p, b)});
      if (r.status == 0) ++cruza;
    }
    const int32_t ie = l == kEsq ? 0 : 2;
    (l == kEsq ? v.cantoesqinicio : v.cantodirinicio) = cruza;
    if (quadrado || cen.empty() || proxima == 0) {
      if (pts.empty()) {
        // This face passes beside the column: the bar keeps its own start here, and the outline
        // takes the same point.
        extremo(v, ie, a);
      } else {
        std::stable_sort(pts.begin(), pts.end(), [](const Achado& x, const Achado& y) { return x.d < y.d; });
        defineInicio(B, l, pts.front().p);
        extremo(v, ie, pts.back().p);
      }
      B.nvigasinicio = 0;
      continue;
    }
    // Oblique: carried along the column's side edges.
    const int32_t nn = proxima, n2 = seguinte(nn), o = seguinte(n2), pp = anterior(nn);
    const Ponto N1 = canto(c, nn), N2 = canto(c, n2);
    bool kEhN;
    // Picks the near corner for the left line: the upper one on a vertical edge, otherwise the one
    // with the smaller x. The right line takes the other. K and G end up on the same side of the
    // column, K near and G far.
    if (std::fabs(N1.x - N2.x) < 1e-5) kEhN = N1.y > N2.y;
    else kEhN = N1.x < N2.x;
    if (l == kDir) kEhN = !kEhN;
    const Ponto K = kEhN ? N1 : N2, G = kEhN ? canto(c, pp) : canto(c, o);
    const Ponto lado0 = canto(c, pp), lado1 = canto(c, nn);
    const double dx = lado1.x - lado0.x, dy = lado1.y - lado0.y;
    const Ponto S0 = a;
    Ponto novo = S0, ext = S0;
    if (std::fabs(dy) < 1e-5) {
      novo = {K.x, S0.y};
      ext = {G.x, S0.y};
    } else if (std::fabs(dx) < 1e-5) {
      novo = {S0.x, K.y};
      ext = {S0.x, G.y};
    } else {
      // A second point, 1.5 further in x along the slope of the column's side. It gives the line
      // through the face's start that is then met with the near and the far edge.
      const Ponto Q{S0.x + 1.5, S0.y + 1.5 * dy / dx};
      const Inter rn = retaSegmento(S0, Q, N1, N2, t);
      // A status of 999 with the point still at 0, 0 counts as no result, and the line keeps its
      // own start.
      if (rn.status != 999 || (rn.p.x != 0 || rn.p.y != 0)) novo = rn.p;
      const Inter rf = retaSegmento(S0, Q, canto(c, o), canto(c, pp), t);
      if (rf.status != 999 || (rf.p.x != 0 || rf.p.y != 0)) ext = rf.p;
    }
    defineInicio(B, l, novo);
    extremo(v, ie, ext);
    B.nvigasinicio = 0;
  }
  // The square case has already set the outline's centre from the crossings. Here it is the middle
  // of the two outer points.
  if (!quadrado) extremo(v, 1, medio({v.xextremo[0], v.yextremo[0]}, {v.xextremo[2], v.yextremo[2]}));
}

// Closes the beam's end on the column. Unlike the start, all three lines are treated alike and
// without a slanted case: the crossing nearest to the bar's start ends the bar, the farthest one
// sets the outline.
void Criacao::fechaFimNoPilar(TBarraViga& L, int32_t ci) {
  const TPilarPlanta& c = st_.DXFpilar[ci];
  const double t = double(L.bwviga) / 100;
  TViga& v = viga();
  for (int32_t l : {kEsq, kDir, kCen}) {
    const Ponto a = inicio(L, l), b = fim(L, l);
    struct Achado {
      Ponto p;
      double d;
    };
    std::vector<Achado> pts;
    int32_t cruza = 0;
    for (int32_t k = 1; k <= 4; ++k) {
      const Inter r = retaSegmento(a, b, canto(c, k), canto(c, seguinte(k)), t);
      if (r.status > 2) continue;
      pts.push_back({r.p, dist(r.p, a)});
      if (r.status == 0) ++cruza;
    }
    const int32_t ie = l == kEsq ? 3 : l == kCen ? 4 : 5;
    if (pts.empty()) {
      extremo(v, ie, b);
    } else {
      std::stable_sort(pts.begin(), pts.end(), [](const Achado& x, const Achado& y) { return x.d < y.d; });
      defineFim(L, l, pts.front().p);
      extremo(v, ie, pts.back().p);
    }
    if (l == kEsq) v.cantoesqfim = cruza;
    if (l == kDir) v.cantodirfim = cruza;
  }
  L.nvigasfim = 0;
}

namespace {
// Whether the three points of one end of bar B equal the three points of an
// end of bar O within `tol` per coordinate, side for side or crossed.
bool pontasCoincidem(const Ponto (&b)[3], const Ponto (&o)[3], double tol) {
  auto igual = [&](Ponto p, Ponto q) { return std::fabs(p.x - q.x) <= tol && std::fabs(p.y - q.y) <= tol; };
  const bool lado = igual(b[0], o[0]) && igual(b[1], o[1]) && igual(b[2], o[2]);
  // Two beams drawn towards each other have left and right exchanged, so point 0 of one is held
  // against point 2 of the other. The centres must match either way.
  const bool cruzado = igual(b[0], o[2]) && igual(b[1], o[1]) && igual(b[2], o[0]);
  return lado || cruzado;
}
}  // namespace

Criacao::VigasNaPonta Criacao::vigasNaPonta(Ponto ci, Ponto cf, Ponto ponta, int32_t statusMaximo,
                                             double alemDaPonta, const Ponto (&pb)[3], double tol, int32_t& n,
                                             int32_t (&lista)[6]) {
  VigasNaPonta a;
  for (int32_t i = 1; i <= antigo_; ++i) {
    if (i == V_ || !vigaComBarras(i)) continue;
    const TViga& o = st_.Vigas[i];
    for (int32_t j = 1; j <= o.numerobarras; ++j) {
      const TBarraViga& b = barra(o.barras[j]);
      const Inter r = segmentos(ci, cf, inicio(b, kCen), fim(b, kCen));
      if (r.status == 999) {
        // Parallel centre lines have no meeting point, so a beam continued
        // straight on from another's end is found by its end faces: it joins
        // end to end instead of leaving both ends free.
        const Ponto bi[3] = {inicio(b, kEsq), inicio(b, kCen), inicio(b, kDir)};
        const Ponto bf[3] = {fim(b, kEsq), fim(b, kCen), fim(b, kDir)};
        if (!(j == 1 && pontasCoincidem(pb, bi, tol)) && !pontasCoincidem(pb, bf, tol)) continue;
      } else if (r.status > statusMaximo || !(dist(r.p, ponta) <= 0.1) || !(r.d1 <= 0.1)) {
        continue;
      } else if (r.status == 2 && !(std::min(dist(r.p, inicio(b, kCen)), dist(r.p, fim(b, kCen))) <= alemDaPonta)) {
        continue;
      }
      if (!a.viga) {
        a.viga = i;
        a.pos = j;
      }
      // The list and posicoes grow together, so posicoes[k] is the bar position for lista[k]. This
      // relies on n being zero on entry, as both callers make it. A beam with two bars at the
      // joint is entered twice.
      acrescentaVigaNaLista(n, lista, i);
      a.posicoes.push_back(j);
    }
  }
  return a;
}

// Tries a column first, then older beams, and otherwise marks the start as free. A column ends the
// search, so beams that reach the same column are not listed here.
void Criacao::apoioInicio() {
  TViga& v = viga();
  TBarraViga& B = naPosicao(1);
  int32_t c = 0;
  if (B.tipoinicio == kPontaSimples || B.tipoinicio == kPontaCordaArco) c = pilarNaPonta(B, true);
  else if (B.tipoinicio == kPontaPilar) {
    // For an end picked on a column no search is made: the first picked column is taken, or 0 when
    // none was picked.
    c = st_.nupisel >= 1 ? st_.Vpilar[1] : 0;
    B.pilarinicio = c;
  }
  if (c > 0 && c < kEntradasDXFpilar) {
    v.pilarinicio = c;
    B.pilarinicio = c;
    fechaInicioNoPilar(B, c);
    return;
  }
  // Beams at the start.
  B.nvigasinicio = 0;
  const Ponto ci = inicio(B, kCen), cf = fim(B, kCen);
  const Ponto inicioB[3] = {inicio(B, kEsq), inicio(B, kCen), inicio(B, kDir)};
  // Beyond the other bar's end the meeting belongs to that end while the new
  // beam's width (plus 5 cm) reaches it, as the cutter takes it.
  const VigasNaPonta achadas = vigasNaPonta(ci, cf, ci, 2, double(B.bwviga) / 100 + 0.05, inicioB, 0.005,
                                            B.nvigasinicio, B.vigasinicio);
  const std::vector<int32_t>& posicoes = achadas.posicoes;
  const int32_t achadaViga = achadas.viga, achadaPos = achadas.pos;
  if (!achadaViga) {
    v.iniciolivre = 1;
    B.pilarinicio = B.nvigasinicio = B.vigasinicio[1] = 0;
    for (int32_t l = 0; l < 3; ++l) extremo(v, l, inicio(B, l));
    return;
  }
  // The beam's own list repeats that of its first bar. It is filled before the cuts, and
  // apoiosIntermediarios later reads it to leave these beams out.
  v.nvigasinicio = B.nvigasinicio;
  for (int32_t k = 1; k <= 5; ++k) v.vigasinicio[k] = k <= B.nvigasinicio ? B.vigasinicio[k] : 0;
  TViga& ov = st_.Vigas[achadaViga];
  TBarraViga& O = barra(ov.barras[achadaPos]);
  const Ponto bl = inicio(B, kEsq);
  // The start of O counts just when O is the first bar of its beam; otherwise the joint is looked
  // for at its end.
  const bool faceInicio = achadaPos == 1 && dist(bl, inicio(O, kEsq)) < dist(bl, fim(O, kEsq));
  const Ponto pb[3] = {inicio(B, kEsq), inicio(B, kCen), inicio(B, kDir)};
  const Ponto po[3] = {faceInicio ? inicio(O, kEsq) : fim(O, kEsq), faceInicio ? inicio(O, kCen) : fim(O, kCen),
                       faceInicio ? inicio(O, kDir) : fim(O, kDir)};
  // End to end: the faces already coincide, so the two beams list each other and nothing is cut.
  // The outline is simply the start of the bar.
  if (pontasCoincidem(pb, po, 0.005)) {
    v.iniciolivre = 0;
    if (faceInicio) acrescentaVigaNaLista(O.nvigasinicio, O.vigasinicio, V_);
    else acrescentaVigaNaLista(O.nvigasfim, O.vigasfim, V_);
    for (int32_t l = 0; l < 3; ++l) extremo(v, l, inicio(B, l));
    return;
  }
  // T-junction.
  const Ponto oe1 = inicio(O, kEsq), oe2 = fim(O, kEsq), od1 = inicio(O, kDir), od2 = fim(O, kDir);
  const Inter pl = retas(inicio(B, kEsq), fim(B, kEsq), oe1, oe2);
  const Inter pr = retas(inicio(B, kEsq), fim(B, kEsq), od1, od2);
  const bool esquerda = dist(bl, pl.p) < dist(bl, pr.p);
  const Ponto n1 = esquerda ? oe1 : od1, n2 = esquerda ? oe2 : od2;
  const Ponto f1 = esquerda ? od1 : oe1, f2 = esquerda ? od2 : oe2;
  Ponto perto[3], longe[3];
  for (int32_t l = 0; l < 3; ++l) {
    const Inter rn = retas(inicio(B, l), fim(B, l), n1, n2);
    const Inter rf = retas(inicio(B, l), fim(B, l), f1, f2);
    // A line parallel to the face has no crossing with it and keeps its own start.
    perto[l] = rn.status == 0 ? rn.p : inicio(B, l);
    longe[l] = rf.status == 0 ? rf.p : inicio(B, l);
  }
  for (int32_t l = 0; l < 3; ++l) {
    defineInicio(B, l, perto[l]);
    extremo(v, l, longe[l]);
  }
  // Along the new beam the outline face comes before the bar's start, so it gets the odd points 1
  // and 5. In apoioFim the bar's own face comes first and the roles are exchanged.
  pt(2, perto[kEsq]);
  pt(6, perto[kDir]);
  pt(1, longe[kEsq]);
  pt(5, longe[kDir]);
  const int32_t nv = B.nvigasinicio;
  const int32_t lista[6] = {0, B.vigasinicio[1], B.vigasinicio[2], B.vigasinicio[3], B.vigasinicio[4], B.vigasinicio[5]};
  for (int32_t k = 1; k <= nv; ++k) cortador(lista[k], posicoes[std::size_t(k)]);
}

void Criacao::apoioFim() {
  TViga& v = viga();
  const int32_t ultima = v.numerobarras;
  TBarraViga& L = naPosicao(ultima);
  L.pilarfim = L.nvigasfim = L.vigasfim[1] = 0;
  int32_t c = 0;
  // Mirrors the start: simple ends and chords are searched, while a picked column end uses the
  // last column picked, with the index held to 15.
  if (L.tipofim == kPontaSimples || L.tipofim == kPontaCordaArco) c = pilarNaPonta(L, false);
  else if (L.tipofim == kPontaPilar) c = st_.nupisel >= 1 ? st_.Vpilar[std::size_t(std::min(st_.nupisel, 15))] : 0;
  if (c > 0 && c < kEntradasDXFpilar) {
    v.pilarfim = c;
    L.pilarfim = c;
    fechaFimNoPilar(L, c);
    return;
  }
  const Ponto ci = inicio(L, kCen), cf = fim(L, kCen);
  const Ponto fimL[3] = {fim(L, kEsq), fim(L, kCen), fim(L, kDir)};
  // Stricter than at the start: a status limit of 1 already refuses meetings beyond the other
  // bar's end, so the 0 for alemDaPonta has no effect, and straight continuations must match
  // within 1e-5.
  const VigasNaPonta achadas = vigasNaPonta(ci, cf, cf, 1, 0, fimL, 1e-5, L.nvigasfim, L.vigasfim);
  const std::vector<int32_t>& posicoes = achadas.posicoes;
  const int32_t achadaViga = achadas.viga, achadaPos = achadas.pos;
  if (!achadaViga) {
    v.fimlivre = 1;
    L.pilarfim = L.nvigasfim = L.vigasfim[1] = 0;
    for (int32_t l = 0; l < 3; ++l) extremo(v, 3 + l, fim(L, l));
    return;
  }
  v.nvigasfim = L.nvigasfim;
  for (int32_t k = 1; k <= 5; ++k) v.vigasfim[k] = k <= L.nvigasfim ? L.vigasfim[k] : 0;
  TViga& ov = st_.Vigas[achadaViga];
  TBarraViga& O = barra(ov.barras[achadaPos]);
  const Ponto le = fim(L, kEsq);
  const bool faceInicio = achadaPos == 1 && dist(le, inicio(O, kEsq)) < dist(le, fim(O, kEsq));
  const Ponto pb[3] = {fim(L, kEsq), fim(L, kCen), fim(L, kDir)};
  const Ponto po[3] = {faceInicio ? inicio(O, kEsq) : fim(O, kEsq), faceInicio ? inicio(O, kCen) : fim(O, kCen),
                       faceInicio ? inicio(O, kDir) : fim(O, kDir)};
  if (pontasCoincidem(pb, po, 1e-5)) {
    v.fimlivre = 0;
    if (faceInicio) acrescentaVigaNaLista(O.nvigasinicio, O.vigasinicio, V_);
    else acrescentaVigaNaLista(O.nvigasfim, O.vigasfim, V_);
    for (int32_t l = 0; l < 3; ++l) extremo(v, 3 + l, fim(L, l));
    return;
  }
  const Ponto oe1 = inicio(O, kEsq), oe2 = fim(O, kEsq), od1 = inicio(O, kDir), od2 = fim(O, kDir);
  const Ponto ls = inicio(L, kEsq);
  const Inter pl = retas(ls, fim(L, kEsq), oe1, oe2);
  const Inter pr = retas(ls, fim(L, kEsq), od1, od2);
  // Measured from the bar's start, so the face it reaches first is the near one. The bar ends
  // there, and the outline runs on to the far face.
  const bool esquerda = dist(ls, pl.p) < dist(ls, pr.p);
  const Ponto n1 = esquerda ? oe1 : od1, n2 = esquerda ? oe2 : od2;
  const Ponto f1 = esquerda ? od1 : oe1, f2 = esquerda ? od2 : oe2;
  Ponto perto[3], longe[3];
  for (int32_t l = 0; l < 3; ++l) {
    const Inter rn = retas(inicio(L, l), fim(L, l), n1, n2);
    const Inter rf = retas(inicio(L, l), fim(L, l), f1, f2);
    perto[l] = rn.status == 0 ? rn.p : fim(L, l);
    longe[l] = rf.status == 0 ? rf.p : fim(L, l);
  }
  for (int32_t l = 0; l < 3; ++l) {
    defineFim(L, l, perto[l]);
    extremo(v, 3 + l, longe[l]);
  }
  pt(1, perto[kEsq]);
  pt(5, perto[kDir]);
  pt(2, longe[kEsq]);
  pt(6, longe[kDir]);
  const int32_t nv = L.nvigasfim;
  const int32_t lista[6] = {0, L.vigasfim[1], L.vigasfim[2], L.vigasfim[3], L.vigasfim[4], L.vigasfim[5]};
  for (int32_t k = 1; k <= nv; ++k) cortador(lista[k], posicoes[std::size_t(k)]);
}

// Cuts the bar at position p at column c (splitting it, or closing it on the
// column when the column sits at its end). Returns nothing; c joins the
// column exclusion list.
bool Criacao::cortaNoPilar(int32_t p, int32_t ci) {
  const TPilarPlanta& c = st_.DXFpilar[ci];
  TViga& v = viga();
  TBarraViga& S = naPosicao(p);
  const bool ultimaBarra = p == v.numerobarras;
  struct PorLinha {
    // Nearest and farthest crossing, measured from the bar's start. The starting values let the
    // first crossing set both, and a longe still below 0 later means that this line met nothing.
    double perto = 1e300, longe = -1;
    Ponto pPerto, pLonge;
    int32_t cruza = 0;
    double qPerto = 1e300, qLonge = -1;  // near misses
    Ponto qpPerto, qpLonge;
    bool temQuase = false;
  } ln[3];
  int32_t primeira = 0, ultima = 0;
  for (int32_t l = 0; l < 3; ++l) {
    const Ponto a = inicio(S, l), b = fim(S, l);
    for (int32_t k = 1; k <= 4; ++k) {
      const Inter r = segmentos(a, b, canto(c, k), canto(c, seguinte(k)));
      const double d = dist(r.p, a);
      if (r.status == 0) {
        ++ln[l].cruza;
        if (d < ln[l].perto) ln[l].perto = d, ln[l].pPerto = r.p;
        if (d > ln[l].longe) ln[l].longe = d, ln[l].pLonge = r.p;
        if (l == kCen) {
          if (!primeira) primeira = k;
          ultima = k;
        }
      } else if ((r.status == 1 || r.status == 2) && r.d2 < 0.08) {
        // Near misses, up to 0.08 away, are kept apart from true crossings and come into use when
        // a line has at most one of those.
        ln[l].temQuase = true;
        if (d < ln[l].qPerto) ln[l].qPerto = d, ln[l].qpPerto = r.p;
        if (d > ln[l].qLonge) ln[l].qLonge = d, ln[l].qpLonge = r.p;
        if (l == kCen && !primeira) primeira = ultima = k;
      }
    }
  }
  // Noted before the early return, so that a column the centre line merely passes beside is not
  // chosen again on a later bar.
  exclPilares_.push_back(ci);
  if (!primeira) return false;  // the centre line passes beside the column
  const double comprimento = dist(inicio(S, kCen), fim(S, kCen));
  double longe = ln[kCen].longe;
  auto meio = [&](int32_t k) { return medioSimples(canto(c, k), canto(c, seguinte(k))); };
  if (ln[kCen].cruza <= 1) {
    // The centre line ends within the column or just misses it, so the way out is taken as the
    // opposite edge: from edge 2 that is edge 4. The depth is then measured to the middles of the
    // two edges.
    if (ultima == primeira) ultima = seguinte(seguinte(primeira));
    const Ponto cs = inicio(S, kCen);
    longe = std::max(dist(cs, meio(primeira)), dist(cs, meio(ultima)));
    ln[kCen].cruza += 1;
  }
  // A bend at the column.
  if (std::fabs(longe - comprimento) <= 0.05 && !ultimaBarra) {
    // The column's far side falls on the joint. If the next bar has another slope, the exit lies
    // on that bar, so its crossings are added too.
    const TBarraViga& Nx = naPosicao(p + 1);
    const double s1 = inclinacao(inicio(S, kEsq), fim(S, kEsq)), s2 = inclinacao(inicio(Nx, kEsq), fim(Nx, kEsq));
    if (std::fabs(s1 - s2) >= 1e-5) {
      for (int32_t l = 0; l < 3; ++l) {
        const Ponto base = inicio(S, l);
        for (int32_t k = 1; k <= 4; ++k) {
          const Inter r = segmentos(inicio(Nx, l), fim(Nx, l), canto(c, k), canto(c, seguinte(k)));
          if (r.status != 0) continue;
          // Still measured from the start of S, not of the next bar, so that distances found on
          // both bars can be compared.
          const double d = dist(r.p, base);
          if (d < ln[l].perto) ln[l].perto = d, ln[l].pPerto = r.p, ++ln[l].cruza;
          else if (d > ln[l].longe) {
            ln[l].longe = d, ln[l].pLonge = r.p, ++ln[l].cruza;
            if (l == kCen) longe = std::max(longe, d);
          }
        }
      }
    }
  }
  for (int32_t l = 0; l < 3; ++l) {
    if (ln[l].cruza <= 1 && ln[l].temQuase) {
      ln[l].pPerto = ln[l].qpPerto;
      ln[l].pLonge = ln[l].qpLonge;
    } else if (ln[l].longe < 0) {
      // Nothing met on this line (a face passing beside the column, as on a
      // beam wider than it): it is cut where it meets the lines of the two
      // faces the centre line crosses, so both bars keep a face line of
      // their own. Parallel to them, it keeps its own end.
      ln[l].pPerto = ln[l].pLonge = fim(S, l);
      const Ponto a = inicio(S, l), b = fim(S, l);
      const Inter r1 = retas(a, b, canto(c, primeira), canto(c, seguinte(primeira)));
      const Inter r2 = retas(a, b, canto(c, ultima), canto(c, seguinte(ultima)));
      if (r1.status == 0 && r2.status == 0) {
        const bool ordem = dist(r1.p, a) <= dist(r2.p, a);
        ln[l].pPerto = ordem ? r1.p : r2.p;
        ln[l].pLonge = ordem ? r2.p : r1.p;
      }
    }
    // fechaS ends a bar at the odd points and abreN starts the next one at the even points, so the
    // bars leave out the stretch covered by the column.
    pt(1 + 2 * l, ln[l].pPerto);
    pt(2 + 2 * l, ln[l].pLonge);
  }
  const int32_t cruzaDir = ln[kDir].cruza, cruzaEsq = ln[kEsq].cruza;
  auto fechaS = [&](TBarraViga& b) {
    b.nvigasfim = 0;
    for (int32_t k = 1; k <= 5; ++k) b.vigasfim[k] = 0;
    b.tipofim = kPontaPilar;
    b.pilarfim = ci;
    b.arestasdirfim = cruzaDir;
    b.arestasesqfim = cruzaEsq;
    for (int32_t l = 0; l < 3; ++l) defineFim(b, l, pt(1 + 2 * l));
  };
  auto abreN = [&](TBarraViga& b) {
    b.tipoinicio = kPontaPilar;
    b.pilarinicio = ci;
    b.arestasdirinicio = cruzaDir;
    b.arestasesqinicio = cruzaEsq;
    b.nvigasinicio = 0;
    for (int32_t k = 1; k <= 5; ++k) b.vigasinicio[k] = 0;
    for (int32_t l = 0; l < 3; ++l) defineInicio(b, l, pt(2 + 2 * l));
  };
  // What is left of the bar beyond the column decides. On a bar of 4.00, a far side at 2.30 leaves
  // 1.70 and splits it; at 3.97 the column sits on the joint; at 4.40 it reaches past the end and
  // is handled last.
  if (comprimento - longe > 0.05) {
    const int32_t nb = novaBarra(st_);
    insereNaLista(v, p, nb);
    TBarraViga& S2 = naPosicao(p);
    TBarraViga& N = barra(nb);
    // The copy comes before fechaS, so the rear bar inherits the original end and its support.
    N = S2;
    fechaS(S2);
    abreN(N);
    return true;
  }
  if (std::fabs(longe - comprimento) <= 0.05) {
    fechaS(S);
    if (!ultimaBarra) abreN(naPosicao(p + 1));
    return true;
  }
  // The column covers the following picked points.
  const Ponto cs = inicio(S, kCen);
  // The edge farther from the bar's start is where the beam leaves the column.
  const int32_t ka = dist(cs, meio(primeira)) >= dist(cs, meio(ultima)) ? primeira : ultima;
  const Ponto e1 = canto(c, ka), e2 = canto(c, seguinte(ka));
  int32_t sai = 0;
  for (int32_t q = p + 1; q <= v.numerobarras; ++q) {
    const TBarraViga& b = naPosicao(q);
    if (segmentos(inicio(b, kCen), fim(b, kCen), e1, e2).status == 0) sai = q;
  }
  // Bars lying between this one and the bar that crosses the exit edge are dropped. With p = 2 and
  // sai = 5, bars 3 and 4 go and the old bar 5 moves to position 3.
  if (sai > p + 1) tiraDaLista(v, p + 1, sai - (p + 1));
  if (p < v.numerobarras) {
    const TBarraViga& b = naPosicao(p + 1);
    const Inter rc = segmentos(inicio(b, kCen), fim(b, kCen), e1, e2);
    const Inter re = segmentos(inicio(b, kEsq), fim(b, kEsq), e1, e2);
    const Inter rd = segmentos(inicio(b, kDir), fim(b, kDir), e1, e2);
    // Points 2, 4 and 6 are taken anew from the bar that leaves the column, since it starts at the
    // exit edge. A line that misses the edge keeps the point found earlier.
    if (rc.status <= 2) pt(4, rc.p);
    if (re.status <= 2) pt(2, re.p);
    if (rd.status == 0) pt(6, rd.p);
  }
  fechaS(naPosicao(p));
  if (p < v.numerobarras) abreN(naPosicao(p + 1));
  return true;
}

void Criacao::apoiosIntermediarios() {
  TViga& v = viga();
  // Either value is 0 when that end has no column. That is why pilarExcluido asks for c > 0:
  // deLado tests bars without a column too, and they must not match.
  exclPilares_ = {v.pilarinicio, v.pilarfim};
  exclVigas_.clear();
  for (int32_t k = 1; k <= v.nvigasinicio && k <= 5; ++k) exclVigas_.push_back(v.vigasinicio[k]);
  for (int32_t k = 1; k <= v.nvigasfim && k <= 5; ++k) exclVigas_.push_back(v.vigasfim[k]);
  auto pilarExcluido = [&](int32_t c) {
    return c > 0 && std::find(exclPilares_.begin(), exclPilares_.end(), c) != exclPilares_.end();
  };
  auto vigaExcluida = [&](int32_t i) { return std::find(exclVigas_.begin(), exclVigas_.end(), i) != exclVigas_.end(); };

  for (int32_t p = 1; p <= viga().numerobarras; ++p) {
    // Loops until the bar at p meets nothing more (each pass handles one
    // column or crossing, nearest first; a split leaves the rest to p + 1).
    const TBarraViga& S = naPosicao(p);
    // 1. Nearest column.
    int32_t pilar = 0;
    double dPilar = 999999;
    for (int32_t i = 1, n = numeroDePilares(); i <= n; ++i) {
      const TPilarPlanta& c = st_.DXFpilar[i];
      if (!(c.bw > 0) || pilarExcluido(i)) continue;
      for (int32_t k = 1; k <= 4; ++k)
        for (int32_t l : {kCen, kEsq, kDir}) {
          const Inter r = segmentos(inicio(S, l), fim(S, l), canto(c, k), canto(c, seguinte(k)));
          if (r.status != 0) continue;
          const double d = dist(r.p, inicio(S, l));
          if (d < dPilar) {
            dPilar = d;
            pilar = i;
          }
        }
    }
    // Set to the starting value of dCruza, so that without a column a crossing found below passes
    // the test dCruza <= dPilar.
    if (!pilar) dPilar = 99999;
    // 2. Nearest crossing beam.
    auto deLado = [&](int32_t i) {
      // A beam that rests on the nearest column, or on one already handled, meets the new beam at
      // that column. It is set aside here, so it is not cut as a crossing.
      const TViga& o = st_.Vigas[i];
      if (pilar && (o.pilarinicio == pilar || o.pilarfim == pilar)) return true;
      for (int32_t j = 1; j <= o.numerobarras; ++j) {
        const TBarraViga& b = barra(o.barras[j]);
        if (pilarExcluido(b.pilarinicio) || pilarExcluido(b.pilarfim)) return true;
      }
      return false;
    };
    int32_t vCruza = 0, pCruza = 0;
    double dCruza = 99999;
    Ponto pontoCruza;
    for (int32_t i = 1; i <= antigo_; ++i) {
      if (i == V_ || !vigaComBarras(i) || vigaExcluida(i) || deLado(i)) continue;
      const TViga& o = st_.Vigas[i];
      for (int32_t j = 1; j <= o.numerobarras; ++j) {
        const TBarraViga& b = barra(o.barras[j]);
        for (int32_t ls : {kEsq, kDir})
          for (int32_t lb : {kEsq, kDir}) {
            // Both faces of the new bar are tried against both faces of the older one, and the
            // nearest hit wins, so a crossing is found even when one face just misses.
            const Ponto a1 = inicio(S, ls), a2 = fim(S, ls), b1 = inicio(b, lb), b2 = fim(b, lb);
            const Inter r = segmentos(a1, a2, b1, b2);
            const double d = dist(r.p, a1);
            if (r.status == 0) {
              if (d < dCruza) dCruza = d, vCruza = i, pCruza = j, pontoCruza = r.p;
            } else if (r.status == 2 && r.d2 < 0.08 && d < dCruza) {
              // A bar whose face line ends on S (within 0,06 m) is a crossing
              // like any other, taken nearest first: the split leaves only the
              // part of S beyond it to the later passes, so a farther one
              // taken first would hide every nearer crossing.
              if (dist(r.p, b1) <= 0.06 || dist(r.p, b2) <= 0.06) dCruza = d, vCruza = i, pCruza = j, pontoCruza = r.p;
            }
          }
      }
    }
    // The column tests may drop the crossing.
    if (vCruza && pilar) {
      const TPilarPlanta& c = st_.DXFpilar[pilar];
      bool perto = false;
      // A crossing within 15 cm of a column corner belongs to the column. A beam that rests on the
      // column is left out for the rest of the run, while one that is merely close is dropped for
      // this pass.
      for (int32_t k = 1; k <= 4; ++k) perto = perto || dist(pontoCruza, canto(c, k)) <= 0.15;
      bool apoiada = false;
      const TViga& o = st_.Vigas[vCruza];
      for (int32_t j = 1; j <= o.numerobarras; ++j) {
        const TBarraViga& b = barra(o.barras[j]);
        apoiada = apoiada || b.pilarinicio == pilar || b.pilarfim == pilar;
      }
      if (apoiada) exclVigas_.push_back(vCruza);
      if (perto || apoiada) vCruza = 0;
    }
    if (!vCruza && !pilar) continue;
    // At equal distance the beam is taken before the column.
    if (vCruza && dCruza <= dPilar) {
      // 2. Beams through the same point.
      std::vector<std::pair<int32_t, int32_t>> junto{{vCruza, pCruza}};
      const TBarraViga& Sx = naPosicao(p);
      const TBarraViga& cb = barra(st_.Vigas[vCruza].barras[pCruza]);
      const Ponto cs = inicio(Sx, kCen);
      const Inter r0 = segmentos(cs, fim(Sx, kCen), inicio(cb, kCen), fim(cb, kCen));
      const double d0 = dist(r0.p, cs);
      for (int32_t i = 1; i <= antigo_; ++i) {
        if (i == V_ || i == vCruza || !vigaComBarras(i) || vigaExcluida(i) || deLado(i)) continue;
        const TViga& o = st_.Vigas[i];
        for (int32_t j = 1; j <= o.numerobarras; ++j) {
          const TBarraViga& b = barra(o.barras[j]);
          const Inter r = segmentos(inicio(Sx, kEsq), fim(Sx, kEsq), inicio(b, kEsq), fim(b, kEsq));
          const bool toca = r.status == 0 || (r.status == 2 && r.d2 < 0.08);
          // Beams met within 0.6 of the first crossing share its joint: with d0 = 3.0, meetings
          // between 2.4 and 3.6 count. The break below takes one bar per beam.
          if (toca && std::fabs(dist(r.p, cs) - d0) < 0.6) {
            junto.emplace_back(i, j);
            break;
          }
        }
      }
      // Tested before any bar is changed; poeLista below relies on it to fit the beams into its
      // five places.
      if (junto.size() > std::size_t(kMaxVigasNaPonta)) throw TabelaCheia{"Vigas na ponta de uma barra", kMaxVigasNaPonta};
      // 4. Cut points.
      for (int32_t l = 0; l < 3; ++l) {
        const Inter re = retas(inicio(Sx, l), fim(Sx, l), inicio(cb, kEsq), fim(cb, kEsq));
        const Inter rd = retas(inicio(Sx, l), fim(Sx, l), inicio(cb, kDir), fim(cb, kDir));
        const Ponto a = inicio(Sx, l);
        // Where the lines are parallel and have no crossing, the bar's own end serves as the cut
        // point.
        const Ponto pe = re.status == 0 ? re.p : fim(Sx, l), pd = rd.status == 0 ? rd.p : fim(Sx, l);
        const bool eAntes = dist(a, pe) <= dist(a, pd);
        pt(1 + 2 * l, eAntes ? pe : pd);
        pt(2 + 2 * l, eAntes ? pd : pe);
      }
      // Every beam met here is handled now and not looked at again.
      for (const auto& [i, j] : junto) exclVigas_.push_back(i);
      const int32_t nj = int32_t(junto.size());
      auto poeLista = [&](int32_t& n, int32_t (&lista)[6]) {
        // Replaces the list instead of adding to it and zeroes the places after the last beam.
        n = nj;
        for (int32_t k = 1; k <= 5; ++k) lista[k] = k <= nj ? junto[std::size_t(k - 1)].first : 0;
      };
      const double lenEsq = dist(inicio(Sx, kEsq), fim(Sx, kEsq));
      // When the far face of the crossing reaches the end of S, nothing would remain behind it, so
      // the existing joint takes the support: S ends at the near face, and a next bar starts at
      // the far one.
      if (dist(inicio(Sx, kEsq), pt(2)) >= lenEsq - 1e-5) {
        // 5. At the end of S: no bar added.
        TBarraViga& s = naPosicao(p);
        for (int32_t l = 0; l < 3; ++l) defineFim(s, l, pt(1 + 2 * l));
        s.tipofim = kPontaSimples;
        s.pilarfim = 0;
        poeLista(s.nvigasfim, s.vigasfim);
        if (p < viga().numerobarras) {
          TBarraViga& n = naPosicao(p + 1);
          for (int32_t l = 0; l < 3; ++l) defineInicio(n, l, pt(2 + 2 * l));
          n.tipoinicio = kPontaSimples;
          n.pilarinicio = 0;
          poeLista(n.nvigasinicio, n.vigasinicio);
        }
      } else {
        // 6. Inside S: split.
        const int32_t nb = novaBarra(st_);
        insereNaLista(viga(), p, nb);
        TBarraViga& s = naPosicao(p);
        TBarraViga& N = barra(nb);
        // Copied before s changes, so the rear bar keeps the original end support, while both
        // sides of the new joint are reset.
        N = s;
        N.tipoinicio = kPontaSimples;
        N.pilarinicio = 0;
        N.arestasdirinicio = N.arestasesqinicio = 0;
        s.tipofim = kPontaSimples;
        s.pilarfim = 0;
        s.arestasdirfim = s.arestasesqfim = 0;
        poeLista(s.nvigasfim, s.vigasfim);
        poeLista(N.nvigasinicio, N.vigasinicio);
        for (int32_t l = 0; l < 3; ++l) {
          // The new beam stops at the faces of the crossed one and leaves a gap of its width. The
          // older beam is treated differently: corta joins its two parts in the middle of the
          // junction.
          defineFim(s, l, pt(1 + 2 * l));
          defineInicio(N, l, pt(2 + 2 * l));
        }
      }
      // 7. Each beam met is cut.
      for (const auto& [i, j] : junto) cortador(i, j);
      continue;
    }
    cortaNoPilar(p, pilar);
  }
}

// The tables a creation may change, kept to be put back on a refusal.
struct Copia {
  TabelaFixa<TViga, kEntradasVigas> Vigas;
  TabelaFixa<TBarraViga, kEntradasBarrasDaViga> BarrasDaViga;
  int32_t NumeroDeVigas, numeroDeVigasAntigo, NumeroBarrasViga;
  explicit Copia(const PlantorState& st)
      : Vigas(st.Vigas), BarrasDaViga(st.BarrasDaViga), NumeroDeVigas(st.NumeroDeVigas),
        numeroDeVigasAntigo(st.numeroDeVigasAntigo), NumeroBarrasViga(st.NumeroBarrasViga) {}
  // Moves the tables out, so it can serve just once. In CriaViga each use is followed by a return.
  void devolve(PlantorState& st) {
    st.Vigas = std::move(Vigas);
    st.BarrasDaViga = std::move(BarrasDaViga);
    st.NumeroDeVigas = NumeroDeVigas;
    st.numeroDeVigasAntigo = numeroDeVigasAntigo;
    st.NumeroBarrasViga = NumeroBarrasViga;
  }
};

}  // namespace

// Counts supports and takes one off: a column at the start, one beam in the middle and a free end
// make two supports and one span. A beam with one support or none has 0.
int32_t VaosDaViga(const PlantorState& st, int32_t vi) {
  if (vi < 1 || vi >= kEntradasVigas) return 0;
  const TViga& v = st.Vigas[vi];
  const int32_t n = std::clamp(v.numerobarras, 0, kMaxBarrasPorViga);
  if (n == 0) return 0;
  int32_t apoios = 0;
  if (v.pilarinicio > 0 || v.nvigasinicio > 0) ++apoios;
  for (int32_t k = 1; k < n; ++k) {
    // A joint is judged by the end of the bar before it, so it counts once. Joints without
    // support, such as bends and chords of an arc, add nothing.
    const TBarraViga& b = st.BarrasDaViga[v.barras[k]];
    if (b.pilarfim > 0 || b.nvigasfim > 0) ++apoios;
  }
  if (v.pilarfim > 0 || v.nvigasfim > 0) ++apoios;
  return std::max(0, apoios - 1);
}

ResultadoCriaViga CriaViga(PlantorState& st, const PedidoCriaViga& p) {
  ResultadoCriaViga r;
  if (st.nuptauxvg <= 1) {
    st.Avisa(kTituloCritica, kCriticaSemViga);
    return r;
  }
  // Every segment must have its lines: the sketch leaves none for a point
  // picked on the one before it.
  for (int32_t k = 1; k < st.nuptauxvg; ++k) {
    // The sketch's bars still lie past the count and belong to no beam yet. If they run off the
    // table the loop stops, and executa reports the full table.
    const int32_t nb = st.NumeroBarrasViga + k;
    if (nb >= kEntradasBarrasDaViga) break;
    const TBarraViga& b = st.BarrasDaViga[nb];
    if (!(dist(inicio(b, kCen), fim(b, kCen)) > 1e-6)) {
      st.Avisa(kTituloEntradaVigas, " O trecho " + std::to_string(k) +
                                        " da viga não tem comprimento (ponto repetido): refaça os pontos.");
      return r;
    }
  }
  // Taken before the run, so a refusal brings back the sketch's bars along with the older beams.
  // The picked points are not touched by the run.
  Copia copia(st);
  try {
    r = Criacao(st, p).executa();
  } catch (const TabelaCheia& t) {
    copia.devolve(st);
    st.AvisaTabelaCheia(t.tabela, t.maximo);
    return ResultadoCriaViga{};
  }
  // The calculation model must be able to hold every beam this run changed.
  auto recusa = [&](const std::string& texto) {
    // The message was built before this call, so its numbers describe the refused beam and not the
    // restored tables.
    copia.devolve(st);
    st.Avisa(kTituloEntradaVigas, texto);
    return ResultadoCriaViga{};
  };
  const TViga& v = st.Vigas[r.viga];
  // Tested after the run, because columns, crossings and arcs may have added bars to those of the
  // sketch.
  if (v.numerobarras > kMaxBarrasModelo)
    return recusa(" A viga teria " + std::to_string(v.numerobarras) + " barras; o modelo de cálculo admite no máximo " +
                  std::to_string(kMaxBarrasModelo) + " barras por viga. Divida a viga.");
  if (VaosDaViga(st, r.viga) > kMaxVaosModelo)
    return recusa(" A viga teria " + std::to_string(VaosDaViga(st, r.viga)) +
                  " vãos; o modelo de cálculo admite no máximo " + std::to_string(kMaxVaosModelo) +
                  " vãos por viga. Divida a viga.");
  for (int32_t c : r.cortadas)
    if (c >= 1 && c < kEntradasVigas && st.Vigas[c].numerobarras > kMaxBarrasModelo)
      return recusa(" A viga " + std::to_string(c) + " cortada por esta teria mais de " +
                    std::to_string(kMaxBarrasModelo) + " barras, o máximo do modelo de cálculo.");

  // The temporary construction lines of this entry go.
  if (st.temlinhaaux > 0) {
    // Takes off one line plus nrlinhaparde, but not below zero: 6 lines with nrlinhaparde 2 leave
    // 3.
    st.numerolinhasaux = std::max(0, st.numerolinhasaux - 1 - st.nrlinhaparde);
    st.temlinhaaux = 0;
    st.tipolaux = 0;
  }
  // Reached on success alone. After a refusal the entry is still there, so the user can correct
  // it.
  LimpaEntradaViga(st);
  st.ptpilar = st.ptarcos = false;
  st.ptparede = true;
  return r;
}

// ---------------------------------------------------------------------------
// Short free ends and outline export.

bool AjustaBalancos(PlantorState& st) {
  bool mudou = false;
  const int32_t nv = std::clamp(st.NumeroDeVigas, 0, kEntradasVigas - 1);
  for (int32_t i = 1; i <= nv; ++i) {
    TViga& v = st.Vigas[i];
    if (v.numerobarras < 2 || v.numerobarras > kMaxBarrasPorViga) continue;
    {
      const TBarraViga& L = st.BarrasDaViga[v.barras[v.numerobarras]];
      const TBarraViga& P = st.BarrasDaViga[v.barras[v.numerobarras - 1]];
      // The last bar is a leftover when it has no support at its end, starts at a beam and is at
      // most 0.1 long, as when a crossing falls just before the end.
      if (L.pilarfim == 0 && L.nvigasfim == 0 && L.nvigasinicio != 0 &&
          dist(inicio(L, kCen), fim(L, kCen)) <= 0.1) {
        mudou = true;
        // The beam now ends where the bar before it ends, so that bar's column, beam list and end
        // points become those of the whole beam.
        v.pilarfim = P.pilarfim;
        copiaListaFim(v, P, true);
        v.fimlivre = 0;
        for (int32_t l = 0; l < 3; ++l) extremo(v, 3 + l, fim(P, l));
        v.barras[v.numerobarras] = 0;
        v.numerobarras -= 1;
      }
    }
    // Asked again because the step above may have taken a bar. A beam of two short leftovers thus
    // loses the last one and keeps the other.
    if (v.numerobarras < 2) continue;
    const TBarraViga& F = st.BarrasDaViga[v.barras[1]];
    const TBarraViga& S = st.BarrasDaViga[v.barras[2]];
    if (F.pilarinicio == 0 && F.nvigasinicio == 0 && F.nvigasfim != 0 && dist(inicio(F, kCen), fim(F, kCen)) <= 0.1) {
      mudou = true;
      v.pilarinicio = S.pilarinicio;
      // The mirror case: the second bar's start, with its column, list and points, becomes the
      // start of the beam before the first bar leaves the list.
      copiaListaInicio(v, S, false);
      v.iniciolivre = 0;
      for (int32_t l = 0; l < 3; ++l) extremo(v, l, inicio(S, l));
      tiraDaLista(v, 1, 1);
    }
  }
  return mudou;
}

bool ExportaContornoViga(PlantorState& st, int32_t vi) {
  if (vi < 1 || vi >= kEntradasVigas || st.Vigas[vi].numerobarras <= 0) return false;
  // Room for both lines is checked first, so the outline is not left with one side.
  if (st.NumeroDeLinhasDXF + 2 >= kEntradasDXFlinha) {
    st.Avisa(kTituloErroInterno, kMsgLinhasDxf);
    return false;
  }
  const TViga& v = st.Vigas[vi];
  TLinhaDxf a{}, b{};
  // Line a joins the left outline points 0 and 3, line b the right ones 2 and 5. The centre points
  // 1 and 4 are not drawn.
  a.x1 = v.xextremo[0], a.y1 = v.yextremo[0], a.x2 = v.xextremo[3], a.y2 = v.yextremo[3];
  b.x1 = v.xextremo[2], b.y1 = v.yextremo[2], b.x2 = v.xextremo[5], b.y2 = v.yextremo[5];
  a.layer = b.layer = 1;
  a.numero = st.NumeroDeLinhasDXF + 1;
  b.numero = st.NumeroDeLinhasDXF + 2;
  st.AcrescentaLinhaDxf(a);
  st.AcrescentaLinhaDxf(b);
  for (int32_t i = 1; i <= st.NumeroDeLinhasDXF; ++i) {
    TLinhaDxf& l = st.DXFlinha[i];
    l.numero = i;
    // Each line is turned to run from lower to higher y. This has to come before the sort, since
    // the swap can change x1, which is the sort key.
    if (l.y2 < l.y1) {
      std::swap(l.x1, l.x2);
      std::swap(l.y1, l.y2);
    }
  }
  // Entry 0 is not part of the table's content, so the range starts at 1. Lines with the same x1
  // keep their order.
  std::stable_sort(st.DXFlinha.data() + 1, st.DXFlinha.data() + 1 + st.NumeroDeLinhasDXF,
                   [](const TLinhaDxf& p, const TLinhaDxf& q) { return p.x1 < q.x1; });
  return true;
}

// One step of 0.5 down, stopping at zero: 1.5 gives 1.0 and 0.3 gives 0.
float RebocoMenos(float valor) {
  float v = valor - 0.5f;
  return v < 0 ? 0.0f : v;
}
// One step of 0.5 up, stopping at 7: 6.8 would give 7.3 and returns 7.
float RebocoMais(float valor) {
  float v = valor + 0.5f;
  return v > 7 ? 7.0f : v;
}

}  // namespace vz::plantor
