// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The keyboard as the console services read it: presses already past the
// hotkey trap, taken without waiting, and a wait that sleeps until one may
// be there.

#include <optional>

#include "console/key_press.h"

namespace kstrlhop {

// What sees every press at the moment it arrives (the hotkeys).
class KeyTrap {
public:
    virtual ~KeyTrap() = default;
    // Runs where the press arrives (the reader's thread); true when the
    // press is consumed.
    virtual bool intercept(const KeyPress& press) = 0;
    // Runs in the dialogue's flow at every keyboard poll of a typed field.
    virtual void note() = 0;
};

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // The next press, if any; never waits.
    virtual std::optional<KeyPress> take() = 0;
    // The keyboard is gone and nothing more is queued.
    virtual bool closed() const = 0;
    // Drops every queued press.
    virtual void discard() = 0;
    // Sleeps until a press is queued, one was trapped, or the keyboard is
    // gone; it may also come back with none of these (the caller looks
    // again).
    virtual void wait() = 0;
    // Takes in what has been pressed, offering each press to the trap;
    // never waits. (A keyboard whose presses arrive by themselves has
    // nothing to do.)
    virtual void pump() {}
};

}  // namespace kstrlhop
