// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "network_game.h"

#include <random>
#include <sstream>

namespace kstrlhop::adapters {

namespace {

// Finds kstrlhop games in the text of a server listing and builds the engine arguments to host or
// join one. read_listing has entry_of parse each line and keeps the lowest waiting token with its
// address; that address feeds joining_arguments, and a token from random_token feeds
// hosting_arguments. The server name written there must stay in the form entry_of recognises, or
// hosted games go unseen.
bool all_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The options behind what the adapter puts in front of them.
std::wstring behind(const std::wstring& options) {
    if (options.empty() || options.front() == L' ' || options.front() == L'\t') return options;
    return L" " + options;
}

// A server's line; `token` is empty when the server is not a kstrlhop game.
struct Entry {
    std::string address;
    bool running = false;
    std::optional<unsigned long> token;
};

// One line of the listing, when it is a server's.
std::optional<Entry> entry_of(const std::string& line) {
    std::istringstream fields(line);
    std::string ping;
    std::string address;
    std::string players;
    if (!(fields >> ping >> address >> players) || !all_digits(ping)) return std::nullopt;
    const std::size_t slash = players.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string joined = players.substr(0, slash);
    // At most nine digits keep std::stoul within a 32-bit unsigned long.
    if (!all_digits(joined) || !all_digits(players.substr(slash + 1)) || joined.size() > 9) return std::nullopt;
    // "23 ADDRESS 1/4 (DOOM) kstrlhop 4711" has one player and so still waits; "(DOOM) " is cut
    // off below and the token is 4711. With 2/4 it would count as running.
    Entry entry{address, std::stoul(joined) >= 2, std::nullopt};
    std::string rest;
    std::getline(fields >> std::ws, rest);
    // "(GAME) " and "(game running) " come before the description.
    while (rest.starts_with("(")) {
        const std::size_t closing = rest.find(") ");
        if (closing == std::string::npos) break;
        // Checked before the erase, which removes the very text it looks for.
        if (rest.starts_with("(game running) ")) entry.running = true;
        rest.erase(0, closing + 2);
    }
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.pop_back();
    constexpr std::string_view ours = "kstrlhop ";
    if (!rest.starts_with(ours)) return entry;
    const std::string token = rest.substr(ours.size());
    if (all_digits(token) && token.size() <= 9) entry.token = std::stoul(token);
    return entry;
}

}  // namespace

Listing read_listing(std::string_view output, std::optional<unsigned long> own_token) {
    Listing listing;
    listing.listed = output.find("server(s) found.") != std::string_view::npos;
    std::istringstream lines{std::string(output)};
    for (std::string line; std::getline(lines, line);) {
        const std::optional<Entry> entry = entry_of(line);
        if (!entry || !entry->token) continue;
        // The own game is never a candidate to join. With own token 500, a waiting 300 and a
        // running 200, the result is 300. The lowest may also be above the own token; comparing
        // the two is left to the caller.
        if (own_token && *entry->token == *own_token) {
            listing.own_begun = listing.own_begun || entry->running;
        } else if (!entry->running && (!listing.lowest_token || *entry->token < *listing.lowest_token)) {
            listing.lowest_token = entry->token;
            listing.lowest_address = entry->address;
        }
    }
    return listing;
}

// Characters are converted one by one without decoding, so just ASCII comes out right.
std::wstring widened(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

unsigned long random_token() {
    std::random_device device;
    // Both bounds are included; the upper one is the largest token of nine digits, the most
    // entry_of accepts.
    return std::uniform_int_distribution<unsigned long>(0, 999999999UL)(device);
}

std::wstring hosting_arguments(unsigned long token, const std::wstring& options) {
    // The quotes keep the server name one word: token 42 gives -servername "kstrlhop 42".
    return L" -privateserver -nodes 2 -servername \"kstrlhop " + std::to_wstring(token) + L"\"" + behind(options);
}

std::wstring joining_arguments(const std::string& address, const std::wstring& options) {
    return L" -connect " + widened(address) + behind(options);
}

}  // namespace kstrlhop::adapters
