#pragma once

#include <memory>

#include "platform/ui/refresh/RefreshAutoNormalFooter.h"
#include "platform/ui/views/ActivityIndicatorView.h"
#include "platform/ui/views/ImageView.h"

// The lists' load-more footer: 60 points high, no text ever; a spinner in the middle while it loads and the
// end-of-list picture once the list has no more data.
class ZOPRefershFooter : public ui::RefreshAutoNormalFooter {
  public:
    static constexpr double kHeight = 60.0;
    static constexpr const char* kImageName = "zop_foot";

    static std::shared_ptr<ZOPRefershFooter> footerWithRefreshingBlock(Block block) {
        return create<ZOPRefershFooter>(std::move(block));
    }

    // Made on the first layout.
    const std::shared_ptr<ui::ImageView>& nomoreDataImage() const { return nomoreDataImage_; }
    // The control's own spinner, caught when it is added.
    ui::ActivityIndicatorView* indicatorView() const { return indicatorView_; }

    // Ends loading with no more data; `hidePicture` ends the list without the picture.
    void zop_endRefreshingWithNoMoreData(bool hidePicture);

    void prepare() override;
    void didAddSubview(ui::View* subview) override;
    void placeSubviews() override;
    void setState(ui::RefreshState state) override;

  private:
    std::shared_ptr<ui::ImageView> nomoreDataImage_;
    ui::ActivityIndicatorView* indicatorView_ = nullptr;
};
