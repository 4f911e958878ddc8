// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Random keys from a seed, the way a player, a cat on the keyboard or a
// terminal that garbles its sequences types them: dialogue answers, text,
// control codes, cursor and function keys in several terminals' spellings
// and with modifiers, F1 and F10, characters past ASCII, broken and unknown
// escape sequences, and pasted runs longer than a typed field holds.

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace soak {

struct Burst {
    std::string bytes;
    // Keys in it: a sequence, a fragment or one pasted character is one key.
    std::size_t presses = 0;
    // It ends in bytes that may be the start of a longer sequence.
    bool ends_open = false;
};

class KeyMix {
public:
    explicit KeyMix(std::uint64_t seed) : random_(seed) {}

    // One to `most` keys, each picked at random.
    Burst burst(std::size_t most);
    // F1 or F10 with random modifiers in one of their spellings.
    std::string f1();
    std::string f10();

private:
    struct Key {
        std::string bytes;
        std::size_t presses = 1;
        bool open = false;
    };

    Key any_key();
    char one_of(std::string_view choices);
    std::size_t below(std::size_t bound);
    std::string modifier();
    std::string cursor_or_editing_key();
    std::string past_ascii();
    Key broken_sequence();
    std::string pasted_run();

    std::mt19937_64 random_;
};

}  // namespace soak
