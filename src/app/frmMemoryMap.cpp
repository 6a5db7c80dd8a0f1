// The memory map window: the image shown and edited byte by byte in a hex grid, with a
// floating editor laid over the cell being changed.
#include "app/frmMemoryMap.h"

#include <algorithm>

#include <QAbstractTableModel>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QValidator>

#include "core/CharRules.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/Keys.h"
#include "platform/Twips.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/CellEditor.h"
#include "ui/OpenEditors.h"
#include "ui/TwipsBox.h"

namespace torvane::app {

namespace {

using MapForm = platform::Form<frmMemoryMap>;

// Layout in twips, as the window has always been laid out.
using ui::TwipsBox;
constexpr int kClientWidth = 8370;
constexpr int kClientHeight = 5115;
constexpr TwipsBox kGridBox{105, 120, 8175, 4215};
constexpr TwipsBox kAddrBox{105, 4590, 1095, 300};
constexpr TwipsBox kEqualsBox{1320, 4600, 135, 255};
constexpr TwipsBox kValueBox{1560, 4560, 1095, 300};
constexpr TwipsBox kOkBox{6000, 4560, 1100, 350};
constexpr TwipsBox kCancelBox{7173, 4560, 1100, 350};
constexpr int kDefaultRowTwips = 240;  // one grid row at the window's font

constexpr int kLastCol = static_cast<int>(kImageCols) - 1;
constexpr int kLastRow = static_cast<int>(kImageRows) - 1;

int Px(const QWidget& w, int twips) {
    return platform::TwipsToPixels(twips, &w);
}

int HexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    return u - u'A' + 10;
}

// What the editor may hold at any moment: nothing, one or two uppercase hex digits.
bool IsPartialByte(const QString& text) {
    if (text.size() > 2) {
        return false;
    }
    for (QChar c : text) {
        if (!IsHexDigit(c.unicode())) {
            return false;
        }
    }
    return true;
}

// The completion rule: empty means FF, a single digit gets a leading zero.
QString CompleteByteText(const QString& text) {
    if (text.isEmpty()) {
        return QStringLiteral("FF");
    }
    if (text.size() == 1) {
        return QStringLiteral("0") + text;
    }
    return text;
}

QString ByteText(std::uint8_t value) {
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// Keeps the editor at two hex digits whatever road the text takes (typing, a paste, a
// drop): letters become uppercase, anything else is refused.
class HexByteValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*pos*/) const override {
        input = input.toUpper();
        if (!IsPartialByte(input)) {
            return Invalid;
        }
        return input.size() == 2 ? Acceptable : Intermediate;
    }
};

}  // namespace

// The grid's cells hold bytes, so every cell is two hex digits by construction. The header
// row ("0".."F") and the label column (the image row number) are the view's headers, so they
// stay in place while the bytes scroll under them.
class MemoryGridModel final : public QAbstractTableModel {
public:
    explicit MemoryGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    // One reset for the whole image, so filling it repaints once.
    void Fill(const Image& image) {
        beginResetModel();
        bytes_ = image;
        endResetModel();
    }

    const Image& Bytes() const { return bytes_; }
    std::uint8_t Byte(int row, int col) const { return bytes_[Offset(row, col)]; }
    QString CellText(int row, int col) const { return ByteText(Byte(row, col)); }

    // `text` is two uppercase hex digits; the editor and the completion rule see to it.
    void SetCellText(int row, int col, const QString& text) {
        Q_ASSERT(text.size() == 2 && IsPartialByte(text));
        bytes_[Offset(row, col)] =
            static_cast<std::uint8_t>(16 * HexValue(text[0]) + HexValue(text[1]));
        const QModelIndex cell = index(row, col);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(kImageRows);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(kImageCols);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) {
            return {};
        }
        if (role == Qt::DisplayRole) {
            return CellText(index.row(), index.column());
        }
        if (role == Qt::TextAlignmentRole) {
            return int(Qt::AlignCenter);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::DisplayRole) {
            return QString::number(section, 16).toUpper();
        }
        if (role == Qt::TextAlignmentRole) {
            return int(Qt::AlignCenter);
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    Image bytes_{};
};

frmMemoryMap::frmMemoryMap(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmMemoryMap"));
    ui::CountAsEditor(*this);
    setWindowTitle(QStringLiteral("Memory Map"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(platform::DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    platform::ReleaseWhenFinished(this);

    model_ = new MemoryGridModel(this);
    msgMemory_ = ui::NewNamed<QTableView>(this, QStringLiteral("msgMemory"));
    msgMemory_->setModel(model_);
    // Keys, pastes and drops pass the editor's rule: hex digits, at most two.
    txtMemory_ = ui::NewNamed<ui::BoundedLineEdit>(this, QStringLiteral("txtMemory"), kHexRule, 2);
    lblAddr_ = ui::NewNamed<QLabel>(this, QStringLiteral("lblAddr"), QStringLiteral("0000"));
    Label1_ = ui::NewNamed<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("="));
    LblValue_ = ui::NewNamed<QLabel>(this, QStringLiteral("LblValue"));
    cmdOK_ = ui::NewNamed<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdCancel_ =
        ui::NewNamed<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    LayOut();

    // Load: the grid is the window's own copy of the image from here on.
    txtMemory_->hide();
    loaded_ = ui::Shared().image;
    model_->Fill(loaded_);
    msgMemory_->setCurrentIndex(model_->index(0, 0));
    ShowCurrentCell();

    connect(msgMemory_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ShowCurrentCell(); });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { ShowCurrentCell(); });
    for (QScrollBar* bar : {msgMemory_->verticalScrollBar(), msgMemory_->horizontalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (editing_) {
                AbandonEdit();
            }
        });
    }
    // A text set from code passes no validator; put back the last good text.
    connect(txtMemory_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (IsPartialByte(text)) {
            lastGoodText_ = text;
        } else {
            txtMemory_->setText(lastGoodText_);
        }
    });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    msgMemory_->installEventFilter(this);
    msgMemory_->viewport()->installEventFilter(this);
    txtMemory_->installEventFilter(this);
    cmdOK_->installEventFilter(this);
    cmdCancel_->installEventFilter(this);
}

