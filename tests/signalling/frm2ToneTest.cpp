/*
 * Tests of the two-tone dialog frm2Tone, each run end to end through the scripted modal runner. A
 * test opens the dialog as the program's bar does, drives its widgets with keys, mouse clicks, the
 * clipboard and accessibility calls, and after OK compares the image bytes with what the fields
 * showed. Image, number format and language live in ui::Shared(), which every test shares, so
 * tests that switch the number format set it back to kPoint. Changes turns two images into a
 * sparse map of changed offsets, so a test can name exactly the bytes an OK writes. Open queues
 * its expectation before OpenTwoTone runs the dialog, then flushes deferred deletes so the next
 * Open starts fresh.
 */
#include "signalling/frm2Tone.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/ChannelEditRules.h"
#include "core/DefaultImage.h"
#include "core/FieldCodec.h"
#include "core/ModelTable.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "platform/ModalDialogs.h"
#include "platform/Twips.h"
#include "signalling/SignallingWindows.h"
#include "support/ModalDialogFixture.h"
#include "support/QtText.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/ScriptedHost.h"

namespace torvane::signalling {
namespace {

// The point format, decimal mark first; tests that switch the shared format restore this one
// afterwards.
const NumberFormat kPoint{".", ","};

namespace r = region;

using Diff = std::map<std::size_t, int>;  // offset: the new byte
using test::Q;

// Walks both images in step and records each offset whose byte differs, with the byte from
// `after`; both images are the same size, so an empty map means no byte changed.
Diff Changes(const Image& before, const Image& after) {
    Diff d;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) {
            d[i] = after[i];
        }
    }
    return d;
}

// Gives each test a fresh shared state for model code 49, with the default image and its frequency
// limits.
class TwoToneTest : public test::ModalDialogTest {
protected:
    void SetUp() override {
        ModalDialogTest::SetUp();
        SharedState& s = ResetShared(49);
        InitImage(s);
        SetFreqLimits(s);
    }

    Image& image() { return ui::Shared().image; }

    // Opens the dialog as the bar does and runs `act` in it while it is shown and active.
    void Open(const std::function<void(frm2Tone&)>& act) {
        // The handler captures `act` by reference; this holds because OpenTwoTone runs the dialog
        // modally and returns only after it has closed, while `act` is still alive.
        modals_.expect(QStringLiteral("torvane::signalling::frm2Tone"), [&act](QDialog& d) {
            // The dialog is made active and waited for, because focus-out commits and
            // select-on-entry only behave as for a user in an active window.
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            act(static_cast<frm2Tone&>(d));
        });
        OpenTwoTone(host_);
        // Destroys the dialog that just closed before any later Open creates a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Rows are numbered from 1 as the dialog numbers them (row 1 shows code 0), so the model index
    // is row - 1.
    static QPoint CellCentre(frm2Tone& w, int row, int column) {
        return w.MSHFlexGrid1()
            ->visualRect(w.MSHFlexGrid1()->model()->index(row - 1, column))
            .center();
    }
    static void ClickCell(frm2Tone& w, int row, int column) {
        QTest::mouseClick(w.MSHFlexGrid1()->viewport(), Qt::LeftButton, {},
                          CellCentre(w, row, column));
    }
    // A key typed on a widget, as the keyboard sends it.
    static void Type(QWidget* target, int key, const QString& text) {
        // Press and release are sent straight to the widget with the given text, bypassing QTest's
        // key-to-text mapping, so Key_unknown can carry any text, such as the Arabic decimal mark.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &release);
    }
    static void Enter(QWidget* target) { Type(target, Qt::Key_Return, Q("\r")); }
    static void Esc(QWidget* target) { Type(target, Qt::Key_Escape, Q("\x1b")); }
    // Opens the editor on a cell by Enter and replaces its text by typing.
    static void Edit(frm2Tone& w, int row, int column, const char* text) {
        // Enter opens the editor only while the grid has focus; the assert ends this helper if it
        // did not open. Selecting all and erasing with Backspace before typing makes the typed
        // text replace the cell's text.
        w.SetCurrentCell({row, column});
        w.MSHFlexGrid1()->setFocus();
        Enter(w.MSHFlexGrid1());
        ASSERT_TRUE(w.CellEditorOpen());
        w.Text2()->selectAll();
        Type(w.Text2(), Qt::Key_Backspace, Q("\b"));
        QTest::keyClicks(w.Text2(), Q(text));
    }

    test::ScriptedHost host_;
};

// OK with no edits still writes back what the loaded fields say, which differs from the default
// image in exactly the four listed bytes. It also makes the host select the tree item once and
// sets the current channel and column to 1.
TEST_F(TwoToneTest, DefaultImageLoadsAsItsBytesSayAndOkChangesFourBytes) {
    // The program's number format is the shared one (the system's at start), not QLocale's
    // default.
    QLocale::setDefault(QLocale(QLocale::German));
    const Image before = image();
    Open([](frm2Tone& w) {
        EXPECT_EQ(w.windowTitle(), Q("2 Tone"));
        EXPECT_EQ(w.SSTab1()->currentIndex(), 0);
        const char* tones[] = {"321.7", "928.1", "626.5", "2043.8"};
        const bool enabled[] = {true, true, false, false};
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(w.Text1(t)->text(), Q(tones[t])) << t;
            EXPECT_EQ(w.Text1(t)->isEnabled(), enabled[t]) << t;
        }
        const char* lists[] = {"0.5", "0.5", "1.0", "1000", "10.0", "A-B"};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(w.Combo1(i)->currentText(), Q(lists[i])) << i;
        }
        EXPECT_TRUE(w.Check1()->isChecked());
        // Row 1 shows code 0 and row 32 code 31; row 2 is an undefined code, so its tone cell is
        // empty.
        EXPECT_EQ(w.CellText(1, 0), Q("0"));
        EXPECT_EQ(w.CellText(32, 0), Q("31"));
        EXPECT_EQ(w.CellText(1, 1), Q("321.7"));
        EXPECT_EQ(w.CellText(1, 2), Q("928.1"));
        EXPECT_EQ(w.CellText(2, 1), Q(""));
        EXPECT_EQ(w.CurrentCell(), (GridCell{1, 1}));
        EXPECT_FALSE(w.CellEditorOpen());
        EXPECT_EQ(w.MSHFlexGrid1()->horizontalHeaderItem(0)->text(), Q("NO."));
        w.CmdOK()->click();
    });
    // Set back to C so later tests do not run under German.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Changes(before, image()),
              (Diff{{0x304, 0x3A}, {0x306, 0x14}, {0x307, 0x34}, {0xB00, 0x47}}));
    EXPECT_EQ(host_.Count(Q("SelectTreeItem1")), 1);
    EXPECT_EQ(ui::Shared().curChannel, 1);
    EXPECT_EQ(ui::Shared().curCol, 1);
}

