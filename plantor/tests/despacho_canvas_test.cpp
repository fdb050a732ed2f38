// The canvas dispatcher: which step takes a click for each set of armed
// flags, the right-button shortcuts, LimpaComandos, the shared searches and
// the architecture picks.
#include <gtest/gtest.h>

#include <algorithm>
#include "shared/palette.h"

#include <memory>
#include <string>
#include <vector>

#include "plantor/elements/DespachoCanvas.h"
#include "plantor/elements/PicksArquitetura.h"

using namespace vz::plantor;
using P = PassoClique;

namespace {

// Backing store for the dispatcher's flags. All start at 0, so a test arms only what it names.
// Mind the near twins: crialinhauxiliar leads to the beam construction and direction line steps,
// crialinhaauxiliar to the auxiliary point step.
struct Flags {
  int32_t incluirpilar = 0, retirarpilar = 0, alterarpilar = 0, incluirviga = 0, alterarviga = 0, retirarviga = 0,
          manipulaviga = 0, crialinhauxiliar = 0, incluirlaje = 0, alterarlaje = 0, retirarlaje = 0,
          IncluirJanela = 0, RetirarJanela = 0, escalona = 0, crialinhaauxiliar = 0, eliminax = 0,
          informaPontoBase = 0, comando = 0, ultimocomando = 0, salvaviga = 0, nuptauxvg = 0;
  // Hands out the addresses of this object's own fields, so the Flags must outlive the result, and
  // a copied Flags needs its own f() call. The initializer is positional and the pointers share
  // one type: two swapped entries would still compile and arm the wrong step.
  FlagsCanvas f() {
    return FlagsCanvas{&incluirpilar, &retirarpilar, &alterarpilar, &incluirviga, &alterarviga, &retirarviga,
                       &manipulaviga, &crialinhauxiliar, &incluirlaje, &alterarlaje, &retirarlaje, &IncluirJanela,
                       &RetirarJanela, &escalona, &crialinhaauxiliar, &eliminax, &informaPontoBase, &comando,
                       &ultimocomando, &salvaviga, &nuptauxvg};
  }
};

// 1000 x 500 px over 20 x 10 m gives 0.02 m per pixel on both axes. Pixel y grows downwards and
// drawing y upwards, so pixel (100, 100) is the point (2, 8).
vz::Viewport vista() {
  vz::Viewport v;
  v.InitUniverso(1000, 500);
  v.SetUniverso(0, 0, 20, 10);
  return v;
}

}  // namespace

