// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The environment launched commands get on Windows: the launcher's folder
// first on PATH, nothing else changed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_name.h"
#include "platform/windows/command_environment.h"

#include <windows.h>

namespace kstrlhop::windows {
namespace {

using Entries = std::vector<std::wstring>;

// Compares whole environment lists before and after the folder is added, so the order and the
// spelling of every other entry count as much as PATH itself. The later tests check how such a
// list is laid out as one block of characters, and that the folder found for the running program
// is the one this test program lies in.
struct PathCase {
    std::string name;
    Entries environment;
    Entries expected;
};

using cases::PrintTo;

class FolderFirst : public ::testing::TestWithParam<PathCase> {};

TEST_P(FolderFirst, OnPathAndNothingElseChanges) {
    EXPECT_EQ(with_folder_first_on_path(GetParam().environment, L"C:\\Games\\kstrlhop"), GetParam().expected);
}

// The name keeps its spelling, Path or PATH, and an empty value gets no semicolon behind the
// folder. PATHEXT must not be taken for PATH; a new PATH goes right before it.
INSTANTIATE_TEST_SUITE_P(
    Commands, FolderFirst,
    ::testing::Values(
        PathCase{"AsWindowsSpellsIt",
                 {L"=C:=C:\\Users\\me", L"ComSpec=C:\\Windows\\system32\\cmd.exe", L"Path=C:\\Windows;C:\\bin",
                  L"TEMP=C:\\Temp"},
                 {L"=C:=C:\\Users\\me", L"ComSpec=C:\\Windows\\system32\\cmd.exe",
                  L"Path=C:\\Games\\kstrlhop;C:\\Windows;C:\\bin", L"TEMP=C:\\Temp"}},
        PathCase{"EmptyPath", {L"PATH="}, {L"PATH=C:\\Games\\kstrlhop"}},
        PathCase{"NoPathGoesInItsSortedPlace",
                 {L"=C:=C:\\", L"ComSpec=cmd.exe", L"PATHEXT=.COM;.EXE", L"windir=C:\\Windows"},
                 {L"=C:=C:\\", L"ComSpec=cmd.exe", L"PATH=C:\\Games\\kstrlhop", L"PATHEXT=.COM;.EXE",
                  L"windir=C:\\Windows"}},
        PathCase{"NoEnvironment", {}, {L"PATH=C:\\Games\\kstrlhop"}}),
    cases::ByName{});

TEST(EnvironmentBlock, IsEachEntryAndItsNulThenOneMore) {
    // The length is given because the literal would otherwise end at its first NUL: 3 + 1 for A=1,
    // 6 + 1 for Path=x and one closing NUL make 12.
    EXPECT_EQ(environment_block_of({L"A=1", L"Path=x"}), std::wstring(L"A=1\0Path=x\0\0", 12));
    EXPECT_EQ(environment_block_of({}), std::wstring(L"\0\0", 2));
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
    const std::wstring folder = program_folder();
    EXPECT_TRUE(folder.ends_with(L"\\tests")) << "unit tests run from build-folder\\tests";
    // The folder comes without a backslash at its end, so one is added here. The test depends on
    // the program keeping this file name.
    EXPECT_EQ(GetFileAttributesW((folder + L"\\windows_unit_tests.exe").c_str()) == INVALID_FILE_ATTRIBUTES, false);
}

}  // namespace
}  // namespace kstrlhop::windows
