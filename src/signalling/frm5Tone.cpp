// The five-tone dialog: layout, load, the reactions that write the group shown at once, the
// leave rules, the code grid's in-place editors and code rules, OK, Cancel and the close box.
#include "signalling/frm5Tone.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>

#include "core/CharRules.h"
#include "core/FiveToneRegions.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "platform/Fonts.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialogs.h"
#include "platform/Twips.h"
#include "signalling/SignallingWindows.h"
#include "signalling/frmSpecial.h"
#include "signalling/frmSpecial1.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/CellEditor.h"
#include "ui/ChoiceList.h"
#include "ui/Host.h"
#include "ui/SelectOnFocus.h"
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
constexpr int kOkText = 1093;
constexpr int kCancelText = 1094;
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

// The grid.
constexpr int kColNumber = 0;
constexpr int kColSpecial = 1;
constexpr int kColEncode = 2;
constexpr int kColStandard = 3;
constexpr int kColTone = 4;
constexpr int kColName = 5;
constexpr int kHeaderTexts[frm5Tone::kGridCols] = {1846, 1583, 1584, 1585, 1586, 1559};
constexpr int kColWidths[frm5Tone::kGridCols] = {400, 1230, 3980, 1030, 1380, 1130};
constexpr int kHeaderHeight = 380;
constexpr int kBodyRowHeight = 280;
constexpr int kEncodeMax = 40;
constexpr int kNameMax = 7;
const QColor kFixedBack(0xD4, 0xD0, 0xC8);
// Txt5Tone stands inside its cell, 30 narrower and 10 lower; Cbo 20 left and up, 20 wider.
constexpr ui::CellOffsets kTextOffsets{{0, 0, -30, -10}, false};
constexpr ui::CellOffsets kCboOffsets{{-20, -20, 20, 0}, true};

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
    LayOutGrid();
    setCurrentCell(1, 1);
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
        Label1_[i] = new QLabel(this);
        Label1_[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int i = 0; i < kComboCount; ++i) {
        Combo1_[i] = new QComboBox(this);
        Combo1_[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        EnterMovesOn(Combo1_[i]);
    }
    TxtID_ = new ui::BoundedLineEdit(kDigitsRule, 5, FrameDecode_);
    // The key filter bounds typing; a longer ID loaded from the image stays whole for OK.
    TxtID_->setMaxLength(32767);
    Text4_ = new ui::BoundedLineEdit(kHexRule, 12, FrameInfo_);
    Text3_ = new ui::BoundedLineEdit(kPrintableAsciiRule, 7, FrameInfo_);
    Text5_ = new ui::BoundedLineEdit(kHexRule, 24, FrameBot_);
    Text6_ = new ui::BoundedLineEdit(kHexRule, 24, FrameEot_);
    TxtID_->setObjectName(QStringLiteral("TxtID"));
    Text3_->setObjectName(QStringLiteral("Text3"));
    Text4_->setObjectName(QStringLiteral("Text4"));
    Text5_->setObjectName(QStringLiteral("Text5"));
    Text6_->setObjectName(QStringLiteral("Text6"));
    Check1_ = new QCheckBox(FrameDecode_);
    Check1_->setObjectName(QStringLiteral("Check1"));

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
    };
    const CodeFrame codes[] = {{FrameBot_, 17, Text5_, 14, 15, &Command2_},
                               {FrameEot_, 18, Text6_, 16, 17, &Command3_}};
    for (const CodeFrame& c : codes) {
        Label1_[c.label]->setParent(c.frame);
        ui::Place(Label1_[c.label], kCodeLabel);
        ui::Place(c.box, kCodeBox);
        Combo1_[c.standard]->setParent(c.frame);
        ui::Place(Combo1_[c.standard], kCodeStandard);
        Combo1_[c.tone]->setParent(c.frame);
        ui::Place(Combo1_[c.tone], kCodeTone);
        *c.command = new QPushButton(c.frame);
        ui::Place(*c.command, kCodeCommand);
    }
    Command2_->setObjectName(QStringLiteral("Command2"));
    Command3_->setObjectName(QStringLiteral("Command3"));

    MSHFlexGrid1_ = new QTableWidget(this);
    MSHFlexGrid1_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    ui::Place(MSHFlexGrid1_, kGrid);

    Command1_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("Command1"), kCommand1);
    CmdOK_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("CmdOK"), kOk);
    CmdCannel_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("CmdCannel"), kCancel);

    Text7_ = new QTextEdit(this);
    Text7_->setObjectName(QStringLiteral("Text7"));
    Text7_->setReadOnly(true);
    Text7_->setFont(platform::DesignFont(QStringLiteral("宋体"), 10.5));
    Text7_->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    Text7_->setGeometry(ui::ToPixels(kText7, this));

    // The cell editors, children of the dialog, laid over the grid's cells.
    Txt5Tone_ = new ui::BoundedLineEdit(kHexRule, kEncodeMax, this);
    Txt5Tone_->setObjectName(QStringLiteral("Txt5Tone"));
    Txt5Tone_->setFrame(false);
    Txt5Tone_->setAlignment(Qt::AlignCenter);
    Cbo_ = new QComboBox(this);
    Cbo_->setObjectName(QStringLiteral("Cbo"));
    Cbo_->installEventFilter(this);

    for (ui::BoundedLineEdit* box : {TxtID_, Text4_, Text3_, Text5_, Text6_}) {
        EnterMovesOn(box);
        ui::SelectAllOnFocus(box);
        Fields().Track(box);
    }
    Fields().SetRules([this](QWidget* f) { EnterField(f); }, [this](QWidget* f) { LeaveField(f); });

    ui::OnUserChoice(Combo1_[0], [this] { Combo1_0_Click(); });
    ui::OnUserChoice(Combo1_[10], [this] { Combo1_10_Click(); });
    ui::OnUserChoice(Combo1_[kFunctionCombo], [this] { Combo1_11_Click(); });
    ui::OnUserChoice(Combo1_[kResponseCombo], [this] { Combo1_12_Click(); });
    connect(Cbo_, &QComboBox::currentIndexChanged, this, [this] { CboSelectionChanged(); });

    connect(Txt5Tone_, &ui::BoundedLineEdit::moveOn, this, [this] { Txt5Tone_Enter(); });
    connect(Txt5Tone_, &ui::BoundedLineEdit::restore, this, [this] { Txt5Tone_Escape(); });
    connect(Command1_, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2_, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3_, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(CmdOK_, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCannel_, &QPushButton::clicked, this, [this] { CmdCannel_Click(); });
}

