// The DTMF settings dialog: layout, captions and lists, the load from the image and the save of
// OK, the own-ID leave rule with its memory rewrite, and the Special Call button.
#include "signalling/frmDTMF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <cassert>

#include "core/StringTable.h"
#include "platform/ModalDialogs.h"
#include "signalling/SignallingWindows.h"
#include "signalling/frmSpecialDTMF.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/ChoiceList.h"
#include "ui/Host.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::signalling {

namespace {

using ui::TwipsBox;

// Places in twips: left, top, width, height.
constexpr int kWidth = 9120;
constexpr int kHeight = 7920;
constexpr int kLabelHeight = 255;
constexpr int kBoxHeight = 285;
constexpr int kComboHeight = 315;

// The left column: the eleven single settings, one a row, each with its label on its left.
constexpr int kRowTop = 240;
constexpr int kRowPitch = 390;
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 2100;
// Wide enough for the longest entry of either language, "Beep Tone & Respond".
constexpr int kFieldLeft = 2280;
constexpr int kFieldWidth = 2160;
// Then the side tone and the four code boxes, each under its label.
constexpr int kCheckTop = kRowTop + 11 * kRowPitch;
constexpr int kCodeTop = kCheckTop + 375;
constexpr int kCodePitch = 600;
constexpr int kCodeWidth = kFieldLeft + kFieldWidth - kLabelLeft;

// The right column: the frame with the memories, the Special Call button and the hint.
constexpr TwipsBox kFrame2Box{4560, 120, 4440, 6960};
constexpr int kMemTop = 330;
constexpr int kMemPitch = 345;
constexpr int kMemLabelLeft = 180;
constexpr int kMemLabelWidth = 600;
constexpr int kMemBoxLeft = 840;
constexpr int kMemBoxWidth = 3420;
constexpr TwipsBox kCommand1Box{840, kMemTop + 16 * kMemPitch + 60, 1815, 375};
constexpr TwipsBox kHintBox{180, kMemTop + 16 * kMemPitch + 540, 4080, kLabelHeight};
constexpr TwipsBox kOkBox{6000, 7320, 1335, 375};
constexpr TwipsBox kCancelBox{7560, 7320, 1335, 375};

// Label texts by label index (0: a fixed caption, or none).
constexpr std::array<int, 15> kLabelTexts{0,    12016, 1587, 12017, 1225, 1666, 1219, 1854,
                                          1664, 1590,  1593, 1784,  1785, 1868, 1869};
constexpr int kSideToneText = 1490;
constexpr int kSpecialCallText = 1583;
constexpr int kEncodeText = 1215;
constexpr int kFirstMemoryLabel = 15;
constexpr int kHintLabel = 31;

using ui::Str;
using ui::Tr;

std::string Std(const QLineEdit* box) {
    return box->text().toStdString();
}

// The frames, in the order LayOut gives them to the field table.
constexpr int kMainFrame = 0;
constexpr int kMemoryFrame = 1;

using FieldRow = ui::Field<frmDTMF, DtmfDialogFields>;

// Row `row` of the left column, with its label Label1(row) on its left.
constexpr int RowTop(int row) {
    return kRowTop + row * kRowPitch;
}
constexpr ui::FieldPlace Row(int row, int height) {
    return {kMainFrame,
            {kFieldLeft, RowTop(row), kFieldWidth, height},
            {row, {kLabelLeft, RowTop(row) + 30, kLabelWidth, kLabelHeight}}};
}
// A list of the left column, in the row of its number.
template <int i>
constexpr FieldRow Combo() {
    return {.id = i,
            .name = "Combo1",
            .index = i,
            .place = Row(i, kComboHeight),
            .kind = ui::FieldKind::List,
            .flags = ui::kNoneAsFirst | ui::kTallList,
            .position = ui::Bind<&DtmfDialogFields::combo, i>()};
}
// Code box `i` under the side tone, under its label Label1(11 + i).
constexpr ui::FieldPlace Code(int i) {
    const int top = kCodeTop + i * kCodePitch;
    return {kMainFrame,
            {kLabelLeft, top + kLabelHeight + 15, kCodeWidth, kBoxHeight},
            {11 + i, {kLabelLeft, top, kCodeWidth, kLabelHeight}}};
}

}  // namespace

// The memory box Txtdtmf(k) in Frame2, its label on its left.
template <int k>
constexpr frmDTMF::Table::Row frmDTMF::Memory() {
    const int top = kMemTop + k * kMemPitch;
    return {
        .id = kFirstMemory + k,
        .name = "Txtdtmf",
        .index = k,
        .place = {kMemoryFrame,
                  {kMemBoxLeft, top, kMemBoxWidth, kBoxHeight},
                  {kFirstMemoryLabel + k, {kMemLabelLeft, top + 15, kMemLabelWidth, kLabelHeight}}},
        .rule = kLongCodeBox,
        .flags = ui::kCentred,
        .leave = &frmDTMF::LeaveMemory,
        .text = ui::Bind<&DtmfDialogFields::memories, k>()};
}

