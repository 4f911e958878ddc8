/*
 * Builds a peer's script: one measured step per character of the launcher's demo name, no timed
 * pass and no expected launch.
 */
#include "script.h"

namespace bench {

Script peer_script(std::string name, std::string prompt) {
    Script script;
    script.program_name = std::move(name);
    script.first_screen = ending_with("", {std::move(prompt), "Cancel"});
    for (char c : measured_demo_name()) script.measured.push_back(typed_key(c));
    script.measured.front().idle_before = IdleSpot::field;
    script.farewell_key = "\r";
    return script;
}

}  // namespace bench
