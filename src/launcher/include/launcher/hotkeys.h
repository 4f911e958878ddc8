// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// F1 and F10: trapped at the moment they are pressed, taken between the
// steps of the dialogue.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "console/keyboard.h"

namespace kstrlhop {

enum class Hotkey : std::uint8_t { f1 = 0, f10 = 1 };

class Hotkeys final : public KeyTrap {
public:
    using Handler = std::function<void()>;

    // Consumes a press of an armed F1 or F10 (any modifiers) and marks it.
    // Runs on the keyboard reader's thread; touches only atomics.
    bool intercept(const KeyPress& press) override;
    // Turns marks into pending hotkeys, F1 first.
    void note() override;

    // Nothing armed, bound, marked, pending or held; the queue empty.
    void reset();
    // Presses of the key are trapped from now on.
    void arm(Hotkey key);
    // Binds the handler; a key already pending joins the queue.
    void bind(Hotkey key, Handler handler);

    // Takes at most one pending hotkey and enters its handler, which does
    // not come back. With nothing pressed: one exchange and one test.
    void check() {
        if (any_marked_.exchange(false, std::memory_order_acquire)) note();
        if (queue_size_ != 0) take();
    }

    bool pending(Hotkey key) const { return record(key).pending; }
    bool held(Hotkey key) const { return record(key).held; }
    std::size_t queued() const { return queue_size_; }

private:
    struct Record {
        std::atomic<bool> armed{false};
        std::atomic<bool> marked{false};
        Handler handler;
        bool pending = false;
        bool held = false;
    };

    Record& record(Hotkey key) { return records_[static_cast<std::size_t>(key)]; }
    const Record& record(Hotkey key) const { return records_[static_cast<std::size_t>(key)]; }
    void enqueue(Hotkey key);
    void take();

    std::array<Record, 2> records_;
    std::atomic<bool> any_marked_{false};
    std::array<Hotkey, 2> queue_{};
    std::size_t queue_size_ = 0;
};

}  // namespace kstrlhop
