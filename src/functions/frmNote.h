// The phone book dialog: the 128 entries of rows 408-503 in a grid edited in place, and the
// phone-book file's export and import of rows 408-511.
#pragma once

#include <QString>

#include "core/PhoneBook.h"
#include "ui/FixedDialog.h"
#include "ui/HeaderGrid.h"

class QAbstractButton;
class QFrame;
class QMouseEvent;
class QPushButton;
class QTableWidget;

namespace torvane::ui {
class BoundedLineEdit;
class CellEditor;
}  // namespace torvane::ui

namespace torvane::functions {

class frmNote : public ui::FixedDialog {
    Q_OBJECT

public:
    // The load handler: sets CurChannel and CurCol to 1, lays out the grid, keeps a copy of
    // rows 408-511 to put back unless OK closes it, and runs RefreshNote.
    explicit frmNote(ui::Host& host);
    ~frmNote() override;

    void RefreshNote();
    // The grid's 128 entries into rows 408-503.
    void SaveData();
    // Commits an open cell edit and gives the grid the focus; nothing when none is open.
    void TransferFocus();

    // The buttons' handlers: import, export, OK, Cancel.
    void CmdIn_Click();
    void CmdOut_Click();
    void CmdOK_Click();
    void CmdCannel_Click();

    // OK keeps the image; Cancel and the close box put rows 408-511 back as they were at the
    // opening, and nothing else.
    void done(int result) override;

    // The cells as the grid numbers them: row 0 the headers, column 0 the entry numbers,
    // rows 1-128 the entries, column 1 the CALL ID, column 2 the name.
    QString cellText(int row, int col) const;
    int currentRow() const;
    int currentCol() const;
    void setCurrentCell(int row, int col);
    bool editorVisible() const;
    const QString& CellOrigText() const { return CellOrigText_; }

    // The controls, for tests and a look at the window.
    QTableWidget* MSHFlexGrid1() const { return MSHFlexGrid1_; }
    ui::BoundedLineEdit* Text2() const { return Text2_; }
    QPushButton* CmdIn() const { return CmdIn_; }
    QPushButton* CmdOut() const { return CmdOut_; }
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    void LayOutGrid();
    void SetNoteCaptions();
    void LoadNoteGrid();
    void ShowCellEditor();
    void WriteNoteFile();

    void MSHFlexGrid1_KeyPress(int c);
    void MSHFlexGrid1_MouseUp(const QMouseEvent& event);
    void Text2_MoveOn();
    void Text2_Restore();
    void Text2_Validate();
    void CommitText();
    void setCellText(int row, int col, const QString& text);
    void FocusGrid();

    QFrame* Frame2_ = nullptr;
    QTableWidget* MSHFlexGrid1_ = nullptr;
    ui::BoundedLineEdit* Text2_ = nullptr;
    QPushButton* CmdIn_ = nullptr;
    QPushButton* CmdOut_ = nullptr;
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;
    ui::CellEditor* editors_ = nullptr;

    ui::HeaderGrid cells_{nullptr};  // row 0 and the number column are the headers
    QString CellOrigText_;
    int editRow_ = kNoteFirstRow;  // the cell the editor opened on
    int editCol_ = kNoteCallIdCol;
    PhoneBookBytes opening_{};  // rows 408-511 as the dialog found them
    ui::LeftClick leftClick_;
    bool finished_ = false;
};

}  // namespace torvane::functions
