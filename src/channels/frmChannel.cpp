// The channel grid window: its layout, the load and store of the 203 slots, the floating
// editors laid over the current cell, and the commits that turn their texts into cells.
#include "channels/frmChannel.h"

#include <algorithm>
#include <cassert>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>
#include <QStyleOptionHeader>
#include <QTableWidget>

#include "channels/frmEdit.h"
#include "core/ChannelFields.h"
#include "core/FrequencyEntry.h"
#include "core/GridNavigation.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "platform/Form.h"
#include "platform/Keys.h"
#include "platform/Twips.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/CellEditor.h"
#include "ui/Host.h"
#include "ui/OutOfRange.h"
#include "ui/Texts.h"
#include "ui/ToneComboBox.h"
#include "ui/TwipsBox.h"

namespace torvane::channels {

namespace {

using Form = platform::Form<frmChannel>;

// The window and its grid, in twips.
constexpr ui::TwipsBox kWindow{0, 0, 13420, 10800};
constexpr ui::TwipsBox kGrid{0, 0, 12150, 9350};  // the resize handler fits it to the window
constexpr int kHeaderRowHeight = 500;
constexpr int kEditorInset = 20;

// The header texts and widths of the columns. Columns 7 and 8 put "QT/DQT " before their
// text; column 10 has a fixed English and Chinese text.
struct ColumnSpec {
    int textId;
    const char* prefix;
    int width;
};
constexpr ColumnSpec kColumns[kGridColumns] = {
    {1120, "", 750},         {1121, "", 1250}, {1122, "", 1250}, {1349, "", 1250},
    {1357, "", 900},         {1417, "", 1100}, {1631, "", 1100}, {1123, "QT/DQT ", 1450},
    {1124, "QT/DQT ", 1450}, {1125, "", 1050}, {0, "", 1100},
};
constexpr const char* kMoreEnglish = "More..";
constexpr const char* kMoreChinese = "更多..";
constexpr const char* kMoreCell = ">>";

constexpr int kCaptionText = 1100;
constexpr int kChannelText = 1120;

const QColor kHeaderFore(19, 58, 149);     // &H953A13&
const QColor kLabelFore(0, 0, 255);        // &HFF0000&
const QColor kEvenRowBack(254, 252, 248);  // &HF8FCFE&
constexpr int kHeaderPointSize = 10;

constexpr int kTextMaxName = 7;
constexpr int kTextMaxFreq = 9;

// The characters of the key events, as the old program's KeyPress handlers saw them.
using platform::kBackspace;
using platform::kEnter;
using platform::kEscape;
using platform::KeyAscii;

constexpr int kFirstRow = 1;
constexpr int kLastRow = kSlotCount;

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

// Where the editors stand over their cell: the text box inside it, the lists over its edges.
constexpr ui::CellOffsets kTextOffsets{{0, 0, -kEditorInset, -kEditorInset}, false};
constexpr ui::CellOffsets kComboOffsets{{-kEditorInset, -kEditorInset, kEditorInset, 0}, true};

using ui::Std;
using ui::Str;
using ui::Tr;

QString SlotLabel(int row) {
    switch (row) {
        case kSlotPA:
            return QStringLiteral("PA");
        case kSlotPB:
            return QStringLiteral("PB");
        case kSlotVFO:
            return QStringLiteral("VFO");
        default:
            return QString::number(row - 1);
    }
}

// The caption's channel part: " 0" to " 199", or "  PA", "  PB", "  VFO".
QString CaptionLabel(int slot) {
    if (slot >= kSlotPA && slot <= kSlotVFO) {
        return QStringLiteral("  ") + SlotLabel(slot);
    }
    return QStringLiteral(" ") + QString::number(slot - 1);
}

bool IsEvenRow(int row) {
    return row % 2 == 0;
}

void SetEditorBackground(QWidget* editor, int row) {
    QPalette palette = editor->palette();
    const QColor back = IsEvenRow(row) ? kEvenRowBack : QColor(Qt::white);
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Button, back);
    editor->setPalette(palette);
}

}  // namespace

