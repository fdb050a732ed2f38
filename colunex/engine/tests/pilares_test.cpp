#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "colunex/engine/pilares.h"
#include "colunex/engine/tests/GeradorObra.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

using namespace vz;
using namespace vz::colunex;

namespace {

EstadoPilar estadoQuatroPisos() {
  CabecalhoObra c;
  c.NumeroDePisos = 4;
  const int reps[] = {0, 1, 3, 2, 1};
  for (int t = 1; t <= 4; ++t) {
    c.QtdRepete[t] = reps[t];
    c.PeDireito[t] = 2.5f + 0.1f * float(t);
  }
  EstadoPilar st;
  st.defineObra("OB", c);
  return st;
}

// A header can hold any count: 200000000 repetitions of a floor made the
// level walk run for hours. The counts are held at their bounds and told.
TEST(Cabecalho, FloorAndRepetitionCountsAreBoundedAndTold) {
  CabecalhoObra c;
  c.NumeroDePisos = 30;
  for (int t = 1; t <= kMaxPisos; ++t) c.QtdRepete[t] = 1;
  c.QtdRepete[2] = 200000000;
  c.QtdRepete[3] = INT32_MAX;
  c.QtdRepete[4] = INT32_MIN;
  MessageLog log;
  EstadoPilar st;
  st.mensagens = &log;
  st.defineObra("OB", c);
  EXPECT_EQ(st.NumeroDePisos, kMaxPisos);
  EXPECT_EQ(st.QtdRepete[2], kMaxRepeticoes);
  EXPECT_EQ(st.QtdRepete[3], kMaxRepeticoes);
  EXPECT_EQ(st.QtdRepete[4], 0);
  EXPECT_EQ(st.Numero_de_Pisos, 2 * kMaxRepeticoes + kMaxPisos - 3);
  ASSERT_EQ(log.msgs.size(), 3u);
  EXPECT_EQ(log.msgs[0].texto, "Cabeçalho da obra OB com 30 pisos: o limite é 24; usados os 24 primeiros.");
  EXPECT_EQ(log.msgs[1].texto, "Piso 2 da obra OB repetido 200000000 vezes: o limite é 200 repetições.");
  // The level of every floor is found in a bounded walk.
  EXPECT_EQ(convertepi(st, 2 * kMaxRepeticoes + 1), 5);
}

// The project folder and its files made read-only while the object lives. A
// process running as root writes anyway, so it takes an ordinary user's rights
// meanwhile (the folders above made searchable for it).
class PastaSomenteLeitura {
 public:
  PastaSomenteLeitura(const std::filesystem::path& base, const std::filesystem::path& pasta)
      : base_(base), pasta_(pasta), euid_(::geteuid()) {
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(pasta_))
      fs::permissions(e.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(pasta_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    if (euid_ == 0) {
      for (fs::path p = pasta_.parent_path(); p != base_.parent_path(); p = p.parent_path())
        fs::permissions(p, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
      trocou_ = ::seteuid(65534) == 0;
    } else {
      trocou_ = true;
    }
  }
  ~PastaSomenteLeitura() {
    namespace fs = std::filesystem;
    if (euid_ == 0 && ::geteuid() != 0) (void)::seteuid(0);
    std::error_code ec;
    fs::permissions(pasta_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& e : fs::directory_iterator(pasta_, ec))
      fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add, ec);
  }
  bool ativa() const { return trocou_; }

 private:
  std::filesystem::path base_, pasta_;
  uid_t euid_;
  bool trocou_ = false;
};

TPilarCalculo lido(const std::filesystem::path& p, int32_t k) {
  auto r = lerPilares(p);
  EXPECT_TRUE(r) << r.erro();
  return r ? (*r)[std::size_t(k)] : TPilarCalculo{};
}

}  // namespace

TEST(Niveis, LevelToFloorWalk) {
  auto st = estadoQuatroPisos();
  EXPECT_EQ(st.Numero_de_Pisos, 7);
  const int32_t esperado[] = {1, 2, 2, 2, 3, 3, 4, 4, 4};
  for (int32_t n = 0; n < 9; ++n) EXPECT_EQ(convertepi(st, n), esperado[n]) << n;
  EXPECT_FLOAT_EQ(ConvertePiso(st, 5), st.PeDireito[3]);
  EXPECT_FLOAT_EQ(ConvertePiso(st, 0), st.PeDireito[1]);
  // A repeated top floor type still maps only level 0 to it.
  st.QtdRepete[1] = 3;
  EXPECT_EQ(convertepi(st, 1), 2);
}

TEST(Niveis, ZerapilarKeepsStarterBarsAndRatio) {
  TPilarCalculo p{};
  p.BitolaFerro = 3;
  p.AreaFerro = 4;
  p.QtdFerros = 6;
  p.CodigoFerro = 81;
  p.QtdEsperas = 6;
  p.TaxaFerro = 1.5f;
  p.Estribo1.Qtd = 18;
  p.Estribo2.Compr = 120;
  p.bw = 20;
  zerapilar(p);
  EXPECT_EQ(p.BitolaFerro, 0);
  EXPECT_EQ(p.AreaFerro, 0.0f);
  EXPECT_EQ(p.QtdFerros, 0);
  EXPECT_EQ(p.CodigoFerro, 0);
  EXPECT_EQ(p.Estribo1.Qtd, 0);
  EXPECT_EQ(p.Estribo2.Compr, 0.0f);
  EXPECT_EQ(p.QtdEsperas, 6);
  EXPECT_FLOAT_EQ(p.TaxaFerro, 1.5f);
  EXPECT_FLOAT_EQ(p.bw, 20.0f);
}

TEST(CopiasDeTrabalho, RefreshCopiesInputsAndLimitsBuckling) {
  test::TempBase base;
  teste::criaPastaObra("OB");
  const auto tipo = caminhoPilares("OB", 2), copia = caminhoPilaresNivel("OB", 1);
  std::vector<TPilarCalculo> t(3), c(3);
  t[1].CargaNoPiso = 1234;
  t[1].PeDireitoPilar = 2.8f;
  t[1].Flambagem = 3.2f;
  t[1].bw = 99;  // not an input: the copy keeps its own section
  t[2].PeDireitoPilar = 2.8f;
  t[2].Flambagem = 2.5f;
  c[1].bw = 25;
  c[1].CargaAcumulada = 77;
  c[1].Detalhado = 1;
  ASSERT_TRUE(gravarPilares(tipo, t, 2));
  ASSERT_TRUE(gravarPilares(copia, c, 2));
  MessageLog log;
  EstadoPilar st;
  st.mensagens = &log;
  EXPECT_TRUE(VerificaArquivo(st, tipo, copia));
  EXPECT_TRUE(log.msgs.empty());
  auto r1 = lido(copia, 1), r2 = lido(copia, 2);
  EXPECT_FLOAT_EQ(r1.CargaNoPiso, 1234);
  EXPECT_FLOAT_EQ(r1.Flambagem, 2.8f);
  EXPECT_FLOAT_EQ(r2.Flambagem, 2.5f);
  EXPECT_FLOAT_EQ(r1.bw, 25);
  EXPECT_FLOAT_EQ(r1.CargaAcumulada, 77);
  EXPECT_EQ(r1.Detalhado, 1);
}

TEST(CopiasDeTrabalho, CountMismatchReplacesTheCopyWhole) {
  test::TempBase base;
  teste::criaPastaObra("OB");
  const auto tipo = caminhoPilares("OB", 2), copia = caminhoPilaresNivel("OB", 1);
  std::vector<TPilarCalculo> t(1), c(3);
  c[1].bw = 25;
  ASSERT_TRUE(gravarPilares(tipo, t, 0));  // record 0 only: count 0
  ASSERT_TRUE(gravarPilares(copia, c, 2));
  MessageLog log;
  EstadoPilar st;
  st.mensagens = &log;
  EXPECT_TRUE(VerificaArquivo(st, tipo, copia));
  EXPECT_EQ(recordCountOf(copia, sizeof(TPilarCalculo)), 0);
  EXPECT_TRUE(log.msgs.empty());
  // No floor-type file: the copy is left as it is, and the command is told to
  // stop with the file named.
  ASSERT_TRUE(gravarPilares(copia, c, 2));
  EXPECT_FALSE(VerificaArquivo(st, caminhoPilares("OB", 3), copia));
  EXPECT_EQ(recordCountOf(copia, sizeof(TPilarCalculo)), 2);
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].titulo, "Critica do Detalhamento Pilares");
  EXPECT_NE(log.msgs[0].texto.find("OBPI.3"), std::string::npos) << log.msgs[0].texto;
}

