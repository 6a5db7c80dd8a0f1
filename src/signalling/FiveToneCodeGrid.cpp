/*
 * Builds and drives the five-tone code grid: a QTableWidget of 100 entry rows whose first two
 * columns look and act as fixed, plus one line editor and one combo box laid over the cell being
 * edited. The dialog numbers rows from 1, with row 0 as the header, while the table numbers its
 * entries from 0; cellText, setCellText, currentRow and setCurrentCell shift by one between them.
 * Keys and clicks reach the grid through eventFilter, pass the reset question on a special-call
 * row, then open an editor with ShowCellEditor. Each commit writes into the cell recorded in
 * editRow_ and editCol_ and gives the grid the focus back.
 */
#include "signalling/FiveToneCodeGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "core/CharRules.h"
#include "core/FiveToneRegions.h"
#include "core/StringTable.h"
#include "platform/Keys.h"
#include "platform/Twips.h"
#include "ui/BoundedLineEdit.h"
#include "ui/CellEditor.h"
#include "ui/ChoiceList.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::signalling {

namespace {

// String ids of the six headings, one per column, which ShowHeaders fetches through Text() in the
// dialog's language.
constexpr int kHeaderTexts[FiveToneCodeGrid::kGridCols] = {1846, 1583, 1584, 1585, 1586, 1559};
// Column widths in twips, turned into pixels for the window's screen in the constructor; at 96 DPI
// the code column's 3980 gives 265 pixels.
constexpr int kColWidths[FiveToneCodeGrid::kGridCols] = {400, 1230, 3980, 1030, 1380, 1130};
// The header height is only a floor: the constructor takes the larger of it and two text lines
// plus 6 pixels.
constexpr int kHeaderHeight = 380;
constexpr int kBodyRowHeight = 280;
// Longest code the text editor takes; ShowCellEditor sets it again, with kHexRule, whenever the
// code column is edited.
constexpr int kEncodeMax = 40;
// Longest name the text editor takes in the name column.
constexpr int kNameMax = 7;
// Background of the two fixed columns, so that they look like header cells.
const QColor kFixedBack(0xD4, 0xD0, 0xC8);
// Txt5Tone stands inside its cell, 30 narrower and 10 lower; Cbo 20 left and up, 20 wider.
constexpr ui::CellOffsets kTextOffsets{{0, 0, -30, -10}, false};
constexpr ui::CellOffsets kCboOffsets{{-20, -20, 20, 0}, true};

using ui::Std;
using ui::Str;
using ui::Views;

}  // namespace

// Everything is built once here: the table, both editors and the CellEditor that places them. The
// event filters on the grid, its viewport and the combo box route input to eventFilter.
FiveToneCodeGrid::FiveToneCodeGrid(QWidget* window, const ui::TwipsBox& box, const Image& image,
                                   std::uint8_t language, const NumberFormat& numbers, Hooks hooks)
    : QObject(window),
      window_(window),
      image_(image),
      language_(language),
      numbers_(numbers),
      hooks_(std::move(hooks)) {
    MSHFlexGrid1_ = new QTableWidget(window);
    MSHFlexGrid1_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    ui::Place(MSHFlexGrid1_, box);

    // The cell editors, children of the window, laid over the grid's cells.
    Txt5Tone_ = new ui::BoundedLineEdit(kHexRule, kEncodeMax, window_);
    Txt5Tone_->setObjectName(QStringLiteral("Txt5Tone"));
    Txt5Tone_->setFrame(false);
    Txt5Tone_->setAlignment(Qt::AlignCenter);
    Cbo_ = new QComboBox(window_);
    Cbo_->setObjectName(QStringLiteral("Cbo"));
    // Filtered so that Enter on the open list reaches Cbo_Enter.
    Cbo_->installEventFilter(this);
    ui::IgnoreTyping(Cbo_);
    // Every index change, including the ones ShowCellEditor makes while presetting the list,
    // reaches CboSelectionChanged.
    connect(Cbo_, &QComboBox::currentIndexChanged, this, [this] { CboSelectionChanged(); });
    connect(Txt5Tone_, &ui::BoundedLineEdit::moveOn, this, [this] { Txt5Tone_Enter(); });
    // restore runs Txt5Tone_Escape, which writes back the text the cell held when the editor
    // opened.
    Txt5Tone_->SetEscRestores(true);
    connect(Txt5Tone_, &ui::BoundedLineEdit::restore, this, [this] { Txt5Tone_Escape(); });

    QTableWidget* grid = MSHFlexGrid1_;
    // Signals stay blocked until the constructor ends, and painting is off while the 100 rows and
    // their items are created.
    const QSignalBlocker quiet(grid);
    grid->setUpdatesEnabled(false);
    // The table holds only the entries; the dialog's row 0 is the horizontal header, so table row
    // r is dialog row r + 1.
    grid->setRowCount(kGridRows - 1);
    grid->setColumnCount(kGridCols);
    // No built-in editing: cells change only through the two floating editors or setCellText.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid instead of walking its cells.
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
    // Example: 380 twips at 96 DPI is 25 pixels (rounded from 25.33); with a line spacing of 16,
    // the two-line floor of 38 wins.
    top->setFixedHeight(std::max(platform::TwipsToPixels(kHeaderHeight, window_),
                                 2 * top->fontMetrics().lineSpacing() + 6));
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setMinimumSectionSize(1);
    // The minimum section size of 1 lets the small body height stand instead of being raised to
    // the header's default minimum.
    grid->verticalHeader()->setDefaultSectionSize(platform::TwipsToPixels(kBodyRowHeight, window_));
    for (int col = 0; col < kGridCols; ++col) {
        grid->setColumnWidth(col, platform::TwipsToPixels(kColWidths[col], window_));
        // Empty header items are created so that setCellText on row 0 has an item to write to;
        // without one, horizontalHeaderItem returns null.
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
        // The entry number counts from 0, so dialog row 1 shows 0 and row 100 shows 99; ZVEI1 and
        // 70 are the same defaults ShowCellEditor falls back to.
        grid->item(row, kColNumber)->setText(QString::number(row));
        grid->item(row, kColStandard)->setText(QStringLiteral("ZVEI1"));
        grid->item(row, kColTone)->setText(QStringLiteral("70"));
    }
    grid->setUpdatesEnabled(true);

    // Both are filtered: key presses arrive at the grid, mouse events at its viewport.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    // Each editor is registered with its offsets from the cell and with CommitText or CommitCbo;
    // the list editor also gets Cbo_Enter.
    editors_ = new ui::CellEditor(grid, window_);
    editors_->Add(Txt5Tone_, kTextOffsets, [this] { CommitText(); });
    editors_->Add(
        Cbo_, kCboOffsets, [this] { CommitCbo(); }, [this] { Cbo_Enter(); });
}