// For each language the captions must equal the string table's text for the listed ids, while the
// window title and "Long C" stay the same in both.
TEST_F(TwoToneTest, CaptionsAndListsFollowTheLanguage) {
    for (const std::uint8_t language : {0, 1}) {
        // Set before Open, because the dialog builds its captions and lists when it is created.
        ui::Shared().language = language;
        const auto tr = [language](int id) {
            const std::string_view t = Text(id, language);
            return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
        };
        Open([&](frm2Tone& w) {
            EXPECT_EQ(w.windowTitle(), Q("2 Tone"));
            EXPECT_EQ(w.SSTab1()->tabText(0), tr(1124));
            EXPECT_EQ(w.SSTab1()->tabText(1), tr(1123));
            for (int i = 0; i < 7; ++i) {
                EXPECT_EQ(w.Label1(i)->text(), tr(1660 + i)) << i;
            }
            EXPECT_EQ(w.Label1(10)->text(), Q(TwoToneToneLabel(3, language).c_str()));
            EXPECT_EQ(w.Check1()->text(), tr(1490));
            EXPECT_EQ(w.CmdOK()->text(), tr(1093));
            EXPECT_EQ(w.CmdCannel()->text(), tr(1094));
            EXPECT_EQ(w.MSHFlexGrid1()->horizontalHeaderItem(3)->text(), tr(1559));
            EXPECT_EQ(w.Combo1(6)->itemText(2), tr(1876));
            EXPECT_EQ(w.Combo1(5)->itemText(14), Q("Long C"));
            w.CmdCannel()->click();
        });
    }
}

// Every number box of the dialog shows its numbers with the locale's separator and takes "."
// and "," alike as the decimal point, under any locale: the tones, the code grid's cells and
// the lists of times.
TEST_F(TwoToneTest, NumberBoxesShowTheLocaleSeparatorAndTakePointOrComma) {
    // The comma format swaps the marks: "," is the decimal and "." the grouping.
    const NumberFormat comma{",", "."};
    const struct {
        const NumberFormat& fmt;
        const char* toneA;     // tone A of the default image, as shown
        const char* duration;  // the first entry of Combo1(0)
        const char* code;      // "1000,5" typed into an empty code's tone 1
        const char* a;         // "1500.25" pasted into tone A
        const char* c;         // "1.234,5" typed into tone C
    } locales[] = {
        {comma, "321,7", "0,5", "1000,5", "1500,2", "288,0"},
        {kPoint, "321.7", "0.5", "1000.5", "1500.2", "288.0"},
    };
    for (const auto& l : locales) {
        SCOPED_TRACE(l.fmt.decimal);
        // The image is reset for each locale so the second pass starts from the default bytes
        // again.
        InitImage(ui::Shared());
        ui::Shared().numberFormat = l.fmt;
        Open([&l](frm2Tone& w) {
            EXPECT_EQ(w.Text1(0)->text(), Q(l.toneA));
            EXPECT_EQ(w.CellText(1, 1), Q(l.toneA));
            EXPECT_EQ(w.Combo1(0)->itemText(0), Q(l.duration));
            EXPECT_EQ(w.Combo1(kCallFormatCombo)->currentText(), Q("A-B"));  // detected as ever
            // "1000,5" is read with its comma as the decimal point under both formats.
            Edit(w, 2, 1, "1000,5");
            Enter(w.Text2());
            EXPECT_EQ(w.CellText(2, 1), Q(l.code));
            w.SSTab1()->setCurrentIndex(1);
            w.Text1(0)->setFocus();
            // "1500.25" keeps one decimal, 1500.2, the half rounding to even as in the tone box
            // test, and is stored as 15002 tenths.
            QGuiApplication::clipboard()->setText(Q("1500.25"));
            QTest::keyClick(w.Text1(0), Qt::Key_V, Qt::ControlModifier);
            w.Text1(1)->setFocus();
            EXPECT_EQ(w.Text1(0)->text(), Q(l.a));
            // Tone C is greyed by the default "A-B" format, so it is enabled by hand before it can
            // take keys.
            w.Text1(2)->setEnabled(true);
            w.Text1(2)->setFocus();
            // Both marks count as the decimal point, so "1.234,5" holds two of them and is
            // unreadable; the box then shows 288.0, as it does for "1.2.3".
            QTest::keyClicks(w.Text1(2), Q("1.234,5"));
            w.Text1(1)->setFocus();
            EXPECT_EQ(w.Text1(2)->text(), Q(l.c));
            w.CmdOK_Click();
        });
        // Tones are stored in tenths of a hertz, 1000.5 as 10005: little-endian in the code
        // records, big-endian in the tone table.
        EXPECT_EQ(ReadU16Le(Bytes(image(), r::TwoToneCodeRecord(1)).subspan(twotone::Tone1, 2)),
                  10005);
        EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneTone(0))), 15002);
        EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneTone(2))), 2880);
        // Under "A-B" the first decoder tone copies tone A. Its divider is 4800000 over the whole
        // hertz: 4800000 / 1500 = 3200.
        EXPECT_EQ(ReadU16Le(Bytes(image(), r::TwoToneDecoderTone1)), 15002);
        EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneDecoderDivider1)), 4800000 / 1500);
    }
    // Restores the point format for later tests.
    ui::Shared().numberFormat = kPoint;
}

