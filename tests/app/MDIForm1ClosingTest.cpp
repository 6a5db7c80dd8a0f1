// The main window's closing and the session: the shut-down and the settings it writes, the
// question before work is lost at a close or a command that replaces the image, a logout and
// the answers it takes, the transfers and editor dialogs that hold a logout, and the close that
// ends the session.
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "channels/frmChannel.h"
#include "core/ChannelFields.h"
#include "core/ChannelRecord.h"
#include "core/DataFile.h"
#include "core/FactoryChannels.h"
#include "core/ModelTable.h"
#include "link/LinkWindows.h"
#include "platform/Form.h"
#include "platform/SerialPort.h"
#include "platform/Session.h"

namespace torvane::app {
namespace {

using test::kModifiedQuestion;
using test::kUnownedByte;
using test::MainWindowTest;
using test::Shown;
using test::TypeNewChannel;
using Grid = platform::Form<channels::frmChannel>;

// --- shut-down ---

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray DataFileBytes(const Image& image) {
    ByteBuffer bytes;
    EXPECT_TRUE(EncodeDataFile(image, bytes));
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

TEST_F(MainWindowTest, ShutDownStoresTheGridAndWritesTheSettings) {
    Start();
    TypeNewChannel(Grid::Get(Window()), 1);
    ui::Shared().modelCode = 100;  // from a data file: written as it stands
    ui::Shared().language = 1;
    messages_.answer(platform::MsgAnswer::No);  // the edit goes unsaved
    Window().MainBar_ToolClick(QStringLiteral("miExit"));
    EXPECT_FALSE(Window().isVisible());
    // The grid stored its edit before the question.
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 1), "446.00000");
    EXPECT_EQ(messages_.shown().size(), 1U);
    EXPECT_EQ(ReadSetting("Model"), "100");
    EXPECT_EQ(ReadSetting("language"), "1");

    // The next start replaces the invalid code.
    CloseWindow();
    Start();
    EXPECT_EQ(ui::Shared().modelCode, 49);
    EXPECT_EQ(ui::Shared().language, 1);
}

TEST_F(MainWindowTest, TheWindowsOwnCloseButtonShutsDownTheSameWay) {
    Start();
    ui::Shared().modelCode = 3;
    SetFreqLimits(ui::Shared());  // as a change of the model leaves it
    Window().close();
    EXPECT_TRUE(messages_.shown().empty());
    EXPECT_EQ(ReadSetting("Model"), "3");
    EXPECT_EQ(ReadSetting("Language"), "0");
    EXPECT_FALSE(Grid::IsLoaded());
}

// Clears what the scripted services saw, then queues the closing question's answer and the
// save dialog's, where a case gives them.
void ScriptAnswers(platform::ScriptedMessageBoxService& messages,
                   platform::ScriptedFileDialogService& files,
                   std::optional<platform::MsgAnswer> answer,
                   const std::optional<QString>& saveAs) {
    messages.clear();
    files.clear();
    if (answer) {
        messages.answer(*answer);
    }
    if (saveAs) {
        files.answer(*saveAs);
    }
}

// Closing asks where work would be lost, by Exit and by the window manager's close (the
// close box) alike; the program ends only when the work is saved or let go.
TEST_F(MainWindowTest, ClosingAsksBeforeWorkIsLostAndEndsOnlyWhenTheAnswerLetsIt) {
    using platform::MsgAnswer;
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("radio.rk"));
    const QString opened = folder.filePath(QStringLiteral("opened.rk"));
    auto click = [this](const char* key) { Window().MainBar_ToolClick(QString::fromLatin1(key)); };
    struct Case {
        const char* name;
        std::function<void()> before;     // after start-up
        std::optional<MsgAnswer> answer;  // none: nothing is asked
        std::optional<QString> saveAs;    // the save dialog's answer; none: cancelled
        bool ends;
        bool edited = false;  // the grid holds a typed channel
    };
    const auto edit = [this] { TypeNewChannel(Grid::Get(Window()), 1); };
    const Case cases[] = {
        {"an edit, Yes", edit, MsgAnswer::Yes, saved, true, true},
        {"an edit, Yes, the save dialog cancelled", edit, MsgAnswer::Yes, std::nullopt, false,
         true},
        {"an edit, No", edit, MsgAnswer::No, std::nullopt, true, true},
        {"an edit, Cancel (Esc, the question closed)", edit, MsgAnswer::Cancel, std::nullopt, false,
         true},
        {"a byte changed outside the grid", [] { ui::Shared().image[kUnownedByte] ^= 0xFF; },
         MsgAnswer::Cancel, std::nullopt, false},
        {"right after start-up", [] {}, std::nullopt, std::nullopt, true},
        {"after New",
         [&] {
             messages_.answer(MsgAnswer::Ok);
             click("miNew");
         },
         std::nullopt, std::nullopt, true},
        {"an opened file, nothing changed",
         [&] {
             files_.answer(opened);
             messages_.answer(MsgAnswer::No);  // the start-up image's question
             click("miOpen");
             ASSERT_EQ(ui::Shared().currentFileName, opened.toStdString());
         },
         std::nullopt, std::nullopt, true},
        {"a saved edit",
         [&] {
             edit();
             files_.answer(saved);
             click("miSave As");
         },
         std::nullopt, std::nullopt, true},
    };
    const struct {
        const char* name;
        std::function<void(MDIForm1&)> close;
    } ways[] = {
        {"Exit", [](MDIForm1& w) { w.MainBar_ToolClick(QStringLiteral("miExit")); }},
        {"the window manager",
         [](MDIForm1& w) {
             QCloseEvent event;
             QApplication::sendEvent(w.windowHandle(), &event);
         }},
    };
    {
        SharedState file;
        file.modelCode = 49;
        LoadFactoryChannels(file);
        QFile out(opened);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(DataFileBytes(file.image));
    }
    for (const auto& way : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + ": " + c.name);
            QFile::remove(saved);
            StartAfresh();
            c.before();
            ScriptAnswers(messages_, files_, c.answer, c.saveAs);
            const bool savedBefore = QFileInfo::exists(saved);
            way.close(Window());
            const Image after = ui::Shared().image;

