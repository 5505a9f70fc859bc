// The refund and complaint forms: what they check, count, show and send, driven as the resident would with
// the server's answers scripted and the uploads answered by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Widgets/UITapImageView.h"
#include "app/Foundation/Widgets/ZOPPhotoView.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Orders/ZOPComplaintViewController.h"
#include "app/Orders/ZOPRefundViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/keys/Arrival.h"
#include "platform/host/keys/KeyFocus.h"
#include "platform/host/keys/ViewActions.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/services/ImagePicker.h"
#include "platform/services/Permissions.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/detail/PickerWheel.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Window.h"
#include "tests/app/Orders/support/FormStage.h"
#include "tests/app/Orders/support/OrderFixtures.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/screens/ScreenReading.h"

namespace {

using host::TestDriver;
using ordertest::makeOrder;
using ordertest::Shop;

// The name under which the scripted server counts, answers and fails a refund request. Names are
// compared as plain strings, and open() also uses this one to choose which form to build, so the
// capital O here and the small o in the complaint's name must be kept as they are.
constexpr const char* kRefund = "zop.O.orderRefund";
constexpr const char* kComplain = "zop.o.orderComplain";

// One of the two forms that share the remark, the reason sheet and the photos.
struct FormKind {
    // Shown in the failure trace, to tell which pass of a loop over both forms went wrong.
    std::string name;
    // Does double duty: the request the form is expected to send, and the key by which open()
    // picks its controller.
    std::string api;
    // What the HUD says when submitting without a reason.
    std::string noReason;
    // The reason on row 0. For the complaint this holds for the to-home orders that open() makes;
    // TheComplaintListDependsOnTheKindOfOrder covers the other shops, whose list starts
    // differently.
    std::string firstReason;
};

// Tests also reach in by position, [0] for the refund and [1] for the complaint, so the order of
// the entries matters.
const std::vector<FormKind>& bothForms() {
    static const std::vector<FormKind> forms = {
        {"refund", kRefund, "请选择退款原因", "不想买了"},
        {"complaint", kComplain, "请选择投诉原因", "卖家未按时提供服务"}};
    return forms;
}

// A test opens a form on the stage, acts on it through the helpers, and then plays the other side
// itself: it answers requests through `server` and uploads through `forms`. The ASSERT lines
// inside the void helpers return from the helper and not from the test, so a failed step is
// reported but the test body runs on.
class OrderForms : public ::testing::Test {
  protected:
    // The form of `kind` about a to-home order in `state`.
    std::shared_ptr<ZOPEvidenceFormViewController> open(const FormKind& kind,
                                                        const std::string& state = "pay") {
        // The order is kept in the fixture, so a test can still compare its id and state after the
        // form has been sent or has gone.
        order = makeOrder(Shop::ToHome, state);
        if (kind.api == kRefund) return forms.open<ZOPRefundViewController>(*order);
        return forms.open<ZOPComplaintViewController>(*order);
    }
    // Opens the reason sheet and confirms row `row` (moving the wheel only when it is not the first).
    void chooseReason(ZOPEvidenceFormViewController& form, std::int64_t row) {
        // Opens the sheet directly and not through a tap on the row; that the row opens it is
        // checked in EachFormListsItsSectionsAndOnlyTheReasonRowOpensTheSheet. The second of
        // settling lets the sheet finish moving before its button is tapped.
        form.createPickerView();
        forms.stage.settle(1);
        auto sheet = form.selectBackView();
        ASSERT_NE(sheet, nullptr);
        // Row 0 is left untouched on purpose: confirming a wheel nobody moved has to count as
        // choosing the first reason. The code sent is the row plus one, so row 2 gives reason 3.
        if (row != 0) sheet->pickerView().selectRow(row, 0, false);
        ASSERT_TRUE(TestDriver::tap(sheet->selectButton()));
        forms.stage.settle(1);
    }
    // Leaves the field editing when it returns. Tests that need the keyboard gone call endEditing
    // on the window themselves.
    void type(ZOPEvidenceFormViewController& form, const std::string& text) {
        ASSERT_NE(form.explainText(), nullptr);
        // The field must be first responder before the keys are sent, since typeText is given no
        // target.
        form.explainText()->becomeFirstResponder();
        ASSERT_TRUE(TestDriver::typeText(text));
        forms.stage.settle(0.5);
    }
    // Each photo added starts an upload that stays open until the test answers it. Uploads are
    // addressed by their place in forms.uploads, which is the order of adding, and that place does
    // not shift when a photo is later removed from the form.
    void addPhoto(ZOPEvidenceFormViewController& form) {
        form.upLoadPhoto();
        ASSERT_TRUE(forms.pickWith());
    }

