#pragma once

#include <memory>

#include "platform/ui/refresh/RefreshAutoStateFooter.h"

namespace ui {

class ActivityIndicatorView;

// The automatic state footer with a gray spinner left of the text while it loads (in the middle when the
// loading text is hidden).
class RefreshAutoNormalFooter : public RefreshAutoStateFooter {
  public:
    static constexpr double kLabelLeftInset = 25.0;

    ActivityIndicatorView& loadingView() const { return *loading_; }

    void prepare() override;
    void placeSubviews() override;
    void setState(RefreshState state) override;

  private:
    // Left of the loading text while loading, else in the middle.
    void placeSpinner();

    std::shared_ptr<ActivityIndicatorView> loading_;
};

}  // namespace ui
