#pragma once
// The hand-off between the keyboard reader, which runs beside the dialogue,
// and the dialogue: presses are offered to the hotkey trap as they arrive,
// the rest is queued for poll_key and read_field.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "console/key_press.h"

namespace kstrlhop {

// What sees every press at the moment it arrives (the hotkeys).
class KeyTrap {
public:
    virtual ~KeyTrap() = default;
    // Runs on the reader's thread; true when the press is consumed.
    virtual bool intercept(const KeyPress& press) = 0;
    // Runs in the dialogue's flow at every keyboard poll of a typed field.
    virtual void note() = 0;
};

class KeyInbox {
public:
    // The trap sees every press delivered from now on.
    void set_trap(KeyTrap* trap);
    // From the reader: offered to the trap, queued unless consumed.
    void deliver(const KeyPress& press);
    // Keys typed while a command ran: queued as they are, never trapped.
    void deliver_typed_ahead(const KeyPress& press);
    // The keyboard is gone for good; waits end at once from now on.
    void close();
    bool closed() const;
    // The next queued press, if any; never waits.
    std::optional<KeyPress> take();
    // Drops every queued press.
    void discard();
    // Sleeps until a press is queued, one was trapped since the last wait,
    // or the keyboard is closed.
    void wait();

private:
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<KeyPress> queue_;
    KeyTrap* trap_ = nullptr;
    bool trapped_since_wait_ = false;
    bool closed_ = false;
};

}  // namespace kstrlhop
