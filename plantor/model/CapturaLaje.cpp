#include "plantor/model/CapturaLaje.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "plantor/model/ClassificaAmbiente.h"
#include "plantor/model/GrafoVigas.h"
#include "shared/encoding.h"
#include "shared/geometry.h"

namespace vz::plantor {

namespace {

int32_t conta(int32_t n, int32_t entradas) { return std::clamp(n, 0, entradas - 1); }

// A node a ring can pass through: a column or a junction (not a free end).
bool real(int32_t no) { return NoPilar(no) || (NoJuncao(no) && no < kNoInicioLivre); }

bool contem(const std::vector<int32_t>& c, int32_t no) { return std::find(c.begin(), c.end(), no) != c.end(); }

std::string mensagemComTexto(const char* fmt, const std::string& texto) {
  const std::string t = vz::cp1252ToUtf8(texto);
  std::string r;
  for (const char* p = fmt; *p; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      r += t;
      ++p;
    } else {
      r += *p;
    }
  }
  return r;
}

// A bar met by a line through the room point.
struct Cruzamento {
  int32_t viga = 0, posicao = 0;  // beam and position of the bar in its list
  double dist = 9999;
};

const TBarraViga* barraDe(const PlantorState& st, int32_t viga, int32_t pos) {
  if (viga < 1 || viga >= kEntradasVigas) return nullptr;
  const TViga& vg = st.Vigas[viga];
  if (pos < 1 || pos > std::min(vg.numerobarras, kMaxBarrasPorViga)) return nullptr;
  const int32_t b = vg.barras[pos];
  return (b >= 1 && b < kEntradasBarrasDaViga) ? &st.BarrasDaViga[b] : nullptr;
}

// Steps 5-6: the bars met by the line through (x, y) and (x + dx, y + dy),
// each crossing on the bar's centre line: the nearest one on each side of
// (x, y), so that the room lies between them. (The two nearest whatever their
// side would take, for a room name nearer the far beam of the next room than
// its own beam on the other side, a ring that runs round the next room too.)
// A side with no bar leaves its crossing empty.
void doisMaisProximos(const PlantorState& st, double x, double y, double dx, double dy, Cruzamento& a,
                      Cruzamento& b) {
  a = b = Cruzamento{};
  for (int32_t i = 1, nv = conta(st.NumeroDeVigas, kEntradasVigas); i <= nv; ++i) {
    const int32_t nb = std::clamp(st.Vigas[i].numerobarras, 0, kMaxBarrasPorViga);
    for (int32_t j = 1; j <= nb; ++j) {
      const TBarraViga* br = barraDe(st, i, j);
      if (!br) continue;
      double xi = 0, yi = 0;
      int32_t erro = 999;
      interseccaoRealReta2(x, y, x + dx, y + dy, br->xcentroinicio, br->ycentroinicio, br->xcentrofim,
                           br->ycentrofim, xi, yi, 0.0, erro);
      if (erro != 0) continue;
      const double d = std::hypot(xi - x, yi - y);
      Cruzamento& lado = (xi - x) * dx + (yi - y) * dy >= 0 ? a : b;
      if (d < lado.dist) lado = {i, j, d};
    }
  }
  if (a.viga == 0) std::swap(a, b);
}

struct Trecho {
  int32_t ini = 0, fim = 0;
};

// Steps 8-9: the nodes at either side of a starting bar along its beam.
Trecho trechoDe(const PlantorState& st, const Cruzamento& c) {
  Trecho t;
  if (c.viga == 0) return t;
  const TBarraViga* br = barraDe(st, c.viga, c.posicao);
  if (!br) return t;
  if (NoPilar(br->pilarinicio)) {
    t.ini = br->pilarinicio;
  } else {
    for (int32_t j = c.posicao; j >= 1 && t.ini == 0; --j) {
      const TBarraViga* b = barraDe(st, c.viga, j);
      if (!b) continue;
      if (NoPilar(b->pilarinicio)) t.ini = b->pilarinicio;
      else if (b->nvigasinicio > 0) t.ini = ProcuraJuncao(st, c.viga, b->vigasinicio[1]);
    }
  }
  if (NoPilar(br->pilarfim)) {
    t.fim = br->pilarfim;
  } else {
    const int32_t nb = std::clamp(st.Vigas[c.viga].numerobarras, 0, kMaxBarrasPorViga);
    for (int32_t j = c.posicao; j <= nb && t.fim == 0; ++j) {
      const TBarraViga* b = barraDe(st, c.viga, j);
      if (!b) continue;
      if (NoPilar(b->pilarfim)) t.fim = b->pilarfim;
      else if (b->nvigasfim > 0) t.fim = ProcuraJuncao(st, c.viga, b->vigasfim[1]);
    }
  }
  return t;
}

// The ring search for one room text.
class Anel {
 public:
  explicit Anel(const PlantorState& st) {
    const int32_t n = conta(st.numerodadosptexpande, kEntradasPtExpande);
    for (int32_t i = 1; i <= n; ++i) trechos_.push_back(st.ptexpande[i]);
  }