TEST(CopiasDeTrabalho, WriteBackOnlyTheListedResults) {
  test::TempBase base;
  teste::criaPastaObra("OB");
  const auto tipo = caminhoPilares("OB", 2), copia = caminhoPilaresNivel("OB", 3);
  std::vector<TPilarCalculo> t(2), c(2);
  t[1].CargaNoPiso = 500;
  c[1].bw = 25;
  c[1].h = 40;
  c[1].Vertice[11].y = -123;
  c[1].BitolaFerro = 4;
  c[1].AreaFerro = 6.5f;
  c[1].TipoSecao = 3;
  c[1].CargaNoPiso = 1;
  ASSERT_TRUE(gravarPilares(tipo, t, 1));
  ASSERT_TRUE(gravarPilares(copia, c, 1));
  MessageLog log;
  EstadoPilar st;
  st.mensagens = &log;
  EXPECT_TRUE(AtualizaArquivoP(st, tipo, copia));
  EXPECT_TRUE(log.msgs.empty());
  auto r = lido(tipo, 1);
  EXPECT_FLOAT_EQ(r.bw, 25);
  EXPECT_FLOAT_EQ(r.h, 40);
  EXPECT_EQ(r.Vertice[11].y, -123);
  EXPECT_EQ(r.BitolaFerro, 4);
  EXPECT_EQ(r.AreaFerro, 0.0f);      // steel other than the diameter stays out
  EXPECT_EQ(r.TipoSecao, 0);         // so does the section type
  EXPECT_FLOAT_EQ(r.CargaNoPiso, 500);
  // Different counts, or a copy that is missing: nothing written, and said.
  c.resize(3);
  c[1].bw = 60;
  ASSERT_TRUE(gravarPilares(copia, c, 2));
  EXPECT_FALSE(AtualizaArquivoP(st, tipo, copia));
  EXPECT_FLOAT_EQ(lido(tipo, 1).bw, 25);
  EXPECT_FALSE(AtualizaArquivoP(st, tipo, caminhoPilaresNivel("OB", 9)));
  ASSERT_EQ(log.msgs.size(), 2u);
  EXPECT_NE(log.msgs[0].texto.find("não correspondem"), std::string::npos) << log.msgs[0].texto;
  EXPECT_NE(log.msgs[1].texto.find("OBPI#.9"), std::string::npos) << log.msgs[1].texto;
}

