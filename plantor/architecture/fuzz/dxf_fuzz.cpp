// Fuzz target of the DXF reader and import: any bytes must be read without
// reading or writing past a buffer, without hanging, and must leave the
// drawing tables consistent.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "plantor/architecture/DxfImport.h"
#include "plantor/architecture/DxfReader.h"

using namespace vz::plantor;

namespace {

// Trapping kills the process on the spot, so the fuzzer reports the input as a crash, and unlike
// assert it still works with NDEBUG defined.
void confere(bool ok) {
  if (!ok) __builtin_trap();
}

// Records lie at 1 to count, so the counts are checked first: the loops below index the tables
// with them and would themselves read past the end if a count were wrong.
void confereTabelas(const PlantorState& st) {
  confere(st.NumeroDeLinhasDXF >= 0 && st.NumeroDeLinhasDXF < kLimiteImportLinhas);
  confere(st.NumeroDeCirculosDXF >= 0 && st.NumeroDeCirculosDXF < kLimiteCirculos);
  confere(st.NumeroDeArcosDXF >= 0 && st.NumeroDeArcosDXF < kLimiteArcos);
  confere(st.NumeroDeTextosDXF >= 0 && st.NumeroDeTextosDXF < kLimiteImportTextos);
  confere(st.NumeroDePolilinesDXF >= 0 && st.NumeroDePolilinesDXF <= kMaxPolilinesImport);
  confere(st.qtdlayers >= 0 && st.qtdlayers < kEntradasNomeLayers);
  confere(st.NumeroDePontosDxf >= 0 && st.NumeroDePontosDxf < kLimitePontos);
  // Polylines share one pool of sides and must fill it without gap or overlap. With 3 and then 2
  // sides, the first must start at 1, the second at 1 + 3 = 4, and the total must be 5.
  int32_t proximo = 1, total = 0;
  for (int32_t p = 1; p <= st.NumeroDePolilinesDXF; ++p) {
    const TPolilineDxf& pl = st.DXFpoliline[p];
    confere(pl.primeirolado == proximo && pl.numerolados >= 0 && pl.numerolados <= kMaxVerticesPoliline);
    confere(pl.layer >= 1 && pl.layer <= st.qtdlayers);
    proximo += pl.numerolados;
    total += pl.numerolados;
  }
  confere(total == st.TotalLadosPolyline && total <= kMaxLadosPoliline);
  for (int32_t i = 1; i <= st.NumeroDeLinhasDXF; ++i) confere(st.DXFlinha[i].layer >= 1 && st.DXFlinha[i].layer <= st.qtdlayers);
  for (int32_t i = 1; i <= st.NumeroDeTextosDXF; ++i) {
    const TTextoDxf& t = st.DXFtexto[i];
    confere(t.altura >= 1 && t.texto[sizeof t.texto - 1] == 0);
  }
  for (int32_t i = 1; i <= st.qtdlayers; ++i) confere(st.NomeLayers[i].nome[sizeof st.NomeLayers[i].nome - 1] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
  const std::string_view s(reinterpret_cast<const char*>(dados), n);

  DxfReader r(s, kMaxVerticesPoliline);
  EntidadeDxf e;
  while (r.proxima(e)) confere(e.vertices.size() <= std::size_t(kMaxVerticesPoliline));
  // Once proxima returns false, the reader must have settled on a final state; still being in
  // Lendo would mean it stopped without deciding how the text ended.
  confere(r.estado() != DxfReader::Estado::Lendo);

  // The state outlives each input, so an import also runs over what the previous one left in the
  // tables. Only the log is emptied, which the message count below depends on.
  static PlantorState* st = new PlantorState();
  static vz::MessageLog log;
  st->mensagens = &log;
  log.msgs.clear();
  const ResumoImportacao res = ImportaDxf(s, OpcoesImportacao{}, *st);
  // An import that does not end as Importado must explain itself exactly once; a successful one
  // may log any number of messages.
  confere(res.resultado == ResultadoImportacao::Importado || log.msgs.size() == 1);
  confereTabelas(*st);
  return 0;
}
