// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"

#include "launcher_rig.h"

namespace kstrlhop {
namespace {

using cases::PrintTo;

using testing::Ending;
using testing::enter;
using testing::f1;
using testing::f10;
using testing::LauncherRig;
using testing::typed;

// Plays scripted keys through the launcher's dialogue and checks the drawn screen, the recorded
// command lines and the way the run ended. A test queues its keys on a LauncherRig, then calls
// run(), which goes on until a wait finds the script empty or the program ends by itself, so the
// last screen can still be examined. Scripted hotkeys meet the trap before the key queue, while
// hooks on the display and the host place further presses inside a drawing operation or a running
// command. The tables are built from constants defined above them, and static initialization
// depends on that order.
const std::string banner = std::string(27, ' ') + "Kestrelhopperdeluxe v1.2" + std::string(28, ' ');

TEST(Title, IsDrawnExactly) {
    LauncherRig rig;
    // No key is scripted, so the run stops at the first wait with the question still unanswered.
    EXPECT_EQ(rig.run(), Ending::keys_used_up);
    const auto& d = rig.display;
    // row() trims trailing blanks, so the 28 on the banner's right are cut here as well, which
    // leaves 27 + 24 = 51 characters.
    EXPECT_EQ(d.row(1), banner.substr(0, banner.find_last_not_of(' ') + 1));
    // The colours show what the trimmed text cannot: the banner is 27 + 24 + 28 = 79 characters
    // wide, its blanks carry 14/1 up to column 79, and column 80 keeps 7/0.
    for (int c = 1; c <= 79; ++c) EXPECT_EQ(d.cell(1, c).colors, (Colors{14, 1})) << c;
    EXPECT_EQ(d.cell(1, 80).colors, (Colors{7, 0}));
    EXPECT_EQ(d.row(2), "Program by: Zylfen software");
    EXPECT_EQ(d.row(3), "");
    EXPECT_EQ(d.row(4), "[F1]..Play DOOM from start      [F10]..Return to DOS");
    EXPECT_EQ(d.row(5), "Do you wish to play a demo [Y-N]:");
    for (int r = 2; r <= 25; ++r) EXPECT_EQ(d.cell(r, 1).colors, (Colors{7, 0})) << r;
    // The question fills columns 1 to 33 of row 5, so the answer will be written from column 34.
    // No cursor is shown while the program waits for this single key.
    EXPECT_EQ(rig.console.position(), (Position{5, 34}));
    EXPECT_FALSE(d.cursor.has_value());
}

// A key pressed at the demo question; demo is true where it must count as a yes.
struct DemoAnswer {
    const char* name;
    KeyPress key;
    bool demo;
};

class DemoQuestion : public ::testing::TestWithParam<DemoAnswer> {};

// Y in either case means yes. Any other key in the table, the arrow and F2 included, counts as NO
// and leads on to the episode question instead of asking again.
TEST_P(DemoQuestion, YesOnlyForY) {
    LauncherRig rig;
    rig.key(GetParam().key).run();
    EXPECT_EQ(rig.display.row(5), std::string("Do you wish to play a demo [Y-N]:") + (GetParam().demo ? "YES" : "NO"));
    if (GetParam().demo) {
        // The script holds a single press, so the batch file starts straight from Y with no
        // confirmation in between.
        EXPECT_EQ(rig.lines_run(), std::vector<std::string>{"doomdemo.bat"});
    } else {
        EXPECT_EQ(rig.display.row(6), "Type in episode #[1-3]=");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DemoQuestion,
    ::testing::Values(DemoAnswer{"Y", character('Y'), true}, DemoAnswer{"y", character('y'), true},
                      DemoAnswer{"N", character('N'), false}, DemoAnswer{"n", character('n'), false},
                      DemoAnswer{"enter", enter, false}, DemoAnswer{"esc", character(27), false},
                      DemoAnswer{"space", character(' '), false}, DemoAnswer{"digit", character('1'), false},
                      DemoAnswer{"arrow", extended_key(72, 72), false}, DemoAnswer{"f2", extended_key(60, 60), false}),
    cases::ByName());

TEST(Confirmation, IgnoresEveryKeyButEnterAndC) {
    LauncherRig rig;
    // The way to the confirmation: n for no demo, 1, 1 and 3 for episode, level and skill, Enter
    // for an empty demo name, n for no serial link.
    rig.keys("n113").key(enter).keys("n");
    rig.keys("YN ").key(character(27)).key(extended_key(72, 72)).key(extended_key(60, 60));
    rig.run();
    EXPECT_EQ(rig.display.row(13), "");
    // Nothing is echoed behind the prompt. With the blank rows around it and no bell, this shows
    // that the keys were dropped without a trace.
    EXPECT_EQ(rig.display.row(14), "[ENTER] ot start or [C] to change info:");
    EXPECT_EQ(rig.display.row(15), "");
    EXPECT_EQ(rig.display.bells, 0);
    EXPECT_TRUE(rig.lines_run().empty());
}

TEST(Confirmation, CBringsTheTitleBackWithTheNamesLoadedAgain) {
    LauncherRig rig;
    // In "nc" the n declines the serial link and the c answers the confirmation. The last n
    // already belongs to the new title, where it answers the demo question.
    rig.keys("n113").key(enter).keys("nc").keys("n");
    rig.run();
    // The pass that C ended is counted; the second one is still waiting at the episode question
    // and is not.
    EXPECT_EQ(rig.passes, 1);
    EXPECT_TRUE(rig.lines_run().empty());
    EXPECT_EQ(rig.display.row(5), "Do you wish to play a demo [Y-N]:NO");
    EXPECT_EQ(rig.display.row(6), "Type in episode #[1-3]=");
    EXPECT_EQ(rig.launcher.state().names.level_names[1][1], "HANGER");
    EXPECT_EQ(rig.launcher.state().command_line, "");
}

TEST(Confirmation, EnterLaunchesOnAClearedScreenThenAFreshTitle) {
    LauncherRig rig;
    // The host calls this hook from inside run(), so a blank row 1 means that the banner was
    // cleared away before the command started.
    rig.host.while_running = [&rig] { EXPECT_EQ(rig.display.row(1), ""); };
    rig.keys("n113").key(enter).keys("n").key(enter);
    rig.run();
    EXPECT_EQ(rig.lines_run(), std::vector<std::string>{"doom -devparm -wart 1 1 -skill 3"});
    EXPECT_EQ(rig.passes, 1);
    EXPECT_EQ(rig.display.row(5), "Do you wish to play a demo [Y-N]:");
    EXPECT_EQ(rig.display.row(6), "");
}

TEST(Launch, KeysTypedWhileACommandRunsAnswerTheNextQuestion) {
    LauncherRig rig;
    // typed_ahead() puts the key in the queue without asking the trap. A trapped F1 would show up
    // as a second "doom" in the recorded lines.
    rig.host.while_running = [&rig] { rig.keyboard.typed_ahead(f1); };
    rig.key(f1);
    rig.run();
    EXPECT_EQ(rig.lines_run(), std::vector<std::string>{"doom"});
    EXPECT_EQ(rig.display.row(5), "Do you wish to play a demo [Y-N]:NO") << "an F1 typed ahead is an ordinary key";
}

// Key sequences that reach each key wait of the dialogue.
struct Wait {
    const char* name;
    // Played through typed(), one press per character, so "\r" becomes character(13), the same
    // press as enter.
    std::string keys;
};

// clang-format off
const std::vector<Wait> key_waits{
    {"demo_question", ""},     {"episode", "n"},          {"level", "n1"},
    {"skill", "n11"},          {"serial_question", "n113\r"}, {"com_port", "n113\ry"},
    {"deathmatch", "n113\ry2"}, {"confirmation", "n113\rn"}, {"confirmation_serial", "n113\ry2n"},
    {"demo_confirmation", "y\r"},
};
// clang-format on

class AtEveryWait : public ::testing::TestWithParam<Wait> {};

TEST_P(AtEveryWait, F1RunsDoomAtOnce) {
    LauncherRig rig;
    rig.keys(GetParam().keys).key(f1);
    rig.run();
    ASSERT_FALSE(rig.lines_run().empty());
    // Just the last command is compared, because the "y\r" row has already run doomdemo.bat before
    // F1 comes; its full list is doomdemo.bat, doom.
    EXPECT_EQ(rig.lines_run().back(), "doom");
    EXPECT_EQ(rig.display.row(5), "Do you wish to play a demo [Y-N]:") << "a fresh title screen";
    EXPECT_EQ(rig.launcher.state().command_line, "");
}

TEST_P(AtEveryWait, F10SaysGoodbye) {
    LauncherRig rig;
    rig.keys(GetParam().keys).key(f10);
    EXPECT_EQ(rig.run(), Ending::farewell);
    // The text is put at column 22, which leaves 21 blanks in front of it.
    EXPECT_EQ(rig.display.row(12), std::string(21, ' ') + "ZYLFEN SOFTWARE: Orlavik Q7ZXV");
    EXPECT_EQ(rig.display.row(13), std::string(21, ' ') + "SEE YOU LATER FELLOW DOOMERS!!");
    // Rows 1 and 5 held the banner and the demo question, so finding them blank shows that the
    // title was cleared first.
    for (int r : {1, 5, 11, 14}) EXPECT_EQ(rig.display.row(r), "") << r;
    EXPECT_EQ(rig.display.bells, 1);
    EXPECT_EQ(rig.console.position(), (Position{14, 1}));
    // Keys that start with y have run the batch file on the way to their wait; the other rows
    // reach F10 with no command run.
    EXPECT_EQ(rig.lines_run().size(), std::string(GetParam().keys).starts_with("y") ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Waits, AtEveryWait, ::testing::ValuesIn(key_waits), cases::ByName());

// A hotkey pressed while a step shows something on the screen, once the
// keys that lead there are used up.
struct InAStep {
    const char* name;
    std::vector<KeyPress> keys;
    std::string during;  // the screen operation, as MemoryDisplay tells it
    KeyPress hotkey;
    // What the interrupted step still draws after the press. For episode_echo these are the blanks
    // at column 25 and the episode's name at column 29; it is empty where the press falls in the
    // step's last operation.
    std::vector<std::string> rest_of_step;
    std::string handler_clear;  // the handler's first operation
    Position left_at;           // the output position the step left
    // The commands of the whole run. F1 gives doom even when it interrupts the farewell, while F10
    // during the clearing of the quick start leaves the list empty.
    std::vector<std::string> lines_run;
};

// Operations are reported with their text untrimmed, so this needs the full banner with its
// trailing blanks, unlike a comparison with row().
const std::string title_banner_put = "put 1,1 " + banner;
const std::vector<std::string> doom{"doom"};

// clang-format off
const std::vector<InAStep> steps{
    // The title: the colours show which set_colors ran before the check.
    {"title_clear", {}, "clear 7/0", f1, {}, "clear 7/0", {1, 1}, doom},
    {"banner", {}, title_banner_put, f1, {}, "clear 14/1", {2, 1}, doom},
    {"program_by", {}, "put 2,1 Program by: Zylfen software", f1, {}, "clear 7/0", {3, 1}, doom},
    {"hotkey_line", {}, "put 4,1 [F1]..Play DOOM from start      [F10]..Return to DOS", f1, {}, "clear 7/0", {5, 1}, doom},
    {"demo_question", {}, "put 5,1 Do you wish to play a demo [Y-N]:", f1, {}, "clear 7/0", {5, 34}, doom},
    {"title_no", typed("n"), "put 5,34 NO", f1, {}, "clear 7/0", {6, 1}, doom},
    {"title_yes", typed("y"), "put 5,34 YES", f1, {}, "clear 7/0", {6, 1}, doom},
    // The warp dialogue: the echo of a key and its name are one step.
    {"episode_prompt", typed("n"), "put 6,1 Type in episode #[1-3]=", f1, {}, "clear 7/0", {6, 24}, doom},
    {"episode_echo", typed("n1"), "put 6,24 1", f1, {"put 6,25     ", "put 6,29 KNEE DEEP IN THE DEAD"}, "clear 7/0",
     {7, 1}, doom},
    {"level_echo", typed("n18"), "put 7,22 8", f1, {"put 7,23       ", "put 7,29 PHOBOS ANAMOLY"}, "clear 7/0", {8, 1},
     doom},
    {"skill_echo", typed("n113"), "put 8,22 3", f1, {"put 8,23       ", "put 8,29 HURT ME PLENTY"}, "clear 7/0",
     {9, 1}, doom},
    {"record_question", typed("n113"), "put 9,1 Do you wish to record?", f1, {}, "clear 7/0", {10, 1}, doom},
    {"record_hint", typed("n113"), "put 10,1 Type in demo name or just [ENTER] for NO record", f1, {}, "clear 7/0",
     {11, 1}, doom},
    {"serial_question", typed("n113\r"), "put 12,1 Are you play a serial linked game [Y-N]:", f1, {}, "clear 7/0",
     {12, 41}, doom},
    {"serial_yes", typed("n113\ry"), "put 12,41 YES", f1, {}, "clear 7/0", {13, 1}, doom},
    {"serial_no", typed("n113\rn"), "put 12,41 NO", f1, {}, "clear 7/0", {13, 1}, doom},
    // The serial-link dialogue.
    {"com_port_prompt", typed("n113\ry"), "put 13,1 COM PORT #[1-4]:", f1, {}, "clear 7/0", {13, 17}, doom},
    {"com_port_echo", typed("n113\ry2"), "put 13,17 2", f1, {}, "clear 7/0", {14, 1}, doom},
    {"deathmatch_question", typed("n113\ry2"), "put 14,1 Deathmatch [Y-N]:", f1, {}, "clear 7/0", {14, 18}, doom},
    {"deathmatch_yes", typed("n113\ry2y"), "put 14,18 DEATHMATCH", f1, {}, "clear 7/0", {15, 1}, doom},
    {"deathmatch_no", typed("n113\ry2n"), "put 14,18 NO", f1, {}, "clear 7/0", {15, 1}, doom},
    // The launch: the cleared screen is a step of its own.
    {"launch_clear", typed("n113\rn\r"), "clear 7/0", f1, {}, "clear 7/0", {1, 1}, doom},
    // The handlers: the other hotkey takes over at every check before the end.
    {"farewell_clear", {f10}, "clear 7/0", f1, {}, "clear 7/0", {1, 1}, doom},
    {"farewell_first_line", {f10}, "put 12,22 ZYLFEN SOFTWARE: Orlavik Q7ZXV", f1, {}, "clear 7/0", {13, 1}, doom},
    {"farewell_second_line", {f10}, "put 13,22 SEE YOU LATER FELLOW DOOMERS!!", f1, {}, "clear 7/0", {14, 1}, doom},
    {"farewell_bell", {f10}, "bell", f1, {}, "clear 7/0", {14, 1}, doom},
    {"quick_start_clear", {f1}, "clear 7/0", f10, {}, "clear 7/0", {1, 1}, {}},
};
// clang-format on

class PressDuringAStep : public ::testing::TestWithParam<InAStep> {};

// The step runs to its end, the handler starts at the check behind it, and
// nothing of the next step is shown.
TEST_P(PressDuringAStep, IsTakenAtTheCheckBehindIt) {
    const InAStep& step = GetParam();
    LauncherRig rig;
    for (const KeyPress& k : step.keys) rig.key(k);
    bool pressed = false;
    std::vector<std::string> after_the_press;
    std::optional<Position> handler_starts_at;
    // The display calls this before it changes any cell, so the press falls inside the operation.
    // The hook first looks for the step's operation, then collects what follows, and goes quiet
    // after the handler's clear.
    rig.display.on_operation = [&](const std::string& operation) {
        if (!pressed) {
            // The text alone can match too early: for launch_clear the title also begins with
            // "clear 7/0". The script is still full at that point, so the match is held back until
            // the launch.
            if (rig.keyboard.script_done() && operation == step.during) {
                rig.keyboard.press(step.hotkey);
                pressed = true;
            }
            return;
        }
        if (handler_starts_at) return;
        after_the_press.push_back(operation);
        // Any colours will do, since the handler clears with those in force: 14/1 after the
        // banner, 7/0 elsewhere. The position is read inside the clear, while it is still the
        // place where the step left it.
        if (operation.starts_with("clear")) handler_starts_at = rig.console.position();
    };
    const Ending ending = rig.run();
    // Without a press the remaining checks would compare an ordinary run, so a wrong operation
    // text in the table stops the test here.
    ASSERT_TRUE(pressed) << "no operation " << step.during;
    std::vector<std::string> expected = step.rest_of_step;
    expected.push_back(step.handler_clear);
    EXPECT_EQ(after_the_press, expected);
    EXPECT_EQ(handler_starts_at, step.left_at);
    EXPECT_EQ(rig.lines_run(), step.lines_run);
    // The hotkey pressed last decides the ending: F1 during the farewell cancels it, and the run
    // goes on to a new title until the keys are used up.
    EXPECT_EQ(ending, step.hotkey.text == f10.text ? Ending::farewell : Ending::keys_used_up);
}

INSTANTIATE_TEST_SUITE_P(Steps, PressDuringAStep, ::testing::ValuesIn(steps), cases::ByName());

// F1 and a key that come while the dialogue sleeps in one wait: F1 is taken
// at the check before the poll, and the key stays for the next question.
TEST(Hotkeys, AKeyThatComesWithF1InOneWaitAnswersTheNextQuestion) {
    LauncherRig rig;
    // The y is no hotkey and goes to the queue, while F1 is caught by the trap. So doom runs first
    // although y was pressed first, and the waiting y then starts doomdemo.bat from the next
    // title.
    rig.keyboard.script_together({character('y'), f1});
    rig.run();
    EXPECT_EQ(rig.lines_run(), (std::vector<std::string>{"doom", "doomdemo.bat"}));
}

// F10 and then F1 typed in a field: the farewell starts once the line is
// ended, and F1 takes over at its first check, before it clears anything.
TEST(Hotkeys, AHotkeyQueuedBehindAnotherIsTakenFirstInItsHandler) {
    LauncherRig rig;
    rig.keys("n113ab").key(f10).key(f1).key(enter);
    std::vector<std::string> before_the_launch;
    rig.display.on_operation = [&](const std::string& operation) {
        // Records from the moment Enter has left the script until the host has its first command.
        // Echoes of the typed name come earlier and are left out.
        if (rig.keyboard.script_done() && rig.host.runs.empty()) before_the_launch.push_back(operation);
    };
    rig.run();
    EXPECT_EQ(before_the_launch, std::vector<std::string>{"clear 7/0"}) << "only the clearing of quick_start";
    EXPECT_EQ(rig.lines_run(), std::vector<std::string>{"doom"});
}

// Keys that lead to a first command, and the full list of commands expected when F1 is pressed
// during that command.
struct CommandEnd {
    const char* name;
    std::string keys;
    std::vector<std::string> lines_run;
};

class AsACommandEnds : public ::testing::TestWithParam<CommandEnd> {};

// A press in the moment the command hands the keyboard back is taken at the
// check behind run_command: the batch file's dialogue asks nothing more,
// and a finished game is followed by the plain game start.
TEST_P(AsACommandEnds, F1IsTakenAtTheCheckBehindTheRun) {
    LauncherRig rig;
    rig.host.while_running = [&rig] {
        // The line is recorded before the hook is called, so the size is 1 during the first
        // command. Without this condition the doom started by F1 would press F1 again, and so
        // would the next one.
        if (rig.host.runs.size() == 1) rig.keyboard.press(f1);
    };
    rig.keys(GetParam().keys).run();
    EXPECT_EQ(rig.lines_run(), GetParam().lines_run);
}

INSTANTIATE_TEST_SUITE_P(Commands, AsACommandEnds,
                         ::testing::Values(CommandEnd{"demo_list", "y", {"doomdemo.bat", "doom"}},
                                           CommandEnd{
                                               "launch", "n113\rn\r", {"doom -devparm -wart 1 1 -skill 3", "doom"}}),
                         cases::ByName());

// With Shift, Ctrl or Alt the first number changes, 84, 94 and 104 for F1 against 59 for the plain
// key, while the second stays 59. F10 does the same with 93, 103 and 113 over 68.
TEST(Hotkeys, ModifiedF1AndF10ActAlike) {
    for (const KeyPress& k : {extended_key(84, 59, shift), extended_key(94, 59, ctrl), extended_key(104, 59, alt)}) {
        LauncherRig rig;
        rig.key(k).run();
        EXPECT_EQ(rig.lines_run(), std::vector<std::string>{"doom"});
    }
    for (const KeyPress& k : {extended_key(93, 68, shift), extended_key(103, 68, ctrl), extended_key(113, 68, alt)}) {
        LauncherRig rig;
        EXPECT_EQ(rig.key(k).run(), Ending::farewell);
    }
}

TEST(Hotkeys, F1TwiceLaunchesOnce) {
    LauncherRig rig;
    // Both presses fall inside the first clearing of the title, before any check could take the
    // first one. The second adds nothing to a hotkey that is already pending.
    rig.display.during_next_operation([&] {
        rig.keyboard.press(f1);
        rig.keyboard.press(f1);
    });
    rig.run();
    EXPECT_EQ(rig.lines_run(), std::vector<std::string>{"doom"});
}

TEST(Hotkeys, BothPressedDuringOneStepF1FirstThenFarewell) {
    // The order of the presses must not matter here. F1's handler starts first and F10 interrupts
    // it; the other way round F1 would interrupt the farewell, and doom would run.
    for (auto order : {std::vector{f1, f10}, std::vector{f10, f1}}) {
        LauncherRig rig;
        rig.display.during_next_operation([&] {
            for (const KeyPress& k : order) rig.keyboard.press(k);
        });
        EXPECT_EQ(rig.run(), Ending::farewell);
        EXPECT_EQ(rig.lines_run(), std::vector<std::string>{}) << "F10 takes over before doom starts";
        EXPECT_EQ(rig.display.row(12), std::string(21, ' ') + "ZYLFEN SOFTWARE: Orlavik Q7ZXV");
    }
}

TEST(Hotkeys, APressDuringTheTitleIsTakenAtTheNextCheck) {
    LauncherRig rig;
    // Inside the clearing of the title screen: the rest of the title is
    // never drawn.
    rig.display.during_next_operation([&] { rig.keyboard.press(f1); });
    rig.run();
    EXPECT_EQ(rig.lines_run(), std::vector<std::string>{"doom"});
}

// Hotkeys pressed in the middle of the demo name, with the commands and the ending they must lead
// to.
struct FieldHotkeys {
    const char* name;
    std::vector<KeyPress> in_field;
    std::vector<std::string> lines;
    Ending ending;
};

class InAField : public ::testing::TestWithParam<FieldHotkeys> {};

// F1 and F10 pressed while the demo name is typed: nothing shows, and they
// act once Enter ends the line.
TEST_P(InAField, TakeEffectOnceTheLineIsEnded) {
    LauncherRig rig;
    rig.keys("n113ab");
    for (const KeyPress& k : GetParam().in_field) rig.key(k);
    // The c shows that typing goes on behind the hotkeys; the Enter after it ends the line and
    // lets them act.
    rig.keys("c").key(enter);
    EXPECT_EQ(rig.run(), GetParam().ending);
    // F1 gives a plain "doom", without the episode, level and skill chosen before: the dialogue is
    // dropped, not completed.
    EXPECT_EQ(rig.lines_run(), GetParam().lines);
}

// In a field the order does count, unlike for presses during a step: F10 then F1 starts doom, F1
// then F10 ends in the farewell with no command run.
INSTANTIATE_TEST_SUITE_P(Orders, InAField,
                         ::testing::Values(FieldHotkeys{"f1", {f1}, {"doom"}, Ending::keys_used_up},
                                           FieldHotkeys{"f10", {f10}, {}, Ending::farewell},
                                           FieldHotkeys{"f10_then_f1", {f10, f1}, {"doom"}, Ending::keys_used_up},
                                           FieldHotkeys{"f1_then_f10", {f1, f10}, {}, Ending::farewell}),
                         cases::ByName());

TEST(Hotkeys, APressInAFieldNeverShows) {
    LauncherRig rig;
    rig.keys("n113ab").key(f1);
    rig.run();  // the keys run out before Enter
    EXPECT_EQ(rig.display.row(11), "Demo name:? ab");
    // "Demo name:? " takes 12 columns and "ab" two more, so the cursor stands at column 15. It is
    // visible here, unlike at the single-key questions.
    EXPECT_EQ(rig.display.cursor, (Position{11, 15}));
    EXPECT_TRUE(rig.lines_run().empty());
}

TEST(Failure, ALineOf125CharactersEndsWithTheReport) {
    LauncherRig rig;
    // A name of 57 characters, then yes to the serial link, port 2 and yes to deathmatch make the
    // command line long; the last Enter confirms the launch.
    rig.keys("n113").keys(std::string(57, 'd')).key(enter).keys("y2y").key(enter);
    EXPECT_EQ(rig.run(), Ending::failure);
    EXPECT_EQ(rig.failure.message, "Illegal function call");
}

// Pins both limits: 1.25 is refused silently, 2.0 and 2.1 with a message, and 2.10 is the first to
// go on. The minor number is compared as a number, so 1 is below 10, and it no longer matters from
// major 3 on, where 3.0 and 6.1 pass.
TEST(Version, TooOldSystemsAreTurnedAway) {
    EXPECT_EQ(check_version(1, 25), VersionVerdict::too_old_silently);
    EXPECT_EQ(check_version(2, 0), VersionVerdict::too_old_with_message);
    EXPECT_EQ(check_version(2, 1), VersionVerdict::too_old_with_message);
    EXPECT_EQ(check_version(2, 10), VersionVerdict::go_on);
    EXPECT_EQ(check_version(3, 0), VersionVerdict::go_on);
    EXPECT_EQ(check_version(6, 1), VersionVerdict::go_on);
}

}  // namespace
}  // namespace kstrlhop
