// The DXF import into the drawing tables: what a plan gives in each layout,
// the edge cases of the tables, and files that must leave the tables alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plantor/architecture/DxfImport.h"
#include "plantor/architecture/tests/DxfBuilder.h"
#include "shared/textio.h"

using namespace vz::plantor;
using vz::plantor::test::DxfTexto;

namespace {

const std::string kFixtures = VZ_DXF_FIXTURES;

std::string fixture(const std::string& nome) {
  auto d = vz::readWholeFile(kFixtures + "/" + nome);
  EXPECT_TRUE(d.has_value()) << nome;
  return d.value_or("");
}

struct Banco {
  vz::MessageLog log;
  std::unique_ptr<PlantorState> st = std::make_unique<PlantorState>();
  std::vector<std::pair<int32_t, int32_t>> escalonou;
  std::vector<std::string> comprimento;
  GanchosImportacao ganchos;
  Banco() {
    st->mensagens = &log;
    st->vista.InitUniverso(1000, 500);
    st->multiplicador = 2;
    ganchos.escalona = [this](int32_t a, int32_t b) { escalonou.emplace_back(a, b); };
    ganchos.campoComprimento = [this](const std::string& s) { comprimento.push_back(s); };
  }
  ResumoImportacao importa(const std::string& dados, OpcoesImportacao op = {}) {
    return ImportaDxf(dados, op, *st, ganchos);
  }
};

// Everything an import writes, compared whole.
void esperaMesmoDesenho(const PlantorState& a, const PlantorState& b) {
  EXPECT_TRUE(a.DXFlinha == b.DXFlinha);
  EXPECT_TRUE(a.DXFcirculo == b.DXFcirculo);
  EXPECT_TRUE(a.DXFarco == b.DXFarco);
  EXPECT_TRUE(a.DXFpoliline == b.DXFpoliline);
  EXPECT_TRUE(a.DXFladospoliline == b.DXFladospoliline);
  EXPECT_TRUE(a.DXFtexto == b.DXFtexto);
  EXPECT_TRUE(a.DXFponto == b.DXFponto);
  EXPECT_TRUE(a.NomeLayers == b.NomeLayers);
  EXPECT_EQ((std::vector<int32_t>{a.NumeroDeLinhasDXF, a.NumeroDeCirculosDXF, a.NumeroDeArcosDXF, a.NumeroDePolilinesDXF,
                                  a.TotalLadosPolyline, a.NumeroDeTextosDXF, a.NumeroDePontosDxf, a.qtdlayers,
                                  a.NumeroLayerEscala, a.NumeroLayerPilar, a.NumeroLayerPorta, a.NumeroLayerJanela,
                                  a.NumeroLayerLaje, a.NumeroLayerViga, a.NumeroLayerParede, a.LeuDxf,
                                  a.NumeroDeVigas, a.NumeroDePilaresDxf, a.nuvinculos, a.PontoBaseInformado,
                                  a.AlterouVinculos, a.desenhoescalonado, a.numerolinhasaux}),
            (std::vector<int32_t>{b.NumeroDeLinhasDXF, b.NumeroDeCirculosDXF, b.NumeroDeArcosDXF, b.NumeroDePolilinesDXF,
                                  b.TotalLadosPolyline, b.NumeroDeTextosDXF, b.NumeroDePontosDxf, b.qtdlayers,
                                  b.NumeroLayerEscala, b.NumeroLayerPilar, b.NumeroLayerPorta, b.NumeroLayerJanela,
                                  b.NumeroLayerLaje, b.NumeroLayerViga, b.NumeroLayerParede, b.LeuDxf,
                                  b.NumeroDeVigas, b.NumeroDePilaresDxf, b.nuvinculos, b.PontoBaseInformado,
                                  b.AlterouVinculos, b.desenhoescalonado, b.numerolinhasaux}));
  EXPECT_EQ((std::vector<double>{a.MinimoDxfX, a.MinimoDxfY, a.MaximoDxfX, a.MaximoDxfY, a.Limitex, a.Limitey}),
            (std::vector<double>{b.MinimoDxfX, b.MinimoDxfY, b.MaximoDxfX, b.MaximoDxfY, b.Limitex, b.Limitey}));
}

std::string nomeLayer(const PlantorState& st, int32_t i) { return st.NomeLayers[i].nome; }

}  // namespace

