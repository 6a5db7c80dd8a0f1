// The DTMF settings dialog: every DTMF setting of the image, the own ID with its rewrite of
// the memories that end in it, the sixteen memories and the Special Call composer that fills
// one of them. It writes the image only on OK and takes no snapshot.
#pragma once

#include <QString>
#include <array>

#include "core/DtmfRules.h"
#include "ui/FieldTable.h"
#include "ui/FixedDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane::ui {
class Host;
}  // namespace torvane::ui

namespace torvane::signalling {

class frmDTMF : public ui::FixedDialog {
    Q_OBJECT

public:
    // The load handler: lays the window out and runs RefreshDTMF.
    explicit frmDTMF(ui::Host& host);
    ~frmDTMF() override;

    // RefreshDTMFFace, then RefreshDTMFData.
    void RefreshDTMF();
    // Captions and lists for the current language.
    void RefreshDTMFFace();
    // Every control from the image.
    void RefreshDTMFData();
    // Every control into the image; nothing else.
    void SaveData();

    // The buttons' handlers. OK runs the leave rule of the focused box first.
    void CmdOK_Click();
    void CmdCannel_Click();
    // Special Call: the composer, modally over this dialog.
    void Command1_Click();

    // The controls, for the composer, for tests and for a look at the window.
    QComboBox* Combo1(int index) const;  // 0..10, none at 2
    QLineEdit* TxtID() const;
    QCheckBox* Check1() const { return fields_.Check(kSideTone); }
    QLineEdit* TxtBot() const;
    QLineEdit* TxtEot() const;
    QLineEdit* Txtbi() const;
    QLineEdit* Txtyun() const;
    QLineEdit* Txtdtmf(int index) const;  // 0..15
    QLabel* Label1(int index) const;      // 0..31
    QGroupBox* Frame2() const { return Frame2_; }
    QPushButton* Command1() const { return Command1_; }
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }

    static constexpr int kComboCount = static_cast<int>(kDtmfComboCount);
    static constexpr int kMemoryCount = static_cast<int>(kDtmfMemoryCount);
    static constexpr int kLabelCount = 32;

private:
    // The fields: Combo1(i) is field i, then the boxes and the side tone; Txtdtmf(k) is
    // kFirstMemory + k.
    enum FieldId : int {
        kOwnId = kComboCount,
        kSideTone,
        kBot,
        kEot,
        kInhibitTx,
        kInhibitTxRx,
        kFirstMemory,
    };
    using Table = ui::FieldTable<frmDTMF, DtmfDialogFields>;
    static const Table::Row kFields[];
    template <int k>
    static constexpr Table::Row Memory();

    void LayOut();
    // The leave rules; each takes its text.
    bool LeaveOwnId(int id);
    bool LeaveMemory(int id);

    Table fields_;
    std::array<QLabel*, kLabelCount> Label1_{};
    QGroupBox* Frame2_ = nullptr;
    QPushButton* Command1_ = nullptr;
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;
};

}  // namespace torvane::signalling
