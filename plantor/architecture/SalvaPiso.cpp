#include "plantor/architecture/SalvaPiso.h"

#include <algorithm>
#include <cmath>

#include "shared/model/arquivos.h"
#include "shared/checked.h"

namespace vz::plantor {

namespace {

// Contour points a slab's arrays can hold (entries 1..19).
int32_t verticesDe(const TLaje& l) { return std::clamp(l.numerovertices, 0, kMaxVerticesLaje); }

bool participa(const TLaje& l) { return l.xref > 0 && l.contornoautomatico == 1 && l.numerovertices >= 2; }

// Length of edge e (vertex e to e + 1), in double and rounded to single.
float comprimento(const TLaje& l, int32_t e) {
  const double dx = l.xvertice[e + 1] - l.xvertice[e];
  const double dy = l.yvertice[e + 1] - l.yvertice[e];
  return float(std::sqrt(dx * dx + dy * dy));
}

bool mesmoLado(int32_t a1, int32_t b1, int32_t a2, int32_t b2) {
  return (a1 == a2 && b1 == b2) || (a1 == b2 && b1 == a2);
}

// Side codes from the summed lengths. Each sum k sets one side, compared with
// one extent of the bounding box, as the slab lies along x or along y.
void CodigoBordo(TLaje& l) {
  float P[4] = {0, 0, 0, 0};
  float N[4] = {0, 0, 0, 0};
  const int32_t nv = verticesDe(l);
  for (int32_t k = 0; k <= 3; ++k)
    for (int32_t e = 1; e <= nv - 1; ++e) {
      const float c = l.comprimentolado[k][e];
      if (c >= 0) P[k] += c;
      else N[k] += c;
    }
  static constexpr int ladoEixoX[4] = {0, 1, 2, 3};
  static constexpr int ladoEixoY[4] = {3, 0, 1, 2};
  const bool emX = l.eixo == 0;
  auto lado = [&](int k) { return emX ? ladoEixoX[k] : ladoEixoY[k]; };
  // Along x the even sums compare with lx; along y the odd ones do.
  auto extensao = [&](int k) -> double { return ((k % 2 == 0) == emX) ? double(l.lx) : double(l.ly); };
  for (int k = 0; k <= 3; ++k)
    if (double(P[k]) >= 0.6 * extensao(k)) l.condicaobordo[0][lado(k)] = 1;
  for (int k = 0; k <= 3; ++k)
    if (std::fabs(double(N[k])) >= 0.6 * extensao(k)) l.condicaobordo[0][lado(k)] = 2;
}

}  // namespace

int32_t TraduzVertice(const PlantorState& st, int32_t id) {
  if (id < 301) return id;
  const int32_t p = id / 1000;
  const int32_t q = id % 1000;
  const int32_t nj = std::min(subtraiSatura(st.numerodajuncao, kJuncaoBase), kEntradasTabJuncao - 1);
  for (int32_t j = 1; j <= nj; ++j) {
    const TJuncao& t = st.tabjuncao[j];
    if ((t.viga1 == p && t.viga2 == q) || (t.viga1 == q && t.viga2 == p)) return kJuncaoBase + j;
  }
  return id;
}

void CalculaBordosLajes(PlantorState& st) {
  const int32_t n = std::clamp(st.NumeroDeLajes, 0, kEntradasLAJES - 1);

  // 1. Reset. The side codes of a slab whose contour was given by hand are
  //    the ones typed in the edge panel and stay.
  for (int32_t s = 1; s <= n; ++s) {
    TLaje& l = st.LAJES[s];
    if (l.contornoautomatico == 1)
      for (int k = 0; k <= 3; ++k) l.condicaobordo[0][k] = 0;
    const int32_t nv = verticesDe(l);
    for (int32_t e = 1; e <= nv; ++e)
      for (int k = 0; k <= 3; ++k) l.comprimentolado[k][e] = 0;
  }

  // 2. Edges two slabs share: the same two vertices, in either order.
  for (int32_t s = 1; s <= n; ++s) {
    TLaje& a = st.LAJES[s];
    if (!participa(a)) continue;
    const int32_t na = verticesDe(a);
    for (int32_t t = s + 1; t <= n; ++t) {
      TLaje& b = st.LAJES[t];
      if (!participa(b)) continue;
      const int32_t nb = verticesDe(b);
      for (int32_t d = 1; d <= na - 1; ++d)
        for (int32_t f = 1; f <= nb - 1; ++f) {
          if (!mesmoLado(a.idvertice[d], a.idvertice[d + 1], b.idvertice[f], b.idvertice[f + 1])) continue;
          const float L = comprimento(a, d);
          for (int k = 0; k <= 3; ++k) {
            a.comprimentolado[k][d] = a.pesolado[k][d] * L;
            b.comprimentolado[k][f] = b.pesolado[k][f] * L;
          }
        }
    }
  }

  // 3. Edges on a beam that closes a free slab edge.
  const int32_t nexp = std::clamp(st.numerodadosptexpande, 0, kEntradasPtExpande - 1);
  for (int32_t s = 1; s <= n; ++s) {
    TLaje& l = st.LAJES[s];
    if (!participa(l)) continue;
    const int32_t nv = verticesDe(l);
    for (int32_t d = 1; d <= nv - 1; ++d) {
      const int32_t a = TraduzVertice(st, l.idvertice[d]);
      const int32_t b = TraduzVertice(st, l.idvertice[d + 1]);
      for (int32_t i = 1; i <= nexp; ++i) {
        const TPtExpande& p = st.ptexpande[i];
        if (!mesmoLado(p.noinicio, p.nofim, a, b)) continue;
        const int32_t v = p.viga;
        if (v >= 1 && v < kEntradasVigas && st.Vigas[v].bordolivre >= 99) {
          const float L = comprimento(l, d);
          for (int k = 0; k <= 3; ++k) l.comprimentolado[k][d] = -(l.pesolado[k][d] * L);
        }
        break;  // the first entry of that stretch decides
      }
    }
  }

  // 4. Area and equivalent spans of every slab in use; 5. side codes.
  for (int32_t s = 1; s <= n; ++s) {
    TLaje& l = st.LAJES[s];
    if (!(l.xref > 0)) continue;
    const int32_t nv = verticesDe(l);
    float S1 = 0, S2 = 0;
    for (int32_t i = 1; i <= nv - 1; ++i) {
      S1 = float(double(S1) + l.xvertice[i] * l.yvertice[i + 1]);
      S2 = float(double(S2) + l.yvertice[i] * l.xvertice[i + 1]);
    }
    l.area = std::fabs(S1 - S2) * 0.5f;
    if (l.ly > 0) {
      const float r = l.area / l.ly;
      if (l.ly > r) {
        l.lxequivalente = l.ly;
        l.lyequivalente = r;
      } else {
        l.lxequivalente = r;
        l.lyequivalente = l.ly;
      }
    } else {
      // A contour without a smaller extent has no equivalent rectangle:
      // the spans are the extents themselves instead of a division by zero.
      l.lxequivalente = l.lx;
      l.lyequivalente = l.ly;
    }
    if (l.contornoautomatico == 1) CodigoBordo(l);
  }
}

bool AlterouDadosCalculo(const std::string& obra, int32_t piso, int32_t numeroDeVigas, std::string* erro) {
  const auto caminho = caminhoVigas(obra, piso);
  if (caminho.empty()) return true;
  auto r = marcarVigasNaoCalculadas(caminho, numeroDeVigas);
  if (!r.ok() && erro) *erro = r.erro();
  return r.ok();
}

bool Image35Click(PlantorState& st, Salvalancamento& dlg, const JanelaPiso& j) {
  auto critica = [&](const std::string& texto) {
    if (j.mensagens) j.mensagens->mostra(kTituloCritica, texto);
  };
  // The checks come first: a refused save changes nothing.
  if (st.LeuDxf == 0) return false;
  if (st.desenhoescalonado == 0) {
    critica(" Arquitetuna ainda não foi escalonada");
    return false;
  }
  if (st.PontoBaseInformado == 0) {
    critica(" Ponto Base não informado");
    return false;
  }

  // The foundation holds no beams, bars, openings, links or slabs.
  if (st.PisoAtivo == st.Cabecalho.NumeroDePisos) {
    st.NumeroBarrasViga = 0;
    st.numerojanelas = 0;
    st.NumeroDeVigas = 0;
    st.nuvinculos = 0;
    st.NumeroDeLajes = 0;
  }
  dlg.NuBarrasVigaDestino = st.NumeroBarrasViga;
  dlg.numerojanelasDestino = st.numerojanelas;
  dlg.NumeroDeVigasDestino = st.NumeroDeVigas;
  dlg.nuvinculosDestino = st.nuvinculos;
  dlg.NumeroDeLajesDestino = st.NumeroDeLajes;
  dlg.copiaarquiterura = 1;
  dlg.PisoDestino = st.PisoAtivo;

  if (st.AlterouVinculos > 0) {
    std::string erro;
    if (!AlterouDadosCalculo(j.ObraEmUso, st.PisoAtivo, st.NumeroDeVigas, &erro))
      critica(" As vigas do modelo deste piso não puderam ser marcadas para novo cálculo: " + erro);
  }

  CalculaBordosLajes(st);

  ZoomDoPiso z;
  if (j.DeltaZoom) z.DeltaZoom = *j.DeltaZoom;
  if (j.DeltaZoomINOUT) z.DeltaZoomINOUT = *j.DeltaZoomINOUT;
  dlg.Show();
  std::string erro;
  if (!dlg.Button2Click(st, j.ObraEmUso, j.tipochamada, st.Cabecalho, z, &erro, j.processaMensagens)) {
    critica(" Piso não foi salvo. " + erro);
    return false;
  }
  // The links are saved: the beam records need no further marking until they
  // change again.
  st.AlterouVinculos = 0;
  if (j.mostraSalvo) j.mostraSalvo();
  return true;
}

bool SalvaAoFechar(PlantorState& st, Salvalancamento& dlg, const JanelaPiso& j, bool marcadorNaoSalvoVisivel) {
  if (!marcadorNaoSalvoVisivel) return true;
  if (j.mensagens) j.mensagens->mostra(kTituloCritica, "Piso Ativo não tinha sido  Salvo");
  return Image35Click(st, dlg, j);
}

}  // namespace vz::plantor
