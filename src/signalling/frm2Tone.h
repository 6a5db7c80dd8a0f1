// The two-tone dialog: the decoder settings, the tones A to D with the call format that picks
// two of them, and the table of 32 two-tone codes edited in place. It writes the image only
// on OK.
#pragma once

#include <QString>
#include <array>

#include "core/TwoToneRules.h"
#include "ui/FieldTable.h"
#include "ui/FixedDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace torvane::ui {
class CellEditor;
class Host;
}  // namespace torvane::ui

namespace torvane::signalling {

class frm2Tone : public ui::FixedDialog {
    Q_OBJECT

public:
    // The load handler: CurChannel and CurCol to 1, the grid laid out, then Refresh2Tone.
    explicit frm2Tone(ui::Host& host);
    ~frm2Tone() override;

    // Captions and lists, then the controls from the image.
    void Refresh2Tone();
    // Every control into the image.
    void SaveData();
    // Commits an open cell edit and gives the grid the focus; nothing when none is open.
    void TransferFocus();

    void CmdOK_Click();
    void CmdCannel_Click();

    // The controls, for tests and for a look at the window.
    QTabWidget* SSTab1() const { return SSTab1_; }
    QComboBox* Combo1(int index) const;
    QLabel* Label1(int index) const;
    ui::BoundedLineEdit* Text1(int index) const;
    QCheckBox* Check1() const { return fields_.Check(kSideTone); }
    QTableWidget* MSHFlexGrid1() const { return MSHFlexGrid1_; }
    ui::BoundedLineEdit* Text2() const { return Text2_; }
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }
    // Grid row 1..32, column 0..3.
    QString CellText(int row, int column) const;
    // The current cell, row 1..32 and column 1..3.
    GridCell CurrentCell() const;
    void SetCurrentCell(GridCell cell);
    bool CellEditorOpen() const;
    const QString& OldCellText() const { return OldCellText_; }

    static constexpr int kComboCount = static_cast<int>(kTwoToneComboCount);
    static constexpr int kLabelCount = 11;
    static constexpr int kToneBoxCount = 4;
    static constexpr int kCodeRows = 32;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The fields: Combo1(i) is field i, then the side tone and Text1(t) at kFirstTone + t.
    enum FieldId : int { kSideTone = kComboCount, kFirstTone };
    using Table = ui::FieldTable<frm2Tone, TwoToneDialogFields>;
    static const Table::Row kFields[];
    template <int i>
    static constexpr Table::Row List();
    template <int t>
    static constexpr Table::Row Tone();

    void LayOut();
    void LayOutGrid();
    void Refresh2ToneFace();
    void Refresh2ToneData();
    void ShowCellEditor();

    // The enable rule of the tone boxes, run after every selection of any list.
    void Combo1_Click();
    BoxRule ToneRule() const;  // the tone boxes' and tone cells' keys, in the locale's numbers
    bool LeaveTone(int id);    // a tone box holds its tone to the range
    // Empty codes are filled from column 1.
    void FillFromColumnOne();
    bool Grid_KeyPress(int c);
    void Grid_MouseUp();
    void CommitCellEditor();
    void DiscardCellEditor();
    void Text2_Enter();

    TwoToneCodeEntry RowEntry(int row) const;
    void SetRowEntry(int row, const TwoToneCodeEntry& entry);
    void SetCell(int row, int column, const QString& text);

    Table fields_;
    QTabWidget* SSTab1_ = nullptr;
    std::array<QLabel*, kLabelCount> Label1_{};
    QTableWidget* MSHFlexGrid1_ = nullptr;
    ui::BoundedLineEdit* Text2_ = nullptr;
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;
    ui::CellEditor* editor_ = nullptr;

    QString OldCellText_;  // the cell's text when the editor last opened, for Esc
};

}  // namespace torvane::signalling
