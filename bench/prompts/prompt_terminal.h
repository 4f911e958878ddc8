// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
/* What both prompts do alike with their terminal: raw mode while they ask,
 * the settings they found for the command they run, and every byte of
 * what they write. */
#pragma once

#include <stddef.h>
#include <termios.h>

struct prompt_terminal {
    int fd;
    struct termios found;
    struct termios raw;
};

/* Puts standard input's terminal in raw mode; 0, or -1 when it is none. */
int enter_raw_mode(struct prompt_terminal* t);
/* Gives the terminal back as it was found. */
void leave_raw_mode(const struct prompt_terminal* t);
/* Writes all of `bytes`, going on after a signal; gives up on an error. */
void write_all(int fd, const char* bytes, size_t size);
/* Writes the erasure of the character before the cursor. */
void erase_back(const struct prompt_terminal* t);
/* Runs $COMSPEC (else /bin/sh) -c doom with the terminal as it was found,
 * waits for it, then takes raw mode back. */
void run_interpreter(const struct prompt_terminal* t);
