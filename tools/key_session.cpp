// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "key_session.h"

#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <unistd.h>

#include "platform/posix/terminfo.h"
#include "platform/posix/write_all.h"

namespace kstrlhop::tools {

namespace {

// Output post-processing may be on or off: each line ends in CR LF itself.
constexpr std::string_view line_end = "\r\n";

// Compares the whole text, so an extended key, whose text starts with NUL, does not count as Esc.
bool is_escape(const KeyPress& press) { return press.text == "\x1b"; }

// The launcher's raw key mode while it lives; output processing stays as the terminal has it.
class RawKeys {
public:
    explicit RawKeys(posix::Terminal& terminal) : terminal_(terminal) { terminal_.take_keys(); }
    ~RawKeys() { terminal_.give_keys_back(); }
    // A copy would give the keys back a second time when it is destroyed.
    RawKeys(const RawKeys&) = delete;
    RawKeys& operator=(const RawKeys&) = delete;

private:
    posix::Terminal& terminal_;
};

std::string terminal_line(posix::Charset charset) {
    const char* term = std::getenv("TERM");
    std::string line = std::string("TERM=") + (term != nullptr ? term : "(unset)") + ", UTF-8 ";
    line += charset == posix::Charset::utf8 ? "yes" : "no";
    if (charset == posix::Charset::ascii) line += " (the C locale: ASCII only)";
    return line;
}

}  // namespace

// The decoder and the report take their charset from the same terminal, so bytes are read and
// shown under one setting. The terminal and the signal watch are held by reference and must
// outlive the session.
KeySession::KeySession(posix::Terminal& terminal, const SignalWatch& signals)
    : terminal_(terminal),
      signals_(signals),
      decoder_(posix::terminfo_key_strings(), terminal.charset()),
      report_(terminal.charset() == posix::Charset::utf8) {}

SessionEnd KeySession::run() {
    // Stands before the first print so that each return below, even a failed greeting, runs its
    // destructor.
    const RawKeys raw(terminal_);
    if (!print("kstrlhop-keys: each key as kstrlhop reads it; Esc twice in a row ends.") ||
        !print(terminal_line(terminal_.charset()))) {
        return SessionEnd::output_gone;
    }
    for (;;) {
        // poll skips a negative descriptor, so a signal watch that failed to open leaves the keys
        // working.
        pollfd watched[2] = {{terminal_.fd(), POLLIN, 0}, {signals_.fd(), POLLIN, 0}};
        // Waits without limit unless the decoder holds bytes back; then the wait is bounded, so
        // that a lone Esc is settled even if nothing follows.
        const int timeout =
            decoder_.incomplete() ? static_cast<int>(posix::KeyDecoder::lone_escape_timeout.count()) : -1;
        const int ready = ::poll(watched, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            return SessionEnd::terminal_gone;
        }
        // Looked at before the keys: when both are ready, the signal ends the session and the keys
        // stay unread.
        if (watched[1].revents != 0) {
            if (const std::optional<int> signal = signals_.take()) {
                signal_ = *signal;
                return SessionEnd::signalled;
            }
        }
        // poll returns 0 only when the time limit ran out, which means the decoder was holding
        // bytes.
        const std::optional<SessionEnd> end = ready == 0 ? time_out() : read_keys();
        if (end) return *end;
    }
}

std::optional<SessionEnd> KeySession::read_keys() {
    char buffer[512];
    const ssize_t n = ::read(terminal_.fd(), buffer, sizeof buffer);
    // Nothing was lost: the caller's loop simply polls again.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return std::nullopt;
    // End of file or EIO: the terminal has been hung up.
    if (n <= 0) return SessionEnd::terminal_gone;
    const std::string_view bytes(buffer, static_cast<std::size_t>(n));
    // Printed before decoding, so the raw bytes are on record even when they give no key.
    if (!print(report_.received(bytes))) return SessionEnd::output_gone;
    std::vector<KeyPress> presses;
    decoder_.feed(bytes, presses);
    return report(presses);
}

std::optional<SessionEnd> KeySession::time_out() {
    if (!print(KeyReport::timed_out())) return SessionEnd::output_gone;
    std::vector<KeyPress> presses;
    decoder_.time_out(presses);
    return report(presses);
}

std::optional<SessionEnd> KeySession::report(const std::vector<KeyPress>& presses) {
    for (const KeyPress& press : presses) {
        if (!print(report_.press(press))) return SessionEnd::output_gone;
        // The flag outlives the call, so the two Escs may come in separate reads. Esc, a, Esc does
        // not end the session, because the a clears it.
        if (is_escape(press) && after_escape_) {
            return print("Esc twice: the end.") ? SessionEnd::escape_twice : SessionEnd::output_gone;
        }
        after_escape_ = is_escape(press);
    }
    // Held-back bytes leave after_escape_ alone: they may yet turn out to be the second Esc.
    if (decoder_.incomplete()) {
        if (!print(KeyReport::held_back(decoder_.pending_bytes()))) return SessionEnd::output_gone;
    } else if (presses.empty()) {
        // Some key came, one the launcher does not know: no longer Esc twice in a row.
        after_escape_ = false;
        if (!print(KeyReport::dropped())) return SessionEnd::output_gone;
    }
    return std::nullopt;
}

bool KeySession::print(std::string_view line) const {
    // Text and line end are joined first, so that one write_all call carries the whole line.
    std::string out(line);
    out += line_end;
    return posix::write_all(STDOUT_FILENO, out);
}

}  // namespace kstrlhop::tools
