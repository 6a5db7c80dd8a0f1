/*
 * Builds the scan setup dialog: a column of lists, each with its caption to the left, and one
 * check box below them, all bound by a field table to ScanData. The constructor lays out the
 * controls, then RefreshSC fills texts and lists for the effective language and loads the image's
 * scan settings. Collect snapshots the controls, their enabled states, the revert list's entries
 * and the remembered revert text into one ScanData. The scan-key and priority-mode rules hand that
 * snapshot to the core and apply what it returns, and OK hands it to SaveScanData.
 */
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
// Top is 300 + kComboCount × 480, the row right after the last list, in the field column.
constexpr TwipsBox kCheckBox{kFieldLeft, kFirstTop + scan::kComboCount* kPitch, 3615, 300};
constexpr TwipsBox kOkBox{kFieldLeft, 5160, 1695, 435};
// Cancel starts at 4560, 225 twips past OK's end at 2640 + 1695 = 4335.
constexpr TwipsBox kCancelBox{kFieldLeft + 1920, 5160, 1695, 435};

using ui::Str;

// Qt gives -1 when no entry is selected, and that value goes on to the core as it is.
int Index(const QComboBox* box) {
    return box->currentIndex();
}

// Combo1(i) in its row, with its caption Label1(i + 1) before it; it stores its position.
template <int i>
constexpr ui::Field<frmSC, ScanData> Combo(void (frmSC::*choice)() = nullptr) {
    // Each list's row starts 480 twips below the one before: row 0 at 300, row 2 at 1260.
    constexpr int top = kFirstTop + i * kPitch;
    // The caption is Label1(i + 1), so Label1(0) is never used: Label1 asserts index ≥ 1 and
    // LayOut leaves Label1_[0] null.
    return {.id = i,
            .name = "Combo1",
            .index = i,
            .place = {0,
                      {kFieldLeft, top, kWidths[i], kRowHeight},
                      {i + 1, {kLabelLeft, top, kLabelWidth, kRowHeight}}},
            .kind = ui::FieldKind::List,
            .flags = ui::kTypingSearches | ui::kTallList,
            .choice = choice,
            .position = ui::Bind<&ScanData::combo, i>()};
}

}  // namespace

// In tab order, top to bottom. The core's load gives each position; the scan key's and the
// priority mode's rules run as the load selects them, as on a choice of the user.
constexpr frmSC::Table::Row frmSC::kFields[] = {
    Combo<scan::kScanKey>(&frmSC::ScanKeyRule),
    Combo<scan::kPriorityMode>(&frmSC::PriorityModeRule),
    Combo<scan::kPriority1>(),
    Combo<scan::kPriority2>(),
    Combo<scan::kRevert>(),
    Combo<scan::kLookBackA>(),
    Combo<scan::kLookBackB>(),
    Combo<scan::kDropoutDelay>(),
    Combo<scan::kTxDwell>(),
    {.id = kScanTone,
     .name = "Check1",
     .place = {0, kCheckBox},
     .kind = ui::FieldKind::Check,
     .flags = ui::kCheckEnterMovesOn,
     .checked = ui::Bind<&ScanData::scanTone>()},
};

// LayOut must run before RefreshSC, which writes into the labels, lists and buttons it creates.
frmSC::frmSC(ui::Host& host) : ui::FixedDialog(host, kWidth, kHeight), fields_(*this, kFields) {
    setObjectName(QStringLiteral("frmSC"));
    LayOut();
    RefreshSC();
}

QComboBox* frmSC::Combo1(int index) const {
    assert(index >= 0 && index < scan::kComboCount);
    return fields_.List(index);
}

QLabel* frmSC::Label1(int index) const {
    assert(index >= 1 && index < scan::kLabelCount);
    return Label1_[static_cast<std::size_t>(index)];
}