  std::vector<int32_t> L, R;  // left and right chains
  bool cheia = false;         // a chain would pass its 16 nodes

  bool anexa(std::vector<int32_t>& c, int32_t no) {
    if (int32_t(c.size()) >= kMaxNosCadeia) {
      cheia = true;
      return false;
    }
    c.push_back(no);
    return true;
  }

  bool fechado() const {
    return !L.empty() && !R.empty() && L.back() == R.back() && real(L.back()) && L.size() + R.size() >= 3;
  }

  bool semTrechos() const { return trechos_.empty(); }

  bool toca(int32_t no) const {
    if (!real(no)) return false;
    for (const TPtExpande& p : trechos_)
      if (p.noinicio == no || p.nofim == no) return true;
    return false;
  }

  // Step 16: a segment joins the two chain ends: the left end closes the right chain.
  bool junta() {
    if (L.size() <= 1 && R.size() <= 1) return false;
    const int32_t a = L.back(), b = R.back();
    if (!real(a) || !real(b) || a == b) return false;
    for (const TPtExpande& p : trechos_)
      if ((p.noinicio == a && p.nofim == b) || (p.noinicio == b && p.nofim == a)) return anexa(R, a);
    return false;
  }

  // The nodes one segment away from `no` that lie in neither chain.
  std::vector<int32_t> opcoes(int32_t no) const {
    std::vector<int32_t> r;
    if (!real(no)) return r;
    for (const TPtExpande& p : trechos_) {
      const int32_t outro = p.noinicio == no ? p.nofim : p.nofim == no ? p.noinicio : 0;
      if (real(outro) && !contem(L, outro) && !contem(R, outro) && !contem(r, outro)) r.push_back(outro);
    }
    return r;
  }

  bool liga(int32_t a, int32_t b) const {
    for (const TPtExpande& p : trechos_)
      if ((p.noinicio == a && p.nofim == b) || (p.noinicio == b && p.nofim == a)) return true;
    return false;
  }

