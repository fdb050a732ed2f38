#pragma once
// The routines that work on the record buffer PILAR of the engine state: the
// dimension check, the section outline and properties of the column, its
// longitudinal steel, and the section search with its cost alternatives.
#include "colunex/engine/bars.h"
#include "colunex/engine/estado.h"
#include "colunex/engine/steel.h"

namespace vz::colunex {

// 1 (after showing the critique) when the dimensions are wrong, else 0.
int32_t VerificaSecao(EstadoPilar& st, int32_t tipo, float bw, float h, float blinha, float hlinha);

// Builds the outline of the column in PILAR from its node and reference bar in
// the floor tables. 0 when done (nothing to do for a circle); 99 with a message
// when the node or the bar is missing or out of the tables, or two construction
// lines do not cross. On success the record takes the polygon and PilarAtivo 1,
// the node's entry the column number, and the bar may have its ends swapped.
int32_t GeraDesenhoPilar(EstadoPilar& st);

// Area, volume, smaller inertia and slenderness of PILAR.
void CalcAreaFlam(EstadoPilar& st);

// Which first-order eccentricity each design direction of PILAR takes, from the
// direction of its reference bar.
EscolhaExcentricidade EscolhaDoPilar(const EstadoPilar& st);

// Longitudinal steel of PILAR with the settings and options of the state and the
// cover cobri_ppativo; writes TaxaFerro, AreaFerro and AuxAreaFerro. False when
// the section cannot be designed (the outputs are then 0).
bool AreaFerrolongPilar(EstadoPilar& st);

// Level on which column PILARREFERENCIA starts: achouPilar (and achouPilarUm on the
// foundation level); both stay -1 when the column is nowhere.
void ProcuraPrimeiroPilar(EstadoPilar& st);

// Sizes column PILARREFERENCIA on level achouPilar for each section type allowed
// and stores the alternatives in PResult, ordered least cost first among the
// acceptable ones, the rejected ones after them. The record is written back
// holding the last trial. Returns 0 when done, 99 when it stopped (message
// shown, record not written; unusable settings are told once per run).
int32_t ResolvePilar(EstadoPilar& st);

// The settings and options the bar choice reads, from the state.
ConfigBitola ConfigBitolaDe(const EstadoPilar& st);

// The bar choice of PILAR's section through the state: a failure's message
// ("Diminuir o espacamento minimo ..." and the like, after the column's name
// "Pilar P<n>: ") goes through the message
// routine (MensagemDeErro, NomeDaJanela, MostraMsgErro); when bars were chosen,
// FYD recomputed from the grade and the spacing used are stored back into the
// state, and the shear warning "armadura do cortante V=2M/L maior que estribo
// pilar" goes to the platform's plain box, once per choice. The result is
// EscolheBitola's.
ResultadoBitola EscolheBitolaPilar(EstadoPilar& st, const EntradaBitola& e);

// Formwork measure of a section (perimeter term x storey height x 100).
float MedidaForma(int32_t tipo, float bw, float h, float blinha, float hlinha, float peDireito);

}  // namespace vz::colunex
