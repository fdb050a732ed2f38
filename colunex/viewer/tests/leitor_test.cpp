/*
 * Feeds small hand-built drawings to the element reader and the sheet reader and compares the
 * lines, texts, circles and messages they give back. For elements, the builders return one field
 * per line, and a test joins them between a 900 header with the scale and a closing -1. The reader
 * takes fields by position, so a builder with one field too many or too few shifts what follows
 * it. The helper le starts from empty state on each call, so no scale, count or table carries over
 * between drawings. Sheets use another layout, with counted lists and several numbers on a line.
 */
#include <gtest/gtest.h>

#include <string>

#include "colunex/viewer/leitor.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;

namespace {

namespace fs = std::filesystem;

// Record builders of the drawing format.
std::string reta(int x1, int y1, int x2, int y2, int pena) {
  return cformat("0\n%d\n%d\n%d\n%d\n%d\n", x1, y1, x2, y2, pena);
}
// The defaults, unit 0 and grade 50, select the metric diameters; the callout test changes one of
// them at a time.
std::string trailer(int tipo, int unit = 0, int aco = 50) {
  std::string s = cformat("901\n%d\n%d\n%d\n0\n250\n0.1\n2.0\n", tipo, unit, aco);
  // These values fill the record up to its end. The callout test puts a bar right behind it, so a
  // shorter trailer would take fields from that bar.
  for (int i = 0; i < 20; ++i) s += "1\n";
  return s;
}
// The argument bitola is an index into a diameter row, not a diameter: 3 reads as 12,5 and 0 as
// 6,3 in the metric row. The length is written without decimals.
std::string barra(int x1, int y1, int x2, int y2, int n, int bitola, int tabela, double len, int e, int codigo) {
  return cformat("2\n%d\n%d\n%d\n%d\n0\n0\n0\n0\n600\n300\n%d\n%d\n%d\n%.0f\n%d\n%d\n", x1, y1, x2, y2, n, bitola,
                 tabela, len, e, codigo);
}

struct Leitura {
  EstadoLeitor st;
  ModeloDesenho m;
  ResultadoLeitura r;
};

// With no plan path the scale comes from the header alone. State, model and result are returned
// together so that a test can check how they agree.
Leitura le(const std::string& dados, const fs::path& plano = {}) {
  Leitura l;
  l.r = LeDesenhoElementoTexto(dados, plano, l.st, l.m);
  return l;
}

TEST(LeitorDesenho, ColumnDrawingAtScaleOneFromTheGoldenFile) {
  EstadoLeitor st;
  ModeloDesenho m;
  auto r = LeDesenhoElemento(fs::path(VZ_DESENHOS_PILAR) / "ret_20x40_4.txt", {}, st, m);
  ASSERT_TRUE(r.existe);
  EXPECT_EQ(r.mensagem, "");
  EXPECT_EQ(st.ESCALAux, 1);
  EXPECT_EQ(st.TipoDeDesenho, 80);
  EXPECT_EQ(st.AcoPrinc, 50);
  // The frame's first line as it stands in the file.
  ASSERT_GT(m.EditRetas.size(), 0);
  EXPECT_EQ(m.EditRetas.itens[0].x1, 1);
  EXPECT_EQ(m.EditRetas.itens[0].y2, 800);
  EXPECT_EQ(m.EditRetas.itens[0].pena, 3);
  // The plain lines are in both tables; bar lines only in Retas.
  EXPECT_GT(m.Retas.size(), m.EditRetas.size());
  EXPECT_GT(m.NumeroDeFerrosEdit, 0);
  bool achou = false;
  // The call rfind(..., 0) == 0 is a starts-with test. Type 2 marks bar callouts, so a plain text
  // with the same beginning does not count.
  for (const auto& t : m.Textos.itens)
    if (t.texto.rfind("  4\xF8", 0) == 0 && t.p.tipo == 2) achou = true;
  EXPECT_TRUE(achou) << "no callout of the four main bars";
  // Wider than high: the square view takes the width.
  EXPECT_EQ(m.Limitexdes1, 950);
  EXPECT_EQ(m.Limiteydes1, 950);
}

TEST(LeitorDesenho, SlabDrawingTakesTheScaleOfThePlanFile) {
  test::TempBase base;
  const fs::path plano = base.write("CUR01.PLA", "1.5\n2\n3\n50\n");
  // The trailer with type 3 comes after the line, yet the line is still scaled. The plan's last
  // value, 50, gives a divisor of 5, so x 1000 and 2000 become 200 and 400, and y 500 becomes 100.
  auto l = le("900\n1\n" + reta(1000, 500, 2000, 500, 1) + trailer(3) + "-1\n", plano);
  EXPECT_EQ(l.st.ESCALAux, 50);
  EXPECT_FLOAT_EQ(l.st.plescalah, 5.0f);
  ASSERT_EQ(l.m.Retas.size(), 1);
  const auto& r = l.m.Retas.itens[0];
  EXPECT_EQ(r.x1, 200);
  EXPECT_EQ(r.y1, 100);
  EXPECT_EQ(r.x2, 400);
  EXPECT_EQ(r.y2, 100);
  // Without the plan file the scale of the header stays.
  auto sem = le("900\n1\n" + reta(1000, 500, 2000, 500, 1) + trailer(3) + "-1\n", base.dir() / "falta.PLA");
  EXPECT_EQ(sem.m.Retas.itens[0].x2, 2000);
}

TEST(LeitorDesenho, ScaleOfZeroKeepsAUsableScaleAndSaysSo) {
  // A divisor of zero would leave no usable coordinates, so the reader falls back to 1 and x2
  // stays 20.
  auto l = le("900\n0\n" + reta(10, 10, 20, 20, 1) + "-1\n");
  EXPECT_FLOAT_EQ(l.st.plescalah, 1.0f);
  EXPECT_NE(l.r.mensagem.find("escala"), std::string::npos);
  EXPECT_EQ(l.m.Retas.itens[0].x2, 20);
}

TEST(LeitorDesenho, NegativeReinforcementLinesAreDropped) {
  // The two lines differ only in the pen: with a negative coordinate, pen 2 is dropped and pen 3
  // is kept.
  auto l = le("900\n1\n" + reta(-1, 10, 50, 10, 2) + reta(-1, 10, 50, 10, 3) + "-1\n");
  ASSERT_EQ(l.m.Retas.size(), 1);
  EXPECT_EQ(l.m.Retas.itens[0].pena, 3);
}

TEST(LeitorDesenho, DimensionGroupGivesLinesAndValuesBetweenPoints) {
  // One group of three points, each with x, y and a value. A value belongs to the stretch that
  // starts at its point, so three points give two lines and two texts, and the last value, 77.0,
  // is not shown. Texts sit at the middle: x (0 + 200) / 2 = 100, and y (0 + 300) / 2 = 150 on the
  // vertical stretch.
  auto l = le("900\n1\n905\n1\n3\n0\n0\n100.0\n200\n0\n250.0\n200\n300\n77.0\n-1\n");
  ASSERT_EQ(l.m.Retas.size(), 2);
  EXPECT_EQ(l.m.Retas.itens[0].pena, 4);
  ASSERT_EQ(l.m.Textos.size(), 2);
  EXPECT_EQ(l.m.Textos.itens[0].texto, "100");
  EXPECT_EQ(l.m.Textos.itens[0].p.x, 100);
  EXPECT_EQ(l.m.Textos.itens[0].p.orientacao, 0);
  EXPECT_EQ(l.m.Textos.itens[1].texto, "250");
  EXPECT_EQ(l.m.Textos.itens[1].p.orientacao, 1);
  EXPECT_EQ(l.m.Textos.itens[1].p.y, 150);
  EXPECT_EQ(l.m.Textos.itens[0].fonte, 2);  // kind 4: the tables font
}

// The expected literals are split after \xF8 because a hex escape takes in the hex digits that
// follow it, and "12" would become part of the character. Diameter index 3 stays the same
// throughout, so 12,5, 1/2 and 5,0 show which row was chosen.
TEST(LeitorDesenho, CalloutsByCodeUnitAndGrade) {
  struct Caso {
    int codigo, unit, aco, tabela, e;
    const char* esperado;
  } casos[] = {
      {87, 0, 50, 0, 15, "  4\xF8" "12,5-350{ 1}"},
      {88, 0, 50, 0, 15, "  4\xF8" "12,5-350c/15{ 1}"},
      {0, 0, 50, 0, 15, "  4\xF8" "12,5-350c/15D{ 1}"},
      {1, 0, 50, 0, 15, "  4\xF8" "12,5-350c/15A{ 1}"},
      {91, 0, 50, 0, 15, "  4\xF8" "12,5-350-15c/Nerv{ 1}"},
      {84, 0, 50, 0, 15, "  4\xF8" "12,5-350c15{ 1}"},
      {96, 0, 50, 0, 15, "  4\xF8" "12,5-350c/15/Nerv{ 1}"},
      {87, 1, 50, 0, 15, "  4\xF8" "1/2-350{ 1}"},   // inch row
      {87, 0, 60, 0, 15, "  4\xF8" "5,0-350{ 1}"},   // grade 60: the wire row
      {88, 0, 50, 1, 15, "  4\xF8" "5,0-350c/15{ 1}"},  // table flag: the wire row
      {77, 0, 50, 0, 15, ""},
  };
  for (const auto& c : casos) {
    auto l = le("900\n1\n" + trailer(80, c.unit, c.aco) + barra(100, 100, 400, 100, 4, 3, c.tabela, 350, c.e, c.codigo) +
                "-1\n");
    // An unknown code such as 77 still adds a text record, only an empty one, so the size is 1 in
    // that case too.
    ASSERT_EQ(l.m.Textos.size(), 1) << c.codigo;
    EXPECT_EQ(l.m.Textos.itens[0].texto, c.esperado) << c.codigo;
    EXPECT_EQ(l.m.Textos.itens[0].p.orientacao, 0);
    EXPECT_EQ(l.m.Textos.itens[0].p.tipo, 2);
  }
  // A vertical bar has a vertical callout; the count runs over the drawing.
  auto v = le("900\n1\n" + barra(100, 100, 100, 400, 2, 0, 0, 300, 0, 87) + barra(100, 100, 100, 400, 2, 0, 0, 300, 0, 87) +
              "-1\n");
  ASSERT_EQ(v.m.Textos.size(), 2);
  EXPECT_EQ(v.m.Textos.itens[0].p.orientacao, 1);
  EXPECT_EQ(v.m.Textos.itens[1].texto, "  2\xF8" "6,3-300{ 2}");
}

TEST(LeitorDesenho, TicksAndMeasureLineOfBarCodes) {
  // Code 90: the bar line and a tick at each end, 100 units below a horizontal bar.
  auto a = le("900\n1\n" + barra(100, 500, 400, 500, 1, 0, 0, 300, 10, 90) + "-1\n");
  ASSERT_EQ(a.m.Retas.size(), 3);
  EXPECT_EQ(a.m.Retas.itens[1].pena, 99);
  EXPECT_EQ(a.m.Retas.itens[1].y2, 400);
  // Code 99 on a vertical bar: ticks to the right, then the measure line
  // moved 50 units right and back by a third of the length.
  auto b = le("900\n1\n" + barra(100, 100, 100, 400, 1, 0, 0, 300, 10, 99) + "-1\n");
  ASSERT_EQ(b.m.Retas.size(), 6);
  EXPECT_EQ(b.m.Retas.itens[1].x2, 200);
  // The bar runs from y 100 to 400 at x 100. Adding 50 gives x 150, and taking off 300 / 3 = 100
  // gives y 0 to 300.
  const auto& medida = b.m.Retas.itens[5];
  EXPECT_EQ(medida.x1, 150);
  EXPECT_EQ(medida.y1, 0);
  EXPECT_EQ(medida.y2, 300);
  // A bar of no length gets no measure line.
  auto c = le("900\n1\n" + barra(100, 100, 100, 100, 1, 0, 0, 0, 10, 97) + "-1\n");
  EXPECT_EQ(c.m.Retas.size(), 3);
}

TEST(LeitorDesenho, TextsKeepTheirBlanksAndTheDiameterSign) {
  // The second text is an empty line. It must be read as the text itself; skipping it would make
  // the closing -1 the text and leave the file without its end, which the empty message rules out.
  auto l = le("900\n1\n1\n10\n20\n0\n2\n  4*10 c/15\n1\n10\n40\n1\n2\n\n-1\n");
  ASSERT_EQ(l.m.Textos.size(), 2);
  EXPECT_EQ(l.m.Textos.itens[0].texto, "  4\xF8" "10 c/15");
  EXPECT_EQ(l.m.Textos.itens[1].texto, "");
  EXPECT_EQ(l.m.EditTextos.size(), 2);
  EXPECT_EQ(l.r.mensagem, "");
}

TEST(LeitorDesenho, ShortAndGarbledFilesKeepWhatWasRead) {
  auto curto = le("900\n1\n" + reta(1, 2, 3, 4, 1) + "0\n5\n");
  EXPECT_EQ(curto.m.Retas.size(), 1);
  EXPECT_NE(curto.r.mensagem.find("termina antes"), std::string::npos);
  auto ruim = le("900\n1\n" + reta(1, 2, 3, 4, 1) + "0\nxx\n");
  EXPECT_EQ(ruim.m.Retas.size(), 1);
  EXPECT_NE(ruim.r.mensagem.find("linha 10"), std::string::npos) << ruim.r.mensagem;
  // A huge group count in a file that ends soon after stops at the end.
  auto grupos = le("905\n2000000000\n2000000000\n1\n");
  EXPECT_NE(grupos.r.mensagem.find("termina antes"), std::string::npos);
  // Coordinates beyond the int range are held at its ends.
  auto grande = le("900\n1\n" + std::string("0\n99999999999999\n0\n-99999999999999\n0\n1\n-1\n"));
  EXPECT_EQ(grande.m.Retas.itens[0].x1, 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot be
  // written directly as an int literal.
  EXPECT_EQ(grande.m.Retas.itens[0].x2, -2147483647 - 1);
  // A missing file is not read.
  EstadoLeitor st;
  ModeloDesenho m;
  EXPECT_FALSE(LeDesenhoElemento("/nao/existe", {}, st, m).existe);
}

TEST(LeitorDesenho, FullTablesAreCountedAndToldOnce) {
  std::string d = "900\n1\n";
  // The modulo keeps the coordinates small, so only the number of records is put to the test.
  for (int i = 0; i < kMaxRetas + 5; ++i) d += reta(i % 900, 1, i % 900 + 1, 2, 1);
  for (int i = 0; i < kMaxCirculos + 2; ++i) d += "5\n1\n1\n3\n3\n1\n";
  d += "905\n1\n40\n";
  for (int i = 0; i < 40; ++i) d += cformat("%d\n0\n1.0\n", i * 10);
  d += "-1\n";
  auto l = le(d);
  EXPECT_EQ(l.m.Retas.size(), kMaxRetas);
  // Of the 40 points 11 are over the limit, which leaves 29. These give 28 lines, all surplus
  // here, and 28 texts, which still fit in their own table.
  EXPECT_EQ(l.m.Retas.excedentes, 5 + 28);  // the 28 dimension lines came after the table was full
  EXPECT_EQ(l.m.EditRetas.size(), kMaxRetasEdit);
  EXPECT_EQ(l.m.Circulos.size(), kMaxCirculos);
  EXPECT_EQ(l.m.Circulos.excedentes, 2);
  EXPECT_EQ(l.m.Textos.size(), kMaxPontosCota - 1);
  EXPECT_NE(l.r.mensagem.find("linhas do desenho (14999)"), std::string::npos) << l.r.mensagem;
  EXPECT_NE(l.r.mensagem.find("11 pontos de cota"), std::string::npos) << l.r.mensagem;
  EXPECT_NE(l.r.mensagem.find("círculos do desenho (999)"), std::string::npos);
}

TEST(LeitorPrancha, ListsPlaceholdersFrameAndExtents) {
  DadosObraDesenho obra{"Edifício Aurora", "Construtora Sol", "Rua Um, 10"};
  // A line of the sheet gives both x values before both y values, then the pen: "0 100 0 50 1"
  // runs from (0, 0) to (100, 50).
  const std::string d =
      "2\n0 100 0 50 1\n0 2000 0 1000 2\n"
      "3\n10 20 0 1 5\n!!Dono:&proprietario\n30 40 0 1 6\nX*nomeobra\n50 60 1 1 2\n4*10!c/15\n"
      "1\n10 10 50 30 8\n0 0\n";
  ModeloDesenho m;
  auto r = LeDesenhoPranchaTexto(d, false, obra, m);
  EXPECT_EQ(r.mensagem, "");
  // Two lines come from the list and four from the frame, which is added behind them from index 2
  // on.
  ASSERT_EQ(m.Retas.size(), 6);
  EXPECT_EQ(m.Retas.itens[0].x2, 100);
  EXPECT_EQ(m.Retas.itens[0].y2, 50);
  EXPECT_FLOAT_EQ(m.Retas.itens[0].penaf, 1.0f);
  // Frame lines 5 units inside the extents.
  EXPECT_EQ(m.Retas.itens[2].x1, 5);
  EXPECT_EQ(m.Retas.itens[2].x2, 1995);
  EXPECT_EQ(m.Retas.itens[3].y1, 995);
  ASSERT_EQ(m.Textos.size(), 3);
  // A placeholder replaces the whole text, label included, with two blanks and the project's
  // value. In ordinary texts "!" becomes a blank and "*" the diameter sign.
  EXPECT_EQ(m.Textos.itens[0].texto, "  Construtora Sol");
  EXPECT_EQ(m.Textos.itens[0].fonte, 1);
  EXPECT_EQ(m.Textos.itens[1].texto, "  Edif\xC3\xAD" "cio Aurora");
  EXPECT_EQ(m.Textos.itens[1].fonte, 2);
  EXPECT_EQ(m.Textos.itens[2].texto, "4\xF8" "10 c/15");
  ASSERT_EQ(m.Circulos.size(), 1);
  EXPECT_EQ(m.Circulos.itens[0].pena, 8);
  EXPECT_EQ(m.Limitexdes1, 2000);
  EXPECT_EQ(m.Limiteydes1, 2000);
  // With a template no frame is added.
  ModeloDesenho m2;
  LeDesenhoPranchaTexto(d, true, obra, m2);
  EXPECT_EQ(m2.Retas.size(), 2);
  // Garbled counts stop the reading with a message.
  ModeloDesenho m3;
  auto r3 = LeDesenhoPranchaTexto("2\n0 100 0\n", true, obra, m3);
  EXPECT_NE(r3.mensagem.find("linha 2"), std::string::npos);
}

TEST(LeitorDesenho, ExtentsKeepTheAspectFactor) {
  int32_t lx = 0, ly = 0;
  LimitesDoDesenho(950, 800, 1.0, lx, ly);
  EXPECT_EQ(lx, 950);
  EXPECT_EQ(ly, 950);
  // The height decides here: 800 * 1.5 = 1200 is wider than 500, so the width grows and the height
  // stays. In the call before, the width of 950 is the larger and raises the height.
  LimitesDoDesenho(500, 800, 1.5, lx, ly);
  EXPECT_EQ(lx, 1200);
  EXPECT_EQ(ly, 800);
  // An empty drawing gives zero limits, not a made-up extent.
  LimitesDoDesenho(0, 0, 1.0, lx, ly);
  EXPECT_EQ(lx, 0);
  EXPECT_EQ(ly, 0);
}

}  // namespace
