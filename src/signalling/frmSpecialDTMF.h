// The special DTMF call composer: an ANI call to another station or a PTT ID, built from the
// own ID of the DTMF dialog that opened it and written into that dialog's memory box last
// left. It never writes the image.
#pragma once

#include <string>

#include "core/DtmfRules.h"
#include "ui/FieldTable.h"
#include "ui/FixedDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane::ui {
class Host;
}  // namespace torvane::ui

namespace torvane::signalling {

class frmDTMF;

class frmSpecialDTMF : public ui::FixedDialog {
    Q_OBJECT

public:
    // The load handler: captions, the kinds with "ANI" chosen, and "000" as the other ID.
    frmSpecialDTMF(ui::Host& host, frmDTMF& caller);
    ~frmSpecialDTMF() override;

    // OK composes into the caller's memory box Txtdtmf(DTMFMemIndex) and closes.
    void CmdOK_Click();
    void CmdCannel_Click();

    QComboBox* Combo1() const { return fields_.List(kKind); }
    QLineEdit* Text1() const;
    QGroupBox* frame() const { return frame_; }
    QGroupBox* Frame2() const { return Frame2_; }
    QLabel* Label1() const { return Label1_; }
    QLabel* Label2() const { return Label2_; }
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }

private:
    // The call the composer is making.
    struct Call {
        DtmfCallKind kind = DtmfCallKind::Ani;
        std::string otherId;
    };
    enum FieldId : int { kKind, kOtherId };
    using Table = ui::FieldTable<frmSpecialDTMF, Call>;
    static const Table::Row kFields[];

    void LayOut();
    void Combo1_Click();
    bool LeaveOtherId(int id);

    frmDTMF& caller_;
    Table fields_;
    QGroupBox* frame_ = nullptr;
    QGroupBox* Frame2_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;
};

}  // namespace torvane::signalling
