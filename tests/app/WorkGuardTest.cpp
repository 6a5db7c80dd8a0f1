// The closing rules over a scripted main window: the question before work goes and what each
// answer lets go, the guard while it is up, a logout held up by a transfer or an editor dialog,
// and the close that ends the session.
#include "app/WorkGuard.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <string>

#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "core/SharedState.h"
#include "link/LinkWindows.h"
#include "platform/FakeRadio.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/SerialLines.h"
#include "platform/Session.h"
#include "platform/VirtualClock.h"
#include "ui/AppState.h"
#include "ui/OpenEditors.h"
#include "ui/ScriptedHost.h"

namespace torvane::app {
namespace {

using platform::MsgAnswer;

constexpr char kModifiedQuestion[] = "File has been modified, save it now?";
// A byte that belongs to no region.
constexpr std::size_t kUnownedByte = 0x3900;

// A radio on COM1 that a transfer can start on. The clock never runs, so the transfer waits
// for the radio's first reply until it is stopped.
struct RadioOnCom1 {
    RadioOnCom1() {
        lines.lines.target = &radio;
        lines.lines.map[0] = radio.device;
    }
    platform::ScopedVirtualClock clock;
    platform::FakeRadio radio{clock.clock, 49};
    platform::ScopedSerialLines lines;
};

class WorkGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        platform::SetMessageBoxService(&messages_);
        platform::SetFileDialogService(&files_);
        Reset();
    }

    // A fresh guard over an image as a save leaves it: nothing would be lost.
    void Reset() {
        guard_.emplace(host_);
        host_.ClearCalls();
        host_.onStoreChannelGrid = {};
        host_.onEndChannelEdit = {};
        host_.editOpen = false;
        host_.editAsTyped = true;
        messages_.clear();
        files_.clear();
        QFile::remove(SavePath());
        SharedState& s = ui::Shared();
        s = SharedState{};
        s.modelCode = 49;
        s.comPortNumber = 1;
        s.currentFileName = "Untitled";
        InitImage(s);
        SetFreqLimits(s);
        SaveImageCopy(s);
    }

    void TearDown() override {
        link::StopTransfers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetMessageBoxService(nullptr);
        platform::SetFileDialogService(nullptr);
    }

    // Work that only the grid holds until it is stored.
    void EditInTheGrid() {
        host_.onStoreChannelGrid = [] {
            SharedState& s = ui::Shared();
            s.image[kUnownedByte] = s.savedImage[kUnownedByte] ^ 0x5A;
        };
    }

    QString SavePath() const { return folder_.filePath(QStringLiteral("radio.rk")); }

    QStringList Texts() const {
        QStringList texts;
        for (const platform::MessageRequest& box : messages_.shown()) {
            texts << box.text;
        }
        return texts;
    }

    QTemporaryDir folder_;
    platform::ScriptedMessageBoxService messages_;
    platform::ScriptedFileDialogService files_;  // cancels every dialog unless told otherwise
    test::ScriptedHost host_;
    std::optional<WorkGuard> guard_;
};

// Closing and the commands that replace the image ask where work would be lost, the grid's
// edits not yet stored counted: Yes goes on only once the save is written, No goes on, Cancel
// stops. A close ends the grid's edit first; a command has had it ended by the dispatch.
TEST_F(WorkGuardTest, TheQuestionLetsWorkGoOnlyWhenSavedOrLetGo) {
    const struct {
        const char* name;
        bool edited;
        std::optional<MsgAnswer> answer;  // none: nothing is asked
        bool saveChosen;                  // the save dialog's answer; otherwise cancelled
        bool goesOn;
    } cases[] = {
        {"an edit, Yes", true, MsgAnswer::Yes, true, true},
        {"an edit, Yes, the save dialog cancelled", true, MsgAnswer::Yes, false, false},
        {"an edit, No", true, MsgAnswer::No, false, true},
        {"an edit, Cancel", true, MsgAnswer::Cancel, false, false},
        {"nothing changed", false, std::nullopt, false, true},
    };
    const struct {
        const char* name;
        std::function<bool(WorkGuard&)> ask;
        QStringList before;  // the host's calls before the question
    } ways[] = {
        {"a close",
         [](WorkGuard& g) { return g.MayClose(); },
         {"EndChannelEdit", "StoreChannelGrid"}},
        {"a command that replaces the image",
         [](WorkGuard& g) { return g.MayReplaceImage(); },
         {"StoreChannelGrid"}},
    };
    for (const auto& way : ways) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.name);
            Reset();
            if (c.edited) {
                EditInTheGrid();
            }
            if (c.answer) {
                messages_.answer(*c.answer);
            }
            if (c.saveChosen) {
                files_.answer(SavePath());
            }

            EXPECT_EQ(way.ask(*guard_), c.goesOn);
            EXPECT_EQ(host_.Calls().mid(0, way.before.size()), way.before);
            EXPECT_EQ(Texts(), c.answer ? QStringList{kModifiedQuestion} : QStringList());
            EXPECT_EQ(files_.requests().size(), c.answer == MsgAnswer::Yes ? 1U : 0U);
            EXPECT_EQ(QFileInfo::exists(SavePath()), c.saveChosen);
            // Only a written save makes the work saved.
            EXPECT_EQ(UnsavedChanges(ui::Shared()), c.edited && !c.saveChosen);
        }
    }
}

// A value the grid corrected as its edit ended stops the close before anything is stored or
// asked: the user sees the corrected cell first.
TEST_F(WorkGuardTest, ACorrectedCellStopsTheCloseUnasked) {
    EditInTheGrid();
    host_.editAsTyped = false;
    EXPECT_FALSE(guard_->MayClose());
    EXPECT_EQ(host_.Calls(), QStringList{"EndChannelEdit"});
    EXPECT_TRUE(messages_.shown().empty());
}