// Switches the grid's painting off while rows are filled; nested switches count, and the
// grid paints again when the outermost ends.
class RedrawOff {
public:
    explicit RedrawOff(frmChannel& window) : window_(window) {
        if (window_.redrawOff_++ == 0) {
            window_.ChannelGrid_->setUpdatesEnabled(false);
        }
    }
    ~RedrawOff() {
        if (--window_.redrawOff_ == 0) {
            window_.ChannelGrid_->setUpdatesEnabled(true);
        }
    }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    frmChannel& window_;
};

frmChannel::frmChannel(ui::Host& host) : host_(host) {
    SharedState& s = ui::Shared();
    s.formFlags |= 1;
    setObjectName(QStringLiteral("frmChannel"));
    resize(ui::ToPixels(kWindow, this).size());

    ChannelGrid_ = new QTableWidget(this);
    cells_ = ui::HeaderGrid(ChannelGrid_);
    ChannelGrid_->setObjectName(QStringLiteral("ChannelGrid"));

    TxtChannel_ = new ui::BoundedLineEdit(kFreqOrCommaRule, kTextMaxFreq, this);
    TxtChannel_->setObjectName(QStringLiteral("TxtChannel"));
    TxtChannel_->setFrame(false);
    TxtChannel_->setAlignment(Qt::AlignCenter);
    TxtChannel_->hide();

    auto* tones = new ui::ToneComboBox(this);
    tones->FillTones(s.toneTable);
    tones->SetDecimalSeparator(Str(s.numberFormat.decimal));
    CboChannel_[0] = tones;
    CboChannel_[1] = new QComboBox(this);
    for (int i = 0; i < 2; ++i) {
        CboChannel_[i]->setObjectName(QStringLiteral("CboChannel%1").arg(i));
        CboChannel_[i]->hide();
    }
    connect(tones, &ui::ToneComboBox::keyTyped, this, [this] { SetCaption(); });
    connect(tones, &ui::ToneComboBox::moveOn, this, [this] { CboChannel_Enter(0); });
    connect(tones, &ui::ToneComboBox::restore, this,
            [this] { CboChannel_[0]->setEditText(OldComboText); });

    LayOutGrid();

    TxtChannel_->installEventFilter(this);
    for (QComboBox* combo : CboChannel_) {
        combo->installEventFilter(this);
    }
    ChannelGrid_->installEventFilter(this);
    ChannelGrid_->viewport()->installEventFilter(this);
    connect(ChannelGrid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { ChannelGrid_EnterCell(row + 1, col + 1); });
    // After the grid's own filters, so that every press commits before the grid sees it.
    editors_ = new ui::CellEditor(ChannelGrid_, this);
    bool unused = false;
    editors_->Add(TxtChannel_, kTextOffsets,
                  [this, unused]() mutable { TxtChannel_Validate(unused); });
    editors_->Add(CboChannel_[0], kComboOffsets,
                  [this, unused]() mutable { CboChannel_Validate(0, unused); });
    editors_->Add(
        CboChannel_[1], kComboOffsets, [this, unused]() mutable { CboChannel_Validate(1, unused); },
        [this] { CboChannel_Enter(1); });

    setCurrentCell(1, 1);
    s.curChannel = 1;
    s.curCol = 1;
    RefreshChannel();

    // A child of the host's document area, maximised and without buttons of its own; a plain
    // window when the host has none.
    if (QMdiArea* area = host_.DocumentArea()) {
        subWindow_ =
            area->addSubWindow(this, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        subWindow_->setAttribute(Qt::WA_DeleteOnClose);
        subWindow_->resize(ui::ToPixels(kWindow, this).size());
        subWindow_->showMaximized();
    } else {
        show();
    }
}

frmChannel::~frmChannel() = default;

int frmChannel::Twips(int twips) const {
    return platform::TwipsToPixels(twips, this);
}

void frmChannel::LayOutGrid() {
    // The grid's shape is shared state, but every rule here is written for these 204 x 11.
    assert(ui::Shared().channelRows == kSlotCount + 1);
    assert(ui::Shared().channelCols == kGridColumns);
    QTableWidget* grid = ChannelGrid_;
    grid->resize(ui::ToPixels(kGrid, this).size());
    grid->setRowCount(kSlotCount);
    grid->setColumnCount(kGridColumns - 1);
    // Row 0 is the horizontal header, column 0 the vertical one, so both stay in place when
    // the body scrolls.
    ui::SetUpHeaderGrid(grid);
    QHeaderView* top = grid->horizontalHeader();
    QHeaderView* left = grid->verticalHeader();
    top->setFixedHeight(Twips(kHeaderRowHeight));
    left->setFixedWidth(Twips(kColumns[kColLabel].width));
    left->setDefaultSectionSize(std::max(grid->fontMetrics().height() + 8, Twips(300)));
    left->setMinimumSectionSize(1);

    QFont headerFont = grid->font();
    headerFont.setPointSize(kHeaderPointSize);
    for (int col = 1; col < kGridColumns; ++col) {
        grid->setColumnWidth(col - 1, Twips(kColumns[col].width));
        auto* header = new QTableWidgetItem();
        header->setTextAlignment(Qt::AlignCenter);
        header->setForeground(kHeaderFore);
        header->setFont(headerFont);
        grid->setHorizontalHeaderItem(col - 1, header);
    }

    // Labels: rows 1 to 201 get the slot number minus one, then "VFO", "PB" and "PA".
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        auto* label = new QTableWidgetItem(QString::number(row - 1));
        label->setTextAlignment(Qt::AlignCenter);
        grid->setVerticalHeaderItem(row - 1, label);
        for (int col = 1; col < kGridColumns; ++col) {
            auto* cell = new QTableWidgetItem();
            cell->setTextAlignment(Qt::AlignCenter);
            if (IsEvenRow(row)) {
                cell->setBackground(kEvenRowBack);
            }
            grid->setItem(row - 1, col - 1, cell);
        }
    }
    for (const ChannelSlot slot : {kSlotVFO, kSlotPB, kSlotPA}) {
        grid->verticalHeaderItem(slot - 1)->setText(SlotLabel(slot));
    }

    // The header cell of the label column is the table's corner; it paints its own text.
    cells_.TakeCorner(this);
}

