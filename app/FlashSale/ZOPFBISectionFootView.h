/*
 * A reusable section footer that keeps the category it shows and reports taps through a delegate.
 * setCategory and setDelegate can come in either order, as showMore reads both at the moment of
 * the tap.
 */
#pragma once

#include <memory>

#include "app/FlashSale/ZOPFBISectionFootViewDelegate.h"
#include "app/Foundation/Widgets/JTImageLabel.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/lists/CollectionReusableView.h"

class ZOPCategory;

// The white "查看全部<category>" row under a goods section, between two hairlines.
class ZOPFBISectionFootView : public ui::CollectionReusableView {
  public:
    static constexpr const char* kClassName = "ZOPFBISectionFootView";
    static constexpr const char* kMoreImage = "category_more";

    ZOPFBISectionFootView();
    static double RQCellHeight() { return 40.0; }

    void setCategory(std::shared_ptr<ZOPCategory> category);
    const std::shared_ptr<ZOPCategory>& category() const { return category_; }
    void setDelegate(ZOPFBISectionFootViewDelegate* delegate) { delegate_ = delegate; }
    ZOPFBISectionFootViewDelegate* delegate() const { return delegate_; }
    ui::Button& moreButton() const { return *moreButton_; }
    JTImageLabel& imageLabel() const { return *imageLabel_; }

    void showMore();

  private:
    std::shared_ptr<ZOPCategory> category_;
    // Not owned: it must outlive this view or be set back to null, which showMore accepts.
    ZOPFBISectionFootViewDelegate* delegate_ = nullptr;
    // Declared before imageLabel_ because the constructor sizes the label from this button's
    // bounds, and members are built in declaration order.
    std::shared_ptr<ui::Button> moreButton_;
    std::shared_ptr<JTImageLabel> imageLabel_;
};
