// Rewrites the sample project's floor-1 model: gera_exemplo <sample folder>
// (the folder holding "obras", e.g. the repository's "sample").
#include <cstdio>
#include <cstdlib>

#include "travex/engine/tests/PisoExemplo.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <pasta da obra de exemplo>\n", argv[0]);
    return 2;
  }
  ::setenv("VODOZERO_DIR", argv[1], 1);
  const std::string erro = vz::travex::test::gravaPisoExemplo("CUR01", 1);
  if (!erro.empty()) {
    std::fprintf(stderr, "%s\n", erro.c_str());
    return 1;
  }
  return 0;
}
