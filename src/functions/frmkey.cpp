/*
 * Builds the key lock dialog: a panel-key group box and a hand-key group box holding the eight
 * check boxes that the field table lays out from kFields, plus OK and Cancel. Construction lays
 * everything out, then RefreshKey titles the controls in the effective language and loads each box
 * from the shared image. OK stores the boxes into a KeyLockData and writes it to the image only
 * after LeaveFields succeeds, then accepts. Cancel rejects without writing anything.
 */
#include "functions/frmkey.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <array>
#include <cassert>

#include "functions/FunctionWindows.h"
#include "platform/Form.h"
#include "ui/AppState.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::functions {

namespace {

using ui::TwipsBox;
constexpr int kWidth = 6255;
constexpr int kHeight = 3915;
constexpr TwipsBox kPanelFrame{120, 60, 2895, 3675};
constexpr TwipsBox kHandFrame{3240, 60, 2895, 1275};
constexpr int kBoxLeft = 240;
constexpr int kBoxWidth = 2535;
constexpr int kBoxHeight = 300;
// Box tops step by the pitch: panel bit 2 sits at 360 + 2 × 540 = 1440, and the first hand key
// starts again at 360 in its own frame.
constexpr int kPanelFirstTop = 360;
constexpr int kPanelPitch = 540;
constexpr int kHandFirstTop = 360;
constexpr int kHandPitch = 480;
constexpr TwipsBox kOkBox{3840, 1800, 1695, 435};
constexpr TwipsBox kCancelBox{3840, 2640, 1695, 435};

// The frames, in the order LayOut gives them to the field table.
constexpr int kPanelFrameIndex = 0;
constexpr int kHandFrameIndex = 1;

// Bit i's box: the panel keys down their frame, then the hand keys down theirs. The dialog
// has no key handling of its own; Enter moves on as in its neighbours.
template <int i>
constexpr ui::Field<frmkey, KeyLockData> Key() {
    // The bit index alone picks the frame, so bits below kPanelKeyBits go to the panel frame and
    // the rest restart their rows in the hand frame.
    constexpr bool panel = i < kPanelKeyBits;
    constexpr int top =
        panel ? kPanelFirstTop + i * kPanelPitch : kHandFirstTop + (i - kPanelKeyBits) * kHandPitch;
    // The field id is the bit, the index is the box number, and the binding ties the box to bit i
    // of locked, so Load and Store need no other mapping.
    return {.id = i,
            .name = "Check1",
            .index = kFirstKeyBox + i,
            .place = {panel ? kPanelFrameIndex : kHandFrameIndex,
                      {kBoxLeft, top, kBoxWidth, kBoxHeight}},
            .kind = ui::FieldKind::Check,
            .flags = ui::kCheckEnterMovesOn,
            .checked = ui::Bind<&KeyLockData::locked, i>()};
}

using ui::Str;

}  // namespace

// In tab order: down the panel keys, then the hand keys.
constexpr frmkey::Table::Row frmkey::kFields[] = {
    Key<0>(), Key<1>(), Key<2>(), Key<3>(), Key<4>(), Key<5>(), Key<6>(), Key<7>(),
};

// LayOut must run before RefreshKey, because InitKeyFace dereferences the frames and buttons it
// creates.
frmkey::frmkey(ui::Host& host) : ui::FixedDialog(host, kWidth, kHeight), fields_(*this, kFields) {
    setObjectName(QStringLiteral("frmkey"));
    LayOut();
    RefreshKey();
}

QCheckBox* frmkey::Check1(int index) const {
    // The field id is the box number minus kFirstKeyBox: Check1(kFirstKeyBox + 3) is field 3,
    // which is bit 3.
    assert(index >= kFirstKeyBox && index < kFirstKeyBox + kKeyLockBits);
    return fields_.Check(index - kFirstKeyBox);
}

void frmkey::LayOut() {
    frame3_ = new QGroupBox(this);
    frame3_->setObjectName(QStringLiteral("frame3"));
    ui::Place(frame3_, kPanelFrame);
    Frame1_ = new QGroupBox(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    ui::Place(Frame1_, kHandFrame);
    // The order here has to match kPanelFrameIndex and kHandFrameIndex, since each field names its
    // frame by its position in this array.
    const std::array<QWidget*, 2> frames{frame3_, Frame1_};
    fields_.Build(frames, {});
    CmdOK_ = new QPushButton(this);
    CmdOK_->setObjectName(QStringLiteral("CmdOK"));
    ui::Place(CmdOK_, kOkBox);
    CmdCannel_ = new QPushButton(this);
    CmdCannel_->setObjectName(QStringLiteral("CmdCannel"));
    ui::Place(CmdCannel_, kCancelBox);
    connect(CmdOK_, &QPushButton::clicked, this, &frmkey::CmdOK_Click);
    // Cancel goes straight to reject, so nothing is stored.
    connect(CmdCannel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmkey::RefreshKey() {
    InitKeyFace();
    LoadKeyData();
}

void frmkey::InitKeyFace() {
    const KeyLockTexts t = torvane::InitKeyFace(EffectiveLanguage(ui::Shared().language));
    setWindowTitle(Str(t.caption));
    frame3_->setTitle(Str(t.panelFrame));
    Frame1_->setTitle(Str(t.handFrame));
    for (int i = 0; i < kKeyLockBits; ++i) {
        // Text i labels the box of bit i.
        Check1(kFirstKeyBox + i)->setText(Str(t.box[static_cast<std::size_t>(i)]));
    }
    CmdOK_->setText(Str(t.ok));
    CmdCannel_->setText(Str(t.cancel));
}

void frmkey::LoadKeyData() {
    fields_.Load(torvane::LoadKeyData(ui::Shared().image));
}

void frmkey::SaveKeyData() {
    // Store fills d from the boxes before it is written over the image's mask.
    KeyLockData d;
    fields_.Store(d);
    torvane::SaveKeyData(ui::Shared().image, d);
}

void frmkey::CmdOK_Click() {
    // If leaving the fields fails, the dialog stays open and the image is not touched.
    if (!LeaveFields()) {
        return;
    }
    SaveKeyData();
    accept();
}

void OpenKeyLock(ui::Host& host) {
    platform::Form<frmkey>::ShowModal(host);
}

}  // namespace torvane::functions
