// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <limits>
#include <stdexcept>
#include <utility>

#include "environment.h"
#include "shown_bytes.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using support::shown_bytes;

// Time the launcher needs to take a lone Esc for the Esc key (it waits 50 ms for more).
constexpr milliseconds lone_esc_pause{150};
constexpr milliseconds poll_slice{20};

// For a string of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole string
// is erased.
std::string trim_right(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Matches COMSPEC in whatever case, such as ComSpec. The sizes are compared first because
// std::equal, given only the start of the second range, would read past its end for a longer name.
bool is_comspec(std::string_view name) {
    constexpr std::string_view comspec = "COMSPEC";
    return name.size() == comspec.size() && std::equal(name.begin(), name.end(), comspec.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) == b;
           });
}

// Entries the session sets itself, so none leaks in from the test's own environment.
// LC_ALL would override LANG; LINES and COLUMNS would override the terminal's size.
bool is_controlled(std::string_view name) {
    static const std::vector<std::string_view> names{
        "TERM", "LANG", "LC_ALL", "PATH", "LINES", "COLUMNS", "KSTRLHOP_FAKE_LOG", "KSTRLHOP_FAKE_SLEEP",
        "KSTRLHOP_FAKE_HOLD"};
    return is_comspec(name) || std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps empty parts: "a||b" gives "a", "" and "b", and an empty string gives one empty part. So
// the result has at least one element, which call and fake_calls rely on when they take front().
std::vector<std::string> split(std::string_view s, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = s.find(separator, start);
        parts.emplace_back(s.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The launcher writes a name from column 29, behind the echoed key.
std::string with_name(std::string prompt_and_key, std::string_view name) {
    prompt_and_key.resize(28, ' ');
    return prompt_and_key + std::string(name);
}

std::string digit(int n) { return std::to_string(n); }

std::string episode_name(int episode) {
    static const std::vector<std::string> names{"KNEE DEEP IN THE DEAD", "THE SHORES OF HELL", "INFERNO"};
    return names.at(static_cast<std::size_t>(episode - 1));
}

std::string skill_name(int skill) {
    static const std::vector<std::string> names{"I'M TOO YOUNG TO DIE", "HEY, NOT TOO ROUGH", "HURT ME PLENTY",
                                                "ULTRA-VIOLENCE", "NIGHTMARE"};
    return names.at(static_cast<std::size_t>(skill - 1));
}

std::string indented(int column, std::string_view text) {
    return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

std::string differences(const PtySession& session, const ScreenText& expected) {
    std::ostringstream out;
    const auto actual = session.rows();
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        if (expected[i] != actual[i]) {
            out << "row " << i + 1 << " expected \"" << expected[i] << "\"\n"
                << "row " << i + 1 << "     seen \"" << actual[i] << "\"\n";
        }
    }
    return out.str();
}

bool is_upper_hex(std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char ch) {
        return std::isdigit(static_cast<unsigned char>(ch)) || (ch >= 'A' && ch <= 'F');
    });
}

// "<message> in module KSTRLHOP at address XXXX:XXXX", X an upper-case hex digit.
bool is_failure_line(std::string_view line, std::string_view message) {
    const std::string lead = std::string(message) + " in module KSTRLHOP at address ";
    // The 9 is four digits, a colon and four digits. Checking the full length first also keeps
    // address[4] and the two substr calls below in range.
    if (line.size() != lead.size() + 9 || !line.starts_with(lead)) return false;
    const auto address = line.substr(lead.size());
    return address[4] == ':' && is_upper_hex(address.substr(0, 4)) && is_upper_hex(address.substr(5));
}

// The process id the job parent tells on `fd` once it has started the program.
pid_t read_job_id(int fd) {
    // The number may arrive in pieces, so it counts as complete only with its newline: "12" could
    // be the start of "1234".
    std::string text;
    const auto deadline = Clock::now() + default_timeout;
    while (text.find('\n') == std::string::npos && Clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(poll_slice.count())) <= 0) continue;
        char buffer[32];
        const auto n = read(fd, buffer, sizeof buffer);
        // End of file: every copy of the write end is closed, so no number can come any more and
        // waiting on is pointless.
        if (n == 0) break;
        if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
    }
    if (text.find('\n') == std::string::npos) throw std::runtime_error("the job parent did not start the program");
    return static_cast<pid_t>(std::stol(text));
}

}  // namespace

