// Beams already entered: the beam pick, the removal with the junctions it undoes,
// the span edits, the stepping, the undo of the last beam and the split of a
// beam at a column placed on it. The beam tables are filled directly.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "plantor/elements/ComandosViga.h"

using namespace vz::plantor;

namespace {

struct Fixture {
  std::unique_ptr<PlantorState> p = std::make_unique<PlantorState>();
  PlantorState& st = *p;
  vz::MessageLog log;
  Fixture() { st.mensagens = &log; }
  std::string ultima() const { return log.msgs.empty() ? std::string() : log.msgs.back().texto; }

  // A straight bar on its centre line, 20 cm wide: the left face is the one
  // to the left when walking from start to end.
  int32_t barra(double x1, double y1, double x2, double y2) {
    TBarraViga b;
    const double l = std::hypot(x2 - x1, y2 - y1), nx = -(y2 - y1) / l * 0.1, ny = (x2 - x1) / l * 0.1;
    b.xcentroinicio = x1, b.ycentroinicio = y1, b.xcentrofim = x2, b.ycentrofim = y2;
    b.xesqinicio = x1 + nx, b.yesqinicio = y1 + ny, b.xesqfim = x2 + nx, b.yesqfim = y2 + ny;
    b.xdirinicio = x1 - nx, b.ydirinicio = y1 - ny, b.xdirfim = x2 - nx, b.ydirfim = y2 - ny;
    b.bwviga = 20, b.hviga = 50, b.tipoinicio = b.tipofim = kPontaSimples;
    return st.AcrescentaBarraViga(b);
  }
  // A beam through the given points, one bar per stretch.
  int32_t viga(std::vector<std::pair<double, double>> pts) {
    const int32_t v = ++st.NumeroDeVigas;
    TViga& r = st.Vigas[v];
    r.numeroapelido = v;
    for (std::size_t i = 1; i < pts.size(); ++i)
      r.barras[++r.numerobarras] = barra(pts[i - 1].first, pts[i - 1].second, pts[i].first, pts[i].second);
    extremos(v);
    return v;
  }
  void extremos(int32_t v) {
    TViga& r = st.Vigas[v];
    const TBarraViga& a = b(v, 1);
    const TBarraViga& z = b(v, r.numerobarras);
    double xs[6] = {a.xesqinicio, a.xcentroinicio, a.xdirinicio, z.xesqfim, z.xcentrofim, z.xdirfim};
    double ys[6] = {a.yesqinicio, a.ycentroinicio, a.ydirinicio, z.yesqfim, z.ycentrofim, z.ydirfim};
    for (int i = 0; i < 6; ++i) r.xextremo[i] = xs[i], r.yextremo[i] = ys[i];
  }
  TBarraViga& b(int32_t v, int32_t k) { return st.BarrasDaViga[st.Vigas[v].barras[k]]; }
  int32_t laje(std::vector<int32_t> nos, double x = 1, double y = 1) {
    TLaje l;
    l.xref = x, l.yref = y;
    l.numerovertices = int32_t(nos.size());
    for (std::size_t i = 0; i < nos.size(); ++i) l.idvertice[i + 1] = nos[i];
    return st.AcrescentaLaje(l);
  }
  int32_t pilar(double x0, double y0, double x1, double y1) {
    TPilarPlanta p;
    p.secao = kSecaoRetangulo;
    p.numerocantos = 4;
    p.bw = float((x1 - x0) * 100), p.h = float((y1 - y0) * 100);
    double xs[5] = {0, x0, x1, x1, x0}, ys[5] = {0, y0, y0, y1, y1};
    for (int i = 1; i <= 4; ++i) p.xcanto[i] = p.xcalculo[i] = xs[i], p.ycanto[i] = p.ycalculo[i] = ys[i];
    return st.AcrescentaPilar(p);
  }
};

// Beam 1 along y = 0 in two bars meeting at x = 3, where beam 2 (going up
// from there) joins it; beam 2 starts at that junction.
void cruz(Fixture& f) {
  f.viga({{0, 0}, {3, 0}, {6, 0}});
  f.viga({{3, 0}, {3, 4}});
  TBarraViga& a = f.b(1, 1);
  TBarraViga& c = f.b(1, 2);
  a.nvigasfim = 1, a.vigasfim[1] = 2, a.xjuncaofim[1] = 3;
  c.nvigasinicio = 1, c.vigasinicio[1] = 2, c.xjuncaoinicio[1] = 3;
  // The joined ends stop at beam 2's faces.
  a.xcentrofim = a.xesqfim = a.xdirfim = 2.9;
  c.xcentroinicio = c.xesqinicio = c.xdirinicio = 3.1;
  TViga& v2 = f.st.Vigas[2];
  v2.nvigasinicio = 1, v2.vigasinicio[1] = 1;
  TBarraViga& d = f.b(2, 1);
  d.nvigasinicio = 1, d.vigasinicio[1] = 1;
  d.ycentroinicio = d.yesqinicio = d.ydirinicio = 0.1;
}

}  // namespace

