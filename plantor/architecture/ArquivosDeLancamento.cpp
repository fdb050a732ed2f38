/*
 * Turns one floor of the plan into a set of text files, one value per line, and reads that set
 * back into the editor's tables. Saving formats each table in memory, gathers the texts in a
 * GravacaoDoPiso and hands the set over in one final step under the floor's journal; loading first
 * settles any save that was cut short. Both directions run the same field lists, with Saida
 * writing and Entrada reading. The header has to be read first, because most architecture files
 * carry no count of their own and take it from there. A count too large for its table is clamped
 * on saving but refused on loading, where a problem found in a file travels as a Falha and ends as
 * the message returned to the caller.
 */
#include "plantor/architecture/ArquivosDeLancamento.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "plantor/architecture/LinhasLancamento.h"
#include "shared/checked.h"
#include "shared/paths.h"
#include "shared/textio.h"

namespace vz::plantor {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Names and folders

std::string NomeArquivoPiso(ArquivoPiso a, const std::string& obra, int32_t piso) {
  // The links file is the one name built from the project code: project "casa", floor 2 gives
  // "casa2.vincvg", while the beams of that floor give "Vigas2.plev10". The base names are part of
  // the stored format, mixed case included, so changing one makes the files already saved under it
  // unreachable.
  const char* base = "";
  switch (a) {
    case ArquivoPiso::Cabecalho: base = "piso"; break;
    case ArquivoPiso::Layers: base = "layer"; break;
    case ArquivoPiso::Pontos: base = "ponto"; break;
    case ArquivoPiso::Linhas: base = "linha"; break;
    case ArquivoPiso::Circulos: base = "circu"; break;
    case ArquivoPiso::Arcos: base = "arco"; break;
    case ArquivoPiso::Polilines: base = "polili"; break;
    case ArquivoPiso::LadosPoli: base = "ladospoli"; break;
    case ArquivoPiso::Textos: base = "text"; break;
    case ArquivoPiso::LinhasAux: base = "laux"; break;
    case ArquivoPiso::Vigas: base = "Vigas"; break;
    case ArquivoPiso::Barras: base = "barrasviga"; break;
    case ArquivoPiso::Janelas: base = "portJanela"; break;
    case ArquivoPiso::Juncoes: base = "expandejuncao"; break;
    case ArquivoPiso::Pilares: base = "pilar"; break;
    case ArquivoPiso::Lajes: base = "lajes"; break;
    case ArquivoPiso::Vinculos: return cformat("%s%d.vincvg", obra.c_str(), piso);
  }
  return cformat("%s%d.plev10", base, piso);
}

namespace {

// Picks the kinds that can exist twice, in the project folder and as a copy in "dxfs". A kind
// added to the enumeration falls to false, and then stays in the project folder whichever folder
// is asked for.
bool ehArquitetura(ArquivoPiso a) {
  switch (a) {
    case ArquivoPiso::Cabecalho:
    case ArquivoPiso::Layers:
    case ArquivoPiso::Pontos:
    case ArquivoPiso::Linhas:
    case ArquivoPiso::Circulos:
    case ArquivoPiso::Arcos:
    case ArquivoPiso::Polilines:
    case ArquivoPiso::LadosPoli:
    case ArquivoPiso::Textos:
    case ArquivoPiso::LinhasAux:
      return true;
    default:
      return false;
  }
}

}  // namespace

// `pasta` matters to architecture kinds only: a request for the beams with PastaArquitetura::Dxfs
// still gives the project folder. The links are tested first because they live in the folder given
// by obraFile, not among the other floor files.
fs::path CaminhoArquivoPiso(ArquivoPiso a, const std::string& obra, int32_t piso, PastaArquitetura pasta) {
  const std::string nome = NomeArquivoPiso(a, obra, piso);
  if (a == ArquivoPiso::Vinculos) return obraFile(obra, nome);
  if (ehArquitetura(a) && pasta == PastaArquitetura::Dxfs) return resolve(baseDir(), {"obras", obra, "dxfs", nome});
  return projetoFile(obra, nome);
}

// Saving and loading must both take the journal's path from here, since a load finds an
// interrupted save by looking at this very path. The floor number in the name keeps one journal
// per floor, so finishing floor 2 does not touch floor 3.
fs::path CaminhoDiarioDoPiso(const std::string& obra, int32_t piso) {
  return projetoFile(obra, cformat("piso%d.gravacao", piso));
}

// ---------------------------------------------------------------------------
// Record layouts. Each layout is written once, as a list of fields with their
// printf forms, and run both by the writer and by the reader, so the two can
// never disagree on a line.

namespace {

// Number of records of a table with `entradas` entries (entry 0 unused) that
// a count may name.
int32_t cabe(int32_t n, int32_t entradas) { return std::clamp(n, 0, entradas - 1); }

// Writing side of the layouts. It offers the same method names as Entrada, which is what lets one
// `campos` body serve both; a new field form has to be added to both structs. The digits in a name
// tell the decimals of the printed form, so changing a field from lf4 to lf3 alters the precision
// kept in the file.
struct Saida {
  EscritorLancamento w;
  void d(const int32_t& v) { w.d(v); }
  void lf3(const double& v) { w.lf3(v); }
  void lf4(const double& v) { w.lf4(v); }
  void f3(const float& v) { w.f3(v); }
  void f2(const float& v) { w.f2(v); }
  void f0(const float& v) { w.f0(v); }
  void cm(const float& v) { w.f3cm(v); }
  // The size N is deduced from the array, so the field's own capacity reaches the writer without
  // being repeated in the layout. Passing a pointer instead of the array member would not compile.
  template <std::size_t N>
  void s(const char (&campo)[N]) { w.s(campo, N); }
};

// Reading side of the layouts. It holds a reference to the caller's reader, so the position and
// the error state stay with the caller, who can read a count before the records and check `r`
// afterwards. The real forms all end in the same call because the number of decimals matters only
// when printing.
struct Entrada {
  LeitorLancamento& r;
  void d(int32_t& v) { r.inteiro(v); }
  void lf3(double& v) { r.real(v); }
  void lf4(double& v) { r.real(v); }
  void f3(float& v) { r.real(v); }
  void f2(float& v) { r.real(v); }
  void f0(float& v) { r.real(v); }
  void cm(float& v) { r.real(v); }
  template <std::size_t N>
  void s(char (&campo)[N]) { r.texto(campo, N); }
};

// piso%d.plev10, 29 lines.
template <class IO, class S, class Z>
void camposCabecalho(IO& io, S& st, Z& z) {
  // S is PlantorState when reading and the local struct Contas of EscreveCabecalho when writing,
  // so a field added here must exist under the same name in both. The position of a line is its
  // only identification in the file: inserting or moving one shifts the meaning of those after it
  // in floors already saved.
  io.d(st.qtdlayers);
  io.d(st.NumeroDeLinhasDXF);
  io.d(st.NumeroDeCirculosDXF);
  io.d(st.NumeroDeArcosDXF);
  io.d(st.NumeroDePolilinesDXF);
  io.d(st.NumeroDeTextosDXF);
  io.d(st.numerolinhasaux);
  io.d(st.NumeroDePontosDxf);
  io.d(st.desenhoescalonado);
  io.d(st.NumeroLayerViga);
  io.d(st.NumeroLayerEscala);
  io.d(st.NumeroLayerParede);
  io.d(st.NumeroLayerPorta);
  io.d(st.NumeroLayerJanela);
  io.d(st.NumeroLayerLaje);
  io.d(st.NumeroLayerPilar);
  io.lf3(st.Limitex);
  io.lf3(st.Limitey);
  io.lf3(z.DeltaZoom);
  io.lf3(z.DeltaZoomINOUT);
  io.d(st.PontoBaseInformado);
  io.lf4(st.pontobasex);
  io.lf4(st.pontobasey);
  io.lf4(st.cotapontobasex);
  io.lf4(st.cotapontobasey);
  io.lf4(st.MinimoDxfX);
  io.lf4(st.MinimoDxfY);
  io.lf4(st.MaximoDxfX);
  io.lf4(st.MaximoDxfY);
}

// The constraint selects the overload by record type and strips const first, so the same body
// accepts the const record of the writer and the modifiable one of the reader. Each table type
// passed to registros, contaERegistros or leRegistros needs one such overload.
template <class IO, class T>
void campos(IO& io, T& l) requires std::is_same_v<std::remove_const_t<T>, TLayerDxf> {
  io.s(l.nome);
  io.d(l.mostra);
  io.d(l.trava);
}
template <class IO, class T>
void campos(IO& io, T& p) requires std::is_same_v<std::remove_const_t<T>, TPontoDxf> {
  io.lf3(p.x);
  io.lf3(p.y);
  io.d(p.tipo);
  io.d(p.indice1);
  io.d(p.indice2);
  io.d(p.layer);
}
template <class IO, class T>
void campos(IO& io, T& l) requires std::is_same_v<std::remove_const_t<T>, TLinhaDxf> {
  io.lf3(l.x1);
  io.lf3(l.y1);
  io.lf3(l.x2);
  io.lf3(l.y2);
  io.d(l.numero);
  io.d(l.layer);
}
template <class IO, class T>
void campos(IO& io, T& c) requires std::is_same_v<std::remove_const_t<T>, TCirculoDxf> {
  io.lf3(c.xc);
  io.lf3(c.yc);
  io.lf3(c.raio);
  io.d(c.layer);
}
template <class IO, class T>
void campos(IO& io, T& a) requires std::is_same_v<std::remove_const_t<T>, TArcoDxf> {
  io.lf3(a.xc);
  io.lf3(a.yc);
  io.lf3(a.raio);
  io.lf3(a.anguloinicial);
  io.lf3(a.angulofinal);
  io.d(a.layer);
}
template <class IO, class T>
void campos(IO& io, T& p) requires std::is_same_v<std::remove_const_t<T>, TPolilineDxf> {
  io.d(p.numerolados);
  io.d(p.primeirolado);
  io.lf3(p.reservado);
  io.d(p.layer);
}
template <class IO, class T>
void campos(IO& io, T& v) requires std::is_same_v<std::remove_const_t<T>, TLadoPoliline> {
  io.lf3(v.x);
  io.lf3(v.y);
}
template <class IO, class T>
void campos(IO& io, T& t) requires std::is_same_v<std::remove_const_t<T>, TTextoDxf> {
  io.lf3(t.x);
  io.lf3(t.y);
  io.d(t.altura);
  io.lf3(t.angulo);
  io.s(t.texto);
  io.d(t.layer);
}
template <class IO, class T>
void campos(IO& io, T& l) requires std::is_same_v<std::remove_const_t<T>, TLinhaAuxiliar> {
  io.lf3(l.x1);
  io.lf3(l.y1);
  io.lf3(l.x2);
  io.lf3(l.y2);
  io.d(l.reservado);
}
// The first six integers of a link; the seventh is not kept in the file.
template <class IO, class T>
void campos(IO& io, T& v) requires std::is_same_v<std::remove_const_t<T>, TVinculo> {
  io.d(v.liberado);
  io.d(v.viga);
  for (int i = 0; i < 4; ++i) io.d(v.vigas[i]);
}
template <class IO, class T>
void campos(IO& io, T& j) requires std::is_same_v<std::remove_const_t<T>, TJuncao> {
  io.d(j.viga1);
  io.d(j.viga2);
}
template <class IO, class T>
void campos(IO& io, T& p) requires std::is_same_v<std::remove_const_t<T>, TPtExpande> {
  io.d(p.viga);
  io.d(p.noinicio);
  io.d(p.nofim);
}
template <class IO, class T>
void campos(IO& io, T& j) requires std::is_same_v<std::remove_const_t<T>, TPortaJanela> {
  io.d(j.viga);
  io.d(j.marca);
  io.lf3(j.xp1);
  io.lf3(j.yp1);
  io.lf3(j.xp2);
  io.lf3(j.yp2);
  io.lf3(j.xp3);
  io.lf3(j.yp3);
  io.lf3(j.xp4);
  io.lf3(j.yp4);
  io.f3(j.alturaabertura);
  io.d(j.barra);
}
// Fixed-length record of 108 lines: the arrays are written whole, entry 0 included, whatever
// numerocantos says. That is what lets the reader find the next column without looking at any
// count, so the loops must not be shortened to the used entries.
template <class IO, class T>
void campos(IO& io, T& p) requires std::is_same_v<std::remove_const_t<T>, TPilarPlanta> {
  io.d(p.continuo);
  io.d(p.secao);
  io.d(p.numerocantos);
  io.d(p.canto);
  io.d(p.apelido);
  io.lf3(p.reservado);
  for (int i = 0; i <= 4; ++i) io.lf3(p.xcalculo[i]), io.lf3(p.ycalculo[i]);
  for (int i = 0; i <= 12; ++i) io.lf3(p.xcanto[i]), io.lf3(p.ycanto[i]);
  io.cm(p.bw);
  io.cm(p.bwlinha);
  io.cm(p.h);
  io.cm(p.hlinha);
  for (int i = 0; i <= 29; ++i) io.lf3(p.xcontorno[i]), io.lf3(p.ycontorno[i]);
  io.lf3(p.carga);
  io.d(p.marca);
}
// One beam takes 123 lines. The 60 bar slots and the six junction slots of each end are written
// even when unused, so numerobarras, nvigasinicio and nvigasfim do not affect the record's length.
// The reader checks those three counts only after the whole record has been read.
template <class IO, class T>
void campos(IO& io, T& v) requires std::is_same_v<std::remove_const_t<T>, TViga> {
  io.d(v.referencia);
  io.d(v.numeroapelido);
  io.d(v.tiposecao);
  io.d(v.numerobarras);
  io.d(v.bordolivre);
  io.d(v.pilarinicio);
  io.d(v.nvigasinicio);
  for (int i = 0; i <= 5; ++i) io.d(v.vigasinicio[i]), io.lf3(v.xjuncaoinicio[i]), io.lf3(v.yjuncaoinicio[i]);
  io.d(v.iniciolivre);
  io.d(v.pilarfim);
  io.d(v.nvigasfim);
  for (int i = 0; i <= 5; ++i) io.d(v.vigasfim[i]), io.lf3(v.xjuncaofim[i]), io.lf3(v.yjuncaofim[i]);
  io.d(v.fimlivre);
  for (int i = 0; i <= 59; ++i) io.d(v.barras[i]);
  io.d(v.cantodirinicio);
  io.d(v.cantodirfim);
  io.d(v.cantoesqinicio);
  io.d(v.cantoesqfim);
  for (int i = 0; i <= 5; ++i) io.lf3(v.xextremo[i]);
  for (int i = 0; i <= 5; ++i) io.lf3(v.yextremo[i]);
}
// The order is that of the file, not that of the bar's geometry: arestasdirfim and arestasesqfim
// stand among the start fields, and their start counterparts among the end fields. Regrouping them
// would exchange the values of the two ends when a saved floor is read.
template <class IO, class T>
void campos(IO& io, T& b) requires std::is_same_v<std::remove_const_t<T>, TBarraViga> {
  io.d(b.barracalculo);
  io.cm(b.bwviga);
  io.cm(b.hviga);
  io.cm(b.bwlinhaviga);
  io.cm(b.hlinhaviga);
  io.lf3(b.xesqinicio);
  io.lf3(b.yesqinicio);
  io.lf3(b.xcentroinicio);
  io.lf3(b.ycentroinicio);
  io.lf3(b.xdirinicio);
  io.lf3(b.ydirinicio);
  io.lf3(b.xesqfim);
  io.lf3(b.yesqfim);
  io.lf3(b.xcentrofim);
  io.lf3(b.ycentrofim);
  io.lf3(b.xdirfim);
  io.lf3(b.ydirfim);
  io.d(b.tipoinicio);
  io.d(b.tipofim);
  io.d(b.pilarinicio);
  io.d(b.arestasdirfim);
  io.d(b.arestasesqfim);
  io.d(b.nvigasinicio);
  for (int i = 0; i <= 5; ++i) io.d(b.vigasinicio[i]), io.lf3(b.xjuncaoinicio[i]), io.lf3(b.yjuncaoinicio[i]);
  io.d(b.pilarfim);
  io.d(b.arestasdirinicio);
  io.d(b.arestasesqinicio);
  io.d(b.nvigasfim);
  for (int i = 0; i <= 5; ++i) io.d(b.vigasfim[i]), io.lf3(b.xjuncaofim[i]), io.lf3(b.yjuncaofim[i]);
  io.d(b.arcoinicio);
  io.d(b.arcofim);
  io.lf3(b.anguloinicio);
  io.lf3(b.angulofim);
  io.f3(b.alturaparede);
  io.d(b.tipoparede);
  io.d(b.tiporevestimento);
  io.f3(b.rebocototal);
  io.f3(b.rebaixo);
  io.f3(b.cargaextra);
  io.f3(b.reacaolaje1);
  io.f3(b.reacaolaje2);
  io.d(b.lajelado1);
  io.d(b.lajelado2);
  io.d(b.bordolaje1);
  io.d(b.bordolaje2);
}
// Like the other records this one has a fixed length. The 14 corners and 20 vertices are written
// in full, and numerocantos and numerovertices only tell how many of them count.
template <class IO, class T>
void campos(IO& io, T& l) requires std::is_same_v<std::remove_const_t<T>, TLaje> {
  io.lf3(l.xref);
  io.lf3(l.yref);
  io.f0(l.reservado1);
  io.f0(l.reservado2);
  io.d(l.eixo);
  io.d(l.numeroapelido);
  io.f0(l.rebaixo);
  io.f0(l.alturalaje);
  io.f0(l.cargaadicional);
  io.d(l.tipolaje);
  io.d(l.duasdirecoes);
  io.d(l.codigouso);
  io.d(l.codigorevestimento);
  io.d(l.codigoregularizacao);
  io.f2(l.hrevestimento);
  io.f2(l.hcontrapiso);
  io.f3(l.lx);
  io.f3(l.ly);
  io.f3(l.lxequivalente);
  io.f3(l.lyequivalente);
  io.f3(l.area);
  io.d(l.contornoautomatico);
  for (int i = 0; i < 5; ++i) io.f0(l.dimensaomista[i]);
  io.d(l.tijolomista);
  io.d(l.numerocantos);
  for (int i = 0; i < 14; ++i) io.d(l.nocanto[i]);
  // Column by column: the four side codes c[0][j] fall on every fourth line.
  for (int j = 0; j <= 3; ++j)
    for (int i = 0; i <= 3; ++i) io.d(l.condicaobordo[i][j]);
  io.d(l.numerovertices);
  // Twelve lines per vertex: identifier, x, y, its value, four weights and four lengths, so 240
  // lines for the 20 vertices. The weights and lengths are indexed [side][vertex] in memory but
  // grouped by vertex in the file, so the two loops over k cannot be moved outside this one.
  for (int e = 0; e <= 19; ++e) {
    io.d(l.idvertice[e]);  // "%ld": a 32-bit value
    io.lf3(l.xvertice[e]);
    io.lf3(l.yvertice[e]);
    io.f3(l.valorvertice[e]);
    for (int k = 0; k <= 3; ++k) io.f3(l.pesolado[k][e]);
    for (int k = 0; k <= 3; ++k) io.f3(l.comprimentolado[k][e]);
  }
  for (int i = 0; i < 6; ++i) io.d(l.reservadofinal[i]);
}

// Records 1..n of a table.
template <class Tab>
std::string registros(const Tab& tab, int32_t n) {
  // The text carries no count line. Whoever reads it must know n beforehand, from the header or,
  // for the vertex pool, from the constant size. With n = 0 the loop writes nothing and the file
  // goes out without records.
  Saida o;
  for (int32_t i = 1; i <= n; ++i) campos(o, tab[i]);
  return o.w.str();
}
// A count line, then records 1..n.
template <class Tab>
std::string contaERegistros(const Tab& tab, int32_t n) {
  // `n` must already be limited to the table, because it is both printed and used as the loop
  // bound; the callers pass it through `cabe`. A table of 100 entries then gives 99 for a count of
  // 150, and 0 for a count of -3.
  Saida o;
  o.d(n);
  for (int32_t i = 1; i <= n; ++i) campos(o, tab[i]);
  return o.w.str();
}

}  // namespace

std::string EscreveCabecalho(const PlantorState& st, const ZoomDoPiso& z) {
  // The counts go out as the architecture files are written: never beyond their tables.
  PlantorState const& s = st;
  // Holds a copy with limited counts, since `st` is const and must not be corrected here. Member
  // names follow PlantorState because camposCabecalho looks them up by name. The braces below fill
  // the members by position, so two integers exchanged there would still compile and would go out
  // on each other's line.
  struct Contas {
    int32_t qtdlayers, NumeroDeLinhasDXF, NumeroDeCirculosDXF, NumeroDeArcosDXF, NumeroDePolilinesDXF,
        NumeroDeTextosDXF, numerolinhasaux, NumeroDePontosDxf, desenhoescalonado, NumeroLayerViga,
        NumeroLayerEscala, NumeroLayerParede, NumeroLayerPorta, NumeroLayerJanela, NumeroLayerLaje,
        NumeroLayerPilar;
    double Limitex, Limitey;
    int32_t PontoBaseInformado;
    double pontobasex, pontobasey, cotapontobasex, cotapontobasey, MinimoDxfX, MinimoDxfY, MaximoDxfX, MaximoDxfY;
  } c{cabe(s.qtdlayers, kEntradasNomeLayers),
      cabe(s.NumeroDeLinhasDXF, kEntradasDXFlinha),
      cabe(s.NumeroDeCirculosDXF, kEntradasDXFcirculo),
      cabe(s.NumeroDeArcosDXF, kEntradasDXFarco),
      cabe(s.NumeroDePolilinesDXF, kEntradasDXFpoliline),
      cabe(s.NumeroDeTextosDXF, kEntradasDXFtexto),
      cabe(s.numerolinhasaux, kEntradasDXFaux),
      cabe(s.NumeroDePontosDxf, kEntradasDXFponto),
      s.desenhoescalonado, s.NumeroLayerViga, s.NumeroLayerEscala, s.NumeroLayerParede, s.NumeroLayerPorta,
      s.NumeroLayerJanela, s.NumeroLayerLaje, s.NumeroLayerPilar,
      s.Limitex, s.Limitey, s.PontoBaseInformado,
      s.pontobasex, s.pontobasey, s.cotapontobasex, s.cotapontobasey,
      s.MinimoDxfX, s.MinimoDxfY, s.MaximoDxfX, s.MaximoDxfY};
  Saida o;
  camposCabecalho(o, c, z);
  return o.w.str();
}

std::string EscreveLayers(const PlantorState& st) {
  return registros(st.NomeLayers, cabe(st.qtdlayers, kEntradasNomeLayers));
}
std::string EscrevePontos(const PlantorState& st) {
  return registros(st.DXFponto, cabe(st.NumeroDePontosDxf, kEntradasDXFponto));
}
std::string EscreveLinhas(const PlantorState& st) {
  return registros(st.DXFlinha, cabe(st.NumeroDeLinhasDXF, kEntradasDXFlinha));
}
std::string EscreveCirculos(const PlantorState& st) {
  return registros(st.DXFcirculo, cabe(st.NumeroDeCirculosDXF, kEntradasDXFcirculo));
}
std::string EscreveArcos(const PlantorState& st) {
  return registros(st.DXFarco, cabe(st.NumeroDeArcosDXF, kEntradasDXFarco));
}
std::string EscrevePolilines(const PlantorState& st) {
  return registros(st.DXFpoliline, cabe(st.NumeroDePolilinesDXF, kEntradasDXFpoliline));
}
// Writes the full pool even when the floor has no polyline, and the reader asks for the same fixed
// number of records. Writing only the vertices in use would need a count in the file and a change
// on the reading side as well.
std::string EscreveLadosPoli(const PlantorState& st) { return registros(st.DXFladospoliline, kMaxLadosPoliline); }
std::string EscreveTextos(const PlantorState& st) {
  return registros(st.DXFtexto, cabe(st.NumeroDeTextosDXF, kEntradasDXFtexto));
}
std::string EscreveLinhasAux(const PlantorState& st) {
  return registros(st.DXFaux, cabe(st.numerolinhasaux, kEntradasDXFaux));
}
// The number of links comes from the caller, not from st.nuvinculos, and the beams, bars, openings
// and slabs work the same way. The caller can therefore store fewer records than the state holds;
// a larger number is limited by the table and would take in whatever entries lie beyond the used
// ones.
std::string EscreveVinculos(const PlantorState& st, int32_t n) {
  return contaERegistros(st.vinculo, cabe(n, kEntradasVinculo));
}
std::string EscreveVigas(const PlantorState& st, int32_t n) { return contaERegistros(st.Vigas, cabe(n, kEntradasVigas)); }
std::string EscreveBarras(const PlantorState& st, int32_t n) {
  return contaERegistros(st.BarrasDaViga, cabe(n, kEntradasBarrasDaViga));
}
std::string EscreveJanelas(const PlantorState& st, int32_t n) {
  return contaERegistros(st.DXFjanela, cabe(n, kEntradasDXFjanela));
}
std::string EscrevePilares(const PlantorState& st) {
  return contaERegistros(st.DXFpilar, cabe(st.NumeroDePilaresDxf, kEntradasDXFpilar));
}
std::string EscreveLajes(const PlantorState& st, int32_t n) { return contaERegistros(st.LAJES, cabe(n, kEntradasLAJES)); }

// Two counts come first, the bar ends and then the junctions, but the records follow in the
// opposite order, junctions before bar ends. The reader depends on both orders.
std::string EscreveJuncoes(const PlantorState& st) {
  const int32_t nexp = cabe(st.numerodadosptexpande, kEntradasPtExpande);
  // The junction count stands as "last junction number given"; below 301 there is none.
  const int32_t njun = std::clamp(subtraiSatura(st.numerodajuncao, kJuncaoBase), 0, kEntradasTabJuncao - 1);
  Saida o;
  o.d(nexp);
  o.d(st.numerodajuncao > kJuncaoBase ? kJuncaoBase + njun : st.numerodajuncao);
  for (int32_t j = 1; j <= njun; ++j) campos(o, st.tabjuncao[j]);
  for (int32_t i = 1; i <= nexp; ++i) campos(o, st.ptexpande[i]);
  return o.w.str();
}

// Takes the bars of no length out of each beam's list and closes the gaps, keeping the order of
// the rest. Only the list changes: the records stay at their place in BarrasDaViga, so bar numbers
// held elsewhere still name the same entries. A beam that loses its last bar ends with
// numerobarras = 0, which VagaDeViga treats as a free slot.
void LimpaBarrasDasVigas(PlantorState& st, int32_t numeroDeVigas) {
  const int32_t nv = cabe(numeroDeVigas, kEntradasVigas);
  for (int32_t v = 1; v <= nv; ++v) {
    TViga& viga = st.Vigas[v];
    if (viga.numerobarras <= 0) continue;
    // Bars are listed from entry 1 in an array whose last index is 59. The limit keeps a count
    // beyond the list from running past it, both in `viga.barras` and in the local copy.
    const int32_t nb = std::min(viga.numerobarras, kMaxBarrasPorViga);
    int32_t mantidas = 0;
    int32_t lista[60] = {};
    for (int32_t l = 1; l <= nb; ++l) {
      const int32_t b = viga.barras[l];
      if (b < 1 || b >= kEntradasBarrasDaViga) {  // not a bar of the table: kept as it stands
        lista[++mantidas] = b;
        continue;
      }
      TBarraViga& barra = st.BarrasDaViga[b];
      // Runs for each valid bar of the beam, before the length test, so these two measures are
      // cleared even in a beam whose list does not change.
      if (viga.tiposecao == 1) {
        barra.bwlinhaviga = 0;
        barra.hlinhaviga = 0;
      }
      // Compares the centre line alone, and both coordinates must agree within 0.0001. A bar from
      // (100, 50) to (100, 50.00005) is dropped; one from (100, 50) to (100, 51) stays, since only
      // its x difference is below the limit.
      const bool nula = std::fabs(barra.xcentroinicio - barra.xcentrofim) < 0.0001 &&
                        std::fabs(barra.ycentroinicio - barra.ycentrofim) < 0.0001;
      if (!nula) lista[++mantidas] = b;
    }
    if (mantidas == nb) continue;
    // The entries beyond the kept ones are set to 0, so no old number lingers in the list. With
    // bars 4, 7 and 9 and bar 7 of no length, `lista` holds 4 and 9, the beam gets 4, 9, 0 and
    // numerobarras becomes 2.
    for (int32_t l = 1; l <= nb; ++l) viga.barras[l] = l <= mantidas ? lista[l] : 0;
    viga.numerobarras = mantidas;
  }
}

// Builds every text before the final grava call, so a refusal along the way leaves the new
// contents unwritten. `st` is not const because the beams are cleaned on the way, and that
// cleaning remains even when the function returns false. `erro` and `processa` may both be null or
// empty. The callback runs between the steps that format the tables, so it must not change `st`:
// the files of one save would then describe different states.
bool GravaArquivosDeLancamento(PlantorState& st, const std::string& obra, const DestinoLancamento& d,
                               const ZoomDoPiso& z, std::string* erro, const std::function<void()>& processa,
                               const GravacaoDoPiso::Renomeia& renomeia) {
  auto pausa = [&] {
    if (processa) processa();
  };
  // Must come before any path is built, since the code becomes a folder name and part of a file
  // name.
  if (!isSafeProjectCode(obra)) {
    if (erro) *erro = "Código de obra inválido: " + obra;
    return false;
  }
  const int32_t piso = d.PisoAtual;
  // The two destinations are independent: the architecture can go to "dxfs", to the project
  // folder, to both with the same text, or to neither. In the last case its files are left out of
  // the set and those on disk stay as they are.
  const bool dxfs = d.tipochamada == 10;
  const bool projeto = d.salvaArquitetura == 1;
  GravacaoDoPiso g(CaminhoDiarioDoPiso(obra, piso));
  g.renomeia = renomeia;
  auto arquitetura = [&](ArquivoPiso a, const std::string& conteudo) {
    if (dxfs) g.adiciona(CaminhoArquivoPiso(a, obra, piso, PastaArquitetura::Dxfs), conteudo);
    if (projeto) g.adiciona(CaminhoArquivoPiso(a, obra, piso, PastaArquitetura::Projeto), conteudo);
  };
  auto doPiso = [&](ArquivoPiso a, std::string conteudo) {
    g.adiciona(CaminhoArquivoPiso(a, obra, piso), std::move(conteudo));
  };

  if (dxfs || projeto) {
    arquitetura(ArquivoPiso::Cabecalho, EscreveCabecalho(st, z));
    arquitetura(ArquivoPiso::Layers, EscreveLayers(st));
  }
  pausa();
  doPiso(ArquivoPiso::Vinculos, EscreveVinculos(st, d.nuvinculosDestino));
  // Has to run before the beams and bars are formatted. The beam file then lists only the
  // remaining bars, and the bar file receives the cleared measures; done later, the files and the
  // tables in memory would differ.
  LimpaBarrasDasVigas(st, d.NumeroDeVigasDestino);
  doPiso(ArquivoPiso::Vigas, EscreveVigas(st, d.NumeroDeVigasDestino));
  pausa();
  doPiso(ArquivoPiso::Barras, EscreveBarras(st, d.NuBarrasVigaDestino));
  if (dxfs || projeto) arquitetura(ArquivoPiso::LinhasAux, EscreveLinhasAux(st));
  doPiso(ArquivoPiso::Janelas, EscreveJanelas(st, d.numerojanelasDestino));
  doPiso(ArquivoPiso::Juncoes, EscreveJuncoes(st));
  doPiso(ArquivoPiso::Pilares, EscrevePilares(st));
  if (dxfs || projeto) {
    arquitetura(ArquivoPiso::Pontos, EscrevePontos(st));
    arquitetura(ArquivoPiso::Linhas, EscreveLinhas(st));
    arquitetura(ArquivoPiso::Circulos, EscreveCirculos(st));
    arquitetura(ArquivoPiso::Arcos, EscreveArcos(st));
    arquitetura(ArquivoPiso::Polilines, EscrevePolilines(st));
    arquitetura(ArquivoPiso::LadosPoli, EscreveLadosPoli(st));
    arquitetura(ArquivoPiso::Textos, EscreveTextos(st));
  }
  doPiso(ArquivoPiso::Lajes, EscreveLajes(st, d.NumeroDeLajesDestino));
  pausa();

  // The floor folders are made when missing; the project folder itself must exist.
  std::error_code ec;
  // Making the floor folders first would also create a missing project folder as their parent, so
  // this test has to precede the create_directories loop. With `ec` passed, a folder that cannot
  // be examined gives false instead of an exception.
  if (!fs::is_directory(obraDir(obra), ec)) {
    if (erro) *erro = "Pasta da obra " + obraDir(obra).string() + " não encontrada";
    return false;
  }
  for (const auto& [caminho, conteudo] : g.arquivos()) fs::create_directories(caminho.parent_path(), ec);
  // A save interrupted earlier is finished before this one starts, so that
  // its journal never mixes with this one's.
  std::string porque;
  if (!ConcluiGravacaoInterrompida(CaminhoDiarioDoPiso(obra, piso), &porque, renomeia)) {
    if (erro) *erro = "A gravação anterior deste piso foi interrompida e não pôde ser concluída: " + porque;
    return false;
  }
  return g.grava(erro);
}

// ---------------------------------------------------------------------------
// Reader

namespace {

// Carries a finished message from any depth of the reading code to the single catch in
// LeArquivosDeLancamento. It does not derive from std::exception, so a handler for that type would
// not stop it, and it should be thrown only inside that try block.
struct Falha {
  std::string texto;
};

// Returns null for the kinds a floor may lack. Those must be opened with `abre` and tested by the
// caller: `obrigatorio` builds a std::string from this result, which is not allowed with a null
// pointer. A kind that becomes mandatory therefore needs its message here first.
const char* mensagemDeFalta(ArquivoPiso a) {
  switch (a) {
    case ArquivoPiso::Cabecalho: return " Arquivo Caracteristicas deste Piso não encontrado.";
    case ArquivoPiso::Layers: return " Arquivo de Layers deste Piso não encontrado.";
    case ArquivoPiso::Vigas: return " Arquivo Das Vigas deste Piso não encontrado.";
    case ArquivoPiso::Barras: return " Arquivo Das Barras das Vigas deste Piso não encontrado.";
    case ArquivoPiso::LinhasAux: return " Arquivo Das Linhas Auxiliares deste Piso não encontrado.";
    case ArquivoPiso::Pilares: return " Arquivo Dos Pilares deste Piso não encontrado.";
    case ArquivoPiso::Pontos: return " Arquivo Dos Pontos deste Piso não encontrado.";
    case ArquivoPiso::Linhas: return " Arquivo Das Linhas deste Piso não encontrado.";
    case ArquivoPiso::Circulos: return " Arquivo Dos Circulos deste Piso não encontrado.";
    case ArquivoPiso::Arcos: return " Arquivo Dos Arcos deste Piso não encontrado.";
    case ArquivoPiso::Polilines: return " Arquivo Das Polilinhas deste Piso não encontrado.";
    case ArquivoPiso::LadosPoli: return " Arquivo Dos dados das Polilinhas deste Piso não encontrado.";
    case ArquivoPiso::Textos: return " Arquivo Dos Testos deste Piso não encontrado.";
    default: return nullptr;  // junctions, openings, links, slabs: no existence test
  }
}

// Opens the files of one floor and words the errors found in them. The file name used by most
// messages is that of the last `abre`, so a file has to be read and checked before the next one is
// opened; otherwise the message would blame the wrong file.
class LeitorDoPiso {
 public:
  LeitorDoPiso(const std::string& obra, int32_t piso, bool velha) : obra_(obra), piso_(piso), velha_(velha) {}

