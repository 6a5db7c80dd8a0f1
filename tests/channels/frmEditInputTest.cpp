// The channel editor under real mouse and key events, pastes, an assistive technology and the
// locale's decimal mark: what reaches each box passes its rule, and OK stores what it shows.
#include "channels/frmEdit.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <functional>
#include <string>
#include <utility>

#include "EditFixture.h"
#include "core/ToneTable.h"
#include "support/PasteRoutesTesting.h"

namespace torvane::channels {
namespace {

// ---------------------------------------------------------------------------------------
// Real mouse and key events

// A click where the user's pointer would land: through the window, so that an open list
// takes it first, as it does on screen.
void ClickAt(QWidget* w, QPoint at = {}) {
    QWidget* window = w->window();
    if (at.isNull()) {
        at = w->rect().center();
    }
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(window, at));
}

// Keys go where the application sends them: the open list, else the focused control.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}
void PressKeys(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        QTest::keyClick(static_cast<QWidget*>(nullptr), *c);
    }
}

// Every way out of a tone box with its list open normalises the typed tone once, and OK
// stores what the box then shows, in the grid and in the record alike: also the first leave
// after the dialog opened, when the list takes the focus for the first time.
TEST_F(EditTest, ATypedToneIsNormalisedAndSavedHoweverTheBoxIsLeft) {
    // Tab and Enter move on to the encode box, as Tab does everywhere.
    constexpr auto Next = [](frmEdit& e) -> QWidget* { return e.Combo1(kEncode); };
    const struct {
        const char* how;
        std::function<void(frmEdit&)> leave;
        QWidget* (*focusAfter)(frmEdit&);  // where the focus stands before OK is pressed
    } ways[] = {
        {"two clicks on the name box",
         [](frmEdit& e) {
             ClickAt(e.txtAlias());  // only closes the list
             ClickAt(e.txtAlias());
         },
         [](frmEdit& e) -> QWidget* { return e.txtAlias(); }},
        {"Tab in the open list", [](frmEdit&) { Press(Qt::Key_Tab); }, Next},
        {"Shift+Tab in the open list", [](frmEdit&) { Press(Qt::Key_Backtab, Qt::ShiftModifier); },
         [](frmEdit& e) -> QWidget* { return e.Combo1(kPower); }},
        {"Enter in the open list", [](frmEdit&) { Press(Qt::Key_Return); }, Next},
        {"the list closed, then Tab",
         [](frmEdit& e) {
             ClickAt(e.txtAlias());
             Press(Qt::Key_Tab);
         },
         Next},
        // OK takes the focus, and so leaves the box, before it saves.
        {"a click on OK closing the list, then OK", [](frmEdit& e) { ClickAt(e.CmdOK()); },
         [](frmEdit& e) -> QWidget* { return e.Combo1(kDecode); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        PutChannel(70, "150.00000");
        SetChannelTone(ui::Shared(), FreqKind::Rx, 70, "67.0");
        frmEdit& e = Open(70, true);
        QComboBox* decode = e.Combo1(kDecode);
        ASSERT_EQ(decode->currentText(), "67.0");
        QLineEdit* edit = decode->lineEdit();
        ClickAt(edit, QPoint(edit->width() - 2, edit->height() / 2));  // selects the text
        ASSERT_TRUE(decode->hasFocus());
        ASSERT_EQ(edit->selectedText(), "67.0");
        PressKeys("D12");
        ASSERT_TRUE(decode->view()->isVisible());
        ASSERT_EQ(decode->currentText(), "D12");

        way.leave(e);
        EXPECT_FALSE(decode->view()->isVisible());
        QWidget* focus = way.focusAfter(e);
        EXPECT_TRUE(focus->hasFocus());
        if (focus != decode) {
            EXPECT_EQ(decode->currentText(), "D012N");
        }
        ClickAt(e.CmdOK());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EditForm::IsLoaded());
        EXPECT_EQ(Grid().cellText(70, kColDecode), "D012N");
        EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Rx, 70), "D012N");
    }
}

