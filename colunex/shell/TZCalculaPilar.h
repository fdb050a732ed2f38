#pragma once
// The column program's main window: the active column on the active level and
// the level below, the run commands, the reports and the hand-off. The window
// holds the controls; the program's tables live in the state object `s`, and
// the plain routines of colunex/shell and colunex/engine work on it. Handlers
// keep the program's names; the wiring is split by subsystem:
//   TZCalculaPilar.cpp           construction, layout, start-up, messages, timer
//   TZCalculaPilarExecucao.cpp   take-down, runs, drawings, collar, starters, "Ok"
//   TZCalculaPilarTela.cpp       active column screen and navigation
//   TZCalculaPilarRelatorios.cpp reports, horizontal actions, frozen sizes, key filters
//   TZCalculaPilarVisor.cpp      the viewers: engine creation, expansion, column pick
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/forms.h"
#include "colunex/shell/EstadoColunex.h"
#include "colunex/shell/Execucao.h"
#include "colunex/shell/Inicio.h"
#include "colunex/shell/Tela.h"
#include "shared/SobDemanda.h"
#include "shared/ui/TForm3.h"

class QGroupBox;
class QVBoxLayout;

namespace colunex {

class PainelVisor;
class Tformdesenhalanca;

// A value box that is only read, on the window's colour: the Base, Button
// and Window brushes of its palette all the window's, the same pixels a
// style sheet "background: palette(window)" gives, without the style sheet
// (each one a style of its own, parsed and matched again at every polish).
void fundoDaJanela(QLineEdit* e);

class TZCalculaPilar : public QWidget, public vz::colunex::Perguntador {
  Q_OBJECT
 public:
  explicit TZCalculaPilar(QWidget* parent = nullptr);
  ~TZCalculaPilar() override;

  // The program's state: settings, buffers, active level and column.
  vz::colunex::EstadoColunex s;
  vz::colunex::Inicio inicio;
  // The shared message dialog, created right after this window.
  TForm3* Form3 = nullptr;
  // Milliseconds from the window's first paint before the take-down starts by
  // itself (tests set -1 and call Timer2Timer).
  int esperaDescidaMs = 1000;
  // Set by "Ok" once the results were handed on.
  bool encerrado = false;

  // Key filters of the edit boxes (true: the key is dropped).
  bool eventFilter(QObject* o, QEvent* e) override;

  // Start-up: runs once both windows exist (main sets Form3 first).
  void FormCreate();
  void Timer2Timer();

  // Message routine and the four-answer question.
  void MostraMsgErroClick();
  int32_t pergunta(const std::string& titulo, const std::string& texto) override;

  // Runs and hand-off.
  void Button9Click();                 // load take-down
  void ReprojetaPilarAtivoClick();     // "Calcula Este Pilar Todos Pisos"
  void CalculaTudoClick();             // "Calcula Todos Pilares "
  void reprojetonopisoClick();         // "Redetalha com  Máximas e Mínimas"
  void CalculaPilarAtivoClick();       // detail with the section on the screen
  void DetalhaPescocoClick();          // "Detalha Colarinho"
  void OtimizaEsperasClick();          // "Otimiza Esperas"
  void MontaDesenhosClick();           // "Monta Desenhos"
  void Image3Click();                  // section of the level below up
  void Image4Click();                  // section on the screen down
  void CheckBox1Click();
  void Button14Click();                // "Ok"

  // Active column screen and navigation.
  void MostraPilarClick();
  void Button11Click();                // type "+"
  void Button12Click();                // type "-"
  void Button4Click();                 // "< Ø"
  void Button5Click();                 // "> Ø"
  void Button8Click();                 // "Ø Inf = Sup"
  void MaisMenosCustoClick(int32_t passo);
  void Button20Click();                // starters "-"
  void Button21Click();                // starters "+"
  void Button16Click();                // "= 0, Todos"
  void ExplorerButton5Click();         // check run
  void Button1Click();                 // design panel
  void Button2Click();                 // load panel
  void Button31Click();                // "Expande >>>"
  void BotaoAlteraClick();             // store the screen's sizes and limits
  void ExplorerButton4Click();         // level "<<"
  void ExplorerButton1Click();         // level ">>"
  void ExplorerButton2Click();         // column "<<"
  void ExplorerButton3Click();         // column ">>"
  void Button3Click();                 // next bar at the node
  void Button15Click();                // "Ajuda"

  // Viewers: the floor plan and the drawings, in a window of their own.
  void ilButton1Click();               // creates the drawing engine once
  void ilSelDesenhoClick();            // column drawings of the active level
  void ilachasapataClick(int32_t alvo);  // "Acha Sapata do Ponto"
  void Button32Click();                // "Contrai >>>"
  void visorAposPiso();                // the viewer follows a level step
  void visorAposPilar();               // the viewer follows a column step
  int32_t chamou = 0, Espandido = 0, ativoudesenho = 0;
  PainelVisor* visor = nullptr;
  Tformdesenhalanca* formdesenhalanca = nullptr;

