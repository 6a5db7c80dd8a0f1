// A dialog's fields, each declared once: one row of the dialog's constexpr field table names the
// box, its place and label, its kind and character rule, its leave rule, its reaction to a
// choice, and its load from and store into the dialog's working copy (a core value struct). The
// kit makes and places the boxes from the rows, tracks them with their own leave rules (so
// LeaveAll finds a box's rule by its row), loads them in one loop and stores them in one loop.
// A rule that needs a neighbour asks the table for it by id: Text(kBot), List(kResponse).
//
// Use:
//   class frmX : public ui::FixedDialog {
//       enum FieldId : int { kStandard, kSelfId };  // the dialog's names for its fields
//       using Table = ui::FieldTable<frmX, XData>;
//       static const Table::Row kFields[];  // a member, so that its rules may be private
//       void Standard_Click();
//       bool LeaveSelfId(int id);  // false: refused (it said why, the focus is back in it)
//       Table fields_;
//   };
//   constexpr frmX::Table::Row frmX::kFields[] = {  // in tab order
//       {.id = kStandard, .name = "Combo1", .index = 0,  // object name "Combo1_0"
//        .place = {0, {1440, 300, 900, 300}, {0, {120, 300, 1260, 300}}},  // frame, box, label
//        .kind = ui::FieldKind::List, .choice = &frmX::Standard_Click,
//        .position = ui::Bind<&XData::combo, 0>()},  // d.combo[0]
//       {.id = kSelfId, .name = "TxtID", .place = {...}, .rule = {kDigitsRule, 5},
//        .leave = &frmX::LeaveSelfId, .text = ui::Bind<&XData::selfId>()},
//   };
//   frmX::frmX(...) : ..., fields_(*this, kFields) {...}  // after kFields: its length is known
//   layout: fields_.Build(frames, labels) (arrays of the frames and of the labels the places
//           name by index), then fill the lists; accessors: fields_.Text(kSelfId), List(id)
//   load:   fields_.Load(data);   OK: XData d; fields_.Store(d);
//   Designated initializers follow Field's member order; omitted members take their defaults.
//
// Rows are made in their order, and Tab follows that order. A row's binding is the one of its
// kind: `text` (a text box, or a list that stores its text), `position` (a list, -1 for none)
// or `checked`; a row without a load keeps what the face gave it, one without a store is not
// stored. A list's load selects through SelectEntry and runs its `choice`, as a choice of the
// user does. `part` groups rows that load apart (a page of the dialog shown on a choice):
// Load(data, part) loads only that part's rows. Text boxes are always tracked; a row with a
// `leave` rule runs that rule when left and at OK. Enter moves on from text boxes and lists,
// and from a check box whose row says so (kCheckEnterMovesOn).
// A rule the dialog knows only as it builds (the locale's number rule) comes from `ruleOf`; a
// design of a base class that differs by subclass is a constexpr function returning its rows.
// A tone list is a typed box as well: tracked always, its `text` loads as typed (no `choice`
// runs, as typing runs none) and stores what it shows.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QString>
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/CharRules.h"
#include "ui/BoundedLineEdit.h"
#include "ui/ChoiceList.h"
#include "ui/FieldTracker.h"
#include "ui/FixedDialog.h"
#include "ui/Texts.h"
#include "ui/ToneComboBox.h"
#include "ui/TwipsBox.h"

class QLabel;