  // The file's content; nothing when it is missing (the caller decides).
  std::optional<std::string> abre(ArquivoPiso a) {
    atual_ = NomeArquivoPiso(a, obra_, piso_);
    const fs::path p = CaminhoArquivoPiso(a, obra_, piso_, velha_ ? PastaArquitetura::Dxfs : PastaArquitetura::Projeto);
    std::error_code ec;
    // Separates two cases: a path that is no regular file gives an empty result, which may be
    // acceptable, while a file that exists but cannot be read stops the load. Without the
    // distinction, an unreadable slab file would pass for a floor without slabs.
    if (!fs::is_regular_file(p, ec)) return std::nullopt;
    auto data = readWholeFile(p);
    if (!data) throw Falha{cformat(" Arquivo %s deste Piso não pôde ser lido.", atual_.c_str())};
    return data;
  }

  [[noreturn]] void danificado(const LeitorLancamento& r) const {
    // The reader's error line is used when there is one; a value of 0 means none was recorded, and
    // the current line is named instead.
    throw Falha{cformat(" Arquivo %s deste Piso está incompleto ou danificado (linha %zu).", atual_.c_str(),
                        r.linhaDoErro() ? r.linhaDoErro() : r.linhaAtual())};
  }
  void confere(const LeitorLancamento& r) const {
    if (!r.ok()) danificado(r);
  }
  // A count from a file against the records its table holds.
  void capacidade(int32_t n, int32_t entradas, const std::string& arquivo) const {
    if (n < 0)
      throw Falha{cformat(" Arquivo %s deste Piso está danificado: quantidade %d negativa.", arquivo.c_str(), n)};
    // Entry 0 holds no data, so a table of 100 entries accepts a count of 99 and refuses 100. The
    // count is refused rather than cut as `cabe` does on saving, since a shortened read would drop
    // records without notice.
    if (n > entradas - 1)
      throw Falha{cformat(" Arquivo %s deste Piso tem %d registros; a tabela comporta no máximo %d.",
                          arquivo.c_str(), n, entradas - 1)};
  }
  // A count inside a record against its list.
  void limite(int32_t n, int32_t maximo, const char* campo, const LeitorLancamento& r) const {
    // Protects the fixed lists inside a record, whose counts later serve as loop bounds. It is
    // called after the record was read, which is why the message places the problem before the
    // current line.
    if (n < 0 || n > maximo)
      throw Falha{cformat(" Arquivo %s deste Piso está danificado: %s %d fora do limite de %d (antes da linha %zu).",
                          atual_.c_str(), campo, n, maximo, r.linhaAtual())};
  }
  const std::string& atual() const { return atual_; }
  std::string nome(ArquivoPiso a) const { return NomeArquivoPiso(a, obra_, piso_); }

