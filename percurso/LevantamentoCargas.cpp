#include "percurso/LevantamentoCargas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "shared/model/arquivos.h"
#include "shared/textio.h"

namespace vz::percurso {

namespace {

// Where a beam meets a node: the beam's record and its node position k.
struct Encontro {
  int32_t viga = 0;
  int k = 0;
  bool extremo = false;  // the beam starts or ends at the node
};

}  // namespace

float cargaParede(double espessuraCm, double rebocoCm, double alturaLiquidaCm) {
  if (alturaLiquidaCm <= 0.0) return 0.0f;
  return float((espessuraCm + rebocoCm) / 100.0 * (alturaLiquidaCm / 100.0) * double(kPesoParede));
}

ResultadoSimples levantaCargas(std::string_view obra, int piso, const DefeitoLevantamento& defeito) {
  auto pontos = lerPontos(caminhoPontos(obra, piso));
  if (!pontos) return falhou(pontos.erro());
  auto barras = lerBarras(caminhoBarras(obra, piso));
  if (!barras) return falhou(barras.erro());
  auto pilares = lerPilares(caminhoPilares(obra, piso));
  if (!pilares) return falhou(pilares.erro());
  // The foundation floor has no beam file: only its nodes are taken off.
  std::vector<TVigaCalculo> vigas(1);
  const auto arqVigas = caminhoVigas(obra, piso);
  if (auto v = lerVigas(arqVigas); v) vigas = std::move(*v);
  else if (!v.arquivoAusente()) return falhou(v.erro());

  const auto& P = *pontos;
  const auto& B = *barras;
  auto& N = *pilares;
  const int32_t nPontos = int32_t(P.size()) - 1;
  const int32_t nBarras = int32_t(B.size()) - 1;
  const int32_t nNos = std::min<int32_t>(nPontos, int32_t(N.size()) - 1);

  // 1. Bars of each beam: lengths and loads; the nodes each beam meets.
  std::vector<std::vector<Encontro>> encontros(std::size_t(nPontos) + 1);
  for (int32_t v = 1; v < int32_t(vigas.size()); ++v) {
    TVigaCalculo& V = vigas[std::size_t(v)];
    if (!registroVigaEmUso(V)) continue;
    if (auto ok = verificarRegistroViga(V, v); !ok) return ok;
    const int n = V.NumeroDeBarras;
    for (int b = 0; b < n; ++b) {
      const int32_t barra = V.Barra[b];
      if (barra < 1 || barra > nBarras)
        return falhou(cformat("Viga do registro %d: a barra %d não está no arquivo de barras do piso %d.", v, barra,
                              piso));
      const TBarraCalculo& Br = B[std::size_t(barra)];
      V.ComprimentoBarra[b] = Br.Comprimento;
      V.CargaBarra[b] = cargaParede(Br.EspessuraParede, Br.EspessuraReboco, Br.AlturaParedeLiquida) +
                        float(Br.CargaAdicional);
      V.CargaLaje1[b] = float(Br.ReacaoLaje1);
      V.CargaLaje2[b] = float(Br.ReacaoLaje2);
    }
    for (int k = 0; k <= n; ++k) {
      const int32_t no = V.No[k];
      if (no < 1 || no > nNos)
        return falhou(cformat("Viga do registro %d: o ponto %d está fora das tabelas do piso %d.", v, no, piso));
      encontros[std::size_t(no)].push_back({v, k, k == 0 || k == n});
    }
    V.Status = 1;
  }

  // 2. Each node: the beams listed there, its type and the beam carrying it.
  for (int32_t i = 1; i <= nNos; ++i) {
    TPilarCalculo& R = N[std::size_t(i)];
    const TPontoCalculo& p = P[std::size_t(i)];
    const auto& e = encontros[std::size_t(i)];
    if (e.size() > std::size_t(kVigasPorNo))
      return falhou(cformat("Ponto %d do piso %d com %zu vigas: o registro lista no máximo %d.", i, piso, e.size(),
                            kVigasPorNo));
    const bool ativo = p.x > 0;
    const bool pilarDescendo = ativo && p.NumeroPilar > 0 && p.TipoNo == 1;
    const bool pilarNascendo = ativo && p.NumeroPilar > 0 && p.TipoNo == 0;
    int32_t tipo = pilarDescendo ? 1 : pilarNascendo ? 0 : 2;
    R.QtdVigasNo = int32_t(e.size());
    for (int j = 0; j < kVigasPorNo; ++j) {
      R.Viga[j] = j < int(e.size()) ? e[std::size_t(j)].viga : 0;
      R.ReacaoViga[j] = 0.0f;
      if (R.FatorViga[j] == 0.0f) R.FatorViga[j] = 1.0f;
    }
    R.VigaApoio = 999;
    // The beam that carries the node: the first one passing through it (the
    // first one listed when every beam ends there).
    int32_t portadora = 0;
    if (!pilarDescendo && !e.empty()) {
      portadora = e.front().viga;
      for (const Encontro& x : e)
        if (!x.extremo) {
          portadora = x.viga;
          break;
        }
      if (pilarNascendo || e.size() > 1) R.VigaApoio = portadora;
    }
    R.TipoNo = tipo;
    R.TipoNoCalculado = tipo;
    // Node kinds of the beams: a support where a column goes down or where
    // the beam rests on the carrying beam; a load on the carrying beam, and
    // on a beam alone at a node without column (free end or joint).
    for (const Encontro& x : e) {
      TVigaCalculo& V = vigas[std::size_t(x.viga)];
      const bool apoio = pilarDescendo || (x.viga != portadora && e.size() > 1);
      V.TipoNo[x.k] = apoio ? 1 : 2;
    }
  }

  // 3. The faults asked for, then the two files written whole.
  auto emUso = [&](int32_t v) { return v >= 1 && v < int32_t(vigas.size()) && registroVigaEmUso(vigas[std::size_t(v)]); };
  if (emUso(defeito.vigaComBarrasDemais)) vigas[std::size_t(defeito.vigaComBarrasDemais)].NumeroDeBarras = kBarrasViga;
  if (emUso(defeito.vigaComNoFora)) {
    TVigaCalculo& V = vigas[std::size_t(defeito.vigaComNoFora)];
    V.No[std::clamp(V.NumeroDeBarras, 0, kMaxBarrasViga)] = nPontos + 100;
  }
  if (vigas.size() > 1)
    if (auto r = gravarVigas(arqVigas, vigas, int32_t(vigas.size()) - 1); !r) return r;
  return gravarPilares(caminhoPilares(obra, piso), N, int32_t(N.size()) - 1);
}

}  // namespace vz::percurso
