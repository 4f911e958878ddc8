#pragma once
// The ways out of a step that do not return to it. Each unwinds: a pass
// over to the main loop, the others to main, where the terminal is given
// back by destructors.

#include <cstdint>
#include <string>

namespace kstrlhop {

// The pass is finished (state reset); the next pass begins.
struct PassOver {};

// end_program: the player said goodbye.
struct ProgramEnd {};

// Ctrl+C while a line was typed; "*Break*" has been written.
struct BreakEnd {};

// The keyboard went away for good (the terminal closed).
struct InputGone {};

// Where a failure was raised, shown as two groups of four hex digits.
struct FailureSite {
    std::uint16_t service = 0;
    std::uint16_t check = 0;
};

// A service could not do its job; the program ends with the failure report.
struct Failure {
    std::string message;
    FailureSite site;
};

}  // namespace kstrlhop
