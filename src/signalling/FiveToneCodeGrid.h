// The five-tone dialog's code grid: 100 entries edited in place through a floating text box
// (codes and names) and a floating list (standards and tone lengths), the reset question that
// guards a row of a special call, and the code rules that give a typed code its kind.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/FiveToneFields.h"
#include "core/Image.h"
#include "core/NumberFormat.h"

class QComboBox;
class QTableWidget;
class QWidget;

namespace torvane::ui {
class BoundedLineEdit;
class CellEditor;
struct TwipsBox;
}  // namespace torvane::ui

namespace torvane::signalling {

class FiveToneCodeGrid : public QObject {
    Q_OBJECT

public:
    using Rows = decltype(FiveToneData::grid);

    // What the grid asks its dialog at the moment it needs the answer.
    struct Hooks {
        std::function<bool()> resetQuestion;  // true: OK, reset the row
        std::function<QString()> selfId;      // the own ID as it stands when a code is committed
    };

    // The grid whole, a child of `window` placed at `box`: the columns, the 100 rows with their
    // numbers and defaults, and the cell editors. It reads `image` (the code table's free map)
    // at each fill; `language` and `numbers` are the dialog's, fixed while it is open.
    FiveToneCodeGrid(QWidget* window, const ui::TwipsBox& box, const Image& image,
                     std::uint8_t language, const NumberFormat& numbers, Hooks hooks);

    // The headers' texts in the dialog's language.
    void ShowHeaders();
    // The rows from a load (painting off while they are set); a free entry keeps its name.
    void FillGrid(const Rows& rows);
    // The rows as the dialog stores them.
    Rows Collect() const;
    // Commits an open cell edit and gives the grid the focus.
    void TransferFocus5Tone();

    // The cells as the dialog numbers them: row 0 the header, rows 1..100 the entries,
    // columns 0..5.
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    int currentRow() const;
    int currentCol() const;
    void setCurrentCell(int row, int col);

    // The open editor as the dialog's tests read it: the text editor's text, cursor and
    // selection; the list editor's entries and the one it stands on.
    bool textEditorOpen() const;
    bool listEditorOpen() const;
    QString editorText() const;
    int editorCursorPosition() const;
    QString editorSelectedText() const;
    QStringList listEntries() const;
    QString listChoice() const;
    // Moves the open list editor to entry `index`, as the arrow keys do.
    void chooseListEntry(int index);

    // Where a test sends real keys, clicks and scrolls, so that they take a user's path through
    // the grid's filters and the editors' own rules; what it checks it reads through the
    // operations above.
    QTableWidget* tableForInput() const { return MSHFlexGrid1_; }
    QWidget* textEditorForInput() const;
    QComboBox* listEditorForInput() const { return Cbo_; }

    static constexpr int kGridRows = 101;
    static constexpr int kGridCols = 6;
    // The columns; the special-call composer writes the first two of a row.
    static constexpr int kColNumber = 0;
    static constexpr int kColSpecial = 1;
    static constexpr int kColEncode = 2;
    static constexpr int kColStandard = 3;
    static constexpr int kColTone = 4;
    static constexpr int kColName = 5;

signals:
    // The standard editor's list moved to another standard (its index in the list).
    void standardChosen(int standard);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool RowHasSpecialCall() const;  // the current row holds a special call
    bool ResetQuestion();
    void MSHFlexGrid1_KeyPress(int c);
    void MSHFlexGrid1_MouseUp(Qt::MouseButton button);
    void ShowCellEditor(const QString& typed = {});
    void CboSelectionChanged();
    void CommitText();
    void CommitCbo();
    void Txt5Tone_Enter();
    void Txt5Tone_Escape();
    void Cbo_Enter();
    void MoveToNextCell();

    QWidget* window_;
    const Image& image_;
    std::uint8_t language_;
    NumberFormat numbers_;
    Hooks hooks_;
    QTableWidget* MSHFlexGrid1_ = nullptr;
    ui::BoundedLineEdit* Txt5Tone_ = nullptr;
    QComboBox* Cbo_ = nullptr;
    ui::CellEditor* editors_ = nullptr;
    QString OldCellText;
    int editRow_ = 0;  // the cell an open editor edits
    int editCol_ = 0;
};

}  // namespace torvane::signalling
