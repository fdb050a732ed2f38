#pragma once
// Modal dialogs that tests can answer. In test mode a modal dialog never
// waits for a user: it takes the next answer queued by the test, or, with
// none queued, closes as if by its close box. Every dialog shown is logged.
#include <QString>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QWidget;
class QDialog;

namespace vz::platform {

struct ShownDialog {
  std::string caption;  // UTF-8
  std::string text;     // UTF-8
  std::vector<std::string> buttons;
  std::optional<int> answer;
};

class DialogScript {
 public:
  // On when the environment has VZ_TEST_MODE=1, or after setTestMode(true).
  static bool testMode();
  static void setTestMode(bool on);

  // An answer for the next modal dialog (its own code, e.g. a button's answer).
  static void queueAnswer(int code);
  static std::optional<int> takeAnswer();
  // An answer for the next file dialog: a path, or nothing for "Cancel".
  static void queueFile(std::optional<std::filesystem::path> path);
  static std::optional<std::optional<std::filesystem::path>> takeFile();

  static std::vector<ShownDialog>& log();
  static void reset();
};

// Shows `d` modally and returns its result code; in test mode, returns the
// queued answer (or -1, closed by its close box) without showing it.
int runModal(QDialog& d);

// File dialogs; nothing when the user cancels. `filter` as Qt writes it,
// e.g. "Desenhos DXF (*.dxf *.DXF)".
std::optional<std::filesystem::path> openFileDialog(QWidget* parent, const QString& caption, const QString& dir,
                                                    const QString& filter);
std::optional<std::filesystem::path> saveFileDialog(QWidget* parent, const QString& caption, const QString& dir,
                                                    const QString& filter);

}  // namespace vz::platform
