// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The player's terminal is given back as it was found, whatever ends the
// launcher, and whatever a launched command leaves behind.
#include <csignal>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

#include "pty_session.h"

namespace e2e {
namespace {

using e2e::PrintTo;

const ExitStatus killed_by(int signal_number) { return {ExitStatus::Kind::signalled, signal_number}; }

// Reaches the "Demo name:" field, where the cursor is shown.
void reach_demo_name_field_and_its_cursor(PtySession& session) {
    ASSERT_TRUE(reach_demo_name_field(session));
    ASSERT_TRUE(session.wait_for("the field's cursor", [&] { return session.cursor_visible(); }));
}

// The first child of `pid`, once it has one.
pid_t child_of(PtySession& session, pid_t pid) {
    pid_t child = 0;
    session.wait_for("a child process", [&] {
        std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
        return static_cast<bool>(children >> child);
    });
    return child;
}

struct SignalCase {
    std::string name;
    int signal_number;
    bool in_field;
};

class SignalTest : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalTest, GivesTheTerminalBackThenEndsAsTheSignalDoes) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    if (GetParam().in_field) reach_demo_name_field_and_its_cursor(session);
    ASSERT_NE(session.termios_now(), session.termios_at_spawn());

    kill(session.pid(), GetParam().signal_number);
    EXPECT_EQ(session.wait_exit(), killed_by(GetParam().signal_number));
    expect_terminal_as_found(session);
}

INSTANTIATE_TEST_SUITE_P(FromOutside, SignalTest,
                         ::testing::Values(SignalCase{"Term", SIGTERM, false}, SignalCase{"Hup", SIGHUP, false},
                                           SignalCase{"Int", SIGINT, false}, SignalCase{"Quit", SIGQUIT, false},
                                           SignalCase{"TermInAField", SIGTERM, true},
                                           SignalCase{"CrashSegv", SIGSEGV, false},
                                           SignalCase{"CrashAbrt", SIGABRT, true}),
                         CaseName{});

// Every other signal whose default action ends a program does the same.
INSTANTIATE_TEST_SUITE_P(AllThatEndAProgram, SignalTest,
                         ::testing::Values(SignalCase{"Usr1", SIGUSR1, false},
                                           SignalCase{"Usr2InAField", SIGUSR2, true},
                                           SignalCase{"Alrm", SIGALRM, false}, SignalCase{"Pipe", SIGPIPE, false},
                                           SignalCase{"Xcpu", SIGXCPU, false}, SignalCase{"Xfsz", SIGXFSZ, false},
                                           SignalCase{"Vtalrm", SIGVTALRM, false}, SignalCase{"Prof", SIGPROF, false},
                                           SignalCase{"Sys", SIGSYS, false}, SignalCase{"Trap", SIGTRAP, false},
                                           SignalCase{"Stkflt", SIGSTKFLT, false}, SignalCase{"Io", SIGIO, false},
                                           SignalCase{"Pwr", SIGPWR, false}, SignalCase{"RtMin", SIGRTMIN, false},
                                           SignalCase{"RtMinPlus1InAField", SIGRTMIN + 1, true},
                                           SignalCase{"RtMax", SIGRTMAX, false}),
                         CaseName{});

struct SignalMix {
    std::string name;
    std::vector<int> signals;  // sent one right after the other
    int ending;                // the one the launcher ends by
};

class SignalMixTest : public ::testing::TestWithParam<SignalMix> {};

// However signals come together (a stop and an end within microseconds),
// the terminal is given back and the launcher ends by the ending one. A
// stopped program ends only once it is continued, as a shell's "kill %1"
// of a stopped job does (SIGTERM, then SIGCONT). The signals race the
// launcher's own flow: each mix is tried several times, a little further
// apart each time.
TEST_P(SignalMixTest, TheTerminalIsGivenBack) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        PtySession session;
        ASSERT_TRUE(wait_for_title(session));
        // From no time at all between them to a few hundred microseconds.
        const auto apart = std::chrono::microseconds(attempt * 20);
        for (const int signal_number : GetParam().signals) {
            kill(session.pid(), signal_number);
            std::this_thread::sleep_for(apart);
        }
        EXPECT_EQ(session.wait_exit(), killed_by(GetParam().ending)) << "attempt " << attempt;
        expect_terminal_as_found(session);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Together, SignalMixTest,
                         ::testing::Values(SignalMix{"StopThenTerm", {SIGTSTP, SIGTERM, SIGCONT}, SIGTERM},
                                           SignalMix{"TermThenStop", {SIGTERM, SIGTSTP, SIGCONT}, SIGTERM},
                                           SignalMix{"StopThenHup", {SIGTSTP, SIGHUP, SIGCONT}, SIGHUP},
                                           SignalMix{"HardStopTermContinue", {SIGSTOP, SIGTERM, SIGCONT}, SIGTERM},
                                           SignalMix{"ContinueThenInt", {SIGCONT, SIGINT}, SIGINT}),
                         CaseName{});

