#pragma once

#include <optional>
#include <string>

#include "platform/ui/refresh/RefreshComponent.h"

namespace ui {

// The pull-down header: it sits just above the scroll view's content. Pulled further than its own height it
// is ready ("pulling"); let go there, it refreshes: the scroll view's top inset grows by the header's height
// so the header stays in view, and the block runs once that has settled. Ending the refresh gives the space
// back and remembers the time of the last update: for this header alone, or, with a time key, in the user
// defaults under that key, shared by every header of the key and kept across launches.
class RefreshHeader : public RefreshComponent {
  public:
    static constexpr double kHeight = 54.0;
    static constexpr double kFastAnimationDuration = 0.25;
    static constexpr double kSlowAnimationDuration = 0.4;

    void prepare() override;
    void placeSubviews() override;
    void setState(RefreshState state) override;

    // Seconds since 1970 of the last finished refresh, if any.
    std::optional<double> lastUpdatedTime() const;
    const std::string& lastUpdatedTimeKey() const { return lastUpdatedTimeKey_; }
    void setLastUpdatedTimeKey(std::string key) { lastUpdatedTimeKey_ = std::move(key); }

  protected:
    void scrollViewContentOffsetDidChange() override;
    void scrollViewDidEndDragging() override;

  private:
    std::optional<double> lastUpdatedTime_;
    std::string lastUpdatedTimeKey_;
    bool releasing_ = false;
};

}  // namespace ui
