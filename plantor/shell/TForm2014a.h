#pragma once
// The plan editor's main window: the left toolbar, the floor panel, the
// status line and the drawing canvas, the start-up that reads the active
// project and its settings, and the close path that hands control back to
// the program that started the plan editor.
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/forms.h"
#include "plantor/PlantorState.h"
#include "plantor/architecture/DxfImport.h"
#include "plantor/architecture/EscolhaDePontos.h"
#include "plantor/architecture/Escalonamento.h"
#include "plantor/architecture/JanelaPiso.h"
#include "plantor/architecture/LinhasAuxiliares.h"
#include "plantor/elements/ComandosPilar.h"
#include "plantor/elements/DespachoCanvas.h"
#include "plantor/elements/PortasJanelas.h"
#include "plantor/elements/GeometriaViga.h"
#include "plantor/elements/ComandosViga.h"
#include "plantor/shell/Teclado.h"
#include "plantor/shell/ConfigInicial.h"
#include "plantor/shell/Ajuda.h"
#include "plantor/shell/NavegacaoVista.h"
#include "plantor/shell/SobDemanda.h"
#include "shared/viewport.h"

class TForm3;
class TSalvalancamento;
namespace vz::platform {
class WatchedProgram;
}
namespace vz::plantor {
class GeradorModelo;
class PainelDxfWidget;
class PainelLayersWidget;
class Panel4;
class Panel12;
}  // namespace vz::plantor
class Form3Sink;

namespace plantor {

// Settings of the shell read at start. The floor's tables, colours, view
// window and active floor live in the plan state (`TForm2014a::estado`).
struct ShellState {
  int32_t tipochamada = 0;  // 10 = started by the project manager (architecture mode)
  std::string ObraEmUso;
  ResoTela resotela;
  PadroesMateriais padroes;
  AlturasAberturas aberturas;
  PadroesPilar pilar;
  PadroesViga viga;
  int32_t NumeroAPLICAS = 0, NrRegulariza = 0, NumeroREVESTES = 0, NumeroUSOS = 0, NumeroTIJOLOS = 0,
          MaterialLajeMista = 0;
  int32_t eliminax = 0, informaPontoBase = 0;
  int32_t incluirlaje = 0, alterarlaje = 0, retirarlaje = 0;
  int32_t deltaxcliente = 0, deltaycliente = 0;
};

class TForm2014a : public QWidget {
  Q_OBJECT
 public:
  // `args` are the command-line parameters after the program name.
  explicit TForm2014a(const QStringList& args, QWidget* parent = nullptr);
  ~TForm2014a() override;

  ShellState st;
  // Every table of the active floor, its colours, view window and floor.
  std::unique_ptr<vz::plantor::PlantorState> estadoPtr = std::make_unique<vz::plantor::PlantorState>();
  vz::plantor::PlantorState& estado = *estadoPtr;
  TabelaMaterial APLICAS{kRegistroAplicas}, REVESTES{kRegistroRevestes}, USOS{kRegistroUsos},
      TIJOLOS{kRegistroTijolos};

  // The message dialog and the floor-save dialog, created after this window
  // by the process entry (see ligaDialogos).
  TForm3* Form3 = nullptr;
  TSalvalancamento* Salvalancamento = nullptr;
  void ligaDialogos(TForm3* form3, TSalvalancamento* salva);

  // The floor save command, run by the close path when the floor is unsaved;
  // false when the floor was not saved (refused or failed).
  std::function<bool()> salvaPiso;