// Row 0 reads the header item; any other row r reads table row r - 1. Rows must lie in 0..100 and
// columns in 0..5.
QString FiveToneCodeGrid::cellText(int row, int col) const {
    if (row == 0) {
        return MSHFlexGrid1_->horizontalHeaderItem(col)->text();
    }
    return MSHFlexGrid1_->item(row - 1, col)->text();
}

void FiveToneCodeGrid::setCellText(int row, int col, const QString& text) {
    if (row == 0) {
        MSHFlexGrid1_->horizontalHeaderItem(col)->setText(text);
    } else {
        MSHFlexGrid1_->item(row - 1, col)->setText(text);
    }
}

// Qt's -1 for no current cell comes back as 0, the header row, which ShowCellEditor and
// RowHasSpecialCall treat as no entry.
int FiveToneCodeGrid::currentRow() const {
    return MSHFlexGrid1_->currentRow() + 1;
}

int FiveToneCodeGrid::currentCol() const {
    return MSHFlexGrid1_->currentColumn();
}

void FiveToneCodeGrid::setCurrentCell(int row, int col) {
    // Through the selection model: the view refuses a fixed (disabled) cell, which the load
    // makes current all the same.
    const QModelIndex index = MSHFlexGrid1_->model()->index(row - 1, col);
    // ClearAndSelect also selects the cell, so the highlight follows the current cell.
    MSHFlexGrid1_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

bool FiveToneCodeGrid::textEditorOpen() const {
    return editors_->IsOpen(Txt5Tone_);
}

bool FiveToneCodeGrid::listEditorOpen() const {
    return editors_->IsOpen(Cbo_);
}

QString FiveToneCodeGrid::editorText() const {
    return Txt5Tone_->text();
}

int FiveToneCodeGrid::editorCursorPosition() const {
    return Txt5Tone_->cursorPosition();
}

QString FiveToneCodeGrid::editorSelectedText() const {
    return Txt5Tone_->selectedText();
}

QStringList FiveToneCodeGrid::listEntries() const {
    QStringList entries;
    for (int i = 0; i < Cbo_->count(); ++i) {
        entries << Cbo_->itemText(i);
    }
    return entries;
}

QString FiveToneCodeGrid::listChoice() const {
    return Cbo_->currentText();
}

void FiveToneCodeGrid::chooseListEntry(int index) {
    Cbo_->setCurrentIndex(index);
}

QWidget* FiveToneCodeGrid::textEditorForInput() const {
    return Txt5Tone_;
}

void FiveToneCodeGrid::ShowHeaders() {
    for (int col = 0; col < kGridCols; ++col) {
        setCellText(0, col, Str(Text(kHeaderTexts[col], language_)));
    }
}

// Row k of rows goes to dialog row k + 1; every column but the name is always overwritten.
void FiveToneCodeGrid::FillGrid(const Rows& rows) {
    MSHFlexGrid1_->setUpdatesEnabled(false);
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        const FiveToneGridRow& row = rows[static_cast<std::size_t>(k)];
        setCellText(k + 1, kColSpecial, Str(row.specialCall));
        setCellText(k + 1, kColEncode, Str(row.encodeId));
        setCellText(k + 1, kColStandard, Str(row.standard));
        setCellText(k + 1, kColTone, Str(row.toneLength));
        // A free entry leaves the name as it stands (blank in a new window).
        if (!CodeEntryFree(image_, static_cast<std::size_t>(k))) {
            setCellText(k + 1, kColName, Str(row.name));
        }
    }
    MSHFlexGrid1_->setUpdatesEnabled(true);
}

