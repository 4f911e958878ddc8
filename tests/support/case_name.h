// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#pragma once
// Parameterised cases that carry a `name`: the name is the case's part of
// the test's name, and it is what GoogleTest prints for the parameter, in
// failure messages and in the test list that ctest reads, where a struct
// would otherwise show as its raw bytes (pointers included, so the list
// changed from run to run).
//
// GoogleTest finds PrintTo by argument-dependent lookup, which sees a
// using-declaration: a test file says `using cases::PrintTo;` in the
// namespace of its case types.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace cases {

// Names each case after its parameter's `name`.
struct ByName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param_info) const {
        return std::string(param_info.param.name);
    }
};

template <class Case>
requires requires(const Case& c) { std::string_view{c.name}; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

}  // namespace cases
