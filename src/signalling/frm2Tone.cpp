// The two-tone dialog: layout, the load from the image, the tone boxes' leave rule, the enable
// rule of the call format, the code grid's in-place editor and the save of OK.
#include "signalling/frm2Tone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>
#include <vector>

#include "core/StringTable.h"
#include "platform/Form.h"
#include "platform/Keys.h"
#include "platform/Twips.h"
#include "signalling/SignallingWindows.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/CellEditor.h"
#include "ui/ChoiceList.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::signalling {

namespace {

using ui::TwipsBox;

// Places in twips: left, top, width, height.
constexpr int kClientWidth = 10440;
constexpr int kClientHeight = 6360;
constexpr TwipsBox kTabBox{120, 120, 10200, 5520};
constexpr TwipsBox kOkBox{7200, 5820, 1335, 375};
constexpr TwipsBox kCancelBox{8880, 5820, 1335, 375};
constexpr int kRowHeight = 300;
constexpr int kRowPitch = 480;
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 2400;
constexpr int kFieldLeft = 2640;
constexpr int kFieldWidth = 1080;
// Tab 0: Combo1(0..4) one under the other, then Check1; the grid on the right.
constexpr int kEncTop = 300;
// Left 360 and top 300 + 5 × 480 + 60 = 2760, so the side tone sits just below the fifth encoder
// list, whose row spans 2220 to 2520.
constexpr TwipsBox kCheckBox{kLabelLeft + 240, kEncTop + 5 * kRowPitch + 60, 3000, 255};
constexpr TwipsBox kGridBox{3960, 180, 6000, 4860};
// Tab 1: Combo1(5), Combo1(6), then the tone boxes A..D.
constexpr int kDecTop = 300;
// Width of Combo1(6) only; List gives every other list kFieldWidth.
constexpr int kResponseWidth = 2520;

// Tab i takes string kTabTexts[i]; the order matches the pages added in LayOut.
constexpr std::array<int, 2> kTabTexts{1124, 1123};
// Label1(i) for a list i gets string kFirstLabelText + i, so the seven list captions are
// consecutive ids.
constexpr int kFirstLabelText = 1660;
constexpr int kSideToneText = 1490;

// Combo1(i) on tab 0 for i < 5.
constexpr int kEncLists = 5;

// The tabs' pages, in the order LayOut gives them to the field table.
constexpr int kEncPage = 0;
constexpr int kDecPage = 1;

// A field at `box` on `page`, its label Label1(label) beside the middle of it, whatever height
// the style gave the field.
constexpr ui::FieldPlace Beside(int page, const TwipsBox& box, int label) {
    // The label box has top and height 0 and the flag set, which lets the table centre it on the
    // field's height.
    return {page, box, {label, {kLabelLeft, 0, kLabelWidth, 0}, true}};
}

using ui::Str;
using ui::Tr;

// Converts against the widget's own screen, so grid sizes follow that widget's resolution.
int Px(int twips, const QWidget* widget) {
    return platform::TwipsToPixels(twips, widget);
}

}  // namespace

// Combo1(i), one under the other on its tab.
template <int i>
constexpr frm2Tone::Table::Row frm2Tone::List() {
    // Lists 0 to 4 go on the encoder page from top 300 in steps of 480 (List<3> at 300 + 3 × 480 =
    // 1740); lists 5 and 6 restart at 300 and 780 on the decoder page.
    constexpr bool onEnc = i < kEncLists;
    constexpr int top = onEnc ? kEncTop + i * kRowPitch : kDecTop + (i - kEncLists) * kRowPitch;
    constexpr int width = i == 6 ? kResponseWidth : kFieldWidth;
    return {.id = i,
            .name = "Combo1",
            .index = i,
            .place = Beside(onEnc ? kEncPage : kDecPage, {kFieldLeft, top, width, kRowHeight}, i),
            .kind = ui::FieldKind::List,
            .flags = ui::kNoneAsFirst | ui::kTallList,
            .choice = &frm2Tone::Combo1_Click,
            .position = ui::Bind<&TwoToneDialogFields::combo, i>()};
}

