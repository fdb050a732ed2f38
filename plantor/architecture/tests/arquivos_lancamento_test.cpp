/*
 * Tests saving a floor to its set of files and loading it back, on real files in a temporary base
 * folder. Most tests save the sample floor first, then alter, remove or inspect files and load
 * floor 1 into a new state, checking the tables, the message or the text on disk. A load takes the
 * sizes of the architecture tables from the header file, while the element files carry their own
 * count lines, so damage to the header affects how other files are read. One test works in memory
 * alone, on the cleanup of zero-length bars.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "plantor/architecture/ArquivosDeLancamento.h"
#include "plantor/architecture/tests/PisoExemplo.h"

using namespace vz::plantor;
using namespace vz::plantor::test;
namespace fs = std::filesystem;

namespace {

// The destination counts decide how many element records are written, so copying them from the
// state saves the tables whole. The default call type 0 with salvaArquitetura 1 writes the
// architecture to projeto; type 10 writes it to dxfs as well.
DestinoLancamento destinoDe(const PlantorState& st, int32_t tipochamada = 0, int32_t salvaArquitetura = 1) {
  DestinoLancamento d;
  d.PisoAtual = st.PisoAtivo;
  d.salvaArquitetura = salvaArquitetura;
  d.tipochamada = tipochamada;
  d.NuBarrasVigaDestino = st.NumeroBarrasViga;
  d.numerojanelasDestino = st.numerojanelas;
  d.NumeroDeVigasDestino = st.NumeroDeVigas;
  d.nuvinculosDestino = st.nuvinculos;
  d.NumeroDeLajesDestino = st.NumeroDeLajes;
  return d;
}

// Counts line ends, so a last line without one is not counted, and a file that cannot be opened
// gives 0.
std::size_t linhas(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), {});
  return std::size_t(std::count(s.begin(), s.end(), '\n'));
}

// Binary mode keeps the bytes as they are on disk, carriage returns included. A missing file reads
// as an empty string, so an empty result alone does not prove that the file exists.
std::string le(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the next
// line can already load the file.
void escreve(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// Stays on floor 1 of the sample project, the one the load helper reads; the folder matters for
// the architecture files, which can also live in dxfs.
fs::path caminho(ArquivoPiso a, PastaArquitetura pasta = PastaArquitetura::Projeto) {
  return CaminhoArquivoPiso(a, kObra, 1, pasta);
}

// Records 1..n of two tables, entry by entry.
template <class Tab>
void mesmosRegistros(const Tab& a, const Tab& b, int32_t n, const char* nome) {
  // Entry 0 is skipped because records start at 1. The name and index go into the failure text, as
  // EXPECT_TRUE on a comparison does not say which record differed.
  for (int32_t i = 1; i <= n; ++i) EXPECT_TRUE(a[i] == b[i]) << nome << " " << i;
}

// Compares with exact equality, floating values included, which works because the sample floor
// holds values its print formats keep. Of the links only the count is compared: their last integer
// is not saved, so whole records could differ after a correct load.
void mesmoPiso(const PlantorState& a, const PlantorState& b) {
  EXPECT_EQ(a.qtdlayers, b.qtdlayers);
  EXPECT_EQ(a.NumeroDeLinhasDXF, b.NumeroDeLinhasDXF);
  EXPECT_EQ(a.NumeroDeCirculosDXF, b.NumeroDeCirculosDXF);
  EXPECT_EQ(a.NumeroDeArcosDXF, b.NumeroDeArcosDXF);
  EXPECT_EQ(a.NumeroDePolilinesDXF, b.NumeroDePolilinesDXF);
  EXPECT_EQ(a.NumeroDeTextosDXF, b.NumeroDeTextosDXF);
  EXPECT_EQ(a.numerolinhasaux, b.numerolinhasaux);
  EXPECT_EQ(a.NumeroDePontosDxf, b.NumeroDePontosDxf);
  EXPECT_EQ(a.desenhoescalonado, b.desenhoescalonado);
  EXPECT_EQ(a.NumeroLayerViga, b.NumeroLayerViga);
  EXPECT_EQ(a.NumeroLayerEscala, b.NumeroLayerEscala);
  EXPECT_EQ(a.NumeroLayerParede, b.NumeroLayerParede);
  EXPECT_EQ(a.NumeroLayerPorta, b.NumeroLayerPorta);
  EXPECT_EQ(a.NumeroLayerJanela, b.NumeroLayerJanela);
  EXPECT_EQ(a.NumeroLayerLaje, b.NumeroLayerLaje);
  EXPECT_EQ(a.NumeroLayerPilar, b.NumeroLayerPilar);
  EXPECT_EQ(a.Limitex, b.Limitex);
  EXPECT_EQ(a.Limitey, b.Limitey);
  EXPECT_EQ(a.PontoBaseInformado, b.PontoBaseInformado);
  EXPECT_EQ(a.pontobasex, b.pontobasex);
  EXPECT_EQ(a.pontobasey, b.pontobasey);
  EXPECT_EQ(a.cotapontobasex, b.cotapontobasex);
  EXPECT_EQ(a.cotapontobasey, b.cotapontobasey);
  EXPECT_EQ(a.MinimoDxfX, b.MinimoDxfX);
  EXPECT_EQ(a.MinimoDxfY, b.MinimoDxfY);
  EXPECT_EQ(a.MaximoDxfX, b.MaximoDxfX);
  EXPECT_EQ(a.MaximoDxfY, b.MaximoDxfY);
  mesmosRegistros(a.NomeLayers, b.NomeLayers, a.qtdlayers, "layer");
  mesmosRegistros(a.DXFlinha, b.DXFlinha, a.NumeroDeLinhasDXF, "linha");
  mesmosRegistros(a.DXFcirculo, b.DXFcirculo, a.NumeroDeCirculosDXF, "circulo");
  mesmosRegistros(a.DXFarco, b.DXFarco, a.NumeroDeArcosDXF, "arco");
  mesmosRegistros(a.DXFpoliline, b.DXFpoliline, a.NumeroDePolilinesDXF, "polilinha");
  // Runs over the whole pool and not just the sides in use, because the file holds every entry;
  // the sample sets entry 6011 for this.
  mesmosRegistros(a.DXFladospoliline, b.DXFladospoliline, kMaxLadosPoliline, "vertice");
  mesmosRegistros(a.DXFtexto, b.DXFtexto, a.NumeroDeTextosDXF, "texto");
  mesmosRegistros(a.DXFponto, b.DXFponto, a.NumeroDePontosDxf, "ponto");
  mesmosRegistros(a.DXFaux, b.DXFaux, a.numerolinhasaux, "auxiliar");
  EXPECT_EQ(a.NumeroDePilaresDxf, b.NumeroDePilaresDxf);
  mesmosRegistros(a.DXFpilar, b.DXFpilar, a.NumeroDePilaresDxf, "pilar");
  EXPECT_EQ(a.NumeroDeVigas, b.NumeroDeVigas);
  mesmosRegistros(a.Vigas, b.Vigas, a.NumeroDeVigas, "viga");
  EXPECT_EQ(a.NumeroBarrasViga, b.NumeroBarrasViga);
  mesmosRegistros(a.BarrasDaViga, b.BarrasDaViga, a.NumeroBarrasViga, "barra");
  EXPECT_EQ(a.numerojanelas, b.numerojanelas);
  mesmosRegistros(a.DXFjanela, b.DXFjanela, a.numerojanelas, "janela");
  EXPECT_EQ(a.NumeroDeLajes, b.NumeroDeLajes);
  mesmosRegistros(a.LAJES, b.LAJES, a.NumeroDeLajes, "laje");
  EXPECT_EQ(a.nuvinculos, b.nuvinculos);
  EXPECT_EQ(a.numerodajuncao, b.numerodajuncao);
  // The field holds the last junction number, not a count: 302 - 300 gives the 2 records to
  // compare.
  mesmosRegistros(a.tabjuncao, b.tabjuncao, a.numerodajuncao - kJuncaoBase, "juncao");
  EXPECT_EQ(a.numerodadosptexpande, b.numerodadosptexpande);
  mesmosRegistros(a.ptexpande, b.ptexpande, a.numerodadosptexpande, "ptexpande");
}

// GoogleTest builds a new fixture for each test, so each one starts with its own base folder and
// files left by one test are not seen by the next.
class ArquivosDeLancamentoTest : public ::testing::Test {
 protected:
  void SetUp() override { criaPastasDaObra(base); }
  // Saves `st` as floor 1 and reads it back into a fresh state.
  std::unique_ptr<PlantorState> salvaELe(PlantorState& st, LeituraDoPiso* r = nullptr) {
    std::string erro;
    EXPECT_TRUE(GravaArquivosDeLancamento(st, kObra, destinoDe(st), zoom, &erro)) << erro;
    return le1(r);
  }
  // Without r the load is expected to succeed and a refusal fails the test. With r the caller
  // judges the result, and still gets the state, whatever the load left in it. The flag velha
  // loads the architecture kept in dxfs instead of the one in projeto.
  std::unique_ptr<PlantorState> le1(LeituraDoPiso* r = nullptr, bool velha = false) {
    auto novo = std::make_unique<PlantorState>();
    ZoomDoPiso z;
    LeituraDoPiso res = LeArquivosDeLancamento(*novo, z, kObra, 1, velha);
    lidoZoom = z;
    if (r) *r = res;
    else EXPECT_TRUE(res.ok) << res.texto;
    return novo;
  }
  vz::test::TempBase base;
  // Both values differ from each other and fit in three decimals, so the header shows them as
  // 1.500 and 0.200 and a swap would be noticed.
  ZoomDoPiso zoom{1.5, 0.2};
  ZoomDoPiso lidoZoom;
};

}  // namespace

// Loads by hand instead of through le1, because the target state must hold a marked link before
// the load runs.
TEST_F(ArquivosDeLancamentoTest, AFloorUsingEveryTableComesBackFieldByField) {
  auto st = PisoCompleto();
  // The seventh integer of a link is not in the file: it keeps what the table held.
  auto novo = std::make_unique<PlantorState>();
  // 42 is neither the 7 of the saved floor nor the 0 of a cleared field, so finding it afterwards
  // shows that the load left this field alone.
  novo->vinculo[1].vigas[4] = 42;
  std::string erro;
  ASSERT_TRUE(GravaArquivosDeLancamento(*st, kObra, destinoDe(*st), zoom, &erro)) << erro;
  ZoomDoPiso z;
  LeituraDoPiso r = LeArquivosDeLancamento(*novo, z, kObra, 1, false);
  ASSERT_TRUE(r.ok) << r.texto;
  mesmoPiso(*st, *novo);
  EXPECT_EQ(z.DeltaZoom, 1.5);
  EXPECT_EQ(z.DeltaZoomINOUT, 0.2);
  // Only the first four are compared; the fifth is the field that is not in the file.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(novo->vinculo[1].vigas[i], st->vinculo[1].vigas[i]);
  EXPECT_EQ(novo->vinculo[1].liberado, 1);
  EXPECT_EQ(novo->vinculo[1].viga, 2);
  EXPECT_EQ(novo->vinculo[1].vigas[4], 42);
  // Texts and layer names that are empty, blank-led or full length.
  EXPECT_STREQ(novo->NomeLayers[1].nome, "");
  EXPECT_STREQ(novo->NomeLayers[2].nome, "  PAREDE com blanks ");
  EXPECT_EQ(std::string(novo->NomeLayers[3].nome), std::string(59, 'L'));
  EXPECT_STREQ(novo->DXFtexto[2].texto, "");
  EXPECT_STREQ(novo->DXFtexto[3].texto, "   quarto  2 ");
  EXPECT_EQ(std::string(novo->DXFtexto[4].texto), std::string(79, 'T'));
  EXPECT_EQ(novo->LAJES[1].idvertice[2], 2147483647);
  EXPECT_EQ(novo->LAJES[1].idvertice[4], -5);
}

// Other programs read these files line by line, so the number of lines per record is part of the
// format: one line more or less would shift every value after it.
TEST_F(ArquivosDeLancamentoTest, EveryFileHasItsFixedLineCounts) {
  auto st = PisoCompleto();
  std::string erro;
  ASSERT_TRUE(GravaArquivosDeLancamento(*st, kObra, destinoDe(*st), zoom, &erro)) << erro;
  // Each figure is lines per record times records, plus the count line where a file has one: two
  // beams give 1 + 123 * 2 = 247. The junction file has two leading lines, then 2 * 2 and 3 * 3.
  // Architecture files have no count line, since their counts are in the header. The side pool is
  // fixed at 2 * 6011 = 12022 lines, whatever the polylines use.
  struct Caso {
    ArquivoPiso a;
    std::size_t esperado;
  } casos[] = {
      {ArquivoPiso::Cabecalho, 29},
      {ArquivoPiso::Layers, 3 * 3},
      {ArquivoPiso::Pontos, 6 * 3},
      {ArquivoPiso::Linhas, 6 * 2},
      {ArquivoPiso::Circulos, 4 * 1},
      {ArquivoPiso::Arcos, 6 * 1},
      {ArquivoPiso::Polilines, 4 * 2},
      {ArquivoPiso::LadosPoli, 12022},
      {ArquivoPiso::Textos, 6 * 4},
      {ArquivoPiso::LinhasAux, 5 * 2},
      {ArquivoPiso::Vinculos, 1 + 6 * 2},
      {ArquivoPiso::Vigas, 1 + 123 * 2},
      {ArquivoPiso::Barras, 1 + 79 * 4},
      {ArquivoPiso::Janelas, 1 + 12 * 1},
      {ArquivoPiso::Juncoes, 2 + 2 * 2 + 3 * 3},
      {ArquivoPiso::Pilares, 1 + 108 * 2},
      {ArquivoPiso::Lajes, 1 + 306 * 1},
  };
  for (const auto& c : casos) EXPECT_EQ(linhas(caminho(c.a)), c.esperado) << NomeArquivoPiso(c.a, kObra, 1);
  // The link file lies in the project folder itself, every other one in projeto.
  EXPECT_TRUE(fs::exists(base.dir() / "obras" / kObra / "OBRA11.vincvg"));
  EXPECT_TRUE(fs::exists(base.dir() / "obras" / kObra / "projeto" / "Vigas1.plev10"));
  // Lines of the records as the other copies of the program print them.
  const std::string pilar = le(caminho(ArquivoPiso::Pilares));
  // The 34 characters are six short lines of 2 and two numbers of 11, line ends included. The
  // short lines are the column count 2 and then the first column's five integers.
  EXPECT_EQ(pilar.substr(0, 34), "2\n1\n1\n4\n2\n7\n     0.000\n     0.000\n");
  // The section sizes bw 20 and h 40 are printed three columns wide, each followed by a line with
  // 0.
  EXPECT_NE(pilar.find("\n 20\n  0\n 40\n  0\n"), std::string::npos);
  const std::string cab = le(caminho(ArquivoPiso::Cabecalho));
  // Fixes the order and formats in one stretch of the header: the two limits, the two zoom values,
  // the base point flag, then the base point with four decimals instead of three.
  EXPECT_NE(cab.find("\n    12.500\n     9.750\n     1.500\n     0.200\n1\n    1.2345\n    2.5000\n"),
            std::string::npos);
}

// A floor without records must still save and load. Element files then hold just their count, the
// line file is empty because its count is in the header, and the junction file says 300, the
// number that stands for no junction yet.
TEST_F(ArquivosDeLancamentoTest, EmptyTablesWriteCountLinesAndTheWholeVertexPool) {
  PlantorState st;
  std::string erro;
  ASSERT_TRUE(GravaArquivosDeLancamento(st, kObra, destinoDe(st), zoom, &erro)) << erro;
  EXPECT_EQ(le(caminho(ArquivoPiso::Vigas)), "0\n");
  EXPECT_EQ(le(caminho(ArquivoPiso::Lajes)), "0\n");
  EXPECT_EQ(le(caminho(ArquivoPiso::Juncoes)), "0\n300\n");
  EXPECT_EQ(le(caminho(ArquivoPiso::Linhas)), "");
  EXPECT_EQ(linhas(caminho(ArquivoPiso::LadosPoli)), 12022u);
  auto novo = le1();
  EXPECT_EQ(novo->NumeroDeVigas, 0);
  EXPECT_EQ(novo->numerodajuncao, 300);
}

// Goes through three saves and loads that depend on each other: mode 10 fills both folders, the
// projeto header is then spoiled on purpose, and the last save must leave that spoiled header as
// it is.
TEST_F(ArquivosDeLancamentoTest, ArchitectureGoesToDxfsInArchitectureModeAndNowhereWithoutTheChoice) {
  auto st = PisoCompleto();
  std::string erro;
  ASSERT_TRUE(GravaArquivosDeLancamento(*st, kObra, destinoDe(*st, 10, 1), zoom, &erro)) << erro;
  for (ArquivoPiso a : {ArquivoPiso::Cabecalho, ArquivoPiso::Layers, ArquivoPiso::Pontos, ArquivoPiso::Linhas,
                        ArquivoPiso::Circulos, ArquivoPiso::Arcos, ArquivoPiso::Polilines, ArquivoPiso::LadosPoli,
                        ArquivoPiso::Textos, ArquivoPiso::LinhasAux}) {
    EXPECT_EQ(le(caminho(a, PastaArquitetura::Dxfs)), le(caminho(a))) << NomeArquivoPiso(a, kObra, 1);
    // Two missing files would both read as empty and match above, so the header is also required
    // to have content.
    EXPECT_FALSE(le(caminho(a)).empty() && a == ArquivoPiso::Cabecalho);
  }
  // The floor kept in dxfs is what "Recupera A Arquitetura" loads.
  escreve(caminho(ArquivoPiso::Cabecalho), "garbage\n");
  // The projeto header is unreadable at this point, so a successful load with two lines can only
  // have come from dxfs.
  auto velho = le1(nullptr, true);
  EXPECT_EQ(velho->NumeroDeLinhasDXF, 2);

  // Neither architecture mode nor the architecture choice: only the element files change.
  auto outro = PisoCompleto();
  // One line and one beam instead of two make the floor differ in both groups, so the checks can
  // tell which files the save rewrote.
  outro->NumeroDeLinhasDXF = 1;
  outro->NumeroDeVigas = 1;
  const std::string linhaAntes = le(caminho(ArquivoPiso::Linhas));
  ASSERT_TRUE(GravaArquivosDeLancamento(*outro, kObra, destinoDe(*outro, 99, 0), zoom, &erro)) << erro;
  EXPECT_EQ(le(caminho(ArquivoPiso::Linhas)), linhaAntes);
  // The spoiled text doubles as a marker: had the save written the architecture, a proper header
  // would stand here.
  EXPECT_EQ(le(caminho(ArquivoPiso::Cabecalho)), "garbage\n");
  EXPECT_EQ(linhas(caminho(ArquivoPiso::Vigas)), 1u + 123u);
}

// The counts of the destination win over those of the state, both for the records written and for
// the count line. The state keeps two beams, yet the file holds 1 + 123 lines; a count of 0 leaves
// the line "0" alone.
TEST_F(ArquivosDeLancamentoTest, DestinationCountsWriteOnlyTheFirstRecords) {
  auto st = PisoCompleto();
  DestinoLancamento d = destinoDe(*st);
  d.NumeroDeVigasDestino = 1;
  d.NuBarrasVigaDestino = 0;
  d.nuvinculosDestino = 1;
  d.NumeroDeLajesDestino = 0;
  d.numerojanelasDestino = 0;
  std::string erro;
  ASSERT_TRUE(GravaArquivosDeLancamento(*st, kObra, d, zoom, &erro)) << erro;
  EXPECT_EQ(linhas(caminho(ArquivoPiso::Vigas)), 1u + 123u);
  EXPECT_EQ(le(caminho(ArquivoPiso::Barras)), "0\n");
  EXPECT_EQ(linhas(caminho(ArquivoPiso::Vinculos)), 1u + 6u);
  EXPECT_EQ(le(caminho(ArquivoPiso::Lajes)), "0\n");
  EXPECT_EQ(le(caminho(ArquivoPiso::Janelas)), "0\n");
}

// Needs no files, so it does not use the fixture. It checks that dropping a bar shortens the
// beam's list without moving or deleting the record in the bar table, whose indices other records
// may hold.
TEST(LimpaBarrasDasVigas, ZeroLengthBarsLeaveTheListInOrderAndStayInTheTable) {
  PlantorState st;
  st.NumeroDeVigas = 1;
  st.NumeroBarrasViga = 5;
  TViga& v = st.Vigas[1];
  v.tiposecao = 1;
  v.numerobarras = 5;
  for (int l = 1; l <= 5; ++l) {
    // Position l holds bar 6 - l, so the list reads 5, 4, 3, 2, 1. A cleanup that mixed up
    // positions and bar numbers would then give a different result.
    v.barras[l] = 6 - l;  // list order differs from table order
    TBarraViga& b = st.BarrasDaViga[6 - l];
    b.bwlinhaviga = 40;
    b.hlinhaviga = 8;
    b.xcentroinicio = l;
    b.ycentroinicio = 2;
    // Positions 2 and 4, which are bars 4 and 2, get ends 0.00009 apart in x and in y, just under
    // the 0.0001 at which a bar counts as having length. Bars 5, 3 and 1 must remain, in that
    // order.
    const bool nula = l == 2 || l == 4;
    b.xcentrofim = nula ? l + 0.00009 : l + 1;
    b.ycentrofim = nula ? 2 - 0.00009 : 2;
  }
  st.BarrasDaViga[1].ycentrofim = 2.0001;  // position 5: 0.0001 apart in y is not zero length
  // With x now the same at both ends, y alone separates them, so a bar may be dropped only if it
  // is short on both axes.
  st.BarrasDaViga[1].xcentrofim = 5;
  LimpaBarrasDasVigas(st, 1);
  EXPECT_EQ(v.numerobarras, 3);
  EXPECT_EQ(v.barras[1], 5);
  EXPECT_EQ(v.barras[2], 3);
  EXPECT_EQ(v.barras[3], 1);
  // The list closes up over the dropped bars, and the slot right after its new end must be cleared
  // rather than keep an old bar number.
  EXPECT_EQ(v.barras[4], 0);
  for (int b = 1; b <= 5; ++b) {
    // The loop covers bars 2 and 4 as well: flanges are cleared even on the bars that left the
    // list, because the beam's tiposecao is 1.
    EXPECT_EQ(st.BarrasDaViga[b].bwlinhaviga, 0) << b;
    EXPECT_EQ(st.BarrasDaViga[b].hlinhaviga, 0) << b;
  }
  // A T beam keeps its flanges.
  st.Vigas[1].tiposecao = 3;
  // Bar 1 is still in the list, so the second cleanup does reach it; what spares its flange is the
  // section type 3. The list stays at 3 bars, as there is nothing left to drop.
  st.BarrasDaViga[1].bwlinhaviga = 40;
  LimpaBarrasDasVigas(st, 1);
  EXPECT_EQ(st.BarrasDaViga[1].bwlinhaviga, 40);
  EXPECT_EQ(v.numerobarras, 3);
}

// Rewrites the saved files in place with other line ends, then expects the same floor. Numbers may
// have blanks before them, but in names and texts the blanks are content and must be kept.
TEST_F(ArquivosDeLancamentoTest, CrLfLeadingBlanksAndALastLineWithoutItsEndReadTheSame) {
  auto st = PisoCompleto();
  std::string erro;
  ASSERT_TRUE(GravaArquivosDeLancamento(*st, kObra, destinoDe(*st), zoom, &erro)) << erro;
  for (const auto& e : fs::recursive_directory_iterator(base.dir() / "obras")) {
    if (!e.is_regular_file()) continue;
    std::string s = le(e.path()), t;
    for (char c : s) {
      if (c == '\n') t += '\r';
      t += c;
    }
    // Every line end is now two characters, so dropping two removes the last one whole. The check
    // for empty text matters because size() - 2 would wrap around to a huge length.
    if (!t.empty()) t.resize(t.size() - 2);  // the last line without its end
    escreve(e.path(), t);
  }
  // Numbers with blanks before them, as any printf width gives.
  std::string pilar = le(caminho(ArquivoPiso::Pilares));
  // The blanks go in front of the first number only, the column count, which must still read as 2.
  escreve(caminho(ArquivoPiso::Pilares), "   " + pilar);
  auto novo = le1();
  mesmoPiso(*st, *novo);
  EXPECT_STREQ(novo->NomeLayers[2].nome, "  PAREDE com blanks ");
  // With the new line ends this line holds a lone carriage return, which must not end up in the
  // text.
  EXPECT_STREQ(novo->DXFtexto[2].texto, "");
}

// The required files in the load's order, with the message each one gives when missing.
TEST_F(ArquivosDeLancamentoTest, AMissingFileGivesItsOwnMessageInTheLoadsOrder) {
  // The order of the entries is the order in which the load opens the files, and the loops below
  // rely on it: when entry i and those after it are missing, the message expected is that of entry
  // i.
  struct Caso {
    ArquivoPiso a;
    const char* mensagem;
  } casos[] = {
      {ArquivoPiso::Cabecalho, " Arquivo Caracteristicas deste Piso não encontrado."},
      {ArquivoPiso::Layers, " Arquivo de Layers deste Piso não encontrado."},
      {ArquivoPiso::Vigas, " Arquivo Das Vigas deste Piso não encontrado."},
      {ArquivoPiso::Barras, " Arquivo Das Barras das Vigas deste Piso não encontrado."},
      {ArquivoPiso::LinhasAux, " Arquivo Das Linhas Auxiliares deste Piso não encontrado."},
      {ArquivoPiso::Pilares, " Arquivo Dos Pilares deste Piso não encontrado."},
      {ArquivoPiso::Pontos, " Arquivo Dos Pontos deste Piso não encontrado."},
      {ArquivoPiso::Linhas, " Arquivo Das Linhas deste Piso não encontrado."},
      {ArquivoPiso::Circulos, " Arquivo Dos Circulos deste Piso não encontrado."},
      {ArquivoPiso::Arcos, " Arquivo Dos Arcos deste Piso não encontrado."},
      {ArquivoPiso::Polilines, " Arquivo Das Polilinhas deste Piso não encontrado."},
      {ArquivoPiso::LadosPoli, " Arquivo Dos dados das Polilinhas deste Piso não encontrado."},
      {ArquivoPiso::Textos, " Arquivo Dos Testos deste Piso não encontrado."},
  };
  auto st = PisoCompleto();
  std::string erro;
  ASSERT_TRUE(GravaArquivosDeLancamento(*st, kObra, destinoDe(*st), zoom, &erro)) << erro;
  // Lies inside the base folder, so the files can be moved by rename, which does not work across
  // file systems, and they vanish with the base.
  const fs::path guarda = base.dir() / "guarda";
  fs::create_directories(guarda);
  // Each missing file alone, and with every later file missing too: the first one speaks.
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    // The first pass moves away file i alone, the second file i and the ones listed after it. Both
    // renames use the same bound, so each pass puts back exactly what it took and the next starts
    // from a full set.
    for (bool tambemOsSeguintes : {false, true}) {
      for (std::size_t k = i; k < (tambemOsSeguintes ? std::size(casos) : i + 1); ++k)
        fs::rename(caminho(casos[k].a), guarda / std::to_string(k));
      PlantorState lido;
      ZoomDoPiso z;
      LeituraDoPiso r = LeArquivosDeLancamento(lido, z, kObra, 1, false);
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.texto, casos[i].mensagem);
      for (std::size_t k = i; k < (tambemOsSeguintes ? std::size(casos) : i + 1); ++k)
        fs::rename(guarda / std::to_string(k), caminho(casos[k].a));
    }
  }
  // Junctions, openings, links and slabs have no message: missing, their tables are empty.
  for (ArquivoPiso a : {ArquivoPiso::Juncoes, ArquivoPiso::Janelas, ArquivoPiso::Vinculos, ArquivoPiso::Lajes})
    fs::remove(caminho(a));
  // Called without a result to fill, so the load itself must succeed although four files are gone.
  auto novo = le1();
  EXPECT_EQ(novo->numerodadosptexpande, 0);
  EXPECT_EQ(novo->numerodajuncao, 300);
  EXPECT_EQ(novo->numerojanelas, 0);
  EXPECT_EQ(novo->nuvinculos, 0);
  EXPECT_EQ(novo->NumeroDeLajes, 0);
  // The beams still arrive, so the missing optional files emptied their own tables and did not cut
  // the load short.
  EXPECT_EQ(novo->NumeroDeVigas, 2);
}

// The number on disk is the base for the next junction and, less 300, for its place in the table.
// A value below 300 would give a negative index, so the load raises it to 300.
TEST_F(ArquivosDeLancamentoTest, AJunctionCountBelowTheBaseIsHeldToItSoTheNextJunctionCountsFromIt) {
  // The junction file's second line is the last junction's number (300: none).
  auto st = PisoCompleto();
  std::string erro;
  ASSERT_TRUE(GravaArquivosDeLancamento(*st, kObra, destinoDe(*st), zoom, &erro)) << erro;
  // The file's first line is the number of expansion records, 0 here, and the second the last
  // junction number. The cases run from the lowest 32-bit integer, where subtracting 300 would
  // overflow, up to 300 itself, which is valid and must stay.
  struct Caso {
    const char* conteudo;
    int32_t lido, seguinte;
  } casos[] = {{"0\n-2147483648\n", 300, 301}, {"0\n-1\n", 300, 301}, {"0\n0\n", 300, 301},
               {"0\n300\n", 300, 301}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.conteudo);
    escreve(caminho(ArquivoPiso::Juncoes), c.conteudo);
    LeituraDoPiso r;
    auto lido = le1(&r);
    ASSERT_TRUE(r.ok) << r.texto;
    EXPECT_EQ(lido->numerodajuncao, c.lido);
    // From 300 the next number is 301, and 301 - 300 = 1 puts its record in the first entry,
    // checked on the next line.
    EXPECT_EQ(lido->AcrescentaJuncao(4, 5), c.seguinte);
    EXPECT_EQ(lido->tabjuncao[1].viga1, 4);
  }
}

// A refused load must name the file at fault and, for a count, give the number found. Each case
// replaces one file of a good set, so the message can come from nowhere else.
TEST_F(ArquivosDeLancamentoTest, CountsAboveCapacityShortAndDamagedFilesAreRefusedNamingTheFile) {
  auto st = PisoCompleto();
  std::string erro;
  ASSERT_TRUE(GravaArquivosDeLancamento(*st, kObra, destinoDe(*st), zoom, &erro)) << erro;
  struct Caso {
    ArquivoPiso a;
    std::string conteudo;
    const char* trecho;
  } casos[] = {
      {ArquivoPiso::Vigas, "200\n", "Vigas1.plev10 deste Piso tem 200 registros; a tabela comporta no máximo 199"},
      {ArquivoPiso::Barras, "1200\n", "barrasviga1.plev10 deste Piso tem 1200"},
      {ArquivoPiso::Pilares, "202\n", "pilar1.plev10 deste Piso tem 202"},
      {ArquivoPiso::Lajes, "200\n", "lajes1.plev10 deste Piso tem 200"},
      {ArquivoPiso::Janelas, "200\n", "portJanela1.plev10 deste Piso tem 200"},
      {ArquivoPiso::Vinculos, "100\n", "OBRA11.vincvg deste Piso tem 100"},
      {ArquivoPiso::Juncoes, "700\n300\n", "expandejuncao1.plev10 deste Piso tem 700"},
      {ArquivoPiso::Juncoes, "0\n450\n", "expandejuncao1.plev10 deste Piso tem 150"},
      {ArquivoPiso::Vigas, "-1\n", "Vigas1.plev10 deste Piso está danificado"},
      {ArquivoPiso::Pilares, "1\n1\n1\n", "pilar1.plev10 deste Piso está incompleto ou danificado (linha 4)"},
      {ArquivoPiso::Linhas, "1.0\n", "linha1.plev10 deste Piso está incompleto ou danificado"},
      {ArquivoPiso::LadosPoli, "1.0\n2.0\n", "ladospoli1.plev10 deste Piso está incompleto ou danificado (linha 3)"},
      {ArquivoPiso::Polilines, "3\n6010\n0.0\n1\n2\n4\n0.0\n2\n", "polili1.plev10 deste Piso está danificado"},
  };
  for (const auto& c : casos) {
    // The good content is kept and written back at the end of the round; otherwise the next case
    // could be refused because of this one's damage.
    const std::string velho = le(caminho(c.a));
    escreve(caminho(c.a), c.conteudo);
    PlantorState lido;
    ZoomDoPiso z;
    LeituraDoPiso r = LeArquivosDeLancamento(lido, z, kObra, 1, false);
    EXPECT_FALSE(r.ok) << c.trecho;
    EXPECT_NE(r.texto.find(c.trecho), std::string::npos) << r.texto;
    escreve(caminho(c.a), velho);
  }
  // Header counts are checked before any architecture file is read with them.
  std::string cab = le(caminho(ArquivoPiso::Cabecalho));
  // Only the first line changes, to 40, while everything from its line end onward stays, so the
  // refusal can only come from that count, one above its limit of 39.
  escreve(caminho(ArquivoPiso::Cabecalho), "40" + cab.substr(cab.find('\n')));
  LeituraDoPiso r;
  le1(&r);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.texto.find("piso1.plev10 deste Piso tem 40 registros; a tabela comporta no máximo 39"),
            std::string::npos)
      << r.texto;
  // A slab vertex identifier beyond 32 bits is not a value of the file.
  escreve(caminho(ArquivoPiso::Cabecalho), cab);
  std::string lajes = le(caminho(ArquivoPiso::Lajes));
  const std::size_t p = lajes.find("\n2147483647\n");
  ASSERT_NE(p, std::string::npos);
  // The search text is 12 characters long, ten digits and two line ends, so p + 12 resumes right
  // after it. 4294967296 is 2 to the 32nd, whose low 32 bits are zero: a reader that cut the value
  // would accept it as 0.
  escreve(caminho(ArquivoPiso::Lajes), lajes.substr(0, p) + "\n4294967296\n" + lajes.substr(p + 12));
  le1(&r);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.texto.find("lajes1.plev10"), std::string::npos) << r.texto;
}

// The code becomes a folder name, so one that climbs out, contains a separator or is empty must be
// refused by both save and load, before a path is built from it.
TEST_F(ArquivosDeLancamentoTest, AProjectCodeThatLeavesTheProjectFolderIsRefused) {
  auto st = PisoCompleto();
  for (const char* obra : {"../OBRA1", "A/B", ""}) {
    std::string erro;
    EXPECT_FALSE(GravaArquivosDeLancamento(*st, obra, destinoDe(*st), zoom, &erro)) << obra;
    EXPECT_NE(erro.find("Código de obra inválido"), std::string::npos);
    PlantorState lido;
    ZoomDoPiso z;
    EXPECT_FALSE(LeArquivosDeLancamento(lido, z, obra, 1, false).ok) << obra;
  }
  // The refused saves must also leave nothing behind in the folder above the projects.
  EXPECT_FALSE(fs::exists(base.dir() / "obras" / "piso1.plev10"));
}
