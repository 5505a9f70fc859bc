// Escape (the phone's escape gesture) over each pop-up and sheet the screens show: it closes as the pop-up's
// own close control does, and the screen under it stays.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App/ZOPPopNoticeView.h"
#include "app/App/ZOPShareView.h"
#include "app/FlashSale/ZOPFBICategorySelectedView.h"
#include "app/Foundation/Widgets/ZOPItemPickerView.h"
#include "app/Foundation/Widgets/ZOPPhotoView.h"
#include "app/Foundation/Widgets/ZOPPickerView.h"
#include "app/Orders/ZOPBarCodeView.h"
#include "app/Orders/ZOPEvidenceFormViewController.h"
#include "app/Shared/ZOPPopWindowsView.h"
#include "app/Shared/ZOPSelectDateView.h"
#include "platform/host/keys/KeyInput.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/views/Window.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

// The newest view on the key window: what a pop-up that keeps no reference of its own put there.
std::shared_ptr<ui::View> newestOnWindow(ui::Window& window) {
    // Subviews are kept back to front, so the last one is the one added latest. An empty window
    // gives null, which the test stops on.
    return window.subviews().empty() ? nullptr : window.subviews().back();
}

// Every pop-up goes through the same round: show it, let it settle, press Escape once, then check
// that it has left the window and that the screen is still on top.
TEST(EscapeOverPopUps, EachPopUpClosesAsItsCloseControlDoesAndTheScreenUnderItStays) {
    qvtest::ScreenStage stage;
    // A screen with one below it: Escape going back under a pop-up would pop it.
    auto screen = stage.push(std::make_shared<ui::ViewController>());
    ui::Window& window = stage.window();
    const std::vector<std::string> reasons{"商品质量问题", "其他原因"};

    // Each pop-up is made only when its turn comes, so there is one at a time. The pointer that
    // show returns keeps it alive after it closes, so that it can still be asked for its window.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<ui::View>()> show;
    };
    const std::vector<Case> cases = {
        {"the home advertisement",
         [] {
             auto popUp = std::make_shared<ZOPPopWindowsView>();
             popUp->showWithType(ZOPPopWindowsView::kAdvertisement);
             return popUp;
         }},
        {"the registration gift",
         [] {
             auto popUp = std::make_shared<ZOPPopWindowsView>();
             popUp->showWithType(ZOPPopWindowsView::kRegistGift);
             return popUp;
         }},
        {"the after-sale reason picker",
         [&] {
             auto sheet = std::make_shared<ZOPItemPickerView>();
             // Closing must not count as choosing: a reported reason fails the test. The notice
             // and the photo below guard their own actions in the same way.
             sheet->showWithPickType(reasons, [](std::int64_t) { ADD_FAILURE() << "a reason was reported"; });
             return sheet;
         }},
        {"the refund reason sheet in the form's own view",
         [&] {
             // This sheet is sized to the screen's view and shown inside it, not laid on the
             // window. It still has the stage's window as its own, so the common checks hold for
             // it too.
             auto sheet = std::make_shared<ZOPItemPickerView>(
                 ZOPEvidenceFormViewController::reasonSheetLook(), screen->view()->bounds().size);
             sheet->showIn(*screen->view(), reasons, {});
             return sheet;
         }},
        {"the delivery-time picker",
         [] {
             auto picker = std::make_shared<ZOPPickerView>();
             picker->show();
             return picker;
         }},
        {"the delivery-time sheet",
         [] {
             auto sheet = std::make_shared<ZOPSelectDateView>();
             sheet->show();
             return sheet;
         }},
        {"an order's notice",
         [] {
             auto notice =
                 std::make_shared<ZOPPopNoticeView>("", "订单已签收", [] { ADD_FAILURE() << "ran"; });
             notice->show();
             return notice;
         }},
        {"a picked photo",
         [&] {
             // The picked photo is looked up on the window, as the newest view there, right after
             // it is shown and before anything else can be added.
             ZOPPhotoView::showImageWithImage(ui::Image::named("default_image1"),
                                              [] { ADD_FAILURE() << "the photo was deleted"; });
             return newestOnWindow(window);
         }},
        {"a consumption code", [] { return ZOPBarCodeView::showBarCodeImageWithCode("1234567890"); }},
        {"the flash-sale category picker",
         [] {
             auto picker = ZOPFBICategorySelectedView::showWithOrginY(100, nullptr, nullptr, {});
             return std::static_pointer_cast<ui::View>(picker);
         }},
        {"the share sheet",
         [] {
             auto sheet = ZOPShareView::shareView();
             // The choices are given before the sheet is shown, so it opens with them.
             sheet->setDatasource({ZOPShareView::kChat, ZOPShareView::kMoments});
             sheet->show();
             return std::static_pointer_cast<ui::View>(sheet);
         }},
    };
    for (const Case& c : cases) {
        // Names the pop-up in any failure of this round, as all of them share the same checks.
        SCOPED_TRACE(c.what);
        std::shared_ptr<ui::View> popUp = c.show();
        // Fatal, like the window check below: the pointer is used next. A failure here ends the
        // whole test, so the later pop-ups are not tried.
        ASSERT_NE(popUp, nullptr);
        stage.advance(1.0);
        // Proves that the pop-up was really up. Without this, one that never showed would pass the
        // check for a null window after Escape.
        ASSERT_EQ(popUp->window(), &window);
        // True says that the key was taken, but not by what, so the two checks after the pause
        // tell a closed pop-up from a screen that went back.
        EXPECT_TRUE(host::KeyInput::goBack(window));
        stage.advance(1.0);
        EXPECT_EQ(popUp->window(), nullptr) << "still shown";
        // Had Escape reached the navigation instead, the pushed screen would be gone and the one
        // below it on top.
        EXPECT_EQ(stage.top(), screen.get()) << "went back under it";
    }
}

}  // namespace
