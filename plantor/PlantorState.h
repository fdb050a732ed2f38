#pragma once
// Everything the plan editor holds about the active floor: the architecture
// tables, columns, beams and bars, openings, slabs, links and junctions, each
// with its count, plus the layer roles, the colour settings, the selection and
// the beam-entry state that the renderer reads. The main window owns one
// instance and hands it to the code that works on it.
//
// Tables are used from index 1 and are allocated once, on the heap. Records
// are only appended through the Acrescenta* helpers below, which refuse an
// append at the table's capacity: the message goes to `mensagens`, nothing is
// written, every table and count stays as it was and the program goes on.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "plantor/TabelaFixa.h"
#include "plantor/architecture/TabelasArquitetura.h"
#include "plantor/elements/TPilarPlanta.h"
#include "plantor/elements/TPortaJanela.h"
#include "plantor/elements/TViga.h"
#include "plantor/model/Juncoes.h"
#include "plantor/model/TLaje.h"
#include "shared/messages.h"
#include "shared/palette.h"
#include "shared/project.h"
#include "shared/viewport.h"

namespace vz::plantor {

// Capacity messages (UTF-8). The numbered ones are the internal errors the
// drawing tables have always shown.
inline constexpr const char* kTituloErroInterno = "VodoZeroV10";
inline constexpr const char* kMsgLinhasDxf = "VodoZeroV10- ErroInterno 001 LinhasDxf";
inline constexpr const char* kMsgCirculosDxf = "VodoZeroV10- ErroInterno 002 CirculosDxf";
inline constexpr const char* kMsgArcosDxf = "VodoZeroV10- ErroInterno 003 ArcosDxf";
inline constexpr const char* kMsgTextosDxf = "VodoZeroV10- ErroInterno 005 TextosDxf";
inline constexpr const char* kMsgPontosDxf = "VodoZeroV10- ErroInterno 006 PontosDxf";
inline constexpr const char* kTituloCritica = " Crítica da entrada de dados ";

// Whether an append comes from the DXF import (which stops earlier, leaving
// room for the editors) or from an editor of the plan.
enum class Origem { Importacao, Editor };

// Label mode of the radio group "nomele" (cor.par line 11).
enum ModoRotulo : int32_t { kRotuloNumero = 1, kRotuloApelido = 2, kRotuloOsDois = 3 };

struct PlantorState {
  // ---- Architecture -------------------------------------------------------
  TabelaFixa<TLinhaDxf, kEntradasDXFlinha> DXFlinha;
  int32_t NumeroDeLinhasDXF = 0;
  TabelaFixa<TCirculoDxf, kEntradasDXFcirculo> DXFcirculo;
  int32_t NumeroDeCirculosDXF = 0;
  TabelaFixa<TArcoDxf, kEntradasDXFarco> DXFarco;
  int32_t NumeroDeArcosDXF = 0;
  TabelaFixa<TPolilineDxf, kEntradasDXFpoliline> DXFpoliline;  // entry 0: sentinel (1 side, first 0)
  int32_t NumeroDePolilinesDXF = 0;
  TabelaFixa<TLadoPoliline, kEntradasDXFladospoliline> DXFladospoliline;
  int32_t TotalLadosPolyline = 0;
  TabelaFixa<TTextoDxf, kEntradasDXFtexto> DXFtexto;
  int32_t NumeroDeTextosDXF = 0;
  TabelaFixa<TPontoDxf, kEntradasDXFponto> DXFponto;
  int32_t NumeroDePontosDxf = 0;
  int32_t pontosOrdenados = 0;
  TabelaFixa<TLayerDxf, kEntradasNomeLayers> NomeLayers;
  int32_t qtdlayers = 0;
  TabelaFixa<TLinhaAuxiliar, kEntradasDXFaux> DXFaux;
  int32_t numerolinhasaux = 0;

