#pragma once
// Column drawing files. Every detailed column of every physical level gets one
// drawing "%s%dP.%d" (project code, level, column number) in the suite's drawing
// format, read by the column program's viewer and DXF export and by the sheet
// assembler; the batch keeps an index of the drawings made ("%sPI.hed") and a
// six-line bar file per column ("%sPN.%d").
//
// The drawing format: text, one value a line, each line ending in a single LF;
// a sequence of records, each starting with its kind code, the file ending with
// "-1". Coordinates are drawing units (frame 1..950 by 1..800), written "%.0f".
//   900 scale | 0 x1 y1 x2 y2 pen (line) | 5 x1 y1 x2 y2 pen (circle inscribed
//   in the square of those corners) | 1 x y orientation size, then the text line
//   | 2 bar object (16 values) | 999 limits | 901 trailer | -1 end.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "colunex/engine/estado.h"
#include "shared/textio.h"

namespace vz::colunex {

// Pens of the column drawings.
enum : int32_t { kPenaConcreto = 1, kPenaArmadura = 2, kPenaCota = 3, kPenaCirculo = 4, kPenaTrecho = 9 };
// Callout codes of bar objects.
enum : int32_t { kCodigoBarras = 87, kCodigoEstribos = 88, kCodigoGanchos = 89 };
// Drawing kind written in the trailer of a column drawing.
inline constexpr int32_t kTipoDesenhoPilar = 80;

struct PontoDes {
  double x = 0, y = 0;
};

// One bar group and its callout (record kind 2).
struct ObjetoBarra {
  PontoDes inicio, fim;        // drawn bar line
  double dim1 = 0, dim2 = 0;   // leg dimensions, cm (0 and 0 for straight bars)
  PontoDes referencia, chamada;
  int32_t qtd = 0;
  int32_t bitola = 0;          // position 0..9 in a row of the bar table
  int32_t tabela = 0;          // 0 main-bar row, 1 wire row
  double comprimento = 0;      // cm
  int32_t espacamento = 0;     // cm
  int32_t codigo = 0;          // kCodigoBarras, kCodigoEstribos, kCodigoGanchos
};

// Builds the text of one drawing file record by record.
class ArquivoDesenho {
 public:
  void cabecalho(int32_t escala);
  void reta(PontoDes a, PontoDes b, int32_t pena);
  void reta(double x1, double y1, double x2, double y2, int32_t pena) { reta({x1, y1}, {x2, y2}, pena); }
  void circulo(double x1, double y1, double x2, double y2, int32_t pena);
  // Texts longer than 33 characters are cut.
  void texto(double x, double y, int32_t orientacao, int32_t tamanho, std::string_view t);
  void barra(const ObjetoBarra& b);
  // The title "Ganchos" over the supplementary ties, written once per drawing
  // however many groups of ties it has.
  void tituloGanchos(double x, double y);
  void limites();
  void trailer(const ConfiguracaoPilar& cfg, float volume, double areaForma);
  void fim();
  const std::string& str() const { return w_.str(); }

