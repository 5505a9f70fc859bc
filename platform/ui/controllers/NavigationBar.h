#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/controllers/NavigationItem.h"
#include "platform/ui/drawing/Color.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Font.h"
#include "platform/ui/views/View.h"

namespace ui {

class Label;
class NavigationBar;

// Asked when the back button is tapped; answering false keeps the item (the owner pops it itself).
class NavigationBarDelegate {
  public:
    virtual ~NavigationBarDelegate() = default;
    virtual bool shouldPopItem(NavigationBar&, NavigationItem&) { return true; }
};

// The font and colour of the bar's title.
struct TitleTextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
};

// The bar at the top of a navigation stack: the top item's title (or title view) in the middle, its left and
// right items at the edges, and a back button to the item below when the top item has no left items. The bar
// is 44 points high; its background reaches 20 points further up, under the status bar.
class NavigationBar : public View {
  public:
    static constexpr double kEdgeMargin = 16.0;
    static constexpr double kItemSpacing = 8.0;
    static constexpr double kStatusBarHeight = 20.0;

    // The look every bar made from now on starts with (what the application sets once at launch).
    struct Appearance {
        std::optional<Color> tintColor;
        std::optional<Image> backgroundImage;
        std::optional<Image> shadowImage;
        std::optional<TitleTextAttributes> titleTextAttributes;
    };
    static Appearance& appearance();

    NavigationBar();
    explicit NavigationBar(const Rect& frame);
    ~NavigationBar() override;

    // The items, bottom to top; the bar does not own them (their screens do).
    const std::vector<NavigationItem*>& items() const { return items_; }
    void setItems(std::vector<NavigationItem*> items, bool animated);
    NavigationItem* topItem() const { return items_.empty() ? nullptr : items_.back(); }
    NavigationItem* backItem() const { return items_.size() < 2 ? nullptr : items_[items_.size() - 2]; }

    NavigationBarDelegate* delegate() const { return delegate_; }
    void setDelegate(NavigationBarDelegate* delegate) { delegate_ = delegate; }

    // Translucent unless said otherwise; until it is said, a bar with a background image is translucent
    // only when the image has pixels that are not fully opaque, as on the phone. Screens are laid out under
    // translucent bars and below opaque ones; a change of either lays the bar's container out again.
    bool isTranslucent() const;
    void setTranslucent(bool translucent);
    const Color& barTintColor() const { return barTint_; }
    void setBarTintColor(const Color& color);
    const Color& tintColor() const { return tint_; }
    void setTintColor(const Color& color);
    const Image& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(const Image& image);
    const Image& shadowImage() const { return shadowImage_; }
    void setShadowImage(const Image& image);
    const TitleTextAttributes& titleTextAttributes() const { return titleAttributes_; }
    void setTitleTextAttributes(const TitleTextAttributes& attributes);

    // The colour overlay: the bar draws no background or shadow line of its own and shows `color` (a plain
    // colour or a pattern colour, with its alpha) over its whole background, status bar included. A new
    // colour replaces the old one; resetOverlay() gives the bar its own background back.
    void setOverlayColor(const Color& color);
    void resetOverlay();
    View* overlayView() const { return overlay_.get(); }

    // A picture of the bar's background as it is now (the overlay colour, or the image or tint with the
    // shadow line), status bar strip included; its frame is where that background is, in the bar's
    // coordinates. It stands in for the bar over a screen that slides away while the bar already shows the
    // next screen's background.
    std::shared_ptr<View> backgroundPicture() const;

    // The views the bar shows now (for tests and drawing): the title label or title view, and one view per
    // item.
    View* titleView() const { return shownTitle_.get(); }
    View* backButton() const { return backButton_.get(); }
    const std::vector<std::shared_ptr<View>>& leftItemViews() const { return leftViews_; }
    const std::vector<std::shared_ptr<View>>& rightItemViews() const { return rightViews_; }

    // What tapping the back button does.
    void goBack();

    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    View* hitTest(Point point, const Event* event) override;

  private:
    void rebuild();
    std::shared_ptr<View> viewForItem(const std::shared_ptr<BarButtonItem>& item);
    std::string backTitle() const;
    void clearItemViews();
    void changeLook(const std::function<void()>& change);

    std::vector<NavigationItem*> items_;
    NavigationBarDelegate* delegate_ = nullptr;
    std::optional<bool> translucent_;  // as set; unset: follows the background image
    bool backgroundOpaque_ = false;
    Color barTint_;
    Color tint_ = Color::rgb255(0, 122, 255);
    Image backgroundImage_;
    Image shadowImage_;
    TitleTextAttributes titleAttributes_;

    std::shared_ptr<View> overlay_;
    std::shared_ptr<View> shownTitle_;
    // The label of a text title, kept from one build of the bar to the next: the keyboard's focus and a
    // screen reader on the title stay on it while the screen changes its buttons.
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<View> backButton_;
    std::vector<std::shared_ptr<View>> leftViews_;
    std::vector<std::shared_ptr<View>> rightViews_;
    std::vector<std::shared_ptr<BarButtonItem>> leftItems_;
    std::vector<std::shared_ptr<BarButtonItem>> rightItems_;
};

}  // namespace ui
