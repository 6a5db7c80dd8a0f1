// The channel editor: a modal dialog with every setting of one channel slot, the nine the
// grid shows and those only the record holds. It works on its own copy of the grid's row and
// touches neither the grid nor the image before OK. Its lists' rules are ChannelEditLists.
#pragma once

#include <QDialog>
#include <QString>

#include "channels/ChannelEditLists.h"
#include "core/ChannelFields.h"
#include "core/ChannelRecord.h"
#include "core/CharRules.h"
#include "ui/FieldTable.h"
#include "ui/FieldTracker.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane::ui {
class Host;
}

namespace torvane::channels {

class frmEdit : public QDialog {
    Q_OBJECT

public:
    // The load handler: RefreshEdFace, then LoadChannelEdit for the slot CurChannel. Opened
    // through platform::Form<frmEdit>::ShowModal(host), after the grid has been stored and
    // CurChannel set to its row; every opening loads afresh and closing releases it.
    explicit frmEdit(ui::Host& host);
    ~frmEdit() override;

    // Title, captions and the fixed lists for the current language.
    void RefreshEdFace();
    // The empty state: every field but the receive box and the code box emptied and
    // disabled, and the dialog's copy of the grid row emptied.
    void InitNullChannel();

    // The buttons' handlers. OK first runs the leave rule of the field that has the focus and
    // of every box whose text came without its leave.
    void CmdOK_Click();
    void CmdCannel_Click();
    // Every way of closing ends here; from then on no focus change is a leave.
    void done(int result) override;

    // The dialog's copy of the grid row, columns 1 to 9.
    const ChannelCells& RowCells() const { return cells_; }
    // The list rules over Combo1 and Check1.
    ChannelEditLists& Lists() const { return *lists_; }

    // The controls, for tests and for a look at the window.
    QLineEdit* txtRXFreq() const { return fields_.Text(kRxBox); }
    QLineEdit* txtTxFreq() const { return fields_.Text(kTxBox); }
    QLineEdit* txtAlias() const { return fields_.Text(kNameBox); }
    QComboBox* Combo1(int index) const;
    QCheckBox* Check1(int index) const;
    QLabel* Label1(int index) const;
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }

    static constexpr int kComboCount = editbox::kComboCount;
    static constexpr int kCheckCount = editbox::kCheckCount;
    static constexpr int kLabelCount = 14;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter and Esc never press a button or close the dialog; the fields have their own rules.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The fields: Combo1(i) is field i, then the three text boxes, then Check1(j).
    enum FieldId : int { kRxBox = kComboCount, kTxBox, kNameBox, kFirstCheck };
    // The table works on the dialog's copy of the grid row.
    using Table = ui::FieldTable<frmEdit, ChannelCells>;
    static const Table::Row kFields[];
    // The rows of a Combo1 list, a tone box and a Check1 box.
    template <int index>
    static constexpr Table::Row ListRow(const ui::FieldPlace& place);
    template <int index>
    static constexpr Table::Row ToneRow(const ui::FieldPlace& place);
    template <int index>
    static constexpr Table::Row CheckRow(const ui::FieldPlace& place);

    void LayOut();
    void LoadChannelEdit();
    void ApplyRxFrequency(const QString& text);
    void ApplyTxFrequency(const QString& text);
    void SaveChannelEdit();

    void SetFieldsEnabled(bool enabled);
    // The frequency boxes' rule: the locale's separator is shown and typed, "." or ",".
    BoxRule FreqRule() const;

    // The leave rules of the fields, run by tracker_; a rule compares with, and falls back to,
    // the text the dialog last put into the box or accepted from it. No field refuses.
    bool LeaveRx(int id);
    bool LeaveTx(int id);
    bool LeaveName(int id);
    bool LeaveTone(int id);
    // The lists' shared reaction to a choice, the user's or the load's.
    template <int index>
    void Combo1_Click();
    void FieldKeyPress(QWidget* field, QKeyEvent& key, bool& handled);
    void MoveOn();

    ui::Host& host_;
    QLabel* Label1_[kLabelCount] = {};
    QGroupBox* Frame2_ = nullptr;
    QGroupBox* Frame3_ = nullptr;
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;

    ChannelSlot slot_ = kFirstSlot;
    ChannelCells cells_;  // the grid row as it stood at the load, then as the rules leave it
    ChannelEditLists* lists_ = nullptr;  // the list rules over Combo1 and Check1
    ui::FieldTracker tracker_{this};     // the leave rules, also at OK; nothing after the close
    Table fields_;
};

}  // namespace torvane::channels
