// The keys of real terminals, read through their own terminfo entries: how
// each family of terminals numbers F keys with modifiers, and F1 and F10
// with every modifier those terminals send.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_name.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/terminfo.h"
#include "shown_presses.h"
#include "terminfo_entry.h"

namespace kstrlhop::posix {
namespace {

using cases::PrintTo;
using Presses = std::vector<KeyPress>;

struct Case {
    const char* name;
    const char* term;
    std::string bytes;
    KeyPress press;
};

class TerminalKeys : public ::testing::TestWithParam<Case> {};

// What a key gives through the terminal's own table and the built-in forms.
TEST_P(TerminalKeys, AreReadAsTheKeyPressed) {
    ASSERT_TRUE(use_terminfo_entry(GetParam().term)) << GetParam().term;
    KeyDecoder keys(terminfo_key_strings());
    Presses presses;
    keys.feed(GetParam().bytes, presses);
    EXPECT_EQ(shown(presses), shown({GetParam().press}));
    EXPECT_FALSE(keys.incomplete());
}

// Measured in urxvt 9.30 and xterm 379 (also with -kt vt220) by pressing the
// keys; the Linux console as the kernel's keymap and Debian's give them.
INSTANTIATE_TEST_SUITE_P(
    KeyDecoder, TerminalKeys,
    ::testing::Values(Case{"rxvt_F1", "rxvt-unicode", "\x1b[11~", function_key(1)},
                      Case{"rxvt_Shift_F3_is_not_F1", "rxvt-unicode", "\x1b[25~", function_key(3, shift)},
                      Case{"rxvt_Shift_F10", "rxvt-unicode", "\x1b[34~", function_key(10, shift)},
                      Case{"rxvt_Ctrl_F1", "rxvt-unicode", "\x1b[11^", function_key(1, ctrl)},
                      Case{"rxvt_Ctrl_F10", "rxvt-unicode", "\x1b[21^", function_key(10, ctrl)},
                      Case{"rxvt_Ctrl_Shift_F10", "rxvt-unicode", "\x1b[34^", function_key(10, ctrl | shift)},
                      Case{"rxvt_Alt_F1", "rxvt-unicode", "\x1b\x1b[11~", function_key(1, alt)},
                      Case{"rxvt_Alt_F10", "rxvt-unicode", "\x1b\x1b[21~", function_key(10, alt)},
                      // F11 and Shift+F1 send the same bytes; they are F11.
                      Case{"rxvt_F11_or_Shift_F1_is_F11", "rxvt-unicode", "\x1b[23~", function_key(11)},
                      Case{"rxvt_Ctrl_F11_or_Ctrl_Shift_F1_is_Ctrl_F11", "rxvt", "\x1b[23^", function_key(11, ctrl)},
                      Case{"linux_F1", "linux", "\x1b[[A", function_key(1)},
                      Case{"linux_Shift_F3", "linux", "\x1b[25~", function_key(3, shift)},
                      Case{"linux_Shift_F10", "linux", "\x1b[34~", function_key(10, shift)},
                      Case{"linux_F10", "linux", "\x1b[21~", function_key(10)},
                      Case{"vt220_F1", "vt220", "\x1bOP", function_key(1)},
                      Case{"vt220_Shift_F6", "vt220", "\x1b[29~", function_key(6, shift)},
                      Case{"vt220_Shift_F10", "vt220", "\x1b[34~", function_key(10, shift)},
                      Case{"putty_Shift_F10", "putty", "\x1b[34~", function_key(10, shift)},
                      // xterm -kt vt220 sends F11-F20 for Ctrl+F1-F10.
                      Case{"xterm_vt220_Ctrl_F10", "xterm-vt220", "\x1b[34~", function_key(10, shift)},
                      Case{"xterm_vt220_Ctrl_F1_is_F11", "xterm-vt220", "\x1b[23~", function_key(11)},
                      Case{"xterm_Shift_F1", "xterm", "\x1b[1;2P", function_key(1, shift)},
                      Case{"xterm_Ctrl_F10", "xterm", "\x1b[21;5~", function_key(10, ctrl)},
                      Case{"xterm_Alt_F3", "xterm", "\x1b[1;3R", function_key(3, alt)},
                      Case{"xterm_F11", "xterm", "\x1b[23~", function_key(11)},
                      Case{"tmux_Ctrl_Shift_F2", "tmux", "\x1b[1;6Q", function_key(2, ctrl | shift)},
                      Case{"konsole_Shift_F1", "konsole", "\x1bO2P", function_key(1, shift)},
                      Case{"screen_F10", "screen", "\x1b[21~", function_key(10)}),
    cases::ByName());

struct Entry {
    int kf;
    KeyPress press;
};

// The press the terminal's table gives for capability kfN.
std::optional<KeyPress> table_press(const std::vector<KeyString>& table, const std::string& bytes) {
    const auto entry = std::find_if(table.begin(), table.end(), [&](const KeyString& k) { return k.bytes == bytes; });
    if (entry == table.end()) return std::nullopt;
    return entry->press;
}

// The two layouts, by the kfN numbers the entries give: a VT220-like entry
// (rxvt's, whose numbers go furthest) and xterm's twelve-key dozens.
TEST(TerminfoKeys, EachFamilyNumbersItsModifiedKeysItsOwnWay) {
    struct Layout {
        const char* term;
        std::vector<std::pair<std::string, KeyPress>> keys;
    };
    const std::vector<Layout> layouts = {
        {"rxvt",
         {{"\x1b[23~", function_key(11)},                  // kf11
          {"\x1b[25~", function_key(3, shift)},            // kf13
          {"\x1b[34~", function_key(10, shift)},           // kf20
          {"\x1b[24$", function_key(12, shift)},           // kf22
          {"\x1b[11^", function_key(1, ctrl)},             // kf23
          {"\x1b[21^", function_key(10, ctrl)},            // kf32
          {"\x1b[24^", function_key(12, ctrl)},            // kf34
          {"\x1b[25^", function_key(3, ctrl | shift)},     // kf35
          {"\x1b[34^", function_key(10, ctrl | shift)},    // kf42
          {"\x1b[24@", function_key(12, ctrl | shift)}}},  // kf44
        {"xterm",
         {{"\x1b[24~", function_key(12)},                 // kf12
          {"\x1b[1;2P", function_key(1, shift)},          // kf13
          {"\x1b[21;5~", function_key(10, ctrl)},         // kf34
          {"\x1b[1;6P", function_key(1, ctrl | shift)},   // kf37
          {"\x1b[24;3~", function_key(12, alt)},          // kf60
          {"\x1b[1;4R", function_key(3, alt | shift)}}},  // kf63
    };
    for (const Layout& layout : layouts) {
        ASSERT_TRUE(use_terminfo_entry(layout.term)) << layout.term;
        const std::vector<KeyString> table = terminfo_key_strings();
        for (const auto& [bytes, press] : layout.keys) {
            const std::optional<KeyPress> got = table_press(table, bytes);
            ASSERT_TRUE(got.has_value()) << layout.term << " " << ::testing::PrintToString(bytes);
            EXPECT_EQ(shown({*got}), shown({press})) << layout.term << " " << ::testing::PrintToString(bytes);
        }
    }
}

}  // namespace
}  // namespace kstrlhop::posix
