// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"

#include <random>
#include <string>
#include <vector>

#include "dos/cp437.h"
#include "platform/posix/key_decoder.h"
#include "shown_presses.h"

namespace kstrlhop::posix {
namespace {

using cases::PrintTo;
using kstrlhop::shown;

using namespace std::string_literals;
using Presses = std::vector<KeyPress>;

const KeyPress esc = character(27);
// A press for input with no code page 437 character: the flag is set and the text stays empty,
// which is what well_formed checks for further down.
const KeyPress unmappable = [] {
    KeyPress press;
    press.unmappable = true;
    return press;
}();

// More than the longest sequence the decoder collects, far less than it is fed.
constexpr std::size_t max_pending = 80;

// The list is new for each call, so it holds just the presses that these bytes completed. Bytes
// still waiting stay in the decoder and affect the next call.
Presses fed(KeyDecoder& keys, std::string_view bytes) {
    Presses out;
    keys.feed(bytes, out);
    return out;
}

// Stands for the moment when no more bytes came in time: whatever the decoder still holds is
// settled now, as keys or as nothing.
Presses timed_out(KeyDecoder& keys) {
    Presses out;
    keys.time_out(out);
    return out;
}

// The bytes are a std::string because the Ctrl+Space case is a single NUL, which a plain C string
// would lose.
struct Case {
    const char* name;
    std::string bytes;
    Presses presses;
};

class TerminalBytes : public testing::TestWithParam<Case> {};

// Complete input gives its presses at once, with nothing left waiting.
TEST_P(TerminalBytes, GiveTheirPresses) {
    KeyDecoder keys;
    EXPECT_EQ(shown(fed(keys, GetParam().bytes)), shown(GetParam().presses));
    EXPECT_FALSE(keys.incomplete());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    KeyDecoder, TerminalBytes,
    testing::Values(
        // xterm
        Case{"xterm_F1", "\x1bOP", {extended_key(59, 59)}},
        Case{"xterm_Shift_F1", "\x1b[1;2P", {extended_key(84, 59, shift)}},
        Case{"xterm_Ctrl_F10", "\x1b[21;5~", {extended_key(103, 68, ctrl)}},
        Case{"xterm_Alt_F2", "\x1b[1;3Q", {extended_key(105, 60, alt)}},
        Case{"Ctrl_Shift_F1_has_Ctrls_code", "\x1b[1;6P", {extended_key(94, 59, ctrl | shift)}},
        Case{"Alt_outranks_Ctrl", "\x1b[1;7S", {extended_key(107, 62, alt | ctrl)}},
        Case{"xterm_F11", "\x1b[23~", {extended_key(133, 133)}},
        Case{"xterm_Shift_F12", "\x1b[24;2~", {extended_key(136, 134, shift)}},
        Case{"xterm_Alt_F12", "\x1b[24;3~", {extended_key(140, 134, alt)}},
        Case{"old_xterm_Shift_F1", "\x1bO2P", {extended_key(84, 59, shift)}},
        Case{"arrows_CSI", "\x1b[A\x1b[B\x1b[C\x1b[D",
             {extended_key(72, 72), extended_key(80, 80), extended_key(77, 77), extended_key(75, 75)}},
        Case{"arrows_SS3", "\x1bOA\x1bOB\x1bOC\x1bOD",
             {extended_key(72, 72), extended_key(80, 80), extended_key(77, 77), extended_key(75, 75)}},
        Case{"home_end_both_forms", "\x1b[H\x1bOH\x1b[F\x1bOF",
             {extended_key(71, 71), extended_key(71, 71), extended_key(79, 79), extended_key(79, 79)}},
        Case{"Shift_Right_is_Right", "\x1b[1;2C", {extended_key(77, 77, shift)}},
        Case{"Ctrl_Left", "\x1b[1;5D", {extended_key(115, 75, ctrl)}},
        Case{"Alt_Up", "\x1b[1;3A", {extended_key(152, 72, alt)}},
        Case{"Ctrl_Page_Up", "\x1b[5;5~", {extended_key(132, 73, ctrl)}},
        Case{"Alt_Del", "\x1b[3;3~", {extended_key(163, 83, alt)}},
        Case{"Shift_Tab", "\x1b[Z", {extended_key(15, 15, shift)}},
        Case{"keypad_enter", "\x1bOM", {character(13)}},
        // VT220
        Case{"vt220_F1", "\x1b[11~", {extended_key(59, 59)}},
        Case{"vt220_F5_F6", "\x1b[15~\x1b[17~", {extended_key(63, 63), extended_key(64, 64)}},
        Case{"vt220_F10", "\x1b[21~", {extended_key(68, 68)}},
        Case{"vt220_Ins_Del", "\x1b[2~\x1b[3~", {extended_key(82, 82), extended_key(83, 83)}},
        Case{"vt220_PgUp_PgDn", "\x1b[5~\x1b[6~", {extended_key(73, 73), extended_key(81, 81)}},
        // VT220 F13-F20: Shift+F3-F10 on PC keyboards; F11 stays F11
        Case{"vt220_F13_is_Shift_F3", "\x1b[25~", {extended_key(86, 61, shift)}},
        Case{"vt220_F16_is_Shift_F6", "\x1b[29~", {extended_key(89, 64, shift)}},
        Case{"vt220_F20_is_Shift_F10", "\x1b[34~", {extended_key(93, 68, shift)}},
        Case{"vt220_F11_is_F11", "\x1b[23~", {extended_key(133, 133)}},
        // rxvt: $ Shift, ^ Ctrl, @ Ctrl+Shift, Esc before a key for Alt
        Case{"rxvt_Ctrl_F1", "\x1b[11^", {extended_key(94, 59, ctrl)}},
        Case{"rxvt_Ctrl_F10", "\x1b[21^", {extended_key(103, 68, ctrl)}},
        Case{"rxvt_Ctrl_Shift_F10", "\x1b[34^", {extended_key(103, 68, ctrl | shift)}},
        Case{"rxvt_Ctrl_Shift_F3", "\x1b[25^", {extended_key(96, 61, ctrl | shift)}},
        Case{"rxvt_Shift_F11", "\x1b[23$", {extended_key(135, 133, shift)}},
        Case{"rxvt_Ctrl_Shift_F12", "\x1b[24@", {extended_key(138, 134, ctrl | shift)}},
        Case{"rxvt_Ctrl_Home", "\x1b[7^", {extended_key(119, 71, ctrl)}},
        Case{"rxvt_Shift_Insert", "\x1b[2$", {extended_key(82, 82, shift)}},
        Case{"rxvt_Alt_F1", "\x1b\x1b[11~", {extended_key(104, 59, alt)}},
        Case{"rxvt_Alt_Shift_F10", "\x1b\x1b[34~", {extended_key(113, 68, alt | shift)}},
        Case{"rxvt_Alt_Up", "\x1b\x1b[A", {extended_key(152, 72, alt)}},
        Case{"Esc_before_xterm_F1_is_Alt_F1", "\x1b\x1bOP", {extended_key(104, 59, alt)}},
        Case{"Esc_before_Alt_a_is_Esc", "\x1b\x1b" "a", {esc, extended_key(30, 30, alt)}},
        Case{"Esc_before_unknown_is_Esc", "\x1b\x1b[99~x", {esc, character('x')}},
        // Linux console
        Case{"linux_F1", "\x1b[[A", {extended_key(59, 59)}},
        Case{"linux_F5", "\x1b[[E", {extended_key(63, 63)}},
        Case{"linux_Home_End", "\x1b[1~\x1b[4~", {extended_key(71, 71), extended_key(79, 79)}},
        // Single bytes
        Case{"DEL_is_Backspace", "\x7f", {character(8)}},
        Case{"ctrl_H_is_Backspace", "\x08", {character(8)}},
        Case{"CR_is_Enter", "\r", {character(13)}},
        Case{"lone_LF_stays", "\n", {character(10)}},
        Case{"Ctrl_C", "\x03", {character(3)}},
        Case{"Ctrl_Space", "\0"s, {extended_key(3, 3)}},
        Case{"text_around_a_key", "ab\x1b[Acd",
             {character('a'), character('b'), extended_key(72, 72), character('c'), character('d')}},
        // UTF-8
        Case{"e_acute", "é", {character(0x82)}},
        Case{"euro_unmappable", "€x", {unmappable, character('x')}},
        Case{"bad_continuation", "\xC3(", {unmappable, character('(')}},
        Case{"cut_short_character", "\xE2\x82" "A", {unmappable, character('A')}},
        Case{"stray_bytes", "\xFF\x80", {unmappable, unmappable}},
        Case{"surrogate", "\xED\xA0\x80", {unmappable, unmappable, unmappable}},
        Case{"overlong_two_bytes", "\xC0\xAF", {unmappable, unmappable}},
        Case{"overlong_three_bytes", "\xE0\x80\xAF", {unmappable, unmappable, unmappable}},
        Case{"past_U_10FFFF", "\xF4\x90\x80\x80", {unmappable, unmappable, unmappable, unmappable}},
        Case{"lone_continuation", "\x82" "a", {unmappable, character('a')}},
        // Alt
        Case{"Alt_a", "\x1b" "a", {extended_key(30, 30, alt)}},
        Case{"Alt_Shift_Z", "\x1bZ", {extended_key(44, 44, alt | shift)}},
        Case{"Alt_1_and_0", "\x1b" "1\x1b" "0", {extended_key(120, 2, alt), extended_key(129, 11, alt)}},
        Case{"Alt_other_is_Esc_and_char", "\x1b;", {esc, character(';')}},
        Case{"bracketed_paste_markers_dropped", "\x1b[200~hi\x1b[201~", {character('h'), character('i')}}),
    cases::ByName());
// clang-format on

const std::vector<std::string> whole_sequences = {
    "\x1b[1;2P",
    "\x1b[21;5~",
    "\x1b[[E",
    "\x1bOP",
    "\x1bO2Q",
    "\x1b"
    "a",
    "é",
    "░",
    "\x1b[24;2~",
    "\x1b[23$",
    "\x1b[34^",
    "\x1b\x1b[21~",
    "\x1b\x1bOP",
};

// The sequence is first fed in one go to get the expected press, then byte by byte to a second
// decoder. It has to give exactly one press, or the loop could not demand silence until the last
// byte.
TEST(KeyDecoder, SequenceSplitAcrossFeedsGivesTheSamePress) {
    for (const std::string& bytes : whole_sequences) {
        KeyDecoder whole;
        const Presses expected = fed(whole, bytes);
        ASSERT_EQ(expected.size(), 1u);
        KeyDecoder split;
        Presses got;
        // Stops one byte short of the end. For ESC [ 1 ; 2 P the first five feeds must give
        // nothing and leave the decoder waiting; the sixth then gives Shift+F1. The same holds for
        // é, which is two bytes in UTF-8.
        for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
            EXPECT_TRUE(fed(split, bytes.substr(i, 1)).empty()) << bytes;
            EXPECT_TRUE(split.incomplete()) << bytes;
        }
        got = fed(split, bytes.substr(bytes.size() - 1));
        EXPECT_EQ(shown(got), shown(expected)) << testing::PrintToString(bytes);
    }
}

// A single ESC could be the key or the start of a sequence. Only the time-out can decide, so the
// caller must look at incomplete() and call time_out() when nothing follows.
TEST(KeyDecoder, LoneEscapeWaitsThenIsTheEscKey) {
    KeyDecoder keys;
    EXPECT_TRUE(fed(keys, "\x1b").empty());
    EXPECT_TRUE(keys.incomplete());
    EXPECT_EQ(shown(timed_out(keys)), shown({esc}));
    EXPECT_FALSE(keys.incomplete());
}

TEST(KeyDecoder, TwoEscapesAreTwoEscKeys) {
    KeyDecoder keys;
    // The second may start Alt and a key's sequence: both wait.
    EXPECT_TRUE(fed(keys, "\x1b\x1b").empty());
    EXPECT_TRUE(keys.incomplete());
    EXPECT_EQ(shown(timed_out(keys)), shown({esc, esc}));
    // At most one Esc can stand for Alt in front of a sequence. With a third one the first can no
    // longer belong to anything, so it is given out at once and the other two go on waiting.
    EXPECT_EQ(shown(fed(keys, "\x1b\x1b\x1b")), shown({esc}));
    EXPECT_EQ(shown(timed_out(keys)), shown({esc, esc}));
}

// Esc pressed before a key: the time-out comes between them, so the key is
// not spoiled and gets no Alt.
TEST(KeyDecoder, EscapeBeforeAKeyThatComesLaterIsTheEscKey) {
    KeyDecoder keys;
    EXPECT_TRUE(fed(keys, "\x1b").empty());
    EXPECT_EQ(shown(timed_out(keys)), shown({esc}));
    // Had the first Esc still been held, these bytes would have read as ESC ESC [ A, which is
    // Alt+Up.
    EXPECT_EQ(shown(fed(keys, "\x1b[A")), shown({extended_key(72, 72)}));
}

// The counterpart of the test above: with no time-out in between, it does not matter that the two
// bytes came in separate reads, and the pair is Alt+X.
TEST(KeyDecoder, EscapeAndALetterInTwoReadsBeforeTheTimeOutIsAlt) {
    KeyDecoder keys;
    EXPECT_TRUE(fed(keys, "\x1b").empty());
    EXPECT_EQ(shown(fed(keys, "x")), shown({extended_key(45, 45, alt)}));
}

// Fragments of sequences are dropped whole, never guessed at: no Esc, no
// parameter bytes as typing, no key. Decoding goes on afterwards.
TEST(KeyDecoder, FragmentCutShortByTheTimeOutIsDropped) {
    for (const std::string fragment : {"\x1b[", "\x1b[1;", "\x1b[1;5", "\x1b[21", "\x1bO", "\x1bO2", "\x1b[["}) {
        KeyDecoder keys;
        EXPECT_TRUE(fed(keys, fragment).empty()) << testing::PrintToString(fragment);
        EXPECT_TRUE(keys.incomplete());
        EXPECT_EQ(shown(timed_out(keys)), "") << testing::PrintToString(fragment);
        EXPECT_FALSE(keys.incomplete());
        // The fragment must leave no trace. If ESC [ were still held, this x would be taken as its
        // final byte and lost.
        EXPECT_EQ(shown(fed(keys, "x")), shown({character('x')}));
    }
}

// One decoder serves all four lines, so each line also shows that the one before left nothing
// behind. The interrupting byte itself is never lost: a new ESC starts its own sequence, Enter and
// Backspace act as keys, and the first byte of é begins a character.
TEST(KeyDecoder, FragmentInterruptedByAnotherByteIsDropped) {
    KeyDecoder keys;
    EXPECT_EQ(shown(fed(keys, "\x1b[1;\x1b[B")), shown({extended_key(80, 80)}));
    EXPECT_EQ(shown(fed(keys, "\x1b[2\r")), shown({character(13)}));
    EXPECT_EQ(shown(fed(keys, "\x1bO\x7f")), shown({character(8)}));
    EXPECT_EQ(shown(fed(keys, "\x1b[é")), shown({character(0x82)}));
}

TEST(KeyDecoder, UnknownCompleteSequenceIsDropped) {
    for (const std::string unknown :
         {"\x1b[99~", "\x1b[35~", "\x1b[22~", "\x1b[<0;10;5M", "\x1b[?1;2c", "\x1b[1;99A", "\x1b[5;2;3~", "\x1b[2;5A",
          "\x1b[1 q", "\x1bOz", "\x1b[[Z", "\x1b[99999999999~", "\x1b[11;5^", "\x1b[?1;2$y", "\x1b[1;2$y"}) {
        KeyDecoder keys;
        // The x behind the sequence checks where it ends. Stopping too early would let leftover
        // bytes through as typing, and stopping too late would swallow the x.
        EXPECT_EQ(shown(fed(keys, unknown + "x")), shown({character('x')})) << testing::PrintToString(unknown);
    }
}

TEST(KeyDecoder, OverlongSequenceIsSkippedToItsEnd) {
    KeyDecoder keys;
    // With 64 digits the sequence is longer than what is collected, yet its final ~ is still
    // recognised, so only the x comes through.
    EXPECT_EQ(shown(fed(keys, "\x1b[" + std::string(64, '1') + "~x")), shown({character('x')}));

    // Arriving in pieces, far longer than anything kept.
    EXPECT_TRUE(fed(keys, "\x1b[").empty());
    // This feeds 100,000 bytes without an end. The decoder must keep saying that it is incomplete,
    // so that the caller's time-out still applies, while the bytes it holds stay within the limit.
    for (int i = 0; i < 1000; ++i) {
        EXPECT_TRUE(fed(keys, std::string(100, ';')).empty());
        ASSERT_TRUE(keys.incomplete());
        ASSERT_LE(keys.pending_bytes(), max_pending);
    }
    // P ends the skipped sequence and must not be read as F1; the y after it is ordinary typing.
    EXPECT_EQ(shown(fed(keys,
                        "P"
                        "y")),
              shown({character('y')}));

    // A control byte breaks off a sequence even while it is being skipped, and still counts as a
    // key: the carriage return is Enter.
    EXPECT_EQ(shown(fed(keys, "\x1b[" + std::string(80, '2') + "\r")), shown({character(13)}));

    // Cut short by the time-out: what comes next is not taken for its end.
    EXPECT_TRUE(fed(keys, "\x1b[" + std::string(80, '3')).empty());
    EXPECT_TRUE(timed_out(keys).empty());
    EXPECT_FALSE(keys.incomplete());
    // The time-out has to end the skipping too. Otherwise this z would pass for the final byte of
    // the old sequence and vanish.
    EXPECT_EQ(shown(fed(keys, "z")), shown({character('z')}));
}

// The table holds the strings from a terminal's own description. They win over the built-in ones,
// except for single bytes, which keep their built-in meaning.
TEST(KeyDecoder, TerminalTableComesBeforeTheBuiltInSequences) {
    KeyDecoder keys({
        {"\x1b[25~", function_key(1, shift)},                 // a string the built-in sequences drop
        {"\x1bOP", function_key(2)},                          // overrides the built-in F1
        {"\x1bOPQ", function_key(3)},                         // longest match wins
        {"\x1b[2$", editing_key(EditingKey::insert, shift)},  // rxvt: no final byte of its own
        {"\x7f", editing_key(EditingKey::del)},               // one byte: taken for Backspace still
    });
    EXPECT_EQ(shown(fed(keys, "\x1b[25~")), shown({extended_key(84, 59, shift)}));
    EXPECT_EQ(shown(fed(keys, "\x1bOPQ")), shown({extended_key(61, 61)}));
    EXPECT_EQ(shown(fed(keys, "\x1b[2$")), shown({extended_key(82, 82, shift)}));
    EXPECT_EQ(shown(fed(keys, "\x7f")), shown({character(8)}));

    // ESC O P is now both a whole key and the start of ESC O P Q, so the decoder has to wait. A
    // time-out gives the shorter key, F2, where an unknown fragment would have been dropped.
    EXPECT_TRUE(fed(keys, "\x1bOP").empty());
    EXPECT_TRUE(keys.incomplete());
    EXPECT_EQ(shown(timed_out(keys)), shown({extended_key(60, 60)}));
    // The x rules out the longer string, so F2 is given without a time-out and the x follows as
    // its own press.
    EXPECT_EQ(shown(fed(keys, "\x1bOPx")), shown({extended_key(60, 60), character('x')}));
}

// Code page 437 is typed as its glyphs: each one's UTF-8 form is its byte.
TEST(KeyDecoder, EveryHighByteTypedAsItsGlyphIsThatByte) {
    KeyDecoder keys;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        // For example, 0x82 becomes é, the bytes C3 A9, and must come back as 0x82. This works for
        // all 128 values only while no two of them share a glyph.
        EXPECT_EQ(shown(fed(keys, cp437_to_utf8(std::string(1, static_cast<char>(byte))))), shown({character(byte)}))
            << std::hex << b;
    }
    EXPECT_FALSE(keys.incomplete());
}

