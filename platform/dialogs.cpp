#include "platform/dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <cstdlib>

namespace vz::platform {

namespace {
struct Script {
  std::optional<bool> testMode;
  std::deque<int> answers;
  std::deque<std::optional<std::filesystem::path>> files;
  std::vector<ShownDialog> log;
};
Script& script() {
  static Script s;
  return s;
}
}  // namespace

bool DialogScript::testMode() {
  auto& s = script();
  if (!s.testMode) {
    const char* v = std::getenv("VZ_TEST_MODE");
    s.testMode = v && std::string(v) == "1";
  }
  return *s.testMode;
}
void DialogScript::setTestMode(bool on) { script().testMode = on; }
void DialogScript::queueAnswer(int code) { script().answers.push_back(code); }
std::optional<int> DialogScript::takeAnswer() {
  auto& q = script().answers;
  if (q.empty()) return std::nullopt;
  int v = q.front();
  q.pop_front();
  return v;
}
void DialogScript::queueFile(std::optional<std::filesystem::path> path) { script().files.push_back(std::move(path)); }
std::optional<std::optional<std::filesystem::path>> DialogScript::takeFile() {
  auto& q = script().files;
  if (q.empty()) return std::nullopt;
  auto v = q.front();
  q.pop_front();
  return v;
}
std::vector<ShownDialog>& DialogScript::log() { return script().log; }
void DialogScript::reset() {
  auto& s = script();
  s.answers.clear();
  s.files.clear();
  s.log.clear();
}

int runModal(QDialog& d) {
  if (DialogScript::testMode()) {
    ShownDialog shown;
    shown.caption = d.windowTitle().toStdString();
    auto a = DialogScript::takeAnswer();
    shown.answer = a;
    DialogScript::log().push_back(shown);
    return a.value_or(-1);
  }
  return d.exec();
}

std::optional<std::filesystem::path> openFileDialog(QWidget* parent, const QString& caption, const QString& dir,
                                                    const QString& filter) {
  if (DialogScript::testMode()) {
    DialogScript::log().push_back({caption.toStdString(), filter.toStdString(), {}, std::nullopt});
    auto f = DialogScript::takeFile();
    return f ? *f : std::nullopt;
  }
  QString p = QFileDialog::getOpenFileName(parent, caption, dir, filter);
  if (p.isEmpty()) return std::nullopt;
  return std::filesystem::path(p.toStdString());
}

std::optional<std::filesystem::path> saveFileDialog(QWidget* parent, const QString& caption, const QString& dir,
                                                    const QString& filter) {
  if (DialogScript::testMode()) {
    DialogScript::log().push_back({caption.toStdString(), filter.toStdString(), {}, std::nullopt});
    auto f = DialogScript::takeFile();
    return f ? *f : std::nullopt;
  }
  QString p = QFileDialog::getSaveFileName(parent, caption, dir, filter);
  if (p.isEmpty()) return std::nullopt;
  return std::filesystem::path(p.toStdString());
}

}  // namespace vz::platform
