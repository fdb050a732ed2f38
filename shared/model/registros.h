#pragma once
// Records of a floor's calculation model, the only data the plan editor, the
// beam program and the column program share. The binary records are read and
// written straight from these structures, so each one is laid out to the byte:
// little-endian, 32-bit integers (the original int and long) and 32-bit floats
// at fixed offsets, no padding. Every offset is checked below at compile time.
// Tables inside a record are used from index 0 unless said otherwise.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vz {

static_assert(std::endian::native == std::endian::little, "model records are little-endian");
static_assert(sizeof(float) == 4 && sizeof(double) == 8, "model records need IEEE single and double");

// ---------------------------------------------------------------------------
// Project node list %sPt.999: record k = position of node k on every floor.
struct TPontoControle {
  int32_t x = 0;  // mm, always the positive position
  int32_t y = 0;  // mm
};

// ---------------------------------------------------------------------------
// One node of a floor's point file %sPT.%d (a text file; this is the in-memory
// form every program keeps in its table `Pontos`, 32 bytes).
struct TPontoCalculo {
  int32_t x = 0;             // mm; 0 or less = inactive on this floor (position = |x|)
  int32_t y = 0;             // mm
  int32_t NumeroPilar = 0;   // plan column standing on the node, 0 = none
  int32_t TipoNo = 0;        // 1 column continuing below, 0 column starting here, 2 no column
  int32_t Reservado = 0;     // written as 0
  int32_t TipoSecao = 0;     // 1 rect., 2 L, 3 T, 4 double-T, 5 circular; 1 without column
  float Auxiliar = 0.0f;     // 200.0 for nodes the writer creates or re-activates
  float LarguraApoio = 0.0f; // support width (the beam program takes floor(10 x value) mm, at least 120)
};

// ---------------------------------------------------------------------------
// One bar of a floor's bar file %sBR.%d (text; 30 values a bar). The in-memory
// form keeps the 176-byte layout the readers share; the comment names the
// value number of the text file.
struct TBarraCalculo {
  int32_t PontoInicial = 0;          // value 1: start node
  int32_t PontoFinal = 0;            // value 2: end node
  int32_t Reservado3 = 0;            // value 3
  int32_t Rebaixo = 0;               // value 12: lowering, whole cm
  int32_t TipoParede = 0;            // value 4: wall type (record of the wall table)
  int32_t RevestimentoParede = 0;    // value 5: wall coating (record of the mortar table)
  double EspessuraParede = 0.0;      // value 6: wall thickness, cm
  double AlturaParede = 0.0;         // value 7: wall height, cm
  double EspessuraReboco = 0.0;      // value 8: plaster thickness, cm
  double AlturaParedeLiquida = 0.0;  // value 9: wall height net of openings, cm
  int32_t IndiceViga = 0;            // value 10: beam index in the floor's beam table
  int32_t NumeroViga = 0;            // value 11: beam number shown to the user
  int32_t Laje1 = 0;                 // value 17: first slab, 0 = none
  int32_t Laje2 = 0;                 // value 18: second slab
  int32_t LadoLaje1 = 0;             // value 19: side 1..4 of the first slab
  int32_t LadoLaje2 = 0;             // value 20: side of the second slab
  int32_t Reservado13[3] = {};       // values 13, 14, 15
  int32_t PosicaoNaViga = 0;         // value 16: position of the bar in its beam, from 1
  float Comprimento = 0.0f;          // value 21: length, m
  int32_t Preenchimento = 0;         // keeps the doubles below on 8-byte offsets
  double CargaAdicional = 0.0;       // value 22: additional distributed load, kgf/m
  double Reservado23[4] = {};        // values 23 to 26
  double ReacaoLaje1 = 0.0;          // value 27: first slab reaction, packed
  double ReacaoLaje2 = 0.0;          // value 28: second slab reaction, packed
  double Reservado29[2] = {};        // values 29, 30
};

// ---------------------------------------------------------------------------
// Node/column record of %sPI.%d (and of the column program's working copies
// %sPI#.%d): 436 bytes, record n belongs to node n.
struct TVerticeSecao {
  int32_t x = 0;  // mm, relative to the node
  int32_t y = 0;
};

