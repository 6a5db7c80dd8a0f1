// The message of a frequency entry that lies outside its limits or too far from its pair:
// string 1654 "Frequency is out of range" titled 1655 "Caution", `times` boxes one after another.
#pragma once

#include <cstdint>

class QWidget;

namespace torvane::ui {

void ShowOutOfRange(QWidget* parent, std::uint8_t language, int times = 1);

}  // namespace torvane::ui
