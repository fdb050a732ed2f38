// Loads conserved on generated buildings: a seeded generator of small
// buildings (column grids of varied spans, beams resting on beams, cantilevers
// at either end of a row, a column starting on a beam of the ground floor with
// a load entered on its roof node, 2 to 6 levels with a repeated floor type),
// each drawn through the plan editor's window and its model written with the
// stand-in slab module, then the stand-in take-off, the beam run of every
// floor and the column program's take-down, checking at each hand-off that
// what leaves one program arrives at the next (CargasConservadas.h). A failing
// building names its seed:
//   VZ_PREDIOS=17 build/percurso/percurso_gerados_tests --gtest_filter='Gerados.SementesPedidas'
// rebuilds seed 17 alone (in CI: Predios/Gerados.Semente/17). A few dozen seeds run with the tests; more with
// VZ_PREDIOS=<first>-<last> (the test Gerados.SementesPedidas).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "colunex/shell/Execucao.h"
#include "colunex/shell/TZCalculaPilar.h"
#include "percurso/LevantamentoCargas.h"
#include "percurso/tests/ArquivosDoPercurso.h"
#include "percurso/tests/CargasConservadas.h"
#include "percurso/tests/PredioNoEditor.h"
#include "platform/dialogs.h"
#include "platform/process.h"
#include "shared/encoding.h"
#include "shared/project.h"
#include "shared/tests/TempBase.h"
#include "shared/textio.h"
#include "shared/ui/TForm3.h"
#include "travex/engine/Arranque.h"
#include "travex/engine/CalculoPiso.h"

namespace fs = std::filesystem;

namespace vz::percurso {
namespace {

const std::string kObra = "CUR01";

// splitmix64: the same buildings from a seed on every machine.
struct Sorteio {
  uint64_t s;
  explicit Sorteio(uint64_t semente) : s(semente * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t proximo() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int inteiro(int de, int ate) { return de + int(proximo() % uint64_t(ate - de + 1)); }
  bool moeda(int porCento) { return inteiro(1, 100) <= porCento; }
};

struct Piso {
  std::string nome;  // Windows-1252
  double peDireito;
  int repete;
};

// A generated building: its floors (the last the foundation), its plan and
// the room names of its slab layer.
struct Gerado {
  std::vector<Piso> pisos;
  teste::Predio predio;
  struct Texto {
    double x, y;
    std::string nome;
  };
  std::vector<Texto> textos;
  double largura = 0, altura = 0;  // the outer walls' rectangle from (0, 0)
  std::string descricao;
};

Gerado gera(uint64_t semente) {
  Sorteio r(semente);
  Gerado g;
  std::ostringstream d;
  // Floors: the roof, a typical floor repeated, the ground floor, the
  // foundation, 2 to 6 levels in all.
  const int tipo = r.inteiro(0, 3);  // repetitions of the typical floor, 0 = none
  const bool terreo = r.moeda(60);
  g.pisos.push_back({"Cobertura", 2.8, 1});
  if (tipo > 0) g.pisos.push_back({"Tipo", 2.8, tipo});
  if (terreo) g.pisos.push_back({"T\xE9rreo", 3.0, 1});
  g.pisos.push_back({"Funda\xE7\xE3o", 1.5, 1});
  d << "níveis:";
  for (const auto& p : g.pisos) d << " " << cp1252ToUtf8(p.nome) << "x" << p.repete;

  // The grid: 2 to 4 lines each way, spans of 2,50 to 5,50 m (5 cm steps),
  // with room for cantilevers on every side.
  const double margem = 1.6;
  std::vector<double> xs{margem}, ys{margem};
  const int nx = r.inteiro(2, 4), ny = r.inteiro(2, 3);
  for (int i = 1; i < nx; ++i) xs.push_back(xs.back() + r.inteiro(50, 110) * 0.05);
  for (int j = 1; j < ny; ++j) ys.push_back(ys.back() + r.inteiro(50, 110) * 0.05);
  g.largura = xs.back() + margem;
  g.altura = ys.back() + margem;
  d << "; eixos x:";
  for (double x : xs) d << " " << x;
  d << "; eixos y:";
  for (double y : ys) d << " " << y;

  // Columns at every crossing, 20 x 20 cm; one of them rectangular.
  auto& P = g.predio.pilares;
  for (double y : ys)
    for (double x : xs) P.push_back({{x, y}});
  auto indice = [&](int i, int j) { return std::size_t(j * nx + i); };
  {
    const std::size_t k = std::size_t(r.inteiro(0, int(P.size()) - 1));
    if (r.moeda(50)) P[k].h = 40;
    else P[k].bw = 40;
    d << "; P" << k + 1 << " " << P[k].bw << "x" << P[k].h;
  }
  // A column starting on a beam of the ground floor: one that a beam passes
  // through (not a corner), with a ground floor of its own below the others.
  int nasce = -1;
  if (terreo && g.pisos.size() >= 3 && r.moeda(60)) {
    std::vector<std::size_t> candidatos;
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const bool cantoX = i == 0 || i == nx - 1, cantoY = j == 0 || j == ny - 1;
        if (!(cantoX && cantoY)) candidatos.push_back(indice(i, j));
      }
    if (!candidatos.empty()) {
      nasce = int(candidatos[std::size_t(r.inteiro(0, int(candidatos.size()) - 1))]);
      P[std::size_t(nasce)].nasceEmViga = true;
      // Kept square so its beams meet its faces where the picks expect them.
      P[std::size_t(nasce)].bw = P[std::size_t(nasce)].h = 20;
      d << "; P" << nasce + 1 << " nasce em viga no térreo";
    }
  }

