#pragma once
// The beam program's main window: the engineer's workplace for one floor's
// beams. The window holds the controls; the program's tables live in the
// state object `st`, and the plain start-up, loading and finishing routines
// of travex/engine work on it. Handlers keep the program's names; the
// wiring is split by subject: layout (TZCalculaViga.cpp), start-up and the
// message routine (TZCalculaVigaInicio.cpp), finishing and help
// (TZCalculaVigaFim.cpp), the active beam and the floor runs
// (TZCalculaVigaAtiva.cpp, TZCalculaVigaPiso.cpp), the floor's reports,
// checks and small commands (TZCalculaVigaRelatorios.cpp), the detailing
// hand-off (TZCalculaVigaDetalha.cpp).
#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoViga.h"
#include "travex/engine/DetalhaViga.h"
#include "travex/engine/EstadoTravex.h"
#include "travex/engine/VigaAtiva.h"
#include "travex/shell/PainelVigaAtiva.h"

class TForm3;

namespace travex {

class TZCalculaViga : public QWidget {
  Q_OBJECT
 public:
  explicit TZCalculaViga(QWidget* parent = nullptr);
  ~TZCalculaViga() override;

  // Every table of the program.
  std::unique_ptr<vz::travex::EstadoTravex> estadoPtr = std::make_unique<vz::travex::EstadoTravex>();
  vz::travex::EstadoTravex& st = *estadoPtr;
  // What the start-up did (fallback notice, load result, saved sections).
  vz::travex::Arranque arranque;

  // The message dialog, created after this window by the process entry. A
  // notice the start-up kept for it (the CUR01 fallback) is shown then.
  TForm3* Form3 = nullptr;
  void ligaDialogos(TForm3* form3);

  // ---- header: project, floor, beam -----------------------------------
  QLabel *LTELA, *Label20, *NomePisoAtivo, *NomeA, *Qtdprob;
  QPushButton *ExplorerButton1, *ExplorerButton4;  // floor "-" and "+"
  QPushButton *ExplorerButton2, *ExplorerButton3;  // beam "-" and "+"
  QLineEdit* NumeroViga;

  // ---- section choice ------------------------------------------------
  QGroupBox* GroupBoxSecao;
  QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5;
  QLabel *LabelAlturaP, *Labelbwmin, *LabelHmm;
  QLineEdit *AltProp, *BwProposto, *Hmm;
  QRadioButton* RadioButton4;  // saved sections of the floor in use
  QCheckBox* estremos;
  QLabel* Label10;  // aggregate and vibrator

  // ---- problems that count ------------------------------------------
  QGroupBox* GroupBoxProblemas;
  QLabel* Label2;
  QCheckBox *Usa10porcento, *UsaMomento, *UsaCortante, *UsaFlecha, *UsaSubArma, *usafissura, *usatorcao;
  QLineEdit *tole10por, *tolemome, *tolecort, *toleflecha, *tolesub, *tolefissura;

  // ---- active beam: geometry, cracking, diameters --------------------
  QGroupBox *GroupBox7, *GroupBox9, *GroupBoxBitolas;
  QLabel *LVao, *LVao1, *LVao3, *Label6;
  QCheckBox* statusViga;  // ticked for a detailed beam
  QLineEdit *EscH, *EscV;
  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
  // The tabs hidden at the start, each built the first time it is shown or
  // anything reaches one of its controls: the active span's loads and the
  // chosen diameters.
  vz::ConstrucaoSobDemanda abaCargas, abaBitolas;
  // Diameter buttons of the left support, right support, span and stirrups.
  BotoesSobDemanda me{abaBitolas}, md{abaBitolas}, mv{abaBitolas}, e{abaBitolas};

  // ---- commands -------------------------------------------------------
  QCheckBox *VerificadaManualmente, *CheckBox7;
  QPushButton *Button11, *Aplicar, *Button19, *Button10, *Button3;
  QProgressBar* ProgressBar1;
  QLineEdit* Edit1;  // status line (the active beam's problem list once a beam is shown)

  // The check box of option flag i (1..12).
  QCheckBox* caixaOpcao(int i) const { return caixasOpcoes_[std::size_t(i)]; }
  // The flags as the boxes stand: 1 ticked, 0 otherwise.
  vz::travex::OpcoesCalculo opcoesDasCaixas() const;

  // Start-up sequence (run by the constructor).
  void FormCreate();
  // The message routine: text in st.MensagemDeErro, title in st.NomeDaJanela.
  void MostraMsgCompostaClick();
  // Sets both buffers (cut to their sizes) and runs the message routine.
  void mostraMensagem(const std::string& titulo, const std::string& texto);
  // Loading the active floor.
  void LePonViPiClick();
  // "Ok": store, close, write the flags, start the calculation driver, close.
  void Button3Click();
  // "Ajuda": the help viewer on the beam program's page.
  void Button10Click();

