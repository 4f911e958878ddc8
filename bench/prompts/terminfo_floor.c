// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
/* The floor any terminfo program in the player's language stands on: it
 * sets the locale, reads the terminal's description and a dozen of its key
 * strings, puts the terminal in raw mode and writes the launcher's title
 * screen in one write. Then it blocks in read(2): a key is echoed
 * (Backspace erases), F1 runs $COMSPEC -c doom and writes the screen again,
 * F10 ends it. Nothing it does is more than a launcher must do. */
#define _GNU_SOURCE
#include <curses.h>
#include <errno.h>
#include <locale.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

extern char** environ;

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

struct prompt {
    int fd;
    struct termios found;
    struct termios raw;
    const char* keys[key_count];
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

static void show_title(const struct prompt* p) { write_all(p->fd, title_screen, sizeof title_screen - 1); }

/* The key string `key` of the description, or "" when it has none. */
static const char* key_string(const char* name) {
    const char* value = tigetstr(name);
    return value == NULL || value == (char*)-1 ? "" : value;
}

static int is_key(const char* bytes, size_t size, const char* key) {
    const size_t length = strlen(key);
    return length > 0 && size == length && memcmp(bytes, key, length) == 0;
}

/* The interpreter gets the terminal in the settings it was found in. */
static void run_interpreter(const struct prompt* p) {
    const char* interpreter = getenv("COMSPEC");
    if (interpreter == NULL) interpreter = "/bin/sh";
    char* argv[] = {(char*)interpreter, (char*)"-c", (char*)"doom", NULL};
    tcsetattr(p->fd, TCSADRAIN, &p->found);
    pid_t child = 0;
    if (posix_spawn(&child, interpreter, NULL, NULL, argv, environ) == 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    tcsetattr(p->fd, TCSANOW, &p->raw);
}

/* Returns when F10 comes or the terminal goes away. */
static void answer_keys(const struct prompt* p) {
    char buffer[256];
    for (;;) {
        const ssize_t n = read(p->fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        const size_t size = (size_t)n;
        if (is_key(buffer, size, p->keys[f10])) return;
        if (is_key(buffer, size, p->keys[f1])) {
            run_interpreter(p);
            show_title(p);
        } else if (size == 1 && (buffer[0] == 0x7f || buffer[0] == '\b')) {
            write_all(p->fd, "\b \b", 3);
        } else {
            write_all(p->fd, buffer, size);
        }
    }
}

int main(void) {
    struct prompt p;
    p.fd = STDIN_FILENO;
    setlocale(LC_CTYPE, "");
    int error = 0;
    if (setupterm(NULL, p.fd, &error) != OK) return 1;
    for (int i = 0; i < key_count; ++i) p.keys[i] = key_string(key_names[i]);
    if (tcgetattr(p.fd, &p.found) != 0) return 1;
    p.raw = p.found;
    cfmakeraw(&p.raw);
    tcsetattr(p.fd, TCSANOW, &p.raw);
    show_title(&p);
    answer_keys(&p);
    tcsetattr(p.fd, TCSADRAIN, &p.found);
    return 0;
}
