// The model button and the slab reaction pass on small floors whose tables
// are filled directly: the bytes of the point, bar, node/column, beam and
// slab files, the refusals that must leave every file as it was, and the
// whole pass with the stand-in slab module.
#include "plantor/model/GeraModelo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "plantor/architecture/SalvaPiso.h"
#include "plantor/model/tests/PisoExemplo.h"
#include "plantor/model/tests/PlacorSubstituto.h"
#include "shared/model/arquivos.h"
#include "shared/recordfile.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

namespace vz::plantor {
namespace {

namespace fs = std::filesystem;
constexpr const char* kObra = "ED1";

// The window is replaced by callbacks that note what was called: perguntas counts the questions,
// resposta is the answer given to them, and status keeps the last status text. The callbacks
// capture the fixture rather than the state, so a test may replace st and run SetUp again.
struct Floor : ::testing::Test {
  test::TempBase base;
  std::unique_ptr<PlantorState> st = std::make_unique<PlantorState>();
  MessageLog log;
  GeradorModelo ger;
  JanelaModelo j;
  int perguntas = 0;
  bool resposta = true;
  bool salvou = false;
  bool alterado = false;
  std::string status;

  // Leaves a floor that passes the scale, base point and drawing checks, so a test only has to
  // break the condition it is about. It sets only the fields named here; other changes a test made
  // to j survive a second call.
  void SetUp() override {
    base.write("obras/ED1/projeto/leia.txt", "");
    base.write("tabelas/ObraAtiva.par", "ED1\n1\n1\n");
    st->LeuDxf = 1;
    st->desenhoescalonado = 1;
    st->PontoBaseInformado = 1;
    st->PisoAtivo = 1;
    st->Cabecalho.NumeroDePisos = 3;
    st->Cabecalho.QtdRepete = {};
    for (int p = 1; p <= 3; ++p) st->Cabecalho.QtdRepete[std::size_t(p)] = 1;
    j.ObraEmUso = kObra;
    j.mensagens = &log;
    j.salvaPiso = [this] { return salvou = true; };
    // The title and the closing question are checked on every call, so any test that reaches the
    // question covers its wording too.
    j.pergunta = [this](const std::string& titulo, const std::string& texto) {
      ++perguntas;
      EXPECT_EQ(titulo, kTituloCriticaLajes);
      EXPECT_NE(texto.find("CONTINUA ? Sim ou Não"), std::string::npos);
      return resposta;
    };
    j.status = [this](const std::string& t) { status = t; };
    j.mostraAlterado = [this] { alterado = true; };
  }

  int32_t poePilar(double x, double y, double carga = 0) { return teste::PoePilar(*st, x, y, carga); }
  // pilares gives the column at each point of the axis, with 0 for a point without one. apelido is
  // the number in the beam's name, not its place in the table.
  int32_t poeViga(std::vector<std::pair<double, double>> pts, std::vector<int32_t> pilares, int32_t apelido) {
    return teste::PoeViga(*st, std::move(pts), std::move(pilares), apelido);
  }
  int32_t poeLaje(std::vector<int32_t> cantos) { return teste::PoeLaje(*st, std::move(cantos)); }
  void retangulo() { teste::Retangulo(*st); }

  // A missing file gives a marker text, so it cannot be mistaken for an empty one.
  std::string arquivo(const fs::path& p) { return readWholeFile(p).value_or(std::string("<ausente>")); }
  // These readers dereference the result unchecked, so use them only once the files of the active
  // floor have been written.
  std::vector<TBarraCalculo> barras() { return *lerBarras(caminhoBarras(kObra, st->PisoAtivo)); }
  std::vector<TPontoCalculo> pontos() { return *lerPontos(caminhoPontos(kObra, st->PisoAtivo)); }
  std::vector<TPilarCalculo> pilares() { return *lerPilares(caminhoPilares(kObra, st->PisoAtivo)); }
  std::vector<TVigaCalculo> vigas() { return *lerVigas(caminhoVigas(kObra, st->PisoAtivo)); }
  std::vector<TLajeCalculo> lajes() { return *lerLajes(caminhoLajes(kObra, st->PisoAtivo)); }

