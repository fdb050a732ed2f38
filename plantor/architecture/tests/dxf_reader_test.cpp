// The DXF tokenizer and entity reader on their own: layouts of different
// releases, line ends, blanks, and files that are not what they claim.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plantor/architecture/DxfReader.h"

using namespace vz::plantor;

namespace {

// Feeds short DXF texts to the tokenizer, the number parser and the entity reader, and compares
// what comes out and the state they stop in. The helper pares drains a tokenizer into owned
// copies, while entidades drains a reader into entities whose texts are still views. Both stop at
// the first false return, which does not tell a normal end from an error, so the state is looked
// at afterwards. Tests that need line counts, error details or kind filters build the tokenizer or
// reader themselves.
struct Par {
  int32_t codigo;
  std::string valor;
  bool operator==(const Par&) const = default;
};

std::vector<Par> pares(const std::string& dados, DxfTokenizer::Estado* fim = nullptr) {
  DxfTokenizer t(dados);
  std::vector<Par> v;
  int32_t c;
  std::string_view s;
  while (t.proximo(c, s)) v.push_back({c, std::string(s)});
  // Read after the loop, because the state says why proximo returned false: Fim, SemValor or
  // CodigoInvalido.
  if (fim) *fim = t.estado();
  return v;
}

// Entities hold views into the data: each text read is kept for the test's life.
std::vector<EntidadeDxf> entidades(const std::string& dados, DxfReader::Estado esperado = DxfReader::Estado::Eof,
                                   int32_t maxVertices = 49) {
  // Callers may pass a temporary, so the text is copied here. The unique_ptr keeps each string at
  // a fixed address: a vector of plain strings would move them as it grows, and views into short
  // strings, stored inside the object, would dangle.
  static std::vector<std::unique_ptr<std::string>> guarda;
  guarda.push_back(std::make_unique<std::string>(dados));
  DxfReader r(*guarda.back(), maxVertices);
  std::vector<EntidadeDxf> v;
  // One object serves every read, so proxima has to clear what the preceding entity left.
  // PolylinesOfBothKinds depends on it: an empty polyline follows one of three vertices.
  EntidadeDxf e;
  while (r.proxima(e)) v.push_back(e);
  EXPECT_EQ(r.estado(), esperado);
  return v;
}

}  // namespace

TEST(DxfTokenizer, LineEndsAndBlanksAroundGroupCodesGiveTheSamePairs) {
  const std::vector<Par> esperado = {{0, "LINE"}, {8, "PAREDES"}, {10, "1.5"}, {0, "EOF"}};
  for (const char* dados : {"  0\nLINE\n  8\nPAREDES\n 10\n1.5\n  0\nEOF\n",
                            "  0\r\nLINE\r\n  8\r\nPAREDES\r\n 10\r\n1.5\r\n  0\r\nEOF\r\n",
                            "0\nLINE\n8\nPAREDES\n10\n1.5\n0\nEOF",  // no end on the last line
                            "0 \r\nLINE\r\n\t8\r\nPAREDES\r\n10  \n1.5\n  0\r\nEOF"}) {
    const std::string d = dados;
    DxfTokenizer::Estado fim;
    // Values are compared exactly, so a carriage return left on "LINE" would fail here.
    EXPECT_EQ(pares(d, &fim), esperado) << d;
    EXPECT_EQ(fim, DxfTokenizer::Estado::Fim);
  }
}

TEST(DxfTokenizer, FirstLineMayBeAKeywordOtherwiseCodesMustBeNumbers) {
  DxfTokenizer::Estado fim;
  auto v = pares("LINE\n  8\n0\n  0\nEOF\n", &fim);
  ASSERT_EQ(v.size(), 3u);
  // A file that starts at the keyword gets group code 0 supplied for it, and the pairs after it
  // stay in step.
  EXPECT_EQ(v[0], (Par{0, "LINE"}));
  EXPECT_EQ(fim, DxfTokenizer::Estado::Fim);

  DxfTokenizer t("  0\nLINE\n  8x\nPAREDES\n");
  int32_t c;
  std::string_view s;
  EXPECT_TRUE(t.proximo(c, s));
  EXPECT_FALSE(t.proximo(c, s));
  EXPECT_EQ(t.estado(), DxfTokenizer::Estado::CodigoInvalido);
  EXPECT_EQ(t.linhaInvalida(), "  8x");
  // Two lines for the first pair plus the refused code line; the value below it is not counted.
  // The refused line is kept with its blanks.
  EXPECT_EQ(t.linhas(), 3);

  pares("  0\nLINE\n  8\n", &fim);  // a code with its value cut off
  EXPECT_EQ(fim, DxfTokenizer::Estado::SemValor);
  EXPECT_TRUE(pares("", &fim).empty());
  // No data is a normal end for the tokenizer. The reader, which needs an EOF record, gives SemEof
  // for the same input.
  EXPECT_EQ(fim, DxfTokenizer::Estado::Fim);
}