// ---- Value types ----

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
    return out << (status.kind == ExitStatus::Kind::exited ? "exit status " : "killed by signal ") << status.value;
}

std::ostream& operator<<(std::ostream& out, const FakeCall& c) {
    out << c.program << " (" << c.args.size() << " arguments:";
    for (const auto& arg : c.args) out << " [" << arg << "]";
    return out << ")";
}

// call("doom -warp 1 2") gives the program doom with three arguments. Each single blank separates,
// so an argument holding a blank needs a FakeCall written out, and two blanks in a row make an
// empty argument.
FakeCall call(std::string_view blank_separated) {
    auto words = split(blank_separated, ' ');
    FakeCall c{words.front(), {}};
    c.args.assign(words.begin() + 1, words.end());
    return c;
}

// ---- Starting and ending the program ----

PtySession::PtySession(SessionOptions options) {
    // The folder comes first: spawn starts the program in it, and environment() names its bin
    // folder and its log.
    make_work_dir(options);
    spawn(options);
}

PtySession::~PtySession() {
    // The program's whole process group: a fake still sleeping would keep the terminal open.
    if (pid_ > 0) kill(-pid_, SIGKILL);
    terminal_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void PtySession::make_work_dir(const SessionOptions& options) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kstrlhop-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed: " + std::string(strerror(errno)));
    dir_ = pattern;
    // Only the name is fixed here. Until a fake writes the file it does not exist, and fake_log
    // then returns no lines.
    log_path_ = dir_ / "fake-calls.log";
    std::filesystem::create_directory(dir_ / "bin");
    for (const auto& fake : options.fakes) {
        // The bin folder holds just the fakes asked for and comes first on PATH, so a program not
        // listed is looked for in the rest of PATH.
        std::filesystem::create_symlink(std::filesystem::path(KSTRLHOP_FAKES) / fake, dir_ / "bin" / fake);
    }
    // A fake that opens this named pipe for reading blocks until release_command opens the other
    // end, which lets a test hold a command as long as it needs.
    if (options.hold_commands && mkfifo((dir_ / "hold").c_str(), 0600) != 0) {
        throw std::runtime_error("mkfifo failed: " + std::string(strerror(errno)));
    }
}

// Needs a session made with hold_commands, which creates the pipe. The open blocks until a reader
// is there, so calling this when no command will ever read would hang the test.
void PtySession::release_command() {
    // The fake is waiting to open its end, or soon will be.
    const int fd = ::open((dir_ / "hold").c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::write(fd, "\n", 1) != 1) ADD_FAILURE() << "cannot release the command: " << strerror(errno);
    if (fd >= 0) ::close(fd);
}

bool PtySession::wait_for_runs(std::size_t runs) {
    return wait_for(std::to_string(runs) + " runs of the fakes", [&] { return fake_calls().size() >= runs; });
}