    // Members are destroyed in reverse order, so the stage with its forms goes before the server
    // they talk to.
    apptest::ScriptedAPIManager server;
    ordertest::FormStage forms;
    std::shared_ptr<ZOPOrder> order;
};

TEST_F(OrderForms, TheReasonIsCheckedFirstThenTheUploads) {
    for (const auto& kind : bothForms()) {
        SCOPED_TRACE(kind.name);
        auto form = open(kind);
        ASSERT_NE(form, nullptr);
        // Starts an upload and leaves it unanswered, so that at the first submit two things are
        // wrong at once and the message shows which is checked first.
        addPhoto(*form);
        ASSERT_EQ(forms.uploads.size(), 1u);

        form->bottomButtonAction();
        EXPECT_EQ(forms.hud(), kind.noReason) << "the reason comes first, even while a photo uploads";
        // With the reason given, the running upload is the one obstacle left.
        chooseReason(*form, 0);
        form->bottomButtonAction();
        EXPECT_EQ(forms.hud(), "图片正在上传，请稍后");
        EXPECT_EQ(server.count(kind.api), 0u) << "nothing is sent";

        forms.uploadSucceeds(0, "https://img/a.jpg");
        form->bottomButtonAction();
        EXPECT_EQ(forms.hud(), "加载中...");
        // Requests are counted by name, so the count starts at zero for each form, and 1 here also
        // proves that the two refused tries sent nothing.
        ASSERT_EQ(server.count(kind.api), 1u);
        const auto& body = server.calls.back().body;
        // Row 0 was confirmed, so the code is 1. The second argument is the fallback for a missing
        // key, chosen to differ from the expected value so that an absent field fails as well.
        EXPECT_EQ(body.value("reason", 0), 1);
        EXPECT_EQ(body.value("image", ""), "https://img/a.jpg");
        // Back to the root, so the next form opens on a bare stack.
        forms.stage.navigation().popToRootViewController(false);
        forms.stage.settle();
        // Emptied so that upload 0 means the next form's first photo.
        forms.uploads.clear();
    }
}

TEST_F(OrderForms, TheCounterCountsUtf16UnitsAndOnlyALongRemarkDisablesSubmitting) {
    // One remark with the counter text it must produce, 140 minus its length in UTF-16 units, and
    // whether submitting stays allowed.
    struct Case {
        std::string text;
        std::string counter;
        bool enabled;
    };
    const std::string a140(140, 'a');
    // The emoji is one character but two UTF-16 units and four UTF-8 bytes. With 139 letters it
    // makes 141 units, so the counter reads -1, where counting characters would give 0 and
    // counting bytes -3. With 138 letters it makes exactly 140, which is still allowed.
    const std::vector<Case> cases = {{"", "140", true},
                                     {a140, "0", true},
                                     {a140 + "a", "-1", false},
                                     {std::string(139, 'a') + "😀", "-1", false},
                                     {std::string(138, 'a') + "😀", "0", true},
                                     {a140 + "abc", "-3", false}};
    for (const auto& kind : bothForms()) {
        for (const auto& c : cases) {
            // The size is in bytes, so the two emoji cases appear as 143 and 142 in the trace, not
            // as their 141 and 140 units.
            SCOPED_TRACE(kind.name + " with " + std::to_string(c.text.size()) + " bytes");
            auto form = open(kind);
            if (!c.text.empty()) type(*form, c.text);
            EXPECT_EQ(form->explainText()->text(), c.text) << "typing is not cut off";
            EXPECT_EQ(form->numbeWordsLabel()->text(), c.counter);
            EXPECT_EQ(form->bottomButton().isEnabled(), c.enabled);
            // The colour is compared only after something was typed: grey while the remark fits,
            // red once it is too long.
            if (!c.text.empty()) {
                EXPECT_EQ(form->numbeWordsLabel()->textColor(),
                          c.enabled ? theme::greyText() : ui::Color::red());
            }
            // Editing is ended before the form is popped, so the next case starts with no field
            // holding the keyboard.
            forms.stage.window().endEditing(true);
            forms.stage.navigation().popToRootViewController(false);
            forms.stage.settle();
        }
    }
    // The way back over the limit: 141 letters disable the button, and one delete makes 140, so
    // the counter goes from -1 to 0 and the button comes back.
    auto form = open(bothForms()[0]);
    type(*form, std::string(141, 'b'));
    ASSERT_FALSE(form->bottomButton().isEnabled());
    ASSERT_TRUE(TestDriver::pressDelete());
    EXPECT_TRUE(form->bottomButton().isEnabled()) << "deleting back to 140 allows submitting again";
    EXPECT_EQ(form->numbeWordsLabel()->text(), "0");
}

TEST_F(OrderForms, AFourthPhotoIsRefusedBeforeAnySheet) {
    for (const auto& kind : bothForms()) {
        SCOPED_TRACE(kind.name);
        auto form = open(kind);
        // None of the three uploads is answered, so the limit is shown to count attached photos
        // and not finished uploads.
        for (int i = 0; i < 3; ++i) addPhoto(*form);
        ASSERT_EQ(form->photos().count(), 3u);
        // Called directly and not through addPhoto, which insists on a successful pick, while here
        // no sheet may appear to pick from.
        form->upLoadPhoto();
        forms.stage.settle(0.2);
        EXPECT_FALSE(forms.sheetShown());
        EXPECT_EQ(forms.hud(), "最多上传3张图片");
        // Still three: the refused photo started no upload.
        EXPECT_EQ(forms.uploads.size(), 3u);
        forms.stage.navigation().popToRootViewController(false);
        forms.stage.settle();
        forms.uploads.clear();
    }
}

TEST_F(OrderForms, UploadsFinishingInAnyOrderAreSentInPhotoOrder) {
    // open() returns the shared base type; entry [0] is the refund form, so the cast finds it.
    auto form = std::dynamic_pointer_cast<ZOPRefundViewController>(open(bothForms()[0]));
    for (int i = 0; i < 3; ++i) addPhoto(*form);
    // Section 3 of the refund is the remark. Its row 0 holds the text and row 1 the photos,
    // present while there is at least one.
    EXPECT_EQ(form->tableView().numberOfRows(3), 2) << "the photo row is shown";
    chooseReason(*form, 0);
    // Answered as third, first, second. If the addresses were gathered as they arrive, the request
    // would read c, a, b; the expected text is a, b, c, joined by commas with no spaces.
    forms.uploadSucceeds(2, "https://img/c.jpg");
    forms.uploadSucceeds(0, "https://img/a.jpg");
    forms.uploadSucceeds(1, "https://img/b.jpg");
    form->bottomButtonAction();
    ASSERT_EQ(server.count(kRefund), 1u);
    EXPECT_EQ(server.calls.back().body["image"], "https://img/a.jpg,https://img/b.jpg,https://img/c.jpg");
}

TEST_F(OrderForms, AFailedUploadDropsItsPhotoAndADeletedPhotoIgnoresItsUpload) {
    auto form = open(bothForms()[1]);
    addPhoto(*form);
    addPhoto(*form);
    // The first upload fails, so its photo is dropped and the second photo moves to place 0 in the
    // form, while its upload keeps place 1 in forms.uploads.
    forms.uploadFails(0, "图片太大");
    EXPECT_EQ(forms.hud(), "图片太大");
    ASSERT_EQ(form->photos().count(), 1u);
    // Proves that the right one was dropped: the photo left is the one belonging to upload 1.
    EXPECT_TRUE(form->photos().images()[0] == forms.uploads[1].image);

    // The photo viewer's delete, while the upload still runs.
    form->selectPhoto(0);
    forms.stage.settle();
    auto* viewer = TestDriver::find<ZOPPhotoView>(forms.stage.window());
    ASSERT_NE(viewer, nullptr);
    // The remaining photo goes while upload 1 is still unanswered, which sets up the late answer
    // below.
    viewer->deletePhoto();
    forms.stage.settle();
    EXPECT_EQ(form->photos().count(), 0u);
    // Section 1 is the complaint's remark section, back to its text row alone.
    EXPECT_EQ(form->tableView().numberOfRows(1), 1) << "the photo row goes with the last photo";
    // The answer to an upload whose photo no longer exists. It must neither bring the photo back
    // nor put its address into the request.
    forms.uploadSucceeds(1, "https://img/late.jpg");
    EXPECT_EQ(form->photos().count(), 0u) << "the late result changes nothing";

    // Submitting goes through, so neither the failed nor the deleted photo's upload still counts
    // as running.
    chooseReason(*form, 0);
    form->bottomButtonAction();
    ASSERT_EQ(server.count(kComplain), 1u);
    EXPECT_EQ(server.calls.back().body["image"], "");
    EXPECT_EQ(server.calls.back().body["desc"], "") << "no remark, no photos: empty texts";
}

// Each attached photo is a stop of its own, read by its place among them, and pressed it opens the viewer
// whose delete takes it away; the row that holds them is no nameless stop of its own.
TEST_F(OrderForms, EachPhotoIsAStopReadByItsPlace) {
    for (const auto& kind : bothForms()) {
        SCOPED_TRACE(kind.name);
        auto form = open(kind);
        addPhoto(*form);
        addPhoto(*form);
        // The photos are in the last section of either form: 3 for the refund, 1 for the
        // complaint.
        const std::int64_t section = form->tableView().numberOfSections() - 1;
        // Scrolls the photo row into view before asking for its cell. It is called again after a
        // deletion, because the row then shows a different set of photos and the earlier cell
        // should not be relied on.
        const auto photoRow = [&] {
            form->tableView().scrollToRow({section, 1}, ui::TableView::ScrollPosition::Bottom, false);
            forms.stage.settle();
            return form->tableView().cellForRow({section, 1});
        };
        // Reads the names of the photos in the order they are found, checking on the way that each
        // one is a pressable button.
        const auto names = [](ui::View& row) {
            std::vector<std::string> read;
            for (auto* photo : TestDriver::findAll<UITapImageView>(row)) {
                EXPECT_EQ(host::ViewRoles::kind(*photo), host::AccessKind::Button);
                EXPECT_TRUE(host::ViewRoles::isPressable(*photo));
                read.push_back(host::ViewRoles::name(*photo));
            }
            return read;
        };
        auto row = photoRow();
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(host::ViewRoles::isReadingStop(*row)) << "the row is read by its photos";
        // The names say photo 1 of 2 and photo 2 of 2.
        EXPECT_EQ(names(*row), (std::vector<std::string>{"凭证 1，共 2 张", "凭证 2，共 2 张"}));

        // Pressed through the view's action and not by a tap at a point, as someone using the keys
        // would do it.
        ASSERT_TRUE(host::ViewActions::press(*TestDriver::findAll<UITapImageView>(*row).at(0)));
        forms.stage.settle();
        auto* viewer = TestDriver::find<ZOPPhotoView>(forms.stage.window());
        ASSERT_NE(viewer, nullptr) << "pressed, the photo opens";
        viewer->deletePhoto();
        forms.stage.settle();
        row = photoRow();
        ASSERT_NE(row, nullptr);
        // Deleting the first photo renumbers the other: what was 2 of 2 is now 1 of 1.
        EXPECT_EQ(names(*row), std::vector<std::string>{"凭证 1，共 1 张"});
        // forms.uploads is not emptied here, since this test never addresses an upload by its
        // place.
        forms.stage.navigation().popToRootViewController(false);
        forms.stage.settle();
    }
}

TEST_F(OrderForms, ReasonCodesComeFromTheConfirmedRowAndEverySheetStartsAtTheFirst) {
    for (const auto& kind : bothForms()) {
        SCOPED_TRACE(kind.name);
        auto form = open(kind);
        // Before a choice the label holds the prompt, whose wording differs between the forms.
        EXPECT_EQ(form->reasonLabel()->text(), kind.api == kRefund ? "选择退款原因" : "选择投诉原因");
        chooseReason(*form, 0);
        EXPECT_EQ(form->reason(), 1) << "confirming without moving chooses the first";
        EXPECT_EQ(form->reasonLabel()->text(), kind.firstReason);
        // Row 2 gives code 3. It also leaves a choice other than the first behind, which the next
        // opening must not start from.
        chooseReason(*form, 2);
        EXPECT_EQ(form->reason(), 3);

        form->createPickerView();
        forms.stage.settle(1);
        auto sheet = form->selectBackView();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->pickerView().selectedRowInComponent(0), 0) << "a new sheet starts at the first";
        // The sheet is measured against the form's own view, not the window, so its bottom edge is
        // compared with that view's height.
        const double h = form->view()->bounds().height();
        EXPECT_EQ(sheet->frame().maxY(), h);
        // The bar and wheel together are 261 high and span the 375 width, so their top lies at h -
        // 261 and their bottom edge exactly at h.
        EXPECT_EQ(sheet->containterView().frame(), ui::Rect(0, h - 261, 375, 261))
            << "the bar and the wheel rest at the bottom of the form";
        // In the bar's own coordinates: 335 + 30 ends at 365, leaving 10 free at the right edge of
        // 375.
        EXPECT_EQ(sheet->selectButton().frame(), ui::Rect(335, 10, 30, 35));
        EXPECT_EQ(sheet->backView().backgroundColor(), ui::Color::clear()) << "the form is not dimmed";
        // Cancelled with the wheel on row 0 while reason 3 is held, so taking the wheel's row by
        // mistake would show up as 1.
        ASSERT_TRUE(TestDriver::tap(sheet->cancleBtn()));
        forms.stage.settle(1);
        EXPECT_EQ(form->selectBackView(), nullptr);
        EXPECT_EQ(form->reason(), 3) << "cancel keeps the reason";
        forms.stage.navigation().popToRootViewController(false);
        forms.stage.settle();
    }
}

