// Torvane programming software: start the main window.
#include <QApplication>

#include "app/Artwork.h"
#include "app/MDIForm1.h"
#include "platform/FileReplace.h"
#include "platform/Fonts.h"
#include "platform/SystemLocale.h"
#include "ui/AppState.h"

int main(int argc, char** argv) {
    // A file size limit fails a save, which is reported; it never ends the program.
    torvane::platform::CatchFileSizeSignal();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Torvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Torvane"));
    QGuiApplication::setWindowIcon(torvane::app::ProgramIcon());
    torvane::platform::InstallProgramFont();
    // Frequencies and tones follow the user's number rules for the whole run.
    torvane::ui::Shared().numberFormat = torvane::platform::SystemNumberFormat();

    torvane::app::MDIForm1 window;
    window.show();
    return app.exec();
}