// Reads each entry k of Rows back from dialog row k + 1, all five text columns including the
// special call.
FiveToneCodeGrid::Rows FiveToneCodeGrid::Collect() const {
    Rows rows;
    for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
        FiveToneGridRow& row = rows[static_cast<std::size_t>(k)];
        row.specialCall = Std(cellText(k + 1, kColSpecial));
        row.encodeId = Std(cellText(k + 1, kColEncode));
        row.standard = Std(cellText(k + 1, kColStandard));
        row.toneLength = Std(cellText(k + 1, kColTone));
        row.name = Std(cellText(k + 1, kColName));
    }
    return rows;
}

// False for row 0, which currentRow gives when no cell is current.
bool FiveToneCodeGrid::RowHasSpecialCall() const {
    const int row = currentRow();
    return row >= 1 && !cellText(row, kColSpecial).isEmpty();
}

// True lets the input go on: either the row holds no special call, or the user agreed through
// hooks_.resetQuestion and the special-call and code cells were cleared. False leaves the row as
// it is, and the caller drops the key or click.
bool FiveToneCodeGrid::ResetQuestion() {
    if (!RowHasSpecialCall()) {
        return true;
    }
    const int row = currentRow();
    if (!hooks_.resetQuestion()) {
        return false;
    }
    setCellText(row, kColSpecial, {});
    setCellText(row, kColEncode, {});
    return true;
}

// c is the character code from platform::KeyAscii. On a row with no code yet, the code cell is
// made current first, so any key lands in the code column.
void FiveToneCodeGrid::MSHFlexGrid1_KeyPress(int c) {
    if (!ResetQuestion()) {
        return;
    }
    const int row = currentRow();
    if (cellText(row, kColEncode).isEmpty()) {
        setCurrentCell(row, kColEncode);
    }
    const int col = currentCol();
    const bool enter = c == platform::kEnter;
    // In the code column, only a character passed by kDigitsRule starts an edit with it, although
    // the open editor then works under kHexRule.
    if (col == kColEncode) {
        if (enter) {
            ShowCellEditor();
        } else if (const auto digit = Admit(kDigitsRule, static_cast<char32_t>(c))) {
            ShowCellEditor(QChar(static_cast<char16_t>(*digit)));  // 0-9 for a digit of any script
        }
    } else if (col == kColName) {
        // In the name column, a character passed by kPrintableAsciiRule starts the edit as the
        // name's first letter.
        if (enter) {
            ShowCellEditor();
        } else if (const auto taken = Admit(kPrintableAsciiRule, static_cast<char32_t>(c))) {
            ShowCellEditor(QChar(static_cast<char16_t>(*taken)));  // "A" for a full-width one
        }
    } else if (enter) {
        // In the other columns, only Enter opens an editor.
        ShowCellEditor();
    }
}

// The reset question comes before the button test, so a right or middle release on a special-call
// row also asks it; only a left release opens the editor.
void FiveToneCodeGrid::MSHFlexGrid1_MouseUp(Qt::MouseButton button) {
    if (!ResetQuestion() || button != Qt::LeftButton) {
        return;
    }
    const int row = currentRow();
    // As with keys, a row without a code opens its code cell whichever cell was clicked.
    if (cellText(row, kColEncode).isEmpty()) {
        setCurrentCell(row, kColEncode);
    }
    ShowCellEditor();
}

// An empty typed shows the cell's text all selected, so typing replaces it; a typed character
// starts the text with the cursor after it.
void FiveToneCodeGrid::ShowCellEditor(const QString& typed) {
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
        // Kept for Txt5Tone_Escape, which writes it back.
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
            col == kColStandard ? FiveToneList::Standard : FiveToneList::ToneLength, language_,
            numbers_);
        // Filled quietly: the clear's index -1 is no choice of a standard.
        ui::FillList(Cbo_, Views(entries));
        // The column's default is chosen first, then the cell's own text if the list holds it: a
        // blank cell opens on ZVEI1 or 70. editCol_ is already set, so in the standard column each
        // index change here emits standardChosen.
        Cbo_->setCurrentIndex(
            Cbo_->findText(col == kColStandard ? QStringLiteral("ZVEI1") : QStringLiteral("70")));
        const int at = Cbo_->findText(t);
        if (at >= 0) {
            Cbo_->setCurrentIndex(at);
        }
        editors_->Open(Cbo_, row - 1, col);
    }
}

