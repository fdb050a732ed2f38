/*
 * Covers two stages of a floor's life: the pass that works out how the slabs are held along their
 * edges, and the commands that save and load the floor. The slab tests build contours in memory,
 * run the pass and read codes, lengths, areas and spans from the same state. The command tests
 * share a fixture with a temporary project folder, a complete sample floor, a message log and a
 * list of callback names, so that files, messages and window effects can be checked together. A
 * save runs the slab pass before writing, which ties the two halves together. Many checks look at
 * what must stay unchanged after a refusal or a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "plantor/architecture/CarregaPiso.h"
#include "plantor/architecture/SalvaPiso.h"
#include "plantor/architecture/tests/PisoExemplo.h"
#include "shared/model/registros.h"
#include "shared/recordfile.h"

using namespace vz::plantor;
using namespace vz::plantor::test;
namespace fs = std::filesystem;

namespace {

// One corner of a contour. Slabs that meet at a corner give it the same id as well as the same
// coordinates.
struct Ponto {
  double x, y;
  int32_t id;
};

// A slab with the closed contour `pts` (the first point repeated at the end),
// the direction cosines of each edge as its weights, its bounding box and axis.
TLaje laje(std::vector<Ponto> pts, int32_t automatico = 1) {
  TLaje l;
  l.xref = 1;
  l.yref = 1;
  l.contornoautomatico = automatico;
  // Repeating the first point makes numerovertices one more than the number of edges: a square has
  // 5 vertices and 4 edges. The vertex and edge tables are filled from index 1.
  pts.push_back(pts.front());
  l.numerovertices = int32_t(pts.size());
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    l.xvertice[i + 1] = pts[i].x;
    l.yvertice[i + 1] = pts[i].y;
    l.idvertice[i + 1] = pts[i].id;
    x0 = std::min(x0, pts[i].x), x1 = std::max(x1, pts[i].x);
    y0 = std::min(y0, pts[i].y), y1 = std::max(y1, pts[i].y);
  }
  // Rows 0 to 3 take the +x, +y, -x and -y parts of the edge direction. The edge from (0,0) to
  // (4,0) gives 1 in row 0 and 0 elsewhere, while a slanted edge puts weight in two rows.
  // Consecutive points must differ, because n divides.
  for (int32_t e = 1; e < l.numerovertices; ++e) {
    double dx = l.xvertice[e + 1] - l.xvertice[e], dy = l.yvertice[e + 1] - l.yvertice[e];
    const double n = std::hypot(dx, dy);
    dx /= n, dy /= n;
    l.pesolado[0][e] = float(std::max(dx, 0.0));
    l.pesolado[1][e] = float(std::max(dy, 0.0));
    l.pesolado[2][e] = float(std::max(-dx, 0.0));
    l.pesolado[3][e] = float(std::max(-dy, 0.0));
  }
  // The comparison is strict, so a square keeps axis 0. lx is the longer extent whichever way the
  // slab lies, and ly is the shorter one.
  l.eixo = (y1 - y0) > (x1 - x0) ? 1 : 0;
  l.lx = float(std::max(x1 - x0, y1 - y0));
  l.ly = float(std::min(x1 - x0, y1 - y0));
  return l;
}

// The four side codes in index order. In these tests 0 is a supported side, 1 a continuous one and
// 2 a free one.
std::vector<int32_t> codigos(const TLaje& l) {
  return {l.condicaobordo[0][0], l.condicaobordo[0][1], l.condicaobordo[0][2], l.condicaobordo[0][3]};
}

PlantorState comLajes(std::vector<TLaje> ls) {
  PlantorState st;
  for (const auto& l : ls) st.AcrescentaLaje(l);
  return st;
}

}  // namespace

TEST(CalculaBordosLajes, TwoSlabsSharingAWholeSideAreContinuousOnThatSideOnly) {
  // Both contours run counter-clockwise, so the common side is edge 2 going up in the first slab
  // and edge 4 going down in the second. That is why the codes land at index 1 in one and index 3
  // in the other.
  PlantorState st = comLajes({laje({{0, 0, 1}, {4, 0, 2}, {4, 4, 3}, {0, 4, 4}}),
                              laje({{4, 0, 2}, {8, 0, 5}, {8, 4, 6}, {4, 4, 3}})});
  CalculaBordosLajes(st);
  EXPECT_EQ(codigos(st.LAJES[1]), (std::vector<int32_t>{0, 1, 0, 0}));
  EXPECT_EQ(codigos(st.LAJES[2]), (std::vector<int32_t>{0, 0, 0, 1}));
  // The first index is the side and the second the edge, so this is the 4 m that edge 2 adds to
  // side 1.
  EXPECT_FLOAT_EQ(st.LAJES[1].comprimentolado[1][2], 4.0f);
  EXPECT_FLOAT_EQ(st.LAJES[2].comprimentolado[3][4], 4.0f);
}

TEST(CalculaBordosLajes, ASharedLengthOf0_59OfTheSideKeepsItSupportedAnd0_6MakesItContinuous) {
  struct Caso {
    double corte;
    int32_t codigo;
  } casos[] = {{2.36, 0}, {2.4, 1}};
  for (const auto& c : casos) {
    // The 4 m bottom side is split at the cut, and only its first part borders the slab below. A
    // cut at 2.36 gives 2.36 / 4 = 0.59 and one at 2.4 gives exactly 0.6, so the limit itself
    // already counts as continuous.
    PlantorState st = comLajes({laje({{0, 0, 1}, {c.corte, 0, 7}, {4, 0, 2}, {4, 4, 3}, {0, 4, 4}}),
                                laje({{0, 0, 1}, {0, -2, 8}, {c.corte, -2, 9}, {c.corte, 0, 7}})});
    CalculaBordosLajes(st);
    EXPECT_EQ(codigos(st.LAJES[1]), (std::vector<int32_t>{c.codigo, 0, 0, 0})) << c.corte;
  }
}

TEST(CalculaBordosLajes, AnEdgeOnAFreeEdgeBeamMakesTheSideFreeEvenWhenItIsAlsoShared) {
  // Edge 1 runs from column 1 to the meeting of beams 1 and 2 (1002), which is junction 301.
  TLaje a = laje({{0, 0, 1}, {4, 0, 1002}, {4, 4, 3}, {0, 4, 4}});
  // Edge 2 is shared with the next slab and, by its weights, also counts on side sum 0.
  a.pesolado[0][2] = 1;
  TLaje b = laje({{4, 0, 1002}, {8, 0, 5}, {8, 4, 6}, {4, 4, 3}});
  PlantorState st = comLajes({a, b});
  st.NumeroDeVigas = 5;
  // The value 99 marks the beam as a free edge. Setting it back to 0 further down is the only
  // change between the two runs.
  st.Vigas[5].bordolivre = 99;
  // The junction has to exist before the pass. Edge 1 ends at vertex 1002 while the stretch of
  // beam 5 names 301, and the two match only after the vertex is translated through this record.
  st.AcrescentaJuncao(2, 1);
  st.AcrescentaPtExpande({4, 7, 8});
  st.AcrescentaPtExpande({5, 301, 1});  // the stretch of beam 5 between junction 301 and column 1
  st.AcrescentaPtExpande({4, 1, 301});  // a later entry of the same stretch does not count
  CalculaBordosLajes(st);
  // A free edge is stored with a negative length. Side 0 then holds -4 from edge 1 and 4 from edge
  // 2, and the free mark wins over the shared length, giving code 2.
  EXPECT_FLOAT_EQ(st.LAJES[1].comprimentolado[0][1], -4.0f);
  EXPECT_FLOAT_EQ(st.LAJES[1].comprimentolado[0][2], 4.0f);
  EXPECT_EQ(codigos(st.LAJES[1])[0], 2);
  EXPECT_EQ(codigos(st.LAJES[1])[1], 1);
  // Without the mark the edge stays as it was.
  st.Vigas[5].bordolivre = 0;
  // Run again on the same state: the -4 goes back to 0, so the pass does not build on its earlier
  // lengths. The shared 4 m of edge 2 is left, and the side becomes continuous.
  CalculaBordosLajes(st);
  EXPECT_FLOAT_EQ(st.LAJES[1].comprimentolado[0][1], 0.0f);
  EXPECT_EQ(codigos(st.LAJES[1])[0], 1);
  EXPECT_EQ(TraduzVertice(st, 1002), 301);
  // The order of the two beams in the number does not matter, so 2001 finds the same junction as
  // 1002. A pair without a junction, such as 3001, comes back unchanged.
  EXPECT_EQ(TraduzVertice(st, 2001), 301);
  EXPECT_EQ(TraduzVertice(st, 3001), 3001);
  EXPECT_EQ(TraduzVertice(st, 300), 300);
}

TEST(CalculaBordosLajes, AreaAndEquivalentSpans) {
  struct Caso {
    std::vector<Ponto> contorno;
    float area, lxeq, lyeq;
  } casos[] = {
      {{{0, 0, 1}, {4, 0, 2}, {4, 4, 3}, {0, 4, 4}}, 16, 4, 4},
      {{{0, 0, 1}, {6, 0, 2}, {6, 4, 3}, {0, 4, 4}}, 24, 6, 4},
      // An L of 4 x 4 less a 2 x 2 corner: 12 m2, r = 12 / 4 = 3 < 4.
      {{{0, 0, 1}, {4, 0, 2}, {4, 2, 3}, {2, 2, 4}, {2, 4, 5}, {0, 4, 6}}, 12, 4, 3},
  };
  // For the 6 x 4 rectangle 24 / 6 = 4, so the spans stay as they are. For the L, the reduced
  // value replaces only the shorter span and the longer one keeps its 4.
  for (const auto& c : casos) {
    PlantorState st = comLajes({laje(c.contorno)});
    CalculaBordosLajes(st);
    EXPECT_FLOAT_EQ(st.LAJES[1].area, c.area);
    EXPECT_FLOAT_EQ(st.LAJES[1].lxequivalente, c.lxeq);
    EXPECT_FLOAT_EQ(st.LAJES[1].lyequivalente, c.lyeq);
  }
  // A slab with no smaller extent gets no division by zero.
  TLaje plana = laje({{0, 0, 1}, {4, 0, 2}});
  PlantorState st = comLajes({plana});
  CalculaBordosLajes(st);
  EXPECT_EQ(st.LAJES[1].area, 0.0f);
  EXPECT_TRUE(std::isfinite(st.LAJES[1].lxequivalente));
  EXPECT_TRUE(std::isfinite(st.LAJES[1].lyequivalente));
}

TEST(CalculaBordosLajes, ASlabAlongYTurnsTheSides) {
  // 4 wide and 8 tall: lx = 8 along y. Its right edge (+y) is shared.
  PlantorState st = comLajes({laje({{0, 0, 1}, {4, 0, 2}, {4, 8, 3}, {0, 8, 4}}),
                              laje({{4, 0, 2}, {8, 0, 5}, {8, 8, 6}, {4, 8, 3}})});
  // The test depends on this turn. With axis 1 the side numbers shift by one: the +y edge counts
  // as side 0 instead of 1, and the -y edge as side 2 instead of 3.
  ASSERT_EQ(st.LAJES[1].eixo, 1);
  CalculaBordosLajes(st);
  EXPECT_EQ(codigos(st.LAJES[1]), (std::vector<int32_t>{1, 0, 0, 0}));
  EXPECT_EQ(codigos(st.LAJES[2]), (std::vector<int32_t>{0, 0, 1, 0}));
}

TEST(CalculaBordosLajes, HandSetAndRemovedSlabs) {
  TLaje manual = laje({{0, 0, 1}, {4, 0, 2}, {4, 4, 3}, {0, 4, 4}}, 0);
  manual.condicaobordo[0][0] = 1, manual.condicaobordo[0][1] = 2, manual.condicaobordo[0][3] = 1;
  // A leftover length that the pass must clear even on a slab whose codes are set by hand.
  manual.comprimentolado[1][2] = 9;
  TLaje vizinha = laje({{4, 0, 2}, {8, 0, 5}, {8, 4, 6}, {4, 4, 3}});
  // Lies on the same square as the hand-set slab, so it too borders the neighbour. If a removed
  // slab took part in the sharing, the neighbour's fourth code would become 1.
  TLaje removida = laje({{0, 0, 1}, {4, 0, 2}, {4, 4, 3}, {0, 4, 4}});
  // A reference of 0 marks the slab as removed, although it keeps its place in the table.
  removida.xref = 0;
  removida.area = 7;
  removida.lxequivalente = 5;
  removida.condicaobordo[0][2] = 2;
  removida.comprimentolado[0][1] = 3;
  PlantorState st = comLajes({manual, vizinha, removida});
  CalculaBordosLajes(st);
  // The hand-set slab keeps its edge conditions and takes no part in the sharing...
  EXPECT_EQ(codigos(st.LAJES[1]), (std::vector<int32_t>{1, 2, 0, 1}));
  EXPECT_EQ(st.LAJES[1].comprimentolado[1][2], 0.0f);
  EXPECT_EQ(codigos(st.LAJES[2]), (std::vector<int32_t>{0, 0, 0, 0}));
  // ...but still gets its area and spans.
  EXPECT_FLOAT_EQ(st.LAJES[1].area, 16);
  // A removed slab keeps its values apart from the reset.
  EXPECT_EQ(st.LAJES[3].area, 7.0f);
  EXPECT_EQ(st.LAJES[3].lxequivalente, 5.0f);
  // The reset reaches removed slabs: the code 2 and the length 3 set above are cleared, while area
  // and span are not recalculated.
  EXPECT_EQ(codigos(st.LAJES[3]), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(st.LAJES[3].comprimentolado[0][1], 0.0f);
}

// ---------------------------------------------------------------------------

namespace {

class ComandosDoPiso : public ::testing::Test {
 protected:
  // The window record gets pointers to the fixture's zoom values and log, and callbacks that write
  // to its event list. A test can therefore see which window effects happened and in which order,
  // without a window.
  void SetUp() override {
    criaPastasDaObra(base);
    st = PisoCompleto();
    j.ObraEmUso = kObra;
    j.tipochamada = 99;
    j.DeltaZoom = &deltaZoom;
    j.DeltaZoomINOUT = &deltaZoomInOut;
    j.mensagens = &log;
    j.larguraCanvas = 800;
    j.alturaCanvas = 600;
    j.mostraSalvo = [this] { eventos.push_back("salvo"); };
    j.novosBitmaps = [this] { eventos.push_back("bitmaps"); };
    j.redesenha = [this] { eventos.push_back("redesenha"); };
    j.limpaComandos = [this] { eventos.push_back("limpa"); };
    dlg.FormCreate(kObra, st->Cabecalho);
  }
  fs::path projeto(const std::string& nome) { return base.dir() / "obras" / kObra / "projeto" / nome; }
  std::string le(const fs::path& p) {
    // Binary mode keeps the line ends as written, so the contents can be compared byte for byte.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  vz::test::TempBase base;
  std::unique_ptr<PlantorState> st;
  Salvalancamento dlg;
  JanelaPiso j;
  vz::MessageLog log;
  std::vector<std::string> eventos;
  double deltaZoom = 1.5, deltaZoomInOut = 0.2;
};

}  // namespace

TEST_F(ComandosDoPiso, ARefusedSaveChangesNothingEvenOnTheFoundation) {
  struct Caso {
    int32_t LeuDxf, escalonado, pontoBase;
    const char* critica;  // nullptr: refused without a message
  } casos[] = {
      {0, 1, 1, nullptr},
      {1, 0, 1, " Arquitetuna ainda não foi escalonada"},
      {1, 1, 0, " Ponto Base não informado"},
  };
  for (const auto& c : casos) {
    auto piso = PisoCompleto();
    // An accepted save of the foundation empties beams, openings, links and slabs. Using that
    // floor here shows that the refusal comes before any of that clearing.
    piso->PisoAtivo = piso->Cabecalho.NumeroDePisos;  // the foundation
    piso->LeuDxf = c.LeuDxf;
    piso->desenhoescalonado = c.escalonado;
    piso->PontoBaseInformado = c.pontoBase;
    piso->AlterouVinculos = 1;
    // A copy made before the call, so that whole slab and beam records can be compared and not
    // only their counts.
    auto antes = std::make_unique<PlantorState>(*piso);
    log.msgs.clear();
    eventos.clear();
    EXPECT_FALSE(Image35Click(*piso, dlg, j));
    // A floor with no drawing read is refused silently. The other two refusals give exactly one
    // message each.
    ASSERT_EQ(log.msgs.size(), c.critica ? 1u : 0u);
    if (c.critica) {
      EXPECT_EQ(log.msgs[0].titulo, " Crítica da entrada de dados ");
      EXPECT_EQ(log.msgs[0].texto, c.critica);
    }
    EXPECT_TRUE(eventos.empty());
    EXPECT_EQ(piso->AlterouVinculos, 1);
    EXPECT_EQ(piso->NumeroDeVigas, 2);
    EXPECT_EQ(piso->NumeroBarrasViga, 4);
    EXPECT_EQ(piso->numerojanelas, 1);
    EXPECT_EQ(piso->nuvinculos, 2);
    EXPECT_EQ(piso->NumeroDeLajes, 1);
    EXPECT_TRUE(piso->LAJES[1] == antes->LAJES[1]);
    EXPECT_TRUE(piso->Vigas[1] == antes->Vigas[1]);
    EXPECT_FALSE(fs::exists(projeto("piso3.plev10")));
  }
}

TEST_F(ComandosDoPiso, ASaveWritesTheFloorShowsItsStatusAndTheSavedMarker) {
  ASSERT_TRUE(Image35Click(*st, dlg, j));
  EXPECT_EQ(eventos, (std::vector<std::string>{"salvo"}));
  EXPECT_TRUE(log.msgs.empty());
  EXPECT_EQ(dlg.Edit2, "Ok Dados do Piso Salvos ...");
  EXPECT_EQ(dlg.Edit1, kObra);
  EXPECT_EQ(dlg.Edit29, "Tipo");
  // The status texts are filled in although the dialog ends up closed, so they are checked on the
  // object itself.
  EXPECT_FALSE(dlg.visivel);
  EXPECT_FALSE(dlg.AniIndicator1);
  EXPECT_EQ(dlg.copiaarquiterura, 1);
  EXPECT_EQ(dlg.salvaArquitetura, 1);
  EXPECT_EQ(dlg.PisoAtual, 1);
  EXPECT_EQ(dlg.NumeroDeVigasDestino, 2);
  EXPECT_EQ(dlg.NuBarrasVigaDestino, 4);
  // The slab-edge pass ran before the write: the square's area went to the file.
  EXPECT_FLOAT_EQ(st->LAJES[1].area, 16);
  // Looks for the area as a line of its own in the slab file. It would be missing if the file were
  // written before the slab pass had run.
  EXPECT_NE(le(projeto("lajes1.plev10")).find("\n    16.000\n"), std::string::npos);
  EXPECT_TRUE(fs::exists(projeto("ladospoli1.plev10")));
  EXPECT_FALSE(fs::exists(base.dir() / "obras" / kObra / "dxfs" / "piso1.plev10"));
}

TEST_F(ComandosDoPiso, TheFoundationIsSavedWithoutBeamsOpeningsLinksOrSlabs) {
  // The foundation is the floor whose number equals the number of floors, here 3.
  st->PisoAtivo = 3;
  st->Cabecalho.NumeroDePisos = 3;
  ASSERT_TRUE(Image35Click(*st, dlg, j));
  EXPECT_EQ(st->NumeroDeVigas, 0);
  EXPECT_EQ(st->NumeroBarrasViga, 0);
  EXPECT_EQ(st->numerojanelas, 0);
  EXPECT_EQ(st->nuvinculos, 0);
  EXPECT_EQ(st->NumeroDeLajes, 0);
  for (const char* f : {"Vigas3.plev10", "barrasviga3.plev10", "portJanela3.plev10", "lajes3.plev10"})
    EXPECT_EQ(le(projeto(f)), "0\n") << f;
  EXPECT_EQ(le(base.dir() / "obras" / kObra / "OBRA13.vincvg"), "0\n");
  // The column file begins with its count: both columns are kept on the foundation.
  EXPECT_EQ(le(projeto("pilar3.plev10")).substr(0, 2), "2\n");
}

TEST_F(ComandosDoPiso, AFailedWriteIsToldAndTheUnsavedMarkerStays) {
  fs::remove_all(base.dir() / "obras" / kObra / "projeto");
  // A plain file in place of the folder makes every write below it fail, whatever rights the user
  // running the test has.
  std::ofstream(base.dir() / "obras" / kObra / "projeto") << "not a folder";
  // This file lies outside the blocked folder and could be written. Finding "old" in it afterwards
  // shows that one failed file holds back the whole set.
  std::ofstream(base.dir() / "obras" / kObra / "OBRA11.vincvg") << "old\n";
  EXPECT_FALSE(Image35Click(*st, dlg, j));
  EXPECT_TRUE(eventos.empty());
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].titulo, " Crítica da entrada de dados ");
  // rfind with position 0 is a prefix test, which leaves the rest of the message open.
  EXPECT_EQ(log.msgs[0].texto.rfind(" Piso não foi salvo. ", 0), 0u) << log.msgs[0].texto;
  EXPECT_EQ(dlg.Edit2, "Erro... Piso não foi Salvo");
  EXPECT_EQ(le(base.dir() / "obras" / kObra / "OBRA11.vincvg"), "old\n");
}

TEST_F(ComandosDoPiso, EditedLinksMarkOnlyTheBeamRecordsTheModelFileHolds) {
  // A beam file of record 0 and three beams, all calculated.
  const fs::path vg = base.dir() / "obras" / kObra / "OBRA1VG.1";
  {
    vz::RecordFile f;
    ASSERT_TRUE(f.open(vg, sizeof(vz::TVigaCalculo), vz::RecordFile::Mode::ReadWriteCreate));
    for (int32_t n = 0; n <= 3; ++n) {
      vz::TVigaCalculo v{};
      v.Status = 2;
      v.NumeroViga = n;
      ASSERT_TRUE(f.put(n, v));
    }
  }
  st->NumeroDeVigas = 5;
  st->AlterouVinculos = 1;
  // Beams 3..5 have no bars: they keep their places and write as free slots.
  ASSERT_TRUE(Image35Click(*st, dlg, j));
  // Five beams but only records 0 to 3, of 10000 bytes each: marking beams 4 and 5 must not make
  // the file longer.
  EXPECT_EQ(fs::file_size(vg), 4u * 10000u);
  vz::RecordFile f;
  ASSERT_TRUE(f.open(vg, sizeof(vz::TVigaCalculo), vz::RecordFile::Mode::Read));
  for (int32_t n = 0; n <= 3; ++n) {
    vz::TVigaCalculo v{};
    ASSERT_TRUE(f.get(n, v));
    // Record 0 belongs to no beam and keeps its status of 2. Records 1 to 3 drop to 0, which means
    // they have to be calculated again.
    EXPECT_EQ(v.Status, n == 0 ? 2 : 0) << n;
    EXPECT_EQ(v.NumeroViga, n);
  }
  // Saved links need no further marking: a later save leaves a calculated record as it is.
  EXPECT_EQ(st->AlterouVinculos, 0);
  {
    vz::TVigaCalculo v{};
    ASSERT_TRUE(f.get(1, v));
    // Puts beam 1 back to calculated through a second handle, which is closed before the next
    // save. With the links flag already cleared, that save must leave the 2 alone.
    v.Status = 2;
    vz::RecordFile w;
    ASSERT_TRUE(w.open(vg, sizeof(vz::TVigaCalculo), vz::RecordFile::Mode::ReadWrite));
    ASSERT_TRUE(w.put(1, v));
  }
  ASSERT_TRUE(Image35Click(*st, dlg, j));
  vz::TVigaCalculo v1{};
  ASSERT_TRUE(f.get(1, v1));
  EXPECT_EQ(v1.Status, 2);
  EXPECT_TRUE(AlterouDadosCalculo(kObra, 2, 5));  // a floor without a model file is passed over
}

TEST_F(ComandosDoPiso, ClosingWithTheUnsavedMarkerToldThenSaves) {
  // Without the marker, closing succeeds at once, with no message and no file written.
  EXPECT_TRUE(SalvaAoFechar(*st, dlg, j, false));
  EXPECT_TRUE(log.msgs.empty());
  EXPECT_FALSE(fs::exists(projeto("piso1.plev10")));
  EXPECT_TRUE(SalvaAoFechar(*st, dlg, j, true));
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].titulo, " Crítica da entrada de dados ");
  EXPECT_EQ(log.msgs[0].texto, "Piso Ativo não tinha sido  Salvo");
  EXPECT_TRUE(fs::exists(projeto("piso1.plev10")));
  EXPECT_EQ(eventos, (std::vector<std::string>{"salvo"}));
}

TEST_F(ComandosDoPiso, ALoadReplacesTheTablesResetsTheViewAndShowsASavedFloor) {
  ASSERT_TRUE(Image35Click(*st, dlg, j));
  const auto salvo = std::make_unique<PlantorState>(*st);
  PlantorState outro;
  outro.Cabecalho = st->Cabecalho;
  outro.PisoAtivo = 1;
  outro.arquiteturavelha = 0;
  // Both zoom values are zeroed so that the checks below pass only if the load sets them through
  // the pointers in j.
  deltaZoom = 0;
  deltaZoomInOut = 0;
  eventos.clear();
  ASSERT_TRUE(Image36Click(outro, j));
  // The order matters here: the new bitmaps come before the redraw, and the saved marker is set
  // only after the floor is drawn.
  EXPECT_EQ(eventos, (std::vector<std::string>{"bitmaps", "redesenha", "salvo", "limpa"}));
  EXPECT_EQ(outro.NumeroDeVigas, 2);
  EXPECT_TRUE(outro.LAJES[1] == salvo->LAJES[1]);
  EXPECT_TRUE(outro.DXFpilar[1] == salvo->DXFpilar[1]);
  EXPECT_EQ(outro.LeuDxf, 1);
  EXPECT_EQ(outro.PontoBaseInformado, 1);
  EXPECT_EQ(outro.cotapontobasex, 3.5);
  EXPECT_EQ(outro.cotapontobasey, 7.25);
  EXPECT_EQ(outro.PeDireitoCentimetros, 280.0f);
  EXPECT_EQ(deltaZoom, 1.5);
  EXPECT_EQ(deltaZoomInOut, 0.2);
  EXPECT_EQ(outro.vista.XUMAX, 12.5);
  EXPECT_EQ(outro.vista.YUMAX, 9.75);
  EXPECT_EQ(outro.vista.Delta_Rx, 800);
  // World units per pixel, taken from the loaded extent and the canvas: 12.5 / 800 = 0.015625
  // across and 9.75 / 600 = 0.01625 down.
  EXPECT_EQ(outro.vista.Ux, 12.5 / 800);
  EXPECT_EQ(outro.vista.Uy, 9.75 / 600);
}

TEST_F(ComandosDoPiso, AFailedLoadLeavesEveryTableAsItWas) {
  ASSERT_TRUE(Image35Click(*st, dlg, j));
  // Damage the column file; the floor in memory is another one.
  std::ofstream(projeto("pilar1.plev10")) << "3\n1\n";
  PlantorState vivo;
  // A few values unlike those of the saved floor, so that any table replaced before the failure
  // would show.
  vivo.NumeroDeVigas = 1;
  vivo.Vigas[1].numerobarras = 9;
  vivo.qtdlayers = 1;
  vivo.vista.XUMAX = 77;
  vivo.arquiteturavelha = 0;
  eventos.clear();
  EXPECT_FALSE(Image36Click(vivo, j));
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].titulo, " Crítica  de dados ");
  EXPECT_NE(log.msgs[0].texto.find("pilar1.plev10"), std::string::npos);
  EXPECT_TRUE(eventos.empty());
  EXPECT_EQ(vivo.NumeroDeVigas, 1);
  EXPECT_EQ(vivo.Vigas[1].numerobarras, 9);
  EXPECT_EQ(vivo.qtdlayers, 1);
  // The count says one layer but its name was never set. An empty name shows that the file's layer
  // names did not reach the state.
  EXPECT_EQ(vivo.NomeLayers[1].nome[0], '\0');
  EXPECT_EQ(vivo.vista.XUMAX, 77);
  EXPECT_EQ(vivo.LeuDxf, 0);
  // "Recupera A Arquitetura" without architecture-mode copies: the flag stays.
  log.msgs.clear();
  // In this mode the load needs other files, which the ordinary save did not write. The flag stays
  // at 1 after the failure.
  vivo.arquiteturavelha = 1;
  EXPECT_FALSE(Image36Click(vivo, j));
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].texto, " Arquivo Caracteristicas deste Piso não encontrado.");
  EXPECT_EQ(vivo.arquiteturavelha, 1);
}

TEST_F(ComandosDoPiso, AHeaderWithoutExtentKeepsThePreviousWorldWindow) {
  // The zero extent is written to the file, and the load must then leave the old world window and
  // scale in place.
  st->Limitex = 0;
  ASSERT_TRUE(Image35Click(*st, dlg, j));
  PlantorState outro;
  outro.vista.XUMAX = 33;
  outro.vista.Ux = 0.5;
  ASSERT_TRUE(Image36Click(outro, j));
  EXPECT_EQ(outro.vista.XUMAX, 33);
  EXPECT_EQ(outro.vista.Ux, 0.5);
  // Only the world window is kept: the canvas size is still taken over from the window record.
  EXPECT_EQ(outro.vista.R_max, 800);
}
