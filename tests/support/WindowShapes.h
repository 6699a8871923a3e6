// Tests that run once per window shape, an instance each so ctest runs the shapes side by
// side: the instances are named by the shape, as in "1920x1080".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace grusk::test {

using WindowShape = std::pair<int, int>;

inline std::string WindowShapeName(const ::testing::TestParamInfo<WindowShape>& info) {
    return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
}

}  // namespace grusk::test