void frm5Tone::LayOutGrid() {
    QTableWidget* grid = MSHFlexGrid1_;
    const QSignalBlocker quiet(grid);
    grid->setUpdatesEnabled(false);
    grid->setRowCount(kGridRows - 1);
    grid->setColumnCount(kGridCols);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->verticalHeader()->hide();
    QHeaderView* top = grid->horizontalHeader();
    top->setSectionsClickable(false);
    top->setSectionResizeMode(QHeaderView::Fixed);
    // The long headings wrap onto a second line, so the row grows to hold two.
    top->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    top->setTextElideMode(Qt::ElideNone);
    top->setFixedHeight(std::max(platform::TwipsToPixels(kHeaderHeight, this),
                                 2 * top->fontMetrics().lineSpacing() + 6));
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setDefaultSectionSize(platform::TwipsToPixels(kBodyRowHeight, this));
    for (int col = 0; col < kGridCols; ++col) {
        grid->setColumnWidth(col, platform::TwipsToPixels(kColWidths[col], this));
        grid->setHorizontalHeaderItem(col, new QTableWidgetItem());
    }
    // Columns 0 and 1 are body columns drawn as headers: not enabled, so arrows and clicks
    // never make them current.
    for (int row = 0; row < kGridRows - 1; ++row) {
        for (int col = 0; col < kGridCols; ++col) {
            auto* cell = new QTableWidgetItem();
            cell->setTextAlignment(Qt::AlignCenter);
            if (col <= kColSpecial) {
                cell->setFlags(Qt::NoItemFlags);
                cell->setBackground(kFixedBack);
                cell->setForeground(QColor(Qt::black));
            }
            grid->setItem(row, col, cell);
        }
        grid->item(row, kColNumber)->setText(QString::number(row));
        grid->item(row, kColStandard)->setText(QStringLiteral("ZVEI1"));
        grid->item(row, kColTone)->setText(QStringLiteral("70"));
    }
    grid->setUpdatesEnabled(true);

    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    editors_ = new ui::CellEditor(grid, this);
    editors_->Add(Txt5Tone_, kTextOffsets, [this] { CommitText(); });
    editors_->Add(
        Cbo_, kCboOffsets, [this] { CommitCbo(); }, [this] { Cbo_Enter(); });
}