  // Layer roles, 0 for none.
  int32_t NumeroLayerEscala = 0;
  int32_t NumeroLayerPilar = 0;
  int32_t NumeroLayerPorta = 0;
  int32_t NumeroLayerJanela = 0;
  int32_t NumeroLayerLaje = 0;
  int32_t NumeroLayerViga = 0;
  int32_t NumeroLayerParede = 0;

  // Drawing extent, scaling and base point.
  double MinimoDxfX = 0, MinimoDxfY = 0, MaximoDxfX = 0, MaximoDxfY = 0;
  double Limitex = 0, Limitey = 0;
  int32_t LeuDxf = 0;
  int32_t desenhoescalonado = 0;
  int32_t PontoBaseInformado = 0;
  double pontobasex = 0, pontobasey = 0;
  double cotapontobasex = 0, cotapontobasey = 0;
  // 1: the next floor load takes the architecture files from the
  // architecture-mode copies in `dxfs` ("Recupera A Arquitetura").
  int32_t arquiteturavelha = 0;

  // ---- Structural elements ------------------------------------------------
  TabelaFixa<TPilarPlanta, kEntradasDXFpilar> DXFpilar;
  int32_t NumeroDePilaresDxf = 0;
  TabelaFixa<TViga, kEntradasVigas> Vigas;
  int32_t NumeroDeVigas = 0;
  int32_t numeroDeVigasAntigo = 0;
  TabelaFixa<TBarraViga, kEntradasBarrasDaViga> BarrasDaViga;
  int32_t NumeroBarrasViga = 0;
  TabelaFixa<TPortaJanela, kEntradasDXFjanela> DXFjanela;
  int32_t numerojanelas = 0;

  // ---- Slabs, links, junctions ---------------------------------------------
  TabelaFixa<TLaje, kEntradasLAJES> LAJES;
  int32_t NumeroDeLajes = 0;
  TabelaFixa<TVinculo, kEntradasVinculo> vinculo;
  int32_t nuvinculos = 0;
  int32_t AlterouVinculos = 0;
  TabelaFixa<TJuncao, kEntradasTabJuncao> tabjuncao;
  int32_t numerodajuncao = kJuncaoBase;
  TabelaFixa<TPtExpande, kEntradasPtExpande> ptexpande;
  int32_t numerodadosptexpande = 0;

  // ---- Selection -------------------------------------------------------------
  int32_t AchouALaje = 0;
  int32_t AchouAViga = 0;
  int32_t AchouAViga1 = 0, AchouAViga2 = 0, AchouAViga3 = 0, AchouAViga4 = 0, AchouAViga5 = 0;
  int32_t VaoAtivo = 0;
  int32_t AchouABarra = 0;
  int32_t AchouAJanela = 0;

  // ---- Beam entry ------------------------------------------------------------
  int32_t manipulaviga = 0;
  int32_t incluirviga = 0;
  int32_t vigareta = 0;
  int32_t temlinhaaux = 0;
  int32_t ptreferencia = 0;
  int32_t nupisel = 0;                 // columns kept by reference
  std::array<int32_t, 16> Vpilar{};    // their column numbers, 1..nupisel
  std::array<int32_t, 13> Vponto{};    // the outline point picked on each
  int32_t nuptauxvg = 0;               // picked points of the beam being entered
  std::array<double, 70> ptsvgX{};
  std::array<double, 70> ptsvgY{};
  // Beam entry, continued: kind of each picked point (1 wall or column made a
  // snap point, 2 column kept by reference, 3 arc point), its column-point
  // marker, the arc and division of an arc point, the arc direction, and the
  // three lines computed at each point by the sketch (face 1, centre, face 2).
  std::array<int32_t, 72> ptsvgTipo{};
  std::array<int32_t, 72> PilarPontoArco{};
  std::array<int32_t, 72> nudoarcovg{};
  std::array<int32_t, 72> nudopontovg{};
  std::array<int32_t, 72> direcaoarco{};
  std::array<double, 72> esqX{}, esqY{}, cenX{}, cenY{}, dirX{}, dirY{};
  // Whether the sketch has computed the three lines at a point: a line at
  // x = 0 (a beam on the outer wall line through the base point) is a line.
  std::array<bool, 72> linhasFeitas{};
  int32_t nuarcsel = 0;      // arc points picked
  int32_t nrlinhaparde = 0;  // construction lines made while a beam had points
  int32_t retornou = -1;     // 0 after a point is taken, -1 after an undo or reset
  int32_t tipolaux = 0;
  int32_t redesenhaviga = 0;

