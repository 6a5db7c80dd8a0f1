// The composers' shared design: layout, call types, the ID boxes' leave message, OK; and the
// begin/end code composer's delivery into the five-tone dialog's code boxes.
#include "signalling/frmSpecial.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/CharRules.h"
#include "core/StringTable.h"
#include "platform/MessageBox.h"
#include "signalling/frm5Tone.h"
#include "ui/AppState.h"
#include "ui/BoundedLineEdit.h"
#include "ui/ChoiceList.h"
#include "ui/Texts.h"
#include "ui/TwipsBox.h"

namespace torvane::signalling {

namespace {

using ui::TwipsBox;

// The composer's window size in twips, given to FixedDialog; the boxes below are left, top, width,
// height in twips too.
constexpr int kWidth = 7275;
constexpr int kHeight = 3240;
constexpr int kLabelHeight = 255;
constexpr int kBoxHeight = 300;
constexpr int kFrameWidth = 7095;
// The lower frame with the call's boxes. frmSpecial places the upper frame at top 50 with height
// 2055, so it ends at 2105 and this frame starts 55 twips under it.
constexpr TwipsBox kFrame2{90, 2160, kFrameWidth, 975};
constexpr TwipsBox kLabel2{960, 780, 2055, kLabelHeight};
constexpr TwipsBox kOk{2760, 1440, 1335, 375};
constexpr TwipsBox kCancel{4320, 1440, 1335, 375};
constexpr TwipsBox kIdLabel{120, 360, 1935, kLabelHeight};
// Text1 and Text3 share this place, as do the message box and the separator list below;
// Combo1_Click shows only the pair of the chosen call type, so they never show together.
constexpr TwipsBox kIdBox{2280, 300, 1215, kBoxHeight};
constexpr TwipsBox kSecondLabel{3480, 360, 1335, kLabelHeight};
constexpr TwipsBox kMessageBox{4920, 300, 2055, kBoxHeight};
constexpr TwipsBox kSeparatorBox{4920, 300, 1215, kBoxHeight};

// String-table ids, each looked up in the current language through Text(id, lang).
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
// The separator entry selected each time ANI is chosen; entry 0 of the list is No Stop and the
// letters follow it.
constexpr int kAniSeparator = 4;  // "D"
// The largest length of either ID box; the opening text "12345" fills it.
constexpr int kIdBoxLength = 5;

using ui::Str;

}  // namespace

// The five fields, in tab order. Frame index 0 is frame_ and 1 is Frame2_, matching the frames
// array the constructor hands to Build; the label index picks an entry of Labels_. The parameters
// are the ones that differ between composers.
constexpr std::array<SpecialCallComposer::Table::Row, 5> SpecialCallComposer::Design(
    bool editableSeparator, int callWidth, int messageMax) {
    using ui::FieldKind;
    constexpr int kFrame = 0;
    constexpr int kFrame2 = 1;
    return {{
        {.id = kCall,
         .name = "Combo1",
         .place = {kFrame, {3240, 720, callWidth, kBoxHeight}, {2, kLabel2}},
         .kind = FieldKind::List,
         .flags = ui::kTypingSearches | ui::kNoneAsFirst,
         .choice = &SpecialCallComposer::Combo1_Click,
         .position = {[](const ComposerInput& in) {
                          // The list position is the kind's index in kComposerCalls, and the
                          // setter below maps a position back to its kind.
                          const auto it = std::ranges::find(kComposerCalls, in.kind);
                          return static_cast<int>(it - kComposerCalls.begin());
                      },
                      [](ComposerInput& in, int p) {
                          in.kind = kComposerCalls[static_cast<std::size_t>(p)];
                      }}},
        {.id = kSendId,
         .name = "Text1",
         .place = {kFrame2, kIdBox, {3, kIdLabel}},
         .rule = {kDigitsOrARule, kIdBoxLength},
         .flags = ui::kCentred,
         .leave = &SpecialCallComposer::LeaveId,
         .text = ui::Bind<&ComposerInput::sendId>()},
        {.id = kAniId,
         .name = "Text3",
         .place = {kFrame2, kIdBox, {5, kIdLabel}},
         .rule = {kDigitsOrARule, kIdBoxLength},
         .flags = ui::kCentred,
         .leave = &SpecialCallComposer::LeaveId,
         .text = ui::Bind<&ComposerInput::aniId>()},
        {.id = kMessage,
         .name = "Text2",
         .place = {kFrame2, kMessageBox, {4, kSecondLabel}},
         .rule = {kDigitsAndCapitalsRule, static_cast<std::size_t>(messageMax)},
         .flags = ui::kCentred,
         .text = ui::Bind<&ComposerInput::message>()},
        // frmSpecial's separator takes a typed letter A to F; the entry "No Stop" is shown
        // whole. The first entry, or any text that is no letter of the list, is no separator.
        {.id = kSeparator,
         .name = "Combo2",
         .place = {kFrame2, kSeparatorBox, {6, kSecondLabel}},
         .kind = editableSeparator ? FieldKind::EditableList : FieldKind::List,
         .rule = {kHexLetterRule, 1},
         .flags = ui::kWholeLoads | ui::kTypingSearches,
         .text = {nullptr, [](ComposerInput& in,
                              std::string text) { in.separator = ComposerSeparator(text); }}},
    }};
}

// fields_ is built over rows_, so rows_ has to be constructed first.
SpecialCallComposer::SpecialCallComposer(ui::Host& host, frm5Tone& owner, bool editableSeparator,
                                         int frameTop, int callWidth, int messageMax)
    : ui::FixedDialog(host, kWidth, kHeight),
      owner_(owner),
      rows_(Design(editableSeparator, callWidth, messageMax)),
      fields_(*this, rows_) {
    const std::uint8_t lang = Language();
    const auto tr = [lang](int id) { return Str(Text(id, lang)); };
    setWindowTitle(tr(kTitleText));

    frame_ = new QGroupBox(this);
    ui::Place(frame_, {90, frameTop, kFrameWidth, 2055});
    Label1_ = new QLabel(frame_);
    Label1_->setObjectName(QStringLiteral("Label1"));
    // Only Label2 is parented here; Labels 3 to 6 are named by the rows of Frame2_ and go to Build
    // with the frames.
    for (int i = 2; i <= 6; ++i) {
        Labels_[i] = new QLabel(i == 2 ? frame_ : nullptr);
        Labels_[i]->setObjectName(QStringLiteral("Label%1").arg(i));
        Labels_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Labels_[2]->setText(tr(kChooseTypeText));

    Frame2_ = new QGroupBox(tr(kSendMessageText), this);
    Frame2_->setObjectName(QStringLiteral("Frame2"));
    ui::Place(Frame2_, kFrame2);
    // This order makes frame index 0 frame_ and 1 Frame2_, as Design expects.
    const std::array<QWidget*, 2> frames{frame_, Frame2_};
    fields_.Build(frames, Labels_);
    Labels_[3]->setText(tr(kOtherSideText));
    Labels_[5]->setText(tr(kOtherSideText));
    Labels_[4]->setText(tr(kMessageText));
    Labels_[6]->setText(tr(kCharacterText));
    const std::string sendText(Text(kSendMessageText, lang));
    // The three call types: the translated send text, then ANI, then PTT ID.
    ui::FillList(Combo1(), {sendText, "ANI", "PTT ID"});

    CmdOK_ = new QPushButton(tr(kOkTextId), frame_);
    CmdOK_->setObjectName(QStringLiteral("CmdOK"));
    ui::Place(CmdOK_, kOk);
    CmdCannel_ = new QPushButton(tr(kCancelTextId), frame_);
    CmdCannel_->setObjectName(QStringLiteral("CmdCannel"));
    ui::Place(CmdCannel_, kCancel);
    // Tab goes from the call type to OK and Cancel, then into the call's boxes.
    setTabOrder(Combo1(), CmdOK_);
    setTabOrder(CmdOK_, CmdCannel_);

    QComboBox* separator = Combo2();
    if (editableSeparator) {
        // The editable list's line edit is used as a BoundedLineEdit, which carries SetWholePaste.
        auto* typed = static_cast<ui::BoundedLineEdit*>(separator->lineEdit());
        // A pasted entry, "No Stop" of either language included, is that entry, which the
        // one-letter filter could not type; over the whole text, so that undo brings it back.
        typed->SetWholePaste([separator, typed](const QString& text) {
            const std::optional<std::size_t> entry = PastedSeparatorEntry(text.toStdString());
            // Text that is no entry goes on to the ordinary paste and its one-letter filter.
            if (!entry) {
                return false;
            }
            // Select all, then insert: the whole text is replaced in one edit that undo can
            // reverse.
            typed->selectAll();
            typed->insert(separator->itemText(static_cast<int>(*entry)));
            separator->setCurrentIndex(static_cast<int>(*entry));
            return true;
        });
        // Whatever an edit leaves (the first entry's text half deleted, an emptied box), the
        // box shows one of its entries: a letter, or "No Stop" for none.
        connect(typed, &QLineEdit::textEdited, this, [separator](const QString& text) {
            // SeparatorEntry maps any edited text to an entry index. Index and text are set only
            // when they differ, so an edit that already shows an entry is left as it is. Example:
            // "No Stop" cut to "No St" is no letter, so entry 0 comes back whole.
            const int entry = static_cast<int>(SeparatorEntry(text.toStdString()));
            if (separator->currentIndex() != entry || text != separator->itemText(entry)) {
                separator->setCurrentIndex(entry);
                separator->setEditText(separator->itemText(entry));
            }
        });
    }
    // Entry 0 is No Stop, meaning no separator; the letters follow in kSeparatorLetters order.
    const std::string noStop(Text(kNoStopText, lang));
    std::vector<std::string_view> separators{noStop};
    separators.insert(separators.end(), kSeparatorLetters.begin(), kSeparatorLetters.end());
    ui::FillList(separator, separators);

    connect(CmdOK_, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(CmdCannel_, &QPushButton::clicked, this, [this] { CmdCannel_Click(); });
    // Both ID boxes open with a full five-digit ID; every other input keeps ComposerInput's
    // defaults.
    ComposerInput opening;
    opening.sendId = "12345";
    opening.aniId = "12345";
    fields_.Load(opening);
}

// OK, Cancel and the close box all end here through Qt's done, so the field table is closed before
// the dialog finishes.
void SpecialCallComposer::done(int result) {
    Fields().Close();
    QDialog::done(result);
}

std::uint8_t SpecialCallComposer::Language() const {
    return EffectiveLanguage(ui::Shared().language);
}

void SpecialCallComposer::Combo1_Click() {
    // A list with no selection reports -1; std::max turns it into type 0, the first call kind.
    const int type = std::max(0, Combo1()->currentIndex());
    const SpecialCallKind kind = kComposerCalls[static_cast<std::size_t>(type)];
    const bool send = kind == SpecialCallKind::Send;
    const bool ani = kind == SpecialCallKind::Ani;
    Labels_[3]->setVisible(send);
    Text1()->setVisible(send);
    Labels_[4]->setVisible(send);
    Text2()->setVisible(send);
    Labels_[5]->setVisible(ani);
    Text3()->setVisible(ani);
    Labels_[6]->setVisible(ani);
    Combo2()->setVisible(ani);
    // The send kind takes its title from the string table; ANI and PTT ID use their fixed names.
    Frame2_->setTitle(send ? Str(Text(kSendMessageText, Language()))
                           : QString::fromLatin1(ani ? "ANI" : "PTT ID"));
    if (ani) {
        ui::SelectEntry(Combo2(), kAniSeparator);
    }
    // PTT ID shows neither pair of boxes, so the whole lower frame is hidden.
    Frame2_->setVisible(send || ani);
}

// On a bad ID, shows the length message under the caution title and returns false; the caller
// decides where the focus goes.
bool SpecialCallComposer::CheckId(ui::BoundedLineEdit* box) {
    if (ComposerIdValid(box->text().toStdString())) {
        return true;
    }
    platform::ShowMessage(this, Str(Text(kIdLengthText, Language())),
                          Str(Text(kCautionText, Language())), platform::MsgButtons::Ok,
                          platform::MsgIcon::Exclamation);
    return false;
}

bool SpecialCallComposer::LeaveId(int id) {
    ui::BoundedLineEdit* box = fields_.Text(id);
    // The ID box of another kind of call is neither shown nor composed: nothing to check.
    if (!box->isVisibleTo(this)) {
        return true;
    }
    // Cancel changes nothing: no message stands in its way.
    if (QApplication::focusWidget() != CmdCannel_ && !CheckId(box)) {
        // The refused box takes the focus back, so the user fixes it before moving on.
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void SpecialCallComposer::CmdOK_Click() {
    ComposerInput in;
    fields_.Store(in);
    // Only the chosen kind's ID is checked: Send checks Text1, ANI checks Text3, and PTT ID checks
    // neither.
    if ((in.kind == SpecialCallKind::Send && !CheckId(Text1())) ||
        (in.kind == SpecialCallKind::Ani && !CheckId(Text3()))) {
        return;
    }
    // The IDs are checked above, so the leave rule of a focused ID box shows nothing more.
    if (!LeaveFields()) {
        return;
    }
    // Deliver runs only after every check has passed; accept then closes the composer through
    // done.
    Deliver(in);
    accept();
}

frmSpecial::frmSpecial(ui::Host& host, frm5Tone& owner)
    : SpecialCallComposer(host, owner, true, 50, 1935, static_cast<int>(kPttIdMessageMax)) {
    setObjectName(QStringLiteral("frmSpecial"));
    Label1_->setAlignment(Qt::AlignCenter);
    // The caption names the code box this composer fills: BOT when pttIdTarget is 0, otherwise
    // EOT.
    Label1_->setText(Str(Text(ui::Shared().pttIdTarget == 0 ? kBotText : kEotText, Language())));
    ui::Place(Label1_, {1440, 240, 2415, kLabelHeight});
}

void frmSpecial::Deliver(const ComposerInput& input) {
    // The code is composed from the input and the own ID currently in the five-tone dialog's TxtID
    // box.
    const QString code = Str(ComposePttIdBoxCode(input, owner().TxtID()->text().toStdString()));
    bool cancel = false;
    if (ui::Shared().pttIdTarget == 0) {
        // The owner's box is written, then its validate rule is run, as a typed entry would run
        // it.
        owner().Text5()->setText(code);
        owner().Text5_Validate(cancel);
    } else {
        owner().Text6()->setText(code);
        owner().Text6_Validate(cancel);
    }
}

}  // namespace torvane::signalling
