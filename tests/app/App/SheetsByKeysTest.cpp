// Every sheet and pop-up the screens show, by keys: the name a screen reader announces it by, where the
// keyboard's focus arrives as it opens (never on a button that throws work away: a wheel where it asks for a
// choice), what Return there answers, that Tab stays inside it, and that Escape closes it as its own cancel
// does; the focus then goes back to the control that opened it. So at every opening, not only the first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/App/ZOPShareView.h"
#include "app/Foundation/Widgets/ZOPItemPickerView.h"
#include "app/Foundation/Widgets/ZOPPickerView.h"
#include "app/Foundation/Widgets/ZOPPickerViewDelegate.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Orders/ZOPEvidenceFormViewController.h"
#include "app/Orders/ZOPEvidencePhotoChooser.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "app/Shared/ZOPSelectDateView.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/Arrival.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/services/WeChatApp.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using host::KeyFocus;
using host::TestDriver;
using Key = host::TestDriver::DesktopKey;

// A screen with a title and the button that opens each sheet: a press runs what the case opens.
class Opener : public ui::ViewController {
  public:
    Opener() { setTitle("订单详情"); }
    void viewDidLoad() override {
        button = std::make_shared<ui::Button>(ui::Rect(20, 200, 300, 44));
        button->setTitle("打开");
        button->addAction(ui::TouchUpInside, [this](ui::Control&) {
            if (opens) opens();
        });
        view()->addSubview(button);
    }
    std::shared_ptr<ui::Button> button;
    std::function<void()> opens;
};

// Hears which slot a time sheet reports.
class Slots : public ZOPPickerViewDelegate {
  public:
    void pickerViewDone(double) override { told.push_back("slot"); }
    std::vector<std::string>& told;
    explicit Slots(std::vector<std::string>& heard) : told(heard) {}
};

std::string nameOf(const ui::View* view) {
    if (view == nullptr) return "(none)";
    if (dynamic_cast<const ui::detail::PickerWheel*>(view) != nullptr) return "wheel";
    return host::ViewRoles::name(*view);
}

class SheetsByKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        host::Arrival::reset();
        KeyFocus::pointerPressed();
        opener = std::dynamic_pointer_cast<Opener>(stage.push(std::make_shared<Opener>()));
        frames(1.0);
    }
    void TearDown() override { host::Arrival::reset(); }
    // Time passes with the frames the window draws while something moves, sixty a second.
    void frames(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            stage.advance(1.0 / 60);
            TestDriver::followFocus();
        }
    }
    ui::View* sheetInFront() { return host::ViewGeometry::modalInFront(stage.window()); }
    // The focus is back on the opener, with its ring, and nothing lies over it.
    void expectBackOnTheOpener() {
        EXPECT_EQ(sheetInFront(), nullptr) << "still shown";
        EXPECT_EQ(stage.top(), opener.get()) << "went back under it";
        EXPECT_EQ(KeyFocus::focused(), opener->button.get())
            << "the focus is on " << nameOf(KeyFocus::focused());
        EXPECT_EQ(KeyFocus::moved(), opener->button.get()) << "its ring is not drawn";
    }
    // What the share sheet's targets left over (the chat app's sheet) goes.
    void clearLeftovers() {
        for (auto& sub : std::vector<std::shared_ptr<ui::View>>(stage.window().subviews())) {
            if (host::ViewRoles::kind(*sub) == host::AccessKind::Sheet) sub->removeFromSuperview();
        }
        frames(0.5);
    }
    qvtest::ScreenStage stage;
    std::shared_ptr<Opener> opener;
};