// Under a locale whose decimal mark is neither "." nor "," (U+066B, Arabic), a tone shown
// with it is typed, pasted and copied back from box to box as it stands.
TEST_F(TwoToneTest, TheLocaleOwnMarkIsTypedAndPastedBackAsTheBoxesShowIt) {
    // U+066B is the decimal mark of this format and U+066C its grouping mark; the shared format is
    // set before Open.
    const QString mark = QString(QChar(0x066B));
    ui::Shared().numberFormat = {"\u066b", "\u066c"};
    Open([&mark](frm2Tone& w) {
        w.SSTab1()->setCurrentIndex(1);
        EXPECT_EQ(w.Text1(0)->text(), "321" + mark + "7");
        // Tone A copied into tone B.
        w.Text1(0)->setFocus();
        w.Text1(0)->selectAll();
        // The box's own text, mark included, goes to the clipboard; tone B must accept it back as
        // it stands.
        w.Text1(0)->copy();
        w.Text1(1)->setFocus();
        w.Text1(1)->selectAll();
        QTest::keyClick(w.Text1(1), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(w.Text1(1)->text(), "321" + mark + "7");
        // Tone C and a code's tone typed with the mark.
        w.Text1(2)->setEnabled(true);
        w.Text1(2)->setFocus();
        w.Text1(2)->selectAll();
        QTest::keyClicks(w.Text1(2), Q("500"));
        // The mark has no Qt key of its own, so it is sent as text on Key_unknown.
        Type(w.Text1(2), Qt::Key_unknown, mark);
        QTest::keyClicks(w.Text1(2), Q("5"));
        w.Text1(0)->setFocus();
        EXPECT_EQ(w.Text1(1)->text(), "321" + mark + "7");
        EXPECT_EQ(w.Text1(2)->text(), "500" + mark + "5");
        w.SSTab1()->setCurrentIndex(0);
        Edit(w, 2, 1, "1000");
        Type(w.Text2(), Qt::Key_unknown, mark);
        QTest::keyClicks(w.Text2(), Q("5"));
        Enter(w.Text2());
        EXPECT_EQ(w.CellText(2, 1), "1000" + mark + "5");
        w.CmdOK_Click();
    });
    // 3217 tenths: the pasted "321" + mark + "7" was read with the mark as the decimal point.
    EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneTone(1))), 3217);
    EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneTone(2))), 5005);
    EXPECT_EQ(ReadU16Le(Bytes(image(), r::TwoToneCodeRecord(1)).subspan(twotone::Tone1, 2)), 10005);
    ui::Shared().numberFormat = kPoint;
}