TEST(CopiasDeTrabalho, WriteBackFinishesABeamRunCutShortFirst) {
  // The beam program's floor run was killed past its commit point: its new
  // records of floor type 2 (the beam reaction 800 instead of 500) are
  // staged, the journal says "confirmada", the old file is still in place.
  // The sections are written onto the records the run made whole: finished
  // later, the run would put its records back over them.
  test::TempBase base;
  teste::criaPastaObra("OB");
  const auto tipo = caminhoPilares("OB", 2), copia = caminhoPilaresNivel("OB", 3);
  std::vector<TPilarCalculo> t(2), c(2);
  t[1].ReacaoViga[0] = 500;
  c[1].bw = 25;
  ASSERT_TRUE(gravarPilares(tipo, t, 1));
  ASSERT_TRUE(gravarPilares(copia, c, 1));
  t[1].ReacaoViga[0] = 800;
  const std::filesystem::path staged = tipo.string() + ".novo77";
  ASSERT_TRUE(gravarPilares(staged, t, 1));
  const auto diario = caminhoDiarioCalculoVigas("OB", 2);
  ASSERT_TRUE(writeFileAtomic(diario, "gravacao do piso\nconfirmada\n1\n" + tipo.filename().string() + "\n" +
                                          staged.filename().string() + "\n-\n"));
  MessageLog log;
  EstadoPilar st;
  st.ObraEmUso = "OB";
  st.mensagens = &log;
  EXPECT_TRUE(AtualizaArquivoP(st, tipo, copia));
  EXPECT_TRUE(log.msgs.empty());
  EXPECT_FALSE(std::filesystem::exists(diario));
  EXPECT_FALSE(std::filesystem::exists(staged));
  EXPECT_FLOAT_EQ(lido(tipo, 1).ReacaoViga[0], 800);
  EXPECT_FLOAT_EQ(lido(tipo, 1).bw, 25);
  // A journal that cannot be finished: nothing written, and said.
  ASSERT_TRUE(writeFileAtomic(diario, "gravacao do piso\nconfirmada\n1\n../../fora\nx\n-\n"));
  c[1].bw = 30;
  ASSERT_TRUE(gravarPilares(copia, c, 1));
  EXPECT_FALSE(AtualizaArquivoP(st, tipo, copia));
  EXPECT_FLOAT_EQ(lido(tipo, 1).bw, 25);
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_NE(log.msgs[0].texto.find("cálculo das vigas do piso 2 foi interrompida"), std::string::npos)
      << log.msgs[0].texto;
  EXPECT_NE(log.msgs[0].texto.find("As seções calculadas não foram gravadas no piso."), std::string::npos);
}