TEST(ComandosViga, RemovalUndoesJunctionsAndIsRefusedUnderASlab) {
  // A slab whose outline names the beam, by junction or by a column of its bars.
  for (const bool porPilar : {false, true}) {
    Fixture f;
    cruz(f);
    if (porPilar) {
      f.b(2, 1).pilarfim = 7;
      f.laje({5, 7, 1002});
      f.st.LAJES[1].idvertice[3] = 5;  // only the column names it
    } else {
      f.laje({1, 2002, 3});
    }
    const auto antes = std::make_unique<PlantorState>(f.st);
    EXPECT_FALSE(RetiraViga(f.st, 2));
    EXPECT_EQ(f.log.msgs.back().titulo, " Crítica da Retirada de Vigas ");
    EXPECT_EQ(f.ultima(), " Esta viga pertence a uma Laje, primeiro Retire a Laje");
    EXPECT_TRUE(f.st.Vigas == antes->Vigas && f.st.BarrasDaViga == antes->BarrasDaViga);
  }

  // Beam 2 removed: beam 1 keeps its two bars, meeting where the second starts,
  // with no junction naming beam 2; the last record goes, so the count drops.
  Fixture f;
  cruz(f);
  TPortaJanela j;
  j.viga = 2, j.barra = 1, j.marca = 999, j.xp1 = 3;
  f.st.AcrescentaJanela(j);
  ASSERT_TRUE(RetiraViga(f.st, 2)) << f.ultima();
  EXPECT_EQ(f.st.NumeroDeVigas, 1);
  EXPECT_EQ(f.st.Vigas[2].numerobarras, 0);
  EXPECT_EQ(f.st.BarrasDaViga[f.st.Vigas[2].barras[1]].pilarfim, 9999);
  EXPECT_EQ(f.st.Vigas[1].numerobarras, 2);
  EXPECT_EQ(f.b(1, 1).nvigasfim, 0);
  EXPECT_EQ(f.b(1, 1).vigasfim[1], 0);
  EXPECT_EQ(f.b(1, 2).nvigasinicio, 0);
  EXPECT_DOUBLE_EQ(f.b(1, 1).xcentrofim, 3.1);
  EXPECT_DOUBLE_EQ(f.b(1, 1).xesqfim, 3.1);
  // The opening cut into the removed beam goes with it (its marker stays).
  EXPECT_EQ(f.st.DXFjanela[1].viga, 0);
  EXPECT_EQ(f.st.DXFjanela[1].marca, 999);

  // Beam 1 removed instead: beam 2's start, its only junction, becomes free
  // at its first bar's start; beam 1 is not the last record, the count stays.
  Fixture g;
  cruz(g);
  ASSERT_TRUE(RetiraViga(g.st, 1));
  EXPECT_EQ(g.st.NumeroDeVigas, 2);
  EXPECT_EQ(g.st.Vigas[2].nvigasinicio, 0);
  EXPECT_EQ(g.b(2, 1).nvigasinicio, 0);
  EXPECT_EQ(g.st.Vigas[2].iniciolivre, 1);
  EXPECT_DOUBLE_EQ(g.st.Vigas[2].yextremo[1], 0.1);
  // Removing it again, or a beam that is not there, is refused.
  EXPECT_FALSE(RetiraViga(g.st, 1));
  EXPECT_FALSE(RetiraViga(g.st, 0));
  EXPECT_FALSE(RetiraViga(g.st, 150));
}