frmMemoryMap::~frmMemoryMap() = default;

void frmMemoryMap::LayOut() {
    setFixedSize(Px(*this, kClientWidth), Px(*this, kClientHeight));

    const QFont labelFont = platform::DesignFont(QStringLiteral("MS Sans Serif"), 9.75);
    for (QLabel* value : {lblAddr_, LblValue_}) {
        value->setGeometry(ui::ToPixels(value == lblAddr_ ? kAddrBox : kValueBox, this));
        value->setFont(labelFont);
        value->setAlignment(Qt::AlignCenter);
        value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    Label1_->setFont(platform::DesignFont(QStringLiteral("Times New Roman"), 9.75));
    Label1_->setGeometry(ui::ToPixels(kEqualsBox, this));
    cmdOK_->setGeometry(ui::ToPixels(kOkBox, this));
    cmdCancel_->setGeometry(ui::ToPixels(kCancelBox, this));
    // Enter belongs to the grid and its editor; a focused button takes it itself (see
    // eventFilter), so no button is the dialog's default.
    cmdOK_->setAutoDefault(false);
    cmdCancel_->setAutoDefault(false);

    msgMemory_->setSelectionMode(QAbstractItemView::SingleSelection);
    msgMemory_->setSelectionBehavior(QAbstractItemView::SelectItems);
    msgMemory_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgMemory_->setTabKeyNavigation(false);
    msgMemory_->setCornerButtonEnabled(false);
    msgMemory_->setWordWrap(false);
    msgMemory_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const int rowHeight = std::max(Px(*this, kDefaultRowTwips), QFontMetrics(font()).height() + 2);
    const int gridWidth = kGridBox.width;
    const int labelWidth = qRound(gridWidth * 2 / 19.0);
    const int byteWidth = qRound(gridWidth / 19.0);

    QHeaderView* top = msgMemory_->horizontalHeader();
    QHeaderView* side = msgMemory_->verticalHeader();
    for (QHeaderView* header : {top, side}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultAlignment(Qt::AlignCenter);
        header->setMinimumSectionSize(1);
    }
    top->setDefaultSectionSize(Px(*this, byteWidth));
    top->setFixedHeight(rowHeight);
    side->setDefaultSectionSize(rowHeight);
    side->setFixedWidth(Px(*this, labelWidth));

    // Exactly the header and 16 image rows in view at a time: the grid's own frame takes
    // the place of the old control's fixed seven pixels of border.
    msgMemory_->setGeometry(Px(*this, kGridBox.left), Px(*this, kGridBox.top),
                            Px(*this, gridWidth) - 2,
                            17 * rowHeight + 2 * msgMemory_->frameWidth());

    txtMemory_->setAlignment(Qt::AlignCenter);
    txtMemory_->setFrame(false);
    txtMemory_->setMaxLength(2);
    txtMemory_->setValidator(new HexByteValidator(txtMemory_));
}

void frmMemoryMap::OpenModal(QWidget* owner) {
    if (frmMemoryMap* open = MapForm::IfLoaded()) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    MapForm::ShowModal(owner);
}

void frmMemoryMap::OpenModeless(QWidget* owner) {
    // Get() finds an open map or loads a new one from the image.
    frmMemoryMap& map = MapForm::Get(owner);
    map.show();
    map.raise();
    map.activateWindow();
}

bool frmMemoryMap::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == txtMemory_) {
        if (type == QEvent::KeyPress) {
            return txtMemory_KeyPress(*static_cast<QKeyEvent*>(event));
        }
        if (type == QEvent::FocusOut) {
            // A context menu (paste) or a switch to another window leaves the edit open.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (editing_ && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason) {
                txtMemory_Validate();
                txtMemory_->hide();
            }
        }
    } else if (watched == msgMemory_) {
        if (type == QEvent::KeyPress) {
            return msgMemory_KeyDown(*static_cast<QKeyEvent*>(event));
        }
        if (type == QEvent::InputMethod) {
            // Typed through KeyDown's rule, not into the view's search for a matching cell.
            ui::TypeCommitOnGrid(msgMemory_,
                                 static_cast<QInputMethodEvent*>(event)->commitString());
            return true;
        }
    } else if (watched == msgMemory_->viewport()) {
        if (type == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const QModelIndex current = msgMemory_->currentIndex();
            if (current.isValid()) {
                ShowCellEditor(current.row(), current.column());
            }
        }
    } else if (watched == cmdOK_ || watched == cmdCancel_) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                static_cast<QPushButton*>(watched)->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmMemoryMap::ShowCurrentCell() {
    const QModelIndex current = msgMemory_->currentIndex();
    if (!current.isValid()) {
        return;
    }
    const auto offset = static_cast<unsigned>(Offset(current.row(), current.column()));
    lblAddr_->setText(QStringLiteral("%1").arg(offset, 2, 16, QLatin1Char('0')).toUpper());
    LblValue_->setText(QString::number(model_->Byte(current.row(), current.column())));
}

