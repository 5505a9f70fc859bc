#include "platform/core/Guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

struct Owner {
    std::string seen;
};

TEST(Guard, RunsWithItsArgumentsWhileTheOwnerLivesAndNotAfter) {
    auto owner = std::make_shared<Owner>();
    std::function<void(const std::string&, int)> block = core::guard(
        std::weak_ptr<Owner>(owner),
        [raw = owner.get()](const std::string& text, int n) { raw->seen += text + std::to_string(n); });
    block("a", 1);
    EXPECT_EQ(owner->seen, "a1");

    int callsAfter = 0;
    std::function<void()> late = core::guard(owner, [&callsAfter] { ++callsAfter; });
    owner.reset();
    block("b", 2);  // would write into freed memory without the guard
    late();
    EXPECT_EQ(callsAfter, 0);
}

TEST(Guard, HoldsTheOwnerWhileTheBlockDropsItsLastReference) {
    auto owner = std::make_shared<Owner>();
    std::weak_ptr<Owner> watch = owner;
    bool aliveInside = false;
    auto block = core::guard(owner, [&] {
        owner.reset();  // the block's work lets go of the owner
        aliveInside = !watch.expired();
    });
    block();
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(watch.expired()) << "released once the block returns";
}

TEST(Guard, AValueBlockAnswersTheDefaultOnceTheOwnerIsGone) {
    auto owner = std::make_shared<Owner>();
    std::function<int(int)> twice = core::guard(owner, [](int n) { return 2 * n; });
    EXPECT_EQ(twice(21), 42);
    owner.reset();
    EXPECT_EQ(twice(21), 0);
}

}  // namespace
