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
using testing::LauncherRig;

// A key prompt and the keys that lead to it.
struct Prompt {
    const char* name;
    // Typed from the launcher's start, so that the next key is the first one this prompt sees.
    std::string before;
    int row;
    std::string text;
    // Each character here is a key that the prompt takes; the tests treat the other keys in
    // every_key as refused.
    std::string accepted;
};

// The leading "n" declines the demo, and the digits after it answer episode, level and skill in
// turn. For the COM port, "\r" leaves the record name empty and "y" says yes to a serial game.
const std::vector<Prompt> prompts{
    {"episode", "n", 6, "Type in episode #[1-3]=", "123"},
    {"level", "n1", 7, "Type in level #[1-9]=", "123456789"},
    {"skill", "n11", 8, "Type in skill #[1-5]=", "12345"},
    {"com_port", "n113\ry", 13, "COM PORT #[1-4]:", "1234"},
};

// Character 0 is left out because NUL begins the text of an extended key. The list holds
// characters 1 to 255 and then six extended keys, 261 presses in all.
const std::vector<KeyPress> every_key = [] {
    std::vector<KeyPress> keys;
    for (int c = 1; c < 256; ++c) keys.push_back(character(static_cast<unsigned char>(c)));
    for (std::uint8_t code :
         {std::uint8_t{72}, std::uint8_t{75}, std::uint8_t{80}, std::uint8_t{60}, std::uint8_t{71}, std::uint8_t{83}})
        keys.push_back(extended_key(code, code));
    return keys;
}();

class Prompts : public ::testing::TestWithParam<Prompt> {};

TEST_P(Prompts, RefusedKeysRingAndChangeNothing) {
    const Prompt& p = GetParam();
    LauncherRig rig;
    rig.keys(p.before);
    int refused = 0;
    for (const KeyPress& k : every_key) {
        // The size check keeps extended keys, whose text is two characters, among the refused
        // ones. It also guards against an empty text, which find would report as present in any
        // string.
        if (p.accepted.find(k.text) != std::string::npos && k.text.size() == 1) continue;
        rig.key(k);
        ++refused;
    }
    // The presses are all queued before the launcher runs. Since none is accepted, the same prompt
    // has to refuse every one: 258 for the episode prompt, which accepts three of the 261.
    rig.run();
    EXPECT_EQ(rig.display.bells, refused);
    EXPECT_EQ(rig.display.row(p.row), p.text);
    EXPECT_EQ(rig.display.row(p.row + 1), "");
    // The cursor must still wait right behind the prompt: the episode text is 23 characters long,
    // so at column 24.
    EXPECT_EQ(rig.console.position(), (Position{p.row, static_cast<int>(p.text.size()) + 1}));
}