// The bytes C3 A9 would be one é in UTF-8; here they are two characters, and nothing waits for a
// continuation byte.
TEST(KeyDecoder, InAnEightBitSetEveryHighByteIsACharacter) {
    KeyDecoder keys({}, Charset::eight_bit);
    EXPECT_EQ(shown(fed(keys, "\x82\xC3\xA9\xFF")),
              shown({character(0x82), character(0xC3), character(0xA9), character(0xFF)}));
    EXPECT_FALSE(keys.incomplete());
}

// The C locale: nothing past ASCII is taken. A UTF-8 terminal still sends
// one character as several bytes, and they ring once.
TEST(KeyDecoder, InAsciiEveryCharacterPastAsciiIsOneUnmappablePress) {
    KeyDecoder keys({}, Charset::ascii);
    // Six bytes past ASCII make three presses: C3 A9 is one character, E2 96 91 another, and FF,
    // which starts nothing in UTF-8, is one by itself.
    EXPECT_EQ(shown(fed(keys,
                        "a\xC3\xA9"
                        "b\xE2\x96\x91\xFF")),
              shown({character('a'), unmappable, character('b'), unmappable, unmappable}));
    EXPECT_FALSE(keys.incomplete());
    // A Latin-1 é alone looks like the start of a longer character.
    EXPECT_TRUE(fed(keys, "\xE9").empty());
    // E9 announces two more bytes, so the decoder waits for them. When they do not come, the
    // time-out turns the byte into one press.
    EXPECT_EQ(shown(timed_out(keys)), shown({unmappable}));
    EXPECT_EQ(shown(fed(keys, "\x1b[21~")), shown({extended_key(68, 68)}));
}