TEST(DxfNumber, DotDecimalWithExponentOnly) {
  struct Caso {
    const char* texto;
    bool ok;
    double v;
  } casos[] = {{"1.5", true, 1.5},   {" -2.0E+01 ", true, -20}, {"+3", true, 3},     {"7", true, 7},
               {".5", true, 0.5},    {"1,5", false, 0},         {"", false, 0},      {"  ", false, 0},
               {"nan", false, 0},    {"inf", false, 0},         {"1e999", false, 0}, {"AcDbArc", false, 0},
               {"1.5x", false, 0},   {"+-1", false, 0},         {"0x10", false, 0}};
  for (const auto& c : casos) {
    // The -99 is compared with nothing after a refusal, so what v holds then is left open. Blanks
    // around a number pass, as " -2.0E+01 " gives -20, but the rest must be used up whole: "1.5x"
    // is refused, and so is "1e999", which does not fit a double.
    double v = -99;
    EXPECT_EQ(lerNumeroDxf(c.texto, v), c.ok) << c.texto;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.v) << c.texto;
    }
  }
}

TEST(DxfReader, ValuesAreTakenByGroupCodeWhateverStandsBetween) {
  // A release 2000 ARC: subclass markers between radius and angles, a LINE
  // without z groups, groups in an unusual order.
  auto v = entidades(
      "0\nARC\n5\n2A\n100\nAcDbEntity\n8\nMOBILIA\n100\nAcDbCircle\n10\n5.0\n20\n5.0\n30\n0.0\n40\n1.0\n"
      "100\nAcDbArc\n50\n350.0\n51\n10.0\n"
      "0\nLINE\n8\nPAREDES\n10\n1.0\n20\n2.0\n11\n3.0\n21\n4.0\n"
      "0\nCIRCLE\n40\n0.5\n20\n7\n10\n6\n8\nPILAR\n"
      "0\nEOF\n");
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].tipo, TipoEntidadeDxf::Arco);
  EXPECT_EQ(v[0].layer, "MOBILIA");
  EXPECT_EQ(v[0].raio, 1.0);
  EXPECT_EQ(v[0].anguloInicial, 350.0);
  // The end angle comes as written, even below the start: an arc from 350 to 10 is not turned into
  // 350 to 370 here.
  EXPECT_EQ(v[0].anguloFinal, 10.0);
  EXPECT_EQ(v[1].tipo, TipoEntidadeDxf::Linha);
  EXPECT_EQ((std::vector<double>{v[1].x1, v[1].y1, v[1].x2, v[1].y2}), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(v[2].tipo, TipoEntidadeDxf::Circulo);
  // A circle's centre uses the same fields as a line's first point, and its radius is group 40,
  // the code that gives a TEXT its height.
  EXPECT_EQ((std::vector<double>{v[2].x1, v[2].y1, v[2].raio}), (std::vector<double>{6, 7, 0.5}));
  EXPECT_EQ(v[2].layer, "PILAR");
}

