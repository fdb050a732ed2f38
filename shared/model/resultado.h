#pragma once
// Outcome of an operation on the calculation-model files: a value, or a
// message for the user in Portuguese (UTF-8) that the calling program shows in
// its message dialog. Nothing here throws.
#include <optional>
#include <string>
#include <utility>

namespace vz {

struct Vazio {};

template <class T = Vazio>
class Resultado {
 public:
  Resultado(T v) : valor_(std::move(v)) {}  // NOLINT: a value converts to success
  static Resultado falha(std::string mensagem) {
    Resultado r;
    r.erro_ = std::move(mensagem);
    return r;
  }
  bool ok() const { return valor_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& erro() const { return erro_; }
  T& operator*() { return *valor_; }
  const T& operator*() const { return *valor_; }
  T* operator->() { return &*valor_; }
  const T* operator->() const { return &*valor_; }
  T& valor() { return *valor_; }
  const T& valor() const { return *valor_; }

 private:
  Resultado() = default;
  std::optional<T> valor_;
  std::string erro_;
};

using ResultadoSimples = Resultado<Vazio>;
inline ResultadoSimples sucesso() { return Vazio{}; }
inline ResultadoSimples falhou(std::string mensagem) { return ResultadoSimples::falha(std::move(mensagem)); }

}  // namespace vz
