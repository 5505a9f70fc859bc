#pragma once

#include <gtest/gtest.h>

namespace goodstest {

// The one fixture of every goods screenshot test (ctest names "app.Goods.Shots.*", which ./x shots runs);
// each test builds the stage it needs.
class Shots : public ::testing::Test {};

}  // namespace goodstest