// A click into a text box or a tone box selects its whole text, so typing replaces a full
// stored frequency, name or tone instead of being refused at the box's length.
TEST_F(EditTest, AClickIntoATextBoxSelectsItsWholeText) {
    PutChannel(71, "150.00000", "155.00000");
    SetChannelName(image(), 71, "ABCDEFG");
    frmEdit& e = Open(71, true);
    const struct {
        QLineEdit* box;
        const char* typed;
    } cases[] = {
        {e.txtTxFreq(), "44"}, {e.txtAlias(), "XY"}, {e.txtRXFreq(), "44"},  // each from another
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString());
        const QString stored = c.box->text();
        ASSERT_FALSE(c.box->hasFocus());
        ClickAt(c.box, QPoint(c.box->width() / 2, c.box->height() / 2));
        ASSERT_TRUE(c.box->hasFocus());
        EXPECT_EQ(c.box->selectedText(), stored);
        PressKeys(c.typed);
        EXPECT_EQ(c.box->text(), Q(c.typed));
    }
    // The tone boxes alike, by a click on the text, or on the arrow, which opens the list, also
    // in a box that has the focus with the caret behind its text: "D" goes in only over the
    // whole text, and a digit replaces it.
    for (const bool arrow : {false, true}) {
        for (const int i : {kDecode, kEncode}) {
            SCOPED_TRACE(std::to_string(i) + (arrow ? " arrow" : " text"));
            QComboBox* tone = e.Combo1(i);
            tone->setEditText(QStringLiteral("67.0"));
            QLineEdit* edit = tone->lineEdit();
            if (arrow) {
                tone->setFocus(Qt::TabFocusReason);
                edit->end(false);
                ClickAt(tone, QPoint(tone->width() - 4, tone->height() / 2));
                EXPECT_TRUE(tone->view()->isVisible());
            } else {
                ClickAt(edit, QPoint(edit->width() / 2, edit->height() / 2));
            }
            ASSERT_EQ(e.focusWidget(), tone);  // the open list has the keys
            EXPECT_EQ(edit->selectedText(), "67.0");
            PressKeys(arrow ? "7" : "D1");
            EXPECT_EQ(tone->currentText(), arrow ? "7" : "D1");
            tone->hidePopup();
            ClickAt(e.txtAlias());
        }
    }
}

// A channel emptied by its receive box greys its other boxes; none of them takes a paste by
// any road, and OK still stores the empty record.
TEST_F(EditTest, GreyedBoxesOfAnEmptiedChannelTakeNoPaste) {
    PutChannel(49, "150.00000", "155.00000");
    frmEdit& e = Open(49, true);
    Retype(e.txtRXFreq(), "");
    Key(e.txtRXFreq(), Qt::Key_Backspace);
    Focus(e.txtAlias());  // leaving the box runs InitNullChannel
    ASSERT_FALSE(e.txtTxFreq()->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("1"));
    const struct {
        const char* what;
        QLineEdit* edit;
        QWidget* keys;
    } boxes[] = {{"transmit", e.txtTxFreq(), e.txtTxFreq()},
                 {"name", e.txtAlias(), e.txtAlias()},
                 {"decode tone", e.Combo1(kDecode)->lineEdit(), e.Combo1(kDecode)},
                 {"encode tone", e.Combo1(kEncode)->lineEdit(), e.Combo1(kEncode)}};
    for (const auto& b : boxes) {
        EXPECT_FALSE(test::PasteByEveryRoad(b.edit, b.keys)) << b.what;
        EXPECT_EQ(b.edit->text(), "") << b.what;
    }
    e.CmdOK_Click();
    EXPECT_TRUE(std::ranges::all_of(Rec(49), [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(Grid().cellText(49, kColName), "");
}

// Text that an assistive technology sets into a box passes the box's rule, as a paste does:
// a name keeps its printable ASCII characters only, and what OK stores is what the box shows;
// a greyed box takes none.
TEST_F(EditTest, TextSetByAnAssistiveTechnologyPassesTheBoxRule) {
    PutChannel(50, "150.00000", "155.00000");
    frmEdit& e = Open(50, true);
    QAccessibleInterface* name = QAccessible::queryAccessibleInterface(e.txtAlias());
    ASSERT_NE(name, nullptr);
    name->setText(QAccessible::Value, Q("\u00e9\u4e2d~\u00ff"));
    EXPECT_EQ(e.txtAlias()->text(), "~");
    e.txtTxFreq()->setEnabled(false);
    QAccessible::queryAccessibleInterface(e.txtTxFreq())->setText(QAccessible::Value, Q("1"));
    EXPECT_EQ(e.txtTxFreq()->text(), "155.00000");
    e.txtTxFreq()->setEnabled(true);
    e.CmdOK_Click();
    EXPECT_EQ(Grid().cellText(50, kColName), "~");
    EXPECT_EQ(GetChannelName(image(), 50), "~      ");
    EXPECT_EQ(Grid().cellText(50, kColTx), "155.00000");
}

// A tone set into a box that does not have the focus (by an assistive technology) is
// normalised at OK as a leave would normalise it: the grid shows what the image holds.
TEST_F(EditTest, ToneSetWithoutTheFocusIsNormalisedAtOk) {
    const struct {
        const char* decode;  // set into the decode box, over "88.5"
        const char* encode;  // set into the encode box, over "D023N"
        const char* decodeAfter;
        const char* encodeAfter;
    } cases[] = {
        {"300", "67.05", "88.5", "D023N"},  // no table entry: the tone it had
        {"d23", "67", "D023N", "67.0"},
        {"D999i", "254.1", "D777I", "254.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decode);
        PutChannel(56, "150.00000", "150.00000");
        SetChannelTone(ui::Shared(), FreqKind::Rx, 56, "88.5");
        SetChannelTone(ui::Shared(), FreqKind::Tx, 56, "D023N");
        frmEdit& e = Open(56, true);
        Focus(e.txtAlias());
        for (const auto& [box, text] :
             {std::pair{e.Combo1(kDecode), c.decode}, std::pair{e.Combo1(kEncode), c.encode}}) {
            QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(box->lineEdit());
            ASSERT_NE(edit, nullptr);
            edit->setText(QAccessible::Value, Q(text));
            EXPECT_EQ(box->currentText(), Q(text).toUpper());
        }
        EXPECT_EQ(QApplication::focusWidget(), e.txtAlias());
        e.CmdOK_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Grid().cellText(56, kColDecode), c.decodeAfter);
        EXPECT_EQ(Grid().cellText(56, kColEncode), c.encodeAfter);
        EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Rx, 56), c.decodeAfter);
        EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Tx, 56), c.encodeAfter);
        CloseEditor();
    }
}

