#pragma once
// Import of an architectural floor plan from a DXF file into the drawing
// tables: lines, circles, arcs, polylines and texts with their layers, the
// layer roles recognised by name (QualLayer), the shift of the drawing to the
// origin, the snap points, the fit of the view and, when the drawing has a
// scale layer with a line and a text giving its length, the scaling.
//
// The whole file is read into a staging copy first; the tables change only
// when the reading succeeded, so after an import they hold either the whole
// new drawing or exactly what they held before. Whatever stops an import (a
// table that would overflow, a file that is not a whole DXF) is told through
// the state's message sink.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <array>
#include <cstddef>
#include <memory>
#include <utility>

#include "plantor/PlantorState.h"

namespace vz::plantor {

// Vertices kept of one polyline; further vertices of the same polyline are
// passed over.
inline constexpr int32_t kMaxVerticesPoliline = 49;

// The "Elimina" boxes of the DXF panel: kinds that are not read.
struct OpcoesImportacao {
  bool eliminaLinhas = false;      // CheckBox4
  bool eliminaCirculos = false;    // CheckBox5
  bool eliminaArcos = false;       // CheckBox6
  bool eliminaPolilinhas = false;  // CheckBox7
  bool eliminaTextos = false;      // CheckBox8
};

// What the import hands to the window. Every hook may be left empty.
struct GanchosImportacao {
  std::function<void()> processaMensagens;                 // let the window process pending events
  std::function<void(const std::string&)> linhaDeStatus;   // Edit1; text in Windows-1252
  // Once a file has been read whole, before the tables change: the window
  // clears its commands (LimpaComandos) and its own flags the import resets
  // (eliminax, salvaviga, crialinhaauxiliar) and hides the floor panel
  // Panel13. The state's own resets are done by the import.
  std::function<void()> limpaComandos;
  // Fit: canvas size into the view, Limitex/Limitey from the drawing's
  // extent and `multiplicador`, world window (0, 0)-(Limitex, Limitey). When
  // empty, AjustaVistaAoDesenho(state) is run.
  std::function<void()> ajustaVista;
  // Length field of the scaling (Edit15), text in Windows-1252; "" empties it.
  std::function<void(const std::string&)> campoComprimento;
  // The scaling from snap points pontodxf1, pontodxf2 and the length field
  // (Button17). Fired only when the field holds a decimal-comma number.
  std::function<void(int32_t pontodxf1, int32_t pontodxf2)> escalona;
  std::function<void()> redesenha;                 // Image3
  std::function<void(bool alterado)> marcaAlterado;  // Image100 / Image101
};

enum class ResultadoImportacao { Importado, Cancelado, Falhou };

struct ResumoImportacao {
  ResultadoImportacao resultado = ResultadoImportacao::Falhou;
  int32_t linhasLidas = 0;  // Edit46: file lines read, the EOF line included
  // Edit47..Edit51 show the state's five entity counts after an import.
};

// Memory the import works in, kept from one import to the next: the buffer
// the file is read into and the stage the drawing is read into before the
// tables change. New memory costs the kernel a mapping per page on its first
// write, which made a program's first import several times slower than the
// later ones; prepared once, off the user-interface thread after the window
// shows, the first import finds it ready and start-up does not wait for it.
// One import at a time uses an area; an import that starts while the area is
// being prepared waits for the preparation, and one that finds it in use by
// another import works in memory of its own.
class AreaImportacao {
 public:
  // A file up to this size (twice a plan at the tables' capacities) finds its
  // buffer prepared; a larger one grows it once.
  static constexpr std::size_t kBytesPreparados = std::size_t(4) << 20;

  AreaImportacao();
  ~AreaImportacao();  // waits for a preparation still running
  AreaImportacao(const AreaImportacao&) = delete;
  AreaImportacao& operator=(const AreaImportacao&) = delete;

  // Takes and writes the memory of a file of `bytes` and of a stage at the
  // tables' import limits.
  void prepara(std::size_t bytes = kBytesPreparados);
  // The same on a thread of its own; returns at once.
  void preparaEmSegundoPlano(std::size_t bytes = kBytesPreparados);

  // The one area of the process, used by the import functions below when
  // they are given none.
  static AreaImportacao& doProcesso();

  struct Dados;
  Dados& dados() { return *d_; }

 private:
  std::unique_ptr<Dados> d_;
};

// The import of DXF text already in memory (Image2Click once the file is
// read). On failure the tables are as they were and the reason has been
// shown; on success the drawing is in the tables, shifted, with its snap
// points, the view fitted and the scaling fired when it applies.
ResumoImportacao ImportaDxf(std::string_view dados, const OpcoesImportacao& opcoes, PlantorState& st,
                            const GanchosImportacao& ganchos = {}, AreaImportacao* area = nullptr);

// The whole command (Image2Click): "AGUARDE" in the status line, the file
// chosen through `escolheArquivo` (nothing = cancelled: the critique
// " Leitura Arquivo DXF, Cancelada" and no other change), the file read,
// then ImportaDxf.
ResumoImportacao ComandoImportaDxf(PlantorState& st, const OpcoesImportacao& opcoes,
                                   const std::function<std::optional<std::filesystem::path>()>& escolheArquivo,
                                   const GanchosImportacao& ganchos = {}, AreaImportacao* area = nullptr);

// Rebuild of the drawing at reference point (rx, ry), shared with the
// drawing adjustment: every entity moves by minus R, the snap points are
// rebuilt from scratch (pontosOrdenados 0), the extent maxima lose R and the
// minima become 0. False (message 006, nothing changed) when the snap points
// would not fit.
bool ReconstroiNoPonto(PlantorState& st, double rx, double ry);

// Fit of the world window to the drawing: Limitex and Limitey from
// MaximoDxfX, MaximoDxfY and multiplicador, then vista.SetUniverso(0, 0,
// Limitex, Limitey) with its guards. The canvas size must already be in
// st.vista. Nothing changes when multiplicador is not above 0.
void AjustaVistaAoDesenho(PlantorState& st);

// The snap points of kind 0 on the scale layer, first and last (0 = none),
// as the automatic scaling picks them.
std::pair<int32_t, int32_t> PontosDaEscala(const PlantorState& st);

// Whether `texto` is a length as the user types it: digits with at most one
// decimal comma, blanks around allowed ("5,00", "12"); not "1:50" or "1.50".
bool EhNumeroComVirgula(std::string_view texto);

// Score of a layer name against a role keyword, as QualLayer classifies: the
// keyword's first letter scores 1 when the name holds it in either case; each
// further letter scores 1 for its capital and 1 for its small form.
int32_t PontuacaoLayer(std::string_view nome, std::string_view palavra);

// The roles a new layer named `nome` takes, in the order of the role
// globals (escala, pilar, porta, janela, laje, viga, parede).
std::array<bool, 7> PapeisDoLayer(std::string_view nome);

}  // namespace vz::plantor
