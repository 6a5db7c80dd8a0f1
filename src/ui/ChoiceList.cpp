#include "ui/ChoiceList.h"

#include <QSignalBlocker>

namespace torvane::ui {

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

void OnUserChoice(QComboBox* box, const std::function<void()>& rule) {
    QObject::connect(box, &QComboBox::activated, box, [rule] { rule(); });
}

}  // namespace torvane::ui
