/*
 * Compares, node by node, the supporting beam with the others that meet it, and gathers the
 * warnings in memory until the walk ends. The guards come first and write an empty file; then the
 * active beam is saved, so that the walk reads its current values from the beam file. The text is
 * committed once, after the last node.
 */
#include "travex/engine/SuspensaoViga.h"

#include <algorithm>

#include "shared/encoding.h"
#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/project.h"
#include "shared/textio.h"
#include "travex/engine/CalculoPiso.h"

namespace vz::travex {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTituloSuspensao = "Critica da Armadura de suspensão";

// Largest web width and height over the interior spans 1..n (0 without one).
struct Maiores {
  float bw = 0.0f, h = 0.0f;
};
// Width and height are taken apart and may come from different spans: 20 x 60 and 30 x 40 give bw
// 30 and h 60. Overhangs (0 and n+1) do not count.
Maiores maiores(const TVigaCalculo& V) {
  Maiores m;
  const int32_t n = std::clamp(V.NumeroDeVaos, 0, kMaxVaosViga);
  for (int32_t v = 1; v <= n; ++v) {
    m.bw = std::max(m.bw, V.bwVao[v]);
    m.h = std::max(m.h, V.hVao[v]);
  }
  return m;
}

}  // namespace

fs::path caminhoSuspensao(std::string_view obra, int piso) {
  if (!isSafeProjectCode(obra) || piso < 1 || piso > kMaxPisos) return {};
  return obraFile(obra, cformat("suspviga.%d", piso));
}

ResultadoSuspensao VerificaSuspensao(EstadoTravex& st, MessageSink& msg) {
  ResultadoSuspensao r;
  r.arquivo = caminhoSuspensao(st.ObraEmUso, st.PisoAtivo);
  TextWriter w;
  // The file always holds the last run's warnings: empty after a refusal.
  auto grava = [&] {
    std::string err;
    if (r.arquivo.empty() || !w.commit(r.arquivo, &err))
      msg.mostra(kTituloCritica, "Não foi possível gravar o arquivo " + r.arquivo.string() + ".");
  };
  // 2-4. Guards.
  if (st.primeiravalida == 0) {
    msg.mostra(kTituloCritica, "Este Piso não contem Vigas.");
    grava();
    return r;
  }
  if (st.NumeroDePontos == 0) {
    msg.mostra(kTituloCritica, "Arquivos deste piso não foram criados.");
    grava();
    return r;
  }
  if (st.pisoFundacao()) {
    msg.mostra(kTituloCritica, "Nesse Piso não devem ter Vigas e ou Lajes.");
    grava();
    return r;
  }
  // 5.
  if (!salvaVigaAtiva(st, msg)) return r;
  st.VigaAtiva = 0;
  auto leViga = [&](int32_t registro, TVigaCalculo& V) {
    return registro >= 1 && registro <= st.NumeroDeVigas && st.ArquivoViga.get(registro, V);
  };
  // 6.
  TPilarCalculo P;
  TVigaCalculo Vs, Vb;
  for (int32_t u = 1; u <= st.NR_PILAR; ++u) {
    if (u > st.NumeroDePontos || st.Pontos[std::size_t(u)].x <= 0) continue;
    if (!st.ArquivoPilar.get(u, P)) continue;
    const int32_t s = P.VigaApoio;
    if (s == kSemVigaApoio || P.TipoNoCalculado != 2 || s <= 0) continue;
    const int32_t k = P.QtdVigasNo;
    // Tested before the search, so that a bad count cannot carry it past the kVigasPorNo entries.
    const bool contagem = k >= 1 && k <= kVigasPorNo;
    const bool listada = contagem && std::find(P.Viga, P.Viga + k, s) != P.Viga + k;
    // A supporting beam outside the floor's records cannot be read either.
    if (!listada || !leViga(s, Vs)) {
      msg.mostra(kTituloSuspensao, cformat("Viga Suporte (%d) do Ponto (%d) errada", s, u));
      continue;
    }
    const Maiores ms = maiores(Vs);
    for (int32_t i = 0; i < k; ++i) {
      const int32_t b = P.Viga[i];
      if (b == s) continue;
      if (!leViga(b, Vb)) {
        msg.mostra(kTituloSuspensao, cformat("Viga (%d) do Ponto (%d) fora dos registros do piso", b, u));
        continue;
      }
      const Maiores mb = maiores(Vb);
      // One larger dimension is enough, and equality passes: a 25 x 40 beam on a 20 x 60 support
      // warns by its width alone.
      if (mb.bw > ms.bw || mb.h > ms.h) {
        const std::string texto =
            cformat("Adicionar armadura  suspensão entre as vigas V%d e V%d", Vs.NumeroViga, Vb.NumeroViga);
        msg.mostra(kTituloCritica, texto);
        r.avisos.push_back(texto);
        // The message and the list keep UTF-8; only the file line is converted to the 8-bit code
        // page.
        w.line(utf8ToCp1252(texto));
      }
    }
  }
  // 7. The file, whole.
  grava();
  r.feito = true;
  return r;
}

}  // namespace vz::travex
