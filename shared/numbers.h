#pragma once
// Numbers as the user sees and types them: decimal comma.
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// printf in the C locale, then '.' turned into ',' ("%0.2f" of 2.5 -> "2,50").
std::string commaFormat(const char* fmt, double v);
// '.' turned into ','.
std::string withComma(std::string s);
// A number typed by the user: decimal comma (a '.' is accepted too), blanks
// around it allowed. Nothing when the text is not a whole number text.
std::optional<double> parseUserNumber(std::string_view text);

}  // namespace vz
