// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Writing bytes out whole, whatever interrupts the writing.

#include <string_view>

namespace kstrlhop::posix {

// Writes all of `bytes` to `fd`, going on after short writes and after
// writes a signal interrupted; false once `fd` takes no more (an error, or
// a write that took nothing). Async-signal-safe: it calls write() and
// nothing else, so the signal handlers give the terminal back with it too
// (they keep errno as they found it themselves).
bool write_all(int fd, std::string_view bytes);

}  // namespace kstrlhop::posix