TEST(CopiasDeTrabalho, WriteBackToAReadOnlyFolderIsAFailure) {
  // "Ok" must not look successful when the sections could not be stored.
  test::TempBase base;
  teste::criaPastaObra("OB");
  const auto tipo = caminhoPilares("OB", 2), copia = caminhoPilaresNivel("OB", 3);
  std::vector<TPilarCalculo> t(2), c(2);
  c[1].bw = 25;
  ASSERT_TRUE(gravarPilares(tipo, t, 1));
  ASSERT_TRUE(gravarPilares(copia, c, 1));
  MessageLog log;
  EstadoPilar st;
  st.mensagens = &log;
  {
    PastaSomenteLeitura trava(base.dir(), obraDir("OB"));
    if (!trava.ativa()) GTEST_SKIP() << "sem como tirar o direito de gravação";
    EXPECT_FALSE(AtualizaArquivoP(st, tipo, copia));
    // The refresh and the first-run copies fail the same way.
    EXPECT_FALSE(VerificaArquivo(st, tipo, caminhoPilaresNivel("OB", 4)));
  }
  EXPECT_FLOAT_EQ(lido(tipo, 1).bw, 0.0f);
  EXPECT_FALSE(std::filesystem::exists(caminhoPilaresNivel("OB", 4)));
  ASSERT_EQ(log.msgs.size(), 2u);
  EXPECT_EQ(log.msgs[0].titulo, "Critica do Detalhamento Pilares");
  EXPECT_NE(log.msgs[0].texto.find("OBPI.2"), std::string::npos) << log.msgs[0].texto;
  EXPECT_NE(log.msgs[1].texto.find("OBPI#.4"), std::string::npos) << log.msgs[1].texto;
}

TEST(CopiasDeTrabalho, FirstRunNormalisesAndCopies) {
  test::TempBase base;
  teste::criaPastaObra("OB");
  auto st = estadoQuatroPisos();
  for (int t = 1; t <= 4; ++t) {
    std::vector<TPilarCalculo> regs(3);
    regs[1].TipoNo = 0;
    regs[1].Flambagem = 3;
    regs[1].NumeroPilar = 10 * t;
    regs[2].TipoNo = 2;
    regs[2].NumeroPilar = 7;
    regs[2].BarraReferencia = 4;
    ASSERT_TRUE(gravarPilares(caminhoPilares("OB", t), regs, 2));
  }
  MessageLog log;
  st.mensagens = &log;
  ASSERT_TRUE(CriaCopiasDeTrabalho(st));
  EXPECT_TRUE(log.msgs.empty());
  const int32_t tipoDoNivel[] = {1, 2, 2, 2, 3, 3, 4};
  for (int n = 0; n < 7; ++n) {
    auto r1 = lido(caminhoPilaresNivel("OB", n), 1), r2 = lido(caminhoPilaresNivel("OB", n), 2);
    EXPECT_EQ(r1.NumeroPilar, 10 * tipoDoNivel[n]) << n;
    const bool fundacao = n == 6;  // copied unchanged
    EXPECT_FLOAT_EQ(r1.Flambagem, fundacao ? 3.0f : 0.0f) << n;
    EXPECT_EQ(r2.NumeroPilar, fundacao ? 7 : 0) << n;
    EXPECT_EQ(r2.BarraReferencia, fundacao ? 4 : 0) << n;
  }
}