// Each row arms some flags, records in a list the steps that run for one click, and compares that
// list with the expected order. Order matters as much as membership, because a step that returns
// Termina hides the ones after it.
TEST(DespachoCanvas, ClickOrder) {
  struct Caso {
    const char* nome;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they work
    // only on the Flags passed in.
    void (*arma)(Flags&);
    std::vector<P> passos;
    std::vector<P> terminam = {};  // steps that end the click when they run
  } casos[] = {
      {"nothing armed", [](Flags&) {}, {}},
      {"beam being created", [](Flags& f) { f.salvaviga = 1, f.escalona = 1; }, {}},
      {"construction line before the view command",
       [](Flags& f) { f.crialinhauxiliar = 1, f.comando = 2, f.escalona = 1; }, {P::LinhaConstrucaoViga}},
      {"direction line", [](Flags& f) { f.crialinhauxiliar = 2, f.incluirviga = 1; }, {P::DirecaoViga}},
      {"view command owns the click", [](Flags& f) { f.comando = 3, f.escalona = 1, f.incluirpilar = 1; }, {}},
      {"scaling goes on to later steps", [](Flags& f) { f.escalona = 1, f.informaPontoBase = 1; },
       {P::Escala, P::PontoBase}},
      {"auxiliary point, then the column step on the same point",
       [](Flags& f) { f.crialinhaauxiliar = 2, f.incluirpilar = 1; }, {P::PontoAuxiliar, P::IncluirPilar}},
      {"auxiliary point that ends the click", [](Flags& f) { f.crialinhaauxiliar = 2, f.incluirpilar = 1; },
       {P::PontoAuxiliar}, {P::PontoAuxiliar}},
      {"auxiliary tool open but not picking", [](Flags& f) { f.crialinhaauxiliar = 1; }, {}},
      {"column include after a view command: only clears ultimocomando",
       [](Flags& f) { f.incluirpilar = 1, f.ultimocomando = 101, f.retirarpilar = 1; }, {P::RetirarPilar}},
      {"every simple step in order",
       [](Flags& f) {
         // The order of these assignments has no effect. The expected list below follows the
         // dispatcher's own sequence, for example column removal before slab removal before slab
         // inclusion.
         f.retirarpilar = f.alterarpilar = f.retirarlaje = f.incluirlaje = f.alterarlaje = f.alterarviga =
             f.retirarviga = f.RetirarJanela = f.IncluirJanela = 1;
         f.eliminax = 2, f.informaPontoBase = 3;  // any value above 0
       },
       {P::RetirarPilar, P::AlterarPilar, P::RetirarLaje, P::IncluirLaje, P::AlterarLaje, P::AlterarViga,
        P::RetirarViga, P::RetirarJanela, P::IncluirJanela, P::AjusteDesenho, P::PontoBase}},
      {"a critique ends the click", [](Flags& f) { f.alterarviga = 1, f.retirarviga = 1; }, {P::AlterarViga},
       {P::AlterarViga}},
      {"beam point", [](Flags& f) { f.incluirviga = 1, f.manipulaviga = 1; }, {P::PontoViga}},
      {"beam point without manipulaviga", [](Flags& f) { f.incluirviga = 1; }, {}},
      {"beam include after a view command", [](Flags& f) { f.incluirviga = 1, f.manipulaviga = 1, f.ultimocomando = 201; },
       {}},
      {"flag value 2 is not armed where 1 is asked", [](Flags& f) { f.retirarlaje = 2, f.escalona = 2; }, {}},
  };
  const vz::Viewport v = vista();
  for (const auto& c : casos) {
    Flags fl;
    c.arma(fl);
    PassosClique passos;
    std::vector<P> vistos;
    // Every slot from 3 up gets a recorder, not just the expected ones, so a step that runs when
    // it should not also shows up in the list.
    for (int32_t k = 3; k <= kUltimoPasso; ++k) {
      const P p = P(k);
      const bool termina = std::find(c.terminam.begin(), c.terminam.end(), p) != c.terminam.end();
      // The step and its ending flag are captured by value because the lambda is called after this
      // iteration is over; the list is captured by reference so that all recorders append to the
      // same one.
      passos.passo[std::size_t(k)] = [&vistos, p, termina](double, double) {
        vistos.push_back(p);
        return termina ? Seguimento::Termina : Seguimento::Continua;
      };
    }
    for (BotaoMouse b : {BotaoMouse::Esquerdo, BotaoMouse::Meio}) {  // the middle button acts as the left one
      vistos.clear();
      // The dispatcher receives pointers and can write through them, as when it clears
      // ultimocomando. A fresh copy for each button lets the middle button start from the same
      // state as the left one.
      Flags copia = fl;
      const auto feitos = Image1MouseUp(copia.f(), passos, {}, b, 100, 100, v);
      // Two separate checks: the first list holds the callbacks that really ran, the second the
      // steps the dispatcher reports. Both must agree, including where a step cuts the click
      // short.
      EXPECT_EQ(vistos, c.passos) << c.nome;
      EXPECT_EQ(feitos, c.passos) << c.nome;
    }
  }
  // An empty slot goes on: later tools plug in without changing the order.
  Flags fl;
  fl.escalona = 1, fl.informaPontoBase = 1;
  PassosClique passos;
  // Start values that differ from the expected 2 and 8, so a callback that is never called cannot
  // pass.
  double xp = -1, yp = -1;
  passos[P::PontoBase] = [&](double x, double y) {
    xp = x, yp = y;
    return Seguimento::Continua;
  };
  // Escala has no callback here, yet it is still reported and the click goes on to PontoBase.
  EXPECT_EQ(Image1MouseUp(fl.f(), passos, {}, BotaoMouse::Esquerdo, 100, 100, v),
            (std::vector<P>{P::Escala, P::PontoBase}));
  EXPECT_DOUBLE_EQ(xp, 2.0);  // 100 px x 0.02 m
  EXPECT_DOUBLE_EQ(yp, 8.0);  // (500 - 100) px x 0.02 m
}

