#pragma once
// The plan editor's main window: the left toolbar, the floor panel, the
// status line and the drawing canvas, the start-up that reads the active
// project and its settings, and the close path that hands control back to
// the program that started the plan editor.
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/forms.h"
#include "plantor/PlantorState.h"
#include "plantor/architecture/JanelaPiso.h"
#include "plantor/shell/ConfigInicial.h"
#include "shared/viewport.h"

class TForm3;
class TSalvalancamento;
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

  // The floor save command, run by the close path when the floor is unsaved.
  std::function<void()> salvaPiso;

  // Controls named as the handlers and tests know them.
  QFrame *Panel1, *Panel3, *Panel13, *Panel4, *Panel12, *Panel14, *Panel18, *Panel20, *Panel25;
  vz::platform::BitmapView* Image1;
  QImage CopiaImage1;
  QLineEdit* Edit1;  // status line
  QLineEdit *Edit39, *Edit29;  // floor panel: project code, floor name
  QLineEdit *Edit6, *Edit7, *Edit17;  // column panel: bw, h, Fi
  QLineEdit *Edit28, *Edit26, *Edit24, *Edit21, *Edit20;  // beam panel
  QLineEdit *Edit34, *Edit33, *Edit36;  // slab panel
  QLineEdit *Edit37, *Edit38;  // doors and windows panel
  QLineEdit* Edit45;  // mixed slab panel
  QRadioButton *sonumero, *soapelido, *osdois;  // label mode "nomele"
  vz::platform::ImageButton *Image3, *Image36, *Image8, *Image61, *Image78, *Image76, *Image88, *Image89, *Image35, *Image100,
      *Image101;
  QLabel* ilampulheta;
  QPushButton* Button147;  // "Fim"

  void FormCreate(const QStringList& args);
  void FormClose();
  void Button147Click() { close(); }

  // The plan renderer: repaints the whole floor into Image1 and refreshes
  // the clean copy CopiaImage1.
  void Image3Click();
  // Save the active floor (its whole file set); false when nothing was saved.
  bool Image35Click();
  // Load the active floor from its file set.
  bool Image36Click();
  // What the floor commands borrow from the window.
  vz::plantor::JanelaPiso janelaPiso();

  // Sets the unsaved (true) or saved (false) marker.
  void marcaAlterado(bool alterado);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void montaControles();
  void aplicaCores();
  void layoutCanvas();
  void mostraMensagem(const std::string& titulo, const std::string& texto);
  bool fechou_ = false;
  std::unique_ptr<Form3Sink> sink_;
};

}  // namespace plantor
