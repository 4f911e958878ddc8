// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "command_words.h"

namespace kstrlhop::adapters {

namespace {

// Splits a command line into words and quotes a text so that it comes back as one word. Only space
// and tab separate words; a line break is an ordinary character. arguments_of cuts off the
// program's name, words_of takes the rest apart, and quoted_word writes the form that words_of
// reads back unchanged.
bool is_blank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

// The result is a view into command_line and keeps the blanks before the first argument. A
// backslash does not escape a quote in the program's name, and an unclosed quote leaves no
// arguments.
std::wstring_view arguments_of(std::wstring_view command_line) {
    std::size_t at = 0;
    if (!command_line.empty() && command_line.front() == L'"') {
        const std::size_t closing = command_line.find(L'"', 1);
        at = closing == std::wstring_view::npos ? command_line.size() : closing + 1;
    }
    while (at < command_line.size() && !is_blank(command_line[at])) ++at;
    return command_line.substr(at);
}

// begin and end are offsets into arguments with the quotes included, while value is the unquoted
// text: in a "b c" the second word spans 2 to 7 and its value is b c. A quote left open runs to
// the end.
std::vector<Word> words_of(std::wstring_view arguments) {
    std::vector<Word> words;
    std::size_t at = 0;
    const std::size_t size = arguments.size();
    for (;;) {
        while (at < size && is_blank(arguments[at])) ++at;
        if (at == size) return words;
        Word word;
        word.begin = at;
        bool in_quotes = false;
        while (at < size && (in_quotes || !is_blank(arguments[at]))) {
            const wchar_t c = arguments[at];
            if (c == L'\\') {
                std::size_t after = at;
                while (after < size && arguments[after] == L'\\') ++after;
                const std::size_t count = after - at;
                // Backslashes are special only before a quote: three and a quote give one
                // backslash and a literal quote. After an even count the quote is left for the
                // next round, where it opens or closes.
                if (after < size && arguments[after] == L'"') {
                    word.value.append(count / 2, L'\\');
                    if (count % 2 == 1) {
                        word.value.push_back(L'"');
                        ++after;
                    }
                } else {
                    word.value.append(count, L'\\');
                }
                at = after;
            } else if (c == L'"') {
                // A doubled quote inside quotes is one literal quote, and the quoted part goes on.
                if (in_quotes && at + 1 < size && arguments[at + 1] == L'"') {
                    word.value.push_back(L'"');
                    at += 2;
                } else {
                    in_quotes = !in_quotes;
                    ++at;
                }
            } else {
                word.value.push_back(c);
                ++at;
            }
        }
        word.end = at;
        words.push_back(std::move(word));
    }
}

std::wstring quoted_word(std::wstring_view text) {
    if (!text.empty() && text.find_first_of(L" \t\"") == std::wstring_view::npos) return std::wstring(text);
    std::wstring word = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote escaped.
        word.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        word.push_back(c);
    }
    word.append(backslashes * 2, L'\\');
    word.push_back(L'"');
    return word;
}

}  // namespace kstrlhop::adapters
