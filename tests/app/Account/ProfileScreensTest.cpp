// The profile, the about page, the feedback form, the promotion code and the messages, with the server's
// answers scripted.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Account/ZOPFeedbackViewController.h"
#include "app/Account/ZOPInputCodeViewController.h"
#include "app/Account/ZOPLoginViewController.h"
#include "app/Account/ZOPMessageTableViewController.h"
#include "app/Account/ZOPNoticeCell.h"
#include "app/Account/ZOPSettingViewController.h"
#include "app/Account/ZOPUserViewController.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Screens/ZOPStandInViewController.h"
#include "app/Foundation/ZOPOneFieldViewController.h"
#include "app/Foundation/ZOPSelectViewController.h"
#include "app/Foundation/ZOPStorePage.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Foundation/ZOPTwoLabelCell.h"
#include "app/Foundation/ZOPTwoLabelMoreCell.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Shared/ZOPInputHongBaoCell.h"
#include "app/Shared/ZOPUrlHandle.h"
#include "platform/core/Application.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/core/Url.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/net/WebImage.h"
#include "platform/services/ImagePicker.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/views/Screen.h"
#include "tests/app/Account/support/ExpressStage.h"

using nlohmann::json;

namespace {

// Drives account screens by pushing them onto a stage, acting on them through their own methods or
// through taps, and reading back what the resident would see. The constants name the requests: a
// test finds the recorded calls under such a name, checks the body, and answers the latest one
// with a success or a failure. Those records pile up during a test, so the expected counts include
// earlier requests. The signed-in user and the unread number live in the shared settings, so a
// test sets them before the step that reads them. Settling the stage comes between an action and a
// look at the top screen.
constexpr const char* kUpdate = "zop.u.updateUinfo";
constexpr const char* kPromo = "zop.u.promoCode";
constexpr const char* kMessages = "zop.u.getMessagesByUserId";
constexpr const char* kFeedback = "zop.u.feedback";

// The nickname follows the openid: an empty openid gives an unbound account without a nickname.
// The name is fixed, and the tests for unchanged and changed names depend on its exact value.
json resident(const std::string& gender, const std::string& openid) {
    return {{"id", 1},
            {"mobile", "13800000000"},
            {"realname", "李小明"},
            {"gender", gender},
            {"avatar", ""},
            {"community_id", 1},
            {"token", "t"},
            {"openid_app", openid},
            {"nickname", openid.empty() ? "" : "小明"}};
}

// The screen is declared after the stage, so it is released first and the stage outlives the
// fixture's own reference.
class Profile : public ::testing::Test {
  protected:
    // The upload hook is static and outlives the test. The avatar test's hook captures a local
    // vector by reference, and that vector is gone once the test body returns, so the hook has to
    // be emptied before another test can reach it.
    ~Profile() override { ZOPUserViewController::setUploadForTesting({}); }
    // The user goes into the settings before the screen is built, so the first rows already come
    // from this user.
    ZOPUserViewController& open(const json& user) {
        ZOPSettings::sharedInstance().setCurrentUser(ZOPUser::fromJSON(user));
        screen = std::make_shared<ZOPUserViewController>();
        stage.push(screen);
        return *screen;
    }
    // Layout runs first so that the cell reflects the latest user. The result is a base cell;
    // callers cast it to learn which kind of row the screen chose.
    std::shared_ptr<ui::TableViewCell> cell(std::int64_t section, std::int64_t row) {
        stage.window->layoutIfNeeded();
        return screen->tableView().cellForRow(ui::IndexPath{section, row});
    }
    accounttest::ExpressStage stage;
    std::shared_ptr<ZOPUserViewController> screen;
};

// Section 1, row 1 changes its cell class and not just its text: an unbound account gets the cell
// with the coloured hint, a bound one a plain cell showing the nickname.
TEST_F(Profile, RowsFollowTheUser) {
    auto& profile = open(resident("M", ""));
    EXPECT_EQ(profile.datasource()[0][2]->detail(), "男");
    EXPECT_EQ(profile.datasource()[1][0]->detail(), "13800000000");
    auto wechat = std::dynamic_pointer_cast<ZOPTwoLabelMoreCell>(cell(1, 1));
    ASSERT_NE(wechat, nullptr) << "an unbound account can be bound";
    EXPECT_EQ(wechat->rightLabel().text(), "未绑定");
    EXPECT_EQ(wechat->rightLabel().textColor(), ui::Color::rgb255(255, 200, 0));

    // Nothing is called on the profile here. The user is swapped in the settings alone, so the
    // open screen has to pick up the change by itself.
    ZOPSettings::sharedInstance().setCurrentUser(ZOPUser::fromJSON(resident("F", "openid-1")));
    stage.settle();
    EXPECT_EQ(profile.datasource()[0][2]->detail(), "女");
    auto bound = cell(1, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<ZOPTwoLabelMoreCell>(bound), nullptr) << "a bound account is plain";
    EXPECT_EQ(dynamic_cast<ZOPTwoLabelCell&>(*bound).rightLabel().text(), "小明");
    // A bound account's row carries an empty action, so there is nothing for a tap to run.
    EXPECT_FALSE(profile.datasource()[1][1]->action());
    EXPECT_EQ(ZOPUserViewController::genderText("X"), "");
}

// The result blocks of the pushed screens are called directly, in place of typing and confirming.
// Each is tried first with the current value, which must send nothing, then with a different one.
TEST_F(Profile, AnUnchangedNameOrGenderSendsNothing) {
    auto& profile = open(resident("M", ""));
    profile.setName();
    stage.settle();
    auto* name = dynamic_cast<ZOPOneFieldViewController*>(stage.top());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->maxLength(), 16);
    name->result()("李小明");
    EXPECT_TRUE(stage.calls(kUpdate).empty());
    name->result()("李大明");
    ASSERT_EQ(stage.calls(kUpdate).size(), 1u);
    // An update carries the other fields along with the changed one, so gender and community must
    // come from the saved user and not arrive empty.
    const json& body = stage.calls(kUpdate).back()->body;
    EXPECT_EQ(body["realname"], "李大明");
    EXPECT_EQ(body["gender"], "M");
    EXPECT_EQ(body["communityId"], 1);
    stage.navigation->popToViewController(&profile, false);
    stage.settle();

