// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "console/key_inbox.h"

namespace kstrlhop {

// Presses pass from the reader to the dialogue under one mutex, which guards the queue, the trap
// pointer and both flags. deliver() gives a press to the trap or the queue and wakes wait() either
// way. After wait(), take() may still find nothing.
void KeyInbox::set_trap(KeyTrap* trap) {
    std::lock_guard lock(mutex_);
    trap_ = trap;
}

void KeyInbox::deliver(const KeyPress& press) {
    std::lock_guard lock(mutex_);
    // The mutex is held here, so intercept() must not call back into the inbox.
    if (trap_ != nullptr && trap_->intercept(press)) {
        trapped_since_wait_ = true;
    } else {
        queue_.push_back(press);
    }
    arrived_.notify_one();
}

void KeyInbox::deliver_typed_ahead(const KeyPress& press) {
    std::lock_guard lock(mutex_);
    queue_.push_back(press);
    arrived_.notify_one();
}

void KeyInbox::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    arrived_.notify_all();
}

bool KeyInbox::closed() const {
    std::lock_guard lock(mutex_);
    // Presses queued before close() still count: this stays false until they are taken or
    // discarded.
    return closed_ && queue_.empty();
}

std::optional<KeyPress> KeyInbox::take() {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return std::nullopt;
    KeyPress press = std::move(queue_.front());
    queue_.pop_front();
    return press;
}

void KeyInbox::discard() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

void KeyInbox::wait() {
    std::unique_lock lock(mutex_);
    arrived_.wait(lock, [this] { return !queue_.empty() || trapped_since_wait_ || closed_; });
    trapped_since_wait_ = false;
}

}  // namespace kstrlhop
