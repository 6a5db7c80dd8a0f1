/*
 * Builds the function setup dialog from a table of field rows that bind each list, check box and
 * text box to a member of OptionData, and places them with the twips constants below. The
 * constructor lays out the controls and runs RefreshOP, which fills captions and lists for the
 * effective language and then loads the image's values through the field table. Two rules keep
 * dependent controls in step: the display mode drives the lock list and the VFO/MR list, and the
 * password check box shows or hides the password box. OK stores every field back into the shared
 * image; Cancel rejects without calling SaveData.
 */
#include "functions/frmOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cassert>

#include "functions/FunctionWindows.h"
#include "platform/Form.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/ChoiceList.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::functions {

namespace {

using ui::TwipsBox;
constexpr int kWidth = 9960;
constexpr int kHeight = 7155;
constexpr TwipsBox kFrame1{120, 60, 9720, 6975};
constexpr int kFirstTop = 300;
// Rows of a column start at 300 and sit 525 twips apart: Top(0) is 300, Top(3) is 1875 and
// Top(10), the buttons' row, is 5550.
constexpr int kPitch = 525;
constexpr int kRowHeight = 315;
constexpr int Top(int row) {
    return kFirstTop + row * kPitch;
}
// The left column: captions, then their fields; the lock list stands beside the display mode.
constexpr int kLeftLabel = 120;
constexpr int kLeftLabelWidth = 2160;
constexpr int kLeftField = 2400;
constexpr int kLeftFieldWidth = 1575;
// The lock list shares row 1 (top 825) with the display mode and starts at 4080, just past the
// left field's end at 2400 + 1575 = 3975.
constexpr TwipsBox kLockBox{4080, Top(1), 1035, kRowHeight};
// The right column.
constexpr int kRightLabel = 5280;
constexpr int kRightLabelWidth = 1935;
constexpr int kRightField = 7320;
constexpr int kRightFieldWidth = 2280;
constexpr TwipsBox kPasswordCheck{5400, Top(3), 4200, 300};
constexpr TwipsBox kPasswordPlace{kRightField, Top(4), 1335, kRowHeight};
// Below the lock list the frame reaches left, so the long check texts fit.
constexpr TwipsBox kFrame2{4200, Top(5) - 120, 5400, 1740};
constexpr int kInnerCheckLeft = 120;
constexpr int kInnerCheckWidth = 5160;
// Inside Frame2 the check boxes start at 300, 780 and 1260, so the third ends at 1560, within the
// frame's 1740.
constexpr int kInnerFirstTop = 300;
constexpr int kInnerPitch = 480;
constexpr TwipsBox kOkBox{5880, Top(10), 1575, 435};
constexpr TwipsBox kCancelBox{7800, Top(10), 1575, 435};

// The frames, in the order LayOut gives them to the field table.
constexpr int kOuterFrame = 0;
constexpr int kInnerFrame = 1;

// A caption (a Label1 index) and its field in a row of the left or the right column.
constexpr ui::FieldPlace Left(int row, int label) {
    // Caption and field share one top and height, so they line up on a row; the caption's box ends
    // at 120 + 2160 = 2280 and the field begins at 2400.
    return {kOuterFrame,
            {kLeftField, Top(row), kLeftFieldWidth, kRowHeight},
            {label, {kLeftLabel, Top(row), kLeftLabelWidth, kRowHeight}}};
}
// Same shape as Left: the caption ends at 5280 + 1935 = 7215 and the field begins at 7320.
constexpr ui::FieldPlace Right(int row, int label) {
    return {kOuterFrame,
            {kRightField, Top(row), kRightFieldWidth, kRowHeight},
            {label, {kRightLabel, Top(row), kRightLabelWidth, kRowHeight}}};
}
// Caption 14 takes the password box's own top and height, and PasswordRule hides that same label
// through kPasswordField.label.index, so changing the index here changes which caption it hides.
constexpr ui::FieldPlace kPasswordField{
    kOuterFrame,
    kPasswordPlace,
    {14, {kRightLabel, kPasswordPlace.top, kRightLabelWidth, kPasswordPlace.height}}};
// Frame2's check boxes, Check1(0) to Check1(2) from the top.
constexpr ui::FieldPlace Inner(int i) {
    // No caption: the check box carries its own text.
    return {kInnerFrame,
            {kInnerCheckLeft, kInnerFirstTop + i * kInnerPitch, kInnerCheckWidth, 300}};
}

using FieldRow = ui::Field<frmOption, OptionData>;

// Combo1(i): a list that keeps Qt's search by typed letters and stores its position.
template <int i>
constexpr FieldRow Combo(const ui::FieldPlace& place, void (frmOption::*choice)() = nullptr) {
    // The field id equals the Combo1 index, which is how Combo1(index) finds the list with
    // fields_.List(index); the stored position is element i of OptionData::combo.
    return {.id = i,
            .name = "Combo1",
            .index = i,
            .place = place,
            .kind = ui::FieldKind::List,
            .flags = ui::kTypingSearches | ui::kTallList,
            .choice = choice,
            .position = ui::Bind<&OptionData::combo, i>()};
}

// Check1(i), field kFirstCheck + i.
template <int i>
constexpr FieldRow Check(int firstCheck, const ui::FieldPlace& place) {
    // The ids follow the lists', so Check1(index) looks up field kFirstCheck + index.
    return {.id = firstCheck + i,
            .name = "Check1",
            .index = i,
            .place = place,
            .kind = ui::FieldKind::Check,
            .flags = ui::kCheckEnterMovesOn,
            .checked = ui::Bind<&OptionData::check, i>()};
}

using ui::Str;

}  // namespace

