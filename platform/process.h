#pragma once
// Starting the suite's programs and its sibling programs. A program is looked
// up in the base directory, its name matched without regard to case, with or
// without ".exe", and started detached with an argument list, never through a
// shell. Tests replace the starter by a recorder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vz::platform {

struct ProcessRequest {
  std::filesystem::path program;
  std::vector<std::string> args;
};

// Starts the request; false (with a message) when it could not be started.
using ProcessStarter = std::function<bool(const ProcessRequest&, std::string* err)>;

// Installs a starter (tests: a recorder); an empty one restores the real start.
void setProcessStarter(ProcessStarter starter);

// The program `name` in the base directory; nothing when it is not there.
std::optional<std::filesystem::path> findProgram(std::string_view name);

// Finds and starts `name` with `args`, not waiting for it. False, with a
// message in Portuguese in `err`, when the program is missing or does not start.
bool startProgram(std::string_view name, const std::vector<std::string>& args, std::string* err = nullptr);

// Starts a program outside the suite that the user chose (a path) or the
// desktop provides (a bare name looked up on PATH, such as the desktop's file
// opener), with `args`, not waiting for it. False, with a message in
// Portuguese in `err`, when there is no such program or it does not start.
bool startExternalProgram(const std::string& program, const std::vector<std::string>& args,
                          std::string* err = nullptr);

// The desktop's opener of a file by its type.
inline constexpr const char* kAbridorDaArea = "xdg-open";

// Opens a text file for the user to read, not waiting: the viewer named in
// $VODOZERO_TEXTO (a program, by path or on the PATH) when it is set, else
// the desktop's opener (kAbridorDaArea); the file is its one argument. False, with a
// message in Portuguese, when the file or the viewer is missing or the
// viewer does not start.
bool openTextFile(const std::filesystem::path& file, std::string* err = nullptr);

}  // namespace vz::platform
