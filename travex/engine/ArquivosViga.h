#pragma once
// The beam program's two small text files:
//   %s%df.%d        choice file of one beam record (floor, record number):
//                   drawing scales, alignment, supports and the diameter
//                   indexes and camber of every span, for the beam detailer
//   %sbwhvi%d.dim   saved sections of a floor: one proposed width and height
//                   per beam record in use, ended by three "-1" lines
// Both lie in the project folder; '.' is the decimal point.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "shared/model/registros.h"
#include "shared/model/resultado.h"

namespace vz::travex {

// Saved-section tables are indexed by beam record number.
constexpr int kSecoesGravadas = 600;

std::filesystem::path caminhoEscolha(std::string_view obra, int piso, int32_t registro);  // %s%df.%d
std::filesystem::path caminhoSecoes(std::string_view obra, int piso);                     // %sbwhvi%d.dim
std::filesystem::path caminhoOpcoes(std::string_view obra);                               // CalcViga.txt

// Support descriptor: sign of the position × (10 × width in cm + |position in
// cm| / 1000). A position of 0 is packed positive.
float empacotarApoio(double larguraCm, double posicaoCm);
struct ApoioDesempacotado {
  double largura = 0.0;  // cm
  double posicao = 0.0;  // cm
};
ApoioDesempacotado desempacotarApoio(float x);

// The scales the choice file carries with the beam.
struct EscalasDesenho {
  float Esch = 0.0f, Escv = 0.0f;
};

// Writes the choice file of `viga` (a record whose span count is in range).
// Nothing is written for a record that breaks its counts.
ResultadoSimples gravarArquivoEscolha(const std::filesystem::path& arquivo, const TVigaCalculo& viga,
                                      const EscalasDesenho& escalas);
// Reads a choice file back into `viga` (its span count must already be set)
// and `escalas`: scales, calculated mark, alignment, supports repacked and
// the diameter indexes; the camber lines are counted but not read. A file
// that does not fit the record's span count (short, garbled, a diameter index
// outside 0..9, lines left over) changes nothing and is refused naming the
// file.
ResultadoSimples lerArquivoEscolha(const std::filesystem::path& arquivo, TVigaCalculo& viga, EscalasDesenho& escalas);

// Saved sections of a floor.
struct SecoesGravadas {
  std::array<float, kSecoesGravadas> bwgravado{};
  std::array<float, kSecoesGravadas> hgravado{};
  // Every entry takes the proposed width and height.
  void preenche(float bw, float h);
};
struct LeituraSecoes {
  bool existe = false;    // the file exists (ticks "seções gravadas")
  int32_t lidas = 0;      // groups stored
  std::string aviso;      // a garbled group stops the reading and is told here
};
// Reads groups (record, bw, h) until a record number of 0 or less or the end;
// records 1..599 are stored, any other number is passed over.
LeituraSecoes lerSecoesGravadas(const std::filesystem::path& arquivo, SecoesGravadas& secoes);
// Writes one group per record in use (width and height of span 1) and the
// closing "-1" group. `vigas` holds records 1..n at entries 1..n.
ResultadoSimples gravarSecoesGravadas(const std::filesystem::path& arquivo, std::span<const TVigaCalculo> vigas);

}  // namespace vz::travex