// In a decimal-comma locale the number boxes take "," as they take "."; the record holds the
// same tone and frequency as in a "." locale.
TEST_F(EditTest, DecimalCommaLocaleTakesPointAndCommaInTheNumberBoxes) {
    Load(52, 0);  // 350 to 511.995 MHz
    SharedState& s = ui::Shared();
    s.numberFormat = {",", "."};
    s.toneTable = BuildToneTable(0, s.numberFormat);
    const struct {
        const char* text;
        bool pasted;
        const char* tone;  // as the "." locale reads the record
    } cases[] = {
        {"67.0", false, "67.0"}, {"67,0", false, "67.0"}, {"88.5", false, "88.5"},
        {"88,5", false, "88.5"}, {"67.0", true, "67.0"},  {"67,0", true, "67.0"},
        {"88.5", true, "88.5"},  {"88,5", true, "88.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.pasted ? " pasted" : " typed"));
        s.numberFormat = {",", "."};
        s.toneTable = BuildToneTable(0, s.numberFormat);
        PutChannel(51, "430,00000");
        frmEdit& e = Open(51, true);
        Retype(e.txtRXFreq(), "438,125");
        EXPECT_EQ(e.txtRXFreq()->text(), "438,125");
        QComboBox* decode = e.Combo1(kDecode);
        Focus(decode);
        decode->lineEdit()->selectAll();
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(Q(c.text));
            QTest::keyClick(decode, Qt::Key_V, Qt::ControlModifier);
        } else {
            Type(decode, c.text);
        }
        decode->hidePopup();
        EXPECT_EQ(decode->currentText(), Q(c.text));
        e.CmdOK_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.numberFormat = kPoint;
        s.toneTable = BuildToneTable(0, kPoint);
        EXPECT_EQ(GetChannelTone(s, FreqKind::Rx, 51), c.tone);
        EXPECT_EQ(GetChannelFreq(s, FreqKind::Rx, 51), "438.12500");
        CloseEditor();
    }
}