  // The column panel and the beam panel are built the first time anything
  // reaches them (their tools open them; the start does not wait for them).
  ConstrucaoSobDemanda construcaoPilar_, construcaoViga_;
  // The slab panels (Panel14, Panel20, Panel19, Panel21, Panel17, Panel24) likewise.
  ConstrucaoSobDemanda construcaoLajes_;
  // The DXF panel (the last import's counts, the kinds to read, the
  // adjustment and the base point) likewise.
  ConstrucaoSobDemanda construcaoDxf_;
  // The layer panel (the layer rows, the label mode, the entity switches) likewise.
  ConstrucaoSobDemanda construcaoCamadas_;
  // The colour panel (its swatches) and the hint panel of help mode likewise.
  ConstrucaoSobDemanda construcaoCores_, construcaoDica_;
  // The floor copy panel, and the column placement, removal and alteration
  // panels, likewise.
  ConstrucaoSobDemanda construcaoCopia_, construcaoPilares_;
  // The view panel's tools (the panel itself is there from the start: its
  // handle and the pointer at the canvas's left edge show it) and the
  // calibration panel's controls likewise.
  ConstrucaoSobDemanda construcaoVista_, construcaoCalibracao_;
  // The wait panel of the slab module and the on-screen keypad likewise.
  ConstrucaoSobDemanda construcaoEspera_, construcaoTeclado_;
  // The beam removal's confirmation panel likewise.
  ConstrucaoSobDemanda construcaoRetiradaViga_;
  // Where the start built the panels above (and the scaling's, auxiliary
  // lines' and doors' controls) in the keyboard order: built later, they are
  // put back there.
  vz::platform::OrdemTab ordemTab_{this};
  // Controls named as the handlers and tests know them.
  QFrame *Panel1{}, *Panel3{}, *Panel13{}, *Panel18{}, *Panel25{};
  SobDemanda<QFrame> Panel14{construcaoLajes_}, Panel20{construcaoLajes_};
  SobDemanda<QFrame> Panel4{construcaoPilar_}, Panel12{construcaoViga_};
  vz::platform::BitmapView* Image1{};
  QImage CopiaImage1;
  QLineEdit* Edit1{};  // status line
  QLineEdit *Edit39{}, *Edit29{};  // floor panel: project code, floor name
  // column panel: bw, h, Fi
  SobDemanda<QLineEdit> Edit6{construcaoPilar_}, Edit7{construcaoPilar_}, Edit17{construcaoPilar_};
  // beam panel
  SobDemanda<QLineEdit> Edit28{construcaoViga_}, Edit26{construcaoViga_}, Edit24{construcaoViga_},
      Edit21{construcaoViga_}, Edit20{construcaoViga_};
  SobDemanda<QLineEdit> Edit34{construcaoLajes_}, Edit33{construcaoLajes_}, Edit36{construcaoLajes_};  // slab panel
  QLineEdit *Edit37{}, *Edit38{};  // doors and windows panel
  SobDemanda<QLineEdit> Edit45{construcaoLajes_};  // mixed slab panel
  SobDemanda<QRadioButton> sonumero{construcaoCamadas_}, soapelido{construcaoCamadas_},
      osdois{construcaoCamadas_};  // label mode "nomele"
  vz::platform::ImageButton *Image3{}, *Image36{}, *Image2{}, *Image87{}, *Image8{}, *Image61{}, *Image78{},
      *Image76{}, *Image88{}, *Image89{}, *Image35{}, *Image100{}, *Image101{};
  QLabel* ilampulheta{};
  QPushButton* Button147{};  // "Fim"

  void FormCreate(const QStringList& args);
  // The close path; false (the window stays open, the floor in memory) when
  // an unsaved floor could not be saved.
  bool FormClose();
  void Button147Click() { close(); }

  // The plan renderer: repaints the whole floor into Image1 and refreshes
  // the clean copy CopiaImage1.
  void Image3Click();
  // DXF import of the architecture (Image2), the DXF panel Panel22 (Image87
  // opens it, "Fim" Button115 closes it).
  void Image2Click();
  // Column tool: opens the column panel once the drawing is scaled and has
  // its base point.
  void Image8Click();
  SobDemanda<vz::plantor::Panel4> painelPilar{construcaoPilar_};
  // "Fim" of the column panel (Button3): the column commands end.
  void Button3Click();
  void Image87Click();
  void Button115Click();
  SobDemanda<QFrame> Panel22{construcaoDxf_};
  SobDemanda<vz::plantor::PainelDxfWidget> painelDxf{construcaoDxf_};
  SobDemanda<QPushButton> Button115{construcaoDxf_};
  SobDemanda<vz::plantor::PainelLayersWidget> painelLayers{construcaoCamadas_};

  // Save the active floor (its whole file set); false when nothing was saved.
  bool Image35Click();
  // Load the active floor from its file set.
  bool Image36Click();

  // ---- Floor selection, copy, deletions, another project (TForm2014aPisos.cpp) ----
  // Floor panel Panel13: "+"/"-" choose the floor shown in Edit29 (PisoEscolhido);
  // "Ok" and "Recupera A Arquitetura" make it the active floor with its load.
  QPushButton *Button48 = nullptr, *Button49 = nullptr, *Button47 = nullptr, *Button149 = nullptr;
  QPushButton* Image80 = nullptr;  // "Ler outra Obra -->"
  // Toolbar: floor panel, floor copy panel, next and previous floor.
  vz::platform::ImageButton *Image66 = nullptr, *Image97 = nullptr;
  QPushButton *Button136 = nullptr, *Button137 = nullptr;
  // Floor copy panel Panel26.
  SobDemanda<QFrame> Panel26{construcaoCopia_};
  SobDemanda<QLineEdit> Edit65{construcaoCopia_}, Edit66{construcaoCopia_};
  SobDemanda<QPushButton> Button123{construcaoCopia_}, Button126{construcaoCopia_}, Button127{construcaoCopia_},
      Button133{construcaoCopia_};
  SobDemanda<QPushButton> Button129{construcaoCopia_}, Button130{construcaoCopia_}, Button128{construcaoCopia_},
      Button131{construcaoCopia_}, Button132{construcaoCopia_}, Button134{construcaoCopia_};
  SobDemanda<QCheckBox> arquitetura{construcaoCopia_};  // "Copia Também a Arquitetura"
  int32_t PisoEscolhido = 1;         // floor chosen in the floor panel
  int32_t PisoDestino = 1;           // destination of the copy panel
  int32_t AlterouPisoAtivo = 0;
  void Image66Click();
  void Button48Click();
  void Button49Click();
  void Button47Click();
  void Button149Click();
  void Button136Click();
  void Button137Click();
  void Image80Click();
  void Image97Click();
  void Button129Click();
  void Button130Click();
  void Button123Click();
  void Button126Click();
  void Button127Click();
  void Button133Click();
  void Button128Click();
  void Button131Click();
  void Button132Click();
  void Button134Click();
  // What the floor commands borrow from the window.
  vz::plantor::JanelaPiso janelaPiso();

