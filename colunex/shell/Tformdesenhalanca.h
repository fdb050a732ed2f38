#pragma once
// The column program's viewers: the floor plan of the active level and the
// drawing viewer with the DXF export. `PainelVisor` is the window that holds
// the viewer controls (the plan and drawing images with their tool strips,
// the plan's options panel, the drawing lists and the DXF settings panel);
// `Tformdesenhalanca` is the drawing engine behind it: it is created once, on
// first use, holds the viewer's state and carries the handlers every viewer
// control runs. The plain work (floor data, lists, reading, drawing on a
// canvas, DXF) is in colunex/viewer.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "colunex/viewer/motor.h"
#include "platform/forms.h"

namespace colunex {

// What the engine takes from the main window, each time it needs it.
struct LigacaoVisor {
  std::function<int32_t()> NuPontoSel;   // node of the active column, 9999 before any
  std::function<int32_t()> NuPilarSel;   // number of the active column, 0 before any
  std::function<int32_t()> NuPiAtivo;    // floor type of the active level
  std::function<int32_t()> nivelAtivo;   // active level (PISOREFERENCIA)
  std::function<std::string(int32_t)> NomePisosTemp;  // display name of a level (UTF-8)
  // "Acha Sapata do Ponto": make the picked column the active one.
  std::function<void(int32_t)> achaPilar;
};

class PainelVisor : public QWidget {
  Q_OBJECT
 public:
  explicit PainelVisor(QWidget* parent = nullptr);

  // Plan.
  vz::platform::BitmapView* Imagelancamento;
  QPushButton *ilBt9, *ilBt10, *ilBt46, *ilBt45, *ilBt44, *ilBt47, *ilBt11, *ilBt12;
  QLineEdit *ilEdit3, *ilEdit2;
  QLabel* PisoPlanta;
  QStackedWidget* pilhaPlanta;
  QWidget* ilPa1;
  std::array<QCheckBox*, 11> ilCheckBox{};           // 1..10
  std::array<QPushButton*, 9> ilColorButton{};       // 1..8 plan colours
  std::array<QPushButton*, 9> corMais{}, corMenos{};  // "+", "-" of the plan colours

  // Drawing.
  vz::platform::BitmapView* ilImagemDesenho;
  QPushButton *ilButton56, *ilButton57, *ilButton61, *ilButton62, *ilButton63, *ilButton64, *ilButton48;
  QStackedWidget* pilhaPaineis;
  QWidget *ilPanel2, *ilPanel3;
  QRadioButton *ilSel01, *ilSel02, *ilRadioButton1, *ilRadioButton2;
  QPushButton *ilImage1, *ilImage2, *ilImage3, *ilImage4, *ilImage5;
  QPushButton *ilButton33, *ilButton34, *ilButton35, *ilButton36, *ilButton32;
  QLineEdit *ilEdit6, *PisoAtivoVisor;
  QListWidget* ilListaNome;
  QCheckBox* ilCheckBox11;
  QLabel* visorDxf;
  QLineEdit* ilEdit8;
  QProgressBar* ilampulheta;

  // DXF settings panel: text rows "Ferro", "Selo", "Tabelas", line rows
  // "Contorno", "Ferro", "Margens", "Quadro".
  std::array<QLineEdit*, 3> ilEditFonte{};     // ilEdit11..13
  std::array<QSpinBox*, 7> ilNumberBox{};      // 1..3 sizes, 4..7 widths
  std::array<QPushButton*, 7> corDxf{}, corDxfMais{}, corDxfMenos{};
  QPushButton *ilButton37, *ilButton60;

  // Closing the window contracts the viewer.
  std::function<void()> aoFechar;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QWidget* montaPlanta();
  QWidget* montaDesenho();
  QWidget* montaOpcoes();
  QWidget* montaLista();
  QWidget* montaConfigDxf();
};

class Tformdesenhalanca : public QObject {
  Q_OBJECT
 public:
  Tformdesenhalanca(PainelVisor& v, LigacaoVisor l, QObject* parent = nullptr);