TEST(DxfImport, NineteenLineFileGivesOneWallLine) {
  Banco b;
  const std::string d = fixture("linha_19.dxf");
  const auto r = b.importa(d);
  ASSERT_EQ(r.resultado, ResultadoImportacao::Importado);
  EXPECT_EQ(r.linhasLidas, 19);
  const PlantorState& st = *b.st;
  ASSERT_EQ(st.NumeroDeLinhasDXF, 1);
  EXPECT_EQ(st.DXFlinha[1], (TLinhaDxf{0, 0, 3, 0, 0, 1}));
  ASSERT_EQ(st.qtdlayers, 1);
  EXPECT_EQ(nomeLayer(st, 1), "PAREDES");
  EXPECT_EQ(st.NumeroLayerParede, 1);
  EXPECT_EQ(st.NumeroLayerEscala + st.NumeroLayerPilar + st.NumeroLayerPorta + st.NumeroLayerJanela +
                st.NumeroLayerLaje + st.NumeroLayerViga,
            0);
  ASSERT_EQ(st.NumeroDePontosDxf, 2);
  EXPECT_EQ(st.DXFponto[1], (TPontoDxf{0, 0, kPontoFimLinha, 1, 0, 1}));
  EXPECT_EQ(st.DXFponto[2], (TPontoDxf{3, 0, kPontoFimLinha, 1, 0, 1}));
  EXPECT_EQ(st.LeuDxf, 1);
  EXPECT_TRUE(b.log.msgs.empty());
}

