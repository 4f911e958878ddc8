// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The hand-off between the keyboard reader, which runs beside the dialogue,
// and the dialogue: presses are offered to the hotkey trap as they arrive,
// the rest is queued for poll_key and read_field.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "console/keyboard.h"

namespace kstrlhop {

class KeyInbox final : public Keyboard {
public:
    // The trap sees every press delivered from now on.
    void set_trap(KeyTrap* trap);
    // From the reader: offered to the trap, queued unless consumed.
    void deliver(const KeyPress& press);
    // Keys typed while a command ran: queued as they are, never trapped.
    void deliver_typed_ahead(const KeyPress& press);
    // The keyboard is gone for good; waits end at once from now on.
    void close();

    bool closed() const override;
    std::optional<KeyPress> take() override;
    void discard() override;
    void wait() override;

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<KeyPress> queue_;
    KeyTrap* trap_ = nullptr;
    bool trapped_since_wait_ = false;
    bool closed_ = false;
};

}  // namespace kstrlhop
