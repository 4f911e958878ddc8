// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The soak test trusts this check to tell the launcher's lines from any
// other: it has to turn away near misses as well as take every form.
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "command_forms.h"

namespace soak {
namespace {

using cases::PrintTo;

// One row of the table: a line and the answer form_of must give for it. A form of nullopt means
// that the line has to be refused, not that the result is left open.
struct FormCase {
    const char* name;
    std::string line;
    std::optional<CommandForm> form;
};

// The fixture holds no state; it only carries the row, so each line runs as a test of its own and
// one failure does not hide the rest.
class CommandFormTest : public testing::TestWithParam<FormCase> {};

// Whole optionals are compared, so a near miss taken for any form fails, and so does a good line
// given the wrong form.
TEST_P(CommandFormTest, IsToldFromTheLine) { EXPECT_EQ(form_of(GetParam().line), GetParam().form); }

// The length is chosen to meet longest_line exactly: 56 characters up to and including " -record
// ", 56 of name and 12 of " -deathmatch" make 124. One more n makes 125, which is refused for its
// length alone.
const std::string name_of_56 = std::string(56, 'n');

// The rows before the near misses cover all nine forms, so a new form needs a row there. Most near
// misses spoil a single detail of a good line, such as a digit just out of range. The two rows
// without a record name fail differently: " -record" lacks the blank that take wants, while "
// -record " is taken but leaves nothing for the name.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandFormTest,
    testing::Values(
        FormCase{"plain_doom", "doom", CommandForm::plain_doom},
        FormCase{"warp", "doom -devparm -wart 1 1 -skill 3", CommandForm::warp},
        FormCase{"warp_record", "doom -devparm -wart 3 9 -skill 5 -record my demo", CommandForm::warp_record},
        FormCase{"serial", "sersetup com4 -doom -devparm -wart 2 5 -skill 1", CommandForm::serial},
        FormCase{"serial_record", "sersetup com1 -doom -devparm -wart 1 1 -skill 1 -record x",
                 CommandForm::serial_record},
        FormCase{"serial_deathmatch", "sersetup com2 -doom -devparm -wart 1 2 -skill 3 -deathmatch",
                 CommandForm::serial_deathmatch},
        FormCase{"serial_all_124",
                 "sersetup com3 -doom -devparm -wart 1 1 -skill 1 -record " + name_of_56 + " -deathmatch",
                 CommandForm::serial_record_deathmatch},
        FormCase{"demo_list", "doomdemo.bat", CommandForm::demo_list},
        FormCase{"playdemo", "doom -playdemo DEMO1", CommandForm::playdemo},
        FormCase{"playdemo_empty_name", "doom -playdemo ", CommandForm::playdemo},
        FormCase{"name_past_ascii", "doom -playdemo \xc3\xa9t\xc3\xa9 \xe2\x96\x91", CommandForm::playdemo},
        // Near misses
        FormCase{"serial_125",
                 "sersetup com3 -doom -devparm -wart 1 1 -skill 1 -record " + name_of_56 + "n -deathmatch",
                 std::nullopt},
        FormCase{"episode_4", "doom -devparm -wart 4 1 -skill 3", std::nullopt},
        FormCase{"level_0", "doom -devparm -wart 1 0 -skill 3", std::nullopt},
        FormCase{"skill_6", "doom -devparm -wart 1 1 -skill 6", std::nullopt},
        FormCase{"com_5", "sersetup com5 -doom -devparm -wart 1 1 -skill 1", std::nullopt},
        FormCase{"empty_record_name", "doom -devparm -wart 1 1 -skill 3 -record ", std::nullopt},
        FormCase{"record_without_name", "doom -devparm -wart 1 1 -skill 3 -record", std::nullopt},
        FormCase{"deathmatch_without_serial", "doom -devparm -wart 1 1 -skill 3 -deathmatch", std::nullopt},
        FormCase{"trailing_text", "doom -devparm -wart 1 1 -skill 3x", std::nullopt},
        FormCase{"doom_with_blank", "doom ", std::nullopt}, FormCase{"playdemo_glued", "doom -playdemoX", std::nullopt},
        FormCase{"another_program", "rm -rf x", std::nullopt}, FormCase{"two_commands", "doom; doom", std::nullopt},
        FormCase{"control_code_in_name", "doom -playdemo a\nb", std::nullopt},
        FormCase{"not_utf8_in_name", "doom -playdemo \xff", std::nullopt}, FormCase{"empty", "", std::nullopt}),
    cases::ByName());

}  // namespace
}  // namespace soak
