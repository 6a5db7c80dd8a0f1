// The phone book window: the grid of 128 entries with the shared floating cell editor, its
// key rules, OK's save and snapshot, and the phone-book file's export and import.
#include "functions/frmNote.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/SharedState.h"
#include "core/StringTable.h"
#include "functions/FunctionWindows.h"
#include "platform/FileBytes.h"
#include "platform/FileDialog.h"
#include "platform/Keys.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialogs.h"
#include "platform/Twips.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/CellEditor.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::functions {

namespace {

using platform::FileDialogKind;
using platform::FileDialogRequest;
using platform::MsgButtons;
using platform::MsgIcon;

// The window and its controls, in twips.
constexpr int kWindowWidth = 7545;
constexpr int kWindowHeight = 4785;
constexpr ui::TwipsBox kFrame{120, 60, 7305, 4560};
constexpr ui::TwipsBox kGrid{120, 300, 4485, 3900};
constexpr int kButtonLeft = 5160;
constexpr int kButtonWidth = 1575;
constexpr int kButtonHeight = 495;
constexpr int kInTop = 300;
constexpr int kOutTop = 960;
constexpr int kOkTop = 3000;
constexpr int kCancelTop = 3660;

// The editor stands over its cell 10 twips higher and 30 narrower.
constexpr ui::CellOffsets kEditorOffsets{{0, -10, -30, 0}, false};

constexpr char kProductName[] = "Torvane";

using ui::Str;

}  // namespace

frmNote::frmNote(ui::Host& host) : ui::FixedDialog(host, kWindowWidth, kWindowHeight) {
    setObjectName(QStringLiteral("frmNote"));
    SharedState& s = ui::Shared();
    s.curChannel = 1;
    s.curCol = 1;
    opening_ = CopyPhoneBook(s.image);
    LayOut();
    RefreshNote();
}

frmNote::~frmNote() = default;

