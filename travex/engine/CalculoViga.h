#pragma once
// Calculation of one beam of the loaded floor, as plain code bound to the
// beam record and the floor's files:
//   - cargap: the point load that a column or beam standing on a node of the
//     beam puts on it, including the floors above for a column starting there;
//   - MontaModeloViga: the span model of a beam record from its bars and nodes,
//     with the variable part of its loads (file %sadi%d.%d);
//   - CalculaVigas: preparation, height options, the passes of analysis and
//     design (travex/calc), the choice file, the report %s%d.%d and the
//     calculated-beams file %s%d.vdt;
//   - GravaReacao: reactions and packed end moments into the node/column
//     records the column program reads;
//   - CalculaVigaDoPiso: all of it for one record, as the floor run does it.
// Every message names the beam by its record number.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "shared/messages.h"
#include "travex/calc/viga.h"
#include "travex/engine/EstadoTravex.h"

namespace vz::travex {

// Command codes of the calculation.
inline constexpr int kCalculaTodas = 1001;
inline constexpr int kRecalculaTodas = 1002;
inline constexpr int kCalculaVigaAtiva = 1003;

// Variable part of the loads, kgf/m: entry [v][r] for span v (0..12), load
// row r (1..10); entry [v][0] is not used.
using TabelaQQAdic = std::array<std::array<float, calc::kCargas>, calc::kVaos>;

std::filesystem::path caminhoCargaVariavel(std::string_view obra, int piso, int32_t registro);  // %sadi%d.%d
std::filesystem::path caminhoRelatorioViga(std::string_view obra, int piso, int32_t registro);  // %s%d.%d
std::filesystem::path caminhoVigasCalculadas(std::string_view obra, int piso);                  // %s%d.vdt

// 143 lines "%f", span by span, entries 0..10 of each.
ResultadoSimples gravarCargaVariavel(const std::filesystem::path& arquivo, const TabelaQQAdic& q);
// Reads 13 x 11 values; a missing file is `ausente` and leaves `q` at zero, a
// short or garbled one is refused naming the file and leaves `q` at zero.
ResultadoSimples lerCargaVariavel(const std::filesystem::path& arquivo, TabelaQQAdic& q);

// ---------------------------------------------------------------------------
// What a beam of a building can hold: bar length 0..1000 m, sections and
// camber within 1000 cm, loads within 1e7 kgf/m (10 000 tf/m), every value a
// number. A record that a file brings beyond these is refused by name
// (`registro`) before any calculation, so no value the calculation cannot
// hold reaches a result.
inline constexpr float kComprimentoMaximoBarra = 1000.0f;
inline constexpr float kSecaoMaxima = 1000.0f;
inline constexpr float kCargaMaxima = 1.0e7f;
ResultadoSimples verificaValoresViga(const TVigaCalculo& V, int32_t registro);


// ---------------------------------------------------------------------------
// What the window shows that the calculation reads. The floor run takes the
// values the start-up put in the window (janelaPadrao).
struct JanelaCalculo {
  calc::OpcoesAltura altura;  // CheckBox1..5, AltProp, BwProposto, Hmm
  // tole10por, tolemome, tolecort, toleflecha, tolesub, tolefissura (percent)
  std::array<float, 6> tolerancias{};
  int ConsideraTorcao = 1;
  float Vfissura = 3.0f;
  // Horizontal actions (only with command 1003).
  int temefeitovento = 0;
  std::array<float, calc::kVaos> CortanteVentoE{}, CortanteVentoD{};
  std::array<float, calc::kVaos> MomentoVentoE{}, MomentoVentoD{};
};
// Window values from the settings: height options from flags 1..5, proposed
// height, minimum width, height step and tolerances from the parameters.
JanelaCalculo janelaPadrao(const EstadoTravex& st);
// Material, detailing and window values in the form the design code takes.
calc::ParametrosViga parametrosCalculo(const EstadoTravex& st, const JanelaCalculo& j, int comando);

// ---------------------------------------------------------------------------
// Load that node `no` brings to beam `viga` (record number), kgf, with its
// side results. `erro` is set (and the load 0) when the node has no record.
struct CargaNoPonto {
  float carga = 0.0f;
  float TorcaoNoPonto = 0.0f;       // tf·cm, of a beam resting on the node
  int32_t NumeroPilarNovo = 0;      // column starting on the beam there
  int32_t NumeroPisoPilarNovo = 0;  // always 0
  std::string erro;
};
// Reads the active floor's node/column record (file kept open) and, for a
// column starting on the beam, the node/column and point files of every floor
// above into tables of their own: the active floor's tables are untouched.
CargaNoPonto cargap(EstadoTravex& st, int32_t viga, int32_t no, MessageSink& msg);

// ---------------------------------------------------------------------------
// Builds the span model of `V` (beam record `registro`) in the record itself,
// and the variable loads in `QQAdic`. Loads of the nodes without support come
// from `carga` (cargap in the floor run). With command 1002 the user's section
// values replace the built ones. false, with a message naming the beam, when
// the beam is refused (no support, more spans or load rows than the record
// holds, a node or bar outside the tables, a bar of zero length); `V` is then
// unchanged.
using FonteCargaNo = std::function<CargaNoPonto(int32_t no)>;
bool MontaModeloViga(const EstadoTravex& st, int32_t registro, TVigaCalculo& V, TabelaQQAdic& QQAdic,
                     const FonteCargaNo& carga, int comando, MessageSink& msg);

// The span model the design code works on, from a prepared record.
calc::ModeloViga modeloDoRegistro(const TVigaCalculo& V, int32_t registro, const TabelaQQAdic& QQAdic);

// ---------------------------------------------------------------------------
// End-moment packing of the node/column records: floor(100 M) + alpha/1000,
// M >= 0 in tf·cm, alpha 0..90 degrees. In single precision the angle keeps
// three decimals only while floor(100 M) stays below about 16 000 (M up to
// 160 tf·cm); above that the fraction loses digits, and above 2^24/100 tf·cm
// the angle is lost entirely.
float empacotarMomento(float M, float alfa);
struct MomentoDesempacotado {
  float M = 0.0f;     // tf·cm
  float alfa = 0.0f;  // degrees
};
MomentoDesempacotado desempacotarMomento(float valor);

// Semi-fixed end values of the last analysis.
struct ExtremosEngaste {
  float WengEsq = 0.0f, WengDir = 0.0f, fvige = 0.0f, fpie = 0.0f, fvigd = 0.0f, fpid = 0.0f;
};
// Writes the reaction of support `a` (1..n+1) of beam `viga` (record `V`) into
// the record of node `no` of the open node/column file, with the packed end
// moment when `engaste` is 1. A beam not listed at its node is told (its
// reaction has nowhere to go); false when the node has no record.
bool GravaReacao(EstadoTravex& st, int a, int32_t no, int32_t viga, const TVigaCalculo& V, const ExtremosEngaste& e,
                 int engaste, MessageSink& msg);
// Every support of `V` in order, then the span labels of its nodes. False
// when a node record could not be written (its message shown).
bool GravaReacoesViga(EstadoTravex& st, int32_t viga, TVigaCalculo& V, const ExtremosEngaste& e, int engaste,
                      MessageSink& msg);

// ---------------------------------------------------------------------------
// The report %s%d.%d of the calculated beam (CR LF lines). The tension steel of
// interior supports and of the spans is raised to at least 0,01 cm² in `V`.
std::string textoRelatorioViga(EstadoTravex& st, TVigaCalculo& V, const calc::ResultadoViga& r);

// Marks record `registro` calculated in the floor's .vdt (999 bytes, created
// all 'N' when missing). A record beyond 999 is refused with its message.
ResultadoSimples marcarVigaCalculada(const std::filesystem::path& arquivo, int32_t registro);

// While a floor run works, its .vdt starts all 'N' in memory, each calculated
// beam is marked there and the run writes the file once (grava) at its end,
// instead of reading and rewriting it for every beam.
class MarcasDoPiso {
 public:
  explicit MarcasDoPiso(std::filesystem::path arquivo);
  ~MarcasDoPiso();
  MarcasDoPiso(const MarcasDoPiso&) = delete;
  MarcasDoPiso& operator=(const MarcasDoPiso&) = delete;
  // Writes the marks now; false when the file could not be written.
  bool grava();

