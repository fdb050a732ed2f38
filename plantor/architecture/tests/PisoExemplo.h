/*
 * Builds a floor in memory that puts records in the tables the floor files store, and creates the
 * folders those files are saved in. The floor is the reference of the round-trip tests: it is
 * saved, loaded into another state and compared with exact equality, so a value that does not
 * survive its print format would fail them. Records start at index 1, and the counts set here must
 * match the entries filled.
 */
#pragma once
// A small floor that uses every table, with values that print exactly in the
// file's formats (coordinates with at most three decimals, whole section
// sizes), so a save and a load must give back every field.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "plantor/PlantorState.h"
#include "shared/tests/TempBase.h"

namespace vz::plantor::test {

inline constexpr const char* kObra = "OBRA1";

// base/obras/OBRA1 with its projeto and dxfs folders.
inline void criaPastasDaObra(const vz::test::TempBase& base) {
  std::filesystem::create_directories(base.dir() / "obras" / kObra / "projeto");
  std::filesystem::create_directories(base.dir() / "obras" / kObra / "dxfs");
}

// Zeroes the whole field before copying, so no earlier characters remain after the text, and cuts
// the text at n - 1 bytes, so a terminator always fits. Here n is the full size of the field and
// must be at least 1.
inline void copia(char* campo, std::size_t n, const std::string& s) {
  std::memset(campo, 0, n);
  std::memcpy(campo, s.data(), std::min(s.size(), n - 1));
}

// Each call returns a new, independent state, so a test may change counts in one floor and still
// compare with another.
inline std::unique_ptr<PlantorState> PisoCompleto() {
  auto p = std::make_unique<PlantorState>();
  PlantorState& st = *p;
  st.LeuDxf = 1;
  st.desenhoescalonado = 1;
  st.PontoBaseInformado = 1;
  st.PisoAtivo = 1;
  st.Cabecalho.NumeroDePisos = 3;
  st.Cabecalho.NomePisos[1] = "Tipo";
  st.Cabecalho.PeDireito[1] = 2.8f;

  // Layers: empty name, blank-led name, a full 59-character name.
  st.qtdlayers = 3;
  copia(st.NomeLayers[1].nome, 60, "");
  st.NomeLayers[1].mostra = 1;
  copia(st.NomeLayers[2].nome, 60, "  PAREDE com blanks ");
  st.NomeLayers[2].mostra = 0;
  st.NomeLayers[2].trava = 1;
  // 59 characters fill the 60-byte field up to its terminator, the longest name that fits.
  copia(st.NomeLayers[3].nome, 60, std::string(59, 'L'));
  st.NumeroLayerEscala = 1;
  st.NumeroLayerPilar = 2;
  st.NumeroLayerPorta = 3;
  st.NumeroLayerJanela = 3;
  st.NumeroLayerLaje = 2;
  st.NumeroLayerViga = 1;
  st.NumeroLayerParede = 2;

  st.NumeroDeLinhasDXF = 2;
  st.DXFlinha[1] = {0.0, 0.0, 10.0, 0.0, 1, 2};
  st.DXFlinha[2] = {10.0, 0.0, 10.0, 8.125, 2, 3};
  st.NumeroDeCirculosDXF = 1;
  st.DXFcirculo[1] = {5.5, 4.25, 0.3, 1};
  st.NumeroDeArcosDXF = 1;
  st.DXFarco[1] = {2.0, 3.0, 1.5, 350.0, 370.0, 2};
  st.NumeroDePolilinesDXF = 2;
  // The first two values are the number of sides and the first side in the pool: 3 sides from 1,
  // then 2 sides from 1 + 3 = 4. Together they use entries 1 to 5, which the loop below fills.
  st.DXFpoliline[1] = {3, 1, 0.0, 1};
  st.DXFpoliline[2] = {2, 4, 0.0, 2};
  for (int i = 1; i <= 5; ++i) st.DXFladospoliline[i] = {i * 1.25, -i * 0.5};
  st.DXFladospoliline[6011] = {99.999, -0.001};  // the last entry of the pool travels too
  st.NumeroDeTextosDXF = 4;
  // The braces leave the text empty, so copia has to come after the record is assigned; in the
  // other order the assignment would wipe the text.
  st.DXFtexto[1] = {1.0, 2.0, 12, 0.0, {}, 2};
  copia(st.DXFtexto[1].texto, 80, "SALA");
  st.DXFtexto[2] = {3.0, 4.0, 10, 90.0, {}, 2};
  copia(st.DXFtexto[2].texto, 80, "");
  st.DXFtexto[3] = {5.0, 6.0, 1, 45.5, {}, 1};
  copia(st.DXFtexto[3].texto, 80, "   quarto  2 ");
  st.DXFtexto[4] = {7.0, 8.0, 3, -30.0, {}, 3};
  copia(st.DXFtexto[4].texto, 80, std::string(79, 'T'));
  st.NumeroDePontosDxf = 3;
  st.DXFponto[1] = {0.0, 0.0, 0, 1, 0, 2};
  st.DXFponto[2] = {2.5, 3.0, 10, 1, 9, 2};
  st.DXFponto[3] = {4.0, 1.0, 11, 1, 2, 99};
  st.numerolinhasaux = 2;
  st.DXFaux[1] = {0.0, 1.0, 10.0, 1.0, 0};
  st.DXFaux[2] = {1.0, 0.0, 1.0, 8.0, 0};

  st.Limitex = 12.5;
  st.Limitey = 9.75;
  // Four decimals are right here: the header prints the base point with four, while the limits
  // above get three.
  st.pontobasex = 1.2345;
  st.pontobasey = 2.5;
  st.cotapontobasex = 3.5;
  st.cotapontobasey = 7.25;
  st.MinimoDxfX = 0;
  st.MinimoDxfY = 0;
  st.MaximoDxfX = 10.0;
  st.MaximoDxfY = 8.125;

  // Two columns, the second an empty slot.
  st.NumeroDePilaresDxf = 2;
  TPilarPlanta& c = st.DXFpilar[1];
  c.continuo = 1;
  c.secao = 1;
  c.numerocantos = 4;
  c.canto = 2;
  c.apelido = 7;
  // Multiples of 0.125 are exact in binary and need no more than three decimals (0.125 * 3 =
  // 0.375), so they survive printing without rounding.
  for (int i = 1; i <= 4; ++i) c.xcalculo[i] = 0.125 * i, c.ycalculo[i] = 0.25 * i;
  for (int i = 1; i <= 12; ++i) c.xcanto[i] = 0.5 * i, c.ycanto[i] = -0.375 * i;
  c.bw = 20;
  c.h = 40;
  for (int i = 1; i <= 8; ++i) c.xcontorno[i] = 1.5 + i, c.ycontorno[i] = 2.5 - i;
  c.carga = 350.0;
  c.marca = 88;

  // Two beams of three bars; beam 2 is a T section with flanges.
  st.NumeroDeVigas = 2;
  st.NumeroBarrasViga = 4;
  for (int b = 1; b <= 4; ++b) {
    TBarraViga& r = st.BarrasDaViga[b];
    r.barracalculo = 10 + b;
    r.bwviga = 15;
    r.hviga = 50;
    // Bars 1 to 3 belong to beam 1 and bar 4 to beam 2. Only bar 4 gets flanges, 60 and 10,
    // because beam 2 is the one with tiposecao 3; the flanges of a beam with tiposecao 1 are
    // zeroed by LimpaBarrasDasVigas.
    r.bwlinhaviga = b == 4 ? 60 : 0;
    r.hlinhaviga = b == 4 ? 10 : 0;
    // Each bar runs from x = b to x = b + 1, well above the length at which LimpaBarrasDasVigas
    // drops a bar from its beam. The two faces lie at y = 0.075 and -0.075, 0.15 apart, in step
    // with bwviga 15.
    r.xesqinicio = b;
    r.yesqinicio = 0.075;
    r.xcentroinicio = b;
    r.ycentroinicio = 0.0;
    r.xdirinicio = b;
    r.ydirinicio = -0.075;
    r.xesqfim = b + 1;
    r.yesqfim = 0.075;
    r.xcentrofim = b + 1;
    r.ycentrofim = 0.0;
    r.xdirfim = b + 1;
    r.ydirfim = -0.075;
    r.tipoinicio = 2;
    r.tipofim = 3;
    r.pilarinicio = 1;
    r.arestasdirfim = 1;
    r.arestasesqfim = 2;
    r.nvigasinicio = 1;
    r.vigasinicio[1] = 2;
    r.pilarfim = 0;
    r.arestasdirinicio = 3;
    r.arestasesqinicio = 4;
    r.nvigasfim = 2;
    r.vigasfim[1] = 1;
    r.vigasfim[2] = 2;
    r.arcoinicio = 1;
    r.arcofim = 1;
    r.anguloinicio = 10.5;
    r.angulofim = 55.25;
    r.alturaparede = 260;
    r.tipoparede = 3;
    r.tiporevestimento = 4;
    r.rebocototal = 3;
    r.rebaixo = 1.5f;
    r.cargaextra = 120.25f;
    r.reacaolaje1 = 1.234f;
    r.reacaolaje2 = -0.5f;
    r.lajelado1 = 1;
    r.lajelado2 = 2;
    r.bordolaje1 = 3;
    r.bordolaje2 = 4;
  }
  TViga& v1 = st.Vigas[1];
  v1.referencia = 3;
  v1.numeroapelido = 1;
  v1.tiposecao = 1;
  // The number of bars and the list must agree with the bar table: 3 here plus 1 in beam 2 make
  // the 4 of NumeroBarrasViga.
  v1.numerobarras = 3;
  v1.barras[1] = 1, v1.barras[2] = 2, v1.barras[3] = 3;
  v1.bordolivre = 99;
  v1.pilarinicio = 1;
  v1.nvigasinicio = 1;
  v1.vigasinicio[1] = 2;
  v1.iniciolivre = 0;
  v1.pilarfim = 0;
  v1.nvigasfim = 0;
  v1.fimlivre = 1;
  v1.cantodirinicio = 1, v1.cantodirfim = 2, v1.cantoesqinicio = 3, v1.cantoesqfim = 4;
  for (int i = 0; i < 6; ++i) v1.xextremo[i] = i * 0.5, v1.yextremo[i] = -i * 0.25;
  TViga& v2 = st.Vigas[2];
  v2.referencia = 1;
  v2.numeroapelido = 2;
  v2.tiposecao = 3;
  v2.numerobarras = 1;
  v2.barras[1] = 4;
  v2.nvigasfim = 1;
  v2.vigasfim[1] = 1;

  st.numerojanelas = 1;
  st.DXFjanela[1] = {1.0, 0.075, 2.0, 0.075, 1.0, -0.075, 2.0, -0.075, 1, 2, 2.1f, 999};

  // One slab with a square contour of 4 m.
  st.NumeroDeLajes = 1;
  TLaje& l = st.LAJES[1];
  l.xref = 2.0;
  l.yref = 2.0;
  l.area = 16;
  l.reservado1 = 5;
  l.reservado2 = 6;
  l.eixo = 0;
  l.numeroapelido = 1;
  l.rebaixo = 2;
  l.alturalaje = 12;
  l.cargaadicional = 150;
  l.tipolaje = 3;
  l.duasdirecoes = 2;
  l.codigouso = 1, l.codigorevestimento = 2, l.codigoregularizacao = 3;
  l.hrevestimento = 1.5f;
  l.hcontrapiso = 3.25f;
  l.lx = 4, l.ly = 4, l.lxequivalente = 4, l.lyequivalente = 4;
  l.contornoautomatico = 1;
  for (int i = 0; i < 5; ++i) l.dimensaomista[i] = float(10 + i);
  l.tijolomista = 2;
  l.numerocantos = 4;
  for (int i = 0; i < 14; ++i) l.nocanto[i] = i;
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) l.condicaobordo[i][k] = (i * 4 + k) % 3;
  l.numerovertices = 5;
  // Entry 0 is filled too, but the contour is entries 1 to 5: (0,0), (4,0), (4,4), (0,4) and (0,0)
  // again. The closing point counts, hence numerovertices 5 for 4 corners, and it repeats
  // identifier 1.
  const double xs[] = {0, 0, 4, 4, 0, 0}, ys[] = {0, 0, 0, 4, 4, 0};
  // The largest 32-bit value and a negative one make sure identifiers are read over their signed
  // range; a test also searches the slab file for 2147483647.
  const int32_t ids[] = {0, 1, 2147483647, 1002, -5, 1};
  for (int e = 0; e <= 5; ++e) l.idvertice[e] = ids[e], l.xvertice[e] = xs[e], l.yvertice[e] = ys[e];
  for (int e = 0; e < 20; ++e) {
    l.valorvertice[e] = 0.125f * e;
    // For k = 0 the length is -1.5f * 0, which is negative zero; it may print with a sign, yet it
    // compares equal to zero.
    for (int k = 0; k < 4; ++k) l.pesolado[k][e] = 0.25f * k, l.comprimentolado[k][e] = -1.5f * k;
  }
  for (int i = 0; i < 6; ++i) l.reservadofinal[i] = 100 + i;

  st.nuvinculos = 2;
  // The last value, 7, is the seventh integer of the link and is not written to the file, so a
  // load cannot bring it back.
  st.vinculo[1] = {1, 2, {3, 4, 5, 6, 7}};
  st.vinculo[2] = {0, 1, {2, 0, 0, 0, 0}};
  // Junctions are numbered from 301, so 302 means two of them, held at 302 - 300 = 2 entries of
  // tabjuncao. The numbers 301 and 302 in ptexpande below refer to this numbering.
  st.numerodajuncao = 302;
  st.tabjuncao[1] = {1, 2};
  st.tabjuncao[2] = {2, 3};
  st.numerodadosptexpande = 3;
  st.ptexpande[1] = {1, 1, 301};
  st.ptexpande[2] = {1, 301, 0};
  st.ptexpande[3] = {2, 999, 302};
  return p;
}

}  // namespace vz::plantor::test
