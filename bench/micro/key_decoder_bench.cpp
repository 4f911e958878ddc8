// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
// The key decoder over what a player types: plain characters, function and
// cursor keys, the same with Shift, Ctrl and Alt, and UTF-8 characters.
// Once with the built-in sequences only, once with xterm-256color's own key
// table in front of them, as the launcher runs it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/key_decoder.h"
#include "platform/posix/terminfo.h"
#include "platform/posix/terminfo.h"

namespace {

using kstrlhop::KeyPress;
using kstrlhop::posix::KeyDecoder;
using kstrlhop::posix::KeyString;

struct Typing {
    std::string bytes;
    std::size_t keys = 0;
};

// 32 keys: 16 plain (one of them UTF-8), 8 extended, 8 with modifiers.
Typing mixed_keys() {
    const std::vector<std::string> plain = {"n",  "1",    "9", "3", "D", "E", "M",  "O",
                                            "\r", "\x7f", "y", " ", "a", "Z", "\t", "\xc3\xa9"};
    const std::vector<std::string> extended = {"\x1bOP", "\x1b[21~", "\x1b[A",  "\x1b[B",
                                               "\x1b[H", "\x1b[3~",  "\x1b[6~", "\x1b[15~"};
    const std::vector<std::string> modified = {"\x1b[1;2P", "\x1b[21;5~", "\x1b[1;3A", "\x1b[1;5D",
                                               "\x1bx",     "\x1b[Z",     "\x1b[2;2~", "\x1b[1;6C"};
    Typing typing;
    for (const std::vector<std::string>* group : {&plain, &extended, &modified}) {
        for (const std::string& key : *group) typing.bytes += key;
        typing.keys += group->size();
    }
    return typing;
}

// Each iteration feeds the keys as one read would bring them.
void decode(benchmark::State& state, std::vector<KeyString> table) {
    const Typing typing = mixed_keys();
    KeyDecoder decoder(std::move(table), kstrlhop::posix::Charset::utf8);
    std::vector<KeyPress> presses;
    presses.reserve(typing.keys);
    for (auto _ : state) {
        presses.clear();
        decoder.feed(typing.bytes, presses);
        benchmark::DoNotOptimize(presses.data());
    }
    if (presses.size() != typing.keys) state.SkipWithError("the decoder did not give one press per key");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * typing.keys));
}

void decode_mixed_keys_built_in(benchmark::State& state) { decode(state, {}); }
BENCHMARK(decode_mixed_keys_built_in);

void decode_mixed_keys_xterm_table(benchmark::State& state) {
    setenv("TERM", "xterm-256color", 1);
    if (!kstrlhop::posix::load_terminfo(STDIN_FILENO)) {
        state.SkipWithError("no terminfo entry for xterm-256color");
        for (auto _ : state) {
        }
        return;
    }
    decode(state, kstrlhop::posix::terminfo_key_strings());
}
BENCHMARK(decode_mixed_keys_xterm_table);

}  // namespace