  // Steps 19-20. Each pass of the guided growth must extend a chain, or the
  // growth ends; then a breadth-first search joins the two ends through
  // nodes in neither chain.
  bool fecha(std::vector<int32_t>& sobra) {
    auto pronto = [&] { return fechado() || junta(); };
    if (pronto()) return true;
    for (;;) {
      if (cheia) return false;
      bool progresso = false;
      // 19.1: options that reach a leftover node are taken at once.
      for (std::vector<int32_t>* c : {&R, &L}) {
        bool tomou = true;
        while (tomou && !cheia) {
          tomou = false;
          for (int32_t o : opcoes(c->back())) {
            auto it = std::find(sobra.begin(), sobra.end(), o);
            if (it == sobra.end()) continue;
            sobra.erase(it);
            if (!anexa(*c, o)) return false;
            tomou = progresso = true;
            break;
          }
        }
      }
      if (pronto()) return true;
      // 19.3: an end with a single way out follows it.
      for (std::vector<int32_t>* c : {&R, &L}) {
        for (std::vector<int32_t> o = opcoes(c->back()); o.size() == 1 && !fechado(); o = opcoes(c->back())) {
          if (!anexa(*c, o[0])) return false;
          progresso = true;
          if (liga(L.back(), R.back())) break;
        }
      }
      if (pronto()) return true;
      const std::vector<int32_t> oR = opcoes(R.back()), oL = opcoes(L.back());
      if (oR.size() >= 2 && oL.size() >= 2) {
        // 19.5: an option one segment away from a leftover node takes both.
        for (auto [c, ops] : {std::pair{&R, oR}, std::pair{&L, oL}})
          for (int32_t o : ops)
            for (auto it = sobra.begin(); it != sobra.end(); ++it)
              if (liga(o, *it) && !contem(L, o) && !contem(R, o)) {
                const int32_t s = *it;
                sobra.erase(it);
                if (!anexa(*c, o) || !anexa(*c, s)) return false;
                progresso = true;
                break;
              }
        if (pronto()) return true;
        break;
      }
      if (!progresso) break;
    }
    // 20.
    return busca() && pronto();
  }

 private:
  // Shortest path (in segments) from the right end to the left end through
  // nodes in neither chain; the path closes the right chain.
  bool busca() {
    const int32_t de = R.back(), para = L.back();
    if (!real(de) || !real(para)) return false;
    std::vector<int32_t> pai(kNoInicioLivre + 1, -1);
    std::vector<int32_t> fila{de};
    pai[std::size_t(de)] = de;
    for (std::size_t k = 0; k < fila.size(); ++k) {
      const int32_t u = fila[k];
      for (const TPtExpande& p : trechos_) {
        const int32_t w = p.noinicio == u ? p.nofim : p.nofim == u ? p.noinicio : 0;
        if (!real(w) || pai[std::size_t(w)] != -1) continue;
        if (w != para && (contem(L, w) || contem(R, w))) continue;
        pai[std::size_t(w)] = u;
        if (w == para) {
          std::vector<int32_t> caminho;
          for (int32_t n = para; n != de; n = pai[std::size_t(n)]) caminho.push_back(n);
          for (auto it = caminho.rbegin(); it != caminho.rend(); ++it)
            if (!anexa(R, *it)) return false;
          return true;
        }
        fila.push_back(w);
      }
    }
    return false;
  }

