// The road to playing back a recorded demo: the batch file shows what is
// there, on the same screen, and the player names the file.

#include "launcher/launcher.h"

namespace kstrlhop {

void Launcher::demo_dialogue() {
    set(state_.command_line, "doomdemo.bat");
    run(state_.command_line);
    set(state_.demo_name, console_.read_field("FILENAME:"));
    set(state_.command_line, "doom -playdemo " + state_.demo_name);
    confirm_and_launch();
}

}  // namespace kstrlhop