TEST_F(TwoToneTest, CraftedImageLoadsCorrectedAndOkWritesWhatTheFieldsSay) {
    Image& im = image();
    // Fills the tone region and the code table with a byte pattern so each field loads from bytes
    // the dialog never wrote; only the fields set below matter.
    for (std::size_t i = 0x300; i < 0x390; ++i) {
        im[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    for (std::size_t i = 0xB00; i < 0xD00; ++i) {
        im[i] = static_cast<std::uint8_t>(i * 5 + 1);
    }
    // Out-of-range tones are not clamped when loading: both 0x8123 and 31161, one tenth above
    // 3116.0, load as 288.0, while a typed 5000 is clamped to 3116.0.
    WriteU16Be(Bytes(im, r::TwoToneTone(0)), 0x8123);  // high bit: out of range
    WriteU16Be(Bytes(im, r::TwoToneTone(1)), 5000);
    WriteU16Be(Bytes(im, r::TwoToneTone(2)), 12000);
    WriteU16Be(Bytes(im, r::TwoToneTone(3)), 31161);       // just above the range
    // Decoder tones equal to tones C and B are what make the call format list load as "C-B".
    WriteU16Le(Bytes(im, r::TwoToneDecoderTone1), 12000);  // C
    WriteU16Le(Bytes(im, r::TwoToneDecoderTone2), 5000);   // B
    // A first duration of 4 loads as the list's "0.5" and OK writes 5 back, while the gap time of
    // 150 loads and is written back unchanged.
    im[r::TwoToneFirstDuration] = 4;
    im[r::TwoToneSecondDuration] = 101;
    im[r::TwoToneLongDuration] = 100;
    im[r::TwoToneGapTime] = 150;
    im[r::TwoToneAutoReset] = 251;
    im[r::TwoToneDecodeResponse] = 3;
    im[r::TwoToneSideTone] = 0x80;
    // Every free-map bit set marks every code empty; clearing the bits of codes 2 and 7 makes
    // those two alone load, in grid rows 3 and 8.
    std::fill_n(Bytes(im, r::TwoToneFreeMap).begin(), 4, 0xFF);
    // Code 2: tones 0.3 and 5.0 Hz, a name with a 0 byte; code 7: a name with 0xE9.
    SetMapBit(Bytes(im, r::TwoToneFreeMap), 2, false);
    SetMapBit(Bytes(im, r::TwoToneFreeMap), 7, false);
    auto code2 = Bytes(im, r::TwoToneCodeRecord(2));
    WriteU16Le(code2.subspan(twotone::Tone1, 2), 3);
    WriteU16Le(code2.subspan(twotone::Tone2, 2), 50);
    // A zero byte inside code 2's name makes its name cell show empty.
    code2[twotone::Name + 2] = 0;
    auto code7 = Bytes(im, r::TwoToneCodeRecord(7));
    WriteU16Le(code7.subspan(twotone::Tone1, 2), 10000);
    // A tone 2 of zero shows as an empty cell.
    WriteU16Le(code7.subspan(twotone::Tone2, 2), 0);
    // 0xE9 shows as "é" and OK writes the byte back unchanged; records are 16 bytes long from
    // 0xB00.
    const std::uint8_t name7[] = {'C', 'a', 'f', 0xE9, ' ', ' ', ' '};
    std::copy(std::begin(name7), std::end(name7), code7.begin() + twotone::Name);
    const Image before = im;

    Open([](frm2Tone& w) {
        const char* tones[] = {"288.0", "500.0", "1200.0", "288.0"};
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(w.Text1(t)->text(), Q(tones[t])) << t;
        }
        const char* lists[] = {"0.5", "0.5", "10.0", "15000", "0.0", "C-B", "None"};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(w.Combo1(i)->currentText(), Q(lists[i])) << i;
        }
        EXPECT_EQ(w.Combo1(3)->count(), 201);
        EXPECT_TRUE(w.Check1()->isChecked());
        const bool enabled[] = {false, true, true, false};
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(w.Text1(t)->isEnabled(), enabled[t]) << t;
        }
        EXPECT_EQ(w.CellText(3, 1), Q("0.3"));
        EXPECT_EQ(w.CellText(3, 2), Q("5.0"));
        EXPECT_EQ(w.CellText(3, 3), Q(""));
        EXPECT_EQ(w.CellText(8, 1), Q("1000.0"));
        EXPECT_EQ(w.CellText(8, 2), Q(""));
        EXPECT_EQ(w.CellText(8, 3), Q("Caf\u00e9   "));
        EXPECT_EQ(w.CellText(1, 1), Q(""));  // its map bit is set, whatever its bytes
        w.CmdOK_Click();
    });
    Image expected = before;
    // The expected image comes from the codec's own load and store over the same bytes, so OK must
    // write exactly what the fields say and nothing more.
    StoreTwoToneFields(expected, LoadTwoToneFields(before, kPoint), kPoint);
    EXPECT_EQ(Changes(before, image()), Changes(before, expected));
    EXPECT_EQ(image()[r::TwoToneFirstDuration], 5);
    EXPECT_EQ(image()[r::TwoToneGapTime], 150);
    EXPECT_EQ(image()[0xB00 + 16 * 7 + 11], 0xE9);
    // What SaveData never writes.
    std::vector<std::size_t> kept{0x30F};
    for (std::size_t i = 0x318; i < 0x320; ++i)
        kept.push_back(i);
    for (std::size_t i = 0x384; i < 0x390; ++i)
        kept.push_back(i);
    // The last byte of each 16-byte record lies outside the +0..+14 span that removing a code
    // zeroes.
    for (std::size_t c = 0; c < 32; ++c)
        kept.push_back(0xB00 + 16 * c + 15);
    for (std::size_t i : kept) {
        EXPECT_EQ(image()[i], before[i]) << i;
    }
}

// Edits in each part of the dialog, then Cancel or the close box: the image must stay byte for
// byte as before. Each close still makes the host select the tree item once, so two closes count
// 2.
TEST_F(TwoToneTest, CancelAndTheCloseBoxAfterEditsLeaveTheImage) {
    const Image before = image();
    const std::function<void(frm2Tone&)> closes[] = {
        [](frm2Tone& w) { w.CmdCannel()->click(); },
        [](frm2Tone& w) { w.close(); },
    };
    for (const auto& close : closes) {
        Open([&close](frm2Tone& w) {
            w.Combo1(0)->setCurrentIndex(20);
            w.Check1()->setChecked(false);
            w.Text1(0)->setText(Q("1500"));
            Edit(w, 2, 1, "700");
            Enter(w.Text2());
            // The committed edit already shows one decimal, "700.0", before it is thrown away.
            EXPECT_EQ(w.CellText(2, 1), Q("700.0"));
            close(w);
        });
        EXPECT_EQ(image(), before);
    }
    EXPECT_EQ(host_.Count(Q("SelectTreeItem1")), 2);
}

