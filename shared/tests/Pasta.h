#pragma once
// A folder's files as one set, for tests that check that an interrupted or
// refused write leaves the previous set or the new one, never a mix.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace vz::test {

// Each regular file below a folder (its path relative to the folder) and its bytes.
using Arquivos = std::map<std::string, std::string>;

inline Arquivos arquivos(const std::filesystem::path& pasta) {
  Arquivos m;
  for (const auto& e : std::filesystem::recursive_directory_iterator(pasta))
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      m[e.path().lexically_relative(pasta).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  return m;
}

// Names of the files that differ between two sets ("" when none).
inline std::string diferentes(const Arquivos& a, const Arquivos& b) {
  std::string d;
  for (const auto& [nome, c] : a)
    if (!b.count(nome) || b.at(nome) != c) d += nome + (b.count(nome) ? " (outro)" : " (a mais)") + "; ";
  for (const auto& [nome, c] : b)
    if (!a.count(nome)) d += nome + " (falta); ";
  return d;
}

// The folder back as `conjunto`: every file not in it removed, each of its
// files written with its bytes.
inline void restaura(const std::filesystem::path& pasta, const Arquivos& conjunto) {
  for (const auto& [nome, c] : arquivos(pasta))
    if (!conjunto.count(nome)) std::filesystem::remove(pasta / nome);
  for (const auto& [nome, c] : conjunto) std::ofstream(pasta / nome, std::ios::binary) << c;
}

}  // namespace vz::test
