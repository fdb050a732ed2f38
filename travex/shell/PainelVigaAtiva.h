#pragma once
// Controls of the active-beam screen and of the floor runs, owned by the beam
// program's main window (built in TZCalculaVigaAtiva.cpp). Each keeps the
// program's name; values are set only from the view model (vistaViga).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <array>

namespace travex {

struct PainelVigaAtiva {
  // ---- floor runs ------------------------------------------------------
  QPushButton *CalculaViga = nullptr, *RecalculaViga = nullptr, *VerificaPiso = nullptr;

  // ---- span and section (group "Geometria") -----------------------------
  QPushButton *ExplorerButton5 = nullptr, *ExplorerButton6 = nullptr;  // span "-" and "+"
  QLabel *VaoTexto = nullptr, *NumeVao = nullptr, *AP1 = nullptr, *AP2 = nullptr, *Vao = nullptr;
  QLineEdit *bwvg = nullptr, *hvg = nullptr, *bwlvg = nullptr, *hlvg = nullptr, *desvioeixo = nullptr;
  QLineEdit *BPE = nullptr, *PosPilarE = nullptr, *BPD = nullptr, *PosPilarD = nullptr, *alinhavg = nullptr;
  QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr;  // top and bottom alignment
  QPushButton *AlteraAvaos = nullptr, *AlteraTvaos = nullptr, *Alterabwh = nullptr;
  QLabel* Problemas = nullptr;  // the counted problems of the beam, in red

  // ---- results of the active span --------------------------------------
  QLabel *MAe = nullptr, *Mv = nullptr, *MAd = nullptr;
  QLabel *As1T = nullptr, *AS3T = nullptr, *As2T = nullptr, *As1C = nullptr, *AS3C = nullptr, *As2C = nullptr;
  QLabel *QFIA1 = nullptr, *QFIA3 = nullptr, *QFIA2 = nullptr, *FA1 = nullptr, *FA3 = nullptr, *FA2 = nullptr;
  QLabel *fissuesq = nullptr, *fissuvao = nullptr, *fissudir = nullptr;
  QLabel *CE = nullptr, *CD = nullptr, *ASWE = nullptr, *ASWD = nullptr, *Cortmin = nullptr, *Cortmax = nullptr;
  QLabel *ESPACA1 = nullptr, *FIED = nullptr;
  QLabel *FLECHAVIGA = nullptr, *Flemax = nullptr, *flechaacidental = nullptr, *flechavibra = nullptr;
  QLabel* ValorContraf = nullptr;
  QLineEdit* valorcf = nullptr;
  QCheckBox *ConsideraTorcao = nullptr, *Liberatorcao = nullptr;

  // ---- every span of the beam and the loads of the active span ----------
  QTabWidget* abas = nullptr;
  QTableWidget* TabelaVaos = nullptr;
  // Load rows 1..10: q, P, column starting, starters not detailed (bb, the
  // only box the user ticks), torsion at the node, torsion moment, distances
  // of the middle and of the node from the axis, length.
  QTableWidget* TabelaCargas = nullptr;
  QPushButton* Button14 = nullptr;  // "Salva Alterações"
};

}  // namespace travex