QTableWidgetItem* frmChannel::Item(int row, int col) const {
    return ChannelGrid_->item(row - 1, col - 1);
}

QString frmChannel::cellText(int row, int col) const {
    return cells_.Text(row, col);
}

void frmChannel::setCellText(int row, int col, const QString& text) {
    if (row >= kFirstRow && col >= kColRx && col <= kColSignalling &&
        cells_.Text(row, col) != text) {
        edited_ = true;
    }
    cells_.SetText(row, col, text);
}

int frmChannel::currentRow() const {
    return cells_.CurrentRow();
}

int frmChannel::currentCol() const {
    return cells_.CurrentCol();
}

void frmChannel::setCurrentCell(int row, int col) {
    cells_.SetCurrent(row, col);
}

bool frmChannel::textEditorVisible() const {
    return !TxtChannel_->isHidden();
}

bool frmChannel::comboEditorVisible(int index) const {
    return !CboChannel(index)->isHidden();
}

void frmChannel::focusGrid() {
    ChannelGrid_->setFocus(Qt::OtherFocusReason);
}

void frmChannel::showAndRaise() {
    if (subWindow_ != nullptr) {
        if (subWindow_->isMinimized()) {
            subWindow_->showMaximized();
        }
        subWindow_->show();
        if (QMdiArea* area = subWindow_->mdiArea()) {
            area->setActiveSubWindow(subWindow_);
        }
        subWindow_->raise();
        return;
    }
    if (isMinimized()) {
        showNormal();
    }
    show();
    raise();
    activateWindow();
}

void frmChannel::SetCaption() {
    const int slot = ui::Shared().curChannel;
    setWindowTitle(Tr(kCaptionText) + "(" + Tr(kChannelText) + CaptionLabel(slot) + ")");
}

