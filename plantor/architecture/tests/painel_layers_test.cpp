// The layer rows: paging, show and hide, lock and unlock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plantor/architecture/PainelLayers.h"

using namespace vz::plantor;

namespace {

// Layers are numbered from 1 and named after their number, so a row's text tells which layer it
// shows.
std::unique_ptr<PlantorState> comLayers(int n) {
  auto st = std::make_unique<PlantorState>();
  for (int i = 1; i <= n; ++i) st->AcrescentaLayer(std::string("L").append(std::to_string(i)));
  return st;
}

// Hidden rows are left out, so the length of the result is also the number of rows on view.
std::vector<int32_t> mostradas(const PainelLayers& p) {
  std::vector<int32_t> v;
  for (const auto& l : p.linhas)
    if (l.visivel) v.push_back(l.layer);
  return v;
}

}  // namespace

TEST(PainelLayers, PagingOverTwelveLayers) {
  auto st = comLayers(12);
  PainelLayers p(*st);
  p.Abre();
  EXPECT_EQ(mostradas(p), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(p.setas);
  EXPECT_EQ(p.linhas[0].nome, "L1");
  // Paging down adds 5 but stops at 8, because 8 to 12 is the last full page of twelve. Paging up
  // from 8 gives 4 to 8, so the old first layer stays on view as the last row, and the next step
  // stops at 1.
  struct Passo {
    bool desce;
    std::vector<int32_t> esperado;
  } passos[] = {{true, {6, 7, 8, 9, 10}},  {true, {8, 9, 10, 11, 12}}, {true, {8, 9, 10, 11, 12}},
                {false, {4, 5, 6, 7, 8}}, {false, {1, 2, 3, 4, 5}},    {false, {1, 2, 3, 4, 5}}};
  for (const auto& s : passos) {
    s.desce ? p.Image29Click() : p.Image33Click();
    EXPECT_EQ(mostradas(p), s.esperado);
  }
}

TEST(PainelLayers, FewLayersShowTheirRowsWithoutArrows) {
  auto st = comLayers(3);
  PainelLayers p(*st);
  p.Abre();
  EXPECT_EQ(mostradas(p), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(p.setas);
  p.Image29Click();  // not reachable from the window; stays on the only page
  EXPECT_EQ(mostradas(p), (std::vector<int32_t>{1, 2, 3}));
  p.ApagaLayer(5);  // an empty row does nothing
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(st->NomeLayers[i].mostra, 1);
  auto vazio = comLayers(0);
  PainelLayers q(*vazio);
  q.Abre();
  EXPECT_TRUE(mostradas(q).empty());
}

TEST(PainelLayers, RowButtonsActOnTheirPagesLayer) {
  auto st = comLayers(12);
  PainelLayers p(*st);
  p.Abre();
  p.Image29Click();  // layers 6 to 10
  // Row k stands for the layer LayerInicial + k - 1: with 6 on top, row 2 is layer 7 and row 5 is
  // layer 10. The methods count rows from 1 while linhas counts from 0, so row 2 is linhas[1].
  p.ApagaLayer(2);
  EXPECT_EQ(st->NomeLayers[7].mostra, 0);
  EXPECT_FALSE(p.linhas[1].lampadaAcesa);
  p.AcendeLayer(2);
  EXPECT_EQ(st->NomeLayers[7].mostra, 1);
  EXPECT_TRUE(p.linhas[1].lampadaAcesa);
  p.TravaLayer(5);
  EXPECT_EQ(st->NomeLayers[10].trava, 1);
  EXPECT_TRUE(p.linhas[4].cadeadoFechado);
  p.DestravaLayer(5);
  EXPECT_EQ(st->NomeLayers[10].trava, 0);

  // Layer 1 locked and layer 5 open: each row shows its own padlock, after
  // opening as after a "Todos".
  st->NomeLayers[1].trava = 1;
  p.Abre();
  EXPECT_TRUE(p.linhas[0].cadeadoFechado);
  EXPECT_FALSE(p.linhas[4].cadeadoFechado);
  // Leaves the first page on purpose, so that the return to layer 1 after the next click can be
  // seen.
  p.Image29Click();
  p.Image56Click();  // every bulb off, back to the first page
  EXPECT_EQ(p.LayerInicial, 1);
  EXPECT_TRUE(p.linhas[0].cadeadoFechado);
  EXPECT_FALSE(p.linhas[4].cadeadoFechado);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(st->NomeLayers[i].mostra, 0);
  for (const auto& l : p.linhas) EXPECT_FALSE(l.lampadaAcesa);
  p.Image55Click();
  p.Image54Click();
  // Both flags are 0 or 1, so a sum of 2 means shown and locked. All twelve layers are checked
  // because these buttons reach beyond the five rows on view.
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(st->NomeLayers[i].mostra + st->NomeLayers[i].trava, 2);
  p.Image53Click();
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(st->NomeLayers[i].trava, 0);
}
