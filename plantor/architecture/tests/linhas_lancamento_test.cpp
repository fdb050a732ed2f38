/*
 * Exercises a text format that holds one value per line, first through the reader alone, then
 * through the writer with its output read back. Reads are chained, each filling the caller's
 * variable from the next line, and the reader keeps the outcome of the chain in its ok flag
 * together with the line of the error. Numbers and texts treat blank lines differently, so the
 * order of the read calls must match the order in which the lines were written. The last test
 * covers a save that gathers several files and then replaces either all of them or none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plantor/architecture/LinhasLancamento.h"
#include "shared/tests/TempBase.h"

using namespace vz::plantor;

TEST(LeitorLancamento, NumbersTakeBlanksCrLfAndALastLineWithoutEnd) {
  // Seven lines hold only six values: a number read passes over the empty second line, so b gets
  // -3 and not a failure.
  LeitorLancamento r("  12\r\n\r\n  -3\n   2.800\r\n  1.5e2\n     0.125\n7");
  int32_t a = 0, b = 0, e = 0;
  float f = 0;
  double d = 0, g = 0;
  r.inteiro(a).inteiro(b).real(f).real(d).real(g).inteiro(e);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -3);
  EXPECT_EQ(f, 2.8f);
  EXPECT_EQ(d, 150.0);
  EXPECT_EQ(g, 0.125);
  EXPECT_EQ(e, 7);
  r.inteiro(e);
  EXPECT_FALSE(r.ok());  // the file has ended
  EXPECT_EQ(e, 7);
}

TEST(LeitorLancamento, ATextAfterANumberIsItsOwnLineEvenWhenEmptyOrBlankLed) {
  // name, mostra, trava of three layers: empty, blank-led, ordinary
  LeitorLancamento r("\r\n1\r\n0\r\n   PAREDE  \r\n0\r\n1\r\nLAJE\r\n1\r\n0");
  std::string n1, n2, n3;
  int32_t m1 = 9, t1 = 9, m2 = 9, t2 = 9, m3 = 9, t3 = 9;
  // A text takes its line as it stands. If it skipped empty lines as the number reads do, n1 would
  // swallow the "1" and every later value would shift by one.
  r.texto(n1, 59).inteiro(m1).inteiro(t1).texto(n2, 59).inteiro(m2).inteiro(t2).texto(n3, 59).inteiro(m3).inteiro(t3);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(n1, "");
  EXPECT_EQ(n2, "   PAREDE  ");
  EXPECT_EQ(n3, "LAJE");
  EXPECT_EQ(m1, 1);
  EXPECT_EQ(t1, 0);
  EXPECT_EQ(m2, 0);
  EXPECT_EQ(t2, 1);
  EXPECT_EQ(m3, 1);
  EXPECT_EQ(t3, 0);
}

TEST(LeitorLancamento, ALongTextIsCutToItsFieldAndTheRestOfItsLineDropped) {
  std::string longo(100, 'x');
  LeitorLancamento r(longo + "\n5\n");
  // The 80 bytes hold 79 characters and the terminator. The other 21 of the 100 must be consumed
  // as well, or the next read would meet them instead of the 5.
  char campo[80];
  int32_t v = 0;
  r.texto(campo, sizeof campo).inteiro(v);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(std::string(campo), std::string(79, 'x'));
  EXPECT_EQ(v, 5);
}

TEST(LeitorLancamento, GarbledValuesFailAndNameTheirLine) {
  struct Caso {
    const char* data;
    std::size_t linha;
  } casos[] = {
      {"1\n2\nabc\n", 3},         // not a number
      {"1\n2\n3,5\n", 3},         // decimal comma
      {"1\n2\n12 7\n", 3},        // two values on a line
      {"1\n2\n4294967296\n", 3},  // does not fit in 32 bits
      {"1\n2\n", 3},              // ends early
  };
  for (const auto& c : casos) {
    LeitorLancamento r(c.data);
    int32_t a = 0, b = 0, x = -1;
    r.inteiro(a).inteiro(b).inteiro(x);
    EXPECT_FALSE(r.ok()) << c.data;
    EXPECT_EQ(r.linhaDoErro(), c.linha) << c.data;
    EXPECT_EQ(x, -1) << c.data;
  }
  LeitorLancamento r("1.5\n");
  int32_t i = 0;
  r.inteiro(i);
  EXPECT_FALSE(r.ok());  // a real where an integer stands
}

TEST(LeitorLancamento, ReadsBackEveryPrintfFormOfTheWriter) {
  EscritorLancamento w;
  // Written as a subtraction because 2147483648 does not fit in an int, so negating it would not
  // give an int constant.
  w.d(-2147483647 - 1);
  w.lf3(1234.5678);
  w.lf4(-0.00005);
  w.f3(2.5f);
  w.f2(1.25f);
  w.f0(300.0f);
  w.f3cm(20.0f);
  // The carriage return and the line feed each become a blank, which keeps the text on one line
  // and explains the two blanks in "sala  de".
  w.s("  sala\r\nde estar ");
  w.s("");
  w.d(7);
  EXPECT_EQ(w.linhas(), 10u);
  EXPECT_EQ(w.str(),
            "-2147483648\n  1234.568\n   -0.0001\n     2.500\n      1.25\n       300\n 20\n  sala  de estar \n\n7\n");
  LeitorLancamento r(w.str());
  int32_t a = 0, z = 0;
  double b = 0, c = 0;
  float d = 0, e = 0, f = 0, g = 0;
  std::string s1, s2;
  r.inteiro(a).real(b).real(c).real(d).real(e).real(f).real(g).texto(s1, 79).texto(s2, 79).inteiro(z);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(a, INT32_MIN);
  // Reading back gives the printed precision, not the value passed in: 1234.5678 was written with
  // three decimals as 1234.568.
  EXPECT_EQ(b, 1234.568);
  EXPECT_EQ(c, -0.0001);
  EXPECT_EQ(d, 2.5f);
  EXPECT_EQ(e, 1.25f);
  EXPECT_EQ(f, 300.0f);
  EXPECT_EQ(g, 20.0f);
  EXPECT_EQ(s1, "  sala  de estar ");
  EXPECT_EQ(s2, "");
  EXPECT_EQ(z, 7);
}

TEST(GravacaoDoPiso, WritesAllFilesOrNoneAndLeavesNoTemporaries) {
  vz::test::TempBase base;
  namespace fs = std::filesystem;
  fs::path pasta = base.dir() / "p";
  fs::create_directories(pasta);
  base.write("p/a.txt", "velho a\n");
  base.write("p/b.txt", "velho b\n");
  {
    GravacaoDoPiso g;
    g.adiciona(pasta / "a.txt", "novo a\n");
    // Added after a good file, so a save that replaced files one by one would already have changed
    // a.txt when this one failed.
    g.adiciona(pasta / "falta" / "b.txt", "novo b\n");  // folder missing: the whole save fails
    std::string err;
    EXPECT_FALSE(g.grava(&err));
    EXPECT_NE(err.find("falta"), std::string::npos);
  }
  EXPECT_EQ(base.read("p/a.txt"), "velho a\n");
  {
    GravacaoDoPiso g;
    g.adiciona(pasta / "a.txt", "novo a\n");
    g.adiciona(pasta / "b.txt", "novo b\n");
    EXPECT_TRUE(g.grava());
  }
  EXPECT_EQ(base.read("p/a.txt"), "novo a\n");
  EXPECT_EQ(base.read("p/b.txt"), "novo b\n");
  // Both saves used this folder, so exactly two entries means that the failed one left nothing
  // behind either.
  int arquivos = 0;
  for (auto& e : fs::directory_iterator(pasta)) (void)e, ++arquivos;
  EXPECT_EQ(arquivos, 2);
}
