// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#define _GNU_SOURCE
#include "prompt_terminal.h"

#include <errno.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

// Both copies of the terminal settings live in the caller's struct, so enter_raw_mode has to
// succeed before the calls that switch modes; those then only swap between the stored copies.
extern char** environ;

int enter_raw_mode(struct prompt_terminal* t) {
    t->fd = STDIN_FILENO;
    if (tcgetattr(t->fd, &t->found) != 0) return -1;
    t->raw = t->found;
    cfmakeraw(&t->raw);
    return tcsetattr(t->fd, TCSANOW, &t->raw);
}

void leave_raw_mode(const struct prompt_terminal* t) { tcsetattr(t->fd, TCSADRAIN, &t->found); }

void write_all(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero ends the loop too, as a retry could spin without progress; the caller is not told
        // that bytes were left over.
        if (n <= 0) return;
        bytes += n;
        size -= (size_t)n;
    }
}

void erase_back(const struct prompt_terminal* t) { write_all(t->fd, "\b \b", 3); }

void run_interpreter(const struct prompt_terminal* t) {
    const char* interpreter = getenv("COMSPEC");
    if (interpreter == NULL) interpreter = "/bin/sh";
    char* argv[] = {(char*)interpreter, (char*)"-c", (char*)"doom", NULL};
    leave_raw_mode(t);
    pid_t child = 0;
    if (posix_spawn(&child, interpreter, NULL, NULL, argv, environ) == 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // Reached after a failed spawn as well, so the caller gets raw mode back either way.
    tcsetattr(t->fd, TCSANOW, &t->raw);
}
