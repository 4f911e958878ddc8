// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "launcher/main_loop.h"

#include <new>

namespace kstrlhop {

namespace {

// Memory is asked for by whatever step needs it; none can go on without.
constexpr std::uint16_t memory_service = 4;

}  // namespace

RunEnd run_passes(Launcher& launcher) {
    RunEnd end;
    try {
        for (;;) {
            try {
                launcher.main_pass();
            } catch (const PassOver&) {
                ++end.passes;
            }
        }
    } catch (const ProgramEnd&) {
        end.kind = RunEnd::Kind::farewell;
    } catch (const BreakEnd&) {
        end.kind = RunEnd::Kind::brk;
    } catch (const Failure& failure) {
        end.kind = RunEnd::Kind::failure;
        end.failure = failure;
    } catch (const InputGone&) {
        end.kind = RunEnd::Kind::input_gone;
    } catch (const std::bad_alloc&) {
        // What the pass held is freed by now: the report has room to be made.
        end.kind = RunEnd::Kind::failure;
        end.failure = Failure{"Out of memory", FailureSite{memory_service, 1}};
    }
    return end;
}

int run_until_the_end(Launcher& launcher, Hotkeys& hotkeys, Console& console, StandardOutput& out) {
    try {
        return what_follows(run_passes(launcher), hotkeys, console, out);
    } catch (const std::bad_alloc&) {
        // Not even the report could be made: the status still says so.
        return program_status::failed;
    }
}

int what_follows(const RunEnd& end, Hotkeys& hotkeys, Console& console, StandardOutput& out) {
    switch (end.kind) {
        case RunEnd::Kind::farewell: return program_status::ended_well;
        case RunEnd::Kind::input_gone: return program_status::failed;
        case RunEnd::Kind::brk:
            // Any key answers "Hit any key", F1 and F10 too.
            hotkeys.reset();
            hit_any_key(console, out);
            return program_status::ended_well;
        case RunEnd::Kind::failure:
            console.flush();
            report_failure(console, out, end.failure);
            hotkeys.reset();
            hit_any_key(console, out);
            return program_status::failed;
    }
    return program_status::failed;
}

}  // namespace kstrlhop
