// The channel grid's in-place editors: which one opens over a cell and with what, the keys
// and clicks that move between cells, and the commits that turn the editors' texts into
// cells.
#include "channels/frmChannel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <optional>

#include "channels/ChannelColumns.h"
#include "channels/frmEdit.h"
#include "core/ChannelFields.h"
#include "core/CharRules.h"
#include "core/GridNavigation.h"
#include "core/Regions.h"
#include "platform/Form.h"
#include "platform/Keys.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/CellEditor.h"
#include "ui/Host.h"
#include "ui/Texts.h"

namespace torvane::channels {

namespace {

// The characters of the key events, as the old program's KeyPress handlers saw them.
using platform::kBackspace;
using platform::kEnter;
using platform::kEscape;
using platform::KeyAscii;

using ui::Str;

void SetEditorBackground(QWidget* editor, int row) {
    QPalette palette = editor->palette();
    const QColor back = IsEvenRow(row) ? kEvenRowBack : QColor(Qt::white);
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Button, back);
    editor->setPalette(palette);
}

}  // namespace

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
            TxtChannel_->SetRule(NumberRule(s.numberFormat), kTextMaxFreq);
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
    // A cell opens on any character of its editor's rule, as the editor then takes it: for a
    // frequency a digit in any script, ".", ",", "٫" and the locale's mark; for the name
    // printable ASCII, a full-width letter as its ASCII one.
    std::optional<char32_t> first;
    if (c > 0 && (col == kColRx || col == kColTx)) {
        first = Admit(NumberRule(s.numberFormat), static_cast<char32_t>(c));
    } else if (c > 0 && col == kColName) {
        first = Admit(kPrintableAsciiRule, static_cast<char32_t>(c));
    }
    if (first) {
        ShowCellEditor();
        TxtChannel_->setText(QString::fromUcs4(&*first, 1));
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
    StoreEdits();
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

bool frmChannel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();

    if (watched == cells_.corner() && type == QEvent::Paint) {
        cells_.PaintCorner([this](QStyleOptionHeader&, QPainter& painter) {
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
