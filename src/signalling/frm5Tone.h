// The five-tone dialog: the decode block, the information-code groups (written at once), the
// two PTT ID codes, the code grid of 100 entries with its in-place editors, the tone table and
// the special-call buttons. Cancel and the close box put back the five-tone regions as they
// were when the dialog opened.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/FiveTone.h"
#include "core/FiveToneFields.h"
#include "ui/FixedDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;

namespace torvane::ui {
class BoundedLineEdit;
class CellEditor;
class Host;
}  // namespace torvane::ui

namespace torvane::signalling {

class frm5Tone : public ui::FixedDialog {
    Q_OBJECT

public:
    // The load: CurChannel and CurCol to 1, the grid laid out, current cell (1, 1), then
    // Refresh5Tone. The five-tone regions are copied first, for Cancel.
    explicit frm5Tone(ui::Host& host);
    ~frm5Tone() override;

    void Refresh5Tone();
    void Refresh5ToneFace();
    void Refresh5ToneData();
    void RefreshInfoData();
    // OK's store of every control and of the grid.
    void SaveData();
    // The grid's rows from a load (painting off while they are set).
    void FillGrid(const FiveToneData& data);

    // The PTT ID code boxes' leave rule; the composer runs it after writing a box.
    void Text5_Validate(bool& cancel);
    void Text6_Validate(bool& cancel);
    // Commits an open cell edit and gives the grid the focus.
    void TransferFocus5Tone();

    void CmdOK_Click();
    void CmdCannel_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void done(int result) override;

    // The grid's cells as the dialog numbers them: row 0 the header, rows 1..100 the entries,
    // columns 0..5.
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    int currentRow() const;
    int currentCol() const;
    void setCurrentCell(int row, int col);

    // The controls, for the composers, the tests and a look at the window.
    ui::BoundedLineEdit* TxtID() const { return TxtID_; }
    QComboBox* Combo1(int index) const { return Combo1_[index]; }
    QLabel* Label1(int index) const { return Label1_[index]; }
    QCheckBox* Check1() const { return Check1_; }
    ui::BoundedLineEdit* Text3() const { return Text3_; }
    ui::BoundedLineEdit* Text4() const { return Text4_; }
    ui::BoundedLineEdit* Text5() const { return Text5_; }
    ui::BoundedLineEdit* Text6() const { return Text6_; }
    QTextEdit* Text7() const { return Text7_; }
    QTableWidget* MSHFlexGrid1() const { return MSHFlexGrid1_; }
    ui::BoundedLineEdit* Txt5Tone() const { return Txt5Tone_; }
    QComboBox* Cbo() const { return Cbo_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command2() const { return Command2_; }
    QPushButton* Command3() const { return Command3_; }
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }
    int ToneStandard() const { return ToneStandard_; }
    int InfoGroup() const { return InfoGroup_; }

    static constexpr int kComboCount = 18;
    static constexpr int kLabelCount = 19;
    static constexpr int kGridRows = 101;
    static constexpr int kGridCols = 6;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    void LayOutGrid();

    void Combo1_0_Click();
    void Combo1_10_Click();
    void Combo1_11_Click();
    void Combo1_12_Click();
    void EnterField(QWidget* field);
    void LeaveField(QWidget* field);
    void TxtID_Leave();
    void ShowToneTable();

    // The grid editor.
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

    FiveToneData Collect() const;
    std::uint8_t Language() const;

    ui::BoundedLineEdit* TxtID_ = nullptr;
    std::array<QComboBox*, kComboCount> Combo1_{};
    std::array<QLabel*, kLabelCount> Label1_{};
    QCheckBox* Check1_ = nullptr;
    ui::BoundedLineEdit* Text3_ = nullptr;
    ui::BoundedLineEdit* Text4_ = nullptr;
    ui::BoundedLineEdit* Text5_ = nullptr;
    ui::BoundedLineEdit* Text6_ = nullptr;
    QTextEdit* Text7_ = nullptr;
    QGroupBox* FrameDecode_ = nullptr;
    QGroupBox* FrameInfo_ = nullptr;
    QGroupBox* FrameBot_ = nullptr;
    QGroupBox* FrameEot_ = nullptr;
    QTableWidget* MSHFlexGrid1_ = nullptr;
    ui::BoundedLineEdit* Txt5Tone_ = nullptr;
    QComboBox* Cbo_ = nullptr;
    ui::CellEditor* editors_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;

    int ToneStandard_ = 0;
    int InfoGroup_ = 0;
    QString OldID;
    QString OldCellText;
    bool idRefused_ = false;  // the last leave refused the ID: the one entered stays OldID
    int editRow_ = 0;         // the cell an open editor edits
    int editCol_ = 0;
    bool accepted_ = false;
    // The five-tone regions as the dialog found them, put back by Cancel and the close box.
    std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> opening_;
};

}  // namespace torvane::signalling