// A command that sets the terminal up as a full-screen game does (raw keys,
// the alternate screen, a scroll region, mouse reports) is still running
// when an ending signal comes: the signal is passed on to it, and once it
// has ended the terminal is given back as it was found at start.
class SignalWhileACommandRuns : public ::testing::TestWithParam<SignalCase> {};

TEST_P(SignalWhileACommandRuns, IsPassedOnAndTheTerminalIsGivenBackAsFound) {
    PtySession session(
        {.env = {{"KSTRLHOP_FAKE_MESS", "stty raw -echo; printf '\\033[?1049h\\033[5;10r\\033[?1000h game\\033[12;5H'"}},
         .hold_commands = true});
    ASSERT_TRUE(start_doom_with_f1(session));
    const auto game_shown = [&] {
        const auto rows = session.rows();
        return std::any_of(rows.begin(), rows.end(), [](const std::string& row) { return row.ends_with(" game"); });
    };
    ASSERT_TRUE(session.wait_for("the game's screen", game_shown));
    // The interpreter, and the game it started as a child of its own.
    std::vector<pid_t> command{child_of(session, session.pid())};
    while (std::ifstream children{"/proc/" + std::to_string(command.back()) + "/task/" +
                                  std::to_string(command.back()) + "/children"}) {
        pid_t grandchild = 0;
        if (!(children >> grandchild)) break;
        command.push_back(grandchild);
    }
    const std::size_t before = session.output().size();
    kill(session.pid(), GetParam().signal_number);
    EXPECT_EQ(session.wait_exit(), killed_by(GetParam().signal_number));
    for (const pid_t pid : command) {
        // Ended and reaped, or a zombie its parent's end will see to.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto state = line.rfind(')') == std::string::npos ? std::string() : line.substr(line.rfind(')') + 2, 1);
        EXPECT_TRUE(state.empty() || state == "Z") << "process " << pid << " of the command was left running";
    }
    // (libvterm here keeps one screen: that the alternate one is left shows
    // in what was sent, xterm's rmcup.)
    EXPECT_NE(session.output().find("\x1b[?1049l", before), std::string::npos);
    EXPECT_EQ(session.dec_mode(1000), false);
    // The cursor where the game left it, for the shell's next line.
    EXPECT_EQ(session.cursor(), (Position{12, 5}));
    expect_terminal_as_found(session);
}

// Ctrl+C and Ctrl+\ are the command's (the launcher ignores SIGINT and
// SIGQUIT while it runs); crashes are the launcher's own.
INSTANTIATE_TEST_SUITE_P(FromOutside, SignalWhileACommandRuns,
                         ::testing::Values(SignalCase{"Term", SIGTERM, false}, SignalCase{"Hup", SIGHUP, false},
                                           SignalCase{"Usr1", SIGUSR1, false}, SignalCase{"Alrm", SIGALRM, false},
                                           SignalCase{"Pipe", SIGPIPE, false}, SignalCase{"RtMin", SIGRTMIN, false}),
                         CaseName{});

bool process_stopped(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto close_paren = line.rfind(')');
    return close_paren != std::string::npos && close_paren + 2 < line.size() && line[close_paren + 2] == 'T';
}

// Stopped and continued, as a shell's job control does: while it is
// stopped the shell puts its own settings on the terminal; on continue the
// launcher takes its mode again and the dialogue goes on where it was.
TEST(StopTest, OnContinueTheLauncherTakesItsModeAgain) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    session.send("n");
    ASSERT_TRUE(session.wait_for_row(6, text::episode_prompt));
    const TerminalSettings launcher_mode = session.termios_now();

    kill(session.pid(), SIGSTOP);
    ASSERT_TRUE(session.wait_for("the launcher to stop", [&] { return process_stopped(session.pid()); }));
    session.set_termios(session.termios_at_spawn());
    kill(session.pid(), SIGCONT);
    ASSERT_TRUE(session.wait_for("its own mode again", [&] { return session.termios_now() == launcher_mode; }));
    session.send("2");
    EXPECT_TRUE(session.wait_for_row(6, "Type in episode #[1-3]=2    THE SHORES OF HELL"));
    EXPECT_TRUE(session.wait_for_row(7, text::level_prompt));
    press_and_expect_farewell(session, keys::f10);
}

