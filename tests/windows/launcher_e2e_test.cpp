// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// kstrlhop.exe as a player meets it in a Windows console: the title's cells
// and colours, F1 and F10 with every modifier, a typed field, keys typed
// while a command runs, breaks, and the failure report.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "case_name.h"
#include "launcher_driver.h"

namespace kstrlhop::testing {
namespace {

// The title's last line, taken as the sign that the launcher is ready for a key. It still matches
// once answered, as "...[Y-N]:NO", so it does not prove that the question is open.
constexpr const char* demo_question = "Do you wish to play a demo [Y-N]:";

struct Modifier {
    const char* name;
    DWORD state;
};

const Modifier modifiers[] = {
    {"none", 0}, {"Shift", SHIFT_PRESSED}, {"Ctrl", LEFT_CTRL_PRESSED}, {"Alt", LEFT_ALT_PRESSED}};

// GoogleTest builds the fixture anew for each test, and with it the driver, its folder and its
// logs.
class Launcher : public ::testing::Test {
protected:
    // Settings on the driver must be made before this call. A failed ASSERT_TRUE leaves only this
    // helper, and the test body goes on.
    void start() {
        driver.start();
        ASSERT_TRUE(driver.wait_for(demo_question)) << driver.screen();
    }
    // Answers the warp questions up to the demo name.
    void to_demo_name() {
        // NO to the demo, then episode 1, level 1 and skill 3, which come back in the command line
        // as "1 1 -skill 3".
        driver.type("n113");
        ASSERT_TRUE(driver.wait_for("Demo name:?")) << driver.screen();
    }