namespace torvane::ui {

enum class FieldKind {
    Text,          // a BoundedLineEdit of the row's rule
    List,          // a closed QComboBox
    EditableList,  // a QComboBox whose typed text passes the row's rule
    Check,         // a QCheckBox
    ToneList,      // a ToneComboBox: the tone table's texts, typed through its tone filter
};

// Row flags.
enum FieldFlag : unsigned {
    kCentred = 1u << 0,         // a text box shows its text centred
    kWholeLoads = 1u << 1,      // a loaded text longer than typing may make stays whole
    kEscRestores = 1u << 2,     // Esc in a text box or tone list puts back its accepted text
    kTypingSearches = 1u << 3,  // a list keeps Qt's search by typed letters (else IgnoreTyping)
    kNoneAsFirst = 1u << 4,     // a list with no entry chosen stores its first
    kTracked = 1u << 5,         // a list or check box without a leave rule is tracked all the same
    kTallList = 1u << 6,        // a list's drop-down shows 12 entries at once, not Qt's 10
    kCheckEnterMovesOn = 1u << 7,  // Enter on a check box moves on as Tab (else the dialog's)
    // A choice of the user replaces what boxes hold (a page shown anew): the boxes are left
    // first, and a refusal puts back the entry chosen before.
    kLeavesFirst = 1u << 8,
};

// The label of a field: Build's labels[index], moved into the field's frame. At `box`, or with
// `beside` centred on the placed field's middle at box.left and box.width, box.height twips
// high at least (0: the field's height) or as high as the style needs.
struct LabelPlace {
    int index = -1;  // none
    TwipsBox box{};
    bool beside = false;
};

// A field in Build's frames[frame], at `box`, with its label.
struct FieldPlace {
    int frame = 0;
    TwipsBox box{};
    LabelPlace label{};
};

// How a row's value comes from the working copy and goes back into it.
template <class Data, class Value>
struct Binding {
    Value (*load)(const Data&) = nullptr;
    void (*store)(Data&, Value) = nullptr;
};

namespace detail {

template <class C, class T>
C ClassOf(T C::*);

template <auto Step, class T>
constexpr auto& Walk(T& object) {
    if constexpr (std::is_member_object_pointer_v<decltype(Step)>) {
        return object.*Step;
    } else {
        return object[static_cast<std::size_t>(Step)];
    }
}

template <class T, auto First, auto... Rest>
constexpr auto& Follow(T& object) {
    if constexpr (sizeof...(Rest) == 0) {
        return Walk<First>(object);
    } else {
        return Follow<std::remove_reference_t<decltype(Walk<First>(object))>, Rest...>(
            Walk<First>(object));
    }
}

}  // namespace detail

// The binding of a part of a working copy `Data`, reached from it by member pointers and
// indices: BindIn<Cells, 3>() is d[3] of a working copy that is an array.
template <class Data, auto... Steps>
constexpr auto BindIn() {
    using Value =
        std::remove_cvref_t<decltype(detail::Follow<Data, Steps...>(std::declval<Data&>()))>;
    return Binding<Data, Value>{
        [](const Data& d) -> Value { return detail::Follow<const Data, Steps...>(d); },
        [](Data& d, Value v) { detail::Follow<Data, Steps...>(d) = std::move(v); }};
}

// The binding of a member of the working copy, reached from it by member pointers and indices:
// Bind<&Data::selfId>() is d.selfId, Bind<&Data::info, &Info::id>() d.info.id,
// Bind<&Data::combo, 3>() d.combo[3].
template <auto First, auto... Rest>
constexpr auto Bind() {
    return BindIn<decltype(detail::ClassOf(First)), First, Rest...>();
}

// One field of `Dialog`, whose working copy is `Data`.
template <class Dialog, class Data>
struct Field {
    int id = 0;
    const char* name = "";  // the widget's object name; with `index`, "name_index"
    int index = -1;
    FieldPlace place{};
    FieldKind kind = FieldKind::Text;
    BoxRule rule{};                               // text boxes and editable lists
    BoxRule (Dialog::*ruleOf)() const = nullptr;  // else: a rule the dialog knows as it builds
    unsigned flags = 0;
    int part = 0;
    bool (Dialog::*leave)(int id) = nullptr;  // false: the text is refused; OK waits
    void (Dialog::*choice)() = nullptr;       // a list's reaction to a choice, its load's too
    Binding<Data, std::string> text{};
    Binding<Data, int> position{};
    Binding<Data, bool> checked{};
};

// What the kit needs of a dialog that is no FixedDialog.
struct FieldHost {
    FieldTracker& tracker;
    // Enter in a text box or list moves on; empty: the dialog's own key rules see to Enter.
    std::function<void(QWidget*)> enterMovesOn;
    std::function<void()> moveOn;  // an editable list's own box's Enter, a tone list's
};

namespace detail {

// The untyped part of a row, for the one function that makes every box.
struct BoxSpec {
    QString name;
    FieldPlace place;
    FieldKind kind;
    BoxRule rule;
    unsigned flags;
};
// Makes, names and places the box of `spec` and its label, and gives it its kind's rules;
// the caller tracks it.
QWidget* MakeBox(const BoxSpec& spec, std::span<QWidget* const> frames,
                 std::span<QLabel* const> labels, const FieldHost& host);

}  // namespace detail

template <class Dialog, class Data>
class FieldTable {
public:
    using Row = Field<Dialog, Data>;

    FieldTable(Dialog& dialog, std::span<const Row> rows) : dialog_(dialog), rows_(rows) {}

    // Makes every row's box in row order.
    void Build(std::span<QWidget* const> frames, std::span<QLabel* const> labels,
               const FieldHost& host) {
        assert(boxes_.empty());
        for (const Row& row : rows_) {
            const QString name =
                row.index >= 0 ? QStringLiteral("%1_%2").arg(QLatin1String(row.name)).arg(row.index)
                               : QString::fromLatin1(row.name);
            const BoxRule rule = row.ruleOf != nullptr ? (dialog_.*row.ruleOf)() : row.rule;
            QWidget* box =
                detail::MakeBox({name, row.place, row.kind, rule, row.flags}, frames, labels, host);
            boxes_.push_back(box);
            if (row.leave != nullptr) {
                host.tracker.Track(box, [this, leave = row.leave, id = row.id](QWidget*) {
                    return (dialog_.*leave)(id);
                });
            } else if (row.kind == FieldKind::Text || row.kind == FieldKind::ToneList ||
                       (row.flags & kTracked) != 0) {
                host.tracker.Track(box);
            }
            chosen_.push_back(-1);
            if (row.choice != nullptr) {
                assert(row.kind == FieldKind::List || row.kind == FieldKind::EditableList ||
                       row.kind == FieldKind::ToneList);
                auto* list = static_cast<QComboBox*>(box);
                FieldTracker* tracker = (row.flags & kLeavesFirst) != 0 ? &host.tracker : nullptr;
                const std::size_t i = boxes_.size() - 1;
                OnUserChoice(list, &dialog_, [this, list, tracker, i, choice = row.choice] {
                    if (tracker != nullptr && !tracker->LeaveAll()) {
                        SelectEntry(list, chosen_[i]);
                        return;
                    }
                    chosen_[i] = list->currentIndex();
                    (dialog_.*choice)();
                });
            }
        }
    }
    // The same for a FixedDialog: its tracker, and Enter moves on as Tab.
    void Build(std::span<QWidget* const> frames, std::span<QLabel* const> labels) {
        static_assert(std::is_base_of_v<FixedDialog, Dialog>);
        FixedDialog& d = dialog_;
        Build(frames, labels,
              {d.Fields(), [&d](QWidget* w) { d.EnterMovesOn(w); }, [&d] { d.MoveOn(); }});
    }