// SIGTSTP (a stop from outside; Ctrl+Z is an ordinary key to the launcher)
// gives the terminal back before the launcher stops, as a shell expects of
// a stopped job; SIGCONT takes it again and the typed field goes on.
TEST(StopTest, WhileStoppedThePlayerHasTheTerminalAndOnContinueTheFieldGoesOn) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    ASSERT_TRUE(reach_demo_name_field(session));
    session.send("ab");
    ASSERT_TRUE(session.wait_for_row(11, "Demo name:? ab"));
    const TerminalSettings launcher_mode = session.termios_now();

    kill(session.pid(), SIGTSTP);
    ASSERT_TRUE(session.wait_for("the launcher to stop", [&] { return process_stopped(session.pid()); }));
    session.pump(std::chrono::milliseconds(50));
    EXPECT_EQ(session.termios_now(), session.termios_at_spawn());
    EXPECT_TRUE(session.cursor_visible());
    EXPECT_EQ(session.cursor(), (Position{11, 15}));

    const std::size_t before_continue = session.output().size();
    kill(session.pid(), SIGCONT);
    ASSERT_TRUE(session.wait_for("its own mode again", [&] { return session.termios_now() == launcher_mode; }));
    // Taken once: one turning off of mouse reports among the launcher's modes.
    session.pump(std::chrono::milliseconds(100));
    const std::string since_continue = session.output().substr(before_continue);
    EXPECT_EQ(occurrences(since_continue, "\x1b[?1000l"), 1u);
    session.send("c\r");
    EXPECT_TRUE(session.wait_for_row(11, "Demo name:? abc"));
    EXPECT_TRUE(session.wait_for_row(12, text::serial_question));
    session.send("n");
    ASSERT_TRUE(session.wait_for_row(14, text::confirmation));
    press_and_expect_run(session, "\r", {call("doom -devparm -wart 1 1 -skill 3 -record abc")});
    press_and_expect_farewell(session, keys::f10);
}

// A crash gives the terminal back from its handler, even when the stack
// itself has run out (the handler runs on a stack of its own).
TEST(CrashTest, AStackOverflowGivesTheTerminalBack) {
    PtySession session({.faults = {{"KSTRLHOP_FAULT_OVERFLOW_ON_WAIT", "1"}}});
    EXPECT_EQ(session.wait_exit(), killed_by(SIGSEGV));
    expect_terminal_as_found(session);
}

// Keys the launcher has not read when it ends are dropped, not left for the
// shell (the repeats of a held F10). Keys typed while it is stopped are
// still unread when a signal ends it on continuing.
TEST(LeftKeysTest, KeysStillUnreadAtTheEndAreDropped) {
    PtySession session({.program = "/bin/sh",
                        .args = {"-c", "\"$0\"; stty -icanon min 0 time 3; cat > left.txt", KSTRLHOP_BINARY}});
    ASSERT_TRUE(wait_for_title(session));
    const pid_t launcher = child_of(session, session.pid());
    kill(launcher, SIGSTOP);
    ASSERT_TRUE(session.wait_for("the launcher to stop", [&] { return process_stopped(launcher); }));
    session.send("abc");
    // The terminal hands typed bytes on to its input queue a moment later.
    session.pump(std::chrono::milliseconds(100));
    kill(launcher, SIGTERM);
    kill(launcher, SIGCONT);
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited_with(0));
    std::ifstream left(session.work_dir() / "left.txt");
    const std::string typed{std::istreambuf_iterator<char>(left), std::istreambuf_iterator<char>()};
    EXPECT_EQ(typed, "");
}

TEST(HangUpTest, WithHangupsIgnoredTheLauncherEndsAtOnceWhenTheTerminalGoes) {
    // As under nohup: the closing terminal shows as end of input.
    PtySession session({.program = "/bin/sh", .args = {"-c", "trap '' HUP; exec \"$0\"", KSTRLHOP_BINARY}});
    ASSERT_TRUE(wait_for_title(session));
    session.hang_up();
    EXPECT_EQ(session.wait_exit(std::chrono::milliseconds(3000)), ExitStatus::exited_with(1));
}