// In tab order: the left column top to bottom, then the memories.
constexpr frmDTMF::Table::Row frmDTMF::kFields[] = {
    Combo<0>(),
    Combo<1>(),
    // The own ID stands in the row of the list it lacks.
    {.id = kOwnId,
     .name = "TxtID",
     .place = Row(static_cast<int>(kDtmfNoCombo), kBoxHeight),
     .rule = kOwnIdBox,
     .flags = ui::kCentred,
     .leave = &frmDTMF::LeaveOwnId,
     .text = ui::Bind<&DtmfDialogFields::ownId>()},
    Combo<3>(),
    Combo<4>(),
    Combo<5>(),
    Combo<6>(),
    Combo<7>(),
    Combo<8>(),
    Combo<9>(),
    Combo<10>(),
    {.id = kSideTone,
     .name = "Check1",
     .place = {kMainFrame, {kLabelLeft, kCheckTop, kCodeWidth, kLabelHeight}},
     .kind = ui::FieldKind::Check,
     .flags = ui::kCheckEnterMovesOn,
     .checked = ui::Bind<&DtmfDialogFields::sideTone>()},
    {.id = kBot,
     .name = "TxtBot",
     .place = Code(0),
     .rule = kLongCodeBox,
     .flags = ui::kCentred,
     .text = ui::Bind<&DtmfDialogFields::bot>()},
    {.id = kEot,
     .name = "TxtEot",
     .place = Code(1),
     .rule = kLongCodeBox,
     .flags = ui::kCentred,
     .text = ui::Bind<&DtmfDialogFields::eot>()},
    {.id = kInhibitTx,
     .name = "Txtbi",
     .place = Code(2),
     .rule = kShortCodeBox,
     .flags = ui::kCentred,
     .text = ui::Bind<&DtmfDialogFields::inhibitTx>()},
    {.id = kInhibitTxRx,
     .name = "Txtyun",
     .place = Code(3),
     .rule = kShortCodeBox,
     .flags = ui::kCentred,
     .text = ui::Bind<&DtmfDialogFields::inhibitTxRx>()},
    Memory<0>(),
    Memory<1>(),
    Memory<2>(),
    Memory<3>(),
    Memory<4>(),
    Memory<5>(),
    Memory<6>(),
    Memory<7>(),
    Memory<8>(),
    Memory<9>(),
    Memory<10>(),
    Memory<11>(),
    Memory<12>(),
    Memory<13>(),
    Memory<14>(),
    Memory<15>(),
};

void OpenDtmf(ui::Host& host) {
    // The dialog releases itself when it closes.
    QPointer<frmDTMF> dialog = new frmDTMF(host);
    platform::RunModal(*dialog);
}

frmDTMF::frmDTMF(ui::Host& host) : ui::FixedDialog(host, kWidth, kHeight), fields_(*this, kFields) {
    setObjectName(QStringLiteral("frmDTMF"));
    LayOut();
    RefreshDTMF();
}

frmDTMF::~frmDTMF() = default;

QComboBox* frmDTMF::Combo1(int index) const {
    assert(index >= 0 && index < kComboCount && index != static_cast<int>(kDtmfNoCombo));
    return fields_.List(index);
}

QLineEdit* frmDTMF::TxtID() const {
    return fields_.Text(kOwnId);
}
QLineEdit* frmDTMF::TxtBot() const {
    return fields_.Text(kBot);
}
QLineEdit* frmDTMF::TxtEot() const {
    return fields_.Text(kEot);
}
QLineEdit* frmDTMF::Txtbi() const {
    return fields_.Text(kInhibitTx);
}
QLineEdit* frmDTMF::Txtyun() const {
    return fields_.Text(kInhibitTxRx);
}

QLineEdit* frmDTMF::Txtdtmf(int index) const {
    assert(index >= 0 && index < kMemoryCount);
    return fields_.Text(kFirstMemory + index);
}

QLabel* frmDTMF::Label1(int index) const {
    assert(index >= 0 && index < kLabelCount);
    return Label1_[static_cast<std::size_t>(index)];
}

