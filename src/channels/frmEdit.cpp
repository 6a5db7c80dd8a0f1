// The channel editor dialog: its layout, the load from the grid row and the record, the key
// filters and leave rules of its fields, and the save of OK. The lists are ChannelEditLists.
#include "channels/frmEdit.h"

#include <algorithm>
#include <cassert>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "channels/frmChannel.h"
#include "core/ChannelEditRules.h"
#include "core/FrequencyEntry.h"
#include "core/StringTable.h"
#include "platform/Fonts.h"
#include "platform/Form.h"
#include "platform/Keys.h"
#include "platform/Twips.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/FixedDialog.h"
#include "ui/Host.h"
#include "ui/OpenEditors.h"
#include "ui/OutOfRange.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::channels {

using namespace editbox;

namespace {

// Places in twips, as the window has always been laid out: left, top, width, height.
using ui::TwipsBox;
constexpr int kClientWidth = 8160;
constexpr int kClientHeight = 6930;
constexpr int kLabelHeight = 255;
constexpr int kTextHeight = 270;
constexpr int kComboHeight = 300;
constexpr int kCheckHeight = 255;

// The frames, in the order LayOut gives them to the field table.
constexpr int kMainFrame = 0;  // Frame2, which fills the window
constexpr int kFlagFrame = 1;  // Frame3, around reverse and talk around

// One row of the left column: the label's left, top and width, then its field's box.
struct LeftRow {
    int labelLeft, labelTop, labelWidth;
    TwipsBox field;
};
constexpr int kFieldLeft = 2520;
constexpr LeftRow kRows[frmEdit::kLabelCount] = {
    {720, 300, 1575, {kFieldLeft, 265, 1335, kTextHeight}},     // receive frequency
    {720, 765, 1575, {kFieldLeft, 705, 1335, kTextHeight}},     // transmit frequency
    {720, 1230, 1575, {kFieldLeft, 1145, 1335, kTextHeight}},   // name
    {720, 1695, 1575, {kFieldLeft, 1585, 1335, kComboHeight}},  // Combo1(0) step
    {720, 2145, 1575, {kFieldLeft, 2055, 1335, kComboHeight}},  // Combo1(1) bandwidth
    {720, 2610, 1575, {kFieldLeft, 2525, 1335, kComboHeight}},  // Combo1(2) power
    {720, 3075, 1575, {kFieldLeft, 3000, 1335, kComboHeight}},  // Combo1(3) decode tone
    {720, 3540, 1575, {kFieldLeft, 3480, 1335, kComboHeight}},  // Combo1(4) encode tone
    {720, 4005, 1575, {kFieldLeft, 3935, 1335, kComboHeight}},  // Combo1(5) signalling
    {720, 4470, 1575, {kFieldLeft, 4405, 2775, kComboHeight}},  // Combo1(6) squelch
    {720, 4935, 1575, {kFieldLeft, 4875, 2175, kComboHeight}},  // Combo1(7) DTMF PTT ID
    {720, 5400, 1575, {kFieldLeft, 5345, 2175, kComboHeight}},  // Combo1(8) 5Tone PTT ID
    {720, 5850, 1575, {kFieldLeft, 5815, 1335, kComboHeight}},  // Combo1(9) scrambler
    {120, 6330, 2175, {kFieldLeft, 6285, 1335, kComboHeight}},  // Combo1(10) lock-out
};
// Row i of the left column: its field beside Label1(i), on the middle of the field.
constexpr ui::FieldPlace Left(int i) {
    const LeftRow& row = kRows[i];
    return {kMainFrame,
            row.field,
            {i, {row.labelLeft, row.labelTop, row.labelWidth, kLabelHeight}, true}};
}
constexpr ui::FieldPlace kCodePlace{kMainFrame, {3840, 3935, 855, kComboHeight}};  // Combo1(11)
constexpr ui::FieldPlace kCheckPlaces[frmEdit::kCheckCount] = {
    {kMainFrame, {4800, 315, 2175, kCheckHeight}},  {kMainFrame, {4800, 840, 2175, kCheckHeight}},
    {kMainFrame, {4800, 1365, 2175, kCheckHeight}}, {kFlagFrame, {480, 360, 2175, kCheckHeight}},
    {kFlagFrame, {480, 840, 2175, kCheckHeight}},
};
constexpr TwipsBox kFrame3Box{4320, 1920, 3135, 1335};
constexpr TwipsBox kOkBox{4560, 6240, 1335, 375};
constexpr TwipsBox kCancelBox{6240, 6240, 1335, 375};

// Texts.
constexpr int kTitleText = 1624;
constexpr int kLabelTexts[frmEdit::kLabelCount] = {1626, 1629, 1349, 1357, 1417, 1631, 1627,
                                                   1630, 1125, 1532, 0,    0,    1533, 1534};
constexpr const char* kFixedLabels[frmEdit::kLabelCount] = {
    nullptr, nullptr, nullptr, nullptr,       nullptr,        nullptr, nullptr,
    nullptr, nullptr, nullptr, "DTMF PTT ID", "5Tone PTT ID", nullptr, nullptr};
constexpr int kCheckTexts[frmEdit::kCheckCount] = {1535, 1536, 1537, 1538, 1539};

constexpr int kFreqLength = 9;
constexpr int kNameLength = 7;

constexpr const char* kButtonFont = "Times New Roman";
constexpr double kButtonPointSize = 10.5;

// The characters of key events, as the old program's KeyPress handlers saw them.
using platform::kBackspace;
using platform::kEnter;
using platform::kEscape;
using platform::KeyAscii;

using ui::Std;
using ui::Str;
using ui::Tr;

// A grid cell of the dialog's copy of the row.
template <int col>
constexpr auto Cell() {
    return ui::BindIn<ChannelCells, col>();
}

}  // namespace