// A cut-off character differs from a cut-off escape sequence: it was typing, so it is reported as
// one unmappable press for both bytes and not silently dropped.
TEST(KeyDecoder, CharacterCutShortByTheTimeOutIsUnmappable) {
    KeyDecoder keys;
    EXPECT_TRUE(fed(keys, "\xE2\x82").empty());
    EXPECT_TRUE(keys.incomplete());
    EXPECT_EQ(shown(timed_out(keys)), shown({unmappable}));
}

// ---- The terminal's answers ----

std::string shown(const std::vector<Decoded>& decoded) {
    std::ostringstream out;
    for (const Decoded& d : decoded) {
        out << "{";
        if (d.press) out << "key " << shown({*d.press});
        if (d.report) out << "report " << d.report->row << ";" << d.report->column << " ";
        if (d.status) out << "status ";
        if (d.mode) out << "mode " << (d.mode->dec_private ? "?" : "") << d.mode->number << "=" << d.mode->value << " ";
        out << "} ";
    }
    return out.str();
}

const KeyPress shift_f3 = extended_key(86, 61, shift);

// Builds the item expected for a cursor report. The press is given only where the same bytes also
// spell a key; the last value says that it is no status answer.
Decoded report(int row, int column, std::optional<KeyPress> press = std::nullopt) {
    return Decoded{std::move(press), Position{row, column}, false};
}

