#pragma once
// DXF export of the column program's drawings. The entity writers choose the
// pen and font of every line, circle and text (the screen draws with the same
// values) and, while a DXF file is being made, append the entity to it. The
// assembly copies the installation's header table, writes the drawing's
// entities (and those of a sheet template, its keys replaced), then copies the
// footer table. The DXF settings (fonts, sizes, colours and widths) live in
// "tabelas/configdxf.par".
//
// The file written is a DXF of the version its header declares: lines end in
// CR LF, handles are hexadecimal and above every handle of the header and the
// footer, colours are DXF colour numbers (the palette index is translated, so
// black never becomes BYBLOCK), line widths go in the line-weight code of
// versions that have one, and texts are in the header's encoding
// (Windows-1252 for R14, UTF-8 from 2007 on). The header's extents, saved
// view and units are the drawing's own, and every layer an entity uses is
// declared in its layer table. Texts are as wide as the screen draws them
// (width factor 1).
#include <array>
#include <cstdint>
#include <set>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "colunex/viewer/leitor.h"

namespace vz::colunex {

struct ConfigDxf {
  std::array<std::string, 3> tabfonte{};    // font (text style) of the slots "Ferro", "Selo", "Tabelas"
  std::array<int32_t, 3> tabtamanho{};      // text sizes
  std::array<int32_t, 3> tabcortexto{};     // text colour indexes (palette 0..15)
  std::array<int32_t, 4> pittraco{};        // widths of "Contorno", "Ferro", "Margens", "Quadro"
  std::array<int32_t, 4> cortraco{};        // colours of the same rows
};

inline constexpr std::size_t kMaxNomeFonte = 29;

// Reads configdxf.par; false (and `c` unchanged) when it is missing.
bool LeConfigDxf(const std::filesystem::path& arquivo, ConfigDxf& c);
// Writes it anew in the order it is read.
bool GravaConfigDxf(const std::filesystem::path& arquivo, const ConfigDxf& c, std::string* err = nullptr);
// tabelas/configdxf.par of the base directory.
std::filesystem::path caminhoConfigDxf();

enum class VersaoDxf { R14, V2013 };

// DXF colour number (ACI) of a palette index: the nearest of the 255 colours,
// never 0 (BYBLOCK) or 256 (BYLAYER); indexes outside 0..15 are clamped.
int32_t CorDxf(int32_t indicePaleta);
// DXF line weight (hundredths of a millimetre, one of the standard values)
// of a width in the settings' units (1 = 0.25 mm).
int32_t PesoLinhaDxf(int32_t espessura);

// Handle after which the entities of a drawing are numbered: the header and
// footer tables use handles below it.
inline constexpr uint32_t kHandleInicial = 0x100;

class EscritorDxf {
 public:
  EscritorDxf(const ConfigDxf& cfg, VersaoDxf versao, bool geraDxf)
      : cfg_(cfg), versao_(versao), GeraDxf(geraDxf) {}
  // The writer keeps a reference to its settings: a temporary would be gone
  // before the first text is written.
  EscritorDxf(ConfigDxf&&, VersaoDxf, bool) = delete;

  void DesenhaLinha(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t pena);
  void DesenhaCirculo(int64_t x, int64_t y, int64_t r, int32_t pena);
  // `tipo` is the text's kind (its layer), `fonte` its slot; `angulo` 1.0 is
  // vertical, any other value thousandths of a degree; the size is not used.
  void EscreveTesto(int64_t x, int64_t y, int32_t tipo, int32_t fonte, double angulo, int32_t tamanho,
                    std::string_view texto);
  void DesenhaLinhaModelo(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int32_t layer);
  void EscreveTestoModelo(int64_t x, int64_t y, int32_t layer, int32_t fonte, double angulo, int32_t altura,
                          std::string_view texto);

  // Pen and font state of the last call (the screen draws with it).
  int32_t NumeroDoLayer = 0;
  int32_t CorDoTraco = 1;
  int32_t EspessuraTraco = 1;
  int32_t CorDoFonte = 0;
  int32_t TamanhoFonte = 0;
  std::string FonteImprimir;
  std::string TextoAImprimir;
  float AnguloTexto = 0;
  uint32_t IDDXF = kHandleInicial;

  std::string& saida() { return out_; }
  VersaoDxf versao() const { return versao_; }

  // What the entities written so far cover, and the layers they use.
  struct Extensao {
    bool vazia = true;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  };
  const Extensao& extensao() const { return ext_; }
  const std::set<int32_t>& layersUsados() const { return layers_; }

 private:
  void grupo(int codigo, std::string_view valor);
  void grupoInt(int codigo, int64_t v);
  void grupoReal(int codigo, double v);
  void cabecaEntidade(const char* tipo, bool comCor, int32_t cor, int32_t espessura);
  void texto(double x, double y, bool comCor, double altura, std::string_view t);
  void fonteDoSlot(int32_t fonte);
  void estende(double x, double y);

  const ConfigDxf& cfg_;
  VersaoDxf versao_;
  std::string out_;
  Extensao ext_;
  std::set<int32_t> layers_;

 public:
  bool GeraDxf;
};

// Where the assembly finds the installation's tables and the drawing's keys.
struct TabelasDxf {
  std::filesystem::path cabecalho;  // initdxfR14.par or initdxf2013.par
  std::filesystem::path rodape;     // fimdxfR14.par or fimdxf2013.par
  std::filesystem::path modelo;     // sheet template (modelos/<name>.dxf); empty: none
  std::filesystem::path tbmodelo;   // the project's tbmodelo.txt
  std::filesystem::path chavesSelo, chavesFerro;  // "<drawing>selo", "<drawing>ferro"
};
// The tables of the base directory for a version.
TabelasDxf TabelasDaInstalacao(VersaoDxf v);

// Looks a template key up in the key files in order; four blanks when no file
// holds it.
std::string ValorDaChave(const std::string& chave, const std::vector<std::filesystem::path>& arquivos);

// Reads the entities of a sheet template into the edit tables of `m` and hands
// each to the writer (which writes it when it makes a DXF).
void EntidadesDoModelo(const TabelasDxf& t, EscritorDxf& w, ModeloDesenho& m);

// The output passes of a loaded drawing through the writer: element drawings
// their lines (bar lines, ticks and dimension lines included), texts and
// circles; sheets the template, then their lines, texts and circles.
void PassesDeSaida(const ModeloDesenho& m, EscritorDxf& w);

struct ResultadoDxf {
  bool ok = false;
  std::string mensagem;  // failure, or the tables that had to be completed
  int32_t entidades = 0;
};

// The whole DXF text of a drawing (header, template, entities, footer).
ResultadoDxf TextoDxf(ModeloDesenho& m, const ConfigDxf& cfg, VersaoDxf v, const TabelasDxf& t, std::string& dxf);
// The same written to `saida` through a temporary file.
ResultadoDxf GravaDxf(ModeloDesenho& m, const ConfigDxf& cfg, VersaoDxf v, const TabelasDxf& t,
                      const std::filesystem::path& saida);

// DXF file of a drawing: "<project>/dxfs/<name with its first '.' as '_'>.dxf".
std::filesystem::path caminhoDxfDoDesenho(const std::string& obra, const std::string& nomeDesenho);

}  // namespace vz::colunex
