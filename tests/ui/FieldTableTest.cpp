#include "ui/FieldTable.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <array>
#include <string>

#include "ScriptedHost.h"
#include "core/CharRules.h"

namespace torvane::ui {
namespace {

// The working copy of the probe: a code with its check digit, a kind, a page of two fields
// loaded apart, a flag.
struct Form {
    std::string code;
    std::string check;
    int kind = 0;
    struct Page {
        int choice = 0;
        std::string note;
    } page;
    std::string unit;
    bool flag = false;
    bool lamp = false;
    int level = 0;
};

class Probe : public FixedDialog {
public:
    using Table = FieldTable<Probe, Form>;
    enum Id { kCode, kCheck, kKind, kPageChoice, kNote, kUnit, kFlag, kLamp, kLevel };
    static constexpr int kPage = 1;

    explicit Probe(Host& host);

    Table::Row Row(int i) const { return kFields[i]; }
    Table& fields() { return fields_; }

    QGroupBox* outer;
    QGroupBox* inner;
    std::array<QLabel*, 3> labels{};
    int kindChoices = 0;
    QString log;

private:
    static const Table::Row kFields[];

    // The code's check digit follows the code, through the table.
    bool LeaveCode(int id) {
        log += QStringLiteral("code ");
        const QString code = fields_.Text(id)->text();
        if (code.size() == 1) {
            return false;  // refused
        }
        fields_.Text(kCheck)->setText(QString::number(code.size()));
        return true;
    }
    bool LeaveNote(int) {
        log += QStringLiteral("note ");
        return true;
    }
    void KindChosen() {
        ++kindChoices;
        fields_.Text(kNote)->setEnabled(fields_.List(kKind)->currentIndex() != 0);
    }

