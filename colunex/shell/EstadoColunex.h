#pragma once
// State of the column program: the engine's state (settings, record buffers,
// floor tables, section search) and what the program keeps around it: the
// project header, the active level and column, the two open working files of
// the column screen, the column index of the active level and the bars at the
// active node. One object, owned by the main window; the plain routines of the
// program take it by reference.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "colunex/engine/estado.h"
#include "shared/project.h"
#include "shared/recordfile.h"

namespace vz::colunex {

// Answer codes of the question dialog (the buttons of the message dialog).
enum : int32_t { kRespNao = 5, kRespSim = 6, kRespSimTodos = 66, kRespNaoTodos = 55 };

// Asks the user a question with the four answers "Não", "Sim", "Sim p/ Todos"
// and "Não p/ Todos"; returns the answer code (another code counts as "Não").
class Perguntador {
 public:
  virtual ~Perguntador() = default;
  virtual int32_t pergunta(const std::string& titulo, const std::string& texto) = 0;
};

// Title of the take-down's and the horizontal actions' messages.
inline constexpr const char* kTituloCalculo = "Crítica do Cálculo de Pilares.";

// Largest column number the column index of a level holds.
inline constexpr int32_t kMaxNumeroPilar = 1499;
// Bars at one node the programs keep.
inline constexpr int32_t kMaxBarrasNo = 10;

struct EstadoColunex {
  EstadoPilar eng;
  CabecalhoObra cab;  // floor names in Windows-1252, as the header holds them

  // Active column screen.
  int32_t PISOANTERIOR = 1;  // lower level shown
  int32_t ComandoAtivo = 0;
  int32_t eprimeiro = 0;     // 1 while both working files are open
  RecordFile ArquivoPilar, ArquivoPilarant;
  int32_t NR_PILARant = 0;
  std::vector<int32_t> ContPilar = std::vector<int32_t>(kMaxNumeroPilar + 1);
  int32_t NNPILARNOPISO = 0;
  int32_t atual_pilar = 0;
  std::array<int32_t, kMaxBarrasNo + 1> BARPIL{};
  int32_t NUBARPI = 0, IND1 = 0, IND2 = 0;
  int32_t alteratipo = 0;
  int32_t AnguloPilar = 0;
  int32_t resposta = 0;  // last answer of a walk's question dialog

  // Set once the load take-down finished; the runs refuse to start before it.
  bool descidaFeita = false;

  // Horizontal actions.
  int32_t numerodeporticosX = 0, numerodeporticosY = 0;
  std::vector<int32_t> NuPilarVento = std::vector<int32_t>(1600);
  int32_t NuPiDoVento = 0;

  // Frozen section sizes in force ("Salva Bw/H").
  bool dimensoesSalvas = false;

  // Shortcuts.
  int32_t niveis() const { return eng.Numero_de_Pisos; }  // physical levels, the last the foundation
  int32_t ultimoNivelCalculado() const { return eng.Numero_de_Pisos - 2; }
  void mensagem(const std::string& titulo, std::string texto) {
    eng.MensagemDeErro = std::move(texto);
    eng.NomeDaJanela = titulo;
    eng.MostraMsgErro();
  }
};

}  // namespace vz::colunex
