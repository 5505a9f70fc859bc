#include "platform/host/reading/RowIdentity.h"

#include <algorithm>
#include <utility>

#include "platform/host/reading/ListRows.h"
#include "platform/host/reading/ViewGeometry.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/text/Label.h"

namespace host {

namespace {

void collectTexts(const ui::View& view, std::vector<std::string>& out) {
    if (!ViewGeometry::isDrawn(view)) return;
    if (dynamic_cast<const ui::Label*>(&view) != nullptr) {
        if (std::string text = ViewRoles::name(view); !text.empty()) out.push_back(std::move(text));
        return;
    }
    for (const auto& sub : view.subviews()) collectTexts(*sub, out);
}

// The texts a row's cell shows, sorted.
std::vector<std::string> textsOf(const ui::View& cell) {
    std::vector<std::string> texts;
    collectTexts(cell, texts);
    std::sort(texts.begin(), texts.end());
    return texts;
}

bool reads(const std::vector<std::string>& sorted, const std::string& text) {
    return std::binary_search(sorted.begin(), sorted.end(), text);
}

}  // namespace

std::optional<RowIdentity> RowIdentity::of(const ui::View& list, const ui::View& cell) {
    if (!ListRows::isList(list) || !ListRows::isRow(list, cell)) return std::nullopt;
    std::vector<std::string> own = textsOf(cell);
    own.erase(std::unique(own.begin(), own.end()), own.end());
    for (const auto& other : list.subviews()) {
        if (other.get() == &cell || other->isHidden() || !ListRows::isRow(list, *other)) continue;
        const std::vector<std::string> theirs = textsOf(*other);
        std::erase_if(own, [&](const std::string& text) { return reads(theirs, text); });
        if (own.empty()) return std::nullopt;
    }
    if (own.empty()) return std::nullopt;
    return RowIdentity(list.weak_from_this(), std::move(own));
}

std::size_t RowIdentity::sharedWith(const ui::View& cell) const {
    const std::vector<std::string> texts = textsOf(cell);
    return static_cast<std::size_t>(std::count_if(
        texts_.begin(), texts_.end(), [&](const std::string& text) { return reads(texts, text); }));
}

bool RowIdentity::shownBy(const ui::View& cell) const {
    // Some of what only the item read may change with it (a time counted from now, a state of its own), but
    // not most of it: another item's row may read as much as half of it (the same address, a booking for the
    // same hour).
    return 2 * sharedWith(cell) > texts_.size();
}

ui::View* RowIdentity::cell() const {
    const auto list = list_.lock();
    if (!list) return nullptr;
    ui::View* best = nullptr;
    std::size_t bestShared = 0;
    for (const auto& cell : list->subviews()) {
        if (cell->isHidden() || !ListRows::isRow(*list, *cell) || !shownBy(*cell)) continue;
        const std::size_t shared = sharedWith(*cell);
        if (shared > bestShared) {
            best = cell.get();
            bestShared = shared;
        }
    }
    return best;
}

}  // namespace host