void frmNote::LayOut() {
    Frame2_ = new QFrame(this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    Frame2_->setFrameShape(QFrame::Box);
    Frame2_->setFrameShadow(QFrame::Sunken);
    ui::Place(Frame2_, kFrame);

    MSHFlexGrid1_ = new QTableWidget(Frame2_);
    cells_ = ui::HeaderGrid(MSHFlexGrid1_);
    MSHFlexGrid1_->setObjectName(QStringLiteral("MSHFlexGrid1"));
    ui::Place(MSHFlexGrid1_, kGrid);

    Text2_ = new ui::BoundedLineEdit(NoteColumnRule(kNoteCallIdCol),
                                     static_cast<int>(NoteColumnWidth(kNoteCallIdCol)), this);
    Text2_->setObjectName(QStringLiteral("Text2"));
    Text2_->setAlignment(Qt::AlignCenter);
    Text2_->hide();
    connect(Text2_, &ui::BoundedLineEdit::moveOn, this, [this] { Text2_MoveOn(); });
    Text2_->SetEscRestores(true);
    connect(Text2_, &ui::BoundedLineEdit::restore, this, [this] { Text2_Restore(); });

    const auto button = [this](const char* name, int top, void (frmNote::*click)()) {
        auto* b = new QPushButton(Frame2_);
        b->setObjectName(QString::fromLatin1(name));
        ui::Place(b, {kButtonLeft, top, kButtonWidth, kButtonHeight});
        connect(b, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
        return b;
    };
    CmdIn_ = button("CmdIn", kInTop, &frmNote::CmdIn_Click);
    CmdOut_ = button("CmdOut", kOutTop, &frmNote::CmdOut_Click);
    CmdOK_ = button("CmdOK", kOkTop, &frmNote::CmdOK_Click);
    CmdCannel_ = button("CmdCannel", kCancelTop, &frmNote::CmdCannel_Click);

    LayOutGrid();

    MSHFlexGrid1_->installEventFilter(this);
    MSHFlexGrid1_->viewport()->installEventFilter(this);
    // After the grid's own filters, so that a press commits an open edit before the grid
    // moves its current cell.
    editors_ = new ui::CellEditor(MSHFlexGrid1_, this);
    editors_->Add(Text2_, kEditorOffsets, [this] { Text2_Validate(); });
}

void frmNote::LayOutGrid() {
    QTableWidget* grid = MSHFlexGrid1_;
    const auto twips = [this](int t) { return platform::TwipsToPixels(t, this); };
    // Row 0 is the horizontal header and column 0 the vertical one: the fixed cells never
    // become current and stay in place when the body scrolls.
    grid->setRowCount(kNoteGridRows - 1);
    grid->setColumnCount(kNoteGridCols - 1);
    ui::SetUpHeaderGrid(grid);

    QHeaderView* top = grid->horizontalHeader();
    QHeaderView* left = grid->verticalHeader();
    for (QHeaderView* header : {top, left}) {
        header->setMinimumSectionSize(1);
    }
    const int rowHeight = std::max(grid->fontMetrics().height() + 4, twips(kNoteRowHeightTwips));
    left->setDefaultSectionSize(rowHeight);
    top->setFixedHeight(rowHeight);
    left->setFixedWidth(twips(kNoteColWidthsTwips[kNoteNumberCol]));
    for (int col = kNoteCallIdCol; col < kNoteGridCols; ++col) {
        grid->setColumnWidth(col - 1, twips(kNoteColWidthsTwips[col]));
        auto* header = new QTableWidgetItem();
        header->setTextAlignment(Qt::AlignCenter);
        grid->setHorizontalHeaderItem(col - 1, header);
    }
    for (int row = kNoteFirstRow; row <= kNoteLastRow; ++row) {
        auto* number = new QTableWidgetItem(QString::number(row - 1));
        number->setTextAlignment(Qt::AlignCenter);
        grid->setVerticalHeaderItem(row - 1, number);
        for (int col = kNoteCallIdCol; col < kNoteGridCols; ++col) {
            auto* cell = new QTableWidgetItem();
            cell->setTextAlignment(Qt::AlignCenter);
            grid->setItem(row - 1, col - 1, cell);
        }
    }
    // The header cell of the number column is the table's corner; it paints its own text.
    cells_.TakeCorner(this);
    setCurrentCell(kNoteFirstRow, kNoteCallIdCol);
}

void frmNote::RefreshNote() {
    SetNoteCaptions();
    LoadNoteGrid();
}

void frmNote::SetNoteCaptions() {
    const NoteCaptions captions = NoteCaptionTexts(ui::Shared().language);
    setWindowTitle(Str(captions.window));
    CmdOK_->setText(Str(captions.ok));
    CmdCannel_->setText(Str(captions.cancel));
    CmdIn_->setText(Str(captions.import));
    CmdOut_->setText(Str(captions.exportFile));
    for (int col = kNoteNumberCol; col < kNoteGridCols; ++col) {
        setCellText(0, col, Str(captions.headers[static_cast<std::size_t>(col)]));
    }
}

void frmNote::LoadNoteGrid() {
    const std::vector<NoteEntry> entries = ReadNoteEntries(ui::Shared().image);
    MSHFlexGrid1_->setUpdatesEnabled(false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i) + kNoteFirstRow;
        setCellText(row, kNoteCallIdCol, Str(entries[i].callId));
        setCellText(row, kNoteNameCol, Str(entries[i].name));
    }
    MSHFlexGrid1_->setUpdatesEnabled(true);
}

void frmNote::SaveData() {
    std::vector<NoteEntry> entries(kNoteEntryCount);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int row = static_cast<int>(i) + kNoteFirstRow;
        entries[i] = {cellText(row, kNoteCallIdCol).toStdString(),
                      cellText(row, kNoteNameCol).toStdString()};
    }
    WriteNoteEntries(ui::Shared().image, entries);
}

void frmNote::TransferFocus() {
    if (!editorVisible()) {
        return;
    }
    Text2_Validate();
    FocusGrid();
}

