// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
/* The least a prompt can be: one question on the terminal in raw mode,
 * every key echoed as it comes (Backspace erases), asleep in poll(2) in
 * between. Enter runs $COMSPEC -c doom and asks again; F10 ends it. No
 * locale, no terminfo. */
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <string.h>
#include <unistd.h>

#include "prompt_terminal.h"

static const char question[] = "\x1b[H\x1b[2JDo you wish to play a demo [Y-N]:";
/* What xterm sends for F10. */
static const char farewell_key[] = "\x1b[21~";

static void ask(const struct prompt_terminal* t) { write_all(t->fd, question, sizeof question - 1); }

/* Returns when F10 comes or the terminal goes away. */
static void answer_keys(const struct prompt_terminal* t) {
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
        } else if (n == 1 && (buffer[0] == 0x7f || buffer[0] == '\b')) {
            erase_back(t);
        } else {
            write_all(t->fd, buffer, (size_t)n);
        }
    }
}

int main(void) {
    struct prompt_terminal t;
    if (enter_raw_mode(&t) != 0) return 1;
    ask(&t);
    answer_keys(&t);
    leave_raw_mode(&t);
    return 0;
}
