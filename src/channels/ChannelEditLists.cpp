// The channel editor's list rules over the dialog's boxes; every selection made from code
// runs the box's rule, as a user's choice does, so the lists agree whichever way they moved.
#include "channels/ChannelEditLists.h"

#include <algorithm>
#include <cassert>
#include <string>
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

ChannelEditLists::ChannelEditLists(QObject* parent, std::span<QComboBox* const, kComboCount> combos,
                                   std::span<QCheckBox* const, kCheckCount> checks,
                                   const SharedState& state, ChannelSlot slot)
    : QObject(parent), state_(state), slot_(slot) {
    std::ranges::copy(combos, Combo1_.begin());
    std::ranges::copy(checks, Check1_.begin());
    assert(qobject_cast<ui::ToneComboBox*>(Combo1_[kDecode]) != nullptr);
    assert(qobject_cast<ui::ToneComboBox*>(Combo1_[kEncode]) != nullptr);
    for (int i = 0; i < kComboCount; ++i) {
        // A user's choice, also of the entry already chosen; choices made from code call the
        // rule themselves.
        ui::OnUserChoice(Combo1_[i], this, [this, i] { Combo1_Click(i); });
    }
    for (int i = 0; i < kCheckCount; ++i) {
        connect(Check1_[i], &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
    }
}

void ChannelEditLists::FillFixedLists() {
    const SharedState& s = state_;
    const std::uint8_t language = s.language;
    ui::FillList(Combo1_[kStep], ColumnChoices(kColStep, s.modelCode, language));
    ui::FillList(Combo1_[kBandwidth], ColumnChoices(kColBandwidth, s.modelCode, language));
    ui::FillList(Combo1_[kPower], ColumnChoices(kColPower, s.modelCode, language));
    for (const int i : {kDecode, kEncode}) {
        auto* tones = static_cast<ui::ToneComboBox*>(Combo1_[i]);
        tones->FillTones(s.toneTable);
        tones->SetDecimalSeparator(Str(s.numberFormat.decimal));
    }
    ui::FillList(Combo1_[kSignalling], ColumnChoices(kColSignalling, s.modelCode, language));
    ui::FillList(Combo1_[kDtmfPttId], PttIdChoices(language));
    ui::FillList(Combo1_[kFiveTonePttId], PttIdChoices(language));
    ui::FillList(Combo1_[kScrambler], ScramblerChoices(language));
    ui::FillList(Combo1_[kBusyLockout], BusyLockoutChoices(language));
    ui::FillList(Combo1_[kSquelch], {});
    ui::FillList(Combo1_[kCode], {});
}

void ChannelEditLists::Load(const ChannelCells& cells) {
    const SharedState& s = state_;
    for (int i = kStep; i <= kSignalling; ++i) {
        const QString cell = Str(cells[kColStep + i]);
        if (i == kDecode || i == kEncode) {
            SetToneText(i, cell);
        } else {
            SelectText(i, cell);
        }
    }

    const EditorFields f = LoadEditorFields(s.image, slot_);
    SelectPosition(kSignalling, f.signalling);
    const int type = Combo1_[kSignalling]->currentIndex();
    Combo1_[kCode]->setVisible(type > kSignalOff);
    if (type > kSignalOff) {
        BuildCodeList(type);
    }
    BuildSquelchList();
    const int squelch = Combo1_[kSquelch]->findText(Str(SquelchText(*f.squelchMode, s.language)));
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
        Combo1_[i]->setEnabled(enabled);
        SetEmptyFace(Combo1_[i], !enabled);
    }
    for (QCheckBox* check : Check1_) {
        check->setEnabled(enabled);
    }
}

void ChannelEditLists::BuildSquelchList() {
    const std::uint8_t language = state_.language;
    const bool tone = DecodeIsTone(Std(Combo1_[kDecode]->currentText()), language);
    const bool signalling = Combo1_[kSignalling]->currentIndex() != kSignalOff;
    squelchForTone_ = tone;
    std::vector<std::string> texts;
    for (const std::uint8_t mode : SquelchModesOffered(tone, signalling)) {
        texts.push_back(SquelchText(mode, language));
    }
    ui::FillList(Combo1_[kSquelch], {texts.begin(), texts.end()},
                 SquelchModesOffered(tone, signalling));
}

void ChannelEditLists::BuildCodeList(int type) {
    const CodeList list =
        torvane::BuildCodeList(static_cast<std::uint8_t>(type), state_.image, slot_);
    ui::FillList(Combo1_[kCode], {list.entries.begin(), list.entries.end()});
    SelectPosition(kCode, list.selected);
}

