// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The three dialogues (warp, serial, demo playback) as typed in the terminal,
// the command lines they launch, and the hotkeys at each of their waits.
#include <tuple>

#include "pty_session.h"

namespace e2e {
namespace {

using e2e::PrintTo;

// Plays lists of steps through the launcher and compares the command lines its fake programs
// record. warp_questions() holds the start that the warp and serial roads share, up to the demo
// name field, and operator+ appends the branch a test needs. The fixture's session and screen
// carry over between walks, so a second walk goes on where the first stopped. The parameterised
// suites use the same steps to reach key waits, text fields and the line limit.
std::vector<Step> warp_questions() {
    return {answer_no_to_demo(), pick_episode(1), pick_level(1, "HANGER"), pick_skill(3)};
}

// The left list is a copy that is extended and returned, so neither operand changes; std::vector
// has no + of its own.
std::vector<Step> operator+(std::vector<Step> steps, const std::vector<Step>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

using DialogueTest = LauncherTest;

TEST_F(DialogueTest, SerialRoadOfATypicalGameLaunchesSersetup) {
    // The empty demo name leaves -record out, and the yes to serial puts sersetup and the port in
    // front, with doom passed as the option -doom.
    ASSERT_TRUE(walk(session, screen,
                     warp_questions() + std::vector{enter_demo_name(""), answer_serial(true), pick_com_port(2),
                                                    answer_deathmatch(false)}));
    press_and_expect_run(session, keys::enter, {call("sersetup com2 -doom -devparm -wart 1 1 -skill 3")});
}

TEST_F(DialogueTest, WarpGameWithARecordedDemoLaunchesDoomWithRecord) {
    // A no to serial leads straight to the confirmation, with no port or deathmatch question
    // between.
    ASSERT_TRUE(walk(session, screen, warp_questions() + std::vector{enter_demo_name("abc"), answer_serial(false)}));
    press_and_expect_run(session, keys::enter, {call("doom -devparm -wart 1 1 -skill 3 -record abc")});
}

TEST_F(DialogueTest, DemoPlaybackListsTheDemosAboveTheFilenameField) {
    // Rows count from 1: the question is on row 5 and the two listed demos fill rows 6 and 7,
    // which puts the field on row 8.
    ASSERT_TRUE(walk(session, screen, {answer_yes_to_demo(), enter_filename("demo1", 8)}));
    // The batch file that lists the demos has already run here, before the playback is confirmed.
    EXPECT_EQ(session.fake_calls(), std::vector<FakeCall>{call("doomdemo.bat")});
    press_and_expect_run(session, keys::enter, {call("doom -playdemo demo1")});
}

// Keys outside 1-3 must neither be taken nor leave a trace on the screen.
TEST_F(DialogueTest, EpisodePromptRefusesOtherKeysWithABellEach) {
    ASSERT_TRUE(walk(session, screen, {answer_no_to_demo()}));
    const auto before = session.cells();
    const std::string refused[] = {"0", "4", "A", " ", std::string(keys::enter), std::string(keys::up)};
    for (const auto& key : refused) {
        SCOPED_TRACE("refused key \"" + key + "\"");
        // Read afresh for each key, so that one more bell is expected each time. Waiting for it
        // also makes sure the key was handled before the cells are compared.
        const int bells = session.bells();
        session.send(key);
        ASSERT_TRUE(session.wait_for("one bell", [&] { return session.bells() == bells + 1; }));
        EXPECT_TRUE(session.cells() == before) << session.screen_dump();
    }
    // The prompt must still take a valid key after the refusals. A total of 6 for six refused keys
    // shows that the accepted one rang no bell.
    EXPECT_TRUE(walk(session, screen, {pick_episode(2)}));
    EXPECT_EQ(session.bells(), 6);
}

struct DemoAnswer {
    std::string name;
    std::string key;
    bool yes;
};
using DemoQuestionTest = LauncherTestWithParam<DemoAnswer>;

TEST_P(DemoQuestionTest, OnlyYMeansYes) {
    const auto& answer = GetParam();
    EXPECT_TRUE(walk(session, screen, {answer.yes ? answer_yes_to_demo(answer.key) : answer_no_to_demo(answer.key)}));
}

// Seven of these nine keys mean no, Esc and the arrow among them: here they answer the question
// instead of being refused as at the episode prompt.
INSTANTIATE_TEST_SUITE_P(
    Keys, DemoQuestionTest,
    ::testing::Values(DemoAnswer{"y", "y", true}, DemoAnswer{"Y", "Y", true}, DemoAnswer{"n", "n", false},
                      DemoAnswer{"N", "N", false}, DemoAnswer{"Enter", std::string(keys::enter), false},
                      DemoAnswer{"Digit", "5", false}, DemoAnswer{"Up", std::string(keys::up), false},
                      DemoAnswer{"Esc", std::string(keys::esc), false}, DemoAnswer{"Space", " ", false}),
    CaseName{});

TEST(MissingDemoListTest, ShellMessageStaysAboveTheFilenameField) {
    // doomdemo.bat is left out of the fakes, so the shell prints an error where the listing would
    // be.
    PtySession session({.fakes = {"doom", "sersetup"}});
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    ASSERT_TRUE(session.wait_for("the FILENAME field on row 7",
                                 [&] { return session.row(7) == "FILENAME:?" && session.cursor_visible(); }));
    // The wording depends on the shell, so the row is taken from the screen, checked only for the
    // file name, and reused in the expected screen. Row 6 is screen[5], as the array counts from
    // 0.
    const std::string message = session.row(6);
    EXPECT_NE(message.find("doomdemo.bat"), std::string::npos) << "row 6: " << message;

    ScreenText screen = title_screen();
    screen[4] = std::string(text::demo_question) + "YES";
    screen[5] = message;
    screen[6] = "FILENAME:?";
    ASSERT_TRUE(screen_reads(session, screen)) << session.screen_dump();
    ASSERT_TRUE(walk(session, screen, {enter_filename("x", 7)}));
    press_and_expect_run(session, keys::enter, {call("doom -playdemo x")});
}

// ---- Hotkeys at every key wait ----

struct KeyWait {
    std::string name;
    std::vector<Step> steps;  // from the title screen to the wait
};

// An empty step list stays at the title screen, whose demo question is itself a key wait. The two
// text fields are not listed, because F1 acts differently there.
const KeyWait key_waits[] = {
    {"DemoQuestion", {}},
    {"Episode", {answer_no_to_demo()}},
    {"Level", {answer_no_to_demo(), pick_episode(1)}},
    {"Skill", {answer_no_to_demo(), pick_episode(1), pick_level(8, "PHOBOS ANAMOLY")}},
    {"SerialQuestion", warp_questions() + std::vector{enter_demo_name("")}},
    {"WarpConfirmation", warp_questions() + std::vector{enter_demo_name(""), answer_serial(false)}},
    {"ComPort", warp_questions() + std::vector{enter_demo_name(""), answer_serial(true)}},
    {"Deathmatch", warp_questions() + std::vector{enter_demo_name(""), answer_serial(true), pick_com_port(1)}},
    {"SerialConfirmation", warp_questions() + std::vector{enter_demo_name(""), answer_serial(true), pick_com_port(1),
                                                          answer_deathmatch(true)}},
    {"DemoConfirmation", {answer_yes_to_demo(), enter_filename("x", 8)}},
};

struct Hotkey {
    std::string name;
    std::string_view key;
    // Takes the key as an argument, so the F1 expectation also serves the field test, where Enter
    // sets it off.
    void (*press_and_expect)(PtySession&, std::string_view);
};
const Hotkey hotkeys[] = {{"F1", keys::f1, &press_and_expect_plain_doom},
                          {"F10", keys::f10, &press_and_expect_farewell}};

using HotkeyAtWaitTest = LauncherTestWithParam<std::tuple<KeyWait, Hotkey>>;

TEST_P(HotkeyAtWaitTest, TakesEffectAtOnce) {
    const auto& [wait, hotkey] = GetParam();
    ASSERT_TRUE(walk(session, screen, wait.steps));
    hotkey.press_and_expect(session, hotkey.key);
}

// Ten waits and two hotkeys make 20 tests, with names such as Episode_F10.
INSTANTIATE_TEST_SUITE_P(EveryWait, HotkeyAtWaitTest,
                         ::testing::Combine(::testing::ValuesIn(key_waits), ::testing::ValuesIn(hotkeys)),
                         [](const auto& case_info) {
                             return std::get<0>(case_info.param).name + "_" + std::get<1>(case_info.param).name;
                         });

struct TypedField {
    std::string name;
    std::vector<Step> steps;  // from the title screen to the field
    int row;
    std::string_view prompt;
};
using F1InFieldTest = LauncherTestWithParam<TypedField>;

// F1 in a field leaves no trace and waits for Enter; the name typed is then dropped.
TEST_P(F1InFieldTest, ShowsNothingAndRunsPlainDoomAtEnter) {
    const auto& field = GetParam();
    ASSERT_TRUE(walk(session, screen, field.steps));
    session.send("ab");
    session.send(keys::f1);
    // Typed after F1 to show that the field still takes text: the row must read abc, with nothing
    // of F1 between b and c.
    session.send("c");
    EXPECT_TRUE(session.wait_for_row(field.row, field_text(field.prompt, "abc")));
    EXPECT_TRUE(session.cursor_visible());
    press_and_expect_plain_doom(session, keys::enter);
}

INSTANTIATE_TEST_SUITE_P(BothFields, F1InFieldTest,
                         ::testing::Values(TypedField{"DemoName", warp_questions(), 11, text::demo_name_prompt},
                                           TypedField{"Filename", {answer_yes_to_demo()}, 8, text::filename_prompt}),
                         CaseName{});

// ---- The longest line that runs ----

struct LineLength {
    std::string name;
    std::size_t demo_name_length;
    bool runs;
};
using LineLengthTest = LauncherTestWithParam<LineLength>;

// One space between arguments, so the size of the result is the line length that the limit is
// about.
std::string joined(const FakeCall& c) {
    std::string line = c.program;
    for (const auto& arg : c.args) line += " " + arg;
    return line;
}

TEST_P(LineLengthTest, LinesUpTo124CharactersRun) {
    const auto& length = GetParam();
    const std::string demo_name(length.demo_name_length, 'd');
    const FakeCall line = call("sersetup com4 -doom -devparm -wart 3 9 -skill 5 -record " + demo_name + " -deathmatch");
    // Checks the table's own arithmetic: the fixed words and spaces take 68 characters, so a name
    // of 56 makes 124 and one of 57 makes 125.
    ASSERT_EQ(joined(line).size(), 124 + length.demo_name_length - 56);

    ASSERT_TRUE(walk(session, screen,
                     {answer_no_to_demo(), pick_episode(3), pick_level(9, "WARRENS"), pick_skill(5),
                      enter_demo_name(demo_name), answer_serial(true), pick_com_port(4), answer_deathmatch(true)}));
    if (length.runs) {
        press_and_expect_run(session, keys::enter, {line});
    } else {
        // The refused line must start nothing: a report appears, a key ends the launcher with
        // status 1, and the empty call list shows that no shortened line ran either.
        session.send(keys::enter);
        expect_failure_report(session);
        press_any_key_and_expect_exit(session, 1);
        EXPECT_EQ(session.fake_calls(), std::vector<FakeCall>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Boundary, LineLengthTest,
                         ::testing::Values(LineLength{"Of124Runs", 56, true}, LineLength{"Of125IsRefused", 57, false}),
                         CaseName{});

}  // namespace
}  // namespace e2e
