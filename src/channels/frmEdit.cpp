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
#include "ui/ChoiceList.h"
#include "ui/FixedDialog.h"
#include "ui/Host.h"
#include "ui/OpenEditors.h"
#include "ui/OutOfRange.h"
#include "ui/SelectOnFocus.h"
#include "ui/Texts.h"
#include "ui/ToneComboBox.h"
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

// One row of the left column: the label's left, top and width, then its field's box.
struct FieldRow {
    int labelLeft, labelTop, labelWidth;
    TwipsBox field;
};
constexpr int kFieldLeft = 2520;
constexpr FieldRow kRows[frmEdit::kLabelCount] = {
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
constexpr TwipsBox kCodeBox{3840, 3935, 855, kComboHeight};  // Combo1(11)
constexpr TwipsBox kCheckBoxes[frmEdit::kCheckCount] = {
    {4800, 315, 2175, kCheckHeight},  {4800, 840, 2175, kCheckHeight},
    {4800, 1365, 2175, kCheckHeight}, {480, 360, 2175, kCheckHeight},  // inside Frame3
    {480, 840, 2175, kCheckHeight},                                    // inside Frame3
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

}  // namespace

frmEdit::frmEdit(ui::Host& host)
    : QDialog(host.DialogOwner(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                      Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                      Qt::WindowCloseButtonHint),
      host_(host) {
    setObjectName(QStringLiteral("frmEdit"));
    setModal(true);
    ui::CountAsEditor(*this);
    const SharedState& s = ui::Shared();
    assert(s.curChannel >= kFirstSlot && s.curChannel <= kSlotCount);
    slot_ = static_cast<ChannelSlot>(std::clamp<int>(s.curChannel, kFirstSlot, kSlotCount));

    LayOut();
    lists_ = new ChannelEditLists(this, Combo1_, Check1_, s, slot_);
    platform::ReleaseWhenFinished(this);

    RefreshEdFace();
    LoadChannelEdit();
}

frmEdit::~frmEdit() = default;

QComboBox* frmEdit::Combo1(int index) const {
    assert(index >= 0 && index < kComboCount);
    return Combo1_[index];
}

QCheckBox* frmEdit::Check1(int index) const {
    assert(index >= 0 && index < kCheckCount);
    return Check1_[index];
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

    // The frequencies are shown with the locale's separator, and typed with it, "." or ",".
    const BoxRule freqRule{NumberRule(ui::Shared().numberFormat), kFreqLength};
    auto* rx = ui::NewTextField(Frame2_, QStringLiteral("txtRXFreq"), freqRule);
    auto* tx = ui::NewTextField(Frame2_, QStringLiteral("txtTxFreq"), freqRule);
    auto* name =
        ui::NewTextField(Frame2_, QStringLiteral("txtAlias"), {kPrintableAsciiRule, kNameLength});
    txtRXFreq_ = rx;
    txtTxFreq_ = tx;
    txtAlias_ = name;
    // Enter moves on, but not from an empty receive box; Esc puts back the name it had.
    connect(rx, &ui::BoundedLineEdit::moveOn, this, [this] {
        if (!txtRXFreq_->text().isEmpty()) {
            MoveOn();
        }
    });
    connect(tx, &ui::BoundedLineEdit::moveOn, this, [this] { MoveOn(); });
    connect(name, &ui::BoundedLineEdit::moveOn, this, [this] { MoveOn(); });
    name->SetEscRestores(true);
    connect(name, &ui::BoundedLineEdit::restore, this,
            [this] { txtAlias_->setText(fields_.Accepted(txtAlias_)); });
    QWidget* fields[kLabelCount] = {txtRXFreq_, txtTxFreq_, txtAlias_};
    for (int i = 0; i < kComboCount; ++i) {
        const QString comboName = QStringLiteral("Combo1_%1").arg(i);
        if (i == kDecode || i == kEncode) {
            auto* tones = ui::NewNamed<ui::ToneComboBox>(Frame2_, comboName);
            connect(tones, &ui::ToneComboBox::moveOn, this, [this] { MoveOn(); });
            connect(tones, &ui::ToneComboBox::restore, this,
                    [tones, this] { tones->setEditText(fields_.Accepted(tones)); });
            ui::SelectAllOnFocus(tones);
            Combo1_[i] = tones;
        } else {
            Combo1_[i] = ui::NewNamed<QComboBox>(Frame2_, comboName);
            ui::IgnoreTyping(Combo1_[i]);
        }
        Combo1_[i]->setMaxVisibleItems(12);
        if (i < kCode) {
            fields[i + 3] = Combo1_[i];
        }
    }

    for (int i = 0; i < kLabelCount; ++i) {
        const FieldRow& row = kRows[i];
        place(fields[i], row.field);
        // Beside the middle of its field, whatever height the style gave that.
        Label1_[i] = ui::NewLabelBeside(Frame2_, QStringLiteral("Label1_%1").arg(i), *fields[i],
                                        row.labelLeft, row.labelWidth, tw(kLabelHeight));
    }
    place(Combo1_[kCode], kCodeBox);

    Frame3_ = ui::NewNamed<QGroupBox>(Frame2_, QStringLiteral("Frame3"));
    Frame3_->setGeometry(tw(kFrame3Box.left), tw(kFrame3Box.top), tw(kFrame3Box.width),
                         tw(kFrame3Box.height));
    for (int i = 0; i < kCheckCount; ++i) {
        Check1_[i] = ui::NewPlaced<QCheckBox>(i < kReverse ? Frame2_ : Frame3_,
                                              QStringLiteral("Check1_%1").arg(i), kCheckBoxes[i]);
    }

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

    // The focus order: down the left column, then the check boxes, then the buttons.
    QWidget* order[] = {txtRXFreq_,
                        txtTxFreq_,
                        txtAlias_,
                        Combo1_[kStep],
                        Combo1_[kBandwidth],
                        Combo1_[kPower],
                        Combo1_[kDecode],
                        Combo1_[kEncode],
                        Combo1_[kSignalling],
                        Combo1_[kCode],
                        Combo1_[kSquelch],
                        Combo1_[kDtmfPttId],
                        Combo1_[kFiveTonePttId],
                        Combo1_[kScrambler],
                        Combo1_[kBusyLockout],
                        Check1_[kTxOff],
                        Check1_[kCompander],
                        Check1_[kScanSkip],
                        Check1_[kReverse],
                        Check1_[kTalkAround],
                        CmdOK_,
                        CmdCannel_};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    for (QWidget* field : order) {
        if (field != CmdOK_ && field != CmdCannel_) {
            field->installEventFilter(this);
        }
    }
    // Installed last, so it sees the focus and the keys first.
    fields_.SetLeaveRule([this](QWidget* field) { return LeaveField(field); });
    for (QWidget* field : order) {
        if (field != CmdOK_ && field != CmdCannel_) {
            fields_.Track(field);
        }
    }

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
        Check1_[i]->setText(Tr(kCheckTexts[i]));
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

    txtRXFreq_->setText(Str(cells_[kColRx]));
    txtTxFreq_->setText(Str(cells_[kColTx]));
    txtAlias_->setText(Str(cells_[kColName]));
    lists_->Load(cells_);
}

void frmEdit::SetFieldsEnabled(bool enabled) {
    txtTxFreq_->setEnabled(enabled);
    txtAlias_->setEnabled(enabled);
    lists_->SetEnabled(enabled);
}

void frmEdit::InitNullChannel() {
    txtTxFreq_->clear();
    lists_->Empty();
    txtAlias_->clear();
    SetFieldsEnabled(false);
    // The dialog's copy of the row; the grid hears of it only on OK.
    for (int col = kColRx; col <= kColSignalling; ++col) {
        cells_[col].clear();
    }
}

void frmEdit::ApplyRxFrequency(const QString& text) {
    SharedState& s = ui::Shared();
    if (text.isEmpty()) {
        txtRXFreq_->clear();
        InitNullChannel();
        return;
    }
    // Only a box that was empty makes a new channel: a channel in use keeps its settings
    // when its frequency is retyped, whatever its decode tone reads as.
    const QString before = fields_.Accepted(txtRXFreq_);
    const FreqEntry entry =
        EnterRxFrequency(Std(text), Std(before), Std(txtTxFreq_->text()), s.limits, s.numberFormat);
    ui::ShowOutOfRange(this, s.language, entry.messages);
    if (entry.outcome == FreqOutcome::Refused) {
        txtRXFreq_->setText(before);
        return;
    }
    txtRXFreq_->setText(Str(entry.rx));
    if (entry.outcome != FreqOutcome::NewChannel) {
        return;
    }
    txtTxFreq_->setText(Str(entry.tx));
    SetFieldsEnabled(true);
    lists_->SetNewChannelDefaults();
}

void frmEdit::ApplyTxFrequency(const QString& text) {
    SharedState& s = ui::Shared();
    const QString encode = Combo1_[kEncode]->currentText();
    const FreqEntry entry = EnterTxFrequency(Std(text), Std(txtRXFreq_->text()), Std(encode),
                                             s.limits, s.numberFormat, s.language);
    ui::ShowOutOfRange(this, s.language, entry.messages);
    switch (entry.outcome) {
        case FreqOutcome::Refused:
            txtTxFreq_->setText(fields_.Accepted(txtTxFreq_));
            return;
        case FreqOutcome::Cleared:
            txtTxFreq_->clear();
            lists_->EmptyCombo(kEncode);
            return;
        default:
            txtTxFreq_->setText(Str(entry.tx));
            if (Str(entry.encode) != encode) {
                lists_->SetToneText(kEncode, Str(entry.encode));
            }
            return;
    }
}

void frmEdit::SaveChannelEdit() {
    SharedState& s = ui::Shared();
    frmChannel& grid = platform::Form<frmChannel>::Get(host_);
    if (txtRXFreq_->text().isEmpty()) {
        // The row goes empty; its empty bit follows at the grid's next store.
        for (int col = kColRx; col <= kColSignalling; ++col) {
            cells_[col].clear();
            grid.setCellText(slot_, col, QString());
        }
        std::ranges::fill(Record(s.image, slot_), 0);
        return;
    }

    cells_[kColRx] = Std(txtRXFreq_->text());
    cells_[kColTx] = Std(txtTxFreq_->text());
    cells_[kColName] = Std(txtAlias_->text());
    lists_->PutCells(cells_);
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
    if (!fields_.LeaveAll()) {
        return;
    }
    SaveChannelEdit();
    accept();
}

void frmEdit::CmdCannel_Click() {
    if (fields_.Busy()) {
        return;
    }
    reject();
}

void frmEdit::done(int result) {
    fields_.Close();
    QDialog::done(result);
}

QWidget* frmEdit::FieldOf(QObject* watched) const {
    if (watched == txtRXFreq_ || watched == txtTxFreq_ || watched == txtAlias_) {
        return static_cast<QWidget*>(watched);
    }
    for (QComboBox* box : Combo1_) {
        if (watched == box) {
            return box;
        }
    }
    for (QCheckBox* check : Check1_) {
        if (watched == check) {
            return check;
        }
    }
    return nullptr;
}

bool frmEdit::LeaveField(QWidget* field) {
    // A frequency left as it was is not checked again: what the program itself stored at a
    // maximum off the raster reads back above it, and passing through must not move it.
    if (field == txtRXFreq_) {
        const QString text = txtRXFreq_->text();
        if (text != fields_.Accepted(txtRXFreq_)) {
            ApplyRxFrequency(text);
        }
    } else if (field == txtTxFreq_) {
        const QString text = txtTxFreq_->text();
        if (text != fields_.Accepted(txtTxFreq_)) {
            ApplyTxFrequency(text);
        }
    } else if (field == txtAlias_) {
        cells_[kColName] = Std(txtAlias_->text());
    } else if (field == Combo1_[kDecode] || field == Combo1_[kEncode]) {
        lists_->NormaliseToneBox(field == Combo1_[kDecode] ? kDecode : kEncode,
                                 fields_.Accepted(field));
    }
    return true;  // no field refuses to be left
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
    if (qobject_cast<QLineEdit*>(field) != nullptr || field == Combo1_[kDecode] ||
        field == Combo1_[kEncode]) {
        return;  // bounded boxes and tone boxes filter their own keys
    }
    if (qobject_cast<QComboBox*>(field) != nullptr) {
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

bool frmEdit::eventFilter(QObject* watched, QEvent* event) {
    QWidget* field = FieldOf(watched);
    if (field == nullptr || event->type() != QEvent::KeyPress) {
        return false;
    }
    bool handled = false;
    FieldKeyPress(field, static_cast<QKeyEvent&>(*event), handled);
    return handled;
}

}  // namespace torvane::channels