  // Reports, horizontal actions, frozen sizes.
  void VerificaPiso1Click();
  void CargafundacaoClick();
  void Button24Click();                // "Fecha Relatório"
  void Button13Click();                // "Ações Horizontais"
  void Button18Click();                // "Salva Bw/H"
  void Button19Click();                // "Limpa Bw/H"
  void Button30Click();                // "Redetalha c/ Bw/H"
  void Button22Click();                // "Altera Flambagem e ou Pé Direito"
  void Button27Click();                // "Altera e Calcula Pilar Ativo"

  // Parts hidden at start, built the first time anything reaches them: the
  // report memos with their "Fecha Relatório", and the load panel of the
  // active column (Panel7, its value boxes among `campo`).
  vz::ConstrucaoSobDemanda memos;
  mutable vz::ConstrucaoSobDemanda painelCarga;
  // Where the start built them in the keyboard order: built later, they are
  // put back there.
  vz::platform::OrdemTab ordemTab_{this};

  // Controls, by their form names.
  QLabel *LabelObra, *Edit1;
  QProgressBar* ProgressBar1;
  QLineEdit *NomePisoAtivo, *Pisoanterior, *NumeroPilar, *NumeroPonto;
  QPushButton *ExplorerButton1, *ExplorerButton2, *ExplorerButton3, *ExplorerButton4;
  QPushButton *ReprojetaPilarAtivo, *CalculaTudo, *DetalhaPescoco, *OtimizaEsperas, *MontaDesenhos, *Button9;
  QPushButton *Button10, *Button23, *Button13, *Button18, *Button19, *Button30, *Button14, *Button15, *Button31;
  vz::SobDemanda<QPushButton> Button24{memos};
  QRadioButton* RadioButton1;
  QCheckBox *CheckBox1, *CheckBox2, *CheckBox4, *CheckBox5;
  vz::SobDemanda<QCheckBox> CheckBox3{painelCarga};
  QPushButton *Button11, *Button12, *Button4, *Button5, *Button8, *Button6, *Button7, *Button20, *Button21, *Button16;
  QPushButton *Image3, *Image4, *ExplorerButton5, *Button1, *Button2, *Button27, *Button29, *BotaoAltera;
  vz::SobDemanda<QPushButton> Button3{painelCarga}, Button22{painelCarga};
  QLabel *TipoAtualNome, *TipoAnteriorNome;
  QTableWidget* Alternativas;
  QWidget *Panel4, *TabelaPilar;
  vz::SobDemanda<QWidget> Panel7{painelCarga};
  vz::SobDemanda<QPlainTextEdit> Memo1{memos}, Memo2{memos};
  QLineEdit* NuPiVento;
  // Value boxes by name (Vcarga, Vbw, bwmin, tflamba, ...); the load panel's
  // are here once it is built, and c() builds it for them.
  std::map<std::string, QLineEdit*> campo;
  QLineEdit* c(const char* nome) const {
    if (!campo.count(nome)) painelCarga.garante();
    return campo.at(nome);
  }

 protected:
  // The window does not close while a run is going on.
  void closeEvent(QCloseEvent* e) override;
  // The first paint starts the take-down's wait.
  bool event(QEvent* e) override;

 private:
  void montaJanela();
  QWidget* montaComandos();
  QWidget* montaPilar();
  void montaMemos();
  void montaPainelCarga();
  // A value box as the active column screen `t` has it: text and visibility.
  void mostraCampo(const std::string& nome, QLineEdit* e, const vz::colunex::TelaPilar& t);
  void habilitaComandos(bool sim);
  // Refuses a command while another runs or before the take-down finished.
  bool podeExecutar(bool precisaDescida = true);
  void progresso(int32_t feito, int32_t total, const QString& texto);
  void status(const QString& texto);
  void mostraRelatorio(QPlainTextEdit* memo, const std::vector<std::string>& linhas);
  void atualizaAlternativas();
  void voltaAoPilar(int32_t nivel, int32_t pilar);
  vz::colunex::SecaoTela secaoDaTela() const;
  vz::colunex::Detalhador& detalhador();

  std::unique_ptr<Form3Sink> sink_;
  vz::colunex::DetalhaComBarras detalhaComBarras_;
  bool ocupado_ = false;
  // What the parts built on first use take from the window as it is then.
  QVBoxLayout* direita_ = nullptr;       // the memos' column
  QVBoxLayout* paineisV_ = nullptr;      // Panel4 and the load panel
  bool comandosHabilitados_ = true;      // habilitaComandos' last choice
  std::optional<vz::colunex::TelaPilar> telaMostrada_;  // the last screen shown
  // Set by FormCreate when the take-down waits for the first paint.
  bool descidaAposPintura_ = false;
};

}  // namespace colunex
