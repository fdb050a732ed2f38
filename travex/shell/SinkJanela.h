#pragma once
// Plain code's critiques shown through the beam window's message routine.
#include <string>

#include "shared/messages.h"
#include "travex/shell/TZCalculaViga.h"

namespace travex {

class SinkTela : public vz::MessageSink {
 public:
  explicit SinkTela(TZCalculaViga& j) : j_(j) {}
  void mostra(const std::string& titulo, const std::string& texto) override { j_.mostraMensagem(titulo, texto); }

 private:
  TZCalculaViga& j_;
};

}  // namespace travex
