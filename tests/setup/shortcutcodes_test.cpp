/*
 * Checks the conversion between key presses, the integer shortcut codes the setup stores, and Qt
 * key combinations. One table of presses goes through shortcutCodeFromKeyPress. A sweep converts
 * every code that keyFromShortcutCode accepts back through shortcutCodeFromKey. A second table
 * turns codes into combinations. Judging by the tables, a code keeps the key number in its low
 * byte, with Shift at 0x2000, Ctrl at 0x4000 and Alt at 0x8000; codes with other bits set, or
 * negative codes, map to no key.
 */
#include "setup/shortcutcodes.h"

#include <gtest/gtest.h>

using namespace Setup;

namespace {

// Short names for the modifier sets the press table combines; kKeypad marks a numeric keypad key,
// which changes the code: Alt+7 gives 0x8037, but keypad 5 alone gives 0x65.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

// A key pressed in the shortcut field and the code it assigns (-1: the press is ignored).
struct PressCase
{
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    // The expected code, or -1 where shortcutCodeFromKeyPress returns no value.
    int code;
};

// Worked example: ctrl_shift_k is 0x4000 | 0x2000 | 0x4B = 0x604B. The ignored rows show that a
// letter or digit needs Ctrl or Alt, while function, editing and keypad keys stand alone, and
// Backspace gives 0 whatever the modifiers.
const PressCase kPressCases[] = {
    {"ctrl_shift_k", Qt::Key_K, kCtrl | kShift, 0x604B},
    {"ctrl_n", Qt::Key_N, kCtrl, 0x404E},
    {"alt_digit", Qt::Key_7, kAlt, 0x8037},
    {"f5_alone", Qt::Key_F5, kNone, 0x74},
    {"f24_with_shift", Qt::Key_F24, kShift, 0x2087},
    {"letter_alone_ignored", Qt::Key_K, kNone, -1},
    {"letter_with_shift_ignored", Qt::Key_K, kShift, -1},
    {"digit_alone_ignored", Qt::Key_5, kNone, -1},
    // Qt reports the shifted symbol; it is still the digit key, so Shift alone is ignored.
    {"shifted_digit_ignored", Qt::Key_Exclam, kShift, -1},
    {"ctrl_shifted_digit", Qt::Key_Exclam, kCtrl | kShift, 0x6031},
    {"shift_alone_ignored", Qt::Key_Shift, kShift, -1},
    {"ctrl_alone_ignored", Qt::Key_Control, kCtrl, -1},
    {"alt_alone_ignored", Qt::Key_Alt, kAlt, -1},
    {"backspace_clears", Qt::Key_Backspace, kNone, 0},
    // Backspace with modifiers stored the modifiers alone, a shortcut no key can press.
    {"ctrl_backspace_clears", Qt::Key_Backspace, kCtrl | kShift, 0},
    {"enter_of_keypad_is_return", Qt::Key_Enter, kKeypad, 0x0D},
    {"keypad_digit_alone", Qt::Key_5, kKeypad, 0x65},
    {"keypad_plus_with_ctrl", Qt::Key_Plus, kCtrl | kKeypad, 0x406B},
    {"escape", Qt::Key_Escape, kNone, 0x1B},
    {"shift_tab_is_tab", Qt::Key_Backtab, kShift, 0x2009},
    {"delete_with_alt", Qt::Key_Delete, kAlt, 0x802E},
    {"page_down", Qt::Key_PageDown, kNone, 0x22},
    {"punctuation_alone", Qt::Key_Slash, kNone, 0xBF},
    {"shifted_punctuation", Qt::Key_Question, kCtrl | kShift, 0x60BF},
    {"key_without_code_ignored", Qt::Key_Print, kNone, -1},
    {"meta_cannot_be_stored", Qt::Key_F2, Qt::MetaModifier, -1},
};

class KeyPress : public testing::TestWithParam<PressCase>
{
};

TEST_P(KeyPress, AssignsItsCode)
{
    const PressCase &c = GetParam();
    const std::optional<int> code = shortcutCodeFromKeyPress(c.key, c.modifiers);
    // value_or(-1) lets one comparison cover both a real code and the no-value case.
    EXPECT_EQ(code.value_or(-1), c.code);
}

// The last argument names each instance after its row, so a failure reports the case, as in
// All/KeyPress.AssignsItsCode/ctrl_n.
INSTANTIATE_TEST_SUITE_P(All, KeyPress, testing::ValuesIn(kPressCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Every code a key press can give converts to a key and back to the same code.
TEST(ShortcutCode, EveryKnownCodeRoundTrips)
{
    // Counts the codes keyFromShortcutCode accepts, so a key added to or dropped from its table
    // changes the total checked below.
    int known = 0;
    // Key numbers cover the low byte; 0 is left out because code 0 is the cleared shortcut, tested
    // in the code table.
    for (int key = 1; key <= 0xFF; ++key) {
        // Only no modifier, each single modifier and all three together are tried, so the total is
        // five times the number of known keys.
        for (int modifiers : {0, ShortcutShift, ShortcutCtrl, ShortcutAlt,
                              ShortcutShift | ShortcutCtrl | ShortcutAlt}) {
            const int code = key | modifiers;
            const std::optional<QKeyCombination> combination = keyFromShortcutCode(code);
            if (!combination)
                continue;
            ++known;
            // std::hex prints a failing code in the same notation as the tables.
            EXPECT_EQ(shortcutCodeFromKey(*combination).value_or(-1), code) << std::hex << code;
        }
    }
    // 26 letters, 10 digits, 24 function keys, 15 editing keys, 16 keypad keys, 11 punctuation.
    EXPECT_EQ(known, 102 * 5);
}

struct CodeCase
{
    const char *name;
    int code;
    int combined; // QKeyCombination::toCombined(); -1: no key
};

// none maps to 0, the empty combination. unknown_key (0x07) is a low byte with no key. stray_bit
// sets 0x1000, between the key byte and Shift, and beyond_modifiers sets a bit above Alt. All
// three give no key, like a negative code. keypad_multiply shows that keypad codes come back with
// Qt::KeypadModifier.
const CodeCase kCodeCases[] = {
    {"none", 0, 0},
    {"ctrl_shift_k", 0x604B, (Qt::CTRL | Qt::SHIFT | Qt::Key_K).toCombined()},
    {"f5", 0x74, Qt::Key_F5},
    {"alt_f4", 0x8073, (Qt::ALT | Qt::Key_F4).toCombined()},
    {"keypad_multiply", 0x6A, (Qt::KeypadModifier | Qt::Key_Asterisk).toCombined()},
    {"backslash", 0xDC, Qt::Key_Backslash},
    {"unknown_key", 0x07, -1},
    {"stray_bit", 0x1000 | 'A', -1},
    {"negative", -5, -1},
    {"beyond_modifiers", 0x10000 | 'A', -1},
};

class CodeToKey : public testing::TestWithParam<CodeCase>
{
};

TEST_P(CodeToKey, GivesTheCombination)
{
    const CodeCase &c = GetParam();
    const std::optional<QKeyCombination> key = keyFromShortcutCode(c.code);
    // An empty optional becomes -1, so one expectation compares both outcomes with the table.
    EXPECT_EQ(key ? key->toCombined() : -1, c.combined);
}

INSTANTIATE_TEST_SUITE_P(All, CodeToKey, testing::ValuesIn(kCodeCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
