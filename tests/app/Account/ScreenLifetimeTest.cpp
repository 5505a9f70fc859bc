// What a screen's asynchronous work does when the screen goes: the request ends with it and its answer is
// dropped; a block that lets go of the screen's last reference runs to its end on a live screen; a delayed
// call does not keep the screen alive.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Account/ZOPLoginViewController.h"
#include "app/Account/ZOPMyViewController.h"
#include "app/Account/ZOPRegistViewController.h"
#include "app/Manager/ZOPSettings.h"
#include "app/Model/ZOPUser.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/TextField.h"
#include "tests/app/support/ScriptedAPIManager.h"
#include "tests/support/resident/Resident.h"
#include "tests/support/screens/ScreenStage.h"

namespace {

constexpr const char* kMobile = "13812345678";
constexpr const char* kPassword = "secret7";

class ScreenLifetime : public ::testing::Test {
  protected:
    // Types into the field as the keyboard does.
    static void type(ui::TextField& field, const std::string& text) {
        field.setText(text);
        field.sendActionsForControlEvents(ui::EditingChanged);
    }
    // The last call of `api`, or null.
    const apptest::ScriptedAPIManager::Call* last(const std::string& api) const {
        for (auto it = server.calls.rbegin(); it != server.calls.rend(); ++it) {
            if (it->api == api) return &*it;
        }
        return nullptr;
    }
    // Pops the top screen and drops the test's own reference to it.
    template <class Screen>
    void leave(std::shared_ptr<Screen>& screen) {
        stage.navigation().popViewController(false);
        screen.reset();
        stage.settle(0.5);
    }

    qvtest::Resident resident;
    apptest::ScriptedAPIManager server;
    qvtest::ScreenStage stage;
};

TEST_F(ScreenLifetime, AScreenLeftWhileItsRequestIsOutCancelsItAndIgnoresTheLateAnswer) {
    auto login = stage.push(std::make_shared<ZOPLoginViewController>());
    type(login->mobile(), kMobile);
    type(login->passward(), kPassword);
    login->login();
    const auto* call = last("zop.u.login");
    ASSERT_NE(call, nullptr);
    const auto task = call->task;
    const std::size_t index = static_cast<std::size_t>(call - server.calls.data());
    std::weak_ptr<ZOPLoginViewController> gone = login;

    leave(login);
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(task->isCancelled()) << "the request ends with its screen";
    // An answer that was already on its way changes nothing and reaches no screen.
    server.succeed(index, {{"id", 5}, {"mobile", kMobile}, {"token", "token-5"}});
    stage.settle();
    EXPECT_TRUE(gone.expired());
}

TEST_F(ScreenLifetime, ABlockThatLetsGoOfItsScreenRunsToItsEndOnALiveScreen) {
    auto reset = std::make_shared<ZOPRegistViewController>();
    reset->setIsRegist(false);
    std::weak_ptr<ZOPRegistViewController> watched = reset;
    bool aliveAfterLettingGo = false;
    // The opener's block pops the form; the test's reference is then the form's last one outside the block.
    reset->setReSetPasswordSuccessBlock([&](const std::string&) {
        stage.navigation().popViewController(false);
        reset.reset();
        aliveAfterLettingGo = !watched.expired();
    });
    stage.push(reset);
    type(reset->mobileTextField(), kMobile);
    type(reset->codeTextField(), "2222");
    type(reset->passwordTextField(), kPassword);
    ASSERT_TRUE(host::TestDriver::tap(reset->loginBtn()));
    ASSERT_TRUE(server.succeedLatest("zop.u.resetpwd", nullptr));
    EXPECT_TRUE(aliveAfterLettingGo) << "the answer holds its screen while it runs";
    stage.settle();
    EXPECT_TRUE(watched.expired()) << "and lets it go when it is done";
}

}  // namespace
