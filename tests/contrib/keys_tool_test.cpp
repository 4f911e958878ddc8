// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// kstrlhop-keys in a pseudo-terminal: what it prints for keys typed, and
// that it gives the terminal's settings back on every way out.

#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"
#include "environment.h"
#include "screened_pty.h"

namespace {

using cases::PrintTo;
using support::TerminalSettings;

using namespace std::chrono_literals;

constexpr auto patience = 10s;
constexpr support::ScreenSize window{80, 24};

// The settings a fresh pseudo-terminal starts with: line editing, echo, signal keys.
termios fresh_settings() {
    int master = -1;
    int slave = -1;
    termios settings{};
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) == 0) {
        tcgetattr(slave, &settings);
        close(slave);
        close(master);
    }
    return settings;
}

support::Spawn keys_tool(const termios& settings) {
    return {.command = {KSTRLHOP_KEYS_BINARY},
            .environment = support::Environment::inherited().set("TERM", "xterm").set("LC_ALL", "C.UTF-8").entries(),
            .size = window,
            .settings = settings};
}

// kstrlhop-keys started in a pseudo-terminal of 80 x 24 with the given line settings.
class KeysInPty {
public:
    explicit KeysInPty(const termios& settings) : terminal_(support::ScreenSetup{window}, keys_tool(settings)) {}

    pid_t pid() const { return terminal_.process().pid(); }

    void type(std::string_view bytes) { ASSERT_TRUE(terminal_.send(bytes)); }

    // Reads output until it holds `text` `times` times; false after `patience` without.
    bool wait_for(std::string_view text, int times = 1) {
        return terminal_.wait_until([&] { return occurrences(text) >= times; }, patience);
    }
    // Reads output until one whole line reads `line`; false after `patience` without.
    bool wait_for_line(std::string_view line) {
        return terminal_.wait_until(
            [&] {
                const std::vector<std::string> all = lines();
                return std::find(all.begin(), all.end() - 1, line) != all.end() - 1;
            },
            patience);
    }

    // Waits for the program to end and reads the rest of its output; its wait status.
    std::optional<int> wait_exit() { return terminal_.wait_exit(patience); }

    // The line settings of the terminal now.
    std::optional<TerminalSettings> settings_now() const { return terminal_.process().settings_now(); }
    const TerminalSettings& settings_at_start() const { return terminal_.process().settings_at_spawn(); }

    const std::string& output() const { return terminal_.output(); }
    // The output split into lines, carriage returns left out; the last one may be unfinished.
    std::vector<std::string> lines() const {
        std::vector<std::string> result(1);
        for (char c : output()) {
            if (c == '\r') continue;
            if (c == '\n') {
                result.emplace_back();
            } else {
                result.back() += c;
            }
        }
        return result;
    }

private:
    int occurrences(std::string_view text) const {
        int count = 0;
        for (std::size_t at = output().find(text); at != std::string::npos; at = output().find(text, at + 1)) ++count;
        return count;
    }

    support::ScreenedPty terminal_;
};

bool has_line(const std::vector<std::string>& lines, std::string_view line) {
    for (const std::string& l : lines) {
        if (l == line) return true;
    }
    return false;
}

constexpr std::string_view intro = "Esc twice in a row ends.";

// Output post-processing on (as terminals start) and off: the tool keeps
// it as found and ends its lines in CR LF itself.
struct OutputMode {
    const char* name;
    bool post_processing;
};

class KeysToolTest : public ::testing::TestWithParam<OutputMode> {
protected:
    static termios settings() {
        termios s = fresh_settings();
        if (!GetParam().post_processing) s.c_oflag &= static_cast<tcflag_t>(~OPOST);
        return s;
    }
};

