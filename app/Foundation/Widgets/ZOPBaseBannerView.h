#pragma once

#include <memory>

#include "app/Foundation/Widgets/ZOPHomebannerViewDelegate.h"
#include "platform/ui/views/View.h"

namespace ui {
class GestureRecognizer;
}

// The base of the views that show one banner: a finished tap anywhere on the view tells the delegate which
// banner was tapped. Subclasses lay the banner out.
class ZOPBaseBannerView : public ui::View {
  public:
    explicit ZOPBaseBannerView(const ui::Rect& frame = {});

    const std::shared_ptr<ZOPBanner>& banner() const { return banner_; }
    virtual void setBanner(std::shared_ptr<ZOPBanner> banner) { banner_ = std::move(banner); }
    ZOPHomebannerViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ZOPHomebannerViewDelegate* delegate) { delegate_ = delegate; }

    void tapAction(ui::GestureRecognizer& recognizer);

  private:
    std::shared_ptr<ZOPBanner> banner_;
    ZOPHomebannerViewDelegate* delegate_ = nullptr;
};