void frmMemoryMap::ShowCellEditor(int row, int column) {
    if (editing_) {
        txtMemory_Validate();
    }
    const QModelIndex cell = model_->index(row, column);
    msgMemory_->setCurrentIndex(cell);
    msgMemory_->scrollTo(cell);

    const QRect rect = msgMemory_->visualRect(cell);
    txtMemory_->setGeometry(
        QRect(msgMemory_->viewport()->mapTo(this, rect.topLeft()), rect.size()));
    const QString text = model_->CellText(row, column);
    OldCellText = text;
    lastGoodText_ = text;
    txtMemory_->setText(text);
    editRow_ = row;
    editCol_ = column;
    editing_ = true;
    txtMemory_->show();
    txtMemory_->raise();
    txtMemory_->selectAll();
    txtMemory_->setFocus();
}

bool frmMemoryMap::msgMemory_KeyDown(const QKeyEvent& key) {
    const QModelIndex current = msgMemory_->currentIndex();
    if (!current.isValid()) {
        return false;
    }
    const int c = platform::KeyAscii(key);
    if (c == platform::kEnter) {
        ShowCellEditor(current.row(), current.column());
        return true;
    }
    // Main row, keypad or A..F, whatever the modifiers: the key's character starts the new
    // value. Ctrl with a letter types a control character, which no rule admits.
    if (const auto digit = c > 0 ? Admit(kHexRule, static_cast<char32_t>(c)) : std::nullopt) {
        ShowCellEditor(current.row(), current.column());
        txtMemory_->setText(QString(QChar(static_cast<char16_t>(*digit))));
        txtMemory_->setCursorPosition(1);
        return true;
    }
    return false;  // arrows, page keys and the rest move the cursor as usual
}

// Enter and Esc are the map's; every other key is the editor's rule.
bool frmMemoryMap::txtMemory_KeyPress(const QKeyEvent& key) {
    switch (key.key()) {
        case Qt::Key_Escape:
            // The editor takes Esc, so it cancels only the edit, not the window.
            AbandonEdit();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            txtMemory_Validate();
            msgMemory_->setFocus();
            txtMemory_->hide();
            AdvanceAfterEnter();
            return true;
        default:
            return false;
    }
}

void frmMemoryMap::txtMemory_Validate() {
    if (!editing_) {
        return;
    }
    editing_ = false;
    QString text = CompleteByteText(txtMemory_->text());
    if (text.size() != 2 || !IsPartialByte(text)) {
        text = OldCellText;  // unreachable while the editor's guards hold
    }
    txtMemory_->setText(text);
    model_->SetCellText(editRow_, editCol_, text);
}

void frmMemoryMap::AbandonEdit() {
    editing_ = false;
    model_->SetCellText(editRow_, editCol_, OldCellText);
    if (txtMemory_->hasFocus()) {
        msgMemory_->setFocus();
    }
    txtMemory_->hide();
}

void frmMemoryMap::AdvanceAfterEnter() {
    const QModelIndex current = msgMemory_->currentIndex();
    int row = current.row();
    int col = current.column();
    if (col < kLastCol) {
        ++col;
    } else if (row < kLastRow) {
        ++row;
        col = 0;
    } else {
        return;  // the last byte of the image keeps the cursor
    }
    const QModelIndex next = model_->index(row, col);
    msgMemory_->setCurrentIndex(next);
    msgMemory_->scrollTo(next);
}

void frmMemoryMap::cmdOK_Click() {
    if (editing_) {
        txtMemory_Validate();
        msgMemory_->setFocus();
        txtMemory_->hide();
    }
    // Only what was changed here: the image may have been read, opened or stored anew while
    // a modeless map was open, and those bytes must survive.
    Image& image = ui::Shared().image;
    const Image& cells = model_->Bytes();
    for (std::size_t i = 0; i < kImageSize; ++i) {
        if (cells[i] != loaded_[i]) {
            image[i] = cells[i];
        }
    }
    accept();
}

}  // namespace torvane::app
