// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The terminal's answer to the launcher's question "where is the cursor?",
// picked out of the input that follows the question.
//
// The question goes out fenced: ESC [ 6 n, then the status question
// ESC [ 5 n. A terminal answers in order, so its answer is the last cursor
// report before its status answer (ESC [ 0 n). A report before that one is
// either a command's own stale answer still on its way or a key of the same
// shape (xterm's Shift+F3 is ESC [ 1 ; 2 R), never the launcher's answer.

#include <optional>
#include <vector>

#include "platform/posix/key_decoder.h"

namespace kstrlhop::posix {

class CursorAnswer {
public:
    // One input that came after the question. Keys it holds are appended
    // to `keys`; a report is held back until it is known whether it is the
    // answer.
    void take(Decoded input, std::vector<KeyPress>& keys);
    // The status answer has come: the question is answered, with or
    // without a place (a terminal that does not report its cursor).
    bool complete() const { return complete_; }
    // Where the cursor is, once complete and if the terminal said so.
    std::optional<Position> place() const { return place_; }

private:
    std::optional<Decoded> held_;
    std::optional<Position> place_;
    bool complete_ = false;
};

}  // namespace kstrlhop::posix