// Every sheet, opened by Return on its opener, then Escape; opened again a while later, then Return on where
// the focus arrived, then (where it has one) its 取消 reached by Tab; then opened and closed by the mouse.
// Each opening takes the focus inside, on the default answer with its ring; each closing gives the focus and
// its ring back to the opener.
TEST_F(SheetsByKeys, EverySheetTakesTheFocusAtEachOpeningAndGivesItBackAtEachClosing) {
    std::vector<std::string> heard;
    const std::vector<std::string> reasons{"商品质量问题", "其他原因"};
    auto slots = std::make_shared<Slots>(heard);
    using Heard = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void()> show;
        std::string name;       // the dialog as a screen reader announces it
        std::string arrivedAt;  // where the focus arrives
        std::set<std::string> tabReaches;
        // What the owner hears on Return where the focus arrived; none where Return opens another screen.
        std::optional<std::vector<std::string>> returnAnswers;
        std::string cancel;  // its cancel button, where it has one
    };
    const std::vector<Case> cases = {
        {"a reason picker over the window",
         [&] {
             auto sheet = std::make_shared<ZOPItemPickerView>();
             ui::setAccessibilityLabel(*sheet, "选择售后原因");
             sheet->showWithPickType(reasons, [&](std::int64_t row) { heard.push_back(reasons[row]); });
         },
         "选择售后原因",
         "wheel",
         {"取消", "确定", "wheel"},
         Heard{"商品质量问题"},
         "取消"},
        {"the refund reason sheet in the form's own view, its shade clear",
         [&] {
             auto sheet = std::make_shared<ZOPItemPickerView>(
                 ZOPEvidenceFormViewController::reasonSheetLook(), opener->view()->bounds().size);
             ui::setAccessibilityLabel(*sheet, "选择退款原因");
             sheet->showIn(*opener->view(), reasons,
                           [&](std::int64_t row) { heard.push_back(reasons[row]); });
         },
         "选择退款原因",
         "wheel",
         {"取消", "确定", "wheel"},
         Heard{"商品质量问题"},
         "取消"},
        {"the visit-time picker",
         [&] {
             auto picker = std::make_shared<ZOPPickerView>();
             picker->setDelegete(slots);
             picker->show();
         },
         "选择上门时间",
         "wheel",
         // The lead time it asks for is a text of its own, read in its turn.
         {"取消", "确定", "至少提前30分钟预约", "wheel"},
         Heard{"slot"},
         "取消"},
        {"the share sheet: its first target",
         [] {
             auto sheet = ZOPShareView::shareView();
             sheet->setDatasource({ZOPShareView::kChat, ZOPShareView::kMoments});
             sheet->show();
         },
         "分享",
         "微信好友",
         {"微信好友", "朋友圈"},
         Heard{},
         ""},
        {"the photo chooser: its first way, the camera",
         [&] {
             ZOPEvidencePhotoChooser::choose(*opener, 0, [&](const ui::Image&) { heard.push_back("photo"); });
         },
         "",
         "拍照",
         {"拍照", "从相册中选取", "取消"},
         std::nullopt,
         "取消"},
    };
    for (const Case& c : cases) {
        opener->opens = c.show;
        ASSERT_TRUE(KeyFocus::focus(*opener->button, true));
        frames(0.3);
        // Opens it by Return on the opener, a while after the last closing, and finds the focus inside.
        const auto open = [&](const std::string& how) -> ui::View* {
            SCOPED_TRACE(std::string(c.what) + ", opened " + how);
            frames(3.0);
            heard.clear();
            if (how == "by the mouse") {
                EXPECT_TRUE(TestDriver::tap(*opener->button));
            } else {
                EXPECT_TRUE(TestDriver::pressKey(Key::Return));
            }
            frames(1.0);
            ui::View* sheet = sheetInFront();
            EXPECT_NE(sheet, nullptr) << "nothing keeps the keys";
            if (sheet == nullptr) return nullptr;
            EXPECT_EQ(host::ViewRoles::kind(*sheet), host::AccessKind::Sheet);
            EXPECT_EQ(host::ViewRoles::name(*sheet), c.name);
            EXPECT_EQ(nameOf(KeyFocus::focused()), c.arrivedAt);
            EXPECT_TRUE(KeyFocus::focused() != nullptr && KeyFocus::focused()->isDescendantOf(sheet))
                << "the focus stayed behind it";
            EXPECT_EQ(KeyFocus::moved(), KeyFocus::focused()) << "the answer Return gives shows no ring";
            return sheet;
        };
        {
            SCOPED_TRACE(std::string(c.what) + ", Escape");
            ui::View* sheet = open("first");
            ASSERT_NE(sheet, nullptr);
            std::set<std::string> reached;
            for (int i = 0; i < 8; ++i) {
                TestDriver::pressKey(Key::Tab);
                reached.insert(nameOf(KeyFocus::focused()));
                ASSERT_NE(KeyFocus::focused(), nullptr);
                EXPECT_TRUE(KeyFocus::focused()->isDescendantOf(sheet)) << "Tab left the sheet";
            }
            EXPECT_EQ(reached, c.tabReaches);
            EXPECT_TRUE(TestDriver::pressKey(Key::Escape));
            frames(1.0);
            EXPECT_EQ(heard, Heard{}) << "Escape chose";
            expectBackOnTheOpener();
        }
        if (c.returnAnswers) {
            SCOPED_TRACE(std::string(c.what) + ", Return");
            ASSERT_NE(open("again"), nullptr);
            EXPECT_TRUE(TestDriver::pressKey(Key::Return));
            frames(1.0);
            EXPECT_EQ(heard, *c.returnAnswers);
            clearLeftovers();
            expectBackOnTheOpener();
        }
        if (!c.cancel.empty()) {
            SCOPED_TRACE(std::string(c.what) + ", its cancel by keys");
            ASSERT_NE(open("once more"), nullptr);
            for (int i = 0; i < 8 && nameOf(KeyFocus::focused()) != c.cancel; ++i)
                TestDriver::pressKey(Key::Tab);
            ASSERT_EQ(nameOf(KeyFocus::focused()), c.cancel);
            EXPECT_TRUE(TestDriver::pressKey(Key::Return));
            frames(1.0);
            EXPECT_EQ(heard, Heard{}) << "its cancel chose";
            expectBackOnTheOpener();
        }
        {
            SCOPED_TRACE(std::string(c.what) + ", by the mouse");
            ASSERT_NE(open("by the mouse"), nullptr);
            ui::View* cancel = c.cancel.empty() ? nullptr : TestDriver::findText(*sheetInFront(), c.cancel);
            if (cancel != nullptr) {
                EXPECT_TRUE(TestDriver::tap(*cancel));
            } else {
                // A tap beside its panel closes it.
                EXPECT_TRUE(TestDriver::tapAt(stage.window(), ui::Point(187, 100)));
            }
            frames(1.0);
            EXPECT_EQ(heard, Heard{});
            expectBackOnTheOpener();
        }
    }
}