            if (c.answer) {
                ASSERT_EQ(messages_.shown().size(), 1U);
                const platform::MessageRequest& ask = messages_.shown()[0];
                EXPECT_EQ(ask.text, kModifiedQuestion);
                EXPECT_EQ(ask.title, "");
                EXPECT_EQ(ask.buttons, platform::MsgButtons::YesNoCancel);
                EXPECT_EQ(ask.icon, platform::MsgIcon::Exclamation);
            } else {
                EXPECT_TRUE(messages_.shown().empty());
            }
            // Yes saves as Save does: Save As for an image without a file.
            EXPECT_EQ(files_.requests().size(), c.answer == MsgAnswer::Yes ? 1U : 0U);
            EXPECT_EQ(QFileInfo::exists(saved), savedBefore || c.saveAs.has_value());
            if (c.saveAs) {
                EXPECT_EQ(FileBytes(saved), DataFileBytes(after));
                EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 1), "446.00000");
            }
            EXPECT_EQ(Window().isVisible(), !c.ends);
            EXPECT_EQ(ReadSetting("Model").empty(), !c.ends);  // written only at the end
            if (!c.ends) {
                // Everything as it was: the grid open, holding the edit.
                ASSERT_TRUE(Grid::IsLoaded());
                if (c.edited) {
                    EXPECT_EQ(Grid::Get(Window()).cellText(1, kColRx), "446.00000");
                }
            }
        }
    }
}

