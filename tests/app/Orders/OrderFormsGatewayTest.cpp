// The refund's main road against the stand-in gateway, through the real screens: the order detail, the refund
// form with two photos uploaded to the gateway, the request, and the detail following the new state.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Orders/ZOPEvidencePhotos.h"
#include "app/Orders/ZOPOrderViewController.h"
#include "app/Orders/ZOPRefundViewController.h"
#include "gateway/lib/Database.h"
#include "platform/host/driver/TestDriver.h"
#include "tests/app/Orders/support/FormStage.h"
#include "tests/support/resident/Resident.h"

namespace {

// The steps depend on each other: the detail must have loaded its order before the form opens on
// it, and the uploads must have ended before their URLs can be compared with the stored row.
TEST(OrderFormsGateway, ARefundWithTwoPhotosReachesTheGatewayAndTheDetailFollows) {
    qvtest::Resident resident;
    ordertest::FormStage forms;
    resident.startGateway();
    ASSERT_TRUE(resident.signIn("13800000002"));
    // The photos travel to the gateway for real.
    ZOPEvidencePhotos::setUploadForTesting([&](const ui::Image& image, RQNetAPIClient::Block block) {
        return resident.client().uploadImage(image, std::move(block));
    });

    std::int64_t id = 0;
    resident.gateway().withDatabase([&](gw::Database& db) {
        id = db.integer(
            "SELECT id FROM orders WHERE user_id = (SELECT id FROM users WHERE mobile = '13800000002') AND "
            "state = 'pay' AND vuz = 0 AND replenish_of = 0 ORDER BY id LIMIT 1",
            {}, 0);
    });
    ASSERT_NE(id, 0);

    // The registry returns a general screen type; the cast gives null if the name leads to another
    // class.
    auto detail = std::dynamic_pointer_cast<ZOPOrderViewController>(
        ZOPScreenRegistry::shared().makeScreen(ZOPOrderViewController::kClassName, {{"orderId", id}}));
    ASSERT_NE(detail, nullptr);
    forms.stage.push(detail);
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return detail->order() != nullptr; }));
    forms.stage.settle();

    auto form = forms.open<ZOPRefundViewController>(*detail->order());
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < 2; ++i) {
        form->upLoadPhoto();
        ASSERT_TRUE(forms.pickWith());
    }
    // Uploads also stop running when they fail, so the URL count has to be checked as well.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return !form->photos().isUploading(); }));
    ASSERT_EQ(form->photos().imageUrls().size(), 2u) << "both uploads succeeded";

    form->createPickerView();
    forms.stage.settle(1);
    // Rows count from 0 while the gateway stores reasons from 1: row 1, the second reason, is
    // expected below as `refund_request_reason` 2.
    form->selectBackView()->pickerView().selectRow(1, 0, false);
    ASSERT_TRUE(host::TestDriver::tap(form->selectBackView()->selectButton()));
    forms.stage.settle(1);
    form->explainText()->becomeFirstResponder();
    ASSERT_TRUE(host::TestDriver::typeText("地址填错了"));
    forms.stage.window().endEditing(true);
    forms.stage.settle();
    // Taken before submitting, because success closes the form.
    const std::string images = form->photos().joinedUrls();

    ASSERT_TRUE(forms.stage.tap("确认提交"));
    // Return to the detail is the sign that the request was accepted.
    ASSERT_TRUE(qvtest::Resident::waitFor([&] { return forms.stage.top() == detail.get(); }));
    forms.stage.settle();

    resident.gateway().withDatabase([&](gw::Database& db) {
        const auto row = db.row("SELECT * FROM orders WHERE id = ?", {id});
        // This leaves only the lambda, but keeps the lines below from reading an absent row.
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ((*row)["state"], "refunding");
        EXPECT_EQ((*row)["coupon"], "");
        // The whole price is refunded.
        EXPECT_EQ((*row)["refund_amount"], (*row)["price"]);
        EXPECT_EQ((*row)["refund_images"], images);
        EXPECT_EQ((*row)["refund_desc"], "地址填错了");
        EXPECT_EQ((*row)["refund_request_reason"], 2);
    });
    EXPECT_EQ(detail->order()->state, "refunding") << "the detail follows the announced order";
    EXPECT_EQ(detail->order()->coupon, "");
    // An empty function removes the hook before `resident` is destroyed.
    ZOPEvidencePhotos::setUploadForTesting({});
}

}  // namespace
