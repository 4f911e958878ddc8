#pragma once
// The launcher's dialogue: passes of title screen, questions, confirmation
// and launch, with F1 and F10 taken between every two steps.

#include <string>
#include <string_view>

#include "console/command.h"
#include "console/console.h"
#include "launcher/hotkeys.h"
#include "launcher/pass_state.h"

namespace kstrlhop {

class Launcher {
public:
    Launcher(Console& console, CommandHost& host, Hotkeys& hotkeys);

    // One pass, from the reset of the hotkeys to the launch or the change of
    // mind. It always ends by throwing: PassOver when the next pass is due,
    // or one of the program's endings.
    [[noreturn]] void main_pass();

    const PassState& state() const { return state_; }

private:
    // Steps: each console operation, change of a variable or test is
    // followed by the hotkey check.
    void check() { hotkeys_.check(); }
    void line(std::string_view text);
    void inline_text(std::string_view text);
    void set(std::string& variable, std::string value);
    bool test(bool condition);
    void bell();
    // Waits for a key, checking before and after every poll.
    std::string key_wait();
    // Waits until a key between `low` and `high` (text order) comes;
    // every other key rings the bell.
    std::string key_in_range(std::string_view low, std::string_view high);

    void arm_hotkeys();
    void show_title();
    [[noreturn]] void warp_dialogue();
    [[noreturn]] void serial_dialogue();
    [[noreturn]] void demo_dialogue();
    [[noreturn]] void confirm_and_launch();
    [[noreturn]] void launch_command();
    [[noreturn]] void quick_start();
    [[noreturn]] void farewell();
    void run(const std::string& command);
    // Empties the pass state and the hotkeys; the pass is over.
    [[noreturn]] void reset_state();

    Console& console_;
    CommandHost& host_;
    Hotkeys& hotkeys_;
    PassState state_;
};

// The version check before the first pass.
enum class VersionVerdict { go_on, too_old_with_message, too_old_silently };
VersionVerdict check_version(int major, int minor);

}  // namespace kstrlhop
