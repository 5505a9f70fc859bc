// The share sheet: its targets laid out for one, two and three, what each target sends and counts, the
// thumbnail shrunk to about 50 KiB, the QR code in its pop-up, and a touch outside that shares nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/App/ZOPPopUps.h"
#include "app/App/ZOPShareView.h"
#include "app/Shared/ZOPOverlayViews.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/Analytics.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/Window.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using host::TestDriver;
using services::WeChatApp;

TEST(ZOPShareView, ThumbnailOver50KiBIsEncodedAgainToFit) {
    EXPECT_DOUBLE_EQ(ZOPShareView::recompressionQuality(80 * 1024).value_or(0), 0.625);
    EXPECT_FALSE(ZOPShareView::recompressionQuality(50 * 1024)) << "exactly 50 KiB is kept";
    EXPECT_FALSE(ZOPShareView::recompressionQuality(0));
    EXPECT_DOUBLE_EQ(ZOPShareView::recompressionQuality(100 * 1024).value_or(0), 0.5);
    EXPECT_TRUE(ZOPShareView::recompressionQuality(50 * 1024 + 1));
}

// A key window and a registered WeChat; the sheets left open are cancelled on destruction.
class ShareStage {
  public:
    ShareStage() {
        window.setBackgroundColor(ui::Color::white());
        WeChatApp::shared().resetForTesting();
        WeChatApp::shared().registerApp("wx0123456789abcdef", "Quilvane");
    }
    ~ShareStage() {
        for (const auto& sheet : ui::ActionSheet::visibleSheets())
            sheet->pressButtonAtIndex(sheet->cancelButtonIndex());
        core::RunLoop::main().runUntilIdle();
        WeChatApp::shared().resetForTesting();
    }
    std::shared_ptr<ZOPShareView> show(std::vector<std::int64_t> targets, bool isHongbao = false,
                                       const std::string& thumbUrl = "") {
        auto sheet = ZOPShareView::shareView();
        sheet->setIsHongbao(isHongbao);
        sheet->setWebpageUrl("https://quilvane.example/groupbuy?id=1");
        sheet->setTitle("邻里团：苹果");
        sheet->setDesc("三人成团");
        sheet->setThumbImageUrl(thumbUrl);
        sheet->setDatasource(std::move(targets));
        sheet->show();
        TestDriver::advance(0.5);
        return sheet;
    }
    // The target buttons and their names, in order.
    static std::vector<ui::Button*> buttons(ZOPShareView& sheet) {
        return TestDriver::findAll<ui::Button>(*sheet.backGroundView());
    }
    // The names below the buttons (the panel's own labels).
    static std::vector<ui::Label*> nameLabels(ZOPShareView& sheet) {
        std::vector<ui::Label*> labels;
        for (const auto& view : sheet.backGroundView()->subviews())
            if (auto* label = dynamic_cast<ui::Label*>(view.get())) labels.push_back(label);
        return labels;
    }
    static std::vector<std::string> names(ZOPShareView& sheet) {
        std::vector<std::string> texts;
        for (auto* label : nameLabels(sheet)) texts.push_back(label->text());
        return texts;
    }
    ui::View* topView() const { return window.subviews().empty() ? nullptr : window.subviews().back().get(); }

    qvtest::ScreenStage stage{qvtest::ScreenStage::kBareWindow};
    ui::Window& window = stage.window();
};

class ShareSheet : public ::testing::Test, protected ShareStage {
  protected:
    void SetUp() override { services::Analytics::shared().resetForTesting(); }
    void TearDown() override { services::Analytics::shared().resetForTesting(); }
    static std::vector<std::pair<std::string, std::string>> events() {
        std::vector<std::pair<std::string, std::string>> list;
        for (const auto& r : services::Analytics::shared().records())
            if (r.kind == "event") list.emplace_back(r.name, r.label);
        return list;
    }
};

TEST_F(ShareSheet, LaysOutOneTwoOrThreeTargets) {
    struct Case {
        std::vector<std::int64_t> datasource;
        std::vector<std::string> names;
        std::vector<double> xs;
    };
    const Case cases[] = {
        {{0, 1, 3}, {"微信好友", "朋友圈", "二维码"}, {78.5, 162.5, 246.5}},
        {{0, 1}, {"微信好友", "朋友圈"}, {95.5, 229.5}},
        {{1}, {"朋友圈"}, {162.5}},
        {{}, {"微信好友"}, {162.5}},            // nothing given: the chat alone
        {{0, 1, 3, 0}, {"微信好友"}, {162.5}},  // four or more: the chat alone
    };
    for (const auto& c : cases) {
        auto sheet = show(c.datasource);
        const auto found = buttons(*sheet);
        ASSERT_EQ(found.size(), c.xs.size()) << c.names[0];
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i]->frame(), ui::Rect(c.xs[i], 14, 50, 50)) << c.names[i];
        }
        EXPECT_EQ(names(*sheet), c.names);
        const auto labels = nameLabels(*sheet);
        EXPECT_EQ(labels[0]->frame(), ui::Rect(c.xs[0], 73, 50, 14));
        EXPECT_DOUBLE_EQ(sheet->backGroundView()->frame().maxY(), 667) << "slid up to the bottom edge";
        sheet->removeFromSuperview();
    }
}

