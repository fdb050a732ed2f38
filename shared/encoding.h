#pragma once
// Text in the suite's files is 8-bit Windows-1252; windows show Unicode.
// Conversion happens only where text crosses into or out of a window.
#include <string>
#include <string_view>

namespace vz {

std::string cp1252ToUtf8(std::string_view in);
// Characters with no Windows-1252 form become `replacement`.
std::string utf8ToCp1252(std::string_view in, char replacement = '?');

}  // namespace vz
