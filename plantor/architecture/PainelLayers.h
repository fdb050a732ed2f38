#pragma once
// The layer rows of the display panel: five layers a page, each with its
// bulb (shown or hidden) and its padlock (locked against the column
// capture), paging arrows and the four "Todos" buttons. Plain logic over the
// layer table; the widget only mirrors `linhas` and `setas`.
#include <array>
#include <cstdint>
#include <string>

#include "plantor/PlantorState.h"

namespace vz::plantor {

class PainelLayers {
 public:
  static constexpr int kLinhas = 5;

  struct Linha {
    bool visivel = false;        // the row's edit, bulb and padlock are shown
    int32_t layer = 0;           // layer of the row (0 = none)
    std::string nome;            // Windows-1252, as the table holds it
    bool lampadaAcesa = false;   // lit bulb shown (mostra 1), else the bulb off
    bool cadeadoFechado = false; // closed padlock shown (trava 1), else the open one
  };

  explicit PainelLayers(PlantorState& st) : st_(st) {}

  // The panel opens on the first page.
  void Abre();
  // Image33: back by 4 layers, to no less than 1; nothing on the first page.
  void Image33Click();
  // Image29: forward by 5; the last page always ends at the last layer.
  void Image29Click();

  // Row k = 1..5: lit bulb (Image19..23) hides the layer, bulb off
  // (Image24..28) shows it, open padlock (Image43..47) locks it, closed
  // padlock (Image52..48) unlocks it. A row without a layer does nothing.
  void ApagaLayer(int linha) { marca(linha, &TLayerDxf::mostra, 0); }
  void AcendeLayer(int linha) { marca(linha, &TLayerDxf::mostra, 1); }
  void TravaLayer(int linha) { marca(linha, &TLayerDxf::trava, 1); }
  void DestravaLayer(int linha) { marca(linha, &TLayerDxf::trava, 0); }

  // "Todos": Image55 shows, Image56 hides, Image53 unlocks, Image54 locks
  // every layer, then the first page is shown.
  void Image55Click() { todos(&TLayerDxf::mostra, 1); }
  void Image56Click() { todos(&TLayerDxf::mostra, 0); }
  void Image53Click() { todos(&TLayerDxf::trava, 0); }
  void Image54Click() { todos(&TLayerDxf::trava, 1); }

  int32_t LayerInicial = 1;
  std::array<Linha, kLinhas> linhas;
  bool setas = false;  // Image29..Image33, shown with 6 layers or more

 private:
  int32_t qtd() const;
  void preenche();
  void marca(int linha, int32_t TLayerDxf::*campo, int32_t valor);
  void todos(int32_t TLayerDxf::*campo, int32_t valor);

  PlantorState& st_;
};

}  // namespace vz::plantor
