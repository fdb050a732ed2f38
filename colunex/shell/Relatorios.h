#pragma once
// The two text reports of the column program, built from the working files of
// every level: the verification report ("Verifica Cálculo dos Pilares") and the
// load table ("Quadro de Cargas"). Lines are UTF-8 with decimal commas, laid out
// for a fixed-pitch font.
#include <string>
#include <vector>

#include "colunex/shell/EstadoColunex.h"

namespace vz::colunex {

std::vector<std::string> RelatorioVerificacao(EstadoColunex& s);
std::vector<std::string> QuadroDeCargas(EstadoColunex& s);

// `texto` right-aligned in `largura` characters (UTF-8 aware).
std::string alinhaDireita(const std::string& texto, std::size_t largura);

}  // namespace vz::colunex
