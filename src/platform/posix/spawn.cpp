// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "platform/posix/spawn.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

namespace kstrlhop::posix {

namespace {

// Owns the attributes a child is started with; it cannot be copied, since two owners would destroy
// the same attributes.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&attributes_);
        // An ignored signal stays ignored across exec, so these go back to their default action in
        // the child.
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGTSTP);
        sigaddset(&defaults, SIGTTIN);
        sigaddset(&defaults, SIGTTOU);
        // The signal mask is inherited too: with an empty one, nothing blocked in the calling
        // thread stays blocked in the command.
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        posix_spawnattr_setsigmask(&attributes_, &none);
        // Without these flags posix_spawn disregards both sets.
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

}  // namespace

namespace {

// The NULL-ended array of C strings that exec takes, pointing into `words`.
std::vector<char*> c_strings(const std::vector<std::string>& words) {
    std::vector<char*> strings;
    // The cast only meets exec's signature. The pointers hold as long as `words` is neither
    // changed nor destroyed.
    for (const std::string& word : words) strings.push_back(const_cast<char*>(word.c_str()));
    strings.push_back(nullptr);
    return strings;
}

}  // namespace

// Blocks until the child has ended. The result tells only whether it could be started, not its
// exit status.
CommandStart spawn_and_wait(const std::string& program, const std::vector<std::string>& arguments,
                            const std::vector<std::string>& environment) {
    const std::vector<char*> argv = c_strings(arguments);
    const std::vector<char*> envp = c_strings(environment);

    const SpawnAttributes attributes;
    pid_t child = 0;
    // The error is the return value, not errno. `program` is taken as a path, without a search of
    // PATH, and argv[0] is whatever `arguments` begins with.
    const int error = posix_spawn(&child, program.c_str(), nullptr, attributes.get(), argv.data(), envp.data());
    if (error == ENOMEM || error == EAGAIN) return CommandStart::no_resources;
    if (error != 0) return CommandStart::not_runnable;

    int status = 0;
    // A signal handler can interrupt the wait; trying again keeps this from returning while the
    // child still runs.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return CommandStart::ran;
}

}  // namespace kstrlhop::posix
