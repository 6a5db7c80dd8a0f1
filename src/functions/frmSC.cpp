#include "functions/frmSC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cassert>

#include "core/InUseLists.h"
#include "functions/FunctionWindows.h"
#include "platform/Form.h"
#include "ui/AppState.h"
#include "ui/ChoiceList.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::functions {

namespace {

using ui::TwipsBox;
constexpr int kWidth = 7530;
constexpr int kHeight = 5895;
constexpr TwipsBox kFrame{120, 60, 7290, 5715};
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 2400;
constexpr int kFieldLeft = 2640;
constexpr int kFirstTop = 300;
constexpr int kPitch = 480;
constexpr int kRowHeight = 315;
// Combo1(i) widths; the priority-mode and revert lists are the wide ones.
constexpr int kWidths[scan::kComboCount] = {1935, 3495, 1935, 1935, 3615, 1935, 1935, 1935, 1935};
constexpr TwipsBox kCheckBox{kFieldLeft, kFirstTop + scan::kComboCount* kPitch, 3615, 300};
constexpr TwipsBox kOkBox{kFieldLeft, 5160, 1695, 435};
constexpr TwipsBox kCancelBox{kFieldLeft + 1920, 5160, 1695, 435};

using ui::Str;

int Index(const QComboBox* box) {
    return box->currentIndex();
}

}  // namespace

frmSC::frmSC(ui::Host& host) : ui::FixedDialog(host, kWidth, kHeight) {
    setObjectName(QStringLiteral("frmSC"));
    LayOut();
    RefreshSC();
}

QComboBox* frmSC::Combo1(int index) const {
    assert(index >= 0 && index < scan::kComboCount);
    return Combo1_[static_cast<std::size_t>(index)];
}

QLabel* frmSC::Label1(int index) const {
    assert(index >= 1 && index < scan::kLabelCount);
    return Label1_[static_cast<std::size_t>(index)];
}

void frmSC::LayOut() {
    Frame1_ = ui::NewPlaced<QGroupBox>(this, QStringLiteral("Frame1"), kFrame);
    for (int i = 0; i < scan::kComboCount; ++i) {
        const int top = kFirstTop + i * kPitch;
        auto* box = new QComboBox(Frame1_);
        box->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        box->setMaxVisibleItems(12);
        ui::Place(box, {kFieldLeft, top, kWidths[i], kRowHeight});
        EnterMovesOn(box);
        Combo1_[static_cast<std::size_t>(i)] = box;
        auto* label = new QLabel(Frame1_);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i + 1));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::Place(label, {kLabelLeft, top, kLabelWidth, kRowHeight});
        label->setBuddy(box);
        Label1_[static_cast<std::size_t>(i + 1)] = label;
    }
    Check1_ = new QCheckBox(Frame1_);
    Check1_->setObjectName(QStringLiteral("Check1"));
    ui::Place(Check1_, kCheckBox);
    EnterMovesOn(Check1_);
    CmdOK_ = ui::NewPlaced<QPushButton>(Frame1_, QStringLiteral("CmdOK"), kOkBox);
    CmdCannel_ = ui::NewPlaced<QPushButton>(Frame1_, QStringLiteral("CmdCannel"), kCancelBox);

    ui::OnUserChoice(Combo1(scan::kScanKey), this, [this] { ScanKeyRule(); });
    ui::OnUserChoice(Combo1(scan::kPriorityMode), this, [this] { PriorityModeRule(); });
    connect(CmdOK_, &QPushButton::clicked, this, &frmSC::CmdOK_Click);
    connect(CmdCannel_, &QPushButton::clicked, this, &QDialog::reject);

    // Top to bottom, then OK and Cancel.
    QWidget* previous = Combo1_[0];
    for (std::size_t i = 1; i < Combo1_.size(); ++i) {
        setTabOrder(previous, Combo1_[i]);
        previous = Combo1_[i];
    }
    setTabOrder(previous, Check1_);
    setTabOrder(Check1_, CmdOK_);
    setTabOrder(CmdOK_, CmdCannel_);
}

void frmSC::RefreshSC() {
    InitScanLists();
    ShowScanData();
}