// A target of the share sheet hands the page to WeChat, whose sheet takes the share sheet's place: Escape
// there, or 发送 (then WeChat says the message went), gives the focus back to the button that opened the
// share sheet, with its ring.
TEST_F(SheetsByKeys, WeChatsSheetInTheShareSheetsPlaceGivesTheFocusBackToTheShareButton) {
    services::WeChatApp::shared().resetForTesting();
    ASSERT_TRUE(services::WeChatApp::shared().registerApp("wxsheets", "Quilvane"));
    opener->opens = [] {
        auto sheet = ZOPShareView::shareView();
        sheet->setTitle("邻里团");
        sheet->setDatasource({ZOPShareView::kChat, ZOPShareView::kMoments});
        sheet->show();
    };
    ASSERT_TRUE(KeyFocus::focus(*opener->button, true));
    frames(0.3);
    for (const Key key : {Key::Escape, Key::Return}) {
        SCOPED_TRACE(key == Key::Return ? "发送" : "Escape");
        frames(3.0);
        ui::detail::takeAnnouncements();
        ASSERT_TRUE(TestDriver::pressKey(Key::Return));
        frames(1.0);
        ASSERT_EQ(nameOf(KeyFocus::focused()), "微信好友");
        ASSERT_TRUE(TestDriver::pressKey(Key::Return));
        frames(2.0);
        auto* wechat = dynamic_cast<ui::ActionSheet*>(sheetInFront());
        ASSERT_NE(wechat, nullptr) << "WeChat shows no sheet";
        EXPECT_EQ(wechat->title(), "发送给朋友\n邻里团");
        EXPECT_EQ(nameOf(KeyFocus::focused()), "发送");
        EXPECT_TRUE(TestDriver::pressKey(key));
        frames(1.0);
        expectBackOnTheOpener();
        const std::vector<std::string> said = ui::detail::takeAnnouncements();
        if (key == Key::Return) {
            EXPECT_EQ(said, std::vector<std::string>{services::WeChatApp::kSentNotice});
        } else {
            EXPECT_EQ(said, std::vector<std::string>{}) << "a cancelled share is told as sent";
        }
    }
    services::WeChatApp::shared().resetForTesting();
}

