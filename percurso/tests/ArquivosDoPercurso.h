#pragma once
// Which files of the sample project the road writes: the sample keeps them
// (its floors drawn, their model, beams and columns calculated), and a road
// run starts from the sample without them.
#include <filesystem>
#include <string>

namespace vz::percurso::teste {

// In the project's folder: every "<code>..." file but the project's header and
// settings ("<code>.edi", "<code>.PPI", ...), the foundation's mark, the beam
// program's list of calculated beams; in its "projeto" folder the plan
// editor's floor files.
inline bool escritoPeloPercurso(const std::filesystem::path& arquivo, const std::string& obra) {
  const std::string nome = arquivo.filename().string();
  if (arquivo.parent_path().filename() == "projeto") return arquivo.extension() == ".plev10";
  if (nome == "CalcViga.txt") return true;
  if (nome.rfind("mpiso", 0) == 0 && arquivo.extension() == ".v10") return true;
  return nome.rfind(obra, 0) == 0 && nome.rfind(obra + ".", 0) != 0;
}

// Removes them from the project's folder `pasta` of `obra`.
inline void apagaEscritosPeloPercurso(const std::filesystem::path& pasta, const std::string& obra) {
  std::error_code ec;
  for (const std::filesystem::path& p : {pasta, pasta / "projeto"})
    for (const auto& e : std::filesystem::directory_iterator(p, ec))
      if (e.is_regular_file() && escritoPeloPercurso(e.path(), obra)) std::filesystem::remove(e.path(), ec);
}

}  // namespace vz::percurso::teste
