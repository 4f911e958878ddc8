// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "launcher/hotkeys.h"

#include <optional>

namespace kstrlhop {

namespace {

// A press of F1 or F10 moves in stages: intercept() sets atomic marks on the reader's thread,
// note() makes them pending and queues the bound keys, and take() enters the handler. The two
// threads share only the atomics; the handlers, the queue and the pending and held flags belong to
// the dialogue's side.
constexpr std::array<Hotkey, 2> both{Hotkey::f1, Hotkey::f10};

// F1 and F10 are known by the physical key, whatever is held with it.
std::optional<Hotkey> hotkey_of(const KeyPress& press) {
    if (!press.extended()) return std::nullopt;
    if (press.key == scan::f1) return Hotkey::f1;
    if (press.key == scan::f10) return Hotkey::f10;
    return std::nullopt;
}

}  // namespace

bool Hotkeys::intercept(const KeyPress& press) {
    const std::optional<Hotkey> key = hotkey_of(press);
    if (!key) return false;
    Record& r = record(*key);
    if (!r.armed.load(std::memory_order_acquire)) return false;
    r.marked.store(true, std::memory_order_relaxed);
    // Stored after the key's own mark, with release, so that check(), on acquiring true here, also
    // finds that mark.
    any_marked_.store(true, std::memory_order_release);
    return true;
}

void Hotkeys::note() {
    for (Hotkey key : both) {
        Record& r = record(key);
        if (!r.marked.exchange(false, std::memory_order_acq_rel)) continue;
        if (r.pending) continue;  // two presses count as one
        r.pending = true;
        if (!r.held && r.handler) enqueue(key);
    }
}

void Hotkeys::reset() {
    for (Hotkey key : both) {
        Record& r = record(key);
        r.armed.store(false, std::memory_order_release);
        r.marked.store(false, std::memory_order_relaxed);
        r.handler = nullptr;
        r.pending = false;
        r.held = false;
    }
    any_marked_.store(false, std::memory_order_relaxed);
    queue_size_ = 0;
}

void Hotkeys::arm(Hotkey key) { record(key).armed.store(true, std::memory_order_release); }

void Hotkeys::bind(Hotkey key, Handler handler) {
    Record& r = record(key);
    const bool was_bound = static_cast<bool>(r.handler);
    r.handler = std::move(handler);
    // A press noted while the key was armed but unbound is queued now; on a rebinding it is in the
    // queue already.
    if (!was_bound && r.pending && !r.held) enqueue(key);
}

void Hotkeys::enqueue(Hotkey key) {
    for (std::size_t i = 0; i < queue_size_; ++i) {
        // A key is queued at most once, so two slots are enough.
        if (queue_[i] == key) return;
    }
    queue_[queue_size_++] = key;
}

// Needs a non-empty queue, which check() tests. With F1 and F10 queued, F10 moves to the front and
// the size drops to 1. The held flag is set before the handler runs, so a second press of the same
// key cannot enter it again until reset().
void Hotkeys::take() {
    const Hotkey key = queue_[0];
    queue_[0] = queue_[1];
    --queue_size_;
    Record& r = record(key);
    r.pending = false;
    r.held = true;
    // A handler ends its pass with reset(), which unbinds it: call a copy.
    const Handler handler = r.handler;
    handler();
}

}  // namespace kstrlhop
