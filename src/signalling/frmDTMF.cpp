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
#include "ui/SelectOnFocus.h"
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

// The rows of the left column by label, top to bottom; -1 is the own-ID box.
constexpr std::array<int, 11> kRowCombos{0, 1, -1, 3, 4, 5, 6, 7, 8, 9, 10};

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

}  // namespace

void OpenDtmf(ui::Host& host) {
    // The dialog releases itself when it closes.
    QPointer<frmDTMF> dialog = new frmDTMF(host);
    platform::RunModal(*dialog);
}

frmDTMF::frmDTMF(ui::Host& host) : ui::FixedDialog(host, kWidth, kHeight) {
    setObjectName(QStringLiteral("frmDTMF"));
    LayOut();
    RefreshDTMF();
}

frmDTMF::~frmDTMF() = default;

QComboBox* frmDTMF::Combo1(int index) const {
    assert(index >= 0 && index < kComboCount && index != static_cast<int>(kDtmfNoCombo));
    return Combo1_[static_cast<std::size_t>(index)];
}

QLineEdit* frmDTMF::TxtID() const {
    return TxtID_;
}
QLineEdit* frmDTMF::TxtBot() const {
    return TxtBot_;
}
QLineEdit* frmDTMF::TxtEot() const {
    return TxtEot_;
}
QLineEdit* frmDTMF::Txtbi() const {
    return Txtbi_;
}
QLineEdit* frmDTMF::Txtyun() const {
    return Txtyun_;
}

QLineEdit* frmDTMF::Txtdtmf(int index) const {
    assert(index >= 0 && index < kMemoryCount);
    return Txtdtmf_[static_cast<std::size_t>(index)];
}

QLabel* frmDTMF::Label1(int index) const {
    assert(index >= 0 && index < kLabelCount);
    return Label1_[static_cast<std::size_t>(index)];
}

ui::BoundedLineEdit* frmDTMF::MakeBox(const char* name, const BoxRule& rule, QWidget* parent) {
    auto* box = new ui::BoundedLineEdit(rule.chars, static_cast<int>(rule.maxLength), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignCenter);
    ui::SelectAllOnFocus(box);
    connect(box, &ui::BoundedLineEdit::moveOn, this, &frmDTMF::MoveOn);
    Fields().Track(box);
    return box;
}

void frmDTMF::LayOut() {
    const auto label = [this](int index, QWidget* parent, const TwipsBox& place) {
        auto* l = new QLabel(parent);
        l->setObjectName(QStringLiteral("Label1_%1").arg(index));
        ui::Place(l, place);
        Label1_[static_cast<std::size_t>(index)] = l;
    };

    for (std::size_t row = 0; row < kRowCombos.size(); ++row) {
        const int top = kRowTop + static_cast<int>(row) * kRowPitch;
        label(static_cast<int>(row), this, {kLabelLeft, top + 30, kLabelWidth, kLabelHeight});
        if (kRowCombos[row] < 0) {
            TxtID_ = MakeBox("TxtID", kOwnIdBox, this);
            ui::Place(TxtID_, {kFieldLeft, top, kFieldWidth, kBoxHeight});
        } else {
            auto* box = new QComboBox(this);
            box->setObjectName(QStringLiteral("Combo1_%1").arg(kRowCombos[row]));
            box->setEditable(false);
            box->setMaxVisibleItems(12);
            ui::Place(box, {kFieldLeft, top, kFieldWidth, kComboHeight});
            ui::IgnoreTyping(box);
            EnterMovesOn(box);
            Combo1_[static_cast<std::size_t>(kRowCombos[row])] = box;
        }
    }

    Check1_ = new QCheckBox(this);
    Check1_->setObjectName(QStringLiteral("Check1"));
    ui::Place(Check1_, {kLabelLeft, kCheckTop, kCodeWidth, kLabelHeight});
    EnterMovesOn(Check1_);

    const std::array<std::pair<const char*, BoxRule>, 4> codes{{
        {"TxtBot", kLongCodeBox},
        {"TxtEot", kLongCodeBox},
        {"Txtbi", kShortCodeBox},
        {"Txtyun", kShortCodeBox},
    }};
    std::array<ui::BoundedLineEdit*, 4> codeBoxes{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int top = kCodeTop + static_cast<int>(i) * kCodePitch;
        label(11 + static_cast<int>(i), this, {kLabelLeft, top, kCodeWidth, kLabelHeight});
        codeBoxes[i] = MakeBox(codes[i].first, codes[i].second, this);
        ui::Place(codeBoxes[i], {kLabelLeft, top + kLabelHeight + 15, kCodeWidth, kBoxHeight});
    }
    TxtBot_ = codeBoxes[0];
    TxtEot_ = codeBoxes[1];
    Txtbi_ = codeBoxes[2];
    Txtyun_ = codeBoxes[3];

    Frame2_ = ui::NewPlaced<QGroupBox>(this, QStringLiteral("Frame2"), kFrame2Box);
    for (int k = 0; k < kMemoryCount; ++k) {
        const int top = kMemTop + k * kMemPitch;
        label(kFirstMemoryLabel + k, Frame2_,
              {kMemLabelLeft, top + 15, kMemLabelWidth, kLabelHeight});
        const QByteArray name = QStringLiteral("Txtdtmf_%1").arg(k).toLatin1();
        Txtdtmf_[static_cast<std::size_t>(k)] = MakeBox(name.constData(), kLongCodeBox, Frame2_);
        ui::Place(Txtdtmf_[static_cast<std::size_t>(k)],
                  {kMemBoxLeft, top, kMemBoxWidth, kBoxHeight});
    }

    // Keeps its default focus policy: the click takes the focus, so the memory box being
    // edited is left (and remembered) before the composer opens.
    Command1_ = ui::NewPlaced<QPushButton>(Frame2_, QStringLiteral("Command1"), kCommand1Box);
    connect(Command1_, &QPushButton::clicked, this, &frmDTMF::Command1_Click);
    label(kHintLabel, Frame2_, kHintBox);

    CmdOK_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("CmdOK"), kOkBox);
    connect(CmdOK_, &QPushButton::clicked, this, &frmDTMF::CmdOK_Click);
    CmdCannel_ = ui::NewPlaced<QPushButton>(this, QStringLiteral("CmdCannel"), kCancelBox);
    connect(CmdCannel_, &QPushButton::clicked, this, &frmDTMF::CmdCannel_Click);

    Fields().SetLeaveRule([this](QWidget* field) { return LeaveField(field); });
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
    Check1_->setText(Tr(kSideToneText));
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
            ui::FillListByPosition(Combo1_[i], entries);
        }
    }

    if (s.dtmfMemIndex >= kDtmfMemoryCount) {
        s.dtmfMemIndex = 0;
    }
}

