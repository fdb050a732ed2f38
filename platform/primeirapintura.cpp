#include "platform/primeirapintura.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace vz::platform {

namespace {

class VigiaPintura : public QObject {
 public:
  VigiaPintura(QObject* pai, int fd) : QObject(pai), fd_(fd) {}

  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (!visto_ && e->type() == QEvent::Paint && alvo->isWidgetType() && static_cast<QWidget*>(alvo)->isWindow()) {
      visto_ = true;
      // The window's children are painted in the same pass; the zero timer
      // runs once the pass is over and the picture is on the screen.
      QTimer::singleShot(0, this, [fd = fd_] {
        const char c = '1';
        [[maybe_unused]] ssize_t n = ::write(fd, &c, 1);
        ::_exit(0);
      });
    }
    return false;
  }

 private:
  int fd_;
  bool visto_ = false;
};

}  // namespace

void avisaPrimeiraPintura(QCoreApplication& app) {
  const char* v = std::getenv(kVariavelAvisaPintura);
  if (!v || !*v) return;
  int fd = -1;
  const auto r = std::from_chars(v, v + std::strlen(v), fd);
  if (r.ec != std::errc() || fd < 0) return;
  app.installEventFilter(new VigiaPintura(&app, fd));
}

}  // namespace vz::platform