struct TEstriboPilar {
  int32_t Bitola = 0;   // position in the stirrup row of the bar table
  float Area = 0.0f;    // cm²/m
  float Compr = 0.0f;   // cm
  int32_t Espac = 0;    // cm
  int32_t Qtd = 0;
  int32_t Aux = 0;
};

constexpr int kVigasPorNo = 5;

struct TPilarCalculo {
  int32_t PilarAtivo = 0;          //   0 1 = a column stands on the node
  int32_t TipoNo = 0;              //   4 node type when the slabs were calculated
  int32_t DeltaX = 0;              //   8 section offset from the node, mm
  int32_t DeltaY = 0;              //  12
  float CargaNoPiso = 0.0f;        //  16 load of the node on this floor, kgf
  float CargaDetalhada = 0.0f;     //  20 load at the column's last detailing
  float MomentoBw = 0.0f;          //  24 largest end-moment component along x, tf·cm
  float MomentoH = 0.0f;           //  28 the same along y
  int32_t BarraReferencia = 0;     //  32 bar that orients the section, 0 = none
  int32_t NumeroDoPonto = 0;       //  36 node number of the column's node
  int32_t NumeroPilar = 0;         //  40 column number
  float CargaNoPonto = 0.0f;       //  44 point load on the node, kgf
  float CargaAcumulada = 0.0f;     //  48
  int32_t ExisteNoPiso = 0;        //  52
  int32_t Detalhado = 0;           //  56
  int32_t QtdVigasNo = 0;          //  60 number of beams listed at the node, 0..5
                                   //     (Viga/ReacaoViga entries 1..QtdVigasNo are in use)
  int32_t Viga[kVigasPorNo] = {};          //  64 Viga1..Viga5: records in %sVG.%d
  float ReacaoViga[kVigasPorNo] = {};      //  84 their reactions, kgf
  float FatorViga[kVigasPorNo] = {};       // 104 share factors (1.0 as written)
  float MomentoViga[kVigasPorNo] = {};     // 124 packed end moments
  int32_t TipoSecaoFixo = 0;       // 144 0 = free choice, 1..5 = that type
  int32_t TipoSecao = 0;           // 148 0 undefined, 1..5
  int32_t TipoNoCalculado = 0;     // 152 node type for the beam run
  float bw = 0.0f;                 // 156 section sizes, cm (bw: diameter of a circle)
  float h = 0.0f;                  // 160
  float blinha = 0.0f;             // 164
  float hlinha = 0.0f;             // 168
  float bwMinimo = 0.0f;           // 172
  float hMinimo = 0.0f;            // 176
  float blinhaMinimo = 0.0f;       // 180
  float hlinhaMinimo = 0.0f;       // 184
  float bwMaximo = 0.0f;           // 188
  float hMaximo = 0.0f;            // 192
  float blinhaMaximo = 0.0f;       // 196
  float hlinhaMaximo = 0.0f;       // 200
  float AuxAreaFerro = 0.0f;       // 204
  TVerticeSecao Vertice[12] = {};  // 208 section outline XVertice1, YVertice1 ... 12
  float PeDireitoPilar = 0.0f;     // 304 storey height, m
  float Volume = 0.0f;             // 308
  float Area = 0.0f;               // 312
  int32_t Alinha[4] = {};          // 316 Alinha1..Alinha4
  int32_t BitolaFerro = 0;         // 332
  float AreaFerro = 0.0f;          // 336
  float ComprFerro = 0.0f;         // 340
  int32_t AuxFerro = 0;            // 344
  int32_t QtdFerros = 0;           // 348
  int32_t CodigoFerro = 0;         // 352
  int32_t QtdEsperas = 0;          // 356
  float TaxaFerro = 0.0f;          // 360
  float Flambagem = 0.0f;          // 364 buckling length, m
  float Lambda = 0.0f;             // 368
  int32_t XNo = 0;                 // 372 node position, mm
  int32_t YNo = 0;                 // 376
  float Inercia = 0.0f;            // 380
  TEstriboPilar Estribo1;          // 384 BitolaEstribo .. AuxEstribo
  TEstriboPilar Estribo2;          // 408 BitolaEstribo2 .. AuxEstribo2
  int32_t VigaApoio = 0;           // 432 supporting beam, 999 = none
};

