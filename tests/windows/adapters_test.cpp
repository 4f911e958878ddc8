// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// doom.exe and sersetup.exe started as the launcher starts them, through
// cmd /C, with a recording stand-in for the engine: every argument arrives
// as cmd gave it, the game data and the engine are chosen by their rules,
// the network game hosts, joins or gives way, and failures are said.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "build_path.h"
#include "case_name.h"
#include "command_words.h"
#include "platform/windows/command_host.h"
#include "platform/windows/wide_text.h"
#include "process.h"
#include "test_environment.h"

namespace kstrlhop::testing {
namespace {

namespace fs = std::filesystem;
using cases::PrintTo;
using Lines = std::vector<std::string>;

struct Ran {
    DWORD status = 0;
    std::string said;  // the adapter's standard output and error
};

// The folder is named after the running test, with every character that is not a letter or digit
// turned into '-'. A parameterised test's name holds a '/', which would otherwise make a nested
// path. Whatever an earlier run left there is removed first, so an old log or old game data cannot
// change a result.
fs::path fresh_folder() {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::string safe;
    // std::isalnum is undefined for a negative char, hence the cast.
    for (char c : name) safe.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '-');
    const fs::path folder = fs::temp_directory_path() / ("kstrlhop-adapters-" + safe);
    fs::remove_all(folder);
    fs::create_directories(folder / "play");
    fs::create_directories(folder / "engine folder");
    return folder;
}

// Missing parent folders are made here, so a test can name "my wads" or "listings" without
// creating them. Binary mode keeps each \n a single byte, and the temporary stream closes at the
// end of the statement, so the file is complete before a run starts.
void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class Adapters : public ::testing::Test {
protected:
    Adapters() {
        fs::copy_file(stand_in, engine(), fs::copy_options::overwrite_existing);
        set("PATH=" + fs::path(adapters).string() + ";" + (folder / "engine folder").string() + ";" +
            own_variable("PATH"));
        set("KSTRLHOP_ENGINE=" + engine().string());
        set("KSTRLHOP_FAKE_ENGINE_LOG=" + (folder / "engine.log").string());
    }
    ~Adapters() override {
        // With an error_code the removal reports failure instead of throwing. Windows refuses to
        // delete a file still in use, and an exception leaving a destructor would end the whole
        // test program.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path engine() const { return folder / "engine folder" / "engine.exe"; }
    fs::path play() const { return folder / "play"; }
    // Entries are appended, not replaced. A test that sets KSTRLHOP_ENGINE again leaves the
    // constructor's entry in the list and relies on the later one winning, and the change reaches
    // just the runs started after it.
    void set(const std::string& entry) { changes.push_back(entry); }

    // `line` through cmd /C as the launcher runs it, in the play folder.
    Ran run(const std::string& line) {
        const std::wstring interpreter = windows::wide_from_utf8(windows::system_command_interpreter());
        const std::wstring command_line = windows::interpreter_command_line(interpreter, windows::wide_from_utf8(line));
        const std::optional<adapters::Captured> ran =
            adapters::run_captured(interpreter, std::wstring(adapters::arguments_of(command_line)),
                                   {environment_with(changes), play().wstring()});
        if (!ran) {
            // The failure is recorded without leaving the test, because this method returns a
            // value. The caller carries on with status 0 and empty text, so its own checks may
            // still pass while the test as a whole fails.
            ADD_FAILURE() << "cmd did not start";
            return {};
        }
        return Ran{ran->status, ran->output};
    }

    // What the stand-in logged, one line per run, and the log emptied.
    Lines engine_runs() {
        // A log that does not exist yields an empty list, which is how the tests prove that
        // nothing was started. Because the log is removed, each call returns the runs since the
        // previous call.
        Lines lines;
        std::ifstream log(folder / "engine.log");
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        // The stream has to be closed first, as Windows will not remove a file that is open this
        // way.
        log.close();
        fs::remove(folder / "engine.log");
        return lines;
    }

    static constexpr const char* stand_in = KSTRLHOP_ENGINE_STAND_IN;
    // The member shares its name with the namespace used in run(). That works because lookup
    // before :: ignores data members, so adapters::run_captured still finds the namespace.
    static constexpr const char* adapters = KSTRLHOP_ADAPTERS_DIR;

    fs::path folder = fresh_folder();
    std::vector<std::string> changes;
};

// Lines that name their game data, so that doom adds nothing, through cmd
// to the stand-in itself and through doom to it.
struct PassCase {
    std::string name;
    std::string arguments;
    // The log's form for one run: each argument in its own brackets, so that blanks inside an
    // argument, and an empty argument as [], stay visible.
    std::string engine_got;
};

class PassedOn : public Adapters, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassedOn, EveryArgumentArrivesAsCmdGaveItToTheEngineItself) {
    run("engine " + GetParam().arguments);
    const Lines direct = engine_runs();
    ASSERT_EQ(direct, Lines{GetParam().engine_got}) << "cmd itself";
    const Ran through_doom = run("doom " + GetParam().arguments);
    EXPECT_EQ(engine_runs(), direct) << through_doom.said;
    EXPECT_EQ(through_doom.status, 0u) << through_doom.said;
    EXPECT_EQ(through_doom.said, "");
}

// Examples of what cmd does before a program sees the line: x^^y arrives as x^y, but the caret in
// "^" is quoted and stays. In "50% 100%x" the text between the percent signs names no variable, so
// cmd leaves it as typed.
INSTANTIATE_TEST_SUITE_P(
    Adapters, PassedOn,
    ::testing::Values(PassCase{"Equals", "-iwad g.wad -record a=b", "[-iwad][g.wad][-record][a=b]"},
                      PassCase{"SemicolonsAndCommas", "-iwad g.wad -record a;b,c d,", "[-iwad][g.wad][-record][a;b,c][d,]"},
                      PassCase{"Percent", "-iwad g.wad -record 50% 100%x", "[-iwad][g.wad][-record][50%][100%x]"},
                      PassCase{"Carets", "-iwad g.wad -record x^^y \"^\"", "[-iwad][g.wad][-record][x^y][^]"},
                      PassCase{"Ampersands", "-iwad g.wad -record \"a&b\" x^&y", "[-iwad][g.wad][-record][a&b][x&y]"},
                      PassCase{"Blanks", "-iwad \"my g.wad\"   -record  \"my demo\" ",
                               "[-iwad][my g.wad][-record][my demo]"},
                      PassCase{"QuotesAndBackslashes", "-iwad g.wad -record \"say \\\"hi\\\"\" C:\\dir\\ \"\"",
                               "[-iwad][g.wad][-record][say \"hi\"][C:\\dir\\][]"}),
    cases::ByName{});

// The first -wart is an option and becomes -warp, while the one after -record is the demo's name
// and must stay. Each later step adds a file without removing the earlier ones, so the new choice
// shows which place and name come first.
TEST_F(Adapters, DoomSpellsWartAsWarpAndAddsTheGameDataFound) {
    write_file(play() / "freedoom1.wad", "IWAD");
    const Ran played = run("doom -devparm -wart 2 5 -skill 4 -record -wart");
    EXPECT_EQ(played.status, 0u) << played.said;
    EXPECT_EQ(engine_runs(), Lines{"[-devparm][-warp][2][5][-skill][4][-record][-wart][-iwad][" +
                                   (play() / "freedoom1.wad").string() + "]"});

    // doom.wad, in any case, before freedoom1.wad, from DOOMWADDIR; doom1.wad
    // beside the engine before freedoom1.wad here.
    write_file(folder / "engine folder" / "doom1.wad", "IWAD");
    run("doom -warp 1 1");
    EXPECT_EQ(engine_runs(), Lines{"[-warp][1][1][-iwad][" + (folder / "engine folder" / "doom1.wad").string() + "]"});
    write_file(folder / "my wads" / "DOOM.WAD", "IWAD");
    set("DOOMWADDIR=" + (folder / "my wads").string());
    run("doom -warp 1 1");
    // The file on disk is DOOM.WAD, yet the engine is given doom.wad: Windows finds it in either
    // case, and the path carries the adapter's own spelling.
    EXPECT_EQ(engine_runs(), Lines{"[-warp][1][1][-iwad][" + (folder / "my wads" / "doom.wad").string() + "]"});
}

// A line run with `changes` to the environment, the status it ends with and
// what is said.
struct OutcomeCase {
    std::string name;
    std::string line;
    // Added after the fixture's own entries, so that "KSTRLHOP_ENGINE=" empties the engine the
    // constructor named.
    std::vector<std::string> changes;
    DWORD status;
    std::string said;
};

class Outcomes : public Adapters, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    // The case's line with its changes, Freedoom's data in the play folder;
    // its status checked.
    Ran run_case() {
        // With game data present, a refusal must come from the case itself and not from missing
        // data.
        write_file(play() / "freedoom1.wad", "IWAD");
        for (const std::string& change : GetParam().changes) set(change);
        const Ran ran = run(GetParam().line);
        EXPECT_EQ(ran.status, GetParam().status) << ran.said;
        return ran;
    }
};

