/*
 * Converts menu shortcuts between stored integer codes and Qt key combinations, and turns a raw
 * key press in the shortcut field into a code. keyOfVirtualKey and virtualKeyOf are the two
 * directions of one mapping. Letters, digits and F1–F24 are mapped by arithmetic, and everything
 * else through kKeys, where the keypad flag tells apart keys that share a Qt key.
 * keyFromShortcutCode and shortcutCodeFromKey build on that mapping, adding or removing the three
 * modifier bits. shortcutCodeFromKeyPress filters and normalises a press, then hands it to
 * shortcutCodeFromKey.
 */
#include "shortcutcodes.h"

namespace Setup {

namespace {

struct KeyEntry
{
    int virtualKey;
    Qt::Key key;
    bool keypad = false; // the key of the numeric keypad (Qt::KeypadModifier)
};

// Keys that have a code beside the letters, digits and function keys, which run in order.
constexpr KeyEntry kKeys[] = {
    {0x08, Qt::Key_Backspace},    {0x09, Qt::Key_Tab},
    {0x0D, Qt::Key_Return},       {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},        {0x21, Qt::Key_PageUp},
    {0x22, Qt::Key_PageDown},     {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},         {0x25, Qt::Key_Left},
    {0x26, Qt::Key_Up},           {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},         {0x2D, Qt::Key_Insert},
    {0x2E, Qt::Key_Delete},       {0x60, Qt::Key_0, true},
    {0x61, Qt::Key_1, true},      {0x62, Qt::Key_2, true},
    {0x63, Qt::Key_3, true},      {0x64, Qt::Key_4, true},
    {0x65, Qt::Key_5, true},      {0x66, Qt::Key_6, true},
    {0x67, Qt::Key_7, true},      {0x68, Qt::Key_8, true},
    {0x69, Qt::Key_9, true},      {0x6A, Qt::Key_Asterisk, true},
    {0x6B, Qt::Key_Plus, true},   {0x6C, Qt::Key_Comma, true},
    {0x6D, Qt::Key_Minus, true},  {0x6E, Qt::Key_Period, true},
    {0x6F, Qt::Key_Slash, true},  {0xBA, Qt::Key_Semicolon},
    {0xBB, Qt::Key_Equal},        {0xBC, Qt::Key_Comma},
    {0xBD, Qt::Key_Minus},        {0xBE, Qt::Key_Period},
    {0xBF, Qt::Key_Slash},        {0xC0, Qt::Key_QuoteLeft},
    {0xDB, Qt::Key_BracketLeft},  {0xDC, Qt::Key_Backslash},
    {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe},
};

// What Qt reports for a key pressed with Shift on a US keyboard, and the key itself.
constexpr std::pair<Qt::Key, Qt::Key> kShifted[] = {
    {Qt::Key_Exclam, Qt::Key_1},
    {Qt::Key_At, Qt::Key_2},
    {Qt::Key_NumberSign, Qt::Key_3},
    {Qt::Key_Dollar, Qt::Key_4},
    {Qt::Key_Percent, Qt::Key_5},
    {Qt::Key_AsciiCircum, Qt::Key_6},
    {Qt::Key_Ampersand, Qt::Key_7},
    {Qt::Key_Asterisk, Qt::Key_8},
    {Qt::Key_ParenLeft, Qt::Key_9},
    {Qt::Key_ParenRight, Qt::Key_0},
    {Qt::Key_Colon, Qt::Key_Semicolon},
    {Qt::Key_Plus, Qt::Key_Equal},
    {Qt::Key_Less, Qt::Key_Comma},
    {Qt::Key_Underscore, Qt::Key_Minus},
    {Qt::Key_Greater, Qt::Key_Period},
    {Qt::Key_Question, Qt::Key_Slash},
    {Qt::Key_AsciiTilde, Qt::Key_QuoteLeft},
    {Qt::Key_BraceLeft, Qt::Key_BracketLeft},
    {Qt::Key_Bar, Qt::Key_Backslash},
    {Qt::Key_BraceRight, Qt::Key_BracketRight},
    {Qt::Key_QuoteDbl, Qt::Key_Apostrophe},
    {Qt::Key_Backtab, Qt::Key_Tab},
};

// The virtual key occupies the low byte; any set bit outside this mask and kModifierMask makes a
// code invalid.
constexpr int kKeyMask = 0xFF;
constexpr int kModifierMask = ShortcutShift | ShortcutCtrl | ShortcutAlt;

bool isLetterOrDigit(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

std::optional<Qt::Key> keyOfVirtualKey(int virtualKey, bool *keypad)
{
    *keypad = false;
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return Qt::Key(virtualKey); // Qt's letter and digit keys are their ASCII codes
    // F keys are mapped by offset: 0x70 is F1, so 0x7B gives F1 + 11, which is F12, and 0x87 gives
    // F24.
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return Qt::Key(Qt::Key_F1 + (virtualKey - 0x70));
    for (const KeyEntry &entry : kKeys) {
        if (entry.virtualKey == virtualKey) {
            *keypad = entry.keypad;
            return entry.key;
        }
    }
    return std::nullopt;
}

std::optional<int> virtualKeyOf(int key, bool keypad)
{
    // Only non-keypad keys use the arithmetic ranges; keypad digits are found in kKeys with keypad
    // set (0x60–0x69).
    if (!keypad && isLetterOrDigit(key))
        return key;
    if (!keypad && key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    // Enter of the keypad is the same key as Return for menu shortcuts.
    if (key == Qt::Key_Enter)
        return 0x0D;
    // Matching on both key and keypad is what separates the two Comma, Minus, Period and Slash
    // entries; a non-keypad Asterisk or Plus finds no entry.
    for (const KeyEntry &entry : kKeys) {
        if (entry.key == key && entry.keypad == keypad)
            return entry.virtualKey;
    }
    return std::nullopt;
}

} // namespace

std::optional<QKeyCombination> keyFromShortcutCode(int code)
{
    // Zero is checked first, so it is accepted even though keyOfVirtualKey has no entry for it.
    if (code == 0)
        return QKeyCombination::fromCombined(0);
    if (code < 0 || (code & ~(kKeyMask | kModifierMask)) != 0)
        return std::nullopt;
    bool keypad = false;
    // For example, 0x6041 (Ctrl and Shift bits plus 0x41) yields key A with Shift and Control. A
    // keypad entry also adds KeypadModifier, which the code itself does not store.
    const std::optional<Qt::Key> key = keyOfVirtualKey(code & kKeyMask, &keypad);
    if (!key)
        return std::nullopt;
    Qt::KeyboardModifiers modifiers;
    if (code & ShortcutShift)
        modifiers |= Qt::ShiftModifier;
    if (code & ShortcutCtrl)
        modifiers |= Qt::ControlModifier;
    if (code & ShortcutAlt)
        modifiers |= Qt::AltModifier;
    if (keypad)
        modifiers |= Qt::KeypadModifier;
    return QKeyCombination(modifiers, *key);
}

std::optional<int> shortcutCodeFromKey(QKeyCombination key)
{
    if (key.toCombined() == 0)
        return 0;
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
    if (modifiers & (Qt::MetaModifier | Qt::GroupSwitchModifier))
        return std::nullopt;
    // KeypadModifier is not written into the code. It only selects the keypad row of the table,
    // which has a distinct virtual key, so keyFromShortcutCode can restore the modifier.
    const std::optional<int> virtualKey
        = virtualKeyOf(key.key(), modifiers.testFlag(Qt::KeypadModifier));
    if (!virtualKey)
        return std::nullopt;
    int code = *virtualKey;
    if (modifiers & Qt::ShiftModifier)
        code |= ShortcutShift;
    if (modifiers & Qt::ControlModifier)
        code |= ShortcutCtrl;
    if (modifiers & Qt::AltModifier)
        code |= ShortcutAlt;
    return code;
}

std::optional<int> shortcutCodeFromKeyPress(int qtKey, Qt::KeyboardModifiers modifiers)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_unknown:
    case 0:
        return std::nullopt;
    case Qt::Key_Backspace:
        // Backspace stands for no key; with modifiers it would leave a shortcut that no key
        // can press, so it clears as well.
        return 0;
    default:
        break;
    }
    // A combination with the Windows key has no code; taking it without would give another key.
    if (modifiers & Qt::MetaModifier)
        return std::nullopt;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (!keypad && modifiers.testFlag(Qt::ShiftModifier)) {
        // Under Shift, Qt reports the shifted symbol. Ctrl+Shift+1 arrives as Key_Exclam, becomes
        // Key_1, and ends as 0x31 | ShortcutShift | ShortcutCtrl = 0x6031. Keypad presses are left
        // alone because their symbols are keys of their own.
        for (const auto &[shifted, plain] : kShifted) {
            if (shifted == qtKey) {
                qtKey = plain;
                break;
            }
        }
    }
    // A bare or Shift-only letter or digit would be ordinary typing, so it is ignored; keypad
    // digits pass because their keypad flag is set.
    if (!keypad && isLetterOrDigit(qtKey)
        && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        return std::nullopt;
    }
    // Only the modifiers a code can represent are kept, plus KeypadModifier for the table lookup.
    // Anything else, such as GroupSwitch, is dropped here rather than rejected later.
    const Qt::KeyboardModifiers kept
        = modifiers
          & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier);
    return shortcutCodeFromKey(QKeyCombination(kept, Qt::Key(qtKey)));
}

} // namespace Setup
