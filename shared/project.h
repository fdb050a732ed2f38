#pragma once
// The active project and its header, read the same way by every program.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vz {

// Floor types of a project: index 1..24 (0 unused), floor 1 the uppermost,
// the last one used the foundation.
constexpr int kMaxPisos = 24;

// Project header "%s.edi" (101 lines).
struct CabecalhoObra {
  std::string DescObra;      // line 1, up to 79 characters
  std::string Proprietario;  // line 2, up to 79
  std::string Endereco;      // line 3, up to 79
  std::string Senha;         // line 4, read and not used
  int32_t NumeroDePisos = 0;
  int32_t TotPi = 24;
  std::array<std::string, kMaxPisos + 1> NomePisos{};   // up to 19 characters; "(null)" reads as ""
  std::array<float, kMaxPisos + 1> PeDireito{};         // storey height, m
  std::array<int32_t, kMaxPisos + 1> QtdRepete{};       // repetition count
  std::array<int32_t, kMaxPisos + 1> TipoEstruPiso{};   // structure type
};

// Reads a header. Lines missing at the end keep their empty/zero values;
// nothing when the file cannot be opened. `senhaWidth` is the width the
// calling program gives line 4 (9 in the plan editor, 49 in the column program).
std::optional<CabecalhoObra> lerCabecalhoObra(const std::filesystem::path& path, std::size_t senhaWidth = 9);

// base/obras/<obra>/<obra>.edi
std::filesystem::path caminhoCabecalho(const std::string& obra);

// Line 1 of tabelas/ObraAtiva.par cut to `maxChars`; nothing when the file
// is missing or empty.
std::optional<std::string> lerObraAtiva(std::size_t maxChars);
// ObraAtiva.par with its three lines (code, user number, floor).
bool gravarObraAtiva(const std::string& obra, int32_t usuario, int32_t piso, std::string* err = nullptr);

// The fallback project when the active one has no header.
inline constexpr const char* kObraPadrao = "CUR01";

// Storey height in whole centimetres: the height times 100 in single
// precision, truncated (2.8 m gives 280).
int32_t alturaCentimetros(float peDireitoMetros);

}  // namespace vz
