#pragma once
// Reads the terminal beside the dialogue: bytes are decoded into presses
// as they arrive and handed to the inbox (and so to the hotkey trap).

#include <thread>
#include <vector>

#include "console/key_inbox.h"
#include "platform/posix/key_decoder.h"

namespace kstrlhop::posix {

class KeyboardReader {
public:
    KeyboardReader(int fd, KeyInbox& inbox, std::vector<KeyString> terminal_keys, bool utf8);
    ~KeyboardReader();
    KeyboardReader(const KeyboardReader&) = delete;
    KeyboardReader& operator=(const KeyboardReader&) = delete;

    // Starts reading, with a fresh decoder.
    void start();
    // Stops reading and waits until the reader has let go of the terminal.
    void stop();

    // A decoder that knows this terminal's keys.
    KeyDecoder decoder() const { return KeyDecoder(terminal_keys_, utf8_); }

private:
    void read_until_stopped();

    int fd_;
    KeyInbox& inbox_;
    std::vector<KeyString> terminal_keys_;
    bool utf8_;
    int wake_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace kstrlhop::posix