TEST(ComandosViga, BeamPickMeasuresToTheReferenceBarsLine) {
  Fixture f;
  EXPECT_EQ(ProcuraViga(f.st, 1, 1), 0);  // no beams: never beam 0's empty record
  EXPECT_FALSE(HaVigasParaManipular(f.st));
  EXPECT_EQ(f.ultima(), " Não há viga informada.");

  // Beam 1: three collinear bars along y = 0, measured against bar 2 (a click
  // beyond its end still measures to the extended line). Beam 2: a bent beam
  // whose bars 2 and 3 share a slope, so bar 3 is its reference.
  f.viga({{0, 0}, {3, 0}, {6, 0}, {9, 0}});
  f.viga({{0, 5}, {1, 5}, {2, 6}, {3, 7}});
  struct Caso {
    double x, y;
    int32_t viga;
  } casos[] = {{20, 0.1, 1}, {4.5, -1, 1}, {10, 14, 2}, {1.5, 5.4, 2}, {0.5, 1.0, 1}};
  for (const auto& c : casos) EXPECT_EQ(ProcuraViga(f.st, c.x, c.y), c.viga) << c.x << " " << c.y;
  // A removed beam (no bars) is never chosen.
  f.st.Vigas[2].numerobarras = 0;
  EXPECT_EQ(ProcuraViga(f.st, 10, 14), 1);

}

