/*
 * Shows the out-of-range caution message `times` times in a row, with its text and title looked up
 * in the given language. Zero or a negative count shows nothing.
 */
#include "ui/OutOfRange.h"

#include <QString>

#include "core/StringTable.h"
#include "platform/MessageBox.h"

namespace torvane::ui {

namespace {
constexpr int kOutOfRangeText = 1654;
constexpr int kCautionTitle = 1655;
}  // namespace

void ShowOutOfRange(QWidget* parent, std::uint8_t language, int times) {
    for (int i = 0; i < times; ++i) {
        platform::ShowMessage(parent, QString::fromUtf8(Text(kOutOfRangeText, language)),
                              QString::fromUtf8(Text(kCautionTitle, language)),
                              platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    }
}

}  // namespace torvane::ui