// The factory channels and a read replace the whole image: where work would be lost they ask
// Open's question first (Yes goes on only once the save is written, No goes on, Cancel
// stops); the read then asks its own confirmation. An image nobody changed is not asked about.
TEST_F(MainWindowTest, FactoryChannelsAndAReadAskBeforeUnsavedWorkGoes) {
    using platform::MsgAnswer;
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("radio.rk"));
    const QString readQuestion =
        QStringLiteral("Read data from radio.\r\nDo you wish to continue?");
    const struct {
        const char* name;
        bool edited;
        std::optional<MsgAnswer> answer;  // none: nothing is asked
        std::optional<QString> saveAs;    // the save dialog's answer; none: cancelled
        bool goesOn;
    } cases[] = {
        {"an edit, Yes", true, MsgAnswer::Yes, saved, true},
        {"an edit, Yes, the save dialog cancelled", true, MsgAnswer::Yes, std::nullopt, false},
        {"an edit, No", true, MsgAnswer::No, std::nullopt, true},
        {"an edit, Cancel", true, MsgAnswer::Cancel, std::nullopt, false},
        {"no edit", false, std::nullopt, std::nullopt, true},
    };
    for (const char* key : {"miIni", "miRead"}) {
        const bool read = std::string_view(key) == "miRead";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(key) + ": " + c.name);
            QFile::remove(saved);
            StartAfresh();
            channels::frmChannel& grid = Grid::Get(Window());
            if (c.edited) {
                TypeNewChannel(grid, 1);
            }
            ScriptAnswers(messages_, files_, c.answer, c.saveAs);
            messages_.answer(MsgAnswer::Cancel);  // the read's confirmation
            Window().MainBar_ToolClick(QString::fromLatin1(key));

            QStringList expected;
            if (c.answer) {
                expected << QString::fromLatin1(kModifiedQuestion);
            }
            if (read && c.goesOn) {
                expected << readQuestion;
            }
            QStringList shown;
            for (const platform::MessageRequest& box : messages_.shown()) {
                shown << box.text;
            }
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(files_.requests().size(), c.answer == MsgAnswer::Yes ? 1U : 0U);
            EXPECT_EQ(QFileInfo::exists(saved), c.saveAs.has_value());
            if (c.saveAs) {
                const QByteArray bytes = FileBytes(saved);
                Image inFile{};
                ASSERT_EQ(DecodeDataFile(
                              std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size())),
                              inFile),
                          DataFileError::None);
                EXPECT_NE(Record(inFile, 1)[0], 0);  // the edit is in the file
            }
            // The factory channels put their preset into slot 1; a cancelled read leaves the
            // edit, and so does every command that stopped.
            const bool replaced = !read && c.goesOn;
            if (replaced) {
                EXPECT_EQ(grid.cellText(1, kColRx), "435.32500");
            } else if (c.edited) {
                EXPECT_EQ(grid.cellText(1, kColRx), "446.00000");
            }
            test::FlushDeletes();
        }
    }
}

