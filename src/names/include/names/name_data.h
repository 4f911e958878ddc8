// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// The names of the levels and skills, as an embedded list of quoted items,
// and the reader that walks it.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kstrlhop {

// Four lines: the nine level names of episodes 1, 2 and 3, then the five
// skill names. Each line starts with one blank; items are quoted and
// separated by single commas.
extern const std::string_view name_data;

class DataReader {
public:
    DataReader() : data_(name_data) {}
    explicit DataReader(std::string_view data) : data_(data) {}

    // The next item. A fresh reader starts at the first item. Throws
    // Failure at the end of the list or behind a malformed item.
    std::string read_item();

private:
    void skip_white();
    bool at_end() const;
    std::string quoted_item();
    std::string unquoted_item();

    std::string_view data_;
    // The read position: the offset in the list of the next character to
    // read (the list's size behind its last line). Unset until the first
    // read; a new pass starts from a fresh reader.
    std::optional<std::size_t> data_cursor_;
};

struct NameTables {
    std::array<std::string, 4> episode_names;
    std::array<std::array<std::string, 10>, 4> level_names;
    std::array<std::string, 6> skill_names;
};

// Fills the three tables; reads all 32 items of the list.
void load_names(NameTables& tables, DataReader& reader);

}  // namespace kstrlhop
