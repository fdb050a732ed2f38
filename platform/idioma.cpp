#include "platform/idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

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

void iniciaAplicacao(QCoreApplication& app) {
  avisaPrimeiraPintura(app);
  fixNumericLocale();
  instalaTraducoesQt(app);
}

}  // namespace vz::platform
