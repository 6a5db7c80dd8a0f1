// The channel editor's list rules over the dialog's boxes; every selection made from code
// runs the box's rule, as a user's choice does, so the lists agree whichever way they moved.
#include "channels/ChannelEditLists.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QPalette>

#include "core/StringTable.h"
#include "ui/ChoiceList.h"
#include "ui/Texts.h"
#include "ui/ToneComboBox.h"

namespace torvane::channels {

using namespace editbox;

namespace {

constexpr int kOffSignalText = 1877;
constexpr int kCarrierText = 1139;

using ui::Std;
using ui::Str;

// A list box shows its emptied state with the button face behind it, as a disabled field.
void SetEmptyFace(QComboBox* box, bool empty) {
    if (!empty) {
        box->setPalette(QPalette());
        return;
    }
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
}

}  // namespace

ChannelEditLists::ChannelEditLists(QObject* parent, EditBoxes boxes, const SharedState& state,
                                   ChannelSlot slot)
    : QObject(parent), boxes_(std::move(boxes)), state_(state), slot_(slot) {
    assert(qobject_cast<ui::ToneComboBox*>(Combo1(kDecode)) != nullptr);
    assert(qobject_cast<ui::ToneComboBox*>(Combo1(kEncode)) != nullptr);
    for (int i = 0; i < kCheckCount; ++i) {
        connect(Check1(i), &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
    }
}

void ChannelEditLists::FillFixedLists() {
    const SharedState& s = state_;
    const std::uint8_t language = s.language;
    ui::FillList(Combo1(kStep), ColumnChoices(kColStep, s.modelCode, language));
    ui::FillList(Combo1(kBandwidth), ColumnChoices(kColBandwidth, s.modelCode, language));
    ui::FillList(Combo1(kPower), ColumnChoices(kColPower, s.modelCode, language));
    for (const int i : {kDecode, kEncode}) {
        auto* tones = static_cast<ui::ToneComboBox*>(Combo1(i));
        tones->FillTones(s.toneTable);
        tones->SetDecimalSeparator(Str(s.numberFormat.decimal));
    }
    ui::FillList(Combo1(kSignalling), ColumnChoices(kColSignalling, s.modelCode, language));
    ui::FillList(Combo1(kDtmfPttId), PttIdChoices(language));
    ui::FillList(Combo1(kFiveTonePttId), PttIdChoices(language));
    ui::FillList(Combo1(kScrambler), ScramblerChoices(language));
    ui::FillList(Combo1(kBusyLockout), BusyLockoutChoices(language));
    ui::FillList(Combo1(kSquelch), {});
    ui::FillList(Combo1(kCode), {});
}

void ChannelEditLists::LoadRecord() {
    const SharedState& s = state_;
    const EditorFields f = LoadEditorFields(s.image, slot_);
    SelectPosition(kSignalling, f.signalling);
    const int type = Combo1(kSignalling)->currentIndex();
    Combo1(kCode)->setVisible(type > kSignalOff);
    if (type > kSignalOff) {
        BuildCodeList(type);
    }
    BuildSquelchList();
    const int squelch = Combo1(kSquelch)->findText(Str(SquelchText(*f.squelchMode, s.language)));
    SelectPosition(kSquelch, std::max(squelch, 0));

    SelectPosition(kDtmfPttId, f.dtmfPttId);
    SelectPosition(kFiveTonePttId, f.fiveTonePttId);
    SelectPosition(kScrambler, f.scrambler);
    SelectPosition(kBusyLockout, f.busyLockout);
    SetCheck(kTxOff, f.txOff);
    SetCheck(kCompander, f.compander);
    SetCheck(kScanSkip, f.scanSkip);
    SetCheck(kReverse, f.reverse);
    SetCheck(kTalkAround, f.talkAround);
}

void ChannelEditLists::SetNewChannelDefaults() {
    ChannelCells defaults;
    SetNewChannelCells(defaults, state_.modelCode, state_.language);
    SelectText(kStep, Str(defaults[kColStep]));
    SelectText(kBandwidth, Str(defaults[kColBandwidth]));
    SelectText(kPower, Str(defaults[kColPower]));
    SetToneText(kDecode, Str(defaults[kColDecode]));
    SetToneText(kEncode, Str(defaults[kColEncode]));
    SelectText(kSignalling, Str(defaults[kColSignalling]));
    SelectText(kSquelch, Str(Text(kCarrierText, state_.language)));
    for (const int i : {kDtmfPttId, kFiveTonePttId, kScrambler, kBusyLockout}) {
        SelectPosition(i, 0);
    }
    for (int i = 0; i < kCheckCount; ++i) {
        SetCheck(i, false);
    }
}

void ChannelEditLists::Empty() {
    for (int i = 0; i < kCode; ++i) {
        EmptyCombo(i);
    }
    for (int i = 0; i < kCheckCount; ++i) {
        SetCheck(i, false);
    }
}

void ChannelEditLists::SetEnabled(bool enabled) {
    for (int i = 0; i < kCode; ++i) {
        Combo1(i)->setEnabled(enabled);
        SetEmptyFace(Combo1(i), !enabled);
    }
    for (int i = 0; i < kCheckCount; ++i) {
        Check1(i)->setEnabled(enabled);
    }
}

void ChannelEditLists::BuildSquelchList() {
    const std::uint8_t language = state_.language;
    const bool tone = DecodeIsTone(Std(Combo1(kDecode)->currentText()), language);
    const bool signalling = Combo1(kSignalling)->currentIndex() != kSignalOff;
    squelchForTone_ = tone;
    std::vector<std::string> texts;
    for (const std::uint8_t mode : SquelchModesOffered(tone, signalling)) {
        texts.push_back(SquelchText(mode, language));
    }
    ui::FillList(Combo1(kSquelch), {texts.begin(), texts.end()},
                 SquelchModesOffered(tone, signalling));
}

void ChannelEditLists::BuildCodeList(int type) {
    const CodeList list =
        torvane::BuildCodeList(static_cast<std::uint8_t>(type), state_.image, slot_);
    ui::FillList(Combo1(kCode), {list.entries.begin(), list.entries.end()});
    SelectPosition(kCode, list.selected);
}

void ChannelEditLists::RebuildSquelchList() {
    const std::uint8_t language = state_.language;
    const bool tone = DecodeIsTone(Std(Combo1(kDecode)->currentText()), language);
    const bool signalling = Combo1(kSignalling)->currentIndex() != kSignalOff;
    BuildSquelchList();
    SelectPosition(kSquelch, static_cast<int>(SquelchDefaultPosition(tone, signalling)));
}

void ChannelEditLists::RebuildLists() {
    RebuildSquelchList();

    const bool signalling = Combo1(kSignalling)->currentIndex() != kSignalOff;
    QComboBox* code = Combo1(kCode);
    code->setVisible(signalling);
    const QString type = Combo1(kSignalling)->currentText();
    if (type == Str(Text(kOffSignalText, state_.language))) {
        code->hide();
        return;
    }
    // Switching the type shows the code the record holds for the new one.
    const int position =
        Combo1(kSignalling)->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (position > kSignalOff) {
        BuildCodeList(position);
    }
}

void ChannelEditLists::Combo1_Click(int index) {
    switch (index) {
        case kDecode:
        case kSignalling:
            RebuildLists();
            break;
        case kDtmfPttId:
        case kFiveTonePttId:
            // A channel sends at most one kind of PTT ID.
            if (Combo1(index)->currentIndex() >= 1) {
                SelectPosition(index == kDtmfPttId ? kFiveTonePttId : kDtmfPttId, 0);
            }
            break;
        default:
            break;
    }
}

void ChannelEditLists::Check1_Click(int index) {
    // Reverse and talk around exclude each other.
    if ((index == kReverse || index == kTalkAround) && Check1(index)->isChecked()) {
        SetCheck(index == kReverse ? kTalkAround : kReverse, false);
    }
}

void ChannelEditLists::SelectPosition(int index, int position) {
    ui::SelectEntry(Combo1(index), position, [this, index] { Combo1_Click(index); });
}

void ChannelEditLists::SelectText(int index, const QString& text) {
    const int position = Combo1(index)->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (position >= 0) {
        SelectPosition(index, position);
    } else {
        ui::SelectEntry(Combo1(index), -1);
    }
}

void ChannelEditLists::SetCheck(int index, bool checked) {
    Check1(index)->setChecked(checked);
    Check1_Click(index);
}

void ChannelEditLists::SetToneText(int index, const QString& text) {
    static_cast<ui::ToneComboBox*>(Combo1(index))->SetToneText(text);
}

void ChannelEditLists::NormaliseToneBox(int index, const QString& oldText) {
    const SharedState& s = state_;
    const std::string tone = NormaliseTone(Std(Combo1(index)->currentText()), Std(oldText),
                                           s.toneTable, s.language, s.numberFormat);
    SetToneText(index, QString::fromStdString(tone));
    // A typed decode tone that comes or goes changes the squelch modes that fit, as a pick
    // from the list does; one tone typed over another keeps the mode chosen.
    if (index == kDecode && DecodeIsTone(tone, s.language) != squelchForTone_) {
        RebuildSquelchList();
    }
}

void ChannelEditLists::EmptyCombo(int index) {
    QComboBox* box = Combo1(index);
    box->setCurrentIndex(-1);
    if (box->isEditable()) {
        box->setEditText(QString());
    }
}

EditorFields ChannelEditLists::Fields() const {
    const auto position = [this](int index) { return std::max(Combo1(index)->currentIndex(), 0); };
    EditorFields f;
    f.signalling = static_cast<std::uint8_t>(position(kSignalling));
    f.codePosition = position(kCode);
    f.squelchMode = SquelchModeOf(Std(Combo1(kSquelch)->currentText()), state_.language);
    f.dtmfPttId = static_cast<std::uint8_t>(position(kDtmfPttId));
    f.fiveTonePttId = static_cast<std::uint8_t>(position(kFiveTonePttId));
    f.scrambler = static_cast<std::uint8_t>(position(kScrambler));
    f.busyLockout = static_cast<std::uint8_t>(position(kBusyLockout));
    f.txOff = Check1(kTxOff)->isChecked();
    f.compander = Check1(kCompander)->isChecked();
    f.scanSkip = Check1(kScanSkip)->isChecked();
    f.reverse = Check1(kReverse)->isChecked();
    f.talkAround = Check1(kTalkAround)->isChecked();
    return f;
}

}  // namespace torvane::channels
