#pragma once
// The files of a floor's calculation model, read and written the same way by
// the plan editor, the beam program and the column program:
//   %sPT.%d    nodes (text)                  %sPt.999  project node list (TPontoControle)
//   %sBR.%d    bars (text)                   %sBr.999  scratch bars (text, no count line)
//   %sPI.%d    node/column records (TPilarCalculo)  %sPI#.%d column program's level copies
//   %sVG.%d    beam records (TVigaCalculo)   %sLA.%d   slab records (TLajeCalculo)
//   %sRLLA.%d  slab edge reactions (text)    mpiso%d.v10 foundation marker (text)
// %s is the project code and %d the floor; every file lies in the project's
// folder. Tables follow the programs' convention: entry 0 is not used, entry n
// is node, bar, beam or slab n. Failures come back as a message in Portuguese.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/gravacao.h"
#include "shared/model/registros.h"
#include "shared/model/resultado.h"
#include "shared/recordfile.h"

namespace vz {

// Capacities of the readers' tables (entry 0 unused).
constexpr int32_t kMaxPontosModelo = 1499;   // Pontos, 1500 entries
constexpr int32_t kMaxBarrasModelo = 999;    // Barras, 1000 entries
constexpr int32_t kMaxVigasModelo = 1199;    // beam records a floor may hold
constexpr int32_t kMaxLajesModelo = 199;     // slab records (the slab table has 200 entries)
constexpr int kValoresPorBarra = 30;
constexpr int kValoresReacaoLaje = 12;

// ---------------------------------------------------------------------------
// File names. Each returns an empty path when the project code is not a safe
// code or the floor lies outside 1..kMaxPisos (the floor files of a floor 999
// would meet the project-wide "Pt.999" and "Br.999" files).
std::filesystem::path caminhoPontos(std::string_view obra, int piso);         // %sPT.%d
std::filesystem::path caminhoPontosObra(std::string_view obra);               // %sPt.999
std::filesystem::path caminhoBarras(std::string_view obra, int piso);         // %sBR.%d
std::filesystem::path caminhoBarrasRascunho(std::string_view obra);           // %sBr.999
std::filesystem::path caminhoPilares(std::string_view obra, int piso);        // %sPI.%d
std::filesystem::path caminhoPilaresNivel(std::string_view obra, int nivel);  // %sPI#.%d, level 0..
// The same name inside the project's folder already found (obraDir(obra)):
// for the thousands of levels of one operation, without walking the folder's
// path again for each.
std::filesystem::path caminhoPilaresNivel(const std::filesystem::path& pastaObra, std::string_view obra, int nivel);
std::filesystem::path caminhoVigas(std::string_view obra, int piso);          // %sVG.%d
std::filesystem::path caminhoLajes(std::string_view obra, int piso);          // %sLA.%d
std::filesystem::path caminhoReacoesLajes(std::string_view obra, int piso);   // %sRLLA.%d
std::filesystem::path caminhoMarcaFundacao(std::string_view obra, int piso);  // mpiso%d.v10

// ---------------------------------------------------------------------------
// The model files of a floor are committed together (shared/gravacao.h), with
// their journal modelo%d.gravacao in the project's folder.
std::filesystem::path caminhoDiarioModelo(std::string_view obra, int piso);
// Commits `arquivos` (path and whole content) as one set: on failure every
// file is as it was and the message names the file. A commit of any floor cut
// short is finished first (LeituraDoModelo): a beam run's commit finished
// later would put its records back over the new model.
ResultadoSimples confirmarArquivosDoModelo(std::string_view obra, int piso,
                                           std::vector<std::pair<std::filesystem::path, std::string>> arquivos,
                                           const GravacaoDoPiso::Renomeia& renomeia = {});

// The beam program's floor run commits its results the same way (the beam and
// node/column records of the floor among them), with its journal
// %scalculo%d.gravacao in the project's folder.
std::filesystem::path caminhoDiarioCalculoVigas(std::string_view obra, int piso);

// Held by a program while it reads model files of project `obra`: a model
// commit or a beam run's commit running in another program is waited for,
// one cut short (of any floor: the project node list and the scratch bar file
// belong to every floor, and the beam program reads the records of the floors
// below) is finished or undone, and no commit starts until the reading ends,
// so the files read are all of one generation. When a commit cannot be
// finished, ok() is false and erro() says why: the model must not be read.
// `pisoRegravado`: a floor whose model files the caller is about to commit
// anew: a journal of that floor that cannot be finished is then no refusal
// (the new commit replaces what it held) and is named in superados().
class LeituraDoModelo {
 public:
  explicit LeituraDoModelo(std::string_view obra, int pisoRegravado = 0);
  bool ok() const { return erro_.empty(); }
  const std::string& erro() const { return erro_; }
  const std::vector<std::filesystem::path>& superados() const { return superados_; }