// ---------------------------------------------------------------------------
// Slab record of %sLA.%d: 628 bytes, record n = slab n.
struct TLajeCalculo {
  int32_t x = 0;                       //   0 reference x, mm
  int32_t y = 0;                       //   4 reference y, mm
  int32_t Reservado8 = 0;              //   8
  int32_t NumeroLaje = 0;              //  12
  int32_t Reservado16[2] = {};         //  16
  int32_t NosCanto[4] = {};            //  24 model nodes of the bounding-box corners
  int32_t CondicaoBordo[4] = {};       //  40 sides 1..4: 0 support, 1 fixed, 2 free
  int32_t Reservado56[37] = {};        //  56 (148 bytes)
  int32_t ContornoAutomatico = 0;      // 204
  int32_t Reservado208 = 0;            // 208
  int32_t Reservado212 = 0;            // 212
  float Rebaixo = 0.0f;                // 216 lowering, cm
  int32_t TipoLaje = 0;                // 220 1 precast, 2 solid, 3 mixed, 4 lattice
  int32_t Uso = 0;                     // 224 record of the slab-use table
  int32_t Revestimento = 0;            // 228 record of the coating table
  int32_t Regularizacao = 0;           // 232 record of the mortar table
  float EspessuraContrapiso = 0.0f;    // 236 screed thickness, cm
  float EspessuraRevestimento = 0.0f;  // 240 coating thickness, cm
  float CargaAdicional = 0.0f;         // 244 extra load, kgf/m²
  int32_t Reservado248[2] = {};        // 248
  float LadoMaiorEquivalente = 0.0f;   // 256 m
  float LadoMenorEquivalente = 0.0f;   // 260 m
  float Espessura = 0.0f;              // 264 thickness, cm
  float Mista1 = 0.0f;                 // 268 first mixed-slab dimension, cm
  float Mista2 = 0.0f;                 // 272 second
  float Mista5 = 0.0f;                 // 276 fifth
  float Mista4 = 0.0f;                 // 280 fourth
  float Mista3 = 0.0f;                 // 284 third
  int32_t Reservado288 = 0;            // 288
  float DuasDirecoes = 0.0f;           // 292 1.0; 0.0 for a one-way lattice slab
  int32_t Reservado296[83] = {};       // 296 (332 bytes)
};

// ---------------------------------------------------------------------------
// Beam record of %sVG.%d: 10000 bytes, record v = beam v of the plan editor's
// beam table. Bars b and nodes k are 0-based; spans v are 0 (left cantilever),
// 1..n (interior) and n + 1 (right cantilever); load rows r are 1..10 of a span
// (entry 0 of each row table is not used).
constexpr int kMaxBarrasViga = 49;   // bars of one beam (the bar table has a closing 0)
constexpr int kBarrasViga = 50;      // entries of a per-bar table
constexpr int kNosViga = 51;         // entries of a per-node table
constexpr int kVaosViga = 13;        // entries of a per-span and per-support table
constexpr int kCortantesViga = 12;   // entries of each end-shear table
constexpr int kCargasVao = 10;       // load rows of one span, 1..10
// Interior spans a record can hold: span n + 1 (right cantilever) must have its
// two end shears (12 entries, spans 0..11) and the support list its closing
// entry n + 2 (13 entries, 0..12), so n is at most 10.
constexpr int kMaxVaosViga = 10;

