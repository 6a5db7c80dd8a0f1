// The channel editor's lists and their rules: the fixed lists, the squelch list that follows
// the decode tone and the signalling, the code list of the signalling type, the PTT ID and the
// reverse and talk-around exclusions, the tone boxes' normalisation, and what the lists load
// from the record and give back for OK. The dialog's field table keeps the boxes, their layout,
// the grid row's cells and OK; the lists reach the boxes through it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/ChannelEditRules.h"
#include "core/ChannelFields.h"
#include "core/ChannelRecord.h"

class QCheckBox;
class QComboBox;

namespace torvane::channels {

// Combo1 and Check1 as the dialog numbers them, by their role.
namespace editbox {
inline constexpr int kComboCount = 12;
inline constexpr int kCheckCount = 5;

inline constexpr int kStep = 0;
inline constexpr int kBandwidth = 1;
inline constexpr int kPower = 2;
inline constexpr int kDecode = 3;  // a ui::ToneComboBox
inline constexpr int kEncode = 4;  // a ui::ToneComboBox
inline constexpr int kSignalling = 5;
inline constexpr int kSquelch = 6;
inline constexpr int kDtmfPttId = 7;
inline constexpr int kFiveTonePttId = 8;
inline constexpr int kScrambler = 9;
inline constexpr int kBusyLockout = 10;
inline constexpr int kCode = 11;

inline constexpr int kTxOff = 0;
inline constexpr int kCompander = 1;
inline constexpr int kScanSkip = 2;
inline constexpr int kReverse = 3;
inline constexpr int kTalkAround = 4;
}  // namespace editbox

// The dialog's boxes by their index in Combo1 and Check1, as its field table finds them.
struct EditBoxes {
    std::function<QComboBox*(int index)> combo;
    std::function<QCheckBox*(int index)> check;
};

class ChannelEditLists : public QObject {
    Q_OBJECT

public:
    // The lists over the dialog's boxes for `slot`, a click on a check box wired to its rule;
    // a choice of a list entry runs Combo1_Click through the dialog's rows. The boxes stay the
    // dialog's; `state` (language, model code, tone table, number format and the image the
    // code lists and the load read) is read at each use.
    ChannelEditLists(QObject* parent, EditBoxes boxes, const SharedState& state, ChannelSlot slot);

    // The fixed lists for the current language and model code; the squelch and code lists
    // are left empty for the load to build.
    void FillFixedLists();
    // After the dialog loaded Combo1(0) to (5) from the grid row, the record's fields: the
    // signalling type, its code list, the squelch list, the PTT IDs, scrambler, lock-out and
    // the five flags, each selection through its rule.
    void LoadRecord();
    // The new channel's defaults, every flag off.
    void SetNewChannelDefaults();
    // Combo1(0) to (10) emptied and the flags unchecked, as an emptied channel shows them.
    void Empty();
    // Combo1(0) to (10) and the flags enabled, or disabled with an emptied list's face.
    void SetEnabled(bool enabled);

    // The tone boxes' text as the dialog sets it (not typed): load, defaults, normalisation.
    void SetToneText(int index, const QString& text);
    // No entry chosen and no text.
    void EmptyCombo(int index);
    // The tone normalisation of a tone box, its leave rule, with `oldText` the text a refused
    // value goes back to; a decode tone that comes or goes rebuilds the squelch list.
    void NormaliseToneBox(int index, const QString& oldText);

    // The click rule of Combo1(index), on a choice of an entry, also of the one already chosen:
    // a user's, or one made from code.
    void Combo1_Click(int index);
    // Selections made from code run the box's click rule, as a user's choice does.
    void SelectPosition(int index, int position);
    void SelectText(int index, const QString& text);
    void SetCheck(int index, bool checked);

    // The record's fields as the lists and flags stand: positions, the squelch mode of the
    // squelch text, the flags.
    EditorFields Fields() const;

    // Whether the squelch list offers the modes of a decode tone.
    bool SquelchForTone() const { return squelchForTone_; }

private:
    // The squelch list from the decode box and the signalling type as they stand.
    void BuildSquelchList();
    // The squelch list built again for the decode tone and the signalling, its default chosen.
    void RebuildSquelchList();
    // The code list of a signalling type with the record's selection.
    void BuildCodeList(int type);
    void RebuildLists();

    void Check1_Click(int index);

    QComboBox* Combo1(int index) const { return boxes_.combo(index); }
    QCheckBox* Check1(int index) const { return boxes_.check(index); }

    EditBoxes boxes_;
    const SharedState& state_;
    ChannelSlot slot_;
    bool squelchForTone_ = false;  // the squelch list was built for a decode tone
};

}  // namespace torvane::channels