 private:
  std::filesystem::path arquivo_;
  std::string marcas_;
  MarcasDoPiso* anterior_;
  friend ResultadoSimples marcarVigaCalculada(const std::filesystem::path&, int32_t);
};

// Outcome of one beam's calculation.
struct CalculoVigaResultado {
  bool calculada = false;  // false: refused (message shown)
  bool gravada = true;     // false: a file of the beam was not written (message shown)
  calc::ResultadoViga resultado;
  ExtremosEngaste extremos;
};

// The calculation of the record in `st.Vigas`, record number `NUMEVIGA`
// (CalculaVigasClick). With 1003 the reactions are written and the record
// saved at st.VigaAtiva as well.
CalculoVigaResultado CalculaVigas(EstadoTravex& st, int32_t NUMEVIGA, int comando, const JanelaCalculo& janela,
                                  MessageSink& msg);

// Test seam: while one is alive on a thread, each beam's results pass through
// `altera` right after the analysis, before they are checked, so that a test
// can make them what no record within the checks above makes (values that are
// not numbers) and see the beam refused with nothing of it written.
class ResultadoDeTeste {
 public:
  explicit ResultadoDeTeste(std::function<void(int32_t registro, calc::ResultadoViga&)> altera);
  ~ResultadoDeTeste();
  ResultadoDeTeste(const ResultadoDeTeste&) = delete;
  ResultadoDeTeste& operator=(const ResultadoDeTeste&) = delete;

  // The one alive on this thread, if any.
  static ResultadoDeTeste* ativo();
  void aplica(int32_t registro, calc::ResultadoViga& r) const { altera_(registro, r); }

 private:
  std::function<void(int32_t, calc::ResultadoViga&)> altera_;
  ResultadoDeTeste* anterior_;
};

// One beam of the loaded floor, as the floor run does it: record `registro`
// read into `st.Vigas`, span model and loads, variable-load file, calculation,
// reactions, span labels, status 2 and the record written back. false when
// the beam was refused (its message shown, nothing written for it).
bool CalculaVigaDoPiso(EstadoTravex& st, int32_t registro, int comando, const JanelaCalculo& janela,
                       MessageSink& msg, CalculoVigaResultado* saida = nullptr);

}  // namespace vz::travex