// Combo1(0) to (5) show grid cells 4 to 9; the others, the record's fields, are the lists'.
template <int index>
constexpr frmEdit::Table::Row frmEdit::ListRow(const ui::FieldPlace& place) {
    Table::Row row{.id = index,
                   .name = "Combo1",
                   .index = index,
                   .place = place,
                   .kind = ui::FieldKind::List,
                   .flags = ui::kTracked | ui::kTallList,
                   .choice = &frmEdit::Combo1_Click<index>};
    if constexpr (index <= kSignalling) {
        row.text = Cell<kColStep + index>();
    }
    return row;
}

// Esc puts back the tone the box had when it got the focus.
template <int index>
constexpr frmEdit::Table::Row frmEdit::ToneRow(const ui::FieldPlace& place) {
    return {.id = index,
            .name = "Combo1",
            .index = index,
            .place = place,
            .kind = ui::FieldKind::ToneList,
            .flags = ui::kEscRestores | ui::kTallList,
            .leave = &frmEdit::LeaveTone,
            .choice = &frmEdit::Combo1_Click<index>,
            .text = Cell<kColStep + index>()};
}

// Enter moves on from a check box too.
template <int index>
constexpr frmEdit::Table::Row frmEdit::CheckRow(const ui::FieldPlace& place) {
    return {.id = kFirstCheck + index,
            .name = "Check1",
            .index = index,
            .place = place,
            .kind = ui::FieldKind::Check,
            .flags = ui::kTracked | ui::kCheckEnterMovesOn};
}

// In tab order: down the left column, the code beside the signalling type, the check boxes.
constexpr frmEdit::Table::Row frmEdit::kFields[] = {
    {.id = kRxBox,
     .name = "txtRXFreq",
     .place = Left(0),
     .ruleOf = &frmEdit::FreqRule,
     .leave = &frmEdit::LeaveRx,
     .text = Cell<kColRx>()},
    {.id = kTxBox,
     .name = "txtTxFreq",
     .place = Left(1),
     .ruleOf = &frmEdit::FreqRule,
     .leave = &frmEdit::LeaveTx,
     .text = Cell<kColTx>()},
    // Esc puts back the name it had.
    {.id = kNameBox,
     .name = "txtAlias",
     .place = Left(2),
     .rule = {kPrintableAsciiRule, kNameLength},
     .flags = ui::kEscRestores,
     .leave = &frmEdit::LeaveName,
     .text = Cell<kColName>()},
    ListRow<kStep>(Left(3)),
    ListRow<kBandwidth>(Left(4)),
    ListRow<kPower>(Left(5)),
    ToneRow<kDecode>(Left(6)),
    ToneRow<kEncode>(Left(7)),
    ListRow<kSignalling>(Left(8)),
    ListRow<kCode>(kCodePlace),
    ListRow<kSquelch>(Left(9)),
    ListRow<kDtmfPttId>(Left(10)),
    ListRow<kFiveTonePttId>(Left(11)),
    ListRow<kScrambler>(Left(12)),
    ListRow<kBusyLockout>(Left(13)),
    CheckRow<kTxOff>(kCheckPlaces[kTxOff]),
    CheckRow<kCompander>(kCheckPlaces[kCompander]),
    CheckRow<kScanSkip>(kCheckPlaces[kScanSkip]),
    CheckRow<kReverse>(kCheckPlaces[kReverse]),
    CheckRow<kTalkAround>(kCheckPlaces[kTalkAround]),
};

