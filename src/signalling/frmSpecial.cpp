// The composers' shared design: layout, call types, the ID boxes' leave message, OK; and the
// begin/end code composer's delivery into the five-tone dialog's code boxes.
#include "signalling/frmSpecial.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/CharRules.h"
#include "core/StringTable.h"
#include "platform/MessageBox.h"
#include "signalling/frm5Tone.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/ChoiceList.h"
#include "ui/SelectOnFocus.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::signalling {

namespace {

using ui::TwipsBox;

constexpr int kWidth = 7275;
constexpr int kHeight = 3240;
constexpr int kLabelHeight = 255;
constexpr int kBoxHeight = 300;
constexpr int kFrameWidth = 7095;
constexpr TwipsBox kFrame2{90, 2160, kFrameWidth, 975};
constexpr TwipsBox kLabel2{960, 780, 2055, kLabelHeight};
constexpr TwipsBox kOk{2760, 1440, 1335, 375};
constexpr TwipsBox kCancel{4320, 1440, 1335, 375};
constexpr TwipsBox kIdLabel{120, 360, 1935, kLabelHeight};
constexpr TwipsBox kIdBox{2280, 300, 1215, kBoxHeight};
constexpr TwipsBox kSecondLabel{3480, 360, 1335, kLabelHeight};
constexpr TwipsBox kMessageBox{4920, 300, 2055, kBoxHeight};
constexpr TwipsBox kSeparatorBox{4920, 300, 1215, kBoxHeight};

constexpr int kTitleText = 1583;
constexpr int kChooseTypeText = 12007;
constexpr int kOtherSideText = 12008;
constexpr int kMessageText = 12009;
constexpr int kCharacterText = 12010;
constexpr int kSendMessageText = 12011;
constexpr int kBotText = 1784;
constexpr int kEotText = 1785;
constexpr int kIdLengthText = 12006;
constexpr int kCautionText = 1655;
constexpr int kAniSeparator = 4;  // "D"
constexpr int kIdBoxLength = 5;

using ui::Str;

}  // namespace