TEST(ComandosViga, SpanSteppingStoresThePanelAndRefusesBadInput) {
  Fixture f;
  f.viga({{0, 0}, {3, 0}, {6, 0}, {9, 0}});
  f.st.AchouAViga = 1;
  f.st.VaoAtivo = 1;
  TextosVao t{"12", "2,5", "3", "280", "60", "150", 4, 2};
  // "-" on span 1 stores and stays.
  ASSERT_EQ(MudaVao(f.st, t, -1), 1);
  EXPECT_EQ(f.st.Vigas[1].numeroapelido, 12);
  EXPECT_FLOAT_EQ(f.b(1, 1).rebaixo, 2.5f);
  EXPECT_FLOAT_EQ(f.b(1, 1).alturaparede, 280);
  EXPECT_FLOAT_EQ(f.b(1, 1).hviga, 60);
  EXPECT_FLOAT_EQ(f.b(1, 1).cargaextra, 150);
  EXPECT_EQ(f.b(1, 1).tipoparede, 4);
  EXPECT_EQ(f.b(1, 1).tiporevestimento, 2);
  // "+" up to the last span, then it stays.
  t.Edit21 = "45";
  EXPECT_EQ(MudaVao(f.st, t, 1), 2);
  EXPECT_FLOAT_EQ(f.b(1, 1).hviga, 45);
  EXPECT_EQ(MudaVao(f.st, t, 1), 3);
  EXPECT_EQ(MudaVao(f.st, t, 1), 3);
  const DadosVao d = DadosDoVao(f.st, 1, 1);
  EXPECT_EQ(d.apelido, 12);
  EXPECT_FLOAT_EQ(d.reboco, 3);

  // A field that is not a number (or negative, or a fractional beam number):
  // a critique naming it, nothing stored, the span stays.
  struct Ruim {
    TextosVao t;
    const char* campo;
  } ruins[] = {{{"12", "2,5", "3", "280", "60", "1.5.0", 4, 2}, "Carga extra"},
               {{"12", "", "3", "280", "60", "0", 4, 2}, "Rebaixo"},
               {{"12", "2", "3", "-1", "60", "0", 4, 2}, "Altura da parede"},
               {{"x", "2", "3", "280", "60", "0", 4, 2}, "Número da viga"},
               {{"12,5", "2", "3", "280", "60", "0", 4, 2}, "Número da viga"}};
  for (const auto& r : ruins) {
    const auto antes = std::make_unique<PlantorState>(f.st);
    EXPECT_FALSE(MudaVao(f.st, r.t, -1).has_value()) << r.campo;
    EXPECT_NE(f.ultima().find(r.campo), std::string::npos) << f.ultima();
    EXPECT_EQ(f.st.VaoAtivo, 3);
    EXPECT_TRUE(f.st.BarrasDaViga == antes->BarrasDaViga && f.st.Vigas == antes->Vigas);
    EXPECT_FALSE(SalvaVao(f.st, r.t));
  }

  // Heights for every span.
  EXPECT_TRUE(HParaTodosOsVaos(f.st, "70", "300"));
  for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(f.b(1, k).hviga, 70);
  EXPECT_FALSE(HParaTodosOsVaos(f.st, "7a", "300"));
  EXPECT_FLOAT_EQ(f.b(1, 2).hviga, 70);

  // Stepping through beams: a removed beam, a free-edge closing beam.
  f.viga({{0, 5}, {3, 5}});
  f.viga({{0, 8}, {3, 8}});
  f.st.Vigas[2].numerobarras = 0;
  f.st.Vigas[3].bordolivre = 99;
  f.st.AchouAViga = 1;
  EXPECT_EQ(PassoViga(f.st, 1), PassoDeViga::SemBarras);
  EXPECT_EQ(PassoViga(f.st, 1), PassoDeViga::BordoLivre);
  EXPECT_EQ(f.ultima(), " Viga de Fechamento de Bordo Livre,  somente Incluir e Retirar");
  EXPECT_EQ(PassoViga(f.st, 1), PassoDeViga::BordoLivre);  // stays on the last
  f.st.VaoAtivo = 3;
  EXPECT_EQ(PassoViga(f.st, -5), PassoDeViga::Mostra);
  EXPECT_EQ(f.st.AchouAViga, 1);
  EXPECT_EQ(f.st.VaoAtivo, 1);
  Fixture vazio;
  EXPECT_EQ(PassoViga(vazio.st, 1), PassoDeViga::Nenhuma);
  EXPECT_EQ(vazio.st.AchouAViga, 0);
}

// "Desfaz. Vg" puts the beam tables back as they were before the last beam
// and leaves every other unsaved change of the floor in place.
TEST(ComandosViga, UndoOfTheLastBeamKeepsOtherUnsavedWork) {
  Fixture f;
  f.viga({{0, 0}, {6, 0}});
  DesfazViga desfaz;
  EXPECT_FALSE(desfaz.desfaz(f.st));
  EXPECT_EQ(f.ultima(), " Não há viga a desfazer.");

  desfaz.antesDaViga(f.st);
  const auto antes = std::make_unique<PlantorState>(f.st);
  // The entry: a second beam crossing the first, which is cut there.
  f.viga({{3, -2}, {3, 2}});
  f.b(1, 1).nvigasfim = 1;
  f.b(1, 1).vigasfim[1] = 2;
  f.st.AcrescentaJuncao(1, 2);
  desfaz.depoisDaViga(f.st);
  ASSERT_TRUE(desfaz.disponivel());
  // Unsaved work of other kinds after the beam.
  f.pilar(10, 10, 10.3, 10.3);
  f.st.numerolinhasaux = 1;
  f.st.DXFaux[1].x1 = 4;

  ASSERT_TRUE(desfaz.desfaz(f.st)) << f.ultima();
  EXPECT_EQ(f.st.NumeroDeVigas, 1);
  EXPECT_EQ(f.st.NumeroBarrasViga, antes->NumeroBarrasViga);
  EXPECT_TRUE(f.st.Vigas == antes->Vigas && f.st.BarrasDaViga == antes->BarrasDaViga &&
              f.st.tabjuncao == antes->tabjuncao);
  EXPECT_EQ(f.st.numerodajuncao, antes->numerodajuncao);
  EXPECT_EQ(f.st.NumeroDePilaresDxf, 1);
  EXPECT_EQ(f.st.numerolinhasaux, 1);
  EXPECT_FALSE(desfaz.disponivel());

  // A change to the beams after the entry: the undo would lose it, so it is
  // refused and nothing changes.
  desfaz.antesDaViga(f.st);
  f.viga({{0, 4}, {6, 4}});
  desfaz.depoisDaViga(f.st);
  f.b(2, 1).hviga = 80;
  const auto depois = std::make_unique<PlantorState>(f.st);
  EXPECT_FALSE(desfaz.desfaz(f.st));
  EXPECT_TRUE(f.st.Vigas == depois->Vigas && f.st.BarrasDaViga == depois->BarrasDaViga);
  // Nor after a slab was entered.
  f.b(2, 1).hviga = 50;
  desfaz.depoisDaViga(f.st);
  f.laje({1, 2});
  EXPECT_FALSE(desfaz.desfaz(f.st));
  EXPECT_EQ(f.st.NumeroDeVigas, 2);
}

