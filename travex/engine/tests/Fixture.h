#pragma once
// A project in a throw-away base directory with every file the beam
// program's start-up reads, and the sample floor as its floor 1.
#include <string>

#include "shared/tests/TempBase.h"
#include "travex/engine/tests/PisoExemplo.h"

namespace vz::travex::test {

// Header: three floors (the third the foundation); floor 2 named "(null)".
inline std::string cabecalhoViga() {
  std::string s = "Edificio Teste\nFulano\nRua A, 1\nsenha\n3\n";
  for (int i = 1; i <= 24; ++i) {
    const char* nome = i == 1 ? "Cobertura" : i == 2 ? "(null)" : i == 3 ? "Fundacao" : "(null)";
    s += std::string(nome) + "\n" + (i <= 3 ? "2.800000\n" : "0.000000\n") + (i == 1 ? "2\n" : "1\n") + "0\n";
  }
  return s;
}

// 28 lines: fck 250, metric row, CA-50 hot-rolled, main bars 8,0 to 20,0,
// stirrups 5,0, 6,3 and 8,0.
inline std::string mviPadrao(int unidade = 0) {
  std::string s = "250\n" + std::to_string(unidade) + "\n50\n0\n60\n1\n0\n0\n";
  const int princ[10] = {0, 1, 1, 1, 1, 1, 0, 0, 0, 0};
  const int secun[10] = {0, 0, 0, 1, 0, 1, 1, 0, 0, 0};
  for (int k = 0; k < 10; ++k) s += std::to_string(princ[k]) + "\n" + std::to_string(secun[k]) + "\n";
  return s;
}

// 32 lines: cover 2,5, scales 50 and 25, h 50, bw 14, tolerances 5..10,
// height step 5, semi-fixed ends, aggregate 1,9 cm, vibrator 2,5 cm.
inline std::string pviPadrao() {
  std::string s = "2.500000\n50\n25\n";
  for (int l = 4; l <= 18; ++l) s += "1\n";
  s += "40\n50.000000\n0\n5.0\n6.0\n7.0\n8.0\n9.0\n10.0\n14.000000\n5.000000\n1\n1.900000\n2.500000\n";
  return s;
}

struct ObraViga {
  vz::test::TempBase b;
  std::string d = "obras/TESTE/";
  explicit ObraViga(bool comPiso = true) {
    b.write("tabelas/ObraAtiva.par", "TESTE\n1\n1\n");
    b.write(d + "TESTE.edi", cabecalhoViga());
    b.write(d + "TESTE.MVI", mviPadrao());
    b.write(d + "TESTE.PVI", pviPadrao());
    if (comPiso) gravaPisoExemplo("TESTE", 1);
  }
  std::string arquivo(const std::string& nome) const { return b.read(d + nome); }
  void escreve(const std::string& nome, const std::string& conteudo) const { b.write(d + nome, conteudo); }
  std::filesystem::path caminho(const std::string& nome) const { return b.dir() / d / nome; }
};

}  // namespace vz::travex::test