// Text1(t), tone A to D, under the lists of tab 1.
template <int t>
constexpr frm2Tone::Table::Row frm2Tone::Tone() {
    // Tone<0> sits at 300 + 2 × 480 + 120 = 1380 and Tone<3> at 2820, below the two decoder lists;
    // their labels are 7 to 10, after the seven list labels, which is why there are eleven labels.
    return {.id = kFirstTone + t,
            .name = "Text1",
            .index = t,
            .place = Beside(
                kDecPage,
                {kFieldLeft, kDecTop + (2 + t) * kRowPitch + 120, kFieldWidth, kRowHeight}, 7 + t),
            .ruleOf = &frm2Tone::ToneRule,
            .flags = ui::kCentred,
            .leave = &frm2Tone::LeaveTone,
            .text = ui::Bind<&TwoToneDialogFields::tones, t>()};
}

// In tab order, which takes the code grid between the side tone and the tones.
constexpr frm2Tone::Table::Row frm2Tone::kFields[] = {
    List<0>(),
    List<1>(),
    List<2>(),
    List<3>(),
    List<4>(),
    List<5>(),
    List<6>(),
    {.id = kSideTone,
     .name = "Check1",
     .place = {kEncPage, kCheckBox},
     .kind = ui::FieldKind::Check,
     .checked = ui::Bind<&TwoToneDialogFields::sideTone>()},
    Tone<0>(),
    Tone<1>(),
    Tone<2>(),
    Tone<3>(),
};

// The order matters: LayOut creates the grid and Text2 that LayOutGrid configures, and
// Refresh2Tone needs both, filling the lists before it loads the positions into them.
frm2Tone::frm2Tone(ui::Host& host)
    : ui::FixedDialog(host, kClientWidth, kClientHeight), fields_(*this, kFields) {
    setObjectName(QStringLiteral("frm2Tone"));
    platform::ReleaseWhenFinished(this);
    SharedState& s = ui::Shared();
    s.curChannel = 1;
    s.curCol = 1;
    LayOut();
    LayOutGrid();
    Refresh2Tone();
}

frm2Tone::~frm2Tone() = default;

QComboBox* frm2Tone::Combo1(int index) const {
    // Index is the field id, because the lists are fields 0 to kComboCount − 1 of the table.
    assert(index >= 0 && index < kComboCount);
    return fields_.List(index);
}

QLabel* frm2Tone::Label1(int index) const {
    assert(index >= 0 && index < kLabelCount);
    return Label1_[static_cast<std::size_t>(index)];
}

ui::BoundedLineEdit* frm2Tone::Text1(int index) const {
    assert(index >= 0 && index < kToneBoxCount);
    // Tone boxes are looked up by field id, offset from kFirstTone, not by their Text1 index.
    return fields_.Text(kFirstTone + index);
}

// Labels 0 to 4 are parented to the encoder page and the rest to the decoder page; the pages are
// handed to Build in kEncPage, kDecPage order so each row's page number finds its parent.
void frm2Tone::LayOut() {
    SSTab1_ = ui::NewPlaced<QTabWidget>(this, QStringLiteral("SSTab1"), kTabBox);
    auto* enc = new QWidget;
    auto* dec = new QWidget;
    enc->setObjectName(QStringLiteral("SSTab1_0"));
    dec->setObjectName(QStringLiteral("SSTab1_1"));
    SSTab1_->addTab(enc, QString());
    SSTab1_->addTab(dec, QString());

    for (int i = 0; i < kLabelCount; ++i) {
        const bool onEnc = i < kEncLists;
        auto* label = ui::NewNamed<QLabel>(onEnc ? enc : dec, QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label1_[static_cast<std::size_t>(i)] = label;
    }
    const std::array<QWidget*, 2> pages{enc, dec};
    fields_.Build(pages, Label1_);

    MSHFlexGrid1_ =
        ui::NewPlaced<QTableWidget>(enc, QStringLiteral("MSHFlexGrid1"), kGridBox, kCodeRows, 4);
    // Tab goes from the side tone to the grid, then to the tones.
    setTabOrder(Check1(), MSHFlexGrid1_);

    CmdOK_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("CmdOK"), kOkBox);
    // The grid is created after fields_.Build, so it would otherwise come last in tab order; this
    // call puts it between the side tone and the tones.
    CmdCannel_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("CmdCannel"), kCancelBox);
    connect(CmdOK_, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCannel_, &QPushButton::clicked, this, [this] { CmdCannel_Click(); });

    // Text2 starts with the tone rule; ShowCellEditor swaps in each column's rule before every
    // opening.
    const BoxRule toneRule = ToneRule();
    Text2_ = ui::NewNamed<ui::BoundedLineEdit>(enc, QStringLiteral("Text2"), toneRule.chars,
                                               static_cast<int>(toneRule.maxLength));
    Text2_->setFrame(false);
    Text2_->setAlignment(Qt::AlignCenter);
    editor_ = new ui::CellEditor(MSHFlexGrid1_, enc);
    // Over the cell: 10 twips down, 30 narrower and 30 lower than the cell.
    editor_->Add(Text2_, {{0, 10, -30, -30}}, [this] { CommitCellEditor(); });
    // Enter in the editor commits and moves on, and Esc restores the text the cell had when the
    // editor opened.
    connect(Text2_, &ui::BoundedLineEdit::moveOn, this, [this] { Text2_Enter(); });
    Text2_->SetEscRestores(true);
    connect(Text2_, &ui::BoundedLineEdit::restore, this, [this] { DiscardCellEditor(); });
}