TEST(ComandosViga, ColumnPlacedOnABeamSplitsItAndRemovesTheSlab) {
  Fixture f;
  f.viga({{0, 0}, {6, 0}});
  f.viga({{0, 0.05}, {6, 0.05}});  // a second beam through the same column: left alone
  f.b(1, 1).nvigasfim = 1;
  f.b(1, 1).vigasfim[1] = 7;
  f.b(1, 1).cargaextra = 120;
  f.laje({3, 1001, 4}, 2, 2);
  f.laje({3, 4, 5}, 8, 8);  // does not touch beam 1
  f.laje({2001, 9}, 4, 4);
  TPortaJanela j;
  j.viga = 1, j.barra = 1, j.xp1 = 4.5, j.yp1 = 0.1;  // beyond the column
  f.st.AcrescentaJanela(j);
  const int32_t p = f.pilar(2.85, -0.2, 3.15, 0.2);

  const DivisaoNoPilar r = IncluiPilarEmViga(f.st, p);
  EXPECT_EQ(r.viga, 1);
  ASSERT_EQ(f.st.Vigas[1].numerobarras, 2);
  EXPECT_EQ(f.st.Vigas[2].numerobarras, 1);
  const TBarraViga& o = f.b(1, 1);
  const TBarraViga& n = f.b(1, 2);
  EXPECT_NEAR(o.xcentrofim, 2.85, 1e-9);
  EXPECT_NEAR(o.xesqfim, 2.85, 1e-9);
  EXPECT_NEAR(o.yesqfim, 0.1, 1e-9);
  EXPECT_NEAR(o.xdirfim, 2.85, 1e-9);
  EXPECT_NEAR(n.xcentroinicio, 3.15, 1e-9);
  EXPECT_NEAR(n.ydirinicio, -0.1, 1e-9);
  EXPECT_DOUBLE_EQ(n.xcentrofim, 6);
  EXPECT_EQ(o.pilarfim, p);
  EXPECT_EQ(o.tipofim, kPontaPilar);
  EXPECT_EQ(o.nvigasfim, 0);
  EXPECT_EQ(o.arestasdirfim, 2);
  EXPECT_EQ(n.pilarinicio, p);
  EXPECT_EQ(n.tipoinicio, kPontaPilar);
  EXPECT_EQ(n.nvigasfim, 1);  // the old end's junction goes with the far half
  EXPECT_EQ(n.vigasfim[1], 7);
  EXPECT_FLOAT_EQ(n.cargaextra, 120);
  EXPECT_EQ(f.st.DXFjanela[1].barra, 2);
  // The slabs bounded by beam 1 are removed, one message each, then the table
  // compacted.
  EXPECT_EQ(r.lajesRetiradas, 2);
  ASSERT_GE(f.log.msgs.size(), 2u);
  EXPECT_EQ(f.log.msgs[0].texto, "Laje 1 , que englobava o pilar incluido foi Retirada");
  EXPECT_EQ(f.log.msgs[1].texto, "Laje 3 , que englobava o pilar incluido foi Retirada");
  EXPECT_EQ(f.st.NumeroDeLajes, 1);
  EXPECT_DOUBLE_EQ(f.st.LAJES[1].xref, 8);

  // No beam through the column: nothing changes.
  const int32_t longe = f.pilar(20, 20, 20.3, 20.3);
  const auto antes = std::make_unique<PlantorState>(f.st);
  EXPECT_EQ(IncluiPilarEmViga(f.st, longe).viga, 0);
  EXPECT_TRUE(f.st.Vigas == antes->Vigas && f.st.BarrasDaViga == antes->BarrasDaViga);
}

