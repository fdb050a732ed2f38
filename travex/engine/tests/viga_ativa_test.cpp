// The active beam: the screen's values of a two-span beam against hand
// values, the bar and stirrup counts of the loading, the span steps, the
// section edits and the save of the span's choices (each refusing a typed
// text that is not a number before anything changes), and the floor's crack
// check.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <sstream>

#include "shared/checked.h"
#include "shared/model/arquivos.h"
#include "shared/textio.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/VigaAtiva.h"
#include "travex/engine/tests/Fixture.h"

namespace vz::travex {
namespace {

// Beam record 1: two spans of 5 m and 4 m on nodes 1, 2, 3, no cantilevers.
// Node 1 and 3 are columns P1 and P3; node 2 is carried by beam 7.
TVigaCalculo vigaDuasVaos() {
  TVigaCalculo V;
  V.Status = 2;
  V.NumeroViga = 12;
  V.NumeroDeBarras = 2;
  V.Barra[0] = 1;
  V.Barra[1] = 2;
  for (int k = 0; k < 3; ++k) {
    V.TipoNo[k] = 1;
    V.No[k] = k + 1;
  }
  V.NumeroDeVaos = 2;
  V.ComprimentoVao[1] = 5.0f;
  V.ComprimentoVao[2] = 4.0f;
  for (int v = 1; v <= 2; ++v) {
    V.bwVao[v] = 15.0f;
    V.hVao[v] = 50.0f;
  }
  V.Apoio[1] = empacotarApoio(20, 0);
  V.Apoio[2] = empacotarApoio(20, -7.5);
  V.Apoio[3] = empacotarApoio(25, 3.0);
  V.CodigoAlinhamento = 1;
  V.desvioeixo = 2.5f;
  V.NumeroDeCargas[1] = 2;
  V.CargaDistribuida[1][1] = 1500.0f;
  V.CargaConcentrada[1][1] = 2500.0f;
  V.ComprimentoTrecho[1][1] = 2.0f;
  V.ComprimentoTrecho[1][2] = 3.0f;
  V.PilarNascendo[1][1] = 4;
  V.SemArranque[1][2] = 1;
  V.MomentoApoio[2] = 1234.56f;
  V.MomentoVao[1] = 845.5f;
  V.MomentoVao[2] = 410.0f;
  V.AcoApoio[2][0] = 3.456f;
  V.AcoVao[1][0] = 2.5f;
  V.AcoVao[2][0] = 1.0f;
  V.BitolaApoio[1] = V.BitolaApoio[2] = V.BitolaApoio[3] = 3;  // 12,5
  V.BitolaVao[1] = V.BitolaVao[2] = 3;
  V.BitolaEstriboVao[1] = V.BitolaEstriboVao[2] = 3;  // 5,0
  V.AswVao[1][0] = 2.0f;
  V.AswVao[2][0] = 1.5f;
  V.CortanteEsq[1] = 5.25f;
  V.CortanteDir[1] = 6.5f;
  V.CortanteMaximo[1] = 28.0f;
  V.CortanteEstriboMinimo[1] = 3.1f;
  V.Flecha[1] = 2.1f;
  V.FlechaVariavel[1] = 0.5f;
  V.FissuraVao[2] = 9;
  V.ProblemaFlecha = 1;
  V.ProblemaTorcao = 1;
  return V;
}

// The two-span beam as record 1 of floor 1 (record 2 empty), open as the floor
// loading leaves it, with the sample settings.
struct PisoViga {
  test::ObraViga o{false};
  EstadoTravex st;
  MessageLog msg;
  std::vector<TVigaCalculo> vigas = std::vector<TVigaCalculo>(3);
  PisoViga() {
    st.ObraEmUso = "TESTE";
    st.PisoAtivo = 1;
    st.Cabecalho.NumeroDePisos = 3;
    EXPECT_TRUE(lerMateriaisViga(o.caminho("TESTE.MVI"), st.materiais));
    EXPECT_TRUE(lerParametrosViga(o.caminho("TESTE.PVI"), st.parametros));
    st.Esch = 50;
    st.Escv = 25;
    st.NumeroDePontos = 3;
    st.NR_PILAR = 3;
    st.Pontos[1].NumeroPilar = 1;
    st.Pontos[3].NumeroPilar = 3;
    for (int i = 1; i <= 3; ++i) st.Pontos[std::size_t(i)].x = 1000 * i;
    vigas[1] = vigaDuasVaos();
    std::vector<TPilarCalculo> nos(4);
    nos[2].VigaApoio = 7;
    st.NumeroDeVigas = 2;
    st.primeiravalida = 1;
    EXPECT_TRUE(gravarVigas(o.caminho("TESTEVG.1"), vigas, 2));
    std::filesystem::resize_file(o.caminho("TESTEVG.1"), 3 * sizeof(TVigaCalculo));
    EXPECT_TRUE(gravarPilares(o.caminho("TESTEPI.1"), nos, 3));
    EXPECT_TRUE(st.ArquivoViga.open(o.caminho("TESTEVG.1"), sizeof(TVigaCalculo), RecordFile::Mode::ReadWrite));
    EXPECT_TRUE(st.ArquivoPilar.open(o.caminho("TESTEPI.1"), sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite));
    st.Vigas = vigas[1];
    st.VigaAtiva = 1;
    st.VaoAtivo = 1;
  }
  TVigaCalculo noArquivo(int32_t r = 1) {
    TVigaCalculo V;
    EXPECT_TRUE(st.ArquivoViga.get(r, V));
    return V;
  }
  TextosSecao textos() const {
    TextosSecao t;
    t.BPE = "20";
    t.PosPilarE = "0,00";
    t.BPD = "20";
    t.PosPilarD = "-7,50";
    t.EscH = "50";
    t.EscV = "25";
    t.alinhavg = "1";
    t.desvioeixo = "2,5";
    t.bwvg = "20";
    t.hvg = "60";
    t.hlvg = "10";
    t.bwlvg = "80";
    return t;
  }
};

std::vector<std::string> linhasDe(const std::string& texto) {
  std::vector<std::string> v;
  std::istringstream in(texto);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

TEST(VistaViga, TwoSpanBeamAgainstHandValues) {
  PisoViga p;
  contaBarras(p.st.Vigas, p.st.materiais, p.st.parametros.estr_duplos);
  ProblemasContados todas;
  const VistaViga w = vistaViga(p.st, todas);
  // Span 1 of 5 m between P1 (column 1) and node 2 carried by beam 7.
  EXPECT_EQ(w.NumeroViga, "1");
  EXPECT_EQ(w.NomeA, "12");
  EXPECT_EQ(w.NumeVao, "1");
  EXPECT_EQ(w.VaoTexto, "->1");
  EXPECT_EQ(w.AP1, "P1(1)");
  EXPECT_EQ(w.AP2, "P2-V7");
  EXPECT_EQ(w.alinhavg, "1");
  EXPECT_EQ(w.EscH, "50");
  EXPECT_EQ(w.AltProp, "50");
  EXPECT_EQ(w.Vao, "5,00");
  EXPECT_EQ(w.bwvg, "15");
  EXPECT_EQ(w.hvg, "50");
  EXPECT_EQ(w.desvioeixo, "2,5");
  EXPECT_EQ(w.BPE, "20");
  EXPECT_EQ(w.PosPilarE, "0,00");
  EXPECT_EQ(w.BPD, "20");
  EXPECT_EQ(w.PosPilarD, "-7,50");
  // Loads: row 1 with a column starting at its end, row 2 without starters.
  EXPECT_EQ(w.linhasDeCarga, 2);
  EXPECT_EQ(w.cargas[0].qq, "1500,00");
  EXPECT_EQ(w.cargas[0].pp, "2500,00");
  EXPECT_EQ(w.cargas[0].ss, "2,00");
  EXPECT_TRUE(w.cargas[0].indpi);
  EXPECT_FALSE(w.cargas[0].bb);
  EXPECT_TRUE(w.cargas[1].bb);
  EXPECT_EQ(w.cargas[9].qq, "0,00");
  // Ends and span: no top steel on the outer support, 3 ø 12,5 over the inner one.
  EXPECT_EQ(w.MAe, "0");
  EXPECT_EQ(w.As1T, "0,00");
  EXPECT_EQ(w.QFIA1, "0");
  EXPECT_EQ(w.FA1, "12,5");
  EXPECT_EQ(w.fissuesq, "   ");
  EXPECT_EQ(w.MAd, "1235");
  EXPECT_EQ(w.As2T, "3,46");
  EXPECT_EQ(w.QFIA2, "3");  // ceil(3,456 / 1,2272)
  EXPECT_EQ(w.Mv, "845,50");
  EXPECT_EQ(w.AS3T, "2,50");
  EXPECT_EQ(w.QFIA3, "3");  // ceil(2,5 / 1,2272)
  EXPECT_EQ(w.FA3, "12,5");
  // Shear: Vmax shown over 1,4; stirrups ø 5,0, two legs (15 <= 40): ceil(2 / 0,3926) = 6.
  EXPECT_EQ(w.CE, "5,25");
  EXPECT_EQ(w.CD, "6,50");
  EXPECT_EQ(w.Cortmax, "20,00");
  EXPECT_EQ(w.Cortmin, "3,10");
  EXPECT_EQ(w.ASWE, "2,00");
  EXPECT_EQ(w.ASWD, w.ASWE);
  EXPECT_EQ(w.ESPACA1, "6");
  EXPECT_EQ(w.FIED, "5,0");
  // Deflection of 2,10 cm over the 5 m / 250 = 2,00 cm limit.
  EXPECT_EQ(w.FLECHAVIGA, "2,10");
  EXPECT_EQ(w.Flemax, "2,00");
  EXPECT_EQ(w.flechavibra, "1,43");
  EXPECT_EQ(w.ValorContraf, "<= 1,43");
  EXPECT_TRUE(w.flechaExcede);
  EXPECT_FALSE(w.vibracaoExcede);
  EXPECT_FALSE(w.contraFlecha);
  EXPECT_EQ(w.Edit1, " Flecha > Máxima. Torção (área insuficiente).");
  EXPECT_EQ(w.problemas, (std::vector<std::string>{"Flecha > Máxima.", "Torção (área insuficiente)."}));
  EXPECT_EQ(w.bitolaMAe, 3);
  EXPECT_EQ(w.bitolaE, 3);
  // Summary: both spans, the crack mark on span 2.
  ASSERT_EQ(w.vaos.size(), 2u);
  EXPECT_EQ(w.vaos[0].titulo, "Vão 1");
  EXPECT_EQ(w.vaos[0].secao, "15 x 50");
  EXPECT_EQ(w.vaos[0].barrasV, "3 ø 12,5");
  EXPECT_EQ(w.vaos[0].barrasE, "-");
  EXPECT_EQ(w.vaos[0].estribos, "ø 5,0 - 6/m");
  EXPECT_TRUE(w.vaos[0].flechaExcede);
  EXPECT_FALSE(w.vaos[0].fissura);
  EXPECT_EQ(w.vaos[1].titulo, "Vão 2");
  EXPECT_EQ(w.vaos[1].MAe, "1235");
  EXPECT_TRUE(w.vaos[1].fissura);
  // The display writes the torsion box into the record.
  preparaVista(p.st, false);
  EXPECT_EQ(p.st.Vigas.ConsideraTorcao, 0);

  // Span 2 (4 m): supports node 2 and P3, the crack mark beside the span.
  p.st.VaoAtivo = 2;
  const VistaViga w2 = vistaViga(p.st, todas);
  EXPECT_EQ(w2.AP1, "P2-V7");
  EXPECT_EQ(w2.AP2, "P3(3)");
  EXPECT_EQ(w2.BPE, "20");
  EXPECT_EQ(w2.PosPilarE, "-7,50");
  EXPECT_EQ(w2.BPD, "25");
  EXPECT_EQ(w2.PosPilarD, "3,00");
  EXPECT_EQ(w2.fissuvao, "Fissuração.");
  EXPECT_EQ(w2.Flemax, "1,60");
  EXPECT_EQ(w2.MAe, "1235");
  EXPECT_EQ(w2.QFIA3, "2");  // one bar of steel still gets two

  // The cantilevers: free ends show zeros and blanks, one label is kept.
  p.st.VaoAtivo = 0;
  const VistaViga w0 = vistaViga(p.st, todas);
  EXPECT_EQ(w0.VaoTexto, "Bal ESQ");
  EXPECT_EQ(w0.AP1, "P1(1)");
  EXPECT_FALSE(w0.AP2.has_value());
  EXPECT_EQ(w0.MAe, "0");
  EXPECT_EQ(w0.As1T, "0,00");
  EXPECT_EQ(w0.QFIA1, "0");
  EXPECT_EQ(w0.FA1, " ");
  EXPECT_EQ(w0.fissuesq, "");
  EXPECT_EQ(w0.Mv, "0,00");
  p.st.VaoAtivo = 3;
  const VistaViga w3 = vistaViga(p.st, todas);
  EXPECT_EQ(w3.VaoTexto, "Bal DIR");
  EXPECT_EQ(w3.AP2, "P3(3)");
  EXPECT_FALSE(w3.AP1.has_value());
  EXPECT_EQ(w3.MAd, "0");
  EXPECT_EQ(w3.FA2, " ");
  EXPECT_EQ(w3.fissudir, "");
}

TEST(VistaViga, ProblemListFollowsTheBoxes) {
  struct Caso {
    int32_t flexao, flecha, torcao;
    bool UsaMomento, UsaFlecha, usatorcao;
    const char* lista;
  } casos[] = {
      {0, 0, 0, true, true, true, " "},
      {0, 0, 1, true, true, true, " Torção (área insuficiente)."},
      {1, 1, 0, true, true, true, "Super Armada AS` > 30 % AS. Flecha > Máxima."},
      {1, 1, 0, false, true, true, " Flecha > Máxima."},
      {0, 1, 0, true, false, true, ""},  // a flag set but not counted: the list is emptied
  };
  for (const Caso& c : casos) {
    PisoViga p;
    p.st.Vigas.ProblemaFlexao = c.flexao;
    p.st.Vigas.ProblemaFlecha = c.flecha;
    p.st.Vigas.ProblemaTorcao = c.torcao;
    ProblemasContados cont;
    cont.UsaMomento = c.UsaMomento;
    cont.UsaFlecha = c.UsaFlecha;
    cont.usatorcao = c.usatorcao;
    EXPECT_EQ(vistaViga(p.st, cont).Edit1, c.lista) << c.flexao << c.flecha << c.torcao;
  }
}

TEST(VistaViga, BarAndStirrupCounts) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // One span of stirrup steel Asw over wires ø 5,0 (0,1963 cm²), bw against estr_duplos 40.
  struct Caso {
    float bw, Asw, AsVao, AsApoio;
    int32_t estribos, inferiores, superiores;
  } casos[] = {
      {40.0f, 2.0f, 2.5f, 3.456f, 6, 3, 3},   // bw = 40: two legs
      {45.0f, 2.0f, 2.5f, 3.456f, 3, 3, 3},   // above: four legs, ceil(2 / 0,7852)
      {20.0f, 0.0f, 0.0f, 0.0f, 1, 2, 0},     // no steel: 1 stirrup, 2 bottom bars, no top bar
      {20.0f, 0.1f, 1.0f, 1.0f, 1, 2, 2},     // one bar becomes two
      // Steel a record can hold but no beam: counts held, never undefined.
      {20.0f, 1e20f, 1e20f, 1e20f, kLimiteContagem, kLimiteContagem, kLimiteContagem},
      {20.0f, kInf, kInf, kInf, kLimiteContagem, kLimiteContagem, kLimiteContagem},
      {20.0f, -1e20f, -1e20f, -1e20f, 1, 2, 0},
      {20.0f, kNaN, kNaN, kNaN, 1, 2, 0},
  };
  MateriaisViga mat;
  for (const Caso& c : casos) {
    TVigaCalculo V = vigaDuasVaos();
    V.bwVao[1] = c.bw;
    V.AswVao[1][0] = c.Asw;
    V.AcoVao[1][0] = c.AsVao;
    V.AcoApoio[1][0] = c.AsApoio;
    contaBarras(V, mat, 40);
    EXPECT_EQ(V.QtdEstribosVao[1], c.estribos) << c.bw << " " << c.Asw;
    EXPECT_EQ(V.QtdBarrasVao[1], c.inferiores) << c.AsVao;
    EXPECT_EQ(V.QtdBarrasApoio[1], c.superiores) << c.AsApoio;
  }
  // A cantilever of length 0 keeps its stirrup count; one that exists is counted.
  TVigaCalculo V = vigaDuasVaos();
  V.QtdEstribosVao[0] = V.QtdEstribosVao[3] = 77;
  contaBarras(V, mat, 40);
  EXPECT_EQ(V.QtdEstribosVao[0], 77);
  EXPECT_EQ(V.QtdEstribosVao[3], 77);
  V.ComprimentoVao[3] = 1.2f;
  contaBarras(V, mat, 40);
  EXPECT_EQ(V.QtdEstribosVao[3], 1);
}

TEST(VistaViga, LoadingReadsTheChoiceFile) {
  PisoViga p;
  // No choice file (never calculated): the record's own indexes stay.
  completaViga(p.st, p.msg);
  EXPECT_TRUE(p.msg.msgs.empty());
  EXPECT_EQ(p.st.Vigas.BitolaVao[1], 3);
  EXPECT_EQ(p.st.Vigas.QtdBarrasVao[1], 3);
  // The file's scales, alignment, supports and indexes; counts from the new indexes.
  const std::string cabe =
      "75.000000\n30.000000\n1\n0\n30.0\n0.0\n20.0\n-7.5\n25.0\n3.0\n"
      "3\n3\n3\n3\n3\n4\n3\n3\n3\n3\n3\n3\n0.00\n0.00\n0.00\n0.00\n";
  p.o.escreve("TESTE1f.1", cabe);
  completaViga(p.st, p.msg);
  EXPECT_TRUE(p.msg.msgs.empty());
  EXPECT_FLOAT_EQ(p.st.Esch, 75.0f);
  EXPECT_FLOAT_EQ(p.st.Escv, 30.0f);
  EXPECT_EQ(p.st.Vigas.CodigoAlinhamento, 0);
  EXPECT_EQ(p.st.Vigas.BitolaVao[1], 4);       // 16,0
  EXPECT_EQ(p.st.Vigas.QtdBarrasVao[1], 2);    // ceil(2,5 / 2,0106) = 2
  EXPECT_EQ(vistaViga(p.st, {}).BPE, "30");
  EXPECT_TRUE(p.st.notaEscolha.empty());
  // A file that does not fit the beam changes nothing and is said quietly on
  // the beam's screen, with no message: garbled, or written when the beam had
  // another span count (the floor's model written again since: the record
  // has no spans yet, or one span more than the file).
  const TVigaCalculo antes = p.st.Vigas;
  const std::string umVao = "50.000000\n25.000000\n1\n0\n20.0\n0.0\n20.0\n0.0\n3\n3\n3\n3\n3\n4\n3\n3\n3\n0.00\n0.00\n0.00\n";
  const std::string tresVaos =
      "50.000000\n25.000000\n1\n0\n20.0\n0.0\n20.0\n0.0\n20.0\n0.0\n20.0\n0.0\n"
      "3\n3\n3\n3\n3\n4\n3\n3\n3\n3\n3\n3\n3\n3\n3\n0.00\n0.00\n0.00\n0.00\n0.00\n";
  for (const std::string& conteudo : {std::string("75.0\nxx\n"), umVao, tresVaos}) {
    p.o.escreve("TESTE1f.1", conteudo);
    completaViga(p.st, p.msg);
    EXPECT_TRUE(p.msg.msgs.empty()) << conteudo;
    EXPECT_EQ(p.st.Vigas.BitolaVao[1], 4) << conteudo;
    EXPECT_FLOAT_EQ(p.st.Vigas.Apoio[1], antes.Apoio[1]) << conteudo;
    EXPECT_FLOAT_EQ(p.st.Esch, 75.0f);
    EXPECT_EQ(p.st.notaEscolha, "Escolhas de um cálculo anterior (TESTE1f.1) ignoradas: não correspondem à viga.");
    EXPECT_NE(vistaViga(p.st, {}).aviso.find(p.st.notaEscolha), std::string::npos);
  }
  // Loaded again with a fitting file: no note.
  p.o.escreve("TESTE1f.1", cabe);
  completaViga(p.st, p.msg);
  EXPECT_TRUE(p.st.notaEscolha.empty());
}

TEST(VistaViga, SingleShortSpanIsShownFromACantilever) {
  for (const float momentoEsq : {0.0f, 120.0f}) {
    PisoViga p;
    TVigaCalculo& V = p.st.Vigas;
    V.NumeroDeVaos = 1;
    V.ComprimentoVao[1] = 0.05f;
    V.MomentoBalancoEsq = momentoEsq;
    p.st.VaoAtivo = 1;
    preparaVista(p.st, true);
    EXPECT_EQ(p.st.VaoAtivo, momentoEsq != 0.0f ? 0 : 2);
    EXPECT_EQ(V.ConsideraTorcao, 1);
  }
}

TEST(PassoVao, SequencesOfBothButtons) {
  struct Caso {
    const char* nome;
    int32_t n;
    float L1, Mesq, Mdir;
    int32_t inicio;
    bool proximo;
    std::vector<int32_t> passos;
  } casos[] = {
      {"two spans, + wraps", 2, 3.0f, 0, 0, 1, true, {2, 1, 2}},
      {"two spans, - stays", 2, 3.0f, 0, 0, 1, false, {1, 1}},
      {"two spans, - from 2", 2, 3.0f, 0, 0, 2, false, {1, 1}},
      {"both cantilevers, +", 1, 3.0f, 50, 60, 1, true, {2, 0, 1}},
      {"both cantilevers, -", 1, 3.0f, 50, 60, 1, false, {0, 2, 1}},
      {"left cantilever only, -", 2, 3.0f, 50, 0, 1, false, {0, 0}},
      {"short span, + jumps to the right cantilever", 1, 0.05f, 50, 60, 0, true, {2}},
      {"short span, no right cantilever: stays", 1, 0.05f, 50, 0, 0, true, {0}},
  };
  for (const Caso& c : casos) {
    PisoViga p;
    TVigaCalculo& V = p.st.Vigas;
    V.NumeroDeVaos = c.n;
    V.ComprimentoVao[1] = c.L1;
    V.MomentoBalancoEsq = c.Mesq;
    V.MomentoBalancoDir = c.Mdir;
    p.st.VaoAtivo = c.inicio;
    std::vector<int32_t> vistos;
    for (std::size_t i = 0; i < c.passos.size(); ++i) {
      ASSERT_TRUE(c.proximo ? vaoProximo(p.st) : vaoAnterior(p.st));
      vistos.push_back(p.st.VaoAtivo);
    }
    EXPECT_EQ(vistos, c.passos) << c.nome;
  }
  PisoViga p;
  p.st.VigaAtiva = 0;
  EXPECT_FALSE(vaoProximo(p.st));
  EXPECT_FALSE(vaoAnterior(p.st));
}

TEST(EdicaoSecao, ActiveSpanAllSpansAndRefusals) {
  PisoViga p;
  // Altera Vão Ativo: span 1 only, supports packed from the boxes.
  ASSERT_TRUE(alteraVaoAtivo(p.st, p.textos(), p.msg));
  TVigaCalculo V = p.noArquivo();
  EXPECT_FLOAT_EQ(V.bwVao[1], 20.0f);
  EXPECT_FLOAT_EQ(V.hVao[1], 60.0f);
  EXPECT_FLOAT_EQ(V.hlinhaVao[1], 10.0f);
  EXPECT_FLOAT_EQ(V.blinhaVao[1], 80.0f);
  EXPECT_FLOAT_EQ(V.bwVao[2], 15.0f);
  EXPECT_FLOAT_EQ(V.Apoio[2], -200.0075f);  // width 20, position -7,50
  EXPECT_FLOAT_EQ(V.desvioeixo, 2.5f);

  // Altera Todos Vãos: the absent cantilevers keep their empty section.
  ASSERT_TRUE(alteraTodosVaos(p.st, p.textos(), p.msg));
  V = p.noArquivo();
  EXPECT_FLOAT_EQ(V.bwVao[2], 20.0f);
  EXPECT_FLOAT_EQ(V.hVao[2], 60.0f);
  EXPECT_FLOAT_EQ(V.blinhaVao[2], 80.0f);
  EXPECT_FLOAT_EQ(V.bwVao[3], 0.0f);
  EXPECT_FLOAT_EQ(V.hlinhaVao[0], 0.0f);

  // A text that is not a number: told, buffer and record unchanged.
  struct Caso {
    void (*estraga)(TextosSecao&);
    const char* caixa;
  } casos[] = {
      {[](TextosSecao& t) { t.hvg = "6O"; }, "h"},
      {[](TextosSecao& t) { t.PosPilarD = ""; }, "posição do apoio direito"},
      {[](TextosSecao& t) { t.alinhavg = "0,5"; }, "alinhamento"},
  };
  for (const Caso& c : casos) {
    PisoViga q;
    TextosSecao t = q.textos();
    c.estraga(t);
    const TVigaCalculo antes = q.st.Vigas;
    EXPECT_FALSE(alteraVaoAtivo(q.st, t, q.msg));
    EXPECT_FALSE(alteraTodosVaos(q.st, t, q.msg));
    ASSERT_EQ(q.msg.msgs.size(), 2u);
    EXPECT_NE(q.msg.msgs[0].texto.find(c.caixa), std::string::npos) << q.msg.msgs[0].texto;
    EXPECT_EQ(std::memcmp(&antes, &q.st.Vigas, sizeof antes), 0) << c.caixa;
    const TVigaCalculo noArq = q.noArquivo();
    EXPECT_FLOAT_EQ(noArq.hVao[1], 50.0f);
    EXPECT_FLOAT_EQ(q.st.Esch, 50.0f);
  }
}

TEST(EdicaoSecao, EveryBeamOfTheFloorTakesTheSection) {
  PisoViga p;
  ASSERT_TRUE(alteraTodasVigas(p.st, p.textos(), p.msg));
  EXPECT_EQ(p.st.VigaAtiva, 0);
  const TVigaCalculo V = p.noArquivo();
  for (int v = 0; v <= 3; ++v) {  // the absent cantilevers too, both section sets
    EXPECT_FLOAT_EQ(V.bwVao[v], 20.0f) << v;
    EXPECT_FLOAT_EQ(V.hUsuario[v], 60.0f) << v;
    EXPECT_FLOAT_EQ(V.blinhaUsuario[v], 80.0f) << v;
    EXPECT_FLOAT_EQ(V.hlinhaVao[v], 10.0f) << v;
  }
  EXPECT_FALSE(emUso(p.noArquivo(2)));  // the empty record stays empty
  // Refusals: a bad width, a floor without beams.
  PisoViga q;
  TextosSecao t = q.textos();
  t.bwvg = "vinte";
  EXPECT_FALSE(alteraTodasVigas(q.st, t, q.msg));
  EXPECT_FLOAT_EQ(q.noArquivo().bwVao[1], 15.0f);
  EXPECT_EQ(q.st.VigaAtiva, 1);
  q.st.primeiravalida = 0;
  EXPECT_FALSE(alteraTodasVigas(q.st, q.textos(), q.msg));
  EXPECT_EQ(q.msg.msgs.back().texto, "Este Piso não contem Vigas.");
}

TEST(EscolhasVao, SaveWritesRecordAndChoiceFile) {
  PisoViga p;
  EscolhasVao e;
  e.bb[2] = true;  // row 3 without starters; row 2 (set in the record) cleared
  e.dimensionaTorcao = false;
  e.consideraTorcao = false;
  e.valorcf = "1,25";
  TextosSecao t = p.textos();
  t.alinhavg = "1";
  ASSERT_TRUE(salvaEscolhas(p.st, t, e, p.msg));
  const TVigaCalculo V = p.noArquivo();
  EXPECT_EQ(V.SemArranque[1][2], 0);
  EXPECT_EQ(V.SemArranque[1][3], 1);
  EXPECT_EQ(V.TorcaoLiberada, 1);
  EXPECT_EQ(V.ConsideraTorcao, 0);
  EXPECT_FLOAT_EQ(V.Contraflecha[1], 1.25f);
  const auto linhas = linhasDe(p.o.arquivo("TESTE1f.1"));
  ASSERT_GE(linhas.size(), 26u);
  EXPECT_EQ(linhas[3], "1");  // alignment
  // Supports: 3 x 2 lines from line 5, then 4 x 3 indexes, then the cambers.
  EXPECT_EQ(linhas[6], "20.0");
  EXPECT_EQ(linhas[7], "-7.5");
  EXPECT_EQ(linhas[10 + 12 + 1], "1.25");
  EXPECT_TRUE(vistaViga(p.st, {}).contraFlecha);

  // A camber that is not a number: nothing written.
  PisoViga q;
  e.valorcf = "1.2.5";
  EXPECT_FALSE(salvaEscolhas(q.st, q.textos(), e, q.msg));
  EXPECT_EQ(q.noArquivo().SemArranque[1][2], 1);
  EXPECT_EQ(q.st.Vigas.SemArranque[1][2], 1);
  EXPECT_FALSE(std::filesystem::exists(q.o.caminho("TESTE1f.1")));
  // The manual mark is written at once.
  ASSERT_TRUE(marcaVerificadaManual(q.st, true, q.msg));
  EXPECT_EQ(q.noArquivo().VerificadaManual, 1);
}

// ---------------------------------------------------------------------------
TEST(FissuraPiso, ClassAndToleranceDecideTheMarks) {
  test::ObraViga o;
  EstadoTravex st;
  MessageLog msg;
  iniciaTravex(st, msg);
  JanelaCalculo j = janelaPadrao(st);
  ASSERT_EQ(CalculaTodas(st, j, msg).erronocalculo, 0);
  for (const auto& m : msg.msgs) ADD_FAILURE() << m.texto;
  EXPECT_EQ(st.AlterouFissura, 1);
  // A limit no crack can pass marks every beam that carries a span moment;
  // a wide one marks none. Records not in use are never written.
  struct Caso {
    float Vfissura;
    bool marcadas;
  } casos[] = {{0.0001f, true}, {1000.0f, false}};
  for (const Caso& c : casos) {
    j.Vfissura = c.Vfissura;
    st.AlterouFissura = 1;
    const int32_t n = verificaFissuraPiso(st, j, msg);
    EXPECT_EQ(st.AlterouFissura, 0);
    int32_t emUsoComMomento = 0;
    for (int32_t r = 1; r <= st.NumeroDeVigas; ++r) {
      TVigaCalculo V;
      ASSERT_TRUE(st.ArquivoViga.get(r, V));
      if (!emUso(V)) {
        EXPECT_EQ(V.ProblemaFissura, 0);
        continue;
      }
      ++emUsoComMomento;
      EXPECT_EQ(V.ProblemaFissura, c.marcadas ? 1 : 0) << r;
      for (int v = 1; v <= V.NumeroDeVaos; ++v)
        EXPECT_EQ(V.FissuraVao[v], c.marcadas && V.MomentoVao[v] != 0.0f ? 9 : 0) << r << " " << v;
    }
    EXPECT_EQ(n, c.marcadas ? emUsoComMomento : 0);
  }
  // The floor check runs the crack check first when the class changed.
  j.Vfissura = 0.0001f;
  st.AlterouFissura = 1;
  ProblemasContados soFissura{false, false, false, false, false, true, false};
  const ResultadoVerificacao v = VerificaPiso(st, soFissura, msg, &j);
  EXPECT_EQ(st.AlterouFissura, 0);
  EXPECT_GT(v.Qtdprob, 0);
}

}  // namespace
}  // namespace vz::travex