void frmChannel::RefreshChannel() {
    SetupGridHeader();
    RefreshData();
}

void frmChannel::SetupGridHeader() {
    SetCaption();
    const std::uint8_t language = ui::Shared().language;
    RedrawOff off(*this);
    for (int col = 0; col < kGridColumns; ++col) {
        const ColumnSpec& spec = kColumns[col];
        QString text;
        if (col == kColMore) {
            text =
                QString::fromUtf8(EffectiveLanguage(language) == 1 ? kMoreChinese : kMoreEnglish);
        } else {
            text = QString::fromUtf8(spec.prefix) + Tr(spec.textId);
        }
        setCellText(0, col, text);
    }
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        setCellText(row, kColMore, QString::fromUtf8(kMoreCell));
        ChannelGrid_->verticalHeaderItem(row - 1)->setForeground(kLabelFore);
    }
}

void frmChannel::RefreshData() {
    SharedState& s = ui::Shared();
    RedrawOff off(*this);
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        const auto slot = static_cast<ChannelSlot>(row);
        const std::optional<ChannelCells> cells = LoadChannelCells(s, slot);
        if (!cells) {
            setChannelRx(slot, QString());
            continue;
        }
        for (int col = kColRx; col <= kColSignalling; ++col) {
            Item(row, col)->setText(QString::fromStdString((*cells)[col]));
        }
    }
    edited_ = false;
}

void frmChannel::CommitOpenEditors() {
    editors_->CommitAll();
}

void frmChannel::SaveData() {
    CommitOpenEditors();
    SharedState& s = ui::Shared();
    ChannelCells cells;
    for (int row = kFirstRow; row <= kLastRow; ++row) {
        for (int col = kColRx; col <= kColSignalling; ++col) {
            cells[col] = Item(row, col)->text().toStdString();
        }
        StoreChannelCells(s, static_cast<ChannelSlot>(row), cells);
    }
    edited_ = false;
}

void frmChannel::StoreEdits() {
    CommitOpenEditors();
    if (edited_) {
        SaveData();
    }
}

void frmChannel::ClearRow(ChannelSlot slot) {
    for (int col = kColRx; col <= kColSignalling; ++col) {
        setCellText(slot, col, QString());
    }
}

void frmChannel::setChannelRx(ChannelSlot slot, const QString& text) {
    SharedState& s = ui::Shared();
    RedrawOff off(*this);
    // Only a row without a receive frequency becomes a new channel: a channel in use keeps
    // its settings when its frequency is retyped, whatever its decode tone reads as.
    const FreqEntry entry = EnterRxFrequency(Std(text), Std(cellText(slot, kColRx)),
                                             Std(cellText(slot, kColTx)), s.limits, s.numberFormat);
    ui::ShowOutOfRange(this, s.language, entry.messages);
    switch (entry.outcome) {
        case FreqOutcome::Cleared:
            ClearRow(slot);
            SetChannelEmptyBit(s.image, slot, true);
            return;
        case FreqOutcome::Refused:
            return;
        case FreqOutcome::Changed:
            setCellText(slot, kColRx, Str(entry.rx));
            SetChannelEmptyBit(s.image, slot, false);
            return;
        case FreqOutcome::NewChannel:
            break;
    }
    setCellText(slot, kColRx, Str(entry.rx));
    SetChannelEmptyBit(s.image, slot, false);
    setCellText(slot, kColTx, Str(entry.tx));
    ChannelCells cells;
    SetNewChannelCells(cells, s.modelCode, s.language);
    for (int col = kColName; col <= kColSignalling; ++col) {
        setCellText(slot, col, QString::fromStdString(cells[col]));
    }
    ResetNewChannelRecord(Record(s.image, slot));
    SetScanSkipBit(s.image, slot, false);
}

