/*
 * Keeps a row of category entries and a sectioned goods list in step, in both directions. A tap
 * runs entryTapped, which reports the title and scrolls the list; followGoods goes the other way,
 * from a visible section to its entry. Both convert through the two static mapping functions under
 * hasTopics_, so that flag has to match the sections the list really has. rebuild() replaces the
 * segment and the menu button, and the other methods check for a missing segment.
 */
#include "app/FlashSale/ZOPFBICategoryBar.h"

#include <cstdlib>

#include "app/FlashSale/ZOPFBISectionTop.h"
#include "app/Foundation/Categories/UIView+Frame.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Widgets/ZKSegmentItem.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Model/ZOPCategory.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/views/Accessibility.h"
#include "platform/ui/views/Screen.h"

ZOPFBICategoryBar::ZOPFBICategoryBar(std::weak_ptr<ui::CollectionView> goods, std::string event,
                                     std::function<void()> menu)
    : ui::View(ui::Rect(0, 0, ui::Screen::bounds().width(), kHeight)),
      goods_(std::move(goods)),
      event_(std::move(event)),
      menu_(std::move(menu)) {
    setBackgroundColor(ui::Color::white());
}

// With topics, section 0 holds them and the categories begin at 1: entry 0 goes to section 0,
// entry 1 to 2, entry 2 to 3. Without topics the numbers are equal.
std::int64_t ZOPFBICategoryBar::sectionOfSegmentIndex(std::int64_t index, bool hasTopics) {
    return index > 0 && hasTopics ? index + 1 : index;
}

// With topics, sections 0 and 1 both give entry 0 and section 2 gives 1. With 3 entries, section 5
// gives 4 and is cut to 2. Zero entries would give -1, but rebuild() makes no segment for an empty
// list.
std::int64_t ZOPFBICategoryBar::segmentIndexOfSection(std::int64_t section, bool hasTopics,
                                                      std::int64_t entries) {
    std::int64_t index = section > 0 && hasTopics ? section - 1 : section;
    if (index >= entries) index = entries - 1;
    return index;
}

std::optional<std::int64_t> ZOPFBICategoryBar::indexOfCategory(
    const std::vector<std::shared_ptr<ZOPCategory>>& categories, std::int64_t id) {
    for (std::size_t i = 0; i < categories.size(); ++i) {
        // A null category is passed over but still counts, so the result matches the segment,
        // where rebuild() gives it an entry with an empty title.
        if (categories[i] && categories[i]->id == id) return static_cast<std::int64_t>(i);
    }
    return std::nullopt;
}

void ZOPFBICategoryBar::rebuild(const std::vector<std::shared_ptr<ZOPCategory>>& categories, bool withMenu) {
    // What leaves the row is dropped with it, so nothing reads a segment or a menu that is not shown.
    removeAllSubviews(*this);
    segment_ = nullptr;
    menuButton_ = nullptr;
    if (withMenu) {
        menuButton_ = std::make_shared<ui::Button>(ui::Rect(0, 0, kMenuWidth, kHeight));
        menuButton_->setBackgroundColor(ui::Color::white());
        menuButton_->setImage(ui::Image::named(kMenuImage));
        ui::setAccessibilityLabel(*menuButton_, texts::allCategories);
        // weak_from_this() is empty until a shared_ptr owns the view, so rebuild() belongs after
        // construction, not in the constructor.
        menuButton_->addAction(ui::TouchUpInside, core::guard(weak_from_this(), [this](ui::Control&) {
                                   if (menu_) menu_();
                               }));
        addSubview(menuButton_);
    }
    // Leaves segment_ null, the state in which placeSegment() and followGoods() do nothing.
    if (categories.empty()) return;
    std::vector<std::shared_ptr<ZKSegmentItem>> items;
    for (const auto& category : categories)
        items.push_back(ZKSegmentItem::itemWithTitle(category ? category->name : std::string()));
    const double menuRight = menuButton_ ? right(*menuButton_) : 0.0;
    const double menuWidth = menuButton_ ? width(*menuButton_) : 0.0;
    segment_ = ZKSegment::zk_segmentWithFrame(ui::Rect(menuRight, 0, width(*this) - menuWidth, kHeight),
                                              ZKSegmentStylePill);
    segment_->setZk_itemFont(theme::font(13));
    segment_->setNoNeedFixWidth(true);
    segment_->zk_setItems(items);
    segment_->setZk_itemClickBlock(
        core::guard(weak_from_this(), [this](std::int64_t index) { entryTapped(index); }));
    addSubview(segment_);
    auto hairline = lineWithWidth(ui::Screen::bounds().width(), theme::hairline());
    // Placed inside the bottom edge of the row, and added after the segment so that it is drawn
    // over it.
    setTop(*hairline, kHeight - theme::kHairline);
    addSubview(hairline);
}

// For a row whose width changes after rebuild(): 375 wide with the menu button puts the segment at
// 60 with a width of 315.
void ZOPFBICategoryBar::placeSegment(double rowWidth) {
    if (!segment_) return;
    setLeft(*segment_, menuButton_ ? right(*menuButton_) : 0.0);
    setWidth(*segment_, rowWidth - (menuButton_ ? width(*menuButton_) : 0.0));
}

void ZOPFBICategoryBar::entryTapped(std::int64_t index) {
    // The second branch is a temporary, so the whole expression is one too, and the reference
    // keeps it alive to the end of the method.
    const auto& entries = segment_ ? segment_->zk_items() : std::vector<std::shared_ptr<ZKSegmentItem>>();
    const std::string title = index >= 0 && static_cast<std::size_t>(index) < entries.size()
                                  ? entries[static_cast<std::size_t>(index)]->title()
                                  : std::string();
    services::Analytics::shared().event(event_, title);
    // The event above is sent even if the goods list is already gone; the scroll then falls away.
    if (auto goods = goods_.lock())
        ZOPFBISectionTop::scrollToTopOfSection(*goods, sectionOfSegmentIndex(index, hasTopics_), true);
}

void ZOPFBICategoryBar::followGoods(bool forced) {
    auto goods = goods_.lock();
    if (!segment_ || !goods) return;
    const auto visible = goods->indexPathsForVisibleItems();
    // The first path listed decides; with nothing visible, section 0 stands in.
    const std::int64_t section = visible.empty() ? 0 : visible.front().section;
    const auto entries = static_cast<std::int64_t>(segment_->zk_items().size());
    const std::int64_t index = segmentIndexOfSection(section, hasTopics_, entries);
    // Unforced, just a neighbour is taken: from entry 2 a result of 1 or 3 moves the selection,
    // while 2 or 5 leaves it alone.
    if (std::llabs(segment_->zk_selectedItemIndex() - index) == 1 || forced)
        segment_->zk_itemClickByIndex(index, false);
}
