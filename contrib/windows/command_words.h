// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// A Windows program gets its command line whole, as one text; the C runtime
// splits it into argv by its own rules. The adapters pass the arguments on
// as that text, so an engine sees exactly what it would have seen started
// by cmd itself, and use these rules only to find the words they act on.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kstrlhop::adapters {

// A word as argv would hold it, and where its text stands in the line.
struct Word {
    std::wstring value;
    std::size_t begin = 0;  // the word's text is [begin, end) of the line
    std::size_t end = 0;
};

// What follows the program's name in a command line, the blanks in front
// kept. The name follows argv[0]'s rules: in quotes, to the next quote;
// else to the first blank.
std::wstring_view arguments_of(std::wstring_view command_line);

// The words of `arguments` by the C runtime's rules: blanks and tabs part
// words outside quotes; a double quote opens or closes a quoted part ("" in
// one stands for a quote); backslashes are themselves, but before a quote
// 2n of them give n and the quote still counts, 2n+1 give n and a quote.
std::vector<Word> words_of(std::wstring_view arguments);

// `text` as one word: as it is when it has no blank, tab or quote, else in
// quotes, with backslashes doubled where they stand before a quote.
std::wstring quoted_word(std::wstring_view text);

}  // namespace kstrlhop::adapters