 private:
  std::string obra_;
  int32_t piso_;
  bool velha_;
  std::string atual_;
};

// Records 1..n into a table.
template <class Tab>
void leRegistros(LeitorLancamento& r, Tab& tab, int32_t n) {
  Entrada in{r};
  // Stops after the record in which the reader first fails and reports nothing itself, so the
  // caller must call `confere` next. Zero or negative n reads nothing, which the junction section
  // relies on.
  for (int32_t i = 1; i <= n && r.ok(); ++i) campos(in, tab[i]);
}

}  // namespace

// Fills `st` directly, file by file, with no copy to fall back on. When the result is false, the
// tables hold the new floor up to the failure and older data after it, so the caller must not take
// them for a loaded floor. `arquiteturavelha` changes only where the architecture files come from;
// beams, columns and the rest are read from their usual place.
LeituraDoPiso LeArquivosDeLancamento(PlantorState& st, ZoomDoPiso& z, const std::string& obra, int32_t piso,
                                     bool arquiteturavelha, const std::function<void()>& processa) {
  auto pausa = [&] {
    if (processa) processa();
  };
  // A code that could lead out of the project folder reads nothing.
  if (!isSafeProjectCode(obra)) return {false, " Código de obra inválido: " + obra};
  LeitorDoPiso f(obra, piso, arquiteturavelha);
  // A file that must exist: its content, or the load stops with its message.
  auto obrigatorio = [&](ArquivoPiso a) -> std::string {
    auto d = f.abre(a);
    if (!d) throw Falha{mensagemDeFalta(a)};
    return std::move(*d);
  };
  {
    // A save interrupted by a crash is finished (or undone) before reading,
    // so the set read is the one before it or the one after it, never a mix.
    std::string porque;
    if (!ConcluiGravacaoInterrompida(CaminhoDiarioDoPiso(obra, piso), &porque))
      return {false, " A última gravação deste Piso foi interrompida e não pôde ser concluída: " + porque};
  }
  try {
    // The link section has no branch for a missing file, so this zero is what leaves such a floor
    // without links. It would otherwise keep the links of the floor loaded before.
    st.nuvinculos = 0;
    st.AlterouVinculos = 0;

    {  // 1. header
      LeitorLancamento r(obrigatorio(ArquivoPiso::Cabecalho));
      Entrada in{r};
      camposCabecalho(in, st, z);
      f.confere(r);
      const std::string nome = f.atual();
      // These counts are now in `st` and become the loop bounds for the layers, lines, circles and
      // other files without a count line. All of them must be checked here, before the first of
      // those files indexes a table.
      f.capacidade(st.qtdlayers, kEntradasNomeLayers, nome);
      f.capacidade(st.NumeroDeLinhasDXF, kEntradasDXFlinha, nome);
      f.capacidade(st.NumeroDeCirculosDXF, kEntradasDXFcirculo, nome);
      f.capacidade(st.NumeroDeArcosDXF, kEntradasDXFarco, nome);
      f.capacidade(st.NumeroDePolilinesDXF, kEntradasDXFpoliline, nome);
      f.capacidade(st.NumeroDeTextosDXF, kEntradasDXFtexto, nome);
      f.capacidade(st.numerolinhasaux, kEntradasDXFaux, nome);
      f.capacidade(st.NumeroDePontosDxf, kEntradasDXFponto, nome);
    }
    pausa();
    {  // 2. layers
      LeitorLancamento r(obrigatorio(ArquivoPiso::Layers));
      leRegistros(r, st.NomeLayers, st.qtdlayers);
      f.confere(r);
    }
    pausa();
    {  // 3. beams
      LeitorLancamento r(obrigatorio(ArquivoPiso::Vigas));
      int32_t n = 0;
      r.inteiro(n);
      f.confere(r);
      // The count stays in a local variable until every beam has passed its checks; only then does
      // it reach NumeroDeVigas. The bars, openings, links, columns and slabs follow the same
      // order.
      f.capacidade(n, kEntradasVigas, f.atual());
      Entrada in{r};
      for (int32_t i = 1; i <= n; ++i) {
        TViga& v = st.Vigas[i];
        campos(in, v);
        // Checked after each beam and not once at the end, so that the counts tested below come
        // from a complete record and the error names the beam's own lines.
        f.confere(r);
        f.limite(v.numerobarras, kMaxBarrasPorViga, "numerobarras", r);
        f.limite(v.nvigasinicio, kMaxVigasNaPonta, "nvigasinicio", r);
        f.limite(v.nvigasfim, kMaxVigasNaPonta, "nvigasfim", r);
      }
      st.NumeroDeVigas = n;
    }
    pausa();
    {  // 4. bars
      LeitorLancamento r(obrigatorio(ArquivoPiso::Barras));
      int32_t n = 0;
      r.inteiro(n);
      f.confere(r);
      f.capacidade(n, kEntradasBarrasDaViga, f.atual());
      Entrada in{r};
      for (int32_t i = 1; i <= n; ++i) {
        TBarraViga& b = st.BarrasDaViga[i];
        campos(in, b);
        f.confere(r);
        f.limite(b.nvigasinicio, kMaxVigasNaPonta, "nvigasinicio", r);
        f.limite(b.nvigasfim, kMaxVigasNaPonta, "nvigasfim", r);
      }
      st.NumeroBarrasViga = n;
    }
    pausa();
    // 5. junction tables; a missing file leaves no junction and no bar end.
    if (auto d = f.abre(ArquivoPiso::Juncoes)) {
      LeitorLancamento r(std::move(*d));
      int32_t nexp = 0, njun = 0;
      r.inteiro(nexp).inteiro(njun);
      f.confere(r);
      f.capacidade(nexp, kEntradasPtExpande, f.atual());
      // Turns the last junction number into a quantity: 305 gives 5 with the base at 300. The
      // subtraction saturates, so a very low number in the file cannot wrap round to a large
      // positive quantity.
      const int32_t juncoes = subtraiSatura(njun, kJuncaoBase);
      // The test for a positive value is needed because `capacidade` rejects negative counts,
      // while here a number below the base is legitimate: a stored 0 gives -300 and simply means
      // no junctions.
      if (juncoes > 0) f.capacidade(juncoes, kEntradasTabJuncao, f.atual());
      leRegistros(r, st.tabjuncao, juncoes);
      leRegistros(r, st.ptexpande, nexp);
      f.confere(r);
      st.numerodadosptexpande = nexp;
      // A count below the base (INT_MIN in a damaged file) means no junction:
      // it is held to the base, so the next junction added counts from it.
      st.numerodajuncao = kJuncaoBase + std::max(juncoes, 0);
    } else {
      st.numerodadosptexpande = 0;
      st.numerodajuncao = kJuncaoBase;
    }
    // 6. openings; a missing file leaves none.
    if (auto d = f.abre(ArquivoPiso::Janelas)) {
      LeitorLancamento r(std::move(*d));
      int32_t n = 0;
      r.inteiro(n);
      f.confere(r);
      f.capacidade(n, kEntradasDXFjanela, f.atual());
      leRegistros(r, st.DXFjanela, n);
      f.confere(r);
      st.numerojanelas = n;
    } else {
      st.numerojanelas = 0;
    }
    // 7. links; a missing file leaves none.
    if (auto d = f.abre(ArquivoPiso::Vinculos)) {
      LeitorLancamento r(std::move(*d));
      int32_t n = 0;
      r.inteiro(n);
      f.confere(r);
      f.capacidade(n, kEntradasVinculo, f.atual());
      leRegistros(r, st.vinculo, n);
      f.confere(r);
      st.nuvinculos = n;
    }
    {  // 8. auxiliary lines
      LeitorLancamento r(obrigatorio(ArquivoPiso::LinhasAux));
      // The file has no count line; the bound is the one the header brought. A header and an
      // auxiliary line file from different saves would not match, which is one reason the set is
      // saved under a common journal.
      leRegistros(r, st.DXFaux, st.numerolinhasaux);
      f.confere(r);
    }
    {  // 9. columns
      LeitorLancamento r(obrigatorio(ArquivoPiso::Pilares));
      int32_t n = 0;
      r.inteiro(n);
      f.confere(r);
      f.capacidade(n, kEntradasDXFpilar, f.atual());
      Entrada in{r};
      for (int32_t i = 1; i <= n; ++i) {
        campos(in, st.DXFpilar[i]);
        f.confere(r);
        // The corner arrays of a column have entries 0 to 12, so 12 is the highest corner count
        // they can serve when corners are numbered from 1.
        f.limite(st.DXFpilar[i].numerocantos, 12, "numerocantos", r);
      }
      st.NumeroDePilaresDxf = n;
    }
    {  // 10-16. snap points, lines, circles, arcs, polylines, vertex pool, texts
      LeitorLancamento r(obrigatorio(ArquivoPiso::Pontos));
      leRegistros(r, st.DXFponto, st.NumeroDePontosDxf);
      f.confere(r);
    }
    {
      LeitorLancamento r(obrigatorio(ArquivoPiso::Linhas));
      leRegistros(r, st.DXFlinha, st.NumeroDeLinhasDXF);
      f.confere(r);
    }
    {
      LeitorLancamento r(obrigatorio(ArquivoPiso::Circulos));
      leRegistros(r, st.DXFcirculo, st.NumeroDeCirculosDXF);
      f.confere(r);
    }
    {
      LeitorLancamento r(obrigatorio(ArquivoPiso::Arcos));
      leRegistros(r, st.DXFarco, st.NumeroDeArcosDXF);
      f.confere(r);
    }
    {
      LeitorLancamento r(obrigatorio(ArquivoPiso::Polilines));
      Entrada in{r};
      for (int32_t i = 1; i <= st.NumeroDePolilinesDXF; ++i) {
        // `p` refers to the record filled on the next line, so the test below sees the values just
        // read. With a pool of 6011 vertices, a first vertex of 6010 and 2 sides end at 6011 and
        // pass, while 3 sides end at 6012 and are refused. The sum is made in 64 bits because two
        // large 32-bit values would overflow. A polyline without sides may have 0 as its first
        // vertex.
        const TPolilineDxf& p = st.DXFpoliline[i];
        campos(in, st.DXFpoliline[i]);
        f.confere(r);
        // Every vertex of a polyline must lie in the pool.
        if (p.numerolados < 0 || p.primeirolado < 0 ||
            int64_t(p.primeirolado) + p.numerolados - 1 > kMaxLadosPoliline ||
            (p.numerolados > 0 && p.primeirolado < 1))
          throw Falha{cformat(" Arquivo %s deste Piso está danificado: polilinha %d fora dos vértices (antes da linha %zu).",
                              f.atual().c_str(), i, r.linhaAtual())};
      }
    }
    {
      LeitorLancamento r(obrigatorio(ArquivoPiso::LadosPoli));
      leRegistros(r, st.DXFladospoliline, kMaxLadosPoliline);
      f.confere(r);  // whatever follows entry 6011 is ignored
    }
    {
      LeitorLancamento r(obrigatorio(ArquivoPiso::Textos));
      leRegistros(r, st.DXFtexto, st.NumeroDeTextosDXF);
      f.confere(r);
    }
    // 17. slabs; a missing file leaves none.
    if (auto d = f.abre(ArquivoPiso::Lajes)) {
      LeitorLancamento r(std::move(*d));
      int32_t n = 0;
      r.inteiro(n);
      f.confere(r);
      f.capacidade(n, kEntradasLAJES, f.atual());
      Entrada in{r};
      for (int32_t i = 1; i <= n; ++i) {
        campos(in, st.LAJES[i]);
        f.confere(r);
        f.limite(st.LAJES[i].numerovertices, kMaxVerticesLaje, "numerovertices", r);
        // The 14 corner numbers of a slab occupy entries 0 to 13, so a count of 14 still fits,
        // unlike the columns, whose list is counted from entry 1.
        f.limite(st.LAJES[i].numerocantos, 14, "numerocantos", r);
      }
      st.NumeroDeLajes = n;
    } else {
      st.NumeroDeLajes = 0;
    }
  } catch (const Falha& e) {
    // Only problems worded as a Falha become a result here. Other exceptions, such as a failed
    // memory allocation, pass on to the caller.
    return {false, e.texto};
  }
  return {true, {}};
}

}  // namespace vz::plantor
