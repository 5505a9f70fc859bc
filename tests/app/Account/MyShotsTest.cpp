// Screenshots of the my tab (signed in and out), the profile, the about page, the feedback form, the
// promotion code and the messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Account/ZOPFeedbackViewController.h"
#include "app/Account/ZOPInputCodeViewController.h"
#include "app/Account/ZOPMessageTableViewController.h"
#include "app/Account/ZOPMyViewController.h"
#include "app/Account/ZOPSettingViewController.h"
#include "app/Account/ZOPUserViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/RunLoop.h"
#include "platform/host/driver/Screenshot.h"
#include "tests/app/Account/support/ExpressStage.h"

using nlohmann::json;

namespace {

// Renders the account screens in chosen states and writes each one to a named image. shoot() lays
// the window out first and fails the test if the image cannot be written; signIn() stores a user
// in the shared settings and lets the screens react. The tests push a screen, script the answers
// it waits for and shoot between the steps. As the current user lives in a singleton outside the
// stage, a test that depends on it sets it first.
class MyShotStage : public accounttest::ExpressStage {
  public:
    void shoot(const std::string& name) {
        window->layoutIfNeeded();
        EXPECT_TRUE(host::Screenshot::writeShot(*window, name)) << name;
    }
    void signIn() {
        ZOPSettings::sharedInstance().setCurrentUser(ZOPUser::fromJSON({{"id", 1},
                                                                        {"mobile", kResidentMobile},
                                                                        {"realname", "李小明"},
                                                                        {"gender", "M"},
                                                                        {"community_id", 1},
                                                                        {"token", "t"}}));
        settle();
    }
};

TEST(Shots, AccountMyTab) {
    MyShotStage stage;
    // The settings outlive the stage, so the signed-out state is set here and not assumed.
    ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    auto my = std::make_shared<ZOPMyViewController>();
    stage.push(my);
    stage.shoot("account_my_signed_out");
    stage.signIn();
    // The tab is already on screen, so its next appearance is played by hand to have the counts
    // asked for.
    my->viewWillAppear(false);
    // The tab waits 1.5 seconds before it asks for its counts, so two seconds leave both requests
    // ready to be answered.
    stage.settle(2.0);
    // The orders row adds the first two numbers, 3 + 2 = 5, while the consumption-code row shows
    // the 3 alone.
    stage.succeedLast("zop.u.getOrderCount",
                      {{"unconsumecount", 3}, {"unsigncount", 2}, {"totalAmount", 15}});
    stage.succeedLast("zop.l.getUnreadCount", 2);
    stage.shoot("account_my_signed_in");
}

TEST(Shots, AccountProfile) {
    MyShotStage stage;
    // Comes before the push, so the profile is built with a user to show.
    stage.signIn();
    stage.push(std::make_shared<ZOPUserViewController>());
    stage.shoot("account_profile");
}

TEST(Shots, AccountAboutAndFeedback) {
    MyShotStage stage;
    stage.push(std::make_shared<ZOPSettingViewController>());
    stage.shoot("account_about");
    auto feedback = std::make_shared<ZOPFeedbackViewController>();
    stage.push(feedback);
    stage.shoot("account_feedback_empty");
    feedback->textView().setText("配送很快，希望多上一些水果。");
    // The text is set from code and not typed, so the change handler is called by hand to let the
    // form react as it would to typing.
    feedback->textViewDidChange(feedback->textView());
    stage.shoot("account_feedback_filled");
}

TEST(Shots, AccountPromotionCode) {
    MyShotStage stage;
    auto promo = std::make_shared<ZOPInputCodeViewController>();
    stage.push(promo);
    stage.shoot("account_promo_code_empty");
    stage.type(promo->textField(), "QUILVANE2026");
    promo->inputButton();
    // Two different red packets come back from one code: the first names neither a threshold nor a
    // shop, the second has both, so one picture covers the two layouts.
    stage.succeedLast("zop.u.promoCode", json::array({{{"id", 1},
                                                       {"amount", "3.00"},
                                                       {"type", 3},
                                                       {"title", "全场通用红包"},
                                                       {"available_time", 1765500000},
                                                       {"expire", 4102444800}},
                                                      {{"id", 2},
                                                       {"amount", "5.00"},
                                                       {"type", 2},
                                                       {"threshold", 30},
                                                       {"partner_id", 2},
                                                       {"available_time", 1765500000},
                                                       {"expire", 4102444800}}}));
    stage.settle(0.3);
    stage.shoot("account_promo_code_redeemed");
    // Time runs on between the two attempts, so that what the success brought up has a chance to
    // go before the failure is shot.
    stage.settle(3.0);
    promo->inputButton();
    // The second press sent a request of its own, and this fails that one; the answered first
    // request is not touched.
    stage.failLast("zop.u.promoCode");
    stage.settle(0.3);
    stage.shoot("account_promo_code_failed");
}

TEST(Shots, AccountMessages) {
    MyShotStage stage;
    auto list = std::make_shared<ZOPMessageTableViewController>();
    stage.push(list);
    // Message times are set back from the run loop's clock, so their ages are the same on every
    // run: 600 seconds is ten minutes, 3 * 3600 three hours and 3 * 86400 three days. The cast
    // drops the fraction, which keeps the times whole seconds in the JSON. The rows also differ on
    // purpose in content: only the first has a url, and the last is already read and has an empty
    // text.
    const auto now = static_cast<std::int64_t>(core::RunLoop::main().epochSeconds());
    stage.succeedLast("zop.u.getMessagesByUserId",
                      json::array({{{"id", 1},
                                    {"title", "客服回复"},
                                    {"content", "您好，您反馈的配送问题已处理，点击查看您的红包。"},
                                    {"create_time", now - 600},
                                    {"type", "service"},
                                    {"unread", 1},
                                    {"url", "quilvane://hongbao"}},
                                   {{"id", 2},
                                    {"title", "您有新的包裹"},
                                    {"content", "顺丰速运的包裹已到小邮局"},
                                    {"create_time", now - 3 * 3600},
                                    {"type", "package"},
                                    {"unread", 1}},
                                   {{"id", 3},
                                    {"title", "欢迎使用"},
                                    {"content", ""},
                                    {"create_time", now - 3 * 86400},
                                    {"type", "system"},
                                    {"unread", 0}}}));
    stage.settle();
    stage.shoot("account_messages");
    // Loads page 0 again; the empty answer replaces the three messages, which gives the empty
    // state for the last shot.
    list->loadData(0);
    stage.succeedLast("zop.u.getMessagesByUserId", json::array());
    stage.shoot("account_messages_empty");
}

}  // namespace
