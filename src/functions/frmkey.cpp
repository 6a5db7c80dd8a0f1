#include "functions/frmkey.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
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
constexpr int kPanelFirstTop = 360;
constexpr int kPanelPitch = 540;
constexpr int kHandFirstTop = 360;
constexpr int kHandPitch = 480;
constexpr TwipsBox kOkBox{3840, 1800, 1695, 435};
constexpr TwipsBox kCancelBox{3840, 2640, 1695, 435};

using ui::Str;

}  // namespace

frmkey::frmkey(ui::Host& host) : ui::FixedDialog(host, kWidth, kHeight) {
    setObjectName(QStringLiteral("frmkey"));
    LayOut();
    RefreshKey();
}

QCheckBox* frmkey::Check1(int index) const {
    assert(index >= kFirstKeyBox && index < kFirstKeyBox + kKeyLockBits);
    return Check1_[static_cast<std::size_t>(index - kFirstKeyBox)];
}

void frmkey::LayOut() {
    frame3_ = new QGroupBox(this);
    frame3_->setObjectName(QStringLiteral("frame3"));
    ui::Place(frame3_, kPanelFrame);
    Frame1_ = new QGroupBox(this);
    Frame1_->setObjectName(QStringLiteral("Frame1"));
    ui::Place(Frame1_, kHandFrame);
    for (int i = 0; i < kKeyLockBits; ++i) {
        const bool panel = i < kPanelKeyBits;
        auto* box = new QCheckBox(panel ? frame3_ : Frame1_);
        box->setObjectName(QStringLiteral("Check1_%1").arg(kFirstKeyBox + i));
        const int top = panel ? kPanelFirstTop + i * kPanelPitch
                              : kHandFirstTop + (i - kPanelKeyBits) * kHandPitch;
        ui::Place(box, {kBoxLeft, top, kBoxWidth, kBoxHeight});
        // The dialog has no key handling of its own; Enter moves on as in its neighbours.
        EnterMovesOn(box);
        Check1_[static_cast<std::size_t>(i)] = box;
    }
    CmdOK_ = new QPushButton(this);
    CmdOK_->setObjectName(QStringLiteral("CmdOK"));
    ui::Place(CmdOK_, kOkBox);
    CmdCannel_ = new QPushButton(this);
    CmdCannel_->setObjectName(QStringLiteral("CmdCannel"));
    ui::Place(CmdCannel_, kCancelBox);
    connect(CmdOK_, &QPushButton::clicked, this, &frmkey::CmdOK_Click);
    connect(CmdCannel_, &QPushButton::clicked, this, &QDialog::reject);

    // Down the panel keys, then the hand keys, then OK and Cancel.
    QWidget* previous = Check1_[0];
    for (std::size_t i = 1; i < Check1_.size(); ++i) {
        setTabOrder(previous, Check1_[i]);
        previous = Check1_[i];
    }
    setTabOrder(previous, CmdOK_);
    setTabOrder(CmdOK_, CmdCannel_);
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
    for (std::size_t i = 0; i < Check1_.size(); ++i) {
        Check1_[i]->setText(Str(t.box[i]));
    }
    CmdOK_->setText(Str(t.ok));
    CmdCannel_->setText(Str(t.cancel));
}

void frmkey::LoadKeyData() {
    const KeyLockData d = torvane::LoadKeyData(ui::Shared().image);
    for (std::size_t i = 0; i < Check1_.size(); ++i) {
        Check1_[i]->setChecked(d.locked[i]);
    }
}

void frmkey::SaveKeyData() {
    KeyLockData d;
    for (std::size_t i = 0; i < Check1_.size(); ++i) {
        d.locked[i] = Check1_[i]->isChecked();
    }
    torvane::SaveKeyData(ui::Shared().image, d);
}

void frmkey::CmdOK_Click() {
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
