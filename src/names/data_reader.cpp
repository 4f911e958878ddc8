// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include "names/name_data.h"

#include <algorithm>
#include <cstdint>

#include "failure/failure.h"

namespace kstrlhop {

namespace {

constexpr std::uint16_t name_service = 1;

bool white(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

bool DataReader::at_end() const { return *data_cursor_ >= data_.size(); }

void DataReader::skip_white() {
    while (!at_end() && white(data_[*data_cursor_])) ++*data_cursor_;
}

std::string DataReader::read_item() {
    if (!data_cursor_) data_cursor_ = 0;
    skip_white();
    if (at_end()) throw Failure{"Out of DATA", FailureSite{name_service, 1}};

    std::string item = data_[*data_cursor_] == '"' ? quoted_item() : unquoted_item();

    // Behind a comma the next item starts; behind a line end, the next line
    // (or the end of the list).
    std::size_t& at = *data_cursor_;
    if (at < data_.size()) {
        if (data_[at] != ',' && data_[at] != '\n') throw Failure{"Syntax error in DATA", FailureSite{name_service, 2}};
        ++at;
    }
    return item;
}

// The characters behind the quote, up to the next quote or the line's end.
std::string DataReader::quoted_item() {
    std::size_t& at = *data_cursor_;
    ++at;
    const std::size_t line_end = std::min(data_.find('\n', at), data_.size());
    const std::size_t close = std::min(data_.find('"', at), line_end);
    std::string item(data_.substr(at, close - at));
    at = close;
    if (at < line_end) {
        ++at;  // the closing quote
        // Blanks and tabs may stand before the comma; a line end is taken
        // as the end of the item.
        while (at < data_.size() && (data_[at] == ' ' || data_[at] == '\t')) ++at;
    }
    return item;
}

// Up to the next comma or the line's end, less trailing blanks.
std::string DataReader::unquoted_item() {
    std::size_t& at = *data_cursor_;
    const std::size_t line_end = std::min(data_.find('\n', at), data_.size());
    const std::size_t stop = std::min(data_.find(',', at), line_end);
    std::string item(data_.substr(at, stop - at));
    while (!item.empty() && item.back() == ' ') item.pop_back();
    at = stop;
    return item;
}

}  // namespace kstrlhop
