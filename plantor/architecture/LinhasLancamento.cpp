/*
 * Reads and writes floor text holding one value a line. The reader moves a single cursor through
 * the text in memory and its calls can be chained: the first failure is remembered with its line,
 * and later reads leave their targets untouched. Values must therefore be read in the order they
 * were written, with ok() checked before they are used. The writer appends one line per call and
 * counts it.
 */
#include "plantor/architecture/LinhasLancamento.h"

#include <charconv>
#include <optional>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace vz::plantor {

namespace {

// The line feed is left out because tokenNumerico has to count it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// from_chars ignores the locale but takes no leading '+', so one is removed first. The whole token
// must be consumed: "1,5" stops at the comma and is refused, leaving out unchanged.
template <class T>
bool parseReal(std::string_view tok, T& out) {
  if (!tok.empty() && tok.front() == '+') tok.remove_prefix(1);
  if (tok.empty()) return false;
  T x{};
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), x, std::chars_format::general);
  if (r.ptr != tok.data() + tok.size()) return false;
  if (r.ec == std::errc::result_out_of_range) return false;
  if (r.ec != std::errc()) return false;
  out = x;
  return true;
}

}  // namespace

// Only the first failure sets the line number; later ones would hide where reading really broke
// off.
void LeitorLancamento::falha() {
  if (ok_) linhaErro_ = linhaValor_;
  ok_ = false;
}

// Skips blanks and whole empty lines, takes the rest of the line the number
// stands on and moves past that line's end only.
bool LeitorLancamento::tokenNumerico(std::string_view& tok) {
  const std::size_t n = data_.size();
  while (pos_ < n && (isBlank(data_[pos_]) || data_[pos_] == '\n')) {
    if (data_[pos_] == '\n') ++linha_;
    ++pos_;
  }
  // Set after the skipping, so an error names the line of the value and not the empty lines before
  // it.
  linhaValor_ = linha_;
  if (pos_ >= n) return false;
  std::size_t e = data_.find('\n', pos_);
  std::size_t next = (e == std::string::npos) ? n : e + 1;
  if (e == std::string::npos) e = n;
  std::size_t end = e;
  while (end > pos_ && isBlank(data_[end - 1])) --end;
  tok = std::string_view(data_).substr(pos_, end - pos_);
  pos_ = next;
  // A last line without an end leaves next equal to e, and no further line is counted.
  if (next > e) ++linha_;
  // A number never holds a blank; "12 7" is not one value.
  for (char c : tok)
    if (isBlank(c)) return false;
  return !tok.empty();
}

// Text such as "12.5" fails because parsing stops at the point; v changes only on success.
LeitorLancamento& LeitorLancamento::inteiro(int32_t& v) {
  if (!ok_) return *this;
  std::string_view tok;
  if (!tokenNumerico(tok)) return falha(), *this;
  if (!tok.empty() && tok.front() == '+') tok.remove_prefix(1);
  int32_t x = 0;
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), x);
  if (r.ec != std::errc() || r.ptr != tok.data() + tok.size()) return falha(), *this;
  v = x;
  return *this;
}

LeitorLancamento& LeitorLancamento::real(float& v) {
  if (!ok_) return *this;
  std::string_view tok;
  float x = 0;
  if (!tokenNumerico(tok) || !parseReal(tok, x)) return falha(), *this;
  v = x;
  return *this;
}

LeitorLancamento& LeitorLancamento::real(double& v) {
  if (!ok_) return *this;
  std::string_view tok;
  double x = 0;
  if (!tokenNumerico(tok) || !parseReal(tok, x)) return falha(), *this;
  v = x;
  return *this;
}

// Blanks are not skipped, so an empty line yields an empty string. With maxChars = 4, "COZINHA"
// gives "COZI" and the cursor still passes the whole line.
LeitorLancamento& LeitorLancamento::texto(std::string& s, std::size_t maxChars) {
  if (!ok_) return *this;
  const std::size_t n = data_.size();
  linhaValor_ = linha_;
  if (pos_ >= n) return falha(), *this;
  std::size_t e = data_.find('\n', pos_);
  std::size_t next = (e == std::string::npos) ? n : e + 1;
  if (e == std::string::npos) e = n;
  std::size_t end = e;
  if (end > pos_ && data_[end - 1] == '\r') --end;
  std::size_t len = end - pos_;
  if (len > maxChars) len = maxChars;
  s.assign(data_, pos_, len);
  pos_ = next;
  ++linha_;
  return *this;
}

LeitorLancamento& LeitorLancamento::texto(char* campo, std::size_t size) {
  if (size == 0) return falha(), *this;
  std::string s;
  // One byte is kept for the terminating zero.
  texto(s, size - 1);
  if (ok_) {
    std::memset(campo, 0, size);
    std::memcpy(campo, s.data(), s.size());
  }
  return *this;
}

// Padding added by the widths does no harm on reading, as leading blanks are skipped: lf3 writes
// 2.34567 as "     2.346".
void EscritorLancamento::d(int32_t v) { w_.printf("%d\n", v), ++linhas_; }
void EscritorLancamento::lf3(double v) { w_.printf("%10.3lf\n", v), ++linhas_; }
void EscritorLancamento::lf4(double v) { w_.printf("%10.4lf\n", v), ++linhas_; }
void EscritorLancamento::f3(float v) { w_.printf("%10.3f\n", double(v)), ++linhas_; }
void EscritorLancamento::f2(float v) { w_.printf("%10.2f\n", double(v)), ++linhas_; }
void EscritorLancamento::f0(float v) { w_.printf("%10.0f\n", double(v)), ++linhas_; }
void EscritorLancamento::f3cm(float v) { w_.printf("%3.0f\n", double(v)), ++linhas_; }

void EscritorLancamento::s(std::string_view text) {
  std::string t(text);
  for (char& c : t)
    if (c == '\n' || c == '\r') c = ' ';
  w_.line(t);
  ++linhas_;
}

// strnlen stops at size, so a field filled to its last byte without a zero is not read past its
// end.
void EscritorLancamento::s(const char* campo, std::size_t size) { s(std::string_view(campo, strnlen(campo, size))); }

}  // namespace vz::plantor
