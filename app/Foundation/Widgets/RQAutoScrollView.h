#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/RQAutoScrollViewCell.h"
#include "app/Foundation/Widgets/RQScrollViewItem.h"
#include "platform/core/Timer.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDataSource.h"
#include "platform/ui/lists/CollectionViewDelegate.h"

// A paging strip of pictures that moves on by itself (not while the keyboard's or a reader's focus is in
// it), shows page dots and hands a tapped entry to its owner.
// The list is shown in kSectionCount copies (one section each) without copying it; every placement lands in
// the home section, and each tick first jumps back there unseen, so the strip has no end in normal use.
class RQAutoScrollView : public ui::View,
                         public ui::CollectionViewDataSource,
                         public ui::CollectionViewDelegate {
  public:
    using Items = std::vector<std::shared_ptr<RQScrollViewItem>>;
    using CellFactory = std::function<std::shared_ptr<RQAutoScrollViewCell>()>;
    using ItemSelectedBlock = std::function<void(const std::shared_ptr<RQScrollViewItem>&)>;

    static constexpr std::int64_t kSectionCount = 20;
    static constexpr std::int64_t kHomeSection = 10;
    static constexpr double kDefaultSwitchInterval = 5.0;
    static constexpr double kPageControlHeight = 20.0;

    explicit RQAutoScrollView(const ui::Rect& frame);
    RQAutoScrollView(const ui::Rect& frame, ui::Size itemSize, double minimumLineSpacing = 0);
    // A cell class of the owner's: its maker and its reuse identifier.
    RQAutoScrollView(const ui::Rect& frame, CellFactory cellFactory, const std::string& cellIdentifier);
    RQAutoScrollView(const ui::Rect& frame, ui::Size itemSize, double minimumLineSpacing,
                     CellFactory cellFactory, const std::string& cellIdentifier);
    ~RQAutoScrollView() override;

    ui::CollectionView& collectionView() const { return *collectionView_; }
    ui::PageControl& pageControl() const { return *pageControl_; }
    const std::shared_ptr<core::Timer>& timer() const { return timer_; }
    std::int64_t currentIndex() const { return currentIndex_; }

    const Items& imageItems() const { return imageItems_; }
    void setImageItems(Items items);
    bool autoScrolling() const { return autoScrolling_; }
    void setAutoScrolling(bool autoScrolling);
    const ui::Image& placeHolder() const { return placeHolder_; }
    void setPlaceHolder(const ui::Image& image) { placeHolder_ = image; }
    void setItemSelectedBlock(ItemSelectedBlock block) { itemSelectedBlock_ = std::move(block); }
    double switchTimeInterval() const { return switchTimeInterval_; }
    void setSwitchTimeInterval(double seconds) { switchTimeInterval_ = seconds; }

    // Automatic paging.
    void setupTimer();
    void stopTimer();
    void timerRunAction();
    // Places the entry in the home section without animation (two or more entries only).
    void scrollMid(std::int64_t index);
    // Jumps unseen to the last visible item's place in the home section and returns that path.
    ui::IndexPath resetIndexPath();
    void pageControlTapped();

    // Data source and delegate of the strip.
    std::int64_t numberOfSections(ui::CollectionView&) override;
    std::int64_t numberOfItems(ui::CollectionView&, std::int64_t section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&,
                                                        const ui::IndexPath& path) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath& path) override;
    void scrollViewDidScroll(ui::ScrollView&) override;
    void scrollViewWillBeginDragging(ui::ScrollView&) override;
    void scrollViewDidEndDragging(ui::ScrollView&, bool willDecelerate) override;
    // A page brought into sight by a swipe or a screen reader stays a whole interval before the strip moves
    // on.
    void scrollViewDidEndDecelerating(ui::ScrollView&) override;
    // A turn that began before the focus came to the page it leaves ends back on that page.
    void scrollViewDidEndScrollingAnimation(ui::ScrollView&) override;

    void willMoveToSuperview(ui::View* newSuperview) override;

  private:
    std::int64_t count() const { return static_cast<std::int64_t>(imageItems_.size()); }
    // The place of the page in sight that the keyboard's or a reader's focus is on, if any.
    std::optional<ui::IndexPath> focusedPage() const;

    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<ui::PageControl> pageControl_;
    std::shared_ptr<core::Timer> timer_;
    std::int64_t currentIndex_ = 0;
    std::string cellIdentifier_;
    Items imageItems_;
    ui::Image placeHolder_;
    ItemSelectedBlock itemSelectedBlock_;
    bool autoScrolling_ = false;
    double switchTimeInterval_ = kDefaultSwitchInterval;
    // While the strip turns by itself: the page the focus came to on the way, where the turn ends.
    bool turning_ = false;
    std::optional<ui::IndexPath> focusDuringTurn_;
};