// The reason sheet by keys, at every opening: Return on the reason's row opens it; it is announced by what it
// asks, takes the focus on its wheel and keeps Tab inside (never the bar's 返回 behind it); Return on the
// wheel takes the reason and the focus goes back to the row, with its ring, which now reads the reason;
// Escape and 取消 take none.
TEST_F(OrderForms, TheReasonSheetTakesTheKeysAndGivesThemBackToItsRow) {
    using Key = TestDriver::DesktopKey;
    // A second of the frames the window draws while the sheet moves, sixty a second.
    const auto frames = [&] {
        // Focus is followed after every single frame and not once at the end, so it is brought
        // along while the sheet is still moving.
        for (int i = 0; i < 60; ++i) {
            forms.stage.advance(1.0 / 60);
            TestDriver::followFocus();
        }
    };
    // Climbs from a label to the table cell around it, or gives null when there is none.
    const auto rowOf = [](ui::View& label) {
        ui::View* v = &label;
        while (v != nullptr && dynamic_cast<ui::TableViewCell*>(v) == nullptr) v = v->superview();
        return v;
    };
    // Arrival and KeyFocus are reached through static calls, not through the fixture, so the test
    // starts them from a known state and resets Arrival again at its end.
    host::Arrival::reset();
    host::KeyFocus::pointerPressed();
    auto form = open(bothForms()[0]);
    frames();
    ui::View* row = rowOf(*form->reasonLabel());
    ASSERT_NE(row, nullptr);
    // Every round begins with Return on this row. The first round gets the focus from here, the
    // later ones from the sheet giving it back.
    ASSERT_TRUE(host::KeyFocus::focus(*row, true));
    // The rounds build on each other. Escape comes first, while no reason is chosen, and must
    // leave 0; Return then takes row 0, code 1; the last round cancels and must keep that 1.
    // Key::Tab is not pressed as an answer but marks the round that walks to 取消 and presses Return
    // there.
    for (const Key answer : {Key::Escape, Key::Return, Key::Tab}) {
        const bool cancels = answer == Key::Tab;
        SCOPED_TRACE(answer == Key::Return ? "Return" : cancels ? "取消" : "Escape");
        frames();
        frames();
        ASSERT_TRUE(TestDriver::pressKey(Key::Return));
        frames();
        ui::View* sheet = host::ViewGeometry::modalInFront(forms.stage.window());
        ASSERT_NE(sheet, nullptr) << "no sheet keeps the keys";
        // The modal that holds the keys has to be the form's own reason sheet, not some other view
        // in front.
        EXPECT_EQ(sheet, form->selectBackView().get());
        EXPECT_EQ(host::ViewRoles::name(*sheet), "选择退款原因");
        EXPECT_NE(dynamic_cast<ui::detail::PickerWheel*>(host::KeyFocus::focused()), nullptr)
            << "the focus is not on the wheel";
        // The focus is checked after each press, so a single step outside the sheet is caught even
        // if the next one comes back in.
        for (int i = 0; i < 6; ++i) {
            TestDriver::pressKey(Key::Tab);
            ASSERT_NE(host::KeyFocus::focused(), nullptr);
            EXPECT_TRUE(host::KeyFocus::focused()->isDescendantOf(sheet))
                << "Tab reached " << host::ViewRoles::name(*host::KeyFocus::focused());
        }
        // The six presses may have left the focus on a different control, so each branch first
        // tabs on to the one it needs.
        if (cancels) {
            while (host::ViewRoles::name(*host::KeyFocus::focused()) != "取消")
                TestDriver::pressKey(Key::Tab);
            ASSERT_TRUE(TestDriver::pressKey(Key::Return));
        } else {
            while (dynamic_cast<ui::detail::PickerWheel*>(host::KeyFocus::focused()) == nullptr)
                TestDriver::pressKey(Key::Tab);
            ASSERT_TRUE(TestDriver::pressKey(answer));
        }
        frames();
        EXPECT_EQ(form->selectBackView(), nullptr);
        EXPECT_EQ(form->reason(), answer == Key::Escape ? 0 : 1);
        // The row is looked up afresh from the current label, so the check holds even if the table
        // rebuilt its cell after the choice.
        row = rowOf(*form->reasonLabel());
        // Two separate things are checked: which view has the focus, and which one the focus was
        // moved to by keys and so wears the ring.
        EXPECT_EQ(host::KeyFocus::focused(), row) << "the focus is not back on the reason's row";
        EXPECT_EQ(host::KeyFocus::moved(), row) << "its ring is not drawn";
        ASSERT_NE(row, nullptr);
        // After Escape the row still reads the prompt. After Return, and after the cancelled round
        // that follows it, it reads the first reason.
        EXPECT_NE(host::ViewRoles::name(*row).find(answer == Key::Escape ? "选择退款原因" : "不想买了"),
                  std::string::npos)
            << host::ViewRoles::name(*row);
    }
    host::Arrival::reset();
}