    profile.setMale();
    stage.settle();
    auto* gender = dynamic_cast<ZOPSelectViewController*>(stage.top());
    ASSERT_NE(gender, nullptr);
    ASSERT_TRUE(gender->currentIndexPath().has_value());
    EXPECT_EQ(gender->currentIndexPath()->row, 0);
    gender->result()(ui::IndexPath{0, 0}, "男");
    // The one call counted here is the earlier name change; choosing the gender already set adds
    // none.
    EXPECT_EQ(stage.calls(kUpdate).size(), 1u);
    gender->result()(ui::IndexPath{0, 1}, "女");
    ASSERT_EQ(stage.calls(kUpdate).size(), 2u);
    EXPECT_EQ(stage.calls(kUpdate).back()->body["gender"], "F");
    // The name request was never answered, so the saved user still has the old name, and the
    // gender update sends that one instead of the unconfirmed new name.
    EXPECT_EQ(stage.calls(kUpdate).back()->body["realname"], "李小明");
}

// An avatar takes two requests in a row: the upload yields an address, and the profile update then
// saves it. The first round breaks after the upload, the second goes through to the end.
TEST_F(Profile, APickedAvatarIsUploadedCachedAndSaved) {
    std::vector<RQNetAPIClient::Block> uploads;
    // The hook keeps the completion blocks instead of calling them, so the test decides when and
    // how each upload ends and can look at the screen while one is still pending.
    ZOPUserViewController::setUploadForTesting([&](const ui::Image&, RQNetAPIClient::Block block) {
        uploads.push_back(std::move(block));
        return RQNetAPIClient::Task();
    });
    auto& profile = open(resident("M", ""));
    auto& picker = services::ImagePicker::shared();
    picker.resetForTesting();
    // A generated QR code serves as a valid PNG, so no image file is needed. It must be injected
    // before the library is opened, as the picker offers what it was given.
    const std::string picture = generateQRCode("avatar", 60, 60).pngData();
    picker.injectImage(services::ImageSource::PhotoLibrary, picture);

    profile.setAvatar();
    stage.settle();
    auto sheets = ui::ActionSheet::visibleSheets();
    ASSERT_FALSE(sheets.empty());
    ASSERT_TRUE(sheets.back()->pressButton("从相册中选取"));
    stage.settle();
    ASSERT_TRUE(picker.isPresented());
    EXPECT_TRUE(picker.allowsEditing()) << "square cropping";
    picker.chooseAt(0);
    stage.settle();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_FALSE(profile.userImage().isEmpty()) << "the new picture shows at once";

    // Code 200 alone does not mean success: with an empty address the upload counts as failed, the
    // server's message is shown, and no profile update may follow.
    uploads[0]({{"code", 200}, {"data", ""}, {"msg", "上传失败"}}, std::nullopt);
    // The wait is short so that the message is still on the screen when it is read.
    stage.settle(0.2);
    EXPECT_EQ(accounttest::AccountStage::hudText(*profile.view()), "上传失败");
    EXPECT_TRUE(stage.calls(kUpdate).empty());

    profile.setAvatar();
    stage.settle();
    ASSERT_TRUE(ui::ActionSheet::visibleSheets().back()->pressButton("从相册中选取"));
    stage.settle();
    picker.chooseAt(0);
    stage.settle();
    ASSERT_EQ(uploads.size(), 2u);
    const std::string address = "https://127.0.0.1/uploads/1_avatar.jpg";
    uploads[1]({{"code", 200}, {"data", address}}, std::nullopt);
    stage.settle(0.2);
    // The picture is found in the cache under the address the server returned, although nothing in
    // the test downloaded it.
    EXPECT_FALSE(net::WebImage::imageFromCache(address).isEmpty()) << "stored under its new address";
    ASSERT_EQ(stage.calls(kUpdate).size(), 1u);
    EXPECT_EQ(stage.calls(kUpdate).back()->body["avatar"], address);
    // The update's answer is a whole user, so it has to contain the new avatar as well as the
    // unchanged fields.
    json saved = resident("M", "");
    saved["avatar"] = address;
    stage.succeedLast(kUpdate, saved);
    EXPECT_EQ(accounttest::AccountStage::hudText(*profile.view()), "头像更新成功");
}

