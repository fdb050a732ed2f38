/*
 * Starts one sibling program at a time and reports its end through a callback. The process pointer
 * is set only while a program is watched; starting another first gives up the earlier one, and
 * both the end and giving up clear the pointer and the callback.
 */
#include "platform/processwatch.h"

#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QStringList>

#include "shared/paths.h"

namespace vz::platform {

struct WatchedProgram::Impl {
  QProcess* proc = nullptr;
  ProgramEnd onEnd;
};

WatchedProgram::WatchedProgram() : d_(std::make_unique<Impl>()) {}
WatchedProgram::~WatchedProgram() { forget(); }

bool WatchedProgram::watching() const { return d_->proc != nullptr; }

void WatchedProgram::forget() {
  if (!d_->proc) return;
  QProcess* p = d_->proc;
  d_->proc = nullptr;
  d_->onEnd = {};
  // The end handler captures this object, so it must be cut off before the watcher can be
  // destroyed.
  QObject::disconnect(p, nullptr, nullptr, nullptr);
  // A process that has already ended will not signal its end again, so it is deleted from here.
  if (p->state() == QProcess::NotRunning) {
    p->deleteLater();
    return;
  }
  // Left to finish: the process object goes when the program ends.
  QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
}

bool WatchedProgram::start(std::string_view name, const std::vector<std::string>& args, ProgramEnd onEnd,
                           std::string* err) {
  forget();
  auto prog = findProgram(name);
  if (!prog) {
    if (err) *err = "Programa " + std::string(name) + " não encontrado em " + vz::baseDir().string();
    return false;
  }
  QStringList lista;
  for (const auto& a : args) lista << QString::fromStdString(a);
  // Owned by the application, not the watcher: QProcess's destructor kills a program still
  // running, which forget() must leave to finish.
  auto* p = new QProcess(QCoreApplication::instance());
  p->setProgram(QString::fromStdString(prog->string()));
  p->setArguments(lista);
  p->setWorkingDirectory(QString::fromStdString(vz::baseDir().string()));
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  p->start();
  // Blocks the caller for up to 10 seconds, until the program has started or failed to.
  if (!p->waitForStarted(10000)) {
    if (err) *err = "Não foi possível iniciar o programa " + prog->string();
    p->deleteLater();
    return false;
  }
  d_->proc = p;
  d_->onEnd = std::move(onEnd);
  QObject::connect(p, &QProcess::finished, p, [this, p](int code, QProcess::ExitStatus status) {
    if (d_->proc != p) return;
    // The callback is moved out and the state cleared before the call, so it may start another
    // program on this same watcher.
    ProgramEnd fim = std::move(d_->onEnd);
    d_->proc = nullptr;
    d_->onEnd = {};
    p->deleteLater();
    if (fim) fim(code, status == QProcess::NormalExit);
  });
  return true;
}

}  // namespace vz::platform
