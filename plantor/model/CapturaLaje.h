#pragma once
// Automatic slab capture: for each room name on the slab layer (or for the
// point the user clicked) the ring of beams around it is found in the beam
// graph (GrafoVigas.h) and becomes a slab of LAJES with its contour, corners,
// extents, edge direction cosines, default materials and a use guessed from
// the room name.
#include <cstdint>
#include <string>
#include <vector>

#include "plantor/PlantorState.h"

namespace vz::plantor {

// What a new slab takes from the slab panel and the project defaults.
struct ValoresLaje {
  float rebaixo = 0;           // rebaixotxt, cm
  float alturalaje = 12;       // alturalajetxt, cm
  float cargaadicional = 0;    // cargaadilajetxt, kg/m²
  int32_t tipolaje = kLajePre;  // checked radio button
  bool duasdirecoes = false;   // CheckBox3
  float hrevestimento = 1.5f;  // hrevesttxt, cm
  float hcontrapiso = 3.0f;    // hcontrapisotxt, cm
  bool contornoautomatico = true;  // CheckBox1
  float dimensaomista[5] = {30, 30, 9, 9, 9};  // Edit40, Edit41, Edit42, Edit44, Edit43
  int32_t NumeroUSOS = 0;  // the use shown in the panel
  int32_t PadReveste = 0, PadRegularizacao = 0, PadLajeMista = 0;
};

// Critiques of the capture (UTF-8).
inline constexpr const char* kTituloCapturaExiste = " Crítica da entrada de Lajes ";
inline constexpr const char* kMsgJaExisteLajes = " Já existe Lajes criadas, Apague-as";
inline constexpr const char* kTituloCaptura = " Crítica da captura de Lajes ";
inline constexpr const char* kMsgNaoCapturada = "Laje (%s) , não foi capturada no modo Automático.";
inline constexpr const char* kTituloInclusao = " Crítica da Inclusão de Lajes ";
inline constexpr const char* kMsgSelecioneNovamente = " Selecione novamente a Laje";
inline constexpr const char* kTituloInclusaoRepetida = " Crítica da inclusão de lajes ";
inline constexpr const char* kMsgJaHexiste = " Já hexiste uma laje neste local.";

// Bounds of the search.
inline constexpr int32_t kMaxNosCadeia = 16;  // nodes of each chain
inline constexpr int32_t kMaxCantosLaje = 14;

struct ResultadoCapturaLaje {
  bool recusada = false;  // step 1: slabs exist in automatic mode
  int32_t criadas = 0;    // slabs made
  // Include mode: the slab panel shows slab `NumeroDeLajes` (nulajetxt) and
  // its number (apelidolaje).
  bool mostraPainel = false;
  int32_t apelido = 0;
};

// capturaUsoLaje. With `incluirlaje` 1 the texts after `NuTextoInicial` are
// taken (the placeholder of the slab include), and the last text is removed
// at the end whatever the outcome; otherwise the slab table is emptied and
// every text of the slab layer is taken, and the capture is refused while
// slabs exist. Critiques go to st.mensagens.
ResultadoCapturaLaje capturaUsoLaje(PlantorState& st, const ValoresLaje& v, int32_t incluirlaje,
                                int32_t NuTextoInicial);

// The slab include at the clicked world point: puts the placeholder text
// there and runs the capture on it alone. Nothing happens (beyond the
// critique) when the text table is full.
ResultadoCapturaLaje IncluiLajeNoPonto(PlantorState& st, const ValoresLaje& v, double x, double y);

// The slab from a closed ring: `esquerda` and `direita` are the two node
// chains, ending with the same node; `texto` the room text (Windows-1252).
// On success the slab is appended to LAJES and its index returned; 0 after a
// critique (contour or corners beyond their arrays, a point that cannot be
// placed, zero area, the room point outside the ring, a full table).
int32_t LajeDoContorno(PlantorState& st, const ValoresLaje& v, const std::vector<int32_t>& esquerda,
                       const std::vector<int32_t>& direita, const std::string& texto, double xref, double yref,
                       bool inclusao);

}  // namespace vz::plantor