// Tone columns 1 and 2 open on a digit or ".", but not on a letter or "-". The name column opens
// on a letter, space or digit, but not on "é". Enter opens with the cell's text; a printable key
// opens with that key alone.
TEST_F(TwoToneTest, GridKeysOpenTheEditorByColumn) {
    struct Case {
        int column;
        int key;
        const char* text;
        bool opens;
        const char* editorText;  // right after opening
        int limit;
    };
    const Case cases[] = {
        {1, Qt::Key_5, "5", true, "5", 6},      {1, Qt::Key_Period, ".", true, ".", 6},
        {1, Qt::Key_A, "a", false, "", 0},      {1, Qt::Key_Return, "\r", true, "321.7", 6},
        {2, Qt::Key_Minus, "-", false, "", 0},  {2, Qt::Key_Return, "\r", true, "928.1", 6},
        {3, Qt::Key_A, "a", true, "a", 7},      {3, Qt::Key_Space, " ", true, " ", 7},
        {3, Qt::Key_5, "5", true, "5", 7},      {3, Qt::Key_Eacute, "\u00e9", false, "", 0},
        {3, Qt::Key_Return, "\r", true, "", 7},
    };
    Open([&cases](frm2Tone& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.column) + " " + c.text);
            w.SetCurrentCell({1, c.column});
            w.MSHFlexGrid1()->setFocus();
            Type(w.MSHFlexGrid1(), c.key, Q(c.text));
            ASSERT_EQ(w.CellEditorOpen(), c.opens);
            if (!c.opens) {
                continue;
            }
            EXPECT_TRUE(w.Text2()->hasFocus());
            EXPECT_EQ(w.Text2()->text(), Q(c.editorText));
            // The editor's own keys: letters only in the name, up to the column's limit.
            w.Text2()->selectAll();
            QTest::keyClicks(w.Text2(), Q("x12345678"));
            EXPECT_EQ(w.Text2()->text(), c.column == 3 ? Q("x123456") : Q("123456"));
            EXPECT_EQ(w.Text2()->MaxChars(), c.limit);
            Esc(w.Text2());
            EXPECT_FALSE(w.CellEditorOpen());
        }
        // A paste into the name takes one-byte characters up to the room left; into a tone,
        // digits, "." and ",".
        QGuiApplication::clipboard()->setText(Q("\u00e9\u20ac1.5 Hz, \u00e0b"));
        const struct {
            int column;
            const char* pasted;
        } pastes[] = {{3, "\u00e91.5 Hz"}, {1, "1.5,"}};
        for (const auto& p : pastes) {
            w.SetCurrentCell({1, p.column});
            Enter(w.MSHFlexGrid1());
            w.Text2()->clear();
            QTest::keyClick(w.Text2(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(w.Text2()->text(), Q(p.pasted)) << p.column;
            Esc(w.Text2());
        }
        // Not a cell of an empty code's tone 2 or name: its column 1.
        w.SetCurrentCell({4, 2});
        Type(w.MSHFlexGrid1(), Qt::Key_7, Q("7"));
        EXPECT_EQ(w.CurrentCell(), (GridCell{4, 1}));
        EXPECT_EQ(w.Text2()->text(), Q("7"));
        w.CmdCannel()->click();
    });
}

TEST_F(TwoToneTest, EnterMovesOnEscRestoresAndTheEditorStandsOverItsCell) {
    // Code 31 defined, so row 32's name cell can be edited.
    WriteTwoToneCode(image(), 31, {"500.0", "", "Last"}, kPoint);
    Open([](frm2Tone& w) {
        QTableWidget* g = w.MSHFlexGrid1();
        w.SetCurrentCell({1, 1});
        g->setFocus();
        Enter(g);
        // Left, top + 10, width - 30 and height - 30 twips of the cell, in the grid's page.
        QRect cell = g->visualRect(g->model()->index(0, 1));
        // visualRect is in viewport coordinates; mapping it into the editor's parent puts both
        // rectangles in the same coordinates.
        cell.moveTopLeft(g->viewport()->mapTo(w.Text2()->parentWidget(), cell.topLeft()));
        const auto px = [&w](int twips) { return platform::TwipsToPixels(twips, &w); };
        EXPECT_EQ(w.Text2()->geometry(), QRect(cell.left(), cell.top() + px(10),
                                               cell.width() - px(30), cell.height() - px(30)));
        EXPECT_EQ(w.OldCellText(), Q("321.7"));
        // Enter in the editor commits, closes it and moves one column right, wrapping from the
        // name to the next row's column 1. On row 1 the editor is reopened by Enter on the grid.
        const GridCell moves[] = {{1, 2}, {1, 3}, {2, 1}};
        for (const GridCell& next : moves) {
            Enter(w.Text2());
            EXPECT_FALSE(w.CellEditorOpen());
            EXPECT_TRUE(g->hasFocus());
            EXPECT_EQ(w.CurrentCell(), next);
            if (next.row == 1) {
                Enter(g);
            }
        }
        EXPECT_EQ(w.CellText(1, 1), Q("321.7"));
        // From the last row's name cell, Enter wraps round to row 1, column 1.
        w.SetCurrentCell({32, 3});
        Enter(g);
        Enter(w.Text2());
        EXPECT_EQ(w.CurrentCell(), (GridCell{1, 1}));

        // Esc puts back the text of the moment the editor opened.
        Type(g, Qt::Key_9, Q("9"));
        QTest::keyClicks(w.Text2(), Q("99"));
        Esc(w.Text2());
        EXPECT_FALSE(w.CellEditorOpen());
        EXPECT_TRUE(g->hasFocus());
        EXPECT_EQ(w.CellText(1, 1), Q("321.7"));
        w.CmdOK_Click();
    });
    EXPECT_EQ(ReadTwoToneCode(image(), 31, kPoint), (TwoToneCodeEntry{"500.0", "", "Last   "}));
}

