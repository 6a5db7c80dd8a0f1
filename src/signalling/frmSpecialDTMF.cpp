// The special DTMF call composer: the kind, the other station's ID with its zero fill, and the
// composed code written into the DTMF dialog's memory box last left.
#include "signalling/frmSpecialDTMF.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DtmfRules.h"
#include "core/StringTable.h"
#include "signalling/frmDTMF.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/ChoiceList.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::signalling {

namespace {

using ui::TwipsBox;

// Places in twips: left, top, width, height.
constexpr int kWidth = 4800;
constexpr int kHeight = 2460;
constexpr TwipsBox kFrameBox{120, 60, 4560, 1140};
constexpr TwipsBox kLabel1Box{120, 240, 2400, 255};
constexpr TwipsBox kCombo1Box{120, 600, 2400, 315};
constexpr TwipsBox kOkBox{2940, 200, 1335, 375};
constexpr TwipsBox kCancelBox{2940, 640, 1335, 375};
constexpr TwipsBox kFrame2Box{120, 1260, 4560, 1080};
constexpr TwipsBox kLabel2Box{120, 420, 2400, 255};
constexpr TwipsBox kText1Box{2640, 390, 1635, 285};

constexpr int kCaptionText = 1583;
constexpr int kKindText = 12007;
constexpr int kOtherIdText = 12008;

using ui::Str;
using ui::Tr;

}  // namespace

frmSpecialDTMF::frmSpecialDTMF(ui::Host& host, frmDTMF& caller)
    : ui::FixedDialog(host, kWidth, kHeight), caller_(caller) {
    setObjectName(QStringLiteral("frmSpecialDTMF"));
    KeepTreeSelection();
    LayOut();

    setWindowTitle(Tr(kCaptionText));
    Label1_->setText(Tr(kKindText));
    Label2_->setText(Tr(kOtherIdText));
    CmdOK_->setText(Tr(kOkTextId));
    CmdCannel_->setText(Tr(kCancelTextId));

    ui::FillList(Combo1_, {kDtmfCallKinds.begin(), kDtmfCallKinds.end()});
    ui::SelectEntry(Combo1_, static_cast<int>(DtmfCallKind::Ani), [this] { Combo1_Click(); });
    Text1_->setText(Str(kSpecialCallStartId));
    Frame2_->setVisible(true);
}

frmSpecialDTMF::~frmSpecialDTMF() = default;

QLineEdit* frmSpecialDTMF::Text1() const {
    return Text1_;
}

void frmSpecialDTMF::LayOut() {
    frame_ = ui::NewPlaced<QGroupBox>(this, QStringLiteral("frame"), kFrameBox);
    Label1_ = ui::NewPlaced<QLabel>(frame_, QStringLiteral("Label1"), kLabel1Box);
    Combo1_ = ui::NewPlaced<QComboBox>(frame_, QStringLiteral("Combo1"), kCombo1Box);
    EnterMovesOn(Combo1_);
    ui::OnUserChoice(Combo1_, this, [this] { Combo1_Click(); });
    CmdOK_ = ui::NewPlaced<QPushButton>(frame_, QStringLiteral("CmdOK"), kOkBox);
    connect(CmdOK_, &QPushButton::clicked, this, &frmSpecialDTMF::CmdOK_Click);
    CmdCannel_ = ui::NewPlaced<QPushButton>(frame_, QStringLiteral("CmdCannel"), kCancelBox);
    connect(CmdCannel_, &QPushButton::clicked, this, &frmSpecialDTMF::CmdCannel_Click);

    Frame2_ = ui::NewPlaced<QGroupBox>(this, QStringLiteral("Frame2"), kFrame2Box);
    Label2_ = ui::NewPlaced<QLabel>(Frame2_, QStringLiteral("Label2"), kLabel2Box);
    Text1_ = ui::NewTextField(Frame2_, QStringLiteral("Text1"), kOtherIdBox);
    Text1_->setAlignment(Qt::AlignCenter);
    ui::Place(Text1_, kText1Box);
    connect(Text1_, &ui::BoundedLineEdit::moveOn, this, &frmSpecialDTMF::MoveOn);
    Fields().Track(Text1_);
    Fields().SetLeaveRule([this](QWidget* field) {
        if (field == Text1_) {
            Text1_->setText(Str(ZeroFillId(Text1_->text().toStdString())));
        }
        return true;
    });
}

void frmSpecialDTMF::Combo1_Click() {
    Frame2_->setVisible(Combo1_->currentIndex() == static_cast<int>(DtmfCallKind::Ani));
}

void frmSpecialDTMF::CmdOK_Click() {
    if (!LeaveFields()) {
        return;
    }
    const auto kind = Combo1_->currentIndex() == static_cast<int>(DtmfCallKind::PttId)
                          ? DtmfCallKind::PttId
                          : DtmfCallKind::Ani;
    const std::string code = ComposeDtmfSpecialCall(kind, Text1_->text().toStdString(),
                                                    caller_.TxtID()->text().toStdString());
    caller_.Txtdtmf(ui::Shared().dtmfMemIndex % frmDTMF::kMemoryCount)->setText(Str(code));
    accept();
}

void frmSpecialDTMF::CmdCannel_Click() {
    reject();
}

}  // namespace torvane::signalling
