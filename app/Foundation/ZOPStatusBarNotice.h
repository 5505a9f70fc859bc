#pragma once

#include <functional>
#include <string>

// The short notice over the status bar that the gateway client (failures, error style) and the location fix
// (progress, warning style) show. Where it is drawn is up to the installed presenter.
class ZOPStatusBarNotice {
  public:
    enum class Style { Error, Warning, Success };

    struct Notice {
        std::string text;
        Style style = Style::Error;
        double seconds = 0;  // shown this long, then dismissed
        bool operator==(const Notice&) const = default;
    };
    using Presenter = std::function<void(const Notice& notice)>;

    // Shows `text` in `style` for `seconds`.
    static void show(const std::string& text, Style style, double seconds);

    // Installs where notices go (the window's banner; tests record them). Without one, notices are logged.
    static void setPresenter(Presenter presenter);
};
