#pragma once
// Calculation runs of the column program: one column over all its levels, every
// column, the redesign of the active column on the active level, the detailing
// with the section on the screen; and the hand-off: the load summary "%sFV.EG"
// and the copy of the designed sections back into the floor-type files.
#include <cstdint>
#include <string>
#include <vector>

#include "colunex/shell/Descida.h"
#include "colunex/shell/EstadoColunex.h"

namespace vz::colunex {

// Details the column in PILAR (record PILARREFERENCIA of level PISOREFERENCIA,
// whose working file is `arquivo`, open) with section type `tipo`, and writes
// the record. 0 when detailed and written; otherwise the message was shown.
class Detalhador {
 public:
  virtual ~Detalhador() = default;
  virtual int32_t detalha(EstadoPilar& st, RecordFile& arquivo, int32_t tipo) = 0;
  // False while the bars and stirrups are not chosen (the records keep their
  // section and steel area, and are not marked detailed).
  virtual bool escolheBarras() const = 0;
};

// Section outline, properties and longitudinal steel of the column, written to
// its record without a bar choice.
class DetalhaSemBarras : public Detalhador {
 public:
  int32_t detalha(EstadoPilar& st, RecordFile& arquivo, int32_t tipo) override;
  bool escolheBarras() const override { return false; }
};

// The engine's detailing: bars and stirrups chosen, the record marked detailed.
class DetalhaComBarras : public Detalhador {
 public:
  int32_t detalha(EstadoPilar& st, RecordFile& arquivo, int32_t tipo) override;
  bool escolheBarras() const override { return true; }
};

// Deletes the drawings the drawing index "%sPI.hed" lists and the DXF files the
// export made of them ("dxfs/<drawing name with '_' for its '.'>.dxf"), then the
// index: a design run makes them stale.
void LimpaDesenhos(EstadoColunex& s);

// What a run did, for the progress line and the tests.
struct RegistroExecucao {
  std::vector<int32_t> niveisBuscados;  // levels on which a section search ran, in order
  std::vector<int32_t> niveisDetalhados;
  std::vector<int32_t> pilares;          // records a whole-building run took, in order
  int32_t pilaresCalculados = 0;
  int32_t falhas = 0;
};

// The alternative of the last section search in the first position of the cost
// order applied to a record: type and four dimensions.
void AplicaAlternativa(const EstadoPilar& st, int32_t posicao, TPilarCalculo& p);

// bw, h and bw' raised to the record's minimum sizes, then capped at its largest
// sizes where they are set (h' keeps its value).
void LimitaDimensoes(TPilarCalculo& p);

// "Calcula Este Pilar Todos Pisos": the column PILARREFERENCIA, searched on the
// lowest level above the foundation level (Numero_de_Pisos - 2) that holds it,
// then walked up with a new section search every `reduzcada` levels; the
// foundation level is the collar's. A column on the foundation level alone is
// redesigned there. A level whose column has no buckling length is refused
// with a message. 0 when done.
int32_t ProjetaPilarTodosPisos(EstadoColunex& s, Detalhador& det, RegistroExecucao* reg = nullptr);

// Redesign of the column PILARREFERENCIA on level PISOREFERENCIA alone: section
// search there, then its least-cost alternative, raised to the record's minimum
// sizes and capped at its largest, detailed with the forced-diameter code
// `bitola` (0 = automatic). 0 when done.
int32_t ReprojetaNoPiso(EstadoColunex& s, Detalhador& det, RegistroExecucao* reg = nullptr, int32_t bitola = 0);

// Column number the screen shows for the active record: 0 when it is not a
// column on the active level.
int32_t NumeroMostrado(const EstadoColunex& s);

// "Calcula Todos Pilares ": from the active column forward, by column number,
// every column record of the designed levels (the active record first). Refused
// ("Posicione no Pilar (1) em qualquer dos Pisos") while the screen shows no
// column. False when nothing could be designed.
bool CalculaTodos(EstadoColunex& s, Detalhador& det, const Progresso& progresso = {},
                  RegistroExecucao* reg = nullptr);

// The section typed on the screen.
struct SecaoTela {
  int32_t tipo = 0;
  float bw = 0, h = 0, blinha = 0, hlinha = 0;
  float flambagem = 0;  // m
};
// Detailing of the active column (PILAR, level PISOREFERENCIA) with the section
// on the screen, after the checks of the screen's values. 0 when detailed.
int32_t CalculaPilarAtivo(EstadoColunex& s, Detalhador& det, const SecaoTela& secao, bool areaMinima360);

// "%sFV.EG": the number of levels, then for each designed level its load (sum of
// CargaNoPiso of the columns on it, kgf, less the load brought down by the
// columns of the level above that stop standing on one of its beams, which
// comes back in those beams' reactions) and the running sum from level 0, so
// that the last sum is the load on the foundation. A missing working copy
// counts as a level without load. False (message shown) when the file cannot
// be written.
bool GravaCargasFundacao(EstadoColunex& s);

// Designed sections of the lowest level of each floor type written back into its
// floor-type file "%sPI.%d". False (message shown) at the first floor type that
// could not be written.
bool CopiaResultados(EstadoColunex& s);

}  // namespace vz::colunex
