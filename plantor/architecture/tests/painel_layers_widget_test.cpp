// The layer rows and the DXF panel as widgets, and the import's file dialog
// answered from the test queue.
#include <gtest/gtest.h>

#include <memory>

#include "platform/dialogs.h"
#include "plantor/architecture/PainelLayersWidget.h"

using namespace vz::plantor;
using vz::platform::DialogScript;

TEST(PainelLayersWidget, RowsFollowPagingAndClicks) {
  auto st = std::make_unique<PlantorState>();
  // Layer 3 gets the single byte 0xC1, which is Á in Latin-1. The widget has to convert the name
  // to Unicode, since that byte alone is not valid UTF-8.
  for (int i = 1; i <= 12; ++i) st->AcrescentaLayer(i == 3 ? "\xC1REA" : std::string("L").append(std::to_string(i)));
  PainelLayersWidget w(*st);
  w.Abre();
  EXPECT_EQ(w.nomes[2]->text(), QString::fromUtf8("ÁREA"));
  // The widget is never shown, so isVisible would be false for every child. isHidden still tells
  // which ones were hidden explicitly.
  EXPECT_FALSE(w.setas[4]->isHidden());
  // Emitting the signal runs the connected handler directly, with no mouse event and no window on
  // screen.
  emit w.setas[4]->clicked();  // Image29: layers 6 to 10
  EXPECT_EQ(w.nomes[0]->text(), "L6");
  emit w.acesa[1]->clicked();  // Image20: hides layer 7
  EXPECT_EQ(st->NomeLayers[7].mostra, 0);
  EXPECT_TRUE(w.acesa[1]->isHidden());
  EXPECT_FALSE(w.apagada[1]->isHidden());
  emit w.aberto[4]->clicked();  // Image47: locks layer 10
  EXPECT_EQ(st->NomeLayers[10].trava, 1);
  EXPECT_FALSE(w.fechado[4]->isHidden());
  EXPECT_TRUE(w.aberto[4]->isHidden());
  auto* todosApagados = vz::platform::named<vz::platform::ImageButton>(&w, "Image56");
  ASSERT_NE(todosApagados, nullptr);
  emit todosApagados->clicked();
  EXPECT_EQ(w.nomes[0]->text(), "L1");
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(w.acesa[k]->isHidden());
}

TEST(PainelDxfWidget, OptionsAndCounts) {
  PainelDxfWidget p;
  // Index 4 is the texts option. The lines option is checked too, to show that ticking one box
  // leaves that other one off.
  p.elimina[4]->setChecked(true);
  const auto o = p.opcoes();
  EXPECT_TRUE(o.eliminaTextos);
  EXPECT_FALSE(o.eliminaLinhas);
  PlantorState st;
  st.NumeroDeLinhasDXF = 7;
  ResumoImportacao r;
  // The two counts have different sources: 19 comes from the import summary and 7 from the tables
  // of the state.
  r.linhasLidas = 19;
  p.mostraContagens(r, st);
  EXPECT_EQ(p.contagens[0]->text(), "19");
  EXPECT_EQ(p.contagens[1]->text(), "7");
}

TEST(EscolheArquivoDxf, AnsweredFromTheQueue) {
  DialogScript::reset();
  DialogScript::queueFile(std::filesystem::path("/tmp/PLANTA.DXF"));
  // An empty answer plays the cancelled dialog. Answers are used in the order they were queued,
  // and both calls are logged.
  DialogScript::queueFile(std::nullopt);
  EXPECT_EQ(EscolheArquivoDxf(nullptr), std::filesystem::path("/tmp/PLANTA.DXF"));
  EXPECT_EQ(EscolheArquivoDxf(nullptr), std::nullopt);
  ASSERT_EQ(DialogScript::log().size(), 2u);
  EXPECT_NE(DialogScript::log()[0].text.find("*.DXF"), std::string::npos);
}
