// The user's number rules (decimal point and group separator) for the core's formatting.
#pragma once

#include <QLocale>

#include "core/NumberFormat.h"

namespace torvane::platform {

NumberFormat NumberFormatOf(const QLocale& locale);

// The rules of QLocale::system().
NumberFormat SystemNumberFormat();

}  // namespace torvane::platform
