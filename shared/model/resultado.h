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
  // A failure because the file does not exist, which some callers pass over.
  static Resultado ausente(std::string mensagem) {
    Resultado r = falha(std::move(mensagem));
    r.ausente_ = true;
    return r;
  }
  template <class U>
  static Resultado falhaDe(const Resultado<U>& outro) {
    Resultado r = falha(outro.erro());
    r.ausente_ = outro.arquivoAusente();
    return r;
  }
  bool ok() const { return valor_.has_value(); }
  bool arquivoAusente() const { return ausente_; }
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
  bool ausente_ = false;
};

using ResultadoSimples = Resultado<Vazio>;
inline ResultadoSimples sucesso() { return Vazio{}; }
inline ResultadoSimples falhou(std::string mensagem) { return ResultadoSimples::falha(std::move(mensagem)); }

}  // namespace vz
