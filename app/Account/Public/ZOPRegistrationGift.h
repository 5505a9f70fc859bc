#pragma once

#include <functional>

// The pop-up that welcomes a new account with its registration gift. The sign-in screens show it after the
// login screen is gone when an account was just created; the pop-up windows install what it shows.
class ZOPRegistrationGift {
  public:
    using Presenter = std::function<void()>;

    // Installs the pop-up (an empty presenter removes it).
    static void setPresenter(Presenter presenter);
    // Shows the pop-up; nothing without an installed one.
    static void show();
};
