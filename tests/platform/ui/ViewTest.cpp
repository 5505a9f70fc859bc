/*
 * Checks the geometry and tree rules of View: frames and transforms, point conversion, subview
 * order, window notices, hit testing, layout passes and tag search. Most tests build a small tree
 * by hand and compare exact numbers. Small subclasses record events or count layouts, so the tests
 * can see when the tree calls back into a view. Layout requests are served by a turn of the main
 * run loop or by an explicit layoutIfNeeded(), and the tests use both ways.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/core/RunLoop.h"
#include "platform/ui/views/View.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// Rotations go through sines and cosines that are not exact, for instance at a quarter turn, so
// each edge is compared with a small tolerance.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

TEST(View, FrameBoundsAndCenterAgree) {
    auto v = std::make_shared<View>(Rect(10, 20, 100, 50));
    EXPECT_EQ(v->bounds(), Rect(0, 0, 100, 50));
    // The centre is the origin plus half the size: 10 + 50 and 20 + 25. Moving it to zero
    // therefore puts the frame's origin at minus half the size.
    EXPECT_EQ(v->center(), Point(60, 45));
    v->setCenter({0, 0});
    EXPECT_EQ(v->frame(), Rect(-50, -25, 100, 50));
    v->setBounds({5, 5, 40, 20});  // the centre stays, the origin scrolls
    EXPECT_EQ(v->frame(), Rect(-20, -10, 40, 20));
}

TEST(View, TransformTurnsAboutTheCenterAndKeepsBounds) {
    auto v = std::make_shared<View>(Rect(0, 0, 100, 40));
    v->setTransform(AffineTransform::scale(2, 2));
    // The centre is (50, 20). Doubling the size to 200 by 80 around it gives an origin of 50 - 100
    // and 20 - 40.
    expectRect(v->frame(), {-50, -20, 200, 80});
    EXPECT_EQ(v->bounds(), Rect(0, 0, 100, 40));
    v->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    // The rotation replaces the scale instead of adding to it. The sides swap to 40 by 100 around
    // the same centre, so the origin is (50 - 20, 20 - 50).
    expectRect(v->frame(), {30, -30, 40, 100});
    v->setTransform({});
    expectRect(v->frame(), {0, 0, 100, 40});
}

TEST(View, ConvertsPointsThroughOffsetsScrollAndTransforms) {
    auto root = std::make_shared<View>(Rect(0, 0, 300, 300));
    auto a = std::make_shared<View>(Rect(10, 10, 100, 100));
    auto b = std::make_shared<View>(Rect(20, 30, 40, 40));
    root->addSubview(a);
    a->addSubview(b);
    // Each level adds its frame's origin: 1 + 20 + 10 across and 1 + 30 + 10 down.
    EXPECT_EQ(b->convertPointTo({1, 1}, root.get()), Point(31, 41));
    EXPECT_EQ(root->convertPointTo({31, 41}, b.get()), Point(1, 1));
    a->setBounds({0, 10, 100, 100});  // scrolled down by 10
    // A null target means the top of the tree, here the root. The scrolled bounds origin is
    // subtracted on the way up, so 41 becomes 31.
    EXPECT_EQ(b->convertPointTo({1, 1}, nullptr), Point(31, 31));
    a->setTransform(AffineTransform::scale(2, 2));  // about a's centre (60, 60)
    const Point p = b->convertPointTo({0, 0}, root.get());
    // Both expressions come to 0. The distance from the centre of a's bounds is doubled, and the
    // 10 of scroll is taken off the vertical part first.
    EXPECT_NEAR(p.x, 60 + (20 - 50) * 2, 1e-9);
    EXPECT_NEAR(p.y, 60 + (30 - 10 - 50) * 2, 1e-9);
    const Point back = b->convertPointFrom(p, root.get());
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    expectRect(b->convertRectTo(b->bounds(), root.get()), {0, 0, 80, 80});
}

TEST(View, SubviewOrderAndLayersFollowEachOther) {
    auto root = std::make_shared<View>();
    auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
    root->addSubview(a);
    root->addSubview(b);
    root->insertSubview(c, 0);
    // Each call also checks that the sublayers are in the same order as the subviews, so every
    // step below tests both lists.
    auto order = [&] {
        std::vector<View*> views, layers;
        for (auto& v : root->subviews()) views.push_back(v.get());
        for (auto& l : root->layer().sublayers()) layers.push_back(l->view());
        EXPECT_EQ(views, layers);
        return views;
    };
    EXPECT_EQ(order(), (std::vector<View*>{c.get(), a.get(), b.get()}));
    root->bringSubviewToFront(c.get());
    EXPECT_EQ(order(), (std::vector<View*>{a.get(), b.get(), c.get()}));
    root->sendSubviewToBack(b.get());
    EXPECT_EQ(order(), (std::vector<View*>{b.get(), a.get(), c.get()}));
    // The view is already a child here, so inserting it again moves it and must not leave a second
    // entry.
    root->insertSubviewAbove(b, a.get());
    EXPECT_EQ(order(), (std::vector<View*>{a.get(), b.get(), c.get()}));
    root->insertSubviewBelow(c, a.get());
    EXPECT_EQ(order(), (std::vector<View*>{c.get(), a.get(), b.get()}));
    a->removeFromSuperview();
    EXPECT_EQ(order(), (std::vector<View*>{c.get(), b.get()}));
    EXPECT_EQ(a->superview(), nullptr);
    // Moving a view to another parent takes it away from the first.
    c->addSubview(b);
    EXPECT_EQ(order(), (std::vector<View*>{c.get()}));
    EXPECT_EQ(b->superview(), c.get());
    // A view cannot contain its own ancestor.
    b->addSubview(root);
    // The root holds c, which holds b, so this addition would close a loop. It is ignored and the
    // root stays without a parent.
    EXPECT_EQ(root->superview(), nullptr);
}

class WindowRecorder : public View {
  public:
    std::vector<std::string> events;
    // The window is passed in because the view has not moved yet; null means it is leaving. The
    // "did" methods read the view's own state instead, which must already be updated when they
    // run.
    void willMoveToWindow(Window* w) override { events.push_back(w ? "will-in" : "will-out"); }
    void didMoveToWindow() override { events.push_back(window() ? "did-in" : "did-out"); }
    void didMoveToSuperview() override { events.push_back(superview() ? "super-in" : "super-out"); }
};

TEST(View, TellsSubviewsWhenTheyEnterAndLeaveTheWindow) {
    auto window = std::make_shared<Window>();
    auto container = std::make_shared<View>();
    auto inner = std::make_shared<WindowRecorder>();
    container->addSubview(inner);
    EXPECT_EQ(inner->events, (std::vector<std::string>{"super-in"}));
    inner->events.clear();
    window->addSubview(container);
    // Only the container was moved. The inner view hears about the window but not about a new
    // superview, since its own parent stayed the same.
    EXPECT_EQ(inner->events, (std::vector<std::string>{"will-in", "did-in"}));
    EXPECT_EQ(inner->window(), window.get());
    inner->events.clear();
    container->removeFromSuperview();
    EXPECT_EQ(inner->events, (std::vector<std::string>{"will-out", "did-out"}));
    EXPECT_EQ(inner->window(), nullptr);
}

TEST(View, HitTestingHonoursHiddenInteractionAlphaBoundsAndTransforms) {
    auto root = std::make_shared<View>(Rect(0, 0, 200, 200));
    auto back = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto front = std::make_shared<View>(Rect(50, 50, 100, 100));
    auto outside = std::make_shared<View>(Rect(90, 90, 50, 50));  // sticks out of `back`
    root->addSubview(back);
    root->addSubview(front);
    back->addSubview(outside);
    // Both views contain this point, and the one added last lies in front.
    EXPECT_EQ(root->hitTest({60, 60}, nullptr), front.get());
    EXPECT_EQ(root->hitTest({20, 20}, nullptr), back.get());
    EXPECT_EQ(root->hitTest({95, 95}, nullptr), front.get());
    front->setHidden(true);
    // The point is inside both the child and its parent, which a hit needs: the parent ends at 100
    // and the child starts at 90.
    EXPECT_EQ(root->hitTest({95, 95}, nullptr), outside.get());
    EXPECT_EQ(root->hitTest({120, 120}, nullptr), root.get());  // outside `back`'s bounds: not reachable
    front->setHidden(false);
    front->setUserInteractionEnabled(false);
    // A view with interaction switched off lets the touch through to the one behind it. A nearly
    // transparent view does the same below.
    EXPECT_EQ(root->hitTest({60, 60}, nullptr), back.get());
    front->setUserInteractionEnabled(true);
    front->setAlpha(0.005);
    EXPECT_EQ(root->hitTest({60, 60}, nullptr), back.get());
    front->setAlpha(1);
    front->setTransform(AffineTransform::scale(0.5, 0.5));  // now covers 75..125
    EXPECT_EQ(root->hitTest({60, 60}, nullptr), back.get());
    // Half of 100 around the centre (100, 100) covers 75 to 125, so 80 hits the front view while
    // 60 now misses it.
    EXPECT_EQ(root->hitTest({80, 80}, nullptr), front.get());
    EXPECT_EQ(root->hitTest({250, 10}, nullptr), nullptr);
}

class CountingLayout : public View {
  public:
    int layouts = 0;
    // The base method is not called, yet the subviews are still resized in the test below, so
    // autoresizing must not depend on this method.
    void layoutSubviews() override { ++layouts; }
};

TEST(View, LayoutRunsOnceOnTheNextTurnAndAutoresizesSubviews) {
    auto& loop = core::RunLoop::main();
    // Work left by earlier tests is run first, so that the turn below serves only this test's
    // requests.
    loop.runPending();
    auto v = std::make_shared<CountingLayout>();
    v->setFrame({0, 0, 100, 100});
    auto child = std::make_shared<View>(Rect(10, 10, 80, 20));
    child->setAutoresizingMask(View::FlexibleWidth | View::FlexibleTopMargin);
    v->addSubview(child);
    v->setNeedsLayout();
    v->setNeedsLayout();
    EXPECT_EQ(v->layouts, 0);
    loop.runPending();
    EXPECT_EQ(v->layouts, 1);
    v->setFrame({0, 0, 150, 200});
    // The extra 50 of width goes to the child's width, 80 to 130. The extra 100 of height goes to
    // its top margin, 10 to 110. This happens on setting the frame, before any layout pass.
    EXPECT_EQ(child->frame(), Rect(10, 110, 130, 20));
    v->layoutIfNeeded();
    // The new size asked for a layout by itself. The next call finds no request pending and does
    // nothing.
    EXPECT_EQ(v->layouts, 2);
    v->layoutIfNeeded();
    EXPECT_EQ(v->layouts, 2);
}

// Laying out a tree goes down only where a view asked, and reaches every view that did: deep in the tree,
// newly added with subviews of its own, or asking while another view of the tree is laid out.
TEST(View, LayoutReachesEveryViewThatAskedAndNoOther) {
    auto root = std::make_shared<CountingLayout>();
    std::vector<std::shared_ptr<CountingLayout>> branch{root};
    for (int depth = 0; depth < 4; ++depth) {
        auto next = std::make_shared<CountingLayout>();
        branch.back()->addSubview(next);
        branch.push_back(next);
    }
    auto aside = std::make_shared<CountingLayout>();
    root->addSubview(aside);
    root->layoutIfNeeded();
    // Lists the five views of the branch from the root down, then the one beside it.
    const auto counts = [&] {
        std::vector<int> out;
        for (const auto& v : branch) out.push_back(v->layouts);
        out.push_back(aside->layouts);
        return out;
    };
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1, 1, 1}));

    branch[4]->setNeedsLayout();  // the deepest
    root->layoutIfNeeded();
    // The pass has to go through the four views above the deepest one without laying them out
    // again.
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1, 2, 1}));

    auto added = std::make_shared<CountingLayout>();
    auto inner = std::make_shared<CountingLayout>();
    added->addSubview(inner);
    // Uses up the new pair's first request, so the second count below can come only from joining
    // the tree and from the inner view's own request.
    added->layoutIfNeeded();
    branch[2]->addSubview(added);
    inner->setNeedsLayout();
    root->layoutIfNeeded();
    EXPECT_EQ(added->layouts, 2);
    EXPECT_EQ(inner->layouts, 2);
    // The parent that received the new child is laid out again, while its own parent and its older
    // child are not.
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 2, 1, 2, 1}));

    // Asked while the tree is laid out, by a view laid out before it: laid out by the next layout.
    class Asking : public View {
      public:
        std::shared_ptr<View> other;
        void layoutSubviews() override {
            if (other) other->setNeedsLayout();
        }
    };
    auto asking = std::make_shared<Asking>();
    branch[1]->addSubview(asking);
    root->layoutIfNeeded();
    // Set only after the tree has settled, so the request comes from the pass under test.
    asking->other = branch[4];
    asking->setNeedsLayout();
    const int before = branch[4]->layouts;
    // The deepest view comes before the asking one in the tree, so this pass has already gone by
    // it when the request is made. The request must survive for the second pass and be served
    // once.
    root->layoutIfNeeded();
    root->layoutIfNeeded();
    EXPECT_EQ(branch[4]->layouts, before + 1);
}

TEST(View, ViewWithTagSearchesDepthFirst) {
    auto root = std::make_shared<View>();
    auto a = std::make_shared<View>();
    auto b = std::make_shared<View>();
    a->setTag(7);
    b->setTag(7);
    root->addSubview(a);
    a->addSubview(b);
    // Both views carry the tag, and the parent is found before its child. The search also includes
    // the view it starts from, and gives null when nothing matches.
    EXPECT_EQ(root->viewWithTag(7), a.get());
    EXPECT_EQ(b->viewWithTag(7), b.get());
    EXPECT_EQ(root->viewWithTag(8), nullptr);
}

}  // namespace
}  // namespace ui
