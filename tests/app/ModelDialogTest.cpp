// The model dialog: its face in both languages, the entry shown for every code, and what OK,
// the warning's answers, Cancel and the close box leave in the image and the shared state.
#include "app/frmModel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/frmTreeView.h"
#include "channels/frmChannel.h"
#include "core/DefaultImage.h"
#include "core/ModelTable.h"
#include "platform/Form.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "ui/AppState.h"
#include "ui/ScriptedHost.h"

namespace torvane::app {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using ModelForm = platform::Form<frmModel>;

// The list's codes in their order, written out here rather than taken from the table.
constexpr std::array<int, 26> kListCodes = {0,  1,  2,  3,  4,  5,  6,  16, 17, 18, 19, 20, 21,
                                            22, 23, 32, 33, 34, 48, 49, 50, 51, 52, 53, 54, 55};

// Maps a model code to the band entry the dialog must show. A listed code gives its own position;
// for example, 16 gives 7. Unlisted codes fall back: 7 gives 3 (the entry of code 3), 35 to 39
// give 15 (code 32), and every other unlisted code gives 19 (code 49), so 8 and 200 both land on
// 49's entry.
int ExpectedIndex(int code) {
    const auto* at = std::find(kListCodes.begin(), kListCodes.end(), code);
    if (at != kListCodes.end()) {
        return static_cast<int>(at - kListCodes.begin());
    }
    if (code == 7) {
        return 3;
    }
    if (code >= 35 && code <= 39) {
        return 15;
    }
    return 19;
}

// Fills byte i with the low eight bits of i * 29 + 5; for example, i = 0 gives 5 and i = 9 gives
// 266, kept as 10. Each call yields the same bytes, which is what lets ExpectUntouched compare the
// image against a fresh call.
Image Pattern() {
    Image image{};
    for (std::size_t i = 0; i < kImageSize; ++i) {
        image[i] = static_cast<std::uint8_t>(i * 29 + 5);
    }
    return image;
}

class ModelDialogTest : public ::testing::Test {
protected:
    // Every test starts from a default SharedState, and every warning goes to the scripted
    // service, which records it and returns queued answers instead of showing a box.
    void SetUp() override {
        ui::Shared() = SharedState{};
        platform::SetMessageBoxService(&messages_);
    }

    void TearDown() override {
        // A form still loaded is closed, and its deferred deletion is run here so no dialog
        // outlives the test. The service pointer is cleared before messages_ is destroyed with the
        // fixture.
        ModelForm::Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetMessageBoxService(nullptr);
    }

    // The state before an opening: `code` with an image and a snapshot the dialog must keep.
    void Given(std::uint8_t code, std::uint8_t language = 0) {
        // The saved image is filled with 0x5A and the image with Pattern(), two contents that
        // differ, so a commit or a rebuild shows up in either buffer.
        SharedState& s = ui::Shared();
        s.language = language;
        s.modelCode = code;
        s.limits = LimitsForModel(code);
        s.image = Pattern();
        s.savedImage.fill(0x5A);
        s.currentFileName = "/data/radio.rk";
    }

    // Goes through the Form registry, the same instance that IsLoaded and Close track; showing it
    // lets clicks, focus and key events reach its widgets.
    frmModel& Open() {
        frmModel& dialog = ModelForm::Get(host_);
        dialog.show();
        return dialog;
    }

    void ExpectUntouched(std::uint8_t code) {
        const SharedState& s = ui::Shared();
        EXPECT_EQ(s.modelCode, code);
        EXPECT_EQ(s.image, Pattern());
        // Only the first byte of the saved image is checked; Given fills all of it with 0x5A.
        EXPECT_EQ(s.savedImage[0], 0x5A);
        EXPECT_EQ(s.limits.rxMax, LimitsForModel(code).rxMax);
        EXPECT_EQ(s.currentFileName, "/data/radio.rk");
    }

