// Completes the sample project's calculation model for the column program: the
// floor types below floor 1 take floor 1's nodes and bars, and its node/column
// records with two beam reactions a column (the foundation without loads).
// Floor 1's own files are left as they are. Run by hand with VODOZERO_DIR
// pointing at the repository's sample folder:
//   VODOZERO_DIR=sample build/colunex/shell/gera_exemplo_colunex CUR01
#include <cstdio>
#include <string>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/textio.h"
#include <algorithm>

int main(int argc, char** argv) {
  using namespace vz;
  const std::string obra = argc > 1 ? argv[1] : "CUR01";
  auto cab = lerCabecalhoObra(caminhoCabecalho(obra), 49);
  auto pt = readWholeFile(caminhoPontos(obra, 1));
  auto br = readWholeFile(caminhoBarras(obra, 1));
  auto pi = lerPilares(caminhoPilares(obra, 1));
  if (!cab || !pt || !br || !pi) {
    std::fprintf(stderr, "obra %s sem cabeçalho ou sem o modelo do piso 1\n", obra.c_str());
    return 1;
  }
  for (int t = 2; t <= cab->NumeroDePisos; ++t) {
    auto v = *pi;
    const bool fundacao = t == cab->NumeroDePisos;
    for (std::size_t k = 1; k < v.size(); ++k) {
      TPilarCalculo& r = v[k];
      for (float& x : r.ReacaoViga) x = 0;
      r.CargaNoPonto = 0;
      if (fundacao) continue;
      // Reactions of the beams at the node: 5 tf and 3,5 tf, the end columns less.
      const float fator = (k == 1 || k + 1 == v.size()) ? 0.7f : 1.0f;
      const int32_t vigas = std::clamp(r.QtdVigasNo, 1, 2);
      r.QtdVigasNo = vigas;
      r.ReacaoViga[0] = 5000.0f * fator;
      if (vigas == 2) r.ReacaoViga[1] = 3500.0f * fator;
    }
    if (!writeFileAtomic(caminhoPontos(obra, t), *pt) || !writeFileAtomic(caminhoBarras(obra, t), *br) ||
        !gravarPilares(caminhoPilares(obra, t), v, int32_t(v.size()) - 1)) {
      std::fprintf(stderr, "não gravou o piso %d\n", t);
      return 1;
    }
  }
  return 0;
}