  // ---- Colours and display options ------------------------------------------
  int32_t corfundo = 1;  // 1 white background, 0 black
  int32_t corlinaux = 0;
  int32_t cordxf = 0;
  int32_t corpilar = 0;
  int32_t corviga = 0;
  int32_t corcentroviga = 0;
  int32_t corportajanela = 0;
  int32_t corparede = 0;
  int32_t corparedemenor = 0;
  double deltaylupa = 1.0;
  int32_t corcadalayer = 0;  // 1: drawing entities take the colour of their layer
  int32_t corapaga = 15;
  int32_t coracende = 0;
  // Label mode radio buttons (at most one checked).
  bool sonumero = false, soapelido = false, osdois = false;
  // Layer panel check boxes.
  bool CheckBoxLaux = true, CheckBoxlinha = true, CheckBoxpolyline = true, CheckBoxcirculo = true,
       CheckBoxarco = true, CheckBoxtesto = true, CheckBoxponto = false;
  // Beam point mode (radio group "ptvalido").
  bool ptpilar = false, ptparede = true, ptarcos = false;

  // ---- View and floor ----------------------------------------------------------
  vz::Viewport vista;
  double multiplicador = 1.0;
  int32_t PisoAtivo = 1;
  vz::CabecalhoObra Cabecalho;
  float PeDireitoCentimetros = 0;

  // Where capacity messages go; none are shown while it is null.
  vz::MessageSink* mensagens = nullptr;

  PlantorState() {
    DXFpoliline[0].numerolados = 1;
    DXFpoliline[0].primeirolado = 0;
  }

  // Checks the radio button of a label mode read from cor.par; no button for
  // any other value.
  void DefineModoRotulo(int32_t modo) {
    sonumero = modo == kRotuloNumero;
    soapelido = modo == kRotuloApelido;
    osdois = modo == kRotuloOsDois;
  }

  // Whether layer `layer` is shown. An index outside the table (an entity of
  // no layer, a damaged file) counts as shown.
  bool LayerVisivel(int32_t layer) const {
    if (layer < 1 || layer >= kEntradasNomeLayers) return true;
    return NomeLayers[layer].mostra != 0;
  }

  void Avisa(const char* titulo, const std::string& texto) const {
    if (mensagens) mensagens->mostra(titulo, texto);
  }
  // A critique naming a table that is full.
  void AvisaTabelaCheia(const char* tabela, int32_t maximo) const {
    char buf[160];
    std::snprintf(buf, sizeof buf, " Tabela cheia: %s (no máximo %d)", tabela, int(maximo));
    Avisa(kTituloCritica, buf);
  }

  // ---- Appends: each returns the new index, or 0 when the table is full. ----

  int32_t AcrescentaLinhaDxf(const TLinhaDxf& l, Origem o = Origem::Editor) {
    const int32_t limite = o == Origem::Importacao ? kLimiteImportLinhas : kEntradasDXFlinha;
    if (NumeroDeLinhasDXF + 1 >= limite) {
      Avisa(kTituloErroInterno, kMsgLinhasDxf);
      return 0;
    }
    DXFlinha[++NumeroDeLinhasDXF] = l;
    return NumeroDeLinhasDXF;
  }

  int32_t AcrescentaCirculoDxf(const TCirculoDxf& c) {
    if (NumeroDeCirculosDXF + 1 >= kLimiteCirculos) {
      Avisa(kTituloErroInterno, kMsgCirculosDxf);
      return 0;
    }
    DXFcirculo[++NumeroDeCirculosDXF] = c;
    return NumeroDeCirculosDXF;
  }

