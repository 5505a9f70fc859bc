/*
 * Checks an ordered list of button titles, each with an optional block, and the way a press passes
 * through it. A press is accepted only while the list is showing and the index exists; it then
 * ends the showing, runs the choice's block and afterwards the step the caller passed in. Another
 * press therefore needs setShowing(true) again. The view handed to each press is held by a
 * shared_ptr for the whole test.
 */
#include "platform/ui/detail/ButtonChoices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/views/View.h"

namespace ui::detail {
namespace {

TEST(ButtonChoices, KeepsTitlesInOrderAndFindsThem) {
    ButtonChoices choices;
    EXPECT_EQ(choices.add("取消"), 0);
    EXPECT_EQ(choices.add("确定"), 1);
    EXPECT_EQ(choices.insert(1, "稍后"), 1);
    // Positions outside the list are brought to its nearest end: with three titles 99 becomes 3,
    // and -5 becomes 0, which moves the others up by one.
    EXPECT_EQ(choices.insert(99, "最后"), 3);
    EXPECT_EQ(choices.insert(-5, "最前"), 0);
    const std::vector<std::string> expected = {"最前", "取消", "稍后", "确定", "最后"};
    ASSERT_EQ(choices.count(), 5);
    for (std::int64_t i = 0; i < choices.count(); ++i) EXPECT_EQ(choices.titleAt(i), expected[i]) << i;
    EXPECT_EQ(choices.titleAt(-1), "");
    EXPECT_EQ(choices.titleAt(5), "");
    EXPECT_EQ(choices.indexOf("确定"), 3);
    EXPECT_EQ(choices.indexOf("没有"), -1);
}

TEST(ButtonChoices, APressRunsTheBlockOnceThenThePressedStep) {
    auto sheet = std::make_shared<View>();
    ButtonChoices choices;
    std::vector<std::string> log;
    choices.add("取消");
    choices.add("确定", [&] {
        // The nested press carries a step of its own, so if it were let through, "again" would
        // appear in the log compared at the end.
        log.push_back("block");
        // A second press while the first is under way does nothing.
        EXPECT_FALSE(choices.press(*sheet, 1, [&](std::int64_t) { log.push_back("again"); }));
    });
    const auto pressed = [&](std::int64_t index) { log.push_back("pressed " + std::to_string(index)); };

    EXPECT_FALSE(choices.press(*sheet, 1, pressed)) << "not showing yet";
    choices.setShowing(true);
    // With two choices only 0 and 1 are valid. A refused index must not use up the showing, or the
    // real press after it would fail.
    EXPECT_FALSE(choices.press(*sheet, 2, pressed));
    EXPECT_FALSE(choices.press(*sheet, -1, pressed));
    EXPECT_TRUE(choices.isShowing());
    EXPECT_TRUE(choices.press(*sheet, 1, pressed));
    EXPECT_FALSE(choices.isShowing());
    EXPECT_FALSE(choices.press(*sheet, 1, pressed));
    EXPECT_EQ(log, (std::vector<std::string>{"block", "pressed 1"}));
}

TEST(ButtonChoices, ABlockMayReplaceItselfWhileItRuns) {
    auto sheet = std::make_shared<View>();
    ButtonChoices choices;
    int runs = 0;
    const std::string captured = "kept alive by the block";
    // The string is captured by value, so it lives inside the block itself. Reading it after
    // setBlock works only if the press keeps the running block alive until it returns.
    choices.add("确定", [&, captured] {
        choices.setBlock(0, {});  // destroys the stored block and its captures
        runs += captured.size() > 0 ? 1 : 0;
    });
    choices.setShowing(true);
    EXPECT_TRUE(choices.press(*sheet, 0, [](std::int64_t) {}));
    EXPECT_EQ(runs, 1);
    // The first press ended the showing, so it is turned on again. The block is now empty: the
    // press still succeeds, but runs stays at 1.
    choices.setShowing(true);
    EXPECT_TRUE(choices.press(*sheet, 0, [](std::int64_t) {}));
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace ui::detail
