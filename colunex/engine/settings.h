#pragma once
// Settings of the column design: the materials file "%s.MPI" and the parameters
// file "%s.PPI" of the project, with the values derived from them. Both files
// are written by the configuration program and only read here.
#include <array>
#include <cstdint>
#include <filesystem>

#include "shared/messages.h"

namespace vz::colunex {

struct ConfiguracaoPilar {
  // Materials (.MPI), one integer a line.
  int32_t FckPilar = 0;        // fck, kgf/cm²
  int32_t UnitAcoPilar = 0;    // 0 = metric bar row, any other value = inch row
  int32_t AcoPrincPilar = 0;   // grade of the main steel: 25, 32, 40, 50 or 60
  int32_t TipoPrincPilar = 0;  // class of the main steel: 0 = A, 1 = B
  int32_t AcoSecunPilar = 0;   // grade of the stirrup steel
  int32_t TipoSecunPilar = 0;
  int32_t CompPrincPilar = 0;
  int32_t CompSecunPilar = 0;
  std::array<int32_t, 10> BitolasPrincPilar{};  // 1 = position i allowed for main bars
  std::array<int32_t, 10> BitolasSecunPilar{};  // 1 = position i allowed for stirrups

  // Derived from the materials (tf/cm²).
  float FCKPilar = 0;  // fck / 1400
  float FYD = 0;       // grade / 11.5
  float FYCD = 0;      // design compression strength of the main steel

  // Parameters (.PPI), one value a line in this order.
  float cobri_pp = 0;  // cover to the bar axis, cm
  int32_t esp_min_pp = 0;
  int32_t esp_max_pp = 0;
  float excent_ad = 0;
  float per_max_pp = 0;   // largest steel ratio, %
  float rel_asy_asx = 0;  // always 0.8 after reading
  float relmaxh_bw = 0;
  float deltabwbw = 0;
  float deltahhh = 0;
  float bwmultipla = 0;
  float hmultipla = 0;
  float percentualmuda = 0;
  float custo_conc = 0;
  float custo_forma = 0;  // divided by 40 after reading
  float indice_ret = 0;
  float indice_te = 0;
  float indice_duplote = 0;
  float indice_circular = 0;
  float indice_ele = 0;
  float custo_ferro = 0;  // divided by 1.2667716 after reading
  float bw_min = 0;
  float bw_max = 0;
  float h_min = 0;
  float h_max = 0;
  int32_t reduzcada = 0;
};

// Design compression strength of the main steel by grade and class; 0 for a
// grade (or class of grades 40 and 50) the table does not hold.
float fycdDoAco(int32_t aco, int32_t classe);

// Fills the materials part of `cfg` and its derived values from "%s.MPI".
// A missing file shows "Arquivo de Materiais de Pilares não encontrado."; a file
// that ends early or holds a value that is not a number is refused with its own
// message. False (and `cfg` unchanged) in both cases.
bool lerMateriaisPilar(const std::filesystem::path& path, ConfiguracaoPilar& cfg, MessageSink& msg);

// Fills the parameters part of `cfg` from "%s.PPI" (same failure rules; the
// missing-file text is "Arquivo de Parâmetros de Vigas não encontrado.").
bool lerParametrosPilar(const std::filesystem::path& path, ConfiguracaoPilar& cfg, MessageSink& msg);

// Values the design divides by must be usable: a concrete strength, a known steel
// grade and class, bar spacings, search steps' rounding bases. False with a
// message naming the value otherwise, so that no design runs on them.
bool verificaConfiguracao(const ConfiguracaoPilar& cfg, MessageSink& msg);

inline constexpr const char* kTituloCritica = "Critica do Detalhamento Pilares";

}  // namespace vz::colunex
