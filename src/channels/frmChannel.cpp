// The channel grid window: its layout and the load and store of the 203 slots between the
// image and the cells. The editors laid over the cells are in frmChannelEditors.cpp.
#include "channels/frmChannel.h"

#include <algorithm>
#include <cassert>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QTableWidget>

#include "channels/ChannelColumns.h"
#include "core/ChannelFields.h"
#include "core/FrequencyEntry.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "platform/Form.h"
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

constexpr const char* kMoreEnglish = "More..";
constexpr const char* kMoreChinese = "更多..";
constexpr const char* kMoreCell = ">>";

constexpr int kCaptionText = 1100;
constexpr int kChannelText = 1120;

const QColor kLabelFore(0, 0, 255);  // &HFF0000&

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

    TxtChannel_ = new ui::BoundedLineEdit(NumberRule(s.numberFormat), kTextMaxFreq, this);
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
    // Columns before rows: the rows then go onto the end of the table's cells, where columns
    // added to rows already there would be inserted into every one of them.
    grid->setColumnCount(kGridColumns - 1);
    grid->setRowCount(kSlotCount);
    // Row 0 is the horizontal header, column 0 the vertical one, so both stay in place when
    // the body scrolls.
    ui::SetUpHeaderGrid(grid);
    QHeaderView* top = grid->horizontalHeader();
    QHeaderView* left = grid->verticalHeader();
    top->setFixedHeight(Twips(kHeaderRowHeight));
    left->setFixedWidth(Twips(kColumns[kColLabel].width));
    left->setDefaultSectionSize(std::max(grid->fontMetrics().height() + 8, Twips(300)));
    left->setMinimumSectionSize(1);

    // The headers' text colours are their palettes', set once: a colour an item brings along
    // gives each section painted a palette of its own, and Qt's style caches the section's
    // picture under every new palette again, a few KB that stay with each repaint.
    const auto setHeaderText = [](QWidget* widget, const QColor& fore) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::ButtonText, fore);
        widget->setPalette(palette);
    };
    setHeaderText(top, kHeaderFore);
    setHeaderText(left, kLabelFore);
    QFont headerFont = grid->font();
    headerFont.setPointSize(kHeaderPointSize);
    for (int col = 1; col < kGridColumns; ++col) {
        grid->setColumnWidth(col - 1, Twips(kColumns[col].width));
        auto* header = new QTableWidgetItem();
        header->setTextAlignment(Qt::AlignCenter);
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
    if (cells_.corner() != nullptr) {
        setHeaderText(cells_.corner(), kHeaderFore);
    }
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
    outOfRangeShown_ = outOfRangeShown_ || entry.messages > 0;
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
    outOfRangeShown_ = outOfRangeShown_ || entry.messages > 0;
    if (entry.outcome == FreqOutcome::Refused) {
        return;
    }
    setCellText(slot, kColTx, Str(entry.tx));
    setCellText(slot, kColEncode, Str(entry.encode));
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
    StoreEdits();
}

void frmChannel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ChannelGrid_->setGeometry(rect());
}

}  // namespace torvane::channels
