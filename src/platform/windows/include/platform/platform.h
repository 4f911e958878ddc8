// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The platform this build runs the launcher on: the Windows console. Each
// platform folder has a header of this name, and the build sees only the
// one of the platform it builds for.

#include "platform/windows/system_version.h"
#include "platform/windows/windows_platform.h"

namespace kstrlhop {

using windows::Platform;
using windows::system_version;

}  // namespace kstrlhop