SpecialCallComposer::SpecialCallComposer(ui::Host& host, frm5Tone& owner, bool editableSeparator,
                                         int frameTop, int callWidth, int messageMax)
    : ui::FixedDialog(host, kWidth, kHeight), owner_(owner) {
    const std::uint8_t lang = Language();
    const auto tr = [lang](int id) { return Str(Text(id, lang)); };
    setWindowTitle(tr(kTitleText));

    frame_ = new QGroupBox(this);
    ui::Place(frame_, {90, frameTop, kFrameWidth, 2055});
    Label1_ = new QLabel(frame_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    for (int i = 2; i <= 6; ++i) {
        Labels_[i] = new QLabel(i == 2 ? frame_ : nullptr);
        Labels_[i]->setObjectName(QStringLiteral("Label%1").arg(i));
        Labels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Labels_[2]->setText(tr(kChooseTypeText));
    ui::Place(Labels_[2], kLabel2);

    Combo1_ = new QComboBox(frame_);
    Combo1_->setObjectName(QStringLiteral("Combo1"));
    ui::Place(Combo1_, {3240, 720, callWidth, kBoxHeight});
    const std::string sendText(Text(kSendMessageText, lang));
    ui::FillList(Combo1_, {sendText, "ANI", "PTT ID"});
    EnterMovesOn(Combo1_);

    CmdOK_ = new QPushButton(tr(kOkTextId), frame_);
    CmdOK_->setObjectName(QStringLiteral("CmdOK"));
    ui::Place(CmdOK_, kOk);
    CmdCannel_ = new QPushButton(tr(kCancelTextId), frame_);
    CmdCannel_->setObjectName(QStringLiteral("CmdCannel"));
    ui::Place(CmdCannel_, kCancel);

    Frame2_ = new QGroupBox(tr(kSendMessageText), this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    ui::Place(Frame2_, kFrame2);
    for (int i = 3; i <= 6; ++i) {
        Labels_[i]->setParent(Frame2_);
        ui::Place(Labels_[i], i % 2 == 1 ? kIdLabel : kSecondLabel);
    }
    Labels_[3]->setText(tr(kOtherSideText));
    Labels_[5]->setText(tr(kOtherSideText));
    Labels_[4]->setText(tr(kMessageText));
    Labels_[6]->setText(tr(kCharacterText));

    Text1_ = new ui::BoundedLineEdit(kDigitsOrARule, kIdBoxLength, Frame2_);
    Text3_ = new ui::BoundedLineEdit(kDigitsOrARule, kIdBoxLength, Frame2_);
    Text2_ = new ui::BoundedLineEdit(kDigitsAndCapitalsRule, messageMax, Frame2_);
    Text1_->setObjectName(QStringLiteral("Text1"));
    Text2_->setObjectName(QStringLiteral("Text2"));
    Text3_->setObjectName(QStringLiteral("Text3"));
    ui::Place(Text1_, kIdBox);
    ui::Place(Text3_, kIdBox);
    ui::Place(Text2_, kMessageBox);
    for (ui::BoundedLineEdit* box : {Text1_, Text2_, Text3_}) {
        box->setAlignment(Qt::AlignCenter);
        EnterMovesOn(box);
        ui::SelectAllOnFocus(box);
        Fields().Track(box);
    }
    Text1_->setText(QStringLiteral("12345"));
    Text3_->setText(QStringLiteral("12345"));

    Combo2_ = new QComboBox(Frame2_);
    Combo2_->setObjectName(QStringLiteral("Combo2"));
    ui::Place(Combo2_, kSeparatorBox);
    if (editableSeparator) {
        Combo2_->setEditable(true);
        Combo2_->setInsertPolicy(QComboBox::NoInsert);
        Combo2_->setCompleter(nullptr);
        // Typed text is one letter A to F; the entry "No Stop" is shown whole.
        auto* typed = new ui::BoundedLineEdit(kHexLetterRule, 1, Combo2_);
        Combo2_->setLineEdit(typed);
        typed->setMaxLength(32767);
        connect(typed, &ui::BoundedLineEdit::moveOn, this, [this] { MoveOn(); });
        // A pasted entry, "No Stop" of either language included, is that entry, which the
        // one-letter filter could not type; over the whole text, so that undo brings it back.
        typed->SetWholePaste([this, typed](const QString& text) {
            const std::optional<std::size_t> entry = PastedSeparatorEntry(text.toStdString());
            if (!entry) {
                return false;
            }
            typed->selectAll();
            typed->insert(Combo2_->itemText(static_cast<int>(*entry)));
            Combo2_->setCurrentIndex(static_cast<int>(*entry));
            return true;
        });
        // Whatever an edit leaves (the first entry's text half deleted, an emptied box), the
        // box shows one of its entries: a letter, or "No Stop" for none.
        connect(typed, &QLineEdit::textEdited, this, [this](const QString& text) {
            const int entry = static_cast<int>(SeparatorEntry(text.toStdString()));
            if (Combo2_->currentIndex() != entry || text != Combo2_->itemText(entry)) {
                Combo2_->setCurrentIndex(entry);
                Combo2_->setEditText(Combo2_->itemText(entry));
            }
        });
    }
    const std::string noStop(Text(kNoStopText, lang));
    std::vector<std::string_view> separators{noStop};
    separators.insert(separators.end(), kSeparatorLetters.begin(), kSeparatorLetters.end());
    ui::FillList(Combo2_, separators);
    EnterMovesOn(Combo2_);

    Fields().SetLeaveRule([this](QWidget* f) { return LeaveField(f); });

    ui::OnUserChoice(Combo1_, this, [this] { Combo1_Click(); });
    connect(CmdOK_, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCannel_, &QPushButton::clicked, this, [this] { CmdCannel_Click(); });
    ui::SelectEntry(Combo1_, 0, [this] { Combo1_Click(); });
}

void SpecialCallComposer::done(int result) {
    Fields().Close();
    QDialog::done(result);
}

std::uint8_t SpecialCallComposer::Language() const {
    return EffectiveLanguage(ui::Shared().language);
}

void SpecialCallComposer::Combo1_Click() {
    const int type = std::max(0, Combo1_->currentIndex());
    const SpecialCallKind kind = kComposerCalls[static_cast<std::size_t>(type)];
    const bool send = kind == SpecialCallKind::Send;
    const bool ani = kind == SpecialCallKind::Ani;
    Labels_[3]->setVisible(send);
    Text1_->setVisible(send);
    Labels_[4]->setVisible(send);
    Text2_->setVisible(send);
    Labels_[5]->setVisible(ani);
    Text3_->setVisible(ani);
    Labels_[6]->setVisible(ani);
    Combo2_->setVisible(ani);
    Frame2_->setTitle(send ? Str(Text(kSendMessageText, Language()))
                           : QString::fromLatin1(ani ? "ANI" : "PTT ID"));
    if (ani) {
        ui::SelectEntry(Combo2_, kAniSeparator);
    }
    Frame2_->setVisible(send || ani);
}

bool SpecialCallComposer::CheckId(ui::BoundedLineEdit* box) {
    if (ComposerIdValid(box->text().toStdString())) {
        return true;
    }
    platform::ShowMessage(this, Str(Text(kIdLengthText, Language())),
                          Str(Text(kCautionText, Language())), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation);
    return false;
}

bool SpecialCallComposer::LeaveField(QWidget* field) {
    // The ID box of another kind of call is neither shown nor composed: nothing to check.
    if ((field != Text1_ && field != Text3_) || !field->isVisibleTo(this)) {
        return true;
    }
    auto* box = static_cast<ui::BoundedLineEdit*>(field);
    // Cancel changes nothing: no message stands in its way.
    if (QApplication::focusWidget() != CmdCannel_ && !CheckId(box)) {
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void SpecialCallComposer::CmdOK_Click() {
    ComposerInput in;
    in.kind = kComposerCalls[static_cast<std::size_t>(std::max(0, Combo1_->currentIndex()))];
    in.sendId = Text1_->text().toStdString();
    in.message = Text2_->text().toStdString();
    in.aniId = Text3_->text().toStdString();
    // The first entry, or any text that is no letter of the list, is no separator.
    in.separator = ComposerSeparator(Combo2_->currentText().toStdString());
    if ((in.kind == SpecialCallKind::Send && !CheckId(Text1_)) ||
        (in.kind == SpecialCallKind::Ani && !CheckId(Text3_))) {
        return;
    }
    // The IDs are checked above, so the leave rule of a focused ID box shows nothing more.
    if (!LeaveFields()) {
        return;
    }
    Deliver(in);
    accept();
}

frmSpecial::frmSpecial(ui::Host& host, frm5Tone& owner)
    : SpecialCallComposer(host, owner, true, 50, 1935, static_cast<int>(kPttIdMessageMax)) {
    setObjectName(QStringLiteral("frmSpecial"));
    Label1_->setAlignment(Qt::AlignCenter);
    Label1_->setText(Str(Text(ui::Shared().pttIdTarget == 0 ? kBotText : kEotText, Language())));
    ui::Place(Label1_, {1440, 240, 2415, kLabelHeight});
}

void frmSpecial::Deliver(const ComposerInput& input) {
    const QString code = Str(ComposePttIdBoxCode(input, owner().TxtID()->text().toStdString()));
    bool cancel = false;
    if (ui::Shared().pttIdTarget == 0) {
        owner().Text5()->setText(code);
        owner().Text5_Validate(cancel);
    } else {
        owner().Text6()->setText(code);
        owner().Text6_Validate(cancel);
    }
}

}  // namespace torvane::signalling
