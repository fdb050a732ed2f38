#pragma once
// Beams and beam bars of the plan editor. A beam is a chain of straight bars;
// each bar carries its three plan lines (left face, centre line, right face).
// Lists inside the records are used from index 1.
#include <cstdint>

namespace vz::plantor {

inline constexpr int32_t kEntradasVigas = 200;         // beams 1 to 199
inline constexpr int32_t kEntradasBarrasDaViga = 1200;  // bars 1 to 1199
inline constexpr int32_t kMaxBarrasPorViga = 59;
inline constexpr int32_t kMaxVigasNaPonta = 5;

// End-point kinds of a bar (`tipoinicio`, `tipofim`).
enum TipoPontaBarra : int32_t {
  kPontaArcoTransitoria = 0,
  kPontaSimples = 1,
  kPontaPilar = 2,
  kPontaArco = 3,
  kPontaCordaArco = 4,
};

struct TViga {
  int32_t referencia = 0;     // 1 left face, 2 right face, 3 centre line
  int32_t numeroapelido = 0;  // nickname number
  int32_t tiposecao = 0;      // 1 rectangular, 2 L, 3 T
  int32_t numerobarras = 0;   // 0 = free slot
  int32_t bordolivre = 0;     // 99: closes a free slab edge
  int32_t pilarinicio = 0;
  int32_t nvigasinicio = 0;
  int32_t vigasinicio[6] = {};
  double xjuncaoinicio[6] = {};
  double yjuncaoinicio[6] = {};
  int32_t iniciolivre = 0;
  int32_t pilarfim = 0;
  int32_t nvigasfim = 0;
  int32_t vigasfim[6] = {};
  double xjuncaofim[6] = {};
  double yjuncaofim[6] = {};
  int32_t fimlivre = 0;
  int32_t barras[60] = {};  // bar numbers in BarrasDaViga, start to end
  int32_t cantodirinicio = 0;
  int32_t cantodirfim = 0;
  int32_t cantoesqinicio = 0;
  int32_t cantoesqfim = 0;
  // Outline points: start left, start centre, start right, end left, end centre, end right.
  double xextremo[6] = {};
  double yextremo[6] = {};
  bool operator==(const TViga&) const = default;
};

struct TBarraViga {
  int32_t barracalculo = 0;
  float bwviga = 0;
  float hviga = 0;
  float bwlinhaviga = 0;
  float hlinhaviga = 0;
  double xesqinicio = 0, yesqinicio = 0;
  double xcentroinicio = 0, ycentroinicio = 0;
  double xdirinicio = 0, ydirinicio = 0;
  double xesqfim = 0, yesqfim = 0;
  double xcentrofim = 0, ycentrofim = 0;
  double xdirfim = 0, ydirfim = 0;
  int32_t tipoinicio = 0;
  int32_t tipofim = 0;
  int32_t pilarinicio = 0;
  int32_t arestasdirfim = 0;
  int32_t arestasesqfim = 0;
  int32_t nvigasinicio = 0;
  int32_t vigasinicio[6] = {};
  double xjuncaoinicio[6] = {};
  double yjuncaoinicio[6] = {};
  int32_t pilarfim = 0;
  int32_t arestasdirinicio = 0;
  int32_t arestasesqinicio = 0;
  int32_t nvigasfim = 0;
  int32_t vigasfim[6] = {};
  double xjuncaofim[6] = {};
  double yjuncaofim[6] = {};
  int32_t arcoinicio = 0;
  int32_t arcofim = 0;
  double anguloinicio = 0;
  double angulofim = 0;
  float alturaparede = 0;  // cm
  int32_t tipoparede = 0;
  int32_t tiporevestimento = 0;
  float rebocototal = 0;  // cm
  float rebaixo = 0;      // cm
  float cargaextra = 0;   // kg/m
  float reacaolaje1 = 0, reacaolaje2 = 0;
  int32_t lajelado1 = 0, lajelado2 = 0;
  int32_t bordolaje1 = 0, bordolaje2 = 0;
  bool operator==(const TBarraViga&) const = default;
};

}  // namespace vz::plantor
