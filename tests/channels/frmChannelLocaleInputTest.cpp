// The grid's number editors under every decimal mark and script of digits: what they take,
// what the cells show and what the record holds.
#include "channels/frmChannel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "GridFixture.h"
#include "core/ChannelFields.h"
#include "core/ModelTable.h"
#include "core/ToneTable.h"
#include "support/QtText.h"
#include "ui/AppState.h"

namespace torvane::channels {
namespace {

using test::GridTest;
using test::kPoint;
using test::Q;

TEST_F(GridTest, DecimalCommaLocaleLoadsStoresAndCommits) {
    ui::Shared().numberFormat = {",", "."};
    ui::Shared().toneTable = BuildToneTable(0, ui::Shared().numberFormat);
    PutChannel(2, "150,00000", "155,00000");
    PutChannel(3, "173,99750");
    frmChannel& g = Grid();
    EXPECT_EQ(g.cellText(2, kColTx), "155,00000");
    EXPECT_EQ(g.cellText(3, kColRx), "173,99755");
    g.setChannelTx(2, "156,5");
    EXPECT_EQ(g.cellText(2, kColTx), "156,50000");
    g.setChannelRx(40, "145,5");
    EXPECT_EQ(g.cellText(40, kColTx), "145,50000");
    g.SaveData();
    g.RefreshChannel();
    EXPECT_EQ(g.cellText(2, kColTx), "156,50000");
    EXPECT_EQ(g.cellText(3, kColRx), "173,99755");
    EXPECT_EQ(g.cellText(40, kColRx), "145,50000");
}

// In a decimal-comma locale the grid's number editors take "," as they take "."; the record
// holds the same tone and frequency as in a "." locale.
TEST_F(GridTest, DecimalCommaLocaleTakesPointAndCommaInTheEditors) {
    Load(52, 0);  // 350 to 511.995 MHz
    SharedState& s = ui::Shared();
    const NumberFormat comma{",", "."};
    s.numberFormat = comma;
    s.toneTable = BuildToneTable(0, comma);
    PutChannel(20, "430,00000");
    frmChannel& g = Grid();
    Edit(20, kColRx, "438,125");
    Key(&Txt(), Qt::Key_Return);
    EXPECT_EQ(g.cellText(20, kColRx), "438,12500");
    const struct {
        const char* text;
        bool pasted;
        const char* cell;
        const char* stored;  // as the "." locale reads the record
    } cases[] = {
        {"67.0", false, "67,0", "67.0"}, {"67,0", false, "67,0", "67.0"},
        {"88.5", false, "88,5", "88.5"}, {"88,5", false, "88,5", "88.5"},
        {"67.0", true, "67,0", "67.0"},  {"67,0", true, "67,0", "67.0"},
        {"88.5", true, "88,5", "88.5"},  {"88,5", true, "88,5", "88.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.pasted ? " pasted" : " typed"));
        g.setCellText(20, kColDecode, "D023N");
        Click(20, kColDecode);
        ASSERT_EQ(OpenEditor(), "tone");
        Cbo(0).lineEdit()->selectAll();
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(Q(c.text));
            Key(&Cbo(0), Qt::Key_V, Qt::ControlModifier);
        } else {
            Type(&Cbo(0), c.text);
        }
        Cbo(0).hidePopup();
        EXPECT_EQ(Cbo(0).currentText(), Q(c.text));
        Key(&Cbo(0), Qt::Key_Return);
        EXPECT_EQ(g.cellText(20, kColDecode), Q(c.cell));
        g.SaveData();
        s.numberFormat = kPoint;
        s.toneTable = BuildToneTable(0, kPoint);
        EXPECT_EQ(GetChannelTone(s, FreqKind::Rx, 20), c.stored);
        EXPECT_EQ(GetChannelFreq(s, FreqKind::Rx, 20), "438.12500");
        s.numberFormat = comma;
        s.toneTable = BuildToneTable(0, comma);
    }
}

// Under a locale whose decimal mark is neither "." nor "," (U+066B, Arabic) the frequency
// editor takes that mark too: typed, pasted, or copied from what another cell shows.
TEST_F(GridTest, TheLocaleOwnMarkIsTypedAndPastedBackAsTheCellsShowIt) {
    Load(49, 0);  // 400 to 489.995 MHz
    SharedState& s = ui::Shared();
    const NumberFormat arabic{"\u066b", "\u066c"};
    const QString mark = QString(QChar(0x066B));
    s.numberFormat = arabic;
    s.toneTable = BuildToneTable(0, arabic);
    PutChannel(22, "438\u066b12500");
    PutChannel(20, "430\u066b00000");
    frmChannel& g = Grid();
    const char* roads[] = {"typed", "pasted", "copied"};
    for (const char* road : roads) {
        SCOPED_TRACE(road);
        g.setCellText(20, kColRx, "430" + mark + "00000");
        Click(20, kColRx);
        ASSERT_EQ(OpenEditor(), "txt");
        Txt().selectAll();
        if (road == roads[0]) {
            Type(&Txt(), "438");
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, mark);
            QCoreApplication::sendEvent(&Txt(), &press);
            Type(&Txt(), "125");
        } else {
            QGuiApplication::clipboard()->setText(road == roads[1] ? "438" + mark + "125"
                                                                   : g.cellText(22, kColRx));
            Key(&Txt(), Qt::Key_V, Qt::ControlModifier);
        }
        Key(&Txt(), Qt::Key_Return);
        EXPECT_EQ(g.cellText(20, kColRx), "438" + mark + "12500");
        EXPECT_TRUE(boxes_.shown().empty());
    }
    g.SaveData();
    s.numberFormat = kPoint;
    s.toneTable = BuildToneTable(0, kPoint);
    EXPECT_EQ(GetChannelFreq(s, FreqKind::Rx, 20), "438.12500");
}

// Under Persian the keyboard's digits, the Arabic-Indic ones and a full-width input method's
// are the digits in the editors, and the cells show ASCII digits with the locale's mark; a
// paste that would leave only a mark is refused whole.
TEST_F(GridTest, DigitsOfEveryKeyboardAreTheDigitsInTheEditors) {
    Load(49, 0);  // 400 to 489.995 MHz
    UseNumberFormat({"\u066b", "\u066c"});
    PutChannel(23, "430\u066b00000");  // slot 24 is empty
    const struct {
        int row;
        int column;
        const char* pasted;
        const char* after;
    } cases[] = {
        {23, kColRx, "\u06f4\u06f3\u06f8\u066b\u06f1\u06f2\u06f5", "438\u066b12500"},
        {23, kColRx, "\u0664\u0663\u0669\u066b\u0665", "439\u066b50000"},
        {24, kColRx, "\uff14\uff13\uff18\uff0e\uff11\uff12\uff15", "438\u066b12500"},
        {23, kColRx, "\u066b", "430\u066b00000"},
        {23, kColRx, " \uff0c ", "430\u066b00000"},
        {23, kColDecode, "\u06f6\u06f7", "67\u066b0"},
    };
    frmChannel& g = Grid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        g.setCellText(23, kColRx, "430\u066b00000");
        Click(c.row, c.column);
        const bool rx = c.column == kColRx;
        ASSERT_EQ(OpenEditor(), rx ? "txt" : "tone");
        QLineEdit* edit = rx ? &Txt() : Cbo(0).lineEdit();
        edit->selectAll();
        QGuiApplication::clipboard()->setText(Q(c.pasted));
        QWidget* editor = rx ? static_cast<QWidget*>(edit) : &Cbo(0);
        Key(editor, Qt::Key_V, Qt::ControlModifier);
        Key(editor, Qt::Key_Return);
        EXPECT_EQ(g.cellText(c.row, c.column), Q(c.after));
        EXPECT_TRUE(boxes_.shown().empty());
    }
    // The locale's mark typed on a receive cell opens its editor with the mark.
    g.setCurrentCell(23, kColRx);
    QTest::sendKeyEvent(QTest::Click, &Table(), Qt::Key_unknown, Q("\u066b"), Qt::NoModifier);
    ASSERT_EQ(OpenEditor(), "txt");
    QTest::sendKeyEvent(QTest::Click, &Txt(), Qt::Key(0x06F5), Q("\u06f5"), Qt::NoModifier);
    EXPECT_EQ(Txt().text(), "\u066b5");
    Key(&Txt(), Qt::Key_Escape);
    UseNumberFormat(kPoint);
}

