// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/terminal_input.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

#include "platform/posix/write_all.h"

namespace kstrlhop::posix {

namespace {

int milliseconds_until(std::chrono::steady_clock::time_point when, std::chrono::steady_clock::time_point now) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - now);
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

TerminalInput::TerminalInput(int fd, SignalNotes& notes, KeyDecoder decoder)
    : fd_(fd), notes_(notes), decoder_(std::move(decoder)) {}

std::optional<KeyPress> TerminalInput::take() {
    if (queue_.empty()) pump();
    if (queue_.empty()) return std::nullopt;
    KeyPress press = std::move(queue_.front());
    queue_.pop_front();
    return press;
}

void TerminalInput::pump() {
    decode();
    // Keys already queued come first: what was typed behind them, a hotkey
    // among it, is read once they are taken (as behind a flood).
    if (queue_.empty()) take_in(0);
}

void TerminalInput::discard() {
    queue_.clear();
    raw_.clear();
    raw_at_ = 0;
    typed_ahead_ = 0;
    decoded_.clear();
    decoder_.time_out(decoded_);
    decoded_.clear();
    tcflush(fd_, TCIFLUSH);
}

void TerminalInput::wait() {
    for (;;) {
        decode();
        if (!queue_.empty() || closed_ || std::exchange(trapped_, false)) return;
        // A signal (a resize, a continue) lets the caller look again.
        if (take_in(sleep_limit(Clock::now()))) return;
    }
}

std::optional<Position> TerminalInput::ask(std::string_view question, Questions::Round round) {
    // What came before the question was typed: it is taken in first, so that
    // nothing of it can pass for the answer.
    take_in(0, false);
    if (!write_all(fd_, question)) return std::nullopt;
    const Questions::RoundId id = questions_.asked(round, Clock::now());
    const Clock::time_point deadline = Clock::now() + questions_.patience();
    for (;;) {
        const Clock::time_point now = Clock::now();
        // Reading stops when the queue is full: the answer, behind the keys,
        // belongs to the question when it comes.
        const bool room = queue_.size() < queue_room || unread() < read_room;
        if (questions_.cursor_settled(id) || now >= deadline || closed_ || !room) break;
        const int limit = sleep_limit(now);
        const int until_deadline = milliseconds_until(deadline, now);
        take_in(limit < 0 ? until_deadline : std::min(limit, until_deadline), false);
    }
    keys_.clear();
    questions_.give_up(id, keys_);
    for (KeyPress& press : keys_) deliver(std::move(press), false);
    return questions_.cursor_place(id);
}

void TerminalInput::settle_modes() {
    const Clock::time_point deadline = Clock::now() + questions_.patience();
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (modes_noted_ || !questions_.any_open() || now >= deadline || closed_) return;
        take_in(milliseconds_until(deadline, now), false);
    }
}

void TerminalInput::before_command() {
    // Keys typed during the last command that are still undecoded stay plain keys.
    const std::string_view rest = std::string_view(raw_).substr(raw_at_);
    const std::size_t typed_ahead = std::min(typed_ahead_, rest.size());
    decode_slice(rest.substr(0, typed_ahead), true);
    decode_slice(rest.substr(typed_ahead), false);
    raw_.clear();
    raw_at_ = 0;
    typed_ahead_ = 0;
    decoded_.clear();
    decoder_.time_out(decoded_);
    route(false);
}

