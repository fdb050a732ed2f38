// Continuous-beam analysis against hand-computed tables and against an independent
// stiffness-matrix solution.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "travex/calc/tests/ModeloTeste.h"
#include "travex/calc/viga.h"

namespace vz::travex::calc {
namespace {

using teste::Balanco;
using teste::Viga;

ResultadoViga Analisa(const ModeloViga& m, const ParametrosViga& p = {}) {
  EXPECT_EQ(ValidaModelo(m, p), "");
  ResultadoViga r;
  AnalisaViga(m, p, r);
  return r;
}

TEST(PesoProprio, SecaoRetangularETe) {
  struct Caso {
    float bw, h, bf, hf, esperado;
  } casos[] = {
      {20, 50, 0, 0, 250.0f},   // web only
      {20, 50, 80, 10, 400.0f}, // 2500 x (0.08 + 0.08)
      {20, 50, 20, 50, 250.0f}, // flange is the whole section
      {15, 40, 0, 0, 150.0f},
  };
  for (const auto& c : casos) EXPECT_NEAR(PesoProprio(c.bw, c.h, c.bf, c.hf), c.esperado, 1e-3f) << c.bw << "x" << c.h;
}

// fck 250, 15 x 40, 1000 kgf/m + 150 self weight = 1150 kgf/m, L = 5 m.
TEST(AnaliseViga, VaoSimplesmenteApoiado) {
  const ResultadoViga r = Analisa(Viga({5.0f}, 1000.0f));
  EXPECT_FLOAT_EQ(r.CargaComPeso[1][1], 1150.0f);
  EXPECT_FLOAT_EQ(r.CortanteEsq[1], 2.875f);  // qL/2 = 2875 kgf
  EXPECT_FLOAT_EQ(r.CortanteDir[1], 2.875f);
  EXPECT_FLOAT_EQ(r.MomentoVao[1], 359.0f);   // qL²/8 = 3593,75 kgf·m -> 359 tf·cm
  EXPECT_FLOAT_EQ(r.Yfloat[1], 2.5f);
  EXPECT_FLOAT_EQ(r.MomentoApoio[1], 0.0f);
  EXPECT_FLOAT_EQ(r.MomentoApoio[2], 0.0f);
  EXPECT_FLOAT_EQ(r.MomentoNulo[1][0], 0.0f);
  EXPECT_FLOAT_EQ(r.MomentoNulo[1][1], 5.0f);
  // The fixed-support case of a lone span is the simple one.
  EXPECT_FLOAT_EQ(r.CortanteEngastado[1], 2875.0f);
  EXPECT_FLOAT_EQ(r.MomentoEsqGoverno[1], 0.0f);
  EXPECT_FLOAT_EQ(r.MomentoDirGoverno[1], 0.0f);
}

TEST(AnaliseViga, DoisVaosIguais) {
  const ResultadoViga r = Analisa(Viga({5.0f, 5.0f}, 1000.0f));
  EXPECT_FLOAT_EQ(r.MomentoApoio[2], -360.0f);  // -qL²/8 = -3593,75 kgf·m, rounded down
  EXPECT_FLOAT_EQ(r.MomentoVao[1], 202.0f);     // 2021,5 kgf·m
  EXPECT_FLOAT_EQ(r.MomentoVao[2], 202.0f);
  EXPECT_FLOAT_EQ(r.Yfloat[1], 1.87f);          // 1,875 m rounded down to the cm
  EXPECT_FLOAT_EQ(r.Yfloat[2], 3.12f);
  // Shears from the rounded support moment: dV = 360 x 10 / 5 = 720 kgf.
  EXPECT_FLOAT_EQ(r.CortanteEsq[1], 2.155f);
  EXPECT_FLOAT_EQ(r.CortanteDir[1], 3.595f);
  EXPECT_FLOAT_EQ(r.CortanteEsq[2], 3.595f);
  EXPECT_FLOAT_EQ(r.CortanteDir[2], 2.155f);
  EXPECT_NEAR(r.CortanteDir[1] + r.CortanteEsq[2], 7.19f, 1e-5f);  // middle reaction
  EXPECT_FLOAT_EQ(r.MomentoNulo[1][0], 0.0f);
  EXPECT_FLOAT_EQ(r.MomentoNulo[1][1], 3.75f);
  EXPECT_NEAR(r.MomentoNulo[2][0], 1.25f, 1e-6f);
  EXPECT_FLOAT_EQ(r.MomentoNulo[2][1], 5.0f);
}

TEST(AnaliseViga, TresVaosIguais) {
  const ResultadoViga r = Analisa(Viga({5.0f, 5.0f, 5.0f}, 1000.0f));
  // -0,1 qL² = -2875 kgf·m at both interior supports.
  EXPECT_FLOAT_EQ(r.MomentoApoio[2], -288.0f);
  EXPECT_FLOAT_EQ(r.MomentoApoio[3], -288.0f);
  EXPECT_FLOAT_EQ(r.MomentoVao[1], 230.0f);  // 0,08 qL²
  EXPECT_FLOAT_EQ(r.MomentoVao[3], 230.0f);
  // Middle span: 0,025 qL² continuous is below qL²/24 = 1197,9 with fixed supports.
  EXPECT_FLOAT_EQ(r.MomentoVao[2], 119.0f);
  EXPECT_NEAR(r.MomentoEsqGoverno[2], -2395.833f, 0.01f);
  EXPECT_NEAR(r.MomentoDirGoverno[2], -2395.833f, 0.01f);
  EXPECT_FLOAT_EQ(r.CortanteEsq[1], 2.299f);  // dV = 576
  EXPECT_FLOAT_EQ(r.CortanteDir[1], 3.451f);
  EXPECT_FLOAT_EQ(r.CortanteEsq[2], 2.875f);
  EXPECT_FLOAT_EQ(r.CortanteDir[2], 2.875f);
}

TEST(AnaliseViga, BalancoEsquerdo) {
  ModeloViga m = Viga({5.0f}, 1000.0f);
  Balanco(m, 0, 1.5f, 1000.0f);
  const ResultadoViga r = Analisa(m);
  EXPECT_FLOAT_EQ(r.MomentoBalancoEsq, 1293.75f);  // 1150 x 1,5² / 2
  EXPECT_FLOAT_EQ(r.CortanteDir[0], 1.725f);
  EXPECT_FLOAT_EQ(r.CortanteEsq[0], 0.0f);
  EXPECT_FLOAT_EQ(r.MomentoApoio[1], -130.0f);
  EXPECT_FLOAT_EQ(r.MomentoApoio[2], 0.0f);
  EXPECT_FLOAT_EQ(r.MomentoVao[1], 297.0f);  // -1293,75 + 3133,75² / 2300
  EXPECT_FLOAT_EQ(r.CortanteEsq[1], 3.135f);
  EXPECT_FLOAT_EQ(r.CortanteDir[1], 2.615f);
  EXPECT_NEAR(r.MomentoNulo[1][0], 0.45f, 1e-6f);
  EXPECT_FLOAT_EQ(r.MomentoNulo[1][1], 5.0f);
  // With the left cantilever the fixed-support case fixes both ends.
  EXPECT_FLOAT_EQ(r.MomentoEsqGoverno[1], -1293.75f);  // continuous values govern
  EXPECT_NEAR(r.CortanteEngastado[1], 2875.0f, 0.01f);  // symmetric fixed ends
  // No semi-fixed moment at an end with a cantilever.
  EXPECT_FLOAT_EQ(r.WengEsq, 0.0f);
  EXPECT_LT(r.WengDir, 0.0f);
}

// The same beam read from the other end gives the mirrored results.
TEST(AnaliseViga, BalancoDireitoEspelhaOEsquerdo) {
  ModeloViga e = Viga({4.0f, 6.0f}, 900.0f);
  Balanco(e, 0, 1.2f, 700.0f);
  ModeloViga d = Viga({6.0f, 4.0f}, 900.0f);
  Balanco(d, 3, 1.2f, 700.0f);
  const ResultadoViga re = Analisa(e), rd = Analisa(d);
  EXPECT_FLOAT_EQ(re.MomentoBalancoEsq, rd.MomentoBalancoDir);
  EXPECT_FLOAT_EQ(re.CortanteDir[0], rd.CortanteEsq[3]);
  for (int s = 1; s <= 3; ++s) EXPECT_NEAR(re.MomentoApoio[s], rd.MomentoApoio[4 - s], 1.0f) << s;
  for (int v = 1; v <= 2; ++v) {
    EXPECT_NEAR(re.MomentoVao[v], rd.MomentoVao[3 - v], 1.0f) << v;
    EXPECT_NEAR(re.CortanteEsq[v], rd.CortanteDir[3 - v], 0.002f) << v;
  }
}

// A short middle span between two long ones hogs over its whole length: no zero
// point, and its fixed-support case (qL²/24) sets the span moment.
TEST(AnaliseViga, VaoSemMudancaDeSinal) {
  const ResultadoViga r = Analisa(Viga({8.0f, 1.0f, 8.0f}, 1000.0f));
  EXPECT_LT(r.MomentoApoio[2], -500.0f);
  EXPECT_FLOAT_EQ(r.MomentoNulo[2][0], -1.0f);
  EXPECT_FLOAT_EQ(r.MomentoNulo[2][1], -1.0f);
  EXPECT_FLOAT_EQ(r.MomentoVao[2], 4.0f);  // 1150 / 24 = 47,9 kgf·m
  EXPECT_NEAR(r.MomentoEsqGoverno[2], -95.833f, 1e-3f);
}

// A beam on one support: a 7 cm stub of 800 kgf/m and the cantilever beyond it.
TEST(AnaliseViga, UmApoioComBalanco) {
  ModeloViga m = Viga({0.07f}, 800.0f);
  Balanco(m, 2, 2.0f, 1000.0f);
  const ResultadoViga r = Analisa(m);
  EXPECT_FLOAT_EQ(r.MomentoBalancoDir, 2300.0f);  // 1150 x 2² / 2
  EXPECT_FLOAT_EQ(r.MomentoApoio[2], -230.0f);
  EXPECT_FLOAT_EQ(r.CortanteEsq[2], 2.3f);
}

TEST(AnaliseViga, BalancoSemMomentoDesaparece) {
  ModeloViga m = Viga({5.0f}, 1000.0f);
  m.bwVao[0] = 15.0f;  // a web but no length and no load
  m.hVao[0] = 40.0f;
  const ResultadoViga r = Analisa(m);
  EXPECT_FLOAT_EQ(r.bwVao[0], 0.0f);
  EXPECT_FLOAT_EQ(r.MomentoBalancoEsq, 0.0f);
  EXPECT_FLOAT_EQ(r.MomentoVao[1], 359.0f);
}

TEST(AnaliseViga, ReducaoDosMomentosDeApoio) {
  struct Caso {
    int rebaixo;
    float apoio, vao;
  } casos[] = {
      {0, -360.0f, 202.0f},
      {20, -288.0f, 230.0f},   // 0,8 x -3593,75 = -2875; RA = 2300 -> 2300 kgf·m
      {100, 0.0f, 359.0f},     // interior supports free: simple spans
  };
  for (const auto& c : casos) {
    ParametrosViga p;
    p.rebaixoeixo = c.rebaixo;
    const ResultadoViga r = Analisa(Viga({5.0f, 5.0f}, 1000.0f), p);
    EXPECT_FLOAT_EQ(r.MomentoApoio[2], c.apoio) << c.rebaixo;
    EXPECT_FLOAT_EQ(r.MomentoVao[1], c.vao) << c.rebaixo;
    EXPECT_FLOAT_EQ(r.MomentoApoio[1], 0.0f);
  }
}

// Spans 2, 5 and 9 m: the short first span lets support 2 sag (+427,7 kgf·m), so the
// middle span is governed by its fixed-end case (-qL²/12 = -2395,8 kgf·m). A support
// at least a quarter of the storey height wide (2,8 m -> 70 cm) takes that moment.
TEST(AnaliseViga, ApoioLargo) {
  struct Caso {
    float larguraMm, esperado;
  } casos[] = {{690.0f, 42.0f}, {700.0f, -240.0f}};
  for (const auto& c : casos) {
    ModeloViga m = Viga({2.0f, 5.0f, 9.0f}, 1000.0f);
    m.LarguraApoio[2] = c.larguraMm;
    const ResultadoViga r = Analisa(m);
    EXPECT_FLOAT_EQ(r.MomentoApoio[2], c.esperado) << c.larguraMm;
    EXPECT_NEAR(r.MomentoEsqGoverno[2], -2395.833f, 0.01f);
    EXPECT_FLOAT_EQ(r.MomentoApoio[3], -885.0f);  // -8845,1 kgf·m, unchanged
  }
}

TEST(AnaliseViga, ExtremosSemiEngastados) {
  ModeloViga m = Viga({5.0f}, 1000.0f);
  m.LarguraApoio[1] = m.LarguraApoio[2] = 200.0f;
  const ResultadoViga r = Analisa(m);
  // Column 15 x 20 cm, 1,4 m long, against the 15 x 40 beam of 5 m:
  // r_c = 3 (0,15 x 0,2³/12)/1,4, r_b = 3 (0,15 x 0,4³/12)/5, f = 2 r_c/(r_b + 2 r_c).
  EXPECT_NEAR(r.fvige, 0.4716981f, 1e-6f);
  EXPECT_NEAR(r.fpie, 0.2358491f, 1e-6f);
  EXPECT_NEAR(r.fvigd, 0.4716981f, 1e-6f);
  EXPECT_NEAR(r.WengEsq, -113.0110f, 1e-3f);  // -qL²/12 x f / 10
  EXPECT_NEAR(r.WengDir, -113.0110f, 1e-3f);
}

// Support moments by the stiffness method: beam elements between every load-row end,
// double precision, Gaussian elimination. Sagging moments positive, kgf and m.
std::vector<double> MomentosPorRigidez(const ModeloViga& m, const ResultadoViga& r) {
  struct No {
    double x;
    bool apoio;
    double P;
  };
  struct Elem {
    int a, b;
    double L, EI, q;
  };
  std::vector<No> nos;
  std::vector<Elem> els;
  std::vector<int> noApoio(kVaos, -1);
  const int n = m.NumeroDeVaos;
  double x = 0.0;
  nos.push_back({0.0, r.bwVao[0] <= 0.0f, 0.0});
  for (int v = 0; v <= n + 1; ++v) {
    if ((v == 0 || v == n + 1) && r.bwVao[v] <= 0.0f) continue;
    if (v == 1) noApoio[1] = static_cast<int>(nos.size()) - 1, nos.back().apoio = true;
    const double I = static_cast<double>(m.bwVao[v]) * m.hVao[v] * m.hVao[v] * m.hVao[v] / 12.0;
    for (int j = 1; j <= m.NumeroDeCargas[v]; ++j) {
      const double l = m.ComprimentoTrecho[v][j];
      x += l;
      nos.push_back({x, false, m.CargaConcentrada[v][j]});
      els.push_back({static_cast<int>(nos.size()) - 2, static_cast<int>(nos.size()) - 1, l, I, r.CargaComPeso[v][j]});
    }
    if (v >= 1 && v <= n) noApoio[v + 1] = static_cast<int>(nos.size()) - 1, nos.back().apoio = true;
  }
  const int N = 2 * static_cast<int>(nos.size());
  std::vector<std::vector<double>> K(N, std::vector<double>(N + 1, 0.0));
  for (size_t i = 0; i < nos.size(); ++i) K[2 * i][N] -= nos[i].P;  // downward point loads
  for (const Elem& e : els) {
    const double L = e.L, k = e.EI / (L * L * L);
    const double ke[4][4] = {{12 * k, 6 * L * k, -12 * k, 6 * L * k},
                             {6 * L * k, 4 * L * L * k, -6 * L * k, 2 * L * L * k},
                             {-12 * k, -6 * L * k, 12 * k, -6 * L * k},
                             {6 * L * k, 2 * L * L * k, -6 * L * k, 4 * L * L * k}};
    const double fe[4] = {-e.q * L / 2, -e.q * L * L / 12, -e.q * L / 2, e.q * L * L / 12};
    const int g[4] = {2 * e.a, 2 * e.a + 1, 2 * e.b, 2 * e.b + 1};
    for (int i = 0; i < 4; ++i) {
      K[g[i]][N] += fe[i];
      for (int j = 0; j < 4; ++j) K[g[i]][g[j]] += ke[i][j];
    }
  }
  for (size_t i = 0; i < nos.size(); ++i)
    if (nos[i].apoio) {
      const int d = 2 * static_cast<int>(i);
      for (int j = 0; j <= N; ++j) K[d][j] = 0.0;
      for (int j = 0; j < N; ++j) K[j][d] = 0.0;
      K[d][d] = 1.0;
    }
  for (int c = 0; c < N; ++c) {
    int piv = c;
    for (int i = c + 1; i < N; ++i)
      if (std::fabs(K[i][c]) > std::fabs(K[piv][c])) piv = i;
    std::swap(K[c], K[piv]);
    for (int i = 0; i < N; ++i) {
      if (i == c || K[i][c] == 0.0) continue;
      const double f = K[i][c] / K[c][c];
      for (int j = c; j <= N; ++j) K[i][j] -= f * K[c][j];
    }
  }
  std::vector<double> u(N);
  for (int i = 0; i < N; ++i) u[i] = K[i][N] / K[i][i];
  // Moment at a support: the right-end moment of the element ending there, or minus
  // the left-end moment of the element starting there.
  std::vector<double> M(kVaos, 0.0);
  for (int s = 1; s <= n + 1; ++s) {
    const int no = noApoio[s];
    for (const Elem& e : els) {
      if (e.b != no) continue;
      const double L = e.L, k = e.EI / (L * L * L);
      const double ua[4] = {u[2 * e.a], u[2 * e.a + 1], u[2 * e.b], u[2 * e.b + 1]};
      const double m2 = k * (6 * L * ua[0] + 2 * L * L * ua[1] - 6 * L * ua[2] + 4 * L * L * ua[3]) -
                        e.q * L * L / 12;
      M[s] = m2;
    }
    if (no == 0) M[s] = 0.0;
  }
  return M;
}

// Spans, sections, partial loads, point loads and a cantilever that the three-moment
// solution and the stiffness solution must agree on, and the generated beams.
TEST(AnaliseViga, ConfereComMetodoDaRigidez) {
  std::vector<ModeloViga> casos;
  ModeloViga m = Viga({4.2f, 6.5f, 3.1f, 5.4f}, 0.0f, 15.0f, 40.0f);
  m.hVao[2] = 60.0f;
  m.bwVao[3] = 20.0f;
  for (int v = 1; v <= 4; ++v) {
    const float L = m.ComprimentoVao[v];
    m.NumeroDeCargas[v] = 3;
    m.ComprimentoTrecho[v][1] = 0.3f * L;
    m.ComprimentoTrecho[v][2] = 0.5f * L;
    m.ComprimentoTrecho[v][3] = L - 0.8f * L;
    m.CargaDistribuida[v][1] = 800.0f + 100.0f * v;
    m.CargaDistribuida[v][2] = 1500.0f;
    m.CargaDistribuida[v][3] = 300.0f;
    m.CargaConcentrada[v][1] = 2000.0f * (v % 2);
    m.CargaConcentrada[v][2] = 3500.0f;
  }
  Balanco(m, 5, 1.4f, 900.0f);
  m.CargaConcentrada[5][1] = 1200.0f;
  casos.push_back(m);
  for (uint32_t i = 1; i <= 40; ++i) casos.push_back(teste::VigaGerada(i));

  for (const ModeloViga& c : casos) {
    const ResultadoViga r = Analisa(c);
    const std::vector<double> M = MomentosPorRigidez(c, r);
    for (int s = 1; s <= c.NumeroDeVaos + 1; ++s) {
      // Stored: floor(M / 10) in tf·cm, so within one unit below the exact value.
      const double exato = M[s] / 10.0;
      EXPECT_LE(r.MomentoApoio[s], exato + 0.01) << "viga " << c.NumeroViga << " apoio " << s;
      EXPECT_GT(r.MomentoApoio[s], exato - 1.01) << "viga " << c.NumeroViga << " apoio " << s;
    }
  }
}

}  // namespace
}  // namespace vz::travex::calc
