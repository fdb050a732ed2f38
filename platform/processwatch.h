#pragma once
// A sibling program started with an argument list (never through a shell)
// and watched until it ends, for a command that must wait for its result
// without blocking the window: the end is reported on the user-interface
// thread. Watching can be given up (a cancel, a time limit): the program is
// then left to finish on its own and its end is no longer reported.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace vz::platform {

// Exit code, and whether the program ended normally (not by a crash).
using ProgramEnd = std::function<void(int exitCode, bool normalExit)>;

class WatchedProgram {
 public:
  WatchedProgram();
  ~WatchedProgram();  // stops watching
  WatchedProgram(const WatchedProgram&) = delete;
  WatchedProgram& operator=(const WatchedProgram&) = delete;

  // Finds `name` in the base directory as startProgram does and starts it
  // with `args`; `onEnd` runs once when it ends. False, with a message in
  // Portuguese in `err`, when it is missing or does not start.
  bool start(std::string_view name, const std::vector<std::string>& args, ProgramEnd onEnd,
             std::string* err = nullptr);
  // Gives up watching: `onEnd` will not run.
  void forget();
  bool watching() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace vz::platform
