#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Foundation/Widgets/ZOPPickerViewDelegate.h"
#include "app/Model/ZOPFBIExpectTime.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDataSource.h"
#include "platform/ui/lists/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/views/View.h"

// The delivery-time sheet of flash-sale and group-buy orders: it slides in from the right over a dimmed
// screen with the delivery day and the server's slots as tiles. A tap marks the tile, reports the slot's
// clock times on the delivery day (China Standard Time) 0.1 seconds later and closes the sheet.
class ZOPSelectDateView : public ui::View,
                          public ui::CollectionViewDataSource,
                          public ui::CollectionViewDelegateFlowLayout {
  public:
    static constexpr const char* kTitle = "送达时间";
    static constexpr const char* kDayTitle = "日期选择";
    static constexpr const char* kTimeTitle = "时间选择";
    static constexpr double kSlideDuration = 0.2;
    static constexpr double kReportDelay = 0.1;

    // Covers the key window.
    ZOPSelectDateView();
    ~ZOPSelectDateView() override;

    const std::vector<ZOPFBIExpectTime>& expectTime() const { return expectTime_; }
    void setExpectTime(std::vector<ZOPFBIExpectTime> slots);
    std::int64_t delivery_time() const { return delivery_time_; }
    void setDelivery_time(std::int64_t seconds);
    std::int64_t index() const { return index_; }
    void setIndex(std::int64_t index);
    std::weak_ptr<ZOPPickerViewDelegate> delegete() const { return delegete_; }
    void setDelegete(std::weak_ptr<ZOPPickerViewDelegate> delegate) { delegete_ = std::move(delegate); }

    void show();
    void hide();
    // The escape gesture (Escape on the desktop) closes it as a tap on the dimmed screen does.
    bool accessibilityPerformEscape() override;
    // Reports the slot after the delay and closes the sheet.
    void doneClickIndex(std::int64_t index);

    // The slot's begin and end as moments of the delivery day; an end not after its begin (a slot over
    // midnight) lies on the next day.
    static std::pair<double, double> slotOnDay(const ZOPFBIExpectTime& slot, std::int64_t deliveryTime);

    ui::View& shadowView() const { return *shadowView_; }
    ui::View& backGroundView() const { return *backGroundView_; }
    ui::Button& dayBtn() const { return *dayBtn_; }
    ui::CollectionView& collectionView() const { return *collectionView_; }
    // The panel's left edge and the tiles' spacing at this screen width.
    static double panelLeft();
    static double tileSpacing();

    std::int64_t numberOfItems(ui::CollectionView&, std::int64_t) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view,
                                                        const ui::IndexPath& path) override;
    void didSelectItem(ui::CollectionView& view, const ui::IndexPath& path) override;

  private:
    void refresh();
    std::shared_ptr<ui::View> sectionBar(double top, const char* title) const;

    std::vector<ZOPFBIExpectTime> expectTime_;
    std::int64_t delivery_time_ = 0;
    std::int64_t index_ = 0;
    std::weak_ptr<ZOPPickerViewDelegate> delegete_;
    std::shared_ptr<ui::View> shadowView_;
    std::shared_ptr<ui::View> backGroundView_;
    std::shared_ptr<ui::Button> dayBtn_;
    std::shared_ptr<ui::CollectionView> collectionView_;
};