// One plan written by release 12 (CR LF, right-aligned group codes, POLYLINE),
// release 2000 (LF, bare group codes, subclass markers, LWPOLYLINE, MTEXT)
// and release 2018 (UTF-8 texts): the same tables.
TEST(DxfImport, SamePlanInEveryLayoutGivesTheSameTables) {
  Banco r12, r2000, r2018;
  const std::string d12 = fixture("planta_r12.dxf"), d2000 = fixture("planta_r2000.dxf"),
                    d2018 = fixture("planta_r2018.dxf");
  ASSERT_EQ(r12.importa(d12).resultado, ResultadoImportacao::Importado);
  ASSERT_EQ(r2000.importa(d2000).resultado, ResultadoImportacao::Importado);
  ASSERT_EQ(r2018.importa(d2018).resultado, ResultadoImportacao::Importado);
  EXPECT_TRUE(r12.log.msgs.empty() && r2000.log.msgs.empty() && r2018.log.msgs.empty());
  esperaMesmoDesenho(*r12.st, *r2000.st);
  esperaMesmoDesenho(*r12.st, *r2018.st);

  const PlantorState& st = *r12.st;
  // The block's line comes first (blocks are read; the INSERT is not expanded),
  // the four walls, the scale line, and the line on the layer named TEXT.
  ASSERT_EQ(st.NumeroDeLinhasDXF, 7);
  EXPECT_EQ(st.DXFlinha[1], (TLinhaDxf{0, 2, 0.8, 2, 0, 1}));
  EXPECT_EQ(st.DXFlinha[7], (TLinhaDxf{8, 3, 9, 3, 0, 4}));
  const std::vector<std::string> layers = {"0", "PAREDES", "ESCALA", "TEXT", "PILAR", "MOBILIA", "LAJES"};
  ASSERT_EQ(st.qtdlayers, 7);
  for (int32_t i = 1; i <= 7; ++i) EXPECT_EQ(nomeLayer(st, i), layers[std::size_t(i - 1)]);
  EXPECT_EQ(st.NumeroLayerParede, 2);
  EXPECT_EQ(st.NumeroLayerEscala, 3);
  EXPECT_EQ(st.NumeroLayerPilar, 5);
  EXPECT_EQ(st.NumeroLayerLaje, 7);
  EXPECT_EQ(st.NumeroLayerPorta + st.NumeroLayerJanela + st.NumeroLayerViga, 0);
  // Shifted by the lower-left corner (0, -2).
  EXPECT_EQ((std::vector<double>{st.MinimoDxfX, st.MinimoDxfY, st.MaximoDxfX, st.MaximoDxfY}),
            (std::vector<double>{0, 0, 10, 10}));
  ASSERT_EQ(st.NumeroDeCirculosDXF, 1);
  EXPECT_EQ(st.DXFcirculo[1], (TCirculoDxf{2, 4, 0.2, 5}));
  ASSERT_EQ(st.NumeroDeArcosDXF, 1);
  EXPECT_EQ(st.DXFarco[1], (TArcoDxf{5, 7, 1, 350, 370, 6}));
  // The closed polyline drops the vertex that repeats its first.
  ASSERT_EQ(st.NumeroDePolilinesDXF, 1);
  EXPECT_EQ(st.DXFpoliline[1], (TPolilineDxf{4, 1, 0, 5}));
  EXPECT_EQ(st.TotalLadosPolyline, 4);
  EXPECT_EQ(st.DXFladospoliline[3], (TLadoPoliline{3.2, 5.2}));
  ASSERT_EQ(st.NumeroDeTextosDXF, 4);
  EXPECT_STREQ(st.DXFtexto[1].texto, "5,00");
  EXPECT_STREQ(st.DXFtexto[2].texto, "Cozinha");
  EXPECT_STREQ(st.DXFtexto[3].texto, "\xC1rea de Servi\xE7o");  // Windows-1252
  EXPECT_STREQ(st.DXFtexto[4].texto, "Dormit\xF3rio");
  EXPECT_EQ(st.DXFtexto[1].altura, 1);   // 0.25
  EXPECT_EQ(st.DXFtexto[2].altura, 12);  // 12.9
  EXPECT_EQ(st.DXFtexto[3].angulo, 90);
  EXPECT_EQ(st.DXFtexto[3].layer, 7);
  // 7 lines x 2, circle, arc centre + 9, 4 vertices, 4 texts.
  ASSERT_EQ(st.NumeroDePontosDxf, 33);
  EXPECT_EQ(st.DXFponto[15], (TPontoDxf{2, 4, kPontoCentroCirculo, 1, 0, 5}));
  EXPECT_EQ(st.DXFponto[16], (TPontoDxf{5, 7, kPontoCentroArco, 1, 0, 6}));
  EXPECT_EQ(st.DXFponto[17].tipo, kPontoArco);
  EXPECT_NEAR(st.DXFponto[17].x, 5 + std::cos(350 * 6.2832 / 360), 1e-12);
  EXPECT_EQ(st.DXFponto[25].indice2, 9);
  EXPECT_NEAR(st.DXFponto[25].y, 7 + std::sin(370 * 6.2832 / 360), 1e-12);
  EXPECT_EQ(st.DXFponto[26], (TPontoDxf{3, 5, kPontoVerticePoliline, 1, 0, 5}));
  EXPECT_EQ(st.DXFponto[30], (TPontoDxf{2, -1, kPontoTexto, 1, 0, 3}));
  // Fit: 10 x 10 with multiplicador 2 gives 20 x 10.
  EXPECT_EQ(st.Limitex, 20);
  EXPECT_EQ(st.Limitey, 10);
  EXPECT_EQ(st.vista.XUMAX, 20);
  EXPECT_EQ(st.vista.YUMAX, 10);
  // The scale layer's line ends are snap points 11 and 12; its text is a length.
  EXPECT_EQ(r12.comprimento, (std::vector<std::string>{"5,00"}));
  EXPECT_EQ(r12.escalonou, (std::vector<std::pair<int32_t, int32_t>>{{11, 12}}));
}