struct TVigaCalculo {
  int32_t Reservado0 = 0;                       //    0
  int32_t Status = 0;                           //    4 0 model, 1 loads, 2 calculated, 3 detailed
  int32_t NumeroViga = 0;                       //    8
  int32_t TorcaoLiberada = 0;                   //   12 1 = torsion not designed
  int32_t NumeroDeBarras = 0;                   //   16 1..49
  int32_t Barra[kBarrasViga] = {};              //   20 model bar numbers; Barra[0] == 0: empty record
  int32_t TipoNo[kNosViga] = {};                //  220 1 = support, 2 = other beams meet
  int32_t No[kNosViga] = {};                    //  424 model node numbers
  float bwBarra[kBarrasViga] = {};              //  628
  float hBarra[kBarrasViga] = {};               //  828 -1.0 beyond the last bar
  float ComprimentoBarra[kBarrasViga] = {};     // 1028 m
  int32_t RebaixoBarra[kBarrasViga] = {};       // 1228 whole cm
  float CargaBarra[kBarrasViga] = {};           // 1428 kgf/m
  float CargaLaje1[kBarrasViga] = {};           // 1628 packed slab load
  float CargaLaje2[kBarrasViga] = {};           // 1828 packed slab load
  float blinhaBarra[kBarrasViga] = {};          // 2028 bw'
  float hlinhaBarra[kBarrasViga] = {};          // 2228 h'
  float desvioeixo = 0.0f;                      // 2428 axis offset, cm
  int32_t RotuloVao[kNosViga] = {};             // 2432 span label of node k
  int32_t Reservado2636[9] = {};                // 2636
  int32_t NumeroDeVaos = 0;                     // 2672 n, interior spans
  float Apoio[kVaosViga] = {};                  // 2676 packed support descriptors
  int32_t Calculada = 0;                        // 2728
  int32_t CodigoAlinhamento = 0;                // 2732
  float ComprimentoVao[kVaosViga] = {};         // 2736 m
  float bwVao[kVaosViga] = {};                  // 2788
  float hVao[kVaosViga] = {};                   // 2840
  float blinhaVao[kVaosViga] = {};              // 2892
  float hlinhaVao[kVaosViga] = {};              // 2944
  float bwUsuario[kVaosViga] = {};              // 2996
  float hUsuario[kVaosViga] = {};               // 3048
  float blinhaUsuario[kVaosViga] = {};          // 3100
  float hlinhaUsuario[kVaosViga] = {};          // 3152
  int32_t NumeroDeCargas[kVaosViga] = {};       // 3204 load rows of span v
  float CargaConcentrada[kVaosViga][kCargasVao + 1] = {};   // 3256 kgf at the segment's far end
  float CargaDistribuida[kVaosViga][kCargasVao + 1] = {};   // 3828 kgf/m
  float ComprimentoTrecho[kVaosViga][kCargasVao + 1] = {};  // 4400 m
  float TorcaoNo[kVaosViga][kCargasVao + 1] = {};           // 4972
  int32_t PilarNascendo[kVaosViga][kCargasVao + 1] = {};    // 5544
  int32_t SemArranque[kVaosViga][kCargasVao + 1] = {};      // 6116 1 = starter bars not detailed
  float DistanciaMeioTrecho[kVaosViga][kCargasVao + 1] = {};// 6688 m
  float DistanciaNo[kVaosViga][kCargasVao + 1] = {};        // 7260 m
  float TorcaoExcentrica[kVaosViga][kCargasVao + 1] = {};   // 7832
  int32_t ConsideraTorcao = 0;                  // 8404
  float MomentoBalancoEsq = 0.0f;               // 8408 kgf·m
  float MomentoBalancoDir = 0.0f;               // 8412 kgf·m
  float CortanteEsq[kCortantesViga] = {};       // 8416 tf
  float CortanteDir[kCortantesViga] = {};       // 8464 tf
  float MomentoApoio[kVaosViga] = {};           // 8512
  int32_t QtdBarrasApoio[kVaosViga] = {};       // 8564
  int32_t BitolaApoio[kVaosViga] = {};          // 8616
  int32_t FissuraApoio[kVaosViga] = {};         // 8668
  float MomentoVao[kVaosViga] = {};             // 8720
  int32_t QtdBarrasVao[kVaosViga] = {};         // 8772
  int32_t BitolaVao[kVaosViga] = {};            // 8824
  int32_t FissuraVao[kVaosViga] = {};           // 8876
  int32_t Reservado8928[kVaosViga] = {};        // 8928
  int32_t QtdEstribosVao[kVaosViga] = {};       // 8980
  int32_t BitolaEstriboVao[kVaosViga] = {};     // 9032
  int32_t Reservado9084 = 0;                    // 9084
  float AcoApoio[kVaosViga][3] = {};            // 9088 As, As', reserved
  float AcoVao[kVaosViga][3] = {};              // 9244 As, As', reserved
  float MomentoNulo[12][3] = {};                // 9400 spans 0..11: first, second, reserved
  float Reservado9544[2] = {};                  // 9544 (span 12 has no room for its points)
  float CortanteMaximo[kVaosViga] = {};         // 9552 tf
  float CortanteEstriboMinimo[kVaosViga] = {};  // 9604 tf
  int32_t Reservado9656 = 0;                    // 9656
  float AswVao[12][3] = {};                     // 9660 spans 0..11: Asw cm²/m, reserved, reserved
  float Reservado9804[2] = {};                  // 9804 (first value of span 12)
  float Flecha[kVaosViga] = {};                 // 9812 cm
  float Contraflecha[kVaosViga] = {};           // 9864 cm
  float FlechaVariavel[kVaosViga] = {};         // 9916 cm
  int32_t ProblemaFlexao = 0;                   // 9968
  int32_t ProblemaCortante = 0;                 // 9972
  int32_t ProblemaAltura = 0;                   // 9976
  int32_t ProblemaFlecha = 0;                   // 9980
  int32_t ProblemaArmaduraDupla = 0;            // 9984
  int32_t ProblemaFissura = 0;                  // 9988
  int32_t VerificadaManual = 0;                 // 9992
  int32_t ProblemaTorcao = 0;                   // 9996
};