// Only the standard column reports list moves; the tone-length list and the -1 of an empty list
// emit nothing.
void FiveToneCodeGrid::CboSelectionChanged() {
    if (editCol_ == kColStandard && Cbo_->currentIndex() >= 0) {
        emit standardChosen(Cbo_->currentIndex());
    }
}

// Only if the editor is still open. For the code column, CommitEncodeId turns the typed text and
// the own ID, read now through hooks_.selfId, into the stored code and the special call, which
// goes into column 1.
void FiveToneCodeGrid::CommitText() {
    editors_->CommitOnce([this] {
        if (!editors_->IsOpen(Txt5Tone_)) {
            return;
        }
        QString s = Txt5Tone_->text();
        if (editCol_ == kColEncode) {
            const EncodeIdCommit commit = CommitEncodeId(Std(s), Std(hooks_.selfId()), language_);
            setCellText(editRow_, kColSpecial, Str(commit.specialCall));
            s = Str(commit.encodeId);
        }
        editors_->Hide(Txt5Tone_);
        setCellText(editRow_, editCol_, s);
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    });
}

// The chosen entry is written only when the list stands on one; at index -1 the cell keeps its
// text, and the list is hidden either way.
void FiveToneCodeGrid::CommitCbo() {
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

// After a code, the same row's standard becomes current; after a name, MoveToNextCell goes to the
// next row.
void FiveToneCodeGrid::Txt5Tone_Enter() {
    const int col = editCol_;
    CommitText();
    if (col == kColEncode) {
        setCurrentCell(editRow_, kColStandard);
    } else {
        MoveToNextCell();
    }
}

// Hides the editor without CommitEncodeId, so the special-call cell is left as it was.
void FiveToneCodeGrid::Txt5Tone_Escape() {
    editors_->CommitOnce([this] {
        setCellText(editRow_, editCol_, OldCellText);
        editors_->Hide(Txt5Tone_);
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    });
}

void FiveToneCodeGrid::Cbo_Enter() {
    CommitCbo();
    MoveToNextCell();
}

// Steps right; past the name it wraps to the next row's code cell, and after row 100 to row 1: 100
// % 100 + 1 = 1, while row 5 gives 6.
void FiveToneCodeGrid::MoveToNextCell() {
    int row = editRow_;
    int col = editCol_ + 1;
    if (col > kColName) {
        col = kColEncode;
        row = row % (kGridRows - 1) + 1;
    }
    setCurrentCell(row, col);
}

// Commits whichever editor is open, text first.
void FiveToneCodeGrid::TransferFocus5Tone() {
    if (editors_->IsOpen(Txt5Tone_)) {
        CommitText();
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    }
    if (editors_->IsOpen(Cbo_)) {
        CommitCbo();
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    }
}

// Returning true keeps an event from the widget it was meant for.
bool FiveToneCodeGrid::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == MSHFlexGrid1_ && type == QEvent::KeyPress) {
        // Keys for which KeyAscii gives 0 are not taken and reach the grid unchanged.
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
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            // A click on the fixed columns makes the row's code cell current.
            const QModelIndex at = MSHFlexGrid1_->indexAt(mouse.position().toPoint());
            if (at.isValid() && at.column() <= kColSpecial) {
                // Open edits are committed before the current cell moves, and the press is
                // swallowed so the view does nothing with a disabled cell.
                editors_->CommitAll();
                setCurrentCell(at.row() + 1, kColEncode);
                MSHFlexGrid1_->setFocus(Qt::MouseFocusReason);
                return true;
            }
        } else if (type == QEvent::MouseButtonRelease) {
            // A press on an editable cell was left to the view, so by the release the clicked cell
            // is already current and MouseUp acts on it.
            const auto& mouse = static_cast<const QMouseEvent&>(*event);
            if (MSHFlexGrid1_->indexAt(mouse.position().toPoint()).isValid()) {
                MSHFlexGrid1_MouseUp(mouse.button());
            }
        }
        return false;
    }
    // Enter on the open list commits it and moves to the next cell; the combo box never sees the
    // key.
    if (watched == Cbo_ && type == QEvent::KeyPress &&
        platform::KeyAscii(static_cast<QKeyEvent&>(*event)) == platform::kEnter) {
        Cbo_Enter();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace torvane::signalling