void ChannelEditLists::RebuildSquelchList() {
    const std::uint8_t language = state_.language;
    const bool tone = DecodeIsTone(Std(Combo1_[kDecode]->currentText()), language);
    const bool signalling = Combo1_[kSignalling]->currentIndex() != kSignalOff;
    BuildSquelchList();
    SelectPosition(kSquelch, static_cast<int>(SquelchDefaultPosition(tone, signalling)));
}

void ChannelEditLists::RebuildLists() {
    RebuildSquelchList();

    const bool signalling = Combo1_[kSignalling]->currentIndex() != kSignalOff;
    QComboBox* code = Combo1_[kCode];
    code->setVisible(signalling);
    const QString type = Combo1_[kSignalling]->currentText();
    if (type == Str(Text(kOffSignalText, state_.language))) {
        code->hide();
        return;
    }
    // Switching the type shows the code the record holds for the new one.
    const int position =
        Combo1_[kSignalling]->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive);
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
            if (Combo1_[index]->currentIndex() >= 1) {
                SelectPosition(index == kDtmfPttId ? kFiveTonePttId : kDtmfPttId, 0);
            }
            break;
        default:
            break;
    }
}

void ChannelEditLists::Check1_Click(int index) {
    // Reverse and talk around exclude each other.
    if ((index == kReverse || index == kTalkAround) && Check1_[index]->isChecked()) {
        SetCheck(index == kReverse ? kTalkAround : kReverse, false);
    }
}

void ChannelEditLists::SelectPosition(int index, int position) {
    ui::SelectEntry(Combo1_[index], position, [this, index] { Combo1_Click(index); });
}

void ChannelEditLists::SelectText(int index, const QString& text) {
    const int position = Combo1_[index]->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (position >= 0) {
        SelectPosition(index, position);
    } else {
        ui::SelectEntry(Combo1_[index], -1);
    }
}

void ChannelEditLists::SetCheck(int index, bool checked) {
    Check1_[index]->setChecked(checked);
    Check1_Click(index);
}

void ChannelEditLists::SetToneText(int index, const QString& text) {
    static_cast<ui::ToneComboBox*>(Combo1_[index])->SetToneText(text);
}

void ChannelEditLists::NormaliseToneBox(int index, const QString& oldText) {
    const SharedState& s = state_;
    const std::string tone = NormaliseTone(Std(Combo1_[index]->currentText()), Std(oldText),
                                           s.toneTable, s.language, s.numberFormat);
    SetToneText(index, QString::fromStdString(tone));
    // A typed decode tone that comes or goes changes the squelch modes that fit, as a pick
    // from the list does; one tone typed over another keeps the mode chosen.
    if (index == kDecode && DecodeIsTone(tone, s.language) != squelchForTone_) {
        RebuildSquelchList();
    }
}

void ChannelEditLists::EmptyCombo(int index) {
    QComboBox* box = Combo1_[index];
    box->setCurrentIndex(-1);
    if (box->isEditable()) {
        box->setEditText(QString());
    }
}

void ChannelEditLists::PutCells(ChannelCells& cells) const {
    for (int i = kStep; i <= kSignalling; ++i) {
        cells[kColStep + i] = Std(Combo1_[i]->currentText());
    }
}

EditorFields ChannelEditLists::Fields() const {
    const auto position = [this](int index) { return std::max(Combo1_[index]->currentIndex(), 0); };
    EditorFields f;
    f.signalling = static_cast<std::uint8_t>(position(kSignalling));
    f.codePosition = position(kCode);
    f.squelchMode = SquelchModeOf(Std(Combo1_[kSquelch]->currentText()), state_.language);
    f.dtmfPttId = static_cast<std::uint8_t>(position(kDtmfPttId));
    f.fiveTonePttId = static_cast<std::uint8_t>(position(kFiveTonePttId));
    f.scrambler = static_cast<std::uint8_t>(position(kScrambler));
    f.busyLockout = static_cast<std::uint8_t>(position(kBusyLockout));
    f.txOff = Check1_[kTxOff]->isChecked();
    f.compander = Check1_[kCompander]->isChecked();
    f.scanSkip = Check1_[kScanSkip]->isChecked();
    f.reverse = Check1_[kReverse]->isChecked();
    f.talkAround = Check1_[kTalkAround]->isChecked();
    return f;
}

}  // namespace torvane::channels