// ---------------------------------------------------------------------------
// Sizes and offsets, checked once here so a compiler never moves a field.
#define VZ_OFS(T, f, o) static_assert(offsetof(T, f) == (o), #T "::" #f " must lie at byte " #o)

static_assert(std::is_standard_layout_v<TPontoControle> && std::is_trivially_copyable_v<TPontoControle>);
static_assert(sizeof(TPontoControle) == 8);
VZ_OFS(TPontoControle, x, 0);
VZ_OFS(TPontoControle, y, 4);

static_assert(sizeof(TPontoCalculo) == 32);
VZ_OFS(TPontoCalculo, x, 0);
VZ_OFS(TPontoCalculo, y, 4);
VZ_OFS(TPontoCalculo, NumeroPilar, 8);
VZ_OFS(TPontoCalculo, TipoNo, 12);
VZ_OFS(TPontoCalculo, Reservado, 16);
VZ_OFS(TPontoCalculo, TipoSecao, 20);
VZ_OFS(TPontoCalculo, Auxiliar, 24);
VZ_OFS(TPontoCalculo, LarguraApoio, 28);

static_assert(sizeof(TBarraCalculo) == 176);
VZ_OFS(TBarraCalculo, PontoInicial, 0);
VZ_OFS(TBarraCalculo, PontoFinal, 4);
VZ_OFS(TBarraCalculo, Reservado3, 8);
VZ_OFS(TBarraCalculo, Rebaixo, 12);
VZ_OFS(TBarraCalculo, TipoParede, 16);
VZ_OFS(TBarraCalculo, RevestimentoParede, 20);
VZ_OFS(TBarraCalculo, EspessuraParede, 24);
VZ_OFS(TBarraCalculo, AlturaParede, 32);
VZ_OFS(TBarraCalculo, EspessuraReboco, 40);
VZ_OFS(TBarraCalculo, AlturaParedeLiquida, 48);
VZ_OFS(TBarraCalculo, IndiceViga, 56);
VZ_OFS(TBarraCalculo, NumeroViga, 60);
VZ_OFS(TBarraCalculo, Laje1, 64);
VZ_OFS(TBarraCalculo, Laje2, 68);
VZ_OFS(TBarraCalculo, LadoLaje1, 72);
VZ_OFS(TBarraCalculo, LadoLaje2, 76);
VZ_OFS(TBarraCalculo, Reservado13, 80);
VZ_OFS(TBarraCalculo, PosicaoNaViga, 92);
VZ_OFS(TBarraCalculo, Comprimento, 96);
VZ_OFS(TBarraCalculo, Preenchimento, 100);
VZ_OFS(TBarraCalculo, CargaAdicional, 104);
VZ_OFS(TBarraCalculo, Reservado23, 112);
VZ_OFS(TBarraCalculo, ReacaoLaje1, 144);
VZ_OFS(TBarraCalculo, ReacaoLaje2, 152);
VZ_OFS(TBarraCalculo, Reservado29, 160);