// The order decides who wins: the inherited entries without the controlled ones, then the
// session's own, then options.env, which may replace these, then the faults, and last the names to
// unset, which takes away even what was set above.
std::vector<std::string> PtySession::environment(const SessionOptions& options) const {
    support::Environment env = support::Environment::inherited();
    env.unset_if(is_controlled);
    const char* path = std::getenv("PATH");
    env.set("TERM", "xterm-256color");
    env.set("LANG", "C.UTF-8");
    env.set("PATH", (dir_ / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin"));
    env.set("KSTRLHOP_FAKE_LOG", log_path_.string());
    if (options.hold_commands) env.set("KSTRLHOP_FAKE_HOLD", (dir_ / "hold").string());
    for (const auto& [name, value] : options.env) env.set(name, value);
    if (!options.faults.empty()) {
        for (const auto& [name, value] : options.faults) env.set(name, value);
        // One library is preloaded, so memory faults and the descriptor, signalfd or stack faults
        // do not work together: once the memory entry is present, the others have no effect.
        const bool memory = options.faults.contains("KSTRLHOP_FAULT_LARGEST_ALLOCATION");
        env.set("LD_PRELOAD", memory ? KSTRLHOP_MEMORY_FAULTS_LIBRARY : KSTRLHOP_FAULTS_LIBRARY);
        // AddressSanitizer wants to come first; the stand-in comes before it.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env.set("ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0");
    }
    for (const std::string& name : options.unset) env.unset(name);
    return env.entries();
}

// The job parent starts the program and tells its process id on a pipe.
void PtySession::spawn(const SessionOptions& options) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    // The report end goes to the job parent as its first argument, the number to write to, and is
    // named as kept_descriptor because pipe2 made it close-on-exec. With reported_size the
    // terminal claims a size other than the one the screen is set up with.
    support::Spawn spawn{.command = {KSTRLHOP_JOB_PARENT, std::to_string(report[1]), options.program.string()},
                         .environment = environment(options),
                         .size = options.reported_size.value_or(options.size),
                         .work_dir = dir_,
                         .kept_descriptor = report[1]};
    spawn.command.insert(spawn.command.end(), options.args.begin(), options.args.end());
    const support::ScreenSetup screen{options.size, options.scrollback ? std::numeric_limits<std::size_t>::max() : 0,
                                      options.terminal_state, options.answers};
    try {
        terminal_ = std::make_unique<support::ScreenedPty>(screen, spawn);
    } catch (...) {
        close(report[0]);
        close(report[1]);
        throw;
    }
    // Must come before read_job_id: while this copy is open, a job parent that dies early would
    // give no end of file, and the wait would last the whole default_timeout.
    close(report[1]);
    // This is the program's own id, not the job parent's. It is also its process group, which the
    // destructor kills as -pid_.
    pid_ = read_job_id(report[0]);
    close(report[0]);
}

// ---- Talking to the program ----

void PtySession::send(std::string_view bytes) {
    if (!terminal_->send(bytes))
        ADD_FAILURE() << "cannot type " << shown_bytes(bytes) << ": the terminal takes no more";
    // Only a send of exactly Esc pauses; a sequence that begins with Esc is passed on at once.
    // Without the pause, a key sent next could be read together with the Esc as one sequence.
    if (bytes == keys::esc) pump(lone_esc_pause);
}

void PtySession::pump(milliseconds duration) { terminal_->pump_for(duration); }

// A timeout records a failure without ending the test; callers that cannot go on must check the
// result, as with ASSERT_TRUE.
bool PtySession::wait_for(std::string_view what, const std::function<bool()>& done, milliseconds timeout) {
    if (terminal_->wait_until(done, timeout)) return true;
    ADD_FAILURE() << "timed out after " << timeout.count() << " ms waiting for " << what << "\n" << screen_dump();
    return false;
}

bool PtySession::wait_for_row(int r, std::string_view text, milliseconds timeout) {
    std::ostringstream what;
    what << "row " << r << " to read \"" << text << "\"";
    return wait_for(
        what.str(), [&] { return row(r) == text; }, timeout);
}

// The raw wait status is that of the job parent, which ends as its job did, by the same exit code
// or signal, so the result describes the program itself. It is kept in exit_ for later screen
// dumps.
std::optional<ExitStatus> PtySession::wait_exit(milliseconds timeout) {
    const std::optional<int> status = terminal_->wait_exit(timeout);
    if (!status) {
        ADD_FAILURE() << "the program still runs after " << timeout.count() << " ms\n" << screen_dump();
        return std::nullopt;
    }
    if (WIFEXITED(*status)) exit_ = ExitStatus::exited_with(WEXITSTATUS(*status));
    if (WIFSIGNALED(*status)) exit_ = ExitStatus{ExitStatus::Kind::signalled, WTERMSIG(*status)};
    return exit_;
}

// ---- Reading the screen ----

std::string PtySession::row(int r) const { return screen().row(r); }

std::vector<std::string> PtySession::rows() const { return screen().rows(); }

Cell PtySession::cell(int r, int c) const {
    if (const std::optional<Cell> found = screen().cell(r, c)) return *found;
    ADD_FAILURE() << "no cell at row " << r << " col " << c;
    return {};
}

CellLook PtySession::look(int r, int c) const {
    if (const std::optional<CellLook> found = screen().look(r, c)) return *found;
    ADD_FAILURE() << "no cell at row " << r << " col " << c;
    return {};
}

std::vector<Cell> PtySession::cells() const {
    std::vector<Cell> all;
    for (int r = 1; r <= size().rows; ++r) {
        for (int c = 1; c <= size().cols; ++c) all.push_back(cell(r, c));
    }
    return all;
}

void PtySession::hang_up() { terminal_->process().hang_up(); }

void PtySession::resize(ScreenSize size) {
    if (!terminal_->resize(size)) ADD_FAILURE() << "TIOCSWINSZ failed: " << strerror(errno);
}

void PtySession::resize_moving_up(ScreenSize size, int rows) {
    if (!terminal_->resize_moving_up(size, rows)) ADD_FAILURE() << "TIOCSWINSZ failed: " << strerror(errno);
}

std::pair<std::uint32_t, std::uint32_t> PtySession::cell_rgb(int r, int c) const { return screen().cell_rgb(r, c); }

std::optional<bool> PtySession::dec_mode(int mode) {
    const support::ModeAnswer answer = terminal_->dec_mode(mode);
    if (!answer.answered) ADD_FAILURE() << "no answer about mode " << mode << ": " << shown_bytes(answer.bytes);
    return answer.set;
}

void PtySession::show(std::string_view bytes) { terminal_->show(bytes); }

void PtySession::click(int r, int c) { terminal_->click(r, c); }

void PtySession::set_termios(const TerminalSettings& settings) {
    if (!terminal_->process().set_settings(settings)) ADD_FAILURE() << "tcsetattr failed: " << strerror(errno);
}

TerminalSettings PtySession::termios_now() const {
    if (const std::optional<TerminalSettings> now = terminal_->process().settings_now()) return *now;
    ADD_FAILURE() << "tcgetattr failed: " << strerror(errno);
    return {};
}

std::vector<std::string> PtySession::fake_log() const {
    std::vector<std::string> lines;
    // Opened anew on each call, so the waits that poll fake_calls see lines added since.
    std::ifstream in(log_path_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The fakes log their name and arguments separated by '|'.
std::vector<FakeCall> PtySession::fake_calls() const {
    // A line "doom|-warp|1" becomes the program doom with the arguments -warp and 1; a line with
    // no '|' is a call without arguments.
    std::vector<FakeCall> calls;
    for (const auto& line : fake_log()) {
        auto words = split(line, '|');
        calls.push_back(FakeCall{words.front(), {words.begin() + 1, words.end()}});
    }
    return calls;
}

std::string PtySession::screen_dump() const {
    std::ostringstream out;
    out << "screen " << size().cols << "x" << size().rows << ", cursor " << cursor()
        << (cursor_visible() ? " shown" : " hidden") << ", bells " << bells();
    if (exit_) out << ", " << *exit_;
    out << "\n";
    for (int r = 1; r <= size().rows; ++r) out << std::setw(2) << r << "|" << row(r) << "\n";
    out << "fake log:\n";
    for (const auto& line : fake_log()) out << "  " << line << "\n";
    return out.str();
}

// ---- The launcher's screens ----

std::string field_text(std::string_view prompt, std::string_view typed) {
    return trim_right(std::string(prompt) + std::string(typed));
}

// Index 0 is row 1. Rows not set stay empty and are expected blank; rows must be at least 5.
ScreenText title_screen(int rows) {
    ScreenText screen(static_cast<std::size_t>(rows));
    screen[0] = indented(28, "Kestrelhopperdeluxe v1.2");
    screen[1] = "Program by: Zylfen software";
    screen[3] = "[F1]..Play DOOM from start      [F10]..Return to DOS";
    screen[4] = text::demo_question;
    return screen;
}

// Compares every row and the number of rows, so a leftover from an earlier screen counts as a
// difference.
bool screen_reads(const PtySession& session, const ScreenText& expected) { return session.rows() == expected; }

bool wait_for_title(PtySession& session) {
    const auto title = title_screen(session.size().rows);
    return session.wait_for("a fresh title screen", [&] { return screen_reads(session, title); });
}

// The expected screen is carried from step to step: each step changes just the rows it names, and
// all others must still read as before. The caller starts with the title screen and can go on with
// the same object in a further walk.
bool walk(PtySession& session, ScreenText& expected, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        for (const auto& [r, text] : step.rows) expected.at(static_cast<std::size_t>(r - 1)) = text;
        session.send(step.keys);
        std::ostringstream what;
        what << "the screen after step " << i + 1 << " (keys \"" << shown_bytes(step.keys) << "\")";
        // An unset cursor_visible or cursor is not checked. All conditions must hold in the same
        // look, as the screen may be half drawn in between.
        const bool reached = session.wait_for(what.str(), [&] {
            return screen_reads(session, expected) &&
                   (!step.cursor_visible || session.cursor_visible() == *step.cursor_visible) &&
                   (!step.cursor || session.cursor() == *step.cursor);
        });
        if (!reached) {
            ADD_FAILURE() << differences(session, expected)
                          << (step.cursor_visible
                                  ? (*step.cursor_visible ? "cursor should show\n" : "cursor should hide\n")
                                  : "")
                          << (step.cursor ? "cursor should be at row " + std::to_string(step.cursor->row) + " col " +
                                                std::to_string(step.cursor->col) + "\n"
                                          : "");
            return false;
        }
    }
    return true;
}

Step answer_no_to_demo(std::string key) {
    return {std::move(key),
            {{5, std::string(text::demo_question) + "NO"}, {6, std::string(text::episode_prompt)}},
            false,
            std::nullopt};
}

// Expects exactly two demos to be listed, which puts the filename field on row 8. With another
// listing the rows shift, and a test writes its own Step, with the field on row 7 for a single
// demo.
Step answer_yes_to_demo(std::string key) {
    return {std::move(key),
            {{5, std::string(text::demo_question) + "YES"},
             {6, "DEMO1.LMP"},
             {7, "DEMO2.LMP"},
             {8, field_text(text::filename_prompt, "")}},
            true,
            Position{8, static_cast<int>(text::filename_prompt.size()) + 1}};
}

Step pick_episode(int episode) {
    return {digit(episode),
            {{6, with_name(std::string(text::episode_prompt) + digit(episode), episode_name(episode))},
             {7, std::string(text::level_prompt)}},
            false,
            std::nullopt};
}

Step pick_level(int level, std::string_view level_name) {
    return {digit(level),
            {{7, with_name(std::string(text::level_prompt) + digit(level), level_name)},
             {8, std::string(text::skill_prompt)}},
            false,
            std::nullopt};
}

Step pick_skill(int skill) {
    return {digit(skill),
            {{8, with_name(std::string(text::skill_prompt) + digit(skill), skill_name(skill))},
             {9, std::string(text::record_question)},
             {10, std::string(text::record_hint)},
             {11, field_text(text::demo_name_prompt, "")}},
            true,
            Position{11, static_cast<int>(text::demo_name_prompt.size()) + 1}};
}

Step enter_demo_name(std::string_view name) {
    return {std::string(name) + "\r",
            {{11, field_text(text::demo_name_prompt, name)}, {12, std::string(text::serial_question)}},
            false,
            std::nullopt};
}

// The answers lead to different layouts: yes opens the COM port question on row 13, while no
// leaves row 13 blank and puts the confirmation on row 14 with the cursor at the start of row 15.
Step answer_serial(bool yes) {
    if (yes) {
        return {"y",
                {{12, std::string(text::serial_question) + "YES"}, {13, std::string(text::com_prompt)}},
                false,
                std::nullopt};
    }
    return {"n",
            {{12, std::string(text::serial_question) + "NO"}, {13, ""}, {14, std::string(text::confirmation)}},
            false,
            Position{15, 1}};
}

Step pick_com_port(int port) {
    return {digit(port),
            {{13, std::string(text::com_prompt) + digit(port)}, {14, std::string(text::deathmatch_prompt)}},
            false,
            std::nullopt};
}

// Either answer ends the serial road, with the confirmation on row 16, two rows lower than when
// serial play is declined.
Step answer_deathmatch(bool yes) {
    return {yes ? "y" : "n",
            {{14, std::string(text::deathmatch_prompt) + (yes ? "DEATHMATCH" : "NO")},
             {15, ""},
             {16, std::string(text::confirmation)}},
            false,
            Position{17, 1}};
}

// All rows follow from field_row: with the field on row 7, the confirmation is on row 9 and the
// cursor on row 10.
Step enter_filename(std::string_view name, int field_row) {
    return {std::string(name) + "\r",
            {{field_row, field_text(text::filename_prompt, name)},
             {field_row + 1, ""},
             {field_row + 2, std::string(text::confirmation)}},
            false,
            Position{field_row + 3, 1}};
}

bool reach_demo_name_field(PtySession& session) {
    // No to the demo, episode 1, level 1, skill 3, typed in one go; only the last screen is
    // checked, and that by one row.
    session.send("n113");
    return session.wait_for_row(11, "Demo name:?");
}

// The search goes on one character after each find, so overlapping ones count: "aa" occurs twice
// in "aaa". An empty piece is found at each position, giving the length plus 1.
std::size_t occurrences(std::string_view text, std::string_view piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) ++count;
    return count;
}

// ---- The launcher's outcomes ----

bool start_doom_with_f1(PtySession& session) {
    if (!wait_for_title(session)) return false;
    session.send(keys::f1);
    // Exactly one call, so this works only in a session where no fake has run yet.
    return session.wait_for("doom to start", [&] { return session.fake_calls().size() == 1; });
}

bool run_doom_with_f1(PtySession& session) { return start_doom_with_f1(session) && wait_for_title(session); }

// Earlier runs are taken into the expected list, so this can be called repeatedly in one session:
// with one run logged and one expected, it waits for two. The comparison comes after the title is
// back, so an extra run logged by then fails it too.
void press_and_expect_run(PtySession& session, std::string_view key, const std::vector<FakeCall>& runs) {
    auto expected = session.fake_calls();
    expected.insert(expected.end(), runs.begin(), runs.end());
    session.send(key);
    session.wait_for("the command to run", [&] { return session.fake_calls().size() >= expected.size(); });
    wait_for_title(session);
    EXPECT_EQ(session.fake_calls(), expected);
}

void press_and_expect_plain_doom(PtySession& session, std::string_view key) {
    press_and_expect_run(session, key, {call("doom")});
}

// The bells and calls are noted before the key, so only what the key causes is measured: one bell
// and no command. The call of expect_terminal_as_found comes last because it writes to the screen,
// which would spoil the comparison with the farewell.
void press_and_expect_farewell(PtySession& session, std::string_view key) {
    const int bells_before = session.bells();
    const auto calls_before = session.fake_calls();
    session.send(key);
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited_with(0));
    ScreenText farewell(static_cast<std::size_t>(session.size().rows));
    farewell[11] = indented(22, "ZYLFEN SOFTWARE: Orlavik Q7ZXV");
    farewell[12] = indented(22, "SEE YOU LATER FELLOW DOOMERS!!");
    EXPECT_TRUE(screen_reads(session, farewell)) << differences(session, farewell);
    EXPECT_EQ(session.bells(), bells_before + 1);
    EXPECT_EQ(session.fake_calls(), calls_before);
    expect_terminal_as_found(session);
}