void frmChannel::setChannelTx(ChannelSlot slot, const QString& text) {
    SharedState& s = ui::Shared();
    const FreqEntry entry =
        EnterTxFrequency(Std(text), Std(cellText(slot, kColRx)), Std(cellText(slot, kColEncode)),
                         s.limits, s.numberFormat, s.language);
    ui::ShowOutOfRange(this, s.language, entry.messages);
    if (entry.outcome == FreqOutcome::Refused) {
        return;
    }
    setCellText(slot, kColTx, Str(entry.tx));
    setCellText(slot, kColEncode, Str(entry.encode));
}

void frmChannel::TxtChannel_Validate(bool& cancel) {
    (void)cancel;  // leaving the editor is never refused
    editors_->CommitOnce([this] { CommitText(); });
}

void frmChannel::CommitText() {
    SharedState& s = ui::Shared();
    const QString text = TxtChannel_->text();
    editors_->Hide(TxtChannel_);
    const auto slot = static_cast<ChannelSlot>(s.curChannel);
    // A frequency left as it was loaded is not checked again: a channel stored at a maximum
    // off the raster reads back above it, and passing through its cell must not warn about,
    // or move, what the program itself stored.
    const bool untouched = text == OldText;
    switch (s.curCol) {
        case kColRx:
            if (!untouched) {
                setChannelRx(slot, text);
            }
            break;
        case kColTx:
            if (!untouched) {
                setChannelTx(slot, text);
            }
            break;
        case kColName:
            setCellText(slot, kColName, text);
            break;
        default:
            break;
    }
}

void frmChannel::CboChannel_Validate(int index, bool& cancel) {
    (void)cancel;  // leaving the editor is never refused
    if (CboChannel(index)->isHidden()) {
        return;
    }
    editors_->CommitOnce([this, index] { CommitCombo(index); });
}

void frmChannel::CommitCombo(int index) {
    QComboBox* combo = CboChannel(index);
    SharedState& s = ui::Shared();
    const QString typed = combo->currentText();
    QString text = typed;
    if (index == 0) {
        text = QString::fromStdString(NormaliseTone(typed.toStdString(), OldComboText.toStdString(),
                                                    s.toneTable, s.language, s.numberFormat));
    }
    const auto slot = static_cast<ChannelSlot>(s.curChannel);
    const int col = s.curCol;
    setCellText(slot, col, text);
    editors_->Hide(combo);
    // The squelch mode follows the decode tone and the signalling at once; choosing again
    // the text the editor opened with writes nothing.
    if (typed != OldComboText && (col == kColDecode || col == kColSignalling)) {
        Record(s.image, slot)[rec::SquelchMode] =
            SquelchModeFor(cellText(slot, kColDecode).toStdString(),
                           cellText(slot, kColSignalling).toStdString(), s.language);
    }
}

bool frmChannel::CellSkipped(int row, int col) const {
    if (ChannelGrid_->columnWidth(col - 1) == 0) {
        return true;
    }
    const QBrush back = Item(row, col)->background();
    return back.style() != Qt::NoBrush &&
           back.color() == palette().color(QPalette::Disabled, QPalette::WindowText);
}

