// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
/* Stands in for the command interpreter named by COMSPEC: appends one line,
 * "interpreter" and then each argument, all separated by '|', to
 * $KSTRLHOP_BENCH_LOG, and exits at once. It never runs the line it is
 * given, so a launch costs only the spawn. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { longest_record = 4096 };

static size_t append(char* record, size_t used, const char* text) {
    const size_t room = longest_record - 1 - used;
    size_t size = strlen(text);
    if (size > room) size = room;
    memcpy(record + used, text, size);
    return used + size;
}

int main(int argc, char** argv) {
    const char* log_path = getenv("KSTRLHOP_BENCH_LOG");
    if (log_path == NULL) return 0;
    char record[longest_record];
    size_t used = append(record, 0, "interpreter");
    for (int i = 1; i < argc; ++i) {
        used = append(record, used, "|");
        used = append(record, used, argv[i]);
    }
    record[used++] = '\n';
    const int fd = open(log_path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    /* One write, so that lines from different runs never mix. */
    if (write(fd, record, used) < 0) {
        close(fd);
        return 0;
    }
    close(fd);
    return 0;
}
