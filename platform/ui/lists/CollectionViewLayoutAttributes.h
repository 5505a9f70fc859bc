#pragma once

#include <string>

#include "platform/ui/geometry/Rect.h"
#include "platform/ui/lists/IndexPath.h"

namespace ui {

// Where a layout puts one element of a collection view: a cell, a supplementary view (a section header or
// footer, by kind) or a decoration view (drawn by the layout itself, by kind). Elements are drawn in order of
// their z-index; at equal z-index decorations lie below cells and cells below supplementary views.
struct CollectionViewLayoutAttributes {
    enum class Category { Cell, SupplementaryView, DecorationView };

    Category category = Category::Cell;
    std::string representedElementKind;  // empty for cells
    IndexPath indexPath;
    Rect frame;
    int zIndex = 0;
    double alpha = 1.0;
    bool hidden = false;

    static CollectionViewLayoutAttributes forCell(const IndexPath& path) {
        return {Category::Cell, {}, path};
    }
    static CollectionViewLayoutAttributes forSupplementaryView(std::string kind, const IndexPath& path) {
        return {Category::SupplementaryView, std::move(kind), path};
    }
    static CollectionViewLayoutAttributes forDecorationView(std::string kind, const IndexPath& path) {
        return {Category::DecorationView, std::move(kind), path};
    }

    Point center() const { return frame.center(); }
    Size size() const { return frame.size; }
    bool operator==(const CollectionViewLayoutAttributes&) const = default;
};

}  // namespace ui