 private:
  TextWriter w_;
  bool ganchos_ = false;
};

// The drawing state of one column drawing, shared by the section writers.
struct EstadoDesenho {
  float cobri_ppativo = 0;  // active cover, cm
  double perimetro = 0;     // perimeter of the concrete section, cm (for the form area)
};

// Section writers: the cross-section part of a column drawing (outline,
// stirrups, stirrup detail, dimensions, stirrup bar objects, hooks, bars, ties).
void retangular(ArquivoDesenho& d, const TPilarCalculo& p, EstadoDesenho& e);
void te(ArquivoDesenho& d, const TPilarCalculo& p, EstadoDesenho& e);
void ele(ArquivoDesenho& d, const TPilarCalculo& p, EstadoDesenho& e);
void duplote(ArquivoDesenho& d, const TPilarCalculo& p, EstadoDesenho& e);
void circular(ArquivoDesenho& d, const TPilarCalculo& p, EstadoDesenho& e);

// Empty when record `p` can be drawn: its counts, bar-table positions, section
// type and dimensions in range; otherwise the critique naming the column.
std::string CriticaDesenho(const TPilarCalculo& p);

// The whole drawing file of a detailed column with the cover chosen for it.
std::string TextoDesenhoPilar(const TPilarCalculo& p, float cobri_ppativo, const ConfiguracaoPilar& cfg);
// The six lines of the bar file "%sPN.%d" (diameter from the bar row of the
// steel unit in use).
std::string TextoBarrasPilar(const TPilarCalculo& p, float cobri_ppativo, int32_t UnitAcoPilar);

// Answer codes of the cover question, one per button of the message dialog.
enum RespostaCobrimento : int32_t {
  kCobrimentoSim = 5,           // Button2 "Sim": 4 cm for this column
  kCobrimentoNao = 6,           // Button3 "Não": project cover for this column
  kCobrimentoSimTodos = 55,     // Button5 "Sim para Todos": 4 cm for the rest of the batch
  kCobrimentoNaoTodos = 66,     // Button4 "Não para todos": project cover for the rest of the batch
};
// Asks the cover question under `titulo` with the four buttons "Sim", "Não",
// "Não para todos" and "Sim para Todos"; returns the code of the button pressed.
using PerguntaCobrimento = std::function<int32_t(const std::string& titulo, const std::string& texto)>;

struct OpcoesDesenhos {
  PerguntaCobrimento pergunta;                   // none: the project cover is kept
  std::function<std::string(int32_t)> nomeNivel; // display name of a level; none: its number
  // Called before each level is drawn (level, number of levels), so the window
  // can show progress and let pending events run.
  std::function<void(int32_t, int32_t)> progresso;
};

struct DesenhoFeito {
  int32_t nivel = 0, pilar = 0;
  float cobrimento = 0;
};

struct ResultadoDesenhos {
  bool concluido = false;          // the new set was written whole
  std::vector<DesenhoFeito> desenhos;  // in the order of the index
  std::string status;              // closing text for the status line, empty on failure
  int32_t resposta = 0;            // last answer of the cover question
};

// Active cover of a record's drawing (the question is asked through `opcoes`;
// `resposta` carries the answers for all columns within one batch).
float CobrimentoDoDesenho(const EstadoPilar& st, const TPilarCalculo& p, int32_t nivel, const OpcoesDesenhos& opcoes,
                          int32_t& resposta);

// Paths of the project's drawing files (case-blind, under the project folder).
std::filesystem::path caminhoIndiceDesenhos(const std::string& obra);                         // %sPI.hed
std::filesystem::path caminhoDesenhoPilar(const std::string& obra, int32_t nivel, int32_t pilar);  // %s%dP.%d
std::filesystem::path caminhoBarrasPilar(const std::string& obra, int32_t pilar);             // %sPN.%d
// The (level, column) pairs an index lists: its first line skipped, pairs up
// to the level -1 or the end of the file; pairs of a negative level left out.
// A missing index lists nothing.
std::vector<std::pair<int32_t, int32_t>> LeIndiceDesenhos(const std::filesystem::path& indice);

// "Monta Desenhos": draws every detailed column (ExisteNoPiso, Detalhado 1,
// AreaFerro > 0) of levels 0..Numero_de_Pisos - 2. The new set is written
// under temporary names first; only when the index and every drawing were
// written are the drawings of the previous batch (those its index lists, with
// their DXF files, and every "%s%dP.%d" of columns 1..1500 of the levels)
// deleted and the new ones put in place, so a failure leaves the old drawings.
// A record that cannot be drawn, or a second record with a column number
// already drawn on its level, is named in a critique and left out.
ResultadoDesenhos GeraArquivoDesenho(EstadoPilar& st, const OpcoesDesenhos& opcoes);

}  // namespace vz::colunex
