#pragma once
// What every program's entry does once its QApplication exists: numbers in
// the C locale for the text files, and Qt's own Brazilian Portuguese
// translations, so that the file dialog and the standard buttons speak the
// programs' language.
#include <QString>

class QCoreApplication;

namespace vz::platform {

// The folder and base names of Qt's own translations that are tried, in
// order: the Qt base module first, then the catalogue of the whole of Qt.
inline constexpr const char* kTraducoesQt[] = {"qtbase_pt_BR", "qt_pt_BR"};

// Loads the first of kTraducoesQt found in `pasta` (Qt's translations folder
// when empty) into the application. False when none was found: Qt's texts
// then stay in English and nothing else changes.
bool instalaTraducoesQt(QCoreApplication& app, const QString& pasta = {});

// Qt's shared thread pool held to one thread until the first window has
// been painted, then given back its own size.
void umFioAtePrimeiraPintura(QCoreApplication& app);

// The start of every program: avisaPrimeiraPintura, umFioAtePrimeiraPintura,
// the style with tall frames drawn in bands (usaEstiloEmFaixas, for a
// QApplication), fixNumericLocale, then instalaTraducoesQt.
void iniciaAplicacao(QCoreApplication& app);

}  // namespace vz::platform
