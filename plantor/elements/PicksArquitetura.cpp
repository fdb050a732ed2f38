/*
 * Runs the pick steps that turn a canvas click into a chosen point. Each step searches for a point
 * near the click, records it in `PontosEscolhidos` or in the state, sets `marca` where the marker
 * belongs, and returns whether the command goes on or ends. When the search fails the step shows a
 * critique, ends, and leaves `marca` as the caller gave it.
 */
#include "plantor/elements/PicksArquitetura.h"

#include "shared/numbers.h"

namespace vz::plantor {

namespace {

Seguimento naoEncontrado(const PlantorState& st) {
  st.Avisa(kTituloCritica, kCriticaPontoNaoEncontrado);
  return Seguimento::Termina;
}

}  // namespace

Seguimento PickEscala(const PlantorState& st, PontosEscolhidos& p, double xp, double yp, std::optional<Marca>& marca,
                      bool& segundo) {
  segundo = false;
  const int32_t i = PontoDxfMaisProximo(st, xp, yp);
  // Index 0 means that no point was found, so entry 0 of the table is never taken as a point.
  if (i == 0) return naoEncontrado(st);
  marca = Marca{st.DXFponto[i].x, st.DXFponto[i].y};
  // Once both are held, a further click replaces the second alone: picks 5, 9 and 12 leave the
  // pair 5 and 12.
  if (p.pontodxf1 != 0) p.pontodxf2 = i;
  else p.pontodxf1 = i;
  segundo = p.pontodxf2 != 0;
  return Seguimento::Continua;
}

Seguimento PickPontoBase(PlantorState& st, PontosEscolhidos& p, double xp, double yp, std::optional<Marca>& marca) {
  // Cleared before the search, so that even a failed pick drops a point held from an earlier step.
  p.pontodxf1 = 0;
  const int32_t i = PontoDxfMaisProximo(st, xp, yp);
  if (i == 0) return naoEncontrado(st);
  marca = Marca{st.DXFponto[i].x, st.DXFponto[i].y};
  st.pontobasex = st.DXFponto[i].x;
  st.pontobasey = st.DXFponto[i].y;
  p.pontoBaseEscolhido = true;
  return Seguimento::Continua;
}

std::string TextoCotaPontoBase(double v) { return vz::commaFormat("%.3lf", v); }

Seguimento PickPontoAuxiliar(PlantorState& st, const EstadoLinhasAuxiliares& aux, PontosEscolhidos& p, double xp,
                             double yp, int32_t manipulaviga, std::optional<Marca>& marca, bool& mostraPainel,
                             bool& escondeUsaMouse) {
  mostraPainel = escondeUsaMouse = false;
  if (aux.UsaMouse) {
    // Any point is a point, 0 and negative coordinates included.
    if (!p.tem1Mouse) {
      p.tem1Mouse = true;
      p.XXX1Mouse = xp, p.YYY1Mouse = yp;
      marca = Marca{xp, yp};
      escondeUsaMouse = mostraPainel = true;
      return Seguimento::Termina;
    }
    // Exact comparison: only the very same coordinates are refused. The first point stays held, so
    // the next click can still give the second.
    if (xp == p.XXX1Mouse && yp == p.YYY1Mouse) {
      st.Avisa(kTituloCriticaAuxiliar, kCriticaPontosIguais);
      return Seguimento::Termina;
    }
    // Equal x or equal y give a vertical or a horizontal line.
    p.tem2Mouse = true;
    p.XXX2Mouse = xp, p.YYY2Mouse = yp;
    marca = Marca{xp, yp};
    mostraPainel = true;
    return Seguimento::Termina;
  }
  if (manipulaviga == 1 && st.ptpilar) {
    int32_t pilar = 0, ponto = 0;
    if (!ProcuraPontoPilar(st, xp, yp, pilar, ponto) || pilar == 0) {
      p.pontodxf1 = p.pontodxf2 = 0;
      return naoEncontrado(st);
    }
    // Tested before anything is stored, so a refused click leaves the chosen points and the list
    // as they were. With 11 references the twelfth is accepted; with 12 the click ends here.
    if (st.nupisel + 1 > kMaxPilaresReferencia) {
      st.AvisaTabelaCheia("Pilares de referência da viga", kMaxPilaresReferencia);
      return Seguimento::Termina;
    }
    p.pontodxf1 = pilar;
    p.pontodxf2 = ponto;
    const double x = st.DXFpilar[pilar].xcontorno[ponto], y = st.DXFpilar[pilar].ycontorno[ponto];
    if (!p.tem1Mouse) {
      p.tem1Mouse = true;
      p.XXX1Mouse = x, p.YYY1Mouse = y;
    } else {
      p.tem2Mouse = true;
      p.XXX2Mouse = x, p.YYY2Mouse = y;
    }
    // Counted first, so the first reference goes to index 1. `Vpilar` and `Vponto` run in
    // parallel: the same index holds the column and its outline point.
    ++st.nupisel;
    st.Vpilar[std::size_t(st.nupisel)] = pilar;
    st.Vponto[std::size_t(st.nupisel)] = ponto;
    marca = Marca{x, y};
    mostraPainel = true;
    return Seguimento::Continua;
  }
  int32_t i = 0;
  const bool achou = ProcuraPontoDxf(st, xp, yp, kTodosOsTipos, i);
  // Stored before the result is tested, so a failed search also replaces the index held before.
  p.pontodxf1 = i;
  if (!achou) return naoEncontrado(st);
  marca = Marca{st.DXFponto[i].x, st.DXFponto[i].y};
  mostraPainel = true;
  return Seguimento::Continua;
}

}  // namespace vz::plantor
