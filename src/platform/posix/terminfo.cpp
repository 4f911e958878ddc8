// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminfo.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
// <term.h> defines a macro for every capability; it is included here only.
#include <curses.h>
#include <term.h>

namespace kstrlhop::posix {

namespace {

// Delays in a capability ("$<5>", "$<2*/>") are for real serial lines; the
// launcher's terminals need none, and left in they would show as text.
std::string without_padding(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
            const std::size_t close = text.find('>', i + 2);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string text_of(const char* name) {
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return without_padding(value);
}

bool setup(const char* name, int fd) {
    int error = 0;
    return setupterm(const_cast<char*>(name), fd, &error) == OK;
}

}  // namespace

std::optional<ControlStrings> load_terminfo(int fd) {
    const char* term = std::getenv("TERM");
    const bool known = term != nullptr && *term != '\0' && setup(term, fd);
    if (!known && !setup("xterm", fd)) return std::nullopt;

    ControlStrings s;
    s.clear_all = text_of("clear");
    s.move_to = text_of("cup");
    s.fg = text_of("setaf");
    s.bg = text_of("setab");
    s.plain = text_of("sgr0");
    s.bold = text_of("bold");
    s.reverse = text_of("rev");
    s.cursor_off = text_of("civis");
    s.cursor_on = text_of("cnorm");
    s.region = text_of("csr");
    s.scroll_up = text_of("ind");
    s.enter_alternate = text_of("smcup");
    s.leave_alternate = text_of("rmcup");
    s.keypad_on = text_of("smkx");
    s.keypad_off = text_of("rmkx");
    // Terminals that do not list it mostly answer the ECMA-48 question all
    // the same; without an answer the launcher goes on below the command.
    s.ask_place = text_of("u7");
    if (s.ask_place.empty()) s.ask_place = "\x1b[6n";
    if (s.scroll_up.empty()) s.scroll_up.assign(1, '\n');
    s.colour_count = tigetnum(const_cast<char*>("colors"));
    s.erase_paints_background = tigetflag(const_cast<char*>("bce")) > 0;
    const int rows = tigetnum(const_cast<char*>("lines"));
    if (rows > 0) s.rows = rows;
    return s;
}

std::string fill(const std::string& pattern, int first, int second) {
    if (pattern.empty()) return {};
    const char* out = tiparm(pattern.c_str(), first, second);
    return out != nullptr ? without_padding(out) : std::string();
}

// ---- The terminal's key strings ---------------------------------------------
namespace {

// terminfo names function keys kf1 to kf63 and nothing else: a terminal
// whose keyboard has twelve spends the numbers past them on F keys with
// modifiers, each family of terminals in its own order. A layout is a list
// of runs of kfN numbers, each the F key its first number stands for and
// the modifiers held.
struct FunctionKeyRun {
    int first;
    int last;
    int key;  // F1-F12
    std::uint8_t modifiers;
};

// xterm and the many that copy it (tmux, konsole, GNOME's and others): all
// twelve again with Shift, Ctrl, Ctrl+Shift, Alt, then Alt+Shift.
constexpr std::array<FunctionKeyRun, 6> xterm_layout = {{
    {1, 12, 1, no_modifier},
    {13, 24, 1, shift},
    {25, 36, 1, ctrl},
    {37, 48, 1, ctrl | shift},
    {49, 60, 1, alt},
    {61, 63, 1, alt | shift},
}};

// The VT220's F11-F20 (ESC [ 23 ~ ... ESC [ 34 ~), which rxvt, the Linux
// console and PuTTY send for Shift+F1-F10. kf11 and kf12 are the F11 and
// F12 keys as well as Shift+F1 and Shift+F2: they are read as F11 and F12,
// so kf13-kf20 are Shift+F3-F10. rxvt's own entry goes on in the same order
// with its Shift, Ctrl and Ctrl+Shift forms (ESC [ 23 $, ESC [ 11 ^,
// ESC [ 25 ^, ESC [ 23 @).
constexpr std::array<FunctionKeyRun, 6> vt220_layout = {{
    {1, 12, 1, no_modifier},
    {13, 20, 3, shift},
    {21, 22, 11, shift},
    {23, 34, 1, ctrl},
    {35, 42, 3, ctrl | shift},
    {43, 44, 11, ctrl | shift},
}};

// A VT220-like terminal is told by its kf13, the VT220's F13.
constexpr std::string_view vt220_f13 = "\x1b[25~";

// xterm's own capability names carry the modifier parameter as a suffix:
// kLFT3 is Alt+Left, kLFT5 Ctrl+Left and so on.
constexpr int first_suffix = 3;
constexpr int last_suffix = 7;

struct EditingNames {
    const char* plain;
    const char* shifted;
    const char* extended;
    EditingKey key;
};

constexpr std::array<EditingNames, 10> editing_names = {{
    {"kcuu1", "kri", "kUP", EditingKey::up},
    {"kcud1", "kind", "kDN", EditingKey::down},
    {"kcub1", "kLFT", "kLFT", EditingKey::left},
    {"kcuf1", "kRIT", "kRIT", EditingKey::right},
    {"khome", "kHOM", "kHOM", EditingKey::home},
    {"kend", "kEND", "kEND", EditingKey::end},
    {"kich1", "kIC", "kIC", EditingKey::insert},
    {"kdch1", "kDC", "kDC", EditingKey::del},
    {"kpp", "kPRV", "kPRV", EditingKey::page_up},
    {"knp", "kNXT", "kNXT", EditingKey::page_down},
}};

std::optional<std::string> string_capability(const std::string& name) {
    const char* value = tigetstr(const_cast<char*>(name.c_str()));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::nullopt;
    return std::string(value);
}

class KeyTable {
public:
    // Room for every name looked up: kf1-kf63, ten editing keys in seven
    // forms, kcbt and kent.
    KeyTable() { keys_.reserve(63 + 10 * 7 + 2); }

    // Adds the capability's string, when the terminal has one, as `press`.
    void add(const std::string& name, const KeyPress& press) {
        if (std::optional<std::string> bytes = string_capability(name)) {
            keys_.push_back(KeyString{std::move(*bytes), press});
        }
    }

    void add_function_keys() {
        if (string_capability("kf13") == vt220_f13) {
            add_function_keys(vt220_layout);
        } else {
            add_function_keys(xterm_layout);
        }
    }

    template <std::size_t runs>
    void add_function_keys(const std::array<FunctionKeyRun, runs>& layout) {
        for (const FunctionKeyRun& run : layout) {
            for (int n = run.first; n <= run.last; ++n) {
                add("kf" + std::to_string(n), function_key(run.key + (n - run.first), run.modifiers));
            }
        }
    }

    void add_editing_keys() {
        for (const EditingNames& names : editing_names) {
            add(names.plain, editing_key(names.key));
            add(names.shifted, editing_key(names.key, shift));
            for (int suffix = first_suffix; suffix <= last_suffix; ++suffix) {
                add(names.extended + std::to_string(suffix),
                    editing_key(names.key, xterm_modifiers(suffix).value_or(no_modifier)));
            }
        }
    }

    std::vector<KeyString> take() { return std::move(keys_); }

private:
    std::vector<KeyString> keys_;
};

}  // namespace

std::vector<KeyString> terminfo_key_strings() {
    KeyTable table;
    table.add_function_keys();
    table.add_editing_keys();
    table.add("kcbt", shift_tab());
    // Keypad Enter; Backspace (kbs) is left out, DEL and ^H are both taken as it.
    table.add("kent", character('\r'));
    return table.take();
}

}  // namespace kstrlhop::posix
