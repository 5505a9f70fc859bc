/*
 * Checks the shortcuts that read and change one side, the centre or the size of a view's frame,
 * and the removal of all subviews. Single-value setters round the resulting frame value up in
 * single precision, except setNoneCeilfBottom; setOrigin, setSize and the getters leave fractions
 * alone. Setter cases run from a table, each on a fresh view.
 */
#include "app/Foundation/Categories/UIView+Frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// One setter call: the frame before it, the change, and the whole frame after it, so that a setter
// touching another side is caught too.
struct SetterCase {
    std::string name;
    ui::Rect start;
    std::function<void(ui::View&)> change;
    ui::Rect expected;
};

TEST(UIViewFrame, SettersRoundUpInSinglePrecision) {
    // The fractional size shows what gets rounded. Right 100 gives x = 100 - 30.5 = 69.5, rounded
    // up to 70, so the right edge ends at 100.5. Bottom 100 gives y = 99.5, rounded up to 100,
    // while the unrounded setter keeps 99.5.
    const ui::Rect box(5, 6, 30.5, 0.5);
    // Conversion to float comes before rounding: 100.00000001 becomes exactly 100 and stays there,
    // and 16777217, which is 2^24 + 1, has no float of its own and becomes 16777216.
    const std::vector<SetterCase> cases = {
        {"left 10.2", box, [](ui::View& v) { setLeft(v, 10.2); }, {11, 6, 30.5, 0.5}},
        {"left 10.0", box, [](ui::View& v) { setLeft(v, 10.0); }, {10, 6, 30.5, 0.5}},
        {"left 100.00000001", box, [](ui::View& v) { setLeft(v, 100.00000001); }, {100, 6, 30.5, 0.5}},
        {"left 100.2", box, [](ui::View& v) { setLeft(v, 100.2); }, {101, 6, 30.5, 0.5}},
        {"left 16777217", box, [](ui::View& v) { setLeft(v, 16777217.0); }, {16777216, 6, 30.5, 0.5}},
        {"left -0.5", box, [](ui::View& v) { setLeft(v, -0.5); }, {0, 6, 30.5, 0.5}},
        {"top 7.1", box, [](ui::View& v) { setTop(v, 7.1); }, {5, 8, 30.5, 0.5}},
        {"right 100", box, [](ui::View& v) { setRight(v, 100); }, {70, 6, 30.5, 0.5}},
        {"bottom 100", box, [](ui::View& v) { setBottom(v, 100); }, {5, 100, 30.5, 0.5}},
        {"noneCeilfBottom 100", box, [](ui::View& v) { setNoneCeilfBottom(v, 100); }, {5, 99.5, 30.5, 0.5}},
        {"width 10.1", box, [](ui::View& v) { setWidth(v, 10.1); }, {5, 6, 11, 0.5}},
        {"height 2.5", box, [](ui::View& v) { setHeight(v, 2.5); }, {5, 6, 30.5, 3}},
        {"centerX 50.2", {0, 0, 20, 10}, [](ui::View& v) { setCenterX(v, 50.2); }, {41, 0, 20, 10}},
        {"centerY 50.2", {0, 0, 20, 10}, [](ui::View& v) { setCenterY(v, 50.2); }, {0, 46, 20, 10}},
        {"origin",
         box,
         [](ui::View& v) {
             setOrigin(v, {1.5, 2.25});
         },
         {1.5, 2.25, 30.5, 0.5}},
        {"size",
         box,
         [](ui::View& v) {
             setSize(v, {3.3, 4.4});
         },
         {5, 6, 3.3, 4.4}},
    };
    for (const auto& c : cases) {
        auto view = std::make_shared<ui::View>(c.start);
        c.change(*view);
        // Frames are kept as centre and bounds, so a side may come back within a rounding error.
        const ui::Rect frame = view->frame();
        EXPECT_NEAR(frame.x(), c.expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(frame.y(), c.expected.y(), 1e-9) << c.name;
        EXPECT_NEAR(frame.width(), c.expected.width(), 1e-9) << c.name;
        EXPECT_NEAR(frame.height(), c.expected.height(), 1e-9) << c.name;
    }
}

TEST(UIViewFrame, Getters) {
    auto view = std::make_shared<ui::View>(ui::Rect(10, 20, 30.5, 40.25));
    EXPECT_DOUBLE_EQ(left(*view), 10);
    EXPECT_DOUBLE_EQ(top(*view), 20);
    // 10 + 30.5: the right edge is read back without rounding, as is the centre below, 10 + 30.5 /
    // 2 = 25.25.
    EXPECT_DOUBLE_EQ(right(*view), 40.5);
    EXPECT_DOUBLE_EQ(bottom(*view), 60.25);
    EXPECT_DOUBLE_EQ(noneCeilfBottom(*view), 60.25);
    EXPECT_DOUBLE_EQ(centerX(*view), 25.25);
    EXPECT_DOUBLE_EQ(centerY(*view), 40.125);
    EXPECT_DOUBLE_EQ(width(*view), 30.5);
    EXPECT_DOUBLE_EQ(height(*view), 40.25);
    EXPECT_EQ(origin(*view), ui::Point(10, 20));
    EXPECT_EQ(size(*view), ui::Size(30.5, 40.25));
}

TEST(UIViewFrame, RemoveAllSubviews) {
    auto parent = std::make_shared<ui::View>(ui::Rect(0, 0, 100, 100));
    std::vector<std::shared_ptr<ui::View>> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(std::make_shared<ui::View>());
        parent->addSubview(children.back());
    }
    removeAllSubviews(*parent);
    EXPECT_TRUE(parent->subviews().empty());
    // The children outlive the removal through this vector, so their cleared superview can be
    // checked.
    for (const auto& child : children) EXPECT_EQ(child->superview(), nullptr);
    removeAllSubviews(*parent);  // nothing left to remove
    EXPECT_TRUE(parent->subviews().empty());
}

}  // namespace
