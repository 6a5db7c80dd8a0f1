// The key lock dialog: eight check boxes over the bits of the key lock mask, six panel keys
// and two microphone keys; OK writes the bits back one at a time.
#pragma once

#include "core/KeyLock.h"
#include "ui/FieldTable.h"
#include "ui/FixedDialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace torvane::functions {

class frmkey : public ui::FixedDialog {
    Q_OBJECT

public:
    // The load handler: RefreshKey.
    explicit frmkey(ui::Host& host);

    // Check1(4) to Check1(11): bit i of the mask is Check1(4 + i).
    QCheckBox* Check1(int index) const;
    QGroupBox* frame3() const { return frame3_; }
    QGroupBox* Frame1() const { return Frame1_; }
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }

private:
    // The fields: bit i's box Check1(4 + i) is field i.
    using Table = ui::FieldTable<frmkey, KeyLockData>;
    static const Table::Row kFields[];

    void LayOut();
    void RefreshKey();
    void InitKeyFace();
    void LoadKeyData();
    void SaveKeyData();
    void CmdOK_Click();

    Table fields_;
    QGroupBox* frame3_ = nullptr;
    QGroupBox* Frame1_ = nullptr;
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;
};

}  // namespace torvane::functions
