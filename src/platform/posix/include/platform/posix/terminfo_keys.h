// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The key strings of the terminal's terminfo description, as presses.

#include <vector>

#include "platform/posix/key_decoder.h"

namespace kstrlhop::posix {

// This terminal's function, cursor and editing key strings as presses; call after setupterm succeeded.
std::vector<KeyString> terminfo_key_strings();

}  // namespace kstrlhop::posix