    QWidget* Box(int id) const { return boxes_[RowOf(id)]; }
    BoundedLineEdit* Text(int id) const {
        assert(rows_[RowOf(id)].kind == FieldKind::Text);
        return static_cast<BoundedLineEdit*>(Box(id));
    }
    QComboBox* List(int id) const {
        assert(rows_[RowOf(id)].kind == FieldKind::List ||
               rows_[RowOf(id)].kind == FieldKind::EditableList ||
               rows_[RowOf(id)].kind == FieldKind::ToneList);
        return static_cast<QComboBox*>(Box(id));
    }
    QCheckBox* Check(int id) const {
        assert(rows_[RowOf(id)].kind == FieldKind::Check);
        return static_cast<QCheckBox*>(Box(id));
    }

    // Every row of `part` that has a load, in row order.
    void Load(const Data& data, int part = 0) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const Row& row = rows_[i];
            if (row.part == part) {
                LoadRow(row, boxes_[i], data);
                if (row.kind != FieldKind::Text && row.kind != FieldKind::Check) {
                    chosen_[i] = static_cast<QComboBox*>(boxes_[i])->currentIndex();
                }
            }
        }
    }
    // Every row that has a store, of every part.
    void Store(Data& data) const {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            StoreRow(rows_[i], boxes_[i], data);
        }
    }

private:
    std::size_t RowOf(int id) const {
        const auto it = std::ranges::find(rows_, id, &Row::id);
        assert(it != rows_.end() && boxes_.size() == rows_.size());
        return static_cast<std::size_t>(it - rows_.begin());
    }

    void LoadRow(const Row& row, QWidget* box, const Data& data) {
        std::function<void()> rule;
        if (row.choice != nullptr) {
            rule = [this, choice = row.choice] { (dialog_.*choice)(); };
        }
        switch (row.kind) {
            case FieldKind::Text:
                if (row.text.load != nullptr) {
                    static_cast<BoundedLineEdit*>(box)->setText(Str(row.text.load(data)));
                }
                break;
            case FieldKind::List:
            case FieldKind::EditableList:
                if (row.position.load != nullptr) {
                    SelectEntry(static_cast<QComboBox*>(box), row.position.load(data), rule);
                } else if (row.text.load != nullptr) {
                    SelectEntryText(static_cast<QComboBox*>(box), Str(row.text.load(data)), rule);
                }
                break;
            case FieldKind::Check:
                if (row.checked.load != nullptr) {
                    static_cast<QCheckBox*>(box)->setChecked(row.checked.load(data));
                }
                break;
            case FieldKind::ToneList:
                if (row.text.load != nullptr) {
                    static_cast<ToneComboBox*>(box)->SetToneText(Str(row.text.load(data)));
                }
                break;
        }
    }

    static void StoreRow(const Row& row, const QWidget* box, Data& data) {
        switch (row.kind) {
            case FieldKind::Text:
                if (row.text.store != nullptr) {
                    row.text.store(data, Std(static_cast<const BoundedLineEdit*>(box)->text()));
                }
                break;
            case FieldKind::List:
            case FieldKind::EditableList:
            case FieldKind::ToneList: {
                const auto* list = static_cast<const QComboBox*>(box);
                if (row.position.store != nullptr) {
                    const int position = list->currentIndex();
                    row.position.store(
                        data, (row.flags & kNoneAsFirst) != 0 ? std::max(0, position) : position);
                } else if (row.text.store != nullptr) {
                    row.text.store(data, Std(list->currentText()));
                }
                break;
            }
            case FieldKind::Check:
                if (row.checked.store != nullptr) {
                    row.checked.store(data, static_cast<const QCheckBox*>(box)->isChecked());
                }
                break;
        }
    }

    Dialog& dialog_;
    std::span<const Row> rows_;
    std::vector<QWidget*> boxes_;  // rows_[i]'s box; the dialog owns it
    std::vector<int> chosen_;      // a list's entry as last loaded or chosen
};

}  // namespace torvane::ui
