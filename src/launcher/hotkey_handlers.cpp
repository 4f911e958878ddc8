// What F1 and F10 do once taken. Neither goes back to the dialogue it
// interrupted.

#include "console/ending.h"
#include "launcher/launcher.h"

namespace kstrlhop {

void Launcher::quick_start() {
    check();
    set(state_.command_line, "doom");
    launch_command();
}

void Launcher::farewell() {
    check();
    console_.clear_screen();
    check();
    console_.move_cursor(12, 22);
    check();
    line("ZYLFEN SOFTWARE: Orlavik Q7ZXV");
    console_.move_cursor(13, 22);
    check();
    line("SEE YOU LATER FELLOW DOOMERS!!");
    bell();
    throw ProgramEnd{};
}

}  // namespace kstrlhop