// A column on a node of the beam (one edge crossed by each bar) has no far
// face on a bar: refused with a critique, never split with undefined points.
TEST(ComandosViga, ColumnOnABarEndIsNotSplit) {
  Fixture f;
  f.viga({{0, 0}, {3, 0}, {6, 0}});
  const int32_t p = f.pilar(2.85, -0.2, 3.15, 0.2);
  const auto antes = std::make_unique<PlantorState>(f.st);
  EXPECT_EQ(IncluiPilarEmViga(f.st, p).viga, 0);
  EXPECT_NE(f.ultima().find("ponta de uma barra da viga 1"), std::string::npos) << f.ultima();
  EXPECT_TRUE(f.st.Vigas == antes->Vigas && f.st.BarrasDaViga == antes->BarrasDaViga);
  EXPECT_EQ(f.st.NumeroBarrasViga, antes->NumeroBarrasViga);

  // A beam already at its bar limit is not split either.
  Fixture g;
  std::vector<std::pair<double, double>> pts;
  for (int i = 0; i <= kMaxBarrasPorViga; ++i) pts.emplace_back(i * 10.0 + (i > 0 ? 5 : 0), 0);
  g.viga(pts);
  const int32_t q = g.pilar(20.85, -0.2, 21.15, 0.2);
  EXPECT_EQ(IncluiPilarEmViga(g.st, q).viga, 0);
  EXPECT_EQ(g.st.Vigas[1].numerobarras, kMaxBarrasPorViga);
}

TEST(ComandosViga, SaveColumnKeepsARefusedLoad) {
  struct Caso {
    const char* apelido;
    bool novo;
    const char* carga;
    int32_t repete;
    bool ok;
    int32_t apelidoFinal, continuoFinal;
    double cargaFinal;
    const char* critica;
  } casos[] = {
      {"14", false, "500", 1, true, 14, 1, 500, ""},
      {"14", true, "0,5", 1, true, 14, 0, 0.5, ""},
      {"14", false, "500,1", 1, false, 14, 1, 30, " Carga Adicional Inválida"},
      {"14", true, "10", 2, false, 14, 1, 10, " Piso com repetição não pode conter Pilar Novo"},
      {"1x", false, "10", 1, false, 3, 1, 30, " Número do pilar inválido: nada foi alterado."},
      {"14", false, "dez", 1, false, 3, 1, 30, " Carga no ponto inválida: nada foi alterado."},
      {"14", false, "-5", 1, false, 3, 1, 30, " Carga no ponto inválida: nada foi alterado."},
  };
  for (const auto& c : casos) {
    Fixture f;
    const int32_t p = f.pilar(0, 0, 0.2, 0.2);
    f.st.DXFpilar[p].apelido = 3;
    f.st.DXFpilar[p].continuo = 1;
    f.st.DXFpilar[p].carga = 30;
    EXPECT_EQ(SalvaPilar(f.st, p, c.apelido, c.novo, c.carga, c.repete), c.ok) << c.carga;
    EXPECT_EQ(f.st.DXFpilar[p].apelido, c.apelidoFinal) << c.carga;
    EXPECT_EQ(f.st.DXFpilar[p].continuo, c.continuoFinal) << c.carga;
    EXPECT_DOUBLE_EQ(f.st.DXFpilar[p].carga, c.cargaFinal) << c.carga;
    EXPECT_EQ(f.ultima(), c.critica);
  }
}