TEST(DxfImport, QualLayerRolesByLetters) {
  struct Caso {
    const char* nome;
    int papel;  // index of the role, -1 none
  } casos[] = {{"ESCALA", 0}, {"escala", 0}, {"Escala", 0}, {"ESCALA 1-50", 0},
               // Scores 8 as a scale layer, but 5 for L, A, J, E, S: the letter
               // tests make it a slab layer.
               {"Escala-A", 4},
               {"PILAR", 1},  {"Pilares", 1}, {"ARQ-PILAR", 1}, {"PRATO", 2},     {"PORTA", 2},
               {"JANELA", 3}, {"LAJES", 4},   {"LAJE", -1},     {"VIGA", 5},      {"PAREDES", 6},
               {"0", -1},     {"TEXT", -1},   {"MOBILIA", -1}};
  for (const auto& c : casos) {
    const auto p = PapeisDoLayer(c.nome);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(p[std::size_t(k)], k == c.papel) << c.nome << " role " << k;
  }
  EXPECT_EQ(PontuacaoLayer("LAJE", "LAJES"), 4);
  EXPECT_EQ(PontuacaoLayer("Escala-A", "ESCALA"), 8);

  // A later new layer that matches takes the role; a second import keeps no
  // role of the first.
  Banco b;
  b.importa(DxfTexto().linha("PORTA", 0, 0, 1, 1).linha("PILAR", 0, 0, 1, 1).linha("Pilares", 0, 0, 1, 1).fim());
  EXPECT_EQ(b.st->NumeroLayerPorta, 1);
  EXPECT_EQ(b.st->NumeroLayerPilar, 3);
  b.importa(DxfTexto().linha("PILAR", 0, 0, 1, 1).fim());
  EXPECT_EQ(b.st->NumeroLayerPorta, 0);
  EXPECT_EQ(b.st->NumeroLayerPilar, 1);
}

TEST(DxfImport, EdgeCasesOfTheTables) {
  {  // A circle of radius 2 at (10, 10): a drawing 4 x 4 centred at (2, 2).
    Banco b;
    b.importa(DxfTexto().circulo("0", 10, 10, 2).fim());
    EXPECT_EQ(b.st->DXFcirculo[1].xc, 2);
    EXPECT_EQ(b.st->DXFcirculo[1].yc, 2);
    EXPECT_EQ(b.st->MaximoDxfX, 4);
    EXPECT_EQ(b.st->MaximoDxfY, 4);
  }
  {  // 600 polylines keep the first 599, without a message.
    Banco b;
    DxfTexto d;
    for (int i = 0; i < 600; ++i) d.poliline("P", std::vector<std::pair<double, double>>{{double(i), 0}, {i + 0.5, 1}});
    ASSERT_EQ(b.importa(d.fim()).resultado, ResultadoImportacao::Importado);
    EXPECT_EQ(b.st->NumeroDePolilinesDXF, 599);
    EXPECT_EQ(b.st->TotalLadosPolyline, 1198);
    EXPECT_EQ(b.st->MaximoDxfX, 598.5);  // the 600th is not read at all
    EXPECT_TRUE(b.log.msgs.empty());
  }
  {  // A polyline of one vertex keeps none; the next starts at the same index.
    Banco b;
    using V = std::vector<std::pair<double, double>>;
    b.importa(DxfTexto().poliline("P", V{{1, 1}}).poliline("P", V{{0, 0}, {2, 0}, {2, 2}}).fim());
    EXPECT_EQ(b.st->DXFpoliline[1], (TPolilineDxf{0, 1, 0, 1}));
    EXPECT_EQ(b.st->DXFpoliline[2], (TPolilineDxf{3, 1, 0, 1}));
    EXPECT_EQ(b.st->NumeroDePontosDxf, 3);
  }
  {  // Layers 0 and ESCALA but no text on ESCALA: no scaling, the field empty.
    Banco b;
    b.importa(DxfTexto().linha("0", 0, 0, 4, 0).linha("ESCALA", 0, 1, 2, 1).fim());
    EXPECT_EQ(b.st->NumeroLayerEscala, 2);
    EXPECT_EQ(b.comprimento, (std::vector<std::string>{""}));
    EXPECT_TRUE(b.escalonou.empty());
  }
  {  // A text without its string or height, an entity without its layer.
    Banco b;
    ASSERT_EQ(b.importa("  0\nTEXT\n  8\nLAJES\n 10\n1\n 20\n2\n  0\nLINE\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nEOF\n")
                  .resultado,
              ResultadoImportacao::Importado);
    EXPECT_STREQ(b.st->DXFtexto[1].texto, "");
    EXPECT_EQ(b.st->DXFtexto[1].altura, 1);
    EXPECT_EQ(nomeLayer(*b.st, 2), "0");
    EXPECT_EQ(b.st->DXFlinha[1].layer, 2);
  }
  {  // "Elimina" of texts keeps the text count at 0, and so for every kind.
    Banco b;
    const std::string d = fixture("planta_r12.dxf");
    b.importa(d, OpcoesImportacao{.eliminaTextos = true});
    EXPECT_EQ(b.st->NumeroDeTextosDXF, 0);
    EXPECT_EQ(b.st->NumeroDeLinhasDXF, 7);
    b.importa(d, OpcoesImportacao{true, true, true, true, true});
    EXPECT_EQ(b.st->NumeroDeLinhasDXF + b.st->NumeroDeCirculosDXF + b.st->NumeroDeArcosDXF +
                  b.st->NumeroDePolilinesDXF + b.st->NumeroDeTextosDXF + b.st->NumeroDePontosDxf,
              0);
    EXPECT_EQ(b.st->LeuDxf, 1);
  }
}

