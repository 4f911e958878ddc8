// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// Typed text is code page 437 inside the launcher and the locale's own
// encoding outside it: on the screen and in the command lines it runs.
#include <cstdlib>
#include <filesystem>

#include "pty_session.h"

namespace e2e {
namespace {

using e2e::PrintTo;

// A folder of 8-bit locales made for the tests with localedef, for LOCPATH
// (a machine rarely has one installed); empty when they cannot be made.
const std::filesystem::path& eight_bit_locales() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = std::filesystem::temp_directory_path() / "kstrlhop-e2e-locales";
        std::filesystem::create_directories(made);
        for (const char* charmap : {"ISO-8859-1", "KOI8-R"}) {
            const std::string name = std::string("en_US.") + charmap;
            if (std::filesystem::exists(made / name)) continue;
            const std::string command = "localedef -i en_US -f " + std::string(charmap) + " " + (made / name).string() +
                                        " >/dev/null 2>&1";
            if (std::system(command.c_str()) != 0 && !std::filesystem::exists(made / name)) {
                return std::filesystem::path();
            }
        }
        return made;
    }();
    return folder;
}

struct EightBitCase {
    std::string name;
    std::string locale;
    std::string typed;   // a demo name, as the terminal sends it in the locale's set
    std::string taken;   // what the field takes of it and the command gets
    int bells;
};

class EightBitLocale : public ::testing::TestWithParam<EightBitCase> {};

// In an 8-bit locale a typed byte is one character of the locale's set:
// the command gets exactly the bytes typed (ISO 8859-1's é, ¢, ñ, ö, ÿ;
// KOI8-R's демо and its box drawing, which is at 0x80-0x9F). A byte that
// is no character there (ISO 8859-1's C1 controls, such as CSI 0x9B) rings
// the bell and never reaches the terminal.
TEST_P(EightBitLocale, TheCommandGetsWhatWasTyped) {
    if (eight_bit_locales().empty()) GTEST_SKIP() << "localedef cannot make 8-bit locales here";
    PtySession session({.env = {{"LOCPATH", eight_bit_locales().string()}, {"LANG", GetParam().locale}}});
    ASSERT_TRUE(wait_for_title(session));
    ASSERT_TRUE(reach_demo_name_field(session));
    const std::size_t before = session.output().size();
    session.send(GetParam().typed + "\r");
    ASSERT_TRUE(session.wait_for_row(12, text::serial_question));
    EXPECT_EQ(session.bells(), GetParam().bells);
    EXPECT_EQ(session.output().find('\x9b', before), std::string::npos);
    session.send("n");
    ASSERT_TRUE(session.wait_for_row(14, text::confirmation));
    press_and_expect_run(session, "\r", {FakeCall{"doom", {"-devparm", "-wart", "1", "1", "-skill", "3", "-record",
                                                            GetParam().taken}}});
}

INSTANTIATE_TEST_SUITE_P(
    Sets, EightBitLocale,
    ::testing::Values(EightBitCase{"Latin1", "en_US.ISO-8859-1", "d\xe9mo\xa2\xf1\xf6\xff", "d\xe9mo\xa2\xf1\xf6\xff", 0},
                      EightBitCase{"Koi8r", "en_US.KOI8-R", "\xc4\xc5\xcd\xcf\x80\x8a\xa0\xbe",
                                   "\xc4\xc5\xcd\xcf\x80\x8a\xa0\xbe", 0},
                      EightBitCase{"Latin1ControlIsRefused", "en_US.ISO-8859-1", "a\x9b" "31m", "a31m", 1}),
    CaseName{});

TEST(CodePageTest, ANameWithAnAccentIsShownAndRunAsTyped) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    session.send("y");
    ASSERT_TRUE(session.wait_for_row(8, "FILENAME:?"));
    session.send("d\xc3\xa9mo \xe2\x96\x91\r");  // "démo ░" in UTF-8
    ASSERT_TRUE(session.wait_for_row(10, text::confirmation));
    EXPECT_EQ(session.row(8), "FILENAME:? d\xc3\xa9mo \xe2\x96\x91");
    session.send("\r");
    ASSERT_TRUE(session.wait_for("the playback to run", [&] { return session.fake_calls().size() == 2; }));
    EXPECT_EQ(session.fake_calls().back(), (FakeCall{"doom", {"-playdemo", "d\xc3\xa9mo", "\xe2\x96\x91"}}));
}

TEST(CodePageTest, ACharacterWithoutACodePageFormRingsTheBell) {
    PtySession session;
    ASSERT_TRUE(wait_for_title(session));
    ASSERT_TRUE(reach_demo_name_field(session));
    session.send(
        "a\xe2\x82\xac"
        "b");  // the euro sign has no form
    ASSERT_TRUE(session.wait_for_row(11, "Demo name:? ab"));
    EXPECT_EQ(session.bells(), 1);
}

// LANG unset, as over ssh, on a UTF-8 terminal: the C locale. Nothing past
// ASCII has a form there, so é (two bytes, one cell) rings once and is not
// taken: what the field shows is what runs.
TEST(CodePageTest, InTheCLocaleACharacterPastAsciiRingsAndIsNotTaken) {
    PtySession session({.unset = {"LANG", "LC_ALL", "LC_CTYPE"}});
    ASSERT_TRUE(wait_for_title(session));
    ScreenText screen = title_screen();
    ASSERT_TRUE(walk(session, screen, {answer_no_to_demo(), pick_episode(1), pick_level(1, "HANGER"), pick_skill(3)}));
    Step typed = enter_demo_name("ab");
    typed.keys =
        "a\xc3\xa9"
        "b\r";
    ASSERT_TRUE(walk(session, screen, {typed, answer_serial(false)}));
    EXPECT_EQ(session.bells(), 1);
    press_and_expect_run(session, keys::enter, {call("doom -devparm -wart 1 1 -skill 3 -record ab")});
}

}  // namespace
}  // namespace e2e
