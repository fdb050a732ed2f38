/*
 * Turns reals into decimal-comma text and back. floatToText tries growing precisions and keeps the
 * first text that reads back equal; the comma goes in last, because strtod and strtof are given
 * the text with a point. parseUserNumber works the other way, from comma to point, before
 * from_chars.
 */
#include "shared/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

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
  // Commas and points count together, so "1.234,5" is refused rather than read with a thousands
  // mark.
  if (seps > 1) return std::nullopt;
  std::string_view v = s;
  // from_chars accepts a leading minus but not a plus.
  if (v.front() == '+') v.remove_prefix(1);
  double x = 0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), x, std::chars_format::fixed);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(x)) return std::nullopt;
  return x;
}

}  // namespace vz

namespace vz {
std::string floatToText(double v) {
  if (v == 0) return "0";
  for (int prec = 1; prec <= 15; ++prec) {
    std::string s = cformat("%.*g", prec, v);
    // At low precision %g writes 100 as "1e+02", which reads back equal; skipping it lets
    // precision 3 give "100".
    if (s.find('e') != std::string::npos && std::fabs(v) >= 1e-4 && std::fabs(v) < 1e15) continue;
    if (std::strtod(s.c_str(), nullptr) == v) return withComma(s);
  }
  return withComma(cformat("%.15g", v));
}
}  // namespace vz

namespace vz {
std::string floatToText(float v) {
  if (v == 0) return "0";
  for (int prec = 1; prec <= 9; ++prec) {
    std::string s = cformat("%.*g", prec, double(v));
    if (s.find('e') != std::string::npos && std::fabs(v) >= 1e-4f && std::fabs(v) < 1e15f) continue;
    if (std::strtof(s.c_str(), nullptr) == v) return withComma(s);
  }
  return withComma(cformat("%.9g", double(v)));
}
}  // namespace vz
