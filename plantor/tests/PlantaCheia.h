/*
 * Fills a fresh PlantorState element by element, mostly through its Acrescenta calls, and hands
 * ownership to the caller. Positions come from one generator shared by all the loops, so adding,
 * removing or reordering a single draw moves whatever is placed after it and changes the pixels.
 * Beams come before openings because each opening names a beam by number.
 */
#pragma once
// A floor whose tables are at their capacities, the same every time: 14999
// lines, 999 circles, 1499 arcs, 599 polylines (6011 vertices), 499 texts (a
// third turned 30 degrees), 99999 snap points, 199 auxiliary lines, 201
// columns, 199 beams of 1199 bars, 199 slabs and 199 openings over a 40 x
// 22.5 m floor, shown on 1920 x 1080 pixels. For the redraw benchmark and the
// tests that compare its pixels.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "plantor/PlantorState.h"
#include "plantor/elements/GeometriaPilar.h"

namespace vz::plantor {

// Deterministic positions over a 40 x 22.5 m floor.
struct SorteioPlantaCheia {
  uint32_t s = 12345;
  // Advances s modulo 2^32 and scales its upper 24 bits to 0 <= result < max. With s >> 8 equal to
  // 2^23, proximo(40) gives 20.
  double proximo(double max) {
    s = s * 1664525u + 1013904223u;
    return max * double(s >> 8) / double(1u << 24);
  }
};

inline std::unique_ptr<PlantorState> plantaCheia() {
  auto st = std::make_unique<PlantorState>();
  PlantorState& p = *st;
  SorteioPlantaCheia r;
  p.LeuDxf = 1;
  p.vista.InitUniverso(1920, 1080);
  // 1920 / 40 and 1080 / 22.5 both give 48 pixels a metre, so the two axes share one scale.
  p.vista.SetUniverso(0, 0, 40, 22.5);
  p.corfundo = 1, p.cordxf = 7, p.corpilar = 12, p.corviga = 4, p.corcentroviga = 6;
  p.corportajanela = 13, p.corparede = 5, p.corparedemenor = 3, p.corlinaux = 11;
  p.DefineModoRotulo(kRotuloOsDois);
  p.CheckBoxponto = true;
  p.Cabecalho.PeDireito[1] = 2.8f;
  for (int i = 0; i < 39; ++i) p.AcrescentaLayer("LAYER" + std::to_string(i));
  // Elements whose i % 39 is 4 carry layer number 5.
  p.NomeLayers[5].mostra = 0;

  // The end point lies up to 3 m beyond the start on each axis, so some lines run past the floor's
  // edge.
  for (int i = 0; i < 14999; ++i) {
    const double x = r.proximo(40), y = r.proximo(22.5);
    p.AcrescentaLinhaDxf({x, y, x + r.proximo(3), y + r.proximo(3), 0, 1 + i % 39}, Origem::Importacao);
  }
  for (int i = 0; i < 999; ++i) p.AcrescentaCirculoDxf({r.proximo(40), r.proximo(22.5), r.proximo(1), 1 + i % 39});
  // The two angles are drawn independently, so the second can be smaller than the first.
  for (int i = 0; i < 1499; ++i)
    p.AcrescentaArcoDxf({r.proximo(40), r.proximo(22.5), 0.9, r.proximo(360), r.proximo(360), 1 + i % 39});
  TLadoPoliline v[10];
  for (int i = 0; i < 599; ++i) {
    const int n = i < 21 ? 11 : 10;  // 6011 vertices in all
    const double x = r.proximo(40), y = r.proximo(22.5);
    for (int k = 0; k < n && k < 10; ++k) v[k] = {x + 0.3 * k, y + (k % 2) * 0.3};
    TLadoPoliline w[11];
    // An eleventh vertex repeats the first, which closes the 21 polylines that have one.
    for (int k = 0; k < n; ++k) w[k] = k < 10 ? v[k] : v[0];
    p.AcrescentaPolilineDxf(1 + i % 39, w, n);
  }
  for (int i = 0; i < 499; ++i) {
    TTextoDxf t;
    t.x = r.proximo(40), t.y = r.proximo(22.5), t.altura = 1 + i % 2, t.angulo = i % 3 == 0 ? 30 : 0;
    std::snprintf(t.texto, sizeof t.texto, "SALA %d", i);
    t.layer = 1 + i % 39;
    p.AcrescentaTextoDxf(t, Origem::Importacao);
  }
  for (int i = 0; i < 99999; ++i)
    p.AcrescentaPontoDxf({r.proximo(40), r.proximo(22.5), i % 12, 1, 0, 1 + i % 39});
  for (int i = 0; i < 199; ++i) p.AcrescentaLinhaAuxiliar({0, r.proximo(22.5), 40, r.proximo(22.5), 0});

  for (int i = 0; i < 201; ++i) {
    TPilarPlanta c;
    if (i % 5 == 4) {
      MontaCirculo(c, r.proximo(40), r.proximo(22.5), 40);
    } else {
      MontaRetangulo(c, r.proximo(40), r.proximo(22.5), 1, 0, 0.2, 0.5);
      // The same section in centimetres as the 0.2 x 0.5 m passed above.
      c.bw = 20, c.h = 50;
    }
    c.continuo = i % 7 != 0;
    c.carga = i % 4 == 0 ? 200 : 0;
    c.apelido = i + 1;
    p.AcrescentaPilar(c);
  }
  // 199 beams of 6 bars (the last five get 5): 1199 bars.
  for (int i = 1; i <= 199; ++i) {
    TViga vg;
    vg.numeroapelido = i;
    const int nb = i <= 5 ? 5 : 6;
    // Starting below 30 keeps six bars of 1 m end to end within the 40 m width.
    const double x0 = r.proximo(30), y = r.proximo(22.5);
    for (int k = 0; k < nb && p.NumeroBarrasViga < 1199; ++k) {
      TBarraViga b;
      const double a = x0 + k, z = x0 + k + 1;
      b.xesqinicio = a, b.yesqinicio = y + 0.1, b.xesqfim = z, b.yesqfim = y + 0.1;
      b.xcentroinicio = a, b.ycentroinicio = y, b.xcentrofim = z, b.ycentrofim = y;
      b.xdirinicio = a, b.ydirinicio = y - 0.1, b.xdirfim = z, b.ydirfim = y - 0.1;
      b.alturaparede = k % 2 ? 260 : 240;
      b.cargaextra = k == 2 ? 100 : 0;
      b.nvigasinicio = k == 3;
      b.pilarinicio = k == 4 ? 1 : 0;
      // barras is filled from index 1 and holds the bar's number in BarrasDaViga, not the bar
      // itself.
      vg.barras[++vg.numerobarras] = p.AcrescentaBarraViga(b);
    }
    const TBarraViga& f = p.BarrasDaViga[vg.barras[1]];
    const TBarraViga& l = p.BarrasDaViga[vg.barras[vg.numerobarras]];
    // Three points at the first bar's start, then three at the last bar's end, so the beam needs
    // at least one bar.
    const double xe[6] = {f.xesqinicio, f.xcentroinicio, f.xdirinicio, l.xesqfim, l.xcentrofim, l.xdirfim};
    const double ye[6] = {f.yesqinicio, f.ycentroinicio, f.ydirinicio, l.yesqfim, l.ycentrofim, l.ydirfim};
    for (int k = 0; k < 6; ++k) vg.xextremo[k] = xe[k], vg.yextremo[k] = ye[k];
    vg.pilarinicio = 1;
    vg.nvigasfim = 1;
    // Stored directly, so the count must be raised by hand; beams are numbered from 1.
    p.Vigas[i] = vg;
    p.NumeroDeVigas = i;
  }
  p.AchouAViga = 3;
  p.VaoAtivo = 2;
  for (int i = 0; i < 199; ++i) {
    TLaje l;
    l.xref = 0.5 + r.proximo(39), l.yref = 0.5 + r.proximo(21.5);
    l.tipolaje = 1 + i % 4, l.alturalaje = 12, l.lx = 4.5f, l.ly = 3.2f, l.eixo = i % 2;
    l.xvertice[1] = l.xref - 1, l.yvertice[1] = l.yref - 1;
    p.AcrescentaLaje(l);
  }
  for (int i = 0; i < 199; ++i) {
    TPortaJanela j;
    j.xp1 = r.proximo(40), j.yp1 = r.proximo(22.5);
    // Corners 1 and 2 share one x, 3 and 4 the other: from (10, 5) they are (10, 4.8), (10.8, 5)
    // and (10.8, 4.8).
    j.xp2 = j.xp1, j.yp2 = j.yp1 - 0.2, j.xp3 = j.xp1 + 0.8, j.yp3 = j.yp1, j.xp4 = j.xp3, j.yp4 = j.yp2;
    j.viga = 1;
    p.AcrescentaJanela(j);
  }
  return st;
}

}  // namespace vz::plantor
