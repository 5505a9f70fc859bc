// The after-sale form: its checks, its photo strip kept in step with the uploads, and what it sends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZOPItemPickerView.h"
#include "app/Orders/ZOPAfterSaleViewController.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/text/Utf16.h"
#include "tests/app/Orders/support/FormStage.h"
#include "tests/app/Orders/support/OrderFixtures.h"
#include "tests/app/support/ScriptedAPIManager.h"

namespace {

using host::TestDriver;

// The API name under which the scripted server counts and answers the form's request.
constexpr const char* kArbitrate = "zop.O.orderarbitrate";

// Members are destroyed in reverse order of declaration, so the scripted server outlives the stage
// and the forms that send to it.
class AfterSaleForm : public ::testing::Test {
  protected:
    std::shared_ptr<ZOPAfterSaleViewController> open() {
        order = ordertest::makeOrder(ordertest::Shop::FlashSale, "delivering2");
        auto form = forms.open<ZOPAfterSaleViewController>(*order);
        // A function that returns a value cannot use ASSERT, so a failed opening is recorded here
        // and the null form is handed on.
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Confirms the sheet's row `row` (moving it only when it is not the first).
    void chooseReason(ZOPAfterSaleViewController& form, std::int64_t row) {
        form.chooseReason();
        // The sheet is looked up in the window, so it needs time to appear first.
        forms.stage.settle(1);
        auto* sheet = TestDriver::find<ZOPItemPickerView>(forms.stage.window());
        ASSERT_NE(sheet, nullptr);
        if (row != 0) {
            sheet->pickerView().selectRow(row, 0, false);
            // The wheel is moved by code here, so the sheet is told of the new row directly.
            sheet->pickerViewDidSelectRow(sheet->pickerView(), row, 0);
        }
        sheet->selectPicker();
        forms.stage.settle(1);
    }
    void addPhoto(ZOPAfterSaleViewController& form) {
        form.pickPhoto();
        // An ASSERT in a helper leaves only the helper; the calling test runs on.
        ASSERT_TRUE(forms.pickWith("拍照"));
    }

    apptest::ScriptedAPIManager server;
    ordertest::FormStage forms;
    std::shared_ptr<ZOPOrder> order;
};

// Each press stops at the first check that fails, so the test repairs one fault at a time and
// expects the next message. The upload stays unfinished from the start, which shows that it is
// checked last.
TEST_F(AfterSaleForm, ChecksTheReasonThenTheLengthThenTheUploads) {
    auto form = open();
    addPhoto(*form);
    form->textView().setText(std::string(141, 'x'));
    form->pressSubmit();
    EXPECT_EQ(forms.hud(), "请选择售后原因") << "the reason first, even with a long text";
    chooseReason(*form, 0);
    EXPECT_EQ(form->reason(), 1) << "confirming without moving chooses the first";
    form->pressSubmit();
    EXPECT_EQ(forms.hud(), "补充说明最多140个字");
    // 139 letters and one emoji are 140 characters to a reader but 141 UTF-16 units, and the limit
    // counts units.
    form->textView().setText(std::string(139, 'x') + "😀");
    ASSERT_EQ(ui::Utf16::length(form->textView().text()), 141u);
    form->pressSubmit();
    EXPECT_EQ(forms.hud(), "补充说明最多140个字") << "an emoji counts two";
    // Exactly 140 units pass, so the press reaches the upload check.
    form->textView().setText(std::string(140, 'x'));
    form->pressSubmit();
    EXPECT_EQ(forms.hud(), "图片正在上传，请稍后") << "a running upload is not left out silently";
    // None of the refused presses may have sent anything.
    EXPECT_EQ(server.count(kArbitrate), 0u);

    forms.uploadSucceeds(0, "https://img/a.jpg");
    form->pressSubmit();
    ASSERT_EQ(server.count(kArbitrate), 1u);
    const auto& body = server.calls.back().body;
    EXPECT_EQ(body["orderId"], order->id);
    EXPECT_EQ(body["reason"], 1);
    EXPECT_EQ(body["desc"], std::string(140, 'x'));
    EXPECT_EQ(body["image"], "https://img/a.jpg");

    // Cleared so that the count below covers only what the successful answer posts.
    forms.notices.clear();
    ASSERT_TRUE(server.succeedLatest(kArbitrate, nullptr));
    forms.stage.settle(0.2);
    ASSERT_EQ(forms.notices.size(), 1u);
    EXPECT_EQ(forms.notices[0]["state"], "arbitrating");
    // The form must have closed itself once the answer was handled.
    EXPECT_NE(forms.stage.top(), form.get()) << "the form leaves";
}

// imageUrls() runs parallel to the photos in the strip: a slot is empty until its upload ends, and
// it goes when its photo goes. Uploads are numbered by the order in which they started, and that
// number stops matching the slot as soon as an earlier photo is removed.
TEST_F(AfterSaleForm, TheSlotsFollowTheStripThroughFailuresAndDeletions) {
    auto form = open();
    for (int i = 0; i < 3; ++i) addPhoto(*form);
    ASSERT_EQ(forms.uploads.size(), 3u);
    EXPECT_EQ(form->imageUrls(), (std::vector<std::string>{"", "", ""}))
        << "one empty slot per uploading photo";
    // With three photos the limit is checked before the source sheet opens, so only the message
    // appears.
    form->pickPhoto();
    forms.stage.settle(0.2);
    EXPECT_FALSE(ordertest::FormStage::sheetShown());
    EXPECT_EQ(forms.hud(), "最多上传3张图片");

    // Results arrive out of order. The third upload fills slot 2; then the second fails and its
    // slot is removed, which moves c.jpg from slot 2 to slot 1.
    forms.uploadSucceeds(2, "https://img/c.jpg");
    forms.uploadFails(1, "上传失败");
    EXPECT_EQ(forms.hud(), "上传失败");
    ASSERT_EQ(form->pickImageView().images().size(), 2u) << "the failed photo leaves the strip";
    EXPECT_EQ(form->imageUrls(), (std::vector<std::string>{"", "https://img/c.jpg"}));

    // The first photo is deleted in the strip while it uploads; its result comes later.
    forms.stage.clearHud();
    ASSERT_TRUE(TestDriver::tap(*form->pickImageView().deleteBtns()[0]));
    EXPECT_EQ(form->imageUrls(), (std::vector<std::string>{"https://img/c.jpg"}));
    ASSERT_EQ(form->pickImageView().images().size(), 1u);
    // Slot 0 now belongs to c.jpg. A late result has to find its photo and not an index, or it
    // would overwrite the wrong address.
    forms.uploadSucceeds(0, "https://img/a.jpg");
    EXPECT_EQ(form->imageUrls(), (std::vector<std::string>{"https://img/c.jpg"}));

    chooseReason(*form, 2);
    // The reason sent is the row plus one, so row 2 gives 3.
    EXPECT_EQ(form->reason(), 3);
    form->pressSubmit();
    ASSERT_EQ(server.count(kArbitrate), 1u);
    EXPECT_EQ(server.calls.back().body["image"], "https://img/c.jpg");
    EXPECT_EQ(server.calls.back().body["reason"], 3);
}

TEST_F(AfterSaleForm, TheReasonRowShowsTheChoice) {
    auto form = open();
    EXPECT_EQ(form->title(), "申请售后");
    // The table is given time to lay out its rows before a cell is asked for.
    forms.stage.settle();
    auto cell = form->tableView().cellForRow({0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel().text(), "选择售后原因");
    ASSERT_NE(cell->detailTextLabel(), nullptr);
    EXPECT_EQ(cell->detailTextLabel()->text(), "");
    chooseReason(*form, 1);
    // The cell is fetched again because the table may have replaced it when the choice was shown.
    cell = form->tableView().cellForRow({0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->detailTextLabel()->text(), "没有收到商品");
}

}  // namespace