QString frmNote::cellText(int row, int col) const {
    return cells_.Text(row, col);
}

void frmNote::setCellText(int row, int col, const QString& text) {
    cells_.SetText(row, col, text);
}

int frmNote::currentRow() const {
    return cells_.CurrentRow();
}

int frmNote::currentCol() const {
    return cells_.CurrentCol();
}

void frmNote::setCurrentCell(int row, int col) {
    cells_.SetCurrent(row, col);
}

bool frmNote::editorVisible() const {
    return editors_->IsOpen(Text2_);
}

void frmNote::FocusGrid() {
    if (!finished_) {
        MSHFlexGrid1_->setFocus(Qt::OtherFocusReason);
    }
}

void frmNote::ShowCellEditor() {
    const int row = currentRow();
    const int col = currentCol();
    if (row < kNoteFirstRow || col < kNoteCallIdCol) {
        return;
    }
    Text2_->SetRule(NoteColumnRule(col), static_cast<int>(NoteColumnWidth(col)));
    const QString text = cellText(row, col);
    Text2_->setText(text);
    Text2_->selectAll();
    editRow_ = row;
    editCol_ = col;
    editors_->Open(Text2_, row - 1, col - 1);
    CellOrigText_ = text;
}

void frmNote::MSHFlexGrid1_KeyPress(int c) {
    const int col = currentCol();
    if (currentRow() < kNoteFirstRow || col < kNoteCallIdCol) {
        return;
    }
    Text2_->SetRule(NoteColumnRule(col), static_cast<int>(NoteColumnWidth(col)));
    const NoteGridKey key = JudgeNoteGridKey(col, static_cast<char32_t>(c));
    if (!key.openEditor) {
        return;
    }
    ShowCellEditor();
    if (key.text) {
        Text2_->setText(QString::fromStdU16String(*key.text));  // the caret stands behind it
    }
}

void frmNote::MSHFlexGrid1_MouseUp(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) {
        ShowCellEditor();
    }
}

void frmNote::Text2_MoveOn() {
    const NoteCell from{editRow_, editCol_};
    Text2_Validate();
    FocusGrid();
    const NoteCell next = NextNoteCell(from);
    setCurrentCell(next.row, next.col);
}

void frmNote::Text2_Restore() {
    setCellText(editRow_, editCol_, CellOrigText_);
    editors_->Hide(Text2_);
    FocusGrid();
}

void frmNote::Text2_Validate() {
    if (editorVisible()) {
        editors_->CommitOnce([this] { CommitText(); });
    }
}

void frmNote::CommitText() {
    const QString text = Text2_->text();
    editors_->Hide(Text2_);
    setCellText(editRow_, editCol_, text);
    FocusGrid();
}

void frmNote::CmdOK_Click() {
    TransferFocus();
    SaveData();
    accept();
}

void frmNote::CmdCannel_Click() {
    reject();
}

void frmNote::done(int result) {
    if (!finished_) {
        finished_ = true;
        // Only what this dialog may have changed goes back: an export's SaveData and an
        // import. The snapshot may be older than the opening (opened from the tree), or
        // hold another model code byte; putting it back would undo other dialogs' OKs.
        if (result != Accepted) {
            RestorePhoneBook(ui::Shared().image, opening_);
        }
    }
    ui::FixedDialog::done(result);
}

void frmNote::CmdOut_Click() {
    TransferFocus();
    SaveData();
    SharedState& s = ui::Shared();
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.fileName = QString::fromStdString(s.noteFileName);
    request.filter = QString::fromLatin1(kNoteFileFilter);
    request.confirmOverwrite = true;
    request.defaultSuffix = QString::fromLatin1(kNoteFileSuffix);  // as the import lists them
    const std::optional<QString> path = platform::FileDialogs().choose(this, request);
    if (!path) {
        return;
    }
    // Taken before the write, so a failed export still offers this path next time.
    s.noteFileName = path->toStdString();
    WriteNoteFile();
}