TEST(CopiasDeTrabalho, TheProjectFolderIsListedOnceForAllCopies) {
  // 60 repetitions of a floor: the copies are new names, and the case-blind
  // resolver lists the project folder once for the whole run, not per copy.
  test::TempBase base;
  teste::criaPastaObra("OB");
  CabecalhoObra c;
  c.NumeroDePisos = 3;
  c.QtdRepete[1] = 1;
  c.QtdRepete[2] = 60;
  c.QtdRepete[3] = 1;
  EstadoPilar st;
  st.defineObra("OB", c);
  for (int t = 1; t <= 3; ++t) ASSERT_TRUE(gravarPilares(caminhoPilares("OB", t), std::vector<TPilarCalculo>(2), 1));
  MessageLog log;
  st.mensagens = &log;
  const long antes = folderListings();
  ASSERT_TRUE(CriaCopiasDeTrabalho(st));
  EXPECT_EQ(folderListings() - antes, 1);
  EXPECT_TRUE(std::filesystem::exists(caminhoPilaresNivel("OB", 61)));
  EXPECT_FALSE(std::filesystem::exists(caminhoPilaresNivel("OB", 62)));
}

TEST(CopiasDeTrabalho, FirstRunStopsAtAMissingFloorTypeFile) {
  // Floor type 3 has no node/column file: the file is named and the copies end
  // there (levels of types 1 and 2 made, none after).
  test::TempBase base;
  teste::criaPastaObra("OB");
  auto st = estadoQuatroPisos();
  MessageLog log;
  st.mensagens = &log;
  for (int t : {1, 2, 4}) ASSERT_TRUE(gravarPilares(caminhoPilares("OB", t), std::vector<TPilarCalculo>(2), 1));
  EXPECT_FALSE(CriaCopiasDeTrabalho(st));
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].titulo, "Critica do Detalhamento Pilares");
  EXPECT_NE(log.msgs[0].texto.find("OBPI.3"), std::string::npos) << log.msgs[0].texto;
  for (int n = 0; n <= 3; ++n) EXPECT_TRUE(std::filesystem::exists(caminhoPilaresNivel("OB", n))) << n;
  for (int n = 4; n <= 6; ++n) EXPECT_FALSE(std::filesystem::exists(caminhoPilaresNivel("OB", n))) << n;
}

TEST(Niveis, BeamReactionsOfANode) {
  // Offset 60 holds the number of beams listed at the node.
  TPilarCalculo p{};
  const float reacoes[] = {100, 200, 400, 800, 1600};
  std::memcpy(p.ReacaoViga, reacoes, sizeof reacoes);
  struct Caso {
    int32_t qtd;
    float soma;
  } casos[] = {{0, 0}, {1, 100}, {2, 300}, {5, 3100}, {-1, 0}, {6, 3100}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.qtd);
    p.QtdVigasNo = c.qtd;
    EXPECT_FLOAT_EQ(SomaReacoesVigas(p), c.soma);
    EXPECT_LE(VigasSomadasNo(p), 5);
  }
}