void frmChannel::ShowCellEditor() {
    SharedState& s = ui::Shared();
    const int row = currentRow();
    const int col = currentCol();
    if (row < kFirstRow || col < 1) {
        return;
    }
    s.curChannel = static_cast<std::uint8_t>(row);
    s.curCol = static_cast<std::uint8_t>(col);
    if (CellSkipped(row, col)) {
        return;
    }
    const QString text = cellText(row, col);
    SetCaption();
    if (col == kColLabel || col == kColMore) {
        return;
    }

    if (col == kColRx || col == kColTx || col == kColName) {
        if (col == kColName) {
            TxtChannel_->SetRule(kPrintableAsciiRule, kTextMaxName);
        } else {
            TxtChannel_->SetRule(kFreqOrCommaRule, kTextMaxFreq);
        }
        TxtChannel_->setText(text);
        TxtChannel_->setSelection(0, static_cast<int>(text.size()));
        SetEditorBackground(TxtChannel_, row);
        OldText = text;
        editors_->Open(TxtChannel_, row - 1, col - 1);
        return;
    }

    const int index = (col == kColDecode || col == kColEncode) ? 0 : 1;
    QComboBox* combo = CboChannel_[index];
    editors_->Place(combo, row - 1, col - 1);
    if (index == 0) {
        if (text.isEmpty()) {
            return;
        }
        SetEditorBackground(combo, row);
        combo->setItemText(0, Str(NoneToneText(s.language)));
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        combo->setEditText(text);
    } else {
        combo->clear();
        SetEditorBackground(combo, row);
        QStringList entries;
        for (const std::string_view entry : ColumnChoices(col, s.modelCode, s.language)) {
            entries.append(Str(entry));
        }
        combo->addItems(entries);
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    // What the focus would record; set here too, as the focus does not arrive while the
    // window is not active.
    OldComboText = combo->currentText();
    editors_->Open(combo, row - 1, col - 1);
    if (index == 0) {
        // As the text editor: the first key typed replaces the whole tone.
        combo->lineEdit()->selectAll();
    }
}

void frmChannel::ChannelGrid_EnterCell(int row, int col) {
    if (row < kFirstRow || col < 1) {
        return;
    }
    SharedState& s = ui::Shared();
    s.curChannel = static_cast<std::uint8_t>(row);
    s.curCol = static_cast<std::uint8_t>(col);
}

void frmChannel::ChannelGrid_KeyPress(int c) {
    SharedState& s = ui::Shared();
    const int row = currentRow();
    if (row < kFirstRow) {
        return;
    }
    if (cellText(row, kColRx).isEmpty()) {
        setCurrentCell(row, kColRx);
        s.curCol = kColRx;
    } else if (currentCol() == kColEncode && cellText(row, kColTx).isEmpty()) {
        setCurrentCell(row, kColTx);
        s.curCol = kColTx;
    }
    const int col = currentCol();
    if (col == kColMore) {
        SaveAndOpenChannelEditor();
        return;
    }
    if (c == kEnter) {
        ShowCellEditor();
        return;
    }
    const bool opensFrequency = (col == kColRx || col == kColTx) && (IsDigit(c) || c == '.');
    const bool opensName = col == kColName && c >= 32 && c <= 126;
    if (opensFrequency || opensName) {
        ShowCellEditor();
        TxtChannel_->setText(QString(QChar(c)));
    }
}

void frmChannel::ChannelGrid_MouseUp(const QMouseEvent& event) {
    SharedState& s = ui::Shared();
    if (event.button() == Qt::RightButton) {
        constexpr auto kGesture = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        if ((event.modifiers() & kGesture) == kGesture) {
            host_.OpenMemoryMapModeless();
        }
        return;
    }
    if (event.button() != Qt::LeftButton) {
        return;
    }
    const int row = currentRow();
    if (row < kFirstRow) {
        return;
    }
    const bool rxEmpty = cellText(row, kColRx).isEmpty();
    if (!rxEmpty && currentCol() == kColEncode && cellText(row, kColTx).isEmpty()) {
        setCurrentCell(row, kColTx);
    } else if (rxEmpty && currentCol() != kColRx) {
        setCurrentCell(row, kColRx);
    }
    s.curCol = static_cast<std::uint8_t>(currentCol());
    s.curChannel = static_cast<std::uint8_t>(currentRow());
    ShowCellEditor();
    ChannelGrid_Click();
}

void frmChannel::ChannelGrid_Click() {
    if (ui::Shared().curCol == kColMore) {
        SaveAndOpenChannelEditor();
    }
}

void frmChannel::SaveAndOpenChannelEditor() {
    SaveData();
    ui::Shared().curChannel = static_cast<std::uint8_t>(currentRow());
    OpenChannelEditor();
}

void frmChannel::OpenChannelEditor() {
    platform::Form<frmEdit>::ShowModal(host_);
}

void frmChannel::MoveToNextCell(bool overEmptyEncode) {
    const int row = currentRow();
    if (row < kFirstRow) {
        return;
    }
    constexpr GridSpan kSpan{kFirstRow, kLastRow, kColRx, kColMore};
    const auto skipped = [this](GridCell c) { return CellSkipped(c.row, c.col); };
    GridCell cell{row, currentCol()};
    if (overEmptyEncode && cell.col == kColDecode && cellText(row, kColEncode).isEmpty()) {
        cell.col = kColSignalling;
        if (skipped(cell)) {
            cell = NextCell(cell, kSpan, skipped);
        }
    } else {
        cell = NextCell(cell, kSpan, skipped);
    }
    setCurrentCell(cell.row, cell.col);
}

bool frmChannel::TxtChannel_KeyPress(int c) {
    SharedState& s = ui::Shared();
    bool cancel = false;
    if (c == kEscape) {
        setCellText(s.curChannel, s.curCol, OldText);
        editors_->Hide(TxtChannel_);
        focusGrid();
        return true;
    }
    if (c == kBackspace) {
        return false;
    }
    if (c == kEnter) {
        const int row = s.curChannel;
        const int col = s.curCol;
        TxtChannel_Validate(cancel);
        focusGrid();
        if (col == kColName) {
            MoveToNextCell(false);
        } else {
            setCurrentCell(row, col + 1);
            s.curCol = static_cast<std::uint8_t>(col + 1);
        }
        return true;
    }
    return false;  // the box's rule judges every other key, and what is pasted
}

// Enter in a combo editor, in its box or its open list: commit and on to the next cell.
void frmChannel::CboChannel_Enter(int index) {
    bool cancel = false;
    CboChannel_Validate(index, cancel);
    focusGrid();
    MoveToNextCell(true);
    SetCaption();
}

void frmChannel::CboChannel_GotFocus(int index) {
    OldComboText = CboChannel_[index]->currentText();
}

void frmChannel::closeEvent(QCloseEvent* event) {
    Unload();
    event->accept();
    Form::Release(this);
    if (subWindow_ != nullptr) {
        subWindow_->close();
    }
}

void frmChannel::Unload() {
    if (unloaded_) {
        return;
    }
    unloaded_ = true;
    ui::Shared().formFlags &= static_cast<std::uint8_t>(~1U);
    SaveData();
}

void frmChannel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ChannelGrid_->setGeometry(rect());
}