TEST(DxfReader, PolylinesOfBothKinds) {
  auto v = entidades(
      "  0\nPOLYLINE\n  8\nCAB\n 66\n     1\n 70\n     1\n"
      "  0\nVERTEX\n  8\nA\n 10\n1.0\n 20\n2.0\n 30\n0.0\n"
      "  0\nVERTEX\n  8\nA\n 10\n3.0\n 20\n4.0\n 30\n0.0\n"
      "  0\nVERTEX\n  8\nB\n 10\n5.0\n 20\n6.0\n 30\n0.0\n"
      "  0\nSEQEND\n  8\nCAB\n"
      "  0\nLWPOLYLINE\n  8\nPILAR\n 90\n        3\n 70\n     0\n 10\n1\n 20\n1\n 42\n0.5\n 10\n2\n 20\n1\n 10\n2\n 20\n2\n"
      "  0\nPOLYLINE\n  8\nVAZIA\n  0\nSEQEND\n"
      "  0\nEOF\n");
  // The VERTEX records up to SEQEND are folded into their POLYLINE, so eight records besides EOF
  // give three entities.
  ASSERT_EQ(v.size(), 3u);
  EXPECT_FALSE(v[0].lwpolyline);
  EXPECT_TRUE(v[0].fechada);
  EXPECT_EQ(v[0].layer, "CAB");
  ASSERT_EQ(v[0].vertices.size(), 3u);
  EXPECT_EQ(v[0].vertices[2].x, 5.0);
  EXPECT_EQ(v[0].vertices[2].y, 6.0);
  // Three vertices on layers A, A and B list A once; the header's own layer CAB stays apart in
  // layer.
  EXPECT_EQ(v[0].layersDosVertices, (std::vector<std::string_view>{"A", "B"}));
  EXPECT_TRUE(v[1].lwpolyline);
  EXPECT_FALSE(v[1].fechada);
  ASSERT_EQ(v[1].vertices.size(), 3u);
  // In an LWPOLYLINE each group 10 starts a vertex. The group 42 between the first and second must
  // not shift the coordinates.
  EXPECT_EQ(v[1].vertices[1].x, 2.0);
  EXPECT_EQ(v[1].vertices[1].y, 1.0);
  EXPECT_EQ(v[2].vertices.size(), 0u);
  EXPECT_EQ(v[2].layer, "VAZIA");
}

TEST(DxfReader, VerticesBeyondTheLimitAreCountedNotKept) {
  std::string d = "0\nLWPOLYLINE\n8\nX\n";
  for (int i = 1; i <= 5; ++i) d += "10\n" + std::to_string(i) + "\n20\n" + std::to_string(-i) + "\n";
  d += "0\nPOLYLINE\n8\nX\n";
  for (int i = 1; i <= 5; ++i) d += "0\nVERTEX\n8\nX\n10\n" + std::to_string(i) + "\n20\n0\n";
  d += "0\nSEQEND\n0\nEOF\n";
  auto v = entidades(d, DxfReader::Estado::Eof, 3);
  ASSERT_EQ(v.size(), 2u);
  for (const auto& e : v) {
    EXPECT_EQ(e.vertices.size(), 3u);
    EXPECT_EQ(e.verticesNoArquivo, 5);
    // The x values run from 1 to 5, so 3 at the back proves that the first three vertices are kept
    // and the later ones do not overwrite the last slot.
    EXPECT_EQ(e.vertices.back().x, 3.0);
  }
  // The LWPOLYLINE has y = -i, so a group 20 of dropped vertex 4 or 5 written onto the last kept
  // one would show as -4 or -5.
  EXPECT_EQ(v[0].vertices.back().y, -3.0);
}

TEST(DxfReader, TextKeepsItsLastStringHeightAndRotation) {
  auto v = entidades("0\nTEXT\n8\nLAJES\n10\n1\n20\n2\n40\n0.25\n1\n 40\n50\n90\n0\nEOF\n");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].texto, " 40");  // a string that looks like a group code is only a string
  EXPECT_TRUE(v[0].temAltura);
  // Had " 40" been taken as a code, the next line would have made the height 50.
  EXPECT_EQ(v[0].altura, 0.25);
  EXPECT_EQ(v[0].angulo, 90.0);
}

