#pragma once
// Reads the terminal beside the dialogue: bytes are decoded into presses
// as they arrive and handed to the inbox (and so to the hotkey trap).

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "console/key_inbox.h"
#include "platform/posix/key_decoder.h"

namespace kstrlhop::posix {

class KeyboardReader {
public:
    // `load_keys` gives the terminal's own key strings; it runs once, when
    // they are first needed.
    KeyboardReader(int fd, KeyInbox& inbox, std::function<std::vector<KeyString>()> load_keys, Charset charset);
    ~KeyboardReader();
    KeyboardReader(const KeyboardReader&) = delete;
    KeyboardReader& operator=(const KeyboardReader&) = delete;

    // Starts reading, with a fresh decoder.
    void start();
    // Stops reading and waits until the reader has let go of the terminal.
    void stop();

    // A decoder that knows this terminal's keys.
    KeyDecoder decoder() { return KeyDecoder(terminal_keys(), charset_); }

private:
    void read_until_stopped(KeyDecoder& keys);
    const std::vector<KeyString>& terminal_keys();

    int fd_;
    KeyInbox& inbox_;
    std::function<std::vector<KeyString>()> load_keys_;
    std::optional<std::vector<KeyString>> terminal_keys_;
    Charset charset_;
    int wake_[2] = {-1, -1};
    std::thread thread_;
};

}  // namespace kstrlhop::posix
