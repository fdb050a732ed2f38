// The floor's runs and the moves through its beams: the order of calculation
// (a beam after the beams resting on it), its refusals, the supporting-beam
// repair, the whole run on the sample floor, the problem check and the beam
// steps with their wrap-around over records not in use.
#include <gtest/gtest.h>

#include <map>

#include "shared/model/arquivos.h"
#include "shared/paths.h"
#include "shared/textio.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"
#include "travex/engine/tests/Fixture.h"

namespace vz::travex {
namespace {

// A floor of beam records and node records written to files and opened as the
// floor loading leaves them. Beams are described only by what the ordering
// reads: kinds and numbers of their nodes.
struct PisoOrdem {
  test::ObraViga o{false};
  EstadoTravex st;
  MessageLog msg;
  std::vector<TVigaCalculo> vigas;
  std::vector<TPilarCalculo> nos;

  explicit PisoOrdem(int32_t numeroDeVigas, int32_t numeroDeNos = 20)
      : vigas(std::size_t(numeroDeVigas) + 1), nos(std::size_t(numeroDeNos) + 1) {
    st.ObraEmUso = "TESTE";
    st.NumeroDeVigas = numeroDeVigas;
    st.NR_PILAR = numeroDeNos;
    st.NumeroDePontos = numeroDeNos;
    st.primeiravalida = 1;
    st.Cabecalho.NumeroDePisos = 3;
    for (int32_t i = 1; i <= numeroDeNos; ++i) st.Pontos[std::size_t(i)].x = 1000 * i;
  }
  // Beam r (status 1) along nodes given as {node, kind}.
  void viga(int32_t r, std::vector<std::pair<int32_t, int32_t>> nosDaViga, int32_t status = 1) {
    TVigaCalculo& V = vigas[std::size_t(r)];
    V.Status = status;
    V.NumeroDeBarras = int32_t(nosDaViga.size()) - 1;
    for (std::size_t k = 0; k < nosDaViga.size(); ++k) {
      V.No[k] = nosDaViga[k].first;
      V.TipoNo[k] = nosDaViga[k].second;
      if (k + 1 < nosDaViga.size()) V.Barra[k] = int32_t(k) + 1;
    }
  }
  // Node i with its supporting beam and listed beams.
  void no(int32_t i, int32_t apoio, std::vector<int32_t> listadas, int32_t tipo = 2) {
    TPilarCalculo& P = nos[std::size_t(i)];
    P.VigaApoio = apoio;
    P.TipoNoCalculado = tipo;
    P.QtdVigasNo = int32_t(listadas.size());
    for (std::size_t k = 0; k < listadas.size(); ++k) P.Viga[k] = listadas[k];
  }
  void abre() {
    const auto vg = o.caminho("TESTEVG.1"), pi = o.caminho("TESTEPI.1");
    ASSERT_TRUE(gravarVigas(vg, vigas, st.NumeroDeVigas));
    // Trailing records not in use are zero bytes as well.
    std::filesystem::resize_file(vg, (std::uintmax_t(st.NumeroDeVigas) + 1) * sizeof(TVigaCalculo));
    ASSERT_TRUE(gravarPilares(pi, nos, st.NR_PILAR));
    ASSERT_TRUE(st.ArquivoViga.open(vg, sizeof(TVigaCalculo), RecordFile::Mode::ReadWrite));
    ASSERT_TRUE(st.ArquivoPilar.open(pi, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite));
  }
  // Records in use in calculation order.
  std::vector<int32_t> sequencia(const OrdemCalculo& oc) const {
    std::vector<int32_t> s;
    for (int32_t p = 1; p <= oc.ultimaPosicao; ++p)
      for (std::size_t r = 1; r < oc.Ordem.size(); ++r)
        if (oc.Ordem[r] == p) s.push_back(int32_t(r));
    return s;
  }
};

TEST(OrdemDoPiso, DependencyChainFreeEndsAndSupportsOnly) {
  // V1 carries V3 at node 10; V3 carries V2 at node 11; V4 and V2 rest on
  // supports only; V5 has a free cantilever end (node 12, no supporting beam).
  PisoOrdem p(6);
  p.viga(1, {{1, 1}, {10, 2}, {2, 1}});
  p.viga(2, {{11, 1}, {5, 1}});
  p.viga(3, {{10, 1}, {11, 2}, {6, 1}});
  p.viga(4, {{7, 1}, {8, 1}});
  p.viga(5, {{8, 1}, {9, 1}, {12, 2}});
  p.no(10, 1, {1, 3});
  p.no(11, 3, {3, 2});
  p.no(12, kSemVigaApoio, {5});
  p.abre();
  const OrdemCalculo oc = ordenaVigas(p.st, p.msg);
  for (const auto& m : p.msg.msgs) ADD_FAILURE() << m.texto;
  EXPECT_TRUE(oc.pendentes.empty());
  EXPECT_EQ(oc.Ordem[6], kOrdemVazia);  // not in use
  // Supports only: position 1 in record order. A beam with a kind-2 node
  // waits for the first sweep; the free end delays it no further. V1 comes
  // only after V3, which comes after V2.
  EXPECT_EQ(p.sequencia(oc), (std::vector<int32_t>{2, 4, 3, 5, 1}));
  EXPECT_EQ(oc.Ordem[2], 1);
  EXPECT_EQ(oc.Ordem[3], 2);
  EXPECT_EQ(oc.Ordem[5], 3);
  EXPECT_EQ(oc.Ordem[1], 4);
}

TEST(OrdemDoPiso, CycleIsReportedBeamByBeamAndNothingIsCalculated) {
  // Beam-on-beam node kind 2 on both beams: V1 waits for V2 and V2 for V1.
  PisoOrdem p(3);
  p.viga(1, {{1, 1}, {10, 2}, {2, 1}});
  p.viga(2, {{3, 1}, {11, 2}, {4, 1}});
  p.viga(3, {{5, 1}, {6, 1}});
  p.no(10, 1, {1, 2});
  p.no(11, 2, {2, 1});
  p.abre();
  const OrdemCalculo oc = ordenaVigas(p.st, p.msg);
  EXPECT_EQ(oc.pendentes, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(p.msg.msgs.size(), 2u);
  EXPECT_EQ(p.msg.msgs[0].titulo, "Critica do Calculo de Vigas");
  EXPECT_EQ(p.msg.msgs[0].texto, "Viga V1 com problemas, falta reacao de outra viga.");
  EXPECT_EQ(p.msg.msgs[1].texto, "Viga V2 com problemas, falta reacao de outra viga.");

  // The run refuses the floor before any beam: V3 keeps its status.
  p.msg.msgs.clear();
  const ResultadoPiso r = BotaoCalcula(p.st, kCalculaTodas, janelaPadrao(p.st), p.msg);
  EXPECT_EQ(r.erronocalculo, 1);
  EXPECT_EQ(r.calculadas, 0);
  TVigaCalculo V;
  ASSERT_TRUE(p.st.ArquivoViga.get(3, V));
  EXPECT_EQ(V.Status, 1);
  EXPECT_EQ(p.o.arquivo("TESTE1.vdt"), std::string(999, 'N'));
}

TEST(OrdemDoPiso, RecordsFrom999OnAreOrdered) {
  // Record 999 has a free end (supporting beam 999); record 1000 rests on it.
  PisoOrdem p(1000);
  p.viga(999, {{1, 1}, {2, 1}, {12, 2}});
  p.viga(1000, {{3, 1}, {13, 2}, {4, 1}});
  p.no(12, kSemVigaApoio, {999, 1000});
  p.no(13, 1000, {1000, 999});
  p.abre();
  const OrdemCalculo oc = ordenaVigas(p.st, p.msg);
  EXPECT_TRUE(p.msg.msgs.empty());
  EXPECT_EQ(p.sequencia(oc), (std::vector<int32_t>{999, 1000}));
}

TEST(OrdemDoPiso, Status0CountsOnlyInRecordsInUse) {
  struct Caso {
    const char* nome;
    bool vigaStatus0;
    bool recusa;
  } casos[] = {{"zero-byte gap between beams", false, false}, {"beam in use at status 0", true, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    PisoOrdem p(4);
    p.viga(1, {{1, 1}, {2, 1}});
    p.viga(3, {{3, 1}, {4, 1}}, c.vigaStatus0 ? 0 : 1);  // records 2 and 4 are gaps (all zero)
    p.abre();
    const OrdemCalculo oc = ordenaVigas(p.st, p.msg);
    EXPECT_EQ(oc.status0, c.recusa);
    if (c.recusa) {
      ASSERT_EQ(p.msg.msgs.size(), 1u);
      EXPECT_EQ(p.msg.msgs[0].titulo, "Critica do Cálculo de Vigas.");
      EXPECT_EQ(p.msg.msgs[0].texto, "Antes de calcular execute o levantamento de cargas.");
    } else {
      for (const auto& m : p.msg.msgs) ADD_FAILURE() << m.texto;
      EXPECT_EQ(p.sequencia(oc), (std::vector<int32_t>{1, 3}));
    }
  }
}

TEST(OrdemDoPiso, SupportingBeamRepairAndRefusals) {
  PisoOrdem p(2);
  p.viga(1, {{1, 1}, {2, 1}});
  p.no(3, 7, {2});      // wrong, one beam listed: becomes 2
  p.no(4, 1, {1, 2});   // right
  p.no(5, kSemVigaApoio, {});
  p.no(6, 7, {1}, 1);   // not type 2: left
  p.abre();
  EXPECT_TRUE(corrigeVigaApoio(p.st, p.msg));
  TPilarCalculo P;
  ASSERT_TRUE(p.st.ArquivoPilar.get(3, P));
  EXPECT_EQ(P.VigaApoio, 2);
  ASSERT_TRUE(p.st.ArquivoPilar.get(6, P));
  EXPECT_EQ(P.VigaApoio, 7);

  PisoOrdem q(2);
  q.viga(1, {{1, 1}, {2, 1}});
  q.no(3, 7, {2});
  q.no(8, 7, {1, 2});  // wrong with two beams: refused, node 3 stays repaired
  q.abre();
  const ResultadoPiso r = CalculaTodas(q.st, janelaPadrao(q.st), q.msg);
  EXPECT_EQ(r.erronocalculo, 1);
  ASSERT_EQ(q.msg.msgs.size(), 1u);
  EXPECT_EQ(q.msg.msgs[0].titulo, "Critica da Viga Suporte");
  EXPECT_EQ(q.msg.msgs[0].texto, "Viga Suporte (7) do Ponto (8) errada");
  ASSERT_TRUE(q.st.ArquivoPilar.get(3, P));
  EXPECT_EQ(P.VigaApoio, 2);
}

TEST(OrdemDoPiso, RunRefusalsOfTheFloor) {
  struct Caso {
    const char* nome;
    int32_t primeiravalida, pontos, pisos;
    const char *textoCalcula, *textoRecalcula;
    int progressoRecalcula;
  } casos[] = {
      {"no beams", 0, 20, 3, "Este Piso não contem Vigas.", "Este Piso não contem Vigas.", 0},
      // The two commands spell this one differently.
      {"no nodes", 1, 0, 3, "Arquivos deste piso não foram criados..", "Arquivos deste piso não foram criados.", 0},
      {"foundation", 1, 20, 1, "Neste Piso não devem ter Vigas ou Lajes.", "Neste Piso não devem ter Vigas ou Lajes.",
       100},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    PisoOrdem p(1);
    p.viga(1, {{1, 1}, {2, 1}});
    p.abre();
    p.st.primeiravalida = c.primeiravalida;
    p.st.NumeroDePontos = c.pontos;
    p.st.Cabecalho.NumeroDePisos = c.pisos;
    const ResultadoPiso a = CalculaTodas(p.st, janelaPadrao(p.st), p.msg);
    const ResultadoPiso b = RecalculaTodas(p.st, janelaPadrao(p.st), p.msg);
    EXPECT_EQ(a.erronocalculo, 1);
    EXPECT_FALSE(a.verificaPiso || b.verificaPiso);
    EXPECT_EQ(b.progresso, c.progressoRecalcula);
    ASSERT_EQ(p.msg.msgs.size(), 2u);
    EXPECT_EQ(p.msg.msgs[0].texto, c.textoCalcula);
    EXPECT_EQ(p.msg.msgs[1].texto, c.textoRecalcula);
    // Each stop keeps its reason for the window.
    EXPECT_EQ(a.motivo, c.textoCalcula);
    EXPECT_EQ(b.motivo, c.textoRecalcula);
    TVigaCalculo V;
    ASSERT_TRUE(p.st.ArquivoViga.get(1, V));
    EXPECT_EQ(V.Status, 1);
  }
}

// ---------------------------------------------------------------------------
struct PisoExemploCarregado {
  test::ObraViga o;
  EstadoTravex st;
  MessageLog msg;
  PisoExemploCarregado() {
    iniciaTravex(st, msg);
    EXPECT_TRUE(msg.msgs.empty()) << msg.msgs[0].texto;
  }
  std::vector<int32_t> usadas() {
    std::vector<int32_t> u;
    TVigaCalculo V;
    for (int32_t r = 1; r <= st.NumeroDeVigas; ++r)
      if (st.ArquivoViga.get(r, V) && emUso(V)) u.push_back(r);
    return u;
  }
};

TEST(CalculoDoPiso, CalculaTodasOnTheSampleFloor) {
  PisoExemploCarregado p;
  const auto usadas = p.usadas();
  ASSERT_FALSE(usadas.empty());
  std::vector<int32_t> vistas;
  const ResultadoPiso r = CalculaTodas(p.st, janelaPadrao(p.st), p.msg,
                                       [&](int32_t f, int32_t t, int32_t reg) {
                                         EXPECT_EQ(t, int32_t(usadas.size()));
                                         EXPECT_EQ(f, int32_t(vistas.size()) + 1);
                                         vistas.push_back(reg);
                                       });
  for (const auto& m : p.msg.msgs) ADD_FAILURE() << m.titulo << ": " << m.texto;
  EXPECT_EQ(r.erronocalculo, 0);
  EXPECT_TRUE(r.verificaPiso);
  EXPECT_EQ(r.progresso, 70);
  EXPECT_EQ(r.calculadas, int32_t(usadas.size()));
  EXPECT_EQ(vistas, r.ordem);
  EXPECT_EQ(p.st.VigaAtiva, 0);
  const std::string vdt = p.o.arquivo("TESTE1.vdt");
  ASSERT_EQ(vdt.size(), 999u);
  for (int32_t reg : usadas) {
    TVigaCalculo V;
    ASSERT_TRUE(p.st.ArquivoViga.get(reg, V));
    EXPECT_EQ(V.Status, 2) << reg;
    EXPECT_EQ(vdt[std::size_t(reg) - 1], 'C') << reg;
  }
}

// The run looks up each beam's choice file, report and variable loads, none
// of them written yet on a floor never calculated: the project folder is
// listed once for the whole run, not once per name.
TEST(CalculoDoPiso, TheProjectFolderIsListedOnceForTheRun) {
  PisoExemploCarregado p;
  const long antes = folderListings();
  const ResultadoPiso r = CalculaTodas(p.st, janelaPadrao(p.st), p.msg);
  EXPECT_EQ(folderListings() - antes, 1);
  EXPECT_EQ(r.erronocalculo, 0);
  EXPECT_EQ(r.calculadas, 4);
  for (int32_t reg = 1; reg <= 4; ++reg) EXPECT_TRUE(std::filesystem::exists(p.o.caminho("TESTE1f." + std::to_string(reg))));
}

TEST(CalculoDoPiso, RecalculaTodasComputesEveryBeamItMarks) {
  PisoExemploCarregado p;
  const auto usadas = p.usadas();
  ASSERT_TRUE(CalculaTodas(p.st, janelaPadrao(p.st), p.msg).erronocalculo == 0);
  std::map<int32_t, float> corte;
  // Stale results: the shears are wiped and the status set back; Recalcula
  // must analyse again, not write these as reactions.
  for (int32_t reg : usadas) {
    TVigaCalculo V;
    ASSERT_TRUE(p.st.ArquivoViga.get(reg, V));
    corte[reg] = V.CortanteEsq[1];
    ASSERT_GT(V.CortanteEsq[1], 0.0f);
    for (auto& c : V.CortanteEsq) c = 0.0f;
    for (auto& c : V.CortanteDir) c = 0.0f;
    V.Status = 1;
    ASSERT_TRUE(p.st.ArquivoViga.put(reg, V));
  }
  const ResultadoPiso r = RecalculaTodas(p.st, janelaPadrao(p.st), p.msg);
  for (const auto& m : p.msg.msgs) ADD_FAILURE() << m.titulo << ": " << m.texto;
  EXPECT_EQ(r.erronocalculo, 0);
  EXPECT_TRUE(r.verificaPiso);
  EXPECT_EQ(r.calculadas, int32_t(usadas.size()));
  for (int32_t reg : usadas) {
    TVigaCalculo V;
    ASSERT_TRUE(p.st.ArquivoViga.get(reg, V));
    EXPECT_EQ(V.Status, 2);
    EXPECT_FLOAT_EQ(V.CortanteEsq[1], corte[reg]) << reg;  // same sections, same shear
  }
  // Every reaction at the nodes is non-zero again.
  for (int32_t i = 1; i <= p.st.NR_PILAR; ++i) {
    TPilarCalculo P;
    ASSERT_TRUE(p.st.ArquivoPilar.get(i, P));
    for (int32_t k = 0; k < P.QtdVigasNo; ++k) EXPECT_NE(P.ReacaoViga[k], 0.0f) << "node " << i;
  }
}

// ---------------------------------------------------------------------------
// Records 1, 3 and 5 empty; 2 and 4 in use.
struct PisoNavegacao : PisoOrdem {
  PisoNavegacao() : PisoOrdem(5) {
    viga(2, {{1, 1}, {2, 1}});
    viga(4, {{3, 1}, {4, 1}});
    abre();
  }
};

TEST(Navegacao, StepsWrapAroundAndSkipEmptyRecords) {
  struct Caso {
    int passo;
    int32_t ativa, mostrada, esperada;
  } casos[] = {
      {+1, 4, 4, 2},  // last in use -> past the end -> first in use
      {+1, 2, 2, 4},  // over the empty record 3
      {-1, 2, 2, 4},  // first in use -> wraps to the last
      {-1, 4, 4, 2},
      {+1, 2, 5, 2},  // a typed number of an empty record: the next in use
      {+1, 0, 0, 2},  // nothing active: the first beam
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.passo << " from " << c.ativa << " shown " << c.mostrada);
    PisoNavegacao p;
    if (c.ativa) {
      ASSERT_TRUE(carregaViga(p.st, c.ativa, 0));
    }
    const ResultadoPasso r = passoViga(p.st, c.passo, c.mostrada, {}, p.msg);
    EXPECT_TRUE(r.feito);
    EXPECT_EQ(p.st.VigaAtiva, c.esperada);
    EXPECT_EQ(p.st.VaoAtivo, 1);
    EXPECT_EQ(p.st.Vigas.No[0], c.esperada == 2 ? 1 : 3);
  }
}

TEST(Navegacao, EmptyRecordWithCommand0AndFloorsWithoutBeams) {
  PisoNavegacao p;
  // Command 0 on an empty record steps forwards instead of looping.
  EXPECT_TRUE(carregaViga(p.st, 3, 0));
  EXPECT_EQ(p.st.VigaAtiva, 4);
  EXPECT_TRUE(carregaViga(p.st, 5, 0));
  EXPECT_EQ(p.st.VigaAtiva, 2);

  // Only one record in use: the same beam again.
  PisoOrdem um(3);
  um.viga(2, {{1, 1}, {2, 1}});
  um.abre();
  ASSERT_TRUE(carregaViga(um.st, 2, 0));
  EXPECT_TRUE(passoViga(um.st, +1, 2, {}, um.msg).feito);
  EXPECT_EQ(um.st.VigaAtiva, 2);

  // No record in use at all: refused, never a loop.
  PisoOrdem vazio(4);
  vazio.abre();
  for (int cmd : {0, kPassoAnterior, kPassoProximo}) EXPECT_FALSE(carregaViga(vazio.st, 2, cmd));
  EXPECT_EQ(vigaEmUso(vazio.st, 1, 1), 0);
}

TEST(Navegacao, StepSavesTheActiveBeamAndCountsProblemsOnce) {
  PisoNavegacao p;
  p.vigas[2].ProblemaCortante = 1;
  p.vigas[4].ProblemaFlecha = 1;
  p.vigas[4].VerificadaManual = 1;  // counted by the beam buttons all the same
  p.st.ArquivoViga.put(2, p.vigas[2]);
  p.st.ArquivoViga.put(4, p.vigas[4]);
  ASSERT_TRUE(carregaViga(p.st, 2, 0));
  p.st.Vigas.NumeroViga = 77;  // an edit of the beam on screen
  ProblemasContados c;
  c.UsaFlecha = false;
  ResultadoPasso r = passoViga(p.st, +1, 2, c, p.msg);
  EXPECT_EQ(r.Qtdprob, 1);
  TVigaCalculo V;
  ASSERT_TRUE(p.st.ArquivoViga.get(2, V));
  EXPECT_EQ(V.NumeroViga, 77);
  r = passoViga(p.st, +1, 4, c, p.msg);
  EXPECT_EQ(r.Qtdprob, -1);  // counted once per floor
}

TEST(VerificaPiso, CountsByCheckBoxAndJumpsToTheFirstProblemBeam) {
  struct Caso {
    const char* nome;
    ProblemasContados c;
    int32_t Qtdprob, alvo;
  };
  ProblemasContados todos, semFlecha, semCortante, nenhum;
  semFlecha.UsaFlecha = false;
  semCortante.UsaCortante = false;
  nenhum = {false, false, false, false, false, false, false};
  const Caso casos[] = {{"all boxes", todos, 2, 2},
                        {"deflection unticked", semFlecha, 1, 2},
                        {"shear unticked", semCortante, 1, 4},
                        {"none ticked", nenhum, 0, 2}};
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    PisoOrdem p(6);
    p.viga(2, {{1, 1}, {2, 1}});
    p.viga(4, {{3, 1}, {4, 1}});
    p.viga(5, {{5, 1}, {6, 1}});
    p.vigas[2].ProblemaCortante = 1;
    p.vigas[4].ProblemaFlecha = 1;
    p.vigas[5].ProblemaTorcao = 1;
    p.vigas[5].VerificadaManual = 1;  // never counted by the check
    p.abre();
    const ResultadoVerificacao r = VerificaPiso(p.st, k.c, p.msg);
    EXPECT_TRUE(r.feito);
    EXPECT_EQ(r.Qtdprob, k.Qtdprob);
    EXPECT_EQ(p.st.VigaAtiva, k.alvo);
    EXPECT_EQ(r.status, k.Qtdprob == 0 ? "Vigas Sem problemas." : "");
  }
  // A beam in use at status 0 stops the check.
  PisoOrdem p(3);
  p.viga(1, {{1, 1}, {2, 1}});
  p.viga(3, {{3, 1}, {4, 1}}, 0);
  p.abre();
  EXPECT_FALSE(VerificaPiso(p.st, {}, p.msg).feito);
  ASSERT_EQ(p.msg.msgs.size(), 1u);
  EXPECT_EQ(p.msg.msgs[0].texto, "Antes de calcular execute o levantamento de cargas.");
  EXPECT_EQ(p.st.VigaAtiva, 0);
}

}  // namespace
}  // namespace vz::travex
