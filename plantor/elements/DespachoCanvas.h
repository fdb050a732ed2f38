#pragma once
// The canvas tool dispatcher of the plan editor: a released mouse button on
// the drawing canvas becomes a world point and is offered, in one fixed
// order, to the armed element commands; the right button carries three
// shortcuts. Also the clearing of every command (LimpaComandos) and the
// searches and the pick marker that all pick steps share.
//
// The click order has one slot per step. A command family plugs its pick
// step into its slot (PassosClique); a slot left empty lets the click go on,
// so later tools (columns, beams, slabs, openings) add their steps without
// touching the order.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "plantor/PlantorState.h"
#include "plantor/architecture/EscolhaDePontos.h"
#include "shared/viewport.h"

namespace vz::plantor {

inline constexpr const char* kCriticaPontoNaoEncontrado = " Ponto não encontrado";

enum class BotaoMouse { Esquerdo, Direito, Meio };

// The steps of a left click, numbered as their place in the order.
enum class PassoClique : int32_t {
  LinhaConstrucaoViga = 3,  // crialinhauxiliar 1: beam construction line (ends the click)
  DirecaoViga = 4,          // crialinhauxiliar 2: beam direction line (ends the click)
  Escala = 6,               // escalona 1
  PontoAuxiliar = 7,        // crialinhaauxiliar 2
  IncluirPilar = 8,
  RetirarPilar = 9,
  AlterarPilar = 10,
  RetirarLaje = 11,
  IncluirLaje = 12,
  AlterarLaje = 13,
  AlterarViga = 14,
  RetirarViga = 15,
  RetirarJanela = 16,
  IncluirJanela = 17,
  AjusteDesenho = 18,  // eliminax above 0
  PontoBase = 19,      // informaPontoBase above 0
  PontoViga = 20,      // incluirviga 1 with manipulaviga 1
};
inline constexpr int32_t kUltimoPasso = 20;

// What a step tells the dispatcher: go on to the later steps or end here.
enum class Seguimento { Continua, Termina };

// The pick steps, by slot. A step gets the click's world point.
struct PassosClique {
  using Passo = std::function<Seguimento(double xp, double yp)>;
  std::array<Passo, kUltimoPasso + 1> passo{};
  Passo& operator[](PassoClique p) { return passo[std::size_t(p)]; }
  const Passo& operator[](PassoClique p) const { return passo[std::size_t(p)]; }
};

// Every flag the click reads or clears, wherever the program keeps it. All
// pointers must be set.
struct FlagsCanvas {
  int32_t *incluirpilar, *retirarpilar, *alterarpilar;
  int32_t *incluirviga, *alterarviga, *retirarviga, *manipulaviga, *crialinhauxiliar;
  int32_t *incluirlaje, *alterarlaje, *retirarlaje;
  int32_t *IncluirJanela, *RetirarJanela;
  int32_t *escalona, *crialinhaauxiliar, *eliminax, *informaPontoBase;
  int32_t *comando, *ultimocomando, *salvaviga, *nuptauxvg;
};

// The right-button shortcuts and what they read of the window.
struct AtalhosDireito {
  std::function<void()> criaViga;               // Button41 "Cria A Viga"
  std::function<bool()> painelInclusaoVisivel;  // Panel7
  std::function<void()> incluiPilar;            // Button13 "Inclui Pilar neste Ponto"
  std::function<bool()> painelRetiradaVisivel;  // Panel6
  std::function<void()> retiraPilar;            // Button11 "Sim"
  // Ends a running view command (comando, the zoom window corners) and
  // re-arms the element command it interrupted.
  std::function<void()> cancelaVista;
};

// The canvas mouse-up (Image1MouseUp): the pixel (px, py) of the canvas.
// Returns the steps that took the click, in order (the right-button
// shortcuts are not steps: nothing is returned for them).
std::vector<PassoClique> Image1MouseUp(const FlagsCanvas& f, const PassosClique& passos, const AtalhosDireito& a,
                                       BotaoMouse botao, double px, double py, const vz::Viewport& v);

// What LimpaComandos hides and clears beside the flags.
struct GanchosLimpeza {
  std::function<void()> escondePaineis;  // Panel9, Panel4, Panel11, Panel12, Panel14
  std::function<void()> limpaSelecao;    // xsel, ysel, oldposx, oldposy, nosel := 0
};
// LimpaComandos: every element command off, the view command and its
// selection cleared, the pick state (Ptinter, pontodxf1, pontodxf2) and the
// selected beam cleared, the tool panels and the keypad hidden. The scaling,
// the base point, the adjustment, manipulaviga, crialinhauxiliar and
// ultimocomando stay.
void LimpaComandos(const FlagsCanvas& f, PlantorState& st, PontosEscolhidos& p, const GanchosLimpeza& g = {});

// Accepted kinds of a window search, one bit per snap-point kind.
using TiposAceitos = uint32_t;
inline constexpr TiposAceitos kTodosOsTipos = 0xFFFFFFFFu;
constexpr TiposAceitos Tipos(std::initializer_list<int32_t> tipos) {
  TiposAceitos m = 0;
  for (int32_t t : tipos) m |= 1u << t;
  return m;
}

// Window search of the snap points (ProcuraPontoDxf) around (xp, yp): the
// table is walked in its x order from the first point not left of xp - 0.5
// to the last not right of xp + 0.5; a point of an accepted kind strictly
// nearer than the best so far becomes the candidate, and the search succeeds
// once a candidate lay within 0.5 in y. `indice` gets the result, or 0 when
// the search fails (a failed search leaves no candidate behind).
bool ProcuraPontoDxf(const PlantorState& st, double xp, double yp, TiposAceitos tipos, int32_t& indice);

// The nearest snap point of the whole table; 0 when the table is empty.
int32_t PontoDxfMaisProximo(const PlantorState& st, double xp, double yp);

// The nearest outline point (1 to 8) of a column whose outline point 1 lies
// within 0.5 of (xp, yp). False when no column is that near.
bool ProcuraPontoPilar(const PlantorState& st, double xp, double yp, int32_t& pilar, int32_t& ponto);

// The pick marker: two 20-pixel diagonals through the world point, in
// palette colour `cor`, inside one scene.
void MarcaPonto(vz::Canvas& c, const vz::Viewport& v, double x, double y, int32_t cor);

// Where a floating panel goes near the click pixel (px, py): (px + dx,
// py + dy), moved back to px - recuoX when its left plus `limiteX` passes
// the canvas width, and to py - recuoY when its top plus `limiteY` passes
// the canvas height.
struct PosicaoPainel {
  int32_t x, y;
};
PosicaoPainel PosicionaPainel(double px, double py, int32_t dx, int32_t dy, int32_t limiteX, int32_t limiteY,
                              int32_t recuoX, int32_t recuoY, int32_t larguraCanvas, int32_t alturaCanvas);

}  // namespace vz::plantor
