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
#include "ui/SelectOnFocus.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::functions {

namespace {

using ui::TwipsBox;
constexpr int kWidth = 9960;
constexpr int kHeight = 7155;
constexpr TwipsBox kFrame1{120, 60, 9720, 6975};
constexpr int kFirstTop = 300;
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
constexpr int kInnerFirstTop = 300;
constexpr int kInnerPitch = 480;
constexpr TwipsBox kOkBox{5880, Top(10), 1575, 435};
constexpr TwipsBox kCancelBox{7800, Top(10), 1575, 435};

// A caption and its field in a row; -1: the row has no field of that kind.
struct Row {
    int label;  // Label1(i)
    int combo;  // Combo1(i), or -1 for Text1
};
constexpr Row kLeftRows[] = {
    {0, -1},
    {1, opt::kDisplayMode},
    {2, opt::kVfoMr},
    {3, opt::kMrChannel},
    {4, opt::kSquelchLevel},
    {5, opt::kFrequencyScan},
    {6, opt::kBrightness},
    {15, opt::kBacklightLamp},
    {7, opt::kTbst},
    {8, opt::kTimeOutTimer},
    {9, opt::kAutoPowerOff},
    {10, opt::kVoicePrompt},
};
constexpr Row kRightRows[] = {
    {11, opt::kSqlKey},
    {12, opt::kTailEliminator},
    {13, opt::kTxPower},
};
constexpr int kPasswordLabel = 14;

using ui::Str;

}  // namespace

frmOption::frmOption(ui::Host& host) : ui::FixedDialog(host, kWidth, kHeight) {
    setObjectName(QStringLiteral("frmOption"));
    LayOut();
    RefreshOP();
}

QComboBox* frmOption::Combo1(int index) const {
    assert(index >= 0 && index < opt::kComboCount);
    return Combo1_[static_cast<std::size_t>(index)];
}

QCheckBox* frmOption::Check1(int index) const {
    assert(index >= 0 && index < opt::kCheckCount);
    return Check1_[static_cast<std::size_t>(index)];
}

QLabel* frmOption::Label1(int index) const {
    assert(index >= 0 && index < opt::kLabelCount);
    return Label1_[static_cast<std::size_t>(index)];
}

void frmOption::LayOut() {
    Frame1_ = ui::NewPlaced<QGroupBox>(this, QStringLiteral("Frame1"), kFrame1);

    for (int i = 0; i < opt::kLabelCount; ++i) {
        auto* label = new QLabel(Frame1_);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1_[static_cast<std::size_t>(i)] = label;
    }
    for (int i = 0; i < opt::kComboCount; ++i) {
        auto* box = new QComboBox(Frame1_);
        box->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        box->setMaxVisibleItems(12);
        EnterMovesOn(box);
        Combo1_[static_cast<std::size_t>(i)] = box;
    }
    const auto makeText = [this](const char* name, const TextBoxRule& rule) {
        auto* box = new ui::BoundedLineEdit(rule.chars, static_cast<int>(rule.maxLength), Frame1_);
        box->setObjectName(QString::fromLatin1(name));
        box->setAlignment(Qt::AlignCenter);
        // Enter moves on; the boxes put nothing back on Esc.
        connect(box, &ui::BoundedLineEdit::moveOn, this, [this] { MoveOn(); });
        ui::SelectAllOnFocus(box);
        return box;
    };
    Text1_ = makeText("Text1", kPowerOnTextBox);
    // The password shows its digits: a masked box would hide a typo that locks the radio.
    Text2_ = makeText("Text2", kPasswordBox);
    // No rule of their own; tracked so that OK passes by a text from outside that the password
    // box took before its check box hid it.
    Fields().Track(Text1_);
    Fields().Track(Text2_);

    const auto placeRow = [this](const Row& row, int top, int labelLeft, int labelWidth,
                                 int fieldLeft, int fieldWidth) {
        QWidget* field = row.combo < 0 ? static_cast<QWidget*>(Text1_) : Combo1(row.combo);
        ui::Place(field, {fieldLeft, top, fieldWidth, kRowHeight});
        ui::Place(Label1(row.label), {labelLeft, top, labelWidth, kRowHeight});
    };
    for (int r = 0; r < static_cast<int>(std::size(kLeftRows)); ++r) {
        placeRow(kLeftRows[r], Top(r), kLeftLabel, kLeftLabelWidth, kLeftField, kLeftFieldWidth);
    }
    ui::Place(Combo1(opt::kDisplayLock), kLockBox);
    for (int r = 0; r < static_cast<int>(std::size(kRightRows)); ++r) {
        placeRow(kRightRows[r], Top(r), kRightLabel, kRightLabelWidth, kRightField,
                 kRightFieldWidth);
    }
    Check1_[opt::kPasswordOn] = new QCheckBox(Frame1_);
    ui::Place(Check1_[opt::kPasswordOn], kPasswordCheck);
    ui::Place(Text2_, kPasswordPlace);
    ui::Place(Label1(kPasswordLabel),
              {kRightLabel, kPasswordPlace.top, kRightLabelWidth, kPasswordPlace.height});

    Frame2_ = ui::NewPlaced<QGroupBox>(Frame1_, QStringLiteral("Frame2"), kFrame2);
    for (int i = opt::kInhibitBackground; i <= opt::kTailNoTone; ++i) {
        Check1_[static_cast<std::size_t>(i)] = new QCheckBox(Frame2_);
        ui::Place(Check1(i),
                  {kInnerCheckLeft, kInnerFirstTop + i * kInnerPitch, kInnerCheckWidth, 300});
    }
    for (int i = 0; i < opt::kCheckCount; ++i) {
        Check1(i)->setObjectName(QStringLiteral("Check1_%1").arg(i));
        EnterMovesOn(Check1(i));
    }

    CmdOK_ = ui::NewPlaced<QPushButton>(Frame1_, QStringLiteral("CmdOK"), kOkBox);
    CmdCannel_ = ui::NewPlaced<QPushButton>(Frame1_, QStringLiteral("CmdCannel"), kCancelBox);

    ui::OnUserChoice(Combo1(opt::kDisplayMode), this, [this] { DisplayModeRule(); });
    connect(Check1(opt::kPasswordOn), &QCheckBox::toggled, this, [this] { PasswordRule(); });
    connect(CmdOK_, &QPushButton::clicked, this, &frmOption::CmdOK_Click);
    connect(CmdCannel_, &QPushButton::clicked, this, &QDialog::reject);

    // Down the left column, then the right, then OK and Cancel.
    const QWidget* order[] = {
        Text1_,
        Combo1(opt::kDisplayMode),
        Combo1(opt::kDisplayLock),
        Combo1(opt::kVfoMr),
        Combo1(opt::kMrChannel),
        Combo1(opt::kSquelchLevel),
        Combo1(opt::kFrequencyScan),
        Combo1(opt::kBrightness),
        Combo1(opt::kBacklightLamp),
        Combo1(opt::kTbst),
        Combo1(opt::kTimeOutTimer),
        Combo1(opt::kAutoPowerOff),
        Combo1(opt::kVoicePrompt),
        Combo1(opt::kSqlKey),
        Combo1(opt::kTailEliminator),
        Combo1(opt::kTxPower),
        Check1(opt::kPasswordOn),
        Text2_,
        Check1(opt::kInhibitBackground),
        Check1(opt::kInhibitInit),
        Check1(opt::kTailNoTone),
        CmdOK_,
        CmdCannel_,
    };
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    }
}