// In tab order: down the left column, then the right. The display-mode rule runs as the load
// selects the mode, before the VFO/MR list takes its stored entry.
constexpr frmOption::Table::Row frmOption::kFields[] = {
    {.id = kText1,
     .name = "Text1",
     .place = Left(0, 0),
     .rule = kPowerOnTextBox,
     .flags = ui::kCentred,
     .text = ui::Bind<&OptionData::powerOnText>()},
    Combo<opt::kDisplayMode>(Left(1, 1), &frmOption::DisplayModeRule),
    Combo<opt::kDisplayLock>({kOuterFrame, kLockBox}),
    Combo<opt::kVfoMr>(Left(2, 2)),
    Combo<opt::kMrChannel>(Left(3, 3)),
    Combo<opt::kSquelchLevel>(Left(4, 4)),
    Combo<opt::kFrequencyScan>(Left(5, 5)),
    Combo<opt::kBrightness>(Left(6, 6)),
    Combo<opt::kBacklightLamp>(Left(7, 15)),
    Combo<opt::kTbst>(Left(8, 7)),
    Combo<opt::kTimeOutTimer>(Left(9, 8)),
    Combo<opt::kAutoPowerOff>(Left(10, 9)),
    Combo<opt::kVoicePrompt>(Left(11, 10)),
    Combo<opt::kSqlKey>(Right(0, 11)),
    Combo<opt::kTailEliminator>(Right(1, 12)),
    Combo<opt::kTxPower>(Right(2, 13)),
    Check<opt::kPasswordOn>(kFirstCheck, {kOuterFrame, kPasswordCheck}),
    // The password shows its digits: a masked box would hide a typo that locks the radio.
    {.id = kText2,
     .name = "Text2",
     .place = kPasswordField,
     .rule = kPasswordBox,
     .flags = ui::kCentred,
     .text = ui::Bind<&OptionData::password>()},
    Check<opt::kInhibitBackground>(kFirstCheck, Inner(opt::kInhibitBackground)),
    Check<opt::kInhibitInit>(kFirstCheck, Inner(opt::kInhibitInit)),
    Check<opt::kTailNoTone>(kFirstCheck, Inner(opt::kTailNoTone)),
};

// LayOut must come first: RefreshOP writes captions into the labels and buttons that LayOut
// creates and fills the lists that Build makes.
frmOption::frmOption(ui::Host& host)
    : ui::FixedDialog(host, kWidth, kHeight), fields_(*this, kFields) {
    setObjectName(QStringLiteral("frmOption"));
    LayOut();
    RefreshOP();
}

QComboBox* frmOption::Combo1(int index) const {
    // Asserts only check in debug builds; a release build passes any index on to the field table.
    assert(index >= 0 && index < opt::kComboCount);
    return fields_.List(index);
}

QCheckBox* frmOption::Check1(int index) const {
    assert(index >= 0 && index < opt::kCheckCount);
    return fields_.Check(kFirstCheck + index);
}

QLabel* frmOption::Label1(int index) const {
    assert(index >= 0 && index < opt::kLabelCount);
    return Label1_[static_cast<std::size_t>(index)];
}

