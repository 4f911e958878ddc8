/* SPDX-License-Identifier: GPL-2.0-or-later
 * SPDX-FileCopyrightText: 2026 kstrlhop developers */
/* Loaded into the launcher (LD_PRELOAD) to make it short of resources
 * without resource limits, which the sanitizers and root do not keep to:
 *
 *   KSTRLHOP_FAULT_DESCRIPTORS=N  N file descriptors more than were open at
 *                                 start can be had; past them, opening a
 *                                 file, a pipe or a copy fails with EMFILE,
 *                                 as under a limit on open files
 *
 *   KSTRLHOP_FAULT_OVERFLOW_ON_WAIT=1
 *                                 the first poll() that waits with no time
 *                                 limit (the first key wait) runs out of
 *                                 stack instead, as a runaway recursion would
 *   KSTRLHOP_FAULT_NO_SIGNALFD=1  a descriptor for signals (signalfd) cannot
 *                                 be had, as under a limit on open files
 *
 * Only the launcher is affected: the commands it starts, which inherit the
 * environment, are left alone, and so are the sanitizers' runtimes inside
 * it (UndefinedBehaviorSanitizer makes a pipe to check a pointer).
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int descriptor_limit = -1; /* the first descriptor that cannot be had */
static int no_signalfd = 0;
static int overflow_on_wait = 0;

static int read_count(const char* name) {
    const char* value = getenv(name);
    return value != NULL && *value != '\0' ? atoi(value) : -1;
}

static int lowest_free_descriptor(void) {
    const int probe = fcntl(0, F_DUPFD, 0);
    if (probe >= 0) close(probe);
    return probe;
}

__attribute__((constructor)) static void set_up(void) {
    if (strcmp(program_invocation_short_name, "kstrlhop") != 0) return;
    const int descriptors = read_count("KSTRLHOP_FAULT_DESCRIPTORS");
    if (descriptors >= 0) descriptor_limit = lowest_free_descriptor() + descriptors;
    no_signalfd = read_count("KSTRLHOP_FAULT_NO_SIGNALFD") > 0;
    overflow_on_wait = read_count("KSTRLHOP_FAULT_OVERFLOW_ON_WAIT") > 0;

}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

static int from_a_sanitizer(const void* caller) {
    Dl_info where;
    return dladdr(caller, &where) != 0 && where.dli_fname != NULL && strstr(where.dli_fname, "san.so") != NULL;
}

#define CALLER __builtin_return_address(0)

/* A descriptor past the limit is given up again, as if never had. */
static int within_limit(int fd, const void* caller) {
    if (fd < 0 || descriptor_limit < 0 || fd < descriptor_limit || from_a_sanitizer(caller)) return fd;
    close(fd);
    errno = EMFILE;
    return -1;
}

static mode_t mode_argument(int flags, va_list arguments) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? (mode_t)va_arg(arguments, int) : 0;
}

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = mode_argument(flags, arguments);
    va_end(arguments);
    return within_limit(REAL(open)(path, flags, mode), CALLER);
}

/* With 64-bit offsets the large-file names are the same calls. */
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int openat(int dir, const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = mode_argument(flags, arguments);
    va_end(arguments);
    return within_limit(REAL(openat)(dir, path, flags, mode), CALLER);
}

int openat64(int dir, const char* path, int flags, ...) __attribute__((alias("openat")));

static FILE* stream_within_limit(FILE* stream, const void* caller) {
    if (stream == NULL || descriptor_limit < 0 || fileno(stream) < descriptor_limit || from_a_sanitizer(caller)) {
        return stream;
    }
    fclose(stream);
    errno = EMFILE;
    return NULL;
}

FILE* fopen(const char* path, const char* mode) { return stream_within_limit(REAL(fopen)(path, mode), CALLER); }

FILE* fopen64(const char* path, const char* mode) __attribute__((alias("fopen")));

int dup(int fd) { return within_limit(REAL(dup)(fd), CALLER); }

static int pair_within_limit(int result, int fds[2], const void* caller) {
    if (result != 0 || descriptor_limit < 0 || (fds[0] < descriptor_limit && fds[1] < descriptor_limit) ||
        from_a_sanitizer(caller)) {
        return result;
    }
    close(fds[0]);
    close(fds[1]);
    errno = EMFILE;
    return -1;
}

int pipe(int fds[2]) { return pair_within_limit(REAL(pipe)(fds), fds, CALLER); }

int pipe2(int fds[2], int flags) { return pair_within_limit(REAL(pipe2)(fds, flags), fds, CALLER); }

int signalfd(int fd, const sigset_t* mask, int flags) {
    if (no_signalfd && fd < 0) {
        errno = EMFILE;
        return -1;
    }
    const int made = REAL(signalfd)(fd, mask, flags);
    return fd >= 0 ? made : within_limit(made, CALLER);
}

/* Deeper and deeper until the stack is gone; the frame's bytes are used
 * after the call, so that the call cannot become a jump. */
static int deeper(int depth) {
    volatile char frame[1024];
    frame[0] = (char)depth;
    /* Never false; the compiler cannot tell. */
    if (frame[0] == (char)depth || depth >= 0) return deeper(depth + 1) + frame[0];
    return 0;
}

int poll(struct pollfd* fds, nfds_t count, int timeout) {
    if (overflow_on_wait && timeout < 0) {
        overflow_on_wait = 0;
        return deeper(0);
    }
    return REAL(poll)(fds, count, timeout);
}
