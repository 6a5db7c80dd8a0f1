// The function setup dialog: the power-on text and password, the option bytes of row 34 and
// the flags of row 35 in fifteen lists, four check boxes and two text boxes. OK writes them
// back, the shared bytes 0x230 and 0x233 one bit at a time.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/FunctionSetup.h"
#include "ui/FieldTable.h"
#include "ui/FixedDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace torvane::functions {

class frmOption : public ui::FixedDialog {
    Q_OBJECT

public:
    // The load handler: RefreshOP.
    explicit frmOption(ui::Host& host);

    // Captions and lists for the current language, then the controls from the image.
    void RefreshOP();
    // Every control into the image. Called by OK.
    void SaveData();

    QComboBox* Combo1(int index) const;
    QCheckBox* Check1(int index) const;
    QLabel* Label1(int index) const;
    ui::BoundedLineEdit* Text1() const { return fields_.Text(kText1); }  // power-on text
    ui::BoundedLineEdit* Text2() const { return fields_.Text(kText2); }  // power-on password
    QGroupBox* Frame1() const { return Frame1_; }
    QGroupBox* Frame2() const { return Frame2_; }
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }

private:
    // The fields: Combo1(i) is field i, Check1(i) field kFirstCheck + i, then the text boxes.
    enum FieldId : int {
        kFirstCheck = opt::kComboCount,
        kText1 = kFirstCheck + opt::kCheckCount,
        kText2,
    };
    using Table = ui::FieldTable<frmOption, OptionData>;
    static const Table::Row kFields[];

    void LayOut();
    void InitOptionLists();
    void ShowOptionData();
    void DisplayModeRule();
    void PasswordRule();
    void CmdOK_Click();

    Table fields_;
    QGroupBox* Frame1_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    std::array<QLabel*, opt::kLabelCount> Label1_{};
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;
    std::vector<std::uint8_t> mrChannels_;  // the channel numbers of Combo1(2)'s entries
};

}  // namespace torvane::functions
