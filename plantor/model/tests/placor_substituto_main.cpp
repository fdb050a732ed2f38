// The stand-in slab module as a program: "Placor <floor> cad", with the
// active project of the base directory.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "plantor/model/tests/PlacorSubstituto.h"
#include "shared/project.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: Placor <piso> cad\n");
    return 2;
  }
  const int piso = std::atoi(argv[1]);
  const auto obra = vz::lerObraAtiva(11);
  if (!obra) {
    std::fprintf(stderr, "ObraAtiva.par não encontrado\n");
    return 1;
  }
  std::string erro;
  if (!vz::plantor::teste::CalculaReacoesLajes(*obra, piso, &erro)) {
    std::fprintf(stderr, "%s\n", erro.c_str());
    return 1;
  }
  return 0;
}
