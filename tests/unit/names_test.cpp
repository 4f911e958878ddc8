// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"

#include "failure/failure.h"
#include "names/name_data.h"

namespace kstrlhop {
namespace {

using cases::PrintTo;

// The quoting and comma checks run on the raw text, before the reader gets a chance to be lenient
// about stray blanks.
TEST(NameData, HasFourLinesOfQuotedItemsWithSingleCommas) {
    std::vector<std::string_view> lines;
    std::string_view rest = name_data;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        // A last line without a newline gives npos, and npos + 1 wraps to 0, which would remove
        // nothing and loop for ever. So the whole rest is removed instead.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    ASSERT_EQ(lines.size(), 4u);
    for (std::string_view line : lines) {
        EXPECT_TRUE(line.starts_with(" \"")) << line;
        EXPECT_TRUE(line.ends_with("\"")) << line;
        EXPECT_EQ(line.find("\" ,"), std::string_view::npos) << line;
        // A comma inside a name, as in "HEY, NOT TOO ROUGH", is followed by a blank and a letter,
        // so it does not match this pattern.
        EXPECT_EQ(line.find(", \""), std::string_view::npos) << line;
        EXPECT_EQ(line.find(",,"), std::string_view::npos) << line;
    }
}

// Names are stored from index 1, the numbers used for episodes, levels and skills. Row 0 and
// column 0 must stay empty. The comparisons are exact, so a spelling changed in the list must be
// changed here too.
TEST(LoadNames, FillsTheTablesFromTheList) {
    NameTables t;
    DataReader reader;
    load_names(t, reader);

    EXPECT_EQ(t.episode_names[1], "KNEE DEEP IN THE DEAD");
    EXPECT_EQ(t.episode_names[3], "INFERNO");
    EXPECT_EQ(t.level_names[1][1], "HANGER");
    EXPECT_EQ(t.level_names[1][8], "PHOBOS ANAMOLY");
    EXPECT_EQ(t.level_names[2][1], "DEIMOS ANOMALY");
    EXPECT_EQ(t.level_names[3][6], "MT. EREBUS");
    EXPECT_EQ(t.level_names[3][8], "DIS");
    EXPECT_EQ(t.level_names[3][9], "WARRENS");
    // The comma belongs to the quoted item. If it split the name, each later skill would move up
    // one place.
    EXPECT_EQ(t.skill_names[2], "HEY, NOT TOO ROUGH");
    EXPECT_EQ(t.skill_names[3], "HURT ME PLENTY");
    EXPECT_EQ(t.skill_names[5], "NIGHTMARE");

    EXPECT_EQ(t.episode_names[0], "");
    EXPECT_EQ(t.skill_names[0], "");
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(t.level_names[0][i], "");
    for (std::size_t e = 0; e < 4; ++e) EXPECT_EQ(t.level_names[e][0], "");
}

TEST(LoadNames, ReadsTheWholeListAndNoMore) {
    NameTables t;
    DataReader reader;
    load_names(t, reader);
    // The position is kept in the reader, so the same reader has to be asked again: 27 + 5 = 32
    // items are gone and the 33rd read must throw.
    EXPECT_THROW(reader.read_item(), Failure) << "27 level names and 5 skill names are the whole list";
}

// A new pass starts from a fresh pass state, and so from a fresh reader.
TEST(LoadNames, EveryPassWithAFreshReaderLoadsTheSame) {
    DataReader reader;
    NameTables first;
    load_names(first, reader);
    for (int pass = 0; pass < 3; ++pass) {
        DataReader fresh;
        NameTables again;
        load_names(again, fresh);
        EXPECT_EQ(again.level_names, first.level_names);
        EXPECT_EQ(again.skill_names, first.skill_names);
    }
}

TEST(ReadItem, TheThirtyThirdReadRunsOutOfData) {
    DataReader reader;
    for (int i = 0; i < 32; ++i) reader.read_item();
    try {
        reader.read_item();
        // Reached only when the read returned normally; FAIL then ends the test.
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_FALSE(failure.message.empty());
    }
}

// The data is only viewed, not copied, so it must outlive the case; string literals do.
struct ItemCase {
    const char* name;
    std::string_view data;
    std::vector<std::string> items;
};

class ReadItemForms : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ReadItemForms, ReadsEachItem) {
    DataReader reader(GetParam().data);
    for (const std::string& item : GetParam().items) EXPECT_EQ(reader.read_item(), item);
    // Throwing right after the last item shows that the closing newline does not count as one
    // more, empty item.
    EXPECT_THROW(reader.read_item(), Failure);
}

// Unquoted items lose the blanks in front and the spaces before a comma, but "tabbed" keeps its
// trailing tab.
INSTANTIATE_TEST_SUITE_P(Forms, ReadItemForms,
                         ::testing::Values(ItemCase{"comma_in_quotes", " \"A, B\",\"C\"\n", {"A, B", "C"}},
                                           ItemCase{"unquoted", " plain  ,\ttabbed\t\n", {"plain", "tabbed\t"}},
                                           ItemCase{"quote_open_to_the_line_end",
                                                    " \"open to the end\n \"next\"\n",
                                                    {"open to the end", "next"}},
                                           ItemCase{"empty", " \"\",\"x\"\n", {"", "x"}},
                                           ItemCase{"blanks_before_the_comma", " \"a\"  ,\"b\"\n", {"a", "b"}}),
                         cases::ByName());

// The first read already throws, though the quotes around a are closed: x stands where a comma or
// the line end belongs.
TEST(ReadItem, SomethingBehindAQuotedItemIsMalformed) {
    DataReader reader(" \"a\"x,\"b\"\n");
    try {
        reader.read_item();
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_FALSE(failure.message.empty());
    }
}

}  // namespace
}  // namespace kstrlhop