    LauncherDriver driver;
};

TEST_F(Launcher, TheTitleShowsInTheWindowInItsColours) {
    start();
    EXPECT_EQ(driver.row(1), "                           Kestrelhopperdeluxe v1.2");
    EXPECT_EQ(driver.row(2), "Program by: Zylfen software");
    EXPECT_EQ(driver.row(3), "");
    EXPECT_EQ(driver.row(4), "[F1]..Play DOOM from start      [F10]..Return to DOS");
    EXPECT_EQ(driver.row(5), demo_question);
    // 0x1E is yellow on blue. It differs from the player's white on blue (0x1F) only in the text
    // colour, so the check tells the launcher's banner from the console's own colours.
    for (int column = 1; column <= 79; ++column) EXPECT_EQ(driver.attribute(1, column), 0x1E) << column;
    // The banner's colour stops one column short of the 80th.
    EXPECT_EQ(driver.attribute(1, 80), 0x07);
    EXPECT_EQ(driver.attribute(2, 1), 0x07);
    // The question is 33 characters long, so column 34 is the cell right behind it.
    EXPECT_EQ(driver.attribute(5, 34), 0x07);
    EXPECT_FALSE(driver.console().cursor_shown()) << "hidden at a single-key question";
    // Row 0 of the buffer lies 100 rows above the window; a title placed by buffer position
    // instead of window position would land there.
    EXPECT_EQ(driver.console().row(0), "") << "nothing above the window";
}

TEST_F(Launcher, F1WithEveryModifierRunsDoomThroughCmdAndAFreshTitleFollows) {
    start();
    std::size_t runs = 0;
    for (const Modifier& modifier : modifiers) {
        driver.press(f1(modifier.state));
        // The log grows over the whole loop, so the awaited count goes up by one with each
        // modifier.
        ASSERT_TRUE(driver.wait_for_runs(++runs)) << modifier.name << "\n" << driver.screen();
        ASSERT_TRUE(driver.wait_for(demo_question)) << modifier.name << "\n" << driver.screen();
        // The question alone could be the old one still on screen; the command's output being gone
        // shows that the screen was cleared.
        ASSERT_TRUE(driver.wait_for_no("DOOM RAN")) << "a fresh title after " << modifier.name;
    }
    // One run for each entry of `modifiers`: the 4 has to change with that table.
    EXPECT_EQ(driver.runs(), (std::vector<std::string>(4, "doom")));
}

TEST_F(Launcher, CommandsFindWhatLiesBesideTheLauncherWithoutPath) {
    driver.start_unpacked(driver.stand_ins());
    start();
    // YES runs doomdemo.bat for the list, which is the first of the two runs awaited below.
    driver.type("y");
    ASSERT_TRUE(driver.wait_for("FILENAME:?")) << driver.screen();
    EXPECT_EQ(driver.row(6), "DEMO1.LMP") << "doomdemo.bat found beside kstrlhop.exe\n" << driver.screen();
    driver.press(f1());
    driver.press(enter());
    ASSERT_TRUE(driver.wait_for_runs(2)) << driver.screen();
    EXPECT_EQ(driver.runs(), (std::vector<std::string>{"doomdemo.bat", "doom"}));
}

// The ZIP's own adapters beside kstrlhop.exe, and the recording engine
// stand-in as KSTRLHOP_ENGINE.
class Zip : public Launcher {
protected:
    // `environment` is set after the ZIP's own settings.
    void start_unpacked(const std::vector<std::string>& environment = {}) {
        // zip_adapters() is evaluated here and queues its own settings, so the entries of
        // `environment` come after them, as a different KSTRLHOP_ENGINE must.
        driver.start_unpacked(driver.zip_adapters());
        for (const std::string& entry : environment) driver.set_environment(entry);
        // The launcher's own start would create this folder too late: the game data has to lie in
        // it before the launcher runs.
        std::filesystem::create_directories(driver.current_folder());
        std::ofstream(driver.current_folder() / "freedoom1.wad") << "IWAD";
        start();
    }
    std::string game_data() const { return (driver.current_folder() / "freedoom1.wad").string(); }
    // The warp keys (NO to the demo, episode, level, skill), Enter alone at
    // Demo name:, the keys of the serial road, and Enter at the confirmation.
    void launch(const std::string& warp, const std::string& serial) {
        driver.type(warp);
        ASSERT_TRUE(driver.wait_for("Demo name:?")) << driver.screen();
        // An empty name means no recording, so no -record appears among the engine's arguments.
        driver.press(enter());
        driver.type(serial);
        ASSERT_TRUE(driver.wait_for("[ENTER] ot start or [C] to change info:")) << driver.screen();
        driver.press(enter());
    }
};

TEST_F(Zip, TheWarpRoadPlaysThroughTheZipsDoomWithTheGameDataFound) {
    start_unpacked();
    // "n254" is NO, episode 2, level 5, skill 4, seen below as [-warp][2][5][-skill][4]; the
    // second "n" declines the serial game.
    launch("n254", "n");
    ASSERT_TRUE(driver.wait_for_engine_runs(1)) << driver.screen();
    EXPECT_EQ(driver.engine_runs().at(0), "[-devparm][-warp][2][5][-skill][4][-iwad][" + game_data() + "]");
    EXPECT_TRUE(driver.wait_for(demo_question)) << "a game that ends well goes straight back\n" << driver.screen();
}

TEST_F(Zip, AnAdaptersFailureStaysOnTheScreenUntilEnter) {
    start_unpacked({"KSTRLHOP_ENGINE=no-such-engine.exe"});
    driver.press(f1());
    ASSERT_TRUE(driver.wait_for("Press Enter to return to kstrlhop.")) << driver.screen();
    EXPECT_TRUE(driver.wait_for("doom (kstrlhop adapter): KSTRLHOP_ENGINE names an engine that is not found:"))
        << driver.screen();
    driver.type("x");
    // Here the time-out is the passing result, so this line takes the full 1.5 seconds whenever
    // the test succeeds.
    EXPECT_FALSE(driver.wait_for(demo_question, std::chrono::milliseconds(1500)))
        << "no title over the message before Enter\n" << driver.screen();
    driver.press(enter());
    ASSERT_TRUE(driver.wait_for_no("Press Enter to return to kstrlhop.")) << driver.screen();
    EXPECT_TRUE(driver.wait_for(demo_question)) << driver.screen();
    EXPECT_TRUE(driver.engine_runs().empty());
}

TEST_F(Zip, TheSerialRoadHostsANetworkGameAndCtrlCLeavesIt) {
    // The stand-ins' folder, before start_unpacked() makes "play" the current one.
    const std::filesystem::path listings = driver.current_folder() / "listings";
    std::filesystem::create_directories(listings);
    // A search that finds no server is what makes the adapter host a game itself.
    std::ofstream(listings / "listing-1.txt") << "0 server(s) found.\n";
    // The hosted game holds for 60 seconds, longer than the 20-second waits below, so the title
    // cannot come back in time merely because the game ended by itself.
    start_unpacked({"KSTRLHOP_FAKE_LISTINGS=" + listings.string(), "KSTRLHOP_FAKE_HOLD_MS=60000"});
    launch("n113", "y2n");
    ASSERT_TRUE(driver.wait_for("sersetup (kstrlhop adapter): COM2 is the local network here;")) << driver.screen();
    ASSERT_TRUE(driver.wait_for("no game waits; hosting one for the other player;")) << driver.screen();
    ASSERT_TRUE(driver.wait_for_engine_runs(2)) << driver.screen();
    const std::string hosted = driver.engine_runs().at(1);
    // What follows "kstrlhop " in the server name is not fixed here, so only the start and the end
    // of the line are compared.
    EXPECT_TRUE(hosted.starts_with("[-privateserver][-nodes][2][-servername][kstrlhop ")) << hosted;
    EXPECT_TRUE(hosted.ends_with("[-devparm][-warp][1][1][-skill][3][-iwad][" + game_data() + "]")) << hosted;
    // The event reaches the launcher, the adapter and the engine alike, as they share the console.
    ASSERT_TRUE(driver.send_control_event(CTRL_C_EVENT));
    ASSERT_TRUE(driver.wait_for_no("no game waits")) << "the title comes back\n" << driver.screen();
    EXPECT_TRUE(driver.wait_for(demo_question)) << driver.screen();
}

TEST_F(Launcher, F10WithEveryModifierSaysGoodbyeWithStatus0) {
    for (const Modifier& modifier : modifiers) {
        // F10 ends the launcher, so each modifier needs a session of its own; the fixture's driver
        // is never started in this test.
        LauncherDriver session;
        session.start();
        ASSERT_TRUE(session.wait_for(demo_question)) << session.screen();
        session.press(f10(modifier.state));
        // A launcher that does not end in time gives an empty optional, which is unequal to 0 and
        // fails here too.
        EXPECT_EQ(session.exit_status(), 0u) << modifier.name;
        EXPECT_EQ(session.console().text_attribute(), player_colours) << "the console's colours given back";
        EXPECT_EQ(session.row(12), std::string(21, ' ') + "ZYLFEN SOFTWARE: Orlavik Q7ZXV") << modifier.name;
        EXPECT_EQ(session.row(13), std::string(21, ' ') + "SEE YOU LATER FELLOW DOOMERS!!") << modifier.name;
        EXPECT_TRUE(session.runs().empty());
    }
}

TEST_F(Launcher, ATypedFieldIsEditedAndGoesIntoTheCommandLine) {
    start();
    to_demo_name();
    // The numeric pad sends the same scan codes; ENHANCED_KEY marks the separate cursor keys.
    const Key left{VK_LEFT, 0x4B, 0, ENHANCED_KEY};
    const Key home{VK_HOME, 0x47, 0, ENHANCED_KEY};
    const Key end{VK_END, 0x4F, 0, ENHANCED_KEY};
    const Key del{VK_DELETE, 0x53, 0, ENHANCED_KEY};
    const Key backspace{VK_BACK, 0x0E, L'\b'};
    driver.type("abcd");
    // The cursor goes between b and c, and backspace takes the b: "abcd" becomes "acd". The X then
    // overwrites the c ("aXd"), Home and Delete drop the a ("Xd"), and the e is added at the end:
    // "Xde".
    for (const Key& key : {left, left, backspace}) driver.press(key);
    driver.type("X");
    driver.press(home);
    driver.press(del);
    driver.press(end);
    driver.type("e");
    ASSERT_TRUE(driver.wait_for("Demo name:? Xde")) << driver.screen();
    EXPECT_TRUE(driver.console().cursor_shown()) << "shown while the field waits";
    driver.press(enter());
    driver.type("n");
    ASSERT_TRUE(driver.wait_for("[ENTER] ot start or [C] to change info:")) << driver.screen();
    driver.press(enter());
    ASSERT_TRUE(driver.wait_for_runs(1)) << driver.screen();
    EXPECT_EQ(driver.runs().at(0), "doom -devparm -wart 1 1 -skill 3 -record Xde");
}

TEST_F(Launcher, KeysTypedWhileACommandRunsAnswerTheNextQuestion) {
    // Before start(), since the launcher's environment is fixed when it is created.
    driver.hold_commands();
    start();
    driver.press(f1());
    ASSERT_TRUE(driver.wait_for_runs(1)) << driver.screen();
    // F1 belongs to the command now; left unread, it is an ordinary key,
    // which answers NO.
    driver.press(f1());
    driver.type("2");
    driver.release_command();
    // The level question comes after both the demo and the episode question, so reaching it shows
    // that the two keys typed ahead were each taken once.
    ASSERT_TRUE(driver.wait_for("Type in level #[1-9]=")) << driver.screen();
    EXPECT_TRUE(driver.wait_for("Do you wish to play a demo [Y-N]:NO")) << driver.screen();
    EXPECT_TRUE(driver.wait_for("Type in episode #[1-3]=2    THE SHORES OF HELL")) << driver.screen();
    // A second run would mean that the F1 typed ahead had started DOOM again.
    EXPECT_EQ(driver.runs().size(), 1u);
}

TEST_F(Launcher, TheDemoListStaysAboveTheQuestionThatFollowsIt) {
    start();
    driver.type("y");
    ASSERT_TRUE(driver.wait_for("FILENAME:?")) << driver.screen();
    EXPECT_EQ(driver.row(5), "Do you wish to play a demo [Y-N]:YES");
    EXPECT_EQ(driver.row(6), "DEMO1.LMP");
    EXPECT_EQ(driver.row(7), "DEMO2.LMP");
    EXPECT_EQ(driver.row(8), "FILENAME:?") << "output goes on where the command left the cursor\n" << driver.screen();
    EXPECT_EQ(driver.attribute(6, 1), 0x07) << "the command writes in the launcher's colours, not the console's own";
    driver.type("demo1");
    // The first Enter ends the field, the second answers the confirmation; both may be typed
    // ahead.
    driver.press(enter());
    driver.press(enter());
    ASSERT_TRUE(driver.wait_for_runs(2)) << driver.screen();
    EXPECT_EQ(driver.runs(), (std::vector<std::string>{"doomdemo.bat", "doom -playdemo demo1"}));
}

TEST_F(Launcher, ALongListScrollsTheWindowAndTheScreenFollowsIt) {
    driver.set_environment("KSTRLHOP_FAKE_MORE=40");
    start();
    // Kept for comparison, because row() follows the window and would not show by itself that it
    // had moved.
    const int top_before = driver.console().top();
    driver.type("y");
    ASSERT_TRUE(driver.wait_for("FILENAME:?")) << driver.screen();
    EXPECT_GT(driver.console().top(), top_before) << "the window followed the list";
    EXPECT_EQ(driver.row(24), "FILENAME:?") << driver.screen();
    EXPECT_EQ(driver.row(23), "DEMO40.LMP") << driver.screen();
    driver.type("demo40");
    driver.press(enter());
    // C at the confirmation goes back to change the answers, which brings up a new title, now in
    // the scrolled window.
    driver.press(Key{'C', 0x2E, L'c'});
    ASSERT_TRUE(driver.wait_for(demo_question)) << driver.screen();
    EXPECT_EQ(driver.row(1), "                           Kestrelhopperdeluxe v1.2")
        << "the title in the window as it is now";
}

// Windows 10 and 11 open consoles of 120 x 30; a long list of demos in a
// window taller than 25 rows.
struct TallWindow {
    const char* name;
    int columns;
    int rows;
    // The total number of names. With 20, title, list and the row behind it need 26 rows, so 1
    // moves above the window; with 30 they need 36, so 11 do.
    int demos;
};

class TallWindows : public Launcher, public ::testing::WithParamInterface<TallWindow> {};

TEST_P(TallWindows, TheDemoListEndsAboveTheFilenamePromptOnRow24AsOnA25RowScreen) {
    const TallWindow& window = GetParam();
    driver.set_window(window.columns, window.rows);
    driver.set_environment("KSTRLHOP_FAKE_MORE=" + std::to_string(window.demos));
    start();
    driver.type("y");
    ASSERT_TRUE(driver.wait_for("FILENAME:?")) << driver.screen();
    const std::string last = "DEMO" + std::to_string(window.demos) + ".LMP";
    const std::string before_last = "DEMO" + std::to_string(window.demos - 1) + ".LMP";
    EXPECT_EQ(driver.row(22), before_last) << driver.screen();
    EXPECT_EQ(driver.row(23), last) << driver.screen();
    EXPECT_EQ(driver.row(24), "FILENAME:?") << driver.screen();
    // The launcher's screen is 25 rows high in a taller window too, so the rows below it must stay
    // empty.
    for (int row = 25; row <= window.rows; ++row) EXPECT_EQ(driver.row(row), "") << row << "\n" << driver.screen();
    // The title's five rows, the list and the row behind it came to
    // demos + 6 rows: all but 25 of them moved up above the window.
    EXPECT_EQ(driver.console().row(driver.console().top() - (window.demos + 6 - 25)),
              "                           Kestrelhopperdeluxe v1.2")
        << "the banner moved up into the console's history, not away";

    driver.type("demo7");
    driver.press(enter());
    ASSERT_TRUE(driver.wait_for("[ENTER] ot start or [C] to change info:")) << driver.screen();
    // The lines that follow the field push the screen up by three rows: the last name goes from
    // row 23 to 20 and the prompt from 24 to 21.
    EXPECT_EQ(driver.row(20), last) << driver.screen();
    EXPECT_EQ(driver.row(21), "FILENAME:? demo7") << driver.screen();
    EXPECT_EQ(driver.row(23), "[ENTER] ot start or [C] to change info:") << driver.screen();
    for (int row = 25; row <= window.rows; ++row) {
        // Rows that moved up must not leave a copy of the list below row 25.
        EXPECT_EQ(driver.row(row).find("DEMO"), std::string::npos) << row << "\n" << driver.screen();
    }
    driver.press(enter());
    ASSERT_TRUE(driver.wait_for_runs(2)) << driver.screen();
    EXPECT_EQ(driver.runs().at(1), "doom -playdemo demo7");
}

INSTANTIATE_TEST_SUITE_P(Launcher, TallWindows,
                         ::testing::Values(TallWindow{"80x30", 80, 30, 20}, TallWindow{"120x30", 120, 30, 20},
                                           TallWindow{"80x40", 80, 40, 30}),
                         cases::ByName());

// Every cell of the window outside the launcher's texts is blank in light
// grey on black: nothing of what was there before shows right of column 80
// or below row 25.
void expect_only_the_launchers_screen(LauncherDriver& driver, int columns, int rows, const char* when) {
    for (int row = 1; row <= rows; ++row) {
        // row() covers the buffer's full width without trailing blanks, so a length over 80 means
        // text to the right of the launcher's screen.
        EXPECT_LE(driver.row(row).size(), row <= 25 ? 80u : 0u) << when << ", row " << row << "\n" << driver.screen();
        // Colours are checked apart from text, since a blank on red would be trimmed and pass the
        // length check. At 120 x 30 that is 25 x 40 + 5 x 120 = 1600 cells.
        for (int column = row <= 25 ? 81 : 1; column <= columns; ++column) {
            ASSERT_EQ(driver.attribute(row, column), 0x07) << when << ", row " << row << ", column " << column;
        }
    }
}

TEST_F(Launcher, ClearingBlanksTheWholeWindowOfA120By30Console) {
    driver.set_window(120, 30);
    // Without old text, cells the launcher failed to clear would look the same as cleared ones.
    driver.start_over_old_text();
    // `set` writes every variable, this one a line wider than 80 columns.
    driver.set_environment("KSTRLHOP_FAKE_SET=" + std::string(110, 'w'));
    start();
    expect_only_the_launchers_screen(driver, 120, 30, "the first title");
    EXPECT_EQ(driver.row(1), "                           Kestrelhopperdeluxe v1.2");

    // The variable's line is 18 + 110 = 128 characters long, so it runs past column 80 and wraps
    // even in 120 columns.
    driver.press(f1());
    ASSERT_TRUE(driver.wait_for_runs(1)) << driver.screen();
    ASSERT_TRUE(driver.wait_for_no("DOOM RAN")) << driver.screen();
    ASSERT_TRUE(driver.wait_for(demo_question)) << driver.screen();
    expect_only_the_launchers_screen(driver, 120, 30, "the title after set");

    driver.press(f10());
    ASSERT_EQ(driver.exit_status(), 0u) << driver.screen();
    // The process has ended, but its last screen stays in the console's buffer and can still be
    // read.
    expect_only_the_launchers_screen(driver, 120, 30, "the farewell");
    EXPECT_EQ(driver.row(12), std::string(21, ' ') + "ZYLFEN SOFTWARE: Orlavik Q7ZXV");
}

TEST_F(Launcher, WithOutputRedirectedTheFailureReportGoesThereAndNoKeyIsAwaited) {
    driver.set_environment("ComSpec=C:\\nowhere\\cmd.exe");
    driver.output_to_file();
    // The question is looked for on the console although standard output goes to the file: the
    // title does not pass through standard output.
    start();
    driver.press(f1());
    // No key is sent after F1, so an end within the time-out shows that the launcher did not wait
    // for one.
    EXPECT_EQ(driver.exit_status(), 1u) << driver.screen();
    // The whole file is compared, so anything besides the report would fail the test.
    EXPECT_EQ(driver.output(), "\nIllegal function call in module KSTRLHOP at address 0002:0002\n");
    // The launcher has ended and the screen can no longer change, so one look is enough.
    EXPECT_FALSE(driver.wait_for("Hit any key", std::chrono::milliseconds(0)));
}

struct BreakCase {
    const char* name;
    bool as_record;  // Windows: a key record; wine: a console control event
    // Read only when `as_record` is false.
    DWORD event;
};

using cases::PrintTo;

class Breaks : public Launcher, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(Breaks, InAFieldWriteBreakAndEndAfterAKey) {
    start();
    to_demo_name();
    driver.type("ab");
    // The break must not overtake the typed keys: the field has to show "ab" first.
    ASSERT_TRUE(driver.wait_for("Demo name:? ab")) << driver.screen();
    if (GetParam().as_record) {
        // Character 3 is what Ctrl+C gives as a key.
        driver.press(Key{'C', 0x2E, 3, LEFT_CTRL_PRESSED});
    } else if (!driver.send_control_event(GetParam().event)) {
        GTEST_SKIP() << "this system cannot send the event (wine has no Ctrl+Break)";
    }
    ASSERT_TRUE(driver.wait_for("Demo name:? ab*Break*")) << driver.screen();
    ASSERT_TRUE(driver.wait_for("Hit any key to return to system")) << driver.screen();
    // A break is an ordinary end with status 0, unlike the failure report, which ends with 1.
    EXPECT_EQ(driver.answer_any_key(), 0u) << driver.screen();
    EXPECT_TRUE(driver.runs().empty());
}

INSTANTIATE_TEST_SUITE_P(Launcher, Breaks,
                         ::testing::Values(BreakCase{"CtrlC_record", true, 0},
                                           BreakCase{"CtrlC_event", false, CTRL_C_EVENT},
                                           BreakCase{"CtrlBreak_event", false, CTRL_BREAK_EVENT}),
                         cases::ByName());

TEST_F(Launcher, CtrlCAtASingleKeyQuestionIsAKey) {
    start();
    ASSERT_TRUE(driver.send_control_event(CTRL_C_EVENT));
    // Like the unread F1 in the typed-ahead test, Ctrl+C counts as a key other than yes and
    // answers NO.
    ASSERT_TRUE(driver.wait_for("Do you wish to play a demo [Y-N]:NO")) << driver.screen();
    // The result is ignored on purpose: whether or not the event can be sent, the next key must be
    // the one that answers.
    driver.send_control_event(CTRL_BREAK_EVENT);  // where the system has it
    driver.type("1");
    ASSERT_TRUE(driver.wait_for("Type in episode #[1-3]=1")) << "Ctrl+Break gives nothing\n" << driver.screen();
}

TEST_F(Launcher, AMissingInterpreterEndsInTheFailureReport) {
    driver.set_environment("ComSpec=C:\\nowhere\\cmd.exe");
    start();
    driver.press(f1());
    // The same failure as with redirected output, but here the report is on the console and a key
    // is awaited before the end.
    ASSERT_TRUE(driver.wait_for("Illegal function call in module KSTRLHOP at address 0002:0002")) << driver.screen();
    ASSERT_TRUE(driver.wait_for("Hit any key to return to system")) << driver.screen();
    EXPECT_EQ(driver.answer_any_key(), 1u) << driver.screen();
    EXPECT_TRUE(driver.runs().empty());
}

}  // namespace
}  // namespace kstrlhop::testing
