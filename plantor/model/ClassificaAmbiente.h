#pragma once
// Room-text classification: the slab use (a record of the project's slab-use
// table) guessed from the name of the room written on the drawing.
#include <cstdint>
#include <string_view>

namespace vz::plantor {

// The text the slab include puts at the clicked point. It names no room.
inline constexpr const char* kTextoMarcadorLaje = "Valor da Tabela";

// qualusolaje: the use of the first keyword of the table found in `texto`
// (Windows-1252, as read from the drawing), 0 when none is. A keyword is
// found where its letters stand together in the text, whatever their case
// and accents:
// "SALA de estar", "Sala", "SALA" give the same use, "ÁREA DE SERVIÇO" and
// "AREA DE SERVICO" too.
int32_t qualusolaje(std::string_view texto);

}  // namespace vz::plantor
