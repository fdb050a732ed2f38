/*
 * Appends to the state's tables until they refuse, then checks compaction, layer visibility and
 * the default contents of new tables. Records count from 1: an append returns the new record's
 * index, which is also the new count, or 0 when it refuses. Most tests take a state from
 * novoEstado, wired to a local MessageLog, so a refusal can be checked by its return value, the
 * unchanged count and the logged text. Some tests set counters and records by hand to reach a
 * limit without filling the table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "plantor/PlantorState.h"

using namespace vz::plantor;

namespace {

// The state keeps the address of the log, not a copy, so the log must outlive it. The tests
// declare the log first, and reverse destruction order then frees the state before it.
std::unique_ptr<PlantorState> novoEstado(vz::MessageLog& log) {
  auto st = std::make_unique<PlantorState>();
  st->mensagens = &log;
  return st;
}

}  // namespace

// At a capacity the append is refused with the table's message, nothing is
// written past the table and the rest of the state is untouched.
TEST(PlantorState, CapacityRefusedWithItsMessageAndStateIntact) {
  vz::MessageLog log;
  auto st = novoEstado(log);
  TLinhaDxf l{1, 2, 3, 4, 0, 1};
  // An import stops at 14999, two short of the 15001 an editor may reach. ASSERT ends the test at
  // the first wrong index instead of reporting thousands of failures.
  for (int32_t i = 1; i <= 14999; ++i) ASSERT_EQ(st->AcrescentaLinhaDxf(l, Origem::Importacao), i);
  EXPECT_TRUE(log.msgs.empty());
  // One pillar gives another table a count other than zero, so a refusal that reset or raised it
  // would show below.
  st->AcrescentaPilar(TPilarPlanta{});
  // The copy has tables of its own, so it still holds the old lines whatever the next calls write
  // into st.
  const PlantorState antes = *st;

  // The values differ from those of l, so writing this line over an accepted record would break
  // the comparison with antes.
  EXPECT_EQ(st->AcrescentaLinhaDxf(TLinhaDxf{9, 9, 9, 9, 0, 2}, Origem::Importacao), 0);
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].texto, "VodoZeroV10- ErroInterno 001 LinhasDxf");
  EXPECT_EQ(st->NumeroDeLinhasDXF, 14999);
  EXPECT_TRUE(st->DXFlinha == antes.DXFlinha);
  EXPECT_EQ(st->NumeroDePilaresDxf, 1);

  // An editor may still add the two lines the import leaves free, no more.
  EXPECT_EQ(st->AcrescentaLinhaDxf(l), 15000);
  EXPECT_EQ(st->AcrescentaLinhaDxf(l), 15001);
  EXPECT_EQ(st->AcrescentaLinhaDxf(l), 0);
  EXPECT_EQ(st->NumeroDeLinhasDXF, 15001);
  // One message comes from the refused import and one from the refused editor line; the two
  // accepted lines in between log nothing.
  EXPECT_EQ(log.msgs.size(), 2u);
}

TEST(PlantorState, EveryTableStopsAtItsCapacity) {
  struct Case {
    const char* nome;
    int32_t maximo;
    // Returns the new index, or 0 on refusal, so that one loop can drive every table.
    std::function<int32_t(PlantorState&)> acrescenta;
    // Reads the table's own counter, to prove that a refused append did not advance it.
    std::function<int32_t(const PlantorState&)> conta;
    const char* mensagem;
  };
  // Texts appear twice because the limit depends on the origin: 499 for an import, 501 for the
  // editor, with the same message. Junctions are numbered from 300, so both lambdas subtract it:
  // the first junction sets numerodajuncao to 301 and yields 1, the last accepted one sets 449 and
  // yields 149.
  const Case casos[] = {
      {"circulos", 999, [](PlantorState& s) { return s.AcrescentaCirculoDxf({}); },
       [](const PlantorState& s) { return s.NumeroDeCirculosDXF; }, "VodoZeroV10- ErroInterno 002 CirculosDxf"},
      {"arcos", 1499, [](PlantorState& s) { return s.AcrescentaArcoDxf({}); },
       [](const PlantorState& s) { return s.NumeroDeArcosDXF; }, "VodoZeroV10- ErroInterno 003 ArcosDxf"},
      {"textos importados", 499, [](PlantorState& s) { return s.AcrescentaTextoDxf({}, Origem::Importacao); },
       [](const PlantorState& s) { return s.NumeroDeTextosDXF; }, "VodoZeroV10- ErroInterno 005 TextosDxf"},
      {"textos do editor", 501, [](PlantorState& s) { return s.AcrescentaTextoDxf({}); },
       [](const PlantorState& s) { return s.NumeroDeTextosDXF; }, "VodoZeroV10- ErroInterno 005 TextosDxf"},
      {"pontos", 99999, [](PlantorState& s) { return s.AcrescentaPontoDxf({}); },
       [](const PlantorState& s) { return s.NumeroDePontosDxf; }, "VodoZeroV10- ErroInterno 006 PontosDxf"},
      {"layers", 39, [](PlantorState& s) { return s.AcrescentaLayer("A"); },
       [](const PlantorState& s) { return s.qtdlayers; }, " Tabela cheia: Layers (no máximo 39)"},
      {"auxiliares", 199, [](PlantorState& s) { return s.AcrescentaLinhaAuxiliar({}); },
       [](const PlantorState& s) { return s.numerolinhasaux; }, " Tabela cheia: Linhas Auxiliares (no máximo 199)"},
      {"pilares", 201, [](PlantorState& s) { return s.AcrescentaPilar({}); },
       [](const PlantorState& s) { return s.NumeroDePilaresDxf; }, " Tabela cheia: Pilares (no máximo 201)"},
      {"barras", 1199, [](PlantorState& s) { return s.AcrescentaBarraViga({}); },
       [](const PlantorState& s) { return s.NumeroBarrasViga; }, " Tabela cheia: Barras de Vigas (no máximo 1199)"},
      {"janelas", 199, [](PlantorState& s) { return s.AcrescentaJanela({}); },
       [](const PlantorState& s) { return s.numerojanelas; }, " Tabela cheia: Portas e Janelas (no máximo 199)"},
      {"lajes", 199, [](PlantorState& s) { return s.AcrescentaLaje({}); },
       [](const PlantorState& s) { return s.NumeroDeLajes; }, " Tabela cheia: Lajes (no máximo 199)"},
      {"vinculos", 99, [](PlantorState& s) { return s.AcrescentaVinculo({}); },
       [](const PlantorState& s) { return s.nuvinculos; }, " Tabela cheia: Vínculos (no máximo 99)"},
      {"juncoes", 149, [](PlantorState& s) { return s.AcrescentaJuncao(1, 2) ? s.numerodajuncao - 300 : 0; },
       [](const PlantorState& s) { return s.numerodajuncao - 300; }, " Tabela cheia: Junções de Vigas (no máximo 149)"},
      {"trechos", 699, [](PlantorState& s) { return s.AcrescentaPtExpande({}); },
       [](const PlantorState& s) { return s.numerodadosptexpande; }, " Tabela cheia: Trechos de Vigas (no máximo 699)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each row needs a fresh log and state: the two text rows fill the same table, and the message
    // count below is per row.
    vz::MessageLog log;
    auto st = novoEstado(log);
    // A failure here leaves the whole test, so the rows after it do not run; the trace names the
    // row at fault.
    for (int32_t i = 1; i <= c.maximo; ++i) ASSERT_EQ(c.acrescenta(*st), i);
    EXPECT_TRUE(log.msgs.empty());
    EXPECT_EQ(c.acrescenta(*st), 0);
    EXPECT_EQ(c.conta(*st), c.maximo);
    ASSERT_EQ(log.msgs.size(), 1u);
    EXPECT_EQ(log.msgs[0].texto, c.mensagem);
  }
}

TEST(PlantorState, PolylinesFollowOneAnotherInThePool) {
  vz::MessageLog log;
  auto st = novoEstado(log);
  const TLadoPoliline v[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  EXPECT_EQ(st->AcrescentaPolilineDxf(2, v, 4), 1);
  EXPECT_EQ(st->AcrescentaPolilineDxf(2, v, 0), 2);  // a one-vertex polyline keeps no vertex
  EXPECT_EQ(st->AcrescentaPolilineDxf(3, v, 3), 3);
  EXPECT_EQ(st->DXFpoliline[1].primeirolado, 1);
  // The first polyline fills vertices 1 to 4, so the second starts at 5. It stores none, which
  // leaves 5 as the start of the third too.
  EXPECT_EQ(st->DXFpoliline[2].primeirolado, 5);
  EXPECT_EQ(st->DXFpoliline[3].primeirolado, 5);
  // The third polyline holds vertices 5 to 7, so vertex 7 is its last, v[2] = (1, 1).
  EXPECT_EQ(st->DXFladospoliline[7].x, 1);
  EXPECT_EQ(st->TotalLadosPolyline, 7);

  // The 600th polyline is skipped silently; a pool overflow refuses the polyline.
  st->NumeroDePolilinesDXF = 599;
  EXPECT_EQ(st->AcrescentaPolilineDxf(1, v, 4), 0);
  EXPECT_TRUE(log.msgs.empty());
  // Puts the count back to the three real polylines, so that the next refusal comes from the
  // vertex pool and not from the polyline limit.
  st->NumeroDePolilinesDXF = 3;
  // The next start follows from the last polyline's record: 6009 + 1 vertex gives 6010. Three
  // vertices would end at 6012, two end at 6011, the last place. TotalLadosPolyline still says 7
  // and has no part in this.
  st->DXFpoliline[3].primeirolado = 6009;
  st->DXFpoliline[3].numerolados = 1;
  EXPECT_EQ(st->AcrescentaPolilineDxf(1, v, 3), 0);  // would need vertex 6012
  EXPECT_EQ(st->NumeroDePolilinesDXF, 3);
  EXPECT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(st->AcrescentaPolilineDxf(1, v, 2), 4);  // vertices 6010 and 6011 fit
}

// A slot is free when its numerobarras is 0. The search takes the lowest free slot up to
// NumeroDeVigas, else the next one after it, and returns 0 with a message when all 199 are taken.
TEST(PlantorState, NewBeamTakesTheFirstFreeSlot) {
  vz::MessageLog log;
  auto st = novoEstado(log);
  EXPECT_EQ(st->VagaDeViga(), 1);
  st->NumeroDeVigas = 3;
  // Without a bar these slots would count as free and the next call would return 1 instead of 4.
  for (int i = 1; i <= 3; ++i) st->Vigas[i].numerobarras = 1;
  EXPECT_EQ(st->VagaDeViga(), 4);
  st->Vigas[2].numerobarras = 0;
  EXPECT_EQ(st->VagaDeViga(), 2);
  st->NumeroDeVigas = 199;
  // Starts from 1 again so that slot 2, emptied above, is taken too; otherwise it would be
  // offered.
  for (int i = 1; i <= 199; ++i) st->Vigas[i].numerobarras = 1;
  EXPECT_EQ(st->VagaDeViga(), 0);
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].texto, " Tabela cheia: Vigas (no máximo 199)");
  // No bar has been appended in this test, so the whole pool of 1199 is free: 1199 bars fit and
  // 1200 do not.
  EXPECT_FALSE(st->CabemBarrasViga(1200));
  EXPECT_TRUE(st->CabemBarrasViga(1199));
}

TEST(PlantorState, CompactaLajeKeepsOrderAndRenumbers) {
  vz::MessageLog log;
  auto st = novoEstado(log);
  // Every value is derived from i, so a record that is only partly moved shows which field stayed
  // behind. The array elements stand for the arrays inside the record.
  for (int i = 1; i <= 4; ++i) {
    TLaje l;
    l.xref = i;
    l.yref = 10 * i;
    l.numeroapelido = 40 + i;
    l.codigouso = 100 + i;
    l.dimensaomista[4] = float(i);
    l.numerovertices = 5;
    l.xvertice[3] = 7.5 * i;
    st->AcrescentaLaje(l);
  }
  // Nothing removed: nothing changes, not even the typed numbers.
  EXPECT_FALSE(st->CompactaLaje());
  EXPECT_EQ(st->LAJES[3].numeroapelido, 43);

  // A slab with both xref and yref at zero counts as removed; its other fields may keep their old
  // values.
  st->LAJES[2].xref = 0;
  st->LAJES[2].yref = 0;
  EXPECT_TRUE(st->CompactaLaje());
  ASSERT_EQ(st->NumeroDeLajes, 3);
  // The old number of each surviving slab, in order. New slab 2 is old slab 3: codigouso stays
  // 103, while numeroapelido changes from 43 to 2.
  const int antigas[] = {1, 3, 4};
  for (int n = 1; n <= 3; ++n) {
    const TLaje& l = st->LAJES[n];
    const int a = antigas[n - 1];
    EXPECT_EQ(l.xref, a);
    EXPECT_EQ(l.yref, 10 * a);
    EXPECT_EQ(l.numeroapelido, n);
    EXPECT_EQ(l.codigouso, 100 + a);
    EXPECT_EQ(l.dimensaomista[4], float(a));
    EXPECT_EQ(l.xvertice[3], 7.5 * a);
  }
}

TEST(PlantorState, LayerIndexesOutsideTheTableCountAsShown) {
  PlantorState st;
  // A name longer than the field is cut, not refused: of 80 characters, 59 remain.
  st.AcrescentaLayer(std::string(80, 'x'));
  EXPECT_EQ(std::string(st.NomeLayers[1].nome).size(), 59u);
  st.NomeLayers[1].mostra = 0;
  EXPECT_FALSE(st.LayerVisivel(1));
  // Only one layer was added, but record 2 still holds the default, whose mostra is 1.
  EXPECT_TRUE(st.LayerVisivel(2));
  EXPECT_TRUE(st.LayerVisivel(-3));
  EXPECT_TRUE(st.LayerVisivel(999));
  EXPECT_TRUE(st.LayerVisivel(40));
}

// A new state's tables hold default records everywhere, whether the compiler
// or the running program found that zeros are the default record: a layer's
// default is shown (not zeros), a line's is all zeros; the two answers agree
// for every record kind.
TEST(PlantorState, NewTablesHoldDefaultRecords) {
  auto st = std::make_unique<vz::plantor::PlantorState>();
  using namespace vz::plantor;
  for (std::ptrdiff_t i : {std::ptrdiff_t(0), std::ptrdiff_t(1), st->NomeLayers.size() - 1})
    EXPECT_EQ(st->NomeLayers[i], TLayerDxf{}) << i;
  EXPECT_EQ(st->NomeLayers[5].mostra, 1);
  for (std::ptrdiff_t i : {std::ptrdiff_t(1), std::ptrdiff_t(7000), st->DXFponto.size() - 1}) {
    EXPECT_EQ(st->DXFponto[i], TPontoDxf{}) << i;
    // The line table is shorter than the point table, so the last point index is clamped to the
    // last line record; 1 and 7000 fit both.
    EXPECT_EQ(st->DXFlinha[std::min(i, st->DXFlinha.size() - 1)], TLinhaDxf{}) << i;
  }
  EXPECT_EQ(st->LAJES[st->LAJES.size() - 1], TLaje{});
  // Tables mapped on their own and tables from the heap, at both ends.
  static_assert(sizeof(TTextoDxf) * kEntradasDXFtexto >= kBytesMapadosAParte);
  // These two asserts keep both kinds of storage under test. If a record or table size changed so
  // that one kind was no longer covered, the build would stop here.
  static_assert(sizeof(TVinculo) * kEntradasVinculo < kBytesMapadosAParte);
  for (std::ptrdiff_t i : {std::ptrdiff_t(0), std::ptrdiff_t(1)}) {
    EXPECT_EQ(st->DXFtexto[i ? st->DXFtexto.size() - 1 : 0], TTextoDxf{});
    EXPECT_EQ(st->DXFarco[i ? st->DXFarco.size() - 1 : 0], TArcoDxf{});
    EXPECT_EQ(st->vinculo[i ? st->vinculo.size() - 1 : 0], TVinculo{});
  }
  // A copy holds the same records in tables of its own.
  st->DXFtexto[st->DXFtexto.size() - 1].altura = 12;
  st->vinculo[3].viga = 7;
  auto copia = std::make_unique<PlantorState>(*st);
  EXPECT_TRUE(copia->DXFtexto == st->DXFtexto);
  EXPECT_TRUE(copia->vinculo == st->vinculo);
  EXPECT_NE(copia->DXFtexto.data(), st->DXFtexto.data());
  // Writing to the copy must leave the original's record at its default, which would fail if the
  // two shared storage.
  copia->DXFtexto[1].altura = 3;
  EXPECT_EQ(st->DXFtexto[1], TTextoDxf{});
  // The pointer only lets T be deduced and is never dereferenced. Where the compile-time answer is
  // not available for T, the comparison is discarded and the result is true, as there is nothing
  // to compare.
  auto concordam = []<class T>(T*) {
    if constexpr (ZerosConhecidosNaCompilacao<T>) return zerosSaoOPadraoNaCompilacao<T>() == zerosSaoOPadrao<T>();
    return true;
  };
  EXPECT_TRUE(concordam(static_cast<TLinhaDxf*>(nullptr)));
  EXPECT_TRUE(concordam(static_cast<TPontoDxf*>(nullptr)));
  EXPECT_TRUE(concordam(static_cast<TLayerDxf*>(nullptr)));
  EXPECT_TRUE(concordam(static_cast<TTextoDxf*>(nullptr)));
  EXPECT_TRUE(concordam(static_cast<TPilarPlanta*>(nullptr)));
  EXPECT_TRUE(concordam(static_cast<TViga*>(nullptr)));
  EXPECT_TRUE(concordam(static_cast<TBarraViga*>(nullptr)));
  EXPECT_TRUE(concordam(static_cast<TLaje*>(nullptr)));
  EXPECT_TRUE(concordam(static_cast<TPortaJanela*>(nullptr)));
  // Fixes one answer of each kind, since concordam would also accept two functions that were wrong
  // in the same way.
  EXPECT_FALSE(zerosSaoOPadraoNaCompilacao<TLayerDxf>());
  EXPECT_TRUE(zerosSaoOPadraoNaCompilacao<TPontoDxf>());
}
