// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "recorded_calls.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string_view>

namespace soak {

namespace {

// "<count>\n" then, for each argument, "<length>:<bytes>\n".
std::optional<std::size_t> number_before(std::string_view text, std::size_t& at, char end) {
    // Only success moves `at`. No digits, a number too large for size_t, a wrong character after
    // it or text that ends right after the digits all give nullopt.
    std::size_t value = 0;
    const auto [next, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    const auto stop = static_cast<std::size_t>(next - text.data());
    if (error != std::errc() || stop >= text.size() || text[stop] != end) return std::nullopt;
    at = stop + 1;
    return value;
}

// Incomplete ends a read and leaves the bytes for the next one; broken makes take_new give up with
// nullopt.
enum class Parse { complete, incomplete, broken };

// One record from `at`; `at` moves past it when it is complete.
Parse parse_record(std::string_view text, std::size_t& at, CallArguments& out) {
    if (at == text.size()) return Parse::incomplete;
    // Work goes on in copies, so `at` and `out` stay untouched unless the whole record parses.
    std::size_t pos = at;
    const std::optional<std::size_t> count = number_before(text, pos, '\n');
    if (!count) return text.find('\n', at) == std::string_view::npos ? Parse::incomplete : Parse::broken;
    CallArguments arguments;
    for (std::size_t i = 0; i < *count; ++i) {
        const std::optional<std::size_t> length = number_before(text, pos, ':');
        if (!length) return Parse::broken;
        // The 1 is the closing newline. In "1\n3:abc\n" pos is 4, and 4 + 3 + 1 is just the size,
        // 8.
        if (pos + *length + 1 > text.size()) return Parse::incomplete;
        if (text[pos + *length] != '\n') return Parse::broken;
        arguments.emplace_back(text.substr(pos, *length));
        pos += *length + 1;
    }
    out = std::move(arguments);
    at = pos;
    return Parse::complete;
}

}  // namespace

// The arguments "-c" and "a" give "2\n2:-c\n1:a\n", and no arguments give "0\n". Lengths count
// bytes, so an argument may itself hold newlines or colons.
std::string encode_call(const CallArguments& arguments) {
    std::string record = std::to_string(arguments.size()) + "\n";
    for (const std::string& argument : arguments) {
        record += std::to_string(argument.size()) + ":" + argument + "\n";
    }
    return record;
}

std::optional<std::vector<CallArguments>> CallLog::take_new() {
    std::ifstream in(path_, std::ios::binary);
    std::vector<CallArguments> calls;
    // A log that cannot be opened, such as one not yet created, counts as no new calls, not as an
    // error.
    if (!in) return calls;
    in.seekg(static_cast<std::streamoff>(offset_));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    for (;;) {
        CallArguments call;
        const Parse parse = parse_record(text, at, call);
        if (parse == Parse::broken) return std::nullopt;
        if (parse == Parse::incomplete) break;
        calls.push_back(std::move(call));
    }
    // Only complete records are counted, so an unfinished tail is read again next time.
    offset_ += at;
    return calls;
}

}  // namespace soak