  // The canvas of a window of size `janela`, and its width over its height.
  static QSize tamanhoDoCanvas(QSize janela);
  static double aspectoDoCanvas(QSize canvas);
  // The smallest window that cuts no control of the toolbar, the floor
  // panel or the bottom bar.
  QSize tamanhoMinimo() const;

  // Sets the unsaved (true) or saved (false) marker.
  void marcaAlterado(bool alterado);

  // ---- View navigation, colours, calibration, help mode, floating panels ----
  // (TForm2014aVista.cpp)

  // The redraw every view change ends with: the plan renderer (Image3Click)
  // unless a test puts something else here.
  std::function<void()> redesenha;

  // View commands. The live pan and zoom steps are st.resotela.DeltaZoom and
  // st.resotela.DeltaZoomINOUT (read at start, set by the calibration).
  EstadoNavegacao nav;
  int32_t modoajuda = 0;   // 1: help mode
  int32_t mostrahelp = 1;  // the help image's own hint not shown yet

  // Element command flags a view command interrupts and re-arms (beam
  // include is estado.incluirviga).
  int32_t incluirpilar = 0, retirarpilar = 0, alterarpilar = 0, retirarviga = 0, alterarviga = 0;
  FlagsElemento flagsElemento();

  // View panel Panel3 and the left toolbar's arrows, help and background.
  SobDemanda<QPushButton> ilBt9{construcaoVista_}, ilBt10{construcaoVista_}, ilBt46{construcaoVista_},
      ilBt45{construcaoVista_}, ilBt44{construcaoVista_}, Button5{construcaoVista_}, ilBt47{construcaoVista_};
  SobDemanda<vz::platform::ImageButton> Image4{construcaoVista_}, Image5{construcaoVista_}, Image6{construcaoVista_},
      Image7{construcaoVista_}, Image71{construcaoVista_}, Image72{construcaoVista_}, Image73{construcaoVista_},
      Image74{construcaoVista_}, Image75{construcaoVista_};
  // Shows the view panel (its tools built first) or hides it.
  void mostraPainelVista(bool mostra);
  vz::platform::ImageButton *Image62{}, *Image63{}, *Image64{}, *Image65{}, *Image34{}, *Image18{};
  QPushButton *ColorButton1{}, *Button150{};
  QPushButton* AlcaVista = nullptr;  // the view panel's handle at the canvas's left edge
  // Bottom bar Panel2: pointer read-outs.
  QFrame* Panel2 = nullptr;
  QLineEdit *ilEdit3{}, *ilEdit2{}, *Edit13{}, *Edit14{};
  // Layer panel Panel5 (its rows belong to the layer tools) and colour panel Panel16.
  SobDemanda<QFrame> Panel5{construcaoCamadas_};
  SobDemanda<QFrame> Panel16{construcaoCores_};
  SobDemanda<QPushButton> Button90{construcaoCamadas_}, Button4{construcaoCamadas_};
  SobDemanda<QPushButton> Button91{construcaoCores_}, Button92{construcaoCores_};
  // Entity switches of Panel5: what the renderer draws of the imported
  // drawing, the auxiliary lines and the snap points.
  SobDemanda<QCheckBox> CheckBoxLaux{construcaoCamadas_}, CheckBoxlinha{construcaoCamadas_},
      CheckBoxpolyline{construcaoCamadas_}, CheckBoxcirculo{construcaoCamadas_}, CheckBoxarco{construcaoCamadas_},
      CheckBoxtesto{construcaoCamadas_}, CheckBoxponto{construcaoCamadas_};
  // Ticks or unticks CheckBoxponto (and the state the renderer reads).
  void marcaCheckBoxponto(bool marcado);
  SobDemanda<QPushButton> ColorButton2{construcaoCores_}, ColorButton3{construcaoCores_},
      ColorButton4{construcaoCores_}, ColorButton5{construcaoCores_}, ColorButton6{construcaoCores_},
      ColorButton7{construcaoCores_}, ColorButton8{construcaoCores_}, ColorButton9{construcaoCores_},
      ColorButton10{construcaoCores_};
  // Calibration panel Panel25.
  SobDemanda<QPushButton> Button124{construcaoCalibracao_}, Button125{construcaoCalibracao_};
  SobDemanda<QLabel> Label97{construcaoCalibracao_};
  SobDemanda<QLineEdit> Edit63{construcaoCalibracao_}, Edit64{construcaoCalibracao_};
  SobDemanda<vz::platform::ImageButton> Image95{construcaoCalibracao_}, Image96{construcaoCalibracao_};
  // Hint panel.
  SobDemanda<QFrame> AjudaDeCampo{construcaoDica_};
  SobDemanda<QLineEdit> linha01{construcaoDica_}, linha02{construcaoDica_}, linha03{construcaoDica_},
      linha04{construcaoDica_};
  SobDemanda<QPushButton> fechahelp{construcaoDica_};
  // Floating panels without fields of their own yet: auxiliary lines and slab edges.
  QFrame* Panel9{};
  SobDemanda<QFrame> Panel19{construcaoLajes_};