// The shortcuts append a word to one string, so a row checks which ones ran, how often and in what
// order. A beam needs at least two points (one gives nothing), and a column flag without its
// visible panel falls back to cancelling the view. The last row shows that one shortcut does not
// stop the others.
TEST(DespachoCanvas, RightButtonShortcuts) {
  struct Caso {
    int32_t incluirviga, nuptauxvg, incluirpilar, retirarpilar;
    bool painel7, painel6;
    std::string esperado;
  } casos[] = {
      {1, 1, 0, 0, false, false, ""},
      {1, 2, 0, 0, false, false, "viga "},
      {0, 0, 1, 0, true, false, "inclui "},
      {0, 0, 1, 0, false, false, "cancela "},
      {0, 0, 0, 1, false, true, "retira "},
      {0, 0, 0, 1, false, false, "cancela "},
      {1, 3, 1, 1, true, true, "viga inclui retira "},
  };
  for (const auto& c : casos) {
    Flags fl;
    // Scaling is armed in every row: a left click would run that step, so its silence below proves
    // that the right button skips the pick steps.
    fl.incluirviga = c.incluirviga, fl.nuptauxvg = c.nuptauxvg, fl.incluirpilar = c.incluirpilar,
    fl.retirarpilar = c.retirarpilar, fl.escalona = 1;
    std::string feito;
    AtalhosDireito a;
    a.criaViga = [&] { feito += "viga "; };
    a.painelInclusaoVisivel = [&] { return c.painel7; };
    a.incluiPilar = [&] { feito += "inclui "; };
    a.painelRetiradaVisivel = [&] { return c.painel6; };
    a.retiraPilar = [&] { feito += "retira "; };
    a.cancelaVista = [&] { feito += "cancela "; };
    PassosClique passos;
    bool escalou = false;
    passos[P::Escala] = [&](double, double) {
      escalou = true;
      return Seguimento::Continua;
    };
    EXPECT_TRUE(Image1MouseUp(fl.f(), passos, a, BotaoMouse::Direito, 10, 10, vista()).empty());
    EXPECT_EQ(feito, c.esperado);
    EXPECT_FALSE(escalou);  // the right button is never a pick
  }
}

// Every flag and picked index starts nonzero, so the test can tell what was cleared from what was
// left alone.
TEST(DespachoCanvas, LimpaComandosKeepsTheArchitectureCommands) {
  Flags fl;
  fl.incluirpilar = fl.retirarpilar = fl.alterarpilar = fl.incluirviga = fl.alterarviga = fl.retirarviga = 1;
  fl.IncluirJanela = fl.RetirarJanela = fl.incluirlaje = fl.alterarlaje = fl.retirarlaje = 1;
  fl.crialinhaauxiliar = 2, fl.comando = 3;
  fl.escalona = fl.informaPontoBase = fl.eliminax = fl.manipulaviga = fl.crialinhauxiliar = 1;
  fl.ultimocomando = 101;
  auto st = std::make_unique<PlantorState>();
  st->AchouAViga = 4;
  PontosEscolhidos p;
  p.pontodxf1 = 3, p.pontodxf2 = 4, p.Ptinter = 5;
  int escondeu = 0, limpou = 0;
  LimpaComandos(fl.f(), *st, p, {[&] { ++escondeu; }, [&] { ++limpou; }});
  // The braces copy the values at this point, so the list has to be built after the call. It
  // covers the beam found in the state and the picked points as well as the flags.
  for (int32_t v : {fl.incluirpilar, fl.retirarpilar, fl.alterarpilar, fl.incluirviga, fl.alterarviga, fl.retirarviga,
                    fl.IncluirJanela, fl.RetirarJanela, fl.incluirlaje, fl.alterarlaje, fl.retirarlaje,
                    fl.crialinhaauxiliar, fl.comando, st->AchouAViga, p.pontodxf1, p.pontodxf2, p.Ptinter})
    EXPECT_EQ(v, 0);
  for (int32_t v : {fl.escalona, fl.informaPontoBase, fl.eliminax, fl.manipulaviga, fl.crialinhauxiliar}) EXPECT_EQ(v, 1);
  // Kept on purpose: in ClickOrder a 101 here makes an armed column inclusion skip its pick, and
  // that must survive a clean-up of the commands.
  EXPECT_EQ(fl.ultimocomando, 101);
  EXPECT_EQ(escondeu, 1);
  EXPECT_EQ(limpou, 1);
}

