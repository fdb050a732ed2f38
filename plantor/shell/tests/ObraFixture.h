#pragma once
// A small project in a throw-away base directory, as the outside programs
// write it, for the start-up tests.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/process.h"
#include "shared/tests/TempBase.h"

namespace plantor::test {

inline std::string cabecalho(const std::string& nomePiso1 = "Cobertura", const std::string& eol = "\n") {
  std::string s = "Residencia Exemplo" + eol + "Fulano de Tal" + eol + "Rua das Flores, 10" + eol + "segredo" + eol +
                  "3" + eol;
  for (int i = 1; i <= 24; ++i) {
    std::string nome = i == 1 ? nomePiso1 : i == 2 ? "Tipo" : i == 3 ? "Funda\xE7\xE3o" : "(null)";
    s += nome + eol + (i <= 3 ? "2.800000" : "0.000000") + eol + (i == 1 ? "2" : "1") + eol + "0" + eol;
  }
  return s;
}

inline std::string tabelaMaterial(std::size_t tamanho, std::initializer_list<const char*> nomes) {
  std::string s(tamanho, '\0');  // record 0 holds no data
  for (const char* n : nomes) {
    std::string r(tamanho, '\0');
    r.replace(0, std::string(n).size(), n);
    s += r;
  }
  return s;
}

// CUR01 or another code, with every file the start-up reads.
inline void escreveObra(const vz::test::TempBase& b, const std::string& obra = "CUR01") {
  b.write("tabelas/ObraAtiva.par", obra + "\n1\n1\n");
  b.write("tabelas/cor.par", "1\n7\n3\n9\n12\n4\n6\n2\n8\n   1.00000\n2\n");
  b.write("tabelas/resotela.par", "700\n1000\n   1.50000\n   0.10000\n   0.20000\n");
  const std::string d = "obras/" + obra + "/";
  b.write(d + obra + ".edi", cabecalho());
  b.write(d + "PadUsoReboReves.par", "1\n2\n1\n2\n1\n2\n");
  b.write(d + "PortaJanela.par", "1.200000\n2.100000\n");
  b.write(d + "trel_aplica.dbN", tabelaMaterial(104, {"Reboco 1,5 cm", "Contrapiso 3 cm"}));
  b.write(d + "trel_reveste.dbN", tabelaMaterial(104, {"Cer\xE2mica", "Madeira"}));
  b.write(d + "trel_usolaje.dbN", tabelaMaterial(104, {"Dormit\xF3rio", "Sala"}));
  b.write(d + "Trel_Parede.dbN", tabelaMaterial(116, {"Tijolo furado", "Bloco cer\xE2mico"}));
  std::string ppi = "25.0\n1\n2\n";
  for (int v = 4; v <= 24; ++v) ppi += (v == 21 ? "14.5" : v == 23 ? "40" : "1.0") + std::string("\n");
  b.write(d + obra + ".PPI", ppi);
  std::string pvi = "25.0\n";
  for (int i = 0; i < 18; ++i) pvi += "1\n";
  pvi += "50.0\n2\n";
  for (int v = 22; v <= 28; ++v) pvi += (v == 28 ? "14.0" : "0.5") + std::string("\n");
  pvi += "1.0\n3\n2.0\n";
  b.write(d + obra + ".PVI", pvi);
}

#ifdef VZ_SOURCE_DIR
// The repository's sample project, copied into the base directory, without
// the plan editor's floor files the sample keeps (its floors drawn by the
// road test): the window tests draw on the bare sample plan.
inline void copiaExemplo(const vz::test::TempBase& b) {
  std::filesystem::copy(std::filesystem::path(VZ_SOURCE_DIR) / "sample", b.dir(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::error_code ec;
  for (const char* pasta : {"obras/CUR01/projeto", "obras/CUR01"})
    for (const auto& e : std::filesystem::directory_iterator(b.dir() / pasta, ec))
      if (e.path().extension() == ".plev10" || e.path().extension() == ".vincvg") std::filesystem::remove(e.path(), ec);
}
#endif

// Records the programs a window starts, in place of starting them.
struct Gravador {
  std::vector<vz::platform::ProcessRequest> iniciados;
  Gravador() {
    vz::platform::setProcessStarter([this](const vz::platform::ProcessRequest& r, std::string*) {
      iniciados.push_back(r);
      return true;
    });
  }
  ~Gravador() { vz::platform::setProcessStarter({}); }
};

}  // namespace plantor::test