// A paid order's red envelope: the pop-up the program opens over the screen hands the envelope to the share
// sheet as it closes. The share sheet then gives the focus back to what had it before the pop-up came.
TEST_F(SheetsByKeys, ASheetAPopUpOpenedAsItClosedGivesTheFocusBackToWhatHadItBefore) {
    ASSERT_TRUE(KeyFocus::focus(*opener->button, true));
    frames(0.3);
    auto popup = std::make_shared<ZOPPopWindowsView>();
    popup->setSendHongBaoBlock([] {
        auto sheet = ZOPShareView::shareView();
        sheet->setDatasource({ZOPShareView::kChat, ZOPShareView::kMoments});
        sheet->show();
    });
    popup->showWithType(ZOPPopWindowsView::kHongbao);
    popup.reset();
    frames(2.0);
    for (int i = 0; i < 4 && nameOf(KeyFocus::focused()) != texts::grabRedEnvelope; ++i)
        TestDriver::pressKey(Key::Tab);
    ASSERT_EQ(nameOf(KeyFocus::focused()), texts::grabRedEnvelope);
    ASSERT_TRUE(TestDriver::pressKey(Key::Return));
    frames(1.0);
    ASSERT_NE(sheetInFront(), nullptr);
    EXPECT_EQ(host::ViewRoles::name(*sheetInFront()), "分享");
    EXPECT_EQ(nameOf(KeyFocus::focused()), "微信好友");
    EXPECT_TRUE(TestDriver::pressKey(Key::Escape));
    frames(1.0);
    expectBackOnTheOpener();
}

TEST_F(SheetsByKeys, APopUpOverAnotherTakesTabAndEscapeFirst) {
    auto under = std::make_shared<ZOPPopWindowsView>();
    under->showWithType(ZOPPopWindowsView::kRegistGift);
    frames(2.0);
    auto over = std::make_shared<ZOPPopWindowsView>();
    over->showWithType(ZOPPopWindowsView::kAdvertisement);
    frames(2.0);
    for (int i = 0; i < 6; ++i) {
        TestDriver::pressKey(Key::Tab);
        ASSERT_NE(KeyFocus::focused(), nullptr);
        EXPECT_TRUE(KeyFocus::focused()->isDescendantOf(over.get()))
            << "Tab reached " << nameOf(KeyFocus::focused());
    }
    EXPECT_TRUE(TestDriver::pressKey(Key::Escape));
    frames(0.5);
    EXPECT_EQ(over->window(), nullptr) << "the first Escape left the one in front";
    EXPECT_NE(under->window(), nullptr) << "the first Escape closed the one under it";
    EXPECT_TRUE(TestDriver::pressKey(Key::Escape));
    frames(0.5);
    EXPECT_EQ(under->window(), nullptr);
}

}  // namespace
