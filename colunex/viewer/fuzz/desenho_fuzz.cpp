// Fuzz target of the drawing reader: any bytes, read as an element drawing
// and as an assembled sheet, must be read without reading or writing past a
// buffer and without hanging, and must leave the drawing tables within their
// capacities.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "colunex/viewer/leitor.h"

using namespace vz::colunex;

namespace {

void confere(bool ok) {
  if (!ok) __builtin_trap();
}

void confereModelo(const ModeloDesenho& m) {
  confere(m.Retas.size() <= kMaxRetas);
  confere(m.EditRetas.size() <= kMaxRetasEdit);
  confere(m.Textos.size() <= kMaxTextos);
  confere(m.EditTextos.size() <= kMaxTextosEdit);
  confere(m.Circulos.size() <= kMaxCirculos);
  confere(m.EditCirculos.size() <= kMaxCirculosEdit);
  for (const auto& t : m.Textos.itens) confere(t.texto.size() <= kMaxTextoDesenho && t.fonte >= 0 && t.fonte <= 2);
  confere(m.Limitexdes1 >= 0 && m.Limiteydes1 >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view dados(reinterpret_cast<const char*>(data), size);
  EstadoLeitor st;
  ModeloDesenho m;
  LeDesenhoElementoTexto(dados, {}, st, m);
  confereModelo(m);
  confere(st.plescalah > 0.0f);
  ModeloDesenho p;
  LeDesenhoPranchaTexto(dados, (size & 1) != 0, DadosObraDesenho{"obra", "dono", "rua"}, p);
  confereModelo(p);
  return 0;
}
