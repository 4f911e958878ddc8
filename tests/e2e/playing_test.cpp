// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// Playing for real: the launcher started as ./run.sh starts it (through
// scripts/play.sh, the adapters of contrib/ first on PATH) reaches the
// engine with the line the engine understands, on every road; and the
// installed launcher puts its own adapter folder first on the PATH of its
// commands, while the build folder's one leaves PATH as it is.
#include <algorithm>
#include <fstream>

#include "pty_session.h"

namespace e2e {
namespace {

using e2e::PrintTo;

// The launcher as ./run.sh starts it, in front of a recording engine
// (chocolate-doom, named in KSTRLHOP_ENGINE, as the engines this machine
// may have installed would come first) and with a doom.wad in the folder
// it runs in. The usual stand-ins for doom, sersetup and doomdemo.bat are on
// PATH as well, as Debian's doom would be: the adapters must come before
// them.
class PlayingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(session.work_dir() / "doom.wad").put('\n');
        ASSERT_TRUE(wait_for_title(session));
    }

    // The engine's call for `arguments`, with the -iwad the adapter adds.
    FakeCall engine(std::vector<std::string> arguments) const {
        arguments.push_back("-iwad");
        arguments.push_back((session.work_dir() / "doom.wad").string());
        return {"chocolate-doom", arguments};
    }

    PtySession session{{.program = KSTRLHOP_PLAY_SCRIPT,
                        .args = {KSTRLHOP_BINARY},
                        .fakes = {"chocolate-doom", "doom", "sersetup", "doomdemo.bat"},
                        // Game data folders of the machine running the tests do not count.
                        .env = {{"DOOMWADDIR", ""}, {"DOOMWADPATH", ""}, {"KSTRLHOP_ENGINE", "chocolate-doom"}}}};
    ScreenText screen = title_screen();
};

TEST_F(PlayingTest, WarpRoadStartsTheEngineWhereChosen) {
    ASSERT_TRUE(walk(session, screen,
                     {answer_no_to_demo(), pick_episode(2), pick_level(5, "COMMAND CENTER"), pick_skill(4),
                      enter_demo_name("run1"), answer_serial(false)}));
    press_and_expect_run(session, keys::enter,
                         {engine({"-devparm", "-warp", "2", "5", "-skill", "4", "-record", "run1"})});
}

TEST_F(PlayingTest, F1StartsTheEngineWithTheGameData) { press_and_expect_run(session, keys::f1, {engine({})}); }

TEST_F(PlayingTest, DemoRoadListsTheDemosHereAndPlaysOne) {
    std::ofstream(session.work_dir() / "RUN1.LMP").put('\n');
    const std::vector<Step> steps{
        {"y",
         {{5, std::string(text::demo_question) + "YES"}, {6, "RUN1.LMP"}, {7, field_text(text::filename_prompt, "")}},
         true,
         std::nullopt},
        enter_filename("RUN1.LMP", 7)};
    ASSERT_TRUE(walk(session, screen, steps));
    press_and_expect_run(session, keys::enter, {engine({"-playdemo", "RUN1.LMP"})});
}

bool shows(const PtySession& session, std::string_view part) {
    for (const std::string& row : session.rows()) {
        if (row.find(part) != std::string::npos) return true;
    }
    return false;
}

constexpr std::string_view press_enter = "Press Enter to return to kstrlhop.";

// The message stays until Enter: a while after it shows, the title has not
// come back over it.
void expect_message_until_enter(PtySession& session, std::string_view message) {
    ASSERT_TRUE(session.wait_for("the message and the question for Enter",
                                 [&] { return shows(session, message) && shows(session, press_enter); }));
    session.pump(std::chrono::milliseconds(500));
    EXPECT_TRUE(shows(session, message)) << session.screen_dump();
    session.send(keys::enter);
    EXPECT_TRUE(wait_for_title(session));
}

