// The special-call composers of the five-tone dialog: one design for two dialogs. frmSpecial
// composes a PTT ID code (begin or end, by PttIdTarget) into Text5 or Text6; frmSpecial1 (in
// frmSpecial1.h) a code-table row of the grid. Neither touches the image.
#pragma once

#include <QString>
#include <array>

#include "core/FiveTone.h"
#include "ui/FieldTable.h"
#include "ui/FixedDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace torvane::ui {
class Host;
}  // namespace torvane::ui

namespace torvane::signalling {

class frm5Tone;

class SpecialCallComposer : public ui::FixedDialog {
    Q_OBJECT

public:
    QComboBox* Combo1() const { return fields_.List(kCall); }
    QComboBox* Combo2() const { return fields_.List(kSeparator); }
    ui::BoundedLineEdit* Text1() const { return fields_.Text(kSendId); }
    ui::BoundedLineEdit* Text2() const { return fields_.Text(kMessage); }
    ui::BoundedLineEdit* Text3() const { return fields_.Text(kAniId); }
    QLabel* Label1() const { return Label1_; }
    QLabel* Label(int index) const { return Labels_[index]; }
    QGroupBox* Frame2() const { return Frame2_; }
    QPushButton* CmdOK() const { return CmdOK_; }
    QPushButton* CmdCannel() const { return CmdCannel_; }

    void Combo1_Click();
    void CmdOK_Click();
    void CmdCannel_Click() { reject(); }
    // The composers are no area windows: closing selects no tree node.
    void done(int result) override;

protected:
    // `editableSeparator`: frmSpecial's separator takes a typed letter; `frameTop` and
    // `callWidth` are the two designs' differences in place.
    SpecialCallComposer(ui::Host& host, frm5Tone& owner, bool editableSeparator, int frameTop,
                        int callWidth, int messageMax);

    // What the composer sends, once the IDs are checked.
    virtual void Deliver(const ComposerInput& input) = 0;

    frm5Tone& owner() { return owner_; }
    std::uint8_t Language() const;
    QGroupBox* frame_ = nullptr;
    QLabel* Label1_ = nullptr;

private:
    enum FieldId : int { kCall, kSendId, kAniId, kMessage, kSeparator };
    using Table = ui::FieldTable<SpecialCallComposer, ComposerInput>;
    // The fields of a design, in tab order after OK and Cancel.
    static constexpr std::array<Table::Row, 5> Design(bool editableSeparator, int callWidth,
                                                      int messageMax);

    bool CheckId(ui::BoundedLineEdit* box);
    bool LeaveId(int id);  // false: an ID of the wrong length, refused

    frm5Tone& owner_;
    const std::array<Table::Row, 5> rows_;
    Table fields_;
    QLabel* Labels_[7] = {};  // Label2 .. Label6 at their numbers; 0 and 1 unused
    QGroupBox* Frame2_ = nullptr;
    QPushButton* CmdOK_ = nullptr;
    QPushButton* CmdCannel_ = nullptr;
};

// The begin or end code composer: puts its code into Text5 (PttIdTarget 0) or Text6 and runs
// that box's leave rule.
class frmSpecial : public SpecialCallComposer {
    Q_OBJECT

public:
    frmSpecial(ui::Host& host, frm5Tone& owner);

protected:
    void Deliver(const ComposerInput& input) override;
};

}  // namespace torvane::signalling