  // Beams along every grid line from the face of the first column to the
  // face of the last, a row sometimes running on as a cantilever at either
  // end; the picks at a column's face are half its size off its axis.
  auto& V = g.predio.vigas;
  auto meia = [&](std::size_t k, bool emX) { return (emX ? P[k].bw : P[k].h) / 200.0; };
  for (int j = 0; j < ny; ++j) {
    double x0 = xs.front() + meia(indice(0, j), true), x1 = xs.back() - meia(indice(nx - 1, j), true);
    if (r.moeda(25)) {
      x0 = xs.front() - r.inteiro(20, 30) * 0.05;
      d << "; balanço à esquerda em y " << ys[std::size_t(j)];
    }
    if (r.moeda(25)) {
      x1 = xs.back() + r.inteiro(20, 30) * 0.05;
      d << "; balanço à direita em y " << ys[std::size_t(j)];
    }
    V.push_back({{x0, ys[std::size_t(j)]}, {x1, ys[std::size_t(j)]}});
  }
  for (int i = 0; i < nx; ++i)
    V.push_back({{xs[std::size_t(i)], ys.front() + meia(indice(i, 0), false)},
                 {xs[std::size_t(i)], ys.back() - meia(indice(i, ny - 1), false)}});
  // Secondary beams resting on two grid beams, across some bays, with a
  // room name on each side; the other bays get one name.
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      const double xa = xs[std::size_t(i)], xb = xs[std::size_t(i + 1)];
      const double ya = ys[std::size_t(j)], yb = ys[std::size_t(j + 1)];
      // Room names off the middle of the room, as architects place them.
      auto nome = [&](double x0, double y0, double x1, double y1) {
        g.textos.push_back({x0 + (x1 - x0) * r.inteiro(20, 45) / 100.0, y0 + (y1 - y0) * r.inteiro(25, 70) / 100.0,
                            r.moeda(50) ? "Sala" : "Quarto"});
      };
      if (yb - ya >= 4.0 && r.moeda(40)) {
        const double ym = std::round((ya + yb) / 2 * 20) / 20;
        V.push_back({{xa, ym}, {xb, ym}});
        d << "; viga sobre vigas em y " << ym << " de x " << xa << " a " << xb;
        nome(xa, ya, xb, ym);
        nome(xa, ym, xb, yb);
      } else {
        nome(xa, ya, xb, yb);
      }
    }
  // A load entered on the roof's node of the column starting on a beam, which
  // must come down to that beam.
  if (nasce >= 0) {
    P[std::size_t(nasce)].cargaNoPonto = 50.0 * r.inteiro(4, 10);
    d << "; " << P[std::size_t(nasce)].cargaNoPonto << " kgf no ponto de P" << nasce + 1 << " na cobertura";
  }
  g.predio.lajes = int(g.textos.size());
  g.descricao = d.str();
  return g;
}

// The DXF of the generated plan: the outer rectangle on the wall layer, the
// room names on the slab layer, the scale line.
std::string dxf(const Gerado& g) {
  std::string s = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  auto linha = [&](double x1, double y1, double x2, double y2, const char* layer) {
    s += cformat("  0\nLINE\n  8\n%s\n 10\n%.3f\n 20\n%.3f\n 30\n0.0\n 11\n%.3f\n 21\n%.3f\n 31\n0.0\n", layer, x1, y1,
                 x2, y2);
  };
  auto texto = [&](double x, double y, double h, const std::string& t, const char* layer) {
    s += cformat("  0\nTEXT\n  8\n%s\n 10\n%.3f\n 20\n%.3f\n 30\n0.0\n 40\n%.3f\n  1\n%s\n", layer, x, y, h, t.c_str());
  };
  linha(0, 0, g.largura, 0, "PAREDES");
  linha(g.largura, 0, g.largura, g.altura, "PAREDES");
  linha(g.largura, g.altura, 0, g.altura, "PAREDES");
  linha(0, g.altura, 0, 0, "PAREDES");
  for (const auto& t : g.textos) texto(t.x, t.y, 0.15, t.nome, "LAJES");
  linha(0, -1, 5, -1, "ESCALA");
  texto(2, -0.9, 0.15, "5,00", "ESCALA");
  return s + "  0\nENDSEC\n  0\nEOF\n";
}

// The project header with the generated floors in place of the sample's.
std::string cabecalho(const Gerado& g, const std::string& original) {
  std::istringstream in(original);
  std::string l, s;
  for (int i = 0; i < 4 && std::getline(in, l); ++i) s += l + "\n";
  s += std::to_string(g.pisos.size()) + "\n";
  for (std::size_t k = 0; k < 24; ++k) {
    if (k < g.pisos.size()) {
      const Piso& p = g.pisos[k];
      s += p.nome + "\n" + cformat("%f\n%d\n%d\n", p.peDireito, p.repete, k + 1 < g.pisos.size() ? 1 : 0);
    } else {
      s += "(null)\n0.000000\n0\n0\n";
    }
  }
  return s;
}

// The building of `semente` along the road; "" or what failed (the
// expectations report the loads that do not add up).
void percorre(uint64_t semente) {
  const Gerado g = gera(semente);
  SCOPED_TRACE("semente " + std::to_string(semente) + ": " + g.descricao);
  vz::test::TempBase base;
  fs::copy(fs::path(VZ_SOURCE_DIR) / "sample", base.dir(), fs::copy_options::recursive);
  teste::apagaEscritosPeloPercurso(obraDir(kObra), kObra);
  const fs::path edi = caminhoCabecalho(kObra);
  ASSERT_TRUE(writeFileAtomic(edi, cabecalho(g, readWholeFile(edi).value_or(""))));
  ASSERT_TRUE(writeFileAtomic(obraDir(kObra) / "dxfs" / (kObra + "-terreo.dxf"), dxf(g)));
  fs::copy_file(VZ_PLACOR_SUBSTITUTO, base.dir() / "Placor");
  fs::permissions(base.dir() / "Placor", fs::perms::owner_all, fs::perm_options::add);
  auto cab = lerCabecalhoObra(edi);
  ASSERT_TRUE(cab);
  ASSERT_EQ(cab->NumeroDePisos, int32_t(g.pisos.size()));

  // 1. Drawn in the plan editor's window, every floor's model written.
  vz::platform::DialogScript::reset();
  ASSERT_EQ(teste::desenhaPredioNoEditor(kObra, g.predio), "");
  fs::remove(base.dir() / "Placor");

  // 2. Slab module → bars: the stand-in's (25 × 12 + 150) kgf/m² over each
  //    slab's corners reaches the bars of every floor but the foundation.
  const int pisos = cab->NumeroDePisos;
  for (int piso = 1; piso < pisos; ++piso) {
    auto B = lerBarras(caminhoBarras(kObra, piso));
    ASSERT_TRUE(B) << B.erro();
    double nasBarras = 0;
    for (std::size_t i = 1; i < B->size(); ++i)
      nasBarras += (std::floor((*B)[i].ReacaoLaje1) + std::floor((*B)[i].ReacaoLaje2)) * (*B)[i].Comprimento;
    EXPECT_GT(nasBarras, 0.0) << "piso " << piso;
    for (std::size_t i = 1; i < B->size(); ++i) EXPECT_TRUE(std::isfinite((*B)[i].ReacaoLaje1)) << "barra " << i;
  }

  // 3. Take-off, then the beam program floor by floor from the top.
  for (int piso = 1; piso <= pisos; ++piso) {
    const auto r = levantaCargas(kObra, piso);
    ASSERT_TRUE(r) << "levantamento do piso " << piso << ": " << r.erro();
  }
  base.write("Resolvix", "");
  vz::platform::setProcessStarter([](const vz::platform::ProcessRequest&, std::string*) { return true; });
  teste::CargasDoPredio cargas;
  {
    travex::EstadoTravex st;
    MessageLog log;
    travex::iniciaTravex(st, log);
    ASSERT_EQ(teste::mensagensDasVigas(log), "");
    for (int piso = 1; piso < pisos; ++piso) {
      if (piso > 1) {
        travex::fecharArquivosPiso(st);
        st.PisoAtivo = piso;
        ASSERT_EQ(travex::LePonViPi(st, log), travex::ResultadoCarga::Carregado) << teste::mensagensDasVigas(log);
      }
      const auto r = travex::CalculaTodas(st, travex::janelaPadrao(st), log);
      EXPECT_EQ(r.erronocalculo, 0) << teste::mensagensDasVigas(log);
      EXPECT_EQ(teste::mensagensDasVigas(log), "") << "piso " << piso;
      log.msgs.clear();
      st.ArquivoViga.flush();
      st.ArquivoPilar.flush();
      teste::confereVigasDoPiso(kObra, piso, *cab, cargas);
      if (::testing::Test::HasFatalFailure()) return;
    }
    travex::fecharArquivosPiso(st);
  }

  // 4. The take-down: each level's columns receive their floor type's
  //    reactions, and the foundation the building's whole load.
  {
    ::colunex::TZCalculaPilar w;
    TForm3 Form3{&w};
    w.Form3 = &Form3;
    w.esperaDescidaMs = -1;
    w.FormCreate();
    ASSERT_TRUE(w.inicio.configuracaoLida);
    w.Timer2Timer();
    ASSERT_TRUE(w.s.descidaFeita);
    const int32_t niveis = w.s.eng.Numero_de_Pisos;
    double descida = 0, naBase = 0;
    int32_t colunas = 0;
    for (int32_t n = 0; n + 1 < niveis; ++n) {
      auto nivel = lerPilares(caminhoPilaresNivel(kObra, n));
      ASSERT_TRUE(nivel) << nivel.erro();
      for (std::size_t k = 1; k < nivel->size(); ++k) {
        const TPilarCalculo& C = (*nivel)[k];
        if (C.ExisteNoPiso != 1) continue;
        EXPECT_TRUE(std::isfinite(C.CargaNoPiso) && std::isfinite(C.CargaAcumulada)) << "nível " << n << " nó " << k;
        descida += C.CargaNoPiso;
        if (n + 2 == niveis) naBase += C.CargaAcumulada * 1000.0, ++colunas;
      }
    }
    const auto esperado = teste::descidaEsperada(cargas, *cab);
    EXPECT_NEAR(descida, esperado.niveis, 1.0 + 1e-6 * esperado.niveis);
    // Each column's running load is kept in whole kgf, rounded up.
    EXPECT_NEAR(naBase, esperado.fundacao, colunas * 1.0 + 1.0);
    // A column the beams of a floor lift is named once on each level of it.
    std::size_t levantados = 0, avisos = 0;
    for (const auto& [piso, cols] : esperado.levantados)
      levantados += cols.size() * std::size_t(cab->QtdRepete[std::size_t(piso)]);
    for (const auto& d : vz::platform::DialogScript::log())
      if (d.text.find("Negativo, ficou 250 Kg.") != std::string::npos) {
        ++avisos;
        bool conhecido = false;
        for (const auto& [piso, cols] : esperado.levantados)
          for (int32_t col : cols) conhecido |= d.text.find(cformat("[%d], do piso ", col)) != std::string::npos;
        EXPECT_TRUE(conhecido) << d.text;
      }
    EXPECT_EQ(avisos, levantados);
    // The foundation loads handed on: the running sum of the levels ends on
    // the foundation's load.
    ASSERT_TRUE(colunex::GravaCargasFundacao(w.s));
    std::istringstream fv(readWholeFile(obraDir(kObra) / (kObra + "FV.EG")).value_or(""));
    double ultimo = 0;
    for (double x; fv >> x;) ultimo = x;
    EXPECT_NEAR(ultimo, esperado.fundacao, colunas * 1.0 + 1.0);
  }
  vz::platform::setProcessStarter({});
  vz::platform::DialogScript::reset();
}

class Gerados : public ::testing::TestWithParam<int> {};

TEST_P(Gerados, Semente) { percorre(uint64_t(GetParam())); }

// Seeds 1 to 24.
std::vector<int> sementes() {
  std::vector<int> v;
  for (int s = 1; s <= 24; ++s) v.push_back(s);
  return v;
}
INSTANTIATE_TEST_SUITE_P(Predios, Gerados, ::testing::ValuesIn(sementes()),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param); });

// VZ_PREDIOS=<first>-<last> runs those seeds one after the other.
TEST(Gerados, SementesPedidas) {
  const char* v = std::getenv("VZ_PREDIOS");
  if (!v) GTEST_SKIP() << "VZ_PREDIOS=<primeira>-<última> escolhe as sementes";
  unsigned long a = 0, b = 0;
  if (std::sscanf(v, "%lu-%lu", &a, &b) != 2) b = a = std::strtoul(v, nullptr, 10);
  for (unsigned long s = a; s <= b; ++s) {
    percorre(s);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace vz::percurso