void frmDTMF::RefreshDTMFData() {
    const DtmfDialogFields f = LoadDtmfFields(ui::Shared().image);
    for (std::size_t i = 0; i < kDtmfComboCount; ++i) {
        if (i != kDtmfNoCombo) {
            ui::SelectEntry(Combo1_[i], f.combo[i]);
        }
    }
    TxtID_->setText(Str(f.ownId));
    Check1_->setChecked(f.sideTone);
    TxtBot_->setText(Str(f.bot));
    TxtEot_->setText(Str(f.eot));
    Txtbi_->setText(Str(f.inhibitTx));
    Txtyun_->setText(Str(f.inhibitTxRx));
    for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) {
        Txtdtmf_[k]->setText(Str(f.memories[k]));
    }
}

void frmDTMF::SaveData() {
    DtmfDialogFields f;
    for (std::size_t i = 0; i < kDtmfComboCount; ++i) {
        if (i != kDtmfNoCombo) {
            f.combo[i] = Combo1_[i]->currentIndex() < 0 ? 0 : Combo1_[i]->currentIndex();
        }
    }
    f.ownId = Std(TxtID_);
    f.sideTone = Check1_->isChecked();
    f.bot = Std(TxtBot_);
    f.eot = Std(TxtEot_);
    f.inhibitTx = Std(Txtbi_);
    f.inhibitTxRx = Std(Txtyun_);
    for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) {
        f.memories[k] = Std(Txtdtmf_[k]);
    }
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

bool frmDTMF::LeaveField(QWidget* field) {
    if (field == TxtID_) {
        LeaveTxtID();
        return true;
    }
    for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) {
        if (field == Txtdtmf_[k]) {
            ui::Shared().dtmfMemIndex = static_cast<std::uint8_t>(k);
        }
    }
    return true;
}

void frmDTMF::LeaveTxtID() {
    // The memories that hold the ID the box last took follow the new one.
    const std::string old = Fields().Accepted(TxtID_).toStdString();
    const std::string padded = ZeroFillId(Std(TxtID_));
    TxtID_->setText(Str(padded));
    if (padded == old) {
        return;
    }
    std::array<std::string, kDtmfMemoryCount> memories;
    for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) {
        memories[k] = Std(Txtdtmf_[k]);
    }
    const std::array<std::string, kDtmfMemoryCount> before = memories;
    RewriteMemoriesForId(memories, old, padded);
    for (std::size_t k = 0; k < kDtmfMemoryCount; ++k) {
        if (memories[k] != before[k]) {
            Txtdtmf_[k]->setText(Str(memories[k]));
        }
    }
}

}  // namespace torvane::signalling
