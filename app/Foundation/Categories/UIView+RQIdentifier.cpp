/*
 * Builds hairlines as plain coloured views at the origin, with theme::kHairline as their thin
 * side; the caller positions them and adds them to a parent.
 */
#include "app/Foundation/Categories/UIView+RQIdentifier.h"

#include "app/Foundation/ZOPTheme.h"

std::shared_ptr<ui::View> lineWithHeight(double height, const ui::Color& color) {
    auto line = std::make_shared<ui::View>(ui::Rect(0, 0, theme::kHairline, height));
    line->setBackgroundColor(color);
    return line;
}

std::shared_ptr<ui::View> lineWithWidth(double width, const ui::Color& color) {
    auto line = std::make_shared<ui::View>(ui::Rect(0, 0, width, theme::kHairline));
    line->setBackgroundColor(color);
    return line;
}
