#pragma once
// Bar and stirrup choice: turns a column's longitudinal steel area into main
// bars (diameter, count, length) and stirrups (diameter, spacing, count, steel
// per metre, cut lengths of one or two shapes), with the shear check V = 2M/L.
#include <array>
#include <cstdint>
#include <string>

namespace vz::colunex {

struct EntradaBitola {
  float As = 0;               // required longitudinal steel, cm²
  float L = 0;                // storey height, m
  int32_t tipo = 0;           // section type 1..5
  int32_t qtdMaxima = 0;      // count that fits at the minimum spacing
  int32_t qtdMinima = 0;      // count the largest spacing demands
  int32_t qtdMedia = 0;       // count that fits at twice the minimum spacing
  int32_t bitolaDefinida = 0; // BITOLADEFINIDA: >= 0 automatic, -k start at k, -99 start at 0
  float bw = 0, h = 0, blinha = 0, hlinha = 0;
  double cobrimento = 0;      // cm
  // From the column record: design moments (tf·cm) and section area (cm²).
  float MomentoBw = 0, MomentoH = 0, Area = 0;
};

struct ConfigBitola {
  std::array<int32_t, 10> BitolasPrincPilar{};
  std::array<int32_t, 10> BitolasSecunPilar{};
  int32_t esp_max_pp = 0;
  int32_t AcoPrincPilar = 0;
  int32_t AcoSecunPilar = 0;
  int32_t UnitAcoPilar = 0;
  float FCKPilar = 0;
  bool verificaCortante = false;  // "Verifica cortante = 2M/ l"
};

struct ResultadoBitola {
  // 0 done; 99 no arrangement (the critique is in `mensagem`); -1 nothing to do (As = 0).
  int32_t erro = -1;
  std::string mensagem;
  std::string aviso;           // shear warning for the plain message box, empty when none
  int32_t BitolaFerro = 0;     // position 0-9 in the main row
  int32_t QtdFerros = 0;
  int32_t CodigoFerro = 0;     // 81 once bars were chosen
  float ComprFerro = 0;        // cm
  float AreaEstribo = 0;       // cm²/m
  int32_t BitolaEstribo = 0;   // position in the stirrup row
  int32_t EspacEstribo = 0;    // cm
  int32_t QtdEstribos = 0;
  float ComprEstribo = 0;      // cm
  float ComprEstribo2 = 0;     // cm, 0 with a single shape
  float espemaxppnbr = 0;      // largest spacing used, cm
  float FYD = 0;               // main steel design strength recomputed from its grade
  float armaduraCortante = 0;  // stirrup steel the shear demands, cm²/m
};

ResultadoBitola EscolheBitola(const EntradaBitola& e, const ConfigBitola& c);

// Bar counts of a section at spacing s: the three limits the bar choice needs.
struct LimitesBarras {
  int32_t minimo = 0;  // at the largest spacing
  int32_t maximo = 0;  // at the minimum spacing
  int32_t medio = 0;   // at twice the minimum spacing
};
// False for a type without a count rule (the limits are then left as given).
bool LimitesDeBarras(int32_t tipo, float bw, float h, float blinha, float hlinha, double cobrimento, float espMax,
                     int32_t espMin, LimitesBarras& lim);

}  // namespace vz::colunex
