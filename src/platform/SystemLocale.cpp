/*
 * Copies a QLocale's decimal point and group separator, as std::string, into a NumberFormat;
 * SystemNumberFormat applies this to the system locale.
 */
#include "platform/SystemLocale.h"

namespace torvane::platform {

NumberFormat NumberFormatOf(const QLocale& locale) {
    NumberFormat fmt;
    fmt.decimal = locale.decimalPoint().toStdString();
    fmt.group = locale.groupSeparator().toStdString();
    return fmt;
}

NumberFormat SystemNumberFormat() {
    return NumberFormatOf(QLocale::system());
}

}  // namespace torvane::platform