// Both answers to the question are tried on the same screen: cancelling keeps the user, and a
// second attempt that is confirmed clears it.
TEST_F(Profile, SigningOutForgetsTheUserAfterTheQuestion) {
    auto& profile = open(resident("M", ""));
    profile.logout();
    ASSERT_NE(stage.alert(), nullptr);
    EXPECT_EQ(stage.alert()->message(), "确定要退出登录?");
    stage.alert()->pressButton("取消");
    EXPECT_TRUE(ZOPSettings::sharedInstance().currentUser().has_value());
    profile.logout();
    stage.alert()->pressButton("确定");
    EXPECT_FALSE(ZOPSettings::sharedInstance().currentUser().has_value());
}

class AboutAndFeedback : public ::testing::Test {
  protected:
    accounttest::ExpressStage stage;
};

TEST_F(AboutAndFeedback, TheHeaderShowsTheVersion) {
    EXPECT_EQ(ZOPSettingViewController::versionText("2.3.0"), "Quilvane(2.3.0)");
}

TEST_F(AboutAndFeedback, PraiseOpensTheStorePageOfTheSettings) {
    struct Case {
        const char* name;
        nlohmann::json settings;
        std::string opened;
    };
    // The second case passes an empty settings object, so the key is absent and the built-in
    // address has to be used.
    const Case cases[] = {
        {"the deployment's store page",
         {{"storePageURL", "https://store.example/app/quilvane"}},
         "https://store.example/app/quilvane"},
        {"without one, the product's own page", json::object(), ZOPStorePage::kDefaultURL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::Settings::shared().setForTesting(c.settings);
        // The record of opened addresses is compared as a whole with a single entry, so what the
        // previous case opened must be cleared first. The handler is registered after the reset.
        core::Application::shared().resetForTesting();
        // The system's browser.
        core::Application::shared().registerHandler("https", [](const core::Url&) { return true; });
        auto about = std::make_shared<ZOPSettingViewController>();
        stage.push(about);
        about->tableView().tapRow(ui::IndexPath{0, 2});
        stage.settle();
        EXPECT_EQ(core::Application::shared().openedURLs(), std::vector<std::string>{c.opened});
        // The page opens outside the app, so the about screen stays on top.
        EXPECT_EQ(stage.top(), about.get());
    }
    // The application object is shared, so the handler and the recorded addresses are dropped for
    // the tests that follow.
    core::Application::shared().resetForTesting();
}

// Starts signed out: the feedback row first brings up the login, and a successful login leads on
// to the form without a second tap. The form is then taken through too long a text, a failed
// request and a successful one.
TEST_F(AboutAndFeedback, FeedbackAfterASignInAndWithinItsLength) {
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    auto about = std::make_shared<ZOPSettingViewController>();
    stage.push(about);
    about->tableView().tapRow(ui::IndexPath{0, 0});
    stage.settle();
    ASSERT_NE(stage.modal(), nullptr);
    dynamic_cast<ZOPLoginViewController&>(*stage.modal()->topViewController()).loginSuccessWithType(1);
    stage.settle();
    auto* form = dynamic_cast<ZOPFeedbackViewController*>(stage.top());
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->finishBtn().isEnabled());
    EXPECT_EQ(form->finishBtn().currentTitleColor(), theme::disabledBarYellow()) << "drawn as disabled";

    form->textView().becomeFirstResponder();
    // One character over the limit of 140. The button still becomes enabled, because it reacts to
    // there being text; the length is checked when sending.
    ASSERT_TRUE(host::TestDriver::typeText(std::string(141, 'a')));
    EXPECT_TRUE(form->finishBtn().isEnabled());
    EXPECT_EQ(form->finishBtn().currentTitleColor(), theme::barYellow());
    form->feedback();
    EXPECT_EQ(stage.windowHud(), "意见反馈最多140个字");
    EXPECT_TRUE(stage.calls(kFeedback).empty());
    // Deleting one character leaves exactly 140, which is accepted, so the limit is inclusive.
    ASSERT_TRUE(host::TestDriver::pressDelete());
    form->feedback();
    ASSERT_EQ(stage.calls(kFeedback).size(), 1u);
    EXPECT_EQ(stage.calls(kFeedback).back()->body["content"], std::string(140, 'a'));
    EXPECT_FALSE(form->finishBtn().isEnabled()) << "held while sending";
    // After a failure the form stays open with its text and its button enabled, so the next call
    // can send again without typing.
    stage.failLast(kFeedback);
    EXPECT_TRUE(form->finishBtn().isEnabled());
    EXPECT_EQ(stage.top(), form);
    form->feedback();
    stage.succeedLast(kFeedback, nullptr);
    // The message is read from the window, which is still there once the form has been popped.
    EXPECT_EQ(stage.windowHud(), "反馈成功");
    EXPECT_EQ(stage.top(), about.get());
}

