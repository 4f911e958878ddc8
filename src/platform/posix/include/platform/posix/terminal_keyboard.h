// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The keyboard the console reads on Linux: the inbox the reader fills. The
// reader starts at the first wait, so the first screen goes out before it;
// the terminal's answers about its modes, asked with the first screen, are
// read then too.

#include "console/key_inbox.h"
#include "platform/posix/keyboard_reader.h"
#include "platform/posix/terminal.h"

namespace kstrlhop::posix {

class TerminalKeyboard final : public Keyboard {
public:
    TerminalKeyboard(KeyInbox& inbox, KeyboardReader& reader, Terminal& terminal)
        : inbox_(inbox), reader_(reader), terminal_(terminal) {}

    std::optional<KeyPress> take() override { return inbox_.take(); }
    bool closed() const override { return inbox_.closed(); }
    void discard() override {
        inbox_.discard();
        if (reader_.without_thread()) reader_.drop_unread();
    }
    void wait() override {
        if (reader_.without_thread()) {
            reader_.read_here();
            return;
        }
        if (modes_asked_) {
            reader_.start();
        } else {
            modes_asked_ = true;
            reader_.start(terminal_.take_mode_answers());
        }
        inbox_.wait();
    }

private:
    KeyInbox& inbox_;
    KeyboardReader& reader_;
    Terminal& terminal_;
    bool modes_asked_ = false;
};

}  // namespace kstrlhop::posix
