// A text that reaches a box without its focus (an assistive technology, a script) had no
// leave: OK, and every other commit, runs the boxes' leave rules first in tab order, so what
// the dialog stores is what typing and leaving each box in turn would have stored, and a
// refusal keeps the dialog open. A hidden box takes no such text.
#include <QAccessible>
#include <QComboBox>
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

// The text box of a dialog's field: a line edit, or an editable list's.
QLineEdit* TextBox(QDialog& dialog, const char* name) {
    if (auto* list = dialog.findChild<QComboBox*>(Q(name))) {
        return list->lineEdit();
    }
    return dialog.findChild<QLineEdit*>(Q(name));
}

void SetFromOutside(QDialog& dialog, const char* name, const char* text) {
    QAccessible::queryAccessibleInterface(TextBox(dialog, name))
        ->setText(QAccessible::Value, Q(text));
}

// A user's pick of entry `index` of the list `name`.
void Choose(QDialog& dialog, const char* name, int index) {
    auto* list = dialog.findChild<QComboBox*>(Q(name));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

void Click(QDialog& dialog, const char* name) {
    dialog.findChild<QPushButton*>(Q(name))->click();
}

TEST_F(LeaveAtOkTest, TextSetWithoutTheFocusIsLeftAtOk) {
    const NumberFormat persian{"\u066b", "\u066c"};
    using Boxes = std::vector<std::pair<const char*, const char*>>;  // name, text
    using Act = std::function<void(QDialog&)>;
    // Puts `text` into the box `name` as the dialog itself would, before the set.
    const auto put = [](const char* name, const char* text) {
        return [=](QDialog& d) { TextBox(d, name)->setText(Q(text)); };
    };
    const QString idLength = QStringLiteral("ID Length shonld be 5");
    const struct {
        const char* command;
        NumberFormat fmt;
        std::function<void()> open;  // before the dialog opens
        Act before;
        Boxes sets;        // set in this order while another control has the focus
        Act commit;        // what then commits; OK when none
        QStringList said;  // what the leave rules and OK say
        bool refused;      // the dialog stays open
        Boxes after;       // once the dialog is opened again
    } cases[] = {
        {"miChannel Edit",
         {},
         {},
         {},
         {{"txtTxFreq", "999"}},
         {},
         {QStringLiteral("Frequency is out of range")},
         false,
         {{"txtTxFreq", "489.99500"}}},
        {"miChannel Edit",
         {},
         {},
         {},
         {{"txtTxFreq", "438.12345"}},
         {},
         {},
         false,
         {{"txtTxFreq", "438.12000"}}},
        // The memories that end in the own ID ("001" at first) follow it.
        {"miDTMF",
         {},
         {},
         put("Txtdtmf_0", "5*001"),
         {{"TxtID", "45"}},
         {},
         {},
         false,
         {{"TxtID", "450"}, {"Txtdtmf_0", "5*450"}}},
        // The composer writes into the memory left last, also one whose text came from outside.
        {"miDTMF",
         {},
         {},
         put("TxtID", "001"),
         {{"Txtdtmf_3", "123"}},
         [this](QDialog& d) {
             modals_.expect(QString(), [](QDialog& composer) { Click(composer, "CmdOK"); });
             Click(d, "Command1");
             Click(d, "CmdOK");
         },
         {},
         false,
         {{"Txtdtmf_3", "000*001"}}},
        // The codes that end in the self ID follow it.
        {"mi5Tone",
         {},
         {},
         put("Text5", "E612345"),
         {{"TxtID", "54321"}},
         {},
         {},
         false,
         {{"TxtID", "54321"}, {"Text5", "E654321"}}},
        // The end code's repeated tones, which only its leave writes as "E".
        {"mi5Tone", {}, {}, {}, {{"Text6", "998877"}}, {}, {}, false, {{"Text6", "9E8E7E"}}},
        // The information ID is written into its group when left: showing another group and
        // this one again brings it back.
        {"mi5Tone",
         {},
         {},
         {},
         {{"Text4", "1A"}},
         [](QDialog& d) {
             Choose(d, "Combo1_10", 1);
             Choose(d, "Combo1_10", 0);
             Click(d, "CmdOK");
         },
         {},
         false,
         {{"Text4", "1A"}}},
        // A short self ID stops the switch to another group or function, as it stops OK.
        {"mi5Tone",
         {},
         {},
         {},
         {{"TxtID", "12"}},
         [](QDialog& d) {
             auto* function = d.findChild<QComboBox*>(QStringLiteral("Combo1_11"));
             const int shown = function->currentIndex();
             Choose(d, "Combo1_10", 1);
             Choose(d, "Combo1_11", (shown + 1) % function->count());
             EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("Combo1_10"))->currentIndex(), 0);
             EXPECT_EQ(function->currentIndex(), shown);
             Click(d, "CmdOK");
         },
         {idLength, idLength, idLength},
         true,
         {}},
        // The composer builds its code from the self ID as the ID's leave takes it: a short one
        // keeps it shut, and the begin code as it was.
        {"mi5Tone",
         {},
         {},
         [&](QDialog& d) {
             put("TxtID", "12345")(d);
             put("Text5", "E612345")(d);
         },
         {{"TxtID", "123"}},
         [this](QDialog& d) {
             modals_.expect(QString(), [](QDialog& composer) {
                 Choose(composer, "Combo1", 2);  // PTT ID: "E6" and the self ID
                 Click(composer, "CmdOK");
             });
             Click(d, "Command2");
             EXPECT_FALSE(modals_.pending().isEmpty()) << "the composer opened";
             modals_.clear();
             SetFromOutside(d, "TxtID", "12345");
             Click(d, "CmdOK");
         },
         {idLength},
         false,
         {{"TxtID", "12345"}, {"Text5", "E612345"}}},
        // The password box is hidden while its check box is off.
        {"miFunction Setting",
         {},
         {},
         {},
         {{"Text2", "999"}},
         {},
         {},
         false,
         {{"Text2", "000000"}}},
        // An empty slot: the receive frequency's new channel fills the transmit frequency and
        // the encode tone, and then each takes its own text, as typing them in turn would.
        {"miChannel Edit",
         {},
         [this] { Grid::Get(Window()).setCurrentCell(2, 1); },
         {},
         {{"txtRXFreq", "\u0664\u0664\u0660"},
          {"txtTxFreq", "\u0664\u0665\u0660"},
          {"Combo1_4", "\u0666\u0667"}},
         {},
         {},
         false,
         {{"txtRXFreq", "440.00000"}, {"txtTxFreq", "450.00000"}, {"Combo1_4", "67.0"}}},
        {"miChannel Edit",
         persian,
         {},
         {},
         {{"txtRXFreq", "439\u066b3"}},
         {},
         {},
         false,
         {{"txtRXFreq", "439\u066b30000"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.sets.front().first + " " +
                     c.sets.front().second);
        if (&c == cases || c.fmt.decimal != ui::Shared().numberFormat.decimal) {
            ui::Shared().numberFormat = c.fmt;
            PutChannel();
        }
        if (c.open) {
            c.open();
        }
        messages_.clear();
        InDialog(c.command, [&](QDialog& dialog) {
            if (c.before) {
                c.before(dialog);
            }
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("CmdOK"));
            ok->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(ok->hasFocus());
            for (const auto& [name, text] : c.sets) {
                QLineEdit* box = TextBox(dialog, name);
                ASSERT_NE(box, nullptr) << name;
                const QString old = box->text();
                SetFromOutside(dialog, name, text);
                // A shown box takes the text; a hidden one nothing.
                EXPECT_EQ(box->text() != old, box->isVisibleTo(&dialog)) << name;
            }
            if (c.commit) {
                c.commit(dialog);
            } else {
                ok->click();
            }
            EXPECT_EQ(dialog.isVisible(), c.refused);
        });
        QStringList said;
        for (const platform::MessageRequest& box : messages_.shown()) {
            said << box.text;
        }
        EXPECT_EQ(said, c.said);
        InDialog(c.command, [&](QDialog& dialog) {
            for (const auto& [name, text] : c.after) {
                EXPECT_EQ(TextBox(dialog, name)->text(), Q(text)) << name;
            }
            dialog.reject();
        });
    }
    ui::Shared().numberFormat = {};
}

}  // namespace
}  // namespace torvane::app
