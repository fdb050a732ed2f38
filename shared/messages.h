#pragma once
// How plain engine code reports to the user: a title and a text, shown by the
// program in its message dialog with a single "Ok" button. Tests collect them.
#include <string>
#include <vector>

namespace vz {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // `titulo` and `texto` are UTF-8.
  virtual void mostra(const std::string& titulo, const std::string& texto) = 0;
};

// Keeps every message; for tests and for batch runs.
class MessageLog : public MessageSink {
 public:
  struct Msg {
    std::string titulo, texto;
  };
  void mostra(const std::string& titulo, const std::string& texto) override { msgs.push_back({titulo, texto}); }
  std::vector<Msg> msgs;
};

}  // namespace vz