    Table fields_;
};

constexpr Probe::Table::Row Probe::kFields[] = {
    {.id = kCode,
     .name = "Code",
     .place = {0, {1200, 120, 1200, 300}, {0, {120, 120, 1000, 300}}},
     .rule = {kDigitsRule, 4},
     .leave = &Probe::LeaveCode,
     .text = Bind<&Form::code>()},
    {.id = kCheck,
     .name = "Check",
     .place = {0, {1200, 600, 600, 300}},
     .rule = {kDigitsRule, 1},
     .flags = kCentred | kWholeLoads | kEscRestores,
     .text = Bind<&Form::check>()},
    {.id = kKind,
     .name = "Kind",
     .index = 2,
     .place = {0, {1200, 1080, 1200, 300}, {1, {120, 0, 1000, 255}, true}},
     .kind = FieldKind::List,
     .flags = kNoneAsFirst,
     .choice = &Probe::KindChosen,
     .position = Bind<&Form::kind>()},
    {.id = kPageChoice,
     .name = "Choice",
     .place = {1, {120, 120, 1200, 300}},
     .kind = FieldKind::List,
     .part = kPage,
     .position = Bind<&Form::page, &Form::Page::choice>()},
    {.id = kNote,
     .name = "Note",
     .place = {1, {120, 600, 1200, 300}, {2, {120, 1080, 1200, 300}}},
     .rule = {kPrintableAsciiRule, 8},
     .part = kPage,
     .leave = &Probe::LeaveNote,
     .text = Bind<&Form::page, &Form::Page::note>()},
    {.id = kUnit,
     .name = "Unit",
     .place = {1, {120, 1560, 1200, 300}},
     .kind = FieldKind::EditableList,
     .rule = {kPrintableAsciiRule, 1},
     .flags = kWholeLoads,
     .text = Bind<&Form::unit>()},
    {.id = kFlag,
     .name = "Flag",
     .place = {1, {120, 2040, 1200, 300}},
     .kind = FieldKind::Check,
     .checked = Bind<&Form::flag>()},
    {.id = kLamp,
     .name = "Lamp",
     .place = {1, {120, 2280, 1200, 300}},
     .kind = FieldKind::Check,
     .flags = kEnterMovesOn,
     .checked = Bind<&Form::lamp>()},
    {.id = kLevel,
     .name = "Level",
     .place = {1, {120, 2520, 1200, 300}},
     .kind = FieldKind::List,
     .flags = kShowsTwelve,
     .position = Bind<&Form::level>()},
};

Probe::Probe(Host& host) : FixedDialog(host, 6000, 3000), fields_(*this, kFields) {
    outer = new QGroupBox(this);
    Place(outer, {0, 0, 6000, 3000});
    inner = new QGroupBox(outer);
    Place(inner, {3000, 0, 3000, 3000});
    for (int i = 0; i < 3; ++i) {
        labels[static_cast<std::size_t>(i)] = new QLabel(this);
    }
    const std::array<QWidget*, 2> frames{outer, inner};
    fields_.Build(frames, labels);
    for (QComboBox* list : {fields_.List(kKind), fields_.List(kPageChoice)}) {
        FillList(list, {"zero", "one", "two"});
    }
    FillList(fields_.List(kUnit), {"Hz", "kHz"});
}

class FieldTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_.DialogOwner()->show();
        dialog_ = new Probe(host_);
        dialog_->show();
        dialog_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog_));
    }
    void TearDown() override {
        if (!dialog_.isNull()) {
            dialog_->reject();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Probe::Table& fields() { return dialog_->fields(); }

    test::ScriptedHost host_;
    QPointer<Probe> dialog_;
};

// Each row gives its box a name, a frame, a place, a label beside it, its kind's rules and its
// place in the tab order.
TEST_F(FieldTableTest, BuildsEachRowsBoxWhereItsRowSays) {
    Probe& d = *dialog_;
    const struct {
        int id;
        const char* name;
        QWidget* frame;
    } boxes[] = {
        {Probe::kCode, "Code", d.outer},   {Probe::kCheck, "Check", d.outer},
        {Probe::kKind, "Kind_2", d.outer}, {Probe::kPageChoice, "Choice", d.inner},
        {Probe::kNote, "Note", d.inner},   {Probe::kUnit, "Unit", d.inner},
        {Probe::kFlag, "Flag", d.inner},
    };
    QWidget* before = nullptr;
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        QWidget* box = fields().Box(b.id);
        EXPECT_EQ(box->objectName(), b.name);
        EXPECT_EQ(box->parentWidget(), b.frame);
        const QRect want = ToPixels(d.Row(b.id).place.box, box);
        EXPECT_EQ(box->x(), want.x());
        EXPECT_EQ(box->width(), want.width());
        if (before != nullptr) {
            EXPECT_EQ(before->nextInFocusChain(), box);  // Tab follows the rows
        }
        before = box;
        if (auto* list = qobject_cast<QComboBox*>(box); list != nullptr && list->isEditable()) {
            before = list->lineEdit();
        }
    }
    // The labels: in their field's frame, at their box, or beside the middle of the field.
    EXPECT_EQ(d.labels[0]->parentWidget(), d.outer);
    EXPECT_EQ(d.labels[0]->geometry().left(), ToPixels({120, 0, 0, 0}, d.labels[0]).left());
    EXPECT_EQ(d.labels[1]->parentWidget(), d.outer);
    EXPECT_NEAR(d.labels[1]->geometry().center().y(),
                fields().Box(Probe::kKind)->geometry().center().y(), 1);
    EXPECT_EQ(d.labels[2]->parentWidget(), d.inner);

    // A text box's rule and length; Enter moves on from boxes and lists, not check boxes.
    BoundedLineEdit* code = fields().Text(Probe::kCode);
    code->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(code, "1a23456");
    EXPECT_EQ(code->text(), "1234");
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_TRUE(fields().Text(Probe::kCheck)->hasFocus());
    EXPECT_EQ(fields().Text(Probe::kCheck)->alignment(), Qt::AlignCenter);
    // A closed list takes no typed letter; an editable one types through its rule.
    QComboBox* kind = fields().List(Probe::kKind);
    kind->setFocus(Qt::TabFocusReason);
    QTest::keyClick(kind, Qt::Key_T);
    EXPECT_EQ(kind->currentIndex(), -1);
    auto* unit = qobject_cast<BoundedLineEdit*>(fields().List(Probe::kUnit)->lineEdit());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->MaxChars(), 1);
}

