/*
 * Checks the DXF output from single entities up to whole files, against expected text, golden
 * files and a separate Python reader. The first tests drive EscritorDxf directly and look at its
 * state and output; later ones read a column drawing or a sheet into a ModeloDesenho, turn it into
 * file text with TextoDxf and hand that to shared checks. pares splits the text into group pairs,
 * on which variavel, valor and confereEstrutura work, while confereOuro and audita take the text
 * or file whole. The sample tables and the folders named by the build macros must be present.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "colunex/viewer/dxf.h"
#include "colunex/viewer/leitor.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;

namespace {

namespace fs = std::filesystem;

const fs::path kSample = fs::path(VZ_SOURCE_DIR) / "sample";

// Uses EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand
// in a function that returns one.
ConfigDxf configDaAmostra() {
  ConfigDxf c;
  EXPECT_TRUE(LeConfigDxf(kSample / "tabelas" / "configdxf.par", c));
  return c;
}

// Sets just the header and footer, which depend on the version; a test that needs a template or
// key files adds them itself.
TabelasDxf tabelasDaAmostra(VersaoDxf v) {
  TabelasDxf t;
  const char* s = v == VersaoDxf::R14 ? "R14" : "2013";
  t.cabecalho = kSample / "tabelas" / (std::string("initdxf") + s + ".par");
  t.rodape = kSample / "tabelas" / (std::string("fimdxf") + s + ".par");
  return t;
}

// The pairs of an entity, from its name to the next "  0".
std::string entidade(const std::string& dxf, std::size_t n) {
  // Entities are counted from 0 by their handle groups. The pattern includes the line ends on both
  // sides, so only a whole line "  5" matches. With fewer than n + 1 handles the result is empty.
  std::size_t p = 0;
  for (std::size_t i = 0; i <= n; ++i) {
    p = dxf.find("\r\n  5\r\n", p + 1);
    if (p == std::string::npos) return {};
  }
  const std::size_t a = dxf.rfind("  0\r\n", p) + 5;
  const std::size_t b = dxf.find("  0\r\n", p);
  return dxf.substr(a, b - a);
}

// A pen number leads to a layer, a colour and a width, left in the writer's public fields. Pen 99
// gives the same result as pen 2, and pen 0 falls on layer 1.
TEST(EscritorDxf, LineRulesByPen) {
  ConfigDxf c = configDaAmostra();
  EXPECT_EQ(c.tabfonte[0], "ROMANS");
  EXPECT_EQ(c.cortraco[1], 9);
  EXPECT_EQ(c.pittraco[1], 1);
  struct Caso {
    int pena, layer, cor, largura;
  } casos[] = {{2, 8, 9, 1}, {99, 8, 9, 1}, {5, 10, 1, 1}, {0, 1, 1, 1}, {3, 3, 1, 1}};
  for (const auto& k : casos) {
    // A fresh writer per pen restarts the handles, which is why the expected text holds 101 in
    // each case.
    EscritorDxf w(c, VersaoDxf::V2013, true);
    w.DesenhaLinha(0, 0, 100, 0, k.pena);
    EXPECT_EQ(w.NumeroDoLayer, k.layer) << k.pena;
    EXPECT_EQ(w.CorDoTraco, k.cor) << k.pena;
    EXPECT_EQ(w.EspessuraTraco, k.largura) << k.pena;
    const std::string& o = w.saida();
    // Comparing the whole text fixes group order, decimals and line ends. An entity starts with
    // its bare name and ends with the "  0" that introduces the next one. The pens here have width
    // 1, hence weight 25 in group 370.
    EXPECT_EQ(o, cformat("LINE\r\n  5\r\n101\r\n330\r\n1F\r\n100\r\nAcDbEntity\r\n  8\r\n%d\r\n 62\r\n%d\r\n370\r\n25\r\n"
                         "100\r\nAcDbLine\r\n 10\r\n0.00\r\n 20\r\n0.00\r\n 30\r\n0.0\r\n 11\r\n100.00\r\n 21\r\n0.00\r\n"
                         " 31\r\n0.0\r\n  0\r\n",
                         k.layer, CorDxf(k.cor)));
  }
  // R14 has no line weights.
  EscritorDxf r(c, VersaoDxf::R14, true);
  r.DesenhaLinha(0, 0, 1, 1, 2);
  EXPECT_EQ(r.saida().find("370"), std::string::npos);
  // Without a DXF file only the pen is chosen.
  EscritorDxf tela(c, VersaoDxf::R14, false);
  tela.DesenhaLinha(0, 0, 1, 1, 2);
  EXPECT_EQ(tela.saida(), "");
  EXPECT_EQ(tela.CorDoTraco, 9);
}

// Input out of range is held to the nearest end: -4 gives the same number as 0, and 40 the same as
// 15. Weights are hundredths of a millimetre, and 211 is the largest that DXF knows.
TEST(EscritorDxf, ColoursAreDxfNumbersAndHandlesHexadecimal) {
  EXPECT_EQ(CorDxf(0), 7);  // black is never BYBLOCK
  EXPECT_EQ(CorDxf(9), 1);
  EXPECT_EQ(CorDxf(15), 255);
  EXPECT_EQ(CorDxf(-4), 7);
  EXPECT_EQ(CorDxf(40), 255);
  EXPECT_EQ(PesoLinhaDxf(1), 25);
  EXPECT_EQ(PesoLinhaDxf(2), 50);
  EXPECT_EQ(PesoLinhaDxf(0), 0);
  EXPECT_EQ(PesoLinhaDxf(100), 211);
  ConfigDxf c = configDaAmostra();
  EscritorDxf w(c, VersaoDxf::R14, true);
  for (int i = 0; i < 20; ++i) w.DesenhaCirculo(10, 10, 5, 8);
  // Index 19 is the twentieth circle: 256 + 20 = 276, which is 114 in hexadecimal.
  EXPECT_NE(entidade(w.saida(), 19).find("  5\r\n114\r\n"), std::string::npos);  // 0x100 + 20
  // A circle of no radius is not written.
  w.DesenhaCirculo(10, 10, 0, 1);
  // The skipped circle must not use up a handle either.
  EXPECT_EQ(w.IDDXF, kHandleInicial + 20);
}

TEST(EscritorDxf, TextRules) {
  ConfigDxf c = configDaAmostra();
  EscritorDxf w(c, VersaoDxf::V2013, true);
  w.EscreveTesto(100, 200, 1, 0, 0.0, 1, "P1 20x40");
  EXPECT_EQ(w.NumeroDoLayer, 4);
  EXPECT_EQ(w.FonteImprimir, "ROMANS");
  EXPECT_EQ(w.TamanhoFonte, 30);
  std::string e = entidade(w.saida(), 0);
  // The text lands half a unit above the given y, and its written height of 20 is not the
  // TamanhoFonte of 30. Without a rotation, group 50 is left out altogether.
  EXPECT_NE(e.find(" 20\r\n200.50\r\n"), std::string::npos) << e;
  EXPECT_NE(e.find(" 40\r\n20.00\r\n"), std::string::npos);
  EXPECT_EQ(e.find(" 50\r\n"), std::string::npos);
  EXPECT_NE(e.find("  7\r\nROMANS\r\n"), std::string::npos);
  // The literal is split after F8 because a hexadecimal escape takes in all hex digits that
  // follow, here the 1 and 0 of "10-300".
  w.EscreveTesto(100, 200, 2, 0, 1.0, 1, "  4\xF8" "10-300");
  e = entidade(w.saida(), 1);
  EXPECT_NE(e.find(" 50\r\n90.00\r\n"), std::string::npos) << e;
  // The leading blanks survive, and the single byte F8 becomes the UTF-8 pair C3 B8.
  EXPECT_NE(e.find("  1\r\n  4\xC3\xB8" "10-300\r\n"), std::string::npos) << "2013 texts are UTF-8";
  EscritorDxf r(c, VersaoDxf::R14, true);
  r.EscreveTesto(100, 200, 7, 1, 0.0, 1, "\xF8");
  e = entidade(r.saida(), 0);
  EXPECT_NE(e.find("  1\r\n\xF8\r\n"), std::string::npos) << "R14 texts stay Windows-1252";
  // This time x is shifted: 100 becomes 99.60.
  EXPECT_NE(e.find(" 10\r\n99.60\r\n"), std::string::npos);
}

// Fractions are cut toward zero, so -45.5 is kept as -45 and not -46.
TEST(EntidadesDoModelo, TemplateTextAnglesAreHeldToATurn) {
  // The angle of a template TEXT is read as a finite number of degrees
  // within a turn: "nan" or "inf" is 0, a larger value the whole turn.
  struct Caso {
    const char* angulo;
    int32_t guardado;
  } casos[] = {{"nan", 0}, {"-nan", 0}, {"inf", 0}, {"1e300", 360}, {"-1e300", -360}, {"-45.5", -45}, {"30", 30}};
  test::TempBase base;
  // A minimal template with bare line feeds and one TEXT per case, in case order, so that text i
  // can be compared with case i.
  std::string modelo = "  0\nSECTION\n  2\nENTITIES\n";
  for (const Caso& c : casos)
    modelo += std::string("  0\nTEXT\n  8\n3\n 10\n100\n 20\n200\n 40\n25\n 50\n") + c.angulo + "\n  1\nSELO\n";
  modelo += "  0\nEOF\n";
  TabelasDxf t = tabelasDaAmostra(VersaoDxf::V2013);
  t.modelo = base.write("modelo.dxf", modelo);
  const ConfigDxf cfg = configDaAmostra();
  EscritorDxf w(cfg, VersaoDxf::V2013, true);
  ModeloDesenho m;
  EntidadesDoModelo(t, w, m);
  // Fatal, since the loop below indexes by case. It also shows that a bad angle does not make its
  // text disappear.
  ASSERT_EQ(std::size_t(m.EditTextos.size()), std::size(casos));
  for (std::size_t i = 0; i < std::size(casos); ++i)
    EXPECT_EQ(m.EditTextos.itens[i].p.orientacao, casos[i].guardado) << casos[i].angulo;
}

// A font name of 40 characters comes back with 29, while the colour and the sizes stored with it
// return unchanged.
TEST(ConfigDxf, WriteAndReadBack) {
  test::TempBase base;
  ConfigDxf c = configDaAmostra();
  c.tabfonte[2] = std::string(40, 'x');
  c.cortraco[3] = 15;
  ASSERT_TRUE(GravaConfigDxf(base.dir() / "configdxf.par", c));
  ConfigDxf d;
  ASSERT_TRUE(LeConfigDxf(base.dir() / "configdxf.par", d));
  EXPECT_EQ(d.tabfonte[2], std::string(29, 'x'));
  EXPECT_EQ(d.cortraco[3], 15);
  EXPECT_EQ(d.tabtamanho, c.tabtamanho);
  ConfigDxf e;
  // A missing file returns false, and the new configuration keeps its zero sizes.
  EXPECT_FALSE(LeConfigDxf(base.dir() / "falta.par", e));
  EXPECT_EQ(e.tabtamanho[0], 0);
}

// A key stands on its own line with the value on the next. #FIM ends the keys of a file: the #DATA
// after it in tb is not seen, so the date comes from selo. #OBRA is in both files and the first
// one wins. A file that does not exist is passed over.
TEST(ChavesDxf, LookedUpInOrderElseFourBlanks) {
  test::TempBase base;
  const fs::path tb = base.write("tb.txt", "x\nA3.dxf\n#OBRA\nEdifício\n#FIM\n#DATA\nnunca\n");
  const fs::path selo = base.write("dselo", "#OBRA\noutra\n#DATA\n17/12/2026\n#FIM\n");
  EXPECT_EQ(ValorDaChave("#OBRA", {tb, selo}), "Edifício");
  EXPECT_EQ(ValorDaChave("#DATA", {tb, selo}), "17/12/2026");
  EXPECT_EQ(ValorDaChave("#NADA", {tb, selo, base.dir() / "falta"}), "    ");
}

// Runs the independent reader over (version, entity count, file) triples.
void audita(const std::vector<std::tuple<std::string, int, fs::path>>& arquivos) {
  // Quotes keep paths with blanks whole. The script gets all files in one run and must end with
  // status 0.
  std::string cmd = "/usr/bin/python3 " + (fs::path(VZ_SOURCE_DIR) / "colunex/viewer/tests/audita_dxf.py").string();
  for (const auto& [v, n, p] : arquivos) cmd += " " + v + " " + std::to_string(n) + " '" + p.string() + "'";
  // The process number keeps test programs running at the same time from sharing a log.
  const fs::path arqLog = fs::temp_directory_path() / ("audita-" + std::to_string(::getpid()) + ".log");
  cmd += " > '" + arqLog.string() + "' 2>&1";
  const int rc = std::system(cmd.c_str());
  std::ifstream in(arqLog);
  // Read before the log is deleted, so that a failure can show what the script printed.
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  in.close();
  std::error_code ec;
  fs::remove(arqLog, ec);
  EXPECT_EQ(rc, 0) << log;
}

// Golden files: the sample's tables around a column drawing and a sheet.
// VZ_ATUALIZA_DESENHOS=1 rewrites them.
void confereOuro(const std::string& dxf, const std::string& nome) {
  const fs::path ouro = fs::path(VZ_VIEWER_FIXTURES) / nome;
  // With the variable set, the comparison below reads back what was just written, so such a run
  // accepts any drawing.
  if (std::getenv("VZ_ATUALIZA_DESENHOS")) {
    ASSERT_TRUE(writeFileAtomic(ouro, dxf));
  }
  auto esperado = readWholeFile(ouro);
  ASSERT_TRUE(esperado) << ouro;
  // EXPECT_TRUE on the comparison, where EXPECT_EQ would print two whole drawings on a mismatch.
  EXPECT_TRUE(*esperado == dxf) << nome << " differs from its golden file";
}

// Each version yields two files, a drawing without a template and a sheet on one; the four are
// audited together at the end.
TEST(MontagemDxf, ColumnDrawingAndSheetAreValidDxfOfTheirVersion) {
  test::TempBase base;
  std::vector<std::tuple<std::string, int, fs::path>> arquivos;
  const ConfigDxf c = configDaAmostra();
  for (VersaoDxf v : {VersaoDxf::R14, VersaoDxf::V2013}) {
    const std::string sufixo = v == VersaoDxf::R14 ? "R14" : "2013";
    const std::string versao = v == VersaoDxf::R14 ? "AC1014" : "AC1027";
    // A column drawing with its bars.
    EstadoLeitor st;
    ModeloDesenho m;
    ASSERT_TRUE(LeDesenhoElemento(fs::path(VZ_DESENHOS_PILAR) / "te_20_20_60_60_11.txt", {}, st, m).existe);
    std::string dxf;
    auto r = TextoDxf(m, c, v, tabelasDaAmostra(v), dxf);
    ASSERT_TRUE(r.ok) << r.mensagem;
    EXPECT_EQ(r.mensagem, "");
    int circulos = 0;
    // The radius is an integer: y values 1 apart give 1 / 2 = 0, and such a circle is not expected
    // among the entities.
    for (const auto& k : m.Circulos.itens) circulos += std::abs(k.y2 - k.y1) / 2 > 0;
    EXPECT_EQ(r.entidades, m.Retas.size() + m.Textos.size() + circulos);
    EXPECT_EQ(dxf.find("\n\n"), std::string::npos);
    // Fatal, so a text with wrong line ends gives one message and not one per line.
    for (std::size_t i = dxf.find('\n'); i != std::string::npos; i = dxf.find('\n', i + 1))
      ASSERT_EQ(dxf[i - 1], '\r') << "line end without CR at " << i;
    confereOuro(dxf, "pilar_te_" + sufixo + ".dxf");
    const fs::path p1 = base.dir() / ("pilar_" + sufixo + ".dxf");
    ASSERT_TRUE(writeFileAtomic(p1, dxf));
    arquivos.emplace_back(versao, r.entidades, p1);

    // A sheet on the sample's template, keys from tbmodelo.txt and the
    // drawing's key files.
    ModeloDesenho s;
    // A count comes before the records of each kind: lines, then texts, then circles. A line is x1
    // x2 y1 y2 and the pen, so this one runs from (0, 0) to (2000, 1000).
    const std::string prancha = "1\n0 2000 0 1000 3\n1\n100 100 0 1 2\nP1*12,5\n1\n200 200 260 260 8\n0 0\n";
    LeDesenhoPranchaTexto(prancha, true, {"obra", "dono", "rua"}, s);
    TabelasDxf t = tabelasDaAmostra(v);
    t.modelo = kSample / "modelos" / "A3.dxf";
    t.tbmodelo = kSample / "obras" / "CUR01" / "tbmodelo.txt";
    // The drawing's own keys supply the sheet title searched for below.
    t.chavesSelo = base.write("CUR01P1.0selo", "#DESENHO\nPrancha 1 de Pilares\n#DATA\n17/12/2026\n#FIM\n");
    std::string dxf2;
    auto r2 = TextoDxf(s, c, v, t, dxf2);
    ASSERT_TRUE(r2.ok) << r2.mensagem;
    // TextoDxf also puts the template's lines into the model, which is why the model is looked at
    // after the call.
    EXPECT_GT(s.EditRetas.size(), 4);
    // The accented letter is the single byte EA in R14 and the UTF-8 pair C3 AA in 2013.
    EXPECT_NE(dxf2.find(v == VersaoDxf::R14 ? "Resid\xEAncia Exemplo" : "Resid\xC3\xAAncia Exemplo"), std::string::npos);
    EXPECT_NE(dxf2.find("Prancha 1 de Pilares"), std::string::npos);
    EXPECT_NE(dxf2.find(" 11\r\n4100.00\r\n"), std::string::npos) << "template coordinates times 10";
    confereOuro(dxf2, "prancha_" + sufixo + ".dxf");
    const fs::path p2 = base.dir() / ("prancha_" + sufixo + ".dxf");
    ASSERT_TRUE(writeFileAtomic(p2, dxf2));
    arquivos.emplace_back(versao, r2.entidades, p2);
  }
  audita(arquivos);
}

// The group pairs of a DXF text (code, value).
std::vector<std::pair<int, std::string>> pares(const std::string& dxf) {
  // Codes and values are told apart by position alone, so one line too many or too few shifts the
  // pairs after it. atoi skips the padding: "  0" gives 0. Text after the last line end and a code
  // without a value are dropped.
  std::vector<std::pair<int, std::string>> v;
  std::size_t p = 0;
  std::vector<std::string> l;
  while (p < dxf.size()) {
    const std::size_t q = dxf.find("\r\n", p);
    if (q == std::string::npos) break;
    l.push_back(dxf.substr(p, q - p));
    p = q + 2;
  }
  for (std::size_t i = 0; i + 1 < l.size(); i += 2) v.emplace_back(std::atoi(l[i].c_str()), l[i + 1]);
  return v;
}

struct Ponto {
  double x, y;
};
// The point of header variable `var` ($EXTMIN, $EXTMAX).
Ponto variavel(const std::vector<std::pair<int, std::string>>& v, const std::string& var) {
  // The two pairs after the name are taken as x and y without looking at their codes. A missing
  // variable gives -1e99, which matches none of the expected extents.
  for (std::size_t i = 0; i + 2 < v.size(); ++i)
    if (v[i].first == 9 && v[i].second == var) return {std::atof(v[i + 1].second.c_str()), std::atof(v[i + 2].second.c_str())};
  return {-1e99, -1e99};
}
// Takes the pair right after the variable's name; the result is empty when the header lacks it.
std::string valor(const std::vector<std::pair<int, std::string>>& v, const std::string& var) {
  for (std::size_t i = 0; i + 1 < v.size(); ++i)
    if (v[i].first == 9 && v[i].second == var) return v[i + 1].second;
  return {};
}

// What a CAD program checks when it opens the file: every layer an entity
// names is declared, the layer table counts its records, every handle is
// defined once and below the seed, every pointer leads to a defined handle;
// an R14 file holds no group of later versions.
void confereEstrutura(const std::string& dxf, VersaoDxf versao) {
  // One pass collects names, handles and pointers, and the sets are compared after it, so the
  // order of sections does not matter. Version groups and text widths are checked on the way.
  const auto v = pares(dxf);
  std::set<std::string> declarados, usados, definidos;
  std::vector<std::string> ponteiros;
  int registros = 0, contagem = -1;
  bool naTabela = false, entidades = false;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto& [c, val] = v[i];
    if (c == 0 && val == "TABLE" && i + 1 < v.size() && v[i + 1].second == "LAYER") {
      naTabela = true;
      // Stops at the next group 0, so the 70 found is the table's own count and not the flags of a
      // layer record.
      for (std::size_t j = i + 1; j < v.size() && v[j].first != 0; ++j)
        if (v[j].first == 70) contagem = std::atoi(v[j].second.c_str());
    }
    if (c == 0 && val == "ENDTAB") naTabela = false;
    if (naTabela && c == 0 && val == "LAYER") ++registros;
    // Group 2 also carries the name of the table itself, hence the exclusion of LAYER.
    if (naTabela && c == 2 && val != "LAYER") declarados.insert(val);
    if (c == 2 && val == "ENTITIES") entidades = true;
    if (entidades && c == 8) usados.insert(val);
    // The seed is a group 5 as well, but names the next free handle. Taken as a definition it
    // would fail the last check, which wants handles strictly below the seed. Code 105 is the
    // handle of dimension style records.
    const bool semente = i > 0 && v[i - 1].first == 9 && v[i - 1].second == "$HANDSEED";
    if ((c == 5 || c == 105) && !semente) {
      EXPECT_TRUE(definidos.insert(val).second) << "handle defined twice: " << val;
    }
    // A value of 0 is the null pointer. The others wait until all handles are known, as a pointer
    // may lead forward.
    if ((c == 330 || c == 340 || c == 350 || c == 360 || c == 390) && val != "0") ponteiros.push_back(val);
    if (versao == VersaoDxf::R14) {
      EXPECT_TRUE(c != 370 && c != 380 && c != 390 && c != 347 && c != 348 && c != 420 && c != 430 && c != 440)
          << "group " << c << " does not exist in R14";
      EXPECT_FALSE(c == 0 && val == "LAYOUT") << "R14 has no layouts";
    }
    if (c == 0 && val == "TEXT") {
      // Group 41 may be absent; where it is written it must be exactly 1.0.
      for (std::size_t j = i + 1; j < v.size() && v[j].first != 0; ++j)
        if (v[j].first == 41) { EXPECT_EQ(v[j].second, "1.0") << "texts as wide as on the screen"; }
    }
  }
  EXPECT_EQ(valor(v, "$ACADVER"), versao == VersaoDxf::R14 ? "AC1014" : "AC1027");
  EXPECT_EQ(valor(v, "$INSUNITS"), "0") << "drawing units, no length unit";
  for (const auto& u : usados) EXPECT_TRUE(declarados.count(u)) << "layer " << u << " used and not declared";
  // contagem starts at -1, so a file without a layer table fails here and does not match its 0
  // records.
  EXPECT_EQ(registros, contagem);
  for (const auto& p : ponteiros) EXPECT_TRUE(definidos.count(p)) << "pointer to a missing handle " << p;
  // Handles are hexadecimal text and must be compared as numbers: as strings, "FF" would come
  // after "101".
  const unsigned long semente = std::stoul(valor(v, "$HANDSEED"), nullptr, 16);
  for (const auto& h : definidos) EXPECT_LT(std::stoul(h, nullptr, 16), semente) << h;
}

TEST(MontagemDxf, HeaderHoldsTheDrawingsExtentsAndEveryLayerItUses) {
  const ConfigDxf c = configDaAmostra();
  for (VersaoDxf v : {VersaoDxf::R14, VersaoDxf::V2013}) {
    SCOPED_TRACE(v == VersaoDxf::R14 ? "R14" : "2013");
    // A column drawing: everything inside its frame, (1, 1) to (950, 800).
    EstadoLeitor st;
    ModeloDesenho m;
    ASSERT_TRUE(LeDesenhoElemento(fs::path(VZ_DESENHOS_PILAR) / "te_20_20_60_60_11.txt", {}, st, m).existe);
    std::string dxf;
    ASSERT_TRUE(TextoDxf(m, c, v, tabelasDaAmostra(v), dxf).ok);
    auto p = pares(dxf);
    // Whole numbers of this size are exact in a double, so plain equality works for the extents.
    EXPECT_EQ(variavel(p, "$EXTMIN").x, 1.0);
    EXPECT_EQ(variavel(p, "$EXTMIN").y, 1.0);
    EXPECT_EQ(variavel(p, "$EXTMAX").x, 950.0);
    EXPECT_EQ(variavel(p, "$EXTMAX").y, 800.0);
    confereEstrutura(dxf, v);

    // A sheet on the A3 template (100..4100 x 100..2870 once times 10) with a
    // line from (0, 0), pens 21 and 40 and a text of kind 25: layers the
    // installation's table does not hold.
    ModeloDesenho s;
    // Three lines, one text and no circle. Pens 21 and 40 and text kind 25 must turn into layers
    // of the same numbers.
    const std::string prancha =
        "3\n0 2000 0 1000 3\n50 60 50 60 21\n70 80 70 80 40\n1\n100 100 0 1 25\nP1\n0\n0 0\n";
    LeDesenhoPranchaTexto(prancha, true, {"obra", "dono", "rua"}, s);
    TabelasDxf t = tabelasDaAmostra(v);
    t.modelo = kSample / "modelos" / "A3.dxf";
    t.tbmodelo = kSample / "obras" / "CUR01" / "tbmodelo.txt";
    std::string dxf2;
    ASSERT_TRUE(TextoDxf(s, c, v, t, dxf2).ok);
    p = pares(dxf2);
    // The line from the origin pulls the minimum from the template's 100 down to 0. The maximum
    // stays the template's, as the line's end at (2000, 1000) lies inside it.
    EXPECT_EQ(variavel(p, "$EXTMIN").x, 0.0);
    EXPECT_EQ(variavel(p, "$EXTMIN").y, 0.0);
    EXPECT_EQ(variavel(p, "$EXTMAX").x, 4100.0);
    EXPECT_EQ(variavel(p, "$EXTMAX").y, 2870.0);
    // The saved view is centred on the drawing and shows all of it.
    for (std::size_t i = 0; i < p.size(); ++i)
      if (p[i].first == 2 && p[i].second == "*Active")
        for (std::size_t j = i + 1; j < p.size() && p[j].first != 0; ++j) {
          // The middle of 0..4100 is 2050 and that of 0..2870 is 1435. Group 40 is the height of
          // the view, so it must reach at least 2870.
          if (p[j].first == 12) { EXPECT_EQ(std::atof(p[j].second.c_str()), 2050.0); }
          if (p[j].first == 22) { EXPECT_EQ(std::atof(p[j].second.c_str()), 1435.0); }
          if (p[j].first == 40) { EXPECT_GE(std::atof(p[j].second.c_str()), 2870.0); }
        }
    // A layer's record names it in group 2, so the number is searched for together with that code.
    for (const char* layer : {"21", "25", "40"}) EXPECT_NE(dxf2.find("  2\r\n" + std::string(layer) + "\r\n"), std::string::npos) << layer;
    confereEstrutura(dxf2, v);
  }
}

TEST(MontagemDxf, MissingTablesAreToldAndNothingIsWritten) {
  test::TempBase base;
  ModeloDesenho m;
  TabelasDxf t;
  // The paths are set while the files do not exist yet; the second half creates them under the
  // same names.
  t.cabecalho = base.dir() / "initdxf2013.par";
  t.rodape = base.dir() / "fimdxf2013.par";
  const fs::path saida = base.dir() / "dxfs" / "x.dxf";
  auto r = GravaDxf(m, ConfigDxf{}, VersaoDxf::V2013, t, saida);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.mensagem.find("initdxf2013.par"), std::string::npos);
  // A failed call must leave no output file, not even an empty one.
  EXPECT_FALSE(fs::exists(saida));
  // Tables without their closing lines are copied whole, and it is said.
  base.write("initdxf2013.par", "  0\nSECTION\n");
  base.write("fimdxf2013.par", "ENDSEC\n");
  auto r2 = GravaDxf(m, ConfigDxf{}, VersaoDxf::V2013, t, saida);
  EXPECT_TRUE(r2.ok);
  // The call still succeeds, and the message names the ##F mark that was not found.
  EXPECT_NE(r2.mensagem.find("##F"), std::string::npos);
  EXPECT_TRUE(fs::exists(saida));
  // The drawing is project CUR01, level 3, column 12. Its dot becomes an underscore, as ".12"
  // would otherwise look like a file extension.
  EXPECT_EQ(caminhoDxfDoDesenho("CUR01", "CUR013P.12").filename(), "CUR013P_12.dxf");
}

}  // namespace