  void ilBt9Click();
  void ilBt10Click();
  void ilBt46Click();
  void ilBt45Click();
  void ilBt44Click();
  void Button5Click();
  void ilBt47Click();
  void Image4Click();
  void Image5Click();
  void Image6Click();
  void Image7Click();
  void Image63Click();
  void Image62Click();
  void Image64Click();
  void Image65Click();
  void Image1MouseDown(double X, double Y);
  void Image1MouseMove(double X, double Y);
  void FormPaint();

  void Button90Click();
  void Button91Click();
  void Button92Click();
  void ColorButton1Click();
  void Image18Click();
  void Button4Click();
  // Colour of a swatch (ARGB), as shown.
  static uint32_t corDoBotao(const QWidget* b);

  void Button124Click();
  void Image95Click();
  void Image96Click();
  void Button125Click();

  void Image34Click();
  void fechahelpClick();
  // Mouse-move over a control of the hint table.
  void dicaMouseMove(QWidget* controle);
  void Image34MouseMove();
  void Button150Click();

  // Click of a floating panel's arrow image, by the image's name.
  void setaPainelClick(const char* imagem);

  // ---- Canvas tool dispatcher (TForm2014aDespacho.cpp) ----
  // Element command flags that no panel of their own holds yet.
  int32_t crialinhauxiliar = 0, salvaviga = 0, IncluirJanela = 0, RetirarJanela = 0;
  // The picks' shared state: snap points found, mouse points, base point.
  vz::plantor::PontosEscolhidos pontos;
  // One slot per step of the click order; the command families plug in here.
  vz::plantor::PassosClique passosClique;
  vz::plantor::FlagsCanvas flagsCanvas();
  double cliquePx = 0, cliquePy = 0;  // pixel of the click being dispatched
  // The press of the click being released fell on a running view command:
  // the click that ends a zoom window is no point of the scaling, base
  // point, auxiliary line or adjustment.
  bool cliqueDeVista = false;
  void Image1MouseUp(double X, double Y, Qt::MouseButton botao);
  void LimpaComandosClick();
  // Clear command (toolbar Image98): LimpaComandos, status line of nine spaces.
  vz::platform::ImageButton* Image98 = nullptr;
  void Image98Click();
  // Escape: Image98, and the architecture picks (scaling, base point,
  // adjustment) disarmed with their points, so no half-done command stays armed.
  void cancelaComandoClick();
  // LimpaComandos, and the scaling, base point and adjustment disarmed with
  // their picked points: run when the snap table is replaced (import, load),
  // whose indexes the picks hold.
  void desarmaArquitetura();
  // The pick marker at a world point, in palette colour `cor`.
  void marcaPonto(double x, double y, int32_t cor);

  // ---- Column commands (TForm2014aPilares.cpp) ----
  // Column placement Panel7, removal confirmation Panel6, alteration Panel10.
  SobDemanda<QFrame> Panel7{construcaoPilares_}, Panel6{construcaoPilares_}, Panel10{construcaoPilares_};
  SobDemanda<QPushButton> Button13{construcaoPilares_}, Button15{construcaoPilares_}, Button14{construcaoPilares_};
  SobDemanda<QLabel> Label4{construcaoPilares_};
  SobDemanda<QPushButton> Button11{construcaoPilares_}, Button12{construcaoPilares_};
  SobDemanda<QLineEdit> Edit30{construcaoPilares_}, apelidopilar{construcaoPilares_}, Edit67{construcaoPilares_},
      Edit19{construcaoPilares_};
  SobDemanda<QCheckBox> PilarNovo{construcaoPilares_};
  SobDemanda<QPushButton> Button7{construcaoPilares_}, Button22{construcaoPilares_}, Button59{construcaoPilares_},
      Button145{construcaoPilares_};
  SobDemanda<vz::platform::ImageButton> Image57{construcaoPilares_}, Image58{construcaoPilares_},
      Image59{construcaoPilares_}, Image60{construcaoPilares_};
  int32_t AlterouPilar = 0, PilarAincluir = 0, NumeroDePilarIncluido = 0;
  float DeltaMover = 0;
  // Sizes read when the include was armed.
  vz::plantor::DimensoesPilar dimensoesArmadas;
  void Button2Click();    // "Incluir"
  void Button10Click();   // "Retirar"
  void Button6Click();    // "Alterar"
  void Button9Click();    // "Captura Pilares"
  void Button146Click();  // "Desfazer Pilar"
  // Beam removal: "Confirma retirada Viga" and its steps.
  SobDemanda<QFrame> Panel15{construcaoRetiradaViga_};
  SobDemanda<QLabel> Label15{construcaoRetiradaViga_};
  SobDemanda<QPushButton> Button64{construcaoRetiradaViga_}, Button65{construcaoRetiradaViga_},
      Button70{construcaoRetiradaViga_}, Button138{construcaoRetiradaViga_}, Button139{construcaoRetiradaViga_};
  void montaPainelRetiradaViga();
  bool armaRetiradaViga();  // the beam panel's "Retirar"
  void Button64Click();     // "Sim": the beam removed
  // Doors and windows panel Panel18.
  // Its kind, buttons and "Fim", built on first use.
  ConstrucaoSobDemanda construcaoPortas_;
  void montaPainelPortas();
  SobDemanda<QRadioButton> incjanela{construcaoPortas_}, incporta{construcaoPortas_};
  SobDemanda<QPushButton> Button97{construcaoPortas_}, Button98{construcaoPortas_}, Button101{construcaoPortas_},
      Button102{construcaoPortas_}, caputraportajanelas{construcaoPortas_};
  vz::plantor::InclusaoJanela inclusaoJanela;
  void Image78Click();
  void Button97Click();   // "Incluir"
  void Button98Click();   // "Retirar"
  void Button102Click();  // "Salva": PortaJanela.par
  void caputraportajanelasClick();
  void Button13Click();   // "Inclui Pilar neste Ponto"
  void Button15Click();   // "Informa direção do Pilar"
  void Button14Click();   // "Cancela Inclusao do Pilar"
  void Button11Click();   // "Sim": remove
  void Button12Click();   // "Não"
  bool Button7Click();    // "Mover": reads the step; true when above 0
  void setaPilarClick(vz::plantor::SetaPilar seta);  // Image57 .. Image60
  void Button22Click();   // "Fim" of Panel10
  void Button59Click();   // "Salva Pilar"
  void Button145Click();  // "Captura A Viga"
  // The beam split at column NumeroDePilarIncluido. Beams cannot be entered
  // yet: until they can, no beam is split and only the plan is redrawn.
  void Button144Click();

