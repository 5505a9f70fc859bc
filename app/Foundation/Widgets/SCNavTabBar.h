#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/SCNavTabBarDelegate.h"
#include "app/Foundation/Widgets/SCPopView.h"
#include "platform/core/WatchedPointer.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/ImageView.h"

// The 44-point title bar of the paged tab container: one title per page on a horizontally scrolling white
// strip, an underline under the selected title, and optionally an arrow at the right end that unfolds a grid
// of all titles. Up to four titles share the screen width; more are as wide as their text. The strip is laid
// out against the screen width even where the bar's own frame is narrower, and its titles take taps there
// too.
class SCNavTabBar : public ui::View, public SCPopViewDelegate {
  public:
    static constexpr double kBarHeight = 44.0;
    static constexpr double kArrowWidth = 44.0;
    // Up to this many titles share the screen width.
    static constexpr std::size_t kMaxSharedTitles = 4;
    // What a measured title adds to its text width.
    static constexpr double kTitlePadding = 44.0;
    static constexpr double kTitleFontSize = 13.0;
    // The underline is this much shorter than its title at each end.
    static constexpr double kLineInset = 15.0;
    // A title selected past the strip's right end is kept this far from it (the last one ends flush).
    static constexpr double kScrollLead = 40.0;
    static constexpr double kSeparatorInset = 4.0;
    static constexpr double kArrowShadow = 20.0;
    static constexpr double kLineDuration = 0.2;
    static constexpr double kMenuDuration = 0.5;
    static constexpr double kGridFadeDuration = 0.2;
    static constexpr const char* kArrowImageName = "scnavtabbar_arrow";

    SCNavTabBar(const ui::Rect& frame, bool showArrowButton);
    ~SCNavTabBar() override;

    SCNavTabBarDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(SCNavTabBarDelegate* delegate) { delegate_ = delegate; }
    const std::vector<std::string>& itemTitles() const { return itemTitles_; }
    void setItemTitles(const std::vector<std::string>& titles) { itemTitles_ = titles; }
    const std::optional<ui::Color>& lineColor() const { return lineColor_; }
    void setLineColor(const std::optional<ui::Color>& color) { lineColor_ = color; }
    const ui::Image& arrowImage() const { return arrowImage_; }
    // An empty image keeps the current one.
    void setArrowImage(const ui::Image& image);

    std::int64_t currentItemIndex() const { return currentItemIndex_; }
    // Selects a title, scrolls the strip to show it and slides the underline under it.
    void setCurrentItemIndex(std::int64_t index);
    // Builds the title buttons, separators and underline from itemTitles().
    void updateData();
    // Opens or closes the grid as popItemMenu() says.
    void refresh();
    // The arrow's tap: flips the grid's state and tells the delegate.
    void functionButtonPressed();
    // The grid's height: 44 a row, at most the screen less the status, navigation and title bars.
    double popMenuHeight() const;
    bool popItemMenu() const { return popItemMenu_; }

    // The title widths: the screen width shared by up to four titles, measured text otherwise.
    static std::vector<double> getButtonsWidthWithTitles(const std::vector<std::string>& titles);

    ui::ScrollView& navgationTabBar() const { return *navgationTabBar_; }
    ui::ImageView* arrowButton() const { return arrowButton_.get(); }
    ui::View* line() const { return line_.get(); }
    SCPopView* popView() const { return popView_.get(); }
    const std::vector<std::shared_ptr<ui::Button>>& items() const { return items_; }
    const std::vector<double>& itemsWidth() const { return itemsWidth_; }

    void itemPressedWithIndex(std::int64_t index) override;
    ui::View* hitTest(ui::Point point, const ui::Event* event) override;

  private:
    void initConfig();
    double stripWidth() const;
    double contentWidthAndAddNavTabBarItemsWithButtonsWidth(const std::vector<double>& widths);
    void showLineWithButtonWidth(double width);
    void itemPressed(const ui::Button& button);
    void popItemMenu(bool pop);

    core::WatchedPointer<SCNavTabBarDelegate> delegate_;
    std::int64_t currentItemIndex_ = 0;
    std::vector<std::string> itemTitles_;
    std::optional<ui::Color> lineColor_;
    ui::Image arrowImage_;
    bool showArrowButton_;
    bool popItemMenu_ = false;
    std::shared_ptr<ui::ScrollView> navgationTabBar_;
    std::shared_ptr<ui::ImageView> arrowButton_;
    std::shared_ptr<ui::View> line_;
    std::shared_ptr<SCPopView> popView_;
    std::vector<std::shared_ptr<ui::Button>> items_;
    std::vector<double> itemsWidth_;
};