// The search takes points of accepted kinds (the third value of each entry) from a window of 0.5 m
// around the click, edges included, and keeps the nearest, the first one on a tie. It relies on
// the table being sorted by x.
TEST(DespachoCanvas, WindowSearch) {
  auto st = std::make_unique<PlantorState>();
  // In x order, as the scaling leaves them.
  const TPontoDxf pontos[] = {
      {1.0, 5.0, 0, 1, 0, 1},    // 1: far left
      {4.5, 5.0, 0, 2, 0, 1},    // 2: exactly 0.5 left of the click x
      {5.0, 5.6, 5, 3, 0, 1},    // 3: 0.6 above
      {5.0, 5.2, 4, 4, 0, 1},    // 4: within 0.5 in y
      {5.3, 5.0, 2, 5, 0, 1},    // 5
      {5.5, 5.0, 0, 6, 0, 1},    // 6: exactly 0.5 right
      {5.5, 5.0, 0, 7, 0, 1},    // 7: tie with 6
  };
  // The count is raised before the write, so entries are numbered from 1 and index 0 is free to
  // mean "no point".
  for (const TPontoDxf& q : pontos) st->DXFponto[++st->NumeroDePontosDxf] = q;
  struct Caso {
    double xp, yp;
    TiposAceitos tipos;
    bool achou;
    int32_t indice;
  } casos[] = {
      {5.0, 5.0, kTodosOsTipos, true, 4},                  // nearest inside the window
      {4.0, 5.0, Tipos({0}), true, 2},                      // 0.5 m left edge inside
      {6.0, 5.0, Tipos({0}), true, 6},                      // 0.5 m right edge inside, first of the tie
      {5.0, 5.0, Tipos({5}), false, 0},                     // only a point 0.6 m away: fails, no candidate kept
      {5.0, 4.0, Tipos({5, 4}), false, 0},                  // nothing within 0.5 in y
      {5.0, 5.75, Tipos({5, 4}), true, 3},                  // the nearest of the accepted kinds
      {9.0, 5.0, kTodosOsTipos, false, 0},                  // beyond the table
      {1.0, 5.0, Tipos({2}), false, 0},                     // kind not accepted
  };
  for (const auto& c : casos) {
    // Starts at an index no row expects, so the failing rows prove that the search writes 0
    // instead of leaving the old value.
    int32_t i = 99;
    EXPECT_EQ(ProcuraPontoDxf(*st, c.xp, c.yp, c.tipos, i), c.achou) << c.xp << "," << c.yp;
    EXPECT_EQ(i, c.indice) << c.xp << "," << c.yp;
  }
  // A point 0.6 m away in y is the result when a nearer-so-far point within
  // 0.5 m in y marked the search found.
  auto t = std::make_unique<PlantorState>();
  t->DXFponto[++t->NumeroDePontosDxf] = TPontoDxf{4.6, 5.45, 0, 1, 0, 1};  // d = 0.57, |dy| 0.45
  t->DXFponto[++t->NumeroDePontosDxf] = TPontoDxf{5.0, 5.6, 0, 2, 0, 1};   // d = 0.6, not nearer
  t->DXFponto[++t->NumeroDePontosDxf] = TPontoDxf{5.1, 5.55, 0, 3, 0, 1};  // d = 0.56, nearer, |dy| 0.55
  int32_t i = 0;
  EXPECT_TRUE(ProcuraPontoDxf(*t, 5.0, 5.0, kTodosOsTipos, i));
  EXPECT_EQ(i, 3);
  // Empty tables: no entry is looked at.
  auto vazio = std::make_unique<PlantorState>();
  vazio->DXFponto[1] = TPontoDxf{5, 5, 0, 1, 0, 1};  // stale entry beyond the count
  // The index still holds 3 from the search above; the check for 0 shows that an empty table
  // resets it too.
  EXPECT_FALSE(ProcuraPontoDxf(*vazio, 5, 5, kTodosOsTipos, i));
  EXPECT_EQ(i, 0);
  EXPECT_EQ(PontoDxfMaisProximo(*vazio, 5, 5), 0);
  int32_t pilar = 7, ponto = 7;
  // The column has a width but the column count is still 0, so the search must stop at the count
  // and not look at the entry.
  vazio->DXFpilar[1].bw = 20;
  EXPECT_FALSE(ProcuraPontoPilar(*vazio, 0, 0, pilar, ponto));
  // Nearest of the whole table: first of equal distances.
  EXPECT_EQ(PontoDxfMaisProximo(*st, 6.0, 5.0), 6);
  // This search has no window: a click about 100 m away still gives point 1, where ProcuraPontoDxf
  // would fail.
  EXPECT_EQ(PontoDxfMaisProximo(*st, -100, 5.0), 1);
}

