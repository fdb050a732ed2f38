#include <algorithm>
#include <clocale>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

#include "shared/encoding.h"
#include "shared/numbers.h"
#include "shared/recordfile.h"
#include "shared/tests/Interrompe.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

using namespace vz;

TEST(TextReader, NumbersSkipBlanksAndLineEndsLikeScanf) {
  TextReader r("  12\r\n\r\n  -3\n2.80\r\n1e2\n7");
  int32_t a = 0, b = 0, e = 0;
  float f = 0;
  double d = 0;
  EXPECT_TRUE(r.readInt(a));
  EXPECT_TRUE(r.readInt(b));
  EXPECT_TRUE(r.readFloat(f));
  EXPECT_TRUE(r.readDouble(d));
  EXPECT_TRUE(r.readInt(e));
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -3);
  EXPECT_FLOAT_EQ(f, 2.8f);
  EXPECT_DOUBLE_EQ(d, 100.0);
  EXPECT_EQ(e, 7);
  EXPECT_TRUE(r.atEnd());
  EXPECT_FALSE(r.readInt(e));
  EXPECT_EQ(e, 7);
}

TEST(TextReader, GarbageLeavesValueAndDropsOnlyItsLine) {
  TextReader r("abc\n5\n1,5\n9\n");
  int32_t v = 42;
  EXPECT_FALSE(r.readInt(v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(r.readInt(v));
  EXPECT_EQ(v, 5);
  double d = 0;
  EXPECT_TRUE(r.readDouble(d));  // a decimal comma ends the number, as scanf does
  EXPECT_DOUBLE_EQ(d, 1.0);
  EXPECT_TRUE(r.readInt(v));
  EXPECT_EQ(v, 9);
}

TEST(TextReader, RealsBeyondTheirTypeAreNotNumbers) {
  // "1e39" in a float and "1e309" in a double read as infinity, which "%f"
  // writes as "inf" and no reading takes back (a calibration file with
  // "136e600" turned into "inf" and then into 0): left as they were, their
  // line dropped. Tiny values still read (as zero or denormals).
  TextReader r("1e39\n2.5\n-1e309 tail\n7.25\n1e-50\n1e308\n");
  float f = 4.0f;
  double d = 8.0;
  EXPECT_FALSE(r.readFloat(f));
  EXPECT_EQ(f, 4.0f);
  EXPECT_TRUE(r.readFloat(f));
  EXPECT_EQ(f, 2.5f);
  EXPECT_FALSE(r.readDouble(d));
  EXPECT_EQ(d, 8.0);
  EXPECT_TRUE(r.readDouble(d));
  EXPECT_EQ(d, 7.25);
  EXPECT_TRUE(r.readFloat(f));
  EXPECT_GE(f, 0.0f);
  EXPECT_LT(f, 1e-30f);
  EXPECT_TRUE(r.readDouble(d));
  EXPECT_EQ(d, 1e308);
  EXPECT_TRUE(r.atEnd());
}

TEST(TextReader, WholeIntegersOnlyWhereACountBelongs) {
  // A value refused as a whole integer is left in place, named with its line.
  TextReader r(" 12\r\n\r\n+3\n-7\n12.5\n1e5\n99999999999\n7x\n");
  int32_t v = 0;
  EXPECT_TRUE(r.readWholeInt(v));
  EXPECT_EQ(v, 12);
  EXPECT_TRUE(r.readWholeInt(v));
  EXPECT_EQ(v, 3);
  EXPECT_TRUE(r.readWholeInt(v));
  EXPECT_EQ(v, -7);
  int32_t linha = 5;
  for (const char* ruim : {"12.5", "1e5", "99999999999", "7x"}) {
    SCOPED_TRACE(ruim);
    const std::size_t antes = r.position();
    EXPECT_EQ(r.peekValue(), ruim);
    EXPECT_FALSE(r.readWholeInt(v));
    EXPECT_EQ(v, -7);
    EXPECT_EQ(r.position(), antes);
    EXPECT_EQ(r.peekValue(), ruim);
    EXPECT_EQ(r.lineOfValueAt(antes), linha++);
    r.skipLine();
  }
  TextReader l("1\n\n  2.5\n");
  int32_t um = 0;
  ASSERT_TRUE(l.readWholeInt(um));
  EXPECT_EQ(l.lineOfValueAt(l.position()), 3);
  EXPECT_FALSE(l.readWholeInt(um));
  // The ends of the int range, as "%d" writes them, read back; one beyond does not.
  TextReader e("-2147483648\n2147483647\n-2147483649\n2147483648\n");
  ASSERT_TRUE(e.readWholeInt(um));
  EXPECT_EQ(um, INT32_MIN);
  ASSERT_TRUE(e.readWholeInt(um));
  EXPECT_EQ(um, INT32_MAX);
  EXPECT_FALSE(e.readWholeInt(um));
  e.skipLine();
  EXPECT_FALSE(e.readWholeInt(um));
}

TEST(TextReader, LinesDropCrLfAndAreCutToTheirWidth) {
  TextReader r("Sala de estar\r\n\r\n   blank led\nlast without end");
  std::string s;
  EXPECT_TRUE(r.readLine(s, 4));
  EXPECT_EQ(s, "Sala");
  EXPECT_TRUE(r.readLine(s));
  EXPECT_EQ(s, "");
  EXPECT_TRUE(r.readLine(s));
  EXPECT_EQ(s, "   blank led");
  EXPECT_TRUE(r.readLine(s));
  EXPECT_EQ(s, "last without end");
  EXPECT_FALSE(r.readLine(s));
}

TEST(TextWriter, FormatsWithDecimalPointWhateverTheLocale) {
  // A Brazilian locale, where present, must not turn the point into a comma.
  const char* old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  std::setlocale(LC_ALL, "pt_BR.UTF-8");
  TextWriter w;
  w.printf("%10.5lf\n%f\n%d\n", 1.5, 2.8f * 1.0, 7);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(w.str(), "   1.50000\n2.800000\n7\n");
}

TEST(TextWriter, CommitReplacesWholeFileAndReportsFailure) {
  test::TempBase base;
  auto p = base.write("tabelas/x.par", "old contents\n");
  TextWriter w;
  w.printf("%d\n", 1);
  std::string err;
  ASSERT_TRUE(w.commit(p, &err)) << err;
  EXPECT_EQ(base.read("tabelas/x.par"), "1\n");
  // No stray temporary file is left next to it.
  int files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(p.parent_path())) ++files;
  EXPECT_EQ(files, 1);
  EXPECT_FALSE(w.commit(base.dir() / "no/such/folder/x.par", &err));
  EXPECT_NE(err.find("Não foi possível gravar"), std::string::npos);
}

namespace {

// A batch of four files over a folder where two have previous contents and
// two are new; the last one is the batch's mark.
struct LoteDeTeste {
  test::TempBase base;
  std::filesystem::path pasta = base.dir() / "obra";
  const std::vector<std::string> nomes{"a", "b", "c", "marca"};
  const std::vector<std::optional<std::string>> antes{"a antigo", "b antigo", std::nullopt, std::nullopt};

  LoteDeTeste() { prepara(); }
  void prepara() {
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    for (std::size_t i = 0; i < nomes.size(); ++i)
      if (antes[i]) base.write("obra/" + nomes[i], *antes[i]);
  }
  static std::string novo(const std::string& nome) { return nome + " novo\n"; }
  // True when every step ran.
  bool grava(std::string* err) {
    FileBatch lote;
    for (const auto& n : nomes)
      if (!lote.add(pasta / n, novo(n), err)) return false;
    return lote.commit(err);
  }
  std::vector<std::string> naPasta() const {
    std::vector<std::string> v;
    for (auto& e : std::filesystem::directory_iterator(pasta)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
  }
  // Each file holds its previous contents or its new ones, and the mark is
  // new only when all are. `novos` counts the new ones.
  void confere(const std::string& onde, int& novos) const {
    novos = 0;
    for (std::size_t i = 0; i < nomes.size(); ++i) {
      const auto agora = readWholeFile(pasta / nomes[i]);
      const bool eNovo = agora == novo(nomes[i]);
      EXPECT_TRUE(eNovo || agora == antes[i]) << onde << ": " << nomes[i];
      novos += eNovo;
    }
    if (readWholeFile(pasta / "marca") == novo("marca")) {
      EXPECT_EQ(novos, int(nomes.size())) << onde;
    }
  }
};

struct Passo {
  FileBatch::Step passo;
  std::size_t indice;
};

std::string nomeDo(const Passo& p) {
  const char* nomes[] = {"escrita", "sincronia", "renomeação", "sincronia da pasta"};
  return std::string(nomes[int(p.passo)]) + " " + std::to_string(p.indice);
}

// Each way a batch flushes its data, forced for the scope's life.
struct ModoDeDescarga {
  FileBatch::Flush modo;
  explicit ModoDeDescarga(FileBatch::Flush m) : modo(m) { FileBatch::setFlush(m); }
  ~ModoDeDescarga() { FileBatch::setFlush(FileBatch::Flush::Automatic); }
  const char* nome() const { return modo == FileBatch::Flush::EachFile ? "cada arquivo" : "sistema de arquivos"; }
};
constexpr FileBatch::Flush kModos[] = {FileBatch::Flush::EachFile, FileBatch::Flush::FileSystem};

// The steps of an uninterrupted batch, in order.
std::vector<Passo> passosDoLote(LoteDeTeste& t) {
  std::vector<Passo> passos;
  FileBatch::setFault([&](FileBatch::Step s, std::size_t i) {
    passos.push_back({s, i});
    return true;
  });
  std::string err;
  EXPECT_TRUE(t.grava(&err)) << err;
  FileBatch::setFault({});
  return passos;
}

}  // namespace

TEST(FileBatch, EveryFileIsWholeAndTheMarkComesLastWhateverStepIsRefused) {
  for (const auto m : kModos) {
    ModoDeDescarga modo(m);
    SCOPED_TRACE(modo.nome());
    LoteDeTeste t;
    const auto passos = passosDoLote(t);
    // four writes, four flushes (or one of the file system), three renames, the
    // folder, the mark, the folder
    ASSERT_EQ(passos.size(), m == FileBatch::Flush::EachFile ? 14u : 11u);
    int novos = 0;
    t.confere("sem falha", novos);
    EXPECT_EQ(novos, 4);
    EXPECT_EQ(t.naPasta(), t.nomes);  // no temporary file left
    for (const Passo& alvo : passos) {
      t.prepara();
      FileBatch::setFault([&](FileBatch::Step s, std::size_t i) { return !(s == alvo.passo && i == alvo.indice); });
      std::string err;
      const bool ok = t.grava(&err);
      FileBatch::setFault({});
      const std::string onde = nomeDo(alvo);
      EXPECT_FALSE(ok) << onde;
      EXPECT_NE(err.find("Não foi possível gravar o arquivo " + t.pasta.string()), std::string::npos)
          << onde << ": " << err;
      t.confere(onde, novos);
      // Renamed before the refusal: new; nothing new before the renames.
      const int esperados = alvo.passo == FileBatch::Step::Rename       ? int(alvo.indice)
                            : alvo.passo == FileBatch::Step::FolderSync ? (alvo.indice == 0 ? 3 : 4)
                                                                        : 0;
      EXPECT_EQ(novos, esperados) << onde;
      for (const auto& n : t.naPasta()) EXPECT_EQ(n.find(".tmp"), std::string::npos) << onde << ": " << n;
    }
  }
}

TEST(FileBatch, AKillAtAnyStepLeavesEachFileWholeAndItsLeftoversAreRemovable) {
  for (const auto m : kModos) {
    ModoDeDescarga modo(m);
    SCOPED_TRACE(modo.nome());
    LoteDeTeste t;
    const auto passos = passosDoLote(t);
    for (const Passo& alvo : passos) {
      t.prepara();
      const test::Fim fim = test::interrompe([&](test::Corte& corte) {
        FileBatch::setFault([&](FileBatch::Step s, std::size_t i) {
          if (s == alvo.passo && i == alvo.indice) corte.agora();
          return true;
        });
        t.grava(nullptr);
      });
      const std::string onde = nomeDo(alvo);
      ASSERT_EQ(fim, test::Fim::Cortada) << onde;  // concluída: the step was never reached
      int novos = 0;
      t.confere(onde, novos);
      // The temporary files left are removed by name, and only they.
      const auto antesDeLimpar = t.naPasta();
      const int removidos = FileBatch::removeLeftovers(t.pasta, [](std::string_view) { return true; });
      EXPECT_EQ(removidos, int(antesDeLimpar.size()) - int(std::count_if(t.nomes.begin(), t.nomes.end(), [&](auto& n) {
                                                       return std::filesystem::exists(t.pasta / n);
                                                     })))
          << onde;
      for (const auto& n : t.naPasta()) EXPECT_EQ(n.find(".tmp"), std::string::npos) << onde << ": " << n;
      int depois = 0;
      t.confere(onde + ", limpa", depois);
      EXPECT_EQ(depois, novos) << onde;
    }
  }
}

TEST(RecordFile, CountsComeFromWholeRecords) {
  struct Case {
    std::uintmax_t bytes;
    std::size_t size;
    int32_t count;
  } cases[] = {{0, 104, 0}, {104, 104, 0}, {104 * 5, 104, 4}, {104 * 5 + 50, 104, 4}, {436, 436, 0}, {50, 104, 0}};
  for (const auto& c : cases) EXPECT_EQ(recordCount(c.bytes, c.size), c.count) << c.bytes << "/" << c.size;
}

TEST(RecordFile, ReadsNeverPassTheLastWholeRecord) {
  test::TempBase base;
  std::string data(8 * 3 + 5, '\0');
  data[8] = 1;
  data[16] = 2;
  auto p = base.write("r.bin", data);
  RecordFile f;
  ASSERT_TRUE(f.open(p, 8, RecordFile::Mode::Read));
  EXPECT_EQ(f.count(), 2);
  uint64_t v = 0;
  EXPECT_TRUE(f.get(2, v));
  EXPECT_EQ(v, 2u);
  EXPECT_FALSE(f.get(3, v));
  EXPECT_FALSE(f.get(-1, v));
}

// Reads go by the stream's buffer: a read past the end, a write between
// reads and records read out of order leave every record reading as written.
TEST(RecordFile, ReadsAndWritesMixedKeepEachRecord) {
  test::TempBase base;
  std::string data(8 * 600, '\0');
  for (uint64_t i = 0; i < 600; ++i) std::memcpy(data.data() + 8 * i, &i, 8);
  auto p = base.write("m.bin", data);
  RecordFile f;
  ASSERT_TRUE(f.open(p, 8, RecordFile::Mode::ReadWrite));
  uint64_t v = 0;
  EXPECT_FALSE(f.get(600, v));
  for (int32_t i : {1, 2, 599, 3, 512, 511, 513, 1}) {
    ASSERT_TRUE(f.get(i, v)) << i;
    EXPECT_EQ(v, uint64_t(i));
  }
  EXPECT_TRUE(f.put(2, uint64_t(77)));
  EXPECT_TRUE(f.get(1, v));
  EXPECT_EQ(v, 1u);
  EXPECT_TRUE(f.get(2, v));
  EXPECT_EQ(v, 77u);
  EXPECT_TRUE(f.get(3, v));
  EXPECT_EQ(v, 3u);
  // Past the end, then a record written there, then read back.
  EXPECT_FALSE(f.get(601, v));
  EXPECT_TRUE(f.put(601, uint64_t(601)));
  EXPECT_EQ(f.count(), 601);
  EXPECT_TRUE(f.get(601, v));
  EXPECT_EQ(v, 601u);
  EXPECT_TRUE(f.get(600, v));
  EXPECT_EQ(v, 0u);  // the gap a write past the end leaves
  EXPECT_FALSE(f.get(602, v));
  for (int32_t i = 1; i <= 599; ++i) {
    ASSERT_TRUE(f.get(i, v)) << i;
    EXPECT_EQ(v, i == 2 ? 77u : uint64_t(i)) << i;
  }
}

TEST(Encoding, Windows1252RoundTrip) {
  const std::string cp = "\xC1rea de Servi\xE7o \x80 Dormit\xF3rio";
  const std::string utf = cp1252ToUtf8(cp);
  EXPECT_EQ(utf, "Área de Serviço € Dormitório");
  EXPECT_EQ(utf8ToCp1252(utf), cp);
  EXPECT_EQ(utf8ToCp1252("漢"), "?");
  EXPECT_EQ(utf8ToCp1252("\xC3"), "?");  // cut sequence
}

TEST(Numbers, UserNumbersTakeADecimalComma) {
  struct Case {
    const char* text;
    std::optional<double> v;
  } cases[] = {{"0,001", 0.001}, {" 12 ", 12.0}, {"2.5", 2.5}, {"-1,5", -1.5},
               {"", std::nullopt}, {"abc", std::nullopt}, {"1,2,3", std::nullopt}, {"1x", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(parseUserNumber(c.text), c.v) << c.text;
  EXPECT_EQ(commaFormat("%0.2f", 2.5), "2,50");
}

TEST(Numbers, FloatToTextAsShown) {
  struct Case {
    double v;
    const char* text;
  } cases[] = {{12, "12"}, {14.5, "14,5"}, {30, "30"}, {0, "0"}, {-0.25, "-0,25"}, {double(2.8f), "2,79999995231628"}};
  EXPECT_EQ(floatToText(19.2f), "19,2");
  EXPECT_EQ(floatToText(2.8f), "2,8");
  for (const auto& c : cases) EXPECT_EQ(floatToText(c.v), c.text) << c.v;
}
