// What the reader, the keys and a finger all pass by: a view hidden, or drawn so nearly transparent that
// nothing of it is seen.
#include <gtest/gtest.h>

#include <memory>

#include "platform/host/reading/HiddenOrClear.h"
#include "platform/ui/views/View.h"

namespace {

TEST(HiddenOrClear, AHiddenViewOrOneBelowAHundredthOfOpacityShowsNothingAndTakesNoTouch) {
    struct Case {
        const char* name;
        bool hidden;
        double alpha;
        bool showsNothing;
    };
    const Case cases[] = {
        {"shown, opaque", false, 1.0, false},         {"shown, half transparent", false, 0.5, false},
        {"shown at a hundredth", false, 0.01, false}, {"shown below a hundredth", false, 0.009, true},
        {"shown, transparent", false, 0.0, true},     {"hidden, opaque", true, 1.0, true},
    };
    for (const auto& c : cases) {
        auto view = std::make_shared<ui::View>(ui::Rect(0, 0, 10, 10));
        view->setHidden(c.hidden);
        view->setAlpha(c.alpha);
        EXPECT_EQ(host::hiddenOrClear(*view), c.showsNothing) << c.name;
        // A touch passes by the same views.
        EXPECT_EQ(view->hitTest({5, 5}, nullptr) == nullptr, c.showsNothing) << c.name;
    }
}

}  // namespace
