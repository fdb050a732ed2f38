// Leaving the beam program ("Ok") and its help page ("Ajuda").
#include "platform/process.h"
#include "shared/paths.h"
#include "travex/shell/TZCalculaViga.h"

namespace travex {

namespace tv = vz::travex;

void TZCalculaViga::Button3Click() {
  if (finalizado_) return;
  finalizado_ = true;
  // 1-3. Active beam stored, floor files closed, flags written back.
  if (auto r = tv::finalizaTravex(st, opcoesDasCaixas()); !r) mostraMensagem(tv::kTituloCritica, r.erro());
  // 4. The calculation driver, not awaited.
  std::string err;
  if (!vz::platform::startProgram("Resolvix", {"124", "cad"}, &err)) mostraMensagem(tv::kTituloCritica, err);
  // 5.
  close();
}

void TZCalculaViga::Button10Click() {
  const auto pagina = vz::resolve(vz::baseDir(), {"ajuda", "calculo", "calculoviga.htm"});
  std::string err;
  if (!vz::platform::startProgram("Guiador", {pagina.string()}, &err)) mostraMensagem(tv::kTituloCritica, err);
}

}  // namespace travex