frmEdit::frmEdit(ui::Host& host)
    : QDialog(host.DialogOwner(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                      Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowCloseButtonHint),
      host_(host),
      fields_(*this, kFields) {
    setObjectName(QStringLiteral("frmEdit"));
    setModal(true);
    ui::CountAsEditor(*this);
    const SharedState& s = ui::Shared();
    assert(s.curChannel >= kFirstSlot && s.curChannel <= kSlotCount);
    slot_ = static_cast<ChannelSlot>(std::clamp<int>(s.curChannel, kFirstSlot, kSlotCount));

    LayOut();
    lists_ = new ChannelEditLists(
        this, {[this](int i) { return Combo1(i); }, [this](int i) { return Check1(i); }}, s, slot_);
    platform::ReleaseWhenFinished(this);

    RefreshEdFace();
    LoadChannelEdit();
}

frmEdit::~frmEdit() = default;

QComboBox* frmEdit::Combo1(int index) const {
    assert(index >= 0 && index < kComboCount);
    return fields_.List(index);
}

QCheckBox* frmEdit::Check1(int index) const {
    assert(index >= 0 && index < kCheckCount);
    return fields_.Check(kFirstCheck + index);
}

BoxRule frmEdit::FreqRule() const {
    return {NumberRule(ui::Shared().numberFormat), kFreqLength};
}

template <int index>
void frmEdit::Combo1_Click() {
    lists_->Combo1_Click(index);
}

QLabel* frmEdit::Label1(int index) const {
    assert(index >= 0 && index < kLabelCount);
    return Label1_[index];
}

void frmEdit::LayOut() {
    const auto tw = [this](int twips) { return platform::TwipsToPixels(twips, this); };
    const auto place = [](QWidget* w, const TwipsBox& b) { ui::Place(w, b); };
    setFixedSize(tw(kClientWidth), tw(kClientHeight));

    Frame2_ = ui::NewNamed<QGroupBox>(this, QStringLiteral("Frame2"));
    Frame2_->setGeometry(0, 0, tw(kClientWidth), tw(kClientHeight));
    Frame3_ = ui::NewNamed<QGroupBox>(Frame2_, QStringLiteral("Frame3"));
    Frame3_->setGeometry(tw(kFrame3Box.left), tw(kFrame3Box.top), tw(kFrame3Box.width),
                         tw(kFrame3Box.height));
    for (int i = 0; i < kLabelCount; ++i) {
        Label1_[i] = ui::NewNamed<QLabel>(Frame2_, QStringLiteral("Label1_%1").arg(i));
        Label1_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Every field takes the dialog's key rules before the tracker, which sees the keys first.
    const std::array<QWidget*, 2> frames{Frame2_, Frame3_};
    fields_.Build(frames, Label1_,
                  {tracker_, [this](QWidget* field) { field->installEventFilter(this); },
                   [this] { MoveOn(); }});
    // Enter moves on, but not from an empty receive box.
    ui::BoundedLineEdit* rx = fields_.Text(kRxBox);
    connect(rx, &ui::BoundedLineEdit::moveOn, this, [this, rx] {
        if (!rx->text().isEmpty()) {
            MoveOn();
        }
    });
    for (const int id : {kTxBox, kNameBox}) {
        connect(fields_.Text(id), &ui::BoundedLineEdit::moveOn, this, [this] { MoveOn(); });
    }

    // Made after the fields, so that Tab reaches them last.
    const QFont buttonFont =
        platform::DesignFont(QString::fromLatin1(kButtonFont), kButtonPointSize);
    CmdOK_ = ui::NewNamed<QPushButton>(Frame2_, QStringLiteral("CmdOK"));
    CmdCannel_ = ui::NewNamed<QPushButton>(Frame2_, QStringLiteral("CmdCannel"));
    for (QPushButton* button : {CmdOK_, CmdCannel_}) {
        // Enter moves on from field to field; it never presses a button.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setFont(buttonFont);
    }
    place(CmdOK_, kOkBox);
    place(CmdCannel_, kCancelBox);

    connect(CmdOK_, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCannel_, &QPushButton::clicked, this, [this] { CmdCannel_Click(); });
}

void frmEdit::RefreshEdFace() {
    setWindowTitle(Tr(kTitleText));
    for (int i = 0; i < kLabelCount; ++i) {
        Label1_[i]->setText(kFixedLabels[i] != nullptr ? QString::fromLatin1(kFixedLabels[i])
                                                       : Tr(kLabelTexts[i]));
    }
    for (int i = 0; i < kCheckCount; ++i) {
        Check1(i)->setText(Tr(kCheckTexts[i]));
    }
    CmdOK_->setText(Tr(kOkTextId));
    CmdCannel_->setText(Tr(kCancelTextId));

    lists_->FillFixedLists();
}

void frmEdit::LoadChannelEdit() {
    frmChannel& grid = platform::Form<frmChannel>::Get(host_);
    for (int col = kColRx; col <= kColSignalling; ++col) {
        cells_[col] = Std(grid.cellText(slot_, col));
    }

    fields_.Load(cells_);
    lists_->LoadRecord();
}

void frmEdit::SetFieldsEnabled(bool enabled) {
    fields_.Text(kTxBox)->setEnabled(enabled);
    fields_.Text(kNameBox)->setEnabled(enabled);
    lists_->SetEnabled(enabled);
}

void frmEdit::InitNullChannel() {
    fields_.Text(kTxBox)->clear();
    lists_->Empty();
    fields_.Text(kNameBox)->clear();
    SetFieldsEnabled(false);
    // The dialog's copy of the row; the grid hears of it only on OK.
    for (int col = kColRx; col <= kColSignalling; ++col) {
        cells_[col].clear();
    }
}

void frmEdit::ApplyRxFrequency(const QString& text) {
    SharedState& s = ui::Shared();
    ui::BoundedLineEdit* rx = fields_.Text(kRxBox);
    if (text.isEmpty()) {
        rx->clear();
        InitNullChannel();
        return;
    }
    // Only a box that was empty makes a new channel: a channel in use keeps its settings
    // when its frequency is retyped, whatever its decode tone reads as.
    ui::BoundedLineEdit* tx = fields_.Text(kTxBox);
    const QString before = tracker_.Accepted(rx);
    const FreqEntry entry =
        EnterRxFrequency(Std(text), Std(before), Std(tx->text()), s.limits, s.numberFormat);
    ui::ShowOutOfRange(this, s.language, entry.messages);
    if (entry.outcome == FreqOutcome::Refused) {
        rx->setText(before);
        return;
    }
    rx->setText(Str(entry.rx));
    if (entry.outcome != FreqOutcome::NewChannel) {
        return;
    }
    tx->setText(Str(entry.tx));
    SetFieldsEnabled(true);
    lists_->SetNewChannelDefaults();
}

void frmEdit::ApplyTxFrequency(const QString& text) {
    SharedState& s = ui::Shared();
    ui::BoundedLineEdit* tx = fields_.Text(kTxBox);
    const QString encode = Combo1(kEncode)->currentText();
    const FreqEntry entry = EnterTxFrequency(Std(text), Std(fields_.Text(kRxBox)->text()),
                                             Std(encode), s.limits, s.numberFormat, s.language);
    ui::ShowOutOfRange(this, s.language, entry.messages);
    switch (entry.outcome) {
        case FreqOutcome::Refused:
            tx->setText(tracker_.Accepted(tx));
            return;
        case FreqOutcome::Cleared:
            tx->clear();
            lists_->EmptyCombo(kEncode);
            return;
        default:
            tx->setText(Str(entry.tx));
            if (Str(entry.encode) != encode) {
                lists_->SetToneText(kEncode, Str(entry.encode));
            }
            return;
    }
}

void frmEdit::SaveChannelEdit() {
    SharedState& s = ui::Shared();
    frmChannel& grid = platform::Form<frmChannel>::Get(host_);
    if (fields_.Text(kRxBox)->text().isEmpty()) {
        // The row goes empty; its empty bit follows at the grid's next store.
        for (int col = kColRx; col <= kColSignalling; ++col) {
            cells_[col].clear();
            grid.setCellText(slot_, col, QString());
        }
        std::ranges::fill(Record(s.image, slot_), 0);
        return;
    }

    fields_.Store(cells_);
    for (int col = kColRx; col <= kColSignalling; ++col) {
        grid.setCellText(slot_, col, Str(cells_[col]));
    }

    StoreEditorFields(s.image, slot_, lists_->Fields());
    // The store writes what the grid shows and keeps the bits written above.
    grid.SaveData();
}

void frmEdit::CmdOK_Click() {
    // Every box's leave rule first, also of a text that came without the focus (an assistive
    // technology, a script), so that the grid shows what the image will hold. A box of a
    // leave rule that is still open is no time to save.
    if (!tracker_.LeaveAll()) {
        return;
    }
    SaveChannelEdit();
    accept();
}

void frmEdit::CmdCannel_Click() {
    if (tracker_.Busy()) {
        return;
    }
    reject();
}

void frmEdit::done(int result) {
    tracker_.Close();
    QDialog::done(result);
}

// A frequency left as it was is not checked again: what the program itself stored at a
// maximum off the raster reads back above it, and passing through must not move it.
bool frmEdit::LeaveRx(int id) {
    const QString text = fields_.Text(id)->text();
    if (text != tracker_.Accepted(fields_.Box(id))) {
        ApplyRxFrequency(text);
    }
    return true;
}

bool frmEdit::LeaveTx(int id) {
    const QString text = fields_.Text(id)->text();
    if (text != tracker_.Accepted(fields_.Box(id))) {
        ApplyTxFrequency(text);
    }
    return true;
}

bool frmEdit::LeaveName(int id) {
    cells_[kColName] = Std(fields_.Text(id)->text());
    return true;
}

bool frmEdit::LeaveTone(int id) {
    lists_->NormaliseToneBox(id, tracker_.Accepted(fields_.Box(id)));
    return true;
}

void frmEdit::MoveOn() {
    focusNextChild();
}

void frmEdit::FieldKeyPress(QWidget* field, QKeyEvent& key, bool& handled) {
    const int c = KeyAscii(key);
    handled = false;
    if (c == 0) {
        return;  // the control's own keys: arrows, Tab, Delete
    }
    auto* list = qobject_cast<QComboBox*>(field);
    if (qobject_cast<QLineEdit*>(field) != nullptr || (list != nullptr && list->isEditable())) {
        return;  // bounded boxes and tone boxes filter their own keys
    }
    if (list != nullptr) {
        // Typing never changes a list's choice; Esc goes on to the dialog.
        handled = c != kBackspace && c != kEscape;
        if (c == kEnter) {
            MoveOn();
        }
        return;
    }
    if (c == kEnter) {  // a check box
        handled = true;
        MoveOn();
    }
}

void frmEdit::keyPressEvent(QKeyEvent* event) {
    const int c = KeyAscii(*event);
    if (c == kEnter || c == kEscape) {
        // Enter in a field moves on (the fields take it first), on a button presses it.
        event->accept();
        if (ui::PressFocusedButtonOnEnter(*event, *this)) {
            return;
        }
        if (ui::EscapeCancels(*event, *this)) {
            CmdCannel_Click();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only the fields are watched: the table gave each the dialog's key rules as it made it.
bool frmEdit::eventFilter(QObject* watched, QEvent* event) {
    auto* field = qobject_cast<QWidget*>(watched);
    if (field == nullptr || event->type() != QEvent::KeyPress) {
        return false;
    }
    bool handled = false;
    FieldKeyPress(field, static_cast<QKeyEvent&>(*event), handled);
    return handled;
}

}  // namespace torvane::channels
