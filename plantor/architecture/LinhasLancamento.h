#pragma once
// Line level of the floor files: one value a line, numbers in the C locale.
//
// Reading is line based. A number may be preceded by blanks and empty lines
// (as the program that first wrote these files read them) but only its own
// line end is taken after it, so a text line that follows a number is never
// swallowed, even when it is empty or starts with blanks. Lines may end in
// LF or CR LF and the last line may lack its end.
//
// Writing stages every file of a floor first and commits them as one set
// through a journal, so a full disk, a failed rename or a crash leaves the
// floor either as it was before the save or as the save made it, never mixed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/gravacao.h"

#include "shared/textio.h"

namespace vz::plantor {

class LeitorLancamento {
 public:
  explicit LeitorLancamento(std::string data) : data_(std::move(data)) {}

  // "%d\n" and "%ld\n": a 32-bit integer alone on its line (blanks around it
  // allowed). Anything else on the line, a value that does not fit in 32
  // bits or the end of the file makes the reader fail.
  LeitorLancamento& inteiro(int32_t& v);
  // "%f\n" (single precision) and "%lf\n" (double).
  LeitorLancamento& real(float& v);
  LeitorLancamento& real(double& v);
  // "%s\n": the whole next line without its end, cut to `maxChars`
  // characters (the rest of the line is dropped). The end of the file fails.
  LeitorLancamento& texto(std::string& s, std::size_t maxChars);
  // The same into a zero-terminated character field of `size` bytes.
  LeitorLancamento& texto(char* campo, std::size_t size);

  // False once any read has failed; later reads then do nothing.
  bool ok() const { return ok_; }
  // Number of the line where the first failure happened (1-based), 0 if none.
  std::size_t linhaDoErro() const { return linhaErro_; }
  std::size_t linhaAtual() const { return linha_; }

 private:
  bool tokenNumerico(std::string_view& tok);
  void falha();
  std::string data_;
  std::size_t pos_ = 0;
  std::size_t linha_ = 1;  // line where pos_ stands
  std::size_t linhaValor_ = 1;  // line of the value being read
  std::size_t linhaErro_ = 0;
  bool ok_ = true;
};

// Writes one floor file. The printf forms are those of the file layouts; the
// numbers always use '.' as decimal point.
class EscritorLancamento {
 public:
  void d(int32_t v);                 // "%d\n" (also "%ld\n")
  void lf3(double v);                // "%10.3lf\n"
  void lf4(double v);                // "%10.4lf\n"
  void f3(float v);                  // "%10.3f\n"
  void f2(float v);                  // "%10.2f\n"
  void f0(float v);                  // "%10.0f\n"
  void f3cm(float v);                // "%3.0f\n"
  // "%s\n". A line end inside the text would split it over two lines and
  // shift every line after it, so CR and LF inside the text go out as blanks.
  void s(std::string_view text);
  void s(const char* campo, std::size_t size);  // zero-terminated field
  const std::string& str() const { return w_.str(); }
  std::size_t linhas() const { return linhas_; }

 private:
  TextWriter w_;
  std::size_t linhas_ = 0;
};

// The floor's files are committed as one set (shared/gravacao.h).
using vz::ConcluiGravacaoInterrompida;
using vz::GravacaoDoPiso;

}  // namespace vz::plantor
