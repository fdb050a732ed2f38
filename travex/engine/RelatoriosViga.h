#pragma once
// The beam program's two reports of the active floor, as plain code:
//   - ReacoesPilares: what the floor's beams put on each column node and on
//     each beam carrying other beams (reactions, share factors, packed end
//     moments), written to ReacoesPilares%d.txt in the project folder and
//     given as the lines of the reaction memo;
//   - MemoriaViga: the calculation report memo of one beam record or of every
//     record in use (geometry and results by span, loads, zero-moment points,
//     calculated and detailed marks).
// Memo lines are UTF-8 with a decimal comma, ready for the window; the report
// file keeps the decimal point and the floor name's 8-bit text.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/messages.h"
#include "travex/engine/EstadoTravex.h"

namespace vz::travex {

std::filesystem::path caminhoReacoesPilares(std::string_view obra, int piso);           // ReacoesPilares%d.txt
std::filesystem::path caminhoDesenhoViga(std::string_view obra, int piso, int32_t registro);  // %s%dD.%d
std::filesystem::path caminhoDxfViga(std::string_view obra, int piso, int32_t registro);      // Desenhos/Viga_%d_%d.dxf

struct RelatorioReacoes {
  bool feito = false;              // false: refused (message shown), nothing written
  std::string arquivo;             // the report file's text
  std::vector<std::string> memo;   // the memo's lines
  int32_t nosPilar = 0, nosViga = 0;  // nodes listed in each section
};
// Button2Click: the active beam is written back and dropped (VigaAtiva 0);
// the floor's point file is read again, the node/column records from the open
// file. A node whose count of beams or a listed record lies outside the
// floor's tables is reported on a line of its own instead of being read
// through. The file is written whole.
RelatorioReacoes ReacoesPilares(EstadoTravex& st, MessageSink& msg);

// Record box of the calculation report: 0 = every record, k = record k.
// Lines appended to the memo; the active beam is written back and dropped.
std::vector<std::string> MemoriaViga(EstadoTravex& st, int32_t registro, MessageSink& msg);

}  // namespace vz::travex
