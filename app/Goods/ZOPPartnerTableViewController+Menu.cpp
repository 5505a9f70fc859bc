// The shop list's filter bar: its vocabulary and what each choice does.
#include <algorithm>

#include "app/Foundation/ZOPTexts.h"
#include "app/Goods/ZOPPartnerTableViewController.h"

namespace {

using Categories = std::vector<std::shared_ptr<ZOPCategory>>;

// The position of an equal category in the list (by class, id and name), when there is one.
std::optional<std::int64_t> indexOf(const Categories& list, const ZOPCategory& category) {
    // Compares by content, not by pointer, since each categories answer is turned into new
    // objects. Null entries are passed over.
    const auto found = std::find_if(list.begin(), list.end(), [&category](const auto& entry) {
        return entry && entry->isEqual(&category);
    });
    if (found == list.end()) return std::nullopt;
    return static_cast<std::int64_t>(found - list.begin());
}

// Bounds-checked access that returns null outside the list. Callers rely on this for negative
// indexes, such as row 0 minus 1. The pointer refers into the vector and must not be kept once the
// vector changes.
template <class T>
const T* at(const std::vector<T>& list, std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(index)];
}

}  // namespace

const std::vector<std::string>& ZOPPartnerTableViewController::types() {
    static const std::vector<std::string> titles{"全部方式", texts::toShop, texts::toHome};
    return titles;
}

const std::vector<std::string>& ZOPPartnerTableViewController::typeValues() {
    // Matched to types() by row, so both lists need the same length and order: row 1 sends "N",
    // row 2 sends "Y", and the empty value of row 0 sets no mode.
    static const std::vector<std::string> values{"", "N", "Y"};
    return values;
}

const std::vector<std::string>& ZOPPartnerTableViewController::sorts() {
    static const std::vector<std::string> titles{"综合排序", "离我最近"};
    return titles;
}

// Row 0 is the entry for all goods, so the categories start at row 1: row 3 is element 2. Row 0
// becomes index -1 and gives null, which callers read as no category.
std::shared_ptr<ZOPCategory> ZOPPartnerTableViewController::topCategoryOfRow(std::int64_t row) const {
    if (!categories_) return nullptr;
    const auto* top = at(*categories_, row - 1);
    return top ? *top : nullptr;
}

std::int64_t ZOPPartnerTableViewController::numberOfColumnsInMenu(DOPDropDownMenu&) {
    return 3;
}

std::int64_t ZOPPartnerTableViewController::numberOfRowsInColumn(DOPDropDownMenu&, std::int64_t column) {
    switch (column) {
        case kCategoryColumn:
            // One row more than there are categories, for the all-goods row: 5 categories make 6
            // rows, and none, or none yet, make 1.
            return static_cast<std::int64_t>(categories_ ? categories_->size() : 0) + 1;
        case kModeColumn:
            return static_cast<std::int64_t>(types().size());
        case kSortColumn:
            return static_cast<std::int64_t>(sorts().size());
        default:
            return 0;
    }
}

// A second level exists only for a top category with sub-categories. It has one extra first item
// for the top category as a whole, so 3 sub-categories give 4 items.
std::int64_t ZOPPartnerTableViewController::numberOfItemsInRow(DOPDropDownMenu&, std::int64_t row,
                                                               std::int64_t column) {
    if (column != kCategoryColumn) return 0;
    const auto top = topCategoryOfRow(row);
    if (!top || top->sub.empty()) return 0;
    return static_cast<std::int64_t>(top->sub.size()) + 1;
}

std::string ZOPPartnerTableViewController::titleForRowAtIndexPath(DOPDropDownMenu&,
                                                                  const DOPIndexPath& indexPath) {
    const std::int64_t row = indexPath.row();
    switch (indexPath.column()) {
        case kCategoryColumn: {
            if (row == 0) return kAllGoodsTitle;
            const auto top = topCategoryOfRow(row);
            return top ? top->name : std::string();
        }
        case kModeColumn: {
            const auto* title = at(types(), row);
            return title ? *title : std::string();
        }
        case kSortColumn: {
            const auto* title = at(sorts(), row);
            return title ? *title : std::string();
        }
        default:
            return {};
    }
}

std::string ZOPPartnerTableViewController::titleForItemsInRowAtIndexPath(DOPDropDownMenu&,
                                                                         const DOPIndexPath& indexPath) {
    if (indexPath.column() != kCategoryColumn) return {};
    const auto top = topCategoryOfRow(indexPath.row());
    if (!top) return {};
    // Item 0 stands for the whole top category and carries its name; sub-category n is item n + 1.
    if (indexPath.item() == 0) return top->name;
    const auto* sub = at(top->sub, indexPath.item() - 1);
    return sub && *sub ? (*sub)->name : std::string();
}

// Takes a column and returns the row to preselect in it.
std::int64_t ZOPPartnerTableViewController::defaultIndexColumn(std::int64_t column) {
    switch (column) {
        case kCategoryColumn: {
            if (!category_ || !categories_ || categories_->empty()) return 0;
            // A sub-category is not in the top list, so topCategory_ is looked up when it is set.
            // Found at index 2 it gives row 3; not found, it falls back to row 0, all goods.
            const auto index = indexOf(*categories_, topCategory_ ? *topCategory_ : *category_);
            return index ? *index + 1 : 0;
        }
        case kSortColumn:
            return sort_by_;
        default:
            return 0;
    }
}

// Returns the item within the preselected row, not a row, and ignores its argument. The second
// sub-category, index 1, gives item 2; without a stored top category the result is 0.
std::int64_t ZOPPartnerTableViewController::defaultIndexRow(std::int64_t) {
    if (!topCategory_ || !category_) return 0;
    const auto index = indexOf(topCategory_->sub, *category_);
    return index ? *index + 1 : 0;
}

// Row 2 with item 3 means the third sub-category of the second top category. An item below 1 means
// the top category itself, and so does an item past the end of the list.
std::shared_ptr<ZOPCategory> ZOPPartnerTableViewController::categoryOfChoice(
    const DOPIndexPath& indexPath) const {
    const auto top = topCategoryOfRow(indexPath.row());
    if (!top) return nullptr;
    if (indexPath.item() < 1) return top;
    const auto* sub = at(top->sub, indexPath.item() - 1);
    return sub ? *sub : top;
}

void ZOPPartnerTableViewController::didSelectRowAtIndexPath(DOPDropDownMenu&, const DOPIndexPath& indexPath) {
    switch (indexPath.column()) {
        case kCategoryColumn: {
            auto chosen = categoryOfChoice(indexPath);
            // The pointer comparison also covers choosing all goods twice, where both sides are
            // null and isEqual could not be called.
            const bool same =
                chosen == category_ || (chosen && category_ && chosen->isEqual(category_.get()));
            filterChanged(!same);
            setCategory(std::move(chosen));
            break;
        }
        case kModeColumn: {
            const auto* value = at(typeValues(), indexPath.row());
            const std::string chosen = value ? *value : std::string();
            // Has to come before setType, which overwrites type_ and calls loadData(0). Asked
            // afterwards, the comparison would find no change, and isLoading_ could already stand
            // for the new load.
            filterChanged(chosen != type_);
            setType(chosen);
            break;
        }
        case kSortColumn:
            filterChanged(indexPath.row() != sort_by_);
            setSort_by(indexPath.row());
            break;
        default:
            break;
    }
    // setCategory and setSort_by load nothing themselves, so the reload after those choices
    // depends on this refresh. After a mode choice setType has already called loadData, and a
    // further call during that load is turned away by isLoading_.
    pages_.refreshHeader().beginRefreshing();
}
