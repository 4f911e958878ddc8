// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
/* The least a prompt can be: one question on the terminal in raw mode,
 * every key echoed as it comes (Backspace erases), asleep in poll(2) in
 * between. Enter runs $COMSPEC -c doom and asks again; F10 ends it. No
 * locale, no terminfo. */
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

static const char question[] = "\x1b[H\x1b[2JDo you wish to play a demo [Y-N]:";
/* What xterm sends for F10. */
static const char farewell_key[] = "\x1b[21~";

struct terminal {
    int fd;
    struct termios found;
    struct termios raw;
};

static void write_all(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        size -= (size_t)n;
    }
}

static void ask(const struct terminal* t) { write_all(t->fd, question, sizeof question - 1); }

/* The interpreter gets the terminal in the settings it was found in. */
static void run_interpreter(const struct terminal* t) {
    const char* interpreter = getenv("COMSPEC");
    if (interpreter == NULL) interpreter = "/bin/sh";
    char* argv[] = {(char*)interpreter, (char*)"-c", (char*)"doom", NULL};
    tcsetattr(t->fd, TCSADRAIN, &t->found);
    pid_t child = 0;
    if (posix_spawn(&child, interpreter, NULL, NULL, argv, environ) == 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    tcsetattr(t->fd, TCSANOW, &t->raw);
}

/* Returns when F10 comes or the terminal goes away. */
static void answer_keys(const struct terminal* t) {
    char buffer[256];
    for (;;) {
        struct pollfd watched = {t->fd, POLLIN, 0};
        if (poll(&watched, 1, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        const ssize_t n = read(t->fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        if (memmem(buffer, (size_t)n, farewell_key, sizeof farewell_key - 1) != NULL) return;
        if (buffer[0] == '\r') {
            run_interpreter(t);
            ask(t);
            continue;
        }
        if (n == 1 && (buffer[0] == 0x7f || buffer[0] == '\b')) {
            write_all(t->fd, "\b \b", 3);
            continue;
        }
        write_all(t->fd, buffer, (size_t)n);
    }
}

int main(void) {
    struct terminal t;
    t.fd = STDIN_FILENO;
    if (tcgetattr(t.fd, &t.found) != 0) return 1;
    t.raw = t.found;
    cfmakeraw(&t.raw);
    tcsetattr(t.fd, TCSANOW, &t.raw);
    ask(&t);
    answer_keys(&t);
    tcsetattr(t.fd, TCSADRAIN, &t.found);
    return 0;
}