TEST_F(OrderForms, TheComplaintListDependsOnTheKindOfOrder) {
    struct Case {
        Shop shop;
        std::string state;
        std::string first;
    };
    // The space at the end of the second text belongs to the expected string; without it the
    // comparison fails. The flash-sale and in-shop orders share the same first reason.
    for (const Case& c : std::vector<Case>{{Shop::ToHome, "delivering", "卖家未按时提供服务"},
                                           {Shop::FlashSale, "delivering2", "卖家拒绝兑换优惠 "},
                                           {Shop::AtShop, "pay", "卖家拒绝兑换优惠 "}}) {
        SCOPED_TRACE(ordertest::nameOf(c.shop));
        order = makeOrder(c.shop, c.state);
        auto form = forms.open<ZOPComplaintViewController>(*order);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->reasonArray().front(), c.first);
        EXPECT_EQ(form->reasonArray().size(), 5u);
        // Row 3 gives code 4 whatever the list: the code follows the row, not the wording.
        chooseReason(*form, 3);
        form->bottomButtonAction();
        ASSERT_FALSE(server.calls.empty());
        EXPECT_EQ(server.calls.back().body["reason"], 4);
        forms.stage.navigation().popToRootViewController(false);
        forms.stage.settle();
    }
}

TEST_F(OrderForms, ARefundMovesTheOrderByItsStateCode) {
    // An order's state before the refund, the state announced after it, and whether the announced
    // coupon code is empty.
    struct Case {
        std::string state;
        std::string after;
        bool codeCleared;
    };
    // A paid order goes straight to refunding and loses its coupon code. One already in delivery
    // only becomes a refund request and keeps the code.
    for (const Case& c : std::vector<Case>{{"pay", "refunding", true}, {"delivering", "refundreq", false}}) {
        SCOPED_TRACE(c.state);
        order = makeOrder(Shop::AtShop, c.state);
        auto form = forms.open<ZOPRefundViewController>(*order);
        chooseReason(*form, 1);
        form->bottomButtonAction();
        // Emptied just before the answer, so the single notice counted below can only come from
        // the refund's success.
        forms.notices.clear();
        // The answer carries no data, so the new state in the notice is worked out by the app from
        // the old one.
        ASSERT_TRUE(server.succeedLatest(kRefund, nullptr));
        forms.stage.settle(0.2);
        ASSERT_EQ(forms.notices.size(), 1u);
        EXPECT_EQ(forms.notices[0]["state"], c.after);
        EXPECT_EQ(forms.notices[0]["coupon"] == "", c.codeCleared);
        EXPECT_EQ(forms.notices[0]["id"], order->id);
        // The form is still held by the test here, so comparing its address with the top
        // controller's is sound. It leaves by itself, which is why this loop does not pop to the
        // root.
        EXPECT_NE(forms.stage.top(), form.get()) << "the form leaves";
    }
}

