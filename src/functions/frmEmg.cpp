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

// Combo1(c) in its row, with its caption Label1(c + 1) before it; it loads and stores its
// position unless told otherwise.
template <EmgCombo c>
constexpr ui::Field<frmEmg, EmgForm> Combo(
    void (frmEmg::*choice)() = nullptr,
    ui::Binding<EmgForm, int> position = ui::Bind<&EmgForm::position, c>()) {
    constexpr int top = kFirstRowTop + kRowStep * static_cast<int>(c);
    return {.id = static_cast<int>(c),
            .name = "Combo1",
            .index = static_cast<int>(c),
            .place = {0,
                      {kComboLeft, top, kComboWidth, kRowHeight},
                      {static_cast<int>(c) + 1, {kLabelLeft, top, kLabelWidth, kRowHeight}}},
            .kind = ui::FieldKind::List,
            .flags = ui::kTypingSearches,
            .choice = choice,
            .position = position};
}

using ui::Str;
using ui::Views;

}  // namespace

// In tab order, top to bottom. The mode's and the type's rules run as the load selects them,
// as on a choice of the user; the identity list then takes the load's entries.
constexpr frmEmg::Table::Row frmEmg::kFields[] = {
    Combo<kEmgMode>(&frmEmg::ApplyModeRule),
    Combo<kEmgEniType>(&frmEmg::ApplyEniTypeRule),
    // Its entries come with the load, and its position with them (FillIdentities).
    Combo<kEmgIdentity>(nullptr, {.store = ui::Bind<&EmgForm::position, kEmgIdentity>().store}),
    Combo<kEmgAlarmTime>(),
    Combo<kEmgTxDuration>(),
    Combo<kEmgRxDuration>(),
    Combo<kEmgSendSelect>(),
    Combo<kEmgChannel>(),
    Combo<kEmgCycle>(),
};

frmEmg::frmEmg(ui::Host& host)
    : ui::FixedDialog(host, kWindowWidth, kWindowHeight), fields_(*this, kFields) {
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
    for (std::size_t i = 1; i < Label1_.size(); ++i) {
        auto* label = new QLabel(frame_);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1_[i] = label;
    }
    const std::array<QWidget*, 1> frames{frame_};
    fields_.Build(frames, Label1_);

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
        ui::FillList(Combo1(combo), Views(EmgFixedEntries(combo, s.language)));
    }
    ui::FillList(Combo1(kEmgChannel), Views(EmgChannelEntries(s.image)));
    // The identity list waits for the ENI type of the load.
    ui::FillList(Combo1(kEmgIdentity), {});
}

void frmEmg::LoadEmgData() {
    // Every position is selected, -1 included: a list must never keep an entry Qt chose by
    // itself.
    const EmgForm form = LoadEmgFields(ui::Shared().image);
    fields_.Load(form);
    FillIdentities({form.identities, kEmgNoEntry}, form.position[kEmgIdentity]);
}

void frmEmg::ApplyModeRule() {
    const std::array<bool, kEmgComboCount> enabled =
        EmgEnabledFor(Combo1(kEmgMode)->currentIndex());
    for (std::size_t i = 0; i < kEmgComboCount; ++i) {
        Combo1(static_cast<int>(i))->setEnabled(enabled[i]);
    }
}

void frmEmg::ApplyEniTypeRule() {
    const IdentityList list =
        BuildIdentityList(ui::Shared().image, Combo1(kEmgEniType)->currentIndex());
    FillIdentities(list, list.ruleSelection);
}

void frmEmg::FillIdentities(const IdentityList& list, int position) {
    ui::FillList(Combo1(kEmgIdentity), Views(list.entries));
    ui::SelectEntry(Combo1(kEmgIdentity), position);
}

void frmEmg::SaveEmgData() {
    EmgForm form;
    fields_.Store(form);
    for (std::size_t i = 0; i < kEmgComboCount; ++i) {
        form.enabled[i] = Combo1(static_cast<int>(i))->isEnabled();
    }
    const auto texts = [](const QComboBox* box) {
        std::vector<std::string> entries;
        entries.reserve(static_cast<std::size_t>(box->count()));
        for (int i = 0; i < box->count(); ++i) {
            entries.push_back(box->itemText(i).toStdString());
        }
        return entries;
    };
    form.identities = texts(Combo1(kEmgIdentity));
    form.channels = texts(Combo1(kEmgChannel));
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
