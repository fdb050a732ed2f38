#pragma once
// Analysis and design of one beam as plain code: the span model it works on, the
// material and detailing values its formulas need, and the results it produces.
//
// Index conventions are those of the beam record, so that binding to the record is
// a field-by-field copy: spans v = 0 (left cantilever), 1..n (between supports),
// n + 1 (right cantilever); span v lies between supports v and v + 1, supports
// 1..n + 1; load rows r = 1..10 of a span (entry 0 unused).
//
// Units are the record's: lengths m, section sizes cm, loads kgf and kgf/m,
// moments tf·cm when stored (kgf·m during the analysis and for the cantilever
// moments), shears tf, steel cm² and cm²/m, deflections cm. Single precision
// throughout, like the stored fields.
#include <string>

#include "shared/messages.h"

namespace vz::travex::calc {

inline constexpr int kVaos = 13;    // spans 0..12 and supports 0..12
inline constexpr int kCargas = 11;  // load rows 1..10 (slot 0 unused)
// The record keeps end shears, zero-moment points and stirrup steel of 12 spans
// (0..11) only, so a beam of 11 interior spans cannot carry a right cantilever.
inline constexpr int kVaosNoRegistro = 12;
inline constexpr int kMaxVaosInternos = 11;

// One beam ready for analysis: what the span builder leaves in the beam record.
struct ModeloViga {
  int NumeroViga = 0;    // shown in messages
  int NumeroDeVaos = 0;  // n, interior spans (1..11)
  float ComprimentoVao[kVaos] = {};  // m; a cantilever is present when its bw > 0
  float bwVao[kVaos] = {};           // cm
  float hVao[kVaos] = {};            // cm
  float blinhaVao[kVaos] = {};       // flange width bf, cm (0 = rectangular)
  float hlinhaVao[kVaos] = {};       // flange depth hf, cm
  int NumeroDeCargas[kVaos] = {};    // load rows of span v
  float CargaConcentrada[kVaos][kCargas] = {};   // kgf at the row's far end
  float CargaDistribuida[kVaos][kCargas] = {};   // kgf/m, without self weight
  float ComprimentoTrecho[kVaos][kCargas] = {};  // m
  float TorcaoNo[kVaos][kCargas] = {};           // tf·cm brought in at the row's far end
  float DistanciaMeioTrecho[kVaos][kCargas] = {};  // m, row midpoint from the span axis
  float DistanciaNo[kVaos][kCargas] = {};          // m, row far-end node from the span axis
  float QQAdic[kVaos][kCargas] = {};               // variable part of the row's load, kgf/m
  float LarguraApoio[kVaos] = {};  // support i = 1..n+1: width in mm (whole mm, at least 120)
};

// Material, detailing and window values the formulas read.
struct ParametrosViga {
  float FckVigar = 250.0f;   // fck, kgf/cm²
  int AcoPrincViga = 50;     // main steel grade, kgf/mm² (fyd = grade / 11.5 tf/cm²)
  int TipoPrincViga = 0;     // 1 = cold-worked, otherwise hot-rolled
  int UnitAcoViga = 0;       // bar-table row of the main bars (0 metric, 1 inch)
  int BitolasPrincViga[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // 1 = main diameter k allowed
  int BitolasSecunViga[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // 1 = stirrup diameter k allowed
  float cobri_pv = 2.5f;     // cover, cm
  int estr_duplos = 30;      // web width (cm) above which stirrups have four legs
  int estribo_direto = 0;    // 1 = hanger bars count as compression steel in the deflection
  int rebaixoeixo = 0;       // reduction of interior support moments, whole percent
  int engaste = 0;           // 1 = outer ends semi-fixed (also enables the torsion design)
  float fiagregadoc = 1.9f;  // largest aggregate, cm
  float fivibradorc = 2.5f;  // vibrator diameter, cm
  float PeDireito = 2.8f;    // storey height of the floor, m
  int ConsideraTorcao = 1;   // torsion of eccentric loads considered
  // Tolerance percentages of the window boxes.
  float tole10por = 0.0f, tolemome = 0.0f, tolecort = 0.0f, toleflecha = 0.0f, tolefissura = 0.0f;
  float Vfissura = 3.0f;     // crack class: limit in tenths of a millimetre
  // Horizontal actions: only with the active-beam command (1003) and results present.
  int ComandoAtivo = 1001;
  int temefeitovento = 0;
  float MomentoVentoE[kVaos] = {}, MomentoVentoD[kVaos] = {};    // tf·cm
  float CortanteVentoE[kVaos] = {}, CortanteVentoD[kVaos] = {};  // tf
};

// Results of one pass. Field names are those of the beam record where the record
// stores them; the others are the program-wide values of the same name.
struct ResultadoViga {
  // Dimensions after the pass: a cantilever whose moment is zero is dropped (bw 0).
  float bwVao[kVaos] = {};
  float hVao[kVaos] = {};
  float CargaComPeso[kVaos][kCargas] = {};  // q of each row with self weight, kgf/m
  float TorcaoExcentrica[kVaos][kCargas] = {};  // tf·cm
  int ConsideraTorcao = 0;

  float MomentoBalancoEsq = 0.0f, MomentoBalancoDir = 0.0f;  // kgf·m
  float CortanteEsq[kVaos] = {}, CortanteDir[kVaos] = {};      // tf
  float MomentoApoio[kVaos] = {};                              // tf·cm, support 1..n+1
  float MomentoVao[kVaos] = {};                                // tf·cm
  float MomentoNulo[kVaos][3] = {};                            // m, -1 = none
  float Yfloat[kVaos] = {};                                    // position of MomentoVao, m
  float MomentoEsqGoverno[kVaos] = {}, MomentoDirGoverno[kVaos] = {};  // kgf·m
  float CortanteEngastado[kVaos] = {};                                 // kgf
  float WengEsq = 0.0f, WengDir = 0.0f;                       // tf·cm
  float fvige = 0.0f, fpie = 0.0f, fvigd = 0.0f, fpid = 0.0f;
  float WengEsqAs = 0.0f, WengDirAs = 0.0f;                   // cm²

  float AcoApoio[kVaos][3] = {};  // As, As', reserved (cm²)
  float AcoVao[kVaos][3] = {};
  int QtdBarrasApoio[kVaos] = {}, BitolaApoio[kVaos] = {};
  int QtdBarrasVao[kVaos] = {}, BitolaVao[kVaos] = {};

  float CortanteMaximo[kVaos] = {};         // VRd2, tf
  float CortanteEstriboMinimo[kVaos] = {};  // Vmin, tf
  float AswVao[kVaos][3] = {};              // cm²/m
  int QtdEstribosVao[kVaos] = {}, BitolaEstriboVao[kVaos] = {};

  float Flecha[kVaos] = {}, Contraflecha[kVaos] = {}, FlechaVariavel[kVaos] = {};  // cm
  int FissuraApoio[kVaos] = {}, FissuraVao[kVaos] = {};
  float AberturaFissura[kVaos] = {};  // estimated crack width of the span, mm (0 = not checked)

  int ProblemaFlexao = 0, ProblemaCortante = 0, ProblemaAltura = 0, ProblemaFlecha = 0;
  int ProblemaArmaduraDupla = 0, ProblemaFissura = 0, ProblemaTorcao = 0;
};

inline constexpr const char* kTituloCritica = "Critica do Calculo de Vigas";

// A beam on one support: its one span is the short stub the span builder puts
// between the column and the cantilevers (shorter than 8 cm).
bool UmApoio(const ModeloViga& m);

// Self weight of a T section (web bw x h, flange bf x hf within h), kgf/m.
float PesoProprio(float bw, float h, float bf, float hf);

// Distance from the tension face to the steel centroid by section height, cm.
float DistanciaArmadura(float h);

// Checks that the model can be analysed and designed without a zero divisor;
// returns an empty text when it can, else the message naming the beam and span.
std::string ValidaModelo(const ModeloViga& m, const ParametrosViga& p);

// The steps of one pass, in the order the calculation runs them. Each reads what the
// earlier ones left in `r`; the model is assumed valid (ValidaModelo).
void AnalisaViga(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r);
void DimensionaFlexao(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r);
void DimensionaCortanteTorcao(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r);
void VerificaFlecha(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r);
// Crack width at the bottom bars of every span under its span moment: FissuraVao
// (9 = too wide) and ProblemaFissura. Runs after the calculation, on its results.
void VerificaFissuracao(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r);

// One pass: validation, then the four steps. false (with the message shown) when the
// model is refused; `r` is then all zero.
bool CalculaPasso(const ModeloViga& m, const ParametrosViga& p, ResultadoViga& r, MessageSink* msg);

// Height options of the calculation and its passes.
struct OpcoesAltura {
  bool hMinimo = false;       // all spans take hProposta
  bool dezPorCento = false;   // height from a tenth of the longest span, at least hPavimento
  bool flechaMaxima = false;  // raise while the deflection flag is set
  bool subArmacao = false;    // raise while double reinforcement is needed
  bool bwMinimo = false;      // webs at least bwProposto (with dezPorCento only)
  float hProposta = 40.0f;    // cm, the proposed height (AltProp)
  // cm: the floor's default beam height, the least height of the span-tenth
  // option; "H Mínimo" replaces it by hProposta.
  float hPavimento = 40.0f;
  float bwProposto = 12.0f;   // cm
  float Hmm = 5.0f;           // height step, cm
};

// Whole calculation of one beam: height options, then up to ten passes raising the
// height while the options ask. `m` receives the final sections. false when refused.
bool CalculaViga(ModeloViga& m, const ParametrosViga& p, const OpcoesAltura& o, ResultadoViga& r,
                 MessageSink* msg);

// Helpers shared by the steps and by their tests.
namespace detalhe {
struct Secao {
  float As = 0.0f, Asl = 0.0f;  // tension and compression steel, cm², hundredths
};
struct Constantes {
  float fcd, fyd, epsyd, epslim, betalim, K;
  bool frio;  // cold-worked steel
};
Constantes ConstantesFlexao(const ParametrosViga& p);
// Section design for a service moment M (tf·cm); `epsCache` < 0 until the first
// section of the pass that needs compression steel fixes the strain.
Secao DimensionaSecao(float M, float b, float h, const Constantes& k, float& epsCache);
// Diameter index chosen for a reference area (cm²) over a web bw1 (cm).
int EscolheBitola(float A, float bw1, const ParametrosViga& p);
// Area of main bar k of the project's row, cm², and its diameter in mm.
float AreaBarra(const ParametrosViga& p, int k);
float DiametroBarraMm(const ParametrosViga& p, int k);
float Fctm(float fck);  // kgf/cm²
}  // namespace detalhe

}  // namespace vz::travex::calc