// Tone input is handled as in the tone boxes: unreadable input gives 288.0, too high gives 3116.0,
// and two decimals round to one. An emptied tone 2 clears that cell only, while an emptied tone 1
// clears the whole row and removes the code.
TEST_F(TwoToneTest, CommitHoldsTonesAndAnEmptiedToneOneRemovesTheCode) {
    struct Case {
        int column;
        const char* typed;
        TwoToneCodeEntry row;
    };
    const Case cases[] = {
        {1, ".", {"288.0", "928.1", ""}},
        {1, "5000", {"3116.0", "928.1", ""}},
        {1, "1.2.3", {"288.0", "928.1", ""}},
        {1, "300.25", {"300.2", "928.1", ""}},
        {2, "", {"321.7", "", ""}},
        {3, "A b", {"321.7", "928.1", "A b"}},
        {1, "", {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + c.typed);
        Open([&c](frm2Tone& w) {
            Edit(w, 1, c.column, c.typed);
            Enter(w.Text2());
            for (int col = 1; col <= 3; ++col) {
                const std::string& want =
                    col == 1 ? c.row.tone1 : (col == 2 ? c.row.tone2 : c.row.name);
                EXPECT_EQ(w.CellText(1, col).toStdString(), want) << col;
            }
            w.CmdOK_Click();
        });
        TwoToneCodeEntry stored = c.row;
        if (!stored.name.empty()) {
            stored.name.resize(7, ' ');  // names are stored padded with blanks
        }
        EXPECT_EQ(ReadTwoToneCode(image(), 0, kPoint), stored);
        // The code counts as empty exactly when its tone 1 was emptied.
        EXPECT_EQ(TwoToneCodeEmpty(image(), 0), c.row.tone1.empty());
        // The image is reset so the next case edits code 0 as defined in the default image.
        InitImage(ui::Shared());
    }
    // The removed code: its bit set and +0..+14 zero.
    Open([](frm2Tone& w) {
        Edit(w, 1, 1, "");
        w.CmdOK_Click();
    });
    const auto record = Bytes(image(), r::TwoToneCodeRecord(0));
    EXPECT_TRUE(std::all_of(record.begin(), record.begin() + 15, [](auto b) { return b == 0; }));
}

// A left click opens the editor on the clicked cell. On an empty code's row it opens in column 1,
// with the tone limit of six characters.
TEST_F(TwoToneTest, MouseOpensTheEditorAndAnEmptyRowFromColumnOne) {
    Open([](frm2Tone& w) {
        ClickCell(w, 1, 2);
        EXPECT_TRUE(w.CellEditorOpen());
        EXPECT_EQ(w.CurrentCell(), (GridCell{1, 2}));
        EXPECT_EQ(w.Text2()->text(), Q("928.1"));
        // A click elsewhere commits the open edit first, then opens on the new cell.
        QTest::keyClicks(w.Text2(), Q("1000"));
        ClickCell(w, 6, 3);
        EXPECT_EQ(w.CellText(1, 2), Q("1000.0"));
        EXPECT_TRUE(w.CellEditorOpen());
        EXPECT_EQ(w.CurrentCell(), (GridCell{6, 1}));
        EXPECT_EQ(w.Text2()->MaxChars(), 6);
        // Another button does nothing.
        Esc(w.Text2());
        // A right click on a cell leaves the editor closed.
        QTest::mouseClick(w.MSHFlexGrid1()->viewport(), Qt::RightButton, {}, CellCentre(w, 2, 1));
        EXPECT_FALSE(w.CellEditorOpen());
        w.CmdCannel()->click();
    });
}

// Another window taking focus neither commits nor closes the editor, and the typed text survives
// the return. Switching to tab 1 hides the editor, yet OK still saves the edit.
TEST_F(TwoToneTest, AnotherWindowOrTab1TakingTheFocusCommitsNothing) {
    Open([](frm2Tone& w) {
        Edit(w, 1, 1, "700");
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_TRUE(w.CellEditorOpen());
        EXPECT_EQ(w.CellText(1, 1), Q("321.7"));
        other.close();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        EXPECT_TRUE(w.CellEditorOpen());
        EXPECT_EQ(w.Text2()->text(), Q("700"));
        // Tab 1 hides the editor's page: whether it committed on the way or is still open
        // unseen, OK saves the edit.
        w.SSTab1()->setCurrentIndex(1);
        EXPECT_FALSE(w.Text2()->isVisible());
        w.CmdOK_Click();
        EXPECT_FALSE(w.CellEditorOpen());
    });
    EXPECT_EQ(ReadTwoToneCode(image(), 0, kPoint).tone1, "700.0");
}

// Three routes to OK: the direct call, the button's click, and a real mouse click. Each must
// commit the open edit, store it once and select the tree item once; ClearCalls restarts the count
// for each route.
TEST_F(TwoToneTest, AnEditStillOpenAtOkIsSavedOnce) {
    const std::function<void(frm2Tone&)> oks[] = {
        [](frm2Tone& w) { w.CmdOK_Click(); },  // the focus stays in the editor
        [](frm2Tone& w) { w.CmdOK()->click(); },
        [](frm2Tone& w) { QTest::mouseClick(w.CmdOK(), Qt::LeftButton); },
    };
    for (const auto& ok : oks) {
        InitImage(ui::Shared());
        host_.ClearCalls();
        Open([&ok](frm2Tone& w) {
            // Row 4 is an empty code, so "1500" in column 1 defines code 3 with an empty tone 2
            // and name.
            Edit(w, 4, 1, "1500");
            ASSERT_TRUE(w.Text2()->hasFocus());
            ok(w);
            EXPECT_FALSE(w.CellEditorOpen());
            EXPECT_EQ(w.CellText(4, 1), Q("1500.0"));
        });
        EXPECT_EQ(ReadTwoToneCode(image(), 3, kPoint), (TwoToneCodeEntry{"1500.0", "", ""}));
        EXPECT_EQ(host_.Count(Q("SelectTreeItem1")), 1);
    }
}

// Leaving a tone box formats readable text with one decimal, rounding halves to even (300.25 to
// 300.2, 300.35 to 300.4). Unreadable or empty text gives 288.0, and anything above 3116.0 is
// clamped to it.
TEST_F(TwoToneTest, ToneBoxesHoldTheirToneWhenLeftAndAtOk) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"500", "500.0"}, {".", "288.0"},      {"1.2.3", "288.0"},  {"5000", "3116.0"},
        {"", "288.0"},    {"300.25", "300.2"}, {"300.35", "300.4"}, {"3116", "3116.0"},
    };
    Open([&cases](frm2Tone& w) {
        w.SSTab1()->setCurrentIndex(1);
        ui::BoundedLineEdit* a = w.Text1(0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            a->setFocus();
            EXPECT_EQ(a->selectedText(), a->text());  // entered: all its text selected
            // Backspace erases the selected text, so the typed text replaces it.
            Type(a, Qt::Key_Backspace, Q("\b"));
            QTest::keyClicks(a, Q(c.typed));
            w.Text1(1)->setFocus();
            EXPECT_EQ(a->text(), Q(c.shown));
        }
        // Keys: digits and "." only, six at most; Enter moves on.
        a->setFocus();
        // Letters and "-" are refused, and the sixth character fills the box: "999.55".
        QTest::keyClicks(a, Q("9a9-9.55678"));
        EXPECT_EQ(a->text(), Q("999.55"));
        Enter(a);
        EXPECT_TRUE(w.Text1(1)->hasFocus());
        EXPECT_EQ(a->text(), Q("999.6"));  // half to even
        // Still being edited at OK.
        w.Text1(1)->selectAll();
        QTest::keyClicks(w.Text1(1), Q("5000"));
        w.CmdOK_Click();
    });
    // 999.6 is stored as 9996. Tone B, still being edited at OK, is clamped to 3116.0 and stored
    // as 31160. Under "A-B" the second decoder tone copies B, with divider 4800000 / 3116 = 1540.
    EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneTone(0))), 9996);
    EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneTone(1))), 31160);
    EXPECT_EQ(ReadU16Le(Bytes(image(), r::TwoToneDecoderTone2)), 31160);
    EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneDecoderDivider2)), 4800000 / 3116);
}

