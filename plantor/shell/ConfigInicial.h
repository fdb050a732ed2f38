#pragma once
// What the plan editor reads when it starts: the active project and its
// header, display colours, screen calibration, material defaults and tables,
// opening heights and the column and beam defaults. Missing, short or garbled
// files leave the defaults in place; nothing here shows a message, since the
// message dialog does not exist yet while the main window is being created.
#include <array>
#include <cstdint>
#include <string>

#include "shared/project.h"
#include "shared/recordfile.h"

namespace plantor {

// cor.par: colour indexes into TabCores, a carried real and the label mode.
struct CoresPlanta {
  int32_t corfundo = 0;  // 1 white, 0 black
  int32_t corlinaux = 0;
  int32_t cordxf = 0;
  int32_t corpilar = 0;
  int32_t corviga = 0;
  int32_t corcentroviga = 0;
  int32_t corportajanela = 0;
  int32_t corparede = 0;
  int32_t corparedemenor = 0;
  double deltaylupa = 1.0;
  int32_t modorotulo = 0;  // 1 numbers, 2 nicknames, 3 both
};
CoresPlanta lerCorPar(const std::string& caminho);

// resotela.par: window size and the view steps.
struct ResoTela {
  int32_t altura = 0, largura = 0;  // 0 = not given: the window keeps its size
  double multiplicador = 0, DeltaZoom = 0, DeltaZoomINOUT = 0;
};
ResoTela lerResoTela(const std::string& caminho);
// A window side from resotela.par against the screen's side: kept when it
// fits, the screen's side when it is larger, and `atual` (the window's own
// side) when it is not given (0 or less) or the screen is unknown.
int ladoDaJanela(int32_t lido, int atual, int tela);

// PadUsoReboReves.par: default record numbers of the material tables.
struct PadroesMateriais {
  int32_t PadReveste = 0, PadReboco = 0, PadRegularizacao = 0, PadUso = 0, PadParede = 0, PadLajeMista = 0;
};
PadroesMateriais lerPadroes(const std::string& caminho);

// One material table: fixed records whose first bytes are the NUL-ended name.
// The plan editor only reads them; the file stays open for the program's life.
class TabelaMaterial {
 public:
  TabelaMaterial(std::size_t tamanhoRegistro) : tamanho_(tamanhoRegistro) {}
  bool abre(const std::string& caminho);
  void fecha() { arq_.close(); }
  bool aberta() const { return arq_.isOpen(); }
  int32_t NR() const { return nr_; }  // highest valid record number
  // Name of record n (1..NR); empty for any other number.
  std::string nome(int32_t n);

 private:
  std::size_t tamanho_;
  vz::RecordFile arq_;
  int32_t nr_ = 0;
};

constexpr std::size_t kRegistroAplicas = 104, kRegistroRevestes = 104, kRegistroUsos = 104, kRegistroTijolos = 116;

// The first values of %s.PPI the plan editor uses: default column width and
// depth in cm (a value of exactly 0 becomes 12 and 30).
struct PadroesPilar {
  float Pilarbw_min = 12, Pilarh_min = 30;
};
PadroesPilar lerPPI(const std::string& caminho);

// The first values of %s.PVI the plan editor uses: beam depth (value 20) and
// width (value 28) in cm.
struct PadroesViga {
  float hpavimento = 0, bmin = 0;
};
PadroesViga lerPVI(const std::string& caminho);

// PortaJanela.par: default window and door heights in metres.
struct AlturasAberturas {
  float PadHjanela = 0, PadHporta = 0;
};
AlturasAberturas lerPortaJanela(const std::string& caminho);

// The active project: line 1 of ObraAtiva.par cut to 11 characters. When the
// named project has no header (or its code is not a safe folder name) the
// project becomes CUR01 and ObraAtiva.par is rewritten as "CUR01", "1", "1".
struct ObraCarregada {
  std::string ObraEmUso;
  bool temCabecalho = false;
  vz::CabecalhoObra cab;
  bool reescreveuObraAtiva = false;
};
ObraCarregada carregaObraAtiva();

// The window caption "Obra : %s  Piso = %s (%d)x   Pé Direito = %.2f m" (UTF-8).
std::string tituloJanela(const std::string& obra, const vz::CabecalhoObra& cab, int piso);

}  // namespace plantor