TEST(HangUpTest, TheClosingTerminalEndsTheLauncher) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    session.send("n113");
    session.hang_up();
    // Whichever comes first ends it: the hangup signal, or the end of input.
    const std::optional<ExitStatus> status = session.wait_exit(std::chrono::milliseconds(3000));
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(*status == killed_by(SIGHUP) || *status == ExitStatus::exited_with(1)) << *status;
}

struct MessCase {
    std::string name;
    std::string mess;  // shell commands the fake doom runs before it ends
};

class MessTest : public ::testing::TestWithParam<MessCase> {};

// After the command, the launcher's own settings are back: a fresh title
// screen in the right colours, keys read one by one without echo, the
// scroll region rows 1 to 24, and the terminal as found when it ends.
TEST_P(MessTest, TheLauncherTakesItsOwnSettingsAgain) {
    PtySession session({.env = {{"KSTRLHOP_FAKE_MESS", GetParam().mess}}});
    ASSERT_TRUE(run_doom_with_f1(session));
    EXPECT_FALSE(session.cursor_visible());
    EXPECT_EQ(session.cell(2, 1), (Cell{U'P', 7, 0}));
    EXPECT_EQ(session.cell(1, 28), (Cell{U'K', 11, 4}));

    // Rejected names fill the screen until it scrolls; rows 1 to 24 move up
    // together and row 25 stays empty.
    ASSERT_TRUE(reach_demo_name_field(session));
    for (int i = 0; i < 7; ++i) session.send("a,b\r");
    ASSERT_TRUE(
        session.wait_for("the screen to scroll", [&] { return session.row(1) == "Program by: Zylfen software"; }));
    EXPECT_EQ(session.row(23), "Redo from start");
    EXPECT_EQ(session.row(24), "Demo name:?");
    EXPECT_EQ(session.row(25), "");
    session.send("\r");
    ASSERT_TRUE(session.wait_for_row(24, text::serial_question));
    press_and_expect_farewell(session, keys::f10);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MessTest,
    ::testing::Values(MessCase{"RawModeNoEcho", "stty raw -echo"},
                      MessCase{"HiddenCursorColoursRegion", "printf '\\033[?25l\\033[1;5;7;31;43m\\033[5;10r'"},
                      MessCase{"AlternateScreen", "printf '\\033[?1049h\\033[2J\\033[31mgame screen'"},
                      MessCase{"KilledBySignal", "stty raw -echo; printf '\\033[?25l\\033[35;42m'; kill -KILL $$"}),
    CaseName{});

struct FragmentCase {
    std::string name;
    std::string while_running;  // left unread by the command
    std::string after;          // typed at the fresh title screen
    int bells;                  // rung by what `after` types at the episode prompt
};

class FragmentTest : public ::testing::TestWithParam<FragmentCase> {};

// A key sequence cut off by the command's end is never read as F1 or F10.
TEST_P(FragmentTest, IsNeverAHotkey) {
    PtySession session({.hold_commands = true});
    ASSERT_TRUE(start_doom_with_f1(session));
    session.send(GetParam().while_running);
    session.pump(std::chrono::milliseconds(50));
    session.release_command();
    ASSERT_TRUE(session.wait_for(
        "the command to end", [&] { return session.row(1).find("Kestrel") != std::string::npos; },
        std::chrono::milliseconds(5000)));
    session.send(GetParam().after);
    EXPECT_TRUE(session.wait_for_row(5, std::string(text::demo_question) + "NO"));
    EXPECT_TRUE(session.wait_for_row(6, text::episode_prompt));
    EXPECT_TRUE(session.wait_for("the refused keys' bells", [&] { return session.bells() == GetParam().bells; }));
    EXPECT_EQ(session.fake_calls().size(), 1u);
    press_and_expect_farewell(session, keys::f10);
}

INSTANTIATE_TEST_SUITE_P(Pieces, FragmentTest,
                         ::testing::Values(FragmentCase{"F10Start", "\x1b[2", "1~", 1},
                                           FragmentCase{"F1Start", "\x1bO", "P", 0},
                                           FragmentCase{"ModifiedF1Start", "\x1b[1;", "2P", 1}),
                         CaseName{});

// A paste far larger than the launcher keeps at once loses no key and keeps
// their order: each refused key rings, and the key behind them all answers.
TEST(PasteTest, NoKeyOfALargePasteIsLost) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    session.send("n");
    ASSERT_TRUE(session.wait_for_row(6, text::episode_prompt));
    session.send(std::string(3000, 'x') + "2");
    EXPECT_TRUE(session.wait_for_row(6, "Type in episode #[1-3]=2    THE SHORES OF HELL"));
    EXPECT_TRUE(session.wait_for("a bell for every refused key", [&] { return session.bells() == 3000; }));
    press_and_expect_farewell(session, keys::f10);
}

