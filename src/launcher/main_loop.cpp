// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "launcher/main_loop.h"

namespace kstrlhop {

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
    }
    return end;
}

int run_until_the_end(Launcher& launcher, Hotkeys& hotkeys, Console& console, StandardOutput& out) {
    const RunEnd end = run_passes(launcher);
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