  // ---- Slabs, beam check and beam links (TForm2014aLajes.cpp) ----
  // Slab panel Panel14 (its pickers Edit36, Edit33, Edit34 above), mixed and
  // lattice slab panel Panel20 (Edit45 above), edge panel Panel19, removal
  // confirmation Panel21, beam-check report Panel17, link panel Panel24.
  SobDemanda<QLineEdit> nulajetxt{construcaoLajes_}, apelidolaje{construcaoLajes_}, rebaixotxt{construcaoLajes_},
      alturalajetxt{construcaoLajes_}, cargaadilajetxt{construcaoLajes_}, hrevesttxt{construcaoLajes_},
      hcontrapisotxt{construcaoLajes_}, bwequitxt{construcaoLajes_}, hequitxt{construcaoLajes_};
  SobDemanda<QRadioButton> lajepre{construcaoLajes_}, lajemacica{construcaoLajes_}, lajemista{construcaoLajes_},
      lajetrelica{construcaoLajes_};
  SobDemanda<QCheckBox> CheckBox1{construcaoLajes_}, CheckBox3{construcaoLajes_};
  SobDemanda<QPushButton> Button57{construcaoLajes_}, Button58{construcaoLajes_}, Retirar{construcaoLajes_},
      Button111{construcaoLajes_}, Button55{construcaoLajes_}, Button56{construcaoLajes_},
      Button73{construcaoLajes_}, Button100{construcaoLajes_};
  SobDemanda<QPushButton> Button60{construcaoLajes_}, Button61{construcaoLajes_}, Button62{construcaoLajes_},
      Button63{construcaoLajes_}, Button66{construcaoLajes_}, Button67{construcaoLajes_}, Button68{construcaoLajes_},
      Button71{construcaoLajes_}, Button69{construcaoLajes_}, Button72{construcaoLajes_}, Button99{construcaoLajes_},
      Button106{construcaoLajes_};
  SobDemanda<QLabel> Label70{construcaoLajes_};
  SobDemanda<QLineEdit> Edit40{construcaoLajes_}, Edit41{construcaoLajes_}, Edit42{construcaoLajes_},
      Edit44{construcaoLajes_}, Edit43{construcaoLajes_};
  // sides 1 to 4 (bottom, right, top, left)
  SobDemanda<QRadioButton> apoio[5]{{construcaoLajes_}, {construcaoLajes_}, {construcaoLajes_}, {construcaoLajes_}, {construcaoLajes_}},
      engaste[5]{{construcaoLajes_}, {construcaoLajes_}, {construcaoLajes_}, {construcaoLajes_}, {construcaoLajes_}},
      livre[5]{{construcaoLajes_}, {construcaoLajes_}, {construcaoLajes_}, {construcaoLajes_}, {construcaoLajes_}};
  SobDemanda<QPushButton> Button103{construcaoLajes_};
  SobDemanda<QFrame> Panel21{construcaoLajes_}, Panel17{construcaoLajes_}, Panel24{construcaoLajes_};
  SobDemanda<QPushButton> Button112{construcaoLajes_}, Button113{construcaoLajes_}, Button114{construcaoLajes_},
      Button94{construcaoLajes_};
  SobDemanda<QPlainTextEdit> Memo1{construcaoLajes_};
  SobDemanda<QLineEdit> Edit59{construcaoLajes_}, Edit60{construcaoLajes_}, Edit53{construcaoLajes_},
      Edit54{construcaoLajes_}, Edit55{construcaoLajes_}, Edit56{construcaoLajes_}, Edit57{construcaoLajes_},
      Edit58{construcaoLajes_};
  SobDemanda<QPushButton> Button117{construcaoLajes_}, Button107{construcaoLajes_}, Button118{construcaoLajes_},
      Button119{construcaoLajes_}, Button104{construcaoLajes_}, Button105{construcaoLajes_};
  SobDemanda<QLabel> Iengaste{construcaoLajes_}, Iapoio{construcaoLajes_};
  SobDemanda<vz::platform::ImageButton> Image90{construcaoLajes_}, Image91{construcaoLajes_},
      Image92{construcaoLajes_}, Image93{construcaoLajes_};
  int32_t NuTextoInicial = 0, nuvinculoativo = 0;
  // The merge of short free beam ends, run first when the slab panel opens
  // (empty until the beam tools provide it).
  std::function<void()> Button141;
  void Image76Click();
  void Button55Click();   // "Fim"
  void Button57Click();   // "Incluir"
  void Button58Click();   // "Alterar"
  void RetirarClick();    // "Retirar"
  void Button112Click();  // "Sim"
  void Button113Click();  // "Não"
  void Button114Click();  // "Fim" of Panel21
  void Button100Click();  // "Retira Todas"
  void Button73Click();   // "Captura Automática"
  void Button111Click();  // "Salva"
  void Button103Click();  // "Salva" of the edge panel
  void CheckBox1Change();
  void lajepreClick();
  void lajemistaClick();
  void lajetrelicaClick();
  void Button56Click();  // "Verifica Vigas"
  void Button94Click();  // "Fim" of the report
  void capturaUsoLajeClick();
  void CompactaLajeClick();
  void Button54Click();
  void Image88Click();
  void Button107Click();  // "+"
  void Button117Click();  // "-"
  void Button118Click();  // "Liberar o Vínculo"
  void Button119Click();  // "Vincular esta União"
  void Button104Click();  // "Recria Tabela dos Vínculos"
  void Button105Click();  // "Fim"
  // ---- Beam entry (TForm2014aVigas.cpp) ----
  SobDemanda<vz::plantor::Panel12> painelViga{construcaoViga_};
  int32_t AlterouViga = 0, PosicaoDadosViga = 0;
  void Image61Click();   // opens the beam panel
  void Button42Click();  // "Incluir": arms the entry of the next beam
  void Button41Click();  // "Cria A Viga"
  void Button53Click();  // "Desfaz Pt"
  void Button51Click();  // "Fim"
  void Button142Click(); // "Dxf": the selected beam's outline into the drawing lines
  void Button39Click();  // plaster +
  void Button40Click();  // plaster -
  void passoMaterialClick(bool parede, int sinal);  // Button35 .. Button38
  // ---- Beam alteration and undo (TForm2014aVigasAlteracao.cpp) ----
  void Button44Click();   // "Alterar": arms the pick of the beam to alter
  void passoVao(int passo);  // span "+" (Button74) and "-" (Button75)
  void Button93Click();   // "Salva" of the alteration
  void Button108Click();  // "H Parede H Viga P/Todos"
  void Button143Click();  // "Desfaz. Vg"
  // The tables before and after the last beam made, for "Desfaz. Vg".
  std::unique_ptr<vz::plantor::DesfazViga> desfazViga_;
  std::unique_ptr<vz::plantor::DesfazViga> desfazCandidato_;  // taken at the entry's first point
  // The sketch of the beam being entered, drawn by the plan renderer.
  void desenhaVigaEntrada(vz::Canvas& tela);