TEST_F(OrderForms, AComplaintRecordsItsTimeKeepsTheStateAndIsAnnouncedEvenAfterTheFormWent) {
    order = makeOrder(Shop::ToHome, "delivered");
    // Watches the form without keeping it alive.
    std::weak_ptr<ZOPComplaintViewController> gone;
    {
        // The block ends the test's own hold on the form. Once it is popped too, the weak pointer
        // expires only if the pending request does not hold it either.
        auto form = forms.open<ZOPComplaintViewController>(*order);
        chooseReason(*form, 1);
        form->bottomButtonAction();
        gone = form;
        forms.stage.navigation().popToRootViewController(false);
        forms.stage.settle();
    }
    EXPECT_TRUE(gone.expired()) << "the form has gone before the answer";
    forms.notices.clear();
    // The clock is set after sending and before answering, so the time announced is that of the
    // answer. The .6 tells cutting from rounding: 1700001234 is expected, where rounding would
    // give 1700001235.
    core::RunLoop::main().setEpochSeconds(1700001234.6);
    ASSERT_TRUE(server.succeedLatest(kComplain, nullptr));
    forms.stage.settle(0.2);
    ASSERT_EQ(forms.notices.size(), 1u);
    EXPECT_EQ(forms.notices[0]["user_complain_time"], 1700001234);
    EXPECT_EQ(forms.notices[0]["state"], "delivered");
}