// Builds 32 rows of four columns; the rest of the class counts rows from 1 but item rows from 0,
// so grid row 1 is item row 0 and its fixed cell shows "0".
void frm2Tone::LayOutGrid() {
    QTableWidget* g = MSHFlexGrid1_;
    // The grid edits only through Text2; Tab leaves the grid.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setWordWrap(false);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The name column takes what the others leave of the grid's width: no blank strip.
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setHighlightSections(false);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setMinimumSectionSize(1);
    g->verticalHeader()->setDefaultSectionSize(Px(kTwoToneGridRowTwips, this));
    for (int c = 0; c < 4; ++c) {
        g->setColumnWidth(c, Px(kTwoToneGridColumnTwips[static_cast<std::size_t>(c)], this));
        g->setHorizontalHeaderItem(c, new QTableWidgetItem);
    }
    // Column 0 is painted in the button colour to look like a fixed header column.
    const QBrush fixed = g->palette().brush(QPalette::Button);
    for (int r = 0; r < kCodeRows; ++r) {
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            if (c == 0) {
                // Column 0 is fixed: the code number, never current.
                item->setText(QString::number(r));
                // Enabled but not selectable, so neither clicks nor arrow keys can make it the
                // selection.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixed);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
            g->setItem(r, c, item);
        }
    }
    // Any move onto column 0 is pushed to column 1 of the same row; row −1, meaning no current
    // cell, is ignored.
    connect(g, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && column == 0) {
            MSHFlexGrid1_->setCurrentCell(row, 1);
        }
    });
    // Starts at row 1, column 1 in the class's own numbering.
    g->setCurrentCell(0, 1);
    g->installEventFilter(this);
    // Key presses reach the table widget itself, but mouse releases reach its viewport, so both
    // need the filter.
    g->viewport()->installEventFilter(this);
    Text2_->hide();
}

// The face fills the lists first, so the data load then has entries to select.
void frm2Tone::Refresh2Tone() {
    Refresh2ToneFace();
    Refresh2ToneData();
}

void frm2Tone::Refresh2ToneFace() {
    const std::uint8_t language = ui::Shared().language;
    setWindowTitle(QStringLiteral("2 Tone"));  // the same in both languages
    for (std::size_t i = 0; i < kTabTexts.size(); ++i) {
        SSTab1_->setTabText(static_cast<int>(i), Tr(kTabTexts[i]));
    }
    for (int i = 0; i < kComboCount; ++i) {
        Label1_[static_cast<std::size_t>(i)]->setText(Tr(kFirstLabelText + i));
        // Entries depend on both the language and the number format, so they are rebuilt on every
        // refresh.
        const std::vector<std::string> entries =
            TwoToneChoiceEntries(static_cast<std::size_t>(i), language, ui::Shared().numberFormat);
        ui::FillList(Combo1(i), std::vector<std::string_view>(entries.begin(), entries.end()));
    }
    for (std::size_t t = 0; t < kToneBoxCount; ++t) {
        Label1_[7 + t]->setText(Str(TwoToneToneLabel(t, language)));
    }
    Check1()->setText(Tr(kSideToneText));
    CmdOK_->setText(Tr(kOkTextId));
    CmdCannel_->setText(Tr(kCancelTextId));
    for (int c = 0; c < 4; ++c) {
        MSHFlexGrid1_->horizontalHeaderItem(c)->setText(
            Tr(kTwoToneGridHeaderIds[static_cast<std::size_t>(c)]));
    }
}