TEST(DespachoCanvas, ColumnPointSearch) {
  auto st = std::make_unique<PlantorState>();
  st->NumeroDePilaresDxf = 2;
  for (int32_t c = 1; c <= 2; ++c) {
    TPilarPlanta& p = st->DXFpilar[c];
    p.bw = 20, p.secao = 1;
    // Column 1 gets its points at x 10.1 to 10.8 and column 2 at 20.1 to 20.8, numbered from 1. A
    // click at 10.42 is 0.02 from point 4 and 0.08 from point 5.
    for (int32_t k = 1; k <= 8; ++k) p.xcontorno[k] = c * 10 + k * 0.1, p.ycontorno[k] = 0;
  }
  int32_t pilar = 0, ponto = 0;
  ASSERT_TRUE(ProcuraPontoPilar(*st, 10.42, 0, pilar, ponto));
  EXPECT_EQ(pilar, 1);
  EXPECT_EQ(ponto, 4);
  // The nearest contour points lie 4.2 m to the left (10.8) and 5.1 m to the right (20.1), both
  // out of reach.
  EXPECT_FALSE(ProcuraPontoPilar(*st, 15, 0, pilar, ponto));
  // The slot stays inside the count; a zero width alone marks it as removed. The click at 20.2
  // falls exactly on its second point, so only that mark can make the search fail.
  st->DXFpilar[2].bw = 0;  // removed
  EXPECT_FALSE(ProcuraPontoPilar(*st, 20.2, 0, pilar, ponto));
}

TEST(DespachoCanvas, PanelPlacementAndMarker) {
  // With room to spare the panel goes beside the click: 100 + 15 = 115.
  EXPECT_EQ(PosicionaPainel(100, 100, 15, 15, 193, 113, 208, 128, 1000, 500).x, 115);
  const PosicaoPainel p = PosicionaPainel(900, 450, 15, 15, 193, 113, 208, 128, 1000, 500);
  // To the right the panel would reach 900 + 15 + 193 = 1108, past the 1000 px width, so it moves
  // to the left of the click: 900 - 208 = 692. In the same way y becomes 450 - 128 = 322, since
  // 450 + 15 + 113 = 578 exceeds 500.
  EXPECT_EQ(p.x, 692);
  EXPECT_EQ(p.y, 322);
  vz::RecordingCanvas c;
  MarcaPonto(c, vista(), 2, 8, 12);
  // The marker is two strokes; the first runs diagonally from 10 px before the point to 10 px
  // after it on both axes.
  ASSERT_EQ(c.ops.size(), 2u);
  EXPECT_EQ(c.ops[0].v, (std::vector<double>{90, 90, 110, 110}));  // (2, 8) is pixel (100, 100)
  EXPECT_EQ(c.ops[0].st.strokeColor, vz::TabCores[12]);
}