TEST_F(OrderForms, AFailedRequestKeepsTheFormAsItWas) {
    auto form = open(bothForms()[0]);
    type(*form, "不要了");
    // The keyboard is put away before the reason sheet opens, and the remark has to survive that
    // as well as the failure.
    forms.stage.window().endEditing(true);
    forms.stage.settle();
    chooseReason(*form, 0);
    form->bottomButtonAction();
    ASSERT_TRUE(server.failLatest(kRefund));
    forms.stage.settle(0.2);
    EXPECT_EQ(forms.hud(), "") << "the loading HUD goes";
    EXPECT_EQ(forms.stage.top(), form.get());
    EXPECT_EQ(form->explainText()->text(), "不要了");
    EXPECT_EQ(order->state, "pay");
    // Submitting again without choosing anew: as a missing reason is refused before sending, the
    // second request shows that the reason was kept.
    form->bottomButtonAction();
    EXPECT_EQ(server.count(kRefund), 2u) << "another try is possible";
}

TEST_F(OrderForms, TheRemarkComesBackWhenItsRowIsRebuilt) {
    auto form = open(bothForms()[0]);
    // One over the limit, so the rebuilt row has to restore the count and the red colour along
    // with the text.
    type(*form, std::string(141, 'x'));
    // Holding the old text view keeps it alive, so the new one cannot be created at the same
    // address and the comparison below is meaningful.
    const auto before = form->explainText();
    addPhoto(*form);  // ends editing first, which keeps the text
    EXPECT_NE(form->explainText(), before) << "the row was rebuilt";
    EXPECT_EQ(form->desc(), std::string(141, 'x'));
    EXPECT_EQ(form->explainText()->text(), std::string(141, 'x'));
    EXPECT_EQ(form->numbeWordsLabel()->text(), "-1");
    EXPECT_EQ(form->numbeWordsLabel()->textColor(), ui::Color::red());
}

TEST_F(OrderForms, TheTableMovesUpByTheKeyboardsOverlapAndBack) {
    auto form = open(bothForms()[0]);
    auto& table = form->tableView();
    // Where the table is drawn at this moment. The frame itself jumps to its final value at once,
    // while the presentation layer travels there during the animation.
    const auto shownTop = [&] { return table.layer().presentation().frame().y(); };
    form->explainText()->becomeFirstResponder();
    ASSERT_TRUE(TestDriver::typeText("门口"));
    auto* window = ui::Window::keyWindow();
    ASSERT_NE(window, nullptr);
    // The remark row's bottom in the window before the table moved (the move is already in the model).
    const double rowBottom = table.convertRectTo(table.rectForRow({3, 0}), window).maxY() - table.frame().y();
    // How far the keyboard's top edge lies above the row's bottom. With a row ending at 500, a
    // keyboard 250 high and a window of 667 it would be 83.
    const double overlap = rowBottom + ui::Keyboard::shared().frame().height() - window->bounds().height();
    ASSERT_GT(overlap, 0) << "the remark row is low enough to be covered";
    // The frame category puts edges on whole pixels.
    const double moved = ceilToPoint(-overlap);
    EXPECT_DOUBLE_EQ(table.frame().y(), moved);
    // Halfway through, the drawn position must lie strictly between the start at 0 and the end,
    // which shows a gradual move and not a jump.
    forms.stage.advance(ui::Keyboard::kAnimationDuration / 2);
    EXPECT_LT(shownTop(), 0);
    EXPECT_GT(shownTop(), moved) << "on its way with the keyboard";
    // Half a duration has passed already, so a full one more is safely beyond the end.
    forms.stage.advance(ui::Keyboard::kAnimationDuration);
    EXPECT_DOUBLE_EQ(shownTop(), moved);

    // The way back, checked at the same two moments: halfway still above its place, then at 0.
    forms.stage.window().endEditing(true);
    EXPECT_EQ(form->desc(), "门口") << "kept as the keyboard goes";
    forms.stage.advance(ui::Keyboard::kAnimationDuration / 2);
    EXPECT_LT(shownTop(), 0);
    forms.stage.advance(ui::Keyboard::kAnimationDuration);
    EXPECT_DOUBLE_EQ(shownTop(), 0);
    EXPECT_DOUBLE_EQ(table.frame().y(), 0);
}

// In the desktop window the remark is typed on the computer's keyboard and nothing covers the form: it stays
// where it is, so the photo button the resident aims at after typing is where it stood, and the first click
// opens the choice (the form used to move up for a keyboard nobody saw, and a click aimed at the button
// landed on its caption, only ending the editing as the form moved back).
TEST_F(OrderForms, OnTheDesktopTheFormStaysWhileTypingAndTheFirstClickOnThePhotoButtonActs) {
    // Turns the on-screen keyboard off for this test. The keyboard is shared by the whole process,
    // so the destructor restores it even when a failed ASSERT leaves the test early.
    struct Desktop {
        Desktop() { ui::Keyboard::shared().setOnScreen(false); }
        ~Desktop() { ui::Keyboard::shared().resetForTesting(); }
    } desktop;
    auto form = open(bothForms()[0]);
    auto* camera =
        TestDriver::findAll(forms.stage.window(), [](ui::View& view) {
            return dynamic_cast<ui::Button*>(&view) != nullptr && ui::accessibilityLabel(view) == "上传凭证";
        }).front();
    // Taken before typing starts, as someone would aim at the button where they see it.
    const ui::Point aimed = camera->convertRectTo(camera->bounds(), nullptr).center();
    form->explainText()->becomeFirstResponder();
    ASSERT_TRUE(TestDriver::typeText("门口"));
    forms.stage.advance(1);
    EXPECT_DOUBLE_EQ(form->tableView().frame().y(), 0);
    // Taps the remembered point and not the button itself, so a form that had shifted would make
    // the click miss.
    ASSERT_TRUE(TestDriver::tapAt(forms.stage.window(), aimed));
    forms.stage.advance(0.5);
    EXPECT_TRUE(ordertest::FormStage::sheetShown()) << "the first click opens the choice";
    // The same click ends the editing, without being used up by it.
    EXPECT_FALSE(form->explainText()->isFirstResponder());
}