// An empty list of decoded items means that the bytes are recognised as a sequence and dropped.
struct AnswerCase {
    const char* name;
    std::string bytes;
    std::vector<Decoded> decoded;
};

class TerminalAnswers : public testing::TestWithParam<AnswerCase> {};

// Each case runs without and with a table that lists a report's bytes as Shift+F3. Both runs must
// give the same items, so a table entry cannot hide the terminal's answer behind a key.
TEST_P(TerminalAnswers, AreToldFromKeys) {
    for (const bool with_table : {false, true}) {
        // xterm's terminfo lists the reports' very bytes as keys (kf15 is Shift+F3).
        KeyDecoder keys(with_table ? std::vector<KeyString>{{"\x1b[1;2R", function_key(3, shift)}}
                                   : std::vector<KeyString>{});
        std::vector<Decoded> decoded;
        keys.feed(GetParam().bytes, decoded);
        EXPECT_EQ(shown(decoded), shown(GetParam().decoded)) << (with_table ? "with the table" : "built in");
        EXPECT_FALSE(keys.incomplete());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    KeyDecoder, TerminalAnswers,
    testing::Values(
        AnswerCase{"cursor_report", "\x1b[12;40R", {report(12, 40)}},
        AnswerCase{"report_that_is_also_Shift_F3", "\x1b[1;2R", {report(1, 2, shift_f3)}},
        AnswerCase{"DECXCPR", "\x1b[?12;40R", {report(12, 40)}},
        AnswerCase{"DECXCPR_with_page", "\x1b[?12;40;1R", {report(12, 40)}},
        AnswerCase{"status_answer", "\x1b[0n", {Decoded{std::nullopt, std::nullopt, true}}},
        AnswerCase{"status_answer_of_a_faulty_terminal", "\x1b[3n", {Decoded{std::nullopt, std::nullopt, true}}},
        AnswerCase{"report_then_status_then_key", "\x1b[5;1R\x1b[0nx",
                   {report(5, 1), Decoded{std::nullopt, std::nullopt, true}, Decoded{character('x'), std::nullopt, false}}},
        AnswerCase{"one_number_is_no_report", "\x1b[12R", {}},
        // Esc typed before an answer is the Esc key, never Alt and the key the answer spells.
        AnswerCase{"Esc_before_a_report", "\x1b\x1b[1;2R",
                   {Decoded{esc, std::nullopt, false}, report(1, 2, shift_f3)}},
        AnswerCase{"page_without_the_mark_is_no_report", "\x1b[12;40;1R", {}},
        AnswerCase{"row_0_is_no_report", "\x1b[0;40R", {}},
        AnswerCase{"empty_field_is_no_report", "\x1b[;40R", {}},
        AnswerCase{"other_status_is_nothing", "\x1b[5n", {}},
        AnswerCase{"mode_reports", "\x1b[?1049;2$y\x1b[20;1$y",
                   {Decoded{std::nullopt, std::nullopt, false, ModeReport{1049, true, 2}},
                    Decoded{std::nullopt, std::nullopt, false, ModeReport{20, false, 1}}}},
        AnswerCase{"mode_report_needs_two_numbers", "\x1b[?1049$y\x1b[?1;2;3$y\x1b[?;2$y", {}},
        AnswerCase{"mode_report_needs_its_dollar", "\x1b[?2004;1y", {}}),
    cases::ByName());
// clang-format on

// A terminal in 8-bit controls (S8C1T) sends CSI and SS3 as single bytes,
// in UTF-8 as U+009B and U+008F: they are read as ESC [ and ESC O, and the
// decoder says it saw them. Bytes 0x9B and 0x8F inside another UTF-8
// character are that character's; in an 8-bit set they are the set's own.
TEST(KeyDecoder, EightBitControlsAreReadAsTheirSevenBitForms) {
    // The last field says whether the decoder must have noticed 8-bit controls, which depends on
    // the character set as well as on the bytes: 0x9B alone is a control in UTF-8 and in ASCII,
    // but a character in an 8-bit set.
    struct Form {
        const char* name;
        Charset charset;
        std::string bytes;
        std::vector<Decoded> decoded;
        bool eight_bit;
    };
    const Decoded status{std::nullopt, std::nullopt, true};
    const std::vector<Form> forms = {
        {"raw_CSI", Charset::utf8, "\x9b" "5;1R\x9b" "0n", {report(5, 1), status}, true},
        {"utf8_CSI", Charset::utf8, "\xc2\x9b" "5;1R\xc2\x9b" "0n", {report(5, 1), status}, true},
        {"utf8_SS3_F1", Charset::utf8, "\xc2\x8fP", {Decoded{extended_key(59, 59), std::nullopt}}, true},
        {"ascii_raw_CSI", Charset::ascii, "\x9b" "21~", {Decoded{extended_key(68, 68), std::nullopt}}, true},
        {"inside_a_character", Charset::utf8, "\xe2\x9c\x9b", {Decoded{unmappable, std::nullopt}}, false},
        {"eight_bit_set", Charset::eight_bit, "\x9b", {Decoded{character(0x9b), std::nullopt}}, false},
    };
    for (const Form& form : forms) {
        KeyDecoder keys({}, form.charset);
        std::vector<Decoded> decoded;
        keys.feed(form.bytes, decoded);
        EXPECT_EQ(shown(decoded), shown(form.decoded)) << form.name;
        // The query resets the flag, so it may be asked just once before this comparison; the
        // second call below must then find it cleared.
        EXPECT_EQ(keys.took_eight_bit_controls(), form.eight_bit) << form.name;
        EXPECT_FALSE(keys.took_eight_bit_controls()) << form.name << ": asking clears it";
    }
}

// Fed into a list of presses, answers have nowhere to go. Of the four sequences only ESC [ 1 ; 2 R
// also spells a key, so one Shift+F3 is left. The same numbers behind a question mark spell none.
TEST(KeyDecoder, KeysOnlyGivesAReportAsTheKeyItSpells) {
    KeyDecoder keys;
    EXPECT_EQ(shown(fed(keys, "\x1b[1;2R\x1b[12;40R\x1b[0n\x1b[?1;2R")), shown({shift_f3}));
}

TEST(KeyDecoder, ReportSplitAcrossFeedsIsOneReport) {
    KeyDecoder keys;
    std::vector<Decoded> decoded;
    // Each view covers only the loop's own character, which changes on the next round, so the
    // decoder has to keep its own copy of waiting bytes. The list is shared by all the feeds, so
    // anything given too early would show up in the comparison.
    for (char c : std::string("\x1b[?24;80;1R")) keys.feed(std::string_view(&c, 1), decoded);
    EXPECT_EQ(shown(decoded), shown({report(24, 80)}));
}

// ---- The rest of a key whose Esc was read ----

struct TailCase {
    const char* name;
    std::string bytes;
    std::size_t tail;
};

class KeyTail : public testing::TestWithParam<TailCase> {};

TEST_P(KeyTail, IsTheRestOfAKeySequenceAtTheHead) {
    // rxvt-unicode's Ctrl+F1 has a final byte of its own.
    const KeyDecoder keys({{"\x1b[11^", function_key(1, ctrl)}});
    EXPECT_EQ(keys.key_tail_length(GetParam().bytes), GetParam().tail);
}

// "[1;2R" counts in full as Shift+F3 although it could also be a report. A paste marker is a
// complete sequence but no key, so it gives 0, and so does a sequence that is still missing its
// final byte.
INSTANTIATE_TEST_SUITE_P(
    KeyDecoder, KeyTail,
    testing::Values(TailCase{"F10", "[21~12", 4}, TailCase{"F1", "OPn", 2}, TailCase{"Ctrl_F1", "[1;5Pabc", 5},
                    TailCase{"Up", "[A", 2}, TailCase{"linux_F1", "[[A", 3}, TailCase{"table_key", "[11^", 4},
                    TailCase{"Shift_F3", "[1;2R", 5}, TailCase{"rxvt_Shift_F11", "[23$x", 4},
                    TailCase{"rxvt_Ctrl_Shift_F10", "[34^", 4},
                    // Not a tail: typing, an Alt key's second byte, pieces, keypad typing, no key at all.
                    TailCase{"typing", "n113", 0}, TailCase{"Alt_key", "a", 0}, TailCase{"bracket", "[", 0},
                    TailCase{"cut_short", "[21", 0}, TailCase{"keypad_digit", "Ox", 0},
                    TailCase{"paste_marker", "[200~x", 0}, TailCase{"nothing", "", 0},
                    TailCase{"whole_key", "\x1b[21~", 0}, TailCase{"not_at_the_head", "x[21~", 0}),
    cases::ByName());

// A press has one of three shapes: unmappable with no text, a character of one byte, or an
// extended key of two bytes, a NUL and then its code. Extended F1, for instance, is NUL and 59.
bool well_formed(const KeyPress& p) {
    if (p.unmappable) return p.text.empty();
    return p.text.size() == 1 || (p.text.size() == 2 && p.text[0] == '\0');
}

// Random bytes, heavy on the ones sequences are made of, in random pieces.
TEST(KeyDecoder, HostileInputGivesOnlyWellFormedPresses) {
    // The fixed seed makes each run use the same bytes, so a failure can be repeated.
    std::mt19937 random(437);
    const std::string common = "\x1b\x1b\x1b[[[OO0123456789;;~~~ABCDHFPQRSZ<?$\xC3\xE2\x82\xA9\xFF\x7f\r";
    for (const Charset charset : {Charset::utf8, Charset::ascii, Charset::eight_bit}) {
        // One decoder lives through all 3000 rounds of a character set, so a sequence left open in
        // one round meets the random bytes of the next. The table adds entries that overlap with
        // the built-in sequences.
        KeyDecoder keys({{"\x1b[25~", function_key(1, shift)}, {"\x1b[2$", editing_key(EditingKey::insert)}}, charset);
        for (int round = 0; round < 3000; ++round) {
            std::string bytes(random() % 48, '\0');
            for (char& b : bytes) {
                // Half of the bytes come from the list above, which makes real sequences and their
                // fragments frequent; the other half can be any value.
                b = random() % 2 == 0 ? common[random() % common.size()] : static_cast<char>(random() % 256);
            }
            Presses presses;
            for (std::size_t at = 0; at < bytes.size();) {
                const std::size_t piece = 1 + random() % 8;
                keys.feed(std::string_view(bytes).substr(at, piece), presses);
                // The position may pass the end, since substr shortens the last piece by itself.
                // With 5 bytes and pieces of 3 and 8, the second feed gets 2 bytes and the
                // position ends at 11.
                at += piece;
            }
            ASSERT_LE(keys.pending_bytes(), max_pending);
            // The time-out comes only in about half of the rounds, so both the settled and the
            // still waiting state are carried into the next one.
            if (random() % 2 == 0) keys.time_out(presses);
            for (const KeyPress& p : presses) ASSERT_TRUE(well_formed(p)) << shown({p});
        }
        Presses rest;
        // Whatever the last round left open, a single time-out must be enough to bring the decoder
        // back to rest.
        keys.time_out(rest);
        EXPECT_FALSE(keys.incomplete());
    }
}

}  // namespace
}  // namespace kstrlhop::posix