class Refused : public Outcomes {};

// The expected text needs to be just a part of what is printed, but the engine's log must be
// empty. In the table the status is 9009 where no engine is found and 1 for the other refusals.
TEST_P(Refused, StartNothingAndSayWhy) {
    const Ran refused = run_case();
    EXPECT_NE(refused.said.find(GetParam().said), std::string::npos) << refused.said;
    EXPECT_EQ(engine_runs(), Lines{});
    std::size_t start = 0;
    for (std::size_t end = refused.said.find('\n'); end != std::string::npos; end = refused.said.find('\n', start)) {
        // The measured length runs up to \n and so includes the \r before it: a full line of 80
        // columns counts 81.
        EXPECT_LE(end - start, 81u) << "within 80 columns: " << refused.said.substr(start, end - start);
        start = end + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, Refused,
    ::testing::Values(
        OutcomeCase{"EnterAloneAtFilename", "doom -playdemo ", {}, 1,
                    "doom (kstrlhop adapter): no demo was named after -playdemo; nothing started"},
        OutcomeCase{"IwadWithoutAName", "doom -warp 1 1 -iwad", {}, 1, "no game data was named after -iwad"},
        OutcomeCase{"EngineNotFound", "doom -warp 1 1", {"KSTRLHOP_ENGINE=no-such-engine.exe"}, 9009,
                    "KSTRLHOP_ENGINE names an engine that is not found:\r\n  no-such-engine.exe"},
        OutcomeCase{"EngineIsTheAdapter", "doom -warp 1 1", {"KSTRLHOP_ENGINE=doom"}, 1,
                    "KSTRLHOP_ENGINE names this adapter itself:"},
        OutcomeCase{"EngineIsTheOtherAdapter", "doom -warp 1 1", {"KSTRLHOP_ENGINE=sersetup.exe"}, 1,
                    "KSTRLHOP_ENGINE names this adapter itself:"},
        OutcomeCase{"NoEngineAtAll", "doom -warp 1 1", {"KSTRLHOP_ENGINE="}, 9009,
                    "no DOOM engine is found; put chocolate-doom.exe"},
        OutcomeCase{"SersetupWithoutADemoName", "sersetup com1 -doom -devparm -wart 1 1 -skill 3 -record", {}, 1,
                    "sersetup (kstrlhop adapter): no demo was named after -record; nothing started"}),
    cases::ByName{});

// The play folder is left without any wad here, unlike in run_case().
TEST_F(Adapters, WithoutGameDataTheMessageSaysWhereToPutIt) {
    const Ran refused = run("doom -warp 1 1");
    EXPECT_EQ(refused.status, 1u);
    EXPECT_NE(refused.said.find("doom (kstrlhop adapter): found no game data to play;\r\n"
                                "  it looks for doom.wad, doom1.wad and freedoom1.wad beside the engine,"),
              std::string::npos)
        << refused.said;
    EXPECT_NE(refused.said.find("https://freedoom.github.io"), std::string::npos) << refused.said;
    EXPECT_EQ(engine_runs(), Lines{});
}

// The engine's path holds a blank, and the quotes around it are part of the variable's value, so
// the adapter has to take them off. The second half empties the variable and puts
// chocolate-doom.exe in a folder on PATH; without that copy the same setting is the NoEngineAtAll
// case.
TEST_F(Adapters, TheEngineIsKstrlhopEngineInQuotesOrChocolateDoomOnPath) {
    write_file(play() / "freedoom1.wad", "IWAD");
    set("KSTRLHOP_ENGINE=\"" + engine().string() + "\"");
    EXPECT_EQ(run("doom -warp 1 1").status, 0u);
    EXPECT_EQ(engine_runs().size(), 1u) << "a quoted path with a blank in it";

    fs::copy_file(stand_in, folder / "engine folder" / "chocolate-doom.exe");
    set("KSTRLHOP_ENGINE=");
    const Ran played = run("doom -warp 1 1");
    EXPECT_EQ(played.status, 0u) << played.said;
    EXPECT_EQ(engine_runs().size(), 1u) << played.said;
}

TEST_F(Adapters, AnEngineThatRunsDoomAgainIsRefused) {
    write_file(play() / "freedoom1.wad", "IWAD");
    set("KSTRLHOP_FAKE_RUN=" + (fs::path(adapters) / "doom.exe").string());
    set("KSTRLHOP_FAKE_RUN_ARGUMENTS=-warp 1 1");
    const Ran looped = run("doom -warp 1 1");
    EXPECT_NE(looped.said.find("started this adapter again;"), std::string::npos) << looped.said;
    EXPECT_EQ(engine_runs().size(), 1u) << "the engine ran once, its doom did not start it again";
}

class Ends : public Outcomes {};

TEST_P(Ends, WithTheEnginesStatusButARecordedDemoEndsWell) {
    const Ran ended = run_case();
    // An empty text means that nothing at all may be printed. It needs its own branch because
    // find("") succeeds on any string and would check nothing.
    if (GetParam().said.empty()) {
        EXPECT_EQ(ended.said, "");
    } else {
        EXPECT_NE(ended.said.find(GetParam().said), std::string::npos) << ended.said;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Adapters, Ends,
    ::testing::Values(OutcomeCase{"Status3", "doom -warp 1 1", {"KSTRLHOP_FAKE_STATUS=3"}, 3,
                              "doom (kstrlhop adapter): engine.exe ended with status 3\r\n"},
                      OutcomeCase{"RecordedDemo", "doom -warp 1 1 -record run", {"KSTRLHOP_FAKE_RECORDS=1"}, 0, ""},
                      OutcomeCase{"Status255WithoutADemo", "doom -warp 1 1 -record run", {"KSTRLHOP_FAKE_STATUS=255"}, 255,
                              " ended with status 255\r\n"}),
    cases::ByName{});

// sersetup: the listings the stand-in prints for its searches, one after
// the other.
class Serial : public Adapters {
protected:
    Serial() {
        write_file(play() / "freedoom1.wad", "IWAD");
        set("KSTRLHOP_FAKE_LISTINGS=" + (folder / "listings").string());
    }
    // Listing n answers the n-th search of a test. An empty `servers` leaves the heading and the
    // closing line, which is a search that worked and found no game.
    void listing(int n, const std::string& servers) {
        write_file(folder / "listings" / ("listing-" + std::to_string(n) + ".txt"),
                   "Searching for servers on the local LAN ...\n" + servers + "server(s) found.\n");
    }
    // What must reach the engine from `line`: com2 and -doom are dropped, -wart becomes -warp and
    // the game data is added at the end. Hosting and joining options go in front of it.
    std::string game() const {
        return "[-devparm][-warp][1][1][-skill][3][-iwad][" + (play() / "freedoom1.wad").string() + "]";
    }
    static constexpr const char* line = "sersetup com2 -doom -devparm -wart 1 1 -skill 3";
};

// A run of the stand-in as it hosted: its token.
std::string hosted_token(const std::string& run) {
    constexpr std::string_view start = "[-privateserver][-nodes][2][-servername][kstrlhop ";
    if (!run.starts_with(start)) return {};
    return run.substr(start.size(), run.find(']', start.size()) - start.size());
}

TEST_F(Serial, WithNoGameWaitingItHostsOneForTwoAndSearchesWhileItWaits) {
    listing(1, "");
    set("KSTRLHOP_FAKE_HOLD_MS=1500");
    const Ran hosted = run(line);
    EXPECT_EQ(hosted.status, 0u) << hosted.said;
    EXPECT_NE(hosted.said.find("sersetup (kstrlhop adapter): COM2 is the local network here;"), std::string::npos)
        << hosted.said;
    EXPECT_NE(hosted.said.find("no game waits; hosting one for the other player;"), std::string::npos) << hosted.said;
    const Lines runs = engine_runs();
    ASSERT_GE(runs.size(), 3u);
    EXPECT_EQ(runs[0], "[-localsearch]");
    const std::string token = hosted_token(runs[1]);
    EXPECT_FALSE(token.empty()) << runs[1];
    // The token is not known beforehand, so it is read from the run and put back. The comparison
    // then proves that the line holds nothing else.
    EXPECT_EQ(runs[1], "[-privateserver][-nodes][2][-servername][kstrlhop " + token + "]" + game());
    EXPECT_EQ(runs[2], "[-localsearch]") << "searching while the hosted game waits";
}

// The lower token, 41, is on the second row, so simply taking the first row would fail.
TEST_F(Serial, AWaitingGameIsJoinedTheLowestTokenFirst) {
    listing(1,
            "   12 10.0.0.7:2342      1/4 (Doom 1) kstrlhop 900\n"
            "    3 10.0.0.9:2342      1/4 (Doom 1) kstrlhop 41\n");
    const Ran joined = run(line);
    EXPECT_EQ(joined.status, 0u) << joined.said;
    EXPECT_NE(joined.said.find("joining the game waiting at 10.0.0.9:2342;"), std::string::npos) << joined.said;
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // inside the braces.
    EXPECT_EQ(engine_runs(), (Lines{"[-localsearch]", "[-connect][10.0.0.9:2342]" + game()}));
}

TEST_F(Serial, AHostGivesWayToAWaitingGameWithALowerToken) {
    listing(1, "");
    // The host's own token cannot be known here, so the waiting game gets 0, which no non-negative
    // token undercuts.
    listing(2, "    3 10.0.0.3:2342      1/4 (Doom 1) kstrlhop 0\n");
    set("KSTRLHOP_FAKE_HOLD_MS=60000");
    const Ran merged = run(line);
    EXPECT_EQ(merged.status, 0u) << merged.said;
    EXPECT_NE(merged.said.find("joining the game hosted at 10.0.0.3:2342,"), std::string::npos) << merged.said;
    const Lines runs = engine_runs();
    ASSERT_EQ(runs.size(), 4u) << merged.said;
    EXPECT_FALSE(hosted_token(runs[1]).empty()) << runs[1];
    EXPECT_EQ(runs[2], "[-localsearch]");
    EXPECT_EQ(runs[3], "[-connect][10.0.0.3:2342]" + game());
}

// The search ends with status 0 but prints no listing, so the output has to decide. The file is
// written directly because listing() would add the usual heading. The single logged run shows that
// no game was hosted or joined afterwards.
TEST_F(Serial, AnEngineThatCannotSearchIsSaidSo) {
    write_file(folder / "listings" / "listing-1.txt", "Unknown option: -localsearch\n");
    const Ran refused = run(line);
    EXPECT_EQ(refused.status, 1u);
    EXPECT_NE(refused.said.find("cannot search the local network (status 0);"), std::string::npos) << refused.said;
    EXPECT_EQ(engine_runs(), Lines{"[-localsearch]"});
}

}  // namespace
}  // namespace kstrlhop::testing