// A logout asks as closing does, where the session manager lets the program ask: Yes saves
// and lets the logout go on once the file is written, No lets it go on, Cancel stops it. The
// close that the manager's Die then brings asks no more. Where nothing would be lost the
// manager is not asked for leave; without leave nothing is committed, asked or written.
TEST_F(MainWindowTest, ALogoutAsksAsClosingDoesAndGoesOnOnlyWhenTheAnswerLetsIt) {
    using platform::MsgAnswer;
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("radio.rk"));
    const struct {
        const char* name;
        bool edited;
        bool interactionAllowed;
        std::optional<MsgAnswer> answer;  // none: nothing is asked
        std::optional<QString> saveAs;    // the save dialog's answer; none: cancelled
        bool cancelled;
    } cases[] = {
        {"an edit, Yes", true, true, MsgAnswer::Yes, saved, false},
        {"an edit, Yes, the save dialog cancelled", true, true, MsgAnswer::Yes, std::nullopt, true},
        {"an edit, No", true, true, MsgAnswer::No, std::nullopt, false},
        {"an edit, Cancel", true, true, MsgAnswer::Cancel, std::nullopt, true},
        {"no edit", false, true, std::nullopt, std::nullopt, false},
        {"an edit, no leave to ask", true, false, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(saved);
        StartAfresh();
        channels::frmChannel& grid = Grid::Get(Window());
        if (c.edited) {
            TypeNewChannel(grid, 1);
        }
        const Image before = ui::Shared().image;
        ScriptAnswers(messages_, files_, c.answer, c.saveAs);
        platform::ScriptedLogoutRequest request(c.interactionAllowed);
        ASSERT_EQ(session_.request(request), 1);  // the main window answers the manager

        EXPECT_EQ(request.interactionAsked(), c.edited ? 1 : 0);
        EXPECT_EQ(request.cancelled(), c.cancelled);
        EXPECT_EQ(messages_.shown().size(), c.answer ? 1U : 0U);
        if (c.answer && !messages_.shown().empty()) {
            EXPECT_EQ(messages_.shown()[0].text, kModifiedQuestion);
            EXPECT_EQ(messages_.shown()[0].buttons, platform::MsgButtons::YesNoCancel);
        }
        EXPECT_EQ(files_.requests().size(), c.answer == MsgAnswer::Yes ? 1U : 0U);
        EXPECT_EQ(QFileInfo::exists(saved), c.saveAs.has_value());
        if (c.saveAs) {
            EXPECT_EQ(FileBytes(saved), DataFileBytes(ui::Shared().image));
            EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 1), "446.00000");
        }
        // A logout never closes the window itself; the settings wait for the close.
        EXPECT_TRUE(Window().isVisible());
        EXPECT_TRUE(ReadSetting("Model").empty());
        if (!c.interactionAllowed) {
            EXPECT_TRUE(grid.textEditorVisible());  // not even committed
            EXPECT_EQ(ui::Shared().image, before);
            continue;
        }
        if (c.cancelled) {
            EXPECT_EQ(grid.cellText(1, kColRx), "446.00000");
            continue;
        }
        // The close that ends the session: the user has answered already.
        messages_.clear();
        EXPECT_EQ(session_.endSession(), 1);
        EXPECT_TRUE(messages_.shown().empty());
        EXPECT_FALSE(Window().isVisible());
    }
}

// An answer at the manager's request lets the work go only for the close that its Die brings.
// Qt tells the program neither a checkpoint from a logout nor that a logout was called off, so
// after either a later close asks as before; the Die's close asks nothing, also where the
// manager gave no leave to ask at its request.
TEST_F(MainWindowTest, AnAnswerToTheSessionManagerLetsGoOnlyForTheCloseThatEndsTheSession) {
    using platform::MsgAnswer;
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("radio.rk"));
    const struct {
        const char* name;
        bool interactionAllowed;
        std::optional<MsgAnswer> answer;  // at the request; none: nothing is asked
        std::optional<QString> saveAs;
        bool sessionEnds;  // the Die follows; otherwise the user closes later
        bool closeAsks;
    } cases[] = {
        {"a checkpoint, or a logout another program calls off, answered No", true, MsgAnswer::No,
         std::nullopt, false, true},
        {"the same answered Yes, saved", true, MsgAnswer::Yes, saved, false, false},
        {"a logout answered No, then the Die", true, MsgAnswer::No, std::nullopt, true, false},
        {"a logout without leave to ask, then the Die", false, std::nullopt, std::nullopt, true,
         false},
        {"a request without leave to ask, then a close", false, std::nullopt, std::nullopt, false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartAfresh();
        TypeNewChannel(Grid::Get(Window()), 1);
        ScriptAnswers(messages_, files_, c.answer, c.saveAs);
        platform::ScriptedLogoutRequest request(c.interactionAllowed);
        ASSERT_EQ(session_.request(request), 1);
        EXPECT_FALSE(request.cancelled());
        EXPECT_EQ(Shown(messages_, 1320), c.answer.has_value());
        ASSERT_TRUE(Window().isVisible());

        messages_.clear();
        messages_.answer(MsgAnswer::Cancel);
        if (c.sessionEnds) {
            EXPECT_EQ(session_.endSession(), 1);
        } else {
            Window().MainBar_ToolClick(QStringLiteral("miExit"));
        }
        EXPECT_EQ(Shown(messages_, 1320), c.closeAsks);
        EXPECT_EQ(messages_.shown().size(), c.closeAsks ? 1U : 0U);
        EXPECT_EQ(Window().isVisible(), c.closeAsks);
        EXPECT_EQ(ReadSetting("Model").empty(), c.closeAsks);  // written only at the end
    }
}

