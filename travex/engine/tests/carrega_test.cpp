// Start-up of the beam program without its window: active project with its
// fallback, settings, loading a floor with its refusals, and the finish.
#include <gtest/gtest.h>

#include <fstream>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CarregaPiso.h"
#include "travex/engine/tests/Fixture.h"

namespace vz::travex {
namespace {

using test::ObraViga;

// One start-up run with the state it fills, the log it writes to and the result it returns. The
// result in a means nothing until inicia has run, so each test prepares its files first and calls
// inicia afterwards.
struct Sessao {
  EstadoTravex st;
  MessageLog msg;
  Arranque a;
  void inicia() { a = iniciaTravex(st, msg); }
  std::vector<std::string> textos() const {
    std::vector<std::string> v;
    for (const auto& m : msg.msgs) v.push_back(m.texto);
    return v;
  }
};

TEST(ArranqueViga, StartsOnTheActiveProjectAndLoadsFloorOne) {
  ObraViga o;
  Sessao s;
  s.inicia();
  // The text after << is evaluated only when the check fails, and then the log holds at least one
  // message, so index 0 exists.
  EXPECT_TRUE(s.msg.msgs.empty()) << s.textos()[0];
  EXPECT_TRUE(s.a.avisoObra.empty());
  EXPECT_EQ(s.st.ObraEmUso, "TESTE");
  EXPECT_EQ(s.st.Cabecalho.NumeroDePisos, 3);
  EXPECT_EQ(s.st.nomePiso(1), "Cobertura");
  EXPECT_EQ(s.st.nomePiso(2), "");  // "(null)"
  EXPECT_TRUE(s.a.opcoesCriadas);
  // The start-up found no option file and wrote one with the defaults: six flags off, then six on,
  // one per line.
  EXPECT_EQ(o.arquivo("CalcViga.txt"), "0\n0\n0\n0\n0\n0\n1\n1\n1\n1\n1\n1\n");
  EXPECT_TRUE(s.st.arranqueCompleto);
  EXPECT_EQ(s.a.carga, ResultadoCarga::Carregado);
  EXPECT_EQ(s.st.PisoAtivo, 1);
  EXPECT_EQ(s.st.PisoLido, 1);
  EXPECT_FLOAT_EQ(s.st.Vfissura, 3.0f);
  EXPECT_FLOAT_EQ(s.st.Esch, 50.0f);
  EXPECT_FLOAT_EQ(s.st.Escv, 25.0f);
  // Floor 1 of 3 gives 2 here; FoundationAndChangedNodeTypes expects 1 on floor 3, the last one.
  EXPECT_EQ(s.st.EPrimeiro, 2);
  EXPECT_EQ(s.st.NumeroDePontos, 5);
  EXPECT_EQ(s.st.NumeroDeBarras, 5);
  EXPECT_EQ(s.st.NumeroDeVigas, 4);
  EXPECT_EQ(s.st.NR_PILAR, 5);
  EXPECT_EQ(s.st.VigaAtiva, 1);
  EXPECT_EQ(s.st.Vigas.NumeroViga, 1);
  EXPECT_TRUE(s.st.ArquivoViga.isOpen() && s.st.ArquivoVigaAUX.isOpen() && s.st.ArquivoPilar.isOpen());
  // Saved sections start from the proposed width and height.
  EXPECT_FALSE(s.a.secoes.existe);
  EXPECT_FLOAT_EQ(s.st.secoes.bwgravado[0], 14.0f);
  // Index 599 lies far beyond the floor's four beams, so a fill that covered just the beams in the
  // file would fail here.
  EXPECT_FLOAT_EQ(s.st.secoes.hgravado[599], 50.0f);
}

// The reason for leaving the chosen project goes to avisoObra, while the log carries what the
// floor load has to say. The two must stay apart, because the checks at the end count the log
// messages exactly.
TEST(ArranqueViga, MissingOrBadHeaderFallsBackToCur01AndSaysWhy) {
  struct Case {
    std::string obraAtiva;  // contents of ObraAtiva.par ("" = no file)
    const char* motivo;
  } cases[] = {
      {"SEMCAB\n1\n1\n", "Cabeçalho da obra SEMCAB não encontrado"},
      {"", "Nenhuma obra ativa"},
      {std::string(20, 'A') + "\n", "Código de obra inválido"},  // longer than 11: never cut into another code
      {"../TESTE\n", "Código de obra inválido"},
  };
  for (const auto& c : cases) {
    ObraViga o;
    o.b.write("obras/CUR01/CUR01.edi", test::cabecalhoViga());
    o.b.write("obras/CUR01/CUR01.MVI", test::mviPadrao());
    o.b.write("obras/CUR01/CUR01.PVI", test::pviPadrao());
    // A project named by the first 11 characters exists: it must not be taken.
    o.b.write("obras/AAAAAAAAAAA/AAAAAAAAAAA.edi", test::cabecalhoViga());
    // The removal comes first so that the case with an empty text really runs without the file,
    // rather than with an empty one.
    std::filesystem::remove(o.b.dir() / "tabelas/ObraAtiva.par");
    if (!c.obraAtiva.empty()) o.b.write("tabelas/ObraAtiva.par", c.obraAtiva);
    Sessao s;
    s.inicia();
    EXPECT_EQ(s.st.ObraEmUso, "CUR01");
    EXPECT_NE(s.a.avisoObra.find(c.motivo), std::string::npos) << s.a.avisoObra;
    EXPECT_NE(s.a.avisoObra.find("usando a obra CUR01"), std::string::npos);
    // The fallback is stored as the active project, so the next start-up reads CUR01 straight from
    // this file.
    EXPECT_EQ(o.b.read("tabelas/ObraAtiva.par"), "CUR01\n1\n1\n");
    // Complete means that the header and the settings were read. A floor that is then refused does
    // not clear the flag.
    EXPECT_TRUE(s.st.arranqueCompleto);
    // CUR01 has no floor model here: the load's own critique.
    ASSERT_EQ(s.msg.msgs.size(), 1u);
    EXPECT_EQ(s.msg.msgs[0].texto, "Arquivos deste piso não foram criados.");
    EXPECT_EQ(s.msg.msgs[0].titulo, "Critica do Calculo de Vigas");
  }
}

// When the fallback has no header either, the notice keeps both reasons, first for TESTE and then
// for CUR01. The load is not attempted, so the log stays empty and carregou stays false.
TEST(ArranqueViga, WithoutAnyHeaderTheStartUpStopsAndSaysWhy) {
  ObraViga o;
  std::filesystem::remove(o.caminho("TESTE.edi"));
  Sessao s;
  s.inicia();
  EXPECT_EQ(s.st.ObraEmUso, "CUR01");
  EXPECT_NE(s.a.avisoObra.find("Cabeçalho da obra TESTE não encontrado"), std::string::npos) << s.a.avisoObra;
  EXPECT_NE(s.a.avisoObra.find("Cabeçalho da obra CUR01 não encontrado"), std::string::npos) << s.a.avisoObra;
  EXPECT_FALSE(s.st.arranqueCompleto);
  EXPECT_FALSE(s.a.carregou);
  EXPECT_TRUE(s.msg.msgs.empty());
  EXPECT_FALSE(std::filesystem::exists(o.b.dir() / "obras/CUR01/CalcViga.txt"));  // nothing written there
}

TEST(ArranqueViga, HeaderWithoutAUsableFloorCountIsTold) {
  ObraViga o;
  std::string cab = test::cabecalhoViga();
  // The 8 characters are "senha", its line break, the 3 and its line break; only the digit becomes
  // x. Searching with the line before it avoids hitting another 3, and if the text is ever gone
  // from the fixture, replace throws instead of leaving the header intact.
  cab.replace(cab.find("senha\n3\n"), 8, "senha\nx\n");
  o.escreve("TESTE.edi", cab);
  Sessao s;
  s.inicia();
  ASSERT_EQ(s.msg.msgs.size(), 1u);
  EXPECT_NE(s.msg.msgs[0].texto.find("TESTE.edi com número de pisos inválido (0)"), std::string::npos);
  EXPECT_EQ(s.a.carga, ResultadoCarga::Carregado);  // floor 1 still loads
}

// The materials (MVI) are read before the parameters (PVI), and either one missing ends the
// start-up. The node count still at 0 and the closed files show that no floor data was touched.
TEST(ArranqueViga, MissingSettingsStopTheStartUpBeforeAnyFloorFile) {
  for (const char* faltando : {"TESTE.MVI", "TESTE.PVI"}) {
    ObraViga o;
    std::filesystem::remove(o.caminho(faltando));
    Sessao s;
    s.inicia();
    ASSERT_EQ(s.msg.msgs.size(), 1u);
    EXPECT_EQ(s.msg.msgs[0].texto, "Arquivo " + o.caminho(faltando).string() + " não encontrado");
    EXPECT_FALSE(s.st.arranqueCompleto);
    EXPECT_NE(s.st.motivoParada.find(faltando), std::string::npos);
    EXPECT_FALSE(s.a.carregou);
    EXPECT_EQ(s.st.NumeroDePontos, 0);
    EXPECT_FALSE(s.st.ArquivoViga.isOpen() || s.st.ArquivoPilar.isOpen());
    EXPECT_EQ(s.st.materiaisLidos, std::string(faltando) == "TESTE.PVI");  // values read before stay
  }
}

TEST(ArranqueViga, SavedSectionsOfTheFloorAreRead) {
  ObraViga o;
  // The first three numbers are a beam index, its width and its height: beam 2 becomes 20 x 60.
  // Beam 1 is not listed and keeps the proposed width of 14.
  o.escreve("TESTEbwhvi1.dim", "2\n20\n60\n-1\n-1\n-1\n");
  Sessao s;
  s.inicia();
  EXPECT_TRUE(s.a.secoes.existe);
  EXPECT_FLOAT_EQ(s.st.secoes.bwgravado[2], 20.0f);
  EXPECT_FLOAT_EQ(s.st.secoes.hgravado[2], 60.0f);
  EXPECT_FLOAT_EQ(s.st.secoes.bwgravado[1], 14.0f);
}

// ---------------------------------------------------------------------------
struct Carga : ::testing::Test {
  ObraViga o;
  EstadoTravex st;
  MessageLog msg;
  // Sets by hand what the start-up would have left for the loader: project, floor count and active
  // floor. The count of 3 is what makes floor 3 the foundation in the tests below.
  void SetUp() override {
    st.ObraEmUso = "TESTE";
    st.Cabecalho.NumeroDePisos = 3;
    st.PisoAtivo = 1;
  }
  // Closes the files of the previous load and empties the log before loading, so one test can
  // rewrite the floor and load again. Checks on open files and on messages then speak of the
  // latest load alone.
  ResultadoCarga carrega() {
    fecharArquivosPiso(st);
    msg.msgs.clear();
    return LePonViPi(st, msg);
  }
  // Expects exactly one message and returns its text. ASSERT cannot be used in a function that
  // returns a value, so the check is an EXPECT and the empty case returns "" instead of indexing
  // an empty log.
  std::string unica() {
    EXPECT_EQ(msg.msgs.size(), 1u);
    return msg.msgs.empty() ? "" : msg.msgs[0].texto;
  }
  // Beams count from 1, so n is the index of the last beam to store and v needs n + 1 entries. A
  // failed ASSERT leaves this helper only; the calling test goes on.
  void gravaVigas(const std::vector<TVigaCalculo>& v, int n) {
    ASSERT_TRUE(gravarVigas(caminhoVigas("TESTE", 1), v, n));
  }
};

// The comparison ignores case, and the refusal comes before the beam file is opened.
TEST_F(Carga, StandardProjectRefusedWhateverItsCase) {
  for (const char* obra : {"PAD00", "pad00", "Pad00"}) {
    st.ObraEmUso = obra;
    EXPECT_EQ(carrega(), ResultadoCarga::ObraPadrao);
    EXPECT_EQ(unica(), "Não é permitido lançar Estrutura na Obra Padrão");
    EXPECT_FALSE(st.ArquivoViga.isOpen());
  }
}

TEST_F(Carga, MissingFilesAndWhatStaysOpen) {
  struct Case {
    const char* apaga;
    ResultadoCarga r;
    bool vigaAberta, pilarAberto;
    // The bar count shows how far the load got: 0 without the node file, but 5 without the beam or
    // column file, so nodes and bars are read before those two.
    int32_t barras;
  } cases[] = {
      {"TESTEPT.1", ResultadoCarga::SemArquivos, false, false, 0},
      {"TESTEVG.1", ResultadoCarga::SemArquivos, false, false, 5},
      {"TESTEPI.1", ResultadoCarga::SemArquivos, true, false, 5},
  };
  for (const auto& c : cases) {
    // Writes the whole floor again, so that each case lacks only its own file and not the one
    // removed by the case before.
    test::gravaPisoExemplo("TESTE", 1);
    std::filesystem::remove(o.caminho(c.apaga));
    EXPECT_EQ(carrega(), c.r) << c.apaga;
    EXPECT_EQ(unica(), "Arquivos deste piso não foram criados.");
    EXPECT_EQ(st.ArquivoViga.isOpen(), c.vigaAberta);
    EXPECT_EQ(st.ArquivoPilar.isOpen(), c.pilarAberto);
    EXPECT_EQ(st.NumeroDeBarras, c.barras);
  }
}

// A missing bar file is no refusal, unlike the node, beam and column files. With no bars to take
// numbers from, the 42 stored in the record must survive the load.
TEST_F(Carga, WithoutBarsTheFloorLoadsAndBeamNumbersStayAsStored) {
  auto p = test::pisoExemplo();
  p.Vigas[2].NumeroViga = 42;
  gravaVigas(p.Vigas, 4);
  std::filesystem::remove(o.caminho("TESTEBR.1"));
  EXPECT_EQ(carrega(), ResultadoCarga::Carregado);
  EXPECT_TRUE(msg.msgs.empty());
  EXPECT_EQ(st.NumeroDeBarras, 0);
  TVigaCalculo v;
  ASSERT_TRUE(st.ArquivoViga.get(2, v));
  EXPECT_EQ(v.NumeroViga, 42);
}

TEST_F(Carga, BeamNumbersRefreshedFromTheBarsAndFirstBeamInUse) {
  auto p = test::pisoExemplo();
  // Records 1 and 2 empty, 3 and 4 in use; the bars call beam index 3 "V12".
  p.Vigas[1] = TVigaCalculo{};
  p.Vigas[2] = TVigaCalculo{};
  gravaVigas(p.Vigas, 4);
  p.Barras[4].NumeroViga = 12;
  ASSERT_TRUE(gravarBarras(caminhoBarras("TESTE", 1), p.Barras, 5));
  EXPECT_EQ(carrega(), ResultadoCarga::Carregado);
  // The first record in use also becomes the active beam, so the empty records 1 and 2 are passed
  // over.
  EXPECT_EQ(st.primeiravalida, 3);
  EXPECT_EQ(st.VigaAtiva, 3);
  EXPECT_EQ(st.Vigas.NumeroViga, 12);
  TVigaCalculo v;
  // st.Vigas above is the copy in memory; this reads the record from the open file to show that
  // the new number reached it.
  ASSERT_TRUE(st.ArquivoViga.get(3, v));
  EXPECT_EQ(v.NumeroViga, 12);  // written back
  ASSERT_TRUE(st.ArquivoViga.get(1, v));
  EXPECT_EQ(v.NumeroViga, 0);  // records not in use are left alone
}

// A record takes 10000 bytes and record 0 is no beam, so beams = whole records - 1, never below 0.
// 25000 bytes hold two whole records and give 1 beam; 10000 hold record 0 alone and give 0; 9999
// hold none and give 0, not -1.
TEST_F(Carga, BeamFileSizesCountWholeRecordsOnly) {
  struct Case {
    std::size_t bytes;
    int32_t vigas;
  } cases[] = {{10000, 0}, {25000, 1}, {9999, 0}};
  for (const auto& c : cases) {
    { std::ofstream(o.caminho("TESTEVG.1"), std::ios::binary) << std::string(c.bytes, '\0'); }
    EXPECT_EQ(carrega(), ResultadoCarga::Carregado) << c.bytes;
    EXPECT_EQ(st.NumeroDeVigas, c.vigas);
    // Even the one beam of the 25000-byte file is all zeros and so not in use, which leaves no
    // first beam and no active one.
    EXPECT_EQ(st.primeiravalida, 0);
    EXPECT_EQ(st.VigaAtiva, 0);
  }
}

TEST_F(Carga, FoundationAndChangedNodeTypes) {
  st.PisoAtivo = 3;
  test::gravaPisoExemplo("TESTE", 3);
  // On the last floor the files are opened and stay open, but the load ends with a message and no
  // active beam.
  EXPECT_EQ(carrega(), ResultadoCarga::Fundacao);
  EXPECT_EQ(unica(), "Neste Piso não devem ter Vigas ou Lajes.");
  EXPECT_TRUE(st.ArquivoViga.isOpen() && st.ArquivoPilar.isOpen());
  EXPECT_EQ(st.VigaAtiva, 0);
  EXPECT_EQ(st.EPrimeiro, 1);

  st.PisoAtivo = 1;
  auto p = test::pisoExemplo();
  p.Pilares[2].TipoNo = 2;  // active node 2: types disagree
  ASSERT_TRUE(gravarPilares(caminhoPilares("TESTE", 1), p.Pilares, 5));
  EXPECT_EQ(carrega(), ResultadoCarga::PontosAlterados);
  EXPECT_EQ(unica(), "Recalcule a laje, houve alteração dos pontos.");

  // The same disagreement at an inactive node or beyond the node count is no change.
  p.Pontos[2].x = -p.Pontos[2].x;
  // A negative x marks a node as inactive. Node 2 still disagrees with its column record, but it
  // is no longer compared.
  ASSERT_TRUE(gravarPontos(caminhoPontos("TESTE", 1), p.Pontos, 5));
  // Eight entries give indices 0 to 7. Column 7 lies beyond the 5 nodes of the floor, so its type
  // has no node to disagree with.
  p.Pilares.resize(8);
  p.Pilares[7].TipoNo = 1;
  ASSERT_TRUE(gravarPilares(caminhoPilares("TESTE", 1), p.Pilares, 7));
  EXPECT_EQ(carrega(), ResultadoCarga::Carregado);
  EXPECT_TRUE(msg.msgs.empty());
  EXPECT_EQ(st.NR_PILAR, 7);
}

TEST_F(Carga, NumbersOutsideTheTablesAreToldAndNothingOverruns) {
  auto p = test::pisoExemplo();
  p.Barras[2].IndiceViga = 1200;  // past ApelidoDaViga
  p.Barras[3].PontoFinal = 99;    // no such node
  ASSERT_TRUE(gravarBarras(caminhoBarras("TESTE", 1), p.Barras, 5));
  EXPECT_EQ(carrega(), ResultadoCarga::Carregado);
  // Bars 2 and 3 are both wrong, yet there is a single message and it names the first of them.
  EXPECT_NE(unica().find("TESTEBR.1: a barra 2"), std::string::npos);

  // A beam record whose counts break the record is named; the floor still loads.
  test::gravaPisoExemplo("TESTE", 1);
  // Starts from a clean sample again, because p still holds the two bad bars.
  p = test::pisoExemplo();
  p.Vigas[4].NumeroDeBarras = 60;
  gravaVigas(p.Vigas, 4);
  EXPECT_EQ(carrega(), ResultadoCarga::Carregado);
  EXPECT_NE(unica().find("registro 4 com 60 barras"), std::string::npos);

  // Node counts above the table refuse the floor, naming the file.
  o.escreve("TESTEPT.1", "1500\n");
  // The file holds nothing but its count, so the refusal rests on that number alone.
  EXPECT_EQ(carrega(), ResultadoCarga::AcimaDaCapacidade);
  EXPECT_NE(unica().find("TESTEPT.1 com 1500 pontos"), std::string::npos);
  EXPECT_FALSE(st.ArquivoViga.isOpen());

  // More beam records than a floor holds.
  test::gravaPisoExemplo("TESTE", 1);
  // 1201 records of 10000 bytes, less record 0, make 1200 beams. Growing the file is enough, since
  // the limit is checked on its size.
  std::filesystem::resize_file(o.caminho("TESTEVG.1"), std::uintmax_t(10000) * 1201);
  EXPECT_EQ(carrega(), ResultadoCarga::AcimaDaCapacidade);
  EXPECT_NE(unica().find("com 1200 vigas"), std::string::npos);
  EXPECT_FALSE(st.ArquivoViga.isOpen());
}

// The model writer gives each column a bar from its node to its orientation
// node, with beam index 0: no beam, nothing to tell. A negative index is.
TEST_F(Carga, ColumnBarsNameNoBeam) {
  auto p = test::pisoExemplo();
  TBarraCalculo coluna;
  coluna.PontoInicial = 1;
  coluna.PontoFinal = 5;
  coluna.Comprimento = 0.1f;
  // Seven entries are needed for the column to sit at index 6, after the sample's five bars. Its
  // IndiceViga keeps the default 0.
  p.Barras.resize(7);
  p.Barras[6] = coluna;
  p.Barras[4].NumeroViga = 12;
  ASSERT_TRUE(gravarBarras(caminhoBarras("TESTE", 1), p.Barras, 6));
  EXPECT_EQ(carrega(), ResultadoCarga::Carregado);
  EXPECT_TRUE(msg.msgs.empty()) << msg.msgs[0].texto;
  EXPECT_EQ(st.NumeroDeBarras, 6);
  // Index 0 means no beam, so the column bar must not leave a number in that slot.
  EXPECT_EQ(st.ApelidoDaViga[0], 0);
  TVigaCalculo v;
  ASSERT_TRUE(st.ArquivoViga.get(3, v));
  EXPECT_EQ(v.NumeroViga, 12);  // the beams' numbers still come from their bars

  p.Barras[6].IndiceViga = -1;
  ASSERT_TRUE(gravarBarras(caminhoBarras("TESTE", 1), p.Barras, 6));
  EXPECT_EQ(carrega(), ResultadoCarga::Carregado);
  EXPECT_NE(unica().find("TESTEBR.1: a barra 6"), std::string::npos);
}

TEST_F(Carga, ActiveBeamSavedAndOkWritesTheFlags) {
  ASSERT_EQ(carrega(), ResultadoCarga::Carregado);
  // Changed in memory only; the file gets it when finalizaTravex stores the active beam, before it
  // closes the floor files.
  st.Vigas.desvioeixo = 2.5f;
  // A plain OpcoesCalculo has every flag off, while padrao() has the last six on.
  OpcoesCalculo op;
  op.calpar[9] = 0;
  op.calpar[10] = 1;
  ASSERT_TRUE(finalizaTravex(st, op));
  EXPECT_FALSE(st.ArquivoViga.isOpen() || st.ArquivoVigaAUX.isOpen() || st.ArquivoPilar.isOpen());
  // Flags count from 1 and calpar[0] is not written, so calpar[10] is the tenth line.
  EXPECT_EQ(o.arquivo("CalcViga.txt"), "0\n0\n0\n0\n0\n0\n0\n0\n0\n1\n0\n0\n");
  auto vigas = lerVigas(caminhoVigas("TESTE", 1));
  ASSERT_TRUE(vigas);
  EXPECT_FLOAT_EQ((*vigas)[1].desvioeixo, 2.5f);

  // With nothing loaded "Ok" still writes the flags.
  EstadoTravex vazio;
  // The project name is enough to find the option file. With no floor open there is no beam to
  // store, and that must not count as a failure.
  vazio.ObraEmUso = "TESTE";
  ASSERT_TRUE(finalizaTravex(vazio, OpcoesCalculo::padrao()));
  EXPECT_EQ(o.arquivo("CalcViga.txt"), "0\n0\n0\n0\n0\n0\n1\n1\n1\n1\n1\n1\n");
}

TEST_F(Carga, FlagsThatCannotBeWrittenAreToldAfterTheBeamIsStored) {
  ASSERT_EQ(carrega(), ResultadoCarga::Carregado);
  // A folder with that name makes opening the file for writing fail whatever the user's
  // permissions are.
  std::filesystem::create_directories(o.caminho("CalcViga.txt"));  // a folder in the file's place
  st.Vigas.desvioeixo = 1.5f;
  // The beam is stored and the files are closed before the flags are written, so a failure on the
  // flags does not cost the user the edited beam.
  auto r = finalizaTravex(st, OpcoesCalculo::padrao());
  ASSERT_FALSE(r);
  EXPECT_NE(r.erro().find("CalcViga.txt"), std::string::npos) << r.erro();
  EXPECT_FALSE(st.ArquivoViga.isOpen());
  EXPECT_FLOAT_EQ((*lerVigas(caminhoVigas("TESTE", 1)))[1].desvioeixo, 1.5f);
}

TEST(MensagemViga, LongTextsAreCutAtACharacterBoundary) {
  EXPECT_EQ(cortaTexto("abc", 255), "abc");
  EXPECT_EQ(cortaTexto(std::string(300, 'x'), kMaxMensagem).size(), 255u);
  std::string acentos;
  // Each "ção" takes 5 bytes, two for ç, two for ã and one for o, so the text has 1000 bytes. A
  // kept length that is a whole multiple of 5 shows that no accented letter was split.
  for (int i = 0; i < 200; ++i) acentos += "ção";
  const std::string cortado = cortaTexto(acentos, kMaxNomeJanela);
  EXPECT_EQ(cortado.substr(0, 5), "ção");
  EXPECT_EQ(cortado.size(), 37u * 5u);  // 111 characters of 5 bytes per 3
}

}  // namespace
}  // namespace vz::travex
