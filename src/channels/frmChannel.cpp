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
#include "core/FreqCheck.h"
#include "core/Regions.h"
#include "core/StringTable.h"
#include "platform/ComboPopup.h"
#include "platform/Form.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "ui/AppState.h"
#include "ui/FreqEntry.h"
#include "ui/Host.h"

namespace torvane::channels {

namespace {

using Form = platform::Form<frmChannel>;

// The window and its grid, in twips.
constexpr int kWindowWidth = 13420;
constexpr int kWindowHeight = 10800;
constexpr int kGridWidth = 12150;
constexpr int kGridHeight = 9350;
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
constexpr int kNoneText = 1137;
constexpr int kOutOfRangeText = 1654;
constexpr int kCautionTitle = 1655;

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

QString Str(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Tr(int id) {
    return Str(Text(id, ui::Shared().language));
}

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

// The message a frequency entry gets when it cannot be stored.
void ShowOutOfRange(QWidget* parent) {
    platform::ShowMessage(parent, Tr(kOutOfRangeText), Tr(kCautionTitle), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation);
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
    resize(Twips(kWindowWidth), Twips(kWindowHeight));

    ChannelGrid_ = new QTableWidget(this);
    ChannelGrid_->setObjectName(QStringLiteral("ChannelGrid"));

    TxtChannel_ = new QLineEdit(this);
    TxtChannel_->setObjectName(QStringLiteral("TxtChannel"));
    TxtChannel_->setFrame(false);
    TxtChannel_->setAlignment(Qt::AlignCenter);
    TxtChannel_->hide();

    for (int i = 0; i < 2; ++i) {
        CboChannel_[i] = new QComboBox(this);
        CboChannel_[i]->setObjectName(QStringLiteral("CboChannel%1").arg(i));
        CboChannel_[i]->hide();
    }
    QComboBox* tones = CboChannel_[0];
    tones->setEditable(true);
    tones->setInsertPolicy(QComboBox::NoInsert);
    // The key filter decides what is typed; completion would add text behind its back.
    tones->setCompleter(nullptr);
    QStringList toneTexts;
    toneTexts.reserve(static_cast<qsizetype>(s.toneTable.size()));
    for (const std::string& tone : s.toneTable) {
        toneTexts.append(QString::fromStdString(tone));
    }
    tones->addItems(toneTexts);
    // While the list is open it stands on the first entry that begins with the text typed.
    connect(tones->lineEdit(), &QLineEdit::textChanged, this, [tones](const QString& text) {
        QAbstractItemView* list = tones->view();
        if (text.isEmpty() || !list->isVisible()) {
            return;
        }
        const int row = tones->findText(text, Qt::MatchStartsWith | Qt::MatchCaseSensitive);
        if (row >= 0) {
            const QModelIndex entry = tones->model()->index(row, tones->modelColumn());
            list->setCurrentIndex(entry);
            list->scrollTo(entry, QAbstractItemView::PositionAtTop);
        }
    });

    LayOutGrid();

    TxtChannel_->installEventFilter(this);
    for (QComboBox* combo : CboChannel_) {
        combo->installEventFilter(this);
        combo->view()->installEventFilter(this);
    }
    ChannelGrid_->installEventFilter(this);
    ChannelGrid_->viewport()->installEventFilter(this);
    connect(ChannelGrid_, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { ChannelGrid_EnterCell(row + 1, col + 1); });
    connect(ChannelGrid_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { ChannelGrid_Scroll(); });
    connect(ChannelGrid_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { ChannelGrid_Scroll(); });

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
        subWindow_->resize(Twips(kWindowWidth), Twips(kWindowHeight));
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
    grid->resize(Twips(kGridWidth), Twips(kGridHeight));
    grid->setRowCount(kSlotCount);
    grid->setColumnCount(kGridColumns - 1);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setTabKeyNavigation(false);
    grid->setCornerButtonEnabled(false);
    grid->setWordWrap(false);

    // Row 0 is the horizontal header, column 0 the vertical one, so both stay in place when
    // the body scrolls.
    QHeaderView* top = grid->horizontalHeader();
    QHeaderView* left = grid->verticalHeader();
    top->setSectionsClickable(false);
    left->setSectionsClickable(false);
    top->setSectionResizeMode(QHeaderView::Fixed);
    left->setSectionResizeMode(QHeaderView::Fixed);
    top->setDefaultAlignment(Qt::AlignCenter);
    left->setDefaultAlignment(Qt::AlignCenter);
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
    corner_ = grid->findChild<QAbstractButton*>();
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
    }
}

QTableWidgetItem* frmChannel::Item(int row, int col) const {
    return ChannelGrid_->item(row - 1, col - 1);
}

QString frmChannel::cellText(int row, int col) const {
    if (row == 0) {
        return col == 0 ? cornerText_ : ChannelGrid_->horizontalHeaderItem(col - 1)->text();
    }
    if (col == 0) {
        return ChannelGrid_->verticalHeaderItem(row - 1)->text();
    }
    return Item(row, col)->text();
}

void frmChannel::setCellText(int row, int col, const QString& text) {
    if (row == 0 && col == 0) {
        cornerText_ = text;
        if (corner_ != nullptr) {
            corner_->update();
        }
    } else if (row == 0) {
        ChannelGrid_->horizontalHeaderItem(col - 1)->setText(text);
    } else if (col == 0) {
        ChannelGrid_->verticalHeaderItem(row - 1)->setText(text);
    } else {
        Item(row, col)->setText(text);
    }
}

int frmChannel::currentRow() const {
    return ChannelGrid_->currentRow() + 1;
}

int frmChannel::currentCol() const {
    return ChannelGrid_->currentColumn() + 1;
}

void frmChannel::setCurrentCell(int row, int col) {
    ChannelGrid_->setCurrentCell(row - 1, col - 1);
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
}

void frmChannel::CommitOpenEditors() {
    bool cancel = false;
    if (textEditorVisible()) {
        TxtChannel_Validate(cancel);
    }
    for (int index = 0; index < 2; ++index) {
        if (comboEditorVisible(index)) {
            CboChannel_Validate(index, cancel);
        }
    }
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
}

void frmChannel::ClearRow(ChannelSlot slot) {
    for (int col = kColRx; col <= kColSignalling; ++col) {
        Item(slot, col)->setText(QString());
    }
}

void frmChannel::setChannelRx(ChannelSlot slot, const QString& text) {
    SharedState& s = ui::Shared();
    RedrawOff off(*this);
    if (text.isEmpty()) {
        ClearRow(slot);
        SetChannelEmptyBit(s.image, slot, true);
        return;
    }
    // Only a row without a receive frequency becomes a new channel: a channel in use keeps
    // its settings when its frequency is retyped, whatever its decode tone reads as.
    const bool newChannel = cellText(slot, kColRx).isEmpty();
    const bool warned =
        CheckFreq(text.toStdString(), s.limits.rxMin, s.limits.rxMax, s.numberFormat).aboveMax;
    const QString rx = ui::CheckRxFreq(text, this);
    if (!newChannel) {
        // The record keeps the transmit frequency as a distance from this one, of less than
        // 100 MHz; a receive frequency farther away would move the transmit frequency at the
        // next load. It is out of range, with one message at most.
        const QString tx = cellText(slot, kColTx);
        if (!tx.isEmpty() && !TxOffsetFits(rx.toStdString(), tx.toStdString(), s.numberFormat)) {
            if (!warned) {
                ShowOutOfRange(this);
            }
            return;
        }
        setCellText(slot, kColRx, rx);
        SetChannelEmptyBit(s.image, slot, false);
        return;
    }
    setCellText(slot, kColRx, rx);
    SetChannelEmptyBit(s.image, slot, false);
    QString tx = ui::CheckTxFreq(rx, this);
    if (!TxOffsetFits(rx.toStdString(), tx.toStdString(), s.numberFormat)) {
        tx = rx;  // the record could not hold the distance: transmit on the receive frequency
    }
    setCellText(slot, kColTx, tx);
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
    if (text.isEmpty()) {
        setCellText(slot, kColTx, QString());
        setCellText(slot, kColEncode, QString());
        return;
    }
    // The check shows its message for a value above the maximum; a distance from the
    // receive frequency that the record cannot hold gets the same message, never a second.
    const bool warned =
        CheckFreq(text.toStdString(), s.limits.txMin, s.limits.txMax, s.numberFormat).aboveMax;
    const QString tx = ui::CheckTxFreq(text, this);
    const QString rx = cellText(slot, kColRx);
    if (!rx.isEmpty() && !TxOffsetFits(rx.toStdString(), tx.toStdString(), s.numberFormat)) {
        if (!warned) {
            ShowOutOfRange(this);
        }
        return;
    }
    setCellText(slot, kColTx, tx);
    if (cellText(slot, kColEncode).isEmpty()) {
        setCellText(slot, kColEncode, Tr(kNoneText));
    }
}

void frmChannel::HideEditor(QWidget* editor) {
    // Hiding a focused editor moves the focus on; that must not commit it a second time.
    const bool wasCommitting = committing_;
    committing_ = true;
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->hidePopup();
    }
    if (editor->hasFocus()) {
        focusGrid();
    }
    editor->hide();
    committing_ = wasCommitting;
}

void frmChannel::TxtChannel_Validate(bool& cancel) {
    (void)cancel;  // leaving the editor is never refused
    if (committing_) {
        return;
    }
    committing_ = true;
    SharedState& s = ui::Shared();
    const QString text = TxtChannel_->text();
    HideEditor(TxtChannel_);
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
    committing_ = false;
}

void frmChannel::CboChannel_Validate(int index, bool& cancel) {
    (void)cancel;  // leaving the editor is never refused
    QComboBox* combo = CboChannel(index);
    if (combo->isHidden() || committing_) {
        return;
    }
    committing_ = true;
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
    HideEditor(combo);
    // The squelch mode follows the decode tone and the signalling at once; choosing again
    // the text the editor opened with writes nothing.
    if (typed != OldComboText && (col == kColDecode || col == kColSignalling)) {
        Record(s.image, slot)[rec::SquelchMode] =
            SquelchModeFor(cellText(slot, kColDecode).toStdString(),
                           cellText(slot, kColSignalling).toStdString(), s.language);
    }
    committing_ = false;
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

    // An editor belongs over a cell the user sees.
    ChannelGrid_->scrollToItem(Item(row, col));
    QRect cell = ChannelGrid_->visualItemRect(Item(row, col));
    cell.moveTopLeft(ChannelGrid_->viewport()->mapTo(this, cell.topLeft()));
    const int inset = Twips(kEditorInset);

    if (col == kColRx || col == kColTx || col == kColName) {
        TxtChannel_->setGeometry(cell.left(), cell.top(), cell.width() - inset,
                                 cell.height() - inset);
        TxtChannel_->setMaxLength(col == kColName ? kTextMaxName : kTextMaxFreq);
        TxtChannel_->setText(text);
        TxtChannel_->show();
        TxtChannel_->raise();
        TxtChannel_->setSelection(0, static_cast<int>(text.size()));
        SetEditorBackground(TxtChannel_, row);
        OldText = text;
        TxtChannel_->setFocus(Qt::OtherFocusReason);
        return;
    }

    const int index = (col == kColDecode || col == kColEncode) ? 0 : 1;
    QComboBox* combo = CboChannel_[index];
    combo->setGeometry(cell.left() - inset, cell.top() - inset, cell.width() + inset,
                       combo->sizeHint().height());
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
    combo->show();
    combo->raise();
    // What the focus would record; set here too, as the focus does not arrive while the
    // window is not active.
    OldComboText = combo->currentText();
    combo->setFocus(Qt::OtherFocusReason);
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

void frmChannel::ChannelGrid_Scroll() {
    CommitOpenEditors();
}

void frmChannel::MoveToNextCell(bool overEmptyEncode) {
    int row = currentRow();
    int col = currentCol();
    if (row < kFirstRow) {
        return;
    }
    const auto step = [&row, &col] {
        if (++col > kColMore) {
            col = kColRx;
            row = row >= kLastRow ? kFirstRow : row + 1;
        }
    };
    if (overEmptyEncode && col == kColDecode && cellText(row, kColEncode).isEmpty()) {
        col = kColSignalling;
    } else {
        step();
    }
    for (int guard = 0; guard < kSlotCount * kGridColumns && CellSkipped(row, col); ++guard) {
        step();
    }
    setCurrentCell(row, col);
}

bool frmChannel::TxtChannel_KeyPress(int c) {
    SharedState& s = ui::Shared();
    bool cancel = false;
    if (c == kEscape) {
        setCellText(s.curChannel, s.curCol, OldText);
        HideEditor(TxtChannel_);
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
    if (s.curCol == kColName) {
        return !(c >= 32 && c <= 126);
    }
    return !(IsDigit(c) || c == '.' || c == ',');
}

void frmChannel::ShowDropDown() {
    platform::ShowPopupKeepingSelection(CboChannel_[0]);
}

frmChannel::KeyAction frmChannel::CboChannel_KeyPress(int index, int c, QChar& insert) {
    if (c == kEnter) {
        bool cancel = false;
        CboChannel_Validate(index, cancel);
        focusGrid();
        MoveToNextCell(true);
        SetCaption();
        return KeyAction::Swallow;
    }
    SetCaption();
    if (index == 1) {
        return KeyAction::Pass;  // the list's own keys
    }

    QComboBox* tones = CboChannel_[0];
    const QString x = tones->currentText();
    const bool whole = !x.isEmpty() && tones->lineEdit()->selectedText() == x;
    const bool dcs = x.startsWith(QLatin1Char('D'));
    if (IsDigit(c)) {
        ShowDropDown();
        if (whole) {
            return KeyAction::Pass;
        }
        return (dcs && x.size() >= 4) || (!dcs && x.size() >= 5) ? KeyAction::Swallow
                                                                 : KeyAction::Pass;
    }
    switch (c) {
        case '.':
            return x.isEmpty() || x.size() >= 4 || x.contains(QLatin1Char('.')) ? KeyAction::Swallow
                                                                                : KeyAction::Pass;
        case 'D':
        case 'd':
            ShowDropDown();
            insert = QLatin1Char('D');
            return whole || x.isEmpty() ? KeyAction::Insert : KeyAction::Swallow;
        case 'N':
        case 'n':
        case 'I':
        case 'i':
            ShowDropDown();
            insert = QChar(c).toUpper();
            return dcs && x.size() == 4 ? KeyAction::Insert : KeyAction::Swallow;
        case kEscape:
            tones->setEditText(OldComboText);
            return KeyAction::Swallow;
        case kBackspace:
            return KeyAction::Pass;
        default:
            return KeyAction::Swallow;
    }
}

// Keys that reach a combo editor's open drop-down list. The list of the tone editor keeps
// the key filter and types into the text; Enter in either list commits as Enter in the box.
bool frmChannel::CboPopupKey(int index, QKeyEvent& key) {
    QComboBox* combo = CboChannel_[index];
    const int c = KeyAscii(key);
    if (c == kEnter) {
        if (index == 1 && combo->view()->currentIndex().isValid()) {
            combo->setCurrentIndex(combo->view()->currentIndex().row());
        }
        combo->hidePopup();
        QChar unused;
        CboChannel_KeyPress(index, c, unused);
        return true;
    }
    if (index == 1) {
        return false;
    }
    if (c == 0) {
        switch (key.key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown: {
                // The list moves, and the text follows the entry it stands on.
                forwarding_ = true;
                QCoreApplication::sendEvent(combo->view(), &key);
                forwarding_ = false;
                const QModelIndex current = combo->view()->currentIndex();
                if (current.isValid()) {
                    combo->setEditText(current.data().toString());
                }
                return true;
            }
            default:
                return false;
        }
    }
    if (c == kEscape) {
        combo->hidePopup();
    }
    QChar insert;
    switch (CboChannel_KeyPress(0, c, insert)) {
        case KeyAction::Pass: {
            QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text());
            QCoreApplication::sendEvent(combo->lineEdit(), &copy);
            break;
        }
        case KeyAction::Insert:
            combo->lineEdit()->insert(insert);
            break;
        case KeyAction::Swallow:
            break;
    }
    return true;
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

    if (watched == corner_ && type == QEvent::Paint) {
        QPainter painter(corner_);
        QStyleOptionHeader option;
        option.initFrom(corner_);
        option.rect = corner_->rect();
        option.text = cornerText_;
        option.textAlignment = Qt::AlignCenter;
        option.state |= QStyle::State_Enabled;  // the corner is disabled only for clicks
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.palette.setColor(QPalette::ButtonText, kHeaderFore);
        QFont font = ChannelGrid_->font();
        font.setPointSize(kHeaderPointSize);
        painter.setFont(font);
        corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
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
        for (int index = 0; index < 2; ++index) {
            if (watched == CboChannel_[index]) {
                const int c = KeyAscii(key);
                if (c == 0) {
                    return false;
                }
                QChar insert;
                switch (CboChannel_KeyPress(index, c, insert)) {
                    case KeyAction::Pass:
                        return false;
                    case KeyAction::Insert:
                        CboChannel_[index]->lineEdit()->insert(insert);
                        return true;
                    case KeyAction::Swallow:
                        return true;
                }
            }
            if (watched == CboChannel_[index]->view() && !forwarding_) {
                return CboPopupKey(index, key);
            }
        }
        return false;
    }

    if (type == QEvent::ShortcutOverride) {
        // Enter and Esc in an open list come here first; taking them makes them arrive as
        // key presses, where the editor's rules see them.
        for (int index = 0; index < 2; ++index) {
            if (watched == CboChannel_[index]->view() && !forwarding_) {
                const int c = KeyAscii(static_cast<QKeyEvent&>(*event));
                if (c == kEnter || (index == 0 && c == kEscape)) {
                    event->accept();
                    return true;
                }
            }
        }
        return false;
    }

    if (type == QEvent::FocusOut || type == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent&>(*event).reason();
        // A drop-down list or another window taking the focus for a while is no leaving.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
            return false;
        }
        bool cancel = false;
        if (type == QEvent::FocusOut && !committing_) {
            if (watched == TxtChannel_ && textEditorVisible()) {
                TxtChannel_Validate(cancel);
            }
            for (int index = 0; index < 2; ++index) {
                // Opening its list moves the focus into the list more than once.
                QComboBox* combo = CboChannel_[index];
                if (watched == combo && comboEditorVisible(index) && !combo->view()->isVisible()) {
                    CboChannel_Validate(index, cancel);
                }
            }
        }
        if (type == QEvent::FocusIn) {
            for (int index = 0; index < 2; ++index) {
                if (watched == CboChannel_[index]) {
                    CboChannel_GotFocus(index);
                }
            }
        }
        return false;
    }

    if (watched == ChannelGrid_->viewport()) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            const auto& mouse = static_cast<QMouseEvent&>(*event);
            // The press takes the focus from an open editor, which commits it; should the
            // focus not have moved (a window that is not active), the press commits it here,
            // before the current cell moves.
            CommitOpenEditors();
            leftPressed_ = mouse.button() == Qt::LeftButton;
            // Only the left button moves the current cell.
            return mouse.button() != Qt::LeftButton;
        }
        if (type == QEvent::MouseButtonRelease) {
            const auto& mouse = static_cast<QMouseEvent&>(*event);
            if (mouse.button() == Qt::LeftButton && !leftPressed_) {
                return false;
            }
            leftPressed_ = false;
            ChannelGrid_MouseUp(mouse);
        }
    }
    return false;
}

}  // namespace torvane::channels