void frm2Tone::Refresh2ToneData() {
    // Codes go into the grid by hand because the field table does not cover it: codes[r] fills row
    // r + 1.
    const TwoToneDialogFields f = LoadTwoToneFields(ui::Shared().image, ui::Shared().numberFormat);
    fields_.Load(f);
    for (int r = 0; r < kCodeRows; ++r) {
        SetRowEntry(r + 1, f.codes[static_cast<std::size_t>(r)]);
    }
}

// Whichever list fired, only the call-format list decides; with no selection (−1) the tone boxes
// keep their current enable state.
void frm2Tone::Combo1_Click() {
    const int format = Combo1(static_cast<int>(kCallFormatCombo))->currentIndex();
    if (format < 0) {
        return;
    }
    for (int t = 0; t < kToneBoxCount; ++t) {
        Text1(t)->setEnabled(
            ToneBoxEnabled(static_cast<std::size_t>(format), static_cast<std::size_t>(t)));
    }
}

BoxRule frm2Tone::ToneRule() const {
    return ToneBoxRule(ui::Shared().numberFormat);
}

bool frm2Tone::LeaveTone(int id) {
    ui::BoundedLineEdit* box = fields_.Text(id);
    // Rewrites the text to its held form and never refuses, so leaving a tone box always succeeds.
    box->setText(Str(HoldToneText(box->text().toStdString(), ui::Shared().numberFormat)));
    return true;
}

// Reads the grid as it stands, so an open cell edit must be committed first, as CmdOK_Click does
// through TransferFocus.
void frm2Tone::SaveData() {
    TwoToneDialogFields f;
    fields_.Store(f);
    for (int r = 0; r < kCodeRows; ++r) {
        f.codes[static_cast<std::size_t>(r)] = RowEntry(r + 1);
    }
    StoreTwoToneFields(ui::Shared().image, f, ui::Shared().numberFormat);
}

void frm2Tone::TransferFocus() {
    if (CellEditorOpen()) {
        CommitCellEditor();
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    }
}

void frm2Tone::CmdOK_Click() {
    // The tone boxes are held to the range first, as when they are left: the focused one and
    // any whose text came without the focus.
    if (!LeaveFields()) {
        // A refused field keeps the dialog open and nothing is written to the image.
        return;
    }
    TransferFocus();
    SaveData();
    accept();
}

void frm2Tone::CmdCannel_Click() {
    reject();
}

QString frm2Tone::CellText(int row, int column) const {
    // The row is 1-based and the column is the item's own 0-based column, so column 0 is the fixed
    // code number.
    return MSHFlexGrid1_->item(row - 1, column)->text();
}

void frm2Tone::SetCell(int row, int column, const QString& text) {
    MSHFlexGrid1_->item(row - 1, column)->setText(text);
}

GridCell frm2Tone::CurrentCell() const {
    // No current row (−1) gives row 0, and column 0 or −1 is lifted to 1, keeping the result
    // within the editable columns.
    return {MSHFlexGrid1_->currentRow() + 1, std::max(1, MSHFlexGrid1_->currentColumn())};
}

void frm2Tone::SetCurrentCell(GridCell cell) {
    MSHFlexGrid1_->setCurrentCell(cell.row - 1, cell.column);
}

bool frm2Tone::CellEditorOpen() const {
    // Open while not hidden: it is not visible while tab 1 shows.
    return editor_->IsOpen(Text2_);
}

TwoToneCodeEntry frm2Tone::RowEntry(int row) const {
    return {CellText(row, 1).toStdString(), CellText(row, 2).toStdString(),
            CellText(row, 3).toStdString()};
}

