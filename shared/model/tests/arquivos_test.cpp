// Files of a floor's calculation model: names, text and record files, counts
// from sizes, bad input, slab reactions and their packing, the recalculation
// flag and the reset of the node numbering.
#include "shared/model/arquivos.h"
#include "shared/model/geracao.h"

#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "shared/paths.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"

namespace vz {
namespace {

namespace fs = std::filesystem;

// A base directory with the project folder ED1 in it.
struct BaseComObra : test::TempBase {
  BaseComObra() { write("obras/ED1/leia.txt", ""); }
};

std::string crlf(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

void gravaBytes(const fs::path& p, std::size_t n, char valor = '\0') {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << std::string(n, valor);
}

// ---- names ----------------------------------------------------------------

// A level's copy named in the project folder found once is the name found
// from the base: the exact spelling, a file there in another case, a new
// name, no name for a negative level or an unsafe code; with and without a
// scope that lists the folder once.
TEST(ArquivosModelo, CopiaDoNivelNaPastaJaEncontrada) {
  BaseComObra base;
  base.write("obras/ED1/ED1PI#.1", "x");
  base.write("obras/ED1/ed1pi#.2", "x");
  base.write("obras/ED1/ED1pi#.30", "x");
  for (bool escopo : {false, true}) {
    std::optional<ListingScope> umaListagem;
    if (escopo) umaListagem.emplace();
    const fs::path pasta = obraDir("ED1");
    for (int nivel : {-1, 0, 1, 2, 3, 30, 200}) {
      SCOPED_TRACE(testing::Message() << "nível " << nivel << (escopo ? " com escopo" : ""));
      EXPECT_EQ(caminhoPilaresNivel(pasta, "ED1", nivel), caminhoPilaresNivel("ED1", nivel));
    }
    EXPECT_EQ(caminhoPilaresNivel(pasta, "ED1", 2), base.dir() / "obras/ED1/ed1pi#.2");
    EXPECT_EQ(caminhoPilaresNivel(pasta, "ED1", 30), base.dir() / "obras/ED1/ED1pi#.30");
    EXPECT_TRUE(caminhoPilaresNivel(pasta, "ED1", -1).empty());
    EXPECT_TRUE(caminhoPilaresNivel(pasta, "../ED1", 0).empty());
    EXPECT_TRUE(caminhoPilaresNivel(fs::path(), "ED1", 0).empty());
  }
}

TEST(ArquivosModelo, NomesDosArquivos) {
  BaseComObra base;
  const fs::path pasta = base.dir() / "obras" / "ED1";
  EXPECT_EQ(caminhoPontos("ED1", 3), pasta / "ED1PT.3");
  EXPECT_EQ(caminhoPontosObra("ED1"), pasta / "ED1Pt.999");
  EXPECT_EQ(caminhoBarras("ED1", 3), pasta / "ED1BR.3");
  EXPECT_EQ(caminhoBarrasRascunho("ED1"), pasta / "ED1Br.999");
  EXPECT_EQ(caminhoPilares("ED1", 3), pasta / "ED1PI.3");
  EXPECT_EQ(caminhoPilaresNivel("ED1", 0), pasta / "ED1PI#.0");
  EXPECT_EQ(caminhoVigas("ED1", 3), pasta / "ED1VG.3");
  EXPECT_EQ(caminhoLajes("ED1", 3), pasta / "ED1LA.3");
  EXPECT_EQ(caminhoReacoesLajes("ED1", 3), pasta / "ED1RLLA.3");
  EXPECT_EQ(caminhoMarcaFundacao("ED1", 3), pasta / "mpiso3.v10");
  // Floors outside 1..24 (999 would be the project-wide files) and unsafe
  // project codes give no name at all.
  EXPECT_TRUE(caminhoPontos("ED1", 999).empty());
  EXPECT_TRUE(caminhoBarras("ED1", 0).empty());
  EXPECT_TRUE(caminhoPilares("../x", 1).empty());
  EXPECT_TRUE(caminhoPontosObra("a/b").empty());
}

TEST(ArquivosModelo, ListaDaObraEArquivoDoPisoNaoSeConfundem) {
  test::TempBase base;
  // Files written by another program in other spellings are found, and the
  // project list never stands in for a floor's file or the other way round.
  base.write("obras/ed1/ed1pt.1", "1\n1\n2\n0\n2\n0\n1\n200.0\n0.0\n");
  base.write("obras/ed1/ED1PT.999", std::string(16, '\0'));
  base.write("obras/ed1/ed1br.999", "scratch");
  EXPECT_EQ(caminhoPontos("ED1", 1), base.dir() / "obras/ed1/ed1pt.1");
  EXPECT_EQ(caminhoPontosObra("ED1"), base.dir() / "obras/ed1/ED1PT.999");
  EXPECT_EQ(caminhoBarrasRascunho("ED1"), base.dir() / "obras/ed1/ed1br.999");
  EXPECT_EQ(caminhoBarras("ED1", 1), base.dir() / "obras/ed1/ED1BR.1");
  auto pontos = lerPontos(caminhoPontos("ED1", 1));
  ASSERT_TRUE(pontos) << pontos.erro();
  EXPECT_EQ(pontos->size(), 2u);
  auto lista = lerPontosObra(caminhoPontosObra("ED1"));
  ASSERT_TRUE(lista);
  EXPECT_EQ(lista->size(), 2u);
}

// ---- point file -----------------------------------------------------------

TEST(ArquivosModelo, PontosIdaEVoltaNoFormatoDoArquivo) {
  BaseComObra base;
  std::vector<TPontoCalculo> pontos(4);
  pontos[1] = {1500, 2500, 3, 1, 0, 2, 200.0f, 20.0f};
  pontos[2] = {-7000, 300, 0, 2, 0, 1, 0.0f, 0.0f};  // inactive
  pontos[3] = {100, 100, 0, 2, 0, 1, 200.0f, 0.35f};
  const fs::path p = caminhoPontos("ED1", 2);
  ASSERT_TRUE(gravarPontos(p, pontos, 3));
  const std::string texto = base.read("obras/ED1/ED1PT.2");
  EXPECT_EQ(texto.substr(0, texto.find("100\n100\n")),
            "3\n1500\n2500\n3\n1\n0\n2\n200.000000\n20.000000\n-7000\n300\n0\n2\n0\n1\n0.000000\n0.000000\n");

  auto lido = lerPontos(p);
  ASSERT_TRUE(lido) << lido.erro();
  ASSERT_EQ(lido->size(), 4u);
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::memcmp(&(*lido)[i], &pontos[i], sizeof(TPontoCalculo)), 0);
  }
  // The same file with CR LF line ends reads the same.
  base.write("obras/ED1/ED1PT.3", crlf(texto));
  auto crlfLido = lerPontos(caminhoPontos("ED1", 3));
  ASSERT_TRUE(crlfLido) << crlfLido.erro();
  EXPECT_EQ(std::memcmp(crlfLido->data(), lido->data(), 4 * sizeof(TPontoCalculo)), 0);
}

// What the library writes it reads back, and writing what it read gives the
// same text: generated records with the extreme values each field takes
// (integer ends, the largest and smallest single and double reals, values
// that print as zero). A real beyond its field's range is refused at the
// first reading, naming the item, instead of coming back as "inf".
TEST(ArquivosModelo, IdaEVoltaDeValoresExtremos) {
  BaseComObra base;
  const float fExtremos[] = {0.0f, -0.0f, 1e-45f, -3.4028235e38f, 3.4028235e38f, 0.35f, 1e30f};
  const double dExtremos[] = {0.0, 1e-300, -1.7976931348623157e308, 1.7976931348623157e308, 2.8, 1e30};
  const int32_t iExtremos[] = {0, 1, -1, INT32_MAX, INT32_MIN, 1000};
  // Node positions at the ends of what a floor may hold (see below).
  const int32_t cExtremos[] = {0, 1, -1, kLimiteCoordenadaMm, -kLimiteCoordenadaMm, 1000};
  std::vector<TPontoCalculo> pontos(std::size(fExtremos) * 2 + 1);
  std::vector<TBarraCalculo> barras(std::size(dExtremos) * 2 + 1);
  for (std::size_t i = 1; i < pontos.size(); ++i) {
    TPontoCalculo& p = pontos[i];
    p.x = cExtremos[i % std::size(cExtremos)];
    p.y = cExtremos[(i + 3) % std::size(cExtremos)];
    p.NumeroPilar = iExtremos[(i + 1) % std::size(iExtremos)];
    p.TipoNo = 2;
    p.TipoSecao = 1;
    p.Auxiliar = fExtremos[i % std::size(fExtremos)];
    p.LarguraApoio = fExtremos[(i + 2) % std::size(fExtremos)];
  }
  for (std::size_t i = 1; i < barras.size(); ++i) {
    TBarraCalculo& b = barras[i];
    b.PontoInicial = iExtremos[i % std::size(iExtremos)];
    b.PontoFinal = iExtremos[(i + 1) % std::size(iExtremos)];
    b.EspessuraParede = dExtremos[i % std::size(dExtremos)];
    b.AlturaParede = dExtremos[(i + 1) % std::size(dExtremos)];
    b.Comprimento = fExtremos[i % std::size(fExtremos)];
    b.CargaAdicional = dExtremos[(i + 3) % std::size(dExtremos)];
    b.ReacaoLaje1 = dExtremos[(i + 4) % std::size(dExtremos)];
  }
  const int32_t np = int32_t(pontos.size()) - 1, nb = int32_t(barras.size()) - 1;
  ASSERT_TRUE(gravarPontos(caminhoPontos("ED1", 1), pontos, np));
  ASSERT_TRUE(gravarBarras(caminhoBarras("ED1", 1), barras, nb));
  auto p1 = lerPontos(caminhoPontos("ED1", 1));
  auto b1 = lerBarras(caminhoBarras("ED1", 1));
  ASSERT_TRUE(p1) << p1.erro();
  ASSERT_TRUE(b1) << b1.erro();
  ASSERT_TRUE(gravarPontos(caminhoPontos("ED1", 2), *p1, np));
  ASSERT_TRUE(gravarBarras(caminhoBarras("ED1", 2), *b1, nb));
  EXPECT_EQ(base.read("obras/ED1/ED1PT.2"), base.read("obras/ED1/ED1PT.1"));
  EXPECT_EQ(base.read("obras/ED1/ED1BR.2"), base.read("obras/ED1/ED1BR.1"));
  // The values that print exactly come back exactly.
  EXPECT_EQ((*p1)[4].Auxiliar, pontos[4].Auxiliar);  // -3.4028235e38f
  EXPECT_EQ((*b1)[3].EspessuraParede, barras[3].EspessuraParede);  // -DBL_MAX

  // Reals beyond their field's range: refused at the first reading.
  for (const char* valor : {"1e39", "-1e39", "1e309"}) {
    SCOPED_TRACE(valor);
    base.write("obras/ED1/ED1PT.3", std::string("1\n10\n20\n0\n2\n0\n1\n") + valor + "\n0.0\n");
    auto r = lerPontos(caminhoPontos("ED1", 3));
    EXPECT_FALSE(r);
    EXPECT_EQ(r.erro(), "Arquivo ED1PT.3 danificado: valor inválido na linha 8, item 1.");
  }
}

TEST(ArquivosModelo, PontosComEntradaRuimSaoRecusados) {
  BaseComObra base;
  const std::string um = "10\n20\n0\n2\n0\n1\n200.0\n0.0\n";
  struct Caso {
    const char* nome;
    std::string texto;
  } casos[] = {
      {"vazio", ""},
      {"contagem ilegivel", "abc\n" + um},
      {"contagem negativa", "-1\n"},
      {"acima da capacidade", "1500\n" + um},
      {"cortado", "2\n" + um + "10\n20\n"},
      {"valor ilegivel", "1\n10\nxx\n0\n2\n0\n1\n200.0\n0.0\n"},
      // Positions beyond +-2e9 mm: the viewer negates x (an inactive node)
      // and the beam model takes differences and midpoints of them.
      {"x INT_MIN", "1\n-2147483648\n20\n0\n2\n0\n1\n200.0\n0.0\n"},
      {"y INT_MIN", "1\n10\n-2147483648\n0\n2\n0\n1\n200.0\n0.0\n"},
      {"x 2000000001", "1\n2000000001\n20\n0\n2\n0\n1\n200.0\n0.0\n"},
      {"y -2000000001", "1\n10\n-2000000001\n0\n2\n0\n1\n200.0\n0.0\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    base.write("obras/ED1/ED1PT.1", c.texto);
    auto r = lerPontos(caminhoPontos("ED1", 1));
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.erro().empty());
    EXPECT_FALSE(r.arquivoAusente());
  }
  base.write("obras/ED1/ED1PT.1", "1\n10\n-2147483648\n0\n2\n0\n1\n200.0\n0.0\n");
  EXPECT_EQ(lerPontos(caminhoPontos("ED1", 1)).erro(), "Arquivo ED1PT.1 danificado: valor inválido na linha 3, item 1.");
  auto falta = lerPontos(caminhoPontos("ED1", 2));
  EXPECT_FALSE(falta);
  EXPECT_TRUE(falta.arquivoAusente());
  EXPECT_EQ(falta.erro(), "Arquivo ED1PT.2 não encontrado.");
  // Exactly at the capacity is accepted.
  std::string cheio = "1499\n";
  for (int i = 0; i < 1499; ++i) cheio += um;
  base.write("obras/ED1/ED1PT.1", cheio);
  auto r = lerPontos(caminhoPontos("ED1", 1));
  ASSERT_TRUE(r) << r.erro();
  EXPECT_EQ(r->size(), 1500u);
  // Writing refuses a count above the capacity or beyond the table.
  std::vector<TPontoCalculo> grande(1501);
  EXPECT_FALSE(gravarPontos(caminhoPontos("ED1", 4), grande, 1500));
  EXPECT_FALSE(gravarPontos(caminhoPontos("ED1", 4), grande, 1501));
  EXPECT_FALSE(fs::exists(caminhoPontos("ED1", 4)));
}

// ---- bar file -------------------------------------------------------------

TBarraCalculo barraExemplo() {
  TBarraCalculo b;
  b.PontoInicial = 201;
  b.PontoFinal = 202;
  b.Reservado3 = 0;
  b.TipoParede = 4;
  b.RevestimentoParede = 5;
  b.EspessuraParede = 15.0;
  b.AlturaParede = 280.0;
  b.EspessuraReboco = 3.0;
  b.AlturaParedeLiquida = 271.5;
  b.IndiceViga = 10;
  b.NumeroViga = 11;
  b.Rebaixo = 12;
  b.PosicaoNaViga = 16;
  b.Laje1 = 17;
  b.Laje2 = 18;
  b.LadoLaje1 = 1;
  b.LadoLaje2 = 3;
  b.Comprimento = 4.25f;
  b.CargaAdicional = 220.0;
  b.ReacaoLaje1 = 1250.240234;
  b.ReacaoLaje2 = 800.125;
  return b;
}

TEST(ArquivosModelo, BarrasIdaEVoltaNaOrdemDosValores) {
  BaseComObra base;
  std::vector<TBarraCalculo> barras(3);
  barras[1] = barraExemplo();
  barras[2].PontoInicial = 1;
  barras[2].PontoFinal = 200;
  barras[2].Comprimento = 0.2f;
  const fs::path p = caminhoBarras("ED1", 1);
  ASSERT_TRUE(gravarBarras(p, barras, 2));

  // Line n + 1 of the file holds value n of the first bar.
  auto texto = TextReader::open(p);
  ASSERT_TRUE(texto);
  std::vector<std::string> linhas;
  std::string l;
  while (texto->readLine(l)) linhas.push_back(l);
  ASSERT_EQ(linhas.size(), 1u + 2 * 30);
  EXPECT_EQ(linhas[0], "2");
  const char* esperado[31] = {nullptr,      "201",       "202",        "0",          "4",
                              "5",          "15.000000", "280.000000", "3.000000",   "271.500000",
                              "10",         "11",        "12",         "0",          "0",
                              "0",          "16",        "17",         "18",         "1",
                              "3",          "4.250000",  "220.000000", "0.000000",   "0.000000",
                              "0.000000",   "0.000000",  "1250.240234", "800.125000", "0.000000",
                              "0.000000"};
  for (int v = 1; v <= 30; ++v) EXPECT_EQ(linhas[std::size_t(v)], esperado[v]) << "value " << v;

  auto lido = lerBarras(p);
  ASSERT_TRUE(lido) << lido.erro();
  ASSERT_EQ(lido->size(), 3u);
  EXPECT_EQ(std::memcmp(&(*lido)[1], &barras[1], sizeof(TBarraCalculo)), 0);
  EXPECT_EQ(std::memcmp(&(*lido)[2], &barras[2], sizeof(TBarraCalculo)), 0);

  // CR LF input, and the scratch file: the same bars without the count line.
  base.write("obras/ED1/ED1BR.2", crlf(texto->data()));
  auto crlfLido = lerBarras(caminhoBarras("ED1", 2));
  ASSERT_TRUE(crlfLido) << crlfLido.erro();
  EXPECT_EQ(std::memcmp(&(*crlfLido)[1], &barras[1], sizeof(TBarraCalculo)), 0);
  ASSERT_TRUE(gravarBarrasRascunho(caminhoBarrasRascunho("ED1"), barras, 2));
  EXPECT_EQ("2\n" + base.read("obras/ED1/ED1Br.999"), texto->data());
}

TEST(ArquivosModelo, BarrasComEntradaRuimSaoRecusadas) {
  BaseComObra base;
  std::vector<TBarraCalculo> barras(2);
  barras[1] = barraExemplo();
  const std::string uma = formatarBarra(barras[1]);
  struct Caso {
    const char* nome;
    std::string texto;
  } casos[] = {
      {"acima da capacidade", "1000\n" + uma},
      {"cortado", "2\n" + uma + uma.substr(0, 40)},
      {"valor ilegivel", "1\n" + uma.substr(0, 8) + "x\n" + uma.substr(8)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    base.write("obras/ED1/ED1BR.1", c.texto);
    EXPECT_FALSE(lerBarras(caminhoBarras("ED1", 1)));
  }
}

TEST(ArquivosModelo, InteiroQueNaoLeInteiroEhArquivoDanificado) {
  // A count, node number or code that does not read whole is not cut to its
  // leading digits: the file is refused, naming the file and the line.
  BaseComObra base;
  const std::string um = "10\n20\n0\n2\n0\n1\n200.0\n0.0\n";
  TBarraCalculo barra;
  barra.PontoInicial = 1;
  barra.PontoFinal = 1;
  std::string uma = formatarBarra(barra);
  std::string umaRuim = uma;
  umaRuim.replace(0, 2, "1.5\n");  // start node
  struct Caso {
    const char* nome;
    const char* arquivo;
    std::string texto;
    const char* mensagem;
  } casos[] = {
      {"contagem 12.5", "ED1PT.1", "12.5\n" + um, "Arquivo ED1PT.1 danificado: linha 1, \"12.5\""},
      {"contagem 1e5", "ED1PT.1", "1e5\n" + um, "Arquivo ED1PT.1 danificado: linha 1, \"1e5\""},
      {"tipo do no 2.0", "ED1PT.1", "1\n10\n20\n0\n2.0\n0\n1\n200.0\n0.0\n",
       "Arquivo ED1PT.1 danificado: linha 5, item 1, \"2.0\""},
      {"no inicial 1.5", "ED1BR.1", "1\n" + umaRuim, "Arquivo ED1BR.1 danificado: linha 2, item 1, \"1.5\""},
      {"contagem de barras 1x", "ED1BR.1", "1x\n" + uma, "Arquivo ED1BR.1 danificado: linha 1, \"1x\""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    base.write(std::string("obras/ED1/") + c.arquivo, c.texto);
    const fs::path p = base.dir() / "obras" / "ED1" / c.arquivo;
    const std::string erro = std::string(c.arquivo).find("PT") != std::string::npos ? lerPontos(p).erro()
                                                                                   : lerBarras(p).erro();
    EXPECT_EQ(erro.rfind(c.mensagem, 0), 0u) << erro;
  }
  // The bar-end helpers read nothing from such a file.
  base.write("obras/ED1/ED1BR.1", "1.5\n" + uma);
  EXPECT_EQ(PontoInicial(caminhoBarras("ED1", 1), 1), 0);
  // Whole values with blanks and CR LF around them still read.
  base.write("obras/ED1/ED1PT.1", crlf(" 1 \n10\n20\n0\n2\n0\n1\n200.0\n0.0\n"));
  EXPECT_TRUE(lerPontos(caminhoPontos("ED1", 1)));
}

TEST(ArquivosModelo, PontoInicialEFinalDeUmaBarra) {
  BaseComObra base;
  const fs::path p = caminhoBarras("ED1", 1);
  EXPECT_EQ(PontoInicial(p, 1), 0);  // no bar file
  EXPECT_EQ(PontoFinal(p, 1), 0);
  std::vector<TBarraCalculo> barras(3);
  barras[1].PontoInicial = 1;
  barras[1].PontoFinal = 200;
  barras[2] = barraExemplo();
  ASSERT_TRUE(gravarBarras(p, barras, 2));
  EXPECT_EQ(PontoInicial(p, 2), 201);
  EXPECT_EQ(PontoFinal(p, 2), 202);
  EXPECT_EQ(PontoFinal(p, 1), 200);
  EXPECT_EQ(PontoInicial(p, 3), 0);  // not a bar of the file
  EXPECT_EQ(PontoInicial(p, 0), 0);
}

// ---- record files ---------------------------------------------------------

TEST(ArquivosModelo, ContagemPeloTamanhoDoArquivo) {
  BaseComObra base;
  struct Caso {
    std::size_t bytes;
    std::size_t registro;
    std::size_t esperado;
  } casos[] = {
      {0, 436, 0},        {435, 436, 0},      {436, 0 + 436, 0}, {871, 436, 0},   {872, 436, 1},
      {436 * 5 + 300, 436, 4}, {10000, 10000, 0}, {29999, 10000, 1}, {628, 628, 0}, {628 * 3, 628, 2},
      {8, 8, 0},          {15, 8, 0},         {16, 8, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.bytes) + " bytes of " + std::to_string(c.registro));
    const fs::path p = base.dir() / "obras/ED1" / std::string("r").append(std::to_string(c.bytes));
    gravaBytes(p, c.bytes);
    std::size_t n = 0;
    if (c.registro == 436) {
      auto r = lerPilares(p);
      ASSERT_TRUE(r) << r.erro();
      n = r->size() - 1;
    } else if (c.registro == 10000) {
      auto r = lerVigas(p);
      ASSERT_TRUE(r) << r.erro();
      n = r->size() - 1;
    } else if (c.registro == 628) {
      auto r = lerLajes(p);
      ASSERT_TRUE(r) << r.erro();
      n = r->size() - 1;
    } else {
      auto r = lerPontosObra(p);
      ASSERT_TRUE(r) << r.erro();
      n = r->size() - 1;
    }
    EXPECT_EQ(n, c.esperado);
  }
  // A missing project list is an empty list; a missing record file is refused.
  auto lista = lerPontosObra(caminhoPontosObra("ED2"));
  ASSERT_TRUE(lista);
  EXPECT_EQ(lista->size(), 1u);
  EXPECT_TRUE(lerPilares(caminhoPilares("ED2", 1)).arquivoAusente());
}

TEST(ArquivosModelo, ArquivoDeRegistrosAcimaDaCapacidadeERecusado) {
  BaseComObra base;
  // Sparse files: only their size matters.
  auto grande = [&](const fs::path& p, std::uintmax_t bytes) {
    gravaBytes(p, 0);
    fs::resize_file(p, bytes);
  };
  grande(caminhoPilares("ED1", 1), 436u * 1501);
  grande(caminhoVigas("ED1", 1), 10000u * 1201);
  grande(caminhoLajes("ED1", 1), 628u * 201);
  grande(caminhoPontosObra("ED1"), 8u * 1501);
  EXPECT_FALSE(lerPilares(caminhoPilares("ED1", 1)));
  EXPECT_FALSE(lerVigas(caminhoVigas("ED1", 1)));
  EXPECT_FALSE(lerLajes(caminhoLajes("ED1", 1)));
  EXPECT_FALSE(lerPontosObra(caminhoPontosObra("ED1")));
  // One record fewer is read.
  grande(caminhoPilares("ED1", 2), 436u * 1500);
  auto r = lerPilares(caminhoPilares("ED1", 2));
  ASSERT_TRUE(r) << r.erro();
  EXPECT_EQ(r->size(), 1500u);
}

TEST(ArquivosModelo, PilaresELajesIdaEVolta) {
  BaseComObra base;
  std::vector<TPilarCalculo> pilares(4);
  pilares[1] = registroPilarPadrao(1);
  pilares[1].PilarAtivo = 1;
  pilares[1].CargaNoPonto = 1500.0f;
  pilares[1].bw = 20.0f;
  pilares[1].h = 40.0f;
  pilares[2] = registroPilarPadrao(2);
  pilares[3].Vertice[11].y = -77;
  pilares[3].Estribo2.Aux = 9;
  pilares[3].VigaApoio = 999;
  const fs::path p = caminhoPilares("ED1", 1);
  ASSERT_TRUE(gravarPilares(p, pilares, 3));
  EXPECT_EQ(fs::file_size(p), 436u * 4);
  const std::string bytes = base.read("obras/ED1/ED1PI.1");
  EXPECT_EQ(bytes.substr(0, 436), std::string(436, '\0'));  // record 0
  // Spot checks straight from the bytes: record 1 at 436.
  int32_t i32;
  float f32;
  std::memcpy(&i32, bytes.data() + 436 + 0, 4);
  EXPECT_EQ(i32, 1);
  std::memcpy(&f32, bytes.data() + 436 + 44, 4);
  EXPECT_EQ(f32, 1500.0f);
  std::memcpy(&f32, bytes.data() + 436 + 160, 4);
  EXPECT_EQ(f32, 40.0f);
  std::memcpy(&f32, bytes.data() + 436 + 120, 4);
  EXPECT_EQ(f32, 1.0f);
  std::memcpy(&i32, bytes.data() + 436 + 144, 4);
  EXPECT_EQ(i32, 1);
  std::memcpy(&i32, bytes.data() + 3 * 436 + 300, 4);
  EXPECT_EQ(i32, -77);
  std::memcpy(&i32, bytes.data() + 3 * 436 + 432, 4);
  EXPECT_EQ(i32, 999);
  auto lido = lerPilares(p);
  ASSERT_TRUE(lido);
  EXPECT_EQ(std::memcmp(lido->data(), pilares.data(), 4 * sizeof(TPilarCalculo)), 0);

  std::vector<TLajeCalculo> lajes(3);
  lajes[1].x = 2500;
  lajes[1].NumeroLaje = 1;
  lajes[1].CondicaoBordo[3] = 2;
  lajes[1].DuasDirecoes = 1.0f;
  lajes[2].NumeroLaje = 2;
  lajes[2].Mista3 = 8.0f;
  ASSERT_TRUE(gravarLajes(caminhoLajes("ED1", 1), lajes, 2));
  EXPECT_EQ(fs::file_size(caminhoLajes("ED1", 1)), 628u * 3);
  auto lajesLidas = lerLajes(caminhoLajes("ED1", 1));
  ASSERT_TRUE(lajesLidas);
  EXPECT_EQ(std::memcmp(lajesLidas->data(), lajes.data(), 3 * sizeof(TLajeCalculo)), 0);
}

TEST(ArquivosModelo, VigasSemBarrasDeixamLugarZerado) {
  BaseComObra base;
  std::vector<TVigaCalculo> vigas(5);
  vigas[1].Barra[0] = 4;
  vigas[1].NumeroDeBarras = 1;
  vigas[1].NumeroViga = 1;
  vigas[3].Barra[0] = 5;
  vigas[3].NumeroDeBarras = 1;
  vigas[3].NumeroViga = 3;
  vigas[3].ProblemaTorcao = 1;
  // Beam 2 has no bars and beam 4 neither: no record 4, zero bytes for 2.
  const fs::path p = caminhoVigas("ED1", 1);
  ASSERT_TRUE(gravarVigas(p, vigas, 4));
  EXPECT_EQ(fs::file_size(p), 40000u);
  const std::string bytes = base.read("obras/ED1/ED1VG.1");
  EXPECT_EQ(bytes.substr(20000, 10000), std::string(10000, '\0'));
  auto lido = lerVigas(p);
  ASSERT_TRUE(lido);
  ASSERT_EQ(lido->size(), 4u);
  EXPECT_FALSE(registroVigaEmUso((*lido)[2]));
  EXPECT_TRUE(registroVigaEmUso((*lido)[3]));
  EXPECT_EQ((*lido)[3].ProblemaTorcao, 1);
}

TEST(ArquivosModelo, RegistroAvulsoDeArquivoAberto) {
  BaseComObra base;
  std::vector<TPilarCalculo> pilares(3);
  pilares[2].NumeroPilar = 7;
  const fs::path p = caminhoPilares("ED1", 1);
  ASSERT_TRUE(gravarPilares(p, pilares, 2));
  RecordFile f;
  ASSERT_TRUE(f.open(p, sizeof(TPilarCalculo), RecordFile::Mode::ReadWrite));
  TPilarCalculo r;
  ASSERT_TRUE(lerRegistro(f, 2, r));
  EXPECT_EQ(r.NumeroPilar, 7);
  EXPECT_FALSE(lerRegistro(f, 3, r));  // beyond the file
  EXPECT_FALSE(lerRegistro(f, 0, r));  // record 0 carries no data
  r.ReacaoViga[4] = 321.5f;
  ASSERT_TRUE(gravarRegistro(f, 2, r));
  TVigaCalculo v;
  EXPECT_FALSE(lerRegistro(f, 1, v));  // a beam record is not read from a 436-byte file
  f.close();
  EXPECT_FALSE(lerRegistro(f, 1, r));
  EXPECT_EQ((*lerPilares(p))[2].ReacaoViga[4], 321.5f);
}

// ---- beam records ---------------------------------------------------------

TEST(ArquivosModelo, LimitesDoRegistroDeViga) {
  struct Caso {
    const char* nome;
    int32_t barras, vaos, cargas;
    bool aceito;
  } casos[] = {
      {"uma barra e um vao", 1, 1, 0, true},
      {"49 barras", 49, 1, 10, true},
      {"10 vaos", 10, 10, 10, true},
      {"sem barras", 0, 1, 0, false},
      {"50 barras", 50, 1, 0, false},
      {"11 vaos", 20, 11, 0, false},
      {"vaos negativos", 2, -1, 0, false},
      {"11 trechos de carga", 2, 1, 11, false},
      {"trechos negativos", 2, 1, -1, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TVigaCalculo v;
    v.NumeroDeBarras = c.barras;
    v.NumeroDeVaos = c.vaos;
    v.NumeroDeCargas[12] = c.cargas;
    auto r = verificarRegistroViga(v, 5);
    EXPECT_EQ(bool(r), c.aceito) << r.erro();
    if (!c.aceito) {
      EXPECT_NE(r.erro().find("registro 5"), std::string::npos) << r.erro();
    }
  }
  EXPECT_TRUE(vaosCabemNoRegistro(10));
  EXPECT_FALSE(vaosCabemNoRegistro(11));
  EXPECT_FALSE(vaosCabemNoRegistro(0));
}

TEST(ArquivosModelo, LimitesDoRegistroDePilar) {
  struct Caso {
    const char* nome;
    int32_t vigas, tipo, tipoFixo;
    bool aceito;
  } casos[] = {
      {"como gravado", 0, 0, 1, true},   {"cinco vigas", 5, 5, 0, true}, {"menos uma (-1)", -1, 1, 1, false},
      {"seis vigas", 6, 1, 1, false},    {"vigas -2", -2, 1, 1, false},  {"tipo 6", 1, 6, 1, false},
      {"tipo fixo -1", 1, 1, -1, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TPilarCalculo p = registroPilarPadrao(3);
    p.QtdVigasNo = c.vigas;
    p.TipoSecao = c.tipo;
    p.TipoSecaoFixo = c.tipoFixo;
    auto r = verificarRegistroPilar(p, 3);
    EXPECT_EQ(bool(r), c.aceito) << r.erro();
  }
}

TEST(ArquivosModelo, MarcaVigasNaoCalculadas) {
  BaseComObra base;
  const fs::path p = caminhoVigas("ED1", 1);
  ASSERT_TRUE(marcarVigasNaoCalculadas(p, 5));  // no file: nothing done, nothing created
  EXPECT_FALSE(fs::exists(p));

  std::vector<TVigaCalculo> vigas(4);
  for (int v = 1; v <= 3; ++v) {
    vigas[v].Barra[0] = v;
    vigas[v].Status = v == 3 ? 3 : 2;
    vigas[v].MomentoVao[1] = 12.5f * v;
  }
  ASSERT_TRUE(gravarVigas(p, vigas, 3));
  ASSERT_TRUE(marcarVigasNaoCalculadas(p, 5));
  EXPECT_EQ(fs::file_size(p), 40000u);
  auto lido = lerVigas(p);
  ASSERT_TRUE(lido);
  for (int v = 1; v <= 3; ++v) {
    EXPECT_EQ((*lido)[v].Status, 0);
    EXPECT_EQ((*lido)[v].MomentoVao[1], 12.5f * v);
  }
  // Only records 1..NumeroDeVigas change.
  vigas[3].Status = 2;
  ASSERT_TRUE(gravarVigas(p, vigas, 3));
  ASSERT_TRUE(marcarVigasNaoCalculadas(p, 2));
  EXPECT_EQ((*lerVigas(p))[3].Status, 2);
}

// ---- slab reactions -------------------------------------------------------

TEST(ArquivosModelo, ReacoesDasLajes) {
  BaseComObra base;
  const fs::path p = caminhoReacoesLajes("ED1", 1);
  EXPECT_TRUE(lerReacoesLajes(p, 1).arquivoAusente());

  std::string duas;
  for (int i = 1; i <= 24; ++i) duas += cformat("%lf\n", 100.0 * i + 0.5);
  base.write("obras/ED1/ED1RLLA.1", crlf(duas));
  auto r = lerReacoesLajes(p, 2);
  ASSERT_TRUE(r) << r.erro();
  EXPECT_TRUE(r->completo());
  EXPECT_EQ(r->Lajes[1].A[0], 100.5);
  EXPECT_EQ(r->Lajes[1].B[3], 800.5);
  EXPECT_EQ(r->Lajes[1].C[3], 1200.5);
  EXPECT_EQ(r->Lajes[2].A[0], 1300.5);
  EXPECT_EQ(r->Lajes[2].C[3], 2400.5);

  // A file that ends inside the second slab: the first slab is read, the
  // second counts as no reaction at all.
  base.write("obras/ED1/ED1RLLA.1", duas.substr(0, duas.find("1700.5")));
  r = lerReacoesLajes(p, 2);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->completo());
  EXPECT_EQ(r->LajesCompletas, 1);
  EXPECT_EQ(r->Lajes[1].C[3], 1200.5);
  EXPECT_EQ(r->Lajes[2].A[0], 0.0);
  // A value that is not a number stops the reading the same way.
  base.write("obras/ED1/ED1RLLA.1", "1\n2\nnan\n" + duas);
  r = lerReacoesLajes(p, 1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->LajesCompletas, 0);
  EXPECT_EQ(r->Lajes[1].A[0], 0.0);
  EXPECT_FALSE(lerReacoesLajes(p, 200));
}

TEST(ArquivosModelo, EmpacotamentoDaReacaoDeLaje) {
  const float s = float(std::sqrt(0.5));
  const double nan = std::nan("");
  // An edge that does not pack as it stands keeps a usable value (never drops
  // the edge's load) and says why.
  struct Caso {
    const char* nome;
    float c[4];
    double A[4];
    double B[4];
    bool exata;
    float esperado;
  } casos[] = {
      {"bordo em +x", {1, 0, 0, 0}, {1250.7, 0, 0, 0}, {300, 0, 0, 0}, true, 1250.0f + 300.0f / 1250.0f},
      {"bordo em -y usa o lado 4", {0, 0, 0, 1}, {9, 9, 9, 500.7}, {0, 0, 0, 100}, true, 500.2f},
      {"A entre 0 e 1 nao e reacao", {1, 0, 0, 0}, {0.6, 0, 0, 0}, {300, 0, 0, 0}, true, 0.0f},
      {"A negativa fica inteira", {1, 0, 0, 0}, {-3.5, 0, 0, 0}, {-9, 0, 0, 0}, true, -4.0f},
      {"inclinado a 45 graus", {s, s, 0, 0}, {1000, 2000, 0, 0}, {0, 0, 0, 0}, true, 2121.0f},
      {"B igual a A: limitada", {1, 0, 0, 0}, {1250.7, 0, 0, 0}, {1250, 0, 0, 0}, false,
       std::nextafter(1251.0f, 0.0f)},
      {"B acima de A: limitada", {1, 0, 0, 0}, {100, 0, 0, 0}, {300, 0, 0, 0}, false, std::nextafter(101.0f, 0.0f)},
      {"B negativa: so A", {1, 0, 0, 0}, {100, 0, 0, 0}, {-1, 0, 0, 0}, false, 100.0f},
      {"B nao numerica: so A", {1, 0, 0, 0}, {100, 0, 0, 0}, {nan, 0, 0, 0}, false, 100.0f},
      {"quase inteira arredonda para cima", {1, 0, 0, 0}, {3000, 0, 0, 0}, {2999.9999, 0, 0, 0}, false,
       std::nextafter(3001.0f, 0.0f)},
      {"A nao numerica", {1, 0, 0, 0}, {nan, 0, 0, 0}, {10, 0, 0, 0}, false, 0.0f},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const ReacaoEmpacotada r = empacotarReacaoLaje(c.c, c.A, c.B);
    EXPECT_EQ(r.exata(), c.exata) << r.recusa;
    EXPECT_FLOAT_EQ(r.valor, c.esperado);
    // Whatever happened, the main reaction reads back whole.
    double somaA = 0.0;
    for (int i = 0; i < 4; ++i) somaA += double(c.c[i]) * c.A[i];
    if (somaA >= 1.0) {
      EXPECT_EQ(desempacotarReacaoLaje(r.valor).Carga, std::floor(float(somaA)));
    }
  }
  // A reader gets back the integer part and the second reaction.
  const float c[4] = {1, 0, 0, 0};
  const double A[4] = {1250.7, 0, 0, 0}, B[4] = {300, 0, 0, 0};
  auto d = desempacotarReacaoLaje(empacotarReacaoLaje(c, A, B).valor);
  EXPECT_EQ(d.Carga, 1250.0f);
  EXPECT_NEAR(d.Variavel, 300.0f, 0.1f);
  // The largest second reaction carried when B does not fit is close to A.
  const double B2[4] = {5000, 0, 0, 0};
  d = desempacotarReacaoLaje(empacotarReacaoLaje(c, A, B2).valor);
  EXPECT_EQ(d.Carga, 1250.0f);
  EXPECT_NEAR(d.Variavel, 1250.0f, 0.2f);
}

// ---- marker, level copies, reset ------------------------------------------

TEST(ArquivosModelo, MarcaDaFundacao) {
  BaseComObra base;
  ASSERT_TRUE(gravarMarcaFundacao(caminhoMarcaFundacao("ED1", 4), 4));
  EXPECT_EQ(base.read("obras/ED1/mpiso4.v10"), "4\n");
}

TEST(ArquivosModelo, CopiasDosNiveisEReinicioDaConsistencia) {
  // Repetitions 2, 3, 1 and 1 on four floors: levels 0 to 8.
  const int32_t rep[] = {0, 2, 3, 1, 1};
  EXPECT_EQ(niveisDeCopias(rep, 4), 9);
  const int32_t rep3[] = {0, 1, 4, 1};
  EXPECT_EQ(niveisDeCopias(rep3, 3), 8);
  EXPECT_EQ(niveisDeCopias(rep3, 9), 9);  // never read past the table
  EXPECT_EQ(niveisDeCopias(rep3, INT32_MIN), 3);  // a header's floor count (minus one overflowed)

  BaseComObra base;
  for (int i = 0; i <= 9; ++i) base.write(cformat("obras/ED1/ED1PI#.%d", i), "x");
  base.write("obras/ED1/ed1pi#.3", "other spelling");
  base.write("obras/ED1/ED1PI.1", "floor file");
  apagarCopiasPilares("ED1", 9);
  for (int i = 0; i <= 8; ++i) EXPECT_FALSE(fs::exists(base.dir() / cformat("obras/ED1/ED1PI#.%d", i))) << i;
  EXPECT_FALSE(fs::exists(base.dir() / "obras/ED1/ed1pi#.3"));
  EXPECT_TRUE(fs::exists(base.dir() / "obras/ED1/ED1PI#.9"));
  EXPECT_TRUE(fs::exists(base.dir() / "obras/ED1/ED1PI.1"));

  base.write("obras/ED1/ED1Pt.999", std::string(16, '\0'));
  base.write("obras/ED1/mpiso7.v10", "7\n");
  base.write("obras/ED1/mpiso8.v10", "8\n");
  reiniciarConsistencia("ED1", 8);
  EXPECT_FALSE(fs::exists(base.dir() / "obras/ED1/ED1Pt.999"));
  EXPECT_FALSE(fs::exists(base.dir() / "obras/ED1/mpiso7.v10"));
  EXPECT_TRUE(fs::exists(base.dir() / "obras/ED1/mpiso8.v10"));
  EXPECT_TRUE(fs::exists(base.dir() / "obras/ED1/ED1PI.1"));

  // A header's repetition count of 2e9 asks for every level of the int range:
  // the folder is matched against the names, not the names listed one by one
  // (which took hours). Names no level is written as stay.
  const int32_t enorme[] = {0, 1, 2000000000, 1};
  EXPECT_EQ(niveisDeCopias(enorme, 3), 2000000004);
  const int32_t acima[] = {0, 2000000000, 2000000000, 1};
  EXPECT_EQ(niveisDeCopias(acima, 3), INT32_MAX);
  for (const char* nome : {"ED1PI#.0", "ED1PI#.2147483646", "ed1pi#.77", "ED1PI#.07", "ED1PI#.-1", "ED1PI#.",
                           "ED1PI#.1x", "ED1PI#.99999999999", "mpiso123456.v10"})
    base.write(std::string("obras/ED1/") + nome, "x");
  reiniciarConsistencia("ED1", niveisDeCopias(acima, 3));
  for (const char* nome : {"ED1PI#.0", "ED1PI#.2147483646", "ed1pi#.77", "mpiso123456.v10"})
    EXPECT_FALSE(fs::exists(base.dir() / "obras/ED1" / nome)) << nome;
  for (const char* nome : {"ED1PI#.07", "ED1PI#.-1", "ED1PI#.", "ED1PI#.1x", "ED1PI#.99999999999", "ED1PI.1"})
    EXPECT_TRUE(fs::exists(base.dir() / "obras/ED1" / nome)) << nome;
}

}  // namespace
}  // namespace vz
