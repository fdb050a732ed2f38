// The beam choice file and the saved sections of a floor.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "travex/engine/ArquivosViga.h"
#include "travex/engine/tests/Fixture.h"

namespace vz::travex {
namespace {

using test::ObraViga;

// Exercises two text formats kept per floor: one beam's choice file and the floor's table of saved
// sections. Each file test works in its own temporary project without a sample floor. Files are
// written either by the library or as raw text, then checked as lines and through the reader. The
// splitter below serves the line checks, and the record builder after it supplies beams whose
// values can be told apart.
std::vector<std::string> linhas(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Indexes 0 and n + 1 are the cantilevers, so span values run over n + 2 entries. The three
// diameter indexes cycle with different periods and starts (span 0 gets 3, 2, 1), so swapped
// fields or shifted spans show up.
TVigaCalculo vigaComVaos(int n) {
  TVigaCalculo v;
  v.Barra[0] = 1;
  v.NumeroViga = 7;
  v.NumeroDeVaos = n;
  v.Calculada = 1;
  v.CodigoAlinhamento = 1;
  // With ten spans n + 2 is 12, so the second condition keeps e below kVaosViga. Support 1 alone
  // gets a position other than zero.
  for (int e = 0; e <= n + 2 && e < kVaosViga; ++e) v.Apoio[e] = empacotarApoio(20.0, e == 1 ? -7.5 : 0.0);
  for (int j = 0; j <= n + 1; ++j) {
    v.BitolaEstriboVao[j] = 3 + j % 2;
    v.BitolaApoio[j] = 2 + j % 3;
    v.BitolaVao[j] = 1 + j % 4;
    v.Contraflecha[j] = 0.25f * float(j);
  }
  return v;
}

TEST(Apoio, PackedDescriptorKeepsWidthAndPosition) {
  // The magnitude is ten times the width plus a thousandth of the position's magnitude: 20 and
  // -7.5 give 200 + 0.0075, negated for the negative position.
  struct Case {
    double largura, posicao;
    float empacotado;
  } cases[] = {{20.0, -7.5, -200.0075f}, {20.0, 0.0, 200.0f}, {12.5, 3.0, 125.003f}, {30.0, 999.0, 300.999f}};
  for (const auto& c : cases) {
    const float x = empacotarApoio(c.largura, c.posicao);
    EXPECT_FLOAT_EQ(x, c.empacotado);
    const ApoioDesempacotado a = desempacotarApoio(x);
    EXPECT_NEAR(a.largura, c.largura, 1e-9);
    // Near 300 a float steps by about 0.00003, which is 0.03 in the unpacked position, hence the
    // loose tolerance.
    EXPECT_NEAR(a.posicao, c.posicao, 0.05);
  }
  EXPECT_GT(empacotarApoio(20.0, 0.0), 0.0f);  // the sign comes from the position alone
}

TEST(ArquivoEscolha, LineCountsAndContents) {
  ObraViga o(false);
  // Four heading lines, two per support (n + 1), three per span with cantilevers (n + 2), then n +
  // 2 cambers: 26 lines for two spans. All cases reuse one path, so 14 lines after 26 also proves
  // the old content is replaced.
  struct Case {
    int n;
    std::size_t linhas;
  } cases[] = {{2, 4 + 2 * 3 + 3 * 4 + 4}, {0, 4 + 2 + 3 * 2 + 2}, {10, 4 + 2 * 11 + 3 * 12 + 12}};
  for (const auto& c : cases) {
    const auto arq = caminhoEscolha("TESTE", 1, 7);
    ASSERT_TRUE(gravarArquivoEscolha(arq, vigaComVaos(c.n), {50.0f, 25.0f}));
    EXPECT_EQ(linhas(o.arquivo("TESTE1f.7")).size(), c.linhas) << c.n;
  }
  ASSERT_TRUE(gravarArquivoEscolha(caminhoEscolha("TESTE", 1, 7), vigaComVaos(2), {50.0f, 25.0f}));
  const auto l = linhas(o.arquivo("TESTE1f.7"));
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + 10),
            (std::vector<std::string>{"50.000000", "25.000000", "1", "1", "20.0", "-7.5", "20.0", "0.0", "20.0",
                                      "0.0"}));
  // Span 0: stirrup, top-bar and bottom-bar indexes; the cambers last.
  EXPECT_EQ(l[10], "3");
  EXPECT_EQ(l[11], "2");
  EXPECT_EQ(l[12], "1");
  // Cambers start at 4 + 6 + 12 = 22; index 25 is span 3, 0.25 x 3.
  EXPECT_EQ(l[22], "0.00");
  EXPECT_EQ(l[25], "0.75");
}

TEST(ArquivoEscolha, ReadBackRestoresTheChoices) {
  ObraViga o(false);
  const TVigaCalculo escrita = vigaComVaos(2);
  const auto arq = caminhoEscolha("TESTE", 1, 3);
  ASSERT_TRUE(gravarArquivoEscolha(arq, escrita, {50.0f, 25.0f}));
  TVigaCalculo lida;
  // The file holds no span count, so the record must have it before reading.
  lida.NumeroDeVaos = 2;
  EscalasDesenho esc;
  ASSERT_TRUE(lerArquivoEscolha(arq, lida, esc));
  EXPECT_FLOAT_EQ(esc.Esch, 50.0f);
  EXPECT_FLOAT_EQ(esc.Escv, 25.0f);
  EXPECT_EQ(lida.Calculada, 1);
  EXPECT_EQ(lida.CodigoAlinhamento, 1);
  for (int e = 1; e <= 3; ++e) EXPECT_NEAR(lida.Apoio[e], escrita.Apoio[e], 1e-3f) << e;
  for (int j = 0; j <= 3; ++j) {
    EXPECT_EQ(lida.BitolaEstriboVao[j], escrita.BitolaEstriboVao[j]);
    EXPECT_EQ(lida.BitolaApoio[j], escrita.BitolaApoio[j]);
    EXPECT_EQ(lida.BitolaVao[j], escrita.BitolaVao[j]);
    EXPECT_FLOAT_EQ(lida.Contraflecha[j], 0.0f);  // cambers are not read back
  }
}

TEST(ArquivoEscolha, BadFilesAndRecordsChangeNothing) {
  ObraViga o(false);
  TVigaCalculo v = vigaComVaos(1);
  EscalasDesenho esc{1.0f, 1.0f};
  // Cut short, a letter, a diameter index outside 0..9, a line left over (a
  // file of a beam with more spans).
  for (std::string conteudo : {"50\n25\n1\n0\n20.0\n", "50\n25\nx\n",
                               "50\n25\n1\n0\n20\n0\n20\n0\n3\n2\n12\n3\n2\n1\n3\n2\n1\n0\n0\n0\n",
                               "50\n25\n1\n0\n20\n0\n20\n0\n3\n2\n1\n3\n2\n1\n3\n2\n1\n0\n0\n0\n0\n"}) {
    // One span needs 4 + 4 + 9 + 3 = 20 lines. The third text has all 20, so only its index 12 can
    // refuse it; the fourth has 21.
    o.escreve("TESTE1f.4", conteudo);
    TVigaCalculo copia = v;
    auto r = lerArquivoEscolha(caminhoEscolha("TESTE", 1, 4), copia, esc);
    ASSERT_FALSE(r) << conteudo;
    EXPECT_NE(r.erro().find("TESTE1f.4"), std::string::npos);
    // The whole record is compared, so values stored before a later line fails would be caught.
    EXPECT_EQ(std::memcmp(&copia, &v, sizeof v), 0);
    EXPECT_FLOAT_EQ(esc.Esch, 1.0f);
  }
  EXPECT_TRUE(lerArquivoEscolha(caminhoEscolha("TESTE", 1, 5), v, esc).arquivoAusente());
  // Ten spans are the most accepted; the refusal must leave no file behind.
  v.NumeroDeVaos = 11;
  EXPECT_FALSE(gravarArquivoEscolha(caminhoEscolha("TESTE", 1, 6), v, esc));
  EXPECT_FALSE(std::filesystem::exists(o.caminho("TESTE1f.6")));
  EXPECT_TRUE(caminhoEscolha("../X", 1, 1).empty());
}

TEST(SecoesGravadas, RoundTripAndEndMarker) {
  ObraViga o(false);
  std::vector<TVigaCalculo> vigas(4);
  for (int v : {1, 3}) {
    vigas[std::size_t(v)].Barra[0] = v;
    vigas[std::size_t(v)].bwVao[1] = 12.0f + float(v);
    vigas[std::size_t(v)].hVao[1] = 39.6f + float(v);
  }
  ASSERT_TRUE(gravarSecoesGravadas(caminhoSecoes("TESTE", 2), vigas));
  // Sections come from span 1 rounded to whole numbers: 39.6 + 1 becomes 41. Beam 2, left at its
  // defaults, gets no group.
  EXPECT_EQ(o.arquivo("TESTEbwhvi2.dim"), "1\n13\n41\n3\n15\n43\n-1\n-1\n-1\n");
  SecoesGravadas s;
  // Defaults go in first because reading replaces just the beams listed; beam 2 and the last slot,
  // 599, keep them.
  s.preenche(14.0f, 50.0f);
  LeituraSecoes l = lerSecoesGravadas(caminhoSecoes("TESTE", 2), s);
  EXPECT_TRUE(l.existe);
  EXPECT_EQ(l.lidas, 2);
  EXPECT_TRUE(l.aviso.empty());
  EXPECT_FLOAT_EQ(s.bwgravado[1], 13.0f);
  EXPECT_FLOAT_EQ(s.hgravado[3], 43.0f);
  EXPECT_FLOAT_EQ(s.bwgravado[2], 14.0f);
  EXPECT_FLOAT_EQ(s.hgravado[599], 50.0f);
}

TEST(SecoesGravadas, ReadingStopsAtTheEndMarkerOrABadGroup) {
  struct Case {
    const char* conteudo;
    int lidas;
    bool aviso;
    float bw5;
  } cases[] = {
      {"-1\n-1\n-1\n5\n20\n60\n", 0, false, 14.0f},   // ticks the box, sets nothing
      {"5\n20\n60\n600\n30\n90\n", 1, false, 20.0f},  // 600 is past the table
      {"5\r\n20.5\r\n60\r\n0\r\n", 1, false, 20.5f},
      {"5\n20\n", 0, true, 14.0f},
      {"5\n20\n60\nx\n", 1, true, 20.0f},
      {"", 0, false, 14.0f},
  };
  // A beam number of -1, 0 or 600 ends reading without a warning, while a cut or unreadable group
  // warns. Groups read before the stop stay applied.
  for (const auto& c : cases) {
    ObraViga o(false);
    o.escreve("TESTEbwhvi1.dim", c.conteudo);
    SecoesGravadas s;
    s.preenche(14.0f, 50.0f);
    LeituraSecoes l = lerSecoesGravadas(caminhoSecoes("TESTE", 1), s);
    EXPECT_TRUE(l.existe);
    EXPECT_EQ(l.lidas, c.lidas) << c.conteudo;
    EXPECT_EQ(!l.aviso.empty(), c.aviso) << c.conteudo;
    EXPECT_FLOAT_EQ(s.bwgravado[5], c.bw5) << c.conteudo;
  }
  // A fresh base has no sections file, which must differ from the empty file above, reported as
  // existing.
  ObraViga o(false);
  SecoesGravadas s;
  EXPECT_FALSE(lerSecoesGravadas(caminhoSecoes("TESTE", 1), s).existe);
}

}  // namespace
}  // namespace vz::travex
