// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
/* The floor any terminfo program in the player's language stands on: it
 * sets the locale, reads the terminal's description and a dozen of its key
 * strings, puts the terminal in raw mode and writes the launcher's title
 * screen in one write. Then it blocks in read(2): a key is echoed
 * (Backspace erases), F1 runs $COMSPEC -c doom and writes the screen again,
 * F10 ends it. Nothing it does is more than a launcher must do. */
#include <curses.h>
#include <errno.h>
#include <locale.h>
#include <string.h>
#include <term.h>
#include <unistd.h>

#include "prompt_terminal.h"

/* The launcher's title screen on xterm-256color, byte for byte, without the
 * questions about the terminal's modes that go out with it: 265 bytes. */
static const char title_screen[] =
    "\x1b(B\x1b[m\x1b[1;24r\x1b[?25l\x1b[37m\x1b[40m\x1b[H\x1b[2J\x1b[93m\x1b[44m"
    "                           Kestrelhopperdeluxe v1.2                            "
    "\x1b[37m\x1b[40m\x1b[2;1HProgram by: Zylfen software"
    "\x1b[4;1H[F1]..Play DOOM from start      [F10]..Return to DOS"
    "\x1b[5;1HDo you wish to play a demo [Y-N]:";

/* The key strings looked up, as a launcher looks up those it decodes. */
enum { f1, f10, key_count = 12 };
static const char* const key_names[key_count] = {"kf1",   "kf10", "kcuu1", "kcud1", "kcub1", "kcuf1",
                                                 "khome", "kend", "kich1", "kdch1", "kpp",   "knp"};

static void show_title(const struct prompt_terminal* t) { write_all(t->fd, title_screen, sizeof title_screen - 1); }

/* The key string `name` of the description, or "" when it has none. */
static const char* key_string(const char* name) {
    const char* value = tigetstr(name);
    return value == NULL || value == (char*)-1 ? "" : value;
}

static int is_key(const char* bytes, size_t size, const char* key) {
    const size_t length = strlen(key);
    return length > 0 && size == length && memcmp(bytes, key, length) == 0;
}

/* Returns when F10 comes or the terminal goes away. */
static void answer_keys(const struct prompt_terminal* t, const char* const keys[key_count]) {
    char buffer[256];
    for (;;) {
        const ssize_t n = read(t->fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        const size_t size = (size_t)n;
        if (is_key(buffer, size, keys[f10])) return;
        if (is_key(buffer, size, keys[f1])) {
            run_interpreter(t);
            show_title(t);
        } else if (size == 1 && (buffer[0] == 0x7f || buffer[0] == '\b')) {
            erase_back(t);
        } else {
            write_all(t->fd, buffer, size);
        }
    }
}

int main(void) {
    setlocale(LC_CTYPE, "");
    int error = 0;
    if (setupterm(NULL, STDIN_FILENO, &error) != OK) return 1;
    const char* keys[key_count];
    for (int i = 0; i < key_count; ++i) keys[i] = key_string(key_names[i]);
    struct prompt_terminal t;
    if (enter_raw_mode(&t) != 0) return 1;
    show_title(&t);
    answer_keys(&t, keys);
    leave_raw_mode(&t);
    return 0;
}
