// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The terminal or console the launcher runs in is held by one object, which
// gives back what it took when it goes: a copy would give it back twice.
// The platform, and the terminal or console session inside it, derive from
// this, so that none of them can be copied.

namespace kstrlhop {

class SoleHolder {
public:
    SoleHolder(const SoleHolder&) = delete;
    SoleHolder& operator=(const SoleHolder&) = delete;

protected:
    SoleHolder() = default;
    ~SoleHolder() = default;
};

}  // namespace kstrlhop
