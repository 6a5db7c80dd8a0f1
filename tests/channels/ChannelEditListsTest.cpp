// The channel editor's lists: what they know of the squelch list they built, on every path
// that builds it or leaves it as it was.
#include "channels/ChannelEditLists.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "ChannelFixture.h"
#include "channels/frmChannel.h"
#include "channels/frmEdit.h"
#include "core/ChannelFields.h"
#include "core/Regions.h"
#include "platform/Form.h"
#include "ui/AppState.h"

namespace torvane::channels {
namespace {

using namespace editbox;

// A user's choice of a list entry.
void Pick(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    emit box->activated(index);
}

class ChannelEditListsTest : public test::ChannelTest {
protected:
    // The editor on screen for `slot`, as the grid's column 10 opens it.
    frmEdit& Open(ChannelSlot slot) {
        frmChannel& grid = platform::Form<frmChannel>::Get(host_);
        grid.RefreshChannel();
        grid.SaveData();
        ui::Shared().curChannel = slot;
        frmEdit& e = platform::Form<frmEdit>::Get(host_);
        e.show();
        e.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        return e;
    }
    static void Leave(frmEdit& e, QWidget* box, const char* text) {
        box->setFocus(Qt::MouseFocusReason);
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->setText(QString::fromUtf8(text));
        } else {
            static_cast<QComboBox*>(box)->lineEdit()->setText(QString::fromUtf8(text));
        }
        e.txtAlias()->setFocus(Qt::MouseFocusReason);
    }
};

// A typed decode tone rebuilds the squelch list only when it changes whether the list offers
// the tone modes, so the lists must know that of the list as it stands after every path: the
// load, a pick, a typed tone, a tone set without a leave, the new channel and the emptied one.
TEST_F(ChannelEditListsTest, KnowWhetherTheSquelchListOffersToneModesAfterEveryPath) {
    struct Case {
        const char* what;
        const char* decode;  // the record's decode tone; nullptr: an empty slot
        std::uint8_t signalling;
        std::function<void(frmEdit&)> path;
        bool toneModes;
    };
    const auto none = [](frmEdit&) {};
    const Case cases[] = {
        {"load, tone and signalling", "67.0", 2, none, true},
        {"load, no tone", "None", 0, none, false},
        {"load, empty slot", nullptr, 0, none, true},
        {"decode None picked", "67.0", 1, [](frmEdit& e) { Pick(e.Combo1(kDecode), "None"); },
         false},
        {"decode tone picked", "None", 0, [](frmEdit& e) { Pick(e.Combo1(kDecode), "67.0"); },
         true},
        {"signalling picked", "None", 0, [](frmEdit& e) { Pick(e.Combo1(kSignalling), "DTMF"); },
         false},
        {"tone typed", "None", 0, [](frmEdit& e) { Leave(e, e.Combo1(kDecode), "67"); }, true},
        {"tone typed away", "67.0", 0, [](frmEdit& e) { Leave(e, e.Combo1(kDecode), ""); }, false},
        {"tone set without a leave, then OK", "None", 1,
         [](frmEdit& e) {
             QAccessible::queryAccessibleInterface(e.Combo1(kDecode)->lineEdit())
                 ->setText(QAccessible::Value, "D023N");
             e.CmdOK_Click();
         },
         true},
        {"new channel", nullptr, 0, [](frmEdit& e) { Leave(e, e.txtRXFreq(), "150"); }, false},
        {"emptied channel, list kept", "67.0", 0, [](frmEdit& e) { Leave(e, e.txtRXFreq(), ""); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ranges::fill(Rec(60), 0);
        SetChannelEmptyBit(image(), 60, true);
        if (c.decode != nullptr) {
            PutChannel(60, "150.00000");
            SetChannelTone(ui::Shared(), FreqKind::Rx, 60, c.decode);
            Rec(60)[rec::OptSignal] = c.signalling;
        }
        frmEdit& e = Open(60);
        c.path(e);
        EXPECT_EQ(e.Combo1(kSquelch)->findText("CTCSS/DCS") >= 0, c.toneModes);
        EXPECT_EQ(e.Lists().SquelchForTone(), c.toneModes);
        e.reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace torvane::channels
