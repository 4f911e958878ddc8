/* SPDX-License-Identifier: GPL-2.0-or-later
 * SPDX-FileCopyrightText: 2026 kstrlhop developers */
/* Stands between the pseudo-terminal and the program under test as a
 * job-control shell does: the program runs as a job of its own (a process
 * group of its own, made the terminal's foreground), so that a stop really
 * stops it, and the closing terminal's hangup is passed on to it. Tells the
 * job's process id on REPORT_FD, waits for the job, and ends as it ended.
 *
 * usage: job_parent REPORT_FD PROGRAM [ARGUMENT...]
 */
#define _GNU_SOURCE
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

static volatile pid_t job = -1;

static void pass_hangup_on(int signal_number) {
    if (job > 0) kill(-job, signal_number);
}

static void become_the_foreground_job(void) {
    setpgid(0, 0);
    /* A process outside the foreground that sets it gets SIGTTOU; a shell's
     * child holds it off meanwhile. */
    sigset_t ttou, before;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, &before);
    tcsetpgrp(STDIN_FILENO, getpid());
    sigprocmask(SIG_SETMASK, &before, NULL);
}

/* Ends by the signal that ended the job, without a core file of its own. */
static void end_by(int signal_number) {
    const struct rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    signal(signal_number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal_number);
    sigprocmask(SIG_UNBLOCK, &only, NULL);
    raise(signal_number);
    _exit(128 + signal_number);
}

int main(int argc, char** argv) {
    if (argc < 3) return 127;
    const int report = atoi(argv[1]);
    job = fork();
    if (job < 0) return 127;
    if (job == 0) {
        close(report);
        become_the_foreground_job();
        execv(argv[2], argv + 2);
        _exit(127);
    }
    setpgid(job, job);
    dprintf(report, "%d\n", (int)job);
    close(report);

    struct sigaction hangup = {0};
    hangup.sa_handler = pass_hangup_on;
    sigemptyset(&hangup.sa_mask);
    sigaction(SIGHUP, &hangup, NULL);

    int status = 0;
    while (waitpid(job, &status, 0) < 0) {
        if (errno != EINTR) return 127;
    }
    if (WIFSIGNALED(status)) end_by(WTERMSIG(status));
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}