void frmNote::WriteNoteFile() {
    SharedState& s = ui::Shared();
    const QString path = QString::fromStdString(s.noteFileName);
    ByteBuffer file;
    const CodecStatus encoded = EncodeNoteFile(s.image, file);
    QString reason;
    platform::EarlierFile earlier = platform::EarlierFile::Untouched;
    if (!encoded) {
        reason = QString::fromStdString(encoded.error);
    } else {
        switch (platform::WriteWholeFile(path, file, &reason, &earlier)) {
            case platform::ReplaceFailure::None:
                return;
            case platform::ReplaceFailure::ReadOnly:
                reason = Str(Text(kNoteFileReadOnlyText, s.language));
                break;
            case platform::ReplaceFailure::NotAFile:
                // A pipe or a device: what an import says of it, not the system's refusal.
                reason = Str(Text(kIncorrectFileTypeText, s.language));
                break;
            case platform::ReplaceFailure::System:
                break;
        }
    }
    // Named in full, as the data file's saves name theirs.
    platform::ShowMessage(this, ui::FileFailureText(path, reason, earlier),
                          QString::fromLatin1(kNoteExportFailureTitle), MsgButtons::Ok,
                          MsgIcon::Exclamation);
}

void frmNote::CmdIn_Click() {
    // The button's click takes the focus from an open editor, which commits it; a click
    // from the keyboard or from code does the same here.
    TransferFocus();
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.filter = QString::fromLatin1(kNoteFileFilter);
    request.mustExist = true;
    request.hideReadOnly = true;
    const std::optional<QString> path = platform::FileDialogs().choose(this, request);
    if (!path) {
        return;
    }
    SharedState& s = ui::Shared();
    ByteBuffer bytes;
    NoteImport result = NoteImport::Ignored;
    switch (platform::ReadDataFileBytes(*path, bytes)) {
        case platform::FileReadResult::Read:
            result = DecodeNoteFile(bytes, s.image);
            break;
        case platform::FileReadResult::Unreadable:
            return;  // as a cancelled dialog: nothing to say, nothing changed
        case platform::FileReadResult::TooLarge:
            result = NoteImport::RefusedTitledError;
            break;
    }
    switch (result) {
        case NoteImport::Imported:
            LoadNoteGrid();
            return;
        case NoteImport::Ignored:
            return;
        case NoteImport::RefusedTitledError:
        case NoteImport::RefusedTitledTorvane:
            platform::ShowMessage(this, Str(Text(kIncorrectFileTypeText, s.language)),
                                  Str(NoteImportTitle(result)), MsgButtons::Ok, MsgIcon::Stop);
            return;
    }
}

bool frmNote::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == cells_.corner() && type == QEvent::Paint) {
        cells_.PaintCorner([](QStyleOptionHeader& option, QPainter&) {
            option.palette.setCurrentColorGroup(QPalette::Active);  // not greyed as disabled
        });
        return true;
    }
    if (watched == MSHFlexGrid1_ && type == QEvent::KeyPress) {
        const int c = platform::KeyAscii(static_cast<QKeyEvent&>(*event));
        if (c == 0 || c == platform::kEscape) {
            return false;  // the grid's own navigation; Esc is the dialog's Cancel
        }
        // A typed character does nothing else: the grid must not jump to a matching cell.
        MSHFlexGrid1_KeyPress(c);
        return true;
    }
    if (watched == MSHFlexGrid1_->viewport()) {
        return leftClick_.Filter(event,
                                 [this](const QMouseEvent& mouse) { MSHFlexGrid1_MouseUp(mouse); });
    }
    return ui::FixedDialog::eventFilter(watched, event);
}

void OpenPhoneBook(ui::Host& host) {
    // The dialog releases itself when it closes.
    auto* dialog = new frmNote(host);
    platform::RunModal(*dialog);
}

}  // namespace torvane::functions
