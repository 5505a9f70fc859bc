#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/SCPopViewDelegate.h"
#include "platform/core/WatchedPointer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/View.h"

// The pop-down grid of a tab title bar: every title as a button, laid out in rows that wrap at the screen
// width.
class SCPopView : public ui::View {
  public:
    static constexpr double kRowHeight = 44.0;
    // What an entry adds to its title's width.
    static constexpr double kEntryPadding = 40.0;

    using ui::View::View;

    SCPopViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(SCPopViewDelegate* delegate) { delegate_ = delegate; }
    const std::vector<std::string>& itemNames() const { return itemNames_; }
    // Stores the names and lays the grid out.
    void setItemNames(const std::vector<std::string>& names);

    // The entry buttons in order (a button's tag is its index).
    const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }
    // The width of a title in the system font at its standard size, as the title bar measures it too.
    static double titleWidth(const std::string& title);
    static std::vector<double> getButtonsWidthWithTitles(const std::vector<std::string>& titles);

  private:
    void itemPressed(const ui::Button& button);

    core::WatchedPointer<SCPopViewDelegate> delegate_;
    std::vector<std::string> itemNames_;
    std::vector<std::shared_ptr<ui::Button>> buttons_;
};
