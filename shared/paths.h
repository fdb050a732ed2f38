#pragma once
// Where the suite keeps its files. Every file lies under the base directory
// (DIRETORIODADOS): programs at the top, program-wide settings in "tabelas",
// one folder per project under "obras". Names are matched without regard to
// case, since the same file is spelled "OBRAS", "Obras" or "obras" by
// different programs; a file that does not exist yet keeps the spelling given.
#include <filesystem>
#include <string>
#include <string_view>

namespace vz {

namespace fs = std::filesystem;

// The base directory: $VODOZERO_DIR, or $HOME/vodozero.v10 when it is not set.
fs::path baseDir();

// Joins `parts` under `root`, matching each component against what exists
// without regard to ASCII case (an exact match wins). Components that do not
// exist keep the spelling given. Components must be plain names.
fs::path resolve(const fs::path& root, std::initializer_list<std::string_view> parts);

// One name inside a folder already resolved: resolve's last step alone, so
// that thousands of names in one folder do not walk the folder's path again
// for each. resolveIn(resolve(r, {a, b}), c) == resolve(r, {a, b, c}).
fs::path resolveIn(const fs::path& folder, std::string_view name);

// For the length of one operation that resolves many names in one folder (the
// working copies of every level, say), each folder is listed once instead of
// once per name that has no exact match. While a scope is alive on this
// thread, a name found in no listing is taken as about to be created with the
// spelling given, so a later lookup in another case finds it; an entry is
// checked to exist before it is returned. A name found under its exact
// spelling is asked of the disk once per scope. Scopes nest (the outermost one
// keeps the listings). Files another process creates meanwhile in another case
// may not be seen until the scope ends.
class ListingScope {
 public:
  ListingScope();
  ~ListingScope();
  ListingScope(const ListingScope&) = delete;
  ListingScope& operator=(const ListingScope&) = delete;

 private:
  bool outer_;
};

// How many folder listings the resolver has made in this process (for tests
// and benchmarks).
long folderListings();

// base/tabelas/<name>
fs::path tabelasFile(std::string_view name);
// base/obras/<obra>
fs::path obraDir(std::string_view obra);
// base/obras/<obra>/<name>
fs::path obraFile(std::string_view obra, std::string_view name);
// base/obras/<obra>/projeto/<name>  (the floor files of the plan editor)
fs::path projetoFile(std::string_view obra, std::string_view name);
// base/obras/<obra>/dxfs and base/obras/<obra>/Desenhos/<name>
fs::path dxfsDir(std::string_view obra);
fs::path desenhosFile(std::string_view obra, std::string_view name);
// base/<name>: a program of the suite or a sibling program.
fs::path programFile(std::string_view name);

// Longest project code the plan editor keeps.
constexpr std::size_t kMaxProjectCode = 11;

// A project code names a folder and prefixes every project file. It is safe
// when it is 1..kMaxProjectCode characters, holds no path separator, no "..", is not ".",
// no ':' and no control character, so no path built from it leaves the
// project folder.
bool isSafeProjectCode(std::string_view code);

// True when `name` is a plain file name (no separator, not "." or "..").
bool isPlainName(std::string_view name);

}  // namespace vz
