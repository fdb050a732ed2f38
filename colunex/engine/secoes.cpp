// Section writers of the L, T, double-T and circular columns: the concrete
// outline, the stirrups, the stirrup detail 450 units to the right, dimensions,
// stirrup bar objects, hooks, the bars as small circles and the supplementary
// ties. The section is drawn 350 units tall (y from 100 to 450, the side of
// y = 100 called the top), its left edge at x = 50.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "colunex/engine/desenho.h"
#include "colunex/engine/geometry.h"
#include "shared/bartable.h"

namespace vz::colunex {

namespace {

std::string cm(double v) { return cformat("%.0f", v); }

PontoDes mv(PontoDes p, double dx, double dy) { return {p.x + dx, p.y + dy}; }
PontoDes ll(PontoDes p) { return mv(p, 450, 0); }

// Bar circles and hooks of one section, of size J.
struct Tracos {
  ArquivoDesenho& d;
  double J = 10, K = 15, S = 5;

  // Corner bar: the J x J square with (x, y) as a vertex, extending towards +
  // or - in x and in y.
  void canto(PontoDes p, int sx, int sy) {
    const double x0 = sx > 0 ? p.x : p.x - J, y0 = sy > 0 ? p.y : p.y - J;
    d.circulo(x0, y0 + J, x0 + J, y0, kPenaArmadura);
  }
  // Intermediate bars against a stirrup leg, from the inside.
  void topo(double pos, double y) { d.circulo(pos - S, y + J, pos + S, y, kPenaArmadura); }
  void base(double pos, double y) { d.circulo(pos - S, y, pos + S, y - J, kPenaArmadura); }
  void esquerda(double x, double pos) { d.circulo(x, pos - S, x + J, pos + S, kPenaArmadura); }
  void direita(double x, double pos) { d.circulo(x - J, pos - S, x, pos + S, kPenaArmadura); }
  // Hooks at a stirrup corner.
  void ganchoDireitaCima(PontoDes p, int32_t pena = kPenaArmadura) {
    d.reta(p.x, p.y - J, p.x + K, p.y - J, pena);
    d.reta(p.x + J, p.y, p.x + J, p.y - K, pena);
  }
  void ganchoDireitaBaixo(PontoDes p) {
    d.reta(p.x, p.y + J, p.x + K, p.y + J, kPenaArmadura);
    d.reta(p.x + J, p.y, p.x + J, p.y + K, kPenaArmadura);
  }
  void ganchoEsquerdaBaixo(PontoDes p) {
    d.reta(p.x, p.y + J, p.x - K, p.y + J, kPenaArmadura);
    d.reta(p.x - J, p.y, p.x - J, p.y + K, kPenaArmadura);
  }
};

// Bar circles of size J, hooks 1.5 J long, intermediate bars centred J / 2 off.
Tracos tracos(ArquivoDesenho& d, double J) { return {d, J, 1.5 * J, J / 2}; }

double fitDoEstribo(int32_t bitola) {
  const int e = entradaTabFerro(2, bitola);
  return e < 0 ? 0.0 : 20.0 * std::sqrt(double(areatabferro[e]) * 1.2732365);
}

// One group of further bars along a stepped free length, one run per start
// position. A group along a width steps in x: each step puts a bar against
// every top leg (`antes`, heights) and then every bottom leg (`depois`), for
// each run in turn, and ties from the bottom leg `de` up to the top leg `ate`.
// A group along a height steps in y: each step puts, run after run, a bar
// against every left leg (`antes`, abscissas) and then every right leg
// (`depois`), and ties from `de` across to `ate`. The order decides which bars
// are left out when the count runs short.
struct Grupo {
  int32_t q = 0;                // steps given to the group
  double livreDes = 0;          // free length in drawing units
  double livre = 0;             // free length in cm, between the concrete faces
  std::vector<double> inicios;  // start positions (one per run of the group)
  bool aoLongoDaAltura = false;
  std::vector<double> antes, depois;
  double de = 0, ate = 0;
  double yGancho = 0, yChamada = 0;
  double comprimento = 0;  // the section side the ties cross, cm (10 cm of hooks added)

