/*
 * Turns the slab panel's typed texts into checked numbers and applies the panel's commands to the
 * slab table of the state. The texts pass through numero and LeValoresLaje before SalvaLaje
 * touches a slab, so a refused box leaves the slab as it was. The table counts from 1, and a
 * removed slab stays in it as a hole with reference point (0, 0), which the pick skips and saving
 * refuses.
 */
#include "plantor/model/ComandosLaje.h"

#include <algorithm>
#include <cmath>

#include "shared/numbers.h"

namespace vz::plantor {

namespace {

constexpr const char* kTituloDados = " Crítica da entrada de dados ";

// Leaves v untouched on failure, so a caller keeps its default. The 1e7 bound also keeps the
// double well inside the range of the float it is narrowed to.
bool numero(const PlantorState& st, const std::string& texto, const char* campo, float& v) {
  const std::optional<double> d = vz::parseUserNumber(texto);
  if (!d || !std::isfinite(*d) || std::fabs(*d) > 1e7) {
    st.Avisa(kTituloDados, std::string(" Valor inválido em ") + campo + ": \"" + texto + "\"");
    return false;
  }
  v = float(*d);
  return true;
}

}  // namespace

std::optional<ValoresLaje> LeValoresLaje(const PlantorState& st, const CamposLaje& c, const PickersLaje& p) {
  ValoresLaje v;
  if (!numero(st, c.rebaixotxt, "Rebaixo", v.rebaixo) || !numero(st, c.alturalajetxt, "Altura", v.alturalaje) ||
      !numero(st, c.cargaadilajetxt, "Carga Adicional", v.cargaadicional) ||
      !numero(st, c.hrevesttxt, "Revestimento", v.hrevestimento) ||
      !numero(st, c.hcontrapisotxt, "Contrapiso", v.hcontrapiso))
    return std::nullopt;
  if (v.alturalaje <= 0 || v.rebaixo < 0 || v.cargaadicional < 0 || v.hrevestimento < 0 || v.hcontrapiso < 0) {
    st.Avisa(kTituloDados, " Altura da laje deve ser maior que zero; rebaixo, carga e espessuras não negativos.");
    return std::nullopt;
  }
  // These five boxes are read only for the mixed type. With another type their text cannot stop
  // the command, and dimensaomista keeps its defaults.
  if (c.tipolaje == kLajeMista) {
    // The names follow the order of c.mista, where Edit44 comes before Edit43, so the critique
    // names the box that was read.
    static const char* nomes[5] = {"Edit40", "Edit41", "Edit42", "Edit44", "Edit43"};
    for (int i = 0; i < 5; ++i)
      if (!numero(st, c.mista[i], nomes[i], v.dimensaomista[i])) return std::nullopt;
  }
  v.tipolaje = std::clamp(c.tipolaje, int32_t(kLajePre), int32_t(kLajeTrelica));
  v.duasdirecoes = c.CheckBox3;
  v.contornoautomatico = c.CheckBox1;
  v.NumeroUSOS = p.NumeroUSOS;
  v.PadReveste = p.PadReveste;
  v.PadRegularizacao = p.PadRegularizacao;
  v.PadLajeMista = p.PadLajeMista;
  return v;
}

bool PodeAbrirPainelLaje(const PlantorState& st, int32_t NumeroDePisos) {
  if (st.LeuDxf == 0) return false;
  const char* msg = nullptr;
  if (st.PisoAtivo == NumeroDePisos) msg = " No Piso Fundação não tem Lajes";
  else if (st.desenhoescalonado == 0) msg = " Arquitetuna ainda não foi escalonada";
  else if (st.PontoBaseInformado == 0) msg = " Ponto Base não informado";
  else if (st.NumeroDePilaresDxf == 0) msg = " Primeiro lance os Pilares";
  else if (st.NumeroDeVigas == 0) msg = " Primeiro lance as Vigas";
  if (msg) {
    st.Avisa(kTituloDados, msg);
    return false;
  }
  return true;
}

// With eixo 1 panel side 1 goes to slab side 4, 2 to 1, 3 to 2 and 4 to 3. For example, {2, 0, 1,
// -1} stores 2 in side 4, 0 in side 1 and 1 in side 2, and side 3 keeps its code. BordosDoPainel
// must use the same turn, or the panel would show codes on the wrong sides.
void GravaBordos(TLaje& l, const int32_t (&bordos)[4]) {
  for (int32_t n = 1; n <= 4; ++n) {
    const int32_t c = bordos[n - 1];
    if (c < 0 || c > 2) continue;
    const int32_t lado = l.eixo == 1 ? (n == 1 ? 4 : n - 1) : n;
    l.condicaobordo[0][lado - 1] = c;
  }
}

void BordosDoPainel(const TLaje& l, int32_t (&bordos)[4]) {
  for (int32_t n = 1; n <= 4; ++n) {
    const int32_t lado = l.eixo == 1 ? (n == 1 ? 4 : n - 1) : n;
    bordos[n - 1] = l.condicaobordo[0][lado - 1];
  }
}

bool SalvaLaje(PlantorState& st, const CamposLaje& c, const PickersLaje& p, const int32_t (&bordos)[4]) {
  const int32_t k = st.AchouALaje;
  // AchouALaje must point at a live entry, since a removed slab has xref 0.
  if (k < 1 || k > std::min(st.NumeroDeLajes, kEntradasLAJES - 1) || !(st.LAJES[k].xref > 0)) {
    st.Avisa(kTituloDados, " Selecione a Laje a alterar");
    return false;
  }
  const std::optional<double> apelido = vz::parseUserNumber(c.apelidolaje);
  // Only whole numbers from 0 to 99999 pass; the cast to int32_t below relies on it.
  if (!apelido || *apelido != std::floor(*apelido) || *apelido < 0 || *apelido > 99999) {
    st.Avisa(kTituloDados, " Valor inválido em número da laje: \"" + c.apelidolaje + "\"");
    return false;
  }
  const std::optional<ValoresLaje> v = LeValoresLaje(st, c, p);
  if (!v) return false;
  TLaje& l = st.LAJES[k];
  l.numeroapelido = int32_t(*apelido);
  l.rebaixo = v->rebaixo;
  l.alturalaje = v->alturalaje;
  l.cargaadicional = v->cargaadicional;
  l.tipolaje = v->tipolaje;
  // 1 means one direction and 2 both. The next line puts 0 for the two types where the choice does
  // not apply.
  l.duasdirecoes = 1 + (c.CheckBox3 ? 1 : 0);
  if (l.tipolaje == kLajePre || l.tipolaje == kLajeMacica) l.duasdirecoes = 0;
  l.codigouso = p.NumeroUSOS;
  l.codigorevestimento = p.NumeroREVESTES;
  l.codigoregularizacao = p.NrRegulariza;
  l.hrevestimento = v->hrevestimento;
  l.hcontrapiso = v->hcontrapiso;
  l.contornoautomatico = c.CheckBox1 ? 1 : 0;
  if (l.tipolaje == kLajeMista) {
    std::copy(std::begin(v->dimensaomista), std::end(v->dimensaomista), l.dimensaomista);
    l.tijolomista = p.MaterialLajeMista;
  }
  // With the automatic contour on, the side codes already in the slab stay.
  if (l.contornoautomatico == 0) GravaBordos(l, bordos);
  return true;
}

std::optional<double> PassoEspessura(const std::string& texto, int sinal) {
  const std::optional<double> d = vz::parseUserNumber(texto);
  if (!d || !std::isfinite(*d)) return std::nullopt;
  // "6,8" stepped up gives 7.0, not 7.3, and "0,3" stepped down gives 0.0.
  return sinal > 0 ? std::min(*d + 0.5, 7.0) : std::max(*d - 0.5, 0.0);
}

int32_t PaginaIndice(int32_t indice, int sinal, int32_t ultimo) {
  if (ultimo < 1) return indice;  // an empty table offers nothing
  return std::clamp(indice + (sinal > 0 ? 1 : -1), 1, ultimo);
}

int32_t LajeMaisProxima(const PlantorState& st, double x, double y) {
  int32_t r = 0;
  double melhor = 99999;
  for (int32_t i = 1, n = std::clamp(st.NumeroDeLajes, 0, kEntradasLAJES - 1); i <= n; ++i) {
    const TLaje& l = st.LAJES[i];
    if (l.xref == 0 && l.yref == 0) continue;
    const double d = std::hypot(l.xref - x, l.yref - y);
    // The strict comparison keeps the lower index when two slabs are equally near.
    if (d < melhor) {
      melhor = d;
      r = i;
    }
  }
  return r;
}

void RetiraLaje(PlantorState& st, int32_t k) {
  if (k < 1 || k > std::min(st.NumeroDeLajes, kEntradasLAJES - 1)) return;
  st.LAJES[k].xref = 0;
  st.LAJES[k].yref = 0;
  // Removing slab 3 of 5 leaves a hole and the count at 5, so the other indexes stay valid;
  // removing slab 5 lowers the count to 4.
  if (k == st.NumeroDeLajes) --st.NumeroDeLajes;
}

}  // namespace vz::plantor
