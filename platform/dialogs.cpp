/*
 * Runs modal and file dialogs either for real or, in test mode, from queues a test fills
 * beforehand. Both paths share one process-wide script holding the answers, files, log and
 * failures. A test queues answers first and then runs the code that opens dialogs. Each dialog
 * takes the front entry of its queue, so the queueing order must match the order of opening.
 */
#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace vz::platform {

namespace {
struct Script {
  // Empty until the first query or setTestMode(); after that the environment is not read again.
  std::optional<bool> testMode;
  std::deque<int> answers;
  std::deque<std::optional<std::filesystem::path>> files;
  std::vector<ShownDialog> log;
  std::vector<std::string> failures;
  DialogScript::FailureHandler onFailure;
};
// Built on first call, so it is usable even during another file's static initialisation.
Script& script() {
  static Script s;
  return s;
}
}  // namespace

bool DialogScript::testMode() {
  auto& s = script();
  if (!s.testMode) {
    const char* v = std::getenv("VZ_TEST_MODE");
    // Exactly "1" turns it on; "true" or an unset variable gives false.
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
// The outer optional is empty when nothing was queued, the inner one when a cancel was queued.
std::optional<std::optional<std::filesystem::path>> DialogScript::takeFile() {
  auto& q = script().files;
  if (q.empty()) return std::nullopt;
  auto v = q.front();
  q.pop_front();
  return v;
}
std::vector<ShownDialog>& DialogScript::log() { return script().log; }
// Keeps the test mode and the failure handler, which outlive a single test.
void DialogScript::reset() {
  auto& s = script();
  s.answers.clear();
  s.files.clear();
  s.log.clear();
  s.failures.clear();
}
std::vector<std::string>& DialogScript::failures() { return script().failures; }
DialogScript::FailureHandler DialogScript::setFailureHandler(FailureHandler h) {
  auto antes = std::move(script().onFailure);
  script().onFailure = std::move(h);
  return antes;
}

namespace {
// A button's caption as the user reads it (without its mnemonic marker).
std::string legenda(const QAbstractButton& b) {
  QString t = b.text();
  // Doubled ampersands are parked as \x01 while the single ones are removed: "A && &B" becomes "A
  // & B".
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t.toStdString();
}

void falhou(const QDialog& d, const std::string& porque) {
  const std::string msg = "dialog \"" + d.windowTitle().toStdString() + "\": " + porque;
  auto& s = script();
  // Recorded before the handler runs, so the entry stays even if the handler throws.
  s.failures.push_back(msg);
  if (s.onFailure) s.onFailure(msg);
  else std::fprintf(stderr, "%s\n", msg.c_str());
}
}  // namespace

int runModal(QDialog& d, const std::vector<AnswerButton>& buttons, const std::string& text) {
  if (!DialogScript::testMode()) return d.exec();
  ShownDialog shown;
  shown.caption = d.windowTitle().toStdString();
  shown.text = text;
  // isVisibleTo() is asked because the dialog is never shown here, so isVisible() would be false
  // for each button.
  for (const AnswerButton& b : buttons)
    if (b.button && b.button->isVisibleTo(&d)) shown.buttons.push_back(legenda(*b.button));
  const auto code = DialogScript::takeAnswer();
  shown.answer = code;
  // Logged before the click, so a dialog opened by the click's handler comes after this one in the
  // log.
  DialogScript::log().push_back(shown);
  // A click that leaves the dialog open then yields -1 instead of a stale result.
  d.setResult(-1);
  if (!code) return -1;  // closed by its close box
  QAbstractButton* botao = nullptr;
  // With duplicate codes the last button wins, even if it is hidden and an earlier one is not.
  for (const AnswerButton& b : buttons)
    if (b.code == *code && b.button) botao = b.button;
  if (!botao) {
    falhou(d, "no button answers " + std::to_string(*code));
    return -1;
  }
  const std::string nome = "button \"" + legenda(*botao) + "\" (" + botao->objectName().toStdString() + ")";
  // What the user sees: a button hidden on the dialog or disabled (by itself or
  // by a disabled parent) takes no click.
  if (!botao->isVisibleTo(&d)) {
    falhou(d, nome + " is hidden: the user cannot press it");
    return -1;
  }
  if (!botao->isEnabled()) {
    falhou(d, nome + " is disabled: the user cannot press it");
    return -1;
  }
  // Handlers connected directly run inside this call, and a nested runModal() there takes the next
  // queued answer.
  botao->click();
  return d.result();
}

void plainMessage(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::NoButton, parent);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  runModal(box, {{1, ok}}, text.toStdString());
}

std::optional<std::filesystem::path> openFileDialog(QWidget* parent, const QString& caption, const QString& dir,
                                                    const QString& filter) {
  if (DialogScript::testMode()) {
    DialogScript::log().push_back({caption.toStdString(), filter.toStdString(), {}, std::nullopt});
    auto f = DialogScript::takeFile();
    // An empty queue and a queued cancel both come out as no path.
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
    // Draws on the same queue as openFileDialog(), so mixed open and save dialogs need their paths
    // queued in one sequence.
    auto f = DialogScript::takeFile();
    return f ? *f : std::nullopt;
  }
  QString p = QFileDialog::getSaveFileName(parent, caption, dir, filter);
  if (p.isEmpty()) return std::nullopt;
  return std::filesystem::path(p.toStdString());
}

}  // namespace vz::platform