// A scale text that is not a decimal-comma number leaves the drawing
// unscaled; the import itself goes through.
TEST(DxfImport, ScaleTextMustBeADecimalCommaNumber) {
  for (auto [texto, escala] : {std::pair{"5,00", true}, {"12", true}, {"1:50", false}, {"1.50", false},
                               {"ESC 1/50", false}}) {
    Banco b;
    auto r = b.importa(DxfTexto().linha("ESCALA", 0, 0, 2, 0).texto("ESCALA", 1, 1, 1, texto).fim());
    EXPECT_EQ(r.resultado, ResultadoImportacao::Importado) << texto;
    EXPECT_EQ(b.comprimento, (std::vector<std::string>{texto}));
    EXPECT_EQ(b.escalonou.size(), escala ? 1u : 0u) << texto;
    EXPECT_TRUE(b.log.msgs.empty());
  }
}

TEST(DxfImport, OversizedFieldsAreCut) {
  Banco b;
  const std::string longo(70, 'L');
  std::vector<std::pair<double, double>> muitos;
  for (int i = 0; i < 60; ++i) muitos.emplace_back(std::cos(i * 0.1), std::sin(i * 0.1));
  auto r = b.importa(DxfTexto()
                         .linha(longo, 0, 0, 1, 0)
                         .linha(longo, 0, 1, 1, 1)
                         .texto("0", 0, 0, 1, std::string(100, 'T'))
                         .poliline("P", muitos)
                         .fim());
  ASSERT_EQ(r.resultado, ResultadoImportacao::Importado);
  const PlantorState& st = *b.st;
  EXPECT_EQ(st.qtdlayers, 3);  // the long name once, cut to 59 characters
  EXPECT_EQ(nomeLayer(st, 1), std::string(59, 'L'));
  EXPECT_EQ(st.DXFlinha[2].layer, 1);
  EXPECT_EQ(std::string(st.DXFtexto[1].texto), std::string(79, 'T'));
  EXPECT_EQ(st.DXFpoliline[1].numerolados, kMaxVerticesPoliline);
  EXPECT_TRUE(b.log.msgs.empty());
}

