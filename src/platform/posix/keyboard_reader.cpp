#include "platform/posix/keyboard_reader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

#include "console/ending.h"
#include "platform/posix/start_error.h"
#include "platform/posix/terminal_guard.h"

namespace kstrlhop::posix {

namespace {

constexpr std::uint16_t keyboard_service = 3;

}  // namespace

KeyboardReader::KeyboardReader(int fd, KeyInbox& inbox, std::function<std::vector<KeyString>()> load_keys, bool utf8)
    : fd_(fd), inbox_(inbox), load_keys_(std::move(load_keys)), utf8_(utf8) {
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        const int error = errno;
        const std::string lack = error == ENOMEM ? "no memory left" : "no file descriptor left";
        throw StartError{"kstrlhop: " + lack + " for the keyboard reader's wake-up pipe (" + std::strerror(error) + ")"};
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
    // The decoder is made here, on the caller's thread: terminfo is not
    // for two threads at once.
    try {
        thread_ = std::thread([this, keys = decoder(), bytes = std::move(already_read)]() mutable {
            read_until_stopped(keys, bytes);
        });
    } catch (const std::system_error&) {
        without_thread_ = true;
        throw Failure{"Out of memory", FailureSite{keyboard_service, 1}};
    }
}

void KeyboardReader::stop() {
    if (!thread_.joinable()) return;
    const char stop_byte = 's';
    while (::write(wake_[1], &stop_byte, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
    char drained[16];
    while (::read(wake_[0], drained, sizeof drained) > 0) {
    }
}

void KeyboardReader::read_until_stopped(KeyDecoder& keys, std::string_view already_read) {
    terminal_guard::block_in_this_thread();
    std::vector<KeyPress> presses;
    keys.feed(already_read, presses);
    for (const KeyPress& press : presses) inbox_.deliver(press);
    for (;;) {
        switch (read_once(keys, wake_[0], presses)) {
        case Read::stopped: return;
        case Read::gone: inbox_.close(); return;
        case Read::nothing:
        case Read::presses: break;
        }
    }
}

void KeyboardReader::read_here() {
    if (!here_) here_ = decoder();
    std::vector<KeyPress> presses;
    for (;;) {
        switch (read_once(*here_, -1, presses)) {
        case Read::presses: return;
        case Read::gone: inbox_.close(); return;
        case Read::nothing:
        case Read::stopped: break;
        }
    }
}

void KeyboardReader::drop_unread() { tcflush(fd_, TCIFLUSH); }

// Sleeps in poll() until bytes come, the stop byte comes on `wake` (when
// there is one), or a started escape sequence has waited long enough to
// count as a lone Esc; hands the presses on.
KeyboardReader::Read KeyboardReader::read_once(KeyDecoder& keys, int wake, std::vector<KeyPress>& presses) {
    pollfd watched[2] = {{fd_, POLLIN, 0}, {wake, POLLIN, 0}};
    const nfds_t count = wake >= 0 ? 2 : 1;
    const int timeout = keys.incomplete() ? static_cast<int>(KeyDecoder::lone_escape_timeout.count()) : -1;
    const int ready = ::poll(watched, count, timeout);
    if (ready < 0) return errno == EINTR ? Read::nothing : Read::gone;
    if (count == 2 && watched[1].revents != 0) return Read::stopped;
    presses.clear();
    if (ready == 0) {
        keys.time_out(presses);
    } else {
        char buffer[512];
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) return Read::nothing;
        // End of file or EIO: the terminal has gone away.
        if (n <= 0) return Read::gone;
        keys.feed(std::string_view(buffer, static_cast<std::size_t>(n)), presses);
    }
    for (const KeyPress& press : presses) inbox_.deliver(press);
    return presses.empty() ? Read::nothing : Read::presses;
}

}  // namespace kstrlhop::posix