static_assert(sizeof(TVerticeSecao) == 8 && sizeof(TEstriboPilar) == 24);
static_assert(std::is_standard_layout_v<TPilarCalculo> && std::is_trivially_copyable_v<TPilarCalculo>);
static_assert(sizeof(TPilarCalculo) == 436);
VZ_OFS(TPilarCalculo, PilarAtivo, 0);
VZ_OFS(TPilarCalculo, TipoNo, 4);
VZ_OFS(TPilarCalculo, DeltaX, 8);
VZ_OFS(TPilarCalculo, DeltaY, 12);
VZ_OFS(TPilarCalculo, CargaNoPiso, 16);
VZ_OFS(TPilarCalculo, CargaDetalhada, 20);
VZ_OFS(TPilarCalculo, MomentoBw, 24);
VZ_OFS(TPilarCalculo, MomentoH, 28);
VZ_OFS(TPilarCalculo, BarraReferencia, 32);
VZ_OFS(TPilarCalculo, NumeroDoPonto, 36);
VZ_OFS(TPilarCalculo, NumeroPilar, 40);
VZ_OFS(TPilarCalculo, CargaNoPonto, 44);
VZ_OFS(TPilarCalculo, CargaAcumulada, 48);
VZ_OFS(TPilarCalculo, ExisteNoPiso, 52);
VZ_OFS(TPilarCalculo, Detalhado, 56);
VZ_OFS(TPilarCalculo, QtdVigasNo, 60);
VZ_OFS(TPilarCalculo, Viga, 64);
VZ_OFS(TPilarCalculo, ReacaoViga, 84);
VZ_OFS(TPilarCalculo, FatorViga, 104);
VZ_OFS(TPilarCalculo, MomentoViga, 124);
VZ_OFS(TPilarCalculo, TipoSecaoFixo, 144);
VZ_OFS(TPilarCalculo, TipoSecao, 148);
VZ_OFS(TPilarCalculo, TipoNoCalculado, 152);
VZ_OFS(TPilarCalculo, bw, 156);
VZ_OFS(TPilarCalculo, h, 160);
VZ_OFS(TPilarCalculo, blinha, 164);
VZ_OFS(TPilarCalculo, hlinha, 168);
VZ_OFS(TPilarCalculo, bwMinimo, 172);
VZ_OFS(TPilarCalculo, hMinimo, 176);
VZ_OFS(TPilarCalculo, blinhaMinimo, 180);
VZ_OFS(TPilarCalculo, hlinhaMinimo, 184);
VZ_OFS(TPilarCalculo, bwMaximo, 188);
VZ_OFS(TPilarCalculo, hMaximo, 192);
VZ_OFS(TPilarCalculo, blinhaMaximo, 196);
VZ_OFS(TPilarCalculo, hlinhaMaximo, 200);
VZ_OFS(TPilarCalculo, AuxAreaFerro, 204);
VZ_OFS(TPilarCalculo, Vertice, 208);
VZ_OFS(TPilarCalculo, PeDireitoPilar, 304);
VZ_OFS(TPilarCalculo, Volume, 308);
VZ_OFS(TPilarCalculo, Area, 312);
VZ_OFS(TPilarCalculo, Alinha, 316);
VZ_OFS(TPilarCalculo, BitolaFerro, 332);
VZ_OFS(TPilarCalculo, AreaFerro, 336);
VZ_OFS(TPilarCalculo, ComprFerro, 340);
VZ_OFS(TPilarCalculo, AuxFerro, 344);
VZ_OFS(TPilarCalculo, QtdFerros, 348);
VZ_OFS(TPilarCalculo, CodigoFerro, 352);
VZ_OFS(TPilarCalculo, QtdEsperas, 356);
VZ_OFS(TPilarCalculo, TaxaFerro, 360);
VZ_OFS(TPilarCalculo, Flambagem, 364);
VZ_OFS(TPilarCalculo, Lambda, 368);
VZ_OFS(TPilarCalculo, XNo, 372);
VZ_OFS(TPilarCalculo, YNo, 376);
VZ_OFS(TPilarCalculo, Inercia, 380);
VZ_OFS(TPilarCalculo, Estribo1, 384);
VZ_OFS(TPilarCalculo, Estribo2, 408);
VZ_OFS(TPilarCalculo, VigaApoio, 432);
VZ_OFS(TEstriboPilar, Bitola, 0);
VZ_OFS(TEstriboPilar, Area, 4);
VZ_OFS(TEstriboPilar, Compr, 8);
VZ_OFS(TEstriboPilar, Espac, 12);
VZ_OFS(TEstriboPilar, Qtd, 16);
VZ_OFS(TEstriboPilar, Aux, 20);

