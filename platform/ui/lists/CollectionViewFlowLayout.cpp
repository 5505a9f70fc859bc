/*
 * Arranges items in lines that fill across the scrolling direction and stack along it, section
 * after section, with optional headers and footers. prepareLayout reads the counts from the
 * collection view and has layOutSection build each entry of sections_ while one running position
 * moves forward. The queries compute no frames; they look them up in sections_, so their answers
 * are those of the last prepareLayout. Setters store a value and invalidate the layout, leaving
 * the stored frames alone until it is prepared again.
 */
#include "platform/ui/lists/CollectionViewFlowLayout.h"

#include <algorithm>

#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewDelegateFlowLayout.h"

namespace ui {

namespace {
// Absorbs rounding when items fill a line exactly: three items of 0.1 without spacing add up to
// slightly more than 0.3, and the third would otherwise wrap in a line of length 0.3.
constexpr double kFitTolerance = 1e-6;
}  // namespace

void CollectionViewFlowLayout::changed() {
    invalidateLayout();
}

void CollectionViewFlowLayout::setScrollDirection(ScrollDirection direction) {
    direction_ = direction;
    changed();
}

void CollectionViewFlowLayout::setItemSize(Size size) {
    itemSize_ = size;
    changed();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    lineSpacing_ = spacing;
    changed();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    itemSpacing_ = spacing;
    changed();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) {
    sectionInset_ = inset;
    changed();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(Size size) {
    headerSize_ = size;
    changed();
}

void CollectionViewFlowLayout::setFooterReferenceSize(Size size) {
    footerSize_ = size;
    changed();
}

bool CollectionViewFlowLayout::shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const {
    const CollectionView* view = collectionView();
    // Sizes alone are compared, so a change of the bounds origin keeps the prepared frames; a new
    // size changes the length the lines are filled to.
    return view != nullptr && !(view->bounds().size == newBounds.size);
}

void CollectionViewFlowLayout::prepareLayout() {
    // Cleared before the check for a view, so a layout without one has no elements and an empty
    // content size rather than stale frames.
    sections_.clear();
    contentSize_ = {};
    CollectionView* view = collectionView();
    if (view == nullptr) return;
    const bool vertical = direction_ == ScrollDirection::Vertical;
    const EdgeInsets inset = view->contentInset();
    // The room across the scrolling direction inside the content inset: a width of 320 with 10 on
    // the left and right gives 300.
    const double cross = vertical ? view->bounds().width() - inset.left - inset.right
                                  : view->bounds().height() - inset.top - inset.bottom;
    double position = 0.0;
    const std::int64_t sections = view->numberOfSections();
    sections_.reserve(static_cast<std::size_t>(sections));
    // `position` is passed by reference, so each section starts where the one before ended, and
    // its last value is the content length.
    for (std::int64_t s = 0; s < sections; ++s) layOutSection(s, view->numberOfItems(s), position, cross);
    contentSize_ = vertical ? Size(cross, position) : Size(position, cross);
}

void CollectionViewFlowLayout::layOutSection(std::int64_t s, std::int64_t count, double& position,
                                             double cross) {
    CollectionView& view = *collectionView();
    // Null when there is no delegate or it is a plain one; each value below then falls back to the
    // layout's own.
    auto* flow = dynamic_cast<CollectionViewDelegateFlowLayout*>(view.delegate());
    const bool vertical = direction_ == ScrollDirection::Vertical;
    // Along: the scrolling direction; across: the other one.
    auto along = [vertical](Size size) { return vertical ? size.height : size.width; };
    auto across = [vertical](Size size) { return vertical ? size.width : size.height; };
    auto place = [vertical](double alongAt, double acrossAt, Size size) {
        return vertical ? Rect(acrossAt, alongAt, size.width, size.height)
                        : Rect(alongAt, acrossAt, size.width, size.height);
    };

    Section section;
    section.start = position;
    const IndexPath sectionPath{s, 0};
    // A header or footer spans the section across, at the position; none when it has no depth.
    auto supplementary = [&](const char* kind, Size size) -> std::optional<CollectionViewLayoutAttributes> {
        if (along(size) <= 0) return std::nullopt;
        auto attributes = CollectionViewLayoutAttributes::forSupplementaryView(kind, sectionPath);
        attributes.frame =
            place(position, 0.0, vertical ? Size(cross, size.height) : Size(size.width, cross));
        // Moves on just when the element exists, so a header without depth takes no room. The
        // calls must therefore stay in order: header before the items, footer after them.
        position += along(size);
        return attributes;
    };
    const Size header =
        (flow != nullptr ? flow->referenceSizeForHeader(view, *this, s) : std::nullopt).value_or(headerSize_);
    section.header = supplementary(CollectionView::kSectionHeader, header);
    const EdgeInsets inset =
        (flow != nullptr ? flow->insetForSection(view, *this, s) : std::nullopt).value_or(sectionInset_);
    const double lineSpacing =
        (flow != nullptr ? flow->minimumLineSpacingForSection(view, *this, s) : std::nullopt)
            .value_or(lineSpacing_);
    const double itemSpacing =
        (flow != nullptr ? flow->minimumInteritemSpacingForSection(view, *this, s) : std::nullopt)
            .value_or(itemSpacing_);
    const double acrossStart = vertical ? inset.left : inset.top;
    // The section inset narrows the lines but not the header and footer, which were given the full
    // `cross`.
    const double acrossLength = cross - (vertical ? inset.left + inset.right : inset.top + inset.bottom);
    position += vertical ? inset.top : inset.left;

    // Sizes are gathered first because filling a line looks ahead at the next item, which may then
    // open the following line; this way the delegate is asked once per item. A negative count is
    // treated as empty.
    std::vector<Size> sizes(static_cast<std::size_t>(std::max<std::int64_t>(0, count)));
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        sizes[i] = (flow != nullptr ? flow->sizeForItem(view, *this, {s, static_cast<std::int64_t>(i)})
                                    : std::nullopt)
                       .value_or(itemSize_);
    }
    section.items.reserve(sizes.size());
    std::size_t i = 0;
    while (i < sizes.size()) {
        // Fill the line: the first item always, the next ones while they fit with the minimum spacing.
        Line line{position, position, i, 1};
        // Starting with one item taken means an item longer than the line still gets a line of its
        // own, and the outer loop always moves forward.
        double used = across(sizes[i]);
        double depth = along(sizes[i]);
        while (i + line.count < sizes.size()) {
            const Size next = sizes[i + line.count];
            if (used + itemSpacing + across(next) > acrossLength + kFitTolerance) break;
            used += itemSpacing + across(next);
            depth = std::max(depth, along(next));
            ++line.count;
        }
        // Several items spread over the whole line; one item starts at the inset.
        const double gap =
            line.count > 1 ? itemSpacing + (acrossLength - used) / static_cast<double>(line.count - 1) : 0.0;
        // With a length of 300, items of 90 and a spacing of 10, three items use 290, so the gap
        // is 10 + 10 / 2 = 15 and they start 0, 105 and 210 past the inset. The last line is
        // spread as well: two items there get a gap of 120 and start at 0 and 210.
        double acrossAt = acrossStart;
        for (std::size_t k = 0; k < line.count; ++k) {
            const Size size = sizes[i + k];
            auto attributes = CollectionViewLayoutAttributes::forCell({s, static_cast<std::int64_t>(i + k)});
            // Centres a shallower item in its line: a depth of 30 in a line of 50 starts 10
            // further along.
            attributes.frame = place(position + (depth - along(size)) / 2.0, acrossAt, size);
            // Appended in row order, so an item's index here is its row; line.first and
            // layoutAttributesForItem rely on that.
            section.items.push_back(attributes);
            acrossAt += across(size) + gap;
        }
        line.end = position + depth;
        section.lines.push_back(line);
        position += depth;
        i += line.count;
        // Spacing goes between lines only, so the last one is followed directly by the inset.
        if (i < sizes.size()) position += lineSpacing;
    }
    // Both insets are added even when the section has no items.
    position += vertical ? inset.bottom : inset.right;

    const Size footer =
        (flow != nullptr ? flow->referenceSizeForFooter(view, *this, s) : std::nullopt).value_or(footerSize_);
    section.footer = supplementary(CollectionView::kSectionFooter, footer);
    section.end = position;
    sections_.push_back(std::move(section));
}

std::vector<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForElementsInRect(
    const Rect& rect) {
    std::vector<CollectionViewLayoutAttributes> out;
    const bool vertical = direction_ == ScrollDirection::Vertical;
    const double from = vertical ? rect.minY() : rect.minX();
    const double to = vertical ? rect.maxY() : rect.maxX();
    // Sections and lines are in order along the scrolling direction: find the first that reaches `from`.
    auto firstSection = std::partition_point(sections_.begin(), sections_.end(),
                                             [from](const Section& s) { return s.end <= from; });
    // Ranges that merely touch do not count: with lines at 0 to 50 and 60 to 110, a rectangle from
    // 50 to 60 skips the first by its end and stops at the second by its start.
    for (auto s = firstSection; s != sections_.end() && s->start < to; ++s) {
        if (s->header && s->header->frame.intersects(rect)) out.push_back(*s->header);
        auto line = std::partition_point(s->lines.begin(), s->lines.end(),
                                         [from](const Line& l) { return l.end <= from; });
        for (; line != s->lines.end() && line->start < to; ++line) {
            for (std::size_t k = line->first; k < line->first + line->count; ++k) {
                // A line in range does not prove that its items are: one may lie outside the
                // rectangle across, or be shallower than the line.
                if (s->items[k].frame.intersects(rect)) out.push_back(s->items[k]);
            }
        }
        if (s->footer && s->footer->frame.intersects(rect)) out.push_back(*s->footer);
    }
    return out;
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForItem(
    const IndexPath& path) {
    // Checked against the prepared sections, not the data source, so a path added since then gives
    // nothing.
    if (path.section < 0 || path.section >= static_cast<std::int64_t>(sections_.size())) return std::nullopt;
    const auto& items = sections_[static_cast<std::size_t>(path.section)].items;
    if (path.row < 0 || path.row >= static_cast<std::int64_t>(items.size())) return std::nullopt;
    return items[static_cast<std::size_t>(path.row)];
}

std::optional<CollectionViewLayoutAttributes> CollectionViewFlowLayout::layoutAttributesForSupplementaryView(
    const std::string& kind, const IndexPath& path) {
    if (path.section < 0 || path.section >= static_cast<std::int64_t>(sections_.size())) return std::nullopt;
    // Just the section of the path matters here; the row is ignored. The result is also empty when
    // that header or footer had no depth.
    const Section& s = sections_[static_cast<std::size_t>(path.section)];
    if (kind == CollectionView::kSectionHeader) return s.header;
    if (kind == CollectionView::kSectionFooter) return s.footer;
    return std::nullopt;
}

}  // namespace ui
