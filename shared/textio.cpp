#include "shared/textio.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <locale.h>
#include <unistd.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace vz {

namespace {

locale_t cLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

std::string vcformat(const char* fmt, va_list ap) {
  locale_t old = uselocale(cLocale());
  va_list ap2;
  va_copy(ap2, ap);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, fmt, ap);
  std::string out;
  if (n >= 0 && std::size_t(n) < sizeof small) {
    out.assign(small, std::size_t(n));
  } else if (n >= 0) {
    out.resize(std::size_t(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, ap2);
    out.resize(std::size_t(n));
  }
  va_end(ap2);
  uselocale(old);
  return out;
}

std::string cformat(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string s = vcformat(fmt, ap);
  va_end(ap);
  return s;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  // One read of the whole file into a buffer of its size.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string data;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long n = std::ftell(f);
    if (n > 0) data.resize(std::size_t(n));
    std::rewind(f);
  }
  std::size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), f);
  data.resize(got);
  // A file that grew meanwhile, or one whose size is not known in advance.
  char buf[65536];
  std::size_t k;
  while ((k = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, k);
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return std::nullopt;
  return data;
}

std::optional<TextReader> TextReader::open(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  auto data = readWholeFile(path);
  if (!data) return std::nullopt;
  return TextReader(std::move(*data));
}

void TextReader::skipSpace() {
  while (pos_ < data_.size() && isBlank(data_[pos_])) ++pos_;
}

void TextReader::dropRestOfLine() {
  while (pos_ < data_.size() && data_[pos_] != '\n') ++pos_;
  if (pos_ < data_.size()) ++pos_;
}

// The longest prefix that looks like a number as scanf would take it.
bool TextReader::numberToken(std::string_view& tok, bool allowFraction) {
  skipSpace();
  std::size_t p = pos_;
  const std::size_t n = data_.size();
  if (p < n && (data_[p] == '+' || data_[p] == '-')) ++p;
  std::size_t digits = 0;
  while (p < n && data_[p] >= '0' && data_[p] <= '9') { ++p; ++digits; }
  if (allowFraction) {
    if (p < n && data_[p] == '.') {
      ++p;
      while (p < n && data_[p] >= '0' && data_[p] <= '9') { ++p; ++digits; }
    }
    if (digits > 0 && p < n && (data_[p] == 'e' || data_[p] == 'E')) {
      std::size_t q = p + 1;
      if (q < n && (data_[q] == '+' || data_[q] == '-')) ++q;
      std::size_t ed = 0;
      while (q < n && data_[q] >= '0' && data_[q] <= '9') { ++q; ++ed; }
      if (ed > 0) p = q;
    }
  }
  if (digits == 0) {
    if (pos_ < n) dropRestOfLine();
    return false;
  }
  tok = std::string_view(data_).substr(pos_, p - pos_);
  pos_ = p;
  return true;
}

bool TextReader::readInt(int32_t& v) {
  std::string_view tok;
  if (!numberToken(tok, false)) return false;
  if (!tok.empty() && tok.front() == '+') tok.remove_prefix(1);
  long long x = 0;
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), x);
  if (r.ec == std::errc::result_out_of_range) x = (tok.front() == '-') ? INT32_MIN : INT32_MAX;
  if (x > INT32_MAX) x = INT32_MAX;
  if (x < INT32_MIN) x = INT32_MIN;
  v = int32_t(x);
  // Whatever follows the number on its line that is not a blank is not part
  // of this value (e.g. "12.5" read as an integer): drop it with the line.
  if (pos_ < data_.size() && !isBlank(data_[pos_])) dropRestOfLine();
  skipSpace();
  return true;
}

std::string_view TextReader::peekValue() const {
  std::size_t p = pos_;
  while (p < data_.size() && isBlank(data_[p])) ++p;
  std::size_t q = p;
  while (q < data_.size() && !isBlank(data_[q])) ++q;
  return std::string_view(data_).substr(p, q - p);
}

int32_t TextReader::lineOfValueAt(std::size_t pos) const {
  std::size_t p = std::min(pos, data_.size());
  while (p < data_.size() && isBlank(data_[p])) ++p;
  int32_t linha = 1;
  for (std::size_t i = 0; i < p; ++i)
    if (data_[i] == '\n') ++linha;
  return linha;
}

