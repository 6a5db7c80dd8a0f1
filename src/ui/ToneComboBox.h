// The editable QT/DQT tone list of the channel grid and the channel editor: the tone table's
// texts, a key filter (core ToneBoxKey) in the box and in its open list, the list following
// the typed text; the editing keys keep their meaning, and a click on the arrow selects the
// whole text. A paste or a drop that is an entry, blanks around it aside, is taken as that
// entry, undoably (core PastedToneEntry); any other, and a composed text, is typed through the
// same filter, one character at a time (core ToneBoxPaste, ToneBoxTyped). Use: FillTones(table)
// once, then react to moveOn (Enter) and restore (Esc).
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

namespace torvane::ui {

class ToneComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ToneComboBox(QWidget* parent = nullptr);

    // The entries, in table order (position = table index); no entry is selected after.
    void FillTones(const std::vector<std::string>& table);
    // The locale's decimal separator, which the filter takes as it takes ".".
    void SetDecimalSeparator(const QString& separator) { decimal_ = separator; }
    // Shows `text` as typed text, selecting the entry of the same text (or none).
    void SetToneText(const QString& text);

signals:
    // Every typed character, before the filter judges it (the box's or its list's).
    void keyTyped();
    // Enter (the list closed first) and Esc: the owner moves on or puts the old text back.
    void moveOn();
    void restore();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key has been dealt with (taken or dropped).
    bool FilterKey(int c);
    bool ListKey(QKeyEvent& key);
    // What the filter takes of `typed`, inserted over the selection; a paste that would leave
    // only a decimal point is taken not at all.
    void TypeText(const QString& typed, bool pasted);
    // A pasted text: a whole entry, or typed.
    void PasteText(const QString& pasted);
    char16_t Decimal() const;

    QString decimal_ = QStringLiteral(".");
    bool forwarding_ = false;  // a key is being passed on inside the open list
};

}  // namespace torvane::ui
