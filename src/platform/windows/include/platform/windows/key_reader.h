// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Reads the console's input beside the dialogue: key records are turned into
// presses as they arrive and handed to the inbox (and so to the hotkey trap).

#include <windows.h>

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
    // Reads the records that wait; false when the input is gone.
    template <class Deliver>
    bool read_waiting(Deliver deliver);

    HANDLE input_;
    KeyInbox& inbox_;
    HANDLE stop_;
    std::thread thread_;
};

}  // namespace kstrlhop::windows
