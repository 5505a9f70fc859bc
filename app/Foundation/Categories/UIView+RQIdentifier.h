#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/ui/drawing/Color.h"
#include "platform/ui/views/View.h"

// Class-level conventions of views. A view class names itself with `static constexpr const char* kClassName`;
// its reuse identifier is that name followed by "Identifier". A class answers its height with static
// `RQCellHeight()` and, for a model, `RQCellHeightWithModel(model)`; a class that declares neither is 60
// points high, and one that declares only `RQCellHeight()` is still 60 for a model.

constexpr double kRQDefaultViewHeight = 60.0;
constexpr double kRQDefaultTableCellHeight = 44.0;

template <class T>
std::string RQIdentifier() {
    return std::string(T::kClassName) + "Identifier";
}

template <class T>
double RQCellHeight() {
    if constexpr (requires { T::RQCellHeight(); }) {
        return T::RQCellHeight();
    } else {
        return kRQDefaultViewHeight;
    }
}

template <class T>
double RQCellHeightWithModel(const std::any& model) {
    if constexpr (requires { T::RQCellHeightWithModel(model); }) {
        return T::RQCellHeightWithModel(model);
    } else {
        return kRQDefaultViewHeight;
    }
}

// The second pair of table cells; nothing in the application relies on them.
template <class T>
std::string rq_cellIdentifier() {
    return RQIdentifier<T>();
}

template <class T>
double rq_cellHeight() {
    return kRQDefaultTableCellHeight;
}

// A vertical hairline: x 0, y 0, 0.5 wide, `height` high, filled with `color`.
std::shared_ptr<ui::View> lineWithHeight(double height, const ui::Color& color);
// A horizontal hairline: x 0, y 0, `width` wide, 0.5 high, filled with `color`.
std::shared_ptr<ui::View> lineWithWidth(double width, const ui::Color& color);
