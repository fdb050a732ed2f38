#pragma once
// The beam panel `Panel12`: reference line, section shape and sizes, wall
// and coating, wall height, plaster and lowering of the next beam, the snap
// target of the next point and the beam commands. The rules live in
// GeometriaViga and ComandosViga; the main window connects the buttons.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/forms.h"
#include "plantor/elements/CriacaoViga.h"

namespace vz::plantor {

class Panel12 : public QFrame {
  Q_OBJECT
 public:
  explicit Panel12(QWidget* parent);

  // Reference line pictures, exactly one shown: face 1, face 2, centre line.
  vz::platform::ImageButton *tviga1, *tviga2, *tviga3;
  QRadioButton *secaoretangular, *secaote, *secaoele;
  QLabel *Label19, *Label20, *Label21, *Label22, *Label23, *Label24, *Label25, *Label26;
  QLineEdit *Edit20, *Edit21, *Edit22, *Edit23;  // bw, h, bw', h' (cm)
  QLineEdit *Edit24, *Edit26;                    // wall and coating names (read only)
  QPushButton *Button35, *Button36, *Button37, *Button38;  // wall +/-, coating +/-
  QLineEdit *Edit28, *Edit27, *Edit25;  // wall height, total plaster (read only), lowering (cm)
  QPushButton *Button39, *Button40;     // plaster + and -
  QCheckBox *vigaconcretoaparente, *vigafalsa;
  QRadioButton *ptpilar, *ptparede, *ptarcos;
  QPushButton *Button42, *Button43, *Button44;  // Incluir, Retirar, Alterar
  QPushButton *Button41, *Button53;             // Cria A Viga, Desfaz Pt
  QPushButton *paredeauxiliar, *Button52;       // Linha Auxiliar, Direção da Viga
  QPushButton *Button142, *Button51;            // Dxf, Fim
  QPushButton* Button143;                       // Desfaz. Vg: undo of the last beam
  // Placement arrows: the panel to the canvas's top, bottom, left or right
  // edge (PosicaoDadosViga 1 to 4), and the second "Fim", shown while points
  // are picked.
  vz::platform::ImageButton *Image67, *Image68, *Image69, *Image70;
  QPushButton* Button50;
  QWidget* entrada;  // reference line and section shape
  QWidget* posicao;  // the placement arrows and the second "Fim"
  QWidget* outros;   // wall, coating, heights, plaster, lowering, snap target

  // Alteration of an existing beam, span by span.
  QWidget* alteracao;
  QLabel *Label46, *Label47, *Label50, *Label83;
  QLineEdit* apelidoviga;  // the beam's number as the user knows it
  QLineEdit* Edit31;       // the record index (read only)
  QLineEdit* Edit32;       // bar count (read only)
  QLineEdit* Edit35;       // active span (read only)
  QLineEdit* Edit52;       // extra load, kg/m (digits only, at most 5)
  QPushButton *Button74, *Button75;  // span + and -
  QPushButton* Button93;             // Salva
  QPushButton* Button108;            // H Parede H Viga P/Todos

  // The reference line of the shown picture (1, 2 or 3).
  int32_t referencia() const;
  // Shows the picture of reference `r` alone.
  void mostraReferencia(int32_t r);
  // A click on the shown picture: the next one in the cycle.
  void avancaReferencia();
  int32_t tiposecao() const;
  // The section radio buttons' change: flange fields for T and L, with their defaults.
  void secaoMudou();
  CamposSecaoViga campos(int32_t NumeroTIJOLOS, int32_t NumeroAPLICAS) const;
  AlvoPontoViga alvo() const;
  void escolheAlvo(AlvoPontoViga a);
  // Full layout (the panel just opened) and compact layout (points being picked).
  void modoCompleto();
  void modoCompacto();
  // Alteration layout: number, span and save controls with the span's data;
  // the entry controls, the three commands and the snap target hidden.
  void modoAlteracao();

 private:
  void ajustaTamanho();
};

}  // namespace vz::plantor
