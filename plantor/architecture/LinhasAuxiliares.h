#pragma once
// Auxiliary construction lines laid over the drawing, and the snap points
// where they cross the drawing lines, the polyline sides and, for the lines
// the beam panel asks for, one another. The panel "Cria linhas Auxiliares"
// (Panel9) builds a line through two picked points, or a vertical and/or a
// horizontal line through one picked or typed point; it also adds straight
// lines to the drawing itself.
//
// Every append is checked first: a full table is told, the command stops
// and the tables stay as they were.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "plantor/PlantorState.h"
#include "plantor/architecture/EscolhaDePontos.h"

namespace vz::plantor {

inline constexpr const char* kTituloCriticaAuxiliar = " Crítica Geração de Linhas Auxiliares ";
inline constexpr const char* kCriticaPontosIguais = " Foi selecionado dois pontos iguais";
inline constexpr const char* kCriticaMesmaOrdenadaX = " Dois Pontos com a mesma Ordenada X.";
inline constexpr const char* kCriticaMesmaOrdenadaY = " Dois Pontos com a mesma Ordenada Y.";
inline constexpr const char* kCriticaCoordenadaInvalida =
    " Coordenada inválida: informe X e Y em metros, por exemplo 3,50.";
inline constexpr const char* kPromptLinhaGerada = "Linha Gerada entre os dois Pontos";

// State of the auxiliary-line tool and the panel's check boxes.
struct EstadoLinhasAuxiliares {
  int32_t crialinhaauxiliar = 0;  // 0 off, 1 panel open, 2 waiting for a pick
  int32_t linhaatual = 0;         // lines before the latest build
  bool AuxiHorizontal = true, AuxiVertical = true;
  bool UsaMouse = false;        // "Usa a Posição do Mouse"
  bool geralinhanodxf = false;  // "Gera no DXF"
};

// What the builds read of the other tools and borrow from the window.
struct ContextoLinhasAuxiliares {
  int32_t* crialinhauxiliar = nullptr;  // beam panel's construction-line mode (1, 2) or 0
  int32_t incluirpilar = 0;
  int32_t incluirviga = 0;
  int32_t manipulaviga = 0;
  std::function<void(const std::string&)> linhaDeStatus;  // UTF-8
  std::function<void()> limpaComandos;                     // LimpaComandos
  std::function<void()> redesenha;                         // Image3
  std::function<void()> processaMensagens;
  // After a build: the panel re-armed for the next line's first pick
  // (Button19 hidden, X1/Y1 emptied, Button18 and the fields shown).
  std::function<void()> rearmaPainel;
  // "Fim": Panel9 and the keypad hidden.
  std::function<void()> fechaPainel;
};

// "Gera A Linha" (Button20): validates the points present (two picked
// points, one picked point, or the typed X1/Y1) and builds. False when
// refused (critique shown, nothing changed) or when a table was full.
bool GeraALinha(PlantorState& st, EstadoLinhasAuxiliares& aux, PontosEscolhidos& p, std::string_view textoX1,
                std::string_view textoY1, ContextoLinhasAuxiliares& ctx);

// The build (GeraLinhasAuxiliares): appends the new line or lines from the
// points present, or from the typed point `typed` when no point was picked,
// then runs the crossing pass. False when a table was full (told, nothing
// appended).
struct PontoDigitado {
  double x = 0, y = 0;
};
bool GeraLinhasAuxiliares(PlantorState& st, EstadoLinhasAuxiliares& aux, PontosEscolhidos& p,
                          ContextoLinhasAuxiliares& ctx, const PontoDigitado* digitado = nullptr);

// The crossing pass (GeraPontosIntersecao) over the lines linhaatual + 1 ..
// numerolinhasaux; then "Fim"'s ordering and the panel's re-arming. When the
// crossings would not fit in DXFponto the message is shown, the new lines
// are taken back and nothing is appended.
bool GeraPontosIntersecao(PlantorState& st, EstadoLinhasAuxiliares& aux, PontosEscolhidos& p,
                          ContextoLinhasAuxiliares& ctx);

// "Fim" (Button8): orders the snap points when needed; unless a column or
// beam include goes on, closes the panel and clears the commands.
void FimLinhasAuxiliares(PlantorState& st, EstadoLinhasAuxiliares& aux, ContextoLinhasAuxiliares& ctx);

// "Limpa linhas auxiliares" (Button21): the lines go; their crossings stay
// snap points.
void LimpaLinhasAuxiliares(PlantorState& st);

// A straight line appended to the drawing (layer 1), then every line
// renumbered, its ends ordered upwards and the table ordered by x1. False
// when the line table is full (told, nothing changed).
bool AcrescentaLinhaAoDesenho(PlantorState& st, double x1, double y1, double x2, double y2);

// "DXF" (Button140): the typed line (X1, Y1)-(X2, Y2) added to the drawing.
// Nothing happens when all four are 0; a field that is no number, or two
// equal ends, is refused. True when a line was added.
bool LinhaDigitadaAoDesenho(PlantorState& st, std::string_view x1, std::string_view y1, std::string_view x2,
                            std::string_view y2);

}  // namespace vz::plantor
