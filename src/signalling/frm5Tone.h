// The five-tone dialog: the decode block, the information-code groups (written at once), the
// two PTT ID codes, the code grid of 100 entries (FiveToneCodeGrid), the tone table and the
// special-call buttons. Cancel and the close box put back the five-tone regions as they
// were when the dialog opened.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/FiveTone.h"
#include "core/FiveToneFields.h"
#include "signalling/FiveToneCodeGrid.h"
#include "ui/FieldTable.h"
#include "ui/FixedDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace torvane::ui {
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

    // The PTT ID code boxes' leave rule; the composer runs it after writing a box.
    void Text5_Validate(bool& cancel);
    void Text6_Validate(bool& cancel);

    void CmdOK_Click();
    void CmdCannel_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void done(int result) override;

    // The code grid with its cell editors.
    FiveToneCodeGrid& CodeGrid() const { return *grid_; }

    // The controls, for the composers, the tests and a look at the window.
    ui::BoundedLineEdit* TxtID() const { return fields_.Text(kSelfId); }
    QComboBox* Combo1(int index) const { return fields_.List(index); }
    QLabel* Label1(int index) const { return Label1_[index]; }
    QCheckBox* Check1() const { return fields_.Check(kSideTone); }
    ui::BoundedLineEdit* Text3() const { return fields_.Text(kInfoName); }
    ui::BoundedLineEdit* Text4() const { return fields_.Text(kInfoId); }
    ui::BoundedLineEdit* Text5() const { return fields_.Text(kBot); }
    ui::BoundedLineEdit* Text6() const { return fields_.Text(kEot); }
    QTextEdit* Text7() const { return Text7_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* Command2() const { return Command2_; }
    QPushButton* Command3() const { return Command3_; }
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }
    int ToneStandard() const { return ToneStandard_; }
    int InfoGroup() const { return InfoGroup_; }

    static constexpr int kComboCount = 18;
    static constexpr int kLabelCount = 19;

private:
    // The fields: Combo1(i) is field i, then the boxes and the side tone.
    enum FieldId : int { kSelfId = kComboCount, kInfoId, kInfoName, kBot, kEot, kSideTone };
    // The information group's fields load apart, on each choice of a group.
    static constexpr int kGroupPart = 1;
    using Table = ui::FieldTable<frm5Tone, FiveToneData>;
    static const Table::Row kFields[];

    void LayOut();

    void Combo1_0_Click();
    void Combo1_10_Click();
    void Combo1_11_Click();
    void Combo1_12_Click();
    // The leave rules; false: the ID is refused, the box has the focus again.
    bool LeaveSelfId(int id);
    bool LeaveInfoId(int id);
    bool LeaveInfoName(int id);
    bool LeaveCode(int id);  // a PTT ID code box takes the repeat tone
    void ShowToneTable();

    bool ResetQuestion();  // the grid asks it before a special call's row is edited

    FiveToneData Collect() const;
    std::uint8_t Language() const;

    Table fields_;
    std::array<QLabel*, kLabelCount> Label1_{};
    QTextEdit* Text7_ = nullptr;
    QGroupBox* FrameDecode_ = nullptr;
    QGroupBox* FrameInfo_ = nullptr;
    QGroupBox* FrameBot_ = nullptr;
    QGroupBox* FrameEot_ = nullptr;
    FiveToneCodeGrid* grid_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* Command2_ = nullptr;
    QPushButton* Command3_ = nullptr;
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;

    int ToneStandard_ = 0;
    int InfoGroup_ = 0;
    bool accepted_ = false;
    // The five-tone regions as the dialog found them, put back by Cancel and the close box.
    std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> opening_;
};

}  // namespace torvane::signalling
