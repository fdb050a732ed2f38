#pragma once
// The column panel `Panel4`: the kind of column (standing or lying rectangle,
// circle), its anchor position, its sizes and the column commands. The state
// lives in `PainelPilar`; this widget shows it. The commands' buttons are
// left to the main window to connect.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <functional>

#include "plantor/elements/PainelPilar.h"
#include "platform/forms.h"

namespace vz::plantor {

class Panel4 : public QFrame {
  Q_OBJECT
 public:
  explicit Panel4(QWidget* parent);

  PainelPilar estado;

  // Kind radio group "ptpilar".
  QRadioButton *PilarEmPe, *PilarDeitado, *PilarCircular;
  // Anchor rows: one picture shown at a time, at the place of the row's first.
  std::array<vz::platform::ImageButton*, 4> imagensEmPe{};     // Image9 .. Image12
  std::array<vz::platform::ImageButton*, 4> imagensDeitado{};  // Image13 .. Image16
  std::array<vz::platform::ImageButton*, 5> imagensCircular{}; // Image37 .. Image41
  QLabel *Label1, *Label2, *Label10, *Label14, *Label15, *Label16;
  QLineEdit *Edit6, *Edit7, *Edit17;  // bw, h, Fi (cm)
  QCheckBox* pilarconcretoaparente;
  QPushButton *Button2, *Button10, *Button6, *Button9, *Button146, *Button1, *Button3;

  // Fired when the circle row returns to its centre mark: untick `CheckBoxponto`.
  std::function<void()> desmarcaCheckBoxponto;

  // Step 6 of opening the panel: at (69, 405), full size, the command
  // buttons shown; the anchor back to 0 (the row pictures stay).
  void Abre();

  void PilarEmPeClick();
  void PilarDeitadoClick();
  void PilarCircularClick();
  // A click on the picture of a row (Image9Click .. Image41Click).
  void ClicaImagem(TipoPilar linha);

  int32_t tipopilar() const { return estado.tipopilar; }

 private:
  void mostraLinha(TipoPilar linha);
  void mostraCampos();
};

}  // namespace vz::plantor
