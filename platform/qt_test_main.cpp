// Test entry for tests that open windows: a QApplication on the offscreen
// platform, dialogs in test mode. A queued answer whose button the user could
// not press (hidden or disabled) fails the running test.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/forms.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The offscreen screen is the 1366 x 768 the windows are laid out for
  // (Qt's own default is 800 x 800), so that windows sized from settings
  // meet the screen bound as on a user's machine.
  const std::string tela = (std::filesystem::temp_directory_path() / ("vz-tela-" + std::to_string(::getpid()) + ".json")).string();
  if (std::string(std::getenv("QT_QPA_PLATFORM")) == "offscreen") {
    std::ofstream(tela) << R"({"screens": [{"name": "tela", "x": 0, "y": 0, "width": 1366, "height": 768}]})";
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + tela).c_str(), 1);
  }
  QApplication app(argc, argv);
  std::error_code ec;
  std::filesystem::remove(tela, ec);
  vz::platform::fixNumericLocale();
  vz::platform::DialogScript::setTestMode(true);
  vz::platform::DialogScript::setFailureHandler([](const std::string& m) { ADD_FAILURE() << m; });
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