QString frm5Tone::cellText(int row, int col) const {
    if (row == 0) {
        return MSHFlexGrid1_->horizontalHeaderItem(col)->text();
    }
    return MSHFlexGrid1_->item(row - 1, col)->text();
}

void frm5Tone::setCellText(int row, int col, const QString& text) {
    if (row == 0) {
        MSHFlexGrid1_->horizontalHeaderItem(col)->setText(text);
    } else {
        MSHFlexGrid1_->item(row - 1, col)->setText(text);
    }
}

int frm5Tone::currentRow() const {
    return MSHFlexGrid1_->currentRow() + 1;
}

int frm5Tone::currentCol() const {
    return MSHFlexGrid1_->currentColumn();
}

void frm5Tone::setCurrentCell(int row, int col) {
    // Through the selection model: the view refuses a fixed (disabled) cell, which the load
    // makes current all the same.
    const QModelIndex index = MSHFlexGrid1_->model()->index(row - 1, col);
    MSHFlexGrid1_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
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
    CmdOK_->setText(tr(kOkText));
    CmdCannel_->setText(tr(kCancelText));
    for (int col = 0; col < kGridCols; ++col) {
        setCellText(0, col, tr(kHeaderTexts[col]));
    }
    for (int i = 0; i < kComboCount; ++i) {
        if (i != kResponseCombo) {
            ui::FillList(Combo1_[i], Views(FiveToneListEntries(kComboLists[i], lang)));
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
    FillGrid(data);
}

void frm5Tone::FillGrid(const FiveToneData& data) {
    MSHFlexGrid1_->setUpdatesEnabled(false);
    for (int k = 0; k < static_cast<int>(data.grid.size()); ++k) {
        const FiveToneGridRow& row = data.grid[static_cast<std::size_t>(k)];
        setCellText(k + 1, kColSpecial, Str(row.specialCall));
        setCellText(k + 1, kColEncode, Str(row.encodeId));
        setCellText(k + 1, kColStandard, Str(row.standard));
        setCellText(k + 1, kColTone, Str(row.toneLength));
        // A free entry leaves the name as it stands (blank in a new window).
        if (!CodeEntryFree(ui::Shared().image, static_cast<std::size_t>(k))) {
            setCellText(k + 1, kColName, Str(row.name));
        }
    }
    MSHFlexGrid1_->setUpdatesEnabled(true);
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

void frm5Tone::EnterField(QWidget* field) {
    if (field == TxtID_ && !idRefused_) {
        OldID = TxtID_->text();
    }
}

void frm5Tone::LeaveField(QWidget* field) {
    SharedState& s = ui::Shared();
    bool unused = false;
    if (field == TxtID_) {
        // Cancel undoes everything: no message stands in its way.
        if (QApplication::focusWidget() != CmdCannel_) {
            TxtID_Leave();
        }
    } else if (field == Text4_) {
        StoreInfoId(s.image, InfoGroup_, Std(Text4_->text()));
    } else if (field == Text3_) {
        StoreInfoName(s.image, InfoGroup_, Std(Text3_->text()));
    } else if (field == Text5_) {
        Text5_Validate(unused);
    } else if (field == Text6_) {
        Text6_Validate(unused);
    }
}

void frm5Tone::TxtID_Leave() {
    const SelfIdLeave leave =
        LeaveSelfId(Std(TxtID_->text()), Std(OldID), Std(Text5_->text()), Std(Text6_->text()));
    if (leave.refused) {
        idRefused_ = true;
        platform::ShowMessage(this, Str(Text(kIdLengthText, Language())),
                              Str(Text(kCautionText, Language())), platform::MsgButtons::Ok,
                              platform::MsgIcon::Exclamation);
        TxtID_->setFocus(Qt::OtherFocusReason);
        return;
    }
    idRefused_ = false;
    if (leave.rewrite) {
        Text5_->setText(Str(leave.bot));
        Text6_->setText(Str(leave.eot));
    }
    OldID = TxtID_->text();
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
    for (int k = 0; k < static_cast<int>(data.grid.size()); ++k) {
        FiveToneGridRow& row = data.grid[static_cast<std::size_t>(k)];
        row.specialCall = Std(cellText(k + 1, kColSpecial));
        row.encodeId = Std(cellText(k + 1, kColEncode));
        row.standard = Std(cellText(k + 1, kColStandard));
        row.toneLength = Std(cellText(k + 1, kColTone));
        row.name = Std(cellText(k + 1, kColName));
    }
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
    if (!LeaveFocusedField()) {
        return;
    }
    TransferFocus5Tone();
    SaveData();
    SaveImageCopy(ui::Shared());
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

// The grid editor.

bool frm5Tone::RowHasSpecialCall() const {
    const int row = currentRow();
    return row >= 1 && !cellText(row, kColSpecial).isEmpty();
}

bool frm5Tone::ResetQuestion() {
    if (!RowHasSpecialCall()) {
        return true;
    }
    const int row = currentRow();
    const auto answer = platform::ShowMessage(
        this, QString::fromLatin1(kResetQuestion), QString::fromLatin1(kProductName),
        platform::MsgButtons::OkCancel, platform::MsgIcon::Stop);
    if (answer != platform::MsgAnswer::Ok) {
        return false;
    }
    setCellText(row, kColSpecial, {});
    setCellText(row, kColEncode, {});
    return true;
}

void frm5Tone::MSHFlexGrid1_KeyPress(int c) {
    if (!ResetQuestion()) {
        return;
    }
    const int row = currentRow();
    if (cellText(row, kColEncode).isEmpty()) {
        setCurrentCell(row, kColEncode);
    }
    const int col = currentCol();
    const bool enter = c == platform::kEnter;
    if (col == kColEncode) {
        if (enter) {
            ShowCellEditor();
        } else if (c >= '0' && c <= '9') {
            ShowCellEditor(QChar(c));
        }
    } else if (col == kColName) {
        if (enter) {
            ShowCellEditor();
        } else if (c >= 32 && c <= 126) {
            ShowCellEditor(QChar(c));
        }
    } else if (enter) {
        ShowCellEditor();
    }
}

void frm5Tone::MSHFlexGrid1_MouseUp(Qt::MouseButton button) {
    if (!ResetQuestion() || button != Qt::LeftButton) {
        return;
    }
    const int row = currentRow();
    if (cellText(row, kColEncode).isEmpty()) {
        setCurrentCell(row, kColEncode);
    }
    ShowCellEditor();
}

void frm5Tone::ShowCellEditor(const QString& typed) {
    const int row = currentRow();
    const int col = currentCol();
    if (row < 1) {
        return;
    }
    const QString t = cellText(row, col);
    editRow_ = row;
    editCol_ = col;
    if (col == kColEncode || col == kColName) {
        Txt5Tone_->SetRule(col == kColEncode ? kHexRule : kPrintableAsciiRule,
                           col == kColEncode ? kEncodeMax : kNameMax);
        OldCellText = t;
        editors_->Open(Txt5Tone_, row - 1, col);
        if (typed.isEmpty()) {
            Txt5Tone_->setText(t);
            Txt5Tone_->selectAll();
        } else {
            Txt5Tone_->setText(typed);
            Txt5Tone_->setCursorPosition(static_cast<int>(typed.size()));
        }
    } else if (col == kColStandard || col == kColTone) {
        editors_->Place(Cbo_, row - 1, col);
        const std::vector<std::string> entries = FiveToneListEntries(
            col == kColStandard ? FiveToneList::Standard : FiveToneList::ToneLength, Language());
        // Filled quietly: the clear's index -1 is no choice of a standard.
        ui::FillList(Cbo_, Views(entries));
        Cbo_->setCurrentIndex(
            Cbo_->findText(col == kColStandard ? QStringLiteral("ZVEI1") : QStringLiteral("70")));
        const int at = Cbo_->findText(t);
        if (at >= 0) {
            Cbo_->setCurrentIndex(at);
        }
        editors_->Open(Cbo_, row - 1, col);
    }
}

void frm5Tone::CboSelectionChanged() {
    if (editCol_ == kColStandard && Cbo_->currentIndex() >= 0) {
        ToneStandard_ = Cbo_->currentIndex();
        ShowToneTable();
    }
}

void frm5Tone::CommitText() {
    editors_->CommitOnce([this] {
        if (!editors_->IsOpen(Txt5Tone_)) {
            return;
        }
        QString s = Txt5Tone_->text();
        if (editCol_ == kColEncode) {
            const EncodeIdCommit commit = CommitEncodeId(Std(s), Std(TxtID_->text()), Language());
            setCellText(editRow_, kColSpecial, Str(commit.specialCall));
            s = Str(commit.encodeId);
        }
        editors_->Hide(Txt5Tone_);
        setCellText(editRow_, editCol_, s);
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    });
}

void frm5Tone::CommitCbo() {
    editors_->CommitOnce([this] {
        if (!editors_->IsOpen(Cbo_)) {
            return;
        }
        if (Cbo_->currentIndex() >= 0) {
            setCellText(editRow_, editCol_, Cbo_->currentText());
        }
        editors_->Hide(Cbo_);
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    });
}

void frm5Tone::Txt5Tone_Enter() {
    const int col = editCol_;
    CommitText();
    if (col == kColEncode) {
        setCurrentCell(editRow_, kColStandard);
    } else {
        MoveToNextCell();
    }
}

void frm5Tone::Txt5Tone_Escape() {
    editors_->CommitOnce([this] {
        setCellText(editRow_, editCol_, OldCellText);
        editors_->Hide(Txt5Tone_);
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    });
}

void frm5Tone::Cbo_Enter() {
    CommitCbo();
    MoveToNextCell();
}

void frm5Tone::MoveToNextCell() {
    int row = editRow_;
    int col = editCol_ + 1;
    if (col > kColName) {
        col = kColEncode;
        row = row % (kGridRows - 1) + 1;
    }
    setCurrentCell(row, col);
}

void frm5Tone::TransferFocus5Tone() {
    if (editors_->IsOpen(Txt5Tone_)) {
        CommitText();
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    }
    if (editors_->IsOpen(Cbo_)) {
        CommitCbo();
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    }
}

bool frm5Tone::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (MSHFlexGrid1_ == nullptr || editors_ == nullptr) {
        return ui::FixedDialog::eventFilter(watched, event);  // still being built
    }
    if (watched == MSHFlexGrid1_ && type == QEvent::KeyPress) {
        const int c = platform::KeyAscii(static_cast<QKeyEvent&>(*event));
        // Esc on the grid, with no editor open, is the dialog's Cancel, but on a row of a
        // special call it asks the reset question as every other key does.
        if (c != 0 && (c != platform::kEscape || RowHasSpecialCall())) {
            MSHFlexGrid1_KeyPress(c);
            return true;
        }
        return false;
    }
    if (watched == MSHFlexGrid1_->viewport()) {
        auto& mouse = static_cast<QMouseEvent&>(*event);
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            // A click on the fixed columns makes the row's code cell current.
            const QModelIndex at = MSHFlexGrid1_->indexAt(mouse.position().toPoint());
            if (at.isValid() && at.column() <= kColSpecial) {
                editors_->CommitAll();
                setCurrentCell(at.row() + 1, kColEncode);
                MSHFlexGrid1_->setFocus(Qt::MouseFocusReason);
                return true;
            }
        } else if (type == QEvent::MouseButtonRelease) {
            if (MSHFlexGrid1_->indexAt(mouse.position().toPoint()).isValid()) {
                MSHFlexGrid1_MouseUp(mouse.button());
            }
        }
        return false;
    }
    if (watched == Cbo_ && type == QEvent::KeyPress &&
        platform::KeyAscii(static_cast<QKeyEvent&>(*event)) == platform::kEnter) {
        Cbo_Enter();
        return true;
    }
    return ui::FixedDialog::eventFilter(watched, event);
}

}  // namespace torvane::signalling

namespace torvane::signalling {

void OpenFiveTone(ui::Host& host) {
    platform::RunModal(*new frm5Tone(host));
}

}  // namespace torvane::signalling
