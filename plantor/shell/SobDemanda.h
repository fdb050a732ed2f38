#pragma once
// The plan editor's tool panels built on first use: the holder is shared by
// the programs' windows.
#include "shared/SobDemanda.h"

namespace plantor {
using vz::ConstrucaoSobDemanda;
using vz::poeTexto;
using vz::SobDemanda;
}  // namespace plantor
