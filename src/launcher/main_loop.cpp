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

}  // namespace kstrlhop
