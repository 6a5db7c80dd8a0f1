// What the channel editor's tests share: the editor opened over the grid and the default image
// of a model code, its boxes by role, and a user's choice of a list entry.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "ChannelFixture.h"
#include "channels/frmChannel.h"
#include "channels/frmEdit.h"
#include "core/ChannelFields.h"
#include "core/ChannelRecord.h"
#include "platform/Form.h"
#include "support/QtText.h"
#include "ui/AppState.h"

namespace torvane::channels {

using EditForm = platform::Form<frmEdit>;
using GridForm = platform::Form<frmChannel>;
using test::Q;

// Combo1 and Check1 by role.
inline constexpr int kStep = 0, kBandwidth = 1, kPower = 2, kDecode = 3, kEncode = 4,
                     kSignalling = 5, kSquelch = 6, kDtmfPtt = 7, kFiveTonePtt = 8, kScrambler = 9,
                     kBusy = 10, kCode = 11;
inline constexpr int kTxOff = 0, kCompander = 1, kScanSkip = 2, kReverse = 3, kTalkAround = 4;

inline QStringList Items(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) {
        list << box->itemText(i);
    }
    return list;
}

inline QStringList L(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts) {
        list << Q(t);
    }
    return list;
}

// A user's choice of a list entry.
inline void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline void Pick(QComboBox* box, const char* text) {
    const int index = box->findText(Q(text));
    ASSERT_GE(index, 0) << text;
    Pick(box, index);
}

using test::ChannelTest;
using test::kPoint;

// The editor over the grid and the default image of a model code. The shared state is put
// back afterwards, and every window closed.
class EditTest : public ChannelTest {
protected:
    static std::size_t At(ChannelSlot slot, std::size_t field) {
        return ChannelRow(slot) * kImageCols + field;
    }

    frmChannel& Grid() { return GridForm::Get(host_); }

    // Opens the editor as column 10 does: the grid refreshed from the image and stored, then
    // CurChannel set. `shown`: on screen and active, so the focus moves as a user sees it.
    // `refresh`: the grid first reads what the test wrote into the image.
    frmEdit& Open(ChannelSlot slot, bool shown = false, bool refresh = true) {
        frmChannel& g = Grid();
        if (refresh) {
            g.RefreshChannel();
        }
        g.SaveData();
        ui::Shared().curChannel = slot;
        frmEdit& e = EditForm::Get(host_);
        if (shown) {
            e.show();
            e.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        }
        return e;
    }

    static void CloseEditor() {
        if (frmEdit* e = EditForm::IfLoaded()) {
            e->reject();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::array<QString, kGridColumns> Cells(ChannelSlot slot) {
        std::array<QString, kGridColumns> cells;
        for (int col = kColRx; col <= kColSignalling; ++col) {
            cells[col] = Grid().cellText(slot, col);
        }
        return cells;
    }

    // The focus moves to `w`, as a click there would move it.
    static void Focus(QWidget* w) { w->setFocus(Qt::MouseFocusReason); }
    static void Type(QWidget* w, const char* text) { QTest::keyClicks(w, Q(text)); }
    static void Key(QWidget* w, Qt::Key key) { QTest::keyClick(w, key); }
    // A character that no key of the test's keyboard types (a Chinese one, say).
    static void TypeChar(QWidget* w, const char* character) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, Q(character));
        QCoreApplication::sendEvent(w, &press);
    }
    // Enters a text box and types over its whole text.
    static void Retype(QLineEdit* box, const char* text) {
        Focus(box);
        box->selectAll();
        Type(box, text);
    }
};

}  // namespace torvane::channels