TEST(PicksArquitetura, ScalingAndBasePoint) {
  vz::MessageLog log;
  auto st = std::make_unique<PlantorState>();
  st->mensagens = &log;
  PontosEscolhidos p;
  std::optional<Marca> m;
  // Starts true so that the first successful pick visibly turns it false; it then tells whether
  // the pick just made was the second point.
  bool segundo = true;
  // No snap point at all: told, nothing picked.
  EXPECT_EQ(PickEscala(*st, p, 1, 1, m, segundo), Seguimento::Termina);
  EXPECT_EQ(log.msgs.back().texto, kCriticaPontoNaoEncontrado);
  EXPECT_EQ(p.pontodxf1, 0);
  EXPECT_EQ(PickPontoBase(*st, p, 1, 1, m), Seguimento::Termina);
  EXPECT_FALSE(p.pontoBaseEscolhido);

  // The clicks at (1, 1) below are about 1.4 m from this point and still pick it, so these picks
  // take the nearest point of the whole table and fail only when it is empty.
  st->DXFponto[++st->NumeroDePontosDxf] = TPontoDxf{0, 0, 0, 1, 0, 1};
  st->DXFponto[++st->NumeroDePontosDxf] = TPontoDxf{12.3456, 7.0, 0, 1, 0, 1};
  EXPECT_EQ(PickEscala(*st, p, 1, 1, m, segundo), Seguimento::Continua);
  EXPECT_EQ(p.pontodxf1, 1);
  EXPECT_FALSE(segundo);
  EXPECT_EQ(PickEscala(*st, p, 12, 7, m, segundo), Seguimento::Continua);
  EXPECT_EQ(p.pontodxf2, 2);
  EXPECT_TRUE(segundo);
  ASSERT_TRUE(m);
  EXPECT_DOUBLE_EQ(m->x, 12.3456);

  // A base point at the origin is a picked point.
  EXPECT_EQ(PickPontoBase(*st, p, 0.2, 0.1, m), Seguimento::Continua);
  EXPECT_TRUE(p.pontoBaseEscolhido);
  // The coordinate alone cannot tell a base point at 0 from none at all; that is why the separate
  // flag is checked.
  EXPECT_EQ(st->pontobasex, 0);
  EXPECT_EQ(PickPontoBase(*st, p, 12, 7, m), Seguimento::Continua);
  // The text is rounded to three decimals and uses a comma: 12.3456 becomes 12,346.
  EXPECT_EQ(TextoCotaPontoBase(st->pontobasex), "12,346");
  EXPECT_EQ(TextoCotaPontoBase(st->pontobasey), "7,000");
  // Picking a base point also drops the first scaling point, which was 1 until then.
  EXPECT_EQ(p.pontodxf1, 0);
}

TEST(PicksArquitetura, AuxiliaryLinePoints) {
  vz::MessageLog log;
  auto st = std::make_unique<PlantorState>();
  st->mensagens = &log;
  st->DXFponto[++st->NumeroDePontosDxf] = TPontoDxf{3, 3, 4, 1, 0, 1};
  EstadoLinhasAuxiliares aux;
  PontosEscolhidos p;
  std::optional<Marca> m;
  bool mostra = false, esconde = false;
  // Snap pick: found goes on, not found ends and keeps no candidate.
  EXPECT_EQ(PickPontoAuxiliar(*st, aux, p, 3.1, 3, 0, m, mostra, esconde), Seguimento::Continua);
  EXPECT_EQ(p.pontodxf1, 1);
  EXPECT_TRUE(mostra);
  // No point lies within reach of (8, 8). Index 1 from the previous pick must be cleared, or a
  // later step could go on with a point the user did not click.
  EXPECT_EQ(PickPontoAuxiliar(*st, aux, p, 8, 8, 0, m, mostra, esconde), Seguimento::Termina);
  EXPECT_EQ(p.pontodxf1, 0);
  EXPECT_EQ(log.msgs.back().texto, kCriticaPontoNaoEncontrado);
  // Mouse position: a first point at x = 0 is a point; a second with the
  // same y is a horizontal line; the same point twice is refused.
  aux.UsaMouse = true;
  EXPECT_EQ(PickPontoAuxiliar(*st, aux, p, 0, -2, 0, m, mostra, esconde), Seguimento::Termina);
  // In mouse mode the pick returns Termina whether the point was accepted or refused, so only
  // these flags tell the two apart.
  EXPECT_TRUE(p.tem1Mouse);
  EXPECT_TRUE(esconde);
  EXPECT_EQ(PickPontoAuxiliar(*st, aux, p, 0, -2, 0, m, mostra, esconde), Seguimento::Termina);
  EXPECT_EQ(log.msgs.back().texto, kCriticaPontosIguais);
  // The refusal leaves the first point in place: the next click at (5, -2) completes the line
  // without picking it again.
  EXPECT_FALSE(p.tem2Mouse);
  EXPECT_EQ(PickPontoAuxiliar(*st, aux, p, 5, -2, 0, m, mostra, esconde), Seguimento::Termina);
  EXPECT_TRUE(p.tem2Mouse);
  EXPECT_EQ(p.XXX2Mouse, 5);
}