TEST_P(Prompts, EachAcceptedKeyIsEchoedBehindThePrompt) {
    const Prompt& p = GetParam();
    for (char k : p.accepted) {
        // An accepted key moves the launcher on to the next prompt, so each key needs a fresh rig.
        LauncherRig rig;
        rig.keys(p.before).keys(std::string(1, k)).run();
        const std::string row = rig.display.row(p.row);
        // Only the prompt and the key are compared, because some prompts write a name further
        // along the same row.
        EXPECT_EQ(row.substr(0, p.text.size() + 1), p.text + k);
        EXPECT_EQ(rig.display.bells, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(All, Prompts, ::testing::ValuesIn(prompts), cases::ByName());

// Three digits, for episode, level and skill, and the names that must appear beside them.
struct Names {
    const char* name;
    std::string keys;
    std::string episode, level, skill;
};

class Echo : public ::testing::TestWithParam<Names> {};

TEST_P(Echo, NamesStandFromColumn29) {
    const Names& n = GetParam();
    LauncherRig rig;
    rig.keys("n" + n.keys).run();
    const auto padded = [](std::string prompt, char key, const std::string& name) {
        prompt += key;
        // Padding to 28 characters puts the name at column 29 whatever the prompt's length: the
        // episode prompt and its key take 24 and get 4 blanks, the level prompt and its key take
        // 22 and get 6.
        prompt.resize(28, ' ');
        return prompt + name;
    };
    EXPECT_EQ(rig.display.row(6), padded("Type in episode #[1-3]=", n.keys[0], n.episode));
    EXPECT_EQ(rig.display.row(7), padded("Type in level #[1-9]=", n.keys[1], n.level));
    EXPECT_EQ(rig.display.row(8), padded("Type in skill #[1-5]=", n.keys[2], n.skill));
}

// The names are compared letter for letter, so "PHOBOS ANAMOLY" and "DEIMOS ANOMALY" are each
// expected exactly as they stand.
INSTANTIATE_TEST_SUITE_P(
    Keys, Echo,
    ::testing::Values(Names{"e1_l1_s3", "113", "KNEE DEEP IN THE DEAD", "HANGER", "HURT ME PLENTY"},
                      Names{"e1_l8_s2", "182", "KNEE DEEP IN THE DEAD", "PHOBOS ANAMOLY", "HEY, NOT TOO ROUGH"},
                      Names{"e2_l1_s5", "215", "THE SHORES OF HELL", "DEIMOS ANOMALY", "NIGHTMARE"},
                      Names{"e2_l6_s4", "264", "THE SHORES OF HELL", "HALLS OF THE DAMNED", "ULTRA-VIOLENCE"},
                      Names{"e3_l9_s4", "394", "INFERNO", "WARRENS", "ULTRA-VIOLENCE"},
                      Names{"e3_l8_s1", "381", "INFERNO", "DIS", "I'M TOO YOUNG TO DIE"}),
    cases::ByName());

TEST(Warp, RefusedEpisodeKeysThenTwo) {
    LauncherRig rig;
    rig.keys("n04A ").key(enter).key(extended_key(72, 72)).keys("2").run();
    // Six refusals: "0", "4", "A", the space, Enter and the Up key. Only then does "2" answer the
    // prompt, on the same row.
    EXPECT_EQ(rig.display.bells, 6);
    EXPECT_EQ(rig.display.row(6), "Type in episode #[1-3]=2    THE SHORES OF HELL");
}

struct Road {
    const char* name;
    std::string keys;
    std::string line;
};

class Roads : public ::testing::TestWithParam<Road> {};

TEST_P(Roads, BuildTheLineExactly) {
    LauncherRig rig;
    rig.keys(GetParam().keys).key(enter).run();
    // A playback road runs the batch file that lists the demos before it runs the line built from
    // the answers, hence two lines. The case name decides which count applies, so new playback
    // cases must begin with "playback".
    ASSERT_EQ(rig.lines_run().size(), std::string(GetParam().name).starts_with("playback") ? 2u : 1u);
    EXPECT_EQ(rig.lines_run().back(), GetParam().line);
}

// In "n395\ry4Y" the digits choose episode 3, level 9 and skill 5, "\r" leaves the record name
// empty, "y4" chooses serial on COM 4, and the capital "Y" accepts the deathmatch. With an empty
// demo name the line still ends in the space after "-playdemo".
INSTANTIATE_TEST_SUITE_P(
    Lines, Roads,
    ::testing::Values(Road{"warp", "n113\rn", "doom -devparm -wart 1 1 -skill 3"},
                      Road{"warp_record", "n113abc\rn", "doom -devparm -wart 1 1 -skill 3 -record abc"},
                      Road{"serial", "n113\ry2n", "sersetup com2 -doom -devparm -wart 1 1 -skill 3"},
                      Road{"serial_deathmatch", "n395\ry4Y",
                           "sersetup com4 -doom -devparm -wart 3 9 -skill 5 -deathmatch"},
                      Road{"serial_record_deathmatch", "n113abc\ry2y",
                           "sersetup com2 -doom -devparm -wart 1 1 -skill 3 -record abc -deathmatch"},
                      Road{"playback", "ydemo1\r", "doom -playdemo demo1"},
                      Road{"playback_empty", "y\r", "doom -playdemo "}),
    cases::ByName());

TEST(Lengths, AreFixedByTheirPieces) {
    for (const std::string keys : {"n113\rn", "n395\rn", "n213\ry1n", "n213\ry3y"}) {
        LauncherRig rig;
        rig.keys(keys).key(enter).run();
        // The plain line is 32 characters and is recognised by its six keys. The serial part in
        // front, "sersetup com1 -", adds 15 to make 47, and " -deathmatch" adds 12 to make 59.
        const std::size_t expected = keys.size() == 6 ? 32 : keys.back() == 'y' ? 59 : 47;
        EXPECT_EQ(rig.lines_run().at(0).size(), expected) << keys;
    }
    for (std::size_t name : {1u, 7u, 20u}) {
        for (const char* tail : {"n", "y1n", "y1y"}) {
            LauncherRig rig;
            rig.keys("n113" + std::string(name, 'q') + "\r" + tail).key(enter).run();
            // " -record " adds 9 characters before the name itself, so the three lengths above
            // become 41, 56 and 68.
            const std::size_t extra = std::string(tail) == "n" ? 41 : std::string(tail) == "y1n" ? 56 : 68;
            EXPECT_EQ(rig.lines_run().at(0).size(), extra + name) << tail;
        }
    }
}

TEST(Serial, WarpLineIsSetOnlyOnItsYesRoad) {
    LauncherRig no;
    // Without a final Enter the launcher stops at a prompt, and the state can be read before any
    // line is started.
    no.keys("n113abc\rn").run();
    EXPECT_EQ(no.launcher.state().warp_line, "");
    EXPECT_EQ(no.launcher.state().command_line, "doom -devparm -wart 1 1 -skill 3 -record abc");
    LauncherRig yes;
    yes.keys("n113abc\ry").run();
    // Saying yes keeps the finished line in warp_line before the COM port is asked for; on the
    // other road that text is found only in command_line.
    EXPECT_EQ(yes.launcher.state().warp_line, "doom -devparm -wart 1 1 -skill 3 -record abc");
    EXPECT_EQ(yes.display.row(12), "Are you play a serial linked game [Y-N]:YES");
}

TEST(Serial, ScreenRowsOfTheRoad) {
    LauncherRig rig;
    rig.keys("n113\ry05 3").key(extended_key(72, 72)).keys("n").run();
    EXPECT_EQ(rig.display.bells, 3 + 1 - 1);  // "0", "5", " " and Up ring; "3" is taken
    // This vector counts from 0 while row() counts from 1, so rows[12] is screen row 13, the row
    // given for the COM port prompt above.
    const std::vector<std::string> rows = rig.display.rows();
    EXPECT_EQ(rows[12], "COM PORT #[1-4]:3");
    EXPECT_EQ(rows[13], "Deathmatch [Y-N]:NO");
    EXPECT_EQ(rows[14], "");
    EXPECT_EQ(rows[15], "[ENTER] ot start or [C] to change info:");
}

// With a deathmatch the line is 68 characters plus the name: 56 fits the
// limit of 124, 57 does not. Without one the edge lies between 68 and 69.
struct Edge {
    const char* name;
    std::size_t name_length;
    const char* deathmatch;
    bool runs;
};

// Pairs of name lengths on either side of the limit, with and without the 12 characters of "
// -deathmatch".
class SerialEdge : public ::testing::TestWithParam<Edge> {};

TEST_P(SerialEdge, RunsUpTo124Characters) {
    LauncherRig rig;
    rig.keys("n113" + std::string(GetParam().name_length, 'd') + "\ry2" + GetParam().deathmatch).key(enter);
    const Ending ending = rig.run();
    if (GetParam().runs) {
        EXPECT_EQ(ending, Ending::keys_used_up);
        ASSERT_EQ(rig.lines_run().size(), 1u);
        // Both passing cases reach the limit exactly: 68 + 56 with a deathmatch and 56 + 68
        // without.
        EXPECT_EQ(rig.lines_run()[0].size(), 124u);
    } else {
        EXPECT_EQ(ending, Ending::failure);
        EXPECT_EQ(rig.failure.message, "Illegal function call");
        // The failure must come before the host is asked to run anything, not after.
        EXPECT_TRUE(rig.lines_run().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, SerialEdge,
                         ::testing::Values(Edge{"deathmatch_name_56", 56, "y", true},
                                           Edge{"deathmatch_name_57", 57, "y", false}, Edge{"name_68", 68, "n", true},
                                           Edge{"name_69", 69, "n", false}),
                         cases::ByName());

TEST(Demo, TheFieldFollowsWhereTheBatchFileLeftTheCursor) {
    LauncherRig rig;
    rig.host.leaves_cursor = Position{9, 1};
    // The names are put straight on the display, past the console, as a running program would
    // write them. The console can therefore learn only from the reported cursor that its field
    // belongs on row 9.
    rig.host.while_running = [&] {
        rig.display.put(Position{6, 1}, "DEMO1.LMP", Colors{});
        rig.display.put(Position{8, 1}, "DEMO3.LMP", Colors{});
    };
    rig.keys("ydemo1\r").run();
    EXPECT_EQ(rig.lines_run().at(0), "doomdemo.bat");
    EXPECT_EQ(rig.display.row(5), "Do you wish to play a demo [Y-N]:YES") << "not cleared";
    EXPECT_EQ(rig.display.row(6), "DEMO1.LMP");
    EXPECT_EQ(rig.display.row(8), "DEMO3.LMP");
    EXPECT_EQ(rig.display.row(9), "FILENAME:? demo1");
    EXPECT_EQ(rig.display.row(10), "");
    EXPECT_EQ(rig.display.row(11), "[ENTER] ot start or [C] to change info:");
}

TEST(Demo, ChangingRunsTheBatchFileAgain) {
    LauncherRig rig;
    // "y" asks for a demo, "\r" leaves its name empty, "c" goes back to change the answers, and
    // the second "y" asks again. No Enter follows, so the only lines run are the two batch files.
    rig.keys("y\rcy").run();
    EXPECT_EQ(rig.lines_run(), (std::vector<std::string>{"doomdemo.bat", "doomdemo.bat"}));
}

}  // namespace
}  // namespace kstrlhop
