/*
 * Turns a stack of navigation items into views and draws the background behind them. Changes to
 * the items, the tint or the title style go through rebuild(), which throws the item views away,
 * makes new ones for the top item and lays them out; changes to the background only ask for a
 * redraw, and for a new layout of the container when translucency flips. Item lists and view lists
 * run in parallel by index, which layoutSubviews relies on. The background is drawn outside the
 * bar's own bounds, up into the status bar strip and down into the shadow line, or replaced by an
 * overlay view.
 */
#include "platform/ui/controllers/NavigationBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/controllers/BarBackground.h"
#include "platform/ui/controls/BarButtonView.h"
#include "platform/ui/drawing/GraphicsContext.h"
#include "platform/ui/text/Label.h"

namespace ui {

namespace {
const Color kDefaultShadowColor = Color(0, 0, 0, 0.3);
constexpr double kBackButtonLeft = 8.0;
constexpr const char* kDefaultBackTitle = "返回";
constexpr double kLongestBackTitle = 90.0;
}  // namespace

NavigationBar::NavigationBar() : NavigationBar(Rect(0, kStatusBarHeight, 375, 44)) {}

NavigationBar::Appearance& NavigationBar::appearance() {
    static Appearance look;
    return look;
}

NavigationBar::NavigationBar(const Rect& frame) : View(frame) {
    // The view's own fill stays clear because drawRect or the overlay supplies the background.
    setBackgroundColor(Color::clear());
    setOpaque(false);
    const Appearance& look = appearance();
    if (look.tintColor) setTintColor(*look.tintColor);
    if (look.backgroundImage) setBackgroundImage(*look.backgroundImage);
    if (look.shadowImage) setShadowImage(*look.shadowImage);
    if (look.titleTextAttributes) setTitleTextAttributes(*look.titleTextAttributes);
}

// The handlers capture this bar and the items may outlive it, so they are taken off here. That
// needs each item still in the list to be alive; an owner that destroys its items first must empty
// the list beforehand.
NavigationBar::~NavigationBar() {
    for (NavigationItem* item : items_) item->setChangeHandler(nullptr);
}

void NavigationBar::setItems(std::vector<NavigationItem*> items, bool) {
    // The outgoing items are touched once more here, so they must live until this call returns
    // from the loop.
    for (NavigationItem* item : items_) item->setChangeHandler(nullptr);
    items_ = std::move(items);
    // Only the top item reports its changes. The title of the item below is read again at the next
    // rebuild.
    if (NavigationItem* top = topItem()) top->setChangeHandler([this] { rebuild(); });
    rebuild();
}

bool NavigationBar::isTranslucent() const {
    if (translucent_) return *translucent_;
    return backgroundImage_.isEmpty() || !backgroundOpaque_;
}

void NavigationBar::changeLook(const std::function<void()>& change) {
    // Translucency depends on both the explicit setting and the image, so it is compared before
    // and after the change instead of being worked out from the new value alone.
    const bool wasTranslucent = isTranslucent();
    change();
    setNeedsDisplay();
    // The screens under the bar move when it stops (or starts) letting them show through.
    if (isTranslucent() != wasTranslucent && superview() != nullptr) superview()->setNeedsLayout();
}

void NavigationBar::setTranslucent(bool translucent) {
    changeLook([&] { translucent_ = translucent; });
}

void NavigationBar::setBarTintColor(const Color& color) {
    barTint_ = color;
    setNeedsDisplay();
}

void NavigationBar::setTintColor(const Color& color) {
    tint_ = color;
    rebuild();
}

void NavigationBar::setBackgroundImage(const Image& image) {
    changeLook([&] {
        backgroundImage_ = image;
        backgroundOpaque_ = image.isOpaque();
    });
}

void NavigationBar::setShadowImage(const Image& image) {
    shadowImage_ = image;
    setNeedsDisplay();
}

void NavigationBar::setTitleTextAttributes(const TitleTextAttributes& attributes) {
    titleAttributes_ = attributes;
    rebuild();
}

void NavigationBar::goBack() {
    NavigationItem* top = topItem();
    if (top == nullptr || backItem() == nullptr) return;
    // A delegate that answers false may already have replaced the items, so `top` is not touched
    // after this return.
    if (delegate_ != nullptr && !delegate_->shouldPopItem(*this, *top)) return;
    // setItems clears handlers only on items still in the list, so the popped one is cleared
    // before it leaves.
    top->setChangeHandler(nullptr);
    items_.pop_back();
    setItems(items_, true);
}

std::string NavigationBar::backTitle() const {
    NavigationItem* back = backItem();
    if (back == nullptr) return {};
    // A back item set by the screen wins whatever its length; the width limit below applies only
    // to a plain title.
    if (back->backBarButtonItem()) return back->backBarButtonItem()->title();
    const Font font = Font::system(17);
    // A title exactly 90 points wide at size 17 is kept, one of 91 gives way to the default text.
    if (back->title().empty() || font.widthOfText(back->title()) > kLongestBackTitle)
        return kDefaultBackTitle;
    return back->title();
}

void NavigationBar::clearItemViews() {
    for (auto& v : leftViews_) {
        if (v) v->removeFromSuperview();  // spaces have no view
    }
    for (auto& v : rightViews_) {
        if (v) v->removeFromSuperview();
    }
    // This detaches the title label too, but titleLabel_ keeps it for the next rebuild.
    if (shownTitle_) shownTitle_->removeFromSuperview();
    if (backButton_) backButton_->removeFromSuperview();
    leftViews_.clear();
    rightViews_.clear();
    leftItems_.clear();
    rightItems_.clear();
    shownTitle_.reset();
    backButton_.reset();
}

// Null stands for a space, which takes up room but has nothing to show.
std::shared_ptr<View> NavigationBar::viewForItem(const std::shared_ptr<BarButtonItem>& item) {
    if (item->customView()) return item->customView();
    if (item->isSpace()) return nullptr;
    return std::make_shared<BarButtonView>(item, tint_);
}

void NavigationBar::rebuild() {
    clearItemViews();
    NavigationItem* top = topItem();
    if (top == nullptr) {
        setNeedsLayout();
        return;
    }
    leftItems_ = top->leftBarButtonItems();
    rightItems_ = top->rightBarButtonItems();
    // A left item of the top screen takes the back button's place, even if that item is only a
    // space.
    if (leftItems_.empty() && backItem() != nullptr && !top->hidesBackButton()) {
        auto backItemModel = BarButtonItem::withTitle(backTitle());
        auto back = std::make_shared<BarButtonView>(backItemModel, tint_);
        back->setBackStyle(true);
        back->setTapHandler([this] { goBack(); });
        backButton_ = back;
        addSubview(backButton_);
    }
    for (const auto& item : leftItems_) {
        auto v = viewForItem(item);
        if (v) addSubview(v);
        // Nulls are stored as well, so that leftViews_[i] still belongs to leftItems_[i].
        leftViews_.push_back(v);
    }
    for (const auto& item : rightItems_) {
        auto v = viewForItem(item);
        if (v) addSubview(v);
        rightViews_.push_back(v);
    }
    if (top->titleView()) {
        shownTitle_ = top->titleView();
    } else {
        if (!titleLabel_) titleLabel_ = std::make_shared<Label>();
        const auto& label = titleLabel_;
        label->setText(top->title());
        label->setFont(titleAttributes_.font.value_or(Font::boldSystem(17)));
        label->setTextColor(titleAttributes_.color.value_or(Color::black()));
        label->setTextAlignment(TextAlignment::Center);
        // Gives the label its natural width again, which the layout may have narrowed for an
        // earlier title.
        label->sizeToFit();
        shownTitle_ = label;
    }
    addSubview(shownTitle_);
    setNeedsLayout();
    layoutIfNeeded();
}

void NavigationBar::layoutSubviews() {
    View::layoutSubviews();
    const Rect b = bounds();
    if (overlay_) overlay_->setFrame(Rect(0, -kStatusBarHeight, b.width(), b.height() + kStatusBarHeight));
    const double midY = b.height() / 2.0;
    // Centres a view vertically and keeps its size, on a whole point: a view 31 high in a bar of
    // 44 would start at 6.5 and goes to 7.
    auto place = [midY](View& v, double x) {
        const Rect f = v.frame();
        v.setFrame(Rect(x, std::round(midY - f.height() / 2.0), f.width(), f.height()));
    };

    double left = kEdgeMargin;
    if (backButton_) {
        place(*backButton_, kBackButtonLeft);
        // `left` is the first free x from here on: a back button 60 wide leaves it at 8 + 60 + 8 =
        // 76.
        left = kBackButtonLeft + backButton_->frame().width() + kItemSpacing;
    }
    for (std::size_t i = 0; i < leftItems_.size(); ++i) {
        if (!leftViews_[i]) {
            // A space moves the position by its own width alone, without the item spacing, so a
            // negative width draws the next item towards the edge.
            left += leftItems_[i]->width();
            continue;
        }
        place(*leftViews_[i], left);
        left += leftViews_[i]->frame().width() + kItemSpacing;
    }
    double right = b.width() - kEdgeMargin;
    // Right items are placed from the edge inwards, so the first in the list is the outermost.
    for (std::size_t i = 0; i < rightItems_.size(); ++i) {
        if (!rightViews_[i]) {
            right -= rightItems_[i]->width();
            continue;
        }
        right -= rightViews_[i]->frame().width();
        place(*rightViews_[i], right);
        right -= kItemSpacing;
    }
    if (shownTitle_) {
        // Centred on the bar, moved (and narrowed) to stay clear of the items.
        const Rect f = shownTitle_->frame();
        const double available = std::max(0.0, right - left);
        const double width = std::min(f.width(), available);
        double x = (b.width() - width) / 2.0;
        // With left 76, right 359 and a bar of 375, a title of 200 stays centred at 87.5 (88 after
        // rounding), while one of 300 is cut to 283 and pushed from 46 to 76. The inner max keeps
        // the upper bound from falling below the lower one, which std::clamp requires, when the
        // items leave no room.
        x = std::clamp(x, left, std::max(left, right - width));
        shownTitle_->setFrame(Rect(std::round(x), std::round(midY - f.height() / 2.0), width, f.height()));
    }
}

void NavigationBar::setOverlayColor(const Color& color) {
    if (!overlay_) {
        overlay_ = std::make_shared<View>();
        overlay_->setUserInteractionEnabled(false);
        // Index 0 puts the overlay behind the title and the items already in the bar.
        insertSubview(overlay_, 0);
    }
    overlay_->setBackgroundColor(color);
    setNeedsLayout();
    // drawRect paints nothing while an overlay exists, so the old background and shadow line have
    // to be cleared away.
    setNeedsDisplay();
}

void NavigationBar::resetOverlay() {
    if (overlay_) {
        overlay_->removeFromSuperview();
        overlay_.reset();
    }
    setNeedsDisplay();
}

namespace {

// The shadow line's height under a bar.
double shadowHeight(const Image& background, const Image& shadow) {
    if (!shadow.isEmpty()) return shadow.size().height;
    // A background image without a shadow image has no line at all; a plain tinted bar gets a
    // hairline of half a point.
    return background.isEmpty() ? 0.5 : 0.0;
}

// A bar's own background for the bar's rectangle `bar`: image or tint up through the status bar's strip, and
// the shadow line below.
void drawBarBackground(GraphicsContext& context, const Rect& bar, const Image& background, const Color& tint,
                       bool translucent, const Image& shadow) {
    // A bar at y 0 and 44 high gives an area from -20 to 44, with the shadow line starting at 44.
    const Rect area(bar.x(), bar.y() - NavigationBar::kStatusBarHeight, bar.width(),
                    bar.height() + NavigationBar::kStatusBarHeight);
    BarBackground::draw(context, area, background, tint, translucent);
    const Rect line(bar.x(), bar.maxY(), bar.width(), shadowHeight(background, shadow));
    if (!shadow.isEmpty()) {
        context.drawImage(shadow, line);
    } else if (background.isEmpty()) {
        context.fillRect(line, kDefaultShadowColor);
    }
}

// A bar's background as it was, drawn apart from the bar (an overlay colour is the view's own background).
class BarBackgroundPicture : public View {
  public:
    BarBackgroundPicture(const Rect& frame, double barHeight, Image background, Color tint, bool translucent,
                         Image shadow)
        : View(frame),
          barHeight_(barHeight),
          background_(std::move(background)),
          tint_(tint),
          translucent_(translucent),
          shadow_(std::move(shadow)) {
        setUserInteractionEnabled(false);
        setOpaque(false);
        setBackgroundColor(Color::clear());
    }
    void drawRect(GraphicsContext& context, const Rect&) override {
        // Zero height marks the overlay case, where the view's background colour is the whole
        // picture.
        if (barHeight_ <= 0) return;
        // The picture's own y 0 is the top of the status bar strip, so the bar starts below it.
        drawBarBackground(context, Rect(0, NavigationBar::kStatusBarHeight, bounds().width(), barHeight_),
                          background_, tint_, translucent_, shadow_);
    }

