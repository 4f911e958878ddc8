#include "platform/posix/keyboard_reader.h"

#include "platform/posix/terminal_guard.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace kstrlhop::posix {

KeyboardReader::KeyboardReader(int fd, KeyInbox& inbox, std::function<std::vector<KeyString>()> load_keys, Charset charset)
    : fd_(fd), inbox_(inbox), load_keys_(std::move(load_keys)), charset_(charset) {
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
}

const std::vector<KeyString>& KeyboardReader::terminal_keys() {
    if (!terminal_keys_) terminal_keys_ = load_keys_();
    return *terminal_keys_;
}

KeyboardReader::~KeyboardReader() {
    stop();
    for (int fd : wake_) {
        if (fd >= 0) ::close(fd);
    }
}

void KeyboardReader::start() {
    if (thread_.joinable()) return;
    // The decoder is made here, on the caller's thread: terminfo is not
    // for two threads at once.
    thread_ = std::thread([this, keys = decoder()]() mutable { read_until_stopped(keys); });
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

// Sleeps in poll() until bytes come, the stop byte comes, or a started
// escape sequence has waited long enough to count as a lone Esc.
void KeyboardReader::read_until_stopped(KeyDecoder& keys) {
    terminal_guard::block_in_this_thread();
    std::vector<KeyPress> presses;
    char buffer[512];
    for (;;) {
        pollfd watched[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const int timeout =
            keys.incomplete() ? static_cast<int>(KeyDecoder::lone_escape_timeout.count()) : -1;
        const int ready = ::poll(watched, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            inbox_.close();
            return;
        }
        if (watched[1].revents != 0) return;
        presses.clear();
        if (ready == 0) {
            keys.time_out(presses);
        } else {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) {
                // End of file or EIO: the terminal has gone away.
                inbox_.close();
                return;
            }
            keys.feed(std::string_view(buffer, static_cast<std::size_t>(n)), presses);
        }
        for (const KeyPress& press : presses) inbox_.deliver(press);
    }
}

}  // namespace kstrlhop::posix
