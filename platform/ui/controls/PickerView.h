#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/WatchedPointer.h"
#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"
#include "platform/ui/geometry/Size.h"
#include "platform/ui/lists/ScrollViewDelegate.h"
#include "platform/ui/views/View.h"

namespace ui {

namespace detail {
class PickerWheel;
}

// Wheels of rows side by side, each resting with one row in the middle band. The data source gives the wheels
// and their rows, the delegate their widths, row heights and titles (or views); a finger turns a wheel (it
// comes to rest on a whole row) or taps a row to bring it to the middle, and the delegate hears which row was
// chosen. The picker asks for its rows when it is first laid out (on screen), or at reloadAllComponents.
class PickerView : public View, private ScrollViewDelegate {
  public:
    static constexpr double kDefaultHeight = 216.0;
    static constexpr double kDefaultRowHeight = 32.0;
    static constexpr double kComponentSpacing = 5.0;

    PickerView();
    explicit PickerView(const Rect& frame);
    ~PickerView() override;

    PickerViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(PickerViewDataSource* dataSource);
    PickerViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(PickerViewDelegate* delegate);
    bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
    void setShowsSelectionIndicator(bool shows);

    std::int64_t numberOfComponents();
    std::int64_t numberOfRowsInComponent(std::int64_t component);
    // The width and row height of a wheel.
    Size rowSizeForComponent(std::int64_t component);
    // The view shown for a row (a title label or the delegate's view), or null.
    View* viewForRow(std::int64_t row, std::int64_t component);

    void reloadAllComponents();
    void reloadComponent(std::int64_t component);
    // Turns a wheel to a row (clamped to its rows); the delegate is not told.
    void selectRow(std::int64_t row, std::int64_t component, bool animated);
    // The row a wheel rests on; -1 when it has no rows.
    std::int64_t selectedRowInComponent(std::int64_t component);

    void layoutSubviews() override;

  private:
    struct Component {
        std::shared_ptr<detail::PickerWheel> wheel;
        double width = 0;
        double rowHeight = kDefaultRowHeight;
        std::int64_t selected = 0;
    };

    void ensureLoaded();
    void loadComponent(std::int64_t index);
    void placeWheels();
    void settle(detail::PickerWheel& wheel);
    std::int64_t indexOf(const ScrollView& wheel) const;

    void scrollViewWillEndDragging(ScrollView& scrollView, Point velocity, Point& target) override;
    void scrollViewDidEndDragging(ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(ScrollView& scrollView) override;
    void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) override;

    core::WatchedPointer<PickerViewDataSource> dataSource_;
    core::WatchedPointer<PickerViewDelegate> delegate_;
    bool showsSelectionIndicator_ = true;
    bool loaded_ = false;
    std::vector<Component> components_;
    std::vector<std::int64_t> pendingSelection_;
    std::shared_ptr<View> topLine_;
    std::shared_ptr<View> bottomLine_;
};

}  // namespace ui
