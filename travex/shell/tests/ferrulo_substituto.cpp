// Stand-in for the outside beam detailer, built with the tests and never
// installed. It reads the hand-off files the beam program writes under the
// base directory's "tabelas" (vodozero.tmp: project code, project folder,
// floor; detalha.opt: floor, mode, record numbers, -1), writes a drawing file
// %s%dD.%d for each record listed and then the completion signal
// detalhando.opt. A control file tabelas/substituto.opt, when present, asks
// for other behaviour, one word a line:
//   erro     also write the error report erodet.opt
//   pula N   draw no file for record N
//   nunca    never write the completion signal
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

int main() {
  const char* base = std::getenv("VODOZERO_DIR");
  const fs::path tabelas = fs::path(base ? base : ".") / "tabelas";
  bool erro = false, nunca = false;
  std::set<int> pula;
  if (std::ifstream c(tabelas / "substituto.opt"); c) {
    for (std::string palavra; c >> palavra;) {
      if (palavra == "erro") erro = true;
      else if (palavra == "nunca") nunca = true;
      else if (palavra == "pula") {
        int n = 0;
        c >> n;
        pula.insert(n);
      }
    }
  }
  std::ifstream projeto(tabelas / "vodozero.tmp");
  std::string obra, pasta;
  int piso = 0;
  std::getline(projeto, obra);
  std::getline(projeto, pasta);
  projeto >> piso;
  std::ifstream lista(tabelas / "detalha.opt");
  int pisoLista = 0, modo = 0;
  lista >> pisoLista >> modo;
  std::ostringstream relatorio;
  for (int r = 0; lista >> r && r != -1;) {
    if (pula.count(r)) {
      relatorio << "Viga do registro " << r << " nao detalhada\n";
      continue;
    }
    std::ofstream(fs::path(pasta) / (obra + std::to_string(piso) + "D." + std::to_string(r))) << "desenho " << r << "\n";
  }
  if (erro) std::ofstream(tabelas / "erodet.opt") << relatorio.str() << "Erro de teste\n";
  if (!nunca) std::ofstream(tabelas / "detalhando.opt") << "fim\n";
  return 0;
}