// Under "A-B" boxes A and B are enabled, and under "C-D" (entry 8) boxes C and D. In each case the
// click goes to the first box, then the second, then back to the first, and every click must
// select the box's whole text.
TEST_F(TwoToneTest, AClickOnAToneBoxSelectsItsWholeTextAsTabDoes) {
    Open([](frm2Tone& w) {
        w.SSTab1()->setCurrentIndex(1);
        QComboBox* format = w.Combo1(5);
        // "A-B" enables the boxes A and B, "C-D" the boxes C and D.
        for (const auto& [entry, first] : {std::pair{0, 0}, std::pair{8, 2}}) {
            format->setCurrentIndex(entry);
            // setCurrentIndex alone does not run the enabling rule; emitting activated does, as a
            // user's pick would.
            emit format->activated(entry);
            for (int t : {first, first + 1, first}) {
                SCOPED_TRACE(t);
                ui::BoundedLineEdit* box = w.Text1(t);
                ASSERT_TRUE(box->isEnabled());
                // The click lands just inside the left edge at mid height, within the text area.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
                ASSERT_TRUE(box->hasFocus());
                EXPECT_EQ(box->selectedText(), box->text());
                EXPECT_FALSE(box->text().isEmpty());
            }
        }
        w.CmdCannel()->click();
    });
}

// Columns 0 to 2 keep their widths converted from twips; column 3 takes what is left, so the four
// widths add up to the viewport's width.
TEST_F(TwoToneTest, TheNameColumnFillsTheGridsWidth) {
    Open([](frm2Tone& w) {
        QTableWidget* grid = w.MSHFlexGrid1();
        int columns = 0;
        for (int c = 0; c < grid->columnCount(); ++c) {
            columns += grid->columnWidth(c);
        }
        EXPECT_EQ(columns, grid->viewport()->width());
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(
                grid->columnWidth(c),
                platform::TwipsToPixels(kTwoToneGridColumnTwips[static_cast<std::size_t>(c)], &w))
                << c;
        }
        EXPECT_GE(grid->columnWidth(3), platform::TwipsToPixels(kTwoToneGridColumnTwips[3], &w));
        w.CmdCannel()->click();
    });
}

