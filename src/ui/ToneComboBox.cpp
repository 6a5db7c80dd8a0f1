#include "ui/ToneComboBox.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStringList>

#include "core/ChannelEditRules.h"
#include "core/ToneTable.h"
#include "platform/ComboPopup.h"
#include "platform/Keys.h"
#include "ui/PasteRoutes.h"
#include "ui/Texts.h"

namespace torvane::ui {

ToneComboBox::ToneComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The key filter decides what is typed; completion and input methods would go around it.
    setCompleter(nullptr);
    lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    setAttribute(Qt::WA_InputMethodEnabled, false);  // Qt turns it on for an editable box
    // While the list is open it stands on the first entry that begins with the text typed.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        QAbstractItemView* list = view();
        if (text.isEmpty() || !list->isVisible()) {
            return;
        }
        const int row = findText(text, Qt::MatchStartsWith | Qt::MatchCaseSensitive);
        if (row >= 0) {
            const QModelIndex entry = model()->index(row, modelColumn());
            list->setCurrentIndex(entry);
            list->scrollTo(entry, QAbstractItemView::PositionAtTop);
        }
    });
    view()->installEventFilter(this);
    RoutePastes(lineEdit(), [this](const QString& text) { PasteText(text); });
}

void ToneComboBox::FillTones(const std::vector<std::string>& table) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(table.size()));
    for (const std::string& tone : table) {
        texts.append(QString::fromStdString(tone));
    }
    const QSignalBlocker quiet(this);
    clear();
    addItems(texts);
    setCurrentIndex(-1);
}

void ToneComboBox::SetToneText(const QString& text) {
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    setEditText(text);
}

bool ToneComboBox::FilterKey(int c) {
    emit keyTyped();
    QLineEdit* edit = lineEdit();
    const QString text = currentText();
    const bool whole = !text.isEmpty() && edit->selectedText() == text;
    const ToneKey key = ToneBoxKey(static_cast<char32_t>(c), U16(text), whole, Decimal());
    if (key.openList) {
        platform::ShowPopupKeepingSelection(this);
    }
    switch (key.verdict) {
        case KeyVerdict::Accept:
            if (key.insert != 0) {
                edit->insert(QString(QChar(static_cast<char16_t>(key.insert))));
                return true;
            }
            return false;
        case KeyVerdict::Reject:
            return true;
        case KeyVerdict::MoveOn:
            hidePopup();
            emit moveOn();
            return true;
        case KeyVerdict::Restore:
            hidePopup();
            emit restore();
            return true;
    }
    return true;
}

char16_t ToneComboBox::Decimal() const {
    return decimal_.size() == 1 ? decimal_.front().unicode() : u'.';
}

void ToneComboBox::TypeText(const QString& typed, bool pasted) {
    QLineEdit* edit = lineEdit();
    if (!TakesText(*edit)) {
        return;
    }
    const QString text = currentText();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const auto selected = static_cast<std::size_t>(edit->selectedText().size());
    const std::u16string taken = pasted ? ToneBoxPaste(U16(text), static_cast<std::size_t>(start),
                                                       selected, U16(typed), Decimal())
                                        : ToneBoxTyped(U16(text), static_cast<std::size_t>(start),
                                                       selected, U16(typed), Decimal());
    if (!taken.empty()) {
        edit->insert(QString::fromStdU16String(taken));
    }
}

void ToneComboBox::PasteText(const QString& pasted) {
    if (!TakesText(*lineEdit())) {
        return;
    }
    ToneTable entries;
    entries.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) {
        entries.push_back(Std(itemText(i)));
    }
    // A whole entry pasted (the no-tone text of either language too) is that entry, which
    // the filter could not type letter by letter.
    if (const std::optional<std::size_t> entry = PastedToneEntry(Std(pasted), entries)) {
        // Typed over the whole text, so that undo brings back the text before the paste; the
        // entry then selected reads as the text already, which keeps it and its undo.
        QLineEdit* edit = lineEdit();
        edit->selectAll();
        edit->insert(itemText(static_cast<int>(*entry)));
        setCurrentIndex(static_cast<int>(*entry));
        return;
    }
    TypeText(pasted, true);
}

void ToneComboBox::keyPressEvent(QKeyEvent* event) {
    if (IsPasteKey(*event)) {
        emit keyTyped();
        PasteText(ClipboardText());
        event->accept();
        return;
    }
    if (IsEditingKey(*event)) {
        QComboBox::keyPressEvent(event);  // the text's own select all, copy, cut and undo
        return;
    }
    const int c = platform::KeyAscii(*event);
    if (c != 0 && FilterKey(c)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ToneComboBox::mousePressEvent(QMouseEvent* event) {
    QComboBox::mousePressEvent(event);
    // A click on the arrow has opened the list, and the list drops the text's selection as it
    // takes the focus, also once more after this press. The whole text is selected after that,
    // as a click into the box selects it, so that a key typed next replaces the tone rather
    // than joining it.
    if (event->button() == Qt::LeftButton && view()->isVisible()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (view()->isVisible()) {
                    lineEdit()->selectAll();
                }
            },
            Qt::QueuedConnection);
    }
}

// Keys that reach the open list keep the box's filter and type into its text; the arrows move
// through the list, and the text follows the entry they stand on, as a pick from the list.
bool ToneComboBox::ListKey(QKeyEvent& key) {
    if (IsPasteKey(key)) {
        emit keyTyped();
        PasteText(ClipboardText());
        return true;
    }
    if (IsEditingKey(key)) {
        QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text());
        QCoreApplication::sendEvent(lineEdit(), &copy);
        return true;
    }
    const int c = platform::KeyAscii(key);
    if (c == 0) {
        switch (key.key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown: {
                forwarding_ = true;
                QCoreApplication::sendEvent(view(), &key);
                forwarding_ = false;
                const QModelIndex current = view()->currentIndex();
                if (current.isValid()) {
                    setCurrentIndex(current.row());
                    setEditText(current.data().toString());
                    emit activated(current.row());
                }
                return true;
            }
            case Qt::Key_Tab:
            case Qt::Key_Backtab: {
                // Tab leaves the open list and the box as it leaves the box: the list
                // closes, then the box passes the key on to the focus chain.
                hidePopup();
                QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text());
                QCoreApplication::sendEvent(this, &copy);
                return true;
            }
            default:
                return false;
        }
    }
    if (!FilterKey(c)) {
        QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text());
        QCoreApplication::sendEvent(lineEdit(), &copy);
    }
    return true;
}

// Input methods are off; a commit that comes all the same is typed text, through the filter,
// and a composition in progress shows nothing.
void ToneComboBox::inputMethodEvent(QInputMethodEvent* event) {
    TypeText(event->commitString(), false);
    event->accept();
}

bool ToneComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view() || forwarding_) {
        return QComboBox::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        return ListKey(static_cast<QKeyEvent&>(*event));
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Enter and Esc in the open list come here first; taking them makes them arrive as
        // key presses, where the filter sees them.
        const int c = platform::KeyAscii(static_cast<QKeyEvent&>(*event));
        if (c == platform::kEnter || c == platform::kEscape) {
            event->accept();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

}  // namespace torvane::ui
