/*
 * Wraps Qt's timer, event queue and thread sleep behind plain functions.
 */
#include "platform/timers.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace vz::platform {

void singleShot(int ms, QObject* context, std::function<void()> fn) {
  QTimer::singleShot(ms, context, std::move(fn));
}

void processPendingMessages() { QCoreApplication::processEvents(); }

void sleepMs(int ms) {
  // A negative value cast to unsigned would become a huge wait.
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace vz::platform
