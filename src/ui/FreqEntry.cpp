/*
 * Runs the core frequency check for receive and transmit entries. Each public function takes the
 * matching minimum and maximum from the shared limits and passes them, with the text and the
 * shared number format, to CheckFreq. When the value lies outside the limits, a caution message in
 * the current language is shown before the normalised text is returned.
 */
#include "ui/FreqEntry.h"

#include "core/FreqCheck.h"
#include "core/SharedState.h"
#include "core/StringTable.h"
#include "platform/MessageBox.h"
#include "ui/AppState.h"

namespace torvane::ui {

namespace {

constexpr int kOutOfRangeText = 1654;
constexpr int kCautionTitle = 1655;

QString Check(SharedState& s, const QString& text, double min, double max, QWidget* parent) {
    const FreqCheckResult result = CheckFreq(text.toStdString(), min, max, s.numberFormat);
    if (result.outOfRange) {
        platform::ShowMessage(parent, QString::fromUtf8(Text(kOutOfRangeText, s.language)),
                              QString::fromUtf8(Text(kCautionTitle, s.language)),
                              platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    }
    // The normalised text is returned even when the message was shown.
    return QString::fromStdString(result.text);
}

}  // namespace

QString CheckRxFreq(const QString& text, QWidget* parent) {
    SharedState& s = Shared();
    return Check(s, text, s.limits.rxMin, s.limits.rxMax, parent);
}

QString CheckTxFreq(const QString& text, QWidget* parent) {
    SharedState& s = Shared();
    return Check(s, text, s.limits.txMin, s.limits.txMax, parent);
}

}  // namespace torvane::ui
