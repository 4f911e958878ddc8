// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "game_line.h"

#include "command_words.h"

namespace kstrlhop::adapters {

namespace {

// Reads a DOOM command line word by word and rebuilds it for the engine. Decisions use a word's
// value with its quotes resolved, but what is copied is the raw text, so quoting survives.
bool takes_a_name(std::wstring_view option) {
    return option == L"-record" || option == L"-playdemo" || option == L"-timedemo" || option == L"-iwad";
}

}  // namespace

GameLine read_game_line(std::wstring_view arguments) {
    GameLine line;
    // The option still waiting for its name, empty when none is. A word that follows one is taken
    // as the name whatever it says, so in "-record -wart" the second word stays as it is. What is
    // left here after the last word is the missing name's option.
    std::wstring name_of;
    // Each word's text is copied from the line, between words their blanks.
    std::size_t copied = 0;
    for (const Word& word : words_of(arguments)) {
        line.arguments.append(arguments.substr(copied, word.begin - copied));
        std::wstring_view text = arguments.substr(word.begin, word.end - word.begin);
        if (!name_of.empty()) {
            if (name_of == L"-record") {
                line.records = true;
                line.recorded = word.value;
            }
            name_of.clear();
        } else if (word.value == L"-wart") {
            text = L"-warp";
        } else if (takes_a_name(word.value)) {
            name_of = word.value;
            if (word.value == L"-iwad") line.names_game_data = true;
        }
        line.arguments.append(text);
        copied = word.end;
    }
    line.arguments.append(arguments.substr(copied));
    line.missing_name_after = name_of;
    return line;
}

std::wstring with_game_data(const std::wstring& arguments, const std::wstring& file) {
    // The path is quoted when it has blanks, so that the engine reads it as one word.
    return arguments + L" -iwad " + quoted_word(file);
}

}  // namespace kstrlhop::adapters
