// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "platform/posix/charset.h"
#include "platform/posix/terminal_display.h"

namespace kstrlhop::posix {
namespace {

// Sets a locale for one test and puts the old one back.
class InLocale {
public:
    explicit InLocale(const char* name) : old_(std::setlocale(LC_ALL, nullptr)) {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~InLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string old_;
    bool ok_ = false;
};

// A UTF-8 locale gets the code page's Unicode forms; any other the bytes as
// they were typed (in ISO 8859-1 and KOI8-R alike, where the code page's
// forms would change them).
TEST(LocaleText, ACommandLineIsWhatWasTyped) {
    EXPECT_EQ(command_text("doom -playdemo d\x82mo", Charset::utf8), "doom -playdemo d\xc3\xa9mo");
    EXPECT_EQ(command_text("doom -playdemo d\x82mo", Charset::ascii), "doom -playdemo d\x82mo");
    std::string every_high_byte;
    for (int b = 0xA0; b <= 0xFF; ++b) every_high_byte += static_cast<char>(b);
    EXPECT_EQ(command_text(every_high_byte, Charset::eight_bit), every_high_byte);
}

// ISO 8859-1 made for the test with localedef (a machine rarely has an
// 8-bit locale installed), found through LOCPATH; false when it cannot be.
bool latin1_locale_made() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kstrlhop-unit-locales";
    std::filesystem::create_directories(folder);
    const std::string command =
        "localedef -i en_US -f ISO-8859-1 " + (folder / "en_US.ISO-8859-1").string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder / "en_US.ISO-8859-1")) return false;
    return setenv("LOCPATH", folder.c_str(), 1) == 0;
}

// Which bytes past ASCII are characters is the locale's to say.
TEST(LocaleText, TheLocaleSaysWhichHighBytesAreCharacters) {
    if (!latin1_locale_made()) GTEST_SKIP() << "localedef cannot make an ISO-8859-1 locale here";
    InLocale latin1("en_US.ISO-8859-1");
    ASSERT_TRUE(latin1.ok());
    const std::bitset<128> shown = locale_high_characters();
    EXPECT_FALSE(shown.test(0x9B - 0x80));
    EXPECT_FALSE(shown.test(0x80 - 0x80));
    EXPECT_TRUE(shown.test(0xE9 - 0x80));
    EXPECT_TRUE(shown.test(0xFF - 0x80));
}

TEST(LocaleText, TheCodesetNamesTheCharset) {
    EXPECT_EQ(charset_named("UTF-8"), Charset::utf8);
    EXPECT_EQ(charset_named("ANSI_X3.4-1968"), Charset::ascii);
    EXPECT_EQ(charset_named("ASCII"), Charset::ascii);
    EXPECT_EQ(charset_named("US-ASCII"), Charset::ascii);
    EXPECT_EQ(charset_named("ISO-8859-1"), Charset::eight_bit);
    EXPECT_EQ(charset_named("KOI8-R"), Charset::eight_bit);
}

TEST(LocaleText, TheCLocaleIsAscii) {
    for (const char* name : {"C", "POSIX"}) {
        InLocale locale(name);
        ASSERT_TRUE(locale.ok()) << name;
        EXPECT_EQ(locale_charset(), Charset::ascii) << name;
    }
    InLocale locale("C.UTF-8");
    ASSERT_TRUE(locale.ok());
    EXPECT_EQ(locale_charset(), Charset::utf8);
}

// What the screen gets for code page 437 text in each charset.
TEST(LocaleText, TextIsShownInTheTerminalsCharacters) {
    EXPECT_EQ(terminal_text("d\x82mo \xb0", Charset::utf8), "d\xc3\xa9mo \xe2\x96\x91");
    EXPECT_EQ(terminal_text("d\x82mo \xb0", Charset::ascii), "d?mo ?");
    EXPECT_EQ(terminal_text("d\x82mo \xb0", Charset::eight_bit), "d\x82mo \xb0");
}

}  // namespace
}  // namespace kstrlhop::posix