// Whatever stops an import leaves the tables exactly as the previous import
// left them, and says why.
TEST(DxfImport, RefusedFilesLeaveTheTablesAsTheyWere) {
  auto repete = [](int n, auto f) {
    DxfTexto d;
    for (int i = 0; i < n; ++i) f(d, i);
    return d.fim();
  };
  struct Caso {
    const char* nome;
    std::string dados;
    const char* mensagem;  // start of the message
  };
  const std::string bom = fixture("planta_r2000.dxf");
  std::vector<Caso> casos = {
      {"15000 linhas", repete(15000, [](DxfTexto& d, int i) { d.linha("0", i, 0, i, 1); }),
       "VodoZeroV10- ErroInterno 001 LinhasDxf"},
      {"1000 circulos", repete(1000, [](DxfTexto& d, int i) { d.circulo("0", i, 0, 1); }),
       "VodoZeroV10- ErroInterno 002 CirculosDxf"},
      {"1500 arcos", repete(1500, [](DxfTexto& d, int i) { d.arco("0", i, 0, 1, 0, 90); }),
       "VodoZeroV10- ErroInterno 003 ArcosDxf"},
      {"500 textos", repete(500, [](DxfTexto& d, int i) { d.texto("0", i, 0, 1, "t"); }),
       "VodoZeroV10- ErroInterno 005 TextosDxf"},
      {"40 layers", repete(40, [](DxfTexto& d, int i) { d.linha(std::string("L").append(std::to_string(i)), i, 0, i, 1); }),
       " Tabela cheia: Layers"},
      {"vertices", repete(130, [](DxfTexto& d, int i) {
         std::vector<std::pair<double, double>> v;
         for (int k = 0; k < 49; ++k) v.emplace_back(i, k);
         d.poliline("P", v);
       }),
       " Tabela cheia: vértices de polilinhas"},
      {"sem EOF", DxfTexto().linha("0", 0, 0, 1, 1).semFim() + "  0\nENDSEC\n", " Arquivo DXF incompleto"},
      {"truncado", bom.substr(0, bom.size() / 2), " Arquivo DXF"},
      {"vazio", "", " Arquivo DXF vazio"},
      {"lixo", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18), " Arquivo DXF inválido"},
      {"binario", std::string("AutoCAD Binary DXF\r\n\x1a\0\x01\x02", 24), " Arquivo DXF binário"},
      {"numero", "  0\nLINE\n  8\n0\n 10\n1,5\n 20\n0\n  0\nEOF\n", " Arquivo DXF inválido: a linha 6 não é um número"},
      // Finite numbers whose extents, shifted values or fitted view are not:
      // refused naming the line of the entity's keyword.
      {"1e308", fixture("coordenadas_1e308.dxf"), " Arquivo DXF com coordenadas grandes demais: a linha 22 "},
      {"raio 1e308", DxfTexto().linha("0", 0, 0, 1, 1).circulo("0", 1e308, 0, 1e308).fim(),
       " Arquivo DXF com coordenadas grandes demais: a linha 22 "},
      {"texto distante", DxfTexto().linha("0", -1e308, 0, -1e308, 1).texto("0", 1e308, 0, 1, "t").fim(),
       " Arquivo DXF com coordenadas grandes demais: a linha 22 "},
      // 1.5e308 high: the view fit (multiplicador 2) would be infinite wide.
      {"ajuste", DxfTexto().linha("0", 0, -0.75e308, 1, 0.75e308).fim(),
       " Arquivo DXF com coordenadas grandes demais: a linha 6 "},
  };
  for (const auto& c : casos) {
    Banco b;
    b.st->nuvinculos = 3;
    b.st->NumeroDeVigas = 2;
    ASSERT_EQ(b.importa(bom).resultado, ResultadoImportacao::Importado);
    b.st->nuvinculos = 3;
    b.st->NumeroDeVigas = 2;
    b.st->PontoBaseInformado = 1;
    b.log.msgs.clear();
    const auto antes = std::make_unique<PlantorState>(*b.st);
    EXPECT_EQ(b.importa(c.dados).resultado, ResultadoImportacao::Falhou) << c.nome;
    esperaMesmoDesenho(*b.st, *antes);
    ASSERT_EQ(b.log.msgs.size(), 1u) << c.nome;
    EXPECT_EQ(b.log.msgs[0].texto.rfind(c.mensagem, 0), 0u) << c.nome << ": " << b.log.msgs[0].texto;
  }
  // One short of each limit imports.
  Banco b;
  EXPECT_EQ(b.importa(repete(14999, [](DxfTexto& d, int i) { d.linha("0", i, 0, i, 1); })).resultado,
            ResultadoImportacao::Importado);
  EXPECT_EQ(b.st->NumeroDeLinhasDXF, 14999);
  EXPECT_EQ(b.st->NumeroDePontosDxf, 29998);
}

