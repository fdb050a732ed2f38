#pragma once
// Hidden parts of a window (tool panels, tabs not shown) built the first time
// anything reaches them: a window's start, which the user waits for, need not
// build what it does not show. Each control of such a part is held by a
// `SobDemanda<T>`: used as a pointer, it builds the part first, so every
// handler and test that reaches the control finds it as it always was. What
// the start-up puts in the part's fields waits (`quandoFeito`) and is put
// there, in order, as soon as the part is built. Plain C++: the controls are
// whatever type the window gives.
#include <functional>
#include <utility>
#include <vector>

namespace vz {

// One group of panels built together, once.
class ConstrucaoSobDemanda {
 public:
  // What builds the panels (the window sets it before anything reaches them).
  void define(std::function<void()> monta) { monta_ = std::move(monta); }
  // Builds the panels if they are not built yet, then runs what waited.
  void garante() {
    if (feito_ || construindo_ || !monta_) return;
    construindo_ = true;
    monta_();
    construindo_ = false;
    feito_ = true;
    auto fila = std::move(depois_);
    depois_.clear();
    for (auto& f : fila) f();
  }
  bool feito() const { return feito_; }
  // `f` now when the panels are built, or right after they are.
  void quandoFeito(std::function<void()> f) {
    if (feito_) f();
    else depois_.push_back(std::move(f));
  }

 private:
  std::function<void()> monta_;
  std::vector<std::function<void()>> depois_;
  bool feito_ = false, construindo_ = false;
};

// A control of a panel built on first use.
template <class T>
class SobDemanda {
 public:
  SobDemanda(ConstrucaoSobDemanda& c) : c_(&c) {}
  SobDemanda(const SobDemanda&) = delete;
  SobDemanda& operator=(const SobDemanda&) = delete;
  // Set by the panel's builder.
  SobDemanda& operator=(T* p) {
    p_ = p;
    return *this;
  }
  // The control, its panel built first when it is not yet.
  T* get() const {
    if (!p_) c_->garante();
    return p_;
  }
  T* operator->() const { return get(); }
  operator T*() const { return get(); }
  // The control when its panel is built, else nullptr (a hidden panel that
  // does not exist yet needs no hiding).
  T* seFeito() const { return p_; }
  ConstrucaoSobDemanda& construcao() const { return *c_; }

 private:
  ConstrucaoSobDemanda* c_;
  T* p_ = nullptr;
};

// `campo->setText(texto)` now when its panel is built, else right after it is.
template <class Campo, class Texto>
void poeTexto(SobDemanda<Campo>& campo, Texto texto) {
  if (Campo* c = campo.seFeito()) c->setText(texto);
  else
    campo.construcao().quandoFeito([&campo, texto] {
      if (Campo* c = campo.seFeito()) c->setText(texto);
    });
}

}  // namespace vz
