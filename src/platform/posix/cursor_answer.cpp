// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/cursor_answer.h"

#include <utility>

namespace kstrlhop::posix {

void CursorAnswer::take(Decoded input, std::vector<KeyPress>& keys) {
    if (complete_) {
        // Everything after the status answer was typed.
        if (input.press) keys.push_back(std::move(*input.press));
        return;
    }
    if (input.status) {
        complete_ = true;
        if (held_) place_ = held_->report;
        held_.reset();
        return;
    }
    if (input.report) {
        // A later report shows that the one held was not the answer: it
        // was typed, or it is a command's late answer; either way it goes
        // on as the key its bytes spell, if any.
        if (held_ && held_->press) keys.push_back(std::move(*held_->press));
        held_ = std::move(input);
        return;
    }
    if (input.press) keys.push_back(std::move(*input.press));
}

}  // namespace kstrlhop::posix