  // ---- Scaling, base point, adjustment, auxiliary lines (TForm2014aArquitetura.cpp) ----
  int32_t escalona = 0;
  vz::plantor::EstadoLinhasAuxiliares aux;
  vz::platform::ImageButton* Image17 = nullptr;
  SobDemanda<vz::platform::ImageButton> Image42{construcaoVista_};  // in the view panel
  void montaAbreAuxiliares();  // Image42, when the view panel's tools are built
  // Length panel Panel8 "Escalonamento da Arquitetura.", built on first use.
  ConstrucaoSobDemanda construcaoEscala_;
  void montaPainelEscala();
  SobDemanda<QFrame> Panel8{construcaoEscala_};
  SobDemanda<QLineEdit> Edit15{construcaoEscala_};
  SobDemanda<QPushButton> Button17{construcaoEscala_}, Button16{construcaoEscala_};
  // Panel9 "Cria linhas Auxiliares": its frame made at start, its controls
  // built on first use.
  ConstrucaoSobDemanda construcaoAuxiliares_;
  void montaPainelAuxiliares();
  // Controls made under a panel already in sight are shown with it.
  static void mostraComOPainel(QWidget* painel);
  SobDemanda<QCheckBox> AuxiHorizontal{construcaoAuxiliares_}, AuxiVertical{construcaoAuxiliares_},
      UsaMouse{construcaoAuxiliares_}, geralinhanodxf{construcaoAuxiliares_};
  SobDemanda<QLineEdit> Edit16{construcaoAuxiliares_}, Edit18{construcaoAuxiliares_}, Edit68{construcaoAuxiliares_},
      Edit69{construcaoAuxiliares_};
  SobDemanda<QLabel> Label11{construcaoAuxiliares_}, Label12{construcaoAuxiliares_};
  SobDemanda<QPushButton> Button140{construcaoAuxiliares_}, Button18{construcaoAuxiliares_},
      Button19{construcaoAuxiliares_}, Button20{construcaoAuxiliares_}, Button8{construcaoAuxiliares_},
      Button21{construcaoAuxiliares_};
  // Panel22: adjustment and base point.
  SobDemanda<QPushButton> Button116{construcaoDxf_}, Button120{construcaoDxf_}, Button122{construcaoDxf_};
  SobDemanda<QLineEdit> Edit61{construcaoDxf_}, Edit62{construcaoDxf_};
  SobDemanda<QLabel> Label91{construcaoDxf_}, Label92{construcaoDxf_}, Label93{construcaoDxf_},
      Label94{construcaoDxf_}, Label95{construcaoDxf_}, Label96{construcaoDxf_};
  void Image17Click();
  void Button16Click();
  void Button17Click();
  void Button116Click();
  void Button120Click();
  void Button122Click();
  void AjustaDxfClick(double cotaxcorte, double cotaycorte);
  void Image42Click();
  void Button18Click();
  void Button19Click();
  void Button20Click();
  void Button8Click();
  void Button21Click();
  void UsaMouseClick();
  void Button140Click();
  // What the import needs for its automatic scaling.
  void ligaEscalaDaImportacao(vz::plantor::GanchosImportacao& g);