TEST_F(OrderForms, ARefusedPermissionShowsTheSettingsAlertAndNoPicker) {
    struct Case {
        std::string button;
        services::PermissionKind kind;
    };
    for (const Case& c : std::vector<Case>{{"拍照", services::PermissionKind::Camera},
                                           {"从相册中选取", services::PermissionKind::PhotoLibrary}}) {
        SCOPED_TRACE(c.button);
        // Only the permission behind this button is refused in each pass, before the form opens.
        services::Permissions::shared().setStatusForTesting(c.kind, services::AuthorizationStatus::Denied);
        auto form = open(bothForms()[1]);
        form->upLoadPhoto();
        // The button is on the choice sheet, but no pick can follow it, so the helper reports
        // false.
        EXPECT_FALSE(forms.pickWith(c.button));
        EXPECT_FALSE(services::ImagePicker::shared().isPresented());
        EXPECT_EQ(forms.alertMessages().size(), 1u);
        EXPECT_EQ(form->photos().count(), 0u);
        // An alert left standing would be counted again in the next pass, where exactly one is
        // expected. It is dismissed without animation.
        for (auto& alert : ui::AlertView::visibleAlerts()) alert->dismissWithClickedButtonIndex(0, false);
        forms.stage.navigation().popToRootViewController(false);
        forms.stage.settle();
    }
}

