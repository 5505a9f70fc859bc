#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/Location/ZOPMapTabViewDelegate.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/View.h"

// A strip of equally wide text tabs with a yellow bar under the chosen one. The first tab is chosen when the
// strip is made (before a delegate can hear of it); every later choice, also of the chosen tab again, is
// reported to the delegate.
class ZOPMapTabView : public ui::View {
  public:
    static constexpr double kIndicatorHeight = 2.0;
    static constexpr double kSlideDuration = 0.2;
    // No tab chosen.
    static constexpr std::size_t kNoSelection =
        static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max());

    ZOPMapTabView(const ui::Rect& frame, std::vector<std::string> titles);

    ZOPMapTabViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ZOPMapTabViewDelegate* delegate) { delegate_ = delegate; }
    const std::vector<std::string>& titles() const { return titles_; }
    const std::vector<std::shared_ptr<ui::Button>>& tabs() const { return tabs_; }
    const std::shared_ptr<ui::View>& indicator() const { return indicator_; }
    std::size_t selectedIndex() const { return selectedIndex_; }
    // Chooses a tab (an index past the last is ignored) and tells the delegate.
    void setSelectedIndex(std::size_t index);

  private:
    void select(std::size_t index, bool animated);
    double tabWidth() const;

    std::vector<std::string> titles_;
    std::vector<std::shared_ptr<ui::Button>> tabs_;
    std::shared_ptr<ui::View> indicator_;
    std::size_t selectedIndex_ = kNoSelection;
    ZOPMapTabViewDelegate* delegate_ = nullptr;
};