bool TextReader::readWholeInt(int32_t& v) {
  std::string_view t = peekValue();
  const bool negativo = !t.empty() && t.front() == '-';
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) t.remove_prefix(1);
  if (t.empty()) return readInt(v);  // end of file: readInt's own answer
  long long x = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), x);
  // The magnitude up to INT32_MAX, or one more below zero: "-2147483648",
  // which "%d" writes for INT32_MIN, reads back.
  const long long maximo = negativo ? -(long long)(INT32_MIN) : INT32_MAX;
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || x > maximo) return false;
  return readInt(v);
}

template <class T>
bool TextReader::readReal(T& v) {
  std::string_view tok;
  if (!numberToken(tok, true)) return false;
  if (!tok.empty() && tok.front() == '+') tok.remove_prefix(1);
  T x = 0;
  auto r = std::from_chars(tok.data(), tok.data() + tok.size(), x);
  if (r.ec != std::errc()) {
    if constexpr (std::is_same_v<T, float>)
      x = std::strtof(std::string(tok).c_str(), nullptr);
    else
      x = std::strtod(std::string(tok).c_str(), nullptr);
  }
  // A real beyond the type's range ("1e39" for a float) is no number the file
  // can hold: it would read as infinity, which "%f" writes as "inf" and no
  // reading takes back. Left as it was, its line dropped, as a line that is
  // not a number.
  const bool cabe = std::isfinite(x);
  if (pos_ < data_.size() && (!cabe || !isBlank(data_[pos_]))) dropRestOfLine();
  skipSpace();
  if (!cabe) return false;
  v = x;
  return true;
}

bool TextReader::readDouble(double& v) { return readReal(v); }

bool TextReader::readFloat(float& v) { return readReal(v); }

bool TextReader::readLine(std::string& s, std::size_t maxChars) {
  if (pos_ >= data_.size()) return false;
  std::size_t e = data_.find('\n', pos_);
  std::size_t next = (e == std::string::npos) ? data_.size() : e + 1;
  if (e == std::string::npos) e = data_.size();
  std::size_t end = e;
  if (end > pos_ && data_[end - 1] == '\r') --end;
  std::size_t len = end - pos_;
  if (len > maxChars) len = maxChars;
  s.assign(data_, pos_, len);
  pos_ = next;
  return true;
}

bool TextReader::skipLine() {
  if (pos_ >= data_.size()) return false;
  dropRestOfLine();
  return true;
}

void TextWriter::printf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  buf_ += vcformat(fmt, ap);
  va_end(ap);
}

void TextWriter::line(std::string_view text) {
  buf_.append(text);
  buf_.push_back('\n');
}

bool TextWriter::commit(const std::filesystem::path& path, std::string* err) const {
  return writeFileAtomic(path, buf_, err);
}

namespace {
thread_local int escritasEmLote = 0;  // BatchedWriteScope depth on this thread
}  // namespace

BatchedWriteScope::BatchedWriteScope() { ++escritasEmLote; }
BatchedWriteScope::~BatchedWriteScope() { --escritasEmLote; }

bool writeFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* err) {
  auto fail = [&](const std::string& why) {
    if (err) *err = "Não foi possível gravar o arquivo " + path.string() + " (" + why + ")";
    return false;
  };
  std::string tmpl = path.string() + ".tmpXXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return fail(std::strerror(errno));
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      std::string why = std::strerror(errno);
      ::close(fd);
      ::unlink(tmpl.c_str());
      return fail(why);
    }
    p += w;
    left -= std::size_t(w);
  }
  if (escritasEmLote == 0 && ::fsync(fd) != 0 && errno != EINVAL) {
    std::string why = std::strerror(errno);
    ::close(fd);
    ::unlink(tmpl.c_str());
    return fail(why);
  }
  ::fchmod(fd, 0644);
  if (::close(fd) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmpl.c_str());
    return fail(why);
  }
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    std::string why = std::strerror(errno);
    ::unlink(tmpl.c_str());
    return fail(why);
  }
  return true;
}

}  // namespace vz