TEST(ResizeTest, TheDialogueGoesOnAfterTheWindowChangesSize) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    session.send("n");
    ASSERT_TRUE(session.wait_for_row(6, text::episode_prompt));
    session.resize({100, 30});
    session.pump(std::chrono::milliseconds(50));
    session.resize({60, 20});
    session.pump(std::chrono::milliseconds(50));
    session.resize({80, 25});
    session.send("3");
    EXPECT_TRUE(session.wait_for_row(6, "Type in episode #[1-3]=3    INFERNO"));
    EXPECT_TRUE(session.wait_for_row(7, text::level_prompt));
    press_and_expect_farewell(session, keys::f10);
}

// Nothing is recoloured before a command: its plain output shows in the
// colours in force, light grey on black, not in the terminal's own (which a
// theme can make black on white); those come back only at the end.
TEST(ColourTest, ACommandsPlainOutputShowsInTheColoursInForce) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    ASSERT_TRUE(session.wait_for_row(8, field_text(text::filename_prompt, "")));
    EXPECT_EQ(session.cell(6, 1), (Cell{U'D', 7, 0}));
    EXPECT_EQ(session.cell(7, 9), (Cell{U'P', 7, 0}));
    press_and_expect_farewell(session, std::string(keys::f10) + "\r");
}

TEST(ColourTest, TrueColourTerminalsGetTheVgaPalette) {
    PtySession session({.env = {{"COLORTERM", "truecolor"}}});
    ASSERT_TRUE(wait_for_title(session));
    EXPECT_EQ(session.cell_rgb(1, 30), (std::pair<std::uint32_t, std::uint32_t>{0xFFFF55, 0x0000AA}));
    EXPECT_EQ(session.cell_rgb(2, 1), (std::pair<std::uint32_t, std::uint32_t>{0xAAAAAA, 0x000000}));
    EXPECT_EQ(session.cell_rgb(25, 80), (std::pair<std::uint32_t, std::uint32_t>{0xAAAAAA, 0x000000}));
}

// No colours: the banner's blue background shows as reverse video, the
// rest as plain text.
TEST(ColourTest, WithoutColoursTheBannerIsInReverseVideo) {
    for (const char* term : {"vt100", "vt220"}) {
        SCOPED_TRACE(term);
        PtySession session({.env = {{"TERM", term}}});
        ASSERT_TRUE(wait_for_title(session));
        EXPECT_EQ(session.cell(1, 28), (Cell{U'K', default_colour, default_colour}));
        for (const int column : {1, 28, 79}) EXPECT_EQ(session.look(1, column), (CellLook{false, true})) << column;
        EXPECT_EQ(session.look(1, 80), CellLook{});
        EXPECT_EQ(session.look(2, 1), CellLook{});
        EXPECT_EQ(session.row(2), "Program by: Zylfen software");
        session.send("n2");
        EXPECT_TRUE(session.wait_for_row(6, "Type in episode #[1-3]=2    THE SHORES OF HELL"));
        EXPECT_EQ(session.look(6, 1), CellLook{});
    }
}

// Eight colours (TERM=xterm): bright yellow is yellow in bold, and the grey
// text after it is not bold.
TEST(ColourTest, WithEightColoursBrightIsBold) {
    PtySession session({.env = {{"TERM", "xterm"}}});
    ASSERT_TRUE(wait_for_title(session));
    constexpr int dark_yellow = 3;
    constexpr int blue = 4;
    constexpr int grey = 7;
    constexpr int black = 0;
    EXPECT_EQ(session.cell(1, 28), (Cell{U'K', dark_yellow, blue}));
    EXPECT_EQ(session.look(1, 28), (CellLook{true, false}));
    EXPECT_EQ(session.cell(2, 1), (Cell{U'P', grey, black}));
    EXPECT_EQ(session.look(2, 1), CellLook{});
    session.send("n2");
    EXPECT_TRUE(session.wait_for_row(6, "Type in episode #[1-3]=2    THE SHORES OF HELL"));
    EXPECT_EQ(session.look(6, 30), CellLook{});
    press_and_expect_farewell(session, keys::f10);
}

}  // namespace
}  // namespace e2e