TEST(DxfImport, CommandCancelledOrFileMissingChangesNothing) {
  Banco b;
  const std::string bom = fixture("planta_r12.dxf");
  b.importa(bom);
  b.st->nuvinculos = 4;
  b.st->AlterouVinculos = 1;
  b.st->PontoBaseInformado = 1;
  b.log.msgs.clear();
  const auto antes = std::make_unique<PlantorState>(*b.st);
  std::vector<std::string> status;
  b.ganchos.linhaDeStatus = [&status](const std::string& s) { status.push_back(s); };

  auto r = ComandoImportaDxf(*b.st, {}, [] { return std::optional<std::filesystem::path>(); }, b.ganchos);
  EXPECT_EQ(r.resultado, ResultadoImportacao::Cancelado);
  esperaMesmoDesenho(*b.st, *antes);
  ASSERT_EQ(b.log.msgs.size(), 1u);
  EXPECT_EQ(b.log.msgs[0].titulo, " Crítica da entrada de dados ");
  EXPECT_EQ(b.log.msgs[0].texto, " Leitura Arquivo DXF, Cancelada");
  EXPECT_EQ(status.front(), "AGUARDE .............");

  r = ComandoImportaDxf(*b.st, {}, [] { return std::optional<std::filesystem::path>(kFixtures + "/nao_existe.dxf"); },
                        b.ganchos);
  EXPECT_EQ(r.resultado, ResultadoImportacao::Falhou);
  esperaMesmoDesenho(*b.st, *antes);
  EXPECT_EQ(b.log.msgs.size(), 2u);

  r = ComandoImportaDxf(*b.st, {}, [] { return std::optional<std::filesystem::path>(kFixtures + "/linha_19.dxf"); },
                        b.ganchos);
  EXPECT_EQ(r.resultado, ResultadoImportacao::Importado);
  EXPECT_EQ(b.st->NumeroDeLinhasDXF, 1);
  EXPECT_EQ(b.st->nuvinculos, 0);
  EXPECT_EQ(b.st->PontoBaseInformado, 0);
  EXPECT_EQ(status.back(), "EOF");
}

// The import area is kept from one import to the next: whatever an earlier
// import (refused or not) left in it, or a preparation on its own thread,
// the next import gives the same tables as one into new memory; an import
// started while another holds the area (the window processing its events in
// the middle of one) works in memory of its own and both come out whole.
TEST(DxfImport, ImportAreaKeptBetweenImportsLeavesNothingBehind) {
  const std::string planta = fixture("planta_r12.dxf"), outra = fixture("linha_19.dxf");
  Banco referencia, outraReferencia;
  AreaImportacao nova, nova2;
  ASSERT_EQ(ImportaDxf(planta, {}, *referencia.st, referencia.ganchos, &nova).resultado,
            ResultadoImportacao::Importado);
  ASSERT_EQ(ImportaDxf(outra, {}, *outraReferencia.st, outraReferencia.ganchos, &nova2).resultado,
            ResultadoImportacao::Importado);

  AreaImportacao area;
  area.preparaEmSegundoPlano();  // the import waits for it
  Banco a;
  ASSERT_EQ(ImportaDxf(planta, {}, *a.st, a.ganchos, &area).resultado, ResultadoImportacao::Importado);
  esperaMesmoDesenho(*a.st, *referencia.st);
  // A refused file leaves its partial reading in the area.
  Banco recusado;
  EXPECT_EQ(ImportaDxf(planta.substr(0, planta.size() / 2), {}, *recusado.st, recusado.ganchos, &area).resultado,
            ResultadoImportacao::Falhou);
  Banco b;
  ASSERT_EQ(ImportaDxf(outra, {}, *b.st, b.ganchos, &area).resultado, ResultadoImportacao::Importado);
  esperaMesmoDesenho(*b.st, *outraReferencia.st);
  EXPECT_EQ(b.escalonou, outraReferencia.escalonou);

  // Re-entered from the first import's event processing.
  Banco externo, interno;
  bool entrou = false;
  externo.ganchos.processaMensagens = [&] {
    if (entrou) return;
    entrou = true;
    EXPECT_EQ(ImportaDxf(outra, {}, *interno.st, interno.ganchos, &area).resultado, ResultadoImportacao::Importado);
  };
  ASSERT_EQ(ImportaDxf(planta, {}, *externo.st, externo.ganchos, &area).resultado, ResultadoImportacao::Importado);
  EXPECT_TRUE(entrou);
  esperaMesmoDesenho(*externo.st, *referencia.st);
  esperaMesmoDesenho(*interno.st, *outraReferencia.st);

  // The command reads the file into the area's buffer, kept for the next one.
  Banco c;
  ASSERT_EQ(ComandoImportaDxf(*c.st, {}, [] { return std::optional<std::filesystem::path>(kFixtures + "/planta_r12.dxf"); },
                              c.ganchos, &area).resultado,
            ResultadoImportacao::Importado);
  esperaMesmoDesenho(*c.st, *referencia.st);
}
