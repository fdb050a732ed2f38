#pragma once
// Controls of the active-beam screen and of the floor runs, owned by the beam
// program's main window (built in TZCalculaVigaAtiva.cpp). Each keeps the
// program's name; values are set only from the view model (vistaViga).
// The tabs hidden at the start ("Cargas do vão ativo", "Bitolas escolhidas")
// are built the first time they are shown or anything reaches their controls.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <array>
#include <cstddef>

#include "shared/SobDemanda.h"

namespace travex {

// The ten diameter buttons of one bar position, by diameter index, built with
// their tab the first time any of them is reached.
class BotoesSobDemanda {
 public:
  explicit BotoesSobDemanda(vz::ConstrucaoSobDemanda& c) : c_(&c) {}
  BotoesSobDemanda(const BotoesSobDemanda&) = delete;
  BotoesSobDemanda& operator=(const BotoesSobDemanda&) = delete;
  QRadioButton* operator[](std::size_t k) const { return todos()[k]; }
  const std::array<QRadioButton*, 10>& todos() const {
    c_->garante();
    return b_;
  }
  auto begin() const { return todos().begin(); }
  auto end() const { return todos().end(); }
  static constexpr std::size_t size() { return 10; }
  // Set by the tab's builder.
  std::array<QRadioButton*, 10>& preenche() { return b_; }
  bool feito() const { return c_->feito(); }

 private:
  vz::ConstrucaoSobDemanda* c_;
  std::array<QRadioButton*, 10> b_{};
};

struct PainelVigaAtiva {
  // `cargas` builds the tab of the active span's loads.
  explicit PainelVigaAtiva(vz::ConstrucaoSobDemanda& cargas) : TabelaCargas(cargas), Button14(cargas) {}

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
  vz::SobDemanda<QTableWidget> TabelaCargas;
  vz::SobDemanda<QPushButton> Button14;  // "Salva Alterações"
};

}  // namespace travex
