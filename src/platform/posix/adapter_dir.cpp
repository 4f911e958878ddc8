// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// Built into each launcher program with the folder its build gives it: the
// two launchers differ in this and nothing else.
#include "platform/posix/command_host.h"

namespace kstrlhop::posix {

std::string_view launcher_adapter_dir() { return KSTRLHOP_ADAPTER_DIR; }

}  // namespace kstrlhop::posix
