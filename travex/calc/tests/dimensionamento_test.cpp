// Bending, bar choice, shear and torsion, deflection and crack width against hand
// computations; refusals of models that would divide by zero.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shared/checked.h"
#include "travex/calc/tests/ModeloTeste.h"
#include "travex/calc/viga.h"

namespace vz::travex::calc {
namespace {

using detalhe::ConstantesFlexao;
using detalhe::DimensionaSecao;
using detalhe::EscolheBitola;
using teste::Balanco;
using teste::Viga;

ResultadoViga Calcula(const ModeloViga& m, const ParametrosViga& p = {}) {
  MessageLog log;
  ResultadoViga r;
  EXPECT_TRUE(CalculaPasso(m, p, r, &log));
  EXPECT_TRUE(log.msgs.empty());
  return r;
}

TEST(Flexao, DistanciaDaArmaduraPelaAltura) {
  const float h[] = {25, 30, 30.5f, 50, 51, 70, 71, 100, 101, 150};
  const float c[] = {2, 2, 3, 3, 4, 4, 5, 5, 6, 6};
  for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(DistanciaArmadura(h[i]), c[i]) << h[i];
}

TEST(Flexao, ProfundidadeLimiteDoBloco) {
  ParametrosViga p;  // CA-50 hot-rolled: eps_yd = 2,07 per mille
  EXPECT_NEAR(ConstantesFlexao(p).betalim, 0.50266f, 1e-5f);
  p.TipoPrincViga = 1;  // cold-worked: limit strain 2 per mille higher
  EXPECT_NEAR(ConstantesFlexao(p).betalim, 0.369862f, 1e-5f);  // 2,8 / 7,5704
  EXPECT_NEAR(ConstantesFlexao(p).fcd, 0.178571f, 1e-6f);
}

// 15 x 40, d = 37: M_lim = b d² / (1,4 K) = 837,84 tf·cm.
TEST(Flexao, LimiteEArmaduraDupla) {
  const ParametrosViga p;
  const auto k = ConstantesFlexao(p);
  const float Mlim = 15.0f * 37.0f * 37.0f / (1.4f * k.K);
  EXPECT_NEAR(Mlim, 837.84f, 0.01f);
  struct Caso {
    float M, As, Asl;
  } casos[] = {
      {359.0f, 3.42f, 0.0f},     // the simple span of 5 m
      {Mlim, 9.73f, 0.0f},       // exactly M_lim: single reinforcement, beta = beta_lim
      {1000.0f, 11.50f, 1.76f},  // eps' = 3,05 > eps_yd: sigma' = fyd; 1,61 on the excess
  };
  for (const auto& c : casos) {
    float eps = -1.0f;
    const auto s = DimensionaSecao(c.M, 15.0f, 40.0f, k, eps);
    EXPECT_FLOAT_EQ(s.As, c.As) << c.M;
    EXPECT_FLOAT_EQ(s.Asl, c.Asl) << c.M;
  }
  // The strain of the first doubly reinforced section stays for the pass.
  float eps = -1.0f;
  DimensionaSecao(1000.0f, 15.0f, 40.0f, k, eps);
  EXPECT_NEAR(eps, 3.04835f, 1e-4f);
  DimensionaSecao(5000.0f, 20.0f, 80.0f, k, eps);
  EXPECT_NEAR(eps, 3.04835f, 1e-4f);
}

// Cold-worked CA-60, 15 x 40: beta_lim = 0,3507, M_lim = 643,85 tf·cm, eps' = 2,853 per
// mille lies between eps_yd = 2,484 and eps_yd + 2: sigma' = (0,85 + 0,075 (eps' - eps_yd)) fyd.
TEST(Flexao, AcoEncruadoNaArmaduraDeCompressao) {
  ParametrosViga p;
  p.AcoPrincViga = 60;
  p.TipoPrincViga = 1;
  const auto k = ConstantesFlexao(p);
  float eps = -1.0f;
  const auto s = DimensionaSecao(900.0f, 15.0f, 40.0f, k, eps);
  EXPECT_NEAR(eps, 2.85261f, 1e-4f);
  EXPECT_FLOAT_EQ(s.Asl, 2.64f);
  EXPECT_FLOAT_EQ(s.As, 8.31f);
}

TEST(Flexao, EscolhaDaBitola) {
  ParametrosViga p;
  struct Caso {
    float A, bw;
    int k;
  } casos[] = {
      {3.42f, 15, 3},   // 12,5: 3 bars, 7 cm apart
      {0.5f, 15, 0},    // 6,3: two bars
      {10.0f, 15, 4},   // 20,0 first (4 bars, 5 cm), beyond the fourth entry: 16,0 with 1 cm
      {40.0f, 15, 8},   // 50,0 first (3 bars), then 28,5 with 2 cm
  };
  for (const auto& c : casos) EXPECT_EQ(EscolheBitola(c.A, c.bw, p), c.k) << c.A;
  // Only 10,0 and 16,0 allowed.
  for (int& b : p.BitolasPrincViga) b = 0;
  p.BitolasPrincViga[2] = p.BitolasPrincViga[4] = 1;
  EXPECT_EQ(EscolheBitola(3.42f, 15, p), 2);  // 16,0 first, then five of 10,0 3 cm apart
  EXPECT_EQ(EscolheBitola(0.5f, 15, p), 2);
}

// fck 250, CA-50, 15 x 40, 1150 kgf/m, 5 m.
TEST(Dimensionamento, VaoSimples) {
  const ResultadoViga r = Calcula(Viga({5.0f}, 1000.0f));
  EXPECT_FLOAT_EQ(r.AcoVao[1][0], 3.42f);
  EXPECT_FLOAT_EQ(r.AcoVao[1][1], 0.0f);
  EXPECT_EQ(r.BitolaVao[1], 3);  // 12,5
  EXPECT_EQ(r.QtdBarrasVao[1], 3);
  EXPECT_EQ(r.QtdBarrasVao[0], 0);
  EXPECT_FLOAT_EQ(r.AswVao[1][0], 1.53f);  // minimum: 0,2 fctm / fyk x bw x 100
  EXPECT_FLOAT_EQ(r.CortanteMaximo[1], 24.408f);
  EXPECT_FLOAT_EQ(r.CortanteEstriboMinimo[1], 2.533f);
  EXPECT_EQ(r.BitolaEstriboVao[1], 0);     // 3,4 mm wire, two legs: 11 cm
  EXPECT_EQ(r.QtdEstribosVao[1], 9);       // ceil(1,53 / (2 x 0,0908))
  EXPECT_EQ(r.ProblemaFlexao, 0);
  EXPECT_EQ(r.ProblemaArmaduraDupla, 0);
  EXPECT_EQ(r.ProblemaAltura, 1);          // 40 cm below a tenth of 5 m
  EXPECT_EQ(r.ProblemaCortante, 0);
  // No top steel anywhere: no top diameter chosen.
  EXPECT_EQ(r.QtdBarrasApoio[1], 0);
}

TEST(Dimensionamento, DezPorCentoComTolerancia) {
  ParametrosViga p;
  p.tole10por = 20.0f;  // 40 < 0,8 x 50 is false
  EXPECT_EQ(Calcula(Viga({5.0f}, 1000.0f), p).ProblemaAltura, 0);
}

TEST(Dimensionamento, ArmaduraDuplaEProblemaDeFlexao) {
  // 5 m span, 15 x 40 with 2000 kgf/m: M = 2150 x 25 / 8 = 6718,75 kgf·m = 671 tf·cm,
  // below M_lim; with 3000: 991 tf·cm, above it.
  const ResultadoViga a = Calcula(Viga({5.0f}, 2000.0f));
  EXPECT_FLOAT_EQ(a.AcoVao[1][1], 0.0f);
  EXPECT_EQ(a.ProblemaArmaduraDupla, 0);
  const ResultadoViga b = Calcula(Viga({5.0f}, 3000.0f));
  EXPECT_GT(b.AcoVao[1][1], 0.0f);
  EXPECT_EQ(b.ProblemaArmaduraDupla, 1);
  EXPECT_EQ(b.ProblemaFlexao, 0);  // A's well below As/3
  const ResultadoViga c = Calcula(Viga({5.0f}, 6000.0f));
  EXPECT_EQ(c.ProblemaFlexao, 1);
}

TEST(Dimensionamento, SecaoTQuandoAMesaResiste) {
  ModeloViga m = Viga({5.0f}, 1000.0f);
  m.blinhaVao[1] = 60.0f;
  m.hlinhaVao[1] = 10.0f;
  // Self weight of the T: 2500 x (0,06 + 0,3 x 0,15) = 262,5 kgf/m.
  ResultadoViga r = Calcula(m);
  EXPECT_FLOAT_EQ(r.CargaComPeso[1][1], 1262.5f);
  const float M = r.MomentoVao[1];
  const auto k = ConstantesFlexao(ParametrosViga{});
  float eps = -1.0f;
  EXPECT_FLOAT_EQ(r.AcoVao[1][0], DimensionaSecao(M, 60.0f, 40.0f, k, eps).As);
  // A thin flange does not carry it: the web width is used.
  m.blinhaVao[1] = 20.0f;
  m.hlinhaVao[1] = 1.0f;
  r = Calcula(m);
  EXPECT_FLOAT_EQ(r.AcoVao[1][0], DimensionaSecao(r.MomentoVao[1], 15.0f, 40.0f, k, eps).As);
}

TEST(Dimensionamento, ExtremosSemiEngastados) {
  ModeloViga m = Viga({5.0f}, 1000.0f);
  m.LarguraApoio[1] = m.LarguraApoio[2] = 200.0f;
  ParametrosViga p;
  ResultadoViga r = Calcula(m, p);
  EXPECT_FLOAT_EQ(r.WengEsqAs, 1.0f);  // 113,01 tf·cm on 15 x 40
  EXPECT_FLOAT_EQ(r.MomentoApoio[1], 0.0f);
  EXPECT_FLOAT_EQ(r.AcoApoio[1][0], 0.0f);
  p.engaste = 1;
  r = Calcula(m, p);
  EXPECT_NEAR(r.MomentoApoio[1], -113.011f, 1e-3f);
  EXPECT_NEAR(r.MomentoApoio[2], -113.011f, 1e-3f);
  EXPECT_FLOAT_EQ(r.AcoApoio[1][0], 1.0f);
  EXPECT_FLOAT_EQ(r.AcoApoio[2][0], 1.0f);
  EXPECT_EQ(r.QtdBarrasApoio[1], 2);  // one bar of 12,5 becomes two
  EXPECT_EQ(r.BitolaApoio[1], 3);     // no top reference area: the bottom diameter
}

TEST(Cortante, LimiteDaBielaComTolerancia) {
  // 18 tf at each end: 1,4 x 18 = 25,2 tf against VRd2 = 24,408 tf.
  const ModeloViga m = Viga({5.0f}, 7050.0f);
  ParametrosViga p;
  ResultadoViga r = Calcula(m, p);
  EXPECT_FLOAT_EQ(r.CortanteEsq[1], 18.0f);
  EXPECT_EQ(r.ProblemaCortante, 1);
  p.tolecort = 5.0f;  // 1,05 x 24,408 = 25,63
  EXPECT_EQ(Calcula(m, p).ProblemaCortante, 0);
  // Asw = 100 (1,4 x 18000 - 0,42 fctm bw d / 1,4) / (0,9 d fywd)
  const float fctm = 25.649639f, d = 37.5f;
  const float esperado = 100.0f * (1.4f * 18000.0f - 0.42f * fctm * 15.0f * d / 1.4f) / (0.9f * d * 4347.826f);
  EXPECT_NEAR(r.AswVao[1][0], std::floor(100.0f * esperado) / 100.0f, 0.011f);
  // A span of 0,2 m or less is never flagged; a cantilever always is.
  const ModeloViga curto = Viga({0.2f}, 400000.0f);
  EXPECT_EQ(Calcula(curto).ProblemaCortante, 0);
  ModeloViga balanco = Viga({5.0f}, 100.0f);
  Balanco(balanco, 0, 1.0f, 40000.0f);
  EXPECT_EQ(Calcula(balanco).ProblemaCortante, 1);
}

TEST(Torcao, CargasExcentricas) {
  ModeloViga m = Viga({5.0f}, 1000.0f);
  m.DistanciaMeioTrecho[1][1] = 0.1f;
  ParametrosViga p;
  p.engaste = 1;
  ResultadoViga r = Calcula(m, p);
  // T = 1150 x 5 x 0,1 / 10 = 57,5 tf·cm; he = 2,5, Ae = 37,5 x 12,5, u = 100 cm.
  EXPECT_FLOAT_EQ(r.TorcaoExcentrica[1][1], 57.5f);
  EXPECT_EQ(r.ProblemaTorcao, 0);
  const float fyd = 50.0f / 11.5f, Ae = 468.75f;
  EXPECT_NEAR(r.AcoVao[1][0], 3.42f + 0.5f * 100.0f * 57.5f / (Ae * fyd), 1e-4f);
  EXPECT_NEAR(r.AswVao[1][0], 1.53f + 0.5f * 100.0f * 57.5f / (Ae * fyd), 1e-4f);  // per metre
  // Without the switch the eccentric loads bring no torsion.
  p.ConsideraTorcao = 0;
  r = Calcula(m, p);
  EXPECT_FLOAT_EQ(r.TorcaoExcentrica[1][1], 0.0f);
  EXPECT_FLOAT_EQ(r.AcoVao[1][0], 3.42f);
  // Twice the lever arm: tau = 0,049 > 0,27 fcd = 0,0482 tf/cm².
  p.ConsideraTorcao = 1;
  m.DistanciaMeioTrecho[1][1] = 0.2f;
  r = Calcula(m, p);
  EXPECT_EQ(r.ProblemaTorcao, 1);
  EXPECT_FLOAT_EQ(r.AcoVao[1][0], 3.42f);
  // The whole calculation ends with the message asking for a larger section.
  MessageLog log;
  ModeloViga copia = m;
  ASSERT_TRUE(CalculaViga(copia, p, OpcoesAltura{}, r, &log));
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_EQ(log.msgs[0].texto, "Viga 7 , aumente a dimensão para combater a  torção");
  // Torsion is designed only with semi-fixed ends.
  p.engaste = 0;
  EXPECT_EQ(Calcula(m, p).ProblemaTorcao, 0);
}

// 15 x 40, 5 m, 1150 kgf/m: Ma = 3,59 tf·m. The cracking moment in consistent units
// is 1,351 tf·m, so the span cracks: Ieq from Branson, EI = 1094,8 tf·m².
TEST(Flecha, FissuradaContraBruta) {
  const ResultadoViga r = Calcula(Viga({5.0f}, 1000.0f));
  EXPECT_NEAR(r.Flecha[1], 2.1029f, 0.002f);
  EXPECT_EQ(r.ProblemaFlecha, 1);  // above 5 / 2,5 = 2,0 cm
  EXPECT_FLOAT_EQ(r.FlechaVariavel[1], 0.0f);
  // A light 3 m span stays below the cracking moment: gross inertia.
  const ResultadoViga leve = Calcula(Viga({3.0f}, 350.0f));
  EXPECT_NEAR(leve.Flecha[1], 0.068134f, 1e-4f);
  EXPECT_EQ(leve.ProblemaFlecha, 0);
}

// A central point load on a simple span adds P L³ / (48 EI) (gross section here).
TEST(Flecha, CargaConcentradaNoMeioDoVao) {
  ModeloViga m = Viga({4.0f}, 0.0f);
  m.NumeroDeCargas[1] = 2;
  m.ComprimentoTrecho[1][1] = m.ComprimentoTrecho[1][2] = 2.0f;
  const float semCarga = Calcula(m).Flecha[1];
  m.CargaConcentrada[1][1] = 500.0f;
  const ResultadoViga r = Calcula(m);
  EXPECT_FLOAT_EQ(r.MomentoVao[1], 80.0f);  // 300 + 500 kgf·m, below cracking
  EXPECT_NEAR(r.Flecha[1] - semCarga, 0.5f * 64.0f / (48.0f * 1904.0f) * 246.0f, 1e-4f);
  // A span of 8 cm or less has no deflection.
  EXPECT_FLOAT_EQ(Calcula(Viga({0.08f}, 1000.0f)).Flecha[1], 0.0f);
}

TEST(Flecha, CargaVariavelEFluencia) {
  ModeloViga m = Viga({3.0f}, 350.0f);
  m.QQAdic[1][1] = 200.0f;  // of the 500 kgf/m, 200 variable: qm = 300 + 60
  ParametrosViga p;
  ResultadoViga r = Calcula(m, p);
  const float gross = 0.068134f * 360.0f / 500.0f;
  EXPECT_NEAR(r.Flecha[1], gross, 1e-4f);
  EXPECT_NEAR(r.FlechaVariavel[1], gross * 200.0f / 360.0f, 1e-4f);
  // Hanger bars as compression steel: 0,4 cm² over 15 x 37,5 -> 1,46 / (1 + 50 rho').
  p.estribo_direto = 1;
  r = Calcula(m, p);
  const float af = 1.46f / (1.0f + 50.0f * 0.4f / (37.5f * 15.0f));
  EXPECT_NEAR(r.Flecha[1], gross / 2.46f * (1.0f + af), 1e-4f);
}

TEST(Flecha, BalancoUsaInerciaBruta) {
  ModeloViga m = Viga({5.0f}, 1000.0f);
  Balanco(m, 2, 1.5f, 1000.0f);
  const ResultadoViga r = Calcula(m);
  // 1150 x 1,5^4 / (8 EI), EI = 2 380 000 x 0,0008, x 2,46 x 100.
  const float esperado = 1.15f * 1.5f * 1.5f * 1.5f * 1.5f / (8.0f * 1904.0f) * 246.0f;
  EXPECT_NEAR(r.Flecha[2], esperado, 1e-4f);
}

// Crack width of the simple 5 m span: x = 13,34 cm, sigma_s = 2951,5 kgf/cm²,
// w1 = 0,2156 mm, w2 = 0,1491 mm.
TEST(Fissuracao, AberturaEmTornoDoLimite) {
  const ModeloViga m = Viga({5.0f}, 1000.0f);
  ParametrosViga p;
  ResultadoViga r = Calcula(m, p);
  struct Caso {
    float classe, tolerancia;
    int marca;
  } casos[] = {
      {3.0f, 0.0f, 0},   // 0,3 mm
      {1.0f, 0.0f, 9},   // 0,1 mm
      {1.0f, 45.0f, 9},  // 0,145 mm
      {1.0f, 55.0f, 0},  // 0,155 mm
  };
  for (const auto& c : casos) {
    p.Vfissura = c.classe;
    p.tolefissura = c.tolerancia;
    VerificaFissuracao(m, p, r);
    EXPECT_NEAR(r.AberturaFissura[1], 0.149064f, 2e-5f);
    EXPECT_EQ(r.FissuraVao[1], c.marca) << c.classe << " " << c.tolerancia;
    EXPECT_EQ(r.ProblemaFissura, c.marca ? 1 : 0);
  }
}

TEST(Fissuracao, MesaESemMomento) {
  ModeloViga m = Viga({5.0f}, 1000.0f);
  m.blinhaVao[1] = 60.0f;
  m.hlinhaVao[1] = 5.0f;  // axis below the flange
  ParametrosViga p;
  ResultadoViga r = Calcula(m, p);
  VerificaFissuracao(m, p, r);
  EXPECT_TRUE(std::isfinite(r.AberturaFissura[1]));
  EXPECT_GT(r.AberturaFissura[1], 0.0f);
  // A zero span moment is never marked.
  r.MomentoVao[1] = 0.0f;
  p.Vfissura = 0.0f;
  VerificaFissuracao(m, p, r);
  EXPECT_EQ(r.FissuraVao[1], 0);
}

TEST(Validacao, RecusaDivisoresNulos) {
  struct Caso {
    const char* nome;
    void (*muda)(ModeloViga&);
    const char* texto;
  } casos[] = {
      {"sem vãos", [](ModeloViga& m) { m.NumeroDeVaos = 0; }, "Viga 7: 0 vãos"},
      {"vão nulo", [](ModeloViga& m) { m.ComprimentoVao[2] = 0.0f; }, "Viga 7, vão 2: comprimento nulo."},
      {"bw nulo", [](ModeloViga& m) { m.bwVao[1] = 0.0f; }, "Viga 7, vão 1: largura bw nula."},
      {"h nulo", [](ModeloViga& m) { m.hVao[2] = 0.0f; }, "Viga 7, vão 2: altura h nula."},
      {"h raso", [](ModeloViga& m) { m.hVao[2] = 6.0f; }, "Viga 7, vão 2: altura de 6 cm insuficiente"},
      {"trechos", [](ModeloViga& m) { m.NumeroDeCargas[1] = 11; }, "Viga 7, vão 1: 11 trechos"},
      {"balanço", [](ModeloViga& m) { Balanco(m, 3, 1.0f, 100.0f); m.hVao[3] = 0.0f; },
       "Viga 7, balanço direito: altura h nula."},
  };
  for (const auto& c : casos) {
    ModeloViga m = Viga({5.0f, 4.0f}, 1000.0f);
    c.muda(m);
    MessageLog log;
    ResultadoViga r;
    r.MomentoVao[1] = 123.0f;
    EXPECT_FALSE(CalculaPasso(m, ParametrosViga{}, r, &log)) << c.nome;
    ASSERT_EQ(log.msgs.size(), 1u) << c.nome;
    EXPECT_EQ(log.msgs[0].titulo, kTituloCritica);
    EXPECT_NE(log.msgs[0].texto.find(c.texto), std::string::npos) << log.msgs[0].texto;
    EXPECT_FLOAT_EQ(r.MomentoVao[1], 0.0f);
  }
  // Eleven spans leave no room for a right cantilever in the record.
  ModeloViga m = Viga(std::vector<float>(11, 4.0f), 1000.0f);
  EXPECT_EQ(ValidaModelo(m, ParametrosViga{}), "");
  Balanco(m, 12, 1.0f, 500.0f);
  EXPECT_NE(ValidaModelo(m, ParametrosViga{}).find("11 vãos"), std::string::npos);
}

TEST(Altura, DezPorCentoEPassoNulo) {
  ModeloViga m = Viga({4.0f, 6.5f}, 1000.0f);
  OpcoesAltura o;
  o.dezPorCento = true;
  o.hProposta = 40.0f;
  o.Hmm = 5.0f;
  ResultadoViga r;
  MessageLog log;
  ASSERT_TRUE(CalculaViga(m, ParametrosViga{}, o, r, &log));
  for (int v = 0; v <= 3; ++v) EXPECT_FLOAT_EQ(m.hVao[v], 65.0f) << v;
  // The least height is the floor's default height, not the proposed one:
  // 4,00 m alone gives 40 cm over a default of 35, whatever AltProp says;
  // with "H Mínimo" the proposed 60 cm becomes the default and the least.
  const struct {
    bool hMinimo;
    float esperado;
  } casos[] = {{false, 40.0f}, {true, 60.0f}};
  for (const auto& c : casos) {
    ModeloViga so = Viga({4.0f}, 1000.0f);
    OpcoesAltura a = o;
    a.hProposta = 60.0f;
    a.hPavimento = 35.0f;
    a.hMinimo = c.hMinimo;
    ASSERT_TRUE(CalculaViga(so, ParametrosViga{}, a, r, &log));
    EXPECT_FLOAT_EQ(so.hVao[1], c.esperado) << c.hMinimo;
  }
  o.Hmm = 0.0f;
  EXPECT_FALSE(CalculaViga(m, ParametrosViga{}, o, r, &log));
  ASSERT_EQ(log.msgs.size(), 1u);
  EXPECT_NE(log.msgs[0].texto.find("Viga 7"), std::string::npos);
}

TEST(Altura, SubArmacaoSobeAteArmaduraSimples) {
  ModeloViga m = Viga({5.0f}, 3000.0f);  // doubly reinforced at 40 cm
  OpcoesAltura o;
  o.subArmacao = true;
  o.Hmm = 5.0f;
  ResultadoViga r;
  ASSERT_TRUE(CalculaViga(m, ParametrosViga{}, o, r, nullptr));
  EXPECT_EQ(r.ProblemaArmaduraDupla, 0);
  EXPECT_FLOAT_EQ(m.hVao[1], 45.0f);
}

// After the tenth pass the raised height is checked too: a beam that still
// needs compression steel keeps its flag, with results of the stored height.
TEST(Altura, AlturaDoDecimoPassoEVerificada) {
  ModeloViga m = Viga({5.0f}, 8000.0f);
  OpcoesAltura o;
  o.subArmacao = true;
  o.Hmm = 0.5f;
  ResultadoViga r;
  ASSERT_TRUE(CalculaViga(m, ParametrosViga{}, o, r, nullptr));
  EXPECT_FLOAT_EQ(m.hVao[1], 45.0f);
  EXPECT_FLOAT_EQ(r.hVao[1], 45.0f);
  EXPECT_EQ(r.ProblemaArmaduraDupla, 1);
}

// Every generated beam gives finite results.
TEST(Dimensionamento, VigasGeradasSemNaN) {
  for (uint32_t i = 1; i <= 199; ++i) {
    const ModeloViga m = teste::VigaGerada(i);
    ParametrosViga p;
    p.engaste = static_cast<int>(i % 2);
    ResultadoViga r = Calcula(m, p);
    VerificaFissuracao(m, p, r);
    for (int v = 0; v < kVaos; ++v) {
      ASSERT_TRUE(std::isfinite(r.MomentoVao[v]) && std::isfinite(r.MomentoApoio[v]) && std::isfinite(r.Flecha[v]) &&
                  std::isfinite(r.AswVao[v][0]) && std::isfinite(r.AcoVao[v][0]) && std::isfinite(r.AcoApoio[v][0]) &&
                  std::isfinite(r.AberturaFissura[v]) && std::isfinite(r.CortanteEsq[v]))
          << "viga " << i << " vão " << v;
    }
  }
}

// Sections and loads a record can hold but no beam has (a width of 3,7e19 cm
// came from a damaged beam file): the passes end with bar and stirrup counts
// held by the checked count helper, never an undefined conversion.
TEST(ValoresExtremos, ContagensLimitadas) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Caso {
    const char* nome;
    float q, bw, h;
  } casos[] = {
      {"largura 3,7e19 cm", 1000.0f, 3.7e19f, 40.0f},
      {"carga 1e30 kgf/m", 1e30f, 15.0f, 40.0f},
      {"altura 1e20 cm", 1000.0f, 15.0f, 1e20f},
      {"largura infinita", 1000.0f, kInf, 40.0f},
      {"largura de 1e-30 cm", 1000.0f, 1e-30f, 40.0f},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const ModeloViga m = Viga({5.0f, 4.0f}, c.q, c.bw, c.h);
    ParametrosViga p;
    ResultadoViga r;
    MessageLog log;
    if (!CalculaPasso(m, p, r, &log)) continue;
    VerificaFlecha(m, p, r);
    VerificaFissuracao(m, p, r);
    for (int v = 0; v < kVaos; ++v) {
      EXPECT_GE(r.QtdEstribosVao[v], 0) << v;
      EXPECT_LE(r.QtdEstribosVao[v], kLimiteContagem) << v;
      EXPECT_GE(r.QtdBarrasVao[v], 0) << v;
      EXPECT_LE(r.QtdBarrasVao[v], kLimiteContagem) << v;
      EXPECT_GE(r.QtdBarrasApoio[v], 0) << v;
      EXPECT_LE(r.QtdBarrasApoio[v], kLimiteContagem) << v;
    }
  }
}

}  // namespace
}  // namespace vz::travex::calc