void frmSC::InitScanLists() {
    const SharedState& s = ui::Shared();
    language_ = EffectiveLanguage(s.language);
    const ScanTexts t = torvane::InitScanLists(s.image, language_, s.numberFormat);
    setWindowTitle(Str(t.caption));
    for (int i = 1; i < scan::kLabelCount; ++i) {
        Label1(i)->setText(Str(t.label[static_cast<std::size_t>(i)]));
    }
    Check1_->setText(Str(t.check));
    CmdOK_->setText(Str(t.ok));
    CmdCannel_->setText(Str(t.cancel));
    channels_ = ChannelsInUse(s.image, false);
    for (int i = 0; i < scan::kComboCount; ++i) {
        const auto& entries = t.lists[static_cast<std::size_t>(i)];
        const bool channels = i == scan::kPriority1 || i == scan::kPriority2;
        ui::FillList(
            Combo1(i), ui::Views(entries),
            channels ? std::span<const std::uint8_t>(channels_) : std::span<const std::uint8_t>());
    }
}

void frmSC::ShowScanData() {
    // The core's load gives each position; selecting them here in the same order runs the
    // lists' rules as the load does.
    const ScanData d = torvane::ShowScanData(ui::Shared().image, language_);
    const auto at = [&d](int c) { return d.combo[static_cast<std::size_t>(c)]; };
    ui::SelectEntry(Combo1(scan::kScanKey), at(scan::kScanKey), [this] { ScanKeyRule(); });
    ui::SelectEntry(Combo1(scan::kPriorityMode), at(scan::kPriorityMode),
                    [this] { PriorityModeRule(); });
    ui::SelectEntry(Combo1(scan::kPriority1), at(scan::kPriority1));
    ui::SelectEntry(Combo1(scan::kPriority2), at(scan::kPriority2));
    ui::SelectEntry(Combo1(scan::kRevert), at(scan::kRevert));
    for (const int c : {scan::kLookBackA, scan::kLookBackB, scan::kDropoutDelay, scan::kTxDwell}) {
        ui::SelectEntry(Combo1(c), at(c));
    }
    Check1_->setChecked(d.scanTone);
}

ScanData frmSC::Collect() const {
    ScanData d;
    d.language = language_;
    for (std::size_t i = 0; i < Combo1_.size(); ++i) {
        d.combo[i] = Index(Combo1_[i]);
        d.enabled[i] = Combo1_[i]->isEnabled();
    }
    d.scanTone = Check1_->isChecked();
    d.scanToneEnabled = Check1_->isEnabled();
    const QComboBox* revert = Combo1(scan::kRevert);
    for (int i = 0; i < revert->count(); ++i) {
        d.revertEntries.push_back(revert->itemText(i).toStdString());
    }
    d.prevRevertText = PrevRevertText_.toStdString();
    d.channels = channels_;
    return d;
}

void frmSC::ScanKeyRule() {
    ScanData d = Collect();
    PickScanKey(d, Index(Combo1(scan::kScanKey)));
    for (int c = scan::kPriorityMode; c < scan::kComboCount; ++c) {
        Combo1(c)->setEnabled(d.enabled[static_cast<std::size_t>(c)]);
    }
    Check1_->setEnabled(d.scanToneEnabled);
}

void frmSC::PriorityModeRule() {
    ScanData d = Collect();
    PickPriorityMode(d, Index(Combo1(scan::kPriorityMode)));
    PrevRevertText_ = Str(d.prevRevertText);
    Combo1(scan::kPriority1)->setEnabled(d.enabled[scan::kPriority1]);
    Combo1(scan::kPriority2)->setEnabled(d.enabled[scan::kPriority2]);
    ui::FillList(Combo1(scan::kRevert), ui::Views(d.revertEntries));
    ui::SelectEntry(Combo1(scan::kRevert), d.combo[scan::kRevert]);
}

void frmSC::SaveScanData() {
    torvane::SaveScanData(ui::Shared().image, Collect());
}

void frmSC::CmdOK_Click() {
    if (!LeaveFields()) {
        return;
    }
    SaveScanData();
    accept();
}

void OpenScan(ui::Host& host) {
    platform::Form<frmSC>::ShowModal(host);
}

}  // namespace torvane::functions
