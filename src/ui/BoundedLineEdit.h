// A text box bounded by its field: a core CharRule and a maximum length. Keys pass JudgeKey
// whatever their modifiers; paste (keys, context menu), drop and middle-click pass FilterPaste
// up to the room left; input methods are off, and a text one commits all the same passes the
// key rule. Use: new BoundedLineEdit(kDigitsRule, 7, parent); react to moveOn (Enter); a box
// with SetEscRestores(true) takes Esc as restore, any other passes Esc on to its dialog.
// From code, insert text through InsertFiltered, never paste().
#pragma once

#include <QLineEdit>
#include <functional>

#include "core/CharRules.h"

namespace torvane::ui {

class BoundedLineEdit : public QLineEdit {
    Q_OBJECT

public:
    BoundedLineEdit(const CharRule& rule, int maxLength, QWidget* parent = nullptr);

    // The rule for keys and, until SetPasteRule, for pasted and dropped text too.
    void SetRule(const CharRule& rule, int maxLength);
    // A box whose pastes admit more than its keys (a name typed in ASCII, pasted in Latin-1).
    void SetPasteRule(const CharRule& rule);
    const CharRule& Rule() const { return rule_; }
    int MaxChars() const { return maxChars_; }
    // Whether Esc is the box's own (restore) rather than the dialog's Cancel.
    void SetEscRestores(bool restores) { escRestores_ = restores; }
    bool EscRestores() const { return escRestores_; }

    // A box whose pastes may be a whole entry of its list: `takeWhole` sees every pasted or
    // dropped text first and says whether it took it; what it leaves passes the paste rule.
    void SetWholePaste(std::function<bool(const QString& text)> takeWhole);

    // Inserts what the rule admits of `text` over the selection, up to the room left.
    void InsertFiltered(const QString& text);

signals:
    void moveOn();   // Enter
    void restore();  // Esc, taken only with SetEscRestores(true)

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    // What `rule` takes of `text` over the selection: a paste, or a text typed at once.
    void InsertThrough(const CharRule& rule, const QString& text, bool pasted);

    CharRule rule_;
    CharRule pasteRule_;
    std::function<bool(const QString&)> takeWhole_;
    int maxChars_ = 0;
    bool escRestores_ = false;
};

// A text field of a window's field table: a bounded box of `rule`, a child of `parent` named
// `name`, that selects its whole text on focus. Its place, its Enter and its tracking stay
// the window's.
BoundedLineEdit* NewTextField(QWidget* parent, const QString& name, const BoxRule& rule);

}  // namespace torvane::ui
