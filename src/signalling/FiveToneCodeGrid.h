// The five-tone dialog's code grid: 100 entries edited in place through a floating text box
// (codes and names) and a floating list (standards and tone lengths), the reset question that
// guards a row of a special call, and the code rules that give a typed code its kind.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "core/FiveToneFields.h"

class QComboBox;
class QTableWidget;
class QWidget;

namespace torvane::ui {
class BoundedLineEdit;
class CellEditor;
}  // namespace torvane::ui

namespace torvane::signalling {

class FiveToneCodeGrid : public QObject {
    Q_OBJECT

public:
    using Rows = decltype(FiveToneData::grid);

    // What the grid takes from its dialog.
    struct Hooks {
        std::function<bool()> resetQuestion;      // true: OK, reset the row
        std::function<QString()> selfId;          // the own ID when a code is committed
        std::function<std::uint8_t()> language;
    };

    // Makes the grid a child of `window`, for the window to place; LayOutGrid then sets it up.
    FiveToneCodeGrid(QWidget* window, Hooks hooks);

    // The columns, the 100 rows with their numbers and defaults, and the cell editors.
    void LayOutGrid();
    // The headers' texts in the current language.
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

    QTableWidget* MSHFlexGrid1() const { return MSHFlexGrid1_; }
    ui::BoundedLineEdit* Txt5Tone() const { return Txt5Tone_; }
    QComboBox* Cbo() const { return Cbo_; }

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
