/* SPDX-License-Identifier: GPL-2.0-or-later
 * SPDX-FileCopyrightText: 2026 kstrlhop developers */
/* Loaded into the launcher (LD_PRELOAD) to make it short of memory without
 * a limit on its address space, which the sanitizers do not keep to:
 *
 *   KSTRLHOP_FAULT_LARGEST_ALLOCATION=N  memory asked for in a piece larger
 *                                        than N bytes cannot be had
 *
 * Only the launcher is affected, not the commands it starts. The pieces
 * come from the C library's allocator under its exported names, so this
 * cannot go with a sanitizer's allocator: the tests that use it do not run
 * in sanitizer builds.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <stdlib.h>
#include <string.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* old, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);

static long largest_allocation = -1;

__attribute__((constructor)) static void set_up(void) {
    if (strcmp(program_invocation_short_name, "kstrlhop") != 0) return;
    const char* largest = getenv("KSTRLHOP_FAULT_LARGEST_ALLOCATION");
    if (largest != NULL && *largest != '\0') largest_allocation = atol(largest);
}

static int too_large(size_t size) { return largest_allocation >= 0 && size > (size_t)largest_allocation; }

void* malloc(size_t size) {
    if (too_large(size)) {
        errno = ENOMEM;
        return NULL;
    }
    return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
    if (size != 0 && count > (size_t)-1 / size) {
        errno = ENOMEM;
        return NULL;
    }
    if (too_large(count * size)) {
        errno = ENOMEM;
        return NULL;
    }
    return __libc_calloc(count, size);
}

void* realloc(void* old, size_t size) {
    if (too_large(size)) {
        errno = ENOMEM;
        return NULL;
    }
    return __libc_realloc(old, size);
}

int posix_memalign(void** place, size_t alignment, size_t size) {
    if (too_large(size)) return ENOMEM;
    void* memory = __libc_memalign(alignment, size);
    if (memory == NULL) return ENOMEM;
    *place = memory;
    return 0;
}

void* aligned_alloc(size_t alignment, size_t size) {
    if (too_large(size)) {
        errno = ENOMEM;
        return NULL;
    }
    return __libc_memalign(alignment, size);
}
