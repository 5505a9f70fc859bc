/*
 * Checks the progress HUD that a view shows for tips, messages, errors, successes and loading.
 * Each post goes through one HUD kept per view, which takes the new text and mode, comes to the
 * front and hides after its own time. The tests post, move the main run loop forward and look at
 * the HUD through getExistHUD(). The hide times are shared state between posts, so several tests
 * check that an older one can't end a newer post.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Foundation/Categories/UIView+HUD.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/ImageView.h"

namespace {

// Gives each test a fresh view with no HUD yet, and runs the loop before and after it so that
// delayed hides of one test don't reach the next.
class HUDTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::RunLoop::main().runUntilIdle(5);
        view = std::make_shared<ui::View>(ui::Rect(0, 0, 375, 667));
    }
    void TearDown() override { core::RunLoop::main().runUntilIdle(60); }

    // Finding a HUD is not enough: one that has hidden itself can remain attached to the view, so
    // parent, alpha and hidden flag are checked as well.
    bool shown() const {
        auto hud = getExistHUD(*view);
        return hud && hud->superview() == view.get() && hud->alpha() > 0.0 && !hud->isHidden();
    }
    // Needs a HUD to exist already; call it after a post that shows one.
    std::string text() const { return getExistHUD(*view)->labelText(); }
    void advance(double seconds) { core::RunLoop::main().advance(seconds); }

    std::shared_ptr<ui::View> view;
};

TEST_F(HUDTest, EachKindShowsItsTextForItsTime) {
    struct Case {
        const char* name;
        std::function<void(ui::View&, const std::string&)> post;
        double duration;
    };
    const Case cases[] = {
        {"tip", [](ui::View& v, const std::string& t) { hudPostTip(v, t); }, 0.5},
        {"message", [](ui::View& v, const std::string& t) { hudPostMessage(v, t); }, 1.0},
        {"message 2.5", [](ui::View& v, const std::string& t) { hudPostMessage(v, t, 2.5); }, 2.5},
        {"error", [](ui::View& v, const std::string& t) { hudPostError(v, t); }, 1.5},
        {"error 3", [](ui::View& v, const std::string& t) { hudPostError(v, t, 3.0); }, 3.0},
        {"success", [](ui::View& v, const std::string& t) { hudPostSuccess(v, t); }, 1.0},
        {"success 0.2", [](ui::View& v, const std::string& t) { hudPostSuccess(v, t, 0.2); }, 0.2},
        {"loading", [](ui::View& v, const std::string& t) { hudPostLoading(v, t); }, 30.0},
    };
    for (const Case& c : cases) {
        c.post(*view, "已提交");
        EXPECT_TRUE(shown()) << c.name;
        EXPECT_EQ(text(), "已提交") << c.name;
        const bool spinner = std::string(c.name) == "loading";
        EXPECT_EQ(getExistHUD(*view)->mode(),
                  spinner ? ui::ProgressHud::Mode::Indeterminate : ui::ProgressHud::Mode::CustomView)
            << c.name;
        // Looks 0.01 s before and 0.01 s after the limit: a tip is still up at 0.49 s and gone at
        // 0.51 s.
        advance(c.duration - 0.01);
        EXPECT_TRUE(shown()) << c.name;
        advance(0.02);
        EXPECT_FALSE(shown()) << c.name << " hides after " << c.duration;
        advance(1.0);
    }
}

TEST_F(HUDTest, OneHUDPerViewReusedAcrossPosts) {
    EXPECT_EQ(getExistHUD(*view), nullptr);
    hudPostTip(*view, "a");
    auto first = getExistHUD(*view);
    hudCleanUp(*view, true);
    EXPECT_EQ(first->superview(), nullptr);
    hudPostError(*view, "b");
    // Cleaning up took the HUD off the view, but the view still remembers it, so the next post
    // attaches the same object again.
    EXPECT_EQ(getExistHUD(*view), first);
    EXPECT_EQ(HUD(*view), first);
    EXPECT_EQ(first->superview(), view.get());
}

TEST_F(HUDTest, NewPostsComeToTheFront) {
    hudPostTip(*view, "a");
    view->addSubview(std::make_shared<ui::View>());
    hudPostTip(*view, "b");
    EXPECT_EQ(view->subviews().back(), getExistHUD(*view));
}

TEST_F(HUDTest, MessagesAboutTheServerAreNotShown) {
    hudPostLoading(*view, "加载中");
    // hudPostMessage drops this text and leaves the spinner as it was. The same text posted as an
    // error is shown, so the filter belongs to messages alone among the kinds tried here.
    hudPostMessage(*view, std::string("服务器开小差(999001)"));
    EXPECT_EQ(text(), "加载中");
    EXPECT_EQ(getExistHUD(*view)->mode(), ui::ProgressHud::Mode::Indeterminate);
    hudPostError(*view, "服务器开小差(999001)");
    EXPECT_EQ(text(), "服务器开小差(999001)");
    hudPostTip(*view, "连接服务器失败");
    EXPECT_EQ(text(), "连接服务器失败");
    hudPostSuccess(*view, "服务器已保存");
    EXPECT_EQ(text(), "服务器已保存");
}

TEST_F(HUDTest, EmptyTexts) {
    hudPostMessage(*view, std::nullopt);
    EXPECT_EQ(getExistHUD(*view), nullptr) << "no text at all: nothing happens";
    hudPostLoading(*view, "");
    EXPECT_TRUE(shown());
    EXPECT_TRUE(getExistHUD(*view)->label().isHidden());
    // No text leaves a running spinner alone, unlike the empty string below, which hides it.
    hudPostMessage(*view, std::nullopt);
    EXPECT_TRUE(shown());
    hudPostMessage(*view, std::string());
    EXPECT_FALSE(shown()) << "\"\" cleans up";
    // The plus turns each lambda into a plain function pointer. Without it the four would have
    // different types and could not share one list.
    for (auto post :
         {+[](ui::View& v) { hudPostTip(v, ""); }, +[](ui::View& v) { hudPostError(v, ""); },
          +[](ui::View& v) { hudPostError(v, "", 2.0); }, +[](ui::View& v) { hudPostMessage(v, "", 2.0); }}) {
        hudPostLoading(*view, "加载中");
        post(*view);
        EXPECT_FALSE(shown());
    }
    hudPostSuccess(*view, "");
    EXPECT_TRUE(shown()) << "a success shows without text";
    advance(0.99);
    EXPECT_TRUE(shown());
    advance(0.02);
    EXPECT_FALSE(shown());
}

TEST_F(HUDTest, TheNewestPostDecidesWhenTheHUDHides) {
    hudPostLoading(*view, "加载中");
    hudPostMessage(*view, std::string("已取消"));
    advance(1.01);
    EXPECT_FALSE(shown()) << "the message hides after one second";
    // The clock now stands at 6.01 s, so the spinner posted next runs until 36.01 s. The checks
    // fall at 30.51, 36.00 and 36.02 s.
    advance(5.0);
    hudPostLoading(*view, "再次加载");  // at 6 s
    advance(24.5);                      // 30.5 s: the first loading's limit has passed
    EXPECT_TRUE(shown()) << "an earlier post's hide must not cut the new spinner short";
    advance(5.49);
    EXPECT_TRUE(shown());
    advance(0.02);
    EXPECT_FALSE(shown()) << "the new spinner's own 30-second limit";
}

TEST_F(HUDTest, AQuickTipDoesNotHideALaterError) {
    hudPostTip(*view, "请稍候");
    advance(0.3);
    // Posted at 0.3 s with 1.5 s to run, the error is due to hide at 1.8 s; the last check is at
    // 1.81 s.
    hudPostError(*view, "支付失败");
    advance(0.3);  // the tip's 0.5 s have passed
    EXPECT_TRUE(shown());
    EXPECT_EQ(text(), "支付失败");
    advance(1.21);
    EXPECT_FALSE(shown());
}

TEST_F(HUDTest, CleanUp) {
    hudCleanUp(*view, true);
    EXPECT_EQ(getExistHUD(*view), nullptr) << "a view that never showed a HUD gets none";
    hudPostMessage(*view, std::string("好"));
    advance(1.5);
    auto hud = getExistHUD(*view);
    EXPECT_EQ(hud->superview(), view.get());
    hudCleanUp(*view, false);
    EXPECT_EQ(hud->superview(), view.get()) << "a HUD that hid itself stays, hidden";
    hudPostLoading(*view, "加载中");
    hudCleanUp(*view, true);
    EXPECT_EQ(hud->superview(), nullptr);
    // The spinner's 30-second hide must go with it, or it could later fire on a reused HUD.
    EXPECT_EQ(hud->pendingHideCount(), 0u);
}

TEST_F(HUDTest, IconsByType) {
    EXPECT_FALSE(getIconforType(kHUDIconError).has_value());
    const ui::Image icon = ui::Image::solid(ui::Color::red(), ui::Size(20, 20));
    setIconForType(icon, kHUDIconError);
    ASSERT_TRUE(getIconforType(kHUDIconError).has_value());
    hudPostError(*view, "错");
    auto custom = std::dynamic_pointer_cast<ui::ImageView>(getExistHUD(*view)->customView());
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->image(), icon);
    // An empty image clears the entry. Icons are stored by type and not by view, so this also
    // keeps the red square out of other tests.
    setIconForType(ui::Image(), kHUDIconError);
    EXPECT_FALSE(getIconforType(kHUDIconError).has_value());
    hudPostError(*view, "错");
    custom = std::dynamic_pointer_cast<ui::ImageView>(getExistHUD(*view)->customView());
    EXPECT_TRUE(custom->image().isEmpty());
}

}  // namespace
