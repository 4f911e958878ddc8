// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Reads the terminal beside the dialogue: bytes are decoded into presses
// as they arrive and handed to the inbox (and so to the hotkey trap); the
// terminal's answer to a question the launcher asked goes to the one who
// asked.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/key_inbox.h"
#include "platform/posix/cursor_answer.h"
#include "platform/posix/key_decoder.h"

namespace kstrlhop::posix {

class KeyboardReader {
public:
    // How long the terminal has to answer a question.
    static constexpr std::chrono::milliseconds answer_timeout{300};

    // `load_keys` gives the terminal's own key strings; it runs once, when
    // they are first needed. Throws StartError when the pipe that wakes the
    // reader cannot be made.
    KeyboardReader(int fd, KeyInbox& inbox, std::function<std::vector<KeyString>()> load_keys, Charset charset);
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
    // Sends `question` (the cursor question fenced by the status question)
    // and waits until the reader has picked the terminal's answer out of the
    // input, at most answer_timeout; keys typed meanwhile stay keys. Nullopt
    // without an answer in time, or when the reader is not running.
    std::optional<Position> ask_cursor_place(std::string_view question);

    // A decoder that knows this terminal's keys.
    KeyDecoder decoder() { return KeyDecoder(terminal_keys(), charset_); }

private:
    using Clock = std::chrono::steady_clock;

    // A question that is out, and what has come of it.
    struct Question {
        CursorAnswer answer;
        Clock::time_point deadline;
        bool over = false;
    };

    void read_until_stopped(KeyDecoder& keys, std::string_view already_read);
    // poll()'s time-out: the lone Esc's, the question's, or none (-1).
    int wait_limit(const KeyDecoder& keys, Clock::time_point escape_deadline);
    // Keys to the inbox; while a question is out, its answer to the asker.
    void route(std::vector<Decoded>& decoded);
    // The question is over when its time is up (or the reader ends).
    void close_question(bool reader_ends);
    void wake();
    const std::vector<KeyString>& terminal_keys();

    int fd_;
    KeyInbox& inbox_;
    std::function<std::vector<KeyString>()> load_keys_;
    std::optional<std::vector<KeyString>> terminal_keys_;
    Charset charset_;
    int wake_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    bool without_thread_ = false;
    std::optional<KeyDecoder> here_;  // the decoder read_here() uses

    std::mutex mutex_;
    std::condition_variable answered_;
    std::optional<Question> question_;  // guarded by mutex_
    bool reading_ = false;              // guarded by mutex_
};

}  // namespace kstrlhop::posix
