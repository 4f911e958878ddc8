// The road to a game over a serial cable: the serial set-up program is
// started with the whole warp line behind its own options.

#include "launcher/launcher.h"

namespace kstrlhop {

void Launcher::serial_dialogue() {
    inline_text("COM PORT #[1-4]:");
    set(state_.port_key, key_in_range("1", "4"));
    line(state_.port_key);

    inline_text("Deathmatch [Y-N]:");
    set(state_.answer_key, key_wait());
    if (test(state_.answer_key == "Y" || state_.answer_key == "y")) {
        line("DEATHMATCH");
        set(state_.command_line, "sersetup com" + state_.port_key + " -" + state_.warp_line + " -deathmatch");
    } else {
        line("NO");
        set(state_.command_line, "sersetup com" + state_.port_key + " -" + state_.warp_line);
    }
    confirm_and_launch();
}

}  // namespace kstrlhop