TEST_P(KeysToolTest, ReportsEachKeyUntilEscIsPressedTwice) {
    KeysInPty keys(settings());
    ASSERT_TRUE(keys.wait_for(intro)) << keys.output();

    const struct {
        std::string_view bytes;
        std::string_view received;
        std::string_view press;
    } steps[] = {
        {"a", "received 61  a", "  key 0, modifiers none, poll_key \"a\" (0x61)"},
        {"\x1bOP", "received 1b 4f 50  ^[OP", "  key 59 (F1), modifiers none, poll_key NUL + 59 (F1)"},
        {"\x1b[1;2P", "received 1b 5b 31 3b 32 50  ^[[1;2P",
         "  key 59 (F1), modifiers Shift, poll_key NUL + 84 (Shift+F1)"},
        {"\x1b[21;5~", "received 1b 5b 32 31 3b 35 7e  ^[[21;5~",
         "  key 68 (F10), modifiers Ctrl, poll_key NUL + 103 (Ctrl+F10)"},
        {"\xe2\x82\xac", "received e2 82 ac  ...",
         "  key 0, modifiers none, poll_key nothing (unmappable: no code page 437 form, the launcher rings the bell)"},
        // Ctrl+C is only reported: the terminal's signal keys are off.
        {"\x03", "received 03  ^C", "  key 0, modifiers none, poll_key \"^C\" (0x03)"},
    };
    for (const auto& step : steps) {
        keys.type(step.bytes);
        ASSERT_TRUE(keys.wait_for_line(step.press)) << keys.output();
        EXPECT_TRUE(has_line(keys.lines(), step.received)) << keys.output();
    }

    keys.type("\x1b\x1b");
    const std::optional<int> status = keys.wait_exit();
    ASSERT_TRUE(status) << keys.output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_TRUE(has_line(keys.lines(), "Esc twice: the end.")) << keys.output();
    EXPECT_EQ(keys.settings_now(), keys.settings_at_start());

    const std::string& out = keys.output();
    for (std::size_t at = out.find('\n'); at != std::string::npos; at = out.find('\n', at + 1)) {
        ASSERT_TRUE(at > 0 && out[at - 1] == '\r') << "a line without CR LF at byte " << at << ":\n" << out;
    }
}

INSTANTIATE_TEST_SUITE_P(OutputModes, KeysToolTest,
                         ::testing::Values(OutputMode{"post_processing_on", true},
                                           OutputMode{"post_processing_off", false}),
                         cases::ByName());

TEST(KeysTool, EscThenAnotherKeyThenEscDoesNotEnd) {
    KeysInPty keys(fresh_settings());
    ASSERT_TRUE(keys.wait_for(intro)) << keys.output();
    keys.type("\x1b");
    ASSERT_TRUE(keys.wait_for("poll_key \"^[\" (0x1b, Esc)")) << keys.output();
    keys.type("x");
    ASSERT_TRUE(keys.wait_for("poll_key \"x\" (0x78)")) << keys.output();
    keys.type("\x1b");
    ASSERT_TRUE(keys.wait_for("(0x1b, Esc)", 2)) << keys.output();
    keys.type("z");
    EXPECT_TRUE(keys.wait_for("poll_key \"z\" (0x7a)")) << "ended after Esc, x, Esc:\n" << keys.output();
}

class KeysToolSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(KeysToolSignalTest, GivesTheTerminalBackAndEnds) {
    KeysInPty keys(fresh_settings());
    ASSERT_TRUE(keys.wait_for(intro)) << keys.output();
    keys.type("a");
    ASSERT_TRUE(keys.wait_for("(0x61)")) << keys.output();
    ASSERT_NE(keys.settings_now(), keys.settings_at_start()) << "raw keys were never taken";

    kill(keys.pid(), GetParam());
    const std::optional<int> status = keys.wait_exit();
    ASSERT_TRUE(status) << keys.output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + GetParam()) << *status;
    EXPECT_EQ(keys.settings_now(), keys.settings_at_start());
}

INSTANTIATE_TEST_SUITE_P(Signals, KeysToolSignalTest, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& param_info) { return std::string(sigabbrev_np(param_info.param)); });

}  // namespace
