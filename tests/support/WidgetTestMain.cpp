// Test entry for widget tests: one QApplication for the whole run, on the offscreen platform.
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/Fonts.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The program's fonts, so that tests measure texts as the program shows them.
    torvane::platform::InstallProgramFont();
    return RUN_ALL_TESTS();
}
