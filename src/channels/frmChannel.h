// The channel grid: the MDI child that shows all 203 channel slots, and the working copy of
// their fields between RefreshData (image into the cells) and SaveData (cells into the image).
#pragma once

#include <QString>
#include <QWidget>
#include <utility>

#include "core/ChannelRecord.h"
#include "ui/BoundedLineEdit.h"
#include "ui/HeaderGrid.h"

class QAbstractButton;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMdiSubWindow;
class QMouseEvent;
class QTableWidget;
class QTableWidgetItem;

namespace torvane::ui {
class CellEditor;
class Host;
}  // namespace torvane::ui

namespace torvane::channels {

class frmChannel : public QWidget {
    Q_OBJECT

public:
    // The window's load handler: builds the grid, sets FormFlags bit 0, fills it from the
    // image and shows it as a child of the host's document area.
    explicit frmChannel(ui::Host& host);
    ~frmChannel() override;

    // Public operations, as the other windows call them.
    void RefreshChannel();
    void RefreshData();
    void SaveData();
    // SaveData only when a cell was changed (committed, a row emptied or filled) since the
    // last load or store: an untouched grid writes nothing, so bytes it shows otherwise
    // (a tone code it reads as "None") stay as they came. Every command, the tree, the
    // window's close and its column 10 store the grid this way.
    void StoreEdits();
    void CboChannel_Validate(int index, bool& cancel);
    void setChannelRx(ChannelSlot slot, const QString& text);
    void setChannelTx(ChannelSlot slot, const QString& text);
    void TxtChannel_Validate(bool& cancel);

    // What the main window's dispatch asks of the grid.
    // Whether a frequency commit showed the out-of-range message (the cell then holds the
    // limit, not what was typed) since the last call.
    bool TakeOutOfRangeShown() { return std::exchange(outOfRangeShown_, false); }
    bool textEditorVisible() const;
    bool comboEditorVisible(int index) const;
    int currentRow() const;  // the grid's current row, 1..203
    void focusGrid();
    // Shows the window (restored when minimised) and brings it to the front.
    void showAndRaise();

    // The cells as the grid numbers them: row 0 is the header, column 0 the channel labels,
    // row r (1..203) channel slot r. The channel editor works on these cells.
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    int currentCol() const;  // 1..10
    // Makes a body cell (row 1..203, column 1..10) the current cell.
    void setCurrentCell(int row, int col);

    // The controls, for the windows that reach into them and for tests.
    QTableWidget* ChannelGrid() const { return ChannelGrid_; }
    ui::BoundedLineEdit* TxtChannel() const { return TxtChannel_; }
    QComboBox* CboChannel(int index) const { return CboChannel_[index == 0 ? 0 : 1]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutGrid();
    void SetupGridHeader();
    void ClearRow(ChannelSlot slot);
    void SetCaption();
    void CommitOpenEditors();  // in the order of the store: text, tone, list
    void Unload();
    QTableWidgetItem* Item(int row, int col) const;
    int Twips(int twips) const;

    // The editors and the moves between cells (frmChannelEditors.cpp).
    void ShowCellEditor();
    void ChannelGrid_EnterCell(int row, int col);
    void ChannelGrid_KeyPress(int c);
    void ChannelGrid_MouseUp(const QMouseEvent& event);
    void ChannelGrid_Click();
    bool TxtChannel_KeyPress(int c);
    void CboChannel_Enter(int index);
    void CboChannel_GotFocus(int index);
    void CommitText();
    void CommitCombo(int index);
    void MoveToNextCell(bool overEmptyEncode);
    bool CellSkipped(int row, int col) const;
    void SaveAndOpenChannelEditor();
    void OpenChannelEditor();

    ui::Host& host_;
    QTableWidget* ChannelGrid_ = nullptr;
    ui::BoundedLineEdit* TxtChannel_ = nullptr;
    QComboBox* CboChannel_[2] = {nullptr, nullptr};
    ui::HeaderGrid cells_{nullptr};  // row 0 and the label column are the headers
    QMdiSubWindow* subWindow_ = nullptr;
    ui::CellEditor* editors_ = nullptr;  // lays the editors over cells and commits them

    QString OldText;       // the cell's text when the text editor opened
    QString OldComboText;  // a combo editor's text when it received the focus
    bool unloaded_ = false;
    bool edited_ = false;  // a body cell changed since the last RefreshData or SaveData
    bool outOfRangeShown_ = false;
    ui::LeftClick leftClick_;
    int redrawOff_ = 0;
    friend class RedrawOff;
};

}  // namespace torvane::channels