  // Every file of the project folder and its bytes.
  std::map<std::string, std::string> pasta() {
    // Keyed by relative path, so comparing two snapshots shows files added, removed or changed.
    // File times are not part of it.
    std::map<std::string, std::string> m;
    for (const auto& e : fs::recursive_directory_iterator(base.dir() / "obras" / kObra))
      if (e.is_regular_file()) m[e.path().lexically_relative(base.dir()).string()] = arquivo(e.path());
    return m;
  }

  // The whole generation: the writer, the stand-in slab module, the pass.
  void geraCompleto() {
    // A failed ASSERT leaves only this helper; the calling test goes on, so its later asserts may
    // fail as a consequence.
    ASSERT_EQ(ger.Image89Click(*st, j), FimGeracao::AguardaLajes) << (log.msgs.empty() ? "" : log.msgs.back().texto);
    std::string erro;
    ASSERT_TRUE(teste::CalculaReacoesLajes(kObra, st->PisoAtivo, &erro)) << erro;
    ASSERT_TRUE(ger.Timer1Timer(*st, j)) << (log.msgs.empty() ? "" : log.msgs.back().texto);
  }
};

TEST_F(Floor, TresPilaresDao200NosE3Barras) {
  poePilar(1, 1, 1500);
  poePilar(5, 1);
  TPilarPlanta largo = teste::Pilar(3, 4);  // 20 x 40: P1P2 0.2 m, P2P3 0.4 m
  // The faces at y = 3.7 and 4.1 put the column's node at 3.9 m, written as 3900 mm. The shorter
  // side lies at y = 4.1, so the orientation node is (3000, 4100) and the column's bar measures
  // 0.2 m.
  largo.ycalculo[3] = largo.ycalculo[4] = 3.7;
  largo.ycalculo[1] = largo.ycalculo[2] = 4.1;
  largo.h = 40;
  st->AcrescentaPilar(largo);
  ASSERT_EQ(ger.Image89Click(*st, j), FimGeracao::AguardaLajes);
  EXPECT_EQ(perguntas, 1);

  const std::string pt = arquivo(caminhoPontos(kObra, 1));
  // Searching backwards from position 0 makes this a test of how the file begins.
  EXPECT_EQ(pt.rfind("200\n1000\n1000\n1\n1\n0\n1\n200.000000\n20.000000\n", 0), 0u) << pt.substr(0, 80);
  auto P = pontos();
  // The nodes are 200 fixed slots: column k takes slot k, and its orientation point takes slot 201
  // - k. With three columns, slots 4 to 197 are free and hold the filler point (100, 100).
  ASSERT_EQ(P.size(), 201u);
  EXPECT_EQ(P[3].x, 3000);
  EXPECT_EQ(P[3].y, 3900);
  // Orientation points: midpoints of the shorter sides (ties to P1P2).
  EXPECT_EQ(P[200].x, 1000);
  EXPECT_EQ(P[200].y, 1100);
  EXPECT_EQ(P[198].x, 3000);
  EXPECT_EQ(P[198].y, 4100);
  for (int k : {4, 100, 150, 197}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(P[k].x, 100);
    EXPECT_EQ(P[k].y, 100);
    EXPECT_EQ(P[k].TipoNo, 2);
    EXPECT_EQ(P[k].NumeroPilar, 0);
  }

  auto B = barras();
  ASSERT_EQ(B.size(), 4u);
  EXPECT_EQ(B[3].PontoInicial, 3);
  EXPECT_EQ(B[3].PontoFinal, 198);
  EXPECT_FLOAT_EQ(B[3].Comprimento, 0.2f);
  const std::string br = arquivo(caminhoBarras(kObra, 1));
  // Bar 1: nodes 1 and 200, every load value 0, the length in value 21.
  std::string esperado = "3\n1\n200\n";
  // The text is compared byte for byte, so the kind of each value matters: whole numbers are
  // written bare and reals with six decimals, even when they are zero.
  for (int i = 3; i <= 5; ++i) esperado += "0\n";
  for (int i = 6; i <= 9; ++i) esperado += "0.000000\n";
  for (int i = 10; i <= 20; ++i) esperado += "0\n";
  esperado += "0.100000\n";
  for (int i = 22; i <= 30; ++i) esperado += "0.000000\n";
  EXPECT_EQ(br.substr(0, esperado.size()), esperado);
  // The draft holds the same bars without the leading count. Dropping two characters works because
  // the count, 3, has one digit.
  EXPECT_EQ(arquivo(caminhoBarrasRascunho(kObra)), br.substr(2));

  auto PI = pilares();
  ASSERT_EQ(PI.size(), 201u);
  EXPECT_EQ(PI[1].PilarAtivo, 1);
  EXPECT_EQ(PI[1].BarraReferencia, 1);
  EXPECT_EQ(PI[1].NumeroDoPonto, 1);
  EXPECT_EQ(PI[1].NumeroPilar, 1);
  EXPECT_EQ(PI[1].CargaNoPonto, 1500.0f);
  EXPECT_EQ(PI[3].bw, 20.0f);
  EXPECT_EQ(PI[3].h, 40.0f);
  EXPECT_EQ(PI[3].TipoSecao, 1);
  // An orientation slot is not an active column, yet its record carries its own slot number.
  EXPECT_EQ(PI[198].PilarAtivo, 0);
  EXPECT_EQ(PI[198].NumeroPilar, 198);
  EXPECT_EQ(PI[198].FatorViga[4], 1.0f);
  // The beam file holds its record 0 until the reaction pass.
  EXPECT_EQ(arquivo(caminhoVigas(kObra, 1)), std::string(10000, '\0'));
  EXPECT_EQ(arquivo(caminhoLajes(kObra, 1)), std::string(628, '\0'));
  EXPECT_EQ(status, "Dados das Lajes do Piso 1, prontos para o Cálculo");
  EXPECT_EQ(ger.argumentosPlacor(), (std::vector<std::string>{"1", "cad"}));
}

TEST_F(Floor, FundacaoSo200NosSemLajesNemPergunta) {
  st->PisoAtivo = 3;
  // An earlier floor left 230 nodes in the project list.
  std::string lista(8, '\0');
  // Each entry takes 8 bytes, after an 8-byte record 0. The x values start at 10100, so an old
  // entry cannot be confused with the new column at 1000.
  for (int k = 1; k <= 230; ++k) {
    const TPontoControle p{10000 + k * 100, 20000};
    lista.append(reinterpret_cast<const char*>(&p), 8);
  }
  base.write("obras/ED1/ED1Pt.999", lista);
  poePilar(1, 1);
  poePilar(5, 1);
  ASSERT_EQ(ger.Image89Click(*st, j), FimGeracao::Fundacao);
  EXPECT_EQ(perguntas, 0);
  EXPECT_EQ(status, kFundacaoPronta);
  EXPECT_TRUE(alterado);
  // The 30 old nodes beyond the slots must not leak into this floor's own point file.
  EXPECT_EQ(pontos().size(), 201u);
  EXPECT_EQ(barras().size(), 3u);
  EXPECT_EQ(arquivo(caminhoMarcaFundacao(kObra, 3)), "3\n");
  EXPECT_FALSE(fs::exists(caminhoLajes(kObra, 3)));
  EXPECT_EQ(arquivo(caminhoVigas(kObra, 3)), std::string(10000, '\0'));
  // The project list keeps its nodes beyond the slots.
  auto l = *lerPontosObra(caminhoPontosObra(kObra));
  ASSERT_EQ(l.size(), 231u);
  // The slots are overwritten with this floor's nodes, while entry 230 keeps its 10000 + 230 * 100
  // = 33000.
  EXPECT_EQ(l[1].x, 1000);
  EXPECT_EQ(l[230].x, 33000);
}

TEST_F(Floor, VigaDeUmaBarraDoPilarAPontaLivre) {
  poePilar(1, 1, 800);
  poeViga({{1, 1}, {4, 1}}, {1, 0}, 7);
  ASSERT_EQ(ger.Image89Click(*st, j), FimGeracao::AguardaLajes);
  auto P = pontos();
  // The free end matches no column, so it becomes the first node after the 200 slots.
  ASSERT_EQ(P.size(), 202u);
  EXPECT_EQ(P[201].x, 4000);
  EXPECT_EQ(P[201].TipoNo, 2);
  EXPECT_EQ(P[201].NumeroPilar, 0);
  EXPECT_FLOAT_EQ(P[201].LarguraApoio, 0.0f);
  auto PI = pilares();
  EXPECT_EQ(PI[201].CargaNoPonto, 0.0f);
  EXPECT_EQ(PI[201].PilarAtivo, 0);
  auto B = barras();
  ASSERT_EQ(B.size(), 3u);  // column bar and the beam's bar
  EXPECT_EQ(B[2].PontoInicial, 1);
  EXPECT_EQ(B[2].PontoFinal, 201);
  // The place in the table and the number in the name are separate fields, here 1 and 7.
  EXPECT_EQ(B[2].IndiceViga, 1);
  EXPECT_EQ(B[2].NumeroViga, 7);
  EXPECT_EQ(B[2].PosicaoNaViga, 1);
  EXPECT_EQ(B[2].TipoParede, 2);
  EXPECT_DOUBLE_EQ(B[2].EspessuraParede, 15.0);
  EXPECT_DOUBLE_EQ(B[2].AlturaParede, 280.0);
  EXPECT_DOUBLE_EQ(B[2].CargaAdicional, 50.0);
  EXPECT_FLOAT_EQ(B[2].Comprimento, 3.0f);

  std::string erro;
  ASSERT_TRUE(teste::CalculaReacoesLajes(kObra, 1, &erro)) << erro;
  ASSERT_TRUE(ger.Timer1Timer(*st, j));
  auto V = vigas();
  ASSERT_EQ(V.size(), 2u);
  EXPECT_EQ(V[1].NumeroDeBarras, 1);
  // The bar list ends with 0, the node list has one entry more than the bars, and the height after
  // the last bar is -1.
  EXPECT_EQ(V[1].Barra[0], 2);
  EXPECT_EQ(V[1].Barra[1], 0);
  EXPECT_EQ(V[1].No[0], 1);
  EXPECT_EQ(V[1].No[1], 201);
  EXPECT_EQ(V[1].No[2], 0);
  EXPECT_EQ(V[1].hBarra[0], 40.0f);
  EXPECT_EQ(V[1].hBarra[1], -1.0f);
}

TEST_F(Floor, RetanguloComLajeEReacoesDoSubstituto) {
  retangulo();
  geraCompleto();
  // Every beam node and slab corner is a column slot.
  EXPECT_EQ(pontos().size(), 201u);
  auto LA = lajes();
  ASSERT_EQ(LA.size(), 2u);
  // Centre of the slab in mm.
  EXPECT_EQ(LA[1].x, 4000);
  EXPECT_EQ(LA[1].y, 3000);
  EXPECT_EQ(LA[1].NumeroLaje, 1);
  EXPECT_EQ(LA[1].NosCanto[0], 3);  // (max X, max Y) first: the slab is longer in x
  EXPECT_EQ(LA[1].NosCanto[1], 4);
  EXPECT_EQ(LA[1].NosCanto[2], 1);
  EXPECT_EQ(LA[1].NosCanto[3], 2);
  EXPECT_EQ(LA[1].TipoLaje, 2);
  EXPECT_EQ(LA[1].Espessura, 10.0f);
  EXPECT_EQ(LA[1].CargaAdicional, 100.0f);
  EXPECT_EQ(LA[1].DuasDirecoes, 1.0f);
  EXPECT_EQ(LA[1].ContornoAutomatico, 1);

  // Stand-in: q = 250 + 100 + 150 = 500 kgf/m² over 24 m², a quarter a side:
  // 500 kgf/m on the 6 m sides and 750 on the 4 m ones; the variable share
  // 150 and 225.
  auto B = barras();
  // Record 0, the four column bars and then the four beam bars, which are therefore 5 to 8.
  ASSERT_EQ(B.size(), 9u);
  // A reaction packs two loads into one number: the whole part is the main load and the fraction
  // is the variable load divided by it. For 500 and 150 that is 500.3, and 0.3 * 500 gives the 150
  // back.
  struct Caso {
    int barra, lado;
    double reacao;
  } casos[] = {{5, 1, 500.0 + 150.0 / 500.0}, {6, 2, 750.0 + 225.0 / 750.0}, {7, 3, 500.3}, {8, 4, 750.3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.barra);
    EXPECT_EQ(B[std::size_t(c.barra)].Laje1, 1);
    EXPECT_EQ(B[std::size_t(c.barra)].LadoLaje1, c.lado);
    EXPECT_NEAR(B[std::size_t(c.barra)].ReacaoLaje1, c.reacao, 1e-3);
    EXPECT_EQ(B[std::size_t(c.barra)].Laje2, 0);
    EXPECT_EQ(B[std::size_t(c.barra)].ReacaoLaje2, 0.0);
  }
  // The pass also writes the calculation bar's number back into the floor's own tables.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(st->BarrasDaViga[k].barracalculo, k + 4);
  EXPECT_TRUE(alterado);

  // Beam records: status 0, index, torsion released, the bar and its nodes.
  const std::string vg = arquivo(caminhoVigas(kObra, 1));
  ASSERT_EQ(vg.size(), 5u * 10000u);
  // Reads at raw byte offsets instead of through TVigaCalculo: if a field moved, the struct would
  // still read back what it had written, but these checks would fail.
  auto campo = [&](int v, int ofs) {
    int32_t x;
    std::memcpy(&x, vg.data() + v * 10000 + ofs, 4);
    return x;
  };
  auto real = [&](int v, int ofs) {
    float x;
    std::memcpy(&x, vg.data() + v * 10000 + ofs, 4);
    return x;
  };
  for (int v = 1; v <= 4; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(campo(v, 4), 0);
    EXPECT_EQ(campo(v, 8), v);
    EXPECT_EQ(campo(v, 12), 1);
    EXPECT_EQ(campo(v, 16), 1);
    EXPECT_EQ(campo(v, 20), v + 4);
    EXPECT_EQ(campo(v, 24), 0);
    EXPECT_EQ(campo(v, 220), 1);
    // The 51st of the values that start at byte 220; the node list follows it at 220 + 4 * 51 =
    // 424.
    EXPECT_EQ(campo(v, 220 + 4 * 50), 1);
    EXPECT_EQ(real(v, 628), 15.0f);
    EXPECT_EQ(real(v, 828), 40.0f);
    EXPECT_EQ(real(v, 832), -1.0f);
    EXPECT_EQ(campo(v, 8404), 1);
    EXPECT_EQ(real(v, 1628), 0.0f);  // the take-off fills the slab loads
  }
  EXPECT_EQ(campo(3, 424), 4);  // beam 3 runs from column 4 to column 3
  EXPECT_EQ(campo(3, 428), 3);
}

TEST_F(Floor, VigaEntreDuasLajes) {
  poePilar(1, 1);
  poePilar(5, 1);
  poePilar(9, 1);
  poePilar(9, 5);
  poePilar(5, 5);
  poePilar(1, 5);
  poeViga({{1, 1}, {5, 1}, {9, 1}}, {1, 2, 3}, 1);
  poeViga({{1, 5}, {5, 5}, {9, 5}}, {6, 5, 4}, 2);
  poeViga({{1, 1}, {1, 5}}, {1, 6}, 3);
  poeViga({{5, 1}, {5, 5}}, {2, 5}, 4);  // between the slabs
  poeViga({{9, 1}, {9, 5}}, {3, 4}, 5);
  // The corners run counterclockwise, so the shared beam is the side from column 2 to 5 in this
  // slab and from 5 to 2 in the next. That gives side 2 for one and side 4 for the other.
  poeLaje({1, 2, 5, 6});
  poeLaje({2, 3, 4, 5});
  geraCompleto();
  auto B = barras();
  // Bar of beam 4: the first slab's values first, then the second's.
  const TBarraCalculo* meio = nullptr;
  for (const auto& b : B)
    if (b.IndiceViga == 4) meio = &b;
  ASSERT_NE(meio, nullptr);
  EXPECT_EQ(meio->Laje1, 1);
  EXPECT_EQ(meio->LadoLaje1, 2);  // slab 1 runs up the beam (+y)
  EXPECT_EQ(meio->Laje2, 2);
  EXPECT_EQ(meio->LadoLaje2, 4);  // slab 2 runs down it (-y)
  EXPECT_GT(meio->ReacaoLaje1, 0.0);
  EXPECT_GT(meio->ReacaoLaje2, 0.0);
  // Beam 1's two bars each carry one slab.
  int comLaje = 0;
  for (const auto& b : B)
    if (b.IndiceViga == 1) {
      EXPECT_EQ(b.Laje2, 0);
      comLaje += b.Laje1;
    }
  // Only slabs 1 and 2 exist, so a sum of 3 over two bars means that each bar took a different
  // one.
  EXPECT_EQ(comLaje, 1 + 2);
  auto V = vigas();
  ASSERT_EQ(V.size(), 6u);
  EXPECT_EQ(V[1].NumeroDeBarras, 2);
  EXPECT_EQ(V[1].No[0], 1);
  EXPECT_EQ(V[1].No[1], 2);
  EXPECT_EQ(V[1].No[2], 3);
}

TEST_F(Floor, NaoDeixaTodosOsArquivosComoEstavam) {
  retangulo();
  geraCompleto();
  // The beam program's results in the records.
  {
    RecordFile f;
    ASSERT_TRUE(f.open(caminhoVigas(kObra, 1), sizeof(TVigaCalculo), RecordFile::Mode::ReadWrite));
    TVigaCalculo v;
    ASSERT_TRUE(f.get(2, v));
    // Makes beam 2 look calculated, so a refused generation that rewrote the beam file would lose
    // something visible.
    v.Status = 2;
    v.MomentoApoio[1] = 123.0f;
    ASSERT_TRUE(f.put(2, v));
  }
  const auto antes = pasta();
  // Changes the floor, so that going on would have produced different files.
  poePilar(4, 3);
  resposta = false;
  EXPECT_EQ(ger.Image89Click(*st, j), FimGeracao::Recusada);
  // One question came from the full generation and one from the click that was answered with no.
  EXPECT_EQ(perguntas, 2);
  EXPECT_EQ(pasta(), antes);
  EXPECT_FALSE(ger.aguardandoLajes());
}

TEST_F(Floor, ReacoesAntigasOuAusentesRecusadas) {
  retangulo();
  struct Caso {
    const char* nome;
    int idade;  // seconds before the slab file; < 0: no file
    const char* trecho;
  } casos[] = {{"ausente", -1, "não gravou"}, {"antiga", 30, "anterior ao arquivo de lajes"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The second case must not find reactions left by an earlier pass.
    fs::remove(caminhoReacoesLajes(kObra, 1));
    ASSERT_EQ(ger.Image89Click(*st, j), FimGeracao::AguardaLajes);
    const std::string barrasAntes = arquivo(caminhoBarras(kObra, 1));
    if (c.idade >= 0) {
      std::string erro;
      ASSERT_TRUE(teste::CalculaReacoesLajes(kObra, 1, &erro));
      // The time is set relative to the slab file, so the result does not depend on how fast the
      // test runs.
      fs::last_write_time(caminhoReacoesLajes(kObra, 1),
                          fs::last_write_time(caminhoLajes(kObra, 1)) - std::chrono::seconds(c.idade));
    }
    log.msgs.clear();
    EXPECT_FALSE(ger.Timer1Timer(*st, j));
    ASSERT_EQ(log.msgs.size(), 1u);
    EXPECT_NE(log.msgs[0].texto.find(c.trecho), std::string::npos) << log.msgs[0].texto;
    EXPECT_NE(log.msgs[0].texto.find("Nenhuma reação foi distribuída"), std::string::npos);
    EXPECT_EQ(arquivo(caminhoBarras(kObra, 1)), barrasAntes);
    EXPECT_EQ(arquivo(caminhoVigas(kObra, 1)), std::string(10000, '\0'));
    // The refusal must leave the tables in memory as untouched as the files.
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(st->BarrasDaViga[k].lajelado1, 0);
    // A refusal ends the wait as well, and the next case has to click again.
    EXPECT_FALSE(ger.aguardandoLajes());
  }
}

TEST_F(Floor, ReacaoQueNaoSeEmpacotaNomeiaALaje) {
  retangulo();
  ASSERT_EQ(ger.Image89Click(*st, j), FimGeracao::AguardaLajes);
  // Side 1: A = 400, B = 900 (B not below A); the others pack.
  base.write("obras/ED1/ED1RLLA.1", "400\n750\n500\n750\n900\n10\n10\n10\n0\n0\n0\n0\n");
  // The pass still succeeds: a reaction that cannot be packed costs a critique, not the whole
  // distribution.
  ASSERT_TRUE(ger.Timer1Timer(*st, j));
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].titulo, kTituloCriticaLajes);
  EXPECT_NE(log.msgs[0].texto.find("Laje L1, lado 1"), std::string::npos) << log.msgs[0].texto;
  auto B = barras();
  EXPECT_EQ(std::floor(B[5].ReacaoLaje1), 400.0);  // the main reaction whole
  // Packing it anyway would give 400 + 900 / 400 = 402.25, which would read back as a main load of
  // 402.
  EXPECT_LT(B[5].ReacaoLaje1, 401.0);
  EXPECT_NEAR(B[6].ReacaoLaje1, 750.0 + 10.0 / 750.0, 1e-3);
}

TEST_F(Floor, RecusasAntesDeGravarQualquerArquivo) {
  // prepara breaks one condition on a fresh floor, and trecho is the text the critique must
  // contain. The first case has no columns either, so it also shows that the scale is checked
  // before them.
  struct Caso {
    const char* nome;
    std::function<void(Floor&)> prepara;
    const char* trecho;  // in the critique; empty: none
  } casos[] = {
      {"sem escala nem pilares", [](Floor& f) { f.st->desenhoescalonado = 0; }, "Arquitetuna ainda não foi escalonada"},
      {"sem ponto base",
       [](Floor& f) {
         f.poePilar(1, 1);
         f.st->PontoBaseInformado = 0;
       },
       "Ponto Base não informado"},
      {"sem pilares", [](Floor&) {}, "Primeiro lance os Pilares"},
      {"viga de 50 barras",
       [](Floor& f) {
         f.poePilar(1, 1);
         std::vector<std::pair<double, double>> pts;
         std::vector<int32_t> pil;
         // The 51 points make 50 bars, and only the first point stands on a column.
         for (int k = 0; k <= 50; ++k) pts.push_back({1 + 0.1 * k, 1}), pil.push_back(k == 0 ? 1 : 0);
         f.poeViga(pts, pil, 12);
       },
       "V12 (viga 1 da tabela) tem 50 barras"},
      {"pilar 101",
       [](Floor& f) {
         // Column 101 has no room: its slot would be 101 and its orientation slot 201 - 101 = 100,
         // both already used by column 100.
         for (int k = 1; k <= 101; ++k) f.poePilar(k, 1);
       },
       "o pilar P101 não cabe"},
      {"Placor ausente",
       [](Floor& f) {
         f.poePilar(1, 1);
         f.j.programaLajesExiste = [] { return false; };
       },
       "Placor não foi encontrado"},
      {"piso não salvo",
       [](Floor& f) {
         f.poePilar(1, 1);
         f.j.pisoAlterado = true;
         // SetUp does not restore programaLajesExiste, so the slab program is still absent here.
         // The empty log expected below shows that the failed save refuses first.
         f.j.salvaPiso = [] { return false; };
       },
       ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    st = std::make_unique<PlantorState>();
    SetUp();
    log.msgs.clear();
    perguntas = 0;
    c.prepara(*this);
    const auto antes = pasta();
    EXPECT_EQ(ger.Image89Click(*st, j), FimGeracao::Recusada);
    // The user must not be asked about the slabs of a floor that is going to be refused anyway.
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(pasta(), antes);
    if (*c.trecho) {
      ASSERT_EQ(log.msgs.size(), 1u);
      EXPECT_NE(log.msgs[0].texto.find(c.trecho), std::string::npos) << log.msgs[0].texto;
    } else {
      // A failed save adds no critique; the refusal shows only in the status text.
      EXPECT_TRUE(log.msgs.empty());
      EXPECT_EQ(status, "Modelo de cálculo não gerado: o piso não foi salvo.");
    }
  }
}

TEST_F(Floor, PisoAlteradoSalvoAntesSemMarcarAsVigas) {
  retangulo();
  st->AlterouVinculos = 1;
  j.pisoAlterado = true;
  j.salvaPiso = [this] {
    // Checked inside the callback because the flag has to be down while the save runs; with it up,
    // a floor save sets the beams' status back to 0.
    EXPECT_EQ(st->AlterouVinculos, 0);  // the save does not fire the recalculation flag
    return salvou = true;
  };
  geraCompleto();
  EXPECT_TRUE(salvou);
}

TEST_F(Floor, StatusVoltaAZeroQuandoOsVinculosMudam) {
  retangulo();
  geraCompleto();
  {
    RecordFile f;
    ASSERT_TRUE(f.open(caminhoVigas(kObra, 1), sizeof(TVigaCalculo), RecordFile::Mode::ReadWrite));
    for (int v = 1; v <= 4; ++v) {
      TVigaCalculo r;
      ASSERT_TRUE(f.get(v, r));
      // Two different values, so the reset is shown not to depend on the status a beam had.
      r.Status = v == 2 ? 3 : 2;
      r.MomentoVao[1] = 9.5f;
      ASSERT_TRUE(f.put(v, r));
    }
  }
  // The floor save with links changed (AlterouVinculos) marks them.
  st->AlterouVinculos = 1;
  Salvalancamento dlg;
  JanelaPiso jp;
  jp.ObraEmUso = kObra;
  jp.mensagens = &log;
  // Saves the floor from its own dialog, with no new generation, so the beam file being checked is
  // the one edited above.
  ASSERT_TRUE(Image35Click(*st, dlg, jp)) << (log.msgs.empty() ? "" : log.msgs.back().texto);
  auto V = vigas();
  ASSERT_EQ(V.size(), 5u);
  for (int v = 1; v <= 4; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(V[std::size_t(v)].Status, 0);
    EXPECT_EQ(V[std::size_t(v)].MomentoVao[1], 9.5f);  // only the status changes
  }
}

TEST_F(Floor, EixoForaDoMeioDasFacesCorrigidoEBarrasDoPisoRegravadas) {
  poePilar(1, 1);
  poePilar(5, 1);
  poeViga({{1, 1}, {5, 1}}, {1, 2}, 1);
  st->Vigas[1].yextremo[1] = 1.02;  // axis start 0.02 m off the middle of its faces
  ASSERT_EQ(ger.Image89Click(*st, j), FimGeracao::AguardaLajes);
  // The correction is made in the floor's table too, not just in the generated files.
  EXPECT_DOUBLE_EQ(st->Vigas[1].yextremo[1], 1.0);
  const std::string pb = arquivo(CaminhoArquivoPiso(ArquivoPiso::Barras, kObra, 1));
  EXPECT_EQ(pb.rfind("1\n", 0), 0u);
  // Bar 3 follows the two column bars. Starting at node 1 shows that the corrected end met its
  // column instead of getting a node of its own.
  EXPECT_EQ(barras()[3].PontoInicial, 1);
}

TEST_F(Floor, ReiniciaAConsistencia) {
  st->Cabecalho.QtdRepete[2] = 4;  // repetitions 1, 4, 1: levels 0 to 7
  // Writes one level more than the floors reach, so that deleting too far would be caught.
  for (int i = 0; i <= 8; ++i) {
    base.write(cformat("obras/ED1/ED1PI#.%d", i), "x");
    base.write(cformat("obras/ED1/mpiso%d.v10", i), "x");
  }
  base.write("obras/ED1/ED1Pt.999", std::string(16, '\0'));
  base.write("obras/ED1/ED1PI.1", "x");
  Button148Click(kObra, st->Cabecalho);
  EXPECT_FALSE(fs::exists(base.dir() / "obras/ED1/ED1Pt.999"));
  for (int i = 0; i <= 7; ++i) EXPECT_FALSE(fs::exists(base.dir() / cformat("obras/ED1/ED1PI#.%d", i))) << i;
  EXPECT_TRUE(fs::exists(base.dir() / "obras/ED1/ED1PI#.8"));
  // The column file without the # belongs to a floor's model and has to survive the restart.
  EXPECT_TRUE(fs::exists(base.dir() / "obras/ED1/ED1PI.1"));
}

}  // namespace
}  // namespace vz::plantor
