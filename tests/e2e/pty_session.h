// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// Drives a program in a pseudo-terminal whose screen is emulated by libvterm,
// plus the launcher's screens and outcomes that several end-to-end tests share.
#pragma once

#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"
#include "screened_pty.h"

namespace e2e {

using support::Cell;
using support::CellLook;
using support::default_colour;
using support::direct_colour;
using support::Position;
using support::ScreenSize;
// The terminal line settings, compared field by field.
using support::TerminalSettings;

struct ExitStatus {
    enum class Kind { exited, signalled };
    Kind kind = Kind::exited;
    int value = 0;  // the exit status, or the signal number

    // The status of a program that called exit(code).
    static ExitStatus exited_with(int code) { return {Kind::exited, code}; }
    bool operator==(const ExitStatus&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

// One run of a fake program, as it logged itself.
struct FakeCall {
    std::string program;
    std::vector<std::string> args;
    bool operator==(const FakeCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const FakeCall& call);
// The call a blank-separated command line describes, e.g. call("doom -playdemo demo1").
FakeCall call(std::string_view blank_separated);

struct SessionOptions {
    std::filesystem::path program = KSTRLHOP_BINARY;
    std::vector<std::string> args{};
    ScreenSize size{};
    // Fakes from the fakes folder that are put on the program's PATH.
    std::vector<std::string> fakes{"doom", "sersetup", "doomdemo.bat"};
    // Entries set on top of the controlled environment (e.g. COMSPEC, KSTRLHOP_FAKE_SLEEP).
    std::map<std::string, std::string> env{};
    // Entries left out of it (e.g. LANG, for the C locale).
    std::vector<std::string> unset{};
    // The size the terminal tells the program, when it is not the screen's
    // (0 x 0: a terminal that does not know its size, as serial consoles).
    std::optional<ScreenSize> reported_size{};
    // What the terminal was sent before the program started (modes that the
    // shell left on, say).
    std::string terminal_state{};
    // Shortages of resources the program starts with, by the names that
    // helpers/faults.c reads (KSTRLHOP_FAULT_DESCRIPTORS), or
    // helpers/memory_faults.c (KSTRLHOP_FAULT_LARGEST_ALLOCATION).
    std::map<std::string, std::string> faults{};
    // The emulated terminal keeps the rows scrolled off its top and, as xterm
    // does, pulls them back in at the top when the window grows.
    bool scrollback = false;
    // How the terminal's answers reach the program (late, in pieces, not
    // at all); at once by default.
    support::AnswerStyle answers{};
    // Each fake command, once it has logged its run (and done what
    // KSTRLHOP_FAKE_MESS says), waits until the test releases it.
    bool hold_commands = false;
};

inline constexpr std::chrono::milliseconds default_timeout{10'000};

class PtySession {
public:
    // Starts the program in a fresh temp dir and a fresh pseudo-terminal; throws if it cannot.
    explicit PtySession(SessionOptions options = {});
    // Kills the program if it still runs and removes the temp dir.
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    // Types bytes at the keyboard; a lone Esc is followed by a pause so it is not
    // taken for the start of a key sequence.
    void send(std::string_view bytes);
    // Feeds whatever the program writes during `duration` into the emulated screen.
    void pump(std::chrono::milliseconds duration);
    // Pumps until `done` holds; on timeout fails the test with a screen dump and returns false.
    bool wait_for(std::string_view what, const std::function<bool()>& done,
                  std::chrono::milliseconds timeout = default_timeout);
    // wait_for until row r reads exactly `text`.
    bool wait_for_row(int r, std::string_view text, std::chrono::milliseconds timeout = default_timeout);
    // Waits for the program to end, then takes in the rest of its output; nullopt (and a failure) on timeout.
    std::optional<ExitStatus> wait_exit(std::chrono::milliseconds timeout = default_timeout);

    // Row r (1-based) as UTF-8, trailing blanks trimmed.
    std::string row(int r) const;
    // Every row, top to bottom, as row() gives them.
    std::vector<std::string> rows() const;
    // The character and colours of one cell (1-based).
    Cell cell(int r, int c) const;
    // Whether one cell (1-based) is bold or in reverse video.
    CellLook look(int r, int c) const;
    // Every cell, row by row: a snapshot to compare before and after a key.
    std::vector<Cell> cells() const;
    int bells() const { return screen().bells(); }
    // Every byte the program (and what it ran) wrote to the terminal so far.
    const std::string& output() const { return terminal_->output(); }
    bool cursor_visible() const { return screen().cursor_visible(); }
    Position cursor() const { return screen().cursor(); }
    ScreenSize size() const { return screen().size(); }

    // The terminal settings as they were before the program started.
    TerminalSettings termios_at_spawn() const { return terminal_->process().settings_at_spawn(); }
    // The terminal settings now.
    TerminalSettings termios_now() const;
    // Puts settings on the terminal, as another program sharing it would.
    void set_termios(const TerminalSettings& settings);

    // From now on the terminal answers as `style` says.
    void answer_with(const support::AnswerStyle& style) { terminal_->answer_with(style); }
    // Lets the fake command that waits (hold_commands) go on and end.
    void release_command();
    // Waits until `runs` fake commands have logged their runs.
    bool wait_for_runs(std::size_t runs);

    // The lines the fakes wrote, one per run.
    std::vector<std::string> fake_log() const;
    // fake_log() split into program and arguments.
    std::vector<FakeCall> fake_calls() const;
    // The folder the program runs in.
    const std::filesystem::path& work_dir() const { return dir_; }
    // Screen, cursor, bells and fake log, for failure messages.
    std::string screen_dump() const;

    // The program's process id, for signals sent from outside. It runs as a
    // job of its own, the terminal's foreground, under a waiting parent as
    // under a job-control shell.
    pid_t pid() const { return pid_; }
    // The terminal goes away: the master side is closed.
    void hang_up();
    // The window changes size (the program gets SIGWINCH); the emulated
    // screen follows.
    void resize(ScreenSize size);
    // The same, the terminal moving its whole screen up `rows` rows (urxvt
    // and GNU screen, when a window that grew shrinks again).
    void resize_moving_up(ScreenSize size, int rows);
    // A cell's colours as 0xRRGGBB, whatever form the program sent them in.
    std::pair<std::uint32_t, std::uint32_t> cell_rgb(int r, int c) const;
    // Whether DEC private mode `mode` is set on the terminal, as it answers
    // DECRQM; nullopt when it does not know the mode.
    std::optional<bool> dec_mode(int mode);
    // The terminal shows `bytes` as if another program wrote them, such as
    // the shell once the program has ended.
    void show(std::string_view bytes);
    // The player clicks the left mouse button on a cell; the terminal sends
    // a report only when a mouse mode is on.
    void click(int r, int c);

private:
    void make_work_dir(const SessionOptions& options);
    std::vector<std::string> environment(const SessionOptions& options) const;
    void spawn(const SessionOptions& options);
    const support::EmulatedScreen& screen() const { return terminal_->screen(); }

    std::filesystem::path dir_;
    std::filesystem::path log_path_;
    // The job parent on the terminal, and the screen on its other side.
    std::unique_ptr<support::ScreenedPty> terminal_;
    pid_t pid_ = -1;
    std::optional<ExitStatus> exit_;
};

// The bytes xterm sends for keys.
namespace keys {
inline constexpr std::string_view f1 = "\x1bOP";
inline constexpr std::string_view shift_f1 = "\x1b[1;2P";
inline constexpr std::string_view ctrl_f1 = "\x1b[1;5P";
inline constexpr std::string_view alt_f1 = "\x1b[1;3P";
inline constexpr std::string_view f10 = "\x1b[21~";
inline constexpr std::string_view shift_f10 = "\x1b[21;2~";
inline constexpr std::string_view ctrl_f10 = "\x1b[21;5~";
inline constexpr std::string_view alt_f10 = "\x1b[21;3~";
inline constexpr std::string_view up = "\x1b[A";
inline constexpr std::string_view enter = "\r";
inline constexpr std::string_view esc = "\x1b";
inline constexpr std::string_view ctrl_c = "\x03";
}  // namespace keys

// ---- The launcher's screens, as rows read (trailing blanks trimmed) ----

namespace text {
inline constexpr std::string_view demo_question = "Do you wish to play a demo [Y-N]:";
inline constexpr std::string_view episode_prompt = "Type in episode #[1-3]=";
inline constexpr std::string_view level_prompt = "Type in level #[1-9]=";
inline constexpr std::string_view skill_prompt = "Type in skill #[1-5]=";
inline constexpr std::string_view record_question = "Do you wish to record?";
inline constexpr std::string_view record_hint = "Type in demo name or just [ENTER] for NO record";
inline constexpr std::string_view demo_name_prompt = "Demo name:? ";
inline constexpr std::string_view serial_question = "Are you play a serial linked game [Y-N]:";
inline constexpr std::string_view com_prompt = "COM PORT #[1-4]:";
inline constexpr std::string_view deathmatch_prompt = "Deathmatch [Y-N]:";
inline constexpr std::string_view confirmation = "[ENTER] ot start or [C] to change info:";
inline constexpr std::string_view filename_prompt = "FILENAME:? ";
inline constexpr std::string_view hit_any_key = "Hit any key to return to system";
}  // namespace text

// How a typed field's row reads: its prompt and the typed text, trailing blanks trimmed.
std::string field_text(std::string_view prompt, std::string_view typed);

// What the whole screen should read, one entry per row.
using ScreenText = std::vector<std::string>;
// The title screen with nothing answered yet, on a screen of `rows` rows.
ScreenText title_screen(int rows = 25);
// True when the screen reads exactly `expected`.
bool screen_reads(const PtySession& session, const ScreenText& expected);
// Waits for a fresh title screen (the title rows, nothing below them).
bool wait_for_title(PtySession& session);

struct RowText {
    int row;
    std::string text;
};
// Keys to type and what they change on the screen.
struct Step {
    std::string keys;
    std::vector<RowText> rows;
    std::optional<bool> cursor_visible;
    std::optional<Position> cursor;
};
// Types each step's keys (waiting for the one before to show) and checks the
// whole screen after each; `expected` follows along.
bool walk(PtySession& session, ScreenText& expected, const std::vector<Step>& steps);

// From a fresh title screen answers NO, episode 1, level 1, skill 3 and
// waits for the "Demo name:" field on row 11; false, with a failure, when
// it does not come.
bool reach_demo_name_field(PtySession& session);
// How often `piece` occurs in `text`, overlapping ones too.
std::size_t occurrences(std::string_view text, std::string_view piece);

// Steps through the dialogues; each waits for the next question.
Step answer_no_to_demo(std::string key = "n");
Step answer_yes_to_demo(std::string key = "y");  // with the fake doomdemo.bat on PATH
Step pick_episode(int episode);
Step pick_level(int level, std::string_view level_name);
Step pick_skill(int skill);
Step enter_demo_name(std::string_view name);
Step answer_serial(bool yes);  // after the Demo name field on row 11
Step pick_com_port(int port);
Step answer_deathmatch(bool yes);
Step enter_filename(std::string_view name, int field_row);

// At a fresh title screen, types F1 and waits until doom has started (its
// fake logged the run); false, with a failure, when either does not come.
bool start_doom_with_f1(PtySession& session);
// start_doom_with_f1, then waits for the fresh title screen after doom ends.
bool run_doom_with_f1(PtySession& session);
// Types `key` and expects exactly `runs` to run (in order), then a fresh title screen.
void press_and_expect_run(PtySession& session, std::string_view key, const std::vector<FakeCall>& runs);
// Types `key` and expects `doom` alone to run, then a fresh title screen.
void press_and_expect_plain_doom(PtySession& session, std::string_view key);
// Expects the terminal as the player had it: the settings as at spawn,
// the cursor shown, and what the shell writes next in the terminal's own
// colours, scrolling the whole screen. (It writes a line on the last row.)
void expect_terminal_as_found(PtySession& session);
// Types `key` and expects the farewell screen, one bell, exit status 0,
// and the terminal as found.
void press_and_expect_farewell(PtySession& session, std::string_view key);
// Expects the failure report with `message` on a cleared screen, followed by "Hit any key...".
void expect_failure_report(PtySession& session, std::string_view message = "Illegal function call");
// Types one key at "Hit any key..." and expects the program to end with
// `status` and the terminal settings as at spawn.
void press_any_key_and_expect_exit(PtySession& session, int status);

// A launcher started with the default options and showing its first title screen.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(wait_for_title(session)); }

    PtySession session;
    ScreenText screen = title_screen();  // what the screen should read, kept up to date by walk()
};

// Parameterised cases are named and printed by their `name` member; a test
// file's unnamed namespace brings the printer in with `using e2e::PrintTo;`.
using CaseName = cases::ByName;
using cases::PrintTo;

template <class Param>
class LauncherTestWithParam : public LauncherTest, public ::testing::WithParamInterface<Param> {};

}  // namespace e2e
