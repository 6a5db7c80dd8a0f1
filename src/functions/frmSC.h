// The scan settings dialog: row 59 of the image in nine lists and a check box. The scan key
// enables the rest, the priority mode picks the channel lists and rebuilds the revert list,
// keeping its choice by text; OK writes the row back.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/ScanSetup.h"
#include "ui/FieldTable.h"
#include "ui/FixedDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace torvane::functions {

class frmSC : public ui::FixedDialog {
    Q_OBJECT

public:
    // The load handler: RefreshSC.
    explicit frmSC(ui::Host& host);

    QComboBox* Combo1(int index) const;
    QCheckBox* Check1() const { return fields_.Check(kScanTone); }
    QLabel* Label1(int index) const;  // 1 to 9
    QGroupBox* Frame1() const { return Frame1_; }
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }
    const QString& PrevRevertText() const { return PrevRevertText_; }

private:
    // The fields: Combo1(i) is field i, then the scan tone.
    enum FieldId : int { kScanTone = scan::kComboCount };
    using Table = ui::FieldTable<frmSC, ScanData>;
    static const Table::Row kFields[];

    void LayOut();
    void RefreshSC();
    void InitScanLists();
    void ShowScanData();
    void SaveScanData();
    void ScanKeyRule();
    void PriorityModeRule();
    void CmdOK_Click();
    // The controls as the core sees them.
    ScanData Collect() const;

    Table fields_;
    QGroupBox* Frame1_ = nullptr;
    std::array<QLabel*, scan::kLabelCount> Label1_{};  // [0] unused
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;
    QString PrevRevertText_;
    std::uint8_t language_ = 0;
    std::vector<std::uint8_t> channels_;  // the channel numbers of Combo1(2) and Combo1(3)
};

}  // namespace torvane::functions