static_assert(std::is_standard_layout_v<TLajeCalculo> && std::is_trivially_copyable_v<TLajeCalculo>);
static_assert(sizeof(TLajeCalculo) == 628);
VZ_OFS(TLajeCalculo, x, 0);
VZ_OFS(TLajeCalculo, y, 4);
VZ_OFS(TLajeCalculo, Reservado8, 8);
VZ_OFS(TLajeCalculo, NumeroLaje, 12);
VZ_OFS(TLajeCalculo, Reservado16, 16);
VZ_OFS(TLajeCalculo, NosCanto, 24);
VZ_OFS(TLajeCalculo, CondicaoBordo, 40);
VZ_OFS(TLajeCalculo, Reservado56, 56);
VZ_OFS(TLajeCalculo, ContornoAutomatico, 204);
VZ_OFS(TLajeCalculo, Reservado208, 208);
VZ_OFS(TLajeCalculo, Reservado212, 212);
VZ_OFS(TLajeCalculo, Rebaixo, 216);
VZ_OFS(TLajeCalculo, TipoLaje, 220);
VZ_OFS(TLajeCalculo, Uso, 224);
VZ_OFS(TLajeCalculo, Revestimento, 228);
VZ_OFS(TLajeCalculo, Regularizacao, 232);
VZ_OFS(TLajeCalculo, EspessuraContrapiso, 236);
VZ_OFS(TLajeCalculo, EspessuraRevestimento, 240);
VZ_OFS(TLajeCalculo, CargaAdicional, 244);
VZ_OFS(TLajeCalculo, Reservado248, 248);
VZ_OFS(TLajeCalculo, LadoMaiorEquivalente, 256);
VZ_OFS(TLajeCalculo, LadoMenorEquivalente, 260);
VZ_OFS(TLajeCalculo, Espessura, 264);
VZ_OFS(TLajeCalculo, Mista1, 268);
VZ_OFS(TLajeCalculo, Mista2, 272);
VZ_OFS(TLajeCalculo, Mista5, 276);
VZ_OFS(TLajeCalculo, Mista4, 280);
VZ_OFS(TLajeCalculo, Mista3, 284);
VZ_OFS(TLajeCalculo, Reservado288, 288);
VZ_OFS(TLajeCalculo, DuasDirecoes, 292);
VZ_OFS(TLajeCalculo, Reservado296, 296);