 private:
  std::optional<TravaDeGravacao> trava_;
  std::string erro_;
  std::vector<std::filesystem::path> superados_;
};

// ---------------------------------------------------------------------------
// Point file %sPT.%d. The table returned has entry 0 unused and one entry per
// node of the file; a missing file, a bad count, a count above
// kMaxPontosModelo or a file cut short is refused with a message. An integer
// value (a count, a node or bar number, a code) must read whole: "12.5" or
// "1e5" where an integer belongs is a garbled file, refused naming the file
// and the line.
Resultado<std::vector<TPontoCalculo>> lerPontos(const std::filesystem::path& arquivo);
// Writes nodes 1..NumeroDePontos of `Pontos` (entry 0 unused).
ResultadoSimples gravarPontos(const std::filesystem::path& arquivo, std::span<const TPontoCalculo> Pontos,
                              int32_t NumeroDePontos);

// Bar file %sBR.%d, same rules (capacity kMaxBarrasModelo).
Resultado<std::vector<TBarraCalculo>> lerBarras(const std::filesystem::path& arquivo);
ResultadoSimples gravarBarras(const std::filesystem::path& arquivo, std::span<const TBarraCalculo> Barras,
                              int32_t NumeroDeBarras);
// The 30 lines of one bar, in the file's order and formats.
std::string formatarBarra(const TBarraCalculo& barra);
// Scratch bar file %sBr.999: the same bars without the count line.
ResultadoSimples gravarBarrasRascunho(const std::filesystem::path& arquivo, std::span<const TBarraCalculo> Barras,
                                      int32_t NumeroDeBarras);

// Start and end node of bar n of a bar file; 0 when the file does not exist,
// cannot be read up to bar n, or n is not one of its bars. Each call reads the
// file; a walk over many bars reads it once with lerBarras.
int32_t PontoInicial(const std::filesystem::path& arquivoBarras, int32_t n);
int32_t PontoFinal(const std::filesystem::path& arquivoBarras, int32_t n);

// ---------------------------------------------------------------------------
// Project node list %sPt.999. A missing or empty file is an empty list (entry
// 0 only); a list above kMaxPontosModelo nodes is refused.
Resultado<std::vector<TPontoControle>> lerPontosObra(const std::filesystem::path& arquivo);

// Whole record files read into a table (entry 0 = record 0). Only whole
// records are read; a missing file or more records than the capacity is
// refused.
Resultado<std::vector<TPilarCalculo>> lerPilares(const std::filesystem::path& arquivo);
Resultado<std::vector<TVigaCalculo>> lerVigas(const std::filesystem::path& arquivo);
Resultado<std::vector<TLajeCalculo>> lerLajes(const std::filesystem::path& arquivo);

// Writes a whole record file: record 0 as zero bytes, then records
// 1..numero of `tabela` (entry 0 unused).
ResultadoSimples gravarPilares(const std::filesystem::path& arquivo, std::span<const TPilarCalculo> tabela,
                               int32_t numero);
ResultadoSimples gravarLajes(const std::filesystem::path& arquivo, std::span<const TLajeCalculo> tabela,
                             int32_t numero);
// Beam file: record v is written only where `tabela[v]` is in use (first bar
// number not 0); the places of unused records are zero bytes.
ResultadoSimples gravarVigas(const std::filesystem::path& arquivo, std::span<const TVigaCalculo> tabela,
                             int32_t numero);

// The bytes the writers above put in their files (the same checks first),
// for a caller that commits several model files together.
Resultado<std::string> conteudoPontos(std::span<const TPontoCalculo> Pontos, int32_t NumeroDePontos);
Resultado<std::string> conteudoBarras(std::span<const TBarraCalculo> Barras, int32_t NumeroDeBarras,
                                      bool comContagem /* false: the scratch file %sBr.999 */);
Resultado<std::string> conteudoPilares(std::span<const TPilarCalculo> tabela, int32_t numero);
Resultado<std::string> conteudoLajes(std::span<const TLajeCalculo> tabela, int32_t numero);
Resultado<std::string> conteudoVigas(std::span<const TVigaCalculo> tabela, int32_t numero);

// One record of an open record file: refused when n is outside 1..count
// (reading) or the file is not open or the write fails.
ResultadoSimples lerRegistro(RecordFile& arquivo, int32_t n, TPilarCalculo& registro);
ResultadoSimples lerRegistro(RecordFile& arquivo, int32_t n, TVigaCalculo& registro);
ResultadoSimples lerRegistro(RecordFile& arquivo, int32_t n, TLajeCalculo& registro);
ResultadoSimples gravarRegistro(RecordFile& arquivo, int32_t n, const TPilarCalculo& registro);
ResultadoSimples gravarRegistro(RecordFile& arquivo, int32_t n, const TVigaCalculo& registro);
ResultadoSimples gravarRegistro(RecordFile& arquivo, int32_t n, const TLajeCalculo& registro);

// ---------------------------------------------------------------------------
// Beam records: what a record may hold. A beam has 1..kMaxBarrasViga bars,
// n + 1 nodes, at most kMaxVaosViga interior spans (spans 0..n+1, supports
// 1..n+1 and the closing support entry n + 2) and at most kCargasVao load rows
// a span. The record's counts are checked before any table is walked with
// them; a record that breaks them is refused with a message naming the beam.
bool registroVigaEmUso(const TVigaCalculo& viga);
ResultadoSimples verificarRegistroViga(const TVigaCalculo& viga, int32_t numeroRegistro);
// True when a beam of `numeroDeVaos` interior spans fits a record.
constexpr bool vaosCabemNoRegistro(int32_t numeroDeVaos) {
  return numeroDeVaos >= 1 && numeroDeVaos <= kMaxVaosViga;
}

// Node/column records: the counts and codes a program indexes or branches on
// must lie in range (number of beams listed at the node 0..5, section types
// 0..5); a record that breaks them is refused with a message naming the node.
// Offset 60 has this one meaning, the count, in every program: a program that
// reasons in "count minus one" converts where it reads the field.
ResultadoSimples verificarRegistroPilar(const TPilarCalculo& pilar, int32_t numeroRegistro);

// Sets the status of beam records 1..NumeroDeVigas that the file holds to 0
// (not calculated), every other field kept. A missing file is left alone.
ResultadoSimples marcarVigasNaoCalculadas(const std::filesystem::path& arquivoVigas, int32_t NumeroDeVigas);

// ---------------------------------------------------------------------------
// Node/column records as the plan editor writes them.
// A project-list node that the floor does not use: its number at offset 40,
// section type fixed to 1, the five beam factors 1.0, everything else 0.
TPilarCalculo registroPilarPadrao(int32_t numeroDoNo);

// ---------------------------------------------------------------------------
// Slab edge reactions %sRLLA.%d: twelve numbers a slab (A on sides 1..4, B on
// sides 1..4, C on sides 1..4), slabs in record order.
struct TReacaoLaje {
  double A[4] = {};
  double B[4] = {};
  double C[4] = {};
};
struct ReacoesLajes {
  std::vector<TReacaoLaje> Lajes;  // entry 0 unused, 1..numeroDeLajes
  int32_t LajesCompletas = 0;      // slabs whose twelve numbers were all read
  bool completo() const { return LajesCompletas + 1 == int32_t(Lajes.size()); }
};
// Reads the reactions of slabs 1..numeroDeLajes. A missing file is refused; a
// file that ends early or holds a value that is not a number leaves that
// number and every later one at 0 and says so in LajesCompletas.
Resultado<ReacoesLajes> lerReacoesLajes(const std::filesystem::path& arquivo, int32_t numeroDeLajes);

// Packed edge value of a slab edge with direction weights c1..c4:
// R = sum ci·Ai in single precision, F = floor(R), packed = F + (sum ci·Bi) / F
// when F > 0, else F. A reader recovers F as the integer part and the B
// combination as the fraction times F, which only holds when that combination
// lies in 0 <= B < F and the sum survives single precision. An edge that does
// not pack as it stands still gets a value the caller can use, so that no
// edge load is dropped, with the reason to tell the user:
// - B negative or not a number: F alone (the main reaction kept whole);
// - B not below F (or its fraction rounding up to the next whole number): the
//   largest value below F + 1, i.e. the largest B the packing can carry;
// - A not a number: 0.
struct ReacaoEmpacotada {
  float valor = 0.0f;
  std::string recusa;  // empty when the edge packed as given
  bool exata() const { return recusa.empty(); }
};
ReacaoEmpacotada empacotarReacaoLaje(const float c[4], const double A[4], const double B[4]);
struct ReacaoDesempacotada {
  float Carga = 0.0f;     // integer part, kgf/m
  float Variavel = 0.0f;  // fraction times the integer part
};
ReacaoDesempacotada desempacotarReacaoLaje(float empacotada);

// ---------------------------------------------------------------------------
// Foundation marker mpiso%d.v10: one line with the floor number.
ResultadoSimples gravarMarcaFundacao(const std::filesystem::path& arquivo, int32_t piso);

// Number of column-program level copies a change of the model must clear:
// 3 + the repetitions of floors 1..NumeroDePisos - 1 (the foundation's are not
// counted), so levels 0..niveis - 1.
int32_t niveisDeCopias(std::span<const int32_t> QtdRepete /* index 1..NumeroDePisos */, int32_t NumeroDePisos);
// Deletes %sPI#.%d of levels 0..niveis - 1 (whatever case their names have on
// disk). A missing file is not an error.
void apagarCopiasPilares(std::string_view obra, int32_t niveis);
// The consistency reset: deletes %sPt.999 and, for levels 0..niveis - 1, the
// level copies and the foundation markers.
void reiniciarConsistencia(std::string_view obra, int32_t niveis);

}  // namespace vz
