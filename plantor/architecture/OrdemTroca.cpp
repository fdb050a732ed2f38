#include "plantor/architecture/OrdemTroca.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace vz::plantor {

namespace {

// Counts over positions 0..n-1.
class Fenwick {
 public:
  explicit Fenwick(std::size_t n) : t_(n + 1, 0) {}
  void soma(std::size_t i, int32_t v) {
    for (++i; i < t_.size(); i += i & (~i + 1)) t_[i] += v;
  }
  // Sum over positions 0..i-1.
  int32_t ate(std::size_t i) const {
    int32_t s = 0;
    for (; i > 0; i -= i & (~i + 1)) s += t_[i];
    return s;
  }
  // The position of the (k+1)-th unit (0-based k), all entries 0 or 1.
  std::size_t kEsimo(int32_t k) const {
    std::size_t pos = 0;
    std::size_t passo = 1;
    while (passo * 2 < t_.size()) passo *= 2;
    for (; passo > 0; passo /= 2) {
      if (pos + passo < t_.size() && t_[pos + passo] <= k) {
        pos += passo;
        k -= t_[pos];
      }
    }
    return pos;  // 0-based position
  }

 private:
  std::vector<int32_t> t_;
};

}  // namespace

// How the exchange pass treats keys of one value v. Restricted to the keys
// not above v, the pass behaves exactly as the pass over that subsequence
// alone, and the keys of v end in the order they stand in when the first of
// them is taken. Until then each pass takes the first key below v: when the
// front of the subsequence is a run of keys v, its first key moves to the
// place of that smaller key, just behind the run, and the run absorbs the
// keys v that followed the smaller key. So, walking the keys v in their
// stored order, the run is turned by one for every smaller key met and the
// next key v joins its end; the keys below v before the first key v do
// nothing. The run is kept as a circle with a start mark, built by
// insertions that are placed afterwards with a Fenwick tree.
std::vector<int32_t> OrdemDaTroca(const std::vector<double>& chaves) {
  const std::size_t n = chaves.size();
  // Ascending key, equal keys in stored order.
  std::vector<std::pair<double, int32_t>> par(n);
  for (std::size_t i = 0; i < n; ++i) par[i] = {chaves[i], int32_t(i)};
  std::sort(par.begin(), par.end());
  std::vector<int32_t> idx(n);
  for (std::size_t i = 0; i < n; ++i) idx[i] = par[i].second;

  std::vector<int32_t> saida;
  saida.reserve(n);
  Fenwick menores(n);  // positions of the keys already taken (all below the current value)
  int32_t totalMenores = 0;
  std::vector<int32_t> antes, insercao, lugar, roda;
  std::size_t g = 0;
  while (g < n) {
    std::size_t fim = g + 1;
    while (fim < n && !(par[g].first < par[fim].first)) ++fim;
    const std::size_t m = fim - g;  // keys idx[g..fim) are equal, in stored order
    if (m == 1) {
      saida.push_back(idx[g]);
    } else {
      // Smaller keys before each key of the group (its own position is not
      // in the tree yet).
      antes.resize(m);
      for (std::size_t j = 0; j < m; ++j) antes[j] = menores.ate(std::size_t(idx[g + j]));
      const int32_t depois = totalMenores - antes[m - 1];
      if (m <= 32) {
        // A short run is turned in place.
        roda.clear();
        for (std::size_t j = 0; j < m; ++j) {
          if (j > 0) {
            const std::size_t k = std::size_t(antes[j] - antes[j - 1]) % roda.size();
            std::rotate(roda.begin(), roda.begin() + std::ptrdiff_t(k), roda.end());
          }
          roda.push_back(idx[g + j]);
        }
        const std::size_t k = std::size_t(depois) % roda.size();
        std::rotate(roda.begin(), roda.begin() + std::ptrdiff_t(k), roda.end());
        saida.insert(saida.end(), roda.begin(), roda.end());
      } else {
        insercao.assign(m, 0);
        std::size_t tamanho = 0, inicio = 0;
        for (std::size_t j = 0; j < m; ++j) {
          if (j > 0) inicio = (inicio + std::size_t(antes[j] - antes[j - 1])) % tamanho;
          insercao[j] = int32_t(inicio);
          ++tamanho;
          inicio = (inicio + 1) % tamanho;
        }
        inicio = (inicio + std::size_t(depois)) % tamanho;
        // Place the insertions: the last one takes its index among all slots,
        // each earlier one its index among the slots still free.
        lugar.assign(m, 0);
        Fenwick livres(m);
        for (std::size_t k = 0; k < m; ++k) livres.soma(k, 1);
        for (std::size_t j = m; j-- > 0;) {
          const std::size_t p = livres.kEsimo(insercao[j]);
          lugar[p] = idx[g + j];
          livres.soma(p, -1);
        }
        for (std::size_t k = 0; k < m; ++k) saida.push_back(lugar[(inicio + k) % m]);
      }
    }
    for (std::size_t k = g; k < fim; ++k) menores.soma(std::size_t(idx[k]), 1);
    totalMenores += int32_t(m);
    g = fim;
  }
  return saida;
}

std::vector<int32_t> OrdemDaTrocaDireta(const std::vector<double>& chaves) {
  std::vector<int32_t> p(chaves.size());
  std::iota(p.begin(), p.end(), 0);
  for (std::size_t i = 0; i + 1 < p.size(); ++i)
    for (std::size_t j = i + 1; j < p.size(); ++j)
      if (chaves[std::size_t(p[i])] > chaves[std::size_t(p[j])]) std::swap(p[i], p[j]);
  return p;
}

namespace {
template <class T, class Tabela>
void aplica(Tabela& t, const std::vector<int32_t>& ordem) {
  std::vector<T> copia;
  copia.reserve(ordem.size());
  for (int32_t i : ordem) copia.push_back(t[std::ptrdiff_t(i) + 1]);
  for (std::size_t k = 0; k < ordem.size(); ++k) t[std::ptrdiff_t(k) + 1] = copia[k];
}
}  // namespace

void OrdenaPontosDxf(PlantorState& st) {
  const int32_t n = std::clamp(st.NumeroDePontosDxf, 0, kEntradasDXFponto - 1);
  std::vector<double> x(static_cast<std::size_t>(n));
  for (int32_t i = 1; i <= n; ++i) x[std::size_t(i - 1)] = st.DXFponto[i].x;
  aplica<TPontoDxf>(st.DXFponto, OrdemDaTroca(x));
  st.pontosOrdenados = 1;
}

void OrdenaLinhasDxf(PlantorState& st) {
  const int32_t n = std::clamp(st.NumeroDeLinhasDXF, 0, kEntradasDXFlinha - 1);
  std::vector<double> x(static_cast<std::size_t>(n));
  for (int32_t i = 1; i <= n; ++i) {
    TLinhaDxf& l = st.DXFlinha[i];
    l.numero = i;
    if (l.y1 > l.y2) {
      std::swap(l.x1, l.x2);
      std::swap(l.y1, l.y2);
    }
    x[std::size_t(i - 1)] = l.x1;
  }
  aplica<TLinhaDxf>(st.DXFlinha, OrdemDaTroca(x));
}

}  // namespace vz::plantor
