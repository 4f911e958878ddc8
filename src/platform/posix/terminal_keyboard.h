// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The keyboard the console reads on Linux: the inbox the reader fills. The
// reader starts at the first wait, so the first screen goes out before it.

#include "console/key_inbox.h"
#include "platform/posix/keyboard_reader.h"

namespace kstrlhop::posix {

class TerminalKeyboard final : public Keyboard {
public:
    TerminalKeyboard(KeyInbox& inbox, KeyboardReader& reader) : inbox_(inbox), reader_(reader) {}

    std::optional<KeyPress> take() override { return inbox_.take(); }
    bool closed() const override { return inbox_.closed(); }
    void discard() override { inbox_.discard(); }
    void wait() override {
        reader_.start();
        inbox_.wait();
    }

private:
    KeyInbox& inbox_;
    KeyboardReader& reader_;
};

}  // namespace kstrlhop::posix