TEST(DxfReader, OnlyGroupZeroNamesEntitiesAndUnwantedKindsArePassedOver) {
  // A layer named TEXT in the layer table, an entity on it, unknown kinds,
  // an INSERT, and skipped POLYLINEs whose vertices hold garbage.
  const std::string d =
      "  0\nTABLE\n  2\nLAYER\n  0\nLAYER\n  2\nTEXT\n 70\n     0\n  0\nENDTAB\n"
      "  0\nHATCH\n  8\nTEXT\n 10\nlixo\n"
      "  0\nLINE\n  8\nTEXT\n 10\n1\n 20\n1\n 11\n2\n 21\n2\n"
      "  0\nINSERT\n  2\nPORTA\n 10\n5\n 20\n5\n"
      "  0\nPOLYLINE\n  8\nP\n  0\nVERTEX\n 10\nlixo\n  0\nSEQEND\n"
      "  0\nEOF\n";
  DxfReader s(d);
  // With polylines switched off, the bad number in the VERTEX is never parsed, and the reading
  // reaches EOF.
  s.le(TipoEntidadeDxf::Polilinha, false);
  EntidadeDxf e;
  ASSERT_TRUE(s.proxima(e));
  EXPECT_EQ(e.tipo, TipoEntidadeDxf::Linha);
  EXPECT_EQ(e.layer, "TEXT");
  EXPECT_FALSE(s.proxima(e));
  EXPECT_EQ(s.estado(), DxfReader::Estado::Eof);

  DxfReader r(d);
  r.le(TipoEntidadeDxf::Polilinha, true);
  r.le(TipoEntidadeDxf::Linha, false);
  EXPECT_FALSE(r.proxima(e));
  EXPECT_EQ(r.estado(), DxfReader::Estado::NumeroInvalido);
  EXPECT_EQ(r.textoDoErro(), "lixo");
  EXPECT_EQ(r.linhaDoErro(), 46);
}

TEST(DxfReader, EndsAndErrors) {
  struct Caso {
    const char* nome;
    std::string dados;
    DxfReader::Estado estado;
    // Lines consumed when reading stops. After EOF nothing more is read, hence 6 of 8. In "lixo
    // binario" the first line passes as a keyword and the second fails as a code, giving 2. A
    // binary file is recognised before any line is counted. The explicit string lengths keep the
    // zero bytes in the data.
    int32_t linhas;
  } casos[] = {
      {"EOF", "  0\nLINE\n  8\n0\n  0\nEOF\n  0\nLINE\n", DxfReader::Estado::Eof, 6},
      {"sem EOF", "  0\nLINE\n  8\n0\n  0\nENDSEC\n", DxfReader::Estado::SemEof, 6},
      {"truncado", "  0\nLINE\n  8\n0\n 10\n", DxfReader::Estado::SemEof, 5},
      {"vazio", "", DxfReader::Estado::SemEof, 0},
      {"lixo binario", std::string("\x01\x02\xff\n\x00\x7f\nabc", 10), DxfReader::Estado::CodigoInvalido, 2},
      {"DXF binario", std::string("AutoCAD Binary DXF\r\n\x1a\x00", 22), DxfReader::Estado::Binario, 0},
      {"numero", "  0\nCIRCLE\n 40\n1,5\n  0\nEOF\n", DxfReader::Estado::NumeroInvalido, 4},
  };
  for (const auto& c : casos) {
    DxfReader r(c.dados);
    EntidadeDxf e;
    // Caps the loop, so a reader that never reports an end fails the test instead of hanging it.
    int n = 0;
    while (r.proxima(e) && n < 100) ++n;
    EXPECT_EQ(r.estado(), c.estado) << c.nome;
    EXPECT_EQ(r.linhas(), c.linhas) << c.nome;
  }
}

TEST(DxfReader, ReleaseTellsTheTextEncoding) {
  for (auto [versao, utf8] : {std::pair{"AC1009", false}, {"AC1015", false}, {"AC1018", false}, {"AC1021", true},
                              {"AC1032", true}}) {
    const std::string dados = std::string("  0\nSECTION\n  9\n$ACADVER\n  1\n") + versao + "\n  0\nEOF\n";
    DxfReader r(dados);
    EntidadeDxf e;
    // The version is met while searching for an entity, so proxima has to run before utf8() is
    // asked. It returns false because the text holds no entity.
    EXPECT_FALSE(r.proxima(e));
    EXPECT_EQ(r.utf8(), utf8) << versao;
  }
}

TEST(DxfReader, PolylineFlagsOutOfRangeSetNothing) {
  auto v = entidades("0\nLWPOLYLINE\n70\n1e300\n10\n1\n20\n1\n0\nLWPOLYLINE\n70\n     3\n0\nEOF\n");
  ASSERT_EQ(v.size(), 2u);
  // 1e300 is a valid double but fits no integer, so the flags stay unset and the polyline is still
  // returned.
  EXPECT_FALSE(v[0].fechada);
  // Flag value 3 is 2 + 1: closed is tested as bit 1, not as equality with 1.
  EXPECT_TRUE(v[1].fechada);
}
