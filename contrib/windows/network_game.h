// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// How two players of the serial road meet on the local network, as the
// Linux sersetup adapter has them meet:
//   1. Search the local network (the engine's -localsearch, some six
//      seconds) for a game hosted by kstrlhop, its server named
//      "kstrlhop TOKEN", that still waits for its second player. Found: join
//      the one with the lowest TOKEN (-connect ADDRESS and the options).
//   2. None waits: host one with a random TOKEN: -privateserver (never
//      announced to the Internet's master server), -nodes 2 (the game starts
//      as soon as both players are in), -servername "kstrlhop TOKEN", then
//      the options.
//   3. While the game waits, search again and again: two players who
//      started within the same few seconds both host. One that sees a
//      waiting kstrlhop game with a lower TOKEN than its own stops its
//      engine and joins that game; the lowest stays; so the two meet in one
//      game. Searching stops once its own game has begun.

#include <optional>
#include <string>
#include <string_view>

namespace kstrlhop::adapters {

struct Listing {
    // Of the kstrlhop games that wait for their second player, other than
    // the own one, the lowest token and its address.
    std::optional<unsigned long> lowest_token;
    std::string lowest_address;
    // The game with the own token has begun.
    bool own_begun = false;
    // The engine's output was a listing at all ("N server(s) found.").
    bool listed = false;
};

// Reads what -localsearch printed; `own_token` is none when not hosting.
// A line of the listing reads
//   PING ADDRESS JOINED/ROOM [(GAME)] [(game running)] DESCRIPTION
// (ROOM is the server's, four; a kstrlhop game begins with two). A token of
// more than nine digits is none of kstrlhop's.
Listing read_listing(std::string_view output, std::optional<unsigned long> own_token);

// A random token below 1000000000.
unsigned long random_token();

// ASCII text (an address, the engine's listing) as wide characters.
std::wstring widened(const std::string& ascii);

// The engine's arguments for hosting and for joining.
std::wstring hosting_arguments(unsigned long token, const std::wstring& options);
std::wstring joining_arguments(const std::string& address, const std::wstring& options);

}  // namespace kstrlhop::adapters