TEST_F(OrderForms, EachFormListsItsSectionsAndOnlyTheReasonRowOpensTheSheet) {
    // One expected table section: its heading, the height of its first row, and whether selecting
    // that row brings up the reason sheet.
    struct Section {
        std::string title;
        double height;
        bool opensSheet;
    };
    struct Case {
        FormKind kind;
        std::vector<Section> sections;
    };
    const std::vector<Case> cases = {
        {bothForms()[0],
         {{"退款宝贝", 70, false},
          {"退款原因", 40, true},
          {"退款金额", 40, false},
          {"补充说明", 100, false}}},
        {bothForms()[1], {{"投诉选项", 40, true}, {"补充说明", 100, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        auto form = open(c.kind);
        auto& table = form->tableView();
        ASSERT_EQ(form->numberOfSections(table), static_cast<std::int64_t>(c.sections.size()));
        for (std::size_t i = 0; i < c.sections.size(); ++i) {
            const auto section = static_cast<std::int64_t>(i);
            const Section& expected = c.sections[i];
            EXPECT_EQ(form->datasource()[i]->sectionTitle, expected.title);
            EXPECT_EQ(form->numberOfRows(table, section), 1) << "no photo row before a photo";
            EXPECT_EQ(form->heightForRow(table, {section, 0}), expected.height) << expected.title;
            EXPECT_TRUE(forms.stage.shows(expected.title));
            // Selects the row through the form's own table callback, for the sections that must do
            // nothing as well as for the one that opens the sheet.
            form->didSelectRow(table, {section, 0});
            forms.stage.settle(1);
            EXPECT_EQ(form->selectBackView() != nullptr, expected.opensSheet) << expected.title;
            // Closed before the next section is tried; a sheet still open would make a row that
            // opens none look as if it had.
            if (auto sheet = form->selectBackView()) {
                sheet->cancelPickerView();
                forms.stage.settle(1);
            }
        }
        forms.stage.navigation().popToRootViewController(false);
        forms.stage.settle();
    }
}

TEST_F(OrderForms, TheRefundShowsItsSectionsAndWarnsOfARedEnvelopeOnlyWhenThereIsOne) {
    struct Case {
        std::string hongbao;
        bool band;
    };
    // The amount is text, and an empty one, "0" and "0.00" all mean no red envelope. "0.00" is the
    // case that a test for emptiness or for the text "0" would get wrong.
    for (const Case& c : std::vector<Case>{{"", false}, {"0", false}, {"0.00", false}, {"5.00", true}}) {
        SCOPED_TRACE("hongbao " + c.hongbao);
        // The callback sets the amount before the form is built from the order.
        order = makeOrder(Shop::ToHome, "pay", [&](ZOPOrder& o) { o.hongbao_amount = c.hongbao; });
        auto form = forms.open<ZOPRefundViewController>(*order);
        EXPECT_EQ(form->title(), "申请退款");
        ASSERT_EQ(form->datasource().size(), 4u);
        EXPECT_EQ(form->datasource()[0]->sectionTitle, "退款宝贝");
        EXPECT_EQ(form->datasource()[0]->cellHeight, 70) << "one item line";
        EXPECT_TRUE(form->datasource()[1]->tapBlock) << "only the reason row does something";
        EXPECT_FALSE(form->datasource()[3]->tapBlock);
        EXPECT_EQ(form->tableView().tableFooterView()->frame().height() > 0, c.band);
        EXPECT_EQ(forms.stage.shows("提示:退款后红包不予退还!"), c.band);
        // Brings the amount's row into view before its label is read.
        form->tableView().scrollToRow({2, 0}, ui::TableView::ScrollPosition::Top, false);
        forms.stage.settle();
        ASSERT_NE(form->moneyLabel(), nullptr);
        EXPECT_EQ(form->moneyLabel()->text(), "¥ 36.5");
        forms.stage.navigation().popToRootViewController(false);
        forms.stage.settle();
    }
}

// What the refund form shows before it is sent is read in the keyboard's turn: each section's name as a
// heading, the amount and the red-envelope warning; the remark field by its section's name.
TEST_F(OrderForms, TheRefundsTextsAreReadInTheirTurn) {
    // An amount above zero, so that the warning is there to be read.
    order = makeOrder(Shop::ToHome, "pay", [&](ZOPOrder& o) { o.hongbao_amount = "5.00"; });
    auto form = forms.open<ZOPRefundViewController>(*order);
    ui::Window& window = forms.stage.window();
    const std::vector<std::string> sections = {"退款宝贝", "退款原因", "退款金额", "补充说明"};
    // Each section is scrolled to the top before its heading is looked for, so the check does not
    // depend on all four fitting in the window at once.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        form->tableView().scrollToRow({static_cast<std::int64_t>(i), 0}, ui::TableView::ScrollPosition::Top,
                                      false);
        forms.stage.settle();
        ui::View* name = TestDriver::findText(window, sections[i]);
        ASSERT_NE(name, nullptr) << sections[i];
        EXPECT_EQ(host::ViewRoles::kind(*name), host::AccessKind::Heading) << sections[i];
        EXPECT_TRUE(host::ViewRoles::isReadingStop(*name)) << sections[i];
    }
    form->tableView().scrollToRow({2, 0}, ui::TableView::ScrollPosition::Top, false);
    forms.stage.settle();
    ASSERT_NE(form->moneyLabel(), nullptr);
    std::vector<std::string> amountStops;
    // Walks the stops in keyboard order and collects those whose name contains the amount. Were
    // the row and its label both stops, the amount would be read twice and the list would hold
    // two.
    for (ui::View* stop : host::KeyFocus::chain(window)) {
        const std::string name = host::ViewRoles::name(*stop);
        if (name.find(form->moneyLabel()->text()) != std::string::npos) amountStops.push_back(name);
    }
    EXPECT_EQ(amountStops.size(), 1u) << "the amount is read at one stop";
    form->tableView().scrollToRow({3, 0}, ui::TableView::ScrollPosition::Top, false);
    forms.stage.settle();
    ASSERT_NE(form->explainText(), nullptr);
    EXPECT_EQ(host::ViewRoles::name(*form->explainText()), "补充说明");
    auto remarkRow = form->tableView().cellForRow({3, 0});
    ASSERT_NE(remarkRow, nullptr);
    const std::string remark = host::ViewRoles::name(*remarkRow);
    ASSERT_NE(remark.find("上传凭证"), std::string::npos) << remark;
    // The first and the last occurrence are at the same place only when the text appears once.
    EXPECT_EQ(remark.find("上传凭证"), remark.rfind("上传凭证")) << "the camera's name said once: " << remark;
    EXPECT_NE(remark.find("最多三张"), std::string::npos) << remark;
    ui::View* warning = TestDriver::findText(window, "提示:退款后红包不予退还!");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(host::ViewRoles::isReadingStop(*warning));
    // The goods refunded are read under their heading: the item, its price and how many.
    form->tableView().scrollToRow({0, 0}, ui::TableView::ScrollPosition::Top, false);
    forms.stage.settle();
    // The line is found by its whole spoken name: the item's title, its price and the quantity,
    // separated by single spaces.
    const std::string goods = order->orderdetails.front()->team->title + " ¥12.5 x2";
    ui::View* line = qvtest::objectNamed(window, goods);
    ASSERT_NE(line, nullptr) << goods;
    EXPECT_TRUE(host::ViewRoles::isReadingStop(*line));
}

}  // namespace

// The remark block is one stop, its text view: the row around it (the camera's caption and the counter beside
// the field) is no stop of its own, and the reason's row, which opens the reasons, still is.
TEST_F(OrderForms, TheRefundsRemarkBlockIsOneStopItsTextView) {
    // The callback changes nothing, so the order is used as the fixture builds it.
    order = makeOrder(Shop::ToHome, "pay", [](ZOPOrder&) {});
    auto form = forms.open<ZOPRefundViewController>(*order);
    form->tableView().scrollToRow({3, 0}, ui::TableView::ScrollPosition::Top, false);
    forms.stage.settle();
    ui::View* remark = form->explainText().get();
    ASSERT_NE(remark, nullptr);
    // Climbs from the text view to the cell around it, the view that must not be a stop.
    const ui::View* row = remark->superview();
    while (row != nullptr && dynamic_cast<const ui::TableViewCell*>(row) == nullptr) row = row->superview();
    ASSERT_NE(row, nullptr);
    const auto chain = host::KeyFocus::chain(forms.stage.window());
    // Exactly one: being there twice would be as wrong as being missing.
    EXPECT_EQ(std::count(chain.begin(), chain.end(), remark), 1);
    EXPECT_EQ(std::count(chain.begin(), chain.end(), row), 0) << "the remark's row is a stop of its own";
    form->tableView().scrollToRow({1, 0}, ui::TableView::ScrollPosition::Top, false);
    forms.stage.settle();
    // The chain is taken again after scrolling, since the earlier one was read with the remark's
    // row in view.
    const auto again = host::KeyFocus::chain(forms.stage.window());
    EXPECT_TRUE(std::any_of(again.begin(), again.end(), [](ui::View* stop) {
        return dynamic_cast<ui::TableViewCell*>(stop) != nullptr;
    })) << "the reason's row is no stop";
}