  int32_t AcrescentaArcoDxf(const TArcoDxf& a) {
    if (NumeroDeArcosDXF + 1 >= kLimiteArcos) {
      Avisa(kTituloErroInterno, kMsgArcosDxf);
      return 0;
    }
    DXFarco[++NumeroDeArcosDXF] = a;
    return NumeroDeArcosDXF;
  }

  // A polyline with its `n` vertices appended to the pool right after the
  // previous polyline's. A 600th polyline is skipped without a message, as the
  // import always did; vertices beyond the pool refuse the whole polyline.
  int32_t AcrescentaPolilineDxf(int32_t layer, const TLadoPoliline* vertices, int32_t n) {
    if (n < 0) n = 0;
    if (NumeroDePolilinesDXF >= kMaxPolilinesImport) return 0;
    const TPolilineDxf& ant = DXFpoliline[NumeroDePolilinesDXF];
    const int32_t primeiro = ant.primeirolado + ant.numerolados;
    if (primeiro < 1 || primeiro + n - 1 > kMaxLadosPoliline) {
      AvisaTabelaCheia("vértices de polilinhas", kMaxLadosPoliline);
      return 0;
    }
    for (int32_t k = 0; k < n; ++k) DXFladospoliline[primeiro + k] = vertices[k];
    TPolilineDxf& p = DXFpoliline[++NumeroDePolilinesDXF];
    p = TPolilineDxf{};
    p.numerolados = n;
    p.primeirolado = primeiro;
    p.layer = layer;
    TotalLadosPolyline += n;
    return NumeroDePolilinesDXF;
  }

  int32_t AcrescentaTextoDxf(const TTextoDxf& t, Origem o = Origem::Editor) {
    const int32_t limite = o == Origem::Importacao ? kLimiteImportTextos : kEntradasDXFtexto;
    if (NumeroDeTextosDXF + 1 >= limite) {
      Avisa(kTituloErroInterno, kMsgTextosDxf);
      return 0;
    }
    DXFtexto[++NumeroDeTextosDXF] = t;
    return NumeroDeTextosDXF;
  }

  int32_t AcrescentaPontoDxf(const TPontoDxf& p) {
    if (NumeroDePontosDxf + 1 >= kLimitePontos) {
      Avisa(kTituloErroInterno, kMsgPontosDxf);
      return 0;
    }
    DXFponto[++NumeroDePontosDxf] = p;
    return NumeroDePontosDxf;
  }

  // A new layer, shown and unlocked; the name is cut to 59 characters.
  int32_t AcrescentaLayer(const std::string& nome) {
    if (qtdlayers + 1 >= kEntradasNomeLayers) {
      AvisaTabelaCheia("Layers", kEntradasNomeLayers - 1);
      return 0;
    }
    TLayerDxf& l = NomeLayers[++qtdlayers];
    l = TLayerDxf{};
    const std::size_t n = std::min(nome.size(), sizeof l.nome - 1);
    std::copy_n(nome.data(), n, l.nome);
    return qtdlayers;
  }

  int32_t AcrescentaLinhaAuxiliar(const TLinhaAuxiliar& l) {
    if (numerolinhasaux + 1 >= kEntradasDXFaux) {
      AvisaTabelaCheia("Linhas Auxiliares", kEntradasDXFaux - 1);
      return 0;
    }
    DXFaux[++numerolinhasaux] = l;
    return numerolinhasaux;
  }

  int32_t AcrescentaPilar(const TPilarPlanta& p) {
    if (NumeroDePilaresDxf + 1 >= kEntradasDXFpilar) {
      AvisaTabelaCheia("Pilares", kEntradasDXFpilar - 1);
      return 0;
    }
    DXFpilar[++NumeroDePilaresDxf] = p;
    return NumeroDePilaresDxf;
  }

