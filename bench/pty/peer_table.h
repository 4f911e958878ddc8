#pragma once
// The launcher next to its peers, programs that ask for a line of text in
// a box of their own (dialog, whiptail), from the same run: one
// tab-separated row per figure they share.

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "runner.h"

namespace bench {

// A program the launcher is compared with, and what it measured.
struct Peer {
    std::string name;
    const Figures* figures;
};

// A header row (figure, kstrlhop, each peer's name, ahead of all?), then one
// row per figure. The launcher is ahead on a figure when its median is below
// every peer's.
void write_peer_rows(std::ostream& out, const Figures& launcher, const std::vector<Peer>& peers,
                     std::chrono::seconds idle);

}  // namespace bench
