#pragma once
// Column record of the plan editor. Plan coordinates in metres (y up),
// section sizes in centimetres, the point load in kgf.
#include <cstdint>

namespace vz::plantor {

inline constexpr int32_t kEntradasDXFpilar = 202;  // columns 1 to 201

// Section kinds (`secao`).
enum SecaoPilar : int32_t {
  kSecaoVazia = 0,
  kSecaoRetangulo = 1,
  kSecaoContorno6 = 2,
  kSecaoContorno8 = 3,
  kSecaoContorno12 = 4,
  kSecaoCirculo = 5,
};

struct TPilarPlanta {
  int32_t continuo = 0;      // 1 continues from the floor above, 0 starts on this floor
  int32_t secao = 0;         // SecaoPilar
  int32_t numerocantos = 0;  // corners held in xcanto/ycanto
  int32_t canto = 0;         // anchor used when placed; 1 puts the label at corner 2
  int32_t apelido = 0;       // nickname number
  double reservado = 0;
  double xcalculo[5] = {};  // calculation corners 1..4
  double ycalculo[5] = {};
  double xcanto[13] = {};  // corners 1..numerocantos; for a circle entry 1 is the centre
  double ycanto[13] = {};
  float bw = 0;  // width, or diameter of a circle; not above 0 = empty slot
  float bwlinha = 0;
  float h = 0;  // depth; 0 for a circle
  float hlinha = 0;
  double xcontorno[30] = {};  // outline points 1..8
  double ycontorno[30] = {};
  double carga = 0;  // additional point load
  int32_t marca = 0;  // 88 for every column placed or captured
  bool operator==(const TPilarPlanta&) const = default;
};

}  // namespace vz::plantor
