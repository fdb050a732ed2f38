#pragma once
// Settings of the beam program, all in the active project's folder:
//   CalcViga.txt  the twelve option flags of the window (one "%d" a line)
//   %s.MVI        materials: concrete, steel and the allowed bar diameters
//   %s.PVI        design and drawing parameters
// The materials and parameters files are written by the configuration
// program and only read here; the option flags are read at start and written
// back when the program ends.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "shared/model/resultado.h"

namespace vz::travex {

inline constexpr const char* kTituloCritica = "Critica do Calculo de Vigas";

// ---------------------------------------------------------------------------
// Option flags calpar1..calpar12 (entry 0 unused): 1 = ticked, anything else
// unticked. Flags 1-5 steer the section choice, 6-12 say which problems of a
// beam count.
struct OpcoesCalculo {
  std::array<int32_t, 13> calpar{};
  static OpcoesCalculo padrao();  // six 0 then six 1
  bool marcado(int i) const { return i >= 1 && i <= 12 && calpar[std::size_t(i)] == 1; }
};

// Reads CalcViga.txt; a missing file is created with the default flags. A
// short or garbled file keeps the default for every flag it does not give and
// says so in `aviso` (the file is left as it is). Fails only when a missing
// file cannot be created; the flags are then the defaults.
struct LeituraOpcoes {
  OpcoesCalculo opcoes = OpcoesCalculo::padrao();
  bool criado = false;
  std::string aviso;  // empty when the file was read whole
};
LeituraOpcoes lerOpcoesCalculo(const std::filesystem::path& arquivo);
ResultadoSimples gravarOpcoesCalculo(const std::filesystem::path& arquivo, const OpcoesCalculo& opcoes);

// ---------------------------------------------------------------------------
// Materials %s.MVI: 28 integers, one a line.
struct MateriaisViga {
  int32_t FckViga = 0;        // fck, kgf/cm²
  int32_t UnitAcoViga = 0;    // bar-table row of the main bars: 0 metric, 1 inch, 2 wires
  int32_t AcoPrincViga = 0;   // grade of the main steel, kgf/mm²
  int32_t TipoPrincViga = 0;  // class of the main steel: 1 cold-worked, otherwise hot-rolled
  int32_t AcoSecunViga = 0;   // stirrup steel: carried, not used
  int32_t TipoSecunViga = 0;
  int32_t CompPrincViga = 0;
  int32_t CompSecunViga = 0;
  std::array<int32_t, 10> BitolasPrincViga{};  // 1 = diameter k of the main row allowed
  std::array<int32_t, 10> BitolasSecunViga{};  // 1 = diameter k of the wire row allowed for stirrups

  // Derived at start.
  float FckVigar = 0.0f;  // fck as a float, kgf/cm²
  float FCKVIGA = 0.0f;   // fcd = fck / 1.4, in tf/cm² (FckVigar / 1400)

  // Row of the bar table for the main bars: names shown on the diameter
  // choices and areas used by the bar choice come from this one row.
  int linhaPrincipal() const { return UnitAcoViga; }
  // fyd = grade / 1.15 in tf/cm² (AcoPrincViga / 11.5, one single-precision
  // division as the design engine takes it).
  float fyd() const { return float(AcoPrincViga) / 11.5f; }
  // Yield strain in per mil (Es = 2100 tf/cm²) and the limit strain, 2 per
  // mil higher for cold-worked steel.
  float epsilonYd() const { return fyd() / 2.1f; }
  float epsilonLimite() const { return epsilonYd() + (TipoPrincViga == 1 ? 2.0f : 0.0f); }
};

// Reads and checks the materials. A missing file gives "Arquivo %s não
// encontrado" with the full path; a short or garbled file, a concrete or steel
// of no strength or a steel unit outside 0..2 is refused naming the file.
// `mat` changes only on success.
ResultadoSimples lerMateriaisViga(const std::filesystem::path& arquivo, MateriaisViga& mat);

// ---------------------------------------------------------------------------
// Parameters %s.PVI: 32 values, one a line.
struct ParametrosViga {
  float cobri_pv = 0;  // cover, cm
  int32_t esc_h_pv = 0, esc_v_pv = 0;
  int32_t cotas = 0, desenha_esc = 0, estribo_conc = 0;
  int32_t gancho_pos = 0, corte_c_pos = 0, anco_esq_pos = 0, anco_dir_pos = 0;
  int32_t gancho_neg = 0, corte_c_neg = 0, anco_esq_neg = 0, anco_dir_neg = 0;
  int32_t delta_min_est = 0, estribo_direto = 0, desenha_gancho = 0, estribo_parentes = 0;
  int32_t estr_duplos = 0;   // bw (cm) above which stirrups have four legs
  float hpavimento = 0;      // proposed minimum height, cm
  int32_t rebaixoeixo = 0;   // % reduction of support moments
  std::array<float, 6> tt{};  // tolerance percentages tt1..tt6
  float bmin = 0;            // minimum width, cm
  float hmultiplo = 0;       // height step, cm
  int32_t engaste = 0;       // 1 = semi-fixed beam ends
  float fiagregadoc = 0;     // largest aggregate, cm
  float fivibradorc = 0;     // vibrator diameter, cm

  // Derived at start.
  float Esch = 0, Escv = 0;    // drawing scales
  float bwminimoviga = 0;
};

// Same rules as the materials; a height step or minimum width of 0 or less is
// refused (the height choice steps by it).
ResultadoSimples lerParametrosViga(const std::filesystem::path& arquivo, ParametrosViga& par);

// ---------------------------------------------------------------------------
// What the window shows of the settings.

// "Brita 1" when the aggregate is at most 2.0 cm, else "Brita 2", followed by
// " -- Diametro do vibrador %.1f cm" (decimal comma). UTF-8.
std::string textoBritaVibrador(const ParametrosViga& par);
// Whole-number display of AltProp, BwProposto and the tolerances ("%.0f").
std::string textoInteiro(float v);
// Display of the height step: a whole number as such, otherwise with its
// decimal comma (the height choice reads the box back).
std::string textoMultiplo(float v);

// Caption of diameter k (0-9) of the main-bar choices, or nothing when the
// diameter is not allowed or the row has no bar there (area 0). Same for the
// stirrup choices, always from the wire row.
std::optional<std::string> bitolaPrincipal(const MateriaisViga& mat, int k);
std::optional<std::string> bitolaEstribo(const MateriaisViga& mat, int k);
// Area (cm²) of diameter k of a bar-table row; 0 for an entry that is no bar
// (the wire row ends with two entries of area 0) or an index out of range.
// The bar choice takes only diameters with a positive area.
float areaBitola(int linha, int k);

}  // namespace vz::travex