bool frmChannel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();

    if (watched == cells_.corner() && type == QEvent::Paint) {
        cells_.PaintCorner([this](QStyleOptionHeader& option, QPainter& painter) {
            option.palette.setColor(QPalette::ButtonText, kHeaderFore);
            QFont font = ChannelGrid_->font();
            font.setPointSize(kHeaderPointSize);
            painter.setFont(font);
        });
        return true;
    }

    if (type == QEvent::KeyPress) {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (watched == ChannelGrid_) {
            const int c = KeyAscii(key);
            if (c == 0) {
                return false;  // the grid's own navigation
            }
            ChannelGrid_KeyPress(c);
            return true;
        }
        if (watched == TxtChannel_) {
            const int c = KeyAscii(key);
            return c != 0 && TxtChannel_KeyPress(c);
        }
        if (watched == CboChannel_[1]) {
            // The list editor's keys are the list's own; Enter commits and moves on.
            const int c = KeyAscii(key);
            if (c == kEnter) {
                CboChannel_Enter(1);
                return true;
            }
            if (c != 0) {
                SetCaption();
            }
        }
        return false;
    }

    if (type == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent&>(*event).reason();
        // A drop-down list or another window taking the focus for a while is no entering.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            for (int index = 0; index < 2; ++index) {
                if (watched == CboChannel_[index]) {
                    CboChannel_GotFocus(index);
                }
            }
        }
        return false;
    }

    if (watched == ChannelGrid_->viewport()) {
        // The cell editor has committed an open editor on a press already.
        return leftClick_.Filter(event,
                                 [this](const QMouseEvent& mouse) { ChannelGrid_MouseUp(mouse); });
    }
    return false;
}

}  // namespace torvane::channels
