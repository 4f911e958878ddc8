#pragma once
// Names parameterised cases after their `name` field.

#include <gtest/gtest.h>
#include <string>

namespace kstrlhop::testing {

struct ByName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param_info) const {
        return param_info.param.name;
    }
};

}  // namespace kstrlhop::testing
