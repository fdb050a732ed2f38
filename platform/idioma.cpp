#include "platform/idioma.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QThreadPool>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include "platform/estilo.h"
#include "platform/forms.h"
#include "platform/primeirapintura.h"

namespace vz::platform {

bool instalaTraducoesQt(QCoreApplication& app, const QString& pasta) {
  const QString onde = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
  for (const char* nome : kTraducoesQt) {
    // Owned by the application: it stays installed for the program's life.
    auto* t = new QTranslator(&app);
    if (t->load(QString::fromLatin1(nome), onde) && QCoreApplication::installTranslator(t)) return true;
    delete t;
  }
  return false;
}

namespace {

// Until the first window is painted, Qt's shared thread pool keeps one
// thread. Qt splits large image blends over that pool (the frame of a tall
// group box is one); at the first paint it would start a thread per core,
// each with its own event loop, while the user waits for the window. The
// pool's own size comes back once the first paint is over.
class UmFioAtePrimeiraPintura : public QObject {
 public:
  explicit UmFioAtePrimeiraPintura(QObject* pai) : QObject(pai), maximo_(QThreadPool::globalInstance()->maxThreadCount()) {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
  }

  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (!visto_ && e->type() == QEvent::Paint && alvo->isWidgetType() && static_cast<QWidget*>(alvo)->isWindow()) {
      visto_ = true;
      QTimer::singleShot(0, this, [this] {
        QThreadPool::globalInstance()->setMaxThreadCount(maximo_);
        deleteLater();
      });
    }
    return false;
  }

 private:
  int maximo_;
  bool visto_ = false;
};

}  // namespace

void umFioAtePrimeiraPintura(QCoreApplication& app) { app.installEventFilter(new UmFioAtePrimeiraPintura(&app)); }

void iniciaAplicacao(QCoreApplication& app) {
  avisaPrimeiraPintura(app);
  umFioAtePrimeiraPintura(app);
  if (auto* janelas = qobject_cast<QApplication*>(&app)) usaEstiloEmFaixas(*janelas);
  fixNumericLocale();
  instalaTraducoesQt(app);
}

}  // namespace vz::platform