  std::vector<TPtExpande> trechos_;
};

struct Ponto {
  double x = 0, y = 0;
};

Ponto meio(double x1, double y1, double x2, double y2) { return {(x1 + x2) / 2, (y1 + y2) / 2}; }

// The centre of a column's outline, when the column exists.
bool centroPilar(const PlantorState& st, int32_t c, Ponto& p) {
  if (c < 1 || c >= kEntradasDXFpilar || c > st.NumeroDePilaresDxf) return false;
  const TPilarPlanta& pl = st.DXFpilar[c];
  const int32_t n = std::clamp(pl.numerocantos, 0, 12);
  if (n < 1) return false;
  if (pl.secao == kSecaoCirculo || n == 1) {
    p = {pl.xcanto[1], pl.ycanto[1]};
    return true;
  }
  double x0 = pl.xcanto[1], x1 = x0, y0 = pl.ycanto[1], y1 = y0;
  for (int32_t k = 2; k <= n; ++k) {
    x0 = std::min(x0, pl.xcanto[k]);
    x1 = std::max(x1, pl.xcanto[k]);
    y0 = std::min(y0, pl.ycanto[k]);
    y1 = std::max(y1, pl.ycanto[k]);
  }
  p = {(x0 + x1) / 2, (y0 + y1) / 2};
  return true;
}

// Step 5 of the slab: the plan position of a column node.
bool pontoDoPilar(const PlantorState& st, int32_t c, Ponto& p) {
  std::vector<int32_t> vigas;
  for (int32_t i = 1, n = conta(st.numerodadosptexpande, kEntradasPtExpande); i <= n; ++i) {
    const TPtExpande& s = st.ptexpande[i];
    if ((s.noinicio == c || s.nofim == c) && !contem(vigas, s.viga)) vigas.push_back(s.viga);
  }
  std::vector<const TBarraViga*> barras;
  for (int32_t v : vigas) {
    if (v < 1 || v >= kEntradasVigas) continue;
    const TViga& vg = st.Vigas[v];
    const int32_t nb = std::clamp(vg.numerobarras, 0, kMaxBarrasPorViga);
    const TBarraViga* b = nullptr;
    if (vg.pilarfim == c) {
      b = barraDe(st, v, nb);
    } else {
      for (int32_t j = 1; j <= nb; ++j)
        if (const TBarraViga* x = barraDe(st, v, j); x && x->pilarinicio == c) b = x;
    }
    if (b) barras.push_back(b);
  }
  bool achou = false;
  for (std::size_t k = 0; k + 1 < barras.size(); ++k) {
    const TBarraViga &a = *barras[k], &b = *barras[k + 1];
    double xi = 0, yi = 0, d1 = 0, d2 = 0;
    int32_t erro = 999;
    interseccaoRealReta1Reta2(a.xcentroinicio, a.ycentroinicio, a.xcentrofim, a.ycentrofim, b.xcentroinicio,
                              b.ycentroinicio, b.xcentrofim, b.ycentrofim, xi, yi, d1, d2, erro);
    if (erro != 999) {
      p = {xi, yi};
      achou = true;
    }
  }
  if (achou) return true;
  // One beam at the column (a beam that turns there) or beams in one line:
  // the column's own centre, not the middle of a bar.
  if (centroPilar(st, c, p)) return true;
  if (barras.empty()) return false;
  const TBarraViga& b = *barras.front();
  p = meio(b.xcentroinicio, b.ycentroinicio, b.xcentrofim, b.ycentrofim);
  return true;
}

// Where beam `v` meets beam `w` along v's bars; false when no bar of v lists w.
bool juncaoAoLongo(const PlantorState& st, int32_t v, int32_t w, Ponto& p) {
  if (v < 1 || v >= kEntradasVigas) return false;
  const TViga& vg = st.Vigas[v];
  const int32_t nb = std::clamp(vg.numerobarras, 0, kMaxBarrasPorViga);
  bool achou = false;
  auto lista = [w](int32_t n, const int32_t (&vs)[6]) {
    for (int32_t k = 1; k <= std::min(n, kMaxVigasNaPonta); ++k)
      if (vs[k] == w) return true;
    return false;
  };
  for (int32_t j = 1; j <= nb; ++j) {
    const TBarraViga* b = barraDe(st, v, j);
    if (!b) continue;
    if (lista(b->nvigasinicio, b->vigasinicio)) {
      const TBarraViga* ant = barraDe(st, v, j - 1);
      p = ant ? meio(b->xcentroinicio, b->ycentroinicio, ant->xcentrofim, ant->ycentrofim)
              : meio(b->xcentroinicio, b->ycentroinicio, vg.xextremo[1], vg.yextremo[1]);
      achou = true;
    }
    if (lista(b->nvigasfim, b->vigasfim)) {
      const TBarraViga* prox = barraDe(st, v, j + 1);
      p = prox ? meio(b->xcentrofim, b->ycentrofim, prox->xcentroinicio, prox->ycentroinicio)
               : meio(b->xcentrofim, b->ycentrofim, vg.xextremo[4], vg.yextremo[4]);
      achou = true;
    }
  }
  return achou;
}

double arredondaCm(double v) { return std::floor(100.0 * v) / 100.0; }

bool dentroDoContorno(const TLaje& l, double x, double y) {
  bool dentro = false;
  for (int32_t i = 1, j = l.numerovertices - 1; i <= l.numerovertices - 1; j = i++) {
    const double xi = l.xvertice[i], yi = l.yvertice[i], xj = l.xvertice[j], yj = l.yvertice[j];
    if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) dentro = !dentro;
  }
  return dentro;
}

}  // namespace

