#pragma once
// Node and bar bookkeeping of one model generation of a floor: the plan
// editor's model writer and its slab-reaction pass find or create the model
// node at each plan position (incluirPontos) and append the bars one by one
// (IncluirBarras), keeping the project-wide node numbering: node n is the same
// plan position on every floor (10 mm per axis), nodes 1..200 are the floor's
// column slots.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shared/model/arquivos.h"
#include "shared/model/registros.h"
#include "shared/model/resultado.h"
#include "shared/recordfile.h"

namespace vz {

// Node matching tolerance, mm per axis.
constexpr int32_t kToleranciaNo = 10;
// Node positions are whole millimetres within +-2e9 (about 2 000 km), so a
// position and its negation (an inactive node) both fit in 32 bits.
constexpr int32_t kLimiteCoordenadaMm = 2000000000;
// Column slots of a floor: slot j is column j's centre, slot 201 - j its
// orientation point.
constexpr int32_t kSlotsPilares = 200;

// What the helpers need of a plan column (its entry in the column table).
struct PilarDoPlano {
  int32_t TipoSecao = 1;        // 1..5
  bool NasceNestePiso = false;  // "Pilar Nasce Neste Piso"
};

// What the helpers need of a door or window: the two keys matched against a
// bar (beam index and the bar's position in its beam), its width (distance of
// its second pair of points, plan units) and its height (m).
struct AberturaDoPlano {
  int32_t IndiceViga = 0;
  int32_t Posicao = 0;
  double Largura = 0.0;
  float Altura = 0.0f;
};

// The values of one bar as the model writer hands them over.
struct DadosBarra {
  int32_t PontoInicial = 0, PontoFinal = 0;
  int32_t TipoParede = 0, RevestimentoParede = 0;
  float EspessuraReboco = 0.0f;  // cm
  int32_t IndiceViga = 0, NumeroViga = 0;
  float Rebaixo = 0.0f;          // cm
  float CargaAdicional = 0.0f;   // kgf/m
  float AlturaParede = 0.0f;     // cm
  float LarguraAlma = 0.0f;      // bw, cm
  int32_t PosicaoNaViga = 0;
  float ReacaoLaje1 = 0.0f, ReacaoLaje2 = 0.0f;  // packed
  int32_t Laje1 = 0, Laje2 = 0, LadoLaje1 = 0, LadoLaje2 = 0;
};

class GeracaoModelo {
 public:
  // Plan tables the helpers consult: column j at entry j (entry 0 unused), and
  // the floor's openings.
  std::vector<PilarDoPlano> pilares;
  std::vector<AberturaDoPlano> aberturas;

  // Nodes of the floor (entry 0 unused) and bars written so far.
  std::vector<TPontoCalculo> Pontos = std::vector<TPontoCalculo>(std::size_t(kMaxPontosModelo) + 1);
  int32_t NumeroDePontos = 0;
  std::vector<TBarraCalculo> Barras = std::vector<TBarraCalculo>(std::size_t(kMaxBarrasModelo) + 1);
  int32_t NumeroDeBarras = 0;

  // Starts a generation of floor `piso` of project `obra`: counts to 0; the
  // node/column file and the point file deleted and the node/column file
  // created with its record 0; the project node list opened (created when
  // absent) and each of its K nodes taken into `Pontos` as an inactive node,
  // with its default node/column record. `niveisDeCopias` is the number of
  // column-program level copies to clear when nodes change. Returns K.
  Resultado<int32_t> iniciar(std::string_view obra, int piso, int32_t niveisDeCopias);
  // Reopens the generation's files without touching them (for the slab-
  // reaction pass, which runs after the writer closed them). The node/column
  // file must exist: a missing one is refused, not created.
  ResultadoSimples reabrir(std::string_view obra, int piso, int32_t niveisDeCopias);
  void fechar();

  // The same start, held in memory: nothing on disk changes. The node/column
  // records and the project node list are kept in tables, the level copies
  // are only noted for deletion; the caller writes the files whole
  // (conteudoPilares, conteudoPontosObra) together with the others, then
  // deletes the copies (apagarCopiasPendentes). Returns K.
  Resultado<int32_t> iniciarEmMemoria(std::string_view obra, int piso, int32_t niveisDeCopias);
  bool emMemoria() const { return emMemoria_; }
  // Bytes of %sPI.%d (record 0 and every record written) and of %sPt.999.
  std::string conteudoPilares() const;
  std::string conteudoPontosObra() const;
  // Record k as written in memory (a zero record when none was).
  const TPilarCalculo& pilarEmMemoria(int32_t k) const;
  // Whether a node was created or re-activated, so the column program's level
  // copies must go; apagarCopiasPendentes deletes them and clears the note.
  bool copiasPendentes() const { return copiasPendentes_; }
  void apagarCopiasPendentes();

  // Finds the node at (x, y) metres or creates / re-activates it, writes its
  // node/column record and returns its number. `tipoNo` 1 column node, 2 node
  // without column (0 for a column that starts on this floor); `pilar` the
  // plan column (0 = none). Refused when the node table is full.
  Resultado<int32_t> incluirPontos(double x, double y, int32_t tipoNo, int32_t pilar, float reservado,
                                   float larguraApoio, double carga);

  // Appends one bar (its 30 values) to the bars of the generation. Refused
  // when the bar table is full or a node is not one of the floor's.
  ResultadoSimples IncluirBarras(const DadosBarra& dados);
  // Forgets the bars (the slab-reaction pass numbers them again).
  void limparBarras() { NumeroDeBarras = 0; }
  // Writes the scratch file %sBr.999 and the bar file %sBR.%d (count first).
  ResultadoSimples gravarArquivosBarras();
  // Writes the point file %sPT.%d with nodes 1..NumeroDePontos.
  ResultadoSimples gravarArquivoPontos();

  // Direct writes for the column slots: record k of the project node list and
  // of the node/column file.
  ResultadoSimples gravarPontoObra(int32_t k, const TPontoControle& ponto);
  ResultadoSimples gravarPilar(int32_t k, const TPilarCalculo& registro);

  const std::string& obra() const { return obra_; }
  int piso() const { return piso_; }

 private:
  ResultadoSimples abrirArquivos(bool recriar);
  std::string obra_;
  int piso_ = 0;
  int32_t niveisDeCopias_ = 0;
  RecordFile pilaresArq_;
  RecordFile pontosObraArq_;
  bool emMemoria_ = false;
  bool copiasPendentes_ = false;
  std::vector<TPilarCalculo> pilaresMem_;
  std::vector<TPontoControle> listaMem_;  // entry 0 unused
};

}  // namespace vz
