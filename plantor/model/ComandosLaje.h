#pragma once
// The slab panel's commands as plain operations: the refusals of the toolbar
// image, the values read from the panel (a box that is no number stops the
// command with a critique and nothing changes), saving the panel into a
// slab, the edge conditions of the four sides, the thickness and picker
// steps, the slab pick and removal.
#include <cstdint>
#include <optional>
#include <string>

#include "plantor/PlantorState.h"
#include "plantor/model/CapturaLaje.h"

namespace vz::plantor {

// The texts of the panel as typed (decimal comma) and its switches.
struct CamposLaje {
  std::string apelidolaje = "1", rebaixotxt = "0", alturalajetxt = "12", cargaadilajetxt = "0";
  std::string hrevesttxt = "1,5", hcontrapisotxt = "3,0";
  std::string mista[5] = {"30", "30", "9", "9", "9"};  // Edit40, Edit41, Edit42, Edit44, Edit43
  int32_t tipolaje = kLajePre;  // lajepre .. lajetrelica
  bool CheckBox3 = false;       // "Duas Direções"
  bool CheckBox1 = true;        // "Contorno Automático"
};

// The current picker indexes and project defaults.
struct PickersLaje {
  int32_t NumeroUSOS = 0, NumeroREVESTES = 0, NrRegulariza = 0, MaterialLajeMista = 0;
  int32_t PadReveste = 0, PadRegularizacao = 0, PadLajeMista = 0;
};

// The panel's values as numbers; nothing (after a critique naming the box)
// when a box does not hold a number.
std::optional<ValoresLaje> LeValoresLaje(const PlantorState& st, const CamposLaje& c, const PickersLaje& p);

// Image76: the refusals of the slab toolbar, in their order; true when the
// panel may open. Without a drawing it just returns false.
bool PodeAbrirPainelLaje(const PlantorState& st, int32_t NumeroDePisos);

// Button111 "Salva" into slab `AchouALaje`; `bordos` are the panel's four
// side codes (panel sides 1 bottom, 2 right, 3 top, 4 left; -1 none checked),
// stored when the automatic contour is off. False, with a critique, when a
// box is not a number or no slab is chosen; nothing changes then.
bool SalvaLaje(PlantorState& st, const CamposLaje& c, const PickersLaje& p, const int32_t (&bordos)[4]);

// Button103: the panel's side codes into the slab's sides, turned by its
// orientation; a side with -1 stays.
void GravaBordos(TLaje& l, const int32_t (&bordos)[4]);
// The slab's sides as the panel shows them (the same turn, backwards).
void BordosDoPainel(const TLaje& l, int32_t (&bordos)[4]);

// Button68/71, Button69/72: a thickness box +0,5 or -0,5 cm, kept within 0
// and 7; nothing when the box is no number.
std::optional<double> PassoEspessura(const std::string& texto, int sinal);

// Picker paging: the index + or - 1 within 1 and the table's last record.
int32_t PaginaIndice(int32_t indice, int sinal, int32_t ultimo);

// The slab whose reference point (not (0, 0)) is nearest to (x, y); 0 for none.
int32_t LajeMaisProxima(const PlantorState& st, double x, double y);

// Button112 "Sim": slab `k` removed (reference point (0, 0)); the count
// drops when it was the last one.
void RetiraLaje(PlantorState& st, int32_t k);

}  // namespace vz::plantor