  // ---- On-screen keypad and field hooks (TForm2014aTeclado.cpp) ----
  EstadoTeclado teclado;
  SobDemanda<QFrame> Panel11{construcaoTeclado_};
  SobDemanda<QPushButton> Switch1{construcaoTeclado_};
  SobDemanda<QPushButton> Button23{construcaoTeclado_}, Button24{construcaoTeclado_}, Button25{construcaoTeclado_},
      Button26{construcaoTeclado_}, Button27{construcaoTeclado_}, Button28{construcaoTeclado_},
      Button29{construcaoTeclado_}, Button30{construcaoTeclado_}, Button31{construcaoTeclado_},
      Button32{construcaoTeclado_}, Button33{construcaoTeclado_}, Button34{construcaoTeclado_};
  void montaTeclado();
  void presionadigitoClick();
  void Button32Click();
  void Button34Click();
  void Switch1Click();
  // Binds every field of the code table found in the window, and the
  // filtered fields without a code, to their hook and key filter.
  void ligaCamposTeclado();
  // The most characters a filtered field takes.
  static int limiteDoFiltro(FiltroTecla f);

  // ---- Calculation model (TForm2014aModelo.cpp) ----
  // The model button Image89, the wait for the slab module on Panel23
  // (Label84, "Cancela" Button152) with its time limit, the reaction pass
  // Timer1Timer, and "Reinicia a Consistência" (Button148) on Panel13.
  std::unique_ptr<vz::plantor::GeradorModelo> gerador;
  SobDemanda<QFrame> Panel23{construcaoEspera_};
  SobDemanda<QLabel> Label84{construcaoEspera_};
  SobDemanda<QPushButton> Button152{construcaoEspera_};
  QPushButton* Button148 = nullptr;
  void montaPainelEspera();
  int limiteEsperaLajesMs = 10 * 60 * 1000;
  void Image89Click();
  void Timer1Timer();
  void Button152Click();
  void Button148Click();
  // The wait for the slab module given up, with `motivo` told (none when empty).
  void abandonaEsperaLajes(const std::string& motivo);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void preparaImportacaoAposPintura();
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void montaControles();
  void montaControlesDespacho();
  void montaControlesArquitetura();
  // The DXF panel built, with the adjustment and base point rows (on first use).
  void montaPainelDxf();
  void montaPainelDxfArquitetura();
  void montaControlesTeclado();
  void montaControlesPilares();
  void montaFerramentasVista();
  void ligaImagensViga();
  void montaPainelCalibracao();
  void montaPaineisPilares();
  void montaControlesLajes();
  void montaPaineisLajes();  // the slab panels built (on first use)
  void mostraVinculo();
  void carregaLaje(int32_t k);
  void mostraPainelLaje(int altura);
  // Beam removal panel (TForm2014aVigasRetirada.cpp).
  void montaControlesRetiradaViga();
  void mostraVigaEscolhida();
  void passoVigaRetirada(int passo);
  vz::plantor::Seguimento pickRetirarViga(double xp, double yp);
  void montaControlesAlteracaoViga();
  vz::plantor::TextosVao textosVao() const;
  void mostraVao();  // the active span of the selected beam into the panel
  vz::plantor::Seguimento pickAlterarViga(double xp, double yp);
  // Doors and windows (TForm2014aPortas.cpp).
  void montaControlesPortas();
  std::optional<std::pair<float, float>> alturasAberturas();
  void desenhaAbertura(const vz::plantor::TPortaJanela& j);
  vz::plantor::Seguimento pickIncluirJanela(double xp, double yp);
  vz::plantor::Seguimento pickRetirarJanela(double xp, double yp);
  void montaControlesVigas();
  // The beam panel built and its buttons connected (on first use).
  void montaPainelViga();
  void ligaPainelViga();
  void ligaPainelAlteracaoViga();
  // The column panel built and its buttons connected (on first use).
  void montaPainelPilar();
  // What every panel gets once built: the field hooks of the keypad and the
  // prompt cleared by its "Fim" buttons.
  void ligaPainelNovo(std::initializer_list<QWidget*> paineis);
  // The arrows that move `painel` to the canvas's edges.
  void poeSetas(QWidget* painel);
  // Its arrows again at its top right, after its size changed.
  void colocaSetas(QWidget* painel);
  vz::plantor::Seguimento pickPontoViga(double xp, double yp);
  void placePanel12();
  // The beam panel by PosicaoDadosViga (0: at `junto`, canvas pixels), kept
  // whole on the canvas, and shown.
  void posicionaPainelViga(QPoint junto);
  // Image67 .. Image70: the panel to the canvas's top, bottom, left or right edge.
  void setaPainelViga(int32_t posicao);
  vz::plantor::OpcoesCroqui opcoesCroqui() const;
  // A construction line through (ax, ay) and (bx, by) across the drawing,
  // with its crossings; `direcao` makes it the beam's direction line.
  void linhaDeConstrucao(double ax, double ay, double bx, double by, bool direcao);
  int32_t pontoaux1_ = 0, pontoaux2_ = 0;  // construction-line picks
  QPointF dire1_, dire2_;                  // direction-line picks
  bool temDire2_ = false;                  // the direction line's first point is picked
  bool linhaGuiaNova_ = false;             // the sketch laid its temporary line
  vz::plantor::PedidoPilar pedidoPilar() const;
  vz::plantor::Seguimento pickIncluirPilar(double xp, double yp);
  vz::plantor::Seguimento pickRetirarPilar(double xp, double yp);
  vz::plantor::Seguimento pickAlterarPilar(double xp, double yp);
  void desenhaPilar(const vz::plantor::TPilarPlanta& c, bool sobreCopia);
  QPoint noCanvas(int32_t x, int32_t y) const;
  void montaControlesModelo();
  void esperaLajes(bool esperando);
  std::unique_ptr<vz::platform::WatchedProgram> placor_;
  int esperaLajes_ = 0;  // number of the current wait, so a late time limit finds it over
  void montaControlesPisos();
  void montaPainelCopia();
  bool trocaPiso(int32_t piso, bool sempreCarrega, int32_t arquiteturavelha);
  void mostraPisoAtivo();
  void copiaPiso(int tipo);
  void deletou();
  vz::plantor::GanchosEscala ganchosEscala();
  vz::plantor::ContextoLinhasAuxiliares contextoAuxiliar();
  void mostraTecladoAoLado(QWidget* painel);
  void ajustaPainel22();  // Panel22 takes the height of what it shows
  bool filtraTecla(QObject* o, QEvent* e);
  // The DXF panel Panel22 at x 35, level with Image87, 265 high.
  void mostraPainelDxf();
  // The canvas size taken again into the view (xcliente, ycliente 0) and
  // the bitmaps of Image1 and CopiaImage1 made at that size.
  void retomaTamanhoCanvas();
  // Image1 and CopiaImage1 the plan's background at the canvas size
  // (st.deltaxcliente by st.deltaycliente), made on first use.
  void fundoDoCanvas();
  void aplicaCores();
  void layoutCanvas();
  // The canvas bitmaps and the view follow a new canvas size.
  void acompanhaCanvas();
  bool controlesMontados_ = false;  // montaControles done: panels built later link themselves
  bool iniciado_ = false;  // FormCreate done: a resize carries the view along
  bool marcasDesenhadas_ = false;  // the save markers' pictures, drawn when one first shows
  void mostraMensagem(const std::string& titulo, const std::string& texto);
  bool fechou_ = false;
  // Import, save and load let pending messages run: while one runs, another
  // command of the three is refused, and a redraw waits for the current one.
  bool ocupado_ = false, desenhando_ = false, redesenhar_ = false;
  // A resize that came while a redraw let pending messages run: the canvas
  // follows the window once the redraw ends, not under its painter.
  bool acompanharCanvas_ = false;
  struct Comando {
    bool& f;
    explicit Comando(bool& flag) : f(flag) {}
    ~Comando() { f = false; }
  };
  bool comecaComando();
  void desenhaPlanta();
  std::unique_ptr<Form3Sink> sink_;

  // View, colours, calibration, help (TForm2014aVista.cpp).
  void montaControlesVista();
  void montaPainelCamadas();  // the layer panel built (on first use)
  void montaPainelCores();    // the colour panel built (on first use)
  void montaPainelDica();     // the hint panel built (on first use)
  // A panel built after the window keeps the place among its siblings that
  // it had when every panel was built at the start: under the first of
  // `seguintes` (the siblings built after it then) that exists.
  static void empilhaComoAntes(QWidget* painel, std::initializer_list<QWidget*> seguintes);
  void iniciaVista();
  void redesenhaPlanta();
  bool inicioAlternancia(const char* descricaoAjuda);
  void soltaBotoesVista();
  void alternaComandoVista(int32_t comando, QPushButton* botao, const char* aviso);
  void mostraDica(QWidget* controle, const DicaCampo& d);
  void mostraCores();
  void passoCalibracaoClick(int sinal);
  int32_t modoRotulo() const;
  CoresPlanta coresAtuais() const;
  void gravaCores();
  struct LinhaCor {
    int32_t* valor;
    QPushButton* amostra;
  };
  std::vector<LinhaCor> linhasCor_;
};

}  // namespace plantor
