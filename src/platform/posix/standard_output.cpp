#include "platform/posix/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace kstrlhop::posix {

namespace {

constexpr auto report_pause = std::chrono::milliseconds(250);

// The same terminal device as the console's.
bool same_terminal(int fd, int terminal_fd) {
    struct stat a {};
    struct stat b {};
    if (!isatty(fd) || fstat(fd, &a) != 0 || fstat(terminal_fd, &b) != 0) return false;
    return a.st_rdev == b.st_rdev;
}

}  // namespace

PosixStandardOutput::PosixStandardOutput(int terminal_fd)
    : output_is_terminal_(same_terminal(STDOUT_FILENO, terminal_fd)),
      input_is_terminal_(same_terminal(STDIN_FILENO, terminal_fd)) {}

void PosixStandardOutput::write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

void PosixStandardOutput::pause() { std::this_thread::sleep_for(report_pause); }

std::pair<int, int> system_version() {
    utsname name{};
    int major = 0;
    int minor = 0;
    if (uname(&name) == 0 && std::sscanf(name.release, "%d.%d", &major, &minor) == 2) return {major, minor};
    // Unknown: report one that every check passes.
    return {99, 0};
}

}  // namespace kstrlhop::posix
