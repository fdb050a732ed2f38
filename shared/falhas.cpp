/*
 * Keeps each thread's live hooks as a stack linked through anterior_: only the newest is asked,
 * and they must be destroyed in reverse order of creation.
 */
#include "shared/falhas.h"

namespace vz {

namespace {
thread_local RecusaDeTeste* recusaAtiva = nullptr;
}  // namespace

RecusaDeTeste::RecusaDeTeste(RecusaOperacao recusa) : recusa_(std::move(recusa)), anterior_(recusaAtiva) {
  recusaAtiva = this;
}

RecusaDeTeste::~RecusaDeTeste() { recusaAtiva = anterior_; }

int falhaDeTeste(OperacaoArquivo op, const std::filesystem::path& arquivo) {
  return recusaAtiva && recusaAtiva->recusa_ ? recusaAtiva->recusa_(op, arquivo) : 0;
}

}  // namespace vz