void frm2Tone::SetRowEntry(int row, const TwoToneCodeEntry& entry) {
    SetCell(row, 1, Str(entry.tone1));
    SetCell(row, 2, Str(entry.tone2));
    SetCell(row, 3, Str(entry.name));
}

void frm2Tone::FillFromColumnOne() {
    const GridCell cell = CurrentCell();
    // CellEditorColumn can choose another column from the row's contents; the grid moves there
    // before any editor opens, so the editor takes that column's rule.
    const int column = CellEditorColumn(RowEntry(cell.row), cell.column);
    if (column != cell.column) {
        SetCurrentCell({cell.row, column});
    }
}

void frm2Tone::ShowCellEditor() {
    const GridCell cell = CurrentCell();
    // Each column gets its own keys and length from TwoToneCellRule; only the name column, 3, also
    // gets the paste rule.
    const BoxRule rule = TwoToneCellRule(cell.column, ui::Shared().numberFormat);
    Text2_->SetRule(rule.chars, static_cast<int>(rule.maxLength));
    if (cell.column == 3) {
        Text2_->SetPasteRule(kNamePasteRule);
    }
    // Kept so Esc can put the text back.
    OldCellText_ = CellText(cell.row, cell.column);
    Text2_->setText(OldCellText_);
    editor_->Open(Text2_, cell.row - 1, cell.column);
    Text2_->selectAll();
}

bool frm2Tone::Grid_KeyPress(int c) {
    // KeyAscii gives 0 for keys without a character; returning false lets the grid or dialog
    // handle them.
    if (c == 0 || c == platform::kEscape) {
        return false;  // arrows, Tab and the like keep the grid's own meaning; Esc is Cancel
    }
    // Runs for every other key, even one the rule refuses; such a key is then swallowed without
    // opening the editor.
    FillFromColumnOne();
    const BoxRule rule = TwoToneCellRule(CurrentCell().column, ui::Shared().numberFormat);
    if (c == platform::kEnter) {
        ShowCellEditor();
    } else if (const auto first = Admit(rule.chars, static_cast<char32_t>(c))) {
        ShowCellEditor();
        Text2_->setText(QString::fromUcs4(&*first, 1));  // as the editor takes it: 0-9 for ۴
        Text2_->end(false);
    }
    return true;
}

void frm2Tone::Grid_MouseUp() {
    FillFromColumnOne();
    ShowCellEditor();
}

void frm2Tone::CommitCellEditor() {
    // Rebuilds the whole row through CommitCell, because a committed cell may change the row's
    // other cells, then writes all three back.
    editor_->CommitOnce([this] {
        const GridCell cell = CurrentCell();
        TwoToneCodeEntry row = RowEntry(cell.row);
        CommitCell(row, cell.column, Text2_->text().toStdString(), ui::Shared().numberFormat);
        editor_->Hide(Text2_);
        SetRowEntry(cell.row, row);
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    });
}

void frm2Tone::DiscardCellEditor() {
    editor_->CommitOnce([this] {
        const GridCell cell = CurrentCell();
        SetCell(cell.row, cell.column, OldCellText_);
        editor_->Hide(Text2_);
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    });
}

void frm2Tone::Text2_Enter() {
    // The cell is captured before the commit, and the next cell is computed from that position.
    const GridCell cell = CurrentCell();
    CommitCellEditor();
    SetCurrentCell(NextCellAfterEnter(cell));
}

bool frm2Tone::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MSHFlexGrid1_ && event->type() == QEvent::KeyPress) {
        // Only a handled key is consumed; anything else, and every mouse release, still reaches
        // the base filter.
        if (Grid_KeyPress(platform::KeyAscii(static_cast<QKeyEvent&>(*event)))) {
            return true;
        }
    } else if (watched == MSHFlexGrid1_->viewport() &&
               event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent&>(*event).button() == Qt::LeftButton) {
            Grid_MouseUp();
        }
    }
    return ui::FixedDialog::eventFilter(watched, event);
}

void OpenTwoTone(ui::Host& host) {
    // Blocks until the dialog closes; nothing reaches the image unless OK saved it.
    platform::Form<frm2Tone>::ShowModal(host);
}

}  // namespace torvane::signalling
