#pragma once
// The column commands of the plan editor as plain operations on the floor's
// tables: the sizes checked when the include is armed and again when the
// column is placed, the placement on a picked point (anchor, plaster,
// direction), the remove and alter picks, the removal, the undo of the last
// column, the move by a typed step and the capture of every column drawn on
// the column layer. Critiques go to the state's message sink; the window
// shows panels, redraws and saves.
#include <cstdint>
#include <optional>
#include <string_view>

#include "plantor/PlantorState.h"
#include "plantor/elements/PainelPilar.h"

namespace vz::plantor {

// Plaster on each face of an architectural column, cm.
inline constexpr double kReboco = 1.5;
// A column side above this is a typing slip, not a column.
inline constexpr int32_t kMaiorDimensaoPilar = 999;

inline constexpr const char* kTituloInclusaoPilar = " Crítica Inclusão de Pilares ";
inline constexpr const char* kTituloDirecaoPilar = " Inclusão de Pilares ";
inline constexpr const char* kTituloRetiradaPilar = " Crítica da Retirada de Pilares ";
inline constexpr const char* kTituloCapturaPilar = " Crítica da entrada de Pilares ";
inline constexpr const char* kTituloAlteraPilar = " Altera Pilares ";

inline constexpr const char* kCriticaBwH = " Bw ou H do Pilar <= 0.";
inline constexpr const char* kCriticaDiametro = " Diâmetro do Pilar <= 0.";
inline constexpr const char* kCriticaOrtogonal = " Pilar já é ortogonal ângulo = 0.";
inline constexpr const char* kCriticaPilarEmViga = " Pilar já foi usado em uma viga, Retire A Viga";
inline constexpr const char* kCriticaPilarComCarga = " Pilar possui Carga Adiciona, Primeiro Retire a Carga";
inline constexpr const char* kCriticaCapturaComPilares = "Já há Pilares no Projeto, apague-os.";
inline constexpr const char* kCriticaDeltaMover = " Valor a movimentar deve ser maior que 0.";
inline constexpr const char* kCriticaSemPilares = " Não há pilar informado neste piso.";

// Sizes of the next column, whole centimetres: bw and h of a rectangle, the
// diameter D of a circle.
struct DimensoesPilar {
  int32_t bw = 0, h = 0, D = 0;
};

// Reads the size fields of the chosen kind (an empty width or depth counts
// as "0"). Refuses with a critique, giving nothing, a size that is not a
// whole number, not above 0 or above kMaiorDimensaoPilar.
std::optional<DimensoesPilar> LeDimensoesPilar(const PlantorState& st, TipoPilar tipo, std::string_view Edit6,
                                               std::string_view Edit7, std::string_view Edit17);

// What a placement needs of the column panel.
struct PedidoPilar {
  TipoPilar tipo = TipoPilar::EmPe;
  int32_t tipopilar = 0;  // anchor position
  bool pilarconcretoaparente = false;
  DimensoesPilar dim;
};

// A picked point of the drawing, metres.
struct PontoPlanta {
  double x = 0, y = 0;
};

// Places a column with the panel's kind, sizes and anchor at A, turned so
// that its sides P1P4 and P2P3 run parallel to A-B when a direction point
// B is given. Returns the new column's number, or 0 with a critique: B in
// line with A, or the table full.
int32_t IncluiPilar(PlantorState& st, const PedidoPilar& p, PontoPlanta A, std::optional<PontoPlanta> B);

// The remove pick: the present column (bw above 0) whose corner 1 is
// nearest to (xp, yp), the first of equal distances; 0 when the floor has
// none.
int32_t PilarParaRetirar(const PlantorState& st, double xp, double yp);
// The alter pick: the same over every entry, empty slots included; 0 when
// the table is empty.
int32_t PilarParaAlterar(const PlantorState& st, double xp, double yp);

// The first beam with a bar that starts or ends on column `n`; 0 for none.
int32_t VigaApoiadaNoPilar(const PlantorState& st, int32_t n);

// Removes column `n` in place (the count and every other number stay).
// Refuses with a critique when a beam rests on it. True when removed.
bool RetiraPilar(PlantorState& st, int32_t n);

// "Desfazer Pilar": drops the last entry of the table unless a beam rests
// on it or it carries a point load (critiques). True when dropped.
bool DesfazPilar(PlantorState& st);

// The move step typed in "Delta Mov." (cm, decimal comma), in single
// precision; a critique and nothing when it is not a number above 0.
std::optional<float> LeDeltaMover(const PlantorState& st, std::string_view Edit19);

enum class SetaPilar { Cima, Baixo, Esquerda, Direita };  // Image57, Image58, Image59, Image60
// Moves column `n` by DeltaMover cm along the arrow: every corner, outline
// point and calculation corner. Refuses, naming the beam, to move a column
// on which a beam rests (its ends would stay behind). True when moved.
bool MovePilar(PlantorState& st, int32_t n, SetaPilar seta, float DeltaMover);

// Outcome of "Captura Pilares".
struct ResultadoCaptura {
  bool recusada = false;   // the table already held entries
  int32_t capturados = 0;  // entries made
  int32_t ignorados = 0;   // outlines with more corners than a column holds
  bool tabelaCheia = false;
};
// Captures every polyline and then every circle of the shown, unlocked
// column layer into an empty column table, taking the plaster off unless
// `pilarconcretoaparente`. Stops at the table's capacity with its message,
// keeping what was captured.
ResultadoCaptura CapturaPilares(PlantorState& st, bool pilarconcretoaparente);

}  // namespace vz::plantor
