// The one place that makes a field table's boxes: every dialog's boxes get their kind's rules
// here, so a new way into a box is mended once.
#include "ui/FieldTable.h"

#include <QLabel>

#include "platform/Twips.h"
#include "ui/SelectOnFocus.h"

namespace torvane::ui::detail {

namespace {

// A text longer than the typing bound, loaded or picked from a list, stays whole.
constexpr int kWholeLength = 32767;
constexpr int kTallListEntries = 12;

QWidget* NewBox(const BoxSpec& spec, QWidget* frame) {
    switch (spec.kind) {
        case FieldKind::Text:
            return NewTextField(frame, spec.name, spec.rule);
        case FieldKind::List:
        case FieldKind::EditableList:
            return NewNamed<QComboBox>(frame, spec.name);
        case FieldKind::Check:
            return NewNamed<QCheckBox>(frame, spec.name);
        case FieldKind::ToneList:
            return NewNamed<ToneComboBox>(frame, spec.name);
    }
    return nullptr;
}

void PlaceLabel(QLabel* label, QWidget* frame, const QWidget& box, const LabelPlace& place) {
    if (label->parentWidget() != frame) {
        label->setParent(frame);
    }
    if (!place.beside) {
        Place(label, place.box);
        return;
    }
    const int minHeight =
        place.box.height > 0 ? platform::TwipsToPixels(place.box.height, frame) : box.height();
    PlaceLabelBeside(label, box, place.box.left, place.box.width, minHeight);
}

void SetUpText(BoundedLineEdit* box, const BoxSpec& spec, const FieldHost& host) {
    if ((spec.flags & kWholeLoads) != 0) {
        box->setMaxLength(kWholeLength);
    }
    if ((spec.flags & kCentred) != 0) {
        box->setAlignment(Qt::AlignCenter);
    }
    if ((spec.flags & kEscRestores) != 0) {
        box->SetEscRestores(true);
        FieldTracker* tracker = &host.tracker;
        QObject::connect(box, &BoundedLineEdit::restore, box,
                         [box, tracker] { box->setText(tracker->Accepted(box)); });
    }
}

void SetUpList(QComboBox* list, const BoxSpec& spec, const FieldHost& host) {
    if (spec.kind == FieldKind::EditableList) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setCompleter(nullptr);
        auto* typed =
            new BoundedLineEdit(spec.rule.chars, static_cast<int>(spec.rule.maxLength), list);
        list->setLineEdit(typed);
        if ((spec.flags & kWholeLoads) != 0) {
            typed->setMaxLength(kWholeLength);
        }
        if (host.moveOn) {
            QObject::connect(typed, &BoundedLineEdit::moveOn, list, host.moveOn);
        }
    } else if ((spec.flags & kTypingSearches) == 0) {
        IgnoreTyping(list);
    }
    if ((spec.flags & kTallList) != 0) {
        list->setMaxVisibleItems(kTallListEntries);
    }
}

void SetUpTones(ToneComboBox* tones, const BoxSpec& spec, const FieldHost& host) {
    SelectAllOnFocus(tones);
    if ((spec.flags & kTallList) != 0) {
        tones->setMaxVisibleItems(kTallListEntries);
    }
    if (host.moveOn) {
        QObject::connect(tones, &ToneComboBox::moveOn, tones, host.moveOn);
    }
    if ((spec.flags & kEscRestores) != 0) {
        FieldTracker* tracker = &host.tracker;
        QObject::connect(tones, &ToneComboBox::restore, tones,
                         [tones, tracker] { tones->setEditText(tracker->Accepted(tones)); });
    }
}

}  // namespace

QWidget* MakeBox(const BoxSpec& spec, std::span<QWidget* const> frames,
                 std::span<QLabel* const> labels, const FieldHost& host) {
    QWidget* frame = frames[static_cast<std::size_t>(spec.place.frame)];
    QWidget* box = NewBox(spec, frame);
    // The label first, and the box placed before it is made editable: as the dialogs were
    // laid out, so that each control has the height it always had.
    const LabelPlace& label = spec.place.label;
    if (label.index >= 0 && !label.beside) {
        PlaceLabel(labels[static_cast<std::size_t>(label.index)], frame, *box, label);
    }
    Place(box, spec.place.box);
    if (label.index >= 0 && label.beside) {
        PlaceLabel(labels[static_cast<std::size_t>(label.index)], frame, *box, label);
    }
    switch (spec.kind) {
        case FieldKind::Text:
            SetUpText(static_cast<BoundedLineEdit*>(box), spec, host);
            break;
        case FieldKind::List:
        case FieldKind::EditableList:
            SetUpList(static_cast<QComboBox*>(box), spec, host);
            break;
        case FieldKind::ToneList:
            SetUpTones(static_cast<ToneComboBox*>(box), spec, host);
            break;
        case FieldKind::Check:
            if ((spec.flags & kCheckEnterMovesOn) == 0) {
                return box;  // Enter on a check box is the dialog's
            }
            break;
    }
    if (host.enterMovesOn) {
        host.enterMovesOn(box);
    }
    return box;
}

}  // namespace torvane::ui::detail
