// Byte layout of the model records, field by field, against the file format
// the three programs share: offset, element type and element count of every
// field, and that the fields tile the record with no gap and no overlap.
#include "shared/model/registros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace vz {
namespace {

// Compares record structures with hand-written tables of their fields. A row, a Campo, holds the
// layout typed in by hand next to the layout taken from the declaration, and the CAMPO macro
// builds it for plain fields and arrays. Each test passes one or more tables, with the record's
// size, to confere, which first compares the two halves of every row and then walks the rows by
// offset to see that they cover the record. Where a row cannot show how a field is arranged
// inside, a test also probes single elements. The tests share no mutable state, so they can run in
// any order.
enum class Tipo { Int32, Float32, Float64, Outro };

// Strips every array dimension before comparing, so float, float[13] and float[13][11] all give
// Float32; the element count is left to the size check in confere. A structure or any other
// element type gives Outro, which matches none of the types used in the tables.
template <class F>
constexpr Tipo tipoDe() {
  using E = std::remove_all_extents_t<F>;
  if constexpr (std::is_same_v<E, int32_t>) return Tipo::Int32;
  else if constexpr (std::is_same_v<E, float>) return Tipo::Float32;
  else if constexpr (std::is_same_v<E, double>) return Tipo::Float64;
  else return Tipo::Outro;
}

// Bytes per element: 8 for Float64, 4 for the rest. It is applied to the expected type, so a field
// declared float where the table says D fails on size as well as on type.
constexpr std::size_t larguraDe(Tipo t) { return t == Tipo::Float64 ? 8 : 4; }

struct Campo {
  std::string nome;
  // Bytes from the start of the whole record, also for a member of a nested structure.
  std::size_t offsetEsperado;
  Tipo tipoEsperado;
  // For an array of several dimensions this is the product of them, since the row sees the field
  // as one flat run.
  std::size_t quantidade;  // elements (1 for a scalar)
  std::size_t offsetReal;
  Tipo tipoReal;
  // Size in bytes of the whole field, not of one element: 20 for an int32_t[5].
  std::size_t tamanhoReal;
};

// A field as the format states it (offset, type, count) beside what the
// compiler made of the declaration.
#define CAMPO(T, f, o, tipo, n)                                                                   \
  Campo {                                                                                         \
    #f, o, tipo, n, offsetof(T, f), tipoDe<decltype(T::f)>(), sizeof(T::f)                        \
  }

// Short names keep the tables readable. They are constants at namespace scope, so a test must not
// give a local alias the name I, F or D; the tests use T, P and B.
constexpr Tipo I = Tipo::Int32;
constexpr Tipo F = Tipo::Float32;
constexpr Tipo D = Tipo::Float64;

// Works in two passes. The first ties the declaration to the table, the second shows that the
// table itself accounts for every byte up to tamanhoRegistro. Both are needed: a member missing
// from the table leaves all the listed rows correct and shows up only as a gap. The checks are
// EXPECT, not ASSERT, so one run reports every field that moved.
void confere(const std::vector<Campo>& campos, std::size_t tamanhoRegistro) {
  for (const Campo& c : campos) {
    // The offset, type and size messages do not say which field they concern; the trace adds its
    // name and ends with each turn of the loop.
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(c.offsetReal, c.offsetEsperado);
    EXPECT_EQ(c.tipoReal, c.tipoEsperado);
    // Catches a changed array length even where the type still agrees: Viga must be 5 * 4 = 20
    // bytes.
    EXPECT_EQ(c.tamanhoReal, c.quantidade * larguraDe(c.tipoEsperado));
  }
  // Sorted by offset, each field ends where the next begins and the last one
  // ends at the record's size: nothing of the record is left undescribed.
  std::vector<Campo> ordem = campos;
  // Rows may be listed in any order, and the column table does put Vertice (208) after VigaApoio
  // (432). The walk below compares neighbours, so it needs a sorted copy; the caller's list is
  // const.
  std::sort(ordem.begin(), ordem.end(),
            [](const Campo& a, const Campo& b) { return a.offsetEsperado < b.offsetEsperado; });
  std::size_t esperado = 0;
  for (const Campo& c : ordem) {
    // Too large an offset here means a gap, too small an overlap. Two rows with the same offset
    // also fail, at the second one.
    EXPECT_EQ(c.offsetEsperado, esperado) << "gap or overlap before " << c.nome;
    // Restarts from this row's own offset instead of adding to the running total, so one gap is
    // reported once. With 4-byte rows at 0, 8 and 12, only the row at 8 fails, and the walk goes
    // on from 12.
    esperado = c.offsetEsperado + c.quantidade * larguraDe(c.tipoEsperado);
  }
  // Catches bytes missing after the last field, which no neighbour would reveal. An empty table
  // leaves the total at 0 and fails here for any real record.
  EXPECT_EQ(esperado, tamanhoRegistro);
}

TEST(LayoutRegistros, PilarCalculo) {
  using T = TPilarCalculo;
  // CAMPO suits scalars and arrays of them. Vertice is an array of structures, for which tipoDe
  // would give Outro, so its row is written out as 24 integers: 208 + 24 * 4 = 304, where
  // PeDireitoPilar starts. Each stirrup member adds its offset inside TEstriboPilar to that of its
  // set, as in 408 + 4 = 412 for Estribo2.Area. Adding a member means giving it a row and moving
  // every later offset.
  confere({CAMPO(T, PilarAtivo, 0, I, 1),      CAMPO(T, TipoNo, 4, I, 1),
           CAMPO(T, DeltaX, 8, I, 1),          CAMPO(T, DeltaY, 12, I, 1),
           CAMPO(T, CargaNoPiso, 16, F, 1),    CAMPO(T, CargaDetalhada, 20, F, 1),
           CAMPO(T, MomentoBw, 24, F, 1),      CAMPO(T, MomentoH, 28, F, 1),
           CAMPO(T, BarraReferencia, 32, I, 1), CAMPO(T, NumeroDoPonto, 36, I, 1),
           CAMPO(T, NumeroPilar, 40, I, 1),    CAMPO(T, CargaNoPonto, 44, F, 1),
           CAMPO(T, CargaAcumulada, 48, F, 1), CAMPO(T, ExisteNoPiso, 52, I, 1),
           CAMPO(T, Detalhado, 56, I, 1),      CAMPO(T, QtdVigasNo, 60, I, 1),
           CAMPO(T, Viga, 64, I, 5),           CAMPO(T, ReacaoViga, 84, F, 5),
           CAMPO(T, FatorViga, 104, F, 5),     CAMPO(T, MomentoViga, 124, F, 5),
           CAMPO(T, TipoSecaoFixo, 144, I, 1), CAMPO(T, TipoSecao, 148, I, 1),
           CAMPO(T, TipoNoCalculado, 152, I, 1), CAMPO(T, bw, 156, F, 1),
           CAMPO(T, h, 160, F, 1),             CAMPO(T, blinha, 164, F, 1),
           CAMPO(T, hlinha, 168, F, 1),        CAMPO(T, bwMinimo, 172, F, 1),
           CAMPO(T, hMinimo, 176, F, 1),       CAMPO(T, blinhaMinimo, 180, F, 1),
           CAMPO(T, hlinhaMinimo, 184, F, 1),  CAMPO(T, bwMaximo, 188, F, 1),
           CAMPO(T, hMaximo, 192, F, 1),       CAMPO(T, blinhaMaximo, 196, F, 1),
           CAMPO(T, hlinhaMaximo, 200, F, 1),  CAMPO(T, AuxAreaFerro, 204, F, 1),
           CAMPO(T, PeDireitoPilar, 304, F, 1), CAMPO(T, Volume, 308, F, 1),
           CAMPO(T, Area, 312, F, 1),          CAMPO(T, Alinha, 316, I, 4),
           CAMPO(T, BitolaFerro, 332, I, 1),   CAMPO(T, AreaFerro, 336, F, 1),
           CAMPO(T, ComprFerro, 340, F, 1),    CAMPO(T, AuxFerro, 344, I, 1),
           CAMPO(T, QtdFerros, 348, I, 1),     CAMPO(T, CodigoFerro, 352, I, 1),
           CAMPO(T, QtdEsperas, 356, I, 1),    CAMPO(T, TaxaFerro, 360, F, 1),
           CAMPO(T, Flambagem, 364, F, 1),     CAMPO(T, Lambda, 368, F, 1),
           CAMPO(T, XNo, 372, I, 1),           CAMPO(T, YNo, 376, I, 1),
           CAMPO(T, Inercia, 380, F, 1),       CAMPO(T, VigaApoio, 432, I, 1),
           // The outline and the two stirrup sets are small structures; their
           // members are listed at their record offsets below.
           Campo{"Vertice", 208, I, 24, offsetof(T, Vertice), I, sizeof(T::Vertice)},
           Campo{"Estribo1.Bitola", 384, I, 1, offsetof(T, Estribo1) + offsetof(TEstriboPilar, Bitola), I, 4},
           Campo{"Estribo1.Area", 388, F, 1, offsetof(T, Estribo1) + offsetof(TEstriboPilar, Area), F, 4},
           Campo{"Estribo1.Compr", 392, F, 1, offsetof(T, Estribo1) + offsetof(TEstriboPilar, Compr), F, 4},
           Campo{"Estribo1.Espac", 396, I, 1, offsetof(T, Estribo1) + offsetof(TEstriboPilar, Espac), I, 4},
           Campo{"Estribo1.Qtd", 400, I, 1, offsetof(T, Estribo1) + offsetof(TEstriboPilar, Qtd), I, 4},
           Campo{"Estribo1.Aux", 404, I, 1, offsetof(T, Estribo1) + offsetof(TEstriboPilar, Aux), I, 4},
           Campo{"Estribo2.Bitola", 408, I, 1, offsetof(T, Estribo2) + offsetof(TEstriboPilar, Bitola), I, 4},
           Campo{"Estribo2.Area", 412, F, 1, offsetof(T, Estribo2) + offsetof(TEstriboPilar, Area), F, 4},
           Campo{"Estribo2.Compr", 416, F, 1, offsetof(T, Estribo2) + offsetof(TEstriboPilar, Compr), F, 4},
           Campo{"Estribo2.Espac", 420, I, 1, offsetof(T, Estribo2) + offsetof(TEstriboPilar, Espac), I, 4},
           Campo{"Estribo2.Qtd", 424, I, 1, offsetof(T, Estribo2) + offsetof(TEstriboPilar, Qtd), I, 4},
           Campo{"Estribo2.Aux", 428, I, 1, offsetof(T, Estribo2) + offsetof(TEstriboPilar, Aux), I, 4}},
          436);
  // Vertex pairs run x1, y1, x2, y2 ...: y5 lies at 208 + 4 * 9.
  TPilarCalculo p;
  // The row for Vertice covers its 96 bytes as a whole and cannot tell x from y or one vertex from
  // the next. Planting one value in a zeroed image and reading it back through the member does:
  // the ninth integer after the first is index 4, second of its pair.
  unsigned char b[436] = {};
  int32_t y5 = -1234;
  std::memcpy(b + 208 + 4 * 9, &y5, 4);
  // Copying the bytes avoids reading the buffer through a pointer to another type, which alignment
  // and aliasing rules forbid.
  std::memcpy(&p, b, sizeof p);
  EXPECT_EQ(p.Vertice[4].y, -1234);
}

TEST(LayoutRegistros, VigaCalculo) {
  using T = TVigaCalculo;
  // Tables with two indexes are listed by their total count: 143 is 13 rows of 11, so
  // CargaConcentrada takes 572 bytes and ends at 3828. The Reservado members need rows like the
  // others, or the walk would report a gap: Reservado2636 fills 36 bytes up to NumeroDeVaos at
  // 2672.
  confere({CAMPO(T, Reservado0, 0, I, 1),          CAMPO(T, Status, 4, I, 1),
           CAMPO(T, NumeroViga, 8, I, 1),          CAMPO(T, TorcaoLiberada, 12, I, 1),
           CAMPO(T, NumeroDeBarras, 16, I, 1),     CAMPO(T, Barra, 20, I, 50),
           CAMPO(T, TipoNo, 220, I, 51),           CAMPO(T, No, 424, I, 51),
           CAMPO(T, bwBarra, 628, F, 50),          CAMPO(T, hBarra, 828, F, 50),
           CAMPO(T, ComprimentoBarra, 1028, F, 50), CAMPO(T, RebaixoBarra, 1228, I, 50),
           CAMPO(T, CargaBarra, 1428, F, 50),      CAMPO(T, CargaLaje1, 1628, F, 50),
           CAMPO(T, CargaLaje2, 1828, F, 50),      CAMPO(T, blinhaBarra, 2028, F, 50),
           CAMPO(T, hlinhaBarra, 2228, F, 50),     CAMPO(T, desvioeixo, 2428, F, 1),
           CAMPO(T, RotuloVao, 2432, I, 51),       CAMPO(T, Reservado2636, 2636, I, 9),
           CAMPO(T, NumeroDeVaos, 2672, I, 1),     CAMPO(T, Apoio, 2676, F, 13),
           CAMPO(T, Calculada, 2728, I, 1),        CAMPO(T, CodigoAlinhamento, 2732, I, 1),
           CAMPO(T, ComprimentoVao, 2736, F, 13),  CAMPO(T, bwVao, 2788, F, 13),
           CAMPO(T, hVao, 2840, F, 13),            CAMPO(T, blinhaVao, 2892, F, 13),
           CAMPO(T, hlinhaVao, 2944, F, 13),       CAMPO(T, bwUsuario, 2996, F, 13),
           CAMPO(T, hUsuario, 3048, F, 13),        CAMPO(T, blinhaUsuario, 3100, F, 13),
           CAMPO(T, hlinhaUsuario, 3152, F, 13),   CAMPO(T, NumeroDeCargas, 3204, I, 13),
           CAMPO(T, CargaConcentrada, 3256, F, 143), CAMPO(T, CargaDistribuida, 3828, F, 143),
           CAMPO(T, ComprimentoTrecho, 4400, F, 143), CAMPO(T, TorcaoNo, 4972, F, 143),
           CAMPO(T, PilarNascendo, 5544, I, 143),  CAMPO(T, SemArranque, 6116, I, 143),
           CAMPO(T, DistanciaMeioTrecho, 6688, F, 143), CAMPO(T, DistanciaNo, 7260, F, 143),
           CAMPO(T, TorcaoExcentrica, 7832, F, 143), CAMPO(T, ConsideraTorcao, 8404, I, 1),
           CAMPO(T, MomentoBalancoEsq, 8408, F, 1), CAMPO(T, MomentoBalancoDir, 8412, F, 1),
           CAMPO(T, CortanteEsq, 8416, F, 12),     CAMPO(T, CortanteDir, 8464, F, 12),
           CAMPO(T, MomentoApoio, 8512, F, 13),    CAMPO(T, QtdBarrasApoio, 8564, I, 13),
           CAMPO(T, BitolaApoio, 8616, I, 13),     CAMPO(T, FissuraApoio, 8668, I, 13),
           CAMPO(T, MomentoVao, 8720, F, 13),      CAMPO(T, QtdBarrasVao, 8772, I, 13),
           CAMPO(T, BitolaVao, 8824, I, 13),       CAMPO(T, FissuraVao, 8876, I, 13),
           CAMPO(T, Reservado8928, 8928, I, 13),   CAMPO(T, QtdEstribosVao, 8980, I, 13),
           CAMPO(T, BitolaEstriboVao, 9032, I, 13), CAMPO(T, Reservado9084, 9084, I, 1),
           CAMPO(T, AcoApoio, 9088, F, 39),        CAMPO(T, AcoVao, 9244, F, 39),
           CAMPO(T, MomentoNulo, 9400, F, 36),     CAMPO(T, Reservado9544, 9544, F, 2),
           CAMPO(T, CortanteMaximo, 9552, F, 13),  CAMPO(T, CortanteEstriboMinimo, 9604, F, 13),
           CAMPO(T, Reservado9656, 9656, I, 1),    CAMPO(T, AswVao, 9660, F, 36),
           CAMPO(T, Reservado9804, 9804, F, 2),    CAMPO(T, Flecha, 9812, F, 13),
           CAMPO(T, Contraflecha, 9864, F, 13),    CAMPO(T, FlechaVariavel, 9916, F, 13),
           CAMPO(T, ProblemaFlexao, 9968, I, 1),   CAMPO(T, ProblemaCortante, 9972, I, 1),
           CAMPO(T, ProblemaAltura, 9976, I, 1),   CAMPO(T, ProblemaFlecha, 9980, I, 1),
           CAMPO(T, ProblemaArmaduraDupla, 9984, I, 1), CAMPO(T, ProblemaFissura, 9988, I, 1),
           CAMPO(T, VerificadaManual, 9992, I, 1), CAMPO(T, ProblemaTorcao, 9996, I, 1)},
          10000);

  // Two-index tables: load row r of span v at base + 44 v + 4 r; steel and
  // zero-moment triples at base + 12 v.
  TVigaCalculo v;
  // Dimensions swapped to [11][13] would keep the size and pass the table above, but this element
  // would then lie 4 * (7 * 13 + 3) = 376 bytes into the array instead of 320. Only addresses are
  // taken, so v needs no values.
  EXPECT_EQ(reinterpret_cast<char*>(&v.CargaDistribuida[7][3]) - reinterpret_cast<char*>(&v),
            3828 + 44 * 7 + 4 * 3);
  // This is the last element: 6116 + 528 + 40 = 6684, four bytes before DistanciaMeioTrecho at
  // 6688.
  EXPECT_EQ(reinterpret_cast<char*>(&v.SemArranque[12][10]) - reinterpret_cast<char*>(&v),
            6116 + 44 * 12 + 4 * 10);
  // Here the second index runs over 3 values, so a row is 12 bytes and the 36 elements make 12
  // rows; AcoApoio, with 39, has 13.
  EXPECT_EQ(reinterpret_cast<char*>(&v.MomentoNulo[11][1]) - reinterpret_cast<char*>(&v),
            9400 + 12 * 11 + 4);
  EXPECT_EQ(reinterpret_cast<char*>(&v.AswVao[11][0]) - reinterpret_cast<char*>(&v), 9660 + 12 * 11);
  EXPECT_EQ(reinterpret_cast<char*>(&v.AcoApoio[12][1]) - reinterpret_cast<char*>(&v), 9088 + 12 * 12 + 4);
}

TEST(LayoutRegistros, LajeCalculo) {
  using T = TLajeCalculo;
  // Mista3, Mista4 and Mista5 are stored in reverse, at 284, 280 and 276. All are floats, so
  // putting them in numeric order would leave the size and the types unchanged; only the offset
  // checks would notice.
  confere({CAMPO(T, x, 0, I, 1),                    CAMPO(T, y, 4, I, 1),
           CAMPO(T, Reservado8, 8, I, 1),           CAMPO(T, NumeroLaje, 12, I, 1),
           CAMPO(T, Reservado16, 16, I, 2),         CAMPO(T, NosCanto, 24, I, 4),
           CAMPO(T, CondicaoBordo, 40, I, 4),       CAMPO(T, Reservado56, 56, I, 37),
           CAMPO(T, ContornoAutomatico, 204, I, 1), CAMPO(T, Reservado208, 208, I, 1),
           CAMPO(T, Reservado212, 212, I, 1),       CAMPO(T, Rebaixo, 216, F, 1),
           CAMPO(T, TipoLaje, 220, I, 1),           CAMPO(T, Uso, 224, I, 1),
           CAMPO(T, Revestimento, 228, I, 1),       CAMPO(T, Regularizacao, 232, I, 1),
           CAMPO(T, EspessuraContrapiso, 236, F, 1), CAMPO(T, EspessuraRevestimento, 240, F, 1),
           CAMPO(T, CargaAdicional, 244, F, 1),     CAMPO(T, Reservado248, 248, I, 2),
           CAMPO(T, LadoMaiorEquivalente, 256, F, 1), CAMPO(T, LadoMenorEquivalente, 260, F, 1),
           CAMPO(T, Espessura, 264, F, 1),          CAMPO(T, Mista1, 268, F, 1),
           CAMPO(T, Mista2, 272, F, 1),             CAMPO(T, Mista5, 276, F, 1),
           CAMPO(T, Mista4, 280, F, 1),             CAMPO(T, Mista3, 284, F, 1),
           CAMPO(T, Reservado288, 288, I, 1),       CAMPO(T, DuasDirecoes, 292, F, 1),
           CAMPO(T, Reservado296, 296, I, 83)},
          628);
}

TEST(LayoutRegistros, PontoBarraEControle) {
  // Two tables in one test are independent: confere starts its walk from 0 at each call.
  confere({CAMPO(TPontoControle, x, 0, I, 1), CAMPO(TPontoControle, y, 4, I, 1)}, 8);
  using P = TPontoCalculo;
  confere({CAMPO(P, x, 0, I, 1), CAMPO(P, y, 4, I, 1), CAMPO(P, NumeroPilar, 8, I, 1),
           CAMPO(P, TipoNo, 12, I, 1), CAMPO(P, Reservado, 16, I, 1), CAMPO(P, TipoSecao, 20, I, 1),
           CAMPO(P, Auxiliar, 24, F, 1), CAMPO(P, LarguraApoio, 28, F, 1)},
          32);
  using B = TBarraCalculo;
  // The only table here with 8-byte reals. Each lies at a multiple of 8 and the total, 176, is one
  // too, so natural alignment adds no padding. A single int32_t put before EspessuraParede would
  // move it to 28, and the compiler would pad it on to 32.
  confere({CAMPO(B, PontoInicial, 0, I, 1),     CAMPO(B, PontoFinal, 4, I, 1),
           CAMPO(B, Reservado3, 8, I, 1),       CAMPO(B, Rebaixo, 12, I, 1),
           CAMPO(B, TipoParede, 16, I, 1),      CAMPO(B, RevestimentoParede, 20, I, 1),
           CAMPO(B, EspessuraParede, 24, D, 1), CAMPO(B, AlturaParede, 32, D, 1),
           CAMPO(B, EspessuraReboco, 40, D, 1), CAMPO(B, AlturaParedeLiquida, 48, D, 1),
           CAMPO(B, IndiceViga, 56, I, 1),      CAMPO(B, NumeroViga, 60, I, 1),
           CAMPO(B, Laje1, 64, I, 1),           CAMPO(B, Laje2, 68, I, 1),
           CAMPO(B, LadoLaje1, 72, I, 1),       CAMPO(B, LadoLaje2, 76, I, 1),
           CAMPO(B, Reservado13, 80, I, 3),     CAMPO(B, PosicaoNaViga, 92, I, 1),
           CAMPO(B, Comprimento, 96, F, 1),     CAMPO(B, Preenchimento, 100, I, 1),
           CAMPO(B, CargaAdicional, 104, D, 1), CAMPO(B, Reservado23, 112, D, 4),
           CAMPO(B, ReacaoLaje1, 144, D, 1),    CAMPO(B, ReacaoLaje2, 152, D, 1),
           CAMPO(B, Reservado29, 160, D, 2)},
          176);
}

}  // namespace
}  // namespace vz