// The engine's calls, a host's random server name shown as "kstrlhop TOKEN".
std::vector<FakeCall> calls_with_token(const PtySession& session) {
    std::vector<FakeCall> calls = session.fake_calls();
    for (FakeCall& call : calls) {
        for (std::string& arg : call.args) {
            if (arg.starts_with("kstrlhop ") && arg.size() > 9 &&
                arg.find_first_not_of("0123456789", 9) == std::string::npos) {
                arg = "kstrlhop TOKEN";
            }
        }
    }
    return calls;
}

TEST_F(PlayingTest, SerialRoadSearchesTheNetworkThenHostsTheChosenGame) {
    ASSERT_TRUE(walk(session, screen,
                     {answer_no_to_demo(), pick_episode(1), pick_level(1, "HANGER"), pick_skill(3), enter_demo_name(""),
                      answer_serial(true), pick_com_port(2), answer_deathmatch(true)}));
    session.send(keys::enter);
    ASSERT_TRUE(session.wait_for("the engine to host", [&] { return session.fake_calls().size() >= 2; }));
    EXPECT_TRUE(wait_for_title(session));
    const std::vector<FakeCall> calls = calls_with_token(session);
    const FakeCall search{"chocolate-doom", {"-localsearch"}};
    const FakeCall host = engine({"-privateserver", "-nodes", "2", "-servername", "kstrlhop TOKEN", "-devparm", "-warp",
                                  "1", "1", "-skill", "3", "-deathmatch"});
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], search);
    // While the host waits it searches again, started beside the engine:
    // either may log first.
    EXPECT_EQ(std::count(calls.begin() + 1, calls.end(), host), 1) << ::testing::PrintToString(calls);
    EXPECT_EQ(std::count(calls.begin() + 1, calls.end(), search), static_cast<long>(calls.size()) - 2)
        << ::testing::PrintToString(calls);
}

TEST(PlayingFailureTest, AFailingEngineLeavesItsMessageUntilEnter) {
    PtySession session({.program = KSTRLHOP_PLAY_SCRIPT,
                        .args = {KSTRLHOP_BINARY},
                        .fakes = {"chocolate-doom", "doom"},
                        .env = {{"KSTRLHOP_FAKE_STATUS", "3"}, {"KSTRLHOP_ENGINE", "chocolate-doom"}}});
    std::ofstream(session.work_dir() / "doom.wad").put('\n');
    ASSERT_TRUE(wait_for_title(session));
    session.send(keys::f1);
    expect_message_until_enter(session, "doom (kstrlhop adapter): chocolate-doom ended with status 3");
    EXPECT_EQ(session.fake_calls().size(), 1u);
}

struct LauncherPath {
    std::string name;
    std::string program;
    std::string adapter_dir;  // what the launcher puts in front of PATH; empty for nothing
};

using CommandPathTest = ::testing::TestWithParam<LauncherPath>;

TEST_P(CommandPathTest, CommandsGetThePathTheLauncherGotWithTheAdaptersInFront) {
    PtySession session({.program = GetParam().program,
                        .fakes = {},
                        .env = {{"COMSPEC", std::string(KSTRLHOP_FAKES) + "/path_interpreter"}}});
    ASSERT_TRUE(wait_for_title(session));
    session.send(keys::f1);
    ASSERT_TRUE(session.wait_for("the interpreter to run", [&] { return !session.fake_calls().empty(); }));
    ASSERT_TRUE(wait_for_title(session));
    const std::vector<FakeCall> calls = session.fake_calls();
    ASSERT_EQ(calls.size(), 1u);
    const char* test_path = std::getenv("PATH");
    const std::string launcher_path =
        (session.work_dir() / "bin").string() + ":" + (test_path ? test_path : "/usr/bin:/bin");
    const std::string expected =
        GetParam().adapter_dir.empty() ? launcher_path : GetParam().adapter_dir + ":" + launcher_path;
    EXPECT_EQ(calls[0].args, std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(BothLaunchers, CommandPathTest,
                         ::testing::Values(LauncherPath{"BuildFolder", KSTRLHOP_BINARY, ""},
                                           LauncherPath{"Installed", KSTRLHOP_INSTALLED_BINARY,
                                                        KSTRLHOP_INSTALLED_ADAPTER_DIR}),
                         CaseName{});

}  // namespace
}  // namespace e2e
