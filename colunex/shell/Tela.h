#pragma once
// What the active column screen shows, computed from the two record buffers:
// every text and which fields are visible. The window copies it into its
// controls; tests read it directly.
#include <cstdint>
#include <map>
#include <string>

#include "colunex/shell/EstadoColunex.h"

namespace vz::colunex {

struct TelaPilar {
  std::string NomePisoAtivo, Pisoanterior;
  std::string NumeroPilar, NumeroPonto;  // "0" for a column absent from the level
  bool presente = false;                 // the column exists on the active level
  bool resultadosAtivo = false;          // the active level's results shown (detailed)
  bool resultadosAnterior = false;       // the lower level's results shown
  int32_t TipoAtual = 0, TipoAnterior = 0;  // the type pictures shown
  std::map<std::string, std::string> campos;  // control name -> text
};

// Bar text "%d*%s(%.0f)" of a record, or " " without bars; stirrup text
// "%d*%s(%.0f)c-%d" of one stirrup set, or " ".
std::string TextoBarras(const TPilarCalculo& p, int32_t UnitAcoPilar);
std::string TextoEstribos(const TEstriboPilar& e);

TelaPilar MostraPilar(const EstadoColunex& s);

// Section type after "+" (passo 1) or "-" (passo -1), kept in 0..5.
int32_t TipoSeguinte(int32_t tipo, int32_t passo);
// Forced-diameter code of "< Ø" (passo -1) and "> Ø" (passo 1): -p, position 0
// coded -99, at most position 9.
int32_t BitolaForcada(int32_t BitolaFerro, int32_t passo);

// Cost alternative "< $" (passo -1) or "> $" (passo 1): the new position, kept
// in 1 .. the number of alternatives.
int32_t CustoSeguinte(const EstadoPilar& st, int32_t passo);

}  // namespace vz::colunex
