// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The rules of the Windows adapters: a command line's words as the C
// runtime splits them, the game line, where the game data is looked for,
// and the network game's listing.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "case_name.h"
#include "command_words.h"
#include "game_data.h"
#include "game_line.h"
#include "network_game.h"

namespace kstrlhop::adapters {
namespace {

using cases::PrintTo;
using Values = std::vector<std::wstring>;

// Feeds fixed strings to the adapters' rules and compares the results, from the splitting of a
// command line through the rewriting of a game line and the choice of game data to the arguments
// for a network game. The outside world is replaced by plain data: a set of paths stands for the
// disk, and literal text for the engine's list of servers. This helper keeps only the values of
// the split words, for comparing a whole line and for splitting a requoted word again.
Values values_of(std::wstring_view arguments) {
    Values values;
    for (const Word& word : words_of(arguments)) values.push_back(word.value);
    return values;
}

struct WordsCase {
    std::string name;
    std::wstring arguments;
    Values values;
};

class Words : public ::testing::TestWithParam<WordsCase> {};

TEST_P(Words, AreArgvsAndTheirTextIsTheLinesOwn) {
    const std::wstring& arguments = GetParam().arguments;
    EXPECT_EQ(values_of(arguments), GetParam().values);
    // A value must survive quoting as exactly one word: my demo would fall into two without
    // quotes, and an empty value would vanish.
    for (const Word& word : words_of(arguments)) {
        // Quoting a word's value again gives a word with the same value.
        EXPECT_EQ(values_of(quoted_word(word.value)), Values{word.value});
        // The end is a position in the argument text; a word that closes the line may end exactly
        // at its size.
        EXPECT_LE(word.end, arguments.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, Words,
    ::testing::Values(
        WordsCase{"Blanks", L"  -warp\t1   1 ", {L"-warp", L"1", L"1"}},
        WordsCase{"CmdsSeparatorsAreCharacters", L"a=b c;d e,f 50% x^y a&b", {L"a=b", L"c;d", L"e,f", L"50%", L"x^y", L"a&b"}},
        WordsCase{"QuotedBlanks", L"-record \"my demo\" x\"y z\"", {L"-record", L"my demo", L"xy z"}},
        WordsCase{"EmptyQuotes", L"a \"\" b", {L"a", L"", L"b"}},
        WordsCase{"QuoteInQuotes", L"\"say \"\"hi\"\"\"", {L"say \"hi\""}},
        WordsCase{"BackslashesBeforeAQuote", L"\"a\\\\\" \\\"b C:\\dir\\", {L"a\\", L"\"b", L"C:\\dir\\"}}),
    cases::ByName{});

TEST(Arguments, FollowTheProgramsName) {
    EXPECT_EQ(arguments_of(L"doom -warp 1 1"), L" -warp 1 1");
    // The blank inside the quoted path does not end the program's name. The blank before the first
    // argument stays part of the result, and a line with the name alone gives an empty string.
    EXPECT_EQ(arguments_of(L"\"C:\\Games\\kstrl hop\\doom.exe\" -warp"), L" -warp");
    EXPECT_EQ(arguments_of(L"C:\\bin\\doom.exe"), L"");
}

// The field missing_name_after holds the option that ends the line without its name, and recorded
// the name given to -record; each is empty when there is none.
struct LineCase {
    std::string name;
    std::wstring arguments;
    std::wstring engine_arguments;
    std::wstring missing_name_after;
    std::wstring recorded;
};

class Lines : public ::testing::TestWithParam<LineCase> {};

TEST_P(Lines, KeepTheirTextButForWart) {
    const GameLine line = read_game_line(GetParam().arguments);
    EXPECT_EQ(line.arguments, GetParam().engine_arguments);
    EXPECT_EQ(line.missing_name_after, GetParam().missing_name_after);
    EXPECT_EQ(line.recorded, GetParam().recorded);
    // The flag has no field of its own in the cases: a line records exactly when a name is
    // expected for the demo.
    EXPECT_EQ(line.records, !GetParam().recorded.empty());
}

// The comparison is with a word's value, so "-wart" in quotes is replaced, quotes included, while
// "-wart"x has the value -wartx and stays. A word that follows -record is a name even when it
// looks like an option. Blanks alone do not count as a name, which is why -playdemo with a blank
// behind it is reported.
INSTANTIATE_TEST_SUITE_P(
    Adapters, Lines,
    ::testing::Values(
        LineCase{"Warp", L" -devparm -wart 2 5 -skill 4", L" -devparm -warp 2 5 -skill 4", L"", L""},
        LineCase{"NamesAreNeverRewritten", L" -wart 1 1 -record -wart", L" -warp 1 1 -record -wart", L"", L"-wart"},
        LineCase{"OnlyTheWholeWord", L" -warty \"-wart\"x -playdemo my-wart", L" -warty \"-wart\"x -playdemo my-wart",
                 L"", L""},
        LineCase{"QuotedWart", L" \"-wart\" 1 1", L" -warp 1 1", L"", L""},
        LineCase{"QuotesAndBlanksStay", L"  -record  \"my demo\"  ", L"  -record  \"my demo\"  ", L"", L"my demo"},
        LineCase{"EnterAloneAtFilename", L" -playdemo ", L" -playdemo ", L"-playdemo", L""},
        LineCase{"IwadWithoutAName", L" -warp 1 1 -iwad", L" -warp 1 1 -iwad", L"-iwad", L""}),
    cases::ByName{});

TEST(GameLines, SayWhetherTheyNameGameData) {
    EXPECT_TRUE(read_game_line(L" -iwad doom2.wad -warp 1").names_game_data);
    EXPECT_FALSE(read_game_line(L" -record -iwad").names_game_data) << "a demo's name, not the option";
    // The option goes behind the existing arguments, and the path is quoted because its blank
    // would split it into two words.
    EXPECT_EQ(with_game_data(L" -warp 1 1", L"C:\\Program Files\\DOOM\\doom.wad"),
              L" -warp 1 1 -iwad \"C:\\Program Files\\DOOM\\doom.wad\"");
}

TEST(GameDataFolders, AreCurrentEngineDoomwaddirThenDoomwadpath) {
    // The empty pieces between and after the semicolons give no folder, so this list adds two; the
    // empty variables below add none.
    EXPECT_EQ(game_data_folders(L"C:\\play", L"C:\\engine", L"D:\\wads", L"E:\\a;;E:\\b;"),
              (Values{L"C:\\play", L"C:\\engine", L"D:\\wads", L"E:\\a", L"E:\\b"}));
    EXPECT_EQ(game_data_folders(L"C:\\play", L"C:\\engine", L"", L""), (Values{L"C:\\play", L"C:\\engine"}));
}

// The files are the full paths taken to exist; everything else is absent.
struct DataCase {
    std::string name;
    std::set<std::wstring> files;
    std::wstring chosen;
};

class GameData : public ::testing::TestWithParam<DataCase> {};

TEST_P(GameData, NameBeforeFolder) {
    // One folder ends in a backslash and the others do not. The paths are looked up exactly as
    // built, so a doubled or lacking backslash would find nothing.
    const Values folders{L"C:\\play", L"C:\\engine\\", L"D:\\wads"};
    const auto found = find_game_data(folders, [&](const std::wstring& file) { return GetParam().files.count(file) > 0; });
    EXPECT_EQ(found.value_or(L"none"), GetParam().chosen);
}

// Each name is tried in all folders before the next name: doom.wad in the last folder wins over
// freedoom1.wad in the first. Folder order decides only between files of the same name. The files
// doom2.wad and freedoom2.wad are not looked for at all.
INSTANTIATE_TEST_SUITE_P(
    Adapters, GameData,
    ::testing::Values(
        DataCase{"DoomWadInTheLastFolderBeforeFreedoomInTheFirst",
                 {L"C:\\play\\freedoom1.wad", L"D:\\wads\\doom.wad"},
                 L"D:\\wads\\doom.wad"},
        DataCase{"SharewareBeforeFreedoom", {L"C:\\play\\freedoom1.wad", L"C:\\engine\\doom1.wad"},
                 L"C:\\engine\\doom1.wad"},
        DataCase{"TheFirstFolderWithTheName", {L"C:\\engine\\doom.wad", L"D:\\wads\\doom.wad"}, L"C:\\engine\\doom.wad"},
        DataCase{"Freedoom", {L"D:\\wads\\freedoom1.wad", L"D:\\wads\\freedoom2.wad"}, L"D:\\wads\\freedoom1.wad"},
        DataCase{"NoneOfThem", {L"C:\\play\\doom2.wad", L"C:\\play\\freedoom2.wad"}, L"none"}),
    cases::ByName{});

// The own token is that of a game this side hosts, and std::nullopt when it hosts none. Without a
// game to join, lowest is empty and so is the address.
struct ListingCase {
    std::string name;
    std::string output;
    std::optional<unsigned long> own;
    std::optional<unsigned long> lowest;
    std::string address;
    bool own_begun;
};

class Listings : public ::testing::TestWithParam<ListingCase> {};

TEST_P(Listings, GiveTheLowestWaitingKstrlhopGame) {
    const Listing listing = read_listing(GetParam().output, GetParam().own);
    EXPECT_TRUE(listing.listed);
    EXPECT_EQ(listing.lowest_token, GetParam().lowest);
    EXPECT_EQ(listing.lowest_address, GetParam().address);
    EXPECT_EQ(listing.own_begun, GetParam().own_begun);
}

constexpr const char* searching = "Searching for servers on the local LAN ...\n";

// The token decides and not the order of the lines: 41 wins over 900, and either line ending is
// accepted. A game with 2/4 players or marked as running is passed over, as is a token of ten
// digits. The own game 77 is lower than 90 but is not offered; its 2/4 players show that it has
// begun.
INSTANTIATE_TEST_SUITE_P(
    Adapters, Listings,
    ::testing::Values(
        ListingCase{"None", std::string(searching) + "\n0 server(s) found.\n", std::nullopt, std::nullopt, "", false},
        ListingCase{"LowestOfTwo",
                    std::string(searching) +
                        "   12 10.0.0.7:2342      1/4 (Doom 1) kstrlhop 900\r\n"
                        "    3 10.0.0.9:2342      1/4 (Doom 1) kstrlhop 41\n"
                        "    4 10.0.0.8:2342      1/4 (Doom 1) a stranger's game\n"
                        "2 server(s) found.\n",
                    std::nullopt, 41, "10.0.0.9:2342", false},
        ListingCase{"RunningGamesAndLongTokensAreNotJoined",
                    std::string(searching) +
                        "    3 10.0.0.9:2342      2/4 (Doom 1) kstrlhop 5\n"
                        "    3 10.0.0.6:2342      1/4 (Doom 1) (game running) kstrlhop 6\n"
                        "    3 10.0.0.5:2342      1/4 (Doom 1) kstrlhop 1234567890\n"
                        "3 server(s) found.\n",
                    std::nullopt, std::nullopt, "", false},
        ListingCase{"TheOwnGameIsNeverJoinedButSeenBegun",
                    std::string(searching) +
                        "    1 127.0.0.1:2342     2/4 (Doom 1) kstrlhop 77\n"
                        "    3 10.0.0.9:2342      1/4 (Doom 1) kstrlhop 90\n"
                        "2 server(s) found.\n",
                    77, 90, "10.0.0.9:2342", true}),
    cases::ByName{});

TEST(Listings, AreOnlyWhatTheEngineListed) {
    // Tells a failed search from an empty one: the heading with 0 servers still counts as listed,
    // an error message does not.
    EXPECT_FALSE(read_listing("Unknown option -localsearch\n", std::nullopt).listed);
}

TEST(NetworkArguments, HostPrivatelyForTwoOrJoin) {
    // The server name has the form that read_listing looks for, the word kstrlhop and the token. A
    // single blank separates the parts whether the given arguments begin with one, as here, or
    // not, as below.
    EXPECT_EQ(hosting_arguments(42, L" -warp 1 1"), L" -privateserver -nodes 2 -servername \"kstrlhop 42\" -warp 1 1");
    EXPECT_EQ(joining_arguments("10.0.0.9:2342", L"-warp 1 1"), L" -connect 10.0.0.9:2342 -warp 1 1");
    // Below this bound a token has at most nine digits, in keeping with the listing case that
    // refuses one of ten.
    EXPECT_LT(random_token(), 1000000000UL);
}

}  // namespace
}  // namespace kstrlhop::adapters