// Under "." and "," locales alike "٫" is the decimal point and the digits of every script are
// digits; a full-width letter typed on the name cell opens its editor with the ASCII letter;
// a "." pasted behind digits stays, as it would typed.
TEST_F(GridTest, ArabicPointFullWidthFormsAndAPastedPointAreTakenInEveryLocale) {
    for (const NumberFormat& fmt : {kPoint, NumberFormat{",", "."}}) {
        SCOPED_TRACE(fmt.decimal);
        Load(49, 0);  // 400 to 489.995 MHz
        UseNumberFormat(fmt);
        const std::string point = fmt.decimal;
        PutChannel(20, ("430" + point + "00000").c_str());
        frmChannel& g = Grid();
        Click(20, kColRx);
        ASSERT_EQ(OpenEditor(), "txt");
        Txt().selectAll();
        QGuiApplication::clipboard()->setText(Q("\u06f4\u06f3\u06f8\u066b\u0967\u0968\u0665"));
        Key(&Txt(), Qt::Key_V, Qt::ControlModifier);
        Key(&Txt(), Qt::Key_Return);
        EXPECT_EQ(g.cellText(20, kColRx), Q(("438" + point + "12500").c_str()));
        Edit(20, kColRx, "439");
        QGuiApplication::clipboard()->setText(QStringLiteral("."));
        Key(&Txt(), Qt::Key_V, Qt::ControlModifier);
        Type(&Txt(), "5");
        Key(&Txt(), Qt::Key_Return);
        EXPECT_EQ(g.cellText(20, kColRx), Q(("439" + point + "50000").c_str()));
        EXPECT_TRUE(boxes_.shown().empty());
        g.setCurrentCell(20, kColName);
        QTest::sendKeyEvent(QTest::Click, &Table(), Qt::Key_unknown, Q("\uff21"), Qt::NoModifier);
        ASSERT_EQ(OpenEditor(), "txt");
        EXPECT_EQ(Txt().text(), "A");
        Key(&Txt(), Qt::Key_Escape);
        g.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    UseNumberFormat(kPoint);
}

// Under a "." locale the editors take "," as the decimal point too: no digit grouping, so a
// frequency typed with a comma is the frequency meant, not the band's top.
TEST_F(GridTest, APointLocaleTakesACommaAsTheDecimalPointInTheEditors) {
    Load(49, 0);  // 400 to 489.995 MHz
    PutChannel(20, "430.00000");
    frmChannel& g = Grid();
    Edit(20, kColRx, "438,125");
    Key(&Txt(), Qt::Key_Return);
    EXPECT_EQ(g.cellText(20, kColRx), "438.12500");
    EXPECT_TRUE(boxes_.shown().empty());
    g.setCellText(20, kColDecode, "D023N");
    Click(20, kColDecode);
    ASSERT_EQ(OpenEditor(), "tone");
    Cbo(0).lineEdit()->selectAll();
    Type(&Cbo(0), "88,5");
    Cbo(0).hidePopup();
    EXPECT_EQ(Cbo(0).currentText(), "88,5");
    Key(&Cbo(0), Qt::Key_Return);
    EXPECT_EQ(g.cellText(20, kColDecode), "88.5");
    g.SaveData();
    EXPECT_EQ(GetChannelFreq(ui::Shared(), FreqKind::Rx, 20), "438.12500");
    EXPECT_EQ(GetChannelTone(ui::Shared(), FreqKind::Rx, 20), "88.5");
}

}  // namespace
}  // namespace torvane::channels