TEST_F(TwoToneTest, EnterInTheListsMovesOnAsTabDoes) {
    Open([](frm2Tone& w) {
        // The tab-0 fields in the order Enter walks them.
        QWidget* const tab0[] = {w.Combo1(0), w.Combo1(1), w.Combo1(2),
                                 w.Combo1(3), w.Combo1(4), w.Check1()};
        w.Combo1(0)->setFocus();
        for (std::size_t i = 0; i + 1 < std::size(tab0); ++i) {
            ASSERT_TRUE(tab0[i]->hasFocus()) << i;
            Enter(tab0[i]);
        }
        EXPECT_TRUE(w.Check1()->hasFocus());
        Enter(w.Check1());  // the check box is no field that Enter leaves
        EXPECT_TRUE(w.Check1()->hasFocus());
        w.SSTab1()->setCurrentIndex(1);
        w.Combo1(5)->setFocus();
        Enter(w.Combo1(5));
        // On tab 1 Enter goes from the format list to the next list, then to tone box A.
        EXPECT_TRUE(w.Combo1(6)->hasFocus());
        Enter(w.Combo1(6));
        EXPECT_TRUE(w.Text1(0)->hasFocus());
        EXPECT_EQ(w.Combo1(5)->currentText(), Q("A-B"));  // Enter chose nothing
        w.CmdCannel()->click();
    });
}

// "Long B" enables box B alone. OK still writes all four tones, including C set to 1500.0 by code
// while greyed. The first decoder tone copies B, 9281, with divider 4800000 / 928 = 5172; the
// second decoder tone and its divider are zero.
TEST_F(TwoToneTest, LongBEnablesBoxBAloneAndOkWritesAllFour) {
    Open([](frm2Tone& w) {
        w.Text1(2)->setText(Q("1500.0"));
        QComboBox* format = w.Combo1(kCallFormatCombo);
        format->setCurrentIndex(13);
        emit format->activated(13);
        ASSERT_EQ(format->currentText(), Q("Long B"));
        const bool enabled[] = {false, true, false, false};
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(w.Text1(t)->isEnabled(), enabled[t]) << t;
        }
        // Any list's choice runs the rule; an unchanged one too.
        w.Text1(0)->setEnabled(true);
        // Emitting activated with the unchanged index re-runs the rule, so box A, enabled by hand,
        // is greyed again.
        emit w.Combo1(0)->activated(w.Combo1(0)->currentIndex());
        EXPECT_FALSE(w.Text1(0)->isEnabled());
        w.CmdOK_Click();
    });
    const std::uint16_t tones[] = {3217, 9281, 15000, 20438};
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneTone(t))), tones[t]) << t;
    }
    EXPECT_EQ(ReadU16Le(Bytes(image(), r::TwoToneDecoderTone1)), 9281);
    EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneDecoderDivider1)), 4800000 / 928);
    EXPECT_EQ(ReadU16Le(Bytes(image(), r::TwoToneDecoderTone2)), 0);
    EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneDecoderDivider2)), 0);
    // Detected again at the next opening.
    Open([](frm2Tone& w) {
        EXPECT_EQ(w.Combo1(kCallFormatCombo)->currentText(), Q("Long B"));
        w.CmdCannel()->click();
    });
}

// An assistive technology's text reaches a tone box through its rule and its leave rule, and
// not at all while the call format greys the box.
TEST_F(TwoToneTest, TextSetByAnAssistiveTechnologyPassesTheBoxRule) {
    // Accessibility text does not reach the greyed box C, which keeps 626.5. Box A filters "9x99"
    // to "999", formatted and stored at OK as 9990 tenths.
    Open([](frm2Tone& w) {
        w.SSTab1()->setCurrentIndex(1);
        ASSERT_FALSE(w.Text1(2)->isEnabled());  // "A-B" greys C
        QAccessible::queryAccessibleInterface(w.Text1(2))->setText(QAccessible::Value, Q("xyz"));
        EXPECT_EQ(w.Text1(2)->text(), Q("626.5"));
        QAccessible::queryAccessibleInterface(w.Text1(0))->setText(QAccessible::Value, Q("9x99"));
        EXPECT_EQ(w.Text1(0)->text(), Q("999"));
        w.CmdOK_Click();
    });
    EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneTone(0))), 9990);
    EXPECT_EQ(ReadU16Be(Bytes(image(), r::TwoToneTone(2))), 6265);
}

TEST_F(TwoToneTest, ACodeDefinedInTheGridReadsBackAndTheChannelEditorOffersIt) {
    Open([](frm2Tone& w) {
        // Clicking the name cell of empty row 5 opens the editor in column 1.
        ClickCell(w, 5, 3);  // an empty code: opened in column 1
        QTest::keyClicks(w.Text2(), Q("1200"));
        Enter(w.Text2());
        // After the commit the current cell is column 2; Enter on the grid reopens the editor
        // there.
        Enter(w.MSHFlexGrid1());
        QTest::keyClicks(w.Text2(), Q("1500"));
        Enter(w.Text2());
        // Typing "B" on the grid opens the name editor with "B", and "ob" completes "Bob", padded
        // to seven characters when stored.
        Type(w.MSHFlexGrid1(), Qt::Key_B, Q("B"));
        QTest::keyClicks(w.Text2(), Q("ob"));
        Enter(w.Text2());
        EXPECT_EQ(w.CurrentCell(), (GridCell{6, 1}));
        w.CmdOK()->click();
    });
    Open([](frm2Tone& w) {
        EXPECT_EQ(w.CellText(5, 1), Q("1200.0"));
        EXPECT_EQ(w.CellText(5, 2), Q("1500.0"));
        EXPECT_EQ(w.CellText(5, 3), Q("Bob    "));
        w.CmdCannel()->click();
    });
    // The channel editor's list for two-tone offers only the defined codes: 0 from the default
    // image and the new code 4.
    const CodeList offered = BuildCodeList(kSignalTwoTone, image(), kFirstSlot);
    EXPECT_EQ(offered.entries, (std::vector<std::string>{"0", "4"}));
}

}  // namespace
}  // namespace torvane::signalling
