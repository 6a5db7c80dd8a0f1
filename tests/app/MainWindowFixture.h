// A started main window for widget tests: settings in a temporary folder, message boxes, help
// and the session manager scripted, the shared state fresh, every window gone and Qt's texts
// English again after the test; and the steps the main window's test files share.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/MDIForm1.h"
#include "channels/frmChannel.h"
#include "core/StringTable.h"
#include "platform/CommandBar.h"
#include "platform/FileDialog.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialogs.h"
#include "platform/QtTranslations.h"
#include "platform/SerialLines.h"
#include "platform/Session.h"
#include "platform/SettingsStore.h"
#include "ui/AppState.h"

namespace torvane::test {

inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline bool WaitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

inline void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, local, global, button, held, modifiers);
    QApplication::sendEvent(target, &event);
}

inline void SendClick(QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(target, QEvent::MouseButtonPress, at, button, modifiers);
    SendMouse(target, QEvent::MouseButtonRelease, at, button, modifiers);
}

// A byte that belongs to no region: only whole-image operations change it.
inline constexpr std::size_t kUnownedByte = 0x3900;
inline constexpr char kModifiedQuestion[] = "File has been modified, save it now?";

// A frequency typed into an empty row of the grid, its editor left open: the next command
// commits it.
inline void TypeNewChannel(channels::frmChannel& grid, int row,
                           const QString& rx = QStringLiteral("446")) {
    grid.setCurrentCell(row, 1);
    QKeyEvent first(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
    QApplication::sendEvent(grid.ChannelGrid(), &first);
    ASSERT_TRUE(grid.textEditorVisible());
    grid.TxtChannel()->setText(rx);
}

// Whether a box showed the English text `textId` of the string table.
inline bool Shown(const platform::ScriptedMessageBoxService& messages, int textId) {
    for (const platform::MessageRequest& box : messages.shown()) {
        if (box.text == QString::fromUtf8(Text(textId, 0))) {
            return true;
        }
    }
    return false;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(configHome_.isValid());
        // Closing the main window must not end the test run's event loops.
        QApplication::setQuitOnLastWindowClosed(false);
        qputenv("XDG_CONFIG_HOME", configHome_.path().toLocal8Bit());
        ui::Shared() = SharedState{};
        platform::SetMessageBoxService(&messages_);
        platform::SetHelpService(&help_);
        platform::SetFileDialogService(&files_);
        platform::SetModalDialogService(&modals_);
        // No COM number is mapped: a transfer ends at its port set-up, whatever this machine has.
        platform::SetSerialLineService(&lines_);
        platform::SetSessionService(&session_);
    }

    void TearDown() override {
        CloseWindow();
        // A window that ran in Chinese leaves Qt's translations in: the next test of the run,
        // whichever it is, starts with Qt's English texts.
        platform::ApplyQtTranslations(0);
        // A dialog that came unasked, or one a test waited for that never came.
        EXPECT_TRUE(modals_.failures().isEmpty()) << modals_.failures().join(u' ').toStdString();
        EXPECT_TRUE(modals_.pending().isEmpty()) << modals_.pending().join(u' ').toStdString();
        platform::SetModalDialogService(nullptr);
        platform::SetSessionService(nullptr);
        platform::SetSerialLineService(nullptr);
        platform::SetMessageBoxService(nullptr);
        platform::SetHelpService(nullptr);
        platform::SetFileDialogService(nullptr);
        qunsetenv("XDG_CONFIG_HOME");
    }

    // Runs `run`; whatever modal dialog it opens, `inspect` sees it, then it is closed.
    // Returns whether one opened.
    bool RunWithModal(const std::function<void()>& run,
                      const std::function<void(QWidget*)>& inspect = {}) {
        modals_.expect(QString(), [&](QDialog& dialog) {
            if (inspect) {
                inspect(&dialog);
            }
        });
        run();
        const bool opened = modals_.pending().isEmpty();
        if (!opened) {
            modals_.clear();
        }
        return opened;
    }

    // Builds the main window (its start-up runs) and shows it.
    app::MDIForm1& Start() {
        CloseWindow();
        window_ = std::make_unique<app::MDIForm1>();
        window_->show();
        QApplication::processEvents();
        return *window_;
    }

    // A new run of the program as it first starts: no settings file (English, model 49) and
    // the shared state of a fresh process.
    app::MDIForm1& StartAfresh() {
        CloseWindow();
        std::filesystem::remove(platform::SettingsStore::DefaultPath());
        ui::Shared() = SharedState{};
        return Start();
    }

    // Ends the run as one that keeps nothing: what the test left in the image is taken as
    // saved, so the closing question does not come (the tests of that question close the
    // window themselves).
    void CloseWindow() {
        if (window_ != nullptr) {
            window_->EndChannelEdit();
            window_->SaveOpenEditors();
            SaveImageCopy(ui::Shared());
            window_->close();
            window_.reset();
        }
        FlushDeletes();
    }

    app::MDIForm1& Window() { return *window_; }
    platform::CommandBar& Bar() { return *window_->MainBar(); }

    platform::SettingsStore Store() const {
        return platform::SettingsStore(platform::SettingsStore::DefaultPath());
    }
    void WriteSetting(std::string_view name, std::string_view value) {
        ASSERT_TRUE(Store().SaveRegString(RegRoot::LocalMachine, kSettingsKeyPath, name, value));
    }
    std::string ReadSetting(std::string_view name) const {
        return Store().GetRegString(RegRoot::LocalMachine, kSettingsKeyPath, name);
    }

    QString MenuCaption(const char* band) {
        platform::Band* b = Bar().band(QString::fromLatin1(band));
        return b != nullptr ? b->caption() : QString();
    }
    bool Checked(const char* band, const char* tool) {
        platform::Tool* t = Bar().tool(QString::fromLatin1(band), QString::fromLatin1(tool));
        return t != nullptr && t->checked();
    }

    QTemporaryDir configHome_;
    platform::ScriptedMessageBoxService messages_;
    platform::ScriptedHelpService help_;
    platform::ScriptedFileDialogService files_;  // cancels every dialog unless told otherwise
    platform::ScriptedModalDialogService modals_;
    platform::ScriptedSerialLines lines_;
    platform::ScriptedSessionService session_;
    std::unique_ptr<app::MDIForm1> window_;
};

}  // namespace torvane::test