  // Draws the bars of one step at the positions, each only when `coloca` allows it.
  void passo(Tracos& t, const std::vector<double>& v, const std::function<bool()>& coloca) const {
    if (aoLongoDaAltura) {
      for (double y : v) {
        for (double x : antes)
          if (coloca()) t.esquerda(x, y);
        for (double x : depois)
          if (coloca()) t.direita(x, y);
      }
      return;
    }
    for (double y : antes)
      for (double x : v)
        if (coloca()) t.topo(x, y);
    for (double y : depois)
      for (double x : v)
        if (coloca()) t.base(x, y);
  }
  // Draws the tie lines of one step at the positions, one a run.
  void amarra(Tracos& t, const std::vector<double>& v) const {
    for (double u : v) {
      if (aoLongoDaAltura)
        t.d.reta(de, u - t.S, ate, u + t.S, kPenaArmadura);
      else
        t.d.reta(u - t.S, de, u + t.S, ate, kPenaArmadura);
    }
  }
};

// Places the groups in order, exactly `total` bars in all; ties and their
// "Ganchos" objects per group. The real spacing leaves the two covers and 1 cm
// of the free length.
void colocaGrupos(Tracos& t, const TPilarCalculo& p, double c, const std::vector<Grupo>& grupos, int32_t total) {
  ArquivoDesenho& d = t.d;
  const double FIT = fitDoEstribo(p.Estribo1.Bitola);
  int32_t restantes = total;
  const std::function<bool()> coloca = [&restantes] {
    if (restantes <= 0) return false;
    --restantes;
    return true;
  };
  for (const Grupo& g : grupos) {
    if (g.q <= 0) continue;
    const double espreal = (g.livre - 2 * c - 1) / (g.q + 1);
    const double ESPB = g.livreDes / (g.q + 1);
    std::vector<double> pos;
    for (double x : g.inicios) pos.push_back(std::trunc(x));
    double deltagancho = 0;
    int32_t nrfergan = 0, numerogancho = 0;
    for (int32_t k = 0; k < g.q; ++k) {
      for (double& x : pos) x = std::trunc(x + ESPB);
      ++nrfergan;
      deltagancho += espreal;
      g.passo(t, pos, coloca);
      if (deltagancho > FIT || nrfergan == 3) {
        nrfergan = 0;
        deltagancho = 0;
        numerogancho += int32_t(g.inicios.size());
        g.amarra(t, pos);
      }
    }
    if (numerogancho > 0) {
      d.tituloGanchos(50, 640);
      d.barra({{50, g.yGancho}, {60, g.yGancho}, 0, 0, {60, g.yGancho}, {50, g.yChamada},
               numerogancho * p.Estribo1.Qtd, p.Estribo1.Bitola, 1, g.comprimento + 10, 0, kCodigoGanchos});
    }
  }
}

// Steps shared by the largest current spacing (free length / (q + 2)); equal
// spacings go to the group listed first in `prioridade`.
void repartePorMaiorEspaco(int32_t falta, const std::vector<double>& livre, const std::vector<int32_t>& porPasso,
                           std::vector<int32_t>& q) {
  while (falta > 0) {
    std::size_t melhor = 0;
    for (std::size_t i = 1; i < livre.size(); ++i)
      if (livre[i] / (q[i] + 2) > livre[melhor] / (q[melhor] + 2)) melhor = i;
    ++q[melhor];
    falta -= porPasso[melhor];
  }
}

void estribos(ArquivoDesenho& d, const TPilarCalculo& p, PontoDes a1, PontoDes b1, double d11, double d12,
              PontoDes r1, PontoDes a2, PontoDes b2, double d21, double d22, PontoDes r2) {
  if (p.Estribo1.Qtd > 0)
    d.barra({a1, b1, d11, d12, r1, {450, 450}, p.Estribo1.Qtd, p.Estribo1.Bitola, 1, p.Estribo1.Compr,
             p.Estribo1.Espac, kCodigoEstribos});
  if (p.Estribo2.Qtd > 0)
    d.barra({a2, b2, d21, d22, r2, {450, 550}, p.Estribo2.Qtd, p.Estribo2.Bitola, 1, p.Estribo2.Compr,
             p.Estribo2.Espac, kCodigoEstribos});
}

}  // namespace

// ---- T section: web bw x h' with the flange bw' x h along the bottom ----------------

void te(ArquivoDesenho& d, const TPilarCalculo& p, EstadoDesenho& e) {
  const double bw = p.bw, h = p.h, bl = p.blinha, hl = p.hlinha, c = e.cobri_ppativo;
  const double s = 350.0 / hl;
  const PontoDes P1{50 + s * (bl - bw) / 2, 100}, P3{50 + s * ((bl - bw) / 2 + bw), 100}, P2{50, 450},
      P4{50 + s * bl, 450}, P5{50, 100 + s * (hl - h)}, P6{P4.x, P5.y};
  e.perimetro = 2 * bl + 2 * hl;
  const double m = std::max(10.0, s * c);
  const PontoDes P1L = mv(P1, m, m), P2L = mv(P2, m, -m), P3L = mv(P3, -m, m), P4L = mv(P4, -m, -m),
                 P5L = mv(P5, m, m), P6L = mv(P6, -m, m);
  const PontoDes P1LL = ll(P1L), P2LL = ll(P2L), P3LL = ll(P3L), P4LL = ll(P4L), P5LL = ll(P5L), P6LL = ll(P6L);

  d.reta(P1, {P1.x, P5.y}, kPenaConcreto);
  d.reta(P2, P5, kPenaConcreto);
  d.reta(P4, P6, kPenaConcreto);
  d.reta(P2, P4, kPenaConcreto);
  d.reta(P5, {P1.x, P5.y}, kPenaConcreto);
  d.reta({P3.x, P5.y}, P6, kPenaConcreto);
  d.reta(P1, P3, kPenaConcreto);
  d.reta(P3, {P3.x, P6.y}, kPenaConcreto);

  auto alma = [&](PontoDes a1, PontoDes a2, PontoDes a3, PontoDes a4) {
    d.reta(a1.x, a1.y, a1.x, a2.y, kPenaArmadura);
    d.reta(a3.x, a3.y, a3.x, a4.y, kPenaArmadura);
    d.reta(a1, a3, kPenaArmadura);
    d.reta(a1.x, a4.y, a3.x, a4.y, kPenaArmadura);
  };
  alma(P1L, P2L, P3L, P4L);
  d.reta(P2L, P5L, kPenaArmadura);
  d.reta(P4L, P6L, kPenaArmadura);
  d.reta(P2L, P4L, kPenaArmadura);
  d.reta(P5L, P6L, kPenaArmadura);

  alma(P1LL, P2LL, P3LL, P4LL);
  auto d10 = [](PontoDes q) { return mv(q, 10, 10); };
  d.reta(d10(P2LL), d10(P5LL), kPenaArmadura);
  d.reta(d10(P4LL), d10(P6LL), kPenaArmadura);
  d.reta(d10(P2LL), d10(P4LL), kPenaArmadura);
  d.reta(P5LL.x + 10, P5LL.y + 10, P1LL.x - 10, P6LL.y + 10, kPenaArmadura);
  d.reta(P1LL.x - 10, P6LL.y + 10, P3LL.x + 10, P6LL.y + 10, kPenaTrecho);
  d.reta(P3LL.x + 10, P6LL.y + 10, P6LL.x + 10, P6LL.y + 10, kPenaArmadura);

  d.texto((P1.x - P5.x) / 5 + P5.x, 20, 0, 1, cm((bl - bw) / 2));
  d.texto((P3.x - P1.x) / 5 + P1.x, 20, 0, 1, cm(bw));
  d.texto((P6.x - P3.x) / 5 + P3.x, 20, 0, 1, cm((bl - bw) / 2));
  for (double x : {P5.x, P1.x, P3.x, P6.x}) d.reta(x, 25, x, 80, kPenaCota);
  d.reta(P5.x, 70, P6.x, 70, kPenaCota);
  d.texto(P6.x + 100, (P6.y - P3.y) / 5 + P3.y, 1, 1, cm(hl - h));
  d.texto(P6.x + 100, (P4.y - P6.y) / 5 + P6.y + 10, 1, 1, cm(h));
  for (double y : {P3.y, P6.y, P4.y}) d.reta(P6.x + 20, y, P6.x + 80, y, kPenaCota);
  d.reta(P6.x + 25, P3.y, P6.x + 25, P4.y, kPenaCota);

  d.texto((P3LL.x - P1LL.x) / 5 + P1LL.x, 20, 0, 1, cm(bw - 2 * c));
  d.texto((P6LL.x - P3LL.x) / 5 + P3LL.x, 20, 0, 1, cm(bl - 2 * c));
  for (double x : {P1LL.x, P3LL.x}) d.reta(x, 25, x, 80, kPenaCota);
  d.reta(P1LL.x, 70, P3LL.x, 70, kPenaCota);
  d.texto(P6LL.x + 110, (P6LL.y - P3LL.y) / 5 + P3LL.y, 1, 1, cm(hl - 2 * c));
  d.texto(P6LL.x + 110, (P4LL.y - P6LL.y) / 5 + P6LL.y + 10, 1, 1, cm(h - 2 * c));
  for (double y : {P4LL.y + 10, P6LL.y + 10}) d.reta(P6LL.x + 30, y, P6LL.x + 90, y, kPenaCota);
  d.reta(P6LL.x + 35, P6LL.y + 10, P6LL.x + 35, P4LL.y + 10, kPenaCota);

  estribos(d, p, d10(P2LL), d10(P4LL), hl - 2 * c, bw - 2 * c, d10(P4LL), {P1LL.x, P2LL.y}, {P3LL.x, P2LL.y},
           bl - 2 * c, h - 2 * c, {P3LL.x, P2LL.y});

  Tracos t = tracos(d, std::max(10.0, 2 * (P3LL.x - P1LL.x) / bw));
  t.ganchoDireitaCima({P1LL.x, P2LL.y});
  t.ganchoDireitaCima({P1L.x, P2L.y});
  t.ganchoDireitaBaixo({P2L.x, P5L.y});
  t.ganchoDireitaBaixo({P2LL.x + 10, P5LL.y + 10});

  t.canto(P1L, +1, +1);
  t.canto(P2L, +1, -1);
  t.canto(P3L, -1, +1);
  t.canto(P4L, -1, -1);
  t.canto(P6L, -1, +1);
  t.canto(P5L, +1, +1);
  t.canto({P1L.x, P5L.y}, +1, +1);
  t.canto({P3L.x, P4L.y}, -1, -1);
  t.canto({P3L.x, P6L.y}, -1, +1);
  t.canto({P1L.x, P2L.y}, +1, -1);

  const int32_t N = p.QtdFerros;
  if (N < 11) return;
  // Sharing order: web sides, flange thickness, overhangs, web width.
  std::vector<int32_t> q(4, 0);
  repartePorMaiorEspaco(N - 10, {hl - h, h, (bl - bw) / 2, bw}, {2, 4, 4, 3}, q);
  std::vector<Grupo> g = {
      // Web sides.
      {.q = q[0], .livreDes = P6L.y - P3L.y, .livre = hl - h, .inicios = {P3L.y}, .aoLongoDaAltura = true,
       .antes = {P1L.x}, .depois = {P3L.x}, .de = P1L.x, .ate = P3L.x, .yGancho = 560, .yChamada = 560,
       .comprimento = bw},
      // Overhangs, left and right.
      {.q = q[2], .livreDes = P1L.x - P5L.x, .livre = (bl - bw) / 2, .inicios = {P5L.x, P3L.x}, .antes = {P5L.y},
       .depois = {P4L.y}, .de = P4L.y, .ate = P6L.y, .yGancho = 480, .yChamada = 480, .comprimento = h},
      // Web width.
      {.q = q[3], .livreDes = P3L.x - P1L.x, .livre = bw, .inicios = {P1L.x}, .antes = {P3L.y, P6L.y},
       .depois = {P4L.y}, .de = P4L.y, .ate = P3L.y, .yGancho = 480, .yChamada = 520, .comprimento = hl},
      // Flange thickness.
      {.q = q[1], .livreDes = P4L.y - P6L.y, .livre = h, .inicios = {P6L.y}, .aoLongoDaAltura = true,
       .antes = {P1L.x, P5L.x}, .depois = {P6L.x, P3L.x}, .de = P2L.x, .ate = P6L.x, .yGancho = 600,
       .yChamada = 600, .comprimento = bl},
  };
  colocaGrupos(t, p, c, g, N - 10);
}

// ---- L section: vertical leg bw x h' on the left, horizontal leg bw' x h along the top

void ele(ArquivoDesenho& d, const TPilarCalculo& p, EstadoDesenho& e) {
  if (p.TipoSecao != kSecaoL) return;
  const double bw = p.bw, h = p.h, bl = p.blinha, hl = p.hlinha, c = e.cobri_ppativo;
  const double s = 350.0 / hl;
  const PontoDes P1{50, 100}, P2{50, 450}, P3{50 + s * bl, 100}, P4{P3.x, 100 + s * h}, P5{50 + s * bw, P4.y},
      P6{P5.x, 450};
  e.perimetro = 2 * bl + 2 * hl;
  const double m = std::max(10.0, s * c);
  const PontoDes P1L = mv(P1, m, m), P2L = mv(P2, m, -m), P3L = mv(P3, -m, m), P4L = mv(P4, -m, -m),
                 P5L = mv(P5, -m, -m), P6L = mv(P6, -m, -m);
  const PontoDes P1LL = ll(P1L), P2LL = ll(P2L), P3LL = ll(P3L), P4LL = ll(P4L), P5LL = ll(P5L), P6LL = ll(P6L);

  d.reta(P1, P2, kPenaConcreto);
  d.reta(P2, P6, kPenaConcreto);
  d.reta(P3, P4, kPenaConcreto);
  d.reta(P1, P3, kPenaConcreto);
  d.reta(P5, P6, kPenaConcreto);
  d.reta(P5, P4, kPenaConcreto);

  d.reta(P1L, P2L, kPenaArmadura);
  d.reta(P2L, P6L, kPenaArmadura);
  d.reta(P3L, P4L, kPenaArmadura);
  d.reta(P1L, P3L, kPenaArmadura);
  d.reta(P5L, P6L, kPenaArmadura);
  d.reta(P5L, P4L, kPenaArmadura);
  d.reta(P1L.x, P5L.y, P5L.x, P5L.y, kPenaArmadura);
  d.reta(P5L.x, P1L.y, P5L.x, P5L.y, kPenaArmadura);

  // Detail: the vertical-leg stirrup, and the horizontal-leg stirrup moved 30.
  const PontoDes q4{P5LL.x, P1LL.y};
  d.reta(P1LL, P2LL, kPenaArmadura);
  d.reta(P2LL, P6LL, kPenaArmadura);
  d.reta(P6LL, q4, kPenaArmadura);
  d.reta(q4, P1LL, kPenaArmadura);
  d.reta(P1LL.x + 30, P1LL.y + 30, P5LL.x + 30, P3LL.y + 30, kPenaTrecho);
  d.reta(P5LL.x + 30, P3LL.y + 30, P3LL.x + 30, P3LL.y + 30, kPenaArmadura);
  d.reta(P3LL.x + 30, P3LL.y + 30, P4LL.x + 30, P4LL.y + 30, kPenaArmadura);
  d.reta(P4LL.x + 30, P4LL.y + 30, P1LL.x + 30, P4LL.y + 30, kPenaTrecho);
  d.reta(P1LL.x + 30, P1LL.y + 30, P1LL.x + 30, P5LL.y + 30, kPenaTrecho);

  d.texto((P6.x - P1.x) / 5 + P1.x, 20, 0, 1, cm(bw));
  d.texto((P3.x - P5.x) / 5 + P5.x, 20, 0, 1, cm(bl - bw));
  for (double x : {P1.x, P5.x, P3.x}) d.reta(x, 30, x, 80, kPenaCota);
  d.reta(P1.x, 70, P3.x, 70, kPenaCota);
  d.texto(P3.x + 100, (P4.y - P3.y) / 5 + P3.y, 1, 1, cm(h));
  d.texto(P3.x + 100, (P6.y - P4.y) / 5 + P4.y, 1, 1, cm(hl - h));
  for (double y : {P6.y, P3.y}) d.reta(P3.x + 20, y, P3.x + 80, y, kPenaCota);
  d.reta(P4.x + 20, P4.y, P4.x + 80, P4.y, kPenaCota);
  d.reta(P3.x + 30, P3.y, P3.x + 30, P6.y, kPenaCota);

  d.texto((P5LL.x - P1LL.x) / 5 + P1LL.x, 20, 0, 1, cm(bw - 2 * c));
  d.texto((P3LL.x - P5LL.x) / 5 + P5LL.x, 20, 0, 1, cm(bl - 2 * c));
  for (double x : {P1LL.x, P5LL.x}) d.reta(x, 30, x, 80, kPenaCota);
  d.reta(P1LL.x, 70, P5LL.x, 70, kPenaCota);
  d.texto(P3LL.x + 100, (P4LL.y - P3LL.y) / 5 + P3LL.y + 30, 1, 1, cm(h - 2 * c));
  d.texto(P3LL.x + 100, (P6LL.y - P4LL.y) / 5 + P4LL.y + 30, 1, 1, cm(hl - 2 * c));
  d.reta(P3LL.x + 50, P3LL.y + 30, P3LL.x + 110, P3LL.y + 30, kPenaCota);
  d.reta(P4LL.x + 50, P4LL.y + 30, P4LL.x + 110, P4LL.y + 30, kPenaCota);
  d.reta(P3LL.x + 60, P3LL.y + 30, P3LL.x + 60, P4LL.y + 30, kPenaCota);

  estribos(d, p, P2LL, P6LL, hl - 2 * c, bw - 2 * c, P6LL, mv(P5LL, 30, 30), mv(P4LL, 30, 30), bl - 2 * c,
           h - 2 * c, mv(P4LL, 30, 30));

  Tracos t = tracos(d, std::max(10.0, 2 * (P3LL.x - P1LL.x) / bl));
  t.ganchoDireitaCima({P1LL.x + 30, P5LL.y + 30}, kPenaTrecho);
  t.ganchoDireitaCima({P1L.x, P5L.y});
  t.ganchoEsquerdaBaixo({P5LL.x, P1LL.y});
  t.ganchoEsquerdaBaixo({P5L.x, P1L.y});

  t.canto(P1L, +1, +1);
  t.canto(P2L, +1, -1);
  t.canto(P3L, -1, +1);
  t.canto(P4L, -1, -1);
  t.canto(P6L, -1, -1);
  t.canto(P5L, -1, -1);
  t.canto({P1L.x, P4L.y}, +1, -1);
  t.canto({P6L.x, P1L.y}, -1, +1);

  const int32_t N = p.QtdFerros;
  if (N < 9) return;
  // Steps in rounds: the vertical free side (2 bars) against the horizontal-leg
  // thickness (3), then the horizontal free part (2) against the vertical-leg
  // width (3); a pair's step goes to the first only when its spacing is strictly larger.
  int32_t qLado = 0, qEspessura = 0, qLivre = 0, qLargura = 0;
  int32_t falta = N - 8;
  auto espaco = [](double livre, int32_t q) { return livre / (q + 2); };
  while (falta > 0) {
    if (espaco(hl - h, qLado) > espaco(h, qEspessura)) ++qLado, falta -= 2;
    else ++qEspessura, falta -= 3;
    if (falta <= 0) break;
    if (espaco(bl - bw, qLivre) > espaco(bw, qLargura)) ++qLivre, falta -= 2;
    else ++qLargura, falta -= 3;
  }
  std::vector<Grupo> g = {
      // Horizontal free part.
      {.q = qLivre, .livreDes = P3L.x - P5L.x, .livre = bl - bw, .inicios = {P5L.x}, .antes = {P3L.y},
       .depois = {P4L.y}, .de = P4L.y, .ate = P3L.y, .yGancho = 480, .yChamada = 480, .comprimento = h},
      // Vertical-leg width.
      {.q = qLargura, .livreDes = P5L.x - P1L.x, .livre = bw, .inicios = {P1L.x}, .antes = {P3L.y},
       .depois = {P4L.y, P6L.y}, .de = P6L.y, .ate = P3L.y, .yGancho = 480, .yChamada = 520, .comprimento = hl},
      // Vertical free side.
      {.q = qLado, .livreDes = P2L.y - P5L.y, .livre = hl - h, .inicios = {P5L.y}, .aoLongoDaAltura = true,
       .antes = {P1L.x}, .depois = {P6L.x}, .de = P2L.x, .ate = P6L.x, .yGancho = 560, .yChamada = 560,
       .comprimento = bw},
      // Horizontal-leg thickness.
      {.q = qEspessura, .livreDes = P5L.y - P1L.y, .livre = h, .inicios = {P1L.y}, .aoLongoDaAltura = true,
       .antes = {P1L.x}, .depois = {P6L.x, P4L.x}, .de = P2L.x, .ate = P3L.x, .yGancho = 600, .yChamada = 600,
       .comprimento = bl},
  };
  colocaGrupos(t, p, c, g, N - 8);
}

// ---- Double-T section: web bw x h' crossed at mid-height by the band bw' x h ------------

void duplote(ArquivoDesenho& d, const TPilarCalculo& p, EstadoDesenho& e) {
  const double bw = p.bw, h = p.h, bl = p.blinha, hl = p.hlinha, c = e.cobri_ppativo;
  const double s = 350.0 / hl;
  const PontoDes P1{50 + s * (bl - bw) / 2, 100}, P3{50 + s * ((bl - bw) / 2 + bw), 100}, P2{P1.x, 450},
      P4{P3.x, 450}, P5{50, 100 + s * (hl - h) / 2}, P6{50 + s * bl, P5.y}, P7{50, 100 + s * ((hl - h) / 2 + h)},
      P8{P6.x, P7.y};
  e.perimetro = 2 * bl + 2 * hl;
  const double m = std::max(10.0, s * c);
  const PontoDes P1L = mv(P1, m, m), P2L = mv(P2, m, -m), P3L = mv(P3, -m, m), P4L = mv(P4, -m, -m),
                 P5L = mv(P5, m, m), P6L = mv(P6, -m, m), P7L = mv(P7, m, -m), P8L = mv(P8, -m, -m);
  const std::array<PontoDes, 9> L = {PontoDes{}, P1L, P2L, P3L, P4L, P5L, P6L, P7L, P8L};
  std::array<PontoDes, 9> LL;
  for (std::size_t i = 1; i <= 8; ++i) LL[i] = ll(L[i]);

  d.reta(P1, {P1.x, P5.y}, kPenaConcreto);
  d.reta({P1.x, P5.y}, P5, kPenaConcreto);
  d.reta(P5, P7, kPenaConcreto);
  d.reta(P6, P8, kPenaConcreto);
  d.reta(P3, {P3.x, P6.y}, kPenaConcreto);
  d.reta({P3.x, P8.y}, P4, kPenaConcreto);
  d.reta(P2, P4, kPenaConcreto);
  d.reta(P1, P3, kPenaConcreto);
  d.reta(P7, {P1.x, P7.y}, kPenaConcreto);
  d.reta({P3.x, P7.y}, P8, kPenaConcreto);
  d.reta({P1.x, P7.y}, P2, kPenaConcreto);
  d.reta({P3.x, P5.y}, P6, kPenaConcreto);

  auto estribosSecao = [&](const std::array<PontoDes, 9>& q) {
    d.reta(q[1], q[3], kPenaArmadura);
    d.reta(q[3], q[4], kPenaArmadura);
    d.reta(q[2], q[4], kPenaArmadura);
    d.reta(q[1], q[2], kPenaArmadura);
    d.reta(q[5], q[7], kPenaArmadura);
    d.reta(q[7], q[8], kPenaArmadura);
    d.reta(q[6], q[8], kPenaArmadura);
    d.reta(q[5], q[6], kPenaArmadura);
  };
  estribosSecao(L);
  estribosSecao(LL);

  // Dimensions of the section and of the detail.
  auto cotas = [&](PontoDes q1, PontoDes q3, PontoDes q4, PontoDes q5, PontoDes q6, PontoDes q8, double vb,
                   double vh) {
    d.texto((q1.x - q5.x) / 5 + q5.x, 20, 0, 1, cm((bl - bw) / 2));
    d.texto((q3.x - q1.x) / 5 + q1.x, 20, 0, 1, cm(vb));
    d.texto((q6.x - q3.x) / 5 + q3.x, 20, 0, 1, cm((bl - bw) / 2));
    for (double x : {q5.x, q1.x, q3.x, q6.x}) d.reta(x, 25, x, 80, kPenaCota);
    d.reta(q5.x, 70, q6.x, 70, kPenaCota);
    d.texto(q6.x + 100, (q6.y - q3.y) / 5 + q3.y, 1, 1, cm((hl - h) / 2));
    d.texto(q6.x + 100, (q8.y - q6.y) / 5 + q6.y, 1, 1, cm(vh));
    d.texto(q6.x + 100, (q4.y - q8.y) / 5 + q8.y, 1, 1, cm((hl - h) / 2));
    for (double y : {q3.y, q6.y, q4.y, q8.y, q3.y}) d.reta(q6.x + 20, y, q6.x + 80, y, kPenaCota);
    d.reta(q6.x + 25, q3.y, q6.x + 25, q4.y, kPenaCota);
  };
  cotas(P1, P3, P4, P5, P6, P8, bw, h);
  cotas(LL[1], LL[3], LL[4], LL[5], LL[6], LL[8], bw - 2 * c, h - 2 * c);

  estribos(d, p, LL[2], LL[4], hl - 2 * c, bw - 2 * c, LL[4], LL[7], LL[8], bl - 2 * c, h - 2 * c, LL[8]);

  Tracos t = tracos(d, std::max(10.0, 2 * (LL[3].x - LL[1].x) / bw));
  t.ganchoDireitaCima({LL[1].x, LL[2].y});
  t.ganchoDireitaCima({P1L.x, P2L.y});
  t.ganchoDireitaBaixo({P5L.x, P5L.y});
  t.ganchoDireitaBaixo({LL[5].x, LL[5].y});

  t.canto(P1L, +1, +1);
  t.canto(P2L, +1, -1);
  t.canto(P3L, -1, +1);
  t.canto(P4L, -1, -1);
  t.canto(P6L, -1, +1);
  t.canto(P5L, +1, +1);
  t.canto({P1L.x, P5L.y}, +1, +1);
  t.canto({P3L.x, P8L.y}, -1, -1);
  t.canto({P3L.x, P6L.y}, -1, +1);
  t.canto({P1L.x, P7L.y}, +1, -1);
  t.canto(P7L, +1, -1);
  t.canto(P8L, -1, -1);

  const int32_t N = p.QtdFerros;
  if (N < 13) return;
  // Sharing order: web arms, band thickness, band arms, web width; 4 bars a step.
  std::vector<int32_t> q(4, 0);
  repartePorMaiorEspaco(N - 12, {(hl - h) / 2, h, (bl - bw) / 2, bw}, {4, 4, 4, 4}, q);
  std::vector<Grupo> g = {
      // Band arms, left and right.
      {.q = q[2], .livreDes = P1L.x - P5L.x, .livre = (bl - bw) / 2, .inicios = {P5L.x, P3L.x}, .antes = {P5L.y},
       .depois = {P7L.y}, .de = P7L.y, .ate = P6L.y, .yGancho = 480, .yChamada = 480, .comprimento = h},
      // Web arms, upper and lower.
      {.q = q[0], .livreDes = P6L.y - P3L.y, .livre = (hl - h) / 2, .inicios = {P3L.y, P8L.y},
       .aoLongoDaAltura = true, .antes = {P1L.x}, .depois = {P3L.x}, .de = P1L.x, .ate = P3L.x, .yGancho = 560,
       .yChamada = 560, .comprimento = bw},
      // Web width.
      {.q = q[3], .livreDes = P3L.x - P1L.x, .livre = bw, .inicios = {P1L.x}, .antes = {P3L.y, P6L.y},
       .depois = {P4L.y, P8L.y}, .de = P4L.y, .ate = P3L.y, .yGancho = 480, .yChamada = 520, .comprimento = hl},
      // Band thickness.
      {.q = q[1], .livreDes = P8L.y - P6L.y, .livre = h, .inicios = {P6L.y}, .aoLongoDaAltura = true,
       .antes = {P1L.x, P5L.x}, .depois = {P6L.x, P3L.x}, .de = P5L.x, .ate = P6L.x, .yGancho = 600,
       .yChamada = 600, .comprimento = bl},
  };
  colocaGrupos(t, p, c, g, N - 12);
}

// ---- Circular section of diameter bw --------------------------------------------------

void circular(ArquivoDesenho& d, const TPilarCalculo& p, EstadoDesenho& e) {
  const double D = p.bw, c = e.cobri_ppativo;
  const double s = 350.0 / D;
  e.perimetro = 3.1416 * D;
  const double m = std::max(10.0, s * c);
  const PontoDes P1{50, 100}, P2{50, 450}, P3{400, 100};
  const PontoDes P1L = mv(P1, m, m), P2L = mv(P2, m, -m), P3L = mv(P3, -m, m);
  const PontoDes P1LL = ll(P1L), P2LL = ll(P2L), P3LL = ll(P3L);
  d.circulo(P2.x, P2.y, P3.x, P3.y, kPenaCirculo);
  d.circulo(P2L.x, P2L.y, P3L.x, P3L.y, kPenaCota);
  d.circulo(P2LL.x, P2LL.y, P3LL.x, P3LL.y, kPenaCota);
  auto cota = [&](double x1, double x3, double v) {
    d.texto((x3 - x1) / 5 + x1, 20, 0, 1, cm(v));
    d.reta(x1, 20, x1, 80, kPenaCota);
    d.reta(x3, 20, x3, 80, kPenaCota);
    d.reta(x1, 75, x3, 75, kPenaCota);
  };
  cota(P1.x, P3.x, D);
  cota(P1LL.x, P3LL.x, D - 2 * c);
  if (p.Estribo1.Qtd > 0)
    d.barra({{500, 450}, {550, 450}, 0, 0, {550, 450}, {450, 450}, p.Estribo1.Qtd, p.Estribo1.Bitola, 1,
             p.Estribo1.Compr, p.Estribo1.Espac, kCodigoEstribos});
  const int32_t N = p.QtdFerros;
  if (N <= 0) return;
  const double J = std::max(10.0, 2 * (P3LL.x - P1LL.x) / D), S = J / 2;
  for (int32_t i = 1; i <= N; ++i) {
    const double a = i * 6.2832 / N;
    const double x = 225 + (145 - S) * std::cos(a), y = 275 + (145 - S) * std::sin(a);
    d.circulo(x - S, y + S, x + S, y - S, kPenaArmadura);
  }
}

}  // namespace vz::colunex
