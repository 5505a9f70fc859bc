// A gathering of the keyboard's stops reads each view once and keeps what it read in the view's record until
// it ends: the next gathering reads the views afresh (a Tab after a text changed hears the new text), records
// stay apart however many views are read, and the lines of what a view holds are found as a plain look at
// every view finds them.
#include "platform/host/reading/ViewRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/reading/FocusChain.h"
#include "platform/host/reading/SubviewLines.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using host::AccessKind;
using host::FocusChain;
using host::SubviewLines;
using host::ViewRecord;
using host::ViewRecords;

class ViewRecordsTest : public qvtest::KeyWindowTest {
  public:
    using KeyWindowTest::add;
    using KeyWindowTest::addButton;

    std::shared_ptr<ui::Label> addLabel(const ui::Rect& frame, const std::string& text) {
        auto label = add<ui::Label>(frame);
        label->setText(text);
        return label;
    }
    std::vector<ui::View*> chain() { return FocusChain::of(*window); }
    bool inChain(const ui::View& view) {
        const auto stops = chain();
        return std::find(stops.begin(), stops.end(), &view) != stops.end();
    }
    int pressed = 0;
};

TEST_F(ViewRecordsTest, TheNextGatheringReadsWhatChangedSinceTheLast) {
    // A total's amount beside a button; each change after the first gathering turns what the second finds.
    struct Case {
        const char* what;
        std::function<void(ui::Label& amount, ui::Button& pay)> change;
        bool amountIsAStop;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](ui::Label&, ui::Button&) {}, true},
        {"the button now says the amount", [](ui::Label&, ui::Button& pay) { pay.setTitle("付款 ¥12.00"); },
         false},
        {"the amount now says what the button does",
         [](ui::Label& amount, ui::Button&) { amount.setText("付款"); }, false},
        {"the amount is hidden", [](ui::Label& amount, ui::Button&) { amount.setHidden(true); }, false},
        {"the amount moved off the window",
         [](ui::Label& amount, ui::Button&) {
             amount.setFrame({0, 900, 80, 20});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto amount = addLabel({20, 600, 80, 20}, "¥12.00");
        auto pay = addButton({200, 590, 150, 40}, "付款", &pressed);
        ASSERT_TRUE(inChain(*amount));
        ASSERT_TRUE(inChain(*pay));
        c.change(*amount, *pay);
        EXPECT_EQ(inChain(*amount), c.amountIsAStop);
        amount->removeFromSuperview();
        pay->removeFromSuperview();
    }
}

TEST_F(ViewRecordsTest, TheNextGatheringReadsWhereViewsMoved) {
    auto left = addButton({20, 300, 100, 40}, "左", &pressed);
    auto right = addButton({200, 300, 100, 40}, "右", &pressed);
    EXPECT_EQ(chain(), (std::vector<ui::View*>{left.get(), right.get()}));
    left->setFrame({200, 300, 100, 40});
    right->setFrame({20, 300, 100, 40});
    EXPECT_EQ(chain(), (std::vector<ui::View*>{right.get(), left.get()}));
}

TEST_F(ViewRecordsTest, AFactIsReadOnceWithinAGatheringAndAfreshOutsideOne) {
    auto label = addLabel({20, 20, 80, 20}, "合计");
    int reads = 0;
    const auto kind = [&] {
        return ViewRecords::remembered(*label, &ViewRecord::kind, [&] {
            ++reads;
            return AccessKind::Label;
        });
    };
    kind();
    kind();
    EXPECT_EQ(reads, 2) << "outside a gathering";
    EXPECT_EQ(ViewRecords::of(*label), nullptr);
    {
        const ViewRecords records;
        kind();
        {
            // A gathering within a gathering reads from the same records, and its end ends neither.
            const ViewRecords inner;
            kind();
        }
        kind();
        EXPECT_EQ(reads, 3) << "within a gathering";
        EXPECT_NE(ViewRecords::of(*label), nullptr);
    }
    EXPECT_EQ(ViewRecords::of(*label), nullptr);
    const ViewRecords next;
    kind();
    EXPECT_EQ(reads, 4) << "in the next gathering";
}

TEST_F(ViewRecordsTest, EachViewKeepsItsOwnRecordAmongThousands) {
    std::vector<std::shared_ptr<ui::View>> views;
    for (int i = 0; i < 5000; ++i) views.push_back(std::make_shared<ui::View>(ui::Rect{0, 0, 1, 1}));
    const ViewRecords records;
    for (std::size_t i = 0; i < views.size(); ++i) {
        ViewRecords::of(*views[i])->frame = ui::Rect{static_cast<double>(i), 0, 1, 1};
    }
    for (std::size_t i = 0; i < views.size(); ++i) {
        const ViewRecord* record = ViewRecords::of(*views[i]);
        ASSERT_TRUE(record->frame.has_value()) << i;
        EXPECT_EQ(record->frame->x(), static_cast<double>(i));
    }
}

TEST_F(ViewRecordsTest, TheLinesOfAViewAreThoseEveryViewCrossingThemLiesOn) {
    // Rows of another height each, one as tall as several, one of no height, one hidden, one laid over
    // another, in a drawing order that is not their order down the screen.
    const std::vector<ui::Rect> frames = {
        {0, 100, 50, 44}, {0, 0, 50, 44},   {0, 44, 50, 20},   {60, 0, 50, 300}, {0, 64, 50, 36},
        {0, 144, 50, 0},  {0, 150, 50, 30}, {10, 100, 30, 10}, {0, 180, 50, 60}, {0, 500, 50, 44}};
    std::vector<std::shared_ptr<ui::View>> rows;
    for (const ui::Rect& frame : frames) rows.push_back(add<ui::View>(frame));
    rows[6]->setHidden(true);
    // What a look at every view finds: the drawn ones whose frame spans the line, top and foot included.
    const auto everyView = [&](double y) {
        std::vector<const ui::View*> found;
        for (const auto& row : content->subviews()) {
            const ui::Rect frame = host::ViewGeometry::frameInWindow(*row);
            if (host::ViewGeometry::isDrawn(*row) && y >= frame.y() && y <= frame.y() + frame.height())
                found.push_back(row.get());
        }
        return found;
    };
    const SubviewLines lines(*content);
    for (double y = -10; y <= 560; y += 0.5) {
        SCOPED_TRACE(y);
        const auto found = lines.at(y);
        EXPECT_EQ(found, everyView(y));
        const ViewRecords records;
        EXPECT_EQ(SubviewLines::crossing(*content, y), found);
    }
}

}  // namespace
