// Test entry for tests that open windows: a QApplication on the offscreen
// platform, dialogs in test mode.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/forms.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  vz::platform::fixNumericLocale();
  vz::platform::DialogScript::setTestMode(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
