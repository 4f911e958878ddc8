// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Reads the console's input beside the dialogue: key records are turned into
// presses as they arrive and handed to the inbox (and so to the hotkey trap).
//
// The reader waits in ReadConsoleInputW itself, one record at a time, so
// that a console that can give no more input (its terminal hung up, under
// wine) ends the wait with an error and the inbox is closed: the launcher
// then ends instead of sleeping on a console nobody sees. To stop it, the
// reader is woken with a menu record of its own in the input (consoles use
// menu records only inside, programs ignore them), which it takes as the
// last record it reads: everything behind it is the command's.

#include <windows.h>

#include <atomic>
#include <thread>

#include "console/key_inbox.h"

namespace kstrlhop::windows {

class KeyReader {
public:
    KeyReader(HANDLE input, KeyInbox& inbox);
    ~KeyReader();
    KeyReader(const KeyReader&) = delete;
    KeyReader& operator=(const KeyReader&) = delete;

    void start();
    // Stops reading and waits until the reader has let go of the input.
    void stop();
    // Whatever waits in the console's input (typed while a command ran),
    // queued as ordinary keys, never trapped. Only while stopped.
    void queue_typed_ahead();

private:
    void read_until_stopped();

    HANDLE input_;
    KeyInbox& inbox_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> reading_{false};
    std::thread thread_;
};

}  // namespace kstrlhop::windows
