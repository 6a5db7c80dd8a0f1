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

// The frames, in the order LayOut gives them to the field table.
constexpr int kDecodeFrame = 0;
constexpr int kInfoFrame = 1;
constexpr int kBotFrame = 2;
constexpr int kEotFrame = 3;

// A label (a Label1 index) and its field in a frame: the label right-aligned before the field.
constexpr ui::FieldPlace Labelled(int frame, int label, int left, int top, int labelWidth,
                                  int fieldWidth) {
    return {frame,
            {left + labelWidth + 60, top, fieldWidth, kRowHeight},
            {label, {left, top, labelWidth, kRowHeight}}};
}
// Three columns of labels and fields; each column as wide as its longest label and entry
// need in either language ("Beep Tone & Respond" in the first).
constexpr int kDecodeCol[3] = {120, 4350, 7305};
constexpr int kDecodeTop[5] = {300, 620, 940, 1260, 1580};
constexpr int kDecodeLabel[3] = {1965, 1935, 1200};
constexpr int kDecodeField[3] = {2145, 900, 900};
constexpr ui::FieldPlace Decode(int label, int col, int row) {
    return Labelled(kDecodeFrame, label, kDecodeCol[col], kDecodeTop[row], kDecodeLabel[col],
                    kDecodeField[col]);
}
// Under the stop time, from the column's left edge: the caption needs more than a field.
constexpr ui::FieldPlace kSideTonePlace{
    kDecodeFrame,
    {kDecodeCol[2], kDecodeTop[2], kDecodeLabel[2] + 60 + kDecodeField[2], kRowHeight}};
// The information group: the function and the response lists take their longest entries,
// the group number its one digit.
constexpr int kInfoLabel[3] = {1440, 1230, 1530};
constexpr int kInfoTop[2] = {300, 640};
constexpr ui::FieldPlace Info(int label, int left, int row, int labelCol, int fieldWidth) {
    return Labelled(kInfoFrame, label, left, kInfoTop[row], kInfoLabel[labelCol], fieldWidth);
}
// The BOT and EOT frames: the code box, the standard and tone lists, the composer button.
constexpr ui::FieldPlace Code(int frame, int label) {
    return Labelled(frame, label, 120, 300, 840, 3630);
}
constexpr TwipsBox kCodeStandard{1020, 630, 1590, kRowHeight};
constexpr TwipsBox kCodeTone{2670, 630, 720, kRowHeight};
constexpr TwipsBox kCodeCommand{3450, 620, 1200, 330};

using FieldRow = ui::Field<frm5Tone, FiveToneData>;

// A list of the decode block or a code frame that stores its position in the combo array.
template <int i>
constexpr FieldRow Combo(const ui::FieldPlace& place, void (frm5Tone::*choice)() = nullptr) {
    return {.id = i,
            .name = "Combo1",
            .index = i,
            .place = place,
            .kind = ui::FieldKind::List,
            .flags = ui::kNoneAsFirst,
            .choice = choice,
            .position = ui::Bind<&FiveToneData::combo, i>()};
}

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

