#pragma once
// One-shot timers, processing of pending messages and a sleep.
#include <functional>

class QObject;

namespace vz::platform {

// Runs `fn` once after `ms` milliseconds on the user-interface thread; not
// run when `context` is gone by then.
void singleShot(int ms, QObject* context, std::function<void()> fn);

// Lets pending window messages run (long loops call it between steps).
void processPendingMessages();

// Blocks the calling thread for `ms` milliseconds.
void sleepMs(int ms);

}  // namespace vz::platform
