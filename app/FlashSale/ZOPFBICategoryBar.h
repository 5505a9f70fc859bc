#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Foundation/Widgets/ZKSegment.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/View.h"

class ZOPCategory;

namespace ui {
class CollectionView;
}

// The head row of a flash-sale goods page, on white: the menu button that opens the category picker (where
// the page has one) and a pill segment of categories over a hairline. Each entry stands for a goods section
// of the page's collection view; with topics above the goods, the first entry also stands for the topics. A
// tap on an entry sends the page's event with the entry's title and scrolls the goods to the top of its
// section; dragging the goods moves the selection along by steps of one, and at the top to any entry.
class ZOPFBICategoryBar : public ui::View {
  public:
    static constexpr const char* kMenuImage = "category_menu";
    static constexpr double kHeight = 44.0;
    static constexpr double kMenuWidth = 60.0;

    // `event` goes with every tap on an entry; `menu` runs on the menu button.
    ZOPFBICategoryBar(std::weak_ptr<ui::CollectionView> goods, std::string event, std::function<void()> menu);

    // The section an entry scrolls to, and the entry a section belongs to (clamped to the last).
    static std::int64_t sectionOfSegmentIndex(std::int64_t index, bool hasTopics);
    static std::int64_t segmentIndexOfSection(std::int64_t section, bool hasTopics, std::int64_t entries);
    // The entry of the first category with this id.
    static std::optional<std::int64_t> indexOfCategory(
        const std::vector<std::shared_ptr<ZOPCategory>>& categories, std::int64_t id);

    // Empties the row and fills it anew: the menu button when `withMenu`, then, when there are categories,
    // the segment of their names (nothing selected) and the hairline.
    void rebuild(const std::vector<std::shared_ptr<ZOPCategory>>& categories, bool withMenu);
    // Whether a topics section stands above the goods sections.
    void setHasTopics(bool hasTopics) { hasTopics_ = hasTopics; }
    bool hasTopics() const { return hasTopics_; }
    // Puts the segment beside the menu button across the rest of `rowWidth`.
    void placeSegment(double rowWidth);
    // Selects the entry of the first visible section when it is next to the selected one, or whenever
    // `forced`; no event.
    void followGoods(bool forced);

    ui::Button* menuButton() const { return menuButton_.get(); }
    ZKSegment* segment() const { return segment_.get(); }

  private:
    void entryTapped(std::int64_t index);

    std::weak_ptr<ui::CollectionView> goods_;
    std::string event_;
    std::function<void()> menu_;
    bool hasTopics_ = false;
    std::shared_ptr<ui::Button> menuButton_;
    std::shared_ptr<ZKSegment> segment_;
};
