// A text box bounded by its field: a core CharRule and a maximum length. Keys pass JudgeKey;
// paste (keys, context menu), drop and middle-click pass FilterPaste up to the room left;
// input methods are off. Use: new BoundedLineEdit(kDigitsRule, 7, parent); react to moveOn
// (Enter) and restore (Esc). From code, insert text through InsertFiltered, never paste().
#pragma once

#include <QLineEdit>

#include "core/CharRules.h"

namespace torvane::ui {

class BoundedLineEdit : public QLineEdit {
    Q_OBJECT

public:
    BoundedLineEdit(const CharRule& rule, int maxLength, QWidget* parent = nullptr);

    void SetRule(const CharRule& rule, int maxLength);
    const CharRule& Rule() const { return rule_; }
    int MaxChars() const { return maxChars_; }

    // Inserts what the rule admits of `text` over the selection, up to the room left.
    void InsertFiltered(const QString& text);

signals:
    void moveOn();   // Enter
    void restore();  // Esc

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void PasteFiltered();

    CharRule rule_;
    int maxChars_ = 0;
};

}  // namespace torvane::ui