void frmOption::LayOut() {
    Frame1_ = ui::NewPlaced<QGroupBox>(this, QStringLiteral("Frame1"), kFrame1);
    // The labels exist before Build is given them, because each field place names its caption by
    // Label1 index.
    for (int i = 0; i < opt::kLabelCount; ++i) {
        auto* label = new QLabel(Frame1_);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1_[static_cast<std::size_t>(i)] = label;
    }
    Frame2_ = ui::NewPlaced<QGroupBox>(Frame1_, QStringLiteral("Frame2"), kFrame2);
    // The array's order is what kOuterFrame (0) and kInnerFrame (1) index into.
    const std::array<QWidget*, 2> frames{Frame1_, Frame2_};
    fields_.Build(frames, Label1_);

    CmdOK_ = ui::NewPlaced<QPushButton>(Frame1_, QStringLiteral("CmdOK"), kOkBox);
    CmdCannel_ = ui::NewPlaced<QPushButton>(Frame1_, QStringLiteral("CmdCannel"), kCancelBox);

    // This hookup comes after Build, as Check1 looks the box up in the field table.
    connect(Check1(opt::kPasswordOn), &QCheckBox::toggled, this, [this] { PasswordRule(); });
    connect(CmdOK_, &QPushButton::clicked, this, &frmOption::CmdOK_Click);
    // Cancel rejects at once; nothing from the controls reaches the image.
    connect(CmdCannel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOption::RefreshOP() {
    InitOptionLists();
    ShowOptionData();
}

void frmOption::InitOptionLists() {
    const SharedState& s = ui::Shared();
    // The core supplies every caption and list text for the effective language, derived from the
    // stored language setting.
    const OptionTexts t = torvane::InitOptionLists(s.image, EffectiveLanguage(s.language));
    setWindowTitle(Str(t.caption));
    for (std::size_t i = 0; i < Label1_.size(); ++i) {
        Label1_[i]->setText(Str(t.label[i]));
    }
    for (int i = 0; i < opt::kCheckCount; ++i) {
        Check1(i)->setText(Str(t.check[static_cast<std::size_t>(i)]));
    }
    CmdOK_->setText(Str(t.ok));
    CmdCannel_->setText(Str(t.cancel));
    // Refreshed on each call, so the MR channel list's positions and mrChannels_ stay paired.
    mrChannels_ = MrChannelList(s.image);
    for (int i = 0; i < opt::kComboCount; ++i) {
        const bool channels = i == opt::kMrChannel;
        // Only the MR channel list gets channel numbers beside its entries; every other list gets
        // an empty span.
        ui::FillList(Combo1(i), ui::Views(t.lists[static_cast<std::size_t>(i)]),
                     channels ? std::span<const std::uint8_t>(mrChannels_)
                              : std::span<const std::uint8_t>());
    }
}

void frmOption::ShowOptionData() {
    fields_.Load(torvane::ShowOptionData(ui::Shared().image));
    // The password box follows its check box also when the load left it as it was.
    PasswordRule();
}

void frmOption::DisplayModeRule() {
    // The core maps the display mode's position to three effects: whether the lock list shows,
    // which VFO/MR entry is selected and whether that list can be changed.
    const DisplayModeEffect e = torvane::DisplayModeRule(Combo1(opt::kDisplayMode)->currentIndex());
    Combo1(opt::kDisplayLock)->setVisible(e.lockShown);
    ui::SelectEntry(Combo1(opt::kVfoMr), e.vfoMr);
    Combo1(opt::kVfoMr)->setEnabled(e.vfoMrEnabled);
}

void frmOption::PasswordRule() {
    const bool shown = Check1(opt::kPasswordOn)->isChecked();
    // The password box and its caption are hidden or shown together.
    Text2()->setVisible(shown);
    Label1(kPasswordField.label.index)->setVisible(shown);
}

void frmOption::SaveData() {
    OptionData d;
    fields_.Store(d);
    // The channel numbers travel with the positions so the core can turn the MR list's position
    // back into a channel.
    d.mrChannels = mrChannels_;
    torvane::SaveData(ui::Shared().image, d);
}

void frmOption::CmdOK_Click() {
    // When LeaveFields refuses, OK does nothing: no bytes are written and the dialog stays open.
    if (!LeaveFields()) {
        return;
    }
    SaveData();
    accept();
}

void OpenFunctionSetup(ui::Host& host) {
    // Opens the dialog modally over the host.
    platform::Form<frmOption>::ShowModal(host);
}

}  // namespace torvane::functions
