// The memory map: a raw hex editor of all 16384 bytes of the image, opened only by the
// Shift+Ctrl+Alt right-button gestures on the main window's progress bar and on the grid.
#pragma once

#include <QDialog>
#include <QString>

#include "core/Image.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QTableView;

namespace torvane::ui {
class BoundedLineEdit;
}

namespace torvane::app {

class MemoryGridModel;

class frmMemoryMap : public QDialog {
    Q_OBJECT

public:
    // The load handler: lays out the window and fills the grid from the image.
    explicit frmMemoryMap(QWidget* owner);
    ~frmMemoryMap() override;

    // From the main window's gesture: modal, owned by the main window. While a modeless map
    // is open, the gesture only brings it to the front. `owner` is the main window.
    static void OpenModal(QWidget* owner);
    // From the channel grid's gesture: modeless and single; an open map is brought to the
    // front without reading the image again.
    static void OpenModeless(QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    void ShowCellEditor(int row, int column);
    void ShowCurrentCell();  // the grid's EnterCell: lblAddr_ and LblValue_
    bool msgMemory_KeyDown(const QKeyEvent& key);
    bool txtMemory_KeyPress(const QKeyEvent& key);
    void txtMemory_Validate();  // completes the edit into the cell it was opened on
    void AbandonEdit();         // Esc in the editor, or a scroll
    void AdvanceAfterEnter();
    void cmdOK_Click();

    MemoryGridModel* model_ = nullptr;
    QTableView* msgMemory_ = nullptr;
    ui::BoundedLineEdit* txtMemory_ = nullptr;
    QLabel* lblAddr_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* LblValue_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;

    // The image as it stood at load: OK writes only the bytes that differ from it, so
    // whatever else wrote the image meanwhile survives.
    Image loaded_{};
    QString OldCellText;
    QString lastGoodText_;  // the editor's last text that was a valid partial byte
    bool editing_ = false;
    int editRow_ = 0;  // the cell the open editor belongs to (model row and column)
    int editCol_ = 0;
};

}  // namespace torvane::app
