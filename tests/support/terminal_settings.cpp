// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "terminal_settings.h"

#include <algorithm>
#include <iterator>

namespace support {

// Compares two termios values field by field and prints the same fields, so a failed comparison
// shows what differed.
bool operator==(const TerminalSettings& a, const TerminalSettings& b) {
    const termios& x = a.value;
    const termios& y = b.value;
    return x.c_iflag == y.c_iflag && x.c_oflag == y.c_oflag && x.c_cflag == y.c_cflag && x.c_lflag == y.c_lflag &&
           x.c_line == y.c_line && std::equal(std::begin(x.c_cc), std::end(x.c_cc), std::begin(y.c_cc)) &&
           cfgetispeed(&x) == cfgetispeed(&y) && cfgetospeed(&x) == cfgetospeed(&y);
}

std::ostream& operator<<(std::ostream& out, const TerminalSettings& settings) {
    const termios& t = settings.value;
    out << std::hex << "{iflag " << t.c_iflag << " oflag " << t.c_oflag << " cflag " << t.c_cflag << " lflag "
        << t.c_lflag << " line " << static_cast<unsigned>(t.c_line) << " cc";
    // The cast matters: cc_t is a character type, and the stream would otherwise write raw control
    // bytes.
    for (const auto cc : t.c_cc) out << ' ' << static_cast<unsigned>(cc);
    // Decimal is restored before the speeds, which also leaves the caller's stream in decimal.
    return out << std::dec << " speed " << cfgetispeed(&t) << '/' << cfgetospeed(&t) << "}";
}

}  // namespace support