  private:
    double barHeight_;
    Image background_;
    Color tint_;
    bool translucent_;
    Image shadow_;
};

}  // namespace

void NavigationBar::drawRect(GraphicsContext& context, const Rect&) {
    if (overlay_) return;  // the overlay is the background
    drawBarBackground(context, bounds(), backgroundImage_, barTint_, isTranslucent(), shadowImage_);
}

std::shared_ptr<View> NavigationBar::backgroundPicture() const {
    const Rect b = bounds();
    if (overlay_) {
        auto picture = std::make_shared<BarBackgroundPicture>(
            Rect(0, -kStatusBarHeight, b.width(), b.height() + kStatusBarHeight), 0.0, Image(), Color(),
            false, Image());
        picture->setBackgroundColor(overlay_->backgroundColor());
        return picture;
    }
    // The look is handed over by value at this moment, so later changes to the bar leave the
    // picture as it was. For a plain bar of 44 it is 20 + 44 + 0.5 = 64.5 points high.
    return std::make_shared<BarBackgroundPicture>(
        Rect(0, -kStatusBarHeight, b.width(),
             kStatusBarHeight + b.height() + shadowHeight(backgroundImage_, shadowImage_)),
        b.height(), backgroundImage_, barTint_, isTranslucent(), shadowImage_);
}

View* NavigationBar::hitTest(Point point, const Event* event) {
    View* hit = View::hitTest(point, event);
    // Only a touch that landed on the bar itself is widened; one on an item, or one the bar does
    // not take, keeps its result.
    if (hit != this) return hit;
    // Taps near an edge item go to it, as on the phone, where bar buttons take touches a little outside: to
    // what the item holds at the nearest point inside it (a button whose image is drawn past the item's
    // edge takes the taps on its image).
    const auto near = [&](const std::shared_ptr<View>& item) -> View* {
        // Spaces have null views. The item's frame grows by 8 points on each side for this test.
        if (!item || !item->frame().insetBy(-8, -8).contains(point)) return nullptr;
        const Rect frame = item->frame();
        // Brings the touch back into the item, half a point inside the far edges: for an item from
        // 16 to 60, a tap at 64 is tried at 59.5. The max keeps the clamp's bounds in order for an
        // item thinner than that half point.
        const Point inside{std::clamp(point.x, frame.x(), std::max(frame.x(), frame.maxX() - 0.5)),
                           std::clamp(point.y, frame.y(), std::max(frame.y(), frame.maxY() - 0.5))};
        View* held = item->hitTest(item->convertPointFrom(inside, this), event);
        return held != nullptr ? held : item.get();
    };
    // Where the widened frames of two items overlap, the first in this order wins: left items,
    // right items, then the back button.
    for (const auto& v : leftViews_) {
        if (View* found = near(v)) return found;
    }
    for (const auto& v : rightViews_) {
        if (View* found = near(v)) return found;
    }
    if (View* found = near(backButton_)) return found;
    return hit;
}

}  // namespace ui