// While the question or its save dialog is open, a second close waits for the answer and a
// logout is cancelled, asking nothing more; once answered, the next close asks again.
TEST_F(WorkGuardTest, WhileTheQuestionIsUpNoOtherCloseOrLogoutGoesOn) {
    EditInTheGrid();
    bool acted = false;
    bool secondClose = true;
    platform::ScriptedLogoutRequest logout(true);
    // The save from the question ends the grid's edit: the user's focus is free then.
    host_.onEndChannelEdit = [&] {
        if (messages_.shown().size() == 1 && !acted) {
            acted = true;
            secondClose = guard_->MayClose();
            guard_->LogoutRequested(logout);
        }
    };
    messages_.answer(MsgAnswer::Yes);
    EXPECT_FALSE(guard_->MayClose());  // the save dialog cancelled
    ASSERT_TRUE(acted);
    EXPECT_FALSE(secondClose);
    EXPECT_TRUE(logout.cancelled());
    EXPECT_EQ(Texts(), QStringList{kModifiedQuestion});

    messages_.clear();
    messages_.answer(MsgAnswer::No);
    EXPECT_TRUE(guard_->MayClose());
    EXPECT_EQ(Texts(), QStringList{kModifiedQuestion});
}

// A transfer would be cut off with the session and an editor dialog would drop its edits:
// where the manager lets the program ask, the logout is cancelled with a message that names
// what is open; without leave, only the transfer is reported as not done. Either way nothing of
// the grid is committed or stored, and the question does not come.
TEST_F(WorkGuardTest, ALogoutWaitsForATransferOrAnEditorDialog) {
    const RadioOnCom1 radio;
    const QString editorTitle = QStringLiteral("Two-Tone Setting");
    const struct {
        const char* name;
        bool transfer;
        bool leave;
        bool cancelled;
        QString message;
    } cases[] = {
        {"a transfer", true, true, true,
         QStringLiteral("A transfer with the radio is running. Log out again when the transfer "
                        "has ended.")},
        {"a transfer, no leave to ask", true, false, true, QString()},
        {"an editor dialog", false, true, true,
         QStringLiteral("The window \"%1\" holds changes not yet applied. Close it with OK or "
                        "Cancel, then log out again.")
             .arg(editorTitle)},
        {"an editor dialog, no leave to ask", false, false, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditInTheGrid();
        host_.editOpen = true;
        host_.ClearCalls();
        messages_.clear();
        QDialog editor(host_.DialogOwner());
        if (c.transfer) {
            link::StartEmbeddedRead(host_);
            ASSERT_TRUE(link::TransferRunning());
            host_.ClearCalls();
        } else {
            editor.setWindowTitle(editorTitle);
            ui::CountAsEditor(editor);
            editor.show();
        }
        messages_.answer(MsgAnswer::Ok);
        platform::ScriptedLogoutRequest request(c.leave);
        guard_->LogoutRequested(request);

        EXPECT_EQ(request.interactionAsked(), 1);
        EXPECT_EQ(request.cancelled(), c.cancelled);
        EXPECT_EQ(Texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_TRUE(host_.Calls().isEmpty());
        EXPECT_EQ(link::TransferRunning(), c.transfer);
        link::StopTransfers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Where nothing can be lost the manager is not kept waiting for leave to ask; an open cell
// editor holds an edit, so its commit waits for that leave.
TEST_F(WorkGuardTest, ALogoutAsksForLeaveOnlyWhereWorkCouldBeLost) {
    const struct {
        const char* name;
        bool cellEditorOpen;
        bool edited;
        bool interactionAsked;
    } cases[] = {
        {"nothing changed", false, false, false},
        {"an open cell editor", true, false, true},
        {"an edit in the grid", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        host_.editOpen = c.cellEditorOpen;
        if (c.edited) {
            EditInTheGrid();
        }
        messages_.answer(MsgAnswer::No);
        platform::ScriptedLogoutRequest request(true);
        guard_->LogoutRequested(request);
        EXPECT_EQ(request.interactionAsked(), c.interactionAsked ? 1 : 0);
        EXPECT_FALSE(request.cancelled());
        EXPECT_EQ(Texts(), c.edited ? QStringList{kModifiedQuestion} : QStringList());
        // The commit comes only with the leave to ask.
        EXPECT_EQ(host_.Count("EndChannelEdit"), c.interactionAsked ? 1 : 0);
    }
}

// An answer at the manager's request stands only for the close its Die brings: a later close
// asks as before. At the Die the transfers stop, and the close asks nothing and commits nothing.
TEST_F(WorkGuardTest, OnlyTheCloseThatEndsTheSessionLetsWorkGoUnasked) {
    const RadioOnCom1 radio;
    EditInTheGrid();

    messages_.answer(MsgAnswer::No);
    platform::ScriptedLogoutRequest request(true);
    guard_->LogoutRequested(request);
    EXPECT_FALSE(request.cancelled());
    EXPECT_EQ(Texts(), QStringList{kModifiedQuestion});

    messages_.clear();
    messages_.answer(MsgAnswer::Cancel);
    EXPECT_FALSE(guard_->MayClose());
    EXPECT_EQ(Texts(), QStringList{kModifiedQuestion});

    link::StartEmbeddedRead(host_);
    ASSERT_TRUE(link::TransferRunning());
    messages_.clear();
    host_.ClearCalls();
    guard_->SessionEnds();
    EXPECT_FALSE(link::TransferRunning());
    EXPECT_TRUE(guard_->MayClose());
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_TRUE(host_.Calls().isEmpty());
    EXPECT_TRUE(UnsavedChanges(ui::Shared()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // before the radio
}

}  // namespace
}  // namespace torvane::app
