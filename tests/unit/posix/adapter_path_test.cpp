// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "platform/posix/command_host.h"

namespace kstrlhop::posix {
namespace {

using cases::PrintTo;

using Environment = std::vector<std::string>;

// One environment as a list of NAME=value entries, before and after the adapter folder is added.
// The lists are compared whole, so the order of entries counts as well.
struct AdapterPathCase {
    std::string name;
    Environment before;
    std::string adapter_dir;
    Environment after;  // "<standard>" stands for the system's standard search path
};

// Asked with no buffer, confstr gives the length with the closing NUL, so the string is made that
// long, filled by the second call, and then loses the NUL. For "/bin:/usr/bin" that is 14 bytes,
// then 13.
std::string standard_path() {
    std::string path(confstr(_CS_PATH, nullptr, 0), '\0');
    confstr(_CS_PATH, path.data(), path.size());
    path.pop_back();
    return path;
}

class AdapterPath : public ::testing::TestWithParam<AdapterPathCase> {};

TEST_P(AdapterPath, OnlyPathChangesAndTheFolderComesFirst) {
    Environment expected = GetParam().after;
    for (std::string& entry : expected) {
        // The marker is 10 characters long, which is the count replaced. It is filled in at run
        // time because the standard path differs between systems.
        if (const auto at = entry.find("<standard>"); at != std::string::npos) entry.replace(at, 10, standard_path());
    }
    EXPECT_EQ(with_adapters_first(GetParam().before, GetParam().adapter_dir), expected);
}

// Without a PATH entry a new one is appended at the end, with the standard path behind the folder.
// A bare "PATH" with no equals sign does not count as an entry, and neither does a name in lower
// case.
INSTANTIATE_TEST_SUITE_P(
    Environments, AdapterPath,
    ::testing::Values(AdapterPathCase{"NoFolderChangesNothing", {"HOME=/h", "PATH=/bin"}, "", {"HOME=/h", "PATH=/bin"}},
                      AdapterPathCase{"FolderInFront",
                                      {"HOME=/h", "PATH=/usr/bin:/bin", "TERM=xterm"},
                                      "/usr/share/kstrlhop",
                                      {"HOME=/h", "PATH=/usr/share/kstrlhop:/usr/bin:/bin", "TERM=xterm"}},
                      // An empty PATH searches the current folder; it still does, after the adapters.
                      AdapterPathCase{"EmptyPath", {"PATH="}, "/a", {"PATH=/a:"}},
                      AdapterPathCase{"CurrentFolderFirst", {"PATH=:/bin"}, "/a", {"PATH=/a::/bin"}},
                      AdapterPathCase{
                          "OnlyTheFirstPathEntry", {"PATH=/one", "PATH=/two"}, "/a", {"PATH=/a:/one", "PATH=/two"}},
                      AdapterPathCase{"NoPathAtAll", {"HOME=/h"}, "/a", {"HOME=/h", "PATH=/a:<standard>"}},
                      AdapterPathCase{"LookAlikesAreNotPath",
                                      {"PATHS=/x", "MYPATH=/y", "path=/z", "PATH"},
                                      "/a",
                                      {"PATHS=/x", "MYPATH=/y", "path=/z", "PATH", "PATH=/a:<standard>"}},
                      AdapterPathCase{"EmptyEnvironment", {}, "/a", {"PATH=/a:<standard>"}}),
    cases::ByName{});

}  // namespace
}  // namespace kstrlhop::posix
