// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/keyboard_reader.h"

#include "platform/posix/terminal_guard.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

#include "failure/failure.h"
#include "platform/start_error.h"
#include "platform/posix/write_all.h"

namespace kstrlhop::posix {

namespace {

constexpr std::uint16_t keyboard_service = 3;

int milliseconds_until(std::chrono::steady_clock::time_point when) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

KeyboardReader::KeyboardReader(int fd, KeyInbox& inbox, std::function<std::vector<KeyString>()> load_keys,
                               Charset charset)
    : fd_(fd), inbox_(inbox), load_keys_(std::move(load_keys)), charset_(charset) {
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int error = errno;
        const std::string lack = error == ENOMEM ? "no memory left" : "no file descriptor left";
        throw StartError{"kstrlhop: " + lack + " for the keyboard reader's wake-up pipe (" + std::strerror(error) +
                         ")"};
    }
}

const std::vector<KeyString>& KeyboardReader::terminal_keys() {
    if (!terminal_keys_) terminal_keys_ = load_keys_();
    return *terminal_keys_;
}

KeyboardReader::~KeyboardReader() {
    stop();
    for (int fd : wake_) ::close(fd);
}

void KeyboardReader::start(std::string already_read) {
    if (thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        reading_ = true;
    }
    // The decoder is made here, on the caller's thread: terminfo is not
    // for two threads at once.
    try {
        thread_ = std::thread(
            [this, keys = decoder(), bytes = std::move(already_read)]() mutable { read_until_stopped(keys, bytes); });
    } catch (const std::system_error&) {
        {
            std::lock_guard lock(mutex_);
            reading_ = false;
        }
        without_thread_ = true;
        throw Failure{"Out of memory", FailureSite{keyboard_service, 1}};
    }
}

void KeyboardReader::read_here() {
    if (!here_) here_ = decoder();
    std::vector<Decoded> decoded;
    char buffer[512];
    for (;;) {
        pollfd watched{fd_, POLLIN, 0};
        const int timeout = here_->incomplete() ? static_cast<int>(KeyDecoder::lone_escape_timeout.count()) : -1;
        const int ready = ::poll(&watched, 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        decoded.clear();
        if (ready == 0) {
            here_->time_out(decoded);
        } else {
            const ssize_t n = ready > 0 ? ::read(fd_, buffer, sizeof buffer) : -1;
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) {
                // End of file or EIO: the terminal has gone away.
                inbox_.close();
                return;
            }
            here_->feed(std::string_view(buffer, static_cast<std::size_t>(n)), decoded);
        }
        const bool pressed =
            std::any_of(decoded.begin(), decoded.end(), [](const Decoded& input) { return input.press; });
        route(decoded);
        if (pressed) return;
    }
}

void KeyboardReader::drop_unread() { tcflush(fd_, TCIFLUSH); }

void KeyboardReader::stop() {
    if (!thread_.joinable()) return;
    stopping_.store(true);
    wake();
    thread_.join();
    char drained[16];
    while (::read(wake_[0], drained, sizeof drained) > 0) {
    }
    stopping_.store(false);
}

void KeyboardReader::wake() {
    // A full pipe wakes the reader as well as one more byte would.
    write_all(wake_[1], "w");
}

std::optional<Position> KeyboardReader::ask_cursor_place(std::string_view question) {
    std::unique_lock lock(mutex_);
    if (!reading_) return std::nullopt;
    question_ = Question{CursorAnswer{}, Clock::now() + answer_timeout};
    lock.unlock();
    // A terminal that takes no more is gone: no answer will come.
    write_all(fd_, question);
    // The reader may be asleep with no time limit: it learns of the deadline.
    wake();
    lock.lock();
    answered_.wait(lock, [this] { return question_->over; });
    const std::optional<Position> place = question_->answer.place();
    question_.reset();
    return place;
}

int KeyboardReader::wait_limit(const KeyDecoder& keys, Clock::time_point escape_deadline) {
    int limit = keys.incomplete() ? milliseconds_until(escape_deadline) : -1;
    std::lock_guard lock(mutex_);
    if (question_ && !question_->over) {
        const int left = milliseconds_until(question_->deadline);
        limit = limit < 0 ? left : std::min(limit, left);
    }
    return limit;
}

void KeyboardReader::route(std::vector<Decoded>& decoded) {
    std::vector<KeyPress> keys;
    {
        std::lock_guard lock(mutex_);
        for (Decoded& input : decoded) {
            if (question_ && !question_->over) {
                question_->answer.take(std::move(input), keys);
                if (question_->answer.complete()) {
                    question_->over = true;
                    answered_.notify_all();
                }
            } else if (input.press) {
                // A report nobody asked for is the key its bytes spell.
                keys.push_back(std::move(*input.press));
            }
        }
    }
    for (const KeyPress& press : keys) inbox_.deliver(press);
}

void KeyboardReader::close_question(bool reader_ends) {
    std::lock_guard lock(mutex_);
    if (reader_ends) reading_ = false;
    if (!question_ || question_->over) return;
    if (!reader_ends && Clock::now() < question_->deadline) return;
    // No answer: a report still held back goes with the question (from a
    // terminal that ignores the status question it is most likely the
    // answer, and no key).
    question_->over = true;
    answered_.notify_all();
}

// Sleeps in poll() until bytes come, the stop byte comes, a started escape
// sequence has waited long enough to count as a lone Esc, or a question's
// time is up.
void KeyboardReader::read_until_stopped(KeyDecoder& keys, std::string_view already_read) {
    terminal_guard::block_in_this_thread();
    std::vector<Decoded> decoded;
    keys.feed(already_read, decoded);
    route(decoded);
    char buffer[512];
    Clock::time_point escape_deadline = Clock::now();
    for (;;) {
        pollfd watched[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const int ready = ::poll(watched, 2, wait_limit(keys, escape_deadline));
        if (ready < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (watched[1].revents != 0) {
            char drained[16];
            while (::read(wake_[0], drained, sizeof drained) > 0) {
            }
            if (stopping_.load()) {
                close_question(true);
                return;
            }
        }
        decoded.clear();
        if (watched[0].revents != 0) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // End of file or EIO: the terminal has gone away.
            if (n <= 0) break;
            keys.feed(std::string_view(buffer, static_cast<std::size_t>(n)), decoded);
            escape_deadline = Clock::now() + KeyDecoder::lone_escape_timeout;
        } else if (keys.incomplete() && Clock::now() >= escape_deadline) {
            keys.time_out(decoded);
        }
        route(decoded);
        close_question(false);
    }
    close_question(true);
    inbox_.close();
}

}  // namespace kstrlhop::posix