  // ---- active beam and floor runs (TZCalculaVigaAtiva.cpp, TZCalculaVigaPiso.cpp)
  PainelVigaAtiva va{abaCargas};
  void CalculaVigaClick();      // "Calcula Todas"
  void RecalculaVigaClick();    // "Recalcula Todas"
  void VerificaPisoClick();     // "Verifica O Piso"
  void ExplorerButton1Click();  // floor "-"
  void ExplorerButton4Click();  // floor "+"
  void ExplorerButton2Click();  // beam "-"
  void ExplorerButton3Click();  // beam "+"
  void MostraerroClick();       // loading routine of the active beam
  void MostreVigaClick();       // display of the active beam and span
  void ExplorerButton5Click();  // span "-"
  void ExplorerButton6Click();  // span "+"
  void AlteraAvaosClick();
  void AlteraTvaosClick();
  void AlterabwhClick();
  void Button11Click();  // save the span's choices
  void CheckBox7Click();
  void VerificadaManualmenteClick();
  // Loads the active floor again from its files (floor "-"/"+" without the
  // step), as the engineer asks after the floor's model was written again.
  void recarregaPiso();
  // True while a floor run works: commands that would re-enter it are refused.
  bool emExecucao() const { return ocupado_; }
  // The view model last shown.
  vz::travex::VistaViga vista;
  // The problem boxes as they stand.
  vz::travex::ProblemasContados problemasDaTela() const;
  // The problem count in Qtdprob (-1: not counted; 0 only when asked).
  void mostraQtdprob(int32_t n, bool tambemZero);

  // ---- floor reports and checks, detailing, horizontal actions ---------
  QGroupBox *GroupBoxPiso, *GroupBoxVento;
  QPushButton *DetalhaTodas, *DetalhaVativa, *RecalculaVativa, *Button4, *Button5, *VeSuspe;
  QLineEdit* Nuvigamemoria;        // record of the calculation report, 0 = all
  // The report memos laid over the window and their "Fecha", built the first
  // time a report is shown or anything reaches them.
  vz::ConstrucaoSobDemanda memos;
  vz::SobDemanda<QPlainTextEdit> Memo1{memos}, Memo2{memos};  // calculation report, beam-reaction report
  vz::SobDemanda<QPushButton> Button6{memos}, Button7{memos};  // "Fecha" of each memo
  // Where the start built the hidden tabs and the memos in the keyboard
  // order: built later, they are put back there.
  vz::platform::OrdemTab ordemTab_{this};
  QPushButton *Button15, *ExplorerButton7, *Button16;
  QLineEdit* CurrencyEdit1;        // beam number with horizontal-action results
  QFrame* PainelEspera;            // shown while the detailer works
  QLabel* LabelEspera;
  QPushButton* CancelaEspera;
  QTimer* TimerDetalhe;            // polls for the detailer's completion every 2 s
  int ComandoAtivo = 0;
  void RecalculaVativaClick();
  void Button4Click();   // "Memória de Cálculo"
  void Button6Click();
  void Button5Click();   // "Reação Das Vigas"
  void Button7Click();
  void Button2Click();   // fills Memo2 and writes the reaction report
  void Button1Click();   // suspension check
  void Button15Click();  // "Ações Horizontais"
  void ExplorerButton7Click();
  void Button16Click();  // "Calcula Com Esforço Horizontal"
  void DetalhaTodasClick();
  void DetalhaVativaClick();
  void DetalhaClick();
  void Button19Click();  // the detailer's error report
  void CancelaEsperaClick();
  // True while the detailer is awaited: every other command is refused.
  bool emEspera() const { return esperaDetalhe_; }

 protected:
  void closeEvent(QCloseEvent* ev) override;

 private:
  void montaJanela();
  void legendasFixas();
  void mostraConfiguracao();
  void mostraPisoCarregado();
  // Enables the floor's and the beam's commands and, unless told not to,
  // writes the floor's state on the status line.
  void habilitaComandos(bool linhaDeEstado = true);

  std::array<QCheckBox*, 13> caixasOpcoes_{};
  bool finalizado_ = false;

  void montaVigaAtiva(QBoxLayout* meio, QBoxLayout* direita);
  void montaAbaCargas(QWidget* pagina);
  void montaAbaBitolas();
  void mostraBitolasPermitidas();
  void mostraBitolasEscolhidas();
  void mostraCargas();
  bool vistaMostrada_ = false;  // `vista` holds a beam shown
  void ligaPiso();
  bool recusaSeOcupado();
  void executaPiso(bool recalcula);  // "Calcula Todas" / "Recalcula Todas"
  void defineOcupado(bool sim);
  bool janelaDaTela(vz::travex::JanelaCalculo& j);
  vz::travex::TextosSecao textosSecao() const;
  bool ocupado_ = false;
  // The engineer answered "Sim" to reloading the floor whose model was
  // written again: done once the command that found it has ended.
  bool recarregaPedida_ = false;
  void recarregaSePedido();

  // Floor reports, detailing and horizontal actions.
  void montaComandosPiso(QVBoxLayout* coluna);
  void montaMemos();
  void colocaMemo(QPlainTextEdit* memo, QPushButton* fecha);
  bool recusaDuranteEspera();
  void bloqueiaComandos(bool bloqueia);
  void verificaConclusaoDetalhe();
  void terminaDetalhe(bool concluido);
  void verificaPisoApos(int32_t lembrada);
  void mostraVigaAtual();
  void mostraBotaoVento();
  void calculaVigaAtiva(const vz::travex::JanelaCalculo& janela);
  vz::travex::PlanoDetalhamento planoDetalhe_;
  bool esperaDetalhe_ = false;
  int32_t vigaLembrada_ = 0;
  int segundosEspera_ = 0;
  std::vector<QPointer<QWidget>> bloqueados_;
};

}  // namespace travex
