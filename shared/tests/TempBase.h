/*
 * Makes a fresh folder with mkdtemp and redirects the environment variable to it, then deletes the
 * tree on destruction and puts back the earlier value, or unsets the variable if there was none.
 * The variable belongs to the whole process, so objects whose lives overlap must end in reverse
 * order of creation.
 */
#pragma once
// A throw-away base directory for one test: VODOZERO_DIR points at it while
// the object lives.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace vz::test {

class TempBase {
 public:
  TempBase() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vzbaseXXXXXX").string();
    // mkdtemp replaces the X's inside tmpl's own buffer.
    char* p = ::mkdtemp(tmpl.data());
    dir_ = p ? std::filesystem::path(p) : std::filesystem::temp_directory_path() / "vzbase-fallback";
    std::filesystem::create_directories(dir_);
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("VODOZERO_DIR")) old_ = old, hadOld_ = true;
    ::setenv("VODOZERO_DIR", dir_.c_str(), 1);
  }
  ~TempBase() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    if (hadOld_) ::setenv("VODOZERO_DIR", old_.c_str(), 1);
    else ::unsetenv("VODOZERO_DIR");
  }
  const std::filesystem::path& dir() const { return dir_; }

  // Writes `content` to base/<rel>, creating folders.
  std::filesystem::path write(const std::string& rel, const std::string& content) const {
    auto p = dir_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  std::string read(const std::string& rel) const {
    std::ifstream in(dir_ / rel, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path dir_;
  std::string old_;
  bool hadOld_ = false;
};

}  // namespace vz::test