int32_t LajeDoContorno(PlantorState& st, const ValoresLaje& v, const std::vector<int32_t>& esquerda,
                       const std::vector<int32_t>& direita, const std::string& texto, double xref, double yref,
                       bool inclusao) {
  const std::string naoCapturada = mensagemComTexto(kMsgNaoCapturada, texto);
  // 1. Room for the slab.
  if (st.NumeroDeLajes + 1 >= kEntradasLAJES) {
    st.AvisaTabelaCheia("Lajes (LAJES)", kEntradasLAJES - 1);
    return 0;
  }
  TLaje l;
  l.xref = xref;
  l.yref = yref;
  // 2. Panel values.
  l.rebaixo = v.rebaixo;
  l.alturalaje = v.alturalaje;
  l.cargaadicional = v.cargaadicional;
  l.tipolaje = std::clamp(v.tipolaje, int32_t(kLajePre), int32_t(kLajeTrelica));
  l.duasdirecoes = (l.tipolaje == kLajeMista || l.tipolaje == kLajeTrelica) ? 1 + (v.duasdirecoes ? 1 : 0) : 0;
  l.hrevestimento = v.hrevestimento;
  l.hcontrapiso = v.hcontrapiso;
  l.contornoautomatico = v.contornoautomatico ? 1 : 0;
  if (l.tipolaje == kLajeMista) {
    std::copy(std::begin(v.dimensaomista), std::end(v.dimensaomista), l.dimensaomista);
    l.tijolomista = v.PadLajeMista;
  }
  // 3. Use. The include's placeholder names no room: the use shown in the
  //    panel is taken instead of a guess from "Valor da Tabela".
  const int32_t uso = inclusao ? v.NumeroUSOS : qualusolaje(texto);
  l.codigouso = uso > 0 ? uso : 1;
  l.codigorevestimento = v.PadReveste;
  l.codigoregularizacao = v.PadRegularizacao;
  if (l.codigouso == 24) {
    l.codigorevestimento = 1;
    l.codigoregularizacao = 1;
    l.cargaadicional = 150;
  }

  // 4. Contour nodes.
  const int32_t total = int32_t(esquerda.size() + direita.size());
  if (total > kMaxVerticesLaje) {
    st.AvisaTabelaCheia("Pontos do Contorno da Laje", kMaxVerticesLaje);
    return 0;
  }
  if (total < 4) {
    st.Avisa(kTituloCaptura, naoCapturada);
    return 0;
  }
  int32_t n = 0;
  for (auto it = esquerda.rbegin(); it != esquerda.rend(); ++it) l.idvertice[++n] = *it;
  for (int32_t no : direita) l.idvertice[++n] = no;
  l.idvertice[n] = l.idvertice[1];
  l.numerovertices = n;

  // 5. Coordinates.
  for (int32_t i = 1; i <= n - 1; ++i) {
    const int32_t no = l.idvertice[i];
    Ponto p;
    bool ok = false;
    if (NoPilar(no)) {
      ok = pontoDoPilar(st, no, p);
    } else {
      int32_t a = 0, b = 0;
      if (VigasDaJuncao(st, no, a, b)) {
        l.idvertice[i] = a * 1000 + b;
        ok = juncaoAoLongo(st, a, b, p) || juncaoAoLongo(st, b, a, p);
      }
    }
    if (!ok) {
      st.Avisa(kTituloCaptura, naoCapturada);
      return 0;
    }
    l.xvertice[i] = arredondaCm(p.x);
    l.yvertice[i] = arredondaCm(p.y);
  }
  l.idvertice[n] = l.idvertice[1];
  l.xvertice[n] = l.xvertice[1];
  l.yvertice[n] = l.yvertice[1];

  // 6. Corners, walking backwards from the lowest of the leftmost points.
  const int32_t m = n - 1;  // distinct points
  int32_t inicio = 1;
  for (int32_t i = 2; i <= m; ++i) {
    if (std::fabs(l.xvertice[i] - l.xvertice[inicio]) <= 0.005) {
      if (l.yvertice[i] < l.yvertice[inicio]) inicio = i;
    } else if (l.xvertice[i] < l.xvertice[inicio]) {
      inicio = i;
    }
  }
  auto inclinacao = [](double dx, double dy) { return std::fabs(dx) < 0.005 ? 9999.0 : std::fabs(dy / dx); };
  std::vector<int32_t> cantos;
  for (int32_t k = 0, i = inicio; k < m; ++k, i = (i == 1 ? m : i - 1)) {
    const int32_t ant = i == 1 ? m : i - 1, prox = i == m ? 1 : i + 1;
    const double s1 = inclinacao(l.xvertice[i] - l.xvertice[ant], l.yvertice[i] - l.yvertice[ant]);
    const double s2 = inclinacao(l.xvertice[prox] - l.xvertice[i], l.yvertice[prox] - l.yvertice[i]);
    if (std::fabs(s1 - s2) >= 0.0000001) cantos.push_back(i);
  }
  if (int32_t(cantos.size()) > kMaxCantosLaje) {
    st.AvisaTabelaCheia("Cantos da Laje", kMaxCantosLaje);
    return 0;
  }
  // 7. The contour starts at the first corner and runs the other way round.
  if (!cantos.empty()) {
    const int32_t k = cantos.front();
    auto inverte = [&](int32_t a, int32_t b) {
      for (; a < b; ++a, --b) {
        std::swap(l.idvertice[a], l.idvertice[b]);
        std::swap(l.xvertice[a], l.xvertice[b]);
        std::swap(l.yvertice[a], l.yvertice[b]);
      }
    };
    inverte(1, k);
    inverte(k + 1, m);
    l.idvertice[n] = l.idvertice[1];
    l.xvertice[n] = l.xvertice[1];
    l.yvertice[n] = l.yvertice[1];
    // Old point i lands at k + 1 - i (i <= k) or k + 1 + m - i (i > k).
    l.numerocantos = int32_t(cantos.size());
    for (std::size_t c = 0; c < cantos.size(); ++c) {
      const int32_t i = cantos[c];
      const int32_t novo = i <= k ? k + 1 - i : k + 1 + m - i;
      l.nocanto[c] = l.idvertice[novo];
    }
  }

  // The contour runs counter-clockwise, as the save's edge pass reads its
  // sides (+x edges at the bottom, +y edges on the right): a ring found the
  // other way round keeps its first corner and is turned.
  double sentido = 0;
  for (int32_t i = 1; i <= m; ++i)
    sentido += l.xvertice[i] * l.yvertice[i + 1] - l.xvertice[i + 1] * l.yvertice[i];
  if (sentido < 0) {
    for (int32_t a = 2, b = m; a < b; ++a, --b) {
      std::swap(l.idvertice[a], l.idvertice[b]);
      std::swap(l.xvertice[a], l.xvertice[b]);
      std::swap(l.yvertice[a], l.yvertice[b]);
    }
    if (l.numerocantos > 1) std::reverse(l.nocanto + 1, l.nocanto + l.numerocantos);
  }

  // 8. Extents and orientation.
  double x0 = l.xvertice[1], x1 = x0, y0 = l.yvertice[1], y1 = y0;
  for (int32_t i = 2; i <= m; ++i) {
    x0 = std::min(x0, l.xvertice[i]);
    x1 = std::max(x1, l.xvertice[i]);
    y0 = std::min(y0, l.yvertice[i]);
    y1 = std::max(y1, l.yvertice[i]);
  }
  const double largura = x1 - x0, altura = y1 - y0;
  if (largura <= altura) {
    l.eixo = 1;
    l.lx = float(altura);
    l.ly = float(largura);
  } else {
    l.eixo = 0;
    l.lx = float(largura);
    l.ly = float(altura);
  }

  // A ring of no area, or one the room point lies outside of, is no slab
  // of this room.
  double area = 0;
  for (int32_t i = 1; i <= m; ++i) area += l.xvertice[i] * l.yvertice[i + 1] - l.xvertice[i + 1] * l.yvertice[i];
  if (std::fabs(area) / 2 < 1e-4 || !dentroDoContorno(l, xref, yref)) {
    st.Avisa(kTituloCaptura, naoCapturada);
    return 0;
  }

  // 9. Direction cosines of the edges.
  for (int32_t i = 1; i <= m; ++i) {
    const double dx = l.xvertice[i + 1] - l.xvertice[i], dy = l.yvertice[i + 1] - l.yvertice[i];
    const double L = std::hypot(dx, dy);
    if (!(L > 0)) continue;
    l.pesolado[0][i] = dx > 0 ? float(dx / L) : 0.0f;
    l.pesolado[1][i] = dy > 0 ? float(dy / L) : 0.0f;
    l.pesolado[2][i] = dx < 0 ? float(-dx / L) : 0.0f;
    l.pesolado[3][i] = dy < 0 ? float(-dy / L) : 0.0f;
  }

  l.numeroapelido = st.NumeroDeLajes + 1;
  return st.AcrescentaLaje(l);
}

