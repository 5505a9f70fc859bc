#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/FlashSale/ZOPFBICategorySelectedViewDelegate.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDelegateFlowLayout.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/views/ImageView.h"

class ZOPCategory;

// The flash-sale category picker: a dimmed sheet over the key window below a given height and a panel that
// slides in from the left, with the second levels of a top category on the left and the third levels of the
// highlighted one as picture tiles on the right. A row tap moves the highlight; a tile tap reports the three
// levels and closes; any tap outside the two lists closes without a report. The picker covers the whole
// window while shown, so nothing beneath it takes taps. Each opening makes a new picker; the window keeps it
// until it removes itself.
class ZOPFBICategorySelectedView : public ui::View,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public ui::CollectionViewDataSource,
                                   public ui::CollectionViewDelegateFlowLayout,
                                   public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kClassName = "ZOPFBICategorySelectedView";
    static constexpr const char* kSecondLevelEvent = "kUMFBICategoryNavII";
    static constexpr const char* kThirdLevelEvent = "kUMFBICategoryNavIII";
    static constexpr const char* kBackImage = "category_back";
    static constexpr double kDuration = 0.3;
    static constexpr double kListWidth = 80.0;
    static constexpr double kRightStrip = 60.0;
    static constexpr double kListTop = 10.0;

    ZOPFBICategorySelectedView(const ui::Rect& frame, double orginY);
    ~ZOPFBICategorySelectedView() override;

    // Opens a picker over the key window (nothing without one) and returns it.
    static std::shared_ptr<ZOPFBICategorySelectedView> showWithOrginY(
        double orginY, const std::shared_ptr<ZOPCategory>& category,
        const std::shared_ptr<ZOPCategory>& selectedCategory,
        std::weak_ptr<ZOPFBICategorySelectedViewDelegate> delegate);

    // The top category; without a selection its first child becomes the selection.
    void setCategory(std::shared_ptr<ZOPCategory> category);
    const std::shared_ptr<ZOPCategory>& category() const { return category_; }
    void setSelectedCategory(std::shared_ptr<ZOPCategory> selected) {
        selectedCategory_ = std::move(selected);
    }
    const std::shared_ptr<ZOPCategory>& selectedCategory() const { return selectedCategory_; }
    void setDelegate(std::weak_ptr<ZOPFBICategorySelectedViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    double orginY() const { return orginY_; }

    void show();
    void hide();
    void tap();
    // The escape gesture (Escape on the desktop) closes it as a tap outside the lists does.
    bool accessibilityPerformEscape() override;
    // What a row or tile tap does.
    void selectRow(std::int64_t row);
    void selectTile(std::int64_t item);

    ui::View& backgroundView() const { return *backgroundView_; }
    ui::View& contentView() const { return *contentView_; }
    ui::TableView& tableView() const { return *tableView_; }
    ui::CollectionView& collectionView() const { return *collectionView_; }
    ui::View& rightView() const { return *rightView_; }
    ui::ImageView& imageV() const { return *imageV_; }

    // The list.
    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView&, const ui::IndexPath& path) override;
    // The grid.
    std::int64_t numberOfItems(ui::CollectionView&, std::int64_t section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&,
                                                        const ui::IndexPath& path) override;
    std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElement(
        ui::CollectionView&, const std::string& kind, const ui::IndexPath& path) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath& path) override;
    // The outside tap begins only outside the list's and the grid's frames.
    bool gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) override;

  private:
    void reload();
    std::shared_ptr<ZOPCategory> child(const std::shared_ptr<ZOPCategory>& parent, std::int64_t index) const;

    double orginY_;
    std::shared_ptr<ZOPCategory> category_;
    std::shared_ptr<ZOPCategory> selectedCategory_;
    std::weak_ptr<ZOPFBICategorySelectedViewDelegate> delegate_;
    std::shared_ptr<ui::View> backgroundView_;
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::CollectionView> collectionView_;
    std::shared_ptr<ui::View> rightView_;
    std::shared_ptr<ui::ImageView> imageV_;
};