class PromotionCode : public ::testing::Test {
  protected:
    ZOPInputCodeViewController& open() {
        screen = std::make_shared<ZOPInputCodeViewController>();
        stage.push(screen);
        return *screen;
    }
    // Type and partner are the values that decide where a coupon leads. A partner of 0 means that
    // it belongs to no particular shop.
    static json coupon(std::int64_t id, std::int64_t type, std::int64_t partner) {
        return {
            {"id", id}, {"amount", "3.00"}, {"type", type}, {"partner_id", partner}, {"expire", 4102444800}};
    }
    accounttest::ExpressStage stage;
    std::shared_ptr<ZOPInputCodeViewController> screen;
};

// The list goes from two coupons, through a failed attempt that leaves both, to a single one from
// the next success; appending would have given three. The field keeps its text between attempts,
// so the code is typed once.
TEST_F(PromotionCode, ARedeemedCodeReplacesTheListAndAFailureKeepsIt) {
    auto& promo = open();
    EXPECT_FALSE(promo.summitBtn().isEnabled());
    stage.type(promo.textField(), "QUILVANE2026");
    EXPECT_TRUE(promo.summitBtn().isEnabled());
    promo.inputButton();
    EXPECT_FALSE(promo.summitBtn().isEnabled()) << "one redemption at a time";
    ASSERT_EQ(stage.calls(kPromo).size(), 1u);
    EXPECT_EQ(stage.calls(kPromo).back()->body["code"], "QUILVANE2026");
    stage.succeedLast(kPromo, json::array({coupon(1, 3, 0), coupon(2, 2, 2)}));
    EXPECT_EQ(promo.datasource().size(), 2u);
    EXPECT_EQ(promo.tableView().numberOfSections(), 1);
    EXPECT_EQ(accounttest::AccountStage::hudText(*promo.view()), "兑换成功");

    promo.inputButton();
    stage.failLast(kPromo);
    EXPECT_EQ(promo.datasource().size(), 2u);
    EXPECT_EQ(accounttest::AccountStage::hudText(*promo.view()), "兑换失败");
    EXPECT_TRUE(promo.summitBtn().isEnabled());

    promo.inputButton();
    stage.succeedLast(kPromo, json::array({coupon(3, 1, 0)}));
    ASSERT_EQ(promo.datasource().size(), 1u);
    promo.tableView().tapRow(ui::IndexPath{0, 0});
    stage.settle();
    auto* opened = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->className(), "ZOPFBITeamsViewController");

    stage.navigation->popToViewController(&promo, false);
    // An empty field is caught before sending: the hint appears and the count stays at three, the
    // two successes and the failure above.
    stage.type(promo.textField(), "");
    promo.inputButton();
    EXPECT_EQ(accounttest::AccountStage::hudText(*promo.view()), "请输入优惠码");
    EXPECT_EQ(stage.calls(kPromo).size(), 3u);
}

