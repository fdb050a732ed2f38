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

namespace vz {
// A real as the user sees it: the shortest text that reads back as the same
// number (up to 15 significant digits), with a decimal comma: 12 -> "12",
// 14.5 -> "14,5".
std::string floatToText(double v);
// The same for a single-precision value: shortest text that reads back as
// the same float (19.2f -> "19,2").
std::string floatToText(float v);
}  // namespace vz
