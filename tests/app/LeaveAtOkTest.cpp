// A text that reaches a box without its focus (an assistive technology, a script) had no
// leave: OK runs the box's leave rule first, so what the dialog stores is what leaving the
// box would have stored, and a refusal keeps the dialog open.
#include <QAccessible>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "channels/frmChannel.h"
#include "core/NumberFormat.h"
#include "platform/Form.h"
#include "support/QtText.h"

namespace torvane::app {
namespace {

using Grid = platform::Form<channels::frmChannel>;
using test::MainWindowTest;
using test::Q;

class LeaveAtOkTest : public MainWindowTest {
protected:
    // Runs `command` and hands its dialog to `act`.
    void InDialog(const char* command, const std::function<void(QDialog&)>& act) {
        const bool opened =
            RunWithModal([&] { Window().MainBar_ToolClick(QString::fromLatin1(command)); },
                         [&](QWidget* modal) {
                             auto* dialog = qobject_cast<QDialog*>(modal);
                             ASSERT_NE(dialog, nullptr);
                             act(*dialog);
                         });
        test::FlushDeletes();
        EXPECT_TRUE(opened) << command;
    }
    // A channel in slot 1 at 438 MHz, typed into the grid of a new start and committed.
    void PutChannel() {
        Start();
        channels::frmChannel& grid = Grid::Get(Window());
        grid.setCurrentCell(1, 1);
        QKeyEvent first(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QStringLiteral("4"));
        QApplication::sendEvent(grid.ChannelGrid(), &first);
        ASSERT_TRUE(grid.textEditorVisible());
        grid.TxtChannel()->setText(QStringLiteral("438"));
        Window().EndChannelEdit();
        ASSERT_EQ(grid.cellText(1, 1),
                  QString::fromStdString(FormatFixed(43800000, 5, ui::Shared().numberFormat)));
    }
};

TEST_F(LeaveAtOkTest, TextSetWithoutTheFocusIsLeftAtOk) {
    const NumberFormat persian{"\u066b", "\u066c"};
    using Boxes = std::vector<std::pair<const char*, const char*>>;  // name, text
    // Puts `text` into the box `name` as the dialog itself would, before the set.
    const auto put = [](const char* name, const char* text) {
        return [=](QDialog& d) { d.findChild<QLineEdit*>(Q(name))->setText(Q(text)); };
    };
    const struct {
        const char* command;
        NumberFormat fmt;
        std::function<void(QDialog&)> before;
        const char* box;
        const char* text;     // set into the box while another has the focus
        const char* message;  // what the leave rule says, if anything
        bool refused;         // the dialog stays open
        Boxes after;          // once the dialog is opened again
    } cases[] = {
        {"miChannel Edit",
         {},
         {},
         "txtTxFreq",
         "999",
         "Frequency is out of range",
         false,
         {{"txtTxFreq", "489.99500"}}},
        {"miChannel Edit",
         {},
         {},
         "txtTxFreq",
         "438.12345",
         nullptr,
         false,
         {{"txtTxFreq", "438.12000"}}},
        {"mi2Tone", {}, {}, "Text1_0", "5000", nullptr, false, {{"Text1_0", "3116.0"}}},
        // The memories that end in the own ID ("001" at first) follow it.
        {"miDTMF",
         {},
         put("Txtdtmf_0", "5*001"),
         "TxtID",
         "45",
         nullptr,
         false,
         {{"TxtID", "450"}, {"Txtdtmf_0", "5*450"}}},
        // The codes that end in the self ID follow it; an ID of another length is refused.
        {"mi5Tone",
         {},
         put("Text5", "E612345"),
         "TxtID",
         "54321",
         nullptr,
         false,
         {{"TxtID", "54321"}, {"Text5", "E654321"}}},
        {"mi5Tone", {}, {}, "TxtID", "12", "ID Length shonld be 5", true, {{"TxtID", "54321"}}},
        {"miChannel Edit",
         persian,
         {},
         "txtRXFreq",
         "439\u066b3",
         nullptr,
         false,
         {{"txtRXFreq", "439\u066b30000"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.box + " " + c.text);
        if (&c == cases || c.fmt.decimal != ui::Shared().numberFormat.decimal) {
            ui::Shared().numberFormat = c.fmt;
            PutChannel();
        }
        messages_.clear();
        InDialog(c.command, [&](QDialog& dialog) {
            if (c.before) {
                c.before(dialog);
            }
            auto* box = dialog.findChild<QLineEdit*>(Q(c.box));
            ASSERT_NE(box, nullptr);
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("CmdOK"));
            ok->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(ok->hasFocus());
            QAccessible::queryAccessibleInterface(box)->setText(QAccessible::Value, Q(c.text));
            ASSERT_EQ(box->text(), Q(c.text));
            ok->click();
            EXPECT_EQ(dialog.isVisible(), c.refused);
        });
        QStringList said;
        for (const platform::MessageRequest& box : messages_.shown()) {
            said << box.text;
        }
        EXPECT_EQ(said, c.message != nullptr ? QStringList{Q(c.message)} : QStringList{});
        InDialog(c.command, [&](QDialog& dialog) {
            for (const auto& [name, text] : c.after) {
                EXPECT_EQ(dialog.findChild<QLineEdit*>(Q(name))->text(), Q(text)) << name;
            }
            dialog.reject();
        });
    }
    ui::Shared().numberFormat = {};
}

}  // namespace
}  // namespace torvane::app
