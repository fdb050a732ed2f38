// The hand-off to the beam detailer around its wait (files written, checks
// before anything changes, statuses before and after, the completion signal)
// and the horizontal actions of the frame files with "Calcula Viga Ativa".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/textio.h"
#include "travex/engine/ArquivosViga.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/ComandosViga.h"
#include "travex/engine/DetalhaViga.h"
#include "travex/engine/RelatoriosViga.h"
#include "travex/engine/tests/Fixture.h"

namespace vz::travex {
namespace {

namespace fs = std::filesystem;

// The first `n` lines of `texto`, each with its line end.
std::string linhas_de(const std::string& texto, int n) {
  std::size_t pos = 0;
  for (int i = 0; i < n && pos != std::string::npos; ++i) {
    pos = texto.find('\n', pos);
    if (pos != std::string::npos) ++pos;
  }
  return texto.substr(0, pos);
}

// The sample floor calculated: beams 1..4 at status 2.
struct PisoCalculado {
  test::ObraViga o;
  EstadoTravex st;
  MessageLog msg;
  explicit PisoCalculado(bool calcula = true) {
    iniciaTravex(st, msg);
    if (calcula) { EXPECT_EQ(CalculaTodas(st, janelaPadrao(st), msg).erronocalculo, 0); }
    for (const auto& m : msg.msgs) ADD_FAILURE() << m.texto;
    msg.msgs.clear();
  }
  TVigaCalculo viga(int32_t r) {
    TVigaCalculo V;
    EXPECT_TRUE(st.ArquivoViga.get(r, V));
    return V;
  }
  void muda(int32_t r, const std::function<void(TVigaCalculo&)>& f) {
    TVigaCalculo V = viga(r);
    f(V);
    ASSERT_TRUE(st.ArquivoViga.put(r, V));
  }
  std::vector<int32_t> status() {
    std::vector<int32_t> s;
    for (int32_t r = 1; r <= st.NumeroDeVigas; ++r) s.push_back(viga(r).Status);
    return s;
  }
  std::string tabela(const char* nome) { return o.b.read(std::string("tabelas/") + nome); }
  bool existe(const fs::path& p) { return fs::exists(p); }
};

TEST(Detalhamento, WholeFloorFilesStatusesAndDrawings) {
  PisoCalculado p;
  // Drawings and a completion signal of an earlier run.
  p.o.escreve("TESTE1D.2", "antigo");
  p.o.escreve("Desenhos/Viga_1_2.dxf", "antigo");
  p.o.escreve("TESTE1D.900", "antigo");
  p.o.b.write("tabelas/detalhando.opt", "");
  p.o.b.write("tabelas/erodet.opt", "erro antigo");
  ASSERT_TRUE(carregaViga(p.st, 3, 0));

  ASSERT_TRUE(iniciaDetalhaTodas(p.st, p.msg));
  EXPECT_FALSE(p.existe(caminhoErroDetalhe()));
  EXPECT_EQ(p.st.VigaAtiva, 0);
  const PlanoDetalhamento plano = preparaDetalhamento(p.st, kDetalhaTodas, p.msg);
  for (const auto& m : p.msg.msgs) ADD_FAILURE() << m.texto;
  ASSERT_TRUE(plano.iniciar);
  EXPECT_EQ(plano.entregues, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(p.tabela("vodozero.tmp"), "TESTE\n" + obraDir("TESTE").string() + "\n1\n");
  EXPECT_EQ(p.tabela("detalha.opt"), "1\n1\n1\n2\n3\n4\n-1\n");
  for (int32_t r = 1; r <= 4; ++r) EXPECT_TRUE(p.existe(caminhoEscolha("TESTE", 1, r))) << r;
  EXPECT_FALSE(p.existe(p.o.caminho("TESTE1D.2")));
  EXPECT_FALSE(p.existe(p.o.caminho("Desenhos/Viga_1_2.dxf")));
  EXPECT_FALSE(p.existe(p.o.caminho("TESTE1D.900")));
  EXPECT_EQ(sinalConclusao(), SinalDetalhe::Aguardando);
  EXPECT_EQ(p.status(), (std::vector<int32_t>{2, 2, 2, 2}));
  // Span names: beam 1 has two spans, the others one.
  EXPECT_EQ(p.o.arquivo("TESTEreacoes.1"), "V1A\nV1A\nV1B\nV1B\nV2A\nV2A\nV3A\nV3A\nV4A\nV4A\n-1\n-1\n-1\n-1\n");

  // The detailer draws beams 1 and 3, then signals.
  p.o.escreve("TESTE1D.1", "d");
  p.o.escreve("TESTE1D.3", "d");
  p.o.b.write("tabelas/detalhando.opt", "");
  EXPECT_EQ(sinalConclusao(), SinalDetalhe::Pronto);
  const ConclusaoDetalhamento c = concluiDetalhamento(p.st, plano, p.msg);
  EXPECT_EQ(c.detalhadas, 2);
  EXPECT_EQ(c.semDesenho, 2);
  EXPECT_EQ(p.status(), (std::vector<int32_t>{3, 2, 3, 2}));
  EXPECT_EQ(relatorioErro(), SinalDetalhe::Aguardando);
}

TEST(Detalhamento, Status0StopsBeforeAnythingChanges) {
  PisoCalculado p;
  p.o.escreve("TESTE1D.1", "antigo");
  p.o.b.write("tabelas/detalhando.opt", "");
  p.muda(3, [](TVigaCalculo& V) { V.Status = 0; });
  p.muda(1, [](TVigaCalculo& V) { V.Status = 3; });
  const PlanoDetalhamento plano = preparaDetalhamento(p.st, kDetalhaTodas, p.msg);
  EXPECT_FALSE(plano.iniciar);
  ASSERT_EQ(p.msg.msgs.size(), 1u);
  EXPECT_EQ(p.msg.msgs[0].titulo, "Critica Calculo de Vigas");
  EXPECT_EQ(p.msg.msgs[0].texto, "Antes de calcular execute o levantamento de cargas.");
  EXPECT_TRUE(p.existe(p.o.caminho("TESTE1D.1")));
  EXPECT_TRUE(p.existe(caminhoConclusaoDetalhe()));
  EXPECT_FALSE(p.existe(caminhoListaDetalhe()));
  EXPECT_FALSE(p.existe(caminhoProjetoDetalhe()));
  EXPECT_EQ(p.status(), (std::vector<int32_t>{3, 2, 0, 2}));
}

TEST(Detalhamento, UncomputedUnusedAndUndetailedBeams) {
  PisoCalculado p;
  // Record 2 never calculated, record 3 not in use, record 4 numbered 99999.
  p.muda(2, [](TVigaCalculo& V) { V.Status = 1; });
  ASSERT_TRUE(p.st.ArquivoViga.put(3, TVigaCalculo{}));
  p.muda(4, [](TVigaCalculo& V) {
    V.NumeroViga = kVigaSemDetalhe;
    V.Status = 3;
  });
  fs::remove(caminhoEscolha("TESTE", 1, 4));
  const PlanoDetalhamento plano = preparaDetalhamento(p.st, kDetalhaTodas, p.msg);
  ASSERT_TRUE(plano.iniciar);
  ASSERT_EQ(p.msg.msgs.size(), 1u);
  EXPECT_EQ(p.msg.msgs[0].texto, "Vigas deste piso não estão calculadas.");
  EXPECT_EQ(plano.entregues, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(p.tabela("detalha.opt"), "1\n1\n1\n2\n-1\n");
  EXPECT_FALSE(p.existe(caminhoEscolha("TESTE", 1, 4)));
  // Only computed beams in use take status 2: record 2 keeps 1, record 3 0.
  EXPECT_EQ(p.status(), (std::vector<int32_t>{2, 1, 0, 2}));
  p.o.escreve("TESTE1D.2", "d");
  p.o.escreve("TESTE1D.4", "d");
  concluiDetalhamento(p.st, plano, p.msg);
  EXPECT_EQ(p.status(), (std::vector<int32_t>{2, 1, 0, 3}));
}

TEST(Detalhamento, ActiveBeamSpanLettersAndGarbledSignal) {
  PisoCalculado p;
  // Beam 1 with a left cantilever: spans 0, 1, 2 lettered A, B, C.
  p.muda(1, [](TVigaCalculo& V) {
    V.ComprimentoVao[0] = 1.2f;
    V.bwVao[0] = 14.0f;
  });
  p.o.escreve("TESTE1D.2", "antigo");
  ASSERT_TRUE(carregaViga(p.st, 1, 0));
  ASSERT_TRUE(iniciaDetalhaVigaAtiva(p.st, p.msg));
  EXPECT_EQ(p.st.VigaAtiva, 1);
  EXPECT_EQ(linhas_de(p.o.arquivo("TESTEreacoes.1"), 6), "V1A\nV1A\nV1B\nV1B\nV1C\nV1C\n");
  const PlanoDetalhamento plano = preparaDetalhamento(p.st, kDetalhaAtiva, p.msg);
  ASSERT_TRUE(plano.iniciar);
  EXPECT_EQ(p.tabela("detalha.opt"), "1\n1\n1\n-1\n");
  EXPECT_EQ(p.st.VigaAtiva, 0);
  EXPECT_TRUE(p.existe(p.o.caminho("TESTE1D.2")));  // other beams' drawings stay

  // Something that is not a file where the signal belongs.
  fs::create_directories(caminhoConclusaoDetalhe());
  EXPECT_EQ(sinalConclusao(), SinalDetalhe::Ilegivel);
  fs::create_directories(caminhoErroDetalhe());
  EXPECT_EQ(relatorioErro(), SinalDetalhe::Ilegivel);

  // No active beam, or one numbered 99999: nothing to hand over.
  EXPECT_FALSE(iniciaDetalhaVigaAtiva(p.st, p.msg));
  EXPECT_FALSE(preparaDetalhamento(p.st, kDetalhaAtiva, p.msg).iniciar);
}

// ---------------------------------------------------------------------------
// Frame files of the project: two frames in direction 1 (the second
// missing), one in direction 2.
struct Porticos : PisoCalculado {
  Porticos() {
    o.escreve("estab1.hor", "2\n");
    o.escreve("estab2.hor", "1\n");
    // Beam 1: span 1 left-end moment -3.2 here and 2.8 in direction 2; span
    // 0 and span 3 (beyond its two spans) are never taken; beam 1600 is not
    // recorded; an entry with no beam carries no values.
    o.escreve("Porvigas1.1txt",
              "0\n1\n1\n1\n0.0\n1.5\n-3.2\n0.0\n-1.25\n4.0\n"
              "0\n1\n1\n0\n0.0\n99.0\n99.0\n0.0\n99.0\n99.0\n"
              "0\n1\n1\n3\n0.0\n99.0\n99.0\n0.0\n99.0\n99.0\n"
              "0\n1\n0\n0\n"
              "0\n1\n1600\n1\n0.0\n1.0\n1.0\n0.0\n1.0\n1.0\n"
              "0\n0\n12\n1\n0.0\n1.0\n1.0\n0.0\n1.0\n1.0\n");
    o.escreve("PorVigas2.1txt", "0\n0\n1\n1\n0.0\n-0.5\n2.8\n0.0\n2.0\n-550.0\n");
  }
};

TEST(AcoesHorizontais, FrameFilesBeamsWithResultsAndStepping) {
  Porticos p;
  ASSERT_TRUE(lerAcoesHorizontais(p.st, p.msg));
  for (const auto& m : p.msg.msgs) ADD_FAILURE() << m.texto;
  EXPECT_EQ(p.st.numerodeporticosX, 2);
  EXPECT_EQ(p.st.numerodeporticosY, 1);
  EXPECT_EQ(p.st.NuVgDoVento, 1);
  EXPECT_EQ(p.st.NuVigaVento[1], 1);
  EXPECT_EQ(p.st.NuVigaVento[12], 1);
  int32_t comResultado = 0;
  for (int32_t v : p.st.NuVigaVento) comResultado += v;
  EXPECT_EQ(comResultado, 2);
  // "+" goes 1 -> 12 and wraps back to 1.
  p.st.NuVgDoVento = proximaVigaVento(p.st);
  EXPECT_EQ(p.st.NuVgDoVento, 12);
  p.st.NuVgDoVento = proximaVigaVento(p.st);
  EXPECT_EQ(p.st.NuVgDoVento, 1);

  // Largest magnitudes over the frames, interior spans only.
  ASSERT_TRUE(carregaViga(p.st, 1, 0));
  JanelaCalculo j = janelaPadrao(p.st);
  ASSERT_TRUE(esforcosVento(p.st, j, p.msg));
  EXPECT_EQ(j.temefeitovento, 1);
  EXPECT_FLOAT_EQ(j.MomentoVentoE[1], 3.2f);
  EXPECT_FLOAT_EQ(j.MomentoVentoD[1], 550.0f);
  EXPECT_FLOAT_EQ(j.CortanteVentoE[1], 1.5f);
  EXPECT_FLOAT_EQ(j.CortanteVentoD[1], 2.0f);
  for (int v : {0, 2, 3}) {
    EXPECT_EQ(j.MomentoVentoE[std::size_t(v)], 0.0f) << v;
    EXPECT_EQ(j.CortanteVentoE[std::size_t(v)], 0.0f) << v;
  }
}

TEST(AcoesHorizontais, MissingAndGarbledFilesChangeNothing) {
  {
    PisoCalculado p;  // no count files
    EXPECT_FALSE(lerAcoesHorizontais(p.st, p.msg));
    EXPECT_TRUE(p.msg.msgs.empty());
    ASSERT_TRUE(carregaViga(p.st, 1, 0));
    JanelaCalculo j = janelaPadrao(p.st);
    EXPECT_FALSE(esforcosVento(p.st, j, p.msg));
    EXPECT_EQ(j.temefeitovento, 0);
  }
  struct Caso {
    const char* arquivo;
    const char* conteudo;
    const char* trecho;
  };
  const Caso casos[] = {
      {"Porvigas1.1txt", "0\n1\n1\n1\n0.0\n1.5\n", "linha 7"},           // ends inside an entry
      {"Porvigas1.1txt", "0\n1\n1\n1\n0.0\nx\n0\n0\n0\n0\n", "linha 6"},  // not a number
      {"Porvigas1.1txt", "0\n1\n2.5\n1\n", "linha 3"},                    // beam number not whole
      {"estab1.hor", "5000\n", "fora de 0 a 999"},
  };
  for (const Caso& c : casos) {
    Porticos p;
    ASSERT_TRUE(lerAcoesHorizontais(p.st, p.msg));
    p.o.escreve(c.arquivo, c.conteudo);
    const auto antes = p.st.NuVigaVento;
    EXPECT_FALSE(lerAcoesHorizontais(p.st, p.msg) && std::string(c.arquivo) != "estab1.hor") << c.conteudo;
    ASSERT_FALSE(p.msg.msgs.empty()) << c.conteudo;
    EXPECT_NE(p.msg.msgs[0].texto.find(c.trecho), std::string::npos) << p.msg.msgs[0].texto;
    EXPECT_EQ(p.st.NuVigaVento, antes);
    EXPECT_EQ(p.st.numerodeporticosX, 2);
    p.msg.msgs.clear();
    ASSERT_TRUE(carregaViga(p.st, 1, 0));
    JanelaCalculo j = janelaPadrao(p.st);
    if (std::string(c.arquivo) != "estab1.hor") { EXPECT_FALSE(esforcosVento(p.st, j, p.msg)); }
  }
}

TEST(CalculaVigaAtiva, WindRaisesSupportSteelAndShearsAndStatus0IsRefused) {
  Porticos p;
  ASSERT_TRUE(lerAcoesHorizontais(p.st, p.msg));
  // Without wind.
  ASSERT_TRUE(carregaViga(p.st, 1, 0));
  ResultadoVigaAtiva r = RecalculaVigaAtiva(p.st, janelaPadrao(p.st), p.msg);
  ASSERT_TRUE(r.calculada);
  EXPECT_EQ(r.registro, 1);
  EXPECT_EQ(p.st.VigaAtiva, 0);
  const TVigaCalculo sem = p.viga(1);
  EXPECT_EQ(sem.Status, 2);
  // With wind on span 1: 3.2 / 550 tf·cm at its ends, 1.5 / 2.0 tf shears.
  ASSERT_TRUE(carregaViga(p.st, 1, 0));
  JanelaCalculo j = janelaPadrao(p.st);
  ASSERT_TRUE(esforcosVento(p.st, j, p.msg));
  r = RecalculaVigaAtiva(p.st, j, p.msg);
  for (const auto& m : p.msg.msgs) ADD_FAILURE() << m.texto;
  ASSERT_TRUE(r.calculada);
  const TVigaCalculo com = p.viga(1);
  EXPECT_NEAR(com.CortanteEsq[1], sem.CortanteEsq[1] + 1.5f, 1e-4f);
  EXPECT_NEAR(com.CortanteDir[1], sem.CortanteDir[1] + 2.0f, 1e-4f);
  EXPECT_EQ(com.CortanteEsq[2], sem.CortanteEsq[2]);
  EXPECT_GT(com.AcoVao[1][0], sem.AcoVao[1][0]);
  EXPECT_GE(com.AcoApoio[1][0], sem.AcoApoio[1][0]);

  // Loads never taken off: critique, nothing written.
  p.muda(2, [](TVigaCalculo& V) { V.Status = 0; });
  ASSERT_TRUE(carregaViga(p.st, 2, 0));
  const TVigaCalculo antes = p.viga(2);
  r = RecalculaVigaAtiva(p.st, janelaPadrao(p.st), p.msg);
  EXPECT_FALSE(r.calculada);
  ASSERT_EQ(p.msg.msgs.size(), 1u);
  EXPECT_EQ(p.msg.msgs[0].texto, "Antes de calcular execute o levantamento de cargas.");
  EXPECT_EQ(p.msg.msgs[0].titulo, "Critica Calculo de Vigas");
  EXPECT_EQ(std::memcmp(&antes, &p.st.Vigas, sizeof antes), 0);
  // No active beam: nothing at all.
  p.st.VigaAtiva = 0;
  EXPECT_EQ(RecalculaVigaAtiva(p.st, janelaPadrao(p.st), p.msg).registro, 0);
}

// ---------------------------------------------------------------------------
// Commands that look up many names, most of them missing (the hand-off's 900
// drawing records, the detailed marks, the report's marks, up to 999 frames a
// direction), list each folder once instead of once per name, and still find
// a file spelled in another case.
TEST(ListagemDaPasta, EachCommandListsItsFoldersOnce) {
  PisoCalculado p;
  p.o.escreve("teste1d.700", "antigo");
  p.o.escreve("estab1.hor", "300\n");
  p.o.escreve("estab2.hor", "300\n");
  p.o.escreve("porvigas1.150txt", "0\n0\n1\n1\n0.0\n1.5\n-3.2\n0.0\n-1.25\n4.0\n");

  long antes = folderListings();
  ASSERT_TRUE(lerAcoesHorizontais(p.st, p.msg));
  EXPECT_EQ(folderListings() - antes, 1);  // 600 frame names
  EXPECT_EQ(p.st.NuVgDoVento, 1);

  antes = folderListings();
  const PlanoDetalhamento plano = preparaDetalhamento(p.st, kDetalhaTodas, p.msg);
  const long listagens = folderListings() - antes;
  for (const auto& m : p.msg.msgs) ADD_FAILURE() << m.texto;
  ASSERT_TRUE(plano.iniciar);
  EXPECT_EQ(listagens, 2);  // the project folder and Desenhos, for 1 800 names
  EXPECT_FALSE(p.existe(p.o.caminho("teste1d.700")));

  p.o.escreve("teste1d.1", "d");
  antes = folderListings();
  const ConclusaoDetalhamento c = concluiDetalhamento(p.st, plano, p.msg);
  EXPECT_EQ(folderListings() - antes, 1);
  EXPECT_EQ(c.detalhadas, 1);
  EXPECT_EQ(c.semDesenho, 3);

  antes = folderListings();
  const auto m = MemoriaViga(p.st, 0, p.msg);
  EXPECT_EQ(folderListings() - antes, 1);
  EXPECT_EQ(std::count(m.begin(), m.end(), "      ***>>> Viga Detalhada <<<***"), 1);
}

}  // namespace
}  // namespace vz::travex
