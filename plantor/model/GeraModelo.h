#pragma once
// The calculation model of the active floor: the model button (Image89)
// turns the floor's columns, beams and slabs into the node, bar, node/column,
// beam and slab files that the beam and column programs read; the slab
// module then computes the slab edge reactions, and the reaction pass spreads
// them onto the beam bars and writes the beam records. Also the consistency
// reset of the floor panel.
//
// Plain code: the window lends its dialog, status line, markers and floor
// save (JanelaModelo), starts the slab module and waits for it.
//
// Every model file is built in memory first and the files of a step are
// committed together (temporary names, renamed when all are written), so a
// refusal, a failed write or a question answered "Não" leaves every file of
// an earlier generation as it was.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "plantor/PlantorState.h"
#include "shared/messages.h"
#include "shared/model/geracao.h"

namespace vz::plantor {

inline constexpr const char* kTituloCriticaLajes = " Crítica de Lajes";
inline constexpr const char* kPerguntaArquivoLajes =
    " A Inicilização do Arquivo de Lajes deste piso, apaga todos os cálculos anteriores.\n CONTINUA ? Sim ou Não ";
inline constexpr const char* kCriticaModeloNaoEscalonado = " Arquitetuna ainda não foi escalonada";
inline constexpr const char* kCriticaModeloSemPontoBase = " Ponto Base não informado";
inline constexpr const char* kCriticaModeloSemPilares = " Primeiro lance os Pilares";
inline constexpr const char* kFundacaoPronta = "Piso Fundação Pronto Para o Cálculo";
inline constexpr const char* kObtendoReacaoLajes = "Obtendo a reação das lajes nos Bordos";
inline constexpr const char* kProgramaLajes = "Placor";
inline constexpr const char* kTituloModelo = " Modelo de Cálculo ";

// Column slots: column j at node j and its orientation point at node 201 - j,
// so only columns 1 to 100 have a place in the model.
inline constexpr int32_t kMaxPilaresModelo = 100;

// What the window lends the model writer and the reaction pass.
struct JanelaModelo {
  std::string ObraEmUso;
  MessageSink* mensagens = nullptr;        // critiques, one "Ok"
  bool pisoAlterado = false;               // the unsaved marker Image100 is showing
  std::function<bool()> salvaPiso;         // the floor save; false when the floor was not saved
  // A yes/no question (" Crítica de Lajes"); true for "Sim".
  std::function<bool(const std::string& titulo, const std::string& texto)> pergunta;
  std::function<void(const std::string&)> status;  // Edit1
  std::function<void()> mostraAlterado;            // Image100 shown, Image101 hidden
  std::function<void()> processaMensagens;         // pending window messages
  // Whether the slab module can be found; unset counts as found.
  std::function<bool()> programaLajesExiste;
};

// How a click of the model button ended.
enum class FimGeracao {
  Recusada,      // refused or failed: no model file changed
  Fundacao,      // the foundation's model is written; nothing more to do
  AguardaLajes,  // model written; the slab module must run, then Timer1Timer
};

class GeradorModelo {
 public:
  // The model button. Saves an unsaved floor first (a failed save stops
  // here), checks the floor, asks before the slab file is re-initialised and
  // only then writes the model files, all together.
  FimGeracao Image89Click(PlantorState& st, const JanelaModelo& j);

  // Command line of the slab module: the floor and "cad".
  std::vector<std::string> argumentosPlacor() const;

  // The slab reaction pass, once the slab module has ended. Refuses a
  // reaction file that is missing, older than the slab file, short or
  // garbled, spreading nothing; otherwise spreads the reactions onto the
  // beam bars and writes the bar and beam files together. True when the beam
  // file was written. The generation is over either way.
  bool Timer1Timer(PlantorState& st, const JanelaModelo& j);

  // A generation is waiting for the slab module.
  bool aguardandoLajes() const { return aguardando_; }
  // The wait given up (cancel, time limit, module not started): the files
  // written stay, the reactions are not read.
  void abandona() { aguardando_ = false; }

  // The working state of the last generation (nodes, bars).
  const GeracaoModelo& geracao() const { return g_; }
  int32_t piso() const { return piso_; }

 private:
  struct BarraEscrita {
    int32_t barraPlano = 0;   // index in BarrasDaViga
    int32_t barraModelo = 0;  // number in the bar file
    int32_t noInicial = 0, noFinal = 0;
    bool encontroNoFim = false;  // other beams meet its end node
  };
  ResultadoSimples verificaPiso(const PlantorState& st) const;
  ResultadoSimples montaModelo(PlantorState& st, bool fundacao, bool& moveuEixos);
  ResultadoSimples barrasDosPilares();
  // The beam walk; with `comLajes` the bars carry their slab fields and get
  // their model numbers, and each beam's written bars are kept for its record.
  ResultadoSimples caminhaVigas(PlantorState& st, bool comLajes, bool* moveuEixos);
  void espalhaReacoes(PlantorState& st);
  void critica(const JanelaModelo& j, const std::string& texto) const;

  GeracaoModelo g_;
  std::string obra_;
  int32_t piso_ = 0;
  bool aguardando_ = false;
  std::filesystem::file_time_type horaLajes_{};
  std::vector<std::pair<int32_t, int32_t>> tabbarra_;  // column bars: centre slot, orientation slot
  std::vector<std::array<int32_t, 4>> NosLaje_;        // corner nodes of slab s (entry 0 unused)
  std::vector<std::vector<BarraEscrita>> barrasDaVigaEscritas_;  // per beam, from the pass's walk
  std::vector<bool> inicioEncontro_;                             // per beam: node 0 meets other beams
  int32_t numeroDeVigas_ = 0, numeroBarrasViga_ = 0, numeroDeLajes_ = 0;
};

// Number of column-program level copies of the project (3 + the repetitions
// of every floor but the foundation).
int32_t NiveisDeCopias(const CabecalhoObra& cab);

// "Reinicia a Consistência" (Button148): deletes the project node list, the
// column program's level copies and the foundation markers, so that the next
// generation numbers the nodes afresh. No question, no message.
void Button148Click(const std::string& obra, const CabecalhoObra& cab);

}  // namespace vz::plantor