void frmOption::RefreshOP() {
    InitOptionLists();
    ShowOptionData();
}

void frmOption::InitOptionLists() {
    const SharedState& s = ui::Shared();
    const OptionTexts t = torvane::InitOptionLists(s.image, EffectiveLanguage(s.language));
    setWindowTitle(Str(t.caption));
    for (std::size_t i = 0; i < Label1_.size(); ++i) {
        Label1_[i]->setText(Str(t.label[i]));
    }
    for (std::size_t i = 0; i < Check1_.size(); ++i) {
        Check1_[i]->setText(Str(t.check[i]));
    }
    CmdOK_->setText(Str(t.ok));
    CmdCannel_->setText(Str(t.cancel));
    mrChannels_ = MrChannelList(s.image);
    for (int i = 0; i < opt::kComboCount; ++i) {
        const bool channels = i == opt::kMrChannel;
        ui::FillList(Combo1(i), ui::Views(t.lists[static_cast<std::size_t>(i)]),
                     channels ? std::span<const std::uint8_t>(mrChannels_)
                              : std::span<const std::uint8_t>());
    }
}

void frmOption::ShowOptionData() {
    // The core's load gives every position; selecting them here in its order runs the
    // display-mode rule before the VFO/MR list takes its stored entry.
    const OptionData d = torvane::ShowOptionData(ui::Shared().image);
    const auto select = [this, &d](int c) {
        ui::SelectEntry(Combo1(c), d.combo[static_cast<std::size_t>(c)]);
    };
    Text1_->setText(Str(d.powerOnText));
    ui::SelectEntry(Combo1(opt::kDisplayMode), d.combo[opt::kDisplayMode],
                    [this] { DisplayModeRule(); });
    select(opt::kDisplayLock);
    select(opt::kVfoMr);
    for (const int c :
         {opt::kMrChannel, opt::kSquelchLevel, opt::kFrequencyScan, opt::kBacklightLamp,
          opt::kBrightness, opt::kTbst, opt::kTimeOutTimer, opt::kAutoPowerOff, opt::kVoicePrompt,
          opt::kSqlKey, opt::kTailEliminator, opt::kTxPower}) {
        select(c);
    }
    for (std::size_t i = 0; i < Check1_.size(); ++i) {
        Check1_[i]->setChecked(d.check[i]);
    }
    PasswordRule();
    Text2_->setText(Str(d.password));
}

void frmOption::DisplayModeRule() {
    const DisplayModeEffect e = torvane::DisplayModeRule(Combo1(opt::kDisplayMode)->currentIndex());
    Combo1(opt::kDisplayLock)->setVisible(e.lockShown);
    ui::SelectEntry(Combo1(opt::kVfoMr), e.vfoMr);
    Combo1(opt::kVfoMr)->setEnabled(e.vfoMrEnabled);
}

void frmOption::PasswordRule() {
    const bool shown = Check1(opt::kPasswordOn)->isChecked();
    Text2_->setVisible(shown);
    Label1(kPasswordLabel)->setVisible(shown);
}

void frmOption::SaveData() {
    OptionData d;
    d.powerOnText = Text1_->text().toStdString();
    for (std::size_t i = 0; i < Combo1_.size(); ++i) {
        d.combo[i] = Combo1_[i]->currentIndex();
    }
    for (std::size_t i = 0; i < Check1_.size(); ++i) {
        d.check[i] = Check1_[i]->isChecked();
    }
    d.password = Text2_->text().toStdString();
    d.mrChannels = mrChannels_;
    torvane::SaveData(ui::Shared().image, d);
}

void frmOption::CmdOK_Click() {
    if (!LeaveFields()) {
        return;
    }
    SaveData();
    accept();
}

void OpenFunctionSetup(ui::Host& host) {
    platform::Form<frmOption>::ShowModal(host);
}

}  // namespace torvane::functions
