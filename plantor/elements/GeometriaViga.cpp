/*
 * Builds a beam point by point and computes the lines of its sketch. PontoViga appends a picked
 * point and has PreencheBarra fill the section of the bar it closes; CalculaCroqui later lays two
 * faces and a centre line over each bar and writes their ends into the same entry. Point k closes
 * bar entry NumeroBarrasViga + k - 1, and nothing here raises NumeroBarrasViga, so these bars stay
 * provisional. The line store (`esq`, `cen`, `dir`, with `linhasFeitas`) carries each laid point
 * from one segment to the next, which makes the order of the passes matter. Coordinates are in
 * metres, section sizes and plaster in cm.
 */
#include "plantor/elements/GeometriaViga.h"

#include <algorithm>
#include <cmath>

#include "plantor/architecture/OrdemTroca.h"
#include "plantor/elements/DespachoCanvas.h"
#include "shared/numbers.h"
#include "shared/palette.h"

namespace vz::plantor {

namespace {

std::size_t u(int32_t i) { return std::size_t(i); }

// Rounds to the nearest millimetre: 1.2346 becomes floor(1235.1) / 1000 = 1.235.
double arredondaMm(double v) { return std::floor(v * 1000 + 0.5) / 1000; }

struct Ponto {
  double x = 0, y = 0;
};

double dist(Ponto a, Ponto b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One panel field: empty is "0"; anything else must be a number.
std::optional<double> campo(const std::string& texto) {
  std::string t = texto;
  // For a text of blanks only, the search returns npos and the erase removes everything, so such a
  // field also reads as 0.
  t.erase(0, t.find_first_not_of(" \t"));
  if (t.empty()) return 0.0;
  return vz::parseUserNumber(t);
}

}  // namespace

std::optional<SecaoViga> LeSecaoViga(const PlantorState& st, const CamposSecaoViga& c) {
  // Shows one warning and gives the empty result, so the user hears only of the first field that
  // fails, in the order of the tests below.
  auto critica = [&](const char* texto) {
    st.Avisa(kTituloCritica, texto);
    return std::nullopt;
  };
  const auto bw = campo(c.Edit20), h = campo(c.Edit21), bwl = campo(c.Edit22), hl = campo(c.Edit23);
  const auto reb = campo(c.Edit25), rt = campo(c.Edit27), ap = campo(c.Edit28);
  if (!bw || !(*bw > 0) || *bw > 999) return critica(" bw da Viga inválido: informe um valor em cm maior que 0.");
  if (!h || !(*h > 0) || *h > 999) return critica(" h da Viga inválido: informe um valor em cm maior que 0.");
  // Section types 2 and 3 need both bw' and h' above 0; for the other types an empty field, read
  // as 0, is accepted.
  const bool flange = c.tiposecao == 2 || c.tiposecao == 3;
  if (!bwl || *bwl < 0 || *bwl > 999 || (flange && !(*bwl > 0)))
    return critica(" bw' da Viga inválido: informe um valor em cm maior que 0.");
  if (!hl || *hl < 0 || *hl > 999 || (flange && !(*hl > 0)))
    return critica(" h' da Viga inválido: informe um valor em cm maior que 0.");
  if (!rt || *rt < 0 || *rt > 7) return critica(" Reboco total da Viga inválido: de 0 a 7 cm.");
  if (!ap || *ap < 0 || *ap > 9999) return critica(" Altura da parede inválida: informe um valor em cm.");
  if (!reb || std::fabs(*reb) > 9999) return critica(" Rebaixo da Viga inválido: informe um valor em cm.");
  SecaoViga s;
  s.bwviga = float(*bw);
  s.hviga = float(*h);
  s.bwlinhaviga = float(*bwl);
  s.hlinhaviga = float(*hl);
  s.alturaparede = float(*ap);
  s.rebocototal = float(*rt);
  s.rebaixo = float(*reb);
  s.tipoparede = c.NumeroTIJOLOS;
  s.tiporevestimento = c.NumeroAPLICAS;
  return s;
}

void LimpaEntradaViga(PlantorState& st) {
  st.nuptauxvg = 0;
  st.nupisel = 0;
  st.nuarcsel = 0;
  st.nrlinhaparde = 0;
  // The value -1 means there is no point to undo; PontoViga sets 0 when it takes one.
  st.retornou = -1;
  st.ptsvgX.fill(0);
  st.ptsvgY.fill(0);
  st.ptsvgTipo.fill(0);
  st.PilarPontoArco.fill(0);
  st.nudoarcovg.fill(0);
  st.nudopontovg.fill(0);
  st.direcaoarco.fill(0);
  for (auto* a : {&st.esqX, &st.esqY, &st.cenX, &st.cenY, &st.dirX, &st.dirY}) a->fill(0);
  st.linhasFeitas.fill(false);
  st.Vpilar.fill(0);
  st.Vponto.fill(0);
}

void PreencheBarra(PlantorState& st, const SecaoViga& s) {
  // With n points picked, the open bar is number n - 1 of this beam: with 10 bars stored, the
  // third point fills entry 12. The line coordinates are not touched here, since the sketch
  // functions write them.
  const int32_t n = st.nuptauxvg;
  if (n < 2) return;
  TBarraViga& b = st.BarrasDaViga[st.NumeroBarrasViga + n - 1];
  b.pilarinicio = b.nvigasinicio = 0;
  b.pilarfim = b.nvigasfim = 0;
  for (int32_t k = 1; k <= 5; ++k) b.vigasinicio[k] = b.vigasfim[k] = 0;
  b.cargaextra = b.reacaolaje1 = b.reacaolaje2 = 0;
  b.bwviga = s.bwviga;
  b.hviga = s.hviga;
  b.bwlinhaviga = s.bwlinhaviga;
  b.hlinhaviga = s.hlinhaviga;
  b.alturaparede = s.alturaparede;
  b.rebocototal = s.rebocototal;
  b.rebaixo = s.rebaixo;
  b.tipoinicio = st.ptsvgTipo[u(n - 1)];
  b.tipofim = st.ptsvgTipo[u(n)];
  b.tipoparede = s.tipoparede;
  b.tiporevestimento = s.tiporevestimento;
}

namespace {

// Whether a point at (x, y) may follow the points already picked: not on
// the last point, not back along the last segment. The prompt when not.
std::string PontoRecusado(const PlantorState& st, double x, double y) {
  const int32_t n = st.nuptauxvg;
  if (n < 1) return {};
  const Ponto a{st.ptsvgX[u(n)], st.ptsvgY[u(n)]};
  // Both differences must be small for a refusal, so a point straight above the last one passes
  // once its y differs enough.
  if (std::fabs(x - a.x) < kDistanciaMinimaPontos && std::fabs(y - a.y) < kDistanciaMinimaPontos)
    return "Ponto igual ao anterior: selecione outro ponto da viga.";
  if (n >= 2) {
    const Ponto o{st.ptsvgX[u(n - 1)], st.ptsvgY[u(n - 1)]};
    const double ux = a.x - o.x, uy = a.y - o.y, vx = x - a.x, vy = y - a.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    if (lu > 0 && lv > 0) {
      // These are the sine and cosine of the turn. After (0, 0) and (2, 0), the point (1, 0) gives
      // 0 and -1 and is refused, while (2, 1) gives 1 and 0 and passes.
      const double cruz = (ux * vy - uy * vx) / (lu * lv), esc = (ux * vx + uy * vy) / (lu * lv);
      if (std::fabs(cruz) < 1e-4 && esc < 0) return "A viga não pode voltar sobre si mesma: selecione outro ponto.";
    }
  }
  return {};
}

}  // namespace

RespostaPonto PontoViga(PlantorState& st, const PontoVigaPedido& p) {
  RespostaPonto r;
  const int32_t n = st.nuptauxvg;
  // The table limits are tested before anything changes, so a click refused here leaves the beam
  // as it was.
  if (n + 1 > kMaxPontosViga) {
    st.AvisaTabelaCheia("Pontos da Viga", kMaxPontosViga);
    return r;
  }
  // The bar between this point and the previous one must fit the table.
  if (n >= 1 && st.NumeroBarrasViga + n >= kEntradasBarrasDaViga) {
    st.AvisaTabelaCheia("Barras de Vigas", kEntradasBarrasDaViga - 1);
    return r;
  }
  if (n >= 1 && n > kMaxBarrasPorViga) {
    st.AvisaTabelaCheia("Barras da Viga", kMaxBarrasPorViga);
    return r;
  }

  if (p.alvo == AlvoPontoViga::Pilar) {
    int32_t pilar = 0, ponto = 0;
    if (!ProcuraPontoPilar(st, p.xp, p.yp, pilar, ponto) || pilar == 0) {
      r.r = ResultadoPonto::NaoEncontrado;
      return r;
    }
    const TPilarPlanta& c = st.DXFpilar[pilar];
    const double x = c.xcontorno[ponto], y = c.ycontorno[ponto];
    r.x = x;
    r.y = y;
    r.aviso = PontoRecusado(st, x, y);
    if (!r.aviso.empty()) return r;
    // In this mode the column point becomes a snap point of its own and enters the beam with the
    // wall type. The mark 2 in `PilarPontoArco` is what still lets pontoDePilar recognise it, so
    // it gets no plaster. No column is added to `Vpilar`.
    if (st.ptreferencia != 0) {
      TPontoDxf q;
      q.x = x;
      q.y = y;
      q.tipo = 1;
      q.indice1 = 1;
      q.indice2 = 1;
      q.layer = 999;
      // When the point cannot be added, the return comes before the beam's point count moves.
      if (!st.AcrescentaPontoDxf(q)) return r;
      // The window search walks the table in its x order.
      OrdenaPontosDxf(st);
      st.nuptauxvg = n + 1;
      st.ptsvgTipo[u(n + 1)] = kPontoVigaParede;
      st.PilarPontoArco[u(n + 1)] = 2;
    } else {
      if (st.nupisel + 1 > kMaxPilaresViga) {
        st.AvisaTabelaCheia("Pilares da Viga", kMaxPilaresViga);
        return r;
      }
      // `Vpilar` and `Vponto` are indexed by the count of referenced columns and not by the beam
      // point, so they work as a stack that DesfazPontoViga pops.
      st.nupisel += 1;
      st.Vpilar[u(st.nupisel)] = pilar;
      st.Vponto[u(st.nupisel)] = ponto;
      st.nuptauxvg = n + 1;
      st.ptsvgTipo[u(n + 1)] = kPontoVigaPilar;
    }
    st.retornou = 0;
    st.ptsvgX[u(n + 1)] = x;
    st.ptsvgY[u(n + 1)] = y;
  } else {
    st.CheckBoxponto = true;
    // Kind 11 is in both lists, so such a point can be picked as a wall point or as an arc point,
    // and the target decides how it is stored.
    const TiposAceitos tipos = p.alvo == AlvoPontoViga::Parede ? Tipos({0, 1, 4, 6, 7, 9, 11}) : Tipos({10, 11});
    int32_t i = 0;
    if (!ProcuraPontoDxf(st, p.xp, p.yp, tipos, i) || i == 0) {
      r.r = ResultadoPonto::NaoEncontrado;
      return r;
    }
    const TPontoDxf& q = st.DXFponto[i];
    r.x = q.x;
    r.y = q.y;
    r.indiceDxf = i;
    r.aviso = PontoRecusado(st, q.x, q.y);
    if (!r.aviso.empty()) return r;
    st.nuptauxvg = n + 1;
    st.retornou = 0;
    st.ptsvgX[u(n + 1)] = q.x;
    st.ptsvgY[u(n + 1)] = q.y;
    if (p.alvo == AlvoPontoViga::Parede) {
      st.ptsvgTipo[u(n + 1)] = kPontoVigaParede;
      st.PilarPontoArco[u(n + 1)] = 1;
    } else {
      st.ptsvgTipo[u(n + 1)] = kPontoVigaArco;
      st.PilarPontoArco[u(n + 1)] = 3;
      st.nuarcsel += 1;
      // The arc number and the point's place on that arc are kept under the beam point's index,
      // where CroquiArco reads them to find the angle.
      st.nudoarcovg[u(n + 1)] = q.indice1;
      st.nudopontovg[u(n + 1)] = q.indice2;
      // An arc point is taken one at a time.
      st.ptpilar = st.ptarcos = false;
      st.ptparede = true;
    }
  }
  // This must follow the branches above, because PreencheBarra copies the types of the last two
  // points and finds its bar from the new count.
  if (st.nuptauxvg >= 2) PreencheBarra(st, p.secao);
  r.r = ResultadoPonto::Tomado;
  return r;
}

bool DesfazPontoViga(PlantorState& st, AlvoPontoViga alvo) {
  // Only one point can be undone in a row: an undo sets `retornou` to -1, and the next call warns
  // until PontoViga has taken another point.
  if (st.retornou < 0 || st.nuptauxvg <= 0) {
    st.Avisa(kTituloEntradaVigas, " Para desfazer mais de um, selecione Undo Vg");
    return false;
  }
  st.retornou = -1;
  const int32_t n = st.nuptauxvg;
  switch (alvo) {
    case AlvoPontoViga::Pilar:
      // A column point that was stored as a snap point has the wall type, so it pops nothing from
      // `Vpilar`.
      if (st.ptsvgTipo[u(n)] == kPontoVigaPilar && st.nupisel > 0) {
        st.Vpilar[u(st.nupisel)] = 0;
        st.Vponto[u(st.nupisel)] = 0;
        st.nupisel -= 1;
      }
      break;
    case AlvoPontoViga::Arco:
      if (st.nuarcsel > 0) st.nuarcsel -= 1;
      st.ptsvgTipo[u(n)] = 0;
      st.nudoarcovg[u(n)] = 0;
      st.nudopontovg[u(n)] = 0;
      break;
    case AlvoPontoViga::Parede:
      break;
  }
  // The line store of the dropped point goes with it, so the next point's
  // segment is computed afresh.
  st.esqX[u(n)] = st.esqY[u(n)] = st.cenX[u(n)] = st.cenY[u(n)] = st.dirX[u(n)] = st.dirY[u(n)] = 0;
  st.linhasFeitas[u(n)] = false;
  st.nuptauxvg = n - 1;
  return true;
}

namespace {

// Whether point k is a column point (by reference or made a snap point).
bool pontoDePilar(const PlantorState& st, int32_t k) {
  return st.ptsvgTipo[u(k)] == kPontoVigaPilar || st.PilarPontoArco[u(k)] == 2;
}

// The temporary reference line, when one exists and the straight mode is on.
const TLinhaAuxiliar* linhaGuia(const PlantorState& st) {
  // The number must also lie within the lines in use, so a stale number gives no guide instead of
  // an unused entry.
  if (st.temlinhaaux <= 0 || st.temlinhaaux > st.numerolinhasaux || st.vigareta != 1) return nullptr;
  return &st.DXFaux[st.temlinhaaux];
}

// Moves `p` onto the auxiliary line: its x on a vertical line, its y on a
// horizontal one, else the line's y at p's x.
void sobreALinha(const TLinhaAuxiliar& l, Ponto& p) {
  // Lines within 6 mm of vertical or horizontal count as such, which also keeps the division below
  // away from a tiny divisor. On a line from (0, 1) to (10, 6), a point with x = 4 gets y = 1 + 4
  // * 5 / 10 = 3.
  if (std::fabs(l.x1 - l.x2) < 0.006) p.x = l.x1;
  else if (std::fabs(l.y1 - l.y2) < 0.006) p.y = l.y1;
  else p.y = l.y1 + (p.x - l.x1) * (l.y2 - l.y1) / (l.x2 - l.x1);
}

Ponto pontoDaReferencia(const PlantorState& st, int32_t referencia, int32_t k) {
  switch (referencia) {
    case kFace2: return {st.dirX[u(k)], st.dirY[u(k)]};
    case kCentro: return {st.cenX[u(k)], st.cenY[u(k)]};
    default: return {st.esqX[u(k)], st.esqY[u(k)]};
  }
}

// Unit offset towards the lower side of the segment S-E (towards larger x
// for a vertical one).
Ponto normalInferior(Ponto S, Ponto E) {
  const double dx = E.x - S.x, dy = E.y - S.y;
  if (dx == 0) return {1, 0};
  if (dy == 0) return {0, -1};
  const double t = std::atan(std::fabs(dy) / std::fabs(dx));
  const bool sobe = (dx > 0) == (dy > 0);
  return sobe ? Ponto{std::sin(t), -std::cos(t)} : Ponto{-std::sin(t), -std::cos(t)};
}

// The three lines' points at P for the reference line through P shifted by
// the plaster p (m) and a width bw (m): face 1, centre, face 2.
struct TresPontos {
  Ponto esq, cen, dir;
};
// With face 1 as reference, p = 0.02 and bw = 0.20, the three offsets along n are 0.02, 0.12 and
// 0.22. Face 2 mirrors them to the other side, and the centre reference ignores p.
TresPontos tresLinhas(int32_t referencia, Ponto P, Ponto n, double p, double bw) {
  auto em = [&](double d) { return Ponto{P.x + n.x * d, P.y + n.y * d}; };
  switch (referencia) {
    case kFace2:  // towards the upper side
      return {em(-p - bw), em(-p - bw / 2), em(-p)};
    case kCentro:
      return {em(-bw / 2), P, em(bw / 2)};
    default:
      return {em(p), em(p + bw / 2), em(p + bw)};
  }
}

// Setting `linhasFeitas` together with the points is what allows later segments and AuxiLinhaViga
// to rely on them.
void guarda(PlantorState& st, int32_t k, const TresPontos& t) {
  st.esqX[u(k)] = t.esq.x;
  st.esqY[u(k)] = t.esq.y;
  st.cenX[u(k)] = t.cen.x;
  st.cenY[u(k)] = t.cen.y;
  st.dirX[u(k)] = t.dir.x;
  st.linhasFeitas[u(k)] = true;
  st.dirY[u(k)] = t.dir.y;
}

TresPontos daLoja(const PlantorState& st, int32_t k) {
  return {{st.esqX[u(k)], st.esqY[u(k)]}, {st.cenX[u(k)], st.cenY[u(k)]}, {st.dirX[u(k)], st.dirY[u(k)]}};
}

void escreveBarra(TBarraViga& b, const TresPontos& i, const TresPontos& f) {
  b.xesqinicio = i.esq.x;
  b.yesqinicio = i.esq.y;
  b.xcentroinicio = i.cen.x;
  b.ycentroinicio = i.cen.y;
  b.xdirinicio = i.dir.x;
  b.ydirinicio = i.dir.y;
  b.xesqfim = f.esq.x;
  b.yesqfim = f.esq.y;
  b.xcentrofim = f.cen.x;
  b.ycentrofim = f.cen.y;
  b.xdirfim = f.dir.x;
  b.ydirfim = f.dir.y;
}

void tracos(std::vector<TracoCroqui>& v, const TresPontos& i, const TresPontos& f) {
  v.push_back({false, false, i.esq.x, i.esq.y, f.esq.x, f.esq.y});
  v.push_back({false, false, i.dir.x, i.dir.y, f.dir.x, f.dir.y});
  v.push_back({false, true, i.cen.x, i.cen.y, f.cen.x, f.cen.y});
}

}  // namespace

std::vector<TracoCroqui> CroquiSegmento(PlantorState& st, const OpcoesCroqui& o, int32_t s, int32_t e) {
  std::vector<TracoCroqui> v;
  if (s < 1 || e <= s || e > st.nuptauxvg) return v;
  // The width is read from the bar itself, so PreencheBarra must have filled this entry before the
  // sketch is computed.
  TBarraViga& b = st.BarrasDaViga[st.NumeroBarrasViga + e - 1];
  const double bw = double(b.bwviga) / 100;
  // A point on a column gets no plaster allowance, because the beam line runs through the picked
  // point itself; a wall point is moved by `kRebocoViga` cm.
  double pS = pontoDePilar(st, s) ? 0 : kRebocoViga, pE = pontoDePilar(st, e) ? 0 : kRebocoViga;
  if (o.vigaconcretoaparente) pS = pE = 0;
  Ponto S{st.ptsvgX[u(s)], st.ptsvgY[u(s)]}, E{st.ptsvgX[u(e)], st.ptsvgY[u(e)]};
  const int32_t tS = st.ptsvgTipo[u(s)], tE = st.ptsvgTipo[u(e)];
  const TLinhaAuxiliar* guia = linhaGuia(st);
  bool naGuia = false;
  if (tS == tE && (tS == kPontoVigaParede || tS == kPontoVigaPilar)) {
    // On the first segment, with no guide yet, a misalignment below 3 mm is removed by moving the
    // start: x values of 2.000 and 2.002 both become 2.002, and the beam runs exactly vertical.
    if (s == 1 && st.temlinhaaux == 0 && st.vigareta == 1) {
      if (std::fabs(S.x - E.x) < 0.003) S.x = E.x;
      if (std::fabs(S.y - E.y) < 0.003) S.y = E.y;
    }
    if (guia) {
      sobreALinha(*guia, S);
      sobreALinha(*guia, E);
      // A guide made by AuxiLinhaViga runs through points that already include the plaster, so
      // adding it again would shift the beam twice.
      pS = pE = 0;
      naGuia = true;
    }
  } else if (tS == kPontoVigaParede && tE == kPontoVigaPilar) {
    if (guia) {
      sobreALinha(*guia, S);
    } else {
      // The start as already laid by the previous segment, when there is one.
      if (st.linhasFeitas[u(s)]) S = pontoDaReferencia(st, o.referencia, s);
    }
  } else if (tS == kPontoVigaPilar && tE == kPontoVigaParede) {
    if (guia) {
      sobreALinha(*guia, E);
    } else {
      if (st.linhasFeitas[u(e)]) E = pontoDaReferencia(st, o.referencia, e);
    }
  }
  // Rounding comes before the exact comparisons here and in normalInferior. Noise far below a
  // millimetre in a vertical segment would otherwise miss the dx == 0 case, and on a falling
  // segment the offset would point to smaller x instead of larger.
  S = {arredondaMm(S.x), arredondaMm(S.y)};
  E = {arredondaMm(E.x), arredondaMm(E.y)};
  // A point at x = 0 is a point like any other (the base point at the outer
  // wall corner puts a whole wall line there); a segment of no length has no
  // lines.
  if (S.x == E.x && S.y == E.y) return v;
  if (naGuia && (S.x == E.x || S.y == E.y)) pS = pE = 0;

  const Ponto n = normalInferior(S, E);
  TresPontos ini = tresLinhas(o.referencia, S, n, o.referencia == kCentro ? 0 : pS / 100, bw);
  const TresPontos fim = tresLinhas(o.referencia, E, n, o.referencia == kCentro ? 0 : pE / 100, bw);
  // The start is taken from the store when the point was already laid, so two bars that meet share
  // the same three points. After an arc point the start keeps its fresh value.
  if (s > 1 && st.ptsvgTipo[u(s - 1)] != kPontoVigaArco && st.linhasFeitas[u(s)]) ini = daLoja(st, s);

  // A start is stored only where no earlier straight segment has laid it: at point 1, or at point
  // 2 when the beam begins on an arc.
  if (s == 1 && st.ptsvgTipo[1] != kPontoVigaArco) guarda(st, 1, ini);
  if (s == 2 && st.ptsvgTipo[1] == kPontoVigaArco) guarda(st, 2, ini);
  guarda(st, e, fim);
  escreveBarra(b, ini, fim);
  b.cargaextra = b.reacaolaje1 = b.reacaolaje2 = 0;
  tracos(v, ini, fim);
  return v;
}

std::vector<TracoCroqui> CroquiArco(PlantorState& st, const OpcoesCroqui& o, int32_t k) {
  std::vector<TracoCroqui> v;
  if (k < 2 || k > st.nuptauxvg) return v;
  // At least one end must be an arc point. If both are, k supplies the arc, and k - 1 serves as
  // the other end.
  const int32_t pa = st.ptsvgTipo[u(k)] == kPontoVigaArco ? k : k - 1;  // the arc point
  const int32_t outro = pa == k ? k - 1 : k;
  const int32_t a = st.nudoarcovg[u(pa)], d = st.nudopontovg[u(pa)];
  if (a < 1 || a > st.NumeroDeArcosDXF || a >= kEntradasDXFarco) return v;
  const TArcoDxf& arco = st.DXFarco[a];
  double ini = arco.anguloinicial, fim = arco.angulofinal;
  // An arc that crosses angle 0 is unrolled, so 350 to 10 becomes 350 to 370 and the sweep stays
  // positive.
  if (ini > fim) fim += 360;
  // The arc is cut into eight equal parts and `d` counts from 1 at its start: on an arc from 0 to
  // 90 each part is 11.25, and d = 5 lies at 45.
  const double delta = (fim - ini) * 0.125;
  const double ad = ini + (d - 1) * delta;
  const Ponto C{arco.xc, arco.yc};
  const Ponto p1{C.x + arco.raio * std::cos(Radianos(ini)), C.y + arco.raio * std::sin(Radianos(ini))};
  const Ponto p8{C.x + arco.raio * std::cos(Radianos(fim)), C.y + arco.raio * std::sin(Radianos(fim))};
  const Ponto O{st.ptsvgX[u(outro)], st.ptsvgY[u(outro)]};
  const float dist1 = float(dist(O, p1)), dist8 = float(dist(O, p8));
  // The arc point splits the arc in two, and the beam takes the piece whose outer end is nearer
  // the other point. With the split at 45 on a 0 to 90 arc and the other point near the 90 end,
  // the piece is 45 to 90. A tie also goes to the end angle.
  if (dist8 <= dist1) {
    st.direcaoarco[u(pa)] = 1;
    ini = ad;
  } else {
    st.direcaoarco[u(pa)] = 0;
    fim = ad;
  }
  TBarraViga& b = st.BarrasDaViga[st.NumeroBarrasViga + k - 1];
  b.arcoinicio = a;
  b.tipoinicio = st.ptsvgTipo[u(k - 1)];
  b.tipofim = st.ptsvgTipo[u(k)];
  if (st.ptsvgTipo[u(k)] == kPontoVigaArco) b.arcofim = st.nudoarcovg[u(k)];
  if (st.ptsvgTipo[u(k - 1)] == kPontoVigaArco) b.arcoinicio = st.nudoarcovg[u(k - 1)];
  else b.arcoinicio = a;
  // The bar keeps its angles in ascending order even when the beam runs the arc the other way;
  // only the end coordinates written below follow the direction of travel.
  b.anguloinicio = ini;
  b.angulofim = fim;
  b.cargaextra = b.reacaolaje1 = b.reacaolaje2 = 0;

  // The line ends lie on three concentric arcs, the reference one shifted by
  // the plaster, on the side the straight segment's offsets would take.
  const double bw = double(b.bwviga) / 100;
  const double p = o.vigaconcretoaparente || o.referencia == kCentro ? 0 : kRebocoViga / 100;
  const Ponto Pi{C.x + arco.raio * std::cos(Radianos(ini)), C.y + arco.raio * std::sin(Radianos(ini))};
  const Ponto Pf{C.x + arco.raio * std::cos(Radianos(fim)), C.y + arco.raio * std::sin(Radianos(fim))};
  const Ponto S{st.ptsvgX[u(k - 1)], st.ptsvgY[u(k - 1)]};
  // The bar starts at the piece's end nearer point k - 1.
  const bool direto = dist(Pi, S) <= dist(Pf, S);
  // These two angles follow the beam from point k - 1 to point k, so `aS` may be larger than `aE`.
  const double aS = direto ? ini : fim, aE = direto ? fim : ini;
  const Ponto PS = direto ? Pi : Pf, PE = direto ? Pf : Pi;
  const Ponto nI = normalInferior(PS, PE);
  auto radial = [&](double ang) { return Ponto{std::cos(Radianos(ang)), std::sin(Radianos(ang))}; };
  auto nosArcos = [&](double ang) {
    const Ponto r = radial(ang);
    // An offset grows the radius when the outward direction agrees with the chord's normal and
    // shrinks it otherwise. For a piece from 45 to 90 on a circle of radius 5, the normal points
    // inward, so face 1 as reference, no plaster and bw = 0.20 give radii 5, 4.9 and 4.8.
    const double sinal = (r.x * nI.x + r.y * nI.y) >= 0 ? 1.0 : -1.0;
    auto em = [&](double dr) { return Ponto{C.x + r.x * (arco.raio + sinal * dr), C.y + r.y * (arco.raio + sinal * dr)}; };
    switch (o.referencia) {
      case kFace2: return TresPontos{em(-p - bw), em(-p - bw / 2), em(-p)};
      case kCentro: return TresPontos{em(-bw / 2), em(0), em(bw / 2)};
      default: return TresPontos{em(p), em(p + bw / 2), em(p + bw)};
    }
  };
  const TresPontos ti = nosArcos(aS), tf = nosArcos(aE);
  escreveBarra(b, ti, tf);
  guarda(st, k, tf);
  // Point 1 has no segment before it that could store its lines, so the first bar stores both of
  // its ends.
  if (k == 2) guarda(st, 1, ti);

  // Each drawn arc has one radius, so a single sign taken at the middle of the piece serves all
  // three.
  const double sinal = [&] {
    const Ponto r = radial((aS + aE) / 2);
    return (r.x * nI.x + r.y * nI.y) >= 0 ? 1.0 : -1.0;
  }();
  // This is the offset of the first of three lines spaced bw / 2 apart, which makes j == 1 the
  // centre line in every case. With the centre as reference and bw = 0.20 the offsets are -0.10, 0
  // and 0.10.
  const double base = o.referencia == kFace2 ? -p - bw : o.referencia == kCentro ? -bw / 2 : p;
  for (int32_t j = 0; j < 3; ++j) {
    TracoCroqui t;
    t.arco = true;
    t.centro = j == 1;
    t.xc = C.x;
    t.yc = C.y;
    t.raio = arco.raio + sinal * (base + j * bw / 2);
    t.anguloInicial = ini;
    t.anguloFinal = fim;
    v.push_back(t);
  }
  return v;
}

int32_t AuxiLinhaViga(PlantorState& st, const OpcoesCroqui& o, int32_t s, int32_t e) {
  // Only one guide exists at a time: while `temlinhaaux` is set nothing is added, and both ends
  // must have been laid first.
  if (st.temlinhaaux != 0 || st.nuptauxvg < 2 || s < 1 || e > st.nuptauxvg) return 0;
  if (!st.linhasFeitas[u(s)] || !st.linhasFeitas[u(e)]) return 0;
  const Ponto A = pontoDaReferencia(st, o.referencia, s), B = pontoDaReferencia(st, o.referencia, e);
  TLinhaAuxiliar l;
  if (std::fabs(A.x - B.x) < 0.006) l = {A.x, 0, A.x, st.Limitey};
  else if (std::fabs(A.y - B.y) < 0.006) l = {0, A.y, st.Limitex, A.y};
  else {
    // The line is extended to x = 0 and x = Limitex. Through (2, 3) and (4, 4) with Limitex = 10,
    // y1 is (12 - 8) / 2 = 2 and y2 is (4 + 10) / 2 = 7.
    const double y1 = (B.x * A.y - A.x * B.y) / (B.x - A.x);
    const double y2 = (B.x * A.y - A.x * B.y + (B.y - A.y) * st.Limitex) / (B.x - A.x);
    l = {0, y1, st.Limitex, y2};
  }
  const int32_t n = st.AcrescentaLinhaAuxiliar(l);
  if (n) st.temlinhaaux = n;
  return n;
}

std::vector<TracoCroqui> CalculaCroqui(PlantorState& st, const OpcoesCroqui& o, const std::function<void()>& auxiliar) {
  std::vector<TracoCroqui> v;
  const int32_t n = std::min(st.nuptauxvg, kMaxPontosViga);
  if (n < 2) return v;
  auto acrescenta = [&](std::vector<TracoCroqui> t) { v.insert(v.end(), t.begin(), t.end()); };
  // The first laid segment supplies the guide, and later segments are pulled onto it when
  // `vigareta` is 1. Wall segments therefore run first and column segments follow their line. The
  // callback runs only when a line was really added.
  auto guia = [&](int32_t s, int32_t e) {
    if (st.temlinhaaux == 0 && AuxiLinhaViga(st, o, s, e) && auxiliar) auxiliar();
  };
  // Pass 1: wall to wall.
  for (int32_t k = 2; k <= n; ++k)
    if (st.ptsvgTipo[u(k - 1)] == kPontoVigaParede && st.ptsvgTipo[u(k)] == kPontoVigaParede) {
      acrescenta(CroquiSegmento(st, o, k - 1, k));
      guia(k - 1, k);
    }
  // Pass 2: segments with a column kept by reference.
  if (st.nupisel > 0)
    for (int32_t k = 2; k <= n; ++k)
      if (st.ptsvgTipo[u(k - 1)] == kPontoVigaPilar || st.ptsvgTipo[u(k)] == kPontoVigaPilar) {
        acrescenta(CroquiSegmento(st, o, k - 1, k));
        guia(k - 1, k);
      }
  // Pass 3: arcs. Two neighbouring points on one arc: the first becomes a
  // wall point and the sketch is drawn again.
  st.redesenhaviga = 0;
  for (int32_t k = 2; k <= n; ++k) {
    if (st.ptsvgTipo[u(k - 1)] != kPontoVigaArco && st.ptsvgTipo[u(k)] != kPontoVigaArco) continue;
    const int32_t q = k - 1;
    if (st.ptsvgTipo[u(q)] == kPontoVigaArco) {
      // Sharing is tested by arc number on both sides, so neighbouring points on two different
      // arcs stay arc points.
      const bool antes = q >= 2 && st.ptsvgTipo[u(q - 1)] == kPontoVigaArco && st.nudoarcovg[u(q - 1)] == st.nudoarcovg[u(q)];
      const bool depois = st.ptsvgTipo[u(k)] == kPontoVigaArco && st.nudoarcovg[u(k)] == st.nudoarcovg[u(q)];
      if (antes || depois) {
        st.ptsvgTipo[u(q)] = kPontoVigaParede;
        st.PilarPontoArco[u(q)] = 1;
        // The loop stops at once and the list holds only what was computed so far; the caller sees
        // `redesenhaviga` at 1 and has to compute again.
        st.redesenhaviga = 1;
        break;
      }
    }
    acrescenta(CroquiArco(st, o, k));
  }
  return v;
}

void DesenhaVigaEntrada(PlantorState& st, const OpcoesCroqui& o, vz::Canvas& tela, const std::function<void()>& auxiliar) {
  if (st.nuptauxvg < 2) return;
  auto desenha = [&](const std::vector<TracoCroqui>& v) {
    const vz::Viewport& w = st.vista;
    tela.beginScene();
    for (const TracoCroqui& t : v) {
      tela.setStroke(vz::corDaTabela(t.centro ? st.corcentroviga : st.corviga), 1.0f,
                     t.centro ? vz::Dash::Dash : vz::Dash::Solid);
      if (t.arco) {
        // Screen y grows downwards, so angles change sign and the piece starts from its final
        // angle: 45 to 90 is drawn from -90 with a sweep of 45. Dividing the radius by Ux and Uy
        // turns metres into pixels on each axis.
        tela.drawArc({double(w.Xuniv(t.xc)), double(w.Yuniv(t.yc))}, {t.raio / w.Ux, t.raio / w.Uy}, -t.anguloFinal,
                     t.anguloFinal - t.anguloInicial);
      } else {
        tela.drawLine({double(w.Xuniv(t.x1)), double(w.Yuniv(t.y1))}, {double(w.Xuniv(t.x2)), double(w.Yuniv(t.y2))});
      }
    }
    tela.endScene();
  };
  // Computing the sketch also writes the bars and the line store and may add a guide line, so
  // drawing changes the state and is not just a view of it.
  desenha(CalculaCroqui(st, o, auxiliar));
  // The second call works with the point that the first one turned into a wall point, so its
  // segment now goes through the straight passes.
  if (st.redesenhaviga == 1) desenha(CalculaCroqui(st, o, auxiliar));
}

}  // namespace vz::plantor
