#include "ui/ChoiceList.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "platform/Keys.h"

namespace torvane::ui {

namespace {

// The label of a closed box is drawn one pixel inside its edit field on each side.
constexpr int kLabelInset = 2;

void FitDropDown(QComboBox* box) {
    int widest = 0;
    for (int i = 0; i < box->count(); ++i) {
        widest = std::max(widest, ListTextWidth(box, box->itemText(i)));
    }
    QAbstractItemView* view = box->view();
    if (widest <= ListTextRoom(box)) {
        view->setMinimumWidth(0);
        return;
    }
    // What the list's rows take beside the text, and the scroll bar of a long list.
    const int rows = std::max(view->sizeHintForColumn(0), widest + 2 * kLabelInset);
    const int bar =
        box->count() > box->maxVisibleItems() ? view->verticalScrollBar()->sizeHint().width() : 0;
    view->setMinimumWidth(rows + bar + 2 * view->frameWidth());
}

// Keeps a box's drop-down as wide as its longest entry whatever size the box takes, and
// gives the tooltip the current text when it is asked for, however that text was set.
class WholeEntries : public QObject {
public:
    explicit WholeEntries(QComboBox* box) : QObject(box), box_(box) {
        setObjectName(QString::fromLatin1(kName));
        box->installEventFilter(this);
    }
    static constexpr const char* kName = "torvaneWholeEntries";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::ToolTip: {
                const QString text = box_->currentText();
                box_->setToolTip(ListTextWidth(box_, text) > ListTextRoom(box_) ? text : QString());
                break;
            }
            case QEvent::Resize:
            case QEvent::FontChange:
            case QEvent::StyleChange:
                FitDropDown(box_);
                break;
            default:
                break;
        }
        return false;
    }

private:
    QComboBox* box_;
};

// Drops the character keys of a list and of its open list before the keyboard search sees
// them.
class NoTyping : public QObject {
public:
    explicit NoTyping(QComboBox* box) : QObject(box) {
        box->installEventFilter(this);
        box->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int c = platform::KeyAscii(static_cast<QKeyEvent&>(*event));
        if (c > ' ' && c != 0x7F) {
            event->accept();
            return true;
        }
        return false;
    }
};

}  // namespace

void IgnoreTyping(QComboBox* box) {
    new NoTyping(box);
}

int ListTextRoom(const QComboBox* box) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, box);
    return field.width() - kLabelInset;
}

int ListTextWidth(const QComboBox* box, const QString& text) {
    return QFontMetrics(box->font()).horizontalAdvance(text);
}

void ShowEntriesWhole(QComboBox* box) {
    if (box->isEditable()) {
        return;
    }
    if (box->findChild<QObject*>(QString::fromLatin1(WholeEntries::kName),
                                 Qt::FindDirectChildrenOnly) == nullptr) {
        new WholeEntries(box);
    }
    FitDropDown(box);
}

void FillList(QComboBox* box, const std::vector<std::string_view>& texts,
              std::span<const std::uint8_t> bytes) {
    const QSignalBlocker quiet(box);
    box->clear();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::uint8_t byte = i < bytes.size() ? bytes[i] : static_cast<std::uint8_t>(i);
        box->addItem(QString::fromUtf8(texts[i].data(), static_cast<qsizetype>(texts[i].size())),
                     QVariant::fromValue<uint>(byte));
    }
    box->setCurrentIndex(-1);
    ShowEntriesWhole(box);
}

void FillListByPosition(QComboBox* box, const QStringList& texts) {
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(texts);
    box->setCurrentIndex(-1);
    ShowEntriesWhole(box);
}

void SelectEntry(QComboBox* box, int position, const std::function<void()>& rule) {
    {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(position < box->count() ? position : -1);
    }
    if (rule) {
        rule();
    }
}

void SelectEntryText(QComboBox* box, const QString& text, const std::function<void()>& rule) {
    SelectEntry(box, box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive), rule);
}

void SelectEntryByte(QComboBox* box, std::uint8_t byte, int fallback,
                     const std::function<void()>& rule) {
    const int position = box->findData(QVariant::fromValue<uint>(byte));
    SelectEntry(box, position >= 0 ? position : fallback, rule);
}

std::optional<std::uint8_t> EntryByte(const QComboBox* box) {
    if (box->currentIndex() < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(box->currentData().toUInt());
}

void OnUserChoice(QComboBox* box, QObject* owner, std::function<void()> rule) {
    QObject::connect(box, &QComboBox::activated, owner, [rule = std::move(rule)] { rule(); });
}

}  // namespace torvane::ui
