// Typed characters as the key filters of the in-place editors see them.
#pragma once

class QKeyEvent;

namespace torvane::platform {

inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;

// The character a key types (Enter 13, Esc 27, Backspace 8), or 0 for a key that types none
// (arrows, Tab, Delete): those keep the control's own meaning. A key reaches a control only
// once the shortcuts and mnemonics have passed it by, so a character typed with Alt, AltGr or
// any other modifier is a character like any other, for the control's rule to judge.
int KeyAscii(const QKeyEvent& key);

}  // namespace torvane::platform
