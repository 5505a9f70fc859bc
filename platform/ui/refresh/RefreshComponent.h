#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/ui/geometry/EdgeInsets.h"
#include "platform/ui/views/View.h"

namespace ui {

class ScrollView;

enum class RefreshState { Idle = 1, Pulling, Refreshing, WillRefresh, NoMoreData };

// The base of the pull-to-refresh controls: a strip that lives inside a scroll view (added as its subview),
// watches the scroll view's motion and runs the refreshing block when the resident asks for fresh data. Make
// controls with create<T>(block), which runs the subclass's prepare() once; layoutSubviews() runs
// placeSubviews().
class RefreshComponent : public View {
  public:
    using Block = std::function<void()>;

    template <typename T>
    static std::shared_ptr<T> create(Block refreshingBlock) {
        auto control = std::make_shared<T>();
        control->setRefreshingBlock(std::move(refreshingBlock));
        control->prepare();
        return control;
    }

    RefreshComponent();
    ~RefreshComponent() override;

    void setRefreshingBlock(Block block) { refreshingBlock_ = std::move(block); }
    RefreshState state() const { return state_; }
    virtual void setState(RefreshState state);
    void beginRefreshing();
    void endRefreshing();
    bool isRefreshing() const {
        return state_ == RefreshState::Refreshing || state_ == RefreshState::WillRefresh;
    }
    // How far the header has been pulled out, 0 to 1 and beyond.
    double pullingPercent() const { return pullingPercent_; }

    ScrollView* scrollView() const { return scrollView_; }

    // Hooks for subclasses.
    virtual void prepare();
    virtual void placeSubviews() {}

    void layoutSubviews() override;
    void willMoveToSuperview(View* newSuperview) override;
    void didMoveToSuperview() override;

  protected:
    virtual void scrollViewContentOffsetDidChange() {}
    virtual void scrollViewContentSizeDidChange() {}
    virtual void scrollViewDidEndDragging() {}
    // Called once the control sits in its scroll view.
    virtual void didAttach() {}
    virtual void willDetach() {}
    void executeRefreshingCallback();
    void setPullingPercent(double percent) { pullingPercent_ = percent; }
    EdgeInsets scrollViewOriginalInset_;

  private:
    Block refreshingBlock_;
    RefreshState state_ = RefreshState::Idle;
    double pullingPercent_ = 0.0;
    ScrollView* scrollView_ = nullptr;
    std::weak_ptr<View> scrollViewOwner_;
    std::size_t observer_ = 0;
};

}  // namespace ui