// The partner is considered before the type: type 2 with partner 7 opens that shop, while type 2
// with partner 0 opens the list of shops. An unknown type such as 9 has no target at all.
TEST_F(PromotionCode, ACouponLeadsToItsShopOrItsKindOfShopping) {
    struct Case {
        std::int64_t type, partner;
        std::optional<std::string> screen;
    } cases[] = {
        {2, 7, "ZOPPartnerViewController"},
        {3, 0, "ZOPFBITeamsViewController"},
        {1, 0, "ZOPFBITeamsViewController"},
        {2, 0, "ZOPPartnerTableViewController"},
        {9, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto target =
            ZOPInputCodeViewController::targetOf(*ZOPHongBao::fromJSON(coupon(1, c.type, c.partner)));
        EXPECT_EQ(target ? std::optional<std::string>(target->className) : std::nullopt, c.screen) << c.type;
        // The shop's id is passed along only when there is a shop, so the property is checked just
        // for those coupons.
        if (target && c.partner != 0) EXPECT_EQ(target->properties["partnerId"], c.partner);
    }
}

// Real taps are sent through the window, so hit testing takes part, and the first one happens with
// the keyboard up: it must open the coupon and not merely put the keyboard away.
TEST_F(PromotionCode, TouchesOnACouponOrItsBarOpenWhereItIsSpent) {
    auto& promo = open();
    stage.type(promo.textField(), "QUILVANE2026");
    promo.inputButton();
    stage.succeedLast(kPromo, json::array({coupon(1, 3, 0), coupon(2, 2, 2)}));
    stage.settle(3);  // the result HUD has gone; the keyboard is still up
    struct Case {
        std::int64_t row;
        bool onBar;  // on "立即使用>", else on the card
        const char* screen;
    };
    for (const Case& c :
         {Case{0, false, "ZOPFBITeamsViewController"}, Case{1, true, "ZOPPartnerViewController"}}) {
        SCOPED_TRACE(c.screen);
        stage.window->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<ZOPInputHongBaoCell>(
            promo.tableView().cellForRow(ui::IndexPath{0, c.row}));
        ASSERT_NE(cell, nullptr);
        ui::View& target = c.onBar ? static_cast<ui::View&>(cell->useLabel()) : cell->contentView();
        // The point is at half the width but a quarter of the height: in a view 80 high, midY is
        // 40 and the tap lands at 20. Converting to a null view gives window coordinates, which
        // the tap needs, and they are right only after the layout above.
        const ui::Point centre =
            target.convertPointTo(ui::Point(target.bounds().midX(), target.bounds().midY() / 2), nullptr);
        ASSERT_TRUE(host::TestDriver::tapAt(*stage.window, centre));
        stage.settle();
        auto* opened = dynamic_cast<ZOPStandInViewController*>(stage.top());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->className(), c.screen);
        // Back to the list, or the next case would look for its row under the screen just opened.
        stage.navigation->popToViewController(&promo, false);
        stage.settle();
    }
}

