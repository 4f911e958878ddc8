#pragma once
// Reads the terminal beside the dialogue: bytes are decoded into presses
// as they arrive and handed to the inbox (and so to the hotkey trap).

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/key_inbox.h"
#include "platform/posix/key_decoder.h"

namespace kstrlhop::posix {

class KeyboardReader {
public:
    // `load_keys` gives the terminal's own key strings; it runs once, when
    // they are first needed. Throws StartError when the pipe that wakes the
    // reader cannot be made.
    KeyboardReader(int fd, KeyInbox& inbox, std::function<std::vector<KeyString>()> load_keys, bool utf8);
    ~KeyboardReader();
    KeyboardReader(const KeyboardReader&) = delete;
    KeyboardReader& operator=(const KeyboardReader&) = delete;

    // Starts reading, with a fresh decoder that takes `already_read` (bytes
    // someone else read from the terminal) first. Throws Failure ("Out of
    // memory") when no thread can be had for it.
    void start(std::string already_read = {});
    // Stops reading and waits until the reader has let go of the terminal.
    void stop();
    // No thread could be had: keys are read by read_here() instead.
    bool without_thread() const { return without_thread_; }
    // Reads on the calling thread until a press has come (or the terminal
    // has gone), and hands it on as the reader would.
    void read_here();
    // Drops what the terminal holds unread (when no reader takes it in).
    void drop_unread();

    // A decoder that knows this terminal's keys.
    KeyDecoder decoder() { return KeyDecoder(terminal_keys(), utf8_); }

private:
    enum class Read { nothing, presses, stopped, gone };
    void read_until_stopped(KeyDecoder& keys, std::string_view already_read);
    Read read_once(KeyDecoder& keys, int wake, std::vector<KeyPress>& presses);
    const std::vector<KeyString>& terminal_keys();

    int fd_;
    KeyInbox& inbox_;
    std::function<std::vector<KeyString>()> load_keys_;
    std::optional<std::vector<KeyString>> terminal_keys_;
    bool utf8_;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    bool without_thread_ = false;
    std::optional<KeyDecoder> here_;  // the decoder read_here() uses
};

}  // namespace kstrlhop::posix