// Under a locale whose decimal mark is neither "." nor "," (U+066B, Arabic) the number boxes
// take that mark too: a frequency and a tone typed, pasted, or copied from what a box shows
// are stored as they read.
TEST_F(EditTest, TheLocaleOwnMarkIsTypedAndPastedBackAsTheBoxesShowIt) {
    Load(49, 0);  // 400 to 489.995 MHz
    SharedState& s = ui::Shared();
    const NumberFormat arabic{"\u066b", "\u066c"};
    const QString mark = QString(QChar(0x066B));
    enum class Road { Typed, Pasted, CopiedFromTx };
    const struct {
        Road road;
        const char* what;
    } roads[] = {{Road::Typed, "typed"}, {Road::Pasted, "pasted"}, {Road::CopiedFromTx, "copied"}};
    for (const auto& r : roads) {
        SCOPED_TRACE(r.what);
        s.numberFormat = arabic;
        s.toneTable = BuildToneTable(0, arabic);
        PutChannel(54, "430\u066b00000", "438\u066b12500");
        frmEdit& e = Open(54, true);
        QLineEdit* rx = e.txtRXFreq();
        if (r.road == Road::CopiedFromTx) {
            e.txtTxFreq()->selectAll();
            e.txtTxFreq()->copy();
        } else {
            QGuiApplication::clipboard()->setText("438" + mark + "125");
        }
        Focus(rx);
        rx->selectAll();
        if (r.road == Road::Typed) {
            Type(rx, "438");
            TypeChar(rx, "\u066b");
            Type(rx, "125");
        } else {
            QTest::keyClick(rx, Qt::Key_V, Qt::ControlModifier);
        }
        QComboBox* decode = e.Combo1(kDecode);
        Focus(decode);
        decode->lineEdit()->selectAll();
        if (r.road == Road::Typed) {
            Type(decode, "67");
            TypeChar(decode, "\u066b");
            Type(decode, "0");
        } else {
            QGuiApplication::clipboard()->setText("67" + mark + "0");
            QTest::keyClick(decode, Qt::Key_V, Qt::ControlModifier);
        }
        decode->hidePopup();
        Focus(e.txtAlias());
        EXPECT_EQ(e.txtRXFreq()->text(), "438" + mark + "12500");
        EXPECT_EQ(decode->currentText(), "67" + mark + "0");
        EXPECT_TRUE(boxes_.shown().empty());
        e.CmdOK_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Grid().cellText(54, kColRx), "438" + mark + "12500");
        s.numberFormat = kPoint;
        s.toneTable = BuildToneTable(0, kPoint);
        EXPECT_EQ(GetChannelFreq(s, FreqKind::Rx, 54), "438.12500");
        EXPECT_EQ(GetChannelTone(s, FreqKind::Rx, 54), "67.0");
        CloseEditor();
    }
}

// Under a "." locale the number boxes take "," as the decimal point too, as the grid does.
TEST_F(EditTest, APointLocaleTakesACommaAsTheDecimalPointInTheNumberBoxes) {
    Load(49, 0);  // 400 to 489.995 MHz
    PutChannel(53, "430.00000", "430.00000");
    frmEdit& e = Open(53, true);
    Retype(e.txtRXFreq(), "438,125");
    EXPECT_EQ(e.txtRXFreq()->text(), "438,125");
    Retype(e.txtTxFreq(), "439,1");
    QComboBox* decode = e.Combo1(kDecode);
    Focus(decode);
    decode->lineEdit()->selectAll();
    Type(decode, "88,5");
    decode->hidePopup();
    Focus(e.txtAlias());
    EXPECT_EQ(e.txtRXFreq()->text(), "438.12500");
    EXPECT_EQ(e.txtTxFreq()->text(), "439.10000");
    EXPECT_EQ(decode->currentText(), "88.5");
    EXPECT_TRUE(boxes_.shown().empty());
    e.CmdOK_Click();
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 53), "438.12500");
    EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Rx, 53), "88.5");
}

// Enter on a focused button presses it; in a field it moves on (KeyFiltersOfTheBoxes).
TEST_F(EditTest, EnterOnAFocusedButtonPressesIt) {
    PutChannel(52, "150.00000");
    const struct {
        QPushButton* (frmEdit::*button)() const;
        const char* name;  // in the grid after the dialog closed
    } cases[] = {{&frmEdit::CmdCannel, ""}, {&frmEdit::CmdOK, "KEPT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmEdit& e = Open(52, true);
        Retype(e.txtAlias(), "KEPT");
        QPushButton* button = (e.*c.button)();
        Focus(button);
        Key(button, Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EditForm::IsLoaded());
        EXPECT_EQ(Grid().cellText(52, kColName), c.name);
    }
}

}  // namespace
}  // namespace torvane::channels