void TerminalInput::take_typed_ahead(bool cr_became_lf) {
    int waiting = 0;
    if (ioctl(fd_, FIONREAD, &waiting) != 0 || waiting <= 0) return;
    std::string bytes(static_cast<std::size_t>(waiting), '\0');
    std::size_t got = 0;
    // What the count promised, as far as it is there: a read never waits for
    // more (the count can tell of more than a read then gives, after the
    // line discipline has left canonical mode).
    while (got < bytes.size()) {
        pollfd watched{fd_, POLLIN, 0};
        if (::poll(&watched, 1, 0) <= 0) break;
        const ssize_t n = ::read(fd_, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    bytes.erase(0, decoder_.key_tail_length(bytes));
    if (cr_became_lf) std::replace(bytes.begin(), bytes.end(), '\n', '\r');
    // before_command() left nothing unread.
    raw_ = std::move(bytes);
    raw_at_ = 0;
    typed_ahead_ = raw_.size();
    last_bytes_at_ = Clock::now();
}

bool TerminalInput::take_in(int timeout_ms, bool with_notes) {
    pollfd watched[2] = {{fd_, POLLIN, 0}, {notes_.fd(), POLLIN, 0}};
    // A full queue or read-ahead leaves the rest in the terminal's buffer.
    if (closed_ || unread() >= read_room) watched[0].fd = -1;
    if (!with_notes) watched[1].fd = -1;
    const int ready = ::poll(watched, 2, timeout_ms);
    bool signalled = false;
    if (ready > 0 && watched[1].revents != 0) {
        const NotedSignals signals = notes_.read();
        if (signals.any()) {
            signalled = true;
            if (events_ != nullptr) events_->on_signals(signals);
        }
    }
    if (ready > 0 && watched[0].revents != 0) read_some();
    decode();
    const Clock::time_point now = Clock::now();
    time_out_if_due(now);
    keys_.clear();
    questions_.expire(now, keys_);
    for (KeyPress& press : keys_) deliver(std::move(press), false);
    return signalled;
}

void TerminalInput::read_some() {
    // What has been decoded goes, so that the bytes kept never pass read_room.
    raw_.erase(0, raw_at_);
    raw_at_ = 0;
    const std::size_t room = read_room > unread() ? read_room - unread() : 0;
    if (room == 0) return;
    char buffer[read_room];
    const ssize_t n = ::read(fd_, buffer, room);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
        // End of file or EIO: the terminal has gone away.
        closed_ = true;
        return;
    }
    raw_.append(buffer, static_cast<std::size_t>(n));
    last_bytes_at_ = Clock::now();
}

void TerminalInput::decode() {
    while (unread() > 0 && queue_.size() < queue_room) {
        // Each byte makes at most a press or two (a broken character and the
        // byte that broke it): a slice of half the room keeps within it.
        std::size_t slice = std::min(unread(), std::max<std::size_t>(1, (queue_room - queue_.size()) / 2));
        const bool typed_ahead = typed_ahead_ > 0;
        if (typed_ahead) slice = std::min(slice, typed_ahead_);
        const std::string_view bytes = std::string_view(raw_).substr(raw_at_, slice);
        raw_at_ += slice;
        decode_slice(bytes, typed_ahead);
        if (typed_ahead && (typed_ahead_ -= slice) == 0) {
            // A sequence the command's end cut off is decoded as it stands.
            decoded_.clear();
            decoder_.time_out(decoded_);
            route(true);
        }
    }
    if (raw_at_ == raw_.size()) {
        raw_.clear();
        raw_at_ = 0;
    }
}

void TerminalInput::decode_slice(std::string_view bytes, bool typed_ahead) {
    decoded_.clear();
    decoder_.feed(bytes, decoded_);
    route(typed_ahead);
}

void TerminalInput::time_out_if_due(Clock::time_point now) {
    if (!decoder_.incomplete() || now < sequence_deadline() || unread() > 0) return;
    decoded_.clear();
    decoder_.time_out(decoded_);
    route(false);
}

void TerminalInput::route(bool typed_ahead) {
    // The terminal speaks in 8-bit controls (a command switched them on):
    // what it sends is read all the same, and it is asked for 7-bit ones
    // again (S7C1T, which a terminal that never spoke 8-bit ones may not
    // know, and would show).
    if (decoder_.took_eight_bit_controls()) write_all(fd_, "\x1b F");
    const Clock::time_point now = Clock::now();
    keys_.clear();
    for (Decoded& input : decoded_) questions_.take(std::move(input), now, keys_);
    decoded_.clear();
    for (KeyPress& press : keys_) deliver(std::move(press), typed_ahead);
    keys_.clear();
    note_modes();
}

void TerminalInput::deliver(KeyPress press, bool typed_ahead) {
    if (!typed_ahead && trap_ != nullptr && trap_->intercept(press)) {
        trapped_ = true;
        return;
    }
    queue_.push_back(std::move(press));
}

void TerminalInput::note_modes() {
    if (modes_noted_ || !questions_.modes_settled()) return;
    modes_noted_ = true;
    if (events_ != nullptr) events_->on_modes_reported(questions_.reported_modes());
}

int TerminalInput::sleep_limit(Clock::time_point now) const {
    std::optional<Clock::time_point> wake;
    if (decoder_.incomplete()) wake = sequence_deadline();
    if (const std::optional<Clock::time_point> expiry = questions_.next_expiry()) {
        wake = wake ? std::min(*wake, *expiry) : *expiry;
    }
    return wake ? milliseconds_until(*wake, now) : -1;
}

// A started sequence is a lone Esc or a fragment once no byte has come for
// a moment; while the terminal is expected to answer, it is given longer,
// since an answer may come cut in pieces over a slow link.
TerminalInput::Clock::time_point TerminalInput::sequence_deadline() const {
    Clock::time_point deadline = last_bytes_at_ + KeyDecoder::lone_escape_timeout;
    if (const std::optional<Clock::time_point> until = questions_.expecting_until()) {
        deadline = std::max(deadline, *until);
    }
    if (decoder_.pending_bytes() > 1) {
        if (const std::optional<Clock::time_point> until = questions_.cut_answer_until()) {
            deadline = std::max(deadline, *until);
        }
    }
    return deadline;
}

}  // namespace kstrlhop::posix
