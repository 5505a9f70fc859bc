// Screenshots of the refund, after-sale and complaint forms about demo orders of the stand-in gateway: empty,
// with a reason, with photos, with the reason sheet and with a remark that is too long.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/Foundation/Widgets/ZOPItemPickerView.h"
#include "app/Orders/ZOPAfterSaleViewController.h"
#include "app/Orders/ZOPComplaintViewController.h"
#include "app/Orders/ZOPRefundViewController.h"
#include "gateway/lib/Database.h"
#include "platform/host/driver/Screenshot.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/ImagePicker.h"
#include "tests/app/Orders/support/FormStage.h"
#include "tests/support/resident/Resident.h"

namespace {

using host::TestDriver;

// Returns the file's raw bytes, as binary so that nothing is translated on the way. A file that
// cannot be opened gives an empty string.
std::string demoPicture(const std::string& name) {
    std::ifstream in(ui::Image::resourcesPath() + "/gateway/pictures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The gateway, the signed-in demo historian and an album of three demo pictures.
class FormShots {
  public:
    // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor, so
    // a failed sign-in is recorded and the set-up goes on.
    FormShots() {
        resident.startGateway();
        EXPECT_TRUE(resident.signIn("13800000002"));
        auto& picker = services::ImagePicker::shared();
        // The picker is shared by the whole process. Emptying it first makes the three pictures
        // below the entire album, at indexes 0 to 2, which `addPhotos` counts on.
        picker.resetForTesting();
        for (const char* name : {"goods-apple.webp", "goods-eggs.png", "goods-milk.png"})
            picker.injectImage(services::ImageSource::PhotoLibrary, demoPicture(name));
    }
    // The demo history's order that `where` picks, as the gateway gives it; null when none fits.
    std::shared_ptr<ZOPOrder> demoOrder(const std::string& where) {
        std::int64_t id = 0;
        resident.gateway().withDatabase([&](gw::Database& db) {
            // `where` is joined into the statement as plain text after an AND, so a condition
            // containing OR needs its own parentheses. The lowest matching id is taken, which
            // keeps the shots on the same order from run to run.
            id = db.integer(
                "SELECT id FROM orders WHERE user_id = (SELECT id FROM users WHERE mobile = '13800000002') "
                "AND replenish_of = 0 AND " +
                    where + " ORDER BY id LIMIT 1",
                {}, 0);
        });
        std::shared_ptr<ZOPOrder> order;
        // With no matching row nothing is requested and the caller gets null, which lets the
        // complaint test try a second condition.
        if (id == 0) return order;
        auto task = resident.api().orderWithId(
            id, 0, [&](const std::optional<ZOPOrder>& loaded, const ZOPNetAPIManager::Error&) {
                if (loaded) order = std::make_shared<ZOPOrder>(*loaded);
            });
        // The callback writes to the local `order`, so the function has to wait here. A failed
        // load leaves it null: the wait runs out, the expectation fails and null is returned.
        EXPECT_TRUE(qvtest::Resident::waitFor([&] { return order != nullptr; }));
        return order;
    }
    void shoot(const std::string& name) {
        forms.stage.settle(1);
        EXPECT_TRUE(host::Screenshot::writeShot(forms.stage.window(), name));
    }
    // `camera` is the form's own action that asks for a photo. Round `i` picks album picture `i`,
    // so `count` can be at most 3. The uploads are completed by hand afterwards, each with its own
    // URL.
    void addPhotos(const std::function<void()>& camera, int count) {
        for (int i = 0; i < count; ++i) {
            camera();
            ASSERT_TRUE(forms.pickWith("从相册中选取", static_cast<std::size_t>(i)));
        }
        // Starts at the first recorded upload, so those of an earlier form must have been cleared
        // by `leave`.
        for (std::size_t i = 0; i < forms.uploads.size(); ++i)
            forms.uploadSucceeds(i, "https://img.example/evidence-" + std::to_string(i) + ".jpg");
    }
    // The text goes to whichever view has the focus, hence the first line. Ending the editing puts
    // the keyboard away so that it does not cover the form in the shot.
    void typeRemark(ui::TextView& text, const std::string& remark) {
        text.becomeFirstResponder();
        ASSERT_TRUE(TestDriver::typeText(remark));
        forms.stage.window().endEditing(true);
    }
    // Makes the stage ready for the next form: no HUD, only the root screen, and an empty upload
    // list so that indexes start at 0 again.
    void leave() {
        forms.stage.clearHud();
        forms.stage.navigation().popToRootViewController(false);
        forms.stage.settle();
        forms.uploads.clear();
    }

    // Declared before `forms` so that the gateway outlives the screens that use it.
    qvtest::Resident resident;
    ordertest::FormStage forms;
};

// The adjacent literals are joined into one paragraph without line breaks.
const std::string kLongRemark =
    "送来的水果有一半已经坏了，联系店家说第二天补送，结果等了一整天也没有人来。打了三次电话，第一次说在路上，"
    "第二次说"
    "忘记了，第三次干脆不接。希望平台尽快处理，把钱退回来，也请提醒店家以后认真对待每一位顾客的订单。谢谢！再"
    "补充一句："
    "包装也破了，箱子里全是果汁，楼道里也弄脏了，邻居还来问是怎么回事。下次如果再这样，我就不在这家店买了。";

TEST(Shots, OrdersRefundForm) {
    FormShots shots;
    auto order = shots.demoOrder("state = 'pay' AND vuz = 0");
    ASSERT_NE(order, nullptr);
    // Each state gets a newly opened form, so nothing chosen or typed for one shot carries over.
    // Naming the type `std::string` makes the comparisons and the joined file names work on text
    // rather than on pointers.
    for (const std::string state : {"empty", "reason", "photos", "sheet", "long"}) {
        auto form = shots.forms.open<ZOPRefundViewController>(*order);
        ASSERT_NE(form, nullptr);
        // The "reason", "photos" and "long" shots all need a chosen reason. "empty" goes without
        // one, and "sheet" opens the picker later and leaves it open for the shot.
        if (state != "empty" && state != "sheet") {
            form->createPickerView();
            shots.forms.stage.settle(1);
            form->selectBackView()->pickerView().selectRow(1, 0, false);
            form->selectBackView()->selectPicker();
        }
        if (state == "photos") {
            shots.typeRemark(*form->explainText(), "收货地址填错了，麻烦退款。");
            shots.addPhotos([&] { form->upLoadPhoto(); }, 3);
        }
        if (state == "sheet") form->createPickerView();
        if (state == "long") shots.typeRemark(*form->explainText(), kLongRemark);
        // Scrolled after the photos have been added, when the table has its final content, and
        // without animation.
        if (state == "photos")
            form->tableView().scrollToRow({3, 1}, ui::TableView::ScrollPosition::Bottom, false);
        shots.shoot("orders_refund_" + state);
        shots.leave();
    }
    // The warning band of an order paid partly with a red envelope.
    auto withEnvelope = std::make_shared<ZOPOrder>(*order);
    // Only the copy gets the amount; the order used for the other shots stays as the gateway gave
    // it.
    withEnvelope->hongbao_amount = "5.00";
    ASSERT_NE(shots.forms.open<ZOPRefundViewController>(*withEnvelope), nullptr);
    shots.shoot("orders_refund_redenvelope");
    shots.leave();
}

TEST(Shots, OrdersComplaintForm) {
    FormShots shots;
    auto order =
        shots.demoOrder("tohome = 'Y' AND vuz = 0 AND state = 'delivered' AND user_complain_time = 0");
    // The first choice is a delivered home order without a complaint. If the demo data has none,
    // another order that is neither unpaid nor cancelled will do for the pictures.
    if (!order) order = shots.demoOrder("vuz = 0 AND state <> 'unpay' AND state <> 'cancel'");
    ASSERT_NE(order, nullptr);
    for (const std::string state : {"empty", "reason", "photos", "sheet", "long"}) {
        auto form = shots.forms.open<ZOPComplaintViewController>(*order);
        ASSERT_NE(form, nullptr);
        if (state != "empty" && state != "sheet") {
            form->createPickerView();
            shots.forms.stage.settle(1);
            // Row 2 is the third reason, as rows count from 0.
            form->selectBackView()->pickerView().selectRow(2, 0, false);
            form->selectBackView()->selectPicker();
        }
        if (state == "photos") {
            shots.typeRemark(*form->explainText(), "送货上门晚了两个小时。");
            shots.addPhotos([&] { form->upLoadPhoto(); }, 2);
        }
        if (state == "sheet") form->createPickerView();
        if (state == "long") shots.typeRemark(*form->explainText(), kLongRemark);
        shots.shoot("orders_complaint_" + state);
        shots.leave();
    }
}

TEST(Shots, OrdersAfterSaleForm) {
    FormShots shots;
    auto order = shots.demoOrder("vuz <> 0 AND state = 'delivering2'");
    ASSERT_NE(order, nullptr);
    for (const std::string state : {"empty", "reason", "photos", "sheet", "long"}) {
        auto form = shots.forms.open<ZOPAfterSaleViewController>(*order);
        ASSERT_NE(form, nullptr);
        if (state != "empty" && state != "sheet") {
            form->chooseReason();
            shots.forms.stage.settle(1);
            // The sheet is looked up in the window and confirmed on the row it opens with. If none
            // is found the reason stays unset and the shot is still taken.
            if (auto* sheet = TestDriver::find<ZOPItemPickerView>(shots.forms.stage.window()))
                sheet->selectPicker();
            shots.forms.stage.settle(1);
        }
        if (state == "photos") {
            shots.typeRemark(form->textView(), "收到的牛奶包装破损，漏了一半。");
            shots.addPhotos([&] { form->pickPhoto(); }, 3);
        }
        if (state == "sheet") form->chooseReason();
        // Here the form is also submitted, so the shot shows how it responds to the long remark.
        if (state == "long") {
            shots.typeRemark(form->textView(), kLongRemark);
            form->pressSubmit();
        }
        shots.shoot("orders_aftersale_" + state);
        // A sheet still open, as in the "sheet" state, is cancelled before the form is left, so
        // that it cannot cover the next shot.
        if (auto* sheet = TestDriver::find<ZOPItemPickerView>(shots.forms.stage.window()))
            sheet->cancelPickerView();
        shots.leave();
    }
}

}  // namespace