class Messages : public ::testing::Test {
  protected:
    // The router is held by a shared object, and the one set in the link test captures a local
    // vector by reference. It is emptied here so that no later message can call it.
    ~Messages() override { ZOPUrlHandle::sharedInstance().setRouter({}); }
    ZOPMessageTableViewController& open() {
        screen = std::make_shared<ZOPMessageTableViewController>();
        stage.push(screen);
        return *screen;
    }
    // Messages start out unread and carry order 42. Type and link vary because together they
    // decide what a tap does, and the content because it sets the row height.
    static json message(std::int64_t id, const std::string& type, const std::string& url,
                        const std::string& content = "内容") {
        return {{"id", id},     {"title", "标题"}, {"content", content}, {"create_time", 1700000000},
                {"type", type}, {"order_id", 42},  {"unread", 1},        {"url", url}};
    }
    accounttest::ExpressStage stage;
    std::shared_ptr<ZOPMessageTableViewController> screen;
};

// The unread number is set to a fresh value before each answer, so a 0 afterwards can only come
// from that answer.
TEST_F(Messages, TheFirstAnswerClearsTheUnreadNumberEvenWhenItFails) {
    ZOPSettings::sharedInstance().setNoticeNumber(3);
    auto& list = open();
    ASSERT_EQ(stage.calls(kMessages).size(), 1u);
    EXPECT_EQ(stage.calls(kMessages).back()->body["offset"], 0);
    stage.failLast(kMessages);
    EXPECT_EQ(ZOPSettings::sharedInstance().noticeNumber(), 0);
    EXPECT_TRUE(list.datasource().empty());

    ZOPSettings::sharedInstance().setNoticeNumber(2);
    list.loadData(0);
    // Ten messages make a full page, after which the footer must still offer more; the next
    // request then starts at offset 10.
    json ten = json::array();
    for (int i = 1; i <= 10; ++i) ten.push_back(message(i, "system", ""));
    stage.succeedLast(kMessages, ten);
    EXPECT_EQ(ZOPSettings::sharedInstance().noticeNumber(), 0);
    EXPECT_NE(list.refreshFooter().state(), ui::RefreshState::NoMoreData);
    list.loadData(list.page());
    EXPECT_EQ(stage.calls(kMessages).back()->body["offset"], 10);
    ZOPSettings::sharedInstance().setNoticeNumber(5);
    // An empty later page ends the list but must not empty it: the ten messages stay.
    stage.succeedLast(kMessages, json::array());
    EXPECT_EQ(list.refreshFooter().state(), ui::RefreshState::NoMoreData);
    EXPECT_EQ(list.datasource().size(), 10u);
    EXPECT_EQ(ZOPSettings::sharedInstance().noticeNumber(), 5) << "only the first page clears it";
}

// The first message has both an order type and a link, and only the router hears of it, so the
// link wins. The second has the same type without a link and opens the order.
TEST_F(Messages, ALinkGoesToTheRouterElseTheTypeChoosesTheScreen) {
    std::vector<std::string> routed;
    ZOPUrlHandle::sharedInstance().setRouter([&](const std::string& url) { routed.push_back(url); });
    auto& list = open();
    stage.succeedLast(kMessages, json::array({message(1, "ordertype", "quilvane://hongbao"),
                                              message(2, "ordertype", ""), message(3, "service", "")}));
    list.tableView().tapRow(ui::IndexPath{0, 0});
    stage.settle();
    EXPECT_EQ(routed, std::vector<std::string>{"quilvane://hongbao"});
    EXPECT_EQ(stage.top(), &list);
    list.tableView().tapRow(ui::IndexPath{0, 1});
    stage.settle();
    auto* order = dynamic_cast<ZOPStandInViewController*>(stage.top());
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->className(), "ZOPOrderViewController");
    EXPECT_EQ(order->properties()["orderId"], 42);
    stage.navigation->popToViewController(&list, false);
    stage.settle();
    list.tableView().tapRow(ui::IndexPath{0, 2});
    stage.settle();
    EXPECT_EQ(stage.top(), &list) << "a service message without a link leads nowhere";
}

