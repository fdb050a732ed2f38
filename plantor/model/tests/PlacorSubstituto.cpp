/*
 * Computes slab edge reactions for the tests from a floor's slab and point files, gathering the
 * text in memory and writing it at the end, so a failed read writes nothing.
 */
#include "plantor/model/tests/PlacorSubstituto.h"

#include <algorithm>
#include <cstdlib>

#include "shared/model/arquivos.h"
#include "shared/project.h"
#include "shared/textio.h"

namespace vz::plantor::teste {

bool CalculaReacoesLajes(const std::string& obra, int32_t piso, std::string* erro) {
  auto lajes = lerLajes(caminhoLajes(obra, piso));
  if (!lajes) {
    if (erro) *erro = lajes.erro();
    return false;
  }
  auto pontos = lerPontos(caminhoPontos(obra, piso));
  if (!pontos) {
    if (erro) *erro = pontos.erro();
    return false;
  }
  const std::vector<TPontoCalculo>& P = *pontos;
  TextWriter w;
  for (std::size_t s = 1; s < lajes->size(); ++s) {
    const TLajeCalculo& l = (*lajes)[s];
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool primeiro = true;
    for (int32_t no : l.NosCanto) {
      // Invalid corner nodes are skipped; with none valid the box stays zero, and so do the
      // reactions.
      if (no < 1 || std::size_t(no) >= P.size()) continue;
      const double x = std::abs(P[std::size_t(no)].x) / 1000.0, y = std::abs(P[std::size_t(no)].y) / 1000.0;
      // The first valid corner seeds the box, which would otherwise stretch to the origin.
      if (primeiro) x0 = x1 = x, y0 = y1 = y, primeiro = false;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const double lx = x1 - x0, ly = y1 - y0, area = lx * ly;
    const double q = 25.0 * l.Espessura + l.CargaAdicional + kCargaVariavelSubstituto;
    // Each side's share: 6 x 4 m, 10 cm thick with 100 extra gives q = 500 and total = 3000, so A
    // is 500 on the 6 m sides and 750 on the others.
    const double total = q * area / 4.0, variavel = kCargaVariavelSubstituto * area / 4.0;
    const double comprimento[4] = {lx, ly, lx, ly};
    double A[4] = {}, B[4] = {};
    for (int k = 0; k < 4; ++k)
      if (comprimento[k] > 0) A[k] = total / comprimento[k], B[k] = variavel / comprimento[k];
    for (double a : A) w.printf("%lf\n", a);
    for (double b : B) w.printf("%lf\n", b);
    for (int k = 0; k < 4; ++k) w.printf("%lf\n", 0.0);
  }
  return w.commit(caminhoReacoesLajes(obra, piso), erro);
}

}  // namespace vz::plantor::teste
