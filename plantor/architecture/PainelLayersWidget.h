#pragma once
// Widgets of the architecture background: the layer rows of the display
// panel (Panel5's lower half), the DXF panel's counts and "Elimina" boxes,
// and the file dialog of the DXF import.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <filesystem>
#include <optional>

#include "platform/forms.h"
#include "plantor/architecture/DxfImport.h"
#include "plantor/architecture/PainelLayers.h"

namespace vz::plantor {

// Five layer rows with bulbs, padlocks, paging arrows and the "Todos"
// buttons, named as the handlers know them (Edit8..Edit12, Image19..Image28,
// Image43..Image52, Image29..Image33, Label13, Image53..Image56). Nothing here
// redraws the plan: the panel's "OK" does.
class PainelLayersWidget : public QFrame {
  Q_OBJECT
 public:
  PainelLayersWidget(PlantorState& st, QWidget* parent = nullptr);

  // The panel opens: first page.
  void Abre();
  // Shows the rows as the logic holds them.
  void espelha();

  PainelLayers logica;
  std::array<QLineEdit*, 5> nomes{};                      // Edit8..Edit12
  std::array<platform::ImageButton*, 5> acesa{}, apagada{};  // Image19..23, Image24..28
  std::array<platform::ImageButton*, 5> aberto{}, fechado{}; // Image43..47, Image52..48
  std::array<platform::ImageButton*, 5> setas{};           // Image29..Image33
};

// The counts (Edit46..Edit51) and "Elimina" boxes (CheckBox4..CheckBox8) of
// the DXF panel Panel22.
class PainelDxfWidget : public QFrame {
  Q_OBJECT
 public:
  explicit PainelDxfWidget(QWidget* parent = nullptr);

  OpcoesImportacao opcoes() const;
  // After an import: file lines read and the five entity counts.
  void mostraContagens(const ResumoImportacao& r, const PlantorState& st);

  std::array<QLineEdit*, 6> contagens{};  // Edit46..Edit51
  std::array<QCheckBox*, 5> elimina{};    // CheckBox4..CheckBox8
};

// The import's file dialog: "*.DXF" matched without regard to case. Nothing
// when the user cancels. Tests answer it through the platform's dialog queue.
std::optional<std::filesystem::path> EscolheArquivoDxf(QWidget* parent, const std::filesystem::path& pasta = {});

}  // namespace vz::plantor
