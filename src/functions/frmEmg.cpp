// The emergency dialog's window: the lists of row 58 filled and loaded by the core's rules,
// the mode and ENI-type rules on the user's choices, and OK's save.
#include "functions/frmEmg.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <string_view>
#include <vector>

#include "functions/FunctionWindows.h"
#include "platform/ModalDialogs.h"
#include "ui/AppState.h"
#include "ui/ChoiceList.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::functions {

namespace {

// The window and its controls, in twips.
constexpr int kWindowWidth = 6690;
constexpr int kWindowHeight = 5430;
constexpr ui::TwipsBox kFrame{120, 60, 6450, 5220};
constexpr int kFirstRowTop = 300;
constexpr int kRowStep = 480;
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 3120;
constexpr int kComboLeft = 3360;
constexpr int kComboWidth = 2880;
constexpr int kRowHeight = 315;
constexpr ui::TwipsBox kOkBox{1440, 4620, 1335, 435};
constexpr ui::TwipsBox kCancelBox{3600, 4620, 1335, 435};

using ui::Str;
using ui::Views;

}  // namespace

frmEmg::frmEmg(ui::Host& host) : ui::FixedDialog(host, kWindowWidth, kWindowHeight) {
    setObjectName(QStringLiteral("frmEmg"));
    LayOut();
    RefreshEmg();
}

void frmEmg::LayOut() {
    frame_ = new QFrame(this);
    frame_->setObjectName(QStringLiteral("frame"));
    frame_->setFrameShape(QFrame::Box);
    frame_->setFrameShadow(QFrame::Sunken);
    ui::Place(frame_, kFrame);
    for (std::size_t i = 0; i < kEmgComboCount; ++i) {
        const int top = kFirstRowTop + kRowStep * static_cast<int>(i);
        auto* label = new QLabel(frame_);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i + 1));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::Place(label, {kLabelLeft, top, kLabelWidth, kRowHeight});
        Label1_[i + 1] = label;

        auto* combo = new QComboBox(frame_);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        ui::Place(combo, {kComboLeft, top, kComboWidth, kRowHeight});
        EnterMovesOn(combo);
        Combo1_[i] = combo;
    }
    ui::OnUserChoice(Combo1_[kEmgMode], this, [this] { ApplyModeRule(); });
    ui::OnUserChoice(Combo1_[kEmgEniType], this, [this] { ApplyEniTypeRule(); });

    CmdOK_ = new QPushButton(frame_);
    CmdOK_->setObjectName(QStringLiteral("CmdOK"));
    ui::Place(CmdOK_, kOkBox);
    CmdCannel_ = new QPushButton(frame_);
    CmdCannel_->setObjectName(QStringLiteral("CmdCannel"));
    ui::Place(CmdCannel_, kCancelBox);
    connect(CmdOK_, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCannel_, &QPushButton::clicked, this, [this] { CmdCannel_Click(); });
}

void frmEmg::RefreshEmg() {
    InitEmgFace();
    LoadEmgData();
}

void frmEmg::InitEmgFace() {
    const SharedState& s = ui::Shared();
    const EmgCaptions captions = EmgCaptionTexts(s.language);
    setWindowTitle(Str(captions.window));
    for (std::size_t i = 0; i < kEmgComboCount; ++i) {
        Label1_[i + 1]->setText(Str(captions.labels[i]));
    }
    CmdOK_->setText(Str(captions.ok));
    CmdCannel_->setText(Str(captions.cancel));

    for (const EmgCombo combo : {kEmgMode, kEmgEniType, kEmgAlarmTime, kEmgTxDuration,
                                 kEmgRxDuration, kEmgSendSelect, kEmgCycle}) {
        ui::FillList(Combo1_[combo], Views(EmgFixedEntries(combo, s.language)));
    }
    ui::FillList(Combo1_[kEmgChannel], Views(EmgChannelEntries(s.image)));
    // The identity list waits for the ENI type of the load.
    ui::FillList(Combo1_[kEmgIdentity], {});
}

void frmEmg::LoadEmgData() {
    const EmgForm form = LoadEmgFields(ui::Shared().image);
    // Each list's rule runs as its selection is set, so the mode's enabled states and the
    // type's identity list hold before the fields after them are loaded.
    ui::SelectEntry(Combo1_[kEmgMode], form.position[kEmgMode], [this] { ApplyModeRule(); });
    ui::SelectEntry(Combo1_[kEmgEniType], form.position[kEmgEniType],
                    [this] { ApplyEniTypeRule(); });
    FillIdentities({form.identities, kEmgNoEntry}, form.position[kEmgIdentity]);
    for (const EmgCombo combo :
         {kEmgAlarmTime, kEmgTxDuration, kEmgRxDuration, kEmgSendSelect, kEmgChannel, kEmgCycle}) {
        // Every position, -1 included: a list must never keep an entry Qt chose by itself.
        ui::SelectEntry(Combo1_[combo], form.position[combo]);
    }
}

void frmEmg::ApplyModeRule() {
    const std::array<bool, kEmgComboCount> enabled =
        EmgEnabledFor(Combo1_[kEmgMode]->currentIndex());
    for (std::size_t i = 0; i < kEmgComboCount; ++i) {
        Combo1_[i]->setEnabled(enabled[i]);
    }
}

void frmEmg::ApplyEniTypeRule() {
    const IdentityList list =
        BuildIdentityList(ui::Shared().image, Combo1_[kEmgEniType]->currentIndex());
    FillIdentities(list, list.ruleSelection);
}

void frmEmg::FillIdentities(const IdentityList& list, int position) {
    ui::FillList(Combo1_[kEmgIdentity], Views(list.entries));
    ui::SelectEntry(Combo1_[kEmgIdentity], position);
}

void frmEmg::SaveEmgData() {
    EmgForm form;
    for (std::size_t i = 0; i < kEmgComboCount; ++i) {
        form.position[i] = Combo1_[i]->currentIndex();
        form.enabled[i] = Combo1_[i]->isEnabled();
    }
    const auto texts = [](const QComboBox* box) {
        std::vector<std::string> entries;
        entries.reserve(static_cast<std::size_t>(box->count()));
        for (int i = 0; i < box->count(); ++i) {
            entries.push_back(box->itemText(i).toStdString());
        }
        return entries;
    };
    form.identities = texts(Combo1_[kEmgIdentity]);
    form.channels = texts(Combo1_[kEmgChannel]);
    SaveEmgFields(ui::Shared().image, form);
}

void frmEmg::CmdOK_Click() {
    if (!LeaveFields()) {
        return;
    }
    SaveEmgData();
    accept();
}

void frmEmg::CmdCannel_Click() {
    reject();
}

void OpenEmergency(ui::Host& host) {
    // The dialog releases itself when it closes.
    auto* dialog = new frmEmg(host);
    platform::RunModal(*dialog);
}

}  // namespace torvane::functions
