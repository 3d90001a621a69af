#pragma once

#include <QtCore/qnamespace.h>

#include <optional>

namespace Setup {

// A menu shortcut as the settings store keeps it: a virtual-key code in the low byte plus the
// modifier flags below; 0 is no shortcut. Qt's keys map to these codes and back through one
// table (letters, digits, F1–F24, the editing and moving keys, the keypad and the punctuation
// keys of a US keyboard).
inline constexpr int ShortcutShift = 0x2000;
inline constexpr int ShortcutCtrl = 0x4000;
inline constexpr int ShortcutAlt = 0x8000;
// The stored value's default: not stored, the menu item keeps its design-time key. (It is the
// code of Backspace alone, which no assignment produces.)
inline constexpr int ShortcutNotStored = 8;

// The key combination of a code; QKeyCombination::fromCombined(0) for 0. Nothing for a code
// with an unknown key, bits outside the key and the three modifiers, or out of range.
std::optional<QKeyCombination> keyFromShortcutCode(int code);

// The code of a key combination; 0 for the empty combination. Nothing when the key has no code
// or the combination holds a modifier that codes cannot (Meta).
std::optional<int> shortcutCodeFromKey(QKeyCombination key);

// The code a key press in the shortcut field assigns, or nothing when the press is ignored:
// modifiers alone; a letter or digit without Ctrl or Alt; a key without a code; Meta held.
// Backspace with any modifiers clears (0), so no code names a shortcut without a key. Shifted
// punctuation and digits (Qt reports "!" for Shift+1) are taken as their unshifted keys.
std::optional<int> shortcutCodeFromKeyPress(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace Setup