class SilentLine final : public platform::SerialPort {
public:
    std::optional<platform::OpenFailure> open(const std::string&, int) override {
        open_ = true;
        return std::nullopt;
    }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    void clearInput() override {}
    void clearOutput() override {}
    bool write(const Frame&) override { return true; }
    std::vector<std::uint8_t> readAll() override { return {}; }
    void setReceiveThreshold(int) override {}

private:
    bool open_ = false;
};

// A transfer would be cut off with the session and an editor dialog would drop its edits:
// where the manager lets the program ask, a logout then is cancelled with a message that says
// what is open; where it gives no leave, only the transfer is reported as not done. Either
// way the Die ends the program at once: the transfer stops and nothing asks.
TEST_F(MainWindowTest, ALogoutWaitsForATransferOrAnEditorDialog) {
    using platform::MsgAnswer;
    // A line that takes every frame and never answers: the transfer runs until it is stopped
    // (a time-out's question, should one come, is answered Retry).
    lines_.make = [] { return std::make_unique<SilentLine>(); };
    lines_.map[0] = "/dev/ttyUSB0";
    const struct {
        const char* name;
        const char* key;
        const char* dialogClass;
        bool transfer;
    } opened[] = {
        {"a read", "miRead", "torvane::link::frmClone", true},
        {"a write", "miWrite", "torvane::link::frmClone", true},
        {"the channel editor", "miChannel Edit", "torvane::channels::frmEdit", false},
        {"a function dialog", "miFunction Setting", "torvane::functions::frmOption", false},
        {"a signalling dialog", "mi2Tone", "torvane::signalling::frm2Tone", false},
    };
    enum class Then { Request, RequestWithoutLeave, Die };
    for (const auto& o : opened) {
        for (const Then then : {Then::Request, Then::RequestWithoutLeave, Then::Die}) {
            SCOPED_TRACE(std::string(o.name) + ", " +
                         (then == Then::Request               ? "a request"
                          : then == Then::RequestWithoutLeave ? "a request without leave"
                                                              : "the Die"));
            StartAfresh();
            messages_.clear();
            messages_.answer(MsgAnswer::Ok);  // a transfer's confirmation
            bool handled = false;
            modals_.expect(QString::fromLatin1(o.dialogClass), [&](QDialog& dialog) {
                handled = true;
                ASSERT_EQ(link::TransferRunning(), o.transfer);
                messages_.clear();
                if (then == Then::Die) {
                    EXPECT_EQ(session_.endSession(), 1);
                    EXPECT_FALSE(link::TransferRunning());
                    EXPECT_FALSE(dialog.isVisible());
                    EXPECT_TRUE(messages_.shown().empty());
                    return;
                }
                const bool leave = then == Then::Request;
                platform::ScriptedLogoutRequest request(leave);
                ASSERT_EQ(session_.request(request), 1);
                EXPECT_EQ(request.cancelled(), leave || o.transfer);
                if (leave) {
                    ASSERT_EQ(messages_.shown().size(), 1U);
                    const QString expected = o.transfer
                                                 ? QStringLiteral(
                                                       "A transfer with the radio is running. Log "
                                                       "out again when the transfer has ended.")
                                                 : QStringLiteral(
                                                       "The window \"%1\" holds changes not yet "
                                                       "applied. Close it with OK or Cancel, then "
                                                       "log out again.")
                                                       .arg(dialog.windowTitle());
                    EXPECT_EQ(messages_.shown()[0].text, expected);
                    EXPECT_FALSE(dialog.windowTitle().isEmpty());
                } else {
                    EXPECT_TRUE(messages_.shown().empty());
                }
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(link::TransferRunning(), o.transfer);
                link::StopTransfers();  // the user waits for the transfer's end
            });
            Window().MainBar_ToolClick(QString::fromLatin1(o.key));
            EXPECT_TRUE(handled);
            EXPECT_EQ(Window().isVisible(), then != Then::Die);
            EXPECT_EQ(ReadSetting("Model").empty(), then != Then::Die);
            test::FlushDeletes();
        }
    }
}

}  // namespace
}  // namespace torvane::app