// Nothing is answered after the tap, so the message must be marked as read by the screen itself,
// in its data as well as in the row's colour and spoken description.
TEST_F(Messages, AnOpenedMessageLooksReadWhenTheResidentComesBack) {
    auto& list = open();
    stage.succeedLast(kMessages, json::array({message(1, "ordertype", ""), message(2, "system", "")}));
    const auto titleColour = [&](std::int64_t row) {
        stage.window->layoutIfNeeded();
        auto* cell = dynamic_cast<ZOPNoticeCell*>(list.tableView().cellForRow({0, row}).get());
        return cell == nullptr ? ui::Color() : cell->noticeTitle().textColor();
    };
    // What a screen reader tells beside the row's texts: by ear the colours say nothing.
    const auto told = [&](std::int64_t row) {
        stage.window->layoutIfNeeded();
        auto* cell = list.tableView().cellForRow({0, row}).get();
        return cell == nullptr ? std::string("(no row)") : host::ViewRoles::description(*cell);
    };
    // The unread colour is taken from the row before the tap, so the test depends on a difference
    // between the two states and not on particular colours.
    const ui::Color unread = titleColour(0);
    EXPECT_EQ(told(0), "未读");
    list.tableView().tapRow(ui::IndexPath{0, 0});
    stage.settle();
    ASSERT_NE(stage.top(), &list) << "the order opened";
    stage.navigation->popToViewController(&list, false);
    stage.settle();
    EXPECT_EQ(list.datasource().at(0).unread, 0);
    EXPECT_NE(titleColour(0), unread) << "the opened message";
    EXPECT_EQ(titleColour(1), unread) << "the one not opened";
    EXPECT_EQ(told(0), "") << "the opened message";
    EXPECT_EQ(told(1), "未读") << "the one not opened";
}

// Empty content gives a fixed height of 60. Otherwise the height is that of the text plus 50, so a
// text 20 high would make a row of 70.
TEST_F(Messages, RowHeightsFollowTheContent) {
    ZOPMessage empty = *ZOPMessage::fromJSON(message(1, "system", "", ""));
    EXPECT_EQ(ZOPNoticeCell::RQCellHeightWithModel(empty), 60.0);
    ZOPMessage shortOne = *ZOPMessage::fromJSON(message(1, "system", "", "短"));
    const double oneLine = ZOPNoticeCell::RQCellHeightWithModel(shortOne);
    EXPECT_EQ(oneLine, ZOPNoticeCell::contentHeight(shortOne) + 20 + 30);
    ZOPMessage longOne = shortOne;
    for (int i = 0; i < 6; ++i) longOne.content += "您的包裹已到小区的小邮局，请凭取件码领取。";
    EXPECT_GT(ZOPNoticeCell::RQCellHeightWithModel(longOne), oneLine);
    EXPECT_EQ(ZOPNoticeCell::iconOf("hongbao"), "icon_msg_hongbao");
    // A type without an icon of its own falls back to the system icon.
    EXPECT_EQ(ZOPNoticeCell::iconOf("whatever"), "icon_msg_system");
}

// The same cell is given two messages in turn, as happens when a table reuses it. The time label
// must be measured again for the second text; keeping the first width would cut it off.
TEST_F(Messages, TheTimeIsAsWideAsItsTextWhateverTheRowShowedBefore) {
    // A reused row first showed a short time ("刚刚"), then one of an older message.
    const auto now = static_cast<std::int64_t>(core::RunLoop::main().epochSeconds());
    json recent = message(1, "system", "");
    recent["create_time"] = now - 10;
    json older = message(2, "system", "");
    // Forty days, or 3,456,000 seconds, back from the same clock reading as the recent message.
    older["create_time"] = now - 40 * 24 * 3600;
    ZOPNoticeCell cell("notice");
    cell.setMessage(*ZOPMessage::fromJSON(recent));
    cell.setMessage(*ZOPMessage::fromJSON(older));
    const ui::Label& time = cell.noticeTime();
    EXPECT_GE(time.frame().width(), time.sizeThatFits(ui::Size()).width) << time.text();
    // The time is pinned to the right and the title gives way to it. On a screen 320 wide with a
    // time 80 wide, the time runs from 230 to 310 and the title ends at 220.
    EXPECT_EQ(time.frame().maxX(), ui::Screen::bounds().width() - 10);
    EXPECT_EQ(cell.noticeTitle().frame().maxX(), time.frame().minX() - 10);
}

// The hint is looked up as visible text inside the list's own view, after a layout, since it
// appears only once the empty answer has arrived.
TEST_F(Messages, AnEmptyFirstPageSaysSo) {
    auto& list = open();
    stage.succeedLast(kMessages, json::array());
    stage.window->layoutIfNeeded();
    EXPECT_NE(host::TestDriver::findText(*list.view(), "没有消息"), nullptr);
}

}  // namespace
