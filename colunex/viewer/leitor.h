#pragma once
// Drawing reader of the column program's viewer. It turns one drawing file
// into the drawing model the screen and the DXF export draw: element drawings
// (the suite's drawing format, read in two passes so the scale of the trailer
// and of the plan file is known before the first coordinate is converted, bar
// objects expanded into lines and a callout) and assembled sheets (plain
// lists of lines, texts and circles made by the sheet assembler).
//
// Every table has a fixed capacity; an entry that does not fit is counted,
// never written past the table, and named once in the reader's message.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vz::colunex {

struct TRetaDesenho {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float penaf = 0;    // pen of a sheet line
  int32_t pena = 0;   // pen of an element line (template lines: their layer)
};

struct TTextoDesenho {
  int32_t reservado = 0;
  int32_t x = 0, y = 0;
  int32_t orientacao = 0;  // 0 horizontal, 1 vertical; template texts: their angle
  int32_t tamanho = 0;     // size factor; template texts: their height
  int32_t tipo = 0;        // layer of the text, chooses its font slot
};

struct TCirculoDesenho {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // box of the circle
  int32_t pena = 0;
};

// Capacities of the drawing model (entries used from 1, as the tables count).
inline constexpr int32_t kMaxRetas = 14999;
inline constexpr int32_t kMaxRetasEdit = 999;
inline constexpr int32_t kMaxTextos = 9999;
inline constexpr int32_t kMaxTextosEdit = 499;
inline constexpr int32_t kMaxCirculos = 999;
inline constexpr int32_t kMaxCirculosEdit = 999;
inline constexpr int32_t kMaxPontosCota = 29;
// Longest text of the model.
inline constexpr std::size_t kMaxTextoDesenho = 34;

// A list of fixed capacity: entries beyond it are counted, not kept.
template <class T>
struct TabelaDesenho {
  explicit TabelaDesenho(int32_t cap) : capacidade(cap) {}
  std::vector<T> itens;
  int32_t capacidade;
  int32_t excedentes = 0;

  bool add(const T& v) {
    if (int32_t(itens.size()) >= capacidade) {
      ++excedentes;
      return false;
    }
    itens.push_back(v);
    return true;
  }
  void clear() {
    itens.clear();
    excedentes = 0;
  }
  int32_t size() const { return int32_t(itens.size()); }
};

struct TextoModelo {
  TTextoDesenho p;
  std::string texto;
  int32_t fonte = 0;  // font slot 0 "Ferro", 1 "Selo", 2 "Tabelas"
};

// The drawing model: what "Mostra Desenho" loaded, kept for the redisplays.
struct ModeloDesenho {
  TabelaDesenho<TRetaDesenho> Retas{kMaxRetas};
  TabelaDesenho<TRetaDesenho> EditRetas{kMaxRetasEdit};
  TabelaDesenho<TextoModelo> Textos{kMaxTextos};          // PTextosP, TextosP, TipoFontes
  TabelaDesenho<TextoModelo> EditTextos{kMaxTextosEdit};  // EditPTextosP, EditTextosP, EditTipoFontes
  TabelaDesenho<TCirculoDesenho> Circulos{kMaxCirculos};
  TabelaDesenho<TCirculoDesenho> EditCirculos{kMaxCirculosEdit};
  int32_t NumeroDeFerrosEdit = 0;
  int32_t Limitexdes1 = 0, Limiteydes1 = 0;
  bool elemento = true;  // element drawing (Edesenho 1) or assembled sheet

  void limpa();
  // The critique naming every table that could not take all its entries
  // (empty when all fitted).
  std::string excedentes() const;
};

// Reader state kept from one drawing to the next (a drawing without a header
// or trailer uses the values left by the previous one).
struct EstadoLeitor {
  int32_t ESCALAux = 1;
  float plescalah = 1.0f;
  int32_t TipoDeDesenho = 0;
  int32_t UnitAco = 0;
  int32_t AcoPrinc = 0;
  int32_t TextoReduzido = 2;
};

// Project texts the sheets' placeholders stand for.
struct DadosObraDesenho {
  std::string DescObra, Proprietario, Endereco;
};

struct ResultadoLeitura {
  bool existe = false;     // the file was there and was read (whole or in part)
  std::string mensagem;    // what went wrong or did not fit; empty when all is well
};

// Reads an element drawing into `m` (Retas, Textos and Circulos are emptied
// first; the edit tables are left as the caller set them). `planoEscala`:
// the project's plan file "%s.PLA", whose fourth value is the scale of slab
// and beam drawings; empty path when there is none. `multiplicador1`: the
// aspect factor of the drawing viewport, for the extents.
ResultadoLeitura LeDesenhoElemento(const std::filesystem::path& arquivo, const std::filesystem::path& planoEscala,
                                   EstadoLeitor& st, ModeloDesenho& m, double multiplicador1 = 1.0);
// The same from text in memory (the fuzz target and the tests use it).
ResultadoLeitura LeDesenhoElementoTexto(std::string_view dados, const std::filesystem::path& planoEscala,
                                        EstadoLeitor& st, ModeloDesenho& m, double multiplicador1 = 1.0);

// Reads an assembled sheet; `comModelo` is set when the project has a sheet
// template (then no frame lines are added).
ResultadoLeitura LeDesenhoPrancha(const std::filesystem::path& arquivo, bool comModelo, const DadosObraDesenho& obra,
                                  ModeloDesenho& m, double multiplicador1 = 1.0);
ResultadoLeitura LeDesenhoPranchaTexto(std::string_view dados, bool comModelo, const DadosObraDesenho& obra,
                                       ModeloDesenho& m, double multiplicador1 = 1.0);

// The callout of a bar object (two blanks, then count, bar name, length ...),
// empty for a code with no callout.
std::string ChamadaFerro(int32_t codigo, int32_t n, const std::string& bitola, double comprimento, int32_t e,
                         int32_t k);

// A coordinate of the file at the reader's scale: c / plescalah in single
// precision, cut toward zero, held inside the int range.
int32_t EscalaCoordenada(int64_t c, float plescalah);

// Extents of a drawing from its greatest x and y, keeping the viewport's
// aspect factor.
void LimitesDoDesenho(int32_t X, int32_t Y, double multiplicador1, int32_t& Limitexdes1, int32_t& Limiteydes1);

}  // namespace vz::colunex
