#pragma once
// Modal dialogs that tests can answer. In test mode a modal dialog never
// waits for a user: the next answer queued by the test presses the dialog's
// own button for that answer, as the user's click would, or, with none
// queued, the dialog closes as if by its close box. A button the user could
// not press (hidden or disabled) cannot be pressed by the test either: the
// press is reported as a failure of the running test. Every dialog shown is
// logged.
#include <QString>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;
class QDialog;
class QAbstractButton;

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

  // Presses that failed (a button hidden, disabled or missing), in order;
  // cleared by reset().
  static std::vector<std::string>& failures();
  // Called with the description of each failed press (the test entry makes it
  // fail the running test); returns the handler it replaces. With none set
  // the description goes to standard error.
  using FailureHandler = std::function<void(const std::string&)>;
  static FailureHandler setFailureHandler(FailureHandler h);
};

// An answer button of a dialog and the code its press gives.
struct AnswerButton {
  int code;
  QAbstractButton* button;
};

// Shows `d` modally and returns its result code. In test mode the dialog is
// not shown: the queued answer presses the button of `buttons` with that code
// (its click handler closes the dialog with its result) and the dialog's
// result is returned; with no answer queued, or when the button is hidden,
// disabled or not among `buttons` (a failure), the dialog closes as by its
// close box and -1 is returned. `text` is the message logged with it.
int runModal(QDialog& d, const std::vector<AnswerButton>& buttons, const std::string& text = {});

// The platform's plain message box with the single button "OK", answered
// under test like any other dialog (its "OK" answers 1).
void plainMessage(QWidget* parent, const QString& text);

// File dialogs; nothing when the user cancels. `filter` as Qt writes it,
// e.g. "Desenhos DXF (*.dxf *.DXF)".
std::optional<std::filesystem::path> openFileDialog(QWidget* parent, const QString& caption, const QString& dir,
                                                    const QString& filter);
std::optional<std::filesystem::path> saveFileDialog(QWidget* parent, const QString& caption, const QString& dir,
                                                    const QString& filter);

}  // namespace vz::platform
