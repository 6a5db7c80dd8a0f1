// The emergency settings dialog: row 58 of the image in nine lists, written back on OK only.
#pragma once

#include <array>

#include "core/EmergencyFields.h"
#include "ui/FieldTable.h"
#include "ui/FixedDialog.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace torvane::functions {

class frmEmg : public ui::FixedDialog {
    Q_OBJECT

public:
    // The load handler: builds the window and runs RefreshEmg.
    explicit frmEmg(ui::Host& host);

    // The buttons' handlers.
    void CmdOK_Click();
    void CmdCannel_Click();

    // The controls, for tests and a look at the window.
    QComboBox* Combo1(int index) const { return fields_.List(index); }
    QLabel* Label1(int index) const { return Label1_[static_cast<std::size_t>(index)]; }
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }

private:
    // The fields: Combo1(i) is field i.
    using Table = ui::FieldTable<frmEmg, EmgForm>;
    static const Table::Row kFields[];

    void LayOut();
    void RefreshEmg();
    void InitEmgFace();
    void LoadEmgData();
    void SaveEmgData();

    void ApplyModeRule();
    void ApplyEniTypeRule();
    void FillIdentities(const IdentityList& list, int position);

    Table fields_;
    QFrame* frame_ = nullptr;
    std::array<QLabel*, kEmgComboCount + 1> Label1_{};  // Label1(1) to Label1(9)
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;
};

}  // namespace torvane::functions