  // Creation: palette, DXF settings, viewports, the viewer's project copy,
  // display switches, then the floor load.
  void FormCreate();

  // Floor plan.
  void Button7Click();   // reload the floor of the main window's active level
  void Button30Click();  // floor step back, then reload
  void ilBt7Click();     // draw the plan
  void ilBt9Click();     // "+"
  void ilBt10Click();    // "-"
  void ilBt46Click();    // "#"
  void ilBt45Click();    // "Move"
  void ilBt44Click();    // "Zoom "
  void ilBt47Click();    // "Z Janela"
  void ilBt11Click();    // "Quem Mostrar ?"
  void ilBt12Click();    // "Fecha"
  void CorPlanta(int32_t indice, int passo);  // the sixteen colour "+"/"-"
  void ImagelancamentoMouseMove(double X, double Y);
  void ImagelancamentoMouseDown(double X, double Y);
  void ImagelancamentoDblClick();

  // Drawing lists and output.
  void ilImage1Click() { lista(vz::colunex::TipoDesenho::Lajes); }
  void ilImage2Click() { lista(vz::colunex::TipoDesenho::Vigas); }
  void ilImage3Click() { lista(vz::colunex::TipoDesenho::Fundacoes); }
  void ilImage4Click();
  void ilButton34Click();  // level ">>"
  void ilButton33Click();  // level "<<"
  void ilButton35Click();  // "Mostra Desenho"
  void ilImage5Click();    // choice of the DXF viewer

  // Drawing view tools.
  void Button49Click();    // redisplay
  void ilButton56Click();  // "+"
  void ilButton57Click();  // "-"
  void ilButton61Click();  // "#"
  void ilButton62Click();  // "Move "
  void ilButton63Click();  // "Zoom "
  void ilButton64Click();  // "Z Janela"
  void ilButton48Click();  // "Novo Desenho"
  void ilImagemDesenhoMouseDown(double X, double Y);
  void ilImagemDesenhoMouseMove(double X, double Y);

  // DXF settings panel.
  void ilButton36Click();  // open
  void ilButton37Click();  // "Ok"
  void ilButton60Click();  // "Cancela"
  void CorDxf(int32_t linha, int passo);

  // State (the engine form's globals).
  vz::colunex::ProjetoVisor proj;
  vz::colunex::PisoViewer piso;
  vz::colunex::ExibicaoPlanta exib;
  vz::colunex::UniversoPixel u, u1;
  vz::colunex::ConfigDxf cfg;
  // The DXF viewer program; empty: the desktop's opener. Kept for the run.
  std::string verdxf;
  vz::colunex::ModeloDesenho modelo;
  vz::colunex::EstadoLeitor leitor;
  std::vector<vz::colunex::ItemDesenho> itens;  // ilListaNome with ilListaArquivos
  int32_t Edesenho = 1;
  int32_t NumeroPisoPilar = 0;
  int32_t GeraDxf = 0;
  int32_t NumeroPontoSel = 9999;
  int32_t comando = 0, nosel = 0;
  vz::colunex::EstadoMove mv;
  double OldPosMousex = 0, OldPosMousey = 0;
  int32_t comando1 = 0, nosel1 = 0;
  vz::colunex::EstadoMove mv1;
  double OldPosMousex1 = 0, OldPosMousey1 = 0;
  bool desenhoCarregado = false;
  std::string ultimoDxf;  // path of the last DXF written
  bool ocupado = false;   // "Mostra Desenho" running: re-entry is refused

 private:
  void lista(vz::colunex::TipoDesenho t);
  void chavesDasCaixas();
  void mostraCores();
  void ferramenta(int32_t& cmd, int32_t valor, QPushButton* b, const QString& aviso, Qt::CursorShape cursor,
                  vz::platform::BitmapView* img, Qt::CursorShape semFerramenta);
  void status(const std::string& t);

  PainelVisor& v_;
  LigacaoVisor l_;
  std::array<int32_t, 7> corDxfTrabalho_{};
};

}  // namespace colunex
