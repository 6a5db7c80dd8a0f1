// The special DTMF call composer: the kind, the other station's ID with its zero fill, and the
// composed code written into the DTMF dialog's memory box last left.
#include "signalling/frmSpecialDTMF.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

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

// The frames, in the order LayOut gives them to the field table.
constexpr int kFrame = 0;
constexpr int kFrame2 = 1;

using ui::Str;
using ui::Tr;

}  // namespace

// In tab order, which takes OK and Cancel between them.
constexpr frmSpecialDTMF::Table::Row frmSpecialDTMF::kFields[] = {
    {.id = kKind,
     .name = "Combo1",
     .place = {kFrame, kCombo1Box, {0, kLabel1Box}},
     .kind = ui::FieldKind::List,
     .flags = ui::kTypingSearches,
     .choice = &frmSpecialDTMF::Combo1_Click,
     .position = {[](const Call& c) { return static_cast<int>(c.kind); },
                  [](Call& c, int p) {
                      c.kind = p == static_cast<int>(DtmfCallKind::PttId) ? DtmfCallKind::PttId
                                                                          : DtmfCallKind::Ani;
                  }}},
    {.id = kOtherId,
     .name = "Text1",
     .place = {kFrame2, kText1Box, {1, kLabel2Box}},
     .rule = kOtherIdBox,
     .flags = ui::kCentred,
     .leave = &frmSpecialDTMF::LeaveOtherId,
     .text = ui::Bind<&Call::otherId>()},
};

frmSpecialDTMF::frmSpecialDTMF(ui::Host& host, frmDTMF& caller)
    : ui::FixedDialog(host, kWidth, kHeight), caller_(caller), fields_(*this, kFields) {
    setObjectName(QStringLiteral("frmSpecialDTMF"));
    KeepTreeSelection();
    LayOut();

    setWindowTitle(Tr(kCaptionText));
    Label1_->setText(Tr(kKindText));
    Label2_->setText(Tr(kOtherIdText));
    CmdOK_->setText(Tr(kOkTextId));
    CmdCannel_->setText(Tr(kCancelTextId));

    ui::FillList(Combo1(), {kDtmfCallKinds.begin(), kDtmfCallKinds.end()});
    fields_.Load({DtmfCallKind::Ani, std::string(kSpecialCallStartId)});
    Frame2_->setVisible(true);
}

frmSpecialDTMF::~frmSpecialDTMF() = default;

QLineEdit* frmSpecialDTMF::Text1() const {
    return fields_.Text(kOtherId);
}

void frmSpecialDTMF::LayOut() {
    frame_ = ui::NewPlaced<QGroupBox>(this, QStringLiteral("frame"), kFrameBox);
    Label1_ = ui::NewNamed<QLabel>(frame_, QStringLiteral("Label1"));
    Frame2_ = ui::NewPlaced<QGroupBox>(this, QStringLiteral("Frame2"), kFrame2Box);
    Label2_ = ui::NewNamed<QLabel>(Frame2_, QStringLiteral("Label2"));
    const std::array<QWidget*, 2> frames{frame_, Frame2_};
    const std::array<QLabel*, 2> labels{Label1_, Label2_};
    fields_.Build(frames, labels);

    CmdOK_ = ui::NewPlaced<QPushButton>(frame_, QStringLiteral("CmdOK"), kOkBox);
    connect(CmdOK_, &QPushButton::clicked, this, &frmSpecialDTMF::CmdOK_Click);
    CmdCannel_ = ui::NewPlaced<QPushButton>(frame_, QStringLiteral("CmdCannel"), kCancelBox);
    connect(CmdCannel_, &QPushButton::clicked, this, &frmSpecialDTMF::CmdCannel_Click);
    // Tab goes from the kind to OK and Cancel, then into the other station's ID.
    setTabOrder(Combo1(), CmdOK_);
    setTabOrder(CmdOK_, CmdCannel_);
}

void frmSpecialDTMF::Combo1_Click() {
    Frame2_->setVisible(Combo1()->currentIndex() == static_cast<int>(DtmfCallKind::Ani));
}

bool frmSpecialDTMF::LeaveOtherId(int id) {
    ui::BoundedLineEdit* box = fields_.Text(id);
    box->setText(Str(ZeroFillId(box->text().toStdString())));
    return true;
}

void frmSpecialDTMF::CmdOK_Click() {
    if (!LeaveFields()) {
        return;
    }
    Call call;
    fields_.Store(call);
    const std::string code =
        ComposeDtmfSpecialCall(call.kind, call.otherId, caller_.TxtID()->text().toStdString());
    caller_.Txtdtmf(ui::Shared().dtmfMemIndex % frmDTMF::kMemoryCount)->setText(Str(code));
    accept();
}

void frmSpecialDTMF::CmdCannel_Click() {
    reject();
}

}  // namespace torvane::signalling