void frmSC::LayOut() {
    Frame1_ = ui::NewPlaced<QGroupBox>(this, QStringLiteral("Frame1"), kFrame);
    for (std::size_t i = 1; i < Label1_.size(); ++i) {
        auto* label = new QLabel(Frame1_);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1_[i] = label;
    }
    const std::array<QWidget*, 1> frames{Frame1_};
    fields_.Build(frames, Label1_);
    for (int i = 0; i < scan::kComboCount; ++i) {
        // As a Qt buddy, the caption's mnemonic moves the focus to its list.
        Label1(i + 1)->setBuddy(Combo1(i));
    }
    CmdOK_ = ui::NewPlaced<QPushButton>(Frame1_, QStringLiteral("CmdOK"), kOkBox);
    CmdCannel_ = ui::NewPlaced<QPushButton>(Frame1_, QStringLiteral("CmdCannel"), kCancelBox);

    connect(CmdOK_, &QPushButton::clicked, this, &frmSC::CmdOK_Click);
    connect(CmdCannel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSC::RefreshSC() {
    InitScanLists();
    ShowScanData();
}

void frmSC::InitScanLists() {
    const SharedState& s = ui::Shared();
    // Kept so that ShowScanData and Collect work in the language the lists were filled in.
    language_ = EffectiveLanguage(s.language);
    const ScanTexts t = torvane::InitScanLists(s.image, language_, s.numberFormat);
    setWindowTitle(Str(t.caption));
    for (int i = 1; i < scan::kLabelCount; ++i) {
        Label1(i)->setText(Str(t.label[static_cast<std::size_t>(i)]));
    }
    Check1()->setText(Str(t.check));
    CmdOK_->setText(Str(t.ok));
    CmdCannel_->setText(Str(t.cancel));
    // Only the two priority lists carry these channel numbers beside their entries.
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
    fields_.Load(torvane::ShowScanData(ui::Shared().image, language_));
}

ScanData frmSC::Collect() const {
    ScanData d;
    d.language = language_;
    fields_.Store(d);
    // Every list's enabled state goes to the core along with its position, and so does the check
    // box's after the loop.
    for (int i = 0; i < scan::kComboCount; ++i) {
        d.enabled[static_cast<std::size_t>(i)] = Combo1(i)->isEnabled();
    }
    d.scanToneEnabled = Check1()->isEnabled();
    const QComboBox* revert = Combo1(scan::kRevert);
    // The revert list's entries are read as they are now, since PriorityModeRule may have refilled
    // them.
    for (int i = 0; i < revert->count(); ++i) {
        d.revertEntries.push_back(revert->itemText(i).toStdString());
    }
    d.prevRevertText = PrevRevertText_.toStdString();
    d.channels = channels_;
    return d;
}

void frmSC::ScanKeyRule() {
    ScanData d = Collect();
    // Only the lists from kPriorityMode to the last, and the check box, take the core's enabled
    // flags; the scan-key list itself is never disabled here.
    PickScanKey(d, Index(Combo1(scan::kScanKey)));
    for (int c = scan::kPriorityMode; c < scan::kComboCount; ++c) {
        Combo1(c)->setEnabled(d.enabled[static_cast<std::size_t>(c)]);
    }
    Check1()->setEnabled(d.scanToneEnabled);
}

void frmSC::PriorityModeRule() {
    ScanData d = Collect();
    PickPriorityMode(d, Index(Combo1(scan::kPriorityMode)));
    // Remembered for the next Collect.
    PrevRevertText_ = Str(d.prevRevertText);
    Combo1(scan::kPriority1)->setEnabled(d.enabled[scan::kPriority1]);
    Combo1(scan::kPriority2)->setEnabled(d.enabled[scan::kPriority2]);
    // Filling replaces the entries, so the selection is made afterwards.
    ui::FillList(Combo1(scan::kRevert), ui::Views(d.revertEntries));
    ui::SelectEntry(Combo1(scan::kRevert), d.combo[scan::kRevert]);
}

void frmSC::SaveScanData() {
    torvane::SaveScanData(ui::Shared().image, Collect());
}

void frmSC::CmdOK_Click() {
    // When LeaveFields refuses, nothing is saved and the dialog stays open.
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