void expect_terminal_as_found(PtySession& session) {
    EXPECT_EQ(session.termios_now(), session.termios_at_spawn());
    EXPECT_TRUE(session.cursor_visible());
    const int last = session.size().rows;
    // Plays the shell that follows: it moves to the last row and prints a prompt and a newline. On
    // 24 rows the $ must rise from row 24 to row 23; a scrolling region left behind that ends
    // higher up would keep it on row 24.
    session.show("\x1b[" + std::to_string(last) + ";1H$ \n");
    EXPECT_EQ(session.row(last - 1), "$") << "the shell's line did not scroll the whole screen\n"
                                          << session.screen_dump();
    EXPECT_EQ(session.cell(last - 1, 1), (Cell{U'$', default_colour, default_colour}));
}

void expect_failure_report(PtySession& session, std::string_view message) {
    const auto reads_report = [&] {
        // Row 2 is checked on its own, since its address varies, and then cleared in this copy, so
        // that all other rows can be compared exactly with a screen that holds nothing but the
        // question on row 4.
        auto rows = session.rows();
        if (!is_failure_line(rows[1], message)) return false;
        rows[1].clear();
        ScreenText rest(rows.size());
        rest[3] = text::hit_any_key;
        return rows == rest;
    };
    session.wait_for("the failure report on a cleared screen (row 2) and \"Hit any key...\" (row 4)", reads_report);
}

void press_any_key_and_expect_exit(PtySession& session, int status) {
    // After "Hit any key..." comes a short pause, then keys typed so far are
    // dropped (a key still held must not answer it), then the wait: the
    // answer comes after the pause. A key typed during it is dropped, which
    // KeysTypedDuringThePauseAreDropped shows.
    session.pump(std::chrono::milliseconds(400));
    session.send("x");
    EXPECT_EQ(session.wait_exit(), ExitStatus::exited_with(status));
    EXPECT_EQ(session.termios_now(), session.termios_at_spawn());
}

}  // namespace e2e
