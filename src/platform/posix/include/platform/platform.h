// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The platform this build runs the launcher on: the Linux terminal. Each
// platform folder has a header of this name, and the build sees only the
// one of the platform it builds for.

#include "platform/posix/posix_platform.h"
#include "platform/posix/system_version.h"

namespace kstrlhop {

using posix::Platform;
using posix::system_version;

}  // namespace kstrlhop
