/*
 * Converts text between Windows-1252 bytes and UTF-8, with one 32-entry table serving both
 * directions. Towards UTF-8 a byte picks its code point by position and putUtf8 encodes it; on the
 * way back each sequence is decoded to a code point, which is then searched for in the same table.
 * Malformed input costs replacement characters, not a failure.
 */
#include "shared/encoding.h"

#include <cstdint>

namespace vz {

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252 (0 = undefined).
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void putUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(char(cp));
  } else if (cp < 0x800) {
    out.push_back(char(0xC0 | (cp >> 6)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(char(0xE0 | (cp >> 12)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (cp >> 18)));
    out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(char(0x80 | (cp & 0x3F)));
  }
}
}  // namespace

std::string cp1252ToUtf8(std::string_view in) {
  std::string out;
  out.reserve(in.size() + in.size() / 4);
  for (unsigned char c : in) {
    // A byte with no table entry keeps its own value: 0x81 becomes U+0081.
    if (c < 0x80) out.push_back(char(c));
    else if (c < 0xA0) putUtf8(out, kHigh[c - 0x80] ? kHigh[c - 0x80] : char32_t(c));
    else putUtf8(out, c);
  }
  return out;
}

std::string utf8ToCp1252(std::string_view in, char replacement) {
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    unsigned char c = in[i];
    char32_t cp;
    std::size_t len;
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
    else { out.push_back(replacement); ++i; continue; }
    // A sequence cut off by the end of the text gives one replacement for all that remains.
    if (i + len > in.size()) { out.push_back(replacement); break; }
    bool ok = true;
    for (std::size_t k = 1; k < len; ++k) {
      unsigned char d = in[i + k];
      if ((d & 0xC0) != 0x80) { ok = false; break; }
      // E2 82 AC goes 0x2, 0x82, 0x20AC, which the table turns into byte 0x80.
      cp = (cp << 6) | (d & 0x3F);
    }
    // Only the lead byte is skipped, so the byte that broke the sequence is read again: C3 41
    // gives the replacement, then A.
    if (!ok) { out.push_back(replacement); ++i; continue; }
    i += len;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out.push_back(char(cp)); continue; }
    char mapped = 0;
    // The table's zero entries cannot match, since code points below 0x80 were already copied.
    for (int k = 0; k < 32; ++k)
      if (kHigh[k] == cp) { mapped = char(0x80 + k); break; }
    out.push_back(mapped ? mapped : replacement);
  }
  return out;
}

}  // namespace vz
