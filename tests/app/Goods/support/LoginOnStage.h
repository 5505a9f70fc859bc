#pragma once

namespace qvtest {
class ScreenStage;
}

namespace goodstest {

// Signs the demo resident in by password on the login screen presented over the stage's stack (the account
// screens registered, the gateway running); true once someone is signed in. Fails the test when no login
// screen is shown.
bool signInOnPresentedLogin(qvtest::ScreenStage& stage);

}  // namespace goodstest