TEST(TabelasDoPiso, ReadersAndMissingFiles) {
  test::TempBase base;
  teste::criaPastaObra("OB");
  teste::Predio p;
  ASSERT_TRUE(teste::gravaPredio(p, "OB"));
  MessageLog log;
  EstadoPilar st;
  teste::preparaEstado(st, p, "OB", &log);
  ASSERT_TRUE(CarregaPiso(st, 1));
  EXPECT_EQ(st.NumeroDePontos, 6);
  EXPECT_EQ(st.NumeroDeBarras, 6);
  EXPECT_EQ(st.Pontos[6].x, 11000);
  EXPECT_EQ(st.Barras[3].PontoFinal, 2);
  EXPECT_TRUE(log.msgs.empty());
  // Unchanged files are not parsed again, yet the tables get the files'
  // contents back, not what a routine changed in them.
  const int64_t lidos = st.arquivosDePisoLidos;
  EXPECT_EQ(lidos, 2);
  st.Pontos[6].x = -1;
  std::swap(st.Barras[3].PontoInicial, st.Barras[3].PontoFinal);
  st.NumeroDeBarras = 2;
  ASSERT_TRUE(CarregaPiso(st, 2));  // levels 1 and 2 share floor type 2
  EXPECT_EQ(st.arquivosDePisoLidos, lidos);
  EXPECT_EQ(st.Pontos[6].x, 11000);
  EXPECT_EQ(st.Barras[3].PontoInicial, 3);
  EXPECT_EQ(st.Barras[3].PontoFinal, 2);
  EXPECT_EQ(st.NumeroDeBarras, 6);
  // Another floor is parsed once too, and the first is still known.
  ASSERT_TRUE(CarregaPiso(st, 0));
  ASSERT_TRUE(CarregaPiso(st, 1));
  EXPECT_EQ(st.arquivosDePisoLidos, lidos + 2);
  // A changed file is parsed again; a new run parses every floor again.
  auto pts = teste::pontos(p);
  pts[6].x = 123456;
  ASSERT_TRUE(gravarPontos(caminhoPontos("OB", 2), pts, 6));
  ASSERT_TRUE(CarregaPiso(st, 2));
  EXPECT_EQ(st.Pontos[6].x, 123456);
  EXPECT_EQ(st.arquivosDePisoLidos, lidos + 4);
  st.iniciaExecucao();
  ASSERT_TRUE(CarregaPiso(st, 2));
  EXPECT_EQ(st.arquivosDePisoLidos, lidos + 6);
  // Missing node file: message and primeira 99.
  std::filesystem::remove(caminhoPontos("OB", 2));
  EXPECT_FALSE(CarregaPiso(st, 2));
  EXPECT_EQ(st.primeira, 99);
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].titulo, "Critica do Detalhamento Pilares");
  EXPECT_EQ(log.msgs[0].texto.rfind("Não encontrou o arquivo de Pontos ", 0), 0u);
  // Missing bar file of the foundation level: silent; of another level: message.
  std::filesystem::remove(caminhoBarras("OB", 3));
  st.primeira = 0;
  LeBarras(st, caminhoBarras("OB", 3), st.Numero_de_Pisos - 1);
  EXPECT_EQ(st.primeira, 99);
  EXPECT_EQ(log.msgs.size(), 1u);
  LeBarras(st, caminhoBarras("OB", 3), 0);
  ASSERT_EQ(log.msgs.size(), 2u);
  EXPECT_EQ(log.msgs[1].texto.rfind("Não encontrou o arquivo de Barras ", 0), 0u);
  // A count above the table: refused, the table never overrun.
  base.write("obras/OB/OBPT.1", "1500\n");
  st.primeira = 0;
  LePontos(st, caminhoPontos("OB", 1));
  EXPECT_EQ(st.primeira, 99);
  EXPECT_EQ(log.msgs.size(), 3u);
}

TEST(Configuracao, ReadsBothFilesOrStopsAtTheFirstMissing) {
  test::TempBase base;
  EstadoPilar st;
  MessageLog log;
  st.mensagens = &log;
  st.ObraEmUso = "OB";
  std::string mpi = "250\n0\n50\n0\n60\n0\n0\n0\n";
  for (int i = 0; i < 10; ++i) mpi += "1\n1\n";
  std::string ppi = "3.000000\n10\n40\n0\n4\n1.5\n3\n5\n5\n5\n5\n0\n300\n40\n1\n1\n1\n1\n1\n1.2667716\n0\n0\n0\n0\n3\n";
  // Materials missing: one message, the parameters are not read.
  base.write("obras/OB/OB.PPI", ppi);
  EXPECT_FALSE(LeConfiguracao(st));
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].texto, "Arquivo de Materiais de Pilares não encontrado.");
  base.write("obras/OB/ob.mpi", mpi);  // names match without regard to case
  ASSERT_TRUE(LeConfiguracao(st));
  EXPECT_TRUE(st.configuracaoLida);
  EXPECT_FLOAT_EQ(st.cobri_ppativo, 3.0f);
  EXPECT_FLOAT_EQ(st.cfg.FYCD, 4.2f);
  // An unsafe project code never builds a path.
  st.ObraEmUso = "../x";
  EXPECT_FALSE(LeConfiguracao(st));
}