// In tab order: the lists, then the boxes, then the side tone.
constexpr frm5Tone::Table::Row frm5Tone::kFields[] = {
    Combo<0>(Decode(1, 0, 1), &frm5Tone::Combo1_0_Click),
    Combo<1>(Decode(2, 0, 2)),
    Combo<2>(Decode(3, 0, 3)),
    Combo<3>(Decode(4, 1, 0)),
    Combo<4>(Decode(5, 1, 1)),
    Combo<5>(Decode(6, 1, 2)),
    Combo<6>(Decode(7, 1, 3)),
    Combo<7>(Decode(8, 1, 4)),
    Combo<8>(Decode(9, 2, 0)),
    Combo<9>(Decode(10, 2, 1)),
    // The group shown is the one its last choice loaded: Collect stores that.
    {.id = 10,
     .name = "Combo1",
     .index = 10,
     .place = Info(11, 120, 0, 0, 840),
     .kind = ui::FieldKind::List,
     .flags = ui::kLeavesFirst,
     .choice = &frm5Tone::Combo1_10_Click,
     .position = {ui::Bind<&FiveToneData::combo, 10>().load}},
    {.id = kFunctionCombo,
     .name = "Combo1",
     .index = kFunctionCombo,
     .place = Info(12, 2520, 0, 1, 1905),
     .kind = ui::FieldKind::List,
     .flags = ui::kNoneAsFirst | ui::kLeavesFirst,
     .part = kGroupPart,
     .choice = &frm5Tone::Combo1_11_Click,
     .position = ui::Bind<&FiveToneData::info, &InfoGroupFields::function>()},
    // Its entries are rebuilt for each function.
    {.id = kResponseCombo,
     .name = "Combo1",
     .index = kResponseCombo,
     .place = Info(13, 5775, 0, 2, 2145),
     .kind = ui::FieldKind::List,
     .flags = ui::kNoneAsFirst,
     .part = kGroupPart,
     .choice = &frm5Tone::Combo1_12_Click,
     .position = ui::Bind<&FiveToneData::info, &InfoGroupFields::response>()},
    Combo<13>(Decode(16, 0, 4)),
    Combo<14>({kBotFrame, kCodeStandard}),
    Combo<15>({kBotFrame, kCodeTone}),
    Combo<16>({kEotFrame, kCodeStandard}),
    Combo<17>({kEotFrame, kCodeTone}),
    // The key filter bounds typing; a longer ID loaded from the image stays whole for OK.
    {.id = kSelfId,
     .name = "TxtID",
     .place = Decode(0, 0, 0),
     .rule = {kDigitsRule, 5},
     .flags = ui::kWholeLoads,
     .leave = &frm5Tone::LeaveSelfId,
     .text = ui::Bind<&FiveToneData::selfId>()},
    {.id = kInfoId,
     .name = "Text4",
     .place = Info(14, 120, 1, 0, 1560),
     .rule = {kHexRule, 12},
     .part = kGroupPart,
     .leave = &frm5Tone::LeaveInfoId,
     .text = ui::Bind<&FiveToneData::info, &InfoGroupFields::id>()},
    {.id = kInfoName,
     .name = "Text3",
     .place = Info(15, 3240, 1, 1, 1560),
     .rule = {kPrintableAsciiRule, 7},
     .part = kGroupPart,
     .leave = &frm5Tone::LeaveInfoName,
     .text = ui::Bind<&FiveToneData::info, &InfoGroupFields::name>()},
    {.id = kBot,
     .name = "Text5",
     .place = Code(kBotFrame, 17),
     .rule = {kHexRule, 24},
     .leave = &frm5Tone::LeaveCode,
     .text = ui::Bind<&FiveToneData::bot>()},
    {.id = kEot,
     .name = "Text6",
     .place = Code(kEotFrame, 18),
     .rule = {kHexRule, 24},
     .leave = &frm5Tone::LeaveCode,
     .text = ui::Bind<&FiveToneData::eot>()},
    {.id = kSideTone,
     .name = "Check1",
     .place = kSideTonePlace,
     .kind = ui::FieldKind::Check,
     .checked = ui::Bind<&FiveToneData::sideTone>()},
};

frm5Tone::frm5Tone(ui::Host& host)
    : ui::FixedDialog(host, kWidth, kHeight), fields_(*this, kFields) {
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
    const std::array<QWidget*, 4> frames{FrameDecode_, FrameInfo_, FrameBot_, FrameEot_};
    fields_.Build(frames, Label1_);
    Command2_ = ui::NewPlaced<QPushButton>(FrameBot_, QStringLiteral("Command2"), kCodeCommand);
    Command3_ = ui::NewPlaced<QPushButton>(FrameEot_, QStringLiteral("Command3"), kCodeCommand);

    grid_ = new FiveToneCodeGrid(
        this, kGrid, ui::Shared().image, Language(), ui::Shared().numberFormat,
        {[this] { return ResetQuestion(); }, [this] { return TxtID()->text(); }});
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
    Check1()->setText(tr(kSideToneText));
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
            ui::FillList(Combo1(i), Views(FiveToneListEntries(kComboLists[i], lang,
                                                              ui::Shared().numberFormat)));
        }
    }
}

void frm5Tone::Refresh5ToneData() {
    const FiveToneData data = torvane::Refresh5ToneData(ui::Shared().image, Language(), InfoGroup_);
    fields_.Load(data);
    grid_->FillGrid(data.grid);
}

void frm5Tone::RefreshInfoData() {
    FiveToneData group;
    group.info = torvane::RefreshInfoData(ui::Shared().image, InfoGroup_, Language());
    fields_.Load(group, kGroupPart);
}

void frm5Tone::Combo1_0_Click() {
    ToneStandard_ = Combo1(0)->currentIndex();
    ShowToneTable();
}

