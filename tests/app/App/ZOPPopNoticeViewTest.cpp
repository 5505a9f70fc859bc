// The notice card: its lengths follow the screen's width, the close button waits for the card to stand
// still, and the action button runs its block once before the card closes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/App/ZOPPopNoticeView.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Analytics.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using host::TestDriver;

class NoticeStage {
  public:
    explicit NoticeStage(std::optional<ui::Size> screen = std::nullopt) {
        ui::Screen::setSizeForTesting(screen);
        window.setFrame(ui::Screen::bounds());
        window.setBackgroundColor(ui::Color::white());
        services::Analytics::shared().resetForTesting();
    }
    ~NoticeStage() {
        ui::Screen::setSizeForTesting(std::nullopt);
        services::Analytics::shared().resetForTesting();
        core::RunLoop::main().runUntilIdle();
    }
    std::shared_ptr<ZOPPopNoticeView> show(std::function<void()> complete = [] {}) {
        auto card =
            std::make_shared<ZOPPopNoticeView>("", "邻里团：烟台红富士苹果 5斤装", std::move(complete));
        card->show();
        return card;
    }
    static int closeEvents() {
        int count = 0;
        for (const auto& r : services::Analytics::shared().records())
            if (r.kind == "event" && r.name == "kUMOrderPopupClose") ++count;
        return count;
    }

    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

TEST(ZOPPopNoticeView, LengthsFollowTheScreenWidth) {
    struct Case {
        double width;
        double height;
        double cardWidth;
        double cardHeight;
        double fontSize;
    };
    for (const Case& c : {Case{375, 667, 240, 290, 17}, Case{320, 568, 204.8, 290 * 320.0 / 375, 15}}) {
        NoticeStage stage(ui::Size(c.width, c.height));
        auto card = stage.show();
        TestDriver::advance(1.0);
        const auto frame = card->backgroundView().frame();
        EXPECT_NEAR(frame.width(), c.cardWidth, 1e-9) << c.width;
        EXPECT_NEAR(frame.height(), c.cardHeight, 1e-9) << c.width;
        EXPECT_NEAR(frame.x(), (c.width - c.cardWidth) / 2, 1e-9);
        EXPECT_NEAR(frame.y(), (c.height - c.cardHeight) / 2, 1e-9);
        EXPECT_DOUBLE_EQ(card->btn().titleLabel().font().pointSize(), c.fontSize) << c.width;
        EXPECT_EQ(card->btn().currentTitle(), "立即查看");
        const double k = c.width / 375;
        const auto close = card->closeButton().frame();
        EXPECT_NEAR(close.maxX(), frame.maxX(), 1e-9) << "its right edge lines up with the card's";
        EXPECT_NEAR(close.maxY(), frame.y() - 10, 1e-9) << "10 points above the card";
        EXPECT_NEAR(close.width(), 30 * k, 1e-9);
        const auto picture = card->imageView().frame();
        EXPECT_NEAR(picture.width(), c.cardWidth - 80 * k, 1e-9);
        EXPECT_NEAR(card->btn().frame().y(), c.cardHeight - 60 * k, 1e-9);
        EXPECT_NEAR(card->titleLabel().frame().y(), picture.maxY(), 1e-9);
        EXPECT_NEAR(card->titleLabel().frame().maxY(), card->btn().frame().y(), 1e-9);
    }
}

TEST(ZOPPopNoticeView, CloseButtonAppearsOnlyWhenTheCardStandsStill) {
    NoticeStage stage;
    auto card = stage.show();
    TestDriver::advance(0.3);
    EXPECT_DOUBLE_EQ(card->closeButton().alpha(), 0.0);
    TestDriver::advance(1.0);
    EXPECT_DOUBLE_EQ(card->closeButton().alpha(), 1.0);
    EXPECT_DOUBLE_EQ(card->shadowView().alpha(), 0.5);

    // The dimmed layer does nothing; the close button closes without the action.
    EXPECT_TRUE(TestDriver::tapAt(stage.window, {10, 600}));
    EXPECT_EQ(card->superview(), &stage.window);
    ASSERT_TRUE(TestDriver::tap(card->closeButton()));
    TestDriver::advance(0.5);
    EXPECT_EQ(card->superview(), nullptr);
    EXPECT_EQ(NoticeStage::closeEvents(), 1);
}

TEST(ZOPPopNoticeView, ActionRunsOnceThenTheCardCloses) {
    NoticeStage stage;
    int runs = 0;
    auto card = stage.show([&] { ++runs; });
    TestDriver::advance(1.0);
    ASSERT_TRUE(TestDriver::tap(card->btn()));
    TestDriver::tap(card->btn());  // a second tap while it shrinks away
    EXPECT_EQ(runs, 1);
    TestDriver::advance(0.5);
    EXPECT_EQ(card->superview(), nullptr);
    EXPECT_EQ(NoticeStage::closeEvents(), 1) << "the close is counted after the action too";
}

TEST(Shots, AppNoticeCard) {
    for (const auto& [width, name] :
         {std::pair{375.0, "app_notice_card"}, std::pair{320.0, "app_notice_card_320"}}) {
        NoticeStage stage(ui::Size(width, width == 375.0 ? 667.0 : 568.0));
        auto card = stage.show();
        TestDriver::advance(1.0);
        stage.window.layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window, name)) << name;
    }
}

}  // namespace