  // Whether `n` more bars fit; says so when they do not. Beam creation asks
  // before it starts so that it never stops half way.
  bool CabemBarrasViga(int32_t n) const {
    if (NumeroBarrasViga + n < kEntradasBarrasDaViga) return true;
    AvisaTabelaCheia("Barras de Vigas", kEntradasBarrasDaViga - 1);
    return false;
  }
  int32_t AcrescentaBarraViga(const TBarraViga& b) {
    if (!CabemBarrasViga(1)) return 0;
    BarrasDaViga[++NumeroBarrasViga] = b;
    return NumeroBarrasViga;
  }

  // The entry a new beam takes: the first free slot (no bars) among 1 to
  // NumeroDeVigas, else NumeroDeVigas + 1; 0 when the table is full. Does not
  // change the count.
  int32_t VagaDeViga() const {
    for (int32_t i = 1; i <= NumeroDeVigas && i < kEntradasVigas; ++i)
      if (Vigas[i].numerobarras <= 0) return i;
    if (NumeroDeVigas + 1 < kEntradasVigas) return NumeroDeVigas + 1;
    AvisaTabelaCheia("Vigas", kEntradasVigas - 1);
    return 0;
  }

  int32_t AcrescentaJanela(const TPortaJanela& j) {
    if (numerojanelas + 1 >= kEntradasDXFjanela) {
      AvisaTabelaCheia("Portas e Janelas", kEntradasDXFjanela - 1);
      return 0;
    }
    DXFjanela[++numerojanelas] = j;
    return numerojanelas;
  }

  int32_t AcrescentaLaje(const TLaje& l) {
    if (NumeroDeLajes + 1 >= kEntradasLAJES) {
      AvisaTabelaCheia("Lajes", kEntradasLAJES - 1);
      return 0;
    }
    LAJES[++NumeroDeLajes] = l;
    return NumeroDeLajes;
  }

  int32_t AcrescentaVinculo(const TVinculo& v) {
    if (nuvinculos + 1 >= kEntradasVinculo) {
      AvisaTabelaCheia("Vínculos", kEntradasVinculo - 1);
      return 0;
    }
    vinculo[++nuvinculos] = v;
    return nuvinculos;
  }

  // A new junction of beams a and b; returns its number (from 301), 0 when full.
  int32_t AcrescentaJuncao(int32_t a, int32_t b) {
    const int64_t j = int64_t(numerodajuncao) - kJuncaoBase + 1;
    if (j < 1 || j >= kEntradasTabJuncao) {
      AvisaTabelaCheia("Junções de Vigas", kEntradasTabJuncao - 1);
      return 0;
    }
    tabjuncao[int32_t(j)] = TJuncao{a, b};
    numerodajuncao = kJuncaoBase + int32_t(j);
    return numerodajuncao;
  }

  int32_t AcrescentaPtExpande(const TPtExpande& p) {
    if (numerodadosptexpande + 1 >= kEntradasPtExpande) {
      AvisaTabelaCheia("Trechos de Vigas", kEntradasPtExpande - 1);
      return 0;
    }
    ptexpande[++numerodadosptexpande] = p;
    return numerodadosptexpande;
  }

  // Drops the removed slabs (reference x not above 0) and moves the others
  // down in their order, renumbering them 1.. . Returns whether any slab was
  // dropped: the caller then shows the unsaved marker.
  bool CompactaLaje() {
    const int32_t n = std::clamp(NumeroDeLajes, 0, kEntradasLAJES - 1);
    int32_t mantidas = 0;
    for (int32_t i = 1; i <= n; ++i)
      if (LAJES[i].xref > 0) ++mantidas;
    if (mantidas == NumeroDeLajes) return false;
    int32_t novo = 0;
    for (int32_t i = 1; i <= n; ++i) {
      if (!(LAJES[i].xref > 0)) continue;
      ++novo;
      if (novo != i) LAJES[novo] = LAJES[i];
      LAJES[novo].numeroapelido = novo;
    }
    NumeroDeLajes = mantidas;
    return true;
  }
};

}  // namespace vz::plantor