void frm5Tone::ShowToneTable() {
    if (const auto text = torvane::ShowToneTable(ToneStandard_, Language())) {
        Text7_->setPlainText(PanelText(*text));
    }
}

void frm5Tone::Combo1_10_Click() {
    InfoGroup_ = std::max(0, Combo1(10)->currentIndex());
    RefreshInfoData();
}

void frm5Tone::Combo1_11_Click() {
    const int f = std::max(0, Combo1(kFunctionCombo)->currentIndex());
    const InfoGroupFields set = ChooseInfoFunction(ui::Shared().image, InfoGroup_, f, Language());
    QComboBox* responses = Combo1(kResponseCombo);
    ui::FillList(responses, Views(set.responses));
    ui::SelectEntry(responses, set.response, [this] { Combo1_12_Click(); });
    responses->setEnabled(set.responseEnabled);
    ui::BoundedLineEdit* name = fields_.Text(kInfoName);
    if (!set.nameEnabled) {
        name->clear();
    }
    name->setEnabled(set.nameEnabled);
}

void frm5Tone::Combo1_12_Click() {
    const int response = Combo1(kResponseCombo)->currentIndex();
    if (response >= 0) {
        ChooseInfoResponse(ui::Shared().image, InfoGroup_, response);
    }
}

bool frm5Tone::LeaveSelfId(int id) {
    // Cancel undoes everything: no message stands in its way.
    if (QApplication::focusWidget() == CmdCannel_) {
        return true;
    }
    // Compared with the ID the box last took: a refused one is not taken.
    ui::BoundedLineEdit* box = fields_.Text(id);
    ui::BoundedLineEdit* bot = fields_.Text(kBot);
    ui::BoundedLineEdit* eot = fields_.Text(kEot);
    const SelfIdLeave leave = torvane::LeaveSelfId(Std(box->text()), Std(Fields().Accepted(box)),
                                                   Std(bot->text()), Std(eot->text()));
    if (leave.refused) {
        platform::ShowMessage(this, Str(Text(kIdLengthText, Language())),
                              Str(Text(kCautionText, Language())), platform::MsgButtons::Ok,
                              platform::MsgIcon::Exclamation);
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (leave.rewrite) {
        bot->setText(Str(leave.bot));
        eot->setText(Str(leave.eot));
    }
    return true;
}

bool frm5Tone::LeaveInfoId(int id) {
    StoreInfoId(ui::Shared().image, InfoGroup_, Std(fields_.Text(id)->text()));
    return true;
}

bool frm5Tone::LeaveInfoName(int id) {
    StoreInfoName(ui::Shared().image, InfoGroup_, Std(fields_.Text(id)->text()));
    return true;
}

bool frm5Tone::LeaveCode(int id) {
    ui::BoundedLineEdit* box = fields_.Text(id);
    box->setText(Str(RepeatToneForCode(Std(box->text()))));
    return true;
}

void frm5Tone::Text5_Validate(bool& /*cancel*/) {
    LeaveCode(kBot);
}

void frm5Tone::Text6_Validate(bool& /*cancel*/) {
    LeaveCode(kEot);
}

FiveToneData frm5Tone::Collect() const {
    FiveToneData data;
    fields_.Store(data);
    data.combo[10] = InfoGroup_;
    data.grid = grid_->Collect();
    return data;
}

void frm5Tone::SaveData() {
    torvane::SaveData(ui::Shared().image, Collect(), Language());
}

void frm5Tone::CmdOK_Click() {
    // The ID is checked first, so a short one is reported once here, not by its leave too.
    if (TxtID()->text().size() != static_cast<qsizetype>(kSelfIdLength)) {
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

// A composer reads the own ID and the grid and writes into the boxes: they are left first, as
// the click on the button leaves them, and a refused one keeps the composer shut.
void frm5Tone::Command1_Click() {
    if (!LeaveFields()) {
        return;
    }
    // Each opening builds a fresh composer, which releases itself when it closes.
    platform::RunModal(*new frmSpecial1(host(), *this));
}

void frm5Tone::Command2_Click() {
    if (!LeaveFields()) {
        return;
    }
    ui::Shared().pttIdTarget = 0;
    platform::RunModal(*new frmSpecial(host(), *this));
}

void frm5Tone::Command3_Click() {
    if (!LeaveFields()) {
        return;
    }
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
