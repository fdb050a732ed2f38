/*
 * Turns picked or typed points into auxiliary lines, finds where those lines cross the drawing or
 * one another, and stores the crossings as snap points. GeraALinha checks the input and hands over
 * to GeraLinhasAuxiliares, which appends the lines and runs GeraPontosIntersecao, which finishes
 * through FimLinhasAuxiliares. The steps share aux.linhaatual, the line count before the build: it
 * tells the crossing pass where to start and what count to restore if the crossings do not fit.
 * Segments meant for the drawing itself go through AcrescentaLinhaAoDesenho and get no crossing
 * pass.
 */
#include "plantor/architecture/LinhasAuxiliares.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "plantor/architecture/Escalonamento.h"
#include "plantor/architecture/OrdemTroca.h"
#include "shared/geometry.h"

namespace vz::plantor {

namespace {

void chama(const std::function<void()>& f) {
  if (f) f();
}

// Returns false so that a refusal can show its text and leave the command in one statement.
bool critica(const PlantorState& st, const char* texto) {
  st.Avisa(kTituloCriticaAuxiliar, texto);
  return false;
}

// Entry 0 of the tables is unused, so a count is held to 0 .. entradas - 1 before it bounds a
// loop.
int32_t conta(int32_t n, int32_t entradas) { return std::clamp(n, 0, entradas - 1); }

// Rejects 0 (no pick) as well as kPontoDoMouse when that marker lies beyond the point count, so
// neither is used as an index into DXFponto.
bool pontoValido(const PlantorState& st, int32_t i) {
  return i >= 1 && i <= conta(st.NumeroDePontosDxf, kEntradasDXFponto);
}

struct Ponto {
  double x, y;
};

// Whether `n` more auxiliary lines fit; says so when they do not.
bool cabemLinhas(const PlantorState& st, int32_t n) {
  // Lines occupy entries 1 .. kEntradasDXFaux - 1; with 10 entries and 8 lines, one more fits and
  // two do not.
  if (st.numerolinhasaux + n < kEntradasDXFaux) return true;
  st.AvisaTabelaCheia("Linhas Auxiliares", kEntradasDXFaux - 1);
  return false;
}

}  // namespace

// The order of the tests sets the precedence: two points win over one, and the typed fields are
// read only when nothing is picked.
bool GeraALinha(PlantorState& st, EstadoLinhasAuxiliares& aux, PontosEscolhidos& p, std::string_view textoX1,
                std::string_view textoY1, ContextoLinhasAuxiliares& ctx) {
  // Two points.
  if (p.Ptinter > 0 || p.tem2Mouse) {
    if (!aux.UsaMouse) {
      if (p.Ptinter == p.pontodxf1) return critica(st, kCriticaPontosIguais);
      if (!pontoValido(st, p.Ptinter) || !pontoValido(st, p.pontodxf1))
        return critica(st, " Selecione novamente os dois pontos da linha.");
      const TPontoDxf& a = st.DXFponto[p.Ptinter];
      const TPontoDxf& b = st.DXFponto[p.pontodxf1];
      // An auxiliary line through two snap points must be oblique; a segment for the drawing may
      // be vertical or horizontal and only needs two distinct ends.
      if (!aux.geralinhanodxf) {
        if (a.x == b.x) return critica(st, kCriticaMesmaOrdenadaX);
        if (a.y == b.y) return critica(st, kCriticaMesmaOrdenadaY);
      } else {
        // The segment goes into the drawing; the picks stay as they are.
        if (a.x == b.x && a.y == b.y) return critica(st, kCriticaPontosIguais);
        if (!AcrescentaLinhaAoDesenho(st, b.x, b.y, a.x, a.y)) return false;
        if (ctx.linhaDeStatus) ctx.linhaDeStatus(kPromptLinhaGerada);
        return true;
      }
    }
    return GeraLinhasAuxiliares(st, aux, p, ctx);
  }
  // One point.
  if (p.pontodxf1 > 0 || p.tem1Mouse) return GeraLinhasAuxiliares(st, aux, p, ctx);
  // The typed point: both coordinates must be numbers; 0 and negative
  // values are coordinates like any other.
  const std::optional<double> x = MedidaDigitada(textoX1), y = MedidaDigitada(textoY1);
  if (!x || !y) return critica(st, kCriticaCoordenadaInvalida);
  const PontoDigitado d{*x, *y};
  return GeraLinhasAuxiliares(st, aux, p, ctx, &d);
}

bool GeraLinhasAuxiliares(PlantorState& st, EstadoLinhasAuxiliares& aux, PontosEscolhidos& p,
                          ContextoLinhasAuxiliares& ctx, const PontoDigitado* digitado) {
  // Must be taken before any line is appended, because the crossing pass starts at linhaatual + 1
  // and its rollback returns to this count.
  aux.linhaatual = st.numerolinhasaux;
  std::vector<TLinhaAuxiliar> novas;
  if (p.tem2Mouse || p.Ptinter > 0) {
    Ponto a, b;
    // The marker is no index into DXFponto, so the mouse case is settled first and takes both
    // points from the mouse coordinates.
    if (p.tem2Mouse || p.Ptinter == kPontoDoMouse) {
      if (!p.tem1Mouse || !p.tem2Mouse) return critica(st, " Selecione novamente os dois pontos da linha.");
      p.Ptinter = kPontoDoMouse;
      a = {p.XXX1Mouse, p.YYY1Mouse};
      b = {p.XXX2Mouse, p.YYY2Mouse};
    } else {
      if (!pontoValido(st, p.Ptinter) || !pontoValido(st, p.pontodxf1))
        return critica(st, " Selecione novamente os dois pontos da linha.");
      a = {st.DXFponto[p.Ptinter].x, st.DXFponto[p.Ptinter].y};
      b = {st.DXFponto[p.pontodxf1].x, st.DXFponto[p.pontodxf1].y};
    }
    if (a.x == b.x && a.y == b.y) return critica(st, kCriticaPontosIguais);
    // For a column the line stays the picked segment; otherwise it is stretched across the
    // drawing.
    if (ctx.incluirpilar == 1) {
      novas.push_back(TLinhaAuxiliar{a.x, a.y, b.x, b.y, 0});
    } else if (a.y == b.y) {
      // A horizontal line has no crossing with y = 0: it spans the drawing.
      novas.push_back(TLinhaAuxiliar{0, a.y, st.MaximoDxfX, a.y, 0});
    } else {
      // k is the change of x per unit of y, used to find x at y = 0 and at y = MaximoDxfY. Through
      // (2, 1) and (4, 2) with MaximoDxfY = 10, k = 2 and the line runs from (0, 0) to (20, 10). A
      // vertical line gives k = 0 and keeps its x.
      const double k = (b.x - a.x) / (b.y - a.y);
      novas.push_back(TLinhaAuxiliar{a.x + (0 - a.y) * k, 0, a.x + (st.MaximoDxfY - a.y) * k, st.MaximoDxfY, 0});
    }
  } else {
    Ponto q;
    if (p.tem1Mouse) {
      p.pontodxf1 = kPontoDoMouse;
      q = {p.XXX1Mouse, p.YYY1Mouse};
    } else if (p.pontodxf1 > 0) {
      if (!pontoValido(st, p.pontodxf1)) return critica(st, " Selecione novamente o ponto da linha.");
      q = {st.DXFponto[p.pontodxf1].x, st.DXFponto[p.pontodxf1].y};
    } else if (digitado) {
      q = {digitado->x, digitado->y};
    } else {
      return critica(st, kCriticaCoordenadaInvalida);
    }
    // The point (3, 5) gives x = 3 over the full height, y = 5 over the full width, or both, as
    // the check boxes say.
    if (aux.AuxiVertical) novas.push_back(TLinhaAuxiliar{q.x, 0, q.x, st.MaximoDxfY, 0});
    if (aux.AuxiHorizontal) novas.push_back(TLinhaAuxiliar{0, q.y, st.MaximoDxfX, q.y, 0});
  }
  // Room is checked for the whole batch, so a vertical and horizontal pair is never half appended.
  if (!cabemLinhas(st, int32_t(novas.size()))) return false;
  for (const TLinhaAuxiliar& l : novas) st.DXFaux[++st.numerolinhasaux] = l;
  return GeraPontosIntersecao(st, aux, p, ctx);
}

// Crossings are gathered in a local list and reach DXFponto only once the total is known to fit.
// In beam modes 1 and 2 the new lines are crossed with other auxiliary lines; otherwise with
// drawing lines and polyline sides.
bool GeraPontosIntersecao(PlantorState& st, EstadoLinhasAuxiliares& aux, PontosEscolhidos& p,
                          ContextoLinhasAuxiliares& ctx) {
  const int32_t modoViga = ctx.crialinhauxiliar ? *ctx.crialinhauxiliar : 0;
  const int32_t total = conta(st.numerolinhasaux, kEntradasDXFaux);
  const int32_t primeira = std::max(0, aux.linhaatual) + 1;
  std::vector<TPontoDxf> novos;
  for (int32_t n = primeira; n <= total; ++n) {
    const TLinhaAuxiliar L = st.DXFaux[n];
    double xi = 0, yi = 0;
    int32_t erro = 0;
    if (modoViga == 1 || modoViga == 2) {
      for (int32_t k = 1; k <= total - 1; ++k) {
        const TLinhaAuxiliar& o = st.DXFaux[k];
        if (k == n) continue;
        vz::interseccaoReal(L.x1, L.y1, L.x2, L.y2, o.x1, o.y1, o.x2, o.y2, xi, yi, erro);
        if (erro == 0) novos.push_back(TPontoDxf{xi, yi, kPontoAuxAux, k, n, kLayerPontoAuxiliar});
      }
    } else {
      for (int32_t k = 1, nl = conta(st.NumeroDeLinhasDXF, kEntradasDXFlinha); k <= nl; ++k) {
        const TLinhaDxf& d = st.DXFlinha[k];
        vz::interseccaoRealReta2(L.x1, L.y1, L.x2, L.y2, d.x1, d.y1, d.x2, d.y2, xi, yi, 0.2, erro);
        if (erro == 0) novos.push_back(TPontoDxf{xi, yi, kPontoAuxLinha, k, n, d.layer});
      }
      for (int32_t q = 1, np = conta(st.NumeroDePolilinesDXF, kEntradasDXFpoliline); q <= np; ++q) {
        const TPolilineDxf& pl = st.DXFpoliline[q];
        const int32_t primeiro = std::clamp(pl.primeirolado, 1, kMaxLadosPoliline);
        // Limits the sides so that primeiro + lados - 1 stays within kMaxLadosPoliline, whatever
        // counts the polyline carries.
        const int32_t lados = std::clamp(pl.numerolados, 0, kMaxLadosPoliline + 1 - primeiro);
        for (int32_t s = 0; s < lados; ++s) {
          const TLadoPoliline& v1 = st.DXFladospoliline[primeiro + s];
          // The last side returns to the first vertex: four sides from entry 10 join 10-11, 11-12,
          // 12-13 and 13-10.
          const TLadoPoliline& v2 = st.DXFladospoliline[s + 1 < lados ? primeiro + s + 1 : primeiro];
          vz::interseccaoRealReta2(L.x1, L.y1, L.x2, L.y2, v1.x, v1.y, v2.x, v2.y, xi, yi, 0.2, erro);
          if (erro == 0) novos.push_back(TPontoDxf{xi, yi, kPontoAuxPoliline, q, s, pl.layer});
        }
      }
    }
  }
  // The sum is taken in 64 bits, so a large number of crossings cannot overflow it.
  if (st.NumeroDePontosDxf + int64_t(novos.size()) >= kLimitePontos) {
    st.Avisa(kTituloErroInterno, kMsgPontosDxf);
    st.numerolinhasaux = std::clamp(aux.linhaatual, 0, kEntradasDXFaux - 1);  // the new lines go back
    return false;
  }
  for (const TPontoDxf& q : novos) st.DXFponto[++st.NumeroDePontosDxf] = q;
  if (!novos.empty()) st.pontosOrdenados = 0;

  // modoViga is nonzero only when the pointer is set, so the mode can be cleared through it
  // without another test.
  if (modoViga == 1 || modoViga == 2) {
    if (ctx.linhaDeStatus) ctx.linhaDeStatus("Continue informando a viga.");
    *ctx.crialinhauxiliar = 0;
  }
  FimLinhasAuxiliares(st, aux, ctx);
  // While a beam is being edited the picks are left as they are for that command.
  if (ctx.manipulaviga == 1) return true;
  p.limpaMouse();
  p.Ptinter = p.pontodxf1 = p.pontodxf2 = 0;
  if (ctx.incluirpilar == 1) {
    chama(ctx.redesenha);
    return true;
  }
  chama(ctx.limpaComandos);
  // FimLinhasAuxiliares may just have set this to 0; it is set to 2 after the commands are cleared
  // so the tool waits for the next pick.
  aux.crialinhaauxiliar = 2;
  chama(ctx.rearmaPainel);
  return true;
}

void FimLinhasAuxiliares(PlantorState& st, EstadoLinhasAuxiliares& aux, ContextoLinhasAuxiliares& ctx) {
  if (st.pontosOrdenados == 0) OrdenaPontosDxf(st);
  if (ctx.incluirpilar == 1 || ctx.incluirviga == 1) return;
  chama(ctx.fechaPainel);
  chama(ctx.limpaComandos);
  aux.crialinhaauxiliar = 0;
}

// Only the count is reset; later builds overwrite the entries from 1 on.
void LimpaLinhasAuxiliares(PlantorState& st) { st.numerolinhasaux = 0; }

bool AcrescentaLinhaAoDesenho(PlantorState& st, double x1, double y1, double x2, double y2) {
  // A provisional number, since the ordering below renumbers the lines.
  const int32_t n = st.NumeroDeLinhasDXF + 1;
  if (!st.AcrescentaLinhaDxf(TLinhaDxf{x1, y1, x2, y2, n, 1})) return false;
  OrdenaLinhasDxf(st);
  return true;
}

bool LinhaDigitadaAoDesenho(PlantorState& st, std::string_view x1, std::string_view y1, std::string_view x2,
                            std::string_view y2) {
  const auto a = MedidaDigitada(x1), b = MedidaDigitada(y1), c = MedidaDigitada(x2), d = MedidaDigitada(y2);
  if (!a || !b || !c || !d) return critica(st, kCriticaCoordenadaInvalida);
  // Tested after the number check, so an invalid field is still reported, while four zeros end
  // silently. A line with just one end at the origin is accepted.
  if (*a == 0 && *b == 0 && *c == 0 && *d == 0) return false;
  if (*a == *c && *b == *d) return critica(st, kCriticaPontosIguais);
  return AcrescentaLinhaAoDesenho(st, *a, *b, *c, *d);
}

}  // namespace vz::plantor