TEST_F(ShareSheet, ShareToWeChatCountsTheKindAndSendsThePage) {
    struct Case {
        std::size_t button;
        bool isHongbao;
        const char* event;
        const char* label;
        int scene;
    };
    const Case cases[] = {
        {0, true, "kUMWXSceneSession", "Hongbao", 0},
        {1, true, "kUMWXSceneTimeline", "Hongbao", 1},
        {1, false, "kUMWXSceneTimeline", "Others", 1},
    };
    for (const auto& c : cases) {
        services::Analytics::shared().resetForTesting();
        WeChatApp::shared().resetForTesting();
        WeChatApp::shared().registerApp("wx0123456789abcdef", "Quilvane");
        auto sheet = show({0, 1}, c.isHongbao);
        ASSERT_TRUE(TestDriver::tap(*buttons(*sheet)[c.button]));
        EXPECT_EQ(events(), (std::vector<std::pair<std::string, std::string>>{{c.event, c.label}}));
        // No thumbnail address: the download fails and the message goes out without a picture.
        ASSERT_EQ(WeChatApp::shared().requests().size(), 1u) << c.event;
        const auto& request = WeChatApp::shared().requests()[0];
        EXPECT_EQ(request["kind"], "share");
        EXPECT_EQ(request["scene"], c.scene);
        EXPECT_EQ(request["title"], "邻里团：苹果");
        EXPECT_EQ(request["description"], "三人成团");
        EXPECT_EQ(request["webpageUrl"], "https://quilvane.example/groupbuy?id=1");
        EXPECT_EQ(request["mediaTagName"], "WECHAT_TAG_JUMP_SHOWRANK_ZOP");
        EXPECT_EQ(request["hasThumbnail"], false);
        EXPECT_EQ(sheet->superview(), nullptr) << "the sheet is gone once the message went";
        for (const auto& open : ui::ActionSheet::visibleSheets())
            open->pressButtonAtIndex(open->cancelButtonIndex());
        core::RunLoop::main().runUntilIdle();
    }
}

TEST_F(ShareSheet, QrTargetShowsTheCodeAndTheSheetGoesAtOnce) {
    auto sheet = show({0, 1, 3});
    ASSERT_TRUE(TestDriver::tap(*buttons(*sheet)[2]));
    EXPECT_EQ(sheet->superview(), nullptr);
    EXPECT_TRUE(events().empty()) << "the code counts nothing";
    EXPECT_TRUE(WeChatApp::shared().requests().empty());
    auto* popup = dynamic_cast<ZOPPopWindowsView*>(topView());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->tag(), ZOPPopWindowsView::kQrCode);
    const auto code = popup->pictureView()->image();
    EXPECT_DOUBLE_EQ(code.size().width, code.size().height) << "square, so the filled card shows all of it";
    EXPECT_DOUBLE_EQ(code.size().width, 375);
    TestDriver::advance(1.0);
    ASSERT_TRUE(TestDriver::tap(*popup->closeButton()));
    EXPECT_EQ(topView(), nullptr) << "closing the code returns to the screen below";
}

TEST_F(ShareSheet, TouchOutsideTheButtonsClosesAndSharesNothing) {
    auto sheet = show({0, 1});
    EXPECT_TRUE(TestDriver::tapAt(window, {200, 200}));
    EXPECT_EQ(sheet->superview(), &window) << "it slides away first";
    TestDriver::advance(0.5);
    EXPECT_EQ(sheet->superview(), nullptr);
    EXPECT_TRUE(WeChatApp::shared().requests().empty());
    EXPECT_TRUE(events().empty());
}

// The thumbnail comes from a server: a large picture goes out shrunk, as JPEG of about 50 KiB.
TEST_F(ShareSheet, DownloadedThumbnailIsShrunkAndSent) {
    qvtest::Resident resident;
    resident.startGateway();
    const std::string picture = resident.gateway().baseUrl() + "pictures/popup-hongbao.png";
    auto sheet = show({0, 1}, false, picture);
    ASSERT_TRUE(TestDriver::tap(*buttons(*sheet)[0]));
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !WeChatApp::shared().requests().empty(); }));
    EXPECT_EQ(WeChatApp::shared().requests()[0]["hasThumbnail"], true);
    ASSERT_FALSE(sheet->thumbImage().isEmpty());
    EXPECT_LE(sheet->thumbImage().jpegData(1.0).size(), 60u * 1024u);
}

TEST(Shots, AppShareSheet) {
    ShareStage stage;
    struct Shot {
        std::vector<std::int64_t> targets;
        const char* name;
    };
    for (const Shot& shot : {Shot{{0}, "app_share_sheet_one"}, Shot{{0, 1}, "app_share_sheet_two"},
                             Shot{{0, 1, 3}, "app_share_sheet_three"}}) {
        auto sheet = stage.show(shot.targets);
        stage.window.layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(stage.window, shot.name)) << shot.name;
        sheet->removeFromSuperview();
    }
    auto sheet = stage.show({0, 1, 3});
    TestDriver::tap(*ShareStage::buttons(*sheet)[2]);
    TestDriver::advance(1.0);
    stage.window.layoutIfNeeded();
    EXPECT_TRUE(host::Screenshot::writeShot(stage.window, "app_share_qrcode"));
}

// The router's share call (what the web page's share button and the "share" route use) opens this sheet
// once the pop-ups are installed: two targets for a page, three for a group buy.
TEST(ShareSheetFromRouter, RouterShareOpensTheSheet) {
    ShareStage stage;
    installPopUps();
    for (const bool groupBuy : {false, true}) {
        ZOPUrlHandle::sharedInstance().shareActionWithTitle("T", "C", "", "https://x", false, groupBuy);
        TestDriver::advance(0.5);
        auto* sheet = dynamic_cast<ZOPShareView*>(stage.topView());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(ShareStage::names(*sheet).size(), groupBuy ? 3u : 2u);
        sheet->removeFromSuperview();
    }
    ZOPOverlayViews::setShareSheet(nullptr);
    ZOPOverlayViews::setNoticeCard(nullptr);
}

}  // namespace