    // The dialog has closed through its unload: the tree's "Item1" selected, the instance
    // released and gone once deletions run.
    void ExpectClosed(QPointer<frmModel> dialog) {
        // IsLoaded turns false at unload, but the QPointer only becomes null once the deferred
        // deletion runs, so the instance was released with deleteLater rather than kept.
        EXPECT_FALSE(ModelForm::IsLoaded());
        EXPECT_EQ(host_.Count("SelectTreeItem1"), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
    }

    platform::ScriptedMessageBoxService messages_;
    test::ScriptedHost host_;
};

TEST_F(ModelDialogTest, ShowsItsDesignInEitherLanguage) {
    struct Case {
        std::uint8_t language;
        const char* caption;
        const char* model;
        const char* band;
        const char* ok;
        const char* cancel;
    };
    // One row per language: 0 is English and 1 is Chinese. The texts are UTF-8 and converted with
    // fromUtf8 below.
    const Case cases[] = {
        {0, "Model Information", "Model", "Frequencys", "OK", "Cancel"},
        {1, "机型信息", "型号", "频段", "确定", "取消"},
    };
    for (const Case& c : cases) {
        // Braced int keeps the uint8_t language from printing as a character in the trace.
        SCOPED_TRACE(int{c.language});
        Given(49, c.language);
        // Built directly rather than through the Form registry, so no unload or tree selection
        // follows from its destruction at the end of the iteration.
        frmModel dialog(host_);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog.Label1(0)->text(), QString::fromUtf8(c.model));
        EXPECT_EQ(dialog.Label1(1)->text(), QString::fromUtf8(c.band));
        EXPECT_EQ(dialog.Command1()->text(), QString::fromUtf8(c.ok));
        EXPECT_EQ(dialog.Command2()->text(), QString::fromUtf8(c.cancel));
        EXPECT_TRUE(dialog.Label1(0)->alignment() & Qt::AlignRight);
        EXPECT_TRUE(dialog.Label1(1)->alignment() & Qt::AlignRight);

        QComboBox* models = dialog.Combo1(0);
        // The model list is fixed to a single disabled entry; only the band list can be changed.
        EXPECT_FALSE(models->isEnabled());
        ASSERT_EQ(models->count(), 1);
        EXPECT_EQ(models->itemText(0), "Torvane");
        EXPECT_EQ(models->currentIndex(), 0);
        QComboBox* bands = dialog.Combo1(1);
        EXPECT_TRUE(bands->isEnabled());
        ASSERT_EQ(bands->count(), 26);
        EXPECT_EQ(bands->itemText(0), "RX(26-45.9950MHz) TX(26-45.9950MHz)");
        EXPECT_EQ(bands->itemText(7), "RX(245-245.98750MHz) TX(245-245.98750MHz)");
        EXPECT_EQ(bands->itemText(19), "RX(400-489.9950MHz) TX(400-489.9950MHz)");
        EXPECT_EQ(bands->itemText(25), "RX(400-429.9950MHz) TX(400-429.9950MHz)");
        // Ties the list's order to kListCodes: entry i must be the BandText of the i-th code.
        for (int i = 0; i < 26; ++i) {
            EXPECT_EQ(bands->itemText(i).toStdString(),
                      BandText(static_cast<std::uint8_t>(kListCodes[i])));
        }

        // Design sizes are in twips and converted at the dialog's own resolution, so these
        // geometry checks hold at any screen density.
        const auto tw = [&](int twips) { return platform::TwipsToPixels(twips, &dialog); };
        EXPECT_EQ(dialog.size(), QSize(tw(6135), tw(2220)));
        // Equal minimum and maximum sizes make the dialog fixed-size.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_FALSE(dialog.windowFlags() &
                     (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(bands->geometry(), QRect(tw(1560), tw(960), tw(4215), tw(300)));
        EXPECT_EQ(dialog.Command2()->geometry(), QRect(tw(3240), tw(1680), tw(1335), tw(375)));
        for (QPushButton* button : {dialog.Command1(), dialog.Command2()}) {
            EXPECT_EQ(button->font().families().value(0), "Times New Roman");
            EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 10.5);
        }
    }
}

TEST_F(ModelDialogTest, ShowsTheEntryOfEveryCode) {
    // All 256 byte values, listed or not. ASSERT stops at the first mismatch and streams the
    // failing code.
    for (int code = 0; code < 256; ++code) {
        Given(static_cast<std::uint8_t>(code));
        frmModel dialog(host_);
        ASSERT_EQ(dialog.Combo1(1)->currentIndex(), ExpectedIndex(code)) << code;
    }
}

TEST_F(ModelDialogTest, OkOnTheEntryShownForAListedCodeChangesNothing) {
    for (int code : kListCodes) {
        SCOPED_TRACE(code);
        // Calls are cleared for each round, so Calls() holds only what this dialog did.
        host_.ClearCalls();
        Given(static_cast<std::uint8_t>(code));
        QPointer<frmModel> dialog = &Open();
        dialog->Command1()->click();
        EXPECT_TRUE(messages_.shown().empty());
        ExpectUntouched(static_cast<std::uint8_t>(code));
        EXPECT_EQ(host_.Calls(), QStringList{"SelectTreeItem1"});
        ExpectClosed(dialog);
    }
}

TEST_F(ModelDialogTest, OkOnAnotherBandAsksAndRebuildsOnlyWhenConfirmed) {
    struct Case {
        std::uint8_t code;
        std::optional<int> choose;        // an entry picked; none: OK on the shown entry
        std::optional<MsgAnswer> answer;  // none: the box's default button
        std::uint8_t expectedCode;        // equal to code: nothing changes
        const char* caption;
    };
    // With no choice, OK lands on the entry shown: for 7 that is code 3's entry, for 37 code 32's,
    // and for 200 and 8 code 49's. Each differs from the current code, so the warning still comes.
    // The last row picks entry 25, which is code 55.
    const Case cases[] = {
        {49, 0, MsgAnswer::Ok, 0, "Torvane  [Torvane: RX(26-45.995MHz) TX(26-45.995MHz)]"},
        {49, 2, MsgAnswer::Cancel, 49, nullptr},
        {49, 2, std::nullopt, 49, nullptr},
        {7, std::nullopt, MsgAnswer::Ok, 3,
         "Torvane  [Torvane: RX(136-173.9975MHz) TX(136-173.9975MHz)]"},
        {7, std::nullopt, MsgAnswer::Cancel, 7, nullptr},
        {37, std::nullopt, MsgAnswer::Ok, 32,
         "Torvane  [Torvane: RX(300-399.995MHz) TX(300-399.995MHz)]"},
        {37, std::nullopt, MsgAnswer::Cancel, 37, nullptr},
        {200, std::nullopt, MsgAnswer::Ok, 49,
         "Torvane  [Torvane: RX(400-489.995MHz) TX(400-489.995MHz)]"},
        {8, std::nullopt, MsgAnswer::Cancel, 8, nullptr},
        {0, 25, MsgAnswer::Ok, 55, "Torvane  [Torvane: RX(400-429.995MHz) TX(400-429.995MHz)]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " -> " + std::to_string(c.expectedCode));
        host_.ClearCalls();
        // Cleared so shown() holds only this round's request and queued answers don't leak into
        // the next round.
        messages_.clear();
        Given(c.code);
        QPointer<frmModel> dialog = &Open();
        if (c.choose) {
            dialog->Combo1(1)->setCurrentIndex(*c.choose);
        }
        // The third row queues nothing: the default answer, Cancel as checked below, leaves code
        // 49 in place.
        if (c.answer) {
            messages_.answer(*c.answer);
        }
        dialog->Command1()->click();

        ASSERT_EQ(messages_.shown().size(), 1U);
        const platform::MessageRequest& ask = messages_.shown()[0];
        EXPECT_EQ(ask.text, "Frequency will be cleared.");
        EXPECT_EQ(ask.title, "Warning");
        EXPECT_EQ(ask.buttons, MsgButtons::OkCancel);
        EXPECT_EQ(ask.icon, MsgIcon::Exclamation);
        EXPECT_EQ(ask.defaultButton, MsgAnswer::Cancel);

        const SharedState& s = ui::Shared();
        // An unchanged code must leave every field as Given set it, with only the tree selection
        // as host call.
        if (c.expectedCode == c.code) {
            ExpectUntouched(c.code);
            EXPECT_EQ(host_.Calls(), QStringList{"SelectTreeItem1"});
        } else {
            // The expectation is rebuilt from a default SharedState for the new code. savedImage
            // is compared before SetFreqLimits runs on it, so the saved copy is checked against
            // the image as InitImage alone leaves it.
            SharedState expected;
            expected.modelCode = c.expectedCode;
            InitImage(expected);
            EXPECT_EQ(s.savedImage, expected.image);  // committed with byte 0x17 at 0
            SetFreqLimits(expected);
            EXPECT_EQ(s.modelCode, c.expectedCode);
            EXPECT_EQ(s.image, expected.image);
            // Byte 0x17 of the image carries the model code.
            EXPECT_EQ(s.image[0x17], c.expectedCode);
            EXPECT_EQ(s.limits.rxMin, expected.limits.rxMin);
            EXPECT_EQ(s.limits.txMax, expected.limits.txMax);
            EXPECT_EQ(s.currentFileName, "/data/radio.rk");
            // The host must see the grid refresh, the full refresh, the new caption and only then
            // the tree selection, in this order.
            EXPECT_EQ(host_.Calls(), (QStringList{"RefreshChannelGrid", "RefreshAll", "SetCaption",
                                                  "SelectTreeItem1"}));
            EXPECT_EQ(host_.Caption(), c.caption);
        }
        ExpectClosed(dialog);
    }
}

// Enter in the band list moves the focus on, as in every list, and presses no button; on a
// focused button it presses that one. The warning's default stays Cancel.
TEST_F(ModelDialogTest, EnterInTheBandListMovesOnAndPressesOnlyAFocusedButton) {
    Given(49);
    QPointer<frmModel> dialog = &Open();
    dialog->activateWindow();
    // Key events go to the focus widget of the active window, so the window must be active before
    // Enter is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QComboBox* band = dialog->Combo1(1);
    band->setFocus(Qt::TabFocusReason);
    band->setCurrentIndex(20);
    // Return on the combo box presses no button: no warning appears, the dialog stays loaded, and
    // the focus moves to OK.
    QTest::keyClick(band, Qt::Key_Return);
    EXPECT_TRUE(messages_.shown().empty());
    ASSERT_TRUE(ModelForm::IsLoaded());
    EXPECT_TRUE(dialog->Command1()->hasFocus());
    // No answer is queued, so the warning takes its default Cancel and code 49 survives.
    QTest::keyClick(dialog->Command1(), Qt::Key_Return);  // OK, answered by the default
    ASSERT_EQ(messages_.shown().size(), 1U);
    EXPECT_EQ(messages_.shown()[0].defaultButton, MsgAnswer::Cancel);
    ExpectUntouched(49);
    ExpectClosed(dialog);

    messages_.clear();
    // The previous dialog was destroyed, so this Open builds a new one from the shared state.
    QPointer<frmModel> again = &Open();
    again->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(again));
    again->Combo1(1)->setCurrentIndex(20);
    again->Command2()->setFocus(Qt::TabFocusReason);
    // Cancel with a changed entry closes without asking.
    QTest::keyClick(again->Command2(), Qt::Key_Return);  // Cancel
    EXPECT_TRUE(messages_.shown().empty());
    ExpectUntouched(49);
    EXPECT_FALSE(ModelForm::IsLoaded());
}

TEST_F(ModelDialogTest, TheWarningSpeaksChineseWhenTheLanguageIs1) {
    // Language 1 makes the warning's text and title come out in Chinese.
    Given(49, 1);
    frmModel& dialog = Open();
    dialog.Combo1(1)->setCurrentIndex(0);
    messages_.answer(MsgAnswer::Cancel);
    dialog.Command1()->click();
    ASSERT_EQ(messages_.shown().size(), 1U);
    EXPECT_EQ(messages_.shown()[0].text, QString::fromUtf8("频率数据将被清除。"));
    EXPECT_EQ(messages_.shown()[0].title, QString::fromUtf8("警告"));
    ExpectUntouched(49);
}

TEST_F(ModelDialogTest, CancelAndTheCloseBoxChangeNothingAndSelectItem1) {
    // Two routes to close: the Cancel button, and close(), which goes through the dialog's close
    // event like the close box.
    const std::pair<const char*, void (*)(frmModel&)> ways[] = {
        {"Cancel", [](frmModel& d) { d.Command2()->click(); }},
        {"close box", [](frmModel& d) { d.close(); }},
    };
    for (const auto& [name, closeIt] : ways) {
        SCOPED_TRACE(name);
        host_.ClearCalls();
        Given(7);
        QPointer<frmModel> dialog = &Open();
        // Entry 20 makes a change pending, so neither route may be taken as a plain no-op.
        dialog->Combo1(1)->setCurrentIndex(20);
        closeIt(*dialog);
        EXPECT_TRUE(messages_.shown().empty());
        ExpectUntouched(7);
        EXPECT_EQ(host_.Calls(), QStringList{"SelectTreeItem1"});
        ExpectClosed(dialog);

        // The next opening is a fresh dialog from the shared state.
        frmModel& again = Open();
        // The reopened dialog shows code 7's fallback entry 3 again, not the 20 picked before, so
        // nothing of the closed dialog carries over.
        EXPECT_EQ(again.Combo1(1)->currentIndex(), 3);
        ModelForm::Close();
        // Closed and flushed here so the next iteration's Open builds anew.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ModelDialogTest, ClosingSelectsItem1OfTheRealTreeWithoutOpeningAnything) {
    using TreeForm = platform::Form<frmTreeView>;
    frmTreeView& tree = TreeForm::Get(host_);
    // What the main window does on this call.
    host_.onSelectTreeItem1 = [&tree] { tree.SelectItem1(); };
    QTreeWidgetItem* other = tree.Node(QStringLiteral("Item3"));
    ASSERT_NE(other, nullptr);
    // Item3 is selected first so that the move to Item1 is observable.
    tree.Tree0()->setCurrentItem(other);
    Given(49);
    Open().Command2()->click();
    EXPECT_EQ(tree.Tree0()->currentItem(), tree.Node(QStringLiteral("Item1")));
    // Selecting Item1 on close must not load the channel form as a side effect.
    EXPECT_FALSE(platform::Form<channels::frmChannel>::IsLoaded());  // "Item1" shows the grid
    // Deleting the tree directly must unregister it, as IsLoaded checks next.
    delete &tree;  // the main window owns it in the program
    EXPECT_FALSE(TreeForm::IsLoaded());
}

}  // namespace
}  // namespace torvane::app
