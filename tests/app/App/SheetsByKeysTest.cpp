// Every sheet and pop-up the screens show, by keys: the name a screen reader announces it by, where the
// keyboard's focus arrives as it opens (never on a button that throws work away: a wheel where it asks for a
// choice), what Return there answers, that Tab stays inside it, and that Escape closes it as its own cancel
// does; the focus then goes back to the control that opened it.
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
#include "app/Orders/ZOPEvidenceFormViewController.h"
#include "app/Orders/ZOPEvidencePhotoChooser.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "app/Shared/ZOPSelectDateView.h"
#include "platform/host/Arrival.h"
#include "platform/host/KeyFocus.h"
#include "platform/host/TestDriver.h"
#include "platform/host/ViewGeometry.h"
#include "platform/host/ViewRoles.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

using host::KeyFocus;
using host::TestDriver;
using Key = host::TestDriver::DesktopKey;

// A screen with the button that opens each sheet.
class Opener : public ui::ViewController {
  public:
    void viewDidLoad() override {
        button = std::make_shared<ui::Button>(ui::Rect(20, 200, 300, 44));
        button->setTitle("打开");
        button->addAction(ui::TouchUpInside, [](ui::Control&) {});
        view()->addSubview(button);
    }
    std::shared_ptr<ui::Button> button;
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
    // Time passes with the frames the window draws.
    void frames(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            stage.advance(0.1);
            TestDriver::followFocus();
        }
    }
    qvtest::ScreenStage stage;
    std::shared_ptr<Opener> opener;
};

TEST_F(SheetsByKeys, EachSheetTakesTheFocusKeepsTabAndGivesItBack) {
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
         Heard{"商品质量问题"}},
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
         Heard{"商品质量问题"}},
        {"the visit-time picker",
         [&] {
             auto picker = std::make_shared<ZOPPickerView>();
             picker->setDelegete(slots);
             picker->show();
         },
         "选择上门时间",
         "wheel",
         {"取消", "确定", "wheel"},
         Heard{"slot"}},
        {"the share sheet: its first target",
         [] {
             auto sheet = ZOPShareView::shareView();
             sheet->setDatasource({ZOPShareView::kChat, ZOPShareView::kMoments});
             sheet->show();
         },
         "分享",
         "微信好友",
         {"微信好友", "朋友圈"},
         Heard{}},
        {"the photo chooser: its first way, the camera",
         [&] {
             ZOPEvidencePhotoChooser::choose(*opener, 0, [&](const ui::Image&) { heard.push_back("photo"); });
         },
         "",
         "拍照",
         {"拍照", "从相册中选取", "取消"},
         std::nullopt},
    };
    for (const Case& c : cases) {
        for (const Key key : {Key::Return, Key::Escape}) {
            if (key == Key::Return && !c.returnAnswers) continue;
            SCOPED_TRACE(std::string(c.what) + (key == Key::Return ? ", Return" : ", Escape"));
            ASSERT_TRUE(KeyFocus::focus(*opener->button, true));
            frames(0.3);
            heard.clear();
            c.show();
            frames(1.0);
            ui::View* sheet = host::ViewGeometry::modalInFront(stage.window());
            ASSERT_NE(sheet, nullptr) << "nothing keeps the keys";
            EXPECT_EQ(host::ViewRoles::kind(*sheet), host::AccessKind::Sheet);
            EXPECT_EQ(host::ViewRoles::name(*sheet), c.name);
            EXPECT_EQ(nameOf(KeyFocus::focused()), c.arrivedAt);
            {
                std::set<std::string> reached;
                for (int i = 0; i < 8; ++i) {
                    TestDriver::pressKey(Key::Tab);
                    reached.insert(nameOf(KeyFocus::focused()));
                    ASSERT_NE(KeyFocus::focused(), nullptr);
                    EXPECT_TRUE(KeyFocus::focused()->isDescendantOf(sheet)) << "Tab left the sheet";
                }
                EXPECT_EQ(reached, c.tabReaches);
                while (nameOf(KeyFocus::focused()) != c.arrivedAt && reached.size() < 20) {
                    TestDriver::pressKey(Key::Tab);
                    reached.insert("again");
                }
            }
            EXPECT_TRUE(TestDriver::pressKey(key));
            frames(1.0);
            EXPECT_EQ(host::ViewGeometry::modalInFront(stage.window()), nullptr) << "still shown";
            if (key == Key::Return) {
                EXPECT_EQ(heard, *c.returnAnswers);
            } else {
                EXPECT_EQ(heard, std::vector<std::string>{}) << "Escape chose";
            }
            EXPECT_EQ(stage.top(), opener.get()) << "went back under it";
            EXPECT_EQ(KeyFocus::focused(), opener->button.get())
                << "the focus is on " << nameOf(KeyFocus::focused());
            EXPECT_EQ(KeyFocus::moved(), opener->button.get()) << "its ring is not drawn";
            // The share sheet's targets open the chat app; whatever they left over goes.
            for (auto& sub : std::vector<std::shared_ptr<ui::View>>(stage.window().subviews())) {
                if (host::ViewRoles::kind(*sub) == host::AccessKind::Sheet) sub->removeFromSuperview();
            }
        }
    }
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
