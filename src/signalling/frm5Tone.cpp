// The five-tone dialog: layout, load, the reactions that write the group shown at once, the
// leave rules, OK, Cancel and the close box. The code grid is FiveToneCodeGrid.
#include "signalling/frm5Tone.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>

#include "core/CharRules.h"
#include "core/FiveToneRegions.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialogs.h"
#include "platform/Twips.h"
#include "signalling/SignallingWindows.h"
#include "signalling/frmSpecial.h"
#include "signalling/frmSpecial1.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/ChoiceList.h"
#include "ui/Host.h"
#include "ui/PasteRoutes.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::signalling {

namespace {

using ui::TwipsBox;

// The dialog's face, in twips.
constexpr int kWidth = 12240;
constexpr int kHeight = 8960;
constexpr int kRowHeight = 300;
constexpr TwipsBox kFrameDecode{120, 60, 9600, 1980};
constexpr TwipsBox kFrameInfo{120, 2100, 9600, 1020};
constexpr TwipsBox kFrameBot{120, 3180, 4740, 1000};
constexpr TwipsBox kFrameEot{4980, 3180, 4740, 1000};
constexpr TwipsBox kGrid{120, 4260, 9600, 3960};
constexpr TwipsBox kCommand1{120, 8340, 1800, 375};
constexpr TwipsBox kOk{6600, 8340, 1335, 375};
constexpr TwipsBox kCancel{8160, 8340, 1335, 375};
constexpr TwipsBox kText7{9930, 120, 2175, 8655};

// A label and its field inside a frame: the label right-aligned before the field.
struct FieldPlace {
    int label;  // Label1 index, -1 for none
    int left;
    int top;
    int labelWidth;
    int fieldWidth;
};
// Three columns of labels and fields; each column as wide as its longest label and entry
// need in either language ("Beep Tone & Respond" in the first).
constexpr int kDecodeCol[3] = {120, 4350, 7305};
constexpr int kDecodeTop[5] = {300, 620, 940, 1260, 1580};
constexpr int kDecodeLabel[3] = {1965, 1935, 1200};
constexpr int kDecodeField[3] = {2145, 900, 900};
// The information group: the function and the response lists take their longest entries,
// the group number its one digit.
constexpr int kInfoLabel[3] = {1440, 1230, 1530};
constexpr int kInfoTop[2] = {300, 640};
constexpr FieldPlace kInfoGroup{11, 120, kInfoTop[0], kInfoLabel[0], 840};
constexpr FieldPlace kInfoFunction{12, 2520, kInfoTop[0], kInfoLabel[1], 1905};
constexpr FieldPlace kInfoResponse{13, 5775, kInfoTop[0], kInfoLabel[2], 2145};
constexpr FieldPlace kInfoId{14, 120, kInfoTop[1], kInfoLabel[0], 1560};
constexpr FieldPlace kInfoName{15, 3240, kInfoTop[1], kInfoLabel[1], 1560};

// Control ids for the field table: Combo1 members by index, then the boxes.
constexpr int kTxtIdField = 100;
constexpr int kCheckField = 101;
constexpr int kText4Field = 104;
constexpr int kText3Field = 103;

struct FieldSpot {
    int field;
    FieldPlace place;
};
constexpr FieldPlace Decode(int label, int col, int row) {
    return {label, kDecodeCol[col], kDecodeTop[row], kDecodeLabel[col], kDecodeField[col]};
}
constexpr FieldSpot kDecodeFields[] = {
    {kTxtIdField, Decode(0, 0, 0)},
    {0, Decode(1, 0, 1)},
    {1, Decode(2, 0, 2)},
    {2, Decode(3, 0, 3)},
    {13, Decode(16, 0, 4)},
    {3, Decode(4, 1, 0)},
    {4, Decode(5, 1, 1)},
    {5, Decode(6, 1, 2)},
    {6, Decode(7, 1, 3)},
    {7, Decode(8, 1, 4)},
    {8, Decode(9, 2, 0)},
    {9, Decode(10, 2, 1)},
    // Under the stop time, from the column's left edge: the caption needs more than a field.
    {kCheckField,
     {-1, kDecodeCol[2] - 60, kDecodeTop[2], 0, kDecodeLabel[2] + 60 + kDecodeField[2]}},
};
constexpr FieldSpot kInfoFields[] = {
    {10, kInfoGroup},       {11, kInfoFunction},      {12, kInfoResponse},
    {kText4Field, kInfoId}, {kText3Field, kInfoName},
};
// The BOT and EOT frames: the code box, the standard and tone lists, the composer button.
constexpr TwipsBox kCodeLabel{120, 300, 840, kRowHeight};
constexpr TwipsBox kCodeBox{1020, 300, 3630, kRowHeight};
constexpr TwipsBox kCodeStandard{1020, 630, 1590, kRowHeight};
constexpr TwipsBox kCodeTone{2670, 630, 720, kRowHeight};
constexpr TwipsBox kCodeCommand{3450, 620, 1200, 330};

// Captions.
constexpr int kLabelTexts[frm5Tone::kLabelCount] = {1587, 1588, 1666, 1589, 1854, 1664, 1590,
                                                    1593, 1594, 1591, 1592, 1595, 1596, 1666,
                                                    1597, 1598, 1599, 1584, 1584};
constexpr int kSideToneText = 1490;
constexpr int kInfoFrameText = 1783;
constexpr int kBotFrameText = 1784;
constexpr int kEotFrameText = 1785;
constexpr int kSpecialCallText = 1583;
constexpr int kIdLengthText = 12006;
constexpr int kCautionText = 1655;
constexpr const char* kTitle = "5 Tone";
constexpr const char* kResetQuestion = "Reset Special Call of this channel,OK or Not";
constexpr const char* kProductName = "Torvane";

// Which list each Combo1 member shows.
constexpr FiveToneList kComboLists[frm5Tone::kComboCount] = {
    FiveToneList::Standard,         FiveToneList::DecodingResponse,
    FiveToneList::ToneLength,       FiveToneList::Delay,
    FiveToneList::AutoReset,        FiveToneList::Delay,
    FiveToneList::PttIdPause,       FiveToneList::Delay,
    FiveToneList::StopCode,         FiveToneList::StopTime,
    FiveToneList::InfoGroup,        FiveToneList::Function,
    FiveToneList::DecodingResponse,  // Combo1(12): rebuilt for each function
    FiveToneList::DecodeTime,       FiveToneList::Standard,
    FiveToneList::ToneLength,       FiveToneList::Standard,
    FiveToneList::ToneLength,
};
constexpr int kFunctionCombo = 11;
constexpr int kResponseCombo = 12;

using ui::Std;
using ui::Str;
using ui::Views;

// The tone table's lines as the panel shows them.
QString PanelText(const std::string& text) {
    QString shown = Str(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

// The regions the dialog edits, copied at opening for Cancel.
constexpr Region kFiveToneRegions[] = {
    region::FiveToneDecodeBlock, region::PttIdBeginCode, region::PttIdEndCode,
    region::CodeTableFreeMap,    region::InfoCodeGroups, region::FiveToneCodeTable,
};

}  // namespace

frm5Tone::frm5Tone(ui::Host& host) : ui::FixedDialog(host, kWidth, kHeight) {
    setObjectName(QStringLiteral("frm5Tone"));
    SharedState& s = ui::Shared();
    for (const Region& r : kFiveToneRegions) {
        const auto bytes = Bytes(s.image, r);
        opening_.emplace_back(r.offset, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    s.curChannel = 1;
    s.curCol = 1;
    LayOut();
    grid_->setCurrentCell(1, 1);
    Refresh5Tone();
}

frm5Tone::~frm5Tone() = default;

std::uint8_t frm5Tone::Language() const {
    return EffectiveLanguage(ui::Shared().language);
}

void frm5Tone::LayOut() {
    const auto frame = [this](const TwipsBox& box) {
        auto* f = new QGroupBox(this);
        ui::Place(f, box);
        return f;
    };
    FrameDecode_ = frame(kFrameDecode);
    FrameInfo_ = frame(kFrameInfo);
    FrameBot_ = frame(kFrameBot);
    FrameEot_ = frame(kFrameEot);

    for (int i = 0; i < kLabelCount; ++i) {
        Label1_[i] = ui::NewNamed<QLabel>(this, QStringLiteral("Label1_%1").arg(i));
        Label1_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int i = 0; i < kComboCount; ++i) {
        Combo1_[i] = ui::NewNamed<QComboBox>(this, QStringLiteral("Combo1_%1").arg(i));
        ui::IgnoreTyping(Combo1_[i]);
        EnterMovesOn(Combo1_[i]);
    }
    TxtID_ = ui::NewTextField(FrameDecode_, QStringLiteral("TxtID"), {kDigitsRule, 5});
    // The key filter bounds typing; a longer ID loaded from the image stays whole for OK.
    TxtID_->setMaxLength(32767);
    Text4_ = ui::NewTextField(FrameInfo_, QStringLiteral("Text4"), {kHexRule, 12});
    Text3_ = ui::NewTextField(FrameInfo_, QStringLiteral("Text3"), {kPrintableAsciiRule, 7});
    Text5_ = ui::NewTextField(FrameBot_, QStringLiteral("Text5"), {kHexRule, 24});
    Text6_ = ui::NewTextField(FrameEot_, QStringLiteral("Text6"), {kHexRule, 24});
    Check1_ = ui::NewNamed<QCheckBox>(FrameDecode_, QStringLiteral("Check1"));

    const auto placeIn = [this](QWidget* parent, const FieldSpot& spot) {
        QWidget* field = nullptr;
        switch (spot.field) {
            case kTxtIdField:
                field = TxtID_;
                break;
            case kCheckField:
                field = Check1_;
                break;
            case kText4Field:
                field = Text4_;
                break;
            case kText3Field:
                field = Text3_;
                break;
            default:
                field = Combo1_[spot.field];
                break;
        }
        field->setParent(parent);
        const FieldPlace& p = spot.place;
        if (p.label >= 0) {
            Label1_[p.label]->setParent(parent);
            ui::Place(Label1_[p.label], {p.left, p.top, p.labelWidth, kRowHeight});
        }
        ui::Place(field, {p.left + p.labelWidth + 60, p.top, p.fieldWidth, kRowHeight});
    };
    for (const FieldSpot& spot : kDecodeFields) {
        placeIn(FrameDecode_, spot);
    }
    for (const FieldSpot& spot : kInfoFields) {
        placeIn(FrameInfo_, spot);
    }

    struct CodeFrame {
        QGroupBox* frame;
        int label;
        ui::BoundedLineEdit* box;
        int standard;
        int tone;
        QPushButton** command;
        const char* commandName;
    };
    const CodeFrame codes[] = {{FrameBot_, 17, Text5_, 14, 15, &Command2_, "Command2"},
                               {FrameEot_, 18, Text6_, 16, 17, &Command3_, "Command3"}};
    for (const CodeFrame& c : codes) {
        Label1_[c.label]->setParent(c.frame);
        ui::Place(Label1_[c.label], kCodeLabel);
        ui::Place(c.box, kCodeBox);
        Combo1_[c.standard]->setParent(c.frame);
        ui::Place(Combo1_[c.standard], kCodeStandard);
        Combo1_[c.tone]->setParent(c.frame);
        ui::Place(Combo1_[c.tone], kCodeTone);
        *c.command =
            ui::NewPlaced<QPushButton>(c.frame, QString::fromLatin1(c.commandName), kCodeCommand);
    }

    grid_ = new FiveToneCodeGrid(
        this, kGrid, ui::Shared().image, Language(), ui::Shared().numberFormat,
        {[this] { return ResetQuestion(); }, [this] { return TxtID_->text(); }});
    connect(grid_, &FiveToneCodeGrid::standardChosen, this, [this](int standard) {
        ToneStandard_ = standard;
        ShowToneTable();
    });

    Command1_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("Command1"), kCommand1);
    CmdOK_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("CmdOK"), kOk);
    CmdCannel_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("CmdCannel"), kCancel);

    Text7_ = ui::NewNamed<QTextEdit>(this, QStringLiteral("Text7"));
    ui::ShowOnly(Text7_);
    // The design's "宋体" in the letters of the language: an English panel opens no Chinese font.
    Text7_->setFont(platform::DesignFont(QStringLiteral("宋体"), 10.5, Language()));
    Text7_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    Text7_->setGeometry(ui::ToPixels(kText7, this));

    for (ui::BoundedLineEdit* box : {TxtID_, Text4_, Text3_, Text5_, Text6_}) {
        EnterMovesOn(box);
        Fields().Track(box);
    }
    Fields().SetLeaveRule([this](QWidget* f) { return LeaveField(f); });

    ui::OnUserChoice(Combo1_[0], this, [this] { Combo1_0_Click(); });
    ui::OnUserChoice(Combo1_[10], this, [this] { Combo1_10_Click(); });
    ui::OnUserChoice(Combo1_[kFunctionCombo], this, [this] { Combo1_11_Click(); });
    ui::OnUserChoice(Combo1_[kResponseCombo], this, [this] { Combo1_12_Click(); });

    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(CmdOK_, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCannel_, &QPushButton::clicked, this, [this] { CmdCannel_Click(); });
}

void frm5Tone::Refresh5Tone() {
    ToneStandard_ = 0;
    InfoGroup_ = 0;
    Refresh5ToneFace();
    Refresh5ToneData();
}

void frm5Tone::Refresh5ToneFace() {
    const std::uint8_t lang = Language();
    const auto tr = [lang](int id) { return Str(Text(id, lang)); };
    setWindowTitle(QString::fromLatin1(kTitle));
    for (int i = 0; i < kLabelCount; ++i) {
        Label1_[i]->setText(tr(kLabelTexts[i]));
    }
    Check1_->setText(tr(kSideToneText));
    FrameInfo_->setTitle(tr(kInfoFrameText));
    FrameBot_->setTitle(tr(kBotFrameText));
    FrameEot_->setTitle(tr(kEotFrameText));
    for (QPushButton* b : {Command1_, Command2_, Command3_}) {
        b->setText(tr(kSpecialCallText));
    }
    CmdOK_->setText(tr(kOkTextId));
    CmdCannel_->setText(tr(kCancelTextId));
    grid_->ShowHeaders();
    for (int i = 0; i < kComboCount; ++i) {
        if (i != kResponseCombo) {
            ui::FillList(Combo1_[i], Views(FiveToneListEntries(kComboLists[i], lang,
                                                               ui::Shared().numberFormat)));
        }
    }
}

void frm5Tone::Refresh5ToneData() {
    SharedState& s = ui::Shared();
    const FiveToneData data = torvane::Refresh5ToneData(s.image, Language(), InfoGroup_);
    TxtID_->setText(Str(data.selfId));
    ui::SelectEntry(Combo1_[0], data.combo[0], [this] { Combo1_0_Click(); });
    for (int i = 1; i <= 9; ++i) {
        ui::SelectEntry(Combo1_[i], data.combo[static_cast<std::size_t>(i)]);
    }
    ui::SelectEntry(Combo1_[10], InfoGroup_, [this] { Combo1_10_Click(); });
    ui::SelectEntry(Combo1_[13], data.combo[13]);
    Check1_->setChecked(data.sideTone);
    for (int i = 14; i <= 17; ++i) {
        ui::SelectEntry(Combo1_[i], data.combo[static_cast<std::size_t>(i)]);
    }
    Text5_->setText(Str(data.bot));
    Text6_->setText(Str(data.eot));
    grid_->FillGrid(data.grid);
}

void frm5Tone::RefreshInfoData() {
    SharedState& s = ui::Shared();
    const InfoGroupFields fields = torvane::RefreshInfoData(s.image, InfoGroup_, Language());
    ui::SelectEntry(Combo1_[kFunctionCombo], fields.function, [this] { Combo1_11_Click(); });
    ui::SelectEntry(Combo1_[kResponseCombo], fields.response, [this] { Combo1_12_Click(); });
    Text4_->setText(Str(fields.id));
    Text3_->setText(Str(fields.name));
}

void frm5Tone::Combo1_0_Click() {
    ToneStandard_ = Combo1_[0]->currentIndex();
    ShowToneTable();
}

void frm5Tone::ShowToneTable() {
    if (const auto text = torvane::ShowToneTable(ToneStandard_, Language())) {
        Text7_->setPlainText(PanelText(*text));
    }
}

void frm5Tone::Combo1_10_Click() {
    InfoGroup_ = std::max(0, Combo1_[10]->currentIndex());
    RefreshInfoData();
}

void frm5Tone::Combo1_11_Click() {
    const int f = std::max(0, Combo1_[kFunctionCombo]->currentIndex());
    const InfoGroupFields set = ChooseInfoFunction(ui::Shared().image, InfoGroup_, f, Language());
    QComboBox* responses = Combo1_[kResponseCombo];
    ui::FillList(responses, Views(set.responses));
    ui::SelectEntry(responses, set.response, [this] { Combo1_12_Click(); });
    responses->setEnabled(set.responseEnabled);
    if (!set.nameEnabled) {
        Text3_->clear();
    }
    Text3_->setEnabled(set.nameEnabled);
}

void frm5Tone::Combo1_12_Click() {
    const int response = Combo1_[kResponseCombo]->currentIndex();
    if (response >= 0) {
        ChooseInfoResponse(ui::Shared().image, InfoGroup_, response);
    }
}

bool frm5Tone::LeaveField(QWidget* field) {
    SharedState& s = ui::Shared();
    bool unused = false;
    if (field == TxtID_) {
        // Cancel undoes everything: no message stands in its way.
        return QApplication::focusWidget() == CmdCannel_ || TxtID_Leave();
    }
    if (field == Text4_) {
        StoreInfoId(s.image, InfoGroup_, Std(Text4_->text()));
    } else if (field == Text3_) {
        StoreInfoName(s.image, InfoGroup_, Std(Text3_->text()));
    } else if (field == Text5_) {
        Text5_Validate(unused);
    } else if (field == Text6_) {
        Text6_Validate(unused);
    }
    return true;
}

bool frm5Tone::TxtID_Leave() {
    // Compared with the ID the box last took: a refused one is not taken.
    const SelfIdLeave leave = LeaveSelfId(Std(TxtID_->text()), Std(Fields().Accepted(TxtID_)),
                                          Std(Text5_->text()), Std(Text6_->text()));
    if (leave.refused) {
        platform::ShowMessage(this, Str(Text(kIdLengthText, Language())),
                              Str(Text(kCautionText, Language())), platform::MsgButtons::Ok,
                              platform::MsgIcon::Exclamation);
        TxtID_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (leave.rewrite) {
        Text5_->setText(Str(leave.bot));
        Text6_->setText(Str(leave.eot));
    }
    return true;
}

void frm5Tone::Text5_Validate(bool& /*cancel*/) {
    Text5_->setText(Str(RepeatToneForCode(Std(Text5_->text()))));
}

void frm5Tone::Text6_Validate(bool& /*cancel*/) {
    Text6_->setText(Str(RepeatToneForCode(Std(Text6_->text()))));
}

FiveToneData frm5Tone::Collect() const {
    FiveToneData data;
    data.selfId = Std(TxtID_->text());
    for (int i = 0; i < kComboCount; ++i) {
        data.combo[static_cast<std::size_t>(i)] = std::max(0, Combo1_[i]->currentIndex());
    }
    data.combo[10] = InfoGroup_;
    data.sideTone = Check1_->isChecked();
    data.info.function = std::max(0, Combo1_[kFunctionCombo]->currentIndex());
    data.info.response = std::max(0, Combo1_[kResponseCombo]->currentIndex());
    data.info.id = Std(Text4_->text());
    data.info.name = Std(Text3_->text());
    data.bot = Std(Text5_->text());
    data.eot = Std(Text6_->text());
    data.grid = grid_->Collect();
    return data;
}

void frm5Tone::SaveData() {
    torvane::SaveData(ui::Shared().image, Collect(), Language());
}

void frm5Tone::CmdOK_Click() {
    // The ID is checked first, so a short one is reported once here, not by its leave too.
    if (TxtID_->text().size() != static_cast<qsizetype>(kSelfIdLength)) {
        platform::ShowMessage(this, Str(Text(kIdLengthText, Language())),
                              Str(Text(kCautionText, Language())), platform::MsgButtons::Ok,
                              platform::MsgIcon::Exclamation);
        return;
    }
    if (!LeaveFields()) {
        return;
    }
    grid_->TransferFocus5Tone();
    SaveData();
    accepted_ = true;
    accept();
}

void frm5Tone::CmdCannel_Click() {
    reject();
}

void frm5Tone::done(int result) {
    if (!accepted_) {
        // Only the dialog's own writes are undone, whatever the snapshot holds.
        SharedState& s = ui::Shared();
        for (const auto& [offset, bytes] : opening_) {
            std::copy(bytes.begin(), bytes.end(), s.image.begin() + static_cast<long>(offset));
        }
    }
    ui::FixedDialog::done(result);
}

void frm5Tone::Command1_Click() {
    // Each opening builds a fresh composer, which releases itself when it closes.
    platform::RunModal(*new frmSpecial1(host(), *this));
}

void frm5Tone::Command2_Click() {
    ui::Shared().pttIdTarget = 0;
    platform::RunModal(*new frmSpecial(host(), *this));
}

void frm5Tone::Command3_Click() {
    ui::Shared().pttIdTarget = 1;
    platform::RunModal(*new frmSpecial(host(), *this));
}

// The grid's one message, with the dialog as its owner. OK empties the row's code, so Enter
// answers Cancel: one stray Enter on a special row must not lose what it holds.
bool frm5Tone::ResetQuestion() {
    return platform::ShowMessage(this, QString::fromLatin1(kResetQuestion),
                                 QString::fromLatin1(kProductName), platform::MsgButtons::OkCancel,
                                 platform::MsgIcon::Stop,
                                 platform::MsgAnswer::Cancel) == platform::MsgAnswer::Ok;
}

}  // namespace torvane::signalling

namespace torvane::signalling {

void OpenFiveTone(ui::Host& host) {
    platform::RunModal(*new frm5Tone(host));
}

}  // namespace torvane::signalling