ResultadoCapturaLaje capturaUsoLaje(PlantorState& st, const ValoresLaje& v, int32_t incluirlaje, int32_t NuTextoInicial) {
  ResultadoCapturaLaje r;
  const bool inclusao = incluirlaje == 1;
  // 1-2.
  if (!inclusao) {
    if (st.NumeroDeLajes >= 1) {
      st.Avisa(kTituloCapturaExiste, kMsgJaExisteLajes);
      r.recusada = true;
      return r;
    }
    st.NumeroDeLajes = 0;
  }
  const int32_t nt = conta(st.NumeroDeTextosDXF, kEntradasDXFtexto);
  bool tomouTexto = false;
  // 3.
  for (int32_t t = std::max(NuTextoInicial, 0) + 1; t <= nt; ++t) {
    const TTextoDxf& tx = st.DXFtexto[t];
    if (!inclusao && tx.layer != st.NumeroLayerLaje) continue;
    tomouTexto = true;
    // 4.
    const std::string texto(tx.texto, strnlen(tx.texto, sizeof tx.texto));
    const double x = tx.x, y = tx.y;
    const std::string naoCapturada = mensagemComTexto(kMsgNaoCapturada, texto);
    // 5-7. Starting bars.
    Cruzamento h1, h2, v1, v2;
    doisMaisProximos(st, x, y, 0.5, 0, h1, h2);
    doisMaisProximos(st, x, y, 0, 0.5, v1, v2);
    auto xInicio = [&](const Cruzamento& c) {
      const TBarraViga* b = barraDe(st, c.viga, c.posicao);
      return b ? b->xesqinicio : 0.0;
    };
    auto yInicio = [&](const Cruzamento& c) {
      const TBarraViga* b = barraDe(st, c.viga, c.posicao);
      return b ? b->yesqinicio : 0.0;
    };
    Cruzamento esq = h1, dir = h2, topo = v1, baixo = v2;
    if (h1.viga && h2.viga && xInicio(h2) < xInicio(h1)) std::swap(esq, dir);
    if (v1.viga && v2.viga && yInicio(v2) > yInicio(v1)) std::swap(topo, baixo);
    // 8-9.
    const Trecho sE = trechoDe(st, esq);
    Trecho outros[3] = {trechoDe(st, dir), trechoDe(st, topo), trechoDe(st, baixo)};
    // 10.
    if (sE.ini == 0 && sE.fim == 0 && std::all_of(std::begin(outros), std::end(outros),
                                                  [](const Trecho& s) { return s.ini == 0 && s.fim == 0; })) {
      st.Avisa(kTituloCaptura, naoCapturada);
      continue;
    }
    // 11-13.
    Anel a(st);
    a.L = {sE.ini};
    a.R = {sE.fim};
    auto cresce = [&](std::vector<int32_t>& c) {
      for (bool mudou = true; mudou && !a.cheia;) {
        mudou = false;
        for (Trecho& s : outros)
          if (s.ini > 0 && real(c.back()) && c.back() == s.ini) {
            a.anexa(c, s.fim);
            s = Trecho{};
            mudou = true;
          }
        for (Trecho& s : outros)
          if (s.fim > 0 && real(c.back()) && c.back() == s.fim) {
            a.anexa(c, s.ini);
            s = Trecho{};
            mudou = true;
          }
      }
    };
    cresce(a.L);
    cresce(a.R);
    bool fechado = a.fechado();
    if (!fechado && !a.cheia) {
      // 15.
      for (std::vector<int32_t>* c : {&a.L, &a.R})
        if (c->size() > 1 && c->back() == 0) c->pop_back();
      // 17.
      std::vector<int32_t> sobra;
      for (const Trecho& s : outros)
        for (int32_t no : {s.ini, s.fim})
          if (real(no) && !contem(a.L, no) && !contem(a.R, no) && !contem(sobra, no)) sobra.push_back(no);
      // 18 (the junction of two chain ends of step 16 is tried first).
      if (!a.junta()) {
        if (a.semTrechos() || !a.toca(a.R.back()) || !a.toca(a.L.back())) {
          st.Avisa(inclusao ? kTituloInclusao : kTituloCaptura, inclusao ? kMsgSelecioneNovamente : naoCapturada);
          if (inclusao) break;
          continue;
        }
        // 19-20.
        fechado = a.fecha(sobra);
      } else {
        fechado = true;
      }
    }
    if (a.cheia) {
      st.AvisaTabelaCheia("Nós da Cadeia da Captura", kMaxNosCadeia);
      continue;
    }
    // 21.
    if (!fechado) {
      st.Avisa(inclusao ? kTituloInclusao : kTituloCaptura, inclusao ? kMsgSelecioneNovamente : naoCapturada);
      continue;
    }
    // 22.
    const int32_t antes = st.NumeroDeLajes;
    const int32_t s = LajeDoContorno(st, v, a.L, a.R, texto, x, y, inclusao);
    if (s == 0) {
      if (st.NumeroDeLajes + 1 >= kEntradasLAJES) break;  // no room for any further slab
      continue;
    }
    // 23. The ring of a slab that is already there.
    if (inclusao && antes >= 1) {
      const TLaje& nova = st.LAJES[s];
      std::vector<int32_t> nos(nova.idvertice + 1, nova.idvertice + nova.numerovertices);
      bool repetida = false;
      for (int32_t k = 1; k <= antes && !repetida; ++k) {
        const TLaje& l = st.LAJES[k];
        if (!(l.xref > 0) || l.numerovertices < 2) continue;
        repetida = true;
        for (int32_t i = 1; i <= std::min(l.numerovertices, kMaxVerticesLaje) - 1; ++i)
          if (!contem(nos, l.idvertice[i])) repetida = false;
      }
      if (repetida) {
        st.LAJES[s] = TLaje{};
        st.NumeroDeLajes = antes;
        st.Avisa(kTituloInclusaoRepetida, kMsgJaHexiste);
        break;
      }
    }
    ++r.criadas;
  }
  if (!inclusao && !tomouTexto)
    st.Avisa(kTituloCaptura, " Não há nomes de ambientes na camada das lajes.");
  // 24.
  if (inclusao) {
    if (st.NumeroDeTextosDXF > 0) --st.NumeroDeTextosDXF;
    r.mostraPainel = true;
    r.apelido = st.NumeroDeLajes >= 1 ? st.LAJES[st.NumeroDeLajes].numeroapelido : 0;
  }
  return r;
}

ResultadoCapturaLaje IncluiLajeNoPonto(PlantorState& st, const ValoresLaje& v, double x, double y) {
  TTextoDxf t;
  t.x = x;
  t.y = y;
  t.altura = 0;
  t.angulo = 0;
  std::strncpy(t.texto, kTextoMarcadorLaje, sizeof t.texto - 1);
  const int32_t antes = st.NumeroDeTextosDXF;
  if (st.AcrescentaTextoDxf(t) == 0) return {};
  return capturaUsoLaje(st, v, 1, antes);
}

}  // namespace vz::plantor