void frmDTMF::LayOut() {
    Frame2_ = ui::NewPlaced<QGroupBox>(this, QStringLiteral("Frame2"), kFrame2Box);
    for (int i = 0; i < kLabelCount; ++i) {
        Label1_[static_cast<std::size_t>(i)] =
            ui::NewNamed<QLabel>(i < kFirstMemoryLabel ? static_cast<QWidget*>(this) : Frame2_,
                                 QStringLiteral("Label1_%1").arg(i));
    }
    const std::array<QWidget*, 2> frames{this, Frame2_};
    fields_.Build(frames, Label1_);

    // Keeps its default focus policy: the click takes the focus, so the memory box being
    // edited is left (and remembered) before the composer opens.
    Command1_ = ui::NewPlaced<QPushButton>(Frame2_, QStringLiteral("Command1"), kCommand1Box);
    connect(Command1_, &QPushButton::clicked, this, &frmDTMF::Command1_Click);
    ui::Place(Label1_[kHintLabel], kHintBox);

    CmdOK_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("CmdOK"), kOkBox);
    connect(CmdOK_, &QPushButton::clicked, this, &frmDTMF::CmdOK_Click);
    CmdCannel_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("CmdCannel"), kCancelBox);
    connect(CmdCannel_, &QPushButton::clicked, this, &frmDTMF::CmdCannel_Click);
}

void frmDTMF::RefreshDTMF() {
    RefreshDTMFFace();
    RefreshDTMFData();
}

void frmDTMF::RefreshDTMFFace() {
    SharedState& s = ui::Shared();
    const std::uint8_t language = EffectiveLanguage(s.language);
    setWindowTitle(QStringLiteral("DTMF"));
    Label1_[0]->setText(QStringLiteral("DTMF ANI"));
    for (std::size_t i = 1; i < kLabelTexts.size(); ++i) {
        Label1_[i]->setText(Tr(kLabelTexts[i]));
    }
    for (int k = 0; k < kMemoryCount; ++k) {
        Label1_[static_cast<std::size_t>(kFirstMemoryLabel + k)]->setText(
            QStringLiteral("M%1").arg(k + 1));
    }
    Label1_[kHintLabel]->setText(Str(DtmfHintText(language)));
    Frame2_->setTitle(QStringLiteral("DTMF") + Tr(kEncodeText));
    Check1()->setText(Tr(kSideToneText));
    Command1_->setText(Tr(kSpecialCallText));
    CmdOK_->setText(Tr(kOkTextId));
    CmdCannel_->setText(Tr(kCancelTextId));

    for (std::size_t i = 0; i < kDtmfComboCount; ++i) {
        if (i != kDtmfNoCombo) {
            QStringList entries;
            for (const std::string& entry :
                 DtmfChoiceEntries(i, language, ui::Shared().numberFormat)) {
                entries << Str(entry);
            }
            ui::FillListByPosition(Combo1(static_cast<int>(i)), entries);
        }
    }

    if (s.dtmfMemIndex >= kDtmfMemoryCount) {
        s.dtmfMemIndex = 0;
    }
}

void frmDTMF::RefreshDTMFData() {
    fields_.Load(LoadDtmfFields(ui::Shared().image));
}

void frmDTMF::SaveData() {
    DtmfDialogFields f;
    fields_.Store(f);
    StoreDtmfFields(ui::Shared().image, f);
}

void frmDTMF::CmdOK_Click() {
    if (!LeaveFields()) {
        return;
    }
    SaveData();
    accept();
}

void frmDTMF::CmdCannel_Click() {
    reject();
}

void frmDTMF::Command1_Click() {
    // The composer reads the own ID and writes the memory last left: every box is left first,
    // a text that came without the focus too.
    if (!LeaveFields()) {
        return;
    }
    // Releases itself when it closes.
    QPointer<frmSpecialDTMF> composer = new frmSpecialDTMF(host(), *this);
    platform::RunModal(*composer);
}

bool frmDTMF::LeaveMemory(int id) {
    ui::Shared().dtmfMemIndex = static_cast<std::uint8_t>(id - kFirstMemory);
    return true;
}

bool frmDTMF::LeaveOwnId(int id) {
    // The memories that hold the ID the box last took follow the new one.
    ui::BoundedLineEdit* box = fields_.Text(id);
    const std::string old = Fields().Accepted(box).toStdString();
    const std::string padded = ZeroFillId(Std(box));
    box->setText(Str(padded));
    if (padded == old) {
        return true;
    }
    std::array<std::string, kDtmfMemoryCount> memories;
    for (int k = 0; k < kMemoryCount; ++k) {
        memories[static_cast<std::size_t>(k)] = Std(Txtdtmf(k));
    }
    const std::array<std::string, kDtmfMemoryCount> before = memories;
    RewriteMemoriesForId(memories, old, padded);
    for (int k = 0; k < kMemoryCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (memories[i] != before[i]) {
            Txtdtmf(k)->setText(Str(memories[i]));
        }
    }
    return true;
}

}  // namespace torvane::signalling
