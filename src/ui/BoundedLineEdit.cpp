#include "ui/BoundedLineEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include "platform/Keys.h"
#include "ui/PasteRoutes.h"
#include "ui/SelectOnFocus.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::ui {

BoundedLineEdit::BoundedLineEdit(const CharRule& rule, int maxLength, QWidget* parent)
    : QLineEdit(parent) {
    // An input method would compose text past the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    SetRule(rule, maxLength);
    RoutePastes(this, [this](const QString& text) { InsertFiltered(text); });
}

void BoundedLineEdit::SetRule(const CharRule& rule, int maxLength) {
    rule_ = rule;
    pasteRule_ = rule;
    maxChars_ = maxLength;
    setMaxLength(maxLength > 0 ? maxLength : 32767);
}

void BoundedLineEdit::SetPasteRule(const CharRule& rule) {
    pasteRule_ = rule;
}

void BoundedLineEdit::SetWholePaste(std::function<bool(const QString& text)> takeWhole) {
    takeWhole_ = std::move(takeWhole);
}

void BoundedLineEdit::InsertFiltered(const QString& text) {
    if (takeWhole_ && takeWhole_(text)) {
        return;
    }
    InsertThrough(pasteRule_, text, true);
}

void BoundedLineEdit::InsertThrough(const CharRule& rule, const QString& text, bool pasted) {
    const auto length = static_cast<std::size_t>(this->text().size());
    const auto selected = static_cast<std::size_t>(selectedText().size());
    const std::size_t kept = length - selected;
    const std::size_t room =
        maxChars_ > 0 ? (kept < static_cast<std::size_t>(maxChars_) ? maxChars_ - kept : 0)
                      : static_cast<std::size_t>(text.size());
    QString outside = this->text();
    if (hasSelectedText()) {
        outside.remove(selectionStart(), static_cast<qsizetype>(selected));
    }
    // A paste is judged by what the box then holds, as typing is.
    const std::u16string taken = pasted ? FilterPaste(rule, U16(text), room, U16(outside))
                                        : FilterTyped(rule, U16(text), room);
    if (!taken.empty()) {
        insert(QString::fromStdU16String(taken));
    }
}

void BoundedLineEdit::keyPressEvent(QKeyEvent* event) {
    if (IsPasteKey(*event)) {
        if (TakesText(*this)) {
            InsertFiltered(ClipboardText());
        }
        event->accept();
        return;
    }
    const int c = platform::KeyAscii(*event);
    const bool control =
        c < 0x20 && c != platform::kBackspace && c != platform::kEnter && c != platform::kEscape;
    if (c == 0 || control) {
        QLineEdit::keyPressEvent(event);  // arrows, Delete, Tab, shortcuts such as Ctrl+A
        return;
    }
    if (c == platform::kEscape) {
        if (!escRestores_) {
            event->ignore();  // a box without an Esc rule leaves Esc to its dialog: Cancel
            return;
        }
        event->accept();
        emit restore();
        return;
    }
    event->accept();
    const TypedKey key =
        JudgeKey(rule_, static_cast<char32_t>(c), static_cast<std::size_t>(text().size()),
                 static_cast<std::size_t>(selectedText().size()),
                 static_cast<std::size_t>(std::max(maxChars_, 0)));
    switch (key.verdict) {
        case KeyVerdict::Accept:
            if (key.insert == kKeyBackspace) {
                QLineEdit::keyPressEvent(event);
            } else {
                insert(QString::fromUcs4(&key.insert, 1));
            }
            break;
        case KeyVerdict::MoveOn:
            emit moveOn();
            break;
        case KeyVerdict::Restore:
            emit restore();
            break;
        case KeyVerdict::Reject:
            break;
    }
}

// Input methods are off, so a commit comes only from a caller that sends one anyway: its
// text is typed, so the key rule judges it; a composition in progress shows nothing.
void BoundedLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (TakesText(*this)) {
        InsertThrough(rule_, event->commitString(), false);
    }
    event->accept();
}

BoundedLineEdit* NewTextField(QWidget* parent, const QString& name, const BoxRule& rule) {
    auto* box =
        NewNamed<BoundedLineEdit>(parent, name, rule.chars, static_cast<int>(rule.maxLength));
    SelectAllOnFocus(box);
    return box;
}

}  // namespace torvane::ui
