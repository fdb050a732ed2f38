#include "shared/numbers.h"

#include <charconv>
#include <cmath>

#include "shared/textio.h"

namespace vz {

std::string withComma(std::string s) {
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

std::string commaFormat(const char* fmt, double v) { return withComma(cformat(fmt, v)); }

std::optional<double> parseUserNumber(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::string s(text);
  int seps = 0;
  for (char& c : s) {
    if (c == ',') c = '.';
    if (c == '.') ++seps;
  }
  if (seps > 1) return std::nullopt;
  std::string_view v = s;
  if (v.front() == '+') v.remove_prefix(1);
  double x = 0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), x, std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

}  // namespace vz