// A check box's Enter is the dialog's, unless its row says it moves on: then it toggles nothing
// either. A row may ask for a taller drop-down.
TEST_F(FieldTableTest, EnterMovesOnFromACheckBoxOnlyWhereItsRowSays) {
    QCheckBox* flag = fields().Check(Probe::kFlag);
    flag->setFocus(Qt::TabFocusReason);
    QTest::keyClick(flag, Qt::Key_Return);
    EXPECT_TRUE(flag->hasFocus());
    QCheckBox* lamp = fields().Check(Probe::kLamp);
    lamp->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lamp, Qt::Key_Return);
    EXPECT_TRUE(fields().List(Probe::kLevel)->hasFocus());
    EXPECT_FALSE(lamp->isChecked());
    EXPECT_EQ(fields().List(Probe::kLevel)->maxVisibleItems(), 12);
    EXPECT_EQ(fields().List(Probe::kKind)->maxVisibleItems(), QComboBox().maxVisibleItems());
}

// One load loop per part, in row order, with each list's rule as a choice runs it; one store
// loop over every row.
TEST_F(FieldTableTest, LoadsAPartInOneLoopAndStoresEveryRow) {
    Probe& d = *dialog_;
    Form form;
    form.code = "12";
    form.check = "123";  // longer than typing makes: kept whole
    form.kind = 2;
    form.page = {1, "apart"};
    form.unit = "kHz";
    form.flag = true;
    fields().Load(form);
    EXPECT_EQ(fields().Text(Probe::kCode)->text(), "12");
    EXPECT_EQ(fields().Text(Probe::kCheck)->text(), "123");
    EXPECT_EQ(fields().List(Probe::kKind)->currentIndex(), 2);
    EXPECT_EQ(d.kindChoices, 1);                            // the load's choice ran its rule
    EXPECT_TRUE(fields().Text(Probe::kNote)->isEnabled());  // ... which did its work
    EXPECT_EQ(fields().List(Probe::kPageChoice)->currentIndex(), -1);  // the page loads apart
    EXPECT_EQ(fields().Text(Probe::kNote)->text(), "");
    EXPECT_EQ(fields().List(Probe::kUnit)->currentText(), "kHz");
    EXPECT_TRUE(fields().Check(Probe::kFlag)->isChecked());

    fields().Load(form, Probe::kPage);
    EXPECT_EQ(fields().List(Probe::kPageChoice)->currentIndex(), 1);
    EXPECT_EQ(fields().Text(Probe::kNote)->text(), "apart");
    EXPECT_EQ(d.kindChoices, 1);

    // A user's choice runs the same rule.
    QComboBox* kind = fields().List(Probe::kKind);
    kind->setCurrentIndex(0);
    emit kind->activated(0);
    EXPECT_EQ(d.kindChoices, 2);
    EXPECT_FALSE(fields().Text(Probe::kNote)->isEnabled());

    kind->setCurrentIndex(-1);
    fields().List(Probe::kPageChoice)->setCurrentIndex(-1);
    fields().Check(Probe::kFlag)->setChecked(false);
    Form stored;
    stored.kind = 7;
    stored.page.choice = 7;
    fields().Store(stored);
    EXPECT_EQ(stored.code, "12");
    EXPECT_EQ(stored.check, "123");
    EXPECT_EQ(stored.kind, 0);  // none chosen stores the first
    EXPECT_EQ(stored.page.choice, -1);
    EXPECT_EQ(stored.page.note, "apart");
    EXPECT_EQ(stored.unit, "kHz");
    EXPECT_FALSE(stored.flag);
}

// OK leaves each box whose text came without its leave by the rule its row names; the rule
// writes its neighbour through the table; a refusal keeps the dialog waiting.
TEST_F(FieldTableTest, LeaveAllRunsEachBoxsOwnRule) {
    Probe& d = *dialog_;
    fields().Check(Probe::kFlag)->setFocus(Qt::TabFocusReason);
    d.log.clear();
    fields().Text(Probe::kNote)->insert("n");
    fields().Text(Probe::kCode)->insert("1");
    EXPECT_FALSE(d.LeaveFields());
    EXPECT_EQ(d.log, "code ");
    fields().Text(Probe::kCode)->insert("2");
    EXPECT_TRUE(d.LeaveFields());
    EXPECT_EQ(d.log, "code code note ");
    EXPECT_EQ(fields().Text(Probe::kCheck)->text(), "2");

    // Esc in a box that restores puts back the text it last took.
    BoundedLineEdit* check = fields().Text(Probe::kCheck);
    check->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(check, "9");
    QTest::keyClick(check, Qt::Key_Escape);
    EXPECT_EQ(check->text(), "2");
    EXPECT_TRUE(d.isVisible());
}

}  // namespace
}  // namespace torvane::ui