static_assert(std::is_standard_layout_v<TVigaCalculo> && std::is_trivially_copyable_v<TVigaCalculo>);
static_assert(sizeof(TVigaCalculo) == 10000);
VZ_OFS(TVigaCalculo, Reservado0, 0);
VZ_OFS(TVigaCalculo, Status, 4);
VZ_OFS(TVigaCalculo, NumeroViga, 8);
VZ_OFS(TVigaCalculo, TorcaoLiberada, 12);
VZ_OFS(TVigaCalculo, NumeroDeBarras, 16);
VZ_OFS(TVigaCalculo, Barra, 20);
VZ_OFS(TVigaCalculo, TipoNo, 220);
VZ_OFS(TVigaCalculo, No, 424);
VZ_OFS(TVigaCalculo, bwBarra, 628);
VZ_OFS(TVigaCalculo, hBarra, 828);
VZ_OFS(TVigaCalculo, ComprimentoBarra, 1028);
VZ_OFS(TVigaCalculo, RebaixoBarra, 1228);
VZ_OFS(TVigaCalculo, CargaBarra, 1428);
VZ_OFS(TVigaCalculo, CargaLaje1, 1628);
VZ_OFS(TVigaCalculo, CargaLaje2, 1828);
VZ_OFS(TVigaCalculo, blinhaBarra, 2028);
VZ_OFS(TVigaCalculo, hlinhaBarra, 2228);
VZ_OFS(TVigaCalculo, desvioeixo, 2428);
VZ_OFS(TVigaCalculo, RotuloVao, 2432);
VZ_OFS(TVigaCalculo, Reservado2636, 2636);
VZ_OFS(TVigaCalculo, NumeroDeVaos, 2672);
VZ_OFS(TVigaCalculo, Apoio, 2676);
VZ_OFS(TVigaCalculo, Calculada, 2728);
VZ_OFS(TVigaCalculo, CodigoAlinhamento, 2732);
VZ_OFS(TVigaCalculo, ComprimentoVao, 2736);
VZ_OFS(TVigaCalculo, bwVao, 2788);
VZ_OFS(TVigaCalculo, hVao, 2840);
VZ_OFS(TVigaCalculo, blinhaVao, 2892);
VZ_OFS(TVigaCalculo, hlinhaVao, 2944);
VZ_OFS(TVigaCalculo, bwUsuario, 2996);
VZ_OFS(TVigaCalculo, hUsuario, 3048);
VZ_OFS(TVigaCalculo, blinhaUsuario, 3100);
VZ_OFS(TVigaCalculo, hlinhaUsuario, 3152);
VZ_OFS(TVigaCalculo, NumeroDeCargas, 3204);
VZ_OFS(TVigaCalculo, CargaConcentrada, 3256);
VZ_OFS(TVigaCalculo, CargaDistribuida, 3828);
VZ_OFS(TVigaCalculo, ComprimentoTrecho, 4400);
VZ_OFS(TVigaCalculo, TorcaoNo, 4972);
VZ_OFS(TVigaCalculo, PilarNascendo, 5544);
VZ_OFS(TVigaCalculo, SemArranque, 6116);
VZ_OFS(TVigaCalculo, DistanciaMeioTrecho, 6688);
VZ_OFS(TVigaCalculo, DistanciaNo, 7260);
VZ_OFS(TVigaCalculo, TorcaoExcentrica, 7832);
VZ_OFS(TVigaCalculo, ConsideraTorcao, 8404);
VZ_OFS(TVigaCalculo, MomentoBalancoEsq, 8408);
VZ_OFS(TVigaCalculo, MomentoBalancoDir, 8412);
VZ_OFS(TVigaCalculo, CortanteEsq, 8416);
VZ_OFS(TVigaCalculo, CortanteDir, 8464);
VZ_OFS(TVigaCalculo, MomentoApoio, 8512);
VZ_OFS(TVigaCalculo, QtdBarrasApoio, 8564);
VZ_OFS(TVigaCalculo, BitolaApoio, 8616);
VZ_OFS(TVigaCalculo, FissuraApoio, 8668);
VZ_OFS(TVigaCalculo, MomentoVao, 8720);
VZ_OFS(TVigaCalculo, QtdBarrasVao, 8772);
VZ_OFS(TVigaCalculo, BitolaVao, 8824);
VZ_OFS(TVigaCalculo, FissuraVao, 8876);
VZ_OFS(TVigaCalculo, Reservado8928, 8928);
VZ_OFS(TVigaCalculo, QtdEstribosVao, 8980);
VZ_OFS(TVigaCalculo, BitolaEstriboVao, 9032);
VZ_OFS(TVigaCalculo, Reservado9084, 9084);
VZ_OFS(TVigaCalculo, AcoApoio, 9088);
VZ_OFS(TVigaCalculo, AcoVao, 9244);
VZ_OFS(TVigaCalculo, MomentoNulo, 9400);
VZ_OFS(TVigaCalculo, Reservado9544, 9544);
VZ_OFS(TVigaCalculo, CortanteMaximo, 9552);
VZ_OFS(TVigaCalculo, CortanteEstriboMinimo, 9604);
VZ_OFS(TVigaCalculo, Reservado9656, 9656);
VZ_OFS(TVigaCalculo, AswVao, 9660);
VZ_OFS(TVigaCalculo, Reservado9804, 9804);
VZ_OFS(TVigaCalculo, Flecha, 9812);
VZ_OFS(TVigaCalculo, Contraflecha, 9864);
VZ_OFS(TVigaCalculo, FlechaVariavel, 9916);
VZ_OFS(TVigaCalculo, ProblemaFlexao, 9968);
VZ_OFS(TVigaCalculo, ProblemaCortante, 9972);
VZ_OFS(TVigaCalculo, ProblemaAltura, 9976);
VZ_OFS(TVigaCalculo, ProblemaFlecha, 9980);
VZ_OFS(TVigaCalculo, ProblemaArmaduraDupla, 9984);
VZ_OFS(TVigaCalculo, ProblemaFissura, 9988);
VZ_OFS(TVigaCalculo, VerificadaManual, 9992);
VZ_OFS(TVigaCalculo, ProblemaTorcao, 9996);

#undef VZ_OFS

}  // namespace vz
